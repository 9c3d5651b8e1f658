/*
 * Builds the two editable grids of the import definition and the texts that go with them. Each
 * builder sets up an EditorGrid with its columns and then appends one row per prefix or list
 * field, made from the fields of the CalcConfig it was given; that configuration has to outlive
 * the grids. The captions from fieldTitles() serve both as row labels of the border grid and as
 * the names withoutBordersText() puts in its message, which keeps the two in step.
 */
#include "windows/c501/import_definition_grids.h"

#include "calcconfig/calc_config.h"
#include "grid/editor_cells.h"
#include "grid/grid_conventions.h"
#include "import/fixed_width_cut.h"
#include "store/dialog_texts.h"
#include "store/message_texts.h"

using namespace Qt::StringLiterals;

namespace {

// The background of the borders of a field that reads nothing, and of those
// of a field that reads.
const QColor noBorders(255, 208, 208);
const QColor withBorders(Qt::white);

QString c501(const DialogTexts &texts, int entry)
{
    return texts.text(u"C501"_s, entry);
}

NumberSeparators separatorsOf(const CalcConfig &config)
{
    return GridConventions::separators(config.SpezielleVorgabenGrids == 1, config.Dezimaltrennung,
                                       config.Tausendertrennung);
}

// A whole character position: 0 up to the largest end file 05 can hold.
CellType positionType()
{
    return CellType::number(0).forWholeField(0, 32767);
}

} // namespace

namespace ImportDefinitionGrids {

QStringList fieldTitles(const DialogTexts &texts)
{
    // The position in the list is the field number less one. Fields 5 to 10 pair two captions with
    // the numbers 1 to 3, so field 8 stands at index 7 and reads as entry 15 followed by 2.
    const auto t = [&texts](int entry) { return c501(texts, entry); };
    return {t(11),           t(12),           t(22),           t(13),           t(14) + u" 1"_s,
            t(15) + u" 1"_s, t(14) + u" 2"_s, t(15) + u" 2"_s, t(14) + u" 3"_s, t(15) + u" 3"_s};
}

EditorGrid prefixGrid(CalcConfig &config, const DialogTexts &texts)
{
    EditorGrid grid;
    grid.name = u"grid1"_s;
    grid.helpPerRow = false;
    grid.numberSeparators = separatorsOf(config);
    grid.shareMarginTwips = 80;
    // The prefix column is the wider: its heading is the longer.
    grid.columnShares = {0.4, 0.6};
    grid.columns = {EditorColumn{.header = c501(texts, 19), .locked = true},
                    EditorColumn{.header = c501(texts, 20), .type = CellType::text()}};
    const QStringList labels{c501(texts, 7) + u" 1"_s, c501(texts, 7) + u" 2"_s,
                             c501(texts, 7) + u" 3"_s, c501(texts, 8),
                             c501(texts, 9),           c501(texts, 10)};
    // Zuordnung is addressed by k itself, from 1, while the labels count from 0: k = 4 pairs
    // Zuordnung[4] with the label of entry 8.
    for (int k = 1; k <= PrefixCount; ++k)
        grid.rows.append(
            EditorRows::labelled(labels.at(k - 1), EditorCells::text(config.import.Zuordnung[k])));
    return grid;
}

EditorGrid borderGrid(CalcConfig &config, const DialogTexts &texts)
{
    EditorGrid grid;
    grid.name = u"grid3"_s;
    grid.helpPerRow = false;
    grid.numberSeparators = separatorsOf(config);
    grid.shareMarginTwips = 450;
    // Room for the headings of the two border columns.
    grid.columnShares = {0.4, 0.3, 0.3};
    ImportDefinition &definition = config.import;
    // Both borders of a field that reads nothing stand out.
    const auto colour = [&definition](int row, const QVariant &) {
        // Looked up anew at each call through the captured reference, so the colour follows the
        // current borders. The answer depends on the row alone, which gives start and end the same
        // colour.
        return FixedWidthCut::Borders(definition).has(row) ? withBorders : noBorders;
    };
    grid.columns = {EditorColumn{.header = c501(texts, 16), .locked = true},
                    EditorColumn{.header = c501(texts, 17), .colour = colour},
                    EditorColumn{.header = c501(texts, 18), .colour = colour}};
    const QStringList labels = fieldTitles(texts);
    for (int f = 1; f <= FieldCount; ++f) {
        // Slot f belongs to field f, so this loop leaves slot 0 of the array untouched.
        FixedWidthColBorder &border = definition.FixedWidthColBorders[std::size_t(f)];
        EditorCell start = EditorCells::number(border.Start, positionType());
        EditorCell end = EditorCells::number(border.End, positionType());
        start.whenEmptied = 0;
        end.whenEmptied = 0;
        grid.rows.append(EditorRow{{EditorCells::label(labels.at(f - 1)), start, end}, {}});
    }
    return grid;
}

QString withoutBordersText(const CalcConfig &config, const DialogTexts &texts)
{
    const QList<int> fields = FixedWidthCut::fieldsWithoutBorders(config.import);
    if (fields.isEmpty())
        return {};
    const QStringList titles = fieldTitles(texts);
    QStringList named;
    // Field numbers start at 1: field 3 takes the title at index 2.
    for (const int f : fields)
        named.append(titles.at(f - 1));
    return MessageTexts::text(texts, MessageTexts::FieldsWithoutBorders).arg(named.join(u", "_s));
}

} // namespace ImportDefinitionGrids
