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
// window through the window manager. GUI thread.

#include <QMap>
#include <QSharedPointer>
#include <QVariant>

#include "apps/appcenter/AppCntrItemStatus.h"
#include "webapi/WebSocketUtils.h"
#include "widget/BorvAppWindow.h"

class AppCntrCategPage;
class AppCntrContentWidget;
class BorvButton;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvLeftTabSinglePageWidget;
class BorvNavigationButton;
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
};
