#pragma once

#include <QTextStream>

// The manual page and the bash completion of ftconfig-cli, made from the
// same table of registered commands as "ftconfig-cli help", so that neither
// can drift from what the tool takes.
namespace CliDocs {

void writeUsage(QTextStream &out);
void writeManPage(QTextStream &out);
void writeBashCompletion(QTextStream &out);

} // namespace CliDocs
