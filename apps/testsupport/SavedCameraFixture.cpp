/*
 * Wraps the given members into a one-camera reply, parses it and hands it to CamInfo's own load
 * callback, so the record is filled by the same code as for a server reply.
 */
#include "apps/testsupport/SavedCameraFixture.h"

#include <json/json.h>

#include <memory>

#include "apps/camera/record/CamInfo.h"

namespace SavedCameraFixture {

bool Load(CamInfo &info, const QString &cameraMembers, const QString &detailMembers)
{
    QString camera = QStringLiteral("\"id\": 1, \"detailInfo\": {%1}").arg(detailMembers);
    // The comma is added only when members follow it.
    if (!cameraMembers.trimmed().isEmpty())
        camera += QStringLiteral(", ") + cameraMembers;
    const QString text = QStringLiteral("{\"cameras\": [{%1}]}").arg(camera);
    Json::Value reply;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::string bytes = text.toStdString();
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Malformed members end here with false, before info has been touched.
    if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &reply, &errors))
        return false;
    // The id must equal the "id": 1 written into the reply above.
    info.SetCamId(1);
    info.LoadCallback(true, reply, Json::Value(), {});
    return info.IsDataReady();
}

}  // namespace SavedCameraFixture
