#pragma once
// Which layout the live view window shows: the window's copy of the live-view layout list, the
// layout the user chose, the steps of a sequence or alert layout, the wait for a reloaded
// automatic layout, the check of a shortcut's layout, and the refresh when the server changes
// layouts, cameras, presets, patrols, analytics tasks or servers.
//
// The path of a layout onto the screen: the window's Activate picks the opening layout
// (LiveviewLayoutRules::OpeningLayoutId: the restored one while it exists, else the default) and
// selects it in the layout box; the box's change (LiveviewWidget::SlotLayoutChange, which asks
// first when a cell records manually) reaches LiveviewWidget::ChangeLayout, which makes it the
// current layout here and either rebuilds the cells (LiveviewWidget::SlotDoNewLayoutConfig, whose
// first run after a restore brings back the saved focus, one-screen mode and display options) or
// hands a sequence or alert layout to StartMembers, whose steps come back to ChangeLayout one
// member at a time. A refreshed list (OnLayoutsModified) keeps the window's own copies of the
// layouts not modified and shows the current layout again, or the default one when it went.
//
// Sequence layouts step through their members every interval (paused by the row's button or held
// by one-screen mode); alert layouts rest on one member and show the first member holding an
// alerting item until the revert timer brings the resting one back. Positions in the member list
// are -1 when no step is meant. GUI thread only; the shortcut check's reply arrives through a
// callback adapter.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QTimer>

#include <functional>

#include <json/json.h>

#include "store/ItemIdentifier.h"

class Destructible;
class LiveviewLayoutPanel;
class LiveviewWidget;

class LiveviewLayoutController : public QObject
{
    Q_OBJECT
public:
    LiveviewLayoutController(LiveviewWidget *window, LiveviewLayoutPanel *panel);

    // ---- The list (the store's live-view layouts, sorted for the layout box) ----
    const Json::Value &List() const { return m_List; }
    void SetList(Json::Value list);
    bool Contains(int id) const;
    // The same in place, valid until the list changes; a layout the list lacks reads as its first.
    const Json::Value &LayoutRef(int id) const;
    int TypeOf(int id) const;
    int DefaultId() const;
    void Sort();
    // The layout the user chose (-1 none), and the one displayed (a member of a sequence or alert
    // layout, else the chosen one).
    int CurrentId() const { return m_CurrentId; }
    void SetCurrentId(int id) { m_CurrentId = id; }
    int CurrentType() const { return TypeOf(m_CurrentId); }
    int DisplayId() const;
    // The alert window's settings of the current layout's cameras go into its copy.
    void WriteAlertEvents(const Json::Value &alertSettings);

    // ---- Sequence and alert layouts ----
    const QList<int> &Members() const { return m_Members; }
    int SeqPos() const { return m_SeqPos; }
    bool IsSeqPaused() const { return m_SeqPaused; }
    int AlertHomePos() const { return m_AlertHomePos; }
    int AlertCurPos() const { return m_AlertCurPos; }
    int AlertPendingPos() const { return m_AlertPendingPos; }
    QTimer *SeqTimer() { return &m_SeqTimer; }
    QTimer *AlertRevertTimer() { return &m_AlertRevertTimer; }
    // The status items of each member of the alert layout shown, which its alerts are matched to.
    const QMap<int, QSet<ItemIdentifier>> &MemberItems() const { return m_MemberItems; }
    void SetMemberItems(int id, const QSet<ItemIdentifier> &items) { m_MemberItems.insert(id, items); }
    void ClearMemberItems() { m_MemberItems.clear(); }
    // A user's switch to a sequence or alert layout: its members listed, the first one shown.
    void StartMembers(int id, bool isSeq, int interval);
    // A user's switch to another layout: no members, no step.
    void ClearMembers();
    // A user's switch: no alert waits to show.
    void ForgetPendingAlert();
    // Whether the layout switches by itself (a sequence or alert layout not paused).
    bool IsCycling() const;
    void StepSequence();
    void ShowSeqPos(int pos);
    void SetSeqPaused(bool paused);
    void SetSeqPlay(bool play);
    void ShowAlertPos(int pos);
    void RevertAlert();
    void OnAlert(const QSet<ItemIdentifier> &alerting);
    void OnOneScreenModeChanged(bool on);
    // A reset of the window: no members, the rows emptied.
    void Reset();

    // ---- The automatic layout's reload and the shortcut check ----
    bool IsAutoReloading() const { return m_AutoReloading; }
    void BeginAutoReload();
    void EndAutoReloadWait();
    void OnAutoLayoutFailed(const QString &errorText);
    void CheckValid(int id);
    int CheckRequestId() const { return m_CheckReqId; }
    // The window's clean-up: no step runs, nothing is waited for.
    void Stop();

    // ---- Refresh from server changes ----
    // The channels of the displayed layout that `test` picks get their locations handed to
    // `update`; false when none was picked.
    bool MarkDirtyAndUpdate(const QList<int> &ids, std::function<bool(QList<int>, Json::Value &)> test,
                            std::function<void(QSet<int>)> update);
    void OnCamerasUpdated(const QList<int> &camIds);
    void OnTasksUpdated(const QList<int> &taskIds);
    void OnServersSynced(const QList<int> &updated, const QList<int> &statusChanged);
    void OnLayoutsModified(const QList<int> &modified, const QList<int> &deleted);

private:
    void OnSeqStepActivated(int index);
    void OnSeqPlayClicked(bool checked);
    void OnAlertStepActivated(int index);
    void OnAlertPauseToggled(bool paused);
    void ShowSeqStepOf(int id);
    // One step: the row's selector shows it, the layout follows.
    void ShowStep(bool alert, int id);
    void OnCheckDone(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    LiveviewWidget *m_Window;
    LiveviewLayoutPanel *m_Panel;
    Json::Value m_List;
    int m_CurrentId = -1;
    QList<int> m_Members;
    int m_SeqPos = -1;
    bool m_SeqPaused = false;
    QTimer m_SeqTimer;
    int m_AlertHomePos = -1;
    int m_AlertCurPos = -1;
    int m_AlertPendingPos = -1;
    bool m_AlertPaused = false;
    QTimer m_AlertRevertTimer;
    QMap<int, QSet<ItemIdentifier>> m_MemberItems;
    bool m_AutoReloading = false;
    // Bounds the wait for a reloaded automatic layout.
    QTimer m_AutoLayoutTimer;
    int m_CheckReqId = 0;
};
