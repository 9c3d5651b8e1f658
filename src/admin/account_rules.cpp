/*
 * Converts access levels to tick boxes and back, and edits the account slots of a UserStore in
 * memory. Slots count from 1, and the slot functions clamp UserCount to 0 … MaxAccounts before
 * they walk the slots. keepAccounts and restoreAccounts form a pair around an editing session, and
 * emptyAccount supplies the blank for a slot that is freed or newly used.
 */
#include "admin/account_rules.h"

#include "store/scramble_text.h"

#include <algorithm>

namespace AccountRules {

int levelFromBoxes(bool read, bool write, bool special)
{
    // Tested from the highest level down: R and S without W still give 3, and boxesOfLevel(3) then
    // ticks W too.
    if (special)
        return 3;
    if (write)
        return 2;
    return read ? 1 : 0;
}

std::array<bool, 3> boxesOfLevel(int level)
{
    if (level < 1 || level > 3)
        return {false, false, false};
    return {true, level >= 2, level == 3};
}

UserAccount emptyAccount()
{
    UserAccount account;
    for (int k = 1; k <= UserAccount::FolderCount; ++k)
        account.FolderAccess[std::size_t(k)] = VariantItem::integer(0);
    return account;
}

void setUserCount(UserStore &store, int count)
{
    const int old = std::clamp<int>(store.UserCount, 0, UserStore::MaxAccounts);
    const int now = std::clamp(count, 1, UserStore::MaxAccounts);
    for (int i = old + 1; i <= now; ++i)
        store.accounts[std::size_t(i)] = emptyAccount();
    store.UserCount = qint16(now);
}

void deleteAccount(UserStore &store, int slot)
{
    const int count = std::clamp<int>(store.UserCount, 0, UserStore::MaxAccounts);
    if (slot < 1 || slot > count)
        return;
    // With 4 accounts and slot 2 deleted, 3 moves to 2 and 4 to 3. Going upwards reads each slot
    // before it is overwritten; slot 4 would otherwise remain as a second copy.
    for (int i = slot; i < count; ++i)
        store.accounts[std::size_t(i)] = store.accounts[std::size_t(i + 1)];
    store.accounts[std::size_t(count)] = emptyAccount();
}

KeptAccounts keepAccounts(const UserStore &store)
{
    KeptAccounts kept;
    kept.count = std::clamp<int>(store.UserCount, 0, UserStore::MaxAccounts);
    for (int i = 1; i <= kept.count; ++i)
        kept.accounts[std::size_t(i)] = store.accounts[std::size_t(i)];
    return kept;
}

void restoreAccounts(UserStore &store, const KeptAccounts &kept)
{
    const int count = std::clamp<int>(store.UserCount, 0, UserStore::MaxAccounts);
    for (int i = 1; i <= count; ++i)
        store.accounts[std::size_t(i)] =
            i <= kept.count ? kept.accounts[std::size_t(i)] : emptyAccount();
}

QString refusedAccountCharacters(const QString &text)
{
    return ScrambleAlphabets::missingCharacters(text, ScrambleAlphabets::AccountPlain);
}

QString refusedInstallationCharacters(const QString &text)
{
    return ScrambleAlphabets::missingCharacters(text, ScrambleAlphabets::CodePlain);
}

int slotWithSameName(const UserStore &store, int slot, const QString &name)
{
    const QString wanted = name.trimmed();
    // A blank name matches nothing, so several unnamed accounts do not count as duplicates.
    if (wanted.isEmpty())
        return 0;
    const int count = std::clamp<int>(store.UserCount, 0, UserStore::MaxAccounts);
    for (int i = 1; i <= count; ++i) {
        if (i != slot && store.accounts[std::size_t(i)].UserName.trimmed().compare(
                             wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

} // namespace AccountRules
