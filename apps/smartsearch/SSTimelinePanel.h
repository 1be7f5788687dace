#pragma once
// The smart-search window's timeline panel: its background (the style sheet's), and under its
// parts the recording bar's frame (a fill inside a one-pixel border), the split line between the
// zoom buttons and the shadow along its right edge, which the panel paints itself in the places
// its owner gives (one widget with a rule of its own each would be matched and polished again
// at every opening). The frame's and the split's colours are style sheet properties (FrameColor,
// FrameBorderColor, SplitColor); the shadow is the skin's left shadow stretched over its place, as
// a style sheet's border-image without cuts draws it (PaintShadow, which the window's left panel
// uses too). GUI thread only.

#include <QColor>
#include <QRect>
#include <QWidget>

class QPainter;

class SSTimelinePanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor FrameColor READ GetFrameColor WRITE SetFrameColor)
    Q_PROPERTY(QColor FrameBorderColor READ GetFrameBorderColor WRITE SetFrameBorderColor)
    Q_PROPERTY(QColor SplitColor READ GetSplitColor WRITE SetSplitColor)
public:
    explicit SSTimelinePanel(QWidget *parent);

    // The painted parts' places in the panel; an empty rectangle paints nothing.
    void SetPartRects(const QRect &frame, const QRect &split, const QRect &shadow);
    QRect GetFrameRect() const { return m_frame; }
    QRect GetSplitRect() const { return m_split; }
    QRect GetShadowRect() const { return m_shadow; }

    QColor GetFrameColor() const { return m_frameColor; }
    void SetFrameColor(const QColor &color);
    QColor GetFrameBorderColor() const { return m_frameBorderColor; }
    void SetFrameBorderColor(const QColor &color);
    QColor GetSplitColor() const { return m_splitColor; }
    void SetSplitColor(const QColor &color);

    // The skin's left shadow stretched over the rectangle, smoothly, as the sheet draws it (the
    // stretched picture is kept for the process, by size and pixel ratio).
    static void PaintShadow(QPainter &painter, const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect m_frame;
    QRect m_split;
    QRect m_shadow;
    QColor m_frameColor;
    QColor m_frameBorderColor;
    QColor m_splitColor;
};
