// Camera list replies and pushed camera records through the camera list's readers: every
// element of "cameras" fills an item twice (the refill path with its kept snapshot path) in both
// creation orders and is matched against an entry and a filter made of the reply's own members;
// each member of the reply, read as a category entry, builds a request over a filter. Members of
// another type must read as their defaults and nothing may throw.
#include <json/json.h>

#include <QStandardItem>

#include <cstddef>
#include <cstdint>

#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

using FuzzSupport::Require;

void Camera(const Json::Value &camera, const Json::Value &filter)
{
    QStandardItem item;
    CamListWidget::FillItem(&item, camera, CAM_ROLE_ORDER_KEY, Qt::DescendingOrder);
    CamListWidget::FillItem(&item, camera, -1, -1);
    // Role 290 always has the fixed "%05d-%1d-%08d" shape for ids and owners in range.
    const QString key = item.data(CAM_ROLE_ORDER_KEY).toString();
    Require(key.count(QLatin1Char('-')) >= 2);
    Json::Value entry(Json::objectValue);
    entry["entry"] = camera.isObject() ? camera.get("camStatus", "-1") : Json::Value("-1");
    for (const char *category : {"cam_status", "cam_group", "cam_device", "cam_brand", "server", "other"}) {
        CamListWidget::IsCameraInEntry(camera, entry, QString::fromLatin1(category), &filter);
        CamListWidget::IsCameraInEntry(camera, entry, QString::fromLatin1(category), nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &filter = VTRYJson::MemberOrNull(value, "filter");
    const Json::Value &cameras = VTRYJson::MemberOrNull(value, "cameras");
    if (cameras.isArray()) {
        for (const Json::Value &camera : cameras)
            Camera(camera, filter);
    }
    if (value.isObject()) {
        for (const std::string &name : value.getMemberNames()) {
            Json::Value entry(Json::objectValue);
            entry["category"] = name;
            entry["entry"] = value[name];
            bool conflict = false;
            const Json::Value params = CamListWidget::BuildListParams(filter, entry, CAM_ROLE_NAME_KEY, 0, conflict);
            Require(params.isObject());
            CamListWidget::EntryKey(value[name]);
        }
    }
    return 0;
}
