#include "desktop/standin/ManualRecordConfirmWindow.h"

#include <QLabel>

ManualRecordConfirmWindow::ManualRecordConfirmWindow(TYPE, const QList<BorvDevInfo> &cameras)
    : BorvBaseWindow(WINDOW_MARGIN_NORMAL, nullptr), m_cameras(cameras)
{
    setAttribute(Qt::WA_DeleteOnClose);
    for (const BorvDevInfo &camera : cameras) {
        auto *name = new QLabel(camera.name, GetContent());
        name->setTextFormat(Qt::PlainText);
        AddContent(name);
    }
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}
