#pragma once
// The alert side panel and the alert window of the live view window, each made when first shown
// or asked for. The side panel lies between the left column and the grid, under the column's
// shadow; shown or not by the alert panel's toggle, with its updates off while hidden, its width
// (expanded or not) and whether it shows kept in the user's settings. The alert window opens from
// the alert panel's button, or when the server pushes a change of the alert settings before it
// was opened; it hands the operator's alert settings back to the window. Both take the layout
// last shown when they are made, and every layout shown after. GUI thread only.

#include <QObject>

#include <json/json.h>

class AlertPanel;
class LiveviewAlertWidget;
class LiveviewWidget;
class QAbstractButton;
class QWidget;

class LiveviewAlertViews : public QObject
{
    Q_OBJECT
public:
    // `toggle` shows the side panel, which lies under `shadow` before `grid` in the content.
    LiveviewAlertViews(LiveviewWidget *window, QAbstractButton *toggle, QWidget *shadow, QWidget *grid);

    AlertPanel *Panel();
    AlertPanel *PanelIfMade() const { return m_Panel; }
    LiveviewAlertWidget *WindowIfMade() const { return m_AlertWindow; }
    void OpenWindow();
    // Shows or hides the side panel as its toggle says, and keeps that in the user's settings.
    void ApplyToggle();
    void SaveSettings();
    // The user's settings: whether the side panel shows, and its width.
    void RestoreSettings();
    // A notice for the side panel, when it exists (a hidden one would drop it).
    void OnAlertChanged(bool highPriority);
    // The layout shown, for both (emptied by a reset).
    void SetShownLayout(Json::Value layout);
    const Json::Value &ShownLayout() const { return m_ShownLayout; }
    void StopUpdates();
    // Nothing of the previous user or layout is left: no layout, no events, the panel hidden.
    void Reset();
    void RetranslateUi();
    // The alert window is a top-level window of its own: it goes with the live view window.
    void DeleteWindow();

private:
    void MakeWindow();

    LiveviewWidget *m_Window;
    QAbstractButton *m_Toggle;
    QWidget *m_Shadow;
    QWidget *m_Grid;
    AlertPanel *m_Panel = nullptr;
    // What the side panel is given while it is not made yet: the restored width.
    bool m_PanelExpand = false;
    LiveviewAlertWidget *m_AlertWindow = nullptr;
    // The layout last shown, for the side panel and the alert window made after it.
    Json::Value m_ShownLayout;
};
