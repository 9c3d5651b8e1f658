// The help pages installed with the system: the rich-text pages of the help
// pane (data/help/GER and ENG) and the web help pages (data/webhelp).

#include "help/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextDocument>

namespace {

// The literals are joined by the compiler, so FT_SOURCE_DIR must be a quoted string. The tests
// read the help in the source tree directly and install nothing.
const QString HelpDir = QStringLiteral(FT_SOURCE_DIR "/data/help");
const QString WebHelpDir = QStringLiteral(FT_SOURCE_DIR "/data/webhelp");

// File names of the first column of data/help/pages.tsv.
QStringList tablePages()
{
    QFile file(HelpDir + QStringLiteral("/pages.tsv"));
    // An empty list is no silent pass: pagesReadAsRichText asks for more than 30 pages before it
    // looks at any.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Skips comment lines and also the empty piece that split() leaves after a final line
        // break.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Takes the text before the first tab, or the whole line if it has none.
        names << line.section(QLatin1Char('\t'), 0, 0);
    }
    return names;
}

} // namespace

// The tests are independent of each other: each opens the files it needs and shares only the two
// folder paths. They move from the page table, through the names the windows ask for, to single
// phrases and the web pages.
class TstInstalledHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesReadAsRichText_data();
    void pagesReadAsRichText();
    void everyPaneWindowHasItsPage_data();
    void everyPaneWindowHasItsPage();
    void umlautsSurvive();
    void pagesSayWhatTheValueMeans_data();
    void pagesSayWhatTheValueMeans();
    void webPagesExist_data();
    void webPagesExist();
};

void TstInstalledHelp::pagesReadAsRichText_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("German") << QStringLiteral("GER");
    QTest::newRow("English") << QStringLiteral("ENG");
}

void TstInstalledHelp::pagesReadAsRichText()
{
    QFETCH(QString, lang);
    const QStringList pages = tablePages();
    QVERIFY(pages.size() > 30);
    const QDir dir(HelpDir + QLatin1Char('/') + lang);
    // Works together with the loop below. The loop finds listed pages that are missing or
    // unreadable, while the count finds files that nobody listed: 40 files against 39 entries
    // fail.
    QCOMPARE(dir.entryList({QStringLiteral("*.rtf")}, QDir::Files).size(), pages.size());
    for (const QString &page : pages) {
        QTextDocument document;
        QVERIFY2(RtfReader::readFile(dir.filePath(page), document), qPrintable(page));
        // Catches a page that is read without an error but yields next to no text.
        QVERIFY2(document.toPlainText().trimmed().size() > 20, qPrintable(page));
    }
}

// Pages the windows load by name: one per editor, C200 and C204 one per row group.
void TstInstalledHelp::everyPaneWindowHasItsPage_data()
{
    QTest::addColumn<QString>("page");
    QStringList names{QStringLiteral("ft_C05-01.rtf"),  QStringLiteral("ft_C201-01.rtf"),
                      QStringLiteral("ft_C202-01.rtf"), QStringLiteral("ft_C207-01.rtf"),
                      QStringLiteral("ft_C208-01.rtf"), QStringLiteral("ft_C209-01.rtf"),
                      QStringLiteral("ft_C210-01.rtf"), QStringLiteral("ft_C400-01.rtf"),
                      QStringLiteral("ft_C204-01.rtf"), QStringLiteral("ft_C204-20.rtf")};
    // The row numbers have gaps, such as 3 and 13, so they are listed one by one. The number is
    // padded to two digits: row 1 gives "ft_C200-01.rtf".
    for (int row : {1, 2, 4, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})
        names << QStringLiteral("ft_C200-%1.rtf").arg(row, 2, 10, QLatin1Char('0'));
    // These numbers already have two digits and need no padding.
    for (int row = 26; row <= 31; ++row)
        names << QStringLiteral("ft_C204-%1.rtf").arg(row);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TstInstalledHelp::everyPaneWindowHasItsPage()
{
    QFETCH(QString, page);
    // Only existence is checked here, in both languages; pagesReadAsRichText covers whether the
    // listed pages can be read.
    QVERIFY(QFile::exists(HelpDir + QStringLiteral("/GER/") + page));
    QVERIFY(QFile::exists(HelpDir + QStringLiteral("/ENG/") + page));
}

void TstInstalledHelp::umlautsSurvive()
{
    QTextDocument document;
    QVERIFY(RtfReader::readFile(HelpDir + QStringLiteral("/GER/ft_C201-01.rtf"), document));
    // The second letter is the umlaut, so a character decoded wrongly shows at once. The title
    // must also be the very first text, with nothing from the file's header before it.
    QVERIFY(document.toPlainText().startsWith(QStringLiteral("Ländereinstellungen")));
}

// The pages of the rows whose value 1 means "released" (answer "Ja") or a
// lump sum say so, in both languages.
void TstInstalledHelp::pagesSayWhatTheValueMeans_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("says");
    // Each entry holds one page with a phrase for each language. The phrases are quoted from the
    // pages, so a change of wording there has to be made here too.
    const struct
    {
        const char *page;
        const char *german;
        const char *english;
    } rows[] = {
        {"ft_C200-10.rtf",
         "Mit Ja können die Stammdatentabellen im Kalkulationsprogramm bearbeitet",
         "with Yes the master tables can be edited"},
        {"ft_C200-11.rtf", "Mit Ja übernimmt das Kalkulationsprogramm geänderte Stammdaten in",
         "with Yes the calculation program takes changed master data into"},
        {"ft_C200-12.rtf", "Mit Ja ist die Umrechnung alter Währungsbeträge in Euro freigegeben",
         "with Yes the conversion of old currency amounts into euro is released"},
        {"ft_C200-14.rtf", "Mit Ja listet das Kalkulationsprogramm die Varianten",
         "with Yes the calculation program does not list"},
        {"ft_C200-21.rtf", "Sekunden pro Stück, Stück pro Monat",
         "seconds per piece, pieces per month"},
        {"ft_C204-28.rtf", "Mit Haken berechnet die Kalkulation die Rüstkosten nach dem neuen",
         "when ticked the calculation charges set-up costs by the new method"},
    };
    // Every entry becomes two data rows, for example "ft_C200-10.rtf GER" with the path
    // "/GER/ft_C200-10.rtf". The phrases are decoded as UTF-8 because the German ones contain
    // umlauts; the file names are plain ASCII.
    for (const auto &r : rows) {
        const QString page = QString::fromLatin1(r.page);
        QTest::newRow(qPrintable(page + QStringLiteral(" GER")))
            << QStringLiteral("/GER/") + page << QString::fromUtf8(r.german);
        QTest::newRow(qPrintable(page + QStringLiteral(" ENG")))
            << QStringLiteral("/ENG/") + page << QString::fromUtf8(r.english);
    }
}

void TstInstalledHelp::pagesSayWhatTheValueMeans()
{
    QFETCH(QString, path);
    QFETCH(QString, says);
    QTextDocument document;
    QVERIFY(RtfReader::readFile(HelpDir + path, document));
    // Turns line breaks and runs of blanks into single blanks, so a phrase is found even where the
    // page breaks it across lines.
    const QString text = document.toPlainText().simplified();
    // The page generator starts the sentence after the title with a capital.
    QVERIFY2(text.contains(says, Qt::CaseInsensitive), qPrintable(text));
}

// The expected pages are named by hand, so a page that disappears from the folder is noticed.
void TstInstalledHelp::webPagesExist_data()
{
    QTest::addColumn<QString>("page");
    for (const char *name :
         {"index.html", "C01_Startauswahl_Konfiguration.html", "C04_Benutzerverwaltung.html",
          "C05_Programmverzeichnisverwaltung.html", "C06_Setup_Konfiguration.html",
          "C100_Projektverwaltung.html", "C101_Baugruppenverwaltung.html",
          "C200_Grundkonfiguration.html", "C201_Laenderkonfiguration.html", "C202_Grunddaten.html",
          "C204_Maschinenauswahl.html", "C207_Sonderkosten.html", "C208_Entwicklung.html",
          "C209_Werkzeugkosten.html", "C210_Zuschlaege.html", "C300_Stammdaten.html",
          "C301_Maschinenkosten.html", "C400_Dialogtexte.html", "C501_Datenschnittstelle.html"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstInstalledHelp::webPagesExist()
{
    QFETCH(QString, page);
    QFile file(WebHelpDir + QLatin1Char('/') + page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Both checks look for the exact characters, so other quotes or a different spelling of the
    // same markup would fail. The charset matters because the pages are decoded as UTF-8 above.
    QVERIFY(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(text.contains(QStringLiteral("lang=\"en\""))); // the English part
}

// Uses the main function with a GUI application, since QTextDocument works with fonts; the guiless
// variant would not provide for that.
QTEST_MAIN(TstInstalledHelp)
#include "tst_installed_help.moc"
