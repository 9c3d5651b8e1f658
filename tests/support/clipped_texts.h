#pragma once

// What the walks through the windows check of each window: no text cut off.
// Only the GUI tests include it (they link the widgets).

#include "grid/grid_model.h"
#include "kit/cell_delegate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

inline QString describeClipped(const QWidget *w, const QString &text)
{
    return QString(QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() +
                   u" \"" + text + u'"');
}

// Texts of labels and buttons below a window that do not fit the widget
// that shows them.
inline QStringList clippedTexts(const QWidget *root)
{
    QStringList found;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect room = label->contentsRect();
        // A label that gives its buddy a mnemonic shows its text without the '&'.
        const QString shown =
            label->buddy() ? QString(label->text()).remove(QLatin1Char('&')) : label->text();
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                found << describeClipped(label, shown);
            continue;
        }
        const QRect need = label->fontMetrics().boundingRect(room, int(label->alignment()), shown);
        if (need.width() > room.width() || need.height() > room.height())
            found << describeClipped(label, shown);
    }
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty())
            continue;
        if (auto *tool = qobject_cast<const QToolButton *>(button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue; // its text is only the tool tip
        QString text = button->text();
        text.remove(u'&');
        int need = 0;
        for (const QString &line : text.split(u'\n'))
            need = std::max(need, button->fontMetrics().horizontalAdvance(line));
        // A check box or option needs what its style asks for: box, gap and
        // text; any other button room for its frame.
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
            if (button->sizeHint().width() > button->width())
                found << describeClipped(button, text);
            continue;
        }
        if (need + 8 > button->width())
            found << describeClipped(button, text);
    }
    // A closed list shows its current entry whole, beside its arrow.
    for (const QComboBox *list : root->findChildren<QComboBox *>()) {
        if (!list->isVisibleTo(root) || list->currentText().isEmpty() || list->isEditable())
            continue;
        if (list->fontMetrics().horizontalAdvance(list->currentText()) + 30 > list->width())
            found << describeClipped(list, list->currentText());
    }
    return found;
}

// Column captions and cell texts of the grids that do not fit their column.
inline QStringList clippedHeaders(const QWidget *root)
{
    QStringList found;
    for (const QTableView *view : root->findChildren<QTableView *>()) {
        if (!view->isVisibleTo(root))
            continue;
        const bool captions = view->horizontalHeader()->isVisible();
        const QAbstractItemModel *model = view->model();
        // Header cells joined over several columns: their text within the
        // columns together, less the label's inset.
        if (const auto *cells = qobject_cast<const GridModel *>(model); cells && captions) {
            for (int r = 0; r < cells->headerRowCount(); ++r)
                for (int c = 1; c <= cells->columnCount(); ++c) {
                    const int span = cells->headerSpan(r, c);
                    const QString text = cells->headerText(r, c);
                    if (span < 2 || text.isEmpty())
                        continue;
                    int room = -8;
                    for (int k = c - 1; k < c - 1 + span && k < cells->columnCount(); ++k)
                        room += view->columnWidth(k);
                    const QFontMetrics metrics(cells->effectiveFont(*cells->headerCell(r, c)));
                    if (metrics.horizontalAdvance(text) > room)
                        found << describeClipped(view, text);
                }
        }
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            const QString text = model->headerData(c, Qt::Horizontal).toString();
            const QVariant font = model->headerData(c, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics heading = font.isValid() ? QFontMetrics(qvariant_cast<QFont>(font))
                                                        : view->horizontalHeader()->fontMetrics();
            const int captionNeeds = heading.horizontalAdvance(text) + 6;
            if (captions && !text.isEmpty() && captionNeeds > view->columnWidth(c))
                found << describeClipped(view, text);
            for (int r = 0; r < model->rowCount(); ++r) {
                const QModelIndex cell = model->index(r, c);
                const QString shown = cell.data(Qt::DisplayRole).toString();
                if (shown.isEmpty())
                    continue;
                // The room the cell's delegate asks for: text, padding, a combo's arrow.
                QStyleOptionViewItem option;
                option.initFrom(view);
                const int cellNeeds =
                    view->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
                if (cellNeeds <= view->columnWidth(c))
                    continue;
                // A text of the grids may wrap: measured in the room the cell
                // draws it in, its longest word fits the width and its lines
                // the height.
                const auto *cells =
                    qobject_cast<const CellDelegate *>(view->itemDelegateForIndex(cell));
                if (cells && cells->wrapsText(cell)) {
                    const QVariant cellFont = cell.data(Qt::FontRole);
                    const QFontMetrics metrics(cellFont.isValid() ? qvariant_cast<QFont>(cellFont)
                                                                  : view->font());
                    const QRect room = view->visualRect(cell).adjusted(
                        CellDelegate::TextPadding, 1, -CellDelegate::TextPadding, -1);
                    int widestWord = 0;
                    for (const QString &word : shown.split(u' ', Qt::SkipEmptyParts))
                        widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
                    const QRect lines = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                             Qt::TextWordWrap, shown);
                    if (widestWord <= room.width() && lines.height() <= room.height())
                        continue;
                }
                found << describeClipped(view, shown);
            }
        }
    }
    return found;
}
