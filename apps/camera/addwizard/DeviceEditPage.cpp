/*
 * Checks the device step of the full path in the opposite order to the quick page: capabilities
 * first, then the connection. ValidatePage returns pending, the editor's SigRefresh brings the
 * capability answer to one of two slots, TestConnection follows, and GoNextPage moves the wizard
 * on. The editor may be null; ValidatePage then refuses, which keeps the later steps, which use it
 * unchecked, from running.
 */
#include "apps/camera/addwizard/DeviceEditPage.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "core/JournalSender.h"
#include "player/camera/ShareFolderInfo.h"
#include "strings/StrTable.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

DeviceEditPage::DeviceEditPage(FullCameraEdit *editor) : BorvWizardPage(nullptr), m_editor(editor)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_device));
    if (!m_editor) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "full camera edit is null");
        return;
    }
    SetPageContent(m_editor->GetDeviceEdit());
    // Connected before the slots that CheckCap adds, so the mask is already cleared when those
    // show a message or a question.
    connect(m_editor, &FullCameraEdit::SigBeforeRefresh, this, [this] { MaskWithStatus(STATUS_LOADING); });
    connect(m_editor, &FullCameraEdit::SigRefresh, this, [this](int) { UnmaskWithClear(); });
}

void DeviceEditPage::InitializePage()
{
    if (!m_editor)
        return;
    const int server = Field(QStringLiteral("camServerId")).toInt();
    // Read before SetCrvId overwrites it, to tell below whether the server changed.
    const int previous = m_editor->GetCrvId();
    m_editor->SetLeavingPage(false);
    m_editor->SetCrvId(server);
    // Done on every entry and after the server id is set, since the names in use can differ
    // between servers.
    m_editor->GetDeviceEdit()->UpdateUniqueNameList();
    if (!m_initialised) {
        m_initialised = true;
        // The first entry refreshes the whole editor. Later ones reread only the shares, and only
        // for a new server: going from server 0 to 3 does, coming back with 3 does not.
        m_editor->Refresh();
    } else if (server != previous) {
        if (ShareFolderInfo *shares = m_editor->GetShareFolderInfo()) {
            shares->SetCrvId(server);
            shares->Refresh();
        }
    }
}

WIZARD_VALIDATE_RESULT DeviceEditPage::ValidatePage()
{
    if (!m_editor || m_editor->GetDeviceEdit()->IsLocked())
        return VALIDATE_INVALID;
    CheckCap();
    return VALIDATE_PENDING;
}

void DeviceEditPage::AbortPendingCheck()
{
    // Either capability slot may be the one waiting, so both are disconnected; the constructor's
    // mask handlers stay.
    QObject::disconnect(m_testConn);
    if (m_editor) {
        disconnect(m_editor, &FullCameraEdit::SigRefresh, this, &DeviceEditPage::SlotCapChecked);
        disconnect(m_editor, &FullCameraEdit::SigRefresh, this, &DeviceEditPage::SlotGenericCapChecked);
    }
}

void DeviceEditPage::CheckCap()
{
    // Skips the refresh and goes on as after a successful one.
    if (m_editor->GetRenewCap()) {
        SlotCapChecked(0);
        return;
    }
    if (m_editor->IsCurrentCameraGeneric()) {
        // UniqueConnection keeps a repeated check from connecting the slot twice. It needs a
        // member function, as Qt cannot compare lambdas.
        connect(m_editor, &FullCameraEdit::SigRefresh, this, &DeviceEditPage::SlotGenericCapChecked,
                Qt::UniqueConnection);
        // While this stays set, the next check takes the shortcut above, so pressing Next after
        // the channel question goes to the connection test and does not ask again.
        m_editor->SetRenewCap(true);
    } else {
        connect(m_editor, &FullCameraEdit::SigRefresh, this, &DeviceEditPage::SlotCapChecked, Qt::UniqueConnection);
    }
    m_editor->SetLeavingPage(true);
    m_editor->CheckSwitchCap();
    // Answers through SigRefresh, at once when nothing is due.
    m_editor->RefreshCapInfo();
}

void DeviceEditPage::ShowCapError()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_cap_error), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void DeviceEditPage::SlotCapChecked(int State)
{
    // Answers once: left connected, any later refresh of the editor would start a connection test.
    // When CheckCap calls this directly there is nothing to disconnect, which does no harm.
    disconnect(m_editor, &FullCameraEdit::SigRefresh, this, &DeviceEditPage::SlotCapChecked);
    if (State != 0 || m_editor->IsProbedCapWithoutFormat()) {
        ShowCapError();
        return;
    }
    TestConnection();
}

void DeviceEditPage::SlotGenericCapChecked(int State)
{
    disconnect(m_editor, &FullCameraEdit::SigRefresh, this, &DeviceEditPage::SlotGenericCapChecked);
    if (State != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Full camera editor refresh FAILED");
        ShowCapError();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Full camera editor refresh SCUCESS");
    if (m_editor->IsProbedCapWithoutFormat()) {
        ShowCapError();
        return;
    }
    CameraCapInfo *cap = m_editor->GetCapInfo();
    const CamDeviceCap *device = cap ? cap->GetCamDeviceCap() : nullptr;
    // Fewer than 2 channels, or no capability data, leave nothing to ask.
    if (!device || device->ChanlList.size() < 2) {
        TestConnection();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_support_multi_ch),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    box->setObjectName(QStringLiteral("multiChannelQuestion"));
    // No goes on with the channel as it is; Yes has no handler and leaves the page open for a
    // change.
    connect(box, &BorvMsgWidget::SigNoClicked, this, &DeviceEditPage::TestConnection);
}

void DeviceEditPage::TestConnection()
{
    MaskWithStatus(STATUS_LOADING);
    DeviceEdit *device = m_editor->GetDeviceEdit();
    // Replaces the connection of an earlier test, and is made again before TestConn so that an
    // immediate answer is not missed.
    QObject::disconnect(m_testConn);
    m_testConn = connect(device, &DeviceEdit::SigConnectionTested, this, [this](const QString &message) {
        QObject::disconnect(m_testConn);
        SlotConnectionTested(message);
    });
    device->TestConn();
}

void DeviceEditPage::SlotConnectionTested(const QString &strErrorMessage)
{
    // The mask goes first in every case, as either the wizard moves on or a box needs an answer.
    UnmaskWithClear();
    if (strErrorMessage.isEmpty()) {
        GoNextPage();
        return;
    }
    // A failed test is final for a user-defined source; for others Yes moves on without testing
    // again.
    if (m_editor->IsCurrentCameraUserDefined()) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMessage, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, QStringLiteral("%1 %2").arg(strErrorMessage, StrTable::LoadStr(StrTable::vtry_common_ask_cont)),
        ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    box->setObjectName(QStringLiteral("continueQuestion"));
    connect(box, &BorvMsgWidget::SigYesClicked, this, &DeviceEditPage::GoNextPage);
}

void DeviceEditPage::GoNextPage()
{
    CameraCapInfo *cap = m_editor->GetCapInfo();
    const CamDeviceCap *device = cap ? cap->GetCamDeviceCap() : nullptr;
    // Sent before GoNext, so the field is set when the next page opens. The other device values
    // stay in the editor, from which the full add takes them.
    emit SigFieldChanged(QStringLiteral("userDefineReso"), device ? device->userDefineReso : QString());
    if (BorvWizard *wizard = GetWizard())
        wizard->GoNext();
}
