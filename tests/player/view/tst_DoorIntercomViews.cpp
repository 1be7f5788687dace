// Door and intercom cells: the factory's types, the layout (video, separator, folded panel), a
// door without a paired camera (none, or one the source list does not know) masked under an
// empty title while its panel still polls the door, a door with a camera playing as a live cell,
// folding and expanding reported as equal and opposite width changes, the intercom's panel
// taking its own camera's status only, and StopVideo resetting the panel.

#include <QtTest>

#include <QHBoxLayout>

#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/standin/DoorLogPanel.h"
#include "player/standin/IntercomLogPanel.h"
#include "player/view/BorvDoorView.h"
#include "player/view/BorvIntercomView.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/logpanel/BreathingLight.h"
#include "widget/logpanel/LogPanelTitleBar.h"

namespace tst_DoorIntercomViews_ {

// Camera 1 of the host, so that a door paired with it has a camera the source list knows.
void SetHostCamera(int id)
{
    Json::Value list;
    Json::Value camera;
    camera["id"] = id;
    camera["ownerCrvId"] = 0;
    camera["name"] = "Front camera";
    camera["isStatusUnrecognized"] = false;
    list["cameras"].append(camera);
    GlobalStore::GetSrcList()->UpdateCamList(list, false);
}

// A door (or intercom) item; status 2 (deleted camera) makes a live cell refuse at once, so
// that no stream is opened and the mask tells that the live cell's own path was taken.
sMediaInfo Item(LAYOUT_ITEM_TYPE type, int itemId, int cameraId)
{
    sMediaInfo info;
    info.itemType = type;
    info.serverId = 0;
    info.cameraId = cameraId;
    info.cameraName = QStringLiteral("Front camera");
    info.lvInfo.itemId = itemId;
    info.lvInfo.operationPriv = 0x1 | 0x4;
    info.lvInfo.status = 2;
    return info;
}

}  // namespace tst_DoorIntercomViews_

using namespace tst_DoorIntercomViews_;

class TestDoorIntercomViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { GlobalStore::GetSrcList()->Reset(); }
    void cleanupTestCase() { UserSettingMgr::FreeInstance(); }

    void factoryTypes_data();
    void factoryTypes();
    void layoutVideoSeparatorPanel();
    void doorWithoutCamera_data();
    void doorWithoutCamera();
    void doorWithCameraPlaysAsLiveCell();
    void foldAndExpandWidths_data();
    void foldAndExpandWidths();
    void intercomTakesOwnCameraStatusOnly();
    void stopResetsPanel();
    void doorLightFollowsServerLink_data();
    void doorLightFollowsServerLink();
};

void TestDoorIntercomViews::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void TestDoorIntercomViews::factoryTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("door") << 5 << "BorvDoorView";
    QTest::newRow("door preview") << 13 << "BorvDoorView";
    QTest::newRow("intercom") << 6 << "BorvIntercomView";
    QTest::newRow("intercom preview") << 14 << "BorvIntercomView";
    QTest::newRow("live view") << 2 << "BorvLiveviewView";
}

void TestDoorIntercomViews::factoryTypes()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(type), nullptr));
    QCOMPARE(QString::fromLatin1(view->metaObject()->className()), className);
    QCOMPARE(int(view->GetViewType()), type);
}

void TestDoorIntercomViews::layoutVideoSeparatorPanel()
{
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(VIEW_TYPE_DOOR, nullptr));
    auto *view = qobject_cast<BorvDoorView *>(base.get());
    QVERIFY(view);
    auto *layout = qobject_cast<QHBoxLayout *>(view->layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->stretch(0), 1);
    QLayout *video = layout->itemAt(0)->layout();
    QVERIFY(video);
    QCOMPARE(video->itemAt(0)->widget(), static_cast<QWidget *>(view->GetInfoBar()));
    QCOMPARE(video->itemAt(1)->widget(), static_cast<QWidget *>(view->GetPlayer()));
    QWidget *separator = layout->itemAt(1)->widget();
    QCOMPARE(separator->minimumWidth(), 2);
    QCOMPARE(separator->maximumWidth(), 2);
    QCOMPARE(layout->itemAt(2)->widget(), static_cast<QWidget *>(view->GetLogPanel()));
    // Every cell starts with its panel folded.
    QCOMPARE(view->GetLogPanel()->GetPanelWidth(), 76);
    QVERIFY(!view->GetLogPanel()->GetExpandButton()->isChecked());
}

void TestDoorIntercomViews::doorWithoutCamera_data()
{
    QTest::addColumn<int>("cameraId");
    QTest::newRow("no paired camera") << 0;
    QTest::newRow("camera unknown to the source list") << 9;
}

void TestDoorIntercomViews::doorWithoutCamera()
{
    QFETCH(int, cameraId);
    SetHostCamera(1);
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(VIEW_TYPE_DOOR, nullptr));
    auto *view = qobject_cast<BorvDoorView *>(base.get());
    view->SetInfoBarTitle(QStringLiteral("Old title"), QStringLiteral("Old tip"));
    QVERIFY(!view->PlayVideo(Item(LAYOUT_ITEM_DOOR, 102, cameraId)));
    QCOMPARE(int(view->GetPlayer()->GetMaskHintType()), int(MASK_NO_PAIRED_CAM));
    QCOMPARE(view->GetInfoBarTitle(), QString());
    // The panel polls the door all the same, with the buttons the user may use.
    QCOMPARE(view->GetLogPanel()->GetDoorId(), 102);
    QVERIFY(view->GetLogPanel()->GetToolButton(BUTTOM_BAR_BUTTON_LOCK)->isEnabled());
    QVERIFY(!view->GetLogPanel()->GetToolButton(BUTTOM_BAR_BUTTON_UNLOCK)->isEnabled());
    QVERIFY(view->GetLogPanel()->GetToolButton(BUTTOM_BAR_BUTTON_ACCESS)->isEnabled());
}

void TestDoorIntercomViews::doorWithCameraPlaysAsLiveCell()
{
    SetHostCamera(1);
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(VIEW_TYPE_DOOR, nullptr));
    auto *view = qobject_cast<BorvDoorView *>(base.get());
    view->PlayVideo(Item(LAYOUT_ITEM_DOOR, 101, 1));
    // The live cell's own path: the deleted camera's mask, not the door's.
    QCOMPARE(int(view->GetPlayer()->GetMaskHintType()), int(MASK_CAM_DELETED));
    QCOMPARE(view->GetLogPanel()->GetDoorId(), 101);
}

void TestDoorIntercomViews::foldAndExpandWidths_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("door") << 5;
    QTest::newRow("intercom") << 6;
}

void TestDoorIntercomViews::foldAndExpandWidths()
{
    QFETCH(int, type);
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(type), nullptr));
    auto *view = qobject_cast<BorvLiveviewView *>(base.get());
    QVERIFY(view);
    view->resize(800, 450);
    view->show();
    BorvLogPanel *panel = view->findChild<BorvLogPanel *>();
    QVERIFY(panel);
    QSignalSpy widths(view, &BorvLiveviewView::SigLogPanelWidthChanged);
    panel->GetExpandButton()->click();
    QCOMPARE(panel->width(), 250);
    panel->GetExpandButton()->click();
    QCOMPARE(panel->width(), 76);
    QCOMPARE(widths.size(), 2);
    QCOMPARE(widths.at(0).first().toInt(), 174);
    QCOMPARE(widths.at(1).first().toInt(), -174);
}

void TestDoorIntercomViews::intercomTakesOwnCameraStatusOnly()
{
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(VIEW_TYPE_INTERCOM, nullptr));
    auto *view = qobject_cast<BorvIntercomView *>(base.get());
    // A live intercom cell shows a layout channel, whose camera's status it takes.
    LayoutChnConf channel;
    static_cast<sMediaInfo &>(channel) = Item(LAYOUT_ITEM_CAMERA, 0, 4);
    view->SetChannelConf(&channel);
    view->PlayVideo(channel);
    IntercomLogPanel *panel = view->GetLogPanel();
    QCOMPARE(panel->GetCameraId(), 4);
    QCOMPARE(panel->GetCameraName(), QStringLiteral("Front camera"));
    CameraStatusInfo other(ItemIdentifier(LAYOUT_ITEM_CAMERA, 5, 0));
    other.connStatus = 3;
    view->UpdateCamStatus(other);
    QCOMPARE(panel->GetCamStatus(), -1);
    QCOMPARE(panel->GetStatusLight()->GetStatusText(), QStringLiteral("Normal"));
    CameraStatusInfo own(ItemIdentifier(LAYOUT_ITEM_CAMERA, 4, 0));
    own.connStatus = 3;
    view->UpdateCamStatus(own);
    QCOMPARE(panel->GetCamStatus(), 3);
    QCOMPARE(panel->GetStatusLight()->GetStatusText(), QStringLiteral("Error"));
    QCOMPARE(view->GetLatestCameraStatus(), 3);
}

void TestDoorIntercomViews::stopResetsPanel()
{
    std::unique_ptr<BorvBaseView> door(BorvBaseView::CreateView(VIEW_TYPE_DOOR, nullptr));
    auto *doorView = qobject_cast<BorvDoorView *>(door.get());
    doorView->PlayVideo(Item(LAYOUT_ITEM_DOOR, 102, 0));
    doorView->GetLogPanel()->SetBtnChecked(OPERATION_LOCK);
    doorView->StopVideo();
    QCOMPARE(doorView->GetLogPanel()->GetDoorId(), 0);
    QVERIFY(!doorView->GetLogPanel()->GetToolButton(BUTTOM_BAR_BUTTON_LOCK)->isChecked());

    std::unique_ptr<BorvBaseView> intercom(BorvBaseView::CreateView(VIEW_TYPE_INTERCOM, nullptr));
    auto *intercomView = qobject_cast<BorvIntercomView *>(intercom.get());
    intercomView->PlayVideo(Item(LAYOUT_ITEM_CAMERA, 0, 4));
    intercomView->StopVideo();
    QCOMPARE(intercomView->GetLogPanel()->GetCameraId(), 0);
    QCOMPARE(intercomView->GetLogPanel()->GetTitleBar()->GetTitle(), QString());
}

void TestDoorIntercomViews::doorLightFollowsServerLink_data()
{
    QTest::addColumn<bool>("lostFirst");
    QTest::newRow("lost while shown") << false;
    QTest::newRow("made while lost") << true;
}

// While the server cannot be reached the door's state is not known: its light says so with the
// cells beside it, and comes back when the server answers again.
void TestDoorIntercomViews::doorLightFollowsServerLink()
{
    QFETCH(bool, lostFirst);
    ServerLinkState *link = ServerLinkState::GetInstance();
    link->Reset();
    if (lostFirst) {
        link->SetLost(ServerLinkState::Clock(), 1, ServerLinkState::Clock() + 1000, false);
    }
    std::unique_ptr<BorvBaseView> base(BorvBaseView::CreateView(VIEW_TYPE_DOOR, nullptr));
    auto *view = qobject_cast<BorvDoorView *>(base.get());
    view->PlayVideo(Item(LAYOUT_ITEM_DOOR, 101, 0));
    BreathingLight *light = view->GetLogPanel()->GetStatusLight();
    if (!lostFirst) {
        QCOMPARE(light->GetStatusText(), QStringLiteral("Normal"));
        link->SetLost(ServerLinkState::Clock(), 1, ServerLinkState::Clock() + 1000, false);
    }
    QCOMPARE(light->GetStatusText(), QStringLiteral("Error"));
    QVERIFY2(light->toolTip().contains(QStringLiteral("Disconnected")), qPrintable(light->toolTip()));
    link->SetOnline();
    QCOMPARE(light->GetStatusText(), QStringLiteral("Normal"));
    QVERIFY(light->toolTip().isEmpty());
    link->Reset();
}

QTEST_MAIN(TestDoorIntercomViews)
#include "tst_DoorIntercomViews.moc"
