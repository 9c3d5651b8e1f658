/*
 * Copies a model cell by cell into a Biff8Workbook and saves that to disk in one piece. write()
 * calls measure() first, which loads the remaining rows and so fixes the size that the limit check
 * and the loops rely on. Headings, cells and column widths follow, and only then is the target
 * file opened. The Result starts as Failed and becomes Written after the commit, so no early
 * return can report success.
 */
#include "masterdata/spreadsheet/workbook_export.h"

#include "masterdata/spreadsheet/biff8_workbook.h"
#include "masterdata/spreadsheet/spreadsheet_roles.h"

#include <QAbstractItemModel>
#include <QSaveFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace WorkbookExport {

namespace {

// Goes by the stored type, not by what would convert: the text "0815" is no number here and keeps
// its leading zero.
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

} // namespace

Result measure(QAbstractItemModel &model)
{
    // A model may bring in its rows in batches, so this repeats until there are no more; 100 model
    // rows then give 101 sheet rows.
    while (model.canFetchMore({}))
        model.fetchMore({});
    Result r;
    r.rows = model.rowCount() + 1;
    r.columns = model.columnCount();
    return r;
}

Result write(QAbstractItemModel &model, const QString &nativePath, const QString &sheetName,
             const QList<double> &columnWidths)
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
    QList<int> formats(columns), textFormats(columns);
    QList<int> widest(columns, 0);
    const int heading = book.headingFormat();
    for (int c = 0; c < columns; ++c) {
        const QVariant decimals = model.headerData(c, Qt::Horizontal, SpreadsheetRole::Decimals);
        // -1 stands for a column whose decimals the model does not tell, which keeps it apart from
        // one with 0 decimals.
        formats[c] = book.numberFormat(decimals.isValid() ? decimals.toInt() : -1);
        textFormats[c] = book.textFormat(
            model.headerData(c, Qt::Horizontal, SpreadsheetRole::WrapText).toBool());
        const QString title = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        widest[c] = int(title.size());
        if (!title.isEmpty() && !book.addText(0, c, title, heading))
            break;
    }
    const int rows = model.rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model.index(row, c);
            // An invalid answer to the Value role leads on to the edit role. A Value that is valid
            // but null is not replaced and leaves the cell empty.
            QVariant v = model.data(index, SpreadsheetRole::Value);
            if (!v.isValid())
                v = model.data(index, Qt::EditRole);
            if (!v.isValid() || v.isNull())
                continue;
            bool written = true;
            if (v.typeId() == QMetaType::Bool) {
                written = book.addBoolean(row + 1, c, v.toBool(), 15);
                widest[c] = qMax(widest[c], 5);
            } else if (isNumber(v)) {
                const double d = v.toDouble();
                // NaN and infinity are left out as empty cells.
                if (!std::isfinite(d))
                    continue;
                written = book.addNumber(row + 1, c, d, formats[c]);
                widest[c] = qMax(widest[c], 12);
            } else {
                const QString text = v.toString();
                if (text.isEmpty())
                    continue;
                written = book.addText(row + 1, c, text, textFormats[c]);
                // A long text counts as 60 characters at most, so it cannot stretch the column
                // without limit.
                widest[c] = qMax(widest[c], int(qMin<qsizetype>(text.size(), 60)));
            }
            if (!written) {
                r.error = book.error();
                return r;
            }
        }
    }
    for (int c = 0; c < columns; ++c) {
        const double given = c < columnWidths.size() ? columnWidths.at(c) : -1.0;
        // A given width wins when it is above 0. Otherwise the widest content gets two more
        // characters, within 4 to 62: a longest text of 10 gives 12, an empty column 4.
        book.setColumnWidth(c, given > 0 ? given : qBound(4, widest[c] + 2, 62));
    }

    // Opened only now that the whole sheet is collected, so a cell that fails leaves a previous
    // file untouched.
    QSaveFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly)) {
        r.error = file.errorString();
        return r;
    }
    if (!book.save(file)) {
        r.error = book.error().isEmpty() ? file.errorString() : book.error();
        file.cancelWriting();
        return r;
    }
    if (!file.flush() || !file.commit()) {
        r.error = file.errorString();
        return r;
    }
    r.status = Result::Status::Written;
    return r;
}

} // namespace WorkbookExport
