// The readers of a recording's bookmarks on arbitrary JSON: the bookmark record of every element
// (its JSON written back reads the same), the sorted list, the keyword match with the input's
// "keyword", the rows and marks of the player for the input's "startTime" and "length", and the
// duplicate search over those rows.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QStandardItemModel>
#include <QString>

#include "apps/recording/Bookmark.h"
#include "apps/recording/BookmarkUtils.h"
#include "apps/recording_player/RecBookmarkRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &array = VTRYJson::MemberOrNull(value, "bookmark");
    if (array.isArray()) {
        for (const Json::Value &element : array) {
            const Bookmark bookmark(element);
            const Bookmark back(bookmark.ToJson());
            FuzzSupport::Require(back.id == bookmark.id && back.timestamp == bookmark.timestamp &&
                                 back.name == bookmark.name && back.comment == bookmark.comment);
        }
    }
    const QVariantList list = BookmarkUtils::GetBookmarkList(array);
    for (int i = 1; i < list.size(); ++i) {
        FuzzSupport::Require(!(list.at(i).value<Bookmark>() < list.at(i - 1).value<Bookmark>()));
    }
    const bool any = BookmarkUtils::IsBookmarkMatch(array, QString());
    FuzzSupport::Require(any == !list.isEmpty());
    BookmarkUtils::IsBookmarkMatch(array, QString::fromStdString(JsonIn(value, "keyword", "")));
    const long long length = JsonIn(value, "length", 0LL);
    const RecBookmarkRules::Rows rows = RecBookmarkRules::BuildRows(list, JsonIn(value, "startTime", 0LL), length);
    FuzzSupport::Require(rows.items.size() + rows.skipped == list.size());
    QStandardItemModel model;
    for (int i = 0; i < rows.items.size(); ++i) {
        FuzzSupport::Require(rows.marks.at(i) >= 0 && rows.marks.at(i) / 1000 <= length);
        model.appendRow(rows.items.at(i));
    }
    const int second = JsonIn(value, "second", 0);
    const int found = RecBookmarkRules::FindDuplicateRow(model, second, -1);
    FuzzSupport::Require(found < 0 || model.index(found, 0).data(BKM_ROLE_OFFSET).toInt() == second);
    return 0;
}
