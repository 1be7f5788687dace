/*
 * Reads a recording's bookmark array, either into a sorted list of variants or as a text search.
 * Both methods build a Bookmark from each object they visit, so the field defaults are the same in
 * both; the search stops at the first hit.
 */
#include "apps/recording/BookmarkUtils.h"

#include <algorithm>

#include <json/json.h>

#include "apps/recording/Bookmark.h"

QVariantList BookmarkUtils::GetBookmarkList(const Json::Value &array)
{
    QVariantList list;
    if (!array.isArray()) {
        return list;
    }
    QList<Bookmark> bookmarks;
    bookmarks.reserve(static_cast<int>(array.size()));
    for (const Json::Value &element : array) {
        if (element.isObject()) {
            bookmarks.append(Bookmark(element));
        }
    }
    // Sorting comes before wrapping because the order is defined on Bookmark, not on QVariant.
    // Equal timestamps keep their order in the array.
    std::stable_sort(bookmarks.begin(), bookmarks.end());
    list.reserve(bookmarks.size());
    for (Bookmark &bookmark : bookmarks) {
        list.append(QVariant::fromValue(std::move(bookmark)));
    }
    return list;
}

bool BookmarkUtils::IsBookmarkMatch(const Json::Value &array, const QString &text)
{
    if (!array.isArray()) {
        return false;
    }
    for (const Json::Value &element : array) {
        if (!element.isObject()) {
            continue;
        }
        const Bookmark bookmark(element);
        if (bookmark.name.contains(text, Qt::CaseInsensitive) || bookmark.comment.contains(text, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}
