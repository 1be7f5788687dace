// The link between the dewarped players of a fisheye camera and its whole-view player: the
// fisheye display follows the focus, moves between regions of the same camera, hides for any
// other player, survives the destruction of the linked player, and the registry keeps one
// whole-view player per camera.

#include <QtTest>

#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace tst_BorvDewarpInteractor_ {

// A cell whose player carries a camera's media info: a fisheye camera when `lens`, shown
// whole for layout -1, dewarped otherwise.
std::unique_ptr<BorvBaseView> Cell(int server, int camera, bool lens, int layout)
{
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_CAMERA;
    info.serverId = server;
    info.cameraId = camera;
    info.fisheyeRegion.param.valid = lens;
    info.fisheyeRegion.type = layout;
    view->GetPlayer()->SetMediaInfo(info);
    return view;
}

}  // namespace tst_BorvDewarpInteractor_

using namespace tst_BorvDewarpInteractor_;

class TestBorvDewarpInteractor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { UserSettingMgr::FreeInstance(); }

    void registersOnlyWholeFisheyeViews_data();
    void registersOnlyWholeFisheyeViews();
    void displayFollowsFocus();
    void secondWholeViewReplacesFirst();
    void destroyedLinkIsEmpty();
    void removeKeepsOtherEntries();
};

void TestBorvDewarpInteractor::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void TestBorvDewarpInteractor::registersOnlyWholeFisheyeViews_data()
{
    QTest::addColumn<bool>("lens");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("registered");
    QTest::newRow("whole fisheye view") << true << -1 << true;
    QTest::newRow("dewarped region") << true << 4 << false;
    QTest::newRow("no lens parameters") << false << -1 << false;
}

void TestBorvDewarpInteractor::registersOnlyWholeFisheyeViews()
{
    QFETCH(bool, lens);
    QFETCH(int, layout);
    QFETCH(bool, registered);
    auto cell = Cell(0, 1, lens, layout);
    BorvDewarpInteractor interactor;
    interactor.InsertOriginalPlayerMap(cell->GetPlayer());
    interactor.InsertOriginalPlayerMap(nullptr);
    QCOMPARE(interactor.GetOriginalPlayerCount(), registered ? 1 : 0);
}

void TestBorvDewarpInteractor::displayFollowsFocus()
{
    auto whole = Cell(0, 1, true, -1);
    auto regionA = Cell(0, 1, true, 4);
    auto regionB = Cell(0, 1, true, 1);
    auto otherCamera = Cell(0, 2, true, 4);
    BorvDewarpInteractor interactor;
    interactor.InsertOriginalPlayerMap(whole->GetPlayer());

    interactor.ConnectOriginalPlayer(regionA->GetPlayer());
    QCOMPARE(interactor.GetLinkedPlayer(), whole->GetPlayer());
    QCOMPARE(whole->GetPlayer()->GetDewarpPlayer(), regionA->GetPlayer());

    // Another region of the same camera re-targets the same whole view.
    interactor.ConnectOriginalPlayer(regionB->GetPlayer());
    QCOMPARE(whole->GetPlayer()->GetDewarpPlayer(), regionB->GetPlayer());

    // The whole view itself, a region of an unregistered camera, no player: hidden.
    interactor.ConnectOriginalPlayer(whole->GetPlayer());
    QVERIFY(!interactor.GetLinkedPlayer());
    QVERIFY(!whole->GetPlayer()->GetDewarpPlayer());
    interactor.ConnectOriginalPlayer(regionA->GetPlayer());
    interactor.ConnectOriginalPlayer(otherCamera->GetPlayer());
    QVERIFY(!whole->GetPlayer()->GetDewarpPlayer());
    interactor.ConnectOriginalPlayer(regionA->GetPlayer());
    interactor.ConnectOriginalPlayer(nullptr);
    QVERIFY(!whole->GetPlayer()->GetDewarpPlayer());

    // Clear hides the display and forgets the registry.
    interactor.ConnectOriginalPlayer(regionA->GetPlayer());
    interactor.Clear();
    QVERIFY(!whole->GetPlayer()->GetDewarpPlayer());
    QCOMPARE(interactor.GetOriginalPlayerCount(), 0);
    interactor.ConnectOriginalPlayer(regionA->GetPlayer());
    QVERIFY(!whole->GetPlayer()->GetDewarpPlayer());
}

void TestBorvDewarpInteractor::secondWholeViewReplacesFirst()
{
    auto first = Cell(0, 1, true, -1);
    auto second = Cell(0, 1, true, -1);
    auto region = Cell(0, 1, true, 4);
    BorvDewarpInteractor interactor;
    interactor.InsertOriginalPlayerMap(first->GetPlayer());
    interactor.InsertOriginalPlayerMap(second->GetPlayer());
    QCOMPARE(interactor.GetOriginalPlayerCount(), 1);
    interactor.ConnectOriginalPlayer(region->GetPlayer());
    QCOMPARE(second->GetPlayer()->GetDewarpPlayer(), region->GetPlayer());
    QVERIFY(!first->GetPlayer()->GetDewarpPlayer());
}

void TestBorvDewarpInteractor::destroyedLinkIsEmpty()
{
    auto whole = Cell(0, 1, true, -1);
    auto region = Cell(0, 1, true, 4);
    BorvDewarpInteractor interactor;
    interactor.InsertOriginalPlayerMap(whole->GetPlayer());
    interactor.ConnectOriginalPlayer(region->GetPlayer());
    interactor.RemoveOriginalPlayerMap(whole->GetPlayer());
    whole.reset();
    QVERIFY(!interactor.GetLinkedPlayer());
    // Nothing is called on the destroyed player (a call would crash here).
    interactor.ConnectOriginalPlayer(region->GetPlayer());
    interactor.ConnectOriginalPlayer(nullptr);
    QVERIFY(!interactor.GetLinkedPlayer());
}

void TestBorvDewarpInteractor::removeKeepsOtherEntries()
{
    auto cameraOne = Cell(0, 1, true, -1);
    auto cameraTwo = Cell(3, 2, true, -1);
    auto stranger = Cell(0, 5, true, 4);
    BorvDewarpInteractor interactor;
    interactor.InsertOriginalPlayerMap(cameraOne->GetPlayer());
    interactor.InsertOriginalPlayerMap(cameraTwo->GetPlayer());
    interactor.RemoveOriginalPlayerMap(stranger->GetPlayer());
    QCOMPARE(interactor.GetOriginalPlayerCount(), 2);
    interactor.RemoveOriginalPlayerMap(cameraOne->GetPlayer());
    QCOMPARE(interactor.GetOriginalPlayerCount(), 1);
    auto region = Cell(3, 2, true, 1);
    interactor.ConnectOriginalPlayer(region->GetPlayer());
    QCOMPARE(cameraTwo->GetPlayer()->GetDewarpPlayer(), region->GetPlayer());
}

QTEST_MAIN(TestBorvDewarpInteractor)
#include "tst_BorvDewarpInteractor.moc"
