// The live broadcast app against the simulator on recording server 3: the setting loaded and
// shown, camera checks and their warning lines, stream-profile items, dirty state, legality and
// Reset, the switch flows (refusals, saving on, closing off, a failed save reverting), the
// stream key sent only encrypted and never journalled, one poll timer whatever the number of
// saves, and the connection state pushed by the server's event.

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/livebroadcast/LiveBroadcastWidget.h"
#include "common/WebApiIdle.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/SwitchButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

// The window is opened for this server id, and the simulator's "servers" map is keyed by its
// decimal text, "3". Several tests write 3 straight into their JSON bodies, so a change here has
// to be made there as well.
const int kServer = 3;
// The key the simulator's setting is expected to hold after a reset. loadShowsTheSetting()
// compares the field with it, and cleanup() searches the whole journal of the test for it.
const char kKey[] = "abcd-efgh-ijkl-mnop";
// The simulator's cameras of server 3 (data/live_broadcast.json): Front H.264 (the saved one,
// 2001 on the server), Side H.264+ with a third stream in status 13, Yard MJPEG, Hall H.265 and
// Dock H.264 disconnected.

}  // namespace

// QtTest runs init() before and cleanup() after every test function and every data row, so each
// row signs in anew and gets its own dialog, window manager and journal capture. Only the
// simulator process, the web API manager and the stores live for the whole run.
class tst_LiveBroadcastSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadShowsTheSetting();
    void cameraChecks_data();
    void cameraChecks();
    void streamProfiles_data();
    void streamProfiles();
    void streamProfileListBounded();
    void dirtyLegalAndReset();
    void saveSendsTheKeyEncrypted();
    void switchOnSavesAndOnePollChain();
    void pushedConnectionState();
    void switchOffClosesLive();
    void switchRefusals_data();
    void switchRefusals();
    void failedSaveRevertsTheSwitch();
    void descriptionFloorMovesNothing_data();
    void descriptionFloorMovesNothing();
    void formKeepsTheInset();
    void fieldsKeepTheirHeightAndGap_data();
    void fieldsKeepTheirHeightAndGap();
    void screenshots();

private:
    // Returns null when the window is not ready in time, so callers wrap it in QVERIFY before they
    // touch m_app.
    LiveBroadcastWidget *Open();
    QList<Json::Value> Calls(const char *method);
    Json::Value Control();
    BorvMsgWidget *LastBox() const;
    QString Warning() const;
    void SelectCamera(const QString &name);

    SimServer m_sim;
    // Owned by the test: made in init() and deleted by hand in cleanup().
    FakeMainDialog *m_dialog = nullptr;
    // Goes null by itself when the window is destroyed, so no test can keep a dangling pointer
    // from the one before.
    QPointer<LiveBroadcastWidget> m_app;
    std::unique_ptr<JournalCapture> m_journal;
};

void tst_LiveBroadcastSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_LiveBroadcastSim::cleanupTestCase()
{
    // The notifier is stopped while the web API manager and the simulator still exist; both go
    // away in the next steps.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_LiveBroadcastSim::init()
{
    // Capture starts before anything else, so the sign-in and the loading of the window are
    // covered by the key search in cleanup() too.
    m_journal.reset(new JournalCapture);
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    // The tests count calls from zero (Open() waits for exactly one "Load"), so the calls and
    // settings left by the test before must be gone first.
    QVERIFY(m_sim.Reset());
    // Recording server 3's cameras of the checks join the camera list.
    m_sim.Control("POST", QStringLiteral("/__sim/live_broadcast"), TestSupport::ParseJsonOk(R"({"cameras": true})"));
    // Signing in comes after the cameras are added, so the camera list it brings into the stores
    // can hold them.
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    // One screen of 1400x900. Open() asks for screen 0, and the widest row of the layout tests
    // uses the full 1400.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory and the registered apps must be in place before Open() asks the window manager
    // to create a window.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// QtTest calls this after a failed test as well, so it cannot assume that the test got as far as
// opening the window or closing its message boxes.
void tst_LiveBroadcastSim::cleanup()
{
    // deleteLater() only posts an event here; the boxes are destroyed when the deferred deletes
    // are sent further down.
    for (BorvMsgWidget *box : MsgBoxes())
        box->deleteLater();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // No event loop runs between two tests, so the deferred deletes are sent explicitly. Otherwise
    // objects of this test could live on into the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No line of the journal ever holds the stream key.
    QVERIFY(!m_journal->Contains(QString::fromLatin1(kKey)));
    // Comes after the search above, which needs the captured lines.
    m_journal.reset();
}

// Creates the window through the window manager, as the desktop would, and returns once the
// setting has been loaded and shown. Tests that need another setting on the server must post it
// before this call, since the form is filled from the one "Load" made here.
LiveBroadcastWidget *tst_LiveBroadcastSim::Open()
{
    BorvBaseWindow *window = WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_YOUTUBE_LIVE, kServer, nullptr);
    // Gives null for a null window and for a window of another class, so a wrong registration ends
    // as a failed Open() and not as a bad cast.
    m_app = qobject_cast<LiveBroadcastWidget *>(window);
    if (!m_app)
        return nullptr;
    m_app->resize(900, 640);
    m_app->show();
    // Both conditions are needed: the simulator counts the request before the reply has reached
    // the form, and the filled key field shows that the reply was applied. The count is exact, so
    // a second "Load" would make the wait time out.
    if (!QTest::qWaitFor([this] { return Calls("Load").size() == 1 && !m_app->GetKeyEdit()->text().isEmpty(); },
                         kWaitMs))
        return nullptr;
    return m_app;
}

// Asks the simulator again at each call, so a result is a snapshot; the tests read its "calls" and
// "servers" members.
Json::Value tst_LiveBroadcastSim::Control()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/live_broadcast"))["data"];
}

// Filters the simulator's record by method name and keeps its order, so at(0) is the earliest such
// call. With no match the list is empty. It sends a request each time, which makes it usable
// inside the QTRY macros as a condition that is polled.
QList<Json::Value> tst_LiveBroadcastSim::Calls(const char *method)
{
    QList<Json::Value> out;
    // Copied into a local on purpose: a range-for directly over Control()["calls"] would iterate a
    // member of a temporary that is already destroyed.
    const Json::Value calls = Control()["calls"];
    for (const Json::Value &call : calls)
        if (call["method"].asString() == method)
            out << call;
    return out;
}

// Null when no box is open, so callers check it, or wait for it, before they use it.
BorvMsgWidget *tst_LiveBroadcastSim::LastBox() const
{
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    return boxes.isEmpty() ? nullptr : boxes.last();
}

// An empty result means that no warning is shown: text left in a hidden label is not reported.
// isHidden() looks at the label's own state, so the answer does not depend on whether its parents
// are on screen.
QString tst_LiveBroadcastSim::Warning() const
{
    return m_app->GetWarningLabel()->isHidden() ? QString() : m_app->GetWarningLabel()->text();
}

// Selects by the shown name. findText() gives -1 for a name that is not listed, which clears the
// selection, so a misspelt name shows up in the checks after it. Selecting the current camera
// again changes nothing.
void tst_LiveBroadcastSim::SelectCamera(const QString &name)
{
    BorvComboBox *combo = m_app->GetCameraCombo();
    combo->setCurrentIndex(combo->findText(name));
}

void tst_LiveBroadcastSim::loadShowsTheSetting()
{
    QVERIFY(Open());
    QCOMPARE(m_app->GetCameraCombo()->currentText(), QStringLiteral("Front"));
    // Compared by the item's data, which is the profile's type, and not by its position in the
    // list.
    QCOMPARE(m_app->GetStmProfileCombo()->GetCurrentData().toInt(), 1);
    QCOMPARE(m_app->GetRtmpPathEdit()->text(), QStringLiteral("rtmp://a.rtmp.example.net/live2"));
    QCOMPARE(m_app->GetKeyEdit()->text(), QString::fromLatin1(kKey));
    // text() returns the real key whatever the echo mode is, so masking needs this check of its
    // own.
    QCOMPARE(m_app->GetKeyEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(!m_app->GetLiveSwitch()->IsOn());
    // QCOMPARE wants the same type on both sides, hence the cast of the enumerator to int.
    QCOMPARE(m_app->GetStatusIconKey(), int(SKIN_LIVE_BROADCAST::STATUS_ICON_NORMAL));
    QVERIFY(!m_app->IsDirty());
    QVERIFY(!m_app->GetPollTimer()->isActive());  // off: no polling
    QVERIFY(m_app->GetPreviewBtn()->isEnabled());
    QVERIFY(Warning().isEmpty());
}

// The expected results of ValidateCam() are 1 for a usable camera, 2 for a video format that is
// not supported and 3 for a disconnected one. A warning text goes with 2 and 3, and the preview
// button is enabled for 1 only.
void tst_LiveBroadcastSim::cameraChecks_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("preview");
    QTest::newRow("H.264") << "Front" << 1 << QString() << true;
    QTest::newRow("H.264+, status 13") << "Side" << 1 << QString() << true;
    QTest::newRow("MJPEG") << "Yard" << 2 << "YouTube does not support the video format of the selected camera." << false;
    QTest::newRow("H.265") << "Hall" << 2 << "YouTube does not support the video format of the selected camera." << false;
    QTest::newRow("disconnected") << "Dock" << 3 << "#CAM_ADD" << false;
}

void tst_LiveBroadcastSim::cameraChecks()
{
    QFETCH(QString, camera);
    QFETCH(int, check);
    QFETCH(QString, warning);
    QFETCH(bool, preview);
    QVERIFY(Open());
    SelectCamera(camera);
    QCOMPARE(m_app->ValidateCam(m_app->GetCameraCombo()->GetCurrentData().toInt()), check);
    if (warning.isEmpty())
        QVERIFY(Warning().isEmpty());
    else
        QVERIFY2(Warning().contains(warning), qPrintable(Warning()));
    QCOMPARE(m_app->GetPreviewBtn()->isEnabled(), preview);
    // An id that matches no camera gives 0, which is distinct from the failed checks 2 and 3.
    QCOMPARE(m_app->ValidateCam(0), 0);
    QCOMPARE(m_app->ValidateCam(4242), 0);
}

void tst_LiveBroadcastSim::streamProfiles_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("no third stream") << "Front"
                                     << QStringList{"High quality (1920x1080, 30FPS)", "Balanced (1280x720)"};
    QTest::newRow("third stream") << "Side"
                                  << QStringList{"High quality (1920x1080, 30FPS)", "Balanced (1280x720)",
                                                 "Low bandwidth (640x360, 15FPS)"};
}

void tst_LiveBroadcastSim::streamProfiles()
{
    QFETCH(QString, camera);
    QFETCH(QStringList, items);
    QVERIFY(Open());
    // "Front" is already current after loading, so selecting it again would signal no change and
    // the saved profile would stay selected. Going through "Hall" first makes the next selection a
    // real change for both rows.
    SelectCamera(QStringLiteral("Hall"));
    SelectCamera(camera);
    BorvComboBox *profiles = m_app->GetStmProfileCombo();
    QStringList texts;
    for (int i = 0; i < profiles->count(); ++i)
        texts << profiles->itemText(i);
    QCOMPARE(texts, items);
    QCOMPARE(profiles->currentIndex(), 0);  // a camera change selects the first
    QVERIFY(profiles->isEnabled());
}

// A camera record listing 100,000 streams (a broken or hostile server's) offers the first
// kMaxStreamProfiles, in their order.
void tst_LiveBroadcastSim::streamProfileListBounded()
{
    // The types run 0, 1, 2, 0 and so on, and the frame rate makes each entry distinct. A third of
    // the entries are of type 2: leaving those out removes 33,333 and still leaves 66,667 to fill
    // the bound.
    Json::Value streams(Json::arrayValue);
    for (int i = 0; i < 100000; ++i) {
        Json::Value entry(Json::objectValue);
        entry["type"] = i % 3;
        entry["resolution"] = "1280x720";
        entry["fps"] = i;
        streams.append(entry);
    }
    const QList<QPair<int, QString>> profiles = LiveBroadcastWidget::StreamProfiles(streams, true);
    QCOMPARE(profiles.size(), LiveBroadcastWidget::kMaxStreamProfiles);
    QCOMPARE(profiles.first().first, 0);
    // With the third stream allowed nothing is skipped, so item n of the result is stream n and
    // its type is n % 3; item 4, for example, has type 1. The last item's type therefore shows
    // that the list was cut at its end and not thinned out.
    QCOMPARE(profiles.last().first, (LiveBroadcastWidget::kMaxStreamProfiles - 1) % 3);
    // Without a third stream the low-bandwidth entries are skipped, the bound still full.
    QCOMPARE(LiveBroadcastWidget::StreamProfiles(streams, false).size(), LiveBroadcastWidget::kMaxStreamProfiles);
}

// Walks through one window in order: edit and reset, save unchanged, save with an empty key. Each
// part relies on the state the one before it left, so the reset has to bring the form fully back
// before the "unchanged" refusal can be seen.
void tst_LiveBroadcastSim::dirtyLegalAndReset()
{
    QVERIFY(Open());
    m_app->GetRtmpPathEdit()->setText(QStringLiteral("rtmp://b.example.net/x"));
    SelectCamera(QStringLiteral("Side"));
    QVERIFY(m_app->IsSettingDirty());
    m_app->SlotReset();
    QVERIFY(!m_app->IsDirty());
    QCOMPARE(m_app->GetCameraCombo()->currentText(), QStringLiteral("Front"));
    // Choosing a camera selects its first profile, so the saved profile 1 is back only if Reset
    // applies it after the camera.
    QCOMPARE(m_app->GetStmProfileCombo()->GetCurrentData().toInt(), 1);

    // Unchanged: refused before anything is sent.
    m_app->SlotSave();
    QCOMPARE(m_app->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("No settings were changed."));
    // An empty key is illegal.
    m_app->GetKeyEdit()->clear();
    QVERIFY(!m_app->IsLegal());
    m_app->SlotSave();
    QCOMPARE(m_app->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("Some of your settings are invalid. Please enter them again."));
    // The emptied key is focused with its rule beside it.
    QCOMPARE(ShownReasonField(m_app), static_cast<QWidget *>(m_app->GetKeyEdit()));
    QVERIFY2(RefusalNamed(m_app, BorvInvalidField::NameOf(m_app->GetKeyEdit())), qPrintable(RefusalShown(m_app)));
    // focusWidget() names the child that holds the focus within the window even when the window is
    // not the active one, so the check does not depend on the desktop's activation.
    QCOMPARE(m_app->focusWidget(), static_cast<QWidget *>(m_app->GetKeyEdit()));
    QVERIFY(Calls("Save").isEmpty());
}

void tst_LiveBroadcastSim::saveSendsTheKeyEncrypted()
{
    QVERIFY(Open());
    m_app->GetRtmpPathEdit()->setText(QStringLiteral("rtmp://b.example.net/live"));
    m_app->GetKeyEdit()->setText(QStringLiteral("wxyz-0000-1111-2222"));
    SelectCamera(QStringLiteral("Side"));
    m_app->SlotSave();
    // The form stays dirty until the save has succeeded, so this also waits for the reply.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsDirty(), kWaitMs);
    const QList<Json::Value> saves = Calls("Save");
    QCOMPARE(saves.size(), 1);
    QVERIFY(saves.at(0)["key_encrypted"].asBool());
    QVERIFY(!saves.at(0)["key_in_clear"].asBool());
    // The request carries the camera's id on the recording server (2002 for "Side"), not the id
    // the combo box holds as item data.
    QCOMPARE(saves.at(0)["params"]["cam_id"].asInt(), 2002);
    // The saved profile was 1; the change to "Side" selected its first profile, 0.
    QCOMPARE(saves.at(0)["params"]["stream_profile"].asInt(), 0);
    QCOMPARE(saves.at(0)["params"]["live_on"].asBool(), false);
    const Json::Value setting = Control()["servers"][std::to_string(kServer)];
    // The simulator holds the typed key although it came encrypted, so the encryption is one the
    // server can undo.
    QCOMPARE(QString::fromStdString(setting["key"].asString()), QStringLiteral("wxyz-0000-1111-2222"));
    QCOMPARE(QString::fromStdString(setting["rtmp_path"].asString()), QStringLiteral("rtmp://b.example.net/live"));
    // Nothing the simulator received shows the key in clear.
    const std::string wire = Json::FastWriter().write(m_sim.Log());
    QVERIFY(wire.find("wxyz-0000-1111-2222") == std::string::npos);
    QVERIFY(!m_journal->Contains(QStringLiteral("wxyz-0000-1111-2222")));
}

void tst_LiveBroadcastSim::switchOnSavesAndOnePollChain()
{
    QVERIFY(Open());
    // The tests set the switch and call its slot themselves, in place of a mouse click.
    m_app->GetLiveSwitch()->SetOn(true);
    m_app->SlotSwitchChanged(true);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Save").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsDirty(), kWaitMs);
    QVERIFY(Calls("Save").at(0)["params"]["live_on"].asBool());
    QCOMPARE(m_app->GetStatusIconKey(), int(SKIN_LIVE_BROADCAST::STATUS_ICON_ON));
    QTimer *poll = m_app->GetPollTimer();
    QVERIFY(poll->isActive());
    // In milliseconds: one poll every 10 seconds.
    QCOMPARE(poll->interval(), 10000);

    // A second save restarts the one timer: one tick sends one status request.
    m_app->GetRtmpPathEdit()->setText(QStringLiteral("rtmp://c.example.net/live"));
    m_app->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Save").size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsDirty(), kWaitMs);
    // Fires the timer's signal at once, so that the test need not wait out the 10 seconds.
    QMetaObject::invokeMethod(poll, "timeout", Qt::DirectConnection);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("GetConnectStatus").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(poll->isActive(), kWaitMs);  // the reply starts the next cycle
    // Lets any further request finish before the count is taken again; a second poll chain would
    // show up as a second "GetConnectStatus".
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Calls("GetConnectStatus").size(), 1);

    // The server reports the stream not transmitting: abnormal icon and the warning.
    m_sim.Control("POST", QStringLiteral("/__sim/live_broadcast"),
                  TestSupport::ParseJsonOk(R"({"setting": {"connect": false}, "crvId": 3})"));
    // The notifier is not activated in this test, so the changed state reaches the window through
    // the poll alone.
    QMetaObject::invokeMethod(poll, "timeout", Qt::DirectConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsRtmpConnected(), kWaitMs);
    QCOMPARE(m_app->GetStatusIconKey(), int(SKIN_LIVE_BROADCAST::STATUS_ICON_ABNORMAL));
    QVERIFY(Warning().contains(QStringLiteral("YouTube stream is not transmitting properly")));
}

void tst_LiveBroadcastSim::pushedConnectionState()
{
    TaskQueueMgr::GetInstance()->SlotStart();
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    // The push goes only to an open socket, so the test waits until the simulator counts one
    // before it changes anything.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, kWaitMs);
    QVERIFY(Open());
    m_app->GetLiveSwitch()->SetOn(true);
    m_app->SlotSwitchChanged(true);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsDirty() && m_app->GetStatusIconKey() == SKIN_LIVE_BROADCAST::STATUS_ICON_ON,
                             kWaitMs);
    // Made after the switch-on has settled, so it records only signals that come after this point.
    QSignalSpy spy(TaskQueueMgr::GetInstance(), &TaskQueueMgr::SigLiveBroadcastConn);
    m_sim.Control("POST", QStringLiteral("/__sim/live_broadcast"), TestSupport::ParseJsonOk(R"({"crvId": 3, "connect": false})"));
    // Must succeed before spy.last() is used, since last() on an empty list is undefined.
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), kWaitMs);
    QCOMPARE(spy.last().at(0).toBool(), false);
    QVERIFY(!m_app->IsRtmpConnected());
    QCOMPARE(m_app->GetStatusIconKey(), int(SKIN_LIVE_BROADCAST::STATUS_ICON_ABNORMAL));
    m_sim.Control("POST", QStringLiteral("/__sim/live_broadcast"), TestSupport::ParseJsonOk(R"({"crvId": 3, "connect": true})"));
    QTRY_VERIFY_WITH_TIMEOUT(m_app->IsRtmpConnected(), kWaitMs);
    QCOMPARE(m_app->GetStatusIconKey(), int(SKIN_LIVE_BROADCAST::STATUS_ICON_ON));
}

void tst_LiveBroadcastSim::switchOffClosesLive()
{
    // Posted before Open(), so the window loads a broadcast that is already live; the poll timer
    // is then started by loading, without any save.
    m_sim.Control("POST", QStringLiteral("/__sim/live_broadcast"),
                  TestSupport::ParseJsonOk(R"({"crvId": 3, "setting": {"live_on": true, "connect": true}})"));
    QVERIFY(Open());
    QVERIFY(m_app->GetLiveSwitch()->IsOn());
    QVERIFY(m_app->GetPollTimer()->isActive());
    m_app->GetLiveSwitch()->SetOn(false);
    m_app->SlotSwitchChanged(false);
    // Switching off goes through its own method, "CloseLive", and not through "Save".
    QTRY_COMPARE_WITH_TIMEOUT(Calls("CloseLive").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsDirty(), kWaitMs);
    QVERIFY(!Control()["servers"]["3"]["live_on"].asBool());
    QCOMPARE(m_app->GetStatusIconKey(), int(SKIN_LIVE_BROADCAST::STATUS_ICON_NORMAL));
    QVERIFY(!m_app->GetPollTimer()->isActive());
}

void tst_LiveBroadcastSim::switchRefusals_data()
{
    QTest::addColumn<QString>("edit");  // "path": unsaved path; "key": empty key; "mjpeg": saved MJPEG camera
    QTest::addColumn<QString>("message");
    QTest::newRow("unsaved change") << "path" << "Changes have not been saved yet.";
    QTest::newRow("illegal") << "key" << "Some of your settings are invalid. Please enter them again.";
    QTest::newRow("saved MJPEG camera") << "mjpeg" << "YouTube does not support the video format of this camera.";
    QTest::newRow("saved camera disconnected") << "dock"
                                               << "The camera status is abnormal, please make sure your camera "
                                                  "connection is normal.";
}

// Each row puts one obstacle in the way and turns the switch on. The box must name that obstacle,
// the switch must fall back once the box is confirmed, and no "Save" may reach the server.
void tst_LiveBroadcastSim::switchRefusals()
{
    QFETCH(QString, edit);
    QFETCH(QString, message);
    // The camera is changed on the server before the window opens, so the form is not dirty and
    // the refusal comes from the saved camera itself, not from an unsaved change.
    if (edit == QLatin1String("mjpeg") || edit == QLatin1String("dock")) {
        // Ids on the recording server: 2003 is "Yard" (MJPEG) and 2005 is "Dock" (disconnected).
        const int camOnRec = edit == QLatin1String("mjpeg") ? 2003 : 2005;
        Json::Value body(Json::objectValue);
        body["crvId"] = kServer;
        body["setting"]["cam_id"] = camOnRec;
        m_sim.Control("POST", QStringLiteral("/__sim/live_broadcast"), body);
    }
    QVERIFY(Open());
    if (edit == QLatin1String("path"))
        m_app->GetRtmpPathEdit()->setText(QStringLiteral("rtmp://edited"));
    if (edit == QLatin1String("key"))
        m_app->GetKeyEdit()->clear();
    m_app->GetLiveSwitch()->SetOn(true);
    m_app->SlotSwitchChanged(true);
    // No wait is needed: these refusals are decided inside the slot, before any request.
    BorvMsgWidget *box = LastBox();
    QVERIFY(box);
    QVERIFY2(box->GetMsgLabel()->text().contains(message), qPrintable(box->GetMsgLabel()->text()));
    emit box->SigOkClicked();
    QVERIFY(!m_app->GetLiveSwitch()->IsOn());
    // Waits until no request is under way, so a "Save" sent in spite of the refusal would be
    // counted.
    QVERIFY(WebApiIdle::Wait());
    QVERIFY(Calls("Save").isEmpty());
}

void tst_LiveBroadcastSim::failedSaveRevertsTheSwitch()
{
    // Makes only "Save" fail; "Load" still works, so the window opens as usual.
    m_sim.Control("POST", QStringLiteral("/__sim/live_broadcast"), TestSupport::ParseJsonOk(R"({"fail": ["Save"]})"));
    QVERIFY(Open());
    m_app->GetLiveSwitch()->SetOn(true);
    m_app->SlotSwitchChanged(true);
    QTRY_VERIFY_WITH_TIMEOUT(LastBox() != nullptr, kWaitMs);
    // The switch stays on while the box is shown and falls back only when the box is confirmed.
    QVERIFY(m_app->GetLiveSwitch()->IsOn());
    emit LastBox()->SigOkClicked();
    QVERIFY(!m_app->GetLiveSwitch()->IsOn());
    QVERIFY(!m_app->GetPollTimer()->isActive());
    QVERIFY(!Control()["servers"]["3"]["live_on"].asBool());
}

// The description's least width only spares it trial layouts: at any width of the window, every
// widget stands where it stands with the label free to shrink.
void tst_LiveBroadcastSim::descriptionFloorMovesNothing_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("least width of the window") << 896;
    QTest::newRow("wider") << 1180;
    QTest::newRow("as wide as the screen") << 1400;
}

void tst_LiveBroadcastSim::descriptionFloorMovesNothing()
{
    QFETCH(int, width);
    QVERIFY(Open());
    BorvElideLabel *desc = m_app->GetDescLabel();
    // Without a least width set, the two layouts compared below would be the same by construction
    // and the test would prove nothing.
    QVERIFY(desc->minimumWidth() > 0);
    // A layout pass can ask for another one in a parent or child layout, so the requests are sent
    // in several rounds. Only layout events are delivered, which keeps timers and replies out of
    // the comparison.
    const auto settle = [] {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    // Lists class name and geometry of the visible widgets in the order of findChildren(). No
    // widget is added or removed between the two calls, so the lists can be compared item by item.
    const auto places = [this] {
        QList<QPair<QString, QRect>> found;
        for (QWidget *widget : m_app->findChildren<QWidget *>()) {
            if (widget->isVisible())
                found << qMakePair(QString::fromLatin1(widget->metaObject()->className()),
                                   widget->geometry());
        }
        return found;
    };
    m_app->resize(width, 640);
    settle();
    const auto floored = places();
    // The same window is laid out a second time with the least width gone; any widget that moves
    // makes the lists differ.
    desc->setMinimumWidth(0);
    desc->updateGeometry();
    settle();
    QCOMPARE(places(), floored);
}

// The form's labels and fields keep the editors' 8 px inset from the window's left edge (they
// stood about 3 px in).
void tst_LiveBroadcastSim::formKeepsTheInset()
{
    QVERIFY(Open());
    // A camera that is not recording shows the warning line above the buttons too.
    SelectCamera(QStringLiteral("Dock"));
    QVERIFY(m_app->GetWarningLabel()->isVisible());
    QCoreApplication::processEvents();
    // Counts the widgets that were really checked; the loop alone would also pass if its filter
    // matched nothing.
    int checked = 0;
    for (QWidget *widget : m_app->findChildren<QWidget *>()) {
        if (!widget->isVisible() || !(qobject_cast<QLabel *>(widget) || qobject_cast<QLineEdit *>(widget) ||
                                      qobject_cast<QComboBox *>(widget))) {
            continue;
        }
        // A widget's own position is relative to its parent, so it is mapped to the window: a
        // field at x = 2 inside a panel at x = 6 stands at 8, just enough.
        const QPoint at = widget->mapTo(m_app, QPoint(0, 0));
        QVERIFY2(at.x() >= 8, qPrintable(QStringLiteral("%1 \"%2\" at %3")
                                             .arg(QString::fromLatin1(widget->metaObject()->className()))
                                             .arg(widget->property("text").toString())
                                             .arg(at.x())));
        ++checked;
    }
    QVERIFY(checked >= 8);
}

// The RTMP path and key fields keep their own height with the grid's spacing between them, as
// the camera and profile boxes below do (the description's second line squeezed them into one
// block with no gap).
void tst_LiveBroadcastSim::fieldsKeepTheirHeightAndGap_data()
{
    // Called as a plain function, this adds the same column and rows to the data table of the test
    // now running, so both tests cover the same widths.
    descriptionFloorMovesNothing_data();
}

void tst_LiveBroadcastSim::fieldsKeepTheirHeightAndGap()
{
    QFETCH(int, width);
    QVERIFY(Open());
    m_app->resize(width, 640);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QWidget *> stacked = {m_app->GetRtmpPathEdit(), m_app->GetKeyEdit(), m_app->GetCameraCombo(),
                                      m_app->GetStmProfileCombo()};
    for (QWidget *field : stacked) {
        QVERIFY2(field->height() >= field->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 px of %2").arg(field->height()).arg(field->sizeHint().height())));
    }
    // All four rectangles are taken in window coordinates, so they can be compared whatever parent
    // each field has.
    const QRect path(m_app->GetRtmpPathEdit()->mapTo(m_app, QPoint(0, 0)), m_app->GetRtmpPathEdit()->size());
    const QRect key(m_app->GetKeyEdit()->mapTo(m_app, QPoint(0, 0)), m_app->GetKeyEdit()->size());
    const QRect camera(m_app->GetCameraCombo()->mapTo(m_app, QPoint(0, 0)), m_app->GetCameraCombo()->size());
    const QRect profile(m_app->GetStmProfileCombo()->mapTo(m_app, QPoint(0, 0)),
                        m_app->GetStmProfileCombo()->size());
    // Null when the parent has no layout or one that is not a grid, which is why the next check
    // tests the pointer before the spacing.
    const auto *grid = qobject_cast<QGridLayout *>(m_app->GetKeyEdit()->parentWidget()->layout());
    QVERIFY(grid && grid->verticalSpacing() > 0);
    // QRect::bottom() is top + height - 1, so one more is taken off to get the empty pixels: a
    // field at 10 that is 28 high has bottom 37, and one below it at 44 leaves 44 - 37 - 1 = 6.
    QCOMPARE(key.top() - path.bottom() - 1, grid->verticalSpacing());
    // For the two boxes the spacing is a lower limit, not an exact distance.
    QVERIFY(profile.top() - camera.bottom() - 1 >= grid->verticalSpacing());
}

// Runs only when a folder is given in the environment. The folder must exist, since save() does
// not create it and returns false.
void tst_LiveBroadcastSim::screenshots()
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    // Only used in the file name here, so that pictures taken at different scales do not overwrite
    // each other; Qt reads the variable itself when the application starts.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(Open());
    SelectCamera(QStringLiteral("Dock"));
    m_app->move(40, 20);
    // Runs the event loop for a moment, so that layouts, the warning line and pending repaints are
    // done before the picture is taken.
    QTest::qWait(400);
    QVERIFY(m_dialog->grab().save(folder + QStringLiteral("/livebroadcast-x%1.png").arg(scale)));
}

QTEST_MAIN(tst_LiveBroadcastSim)
#include "tst_LiveBroadcastSim.moc"
