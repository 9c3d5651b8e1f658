#pragma once

#include <QList>
#include <QString>

class DialogTexts;

// Texts of this program's own messages, which the dialog text files of the
// calculation program do not hold: the file "ftconfig_messages" + language
// suffix in the dialog folder ("VQ_INIT\DIALOG\GER\ftconfig_messages.GER",
// "...\ENG\ftconfig_messages.ENG"), a numbered section file like C00 (two
// header lines, then "NNN" + six blanks + text). A data root brought over
// from an older installation lacks the file: every entry then keeps the
// built-in text of the language, and so does an entry the file lacks or
// leaves empty. "%1", "%2" in a text stand for the values named below.
//
// ReadDialogTexts reads it into the section "ftconfig_messages" of DialogTexts.
namespace MessageTexts {

// The section and the file name without the language suffix.
inline QString section()
{
    return QStringLiteral("ftconfig_messages");
}

enum Entry : int {
    FileNotWritten = 1,           // followed by the path and the reason, each on a line of its own
    CalcConfigNotWritten = 2,     // followed by one line per file: path (reason)
    CharactersReplaced = 3,       // followed by the characters
    RecordsCancelled = 4,         // %1 records done, %2 records in all
    ImportCancelled = 5,          // %1 rows done, %2 rows in all
    StartMenuHelp = 6,            // tooltip of the start menu's help button
    HelpContents = 7,             // tooltip of the help contents button
    CalcConfigPartlyReplaced = 8, // followed by one line per replaced file, then entry 9
    CalcConfigPreviousKept = 9,   // followed by one line per file that keeps its content
    RecordsLeftOut = 10,          // followed by one line per record left out
    ExportTooLarge = 11,          // %1 rows, %2 columns of the grid
    CellNotSaved = 12,            // followed by the reason
    RecordDeletedElsewhere = 13,
    KeyEmpty = 14,
    KeyDuplicate = 15,      // %1 the key
    DatabaseGone = 16,      // %1 the database file
    DatabaseReadOnly = 17,  // %1 the database file
    TableNotOpened = 18,    // %1 the table; followed by the reason
    TableFieldsDiffer = 19, // %1 the table; followed by one line per difference
    SearchLabel = 20,       // caption of the search line of a table window
    SearchAllColumns = 21,  // first item of the search line's column choice
    SearchTooltip = 22,
    RecordCounter = 23,            // %1 the number of records
    NoPrinter = 24,                // the printer choice offers PDF instead
    PrintFailed = 25,              // followed by the reason
    NoPageInRange = 26,            // the chosen pages lie outside the printout
    MarginRefused = 27,            // a page setup margin; the previous value is kept
    AccountCharactersRefused = 28, // followed by the characters
    AccountNameTaken = 29,         // %1 the name, %2 the row that has it
    WindowNotThereYet = 30,        // tooltip line of a greyed chain key; %1 the window's code
    SeparatorsAlike = 31,          // the decimal and the thousands separator are one character
    TextCut = 32,                  // %1 the number of characters a cell holds
    // Machine cost window and the transfer (entries 40 … 49).
    RecordsWithoutNumber = 40, // %1 the machine cost records without a machine number
    // Settings grids (entries 50 … 59).
    OutsideRange = 50, // %1 the lowest, %2 the highest value a cell takes
    // Article import window (entries 60 … 69).
    ArticleListMissing = 60,    // %1 the list's file
    ArticleListUnreadable = 61, // %1 the list's file
    ArticleListNotText = 62,    // %1 the list's file
    FieldsWithoutBorders = 63,  // %1 the fields, separated by commas
    ImportFinished = 64,        // %1 rows read, %2 updated, %3 added, %4 skipped
    ImportDatabaseFailed = 65,  // %1 the rows not imported; followed by the reason
    ImportReportAt = 66,        // %1 the report's file
    CancelCaption = 67,         // the cancel key beside a progress bar
    // Conversion of Jet databases (entries 70 … 79).
    JetDatabaseFound = 70,      // question; %1 the database file, %2 where the Jet file is kept
    JetConverted = 71,          // %1 tables, %2 rows; followed by where the Jet file is kept and
                                // one line per table
    JetNotConverted = 72,       // %1 the database file; followed by the reason
    JetValuesNotConverted = 73, // %1 the number of values; followed by one line per value
    JetConversionTitle = 74,    // title of the messages of the conversion
    // Firm databases shared by several workstations (entries 80 … 89).
    ValueChangedElsewhere = 80,
    ServerPasswordWanted = 81, // %1 the server (host:port/database), %2 the user
    ServerSignInFailed = 82,   // followed by the server's reason
    ServerSignInTitle = 83,
    // Export and the writers' logs (entries 90 … 94).
    ExportCellsNotKept = 90, // followed by one line per cell (entries 91, 92), then 93
    ExportCellCut = 91,      // %1 record key, %2 field, %3 characters, %4 characters kept
    ExportCellAsText = 92,   // %1 record key, %2 field, %3 the text written
    ExportCellsMore = 93,    // %1 the cells not named
    LogNotWritten = 94,      // followed by the reason
    // Runs that lock a folder's tables (entries 95 … 99).
    WaitingForTables = 95, // %1 the seconds waited at most
    TablesBusy = 96,       // %1 the seconds waited
    // First start without a path file (entries 120 … 129).
    FirstStartTitle = 120,
    FirstStartOffer = 121,    // %1 the folder searched for a path file, %2 the data root offered
    FirstStartCreate = 122,   // the key that builds the data root offered
    FirstStartChoose = 123,   // the key that lets the user choose the folder
    FirstStartQuit = 124,     // the key that ends the program
    FirstStartBuilding = 125, // %1 the data root
    FirstStartFailed = 126,   // %1 the data root; followed by the reason
    FirstStartFolderNotEmpty = 127, // %1 the folder
    FirstStartChooseTitle = 128,    // title of the folder choice
    // Values a cell cannot keep, leaving an editor (entries 140 … 149).
    TooManyDigits = 140,     // %1 the digits the field keeps, %2 the typed text, %3 what it keeps
    WholeNumberWanted = 141, // a fraction typed into a field of whole numbers
    DiscardEdits = 142,      // question when an editor with edits not yet saved is closed
    DiscardEditsTitle = 143,
    // Keyboard and names of the windows' parts (entries 170 … 189).
    GridLeaveKeys = 170,       // how the keyboard leaves a grid
    RecordNavigatorName = 171, // the record control of the master table windows
    FirstRecord = 172,         // its keys, each followed by its shortcut
    PreviousRecord = 173,
    NextRecord = 174,
    LastRecord = 175,
    HelpPaneName = 176, // the help pane beside a settings editor
    BrowserBack = 177,  // the keys of the web browser window
    BrowserForward = 178,
    BrowserHome = 179,
    BrowserReload = 180,
    BrowserAddress = 181,  // its address box
    BrowserPageName = 182, // the page it shows
    BrowserTitle = 183,    // its caption
    TextGroupNumber = 184, // the number of the text group the text editor shows
    SettingColumn = 185,   // the column headings of a settings list
    ValueColumn = 186,
    // The toolbar keys of the master table windows (entries 190 … 199).
    ChainBackTo = 190, // %1 the window "back" opens
    ChainUpCloses = 191,
    ChainNextTo = 192, // %1 the window "next" opens
    NewRecordKey = 193,
    DeleteRecordKey = 194,
    PrintPreviewKey = 195,
    ExportTableKey = 196,
    LoadsTableKey = 197, // %1 the table
    ColumnWidthsKey = 198,
    WindowHelpKey = 199,
    // The article import report, line by line (entries 200 … 219); the
    // labels end in what their value follows.
    ReportTitle = 200,
    ReportDate = 201,
    ReportFormat = 202,
    ReportList = 203,
    ReportNotRead = 204,
    ReportNotReadBecause = 205,
    ReportDatabase = 206,
    ReportFieldsWithoutBorders = 207,
    ReportDatabaseError = 208,
    ReportLostRows = 209,
    ReportCancelled = 210,
    ReportRowsRead = 211,
    ReportUpdated = 212,
    ReportAdded = 213,
    ReportSkipped = 214,
    ReportSkippedRows = 215,
    ReportSkippedRow = 216,
    // The user accounts window (entries 220 … 229).
    UserCountLabel = 220,    // the list of the number of accounts
    BinaryProjectFile = 221, // the greyed option of the project file
    // Workbooks of today's format (entries 230 … 239).
    ExportXlsxTooltip = 230, // tooltip of the export key that writes an .xlsx workbook
    // The journal of changes (entries 240 … 259).
    JournalWriteFailed = 240,   // a change not made: its journal entry cannot be written
    UndoChangedElsewhere = 241, // %1 field, %2 value the edit wrote, %3 value now
    UndoRecordGone = 242,       // %1 record key
    NothingToUndo = 243,
    NothingToRedo = 244,
    UndoFailed = 245,    // undo or redo not written (the reason follows)
    RunUndone = 246,     // %1 run, %2 fields restored, %3 records removed, %4 left
    RunUndoLeft = 247,   // one record left: %1 key, %2 field, %3 run's value, %4 now
    JournalPruned = 248, // %1 entries older than %2 days removed
    // The journal of changes in the windows (entries 260 … 299).
    UndoEditKey = 260,          // tooltip of the key that undoes the window's last edit
    RedoEditKey = 261,          // tooltip of the key that writes an undone edit again
    RecordHistoryKey = 262,     // tooltip of the key that lists the record's changes
    RedoChangedElsewhere = 263, // %1 field, %2 value the undo had written back, %3 value now
    RedoRecordGone = 264,       // %1 record key
    RecordHistoryTitle = 268,   // %1 the record's key, %2 the table
    HistoryWhen = 269,          // the column headings of the history lists
    HistoryWho = 270,
    HistoryField = 271,
    HistoryOldValue = 272,
    HistoryNewValue = 273,
    HistoryTable = 274,
    HistoryKey = 275,
    HistoryWhere = 276,
    HistoryRecordAdded = 277,   // the field column of a new record
    HistoryRecordDeleted = 278, // the field column of a deleted record
    HistoryRun = 279,           // the field column of a run's entry; %1 the run's number
    HistoryNoChanges = 280,     // a record without a recorded change
    HistoryCloseKey = 281,
    HistoryPrintKey = 282,
    FolderHistoryTitle = 283, // %1 the data folder
    FilterTable = 284,        // the filters of the folder's history
    FilterKey = 285,
    FilterUser = 286,
    FilterSince = 287,
    FilterApply = 288,
    UndoRunKey = 289,
    UndoRunQuestion = 290,   // %1 the run (its window or command), %2 when it ran
    SinceRefused = 293,      // %1 the text typed
    FolderHistoryMenu = 294, // the main menu's entry
    HistoryEntryCount = 295, // %1 the entries the filters leave
    JournalNotRead = 296,    // followed by the reason
    UndoRunNoRun = 297,      // the entry chosen belongs to no run
    FilterAllTables = 298,   // the first item of the table filter
    HistoryMore = 299,       // %1 the further lines not named
    // The basic configuration's fixed texts (entries 310 … 319).
    NumberingAutomatic = 310, // the ways quotation numbers are given
    NumberingManual = 311,
    NumberingSemiAutomatic = 312,
    KtvLinkLabel = 313, // the label of the KTV link row
    // The user accounts' questions (entries 314, 315).
    RestoreUserListQuestion = 314,
    DeleteUserQuestion = 315,
    // The workstation settings (entries 320 … 342).
    WorkstationTitle = 320,
    WorkstationFontSize = 321,
    WorkstationAcrobatSource = 322,
    WorkstationAlternativeSource = 323,
    WorkstationEnterAcrobat = 324,
    WorkstationEnterAlternative = 325,
    WorkstationChoosePdf = 326,
    WorkstationPdfProgram = 327,
    WorkstationHelp = 328,
    WorkstationNewPassword = 329,
    WorkstationCancel = 330,
    WorkstationPanelCancel = 331,
    WorkstationOldPasswordLabel = 332,
    WorkstationNewPasswordLabel = 333,
    WorkstationRepeatLabel = 334,
    WorkstationOldPasswordBox = 335,
    WorkstationNewPasswordBox = 336,
    WorkstationRepeatBox = 337,
    PasswordOldWrong = 338,
    PasswordTooShort = 339,
    PasswordNotAllowed = 340,
    PasswordWrongRepeat = 341,
    WorkstationPasswordLength = 342, // the second line of the new password's label
    // Toolbar keys of the settings editors (entries 343 … 349).
    PrintTableKey = 343,
    HelpFileKey = 344,
    PreviousTextGroupKey = 345,
    NextTextGroupKey = 346,
};
// The highest entry number in use; the numbers are given out in ranges, so
// not every number below it is used.
inline constexpr int LastEntry = 346;

// The entries in use, ascending.
QList<Entry> entries();

// The built-in text of an entry for a language suffix (".ENG" English,
// anything else German).
QString builtIn(int entry, const QString &dialogsprache);

// Sets the section to the built-in texts of the language, then to the
// entries of the language's file that hold a text.
void read(const QString &dialogFolder, const QString &dialogsprache, DialogTexts &texts);

// An entry as read; the German built-in text when the texts were never read.
QString text(const DialogTexts &texts, Entry entry);

} // namespace MessageTexts
