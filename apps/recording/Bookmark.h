#pragma once
// One bookmark of a recording: a moment (UTC seconds, on the time base of the recording's
// "startTime" and "stopTime") with a name and a comment, as the server keeps it in a recording
// record's "bookmark" array. A plain copyable value: the recording list keeps a sorted list of
// them on each list item (a QVariantList of the meta-type "Bookmark"), the thumbnail cards read
// them, and the recording player turns them into rows (ToItem) and sends one to the server
// (ToJson). Reading takes every member through the typed JSON helpers: a missing member or one
// of another type gives the field's default. The timestamp is held in 64 bits, so that times
// after 2038 survive the round trip. Bookmarks order by their timestamp alone. Any thread.

#include <QMetaType>
#include <QString>

class QStandardItem;
namespace Json {
class Value;
}

// The data roles of a bookmark row (ToItem).
enum BOOKMARK_ITEM_ROLE : int
{
    BKM_ROLE_ID = 256,
    BKM_ROLE_NAME = 257,
    BKM_ROLE_COMMENT = 258,
    // The offset in seconds from the base time (the recording's start), as int.
    BKM_ROLE_OFFSET = 259,
};

class Bookmark
{
public:
    Bookmark() = default;
    explicit Bookmark(const Json::Value &json);

    void FromJson(const Json::Value &json);
    // "id", "eventId", "cameraId", "archId", "timestamp" as integers, "name" and "comment" as
    // strings: the parameters of the server's SaveBookmark.
    Json::Value ToJson() const;
    bool operator<(const Bookmark &other) const { return timestamp < other.timestamp; }
    // A new row item (the caller owns it) with the id, name, comment and the offset from
    // baseTime in the bookmark roles; no display text. An offset beyond the int range is
    // limited to it (such a bookmark lies far outside any recording).
    QStandardItem *ToItem(qint64 baseTime) const;

    int id = 0;
    int eventId = 0;
    int cameraId = 0;
    int archId = 0;
    qint64 timestamp = 0;
    QString name;
    QString comment;
};

Q_DECLARE_METATYPE(Bookmark)
