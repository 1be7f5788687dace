/*
 * Both Elide overloads build a key from everything that shapes the answer and pass it to Find,
 * which returns the stored text or elides and stores it. They share one table, so a widget and a
 * painter with equal font, resolution, width, mode and text share an entry.
 */
#include "widget/label/ElidedTextCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

namespace ElidedTextCacheFile {

struct Key
{
    QFont font;
    // A font sized in points has different pixel widths at different resolutions.
    int dpi;
    int width;
    int mode;
    QString text;
    bool operator==(const Key &other) const
    {
        return width == other.width && dpi == other.dpi && mode == other.mode && text == other.text &&
               font == other.font;
    }
};

uint qHash(const Key &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ uint(key.width * 31 + key.dpi * 7 + key.mode);
}

const int kMostKept = 4096;

QHash<Key, QString> &Kept()
{
    static QHash<Key, QString> kept;
    return kept;
}

QString Find(Key &&key, const QFontMetrics &metrics)
{
    QHash<Key, QString> &kept = Kept();
    const auto found = kept.constFind(key);
    if (found != kept.constEnd()) {
        return found.value();
    }
    if (kept.size() >= kMostKept) {
        // The whole table is dropped rather than single entries, so no order of use has to be
        // tracked.
        kept.clear();
    }
    // Must come before the insert, which moves the key away.
    const QString elided = metrics.elidedText(key.text, Qt::TextElideMode(key.mode), key.width);
    kept.insert(std::move(key), elided);
    return elided;
}

}  // namespace ElidedTextCacheFile

QString ElidedTextCache::Elide(const QWidget *widget, const QString &text, int width, Qt::TextElideMode mode)
{
    using namespace ElidedTextCacheFile;
    return Find(Key{widget->font(), widget->logicalDpiY(), width, int(mode), text}, widget->fontMetrics());
}

QString ElidedTextCache::Elide(const QPainter *painter, const QString &text, int width,
                               Qt::TextElideMode mode)
{
    using namespace ElidedTextCacheFile;
    const QPaintDevice *device = painter->device();
    // A painter without an active device is keyed with resolution 0.
    return Find(Key{painter->font(), device ? device->logicalDpiY() : 0, width, int(mode), text},
                painter->fontMetrics());
}

int ElidedTextCache::Size()
{
    return ElidedTextCacheFile::Kept().size();
}
