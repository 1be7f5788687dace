#include "widget/shadow/BorvDropShadowEffect.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QThreadPool>
#include <QBackingStore>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <list>
#include <memory>
#include <unordered_map>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "platform/CpuAway.h"
#include "skin/Skin.h"
#include "widget/shadow/BorvButtonShadow.h"
#include "widget/shadow/BorvWidgetShadow.h"

// Qt's own blur, the one its drop-shadow effect uses (exported by Qt Widgets, declared in no
// public header).
Q_DECL_IMPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

namespace BorvDropShadowEffectImpl {

const QMap<int, BorvDropShadowEffect::EffectArguments> &Presets()
{
    static const QMap<int, BorvDropShadowEffect::EffectArguments> presets = {
        {BorvDropShadowEffect::EFFECT_PRESET_SOFT, {4, 0, 2, QColor(0, 0, 0, 63)}},
        {BorvDropShadowEffect::EFFECT_PRESET_BUTTON, {4, 0, 1, QColor(0, 0, 0, 38)}},
        {BorvDropShadowEffect::EFFECT_PRESET_LINE_EDIT, {1, 0, 1, QColor(255, 255, 255, 178)}},
    };
    return presets;
}

// What a shadow is made from: the alpha of the pixmap casting it, its pixel ratio, and the
// effect's offset, blur and colour.
struct ShadowKey
{
    QImage alpha;
    qreal ratio;
    QPointF offset;
    qreal radius;
    QRgb color;
    uint hash;
    bool operator==(const ShadowKey &other) const
    {
        return hash == other.hash && ratio == other.ratio && offset == other.offset &&
               radius == other.radius && color == other.color && alpha == other.alpha;
    }
};

uint qHash(const ShadowKey &key, uint seed = 0)
{
    return key.hash ^ seed;
}

// Kept shadows: up to this many bytes of alpha and shadow images together.
const qint64 kMostKeptBytes = 8 * 1024 * 1024;

struct Kept
{
    QHash<ShadowKey, QImage> shadows;
    qint64 bytes = 0;
};

Kept &Store()
{
    static Kept kept;
    return kept;
}

// The key of a shadow cast by an outline (an Alpha8 image) at a pixel ratio.
ShadowKey KeyOfAlpha(QImage alpha, qreal ratio, const QPointF &offset, qreal radius, QRgb color)
{
    ShadowKey key{std::move(alpha), ratio, offset, radius, color, 0};
    // Row by row (the padding at the end of each row holds nothing that belongs to the image),
    // eight bytes at a time: equal keys are compared whole, so the hash only has to spread them.
    quint64 hash = quint64(key.alpha.width()) << 32 | quint64(key.alpha.height());
    const int width = key.alpha.width();
    for (int row = 0; row < key.alpha.height(); ++row) {
        const uchar *line = key.alpha.constScanLine(row);
        int at = 0;
        for (; at + 8 <= width; at += 8) {
            quint64 word;
            std::memcpy(&word, line + at, 8);
            hash = (hash ^ word) * 0x100000001b3ULL;
        }
        for (; at < width; ++at) {
            hash = (hash ^ line[at]) * 0x100000001b3ULL;
        }
    }
    key.hash = uint(hash ^ (hash >> 32)) ^ ::qHash(key.ratio) ^ ::qHash(offset.x()) ^ ::qHash(offset.y()) ^
               ::qHash(radius) ^ ::qHash(key.color);
    return key;
}

// The shadow as QGraphicsDropShadowEffect makes it: the picture (premultiplied ARGB) moved by the
// offset, its alpha blurred, filled with the colour. Any thread.
QImage MakeShadow(const QImage &picture, const QPointF &offset, qreal radius, const QColor &color)
{
    QImage moved(picture.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(picture.devicePixelRatio());
    moved.fill(0);
    QPainter painter(&moved);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(offset, picture);
    painter.end();

    QImage blurred(moved.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(picture.devicePixelRatio());
    blurred.fill(0);
    QPainter blurPainter(&blurred);
    qt_blurImage(&blurPainter, moved, radius, false, true);
    blurPainter.end();

    painter.begin(&blurred);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(blurred.rect(), color);
    painter.end();
    return blurred;
}

void Keep(ShadowKey key, const QImage &shadow)
{
    Kept &kept = Store();
    const qint64 bytes = key.alpha.sizeInBytes() + shadow.sizeInBytes();
    if (bytes > kMostKeptBytes) {
        return;
    }
    if (kept.bytes + bytes > kMostKeptBytes) {
        kept.shadows.clear();
        kept.bytes = 0;
    }
    kept.shadows.insert(std::move(key), shadow);
    kept.bytes += bytes;
}

// A rounded rectangle's shadow made ahead: what the effect's source pixmap would hold (the shape
// where the widget lies in it, padded to the effect's bounding rectangle) and its shadow.
struct Ahead
{
    QSize pixels;
    qreal ratio;
    QRectF shape;
    qreal corner;
    QPointF offset;
    qreal radius;
    QColor color;
    struct Made
    {
        QImage alpha;
        QImage shadow;
    };
    // True for the one maker that takes the work: the pool thread or the first draw.
    std::atomic<bool> claimed{false};
    std::promise<Made> done;
    std::future<Made> made = done.get_future();

    Made Make() const
    {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(0);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outline;
        outline.addRoundedRect(shape, corner, corner);
        painter.fillPath(outline, Qt::black);
        painter.end();
        return {picture.convertToFormat(QImage::Format_Alpha8), MakeShadow(picture, offset, radius, color)};
    }
    bool Claim() { return !claimed.exchange(true); }
};

std::list<std::shared_ptr<Ahead>> &Aheads()
{
    static std::list<std::shared_ptr<Ahead>> aheads;
    return aheads;
}

// Shadows made ahead for a picture of this size and these arguments go into the store.
void KeepAheads(const QSize &pixels, qreal ratio, const QPointF &offset, qreal radius, const QColor &color)
{
    auto &aheads = Aheads();
    for (auto it = aheads.begin(); it != aheads.end();) {
        const Ahead &ahead = **it;
        if (ahead.pixels != pixels || ahead.ratio != ratio || ahead.offset != offset ||
            ahead.radius != radius || ahead.color != color) {
            ++it;
            continue;
        }
        const std::shared_ptr<Ahead> taken = *it;
        it = aheads.erase(it);
        Ahead::Made made = taken->Claim() ? taken->Make() : taken->made.get();
        Keep(KeyOfAlpha(std::move(made.alpha), ratio, offset, radius, color.rgba()), made.shadow);
    }
}

int &RenderedCount()
{
    static int rendered = 0;
    return rendered;
}

// The shadow of an opaque rounded rectangle of a widget's size, as the effect's draw casts it
// from the widget's picture: the effect's bounding rectangle around the widget (padded, in the
// widget's coordinates), at that pixel ratio.
QImage OutlineShadow(const QRect &padded, const QSize &size, qreal corner, qreal ratio, const QPointF &offset,
                     qreal radius, const QColor &color)
{
    struct OutlineKey
    {
        QRect padded;
        QSize size;
        qreal corner;
        qreal ratio;
        QPointF offset;
        qreal radius;
        QRgb color;
        bool operator==(const OutlineKey &other) const
        {
            return padded == other.padded && size == other.size && corner == other.corner &&
                   ratio == other.ratio && offset == other.offset && radius == other.radius &&
                   color == other.color;
        }
    };
    struct OutlineHash
    {
        size_t operator()(const OutlineKey &key) const
        {
            return ::qHash(key.size.width()) ^ ::qHash(key.size.height() << 12) ^ ::qHash(key.ratio) ^
                   ::qHash(key.corner) ^ ::qHash(key.radius) ^ ::qHash(key.color);
        }
    };
    // Fields come in a few sizes; past a few megabytes the store starts again.
    static std::unordered_map<OutlineKey, QImage, OutlineHash> made;
    static qint64 madeBytes = 0;
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    const OutlineKey key{padded, size, corner, ratio, offset, radius, color.rgba()};
    const auto found = made.find(key);
    if (found != made.end()) {
        return found->second;
    }
    QImage picture(padded.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(0);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).translated(-padded.topLeft()), corner, corner);
    painter.fillPath(outline, Qt::black);
    painter.end();
    const QImage shadow = MakeShadow(picture, offset, radius, color);
    if (madeBytes + shadow.sizeInBytes() > kMaxBytes) {
        made.clear();
        madeBytes = 0;
    }
    madeBytes += shadow.sizeInBytes();
    made.emplace(key, shadow);
    return shadow;
}

QImage ShadowOf(const QPixmap &pixmap, const QPointF &offset, qreal radius, const QColor &color)
{
    if (!Aheads().empty()) {
        KeepAheads(pixmap.size(), pixmap.devicePixelRatioF(), offset, radius, color);
    }
    const QImage picture = pixmap.toImage();
    ShadowKey key = KeyOfAlpha(picture.convertToFormat(QImage::Format_Alpha8), pixmap.devicePixelRatioF(),
                               offset, radius, color.rgba());
    Kept &kept = Store();
    const auto found = kept.shadows.constFind(key);
    if (found != kept.shadows.constEnd()) {
        return found.value();
    }
    const QImage shadow = MakeShadow(picture, offset, radius, color);
    Keep(std::move(key), shadow);
    return shadow;
}

}  // namespace BorvDropShadowEffectImpl

BorvDropShadowEffect::BorvDropShadowEffect(QObject *parent) : QGraphicsDropShadowEffect(parent)
{
    const Skin *skin = GetSkinInstance();
    setBlurRadius(skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW_BLUR_RADIUS));
    setColor(skin->GetColor(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::MASK_COLOR));
    setOffset(skin->GetPoint(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW_OFFSET));
}

BorvDropShadowEffect::BorvDropShadowEffect(const EffectArguments &arguments)
    : QGraphicsDropShadowEffect(nullptr)
{
    setBlurRadius(arguments.blurRadius);
    setOffset(arguments.xOffset, arguments.yOffset);
    setColor(arguments.color);
}

bool BorvDropShadowEffect::PresetArguments(int preset, EffectArguments &arguments)
{
    const auto &presets = BorvDropShadowEffectImpl::Presets();
    auto it = presets.constFind(preset);
    if (it == presets.constEnd()) {
        return false;
    }
    arguments = it.value();
    return true;
}

void BorvDropShadowEffect::ApplyEffect(QWidget *widget, const EffectArguments &arguments)
{
    if (!widget || !DpiUtils::IsDprInt()) {
        return;
    }
    // The widget owns the effect and deletes a previous one.
    widget->setGraphicsEffect(new BorvDropShadowEffect(arguments));
}

void BorvDropShadowEffect::ApplyRoundedEffect(QWidget *widget, const EffectArguments &arguments,
                                              qreal cornerRadius, qreal pixelRatio)
{
    using namespace BorvDropShadowEffectImpl;
    ApplyEffect(widget, arguments);
    auto *effect = widget ? qobject_cast<BorvDropShadowEffect *>(widget->graphicsEffect()) : nullptr;
    if (!effect) {
        return;
    }
    // The source pixmap of a draw: the effect's bounding rectangle around the widget, aligned to
    // whole pixels, at the device's pixel ratio, with the widget where it lies in it.
    const QRectF widgetRect(QPointF(0, 0), QSizeF(widget->size()));
    const QRect padded = effect->boundingRectFor(widgetRect).toAlignedRect();
    const QSize pixels = padded.size() * pixelRatio;
    const QRectF shape = widgetRect.translated(-padded.topLeft());
    for (const std::shared_ptr<Ahead> &made : Aheads()) {
        if (made->pixels == pixels && made->ratio == pixelRatio && made->shape == shape &&
            made->corner == cornerRadius && made->offset == effect->offset() &&
            made->radius == effect->blurRadius() && made->color == effect->color()) {
            return;
        }
    }
    auto ahead = std::make_shared<Ahead>();
    ahead->pixels = pixels;
    ahead->ratio = pixelRatio;
    ahead->shape = shape;
    ahead->corner = cornerRadius;
    ahead->offset = effect->offset();
    ahead->radius = effect->blurRadius();
    ahead->color = effect->color();
    Aheads().push_back(ahead);
    const int starterCpu = CpuAway::Here();
    QThreadPool::globalInstance()->start([ahead, starterCpu] {
        CpuAway away(starterCpu);
        if (ahead->Claim()) {
            ahead->done.set_value(ahead->Make());
        }
    });
}

void BorvDropShadowEffect::ApplyEffect(QWidget *widget, EFFECT_PRESET preset, bool allowFallback)
{
    if (!widget) {
        return;
    }
    if (DpiUtils::IsDprInt()) {
        EffectArguments arguments{};
        if (!PresetArguments(preset, arguments)) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "BorvDropShadowEffect: Unknown preset: %d",
                     static_cast<int>(preset));
            return;
        }
        ApplyEffect(widget, arguments);
        return;
    }
    if (!allowFallback) {
        return;
    }
    if (preset == EFFECT_PRESET_BUTTON || preset == EFFECT_PRESET_LINE_EDIT) {
        new BorvButtonShadow(widget);
    } else {
        new BorvWidgetShadow(widget);
    }
}

void BorvDropShadowEffect::RemoveEffect(QWidget *widget)
{
    if (!widget) {
        return;
    }
    if (DpiUtils::IsDprInt()) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    QWidget *parent = widget->parentWidget();
    if (!parent) {
        return;
    }
    const auto shadows = parent->findChildren<BorvShadow *>();
    for (BorvShadow *shadow : shadows) {
        if (shadow->GetShadowedWidget() == widget) {
            shadow->deleteLater();
        }
    }
}

QImage BorvDropShadowEffect::RoundedShadow(const QSize &size, qreal cornerRadius,
                                           const EffectArguments &arguments, qreal pixelRatio, QPoint *topLeft)
{
    const BorvDropShadowEffect effect(arguments);
    const QRectF widgetRect(QPointF(0, 0), QSizeF(size));
    const QRect padded = effect.boundingRectFor(widgetRect).toAlignedRect();
    if (topLeft) {
        *topLeft = padded.topLeft();
    }
    if (size.isEmpty() || pixelRatio <= 0) {
        return QImage();
    }
    // The picture the effect's source pixmap would hold, as a shadow made ahead draws it.
    QImage picture(padded.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(0);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(widgetRect.translated(-padded.topLeft()), cornerRadius, cornerRadius);
    painter.fillPath(outline, Qt::black);
    painter.end();
    return BorvDropShadowEffectImpl::MakeShadow(picture, effect.offset(), effect.blurRadius(), effect.color());
}

void BorvDropShadowEffect::SetOutline(QWidget *widget, qreal cornerRadius)
{
    m_kept = KeptSource();
    if (cornerRadius == m_outlineCorner && widget == m_outlineWidget) {
        return;
    }
    m_outlineWidget = widget;
    m_outlineCorner = cornerRadius;
    update();
}

int BorvDropShadowEffect::RenderedSources()
{
    return BorvDropShadowEffectImpl::RenderedCount();
}

int BorvDropShadowEffect::KeptShadows()
{
    return BorvDropShadowEffectImpl::Store().shadows.size();
}

void BorvDropShadowEffect::draw(QPainter *painter)
{
    // The steps of QGraphicsDropShadowEffect::draw, the blurred shadow taken from the store.
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    // Only where the widget paints itself onto its window's backing store: the painter handed
    // over is then the effect's own, and the widget's source paints with a painter of its own.
    // A render into another device (a grab, a picture of the window) draws as before.
    QWidget *widget = m_outlineWidget.data();
    QBackingStore *store = widget ? widget->window()->backingStore() : nullptr;
    if (m_outlineCorner >= 0 && store && painter->device() == store->paintDevice() &&
        painter->worldTransform().type() <= QTransform::TxTranslate) {
        // The source pixmap would hold the effect's bounding rectangle around the widget,
        // aligned to whole pixels: its shadow is the outline's, drawn where that pixmap would be.
        const QRectF widgetRect = sourceBoundingRect(Qt::LogicalCoordinates);
        const QTransform world = painter->worldTransform();
        const QPointF shift(world.dx() - std::floor(world.dx()), world.dy() - std::floor(world.dy()));
        if (shift.isNull()) {
            const QRect padded = boundingRectFor(widgetRect).toAlignedRect();
            const qreal ratio = painter->device()->devicePixelRatioF();
            const QImage shadow = BorvDropShadowEffectImpl::OutlineShadow(
                padded.translated(-widgetRect.topLeft().toPoint()), widgetRect.size().toSize(), m_outlineCorner,
                ratio, offset(), blurRadius(), color());
            // As the pixmap's shadow is drawn: in device coordinates.
            painter->setWorldTransform(QTransform());
            painter->drawImage(world.map(QPointF(padded.topLeft())), shadow);
            painter->setWorldTransform(world);
            drawSource(painter);
            return;
        }
    }
    const QTransform restore = painter->worldTransform();
    // The picture kept from the last paint onto the backing store, while Qt still shares it:
    // the widget has not repainted since (a repaint of it or of a child drops Qt's share).
    const bool onStore = widget && m_outlineCorner < 0 && store && painter->device() == store->paintDevice();
    const qreal ratio = painter->device()->devicePixelRatioF();
    if (onStore && !m_kept.pixmap.isNull() && !m_kept.pixmap.isDetached() && m_kept.world == restore &&
        m_kept.ratio == ratio && m_kept.size == widget->size() && m_kept.offset == offset() &&
        m_kept.radius == blurRadius() && m_kept.color == color().rgba()) {
        painter->setWorldTransform(QTransform());
        painter->drawImage(QPointF(m_kept.at), m_kept.shadow);
        painter->drawPixmap(QPointF(m_kept.at), m_kept.pixmap, QRectF());
        painter->setWorldTransform(restore);
        return;
    }
    m_kept = KeptSource();
    ++BorvDropShadowEffectImpl::RenderedCount();
    QPoint at;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    if (pixmap.isNull()) {
        return;
    }
    painter->setWorldTransform(QTransform());
    const QPointF pos(at);
    const QImage shadow = BorvDropShadowEffectImpl::ShadowOf(pixmap, offset(), blurRadius(), color());
    painter->drawImage(pos, shadow);
    painter->drawPixmap(pos, pixmap, QRectF());
    painter->setWorldTransform(restore);
    if (onStore) {
        m_kept = {pixmap, shadow, at, restore, ratio, widget->size(), offset(), blurRadius(), color().rgba()};
    }
}
