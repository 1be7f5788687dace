/*
 * Advance looks the font and text up in one static table and measures only on a miss. The key
 * holds no resolution, so the table relies on it being the same for all callers.
 */
#include "widget/label/TextAdvanceCache.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

namespace TextAdvanceCacheFile {

struct Key
{
    QFont font;
    QString text;
    bool operator==(const Key &other) const { return text == other.text && font == other.font; }
};

uint qHash(const Key &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed);
}

QHash<Key, qreal> &Kept()
{
    static QHash<Key, qreal> kept;
    return kept;
}

}  // namespace TextAdvanceCacheFile

qreal TextAdvanceCache::Advance(const QFont &font, const QString &text)
{
    using namespace TextAdvanceCacheFile;
    QHash<Key, qreal> &kept = Kept();
    Key key{font, text};
    const auto found = kept.constFind(key);
    if (found != kept.constEnd()) {
        return found.value();
    }
    // Checked only on a miss, so a full table still answers what it holds.
    if (kept.size() >= kMostKept) {
        kept.clear();
    }
    // Measured from the caller's text; the key is moved into the table afterwards.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    kept.insert(std::move(key), advance);
    return advance;
}

int TextAdvanceCache::Size()
{
    return TextAdvanceCacheFile::Kept().size();
}
