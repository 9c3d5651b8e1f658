// The program's own message texts: the file of the language wins, the
// built-in texts stand in for a missing file or entry, in both languages.
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"
#include "store/settings_write_report.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The dialog folder of a language below the root, as the program names it.
QString dialogFolder(const TempRoot &root, const QString &language)
{
    // The language comes with its dot, so right(3) turns ".GER" into the folder name "GER". The
    // path keeps its backslashes and the closing one, so the reader under test has to resolve this
    // form itself.
    return root.dataPath() + u"VQ_INIT\\DIALOG\\"_s + language.right(3) + u"\\"_s;
}

void writeMessageFile(const TempRoot &root, const QString &language, const QStringList &entries)
{
    // Two heading lines come before the entries, as in the installed files; callers pass entry
    // lines only.
    QStringList lines{u"ftconfig_messages"_s + language, u"Nr.      Text"_s};
    lines += entries;
    root.writeLines(u"VQ_INIT/DIALOG/"_s + language.right(3) + u"/ftconfig_messages"_s + language,
                    lines);
}

QStringList sourceLines(const QString &language)
{
    // FT_SOURCE_DIR has to be a string literal set by the build, because it is joined to the next
    // literal at compile time.
    QFile file(QStringLiteral(FT_SOURCE_DIR "/data/dialog/") + language.right(3) +
               u"/ftconfig_messages"_s + language);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Dropping carriage returns and empty parts leaves the same list for either kind of line end,
    // without an empty last line.
    return QString::fromUtf8(file.readAll()).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
}

QStringList placeholders(const QString &text)
{
    QStringList found;
    for (const QRegularExpressionMatch &m : QRegularExpression(u"%\\d"_s).globalMatch(text))
        found.append(m.captured());
    // Sorted, because a translation may use its values in another order: "%2 of %1" and "%1: %2"
    // both give %1, %2. Repeated placeholders stay in the list, so their number counts too.
    found.sort();
    return found;
}

} // namespace

// Most tests write a message file below a temporary root, read it into a DialogTexts and compare
// what MessageTexts::text returns with the file's line or the built-in text. text() is given no
// language, so the DialogTexts has to carry the one it was last read with.
class TestMessageTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << u".GER"_s;
        QTest::newRow("English") << u".ENG"_s;
    }

    // QTest looks for row data under the test's own name, so each test run per language needs such
    // a forwarder. languages_data itself is not run as a test, because its name ends in _data.
    void missingFileGivesTheBuiltInTexts_data() { languages_data(); }
    void missingFileGivesTheBuiltInTexts()
    {
        QFETCH(QString, language);
        TempRoot root;
        // The folder exists but stays empty, so it is the file that is missing and not the whole
        // directory.
        root.mkdir(u"VQ_INIT/DIALOG/"_s + language.right(3));
        DialogTexts texts;
        const DialogTextReadReport report =
            ReadDialogTexts(dialogFolder(root, language), language, texts);
        // Ties the end of the list to LastEntry, so that an entry added to one but not the other
        // is noticed before the loop relies on the list.
        QCOMPARE(MessageTexts::entries().last(), MessageTexts::LastEntry);
        for (const MessageTexts::Entry e : MessageTexts::entries()) {
            QVERIFY(!MessageTexts::builtIn(e, language).isEmpty());
            QCOMPARE(MessageTexts::text(texts, e), MessageTexts::builtIn(e, language));
        }
        // Not one of the calculation program's files: its absence is no finding.
        for (const QString &missing : report.missingFiles)
            QVERIFY2(!missing.contains(MessageTexts::section()), qPrintable(missing));
    }

    void fileTextWinsOverBuiltIn_data() { languages_data(); }
    void fileTextWinsOverBuiltIn()
    {
        QFETCH(QString, language);
        TempRoot root;
        writeMessageFile(root, language,
                         {u"001      Eigener Text "_s + language,
                          u"003      "_s, // empty: the built-in text stays
                          u"004      %1 / %2 ¤"_s});
        DialogTexts texts;
        ReadDialogTexts(dialogFolder(root, language), language, texts);
        QCOMPARE(MessageTexts::text(texts, MessageTexts::FileNotWritten),
                 u"Eigener Text "_s + language);
        // The file has no line for this entry, whereas the next one has a line with an empty text.
        // Both have to fall back to the built-in text.
        QCOMPARE(MessageTexts::text(texts, MessageTexts::CalcConfigNotWritten),
                 MessageTexts::builtIn(MessageTexts::CalcConfigNotWritten, language));
        QCOMPARE(MessageTexts::text(texts, MessageTexts::CharactersReplaced),
                 MessageTexts::builtIn(MessageTexts::CharactersReplaced, language));
        QCOMPARE(MessageTexts::text(texts, MessageTexts::RecordsCancelled), u"%1 / %2 ¤"_s);
    }

    // A language without a file of its own gets its own built-in texts, not
    // the texts of the language read before.
    void switchingLanguageLeavesNoOldFileText()
    {
        TempRoot root;
        writeMessageFile(root, u".GER"_s, {u"001      Deutsch aus der Datei"_s});
        root.mkdir(u"VQ_INIT/DIALOG/ENG"_s);
        DialogTexts texts;
        // The same DialogTexts is read twice on purpose. The second reading finds no message file
        // and still has to clear the German line taken from the first.
        ReadDialogTexts(dialogFolder(root, u".GER"_s), u".GER"_s, texts);
        QCOMPARE(MessageTexts::text(texts, MessageTexts::FileNotWritten),
                 u"Deutsch aus der Datei"_s);
        ReadDialogTexts(dialogFolder(root, u".ENG"_s), u".ENG"_s, texts);
        QCOMPARE(MessageTexts::text(texts, MessageTexts::FileNotWritten),
                 u"The file could not be written:"_s);
    }

    void textsNeverReadAreGerman()
    {
        QCOMPARE(MessageTexts::text(DialogTexts(), MessageTexts::FileNotWritten),
                 u"Die Datei konnte nicht geschrieben werden:"_s);
    }

    void reportShowsTheFileText()
    {
        TempRoot root;
        writeMessageFile(root, u".ENG"_s, {u"001      Not saved:"_s, u"003      Replaced:"_s});
        DialogTexts texts;
        ReadDialogTexts(dialogFolder(root, u".ENG"_s), u".ENG"_s, texts);
        ScriptedMessagePort port;
        WriteResult failed;
        failed.ok = false;
        failed.path = u"/x/config.cfi"_s;
        failed.error = u"The file is read-only."_s;
        reportSettingsWrite(failed, texts, port);
        // ok is left at its default, so this is a successful write in which a character could not
        // be encoded; it is reported as a hint, not an error.
        WriteResult replaced;
        replaced.path = u"/x/folder.cfg"_s;
        replaced.unencodable = u"Ł"_s;
        reportSettingsWrite(replaced, texts, port);
        // A result with nothing set has nothing to report and adds no message, hence two log
        // entries after three calls.
        reportSettingsWrite(WriteResult(), texts, port);
        QCOMPARE(port.log.size(), 2);
        QCOMPARE(port.log.at(0).title, u"VARENO-Error"_s);
        QCOMPARE(port.log.at(0).text, u"Not saved:\n/x/config.cfi\nThe file is read-only."_s);
        QCOMPARE(port.log.at(1).title, u"VARENO-Hinweis"_s);
        QCOMPARE(port.log.at(1).text, u"Replaced: Ł\n\n/x/folder.cfg"_s);
    }

    // The installed files hold every entry, with the values the built-in text
    // of the same entry takes.
    void installedFilesHoldEveryEntry_data() { languages_data(); }
    void installedFilesHoldEveryEntry()
    {
        QFETCH(QString, language);
        const QStringList lines = sourceLines(language);
        // sourceLines returns an empty list when the file cannot be opened, so this stops the test
        // there and also demands at least one line after the two headings.
        QVERIFY(lines.size() > 2);
        TempRoot root;
        // mid(2) drops the installed file's headings, because writeMessageFile puts its own in
        // front.
        writeMessageFile(root, language, lines.mid(2));
        DialogTexts fromFile;
        MessageTexts::read(dialogFolder(root, language), language, fromFile);
        for (const MessageTexts::Entry e : MessageTexts::entries()) {
            const int entry = e;
            // Entry 4 is looked for as "^004 ", and exactly one line may match. The check is made
            // on the raw lines because text() would hide a missing entry behind its built-in text,
            // and the comparison below would then pass.
            QVERIFY2(
                lines.filter(QRegularExpression(u"^%1 "_s.arg(entry, 3, 10, QChar(u'0')))).size() ==
                    1,
                qPrintable(QString::number(entry)));
            QCOMPARE(placeholders(MessageTexts::text(fromFile, e)),
                     placeholders(MessageTexts::builtIn(e, language)));
        }
    }
};

QTEST_GUILESS_MAIN(TestMessageTexts)
#include "tst_message_texts.moc"
