#pragma once
// The device tab of the Transactions app: every POS device the connected host knows (its own and
// its recording servers') as card rows (TransListDelegate) in a category frame whose tree groups
// them by status ("pos_status", TransWebApiDelegate, with the server's "CountByCategory" counts).
// Rows come from one "BORV.Vantory.Transactions.Device" "Enum" per load, filtered by the chosen
// entry, rebuilt whole each time (CreateStandItem); the row of a pending ManualSelect, else the
// first, becomes current. A "POSUpdate" push reloads silently (never while a load is
// outstanding), a "camUpdate" repaints; a paired camera's snapshot repaints its row. The button
// bar adds, deletes, edits, enables and disables (ButtonStatesOf; the row menu repeats the
// enabled ones); "Enable", "Disable" and "Delete" send the chosen ids as JSON text ("ids", IdsText)
// to the app window's server, a refusal is said in the server's words, and every reply reloads.
// Delete asks first, naming how many devices go, and starts on keeping the recorded files. With
// no device at all a hint stands in the frame's place (with a link to Add for a user who may
// add); a failed load says so there, and a list the server cut or sent larger than the client
// reads says so above the list (BorvCategoryPage::ShowListCut; StateOf). A full load asks its app window for the mask (SigShowMask
// true) and gives it back (false) once the load's rows are in the list, whether it succeeded or
// not: the frame reports the counts before the chosen entry's rows have come. Add opens the add
// wizard (TransAddWizard) modal over the app window; the device it saves arrives through the
// server's push. Edit opens the device editor (TransEditWindow) on the first selected row, modal
// over the app window. Also keeps CreateStandItem, the record reader of a row.
// GUI thread only.

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "player/preview/PreviewPlayerParam.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/OwnedRequests.h"
#include "webapi/WebSocketUtils.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvButton;
class BorvButtonBar;
class BorvCategory;
class BorvCategoryPage;
class BorvHintPanel;
class BorvMenuButton;
class BorvMultiSelectListView;
class Destructible;
class QPushButton;
class QStackedLayout;
class QStandardItem;
class QStandardItemModel;
class TransListDelegate;
class TransWebApiDelegate;

class TransListPage : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // What a selected row brings to the button states.
    struct Row
    {
        int id = 0;
        int status = 0;
        bool enabled = false;
    };
    struct Privileges
    {
        bool edit = false;       // operation 51
        bool addDelete = false;  // operation 52
        bool enable = false;     // operation 53
    };
    struct ButtonStates
    {
        bool enable = false;
        bool disable = false;
        bool del = false;
        bool edit = false;
        bool enableMenu = false;
    };

    explicit TransListPage(QWidget *parent);
    ~TransListPage() override;

    // A new item, owned by the caller; POS_IDX_EXPANDED is left unset.
    static QStandardItem *CreateStandItem(const Json::Value &record);
    // The buttons over a selection: a device of status 9 or more blocks them all.
    static ButtonStates ButtonStatesOf(const QList<Row> &rows, const Privileges &privileges);
    static Privileges CurrentPrivileges();
    // The "ids" parameter: the ids as the compact JSON text of an int array, with its line feed.
    static QString IdsText(const QList<int> &ids);
    // The hint shown when there is no device: with a link to Add for a user who may add.
    static QString HintTextFor(bool mayAdd);
    // The delete question for count devices.
    static QString DeleteQuestion(int count);
    // What the page shows after a load: the rows (also a category without any, or a list the
    // server cut, each with its own note), the add hint of a host that has no device at all, the
    // failure in place of the list, or a list refused as larger than the client reads (its note
    // alone: no hint, no invitation to add).
    enum ListState
    {
        LIST_ROWS,
        LIST_NO_DEVICE,
        LIST_FAILED,
        LIST_REFUSED,
    };
    // replied: the "Enum" succeeded; refused: it failed as too large; records: the rows it
    // brought; categoryTotal: the devices the counts gave for every status.
    static ListState StateOf(bool replied, bool refused, int records, int categoryTotal);

    // What a row's play button opens: a POS preview of the paired camera, camera 0 when the
    // camera may not be watched or there is none. False (nothing opened) for a device that is not
    // normal.
    static bool PreviewParamOf(const QModelIndex &index, PreviewPlayerParam *param);

    void ManualSelect(int devId);
    QString GetHelpIndex() override;
    // Whether the last "Enum" failed (the page then says so in place of the list).
    bool IsLoadFailed() const { return m_listState == LIST_FAILED; }
    ListState GetListState() const { return m_listState; }

    // The parts, for the app window, the tests and the gallery.
    BorvCategory *GetCategory() const { return m_category; }
    BorvCategoryPage *GetCategoryPage() const { return m_page; }
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    TransListDelegate *GetDelegate() const { return m_delegate; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    bool IsHintShown() const;
    // The hint, made now when no load has shown it yet.
    BorvHintPanel *GetHintPanel();
    QString GetHintText();
    QList<int> GetSelectedIds() const;
    int GetPendingSelection() const { return m_pendingSelect; }
    // The window or message the page opened last (delete question, refusal, not-available note).
    QWidget *GetLastOpened() const { return m_lastOpened.data(); }

signals:
    void SigShowMask(bool blMask);

public slots:
    void SlotRefreshPage(bool blSilent = false);
    void SlotUpdateEnumData(const BorvWebApiStore *store, const RecordPtrList &records);
    void SlotUpdateButtonStatus();
    void SlotAdd();
    void SlotEdit();
    void SlotSetEnable();
    void SlotSetDisable();
    void SlotDelete();
    void SlotDoDelete(bool blKeep);
    void SlotOpenPreview(QModelIndex index);
    void SlotToggleExpList(QModelIndex Index);
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD cmd, const Json::Value &data);

private:
    void InitButtonBar();
    void InitListArea(QWidget *area);
    // The hint is made when a load first shows it (or it is asked for), with the text the list's
    // state gives it.
    BorvHintPanel *Hint();
    QString HintText() const;
    void RetranslateUi();
    void DoActionWebapi(const QString &method, const Json::Value &extra);
    void DoActionWebapiBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void ShowNotAvailable();
    QList<Row> SelectedRows() const;
    QModelIndexList SelectedIndexes() const;
    void GiveMaskBack();

    QSharedPointer<BorvWebApiStore> m_store;
    TransWebApiDelegate *m_categDelegate = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    QStackedLayout *m_stack = nullptr;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    TransListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QHash<int, QStandardItem *> m_itemById;
    QPointer<QWidget> m_lastOpened;
    int m_pendingSelect = 0;
    ListState m_listState = LIST_ROWS;
    // A full load's mask request not yet given back.
    bool m_maskAsked = false;
    // The clicks' requests (actions) still running: aborted with the page.
    OwnedRequests m_actionRequests;
};
