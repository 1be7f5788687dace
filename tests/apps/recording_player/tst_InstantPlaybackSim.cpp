// Instant playback from a live view cell against the simulator: the cell asks for its camera's
// recordings of the last day, a second click aborts the first request, and the reply opens the
// recording player titled with the camera's name and "Instant playback", which plays the
// recording the camera is still writing, or says that the day holds none.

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

namespace {
// A recording's first picture comes from ffmpeg's cut of the camera's picture.
constexpr int kPlayWaitMs = 20000;
} // namespace

class tst_InstantPlaybackSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensPlayerWithTitle_data();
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
    RecordingLoaderIf::Install(nullptr);
    RecPlayerOpener::Install(nullptr);
    AppFactoryIf::Install(nullptr);
    delete m_dialog;
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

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

void tst_InstantPlaybackSim::opensPlayerWithTitle_data()
{
    QTest::addColumn<int>("cameraId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plays");
    // The server's record set: Lobby's newest recording is still being written.
    QTest::newRow("recording now") << 1 << QStringLiteral("Lobby") << true;
    // Camera 61's recordings are all from 2024.
    QTest::newRow("none that day") << 61 << QStringLiteral("Player Camera") << false;
}

void tst_InstantPlaybackSim::opensPlayerWithTitle()
{
    QFETCH(int, cameraId);
    QFETCH(QString, name);
    QFETCH(bool, plays);
    RecSimSession::SignIn(m_sim, "admin", true);
    QVERIFY(!QTest::currentTestFailed());
    for (BorvAppWindow *open : WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0)) {
        WindowMgrIf::GetInstance()->CloseApp(open);
    }
    QTRY_VERIFY_WITH_TIMEOUT(WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).isEmpty(),
                             kWaitMs);
    std::unique_ptr<BorvLiveviewView> cell(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr)));
    LayoutChnConf channel;
    channel.itemType = LAYOUT_ITEM_CAMERA;
    channel.cameraId = cameraId;
    channel.name = name;
    cell->SetChannelConf(&channel);

    const int before = RecordingListRequests();
    cell->SlotPlayback();
    const int first = cell->GetInstantPlaybackRequest();
    QVERIFY(first > 0);
    cell->SlotPlayback();
    QVERIFY(cell->GetInstantPlaybackRequest() > 0);
    QVERIFY(cell->GetInstantPlaybackRequest() != first);
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetInstantPlaybackRequest(), 0, kWaitMs);
    // The first request was aborted: one player window, for the second.
    QTRY_COMPARE_WITH_TIMEOUT(WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), 1,
                              kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size(), 1);
    QVERIFY(RecordingListRequests() - before >= 1);
    auto *player = qobject_cast<RecordingPlayerWidget *>(
        WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).first());
    QVERIFY(player);
    QVERIFY2(player->GetAppTitle().contains(name + QStringLiteral(" - Instant playback")),
             qPrintable(player->GetAppTitle()));
    if (plays) {
        QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kPlayWaitMs);
        QVERIFY(player->GetPlayer(0)->GetMaskHintType() != MASK_NO_REC);
    } else {
        QCOMPARE(player->GetPlayer(0)->GetMaskHintType(), MASK_NO_REC);
        QCOMPARE(player->GetPlayState(), 0);
    }
}

QTEST_MAIN(tst_InstantPlaybackSim)
#include "tst_InstantPlaybackSim.moc"
