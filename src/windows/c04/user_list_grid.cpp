#include "windows/c04/user_list_grid.h"

#include "grid/grid_model.h"
#include "store/dialog_texts.h"
#include "store/user_store.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace UserListGrid {

namespace {
const QColor EvenFolder(255, 255, 192); // &H00C0FFFF&
const QColor OddFolder(192, 192, 255);  // &H00FFC0C0&, folders 1, 3, 5, 7, 9
const QColor Editable(255, 255, 255);
const QColor Locked(192, 192, 192);
} // namespace

int fontSize(int schriftgroesse)
{
    switch (schriftgroesse) {
    case 1:
        return 10;
    case 2:
        return 12;
    default:
        return 7;
    }
}

void fill(GridModel &model, const UserStore &users, const DialogTexts &texts, int schriftgroesse)
{
    const int rows = qBound(0, int(users.UserCount), UserStore::MaxAccounts);
    model.setSize(rows, ColumnCount);
    model.setDefaultFont(QFont(u"Arial"_s, fontSize(schriftgroesse)));
    model.setHeaderRowCount(2);
    model.setHeaderText(FolderHeaderRow, AccountText2Column, QString());
    model.joinHeaderCells(FolderHeaderRow, AccountText2Column, TextColumns);
    model.setHeaderText(ColumnHeaderRow, AccountText2Column, texts.text(u"C04"_s, 10));
    model.setHeaderText(ColumnHeaderRow, AccountText1Column, texts.text(u"C04"_s, 11));
    model.setHeaderText(ColumnHeaderRow, UserNameColumn, texts.text(u"C04"_s, 12));
    for (int folder = 1; folder <= FolderCount; ++folder) {
        const int first = firstBoxColumn(folder);
        model.setHeaderText(FolderHeaderRow, first, u"VQ_FIRM%1"_s.arg(folder, 2, 10, QChar(u'0')));
        model.joinHeaderCells(FolderHeaderRow, first, BoxesPerFolder);
        model.setHeaderText(ColumnHeaderRow, first, u"R"_s);
        model.setHeaderText(ColumnHeaderRow, first + 1, u"W"_s);
        model.setHeaderText(ColumnHeaderRow, first + 2, u"S"_s);
    }
    if (rows == 0)
        return;
    model.setCellType(CellRange{1, 1, rows, TextColumns}, CellType::text());
    model.setCellType(CellRange{1, TextColumns + 1, rows, ColumnCount}, CellType::checkBox());
    model.setAlignment(CellRange{1, TextColumns + 1, rows, ColumnCount}, Qt::AlignCenter);
    for (int folder = 1; folder <= FolderCount; ++folder) {
        const int first = firstBoxColumn(folder);
        model.setBackground(CellRange{1, first, rows, first + 2},
                            folder % 2 ? OddFolder : EvenFolder);
    }
    const bool managed = users.userAdministrationActive();
    for (int r = 1; r <= rows; ++r) {
        const UserAccount &a = users.accounts.at(std::size_t(r));
        model.setText(r, AccountText2Column, a.AccountText2);
        model.setText(r, AccountText1Column, a.AccountText1);
        model.setText(r, UserNameColumn, a.UserName);
        for (int folder = 1; folder <= FolderCount; ++folder) {
            const int level = a.folderAccessLevel(folder);
            const int first = firstBoxColumn(folder);
            const bool known = level >= 1 && level <= 3;
            model.setChecked(r, first, known);
            model.setChecked(r, first + 1, known && level >= 2);
            model.setChecked(r, first + 2, known && level == 3);
        }
        if (r >= 2) {
            model.setBackground(CellRange{r, 1, r, TextColumns}, managed ? Editable : Locked);
            model.setLocked(CellRange{r, 1, r, ColumnCount}, !managed);
        }
    }
}

QString printTitle(const DialogTexts &texts)
{
    return texts.text(u"C04"_s, 13) + u" | "_s + texts.text(u"C04"_s, 14);
}

QList<int> columnWidthsTwips(int gridWidthTwips)
{
    const double rest = qMax(0, gridWidthTwips - 1500);
    QList<int> widths;
    for (int c = 1; c <= ColumnCount; ++c)
        widths.append(qRound(rest * (c <= TextColumns ? 0.10 : 0.02333)));
    return widths;
}

} // namespace UserListGrid
