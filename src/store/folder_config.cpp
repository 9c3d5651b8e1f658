/*
 * Reads and writes the folder configuration through one line layout, so the order of the lines is
 * fixed in a single place for both directions. The layout holds pointers into the settings it was
 * made from: reading stores through them and writing fetches from them, so those settings must
 * outlive the layout.
 */
#include "store/folder_config.h"

#include "store/folder_settings.h"
#include "store/legacy_text_file.h"

namespace {

using namespace LineLayout;

// Two comments, the language, a comment, ten descriptions, a comment and ten activation flags: 2 +
// 1 + 1 + 10 + 1 + 10 = 25.
constexpr int kReadLines = 25; // the closing line is never read

// A line break inside a value would shift every later line of the file.
QString oneLine(QString text)
{
    // The pair goes first, so that a Windows line end becomes one blank and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString FolderConfigPath(const QString &dataPath)
{
    return dataPath + QStringLiteral("VQ_INIT\\folder.cfg");
}

Layout FolderConfigLayout(FolderSettings &s)
{
    Layout layout;
    layout.append(
        comment(QStringLiteral("---------------- VARENO®-Basic-Configuration -----------")));
    layout.append(
        comment(QStringLiteral("---------------- Dialogsprache / Dialog language (.GER / .ENG)")));
    layout.append(
        value(QStringLiteral("Dialogsprache"), &s.Dialogsprache, Write::BareText, Read::Line));
    layout.append(comment(QStringLiteral(
        "---------------- VARENO® : folder description : Firm01-Firm10 -----------")));
    for (int i = 1; i <= 10; ++i) {
        // "folder 01: " is eleven characters; the reader drops eleven characters.
        Line line = value(QStringLiteral("FolderDescription"), &s.FolderDescription[i],
                          Write::BareText, Read::Line, i);
        // Padding to two digits keeps the prefix the same length for folder 10 as for folder 1.
        line.prefix = QStringLiteral("folder %1: ").arg(i, 2, 10, QLatin1Char('0'));
        layout.append(line);
    }
    layout.append(comment(
        QStringLiteral("---------------- VARENO® : folder activation : 01-10 --------------")));
    for (int i = 1; i <= 10; ++i)
        layout.append(value(QStringLiteral("FolderActivation"), &s.FolderActivation[i],
                            Write::Quoted, Read::Number, i));
    layout.append(fixed(QStringLiteral("---------------- END -----------"), Read::NotRead));
    return layout;
}

FolderConfigReadStatus ReadFolderConfig(const QString &dataPath, FolderSettings &settings)
{
    const auto bytes = LegacyTextReader::readWhole(FolderConfigPath(dataPath));
    if (!bytes)
        return FolderConfigReadStatus::Missing;
    return ReadFolderConfigBytes(*bytes, settings);
}

FolderConfigReadStatus ReadFolderConfigBytes(const QByteArray &bytes, FolderSettings &settings)
{
    LegacyTextReader reader = LegacyTextReader::fromBytes(bytes);
    LineLayout::read(reader, FolderConfigLayout(settings));
    // The status counts the lines present, not the values accepted: 24 lines are Short, while 25
    // lines without the closing one are Complete.
    return reader.lines().size() < kReadLines ? FolderConfigReadStatus::Short
                                              : FolderConfigReadStatus::Complete;
}

WriteResult WriteFolderConfig(const QString &dataPath, const FolderSettings &settings)
{
    // The layout needs settings it may change, and cleaning a copy leaves the caller's texts with
    // their line breaks.
    FolderSettings copy = settings;
    copy.Dialogsprache = oneLine(copy.Dialogsprache);
    for (QString &description : copy.FolderDescription)
        description = oneLine(description);
    return LegacyTextWriter::writeLines(FolderConfigPath(dataPath),
                                        write(FolderConfigLayout(copy)));
}
