#pragma once

class QWidget;

// The names assistive technology reads for the grids of a window: the
// window's caption and the grid's purpose ("C210 | Zuschläge – Material").
// The purpose is the name the window gave the grid unless that is only a
// programmer's name ("grid2"); then it is the grid's first headings. Call it
// again after a grid was built anew.
namespace GridNames {

void name(QWidget *window);

} // namespace GridNames
