#pragma once
// Heights the row texts take at a width, remembered so that sizing a row again (every re-layout
// of the view asks each row) does not wrap its texts again. An entry is keyed by up to two
// texts, their layout styles (TextElement::LayoutStyle) and the width. Runs are measured with
// the application font at the primary screen's scale, so every entry is dropped when the
// application font, the screen's logical DPI or the device-pixel ratio differs from the ones the
// entries were measured with, and when the cache has grown past a bound. The owner clears it
// when something else its heights follow changes. GUI thread only.

#include <QFont>
#include <QHash>
#include <QString>
#include <utility>

class TextHeightCache
{
public:
    struct Key
    {
        QString first;
        QString second;
        quint64 styles = 0;
        int width = 0;
        bool operator==(const Key &other) const
        {
            return width == other.width && styles == other.styles && first == other.first &&
                   second == other.second;
        }
    };

    // What every measurement follows besides the key.
    struct Context
    {
        QFont font;
        qreal dpi = 0;
        qreal ratio = 0;
        bool operator==(const Context &other) const
        {
            return dpi == other.dpi && ratio == other.ratio && font == other.font;
        }
        bool operator!=(const Context &other) const { return !(*this == other); }
    };
    // The application font, the primary screen's logical DPI and the application's device-pixel
    // ratio as they are now.
    static Context CurrentContext();

    // The height stored for the key, else what compute() gives, stored.
    template <typename Compute>
    int Height(const Key &key, Compute &&compute)
    {
        return Height(CurrentContext(), key, std::forward<Compute>(compute));
    }
    // The same under an explicit context: one that differs from the last drops every entry.
    template <typename Compute>
    int Height(const Context &context, const Key &key, Compute &&compute)
    {
        if (const int *stored = Find(context, key)) {
            return *stored;
        }
        return Store(key, compute());
    }
    void Clear() { m_heights.clear(); }

private:
    // The stored height, null when there is none; a new context first drops every entry.
    const int *Find(const Context &context, const Key &key);
    int Store(const Key &key, int height);

    QHash<Key, int> m_heights;
    Context m_context;
};

uint qHash(const TextHeightCache::Key &key, uint seed = 0);
