#pragma once
// The "Broadcast" tab of the IP speaker app (tab 1), on IpSpeakerHostListTab (the bar, the rows,
// the page bar, the hint, the load and the delete): the host's broadcast tasks as rows
// (IpSpeakerBroadcastListDelegate), each unfolding to its timing, with its target as a link that
// opens the speakers it reaches (IpSpeakerDevicesWin). The button bar adds (the add broadcast
// wizard), deletes, edits (IpSpeakerBroadcastEditorWin), enables and disables tasks (a manager
// only; the row menu repeats them); a double click edits. Delete, Edit and Enable wait for a
// selection.
//
// Rows come from "BORV.Vantory.IPSpeaker.Broadcast" "Enum"; each load reloads the host's audio
// patterns ("BORV.Vantory.AudioPattern" "List"), whose names the rows show. The tab loads on
// Refresh (the app window's tab click and its first show), the "ipSpeakerGrpUpdate" push (a
// group's name is a row's target), a save in the editor and the end of every status change and
// delete. A failed load keeps the rows; a failed status change says the server's reason, is
// written to the journal and the reload shows the server's state. "UpdateStatus" and "Delete"
// send the selected ids as "ids". The selection is kept by task id. With no task, a hint stands
// in the list's place (with a link to Add for a manager). GUI thread only.

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "apps/ipspeaker/IpSpeakerHostListTab.h"
#include "webapi/WebSocketUtils.h"

class BorvBaseWindow;
class BorvMenuButton;
class Destructible;
class IpSpeakerBroadcastListDelegate;
class QPushButton;

class IpSpeakerBroadcastWidget : public IpSpeakerHostListTab
{
    Q_OBJECT
public:
    explicit IpSpeakerBroadcastWidget(QWidget *parent);
    ~IpSpeakerBroadcastWidget() override;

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
    IpSpeakerBroadcastListDelegate *GetDelegate() const { return m_delegate; }
    BorvMenuButton *GetEnableMenu() const { return m_enableMenu; }
    QPushButton *GetEnableEntry() const { return m_enableEntry; }
    QPushButton *GetDisableEntry() const { return m_disableEntry; }
    int GetTaskCount() const { return m_taskCount; }
    QModelIndex IndexOfId(int id) const;
    bool SelectTask(int id);
    // The window last opened by Add, Edit or a target link.
    BorvBaseWindow *GetLastWindow() const { return m_lastWindow.data(); }

signals:
    void SigAdoPatternUpdateDone();
    // The pattern list's reload failed (the list is empty now).
    void SigAdoPatternUpdateFailed();

public slots:
    void SlotAdd() override;
    void SlotEnable();
    void SlotDisable();
    void SlotEdit() override;
    void SlotUpdateBtnStatus() override;
    void SlotExpandBtnClicked(QModelIndex Index);
    void SlotOpenDevicesWin(QModelIndex Index);

protected:
    void BeforeLoad() override;
    void OnListReply(bool success, const Json::Value &data) override;

private:
    void InitUi();
    void InitSignal();
    void UpdateStatus(bool enable);
    void OpenModal(BorvBaseWindow *window);
    void SlotWebsocketUpdate(WEBSOCKET_MSG_CMD cmd, Json::Value data);
    void UpdateStatusBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void UpdateAdoPatternListBack(bool success, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);

    BorvMenuButton *m_enableMenu = nullptr;
    QPushButton *m_enableEntry = nullptr;
    QPushButton *m_disableEntry = nullptr;
    IpSpeakerBroadcastListDelegate *m_delegate = nullptr;
    QPointer<BorvBaseWindow> m_lastWindow;

    QList<IpSpeakerBroadcastTask> m_tasks;
    int m_taskCount = 0;
    Json::Value m_patternJson;
    QList<IpSpeakerAudioPattern> m_patterns;
};
