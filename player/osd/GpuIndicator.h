#pragma once
// The on-screen indicator that a cell's video is rendered by the GPU. It is on screen only while
// both hold: its video-out widget last reported GPU rendering (SigUseHwRender(true) shows it,
// false hides it), and the user wants the mark (the client setting "ShowHwLabel", read once at
// construction, then followed through AppSignaler::SigShowHwAccIcon); without the mark it keeps
// the size 0 x 0. Its image comes from the application style sheet, selected by the property
// SmallSize (the small or the normal OSD button). Transparent for the mouse. GUI thread only.

#include <QWidget>

class BorvVideoOutWidget;

class GpuIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SmallSize READ IsSmallSize WRITE SetSmallSize)
public:
    GpuIndicator(QWidget *parent, BorvVideoOutWidget *videoOut);

    // Fixed size of the small or normal OSD button when displayed, else 0 x 0; re-polishes a
    // polished indicator.
    void SetSmallSize(bool small);
    bool IsSmallSize() const { return m_smallSize; }
    bool IsDisplay() const { return m_display; }

public slots:
    void SetDisplay(bool display);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_display = false;
    bool m_smallSize = false;
};
