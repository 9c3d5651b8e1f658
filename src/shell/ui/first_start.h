#pragma once

#include <QString>

class QWidget;

// A program started without a path file, from the desktop's menu say, where
// neither the working directory nor the user's configuration folder holds
// one: offers to build a data root (in the default folder or one the user
// chooses) with "ftconfig-cli init-dataroot", then writes the user's path
// file naming it. A chosen folder that already holds a data root is taken as
// it is. The texts follow the system's language (the default locale), since no
// dialog language is chosen yet.
namespace FirstStart {

// The folder that now holds the path file, or empty when the user ends the
// program. tool is the command-line tool that builds the data root (by
// default the one beside this program).
QString offerDataRoot(QWidget *parent = nullptr, const QString &tool = {});

} // namespace FirstStart
