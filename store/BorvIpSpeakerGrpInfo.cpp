/*
 * Builds a speaker group from one JSON record: the group's own fields first, then one partly
 * filled BorvIpSpeakerInfo per entry of its member list.
 */
#include "store/BorvIpSpeakerGrpInfo.h"

#include "core/VTRYJson.h"

BorvIpSpeakerGrpInfo::BorvIpSpeakerGrpInfo(const Json::Value &item)
{
    id = JsonIn(item, "id", 0);
    pairedCamId = JsonIn(item, "pairedCamId", 0);
    paired = pairedCamId != 0;
    description = QString::fromStdString(JsonIn(item, "description", ""));
    name = QString::fromStdString(JsonIn(item, "name", ""));
    const Json::Value &list = item.isObject() ? item["grpIpSpeakers"] : Json::Value::nullSingleton();
    // A missing or non-array list ends here, with the group's own fields set and members empty.
    if (!list.isArray()) {
        return;
    }
    for (const Json::Value &entry : list) {
        BorvIpSpeakerInfo member;
        member.ownerCrvId = JsonIn(entry, "crvId", 0);
        member.id = JsonIn(entry, "ipSpeakerId", 0);
        // An owner of 0 makes the member use its own id: crvId 0 and ipSpeakerId 5 give idOnRec 5.
        member.idOnRec = member.ownerCrvId != 0 ? JsonIn(entry, "ipSpeakerIdOnRec", 0) : member.id;
        member.name = QString::fromStdString(JsonIn(entry, "ipSpeakerName", ""));
        member.role = JsonIn(entry, "role", 0);
        members.append(member);
    }
}
