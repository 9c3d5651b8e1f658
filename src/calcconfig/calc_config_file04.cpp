/*
 * Builds the layout of file 04 from parts, because its length depends on label counts stored in
 * the file itself. The parts that give a count are separate from those that list the labels: a
 * count has to be in the configuration before the labels behind it can be laid out. file04 joins
 * all parts using the counts held at the time of the call, so a layout made earlier does not
 * follow a later change.
 */
#include "calcconfig/calc_config_layouts.h"
#include "calcconfig/calc_layout_lines.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace CalcLayoutLines;
using LineLayout::comment;

namespace CalcConfigLayouts::File04 {

// Limits the stored count to what the arrays can hold, as it may come from a file. A count of -1
// gives 0, and one above the maximum gives the maximum, so the loops below stay within their
// arrays.
int labelCount(const CalcConfig &c, int table)
{
    const int max =
        table == CalcLabels::ResultTable ? CalcLabels::MaxResultTexts : CalcLabels::MaxLabels;
    return std::clamp(int(c.TableFieldLabelCount[table]), 0, max);
}

LineLayout::Layout head(CalcConfig &c)
{
    LineLayout::Layout l;
    l << comment(u"---------------- VARENO®/ZUNTAR-FT - part calculation - basic configuration 4"_s)
      << comment(u"Version 24_11_2006"_s)
      << comment(u"---------------- Individual dialog -----------"_s);
    for (int k = 0; k <= 15; ++k)
        l << bareText(u"IndividualDialog"_s, &c.IndividualDialog[k], k);
    return l;
}

// The comment names the table by its title; the reader takes the title from
// the first label line instead.
LineLayout::Layout tableCount(CalcConfig &c, int table)
{
    return {comment(u"--"_s + QString::number(table) + u"-------------- "_s +
                    c.TableFieldLabels[table][0] + u" -----------"_s),
            quoted(u"TableFieldLabelCount"_s, &c.TableFieldLabelCount[table], table)};
}

// Runs from 0 because entry 0 is the title, so a table with 3 labels gives 4 lines and one with 0
// labels still gives its title line.
LineLayout::Layout tableLabels(CalcConfig &c, int table)
{
    LineLayout::Layout l;
    const int count = labelCount(c, table);
    for (int i = 0; i <= count; ++i)
        l << bareText(u"TableFieldLabels"_s, &c.TableFieldLabels[table][i], table, i);
    return l;
}

LineLayout::Layout resultCount(CalcConfig &c)
{
    constexpr int t = CalcLabels::ResultTable;
    return {comment(u"--22-------------- individual result text -----------"_s),
            quoted(u"TableFieldLabelCount"_s, &c.TableFieldLabelCount[t], t)};
}

// Starts at 1, as there is no title line; a count of 0 gives no lines at all.
LineLayout::Layout resultTexts(CalcConfig &c)
{
    LineLayout::Layout l;
    const int count = labelCount(c, CalcLabels::ResultTable);
    for (int i = 1; i <= count; ++i)
        l << bareText(u"ErgebnisText"_s, &c.ErgebnisText[i], i);
    return l;
}

// Twenty placeholder lines, each read as a whole line and discarded.
LineLayout::Layout addedTimes()
{
    LineLayout::Layout l{
        comment(u"---------------- add. times (cooling time) - (1 / 20)  -----------"_s)};
    for (int k = 0; k < 20; ++k)
        l << comment(u"-"_s);
    return l;
}

} // namespace CalcConfigLayouts::File04

namespace CalcConfigLayouts {

// "\firmdata\ZUNTAR20_CFG_04.cfg": the length follows the label counts; no closing line.
LineLayout::Layout file04(CalcConfig &c)
{
    using namespace File04;
    LineLayout::Layout l = head(c);
    for (int n = 1; n <= TablesBeforeResults; ++n)
        l << tableCount(c, n) << tableLabels(c, n);
    l << resultCount(c) << resultTexts(c) << addedTimes();
    // The remaining tables stand behind the result texts and the placeholder lines, so the
    // numbering continues here but the file is interrupted in between.
    for (int n = TablesBeforeResults + 1; n <= CalcLabels::MasterTableCount; ++n)
        l << tableCount(c, n) << tableLabels(c, n);
    return l;
}

} // namespace CalcConfigLayouts
