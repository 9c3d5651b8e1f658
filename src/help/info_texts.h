#pragma once

#include <QString>
#include <QStringList>

// The texts of the program information and hotline windows, in the dialog
// language (".ENG" English, anything else German).
namespace InfoTexts {

// The program's purpose, the rights notice and the maker's contact data.
QString information(const QString &dialogsprache);
// Fifteen lines: a heading and the firms of the development project.
QStringList projectFirms(const QString &dialogsprache);
// "Information and hotline" and the contact data, one per line (CR LF).
QString hotline();

} // namespace InfoTexts
