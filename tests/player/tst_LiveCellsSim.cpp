// Live view cells against the simulator: a camera cell's record mark, a speaker cell and a
// point-of-sale cell follow the statuses the status stream pushes, a sequence cell switches
// between two playing cameras without a black gap (the next camera's picture is on its player
// before the switch shows it), and the whole view of the simulator's fisheye camera follows the
// dewarped cell that has the focus. Each cell says its state in words: on its way, refused,
// stalled, disabled, disconnected, unsupported and with its server lost.

#include <QtTest>

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <memory>

#include "SimSignIn.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "media/BorvMpeg4Player.h"
#include "media/EngineInit.h"
#include "media/MediaAgent.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvSeqView.h"
#include "player/view/RecordIndicator.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "storeutil/MediaInfoUtils.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/MainDialogBase.h"

namespace tst_LiveCellsSim_ {
// Upper limit in milliseconds for waits on the simulator. The waits return as soon as their
// condition holds, so the large value costs time only in a failing run; the state checks use a
// tighter limit of 5000 ms.
const int kWaitMs = 20000;

// Turns a web API callback into a signal, so that a test can block on a QSignalSpy until the reply
// is in. success starts as false, so a request without an answer reads like a refused one.
class ReplyReceiver : public QObject
{
    Q_OBJECT
public:
    void Back(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        // The result is stored before the signal goes out, because the waiting caller reads
        // success and reply as soon as its wait ends.
        success = ok;
        reply = data;
        emit SigDone();
    }
    bool success = false;
    Json::Value reply;

signals:
    void SigDone();
};

bool HasPicture(BorvPlayer *player)
{
    // Tells that an image is there, not that new ones keep arriving; ShowsPictures answers the
    // second question.
    return !player->GetVoWidget()->GetProcParam().outFrame.m_image.isNull();
}

// Pictures reach the player (whichever road draws them) and no mask covers them.
bool ShowsPictures(BorvPlayer *player)
{
    // The spy below needs a live agent as its sender, and a player may have no media player or
    // agent yet, so both are checked first.
    if (player->IsMasked() || !player->GetMediaPlayer() || !player->GetMediaPlayer()->GetAgent()) {
        return false;
    }
    // Only a frame that arrives after this point counts, within one second; an old picture does
    // not. The mask is tested again afterwards because wait() runs the event loop, where a mask
    // can come up in the meantime.
    QSignalSpy frames(player->GetMediaPlayer()->GetAgent(), &MediaAgent::SigVideoFrameReady);
    return frames.wait(1000) && !player->IsMasked();
}

// What the cell says: its mask's word, shown in the label's picture.
QString SaidState(BorvPlayer *player)
{
    // The word is drawn as a pixmap, so it is read from the accessible name instead. The result is
    // empty unless the player is masked, the label is not hidden and its pixmap holds something,
    // so a match with a word also proves that something is drawn.
    const QLabel *label = player->GetMaskLabel();
    if (!player->IsMasked() || label->isHidden() || !label->pixmap() || label->pixmap()->isNull()) {
        return QString();
    }
    return label->accessibleName();
}

// Keeps the cell as <name>-x<scale>.png in VANTORY_SCREENSHOT_DIR, when that is set.
void KeepPicture(QWidget *cell, const QString &name)
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // The scale factor only goes into the file name: "stall" without QT_SCALE_FACTOR becomes
        // cell-stall-x1.png. A failed save marks the test as failed, but QVERIFY returns from this
        // helper alone and the calling test runs on.
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QVERIFY(cell->grab().save(folder + QStringLiteral("/cell-%1-x%2.png").arg(name, scale)));
    }
}

}  // namespace tst_LiveCellsSim_

using namespace tst_LiveCellsSim_;

// Singletons and the main dialog last for the whole run, while the session, the source list and
// the status manager are renewed by init() for each test and each data row. A test changes the
// simulator through control requests and then waits for the cell to show the effect, since the
// change reaches the cell later, over a stream. Cells are locals of their test, so they are gone
// when cleanup() runs.
class TestLiveCellsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cameraCellFollowsStatus();
    void speakerAndPosCellsFollowStatus();
    void sequenceSwitchesWithoutGap();
    void fisheyeWholeViewFollowsDewarpedCell();
    void cellsSayTheirState_data();
    void cellsSayTheirState();
    // Last: it stops the simulator.
    void lostServerSaysDisconnected();

private:
    bool SetStatus(const Json::Value &item);
    LayoutChnConf CameraChannel(int cameraId);
    // Registers the cell's keys with the status manager and passes it every record, as the live
    // view does.
    void Follow(BorvBaseView *cell, const QSet<ItemIdentifier> &keys);

    // One simulator serves all the tests: init() resets it but does not start it again, so a test
    // that stops it leaves no server for the tests behind it.
    SimServer m_sim;
    // Held by pointer so that its life can be set by hand: it is created after the singletons and
    // dropped before them.
    std::unique_ptr<MainDialogBase> m_dialog;
    // The client under which cells' keys are registered. The cells themselves get their statuses
    // through a signal connection, not through this object. As a member it outlives the status
    // manager of each test.
    QObject m_client;
};

void TestLiveCellsSim::initTestCase()
{
    // The simulator has to be up before init() signs in to it. If a check fails here, Qt Test runs
    // none of the test functions.
    UTIL_Init();
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    m_dialog.reset(new MainDialogBase());
}

void TestLiveCellsSim::cleanupTestCase()
{
    // Jobs are waited for and their posted events delivered while the dialog and the singletons
    // still exist. The objects freed below then go in the reverse order of their creation.
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    m_dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    // After a full run the last test has already stopped the simulator; this call serves runs of
    // selected tests.
    m_sim.Stop();
}

void TestLiveCellsSim::init()
{
    // The store is emptied before the simulator is reset and signed in to, so nothing from the
    // previous test's session mixes with the new one.
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The spy is connected before loading starts, and wait() then runs the event loop in which the
    // answer arrives. The tests begin only once the session's sources are known.
    QSignalSpy ready(sources, &BorvSrcList::SigAllSrcReady);
    sources->LoadSrcList();
    QVERIFY(ready.wait(kWaitMs));
    CamStatusMgr::CreateInstance();
    CamStatusMgr::GetInstance()->SetActivate(true);
    // 0 is the id that the status items of these tests carry as crvId.
    CamStatusMgr::GetInstance()->RegisterCrvInfo(0);
    Json::Value fast;
    // A short cycle lets a pushed status arrive well within the five seconds that the state checks
    // allow.
    fast["cycle_ms"] = 100;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), fast), "success", false));
}

void TestLiveCellsSim::cleanup()
{
    // The status manager goes before the jobs are awaited; init() creates a new one for the next
    // test.
    CamStatusMgr::FreeInstance();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    // Players may take a moment to go, so the count is polled. A player left behind fails the test
    // that made it and does not disturb the next one.
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
}

bool TestLiveCellsSim::SetStatus(const Json::Value &item)
{
    // The control path takes the status under "item"; init() uses the same path for the cycle
    // time. A true result says only that the simulator accepted the status, so callers must still
    // wait for the cell to follow.
    Json::Value body(Json::objectValue);
    body["item"] = item;
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), body), "success", false);
}

LayoutChnConf TestLiveCellsSim::CameraChannel(int cameraId)
{
    // Fills the channel from the server's own answer, waiting for it in a local event loop. If no
    // good reply comes in time, parsing is skipped and the returned channel has only the two
    // fields set at the end.
    Json::Value params;
    params["cameraIds"] = std::to_string(cameraId);
    ReplyReceiver receiver;
    QSignalSpy done(&receiver, &ReplyReceiver::SigDone);
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ReplyReceiver>(&receiver, &ReplyReceiver::Back)));
    LayoutChnConf channel;
    // A reference to the base part of the channel, so the parser writes into the channel that is
    // returned and not into a copy.
    sMediaInfo &info = channel;
    if (done.wait(kWaitMs) && receiver.success) {
        ParseMediaInfoFromInfoV8(receiver.reply, info);
    }
    // Both fields are set after the parsing, so the reply cannot change them.
    info.websocket = true;
    info.itemType = LAYOUT_ITEM_CAMERA;
    return channel;
}

void TestLiveCellsSim::Follow(BorvBaseView *cell, const QSet<ItemIdentifier> &keys)
{
    // The cell is the receiver of the connection, so Qt drops the connection when the cell is
    // destroyed and the test has nothing to disconnect.
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    connect(mgr, &CamStatusMgr::SigCamStatusChanged, cell, &BorvBaseView::UpdateCamStatus);
    mgr->RegisterClient(&m_client, keys, nullptr);
}

void TestLiveCellsSim::cameraCellFollowsStatus()
{
    // The clip must be in place before the cell plays, or the stream is refused; one row of
    // cellsSayTheirState relies on exactly that.
    QVERIFY(m_sim.AddClip(1, 160, 90, 10));
    std::unique_ptr<BorvLiveviewView> cell(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr)));
    LayoutChnConf channel = CameraChannel(1);
    QCOMPARE(channel.cameraId, 1);
    cell->SetChannelConf(&channel);
    cell->resize(320, 200);
    cell->show();
    // The item set depends on the channel, so this comes after SetChannelConf; the speaker and POS
    // test shows the ids of the channels coming back as keys.
    Follow(cell.get(), cell->GetUpdateItemSet());
    QVERIFY(cell->PlayVideo(channel));
    RecordIndicator *record = cell->GetRecordIndicator();
    // The mark is there as soon as the cell plays, before any status has been pushed, and
    // StopVideo hides it again at the end.
    QVERIFY(!record->isHidden());
    // Recording, then manual recording, as the server reports them.
    Json::Value item;
    item["crvId"] = 0;
    item["type"] = "camera";
    item["id"] = 1;
    item["connStatus"] = 2;
    QVERIFY(SetStatus(item));
    // The first state is awaited before the second is pushed. Sent back to back, the cell could
    // end at manual recording without the test ever seeing plain recording.
    QTRY_COMPARE_WITH_TIMEOUT(record->GetRecordType(), int(RecordIndicator::kRecording), kWaitMs);
    item["connStatus"] = 3;
    QVERIFY(SetStatus(item));
    QTRY_COMPARE_WITH_TIMEOUT(record->GetRecordType(), int(RecordIndicator::kManualRecording), kWaitMs);
    QCOMPARE(record->toolTip(), QStringLiteral("Manual recording"));
    QVERIFY(!record->IsAnimating());
    cell->StopVideo();
    QVERIFY(record->isHidden());
}

void TestLiveCellsSim::speakerAndPosCellsFollowStatus()
{
    // Speaker 41 and POS device 31 of the host, shown here without a paired camera.
    std::unique_ptr<BorvLiveviewView> speaker(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_SPEAKER, nullptr)));
    LayoutChnConf speakerChannel;
    speakerChannel.itemType = LAYOUT_ITEM_IPSPEAKER;
    // The id of a speaker is kept in speakerId and that of a POS device in itemId; the item set
    // must pick the right one for each item type.
    speakerChannel.lvInfo.speakerId = 41;
    speaker->SetChannelConf(&speakerChannel);
    std::unique_ptr<BorvLiveviewView> pos(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_POS, nullptr)));
    LayoutChnConf posChannel;
    posChannel.itemType = LAYOUT_ITEM_POS;
    posChannel.lvInfo.itemId = 31;
    pos->SetChannelConf(&posChannel);
    // Without a paired camera there is no video to play, so PlayVideo returns false, and the cell
    // shows its normal POS mask instead of an error.
    QVERIFY(!pos->PlayVideo(posChannel));
    QCOMPARE(pos->GetPlayer()->GetMaskHintType(), MASK_POS_NORMAL);

    // Both cells are followed under the same client, so their keys are joined and registered in
    // one call.
    QSet<ItemIdentifier> keys = speaker->GetUpdateItemSet();
    keys.unite(pos->GetUpdateItemSet());
    QCOMPARE(keys, (QSet<ItemIdentifier>{ItemIdentifier(LAYOUT_ITEM_IPSPEAKER, 41, 0),
                                         ItemIdentifier(LAYOUT_ITEM_POS, 31, 0)}));
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    connect(mgr, &CamStatusMgr::SigCamStatusChanged, speaker.get(), &BorvBaseView::UpdateCamStatus);
    connect(mgr, &CamStatusMgr::SigCamStatusChanged, pos.get(), &BorvBaseView::UpdateCamStatus);
    mgr->RegisterClient(&m_client, keys, nullptr);

    Json::Value item;
    item["crvId"] = 0;
    item["type"] = "speaker";
    item["id"] = 41;
    item["status"] = 5;  // activating: connecting
    QVERIFY(SetStatus(item));
    // The speaker's status is translated on its way to the cell: 5 goes out and 8 arrives. The POS
    // status below stays as it is, 2 in and 2 out.
    QTRY_COMPARE_WITH_TIMEOUT(speaker->GetLatestCameraStatus(), 8, kWaitMs);
    item["type"] = "pos";
    item["id"] = 31;
    item["status"] = 2;
    item.removeMember("flags");
    QVERIFY(SetStatus(item));
    // Both cells are connected to the same signal, so once the POS cell has taken the 2, the
    // speaker cell has had its chance to take it too; its unchanged 8 then means that it ignored
    // the status.
    QTRY_COMPARE_WITH_TIMEOUT(pos->GetPlayer()->GetTransOsdRegion()->GetPosStatus(), 2, kWaitMs);
    // The speaker cell takes no POS status and the other way round.
    QCOMPARE(speaker->GetLatestCameraStatus(), 8);
}

void TestLiveCellsSim::sequenceSwitchesWithoutGap()
{
    QVERIFY(m_sim.AddClip(1, 160, 90, 10));
    QVERIFY(m_sim.AddClip(2, 160, 90, 10));
    std::unique_ptr<BorvSeqView> cell(qobject_cast<BorvSeqView *>(BorvBaseView::CreateView(VIEW_TYPE_SEQUENCE, nullptr)));
    cell->resize(320, 200);
    cell->show();
    // The keys are the positions in the sequence; GetChnConf(1) below asks for the second one.
    cell->SetChannelConf({{0, CameraChannel(1)}, {1, CameraChannel(2)}});
    cell->SetIntervalSec(5);
    // The media info is empty because a sequence cell takes its cameras from the channels set
    // above.
    cell->PlayVideo(sMediaInfo());
    // The timers are the test's: stop them and fire the slots by hand.
    cell->GetSwitchTimer()->stop();
    cell->GetPrepareTimer()->stop();
    // The cell has two players that take turns: one shows the current camera while the other gets
    // the next one ready.
    BorvPlayer *first = cell->GetPlayerAt(0);
    BorvPlayer *second = cell->GetPlayerAt(1);
    QTRY_VERIFY_WITH_TIMEOUT(HasPicture(first), kWaitMs);
    // Preparing starts camera 2 on the idle player and must leave the shown player alone; only
    // SlotSwitchView changes what GetPlayer returns.
    cell->SlotPreparePlayer();
    QCOMPARE(cell->GetPlayer(), first);
    QCOMPARE(second->GetMediaInfo().cameraId, 2);
    QTRY_VERIFY_WITH_TIMEOUT(HasPicture(second), kWaitMs);
    // Still showing the first camera while the second is ready.
    QCOMPARE(cell->GetPlayer(), first);
    QVERIFY(HasPicture(first));
    cell->SlotSwitchView();
    QCOMPARE(cell->GetPlayer(), second);
    // Checked at once and without a retry on purpose: a wait would also pass if the cell went
    // black for a moment after the switch.
    QVERIFY(HasPicture(second));
    QCOMPARE(first->GetPlayerStatus(), PLAYER_STATUS_STOP);
    // The channel's own name is the title when it has one, otherwise the camera name.
    QCOMPARE(cell->GetInfoBarTitle(), cell->GetChnConf(1)->name.isEmpty() ? cell->GetChnConf(1)->cameraName
                                                                            : cell->GetChnConf(1)->name);
    cell->StopVideo();
}

void TestLiveCellsSim::fisheyeWholeViewFollowsDewarpedCell()
{
    // Camera 3 is the host's fisheye camera (ceiling mount, MJPEG); its lens comes from GetInfo.
    Json::Value recipe(Json::objectValue);
    // Written out by hand because this camera needs MJPEG. Two seconds at 10 pictures per second
    // make a clip of 20 pictures.
    recipe["camId"] = 3;
    recipe["video"] = "mjpeg";
    recipe["width"] = 320;
    recipe["height"] = 180;
    recipe["fps"] = 10;
    recipe["seconds"] = 2;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe), "success", false));
    LayoutChnConf wholeChannel = CameraChannel(3);
    // Dewarping needs the lens parameters, so a reply without them stops the test here and not in
    // some later wait for a picture.
    QVERIFY(wholeChannel.fisheyeRegion.param.valid);
    // Type -1 stands for the whole view. The two copies then get the types 4 and 1, so all three
    // cells share camera and lens and differ only in the region they show.
    wholeChannel.fisheyeRegion.type = -1;
    LayoutChnConf regionChannels[2] = {wholeChannel, wholeChannel};
    regionChannels[0].fisheyeRegion.type = 4;
    regionChannels[1].fisheyeRegion.type = 1;
    std::unique_ptr<BorvLiveviewView> whole(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr)));
    std::unique_ptr<BorvLiveviewView> regions[2] = {
        std::unique_ptr<BorvLiveviewView>(
            qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr))),
        std::unique_ptr<BorvLiveviewView>(
            qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr)))};
    whole->resize(320, 200);
    whole->show();
    whole->SetChannelConf(&wholeChannel);
    QVERIFY(whole->PlayVideo(wholeChannel));
    for (int i = 0; i < 2; ++i) {
        regions[i]->resize(320, 200);
        regions[i]->show();
        regions[i]->SetChannelConf(&regionChannels[i]);
        QVERIFY(regions[i]->PlayVideo(regionChannels[i]));
    }
    QTRY_VERIFY_WITH_TIMEOUT(HasPicture(whole->GetPlayer()), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(HasPicture(regions[0]->GetPlayer()), kWaitMs);

    // The window registers its whole view; focusing a dewarped cell links it, another region of
    // the same camera moves the link, the whole view itself or a stopped link hides it.
    BorvDewarpInteractor interactor;
    // Only a whole view can be registered: the dewarped player is ignored and the count stays 0.
    interactor.InsertOriginalPlayerMap(regions[0]->GetPlayer());
    QCOMPARE(interactor.GetOriginalPlayerCount(), 0);
    interactor.InsertOriginalPlayerMap(whole->GetPlayer());
    QCOMPARE(interactor.GetOriginalPlayerCount(), 1);
    // The call takes the player that got the focus and looks up the registered whole view of the
    // same camera; the link is then visible from both sides, in the interactor and in the whole
    // view's player.
    interactor.ConnectOriginalPlayer(regions[0]->GetPlayer());
    QCOMPARE(interactor.GetLinkedPlayer(), whole->GetPlayer());
    QCOMPARE(whole->GetPlayer()->GetDewarpPlayer(), regions[0]->GetPlayer());
    // No disconnect is needed in between; the new region replaces the old one.
    interactor.ConnectOriginalPlayer(regions[1]->GetPlayer());
    QCOMPARE(whole->GetPlayer()->GetDewarpPlayer(), regions[1]->GetPlayer());
    // Both keep playing while linked.
    QVERIFY(HasPicture(whole->GetPlayer()));
    QVERIFY(HasPicture(regions[0]->GetPlayer()));
    interactor.ConnectOriginalPlayer(whole->GetPlayer());
    QVERIFY(!whole->GetPlayer()->GetDewarpPlayer());
    interactor.ConnectOriginalPlayer(regions[0]->GetPlayer());
    // Destroys a cell that is still linked. The whole view must drop its pointer by itself, or it
    // would be left pointing to a deleted player.
    regions[0].reset();
    QVERIFY(!whole->GetPlayer()->GetDewarpPlayer());
    interactor.RemoveOriginalPlayerMap(whole->GetPlayer());
    QCOMPARE(interactor.GetOriginalPlayerCount(), 0);
    whole->StopVideo();
    regions[1]->StopVideo();
}

void TestLiveCellsSim::cellsSayTheirState_data()
{
    // "how" selects the branches of the test, while mask and word are what the cell must end with.
    // The mask travels as an int, so the enum needs no metatype.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("word");
    QTest::newRow("refused stream (HTTP 404): reconnecting")
        << "refused" << int(MASK_RECONNECTING) << "Reconnecting...";
    QTest::newRow("stalled stream: no signal") << "stall" << int(MASK_NO_SIGNAL) << "No signal";
    QTest::newRow("disabled camera") << "disabled" << int(MASK_CAM_DISABLED) << "Disabled";
    QTest::newRow("disconnected camera") << "disconnected" << int(MASK_CAM_DISCONNECTED) << "Disconnected";
    QTest::newRow("unsupported video") << "unsupported" << int(MASK_UNSUPPORTED_FORMAT)
                                       << "The video format of this camera is not supported.";
    // A layout names a camera the session's list leaves out (the account's profile grants it
    // nothing): no stream data, yet its format is not the reason.
    QTest::newRow("camera outside the session") << "outside" << int(MASK_NO_CAM_AVAILABLE)
                                                << "No camera available.";
}

void TestLiveCellsSim::cellsSayTheirState()
{
    QFETCH(QString, how);
    QFETCH(int, mask);
    QFETCH(QString, word);
    if (how == QLatin1String("refused")) {
        // A camera the server lists but does not stream: its stream is answered HTTP 404.
        Json::Value fail;
        fail["camId"] = 1;
        fail["fail"] = true;
        QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), fail), "success", false));
    } else {
        // The "unsupported" and "outside" rows get a working clip as well, so a missing stream
        // cannot be the reason why their cells refuse to play.
        QVERIFY(m_sim.AddClip(1, 160, 90, 10));
    }
    std::unique_ptr<BorvLiveviewView> cell(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr)));
    LayoutChnConf channel = CameraChannel(1);
    if (how == QLatin1String("unsupported")) {
        // This row and the next both lack a video type and differ in the camera id alone: camera 1
        // is in the session's list and gives the unsupported mask, 9999 is not and gives the other
        // one.
        channel.videoType = VIDEO_TYPE_NONE;
    } else if (how == QLatin1String("outside")) {
        channel.cameraId = 9999;
        channel.videoType = VIDEO_TYPE_NONE;
    }
    cell->SetChannelConf(&channel);
    cell->resize(320, 200);
    cell->show();
    Follow(cell.get(), cell->GetUpdateItemSet());
    BorvPlayer *player = cell->GetPlayer();
    const bool played = cell->PlayVideo(channel);
    QCOMPARE(played, how != QLatin1String("unsupported") && how != QLatin1String("outside"));
    // The word is read straight after PlayVideo, before the event loop has run again and could
    // deliver a picture that takes the mask away.
    if (played) {
        // On its way, the cell says so.
        QCOMPARE(SaidState(player), QStringLiteral("Loading..."));
        if (how == QLatin1String("refused")) {
            KeepPicture(cell.get(), QStringLiteral("loading"));
        }
    }
    QElapsedTimer since;
    if (how == QLatin1String("stall") || how == QLatin1String("disabled") ||
        how == QLatin1String("disconnected")) {
        // These three rows break a stream that works, so pictures must be flowing first and the
        // clock starts only then. The other rows count from here without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(ShowsPictures(player), kWaitMs);
        since.start();
        Json::Value item;
        item["crvId"] = 0;
        item["type"] = "camera";
        item["id"] = 1;
        if (how == QLatin1String("stall")) {
            Json::Value stall;
            // -1 holds the stream back without an end; the 0 sent at the end of the test lets it
            // flow again.
            stall["stall_ms"] = -1;
            QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), stall), "success",
                           false));
        } else {
            // 5 is the connection value for disabled and 0 the one for lost, the same values that
            // the mask rules turn into these two masks.
            item["connStatus"] = how == QLatin1String("disabled") ? 5 : 0;
            QVERIFY(SetStatus(item));
        }
    } else {
        since.start();
    }
    QTRY_COMPARE_WITH_TIMEOUT(int(player->GetMaskHintType()), mask, 5000);
    // The limit of the wait above starts at that line, but this clock started before the control
    // request, so the whole delay is held to five seconds.
    QVERIFY2(since.elapsed() < 5000, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(SaidState(player), word);
    // replace() changes "how" itself. None of the row values contains a space, so the comparison
    // below still works.
    KeepPicture(cell.get(), how.replace(QLatin1Char(' '), QLatin1Char('-')));
    if (how == QLatin1String("stall")) {
        // Pictures again: the word goes.
        Json::Value go;
        go["stall_ms"] = 0;
        QVERIFY(
            JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), go), "success", false));
        // The mask has to go by itself when pictures return; the test does not call PlayVideo
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(!player->IsMasked(), kWaitMs);
    }
    cell->StopVideo();
}

void TestLiveCellsSim::lostServerSaysDisconnected()
{
    QVERIFY(m_sim.AddClip(1, 160, 90, 10));
    std::unique_ptr<BorvLiveviewView> cell(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr)));
    // The channel has to be fetched while the server still answers, before Stop() below.
    LayoutChnConf channel = CameraChannel(1);
    cell->SetChannelConf(&channel);
    cell->resize(320, 200);
    cell->show();
    // Only the cell's own stream: no status stream tells it anything.
    QVERIFY(cell->PlayVideo(channel));
    BorvPlayer *player = cell->GetPlayer();
    QTRY_VERIFY_WITH_TIMEOUT(ShowsPictures(player), kWaitMs);
    // From here on there is no server, so cleanup() and cleanupTestCase() must manage without one.
    m_sim.Stop();
    // From the moment the server is gone.
    QElapsedTimer since;
    since.start();
    QTRY_COMPARE_WITH_TIMEOUT(int(player->GetMaskHintType()), int(MASK_CAM_DISCONNECTED), 5000);
    QVERIFY2(since.elapsed() < 5000, qPrintable(QString::number(since.elapsed())));
    QCOMPARE(SaidState(player), QStringLiteral("Disconnected"));
    // It keeps trying.
    QVERIFY(player->IsRetryActive());
    KeepPicture(cell.get(), QStringLiteral("lost-server"));
    cell->StopVideo();
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestLiveCellsSim)
#include "tst_LiveCellsSim.moc"
