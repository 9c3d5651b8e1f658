/*
 * Shows a counter between two pairs of buttons for moving through records. It moves nothing
 * itself: a click only emits moveRequested() with its direction, and the counter shows what
 * setCounterText() was given. Names and shortcuts are kept apart in arrays indexed by Move, and
 * nameKey() joins them, so either can change without losing the other.
 */
#include "kit/record_navigator.h"

#include "kit/master_data_pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

RecordNavigator::RecordNavigator(QWidget *parent)
    : QWidget(parent)
    , m_counter(new QLabel(this))
{
    setObjectName(u"data1"_s);
    setToolTip(u"Bewegung zwischen den Datensätzen"_s);
    setAccessibleName(u"Bewegung zwischen den Datensätzen"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(addKey(u"ds_first"_s, u"Erster Datensatz"_s, Move::First));
    layout->addWidget(addKey(u"ds_back"_s, u"Vorheriger Datensatz"_s, Move::Previous));
    m_counter->setObjectName(u"counter"_s);
    // Reserves room for a seven-digit text, so the buttons do not shift as the numbers grow.
    m_counter->setMinimumWidth(
        QFontMetrics(m_counter->font()).horizontalAdvance(u" Max: 0000000 "_s));
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_counter, 1);
    layout->addWidget(addKey(u"ds_next"_s, u"Nächster Datensatz"_s, Move::Next));
    layout->addWidget(addKey(u"ds_last"_s, u"Letzter Datensatz"_s, Move::Last));
}

QToolButton *RecordNavigator::addKey(const QString &picture, const QString &name, Move move)
{
    auto *key = new QToolButton(this);
    m_keys[int(move)] = key;
    m_names[int(move)] = name;
    key->setObjectName(picture);
    key->setIcon(MasterDataPictures::drawn(picture));
    key->setToolTip(name);
    key->setAccessibleName(name);
    key->setAutoRaise(true);
    connect(key, &QToolButton::clicked, this, [this, move] { Q_EMIT moveRequested(move); });
    return key;
}

void RecordNavigator::setTexts(const Texts &texts)
{
    setToolTip(texts.name);
    setAccessibleName(texts.name);
    // Has to follow the values of Move, since the index is cast to it below.
    const QString names[4] = {texts.first, texts.previous, texts.next, texts.last};
    for (int i = 0; i < 4; ++i) {
        m_names[i] = names[i];
        nameKey(Move(i));
    }
}

void RecordNavigator::setShortcutShown(Move move, const QKeySequence &shortcut)
{
    m_shortcuts[int(move)] = shortcut;
    nameKey(move);
}

void RecordNavigator::nameKey(Move move)
{
    const int i = int(move);
    // An empty shortcut gives an empty text, and the tooltip is then the bare name; with F5 it
    // reads "name (F5)". The accessible name leaves the shortcut out.
    const QString keys = m_shortcuts[i].toString(QKeySequence::NativeText);
    m_keys[i]->setToolTip(keys.isEmpty() ? m_names[i] : m_names[i] + u" ("_s + keys + u')');
    m_keys[i]->setAccessibleName(m_names[i]);
}

void RecordNavigator::setCounterText(const QString &text)
{
    m_counter->setText(text);
    // Blanks around the text serve only the display, so they are cut from the accessible name.
    m_counter->setAccessibleName(text.trimmed());
}

QString RecordNavigator::counterText() const
{
    return m_counter->text();
}

void RecordNavigator::setPictureSize(int pixels)
{
    for (QToolButton *key : findChildren<QToolButton *>())
        key->setIconSize(QSize(pixels, pixels));
}
