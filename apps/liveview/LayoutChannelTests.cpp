/*
 * Matches one channel's JSON against a list of changed ids; just the camera group case needs the
 * source store, and without a store or a known group it answers false.
 */
#include "apps/liveview/LayoutChannelTests.h"

#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"

bool IsCamIdInChannel(QList<int> ids, Json::Value &channel)
{
    const int type = JsonIn(channel, "itemType", -2);
    if (type == LAYOUT_ITEM_CAMERA || type == LAYOUT_ITEM_DOOR || type == LAYOUT_ITEM_POS ||
        type == LAYOUT_ITEM_IVA_TASK) {
        return ids.contains(JsonIn(channel, "idOnHost", 0));
    }
    if (type != LAYOUT_ITEM_CAM_GROUP) {
        return false;
    }
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return false;
    }
    const QMap<int, BorvSrcInfo> &groups = sources->GetGroupSrcMap();
    const auto group = groups.constFind(JsonIn(channel, "idOnHost", 0));
    if (group == groups.constEnd()) {
        return false;
    }
    // A group's "idOnHost" is the group's own id, so the listed ids are compared with its members:
    // for ids {7} and a group 3 holding cameras 5 and 7 the answer is true.
    for (const BorvDevInfo &camera : group->cameras) {
        if (ids.contains(camera.id)) {
            return true;
        }
    }
    return false;
}

bool IsIvaIdInChannel(QList<int> ids, Json::Value &channel)
{
    return JsonIn(channel, "itemType", -2) == LAYOUT_ITEM_IVA_TASK && ids.contains(JsonIn(channel, "itemId", 0));
}

bool IsCrvIdInChannel(QList<int> ids, Json::Value &channel)
{
    return ids.contains(JsonIn(channel, "crvId", 0));
}
