/*
 * Gives widgets a drop shadow and keeps finished shadows for reuse, so a repaint with an unchanged
 * outline skips the blur. ApplyEffect puts the effect on the widget when DpiUtils::IsDprInt holds;
 * otherwise the preset overload can use shadow widgets instead, and RemoveEffect follows the same
 * split. In draw, the source pixmap goes to ShadowOf, which builds a key, looks in the store and
 * calls MakeShadow on a miss. The store is shared by all effects and has no lock, so drawing
 * belongs on one thread.
 */
#include "widget/BorvDropShadowEffect.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstring>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/BorvButtonShadow.h"
#include "widget/BorvWidgetShadow.h"

// Qt's own blur, the one its drop-shadow effect uses (exported by Qt Widgets, declared in no
// public header).
Q_DECL_IMPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

namespace BorvDropShadowEffectImpl {

const QMap<int, BorvDropShadowEffect::EffectArguments> &Presets()
{
    // The last number of each colour is its alpha out of 255: black at about 25 and 15 percent,
    // white at about 70.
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
    // Only the alpha counts, as the shadow takes its colour from the effect: a change of the
    // widget's colours alone finds the same shadow.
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
    // Must stay the sum of the alpha and shadow sizes of the entries; ShadowOf changes both
    // together.
    qint64 bytes = 0;
};

Kept &Store()
{
    static Kept kept;
    return kept;
}

ShadowKey KeyOf(const QPixmap &pixmap, const QPointF &offset, qreal radius, const QColor &color)
{
    ShadowKey key{pixmap.toImage().convertToFormat(QImage::Format_Alpha8),
                  pixmap.devicePixelRatioF(),
                  offset,
                  radius,
                  color.rgba(),
                  0};
    // Row by row (the padding at the end of each row holds nothing that belongs to the image),
    // eight bytes at a time: equal keys are compared whole, so the hash only has to spread them.
    quint64 hash = quint64(key.alpha.width()) << 32 | quint64(key.alpha.height());
    const int width = key.alpha.width();
    for (int row = 0; row < key.alpha.height(); ++row) {
        const uchar *line = key.alpha.constScanLine(row);
        int at = 0;
        // A row 20 wide gives two words of eight bytes and then four single bytes. memcpy reads a
        // word without needing it aligned.
        for (; at + 8 <= width; at += 8) {
            quint64 word;
            std::memcpy(&word, line + at, 8);
            hash = (hash ^ word) * 0x100000001b3ULL;
        }
        for (; at < width; ++at) {
            hash = (hash ^ line[at]) * 0x100000001b3ULL;
        }
    }
    // The upper half is folded in because uint keeps only the lower 32 bits. The qHash above hides
    // the global ones inside this namespace, hence the leading colons.
    key.hash = uint(hash ^ (hash >> 32)) ^ ::qHash(key.ratio) ^ ::qHash(offset.x()) ^ ::qHash(offset.y()) ^
               ::qHash(radius) ^ ::qHash(key.color);
    return key;
}

// The shadow as QGraphicsDropShadowEffect makes it: the pixmap moved by the offset, its alpha
// blurred, filled with the colour.
QImage MakeShadow(const QPixmap &pixmap, const QPointF &offset, qreal radius, const QColor &color)
{
    QImage moved(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(pixmap.devicePixelRatioF());
    // A new QImage holds undefined pixels, so both images are cleared before painting; leftovers
    // around the moved pixmap would show up in the blur.
    moved.fill(0);
    QPainter painter(&moved);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(offset, pixmap);
    painter.end();

    QImage blurred(moved.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.setDevicePixelRatio(pixmap.devicePixelRatioF());
    blurred.fill(0);
    QPainter blurPainter(&blurred);
    qt_blurImage(&blurPainter, moved, radius, false, true);
    blurPainter.end();

    painter.begin(&blurred);
    // SourceIn keeps the blurred alpha and scales the colour by it: where the blur left 128 of
    // 255, a colour of alpha 63 ends at about 32.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(blurred.rect(), color);
    painter.end();
    return blurred;
}

QImage ShadowOf(const QPixmap &pixmap, const QPointF &offset, qreal radius, const QColor &color)
{
    ShadowKey key = KeyOf(pixmap, offset, radius, color);
    Kept &kept = Store();
    const auto found = kept.shadows.constFind(key);
    if (found != kept.shadows.constEnd()) {
        return found.value();
    }
    const QImage shadow = MakeShadow(pixmap, offset, radius, color);
    const qint64 bytes = key.alpha.sizeInBytes() + shadow.sizeInBytes();
    // A pixel costs one byte of alpha and four of shadow. A pixmap of 1600 by 1200 needs 9,600,000
    // bytes, above the limit of 8,388,608, so its shadow is returned without being kept and pushes
    // nothing out.
    if (bytes > kMostKeptBytes) {
        return shadow;
    }
    // The whole store is emptied instead of picking entries; shadows still needed are made again
    // at their next draw. Images already handed out share their data and stay valid.
    if (kept.bytes + bytes > kMostKeptBytes) {
        kept.shadows.clear();
        kept.bytes = 0;
    }
    kept.shadows.insert(std::move(key), shadow);
    kept.bytes += bytes;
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
        // No pointer to the new shadow is kept here; RemoveEffect searches for it below the
        // widget's parent.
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
    // The search covers all levels below the parent, so it can also meet shadows of other widgets;
    // the comparison picks those of this one.
    const auto shadows = parent->findChildren<BorvShadow *>();
    for (BorvShadow *shadow : shadows) {
        if (shadow->GetShadowedWidget() == widget) {
            shadow->deleteLater();
        }
    }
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
    QPoint at;
    // The padding makes room for offset and blur, because MakeShadow works in an image of the
    // pixmap's own size and cuts off what lies outside.
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    if (pixmap.isNull()) {
        return;
    }
    const QTransform restore = painter->worldTransform();
    // The pixmap and its position are in device coordinates already; with the world transform left
    // on, it would apply a second time.
    painter->setWorldTransform(QTransform());
    const QPointF pos(at);
    painter->drawImage(pos, BorvDropShadowEffectImpl::ShadowOf(pixmap, offset(), blurRadius(), color()));
    painter->drawPixmap(pos, pixmap, QRectF());
    painter->setWorldTransform(restore);
}
