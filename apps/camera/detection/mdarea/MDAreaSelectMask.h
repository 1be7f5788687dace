#pragma once
// The grid of a motion-detection region: 40 columns by 30 rows laid over a camera image, painted
// in one of two looks and edited by dragging. Cell (c, r) is element r × 40 + c of the 1200
// cells; with cw = image width / 40 and ch = image height / 30 it spans x = trunc(cw × c) to
// x' = trunc(cw + x) and y = trunc(ch × r) to y' = trunc(ch + y).
//
// - STYLE_EDIT (the grid editor, over a snapshot): the region tinted and outlined with 2-pixel
//   lines (3 pixels where it meets the image border) over a faint grid of the other cells.
// - STYLE_PREVIEW (the motion page, over live video): only the region's boundaries, each as a
//   light and a dark 1-pixel line, the light one on the selected side.
//
// Any mouse button drags a rectangle of cells (a frame shows it); the release sets its cells to
// the add mode (SlotAddSelect) and repaints. The owner sizes the widget: whenever the image
// changes size it calls SetImgSize and gives the widget that fixed size at the image's top-left.
// Until SetImgSize every pointer position maps to cell (0, 0) and nothing is painted. The widget
// knows nothing of region texts (MDRegionText) and announces no change: owners read the cells.
// GUI thread only.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>

#include "apps/camera/detection/mdarea/MDRegionText.h"

class QPainter;

class MDAreaSelectMask : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = MDRegionText::kColumns;
    static constexpr int kRows = MDRegionText::kRows;
    static constexpr int kCells = MDRegionText::kCells;

    enum STYLE : int
    {
        STYLE_EDIT = 0,
        STYLE_PREVIEW = 1,
    };
    enum BORDER : int
    {
        BORDER_LEFT = 0,
        BORDER_TOP = 1,
        BORDER_RIGHT = 2,
        BORDER_BOTTOM = 3,
    };

    MDAreaSelectMask(QWidget *parent, STYLE style);

    // Copies kCells cells in and repaints at once.
    void SetSelectSegment(const bool *cells);
    void GetMDSelect(bool *cells) const;
    // Neither repaints nor resizes.
    void SetImgSize(QSize size);
    QSize GetImgSize() const { return QSize(m_imgWidth, m_imgHeight); }
    STYLE GetStyle() const { return m_style; }
    bool IsAddMode() const { return m_addMode; }
    bool IsSelected(int cell) const { return cell >= 0 && cell < kCells && m_cells[cell]; }
    int SelectedCount() const;
    QRect GetDragRect() const { return m_dragRect; }
    QWidget *GetDragFrame() const { return m_dragFrame; }

    // Column in x, row in y.
    QPoint PointToSelectIndex(QPoint point) const;
    QPoint SelectIndexToPoint(QPoint cell, bool topLeft) const;
    static bool IsEdgePoint(int row, int column);
    static void DrawPreviewBoder(QPainter &painter, const QLine &line, BORDER border, bool selectedFirst);

public slots:
    void SlotAddSelect(bool add);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void PaintEdit(QPainter &painter);
    void PaintPreview(QPainter &painter);
    bool HasCellSize() const;
    double CellWidth() const { return m_imgWidth / double(kColumns); }
    double CellHeight() const { return m_imgHeight / double(kRows); }
    bool Cell(int column, int row) const { return m_cells[row * kColumns + column]; }

    STYLE m_style;
    std::array<bool, kCells> m_cells{};
    bool m_addMode = true;
    int m_imgWidth = -1;
    int m_imgHeight = -1;
    QPoint m_anchor;
    QPoint m_current;
    // Inclusive cell bounds: left/top/right/bottom hold columns and rows.
    QRect m_dragRect{QPoint(0, 0), QPoint(0, 0)};
    QWidget *m_dragFrame = nullptr;
};
