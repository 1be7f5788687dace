/*
 * Reduces a frame's result list to entered and left flags, taken from its first people-counting
 * item.
 */
#include "player/osd/VAResult.h"

#include "core/VTRYJson.h"

VAResult::VAResult(int id, const Json::Value &list) : frameId(id)
{
    resultList = list.isArray() ? list : Json::Value(Json::arrayValue);
    // Searches the stored copy, so resultList must be set first.
    if (const Json::Value *item = FirstPeopleCountingItem()) {
        peopleCounting = true;
        peopleIn = JsonIn(*item, "peopleInEnterRegion", false) || JsonIn(*item, "peopleInChange", false);
        peopleOut = JsonIn(*item, "peopleInExitRegion", false) || JsonIn(*item, "peopleOutChange", false);
    }
}

// The pointer refers into resultList and becomes invalid when that list changes.
const Json::Value *VAResult::FirstPeopleCountingItem() const
{
    if (!resultList.isArray()) {
        return nullptr;
    }
    for (const Json::Value &item : resultList) {
        if (JsonIn(item, "type", 0) == 1) {
            return &item;
        }
    }
    return nullptr;
}
