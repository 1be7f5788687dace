#pragma once
// "Related Events": the other detections of a camera whose settings make them also raise motion
// detection events, one link each, in the caller's order (the event detection tab's list of text
// and sub-tab pairs). A click on a link's text emits SigSwitchToTab with its sub-tab and closes
// the window; a click beside the text does nothing. An empty list shows "No available items.".
// Opened modal over the camera editor by the motion page; deletes itself when closed. GUI thread
// only.

#include <QList>
#include <QPair>
#include <QString>

#include "widget/window/BorvWindow.h"

class BorvHintPanel;
class BorvMultiSelectTable;
class QModelIndex;
class QStackedWidget;
class QStandardItemModel;

class EventDetectionTriggerWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit EventDetectionTriggerWin(QList<QPair<QString, int>> events);
    ~EventDetectionTriggerWin() override;

    const QList<QPair<QString, int>> &GetEvents() const { return m_events; }
    BorvMultiSelectTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    QStackedWidget *GetStack() const { return m_stack; }

    void HandleClick(const QModelIndex &index);

signals:
    void SigSwitchToTab(int Tab);

private:
    void InitUI();
    void InitSignals();
    void InitTableContent();

    QList<QPair<QString, int>> m_events;
    QStandardItemModel *m_model = nullptr;
    BorvMultiSelectTable *m_table = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedWidget *m_stack = nullptr;
};
