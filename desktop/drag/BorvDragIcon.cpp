/*
 * Shows a dragged picture through a child label and composes the status mark into it.
 * SetDragStatus and SetValid change m_status and then call Update, which either puts the stored
 * picture on the label unchanged or paints picture and mark onto a new canvas. The stored picture
 * itself is never painted on, so a mark can be taken away again.
 */
#include "desktop/drag/BorvDragIcon.h"

#include <QLabel>
#include <QPainter>
#include <QtMath>

#include "core/DpiUtils.h"
#include "skin/Skin.h"

namespace BorvDragIconFile {
QSize StatusSize()
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_ICON_STS_SIZE);
}
}  // namespace BorvDragIconFile

BorvDragIcon::BorvDragIcon(QWidget *parent, APP_ICON_TYPE size) : BorvDragItem(parent), m_iconSize(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Only the picture shows, never a button's frame.
    setFlat(true);
    setStyleSheet(QStringLiteral("BorvDragIcon{background: transparent; border: none;}"));
    const QSize status = BorvDragIconFile::StatusSize();
    const QSize whole(status.width() + size, status.height() + size);
    setFixedSize(whole);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(whole);
    m_picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void BorvDragIcon::SetPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    m_picture->setPixmap(pixmap);
}

void BorvDragIcon::SetForceValid(bool force)
{
    m_forceValid = force;
}

void BorvDragIcon::SetDragStatus(DRAG_STATUS status)
{
    m_status = status;
    Update();
}

void BorvDragIcon::SetValid(bool valid)
{
    // A forced-valid icon takes the second branch even when valid is false, so an earlier ban is
    // lifted and an add mark stays.
    if (!valid && !m_forceValid) {
        m_status = DRAG_STATUS_BAN;
    } else if (m_status == DRAG_STATUS_BAN) {
        m_status = DRAG_STATUS_NORMAL;
    }
    Update();
}

void BorvDragIcon::MoveByMousePosition(QPoint pos)
{
    move(pos.x(), pos.y() + 4);
}

// For example, a 48-pixel icon with a 20 by 20 mark puts the mark at x = 48 + 12 - 20 = 40 and y =
// 48 + 4 - 20 = 32. It ends at 60 by 52, inside the 68 by 68 item.
QRect BorvDragIcon::GetOverlayRect() const
{
    const QSize status = BorvDragIconFile::StatusSize();
    return QRect(m_iconSize + 12 - status.width(), m_iconSize + 4 - status.height(), status.width(),
                 status.height());
}

void BorvDragIcon::Update()
{
    if (m_status == DRAG_STATUS_NORMAL) {
        m_picture->setPixmap(m_pixmap);
        return;
    }
    const Skin *skin = GetSkinInstance();
    QString overlay;
    if (m_status == DRAG_STATUS_ADD) {
        overlay = skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_ADD_ICON);
    } else if (m_status == DRAG_STATUS_BAN) {
        overlay = skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_BAN_ICON);
    }
    // The canvas is sized in device pixels but painted in logical ones: a 68-pixel label at ratio
    // 1.5 gets 102 pixels, while the rectangles below stay unscaled.
    const qreal ratio = DpiUtils::GetDpr();
    QPixmap canvas(qRound(m_picture->width() * ratio), qRound(m_picture->height() * ratio));
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(QRect(0, 0, m_iconSize, m_iconSize), m_pixmap);
    }
    if (!overlay.isEmpty()) {
        painter.drawPixmap(GetOverlayRect(), QPixmap(overlay));
    }
    // The painter must release the canvas before the label takes it.
    painter.end();
    m_picture->setPixmap(canvas);
}
