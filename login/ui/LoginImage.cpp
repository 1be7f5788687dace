#include "login/ui/LoginImage.h"

#include <QPainter>
#include <QPixmap>

#include "login/ui/LoginImageRead.h"

LoginImage::LoginImage(const QString &imagePath, QWidget *parent)
    : QWidget(parent), m_read(new LoginImageRead(imagePath))
{
}

LoginImage::~LoginImage() = default;

void LoginImage::paintEvent(QPaintEvent *)
{
    if (m_read) {
        m_icon = QIcon(QPixmap::fromImage(m_read->Take()));
        m_read.reset();
    }
    QPainter painter(this);
    m_icon.paint(&painter, rect(), Qt::AlignCenter);
}
