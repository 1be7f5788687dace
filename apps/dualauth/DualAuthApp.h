#pragma once
// The dual-authentication app (app type 56): the rules of one server as card rows, with Add
// (the add wizard), Edit (the editor of the one selected rule), Enable, Disable and Delete of
// the selected rules, a keyword filter that reloads, and a link from each rule's profile to the
// users app. One "List" call loads rules, accounts and profiles into the store that the editor
// and the wizard read; it is repeated after every change, after a save of the editor or the
// wizard, on the server's "userUpdate" push and when the users app reports changed accounts.
// At most one request is pending: a new one aborts the previous. A reply is read where it was
// parsed (its records taken into the store's maps there); the rows go in kFillStepRows a turn of
// the event loop, the first step in the reply's own turn, and the selection, by rule id, and
// the scroll place, by the rule at the top, are restored when the last are in (a newer reply
// while one goes in keeps what was shown before the older). GUI thread only.

#include <json/json.h>

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QSharedPointer>
#include <QVariant>
#include <memory>
#include <string>

#include "webapi/WebApiInfo.h"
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
class BorvWebApiCallback;
class DualAuthRuleModel;
class RowsByTurns;
class UserPhotoManager;
class ViewPlaceKeeper;

// Empties map and copies every element of data[arrayKey] that has idKey into it under that
// member read as unsigned (a later element replaces an earlier one of the same key); a missing
// or null array member leaves map as it was, a member that is no array empties it. Reads at
// most DualAuthApp::kMaxRecords elements.
void ParseJsonToMap(QMap<uint, Json::Value> &map, const Json::Value &data, const std::string &idKey,
                    const std::string &arrayKey);
// The same walk, keeping the keys in array order (duplicates kept).
void FillSequenceFromJson(QList<uint> &list, const Json::Value &data, const std::string &idKey,
                          const std::string &arrayKey);
// A "List" reply read as the window takes it in (on the parse thread for a reply the web API
// delivers): the rule order and the rule, account and profile maps as FillSequenceFromJson and
// ParseJsonToMap read them (has*: the member was there, else the store keeps its map), the
// built-in profiles 1 and 2 under the names given, in the profiles and in the rules'
// "dualAuthPrivProfileName".
class DualAuthListRead : public WebApiPrepared
{
public:
    QList<uint> order;
    QMap<uint, Json::Value> rules;
    QMap<uint, Json::Value> users;
    QMap<uint, Json::Value> profiles;
    bool hasOrder = false;
    bool hasUsers = false;
    bool hasProfiles = false;
};
// take: the records are swapped out of data, not copied.
std::shared_ptr<DualAuthListRead> ReadDualAuthList(Json::Value &data, bool take, const QString &managerName,
                                                   const QString &spectatorName);
// The empty list's hint with "add" as a bold link to "#ADD".
QString GetAddHint();

class DualAuthApp : public BorvAppWindow
{
    Q_OBJECT
public:
    // Elements read from one array of a list reply, at most.
    static constexpr int kMaxRecords = 20000;
    // Rows a turn of the event loop while a reply's rows go in.
    static constexpr int kFillStepRows = 500;

    DualAuthApp(int crvId, ScreenBaseIf *screen);
    ~DualAuthApp() override;

    QString GetHelpIndex() override;
    // Sign-out: the pending request is dropped.
    void Abort() override;

    void LoadCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void ActionCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SendActionWebApi(QString method);
    // The "List" reply's callback: it reads the reply on the parse thread.
    QSharedPointer<BorvWebApiCallback> MakeLoadCallback();
    // While a reply's rows are still going in.
    bool IsFilling() const { return m_filling; }
    // The rule rows' uids of the selection, comma-joined in selection order.
    QString SelectedUids() const;

    DualAuthStore *GetDualAuthStore() const { return m_store; }
    DualAuthRuleModel *GetModel() const { return m_model; }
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
    // Empties the rows (keeping the selection and scroll place to restore) and starts the fill.
    void RefreshModel();
    // The next kFillStepRows rows; the selection, the scroll place, the page count, the hint and
    // the buttons after the last.
    void FillStep();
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
    DualAuthRuleModel *m_model = nullptr;
    std::unique_ptr<RowsByTurns> m_turns;
    bool m_filling = false;
    // The place the list had before the reload, put back once the rows are in.
    std::unique_ptr<ViewPlaceKeeper> m_place;
    UserPhotoManager *m_photos = nullptr;
    DualAuthStore *m_store = nullptr;
    QList<uint> m_ruleOrder;
    int m_reqId = 0;
};
