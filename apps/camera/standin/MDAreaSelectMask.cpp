/*
 * Keeps a flag per grid cell and paints the selected ones as translucent rectangles. Setters store
 * their value and schedule a repaint; paintEvent scales the grid to the image size, or to the
 * widget while no valid size is set.
 */
#include "apps/camera/standin/MDAreaSelectMask.h"

#include <QPainter>

#include "skin/Skin.h"

MDAreaSelectMask::MDAreaSelectMask(QWidget *parent, int style) : QWidget(parent), m_style(style)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    if (style == 1)
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MDAreaSelectMask::SetSelectSegment(const bool *cells)
{
    // A null pointer clears the whole selection.
    for (int i = 0; i < kCells; ++i)
        m_cells[i] = cells && cells[i];
    update();
}

void MDAreaSelectMask::SetImgSize(QSize size)
{
    m_imgSize = size;
    update();
}

int MDAreaSelectMask::SelectedCount() const
{
    int n = 0;
    for (bool cell : m_cells)
        n += cell ? 1 : 0;
    return n;
}

void MDAreaSelectMask::paintEvent(QPaintEvent *)
{
    const QSize area = m_imgSize.isValid() ? m_imgSize : size();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    QColor colour = GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::MD_AREA_SELECT_COLOR);
    colour.setAlpha(90);
    for (int k = 0; k < kCells; ++k) {
        if (!m_cells[k])
            continue;
        // Cells run row by row: cell 85 is column 5 of row 2.
        const int col = k % kColumns;
        const int row = k / kColumns;
        const int x0 = col * area.width() / kColumns;
        // Each edge is computed from the full width, so neighbours meet without gaps despite
        // integer division: at width 410, column 3 spans 30 to 41 and column 4 starts at 41.
        const int x1 = (col + 1) * area.width() / kColumns;
        const int y0 = row * area.height() / kRows;
        const int y1 = (row + 1) * area.height() / kRows;
        painter.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), colour);
    }
}
