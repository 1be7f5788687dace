#pragma once
// The application centre (app type 15): the add-ons of one server (0: the signed-in one) by
// category tab, searched by keyword, one add-on's page, a back and forward history of what was
// shown, the update count on the "Running" tab and (signed-in server only) on the app icon.
// At construction it asks "BORV.Vantory.AddOns" "GetUpdateInfo" v2 and "BORV.Vantory.AppCenter"
// "List" v1 and stays masked until the first list arrives (a failed first list says so in the
// hint page). It reloads the list whenever the task queue reports a finished add-on service
// task and follows the "applicationUpdate" push. List elements whose "id" is no add-on number
// this client knows (0 to 25) are skipped. Records are never removed: the
// maps' values stay where they are for the window's life (QMap nodes, never copied), and the
// pages, groups and item widgets hold references to them. An add-on's Open runs its own app
// window through the window manager. Run and Stop wait for the server: "CheckEnableDone" is
// asked again every second (SetPollInterval) until it says done, and at most two minutes by the
// window's clock (SetClock) before a notice says the wait ended; a failed "Operation" shows its
// error. Update polls the download progress once a second until 100. GUI thread.

#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QVariant>

#include <functional>

#include "apps/appcenter/AppCntrItemStatus.h"
#include "webapi/WebSocketUtils.h"
#include "widget/window/BorvAppWindow.h"

class AppCntrCategPage;
class AppCntrContentWidget;
class BorvButton;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvLeftTabSinglePageWidget;
class BorvNavigationButton;
class BorvMsgWidget;
class BorvProgressWidget;
class BorvWebApiCallback;
class Destructible;
enum ADDON_SERVICE : int;

class AppCntrWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    // List elements read from one reply, at most.
    static constexpr int kMaxApps = 1024;

    AppCntrWidget(int crvId, ScreenBaseIf *screen);
    ~AppCntrWidget() override;

    // A history entry: {"tag": t}, {"application": a} or {"keyword": text} in a QVariant.
    static QVariant TagEntry(APPLICATION_TAG tag);
    static QVariant AppEntry(APPLICATION app);
    static QVariant KeywordEntry(const QString &keyword);

    void SetDefaultOpenApp(APPLICATION app);
    APPLICATION GetDefaultOpenApp() const { return m_defaultOpenApp; }
    void OpenDecs(APPLICATION app);
    void ChangeShowPage(APPLICATION_TAG tag, const QString &keyword, bool keepContent);
    void UpdateAppList(QSharedPointer<BorvWebApiCallback> callback);
    void UpdateStatusMap(const Json::Value &appList);
    // The window-free halves of UpdateStatusMap and of the "applicationUpdate" push: the list
    // merged into the maps (at most kMaxApps elements, known add-on numbers only), and the push
    // applied to the first record of its service number (false when no record has it).
    static void MergeAppList(QMap<APPLICATION, AppCntrItemStatus> &statusMap,
                             QMap<APPLICATION_TAG, AppCntrTag> &tagMap, const Json::Value &appList);
    static bool ApplyAppUpdate(QMap<APPLICATION, AppCntrItemStatus> &statusMap, const Json::Value &data);
    int GetUpdateAvailableCount() const;
    void CheckUpdateAvailable();
    void GetUpdateInfo();
    void OpenApplication(APPLICATION app);
    void OpenDownloadWidget(APPLICATION app);
    void ClearStatus();

    void RetranslateUi() override;
    bool IsDirty() override;
    void Activate() override;
    void Abort() override;
    QString GetHelpIndex() override;
    // {"param": {"defaultOpenApp": n}}: the add-on whose page the first list opens.
    void LaunchCustom(const Json::Value &launch) override;

    const QMap<APPLICATION, AppCntrItemStatus> &GetStatusMap() const { return m_statusMap; }
    const QMap<APPLICATION_TAG, AppCntrTag> &GetTagMap() const { return m_tagMap; }
    AppCntrCategPage *GetCategPage() const { return m_categPage; }
    // The add-on's page; null until an add-on was first opened.
    AppCntrContentWidget *GetContentPage() const { return m_contentPage; }
    BorvHintPanel *GetHintPage() const { return m_hintPage; }
    BorvLeftTabSinglePageWidget *GetTabWidget() const { return m_tabs; }
    BorvNavigationButton *GetNavigation() const { return m_navigation; }
    BorvFilterTextBar *GetSearchField() const { return m_search; }
    BorvButton *GetManualInstallButton() const { return m_manualInstall; }
    QWidget *GetShownPage() const;
    bool IsListLoaded() const { return m_listLoaded; }

    // Operation flows (add-on operations).
    void SendOpWebApi(APPLICATION application, APPLICATION_OPERATION operation, QSharedPointer<Destructible> owner,
                      QSharedPointer<BorvWebApiCallback> handler, const Json::Value &extra);
    void SendEnableDisableOp(APPLICATION application, APPLICATION_OPERATION operation);
    void SendWaitEnable(const Json::Value &params, QSharedPointer<Destructible> owner);
    void ShowCmsChangeMsg(APPLICATION application, APPLICATION_OPERATION operation);
    void CheckSambaEnabled();
    void EmitSambaEnabledDone();
    void FailoverOpenAlertWin();
    void FailoverOpenEnableCMSWin();
    void CMSOpenDisableFailoverWin();
    void CMSOpenConfirmDisableFailoverWin();
    void DoFailoverCrvDisable(QSharedPointer<Destructible> owner);
    void FailOverCloseAlertWinAndContinue();
    void CMSCloseAlertWinAndContinue();
    void StartUpdate(APPLICATION application);
    void RestoreDefault(APPLICATION application);
    void StartProcessMask();
    void ShowProgressBar();
    // Ends an update or restore: the mask goes, the client signs in again (the host's add-on
    // restarted) and then shows notice, when one is given, and the window closes.
    void FinishProcess(const QString &notice = QString());
    static QString ManualInstallName(int service);
    void SlotGetDownloadProcess(int service);
    void SendServiceUpdate(int service);
    // Milliseconds of a steady clock; the wait for "CheckEnableDone" is bounded by it.
    void SetClock(std::function<qint64()> clock);
    // The pause between two "CheckEnableDone" and two "DownloadProgress" requests.
    void SetPollInterval(int ms) { m_pollMs = ms; }
    BorvProgressWidget *GetProgressMask() const;

    void WaitEnableDone(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void WaitEnableDoneBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void CheckSambaEnabledDone(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);
    void EnableSambaDone(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void SlaveCrvDisableBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void UpdateDone(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    // A manual install's update call: a refusal is told and keeps the window; a success says it
    // once the client has signed in again.
    void ManualInstallBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void UpdateRestoreBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void GetDownloadProcessBack(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);
    void SendServiceUpdateBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

    void InitAppListBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void ReloadAppListBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void GetUpdateInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigGetAppReady();
    void SigStatusReloaded();
    void SigCloseAlertWin();
    void SigCheckSambaEnabledDone();

public slots:
    void SlotOpenDecs(AppCntrItemStatus &Status);
    void SlotHandleHistory(const QVariant &Var);
    void SlotManualInstClick();
    // The manual installation wizard's confirmed package: the update from it, under the mask.
    void SlotStartUpdate(int ServiceId, QString strFileName);
    void SlotUpdateAvailable(int, bool blAvailable);
    void SlotHandleOp(APPLICATION App, APPLICATION_OPERATION Op);
    void SlotWebsocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);
    void SlotSearch();

private:
    void InitUi();
    void InitTabs();
    AppCntrContentWidget *EnsureContentPage();
    void SlotTabChanged(const QVariant &key);
    void SlotServiceComplete(ADDON_SERVICE service, bool enabled, int crvId);
    void HandleServerOp(APPLICATION app, APPLICATION_OPERATION op);
    // Yes of a question runs onYes; No or a closed box nothing.
    void Ask(const QString &text, std::function<void()> onYes);
    void Notice(const QString &text);
    using Handler = void (AppCntrWidget::*)(bool, const Json::Value &, const Json::Value &,
                                            QSharedPointer<Destructible>);
    QSharedPointer<BorvWebApiCallback> Back(Handler member);

    QMap<APPLICATION, AppCntrItemStatus> m_statusMap;
    QMap<APPLICATION_TAG, AppCntrTag> m_tagMap;
    APPLICATION m_defaultOpenApp = APPLICATION_NONE;
    bool m_listLoaded = false;
    BorvNavigationButton *m_navigation = nullptr;
    BorvFilterTextBar *m_search = nullptr;
    BorvButton *m_manualInstall = nullptr;
    BorvLeftTabSinglePageWidget *m_tabs = nullptr;
    BorvHintPanel *m_hintPage = nullptr;
    AppCntrCategPage *m_categPage = nullptr;
    AppCntrContentWidget *m_contentPage = nullptr;
    QPointer<BorvProgressWidget> m_progressMask;
    // The service of the manual install under way, and the box that told its refusal.
    int m_manualService = 0;
    QPointer<BorvMsgWidget> m_manualResult;
    std::function<qint64()> m_clock;
    qint64 m_waitStartMs = 0;
    int m_pollMs = 1000;
};
