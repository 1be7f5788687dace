// Menu buttons: drop-down types (width, split, icon index, indicator place), the split click
// that steps the cycle list without opening the menu, the cycle list, the images painted per
// state (each read from the skin when first painted), the menu rows (separators, rows handed in
// again, a click closing the menu), tick rows, and right-menu rows with their nested menus (hover
// switching, presses ignored, a click in a nested menu closing the outer one, placement beside
// the row, rows handed in before the nested menu is made).

#include <QButtonGroup>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvTickButton.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// Enter is sent straight to the widget without moving the pointer, so QCursor::pos() stays where
// the last case left it. sendEvent delivers at once and does not take ownership, which is why the
// event can live on the stack and the caller can check the outcome on the next line.
void Hover(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

// A Leave event does not say where the pointer went. A case that depends on that has to place the
// cursor with QCursor::setPos first, as rightMenuRows does.
void Unhover(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot that has a _data
// partner once per row, so each row builds its widgets anew. The state images already loaded and
// the cursor position belong to the process and carry over from row to row and from case to case.
class tst_MenuButton : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the first case; if it fails, none of the test functions run.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // First of the cases: the state images of the process are still unread here.
    void stateImagesReadWhenFirstPainted_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");
        // The keys one paint in that state needs. Type 0 has no icon, so its indicator is the sole
        // image; type 2 paints an icon as well, and a disabled button takes the disabled variant
        // of both.
        QTest::addColumn<QStringList>("painted");
        QTest::newRow("text button") << 0 << true << QStringList{QStringLiteral("IndicatorNormal")};
        QTest::newRow("disabled toggle")
            << 2 << false << QStringList{QStringLiteral("ListDisabled"), QStringLiteral("IndicatorDisabled")};
    }
    void stateImagesReadWhenFirstPainted()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        QFETCH(QStringList, painted);
        // Taken before the button exists, so the later difference holds just what this row loads.
        // The second row starts with whatever the first has loaded.
        const QStringList before = BorvMenuButton::LoadedStateImageKeys();
        QWidget window;
        auto *button = new BorvMenuButton(QStringLiteral("View"), &window);
        button->SetDropDownType(type);
        button->setEnabled(enabled);
        // Constructing the button, choosing its type and disabling it must not read an image; the
        // first paint does that.
        QCOMPARE(BorvMenuButton::LoadedStateImageKeys(), before);
        // grab() renders the widget synchronously without showing the window, so the paint has
        // happened when it returns.
        button->grab();
        QStringList added = BorvMenuButton::LoadedStateImageKeys();
        for (const QString &key : before) {
            added.removeOne(key);
        }
        for (const QString &key : painted) {
            // A key passes if it was loaded before this row or if the paint has just added it.
            // removeOne runs in the second case alone and strikes the key off: with nothing loaded
            // before, "text button" gives added = {IndicatorNormal}, which ends up empty.
            QVERIFY2(before.contains(key) || added.removeOne(key), qPrintable(key));
        }
        // A key still left here was loaded although this state does not paint it, such as the
        // normal icon of a disabled button.
        QCOMPARE(added, QStringList());
    }

    void stateImageFiles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("skinKey");  // -1: no image
        QTest::addColumn<QString>("file");
        QTest::newRow("list hover") << QStringLiteral("ListHover")
                                    << int(SKIN_BORV_BUTTON::LIST_VIEW_MODE_ICON) << QStringLiteral("hover");
        QTest::newRow("thumbnail pressed")
            << QStringLiteral("ThumbPressed") << int(SKIN_BORV_BUTTON::THUMB_VIEW_MODE_ICON)
            << QStringLiteral("pressed");
        QTest::newRow("indicator disabled")
            << QStringLiteral("IndicatorDisabled") << int(SKIN_BORV_BUTTON::INDICATOR_ICON)
            << QStringLiteral("disabled");
        QTest::newRow("indicator normal")
            << QStringLiteral("IndicatorNormal") << int(SKIN_BORV_BUTTON::INDICATOR_ICON)
            << QStringLiteral("normal");
        // This row and the three after it must give a null image: a key is an image name followed
        // by a state name, both known and in exact case.
        QTest::newRow("no state") << QStringLiteral("Indicator") << -1 << QString();
        QTest::newRow("unknown state") << QStringLiteral("ListFocused") << -1 << QString();
        QTest::newRow("state alone") << QStringLiteral("Hover") << -1 << QString();
        QTest::newRow("lower case") << QStringLiteral("listnormal") << -1 << QString();
    }
    void stateImageFiles()
    {
        QFETCH(QString, key);
        QFETCH(int, skinKey);
        QFETCH(QString, file);
        // StateImage is static and takes just the key, so no button is needed.
        const QPixmap image = BorvMenuButton::StateImage(key);
        if (skinKey < 0) {
            QVERIFY(image.isNull());
            return;
        }
        // The skin's path has a placeholder for the state, filled in by arg(): ListHover becomes
        // the LIST_VIEW_MODE_ICON path with "hover" in it.
        const QImage expected(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_BUTTON, skinKey).arg(file));
        // Without this check a file that could not be read would go unnoticed, because two null
        // images compare equal.
        QVERIFY(!expected.isNull());
        // QImage's comparison also looks at the pixel format, and a pixmap may hold its pixels in
        // another format than the file, so both sides are converted to the same one first.
        QCOMPARE(image.toImage().convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
        // Asked again, the same image, not read again.
        QCOMPARE(BorvMenuButton::StateImage(key).cacheKey(), image.cacheKey());
    }

    void dropDownTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");  // -1: the layout's width (not fixed)
        QTest::addColumn<bool>("split");
        // Types 0 and 3 keep the index 1 that was set before; the other types tried here put it
        // back to 0.
        QTest::addColumn<int>("iconIndex");  // after SetCurrentIconIndex(1) and then the type
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("indicatorX");  // at width 120 unless fixed
        // The indicator starts 21 columns from the right edge for type 0 (120 - 21 = 99) and 13
        // from it in the other rows: 50 - 13 = 37, 58 - 13 = 45 and 120 - 13 = 107.
        QTest::newRow("text") << 0 << -1 << false << 1 << QString() << 99;
        QTest::newRow("icon only") << 1 << 50 << false << 0 << QStringLiteral("ListNormal") << 37;
        QTest::newRow("list/thumbnail toggle") << 2 << 58 << true << 0 << QStringLiteral("ListNormal") << 45;
        QTest::newRow("split keeps the index") << 3 << -1 << true << 1 << QString() << 107;
        QTest::newRow("near edge") << -1 << -1 << false << 0 << QString() << 107;
        // A type with no meaning of its own behaves as -1 does: free width, no split, no icon,
        // index back to 0.
        QTest::newRow("unknown type") << 9 << -1 << false << 0 << QString() << 107;
    }
    void dropDownTypes()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(bool, split);
        QFETCH(int, iconIndex);
        QFETCH(QString, icon);
        QFETCH(int, indicatorX);
        BorvMenuButton button(QStringLiteral("View"));
        // -1 stands for no index set yet. The index is set before the type below, since the point
        // is what SetDropDownType does to an index that is already there.
        QCOMPARE(button.CurrentIconIndex(), -1);
        button.SetCurrentIconIndex(1);
        button.SetDropDownType(type);
        if (width < 0) {
            // A fixed width would clamp this resize, so reaching 120 shows that the type left the
            // width free. It also gives the indicator and split line positions a known width to
            // start from.
            button.resize(120, 28);
            QCOMPARE(button.width(), 120);
        } else {
            QCOMPARE(button.width(), width);
            // Equal minimum and maximum are what make the width fixed; width() alone could be a
            // passing size.
            QCOMPARE(button.minimumWidth(), width);
            QCOMPARE(button.maximumWidth(), width);
        }
        QCOMPARE(button.IsSplit(), split);
        QCOMPARE(button.CurrentIconIndex(), iconIndex);
        QCOMPARE(button.IconKey(), icon);
        QCOMPARE(button.IndicatorX(), indicatorX);
        // The split line lies 19 columns from the right edge: 58 - 19 = 39 for type 2, 120 - 19 =
        // 101 for type 3. A button that is not split answers -1.
        QCOMPARE(button.SplitLineX(), split ? button.width() - 19 : -1);
    }

    // Choosing type 2 puts the index back to 0, so here the index has to be set after the type,
    // the reverse of the order in dropDownTypes.
    void toggleShowsThumbnailForOtherIndex()
    {
        BorvMenuButton button;
        button.SetDropDownType(2);
        button.SetCurrentIconIndex(1);
        QCOMPARE(button.IconKey(), QStringLiteral("ThumbNormal"));
        // The width stays fixed when the type changes back.
        button.SetDropDownType(0);
        // 58 is the width that type 2 fixed. Type 0 brings no width of its own and does not
        // release the old one, but it does drop the icon.
        QCOMPARE(button.maximumWidth(), 58);
        QCOMPARE(button.IconKey(), QString());
    }

    void stateImages_data()
    {
        QTest::addColumn<bool>("enabled");
        // Passed to SetDrawNormalIndicator, which keeps the indicator in its normal look on a
        // disabled button. The icon does not follow it and still turns to the disabled image.
        QTest::addColumn<bool>("normalIndicator");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("indicator");
        QTest::newRow("normal") << true << false << QStringLiteral("ListNormal")
                                << QStringLiteral("IndicatorNormal");
        QTest::newRow("disabled") << false << false << QStringLiteral("ListDisabled")
                                  << QStringLiteral("IndicatorDisabled");
        QTest::newRow("disabled, normal indicator")
            << false << true << QStringLiteral("ListDisabled") << QStringLiteral("IndicatorNormal");
    }
    void stateImages()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, normalIndicator);
        QFETCH(QString, icon);
        QFETCH(QString, indicator);
        BorvMenuButton button;
        // Type 2 is the one with both an icon and an indicator to ask about. The keys follow from
        // the button's state, so it need not be shown or painted.
        button.SetDropDownType(2);
        button.SetDrawNormalIndicator(normalIndicator);
        button.setEnabled(enabled);
        QCOMPARE(button.IconKey(), icon);
        QCOMPARE(button.IndicatorKey(), indicator);
        // Switching the indicator off empties its key in each of the three states tried, whatever
        // SetDrawNormalIndicator was given.
        button.SetDrawIndicator(false);
        QCOMPARE(button.IndicatorKey(), QString());
    }

    void paintsSplitLineByState()
    {
        QWidget window;
        auto *button = new BorvMenuButton(&window);
        // Type 3 is split but leaves the width free, so the 100 set next holds; type 2 would force
        // it to 58.
        button->SetDropDownType(3);
        button->setGeometry(10, 10, 100, 28);
        window.resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int x = button->SplitLineX();
        // 100 - 19 = 81, the same distance from the right edge as in dropDownTypes.
        QCOMPARE(x, 81);
        QImage image = button->grab().toImage();
        // Row 14 is halfway down the 28 high button, clear of its top and bottom borders. Widget
        // coordinates are used as pixel coordinates here, which holds at a device pixel ratio of
        // 1.
        QCOMPARE(QColor(image.pixel(x, 14)), QColor(0xC6, 0xC6, 0xC6));
        // Disabling repaints the button, but the split line is expected in the same grey as
        // before.
        button->setEnabled(false);
        image = button->grab().toImage();
        QCOMPARE(QColor(image.pixel(x, 14)), QColor(0xC6, 0xC6, 0xC6));
    }

    void splitClick_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("opens");
        // Type 2 is 58 wide with its split line at 58 - 19 = 39. The line itself still belongs to
        // the left part, so 39 steps the list and 40 opens the menu; 57 is the last column.
        QTest::newRow("last column of the left part") << 39 << false;
        QTest::newRow("left edge") << 1 << false;
        QTest::newRow("first indicator column") << 40 << true;
        QTest::newRow("right edge") << 57 << true;
    }
    void splitClick()
    {
        QFETCH(int, x);
        QFETCH(bool, opens);
        QWidget window;
        window.resize(300, 200);
        auto *button = new BorvMenuButton(&window);
        button->SetDropDownType(2);
        button->move(20, 20);
        auto *list = new BorvTickButton(QStringLiteral("List"), button->GetMenu());
        auto *thumb = new BorvTickButton(QStringLiteral("Thumbnail"), button->GetMenu());
        button->UpdateBtnList({list, thumb});
        // UpdateBtnList fills the menu and UpdateCycleList sets what the left part steps through;
        // the two are independent. The cycle list also puts its rows into one exclusive group, so
        // checking one row unchecks the other.
        button->UpdateCycleList({list, thumb});
        // Stepping starts from the checked row; with none checked, a click on the left part would
        // step nowhere.
        list->setChecked(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy left(button, &BorvMenuButton::SigLeftRectClicked);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QSignalSpy toggled(button, &QAbstractButton::toggled);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(x, 14));
        QCOMPARE(button->isChecked(), opens);
        QCOMPARE(button->GetMenu()->isVisible(), opens);
        // A click on the left part is reported by SigLeftRectClicked in place of clicked and
        // toggled, so code connected to those two signals does not hear it.
        QCOMPARE(left.count(), opens ? 0 : 1);
        QCOMPARE(clicked.count(), opens ? 1 : 0);
        QCOMPARE(toggled.count(), opens ? 1 : 0);
        // The left part stepped to the next view mode.
        QCOMPARE(thumb->isChecked(), !opens);
        // The exclusive group moves the check mark from one row to the other, so exactly one of
        // the two is checked either way.
        QCOMPARE(list->isChecked(), opens);
    }

    void splitLeftPartOfOpenMenuKeepsItOpen()
    {
        QWidget window;
        window.resize(300, 200);
        auto *button = new BorvMenuButton(&window);
        button->SetDropDownType(3);
        button->setGeometry(20, 20, 100, 28);
        button->UpdateBtnList({new QPushButton(QStringLiteral("Row"), button->GetMenu())});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Checking the button opens its menu, with no mouse event involved.
        button->setChecked(true);
        QVERIFY(button->GetMenu()->isVisible());
        QSignalSpy left(button, &BorvMenuButton::SigLeftRectClicked);
        // At width 100 the split line is at 81, so x = 10 lies well inside the left part. An
        // ordinary checkable button would toggle on this click and so close the menu.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 14));
        QVERIFY(button->isChecked());
        QCOMPARE(left.count(), 1);
        // A release that was no click (pressed elsewhere) leaves the state alone too.
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 14));
        QVERIFY(button->isChecked());
        // The signal comes with the release, not with a completed click, so a release with no
        // press before it still counts: 1 becomes 2.
        QCOMPARE(left.count(), 2);
    }

    void cycleList_data()
    {
        QTest::addColumn<int>("checked");  // -1: none
        QTest::addColumn<int>("expected");
        QTest::newRow("first to second") << 0 << 1;
        // Stepping wraps round: after index 2 of three rows comes (2 + 1) % 3 = 0.
        QTest::newRow("last wraps to first") << 2 << 0;
        QTest::newRow("none checked clicks nothing") << -1 << -1;
    }
    void cycleList()
    {
        QFETCH(int, checked);
        QFETCH(int, expected);
        BorvMenuButton button;
        button.SetDropDownType(3);
        button.resize(100, 28);
        QList<QPushButton *> rows;
        int clicks = 0;
        for (int i = 0; i < 3; ++i) {
            auto *row = new BorvTickButton(QString::number(i), button.GetMenu());
            // Counts real clicks, so the case shows that a step clicks the next row and does not
            // just check it. Code connected to a row's clicked signal therefore runs on a step as
            // well.
            connect(row, &QAbstractButton::clicked, this, [&clicks]() { ++clicks; });
            rows.append(row);
        }
        button.UpdateCycleList(rows);
        if (checked >= 0) {
            // setChecked does not emit clicked, so the counter is still 0 when the button is
            // clicked.
            rows[checked]->setChecked(true);
        }
        QSignalSpy left(&button, &BorvMenuButton::SigLeftRectClicked);
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 14));
        // The signal is sent even when no row is checked and nothing steps.
        QCOMPARE(left.count(), 1);
        QCOMPARE(clicks, expected < 0 ? 0 : 1);
        for (int i = 0; i < 3; ++i) {
            // With expected -1 no index matches, so the loop then demands that all three rows stay
            // unchecked.
            QCOMPARE(rows[i]->isChecked(), i == expected);
        }
    }

    void cycleListReplacedAndEmpty()
    {
        BorvMenuButton button;
        auto *a = new BorvTickButton(button.GetMenu());
        auto *b = new BorvTickButton(button.GetMenu());
        button.UpdateCycleList({a, b});
        QButtonGroup *first = a->group();
        QVERIFY(first);
        QVERIFY(first->exclusive());
        button.UpdateCycleList({b});
        // Each list gets a group of its own, and b has moved to the new one. The old pointer is
        // just compared as an address, so that group need not be alive any more.
        QVERIFY(b->group() != first);
        // An empty list is allowed and leaves nothing to step through.
        button.UpdateCycleList({});
        // Nothing to step: only a journal line.
        button.IterateCycleList();
    }

    void cycleSkipsDeletedRows()
    {
        BorvMenuButton button;
        auto *a = new BorvTickButton(button.GetMenu());
        auto *b = new BorvTickButton(button.GetMenu());
        auto *c = new BorvTickButton(button.GetMenu());
        for (BorvTickButton *row : {a, b, c})
            row->setCheckable(true);
        button.UpdateCycleList({a, b, c});
        a->setChecked(true);
        // The menu replaced the middle row: stepping goes on to the row after it.
        delete b;
        // Steps without a click on the button. The list was given a, b and c; with b gone, the row
        // after a is c.
        button.IterateCycleList();
        QVERIFY(c->isChecked());
        QVERIFY(!a->isChecked());
    }

    void menuRows()
    {
        QWidget window;
        window.resize(400, 300);
        auto *button = new BorvMenuButton(QStringLiteral("Actions"), &window);
        button->setGeometry(20, 20, 120, 28);
        BorvMenu *menu = button->GetMenu();
        // The menu has been made by GetMenu but holds no rows: IsEmpty goes by the rows, not by
        // whether a menu exists.
        QVERIFY(button->IsEmpty());
        auto *a = new QPushButton(QStringLiteral("Add"), menu);
        auto *b = new QPushButton(QStringLiteral("Delete"), menu);
        auto *separator = new BorvMenuSeparator(menu);
        // A null entry asks the menu for a separator of its own, while a separator made by the
        // caller goes in like any other row. Both are buttons and both count, so four entries give
        // four rows.
        button->UpdateBtnList({a, nullptr, b, separator});
        QVERIFY(!button->IsEmpty());
        QList<QPushButton *> rows = menu->GetButtons();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], a);
        QVERIFY(qobject_cast<BorvMenuSeparator *>(rows[1]));
        QCOMPARE(rows[3], static_cast<QPushButton *>(separator));
        QCOMPARE(a->font().pixelSize(), 12);

        // Rows handed in again survive; rows left out are deleted.
        QPointer<QPushButton> dropped(b);
        // The new list replaces the old one as a whole. A row that is in both must not be deleted
        // on the way, or the caller's pointer to it would dangle.
        button->UpdateBtnList({a});
        // Waits with the event loop running, so the row may be deleted later than the call that
        // dropped it.
        QTRY_VERIFY(dropped.isNull());
        QCOMPARE(menu->GetButtons(), QList<QPushButton *>{a});

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(60, 14));
        QVERIFY(menu->isVisible());
        // The menu lines up with the button's left edge and starts 2 pixels below it: 20 + 28 + 2
        // = 50.
        QCOMPARE(menu->pos(), QPoint(20, 20 + 28 + 2));
        QSignalSpy rowClicked(menu, &BorvMenu::SigBtnClicked);
        // One click on a row does three things in turn for the user of the button: the menu
        // reports it, the menu hides, and the button goes back to unchecked.
        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(rowClicked.count(), 1);
        QVERIFY(menu->isHidden());
        QVERIFY(!button->isChecked());
    }

    // Rows handed in before anything asked for the menu wait, hidden, and reach the menu when it
    // is first made: by a click, by checking the button or by asking for it.
    void rowsBeforeMenuIsMade_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("setChecked") << QStringLiteral("check");
        QTest::newRow("GetMenu") << QStringLiteral("ask");
    }
    void rowsBeforeMenuIsMade()
    {
        QFETCH(QString, opening);
        QWidget window;
        window.resize(400, 300);
        auto *button = new BorvMenuButton(QStringLiteral("Actions"), &window);
        button->setGeometry(20, 20, 120, 28);
        // Asking whether there are rows must work before a menu exists.
        QVERIFY(button->IsEmpty());
        // These two are children of the window, which would normally show them along with itself,
        // while c below has no parent. Waiting rows thus have to be hidden on purpose, wherever
        // they come from.
        auto *a = new QPushButton(QStringLiteral("Add"), &window);
        auto *b = new QPushButton(QStringLiteral("Delete"), &window);
        auto *c = new QPushButton(QStringLiteral("Rename"));
        button->UpdateBtnList({a, b});
        // Rows that wait count as well, so a caller can tell that the button has something to open
        // before the menu is made.
        QVERIFY(!button->IsEmpty());
        // Left out by the second list: deleted, as the menu deletes the rows it drops.
        QPointer<QPushButton> dropped(b);
        button->UpdateBtnList({a, nullptr, c});
        QTRY_VERIFY(dropped.isNull());
        QVERIFY(!button->IsEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Waiting rows are nowhere on screen.
        QVERIFY(!a->isVisible());
        QVERIFY(!c->isVisible());
        // The QPointer turns null when the row is deleted, but the button was handed the plain
        // pointer and has to notice the deletion by itself.
        QPointer<QPushButton> deletedWhileWaiting(new QPushButton(QStringLiteral("Gone")));
        auto *hiddenLater = new QPushButton(QStringLiteral("Export"));
        button->UpdateBtnList({a, nullptr, c, deletedWhileWaiting.data(), hiddenLater});
        delete deletedWhileWaiting.data();
        // Its owner hides a row the state does not allow: it stays hidden in the menu.
        hiddenLater->hide();

        // With "ask" neither branch runs and the GetMenu call below makes the menu. In the other
        // two rows the menu exists by then and GetMenu just returns it.
        if (opening == QLatin1String("click")) {
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(60, 14));
        } else if (opening == QLatin1String("check")) {
            button->setChecked(true);
        }
        BorvMenu *menu = button->GetMenu();
        QVERIFY(menu);
        // Asking for the menu makes it but does not open it.
        QCOMPARE(menu->isVisible(), opening != QLatin1String("ask"));
        if (opening == QLatin1String("ask")) {
            button->setChecked(true);
            QVERIFY(menu->isVisible());
        }
        const QList<QPushButton *> rows = menu->GetButtons();
        // Five entries were handed in and one row was deleted while it waited, which leaves a, the
        // separator, c and hiddenLater, in that order.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], a);
        QVERIFY(qobject_cast<BorvMenuSeparator *>(rows[1]));
        QCOMPARE(rows[2], c);
        QCOMPARE(rows[3], hiddenLater);
        // While waiting, a, c and hiddenLater were all invisible. Moving into the menu has to undo
        // the hiding that came from waiting and keep the hiding its owner asked for.
        QVERIFY(a->isVisible());
        QVERIFY(c->isVisible());
        QVERIFY(!hiddenLater->isVisible());
        QCOMPARE(menu->pos(), QPoint(20, 20 + 28 + 2));
        QSignalSpy rowClicked(menu, &BorvMenu::SigBtnClicked);
        QTest::mouseClick(c, Qt::LeftButton);
        QCOMPARE(rowClicked.count(), 1);
        QVERIFY(menu->isHidden());
        QVERIFY(!button->isChecked());
        // Opened again, the same menu shows.
        button->setChecked(true);
        // The menu is made once and kept, so pointers to it and connections made to it last from
        // one opening to the next.
        QCOMPARE(button->GetMenu(), menu);
        QVERIFY(menu->isVisible());
    }

    // A row waiting for the menu reads its own enabled state, as a row in a menu made at once does,
    // whether the button is enabled or not.
    void waitingRowsEnabledAsInAMenu_data()
    {
        QTest::addColumn<bool>("buttonEnabled");
        QTest::addColumn<bool>("rowEnabled");
        QTest::newRow("both enabled") << true << true;
        QTest::newRow("button disabled") << false << true;
        QTest::newRow("row disabled") << true << false;
        QTest::newRow("both disabled") << false << false;
    }
    void waitingRowsEnabledAsInAMenu()
    {
        QFETCH(bool, buttonEnabled);
        QFETCH(bool, rowEnabled);
        // Index 0 is the reference, with the menu made before the row is handed in; index 1 is the
        // row that waits.
        bool enabled[2] = {false, false};
        for (int run = 0; run < 2; ++run) {
            QWidget window;
            auto *button = new BorvMenuButton(QStringLiteral("Edit"), &window);
            if (run == 0) {
                QVERIFY(button->GetMenu());
            }
            auto *row = new QPushButton(QStringLiteral("Edit one"));
            button->UpdateBtnList({row});
            // Changed after the row was handed in, so it hits the row where it waits. Qt passes a
            // disabled state on to child widgets: a row kept as a plain child of the button would
            // read disabled along with it.
            button->setEnabled(buttonEnabled);
            row->setEnabled(rowEnabled);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            enabled[run] = row->isEnabled();
            // The menu is not opened in either run, so the enabled state is read from a row that
            // is not on screen.
            QVERIFY(!row->isVisible());
        }
        QCOMPARE(enabled[1], enabled[0]);
        // Agreement between the runs is not enough, as both could follow the button; the row must
        // also read the state it was given itself.
        QCOMPARE(enabled[0], rowEnabled);
    }

    // A right-menu row makes its nested menu when it first opens it or when asked for: the rows
    // handed in before go in as in a menu made at once (rows left out deleted, a row deleted while
    // waiting left out, a row hidden since kept hidden), and wait nowhere on screen meanwhile.
    void rightRowsBeforeMenuIsMade_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::newRow("hover") << QStringLiteral("hover");
        QTest::newRow("setChecked") << QStringLiteral("check");
        QTest::newRow("GetMenu") << QStringLiteral("ask");
    }
    void rightRowsBeforeMenuIsMade()
    {
        QFETCH(QString, opening);
        // Each run writes down what it sees as text: run 0 with the nested menu made at once, run
        // 1 with rows that wait. Comparing the two lists at the end names the first entry that
        // differs.
        QStringList seen[2];
        for (int run = 0; run < 2; ++run) {
            const bool atOnce = run == 0;
            QWidget window;
            window.resize(400, 300);
            auto *row = new BorvRightMenuButton(&window);
            row->setText(QStringLiteral("Sort"));
            row->setGeometry(20, 20, 120, 28);
            if (atOnce) {
                // Asking is what makes the menu here, before any row is handed in. Run 1 must not
                // ask before the opening step, or it would turn into a second run 0.
                QVERIFY(row->GetMenu());
            }
            auto *a = new BorvTickButton(QStringLiteral("Name"), &window);
            auto *b = new BorvTickButton(QStringLiteral("Size"), &window);
            auto *c = new BorvTickButton(QStringLiteral("Date"));
            row->UpdateBtnList({a, b});
            QPointer<QPushButton> dropped(b);
            row->UpdateBtnList({a, nullptr, c});
            QTRY_VERIFY(dropped.isNull());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QStringList &record = seen[run];
            record << QStringLiteral("waiting shown %1 %2").arg(a->isVisible()).arg(c->isVisible());
            QPointer<QPushButton> deletedWhileWaiting(new BorvTickButton(QStringLiteral("Gone")));
            auto *hiddenLater = new BorvTickButton(QStringLiteral("Type"));
            row->UpdateBtnList({a, nullptr, c, deletedWhileWaiting.data(), hiddenLater});
            delete deletedWhileWaiting.data();
            hiddenLater->hide();
            if (opening == QLatin1String("hover")) {
                // Hovering a right-menu row opens its nested menu by checking the row, so the
                // record below should read the same for hover and check.
                Hover(row);
            } else if (opening == QLatin1String("check")) {
                row->setChecked(true);
            }
            BorvRightMenu *menu = row->GetMenu();
            QVERIFY(menu);
            record << QStringLiteral("open %1, row down %2").arg(menu->isVisible()).arg(row->isChecked());
            if (opening == QLatin1String("ask")) {
                row->setChecked(true);
                record << QStringLiteral("opened %1").arg(menu->isVisible());
            }
            for (QPushButton *item : menu->GetButtons()) {
                record << (qobject_cast<BorvMenuSeparator *>(item) ? QStringLiteral("separator")
                                                                     : item->text() + QStringLiteral(" shown %1").arg(item->isVisible()));
            }
            // c was made without a parent and so was a window of its own. Sharing the menu's
            // window shows that it was taken in.
            record << QStringLiteral("in the menu %1").arg(a->window() == menu->window() && c->window() == menu->window());
            // A click on a nested row closes the nested menu.
            QSignalSpy clicked(menu, &BorvMenu::SigBtnClicked);
            QTest::mouseClick(c, Qt::LeftButton);
            record << QStringLiteral("clicked %1, closed %2, row down %3")
                          .arg(clicked.count())
                          .arg(menu->isHidden())
                          .arg(row->isChecked());
        }
        // This proves only that both ways give the same result. What the result should be for
        // hovering and clicking is checked in rightMenuRows.
        QCOMPARE(seen[1], seen[0]);
    }

    void alignToButtonWidth()
    {
        QWidget window;
        window.resize(500, 300);
        auto *button = new BorvMenuButton(QStringLiteral("Wide"), &window);
        button->setGeometry(20, 20, 300, 28);
        button->UpdateBtnList({new QPushButton(QStringLiteral("A"), button->GetMenu())});
        // Without this the menu would be as wide as its rows need, and the one row "A" needs far
        // less than the button's 300.
        button->GetMenu()->SetAlignDependWidgetWidth(true);
        window.show();
        button->setChecked(true);
        QVERIFY(button->GetMenu()->width() >= 300);
    }

    void destroyedButtonDeletesMenu_data()
    {
        QTest::addColumn<bool>("shown");
        // A window never shown: the menu has not joined it and goes with its button at once.
        QTest::newRow("window never shown") << false;
        QTest::newRow("window shown") << true;
    }
    void destroyedButtonDeletesMenu()
    {
        QFETCH(bool, shown);
        QWidget window;
        auto *button = new BorvMenuButton(&window);
        QPointer<BorvMenu> menu(button->GetMenu());
        if (shown) {
            window.show();
        }
        // The menu was asked for while the window was hidden, so it has no parent until the window
        // shows. In neither row is the button its parent, so Qt's parent and child cleanup does
        // not tie the menu to the button.
        QCOMPARE(menu->parentWidget(), shown ? &window : nullptr);
        delete button;
        // Once the menu has joined the window its deletion may wait for the event loop, so the
        // check retries for a while.
        QTRY_VERIFY(menu.isNull());
    }

    void tickRowToggles()
    {
        // The row is used alone, without a menu or a cycle list. In an exclusive group the second
        // click would not uncheck it, because Qt keeps one button of such a group checked.
        BorvTickButton tick(QStringLiteral("Show offline"));
        QVERIFY(tick.isCheckable());
        QTest::mouseClick(&tick, Qt::LeftButton);
        QVERIFY(tick.isChecked());
        QTest::mouseClick(&tick, Qt::LeftButton);
        QVERIFY(!tick.isChecked());
    }

    void rightMenuRows()
    {
        FakeMainDialog dialog({QRect(0, 0, 900, 660)}, 0);
        dialog.resize(900, 700);
        // Routes mouse presses through the dialog, so the clicks below go through its handling of
        // presses outside an open menu, as in a running program.
        dialog.InstallEventHook();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *button = new BorvMenuButton(QStringLiteral("Sort"), &dialog);
        button->setGeometry(40, 40, 120, 28);
        BorvMenu *menu = button->GetMenu();
        auto *byName = new BorvRightMenuButton(menu);
        byName->setText(QStringLiteral("By name"));
        auto *byDate = new BorvRightMenuButton(menu);
        byDate->setText(QStringLiteral("By date"));
        auto *plain = new QPushButton(QStringLiteral("Refresh"), menu);
        // Asking for the nested menu makes it at once. The rows that wait for a menu made later
        // are covered by the cases around this one.
        auto *ascending = new QPushButton(QStringLiteral("Ascending"), byName->GetMenu());
        byName->UpdateBtnList({ascending, new QPushButton(QStringLiteral("Descending"), byName->GetMenu())});
        byDate->UpdateBtnList({new QPushButton(QStringLiteral("Newest"), byDate->GetMenu())});
        button->UpdateBtnList({byName, byDate, nullptr, plain});
        QSignalSpy clicked(byName, &QAbstractButton::clicked);

        button->setChecked(true);
        QVERIFY(menu->isVisible());
        // A press on a right-menu row does nothing: it is not clicked and the menu stays.
        QTest::mouseClick(byName, Qt::LeftButton);
        // A plain QPushButton would have emitted clicked here; the row ignores the press, since
        // hovering is what opens it.
        QCOMPARE(clicked.count(), 0);
        QVERIFY(menu->isVisible());
        QVERIFY(!byName->isChecked());

        Hover(byName);
        QVERIFY(byName->isChecked());
        QVERIFY(byName->GetMenu()->isVisible());
        // The nested menu opens beside the row, overlapping it by the skin's margin (1).
        const QPoint rowTopRight = byName->mapTo(&dialog, QPoint(byName->width(), 0));
        QCOMPARE(byName->GetMenu()->pos(), rowTopRight - QPoint(1, 0));
        // The outer menu counts a point of the open nested menu as its own.
        QVERIFY(menu->IsUnderMouse(byName->GetMenu()->mapToGlobal(QPoint(5, 5))));

        // Hovering the neighbour closes the first nested menu and opens the second.
        Hover(byDate);
        // Just one nested menu is open at a time: the neighbour's Enter event is enough to close
        // this one, with no Leave sent first.
        QVERIFY(!byName->isChecked());
        QVERIFY(byName->GetMenu()->isHidden());
        QVERIFY(byDate->GetMenu()->isVisible());

        // Leaving a row onto its own nested menu keeps it open; elsewhere closes it.
        QCursor::setPos(byDate->GetMenu()->mapToGlobal(QPoint(5, 5)));
        // The row decides by the cursor's position, so the cursor has to be moved before the event
        // is sent.
        Unhover(byDate);
        QVERIFY(byDate->GetMenu()->isVisible());
        QCursor::setPos(dialog.mapToGlobal(QPoint(600, 600)));
        Unhover(byDate);
        QVERIFY(byDate->GetMenu()->isHidden());

        // A disabled row opens nothing.
        byName->setEnabled(false);
        // Qt still delivers Enter to a disabled widget, unlike mouse presses, so the row itself
        // has to turn it down.
        Hover(byName);
        QVERIFY(!byName->isChecked());
        byName->setEnabled(true);

        // A click in a nested menu closes it and the outer menu, and unchecks the menu button.
        Hover(byName);
        QVERIFY(byName->GetMenu()->isVisible());
        // The click travels outwards: the nested menu hides, then the outer menu, and with it the
        // button is unchecked. If one link were missing, a menu would stay open or the button
        // would stay down with nothing to show for it.
        QTest::mouseClick(ascending, Qt::LeftButton);
        QVERIFY(byName->GetMenu()->isHidden());
        QVERIFY(menu->isHidden());
        QVERIFY(!button->isChecked());
    }

    // A nested menu made at the row's first check holds what one made at once holds, after the
    // same rows were handed in, dropped, hidden or deleted while it waited; and opens the same.
    void nestedMenuMadeLateMatchesOneMadeAtOnce_data()
    {
        // Each step is a small command: "list" hands in the named rows in that order, with "-" for
        // a null entry, "hide" hides a row and "delete" deletes it. In "list a b c" followed by
        // "list c - a", b is dropped and the other two change places around a separator.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("rows") << QStringList{"list a b c"};
        QTest::newRow("a separator") << QStringList{"list a - b"};
        QTest::newRow("a row hidden while waiting") << QStringList{"list a b c", "hide b"};
        QTest::newRow("a row deleted while waiting") << QStringList{"list a b c", "delete c"};
        QTest::newRow("handed in again, one dropped") << QStringList{"list a b c", "list c - a"};
        QTest::newRow("nothing") << QStringList{};
    }
    void nestedMenuMadeLateMatchesOneMadeAtOnce()
    {
        QFETCH(QStringList, steps);
        FakeMainDialog dialog({QRect(0, 0, 900, 660)}, 0);
        dialog.resize(900, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *button = new BorvMenuButton(QStringLiteral("View"), &dialog);
        button->setGeometry(40, 40, 120, 28);
        BorvMenu *outer = button->GetMenu();
        // Both rows sit in the same outer menu and get the same steps, so the moment their nested
        // menus are made is the one thing that sets them apart.
        auto *atOnce = new BorvRightMenuButton(outer);
        auto *late = new BorvRightMenuButton(outer);
        atOnce->setText(QStringLiteral("At once"));
        late->setText(QStringLiteral("Late"));
        BorvRightMenu *madeAtOnce = atOnce->GetMenu();
        button->UpdateBtnList({atOnce, late});
        // MadeMenu tells what exists without making anything. GetMenu would make the menu and
        // spoil the case.
        QVERIFY(!late->MadeMenu());

        struct Side
        {
            BorvRightMenuButton *row;
            // QPointer tells a deleted row from a living one, and QMap keeps the names sorted, so
            // both sides list them in the same order.
            QMap<QString, QPointer<QPushButton>> rows;
        };
        Side sides[] = {{atOnce, {}}, {late, {}}};
        for (Side &side : sides) {
            for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
                side.rows.insert(name, new QPushButton(name));
            }
            for (const QString &step : steps) {
                const QStringList words = step.split(QLatin1Char(' '));
                if (words.first() == QLatin1String("list")) {
                    QList<QPushButton *> list;
                    for (const QString &name : words.mid(1)) {
                        list << (name == QLatin1String("-") ? nullptr : side.rows.value(name).data());
                    }
                    side.row->UpdateBtnList(list);
                } else if (words.first() == QLatin1String("hide")) {
                    side.rows.value(words.at(1))->hide();
                } else {
                    delete side.rows.value(words.at(1)).data();
                }
            }
        }
        // Handing in, hiding and deleting rows must not make the menu; opening it is the first
        // thing that does.
        QVERIFY(!late->MadeMenu());
        // Rows dropped from a list may be waiting for a deferred delete, which Qt runs only from
        // the event loop or when asked for like this. Without it, b in "handed in again, one
        // dropped" could still read as alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Opens one side, describes it as text and closes it again, so the other side starts from
        // the same state. It returns its findings because Qt's check macros contain a bare return
        // and do not fit into a function that returns a value.
        auto face = [](Side &side) {
            QStringList rows;
            side.row->setChecked(true);
            // A menu that was not made is recorded as closed with no rows, which GetMenu would
            // hide by making one on the spot.
            BorvRightMenu *menu = side.row->MadeMenu();
            rows << (menu && menu->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            for (QPushButton *row : menu ? menu->GetButtons() : QList<QPushButton *>()) {
                rows << (qobject_cast<BorvMenuSeparator *>(row) ? QStringLiteral("-") : row->text()) +
                            (row->isHidden() ? QStringLiteral("/hidden") : QString());
            }
            for (auto it = side.rows.cbegin(); it != side.rows.cend(); ++it) {
                rows << it.key() + (it.value() ? QStringLiteral(" alive") : QStringLiteral(" deleted"));
            }
            side.row->setChecked(false);
            return rows;
        };
        // The nested menus open beside rows of the outer menu, so that one has to be open first.
        button->setChecked(true);
        const QStringList expected = face(sides[0]);
        // Checking the row opens the menu made earlier and does not replace it.
        QCOMPARE(atOnce->MadeMenu(), madeAtOnce);
        QCOMPARE(face(sides[1]), expected);
        // Holds for the "nothing" steps too: the first check makes the menu even when no rows were
        // handed in.
        QVERIFY(late->MadeMenu());
    }

    void rightMenuFlipsAtDesktopEdge()
    {
        FakeMainDialog dialog({QRect(0, 0, 900, 660)}, 0);
        dialog.resize(900, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *button = new BorvMenuButton(QStringLiteral("More"), &dialog);
        // The desktop ends at column 899 and row 659. Below the button the menu would start at 600
        // + 28 + 2 = 630, with 30 rows left, and the columns to the right of a menu starting at
        // 700 are too few for a nested one.
        button->setGeometry(700, 600, 120, 28);
        auto *row = new BorvRightMenuButton(button->GetMenu());
        row->setText(QStringLiteral("Export"));
        QList<QPushButton *> inner;
        // Four rows make the nested menu tall enough to run past the bottom if it started level
        // with its row.
        for (int i = 0; i < 4; ++i) {
            inner.append(new QPushButton(QStringLiteral("Format %1").arg(i), row->GetMenu()));
        }
        row->UpdateBtnList(inner);
        button->UpdateBtnList({row});
        button->setChecked(true);
        Hover(row);
        BorvRightMenu *sub = row->GetMenu();
        QVERIFY(sub->isVisible());
        // Measured after the outer menu has opened, since its place decides where the row is, and
        // in the dialog's coordinates, which the nested menu's position uses too. A menu of width
        // w at x - w + 1 ends on column x, the row's first: the 1 pixel overlap, mirrored.
        const QPoint rowTopLeft = row->mapTo(&dialog, QPoint(0, 0));
        // No room at the right of the row: the menu opens to its left.
        QCOMPARE(sub->x(), rowTopLeft.x() - sub->width() + 1);
        // Kept inside the desktop (bottom 659).
        QVERIFY(sub->geometry().bottom() <= 659);
        // Staying inside the desktop may move the menu up from the row's top, but not down.
        QVERIFY(sub->y() <= rowTopLeft.y());
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_MenuButton)
#include "tst_MenuButton.moc"
