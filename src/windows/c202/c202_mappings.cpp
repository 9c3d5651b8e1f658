/*
 * Builds the two-column grid of C202, one row for each default variant description, with every
 * text cell made on the matching string in calc.
 */
#include "windows/c202/c202_mappings.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "store/dialog_texts.h"

using namespace Qt::StringLiterals;

namespace C202 {

EditorGrid grid(CalcConfig &calc, const DialogTexts &texts)
{
    EditorGrid g;
    EditorColumn labels;
    EditorColumn descriptions;
    descriptions.header = texts.text(u"C202"_s, 3);
    descriptions.commit = CommitWhen::AtSave; // the grid reacts to no cell events
    g.columns = {labels, descriptions};
    g.helpPerRow = false;
    g.shareMarginTwips = 900;
    g.columnShares = {0.25, 0.75};
    const QString caption = texts.text(u"C202"_s, 4);
    // Counts from 1, as the labels do: the rows end in "  1" to "  4" and use elements 1 to 4;
    // element 0 is not shown.
    for (int k = 1; k <= DescriptionCount; ++k) {
        g.rows.append(EditorRows::labelled(
            caption + u"  "_s + QString::number(k),
            EditorCells::text(calc.VariantenBeschreibung[k], DescriptionLength)));
    }
    return g;
}

} // namespace C202
