/*
 * Prints the changes of one record without opening its window, from the slot and row id of the
 * command line. The build function settles the table, looks up the key for the title, gathers the
 * field headings, reads the lines and fills a grid model from the same declaration the window
 * uses. A refused argument or an unreadable journal leaves error set and the returned grid without
 * a model.
 */
#include "calcconfig/config_state.h"
#include "grid/editor_grid_fill.h"
#include "grid/grid_model.h"
#include "grid/print_entry.h"
#include "grid/print_source.h"
#include "grid/window_look.h"
#include "masterdata/database_connection.h"
#include "masterdata/database_schema.h"
#include "masterdata/master_table_model.h"
#include "masterdata/table_records.h"
#include "print/print_sources.h"
#include "store/message_texts.h"
#include "windows/recordhistory/record_history_grid.h"
#include "windows/recordhistory/record_history_lines.h"

using namespace Qt::StringLiterals;

namespace {

// The page's width in twips that the list's column shares divide.
constexpr int PageWidthTwips = 15000;

// The changes of one record as its window prints them: a master table's
// record by --slot and its row id --id, a machine cost record by --id alone.
StandalonePrintSources::Grid build(const StandalonePrintSources::Inputs &in, QString &error)
{
    StandalonePrintSources::Grid grid;
    const TableSchema *table = in.slot == 0 ? DatabaseSchema::table(u"Maschinenkosten"_s)
                                            : DatabaseSchema::tableBySlot(in.slot);
    bool numeric = false;
    // The flag tells a real number from text: "12a" gives 0 and numeric = false. Zero and negative
    // ids are refused as well by the check below.
    const qint64 rowId = in.id.trimmed().toLongLong(&numeric);
    if (!table || !numeric || rowId <= 0) {
        error = u"Datensatz_Aenderungen needs --id ROWID of a record, with --slot S (1-10, "
                "12-15) for a master table"_s;
        return grid;
    }
    // The record's key for the title; a record deleted since keeps its row id.
    QString key = in.id.trimmed();
    {
        // Failing to open or read is no error here: the title then shows the row id. The braces
        // end this connection before linesOf opens its own.
        DatabaseConnection db(in.paths, table->database, DatabaseConnection::Access::ReadOnly);
        TableRecord record(*table, in.decimal());
        if (db.isOpen() && TableRecords::read(db, *table, rowId, record).ok())
            key = record.text(table->keyField);
    }
    RecordHistory::Record wanted;
    wanted.table = table->name;
    wanted.rowId = rowId;
    const QStringList labels = MasterTableModel::labelsFor(in.config, table->labelTable);
    for (const MasterColumn &c : MasterTableModel::columnsFor(*table, labels))
        wanted.headings.insert(c.field, c.heading);
    JournalShown::Texts texts;
    texts.recordAdded = MessageTexts::text(in.texts, MessageTexts::HistoryRecordAdded);
    texts.recordDeleted = MessageTexts::text(in.texts, MessageTexts::HistoryRecordDeleted);
    texts.run = MessageTexts::text(in.texts, MessageTexts::HistoryRun);
    auto lines = std::make_shared<QList<RecordHistory::Line>>(
        RecordHistory::linesOf(in.paths, wanted, texts, in.decimal(), error));
    if (!error.isEmpty())
        return grid;
    const EditorGrid declared = RecordHistory::grid(lines, in.texts);
    auto model = std::make_unique<GridModel>();
    EditorGridFill::fill(*model, declared, {in.config.layout.Schriftgroesse, in.look.BaseColor});
    // Key and table name go in by one arg() call, so a key that holds "%2" is not filled in a
    // second time.
    const QString title =
        MessageTexts::text(in.texts, MessageTexts::RecordHistoryTitle).arg(key, table->name);
    grid.settings = EditorPrint::settingsFor(RecordHistory::PrintSource, title, in.config, in.look,
                                             table->name);
    grid.settings.rowHeaders = false;
    // There is no window to measure, so the column shares divide a fixed page width.
    grid.settings.columnWidthsTwips = EditorPrint::shareWidths(declared, PageWidthTwips);
    grid.model = std::move(model);
    return grid;
}

} // namespace

QList<PrintEntry> ftPrints_recordhistory()
{
    // Giving build here makes the key printable without its window.
    return {{&RecordHistory::PrintSource, build}};
}
