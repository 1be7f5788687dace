/*
 * Dresses the common app icon for the main menu: the constructor reads sizes, spacing and caption
 * styles from the skin and prepares a switched-off dimming effect. Later calls only turn that
 * effect on and off, so dimming a whole wall of icons creates nothing new.
 */
#include "desktop/mainmenu/AppViewIcon.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include "desktop/BorvAppFactory.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/Skin.h"

namespace AppViewIconFile {
constexpr APP_ICON_TYPE kIconType = 72;
constexpr qreal kDimmedOpacity = 0.6;
}  // namespace AppViewIconFile

AppViewIcon::AppViewIcon(QWidget *parent, BORV_APP type, ScreenBase *screen, bool draggable)
    : AppIconBase(parent, type, screen, AppViewIconFile::kIconType, draggable)
{
    Skin *skin = GetSkinInstance();
    // The style sheet needs the colour as text; pure white becomes "#FFFFFF".
    const QString white = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_WHITE).name().toUpper();
    SetPressedStyle(
        QStringLiteral("QLabel{font-size: %1px; color: %2;  background: transparent;}")
            .arg(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_LABEL_PRESSED_STYLE_FONT_SIZE))
            .arg(skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_LABEL_PRESSED_STYLE)));
    SetNormalStyle(QStringLiteral("QLabel{font-size: %1px; color: %2;  background: transparent;}")
                       .arg(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_LABEL_FONT_SIZE))
                       .arg(white));
    GetImageWidget()->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_ICON_SIZE));
    GetIconLayout()->setSpacing(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_SPACING));
    GetIconLayout()->setContentsMargins(skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_MARGINS));
    const int width = skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_WIDTH);
    GetCaption()->SetSize(width, skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_LABEL_HEIGHT));
    ApplyNormalStyle();
    // MainMenu divides drag positions by these same two skin values, so a cell of its grid and an
    // icon must keep one size.
    setFixedSize(width, skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::MAINMENU_APP_HEIGHT));
    setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    // The effect belongs to the icon once installed; installing another would delete it while
    // m_opacity is still in use.
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(AppViewIconFile::kDimmedOpacity);
    m_opacity->setEnabled(false);
    setGraphicsEffect(m_opacity);
}

QString AppViewIcon::GetMimeType() const
{
    // Must match the format that MainMenu tests for, or its drag handlers ignore the icon.
    return QStringLiteral("DragShortcutFromMainMenu");
}

QString AppViewIcon::GetIconPath() const
{
    return BorvAppFactory::GetAppIconPath(GetAppType(), AppViewIconFile::kIconType);
}

void AppViewIcon::SetOpacityEffectEnable(bool enable)
{
    m_opacity->setEnabled(enable);
}

bool AppViewIcon::IsOpacityEffectEnabled() const
{
    return m_opacity->isEnabled();
}
