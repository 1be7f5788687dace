#pragma once
// The window manager of the client's own desktop: the only way any app window is opened. It
// checks that an app may be opened (AppUtils), enforces the per-type instance limit, queues
// launches until the signed-in session's global data are loaded (one pending launch per 300 ms
// tick once they are), takes the window from the type's factory, places it (cascade, saved
// geometry, fan-out around the widget it was opened from, the alert grid), and keeps the
// stacking order of every window it manages, most recent first, with the windows related to each
// app (its dialogs and modal windows). It gives the focus (a window masked by a modal window
// passes it to the deepest modal window), raises, minimises, shows the desktop, keeps the
// full-screen app of each screen, hands layer numbers to video views, re-places windows when
// their screen changes, and routes the key releases and mouse presses that the main dialog sees.
//
// Contract: CreateApp returns the new window not yet shown, or null (invalid, at the limit,
// deferred, failed); a refusal leaves no trace in the lists. Every window leaves the lists when
// it closes. The process-wide instance is made on first GetInstance() under a mutex, with the
// main dialog as parent, and installs itself as the kit's WindowMgrIf until it goes.
// GUI thread only (only the creation takes the mutex).

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

#include "desktop/BorvAppDefs.h"
#include "desktop/PendingAppParam.h"
#include "desktop/RestoreParam.h"
#include "widget/interface/WindowMgrIf.h"

class AppFactoryBase;
class QKeyEvent;
class QMouseEvent;
class QTimer;

class WindowMgr : public QObject, public WindowMgrIf
{
    Q_OBJECT
public:
    static WindowMgr *GetInstance();
    // The instance when it exists; never makes one.
    static WindowMgr *PeekInstance();
    static void FreeInstance();
    ~WindowMgr() override;

    // Connects the session's "global data ready" signal (SigGblDataReady()) of source, the
    // login controller, to SlotActivatePendingApp; nothing for a null source.
    void PostRegSignal(QObject *source = nullptr);

    // ---- opening and closing -----------------------------------------------------------
    BorvBaseWindow *CreateApp(ScreenBaseIf *screen, BORV_APP type, int id, QWidget *anchor) override;
    QWidget *GetAppOrCreateOne(ScreenBaseIf *screen, BORV_APP type, int id, QWidget *anchor);
    QObject *CreateStandaloneApp(ScreenBaseIf *screen, int unused);
    void SetPendingAppParam(ScreenBaseIf *screen, BORV_APP type, int id, PENDING_TYPE pendingType,
                            const Json::Value &params);
    void PreInitApp();
    void DeInitApp();
    // After sign-in: the pinned taskbar icons, then (unless the recording-server mode widget is
    // shown) the windows saved at the last sign-out, queued last to first, the mini widgets and
    // the default app, queued last (opens once, maximised, on top). Once the queue has run empty
    // the server's restore list is cleared and the journal says "Desktop deployed" with the
    // number of windows opened. Entries without any screen are skipped.
    void DeployDefWinow();
    // The saved windows to reopen, without those of the default app, and the default app (-1
    // for none). With `tryLocal`, the windows kept locally (UserSettingMgr::KeepLocalRestoreList)
    // when there are any, and then no default app.
    static void GetRestoreList(QList<RestoreParam> &list, BORV_APP &defaultApp, bool tryLocal = false);
    // The next sign-in reopens the windows kept locally, if they are this account's on this
    // server (a silent re-sign-in keeps the operator's windows so).
    void TryLocalRestoreParamOnNextSignIn();
    bool IsTryLocalRestoreParam() const;
    bool IsAppExist(BorvAppWindow *app) const;
    QList<BorvAppWindow *> RetrieveAppListByType(BORV_APP type) const;
    QList<BorvAppWindow *> RetrieveAppListByType(BORV_APP type, int id) override;
    QList<BorvAppWindow *> GetAllAppWin(int id, int except) override;
    void CloseApp(BorvAppWindow *app) override;
    void CloseAllApp(const QList<int> &except);
    void NotifySignOut();
    void DeleteAllApp();
    // What waits for the global data, first to open first.
    QList<PendingAppParam> GetPendingApps() const;
    bool IsGblDataReady() const;
    // The pacing timer of pending launches (single shot, 300 ms).
    QTimer *GetLaunchTimer() const;
    // The open windows of a type counted under a server id.
    int GetAppCount(int id, BORV_APP type) const;

    // ---- placement and stacking --------------------------------------------------------
    void InitWinPos(BorvBaseWindow *window, bool force, AppFactoryBase *factory);
    static void InitModalWinPos(BorvBaseWindow *window, BorvBaseWindow *parent);
    static QPoint GetCoincideCenterPos(QWidget *window, QWidget *anchor);
    void DecideWinPosByAnchorWidget(BorvBaseWindow *window, QRect &rect);
    void DecideAlertWinPos(BorvBaseWindow *window, QRect &rect, const QRect &area, AppFactoryBase *factory);
    void InsertAnchorChildWIn(BorvBaseWindow *window, QWidget *anchor, const QString &className);
    void RemoveWinFromAnchorHash(BorvBaseWindow *window);
    // Windows and anchors the fan-out placement remembers (diagnostics: each leaves with its
    // object).
    int GetAnchorEntryCount() const;
    void MoveWinAfterScreenAdjust(ScreenBaseIf *screen);
    void ReOrderWinList(BorvAppWindow *app, bool toTop);
    void UpdateViewZOrder();
    void DoRaiseAppRelatedWins(BorvAppWindow *app) override;
    BorvBaseWindow *GetTopWinInScreen(ScreenBaseIf *screen) const;
    // Every managed window, top-most first; an app's related windows, most recently raised first.
    QList<BorvBaseWindow *> GetWinList() const;
    QList<BorvBaseWindow *> GetRelatedWins(BorvAppWindow *app) const;
    // The layer number last handed to a video view; -1 for none.
    int GetViewZOrder(QWidget *view) const;

    // ---- focus, modality, showing ------------------------------------------------------
    BorvBaseWindow *GetFocusWin() const override;
    void FocusAndShowWin(BorvBaseWindow *window);
    void FocusNextWin(ScreenBaseIf *screen);
    void RaiseFocusWin();
    void RaiseFocusWinHook();
    void ShowApp(BorvAppWindow *app) override;
    void ShowAppWithoutInitPos(BorvAppWindow *app);
    void ShowWin(BorvBaseWindow *window) override;
    void ShowModalWin(BorvBaseWindow *window, BorvBaseWindow *parent) override;
    void CloseWin(BorvBaseWindow *window) override;
    void MinimizeApp(BorvAppWindow *app) override;
    void ShowDesktop();
    void MinimizAllWin();
    // 0 normal, 1 while minimising for the shown desktop, 2 desktop shown.
    int GetShowDesktopState() const;
    void SetFullScreenApp(BorvAppWindow *app, bool on) override;
    BorvAppWindow *GetFullScreenApp(ScreenBaseIf *screen) const;
    // A key's release reaches the top app window's KeyPress; `receiver` is the widget the key
    // went to: a key pressed into a text field (a search typed and picked with Return) belongs to
    // the field, and its release is nobody's shortcut.
    void HandleKeyEvent(QKeyEvent *event, QObject *receiver = nullptr);
    void HandleMouseEvent(QMouseEvent *event);
    // How many mouse and key events the main dialog handed in (diagnostics).
    int MouseEventCount() const;
    int KeyEventCount() const;
    // Rebuilds the idle tasks that hide the cursor and the focus frame: per available screen, the
    // full-screen app or else the top-most app window when it is maximised, if the user's
    // hide-mouse setting is on and the window supports hiding. The screen under the cursor also
    // gets the cursor task. An unchanged window keeps its tasks (their timers go on).
    void CheckIdleTask() override;

public slots:
    void SlotActivatePendingApp();
    void SlotDelayLaunchApp();
    void SlotRemoveInvalidApp();
    void SlotAppIconChecked(BorvAppWindow *pApp, bool blToggled);
    void SlotChangeScreen(ScreenBaseIf *pPrev, ScreenBaseIf *pNew) override;

private:
    explicit WindowMgr(QObject *parent);
    void RegSignal();
    bool IsCntSuffToCreateApp(BORV_APP type, ScreenBaseIf *screen, int id, QWidget *anchor);
    void Manage(BorvBaseWindow *window);
    void Prune();
    void WatchAnchorEntry(QObject *object);
    void ForgetAnchorEntry(QObject *gone);
    QList<ScreenBaseIf *> AvailableScreens() const;

    class Private;
    std::unique_ptr<Private> d;
};
