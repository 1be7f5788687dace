/*
 * Draws the dewarp type's icon on top of what the base delegate paints for a row. The constructor
 * hands the row measures to the base, and the two rectangle overrides compute the name and icon
 * places from the same constants, so the numbers have to change together. The icon is found by
 * joining a type name and a look into the skin's path.
 */
#include "apps/fisheye/FisheyeRegionListDelegate.h"

#include <QPainter>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

FisheyeRegionListDelegate::FisheyeRegionListDelegate(QObject *parent) : BorvAddDelListViewDelegate(parent)
{
    m_IconSize = kIconSize;
    m_NameLeftMargin = kLeftMargin;
    m_NameIconSpacing = kGap;
    m_IconRightMargin = kRightMargin;
    SetUsePrimaryColor(false);
}

QString FisheyeRegionListDelegate::IconName(int dewarpType)
{
    switch (dewarpType) {
    case 0: return QStringLiteral("region");
    case 1: return QStringLiteral("panorama");
    case 2: return QStringLiteral("double_panorama");
    case 3: return QStringLiteral("triple_view");
    case 4: return QStringLiteral("quad_view");
    default: return QString();
    }
}

QString FisheyeRegionListDelegate::IconState(bool hovered, bool selected)
{
    if (hovered) {
        return QStringLiteral("hover");
    }
    return selected ? QStringLiteral("pressed") : QStringLiteral("normal");
}

void FisheyeRegionListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // The base paints first; in the other order its row could cover the icon.
    BorvAddDelListViewDelegate::paint(painter, option, index);
    if (!painter) {
        return;
    }
    // A row without this role reads as 0, so it gets the "region" icon and is not reported as
    // invalid.
    const QString name = IconName(index.data(kRoleDewarpType).toInt());
    if (name.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid Type.");
        return;
    }
    const bool hovered = m_HoverRow != -1 && index.row() == m_HoverRow;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const Skin *skin = GetSkinInstance();
    if (!skin) {
        return;
    }
    // Both placeholders are filled in one arg call, the lower-numbered with the type name and the
    // other with the look.
    const QString path = skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::FISHEYE_APP_ICON_INDICATOR)
                             .arg(name, IconState(hovered, selected));
    const QPixmap icon = LoadSkinPixmap(path);
    if (icon.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(GetIconRect(option.rect), icon);
}

QRect FisheyeRegionListDelegate::GetNameRect(const QRect &rect) const
{
    // For a row from x 0 to 199 the name runs from 8 + 28 + 8 = 44 to 199 - 8 = 191, both ends
    // included.
    return QRect(QPoint(rect.left() + kLeftMargin + kIconColumn + kGap, rect.top()),
                 QPoint(rect.right() - kRightMargin, rect.bottom()));
}

QRect FisheyeRegionListDelegate::GetIconRect(const QRect &rect) const
{
    const int left = rect.left() + kLeftMargin + (kIconColumn - kIconSize) / 2;
    // Centred in height: in a row 40 high the icon starts (40 - 28) / 2 = 6 pixels below the top.
    return QRect(left, rect.top() + (rect.height() - kIconSize) / 2, kIconSize, kIconSize);
}
