#pragma once

#include "store/variant_item.h"

#include <QString>

#include <array>

// One user account of the account store. Index 0 of FolderAccess is unused.
struct UserAccount
{
    static constexpr int FolderCount = 10;

    QString AccountText1; // column 2 of the user accounts editor
    QString AccountText2; // column 1 of the user accounts editor
    QString UserName;     // identifies the account and names the user's settings file
    // Access level for VQ_FIRM01 … VQ_FIRM10: 0 none, 1 R, 2 R+W, 3 R+W+S. Held
    // as stored: a level that was never set stays empty (shown as 0).
    std::array<VariantItem, FolderCount + 1> FolderAccess{};

    qint16 folderAccessLevel(int folder) const
    {
        return folder >= 1 && folder <= FolderCount ? FolderAccess[std::size_t(folder)].toSmallInt()
                                                    : 0;
    }
};
