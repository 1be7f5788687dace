/*
 * Looks layouts up in a JSON array by id, orders and splits that array, and decides which layout
 * to select after the list has changed. The lookups fall back from a given id to the default
 * layout and from there to the first record, and GetLayoutAt, ChooseLayout and
 * IsShownLayoutChanged build on them. Nothing is kept between calls.
 */
#include "apps/timeline/TlLayoutList.h"

#include <algorithm>
#include <vector>

#include "core/VTRYJson.h"

int TlLayoutList::GetDefaultLayoutId(const Json::Value &list)
{
    if (!list.isArray()) {
        return -1;
    }
    for (const Json::Value &layout : list) {
        if (JsonIn(layout, "isDefault", false)) {
            return JsonIn(layout, "id", -1);
        }
    }
    return -1;
}

bool TlLayoutList::IsLayoutExist(const Json::Value &list, int id)
{
    // -1 is also what a record without an id reads as, so it is refused before the search.
    if (id == -1 || !list.isArray()) {
        return false;
    }
    for (const Json::Value &layout : list) {
        if (JsonIn(layout, "id", -1) == id) {
            return true;
        }
    }
    return false;
}

int TlLayoutList::GetLayoutIdx(const Json::Value &list, int id)
{
    if (!list.isArray()) {
        return 0;
    }
    const int wanted = id == -1 ? GetDefaultLayoutId(list) : id;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (JsonIn(list[i], "id", -1) == wanted) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

Json::Value TlLayoutList::GetLayoutAt(const Json::Value &list, int id)
{
    if (!list.isArray() || list.empty()) {
        return Json::Value(Json::objectValue);
    }
    return list[static_cast<Json::ArrayIndex>(GetLayoutIdx(list, id))];
}

void TlLayoutList::SortLayoutList(Json::Value &list,
                                  const std::function<bool(const Json::Value &, const Json::Value &)> &less)
{
    if (!list.isArray() || list.size() < 2) {
        return;
    }
    // The rest is sorted in a vector, as std::stable_sort needs random access, which the iterators
    // of Json::Value lack. Records A, C, B come out as A, B, C.
    std::vector<Json::Value> rest;
    for (Json::ArrayIndex i = 1; i < list.size(); ++i) {
        rest.push_back(list[i]);
    }
    std::stable_sort(rest.begin(), rest.end(), less);
    Json::Value sorted(Json::arrayValue);
    sorted.append(list[0u]);
    for (Json::Value &layout : rest) {
        sorted.append(std::move(layout));
    }
    list = std::move(sorted);
}

void TlLayoutList::SplitByAppType(const Json::Value &list, QList<int> &timeline, QList<int> &others)
{
    timeline.clear();
    others.clear();
    if (!list.isArray()) {
        return;
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        (JsonIn(list[i], "appType", 1) == 1 ? timeline : others).append(static_cast<int>(i));
    }
}

bool TlLayoutList::IsListable(const Json::Value &layout)
{
    const int type = JsonIn(layout, "type", -1);
    return type != 0 && type != -3;
}

bool TlLayoutList::IsShownLayoutChanged(bool restorePending, int curId, const Json::Value &oldList,
                                        const Json::Value &newList)
{
    if (restorePending || curId == -1 || !oldList.isArray() || oldList.empty() ||
        !IsLayoutExist(newList, curId)) {
        return true;
    }
    // An old list that lacks the id yields some other record, whose id differs, so that counts as
    // a change too.
    return GetLayoutAt(newList, curId) != GetLayoutAt(oldList, curId);
}

int TlLayoutList::ChooseLayout(const Json::Value &list, int curId)
{
    return (curId != -1 && IsLayoutExist(list, curId)) ? curId : GetDefaultLayoutId(list);
}

QList<QRect> TlLayoutList::CellsOf(const QString &cellText)
{
    const QStringList parts = cellText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QRect> cells;
    // Seven numbers 0,0,2,1,2,0,1 give the one cell (0,0,2,1): at i = 4 the test 7 < 7 fails and
    // the other three are dropped.
    for (int i = 0; i + 3 < parts.size(); i += 4) {
        cells.append(QRect(parts[i].trimmed().toInt(), parts[i + 1].trimmed().toInt(),
                           parts[i + 2].trimmed().toInt(), parts[i + 3].trimmed().toInt()));
    }
    return cells;
}
