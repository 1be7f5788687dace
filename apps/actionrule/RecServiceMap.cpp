/*
 * Merges an add-on list into the map without clearing it first, so services from an earlier call
 * stay unless the new list names them.
 */
#include "apps/actionrule/RecServiceMap.h"

#include <json/json.h>

#include "core/VTRYJson.h"

void RecServiceMap::Fill(const Json::Value &list)
{
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &element : list) {
        if (!element.isObject()) {
            continue;
        }
        m_map.insert(JsonIn(element, "service", 0),
                     JsonIn(VTRYJson::MemberOrNull(element, "info"), "blEnabled", false));
    }
}
