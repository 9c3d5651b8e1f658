#pragma once

#include <QIcon>
#include <QString>

// The named pictures of the editors' toolbars, drawn in code at the two
// sizes of the image lists (20 and 30 pixels), so they need no image format
// plugin: "back", "main", "next", "profile", "preview", "sort1bis", "help", "lt".
namespace ToolbarPictures {

// Our own drawing of a picture; a null icon for an unknown name.
QIcon drawn(const QString &name);

} // namespace ToolbarPictures
