/*
 * Composes the accessible name of each grid in a window from the window title and the grid's
 * purpose. Two dynamic properties on the grid carry the state between calls, the purpose as given
 * and the name last composed, so that name can run again without building on its own result.
 */
#include "kit/grid_names.h"

#include "kit/grid_view.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

namespace {

constexpr char PurposeName[] = "ftGridPurpose";

bool madeUp(const QString &name)
{
    // The whole name has to match: "grid2" counts as made up, "gridRates" does not.
    static const QRegularExpression programmers(QStringLiteral("^(grid|Grid|MSFlexGrid)\\d*$"));
    return name.trimmed().isEmpty() || programmers.match(name).hasMatch();
}

QString headingsOf(const GridView &grid)
{
    const QAbstractItemModel *model = grid.model();
    if (!model)
        return {};
    QStringList headings;
    // Empty and hidden columns are passed over without using up one of the three places.
    for (int c = 0; c < model->columnCount() && headings.size() < 3; ++c) {
        const QString text =
            model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
        if (!text.isEmpty() && !grid.isColumnHidden(c))
            headings << text;
    }
    if (headings.isEmpty() && model->rowCount() > 0) {
        // A grid without headings names its rows in its first column.
        const QString first = model->index(0, 0).data(Qt::DisplayRole).toString().simplified();
        if (!first.isEmpty())
            headings << first;
    }
    return headings.join(QStringLiteral(" / "));
}

} // namespace

namespace GridNames {

void name(QWidget *window)
{
    if (!window)
        return;
    const QString title = window->windowTitle().simplified();
    const QList<GridView *> grids = window->findChildren<GridView *>();
    for (GridView *grid : grids) {
        // The purpose the window gave, kept apart from the name composed of it.
        QString purpose = grid->accessibleName();
        // A name equal to the last composed one is our own, so the stored purpose is taken; any
        // other is a new purpose.
        if (purpose == grid->property("ftComposedName").toString())
            purpose = grid->property(PurposeName).toString();
        // Stored before headings can replace it, so a later call reads the headings afresh.
        grid->setProperty(PurposeName, purpose);
        if (madeUp(purpose))
            purpose = headingsOf(*grid);
        QString composed = title;
        if (!purpose.isEmpty() && !title.contains(purpose))
            composed = title.isEmpty() ? purpose : title + QStringLiteral(" – ") + purpose;
        grid->setProperty("ftComposedName", composed);
        grid->setAccessibleName(composed);
    }
}

} // namespace GridNames
