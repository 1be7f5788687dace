#pragma once
// The left column of the live view window: the PTZ pad over the control panel with the live
// view's six panels (layouts, alerts, stream profile, guard, digital output, audio output; the
// last three start collapsed, every title spans the column) in a scroll area, and the clock
// below it, which stays in sight. The scroll area is as wide as the column, wider by the scroll
// bar while it shows, so that the bar covers none of it. The window wires the panels. GUI thread
// only.

#include <QList>
#include <QWidget>

class BorvControlPanel;
class BorvDigitalClock;
class BorvPanel;
class BorvPtzRoundPanel;
class LiveviewAlertBox;
class LiveviewAudioOutPanel;
class LiveviewLayoutPanel;
class LiveviewOutputPanel;
class LiveviewPatrolPanel;
class LiveviewStreamPanel;
class LiveviewWidget;
class QScrollArea;
struct LayoutChnConf;

class LiveviewLeftColumn : public QWidget
{
    Q_OBJECT
public:
    // `focused` is the window's focused channel, which the digital output panel keeps.
    LiveviewLeftColumn(QWidget *parent, LiveviewWidget *window, LayoutChnConf &focused);

    // Lays the column out for a window whose content is `contentHeight` high at its least size:
    // the scrolled part keeps that height, so that a smaller window scrolls it.
    void Arrange(int contentHeight);

    QScrollArea *Scroll() const { return m_Scroll; }
    BorvPtzRoundPanel *PtzPad() const { return m_PtzPad; }
    BorvControlPanel *ControlPanel() const { return m_ControlPanel; }
    BorvDigitalClock *Clock() const { return m_Clock; }
    LiveviewLayoutPanel *LayoutPanel() const { return m_LayoutPanel; }
    LiveviewAlertBox *AlertBox() const { return m_AlertBox; }
    LiveviewStreamPanel *StreamPanel() const { return m_StreamPanel; }
    LiveviewPatrolPanel *PatrolPanel() const { return m_PatrolPanel; }
    LiveviewOutputPanel *OutputPanel() const { return m_OutputPanel; }
    LiveviewAudioOutPanel *AudioOutPanel() const { return m_AudioOutPanel; }
    // The six panels, in order.
    QList<BorvPanel *> Panels() const;

private:
    QScrollArea *m_Scroll = nullptr;
    QWidget *m_Scrolled = nullptr;
    BorvDigitalClock *m_Clock = nullptr;
    BorvPtzRoundPanel *m_PtzPad = nullptr;
    BorvControlPanel *m_ControlPanel = nullptr;
    LiveviewLayoutPanel *m_LayoutPanel = nullptr;
    LiveviewAlertBox *m_AlertBox = nullptr;
    LiveviewStreamPanel *m_StreamPanel = nullptr;
    LiveviewPatrolPanel *m_PatrolPanel = nullptr;
    LiveviewOutputPanel *m_OutputPanel = nullptr;
    LiveviewAudioOutPanel *m_AudioOutPanel = nullptr;
};
