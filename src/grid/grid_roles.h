#pragma once

#include <Qt>

// Item data roles beyond Qt's own that the grid delegate and views read. A
// model that does not answer them (a plain table model) gets the delegate's
// column settings instead.
namespace GridRole {
enum : int {
    CellTypeRole = Qt::UserRole + 100, // QVariant holding a CellType
    LockedRole,                        // bool: the cell refuses edits
};
} // namespace GridRole
