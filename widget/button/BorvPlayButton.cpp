/*
 * Paints the base button and then a skin icon centred on it, chosen from the pressed and hover
 * state at each paint. The mouse handlers let the base class update its state first and then ask
 * for a repaint.
 */
#include "widget/button/BorvPlayButton.h"

#include <QPainter>
#include <QtMath>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"

BorvPlayButton::BorvPlayButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
}

QString BorvPlayButton::CurrentImagePath() const
{
    const Skin *skin = GetSkinInstance();
    // Tested before hover, because the pointer is normally over a pressed button and the hover
    // image would win.
    if (isDown()) {
        return skin->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::PLAY_BTN_PRESSED);
    }
    if (underMouse()) {
        return skin->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::PLAY_BTN_HOVER);
    }
    return skin->GetPath(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::PLAY_BTN_NORMAL);
}

void BorvPlayButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPixmap pixmap(CurrentImagePath());
    if (pixmap.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load play icon from file.");
        return;
    }
    // Skin paths name the image set of the current pixel ratio ("2x" images are twice as large).
    pixmap.setDevicePixelRatio(DpiUtils::GetImageDpr());
    // At ratio 2 an image 48 pixels wide is drawn 24 wide.
    const qreal ratio = pixmap.devicePixelRatio();
    const int w = qRound(pixmap.width() / ratio);
    const int h = qRound(pixmap.height() / ratio);
    QPainter painter(this);
    // In a button 40 wide, an icon 24 wide starts at 39 / 2 - 23 / 2 = 19 - 11 = 8.
    painter.drawPixmap(QRect((width() - 1) / 2 - (w - 1) / 2, (height() - 1) / 2 - (h - 1) / 2, w, h),
                       pixmap);
}

void BorvPlayButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    update();
}

void BorvPlayButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    update();
}

void BorvPlayButton::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    // Dragging a held button's pointer out and back changes isDown, so the icon has to follow.
    update();
}

void BorvPlayButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    update();
}
