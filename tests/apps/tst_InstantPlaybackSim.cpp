// Instant playback from a live view cell against the simulator: the cell asks for its camera's
// recordings of the last day, a second click aborts the first request, and the reply opens the
// recording player titled with the camera's name and
// "Instant playback", even when the day holds no recording.

#include <QtTest>

#include <memory>

#include "RecSimSession.h"
#include "apps/recording/RecPlayerOpener.h"
#include "apps/recording/RecordingLoader.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "common/WebApiIdle.h"
#include "desktop/BorvAppDefs.h"
#include "player/BorvPlayer.h"
#include "player/RecordingLoaderIf.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvPlaybackView.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

using TestSupport::kWaitMs;

// Clicks instant playback twice on a camera cell that stands alone, outside any live view window,
// and follows the request to the player it opens. The cell reaches the recording loader, the
// player opener and the window factory through installed hooks, which initTestCase sets and
// cleanupTestCase clears. The simulator's request log shows what really reached the server.
class tst_InstantPlaybackSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensPlayerWithTitle();

private:
    int RecordingListRequests();

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    AppFactoryStandIn m_factory;
};

void tst_InstantPlaybackSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1200, 800)}, 0);
    m_dialog->show();
    // Only the player is registered, as it is the one window this test opens.
    m_factory.Register(
        APP_RECORDING_PLAYER,
        [](int serverId, ScreenBaseIf *screen) { return new RecordingPlayerWidget(serverId, screen); }, 2, true,
        QString());
    AppFactoryIf::Install(&m_factory);
    RecordingLoader::Install();
    RecPlayerOpener::Install(&RecordingPlayerWidget::OpenPlayerWin);
}

void tst_InstantPlaybackSim::cleanupTestCase()
{
    // The hooks are cleared before the dialog and the web API manager go. The factory hook points
    // at a member of this object, so it must not outlive it.
    RecordingLoaderIf::Install(nullptr);
    RecPlayerOpener::Install(nullptr);
    AppFactoryIf::Install(nullptr);
    delete m_dialog;
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Counts over the simulator's whole log, so a caller takes the difference between two calls to get
// the requests of one step.
int tst_InstantPlaybackSim::RecordingListRequests()
{
    int count = 0;
    const Json::Value log = m_sim.Log();
    for (const Json::Value &entry : log) {
        if (entry["api"].asString() == "BORV.Vantory.Recording" && entry["api_method"].asString() == "List") {
            ++count;
        }
    }
    return count;
}

void tst_InstantPlaybackSim::opensPlayerWithTitle()
{
    RecSimSession::SignIn(m_sim, "admin", true);
    QVERIFY(!QTest::currentTestFailed());
    // Created without a parent, so the unique_ptr is its only owner.
    std::unique_ptr<BorvLiveviewView> cell(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr)));
    LayoutChnConf channel;
    channel.itemType = LAYOUT_ITEM_CAMERA;
    channel.cameraId = 1;
    channel.name = QStringLiteral("Lobby");
    cell->SetChannelConf(&channel);

    const int before = RecordingListRequests();
    cell->SlotPlayback();
    const int first = cell->GetInstantPlaybackRequest();
    QVERIFY(first > 0);
    cell->SlotPlayback();
    QVERIFY(cell->GetInstantPlaybackRequest() > 0);
    // A new id shows that the second click replaced the pending request instead of being ignored.
    QVERIFY(cell->GetInstantPlaybackRequest() != first);
    // The id falls back to 0 once the reply has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetInstantPlaybackRequest(), 0, kWaitMs);
    // The first request was aborted: one player window, for the second.
    QTRY_COMPARE_WITH_TIMEOUT(WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), 1,
                              kWaitMs);
    // The windows are counted again after all requests have ended, so that a late player opened
    // for the aborted request would be noticed.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), 1);
    // Only a lower limit: the aborted request may or may not have reached the server before it was
    // dropped.
    QVERIFY(RecordingListRequests() - before >= 1);
    auto *player = qobject_cast<RecordingPlayerWidget *>(
        WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).first());
    QVERIFY(player);
    QVERIFY2(player->GetAppTitle().contains(QStringLiteral("Lobby - Instant playback")), qPrintable(player->GetAppTitle()));
    // The fixture's recordings are from 2024: the last day holds none, the cell says so.
    QCOMPARE(player->GetPlayer(0)->GetMaskHintType(), MASK_NO_REC);
    QCOMPARE(player->GetPlayState(), 0);
}

QTEST_MAIN(tst_InstantPlaybackSim)
#include "tst_InstantPlaybackSim.moc"
