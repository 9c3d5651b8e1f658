/*
 * Turns an item model into a one-sheet Excel 97 file and records each cell that had to be changed
 * on the way. write() measures the model, fills a Biff8Workbook with headings and cells, sets the
 * widths from what it saw, and only then opens the target through a SaveFile, so a failure while
 * filling does not reach the target. The Result starts as Failed and becomes Written after the
 * commit, which makes every early return a failure unless it sets TooLarge. The list of Altered
 * cells grows during the cell loop and is rendered by describe() and toJson().
 */
#include "masterdata/spreadsheet/workbook_export.h"

#include "masterdata/spreadsheet/biff8_workbook.h"
#include "masterdata/spreadsheet/spreadsheet_roles.h"
#include "store/write_target.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QJsonObject>

#include <cmath>

using namespace Qt::StringLiterals;

namespace WorkbookExport {

namespace {

// Decides by the stored type and not by the content: a text "12" is no number here. Bool is not in
// the list either, so that write() can give it a cell type of its own.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Rows without a key are counted from 1 over the model, so model row 0 becomes "row 1" although it
// lies in the second row of the sheet.
QString recordKey(const QAbstractItemModel &model, int row)
{
    const QString key = model.headerData(row, Qt::Vertical, SpreadsheetRole::RecordKey).toString();
    return key.isEmpty() ? u"row %1"_s.arg(row + 1) : key;
}

QString fieldName(const QAbstractItemModel &model, int column)
{
    QString field = model.headerData(column, Qt::Horizontal, SpreadsheetRole::FieldName).toString();
    if (field.isEmpty())
        field = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return field.isEmpty() ? u"column %1"_s.arg(column + 1) : field;
}

} // namespace

QString Altered::describe() const
{
    if (kind == Kind::Cut)
        return u"record %1, field %2: a text of %3 characters, cut to %4"_s.arg(key, field)
            .arg(length)
            .arg(kept);
    // All three texts are filled in by one call, so a "%1" inside the cell's text stays as it is.
    return u"record %1, field %2: \"%3\" is no number and was written as text"_s.arg(key, field,
                                                                                     text);
}

QJsonObject Altered::toJson() const
{
    // The row is the model row counted from 1, matching the "row N" fallback of the key.
    QJsonObject o{{u"key"_s, key}, {u"field"_s, field}, {u"row"_s, row + 1}};
    if (kind == Kind::Cut) {
        o.insert(u"kind"_s, u"cut"_s);
        o.insert(u"length"_s, length);
        o.insert(u"kept"_s, kept);
    } else {
        o.insert(u"kind"_s, u"text"_s);
        o.insert(u"text"_s, text);
    }
    return o;
}

// A model that loads in steps reports only the rows fetched so far, so everything is fetched
// before counting. An empty model still measures one row, the heading.
Result measure(QAbstractItemModel &model)
{
    while (model.canFetchMore({}))
        model.fetchMore({});
    Result r;
    r.rows = model.rowCount() + 1;
    r.columns = model.columnCount();
    return r;
}

Result write(QAbstractItemModel &model, const QString &nativePath, WriteTarget::Links links,
             const QString &sheetName, const QList<double> &columnWidths)
{
    Result r = measure(model);
    if (r.rows > Biff8Workbook::MaxRows || r.columns > Biff8Workbook::MaxColumns) {
        r.status = Result::Status::TooLarge;
        r.error =
            u"%1 rows and %2 columns; a sheet holds at most %3 rows and %4 columns"_s.arg(r.rows)
                .arg(r.columns)
                .arg(Biff8Workbook::MaxRows)
                .arg(Biff8Workbook::MaxColumns);
        return r;
    }
    Biff8Workbook book(sheetName);
    if (!book.open()) {
        r.error = book.error();
        return r;
    }
    const int columns = r.columns;
    // Formats are made once per column before the cells, which then just pass the number on. A
    // column without a Decimals answer gets -1, the general format.
    QList<int> formats(columns), textFormats(columns);
    QList<int> widest(columns, 0);
    const int heading = book.headingFormat();
    for (int c = 0; c < columns; ++c) {
        const QVariant decimals = model.headerData(c, Qt::Horizontal, SpreadsheetRole::Decimals);
        formats[c] = book.numberFormat(decimals.isValid() ? decimals.toInt() : -1);
        textFormats[c] = book.textFormat(
            model.headerData(c, Qt::Horizontal, SpreadsheetRole::WrapText).toBool());
        const QString title = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        widest[c] = int(title.size());
        if (!title.isEmpty() && !book.addText(0, c, title, heading))
            break;
    }
    const int rows = model.rowCount();
    // Records a cell before it is written. A text shown in place of a value and also too long for
    // a cell is noted twice, once as AsText and once as Cut.
    const auto note = [&](Altered::Kind kind, int row, int column, const QString &text) {
        Altered a;
        a.kind = kind;
        a.row = row;
        a.column = column;
        a.key = recordKey(model, row);
        a.field = fieldName(model, column);
        a.length = int(text.size());
        a.kept = kind == Altered::Kind::Cut ? int(Biff8Workbook::cellText(text).size()) : a.length;
        a.text = kind == Altered::Kind::AsText ? text : QString();
        r.altered.append(a);
    };
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model.index(row, c);
            // The edit role steps in only for an invalid value. A valid but null one goes on to
            // the display text below.
            QVariant v = model.data(index, SpreadsheetRole::Value);
            if (!v.isValid())
                v = model.data(index, Qt::EditRole);
            // A value that is no number where the column holds numbers (a
            // text, an infinity) goes in as the text the grid shows.
            const bool number = isNumber(v);
            // Infinities, NaN and missing values end up here. With nothing to show, the cell stays
            // empty and is not noted.
            if ((number && !std::isfinite(v.toDouble())) || !v.isValid() || v.isNull()) {
                const QString shown = model.data(index, Qt::DisplayRole).toString();
                if (shown.isEmpty())
                    continue;
                note(Altered::Kind::AsText, row, c, shown);
                v = shown;
            }
            bool written = true;
            if (v.typeId() == QMetaType::Bool) {
                written = book.addBoolean(row + 1, c, v.toBool(), 15);
                widest[c] = qMax(widest[c], 5);
            } else if (isNumber(v)) {
                written = book.addNumber(row + 1, c, v.toDouble(), formats[c]);
                widest[c] = qMax(widest[c], 12);
            } else {
                const QString text = v.toString();
                if (text.isEmpty())
                    continue;
                // addText does the cutting itself; this keeps a record of it. A text of 40,000
                // units is noted with length 40,000 and kept 32,767, or one less where the cut
                // would split a character.
                if (text.size() > Biff8Workbook::MaxTextLength)
                    note(Altered::Kind::Cut, row, c, text);
                written = book.addText(row + 1, c, text, textFormats[c]);
                widest[c] = qMax(widest[c], int(qMin<qsizetype>(text.size(), 60)));
            }
            if (!written) {
                r.error = book.error();
                return r;
            }
        }
    }
    for (int c = 0; c < columns; ++c) {
        // A width of zero or less, or a list shorter than the columns, means fitted: the widest
        // content plus 2, held between 4 and 62. A one-letter heading over empty cells gives 3 and
        // so 4; a long text counts as 60 and gives 62.
        const double given = c < columnWidths.size() ? columnWidths.at(c) : -1.0;
        book.setColumnWidth(c, given > 0 ? given : qBound(4, widest[c] + 2, 62));
    }

    WriteTarget::SaveFile file(nativePath, links);
    if (!file.open()) {
        r.error = file.error();
        return r;
    }
    if (!book.save(file.device())) {
        // The device's reason comes first, as it names the cause of a failed write; the workbook's
        // own error serves when the device has none.
        const QString system = file.deviceReason();
        r.error = WriteTarget::failure(nativePath, system.isEmpty() ? book.error() : system);
        return r;
    }
    if (!file.commit()) {
        r.error = file.error();
        return r;
    }
    r.status = Result::Status::Written;
    return r;
}

} // namespace WorkbookExport
