#pragma once

#include <QString>

// Where the programs that work beside the running one lie: in a build tree
// they sit next to it; installed, the helper programs lie in the program
// library folder (<prefix>/lib/ftconfig) and the tools next to it in
// <prefix>/bin.
namespace ProgramFiles {

// The installed folder of the helper programs, relative to the folder of the
// running program.
inline constexpr char16_t kHelperFolder[] = u"../lib/ftconfig";

// The helper program `name`: next to the running program, else in the
// helper folder, else at fallback (where the build put it).
QString helper(const QString &name, const QString &fallback);

// The program `name` next to the running one (ftconfig-cli beside ftconfig).
QString besideThisProgram(const QString &name);

} // namespace ProgramFiles
