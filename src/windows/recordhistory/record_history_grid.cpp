/*
 * Declares the grid of a record's changes and its print source, which the window and the print key
 * share. The columns hold no text: each reads its part of a line when asked, from a list the grid
 * co-owns. The rows only supply the count and the locked state.
 */
#include "windows/recordhistory/record_history_grid.h"

#include "masterdata/journal_shown.h"
#include "print/print_sources.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

namespace RecordHistory {

const PrintSources::Source PrintSource{.key = u"Datensatz_Aenderungen"_s,
                                       .jobName = PrintSources::SetupJobName,
                                       .form = PrintSources::HeaderForm::C,
                                       .dateForm = PrintSources::DateForm::Fixed,
                                       .orientation = PageOrientation::Landscape};

QString timeShown(const QDateTime &utc)
{
    return JournalShown::when(utc);
}

EditorGrid grid(std::shared_ptr<const QList<Line>> lines, const DialogTexts &texts)
{
    const auto heading = [&texts](MessageTexts::Entry e) { return MessageTexts::text(texts, e); };
    // Every cell only shows its text: the journal is never edited.
    const auto column = [&lines](const QString &header, auto part) {
        EditorColumn c;
        c.header = header;
        c.type = CellType::staticText();
        c.locked = true;
        // Rows count from 1: row 1 reads lines->at(0), and row 0 or a row past the end gives an
        // empty text. The shared pointer is captured by value, so the list lives as long as any
        // column that reads it.
        c.read = [lines, part](int row) -> QVariant {
            if (row < 1 || row > lines->size())
                return QVariant(QString());
            return QVariant(part(lines->at(row - 1)));
        };
        return c;
    };
    EditorGrid g;
    g.name = u"gridHistory"_s;
    g.helpPerRow = false;
    g.columns = {
        column(heading(MessageTexts::HistoryWhen), [](const Line &l) { return timeShown(l.when); }),
        column(heading(MessageTexts::HistoryWho), [](const Line &l) { return l.who; }),
        column(heading(MessageTexts::HistoryField), [](const Line &l) { return l.field; }),
        column(heading(MessageTexts::HistoryOldValue), [](const Line &l) { return l.oldValue; }),
        column(heading(MessageTexts::HistoryNewValue), [](const Line &l) { return l.newValue; }),
        column(heading(MessageTexts::HistoryWhere), [](const Line &l) { return l.where; }),
    };
    // Each row takes its values from the columns; its cells are locked, so
    // that they show as cells that never take input.
    EditorCell shown;
    shown.locked = true;
    // One row for each line, each with ColumnCount = 6 locked cells; no lines give no rows.
    g.rows = QList<EditorRow>(lines->size(), EditorRow{QList<EditorCell>(ColumnCount, shown), {}});
    // One share for each column in the order above; together they make 1.00.
    g.columnShares = {0.17, 0.12, 0.17, 0.19, 0.19, 0.16};
    g.shareMarginTwips = 400;
    return g;
}

} // namespace RecordHistory
