/*
 * Edits one group of calculation settings as a two-column grid on top of SettingsEditor. setUp()
 * prepares the configuration, remembers the part lengths and binds the rows; edits then go
 * straight into the shared configuration through the base class. Changes in rows 4 to 6 redraw a
 * sample cell. On closing, save() limits the values, writes them and compares the part lengths
 * with the remembered ones. The context's config, program, texts and port are used unchecked, so
 * they must be set.
 */
#include "editors/c200/ui/c200_ftconfig_cfg.h"

#include "calcconfig/calc_config_write_report.h"
#include "calcconfig/config_state.h"
#include "calcconfig/write_calc_config.h"
#include "editors/framework/editor_context.h"
#include "editors/framework/grid_model.h"
#include "editors/framework/ui/editor_toolbar.h"
#include "editors/framework/ui/grid_view.h"
#include "shell/folder_activation.h"
#include "shell/program_state.h"
#include "store/dialog_texts.h"
#include "store/message_port.h"

#include <QMdiArea>

using namespace Qt::StringLiterals;

C200_FTConfig_CFG::C200_FTConfig_CFG(EditorContext &context, QWidget *parent)
    : SettingsEditor(context, editorOptions(), parent)
{
    setObjectName(u"C200_FTConfig_CFG"_s);
}

// Runs as an argument of the base constructor, before any part of the editor exists, so it must
// not touch members.
SettingsEditor::Options C200_FTConfig_CFG::editorOptions()
{
    Options options;
    options.code = u"C200"_s;
    options.webPage = u"C200_Grundkonfiguration.html"_s;
    options.widthTwips = 10500;
    options.maxGridWidthTwips = 10400;
    options.shareMarginTwips = 900;
    options.columnShares = {0.7, 0.3};
    return options;
}

void C200_FTConfig_CFG::setUp()
{
    const DialogTexts &texts = *context().texts;
    setWindowTitle(u"C200: "_s + texts.text(u"FTConfig"_s, 9));
    toolbarInit();
    // This order matters: the lengths are remembered after the preparation, so only later changes
    // count in save(), and the rows read the prepared values.
    C200::prepareForEditing(*context().config, *context().program);
    m_partLengths = C200::partLengths(context().config->calc);
    setRows(C200::rows(*context().config, *context().program, texts));
    showSample();
}

void C200_FTConfig_CFG::toolbarInit()
{
    const DialogTexts &texts = *context().texts;
    EditorToolbar *bar = toolbar();
    bar->clear();
    bar->addButton(u"back"_s, u"back"_s, texts.text(u"FTConfig"_s, 21));
    bar->addButton(u"up"_s, u"main"_s, texts.text(u"C00"_s, 18));
    bar->addButton(u"next"_s, u"next"_s, texts.text(u"C00"_s, 11));
    bar->addSeparatorButton();
    bar->addButton(u"print"_s, u"preview"_s, u"print"_s);
    bar->addSeparatorButton();
    bar->addButton(u"help"_s, u"help"_s, u"PDF-Help-File"_s);
}

// Overwrites the value cell of SampleRow directly in the model, so it has to run after setRows(),
// which fills the grid anew.
void C200_FTConfig_CFG::showSample()
{
    const C200::SampleCell sample = C200::sampleCell(context().config->calc);
    GridModel *model = grid()->gridModel();
    model->setText(C200::SampleRow, 2, sample.text);
    model->setForeground(C200::SampleRow, 2, sample.foreground);
}

void C200_FTConfig_CFG::rowChanged(int row)
{
    // Grid rows count from 1: an edit in row 5 redraws the sample, one in row 7 does not. The
    // numbers must follow if C200::rows changes its order.
    if (row >= 4 && row <= 6)
        showSample();
}

// Replaces the base version without calling it, so the files are written here once.
void C200_FTConfig_CFG::save()
{
    ConfigState &config = *context().config;
    ProgramState &program = *context().program;
    C200::applyClosingLimits(config.calc);
    // FirmFolder is read for the write only after the program state has gone through
    // ActivateFolder.
    ActivateFolder(program, config.folder);
    const DialogTexts &texts = *context().texts;
    reportCalcConfigWrite(WriteCalcConfig(config.calc, program.FirmFolder), texts,
                          *context().port);
    // Compares the limited values, after the files have been written; the message cannot hold back
    // the save.
    if (C200::partLengths(config.calc) != m_partLengths) {
        context().port->tell(texts.text(u"FTConfig2"_s, 4), texts.text(u"FTConfig2"_s, 3),
                             MessagePort::Icon::Question);
    }
}

QMdiSubWindow *openC200(QMdiArea *area, EditorContext &context)
{
    auto *editor = new C200_FTConfig_CFG(context);
    QMdiSubWindow *window = editor->openIn(area);
    // Must follow openIn(): before that the editor has no QMdiArea among its parents and
    // showHelpPage() would return without doing anything.
    editor->showHelpPage(u"ft_C200-01.rtf"_s);
    return window;
}
