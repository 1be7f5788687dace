/*
 * Keeps a ready-composed background in m_canvas and paints it, with the server's logo drawn on top
 * at paint time. Changes of colour, picture or position go through slots that filter the value by
 * m_customColor or m_customWallpaper, store it and call UpdateWallpaper, which recomposes the
 * canvas with PaintWallpaper. The canvas exists only once resizeEvent has given it a size; until
 * then changes are just stored. The logo takes a separate path: InitWaterMark starts an
 * ImageGetter at sign-in, SlotLoadLogoBack stores the picture, and GetWatermarkRect decides
 * whether and where it shows.
 */
#include "desktop/desk/DesktopLayer.h"

#include <QPainter>
#include <QUrlQuery>
#include <QtMath>

#include "core/DpiUtils.h"
#include "desktop/AppSignaler.h"
#include "desktop/ImageGetter.h"
#include "desktop/UserSettingMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace DesktopLayerFile {
const char kFill[] = "fill";
const char kWatermarkPath[] = "/webman/3rdparty/Vantory/resources/images/%x/desktop/watermark_logo.png";

QColor DefaultColor()
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DEFAULT_DESKTOP_BG_COLOR);
}
}  // namespace DesktopLayerFile

const QList<WallpaperPos> DesktopLayer::m_WallpaperPosList = WallpaperPos::List();

// Both custom switches start false, so until a sign-in or a signal changes them the layer shows
// the default picture in "fill".
DesktopLayer::DesktopLayer(QWidget *parent, bool isPrimary)
    : QWidget(parent),
      m_bgColor(DesktopLayerFile::DefaultColor()),
      m_wallpaper(DefaultWallpaper()),
      m_wallpaperPos(QString::fromLatin1(DesktopLayerFile::kFill)),
      m_isPrimary(isPrimary)
{
    setObjectName(QStringLiteral("DesktopLayer"));
    RegSignal();
}

DesktopLayer::~DesktopLayer()
{
    DropLogoGetter();
}

QPixmap DesktopLayer::DefaultWallpaper()
{
    return QPixmap(
        GetSkinInstance()->GetPath(SKIN_MODULE::LOGIN_WIDGET, SKIN_LOGIN_WIDGET::DEF_WALLPAPER_STYLE));
}

void DesktopLayer::RegSignal()
{
    AppSignaler *signaler = AppSignaler::GetInstance();
    if (!signaler) {
        return;
    }
    connect(signaler, &AppSignaler::SigDesktopEnableCustColor, this, &DesktopLayer::SlotEnableCustColor);
    connect(signaler, &AppSignaler::SigDesktopEnableCustWallpaper, this,
            &DesktopLayer::SlotEnableCustWallpaper);
    connect(signaler, &AppSignaler::SigDesktopBgColorChange, this, &DesktopLayer::SlotChangeBgColor);
    connect(signaler, &AppSignaler::SigWallpaperPosChange, this, &DesktopLayer::SlotChangeWallpaperPos);
    connect(signaler, &AppSignaler::SigWallpaperChange, this, &DesktopLayer::SlotChangeWallpaper);
}

void DesktopLayer::NotifySignInDone()
{
    if (UserSettingMgr *settings = UserSettingMgr::GetInstance()) {
        const DesktopParam param = settings->GetDesktopParam();
        // Both switches must be set before the slots run: each slot tests its switch and would
        // swap the user's value for the default while it is still false.
        m_customColor = param.customizeColor;
        m_customWallpaper = param.customizeWallpaper;
        SlotChangeBgColor(param.backgroundColor);
        SlotChangeWallpaperPos(param.wallpaperPosition);
        SlotChangeWallpaper(param.wallpaper);
    }
    InitWaterMark();
}

void DesktopLayer::NotifySignOut()
{
    DropLogoGetter();
}

// The disconnect stops a late answer from reaching this layer, and deleteLater lets a getter that
// is still on the call stack finish first. Calling it again without a new getter does nothing.
void DesktopLayer::DropLogoGetter()
{
    if (m_logoGetter) {
        m_logoGetter->disconnect(this);
        m_logoGetter->deleteLater();
    }
    m_logoGetter = nullptr;
}

// The ratio is rounded up to a whole number before the path is filled in, so 1.25 asks with 2. A
// version such as "a&b" travels as "a%26b" and stays one query value.
QString DesktopLayer::WatermarkUrl(const QString &prefix, const QString &version, qreal ratio)
{
    QUrl url(prefix + DpiUtils::GetImageDprReplacedPath(QString::fromLatin1(DesktopLayerFile::kWatermarkPath),
                                                        qCeil(ratio)));
    // The version is the server's text: it goes into the query encoded, never as raw URL text.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QString::fromUtf8(QUrl::toPercentEncoding(version)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void DesktopLayer::InitWaterMark()
{
    // The old logo is cleared first, so none is shown while the new one loads or if it never
    // arrives.
    m_watermark = QPixmap();
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const QString url = WatermarkUrl(ImageGetter::GetPathPrefix(0), info ? info->GetVntVersion() : QString(),
                                     devicePixelRatioF());
    DropLogoGetter();
    // The slot is named by a string that Qt resolves at run time: after a rename or a change of
    // its parameters this line would still compile but no longer connect.
    m_logoGetter = new ImageGetter(url, this, SLOT(SlotLoadLogoBack(ImageGetter *, const QImage &)));
    m_watermarkMarginRight =
        GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::WATERMARK_MARGIN_RIGHT_BOTTOM);
    update();
}

void DesktopLayer::SlotLoadLogoBack(ImageGetter *getter, const QImage &image)
{
    // Only the current getter is accepted; an answer from one that a later InitWaterMark has
    // replaced is dropped.
    if (!getter || getter != m_logoGetter) {
        return;
    }
    m_watermark = QPixmap::fromImage(image);
    update();
    m_logoGetter = nullptr;
    getter->deleteLater();
}

void DesktopLayer::ShowMask(bool show)
{
    if (!m_mask) {
        m_mask = new QWidget(this);
        m_mask->setObjectName(QStringLiteral("DesktopLayerMask"));
        m_mask->setStyleSheet(QStringLiteral("background: transparent;"));
        m_mask->hide();
    }
    if (show) {
        m_mask->setGeometry(rect());
        m_mask->raise();
    }
    m_mask->setVisible(show);
}

bool DesktopLayer::IsMaskShown() const
{
    // isHidden reports the mask's own state, so the answer stays true while the whole layer is
    // invisible, where isVisible would say false.
    return m_mask && !m_mask->isHidden();
}

// A repeated state returns early, and the colour sent along with it is ignored. When the switch
// goes off bgColor has no effect either, because SlotChangeBgColor then takes the default colour.
void DesktopLayer::SlotEnableCustColor(bool enabled, QString, QString bgColor)
{
    if (enabled == m_customColor) {
        return;
    }
    m_customColor = enabled;
    SlotChangeBgColor(bgColor);
}

void DesktopLayer::SlotChangeBgColor(QString color)
{
    if (!m_customColor) {
        color = DesktopLayerFile::DefaultColor().name();
    }
    if (!QColor::isValidColor(color)) {
        return;
    }
    m_bgColor = QColor(color);
    UpdateWallpaper();
}

void DesktopLayer::SlotEnableCustWallpaper(bool enabled, const QPixmap &picture, QString pos)
{
    if (enabled == m_customWallpaper) {
        return;
    }
    m_customWallpaper = enabled;
    SlotChangeWallpaper(picture);
    SlotChangeWallpaperPos(pos);
}

void DesktopLayer::SlotChangeWallpaper(const QPixmap &picture)
{
    m_wallpaper = m_customWallpaper ? picture : DefaultWallpaper();
    UpdateWallpaper();
}

void DesktopLayer::SlotChangeWallpaperPos(QString pos)
{
    m_wallpaperPos = m_customWallpaper ? pos : QString::fromLatin1(DesktopLayerFile::kFill);
    UpdateWallpaper();
}

void DesktopLayer::PaintWallpaper(QPixmap &canvas, const QColor &color, const QPixmap &picture,
                                  const QString &pos, bool drawPicture)
{
    canvas.fill(color);
    if (!drawPicture || picture.isNull()) {
        return;
    }
    const qreal canvasDpr = canvas.devicePixelRatio() > 0 ? canvas.devicePixelRatio() : 1.0;
    // From here on sizes are in logical pixels, the units QPainter uses on a canvas with a device
    // pixel ratio: 3840x2160 at ratio 2 gives an area of 1920x1080.
    const QSize area(qRound(canvas.width() / canvasDpr), qRound(canvas.height() / canvasDpr));
    const qreal dpr = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
    const QSize logical(qRound(picture.width() / dpr), qRound(picture.height() / dpr));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (pos == QLatin1String("tile")) {
        // A logical size that rounds to 0 would make the loop steps 0 and the loops endless, hence
        // at least 1.
        const QSize cell(qMax(1, logical.width()), qMax(1, logical.height()));
        for (int x = 0; x < area.width(); x += cell.width()) {
            for (int y = 0; y < area.height(); y += cell.height()) {
                painter.drawPixmap(QRect(QPoint(x, y), cell), picture);
            }
        }
        return;
    }
    // A position other than those tested here keeps the picture's own logical size.
    QSize size = logical;
    if (pos == QLatin1String("fill")) {
        size = logical.scaled(area, Qt::KeepAspectRatioByExpanding);
    } else if (pos == QLatin1String("fit")) {
        size = logical.scaled(area, Qt::KeepAspectRatio);
    } else if (pos == QLatin1String("stretch")) {
        size = area;
    }
    // Centres the picture; what sticks out is clipped. A 1600x1200 picture on 1920x1080 becomes
    // 1920x1440 in "fill" and starts at y = 539 - 719 = -180; in "fit" it becomes 1440x1080 and
    // starts at x = 959 - 719 = 240.
    const int x = (area.width() - 1) / 2 - (size.width() - 1) / 2;
    const int y = (area.height() - 1) / 2 - (size.height() - 1) / 2;
    painter.drawPixmap(QRect(QPoint(x, y), size), picture);
}

void DesktopLayer::UpdateWallpaper()
{
    if (m_canvas.isNull()) {
        return;
    }
    PaintWallpaper(m_canvas, m_bgColor, m_wallpaper, m_wallpaperPos, m_customWallpaper || !m_customColor);
    update();
}

void DesktopLayer::resizeEvent(QResizeEvent *event)
{
    const qreal dpr = devicePixelRatioF();
    // The canvas is held in device pixels, so 1920x1080 at ratio 1.5 needs 2880x1620. Its ratio
    // must be set before UpdateWallpaper, which derives the drawing area from it.
    const QSize pixels = size() * dpr;
    if (m_canvas.size() != pixels) {
        m_canvas = QPixmap(pixels);
        m_canvas.setDevicePixelRatio(dpr);
        UpdateWallpaper();
    }
    if (m_mask && !m_mask->isHidden()) {
        m_mask->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

void DesktopLayer::SetWatermarkBottomMargin(int margin)
{
    if (margin != m_watermarkMarginBottom) {
        m_watermarkMarginBottom = margin;
        update();
    }
}

QRect DesktopLayer::GetWatermarkRect() const
{
    if (m_customWallpaper || m_watermark.isNull()) {
        return QRect();
    }
    const qreal dpr = devicePixelRatioF();
    // The logo's pixels count as device pixels: 200x80 at ratio 2 takes 100x40. On a 1920x1080
    // layer with margins of 10 and 30 it lands at 1810, 1010.
    const int w = static_cast<int>(m_watermark.width() / dpr);
    const int h = static_cast<int>(m_watermark.height() / dpr);
    return QRect(width() - w - m_watermarkMarginRight, height() - h - m_watermarkMarginBottom, w, h);
}

void DesktopLayer::paintEvent(QPaintEvent *event)
{
    if (m_canvas.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_canvas);
    const QRect logo = GetWatermarkRect();
    if (!logo.isNull()) {
        painter.drawPixmap(logo, m_watermark);
    }
    QWidget::paintEvent(event);
}
