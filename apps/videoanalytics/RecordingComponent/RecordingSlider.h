#pragma once
// The adjuster's thin progress bar (4 px) under its view. The progress slider that takes the
// clicks and drags, the time tip and the dash line pointing at the bar are children of the
// bar's parent, so that they float over the widgets around it: the slider covers the bar and
// 5 px above and below it; while the pointer is over an enabled slider the dash line stands
// right above the pointer and the tip above it with the time under the pointer (the handle's
// time while it is held). A disabled slider shows no tip. Values are milliseconds from the
// recording's start. GUI thread only.

#include <QWidget>

class BorvProgressSlider;
class QLabel;

class RecordingSlider : public QWidget
{
    Q_OBJECT
public:
    explicit RecordingSlider(QWidget *parent);

    BorvProgressSlider *GetSlider() const { return m_slider; }
    QLabel *GetTimeTip() const { return m_timeTip; }
    QWidget *GetDashLine() const { return m_dashLine; }
    void UpdateFloatingWidgetGeometry();

public slots:
    void SlotUpdateTimeTip();
    void SlotHideTimeTip();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A bar the layout moves without resizing takes its slider along too.
    void moveEvent(QMoveEvent *event) override;

private:
    // The pointer's x in bar coordinates and whether it is over the slider.
    bool PointerX(int &x) const;

    BorvProgressSlider *m_slider = nullptr;
    QLabel *m_timeTip = nullptr;
    QWidget *m_dashLine = nullptr;
};
