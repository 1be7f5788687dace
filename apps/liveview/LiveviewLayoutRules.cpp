/*
 * Works on JSON lists and id sets passed in by the caller and keeps nothing between calls. IndexOf
 * is the base: Contains rests on it, and the choice of a layout and the collecting of members rest
 * on Contains. NextSeqPos and AlertStep speak in positions within a member list, and
 * DisplayLayoutId turns such a position back into a layout id. Sort, KeepOwnCopies and
 * WriteAlertEvents change their arguments in place.
 */
#include "apps/liveview/LiveviewLayoutRules.h"

#include <algorithm>
#include <vector>

#include "core/VTRYJson.h"
#include "storeutil/LayoutType.h"
#include "storeutil/LayoutUtils.h"

int LiveviewLayoutRules::IndexOf(const Json::Value &list, int id)
{
    if (!list.isArray()) {
        return -1;
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (JsonIn(list[i], "id", -1) == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An entry without an id reads as -1 in IndexOf, so a search for -1 could find it; the check on
// `id` rules that out.
bool LiveviewLayoutRules::Contains(const Json::Value &list, int id)
{
    return id >= 0 && IndexOf(list, id) >= 0;
}

int LiveviewLayoutRules::DefaultLayoutId(const Json::Value &list)
{
    int id = 0;
    if (list.isArray()) {
        for (const Json::Value &layout : list) {
            if (JsonIn(layout, "isDefault", false)) {
                id = JsonIn(layout, "id", 0);
            }
        }
    }
    return id;
}

int LiveviewLayoutRules::OpeningLayoutId(const Json::Value &list, bool restorePending, int restoredId)
{
    // A restored layout that no longer exists gives way to the default one (the combo box
    // would select nothing and leave the window empty).
    return restorePending && Contains(list, restoredId) ? restoredId : DefaultLayoutId(list);
}

int LiveviewLayoutRules::ReappliedLayoutId(const Json::Value &list, int currentId)
{
    return (currentId >= 0 && Contains(list, currentId)) ? currentId : DefaultLayoutId(list);
}

void LiveviewLayoutRules::Sort(Json::Value &list)
{
    if (!list.isArray() || list.empty()) {
        return;
    }
    // The entries are sorted in a vector because the iterators of a Json::Value are not random
    // access, which std::stable_sort needs.
    std::vector<Json::Value> rest;
    for (Json::ArrayIndex i = 1; i < list.size(); ++i) {
        rest.push_back(list[i]);
    }
    std::stable_sort(rest.begin(), rest.end(), &LayoutUtils::LayoutCmbCompare);
    Json::Value sorted(Json::arrayValue);
    sorted.append(list[0u]);
    for (Json::Value &layout : rest) {
        sorted.append(std::move(layout));
    }
    list = std::move(sorted);
}

QList<QPair<int, QString>> LiveviewLayoutRules::MemberLayouts(const Json::Value &list, const Json::Value &layout)
{
    QList<QPair<int, QString>> members;
    QSet<int> taken;
    const Json::Value &channels = VTRYJson::MemberOrNull(layout, "Channels");
    if (!channels.isArray()) {
        return members;
    }
    for (const Json::Value &channel : channels) {
        const int sub = JsonIn(channel, "id", -1);
        // Contains also turns away a channel without an id (-1), and it guards the index below:
        // IndexOf cannot give -1 after it.
        if (!Contains(list, sub) || taken.contains(sub)) {
            continue;
        }
        const Json::Value &member = list[static_cast<Json::ArrayIndex>(IndexOf(list, sub))];
        const int memberType = JsonIn(member, "type", -1);
        if (memberType == LAYOUT_TYPE_SEQUENCE || memberType == LAYOUT_TYPE_NONE) {
            continue;
        }
        members.append(qMakePair(sub, QString::fromStdString(JsonIn(member, "name", ""))));
        taken.insert(sub);
    }
    return members;
}

// With 3 members, -1 gives 0, 0 gives 1 and 2 gives 0. A position left over from a longer list
// also starts again at 0, and so does an empty list, for which DisplayLayoutId then falls back to
// the layout's own id.
int LiveviewLayoutRules::NextSeqPos(int pos, int count)
{
    return (pos < 0 || pos >= count - 1) ? 0 : pos + 1;
}

int LiveviewLayoutRules::DisplayLayoutId(int type, int currentId, const QList<int> &members, int seqPos,
                                         int alertPos)
{
    const int pos = type == LAYOUT_TYPE_SEQUENCE ? seqPos : type == LAYOUT_TYPE_ALERT ? alertPos : -1;
    return (pos >= 0 && pos < members.size()) ? members[pos] : currentId;
}

// With members 4, 7, 9 at rest on position 0, an alert on 7 gives SHOW with pos 1. While 7 is
// displayed at position 1, another alert on 7 gives HOLD, and one on 9 alone gives PEND with pos
// 2. If 7 and 9 alert together, 7 counts, being first.
LiveviewAlertStep LiveviewLayoutRules::AlertStep(const QList<int> &members,
                                                 const QMap<int, QSet<ItemIdentifier>> &items,
                                                 const QSet<ItemIdentifier> &alerting, int homePos, int curPos,
                                                 int displayedId)
{
    LiveviewAlertStep step;
    int found = -1;
    for (int i = 0; i < members.size() && found < 0; ++i) {
        const QSet<ItemIdentifier> held = items.value(members[i]);
        for (const ItemIdentifier &item : held) {
            // The port matters only for an I/O module item with a port other than 0; otherwise the
            // same device is enough.
            const bool anyPort = item.GetType() != LAYOUT_ITEM_IOMODULE || item.GetDIPortIdx() == 0;
            const bool hit = std::any_of(alerting.begin(), alerting.end(), [&](const ItemIdentifier &alert) {
                return item.IsSameDevice(alert) && (anyPort || item.GetDIPortIdx() == alert.GetDIPortIdx());
            });
            if (hit) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) {
        return step;
    }
    step.pos = found;
    if (homePos != curPos) {
        // A later alert replaces an earlier pending one.
        step.kind = displayedId == members[found] ? LiveviewAlertStep::HOLD : LiveviewAlertStep::PEND;
        return step;
    }
    step.kind = found != homePos ? LiveviewAlertStep::SHOW : LiveviewAlertStep::STAY;
    return step;
}

void LiveviewLayoutRules::KeepOwnCopies(Json::Value &fresh, Json::Value &own, const QList<int> &modified)
{
    if (!fresh.isArray()) {
        return;
    }
    QMap<int, Json::ArrayIndex> old;
    if (own.isArray()) {
        for (Json::ArrayIndex i = 0; i < own.size(); ++i) {
            // Should `own` hold an id twice, the later entry replaces the earlier one here.
            old.insert(JsonIn(own[i], "id", -1), i);
        }
    }
    QSet<int> swapped;
    for (Json::Value &layout : fresh) {
        const int id = JsonIn(layout, "id", -1);
        // After a swap the slot in `own` holds the store's version, so a second swap for the same
        // id would bring that back instead of the window's copy.
        if (modified.contains(id) || !old.contains(id) || swapped.contains(id)) {
            continue;
        }
        layout.swap(own[old.value(id)]);
        swapped.insert(id);
    }
}

void LiveviewLayoutRules::WriteAlertEvents(Json::Value &layout, const Json::Value &alertSettings)
{
    const Json::Value &cameras = VTRYJson::MemberOrNull(alertSettings, "camList");
    // Checked through MemberOrNull first, since the non-const layout["Channels"] below would add
    // the member if it were absent.
    if (!cameras.isArray() || !VTRYJson::MemberOrNull(layout, "Channels").isArray()) {
        return;
    }
    Json::Value &channels = layout["Channels"];
    for (const Json::Value &camera : cameras) {
        const int id = JsonIn(camera, "id", -1);
        for (Json::Value &channel : channels) {
            // The defaults differ (-2 here, -1 for the camera) so that a camera and a channel both
            // lacking an id do not match.
            if (JsonIn(channel, "id", -2) == id) {
                channel["alertEvents"] = VTRYJson::MemberOrNull(camera, "checkEvents");
                break;
            }
        }
    }
}

// With 5 and 4 pooled, 2 and 1 taken and 4 spares, the first kind keeps 2 + 3 = 5, which leaves
// one spare, and the second keeps 1 + 1 = 2. A kind with more taken than pooled keeps the taken
// number and uses no spares; a kind that is not pooled gets no entry.
QMap<int, int> LiveviewLayoutRules::PoolKeeps(const QMap<int, int> &pooled, const QMap<int, int> &taken, int spares)
{
    QMap<int, int> keeps;
    int spare = 0;
    for (auto it = pooled.constBegin(); it != pooled.constEnd(); ++it) {
        const int used = taken.value(it.key(), 0);
        const int keep = used + qMax(0, qMin(it.value() - used, spares - spare));
        spare += keep - used;
        keeps.insert(it.key(), keep);
    }
    return keeps;
}
