#pragma once

#include <QColor>
#include <QList>
#include <QString>

class DialogTexts;
class GridModel;
struct ConfigState;

// The grid of the dialog text editor C400 for a text group: the language
// defaults in column 1 and the texts in use in column 2. Groups 1 … 14 are
// the titles and field labels of the master tables, 20 the dialog page names,
// 22 the result texts. Widget-free, so that a group prints without its window.
namespace ConfigTextsGrid {

inline constexpr int DefaultColumn = 1; // the language default, locked
inline constexpr int InUseColumn = 2;
inline constexpr int ColumnCount = 2;

bool isGroup(int group);

// Fills the grid of a group; a number that is no group (15 … 19 and 21, which
// the stepping reaches from 20) gives an empty grid and false.
bool fill(GridModel &model, const ConfigState &config, const DialogTexts &texts, int group,
          const QColor &baseColor);

// "Setup: " + FTConfig/50 + " / Nr. : " + the group with a leading blank.
QString printTitle(const DialogTexts &texts, int group);

// Half each of (grid width - 900 twips).
QList<int> columnWidthsTwips(int gridWidthTwips);

} // namespace ConfigTextsGrid
