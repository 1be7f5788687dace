#pragma once
// STAND-IN: the detection results tab (tab 1 of the analytics app window) until the result
// history tab lands (its real VAHistoryTab replaces this file). It keeps the window's contract
// with the tab: SigMaskAll, SigUnmaskAll and SigSwitchToTask, DelayRefresh and
// SlotTodayEvtCntClicked. It loads nothing; a deferred reload ends at once as a failed load would,
// by emitting SigUnmaskAll from the event loop, so that a user who may not view tasks (whose
// window waits on this tab) is never left masked. It says in words that the page is not available
// and names the task whose results were asked for. GUI thread only.

#include <QWidget>

#include "widget/BorvHelpIndexable.h"

class QLabel;

class VAHistoryTab : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit VAHistoryTab(QWidget *parent);
    ~VAHistoryTab() override;

    // Reloads the results from the event loop (here: ends the load, unmasking).
    void DelayRefresh();
    QString GetHelpIndex() override;

    QString GetText() const;
    // The task whose results were last asked for (0: none).
    int GetShownTaskId() const { return m_taskId; }
    int GetRefreshCount() const { return m_refreshes; }

signals:
    void SigMaskAll();
    void SigUnmaskAll();
    void SigSwitchToTask();

public slots:
    void SlotTodayEvtCntClicked(int taskId);

private:
    QLabel *m_label = nullptr;
    int m_taskId = 0;
    int m_refreshes = 0;
};
