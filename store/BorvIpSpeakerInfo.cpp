/*
 * Copies one speaker record from JSON into the fields, with the fallback given beside each key for
 * an absent value. The role is not read here; the group constructor sets it for its members.
 */
#include "store/BorvIpSpeakerInfo.h"

#include "core/VTRYJson.h"

BorvIpSpeakerInfo::BorvIpSpeakerInfo(const Json::Value &item)
{
    auto text = [&item](const char *key) { return QString::fromStdString(JsonIn(item, key, "")); };
    audioOutGain = text("audioOutGain");
    audioType = JsonIn(item, "audioType", 0);
    deleted = JsonIn(item, "deleted", false);
    enableNtp = JsonIn(item, "enableNtp", false);
    grouped = JsonIn(item, "grouped", false);
    enabled = JsonIn(item, "enabled", false);
    // JsonCpp's operator[] must not be used by key on a scalar, so the nested record is looked up
    // only in an object.
    g726Le = JsonIn(item.isObject() ? item["cap"] : Json::Value::nullSingleton(), "blG726LE", false);
    hostname = text("hostname");
    id = JsonIn(item, "id", 0);
    ownerCrvId = JsonIn(item, "ownerCrvId", 0);
    // Needs id and ownerCrvId from above: owner 0 with id 7 gives 7, while owner 3 takes
    // idOnRecServer.
    idOnRec = ownerCrvId != 0 ? JsonIn(item, "idOnRecServer", 0) : id;
    keepOutputSetting = JsonIn(item, "isKeepOutputSetting", false);
    liveviewAudioSource = JsonIn(item, "liveviewAudioSource", 0);
    liveviewMode = JsonIn(item, "liveviewMode", 0);
    model = text("model");
    name = text("name");
    ownerCrvIp = text("ownerCrvIp");
    ownerCrvPort = JsonIn(item, "ownerCrvPort", 0);
    pairedCamEnabled = JsonIn(item, "pairedCamEnabled", false);
    pairedCamId = JsonIn(item, "pairedCamId", 0);
    password = text("password");
    port = JsonIn(item, "port", 0);
    // A record without a status gives 0, not the -1 of a default-constructed speaker.
    status = JsonIn(item, "status", 0);
    statusFlags = JsonIn(item, "statusFlags", 0);
    timeServer = text("timeServer");
    updateTime = JsonIn(item, "updateTime", 0);
    username = text("username");
    vendor = text("vendor");
}
