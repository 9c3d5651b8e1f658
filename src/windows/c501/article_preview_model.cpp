/*
 * Serves the records of an article list as a read-only table. data() checks the index and shifts
 * the zero-based column to the one-based field number that cellData() and text() use. Number
 * columns are parsed with the separator of the list and written again with the separators to be
 * shown; whatever does not parse stays text. The records themselves are kept as read, so a change
 * of separators only needs the cells to be fetched again.
 */
#include "windows/c501/article_preview_model.h"

#include "grid/cell_value.h"
#include "grid/grid_roles.h"
#include "masterdata/field_value.h"

#include <QColor>

#include <optional>

namespace {

// &H00FFC0C0& behind the ten fields, &H00FF8080& behind the headers.
const QColor fieldColour(192, 192, 255);
const QColor headerColour(128, 128, 255);

// The three quantity/value pairs after key, designation, date and supplier.
constexpr int FirstNumberColumn = 5;

// The decimals of a number column: 0 for a quantity, 2 for a value.
int decimalsOf(int column)
{
    // Columns 5, 7 and 9 are odd and give 0 decimals, columns 6, 8 and 10 give 2. The rule holds
    // for number columns only, so isNumberColumn() has to be asked first.
    return column % 2 == 1 ? 0 : 2;
}

bool isNumberColumn(int column)
{
    // The additional fields of the long form lie above BaseFieldCount and therefore stay text,
    // even if they hold digits.
    return column >= FirstNumberColumn && column <= ImportRecord::BaseFieldCount;
}

QString trimmedBlanks(const QString &text)
{
    // Only the blank is removed, not tabs or other white space as QString::trimmed() would do, so
    // those still reach the parser. A text of blanks alone ends with first equal to last and gives
    // an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

ArticlePreviewModel::ArticlePreviewModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    setFont(QFont(QStringLiteral("Arial"), 8));
}

void ArticlePreviewModel::setRows(ArticleListRows rows, bool longForm)
{
    // The form decides the column count, so it has to change within the same reset as the rows;
    // otherwise a view could combine new rows with the old number of columns.
    beginResetModel();
    m_rows = std::move(rows);
    m_long = longForm;
    endResetModel();
}

void ArticlePreviewModel::clear()
{
    // The form is passed on unchanged, so the emptied table keeps its columns.
    setRows({}, m_long);
}

void ArticlePreviewModel::setFieldTitles(const QStringList &titles)
{
    m_titles = titles;
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ArticlePreviewModel::setNumberForm(QChar readSeparator, const NumberSeparators &shown)
{
    m_readSeparator = readSeparator;
    m_shown = shown;
    // Nothing is stored in converted form, so announcing all cells is enough for views to fetch
    // them in the new one. Without rows the last index would be invalid, hence the test.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ArticlePreviewModel::setFont(const QFont &font)
{
    // The bold font is derived from the plain one here, so that headers and cells keep the same
    // family and size.
    m_font = font;
    m_font.setStyleHint(QFont::SansSerif);
    m_bold = m_font;
    m_bold.setBold(true);
}

int ArticlePreviewModel::rowCount(const QModelIndex &parent) const
{
    // The cells of a table have no children, so a valid parent has to give 0.
    if (parent.isValid())
        return 0;
    // A header line in the list takes up row 0 of the table: 3 records with a header give 4 rows.
    return int(m_rows.records.size()) + (isHeaderRow(0) ? 1 : 0);
}

int ArticlePreviewModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_long ? ImportRecord::FieldCount : ImportRecord::BaseFieldCount;
}

Qt::ItemFlags ArticlePreviewModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString ArticlePreviewModel::text(int row, int column) const
{
    // With a header line, table row 1 is record 0. A header with too few columns gives an empty
    // text through value(), but at() and the field access have no such fallback, so row and column
    // must be in range, as data() ensures.
    if (isHeaderRow(0)) {
        if (row == 0)
            return m_rows.header.value(column - 1);
        --row;
    }
    return m_rows.records.at(row).field[std::size_t(column)];
}

QVariant ArticlePreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    return cellData(index.row(), index.column() + 1, role);
}

QVariant ArticlePreviewModel::cellData(int row, int column, int role) const
{
    const bool header = isHeaderRow(row);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case GridRole::CellTypeRole: {
        // number stays empty in three cases: in the header row, in a text column, and in a number
        // column whose text does not parse. All three are then treated as text, so cell type and
        // shown value agree.
        const QString shown = text(row, column);
        std::optional<float> number;
        if (!header && isNumberColumn(column))
            number = FieldValue::parseSingle(trimmedBlanks(shown), m_readSeparator);
        if (role == GridRole::CellTypeRole) {
            if (!number)
                return QVariant::fromValue(CellType::staticText());
            return QVariant::fromValue(
                CellType::number(decimalsOf(column), false, m_shown.decimal, m_shown.thousands));
        }
        if (!number) {
            // Blanks at the end of a fixed-width field are not shown; the
            // import reads the field as it stands.
            if (role != Qt::DisplayRole)
                return shown;
            qsizetype end = shown.size();
            while (end > 0 && shown.at(end - 1) == u' ')
                --end;
            return shown.left(end);
        }
        const CellType type =
            CellType::number(decimalsOf(column), false, m_shown.decimal, m_shown.thousands);
        // For editing the bare number is returned, for display the text formatted with the same
        // type that CellTypeRole reports.
        const QVariant value = QVariant::fromValue(double(*number));
        return role == Qt::EditRole ? value : QVariant(CellValue::displayText(type, value));
    }
    case GridRole::LockedRole:
        return true;
    case Qt::BackgroundRole:
        // In the long form no colour is given, which leaves the background to the view.
        if (!m_long && column <= ImportRecord::BaseFieldCount)
            return fieldColour;
        return {};
    case Qt::FontRole:
        return header ? m_bold : m_font;
    case Qt::AccessibleTextRole:
        // Gives the field as it was read, with its blanks and its original number form.
        return text(row, column);
    default:
        return {};
    }
}

QVariant ArticlePreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (orientation == Qt::Vertical)
            return section + 1;
        // A column without a title shows its number, as does any column beyond the base fields:
        // with ten titles, section 9 shows the tenth and section 10 shows "11".
        return section < m_titles.size() && section < ImportRecord::BaseFieldCount
                   ? m_titles.at(section)
                   : QString::number(section + 1);
    case Qt::BackgroundRole:
        return headerColour;
    case Qt::FontRole:
        return orientation == Qt::Horizontal ? m_bold : m_font;
    default:
        return QAbstractTableModel::headerData(section, orientation, role);
    }
}
