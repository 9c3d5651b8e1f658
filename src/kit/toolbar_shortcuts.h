#pragma once

#include <QKeySequence>
#include <QString>

// The keyboard shortcut of each toolbar key, the same in every window: the
// toolbars take no keyboard focus, so every key must answer one.
namespace ToolbarShortcuts {

// The shortcut of a key (ToolbarKey); empty for a key without one.
QKeySequence of(const QString &key);

// A tooltip with the shortcut named after it ("Druckvorschau (Ctrl+P)").
QString tooltipWith(const QString &tooltip, const QKeySequence &shortcut);

} // namespace ToolbarShortcuts
