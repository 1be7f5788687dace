#include "widget/shadow/BorvShadow.h"

#include <QHash>
#include <QHideEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimerEvent>
#include <QtMath>

#include "core/JournalSender.h"
#include "widget/WidgetUtils.h"
#include "widget/mixin/BorvListener.h"

namespace BorvShadowPriv {
// Scaled shadows up to this many device pixels (about 1 MiB) are kept in the shared cache.
const qint64 kMaxCachedPixels = 512 * 512;
// The slice between the four edges, in slice order.
const int kCentreSlice = 4;

// Whether the part is a non-empty area of the image whose every pixel is fully transparent.
bool IsClear(const QImage &image, const QRect &part)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRect inside = part & argb.rect();
    // An empty source rectangle draws the whole image.
    if (part.isEmpty() || inside != part) {
        return false;
    }
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qAlpha(line[x]) != 0) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace BorvShadowPriv

BorvShadow::BorvShadow(QWidget *parent, QWidget *shadowed) : QWidget(parent)
{
    SetUp(shadowed);
}

BorvShadow::BorvShadow(QWidget *shadowed) : QWidget(shadowed ? shadowed->parentWidget() : nullptr)
{
    SetUp(shadowed);
}

BorvShadow::~BorvShadow()
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Shadow DESTRUCT");
}

void BorvShadow::SetUp(QWidget *shadowed)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_twinkleTimer = 0;
    m_shadowed = shadowed;
    if (!m_shadowed) {
        return;
    }
    auto *listener = new BorvListener(m_shadowed);
    connect(listener, &BorvListener::SigResizeListened, this, &BorvShadow::SlotWidgetResized);
    connect(listener, &BorvListener::SigShowListened, this, &BorvShadow::SlotWidgetShown);
    connect(listener, &BorvListener::SigMoveListened, this, &BorvShadow::SlotWidgetMoved);
    connect(listener, &BorvListener::SigHideListened, this, &BorvShadow::SlotWidgetHidden);
    connect(listener, &BorvListener::SigHideToParentListened, this, &BorvShadow::SlotWidgetHidden);
    connect(listener, &BorvListener::SigParentChangedListened, this, &BorvShadow::SlotWidgetParentChanged);
    connect(listener, &BorvListener::SigZOrderChangedListened, this, &BorvShadow::SlotWidgetZOrderChanged);
    connect(m_shadowed, &QObject::destroyed, this, [this]() {
        m_shadowed = nullptr;
        deleteLater();
    });
}

QWidget *BorvShadow::GetShadowedWidget() const
{
    return m_shadowed;
}

void BorvShadow::SetExtents(int leftRight, int top, int bottom)
{
    m_extentLeftRight = leftRight;
    m_extentTop = top;
    m_extentBottom = bottom;
}

void BorvShadow::SetSliceSizes(int cornerWidth, int topHeight, int bottomHeight)
{
    m_cornerWidth = cornerWidth;
    m_topSliceHeight = topHeight;
    m_bottomSliceHeight = bottomHeight;
}

void BorvShadow::LoadShadowImage(const QString &path)
{
    // Every window and message box has a shadow: the kit's image cache reads each file once; the
    // image shares the cached pixels.
    const QPixmap pixmap = LoadSkinPixmap(path);
    m_image = pixmap.toImage();
    m_image.setDevicePixelRatio(pixmap.devicePixelRatio());
    if (m_image.isNull()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Failed to load shadow image [%s]",
                 path.toUtf8().constData());
        return;
    }
    UpdateShadowRect(m_image.width(), m_image.height(), m_sourceSlices, m_image.devicePixelRatio());
    m_imageKey = path;
    // Every window loads its shadow: each image's centre is looked at once.
    static QHash<QString, bool> clearCentres;
    const QRect centre = m_sourceSlices[BorvShadowPriv::kCentreSlice];
    const QString key = QStringLiteral("%1@%2,%3,%4,%5").arg(path).arg(centre.x()).arg(centre.y())
                            .arg(centre.width()).arg(centre.height());
    auto found = clearCentres.constFind(key);
    if (found == clearCentres.constEnd()) {
        found = clearCentres.insert(key, BorvShadowPriv::IsClear(m_image, centre));
    }
    m_centreClear = found.value();
}

void BorvShadow::UpdateWidgetStatus()
{
    if (!m_shadowed) {
        hide();
        return;
    }
    SlotWidgetResized(m_shadowed);
    SlotWidgetMoved(m_shadowed);
    if (m_shadowed->isVisible()) {
        SlotWidgetShown(m_shadowed);
    } else {
        SlotWidgetHidden(m_shadowed);
    }
}

void BorvShadow::UpdateShadowRect(int width, int height, QRect *slices, double ratio)
{
    if (!slices || ratio <= 0.0) {
        return;
    }
    const int c = m_cornerWidth;
    const int t = m_topSliceHeight;
    const int b = m_bottomSliceHeight;
    const int m = static_cast<int>(width / ratio - 2 * c);
    const int n = static_cast<int>(height / ratio - t - b);
    const int logical[kSliceCount][4] = {
        {0, 0, c, t},     {c, 0, m, t},     {c + m, 0, c, t}, {0, t, c, n},         {c, t, m, n},
        {c + m, t, c, n}, {0, t + n, c, b}, {c, t + n, m, b}, {c + m, t + n, c, b},
    };
    auto scaled = [ratio](int v) { return qFloor(v * ratio + 0.5); };
    for (int i = 0; i < kSliceCount; ++i) {
        slices[i] =
            QRect(scaled(logical[i][0]), scaled(logical[i][1]), scaled(logical[i][2]), scaled(logical[i][3]));
    }
}

bool BorvShadow::CheckSensed(QWidget *pWidget) const
{
    if (!pWidget) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Shadowing widget is null");
        return false;
    }
    if (pWidget != m_shadowed) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING,
                 "Saved shadowing widget is different from the sensed one, probabily something is wrong");
        return false;
    }
    return true;
}

void BorvShadow::SlotWidgetResized(QWidget *pWidget)
{
    if (!CheckSensed(pWidget)) {
        return;
    }
    const QSize size(pWidget->width() + 2 * m_extentLeftRight,
                     pWidget->height() + m_extentTop + m_extentBottom);
    UpdateShadowRect(size.width(), size.height(), m_targetSlices, 1.0);
    resize(size);
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Widget size = (%d, %d)", pWidget->width(), pWidget->height());
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Shadow size = (%d, %d)", size.width(), size.height());
}

void BorvShadow::SlotWidgetMoved(QWidget *pWidget)
{
    if (!CheckSensed(pWidget)) {
        return;
    }
    const QPoint global = pWidget->mapToGlobal(QPoint(0, 0)) - QPoint(m_extentLeftRight, m_extentTop);
    const QPoint pos = parentWidget() ? parentWidget()->mapFromGlobal(global) : global;
    move(pos);
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Widget pos = (%d, %d)", pWidget->x(), pWidget->y());
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG3, "Shadow pos = (%d, %d)", pos.x(), pos.y());
}

void BorvShadow::SlotWidgetShown(QWidget *pWidget)
{
    if (!CheckSensed(pWidget)) {
        return;
    }
    if (!parentWidget()) {
        // A shadow without a parent would become a window of its own.
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Shadow of a top-level widget has no parent to be placed in");
        return;
    }
    if (parentWidget() == pWidget->parentWidget()) {
        stackUnder(pWidget);
    }
    show();
}

void BorvShadow::SlotWidgetHidden(QWidget *pWidget)
{
    if (!CheckSensed(pWidget)) {
        return;
    }
    hide();
    StopTwinkle();
}

void BorvShadow::SlotWidgetParentChanged(QWidget *pWidget)
{
    if (!CheckSensed(pWidget)) {
        return;
    }
    const bool visible = pWidget->isVisible();
    setParent(pWidget->parentWidget());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SlotWidgetMoved(pWidget);
    if (visible) {
        SlotWidgetShown(pWidget);
    }
}

void BorvShadow::SlotWidgetZOrderChanged(QWidget *pWidget)
{
    if (!CheckSensed(pWidget)) {
        return;
    }
    if (parentWidget() == pWidget->parentWidget()) {
        stackUnder(pWidget);
    }
}

void BorvShadow::Twinkle()
{
    StopTwinkle();
    m_twinkleTimer = startTimer(kTwinkleIntervalMs);
}

void BorvShadow::StopTwinkle()
{
    if (m_twinkleTimer != 0) {
        killTimer(m_twinkleTimer);
        m_twinkleTimer = 0;
    }
    m_twinkleCount = 0;
}

void BorvShadow::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_twinkleTimer || m_twinkleTimer == 0) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_twinkleCount > 5) {
        StopTwinkle();
        return;
    }
    setVisible(isHidden());
    ++m_twinkleCount;
}

void BorvShadow::paintEvent(QPaintEvent *)
{
    if (m_image.isNull()) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QSize device = size() * ratio;
    // A window's shadow is as large as the window: too large to keep whole. Its edges are kept
    // one by one instead (their smooth stretch is most of its paint), the centre drawn directly.
    if (qint64(device.width()) * device.height() > BorvShadowPriv::kMaxCachedPixels) {
        // The painter's own scale: a widget rendered into an image paints at the image's.
        const QTransform toDevice = painter.deviceTransform();
        const qreal scale = toDevice.m11();
        auto whole = [](qreal value) { return qAbs(value - qRound(value)) < 1e-6; };
        if (toDevice.type() <= QTransform::TxScale && scale >= 1 && scale == toDevice.m22() && whole(scale) &&
            whole(toDevice.dx()) && whole(toDevice.dy())) {
            DrawKeptSlices(painter, qRound(scale), CentreCovered());
        } else {
            // At a fractional scale a slice's place falls between device pixels: a kept slice
            // laid there would be resampled, so the slices are drawn where they go.
            DrawSlices(painter, CentreCovered());
        }
        return;
    }
    // The key holds everything the pixels depend on: image, slice sizes, size and ratio.
    const QString key = QStringLiteral("BorvShadow:%1:%2,%3,%4:%5x%6@%7")
                            .arg(m_imageKey.isEmpty() ? QString::number(m_image.cacheKey()) : m_imageKey)
                            .arg(m_cornerWidth)
                            .arg(m_topSliceHeight)
                            .arg(m_bottomSliceHeight)
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = RenderSlices(ratio);
        QPixmapCache::insert(key, scaled);
    }
    painter.drawPixmap(0, 0, scaled);
}

bool BorvShadow::CentreCovered() const
{
    // An opaque widget stacked just above paints every pixel of its rectangle over the shadow;
    // an effect on it (a fade) could let the shadow through.
    if (!m_shadowed || !m_shadowed->testAttribute(Qt::WA_OpaquePaintEvent) || m_shadowed->graphicsEffect() ||
        m_shadowed->parentWidget() != parentWidget() || m_shadowed->isHidden()) {
        return false;
    }
    const QRect covered(m_shadowed->pos() - pos(), m_shadowed->size());
    return covered.contains(m_targetSlices[BorvShadowPriv::kCentreSlice]);
}

void BorvShadow::DrawSlices(QPainter &painter, bool skipCentre) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (int i = 0; i < kSliceCount; ++i) {
        // A window-sized stretch of the centre is most of a large shadow's paint: skipped where
        // nothing of it can show (clear pixels, or under the shadowed widget).
        if (i == BorvShadowPriv::kCentreSlice && (skipCentre || m_centreClear)) {
            continue;
        }
        painter.drawImage(m_targetSlices[i], m_image, m_sourceSlices[i]);
    }
}

void BorvShadow::DrawKeptSlices(QPainter &painter, qreal ratio, bool skipCentre) const
{
    const QString image = m_imageKey.isEmpty() ? QString::number(m_image.cacheKey()) : m_imageKey;
    for (int i = 0; i < kSliceCount; ++i) {
        const QRect &target = m_targetSlices[i];
        const QRect &source = m_sourceSlices[i];
        if (i == BorvShadowPriv::kCentreSlice) {
            if (!skipCentre && !m_centreClear) {
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(target, m_image, source);
                painter.restore();
            }
            continue;
        }
        if (target.isEmpty()) {
            continue;
        }
        // The key holds everything the slice's pixels depend on: image, part of it, size, ratio.
        const QString key = QStringLiteral("BorvShadowSlice:%1:%2,%3,%4x%5:%6x%7@%8")
                                .arg(image)
                                .arg(source.x())
                                .arg(source.y())
                                .arg(source.width())
                                .arg(source.height())
                                .arg(target.width())
                                .arg(target.height())
                                .arg(ratio);
        QPixmap slice;
        if (!QPixmapCache::find(key, &slice)) {
            slice = QPixmap(target.size() * ratio);
            slice.setDevicePixelRatio(ratio);
            slice.fill(Qt::transparent);
            QPainter slicePainter(&slice);
            // Drawn onto transparent pixels the stretched slice is the pixels themselves, which
            // the paint lays over the background as drawing the slice there would.
            slicePainter.setCompositionMode(QPainter::CompositionMode_Source);
            slicePainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            slicePainter.drawImage(QRect(QPoint(0, 0), target.size()), m_image, source);
            slicePainter.end();
            QPixmapCache::insert(key, slice);
        }
        painter.drawPixmap(target.topLeft(), slice);
    }
}

QPixmap BorvShadow::RenderSlices(qreal ratio) const
{
    QPixmap scaled(size() * ratio);
    scaled.setDevicePixelRatio(ratio);
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    // The slices do not overlap: drawn onto transparent pixels they are the pixels themselves,
    // which the paint then lays over the background as drawing them there would.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawSlices(painter);
    return scaled;
}
