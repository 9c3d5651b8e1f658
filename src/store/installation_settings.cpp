/*
 * Reads the key=value file of the installation, starting from the defaults and overwriting a field
 * only when its value passes the checks. The table of keys drives the parser, which looks up the
 * name of each line there and finds the member to set and the rules for its value. A line or value
 * that is refused adds an entry to the problems and reading goes on, so the caller gets usable
 * settings in every case.
 */
#include "store/installation_settings.h"

#include "store/legacy_text_file.h"
#include "store/scramble_text.h"

namespace {

// Since field points to a member, a new setting needs a member, a default and a row in keys, but
// no change to the parser.
struct Key
{
    QLatin1StringView name;
    QString InstallationSettings::*field;
    int minLength;
    int maxLength;
    bool storedInAccessCodes = true; // must survive the access code file's alphabet
};

// The password box of the login and the password dialog take 8 characters;
// the decoy suffix has a fixed length of 5.
const Key keys[] = {
    {QLatin1StringView("ConfigurationPassword"), &InstallationSettings::ConfigurationPassword, 1,
     8},
    {QLatin1StringView("ServiceCode"), &InstallationSettings::ServiceCode, 1, 8},
    {QLatin1StringView("DecoySuffix"), &InstallationSettings::DecoySuffix, 5, 5},
    {QLatin1StringView("HelpBaseAddress"), &InstallationSettings::HelpBaseAddress, 0, 2000, false},
};

} // namespace

// The defaults do not pass through the parser's checks, so a change here has to keep the limits in
// keys by hand: 1 to 8 characters for the password and the service code, exactly 5 for the suffix.
InstallationSettings InstallationSettings::defaults()
{
    InstallationSettings s;
    s.ConfigurationPassword = QStringLiteral("ftcf2299");
    s.ServiceCode = QStringLiteral("vqhotlin");
    s.DecoySuffix = QStringLiteral("qzkvx");
    return s;
}

namespace InstallationSettingsFile {

QString path(const QString &dataPath)
{
    return QString(dataPath + QStringLiteral("VQ_INIT\\installation.cfg"));
}

} // namespace InstallationSettingsFile

InstallationSettingsReadResult ReadInstallationSettings(const QString &dataPath)
{
    const auto bytes = LegacyTextReader::readWhole(InstallationSettingsFile::path(dataPath));
    // A missing file is parsed as empty bytes, which gives the defaults and no problems; only
    // fileFound tells it from an empty file.
    InstallationSettingsReadResult result =
        ReadInstallationSettingsBytes(bytes.value_or(QByteArray()));
    result.fileFound = bytes.has_value();
    return result;
}

InstallationSettingsReadResult ReadInstallationSettingsBytes(const QByteArray &bytes)
{
    InstallationSettingsReadResult result;
    result.settings = InstallationSettings::defaults();

    const LegacyTextReader reader = LegacyTextReader::fromBytes(bytes);
    int lineNumber = 0;
    for (const QString &raw : reader.lines()) {
        // Counted before blank and comment lines are skipped, so that the number in a problem
        // matches the line in an editor.
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1Char(';')))
            continue;
        // Problems name the line and the key, never the value: values are secrets.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            result.problems.append(QStringLiteral("line ") + QString::number(lineNumber) +
                                   QStringLiteral(" ignored: no key=value"));
            continue;
        }
        const QString name = line.left(eq).trimmed();
        const Key *key = nullptr;
        for (const Key &k : keys)
            if (name.compare(k.name, Qt::CaseInsensitive) == 0)
                key = &k;
        if (!key) {
            result.problems.append(QStringLiteral("line ") + QString::number(lineNumber) +
                                   QStringLiteral(" ignored: unknown key ") + name);
            continue;
        }
        // The line is split at its first equals sign, so a value may hold more of them:
        // "HelpBaseAddress = a=b" gives "a=b".
        const QString value = line.mid(eq + 1).trimmed();
        // An empty value is refused where the minimum is 1 or more, but accepted for
        // HelpBaseAddress, whose minimum is 0.
        if (value.size() < key->minLength || value.size() > key->maxLength) {
            result.problems.append(QString(key->name) + QStringLiteral(": length must be ") +
                                   QString::number(key->minLength) + QStringLiteral(" to ") +
                                   QString::number(key->maxLength) +
                                   QStringLiteral("; default used"));
            continue;
        }
        if (key->storedInAccessCodes &&
            !ScrambleAlphabets::missingCharacters(value, ScrambleAlphabets::CodePlain).isEmpty()) {
            result.problems.append(
                QString(key->name) +
                QStringLiteral(
                    ": holds characters the access code file cannot store; default used"));
            continue;
        }
        // When a key is given more than once, the last value that passes the checks wins.
        result.settings.*(key->field) = value;
    }
    return result;
}
