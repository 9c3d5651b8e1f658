/*
 * Supplies the program's own messages, captions and report lines in German and English, and lets a
 * text file replace their wording. builtIns() holds the table; read() takes the texts of the file
 * for the chosen language, fills the gaps from the table through builtIn() and stores the result
 * in the caller's DialogTexts. text() then answers from that DialogTexts and falls back to the
 * table when an entry is not there. This fallback is German, so read() has to run first where
 * another language is wanted. The table is the only state kept here and does not change once it is
 * built.
 */
#include "store/message_texts.h"

#include "store/dialog_text_files.h"
#include "store/dialog_text_reader.h"
#include "store/dialog_texts.h"
#include "store/legacy_text_file.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace MessageTexts {

namespace {

// One row of the table: an entry with its text in both languages. The rows are initialised by
// position, so the order of the members here is the order inside every row. The two texts have the
// same type; a row with them swapped still compiles and shows the wrong language. Both have to be
// filled in, because an empty one is handed out as it stands: there is no further fallback from
// one language to the other.
struct BuiltIn
{
    // Key of the row, compared by value in builtIn() and passed to DialogTexts as the entry's
    // number within the section. One row per entry is the rule: builtIn() stops at the first
    // match, while entries() would list a repeated one twice.
    Entry entry;
    // Used for every language that isEnglish() does not recognise, and by text() for an entry that
    // was not loaded. The characters beyond ASCII in the table, such as umlauts, ß, „ “, – and …,
    // also exist in Windows-1252, the encoding LegacyTextReader reads, so a file can hold the same
    // wording.
    QString german;
    // Carries the same %1, %2 markers as the German text of its row, because a caller gets a
    // single QString and is not told its language. In ImportFinished both texts use %1 to %4 for
    // the rows read, the records updated, added and skipped. A wording may move the markers within
    // the sentence but must not renumber them.
    QString english;
};

// The texts the program shows when the file lacks them.
const QList<BuiltIn> &builtIns()
{
    // Built once, on the first call, even when several threads arrive together; static objects
    // elsewhere can therefore use it during their own initialisation. The order of the rows has no
    // meaning. Long texts are split into adjacent literals, which the compiler joins without a
    // gap, so the blank between two words has to stand inside one of the pieces. An '&' marks a
    // keyboard letter, chosen per language: the filter captions use T, S, B, E and F in German and
    // T, K, U, S and F in English; "s&eit" marks its second letter, as "&Schlüssel:" has the S.
    static const QList<BuiltIn> all{
        {FileNotWritten, u"Die Datei konnte nicht geschrieben werden:"_s,
         u"The file could not be written:"_s},
        {CalcConfigNotWritten,
         u"Die Konfigurationsdateien wurden nicht geschrieben; die bisherigen Dateien bleiben "
         u"erhalten:"_s,
         u"The configuration files were not written; the previous files are kept:"_s},
        {CharactersReplaced, u"Diese Zeichen wurden als \"?\" gespeichert:"_s,
         u"These characters were saved as \"?\":"_s},
        {RecordsCancelled,
         u"Abgebrochen nach %1 von %2 Datensätzen; was bis dahin geschrieben wurde, bleibt "
         u"gespeichert."_s,
         u"Cancelled after %1 of %2 records; what was written up to then is kept."_s},
        {ImportCancelled,
         u"Import abgebrochen nach %1 von %2 Zeilen; die bis dahin importierten Datensätze "
         u"bleiben gespeichert."_s,
         u"Import cancelled after %1 of %2 rows; the records imported up to then are kept."_s},
        {StartMenuHelp, u"Hilfe zum Startmenü"_s, u"Help on the start menu"_s},
        {HelpContents, u"Hilfe: Inhaltsverzeichnis"_s, u"Help: contents"_s},
        {CalcConfigPartlyReplaced,
         u"Die Konfigurationsdateien wurden nur zum Teil ersetzt. Neu geschrieben:"_s,
         u"The configuration files were replaced only in part. Written anew:"_s},
        {CalcConfigPreviousKept, u"Mit dem bisherigen Inhalt erhalten:"_s,
         u"Kept with their previous content:"_s},
        {WindowNotThereYet, u"Das Fenster %1 ist in diesem Programm noch nicht vorhanden."_s,
         u"Window %1 is not part of this program yet."_s},
        {SeparatorsAlike,
         u"Dezimaltrennzeichen und Tausendertrennzeichen müssen verschieden sein. Bitte ein "
         u"anderes Zeichen eingeben; gespeichert wurde nichts."_s,
         u"The decimal and the thousands separator must differ. Please enter another "
         u"character; nothing was saved."_s},
        {TextCut,
         u"Der eingefügte Text war länger als %1 Zeichen; er wurde nach %1 Zeichen "
         u"abgeschnitten."_s,
         u"The pasted text was longer than %1 characters; it was cut after %1 characters."_s},
        {RecordsLeftOut,
         u"Diese Datensätze wurden ausgelassen, weil ihre Zahlen außerhalb des Bereichs liegen, "
         u"den die Tabellen speichern können:"_s,
         u"These records were left out because their numbers lie outside the range the tables "
         u"can hold:"_s},
        {ExportTooLarge,
         u"Die Tabelle ist zu groß für eine Excel-97-Datei: %1 Zeilen und %2 Spalten "
         u"(höchstens 65536 Zeilen und 256 Spalten). Es wurde nichts exportiert."_s,
         u"The table is too large for an Excel 97 file: %1 rows and %2 columns (at most "
         u"65536 rows and 256 columns). Nothing was exported."_s},
        {CellNotSaved,
         u"Der Wert wurde nicht gespeichert; die Zelle zeigt wieder den gespeicherten Wert."_s,
         u"The value was not saved; the cell shows the stored value again."_s},
        {RecordDeletedElsewhere,
         u"Der Datensatz wurde inzwischen von einem anderen Programm gelöscht; die Tabelle wird "
         u"neu gelesen."_s,
         u"The record was deleted by another program meanwhile; the table is read again."_s},
        {KeyEmpty, u"Das Schlüsselfeld darf nicht leer sein; der bisherige Schlüssel bleibt."_s,
         u"The key field must not be empty; the previous key is kept."_s},
        {KeyDuplicate, u"Hinweis: ein anderer Datensatz hat denselben Schlüssel %1."_s,
         u"Note: another record has the same key %1."_s},
        {DatabaseGone, u"Die Datenbank ist nicht mehr vorhanden: %1"_s,
         u"The database no longer exists: %1"_s},
        {DatabaseReadOnly,
         u"Die Datenbank ist schreibgeschützt; Änderungen werden nicht "
         u"gespeichert: %1"_s,
         u"The database is read-only; changes are not saved: %1"_s},
        {TableNotOpened, u"Die Tabelle %1 kann nicht geöffnet werden:"_s,
         u"The table %1 cannot be opened:"_s},
        {TableFieldsDiffer, u"Die Felder der Tabelle %1 weichen vom erwarteten Aufbau ab:"_s,
         u"The fields of the table %1 differ from the expected layout:"_s},
        {SearchLabel, u"&Suchen:"_s, u"&Search:"_s},
        {SearchAllColumns, u"in allen Spalten"_s, u"in all columns"_s},
        {SearchTooltip, u"Zeigt nur die Datensätze, die diesen Text enthalten"_s,
         u"Shows only the records that contain this text"_s},
        {RecordCounter, u" Max: %1"_s, u" Max: %1"_s},
        {NoPrinter,
         u"Es ist kein Drucker eingerichtet. Der Ausdruck kann als PDF-Datei gespeichert "
         u"werden."_s,
         u"No printer is installed. The printout can be saved as a PDF file."_s},
        {PrintFailed, u"Der Ausdruck ist fehlgeschlagen:"_s, u"The printout failed:"_s},
        {NoPageInRange, u"Im gewählten Seitenbereich liegt keine Seite des Ausdrucks."_s,
         u"The chosen page range holds no page of the printout."_s},
        {MarginRefused,
         u"Ein Rand muss eine Zahl ab 0 sein und auf der Seite Platz für den Druck lassen; der "
         u"bisherige Wert bleibt."_s,
         u"A margin must be a number from 0 that leaves room for printing on the page; the "
         u"previous value is kept."_s},
        {AccountCharactersRefused,
         u"Diese Zeichen kann die Benutzerdatei nicht speichern; der Text wurde nicht "
         u"übernommen:"_s,
         u"The user file cannot hold these characters; the text was not taken:"_s},
        {OutsideRange,
         u"Der Wert liegt außerhalb dessen, was das Feld speichern kann: erlaubt sind %1 bis %2. "
         u"Die Zelle behält ihren bisherigen Wert."_s,
         u"The value lies outside what the field can hold: %1 to %2 are allowed. The cell keeps "
         u"its previous value."_s},
        {AccountNameTaken,
         u"Der Benutzername \"%1\" ist schon in Zeile %2 vergeben (Groß- und Kleinschreibung "
         u"gelten gleich); der Name wurde nicht übernommen."_s,
         u"The user name \"%1\" is already used in row %2 (upper and lower case count as the "
         u"same); the name was not taken."_s},
        {RecordsWithoutNumber,
         u"%1 Datensätze ohne Maschinennummer wurden übersprungen; bitte die Nummer "
         u"eintragen und erneut übertragen."_s,
         u"%1 records without a machine number were skipped; please enter the number and "
         u"transfer again."_s},
        {JetDatabaseFound,
         u"Die Datenbank %1 ist eine Jet-Datenbank (Access) aus einer Windows-Installation, die "
         u"dieses Programm so nicht öffnen kann. Soll sie jetzt in das Datenbankformat dieses "
         u"Programms umgewandelt werden? Die Jet-Datei bleibt als %2 erhalten."_s,
         u"The database %1 is a Jet (Access) database from a Windows installation, which this "
         u"program cannot open as it is. Convert it into this program's database format now? "
         u"The Jet file is kept as %2."_s},
        {JetConverted,
         u"Die Datenbank wurde umgewandelt: %1 Tabellen mit zusammen %2 Datensätzen. Die "
         u"Jet-Datei bleibt erhalten unter:"_s,
         u"The database was converted: %1 tables with %2 records in all. The Jet file is kept "
         u"as:"_s},
        {JetNotConverted,
         u"Die Datenbank %1 wurde nicht umgewandelt; die Datei bleibt unverändert:"_s,
         u"The database %1 was not converted; the file is left as it was:"_s},
        {JetValuesNotConverted,
         u"%1 Werte konnten nicht unverändert übernommen werden (Tabelle, Zeile, Feld):"_s,
         u"%1 values could not be taken over as they were (table, row, field):"_s},
        {JetConversionTitle, u"Jet-Datenbank umwandeln"_s, u"Convert Jet database"_s},
        {ArticleListMissing, u"Die Artikelliste %1 ist nicht vorhanden."_s,
         u"The article list %1 does not exist."_s},
        {ArticleListUnreadable,
         u"Die Artikelliste %1 kann nicht gelesen werden; vielleicht ist sie von einem anderen "
         u"Programm gesperrt."_s,
         u"The article list %1 cannot be read; another program may have locked it."_s},
        {ArticleListNotText,
         u"Die Artikelliste %1 ist keine Textdatei mit festen Spaltenbreiten."_s,
         u"The article list %1 is not a text file of fixed-width columns."_s},
        {FieldsWithoutBorders,
         u"Ohne Spaltengrenzen, werden nicht gelesen und nicht importiert: %1"_s,
         u"Without column borders, neither read nor imported: %1"_s},
        {ImportFinished,
         u"Import beendet: %1 Zeilen gelesen, %2 Datensätze geändert, %3 neu, %4 übersprungen."_s,
         u"Import finished: %1 rows read, %2 records updated, %3 added, %4 skipped."_s},
        {ImportDatabaseFailed,
         u"Der Import wurde beendet, weil die Datenbank nicht geschrieben werden konnte; %1 "
         u"Zeilen wurden nicht importiert:"_s,
         u"The import ended because the database could not be written; %1 rows were not "
         u"imported:"_s},
        {ImportReportAt, u"Importbericht: %1"_s, u"Import report: %1"_s},
        {CancelCaption, u"Abbrechen"_s, u"Cancel"_s},
        {ValueChangedElsewhere,
         u"Der Wert wurde inzwischen an einem anderen Arbeitsplatz geändert und nicht "
         u"überschrieben; die Tabelle wird neu gelesen."_s,
         u"The value was changed at another workstation meanwhile and was not overwritten; "
         u"the table is read again."_s},
        {ServerPasswordWanted, u"Der Datenbankserver %1 verlangt das Passwort des Benutzers %2:"_s,
         u"The database server %1 asks for the password of user %2:"_s},
        {ServerSignInFailed, u"Die Anmeldung am Datenbankserver ist fehlgeschlagen:"_s,
         u"Signing in to the database server failed:"_s},
        {ServerSignInTitle, u"Anmeldung am Datenbankserver"_s, u"Sign in to the database server"_s},
        {ExportCellsNotKept,
         u"Diese Zellen wurden nicht unverändert übernommen (Datensatz, Feld):"_s,
         u"These cells were not kept as they are (record, field):"_s},
        {ExportCellCut, u"%1, %2: Text mit %3 Zeichen nach %4 Zeichen abgeschnitten"_s,
         u"%1, %2: text of %3 characters cut after %4 characters"_s},
        {ExportCellAsText, u"%1, %2: „%3“ ist keine Zahl und wurde als Text geschrieben"_s,
         u"%1, %2: \"%3\" is no number and was written as text"_s},
        {ExportCellsMore, u"… und %1 weitere Zellen (siehe Protokoll)"_s,
         u"… and %1 more cells (see the log)"_s},
        {LogNotWritten, u"Das Protokoll konnte nicht geschrieben werden; das bisherige bleibt:"_s,
         u"The log could not be written; the previous one stays:"_s},
        {WaitingForTables,
         u"Ein anderer Arbeitsplatz schreibt gerade in diese Tabellen; es wird höchstens %1 "
         u"Sekunden gewartet."_s,
         u"Another workstation is writing to these tables; waiting at most %1 seconds."_s},
        {TablesBusy,
         u"Die Tabellen waren %1 Sekunden lang von einem anderen Arbeitsplatz belegt; es wurde "
         u"nichts geändert. Bitte später noch einmal versuchen."_s,
         u"The tables were in use by another workstation for %1 seconds; nothing was changed. "
         u"Please try again later."_s},
        {FirstStartTitle, u"FT Config – erster Start"_s, u"FT Config – first start"_s},
        {FirstStartOffer,
         u"Es ist noch kein Datenverzeichnis eingerichtet: weder das Arbeitsverzeichnis noch %1 "
         u"enthält eine Pfaddatei VARENO-Path.cfg. Soll ein neues Datenverzeichnis mit den "
         u"Beispieldaten in %2 angelegt werden?"_s,
         u"No data root is set up yet: neither the working directory nor %1 holds a path file "
         u"VARENO-Path.cfg. Shall a new data root with the sample data be built in %2?"_s},
        {FirstStartCreate, u"&Anlegen"_s, u"&Create"_s},
        {FirstStartChoose, u"Anderen &Ordner wählen …"_s, u"Choose another &folder …"_s},
        {FirstStartQuit, u"&Beenden"_s, u"&Quit"_s},
        {FirstStartBuilding, u"Das Datenverzeichnis wird in %1 angelegt …"_s,
         u"Building the data root in %1 …"_s},
        {FirstStartFailed, u"Das Datenverzeichnis %1 konnte nicht angelegt werden:"_s,
         u"The data root %1 could not be built:"_s},
        {FirstStartFolderNotEmpty,
         u"Der Ordner %1 ist nicht leer und enthält kein Datenverzeichnis. Wählen Sie einen leeren "
         u"Ordner oder ein bestehendes Datenverzeichnis."_s,
         u"The folder %1 is not empty and holds no data root. Choose an empty folder or an "
         u"existing data root."_s},
        {FirstStartChooseTitle, u"Ordner des Datenverzeichnisses"_s, u"Folder of the data root"_s},
        {TooManyDigits,
         u"Das Feld speichert nur %1 gültige Ziffern: \"%2\" würde als %3 gespeichert. Die Zelle "
         u"behält ihren bisherigen Wert."_s,
         u"The field keeps only %1 significant digits: \"%2\" would be stored as %3. The cell "
         u"keeps its previous value."_s},
        {WholeNumberWanted,
         u"Das Feld speichert nur ganze Zahlen. Die Zelle behält ihren bisherigen Wert."_s,
         u"The field keeps whole numbers only. The cell keeps its previous value."_s},
        {DiscardEdits,
         u"Die Änderungen in diesem Fenster sind noch nicht gespeichert. Sollen sie verworfen "
         u"werden?"_s,
         u"The changes in this window have not been saved yet. Discard them?"_s},
        {DiscardEditsTitle, u"VARENO-Nicht gespeicherte Änderungen"_s, u"VARENO-Unsaved changes"_s},
        {GridLeaveKeys, u"F6: zum nächsten Bedienelement, Umschalt+F6: zum vorigen"_s,
         u"F6: to the next control, Shift+F6: to the one before"_s},
        {RecordNavigatorName, u"Bewegung zwischen den Datensätzen"_s,
         u"Moving between the records"_s},
        {FirstRecord, u"Erster Datensatz"_s, u"First record"_s},
        {PreviousRecord, u"Vorheriger Datensatz"_s, u"Previous record"_s},
        {NextRecord, u"Nächster Datensatz"_s, u"Next record"_s},
        {LastRecord, u"Letzter Datensatz"_s, u"Last record"_s},
        {HelpPaneName, u"Hilfe zum Fenster"_s, u"Help on the window"_s},
        {BrowserBack, u"Zurück"_s, u"Back"_s},
        {BrowserForward, u"Vor"_s, u"Forward"_s},
        {BrowserHome, u"Startseite der Hilfe"_s, u"Help start page"_s},
        {BrowserReload, u"Neu laden"_s, u"Reload"_s},
        {BrowserAddress, u"Adresse"_s, u"Address"_s},
        {BrowserPageName, u"Seite"_s, u"Page"_s},
        {BrowserTitle, u"Web-Hilfe"_s, u"Web help"_s},
        {TextGroupNumber, u"Nummer des Textblocks"_s, u"Number of the text group"_s},
        {SettingColumn, u"Einstellung"_s, u"Setting"_s},
        {ValueColumn, u"Wert"_s, u"Value"_s},
        {ChainBackTo, u"zurück: Öffnet %1"_s, u"back: opens %1"_s},
        {ChainUpCloses, u"Ende: Schließt Fenster"_s, u"End: closes the window"_s},
        {ChainNextTo, u"weiter: Öffnet %1"_s, u"next: opens %1"_s},
        {NewRecordKey, u"Neuer DS"_s, u"New record"_s},
        {DeleteRecordKey, u"DS löschen"_s, u"Delete record"_s},
        {PrintPreviewKey, u"Druckvorschau"_s, u"Print preview"_s},
        {ExportTableKey, u"Export der Tabelle ins MS-EXCEL-97-Format"_s,
         u"Export of the table in MS Excel 97 format"_s},
        {LoadsTableKey, u"lädt Tabelle '%1'"_s, u"loads the table '%1'"_s},
        {ColumnWidthsKey, u"Spaltenbreite umschalten 'max' <-> 'best'"_s,
         u"Switch the column widths 'max' <-> 'best'"_s},
        {ReportTitle, u"Bericht des Artikelimports"_s, u"Article import report"_s},
        {ReportDate, u"Datum:"_s, u"Date:"_s},
        {ReportFormat, u"Format:"_s, u"Format:"_s},
        {ReportList, u"Artikelliste:"_s, u"Article list:"_s},
        {ReportNotRead, u"(nicht gelesen)"_s, u"(not read)"_s},
        {ReportNotReadBecause, u"(nicht gelesen: %1)"_s, u"(not read: %1)"_s},
        {ReportDatabase, u"Datenbank:"_s, u"Database:"_s},
        {ReportFieldsWithoutBorders, u"Felder ohne Spaltengrenzen, nicht importiert:"_s,
         u"Fields without column borders, not imported:"_s},
        {ReportDatabaseError, u"Datenbankfehler:"_s, u"Database error:"_s},
        {ReportLostRows, u"Deswegen nicht importierte Zeilen:"_s,
         u"Rows not imported because of it:"_s},
        {ReportCancelled,
         u"Abgebrochen nach Zeile %1 von %2; die Zeilen danach wurden nicht importiert"_s,
         u"Cancelled after row %1 of %2; the rows after it were not imported"_s},
        {ReportRowsRead, u"Gelesene Zeilen:"_s, u"Rows read:"_s},
        {ReportUpdated, u"Geändert:"_s, u"Updated:"_s},
        {ReportAdded, u"Neu:"_s, u"Added:"_s},
        {ReportSkipped, u"Übersprungen:"_s, u"Skipped:"_s},
        {ReportSkippedRows, u"Übersprungene Zeilen:"_s, u"Skipped rows:"_s},
        {ReportSkippedRow, u"Zeile %1 (Schlüssel \"%2\"): %3"_s, u"Line %1 (key \"%2\"): %3"_s},
        {UserCountLabel, u"Anzahl &User (unnötige Userzahl = langsamer Programmstart)"_s,
         u"Number of &users (more than needed = slower program start)"_s},
        {BinaryProjectFile, u"[x] Projektdatei binär"_s, u"[x] Binary project file"_s},
        {WindowHelpKey, u"Fenster-Online-Hilfe"_s, u"Online help of the window"_s},
        {ExportXlsxTooltip, u"Export der Tabelle ins Office-Open-XML-Format (.xlsx)"_s,
         u"Export the table as an Office Open XML workbook (.xlsx)"_s},
        {JournalWriteFailed,
         u"Die Änderung wurde nicht gespeichert: das Änderungsprotokoll kann nicht "
         u"geschrieben werden."_s,
         u"The change was not saved: the journal of changes cannot be written."_s},
        {UndoChangedElsewhere,
         u"Nicht rückgängig gemacht: %1 wurde inzwischen an einem anderen Arbeitsplatz "
         u"geändert (geschrieben: %2, jetzt: %3) und bleibt, wie es ist."_s,
         u"Not undone: %1 was changed at another workstation since (written: %2, now: %3) "
         u"and stays as it is."_s},
        {UndoRecordGone, u"Nicht rückgängig gemacht: der Datensatz %1 wurde inzwischen gelöscht."_s,
         u"Not undone: the record %1 has been deleted since."_s},
        {NothingToUndo, u"Es gibt nichts rückgängig zu machen."_s, u"There is nothing to undo."_s},
        {NothingToRedo, u"Es gibt nichts wiederherzustellen."_s, u"There is nothing to redo."_s},
        {UndoFailed, u"Die Änderung wurde nicht zurückgeschrieben."_s,
         u"The change was not written back."_s},
        {RunUndone,
         u"Lauf %1 rückgängig gemacht: %2 Werte zurückgeschrieben, %3 Datensätze entfernt, %4 "
         u"inzwischen geändert und belassen."_s,
         u"Run %1 undone: %2 values written back, %3 records removed, %4 changed since and "
         u"left as they are."_s},
        {RunUndoLeft, u"Belassen: %1, %2 (vom Lauf geschrieben: %3, jetzt: %4)"_s,
         u"Left: %1, %2 (written by the run: %3, now: %4)"_s},
        {JournalPruned,
         u"%1 Einträge des Änderungsprotokolls, älter als %2 Tage, wurden entfernt."_s,
         u"%1 entries of the journal of changes older than %2 days were removed."_s},
        {UndoEditKey, u"Rückgängig: die letzte Änderung in diesem Fenster"_s,
         u"Undo the last change made in this window"_s},
        {RedoEditKey, u"Wiederholen: die zuletzt rückgängig gemachte Änderung"_s,
         u"Redo the change last undone"_s},
        {RecordHistoryKey, u"Änderungen des Datensatzes anzeigen"_s,
         u"Show the changes of the record"_s},
        {RedoChangedElsewhere,
         u"Nicht wiederholt: %1 wurde inzwischen an einem anderen Arbeitsplatz geändert "
         u"(zurückgeschrieben: %2, jetzt: %3) und bleibt, wie es ist."_s,
         u"Not redone: %1 was changed at another workstation since (written back: %2, now: %3) "
         u"and stays as it is."_s},
        {RedoRecordGone, u"Nicht wiederholt: der Datensatz %1 wurde inzwischen gelöscht."_s,
         u"Not redone: the record %1 has been deleted since."_s},
        {RecordHistoryTitle, u"Änderungen des Datensatzes \"%1\" in %2"_s,
         u"Changes of the record \"%1\" in %2"_s},
        {HistoryWhen, u"Zeitpunkt"_s, u"When"_s},
        {HistoryWho, u"Benutzer"_s, u"User"_s},
        {HistoryField, u"Feld"_s, u"Field"_s},
        {HistoryOldValue, u"Alter Wert"_s, u"Old value"_s},
        {HistoryNewValue, u"Neuer Wert"_s, u"New value"_s},
        {HistoryTable, u"Tabelle"_s, u"Table"_s},
        {HistoryKey, u"Schlüssel"_s, u"Key"_s},
        {HistoryWhere, u"Fenster oder Befehl"_s, u"Window or command"_s},
        {HistoryRecordAdded, u"(neuer Datensatz)"_s, u"(new record)"_s},
        {HistoryRecordDeleted, u"(Datensatz gelöscht)"_s, u"(record deleted)"_s},
        {HistoryRun, u"(Lauf %1)"_s, u"(run %1)"_s},
        {HistoryNoChanges, u"Für diesen Datensatz ist keine Änderung aufgezeichnet."_s,
         u"No change of this record is recorded."_s},
        {HistoryCloseKey, u"S&chließen"_s, u"&Close"_s},
        {HistoryPrintKey, u"&Drucken"_s, u"&Print"_s},
        {FolderHistoryTitle, u"Änderungsprotokoll des Datenordners %1"_s,
         u"Journal of changes of the data folder %1"_s},
        {FilterTable, u"&Tabelle:"_s, u"&Table:"_s},
        {FilterKey, u"&Schlüssel:"_s, u"&Key:"_s},
        {FilterUser, u"&Benutzer:"_s, u"&User:"_s},
        {FilterSince, u"s&eit:"_s, u"&Since:"_s},
        {FilterApply, u"&Filtern"_s, u"&Filter"_s},
        {UndoRunKey, u"Lauf &rückgängig machen"_s, u"U&ndo this run"_s},
        {UndoRunQuestion,
         u"Den Lauf \"%1\" vom %2 rückgängig machen? Die Datensätze, die noch seine Werte haben, bekommen ihre alten Werte zurück."_s,
         u"Undo the run \"%1\" of %2? The records that still hold its values get their old values back."_s},
        {SinceRefused,
         u"\"%1\" ist kein Zeitpunkt; erwartet wird JJJJ-MM-TT oder JJJJ-MM-TT HH:MM (Ortszeit). Der Filter bleibt, wie er war."_s,
         u"\"%1\" is no time; expected is YYYY-MM-DD or YYYY-MM-DD HH:MM (local time). The filter stays as it was."_s},
        {FolderHistoryMenu, u"Änderungsprotokoll des Datenordners"_s,
         u"Journal of changes of the data folder"_s},
        {HistoryEntryCount, u"Einträge: %1"_s, u"Entries: %1"_s},
        {JournalNotRead, u"Das Änderungsprotokoll konnte nicht gelesen werden:"_s,
         u"The journal of changes could not be read:"_s},
        {UndoRunNoRun,
         u"Der gewählte Eintrag gehört zu keinem Lauf; rückgängig machen lässt sich hier der Eintrag eines Imports, einer Übertragung oder einer Sammeländerung."_s,
         u"The entry chosen belongs to no run; what can be undone here is the entry of an import, a transfer or a bulk update."_s},
        {FilterAllTables, u"(alle Tabellen)"_s, u"(all tables)"_s},
        {HistoryMore, u"… und %1 weitere"_s, u"… and %1 more"_s},
        {NumberingAutomatic, u"automatisch"_s, u"automatic"_s},
        {NumberingManual, u"manuell"_s, u"manual"_s},
        {NumberingSemiAutomatic, u"halbautomatisch"_s, u"semi-automatic"_s},
        {KtvLinkLabel, u"Sonderfall: KTV-Schnittstelle"_s, u"Special case: KTV interface"_s},
        {RestoreUserListQuestion, u"Soll die ursprüngliche Liste wieder hergestellt werden?"_s,
         u"Restore the original list?"_s},
        {DeleteUserQuestion, u"Soll %1 gelöscht werden?"_s, u"Delete %1?"_s},
        {WorkstationTitle, u"C06: Grundkonfiguration für das Konfigurationsprogramm"_s,
         u"C06: Basic settings of the configuration program"_s},
        {WorkstationFontSize, u"Schriftgrösse (Tabellen)"_s, u"Font size (grids)"_s},
        {WorkstationAcrobatSource, u"Quelle für Acrobat-Reader-Programm"_s,
         u"Location of the Acrobat Reader program"_s},
        {WorkstationAlternativeSource, u"Quelle für alternatives PDF-Programm"_s,
         u"Location of an alternative PDF program"_s},
        {WorkstationEnterAcrobat, u"Acrobat-Reader-Programm eintragen"_s,
         u"Enter the Acrobat Reader program"_s},
        {WorkstationEnterAlternative, u"Alternatives PDF-Programm eintragen"_s,
         u"Enter the alternative PDF program"_s},
        {WorkstationChoosePdf, u"PDF-Programm auswählen …"_s, u"Choose the PDF program …"_s},
        {WorkstationPdfProgram, u"PDF-Programm"_s, u"PDF program"_s},
        {WorkstationHelp, u"Hilfe"_s, u"Help"_s},
        {WorkstationNewPassword, u"&Neues Kennwort"_s, u"&New password"_s},
        {WorkstationCancel, u"&Abbruch"_s, u"&Cancel"_s},
        {WorkstationPanelCancel, u"Abbru&ch"_s, u"Cance&l"_s},
        {WorkstationOldPasswordLabel, u"&Bisheriges Kennwort eingeben"_s, u"Current &password"_s},
        {WorkstationNewPasswordLabel, u"Neues Kennwort &für dieses Konfigurationsprogramm"_s,
         u"New password &for this configuration program"_s},
        {WorkstationPasswordLength, u"(5-8 Zeichen)"_s, u"(5-8 characters)"_s},
        {PrintTableKey, u"Aktuelle Tabelle drucken"_s, u"Print the current table"_s},
        {HelpFileKey, u"PDF-Help-File"_s, u"Help file"_s},
        {PreviousTextGroupKey, u"zurück: Nächster Dialogtextblock"_s,
         u"back: the previous text group"_s},
        {NextTextGroupKey, u"weiter: Nächster Dialogtextblock"_s, u"next: the next text group"_s},
        {WorkstationRepeatLabel, u"Bitte neues Kennwort &wiederholen"_s,
         u"Please &repeat the new password"_s},
        {WorkstationOldPasswordBox, u"Bisheriges Kennwort"_s, u"Current password"_s},
        {WorkstationNewPasswordBox, u"Neues Kennwort"_s, u"New password"_s},
        {WorkstationRepeatBox, u"Neues Kennwort wiederholen"_s, u"Repeat the new password"_s},
        {PasswordOldWrong, u"Altes Kennwort: Falsch"_s, u"Current password: wrong"_s},
        {PasswordTooShort, u"Neues Kennwort: Zu wenig Zeichen:"_s,
         u"New password: too few characters:"_s},
        {PasswordNotAllowed, u"Neues Kennwort: Nicht erlaubte Zeichen:"_s,
         u"New password: characters not allowed:"_s},
        {PasswordWrongRepeat, u"Neues Kennwort: Falsche Wiederholung"_s,
         u"New password: the repetition differs"_s},
    };
    // The list lives until the program ends, so this reference and references to single rows stay
    // valid between calls. All callers share the one list, hence the const.
    return all;
}

// Decides between the two built-in languages by the last three characters, whatever their case:
// ".ENG", "ENG" and ".eng" are English. Everything else is German, including ".GER", an empty
// string and a third language such as ".FRA". A file for that third language can still supply its
// own texts; only the gaps in it are then filled in German.
bool isEnglish(const QString &dialogsprache)
{
    // right(3) returns the whole string when it is shorter than that, so "EN" is compared as "EN"
    // and does not match. The end of the string counts, not its start: "ENGLISH" is compared as
    // "ISH" and is treated as German.
    return dialogsprache.right(3).compare(u"ENG"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

// Looks up the row of the entry and picks the text by language; the text file plays no part here.
// The entry is a plain int, so a number without a row can be passed as well and gives a null
// QString. CancelCaption, for example, gives "Cancel" for ".ENG" and "Abbrechen" for ".GER".
// Markers such as %1 come back unfilled.
QString builtIn(int entry, const QString &dialogsprache)
{
    // The table promises no order that a faster search could rely on, so the rows are tried one
    // after the other from the top. Comparing with an int works because an Entry converts to its
    // number.
    for (const BuiltIn &b : builtIns())
        if (b.entry == entry)
            return isEnglish(dialogsprache) ? b.english : b.german;
    // Reached when no row has this number. The result cannot be told from an empty text, so an
    // entry added to the enumeration without a row in the table shows up as a blank message and
    // not as an error.
    return {};
}

// Lists the entries that have a row in the table, in rising order of their numbers. read() loads
// exactly these, so an entry without a row is not taken over even when the file has a text for it.
// Each call builds a new list, which the caller may change without touching the table.
QList<Entry> entries()
{
    QList<Entry> all;
    // Only the keys are copied; the texts stay in the table, where builtIn() finds them.
    for (const BuiltIn &b : builtIns())
        all.append(b.entry);
    // Makes the result independent of where a row was added to the table. read() would work in any
    // order, since it sets each entry by itself, but a caller that shows or writes the list gets a
    // fixed sequence.
    std::sort(all.begin(), all.end());
    return all;
}

// Fills the message section of the given texts for one language, entry by entry: the file's text
// where it has one, otherwise the built-in one. Every entry of the table is set again, so a second
// call for another language leaves none of the earlier wording behind. Nothing is returned or
// reported; that a file is missing or cannot be opened shows only in the built-in texts appearing.
void read(const QString &dialogFolder, const QString &dialogsprache, DialogTexts &texts)
{
    // The qualifier is needed: within its own initialiser the name section already means the new
    // variable, and a bare section() would try to call a QString. The same value serves for
    // finding the file, for reading it and for storing the texts; the lookups in the loop depend
    // on these agreeing.
    const QString section = MessageTexts::section();
    // Keeps the file's texts apart from those the caller already holds. If the file were read
    // straight into texts, an entry left there by an earlier read() could not be told from one the
    // file supplies, and an English text would survive a change to German wherever the German file
    // has a gap.
    DialogTexts fromFile;
    // The language is passed on unchanged. isEnglish() has no say in which file is used, only in
    // which built-in text fills a gap. An empty path is treated as there being no file.
    const QString path = DialogTextFiles::filePath(dialogFolder, section, dialogsprache);
    // New for each call, so reading starts at the first line of the file.
    LegacyTextReader reader;
    // The path is tested first, so open() is not called with an empty one. When either test fails,
    // fromFile stays empty and the loop below stores built-in texts throughout: having no file is
    // an ordinary case here and needs no handling of its own.
    if (!path.isEmpty() && reader.open(path))
        ReadDialogSection({section, DialogTextFiles::Kind::Numbered, DialogTextFiles::MaxEntry},
                          reader, fromFile);
    // Goes through the entries of the table, not those of the file. An entry the file lacks
    // therefore still gets a text, and a number in the file that has no row in the table is
    // dropped.
    for (const Entry entry : entries()) {
        // An empty text counts as not given, so a message cannot be switched off by leaving its
        // entry blank in the file.
        const QString given = fromFile.text(section, entry);
        // The choice is made for each entry by itself, so a file may hold just the wordings that
        // are to differ. With ".ENG" and a file that has "Stop" for CancelCaption and nothing for
        // BrowserBack, "Stop" and "Back" are stored. A text from the file is taken over without a
        // check, so it has to bring the same %1 markers as the built-in one, and its own '&' where
        // a keyboard letter is wanted.
        texts.setText(section, entry, given.isEmpty() ? builtIn(entry, dialogsprache) : given);
    }
}

// Returns the wording to show: the one in texts if there is one, otherwise the one in the table.
// No language is passed in, so the table can answer in German only. For BrowserReload, texts that
// were never filled give "Neu laden"; after read() with ".ENG" and no file the answer is "Reload".
// An entry with neither a stored text nor a row gives an empty string. Filling in markers such as
// %1 is left to the caller.
QString text(const DialogTexts &texts, Entry entry)
{
    // Qualified for the same reason as in read(). It also has to be the name read() stores under;
    // with another one the loaded texts would be missed and the German ones returned in any
    // language.
    const QString section = MessageTexts::section();
    // Presence decides here, not emptiness: an entry that other code stored with an empty text is
    // returned empty, without the fallback. read() itself stores no empty text, since every row of
    // the table has both languages filled in. ".GER" selects German simply by not ending in ENG.
    return texts.contains(section, entry) ? texts.text(section, entry) : builtIn(entry, u".GER"_s);
}

} // namespace MessageTexts
