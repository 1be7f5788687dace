#pragma once
// The frame of a category list app: a resizable left panel with the category tree beside the
// app's list area. It drives two loads through the app's web-API store: the category counts
// (one request with the frame's count method asking for no records) and the list page of the
// selected entry (the store's own Load with the parameters the app builds for that entry);
// when nothing needs the selection first, both go out together. The app plugs in through
// BorvCategoryDelegate; counts and rows stay current by polling (EnableAutoUpdate) or push
// messages (EnableWebSocket, the app calling UpdateCategWithWsData).
//
// Every count reply builds a new tree; a failed count request keeps the tree it has and shows
// the server's error. Polled counts and pushed records change the tree in place with its
// signals and updates held, so that no selection reloads the list halfway and one repaint
// follows a burst. A pushed record is applied once: only when it is newer than its server's
// count timestamp, and never twice (a replay after a reconnection, or the same record by push
// and poll).
//
// Layer mode CATEG_SERVER_LAYER puts a "server" category first (recording servers); entering
// a server shows its categories with a go-back button. The app changes the category and
// reloads on SigChangeCategory. GUI thread only.

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QTreeWidgetItem>
#include <QWidget>

#include <json/json.h>

#include <memory>
#include <string>

#include "core/JsonValuePtr.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/Destructible.h"
#include "widget/category/BorvCategoryTreeWidget.h"

class BorvAutoUpdateDelegate;
class BorvCategoryDelegate;
class BorvContextMenu;
class BorvPendingMenuEntries;
class BorvWebApiCallback;
class BorvWsUpdateDelegate;
class CategoryResizePanel;
class QPushButton;
class QVBoxLayout;
class WebApiAutoUpdate;
class WebSocketAutoUpdate;

class BorvCategory : public QWidget
{
    Q_OBJECT
public:
    BorvCategory(QWidget *parent, CATEG_MULTI_LAYER_MODE mode);
    ~BorvCategory() override;

    void SetWebApiStore(QSharedPointer<BorvWebApiStore> store);
    void SetDelegate(BorvCategoryDelegate *delegate);
    void UpdateJsonRuleByDelegate();
    void SetCountMethod(QString method);
    void SetCurrentCateg(QString categ);
    QString GetCurrentCateg() const;
    void SetCheckTotalCount(bool check);
    // On the server layer a click on a server enters it, the name as well as its count (off by
    // default: the tree then enters only from the count or a double click). For a list whose
    // server layer shows no rows, where a chosen server is otherwise a dead end.
    void SetEnterServerOnClick(bool on) { m_enterOnClick = on; }
    void SetPreSelectedEntryId(QString id);
    void SetEntryTextMap(const QMap<QString, QMap<QString, QString>> &map);
    void SetTreeWidgetLockable(QObject *lockable);
    void SetContentWidget(QWidget *widget);
    void SetCategoryResizable(bool resizable);
    void HideLeftPanel();
    void ShowLeftPanel();
    void AddContextMenuItem(StrTable::StringID id, const char *member, QWidget *widget, QObject *receiver);
    // Choosing the item acts as a click on the button.
    void AddContextMenuItem(StrTable::StringID id, QWidget *button);
    void AddContextMenuSeparator();
    void InitShortcutSignal();
    void EnableAutoUpdate(BorvAutoUpdateDelegate *delegate);
    void EnableWebSocket(BorvWsUpdateDelegate *delegate);
    void SilentUpdateCategByAutoUpdate();

    // The count request and, when nothing needs the selection first, the list page beside it.
    // A silent load never stacks on a pending count request and emits no SigBeforeLoad/SigLoad.
    void Load(bool blSilent, const bool &blOnlyUpdateCount);
    // Reloads, keeping the selected entry.
    void Refresh();
    void AbortWebapi(const bool &blKeepStore);
    bool ManualSelectEntry(QString id);
    Json::Value GetCurrentEntry() const;
    int GetCurrentEntryCount() const;
    bool IsCurrentEntryAll() const;
    int GetTotalCount() const;
    bool IsSecondLayer() const;
    bool IsInSecondLayer() const;
    bool IsNoAllMode() const;
    bool IsCategLoading() const { return m_categLoading; }
    bool IsStoreLoading() const { return m_storeLoading; }
    bool IsLoading() const;
    // true: the parameters of the last list load; false: those of the last count load.
    const Json::Value &GetCategoryLoadParam(bool list) const;
    // Polled counts; true when the selection fell back and the list was reloaded.
    bool UpdateCateg(const Json::Value &data, int timestamp);
    void UpdateCategWithWsData(const QList<Json::Value> &items);
    void RetranslateUi();

    BorvCategoryTreeWidget *GetTreeWidget() const { return m_tree; }
    CategoryResizePanel *GetLeftPanel() const { return m_panel; }
    // The button back to the servers (a central host's second layer), made when first shown or
    // asked for.
    QPushButton *GetGoBackButton() const;
    WebApiAutoUpdate *GetAutoUpdate() const { return m_autoUpdate; }
    WebSocketAutoUpdate *GetWebSocketUpdate() const { return m_wsUpdate; }
    // The entries' menu, made when first opened or asked for (entries added before wait).
    BorvContextMenu *GetContextMenu() const;
    int GetCountReqId() const { return m_countReqId; }
    int GetCurrentServerId() const { return m_serverId; }
    const Json::Value &GetCategoryData() const { return m_categData; }
    // The count timestamp of a server (0 when none is known).
    qint64 GetCountTimestamp(int serverId) const { return m_countTimestamps.value(serverId); }

    static QString GetStringKey(const Json::Value &item, const char *member);

    // The title of the layer below the servers (the chosen server's name).
    QString GetSecondLayerTitle() const { return m_secondLayerTitle; }

signals:
    void SigBeforeLoad();
    void SigLoad();
    void SigChangeCategory(bool blToServerLevel);
    void SigSetFilterSource(int CrvId);
    void SigEntrySelected();
    void SigStoreLoaded();
    // A count request failed; the tree was kept and the error shown (message as shown).
    void SigCountFailed(QString strMessage);
    // The count's reply was larger than the client reads (before SigCountFailed). An app that
    // connects to it says so on its list (ListReplyCut's note) and no box is shown; otherwise the
    // box says it in the same words.
    void SigCountRefused();
    // A count reply was applied to the tree, a silent one too (SigLoad follows only loud ones).
    void SigCountsApplied();

public slots:
    void SlotEntrySelected();
    void SlotLocalDataCategoryReady(JsonValuePtr data, JsonValuePtr params);
    void SlotLocalDataRecordReady(JsonValuePtr records, JsonValuePtr params);
    void SlotChangeToNonServerLayer(int CrvId, QString strName, bool blNeedPreviousBtn);
    void SlotChangeToServerLayer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CountBack(bool success, const Json::Value &data, const Json::Value &params,
                   QSharedPointer<Destructible> owner);
    void SetCateg(const std::string &categ, bool blOnlyUpdateCount);
    void UpdateCategTree(const std::string &categ, int timestamp);
    void CreateTree();
    void EnterClickedServer(QTreeWidgetItem *item);
    bool IsParallelable() const;
    bool IsOnServerLayer() const;
    void UpdateCategoryWidth();
    // Widens the left panel (up to the skin's most) so that every entry's name and count show
    // whole: a count of seven digits leaves no room for "All Status" in the least width.
    void FitPanelToEntries();
    void UpdatePreviousBtn();
    Json::Value WithBaseParams(Json::Value params) const;
    void UpdateDateCount(const Json::Value &record, int delta);
    // The count timestamps of a count reply or of polled counts ("recCntTmstmp": a number for
    // the current server, or an object of server id to timestamp); keepNewer keeps a newer one.
    void ReadCountTimestamps(const Json::Value &counts, bool keepNewer);
    void UpdateKeyCount(const std::string &categ, const QString &key, int delta);

    CategoryResizePanel *m_panel = nullptr;
    QWidget *m_treeContainer = nullptr;
    QVBoxLayout *m_containerLayout = nullptr;
    QString m_countMethod;
    std::string m_categ;
    QSharedPointer<BorvWebApiStore> m_store;
    Json::Value m_rule;
    VTRYJson::Validator m_validator;
    Json::Value m_categData;
    BorvCategoryDelegate *m_delegate = nullptr;
    BorvCategoryTreeWidget *m_tree = nullptr;
    mutable BorvContextMenu *m_menu = nullptr;
    // The menu's parent, as the category had it when made; the entries added before the menu.
    QPointer<QWidget> m_menuParent;
    std::unique_ptr<BorvPendingMenuEntries> m_pendingMenu;
    QPointer<QObject> m_lockable;
    WebApiAutoUpdate *m_autoUpdate = nullptr;
    WebSocketAutoUpdate *m_wsUpdate = nullptr;
    Json::Value m_listParam;
    Json::Value m_countParam;
    QString m_preSelectedId;
    mutable QPushButton *m_goBack = nullptr;
    bool m_checkTotal = false;
    int m_countReqId = 0;
    int m_serverId = 0;
    bool m_storeLoading = false;
    bool m_categLoading = false;
    QMap<int, qint64> m_countTimestamps;
    // Pushed records applied since the last count reply, per server (compact JSON).
    QMap<int, QSet<QString>> m_appliedRecords;
    bool m_inSecondLayer = false;
    bool m_enterOnClick = false;
    QString m_secondLayerTitle;
    CATEG_MULTI_LAYER_MODE m_mode;
    QMap<QString, QMap<QString, QString>> m_entryTextMap;
    QSharedPointer<BorvWebApiCallback> m_countCallback;
};
