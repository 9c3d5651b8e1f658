#pragma once

#include <QIcon>
#include <QString>

// The toolbar pictures of the master data window that the shared set lacks,
// drawn in code at 20 and 30 pixels: record keys ("ds_add", "ds_del",
// "ds_first", "ds_back", "ds_next", "ds_last"), "excel", "tab_max_best" and
// the table keys ("sprg1" … "fertigung_p"), each a tile with a short mark.
namespace MasterDataPictures {

// A null icon for a name this set does not draw.
QIcon drawn(const QString &name);

} // namespace MasterDataPictures
