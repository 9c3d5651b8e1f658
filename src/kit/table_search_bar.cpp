/*
 * Joins a text field and a column list into a search line that reports the text together with a
 * column index. Typing goes through a 300 ms single-shot timer, while Enter, an emptied field and
 * a column choice report at once; both routes end in emitNow. Refilling the columns is the quiet
 * route: it resets text and column without a signal, so the caller has to refresh its own results.
 */
#include "kit/table_search_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

TableSearchBar::TableSearchBar(const QString &label, const QString &allColumns,
                               const QString &tooltip, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_columns(new QComboBox(this))
    , m_delay(new QTimer(this))
    , m_allColumns(allColumns)
{
    setObjectName(u"search"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 2, 0);
    auto *caption = new QLabel(label, this);
    caption->setBuddy(m_edit);
    m_edit->setObjectName(u"searchText"_s);
    m_edit->setClearButtonEnabled(true);
    m_edit->setToolTip(tooltip);
    m_edit->setAccessibleName(QString(label).remove(u'&'));
    m_edit->setAccessibleDescription(tooltip);
    m_edit->setMinimumWidth(QFontMetrics(m_edit->font()).horizontalAdvance(u"x"_s) * 32);
    m_columns->setObjectName(u"searchColumn"_s);
    m_columns->setAccessibleName(allColumns);
    m_columns->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_columns->setMaximumWidth(QFontMetrics(m_columns->font()).horizontalAdvance(u"x"_s) * 28);
    layout->addWidget(caption);
    layout->addWidget(m_edit);
    layout->addWidget(m_columns);
    m_columns->addItem(allColumns);

    m_delay->setSingleShot(true);
    m_delay->setInterval(300);
    connect(m_delay, &QTimer::timeout, this, &TableSearchBar::emitNow);
    // start() on a running timer begins the interval again, so fast typing gives one search, 300
    // ms after the last keystroke.
    connect(m_edit, &QLineEdit::textEdited, m_delay, qOverload<>(&QTimer::start));
    connect(m_edit, &QLineEdit::returnPressed, this, &TableSearchBar::emitNow);
    // The clear button empties the text without an edit signal.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            emitNow();
    });
    connect(m_columns, &QComboBox::activated, this, &TableSearchBar::emitNow);
    m_edit->installEventFilter(this);
}

bool TableSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !m_edit->text().isEmpty()) {
        // clear() raises textChanged, which reports the empty search. Taking the event keeps this
        // Escape from reaching the window; with an empty field it passes on.
        m_edit->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TableSearchBar::setColumns(const QStringList &headings)
{
    // A search still waiting would otherwise fire with the old text's timing against the new
    // columns.
    m_delay->stop();
    m_columns->blockSignals(true);
    m_columns->clear();
    m_columns->addItem(m_allColumns);
    for (const QString &h : headings)
        m_columns->addItem(h);
    m_columns->blockSignals(false);
    // Without the block, emptying the field would run the textChanged handler and report a search.
    m_edit->blockSignals(true);
    m_edit->clear();
    m_edit->blockSignals(false);
}

QString TableSearchBar::text() const
{
    return m_edit->text();
}

int TableSearchBar::column() const
{
    // Entry 0 is the entry for all columns, so it gives -1 and the third heading, entry 3, gives
    // 2.
    return m_columns->currentIndex() - 1;
}

void TableSearchBar::clear()
{
    m_edit->clear();
}

void TableSearchBar::emitNow()
{
    // Enter within the 300 ms would otherwise report the same search a second time.
    m_delay->stop();
    Q_EMIT searchChanged(m_edit->text(), column());
}
