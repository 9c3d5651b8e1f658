// The dialog texts and table labels installed with the system (data/dialog in
// the source tree, UTF-8) read through the real readers after conversion to the
// installed form (Windows-1252, CR LF).

#include "calcconfig/calc_config.h"
#include "calcconfig/calc_table_labels.h"
#include "calcconfig/config_state.h"
#include "masterdata/database_schema.h"
#include "store/cp1252_codec.h"
#include "store/dialog_text_files.h"
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/table_labels.h"
#include "support/temp_root.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// FT_SOURCE_DIR is pasted in at compile time, so the tests read the texts of the source tree
// whatever the working directory is.
const QString SourceDialogDir = QStringLiteral(FT_SOURCE_DIR "/data/dialog");

// Gives the lines without their line ends. A file that cannot be opened gives an empty list, while
// an empty file gives one empty line, so isEmpty() on the result tells whether the file could be
// read.
QStringList sourceLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Dropping CR first makes a checkout with CR LF and one with LF give the same lines.
    text.remove(QLatin1Char('\r'));
    // The final line end closes the last line and starts no new one: "a\nb\n" gives two lines.
    // Just one is dropped, so extra blank lines at the end still count in the size checks of
    // headerLinesHoldNoComma().
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// "SECTION/ENTRY" lines of data/dialog/used_entries.txt.
struct UsedEntry
{
    QString section;
    int entry = 0;
};

// Lines that do not have the form are skipped without a message. "C200/12" splits at position 4
// into section "C200" and entry 12. usedEntriesHaveText() checks the size of the list, so a list
// that is missing or no longer parsed does not pass as having no gaps.
QList<UsedEntry> usedEntries()
{
    QList<UsedEntry> out;
    for (const QString &line : sourceLines(SourceDialogDir + QStringLiteral("/used_entries.txt"))) {
        const qsizetype slash = line.lastIndexOf(QLatin1Char('/'));
        // Covers a line without a slash (-1) and one whose section is empty (0).
        if (slash <= 0)
            continue;
        bool ok = false;
        const int entry = line.mid(slash + 1).toInt(&ok);
        if (ok)
            out.append(UsedEntry{line.left(slash), entry});
    }
    return out;
}

// The dialog folder of one language as the installation writes it.
class InstalledLanguage
{
public:
    // Copies each file of data/dialog/<lang> into the temporary root under the path the
    // installation uses. The files belong to m_root, so the object has to stay alive while the
    // readers work on the folder.
    explicit InstalledLanguage(const QString &lang)
        : m_lang(lang)
    {
        const QDir source(SourceDialogDir + QLatin1Char('/') + lang);
        const QStringList names = source.entryList(QDir::Files);
        for (const QString &name : names)
            m_root.writeLines(QStringLiteral("VQ_INIT\\DIALOG\\") + lang + QLatin1Char('\\') + name,
                              sourceLines(source.filePath(name)));
        // Counts the files found in the source folder. It is 0 when that folder is missing, which
        // everySectionFileIsRead() checks before it looks at the report.
        m_fileCount = int(names.size());
    }

    // Must name the folder the constructor wrote to. It ends in a backslash, so that a file name
    // can follow directly.
    QString dialogFolder() const
    {
        return m_root.dataPath() + QStringLiteral("VQ_INIT\\DIALOG\\") + m_lang + QLatin1Char('\\');
    }
    QString suffix() const { return QLatin1Char('.') + m_lang; }
    int fileCount() const { return m_fileCount; }

private:
    TempRoot m_root;
    QString m_lang;
    int m_fileCount = 0;
};

// Look-ups with a literal section and entry anywhere in the sources, e.g.
// texts.text(u"C301"_s, 54) or texts.text(QStringLiteral("A01"), 53).
QList<UsedEntry> codeLookups()
{
    // The name is in group 1 for the u""_s form and in group 2 for QStringLiteral, the number in
    // group 3. The closing bracket has to follow the digits, so a call with a computed entry such
    // as 54 + i is left out. \s also matches line ends, so a call wrapped over two lines is found.
    static const QRegularExpression lookup(QStringLiteral(
        R"re(\btext\(\s*(?:u"([A-Za-z0-9_]+)"_s|QStringLiteral\("([A-Za-z0-9_]+)"\))\s*,\s*(\d+)\s*\))re"));
    QList<UsedEntry> out;
    // Searches the program sources with all subfolders. A text looked up in several places appears
    // several times in the result, which does no harm to the check.
    QDirIterator it(QStringLiteral(FT_SOURCE_DIR "/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(file.readAll());
        auto matches = lookup.globalMatch(code);
        while (matches.hasNext()) {
            const auto m = matches.next();
            // One of the two name groups took part in the match, and the other comes back empty.
            const QString section = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            out.append(UsedEntry{section, m.captured(3).toInt()});
        }
    }
    return out;
}

} // namespace

// Most tests here run once per language: their _data slot, which Qt Test finds by its name, passes
// on to languages_data(). A new test needs such a slot of its own, or QFETCH finds no "lang".
class TstInstalledTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languages_data();
    void everyFileIsWindows1252_data() { languages_data(); }
    void everyFileIsWindows1252();
    void everySectionFileIsRead_data() { languages_data(); }
    void everySectionFileIsRead();
    void usedEntriesHaveText_data() { languages_data(); }
    void usedEntriesHaveText();
    void codeLookupsHaveText_data() { languages_data(); }
    void codeLookupsHaveText();
    void numberedSectionsAreComplete_data() { languages_data(); }
    void numberedSectionsAreComplete();
    void labelsMatchTheSchema_data() { languages_data(); }
    void labelsMatchTheSchema();
    void headerLinesHoldNoComma_data() { languages_data(); }
    void headerLinesHoldNoComma();
    void labelsSayWhatTheValueMeans_data();
    void labelsSayWhatTheValueMeans();
};

// The value is both the name of the folder below data/dialog and the file suffix, as in
// GER/fttable.GER.
void TstInstalledTexts::languages_data()
{
    QTest::addColumn<QString>("lang");
    QTest::newRow("German") << QStringLiteral("GER");
    QTest::newRow("English") << QStringLiteral("ENG");
}

void TstInstalledTexts::everyFileIsWindows1252()
{
    QFETCH(QString, lang);
    const QDir source(SourceDialogDir + QLatin1Char('/') + lang);
    const QStringList names = source.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QFile file(source.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf8(bytes);
        // Bytes that are not valid UTF-8 decode to the replacement character, which encodes to
        // other bytes than before. The way there and back therefore shows them.
        QVERIFY2(text.toUtf8() == bytes, qPrintable(name + QStringLiteral(": not UTF-8")));
        QString unencodable;
        // The encoded bytes are not needed here. The second argument collects the characters
        // Windows-1252 has no code for, and the failure message shows them.
        Cp1252::encode(text, &unencodable);
        QVERIFY2(unencodable.isEmpty(), qPrintable(name + QStringLiteral(": ") + unencodable));
    }
}

void TstInstalledTexts::everySectionFileIsRead()
{
    QFETCH(QString, lang);
    const InstalledLanguage installed(lang);
    QVERIFY(installed.fileCount() > 0);
    DialogTexts texts;
    const DialogTextReadReport report =
        ReadDialogTexts(installed.dialogFolder(), installed.suffix(), texts);
    // Comparing with an empty list instead of testing isEmpty() lets the failure message say more
    // about the files that are missing.
    QCOMPARE(report.missingFiles, QStringList());
}

void TstInstalledTexts::usedEntriesHaveText()
{
    QFETCH(QString, lang);
    const QList<UsedEntry> used = usedEntries();
    // Without a lower bound, an unreadable list would leave the loop with nothing to check and the
    // test would pass.
    QVERIFY(used.size() > 400);
    const InstalledLanguage installed(lang);
    DialogTexts texts;
    ReadDialogTexts(installed.dialogFolder(), installed.suffix(), texts);
    QStringList empty;
    // The gaps are collected over the whole list before the comparison. A text of blanks counts as
    // a gap too.
    for (const UsedEntry &u : used)
        if (texts.text(u.section, u.entry).trimmed().isEmpty())
            empty << u.section + QLatin1Char('/') + QString::number(u.entry);
    QCOMPARE(empty, QStringList());
}

// Every text the program looks up by a literal section and entry is installed.
void TstInstalledTexts::codeLookupsHaveText()
{
    QFETCH(QString, lang);
    const QList<UsedEntry> lookups = codeLookups();
    // Guards the pattern in codeLookups(): if the look-ups were written in a new way it would
    // match nothing, and the loop below would check nothing.
    QVERIFY(!lookups.isEmpty());
    const InstalledLanguage installed(lang);
    DialogTexts texts;
    ReadDialogTexts(installed.dialogFolder(), installed.suffix(), texts);
    QStringList empty;
    for (const UsedEntry &u : lookups)
        if (texts.text(u.section, u.entry).trimmed().isEmpty())
            empty << u.section + QLatin1Char('/') + QString::number(u.entry);
    QCOMPARE(empty, QStringList());
}

// Every entry line a numbered section is read with holds a text, so the
// calculation program finds no gap either.
void TstInstalledTexts::numberedSectionsAreComplete()
{
    QFETCH(QString, lang);
    const InstalledLanguage installed(lang);
    DialogTexts texts;
    ReadDialogTexts(installed.dialogFolder(), installed.suffix(), texts);
    QStringList empty;
    // These three kinds are checked as entries numbered 1 to entryLines without gaps. Sections of
    // other kinds are passed over. Unlike in the tests above, a text of blanks is accepted, since
    // the line is there.
    for (const DialogTextFiles::Section &section : DialogTextFiles::sections()) {
        if (section.kind == DialogTextFiles::Kind::Numbered ||
            section.kind == DialogTextFiles::Kind::Layout ||
            section.kind == DialogTextFiles::Kind::R210) {
            for (int n = 1; n <= section.entryLines; ++n)
                if (texts.text(section.code, n).isEmpty())
                    empty << section.code + QLatin1Char('/') + QString::number(n);
        }
    }
    // The default pairs are not reached through text(), so they are checked on their own. Both
    // halves of a pair have to be filled.
    for (int i = 1; i <= 28; ++i)
        if (texts.orderDataDefault(i).first.isEmpty() || texts.orderDataDefault(i).second.isEmpty())
            empty << QStringLiteral("order pair %1").arg(i);
    for (int j = 1; j <= 19; ++j)
        if (texts.assemblyDataDefault(j).first.isEmpty() ||
            texts.assemblyDataDefault(j).second.isEmpty())
            empty << QStringLiteral("assembly pair %1").arg(j);
    QCOMPARE(empty, QStringList());
    // Cell texts have their own look-up as well, and this one cell stands for them.
    QVERIFY(!texts.cellText(QStringLiteral("E150_Info_4"), 10, 10).isEmpty());
}

void TstInstalledTexts::labelsMatchTheSchema()
{
    QFETCH(QString, lang);
    const InstalledLanguage installed(lang);
    auto config = std::make_unique<ConfigState>();
    QVERIFY(ReadTableLabels(installed.dialogFolder(), installed.suffix(), config->tableLabels,
                            config->calc));

    int checked = 0;
    for (const TableSchema &table : DatabaseSchema::tables()) {
        const int t = table.labelTable;
        if (t < 1 || t > CalcLabels::MasterTableCount)
            continue; // the project tables show their field names
        ++checked;
        // The readers and the schema have to agree on the number of fields, or labels would stand
        // beside the wrong columns.
        QCOMPARE(config->calc.TableFieldLabelCount[t], qint16(table.fields.size()));
        // The loop includes the upper end because index 0 holds a label besides those of the
        // fields: a table with 5 fields needs the labels 0 to 5.
        for (int i = 0; i <= table.fields.size(); ++i)
            QVERIFY2(!config->tableLabels.DefaultTableFieldLabels[t][i].isEmpty(),
                     qPrintable(table.name + QStringLiteral(" label ") + QString::number(i)));
    }
    // The exact number keeps the skip above honest, as a table whose labelTable fell out of the
    // range would otherwise go unchecked.
    QCOMPARE(checked, 13); // every label table but 11, which no table uses
    QVERIFY(!config->tableLabels.DefaultTableFieldLabels[11][0].isEmpty());

    // The result labels have their count in the same array but their texts in a separate one,
    // numbered from 1.
    const int results = config->calc.TableFieldLabelCount[CalcLabels::ResultTable];
    QVERIFY(results > 0);
    for (int i = 1; i <= results; ++i)
        QVERIFY(!config->tableLabels.DefaultErgebnisText[i].isEmpty());
}

// The calculation program reads these lines as one item each.
void TstInstalledTexts::headerLinesHoldNoComma()
{
    QFETCH(QString, lang);
    // Reads the source files themselves, since the number and content of the raw lines matter here
    // and not what the readers make of them.
    const QString dir = SourceDialogDir + QLatin1Char('/') + lang + QLatin1Char('/');
    const QStringList fttable = sourceLines(dir + QStringLiteral("fttable.") + lang);
    QVERIFY(!fttable.isEmpty());
    QVERIFY(!fttable.first().contains(QLatin1Char(',')));
    const QStringList ftdial1 = sourceLines(dir + QStringLiteral("ftdial_1.") + lang);
    // Comes before at(1), which needs a second line. The number is exact, so an added or lost line
    // anywhere in the file fails.
    QCOMPARE(ftdial1.size(), 158);
    QVERIFY(!ftdial1.at(1).contains(QLatin1Char(',')));
    QCOMPARE(sourceLines(dir + QStringLiteral("ftdial_2.") + lang).size(), 210);
}

// Labels of settings whose combo items are "Nein" (index 0, value 0) and
// "Ja" (index 1, value 1) name the state the value 1 stands for, and the
// items of a choice follow the values in order; a label saying the opposite
// turns every answer round.
void TstInstalledTexts::labelsSayWhatTheValueMeans_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("mustNotSay");
    // One row serves both languages. An empty word in the last two columns means that nothing is
    // forbidden.
    const struct
    {
        const char *section;
        int entry;
        const char *german;
        const char *english;
        const char *germanNot;
        const char *englishNot;
    } rows[] = {
        // FreigabeDatenbanktabellen, FreigabeDatenaktualisierung, Eurokonvertierung: 1 = released
        {"C200", 12, "freigegeben", "released", "gesperrt", "locked"},
        {"C200", 13, "freigegeben", "released", "gesperrt", "locked"},
        {"C200", 14, "freigegeben", "released", "gesperrt", "locked"},
        {"A01", 83, "freigegeben", "released", "gesperrt", "locked"},
        // the items of the two-state rows: index 1 (C200/15) is the value 1
        {"C200", 15, "Ja", "Yes", "", ""},
        {"C200", 16, "Nein", "No", "", ""},
        // VariantenAutolisten: items C200/15, C200/16, so "Ja" is the value 0
        {"C200", 19, "von Hand", "by hand", "automatisch", "automatically"},
        // EingabeFertigungszeit 0, 1, 2
        {"C200", 27, "Sekunden pro Stück", "seconds per piece", "", ""},
        {"C200", 28, "Stück pro Monat", "pieces per month", "Minuten", "minutes"},
        {"C200", 29, "Stück pro Stunde", "pieces per hour", "", ""},
        // Ruestkosten: 0 = the old method, 1 = a lump sum
        {"A01", 84, "pauschal", "lump sum", "berechnen", "Calculate"},
        {"C204", 25, "pauschal", "lump sum", "berechnen", "Calculate"},
    };
    // Each row becomes two test rows, named for example "C200/12 GER" and "C200/12 ENG". The words
    // go through fromUtf8 because some, such as "Stück", are not plain ASCII.
    for (const auto &r : rows) {
        const QString name =
            QString::fromLatin1(r.section) + QLatin1Char('/') + QString::number(r.entry);
        QTest::newRow(qPrintable(name + QStringLiteral(" GER")))
            << QStringLiteral("GER") << QString::fromLatin1(r.section) << r.entry
            << QString::fromUtf8(r.german) << QString::fromUtf8(r.germanNot);
        QTest::newRow(qPrintable(name + QStringLiteral(" ENG")))
            << QStringLiteral("ENG") << QString::fromLatin1(r.section) << r.entry
            << QString::fromUtf8(r.english) << QString::fromUtf8(r.englishNot);
    }
}

void TstInstalledTexts::labelsSayWhatTheValueMeans()
{
    QFETCH(QString, lang);
    QFETCH(QString, section);
    QFETCH(int, entry);
    QFETCH(QString, says);
    QFETCH(QString, mustNotSay);
    const InstalledLanguage installed(lang);
    DialogTexts texts;
    ReadDialogTexts(installed.dialogFolder(), installed.suffix(), texts);
    const QString text = texts.text(section, entry);
    // The wanted word has to match in upper and lower case, the forbidden one below in either
    // case, so "Gesperrt" at the start of a label is caught too.
    QVERIFY2(text.contains(says), qPrintable(text));
    // Each text contains the empty string, so without this condition the rows that forbid nothing
    // would fail.
    if (!mustNotSay.isEmpty())
        QVERIFY2(!text.contains(mustNotSay, Qt::CaseInsensitive), qPrintable(text));
}

QTEST_GUILESS_MAIN(TstInstalledTexts)
#include "tst_installed_texts.moc"
