#include "apps/cms/AppIcon.h"

#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/icon/TwoLineLabel.h"
#include "skin/CursorMgr.h"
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
constexpr int kLineHeight = kCaptionHeight / 2;
// The window background at 40 % opacity.
constexpr int kOverlayAlpha = 0x66;

QString CaptionOf(BORV_APP type)
{
    return StrTable::LoadStr(StrTable::StringID(BorvAppFactory::GetAppTooltipStringId(type)));
}

// The image for a screen of the ratio, as style sheets load theirs: the file's "@Nx" variant of
// the largest N up to the ratio when there is one, at its ratio.
QPixmap LoadImage(const QString &path, qreal ratio)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int at = dot < 0 ? path.size() : dot;
    for (int n = qMin(qCeil(ratio), 9); n > 1; --n) {
        QString variant = path;
        variant.insert(at, QStringLiteral("@%1x").arg(n));
        if (QFile::exists(variant)) {
            QPixmap image(variant);
            image.setDevicePixelRatio(n);
            return image;
        }
    }
    return QPixmap(path);
}

}  // namespace AppIconFile

QString AppIcon::PanelRules()
{
    return QStringLiteral("AppIcon{background: transparent; border: none;}");
}

AppIcon::AppIcon(QWidget *parent, BORV_APP type) : QPushButton(parent), m_type(type)
{
    using namespace AppIconFile;
    setObjectName(QStringLiteral("appIcon%1").arg(int(type)));
    setFixedSize(kWidth, kHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    const Skin *skin = GetSkinInstance();
    m_textColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    m_fontSize = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    m_overlayColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR);
    m_overlayColor.setAlpha(kOverlayAlpha);
    m_caption = CaptionOf(type);
    setEnabled(false);
    setCursor(GetCursor(CURSOR_ARROW));
    connect(this, &QAbstractButton::clicked, this, &AppIcon::SlotLaunchApp);
}

QString AppIcon::GetFirstLine() const
{
    BreakCaption();
    return m_firstLine;
}

QString AppIcon::GetSecondLine() const
{
    BreakCaption();
    return m_secondLine;
}

QFont AppIcon::CaptionFont() const
{
    QFont captionFont = font();
    captionFont.setPixelSize(m_fontSize);
    return captionFont;
}

void AppIcon::BreakCaption() const
{
    if (m_broken) {
        return;
    }
    m_broken = true;
    const QFontMetrics metrics(CaptionFont());
    m_firstLine.clear();
    m_secondLine.clear();
    TwoLineLabel::BreakLines(m_caption, metrics, AppIconFile::kWidth, metrics, AppIconFile::kWidth, &m_firstLine,
                             &m_secondLine);
}

void AppIcon::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        m_broken = false;
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}

void AppIcon::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    if (m_type == APP_LMX) {
        m_caption = AppIconFile::CaptionOf(m_type);
        m_broken = false;
    }
}

void AppIcon::paintEvent(QPaintEvent *event)
{
    using namespace AppIconFile;
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // The image centred in its band, as a background image of the band would be.
    if (m_imageRatio != devicePixelRatioF()) {
        m_imageRatio = devicePixelRatioF();
        m_image = LoadImage(BorvAppFactory::GetAppIconPath(m_type, 48), m_imageRatio);
    }
    if (!m_image.isNull()) {
        const QRect band(0, kImageTop, width(), kImageHeight);
        const QRect aligned = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                  m_image.size() / m_image.devicePixelRatio(), band);
        const QRect shown = aligned.intersected(band);
        painter.save();
        painter.setClipRect(band);
        painter.drawPixmap(shown.x(), shown.y(), m_image, shown.x() - aligned.x(), shown.y() - aligned.y(),
                           m_image.width(), m_image.height());
        painter.restore();
    }
    // The caption's lines, drawn as a label of the caption's font and colour draws its text.
    BreakCaption();
    painter.setFont(CaptionFont());
    QStyleOption option;
    option.initFrom(this);
    QPalette palette = option.palette;
    palette.setBrush(QPalette::WindowText, m_textColor);
    style()->drawItemText(&painter, QRect(0, kCaptionTop, width(), kLineHeight), Qt::AlignCenter, palette, isEnabled(),
                          m_firstLine, QPalette::WindowText);
    style()->drawItemText(&painter, QRect(0, kCaptionTop + kLineHeight, width(), kLineHeight), Qt::AlignCenter,
                          palette, isEnabled(), m_secondLine, QPalette::WindowText);
    if (!isEnabled()) {
        painter.fillRect(rect(), m_overlayColor);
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
