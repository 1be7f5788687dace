#pragma once
// A server's e-map settings as its "BORV.Vantory.Emap" "GetSetting" reply gives them: how a
// sub-map opens ("subEmapOpenType": 0 in a new window, 1 in the same window) and whether maps
// keep their proportions ("blFixedAspectRatio"). A member of another type or a failed query
// reads as the default (0, false). Another open type is kept as sent: a map view opens a sub-map
// in place for any value but 0, and the settings tab then shows no choice. Stateless; any thread.

#include <json/json.h>

struct EmapSettingReply
{
    int subEmapOpenType = 0;
    bool fixedAspectRatio = false;

    static EmapSettingReply Read(bool success, const Json::Value &data);
};
