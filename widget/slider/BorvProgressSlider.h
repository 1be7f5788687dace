#pragma once
// The playback progress bar of the recording player: a flat groove split at the handle into
// played and unplayed colours, a shade from the handle to the pointer while hovered, coloured
// bands over both parts (the played and unplayed decorations), markers over everything (the
// rectangle decoration: bookmarks, one of them being edited), and a round handle. Hovering
// switches the groove to its hover height at once and grows the handle over 100 ms; leaving
// shrinks it back the same way. A new slider has fixed height 0 and stays invisible until
// SetGrooveHandleHeight gives it its sizes; a handle size of 0 shows no handle until hovered.
// Callers set ranges and regions on the decorations directly and repaint. GUI thread only.

#include "widget/slider/BorvSlider.h"
#include "widget/slider/BorvSliderDecoration.h"
#include "widget/slider/BorvSliderRectDecoration.h"
#include "widget/slider/SliderColorInfo.h"

class QTimeLine;

class BorvProgressSlider : public BorvSlider
{
    Q_OBJECT
public:
    enum AnimationDirection
    {
        GROW_UPWARD = 1,
        GROW_DOWNWARD = 2,
        GROW_BOTH_WAYS = 3,
    };

    explicit BorvProgressSlider(QWidget *parent);

    void SetAnimationDirection(AnimationDirection direction);
    // Fixed height = max(grooveHoverHeight, handleHoverSize); the current sizes start unhovered.
    void SetGrooveHandleHeight(int grooveHeight, int grooveHoverHeight, int handleSize, int handleHoverSize);
    // (height - groove hover height) / 2.
    int GetEmptyAreaHeight() const;
    void SetSliderColorInfo(const SliderColorInfo &info);

    BorvSliderDecoration *GetPlayedDecoration();
    BorvSliderDecoration *GetUnplayedDecoration();
    BorvSliderRectDecoration *GetRectDecoration();

    int GetCurGrooveHeight() const { return m_curGrooveHeight; }
    int GetCurHandleSize() const { return m_curHandleSize; }
    QTimeLine *GetTimeLine() const { return m_timeLine; }

public slots:
    void SlotResizeSlider(qreal Factor);
    void SlotStartAnimation();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect GrooveRect() const;
    QRect HandleRect() const;

    QTimeLine *m_timeLine = nullptr;
    AnimationDirection m_direction = GROW_BOTH_WAYS;
    int m_grooveHeight = 0;
    int m_grooveHoverHeight = 0;
    int m_handleSize = 0;
    int m_handleHoverSize = 0;
    int m_curGrooveHeight = 0;
    int m_curHandleSize = 0;
    BorvSliderDecoration m_playedDecoration;
    BorvSliderDecoration m_unplayedDecoration;
    BorvSliderRectDecoration m_rectDecoration;
    QColor m_playedColor;
    QColor m_unplayedColor;
    QColor m_backwardHoverColor;
    QColor m_forwardHoverColor;
    bool m_noBackwardHover = false;
};
