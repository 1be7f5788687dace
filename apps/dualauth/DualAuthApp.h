#pragma once
// The dual-authentication app (app type 56): the rules of one server as card rows, with Add
// (the add wizard), Edit (the editor of the one selected rule), Enable, Disable and Delete of
// the selected rules, a keyword filter that reloads, and a link from each rule's profile to the
// users app. One "List" call loads rules, accounts and profiles into the store that the editor
// and the wizard read; it is repeated after every change, after a save of the editor or the
// wizard, on the server's "userUpdate" push and when the users app reports changed accounts.
// At most one request is pending: a new one aborts the previous. The selection survives a
// reload by rule id. GUI thread only.

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QSharedPointer>
#include <string>

#include "webapi/WebSocketUtils.h"
#include "widget/window/BorvAppWindow.h"

class BorvButton;
class BorvCategoryPageBar;
class BorvFilterTextBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMultiSelectListView;
class Destructible;
class DualAuthStore;
class QPushButton;
class QStackedLayout;
class QStandardItemModel;
class UserPhotoManager;

// Empties map and copies every element of data[arrayKey] that has idKey into it under that
// member read as unsigned (a later element replaces an earlier one of the same key); a missing
// or null array member leaves map as it was, a member that is no array empties it. Reads at
// most DualAuthApp::kMaxRecords elements.
void ParseJsonToMap(QMap<uint, Json::Value> &map, const Json::Value &data, const std::string &idKey,
                    const std::string &arrayKey);
// The same walk, keeping the keys in array order (duplicates kept).
void FillSequenceFromJson(QList<uint> &list, const Json::Value &data, const std::string &idKey,
                          const std::string &arrayKey);
// The empty list's hint with "add" as a bold link to "#ADD".
QString GetAddHint();

class DualAuthApp : public BorvAppWindow
{
    Q_OBJECT
public:
    // Elements read from one array of a list reply, at most.
    static constexpr int kMaxRecords = 20000;

    DualAuthApp(int crvId, ScreenBaseIf *screen);
    ~DualAuthApp() override;

    QString GetHelpIndex() override;
    // Sign-out: the pending request is dropped.
    void Abort() override;

    void LoadCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void ActionCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SendActionWebApi(QString method);
    // The rule rows' uids of the selection, comma-joined in selection order.
    QString SelectedUids() const;

    DualAuthStore *GetDualAuthStore() const { return m_store; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    // The hint page, made when the list is first empty or this asks.
    BorvHintPanel *GetHint() const;
    BorvFilterTextBar *GetKeywordBox() const { return m_keyword; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    UserPhotoManager *GetPhotoManager() const { return m_photos; }
    const QList<uint> &GetRuleOrder() const { return m_ruleOrder; }
    int GetRequestId() const { return m_reqId; }
    bool IsHintShown() const;

signals:
    void SigCollapseListView();

public slots:
    void SlotAdd();
    void SlotEdit();
    void SlotRefresh();
    void SlotSendLoadWebApi();
    void SlotOpenUserApp(const QModelIndex &Index);
    void SlotUpdateButtonStatus();
    void SlotEnable();
    void SlotDisable();
    void SlotDeletePrompt();
    void SlotDelete();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &data);

private:
    void RefreshModel();
    void UpdateEmptyPanel();
    // Makes the hint page with its text, in the stack behind the list.
    void MakeHint(const QString &text);
    void CreateDelegate();
    void InitUi();
    void InitButtonBar();
    void InitListView();
    void InitSignal();
    void AbortPending();
    QModelIndexList SelectedRows() const;

    QWidget *m_content = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    BorvFilterTextBar *m_keyword = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    QStandardItemModel *m_model = nullptr;
    UserPhotoManager *m_photos = nullptr;
    DualAuthStore *m_store = nullptr;
    QList<uint> m_ruleOrder;
    int m_reqId = 0;
};
