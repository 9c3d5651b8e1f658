#pragma once

#include <QString>

// The keys of our toolbars. A key is what the click handler compares and the
// button's object name, which the keyboard shortcuts and the tests find: the
// texts stay as the windows have always named their buttons.
namespace ToolbarKey {

// The editor chain and the keys every window shares.
inline const QString Back = QStringLiteral("back");
inline const QString Next = QStringLiteral("next");
inline const QString Up = QStringLiteral("up"); // to the start menu
inline const QString Print = QStringLiteral("print");
inline const QString Help = QStringLiteral("help");

// Settings editors of their own.
inline const QString RestoreDefaults = QStringLiteral("default"); // C100, C101: default texts
inline const QString SwitchOrderMode = QStringLiteral("sort");    // C100: print positions edited
inline const QString RestoreGroupDefaults = QStringLiteral("Default"); // C400: the group's texts
inline const QString PreviousTextGroup = QStringLiteral("back_Text");  // C400
inline const QString NextTextGroup = QStringLiteral("next_Text");      // C400

// User accounts (C04).
inline const QString DeleteAccount = QStringLiteral("ds_del");
inline const QString UndoDeletions = QStringLiteral("undo");

// Master tables (C300) and machine costs (C301).
inline const QString NewRecord = QStringLiteral("DSNew");
inline const QString DeleteRecord = QStringLiteral("DSDel");
inline const QString PrintTable = QStringLiteral("Print_Preview");
inline const QString ExportTable = QStringLiteral("EXCEL");
inline const QString SwitchColumnWidths = QStringLiteral("TabMaxBest"); // 'max' <-> 'best'
inline const QString BulkUpdate = QStringLiteral("MAuto");
inline const QString TransferRates = QStringLiteral("MTransfer");
inline const QString SwitchMaintenanceMode = QStringLiteral("WProzentEin");
inline const QString PrintCalculation = QStringLiteral("Print_Preview_Grid5");
inline const QString ExportCalculation = QStringLiteral("EXCEL_Grid5");
// Beside the two export keys: the same grid as an Office Open XML workbook.
inline const QString ExportTableXlsx = QStringLiteral("EXCEL_xlsx");
inline const QString ExportCalculationXlsx = QStringLiteral("EXCEL_Grid5_xlsx");
// The window's own edits taken back and written again, and the changes of
// the current record as the journal keeps them.
inline const QString UndoEdit = QStringLiteral("DSUndo");
inline const QString RedoEdit = QStringLiteral("DSRedo");
inline const QString RecordHistory = QStringLiteral("DSHistory");

// The table keys of the master data window, one per table slot.
inline const QString ShowInjectionMachines1 = QStringLiteral("sprg1");
inline const QString ShowInjectionMachines2 = QStringLiteral("sprg2");
inline const QString ShowInjectionMachines3 = QStringLiteral("sprg3");
inline const QString ShowPeripherals = QStringLiteral("but4");
inline const QString ShowPeripheralAssignment = QStringLiteral("but5");
inline const QString ShowPlastics = QStringLiteral("but6");
inline const QString ShowMasterbatch = QStringLiteral("but7");
inline const QString ShowAdditionalParts = QStringLiteral("but8");
inline const QString ShowPackaging = QStringLiteral("but9");
inline const QString ShowProductionCosts = QStringLiteral("but10");
inline const QString ShowProductionMachines = QStringLiteral("but12");
inline const QString ShowProductionStaff = QStringLiteral("but13");

} // namespace ToolbarKey
