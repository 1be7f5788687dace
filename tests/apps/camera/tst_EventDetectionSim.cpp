// The event detection tab of the Edit Camera window against the simulator: a camera of the host
// and one of a recording server load (media information, the five page requests to the camera's
// server, the sub-tabs), the shown tab plays with a level bar that follows the simulator's
// detection-value stream (directly, or through the redirect with its call encoded) and plays on
// through 30 s of the camera's stream (sent faster than the clock), the motion
// page saves and is refused, a second load aborts the first, and both snapshot forms come back
// (and a body that is no image fails); the PIR and audio pages load, save, reload and are refused
// on a camera of the host and one of a recording server, and the level bar follows the detection
// of the sub-page shown; the tampering page loads, saves (the editor masked, then unmasked),
// reloads and is refused (error 400 as the disconnected camera); the camera applications page
// lists, opens the camera's pages (addresses recorded), saves with applications the camera could
// not enable and is refused; the display-area window loads, saves and synchronises (a second sync
// aborting the first) with the overlay on its application; the related-events link switches the
// sub-tab; the motion-detection application page loads, opens the camera's pages by
// installation and firmware, saves in one compound request, synchronises and is refused.
#include <QDesktopServices>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionAcapLvEdit.h"
#include "apps/camera/detection/EventDetectionAcapVmd.h"
#include "apps/camera/detection/EventDetectionAudio.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionPir.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/EventDetectionTampering.h"
#include "apps/camera/detection/EventDetectionTriggerWin.h"
#include "apps/camera/detection/LevelBar.h"
#include "apps/camera/detection/mdarea/MDAreaEditWindow.h"
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"
#include "apps/camera/detection/mdarea/RectangleMDAreaWindow.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/record/CamDeviceInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/webapi/AcapDataSyncer.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "player/AcapDetectionRegion.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvGroupedLeftTabWidget.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace tst_EventDetectionSim_ {

// Records the addresses the desktop browser would open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl &url) { urls << url; }
};

const int kWaitMs = 20000;

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The window of type T made since before was taken (null when none or several).
template <class T>
T *NewWindow(const QWidgetList &before)
{
    T *found = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *window = qobject_cast<T *>(widget); window && !before.contains(widget)) {
            if (found)
                return nullptr;
            found = window;
        }
    }
    return found;
}

bool RequestsEnded()
{
    BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    QSignalSpy removed(mgr, &BorvWebApiMgr::SigReqRemoved);
    while (!mgr->GetReqIdList(false).isEmpty()) {
        if (!removed.wait(kWaitMs))
            return false;
    }
    return true;
}

}  // namespace tst_EventDetectionSim_

using namespace tst_EventDetectionSim_;

class tst_EventDetectionSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void playerAtTheWindowsDefaultSize();
    void discardedChangeTakesItsHint();
    void playerPlaysOn_data();
    void playerPlaysOn();
    void camerasLoadAndPlay_data();
    void camerasLoadAndPlay();
    void saveAndRefusal();
    void cameraSetBeforeThePagesAreBuilt();
    void secondLoadAbortsTheFirst();
    void snapshots_data();
    void snapshots();
    void sensorPagesSaveAndReload_data();
    void sensorPagesSaveAndReload();
    void levelBarFollowsTheSubPage();
    void tamperingSaveAndReload_data();
    void tamperingSaveAndReload();
    void acapPageSaveAndAddresses();
    void consoleLinkFromTheEditorsRecord();
    void displayAreaWindow();
    void relatedEventsSwitchTheSubTab();
    void motionApplicationPage();

private:
    bool Open(int camId);
    // The camera's live streams asked of the simulator so far.
    int LiveSourcePlays();
    Json::Value State() { return m_sim.Control("GET", QStringLiteral("/__sim/camevent"))["data"]; }

    SimServer m_sim;
    FullCameraEdit *m_editor = nullptr;
    EventDetectionTab *m_tab = nullptr;
};

void tst_EventDetectionSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    AppSignaler::CreateInstance();
}

void tst_EventDetectionSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    AppSignaler::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_EventDetectionSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    m_tab = m_editor->GetEventDetectionTab();
    m_tab->resize(900, 600);
}

void tst_EventDetectionSim::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    m_tab = nullptr;
    QVERIFY(RequestsEnded());
}

bool tst_EventDetectionSim::Open(int camId)
{
    QSignalSpy done(m_tab, &EventDetectionTab::SigPageDataDone);
    m_tab->show();
    m_tab->SetCamData(camId, EventDetectionTab::TAB_MOTION);
    return done.wait(kWaitMs) && done.count() == 1;
}

int tst_EventDetectionSim::LiveSourcePlays()
{
    int plays = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (JsonIn(entry, "api", "") == "BORV.Vantory.Player.LiveviewSrc" && JsonIn(entry, "api_method", "") == "Play")
            ++plays;
    }
    return plays;
}

// The Edit Camera window at its default size, on Event Detection: the player shows with a size,
// plays, and keeps its size through every motion source (the resizers of the sub-pages not shown
// must not shrink the player they lent).
void tst_EventDetectionSim::playerAtTheWindowsDefaultSize()
{
    m_editor->InitUi();
    m_editor->SetCamId(1);
    m_editor->Refresh();
    m_editor->show();
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing(), kWaitMs);
    QSignalSpy done(m_tab, &EventDetectionTab::SigPageDataDone);
    m_editor->GetLeftTabWidget()->SwitchTab(m_tab);
    QVERIFY(done.count() > 0 || done.wait(kWaitMs));
    EventDetectionPlayerWidget *player = m_tab->GetPlayer();
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded(), kWaitMs);
    BorvComboBox *source = page->GetSourceCombo();
    QVERIFY(source->count() > 1);
    for (int i = 0; i <= source->count(); ++i) {
        source->setCurrentIndex(i % source->count());
        QCoreApplication::processEvents();
        const QString row = QStringLiteral("source %1").arg(i % source->count());
        QVERIFY2(player->isVisible() && page->isAncestorOf(player), qPrintable(row));
        QVERIFY2(player->width() >= 160 && player->height() >= 90,
                 qPrintable(row + QStringLiteral(": %1x%2").arg(player->width()).arg(player->height())));
        QVERIFY2(player->IsPlayerPlaying(), qPrintable(row));
    }
}

// A motion source changed in the Edit Camera window asks to be saved in the status line; left for
// another tab with the change discarded (Yes), the page reverts and its hint goes with the change.
void tst_EventDetectionSim::discardedChangeTakesItsHint()
{
    m_editor->InitUi();
    m_editor->SetCamId(1);
    m_editor->Refresh();
    m_editor->show();
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing(), kWaitMs);
    auto *tabs = qobject_cast<BorvGroupedLeftTabWidget *>(m_editor->GetLeftTabWidget());
    QVERIFY(tabs);
    tabs->SwitchTab(m_tab);
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded(), kWaitMs);
    // What the status line shows: nothing while it is hidden.
    const auto status = [this] {
        BorvStatusWidget *line = m_editor->GetBottomBar()->GetStatusWidget();
        return line->isVisible() ? line->GetTextLabel()->GetCompleteText() : QString();
    };
    BorvComboBox *source = page->GetSourceCombo();
    QVERIFY(source->count() > 1);
    const int saved = source->currentIndex();
    source->setCurrentIndex((saved + 1) % source->count());
    QVERIFY(m_tab->IsDirty());
    QCOMPARE(status(), StrTable::LoadStr(StrTable::vtry_common_save_to_obain_new_status));

    QWidget *next = tabs->GetPageList().first();
    QTest::mousePress(tabs->GetTabBtn(next), Qt::LeftButton);
    QTest::mouseRelease(tabs->GetTabBtn(next), Qt::LeftButton);
    QVERIFY(tabs->GetPendingPageIndex() >= 0);
    emit tabs->GetDirtyMsgBox()->SigYesClicked();
    QCOMPARE(tabs->GetCurrentPage(), next);
    QCOMPARE(source->currentIndex(), saved);
    QVERIFY(!page->IsDirty());
    QCOMPARE(status(), QString());
}

// The detection player plays for as long as its page is shown: 30 s of the camera's stream, sent
// six times as fast as the clock, and a soak of 10 minutes sent twenty times as fast, watched for
// pictures in the stream's own time, come as
// pictures through the detection area editor opened and closed and a change of the motion
// source, and at no time does the player say "No signal", stop or start its stream again.
void tst_EventDetectionSim::playerPlaysOn_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("streamSeconds");
    QTest::newRow("30 s") << 6 << 30;
    QTest::newRow("10 minutes") << 20 << 600;
}

void tst_EventDetectionSim::playerPlaysOn()
{
    QFETCH(int, speed);
    QFETCH(int, streamSeconds);
    const int kSpeed = speed;
    const qint64 kStreamMs = qint64(streamSeconds) * 1000;
    Json::Value fast;
    fast["live_speed"] = kSpeed;
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/webstream/switch"), fast), "success", false));
    // The watch's clock: the steady one until the first picture (the stream's start is no
    // faster), the stream's time from then on. A loaded machine delivers the stream slower than
    // it is sent: the clock then waits for it, never more than half the watch's window ahead of
    // the latest picture, so only a stream that stops can end the watch's window.
    QElapsedTimer wall;
    wall.start();
    qint64 fastFromMs = -1;
    qint64 firstPts = 0;
    BorvPlayer *player = nullptr;
    BorvPlayer::SetSignalClock([&wall, &fastFromMs, &firstPts, &player, kSpeed] {
        const qint64 now = wall.elapsed();
        if (fastFromMs < 0 || !player) {
            return now;
        }
        const qint64 streamed = fastFromMs + (player->GetLastVideoOutPts() - firstPts);
        return qMin(fastFromMs + kSpeed * (now - fastFromMs), streamed + BorvPlayer::kNoSignalMs / 2);
    });
    auto restore = qScopeGuard([] { BorvPlayer::SetSignalClock(nullptr); });
    m_editor->InitUi();
    m_editor->SetCamId(1);
    m_editor->Refresh();
    m_editor->show();
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing(), kWaitMs);
    QSignalSpy done(m_tab, &EventDetectionTab::SigPageDataDone);
    m_editor->GetLeftTabWidget()->SwitchTab(m_tab);
    QVERIFY(done.count() > 0 || done.wait(kWaitMs));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded(), kWaitMs);
    EventDetectionPlayerWidget *widget = m_tab->GetPlayer();
    player = widget->GetView()->GetPlayer();
    QTRY_VERIFY_WITH_TIMEOUT(player->GetLastVideoOutPts() > 0, kWaitMs);
    firstPts = player->GetLastVideoOutPts();
    fastFromMs = wall.elapsed();
    QCOMPARE(LiveSourcePlays(), 1);
    BorvComboBox *source = page->GetSourceCombo();
    QVERIFY(source->count() > 1);
    bool sourceChanged = false;
    bool areaEdited = false;
    qint64 played = 0;
    const qint64 giveUpMs = fastFromMs + 4 * kStreamMs / kSpeed + kWaitMs;
    while (played < kStreamMs && wall.elapsed() < giveUpMs) {
        QTest::qWait(20);
        played = player->GetLastVideoOutPts() - firstPts;
        // The watch's timer, due now in the stream's time, finds a picture within its window.
        QMetaObject::invokeMethod(player, "SlotSignalWatchDue");
        const QString at = QStringLiteral("after %1 ms of the stream").arg(played);
        QVERIFY2(!player->IsMasked(), qPrintable(at + QStringLiteral(": mask %1").arg(player->GetMaskHintType())));
        QVERIFY2(player->GetPlayerStatus() == PLAYER_STATUS_PLAYING && player->GetMediaPlayer() &&
                     !player->IsMediaPlayerStop() && !player->IsRetryActive(),
                 qPrintable(at));
        QVERIFY2(widget->IsPlayerPlaying() && widget->isVisible(), qPrintable(at));
        if (!sourceChanged && played >= 2 * kStreamMs / 3) {
            source->setCurrentIndex((source->currentIndex() + 1) % source->count());
            sourceChanged = true;
        }
        if (!areaEdited && played >= kStreamMs / 3) {
            const QWidgetList before = QApplication::allWidgets();
            QVERIFY2(page->GetEditAreaButton()->isEnabled(), qPrintable(source->currentText()));
            page->GetEditAreaButton()->click();
            QWidget *win = NewWindow<MDAreaEditWindow>(before);
            if (!win)
                win = NewWindow<RectangleMDAreaWindow>(before);
            QVERIFY2(win, qPrintable(source->currentText()));
            QCoreApplication::processEvents();
            win->close();
            areaEdited = true;
        }
    }
    QVERIFY2(played >= kStreamMs, qPrintable(QStringLiteral("%1 ms of the stream played").arg(played)));
    QVERIFY(sourceChanged && areaEdited);
    // One stream all along: the player never gave up and asked for it again.
    QCOMPARE(LiveSourcePlays(), 1);
}

void tst_EventDetectionSim::camerasLoadAndPlay_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("host camera") << 1 << QStringLiteral("host:1")
                                 << (QStringList() << "Motion" << "Audio" << "Tampering");
    QTest::newRow("recording server's camera") << 4 << QStringLiteral("3:1001")
                                               << (QStringList() << "Motion" << "Audio" << "Tampering");
    // Its fixture record carries no streams of its own: it plays those of its player's record.
    QTest::newRow("ONVIF camera of the camera editor")
        << 5 << QStringLiteral("host:5")
        << (QStringList() << "Motion" << "Audio" << "Tampering" << "PIR" << "Advanced Event (Smart Event)");
}

void tst_EventDetectionSim::camerasLoadAndPlay()
{
    QFETCH(int, camId);
    QFETCH(QString, key);
    QVERIFY(Open(camId));
    QStringList titles;
    for (int i = 0; i < m_tab->count(); ++i)
        titles << m_tab->tabText(i);
    QTEST(titles, "titles");
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded(), kWaitMs);
    QCOMPARE(page->GetSourceCombo()->GetCurrentData().toInt(), 1);
    QCOMPARE(page->GetRegion().size(), 1200);
    // The five page requests reached the camera's own server.
    QTRY_COMPARE_WITH_TIMEOUT(State()["calls"].size(), 5u, kWaitMs);
    const Json::Value calls = State()["calls"];
    for (const Json::Value &call : calls)
        QCOMPARE(QString::fromStdString(call["key"].asString()), key);
    QVERIFY(m_tab->IsPlayerStarted());
    QVERIFY(m_tab->GetPlayer()->IsPlayerPlaying());
    // The level bar follows the stream: several values, triggered from 50 on.
    LevelBar *bar = m_tab->GetPlayer()->GetLevelBar();
    QSet<int> seen;
    bool triggered = false;
    QTRY_VERIFY_WITH_TIMEOUT((seen.insert(bar->GetScore()), triggered |= bar->IsTriggered(), seen.size() >= 4 && triggered),
                             kWaitMs);
    // Detection by the server on a playing player: the area overlay covers the video's panel.
    QVERIFY(m_tab->GetPlayer()->IsPlaySuccess());
    page->SlotUpdateVtryMdMask();
    MDAreaSelectMask *overlay = page->GetAreaOverlay();
    QVERIFY(!overlay->isHidden());
    QPoint panelPos;
    QSize panelSize;
    m_tab->GetPlayer()->GetOsdPanelPosSize(panelPos, panelSize);
    QCOMPARE(overlay->geometry(), QRect(m_tab->GetPlayer()->mapTo(page, panelPos), panelSize));
    QCOMPARE(overlay->GetImgSize(), panelSize);
    QCOMPARE(overlay->SelectedCount(), 20 * 15);  // the simulator's top-left quarter
    const Json::Value detect = State()["detect"];
    QVERIFY(detect.size() >= 1);
    QCOMPARE(QString::fromStdString(detect[detect.size() - 1]["key"].asString()), key);
    QCOMPARE(detect[detect.size() - 1]["blCamMode"].asInt(), 0);
}

void tst_EventDetectionSim::cameraSetBeforeThePagesAreBuilt()
{
    // The editor builds the tab's pages late: a camera handed to the hidden tab before is loaded
    // when it is shown, and the page edits it shows are saved for it.
    m_tab->hide();
    m_tab->SetCamData(1, EventDetectionTab::TAB_MOTION);
    QVERIFY(!m_tab->IsUiInited());
    QVERIFY(!m_tab->IsDirty());
    QSignalSpy done(m_tab, &EventDetectionTab::SigPageDataDone);
    m_tab->show();
    m_editor->show();
    QVERIFY(m_tab->IsUiInited());
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(m_tab->GetMediaInfo().cameraId, 1);
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded(), kWaitMs);
    QCOMPARE(page->GetSourceCombo()->GetCurrentData().toInt(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(State()["calls"].size(), 5u, kWaitMs);
    page->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->setText(QStringLiteral("42"));
    QVERIFY(m_tab->IsDirty());
    m_tab->Save();
    QTRY_COMPARE_WITH_TIMEOUT(State()["saves"].size(), 1u, kWaitMs);
    QCOMPARE(QString::fromStdString(State()["saves"][0u]["params"]["sensitivity"].asString()),
             QStringLiteral("42"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
}

void tst_EventDetectionSim::saveAndRefusal()
{
    QVERIFY(Open(1));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded(), kWaitMs);
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    QSignalSpy changed(AppSignaler::GetInstance(), &AppSignaler::SigEventDetectionChanged);
    page->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->setText(QStringLiteral("42"));
    m_editor->GetEventDetectionTab()->Save();
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().at(0).toInt() == 1, kWaitMs);
    QCOMPARE(statuses.last().at(1).toString(), QStringLiteral("Setting applied."));
    QVERIFY(!page->IsDirty());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0), (QVariantList() << 1 << 0));
    const Json::Value saves = State()["saves"];
    QCOMPARE(saves.size(), 1u);
    QCOMPARE(QString::fromStdString(saves[0u]["params"]["sensitivity"].asString()), QStringLiteral("42"));
    QCOMPARE(saves[0u]["params"]["source"].asInt(), 1);
    // The level bar runs again after the reply.
    QTRY_VERIFY_WITH_TIMEOUT(m_tab->GetPlayer()->GetLevelBar()->GetScore() > 0, kWaitMs);

    m_sim.Control("POST", QStringLiteral("/__sim/camevent"),
                  Parse(R"({"refuse": {"method": "MDParamSave", "code": 117}})"));
    page->GetField(EventDetectionMotion::FIELD_SENSITIVITY)->setText(QStringLiteral("43"));
    statuses.clear();
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().at(0).toInt() == 2, kWaitMs);
    QCOMPARE(statuses.last().at(2).toInt(), 2);
    QVERIFY(!statuses.last().at(1).toString().isEmpty());
    QVERIFY(page->IsDirty());
    QCOMPARE(changed.count(), 1);
}

void tst_EventDetectionSim::secondLoadAbortsTheFirst()
{
    QSignalSpy done(m_tab, &EventDetectionTab::SigPageDataDone);
    m_tab->show();
    m_tab->SetCamData(2, EventDetectionTab::TAB_MOTION);
    m_tab->SetCamData(1, EventDetectionTab::TAB_MOTION);
    QVERIFY(done.wait(kWaitMs));
    QVERIFY(RequestsEnded());
    QCOMPARE(done.count(), 1);
    QCOMPARE(m_tab->GetMediaInfo().cameraId, 1);
    // Only the second load's page requests were answered: those of camera 1.
    int motion = 0;
    const Json::Value calls = State()["calls"];
    for (const Json::Value &call : calls) {
        if (call["method"].asString() == "MotionEnum")
            ++motion;
    }
    QCOMPARE(motion, 1);
    // Camera 2's PIR works only with motion detection; camera 1 has no PIR at all.
    QVERIFY(!m_tab->GetEventDetectionMotion()->IsModeListInUse());
}

void tst_EventDetectionSim::snapshots_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("ok");

    QTest::newRow("host camera") << 1 << QByteArray() << true;
    QTest::newRow("recording server's camera") << 4 << QByteArray() << true;
    QTest::newRow("no image") << 1 << QByteArray(R"({"snapshotError": "host:1"})") << false;
    QTest::newRow("HTTP error") << 1 << QByteArray(R"({"snapshotError": "host:1", "status": 503})") << false;
}

void tst_EventDetectionSim::snapshots()
{
    QFETCH(int, camId);
    QFETCH(QByteArray, control);
    QVERIFY(Open(camId));
    if (!control.isEmpty())
        m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), Parse(control.constData()));
    EventDetectionMotion *page = m_tab->GetEventDetectionMotion();
    QSignalSpy snapshot(page, &EventDetectionMotion::SigLoadSnapshotDone);
    page->LoadSnapshot();
    QVERIFY(snapshot.wait(kWaitMs));
    QTEST(snapshot.at(0).at(0).toBool(), "ok");
    QCOMPARE(snapshot.at(0).at(1).value<QImage>().isNull(), !snapshot.at(0).at(0).toBool());
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"));
    QCOMPARE(state["data"]["snapshots"].size(), 1u);
}

void tst_EventDetectionSim::sensorPagesSaveAndReload_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("value");

    QTest::newRow("PIR of a host camera") << 5 << int(EventDetectionTab::TAB_PIR) << "host:5" << "PDParamSave"
                                          << "sensitivity" << "42";
    QTest::newRow("audio of a host camera") << 5 << int(EventDetectionTab::TAB_AUDIO) << "host:5" << "ADParamSave"
                                            << "level" << "33";
    QTest::newRow("PIR of a recording server's camera")
        << 14 << int(EventDetectionTab::TAB_PIR) << "3:1002" << "PDParamSave" << "sensitivity" << "7";
    QTest::newRow("audio of a recording server's camera")
        << 14 << int(EventDetectionTab::TAB_AUDIO) << "3:1002" << "ADParamSave" << "level" << "60";
}

void tst_EventDetectionSim::sensorPagesSaveAndReload()
{
    QFETCH(int, camId);
    QFETCH(int, tab);
    QFETCH(QString, key);
    QFETCH(QString, method);
    QFETCH(QString, member);
    QFETCH(QString, value);
    m_editor->show();
    QVERIFY(Open(camId));
    QVERIFY(m_tab->indexOf(m_tab->GetPage(EventDetectionTab::TAB(tab))) >= 0);
    m_tab->SwitchToTab(EventDetectionTab::TAB(tab));
    auto *pir = qobject_cast<EventDetectionPir *>(m_tab->GetPage(EventDetectionTab::TAB(tab)));
    auto *audio = qobject_cast<EventDetectionAudio *>(m_tab->GetPage(EventDetectionTab::TAB(tab)));
    QTRY_VERIFY_WITH_TIMEOUT(pir ? pir->IsLoaded() : audio->IsLoaded(), kWaitMs);
    auto dirty = [&] { return pir ? pir->IsDirty() : audio->IsDirty(); };
    const DetectionSourceForm &form = pir ? pir->Form() : audio->Form();
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), pir ? int(DET_MODE_PIR) : int(DET_MODE_AUDIO));
    // By camera, the camera's own settings not kept, a number typed.
    form.sourceCombo->SelectByData(0, 0);
    form.keepCheck->setChecked(false);
    form.field->setText(value);
    QVERIFY(dirty());
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    QSignalSpy changed(AppSignaler::GetInstance(), &AppSignaler::SigEventDetectionChanged);
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().at(0).toInt() == 1, kWaitMs);
    QVERIFY(!dirty());
    QCOMPARE(changed.count(), 1);
    const Json::Value saves = State()["saves"];
    QCOMPARE(saves.size(), 1u);
    QCOMPARE(QString::fromStdString(saves[0u]["key"].asString()), key);
    QCOMPARE(QString::fromStdString(saves[0u]["method"].asString()), method);
    QCOMPARE(QString::fromStdString(saves[0u]["params"][member.toStdString()].asString()), value);
    QCOMPARE(saves[0u]["params"]["source"].asInt(), 0);
    QCOMPARE(saves[0u]["params"]["keep"].asBool(), false);

    // A reload shows what the server keeps.
    QVERIFY(Open(camId));
    QTRY_COMPARE_WITH_TIMEOUT(form.field->text(), value, kWaitMs);
    QCOMPARE(form.CurrentSource(), 0);
    QVERIFY(!form.keepCheck->isChecked());
    QVERIFY(!dirty());

    // A refused save keeps the page dirty and says why.
    m_sim.Control("POST", QStringLiteral("/__sim/camevent"),
                  Parse(QStringLiteral(R"({"refuse": {"method": "%1", "code": 117}})").arg(method).toUtf8().constData()));
    m_tab->SwitchToTab(EventDetectionTab::TAB(tab));
    form.field->setText(QStringLiteral("1"));
    statuses.clear();
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().at(0).toInt() == 2, kWaitMs);
    QCOMPARE(statuses.last().at(2).toInt(), 2);
    QVERIFY(!statuses.last().at(1).toString().isEmpty());
    QVERIFY(dirty());
    QCOMPARE(changed.count(), 1);
}

void tst_EventDetectionSim::levelBarFollowsTheSubPage()
{
    m_sim.Control("POST", QStringLiteral("/__sim/camevent"),
                  Parse(R"({"text": "MDValue=10&MDTrigger=0&ADValue=70&ADTrigger=1&PDValue=30&PDTrigger=0"})"));
    // The editor window shown: the sub-pages get their show events.
    m_editor->show();
    QVERIFY(Open(5));
    LevelBar *bar = m_tab->GetPlayer()->GetLevelBar();
    QTRY_COMPARE_WITH_TIMEOUT(bar->GetScore(), 10, kWaitMs);
    const struct
    {
        EventDetectionTab::TAB tab;
        int score;
        bool triggered;
    } steps[] = {{EventDetectionTab::TAB_AUDIO, 70, true},
                 {EventDetectionTab::TAB_PIR, 30, false},
                 {EventDetectionTab::TAB_MOTION, 10, false}};
    for (const auto &step : steps) {
        m_tab->SwitchToTab(step.tab);
        // The player moved into the shown page.
        QCOMPARE(m_tab->GetPlayer()->parentWidget()->parentWidget(), m_tab->GetPage(step.tab));
        QTRY_VERIFY_WITH_TIMEOUT(bar->GetScore() == step.score && bar->IsTriggered() == step.triggered, kWaitMs);
    }
    // With PIR detection switched off the bar stays at 0.
    m_tab->SwitchToTab(EventDetectionTab::TAB_PIR);
    auto *pir = qobject_cast<EventDetectionPir *>(m_tab->GetPage(EventDetectionTab::TAB_PIR));
    pir->Form().sourceCombo->SelectByData(-1, 0);
    QVERIFY(pir->IsDirty());
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(!pir->IsDirty(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_tab->GetPlayer()->GetDetectSource(), -1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(bar->GetScore(), 0, kWaitMs);
}

void tst_EventDetectionSim::tamperingSaveAndReload_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("edits");  // "keep:0;text:25" style, as typed by the user
    QTest::addColumn<QString>("duration");  // sent; empty: none sent
    QTest::addColumn<int>("refuse");  // the error code the save is answered with; 0: applied
    QTest::addColumn<QString>("error");  // expected warning; empty: any text

    QTest::newRow("host camera") << 5 << "host:5" << "keep:0;text:25" << "25" << 0 << "";
    QTest::newRow("recording server's camera") << 14 << "3:1002" << "text:7;trigger:1" << "7" << 0 << "";
    QTest::newRow("duration not settable") << 1 << "host:1" << "trigger:1" << "" << 0 << "";
    QTest::newRow("error 400") << 14 << "3:1002" << "text:8" << "8" << 400
                               << "Operation failed because the camera is disconnected.";
    QTest::newRow("other error") << 5 << "host:5" << "keep:0" << "20" << 117 << "";
}

void tst_EventDetectionSim::tamperingSaveAndReload()
{
    QFETCH(int, camId);
    QFETCH(QString, key);
    QFETCH(QString, edits);
    QFETCH(QString, duration);
    QFETCH(int, refuse);
    QFETCH(QString, error);
    if (refuse)
        m_sim.Control("POST", QStringLiteral("/__sim/camevent"),
                      Parse(QStringLiteral(R"({"refuse": {"method": "TDParamSave", "code": %1}})").arg(refuse).toUtf8().constData()));
    m_editor->show();
    QVERIFY(Open(camId));
    auto *page = qobject_cast<EventDetectionTampering *>(m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    QVERIFY(m_tab->indexOf(page) >= 0);
    m_tab->SwitchToTab(EventDetectionTab::TAB_TAMPERING);
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded(), kWaitMs);
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_TAMPERING));
    const DetectionSourceForm &form = page->Form();
    for (const QString &step : edits.split(QLatin1Char(';'))) {
        const QString value = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("keep")))
            form.keepCheck->setChecked(value == QLatin1String("1"));
        else if (step.startsWith(QLatin1String("text")))
            form.field->setText(value);
        else if (step.startsWith(QLatin1String("source")))
            form.sourceCombo->SelectByData(value.toInt(), 0);
        else if (step.startsWith(QLatin1String("trigger")))
            form.triggerCheck->SetChecked(value == QLatin1String("1"));
    }
    QVERIFY(page->IsDirty());
    QVERIFY(page->IsLegal());
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    QSignalSpy changed(AppSignaler::GetInstance(), &AppSignaler::SigEventDetectionChanged);
    m_tab->Save();
    // The editor is masked while the save runs and unmasked by its reply.
    QCOMPARE(statuses.size(), 1);
    QCOMPARE(statuses.at(0), (QVariantList() << 0 << QStringLiteral("Saving...") << 1 << 0));
    QTRY_VERIFY_WITH_TIMEOUT(statuses.size() >= 2, kWaitMs);
    const QVariantList last = statuses.last();
    QCOMPARE(last.at(2).toInt(), 2);
    QCOMPARE(last.at(0).toInt(), refuse ? 2 : 1);
    if (!refuse)
        QCOMPARE(last.at(1).toString(), QStringLiteral("Setting applied."));
    else if (!error.isEmpty())
        QCOMPARE(last.at(1).toString(), error);
    else
        QVERIFY(!last.at(1).toString().isEmpty());
    QCOMPARE(page->IsDirty(), refuse != 0);
    QCOMPARE(changed.count(), refuse ? 0 : 1);
    // A refused call is answered before the simulator keeps anything.
    const Json::Value saves = State()["saves"];
    QCOMPARE(saves.size(), refuse ? 0u : 1u);
    if (refuse) {
        // The page keeps the user's values; a second try goes through.
        QCOMPARE(form.field->text(), duration);
        m_tab->Save();
        QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
        QCOMPARE(State()["saves"].size(), 1u);
        QCOMPARE(QString::fromStdString(State()["saves"][0u]["params"]["duration"].asString()), duration);
        return;
    }
    const Json::Value &params = saves[0u]["params"];
    QCOMPARE(QString::fromStdString(saves[0u]["key"].asString()), key);
    QCOMPARE(QString::fromStdString(saves[0u]["method"].asString()), QStringLiteral("TDParamSave"));
    QCOMPARE(params.isMember("duration"), !duration.isEmpty());
    if (!duration.isEmpty())
        QCOMPARE(QString::fromStdString(params["duration"].asString()), duration);
    // A reload shows what the server keeps.
    const bool trigger = form.triggerCheck->IsChecked();
    QVERIFY(Open(camId));
    QTRY_VERIFY_WITH_TIMEOUT(page->IsLoaded() && !page->IsDirty(), kWaitMs);
    QCOMPARE(form.CurrentSource(), 0);
    QCOMPARE(form.triggerCheck->IsChecked(), trigger);
    if (!duration.isEmpty())
        QCOMPARE(form.field->text(), duration);
    QCOMPARE(page->IsTriggerMotionChecked(), trigger);
}

// In the Edit Camera window the camera's web console is at the address of the camera record the
// window loaded (what the camera list shows), not at one the source list may not hold.
void tst_EventDetectionSim::consoleLinkFromTheEditorsRecord()
{
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    m_sim.Control("POST", QStringLiteral("/__sim/camera_info/set"),
                  Parse(R"({"id": 3, "vendor": "AXIS", "host": "10.0.0.15", "port": "80"})"));
    m_editor->InitUi();
    m_editor->SetCamId(3);
    m_editor->Refresh();
    m_editor->show();
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor->IsRefreshing(), kWaitMs);
    QCOMPARE(m_editor->GetCamInfo()->GetCamDeviceInfo().host, QStringLiteral("10.0.0.15"));
    QSignalSpy done(m_tab, &EventDetectionTab::SigPageDataDone);
    m_editor->GetLeftTabWidget()->SwitchTab(m_tab);
    QVERIFY(done.count() > 0 || done.wait(kWaitMs));
    auto *page = qobject_cast<EventDetectionAcap *>(m_tab->GetPage(EventDetectionTab::TAB_ACAP));
    QVERIFY(page);
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP);
    QStandardItemModel *model = page->GetModel();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 2, kWaitMs);
    model->setData(model->index(2, EventDetectionAcap::COL_AS_EVENT), true);
    m_sim.Control("POST", QStringLiteral("/__sim/camevent/apps"), Parse(R"({"enableFailed": {"key": "host:3", "list": [9]}})"));
    const QWidgetList beforeSave = QApplication::allWidgets();
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(statuses.size() >= 2, kWaitMs);
    BorvMsgWidget *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = NewWindow<BorvMsgWidget>(beforeSave)) != nullptr, kWaitMs);
    QString text;
    for (QLabel *label : box->findChildren<QLabel *>())
        text += label->text();
    QVERIFY2(text.contains(QStringLiteral("href=\"http://10.0.0.15:80/\"")), qPrintable(text));
    box->close();
}

void tst_EventDetectionSim::acapPageSaveAndAddresses()
{
    // The camera addresses come from the source list; camera 3 is an "AXIS" camera here.
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    m_sim.Control("POST", QStringLiteral("/__sim/camera_info/set"), Parse(R"({"id": 3, "vendor": "AXIS"})"));
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
    m_editor->show();
    QVERIFY(Open(3));
    auto *page = qobject_cast<EventDetectionAcap *>(m_tab->GetPage(EventDetectionTab::TAB_ACAP));
    QVERIFY(m_tab->indexOf(page) >= 0);
    QCOMPARE(m_tab->tabText(m_tab->indexOf(page)), QStringLiteral("Advanced Event (ACAP)"));
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP);
    QStandardItemModel *model = page->GetModel();
    // The motion applications are on their own page; the record without an index is listed.
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    QCOMPARE(names, (QStringList() << "Fence <Guard>" << "Loiter & Co" << "Counter" << "No index"));
    // The web pages: the camera's address and the application's path; nothing for the one not
    // installed.
    page->GetTable()->setCurrentIndex(model->index(0, 0));
    page->SlotUpdateLiveviewEditBtn(model->index(0, 0));
    QVERIFY(page->GetWebButton()->isEnabled());
    QVERIFY(page->GetLiveViewButton()->isEnabled());
    page->GetWebButton()->click();
    page->GetTable()->setCurrentIndex(model->index(2, 0));
    page->SlotUpdateLiveviewEditBtn(model->index(2, 0));
    QVERIFY(!page->GetWebButton()->isEnabled());
    QCOMPARE(recorder.urls, (QList<QUrl>() << QUrl(QStringLiteral("http://127.0.0.1:8083/local/fence/index.html"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    // Counter cannot be enabled by the camera: it ends unchecked, the box names it.
    model->setData(model->index(2, EventDetectionAcap::COL_AS_EVENT), true);
    model->setData(model->index(1, EventDetectionAcap::COL_TRIGGER_MOTION), true);
    m_sim.Control("POST", QStringLiteral("/__sim/camevent/apps"), Parse(R"({"enableFailed": {"key": "host:3", "list": [9]}})"));
    const QWidgetList beforeSave = QApplication::allWidgets();
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    m_tab->Save();
    QCOMPARE(statuses.at(0), (QVariantList() << 0 << QStringLiteral("Saving...") << 1 << 0));
    QTRY_VERIFY_WITH_TIMEOUT(statuses.size() >= 2, kWaitMs);
    QCOMPARE(statuses.last(), (QVariantList() << 3 << QString() << 2 << 0));
    QVERIFY(!model->index(2, EventDetectionAcap::COL_AS_EVENT).data().toBool());
    QVERIFY(!page->IsDirty());
    BorvMsgWidget *box = NewWindow<BorvMsgWidget>(beforeSave);
    QVERIFY(box);
    QString text;
    for (QLabel *label : box->findChildren<QLabel *>())
        text += label->text();
    QVERIFY2(text.contains(QStringLiteral("Cannot enable Counter ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("http://127.0.0.1:8083/")), qPrintable(text));
    // The words "web console" are a link that opens the camera's page.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
    recorder.urls.clear();
    emit box->SigMsgLinkClick(QStringLiteral("http://127.0.0.1:8083/"));
    QCOMPARE(recorder.urls, (QList<QUrl>() << QUrl(QStringLiteral("http://127.0.0.1:8083/"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    box->close();
    const Json::Value saves = State()["saves"];
    QCOMPARE(saves.size(), 1u);
    QCOMPARE(QString::fromStdString(saves[0u]["key"].asString()), QStringLiteral("host:3"));
    QCOMPARE(QString::fromStdString(saves[0u]["method"].asString()), QStringLiteral("AppParamSave"));
    QCOMPARE(saves[0u]["params"]["camId"].asInt(), 3);
    QCOMPARE(saves[0u]["params"]["AppData"].size(), 4u);
    QCOMPARE(saves[0u]["params"]["AppData"][1u]["triggerMotion"].asBool(), true);

    // A reload shows what the server keeps; a refused save keeps the page dirty.
    QVERIFY(Open(3));
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 4, kWaitMs);
    QVERIFY(model->index(1, EventDetectionAcap::COL_TRIGGER_MOTION).data().toBool());
    QVERIFY(!model->index(2, EventDetectionAcap::COL_AS_EVENT).data().toBool());
    m_sim.Control("POST", QStringLiteral("/__sim/camevent"), Parse(R"({"refuse": {"method": "AppParamSave", "code": 117}})"));
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP);
    model->setData(model->index(0, EventDetectionAcap::COL_TRIGGER_MOTION), true);
    statuses.clear();
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(statuses.size() >= 2, kWaitMs);
    QCOMPARE(statuses.last().at(0).toInt(), 2);
    QVERIFY(!statuses.last().at(1).toString().isEmpty());
    QVERIFY(page->IsDirty());
}

void tst_EventDetectionSim::displayAreaWindow()
{
    m_editor->show();
    QVERIFY(Open(5));
    auto *page = qobject_cast<EventDetectionAcap *>(m_tab->GetPage(EventDetectionTab::TAB_ACAP));
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP);
    QStandardItemModel *model = page->GetModel();
    QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kWaitMs);
    // "Crossline": a line, used as event, flag 1.
    page->GetTable()->setCurrentIndex(model->index(0, 0));
    page->SlotUpdateLiveviewEditBtn(model->index(0, 0));
    QVERIFY(page->GetLiveViewButton()->isEnabled());
    // The button opens the window modal over the editor (which needs the desktop's window
    // manager); here the window is opened the same way and shown by hand.
    const QWidgetList beforeOpen = QApplication::allWidgets();
    page->GetLiveViewButton()->click();
    auto *win = NewWindow<EventDetectionAcapLvEdit>(beforeOpen);
    QVERIFY(win);
    QCOMPARE(win->GetAppIdx(), 2);
    win->show();
    QPointer<EventDetectionAcapLvEdit> guard(win);
    QCOMPARE(win->GetSelectionType(), int(EventDetectionAcapLvEdit::SELECTION_LINE));
    QCOMPARE(win->GetFirstCheck()->GetCompleteText(), QStringLiteral("Show monitored line"));
    // The window holds the player, in the application mode, its overlay on the application.
    EventDetectionPlayerWidget *player = m_tab->GetPlayer();
    QVERIFY(win->isAncestorOf(player));
    QCOMPARE(player->GetDetectMode(), int(DET_MODE_APP));
    QCOMPARE(player->GetAcapRegion()->GetAppIdx(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(win->GetPendingLoad() == 0 && win->GetFirstCheck()->isChecked(), kWaitMs);
    QVERIFY(!win->GetSecondCheck()->isChecked());
    QVERIFY(!win->IsDirty());

    win->GetSecondCheck()->setChecked(true);
    win->SlotSave();
    QVERIFY(win->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(win->GetPendingSave() == 0, kWaitMs);
    QVERIFY(!win->IsMasking());
    QVERIFY(!win->IsDirty());
    Json::Value saves = State()["saves"];
    QCOMPARE(saves.size(), 1u);
    QCOMPARE(QString::fromStdString(saves[0u]["method"].asString()), QStringLiteral("AppLiveViewParamSave"));
    QCOMPARE(QString::fromStdString(saves[0u]["key"].asString()), QStringLiteral("host:5"));
    QCOMPARE(Json::FastWriter().write(saves[0u]["params"]["AppData"]), std::string("[{\"idx\":2,\"showAreaFlag\":3}]\n"));

    // Two syncs at once: the first is aborted before the second goes, one answer arrives.
    win->SlotSyncDisplayArea();
    AcapDataSyncer *syncer = win->GetSyncer();
    QVERIFY(syncer);
    const int first = syncer->GetPendingRequest();
    QSignalSpy synced(syncer, &AcapDataSyncer::SigSynced);
    win->SlotSyncDisplayArea();
    const int second = syncer->GetPendingRequest();
    QVERIFY(first > 0 && second > 0 && first != second);
    QVERIFY(synced.wait(kWaitMs));
    QVERIFY(RequestsEnded());
    QCOMPARE(synced.count(), 1);
    QCOMPARE(synced.at(0).at(0).toString(), QString());
    QCOMPARE(syncer->GetPendingRequest(), 0);

    // Closed unchanged: no question; the player goes back to the page.
    win->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWaitMs);
    QCOMPARE(player->parentWidget(), static_cast<QWidget *>(page));
    QVERIFY(player->isHidden());
    // The next sub-page that takes it shows it.
    m_tab->SwitchToTab(EventDetectionTab::TAB_MOTION);
    QVERIFY(!player->isHidden());
    QCOMPARE(player->parentWidget()->parentWidget(), m_tab->GetPage(EventDetectionTab::TAB_MOTION));
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP);
    // A reload of the flags shows what the server keeps.
    m_sim.Control("POST", QStringLiteral("/__sim/camevent"), Parse(R"({"refuse": {"method": "AppLiveViewParamSave", "code": 117}})"));
    const QWidgetList beforeSecond = QApplication::allWidgets();
    page->GetLiveViewButton()->click();
    win = NewWindow<EventDetectionAcapLvEdit>(beforeSecond);
    QVERIFY(win);
    win->show();
    QTRY_VERIFY_WITH_TIMEOUT(win->GetPendingLoad() == 0 && win->GetSecondCheck()->isChecked(), kWaitMs);
    QVERIFY(win->GetFirstCheck()->isChecked());
    win->GetFirstCheck()->setChecked(false);
    win->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(win->GetPendingSave() == 0, kWaitMs);
    // Refused: the boxes go back.
    QVERIFY(win->GetFirstCheck()->isChecked());
    QVERIFY(!win->IsDirty());
    win->close();
}

void tst_EventDetectionSim::relatedEventsSwitchTheSubTab()
{
    m_editor->show();
    QVERIFY(Open(5));
    auto *tampering = qobject_cast<EventDetectionTampering *>(m_tab->GetPage(EventDetectionTab::TAB_TAMPERING));
    QTRY_VERIFY_WITH_TIMEOUT(tampering->IsLoaded(), kWaitMs);
    // Camera 5's tampering raises motion events.
    m_tab->UpdateRelatedEvents();
    QCOMPARE(m_tab->GetRelatedEventList().value(0), qMakePair(QStringLiteral("Tampering Detection"), 4));
    m_tab->SwitchToTab(EventDetectionTab::TAB_MOTION);
    const QWidgetList before = QApplication::allWidgets();
    m_tab->GetEventDetectionMotion()->HandleLink(QStringLiteral("#event_win"));
    auto *win = NewWindow<EventDetectionTriggerWin>(before);
    QVERIFY(win);
    win->HandleClick(win->GetModel()->index(0, 0));
    QCOMPARE(m_tab->currentWidget(), static_cast<QWidget *>(tampering));
}

void tst_EventDetectionSim::motionApplicationPage()
{
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "Open");
    m_editor->show();
    QVERIFY(Open(3));
    auto *page = qobject_cast<EventDetectionAcapVmd *>(m_tab->GetPage(EventDetectionTab::TAB_ACAP_VMD));
    QVERIFY(m_tab->indexOf(page) >= 0);
    m_tab->SwitchToTab(EventDetectionTab::TAB_ACAP_VMD);
    // VMD4 is used, with motion events; VMD3 is not installed.
    QCOMPARE(page->CurrentSource(), 0);
    QCOMPARE(page->CurrentVersion(), 4);
    QCOMPARE(page->GetVersionCombo()->itemText(0), QStringLiteral("ACAP - VMD3 (not installed)"));
    QVERIFY(page->IsTriggerMotionChecked());
    QCOMPARE(m_tab->GetPlayer()->GetDetectMode(), int(DET_MODE_APP));
    QCOMPARE(m_tab->GetPlayer()->GetAcapRegion()->GetAppIdx(), 4);
    page->HandleLink(QStringLiteral("#axis_web"));
    page->GetVersionCombo()->SelectByData(0, 0);
    QVERIFY(page->GetFootnote()->text().contains(QStringLiteral("the application on your camera first")));
    page->HandleLink(QStringLiteral("#axis_web"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(recorder.urls, (QList<QUrl>() << QUrl(QStringLiteral("http://127.0.0.1:8083/local/vmd/index.html"))
                                           << QUrl(QStringLiteral("http://127.0.0.1:8083/#settings/apps"))));

    // Back to VMD4 without motion events: both parts go in one request.
    page->GetVersionCombo()->SelectByData(4, 0);
    page->GetTriggerCheck()->SetChecked(false);
    QSignalSpy statuses(m_tab, &EventDetectionTab::SigSetStatusWidget);
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().at(0).toInt() == 1, kWaitMs);
    QCOMPARE(statuses.last().at(2).toInt(), 2);
    QVERIFY(!page->IsDirty());
    Json::Value saves = State()["saves"];
    QCOMPARE(saves.size(), 2u);
    QCOMPARE(QString::fromStdString(saves[0u]["method"].asString()), QStringLiteral("AppParamSave"));
    QCOMPARE(QString::fromStdString(saves[1u]["method"].asString()), QStringLiteral("AppLiveViewParamSave"));
    QCOMPARE(QString::fromStdString(saves[0u]["key"].asString()), QStringLiteral("host:3"));
    QCOMPARE(Json::FastWriter().write(saves[0u]["params"]["AppData"]),
             std::string("[{\"asEvent\":false,\"idx\":0,\"triggerMotion\":false},"
                         "{\"asEvent\":true,\"idx\":4,\"triggerMotion\":false}]\n"));
    // One request carried both.
    int compounds = 0;
    int alone = 0;
    const Json::Value log = m_sim.Control("GET", QStringLiteral("/__sim/log"));
    for (const Json::Value &entry : log) {
        if (entry["api"].asString() == "BORV.Entry.Request")
            ++compounds;
        else if (entry["api_method"].asString() == "AppParamSave" || entry["api_method"].asString() == "AppLiveViewParamSave")
            ++alone;
    }
    QCOMPARE(compounds, 1);
    QCOMPARE(alone, 0);

    // The monitored area synchronised on the camera's server.
    statuses.clear();
    page->HandleLink(QStringLiteral("#sync"));
    QCOMPARE(statuses.at(0), (QVariantList() << 0 << QStringLiteral("Syncing...") << 1 << 0));
    QTRY_VERIFY_WITH_TIMEOUT(page->GetPendingRequest() == 0, kWaitMs);
    QCOMPARE(statuses.last(), (QVariantList() << 3 << QString() << 2 << 0));
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/camevent/apps"))["data"]["syncs"]["host:3"].asInt(), 1);

    // Refused with 400: the disconnected camera; the page stays dirty.
    m_sim.Control("POST", QStringLiteral("/__sim/camevent"), Parse(R"({"refuse": {"method": "AppLiveViewParamSave", "code": 400}})"));
    page->GetSourceCombo()->SelectByData(-1, 0);
    statuses.clear();
    m_tab->Save();
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && statuses.last().at(0).toInt() == 2 && page->GetPendingRequest() == 0,
                             kWaitMs);
    QCOMPARE(statuses.last().at(1).toString(), QStringLiteral("Operation failed because the camera is disconnected."));
    QVERIFY(page->IsDirty());
}

QTEST_MAIN(tst_EventDetectionSim)
#include "tst_EventDetectionSim.moc"
