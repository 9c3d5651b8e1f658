#include "masterdata/spreadsheet/biff8_workbook.h"
#include "masterdata/spreadsheet/grid_spreadsheet_export.h"
#include "masterdata/spreadsheet/spreadsheet_roles.h"
#include "masterdata/spreadsheet/workbook_export.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "support/freexl_sheet.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A model whose cells a function gives, so that large sheets cost no memory.
class FunctionModel : public QAbstractTableModel
{
public:
    FunctionModel(int rows, int columns, std::function<QVariant(int, int)> cell,
                  QStringList headings = {})
        : m_rows(rows)
        , m_columns(columns)
        , m_cell(std::move(cell))
        , m_headings(std::move(headings))
    {
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::EditRole)
            return {};
        return m_cell(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section < m_headings.size() ? m_headings.at(section)
                                           : u"Spalte %1"_s.arg(section + 1);
    }

private:
    int m_rows;
    int m_columns;
    std::function<QVariant(int, int)> m_cell;
    QStringList m_headings;
};

// What FreeXL gives back for a value the model held.
QVariant expected(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty() ? QVariant() : v;
    const double d = v.toDouble();
    if (d == std::floor(d) && std::fabs(d) < 536870912.0)
        return QVariant(qlonglong(d));
    return QVariant(d);
}

void compareSheet(const FreeXlSheet &sheet, const QAbstractItemModel &model)
{
    QCOMPARE(sheet.status, FREEXL_OK);
    QCOMPARE(int(sheet.rows), model.rowCount() + 1);
    QCOMPARE(int(sheet.columns), model.columnCount());
    for (int c = 0; c < model.columnCount(); ++c)
        QCOMPARE(sheet.cells.at(0).at(c).toString(),
                 model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant want = expected(model.data(model.index(r, c), Qt::EditRole));
            const QVariant got = sheet.cells.at(r + 1).at(c);
            if (want.typeId() == QMetaType::Double && got.typeId() == QMetaType::Double) {
                if (want.toDouble() != got.toDouble())
                    QFAIL(qPrintable(u"row %1 column %2: %3 != %4"_s.arg(r)
                                         .arg(c)
                                         .arg(got.toDouble(), 0, 'g', 17)
                                         .arg(want.toDouble(), 0, 'g', 17)));
            } else if (want != got) {
                QFAIL(
                    qPrintable(u"row %1 column %2: \"%3\" (%4) != \"%5\" (%6)"_s.arg(r).arg(c).arg(
                        got.toString(), QString::fromLatin1(got.typeName()), want.toString(),
                        QString::fromLatin1(want.typeName()))));
            }
        }
    }
}

} // namespace

class TestXlsWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsReadBack_data()
    {
        QTest::addColumn<QVariantList>("values");
        const QString long300 = QString(u"Länge€"_s).repeated(50);
        QTest::newRow("whole numbers (RK)")
            << QVariantList{0.0, 1.0, -1.0, 536870911.0, -536870912.0, 42.0};
        QTest::newRow("hundredths (RK)") << QVariantList{0.01, 12.34, -0.5, 1234567.89};
        QTest::newRow("doubles (NUMBER)")
            << QVariantList{0.1 + 0.2, 1e300, -1e-300, 536870912.0, 3.14159265358979, 1.0 / 3};
        QTest::newRow("integers") << QVariantList{QVariant(qlonglong(7)), QVariant(-3),
                                                  QVariant(qlonglong(4000000000))};
        QTest::newRow("texts") << QVariantList{u"Kunststoff"_s, u"Größe über Maß"_s, u"Preis 3 €"_s,
                                               long300,         u"a\nb"_s,           u" "_s};
        QTest::newRow("empty cells") << QVariantList{QVariant(), u""_s, QVariant(), 5.0};
        QTest::newRow("yes/no") << QVariantList{true, false, true};
    }

    void cellsReadBack()
    {
        QFETCH(QVariantList, values);
        TempRoot root;
        FunctionModel model(int(values.size()), 3, [&](int r, int c) {
            return c == 1 ? values.at(r) : QVariant(u"r%1c%2"_s.arg(r).arg(c));
        });
        const QString path = root.file(u"cells.xls"_s);
        const auto result =
            WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"Blatt"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const FreeXlSheet sheet = FreeXlSheet::read(path);
        QCOMPARE(sheet.sheetName, u"Blatt"_s);
        QCOMPARE(sheet.sheets, 1u);
        compareSheet(sheet, model);
    }

    // Many strings, several of them wide, run over record boundaries of the
    // shared string table; the mini stream and the DIFAT paths are taken by
    // the small and the large sheet.
    void sizes_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("empty table (mini stream)") << 0 << 4 << false;
        QTest::newRow("one row (mini stream)") << 1 << 2 << true;
        QTest::newRow("strings over CONTINUE records") << 3000 << 5 << false;
        QTest::newRow("65536 rows x 30 columns (DIFAT)") << 65535 << 30 << true;
    }

    void sizes()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, numbers);
        TempRoot root;
        FunctionModel model(rows, columns, [numbers](int r, int c) -> QVariant {
            if (numbers)
                return c == 0 ? QVariant(u"Nr. %1"_s.arg(r)) : QVariant(r + c / 7.0);
            // Unique texts of 40 to 80 characters, every third one with a €.
            QString t = u"Zeile %1 Spalte %2 "_s.arg(r).arg(c).repeated(2 + (r + c) % 2);
            if ((r + c) % 3 == 0)
                t += u"€"_s;
            return t;
        });
        const QString path = root.file(u"size.xls"_s);
        const auto result =
            WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"Größe"_s);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.rows, rows + 1);
        compareSheet(FreeXlSheet::read(path), model);
    }

    void tooLargeWritesNothing_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("65537 sheet rows") << 65536 << 2;
        QTest::newRow("257 columns") << 1 << 257;
    }

    void tooLargeWritesNothing()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        TempRoot root;
        const QString path = root.file(u"big.xls"_s);
        root.writeBytes(u"big.xls"_s, "previous");
        FunctionModel model(rows, columns, [](int, int) { return QVariant(1.0); });
        const auto result = WorkbookExport::write(model, path, WriteTarget::Links::Refuse, u"x"_s);
        QCOMPARE(result.status, WorkbookExport::Result::Status::TooLarge);
        QCOMPARE(readFileBytes(path), QByteArray("previous"));
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("name");
        QTest::newRow("32 characters")
            << u"Stammdaten_SpritzgiessMaschinen1"_s << u"Stammdaten_SpritzgiessMaschinen"_s;
        QTest::newRow("41 characters") << u"Stammdaten_Zuordnung_Peripherie_Maschinen"_s
                                       << u"Stammdaten_Zuordnung_Peripherie"_s;
        QTest::newRow("forbidden characters") << u"a:b\\c/d?e*f[g]h"_s << u"a_b_c_d_e_f_g_h"_s;
        QTest::newRow("umlaut") << u"Stammdaten Maschinenstundensätze"_s
                                << u"Stammdaten Maschinenstundensätz"_s;
        QTest::newRow("empty") << QString() << u"Sheet1"_s;
    }

    void sheetNames()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, name);
        QCOMPARE(Biff8Workbook::sheetName(wanted), name);
        TempRoot root;
        FunctionModel model(1, 1, [](int, int) { return QVariant(1.0); });
        const QString path = root.file(u"n.xls"_s);
        QVERIFY(WorkbookExport::write(model, path, WriteTarget::Links::Refuse, wanted).ok());
        QCOMPARE(FreeXlSheet::read(path).sheetName, name);
    }

    // The export key: the folder "export" is made, the file keeps the whole
    // name, the log is the one the message names.
    void exportKey()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01"_s);
        const QString firm = root.dataPath() + u"VQ_FIRM01"_s;
        DialogTexts texts;
        for (int e = 47; e <= 50; ++e)
            texts.setText(u"A01"_s, e, u"T%1"_s.arg(e));
        ScriptedMessagePort port;
        FunctionModel model(2, 2, [](int r, int c) { return QVariant(r * 10 + c); });
        const auto target =
            GridSpreadsheetExport::target(firm, u"Stammdaten_Zuordnung_Peripherie_Maschinen"_s);
        const auto result = GridSpreadsheetExport::run(model, target, texts, port);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QString file =
            root.file(u"VQ_FIRM01/export/Stammdaten_Zuordnung_Peripherie_Maschinen.xls"_s);
        QVERIFY(QFileInfo::exists(file));
        const QString log = root.file(u"VQ_FIRM01/export/excel.log"_s);
        QVERIFY(QFileInfo::exists(log));
        QCOMPARE(port.log.size(), 1);
        QCOMPARE(port.log.at(0).title, u"ZUNTAR-Hinweis"_s);
        QCOMPARE(port.log.at(0).icon, MessagePort::Icon::Information);
        QCOMPARE(port.log.at(0).text, u"T47\nT48: "_s + file + u"\nT49: "_s + log);
        compareSheet(FreeXlSheet::read(file), model);
        QCOMPARE(FreeXlSheet::read(file).sheetName, u"Stammdaten_Zuordnung_Peripherie"_s);
    }

    void exportKeyFailure()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01"_s);
        root.writeBytes(u"VQ_FIRM01/export"_s, "a file where the folder belongs");
        const QString firm = root.dataPath() + u"VQ_FIRM01"_s;
        DialogTexts texts;
        for (int e = 47; e <= 50; ++e)
            texts.setText(u"A01"_s, e, u"T%1"_s.arg(e));
        ScriptedMessagePort port;
        FunctionModel model(1, 1, [](int, int) { return QVariant(1); });
        const auto result = GridSpreadsheetExport::run(
            model, GridSpreadsheetExport::target(firm, u"Stammdaten_Farben"_s), texts, port);
        QVERIFY(!result.ok());
        QCOMPARE(port.log.size(), 1);
        QVERIFY2(port.log.at(0).text.startsWith(u"T50\nT49: "_s), qPrintable(port.log.at(0).text));
    }

    void exportKeyTooLarge()
    {
        TempRoot root;
        root.mkdir(u"VQ_FIRM01"_s);
        const QString firm = root.dataPath() + u"VQ_FIRM01"_s;
        DialogTexts texts;
        ScriptedMessagePort port;
        FunctionModel model(70000, 1, [](int, int) { return QVariant(1); });
        const auto result = GridSpreadsheetExport::run(
            model, GridSpreadsheetExport::target(firm, u"Stammdaten_Farben"_s), texts, port);
        QCOMPARE(result.status, WorkbookExport::Result::Status::TooLarge);
        QCOMPARE(port.log.size(), 1);
        QVERIFY(port.log.at(0).text.contains(u"70001"_s));
        QVERIFY(!QFileInfo::exists(root.file(u"VQ_FIRM01/export"_s)));
    }
};

QTEST_GUILESS_MAIN(TestXlsWriter)
#include "tst_xls_writer.moc"
