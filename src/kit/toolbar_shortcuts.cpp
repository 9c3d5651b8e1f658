/*
 * Maps toolbar keys to keyboard shortcuts and builds tooltips that name them. The lookup uses the
 * key's text exactly, upper and lower case included: "default" and "Default" are two separate
 * entries. The tooltip function knows nothing of the table; a caller passes it the sequence it
 * looked up or one of its own.
 */
#include "kit/toolbar_shortcuts.h"

#include "kit/toolbar_keys.h"

#include <QHash>

namespace ToolbarShortcuts {

QKeySequence of(const QString &key)
{
    using namespace ToolbarKey;
    // Built once, on the first call. Different keys may hold the same sequence, as Print and
    // PrintTable both have Ctrl+P; Qt treats a sequence bound twice in the same active window as
    // ambiguous, so such keys must not be bound together.
    static const QHash<QString, QKeySequence> shortcuts{
        // The editor chain and the keys every window shares.
        {Back, QKeySequence(Qt::ALT | Qt::Key_Left)},
        {Next, QKeySequence(Qt::ALT | Qt::Key_Right)},
        {Up, QKeySequence(Qt::ALT | Qt::Key_Home)},
        {Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {Help, QKeySequence(Qt::Key_F1)},
        // Settings editors of their own.
        {RestoreDefaults, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        {SwitchOrderMode, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {RestoreGroupDefaults, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        {PreviousTextGroup, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {NextTextGroup, QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        // User accounts.
        {DeleteAccount, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {UndoDeletions, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        // Master tables and machine costs.
        {NewRecord, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {DeleteRecord, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {PrintTable, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ExportTable, QKeySequence(Qt::CTRL | Qt::Key_E)},
        {SwitchColumnWidths, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
        {BulkUpdate, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {TransferRates, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {SwitchMaintenanceMode, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)},
        {PrintCalculation, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {ExportCalculation, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
        // The same exports as .xlsx workbooks.
        {ExportTableXlsx, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X)},
        {ExportCalculationXlsx, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
        // The journal of changes.
        {UndoEdit, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {RedoEdit, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {RecordHistory, QKeySequence(Qt::CTRL | Qt::Key_H)},
    };
    // A key not in the table gives an empty sequence, which tooltipWith takes as no shortcut.
    return shortcuts.value(key);
}

QString tooltipWith(const QString &tooltip, const QKeySequence &shortcut)
{
    if (shortcut.isEmpty())
        return tooltip;
    // NativeText writes the keys as the platform shows them, so this text is for display and not
    // for storing.
    const QString keys = shortcut.toString(QKeySequence::NativeText);
    return tooltip.isEmpty() ? keys : tooltip + QStringLiteral(" (") + keys + u')';
}

} // namespace ToolbarShortcuts
