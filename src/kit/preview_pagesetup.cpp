/*
 * Builds the page setup form and checks its margins when OK is pressed. accept() turns the four
 * texts into twips, tests them against the paper, and either stores them together and closes, or
 * restores old values, tells the user and stays open. margins() therefore changes only with an
 * accepted OK, while orientation() and zoomIndex() read the widgets directly and are to be used
 * only once the dialog was accepted.
 */
#include "kit/preview_pagesetup.h"

#include "print/preview_zoom.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"
#include "store/message_texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

Preview_pagesetup::Preview_pagesetup(const DialogTexts &texts, MessagePort &messages,
                                     const PrintMargins &margins, PageOrientation orientation,
                                     int zoomIndex, QSize paperTwips, QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
    , m_messages(messages)
    , m_margins(margins)
    , m_paper(paperTwips)
{
    setObjectName(u"Preview_pagesetup"_s);
    auto layout = [&](int n) { return texts.text(u"layout"_s, n); };
    setWindowTitle(layout(25));

    auto *orientationFrame = new QGroupBox(layout(25), this);
    orientationFrame->setObjectName(u"Frame1"_s);
    m_portrait = new QRadioButton(layout(13), orientationFrame);
    m_portrait->setObjectName(u"porientation_0"_s);
    m_landscape = new QRadioButton(layout(14), orientationFrame);
    m_landscape->setObjectName(u"porientation_1"_s);
    (orientation == PageOrientation::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto *orientationBox = new QVBoxLayout(orientationFrame);
    for (QRadioButton *b : {m_portrait, m_landscape}) {
        b->setAccessibleName(b->text());
        orientationBox->addWidget(b);
    }

    auto *marginFrame = new QGroupBox(layout(15), this);
    marginFrame->setObjectName(u"Frame2_1"_s);
    auto *marginForm = new QFormLayout(marginFrame);
    // This order is shared with the label texts 16 to 19 and with accept(), which reads the boxes
    // by the same index; change it in all of them or margins swap sides.
    const std::array<int, 4> values{margins.left, margins.right, margins.top, margins.bottom};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        auto *box = new QLineEdit(inches(values.at(i)), marginFrame);
        box->setObjectName(u"pagemargin_%1"_s.arg(i));
        box->setAlignment(Qt::AlignRight);
        box->setAccessibleName(layout(16 + int(i)));
        auto *label = new QLabel(layout(16 + int(i)), marginFrame);
        label->setObjectName(u"Label2_%1"_s.arg(i));
        label->setBuddy(box);
        marginForm->addRow(label, box);
        m_boxes.at(i) = box;
    }

    auto *zoomFrame = new QGroupBox(layout(22), this);
    zoomFrame->setObjectName(u"Frame2_0"_s);
    m_zoom = new QComboBox(zoomFrame);
    m_zoom->setObjectName(u"Combo1"_s);
    // Entries are added in the order of the zoom list, so the position in the combo box is the
    // zoom index and zoomIndex() needs no translation.
    for (int i = 0; i < PreviewZoom::Count; ++i) {
        const int entry = PreviewZoom::layoutEntry(i);
        m_zoom->addItem(PreviewZoom::text(i, entry > 0 ? layout(entry) : QString()));
    }
    // With an unknown index nothing is selected, and zoomIndex() gives -1 until the user picks an
    // entry.
    m_zoom->setCurrentIndex(PreviewZoom::isValid(zoomIndex) ? zoomIndex : -1);
    m_zoom->setAccessibleName(layout(23));
    auto *zoomLabel = new QLabel(layout(23), zoomFrame);
    zoomLabel->setObjectName(u"Label1"_s);
    zoomLabel->setBuddy(m_zoom);
    auto *zoomBox = new QHBoxLayout(zoomFrame);
    zoomBox->addWidget(zoomLabel);
    zoomBox->addWidget(m_zoom, 1);

    auto *ok = new QPushButton(layout(85), this);
    ok->setObjectName(u"Command2_0"_s);
    ok->setDefault(true);
    auto *cancel = new QPushButton(layout(24), this);
    cancel->setObjectName(u"Command2_1"_s);
    for (QPushButton *b : {ok, cancel})
        b->setAccessibleName(b->text());
    // Goes to the override below, so the margins are checked before the dialog can close with OK.
    connect(ok, &QPushButton::clicked, this, &Preview_pagesetup::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(orientationFrame);
    top->addWidget(marginFrame);
    main->addLayout(top);
    main->addWidget(zoomFrame);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
    m_boxes.front()->setFocus();
}

// An inch has 1440 twips, so 1080 becomes "0.75". The decimal sign is a point whatever the
// system's locale.
QString Preview_pagesetup::inches(int twips)
{
    return QString::number(twips / 1440.0, 'f', 2);
}

// "1,5" becomes 1.5 and gives 2160 twips. An empty text or one with two separators, such as
// "1.000,5", gives nothing.
std::optional<int> Preview_pagesetup::twipsOf(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.'); // a German decimal comma
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > 100)
        return std::nullopt;
    return int(std::lround(value * 1440));
}

PageOrientation Preview_pagesetup::orientation() const
{
    return m_landscape->isChecked() ? PageOrientation::Landscape : PageOrientation::Portrait;
}

int Preview_pagesetup::zoomIndex() const
{
    return m_zoom->currentIndex();
}

void Preview_pagesetup::accept()
{
    std::array<std::optional<int>, 4> twips;
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        twips.at(i) = twipsOf(m_boxes.at(i)->text());
    // Same order as the boxes, so that old.at(i) belongs to box i.
    const std::array<int, 4> old{m_margins.left, m_margins.right, m_margins.top, m_margins.bottom};
    bool refused = false;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (!twips.at(i)) {
            // Only the unreadable box goes back to its stored value; the others keep what was
            // typed. The loop runs on, so that several bad boxes are put right in one go.
            m_boxes.at(i)->setText(inches(old.at(i)));
            refused = true;
        }
    }
    // The fields here run top, bottom, left, right, unlike the boxes, hence the indices 2, 3, 0,
    // 1. The fallbacks only fill the gaps of a refused input, which is never stored.
    PrintMargins chosen{twips[2].value_or(m_margins.top), twips[3].value_or(m_margins.bottom),
                        twips[0].value_or(m_margins.left), twips[1].value_or(m_margins.right)};
    const bool landscape = orientation() == PageOrientation::Landscape;
    // The longer side becomes the width in landscape and the height in portrait: paper of 12240 by
    // 15840 is checked as 15840 wide and 12240 high in landscape.
    const int width = landscape ? qMax(m_paper.width(), m_paper.height())
                                : qMin(m_paper.width(), m_paper.height());
    const int height = landscape ? qMin(m_paper.width(), m_paper.height())
                                 : qMax(m_paper.width(), m_paper.height());
    // Margins can be fine one by one and still leave no room together. No single box is to blame
    // then, so all four return to their stored values.
    if (!refused && !leavesPrintableArea(chosen, width, height)) {
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            m_boxes.at(i)->setText(inches(old.at(i)));
        refused = true;
    }
    if (refused) {
        m_messages.tell(MessageTexts::text(m_texts, MessageTexts::MarginRefused),
                        u"VARENO-Hinweis"_s, MessagePort::Icon::Exclamation);
        // Leaving without QDialog::accept() keeps the dialog open for another try.
        return;
    }
    // Stored before closing, so that margins() already gives the new values when exec() returns.
    m_margins = chosen;
    QDialog::accept();
}
