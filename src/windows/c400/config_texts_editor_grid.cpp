/*
 * Describes a text group as a two-column editor grid, with the locked default beside the editable
 * text. Each editable cell is made from the string in config that its entry points to, so config
 * has to outlive the grid.
 */
#include "windows/c400/config_texts_editor_grid.h"

#include "grid/editor_cells.h"
#include "store/dialog_texts.h"
#include "windows/c400/config_text_groups.h"

using namespace Qt::StringLiterals;

namespace ConfigTextGroups {

EditorGrid editorGrid(ConfigState &config, const DialogTexts &texts, int group)
{
    EditorGrid grid;
    EditorColumn defaults;
    defaults.header = texts.text(u"FTConfig5"_s, 1);
    defaults.type = CellType::text(MaxTextLength);
    defaults.locked = true;
    EditorColumn inUse;
    inUse.header = texts.text(u"FTConfig5"_s, 2);
    inUse.type = CellType::text(MaxTextLength);
    inUse.commit = CommitWhen::AtSave;
    grid.columns = {defaults, inUse};
    grid.columnShares = {0.5, 0.5};
    grid.shareMarginTwips = 900;
    // The editor's one help page stays while the user moves and steps.
    grid.helpPerRow = false;
    for (const Entry &entry : entries(config, texts, group)) {
        // The default is cut to 200 characters for its cell only; the text in use is passed uncut,
        // together with the limit.
        grid.rows.append(EditorRows::labelled(entry.languageDefault.left(MaxTextLength),
                                              EditorCells::text(*entry.inUse, MaxTextLength)));
    }
    return grid;
}

} // namespace ConfigTextGroups
