#include "apps/recording/RecCustomShortcutCreator.h"

#include <QImage>
#include <QModelIndex>
#include <QPixmap>

#include "apps/recording/RecListWidget.h"
#include "apps/recording/RecUtils.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/category/BorvCategory.h"

namespace RecCustomShortcutCreatorFile {

const char *const kPlayerAction = "event:event_player";
const char *const kPlayerClass = "BORV.VTRY.App.EventPlayer.Instance";
const char *const kErrorIcon = "camera/icon_shortcut_camera_error.png";

QImage Thumbnail(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DecorationRole);
    if (value.canConvert<QImage>()) {
        const QImage image = value.value<QImage>();
        if (!image.isNull()) {
            return image;
        }
    }
    if (value.canConvert<QPixmap>()) {
        return value.value<QPixmap>().toImage();
    }
    return QImage();
}

}  // namespace RecCustomShortcutCreatorFile

RecCustomShortcutCreator::RecCustomShortcutCreator(RecListWidget *list) : CustomShortcutCreator(list), m_list(list)
{
}

Json::Value RecCustomShortcutCreator::GetShortcutLaunchBaseParams()
{
    Json::Value base(Json::objectValue);
    base["cameraIds"] = "";
    base["reason"] = "";
    base["fromTime"] = 0;
    base["toTime"] = 0;
    base["locked"] = 0;
    base["evtSrcType"] = 1;
    base["evtSrcId"] = 0;
    base["blIncludeSnapshot"] = true;
    base["timezoneOffset"] = GetTimezoneOffset(false);
    base["blonline_crv_only"] = true;
    base["applyString"] = "0";
    return base;
}

void RecCustomShortcutCreator::GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index)
{
    using namespace RecCustomShortcutCreatorFile;
    const QString recordId = index.data(REC_ROLE_RECORD_ID).toString();
    const int crvId = index.data(REC_ROLE_PLAY_CRV_ID).toInt();
    const qint64 start = index.data(REC_ROLE_START_TIME).toLongLong();
    shortcut["icon"] = GetDisplayIcon(ImageToBase64(Thumbnail(index), "JPG")).toStdString();
    shortcut["title"] = GetDisplayTitle(index.data(REC_ROLE_DISP_CAM_NAME).toString(), start).toStdString();

    Json::Value &param = shortcut["param"];
    param["blIconPathInModule"] = false;
    param["itemId"] = recordId.toStdString();
    param["crvId"] = crvId;
    param["categInfo"]["entryVal"] = "";
    param["categInfo"]["type"] = "date";
    param["startTime"] = Json::Int64(start * 1000);

    const Json::Value filterParams = m_list->GetFilterParams(GetCurrentCategEntry());
    Json::Value filter;  // null unless a mounted set or a central-management host says otherwise
    if (JsonIn(filterParams, "evtSrcType", 0) == 3) {
        filter["evtSrcType"] = 3;
        filter["evtSrcId"] = index.data(REC_ROLE_MOUNT_ID).toInt();
    } else if (CmsUtil::IsCmsHost()) {
        filter["evtSrcType"] = crvId != 0 ? 2 : 1;
        filter["evtSrcId"] = crvId;
    }
    param["filterInfo"] = filter;

    Json::Value interaction(Json::objectValue);
    interaction["type"] = 2;
    interaction["crvId"] = crvId;
    interaction["id"] = index.data(REC_ROLE_ID).toInt();
    interaction["idOnRecServer"] = index.data(REC_ROLE_ID).toInt();
    interaction["camId"] = index.data(REC_ROLE_PLAY_CAM_ID).toInt();
    interaction["camIdOnRecServer"] = index.data(REC_ROLE_PLAY_CAM_ID_ON_REC).toInt();
    interaction["startTime"] = Json::Int64(start);
    param["interactionData"] = interaction;
    param["iconError"]["SZ_1X"] = ImgToSize(QString::fromLatin1(kErrorIcon), 1).toStdString();
    param["iconError"]["SZ_2X"] = ImgToSize(QString::fromLatin1(kErrorIcon), 2).toStdString();

    Json::Value &player = shortcut["launchParams"][kPlayerAction];
    player["className"] = kPlayerClass;
    player["baseParams"] = GetShortcutLaunchBaseParams();
    player["blPlayList"] = true;
    Json::Value listParams = filterParams.isObject() ? filterParams : Json::Value(Json::objectValue);
    listParams["spec_id"] = recordId.toStdString();
    player["params"] = listParams;
    player["recId"] = recordId.toStdString();
}

void RecCustomShortcutCreator::PatchEvtCamEntry(const QString &entry, bool all, Json::Value &categInfo)
{
    if (all) {
        categInfo["entryVal"] = "\"";
        categInfo["entryValLocalStr"] = StrTable::LoadStr(StrTable::vtry_common_common_all_cameras).toStdString();
    } else {
        const int dash = entry.indexOf(QLatin1Char('-'));
        const QString id = dash < 0 ? entry : entry.left(dash);
        const QString name = dash < 0 ? entry : entry.mid(dash + 1);
        categInfo["entryVal"] = QStringLiteral("%1-%2")
                                    .arg(QStringLiteral("0"), 8, QLatin1Char('0'))
                                    .arg(id, 8, QLatin1Char('0'))
                                    .toStdString();
        categInfo["entryValLocalStr"] = name.toStdString();
    }
    categInfo["entryValProperty"] = "id";
}

void RecCustomShortcutCreator::PatchCategoryEvtCamInfoToWebJson(Json::Value &categInfo) const
{
    const Json::Value entry = GetCurrentCategEntry();
    const Json::Value &key = VTRYJson::MemberOrNull(entry, "entry");
    QString text = QStringLiteral("0");
    if (key.isString()) {
        text = QString::fromStdString(key.asString());
    } else if (key.isInt64()) {
        text = QString::number(key.asInt64());
    }
    PatchEvtCamEntry(text, IsAllEntry(), categInfo);
}

void RecCustomShortcutCreator::GetCategItemShortcutParam(Json::Value &shortcut)
{
    using namespace RecCustomShortcutCreatorFile;
    Json::Value &param = shortcut["param"];
    if (IsDateCategoryShortcut()) {
        PatchCategoryDateInfoToWebJson(param["categInfo"]);
    } else if (IsEventCameraCategoryShortcut()) {
        PatchCategoryEvtCamInfoToWebJson(param["categInfo"]);
    }
    Json::Value filterParams = m_list->GetFilterParams(GetCurrentCategEntry());
    if (!filterParams.isObject()) {
        filterParams = Json::Value(Json::objectValue);
    }
    const int type = JsonIn(filterParams, "evtSrcType", 0);
    const int id = JsonIn(filterParams, "evtSrcId", 0);
    bool withSource = false;
    if (type == 3) {
        const BorvSrcList *sources = GlobalStore::GetSrcList();
        shortcut["desc"] = (sources ? sources->GetMountName(id) : QString()).toStdString();
        withSource = true;
    } else if (CmsUtil::IsCmsHost() && GetCategory() && GetCategory()->IsInSecondLayer()) {
        const BorvServerList *servers = GlobalStore::GetServerList();
        shortcut["desc"] = (servers ? servers->GetServName(id, false, false) : QString()).toStdString();
        withSource = true;
    }
    if (withSource) {
        param["filterInfo"]["evtSrcId"] = id;
        param["filterInfo"]["evtSrcType"] = type;
    }
    filterParams["limit"] = 50;
    Json::Value &player = shortcut["launchParams"][kPlayerAction];
    player["className"] = kPlayerClass;
    player["baseParams"] = GetShortcutLaunchBaseParams();
    player["blAutoPlayList"] = true;
    player["params"] = filterParams;
}
