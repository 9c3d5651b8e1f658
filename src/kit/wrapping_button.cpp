/*
 * Breaks a button's caption into lines that fit its present width. setCaption() keeps the caption
 * as given, and rewrap() works the lines out from it again after a new caption, a resize or a
 * change of font or style, so old breaks are not carried into the next result.
 */
#include "kit/wrapping_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Greedy line breaking at blanks; a single word wider than the room keeps
// its own line.
QString wrapped(const QString &caption, const QFontMetrics &metrics, int room)
{
    QStringList lines;
    QString line;
    for (const QString &word : caption.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : QString(line + u' ' + word);
        // With the line still empty the word is taken whatever its width; otherwise a wide first
        // word would put an empty line above itself.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(u'\n');
}

} // namespace

WrappingButton::WrappingButton(QWidget *parent)
    : QPushButton(parent)
{
}

void WrappingButton::setCaption(const QString &caption)
{
    m_caption = caption;
    rewrap();
}

void WrappingButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    rewrap();
}

void WrappingButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        rewrap();
}

void WrappingButton::rewrap()
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) +
                            style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this));
    const QString text = wrapped(m_caption, fontMetrics(), width() - margin);
    // Both calls can lead to a new layout and another resize, which comes back here; equal text
    // ends that circle.
    if (text != QPushButton::text()) {
        setText(text);
        updateGeometry();
    }
}
