#include "desktop/standin/ShortcutGroupIcon.h"

#include "core/VTRYJson.h"
#include "desktop/standin/AppIconImage.h"
#include "desktop/standin/TwoLineLabel.h"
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
}

void ShortcutGroupIcon::SlotClick()
{
    emit SigToggleShortcutGroupIcon(GetShortcutJsonParam());
}
