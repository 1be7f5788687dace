/*
 * Turns one row of the camera list into the JSON record of a desktop shortcut. The row's roles and
 * the host kind are read in one place and passed on as plain values to a static function that
 * fills the record, so the result depends on its arguments alone and needs no model or widget.
 */
#include "apps/camera/list/CamCustomShortcutCreator.h"

#include "apps/camera/list/CamItemRoles.h"
#include "desktop/CmsUtil.h"

CamCustomShortcutCreator::CamCustomShortcutCreator(QWidget *parent) : CustomShortcutCreator(parent) {}

void CamCustomShortcutCreator::GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index)
{
    FillCameraShortcut(shortcut, index.data(CAM_ROLE_ID).toInt(), index.data(CAM_ROLE_ID_ON_REC).toInt(),
                       index.data(CAM_ROLE_NAME).toString(), index.data(CAM_ROLE_OWNER_CRV_ID).toInt(),
                       index.data(CAM_ROLE_VENDOR).toString(), CmsUtil::IsCmsHost());
}

void CamCustomShortcutCreator::FillCameraShortcut(Json::Value &shortcut, int camId, int camIdOnRec,
                                                  const QString &name, int ownerCrvId, const QString &vendor,
                                                  bool cmsHost)
{
    shortcut["title"] = name.toStdString();
    // The references taken here and below point into shortcut itself, so writes through them land
    // in the caller's record without a later assignment.
    Json::Value &param = shortcut["param"];
    param["itemId"] = camId;
    Json::Value &interaction = param["interactionData"];
    interaction["type"] = 0;
    interaction["id"] = camId;
    interaction["crvId"] = ownerCrvId;
    interaction["idOnRecServer"] = camIdOnRec;
    Json::Value &categ = param["categInfo"];
    if (cmsHost) {
        categ["type"] = "server";
        categ["entryVal"] = ownerCrvId;
    } else {
        categ["type"] = "cam_brand";
        categ["entryVal"] = vendor.toStdString();
    }

    Json::Value recording(Json::objectValue);
    recording["className"] = "BORV.VTRY.App.Event.Instance";
    recording["blCategItem"] = true;
    if (cmsHost) {
        // Owner id 0 gives source type 1, any other id type 2: owner 5 gives type 2 with id 5.
        recording["filterInfo"]["evtSrcType"] = ownerCrvId != 0 ? 2 : 1;
        recording["filterInfo"]["evtSrcId"] = ownerCrvId;
    } else {
        // Writes a null value, so the filterInfo key is present on both kinds of host.
        recording["filterInfo"] = Json::Value();
    }
    recording["categInfo"]["type"] = "evt_cam";
    // Both ids are padded with zeros to eight decimal digits and joined: server 2 and camera 15
    // give 00000002-00000015. A longer number is not cut.
    recording["categInfo"]["entryVal"] =
        QStringLiteral("%1-%2").arg(ownerCrvId, 8, 10, QLatin1Char('0')).arg(camId, 8, 10, QLatin1Char('0')).toStdString();
    recording["categInfo"]["entryValProperty"] = "id";

    Json::Value preview(Json::objectValue);
    preview["className"] = "BORV.VTRY.App.CameraPreview.Instance";
    preview["blHeader"] = true;
    preview["mode"] = 0;
    preview["crvId"] = 0;
    preview["camId"] = camId;

    shortcut["launchParams"]["menu:menu_recording"] = recording;
    shortcut["launchParams"]["camera:camera_preview"] = preview;
}
