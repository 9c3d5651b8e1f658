/*
 * Builds the print dialog and turns the state of its widgets into print settings. No choice is
 * stored apart from the widgets: options(), printType() and the page numbers are read from them on
 * request, and applied() puts them together into a copy of the grid's settings. The printer is the
 * exception, a QPrinter owned by the dialog that choosePrinter changes in place, so a reference
 * from printer() ends with the dialog. Page setup is handed out through onPageSetup.
 */
#include "kit/preview_printdlg.h"

#include "store/dialog_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Check1 (0) … (6) and their layout texts.
constexpr std::array<int, 7> OptionTexts{7, 6, 10, 9, 2, 11, 3};
// The position in this list is the value printType() casts to PrintType, so the order has to
// follow that enum.
constexpr std::array<int, 4> RangeTexts{33, 34, 35, 36};

// Takes whole numbers that fit an int, with or without a sign; an empty text, "1.5" or an
// overflowing number fails.
bool isNumber(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

Preview_PrintDlg::Preview_PrintDlg(const DialogTexts &texts, QWidget *parent)
    : QDialog(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(u"Preview_PrintDlg"_s);
    setWindowTitle(texts.text(u"layout"_s, 4));
    auto layout = [&](int n) { return texts.text(u"layout"_s, n); };

    auto *optionsFrame = new QGroupBox(layout(8), this);
    optionsFrame->setObjectName(u"Frame2"_s);
    auto *optionsBox = new QVBoxLayout(optionsFrame);
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        auto *box = new QCheckBox(layout(OptionTexts.at(i)), optionsFrame);
        box->setObjectName(u"Check1_%1"_s.arg(i));
        box->setAccessibleName(box->text());
        box->setChecked(true); // every opening: all seven ticked
        optionsBox->addWidget(box);
        m_options.at(i) = box;
    }

    auto *rangeFrame = new QGroupBox(layout(5), this);
    rangeFrame->setObjectName(u"Frame1"_s);
    auto *rangeBox = new QGridLayout(rangeFrame);
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        auto *option = new QRadioButton(layout(RangeTexts.at(i)), rangeFrame);
        option->setObjectName(u"Option1_%1"_s.arg(i));
        option->setAccessibleName(option->text());
        // The first three options span the four columns. The last keeps to the first column and
        // leaves the others in its row to the from box, the "to" label and the to box.
        rangeBox->addWidget(option, int(i), 0, 1, i == 3 ? 1 : 4);
        // A change of choice toggles two buttons, the old one off and the new one on; only the
        // latter is acted upon.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                rangeChosen();
        });
        m_ranges.at(i) = option;
    }
    m_from = new QLineEdit(u"1"_s, rangeFrame);
    m_to = new QLineEdit(u"1"_s, rangeFrame);
    m_from->setObjectName(u"Text1_0"_s);
    m_to->setObjectName(u"Text1_1"_s);
    auto *to = new QLabel(u"to"_s, rangeFrame);
    to->setObjectName(u"Label1"_s);
    for (QLineEdit *box : {m_from, m_to}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(60);
        // Open only while the page range option is chosen, see rangeChosen().
        box->setEnabled(false);
        // A text that is not a number becomes "1".
        connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
            // Clearing the box counts as well, so it never stays empty while typing. textEdited
            // comes from the user's edits and not from setText(), so this does not call itself.
            if (!isNumber(text))
                box->setText(u"1"_s);
        });
    }
    m_from->setAccessibleName(layout(36) + u" 1"_s);
    m_to->setAccessibleName(layout(36) + u" 2"_s);
    to->setBuddy(m_to);
    rangeBox->addWidget(m_from, 3, 1);
    rangeBox->addWidget(to, 3, 2);
    rangeBox->addWidget(m_to, 3, 3);
    // Has to follow the creation of the four options and both page boxes: it fires toggled, and
    // rangeChosen() then uses them.
    m_ranges.at(0)->setChecked(true);

    auto *setup = new QPushButton(u"Setup"_s, this);
    setup->setObjectName(u"Command1"_s);
    auto *print = new QPushButton(layout(29), this);
    print->setObjectName(u"Command2"_s);
    print->setDefault(true);
    auto *printerSetup = new QPushButton(layout(37), this);
    printerSetup->setObjectName(u"Command4"_s);
    auto *cancel = new QPushButton(layout(24), this);
    cancel->setObjectName(u"Command3"_s);
    for (QPushButton *b : {setup, print, printerSetup, cancel}) {
        b->setAccessibleName(b->text());
        // Buttons in a dialog are auto-default unless told otherwise, and would take over Enter
        // once focused. This keeps Enter with print.
        b->setAutoDefault(b == print);
    }
    // Looked up at the click, so the function may be set after construction; calling an empty one
    // would throw.
    connect(setup, &QPushButton::clicked, this, [this] {
        if (onPageSetup)
            onPageSetup();
    });
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The result of exec() is not needed, since the system dialog writes the choice into the
    // printer it was given.
    choosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        dialog.exec();
    };
    connect(printerSetup, &QPushButton::clicked, this, [this] {
        if (choosePrinter)
            choosePrinter(*m_printer);
    });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(printerSetup);
    buttons->addWidget(setup);
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto *frames = new QVBoxLayout;
    frames->addWidget(optionsFrame);
    frames->addWidget(rangeFrame);
    auto *main = new QHBoxLayout(this);
    main->addLayout(frames);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Each call places its second widget right after its first, so the chain is built from front
    // to back: the buttons, the options, the ranges, then the page boxes.
    setTabOrder(print, printerSetup);
    setTabOrder(printerSetup, setup);
    setTabOrder(setup, cancel);
    setTabOrder(cancel, m_options.front());
    for (std::size_t i = 1; i < m_options.size(); ++i)
        setTabOrder(m_options.at(i - 1), m_options.at(i));
    setTabOrder(m_options.back(), m_ranges.front());
    for (std::size_t i = 1; i < m_ranges.size(); ++i)
        setTabOrder(m_ranges.at(i - 1), m_ranges.at(i));
    setTabOrder(m_ranges.back(), m_from);
    setTabOrder(m_from, m_to);
    print->setFocus();
}

// Defined here, where QPrinter is a complete type; the unique_ptr could not delete it from the
// header's forward declaration.
Preview_PrintDlg::~Preview_PrintDlg() = default;

// Runs for whichever option was switched on, so leaving the page range locks the boxes again.
// Choosing it puts the cursor straight into the from box.
void Preview_PrintDlg::rangeChosen()
{
    const bool pages = m_ranges.at(3)->isChecked();
    m_from->setEnabled(pages);
    m_to->setEnabled(pages);
    if (pages)
        m_from->setFocus();
}

// The indices follow OptionTexts, which labels the boxes; a reordering there has to be repeated
// here.
PrintOptions Preview_PrintDlg::options() const
{
    PrintOptions o;
    o.columnHeaders = m_options.at(0)->isChecked();
    o.rowHeaders = m_options.at(1)->isChecked();
    o.gridLines = m_options.at(2)->isChecked();
    o.border = m_options.at(3)->isChecked();
    o.onlyCellsWithData = m_options.at(4)->isChecked();
    o.colour = m_options.at(5)->isChecked();
    o.shadows = m_options.at(6)->isChecked();
    return o;
}

PrintType Preview_PrintDlg::printType() const
{
    for (std::size_t i = 0; i < m_ranges.size(); ++i) {
        if (m_ranges.at(i)->isChecked())
            return PrintType(i);
    }
    return PrintType::All;
}

// The box keeps its number while it is locked, so this gives a value for any range, 1 if nothing
// was typed.
int Preview_PrintDlg::firstPage() const
{
    return m_from->text().toInt();
}

int Preview_PrintDlg::lastPage() const
{
    return m_to->text().toInt();
}

PrintSettings Preview_PrintDlg::applied(const PrintSettings &grid) const
{
    // Starting from a copy carries over what the dialog does not ask for and leaves the grid's own
    // settings untouched.
    PrintSettings s = grid;
    s.setOptions(options());
    s.type = printType();
    s.firstPage = firstPage();
    s.lastPage = lastPage();
    return s;
}
