#pragma once

#include <QPixmap>

// The pictures of the language buttons, drawn rather than loaded.
QPixmap GermanFlag(const QSize &size);
QPixmap BritishFlag(const QSize &size);
