#include "widget/label/BorvIconLabel.h"

#include <QPainter>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

BorvIconLabel::BorvIconLabel(QWidget *parent, QString iconPath, QString text, int width)
    : BorvWrapLabel(text, parent), m_width(width), m_icon(iconPath)
{
    const Skin *skin = GetSkinInstance();
    setMinimumSize(0, skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::MIN_HEIGHT));
    setWordWrap(true);
    QLabel::setText(text);
    setContentsMargins(skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::ICON_WIDTH), 0, 0, 0);
}

QSize BorvIconLabel::sizeHint() const
{
    const Skin *skin = GetSkinInstance();
    const int textWidth =
        m_width - skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::ICON_WIDTH);
    const int textHeight = skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::TEXT_HEIGHT);
    const int padding = skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::TEXT_PADDING);
    // A width that leaves no room beside the icon counts the text as one line.
    int lines = 1;
    if (textWidth > 0) {
        lines = fontMetrics().horizontalAdvance(text()) / textWidth + 1;
    }
    return QSize(qMax(textWidth, 0), (textHeight + padding) * lines + padding);
}

void BorvIconLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateGeometry();
}

void BorvIconLabel::paintEvent(QPaintEvent *event)
{
    const Skin *skin = GetSkinInstance();
    const int iconWidth = skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::ICON_WIDTH);
    const int textHeight = skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::TEXT_HEIGHT);
    const int padding = skin->GetInt(SKIN_MODULE::BORV_ICON_LABEL, SKIN_BORV_ICON_LABEL::TEXT_PADDING);
    {
        QPainter painter(this);
        // At the image's logical size (its pixels over the kit's image ratio), centred in the
        // icon's column: fitted into the column, a 2x image would be drawn larger than at 1x.
        const QRect column(0, 0, iconWidth, 2 * padding + textHeight);
        const QSize pixels = m_icon.availableSizes().value(0);
        const QRect target =
            pixels.isEmpty() ? column : GetRectCenterAlign(column, pixels / qreal(DpiUtils::GetImageDpr()));
        m_icon.paint(&painter, target, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    QLabel::paintEvent(event);
}
