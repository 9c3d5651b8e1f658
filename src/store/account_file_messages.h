#pragma once

#include "store/write_result.h"

#include <QString>

// The fixed texts and error numbers of the account and access code files.
// Error texts carry the error number the way the calculation program shows
// it: with a leading blank, then " : ", then the text.
namespace AccountFileMessages {

inline constexpr int FileNotFound = 53;
inline constexpr int FileAccessError = 75;
inline constexpr int PastEndOfFile = 62;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int UnsupportedType = 458;

inline QString errorTitle()
{
    return QStringLiteral("VARENO-Error");
}
inline QString noticeTitle()
{
    return QStringLiteral("VARENO: Hinweis ");
}
inline QString templateMissingText()
{
    return QStringLiteral("Benutzerverwaltung nicht korrekt!");
}

inline QString numbered(int error, const QString &text)
{
    return QString(QLatin1Char(' ') + QString::number(error) + QStringLiteral(" : ") + text);
}
inline QString filesMissingText(int error)
{
    return numbered(
        error, QStringLiteral("Program configuration was not successful - CFG-Files are missing"));
}
inline QString unknownErrorText(int error)
{
    return numbered(error, QStringLiteral("VARENO-Error unknown"));
}
inline QString writeFailedText(const WriteResult &result)
{
    return numbered(FileAccessError, QStringLiteral("CFG-File could not be written: ") +
                                         result.path + QStringLiteral(" - ") + result.error);
}

} // namespace AccountFileMessages
