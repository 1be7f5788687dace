// Context menu: separators collapse, the size follows the entries up to 330 pixels of content
// and then scrolls, visibility is re-evaluated on opening (reference, predicate and the owner's
// explicit choice), entries are found by string id, right presses open the menu at the pointer,
// clicks close it (sub-menus included), texts follow the string table, and entries left to a
// maker are made once, when first needed, as if added at once.

#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"
#include "widget/menu/BorvMenuAction.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Four distinct string ids. The menu finds its entries by them, so the tests use them as handles,
// and two equal ones would make a lookup ambiguous.
const StrTable::StringID kA = StrTable::vtry_common_common_search;
const StrTable::StringID kB = StrTable::vtry_common_invalid_format;
const StrTable::StringID kC = StrTable::extlang_fieldblank;
const StrTable::StringID kD = StrTable::vtype_bad_email;

// AddAction gets its slot as a SLOT() string, which Qt resolves by name at run time. The class
// therefore needs the macro and a declared slot; a renamed slot would still compile.
class Receiver : public QObject
{
    Q_OBJECT
public:
    int clicks = 0;
public slots:
    void SlotClicked() { ++clicks; }
};

QList<BorvMenuSeparator *> VisibleSeparators(BorvContextMenu &menu)
{
    QList<BorvMenuSeparator *> shown;
    for (auto *separator : menu.GetItemColumn()->findChildren<BorvMenuSeparator *>()) {
        // isHidden() reports the separator's own state, whereas isVisible() would also be false
        // for each of them while the menu is closed.
        if (!separator->isHidden()) {
            shown.append(separator);
        }
    }
    return shown;
}

// The column top down: each entry's string id (-1 for a separator) and whether it shows.
QList<QPair<int, bool>> EntryColumn(BorvContextMenu &menu)
{
    QList<QPair<int, bool>> column;
    // Reads the layout rather than the child list, because the layout holds the entries in the
    // order they are shown. Layout items without a widget are left out.
    QLayout *layout = menu.GetItemColumn()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *item = layout->itemAt(i)->widget();
        if (auto *action = qobject_cast<BorvAction *>(item)) {
            column << qMakePair(int(action->GetStrId()), !action->isHidden());
        } else if (item) {
            column << qMakePair(-1, !item->isHidden());
        }
    }
    return column;
}

}  // namespace

class tst_ContextMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // A menu whose entries come from a maker answers, after the same first step, as one whose
    // entries were added at once; the maker runs once.
    void entriesMadeLate_data()
    {
        // The step is carried out on both menus and must be enough by itself to bring the late
        // entries into being. A new step needs its own branch in the test, as the last branch
        // takes whatever is not matched before it.
        QTest::addColumn<QString>("step");
        QTest::newRow("opened") << "open";
        QTest::newRow("entry looked up") << "lookup";
        QTest::newRow("entry hidden, then opened") << "hide";
        QTest::newRow("entry disabled") << "disable";
        QTest::newRow("entry added after them") << "add";
        QTest::newRow("text changed, then opened") << "rename";
    }
    void entriesMadeLate()
    {
        QFETCH(QString, step);
        QWidget window;
        window.resize(600, 600);
        window.show();
        QWidget reference;
        // A disabled reference switches its entry off on opening, so kB is hidden, and the
        // separators on either side of it meet and have to collapse.
        reference.setEnabled(false);
        BorvContextMenu eager(&window);
        BorvContextMenu lazy(&window);
        // One function fills both menus, so any difference found later comes from when the entries
        // were made, not from what was added.
        const auto fill = [&reference](BorvContextMenu &menu) {
            menu.AddAction(kA, nullptr);
            menu.AddSeparator();
            menu.AddAction(kB, nullptr, &reference);
            menu.AddSeparator();
            menu.AddAction(kC, nullptr);
        };
        fill(eager);
        int made = 0;
        // The maker itself calls AddAction on the menu it fills, and the "add" step reaches it
        // from an AddAction call too. The count shows that these nested calls do not start it
        // again.
        lazy.SetEntryMaker([&] {
            ++made;
            fill(lazy);
        });
        // Giving a maker to a closed menu must not run it yet; the steps below have to do that.
        QCOMPARE(made, 0);
        for (BorvContextMenu *menu : {&eager, &lazy}) {
            if (step == QLatin1String("open")) {
                menu->ShowByPos(window.mapToGlobal(QPoint(40, 40)));
            } else if (step == QLatin1String("lookup")) {
                // The lookup has to run the maker first, otherwise the late menu has no kB and
                // returns null.
                QVERIFY(menu->GetWidgetByStrId(kB));
            } else if (step == QLatin1String("hide")) {
                // With kC hidden by choice and kB by its reference, kA is the only entry left, so
                // no separator has anything to divide.
                menu->SetActionVisible(kC, false);
                menu->ShowByPos(window.mapToGlobal(QPoint(40, 40)));
            } else if (step == QLatin1String("disable")) {
                menu->SetActionEnabled(kA, false);
            } else if (step == QLatin1String("add")) {
                // The new entry must land behind the maker's own. Were it added before the maker
                // ran, the late column would start with kD and differ from the other.
                menu->AddAction(kD, nullptr);
            } else {
                // The entry is renamed from kA to kD, so a later lookup of kA finds nothing in
                // either menu.
                menu->ChangeActionText(kA, kD);
                menu->ShowByPos(window.mapToGlobal(QPoint(40, 40)));
            }
        }
        // ShowByPos opens the menu only after the current event, so pending events must run before
        // visibility and size are compared.
        QCoreApplication::processEvents();
        QCOMPARE(made, 1);
        QCOMPARE(EntryColumn(lazy), EntryColumn(eager));
        QCOMPARE(lazy.isVisible(), eager.isVisible());
        QCOMPARE(lazy.size(), eager.size());
        // Presence is compared first because kA is missing from both menus after the renaming; the
        // enabled state is then compared only where there is an entry to ask.
        QCOMPARE(lazy.GetWidgetByStrId(kA) != nullptr, eager.GetWidgetByStrId(kA) != nullptr);
        if (QWidget *a = eager.GetWidgetByStrId(kA)) {
            QCOMPARE(lazy.GetWidgetByStrId(kA)->isEnabled(), a->isEnabled());
        }
    }

    // A menu open when its maker is given shows the entries at once.
    void makerGivenWhileOpen()
    {
        QWidget window;
        window.resize(600, 600);
        window.show();
        BorvContextMenu menu(&window);
        menu.AddAction(kA, nullptr);
        menu.show();
        QVERIFY(menu.isVisible());
        // There is no later opening to wait for, so the maker runs inside this call. The entry
        // added earlier stays, and the new one follows it.
        menu.SetEntryMaker([&menu] { menu.AddAction(kB, nullptr); });
        QCOMPARE(EntryColumn(menu), (QList<QPair<int, bool>>{{int(kA), true}, {int(kB), true}}));
    }

    void separatorsCollapse()
    {
        QWidget window;
        window.resize(600, 600);
        window.show();
        BorvContextMenu menu(&window);
        BorvAction *a = menu.AddAction(kA, nullptr);
        menu.AddSeparator();
        menu.AddAction(kB, nullptr);
        menu.AddSeparator();
        menu.AddSeparator();
        BorvAction *c = menu.AddAction(kC, nullptr);
        // Hiding kB leaves three separators in a row between kA and kC. Just one of them may show,
        // and the positions below prove that it lies between the two entries.
        menu.SetActionVisible(kB, false);
        menu.show();
        QVERIFY(menu.isVisible());
        QList<BorvMenuSeparator *> shown = VisibleSeparators(menu);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first()->y() > a->y() && shown.first()->y() < c->y());

        // The menu is closed and shown again because the separators are worked out on opening.
        // With kC hidden as well, nothing follows kA, so no separator remains.
        menu.hide();
        menu.SetActionVisible(kC, false);
        menu.show();
        QVERIFY(VisibleSeparators(menu).isEmpty());
    }

    void heightStopsAt330AndScrolls()
    {
        QWidget window;
        window.resize(800, 800);
        window.show();
        BorvContextMenu menu(&window);
        for (int i = 0; i < 20; ++i) {
            BorvAction *action = menu.AddAction(StrTable::StringID(kA + i), nullptr);
            // Fixed heights make the sums exact whatever font is in use: 20 entries of 24 pixels
            // are 480, well over the limit of 330.
            action->setFixedHeight(24);
        }
        menu.show();
        // The content is cut to 330 and the menu adds 14 pixels around it, which gives 344.
        QCOMPARE(menu.height(), 330 + 6 + 6 + 2);
        // The scroll range can settle in a later layout pass, so the check retries.
        QTRY_VERIFY(menu.GetScrollArea()->verticalScrollBar()->maximum() > 0);

        BorvContextMenu small(&window);
        for (int i = 0; i < 3; ++i) {
            small.AddAction(StrTable::StringID(kA + i), nullptr)->setFixedHeight(24);
        }
        small.show();
        // Below the limit the height follows the entries: 3 times 24 is 72, and with the same 14
        // pixels around it 86.
        QCOMPARE(small.height(), 3 * 24 + 6 + 6 + 2);
    }

    void referenceAndPredicate()
    {
        QWidget window;
        window.show();
        QWidget reference;
        reference.setEnabled(false);
        // The predicate captures this by reference, so changing it between two openings shows that
        // the answer is asked for again each time and not kept from the first.
        bool allowed = false;
        BorvContextMenu menu(&window);
        BorvAction *byReference = menu.AddAction(kA, nullptr, &reference);
        menu.AddAction(kB, nullptr, [&allowed]() { return allowed; });
        // The only entries are switched off: the menu does not open.
        menu.ShowByPos(window.mapToGlobal(QPoint(50, 50)));
        // Opening is deferred, so without this the menu would still be hidden merely because its
        // turn had not come, and the next check would pass for the wrong reason.
        QCoreApplication::processEvents();
        QVERIFY(menu.isHidden());
        QVERIFY(byReference->isHidden());

        allowed = true;
        menu.ShowByPos(window.mapToGlobal(QPoint(50, 50)));
        QTRY_VERIFY(menu.isVisible());
        // The reference is still disabled, so its entry stays off although the menu now opens for
        // the other one.
        QVERIFY(byReference->isHidden());
        QVERIFY(!menu.GetWidgetByStrId(kB)->isHidden());
    }

    void explicitlyHiddenEntryStaysHidden()
    {
        QWidget window;
        window.show();
        BorvContextMenu menu(&window);
        menu.AddAction(kA, nullptr);
        menu.AddAction(kB, nullptr);
        // For example an entry the user's privileges do not allow.
        menu.SetActionVisible(kB, false);
        menu.ShowByPos(window.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(menu.GetWidgetByStrId(kB)->isHidden());
        // Closes the menu so that the next ShowByPos is a real opening, at which the entry's
        // visibility is worked out anew.
        menu.SetVisible(false);
        menu.SetActionVisible(kB, true);
        menu.ShowByPos(window.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(menu.isVisible());
        QVERIFY(!menu.GetWidgetByStrId(kB)->isHidden());
    }

    void lookupAndChangeText()
    {
        BorvContextMenu menu;
        menu.AddAction(kA, nullptr);
        menu.AddSeparator();
        menu.AddAction(kB, nullptr);
        // The menu is never shown in this test: lookup, enabling and renaming work on entries that
        // have not been on screen.
        menu.SetActionEnabled(kB, false);
        QVERIFY(!menu.GetWidgetByStrId(kB)->isEnabled());
        // The change replaces the entry's id and not just its text, so the old id stops finding it
        // and callers must use the new one from here on.
        menu.ChangeActionText(kA, kC);
        QVERIFY(!menu.GetWidgetByStrId(kA));
        auto *changed = qobject_cast<BorvAction *>(menu.GetWidgetByStrId(kC));
        QVERIFY(changed);
        QCOMPARE(changed->GetCompleteText(), StrTable::LoadStr(kC));
        // An unknown id changes nothing.
        menu.SetActionVisible(kA, false);
        // No entry has kD, so none may take on the id kA. A lookup that returned something here
        // would mean the wrong entry was changed.
        menu.ChangeActionText(kD, kA);
        QVERIFY(!menu.GetWidgetByStrId(kA));
    }

    void mouseEventOpensAtPointer_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << int(Qt::RightButton) << true;
        QTest::newRow("left") << int(Qt::LeftButton) << false;
    }
    void mouseEventOpensAtPointer()
    {
        QFETCH(int, button);
        QFETCH(bool, opens);
        QWidget window;
        window.resize(600, 500);
        window.show();
        // The window must really be on screen before global positions are taken, because the
        // window system may still move it until then.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *table = new QWidget(&window);
        table->setGeometry(0, 0, 600, 500);
        table->show();
        BorvContextMenu menu(table);
        menu.AddAction(kA, nullptr);
        const QPoint global = table->mapToGlobal(QPoint(120, 80));
        // The event is built by hand with its local and global positions both given, so the menu
        // can be placed without moving the real pointer.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(120, 80), QPointF(global), Qt::MouseButton(button),
                          Qt::MouseButton(button), Qt::NoModifier);
        menu.ShowByMouseEvent(&press);
        // Shown after the current event, not during it.
        QVERIFY(menu.isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(menu.isVisible(), opens);
        if (opens) {
            // The corner lies 2 pixels left of and above the press: a press at global 500, 300
            // puts the menu at 498, 298.
            QCOMPARE(menu.mapToGlobal(QPoint(0, 0)), global - QPoint(2, 2));
        }
    }

    void clickRunsSlotAndCloses()
    {
        QWidget window;
        window.show();
        Receiver receiver;
        BorvContextMenu menu(&window);
        // The third argument is the place of the reference widget; null means that no reference
        // can switch the entry off. The receiver of the slot comes last.
        BorvAction *action = menu.AddAction(kA, SLOT(SlotClicked()), nullptr, &receiver);
        QSignalSpy clicked(&menu, &BorvContextMenu::SigMenuItemClicked);
        menu.show();
        QTest::mouseClick(action, Qt::LeftButton);
        QCOMPARE(receiver.clicks, 1);
        QCOMPARE(clicked.count(), 1);
        // One click does three things: it runs the entry's slot, emits the menu's own signal once
        // and closes the menu.
        QVERIFY(menu.isHidden());
    }

    void subMenu()
    {
        FakeMainDialog dialog({}, 0);
        dialog.resize(900, 700);
        dialog.InstallEventHook();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Receiver receiver;
        BorvContextMenu menu(&dialog);
        BorvContextMenu subMenu(&dialog);
        menu.AddAction(kA, nullptr);
        // This entry opens another menu instead of running a slot, and GetMenu() hands back the
        // very menu given here.
        BorvMenuAction *entry = menu.AddMenuAction(kB, nullptr, &subMenu);
        BorvAction *inner = subMenu.AddAction(kC, SLOT(SlotClicked()), nullptr, &receiver);
        QCOMPARE(entry->GetMenu(), &subMenu);
        menu.ShowByPos(dialog.mapToGlobal(QPoint(100, 100)));
        QTRY_VERIFY(menu.isVisible());
        entry->ShowMenu();
        QTRY_VERIFY(subMenu.isVisible());
        // The sub-menu starts at the entry's upper right corner, moved by the same 2 pixels left
        // and up as a menu opened at the pointer.
        QCOMPARE(subMenu.mapToGlobal(QPoint(0, 0)), entry->mapToGlobal(QPoint(entry->width(), 0)) - QPoint(2, 2));
        // A press inside the sub-menu leaves both open.
        const QPoint inSub = subMenu.mapToGlobal(QPoint(5, 5));
        // The two menus count as one area: the parent answers for a point inside its sub-menu, and
        // the sub-menu for a point on the entry that opened it. Without this a press in one would
        // look like a press outside the other.
        QVERIFY(menu.IsUnderMouse(inSub));
        QVERIFY(subMenu.IsUnderMouse(entry->mapToGlobal(QPoint(3, 3))));
        QTest::mousePress(&subMenu, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(menu.isVisible());
        QVERIFY(subMenu.isVisible());
        // Releases the button so that the click below starts from a clean state. This press and
        // release hit the sub-menu itself and run no slot, as the count of 1 after the click
        // shows.
        QTest::mouseRelease(&subMenu, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // A click in the sub-menu closes both.
        QTest::mouseClick(inner, Qt::LeftButton);
        QCOMPARE(receiver.clicks, 1);
        QVERIFY(subMenu.isHidden());
        QVERIFY(menu.isHidden());
    }

    void textsFollowStringTable()
    {
        BorvContextMenu menu;
        BorvAction *action = menu.AddAction(kA, nullptr);
        action->AddPrefix(QStringLiteral("["));
        action->AddSuffix(QStringLiteral("]"));
        // Prefix and suffix are only stored when they are added; the complete text takes them in
        // at the next RetranslateUi.
        QCOMPARE(action->GetCompleteText(), StrTable::LoadStr(kA));
        menu.RetranslateUi();
        QCOMPARE(action->GetCompleteText(), QStringLiteral("[%1]").arg(StrTable::LoadStr(kA)));
        // An entry can also carry fixed text that does not come from the string table. Giving it
        // an id later replaces that text at once, without a retranslation.
        BorvAction literal(nullptr, StrTable::StringID(0));
        literal.SetText(QStringLiteral("Open in new window"));
        QCOMPARE(literal.GetText(), QStringLiteral("Open in new window"));
        literal.SetStringId(kB);
        QCOMPARE(literal.GetText(), StrTable::LoadStr(kB));
    }

    void predicateOnTheEntry()
    {
        BorvContextMenu menu;
        QWidget *seen = nullptr;
        BorvAction *action = menu.AddAction(kA, nullptr, [&seen](QWidget *entry) {
            seen = entry;
            return false;
        });
        // Adding the entry must not ask the predicate yet. It is asked when visibility is worked
        // out, here by IsContentVisible, even though the menu is never opened.
        QVERIFY(!seen);
        QVERIFY(!menu.IsContentVisible());
        // The predicate is handed the entry it belongs to. The cast is needed because QCOMPARE
        // wants both sides to have the same type.
        QCOMPARE(seen, static_cast<QWidget *>(action));
    }
};

QTEST_MAIN(tst_ContextMenu)
#include "tst_ContextMenu.moc"
