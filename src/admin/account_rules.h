#pragma once

#include "store/user_store.h"

#include <QString>

#include <array>

// The rules of the user accounts editor, without its window: how levels are
// told by the R, W and S boxes, what deleting and restoring an account does,
// and which texts an account may hold.
namespace AccountRules {

// The stored level of one folder from its R, W and S boxes: the last ticked
// in the order R, W, S decides (S alone gives 3, W alone 2), none gives 0.
int levelFromBoxes(bool read, bool write, bool special);
// The boxes a level ticks: 1 R; 2 R and W; 3 R, W and S; any other none.
std::array<bool, 3> boxesOfLevel(int level);

// An account with empty texts and level 0 in every folder.
UserAccount emptyAccount();

// Sets the number of accounts in use (clamped to 1 … 100). Slots that come
// into use start empty: accounts left in memory by lowering the count earlier
// never come back with their old access.
void setUserCount(UserStore &store, int count);

// Deletes the account of a slot (1 … UserCount): the accounts after it move
// up one slot and the last slot in use becomes an empty account; the count
// stays. Slots beyond the count are not touched.
void deleteAccount(UserStore &store, int slot);

// The accounts in use when the editor opened, for "undo".
struct KeptAccounts
{
    int count = 0;
    std::array<UserAccount, UserStore::MaxAccounts + 1> accounts{};
};
KeptAccounts keepAccounts(const UserStore &store);
// Puts the kept accounts back into slots 1 … UserCount; slots beyond the kept
// ones become empty.
void restoreAccounts(UserStore &store, const KeptAccounts &kept);

// Characters of an account text (the two texts and the user name) that the
// account file cannot hold, each once; empty when the text can be stored.
QString refusedAccountCharacters(const QString &text);
// The same for the installation text, which is stored with the larger
// alphabet of the access codes.
QString refusedInstallationCharacters(const QString &text);

// The other slot in use (1 … UserCount, not `slot`) whose user name equals
// the name, trimmed and compared case-insensitively as the settings file
// names are; 0 when there is none or the name is empty.
int slotWithSameName(const UserStore &store, int slot, const QString &name);

} // namespace AccountRules
