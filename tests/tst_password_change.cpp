/*
 * Runs one password change for each table row and compares the outcome with the row. A row gives
 * the old password, the new one and its repetition; the stored password starts as ftcf2299 each
 * time. The expected error line decides the rest: if it is empty, the change went through and the
 * stored password is now the typed one.
 */
#include "admin/password_change.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPasswordChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void apply_data();
    void apply();
};

void TestPasswordChange::apply_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("errorLine"); // "" = changed
    QTest::addColumn<bool>("clearOld");
    QTest::newRow("changed") << u"ftcf2299"_s << u"neu12345"_s << u"neu12345"_s << QString()
                             << true;
    QTest::newRow("four characters are enough")
        << u"ftcf2299"_s << u"ab12"_s << u"ab12"_s << QString() << true;
    // Only the case differs from ftcf2299, so the old password must be compared case-sensitively.
    // The old field is to be cleared here, unlike in the rows that refuse the new password.
    QTest::newRow("wrong old password")
        << u"FTCF2299"_s << u"neu12345"_s << u"neu12345"_s << u"Altes Kennwort: Falsch"_s << true;
    QTest::newRow("three characters") << u"ftcf2299"_s << u"abc"_s << u"abc"_s
                                      << u"Neues Kennwort: Zu wenig Zeichen: 3"_s << false;
    QTest::newRow("empty") << u"ftcf2299"_s << QString() << QString()
                           << u"Neues Kennwort: Zu wenig Zeichen: 0"_s << false;
    QTest::newRow("repetition differs") << u"ftcf2299"_s << u"neu12345"_s << u"neu12346"_s
                                        << u"Neues Kennwort: Falsche Wiederholung"_s << false;
    // The access code file would store "abc1234" and lock the administrator out.
    QTest::newRow("character the file cannot hold")
        << u"ftcf2299"_s << u"abc!1234"_s << u"abc!1234"_s
        << u"Neues Kennwort: Nicht erlaubte Zeichen: !"_s << false;
    // Refused signs are listed once, in order of first appearance: a@b#a@ holds @ twice and # once
    // and gives "@ #".
    QTest::newRow("several, each once")
        << u"ftcf2299"_s << u"a@b#a@"_s << u"a@b#a@"_s
        << u"Neues Kennwort: Nicht erlaubte Zeichen: @ #"_s << false;
    QTest::newRow("signs the file holds")
        << u"ftcf2299"_s << u"M\u00FC_&(+)"_s << u"M\u00FC_&(+)"_s << QString() << true;
}

void TestPasswordChange::apply()
{
    QFETCH(QString, old);
    QFETCH(QString, typed);
    QFETCH(QString, repeated);
    QFETCH(QString, errorLine);
    QFETCH(bool, clearOld);
    // A fresh copy for each row, because apply writes a successful change into it.
    QString current = u"ftcf2299"_s;
    const PasswordChange::Result result = PasswordChange::apply(current, old, typed, repeated);
    QCOMPARE(result.errorLine, errorLine);
    QCOMPARE(result.changed, errorLine.isEmpty());
    QCOMPARE(result.clearOld, clearOld);
    QCOMPARE(current, errorLine.isEmpty() ? typed : u"ftcf2299"_s);
}

QTEST_GUILESS_MAIN(TestPasswordChange)
#include "tst_password_change.moc"
