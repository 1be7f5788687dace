#pragma once
// An invisible strip or handle on one edge or corner of a target widget. Dragging it reports
// the rectangle the target would take (never smaller than its minimum size); the region never
// resizes the target itself.
//
// A region without a style sheet of its own is not styled and paints nothing: no rule of the
// application style sheet gives it a look, and polishing the eight strips of every window only
// worked out fonts and palettes nobody draws with. A region given a sheet (the drag region's
// visible handles) is styled by it and paints what it says, also when the sheet comes after the
// region was first shown.

#include <QRect>
#include <QWidget>

enum ResizeRegionType
{
    RESIZE_REGION_INSIDE = 0,  // strips along the edges and squares in the corners
    RESIZE_REGION_HANDLE = 1,  // small squares centred on the border
};

class BorvResizeRegion : public QWidget
{
    Q_OBJECT
public:
    enum ResizePosition
    {
        RESIZE_LEFT = 1,
        RESIZE_TOP = 2,
        RESIZE_TOP_LEFT = 3,
        RESIZE_RIGHT = 4,
        RESIZE_TOP_RIGHT = 6,
        RESIZE_BOTTOM = 8,
        RESIZE_BOTTOM_LEFT = 9,
        RESIZE_BOTTOM_RIGHT = 12,
    };

    BorvResizeRegion(QWidget *parent, QWidget *target, ResizePosition position);
    BorvResizeRegion(QWidget *target, ResizePosition position);

    void SetRegionWidth(int width);
    void SetRegionAlignment(ResizeRegionType alignment);
    // Places the region on its target; the owner calls it whenever the target's size changes.
    void AdjustGeomToParentWin();
    void SetCursorStyle();

    ResizePosition Position() const { return m_position; }

signals:
    void SigDragForResize(QRect NewRect);
    void SigDragForResizeDone();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Init();
    // The widget whose top a dragged top edge may not pass: the main dialog.
    QWidget *MainDialog() const;

    QWidget *m_target = nullptr;
    ResizePosition m_position;
    int m_regionWidth = 0;
    ResizeRegionType m_alignment = RESIZE_REGION_INSIDE;
    int m_pressX = 0;
    int m_pressY = 0;
    QRect m_startRect;
};
