/*
 * Sets up two digital-input menus: which inputs they list, which are checked and whether their
 * trigger buttons work. Load, Select and Enable share one picture of the camera, made of the
 * model's input count and the external-input flag of the saved camera, read through DiSavedExtDI.
 * The last command differs in taking that flag from the check box on screen. Each command fetches
 * the menus again through DiMenus, which gives both or none, and stops before changing anything if
 * a check fails.
 */
#include "apps/camera/command/CmdScheduleDigitalInput.h"

#include <QWidget>

#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/recording/DigitalInputMenuIf.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdScheduleDigitalInputFile {

// The positions matter: Select imports custom1DIDetect into the first menu and custom2DIDetect
// into the second.
const QList<CAMERA_EDITOR_IDX> kDiMenus{EDITOR_IDX_CUSTOM1_DI_DETECT, EDITOR_IDX_CUSTOM2_DI_DETECT};

// Both menus, or an empty list when one is missing or of another class.
QList<DigitalInputMenuIf *> DiMenus(AbstractCameraEdit *edit)
{
    QList<DigitalInputMenuIf *> menus;
    for (CAMERA_EDITOR_IDX index : kDiMenus) {
        auto *menu = qobject_cast<DigitalInputMenuIf *>(edit->GetEditor(index, {}));
        if (!menu)
            return {};
        menus << menu;
    }
    return menus;
}

// Gives the same editors as plain QObjects, the form BorvSignalBlocker is handed. There is no null
// test here, so call it only after DiMenus has returned a non-empty list.
QList<QObject *> DiMenuObjects(AbstractCameraEdit *edit)
{
    QList<QObject *> objects;
    for (CAMERA_EDITOR_IDX index : kDiMenus)
        objects << edit->GetEditor(index, {});
    return objects;
}

// The saved camera's external-input flag; false without a loaded camera.
bool DiSavedExtDI(AbstractCameraEdit *edit)
{
    CamInfo *camera = edit->GetCamInfo();
    // The order of the tests counts: the flag is read only from a camera that exists and has its
    // data loaded.
    return camera && camera->IsDataReady() && camera->GetCamRecAdvInfo().enableExtDI;
}

// Shared by Load, which passes the saved flag, and by CmdScheduleExtDIChanged, which passes the
// state of the check box. Both menus are always switched together.
void DiSetExternalShown(const QList<DigitalInputMenuIf *> &menus, bool shown)
{
    for (DigitalInputMenuIf *menu : menus) {
        if (shown)
            menu->ShowExternalDI();
        else
            menu->HideExternalDI();
    }
}

}  // namespace CmdScheduleDigitalInputFile

using namespace CmdScheduleDigitalInputFile;

CmdScheduleDigitalInputLoad::CmdScheduleDigitalInputLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_SCHEDULE_DIGITAL_INPUT)
{
}

void CmdScheduleDigitalInputLoad::Execute()
{
    // DiMenus dereferences the editor, so it has to stay behind CheckCameraEdit() in this chain.
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kDiMenus) ||
        DiMenus(GetCameraEdit()).isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load schedule digital input command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const CamDigitalIOCap *io = edit->GetCapInfo()->GetCamDigitalIOCap();
    // False for a camera that is not saved or not loaded yet, so the external inputs are then
    // hidden in both menus.
    const bool ext = DiSavedExtDI(edit);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "DI num = %d, multi di = '%d', ext di enabled = '%d'",
             io->DINum, io->multiDI ? 1 : 0, ext ? 1 : 0);
    const QList<DigitalInputMenuIf *> menus = DiMenus(edit);
    // Both menus get the same count and the same multiple-input setting, since these belong to the
    // model and not to a schedule type.
    for (DigitalInputMenuIf *menu : menus)
        menu->SetDiSetting(io->DINum, io->multiDI);
    DiSetExternalShown(menus, ext);
}

CmdScheduleDigitalInputSelect::CmdScheduleDigitalInputSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_SCHEDULE_DIGITAL_INPUT),
      m_source(source)
{
}

void CmdScheduleDigitalInputSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kDiMenus) ||
        DiMenus(GetCameraEdit()).isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule detection abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule detection start");
    AbstractCameraEdit *edit = GetCameraEdit();
    const QList<DigitalInputMenuIf *> menus = DiMenus(edit);
    QList<QObject *> objects = DiMenuObjects(edit);
    // Created ahead of the switch so that the changes made by either branch fall within its
    // lifetime, which ends with Execute, early returns from the lambdas included.
    BorvSignalBlocker blocker(objects);
    SwitchDataSource(
        m_source,
        [edit, &menus] {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule digital input from cap info");
            CameraCapInfo *cap = edit->GetCapInfo();
            if (!cap) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cap info is null");
                return;
            }
            const int count = cap->GetCamDigitalIOCap()->DINum;
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "DI num = %d", count);
            for (DigitalInputMenuIf *menu : menus) {
                // Only the model's own inputs count for the defaults: with DINum 4 every input is
                // checked, with 0 none is, whatever the external-input flag says.
                if (count != 0)
                    menu->SlotAllDigitalInputClicked();
                else
                    menu->SlotNoneDigitalInputClicked();
            }
        },
        [this, edit, &menus] {
            // The saved camera is needed in this branch alone. If the check fails, the menus keep
            // their present checks.
            if (!CheckCapInfo() || !CheckCamInfo()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                         "Select schedule digital input from cam info abort");
                return;
            }
            const int count = edit->GetCapInfo()->GetCamDigitalIOCap()->DINum;
            const bool ext = DiSavedExtDI(edit);
            const CamRecScheduleInfo &saved = edit->GetCamInfo()->GetCamRecScheduleInfo();
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                     "Digital input num = '%d', Enable ExtDI = %d, di menu 1 import = '%d', di menu 2 import "
                     "= '%d'",
                     count, ext ? 1 : 0, saved.custom1DIDetect, saved.custom2DIDetect);
            // The saved masks are used if there is any input they could refer to. With DINum 0 and
            // the external flag set they are imported; with DINum 0 and no external inputs they
            // are ignored and both menus are set to none.
            if (count != 0 || ext) {
                menus.at(0)->Import(saved.custom1DIDetect);
                menus.at(1)->Import(saved.custom2DIDetect);
            } else {
                for (DigitalInputMenuIf *menu : menus)
                    menu->SlotNoneDigitalInputClicked();
            }
        },
        "Unhandled data source '%d'");
}

CmdScheduleDigitalInputEnable::CmdScheduleDigitalInputEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_SCHEDULE_DIGITAL_INPUT)
{
}

void CmdScheduleDigitalInputEnable::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kDiMenus) ||
        DiMenus(GetCameraEdit()).isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable schedule detection abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable schedule detection start");
    AbstractCameraEdit *edit = GetCameraEdit();
    const int count = edit->GetCapInfo()->GetCamDigitalIOCap()->DINum;
    const bool ext = DiSavedExtDI(edit);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Di number = %d, Enable ExtDI = %d", count, ext ? 1 : 0);
    for (DigitalInputMenuIf *menu : DiMenus(edit)) {
        // The same condition as in the saved branch of Select, so change the two together. A model
        // with DINum 0 has its buttons enabled when the saved camera uses external inputs and
        // disabled otherwise.
        if (count != 0 || ext)
            menu->EnableTriggerButton();
        else
            menu->DisableTriggerButton();
    }
}

CmdScheduleExtDIChanged::CmdScheduleExtDIChanged()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_RULE_LIST, CMD_WRITE_SCHEDULE_DIGITAL_INPUT)
{
}

void CmdScheduleExtDIChanged::Execute()
{
    // Besides the menus, the external-input editor must be present and really be a BorvCheckBox.
    // The cast is tested here so that its result can be dereferenced below.
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors(
            {EDITOR_IDX_EXT_DI_ENABLE, EDITOR_IDX_CUSTOM1_DI_DETECT, EDITOR_IDX_CUSTOM2_DI_DETECT}) ||
        DiMenus(GetCameraEdit()).isEmpty() ||
        !qobject_cast<BorvCheckBox *>(GetCameraEdit()->GetEditor(EDITOR_IDX_EXT_DI_ENABLE, {}))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable external digital input command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable external digital input command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    // Reads the state on screen rather than the saved flag, so the menus follow a change the user
    // has not saved yet.
    const bool checked =
        qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_EXT_DI_ENABLE, {}))->isChecked();
    const CamDigitalIOCap *io = edit->GetCapInfo()->GetCamDigitalIOCap();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "DI number = %d, multi di = %d, ext io enabled = '%d'",
             io->DINum, io->multiDI ? 1 : 0, checked ? 1 : 0);
    // Only the external inputs are shown or hidden. The model's count and multiple-input setting
    // are logged but not applied again, as Load has that task.
    DiSetExternalShown(DiMenus(edit), checked);
}
