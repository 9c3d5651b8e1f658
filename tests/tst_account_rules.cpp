/*
 * Tests the rules for editing user accounts: folder levels and their tick boxes, deleting,
 * changing the count, restoring, refused characters and repeated names. The tests that change
 * accounts start from storeOf, which fills the slots beyond the count too, so an account wrongly
 * brought back shows up by its name and level. namesInUse and levelsOf then turn the store into
 * plain lists to compare. One test also writes the store to a temporary data root and reads it
 * back.
 */
#include "admin/account_rules.h"
#include "store/user_store.h"
#include "support/scripted_message_port.h"
#include "support/temp_root.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Accounts "u1" … "uN", each with level (slot % 3) + 1 in every folder.
UserStore storeOf(int count)
{
    UserStore store;
    store.UserCount = qint16(count);
    // Runs to MaxAccounts, not to count: the slots beyond the count hold named accounts with
    // access, as leftovers in memory would. Slots and folders are numbered from 1. No level is 0
    // (u1 has 2, u2 has 3, u3 has 1), so a slot that was really emptied can be told from an
    // untouched one.
    for (int i = 1; i <= UserStore::MaxAccounts; ++i) {
        UserAccount &a = store.accounts[std::size_t(i)];
        a.UserName = u"u%1"_s.arg(i);
        a.AccountText1 = u"t1-%1"_s.arg(i);
        a.AccountText2 = u"t2-%1"_s.arg(i);
        for (int k = 1; k <= UserAccount::FolderCount; ++k)
            a.FolderAccess[std::size_t(k)] = VariantItem::integer(qint16(i % 3 + 1));
    }
    store.BenutzerverwaltungAktiv = VariantItem::integer(1);
    return store;
}

QStringList namesInUse(const UserStore &store)
{
    QStringList names;
    // Stops at UserCount, so leftovers beyond it are not listed and the length of the result shows
    // the count as well.
    for (int i = 1; i <= store.UserCount; ++i)
        names.append(store.accounts[std::size_t(i)].UserName);
    return names;
}

QList<int> levelsOf(const UserAccount &account)
{
    QList<int> levels;
    // The level of folder k lands at index k - 1.
    for (int k = 1; k <= UserAccount::FolderCount; ++k)
        levels.append(account.folderAccessLevel(k));
    return levels;
}

// The round brackets matter: they give FolderCount zeros, where braces would give a list of two
// numbers.
const QList<int> NoAccess(UserAccount::FolderCount, 0);

} // namespace

class TestAccountRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelFromBoxes_data();
    void levelFromBoxes();
    void boxesOfLevel_data();
    void boxesOfLevel();
    void deleteBringsInAnEmptySlot_data();
    void deleteBringsInAnEmptySlot();
    void accountRemovedByLoweringTheCountStaysGone();
    void raisingTheCountAddsEmptyAccounts();
    void restoreGivesTheAccountsAtOpening();
    void refusedCharacters_data();
    void refusedCharacters();
    void sameNameInAnotherSlot_data();
    void sameNameInAnotherSlot();
};

void TestAccountRules::levelFromBoxes_data()
{
    QTest::addColumn<bool>("r");
    QTest::addColumn<bool>("w");
    QTest::addColumn<bool>("s");
    QTest::addColumn<int>("level");
    QTest::newRow("none") << false << false << false << 0;
    QTest::newRow("R") << true << false << false << 1;
    QTest::newRow("R W") << true << true << false << 2;
    QTest::newRow("R W S") << true << true << true << 3;
    // The highest ticked box decides, whether or not the lower ones are ticked.
    QTest::newRow("S alone") << false << false << true << 3;
    QTest::newRow("W alone") << false << true << false << 2;
    QTest::newRow("R and S") << true << false << true << 3;
    QTest::newRow("W and S") << false << true << true << 3;
}

void TestAccountRules::levelFromBoxes()
{
    QFETCH(bool, r);
    QFETCH(bool, w);
    QFETCH(bool, s);
    QFETCH(int, level);
    QCOMPARE(AccountRules::levelFromBoxes(r, w, s), level);
}

void TestAccountRules::boxesOfLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<bool>>("boxes");
    QTest::newRow("0") << 0 << QList<bool>{false, false, false};
    QTest::newRow("1") << 1 << QList<bool>{true, false, false};
    QTest::newRow("2") << 2 << QList<bool>{true, true, false};
    QTest::newRow("3") << 3 << QList<bool>{true, true, true};
    // A level outside 0 to 3 is not clamped to the nearest one: 4 ticks nothing, rather than all
    // three boxes.
    QTest::newRow("4 ticks none") << 4 << QList<bool>{false, false, false};
    QTest::newRow("-1 ticks none") << -1 << QList<bool>{false, false, false};
}

void TestAccountRules::boxesOfLevel()
{
    QFETCH(int, level);
    QFETCH(QList<bool>, boxes);
    const std::array<bool, 3> got = AccountRules::boxesOfLevel(level);
    // The extra brackets keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE((QList<bool>{got[0], got[1], got[2]}), boxes);
}

void TestAccountRules::deleteBringsInAnEmptySlot_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("names");
    // The accounts after the deleted one move down a slot and the last slot in use becomes empty,
    // while the count stays 5.
    QTest::newRow("row 2 of 5") << 5 << 2 << QStringList{u"u1"_s, u"u3"_s, u"u4"_s, u"u5"_s, {}};
    QTest::newRow("last row") << 3 << 3 << QStringList{u"u1"_s, u"u2"_s, {}};
    QTest::newRow("only user") << 1 << 1 << QStringList{QString()};
    QStringList hundred;
    for (int i = 2; i <= 100; ++i)
        hundred.append(u"u%1"_s.arg(i));
    hundred.append(QString());
    QTest::newRow("first of 100") << 100 << 1 << hundred;
    QStringList hundredLast;
    for (int i = 1; i <= 99; ++i)
        hundredLast.append(u"u%1"_s.arg(i));
    hundredLast.append(QString());
    QTest::newRow("slot 100 of 100") << 100 << 100 << hundredLast;
    // Slot 3 holds the leftover u3, but with a count of 2 it is not in use.
    QTest::newRow("slot beyond the count changes nothing")
        << 2 << 3 << QStringList{u"u1"_s, u"u2"_s};
}

void TestAccountRules::deleteBringsInAnEmptySlot()
{
    QFETCH(int, count);
    QFETCH(int, slot);
    QFETCH(QStringList, names);
    UserStore store = storeOf(count);
    AccountRules::deleteAccount(store, slot);
    QCOMPARE(int(store.UserCount), count);
    QCOMPARE(namesInUse(store), names);
    // After a refused delete the last slot still holds its own account, so it is checked for
    // emptiness only when the slot was in use.
    if (slot <= count) {
        const UserAccount &last = store.accounts[std::size_t(count)];
        QCOMPARE(levelsOf(last), NoAccess);
        QCOMPARE(last.AccountText1, QString());
        QCOMPARE(last.AccountText2, QString());
    }
}

// Lowering the count keeps the old accounts in memory; a later delete must not
// bring one of them back with its access, neither in memory nor in the file.
void TestAccountRules::accountRemovedByLoweringTheCountStaysGone()
{
    TempRoot root;
    root.mkdir(u"VQ_INIT"_s);
    ScriptedMessagePort port;
    UserStore store = storeOf(5);
    // u4 and u5 drop out of use here. The delete below moves u3 to slot 2, and slot 3 must then be
    // empty instead of taking u4 with its level 2.
    AccountRules::setUserCount(store, 3);
    QVERIFY(WriteUserStore(store, root.dataPath(), port).ok);
    AccountRules::deleteAccount(store, 2);
    QVERIFY(WriteUserStore(store, root.dataPath(), port).ok);

    // A fresh store, so what is compared comes from the file and not from the memory of the edited
    // one.
    UserStore reread;
    ReadUserStore(reread, root.dataPath(), port);
    QCOMPARE(int(reread.UserCount), 3);
    QCOMPARE(namesInUse(reread), (QStringList{u"u1"_s, u"u3"_s, QString()}));
    QCOMPARE(levelsOf(reread.accounts[3]), NoAccess);
    QCOMPARE(port.messages(), 0);
}

void TestAccountRules::raisingTheCountAddsEmptyAccounts()
{
    UserStore store = storeOf(5);
    AccountRules::setUserCount(store, 3);
    QCOMPARE(namesInUse(store), (QStringList{u"u1"_s, u"u2"_s, u"u3"_s}));
    AccountRules::setUserCount(store, 5);
    // Slots 4 and 5 held u4 and u5 before the count was lowered; they must come back without name
    // or access.
    QCOMPARE(namesInUse(store), (QStringList{u"u1"_s, u"u2"_s, u"u3"_s, {}, {}}));
    QCOMPARE(levelsOf(store.accounts[4]), NoAccess);
    QCOMPARE(levelsOf(store.accounts[5]), NoAccess);
    // The count is held within 1 to 100: 0 becomes 1 and 101 becomes 100.
    AccountRules::setUserCount(store, 0);
    QCOMPARE(int(store.UserCount), 1);
    AccountRules::setUserCount(store, 101);
    QCOMPARE(int(store.UserCount), 100);
}

void TestAccountRules::restoreGivesTheAccountsAtOpening()
{
    UserStore store = storeOf(4);
    const AccountRules::KeptAccounts kept = AccountRules::keepAccounts(store);
    AccountRules::deleteAccount(store, 1);
    // After the delete slot 2 holds u3, so the restore has to undo a move and a changed level in
    // the same slot.
    store.accounts[2].FolderAccess[1] = VariantItem::integer(0);
    AccountRules::setUserCount(store, 6);
    AccountRules::restoreAccounts(store, kept);
    // The restore brings back the four kept accounts but leaves the count at 6; slots 5 and 6 stay
    // in use and empty.
    QCOMPARE(namesInUse(store), (QStringList{u"u1"_s, u"u2"_s, u"u3"_s, u"u4"_s, {}, {}}));
    QCOMPARE(levelsOf(store.accounts[2]), levelsOf(storeOf(4).accounts[2]));
    QCOMPARE(levelsOf(store.accounts[5]), NoAccess);
}

void TestAccountRules::refusedCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("installation");
    QTest::newRow("plain name") << u"M\u00FCller 1-a.b"_s << QString() << QString();
    QTest::newRow("signs") << u"abc!1234"_s << u"!"_s << u"!"_s;
    // The second @ is not reported again; the order is that of first appearance.
    QTest::newRow("each once, in order") << u"a@b#c$d%e@"_s << u"@#$%"_s << u"@#$%"_s;
    // Blanks and umlauts pass both checks, while & and the round brackets are refused only in
    // account texts.
    QTest::newRow("only the larger alphabet")
        << u"M\u00FCller & S\u00F6hne (Nord)"_s << u"&()"_s << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
}

void TestAccountRules::refusedCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, account);
    QFETCH(QString, installation);
    QCOMPARE(AccountRules::refusedAccountCharacters(text), account);
    QCOMPARE(AccountRules::refusedInstallationCharacters(text), installation);
}

void TestAccountRules::sameNameInAnotherSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("other");
    QTest::newRow("other case") << 1 << u"U3"_s << 3;
    QTest::newRow("blanks around") << 1 << u"  u2 "_s << 2;
    // A name does not clash with itself; 0 means that no other slot has it.
    QTest::newRow("its own slot") << 2 << u"u2"_s << 0;
    QTest::newRow("new name") << 1 << u"u9"_s << 0;
    // storeOf(4) leaves u5 in slot 5, but a name beyond the count does not clash.
    QTest::newRow("slot beyond the count") << 1 << u"u5"_s << 0;
    QTest::newRow("empty names may repeat") << 1 << u"  "_s << 0;
}

void TestAccountRules::sameNameInAnotherSlot()
{
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(int, other);
    UserStore store = storeOf(4);
    QCOMPARE(AccountRules::slotWithSameName(store, slot, name), other);
}

// Runs the tests without a GUI application, as none of them opens a window.
QTEST_GUILESS_MAIN(TestAccountRules)
#include "tst_account_rules.moc"
