#pragma once

#include "grid/cell_type.h"

#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>

class QLineEdit;

// Shows and edits grid cells by their kind (see CellType). It takes a cell's
// kind from the model's CellTypeRole; a model that has none (a database table
// model) gets the kind set here for its column, so database grids share the
// cells of the settings grids. A cell whose index is not editable (locked) is
// never changed.
//
// Values go through the edit role in the form CellValue describes. The signals
// report changes made by the user only.
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CellDelegate(QObject *parent = nullptr);

    // Kind of the cells of a model column whose model gives none.
    void setColumnType(int modelColumn, const CellType &type);
    CellType cellType(const QModelIndex &index) const;
    // Locks a model column whose model has no locking of its own (a key
    // column of a database table).
    void setColumnLocked(int modelColumn, bool locked);
    // Whether the user may change the cell: editable in the model, not
    // locked, and of a kind that is edited.
    bool isEditable(const QModelIndex &index) const;

    // A text cell may show its text wrapped at its spaces when its column
    // is too narrow for it on one line; its row grows. Numbers, lists and
    // check boxes never wrap, and a cell being edited shows one line.
    bool wrapsText(const QModelIndex &index) const;
    // The narrowest width that shows a wrapping label whole: its longest
    // word and the padding.
    int narrowestWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The height a cell's text needs in a column of that width, wrapped.
    int heightForWidth(const QStyleOptionViewItem &option, const QModelIndex &index,
                       int width) const;

    // Extra room around the text of a cell, in pixels.
    static constexpr int TextPadding = 4;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

Q_SIGNALS:
    // A value typed by the user was stored and differs from the one before.
    void valueEdited(const QModelIndex &index) const;
    // A typed text is no value of the cell's kind ("12,5" where '.' is the
    // decimal character); the cell keeps its value.
    void valueRefused(const QModelIndex &index, const QString &text) const;
    // The user chose an item of a combo box cell (stored already).
    void comboSelected(const QModelIndex &index) const;
    void checkBoxToggled(const QModelIndex &index) const;
    // A text pasted into a cell of limited length was cut to that length.
    void textCut(const QModelIndex &index, int maxLength) const;
    void buttonPressed(const QModelIndex &index) const;
    // Enter ended an edit (the view moves on as a spreadsheet does).
    void enterPressed() const;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void limitLength(QLineEdit *line, const QModelIndex &index, int maxLength) const;
    void paintCheckBox(QPainter *painter, const QStyleOptionViewItem &option, bool checked) const;
    void paintButton(QPainter *painter, const QStyleOptionViewItem &option,
                     const QString &caption) const;
    void paintComboArrow(QPainter *painter, const QStyleOptionViewItem &option) const;
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QString &text,
                   const CellType &type, bool wraps) const;
    void paintCurrentFrame(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const;

    QHash<int, CellType> m_columnTypes;
    QSet<int> m_lockedColumns;
};
