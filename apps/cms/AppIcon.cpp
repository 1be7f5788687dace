#include "apps/cms/AppIcon.h"

#include <QBoxLayout>
#include <QEvent>

#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

QString AppIcon::PanelRules(const QList<BORV_APP> &types)
{
    const Skin *skin = GetSkinInstance();
    QString rules = QStringLiteral("AppIcon{background: transparent; border: none;}");
    for (BORV_APP type : types) {
        rules += QStringLiteral("#appIcon%1 > #appIconImage{background-image:url(%2); background-repeat: no-repeat; "
                                "background-position: center;}")
                     .arg(int(type))
                     .arg(BorvAppFactory::GetAppIconPath(type, 48));
    }
    rules += QStringLiteral("AppIcon > #appIconCaption > QLabel{color: %1; font-size: %2px; background: transparent;}")
                 .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name())
                 .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    // The window background at 40 % opacity.
    const QString background = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR).name();
    rules += QStringLiteral("AppIcon > #appIconOverlay:disabled{background-color: #66") + background.right(6) +
             QStringLiteral(";}AppIcon > #appIconOverlay{background-color: transparent;}");
    return rules;
}

AppIcon::AppIcon(QWidget *parent, BORV_APP type) : QPushButton(parent), m_type(type)
{
    setObjectName(QStringLiteral("appIcon%1").arg(int(type)));
    setFixedSize(100, 96);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    m_iconArea = new QWidget(this);
    m_iconArea->setObjectName(QStringLiteral("appIconImage"));
    m_iconArea->setFixedHeight(48);
    m_iconArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_iconArea->setAttribute(Qt::WA_StyledBackground);
    m_caption = new TwoLineLabel(this, Qt::AlignCenter);
    m_caption->setObjectName(QStringLiteral("appIconCaption"));
    m_caption->SetSize(100, 38);
    // Measured in the font the holder's rules give the caption.
    m_caption->PolishLines();
    m_caption->SetText(StrTable::LoadStr(StrTable::StringID(BorvAppFactory::GetAppTooltipStringId(type))));
    column->addWidget(m_iconArea);
    column->addWidget(m_caption, 0, Qt::AlignCenter);
    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("appIconOverlay"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->raise();
    setEnabled(false);
    m_overlay->setEnabled(false);
    setCursor(GetCursor(CURSOR_ARROW));
    connect(this, &QAbstractButton::clicked, this, &AppIcon::SlotLaunchApp);
}

void AppIcon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_overlay->setEnabled(isEnabled());
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    QPushButton::changeEvent(event);
}

void AppIcon::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    m_overlay->setGeometry(rect());
    m_overlay->raise();
    if (m_type == APP_LMX) {
        m_caption->SetText(StrTable::LoadStr(StrTable::StringID(BorvAppFactory::GetAppTooltipStringId(m_type))));
    }
}

void AppIcon::SlotLaunchApp()
{
    BorvBaseWindow *window = GetBaseWindow(this);
    WindowMgr *mgr = WindowMgr::PeekInstance();
    if (!window || !mgr) {
        return;
    }
    if (BorvBaseWindow *app = mgr->CreateApp(window->GetScreen(), m_type, m_crvId, window)) {
        app->Show(nullptr);
    }
}
