#pragma once

#include "grid/cell_type.h"
#include "import/article_list_rows.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

// The preview of an article list in the import window: the rows as they were
// read, shown through the shared grid. Cells are answered from the rows when
// the grid paints them, so a list of 20,000 rows costs the memory of its
// texts, not an object per cell. Columns 5 to 10 show their numbers with 0
// and 2 decimals by turns, as the import will read them; a text that is no
// number is shown as it stands. The long workbook shows 27 columns and its
// header row as the first row.
class ArticlePreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ArticlePreviewModel(QObject *parent = nullptr);

    // Shows the rows of a list; longForm: the long workbook with its extra fields.
    void setRows(ArticleListRows rows, bool longForm);
    // Empties the preview.
    void clear();
    const ArticleListRows &rows() const { return m_rows; }
    bool isLongForm() const { return m_long; }

    // The titles of columns 1 to 10.
    void setFieldTitles(const QStringList &titles);
    // How numbers are read from the list (the import's decimal separator)
    // and shown (the grid's separators; unset characters are the user's).
    void setNumberForm(QChar readSeparator, const NumberSeparators &shown);
    void setFont(const QFont &font);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isHeaderRow(int row) const { return m_long && !m_rows.header.isEmpty() && row == 0; }
    QString text(int row, int column) const;
    QVariant cellData(int row, int column, int role) const;

    ArticleListRows m_rows;
    bool m_long = false;
    QStringList m_titles;
    QChar m_readSeparator = u',';
    NumberSeparators m_shown;
    QFont m_font;
    QFont m_bold;
};
