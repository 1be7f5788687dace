#include "apps/snapshot/SnapshotCustomShortcutCreator.h"

#include <QModelIndex>
#include <QPixmap>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotListWidget.h"
#include "widget/WidgetUtils.h"
#include "widget/window/WindowLookups.h"

namespace SnapshotCustomShortcutCreatorFile {

const char *const kErrorIcon = "camera/icon_shortcut_camera_error.png";

QImage Picture(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DecorationRole);
    if (value.canConvert<QPixmap>()) {
        return value.value<QPixmap>().toImage();
    }
    if (value.canConvert<QImage>()) {
        return value.value<QImage>();
    }
    return QImage();
}

}  // namespace SnapshotCustomShortcutCreatorFile

SnapshotCustomShortcutCreator::SnapshotCustomShortcutCreator(SnapshotListWidget *list)
    : CustomShortcutCreator(list), m_list(list)
{
}

void SnapshotCustomShortcutCreator::GetListItemShortcutParam(Json::Value &json, const QModelIndex &index)
{
    using namespace SnapshotCustomShortcutCreatorFile;
    const qint64 time = index.data(SNAPSHOT_ROLE_DISPLAY_TIME).toLongLong();
    const std::string recordId = index.data(SNAPSHOT_ROLE_RECORD_ID).toString().toStdString();
    json["title"] = GetDisplayTitle(index.data(SNAPSHOT_ROLE_CAM_NAME).toString(), time).toStdString();
    json["icon"] = GetDisplayIcon(ImageToBase64(Picture(index), "JPG")).toStdString();
    Json::Value &param = json["param"];
    param["blIconPathInModule"] = false;
    param["itemId"] = recordId;
    param["blCmsApp"] = true;
    param["crvId"] = GetAppCrvId(m_list);
    param["startTime"] = Json::Int64(time * 1000);
    param["iconError"]["SZ_1X"] = ImgToSize(QString::fromLatin1(kErrorIcon), 1).toStdString();
    param["iconError"]["SZ_2X"] = ImgToSize(QString::fromLatin1(kErrorIcon), 2).toStdString();
    param["categInfo"]["entryVal"] = "";
    param["categInfo"]["type"] = "date";
    Json::Value &editor = json["launchParams"]["snapshot:snapshot_editor"];
    editor["className"] = "BORV.VTRY.App.SnapshotEditor.Application";
    editor["filter"]["idList"] = index.data(SNAPSHOT_ROLE_ID).toInt();
    editor["recordId"] = recordId;
    editor["rowIdx"] = 0;
}

void SnapshotCustomShortcutCreator::GetCategItemShortcutParam(Json::Value &json)
{
    Json::Value &param = json["param"];
    if (IsDateCategoryShortcut()) {
        PatchCategoryDateInfoToWebJson(param["categInfo"]);
    }
    param["blCmsApp"] = true;
    param["crvId"] = GetAppCrvId(m_list);
}
