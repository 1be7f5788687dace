/*
 * Copies one JSON record into the fields in a single pass, with a fallback for absent values, and
 * keeps the whole record in osdMsgInfo as well.
 */
#include "store/BorvPosInfo.h"

#include "core/VTRYJson.h"

BorvPosInfo::BorvPosInfo(const Json::Value &item)
{
    auto text = [&item](const char *key, const char *def) {
        return QString::fromStdString(JsonIn(item, key, def));
    };
    pairedCamEnabled = JsonIn(item, "pairedcam_enable", false);
    pairedCamId = JsonIn(item, "pairedcam_id", 0);
    crvId = JsonIn(item, "crv_id", 0);
    ownerCrvId = crvId;
    id = JsonIn(item, "id", 0);
    // Needs crvId and id from above: crv_id 0 with id 12 gives 12, while crv_id 4 takes
    // id_on_rec_server.
    idOnRec = crvId != 0 ? JsonIn(item, "id_on_rec_server", 0) : id;
    pairedCamStream = JsonIn(item, "pairedcam_stream", 1);
    name = text("name", "");
    notifySchedule = text("notifyschedule", "");
    encoding = text("encoding", "UTF-8");
    status = JsonIn(item, "status", 3);
    transSource = JsonIn(item, "trans_source", 0);
    enabled = JsonIn(item, "enable", false);
    alertEvent = JsonIn(item, "alert_event", 0);
    connector = JsonIn(item, "connector", 0);
    baudrate = JsonIn(item, "baudrate", 9600);
    databits = JsonIn(item, "databits", 8);
    flowcontrol = JsonIn(item, "flowcontrol", 0);
    paritycheck = JsonIn(item, "paritycheck", 0);
    stopbits = JsonIn(item, "stopbits", 1);
    port = JsonIn(item, "port", 0);
    host = text("host", "");
    // Becomes null when the record is not an object or has no such rule.
    parsingRule = item.isObject() ? item["pos_parsing_rule"] : Json::Value();
    osdMsgInfo = item;
}
