/*
 * Paints a square colour swatch from nested rectangles, each filled over the one before, with an
 * optional check image on top. The colour is kept as the string it was given and turned into a
 * QColor at each paint. Entering and leaving ask for a repaint, because the highlight depends on
 * the pointer.
 */
#include "widget/button/ColorButton.h"

#include <QPainter>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace ColorButtonFile {
const QColor kHighlightOuter(0xCF, 0xCF, 0xCF);
const QColor kHighlightInner(0xEA, 0xEA, 0xEA);
const QColor kSwatchFrame(0xAC, 0xA8, 0x99);

// Read at the first paint that needs it and then shared by all swatches. The device pixel ratio is
// set so that the image is drawn at its logical size.
const QPixmap &CheckImage()
{
    static const QPixmap image = [] {
        QPixmap pixmap(
            GetSkinInstance()->GetPath(SKIN_MODULE::BORV_COLOR_PICKER, SKIN_BORV_COLOR_PICKER::ICON_CHECKED));
        pixmap.setDevicePixelRatio(DpiUtils::GetImageDpr());
        return pixmap;
    }();
    return image;
}
}  // namespace ColorButtonFile

ColorButton::ColorButton(QWidget *parent, const QString &color, int size, bool checkMark)
    : QPushButton(parent), m_color(color), m_checkMark(checkMark)
{
    setCheckable(true);
    setFixedSize(size, size);
    setAttribute(Qt::WA_MouseTracking);
}

QString ColorButton::GetColor() const
{
    return m_color;
}

void ColorButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    update();
}

void ColorButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    update();
}

void ColorButton::paintEvent(QPaintEvent *)
{
    using namespace ColorButtonFile;
    QPainter painter(this);
    const QRect r(0, 0, width(), height());
    const bool hovered = underMouse();
    if ((!m_checkMark && (isChecked() || hovered)) || (m_checkMark && hovered)) {
        painter.fillRect(r, kHighlightOuter);
        painter.fillRect(r.adjusted(1, 1, -1, -1), kHighlightInner);
    }
    // For a size of 20 the highlight covers 20, its inner part 18, the frame 14 and the colour 12,
    // which leaves a frame one pixel wide.
    painter.fillRect(r.adjusted(3, 3, -3, -3), kSwatchFrame);
    painter.fillRect(r.adjusted(4, 4, -4, -4), QColor(m_color));
    if (m_checkMark && isChecked()) {
        const QPixmap &image = CheckImage();
        // An image 32 pixels wide at a ratio of 2 is centred as 16.
        const QSize logical(qRound(image.width() / image.devicePixelRatio()),
                            qRound(image.height() / image.devicePixelRatio()));
        painter.drawPixmap(GetRectCenterAlign(r, logical), image);
    }
}
