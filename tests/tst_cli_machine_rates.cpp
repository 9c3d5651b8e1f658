#include "support/firm_db_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCliMachineRates : public QObject
{
    Q_OBJECT

private:
    // Runs the command-line tool on the fixture's data root, folder 2.
    static int run(const FirmDbFixture &fx, const QStringList &args, QJsonObject *json = nullptr,
                   QString *err = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(FT_CLI_PATH), QStringList{u"--data-root"_s, fx.root.path()} + args);
        if (!p.waitForFinished(60000))
            return -1;
        if (json)
            *json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    static QHash<QString, QString> machine(const QString &number, bool injection)
    {
        return {{u"Masch_Nr"_s, number},
                {u"Spritzgiessmaschine"_s, injection ? u"1"_s : u"0"_s},
                {u"Grundpreis"_s, u"100000"_s},
                {u"Zinsen"_s, u"8"_s},
                {u"Kalk_Abschr_1S_J"_s, u"10"_s},
                {u"Stunden_1S"_s, u"2000"_s}};
    }

private Q_SLOTS:
    void ratesTransferBulkUpdate()
    {
        FirmDbFixture fx;
        QVERIFY(fx.created);
        const qint64 id = fx.add(u"Maschinenkosten"_s, machine(u"M1"_s, true));
        fx.add(u"Maschinenkosten"_s, machine(u"F1"_s, false));

        QJsonObject json;
        QCOMPARE(
            run(fx, {u"rates"_s, u"--folder"_s, u"2"_s, u"--id"_s, QString::number(id)}, &json), 0);
        const QJsonArray records = json.value(u"records"_s).toArray();
        QCOMPARE(records.size(), 1);
        const QJsonObject first = records.first()
                                      .toObject()
                                      .value(u"results"_s)
                                      .toObject()
                                      .value(u"shiftModels"_s)
                                      .toArray()
                                      .first()
                                      .toObject();
        QCOMPARE(first.value(u"KH"_s).toDouble(), 7.0);

        QCOMPARE(run(fx, {u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"all"_s}, &json), 0);
        QCOMPARE(json.value(u"SpritzgiessMaschinen1"_s).toInt(), 1);
        QCOMPARE(json.value(u"Fertigung_Maschinen"_s).toInt(), 1);

        QCOMPARE(run(fx, {u"bulk-update"_s, u"--folder"_s, u"2"_s, u"14=0,25"_s}, &json), 0);
        QCOMPARE(json.value(u"count"_s).toInt(), 2);
        for (const TableRecord &r : fx.all(u"Maschinenkosten"_s))
            QCOMPARE(r.single(u"Strom_/_KWh"_s), 0.25f);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("bad mode") << QStringList{u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s,
                                                 u"some"_s};
        QTest::newRow("single without id")
            << QStringList{u"transfer"_s, u"--folder"_s, u"2"_s, u"--mode"_s, u"single"_s};
        QTest::newRow("unknown id")
            << QStringList{u"rates"_s, u"--folder"_s, u"2"_s, u"--id"_s, u"77"_s};
        QTest::newRow("maintenance row in mode 0")
            << QStringList{u"bulk-update"_s, u"--folder"_s, u"2"_s, u"15=3"_s};
        QTest::newRow("refused number")
            << QStringList{u"bulk-update"_s, u"--folder"_s, u"2"_s, u"1=zehn"_s};
        QTest::newRow("missing database") << QStringList{u"rates"_s, u"--folder"_s, u"5"_s};
    }

    void failures()
    {
        QFETCH(QStringList, args);
        FirmDbFixture fx;
        QString err;
        QCOMPARE(run(fx, args, nullptr, &err), 1);
        QVERIFY(err.startsWith(u"ftconfig-cli: "_s));
        QCOMPARE(err.trimmed().count(u'\n'), 0);
    }
};

QTEST_GUILESS_MAIN(TestCliMachineRates)
#include "tst_cli_machine_rates.moc"
