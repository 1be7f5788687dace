/*
 * Turns a settings reply into a plain struct whose member defaults stand when the query failed.
 */
#include "store/EmapSettingReply.h"

#include "core/VTRYJson.h"

EmapSettingReply EmapSettingReply::Read(bool success, const Json::Value &data)
{
    EmapSettingReply reply;
    if (!success) {
        return reply;
    }
    reply.subEmapOpenType = JsonIn(data, "subEmapOpenType", 0);
    reply.fixedAspectRatio = JsonIn(data, "blFixedAspectRatio", false);
    return reply;
}
