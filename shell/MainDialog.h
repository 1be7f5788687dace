#pragma once
// The client's one top-level window. It holds the screen widgets (each with its desktop,
// taskbar and login layer), turns a completed sign-in into a working desktop and ends every kind
// of sign-out, places windows on the screens, owns the UI language and application font, and
// sees every event of the client first (HandleEvent, called by the application object).
//
// Contract:
// - Made once by the application object (CreateInstance) before the login controller; started
//   by Init after every other service exists; hidden until the first sign-in.
// - Sign-in: the login controller's three signals arrive as SigNotifySignIn, SigNotifySignInDone
//   and SigNotifySignOut; the dialog then starts (SlotSignInDone) and stops (PrepareLogout,
//   SlotSignOut) the other services in a fixed order.
// - Every sign-out that ends the server session (and closing the client while signed in) saves
//   the windows to reopen, waits for that save to answer, then sends "SessionLogout" and waits
//   for it before the session is dropped or the client ends (SessionEnder). A termination signal
//   takes the same close path, within a deadline.
// - A forced sign-out (session error, changed certificate, idle time, privilege change) does
//   nothing once no user is signed in.
// - HandleEvent observes and never consumes an event; it does work only for widget receivers.
// Threads: everything on the GUI thread, except IsNonRecMode/SetNonRecMode (any thread).

#include <QFont>
#include <QMap>
#include <QRect>
#include <QRegion>

#include <memory>

#include "store/BorvAppsStatus.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/MainDialogBase.h"

class BorvLanguage;
class ClientSettingsDialog;
class DragDropManager;
class IdleTaskScheduler;
class ScreenBase;

class MainDialog : public MainDialogBase
{
    Q_OBJECT
public:
    static void CreateInstance();
    static MainDialog *GetInstance();
    static void FreeInstance();
    // How long the silent sign-in waits after central management was turned on (3 s; tests
    // shorten it).
    static void SetFakeReSignInDelayMs(int ms);
    // How long a quit by signal waits for the server before the client ends (5 s; tests change
    // it).
    static void SetQuitWaitMs(int ms);

    void Init();

    // Screens.
    void InitScreen();
    // Builds and lays out the screens unless InitScreen has run.
    void EnsureScreens() const;
    // Lays the screens out from the platform's list; the number of screens in use.
    int UpdateScreen();
    QMap<int, ScreenBase *> GetScreenMap(bool visibleOnly = false) const;
    ScreenBaseIf *GetScreen(int id) override;
    QList<ScreenBaseIf *> GetScreenList(bool visibleOnly) override;
    ScreenBase *GetScreenBase(int id) const;
    ScreenBaseIf *GetScreenByGlbPos(const QPoint &globalPos) override;
    ScreenBaseIf *HighlightScreen(bool highlight, BorvBaseWindow *window) override;
    QList<bool> HasAdjacentScreen() override;
    QRect GetNonClippedRect(QRect rect, ScreenBaseIf *screen, bool bound) override;
    QRegion GetScreenRegion() const;
    // Whether a region holds the points 150 px left of, above, right of and below point.
    static QList<bool> AdjacentFlags(const QRegion &region, const QPoint &point);

    // Placement of the dialog itself.
    void ShowWithClientSettings();
    bool IsRegisterPosValid(int x, int y);
    void SaveWindowGeometry();
    void SaveWindowStates();
    // Both of the above with one load and one save of the settings.
    void SaveWindowGeometryAndStates();
    void ShowFullScreen(bool on) override;
    bool IsNonRecMode() const override;
    void SetNonRecMode(bool on) override;
    DragDropManager *GetDragDropManager();
    DragDropManagerIf *GetDragDropManagerIf() override;
    void RequestSignOut(bool byUser) override;
    bool LaunchStandaloneApp(int appType, const QString &launchParam) override;
    IdleTaskScheduler *GetIdleTaskScheduler() const;

    // Sign-in and sign-out.
    bool IsUserSignIn() const override;
    void ForceSignOut(QString message);
    // The silent re-sign-ins did not settle the server's central-management state: the user is
    // told what disagrees and what to do, signed in, every window kept.
    void ShowReSignInStopped(QString message);
    // Returns the request id of the save of the windows to reopen (0 when none was sent).
    int PrepareLogout(bool keep, bool refresh);
    void MinimizeAndClearAppWin();
    void CloseMsgAndAbortableWidget();
    void CheckIsRelayConnection();
    void CheckShowBtrfsHint();
    bool CheckDownloadTaskForVtryc();
    void BeforeShutdown(QObject *receiver, const char *slot) override;
    void ShowBlockRecServMode(bool on);
    int GetExitCode() const;
    // A termination signal (the desktop session ends, the system shuts down, Ctrl+C): the close
    // path without questions, the windows to reopen saved and the session ended, bounded by the
    // quit wait; the application object calls it on the GUI thread.
    void QuitOnSignal(int signal);
    void AutoLogout(const QString &message) override;
    void FakeReSignIn(bool ignoreRestoreParam) override;

    // Events, language and font.
    void HandleEvent(QObject *receiver, QEvent *event) override;
    // Shown tree combo boxes, handed every mouse press (see HandleEvent).
    void SetTreeCmb(BorvTreeComboBox *selector) override;
    void RemoveTreeCmb(BorvTreeComboBox *selector) override;
    void SetLanguage(const QString &code);
    BorvLanguage *GetLanguage() const override;
    void ChangeFont(QFont font);
    void RetranslateUi();
    ClientSettingsDialog *GetClientSettingsDialog();
    QWidget *GetClientSettingsWindow() override;
    void ShowAboutWindow() override { SlotShowAboutDialog(); }
    void ShowMainApp() override { SlotShowMainApp(); }
    void InitDebugTool();
    // The rest of start-up, once the sign-in window has shown its first frame: the audio mixer's
    // start, the screens, the notification centre and the input track window; then
    // SigStartUpShown.
    void CompleteStartUp();
    // CompleteStartUp from the event loop once `window` has shown its first frame (at once
    // without a window).
    void CompleteStartUpAfter(QWidget *window);

signals:
    // Once, after Init: the sign-in window has shown its first frame (or none shows) and the
    // screens are built; what start-up defers (background loads) starts here.
    void SigStartUpShown();
    void SigNotifySignIn();
    void SigNotifySignInDone();
    void SigNotifySignOut();

public slots:
    void SlotSignIn();
    void SlotSignInDone();
    void SlotInitScreen();
    void SlotSignOut();
    void SlotSignOut(bool blSignOutCrvm, bool blIgnoreRestoreParam);
    void SlotSignOutByUser();
    void SlotSignOutDone();
    void SlotAutoLogout(QString strMessage);
    // Saving the user's desktop settings keeps failing (they are still retried).
    void SlotUserSettingSaveFailing();
    void SlotLogoutForSessionError(VTRY_WEBAPI_ERR_CODE ErrorCode);
    void SlotLogoutForSslError();
    void SlotPrivilegeChanged(QString strUidList);
    void SlotServiceComplete(ADDON_SERVICE ServiceId, bool blEnabled, int CrvId);
    void SlotFakeReSignIn(bool blIgnoreRestoreParame = false);
    void SlotRestart();
    void SlotCheckShowManualRecordingDialog();
    void SlotShowAboutDialog();
    void SlotShowMainApp();

private slots:
    void SlotQuit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    MainDialog();
    ~MainDialog() override;
    void RegSignal();
    void InitUi();
    void ResizeScreens(const QSize &size);
    // The end of the close path: services stopped, windows to reopen saved, session ended, then
    // the event loop ends with the exit code.
    void EndAndQuit();

    class Private;
    std::unique_ptr<Private> d;
};
