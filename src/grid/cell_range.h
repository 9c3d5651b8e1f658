#pragma once

// A block of grid cells in grid coordinates (first data row and column are 1),
// both ends included.
struct CellRange
{
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static CellRange cell(int row, int column) { return {row, column, row, column}; }
    static CellRange row(int row, int firstColumn, int lastColumn)
    {
        return {row, firstColumn, row, lastColumn};
    }
    static CellRange column(int column, int firstRow, int lastRow)
    {
        return {firstRow, column, lastRow, column};
    }
};
