#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The configuration files shared with the calculation program are 8-bit text in
// the Windows ANSI code page (Windows-1252). This is the one place where their
// bytes become QString and back.
namespace Cp1252 {

QString decode(QByteArrayView bytes);

// Encodes text; a character that Windows-1252 cannot hold becomes '?' and is
// appended to *unencodable (once per distinct character) when the pointer is set.
QByteArray encode(const QString &text, QString *unencodable = nullptr);

// True when every character of the text has a Windows-1252 byte.
bool canEncode(const QString &text);

} // namespace Cp1252
