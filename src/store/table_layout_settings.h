#pragma once

#include <QString>
#include <QtGlobal>

// Table layout and view settings (font size, edit mode, colours, column widths).
struct TableLayoutSettings
{
};
