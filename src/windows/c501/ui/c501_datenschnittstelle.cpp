/*
 * Runs the window that edits the import definition, previews an article list and imports it. The
 * constructor only creates the controls; setUp() then fills them from the configuration and
 * declares the two definition grids. The stored DatenFormat decides which controls show:
 * chooseFormat() writes it and importFlag() brings the controls in line with it. testImport()
 * reads a list into the preview, while runImport() also writes it to the database and hands its
 * outcome to tellResult(). During a run m_running keeps the window open and turns away a second
 * start. Whatever shows or hides a label ends in placeGrids(), which lays out the window by hand.
 */
#include "windows/c501/ui/c501_datenschnittstelle.h"

#include "calcconfig/config_state.h"
#include "grid/grid_conventions.h"
#include "grid/window_look.h"
#include "import/fixed_width_list.h"
#include "kit/cancellable_progress.h"
#include "kit/editor_toolbar.h"
#include "kit/grid_view.h"
#include "kit/toolbar_keys.h"
#include "kit/window_context.h"
#include "kit/window_host.h"
#include "store/data_paths.h"
#include "store/dialog_texts.h"
#include "store/legacy_path.h"
#include "store/message_port.h"
#include "store/message_texts.h"
#include "store/open_or_run.h"
#include "store/twips.h"
#include "windows/c501/article_preview_model.h"
#include "windows/c501/import_definition_grids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString fixedWidth = u"FixedWidth"_s;
const QString workbook = u"EXCEL"_s;
const QString noticeTitle = u"VARENO-Hinweis"_s;
const QString errorTitle = u"VARENO-Error"_s;

// Captions from the dialog texts carry no mnemonics: each control takes the
// first free letter that starts a word, else any free letter.
QString withMnemonic(const QString &caption, QSet<QChar> &used)
{
    QString text = caption;
    // Qt shows a doubled ampersand as a plain one, so those of the caption are escaped before the
    // marker goes in.
    text.replace(u'&', u"&&"_s);
    const auto free = [&used](QChar c) { return c.isLetter() && !used.contains(c.toLower()); };
    qsizetype at = -1;
    // With t already used, "Test Run" passes over T and takes R, which gives "Test &Run".
    for (qsizetype i = 0; i < text.size() && at < 0; ++i) {
        const bool wordStart = i == 0 || text.at(i - 1).isSpace();
        if (wordStart && free(text.at(i)))
            at = i;
    }
    // Reached with at still -1 only when no word starts with a free letter. A letter directly
    // behind an ampersand is passed over, so the marker never joins an escaped pair.
    for (qsizetype i = 0; i < text.size() && at < 0; ++i) {
        if (free(text.at(i)) && (i == 0 || text.at(i - 1) != u'&'))
            at = i;
    }
    // Every usable letter is taken: the caption stays without a mnemonic and the set is left as it
    // was.
    if (at < 0)
        return text;
    // Kept in lower case, as the test above compares, so that R and r count as one key. The letter
    // is noted before the insertion moves it.
    used.insert(text.at(at).toLower());
    return text.insert(at, u'&');
}

// Only the first character of the setting counts; an empty setting means a comma.
QChar decimalSeparatorOf(const CalcConfig &calc)
{
    return calc.Dezimaltrennung.isEmpty() ? QChar(u',') : calc.Dezimaltrennung.front();
}

} // namespace

// editorOptions() is evaluated before the base class is constructed, so it must not rely on any
// member of the window.
C501_Datenschnittstelle::C501_Datenschnittstelle(WindowContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
    , m_preview(new ArticlePreviewModel(this))
{
    setObjectName(u"C501_Datenschnittstelle"_s);
    buildControls();
}

C501_Datenschnittstelle::~C501_Datenschnittstelle() = default;

SettingsEditor::Options C501_Datenschnittstelle::editorOptions()
{
    Options options;
    options.code = u"C501"_s;
    options.webPage = u"C501_Datenschnittstelle.html"_s;
    options.widthTwips = 0; // maximized
    options.saves = EditorStore::CalcConfig;
    options.savesOnAnyClose = false;
    return options;
}

QString C501_Datenschnittstelle::c501(int entry) const
{
    return context().texts.text(u"C501"_s, entry);
}

void C501_Datenschnittstelle::buildControls()
{
    Frame3D1 = new QGroupBox(this);
    Frame3D1->setObjectName(u"Frame3D1"_s);
    Opt1[1] = new QRadioButton(Frame3D1);
    Opt1[1]->setObjectName(u"Opt1_1"_s);
    Opt1[0] = new QRadioButton(Frame3D1);
    Opt1[0]->setObjectName(u"Opt1_0"_s);
    m_formats = new QButtonGroup(this);
    // The ids are the option numbers that chooseFormat() receives: 0 for the fixed-width list, 1
    // for the workbook.
    m_formats->addButton(Opt1[0], 0);
    m_formats->addButton(Opt1[1], 1);
    Check3D3 = new QCheckBox(Frame3D1);
    Check3D3->setObjectName(u"Check3D3"_s);
    Check3D1 = new QCheckBox(Frame3D1);
    Check3D1->setObjectName(u"Check3D1"_s);
    Check3D2 = new QCheckBox(Frame3D1);
    Check3D2->setObjectName(u"Check3D2"_s);
    Text1 = new QLineEdit(u"100"_s, Frame3D1);
    Text1->setObjectName(u"Text1"_s);
    Text1->setMaximumWidth(Twips::toPixels(1200));

    auto *options = new QGridLayout(Frame3D1);
    options->addWidget(Opt1[1], 0, 0, 1, 2);
    options->addWidget(Opt1[0], 1, 0, 1, 2);
    options->addWidget(Check3D3, 2, 0, 1, 2);
    options->addWidget(Check3D1, 3, 0, 1, 2);
    options->addWidget(Check3D2, 4, 0);
    options->addWidget(Text1, 4, 1);
    options->setColumnStretch(0, 1);
    options->setRowStretch(5, 1);

    BorderNote = new QLabel(this);
    BorderNote->setObjectName(u"BorderNote"_s);
    BorderNote->setWordWrap(true);
    BorderNote->setStyleSheet(u"color: #ff0000;"_s); // the warning colour of the editors
    ImportStatus = new QLabel(this);
    ImportStatus->setObjectName(u"ImportStatus"_s);
    ImportStatus->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                          Qt::LinksAccessibleByKeyboard);
    // The link is the file URL that tellResult() wrote into the text; it is turned back into a
    // local path before it is opened.
    connect(ImportStatus, &QLabel::linkActivated, this,
            [](const QString &link) { OpenOrRun(QUrl(link).toLocalFile()); });
    ImportStatus->hide();

    grid2 = new GridView(this);
    grid2->setObjectName(u"grid2"_s);
    grid2->setModel(m_preview);
    grid2->setRowHeadersVisible(true);
    // Tab leaves the preview instead of stepping through its cells.
    grid2->setTabKeyNavigation(false);
    grid2->hide();

    com3 = new QPushButton(toolbar());
    com3->setObjectName(u"com3"_s);
    Com1 = new QPushButton(toolbar());
    Com1->setObjectName(u"Com1"_s);
    Panel3D1 = new QLineEdit(u"0"_s, toolbar());
    Panel3D1->setObjectName(u"Panel3D1"_s);
    Panel3D1->setReadOnly(true);
    Panel3D1->setFocusPolicy(Qt::NoFocus);
    Panel3D1->setAlignment(Qt::AlignCenter);
    connect(com3, &QPushButton::clicked, this, &C501_Datenschnittstelle::testImport);
    connect(Com1, &QPushButton::clicked, this, &C501_Datenschnittstelle::runImport);

    // One choice toggles two buttons, the old one off and the new one on; only the second counts.
    // m_settingFormat is set while importFlag() checks the buttons itself, which would otherwise
    // lead back into chooseFormat() and from there into importFlag() again.
    connect(m_formats, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on && !m_settingFormat)
            chooseFormat(id);
    });
}

void C501_Datenschnittstelle::setUp()
{
    WindowContext &ctx = context();
    CalcConfig &calc = ctx.config.calc;
    setCaptions();
    toolbarInit();
    // In the order of ImportDefinitionGrids::PrefixGrid and BorderGrid.
    setGrids({ImportDefinitionGrids::prefixGrid(calc, ctx.texts),
              ImportDefinitionGrids::borderGrid(calc, ctx.texts)});
    // Every opening starts without the extra fields.
    Check3D3->setChecked(false);
    // Comes after setGrids(), because it shows or hides the border grid.
    importFlag();

    m_preview->setFieldTitles(ImportDefinitionGrids::fieldTitles(ctx.texts));
    m_preview->setNumberForm(decimalSeparatorOf(calc),
                             GridConventions::separators(calc.SpezielleVorgabenGrids == 1,
                                                         calc.Dezimaltrennung,
                                                         calc.Tausendertrennung));
    grid2->setAccessibleName(c501(26));
    grid(ImportDefinitionGrids::PrefixGrid)->setAccessibleName(c501(19) + u" / "_s + c501(20));
    grid(ImportDefinitionGrids::BorderGrid)
        ->setAccessibleName(c501(16) + u" / "_s + c501(17) + u" / "_s + c501(18));
    setTabOrders();
    ctx.host.refreshCaption();
}

void C501_Datenschnittstelle::setCaptions()
{
    setWindowTitle(u"C501: "_s + c501(30));
    Frame3D1->setTitle(c501(21));
    // One set for all captions keeps the mnemonics apart, and the order of the calls decides who
    // chooses first: the workbook option takes M, then the ASCII option takes A, and later
    // captions have to do without both.
    QSet<QChar> used;
    Opt1[1]->setText(withMnemonic(u"MS-EXCEL®-97-"_s + c501(31), used));
    Opt1[0]->setText(withMnemonic(u"ASCII - "_s + c501(1), used));
    Check3D3->setText(withMnemonic(c501(32) + u" ("_s + c501(33) + u" MS-EXCEL®)"_s, used));
    Check3D1->setText(withMnemonic(u"1. "_s + c501(2), used));
    Check3D2->setText(withMnemonic(c501(4), used));
    com3->setText(withMnemonic(c501(26), used));
    Com1->setText(withMnemonic(c501(28), used));
    Text1->setAccessibleName(c501(4));
    Panel3D1->setAccessibleName(c501(27));
    BorderNote->setAccessibleName(c501(16));
}

void C501_Datenschnittstelle::toolbarInit()
{
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(ToolbarKey::Back, u"back"_s, c501(23));
    bar->addButton(ToolbarKey::Up, u"main"_s, c501(24));
    bar->addButton(ToolbarKey::Next, u"next"_s, c501(25));
    bar->addSeparatorButton();
    // The two keys and the progress box stand in the toolbar, in places of
    // their own widths.
    com3->setFixedWidth(Twips::toPixels(3000));
    com3->setToolTip(c501(26));
    bar->addWidget(com3)->setObjectName(u"Com3"_s);
    bar->addSeparatorButton();
    Panel3D1->setFixedWidth(Twips::toPixels(2000));
    Panel3D1->setToolTip(c501(27));
    QFont panelFont = Panel3D1->font();
    panelFont.setPointSize(bar->largePictures() ? 14 : 12);
    Panel3D1->setFont(panelFont);
    bar->addWidget(Panel3D1)->setObjectName(u"Panel3D1"_s);
    bar->addSeparatorButton();
    Com1->setFixedWidth(Twips::toPixels(3000));
    Com1->setToolTip(c501(28));
    bar->addWidget(Com1)->setObjectName(u"Com1"_s);
    bar->addSeparatorButton();
    bar->addButton(ToolbarKey::Help, u"help"_s, c501(29));
}

void C501_Datenschnittstelle::setTabOrders()
{
    // The definition first, then the options, the two keys and the preview.
    // F6 leaves a grid, whose Tab moves between its cells.
    QList<QWidget *> order{grid(ImportDefinitionGrids::PrefixGrid),
                           grid(ImportDefinitionGrids::BorderGrid),
                           Opt1[1],
                           Opt1[0],
                           Check3D3,
                           Check3D1,
                           Check3D2,
                           Text1,
                           com3,
                           Com1,
                           grid2};
    // Qt links the controls in pairs, so each call has to continue from the control that the call
    // before it placed.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void C501_Datenschnittstelle::importFlag()
{
    // A reference into the configuration: an empty format is not just shown as the workbook but
    // stored as such. An unknown format is left as it stands.
    QString &format = context().config.calc.import.DatenFormat;
    m_settingFormat = true;
    if (format.isEmpty())
        format = workbook;
    if (format == fixedWidth) {
        Opt1[0]->setChecked(true);
    } else if (format == workbook) {
        Opt1[1]->setChecked(true);
    } else {
        // A format of another kind selects no option.
        m_formats->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, hence the exclusiveness
        // is lifted for these two calls and restored afterwards.
        Opt1[0]->setChecked(false);
        Opt1[1]->setChecked(false);
        m_formats->setExclusive(true);
    }
    m_settingFormat = false;
    Check3D3->setEnabled(format == workbook);
    // The pointer is tested because the grid may not exist yet.
    if (GridView *borders = grid(ImportDefinitionGrids::BorderGrid))
        borders->setVisible(format == fixedWidth);
    showBorderNote();
}

void C501_Datenschnittstelle::chooseFormat(int option)
{
    QString &format = context().config.calc.import.DatenFormat;
    if (option == 0) {
        format = fixedWidth;
        // The extra fields belong to the workbook alone. The tick is removed for good: going back
        // to the workbook enables the box again but leaves it empty.
        Check3D3->setChecked(false);
    } else {
        format = workbook;
    }
    importFlag();
}

void C501_Datenschnittstelle::showBorderNote()
{
    const CalcConfig &calc = context().config.calc;
    const QString note = calc.import.DatenFormat == fixedWidth
                             ? ImportDefinitionGrids::withoutBordersText(calc, context().texts)
                             : QString();
    BorderNote->setText(note);
    BorderNote->setVisible(!note.isEmpty());
    // The note takes room above the preview, so its coming, going or change of length moves what
    // lies below.
    placeGrids();
}

void C501_Datenschnittstelle::valueChanged(int grid, int row, int column)
{
    using namespace ImportDefinitionGrids;
    // A changed prefix affects neither the border colours nor the note.
    if (grid != BorderGrid)
        return;
    // Both borders of the row show anew whether the field reads anything.
    refreshLook(BorderGrid, row, column == StartColumn ? EndColumn : StartColumn);
    showBorderNote();
}

ImportOptions C501_Datenschnittstelle::importOptions() const
{
    ImportOptions options;
    options.removeSortCharacter = Check3D1->isChecked();
    options.costBasisOverride = Check3D2->isChecked();
    options.costBasis = Text1->text();
    // A tick counts only while the box is enabled, which importFlag() allows for the workbook
    // format alone.
    options.extraFields = Check3D3->isChecked() && Check3D3->isEnabled();
    // Only the address is passed on, so the options must not outlive the window's context.
    options.reportTexts = &context().texts;
    return options;
}

void C501_Datenschnittstelle::clearPreview()
{
    m_preview->clear();
    setProgressText(u"0"_s);
}

void C501_Datenschnittstelle::showPreview(ArticleListRows rows, bool longForm)
{
    // The rows come by value: testImport() moves its list in, while runImport() passes a copy
    // because it still needs its own.
    m_preview->setRows(std::move(rows), longForm);
    grid2->show();
    placeGrids();
    // The rows on the screen decide the widths; 20,000 rows are not measured.
    grid2->horizontalHeader()->setResizeContentsPrecision(0);
    grid2->verticalHeader()->setResizeContentsPrecision(0);
    // Has to follow the placing and the precision: with a precision of 0 Qt measures the visible
    // rows, and how many those are depends on the grid's height.
    sizePreviewColumns();
}

void C501_Datenschnittstelle::setProgressText(const QString &text)
{
    Panel3D1->setText(text);
    // The handler runs on; the box shows the count at once.
    Panel3D1->repaint();
}

void C501_Datenschnittstelle::testImport()
{
    // A click that arrives while runImport() is still working ends here.
    if (m_running)
        return;
    WindowContext &ctx = context();
    // Comes before the check of the format, so the settings are saved even when an unknown format
    // leaves nothing to read.
    save();
    clearPreview();
    ImportStatus->hide();
    const ImportDefinition &definition = ctx.config.calc.import;
    const bool longForm = definition.DatenFormat == workbook && importOptions().extraFields;
    if (definition.DatenFormat != fixedWidth && definition.DatenFormat != workbook)
        return;
    setProgressText(c501(6));
    ArticleListRows rows =
        ImportRun::readSource(ctx.paths, definition, importOptions().extraFields, ctx.messages);
    // A failed reading without a named problem gets no message here. The preview is filled in
    // either case with whatever rows came back.
    if (!rows.read && rows.problem != ListProblem::None)
        ctx.messages.tell(ImportRun::listProblemText(rows.problem, rows.path, ctx.texts),
                          noticeTitle, MessagePort::Icon::Exclamation);
    // Counted before the rows are moved away in the next step. A list of 12 records ends as
    // "12/12", an empty one as "0/0".
    const int count = int(rows.records.size());
    showPreview(std::move(rows), longForm);
    setProgressText(u"%1/%1"_s.arg(count));
}

void C501_Datenschnittstelle::runImport()
{
    if (m_running)
        return;
    WindowContext &ctx = context();
    const ImportDefinition &definition = ctx.config.calc.import;
    if (definition.DatenFormat != fixedWidth && definition.DatenFormat != workbook)
        return;
    // Taken once before the run, so reading, preview and import all work with the same choices.
    const ImportOptions options = importOptions();
    save();
    clearPreview();
    setProgressText(c501(6));
    ImportStatus->clear();
    ImportStatus->hide();

    // From here until the flag falls, closeEvent() refuses to close, handleKey() swallows the keys
    // and both import buttons do nothing.
    m_running = true;
    CancellableProgress progress(this, c501(28),
                                 MessageTexts::text(ctx.texts, MessageTexts::CancelCaption));
    // The progress object lives on this function's stack, and the connection ends with it.
    connect(&progress, &CancellableProgress::stepped, this, [this](qint64 done, qint64 total) {
        setProgressText(u"%1/%2"_s.arg(done).arg(total));
    });
    // Receivers get the address of a local object: it is valid only until this function returns
    // and must not be kept.
    Q_EMIT importStarted(&progress);
    // The fixed-width list is read within the run itself, so there are no rows to preview and the
    // grid is hidden.
    if (definition.DatenFormat == fixedWidth) {
        grid2->hide();
        m_result = ImportRun::run(ctx.paths, ctx.config.calc, options, ctx.messages, progress);
    } else {
        // The workbook is read once: into the preview, and from there imported.
        ArticleListRows rows =
            ImportRun::readSource(ctx.paths, definition, options.extraFields, ctx.messages);
        // A copy goes to the preview, since the next call moves the original into the import.
        showPreview(rows, options.extraFields);
        m_result = ImportRun::runWorkbookRows(ctx.paths, ctx.config.calc, options, std::move(rows),
                                              progress);
    }
    // Falls before the result is told, so the guards on keys and closing no longer hold while
    // messages are up.
    m_running = false;
    // Replaces the last step shown with the final figures: a run that ended after 40 of 50 rows
    // leaves "40/50".
    setProgressText(u"%1/%2"_s.arg(m_result.rowsDone).arg(m_result.rowsRead));
    tellResult(m_result);
}

void C501_Datenschnittstelle::tellResult(const ImportRunResult &result)
{
    WindowContext &ctx = context();
    if (!result.formatKnown)
        return;
    // At most one message comes from this chain, and the order ranks them: an unread source before
    // a database failure, and that before a cancellation. A cancelled run that also failed in the
    // database therefore reports the failure only.
    if (!result.sourceRead) {
        // A workbook that cannot be read has been told by its reader.
        if (result.sourceProblem != ListProblem::None)
            ctx.messages.tell(
                ImportRun::listProblemText(result.sourceProblem, result.sourcePath, ctx.texts),
                noticeTitle, MessagePort::Icon::Exclamation);
    } else if (result.databaseFailed()) {
        ctx.messages.tell(
            MessageTexts::text(ctx.texts, MessageTexts::ImportDatabaseFailed).arg(result.lostRows) +
                u'\n' + result.databaseError,
            errorTitle, MessagePort::Icon::Critical);
    } else if (result.cancelled) {
        ctx.messages.tell(ImportRun::cancelledText(result, ctx.texts), noticeTitle,
                          MessagePort::Icon::Information);
    }
    // Stands outside the chain, because the report can fail to be written whatever became of the
    // import.
    if (!result.reportError.isEmpty())
        ctx.messages.tell(MessageTexts::text(ctx.texts, MessageTexts::FileNotWritten) + u'\n' +
                              result.reportPath + u'\n' + result.reportError,
                          errorTitle, MessagePort::Icon::Critical);

    QString status;
    // Depends only on the source having been read, so a cancelled or failed run shows its figures
    // too. Each arg() fills the lowest placeholder left, which ties the text to the order read,
    // updated, added, skipped.
    if (result.sourceRead)
        status = MessageTexts::text(ctx.texts, MessageTexts::ImportFinished)
                     .arg(result.rowsRead)
                     .arg(result.updated)
                     .arg(result.added)
                     .arg(result.skipped.size());
    if (result.reportError.isEmpty() && !result.reportPath.isEmpty()) {
        // Both values go in with a single arg() call, so a percent sign followed by a digit in the
        // path is not taken for a placeholder. Escaping keeps characters such as & in a file name
        // from being read as markup.
        const QString link = u"<a href=\"%1\">%2</a>"_s.arg(
            QUrl::fromLocalFile(result.reportPath).toString().toHtmlEscaped(),
            result.reportPath.toHtmlEscaped());
        // The message text is escaped before the link is inserted; the other way round the link's
        // own tags would show as text.
        status +=
            (status.isEmpty() ? u""_s : u"  "_s) +
            MessageTexts::text(ctx.texts, MessageTexts::ImportReportAt).toHtmlEscaped().arg(link);
    }
    // The enclosing tag makes the label treat the status as rich text, without which the link
    // could not be clicked.
    ImportStatus->setText(status.isEmpty() ? QString() : u"<qt>"_s + status + u"</qt>"_s);
    ImportStatus->setVisible(!status.isEmpty());
    placeGrids();
}

bool C501_Datenschnittstelle::handleKey(const QString &key)
{
    // Nothing leaves the window while an import runs.
    if (m_running)
        return true;
    return SettingsEditor::handleKey(key);
}

void C501_Datenschnittstelle::closeEvent(QCloseEvent *event)
{
    // runImport() is still on the stack and goes on using the window's members after the import
    // returns, so the window has to stay.
    if (m_running) {
        event->ignore();
        return;
    }
    SettingsEditor::closeEvent(event);
}

void C501_Datenschnittstelle::placeGrids()
{
    const int top = placeToolbar();
    GridView *prefixes = grid(ImportDefinitionGrids::PrefixGrid);
    GridView *borders = grid(ImportDefinitionGrids::BorderGrid);
    // Without the two grids there is nothing to measure by; the layout waits for a call made once
    // they exist.
    if (!prefixes || !borders)
        return;
    const auto px = [](int twips) { return Twips::toPixels(twips); };
    // The options at the left, the two grids right of them, as high as the
    // border grid's ten rows.
    // Some room beyond what the options ask for, so no caption is cut.
    const QSize options = Frame3D1->sizeHint() + QSize(px(400), 0);
    const int rowHeight = borders->verticalHeader()->defaultSectionSize();
    // Heading, ten rows and the frame above and below: with a heading of 24, rows of 20 and a
    // frame of 1 pixel this gives 24 + 200 + 2 = 226. The band is at least that high, or higher if
    // the options need it.
    const int gridHeight = borders->horizontalHeader()->sizeHint().height() +
                           ImportDefinitionGrids::FieldCount * rowHeight +
                           2 * borders->frameWidth();
    const int band = qMax(options.height(), gridHeight);
    const int left = px(50);
    Frame3D1->setGeometry(left, top + px(50), options.width(), band);
    int x = left + options.width() + px(200);
    prefixes->setGeometry(x, top + px(50), px(6000), band);
    x += px(6000) + px(200);
    borders->setGeometry(x, top + px(50), px(6000), band);
    int y = top + px(50) + band;
    // From here y is the lower edge of what has been placed so far, and a hidden label takes no
    // room. isVisibleTo() also answers yes for a label that will show once the window itself does,
    // so the layout holds before the first showing.
    if (BorderNote->isVisibleTo(this)) {
        const int height = BorderNote->heightForWidth(px(6000));
        BorderNote->setGeometry(x, y + px(50), px(6000),
                                qMax(height, BorderNote->sizeHint().height()));
        y = BorderNote->geometry().bottom();
    }
    if (ImportStatus->isVisibleTo(this)) {
        ImportStatus->setGeometry(left, y + px(50), width() - px(100),
                                  ImportStatus->sizeHint().height());
        y = ImportStatus->geometry().bottom();
    }
    const int previewTop = y + px(100);
    // In a small window the differences can fall below zero; they are held at 0.
    grid2->setGeometry(left, previewTop, qMax(0, width() - px(100)),
                       qMax(0, height() - previewTop));
    // Shares are turned into widths from the grid's own width, hence only after the geometry is
    // set.
    for (const int i : {ImportDefinitionGrids::PrefixGrid, ImportDefinitionGrids::BorderGrid})
        grid(i)->setColumnShares(declaration(i).shareMarginTwips, declaration(i).columnShares);
    sizePreviewColumns();
}

void C501_Datenschnittstelle::sizePreviewColumns()
{
    // Shares of the preview's width less 900 twips, widened where the rows on
    // the screen need more, so that no text is cut.
    const QList<double> shares{0.15, 0.15, 0.07, 0.14, 0.08, 0.08, 0.08, 0.08, 0.08, 0.08};
    grid2->setColumnShares(900, shares);
    // An empty preview keeps the plain shares.
    if (m_preview->rowCount() == 0)
        return;
    for (int c = 0; c < m_preview->columnCount(); ++c) {
        // The share is noted first, because fitting to the contents overwrites it. It then acts as
        // a lower limit: with a share of 120 pixels, contents of 90 leave 120 and contents of 150
        // give 150.
        const int share = grid2->columnWidth(c);
        grid2->resizeColumnToContents(c);
        if (grid2->columnWidth(c) < share)
            grid2->setColumnWidth(c, share);
    }
}
