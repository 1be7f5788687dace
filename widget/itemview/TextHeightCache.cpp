/*
 * Looks up and stores row heights for one measuring context at a time; Find switches the context,
 * so Store files its height under the one the preceding Find set.
 */
#include "widget/itemview/TextHeightCache.h"

#include <QGuiApplication>
#include <QScreen>

namespace TextHeightCacheImpl {

// Far more texts than a list shows at once; a list with more distinct rows lays them out again.
constexpr int kMaxEntries = 16384;

}  // namespace TextHeightCacheImpl

using namespace TextHeightCacheImpl;

TextHeightCache::Context TextHeightCache::CurrentContext()
{
    Context context;
    context.font = QGuiApplication::font();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        context.dpi = screen->logicalDotsPerInchY();
    }
    if (qGuiApp) {
        context.ratio = qGuiApp->devicePixelRatio();
    }
    return context;
}

// The pointer goes into the hash and holds only until the next insert or clear; Height copies the
// value at once.
const int *TextHeightCache::Find(const Context &context, const Key &key)
{
    if (context != m_context) {
        m_heights.clear();
        m_context = context;
    }
    const auto it = m_heights.constFind(key);
    return it != m_heights.constEnd() ? &*it : nullptr;
}

// A full cache is emptied as a whole, with no order of use kept.
int TextHeightCache::Store(const Key &key, int height)
{
    if (m_heights.size() >= kMaxEntries) {
        m_heights.clear();
    }
    m_heights.insert(key, height);
    return height;
}

uint qHash(const TextHeightCache::Key &key, uint seed)
{
    // The two texts get different seeds: with the same one, equal texts would cancel out in the
    // XOR.
    return qHash(key.first, seed) ^ qHash(key.second, seed * 31 + 7) ^ qHash(key.styles, seed) ^
           qHash(key.width, seed + 1);
}
