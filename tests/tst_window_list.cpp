/*
 * Walks the descriptors from WindowList::all() and checks them against each other, the print
 * source table and the menu tree. Each test gathers names in its own local sets or looks codes up
 * with WindowList::find(), so the tests share no state and need no order. A failed check ends its
 * test at once, so only the first offender is reported.
 */
#include "kit/window_descriptor.h"
#include "print/print_sources.h"
#include "shell/ui/menu_tree.h"
#include "windows/print_catalogue.h"
#include "windows/window_list.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// The windows declare themselves; these are the rules the declarations must
// keep together, which no single window can check.
class TestWindowList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codesAreUnique();
    void chainTargetsAreWindows();
    void printKeysAreDeclaredOnce();
    void menuEntriesExistAndOpenOneWindow();
};

void TestWindowList::codesAreUnique()
{
    QSet<QString> codes;
    for (const WindowDescriptor &window : WindowList::all()) {
        QVERIFY2(!window.code.isEmpty(), "a window without a code");
        QVERIFY2(window.open, qPrintable(window.code));
        QVERIFY2(!codes.contains(window.code), qPrintable(window.code));
        codes.insert(window.code);
    }
    // The loop would also pass on an empty list; this makes sure at least 21 windows were visited.
    QVERIFY(codes.size() > 20);
}

void TestWindowList::chainTargetsAreWindows()
{
    for (const WindowDescriptor &window : WindowList::all()) {
        for (const EditorChain::Target &target : {window.back, window.next}) {
            // An invalid target or the start menu is no window, so it is not looked up.
            if (!target.isValid() || target.code == EditorChain::StartMenu)
                continue;
            QVERIFY2(WindowList::find(target.code),
                     qPrintable(window.code + u" leads to "_s + target.code));
        }
    }
}

void TestWindowList::printKeysAreDeclaredOnce()
{
    QSet<QString> keys;
    for (const PrintSources::Source &source : PrintSources::all()) {
        QVERIFY2(!keys.contains(source.key), qPrintable(source.key));
        keys.insert(source.key);
    }
    // A window's print keys are in the print table, and every key of the
    // table belongs to a window.
    QSet<QString> ofWindows;
    for (const WindowDescriptor &window : WindowList::all()) {
        for (const PrintSources::Source *source : window.printSources) {
            QVERIFY2(keys.contains(source->key), qPrintable(source->key));
            ofWindows.insert(source->key);
        }
    }
    // The loop has shown that ofWindows lies within keys, so a mismatch here means a table key no
    // window lists. Windows may share a key, as the set holds it once.
    QCOMPARE(ofWindows, keys);
}

void TestWindowList::menuEntriesExistAndOpenOneWindow()
{
    QSet<QString> menu;
    for (int i = 0; i < kMenuTreeSize; ++i)
        menu.insert(QString::fromUtf8(kMenuTree[i].name));
    QSet<QString> bound;
    for (const WindowDescriptor &window : WindowList::all()) {
        // Both kinds go into one list, so a name that one window declares as menu entry and as
        // command fails as a duplicate too.
        QStringList entries;
        for (const MenuEntry &entry : window.menuEntries)
            entries.append(entry.entry);
        for (const WindowDescriptor::Command &command : window.commands)
            entries.append(command.entry);
        for (const QString &entry : entries) {
            QVERIFY2(menu.contains(entry), qPrintable(window.code + u": "_s + entry));
            QVERIFY2(!bound.contains(entry), qPrintable(entry));
            bound.insert(entry);
        }
    }
}

QTEST_GUILESS_MAIN(TestWindowList)
#include "tst_window_list.moc"
