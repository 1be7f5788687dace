/*
 * Decides which detection modes two menus offer and which of them are checked. Load combines the
 * model's capabilities with the saved camera's data and shows or hides the modes in both menus
 * alike. Select then sets the checks, either all modes or the saved masks. Both commands get the
 * menus through DetMenus, which returns two menus or none, so a single isEmpty() test guards
 * everything that follows.
 */
#include "apps/camera/command/CmdScheduleDetection.h"

#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/CamIntercomCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/recording/DetectionModeMenuIf.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"

#include <QWidget>

namespace CmdScheduleDetectionFile {

// The order is part of the contract: Select imports custom1Detect into the first menu of the list
// and custom2Detect into the second.
const QList<CAMERA_EDITOR_IDX> kDetMenus{EDITOR_IDX_CUSTOM1_DETECT, EDITOR_IDX_CUSTOM2_DETECT};

// Both menus, or an empty list when one is missing or of another class.
QList<DetectionModeMenuIf *> DetMenus(AbstractCameraEdit *edit)
{
    QList<DetectionModeMenuIf *> menus;
    for (CAMERA_EDITOR_IDX index : kDetMenus) {
        auto *menu = qobject_cast<DetectionModeMenuIf *>(edit->GetEditor(index, {}));
        if (!menu)
            return {};
        menus << menu;
    }
    return menus;
}

// Acts in both directions, so a rerun for another model also hides a mode that an earlier run had
// shown.
void DetSetModeVisible(DetectionModeMenuIf *menu, SCHEDULE_DETECTION_MODE mode, bool visible)
{
    if (visible)
        menu->ShowMode(mode);
    else
        menu->HideMode(mode);
}

}  // namespace CmdScheduleDetectionFile

using namespace CmdScheduleDetectionFile;

CmdScheduleDetectionLoad::CmdScheduleDetectionLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_SCHEDULE_DETECTION)
{
}

// PIR is offered only when three things hold together: the camera's data is loaded, its PIR mask
// covers the saved video type, and its depend value is 0. With a depend value of 1 the mode is
// hidden even if the mask matches.
void CmdScheduleDetectionLoad::Execute()
{
    // Evaluation runs from left to right, so DetMenus dereferences the editor only after
    // CheckCameraEdit() has succeeded. The last test adds the class of the menus to the checks.
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kDetMenus) ||
        DetMenus(GetCameraEdit()).isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load schedule detection command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    CameraCapInfo *cap = edit->GetCapInfo();
    // May be null, and each use below tests it. The modes that rest on the model's capabilities
    // alone are still set in that case.
    CamInfo *camera = edit->GetCamInfo();
    const bool tamper = cap->GetTamperDetectionCap();
    const bool audio = cap->GetAudioDetectionCap();
    const bool doorbell = cap->GetDoorBellDetectionCap();
    const bool doorAccess = cap->GetDoorAccessDetectionCap();
    const bool intercom = cap->GetCamIntercomCap()->intercomCap;
    const bool hasDI = cap->GetCamDigitalIOCap()->hasDI;
    // Without a saved camera there is no PIR mask or application list to go by.
    const bool pir = camera && camera->IsDataReady() &&
                     IsDetAvailable(camera->GetCamVideoInfo().videoType, camera->GetPirCap()) &&
                     camera->GetPirDependCap() == 0;
    const bool apps = camera && camera->IsDataReady() && !camera->GetAcapAppInfo().isEmpty();
    VTRY_LOG(
        LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
        "Tamper detection cap = [%d], audio detection cap = [%d], pir enable = [%d], door bell detection = "
        "[%d], door access detection = [%d]",
        tamper ? 1 : 0, audio ? 1 : 0, pir ? 1 : 0, doorbell ? 1 : 0, doorAccess ? 1 : 0);
    for (DetectionModeMenuIf *menu : DetMenus(edit)) {
        if (apps)
            menu->ShowMode(SCHEDULE_DETECTION_APPLICATION);
        DetSetModeVisible(menu, SCHEDULE_DETECTION_TAMPERING, tamper);
        DetSetModeVisible(menu, SCHEDULE_DETECTION_AUDIO, audio);
        DetSetModeVisible(menu, SCHEDULE_DETECTION_PIR, pir);
        DetSetModeVisible(menu, SCHEDULE_DETECTION_DOORBELL, doorbell);
        // REX needs the intercom and a digital input together. An intercom model without inputs
        // hides REX but still shows door lock and door unlock.
        DetSetModeVisible(menu, SCHEDULE_DETECTION_REX, intercom && hasDI);
        DetSetModeVisible(menu, SCHEDULE_DETECTION_DOOR_ACCESS, doorAccess);
        DetSetModeVisible(menu, SCHEDULE_DETECTION_DOOR_LOCK, intercom);
        DetSetModeVisible(menu, SCHEDULE_DETECTION_DOOR_UNLOCK, intercom);
    }
}

CmdScheduleDetectionSelect::CmdScheduleDetectionSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_SCHEDULE_DETECTION), m_source(source)
{
}

void CmdScheduleDetectionSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kDetMenus) ||
        DetMenus(GetCameraEdit()).isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load schedule detection abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load schedule detection start");
    AbstractCameraEdit *edit = GetCameraEdit();
    // The lambdas below hold this list by reference, so they have to run before Execute returns.
    const QList<DetectionModeMenuIf *> menus = DetMenus(edit);
    SwitchDataSource(
        m_source,
        [&menus] {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "select schedule detection from cap info");
            for (DetectionModeMenuIf *menu : menus)
                menu->SelectMode(SCHEDULE_DETECTION_ALL);
        },
        [this, edit, &menus] {
            // The saved camera is tested in this branch alone, as the defaults never read it. On
            // failure the checks in both menus stay as they are.
            if (!CheckCamInfo()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule detection from cam info abort");
                return;
            }
            const CamRecScheduleInfo &saved = edit->GetCamInfo()->GetCamRecScheduleInfo();
            // Both positions exist, because a non-empty result of DetMenus holds exactly two
            // menus.
            menus.at(0)->Import(saved.custom1Detect);
            menus.at(1)->Import(saved.custom2Detect);
        },
        "unhandled data source '%d'");
}
