/*
 * Fills the external digital input fields from the editor's I/O module cache and refills the port
 * menu when another module is chosen. The load reconciles the saved module with those now known,
 * sets the check box, the module list and the ports from the result, and commits all three. The
 * select starts from the module list's current item, so it depends on the item data the load put
 * there. Both fetch their widgets inside the guarding condition and leave everything as it was
 * when one is missing.
 */
#include "apps/camera/command/CmdIOModule.h"

#include "apps/camera/capability/IOModuleCap.h"
#include "apps/camera/editor/ioport/ExtDIPortMenuIf.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"

CmdIOModuleLoad::CmdIOModuleLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_IO_MODULE)
{
}

void CmdIOModuleLoad::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    BorvCheckBox *enable = nullptr;
    BorvComboBox *module = nullptr;
    ExtDIPortMenuIf *ports = nullptr;
    if (!CheckCameraEdit() || !CheckCamInfo() ||
        !CheckEditors({EDITOR_IDX_EXT_DI_ENABLE, EDITOR_IDX_EXT_DI_DEVICE, EDITOR_IDX_EXT_DI_PORTS}) ||
        !(enable = qobject_cast<BorvCheckBox *>((edit = GetCameraEdit())->GetEditor(EDITOR_IDX_EXT_DI_ENABLE, {}))) ||
        !(module = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_EXT_DI_DEVICE, {}))) ||
        !(ports = qobject_cast<ExtDIPortMenuIf *>(edit->GetEditor(EDITOR_IDX_EXT_DI_PORTS, {})))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load IOModule command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load IOModule command start");
    IOModuleCap *cap = edit->GetIOModuleCap();
    if (!cap || !cap->HasDevice()) {
        // Without a module the fields are only disabled; the check box keeps its checked state and
        // the module list its items.
        enable->setEnabled(false);
        module->setEnabled(false);
        ports->DisableTriggerButton();
        ports->SetTriggerButtonText(StrTable::LoadStr(StrTable::camera_iomodule_all_ports));
    } else {
        const CamRecAdvInfo &saved = edit->GetCamInfo()->GetCamRecAdvInfo();
        const QMap<int, QString> names = cap->GetIdNameMap();
        // A saved module counts only while it is still known. With modules 3 and 7 and a saved id
        // of 5, own is false, so id becomes 3 (a QMap is sorted by key), the input is off and
        // every port is checked. A saved 7 is kept along with its enabled flag and ports. firstKey
        // needs a non-empty map, so this branch relies on HasDevice.
        const bool own = names.contains(saved.extDIDev);
        const int id = own ? saved.extDIDev : names.firstKey();
        const bool on = own && saved.enableExtDI;
        enable->setEnabled(true);
        enable->setChecked(on);
        module->clear();
        for (auto it = names.begin(); it != names.end(); ++it)
            module->addItem(it.value(), it.key());
        module->SelectByData(id, -1);
        // The menu must hold the chosen module's ports before their checks are set.
        ports->SetMenu(cap->GetPortList(id));
        if (own)
            ports->Import(saved.extDIPorts);
        else
            ports->SlotCheckAllExtDI();
        module->setEnabled(on);
        if (on)
            ports->EnableTriggerButton();
        else
            ports->DisableTriggerButton();
    }
    // Runs after either branch, once all values are written, so that the loaded state is what gets
    // committed.
    enable->CommitChange();
    module->CommitChange();
    ports->CommitChange();
}

CmdIOModuleSelect::CmdIOModuleSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_IO_MODULE)
{
}

void CmdIOModuleSelect::Execute()
{
    AbstractCameraEdit *edit = nullptr;
    BorvComboBox *module = nullptr;
    ExtDIPortMenuIf *ports = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_EXT_DI_DEVICE, EDITOR_IDX_EXT_DI_PORTS}) ||
        !(module = qobject_cast<BorvComboBox *>((edit = GetCameraEdit())->GetEditor(EDITOR_IDX_EXT_DI_DEVICE, {}))) ||
        !(ports = qobject_cast<ExtDIPortMenuIf *>(edit->GetEditor(EDITOR_IDX_EXT_DI_PORTS, {})))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select IOModule command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select IOModule command start");
    // An empty list has no current item and gives 0, which is treated below as no module, just
    // like item data that isn't a number.
    const int id = module->currentIndex() >= 0 ? module->currentData().toInt() : 0;
    IOModuleCap *cap = edit->GetIOModuleCap();
    if (id == 0 || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Failed to load IOModule ports");
        return;
    }
    // The former port choice belonged to another module, so the menu is rebuilt and starts with
    // every port checked. Nothing is committed here, in contrast to the load.
    ports->SetMenu(cap->GetPortList(id));
    ports->SlotCheckAllExtDI();
}
