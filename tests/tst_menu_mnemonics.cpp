/*
 * Checks how menu captions get their mnemonic letters, by table rows that Qt Test feeds to the
 * slot of the same name. One pair of slots hands a whole list of captions to assign() and compares
 * the marked list, because a letter given to one caption is lost to the others. The other pair
 * reads the letter back from a single caption with of().
 */
#include "store/menu_mnemonics.h"

#include <QTest>

class TestMenuMnemonics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void assign_data();
    void assign();
    void of_data();
    void of();
};

void TestMenuMnemonics::assign_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("marked");
    // First letters are given out over the whole list before inner letters: "Dialogtexte" loses D
    // to "Datei" and skips i, which "Info" needs, so it gets a.
    QTest::newRow("top menus") << QStringList{u"Datei"_qs,      u"Formteilkosten"_qs,
                                              u"Stammdaten"_qs, u"Dialogtexte"_qs,
                                              u"Optionen"_qs,   u"Info"_qs}
                               << QStringList{u"&Datei"_qs,      u"&Formteilkosten"_qs,
                                              u"&Stammdaten"_qs, u"Di&alogtexte"_qs,
                                              u"&Optionen"_qs,   u"&Info"_qs};
    // The later "&Ende" holds E before the unmarked caption is served, so "Einstellungen" moves on
    // to i.
    QTest::newRow("a mark of its own is kept") << QStringList{u"Einstellungen"_qs, u"&Ende"_qs}
                                               << QStringList{u"E&instellungen"_qs, u"&Ende"_qs};
    QTest::newRow("codes are no words")
        << QStringList{u"Start"_qs, u"C100: Auftragsdaten"_qs, u"C200: Grundkonfiguration"_qs}
        << QStringList{u"&Start"_qs, u"C100: &Auftragsdaten"_qs, u"C200: &Grundkonfiguration"_qs};
    QTest::newRow("later words") << QStringList{u"C300: Maschinen Grunddaten"_qs,
                                                u"C300: Maschinen Erweiterte Daten"_qs}
                                 << QStringList{u"C300: &Maschinen Grunddaten"_qs,
                                                u"C300: Maschinen &Erweiterte Daten"_qs};
    // Z is taken, so u is next; the C of the code would be free but is tried after the letters of
    // the words.
    QTest::newRow("letters of codes last") << QStringList{u"Zusatzteile"_qs, u"C300: Zusatz"_qs}
                                           << QStringList{u"&Zusatzteile"_qs, u"C300: Z&usatz"_qs};
    QTest::newRow("plain ampersand")
        << QStringList{u"Maschinen && Peripherie"_qs, u"Masterbatch"_qs}
        << QStringList{u"&Maschinen && Peripherie"_qs, u"M&asterbatch"_qs};
    QTest::newRow("case does not matter")
        << QStringList{u"datei"_qs, u"Drucken"_qs} << QStringList{u"&datei"_qs, u"D&rucken"_qs};
    QTest::newRow("umlaut") << QStringList{u"Ländereinstellungen"_qs, u"Liste"_qs}
                            << QStringList{u"&Ländereinstellungen"_qs, u"L&iste"_qs};
    // With no letter free, a caption comes back unmarked and keeps its place in the list.
    QTest::newRow("no letter left")
        << QStringList{u"A"_qs, u"a"_qs, QString()} << QStringList{u"&A"_qs, u"a"_qs, QString()};
}

void TestMenuMnemonics::assign()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, marked);
    QCOMPARE(MenuMnemonics::assign(captions), marked);
}

void TestMenuMnemonics::of_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QChar>("letter");
    // The letter comes back in lower case.
    QTest::newRow("marked") << u"&Datei"_qs << QChar(u'd');
    QTest::newRow("inside") << u"Dialog&texte"_qs << QChar(u't');
    QTest::newRow("plain ampersand first") << u"A && &B"_qs << QChar(u'b');
    // A doubled ampersand is a printed one, so the result is the null QChar.
    QTest::newRow("none") << u"A && B"_qs << QChar();
    QTest::newRow("ampersand at the end") << u"A&"_qs << QChar();
}

void TestMenuMnemonics::of()
{
    QFETCH(QString, caption);
    QFETCH(QChar, letter);
    QCOMPARE(MenuMnemonics::of(caption), letter);
}

QTEST_GUILESS_MAIN(TestMenuMnemonics)
#include "tst_menu_mnemonics.moc"
