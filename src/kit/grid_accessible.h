#pragma once

// What assistive technology reads of the shared grid (GridView): a table
// whose cells say, beyond their text, whether they take input (editable) or
// are locked (read-only, as the grid draws them), and whether they are check
// boxes (checkable, checked); its column and row headings are the ones the
// grid shows. Children are laid out as Qt lays out a table view's (headers
// first), so the focus events of the view name the right cell.
namespace GridAccessible {

// Registers the interface for every GridView created from then on; further
// calls do nothing.
void install();

} // namespace GridAccessible
