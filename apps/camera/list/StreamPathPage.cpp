#include "apps/camera/list/StreamPathPage.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"

StreamPathPage::StreamPathPage(QWidget *parent) : ShareLinkPageBase(parent) {}

void StreamPathPage::SetupTextContent(const Json::Value &pathData)
{
    const Json::Value &paths = pathData.isObject() ? pathData["pathInfos"] : Json::Value::nullSingleton();
    const Json::Value &first = paths.isArray() && !paths.empty() ? paths[0] : Json::Value::nullSingleton();
    auto add = [this, &first](const QString &name, const char *key) {
        AddTextArea(QStringLiteral("* %1").arg(name), QString::fromStdString(JsonIn(first, key, "")), true, false,
                    Json::Value());
    };
    const bool mjpeg = JsonIn(pathData, "blMjpeg", false);
    const bool mxpeg = JsonIn(pathData, "blMxpeg", false);
    if (mjpeg || mxpeg) {
        if (mjpeg) {
            add(QStringLiteral("HTTP"), "mjpegHttpPath");
        }
        if (mxpeg) {
            add(QStringLiteral("HTTP"), "mxpegHttpPath");
        }
        return;
    }
    add(StrTable::LoadStr(StrTable::rtsp_rtsp_path), "unicastPath");
    add(StrTable::LoadStr(StrTable::rtsp_rtsp_over_http_path), "unicastOverHttpPath");
    if (JsonIn(pathData, "blMulticast", false)) {
        add(StrTable::LoadStr(StrTable::rtsp_multicast), "multicstPath");
    }
}
