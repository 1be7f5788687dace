#pragma once
// The vertical slider whose handle marks the play position beside the timeline bars. Its users
// switch on inverted appearance, so the minimum lies at the top. It reports when the mouse rests
// on the handle (SigSliderHitAtPoint with the handle's centre row in the parent's coordinates)
// and when it leaves it (SigSliderLeaveHit). SetValue moves the handle only when it moves by a
// pixel, so frequent position updates during playback cost neither repaints nor value signals;
// a value outside the range hides the slider (showing it again is the caller's business).
// GUI thread only.

#include <QRect>
#include <QSlider>

class BorvTimelineSlider : public QSlider
{
    Q_OBJECT
public:
    // short: the short variant of the smart-search window (object name "TimeLineShortSlider").
    explicit BorvTimelineSlider(QWidget *parent = nullptr, bool isShort = false);

    int GetSliderHeight() const { return m_sliderHeight; }
    // The handle's top row for a value: the style's mapping onto 0 .. height - handle height.
    int GetSliderPosFromValue(int value) const;
    // The handle's centre row in the parent's coordinates.
    int GetSliderPos() const;
    bool InSliderHandle(int value) const;
    bool IsMouseInSliderHandle() const;
    void SetValue(int value);

    QRect GetHandleRect() const { return m_handleRect; }
    bool IsPressed() const { return m_pressed; }

signals:
    void SigSliderHitAtPoint(int pos);
    void SigSliderLeaveHit();

public slots:
    void SlotSliderMoved(int Value);
    void SlotSliderPressed();
    void SlotSliderReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QRect HandleRectAt(int top) const;

    int m_sliderHeight = 0;
    QRect m_handleRect;  // null at first: contains no point
    bool m_pressed = false;
};
