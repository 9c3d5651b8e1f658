#pragma once

#include <QList>
#include <QString>

class DialogTexts;
class GridModel;
struct UserStore;

// The grid of the user accounts editor C04: per user the two account texts
// and the user name, then R, W and S check boxes for each of the ten firm
// folders under a joined "VQ_FIRMnn" heading. Widget-free, so that the user
// list prints without its window.
namespace UserListGrid {

// The three texts, then the boxes R, W and S of each folder.
inline constexpr int AccountText2Column = 1;
inline constexpr int AccountText1Column = 2;
inline constexpr int UserNameColumn = 3;
inline constexpr int TextColumns = 3;
inline constexpr int FolderCount = 10;
inline constexpr int BoxesPerFolder = 3;
inline constexpr int ColumnCount = TextColumns + BoxesPerFolder * FolderCount;

// The R box of a folder (1 … 10); W and S follow it.
constexpr int firstBoxColumn(int folder)
{
    return TextColumns + BoxesPerFolder * (folder - 1) + 1;
}

// The folder names above their boxes, then the column headings.
inline constexpr int FolderHeaderRow = 0;
inline constexpr int ColumnHeaderRow = 1;

// "Arial" at 7, 10 or 12 points for Schriftgroesse 0, 1 or 2 (7 for any other).
int fontSize(int schriftgroesse);

void fill(GridModel &model, const UserStore &users, const DialogTexts &texts, int schriftgroesse);

// The title line of the printout: C04/13 + " | " + C04/14.
QString printTitle(const DialogTexts &texts);

// Column widths at a grid width: 10 % each of (width - 1500) for the texts,
// 2.333 % for each check box.
QList<int> columnWidthsTwips(int gridWidthTwips);

} // namespace UserListGrid
