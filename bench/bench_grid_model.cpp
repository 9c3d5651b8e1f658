// Fills a grid as large as the import preview (20000 rows, 10 columns) and
// reads it back, to keep an eye on the cost of the cell model.
#include "grid/grid_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

// Times four phases on one GridModel in turn: sizing, cell types, filling and reading back. Each
// restart() returns the milliseconds of the phase just ended and starts the next, so code put
// between two of them counts towards the later reading. Rows and columns are numbered from 1, with
// text in columns 1 to 4 and numbers in the rest.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    constexpr int Rows = 20000;
    constexpr int Columns = 10;

    QElapsedTimer timer;
    timer.start();
    GridModel model;
    model.setSize(Rows, Columns);
    const qint64 size = timer.restart();
    for (int c = 5; c <= Columns; ++c)
        model.setCellType(CellRange::column(c, 1, Rows),
                          CellType::number(c % 2 ? 0 : 2, true, u',', u'.'));
    const qint64 layout = timer.restart();

    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= 4; ++c)
            model.setText(r, c, QStringLiteral("Artikel %1/%2").arg(r).arg(c));
        for (int c = 5; c <= Columns; ++c)
            model.setValue(r, c, r * 1.25 + c);
    }
    const qint64 fill = timer.restart();

    // The sum is printed at the end, so the texts read back are really used.
    qsizetype characters = 0;
    for (int r = 1; r <= Rows; ++r) {
        for (int c = 1; c <= Columns; ++c)
            characters += model.text(r, c).size();
    }
    const qint64 read = timer.elapsed();

    out << "cells: " << Rows * Columns << ", bytes per cell: " << sizeof(GridCell) << '\n'
        << "size ms: " << size << ", cell types ms: " << layout << ", fill ms: " << fill
        << ", read ms: " << read << " (" << characters << " characters)\n";
    return 0;
}
