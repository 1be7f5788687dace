#include "desktop/standin/ShortcutGroupIcon.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/Skin.h"

ShortcutGroupIcon::ShortcutGroupIcon(QWidget *parent, ScreenBase *screen, const Json::Value &json)
    : AppIconBase(parent, APP_VIRTUAL_GROUP, screen, 64, true)
{
    Skin *skin = GetSkinInstance();
    setFixedSize(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_WIDTH),
                 skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_HEIGHT));
    setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    GetImageWidget()->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_ICON_SIZE));
    GetIconLayout()->setContentsMargins(skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_MARGINS));
    SetNormalStyle(QStringLiteral("QLabel{font-size: %1px; color: %2; background: transparent;}")
                       .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))
                       .arg(GetTextColor()));
    GetCaption()->SetSize(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_WIDTH),
                          skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_LABEL_HEIGHT));
    ApplyNormalStyle();
    UpdateGroupJson(json);
}

void ShortcutGroupIcon::UpdateGroupJson(const Json::Value &json)
{
    SetShortcutJson(json);
    const QString title = QString::fromStdString(JsonIn(json, "title", ""));
    if (!title.isEmpty()) {
        GetCaption()->SetText(title);
    }
    UpdatePicture(json);
}

void ShortcutGroupIcon::UpdatePicture(const Json::Value &json)
{
    // The first four members in a two-by-two grid on the group's framed square.
    Skin *skin = GetSkinInstance();
    const QSize size = skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_ICON_SIZE);
    const qreal ratio = qMax<qreal>(1.0, devicePixelRatioF());
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(QColor(skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BORDER_COLOR)));
    painter.setBrush(QColor(skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::SHORTCUT_GROUP_BG_COLOR)));
    painter.drawRoundedRect(QRectF(QPointF(0.5, 0.5), QSizeF(size) - QSizeF(1, 1)), 5, 5);
    const int cell = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_WIDTH_HEIGHT);
    const int spacing = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_SPACING);
    // The grid centred in the square.
    const QPoint origin((size.width() - 2 * cell - spacing) / 2, (size.height() - 2 * cell - spacing) / 2);
    const Json::Value items = json.isObject() && json.isMember("subItems") ? json["subItems"] : Json::Value();
    int drawn = 0;
    for (const Json::Value &item : items.isArray() ? items : Json::Value(Json::arrayValue)) {
        if (drawn == 4) {
            break;
        }
        const QString path =
            BorvAppFactory::GetAppIconPath(BorvAppFactory::GetAppTypeByShortcutInfo(item), 64);
        const QPoint at = origin + QPoint((drawn % 2) * (cell + spacing), (drawn / 2) * (cell + spacing));
        if (!path.isEmpty()) {
            painter.drawPixmap(QRect(at, QSize(cell, cell)), QPixmap(path));
        }
        ++drawn;
    }
    painter.end();
    GetImageWidget()->SetCustomImage(image, false);
}

void ShortcutGroupIcon::SlotClick()
{
    emit SigToggleShortcutGroupIcon(GetShortcutJsonParam());
}
