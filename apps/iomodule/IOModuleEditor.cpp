/*
 * Drives the edit window from loading to saving. The constructor builds four pages, wires their
 * signals, has three of them load from the model row and keeps the window masked until the bits in
 * m_waitFlags are cleared. SlotSave gathers the pages' dirty flags and lets IOModuleEditorRules
 * choose the step: refuse, report no change, test the connection, or send. SaveCallback then
 * either commits the pages or leaves them dirty for another try. After a tested save, SlotSaveDone
 * also reloads ports, pairings and capability, as these depend on the vendor and model.
 */
#include "apps/iomodule/IOModuleEditor.h"

#include "apps/iomodule/IOModuleAdvSetting.h"
#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleDeviceInfo.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModulePairSetting.h"
#include "apps/iomodule/IOModulePortSetting.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace IOModuleEditorFile {

const char *const kApi = "BORV.Vantory.IOModule";
// Separate bits, so both waits fit in one int: the start value is 2 | 4 = 6, and each answer
// clears its own bit.
constexpr int kWaitDevice = 2;
constexpr int kWaitPorts = 4;

}  // namespace IOModuleEditorFile

IOModuleEditor::IOModuleEditor(const QPersistentModelIndex &row, IOModuleGlobalInfo *info) : m_row(row), m_info(info)
{
    using namespace IOModuleEditorFile;
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::EDITOR_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::privilege_edit_i_o_module));
    const int owner = row.data(IOMOD_ROLE_OWNER_CRV_ID).toInt();
    const int id = row.data(IOMOD_ROLE_ID).toInt();
    const int idOnRec = row.data(IOMOD_ROLE_ID_ON_REC_SERVER).toInt();
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_device = new IOModuleDeviceInfo(m_tabs->GetPageParent(), info, id);
    m_ports = new IOModulePortSetting(m_tabs->GetPageParent(), info, owner, id, idOnRec);
    m_pairing = new IOModulePairSetting(m_tabs->GetPageParent());
    m_advanced = new IOModuleAdvSetting(m_tabs->GetPageParent(), info);
    connect(m_device, &IOModuleDeviceInfo::SigDeviceInfoReady, this, &IOModuleEditor::SlotUpdateAndSetAdvPage);
    connect(m_ports, &IOModulePortSetting::SigSavePortSettingStarted, this, &IOModuleEditor::SlotShowSaving);
    connect(m_device, &IOModuleDeviceInfo::SigVendorOrModelChanged, this, &IOModuleEditor::SlotUpdateAdvPage);
    m_tabs->EnableDirtyCheck(true);
    m_tabs->AddTab(m_device, StrTable::LoadStr(StrTable::action_rule_information));
    m_tabs->AddTab(m_ports, StrTable::LoadStr(StrTable::camera_io_port));
    m_tabs->AddTab(m_pairing, StrTable::LoadStr(StrTable::iomodule_camera_pairing));
    m_tabs->AddTab(m_advanced, StrTable::LoadStr(StrTable::camera_camera_advanced));
    m_tabs->setContentsMargins(8, 10, 8, 0);
    AddContent(m_tabs);

    // Must be set before the SetDataByRecord calls below, because Ready ignores a flag that is not
    // being waited for.
    m_waitFlags = kWaitDevice | kWaitPorts;
    // A second connection to SigDeviceInfoReady. Qt runs slots in the order they were connected,
    // so SlotUpdateAndSetAdvPage has filled the Advanced page before this one can lift the mask.
    connect(m_device, &IOModuleDeviceInfo::SigDeviceInfoReady, this, [this] { Ready(kWaitDevice); });
    connect(m_ports, &IOModulePortSetting::SigLoadPortSettingFinished, this, [this] { Ready(kWaitPorts); });
    if (info) {
        // No device record ever coming would keep the mask for ever: a failed answer while
        // loading lifts it and says why (the pages keep what the row gave).
        connect(info, &IOModuleGlobalInfo::SigCapRefreshed, this, [this](bool ok) {
            // The wait bit limits this to the first load. A capability query that fails later,
            // such as the one SlotSaveDone starts, gives no warning here.
            if (!ok && (m_waitFlags & kWaitDevice)) {
                SlotShowWarning(StrTable::LoadStr(StrTable::camera_cam_cap_error), BorvStatusWidget::kStatusShowMs);
                Ready(kWaitDevice);
            }
        });
    }
    // Loading starts only after the signals above are connected, so an answer given during these
    // calls is not lost.
    m_device->SetDataByRecord(row);
    m_ports->SetDataByRecord(row);
    m_pairing->SetDataByRecord(row);

    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &IOModuleEditor::SlotConfirmClose);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &IOModuleEditor::SlotConfirmClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &IOModuleEditor::SlotSave);
    connect(m_ports, &IOModulePortSetting::SigSavePortSettingFinished, this, &IOModuleEditor::SlotUpdateStatus);
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
}

// Clears one wait and unmasks when none is left: from 6, the device answer leaves 4 and the window
// stays masked, then the ports' answer leaves 0. A repeated signal finds its bit already clear and
// returns, so it cannot remove a mask that a later save has put up.
void IOModuleEditor::Ready(int flag)
{
    if (!(m_waitFlags & flag)) {
        return;
    }
    m_waitFlags &= ~flag;
    if (m_waitFlags == 0) {
        SlotClearStatus();
        Unmask();
    }
}

void IOModuleEditor::Unmask()
{
    if (IsMasking()) {
        SlotUnmask();
    }
}

bool IOModuleEditor::IsAdvancedTabShown() const
{
    return m_tabs->IndexOfPage(m_advanced) >= 0;
}

// Adds or removes only the tab. The page object lives on with its values, which IsDirty and
// SlotSendSaveWebapi still read while the tab is away. Calling it again with the same value
// neither adds a second tab nor removes another one, since the page is looked up first.
void IOModuleEditor::UpdateAdvPage(bool on)
{
    const int at = m_tabs->IndexOfPage(m_advanced);
    if (!on) {
        if (at >= 0) {
            m_tabs->RemoveTab(at);
            m_advanced->hide();
        }
        return;
    }
    if (at < 0) {
        m_tabs->AddTab(m_advanced, StrTable::LoadStr(StrTable::camera_camera_advanced));
    }
    m_advanced->SlotUpdateNtpServerList();
}

// Fills the page from the row once the capability is known. UpdateAdvPage refreshes the server
// list first, so the row's time server is set against the current list.
void IOModuleEditor::SlotUpdateAndSetAdvPage()
{
    const bool supported = m_info && m_info->IsNtpCapSupported();
    UpdateAdvPage(supported);
    if (supported) {
        m_advanced->SetNtpEnabled(m_row.data(IOMOD_ROLE_ENABLE_NTP).toBool());
        m_advanced->SetTimeServer(m_row.data(IOMOD_ROLE_TIME_SERVER).toString());
        // Makes the values just loaded the baseline; without it, opening the window could count as
        // a change and Close would ask.
        m_advanced->CommitChange();
    }
}

// Runs when the user picks another vendor or model. Unlike SlotUpdateAndSetAdvPage, it does not
// set the row's values again, so edits on the Advanced page are not overwritten from the row.
void IOModuleEditor::SlotUpdateAdvPage()
{
    UpdateAdvPage(m_info && m_info->IsNtpCapSupported());
}

bool IOModuleEditor::IsDirty()
{
    // The Advanced page counts also while its tab is away: its values go with every save.
    return m_device->IsDirty() || m_ports->IsDirty() || m_pairing->IsDirty() || m_advanced->IsDirty();
}

void IOModuleEditor::SlotConfirmClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    // The answer comes through the signal, so this slot returns with the window still open. On
    // Yes, close() also deletes the window because of WA_DeleteOnClose.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}

void IOModuleEditor::SlotShowSaving()
{
    SlotShowStatus(STATUS_SAVING);
}

void IOModuleEditor::SlotUpdateStatus(bool blSuccess)
{
    if (blSuccess) {
        SlotShowStatus(STATUS_SUCCESS_APPLIED);
    } else {
        SlotClearStatus();
    }
}

void IOModuleEditor::SlotSave()
{
    if (m_ports->IsBuilding() || m_pairing->IsBuilding()) {
        // The port rows or the pairings are still going in: what they hold is not all there yet.
        SlotShowWarning(BorvStatusWidget::StatusText(STATUS_LOADING), BorvStatusWidget::kStatusShowMs);
        return;
    }
    // The flags are read once here, so the step chosen and the restart flag rest on the same state
    // of the pages.
    IOModuleEditorRules::Dirty dirty;
    dirty.device = m_device->IsDirty();
    dirty.port = m_ports->IsDirty();
    dirty.pairing = m_pairing->IsDirty();
    dirty.advanced = m_advanced->IsDirty();
    dirty.vendorOrModel = m_device->IsVendorOrModelDirty();
    // A pairing with a camera or server that is not listed is refused too (on its own tab).
    const bool legal = m_device->IsLegal() && m_ports->IsLegal() && m_pairing->IsLegal();
    VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Slot save, Dirty flag(Device, Port, Advance) = (%d, %d, %d)",
             int(dirty.device), int(dirty.port), int(dirty.advanced));
    switch (IOModuleEditorRules::SaveStep(legal, dirty)) {
    case IOModuleEditorRules::SAVE_REFUSED:
        // The first invalid field, on its own tab, focused and named.
        m_pairing->RevealFirstInvalid();
        SlotShowWarning(BorvInvalidField::GoTo(m_tabs), BorvStatusWidget::kStatusShowMs);
        return;
    case IOModuleEditorRules::SAVE_NOTHING_CHANGED:
        SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        return;
    case IOModuleEditorRules::SAVE_TEST_FIRST:
        // Kept in a member because the test's answer comes through a signal that carries only
        // success or failure.
        m_restart = IOModuleEditorRules::RestartFlag(dirty);
        SlotMask(false);
        SlotShowStatus(STATUS_SAVING);
        // Connected just for this save, so that a test started for another reason does not trigger
        // a send. UniqueConnection keeps a repeated save from sending twice, and
        // SlotTestConnPostProc disconnects again.
        connect(m_device, &IOModuleDeviceInfo::SigTestConnFinished, this, &IOModuleEditor::SlotTestConnPostProc,
                Qt::UniqueConnection);
        m_device->TestConn();
        return;
    case IOModuleEditorRules::SAVE_NOW:
        SlotMask(false);
        SlotShowStatus(STATUS_SAVING);
        SlotSendSaveWebapi(IOModuleEditorRules::RestartFlag(dirty));
        return;
    }
}

void IOModuleEditor::SlotTestConnPostProc(bool blSuccess)
{
    disconnect(m_device, &IOModuleDeviceInfo::SigTestConnFinished, this, &IOModuleEditor::SlotTestConnPostProc);
    if (!blSuccess) {
        SlotClearStatus();
        Unmask();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_conn_test_fail_msg), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    // Set only on the tested path, which SaveStep chooses when the vendor or model changed. A
    // plain save leaves it false and SaveCallback skips the reload.
    m_reloadAfterSave = true;
    SlotSendSaveWebapi(m_restart);
}

// Collects the current values of the four pages into one request. The caller puts up the mask
// beforehand, and SaveCallback lifts it whatever the result.
void IOModuleEditor::SlotSendSaveWebapi(bool blRestart)
{
    const Json::Value params = IOModuleEditorRules::SaveParams(m_device->GetDevice(), m_ports->MakePortData(),
                                                                m_pairing->GetParam(), m_advanced->IsNtpEnabled(),
                                                                m_advanced->GetTimeServer(), blRestart);
    VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Sending io module save, params = '%s'",
             IOModuleEditorRules::LogText(params).c_str());
    // The copy loses the password at once, so GetLastSaveParams cannot expose it; params itself
    // still carries it for the request.
    m_lastSave = params;
    m_lastSave.removeMember("passWord");
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleEditor>(this, &IOModuleEditor::SaveCallback));
    SendWebApi(QString::fromLatin1(IOModuleEditorFile::kApi), QStringLiteral("Save"), 1, 0, params,
               QSharedPointer<Destructible>(), callback, {"passWord"}, nullptr, BorvWebApi::REDIRECT_NONE, false,
               false);
}

void IOModuleEditor::SaveCallback(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_IOMODULE, success ? LOG_LEVEL_DEBUG : LOG_LEVEL_ERROR,
             "Save callback, success ='%d', response = '%s'", int(success), VTRYJson::Write(data).c_str());
    Unmask();
    if (!success) {
        // Dropped on failure, otherwise a later save that needs no test would still reload the
        // ports and pairings. The pages are not committed here, so they stay dirty and Save can be
        // pressed again.
        m_reloadAfterSave = false;
        SlotClearStatus();
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    SlotShowStatus(STATUS_SUCCESS_APPLIED);
    // The saved values become the baseline of every page before the reload in SlotSaveDone begins.
    m_device->CommitChange();
    m_ports->CommitChange();
    m_pairing->CommitChange();
    m_advanced->CommitChange();
    m_ports->UpdateDOState();
    emit SigFinished();
    if (m_reloadAfterSave) {
        SlotSaveDone();
    }
}

void IOModuleEditor::SlotSaveDone()
{
    m_reloadAfterSave = false;
    m_ports->ResetWaitFlags();
    Json::Value params = IOModuleEditorRules::EnumPortParams(m_device->GetDevice());
    // Replaces the module's id that EnumPortParams put in, so the ports are asked for by address,
    // account, vendor and model, as for a new module. The pairing request below keeps the real id.
    params["Id"] = 0;
    m_ports->LoadPortSetting(params);
    m_pairing->LoadPairInfo(m_pairing->GetCrvId(), IOModuleEditorRules::CamPairingParams(m_device->GetDevice()));
    if (m_info) {
        m_info->QueryCap(m_device->GetVendor(), m_device->GetModel());
    }
}
