#pragma once
// STAND-IN: the bookmark helpers the recording rows need. Replaced by the recording player's
// bookmark helpers, which keep these signatures.

#include <QString>
#include <QVariantList>

namespace Json {
class Value;
}

class BookmarkUtils
{
public:
    // Bookmark values (QVariant of Bookmark) of a JSON array of bookmark records, ordered by time
    // and then id; anything but an array gives an empty list, and non-object elements are skipped.
    static QVariantList GetBookmarkList(const Json::Value &array);
    // Whether a bookmark of the array has the keyword in its name or comment (case ignored).
    static bool IsBookmarkMatch(const Json::Value &array, const QString &keyword);
};
