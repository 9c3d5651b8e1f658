/*
 * Turns an item model into an Office Open XML workbook with the xlsxwriter library, keeping ISO
 * date texts as real dates in the columns that ask for it. write() checks size, target and library
 * first, then lets the library build the book in a temporary folder beside the target, row by row
 * from the heading down. Closing the book produces the finished file, which is then copied block
 * by block through a SaveFile and committed. So the target is opened only once a complete workbook
 * exists. Library errors are carried in one variable that stops the cell loops, and the Result
 * stays Failed until the commit has succeeded.
 */
#include "masterdata/spreadsheet/xlsx_export.h"

#include "masterdata/spreadsheet/spreadsheet_roles.h"
#include "masterdata/spreadsheet/xlsxwriter_library.h"
#include "store/write_target.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace XlsxExport {

namespace {

// Goes by the stored type, so a text made of digits stays a text. Bool is absent on purpose of the
// cell loop, which writes it as TRUE or FALSE in a branch of its own.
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

// The fallback counts model rows from 1, so "row 1" is the first record and not the heading.
QString recordKey(const QAbstractItemModel &model, int row)
{
    const QString key = model.headerData(row, Qt::Vertical, SpreadsheetRole::RecordKey).toString();
    return key.isEmpty() ? u"row %1"_s.arg(row + 1) : key;
}

// Tries the field name, then the visible heading, then the position counted from 1, so a noted
// cell can be named in any model.
QString fieldName(const QAbstractItemModel &model, int column)
{
    QString field = model.headerData(column, Qt::Horizontal, SpreadsheetRole::FieldName).toString();
    if (field.isEmpty())
        field = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return field.isEmpty() ? u"column %1"_s.arg(column + 1) : field;
}

// A text cut to what a cell holds, never between the two halves of a
// character beyond the Basic Multilingual Plane.
QString cellText(const QString &text)
{
    if (text.size() <= MaxTextLength)
        return text;
    qsizetype keep = MaxTextLength;
    // A high surrogate in the last kept place would have its other half beyond the cut, so one
    // unit fewer is kept.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

// An ISO date text ("yyyy-MM-dd", optionally " hh:mm:ss") as the library's
// date; false when the text is none or lies outside what the format counts.
bool isoDate(const QString &text, lxw_datetime &date, bool &withTime)
{
    // Date and time are parsed apart. In "2024-03-05 14:30:00" the first 10 characters give the
    // day, the character at index 10 must be a space or a T, and the rest from index 11 gives the
    // time. A text that fails a step makes the caller write it as plain text.
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid() || day.year() < 1900 || day.year() > 9999)
        return false;
    QTime time(0, 0);
    // Exactly 10 characters mean a date alone: the time stays at midnight and the caller picks the
    // format without a time.
    withTime = text.size() > 10;
    if (withTime) {
        if (text.at(10) != u' ' && text.at(10) != u'T')
            return false;
        time = QTime::fromString(text.mid(11), Qt::ISODate);
        if (!time.isValid())
            return false;
    }
    date = {day.year(), day.month(), day.day(), time.hour(), time.minute(), double(time.second())};
    return true;
}

QString errorText(lxw_error error)
{
    return QString::fromUtf8(xlsx::fn().lxw_strerror(error));
}

// Closes the book on the early returns of write(), where the library's result no longer matters.
// The regular path takes the book out of the pointer first, to see that result.
struct BookCloser
{
    void operator()(lxw_workbook *book) const
    {
        if (book)
            xlsx::fn().workbook_close(book);
    }
};

} // namespace

// Cuts first and then replaces character for character, so the length cannot grow past the limit
// again: "A/B" becomes "A_B". Running it on a name it has already cleaned changes nothing, which
// matters because write() applies it to whatever it is given.
QString sheetName(const QString &wanted)
{
    QString name = wanted.left(MaxSheetName);
    for (QChar &c : name)
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'_';
    if (name.isEmpty())
        name = u"Sheet1"_s;
    return name;
}

WorkbookExport::Result write(QAbstractItemModel &model, const QString &nativePath,
                             WriteTarget::Links links, const QString &wantedSheet,
                             const QList<double> &columnWidths)
{
    WorkbookExport::Result r = WorkbookExport::measure(model);
    // The measured rows include the heading, so the model itself may have one row fewer than
    // MaxRows.
    if (r.rows > MaxRows || r.columns > MaxColumns) {
        r.status = WorkbookExport::Result::Status::TooLarge;
        r.error =
            u"%1 rows and %2 columns; a sheet holds at most %3 rows and %4 columns"_s.arg(r.rows)
                .arg(r.columns)
                .arg(MaxRows)
                .arg(MaxColumns);
        return r;
    }
    // The target is checked before any work; the save checks it again.
    if (const WriteTarget::Checked checked = WriteTarget::check(nativePath, links); !checked.ok()) {
        r.error = checked.error();
        return r;
    }
    // The library's functions are reached through xlsx::fn(), so this test has to stay ahead of
    // the first such call, including those in errorText() and BookCloser.
    if (QString why; !xlsx::available(&why)) {
        r.error = WriteTarget::failure(nativePath, why);
        return r;
    }

    // The library writes to a name of its own and keeps its work files in a
    // folder: one made new for this export beside the target, which nobody
    // else can write into (on a disk, not in the memory of /tmp).
    const QString folder = QFileInfo(nativePath).absolutePath();
    // The folder and its contents are removed when this object goes out of scope. It is declared
    // before the book so that it is destroyed after it: closing the book on an early return still
    // writes into this folder.
    QTemporaryDir work(folder + u"/.xlsx-export-XXXXXX"_s);
    if (!work.isValid()) {
        r.error = WriteTarget::failure(
            nativePath, u"cannot make a work folder in %1: %2"_s.arg(folder, work.errorString()));
        return r;
    }
    const QByteArray bookPath = QFile::encodeName(work.filePath(u"book.xlsx"_s));
    const QByteArray workFolder = QFile::encodeName(work.path());
    lxw_workbook_options options{};
    // In this mode the library keeps just the current row in memory and flushes it when a later
    // row starts. Cells must therefore be written in row order, the heading first; a cell for an
    // earlier row could no longer be placed.
    options.constant_memory = LXW_TRUE;
    // The option takes a plain pointer into workFolder, which is declared before the book and so
    // outlives it.
    options.tmpdir = const_cast<char *>(workFolder.constData());
    // ZIP64 lets the parts inside the package grow past the 4 GB limit of the plain ZIP format.
    options.use_zip64 = LXW_TRUE;
    std::unique_ptr<lxw_workbook, BookCloser> book(
        xlsx::fn().workbook_new_opt(bookPath.constData(), &options));
    // A book that could not be made leaves the sheet null as well, so the one test below covers
    // both failures.
    lxw_worksheet *sheet = book ? xlsx::fn().workbook_add_worksheet(
                                      book.get(), sheetName(wantedSheet).toUtf8().constData())
                                : nullptr;
    if (!sheet) {
        r.error = WriteTarget::failure(nativePath, u"the workbook cannot be started"_s);
        return r;
    }

    const int columns = r.columns;
    // Formats belong to the workbook and are freed when it is closed, so the pointers kept below
    // need no clean-up and must not be used after the close.
    lxw_format *heading = xlsx::fn().workbook_add_format(book.get());
    xlsx::fn().format_set_bold(heading);
    lxw_format *dateFormat = xlsx::fn().workbook_add_format(book.get());
    xlsx::fn().format_set_num_format(dateFormat, "dd.mm.yyyy");
    lxw_format *dateTimeFormat = xlsx::fn().workbook_add_format(book.get());
    xlsx::fn().format_set_num_format(dateTimeFormat, "dd.mm.yyyy hh:mm:ss");
    QList<lxw_format *> numberFormats(columns, nullptr), textFormats(columns, nullptr);
    QList<bool> dateColumns(columns, false);
    QList<int> widest(columns, 0);
    // One format per number code and one for wrapped texts: the library
    // looks up, cell by cell, every format equal to one made before.
    QHash<QByteArray, lxw_format *> formatsByCode;
    lxw_format *wrapFormat = nullptr;
    // Holds the first library error. Later writes are skipped once it is set, so the message at
    // the end names the original cause.
    lxw_error failed = LXW_NO_ERROR;
    for (int c = 0; c < columns; ++c) {
        const QVariant decimals = model.headerData(c, Qt::Horizontal, SpreadsheetRole::Decimals);
        if (decimals.isValid() && decimals.toInt() >= 0) {
            // Two decimals give the code "0.00", none gives "0", and more than 15 are held at 15.
            // A negative or absent answer leaves the format null, which the library shows as
            // general.
            const int places = qMin(decimals.toInt(), 15);
            const QByteArray code =
                places == 0 ? QByteArray("0") : QByteArray("0." + QByteArray(places, '0'));
            // The reference points into the hash: a code seen for the first time gets a null
            // entry, which is filled here and found again by the next column with the same
            // decimals.
            lxw_format *&format = formatsByCode[code];
            if (!format) {
                format = xlsx::fn().workbook_add_format(book.get());
                xlsx::fn().format_set_num_format(format, code.constData());
            }
            numberFormats[c] = format;
        }
        if (model.headerData(c, Qt::Horizontal, SpreadsheetRole::WrapText).toBool()) {
            if (!wrapFormat) {
                wrapFormat = xlsx::fn().workbook_add_format(book.get());
                xlsx::fn().format_set_text_wrap(wrapFormat);
            }
            textFormats[c] = wrapFormat;
        }
        dateColumns[c] = model.headerData(c, Qt::Horizontal, SpreadsheetRole::Dates).toBool();
        const QString title = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        widest[c] = int(title.size());
        if (!title.isEmpty() && failed == LXW_NO_ERROR)
            failed = xlsx::fn().worksheet_write_string(
                sheet, 0, lxw_col_t(c), cellText(title).toUtf8().constData(), heading);
    }
    // Keeps the heading row in view while the records scroll.
    xlsx::fn().worksheet_freeze_panes(sheet, 1, 0);

    const int rows = model.rowCount();
    // The kept length of a cut comes from the same cellText() that cuts the written text, so the
    // note and the cell agree.
    const auto note = [&](WorkbookExport::Altered::Kind kind, int row, int column,
                          const QString &text) {
        WorkbookExport::Altered a;
        a.kind = kind;
        a.row = row;
        a.column = column;
        a.key = recordKey(model, row);
        a.field = fieldName(model, column);
        a.length = int(text.size());
        a.kept = kind == WorkbookExport::Altered::Kind::Cut ? int(cellText(text).size()) : a.length;
        a.text = kind == WorkbookExport::Altered::Kind::AsText ? text : QString();
        r.altered.append(a);
    };
    for (int row = 0; row < rows && failed == LXW_NO_ERROR; ++row) {
        const lxw_row_t at = lxw_row_t(row + 1);
        for (int c = 0; c < columns && failed == LXW_NO_ERROR; ++c) {
            const QModelIndex index = model.index(row, c);
            // An invalid answer means the model does not know the role or has no value there, and
            // the edit role is asked instead. A valid but null value skips that and is handled by
            // the display text.
            QVariant v = model.data(index, SpreadsheetRole::Value);
            if (!v.isValid())
                v = model.data(index, Qt::EditRole);
            // A value that is no number where the column holds numbers (a
            // text, an infinity) goes in as the text the grid shows.
            const bool number = isNumber(v);
            // Infinities and NaN have no number cell in the format, so they are replaced by their
            // display text along with missing values. If that text is empty too, the cell is left
            // out without a note.
            if ((number && !std::isfinite(v.toDouble())) || !v.isValid() || v.isNull()) {
                const QString shown = model.data(index, Qt::DisplayRole).toString();
                if (shown.isEmpty())
                    continue;
                note(WorkbookExport::Altered::Kind::AsText, row, c, shown);
                v = shown;
            }
            const lxw_col_t column = lxw_col_t(c);
            if (v.typeId() == QMetaType::Bool) {
                failed = xlsx::fn().worksheet_write_boolean(sheet, at, column, v.toBool() ? 1 : 0,
                                                            nullptr);
                // Five characters are what FALSE needs.
                widest[c] = qMax(widest[c], 5);
            } else if (isNumber(v)) {
                failed = xlsx::fn().worksheet_write_number(sheet, at, column, v.toDouble(),
                                                           numberFormats[c]);
                widest[c] = qMax(widest[c], 12);
            } else {
                const QString text = v.toString();
                if (text.isEmpty())
                    continue;
                lxw_datetime date;
                bool withTime = false;
                // Both conditions are needed: a date-like text in an ordinary column stays text,
                // and a text that is no date in a date column falls through to the string branch.
                if (dateColumns[c] && isoDate(text, date, withTime)) {
                    failed = xlsx::fn().worksheet_write_datetime(
                        sheet, at, column, &date, withTime ? dateTimeFormat : dateFormat);
                    // These are the lengths of the two patterns, "dd.mm.yyyy hh:mm:ss" with 19
                    // characters and "dd.mm.yyyy" with 10. The length of the ISO text is not used,
                    // as the cell shows the pattern.
                    widest[c] = qMax(widest[c], withTime ? 19 : 10);
                    continue;
                }
                if (text.size() > MaxTextLength)
                    note(WorkbookExport::Altered::Kind::Cut, row, c, text);
                failed = xlsx::fn().worksheet_write_string(
                    sheet, at, column, cellText(text).toUtf8().constData(), textFormats[c]);
                // One long text counts as 60 at most, so it cannot stretch its column without end.
                widest[c] = qMax(widest[c], int(qMin<qsizetype>(text.size(), 60)));
            }
        }
    }
    if (failed != LXW_NO_ERROR) {
        r.error = WriteTarget::failure(nativePath, errorText(failed));
        return r;
    }
    for (int c = 0; c < columns; ++c) {
        // A missing, zero or negative width is fitted instead: the widest content plus 2, between
        // 4 and 62. Numbers alone count as 12 and give 14. This comes after the cells because the
        // widths are known only then.
        const double given = c < columnWidths.size() ? columnWidths.at(c) : -1.0;
        xlsx::fn().worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                                        given > 0 ? given : qBound(4, widest[c] + 2, 62), nullptr);
    }
    // The package is put together here, so errors such as a full disk can surface only now and the
    // result must be checked. The close also frees the book, hence release(): the deleter would
    // otherwise close it a second time.
    const lxw_error closed = xlsx::fn().workbook_close(book.release());
    if (closed != LXW_NO_ERROR) {
        r.error = WriteTarget::failure(nativePath, errorText(closed));
        return r;
    }

    // The workbook goes to its place through the checked writer.
    QFile made(QString::fromLocal8Bit(bookPath));
    if (!made.open(QIODevice::ReadOnly)) {
        r.error = WriteTarget::failure(nativePath, made.errorString());
        return r;
    }
    WriteTarget::SaveFile file(nativePath, links);
    if (!file.open()) {
        r.error = file.error();
        return r;
    }
    QByteArray block;
    // Copies in blocks of 1 MiB, so the size of the workbook does not matter for memory. An empty
    // block means the end of the file or a read error.
    while (!(block = made.read(1 << 20)).isEmpty()) {
        if (!file.write(block)) {
            r.error = file.error();
            return r;
        }
    }
    // Tells the two apart before the commit; without it a read error would put a shortened
    // workbook in place of the previous one.
    if (made.error() != QFileDevice::NoError) {
        r.error = WriteTarget::failure(nativePath, made.errorString());
        return r;
    }
    if (!file.commit()) {
        r.error = file.error();
        return r;
    }
    r.status = WorkbookExport::Result::Status::Written;
    return r;
}

} // namespace XlsxExport
