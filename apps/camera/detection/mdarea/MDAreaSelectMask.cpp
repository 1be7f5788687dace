/*
 * Turns mouse drags into changes of a grid of bools and paints that grid with QPainter. A press
 * fixes the anchor cell, moves stretch a rectangle from it, and the release writes the add mode
 * into the covered cells, so nothing in the grid changes while the button is down. Pixel positions
 * and cell indexes are both derived from the image size given by the owner, not from the widget's
 * own size. Painting goes to one of two routines by the style fixed at construction; in both, a
 * boundary between two cells is drawn by the cell to its right or below it.
 */
#include "apps/camera/detection/mdarea/MDAreaSelectMask.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "skin/Skin.h"

namespace MDAreaSelectMaskFile {

QColor MaskColour(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, key);
}

// Truncation toward zero of a pixel position, kept inside the int range.
int MaskTrunc(double value)
{
    // The bound comes before the cast because converting a double that does not fit an int is
    // undefined. 7.9 gives 7 and -7.9 gives -7.
    return int(qBound(-1.0e9, value, 1.0e9));
}

}  // namespace MDAreaSelectMaskFile

MDAreaSelectMask::MDAreaSelectMask(QWidget *parent, STYLE style) : QWidget(parent), m_style(style)
{
    // Qt fills no background here, so where paintEvent draws nothing the picture beneath is not
    // covered.
    setAttribute(Qt::WA_NoSystemBackground);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::MD_EDIT_IMAGE_SIZE));
}

void MDAreaSelectMask::SetSelectSegment(const bool *cells)
{
    // The array must hold at least kCells elements; its length cannot be checked here.
    for (int k = 0; k < kCells; ++k)
        m_cells[k] = cells[k];
    repaint();
}

void MDAreaSelectMask::GetMDSelect(bool *cells) const
{
    for (int k = 0; k < kCells; ++k)
        cells[k] = m_cells[k];
}

void MDAreaSelectMask::SetImgSize(QSize size)
{
    m_imgWidth = size.width();
    m_imgHeight = size.height();
}

int MDAreaSelectMask::SelectedCount() const
{
    int n = 0;
    for (bool cell : m_cells)
        n += cell ? 1 : 0;
    return n;
}

void MDAreaSelectMask::SlotAddSelect(bool add)
{
    // Read only at the release, so a change during a drag applies to the whole rectangle.
    m_addMode = add;
}

bool MDAreaSelectMask::HasCellSize() const
{
    // Guards the divisions by the cell size: both fields start at -1, and a zero width would make
    // CellWidth() zero.
    return m_imgWidth > 0 && m_imgHeight > 0;
}

QPoint MDAreaSelectMask::PointToSelectIndex(QPoint point) const
{
    // Without an image size (or an empty one) every point is the first cell.
    if (!HasCellSize())
        return QPoint(0, 0);
    // For an image 640 pixels wide a cell is 16 wide: x = 100 gives 6.25, so column 6, while x =
    // 700 gives column 43, which the bound below turns into 39.
    const int column = MDAreaSelectMaskFile::MaskTrunc(point.x() / CellWidth());
    const int row = MDAreaSelectMaskFile::MaskTrunc(point.y() / CellHeight());
    return QPoint(qBound(0, column, kColumns - 1), qBound(0, row, kRows - 1));
}

QPoint MDAreaSelectMask::SelectIndexToPoint(QPoint cell, bool topLeft) const
{
    // The bottom-right corner is the top-left of the diagonal neighbour: with 16 × 16 cells, cell
    // (2, 1) gives (32, 16) or (48, 32).
    const int k = topLeft ? 0 : 1;
    return QPoint(MDAreaSelectMaskFile::MaskTrunc((cell.x() + k) * CellWidth()),
                  MDAreaSelectMaskFile::MaskTrunc((cell.y() + k) * CellHeight()));
}

bool MDAreaSelectMask::IsEdgePoint(int row, int column)
{
    return row == 0 || row == kRows - 1 || column == 0 || column == kColumns - 1;
}

void MDAreaSelectMask::mousePressEvent(QMouseEvent *event)
{
    const QPointF local = event->localPos();
    // Rounds halves upward for negative positions too: 10.5 gives 11 and -0.5 gives 0.
    const QPoint rounded(int(std::floor(local.x() + 0.5)), int(std::floor(local.y() + 0.5)));
    m_anchor = PointToSelectIndex(rounded);
    m_current = m_anchor;
    // One cell, not an empty rectangle, so a click without a move still sets that cell at the
    // release.
    m_dragRect = QRect(m_anchor, m_anchor);
    // Made at the first press, then reused; as a child it is deleted with the mask. Until then the
    // pointer is null, which the move and release handlers check.
    if (!m_dragFrame) {
        m_dragFrame = new QWidget(this);
        m_dragFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_dragFrame->setStyleSheet(
            QStringLiteral("QWidget{background-color: transparent; border: 2px solid %1;}")
                .arg(MDAreaSelectMaskFile::MaskColour(SKIN_CAMERA::MD_AREA_SELECT_COLOR).name()));
    }
    m_dragFrame->hide();
    event->accept();
}

void MDAreaSelectMask::mouseMoveEvent(QMouseEvent *event)
{
    using namespace MDAreaSelectMaskFile;
    m_current = PointToSelectIndex(event->pos());
    // Ordering the corners lets a drag go up or left: anchor (5, 5) and current (2, 7) give
    // columns 2 to 5 and rows 5 to 7.
    m_dragRect = QRect(QPoint(qMin(m_anchor.x(), m_current.x()), qMin(m_anchor.y(), m_current.y())),
                       QPoint(qMax(m_anchor.x(), m_current.x()), qMax(m_anchor.y(), m_current.y())));
    if (m_dragFrame) {
        const double cw = CellWidth();
        const double ch = CellHeight();
        const int left = MaskTrunc(cw * m_dragRect.left());
        const int top = MaskTrunc(ch * m_dragRect.top());
        m_dragFrame->move(left, top);
        // The far edge is truncated before the near one is subtracted, so the frame ends on a
        // truncated cell position: with cells 2.5 wide, column 1 runs from 2 to 5 and the frame is
        // 3 wide.
        m_dragFrame->setFixedSize(qMax(0, MaskTrunc(cw * (m_dragRect.right() + 1)) - left),
                                  qMax(0, MaskTrunc(ch * (m_dragRect.bottom() + 1)) - top));
        m_dragFrame->show();
    }
    event->accept();
}

void MDAreaSelectMask::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragFrame)
        m_dragFrame->hide();
    // Both bounds are inclusive, and PointToSelectIndex has already kept them inside the grid, so
    // the index cannot leave the array.
    for (int row = m_dragRect.top(); row <= m_dragRect.bottom(); ++row) {
        for (int column = m_dragRect.left(); column <= m_dragRect.right(); ++column)
            m_cells[row * kColumns + column] = m_addMode;
    }
    repaint();
    event->accept();
}

void MDAreaSelectMask::paintEvent(QPaintEvent *)
{
    if (!HasCellSize())
        return;
    QPainter painter(this);
    if (m_style != STYLE_EDIT)
        PaintPreview(painter);
    else
        PaintEdit(painter);
}

void MDAreaSelectMask::PaintEdit(QPainter &painter)
{
    using namespace MDAreaSelectMaskFile;
    const double cw = CellWidth();
    const double ch = CellHeight();
    const QColor alpha = MaskColour(SKIN_CAMERA::MD_AREA_SELECT_ALPHA_COLOR);
    const QColor border = MaskColour(SKIN_CAMERA::MD_AREA_SELECT_BORDER_COLOR);
    const QPen selectedPen(Qt::transparent, 1);
    const QPen gridPen(alpha, 1);
    const QBrush selectedBrush(alpha);
    const QPen inner(border, 2);
    const QPen outer(border, 3);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const bool selected = Cell(column, row);
            const int x = MaskTrunc(cw * column);
            // Added to the truncated x, so it can fall a pixel short of the next column: with cw =
            // 2.5, column 1 gives x = 2 and x2 = 4, while column 2 starts at 5.
            const int x2 = MaskTrunc(cw + x);
            const int y = MaskTrunc(ch * row);
            const int y2 = MaskTrunc(ch + y);
            painter.setPen(selected ? selectedPen : gridPen);
            painter.setBrush(selected ? selectedBrush : QBrush(Qt::NoBrush));
            painter.drawRect(QRectF(x, y, cw, ch));
            if (column > 0 && selected != Cell(column - 1, row)) {
                painter.setPen(inner);
                painter.drawLine(x, y, x, y2);
            }
            if (row > 0 && selected != Cell(column, row - 1)) {
                painter.setPen(inner);
                painter.drawLine(x, y, x2, y);
            }
            if (!selected)
                continue;
            // A line at x = 0 is centred there and loses its outer part to clipping, so the
            // 3-pixel pen shows about as much as the 2-pixel one inside.
            painter.setPen(outer);
            if (column == 0)
                painter.drawLine(x, y, x, y2);
            if (row == 0)
                painter.drawLine(x, y, x2, y);
            if (column == kColumns - 1)
                painter.drawLine(x2, y, x2, y2);
            if (row == kRows - 1)
                painter.drawLine(x, y2, x2, y2);
        }
    }
}

void MDAreaSelectMask::DrawPreviewBoder(QPainter &painter, const QLine &line, BORDER border, bool selectedFirst)
{
    const QPen light(QColor(255, 255, 255, 51), 1);
    const QPen dark(QColor(0, 0, 0, 51), 1);
    // The second line lies one pixel right of or below the first, whichever of the two opposite
    // borders is named. So selectedFirst means that the region is on the left or upper side.
    QLine moved = line;
    if (border == BORDER_LEFT || border == BORDER_RIGHT)
        moved.translate(1, 0);
    else if (border == BORDER_TOP || border == BORDER_BOTTOM)
        moved.translate(0, 1);
    painter.setPen(selectedFirst ? light : dark);
    painter.drawLine(line);
    painter.setPen(selectedFirst ? dark : light);
    painter.drawLine(moved);
}

void MDAreaSelectMask::PaintPreview(QPainter &painter)
{
    using namespace MDAreaSelectMaskFile;
    const double cw = CellWidth();
    const double ch = CellHeight();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const bool selected = Cell(column, row);
            const int x = MaskTrunc(cw * column);
            const int x2 = MaskTrunc(cw + x);
            const int y = MaskTrunc(ch * row);
            const int y2 = MaskTrunc(ch + y);
            if (column > 0 && selected != Cell(column - 1, row))
                DrawPreviewBoder(painter, QLine(x, y, x, y2), BORDER_LEFT, Cell(column - 1, row));
            if (row > 0 && selected != Cell(column, row - 1))
                DrawPreviewBoder(painter, QLine(x, y, x2, y), BORDER_TOP, Cell(column, row - 1));
            if (!selected)
                continue;
            // On the left and top the shifted line lies further inside, so the first is dark; on
            // the right and bottom it lies further out, so the first is light.
            if (column == 0)
                DrawPreviewBoder(painter, QLine(x + 1, y, x + 1, y2), BORDER_LEFT, false);
            if (row == 0)
                DrawPreviewBoder(painter, QLine(x, y + 1, x2, y + 1), BORDER_TOP, false);
            if (column == kColumns - 1)
                DrawPreviewBoder(painter, QLine(x2 - 1, y, x2 - 1, y2), BORDER_RIGHT, true);
            if (row == kRows - 1)
                DrawPreviewBoder(painter, QLine(x, y2 - 1, x2, y2 - 1), BORDER_BOTTOM, true);
        }
    }
}
