// The layout form's previews against the simulator: camera snapshots asked directly and through
// the redirect of a recording server (and for an editor working on a recording server), each the
// camera's JPEG picture in its stream's size and colour, kept in the cache so that a second switch
// asks nothing; an HTTP error and an answer
// that is no image store nothing and are asked again; a reset aborting the snapshots still on
// their way; e-map pictures asked at every refresh, bounded by "filesize"; the e-map choice after
// an e-map was deleted on the server; the grid showing the pictures.
#include <QtTest>

#include <memory>

#include "SimSignIn.h"
#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

using TestSupport::kWaitMs;

namespace {

// The recording server's cameras of the camera list are disconnected or in other states; a
// source set of 31 generated cameras holds a normal one there: camera 34, id 1031 on server 3.
const int kGeneratedCameras = 31;
const int kRecServer = 3;
const int kRecCamHostId = 34;
const int kRecCamId = 1031;

LayoutInfo::ChannelElement Camera(int crvId, int itemId, int camId, int location)
{
    LayoutInfo::ChannelElement e;
    e.itemType = LAYOUT_ITEM_CAMERA;
    e.crvId = crvId;
    e.itemId = itemId;
    e.camId = camId;
    e.location = location;
    e.name = QStringLiteral("Camera %1").arg(itemId);
    return e;
}

LayoutInfo::ChannelElement Emap(int id, int location)
{
    LayoutInfo::ChannelElement e;
    e.itemType = LAYOUT_ITEM_EMAP;
    e.itemId = id;
    e.camId = id;
    e.location = location;
    e.name = QStringLiteral("Map %1").arg(id);
    return e;
}

}  // namespace

class TestLayoutPreviewSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void snapshotsAndCache();
    void redirectedForRecordingServerEditor();
    void snapshotIsTheCameraPicture();
    void failedSnapshots_data();
    void failedSnapshots();
    void resetAbortsPending();
    void emapPictures();
    void emapChoiceAfterDeletion();

private:
    // A live-view form showing channels (their statuses read from the source tree), inside an
    // app window working on crvId.
    LayoutForm *Open(const QList<LayoutInfo::ChannelElement> &channels, int crvId = 0);
    Json::Value Snapshots();
    int EmapLoads();

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    std::unique_ptr<BorvAppWindow> m_window;
};

void TestLayoutPreviewSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 0));
    m_dialog->show();
}

void TestLayoutPreviewSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    m_dialog.reset();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void TestLayoutPreviewSim::init()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    Json::Value size(Json::objectValue);
    size["cameras"] = kGeneratedCameras;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/size"), size)["success"].asBool());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
}

void TestLayoutPreviewSim::cleanup()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

LayoutForm *TestLayoutPreviewSim::Open(const QList<LayoutInfo::ChannelElement> &channels, int crvId)
{
    m_window.reset(new BorvAppWindow(BORV_APP(0), crvId, nullptr));
    m_window->resize(1200, 800);
    auto *form = new LayoutForm(m_window.get(), LAYOUT_APP_LIVEVIEW);
    m_window->GetContentLayout(QBoxLayout::TopToBottom)->addWidget(form);
    form->UpdateEmapList(false);
    form->LoadSrcList();
    LayoutInfo layout;
    layout.id = 40;
    layout.name = QStringLiteral("Preview");
    layout.type = 16;
    layout.privilege = 3;
    layout.channels = channels;
    form->LayoutSelected(1, layout);
    form->UpdateLayoutChannelStatus();
    form->UpdateUi(layout, true);
    m_window->show();
    return form;
}

Json::Value TestLayoutPreviewSim::Snapshots()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"))["data"];
}

int TestLayoutPreviewSim::EmapLoads()
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        count += entry["api"].asString() == "BORV.Vantory.Emap" && entry["api_method"].asString() == "Load" ? 1 : 0;
    }
    return count;
}

void TestLayoutPreviewSim::snapshotsAndCache()
{
    // Lobby and Parking Lot play; Loading Dock is disabled (7): no request for it. Lobby shows
    // in two cells: both channels are asked for while neither image is there.
    LayoutForm *form = Open({Camera(0, 1, 1, 0), Camera(0, 2, 2, 1), Camera(0, 3, 3, 2), Camera(0, 1, 1, 5),
                             Camera(kRecServer, kRecCamHostId, kRecCamId, 6)});
    QCOMPARE(form->GetChannelList().at(2).status, 7);
    QVERIFY(!form->IsPreviewMode());
    form->SlotPreviewOnOff();
    QVERIFY(form->IsPreviewMode());
    QCOMPARE(form->GetPreviewBtn()->text(), QStringLiteral("Text"));
    QCOMPARE(form->GetPendingSnapshotCount(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(form->GetPendingSnapshotCount(), 0, kWaitMs);
    Json::Value state = Snapshots();
    QCOMPARE(state["snapshots"]["host:1"].asInt(), 2);
    QCOMPARE(state["snapshots"]["host:2"].asInt(), 1);
    QVERIFY(!state["snapshots"].isMember("host:3"));
    QCOMPARE(state["snapshots"][QStringLiteral("%1:%2").arg(kRecServer).arg(kRecCamId).toStdString()].asInt(), 1);
    // The direct query carries its items; the redirected call arrived as one JSON value.
    bool direct = false;
    for (const Json::Value &query : state["snapshotQueries"]) {
        const QString text = QString::fromStdString(query.asString());
        direct = direct || (text.contains(QLatin1String("api=BORV.Vantory.Camera")) &&
                            text.contains(QLatin1String("cameraId=2")) && text.contains(QLatin1String("camStm=1")));
    }
    QVERIFY(direct);
    const QMap<int, QMap<int, QImage>> &images = form->GetCamPreviewMap();
    QVERIFY(!images.value(0).value(1).isNull());
    QVERIFY(!images.value(kRecServer).value(kRecCamId).isNull());
    QVERIFY(images.value(0).value(1).pixel(1, 1) != images.value(0).value(2).pixel(1, 1));

    // The grid shows the snapshots as icons filling their cells; the disabled camera its
    // placeholder.
    DragDropLayoutDisplayWidget *grid = form->GetGridDisplay();
    QVERIFY(!grid->GridButton(0)->icon().isNull());
    QCOMPARE(grid->GridButton(0)->iconSize(), grid->GridButton(0)->size() - QSize(2, 2));
    QVERIFY(!grid->GridButton(2)->icon().isNull());
    QCOMPARE(grid->GridButton(0)->GetText(), QString());

    // Off and on again: everything is cached, nothing is asked.
    form->SlotPreviewOnOff();
    QCOMPARE(grid->GridButton(0)->GetText(), QStringLiteral("Camera 1"));
    form->SlotPreviewOnOff();
    QCOMPARE(form->GetPendingSnapshotCount(), 0);
    QCOMPARE(Snapshots()["snapshots"]["host:1"].asInt(), 2);
    // A reset empties the cache.
    form->ResetStatus();
    QVERIFY(form->GetCamPreviewMap().isEmpty());
    QVERIFY(!form->IsPreviewMode());
}

void TestLayoutPreviewSim::redirectedForRecordingServerEditor()
{
    // An editor inside a recording server's window asks for a host-kind camera through the
    // redirect, with that server's id and the channel's item id.
    LayoutForm *form = Open({Camera(0, 2, 99, 0)}, kRecServer);
    // That server's tree knows no host camera: the status is set as its own tree would.
    QList<LayoutInfo::ChannelElement> channels = form->GetChannelList();
    channels[0].status = 1;
    form->SetChannelList(channels);
    form->SlotPreviewOnOff();
    QTRY_COMPARE_WITH_TIMEOUT(form->GetPendingSnapshotCount(), 0, kWaitMs);
    const Json::Value state = Snapshots();
    QCOMPARE(state["snapshots"][QStringLiteral("%1:2").arg(kRecServer).toStdString()].asInt(), 1);
    QVERIFY(!state["snapshots"].isMember("host:99"));
    const QString call = QString::fromStdString(state["snapshotQueries"][0u].asString());
    QVERIFY2(call.contains(QLatin1String("\"cameraId\": \"2\"")) && call.contains(QLatin1String("\"camStm\": \"1\"")),
             qPrintable(call));
    // Stored by the channel's own server and camera id.
    QVERIFY(!form->GetCamPreviewMap().value(0).value(99).isNull());
}

void TestLayoutPreviewSim::snapshotIsTheCameraPicture()
{
    LayoutForm *form = Open({Camera(0, 2, 2, 0)});
    form->SlotPreviewOnOff();
    QTRY_COMPARE_WITH_TIMEOUT(form->GetPendingSnapshotCount(), 0, kWaitMs);
    const QImage image = form->GetCamPreviewMap().value(0).value(2);
    // Camera 2 streams 640x360 in its colour (139, 35, 35), which its middle shows within the
    // codec's error.
    QCOMPARE(image.size(), QSize(640, 360));
    const QColor colour = image.pixelColor(320, 180);
    QVERIFY2(qAbs(colour.red() - 139) < 12 && qAbs(colour.green() - 35) < 12 && qAbs(colour.blue() - 35) < 12,
             qPrintable(colour.name()));
}

void TestLayoutPreviewSim::failedSnapshots_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("logged");
    QTest::newRow("HTTP error") << 500 << true;
    QTest::newRow("a body that is no image") << 0 << false;
}

void TestLayoutPreviewSim::failedSnapshots()
{
    QFETCH(int, status);
    Json::Value script(Json::objectValue);
    script["snapshotError"] = "host:2";
    if (status != 0) {
        script["status"] = status;
    }
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), script), "success", false));
    JournalCapture journal;
    LayoutForm *form = Open({Camera(0, 2, 2, 0)});
    form->SlotPreviewOnOff();
    QTRY_COMPARE_WITH_TIMEOUT(form->GetPendingSnapshotCount(), 0, kWaitMs);
    QVERIFY(form->GetCamPreviewMap().value(0).value(2).isNull());
    QTEST(journal.Contains(QStringLiteral("CGI request error:")), "logged");
    // The cell shows the placeholder of a camera without a picture.
    QVERIFY(form->GetGridDisplay()->GridButton(0)->icon().isNull() ||
            form->GetGridDisplay()->GridButton(0)->iconSize() != QSize(130, 80));
    // Nothing usable is cached: the next refresh asks again, and gets the picture.
    form->ShowPreview();
    QCOMPARE(form->GetPendingSnapshotCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(form->GetPendingSnapshotCount(), 0, kWaitMs);
    QCOMPARE(Snapshots()["snapshots"]["host:2"].asInt(), 2);
    QVERIFY(!form->GetCamPreviewMap().value(0).value(2).isNull());
}

void TestLayoutPreviewSim::resetAbortsPending()
{
    Json::Value slow(Json::objectValue);
    slow["snapshotDelayMs"] = 1500;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), slow), "success", false));
    LayoutForm *form = Open({Camera(0, 1, 1, 0), Camera(0, 2, 2, 1)});
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    form->SlotPreviewOnOff();
    QCOMPARE(form->GetPendingSnapshotCount(), 2);
    form->ResetStatus();
    QCOMPARE(form->GetPendingSnapshotCount(), 0);
    QCOMPARE(aborted.count(), 2);

    // The next layout's answer comes after the aborted ones would have: none of them filled the
    // cache.
    slow["snapshotDelayMs"] = 1600;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), slow), "success", false));
    LayoutInfo next;
    next.id = 41;
    next.type = 4;
    next.privilege = 3;
    next.channels = {Camera(kRecServer, kRecCamHostId, kRecCamId, 0)};
    form->LayoutSelected(2, next);
    form->UpdateLayoutChannelStatus();
    form->UpdateUi(next, true);
    form->SlotPreviewOnOff();
    QTRY_COMPARE_WITH_TIMEOUT(form->GetPendingSnapshotCount(), 0, kWaitMs);
    QVERIFY(!form->GetCamPreviewMap().value(kRecServer).value(kRecCamId).isNull());
    QVERIFY(!form->GetCamPreviewMap().contains(0));

    // The form going aborts what is on its way too.
    aborted.clear();
    form->ResetStatus();
    next.channels = {Camera(0, 2, 2, 0)};
    form->LayoutSelected(3, next);
    form->UpdateLayoutChannelStatus();
    form->UpdateUi(next, true);
    form->SlotPreviewOnOff();
    QCOMPARE(form->GetPendingSnapshotCount(), 1);
    m_window.reset();
    QCOMPARE(aborted.count(), 1);
}

void TestLayoutPreviewSim::emapPictures()
{
    // E-map 1 of the list: a 320 x 240 plan; e-map 3 on a map the host does not know: nothing.
    LayoutForm *form = Open({Emap(1, 0), Emap(77, 1)});
    QCOMPARE(form->GetChannelList().at(0).status, 1);
    const int before = EmapLoads();
    form->SlotPreviewOnOff();
    QTRY_VERIFY_WITH_TIMEOUT(!form->GetEmapPreviewMap().value(0).value(1).isNull(), kWaitMs);
    const QImage picture = form->GetEmapPreviewMap().value(0).value(1);
    QVERIFY(picture.width() <= 320 && picture.height() <= 320);
    QVERIFY(!form->GetGridDisplay()->GridButton(0)->icon().isNull());
    // Asked again at every refresh of all previews, although cached.
    QTRY_COMPARE_WITH_TIMEOUT(EmapLoads(), before + 1, kWaitMs);
    form->ShowPreview();
    QTRY_COMPARE_WITH_TIMEOUT(EmapLoads(), before + 2, kWaitMs);

    // A "filesize" far beyond the picture: the picture is read as it is.
    Json::Value change(Json::objectValue);
    change["id"] = 1;
    change["name"] = "Site";
    change["image"]["width"] = 300;
    change["image"]["height"] = 200;
    change["filesize"] = 2000000000;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/emap/change"), change), "success", false));
    form->ResetStatus();
    const QList<LayoutInfo::ChannelElement> channels{Emap(1, 0)};
    form->SetChannelList(channels);
    form->UpdateLayoutChannelStatus();
    form->SlotPreviewOnOff();
    QTRY_VERIFY_WITH_TIMEOUT(!form->GetEmapPreviewMap().value(0).value(1).isNull(), kWaitMs);
    QCOMPARE(form->GetEmapPreviewMap().value(0).value(1).size(), QSize(320, 213));
    // A "filesize" of 0: nothing is stored.
    change["filesize"] = 0;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/emap/change"), change), "success", false));
    form->ResetStatus();
    form->SetChannelList(channels);
    form->UpdateLayoutChannelStatus();
    const int loads = EmapLoads();
    form->SlotPreviewOnOff();
    QTRY_COMPARE_WITH_TIMEOUT(EmapLoads(), loads + 1, kWaitMs);
    QVERIFY(WebApiIdle::Wait());  // the load's callback has run
    QVERIFY(form->GetEmapPreviewMap().isEmpty());
}

void TestLayoutPreviewSim::emapChoiceAfterDeletion()
{
    LayoutForm *form = Open({});
    BorvComboBox *choice = form->GetEmapCmb();
    QCOMPARE(choice->count(), 4);  // [None], Site, Hall, Annex
    QCOMPARE(choice->itemText(0), QStringLiteral("[None]"));
    choice->SelectByData(2, -1);
    QCOMPARE(form->GetEmapId(), 2);
    QVERIFY(form->IsLegal());
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1,
                             kWaitMs);
    Json::Value change(Json::objectValue);
    change["kind"] = "emap";
    change["delete"] = 2;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), change), "success", false));
    QTRY_VERIFY_WITH_TIMEOUT(!GlobalStore::GetSrcList()->GetEmapIdJsonMap().contains(2), kWaitMs);
    form->UpdateEmapList(true);
    QCOMPARE(choice->count(), 3);
    QCOMPARE(choice->currentIndex(), -1);
    QVERIFY(!form->IsLegal());
    form->UpdateEmapList(false);
    QCOMPARE(choice->currentIndex(), 0);
    QCOMPARE(form->GetEmapId(), 0);
}

QTEST_MAIN(TestLayoutPreviewSim)
#include "tst_LayoutPreviewSim.moc"
