#pragma once
// Helpers over a recording record's "bookmark" array. GetBookmarkList gives the list the
// recording list keeps on an item: every object element as a Bookmark, ascending by timestamp
// (the order of equal timestamps is not defined), each wrapped in a QVariant of the meta-type
// "Bookmark"; anything but an array gives an empty list, and an element that is no object is
// left out. IsBookmarkMatch tells whether a bookmark of the array holds the text in its name or,
// failing that, in its comment, letter case ignored; an empty text matches any array with a
// bookmark, an empty array nothing. Any thread.

#include <QString>
#include <QVariantList>

namespace Json {
class Value;
}

class BookmarkUtils
{
public:
    static QVariantList GetBookmarkList(const Json::Value &array);
    static bool IsBookmarkMatch(const Json::Value &array, const QString &text);
};
