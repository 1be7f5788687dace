#pragma once
// Cache of each server's home-mode record (server id 0 the signed-in host) and the switch
// between home and away. A manual switch asks the user first unless the user chose to be asked
// no more: the store emits SigConfirmSwitch(crvId, on) and the confirmation box of the user
// interface answers with AnswerConfirm(); with nobody to ask, the switch is refused and
// SigRevertSwitch tells the controls to return. The records follow the server: every switch
// reply reloads, and a home-mode change task of the task queue reloads the servers shown in
// open home-mode windows and the desktop widget panel.
//
// ResetToDefault (sign-out) aborts the running requests, empties the cache, asks again before
// switching and forgets the last task id, so the next server's tasks are not ignored.
// GUI thread only.

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

#include <json/json.h>

#include "store/StorePushLink.h"

class Destructible;

class HomeModeInfo : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHomeModeTaskType = 24;
    static constexpr int kHomeModeApp = 51;
    static constexpr int kWidgetPanelApp = 53;

    explicit HomeModeInfo(QObject *parent = nullptr);
    ~HomeModeInfo() override;

    // "BORV.Vantory.HomeMode" "GetInfo" v1 for a server; an earlier load keeps running.
    int Load(int crvId);
    // The cached record; without one null comes back and a load starts, unless one for that
    // server is running already.
    Json::Value GetJson(int crvId);
    bool IsHomeModeOn(int crvId);
    bool IsHomeModeOnAndStmProfileEnabled(int crvId);
    bool IsCameraApplied(int crvId, int cameraId);
    // "BORV.Vantory.HomeMode" "Switch" v1 at once.
    int Switch(int crvId, bool on);
    // Switches at once when the user chose to be asked no more, else asks (SigConfirmSwitch).
    void ConfirmSwitch(int crvId, bool on);
    // The user's answer to SigConfirmSwitch: yes switches (and with noMoreReminders stops
    // asking until sign-out); no emits SigRevertSwitch(crvId, !on).
    void AnswerConfirm(int crvId, bool on, bool yes, bool noMoreReminders);
    bool IsAskBeforeSwitch() const { return m_askBeforeSwitch; }
    int GetLastTaskId() const { return m_lastTaskId; }
    // Requests sent and not answered yet.
    int GetPendingCount() const { return m_running.size(); }
    // Sign-out; see the header paragraph.
    void ResetToDefault();

    // Reply handlers (public for the global data loader's groups and for tests).
    void LoadCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SwitchCallback(bool ok, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

signals:
    void SigInfoUpdated(int CrvId);
    void SigRevertSwitch(int CrvId, bool blOn);
    // Ask the user to confirm a switch (text of string "home_mode_manual_switch_hint", with the check box
    // "home_mode_no_hint_when_manual_switch"); answer with AnswerConfirm.
    void SigConfirmSwitch(int CrvId, bool blOn);

public slots:
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD Cmd, const Json::Value &jsonData);

private:
    int Send(const char *method, int crvId, const Json::Value &params,
             void (HomeModeInfo::*back)(bool, const Json::Value &, const Json::Value &,
                                        QSharedPointer<Destructible>));
    static int ServerOf(const QSharedPointer<Destructible> &owner);
    void Finished(const QSharedPointer<Destructible> &owner);

    bool m_askBeforeSwitch = true;
    int m_lastTaskId = 0;
    QMap<int, Json::Value> m_records;
    QSet<int> m_running;
    // Running "GetInfo" requests by server id.
    QMap<int, int> m_loading;
};
