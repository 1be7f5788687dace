// The application object and the main dialog together, against the simulator: the services made
// and freed in their fixed orders, the global event hook, sign-in, every kind of sign-out
// (order of the services and of the server calls; forced sign-outs inert once signed out), the
// checks after sign-in, language and font, the debug tools reached by their keys, and the restart
// at the end.
//
// With VANTORY_SCREENSHOT_DIR set (run under Xvfb with QT_QPA_PLATFORM=xcb), it also saves
// pictures of the dialog after sign-in, of a forced sign-out box, of the snapshot window, of the
// debug tools, of the live view with its layout editor, of the editor's grid of 64 cameras in
// preview mode and of the live view playing them (for pictures of video cells also
// QT_XCB_GL_INTEGRATION=none).

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <algorithm>

#include "apps/alert/AlertPanel.h"
#include "apps/alert/CMSLiveviewSettingsWin.h"
#include "apps/alert/LiveviewAlertAdvancedWidget.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/audio/AudioAlertThread.h"
#include "apps/camera/list/CamFilter.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/client/RemoteManageCtrler.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/downloads/DownloadHistoryApp.h"
#include "apps/joystick/JoystickThread.h"
#include "apps/livebroadcast/LiveBroadcastWidget.h"
#include "apps/liveview/LiveviewLayoutEditor.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutCustomShortcutCreator.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/liveview/layouteditor/LayoutGridButton.h"
#include "apps/recording/ArchRecApp.h"
#include "apps/recording/RecAdvancedWidget.h"
#include "apps/recording/RecExportWidget.h"
#include "apps/recording/RecExportWizard.h"
#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording_player/RecBookmarkListMenu.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/timeline/TimelineWidget.h"
#include "core/DisplayUtils.h"
#include "core/DpiUtils.h"
#include "core/JournalConfigurer.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/BorvSystemTrayIcon.h"
#include "desktop/ImageMsgWidget.h"
#include "desktop/GpuDeviceStatus.h"
#include "desktop/PlaceholderAppFactory.h"
#include "desktop/ScreenBase.h"
#include "desktop/ScreenPrinter.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/clientsettings/ClientSettingsDialog.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/download/DownloadHistoryDialog.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/idle/AutoLogout.h"
#include "desktop/idle/IdleTaskScheduler.h"
#include "desktop/mainmenu/AppViewIcon.h"
#include "desktop/mainmenu/MainMenu.h"
#include "desktop/standin/StandInTrace.h"
#include "desktop/taskbar/MainMenuBtn.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/taskbar/TaskbarBase.h"
#include "desktop/taskbar/TaskbarBaseBtn.h"
#include "desktop/taskqueue/ReSignInGuard.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "desktop/usb/USBDevMgr.h"
#include "desktop/usb/UsbBaseWorker.h"
#include "login/LoginController.h"
#include "login/connect/ConnectionMgr.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/ui/LoginPanel.h"
#include "login/ui/LoginWindow.h"
#include "media/audio/AudioMixerThread.h"
#include "media/gpu/Common/BorvGpuDeviceBase.h"
#include "media/net/VTRYSocket.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvTimelineBar.h"
#include "player/BorvVideoOutWidget.h"
#include "player/ManualRecordConfirmWindow.h"
#include "player/camera/CamStatusMgr.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvLiveviewView.h"
#include "shell/Display.h"
#include "shell/FirstPaintWatcher.h"
#include "shell/MainDialog.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSortInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "store/ServerLinkState.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"
#include "tests/common/HeldPresent.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvNetworkCertRelay.h"
#include "webapi/BorvNetworkMgr.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/category/BorvCategory.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/debugtool/BorvDebugWidget.h"
#include "widget/debugtool/BorvMouseTrackWindow.h"
#include "widget/debugtool/DebugToolKeys.h"
#include "widget/debugtool/VtrycDebugWidget.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvControlPanel.h"
#include "widget/panel/BorvPanel.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvDialogMsgBox.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace {

const int kWaitMs = 15000;

class UserInfoRequester : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    void Back(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
    {
        if (ok) {
            GlobalStore::GetGlobalInfo()->SetUserInfo(data);
        }
        done = true;
    }
    void Ignore(bool, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>) { done = true; }
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void SlotDone() { ++calls; }
};

// Opens URLs for QDesktopServices in the test instead of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl &url) { urls.append(url); }
};

QList<BorvMsgWidget *> Boxes()
{
    return VisibleChildren<BorvMsgWidget>(MainDialog::GetInstance());
}

void ClickFirstButton(BorvMsgWidget *box)
{
    BoxButtons(box).first()->click();
}

// Order of the server calls in the simulator's log: api.method of each, in arrival order.
QStringList Calls(const Json::Value &log)
{
    QStringList calls;
    for (const Json::Value &entry : log) {
        if (!entry["api"].isNull()) {
            calls << QString::fromStdString(entry["api"].asString() + "." + entry["api_method"].asString());
        }
    }
    return calls;
}

// The first (or last) entry of the log for a method; points into log.
const Json::Value *Entry(const Json::Value &log, const char *method, bool last = false)
{
    const Json::Value *found = nullptr;
    for (const Json::Value &entry : log) {
        if (entry["api_method"].asString() == method) {
            found = &entry;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

// Whether the run keeps pictures of the windows (SaveShot writes nothing otherwise).
bool Shooting()
{
    return !qEnvironmentVariableIsEmpty("VANTORY_SCREENSHOT_DIR");
}

// Whether a player has painted a picture.
bool PictureShown(BorvPlayer *player)
{
    return player && !player->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull();
}

// The requests in flight now, on both connections.
QSet<int> RequestsInFlight()
{
    const BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
    QSet<int> ids;
    for (bool local : {false, true}) {
        for (int id : mgr->GetReqIdList(local)) {
            ids.insert(id);
        }
    }
    return ids;
}

// Runs what is pending, then waits until every request sent since `before` was taken has ended:
// what the steps in between sent is then in the server's log.
bool RequestsSinceAnswered(const QSet<int> &before)
{
    QCoreApplication::sendPostedEvents();
    return QTest::qWaitFor(
        [&before] {
            const QSet<int> now = RequestsInFlight();
            return std::all_of(now.cbegin(), now.cend(), [&before](int id) { return before.contains(id); });
        },
        kWaitMs);
}

void SaveShot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QCoreApplication::processEvents();
        widget->grab().save(dir + QLatin1Char('/') + name);
    }
}

}  // namespace

class TestMainDialog : public QObject
{
    Q_OBJECT
public:
    explicit TestMainDialog(Display *app) : m_app(app) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void serviceOrders();
    void eventsBeforeInitPassUntouched();
    void eventRouting();
    void snapshotKey_data();
    void snapshotKey();
    void signInAndSignOutByUser();
    void forcedSignOut_data();
    void forcedSignOut();
    void reSignInsStoppedKeepTheSession();
    void expiredLinkStaysToldUntilSignedOut();
    void cameraListOpensUnfiltered();
    void privilegeChange_data();
    void privilegeChange();
    void serviceComplete();
    void relayReminder();
    void fileSystemHint();
    void manualRecordingCameras();
    void manualRecordingAtSignIn_data();
    void manualRecordingAtSignIn();
    void manualRecordingStopFails();
    void beforeShutdown();
    void fontWeights_data();
    void fontWeights();
    void languageRetranslateAndDialogs();
    void downloadsKeepTheClientOpen_data();
    void downloadsKeepTheClientOpen();
    void downloadListFromTheTaskbar();
    void liveBroadcastFromTheMainMenu();
    void smartSearchFromTheMainMenu();
    void cameraListFromTheDesktopShortcut();
    void recordingAppFromTheDesktopShortcut();
    void recordingPlayerFromTheRecordingApp();
    void recordingExportAdvancedAndArchiveWindows();
    void liveViewFromTheDesktopShortcut();
    void layoutOf64CamerasFromTheEditor();
    void timelineFromTheDesktopShortcut();
    void previewFromTheCameraList();
    void restartWhileSignedIn();
    void idleSignOutAndSaveFailures();
    void idleSignOutForgetsThePassword();
    void blockedModeFollowsThePairingWhileSignedIn();
    void debugToolsInTheSignedInClient();
    void trayIconOfTheClient();

private:
    // remindRelay: the user has asked to be reminded of the relay tunnel (kept at the server).
    ManualRecordConfirmWindow *SignInWithManualRecording();
    // Signs the administrator in and opens the recording app from its desktop shortcut.
    RecWidget *OpenRecordingApp();
    void SignIn(const QString &account, const QString &farlinkId = QString(), bool remindRelay = false);
    // Signs in as admin and opens the camera list from the desktop's Camera shortcut; the list once
    // it shows the host's ten cameras (this sign-in loads no central-management state, so the
    // list asks for the cameras of the host alone), null when it does not.
    CamListWidget *OpenCameraList();
    LoginController *Login() { return LoginController::GetInstance(); }
    MainDialog *Dialog() { return MainDialog::GetInstance(); }
    bool WaitForSignInUi(QSignalSpy &spy) { return spy.count() > 0 || spy.wait(kWaitMs); }

    Display *m_app;
    SimServer m_sim;
    QTemporaryDir m_home;
};

void TestMainDialog::initTestCase()
{
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    // What the app registry will answer for the add-on apps of the fixtures.
    StoreLinks::appTypeByName = [](const QString &name) {
        static const QMap<QString, int> types{{"CMS", 16}, {"LMX", 38}};
        return types.value(name, -1);
    };
    JournalCapture journal;
    m_app->Init();
    QVERIFY(m_app->IsInitialised());
    // The apps layer's services, and those of the media and player layers below it, are made
    // with the apps, which are set up once the sign-in window's first frame is up or something
    // asks for them first.
    for (const char *name : {"AudioDeviceBase", "AudioMixerThread", "TransWebSocketNotifier", "AudioAlertThread",
                             "AudioPatternThread", "JoystickThread", "JoystickController", "CamStatusMgr",
                             "SnapshotSetting", "BorvVideoOutTimer", "BorvImgProcThreadPool", "RemoteManageCtrler",
                             "BorvGpuDeviceBase"}) {
        QVERIFY2(!Display::ServiceExists(QString::fromLatin1(name)), name);
    }
    QVERIFY(!AudioMixerThread::GetInstance());
    QVERIFY(!JoystickThread::GetInstance());
    // Until then the desktop's windows hear that no GPU device is there.
    const GpuDeviceStatus *noDevice = GpuDeviceStatus::Get();
    QVERIFY(!noDevice->IsAvailable());
    QVERIFY(journal.Contains(QStringLiteral("================ [Start] ===============")));
    // The sign-in UI is asked for at the end of the start, and the dialog waits hidden.
    QVERIFY(journal.Contains(QStringLiteral("Show the sign-in user interface")));
    QVERIFY(!Dialog()->isVisible());
    QVERIFY(!Dialog()->IsUserSignIn());
    QCOMPARE(GetMainDialog(), static_cast<MainDialogBase *>(Dialog()));
    // The login window shows, its panel bound to the controller.
    LoginWindow *window = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<LoginWindow *>(widget)) {
            window = found;
        }
    }
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(Login()->GetLoginUiBase(), static_cast<LoginUiBase *>(window->GetPanel()));
    // Until its first frame the application style sheet holds only the login window's rules; a
    // window shown meanwhile has the whole sheet before it paints.
    const QString whole = DpiUtils::LoadQssStyleSheet(QStringLiteral(":/css/BorvStyleSheet.css"));
    QVERIFY(qApp->styleSheet().size() < whole.size() / 2);
    {
        QWidget other;
        other.resize(100, 100);
        other.show();
        QCOMPARE(qApp->styleSheet(), whole);
    }
    // The screens wait for the login window's first frame, unless somebody asks for one first:
    // then they are built at once, and only once.
    QSignalSpy startUpShown(Dialog(), &MainDialog::SigStartUpShown);
    QVERIFY(Dialog()->findChildren<ScreenBase *>().isEmpty());
    ScreenBase *screen = Dialog()->GetScreenBase(0);
    QVERIFY(screen);
    QCOMPARE(Dialog()->findChildren<ScreenBase *>().size(), 1);
    // The screens name the apps' windows: the apps came first, with their services.
    QVERIFY(BorvAppFactory::HasOwnWindow(APP_LIVEVIEW));
    for (const QString &name : Display::CreationOrder()) {
        QVERIFY2(Display::ServiceExists(name), qPrintable(name));
    }
    // The desktop's windows ask the GPU device made with them.
    QVERIFY(GpuDeviceStatus::Get() != noDevice);
    QCOMPARE(GpuDeviceStatus::Get()->IsAvailable(), BorvGpuDeviceBase::GetInstance()->IsAvailable());
    JoystickThread *joystick = JoystickThread::GetInstance();
    QVERIFY(joystick);
    QVERIFY(!joystick->IsRunning());
    // The audio mixer starts after the sign-in window's first frame (as the joystick's thread
    // does: a thread started before then waits for the dynamic loader's lock while the
    // start-up's warm-ups load libraries): a sound written before then waits in its input and
    // plays once the mixer runs.
    AudioMixerThread *mixer = AudioMixerThread::GetInstance();
    QVERIFY(mixer);
    QVERIFY(!mixer->isRunning());
    const char beepOwner = 0;
    QVERIFY(mixer->SetFocus(&beepOwner, MIXER_INPUT_BEEP, PcmFormat(), 100));
    const QByteArray beep(4000, '\x10');
    QCOMPARE(mixer->WriteData(&beepOwner, MIXER_INPUT_BEEP,
                              reinterpret_cast<const unsigned char *>(beep.constData()), beep.size()),
             beep.size());
    // The desktop widget panel opens at sign-in and saves its own state; it stays a placeholder
    // here, where the services and the sign-out's single save are counted.
    BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, nullptr);
    QVERIFY(screen->GetTaskBar());
    // The tray icon and its menu are made after the first frame too.
    QVERIFY(m_app->findChildren<BorvSystemTrayIcon *>().isEmpty());
    QTRY_COMPARE(startUpShown.count(), 1);
    QCOMPARE(m_app->findChildren<BorvSystemTrayIcon *>().size(), 1);
    QCOMPARE(Dialog()->findChildren<ScreenBase *>(), QList<ScreenBase *>{screen});
    // The first-frame watcher has run and gone: nothing is left to say it again.
    QTRY_VERIFY(qApp->findChildren<FirstPaintWatcher *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    QCOMPARE(startUpShown.count(), 1);
    // These tests sign in and out by the controller's signals, without a login UI: every
    // sign-out then asks for the sign-in UI anew.
    Login()->SetShowLoginWindows(false);
    delete window;
    QVERIFY(!Login()->GetLoginUiBase());
    // The mixer runs since that frame and has played the sound written before it.
    QVERIFY(mixer->isRunning());
    QVERIFY(joystick->IsRunning());
    QTRY_COMPARE(mixer->GetBufferedBytes(MIXER_INPUT_BEEP), 0);
    QVERIFY(mixer->RemoveFocus(&beepOwner, MIXER_INPUT_BEEP));
}

void TestMainDialog::cleanupTestCase()
{
    m_app->Release();
    // Everything but the user settings, which the application object frees when destroyed.
    for (const QString &name : Display::CreationOrder()) {
        QVERIFY2(Display::ServiceExists(name) == (name == QLatin1String("UserSettingMgr")), qPrintable(name));
    }
    QVERIFY(!GetMainDialog());
    m_sim.Stop();
}

void TestMainDialog::init()
{
    QVERIFY(m_sim.Reset());
    StandInTrace::Take();
}

void TestMainDialog::cleanup()
{
    HeldPresent::Release();
    for (BorvMsgWidget *box : Dialog()->findChildren<BorvMsgWidget *>()) {
        box->close();
    }
    if (Dialog()->IsUserSignIn()) {
        QSignalSpy signInUi(Login(), &LoginController::SigSignInUiRequested);
        Dialog()->SlotSignOut(false, true);
        QVERIFY(WaitForSignInUi(signInUi));
    }
    // Downloads a test left running go with their records.
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        QList<int> ids;
        for (const DownloadInfo &record : FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory())
            ids.append(record.m_TaskId);
        downloads->RemoveTasks(ids);
    }
}

void TestMainDialog::SignIn(const QString &account, const QString &farlinkId, bool remindRelay)
{
    Json::Value body;
    body["account"] = account.toStdString();
    const QString sid =
        QString::fromStdString(m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body)["data"]["sid"].asString());
    QVERIFY(!sid.isEmpty());
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false, farlinkId, QString());
    // The way the connection search found the server: the relay when a Farlink ID is given.
    AutoConnectResult route;
    route.method = farlinkId.isEmpty() ? AutoConnectResult::CONNECT_NONE : AutoConnectResult::CONNECT_RELAY;
    Login()->GetConnectionMgr()->UpdateConnectResult(route);
    info->SetUserName(account);
    info->SetLmxStandaloneMode(false);
    BorvSessionData *session = GlobalStore::GetSession();
    QSignalSpy sessionChanged(session, &BorvSessionData::SigInfoChanged);
    QVERIFY(session->Load() > 0);
    QVERIFY(sessionChanged.wait(kWaitMs));
    if (remindRelay) {
        UserInfoRequester set;
        Json::Value params;
        params["blRemindFarlinkTunnel"] = true;
        SendWebApi(QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("SetRemindFarlinkTunnel"), 2, 0, params,
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<UserInfoRequester>(&set, &UserInfoRequester::Ignore)));
        QTRY_VERIFY_WITH_TIMEOUT(set.done, kWaitMs);
    }
    UserInfoRequester requester;
    SendWebApi(QStringLiteral("BORV.Vantory.Info"), QStringLiteral("GetInfo"), 6, 0, Json::Value(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<UserInfoRequester>(&requester, &UserInfoRequester::Back)));
    QTRY_VERIFY_WITH_TIMEOUT(requester.done, kWaitMs);
    QSignalSpy appsLoaded(GlobalStore::GetAppsStatus(), &BorvAppsStatus::SigLoadAppsStatusDone);
    GlobalStore::GetAppsStatus()->LoadAppsStatus();
    QVERIFY(appsLoaded.wait(kWaitMs));
    // The per-user desktop document the sign-in brings: remember the open windows; a user who
    // has seen the desktop tutorial (a new user's tutorial records itself with a save of its own)
    // and keeps the help app closed at sign-in.
    Json::Value document;
    document["Desktop"]["rememberWindowState"] = true;
    document["Desktop"]["helpOnLaunch"] = false;
    document["TutorialShowed"]["Desktop"] = true;
    UserSettingMgr::GetInstance()->SetUserSetting(document);
    StandInTrace::Take();
    emit Login()->SigLoginCtrlSignIn();
    emit Login()->SigLoginCrtlSignInDone();
    QVERIFY(Dialog()->IsUserSignIn());
}

void TestMainDialog::serviceOrders()
{
    // The audio device comes before the mixer, whose constructor reads the speaker format.
    const QStringList creation{"HolePunchingMgr",       "MainDialog",
                               "UserSettingMgr",        "AudioDeviceBase",
                               "AudioMixerThread",      "AppSignaler",
                               "ClientSettingManager",  "BorvWebApiMgr",
                               "WebSocketNotifier",     "TransWebSocketNotifier",
                               "VAWebSocketNotifier",   "AudioAlertThread",
                               "AudioPatternThread",    "CursorMgr",
                               "TaskQueueMgr",          "JoystickThread",
                               "JoystickController",    "CamStatusMgr",
                               "SnapshotSetting",       "BorvVideoOutTimer",
                               "BorvImgProcThreadPool", "CrvSearchThread",
                               "HistoryManager",        "RemoteManageCtrler",
                               "LoginController",       "BorvScreenMaskMgr",
                               "FileDownloadMgr",       "BorvGpuDeviceBase",
                               "ResourceMeasureWorker", "BackgroundWsHandler"};
    QCOMPARE(Display::CreationOrder(), creation);
    const QStringList release{"MainDialog",          "BorvScreenMaskMgr",      "LoginController",
                              "FileDownloadMgr",     "HistoryManager",         "CrvSearchThread",
                              "BorvImgProcThreadPool", "BorvVideoOutTimer",    "SnapshotSetting",
                              "CamStatusMgr",        "JoystickController",     "JoystickThread",
                              "TaskQueueMgr",        "CursorMgr",              "AudioPatternThread",
                              "AudioAlertThread",    "VAWebSocketNotifier",    "TransWebSocketNotifier",
                              "WebSocketNotifier",   "BorvWebApiMgr",          "RemoteManageCtrler",
                              "ClientSettingManager", "AppSignaler",           "BorvGpuDeviceBase",
                              "ResourceMeasureWorker", "BackgroundWsHandler",  "AudioMixerThread",
                              "AudioDeviceBase",     "HolePunchingMgr"};
    QCOMPARE(Display::ReleaseOrder(), release);
    // Release frees everything Init made except the user settings, which go with the object.
    QStringList released = release;
    released << "UserSettingMgr";
    QCOMPARE(QSet<QString>(released.begin(), released.end()), QSet<QString>(creation.begin(), creation.end()));
    for (const QString &name : creation) {
        QVERIFY2(Display::ServiceExists(name), qPrintable(name));
    }
}

void TestMainDialog::eventsBeforeInitPassUntouched()
{
    // A second application object cannot exist; the flag is what notify looks at.
    QVERIFY(m_app->IsInitialised());
    WindowMgr *windows = WindowMgr::GetInstance();
    QWidget widget;
    const int before = windows->MouseEventCount();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QCOMPARE(windows->MouseEventCount(), before + 1);
}

void TestMainDialog::eventRouting()
{
    WindowMgr *windows = WindowMgr::GetInstance();
    QWidget widget;
    QObject plain;
    QTimer timer;
    const int mouse = windows->MouseEventCount();
    const int keys = windows->KeyEventCount();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &press);
    QCoreApplication::sendEvent(&timer, &press);
    QCOMPARE(windows->MouseEventCount(), mouse);  // not widgets: untouched
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    QCoreApplication::sendEvent(&widget, &press);
    QCOMPARE(windows->MouseEventCount(), mouse + 2);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &key);
    // A key press is offered as a shortcut first: two key events.
    QCOMPARE(windows->KeyEventCount(), keys + 2);
    QPaintEvent paint(QRect(0, 0, 1, 1));
    QCoreApplication::sendEvent(&widget, &paint);
    QCOMPARE(windows->MouseEventCount(), mouse + 2);
    QCOMPARE(windows->KeyEventCount(), keys + 2);
}

void TestMainDialog::snapshotKey_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("snapshot");
    QTest::newRow("Alt+\\ released") << int(QEvent::KeyRelease) << int(Qt::AltModifier) << true;
    QTest::newRow("Ctrl+Alt+\\ released") << int(QEvent::KeyRelease) << int(Qt::AltModifier | Qt::ControlModifier)
                                          << true;
    QTest::newRow("Alt+\\ pressed only") << int(QEvent::KeyPress) << int(Qt::AltModifier) << false;
    QTest::newRow("\\ without Alt") << int(QEvent::KeyRelease) << int(Qt::NoModifier) << false;
}

namespace {
// A drive that answers only when the test says so (the test emits SigGetCapDone itself).
class SilentUsbWorker : public UsbBaseWorker
{
public:
    void SlotQueryUsbDevice() override {}
    void SlotEjectUsb(int) override {}
};
}  // namespace

void TestMainDialog::snapshotKey()
{
    QFETCH(int, type);
    QFETCH(int, modifiers);
    QFETCH(bool, snapshot);
    USBDevMgr::GetInstance()->ReplaceWorker(new SilentUsbWorker);
    QWidget widget;
    QKeyEvent key(QEvent::Type(type), Qt::Key_Backslash, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(&widget, &key);
    QCOMPARE(ScreenPrinter::GetJobs().size(), snapshot ? 1 : 0);
    if (snapshot) {
        // A drive answers: the picture window stands above the mask.
        emit USBDevMgr::GetInstance()->SigGetCapDone(m_home.path(), 2048);
        QTRY_VERIFY(!Dialog()->findChildren<ImageMsgWidget *>().isEmpty());
        ImageMsgWidget *window = Dialog()->findChildren<ImageMsgWidget *>().first();
        QCOMPARE(window->GetFilePath(), m_home.path() + QLatin1Char('/') + ScreenPrinter::GetJobs().first()->GetFileName());
        SaveShot(Dialog(), QStringLiteral("snapshot-window.png"));
        window->close();
        QTRY_VERIFY(ScreenPrinter::GetJobs().isEmpty());
    }
}

void TestMainDialog::signInAndSignOutByUser()
{
    QSignalSpy signInDone(Dialog(), &MainDialogBase::SigSignInDone);
    QSignalSpy downloadsRefreshed(FileDownloadMgr::GetInstance(), &FileDownloadMgr::SigDisplayRefresh);
    SignIn(QStringLiteral("admin"));
    QCOMPARE(signInDone.count(), 1);
    // The download manager offered the user's unfinished downloads again.
    QCOMPARE(downloadsRefreshed.count(), 1);
    QVERIFY(Dialog()->isVisible());
    QCOMPARE(Dialog()->windowTitle(), QStringLiteral("Borvath Vantory Client - vantory-sim"));
    QCOMPARE(StandInTrace::Take(), (QStringList{"ScreenBase::NotifySignInDone(0)"}));
    // The alert audio listens while the user is signed in.
    QVERIFY(AudioAlertThread::GetInstance() && AudioAlertThread::GetInstance()->isRunning());
    // The camera status manager takes registrations from now on.
    QVERIFY(CamStatusMgr::GetInstance()->IsActive());
    // Apps open through the window manager once the session's data are there.
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    // The log app with a window of its own (as its layer would register it): a placeholder
    // window would not be kept for the next sign-in.
    BorvAppFactory::RegisterFactory(APP_LOG, []() { return new PlaceholderAppFactory(APP_LOG); });
    QPointer<BorvBaseWindow> logApp = windows->CreateApp(Dialog()->GetScreen(0), APP_LOG, 0, nullptr);
    QVERIFY(logApp);
    // The sign-in signal loads the network list and the server time.
    QTRY_VERIFY_WITH_TIMEOUT(Calls(m_sim.Log()).contains(QStringLiteral("BORV.Vantory.System.Network")), kWaitMs);
    // ... and the camera vendor and model list, once.
    QTRY_VERIFY_WITH_TIMEOUT(GlobalStore::GetCamVendorInfo()->IsRefreshed(), kWaitMs);
    QCOMPARE(Calls(m_sim.Log()).count(QStringLiteral("BORV.Vantory.Preload.CamModelCapPreload")), 1);
    SaveShot(Dialog(), QStringLiteral("dialog-signed-in.png"));

    QSignalSpy signOut(Dialog(), &MainDialogBase::SigSignOut);
    QSignalSpy signInUi(Login(), &LoginController::SigSignInUiRequested);
    downloadsRefreshed.clear();
    ResourceMeasureWorker::GetInstance()->Start();  // as a loaded resource monitor does
    Dialog()->SlotSignOutByUser();
    QVERIFY(!Dialog()->IsUserSignIn());
    QCOMPARE(signOut.count(), 1);
    // The download manager paused the downloads before the session ended.
    QCOMPARE(downloadsRefreshed.count(), 1);
    QVERIFY(!TaskQueueMgr::GetInstance()->GetWorker()->IsEnabled());
    QCOMPARE(StandInTrace::Take(), (QStringList{"ScreenBase::NotifySignOut(0)"}));
    QVERIFY(!AudioAlertThread::GetInstance()->isRunning());
    // Measuring the server's load ended with the session.
    QVERIFY(!ResourceMeasureWorker::GetInstance()->IsMeasuring());
    // The window manager closed the app and waits for the next session's data.
    QVERIFY(windows->RetrieveAppListByType(APP_LOG).isEmpty());
    QVERIFY(!logApp || logApp->isHidden());
    QVERIFY(!windows->IsGblDataReady());
    QVERIFY(WaitForSignInUi(signInUi));
    // Save, wait, log out: the session ends only after the save has answered. (The first save
    // emptied the server's restore list once the sign-in had nothing to reopen.)
    const Json::Value log = m_sim.Log();
    const Json::Value *save = Entry(log, "Save", true);
    const Json::Value *logout = Entry(log, "SessionLogout");
    QVERIFY(save && logout);
    QCOMPARE(QString::fromStdString((*save)["outcome"].asString()), QStringLiteral("answered"));
    QVERIFY((*save)["finished_ms"].asInt64() <= (*logout)["received_ms"].asInt64());
    QCOMPARE((*logout)["version"].asInt(), 1);
    // The open log window is kept for the next sign-in; the mini-widget panel, only a
    // placeholder yet, was not reopened at sign-in.
    BorvAppFactory::RegisterFactory(APP_LOG, nullptr);
    const Json::Value restore = (*save)["params"]["data"]["Desktop"]["restoreParams"];
    QStringList kept;
    for (const Json::Value &entry : restore) {
        kept.append(QString::fromStdString(entry["className"].asString()));
    }
    QCOMPARE(kept, QStringList{BorvAppFactory::GetAppClassName(APP_LOG)});
    // The stores are reset and the session is gone at the server.
    QVERIFY(GlobalStore::GetGlobalInfo()->GetUserName().isEmpty());
    QVERIFY(GlobalStore::GetCamVendorInfo()->GetVendorList().isEmpty());
    QVERIFY(!CamStatusMgr::GetInstance()->IsActive());
    QCOMPARE(signInDone.count(), 1);
}

void TestMainDialog::forcedSignOut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    // The save of the windows to reopen has answered before the box is.
    QTest::addColumn<bool>("saveAnswered");
    const QString unauthorized = QStringLiteral("You are not authorized to use this service.");
    const QString idle = QStringLiteral("You have been signed out after a period of inactivity.");
    QTest::newRow("session error 105") << "105" << unauthorized << false;
    const QString certificateChanged = QStringLiteral(
        "The SSL certificate has been changed. This may mean that the Corvale's certificate has been "
        "changed, or someone may be trying to intercept your connection.");
    QTest::newRow("changed certificate") << "ssl" << certificateChanged << false;
    QTest::newRow("changed certificate on a media socket") << "media socket" << certificateChanged << false;
    QTest::newRow("idle time") << "idle" << idle << false;
    QTest::newRow("session error 105, save answered") << "105" << unauthorized << true;
    QTest::newRow("idle time, save answered") << "idle" << idle << true;
}

// The server answers again but no longer knows the session: while the forced sign-out's
// message waits, the windows still open keep reading the link as expired (a playing timeline
// takes its ended streams for no end of the day's events); the sign-out then forgets it.
void TestMainDialog::expiredLinkStaysToldUntilSignedOut()
{
    SignIn(QStringLiteral("operator"));
    ServerLinkState *link = ServerLinkState::GetInstance();
    QCOMPARE(link->GetState(), ServerLinkState::STATE_ONLINE);
    link->SetExpired();
    QSignalSpy changed(link, &ServerLinkState::SigLinkChanged);
    Dialog()->SlotAutoLogout(QStringLiteral("Connection Expired."));
    QCOMPARE(Boxes().size(), 1);
    QVERIFY(!Dialog()->IsUserSignIn());
    QCOMPARE(link->GetState(), ServerLinkState::STATE_EXPIRED);
    QCOMPARE(changed.count(), 0);
    QSignalSpy signInUi(Login(), &LoginController::SigSignInUiRequested);
    ClickFirstButton(Boxes().first());
    QVERIFY(WaitForSignInUi(signInUi));
    QTRY_VERIFY(Boxes().isEmpty());
    QCOMPARE(link->GetState(), ServerLinkState::STATE_ONLINE);
}

void TestMainDialog::forcedSignOut()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, saveAnswered);
    SignIn(QStringLiteral("operator"));
    // The save of the windows to reopen is still on its way when the box is answered.
    Json::Value slowSave;
    slowSave["match"]["api"] = "BORV.Vantory.PersonalSettings.Image";
    slowSave["match"]["method"] = "Save";
    slowSave["delay_ms"] = 300;
    QVERIFY(m_sim.Script(slowSave));
    auto trigger = [this, &kind, &text]() {
        if (kind == QLatin1String("105")) {
            emit Login()->SigLogoutRequired(VTRY_WEBAPI_ERR_CODE(105));
        } else if (kind == QLatin1String("ssl")) {
            emit BorvNetworkMgr::CertRelay()->SigSslCertChanged();
        } else if (kind == QLatin1String("media socket")) {
            // A TLS socket of the media engine made after start-up reports to the dialog.
            VTRYSocket socket(QStringLiteral("127.0.0.1"), 1, true, 0, 0);
            socket.GetSocket();
            emit socket.SigSslCertChanged();
        } else {
            Dialog()->SlotAutoLogout(text);
        }
    };
    trigger();
    QCOMPARE(Boxes().size(), 1);
    BorvMsgWidget *box = Boxes().first();
    QCOMPARE(ShownRichText(box->GetMsgLabel()->text()), text);
    QCOMPARE(box->GetScreenMaskPriority(), SCREEN_MASK_PRIORITY_SESSION);
    QVERIFY(!Dialog()->IsUserSignIn());
    SaveShot(Dialog(),
             QStringLiteral("forced-sign-out-%1.png").arg(QString(kind).replace(QLatin1Char(' '), QLatin1Char('-'))));
    // Inert once signed out: no second box, no second sign-out.
    trigger();
    emit Login()->SigLogoutRequired(VTRY_WEBAPI_ERR_CODE(106));
    QCOMPARE(Boxes().size(), 1);
    if (saveAnswered) {
        QTRY_VERIFY_WITH_TIMEOUT(BorvWebApiMgr::GetInstance()->GetReqIdList(false).isEmpty(), kWaitMs);
    }
    StandInTrace::Take();
    QSignalSpy signInUi(Login(), &LoginController::SigSignInUiRequested);
    ClickFirstButton(box);
    QVERIFY(WaitForSignInUi(signInUi));
    QTRY_VERIFY(Boxes().isEmpty());
    // The services were stopped when the box came up; answering it stops nothing again.
    const QStringList afterBox = StandInTrace::Take();
    QVERIFY(!AudioAlertThread::GetInstance()->isRunning());
    QVERIFY2(!afterBox.contains(QStringLiteral("UserSettingMgr::UpdateVntRestoreParam")),
             qPrintable(afterBox.join(' ')));
    const Json::Value log = m_sim.Log();
    const QStringList calls = Calls(log);
    QCOMPARE(calls.count(QStringLiteral("BORV.Vantory.Info.SessionLogout")), 1);
    QCOMPARE(calls.count(QStringLiteral("BORV.Vantory.PersonalSettings.Image.Save")), 1);
    // The save was answered, not dropped, before the session ended.
    const Json::Value *save = Entry(log, "Save");
    QCOMPARE((*save)["outcome"].asString(), std::string("answered"));
    QVERIFY((*save)["finished_ms"].asDouble() <= (*Entry(log, "SessionLogout"))["received_ms"].asDouble());
}

// Silent re-sign-ins that did not settle the server's central-management state: the user is
// told what disagrees and what to do, and stays signed in with every window open.
void TestMainDialog::reSignInsStoppedKeepTheSession()
{
    SignIn(QStringLiteral("operator"));
    WindowMgr *windows = WindowMgr::GetInstance();
    windows->SlotActivatePendingApp();
    BorvAppFactory::RegisterFactory(APP_LOG, []() { return new PlaceholderAppFactory(APP_LOG); });
    QPointer<BorvBaseWindow> logApp = windows->CreateApp(Dialog()->GetScreen(0), APP_LOG, 0, nullptr);
    QVERIFY(logApp);
    logApp->show();
    ReSignInGuard::CmsState server;
    server.mode = 3;
    const QString text = ReSignInGuard::GiveUpMessage(server, ReSignInGuard::CmsState());
    QSignalSpy signOuts(Dialog(), &MainDialogBase::SigSignOut);
    emit TaskQueueMgr::GetInstance()->SigReSignInStopped(text);
    QCOMPARE(Boxes().size(), 1);
    BorvMsgWidget *box = Boxes().first();
    QCOMPARE(ShownRichText(box->GetMsgLabel()->text()), text);
    QVERIFY(text.contains(QStringLiteral("Failover server mode")));
    SaveShot(Dialog(), QStringLiteral("re-sign-ins-stopped.png"));
    ClickFirstButton(box);
    QTRY_VERIFY(Boxes().isEmpty());
    QVERIFY(Dialog()->IsUserSignIn());
    QCOMPARE(signOuts.count(), 0);
    QVERIFY(logApp);
    QVERIFY(logApp->isVisible());
    QVERIFY(!Calls(m_sim.Log()).contains(QStringLiteral("BORV.Vantory.Info.SessionLogout")));
    logApp->close();
}

// The server counts cameras that do not record (its task queue says 2, the taskbar's
// non-recording button shows them): the IP Camera window opens on every camera all the same, no
// condition applied and none shown; the taskbar's button asks for the storage condition, which
// the condition bar then names.
void TestMainDialog::cameraListOpensUnfiltered()
{
    SignIn(QStringLiteral("admin"));
    ScreenBase *screen = Dialog()->GetScreenBase(0);
    QVERIFY(screen && screen->GetTaskBar());
    QTRY_COMPARE_WITH_TIMEOUT(screen->GetTaskBar()->GetCamNonRecCnt(), 2, kWaitMs);
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    auto *list = qobject_cast<CamListWidget *>(
        WindowMgr::GetInstance()->CreateApp(Dialog()->GetScreen(0), APP_CAMERA, 0, nullptr));
    QVERIFY(list);
    list->Show(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(list->GetModel()->rowCount() > 2 && !list->GetCategory()->IsLoading(), kWaitMs);
    const int all = list->GetModel()->rowCount();
    QVERIFY(!list->HasFilter() || !JsonIn(list->GetFilter()->GetFilterParams(), "blRecStorageStatusChecked", false));
    QVERIFY(list->GetConditionBar()->isHidden());
    SaveShot(Dialog(), QStringLiteral("camera-list-opened.png"));
    TaskbarBaseBtn *nonRec = screen->GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NON_REC);
    QVERIFY(nonRec && nonRec->isVisible());
    nonRec->click();
    QTRY_VERIFY_WITH_TIMEOUT(list->HasFilter() &&
                                 JsonIn(list->GetFilter()->GetFilterParams(), "blRecStorageStatusChecked", false) &&
                                 !list->GetConditionBar()->isHidden() && !list->GetCategory()->IsLoading(),
                             kWaitMs);
    QVERIFY(list->GetModel()->rowCount() < all);
    QCOMPARE(list->GetConditionBar()->GetConditionButtonCount(), 1);
    list->close();
}

void TestMainDialog::privilegeChange_data()
{
    QTest::addColumn<QString>("uids");
    QTest::addColumn<bool>("signsOut");
    // The admin's id is 1024.
    QTest::newRow("listed") << "5,1024" << true;
    QTest::newRow("alone") << "1024" << true;
    QTest::newRow("only as part of a longer id") << "10240,102" << false;
    QTest::newRow("empty parts") << ",,7," << false;
}

void TestMainDialog::privilegeChange()
{
    QFETCH(QString, uids);
    QFETCH(bool, signsOut);
    SignIn(QStringLiteral("admin"));
    QSignalSpy fakeSignIns(Login(), &LoginController::SigFakeSignIn);
    emit TaskQueueMgr::GetInstance()->SigPrivUpdate(uids);
    QCOMPARE(Dialog()->IsUserSignIn(), !signsOut);
    QCOMPARE(Boxes().size(), signsOut ? 1 : 0);
    if (signsOut) {
        QCOMPARE(ShownRichText(Boxes().first()->GetMsgLabel()->text()),
                 QStringLiteral("Your privilege settings were changed. The application will be restarted."));
        ClickFirstButton(Boxes().first());
        QCOMPARE(fakeSignIns.count(), 1);
    }
}

void TestMainDialog::serviceComplete()
{
    // The default server runs every add-on: the decoder devices' (app 2, service 3) is stopped
    // first.
    Json::Value stop;
    stop["service"]["id"] = 2;
    stop["service"]["enabled"] = false;
    QVERIFY(!m_sim.Control("POST", QStringLiteral("/__sim/appcenter"), stop).isNull());
    SignIn(QStringLiteral("admin"));
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    TaskQueueMgr *tasks = TaskQueueMgr::GetInstance();
    // Central management on, the decoder-device app off. Another server's report is ignored.
    QVERIFY(apps->IsAppEnabled(BORV_APP(16)));
    QVERIFY(!apps->IsAppEnabled(BORV_APP(38)));
    emit tasks->SigServiceComplete(ADDON_SERVICE(2), false, 3);
    QVERIFY(apps->IsAppEnabled(BORV_APP(16)));
    // Another add-on of the host: its state is stored and the app states reloaded.
    emit tasks->SigServiceComplete(ADDON_SERVICE(3), true, 0);
    QVERIFY(apps->IsAppEnabled(BORV_APP(38)));
    QTRY_VERIFY_WITH_TIMEOUT(Calls(m_sim.Log()).contains(QStringLiteral("BORV.Vantory.AddOns.GetAppsStatus")),
                             kWaitMs);
    QVERIFY(Dialog()->IsUserSignIn());
    // Central management turned off during a firmware installation: stored, nothing more.
    RemoteManageCtrler::GetInstance()->SetFirmwareInstalling(true);
    emit tasks->SigServiceComplete(ADDON_SERVICE(2), false, 0);
    QVERIFY(!apps->IsAppEnabled(BORV_APP(16)));
    QVERIFY(Dialog()->IsUserSignIn());
    RemoteManageCtrler::GetInstance()->SetFirmwareInstalling(false);
    // Turned on again: the reload notice, then a silent sign-in after the delay (3 s, shortened
    // here).
    const int delayMs = 50;
    MainDialog::SetFakeReSignInDelayMs(delayMs);
    QSignalSpy fakeSignIns(Login(), &LoginController::SigFakeSignIn);
    QElapsedTimer elapsed;
    elapsed.start();
    emit tasks->SigServiceComplete(ADDON_SERVICE(2), true, 0);
    QVERIFY(!Dialog()->IsUserSignIn());
    const auto masked = BorvScreenMaskMgr::GetInstance()->GetMaskWidgetInfoMap();
    QCOMPARE(masked.size(), 1);
    QCOMPARE(masked.first().first, SCREEN_MASK_PRIORITY_SESSION);
    QCOMPARE(fakeSignIns.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(fakeSignIns.count(), 1, kWaitMs);
    QVERIFY(elapsed.elapsed() >= delayMs);
    MainDialog::SetFakeReSignInDelayMs(3000);
    BorvScreenMaskMgr::GetInstance()->FilterMaskWidget(SCREEN_MASK_PRIORITY_SESSION);
}

void TestMainDialog::relayReminder()
{
    Json::Value session;
    session["PRODUCT_NAME"] = "<b>Rack</b> & Co";
    m_sim.Control("POST", QStringLiteral("/__sim/session"), session);
    // Direct connection: no reminder.
    SignIn(QStringLiteral("admin"));
    QVERIFY(Boxes().isEmpty());
    Dialog()->SlotSignOut(false, true);
    // Through the relay, with the reminder asked for.
    SignIn(QStringLiteral("admin"), QStringLiteral("sim-relay-id"), true);
    QCOMPARE(Boxes().size(), 1);
    BorvMsgWidget *box = Boxes().first();
    // The server's product name is shown as text, never as markup.
    QVERIFY2(box->GetMsgLabel()->text().contains(QStringLiteral("your &lt;b&gt;Rack&lt;/b&gt; &amp; Co via the Farlink")),
             qPrintable(box->GetMsgLabel()->text()));
    auto *dontRemind = box->findChild<BorvWordWrapCheckBox *>(QStringLiteral("DontRemindFarlink"));
    QVERIFY(dontRemind);
    dontRemind->SetChecked(true);
    ClickFirstButton(box);
    QTRY_VERIFY_WITH_TIMEOUT(Calls(m_sim.Log()).count(QStringLiteral("BORV.Vantory.UserPrivilege.SetRemindFarlinkTunnel")) == 2,
                             kWaitMs);
    const Json::Value log = m_sim.Log();
    const Json::Value *set = Entry(log, "SetRemindFarlinkTunnel", true);
    QCOMPARE((*set)["version"].asInt(), 2);
    QCOMPARE((*set)["params"]["blRemindFarlinkTunnel"], Json::Value(false));
    QTRY_VERIFY_WITH_TIMEOUT((*Entry(m_sim.Log(), "SetRemindFarlinkTunnel", true))["outcome"].asString() == "answered",
                             kWaitMs);
    // The next sign-in through the relay asks no more.
    Dialog()->SlotSignOut(false, true);
    SignIn(QStringLiteral("admin"), QStringLiteral("sim-relay-id"));
    QVERIFY(Boxes().isEmpty());
}

void TestMainDialog::fileSystemHint()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Json::Value session;
    session["BTRFS_ALERT"] = true;
    m_sim.Control("POST", QStringLiteral("/__sim/session"), session);
    SignIn(QStringLiteral("viewer"));
    QCOMPARE(Boxes().size(), 1);
    QLabel *label = Boxes().first()->GetMsgLabel();
    QVERIFY(label->text().contains(QStringLiteral("ext4")));
    QVERIFY(label->text().contains(QStringLiteral("<a href=\"https://")));
    emit label->linkActivated(QStringLiteral("file:///etc/passwd"));
    QVERIFY(catcher.urls.isEmpty());
    const int start = label->text().indexOf(QStringLiteral("href=\"")) + 6;
    const QString link = label->text().mid(start, label->text().indexOf(QLatin1Char('"'), start) - start);
    emit label->linkActivated(link);
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().scheme(), QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestMainDialog::manualRecordingCameras()
{
    SignIn(QStringLiteral("admin"));
    // Two cameras of the host: one recording manually, one idle.
    Json::Value list;
    for (const auto &camera : {std::make_pair(1, "Lobby"), std::make_pair(2, "Gate")}) {
        Json::Value item;
        item["id"] = camera.first;
        item["name"] = camera.second;
        item["camStatus"] = 1;
        item["recStatus"] = camera.first == 1 ? 6 : 0;
        item["isStatusUnrecognized"] = false;
        list["cameras"].append(item);
    }
    GlobalStore::GetSrcList()->UpdateCamList(list, true);
    emit Login()->SigGblDataReady();
    const QList<ManualRecordConfirmWindow *> windows = Dialog()->findChildren<ManualRecordConfirmWindow *>();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first()->GetCameras().size(), 1);
    QCOMPARE(windows.first()->GetCameras().first().name, QStringLiteral("Lobby"));
    QVERIFY(windows.first()->GetWindowFlag() & 32);
    delete windows.first();
    GlobalStore::GetSrcList()->Reset();
}

// Signs in with the simulator's cameras 2 and 1 recording manually and loads the source list
// the way the sign-in does; the confirmation window the main dialog opens, or null.
ManualRecordConfirmWindow *TestMainDialog::SignInWithManualRecording()
{
    Json::Value manual;
    manual["cameraIds"].append(2);
    manual["cameraIds"].append(1);
    if (!m_sim.Control("POST", QStringLiteral("/__sim/external_recording/manual"), manual)["success"].asBool()) {
        return nullptr;
    }
    SignIn(QStringLiteral("admin"));
    // The camera list is what the check reads; the other families of the load may come later.
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (sources->LoadSrcList().isEmpty()) {
        return nullptr;
    }
    if (!QTest::qWaitFor([sources] { return !sources->GetAllServerSrc().cameras.isEmpty(); }, kWaitMs)) {
        return nullptr;
    }
    emit Login()->SigGblDataReady();
    const QList<ManualRecordConfirmWindow *> windows = Dialog()->findChildren<ManualRecordConfirmWindow *>();
    return windows.size() == 1 ? windows.first() : nullptr;
}

void TestMainDialog::manualRecordingAtSignIn_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("keep") << false;
    QTest::newRow("stop") << true;
}

void TestMainDialog::manualRecordingAtSignIn()
{
    QFETCH(bool, stop);
    QPointer<ManualRecordConfirmWindow> window = SignInWithManualRecording();
    QVERIFY(window);
    QCOMPARE(int(window->GetType()), int(ManualRecordConfirmWindow::TYPE_SIGN_IN));
    QVERIFY(window->isVisible());
    // Two cameras: the count is the link to their list, in the order the server listed them.
    QVERIFY(window->GetMessageLabel()->text().contains(QStringLiteral("href=\"#2\"")));
    QCOMPARE(window->GetCameras().size(), 2);
    QCOMPARE(window->GetCameras().at(0).id, 1);
    QCOMPARE(window->GetCameras().at(1).id, 2);
    QVERIFY(window->GetFirstButton()->isChecked());  // keep
    QSignalSpy stopped(window.data(), &ManualRecordConfirmWindow::SigStopManualRecording);
    QSignalSpy kept(window.data(), &ManualRecordConfirmWindow::SigKeepManualRecording);
    if (stop) {
        window->GetSecondButton()->click();
    }
    const QSet<int> before = RequestsInFlight();
    window->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(stopped.size(), stop ? 1 : 0);
    QCOMPARE(kept.size(), stop ? 0 : 1);
    QTRY_VERIFY(!window);
    if (!stop) {
        QVERIFY(RequestsSinceAnswered(before));
        QVERIFY(!Entry(m_sim.Log(), "Record"));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(Entry(m_sim.Log(), "Record"), kWaitMs);
    const Json::Value log = m_sim.Log();
    const Json::Value *request = Entry(log, "Record");
    QCOMPARE(QString::fromStdString((*request)["api"].asString()), QStringLiteral("BORV.Vantory.ExternalRecording"));
    QCOMPARE((*request)["version"].asString(), std::string("3"));
    QCOMPARE((*request)["params"]["action"].asString(), std::string("stop"));
    QCOMPARE((*request)["params"]["cameraIds"].asString(), std::string("1,2"));
    // The server stopped both; no error box.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/external_recording"), Json::Value())["data"]["manual"].size(),
                              Json::ArrayIndex(0), kWaitMs);
    QVERIFY(Boxes().isEmpty());
}

void TestMainDialog::manualRecordingStopFails()
{
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.ExternalRecording";
    script["match"]["method"] = "Record";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = 117;
    QVERIFY(m_sim.Script(script));
    QPointer<ManualRecordConfirmWindow> window = SignInWithManualRecording();
    QVERIFY(window);
    const int before = Boxes().size();
    window->GetStopButton()->click();
    window->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY(!window);
    // The window is gone; the user still learns that the recordings go on.
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), before + 1, kWaitMs);
    QVERIFY(Boxes().last()->GetMsgLabel()->text().contains(GetErrorMsg(script["reply"])));
    const Json::Value log = m_sim.Log();
    QCOMPARE((*Entry(log, "Record"))["params"]["cameraIds"].asString(), std::string("1,2"));
}

void TestMainDialog::beforeShutdown()
{
    Receiver receiver;
    Dialog()->BeforeShutdown(&receiver, SLOT(SlotDone()));
    QCOMPARE(receiver.calls, 0);  // signed out: on the next pass of the event loop
    QTRY_COMPARE(receiver.calls, 1);
    SignIn(QStringLiteral("admin"));
    Dialog()->BeforeShutdown(&receiver, SLOT(SlotDone()));
    QTRY_COMPARE_WITH_TIMEOUT(receiver.calls, 2, kWaitMs);
    const QStringList calls = Calls(m_sim.Log());
    QVERIFY(calls.indexOf(QStringLiteral("BORV.Vantory.PersonalSettings.Image.Save")) <
            calls.indexOf(QStringLiteral("BORV.Vantory.Info.SessionLogout")));
    const Json::Value log = m_sim.Log();
    const Json::Value *logout = Entry(log, "SessionLogout");
    QVERIFY(logout);
    QCOMPARE(QString::fromStdString((*logout)["outcome"].asString()), QStringLiteral("answered"));
}

void TestMainDialog::fontWeights_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("changedWeight");
    QTest::newRow("light") << 25 << false << 50;
    QTest::newRow("57 is normal") << 57 << true << 50;
    QTest::newRow("58 is bold") << 58 << false << 75;
    QTest::newRow("black") << 87 << true << 75;
}

void TestMainDialog::fontWeights()
{
    QFETCH(int, weight);
    QFETCH(bool, underline);
    QFETCH(int, changedWeight);
    auto *points = new QLabel(Dialog());
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    font.setWeight(weight);
    font.setUnderline(underline);
    points->setFont(font);
    auto *pixels = new QLabel(Dialog());
    QFont pixelFont(QStringLiteral("DejaVu Sans"));
    pixelFont.setPixelSize(17);
    pixelFont.setWeight(weight);
    pixels->setFont(pixelFont);
    QFont target(QStringLiteral("DejaVu Serif"), 9);
    Dialog()->ChangeFont(target);
    QCOMPARE(points->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(points->font().pointSize(), 13);
    QCOMPARE(points->font().weight(), changedWeight);
    QCOMPARE(points->font().underline(), underline);
    // A font set in pixels is left alone.
    QCOMPARE(pixels->font().pixelSize(), 17);
    QCOMPARE(pixels->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(pixels->font().weight(), weight);
    QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Serif"));
    delete points;
    delete pixels;
}

void TestMainDialog::languageRetranslateAndDialogs()
{
    Dialog()->SetLanguage(QStringLiteral("enu"));
    QCOMPARE(GetCurLanguage(), QStringLiteral("enu"));
    QSignalSpy retranslated(Dialog(), &MainDialogBase::SigRetranslateUi);
    Dialog()->RetranslateUi();
    QCOMPARE(retranslated.count(), 1);
    QSignalSpy formats(Dialog(), &MainDialogBase::SigVoDevFmtListChanged);
    DisplayUtils::CheckVoDevFmt();
    QCOMPARE(formats.count(), 1);

    ClientSettingsDialog *settings = Dialog()->GetClientSettingsDialog();
    QCOMPARE(Dialog()->GetClientSettingsDialog(), settings);
    QPointer<ClientSettingsDialog> guard(settings);
    settings->show();
    settings->close();
    QTRY_VERIFY(guard.isNull());
    QVERIFY(Dialog()->GetClientSettingsDialog());
    QVERIFY(Dialog()->GetClientSettingsDialog() != nullptr && guard.isNull());
}

// The question says what leaving does with the unfinished downloads: paused for the next
// sign-in, or removed when the user chose to clear the list at sign-out.
void TestMainDialog::downloadsKeepTheClientOpen_data()
{
    QTest::addColumn<bool>("clearAtSignOut");
    QTest::addColumn<QString>("question");
    QTest::newRow("kept as paused")
        << false
        << "Current download task number: 2. The downloads will be paused; they can be "
           "resumed after you sign in again. Do you want to continue?";
    QTest::newRow("cleared")
        << true << "Current download task number: 2. Do you want to cancel all download tasks and exit?";
}

void TestMainDialog::downloadsKeepTheClientOpen()
{
    QFETCH(bool, clearAtSignOut);
    QFETCH(QString, question);
    {
        ClientSettings settings;
        settings.SetClearDownload(clearAtSignOut);
        settings.Save();
    }
    auto restore = qScopeGuard([] {
        ClientSettings settings;
        settings.SetClearDownload(false);
        settings.Save();
    });
    SignIn(QStringLiteral("admin"));
    // Two downloads that stay unfinished: the server stops sending part-way.
    Json::Value body;
    body["name"] = "held";
    body["size"] = 100000;
    body["switches"]["stall_at"] = 1000;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/downloads"), body)["success"].asBool());
    for (const char *name : {"first.bin", "second.bin"}) {
        DownloadInfo download;
        download.m_FileType = DOWNLOAD_FILE_RECORDING;
        download.m_FileName = QLatin1String(name);
        download.m_JsonParams["eventId"] = "held";
        FileDownloadMgr::GetInstance()->InsertTask(download);
    }
    QCOMPARE(FileDownloadMgr::GetInstance()->UncompletedTaskNumber(), 2);
    QString asked;
    int questions = 0;
    QTimer::singleShot(0, [&asked, &questions]() {
        auto *box = qobject_cast<BorvDialogMsgBox *>(QApplication::activeModalWidget());
        if (box) {
            ++questions;
            asked = ShownRichText(box->GetMsgWidget()->GetMsgLabel()->text());
            BoxButtons(box->GetMsgWidget()).last()->click();
        }
    });
    QVERIFY(!Dialog()->close());
    QCOMPARE(questions, 1);
    QCOMPARE(asked, question);
    QVERIFY(Dialog()->IsUserSignIn());
    QVERIFY(Dialog()->isVisible());
    QVERIFY(Entry(m_sim.Log(), "SessionLogout") == nullptr);
}

// Running, paused and completed downloads queued while signed in; the taskbar's download
// button opens the list with them, and the download list app is the registered window of its
// type.
void TestMainDialog::downloadListFromTheTaskbar()
{
    SignIn(QStringLiteral("admin"));
    for (const char *name : {"done", "held"}) {
        Json::Value body;
        body["name"] = name;
        body["size"] = 3 * 1048576;
        if (QByteArray(name) == "held")
            body["switches"]["stall_at"] = 1048576 + 4096;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/downloads"), body)["success"].asBool());
    }
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    DownloadHistoryMgr *history = FileDownloadMgr::GetHistoryMgr();
    const auto queue = [downloads](const char *name, const char *body) {
        DownloadInfo download;
        download.m_FileType = DOWNLOAD_FILE_RECORDING;
        download.m_FileName = QLatin1String(name);
        download.m_JsonParams["eventId"] = body;
        downloads->InsertTask(download);
    };
    const auto status = [history](int row) { return history->GetDownLoadHistory().value(row).m_Status; };
    queue("Front door-20261217-083000.mp4", "done");
    queue("Parking-20261217-1015.mp4", "held");
    queue("Loading bay-20261217-1130.mp4", "held");
    QTRY_COMPARE_WITH_TIMEOUT(status(0), int(DOWNLOAD_TASK_COMPLETED), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(status(1), int(DOWNLOAD_TASK_DOWNLOADING), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(status(2), int(DOWNLOAD_TASK_DOWNLOADING), kWaitMs);
    downloads->PauseTask(history->GetDownLoadHistory().value(1).m_TaskId);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::get<1>(downloads->GetProgressMap()->value(history->GetDownLoadHistory().value(2).m_TaskId)) > 0, kWaitMs);

    ScreenBase *screen = Dialog()->GetScreenBase(0);
    QVERIFY(screen);
    TaskbarBaseBtn *button = screen->GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_DOWNLOAD);
    QVERIFY(button && button->isVisible());
    button->click();
    DownloadHistoryDialog *list = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<DownloadHistoryDialog *>(top))
            list = dialog;
    }
    QVERIFY(list && list->isVisible());
    QStandardItemModel *rows = list->GetWidget()->GetModel();
    QCOMPARE(rows->rowCount(), 3);
    QStringList statuses;
    for (int row = 0; row < rows->rowCount(); ++row)
        statuses << rows->item(row, DownloadHistoryWidget::COL_STATUS)->text();
    QCOMPARE(statuses, (QStringList{"Downloading", "Paused", "Completed"}));
    // The live cells follow within a tick.
    QTRY_VERIFY_WITH_TIMEOUT(!rows->item(0, DownloadHistoryWidget::COL_SPEED)->text().isEmpty(), kWaitMs);
    SaveShot(list, QStringLiteral("download-list.png"));
    SaveShot(Dialog(), QStringLiteral("desktop-downloads.png"));
    list->close();

    WindowMgr::GetInstance()->SlotActivatePendingApp();
    QPointer<BorvBaseWindow> app =
        WindowMgr::GetInstance()->CreateApp(Dialog()->GetScreen(0), APP_DOWNLOAD_HISTORY, 0, nullptr);
    auto *listApp = qobject_cast<DownloadHistoryApp *>(app.data());
    QVERIFY(listApp);
    QCOMPARE(listApp->GetAppTitle(), QStringLiteral("Download List"));
    QCOMPARE(listApp->GetWidget()->GetModel()->rowCount(), 3);
    listApp->close();
}

// The main menu's Live Broadcast icon opens the live broadcast window on the host, which loads
// the host's setting.
void TestMainDialog::liveBroadcastFromTheMainMenu()
{
    SignIn(QStringLiteral("admin"));
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    ScreenBase *screen = Dialog()->GetScreenBase(0);
    QVERIFY(screen);
    MainMenuBtn *button = screen->GetTaskBar()->GetMainMenuBtn();
    QVERIFY(button);
    button->click();
    QCoreApplication::processEvents();
    MainMenu *menu = button->GetMainMenu();
    QVERIFY(menu);
    AppViewIcon *icon = nullptr;
    for (AppViewIcon *candidate : menu->GetAppIcons()) {
        if (candidate->GetAppType() == APP_YOUTUBE_LIVE)
            icon = candidate;
    }
    if (!icon)
        QSKIP("the main menu offers no Live Broadcast icon to this user");
    SaveShot(Dialog(), QStringLiteral("main-menu.png"));
    icon->click();
    LiveBroadcastWidget *app = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((app = qobject_cast<LiveBroadcastWidget *>(
                                  WindowMgr::GetInstance()->RetrieveAppListByType(APP_YOUTUBE_LIVE, 0).value(0))) != nullptr,
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(app->isVisible(), kWaitMs);
    QCOMPARE(app->GetAppTitle().endsWith(QStringLiteral("Live Broadcast")), true);
    SaveShot(Dialog(), QStringLiteral("live-broadcast.png"));
    app->close();
}

// The main menu's Smart Search icon opens the smart-search window: its camera box lists the
// simulator's cameras (the fisheye camera with its regions) and its result list opens empty.
void TestMainDialog::smartSearchFromTheMainMenu()
{
    Json::Value listed;
    listed["sources"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/smartsearch"), listed)["success"].asBool());
    SignIn(QStringLiteral("admin"));
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    ScreenBase *screen = Dialog()->GetScreenBase(0);
    QVERIFY(screen);
    MainMenuBtn *button = screen->GetTaskBar()->GetMainMenuBtn();
    QVERIFY(button);
    button->click();
    QCoreApplication::processEvents();
    MainMenu *menu = button->GetMainMenu();
    QVERIFY(menu);
    AppViewIcon *icon = nullptr;
    for (AppViewIcon *candidate : menu->GetAppIcons()) {
        if (candidate->GetAppType() == APP_SMART_SEARCH)
            icon = candidate;
    }
    QVERIFY(icon);
    const QSet<int> before = RequestsInFlight();
    icon->click();
    SmartSearchWidget *app = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (app = qobject_cast<SmartSearchWidget *>(
             WindowMgr::GetInstance()->RetrieveAppListByType(APP_SMART_SEARCH, 0).value(0))) != nullptr,
        kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(app->isVisible(), kWaitMs);
    // The stores the desktop loads after sign-in arrive after the window opened: the fisheye
    // regions, then the sources, which the open window lists.
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    GlobalStore::GetCamExtraCfg()->LoadCamExtraCfg();
    QTRY_COMPARE_WITH_TIMEOUT(GlobalStore::GetCamExtraCfg()->GetRegionMap(0, 701).size(), 5, kWaitMs);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    QSignalSpy sourcesReady(sources, &BorvSrcList::SigAllSrcReady);
    sources->LoadSrcList();
    QVERIFY(sourcesReady.wait(kWaitMs));
    CamTreeComboBox *box = app->GetCameraCombo();
    const auto rows = [box] {
        QStringList texts;
        for (int row = 0; row < box->GetCount(); ++row)
            texts << box->GetItemTextByIdx(row).trimmed();
        return texts;
    };
    QVERIFY2(rows().contains(QStringLiteral("Atrium Fisheye")), qPrintable(rows().join(QLatin1Char('|'))));
    QVERIFY(rows().contains(QStringLiteral("Lobby")));
    QVERIFY(box->isEnabled());
    BorvDevInfo region = box->GetItemCam(rows().indexOf(QStringLiteral("Atrium Fisheye")));
    region.auxId = 5;
    box->SetCurIdxByKey(QVariant::fromValue(region), true);
    QCOMPARE(box->GetEntryName(), QStringLiteral("Quad View"));
    QTest::mouseClick(app->GetResultsButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(app->GetResultsPanel()->isVisible(), kWaitMs);
    QVERIFY(app->GetResultsPanel()->GetEmptyLabel()->isVisible());
    if (Shooting()) {
        QVERIFY(RequestsSinceAnswered(before));  // what the window shows has come
    }
    SaveShot(Dialog(), QStringLiteral("smart-search.png"));
    app->close();
}

CamListWidget *TestMainDialog::OpenCameraList()
{
    SignIn(QStringLiteral("admin"));
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    ShortcutIcon *shortcut = nullptr;
    for (ShortcutIcon *icon : Dialog()->findChildren<ShortcutIcon *>()) {
        if (icon->GetAppType() == APP_CAMERA)
            shortcut = icon;
    }
    if (!shortcut)
        return nullptr;
    shortcut->SlotClick();
    CamListWidget *list = nullptr;
    const bool shown = QTest::qWaitFor(
        [&list] {
            list = qobject_cast<CamListWidget *>(WindowMgr::GetInstance()->RetrieveAppListByType(APP_CAMERA, 0).value(0));
            // The host's own cameras of the simulator's camera list.
            return list && list->GetModel()->rowCount() == 14 && !list->GetCategory()->IsLoading() &&
                   !list->IsMasking();
        },
        kWaitMs);
    return shown ? list : nullptr;
}

// The desktop's Camera shortcut opens the camera list, which lists the simulator's cameras.
void TestMainDialog::cameraListFromTheDesktopShortcut()
{
    CamListWidget *list = OpenCameraList();
    QVERIFY(list);
    QVERIFY(list->isVisible());
    // The first row expanded; the pictures wait until the view has laid it out at its new height.
    const QModelIndex first = list->GetModel()->index(0, 0);
    const int collapsed = list->GetListView()->visualRect(first).height();
    list->GetModel()->setData(first, true, BorvListDelegate::kExpandedRole);
    QTRY_VERIFY_WITH_TIMEOUT(list->GetListView()->visualRect(first).height() > collapsed, kWaitMs);
    SaveShot(Dialog(), QStringLiteral("camera-list.png"));
    SaveShot(list, QStringLiteral("camera-list-window.png"));
    // The thumbnail view with a camera selected: the applications tab offers its apps.
    list->SlotViewModeToggled(1);
    QVERIFY(list->GetCurrentView() != list->GetListView());
    QAbstractItemView *thumbnails = list->GetCurrentView();
    thumbnails->selectionModel()->select(list->GetModel()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    thumbnails->selectionModel()->setCurrentIndex(list->GetModel()->index(1, 0), QItemSelectionModel::NoUpdate);
    list->SlotSelected();
    SaveShot(Dialog(), QStringLiteral("camera-list-thumbnails.png"));
    list->close();
}

RecWidget *TestMainDialog::OpenRecordingApp()
{
    SignIn(QStringLiteral("admin"));
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    ShortcutIcon *shortcut = nullptr;
    for (ShortcutIcon *icon : Dialog()->findChildren<ShortcutIcon *>()) {
        if (icon->GetAppType() == APP_EVENT)
            shortcut = icon;
    }
    if (!shortcut)
        return nullptr;
    shortcut->SlotClick();
    RecWidget *app = nullptr;
    // A null app tells the caller the wait ran out.
    (void)QTest::qWaitFor([&app] {
        return (app = qobject_cast<RecWidget *>(
                    WindowMgr::GetInstance()->RetrieveAppListByType(APP_EVENT, 0).value(0))) != nullptr;
    }, kWaitMs);
    return app;
}

void TestMainDialog::recordingAppFromTheDesktopShortcut()
{
    RecWidget *app = OpenRecordingApp();
    QVERIFY(app);
    QVERIFY(app->isVisible());
    // The list tab shows the host's recordings of the simulator's fixture.
    QTRY_VERIFY_WITH_TIMEOUT(app->GetListTab()->GetModel()->rowCount() > 0, kWaitMs);
    SaveShot(Dialog(), QStringLiteral("recording-app.png"));
    // Asking whether the window exports builds no export page: none was built, so none exports.
    int answers = 0;
    bool exporting = true;
    CMSAppUtil::QuerySelectedServExporting({0}, [&](bool yes) {
        ++answers;
        exporting = yes;
    });
    QCOMPARE(answers, 1);
    QVERIFY(!exporting);
    QVERIFY(!app->PeekExportTab());
    app->close();
}

// The recording app's Export tab with the export wizard over it, its Advanced tab, and the
// recording window of an archiving task opened from the archiving window, all on the signed-in
// desktop.
void TestMainDialog::recordingExportAdvancedAndArchiveWindows()
{
    RecWidget *app = OpenRecordingApp();
    QVERIFY(app);
    app->resize(1180, 600);
    RecExportWidget *exports = app->GetExportTab();
    app->GetTabWidget()->SetCurrentWidget(exports);
    QTRY_VERIFY_WITH_TIMEOUT(exports->IsBuilt() && exports->GetModel()->rowCount() > 0 && !app->IsMasking(), kWaitMs);
    SaveShot(Dialog(), QStringLiteral("recording-export.png"));
    exports->SlotAdd();
    RecExportWizard *wizard = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<RecExportWizard *>(widget); found && found->isVisible())
            wizard = found;
    }
    QVERIFY(wizard);
    if (Shooting()) {
        QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);  // the destinations have come
    }
    SaveShot(Dialog(), QStringLiteral("recording-export-wizard.png"));
    wizard->SlotClose();
    RecAdvancedWidget *advanced = app->GetAdvancedTab();
    app->GetTabWidget()->SetCurrentWidget(advanced);
    QTRY_VERIFY_WITH_TIMEOUT(advanced->IsUiBuilt() && !app->IsMasking(), kWaitMs);
    SaveShot(Dialog(), QStringLiteral("recording-advanced.png"));
    app->close();

    // The archiving tasks, then the archiving window and one task's recordings.
    BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    QSignalSpy loaded(arch, &BorvArchivingInfo::SigLoadArchivingInfoBack);
    QVERIFY(arch->SlotLoad() > 0);
    QVERIFY(loaded.wait(kWaitMs));
    auto *archiving = qobject_cast<ArchivingMain *>(
        WindowMgr::GetInstance()->CreateApp(Dialog()->GetScreen(0), APP_ARCHIVING, 0, nullptr));
    QVERIFY(archiving);
    archiving->Show(nullptr);
    QVERIFY(archiving->GetListWidget()->SelectTask(81));
    archiving->GetListWidget()->SlotLaunchRecApp();
    ArchRecApp *window = ArchRecApp::GetArchRecApp(81);
    QVERIFY(window && window->isVisible());
    window->resize(1100, 600);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetRecList()->GetModel()->rowCount() > 0 && !window->IsMasking(),
                             kWaitMs);
    SaveShot(Dialog(), QStringLiteral("archive-recordings.png"));
    window->close();
    archiving->close();
}

void TestMainDialog::recordingPlayerFromTheRecordingApp()
{
    // The recordings play camera 1's clip.
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = 1;
    recipe["video"] = "h264";
    recipe["width"] = 640;
    recipe["height"] = 360;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = 20;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool());
    RecWidget *app = OpenRecordingApp();
    QVERIFY(app);
    RecListWidget *list = app->GetListTab();
    QTRY_VERIFY_WITH_TIMEOUT(list->GetModel()->rowCount() > 2, kWaitMs);
    // A finished recording of the host, played from the list, with bookmarks the server pushes:
    // three within a second (one mark on the slider) and one later.
    const QModelIndex row = list->GetModel()->index(2, 0);
    Json::Value body(Json::objectValue);
    body["bookmark"]["id"] = row.data(REC_ROLE_ID).toInt();
    Json::Value marks(Json::arrayValue);
    const char *names[] = {"Courier at the desk", "Parcel signed", "Door left open", "Lights off"};
    int n = 0;
    for (int offset : {4, 5, 6, 15}) {
        Json::Value mark(Json::objectValue);
        mark["id"] = 700 + offset;
        mark["eventId"] = row.data(REC_ROLE_ID).toInt();
        mark["timestamp"] = Json::Int64(row.data(REC_ROLE_START_TIME).toLongLong() + offset);
        mark["name"] = names[n++];
        mark["comment"] = "Lobby camera";
        marks.append(mark);
    }
    body["bookmark"]["bookmark"] = marks;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/reclist/push"), body)["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(row.data(REC_ROLE_BKM_COUNT).toInt(), 4, kWaitMs);
    list->GetCurrentView()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    list->SlotPlayRec();
    RecordingPlayerWidget *player = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((player = qobject_cast<RecordingPlayerWidget *>(
                                  WindowMgr::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).value(0))) !=
                                 nullptr,
                             kWaitMs);
    QVERIFY(player->isVisible());
    QCOMPARE(player->GetCurMediaInfo().recInfo.recordingId, row.data(REC_ROLE_ID).toInt());
    QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(player->GetPlayer(0)->GetPlayerCurrentTime(player->Now()) > 1500, kWaitMs);
    // The bookmark tab, and the hover list over the first mark (the dialog and the whole window on
    // the screen, for the pointer).
    const QPoint dialogAt = Dialog()->pos();
    Dialog()->move(0, 0);
    auto restore = qScopeGuard([this, dialogAt] { Dialog()->move(dialogAt); });
    player->move(20, 20);
    player->ShowBookmarkList();
    QCOMPARE(player->GetBookmarkModel()->rowCount(), 4);
    BorvProgressSlider *slider = player->GetProgressSlider();
    slider->grab();
    const auto painted = slider->GetRectDecoration()->GetDecorationRectList();
    QVERIFY(painted.size() >= 2);
    // The X server moves the pointer on its own time.
    const QPoint over = slider->mapToGlobal(QPoint(painted.first().rect.left() + 1, slider->height() / 2));
    QCursor::setPos(over);
    QTRY_VERIFY_WITH_TIMEOUT((player->SlotUpdateTimeTip(), player->GetBkmListMenu()->isVisible()), kWaitMs);
    QVERIFY(player->GetBkmListMenu()->GetFilteredSourceIndexList().size() >= 2);
    SaveShot(Dialog(), QStringLiteral("recording-player.png"));
    SaveShot(player, QStringLiteral("recording-player-window.png"));
    player->close();
    app->close();
}

void TestMainDialog::liveViewFromTheDesktopShortcut()
{
    // The live view's layout set; its default layout shows cameras 1 and 2, which stream live.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/layouts/liveview"), Json::Value(Json::objectValue))["success"]
                .asBool());
    for (int camId : {1, 2}) {
        Json::Value recipe(Json::objectValue);
        recipe["camId"] = camId;
        recipe["video"] = "h264";
        recipe["width"] = 320;
        recipe["height"] = 180;
        recipe["fps"] = 10;
        recipe["gop"] = 10;
        recipe["seconds"] = 4;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool());
    }
    Json::Value adv;
    adv["frameType"] = 1;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/liveview_outputs/adv"), adv)["success"].asBool());
    SignIn(QStringLiteral("admin"));
    // What the sign-in's loader reads after the desktop: the sources and the live view's layouts.
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    BorvSrcList *sources = GlobalStore::GetSrcList();
    QSignalSpy sourcesReady(sources, &BorvSrcList::SigAllSrcReady);
    sources->LoadSrcList();
    QVERIFY(sourcesReady.wait(kWaitMs));
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy layoutsLoaded(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    QVERIFY(layoutsLoaded.wait(kWaitMs));
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    ShortcutIcon *shortcut = nullptr;
    for (ShortcutIcon *icon : Dialog()->findChildren<ShortcutIcon *>()) {
        if (icon->GetAppType() == APP_LIVEVIEW)
            shortcut = icon;
    }
    QVERIFY(shortcut);
    shortcut->SlotClick();
    LiveviewWidget *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = qobject_cast<LiveviewWidget *>(
                                  WindowMgr::GetInstance()->RetrieveAppListByType(APP_LIVEVIEW, 0).value(0))) != nullptr,
                             kWaitMs);
    QVERIFY(window->isVisible());
    // The default layout's cells of the two streaming cameras (three of its four) play them
    // without a mask, and pictures arrive.
    auto streaming = [window](bool playingOnly) {
        int count = 0;
        for (BorvBaseView *view : window->GetViews()) {
            BorvPlayer *player = view->GetPlayer();
            const int camera = player ? player->GetMediaInfo().cameraId : 0;
            if (camera != 1 && camera != 2)
                continue;
            count += !playingOnly || (!player->IsMediaPlayerStop() && !player->IsMasked() &&
                                      !player->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull())
                         ? 1
                         : 0;
        }
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurLayoutId(), 11, kWaitMs);
    QCOMPARE(window->GetViews().size(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(streaming(false), 3, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(streaming(true), 3, kWaitMs);
    SaveShot(Dialog(), QStringLiteral("liveview.png"));
    // The Alerts box's "Alert Panel" shows the alert panel beside the cells with the simulator's
    // alerts of the layout's cameras, newest first.
    QPushButton *alertPanelButton = nullptr;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->isCheckable() && button->text() == StrTable::LoadStr(StrTable::liveview_analytics_alert_panel))
            alertPanelButton = button;
    }
    QVERIFY(alertPanelButton);
    alertPanelButton->click();
    AlertPanel *alerts = window->GetAlertPanel();
    QVERIFY(alerts->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(alerts->GetModel()->rowCount() >= 6, kWaitMs);
    QCOMPARE(AlertPanel::GetAlertEventId(alerts->GetModel()->index(0, 0)), QStringLiteral("0_1_109"));
    QVERIFY(alerts->GetModel()->index(0, 0).data(Qt::DecorationRole).isValid());
    SaveShot(Dialog(), QStringLiteral("liveview-alerts.png"));
    // Camera 1 watches for alerts and alerts: its cells blink with their steady frame (the
    // advanced setting's frame type 1), beside the open alert panel.
    Json::Value cycle;
    cycle["cycle_ms"] = 200;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), cycle)["success"].asBool());
    for (const char *field : {"alertDetectType", "itemAlert"}) {
        Json::Value status;
        status["item"]["crvId"] = 0;
        status["item"]["type"] = "camera";
        status["item"]["id"] = 1;
        const int length = QByteArray(field) == "itemAlert" ? 32 : 80;
        status["item"][field] = QString(length, QLatin1Char('0')).replace(0, 1, QLatin1Char('1')).toStdString();
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/cam_status"), status)["success"].asBool());
    }
    auto framed = [window]() {
        for (BorvBaseView *view : window->GetViews()) {
            auto *cell = qobject_cast<BorvLiveviewView *>(view);
            if (cell && cell->GetAlertFrame() && cell->GetAlertFrame()->isVisible())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(framed(), kWaitMs);
    SaveShot(Dialog(), QStringLiteral("liveview-alerting.png"));
    alertPanelButton->click();
    QVERIFY(!alerts->isVisible());

    // The Alerts box's "Management" opens the alert window on the layout's devices: the
    // settings page loads when it shows, on the "Enabled" category.
    window->GetAlertManagementBtn()->click();
    LiveviewAlertWidget *alertWindow = Dialog()->findChild<LiveviewAlertWidget *>();
    QVERIFY(alertWindow);
    QVERIFY(alertWindow->isVisible());
    LiveviewAlertSettingsWidget *alertSettings = alertWindow->GetSettingsPage();
    QTRY_COMPARE_WITH_TIMEOUT(alertSettings->GetModel()->rowCount(), 14, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(alertSettings->GetFilterModel()->rowCount(), 4, kWaitMs);
    SaveShot(Dialog(), QStringLiteral("liveview-alert-settings.png"));
    // Its history tab lists the layout's past alerts.
    alertWindow->GetTabWidget()->setCurrentIndex(LiveviewAlertWidget::TAB_HISTORY);
    QTRY_VERIFY_WITH_TIMEOUT(alertWindow->GetHistoryPage()->GetModel()->rowCount() > 0, kWaitMs);
    SaveShot(Dialog(), QStringLiteral("liveview-alert-history.png"));
    emit alertWindow->SigCloseClicked();
    QVERIFY(!alertWindow->isVisible());

    // The central-management host's live-view settings of its recording server 3, opened as
    // the server list will open them.
    auto *cmsSettings = qobject_cast<CMSLiveviewSettingsWin *>(
        WindowMgr::GetInstance()->CreateApp(Dialog()->GetScreen(0), APP_LIVEVIEW_SETTING, 3, nullptr));
    QVERIFY(cmsSettings);
    cmsSettings->Show(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!cmsSettings->GetPage()->GetField(QStringLiteral("logDays"))->text().isEmpty(),
                             kWaitMs);
    SaveShot(Dialog(), QStringLiteral("cms-liveview-settings.png"));
    cmsSettings->SlotCheckClose();

    // "Management" opens the layout editor over the live view on the layout shown.
    window->GetLayoutEditorBtn()->click();
    LiveviewLayoutEditor *editor = window->GetLayoutEditor();
    QVERIFY(editor && editor->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLoadDataFlags(), 0, kWaitMs);
    QCOMPARE(editor->GetLayoutForm()->GetName(), QStringLiteral("Lobby and parking"));
    SaveShot(Dialog(), QStringLiteral("layout_editor.png"));
    // A layout of the list becomes a desktop shortcut, which opens the live view on it.
    BorvAddDelGridPanel *list = editor->GetLayoutPanel();
    list->GetListView()->selectionModel()->select(list->GetItem(QVariant(12), BORV_SORT_ROLE_ID),
                                                  QItemSelectionModel::ClearAndSelect);
    editor->GetShortcutCreator()->SlotAddListItemShortcut();
    ShortcutIcon *layoutShortcut = nullptr;
    for (ShortcutIcon *icon : Dialog()->findChildren<ShortcutIcon *>()) {
        const Json::Value record = icon->GetShortcutJsonParam();
        if (icon->GetAppType() == APP_LIVEVIEW && record["param"]["itemId"].asInt() == 12)
            layoutShortcut = icon;
    }
    QVERIFY(layoutShortcut);
    QCOMPARE(QString::fromStdString(layoutShortcut->GetShortcutJsonParam()["title"].asString()),
             QStringLiteral("Irregular"));
    editor->SlotClose();
    QVERIFY(!editor->isVisible());
    layoutShortcut->SlotClick();
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurLayoutId(), 12, kWaitMs);

    // The sequence layout: its step row shows and its first step (the irregular layout of
    // cameras 2 and 1) plays; the stream panel of the focused camera is open with its profile.
    window->GetLayoutCmb()->SetCurIdxByKey(16, false);
    QCOMPARE(window->GetDisplayLayoutId(), 12);
    QVERIFY(window->GetSeqLayoutCmb()->isVisible());
    QVERIFY(window->GetSeqPlayBtn()->isVisible());
    QVERIFY(window->GetSeqTimer()->isActive());
    window->GetSeqTimer()->start(600000);  // the step stays for the picture
    // A taller window than the client's 660 pixels has room in its column for the layout panel
    // and the stream panel; the column's other panels make room.
    window->resize(window->width(), 900);
    QTRY_COMPARE_WITH_TIMEOUT(window->height(), 900, kWaitMs);
    for (BorvPanel *panel : window->GetControlPanel()->findChildren<BorvPanel *>()) {
        if (panel != window->GetLayoutPanel() && panel != window->GetStmPanel()) {
            window->GetControlPanel()->SetCollapse(panel, true);
        }
    }
    window->GetControlPanel()->SetCollapse(window->GetLayoutPanel(), false);
    window->GetControlPanel()->SetCollapse(window->GetStmPanel(), false);
    window->GetPlayerLayoutPanel()->SetFocusView(0, true);
    QCOMPARE(window->GetCurChnConf().cameraId, 2);
    QTRY_COMPARE_WITH_TIMEOUT(streaming(true), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetStmPrflLabel()->isHidden(), kWaitMs);
    QCOMPARE(window->GetStmTypeCmb()->count(), 5);
    QVERIFY(!window->GetStmPanel()->IsCollapsed());
    QVERIFY(!window->GetLayoutPanel()->IsCollapsed());
    SaveShot(window, QStringLiteral("liveview-sequence.png"));
    window->close();
}

// A layout of 64 cameras built in the live view's editor by dropping 64 cameras of the source
// tree onto its grid, previewed, saved, then played by the live view.
void TestMainDialog::layoutOf64CamerasFromTheEditor()
{
    const int kCameras = 64;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/layouts/liveview"), Json::Value(Json::objectValue))["success"]
                .asBool());
    Json::Value wall(Json::objectValue);
    wall["cameras"] = kCameras;
    wall["hostOnly"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/size"), wall)["success"].asBool());
    // Light live streams: 160 x 90 at 5 frames a second, one clip shared by every camera.
    QList<int> wallIds;
    for (int i = 1; i <= kCameras; ++i) {
        wallIds << 3 + i;
        Json::Value recipe(Json::objectValue);
        recipe["camId"] = 3 + i;
        recipe["video"] = "h264";
        recipe["width"] = 160;
        recipe["height"] = 90;
        recipe["fps"] = 5;
        recipe["gop"] = 5;
        recipe["seconds"] = 2;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool());
    }
    SignIn(QStringLiteral("admin"));
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    BorvSrcList *sources = GlobalStore::GetSrcList();
    QSignalSpy sourcesReady(sources, &BorvSrcList::SigAllSrcReady);
    sources->LoadSrcList();
    QVERIFY(sourcesReady.wait(kWaitMs));
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy layoutsLoaded(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    QVERIFY(layoutsLoaded.wait(kWaitMs));
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    for (ShortcutIcon *icon : Dialog()->findChildren<ShortcutIcon *>()) {
        if (icon->GetAppType() == APP_LIVEVIEW) {
            icon->SlotClick();
            break;
        }
    }
    LiveviewWidget *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = qobject_cast<LiveviewWidget *>(
                                  WindowMgr::GetInstance()->RetrieveAppListByType(APP_LIVEVIEW, 0).value(0))) != nullptr,
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kWaitMs);

    // "Management": a new layout of type 64.
    window->GetLayoutEditorBtn()->click();
    LiveviewLayoutEditor *editor = window->GetLayoutEditor();
    QVERIFY(editor);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLoadDataFlags(), 0, kWaitMs);
    editor->SlotAddLayout();
    LayoutForm *form = editor->GetLayoutForm();
    QCOMPARE(form->GetSelectedIndex(), -1);
    form->GetNameEdit()->setText(QStringLiteral("Wall of 64"));
    form->GetLayoutTypeBtn(64)->click();
    QCOMPARE(form->GetLayoutType(), 64);

    DragDropLayoutDisplayWidget *grid = form->GetGridDisplay();
    QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible() && grid->GetGridCount() == kCameras, kWaitMs);
    // The 64 cameras selected in the source tree and dropped onto the grid's first cell.
    BorvSrcTreeWidget *tree = form->GetSrcListWidget()->GetTree();
    QTRY_VERIFY_WITH_TIMEOUT(!form->GetSrcListWidget()->IsVeilShown() && tree->GetAllSrcItems().size() > kCameras,
                             kWaitMs);
    tree->clearSelection();
    int selected = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *row = *it;
        if (row->data(COL_TYPE, Qt::EditRole).toInt() == EMAP_ITEM_CAMERA &&
            wallIds.contains(row->data(COL_ITEM_ID, Qt::EditRole).toInt())) {
            row->setSelected(true);
            ++selected;
        }
    }
    QCOMPARE(selected, kCameras);
    QCOMPARE(form->GetSrcListWidget()->GetSelectedItems().size(), kCameras);
    QMimeData mime;
    mime.setData(QStringLiteral("DragFromSrcList"), QByteArray());
    mime.setData(QStringLiteral("DragScopeId"), form->GetDragScopeId());
    const QPoint cell0 = grid->GridButton(0)->geometry().center();
    QDragEnterEvent enter(cell0, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(cell0, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &move);
    QDropEvent drop(cell0, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &drop);
    QCOMPARE(form->GetChannelList().size(), kCameras);
    QSet<int> cells;
    for (const LayoutInfo::ChannelElement &channel : form->GetChannelList()) {
        cells.insert(channel.location);
    }
    QCOMPARE(cells.size(), kCameras);
    QVERIFY(form->GetCustomPosList().isEmpty());
    QVERIFY(!grid->GridButton(63)->GetText().isEmpty());

    // The preview: a snapshot of every camera.
    form->SlotPreviewOnOff();
    QTRY_COMPARE_WITH_TIMEOUT(form->GetPendingSnapshotCount(), 0, kWaitMs);
    int pictures = 0;
    for (int id : qAsConst(wallIds)) {
        pictures += form->GetCamPreviewMap().value(0).value(id).isNull() ? 0 : 1;
    }
    QCOMPARE(pictures, kCameras);
    QVERIFY(!grid->GridButton(63)->icon().isNull());
    SaveShot(editor, QStringLiteral("layout_editor-grid64-preview.png"));

    // Saved; the live view plays it once the editor closes.
    QVERIFY(form->IsLegal());
    editor->SlotSave();
    int layoutId = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const Json::Value &layout : layouts->GetLiveviewLayoutData()) {
                if (layout["name"].asString() == "Wall of 64")
                    layoutId = layout["id"].asInt();
            }
            return layoutId > 0;
        }(),
        kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetCurSelLayoutId() == layoutId, kWaitMs);
    editor->SlotClose();
    QVERIFY(!editor->isVisible());
    window->GetLayoutCmb()->SetCurIdxByKey(layoutId, false);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurLayoutId(), layoutId, kWaitMs);
    QCOMPARE(window->GetViews().size(), kCameras);
    auto painted = [window]() {
        int count = 0;
        for (BorvBaseView *view : window->GetViews()) {
            BorvPlayer *player = view->GetPlayer();
            count += player && !player->IsMediaPlayerStop() && !player->IsMasked() &&
                             !player->GetVoWidget()->GetPaintedOutputFrame().m_image.isNull()
                         ? 1
                         : 0;
        }
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(painted(), kCameras, 4 * kWaitMs);
    SaveShot(window, QStringLiteral("liveview-64.png"));
    window->close();
}

// The Timeline shortcut opens the timeline on the simulator's default timeline layout, with the
// day's recordings of its cameras on the bars.
void TestMainDialog::timelineFromTheDesktopShortcut()
{
    // The server's present and the client's clock held at 00:40 of today on the client's clock
    // (or at the time of day of the run, HeldPresent): the Lobby's recording still being written
    // began the evening before, so the day opens inside it.
    const qint64 held = HeldPresent::Asked()
                            ? HeldPresent::OfTheRun()
                            : QDateTime(QDate::currentDate(), QTime(0, 40)).toSecsSinceEpoch();
    QVERIFY(HeldPresent::Hold(m_sim, held));
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/layouts/timeline"), Json::Value(Json::objectValue))["success"]
                .asBool());
    // The recorded streams of the layout's three cameras.
    for (int camId : {1, 2, 3}) {
        Json::Value clip(Json::objectValue);
        clip["camId"] = camId;
        clip["video"] = "h264";
        clip["width"] = 640;
        clip["height"] = 360;
        clip["seconds"] = 20;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), clip).isObject());
    }
    SignIn(QStringLiteral("admin"));
    BorvServerList *servers = GlobalStore::GetServerList();
    QSignalSpy serversDone(servers, &BorvServerList::SigServerLoadDone);
    servers->LoadServerList();
    QVERIFY(serversDone.wait(kWaitMs));
    BorvSrcList *sources = GlobalStore::GetSrcList();
    QSignalSpy sourcesReady(sources, &BorvSrcList::SigAllSrcReady);
    sources->LoadSrcList();
    QVERIFY(sourcesReady.wait(kWaitMs));
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy layoutsLoaded(layouts, &BorvLayoutInfo::SigTlLayoutUpdated);
    layouts->UpdateTlLayout();
    QVERIFY(layoutsLoaded.wait(kWaitMs));
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    ShortcutIcon *shortcut = nullptr;
    for (ShortcutIcon *icon : Dialog()->findChildren<ShortcutIcon *>()) {
        if (icon->GetAppType() == APP_TIMELINE)
            shortcut = icon;
    }
    QVERIFY(shortcut);
    shortcut->SlotClick();
    TimelineWidget *window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((window = qobject_cast<TimelineWidget *>(
                                  WindowMgr::GetInstance()->RetrieveAppListByType(APP_TIMELINE, 0).value(0))) != nullptr,
                             kWaitMs);
    QVERIFY(window->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(window->GetCurLayoutId(), 101, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->IsDayLoaded() && window->GetDayReqId() == 0, kWaitMs);
    QVERIFY(!window->GetMasterBar()->GetSpanRegion(EVENT_REC_CONT).isEmpty());
    QCOMPARE(window->GetViewDataList()[0].view->GetInfoBarTitle(), QStringLiteral("Lobby"));
    if (!HeldPresent::Asked()) {
        const QList<TlRecInfo> &lobby = window->GetViewDataList()[0].filteredRecList;
        QVERIFY(!lobby.isEmpty() && lobby.first().startTime < window->GetDayStartTs());
    }
    // The day's load seeks to its first recording and plays the layout on one clock; the
    // calendar beside it marks the days with recordings.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetStatus(), TL_STATUS_PLAYING, kWaitMs);
    QVERIFY(window->GetSyncInfo().blSyncMode);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetMonthReqId() == 0 && !window->GetDatePicker()->GetEnabledDateList().isEmpty(),
                             kWaitMs);
    if (Shooting()) {
        QTRY_VERIFY_WITH_TIMEOUT(PictureShown(window->GetViewDataList()[0].view->GetPlayer()), kWaitMs);
    }
    SaveShot(Dialog(), QStringLiteral("timeline.png"));
    SaveShot(window, QStringLiteral("timeline-window.png"));
    // Its Smart Search button opens the smart-search window on the focused cell's camera.
    QVERIFY(window->GetSmartSearchBtn()->isEnabled());
    QTest::mouseClick(window->GetSmartSearchBtn(), Qt::LeftButton);
    SmartSearchWidget *search = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((search = qobject_cast<SmartSearchWidget *>(
                                  WindowMgr::GetInstance()->RetrieveAppListByType(APP_SMART_SEARCH, 0).value(0))) != nullptr,
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(search->isVisible(), kWaitMs);
    QCOMPARE(search->GetCameraCombo()->GetEntryName(), QStringLiteral("Lobby"));
    search->close();
    window->close();
}

// The camera list's play button opens the camera's preview window, which plays it.
void TestMainDialog::previewFromTheCameraList()
{
    Json::Value recipe(Json::objectValue);
    recipe["camId"] = 1;
    recipe["video"] = "h264";
    recipe["width"] = 640;
    recipe["height"] = 360;
    recipe["fps"] = 10;
    recipe["gop"] = 10;
    recipe["seconds"] = 4;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/webstream/clip"), recipe)["success"].asBool());
    CamListWidget *list = OpenCameraList();
    QVERIFY(list);
    QModelIndex lobby;
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QModelIndex index = list->GetModel()->index(row, 0);
        if (index.data(CAM_ROLE_ID).toInt() == 1)
            lobby = index;
    }
    QVERIFY(lobby.isValid());
    list->SlotPlayPreview(lobby);
    PreviewPlayerWidget *preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = qobject_cast<PreviewPlayerWidget *>(
                                  WindowMgr::GetInstance()->RetrieveAppListByType(APP_PREVIEW_PLAYER, 0).value(0))) !=
                                 nullptr,
                             kWaitMs);
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->GetAppTitle(), QStringLiteral("Preview - Camera"));
    BorvPlayer *player = preview->GetView()->GetPlayer();
    QTRY_VERIFY2_WITH_TIMEOUT(!player->IsMediaPlayerStop() && !player->IsMasked(),
                              qPrintable(QStringLiteral("mask %1, request %2").arg(int(player->GetMaskHintType())).arg(preview->GetCamRequestId())),
                              kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(preview->GetView()->GetInfoBarTitle(), QStringLiteral("Lobby"), kWaitMs);
    // A second click brings the same window up.
    list->SlotPlayPreview(lobby);
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_PREVIEW_PLAYER, 0).size(), 1);
    if (Shooting()) {
        QTRY_VERIFY_WITH_TIMEOUT(PictureShown(player), kWaitMs);  // pictures before the picture
    }
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    const QString suffix = scale == QLatin1String("1") ? QString() : QStringLiteral("@%1x").arg(scale);
    SaveShot(Dialog(), QStringLiteral("preview%1.png").arg(suffix));
    SaveShot(preview, QStringLiteral("preview-window%1.png").arg(suffix));
    preview->SlotClose();
    list->close();
}

void TestMainDialog::restartWhileSignedIn()
{
    SignIn(QStringLiteral("admin"));
    QCOMPARE(FileDownloadMgr::GetInstance()->UncompletedTaskNumber(), 0);
    QTimer::singleShot(0, Dialog(), &MainDialog::SlotRestart);
    QTimer::singleShot(kWaitMs, []() { QCoreApplication::exit(-99); });
    // The dialog ends the event loop with its exit code once the session has ended.
    QCOMPARE(QCoreApplication::exec(), 2);
    const QStringList calls = Calls(m_sim.Log());
    QVERIFY(calls.indexOf(QStringLiteral("BORV.Vantory.PersonalSettings.Image.Save")) <
            calls.indexOf(QStringLiteral("BORV.Vantory.Info.SessionLogout")));
    const Json::Value log = m_sim.Log();
    QVERIFY(Entry(log, "SessionLogout"));
    QCOMPARE(QString::fromStdString((*Entry(log, "SessionLogout"))["outcome"].asString()), QStringLiteral("answered"));
    QVERIFY(!Dialog()->isVisible());
}

static int RunMainDialog(int argc, char **argv)
{
    // A user of its own: settings, journal folder and data folder in a temporary home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    Display app(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    TestMainDialog test(&app);
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunMainDialog)

// Switching the automatic sign-out on installs its idle task in the dialog's scheduler, whose
// sign-out shows the session box; saving the settings failing again and again shows one notice.
void TestMainDialog::idleSignOutAndSaveFailures()
{
    SignIn(QStringLiteral("operator"));
    IdleTaskScheduler *idle = Dialog()->GetIdleTaskScheduler();
    QCOMPARE(IdleTaskScheduler::GetInstance(), idle);
    QVERIFY(!idle->GetTask(QStringLiteral("AutoLogout")));
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    AdvancedParam advanced = settings->GetAdvancedParam();
    advanced.autoLogoutEnable = true;
    settings->UpdateAdvanced(advanced);
    auto *task = qobject_cast<AutoLogout *>(idle->GetTask(QStringLiteral("AutoLogout")));
    QVERIFY(task);
    QCOMPARE(task->PlannedTime(), qint64(advanced.autoLogoutIdleDuration) * 60000);

    emit settings->SigSaveFailing(QStringLiteral("Desktop"));
    emit settings->SigSaveFailing(QStringLiteral("pinnedApps"));
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(
        ShownRichText(Boxes().first()->GetMsgLabel()->text()),
        QStringLiteral("Your desktop settings could not be saved to the server. They will be saved when the "
                       "connection recovers."));
    Boxes().first()->close();

    task->SlotAutoLogout();
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(Boxes().first()->GetScreenMaskPriority(), SCREEN_MASK_PRIORITY_SESSION);
    QVERIFY(!Dialog()->IsUserSignIn());

    advanced.autoLogoutEnable = false;
    settings->UpdateAdvanced(advanced);
    QVERIFY(!idle->GetTask(QStringLiteral("AutoLogout")));
}


// After a sign-out for inactivity the login window comes without the saved password; after any
// other sign-out it holds it.
void TestMainDialog::idleSignOutForgetsThePassword()
{
    BorvLoginInfo login;
    login.SetHost(QStringLiteral("127.0.0.1"));
    login.SetPortNumber(m_sim.Port());
    login.SetUserPasswd(QStringLiteral("operator"), QStringLiteral("operator-pass"));
    HistoryManager::GetInstance()->CommitLoginInfo(QStringLiteral("sim"), login, true);
    auto forget = qScopeGuard([] { HistoryManager::GetInstance()->DeleteAllHistory(); });
    for (const bool idle : {true, false}) {
        SignIn(QStringLiteral("operator"));
        QSignalSpy signInUi(Login(), &LoginController::SigSignInUiRequested);
        if (idle) {
            Dialog()->SlotAutoLogout(QStringLiteral("Connection expired. Please log in again."));
            QCOMPARE(Boxes().size(), 1);
            ClickFirstButton(Boxes().first());
        } else {
            Dialog()->SlotSignOutByUser();
        }
        QVERIFY(WaitForSignInUi(signInUi));
        auto *window = new LoginWindow();
        window->ShowNormalLoginDialog(0);
        QCOMPARE(window->GetPanel()->GetData().user, QStringLiteral("operator"));
        QCOMPARE(window->GetPanel()->GetData().password, idle ? QString() : QStringLiteral("operator-pass"));
        delete window;
    }
}

// The central-management state shows or hides the blocked-recording-server mode by itself while
// a user is signed in (the stores ask the dialog whether one is).
void TestMainDialog::blockedModeFollowsThePairingWhileSignedIn()
{
    QVERIFY(!StoreLinks::IsUserSignIn());
    SignIn(QStringLiteral("admin"));
    QVERIFY(StoreLinks::IsUserSignIn());
    CMSInfo *cms = CMSInfo::GetInstance();
    cms->Reset();
    QSignalSpy blocked(cms, &CMSInfo::SigShowBlockRecServMode);
    Json::Value info;
    info["central_enable"] = true;
    info["central_mode"] = 2;
    info["central_rec_mask_mode"] = true;
    info["central_paired_host_name"] = "host";
    cms->UpdateCmsInfo(info);
    QCOMPARE(blocked.count(), 1);
    QVERIFY(blocked[0][0].toBool());
    QVERIFY(cms->IsShowRecServerModeWidget());
    Dialog()->ShowBlockRecServMode(false);
    cms->Reset();
}


namespace {
// Counts the presses a widget gets, wherever they come from.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        return false;
    }
};
}  // namespace

// The three debug tools reached by their keys in the signed-in client, through the application's
// event hook: clicks on the desktop recorded and replayed with a repeat count, a measurement
// between two taskbar buttons, and a snapshot file.
void TestMainDialog::debugToolsInTheSignedInClient()
{
    using namespace DebugToolKeys;
    SignIn(QStringLiteral("admin"));
    // The tools answer their keys only while the journal writes their categories at debug level.
    JournalCapture journal;
    JournalConfigurer *levels = journal.Configurer();
    QVERIFY(levels);
    levels->SetLevel(LOG_CATEG_MOUSEREC, LOG_LEVEL_WARNING);
    QTest::keyClick(Dialog(), Qt::Key(DebugToolKeys::kMouseTrackKey), DebugToolKeys::kModifiers);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QVERIFY(!qobject_cast<BorvMouseTrackWindow *>(top) || !top->isVisible());
    }
    levels->SetLevel(LOG_CATEG_MOUSEREC, LOG_LEVEL_DEBUG);
    levels->SetLevel(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG);
    QTRY_VERIFY(VTRY_LOG_ENABLED(LOG_CATEG_MOUSEREC, LOG_LEVEL_DEBUG));
    QTRY_VERIFY(VTRY_LOG_ENABLED(LOG_CATEG_DEBUGTOOL, LOG_LEVEL_DEBUG));

    // The client debug tool's window is built at its key's first press, not with the client.
    const auto clientTools = [] {
        QList<VtrycDebugWidget *> found;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *tool = qobject_cast<VtrycDebugWidget *>(top)) {
                found << tool;
            }
        }
        return found;
    };
    QVERIFY(clientTools().isEmpty());
    QTest::keyClick(Dialog(), Qt::Key(kDebugToolKey), kModifiers);
    QCOMPARE(clientTools().size(), 1);
    QVERIFY(clientTools().first()->isVisible());
    QTest::keyClick(Dialog(), Qt::Key(kDebugToolKey), kModifiers);
    QCOMPARE(clientTools().size(), 1);
    QVERIFY(!clientTools().first()->isVisible());

    ScreenBase *screen = Dialog()->GetScreenBase(0);
    QVERIFY(screen);
    TaskbarBaseBtn *search = screen->GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_SEARCH);
    TaskbarBaseBtn *notify = screen->GetTaskBar()->GetTaskbarBtn(TaskbarBaseBtn::BTN_TYPE_NOTIFY);
    QVERIFY(search && search->isVisible() && notify && notify->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(Dialog()));

    // Input recording: its key opens the window; one click recorded, replayed 1 + 2 times.
    QTest::keyClick(Dialog(), Qt::Key(kMouseTrackKey), kModifiers);
    BorvMouseTrackWindow *track = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<BorvMouseTrackWindow *>(top)) {
            track = found;
        }
    }
    QVERIFY(track && track->isVisible());
    SaveShot(track, QStringLiteral("debug-input-track.png"));
    // The target is a plain button on the desktop: a taskbar button would open a pop-up that
    // takes the replayed presses.
    QPushButton target(QStringLiteral("target"), screen);
    target.setGeometry(300, 300, 120, 40);
    target.show();
    target.raise();
    PressCounter counter;
    target.installEventFilter(&counter);
    track->GetRecordButton()->click();
    QTest::mouseClick(Dialog()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target.mapTo(Dialog(), target.rect().center()));
    track->GetStopButton()->click();
    QCOMPARE(counter.presses, 1);
    const int recorded = int(track->GetRecorder()->GetRecording().size());
    QVERIFY(recorded >= 2);  // at least the press and the release
    track->GetRepeatBox()->setChecked(true);
    track->GetRepeatCount()->setText(QStringLiteral("2"));
    QSignalSpy done(track->GetRecorder(), &InputEventRecorder::SigReplayDone);
    track->GetReplayButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 3, kWaitMs);
    QTRY_VERIFY(!track->IsReplaying());
    // Every round of the replay presses the button again, each as often as the others (the
    // press is recorded at the window and at the button; pressed twice without a release in
    // between, the button takes one).
    QVERIFY2(counter.presses >= 4 && (counter.presses - 1) % 3 == 0, qPrintable(QString::number(counter.presses)));
    QCOMPARE(track->GetRepeatCount()->text(), QStringLiteral("0"));
    track->hide();

    // Inspection: its key shows the tool; two taskbar buttons as the references of a measurement.
    QTest::keyClick(Dialog(), Qt::Key(kInspectDebugModeKey), kModifiers);
    BorvDebugWidget *inspect = Dialog()->findChild<BorvDebugWidget *>();
    QVERIFY(inspect && inspect->isVisible());
    inspect->SelectWidget(search);
    inspect->SlotSetRefWidget1();
    inspect->SelectWidget(notify);
    QCOMPARE(inspect->GetSelectedWidget(), static_cast<QWidget *>(notify));
    inspect->SlotSetRefWidget2();
    const QRect searchRect(search->mapToGlobal(QPoint(0, 0)), search->size());
    const QRect notifyRect(notify->mapToGlobal(QPoint(0, 0)), notify->size());
    QVERIFY(!inspect->GetDiffLabel()->text().isEmpty());
    QCOMPARE(inspect->GetDiffLabel()->text(), BorvDebugWidget::GeoDiffText(searchRect, notifyRect));
    SaveShot(Dialog(), QStringLiteral("debug-inspection.png"));

    // Its snapshot key writes a picture into the client's data folder.
    QTest::keyClick(Dialog(), Qt::Key(kInspectSnapshotKey), kModifiers);
    const QString snapshot = inspect->GetLastSnapshot();
    QVERIFY(snapshot.startsWith(BorvDebugWidget::SnapshotFolder() + QStringLiteral("/Snapshot-")));
    QVERIFY(QFileInfo::exists(snapshot));
    QVERIFY(!QImage(snapshot).isNull());
    QFile::remove(snapshot);
    QTest::keyClick(Dialog(), Qt::Key(kInspectDebugModeKey), kModifiers);
    QVERIFY(!inspect->isVisible());
}

#include "tst_MainDialog.moc"

// The client's tray icon: made once the sign-in window is up, hidden without a tray host (as here) and so with no
// picture read; its menu follows the sign-in with the host's address, and its first entry shows
// the main window.
void TestMainDialog::trayIconOfTheClient()
{
    const QList<BorvSystemTrayIcon *> trays = m_app->findChildren<BorvSystemTrayIcon *>();
    QCOMPARE(trays.size(), 1);
    BorvSystemTrayIcon *tray = trays.first();
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    QVERIFY(!tray->isVisible());
    QVERIFY(tray->icon().isNull());
    const QList<QAction *> entries = tray->GetMenu()->actions();
    QAction *logout = entries.at(entries.size() - 2);
    QCOMPARE(logout->text(), QStringLiteral("Logout"));
    QVERIFY(!logout->isEnabled());
    SignIn(QStringLiteral("admin"));
    QCOMPARE(logout->text(), QStringLiteral("Logout - 127.0.0.1"));
    QVERIFY(logout->isEnabled());
    {
        // One made after a sign-in (a first frame can come after a sign-in from the command
        // line) starts signed in.
        BorvSystemTrayIcon late(nullptr);
        const QList<QAction *> lateEntries = late.GetMenu()->actions();
        QAction *lateLogout = lateEntries.at(lateEntries.size() - 2);
        QCOMPARE(lateLogout->text(), QStringLiteral("Logout - 127.0.0.1"));
        QVERIFY(lateLogout->isEnabled());
    }
    Dialog()->showMinimized();
    entries.first()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!Dialog()->isMinimized() && Dialog()->isVisible(), kWaitMs);
    QSignalSpy signInUi(Login(), &LoginController::SigSignInUiRequested);
    logout->trigger();
    QVERIFY(!Dialog()->IsUserSignIn());
    QVERIFY(WaitForSignInUi(signInUi));
    QCOMPARE(logout->text(), QStringLiteral("Logout"));
    QVERIFY(!logout->isEnabled());
}
