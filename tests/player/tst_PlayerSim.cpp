// Views playing the simulator's cameras end to end: the camera record from "GetInfo", live and
// recorded H.264, H.265 and MJPEG over the websocket media path to a painted picture, the stream
// profile following the cell's size, a disabled camera's mask and its return, and snapshots of
// a picture of odd width.

#include <QtTest>

#include <memory>

#include "SimSignIn.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "media/EngineInit.h"
#include "media/GpuImgYuv.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/FunctionBase.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/LvStmKeyList.h"
#include "storeutil/MediaInfoUtils.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/MainDialogBase.h"

namespace tst_PlayerSim_ {
// Upper limit, in milliseconds, for each single wait. The waits return as soon as their condition
// holds, so a passing run does not spend it, while a failing test with several waits can take a
// multiple of it.
const int kWaitMs = 20000;

// Receives one reply through the client's own request path.
class ReplyReceiver : public QObject
{
    Q_OBJECT
public:
    // The result is stored before SigDone is emitted, so code woken by the signal finds both
    // fields complete. The request info and the context object are not needed here and stay
    // unnamed.
    void Back(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        success = ok;
        reply = data;
        emit SigDone();
    }
    // Starts as false so that a request that is never answered reads as a failed one.
    bool success = false;
    Json::Value reply;

signals:
    void SigDone();
};
}  // namespace tst_PlayerSim_

using namespace tst_PlayerSim_;

class TestPlayerSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each data row, not just around each test function, so
    // every row gets a fresh sign-in and must leave no player behind.
    void init();
    void cleanup();
    void cleanupTestCase();

    void pathTexts_data();
    void pathTexts();
    void multicastPath();
    void plays_data();
    void plays();
    void multicastH265Decodes();
    void profileFollowsCellSize();
    void disabledCameraMaskAndReturn();
    void snapshotOddWidth();

private:
    void SignIn();
    // A negative profile is left out of the recipe; zero is a real profile number and is sent.
    bool Clip(int camId, const char *video, int width, int height, int profile = -1);
    sMediaInfo CameraInfo(int cameraId);
    // Waits until the view's video-out widget has a processed picture of that size.
    bool WaitPicture(BorvBaseView *view, const QSize &source);
    Json::Value Streams()
    {
        return VTRYJson::MemberOrNull(m_sim.Control("GET", QStringLiteral("/__sim/webstream/state")), "data");
    }
    // The simulator's record of its first open stream (null when none).
    Json::Value FirstStream()
    {
        const Json::Value streams = VTRYJson::MemberOrNull(Streams(), "streams");
        // Type and emptiness are checked before indexing. The unsigned 0u selects the array
        // overload of Json::Value, where a plain 0 could also be taken as a null key pointer.
        return streams.isArray() && !streams.empty() ? streams[0u] : Json::Value();
    }

    // One simulator serves the whole run; init resets its state before each row instead of
    // restarting it.
    SimServer m_sim;
    std::unique_ptr<MainDialogBase> m_dialog;
};

// The simulator comes first: if it cannot start, QVERIFY2 returns at once and none of the shared
// instances below are created.
void TestPlayerSim::initTestCase()
{
    UTIL_Init();
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    m_dialog.reset(new MainDialogBase());
}

// Running jobs are waited for and their posted events delivered while everything they may refer to
// still exists. The dialog and the instances then go in the reverse order of their creation, and
// the simulator stops last.
void TestPlayerSim::cleanupTestCase()
{
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    m_dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// SignIn comes last because it loads the source list into the store, which GlobalStore::Reset has
// to have cleared before that.
void TestPlayerSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    SignIn();
}

// The views are locals of the tests, so they are gone by now. Jobs and posted events are finished
// first, then the player count is polled while the event loop runs, so that a player whose end is
// delayed cannot reach into the next row.
void TestPlayerSim::cleanup()
{
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
}

// A failed check in here returns from this helper only, not from its caller; init calls it as its
// last step, so nothing there runs on after a failure.
void TestPlayerSim::SignIn()
{
    QVERIFY(SimSignIn::SignIn(m_sim));
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The spy is connected before the load starts, and wait() then runs the event loop until the
    // signal arrives.
    QSignalSpy ready(sources, &BorvSrcList::SigAllSrcReady);
    sources->LoadSrcList();
    QVERIFY(ready.wait(kWaitMs));
}

// Asks the simulator for a clip that camera camId will stream. The fixed values give 10 pictures a
// second for 4 seconds, 40 pictures, in groups of 10, so a key picture comes about once a second.
// A reply without "success" counts as failure.
bool TestPlayerSim::Clip(int camId, const char *video, int width, int height, int profile)
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = camId;
    recipe["video"] = video;
    recipe["width"] = width;
    recipe["height"] = height;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = 4;
    if (profile >= 0) {
        recipe["profile"] = profile;
    }
    return JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe), "success", false);
}

// Gets the record by a real web API request and blocks in a local event loop until the reply
// arrives. It has no error return: a failure shows as a placeholder camera name, which callers can
// catch by comparing the name.
sMediaInfo TestPlayerSim::CameraInfo(int cameraId)
{
    Json::Value params;
    // The id travels as text, not as a JSON number.
    params["cameraIds"] = std::to_string(cameraId);
    ReplyReceiver receiver;
    QSignalSpy done(&receiver, &ReplyReceiver::SigDone);
    SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<ReplyReceiver>(&receiver, &ReplyReceiver::Back)));
    sMediaInfo info;
    // The order matters: the reply is looked at only once it has arrived, and parsed only if the
    // request succeeded.
    if (!done.wait(kWaitMs) || !receiver.success || !ParseMediaInfoFromInfoV8(receiver.reply, info)) {
        info.cameraName = QStringLiteral("(no camera record)");
    }
    // Set after parsing, so the websocket path is the default for each caller; the multicast test
    // has to switch it off again.
    info.websocket = true;
    return info;
}

// Polls until two things hold together: the decoded frame has the wanted size, and the output
// image made from it exists. Comparing the source size lets a test tell which stream is playing,
// whatever the size of the cell.
bool TestPlayerSim::WaitPicture(BorvBaseView *view, const QSize &source)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kWaitMs) {
        // The decoded picture's size (the picture itself is made at the cell's size).
        const BorvImgProcParam &result = view->GetPlayer()->GetVoWidget()->GetProcParam();
        if (GpuImgYuv::FrameSize(result.srcFrame) == source && !result.outFrame.m_image.isNull()) {
            return true;
        }
        // Runs the event loop between polls; without it no signal or timer on this thread could
        // bring the picture any further.
        QTest::qWait(20);
    }
    // The size is read again after the timeout, so the warning tells a wrong stream from no
    // picture at all.
    const QSize got = GpuImgYuv::FrameSize(view->GetPlayer()->GetVoWidget()->GetProcParam().srcFrame);
    qWarning("picture of %dx%d, wanted %dx%d", got.width(), got.height(), source.width(), source.height());
    return false;
}

void TestPlayerSim::pathTexts_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<int>("cameraId");
    QTest::addColumn<bool>("relay");
    QTest::addColumn<bool>("websocket");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("query");
    // %1 is the recording server's id and %2 the camera's. The order of the parameters is part of
    // the expectation, because the whole query is compared as text.
    const QString ws = QStringLiteral("blAudio=true&crvId=%1&devType=1&id=%2&profile=1&stmSrc=0&method=MixStream");
    QTest::newRow("websocket, host camera") << int(VIEW_TYPE_LIVEVIEW) << 0 << 1 << true << true << "127.0.0.1"
                                            << ws.arg(0).arg(1);
    QTest::newRow("websocket, recording server, relay")
        << int(VIEW_TYPE_LIVEVIEW) << 3 << 1001 << true << true << "127.0.0.1" << ws.arg(3).arg(1001);
    // Without the relay the request goes to the recording server's own host, so crvId drops to 0
    // while the camera keeps its id 1001 there.
    QTest::newRow("websocket, recording server, no relay")
        << int(VIEW_TYPE_LIVEVIEW) << 3 << 1001 << false << true << "192.168.10.31" << ws.arg(0).arg(1001);
    // Through the host, camera 1001 of server 3 has to be named by the host's own id, 4, from the
    // list pathTexts enters. The next row goes direct and keeps 1001.
    QTest::newRow("web API live, relay: the camera's id on the host")
        << int(VIEW_TYPE_LIVEVIEW) << 3 << 1001 << true << false << "127.0.0.1"
        << "api=%22BORV.Vantory.Player.LiveviewSrc%22&archId=0&camera=4&itemType=0&method=%22Play%22&profileType=1&"
           "version=1";
    QTest::newRow("web API live, no relay") << int(VIEW_TYPE_LIVEVIEW) << 3 << 1001 << false << false
                                            << "192.168.10.31"
                                            << "api=%22BORV.Vantory.Player.LiveviewSrc%22&archId=0&camera=1001&"
                                               "itemType=0&method=%22Play%22&profileType=1&version=1";
    // The inner request is percent-encoded JSON inside one parameter of the outer one. The outer
    // crvId=3 names the server to redirect to, and eventId 77 is the recordingId set in pathTexts.
    QTest::newRow("web API recording, relay: redirect wrapper")
        << int(VIEW_TYPE_RECORDING) << 3 << 1001 << true << false << "127.0.0.1"
        << "api=%22BORV.Vantory.CMS%22&crvId=3&isEventStream=true&method=%22Redirect%22&version=1&webAPI=%7B%22api%22%3A%"
           "22BORV.Vantory.Stream%22%2C%22archId%22%3A0%2C%22eventId%22%3A%2277%22%2C%22method%22%3A%22EventStream%22%"
           "2C%22mountId%22%3A0%2C%22recEvtType%22%3A0%2C%22version%22%3A1%2C%22writeHeader%22%3A0%7D";
    // start=12 comes from offsetMs 10000 plus seekMs 2500, which is 12500 ms, cut down to whole
    // seconds.
    QTest::newRow("websocket recording, reversed: no flushTo")
        << int(VIEW_TYPE_RECORDING) << 0 << 1 << false << true << "127.0.0.1"
        << "archId=0&blAudio=true&crvId=0&id=77&mountId=0&recEvtType=0&reverse=true&start=12&stmSrc=1&method=MixStream";
}

// Builds the path only and starts no playback, so the expected hosts need not be reachable.
void TestPlayerSim::pathTexts()
{
    QFETCH(int, viewType);
    QFETCH(int, serverId);
    QFETCH(int, cameraId);
    QFETCH(bool, relay);
    QFETCH(bool, websocket);
    QFETCH(QString, host);
    QFETCH(QString, query);
    Json::Value cms(Json::objectValue);
    cms["central_enable"] = true;
    cms["central_video_relay_type"] = relay ? 0 : 2;
    CMSInfo::GetInstance()->UpdateCmsInfo(cms);
    // Camera 4 of the host is camera 1001 of recording server 3.
    Json::Value list;
    Json::Value camera;
    camera["id"] = 4;
    camera["ownerCrvId"] = 3;
    camera["camIdOnRecServer"] = 1001;
    camera["name"] = "Remote";
    camera["isStatusUnrecognized"] = false;
    list["cameras"].append(camera);
    GlobalStore::GetSrcList()->UpdateCamList(list, false);
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(viewType), nullptr));
    sMediaInfo info;
    info.serverId = serverId;
    info.cameraId = cameraId;
    info.websocket = websocket;
    // Reverse and the recording fields are filled for each row, live ones too. The live rows'
    // expected queries contain none of them, which checks that they do not leak into a live path.
    info.reverse = true;
    info.recInfo.recordingId = 77;
    info.recInfo.offsetMs = 10000;
    info.recInfo.seekMs = 2500;
    info.streamInfo.profile = CAM_PROFILE_BALANCED;
    BorvPlayer *player = view->GetPlayer();
    player->SetMediaInfo(info);
    if (viewType == VIEW_TYPE_RECORDING) {
        player->SetPlaybackPath();
    } else {
        player->SetLiveviewPath(StreamProfile());
    }
    const QUrl url(player->GetMediaInfo().path);
    QCOMPARE(url.host(), host);
    QCOMPARE(url.query(QUrl::FullyEncoded), query);
    QVERIFY(player->GetMediaInfo().cookie.startsWith(QStringLiteral("id=")));
}

void TestPlayerSim::multicastPath()
{
    // Capturing starts before the key is requested, so the check at the end covers the key's
    // arrival as well as the path built from it.
    JournalCapture journal;
    LvStmKeyList *keys = GlobalStore::GetStmKeyList();
    QSignalSpy ready(keys, &LvStmKeyList::SigStmKeyReady);
    keys->SendStmKeyWebapi();
    QVERIFY(ready.wait(kWaitMs));
    const QString key = keys->GetStmKey(0, 1);
    QVERIFY(!key.isEmpty());
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    sMediaInfo info;
    info.cameraId = 1;
    info.lvInfo.multicast = true;
    // The low profile gives the "_low" part of the path, and camera 1 the "Sms=1" part.
    info.streamInfo.profile = CAM_PROFILE_LOW;
    BorvPlayer *player = view->GetPlayer();
    player->SetMediaInfo(info);
    QVERIFY(player->IsPlayRtspMulticast());
    player->SetLiveviewPath(StreamProfile());
    QCOMPARE(player->GetMediaInfo().path, QStringLiteral("rtsp://borv:%1@127.0.0.1:554/Sms=1_low.multicast").arg(key));
    // The stream key is a credential: the journal never sees it.
    QVERIFY(journal.Contains(QStringLiteral("Sms=1_low.multicast")));
    // The check before this one proves that the path was journalled, so the key's absence is not
    // merely due to an empty journal.
    QVERIFY(!journal.Contains(key));
}

// Three codecs, each through a live and a recorded cell. "hevc" is the name the clip recipe takes
// for H.265.
void TestPlayerSim::plays_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("viewType");
    // Live cameras in camera preview cells: a live-view cell plays only a layout channel.
    QTest::newRow("live H.264") << QByteArray("h264") << int(VIEW_TYPE_PREVIEW);
    QTest::newRow("live H.265") << QByteArray("hevc") << int(VIEW_TYPE_PREVIEW);
    QTest::newRow("live MJPEG") << QByteArray("mjpeg") << int(VIEW_TYPE_PREVIEW);
    QTest::newRow("recorded H.264") << QByteArray("h264") << int(VIEW_TYPE_RECORDING);
    QTest::newRow("recorded H.265") << QByteArray("hevc") << int(VIEW_TYPE_RECORDING);
    QTest::newRow("recorded MJPEG") << QByteArray("mjpeg") << int(VIEW_TYPE_RECORDING);
}

void TestPlayerSim::plays()
{
    QFETCH(QByteArray, codec);
    QFETCH(int, viewType);
    QVERIFY(Clip(1, codec.constData(), 320, 180));
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(viewType), nullptr));
    view->resize(320, 200);
    view->show();
    sMediaInfo info = CameraInfo(1);
    QCOMPARE(info.cameraName, QStringLiteral("Lobby"));
    if (viewType == VIEW_TYPE_RECORDING) {
        info.recInfo.recordingId = 5;
        // Matches the 4 seconds of the clip that Clip asks for.
        info.recInfo.stopTime = 4;
    }
    // Connected before PlayVideo, because the signal may already come while WaitPicture runs the
    // event loop.
    QSignalSpy first(view->GetPlayer(), &BorvPlayer::SigFirstFrameDisplayed);
    QVERIFY(view->PlayVideo(info));
    QVERIFY(WaitPicture(view.get(), QSize(320, 180)));
    // wait() only sees a signal that comes after it is called, so one already recorded by the spy
    // is accepted first.
    QVERIFY(first.size() > 0 || first.wait(kWaitMs));
    QVERIFY(!view->GetPlayer()->IsMasked());
    const Json::Value streams = VTRYJson::MemberOrNull(Streams(), "streams");
    QVERIFY(streams.isArray());
    QCOMPARE(int(streams.size()), 1);
    QCOMPARE(JsonIn(streams[0u], "recorded", false), viewType == VIEW_TYPE_RECORDING);
    view->StopVideo();
    // The default of -1 keeps a state reply without "open" from passing as zero open streams.
    // Closing takes time, so the count is polled.
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(Streams(), "open", -1), 0, kWaitMs);
}

// An H.265 camera over the RTSP multicast path (the PTZ window, previews, the detection player):
// the packetizer's parameter sets, delimiters and SEI reach the decoder with their picture, so
// not one decode fails (unit by unit, every unit that was not a picture did, about 20 a second).
void TestPlayerSim::multicastH265Decodes()
{
    Json::Value made;
    // The announced path has to be the one the player will ask for: camera 2 with the balanced
    // profile, which the path calls "medium".
    made["made"].append("/Sms=2_medium.multicast");
    const Json::Value peer = m_sim.Control("POST", QStringLiteral("/__sim/rtsp"), made);
    // The multicast path has port 554 fixed in it, so a peer on another port is of no use. A
    // missing port reads as 0 and also skips the test.
    if (JsonIn(VTRYJson::MemberOrNull(peer, "data"), "port", 0) != 554) {
        QSKIP("the simulator's RTSP peer could not take port 554, the multicast path's");
    }
    LvStmKeyList *keys = GlobalStore::GetStmKeyList();
    QSignalSpy ready(keys, &LvStmKeyList::SigStmKeyReady);
    keys->SendStmKeyWebapi();
    QVERIFY(ready.wait(kWaitMs));
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_PREVIEW, nullptr));
    view->resize(320, 200);
    view->show();
    sMediaInfo info = CameraInfo(2);
    QCOMPARE(info.cameraName, QStringLiteral("Parking Lot"));
    // CameraInfo turned the websocket on; it is turned off here so that the multicast path is
    // taken.
    info.websocket = false;
    info.lvInfo.multicast = true;
    info.streamInfo.profile = CAM_PROFILE_BALANCED;
    JournalCapture journal;
    QVERIFY(view->PlayVideo(info));
    // Makes sure the pictures really come over RTSP; otherwise the decode check below would say
    // nothing about this path.
    QVERIFY(view->GetPlayer()->GetMediaInfo().path.startsWith(QLatin1String("rtsp://")));
    QVERIFY(WaitPicture(view.get(), QSize(640, 360)));
    // Two seconds of pictures, key pictures with their parameter sets among them.
    QTest::qWait(2000);
    // The journal was started just before PlayVideo, so failures on the very first units count
    // too. On failure the message gives their number.
    QStringList failed = journal.Lines().filter(QStringLiteral("Failed to do FFmpeg decode"));
    QVERIFY2(failed.isEmpty(), qPrintable(QString::number(failed.size())));
    view->StopVideo();
}

// One playing view is resized twice and has to change stream each time without being restarted.
// The cell sizes are weighed against the profiles' configured sizes, not against the smaller clips
// really sent.
void TestPlayerSim::profileFollowsCellSize()
{
    // Cell-size switching on, profiles high 1920x1080, balanced 1280x720 and low 640x360.
    Json::Value set;
    set["id"] = 1;
    set["enableAdvLive"] = true;
    set["advLiveTrigAuto"] = true;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/camera_info/set"), set), "success", false));
    // Each profile gets a clip of its own size, so the decoded size names the stream: 320x180 is
    // profile 0, 256x144 profile 1 and 160x90 profile 2.
    QVERIFY(Clip(1, "h264", 320, 180, 0));
    QVERIFY(Clip(1, "h264", 256, 144, 1));
    QVERIFY(Clip(1, "h264", 160, 90, 2));
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_PREVIEW, nullptr));
    view->resize(1000, 600);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QVERIFY(view->PlayVideo(CameraInfo(1)));
    QVERIFY(WaitPicture(view.get(), QSize(256, 144)));  // balanced is larger than the cell
    view->resize(1300, 740);  // balanced is no longer larger on both sides: high
    QVERIFY(WaitPicture(view.get(), QSize(320, 180)));
    // 400x250 is below 640x360 on both sides, so the low profile is enough.
    view->resize(400, 250);
    QVERIFY(WaitPicture(view.get(), QSize(160, 90)));
    // After two switches one stream may remain: the engines that were replaced must have closed
    // theirs.
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(Streams(), "open", -1), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(JsonIn(FirstStream(), "profile", "")), QStringLiteral("2"));
    view->StopVideo();
}

// The status is fed straight into the player. The mask and the player status are compared with no
// wait, so UpdateCamStatus has to set them before it returns; the stream's closing and the mask's
// removal follow later and are polled.
void TestPlayerSim::disabledCameraMaskAndReturn()
{
    QVERIFY(Clip(1, "h264", 320, 180));
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_PREVIEW, nullptr));
    view->resize(320, 200);
    view->show();
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(view->PlayVideo(CameraInfo(1)));
    QVERIFY(WaitPicture(view.get(), QSize(320, 180)));
    CameraStatusInfo status(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    status.connStatus = 5;
    player->UpdateCamStatus(status);
    QCOMPARE(player->GetMaskHintType(), MASK_CAM_DISABLED);
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_STOP);
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also depend
    // on its parents being shown.
    QVERIFY(!player->GetMaskLabel()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(JsonIn(Streams(), "open", -1), 0, kWaitMs);
    status.connStatus = 1;
    player->UpdateCamStatus(status);  // normal again: played at once
    QCOMPARE(player->GetPlayerStatus(), PLAYER_STATUS_PLAYING);
    // The player counts as playing at once, but the mask may stay until the stream delivers again.
    QTRY_VERIFY_WITH_TIMEOUT(!player->IsMasked(), kWaitMs);
    QVERIFY(WaitPicture(view.get(), QSize(320, 180)));
    view->StopVideo();
}

void TestPlayerSim::snapshotOddWidth()
{
    // Both sides are odd, so any rounding to even numbers on the way, to 320 or 322 for instance,
    // fails the size comparison.
    QVERIFY(Clip(1, "mjpeg", 321, 181));
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_PREVIEW, nullptr));
    // The cell is smaller than the picture, so a snapshot of 321x181 must come from the decoded
    // frame and not from what the cell paints.
    view->resize(200, 150);
    view->show();
    BorvPlayer *player = view->GetPlayer();
    QVERIFY(view->PlayVideo(CameraInfo(1)));
    QVERIFY(WaitPicture(view.get(), QSize(321, 181)));
    QImage image;
    QVERIFY(player->GetSnapshotImage(image, true));
    QCOMPARE(image.size(), QSize(321, 181));
    view->StopVideo();
}

// The moc output is included below because classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(TestPlayerSim)
#include "tst_PlayerSim.moc"
