/*
 * Shows one snapshot, scaled into a fixed 400 by 300 label, and keeps the camera id and parameters
 * for the getters.
 */
#include "apps/camera/standin/RectangleMDAreaWindow.h"

#include <QLabel>
#include <QPixmap>

#include "strings/StrTable.h"

RectangleMDAreaWindow::RectangleMDAreaWindow(const int &camId, const Json::Value &mdParam)
    : BorvBaseWindow(), m_camId(camId), m_param(mdParam)
{
    // Closing the window deletes it, so no plain pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::camera_edit_detection_area));
    m_picture = new QLabel(GetContent());
    m_picture->setFixedSize(400, 300);
    m_picture->setScaledContents(true);
    AddContent(m_picture);
    resize(440, 380);
}

void RectangleMDAreaWindow::SlotSetSnapshotImg(bool blSuccess, const QImage &image)
{
    m_snapshotOk = blSuccess;
    m_picture->setPixmap(blSuccess ? QPixmap::fromImage(image) : QPixmap());
}
