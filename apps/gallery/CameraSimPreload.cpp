/*
 * Fills the global vendor list from a JSON file, without a server. Reply() reshapes the file into
 * a list of models and a list of capabilities, and Load() passes that to the vendor list's own
 * callback unless the list is already refreshed. An unreadable or malformed file gives two empty
 * lists, not an error.
 */
#include "CameraSimPreload.h"

#include <QFile>

#include <json/json.h>

#include <memory>

#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"

// The simulator's preload reply: every vendor and model, and the capability of each model the
// database preloads, with its id.
Json::Value CameraSimPreload::Reply()
{
    // Both arrays exist before the first early return, so every result has the same shape.
    Json::Value reply(Json::objectValue);
    reply["cameraModel"] = Json::Value(Json::arrayValue);
    reply["camCap"] = Json::Value(Json::arrayValue);
    QFile file(QStringLiteral(VANTORY_SIM_DIR "/data/camera_cap.json"));
    if (!file.open(QIODevice::ReadOnly))
        return reply;
    const QByteArray text = file.readAll();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.constData(), text.constData() + text.size(), &root, &errors) ||
        !root.isObject() || !root["models"].isArray())
        return reply;
    for (const Json::Value &entry : root["models"]) {
        if (!entry.isObject() || !entry["vendor"].isString() || !entry["model"].isString())
            continue;
        Json::Value model(Json::objectValue);
        model["vendor"] = entry["vendor"];
        model["model_no"] = entry["model"];
        reply["cameraModel"].append(model);
        // The model is already listed at this point; only its capability is skipped.
        if (!entry["cap"].isObject() || !entry["preload"].isBool() || !entry["preload"].asBool())
            continue;
        // Filed also as the simulator answers a model asked for without a firmware choice.
        Json::Value cap = entry["cap"];
        const std::string id = entry["vendor"].asString() + " " + entry["model"].asString();
        cap["id"] = id;
        reply["camCap"].append(cap);
        // append() stored a copy, so the first entry keeps its id. Korvix KX-210 ends up under
        // "Korvix KX-210" and "Korvix KX-210|default_firmware".
        cap["id"] = id + "|default_firmware";
        reply["camCap"].append(cap);
    }
    return reply;
}

void CameraSimPreload::Load()
{
    GlobalStore::InitGlobalStore();
    CameraVendorInfo *vendors = GlobalStore::GetCamVendorInfo();
    if (!vendors->IsRefreshed())
        vendors->PreloadCallback(true, Reply(), Json::Value(), {});
}
