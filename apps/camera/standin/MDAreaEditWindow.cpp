/*
 * Lays a grid of selected cells over a camera snapshot. The constructor decodes the region text
 * into the mask; the snapshot arrives later through the slot and changes only the picture beneath.
 */
#include "apps/camera/standin/MDAreaEditWindow.h"

#include <QLabel>
#include <QPixmap>

#include "apps/camera/standin/MDAreaSelectMask.h"
#include "strings/StrTable.h"

MDAreaEditWindow::MDAreaEditWindow(int serverId, int camId, const QString &region)
    : BorvBaseWindow(), m_serverId(serverId), m_camId(camId), m_region(region)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_detection_area));
    m_picture = new QLabel(GetContent());
    m_picture->setFixedSize(400, 300);
    m_picture->setScaledContents(true);
    // As a child of the label, the mask is painted above the picture.
    m_mask = new MDAreaSelectMask(m_picture, 1);
    m_mask->setFixedSize(m_picture->size());
    bool cells[MDAreaSelectMask::kCells] = {};
    // Character k sets cell k, and only the digit 1 selects it; a short text leaves the remaining
    // cells clear and extra characters are ignored.
    for (int k = 0; k < MDAreaSelectMask::kCells && k < region.size(); ++k)
        cells[k] = region.at(k).digitValue() == 1;
    m_mask->SetSelectSegment(cells);
    AddContent(m_picture);
    resize(440, 380);
}

void MDAreaEditWindow::SlotSetSnapshotImg(bool blSuccess, const QImage &image)
{
    m_snapshotOk = blSuccess;
    m_snapshot = image;
    // A failed snapshot clears the picture, leaving the grid alone.
    m_picture->setPixmap(blSuccess ? QPixmap::fromImage(image) : QPixmap());
}
