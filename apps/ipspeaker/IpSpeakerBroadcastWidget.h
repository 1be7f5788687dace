#pragma once
// The "Broadcast" tab of the IP speaker app (tab 1): the host's broadcast tasks as rows
// (IpSpeakerBroadcastListDelegate), each unfolding to its timing, with its target as a link that
// opens the speakers it reaches (IpSpeakerDevicesWin). The button bar adds (the add broadcast
// wizard), deletes, edits (IpSpeakerBroadcastEditorWin), enables and disables tasks (a manager
// only; the row menu repeats them); a double click edits.
//
// Rows come from "BORV.Vantory.IPSpeaker.Broadcast" "Enum" (every task, one request; the page bar
// shows the count and its buttons reload the same list); each load reloads the host's audio
// patterns ("BORV.Vantory.AudioPattern" "List"), whose names the rows show. The tab loads on
// Refresh (the app window's tab click and its first show), the "ipSpeakerGrpUpdate" push (a
// group's name is a row's target), a save in the editor and the end of every status change and
// delete. A failed load keeps the rows; a failed change or delete is written to the journal and
// the reload shows the server's state. "UpdateStatus" and "Delete" send the selected ids as
// "ids". The selection is kept by task id. With no task, a hint stands in the list's place (with
// a link to Add for a manager). GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "webapi/WebSocketUtils.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvBaseWindow;
class BorvButton;
class BorvButtonBar;
class BorvCategoryPage;
class BorvCategoryPageBar;
class BorvHintPanel;
class BorvMenuButton;
class BorvMsgWidget;
class BorvMultiSelectListView;
class Destructible;
class IpSpeakerBroadcastListDelegate;
class QPushButton;
class QStandardItemModel;

class IpSpeakerBroadcastWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    explicit IpSpeakerBroadcastWidget(QWidget *parent);
    ~IpSpeakerBroadcastWidget() override;

    void Refresh();
    void UpdateAdoPatternList();
    // The rows as a successful "Enum" reply with this data leaves them (the selection kept by
    // task id; without a task array the rows are emptied and nothing else changes).
    void ApplyTasks(const Json::Value &data);
    // The audio pattern array of the last "List" reply (null before the first success).
    Json::Value GetAdoPatternJsonList() const { return m_patternJson; }
    // The names of the listed tasks, in reply order.
    QStringList GetBroadcastNameList() const;
    QString GetHelpIndex() override;
    // The record of the first selected row (the editors' form); null with no selection.
    Json::Value GetCurRowPageJsonData() const;

    // The parts, for the app window, the tests and the gallery.
    BorvMultiSelectListView *GetListView() const { return m_listView; }
    QStandardItemModel *GetModel() const { return m_model; }
    IpSpeakerBroadcastListDelegate *GetDelegate() const { return m_delegate; }
    BorvButton *GetAddButton() const { return m_addBtn; }
    BorvButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvButton *GetEditButton() const { return m_editBtn; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    BorvCategoryPageBar *GetPageBar() const { return m_pageBar; }
    bool IsHintShown() const;
    QString GetHintText() const;
    int GetTaskCount() const { return m_taskCount; }
    int GetLoadCount() const { return m_loadCount; }
    QModelIndex IndexOfId(int id) const;
    QList<int> GetSelectedIds() const;
    bool SelectTask(int id);
    BorvMsgWidget *GetLastMessage() const { return m_lastMsg.data(); }
    // The window last opened by Add, Edit or a target link.
    BorvBaseWindow *GetLastWindow() const { return m_lastWindow.data(); }

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigAdoPatternUpdateDone();
    // The pattern list's reload failed (the list is empty now).
    void SigAdoPatternUpdateFailed();

public slots:
    void SlotLoadList();
    void SlotAdd();
    void SlotDelete();
    void SlotEnable();
    void SlotDisable();
    void SlotEdit();
    void SlotUpdateBtnStatus();
    void SlotExpandBtnClicked(QModelIndex Index);
    void SlotOpenDevicesWin(QModelIndex Index);

private:
    void InitUi();
    void InitSignal();
    void UpdateEmptyStyle();
    void UpdateStatus(bool enable);
    void DoSendDeleteWebApi();
    void OpenModal(BorvBaseWindow *window);
    void SlotWebsocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data);
    void LoadListBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void UpdateStatusBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void DeleteBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);
    void UpdateAdoPatternListBack(bool success, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);

    BorvButtonBar *m_buttonBar = nullptr;
    BorvButton *m_addBtn = nullptr;
    BorvButton *m_deleteBtn = nullptr;
    BorvButton *m_editBtn = nullptr;
    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    BorvMultiSelectListView *m_listView = nullptr;
    QStandardItemModel *m_model = nullptr;
    IpSpeakerBroadcastListDelegate *m_delegate = nullptr;
    BorvHintPanel *m_hint = nullptr;
    BorvCategoryPageBar *m_pageBar = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
    QPointer<BorvBaseWindow> m_lastWindow;

    QList<IpSpeakerBroadcastTask> m_tasks;
    int m_taskCount = 0;
    Json::Value m_patternJson;
    QList<IpSpeakerAudioPattern> m_patterns;
    int m_loadCount = 0;
};
