#include "apps/cms/AppIcon.h"

#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace AppIconFile {

constexpr int kWidth = 100;
constexpr int kHeight = 96;
// The image's band under the top margin, then the caption's two lines centred in the rest.
constexpr int kImageTop = 8;
constexpr int kImageHeight = 48;
constexpr int kCaptionHeight = 38;
constexpr int kCaptionTop = kImageTop + kImageHeight + (kHeight - kImageTop - kImageHeight - kCaptionHeight) / 2;
// The window background at 40 % opacity.
constexpr int kVeilAlpha = 0x66;

AppPanelIcon::Layout PanelLayout()
{
    AppPanelIcon::Layout layout;
    layout.size = QSize(kWidth, kHeight);
    layout.imageBand = QRect(0, kImageTop, kWidth, kImageHeight);
    layout.caption = QRect(0, kCaptionTop, kWidth, kCaptionHeight);
    layout.veil = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR);
    layout.veil.setAlpha(kVeilAlpha);
    return layout;
}

QString CaptionOf(BORV_APP type)
{
    return StrTable::LoadStr(StrTable::StringID(BorvAppFactory::GetAppTooltipStringId(type)));
}

}  // namespace AppIconFile

AppIcon::AppIcon(QWidget *parent, BORV_APP type)
    : AppPanelIcon(parent, AppIconFile::PanelLayout(), BorvAppFactory::GetAppIconPath(type, 48),
                   AppIconFile::CaptionOf(type))
    , m_type(type)
{
    setObjectName(QStringLiteral("appIcon%1").arg(int(type)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(this, &QAbstractButton::clicked, this, &AppIcon::SlotLaunchApp);
}

QSize AppIcon::Size()
{
    return QSize(AppIconFile::kWidth, AppIconFile::kHeight);
}

void AppIcon::resizeEvent(QResizeEvent *event)
{
    AppPanelIcon::resizeEvent(event);
    if (m_type == APP_LMX) {
        SetCaption(AppIconFile::CaptionOf(m_type));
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
