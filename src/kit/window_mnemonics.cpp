/*
 * Gives the captions of a window's buttons and buddy labels their Alt letters. It gathers the
 * widgets that take part, restores the captions they had before an earlier run, drops marks that
 * clash, lets MenuMnemonics choose the marks and writes the results back. Two dynamic properties
 * on each widget carry the state between runs, so assign can be called again after captions or
 * visibility change.
 */
#include "kit/window_mnemonics.h"

#include "kit/wrapping_button.h"
#include "store/menu_mnemonics.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolBar>

namespace {

// The caption an entry had before its mark was chosen, and the marked one,
// so a later call tells its own mark from one the caption brought along.
constexpr char PlainCaption[] = "ftPlainCaption";
constexpr char MarkedCaption[] = "ftMarkedCaption";

struct Captioned
{
    QWidget *widget;
    QString text;
};

QString textOf(const QWidget *w)
{
    // Asked before the general button case, so that a wrapping button is read through caption();
    // setTextOf keeps the same order.
    if (const auto *wrapping = qobject_cast<const WrappingButton *>(w))
        return wrapping->caption();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return {};
}

void setTextOf(QWidget *w, const QString &text)
{
    if (auto *wrapping = qobject_cast<WrappingButton *>(w))
        wrapping->setCaption(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
}

bool takesPart(const QWidget *w, const QWidget *window)
{
    // isVisibleTo also holds for a window not yet shown, so letters can be assigned before it
    // opens.
    if (!w->isVisibleTo(window))
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QToolBar *>(p))
            return false;
    }
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QCheckBox *>(w) ||
        qobject_cast<const QRadioButton *>(w))
        return true;
    // A label's letter moves the focus to its buddy, so a label without a focusable buddy would
    // waste one. In rich text an ampersand belongs to the markup and is no mark.
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && label->buddy() && label->buddy()->focusPolicy() != Qt::NoFocus &&
           label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text());
}

} // namespace

namespace WindowMnemonics {

void assign(QWidget *window, const QString &reserved)
{
    if (!window)
        return;
    QList<Captioned> entries;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!takesPart(w, window))
            continue;
        QString text = textOf(w);
        // If "Save" was marked as "&Save" last time and still reads so, the run starts again from
        // "Save". Any other text was set since and counts as a new caption.
        if (text == w->property(MarkedCaption).toString())
            text = w->property(PlainCaption).toString();
        if (text.trimmed().isEmpty())
            continue;
        entries.append({w, text});
    }
    // A letter two captions bring along stays with the first; a reserved one
    // with neither.
    QSet<QChar> brought;
    // Reserved letters go in first, so a caption that brings one along loses its mark below.
    for (const QChar letter : reserved)
        brought.insert(letter.toLower());
    QStringList captions;
    for (Captioned &e : entries) {
        const QChar letter = MenuMnemonics::of(e.text);
        if (!letter.isNull() && brought.contains(letter))
            e.text = MenuMnemonics::withoutMark(e.text);
        else if (!letter.isNull())
            brought.insert(letter);
        captions << e.text;
    }
    // The reserved letters stand in front as captions of their own.
    QStringList withReserved;
    for (const QChar letter : reserved)
        withReserved << QString(u'&') + letter;
    // With two reserved letters the list starts with two extra captions, and mid(2) drops them
    // again. The loop below relies on one result per caption, in the same order.
    const QStringList marked = MenuMnemonics::assign(withReserved + captions).mid(reserved.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QWidget *w = entries.at(i).widget;
        // Both properties are written even if the caption stays the same, since the next run
        // compares against them.
        w->setProperty(PlainCaption, captions.at(i));
        w->setProperty(MarkedCaption, marked.at(i));
        if (textOf(w) != marked.at(i))
            setTextOf(w, marked.at(i));
    }
}

} // namespace WindowMnemonics
