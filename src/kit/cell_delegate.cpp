/*
 * Paints the cells of a grid and carries user edits back to the model, branching in both
 * directions on the CellType that cellType finds for an index. An edit passes through
 * createEditor, which refuses cells that isEditable rejects, then setEditorData, and on commit
 * setModelData, which writes a value only when it is valid and changed, then signals it. Check
 * boxes and buttons open no editor and act in editorEvent instead. eventFilter adds its own rules
 * for keys and focus changes during an edit. Painting and measuring share TextPadding, so spacing
 * changed in one must be matched in the other.
 */
#include "kit/cell_delegate.h"

#include "grid/cell_value.h"
#include "grid/grid_roles.h"
#include "grid/number_validator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

// The text a line edit of limited length held before the user's last edit.
constexpr const char *kKeptText = "ftKeptText";

// Editors in which Enter ends the edit. The multi-line editor is left out, so there Enter stays
// with the text and starts a new line.
bool isTextEditor(QObject *object)
{
    return qobject_cast<QLineEdit *>(object) || qobject_cast<QComboBox *>(object);
}

// An option may carry no widget; the application's style then stands in, so the painting methods
// need no null check of their own.
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

CellDelegate::CellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// Used by cellType only where the model gives no kind for the cell; a second call for the same
// column replaces the first.
void CellDelegate::setColumnType(int modelColumn, const CellType &type)
{
    m_columnTypes.insert(modelColumn, type);
}

// Adds to the model's own locking and cannot lift it: isEditable still asks the item flags and
// LockedRole after a column is unlocked here.
void CellDelegate::setColumnLocked(int modelColumn, bool locked)
{
    if (locked)
        m_lockedColumns.insert(modelColumn);
    else
        m_lockedColumns.remove(modelColumn);
}

// All four conditions must hold. createEditor, setModelData and editorEvent each ask this again,
// so a cell that becomes locked while its editor is open is still not written.
bool CellDelegate::isEditable(const QModelIndex &index) const
{
    return (index.flags() & Qt::ItemIsEditable) && !m_lockedColumns.contains(index.column()) &&
           !index.data(GridRole::LockedRole).toBool() && cellType(index).isUserEditable();
}

// The model's answer wins, then the kind set for the column, then plain text, so a caller gets a
// usable kind for a column nobody configured.
CellType CellDelegate::cellType(const QModelIndex &index) const
{
    const QVariant fromModel = index.data(GridRole::CellTypeRole);
    if (fromModel.isValid() && fromModel.canConvert<CellType>())
        return fromModel.value<CellType>();
    return m_columnTypes.value(index.column(), CellType::text());
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const CellType type = cellType(index);
    const QVariant value = index.data(Qt::EditRole);
    // Numbers go to the right unless the model states an alignment itself, which initStyleOption
    // has then already put into opt.
    if (type.isNumeric() && !index.data(Qt::TextAlignmentRole).isValid())
        opt.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;

    // Background, selection and hover come from the style; the content is ours.
    QStyleOptionViewItem background = opt;
    // Text, icon, check mark and focus mark are taken out of the copy, or the style would draw
    // them beneath the content painted below. opt keeps them for the content.
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    background.state &= ~QStyle::State_HasFocus;
    styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &background, painter, opt.widget);

    switch (type.kind) {
    case CellKind::CheckBox:
        paintCheckBox(painter, opt, CellValue::normalised(type, value).toInt() != 0);
        break;
    case CellKind::Button:
        paintButton(painter, opt, CellValue::displayText(type, value));
        break;
    case CellKind::ComboBox: {
        QStyleOptionViewItem textOpt = opt;
        if (isEditable(index)) {
            paintComboArrow(painter, opt);
            // Keeps the text clear of the arrow. With a right edge at 100 the arrow covers 87 to
            // 95 and the text rectangle ends at 86, less the padding paintText takes off. A locked
            // cell has no arrow and uses the full width.
            textOpt.rect.setRight(opt.rect.right() - 14);
        }
        paintText(painter, textOpt, CellValue::displayText(type, value), type, false);
        break;
    }
    default:
        paintText(painter, opt, CellValue::displayText(type, value), type, wrapsText(index));
        break;
    }
    // Comes last so that neither the background nor the content covers the frame.
    paintCurrentFrame(painter, opt, index);
}

// Multi-line text keeps its line breaks and wraps. Other kinds are flattened to one line, which
// then wraps if allowed and too wide, or is shortened with an ellipsis. Numbers get no ellipsis
// and are drawn as they are, cut only by the cell.
void CellDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option,
                             const QString &text, const CellType &type, bool wraps) const
{
    if (text.isEmpty())
        return;
    const int vertical = type.kind == CellKind::MultiLineText ? 3 : 1;
    const QRect rect = option.rect.adjusted(TextPadding, vertical, -TextPadding, -vertical);
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role =
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    // Font, pen and clip are changed below; without the matching restore they would carry over
    // into whatever the view paints next with this painter.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, role));
    painter->setClipRect(option.rect);
    if (type.kind == CellKind::MultiLineText) {
        painter->drawText(rect, int(option.displayAlignment) | Qt::TextWordWrap, text);
    } else {
        const QFontMetrics metrics(option.font);
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Wrapping starts only when the line really is too wide, so a short text with spaces is
        // drawn the same way as one that may not wrap.
        if (wraps && metrics.horizontalAdvance(line) > rect.width())
            painter->drawText(rect, int(option.displayAlignment) | Qt::TextWordWrap, line);
        else if (!type.isNumeric())
            painter->drawText(rect, int(option.displayAlignment),
                              metrics.elidedText(line, Qt::ElideRight, rect.width()));
        else
            painter->drawText(rect, int(option.displayAlignment), line);
    }
    painter->restore();
}

void CellDelegate::paintCheckBox(QPainter *painter, const QStyleOptionViewItem &option,
                                 bool checked) const
{
    QStyle *style = styleOf(option);
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, option.widget);
    // Centres the indicator at the style's own size instead of stretching it over the cell; the
    // option's direction is passed on for right-to-left layouts.
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

void CellDelegate::paintButton(QPainter *painter, const QStyleOptionViewItem &option,
                               const QString &caption) const
{
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = caption;
    button.state = QStyle::State_Raised;
    if (option.state & QStyle::State_Enabled)
        button.state |= QStyle::State_Enabled;
    button.fontMetrics = QFontMetrics(option.font);
    button.palette = option.palette;
    painter->save();
    painter->setFont(option.font);
    styleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    painter->restore();
}

void CellDelegate::paintComboArrow(QPainter *painter, const QStyleOptionViewItem &option) const
{
    QStyleOption arrow;
    arrow.initFrom(option.widget ? option.widget : nullptr);
    arrow.rect = QRect(option.rect.right() - 13, option.rect.center().y() - 4, 9, 9);
    arrow.palette = option.palette;
    styleOf(option)->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

// Replaces the style's focus mark, which paint switched off. Only the view's current cell gets the
// frame, and it turns to the duller Mid colour when neither the view nor its viewport has the
// focus. Without an item view as widget there is no current cell and nothing is drawn.
void CellDelegate::paintCurrentFrame(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!view || view->currentIndex() != index)
        return;
    const bool focused = view->hasFocus() || view->viewport()->hasFocus();
    painter->save();
    QPen pen(option.palette.color(focused ? QPalette::Highlight : QPalette::Mid));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen two pixels wide spreads one pixel to each side of its line, so the rectangle is drawn
    // one pixel in. For a cell from 0 to 100 the left stroke covers 0 to 2 and stays inside.
    painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const CellType type = cellType(index);
    const QFontMetrics metrics(opt.font);
    QString text = CellValue::displayText(type, index.data(Qt::EditRole));
    int width = metrics.horizontalAdvance(text) + 2 * TextPadding + 2;
    // The same 14 pixels that paint takes from the text for the arrow; change both together. They
    // are added for locked cells too, so locking does not alter the width.
    if (type.kind == CellKind::ComboBox)
        width += 14;
    if (type.kind == CellKind::Button)
        width += 2 * TextPadding;
    // Counts line breaks, not wrapped lines: "a\nb" has one break and gives 2 lines, which with a
    // font height of 15 makes 2 * 15 + 8 = 38. An empty text still gets one line.
    const int lines =
        type.kind == CellKind::MultiLineText ? qMax(1, int(text.count(u'\n')) + 1) : 1;
    const int height = metrics.height() * lines + 8;
    return QSize(width, height);
}

bool CellDelegate::wrapsText(const QModelIndex &index) const
{
    const CellType type = cellType(index);
    if (type.kind != CellKind::Text && type.kind != CellKind::StaticText)
        return false;
    // Spaces at the ends are ignored because they offer no place to break: " Total " does not
    // wrap, "Net total" does.
    return CellValue::displayText(type, index.data(Qt::EditRole)).trimmed().contains(u' ');
}

int CellDelegate::narrowestWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QFontMetrics metrics(opt.font);
    int widest = 0;
    const QString text = CellValue::displayText(cellType(index), index.data(Qt::EditRole));
    // A line can break only between words, so the widest word sets the limit. Words of 25 and 40
    // pixels give 40 + 8 + 2 = 50; an empty text gives just the 10 pixels of padding.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest + 2 * TextPadding + 2;
}

int CellDelegate::heightForWidth(const QStyleOptionViewItem &option, const QModelIndex &index,
                                 int width) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QFontMetrics metrics(opt.font);
    QString text = CellValue::displayText(cellType(index), index.data(Qt::EditRole));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Measured a little narrower than paintText draws (the padding on both
    // sides, the grid line), as sizeHint measures: the lines drawn are never
    // more than those measured.
    const QRect room(0, 0, qMax(1, width - 2 * TextPadding - 2), 1 << 20);
    return metrics.boundingRect(room, Qt::TextWordWrap, text).height() + 8;
}

// Returning null tells the view to open no editor. Everything made here is a child of parent, and
// each editor gets the cell's own font, so that text does not change its look when editing starts.
QWidget *CellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    if (!isEditable(index))
        return nullptr;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const CellType type = cellType(index);
    QWidget *editor = nullptr;
    switch (type.kind) {
    case CellKind::Text:
    case CellKind::Number:
    case CellKind::Integer: {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        line->setTextMargins(TextPadding - 2, 0, TextPadding - 2, 0);
        if (type.kind == CellKind::Text && type.maxLength > 0)
            limitLength(line, index, type.maxLength);
        if (type.isNumeric()) {
            // The line edit owns the validator, which therefore goes away with the editor.
            // eventFilter also uses its presence to recognise a number cell when the focus leaves.
            line->setValidator(new NumberValidator(type, line));
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        editor = line;
        break;
    }
    case CellKind::MultiLineText: {
        auto *text = new QPlainTextEdit(parent);
        text->setFrameShape(QFrame::NoFrame);
        if (type.maxLength > 0) {
            const int maxLength = type.maxLength;
            connect(text, &QPlainTextEdit::textChanged, text, [text, maxLength] {
                const QString content = text->toPlainText();
                if (content.size() > maxLength) {
                    // setPlainText would emit textChanged again and re-enter this handler; the
                    // blocker prevents that. Replacing the text also resets the cursor, hence the
                    // move to the end.
                    QSignalBlocker block(text);
                    text->setPlainText(content.left(maxLength));
                    text->moveCursor(QTextCursor::End);
                }
            });
        }
        editor = text;
        break;
    }
    case CellKind::ComboBox: {
        auto *combo = new QComboBox(parent);
        combo->addItems(type.items);
        // A chosen item is stored at once, as the spreadsheet's combo cells do.
        connect(combo, &QComboBox::activated, this,
                [this, combo] { Q_EMIT const_cast<CellDelegate *>(this)->commitData(combo); });
        editor = combo;
        break;
    }
    case CellKind::CheckBox:
    case CellKind::Button:
    case CellKind::StaticText:
        return nullptr;
    }
    editor->setFont(opt.font);
    // Without a filled background the painted cell would show through the editor.
    editor->setAutoFillBackground(true);
    return editor;
}

void CellDelegate::limitLength(QLineEdit *line, const QModelIndex &index, int maxLength) const
{
    // A typed character beyond the limit is refused, as the line edit's own
    // limit does; a longer text pasted in is cut and the user is told, which
    // that limit would do silently.
    const QPersistentModelIndex at(index);
    // textEdited comes only from user input, not from setText, so the corrections below do not
    // call this handler again.
    connect(line, &QLineEdit::textEdited, this, [this, line, at, maxLength](const QString &text) {
        const QString kept = line->property(kKeptText).toString();
        if (text.size() <= maxLength) {
            line->setProperty(kKeptText, text);
            return;
        }
        // With a limit of 10 and 10 characters kept, one more typed gives 11 - 10 = 1 and the kept
        // text returns. Pasting 5 into 8 gives 13 - 8 = 5, so the text is cut to 10 and textCut is
        // sent.
        if (text.size() - kept.size() <= 1) {
            const int cursor = line->cursorPosition();
            line->setText(kept);
            line->setCursorPosition(qMax(0, cursor - 1));
            return;
        }
        const QString cut = text.left(maxLength);
        line->setText(cut);
        line->setProperty(kKeptText, cut);
        Q_EMIT textCut(at, maxLength);
    });
}

void CellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const CellType type = cellType(index);
    const QVariant value = index.data(Qt::EditRole);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(CellValue::editText(type, value));
        // limitLength compares against this. Were it not set here, the kept text would be empty
        // and the first character typed into a full cell would look like a paste.
        line->setProperty(kKeptText, line->text());
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
        text->setPlainText(CellValue::editText(type, value));
        text->moveCursor(QTextCursor::End);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setCurrentIndex(CellValue::normalised(type, value).toInt());
    }
}

// Checks in order: still editable, text differs from what was shown, text is a value of the kind,
// value differs from the stored one, model accepts it. Only after the last is a change signalled;
// a refusal is signalled only at the third.
void CellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    if (!isEditable(index))
        return;
    const CellType type = cellType(index);
    std::optional<QVariant> value;
    QString typed;
    // A text left as the editor showed it changes nothing, also where the
    // cell shows fewer decimals than the value holds (0.085 shown as 0.09).
    const auto unchanged = [&] {
        return typed == CellValue::editText(type, model->data(index, Qt::EditRole));
    };
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        typed = line->text();
        if (unchanged())
            return;
        value = CellValue::fromText(type, typed);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
        typed = text->toPlainText();
        if (unchanged())
            return;
        value = CellValue::fromText(type, typed);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        value = QVariant(combo->currentIndex());
    }
    if (!value) {
        // Not a value of the kind: the cell keeps what it had.
        Q_EMIT valueRefused(index, typed);
        return;
    }
    const QVariant before = CellValue::normalised(type, model->data(index, Qt::EditRole));
    // Validity is compared as well as the value, so going from no value to a value, or back,
    // counts as a change.
    if (before == *value && before.isValid() == value->isValid())
        return;
    if (!model->setData(index, *value, Qt::EditRole))
        return;
    if (type.kind == CellKind::ComboBox)
        Q_EMIT comboSelected(index);
    else
        Q_EMIT valueEdited(index);
}

void CellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    Q_UNUSED(index);
    QRect rect = option.rect;
    if (qobject_cast<QPlainTextEdit *>(editor)) {
        // Give a multi-line edit room for a few lines, inside the view.
        const int wanted = QFontMetrics(editor->font()).height() * 4 + 8;
        rect.setHeight(qMax(rect.height(), wanted));
        if (const QWidget *area = editor->parentWidget()) {
            // With a wanted height of 68, a cell at top 200 and an area 230 high, the bottom of
            // 267 moves up to 229 and the top to 162. In an area lower than the editor the top
            // stops at 0.
            if (rect.bottom() > area->height())
                rect.moveBottom(qMax(rect.height() - 1, area->height() - 1));
        }
    }
    editor->setGeometry(rect);
}

// Stands in for an editor where the kind has none. Returning true marks the event as handled, so
// the view does nothing more with it.
bool CellDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const CellType type = cellType(index);
    if (type.kind != CellKind::CheckBox && type.kind != CellKind::Button)
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    bool activate = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The press is only claimed; the action waits for the release. A double click's second
        // press is claimed in the same way.
        return mouse->button() == Qt::LeftButton &&
               option.rect.contains(mouse->position().toPoint());
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        activate =
            mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        activate = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!activate)
        return false;
    if (!isEditable(index))
        return true; // locked: the click does nothing
    if (type.kind == CellKind::CheckBox) {
        // Any value that is not 0 counts as checked and becomes 0; 0 becomes 1. The signal follows
        // only if the model took the value.
        const int checked = CellValue::normalised(type, model->data(index, Qt::EditRole)).toInt();
        if (model->setData(index, checked ? 0 : 1, Qt::EditRole))
            Q_EMIT checkBoxToggled(index);
    } else {
        Q_EMIT buttonPressed(index);
    }
    return true;
}

// Sees the editor's events before the editor does. Keys handled here return true and go no
// further; the rest is left to Qt's own delegate, Esc among them.
bool CellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Qt's delegate drops an edit whose text the validator does not
        // accept yet when the focus leaves it; committing it here lets the
        // cell refuse a wrong number with a message, or take an emptied one.
        auto *line = qobject_cast<QLineEdit *>(object);
        if (line && line->validator() && !line->hasAcceptableInput()) {
            // Climbs from the widget that now has the focus. Meeting the line edit on the way
            // means the focus is still inside the editor, so nothing is committed yet.
            QWidget *w = QApplication::focusWidget();
            while (w && w != line)
                w = w->parentWidget();
            if (!w)
                Q_EMIT commitData(line);
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    if (event->type() != QEvent::KeyPress || !qobject_cast<QWidget *>(object))
        return QStyledItemDelegate::eventFilter(object, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Tab ends every edit, the multi-line one included, and moves on.
        auto *editor = static_cast<QWidget *>(object);
        // The commit must come first, since closeEditor lets the view dispose of the editor and
        // its text.
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, key == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                      : QAbstractItemDelegate::EditPreviousItem);
        return true;
    }
    if (isTextEditor(object)) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto *editor = static_cast<QWidget *>(object);
            // Commits without asking the validator, so an incomplete number reaches setModelData
            // and can be refused there with valueRefused. enterPressed comes last, when the value
            // is stored and the editor closed.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            Q_EMIT enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
