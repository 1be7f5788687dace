#pragma once
// The alerts of the live view window, apart from its cells: the alert advanced setting and what
// it configures (the window's alert agent, the beep agent, present only while beeping is on, and
// the preview pop-ups), the queue of previews, the cells' client-side analytics triggers and the
// alert streams of the layout's analytics tasks.
//
// Contract: Fetch asks the server for the advanced setting (one request at a time); its reply
// sets the agent's look and restarts it, the beep agent and the pop-up count. The window queues
// the items its cells show alerting (newest first, at most "maxPopout", the oldest dropped); the
// preview timer opens the queued previews every LiveviewWidget::kAlertPreviewMs and empties the
// queue. The triggers the cells raise are sent to their servers in one request per server every
// LiveviewWidget::kAnalyticsTriggerMs while the window is active. An enabled task's alert
// stream registers with the window as its client; each message becomes an alert of the task's
// item, and a triggered one asks for the alert panel's reload (forced at most once a second by
// the clock). GUI thread only; replies arrive through callback adapters.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>

#include <functional>

#include <json/json.h>

#include "store/ItemIdentifier.h"

class AlertCtrlAgent;
class BeepCtrlAgent;
class Destructible;
class QWidget;

class LiveviewAlertController : public QObject
{
    Q_OBJECT
public:
    // `window` is the previews' parent and the alert streams' client; `agent` the window's agent.
    LiveviewAlertController(QWidget *window, AlertCtrlAgent &agent);
    ~LiveviewAlertController() override;

    // Activation: the trigger batches run and the reload pacing starts afresh. Stop ends the
    // previews and the batches; AbortRequest the setting's request.
    void Start();
    void Stop();
    void AbortRequest();
    // Forgets the setting (a window waiting in the pool).
    void Forget() { m_AdvSetting = Json::Value(); }

    void Fetch();
    int RequestId() const { return m_ReqId; }
    // The operator changed the advanced setting in the alert window. Emits SigRebuildNeeded
    // when the e-map traversing changed.
    void ApplyAdvanced(bool emapTraverse, bool enableBeep, bool flashIcon, int frameType, int popoutCnt,
                       int beepDuration);
    // The agent takes the setting's look again and restarts.
    void RestartAgent();
    void SetConfToAgent();
    // The beep agent exists exactly while beeping is on; ResetBeep deletes it.
    void CheckBeepSetting();
    void ResetBeep();
    // Beeps while any cell shows an alert, else stops after the setting's remaining beeps.
    void Beep(bool any);

    void FilterPreviews(const QSet<ItemIdentifier> &alerting);
    void PushPreview(const ItemIdentifier &item);
    // Stops the previews and empties the queue (`stop`, or no pop-ups allowed), else runs them.
    void SetupPreviewTimer(bool stop);
    void ShowPreviews();

    void AddTrigger(int crvId, int camId);
    void SendTriggers();

    // Registers the alert streams of the enabled analytics tasks (server, task).
    void RegisterVATasks(const QSet<QPair<int, int>> &tasks);
    void OnVAAlert(const Json::Value &alert);
    // The clock of the reload pacing, in whole seconds (the wall clock unless set).
    void SetClock(std::function<qint64()> clock);

    const Json::Value &AdvSetting() const { return m_AdvSetting; }
    BeepCtrlAgent *Beeper() const { return m_Beep; }
    const QList<ItemIdentifier> &Previews() const { return m_Previews; }
    QTimer *PreviewTimer() { return &m_PreviewTimer; }
    const QMap<int, QSet<int>> &Triggers() const { return m_Triggers; }
    QTimer *TriggerTimer() { return &m_TriggerTimer; }

signals:
    // The e-map traversing changed: the cells are built anew.
    void SigRebuildNeeded();
    // An analytics alert wants the alert panel reloaded.
    void SigReloadAlerts(bool force);

private:
    void OnFetched(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    QWidget *m_Window;
    AlertCtrlAgent &m_Agent;
    Json::Value m_AdvSetting;
    BeepCtrlAgent *m_Beep = nullptr;
    int m_ReqId = 0;
    QList<ItemIdentifier> m_Previews;
    QTimer m_PreviewTimer;
    QMap<int, QSet<int>> m_Triggers;
    QTimer m_TriggerTimer;
    qint64 m_LastReloadTime = 0;
    std::function<qint64()> m_SecondsClock;
};
