/*
 * Fills a grid model with the texts of one group, for use without a widget. fill() first gathers
 * the texts in use and the defaults in two parallel lists, then sizes and styles the model by
 * their length and copies the texts in. The configuration is only read, so a change to the model
 * does not reach it.
 */
#include "windows/c400/config_texts_grid.h"

#include "calcconfig/config_state.h"
#include "grid/grid_model.h"
#include "store/dialog_texts.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace ConfigTextsGrid {

namespace {
constexpr int TextLength = 200;
} // namespace

bool isGroup(int group)
{
    return (group >= 1 && group <= CalcLabels::MasterTableCount) || group == 20 ||
           group == CalcLabels::ResultTable;
}

bool fill(GridModel &model, const ConfigState &config, const DialogTexts &texts, int group,
          const QColor &baseColor)
{
    const CalcConfig &calc = config.calc;
    const TableLabelDefaults &defaults = config.tableLabels;
    // Both lists must grow by one text in the same turn, because row r later takes index r - 1
    // from each.
    QStringList inUse;
    QStringList languageDefaults;
    if (group == 20) {
        for (int i = 1; i <= 15; ++i) {
            inUse << calc.IndividualDialog.at(std::size_t(i));
            languageDefaults << texts.text(u"ftdial_1_2"_s, i <= 11 ? i : i + 6);
        }
    } else if (group == CalcLabels::ResultTable) {
        const int count = qBound(0, int(calc.TableFieldLabelCount.at(std::size_t(group))),
                                 CalcLabels::MaxResultTexts);
        for (int i = 1; i <= count; ++i) {
            inUse << calc.ErgebnisText.at(std::size_t(i));
            languageDefaults << defaults.DefaultErgebnisText.at(std::size_t(i));
        }
    } else if (isGroup(group)) {
        const auto t = std::size_t(group);
        // Label 0 comes on top of the count, so a count of 7 gives the eight labels 0 to 7.
        const int count = qBound(0, int(calc.TableFieldLabelCount.at(t)), CalcLabels::MaxLabels);
        for (int i = 0; i <= count; ++i) {
            inUse << calc.TableFieldLabels.at(t).at(std::size_t(i));
            languageDefaults << defaults.DefaultTableFieldLabels.at(t).at(std::size_t(i));
        }
    }

    const int rows = int(inUse.size());
    // Size, font and headers are set ahead of the early return, so a model without rows still has
    // its two column headers.
    model.setSize(rows, ColumnCount);
    QFont font(u"Arial"_s);
    font.setPointSizeF(9.75);
    model.setDefaultFont(font);
    model.setHeaderText(0, DefaultColumn, texts.text(u"FTConfig5"_s, 1));
    model.setHeaderText(0, InUseColumn, texts.text(u"FTConfig5"_s, 2));
    // Without rows the ranges below would run from 1 to 0. The answer still tells the two empty
    // cases apart: group 22 with a count of 0 gives true, number 15 gives false.
    if (rows == 0)
        return isGroup(group);
    model.setCellType(CellRange{1, DefaultColumn, rows, InUseColumn}, CellType::text(TextLength));
    model.setLocked(CellRange{1, DefaultColumn, rows, DefaultColumn}, true);
    model.setBackground(CellRange{1, DefaultColumn, rows, DefaultColumn}, baseColor);
    for (int r = 1; r <= rows; ++r) {
        // The model counts rows from 1, since row 0 holds the headers, while the lists count from
        // 0. Longer texts are cut to 200 characters in the model only.
        model.setText(r, DefaultColumn, languageDefaults.at(r - 1).left(TextLength));
        model.setText(r, InUseColumn, inUse.at(r - 1).left(TextLength));
    }
    return true;
}

QString printTitle(const DialogTexts &texts, int group)
{
    return u"Setup: "_s + texts.text(u"FTConfig"_s, 50) + u" / Nr. : "_s + u" "_s +
           QString::number(group);
}

QList<int> columnWidthsTwips(int gridWidthTwips)
{
    // A width below 900 gives two columns of 0 instead of negative ones, and the division drops an
    // odd twip: 10501 gives 4800 twice.
    const int half = qMax(0, gridWidthTwips - 900) / 2;
    return {half, half};
}

} // namespace ConfigTextsGrid
