#include "apps/recording/standin/BookmarkUtils.h"

#include <algorithm>

#include <json/json.h>

#include "apps/recording/standin/Bookmark.h"
#include "core/VTRYJson.h"

namespace BookmarkUtilsFile {

Bookmark ReadBookmark(const Json::Value &json)
{
    Bookmark bookmark;
    bookmark.id = JsonIn(json, "id", 0);
    bookmark.eventId = JsonIn(json, "eventId", 0);
    bookmark.cameraId = JsonIn(json, "cameraId", 0);
    bookmark.archId = JsonIn(json, "archId", 0);
    bookmark.timestamp = JsonIn(json, "timestamp", 0LL);
    bookmark.name = QString::fromStdString(JsonIn(json, "name", ""));
    bookmark.comment = QString::fromStdString(JsonIn(json, "comment", ""));
    return bookmark;
}

}  // namespace BookmarkUtilsFile

QVariantList BookmarkUtils::GetBookmarkList(const Json::Value &array)
{
    QVariantList list;
    if (!array.isArray()) {
        return list;
    }
    QList<Bookmark> bookmarks;
    for (const Json::Value &element : array) {
        if (element.isObject()) {
            bookmarks.append(BookmarkUtilsFile::ReadBookmark(element));
        }
    }
    std::stable_sort(bookmarks.begin(), bookmarks.end(), [](const Bookmark &a, const Bookmark &b) {
        return a.timestamp != b.timestamp ? a.timestamp < b.timestamp : a.id < b.id;
    });
    for (const Bookmark &bookmark : bookmarks) {
        list.append(QVariant::fromValue(bookmark));
    }
    return list;
}

bool BookmarkUtils::IsBookmarkMatch(const Json::Value &array, const QString &keyword)
{
    for (const QVariant &value : GetBookmarkList(array)) {
        const Bookmark bookmark = value.value<Bookmark>();
        if (bookmark.name.contains(keyword, Qt::CaseInsensitive) ||
            bookmark.comment.contains(keyword, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}
