/*
 * Runs the quick path's check as a chain of signals: ValidatePage starts a connection test and
 * returns pending, its answer leads to the capability check, and that answer leads to GoNextPage,
 * which copies the editor's values into the wizard's fields and then asks for the add. The two
 * waits are held in m_testConn and m_capConn. Each is dropped when its answer arrives, so an
 * unrelated later refresh of the editor does not set the chain going again. A failure or a
 * question leaves the page where it is until the user answers or presses Next again.
 */
#include "apps/camera/addwizard/CameraInfoPage.h"

#include <QLineEdit>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/editor/QuickCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "core/JournalSender.h"
#include "player/camera/ShareFolderInfo.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace CameraInfoPageFile {

// The source type whose path GoNextPage takes from the file label; for other types it reads the
// path line edit.
const int kSourceFile = 3;

}  // namespace CameraInfoPageFile

CameraInfoPage::CameraInfoPage(QuickCameraEdit *editor) : BorvWizardPage(nullptr), m_editor(editor)
{
    // Qt calls slots in the order they were connected, so on SigRefresh the mask is cleared before
    // the slot that CheckCap connects later runs. The failure case of SlotCapChecked relies on
    // this and shows its message without unmasking.
    connect(m_editor, &QuickCameraEdit::SigBeforeRefresh, this, [this] { MaskWithStatus(STATUS_LOADING); });
    connect(m_editor, &QuickCameraEdit::SigRefresh, this, [this](int) { UnmaskWithClear(); });
    m_shares = new ShareFolderInfo(this);
    connect(m_shares, &ShareFolderInfo::SigRefresh, this, &CameraInfoPage::SlotFolderInfoRefreshed);
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_device));
    SetPageContent(m_editor->GetDeviceEdit());
}

void CameraInfoPage::InitializePage()
{
    const int server = Field(QStringLiteral("camServerId")).toInt();
    // Undoes the SetLeavingPage(true) of an earlier CheckCap when the user comes back to this
    // page.
    m_editor->SetLeavingPage(false);
    m_editor->SetCrvId(server);
    // The server may have changed on the server page since the last entry, so the id is set before
    // the shares are read.
    m_shares->SetCrvId(server);
    m_shares->Refresh();
    if (!m_initialised) {
        m_editor->Refresh();
        m_initialised = true;
    }
}

void CameraInfoPage::SlotFolderInfoRefreshed()
{
    m_editor->GetDeviceEdit()->UpdateUniqueFolderNameList(m_shares->GetDefaultSharePath());
}

WIZARD_VALIDATE_RESULT CameraInfoPage::ValidatePage()
{
    // A locked device page ends here, before a test is started. Otherwise the result is pending,
    // and the outcome reaches the wizard through SigAddCam.
    if (m_editor->GetDeviceEdit()->IsLocked())
        return VALIDATE_INVALID;
    TestConnection();
    return VALIDATE_PENDING;
}

void CameraInfoPage::AbortPendingCheck()
{
    // With both connections gone, a late test or capability answer no longer reaches the chain.
    // The constructor's connections stay, so a late refresh still clears the mask.
    QObject::disconnect(m_testConn);
    DropCapConnection();
}

void CameraInfoPage::DropCapConnection()
{
    // Disconnecting an empty or already dropped connection does nothing, so this can be called
    // whether or not a check is waiting.
    QObject::disconnect(m_capConn);
    m_capConn = QMetaObject::Connection();
}

void CameraInfoPage::TestConnection()
{
    MaskWithStatus(STATUS_LOADING);
    DeviceEdit *device = m_editor->GetDeviceEdit();
    // Drops the connection of an earlier test, so that one answer does not run
    // SlotConnectionTested twice. The new one is made before TestConn, because an answer given
    // during that call would otherwise be missed.
    QObject::disconnect(m_testConn);
    m_testConn = connect(device, &DeviceEdit::SigConnectionTested, this, [this](const QString &message) {
        QObject::disconnect(m_testConn);
        SlotConnectionTested(message);
    });
    device->TestConn();
}

void CameraInfoPage::SlotConnectionTested(const QString &strErrorMessage)
{
    // An empty message means the camera answered. The mask stays up here, since the capability
    // check follows at once.
    if (strErrorMessage.isEmpty()) {
        CheckCap();
        return;
    }
    UnmaskWithClear();
    // A user-defined source gets no choice to go on: the box has only OK, and the chain ends until
    // Next is pressed again.
    if (m_editor->IsCurrentCameraUserDefined()) {
        BorvMsgWidget::ShowMsgBox(this, strErrorMessage, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // The two-argument arg() fills both places in one pass, so a "%2" inside the error message is
    // not taken for a placeholder.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, QStringLiteral("%1 %2").arg(strErrorMessage, StrTable::LoadStr(StrTable::vtry_common_ask_cont)),
        ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    box->setObjectName(QStringLiteral("continueQuestion"));
    // Yes goes on to the capability check without a second connection test; No has no handler and
    // leaves the page as it is.
    connect(box, &BorvMsgWidget::SigYesClicked, this, &CameraInfoPage::CheckCap);
}

void CameraInfoPage::CheckCap()
{
    // With this flag set no refresh is requested, and the check goes on as if one had just
    // succeeded with state 0.
    if (m_editor->GetRenewCap()) {
        SlotCapChecked(0);
        return;
    }
    // One answer at a time: a newer check replaces the connection of an earlier one.
    DropCapConnection();
    // Read now and captured, so the answer is handled for the kind of camera that was checked,
    // even if the selection changes in the meantime.
    const bool generic = m_editor->IsCurrentCameraGeneric();
    m_capConn = connect(m_editor, &QuickCameraEdit::SigRefresh, this, [this, generic](int state) {
        if (generic)
            SlotGenericCapChecked(static_cast<int>(state));
        else
            SlotCapChecked(static_cast<int>(state));
    });
    // The connection above must exist before RefreshCapInfo, which may answer during the call.
    m_editor->SetLeavingPage(true);
    m_editor->CheckSwitchCap();
    m_editor->RefreshCapInfo();
}

void CameraInfoPage::ShowCapError()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_cap_error), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CameraInfoPage::SlotCapChecked(int State)
{
    DropCapConnection();
    switch (State) {
        case 0:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Quick camera editor refresh SCUCESS");
            if (m_editor->IsProbedCapWithoutFormat()) {
                // State 0 can come straight from CheckCap without a SigRefresh, so the mask of
                // TestConnection may still be up and has to go before the message.
                UnmaskWithClear();
                ShowCapError();
                break;
            }
            GoNextPage();
            break;
        case 1:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Quick camera editor refresh FAILED");
            ShowCapError();
            break;
        // Any other state, for example 2, is only logged: nothing is added and the page stays.
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled camera edit refresh state '%d'", State);
            break;
    }
}

// Differs from SlotCapChecked only on success, where a device with several channels leads to a
// question; other states are passed on to it.
void CameraInfoPage::SlotGenericCapChecked(int State)
{
    if (State != 0) {
        SlotCapChecked(State);
        return;
    }
    DropCapConnection();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Quick camera editor refresh SCUCESS");
    if (m_editor->IsProbedCapWithoutFormat()) {
        UnmaskWithClear();
        ShowCapError();
        return;
    }
    CameraCapInfo *cap = m_editor->GetCapInfo();
    const CamDeviceCap *device = cap ? cap->GetCamDeviceCap() : nullptr;
    // Without capability data, or with 0 or 1 channels, there is nothing to choose and the add
    // goes ahead; 2 or more bring up the question.
    if (!device || device->ChanlList.size() < 2) {
        GoNextPage();
        return;
    }
    // The wizard stays masked from the connection test: the question needs the page.
    UnmaskWithClear();
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_support_multi_ch),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    box->setObjectName(QStringLiteral("multiChannelQuestion"));
    // No runs the chain again from the connection test. Yes has no handler, so the page stays open
    // for the user to change the channel and press Next.
    connect(box, &BorvMsgWidget::SigNoClicked, this, &CameraInfoPage::TestConnection);
}

void CameraInfoPage::GoNextPage()
{
    QuickCameraEdit *edit = m_editor;
    // The three readers give an empty text when the editor has no such widget or it is of another
    // type, so a missing input becomes an empty field. The second reads a combo's stored data, the
    // third the text it shows.
    auto text = [edit](CAMERA_EDITOR_IDX index) {
        auto *line = qobject_cast<QLineEdit *>(edit->GetEditor(index, {}));
        return line ? line->text() : QString();
    };
    auto data = [edit](CAMERA_EDITOR_IDX index) {
        auto *combo = qobject_cast<QComboBox *>(edit->GetEditor(index, {}));
        return combo ? combo->currentData(Qt::UserRole).toString() : QString();
    };
    auto current = [edit](CAMERA_EDITOR_IDX index) {
        auto *combo = qobject_cast<QComboBox *>(edit->GetEditor(index, {}));
        return combo ? combo->currentText() : QString();
    };
    auto *sourceCombo = qobject_cast<QComboBox *>(edit->GetEditor(EDITOR_IDX_SOURCE_TYPE, {}));
    const int sourceType = sourceCombo ? sourceCombo->currentData(Qt::UserRole).toInt() : 0;
    QString path;
    if (sourceType == CameraInfoPageFile::kSourceFile) {
        auto *file = qobject_cast<BorvElideLabel *>(edit->GetEditor(EDITOR_IDX_SOURCE_FILE, {}));
        // For a file source the path is what GetEmptyText returns, not the label's text.
        path = file ? file->GetEmptyText() : QString();
    } else {
        path = text(EDITOR_IDX_SOURCE_PATH);
    }
    const QString videoType = current(EDITOR_IDX_VIDEO_FORMAT);
    CameraCapInfo *cap = edit->GetCapInfo();
    const CamDeviceCap *device = cap ? cap->GetCamDeviceCap() : nullptr;

    emit SigFieldChanged(QStringLiteral("name"), text(EDITOR_IDX_NAME));
    emit SigFieldChanged(QStringLiteral("ip"), text(EDITOR_IDX_IP));
    emit SigFieldChanged(QStringLiteral("port"), text(EDITOR_IDX_PORT));
    emit SigFieldChanged(QStringLiteral("vendor"), data(EDITOR_IDX_BRAND));
    emit SigFieldChanged(QStringLiteral("model"), data(EDITOR_IDX_MODEL));
    emit SigFieldChanged(QStringLiteral("firmware"), data(EDITOR_IDX_FIRMWARE));
    emit SigFieldChanged(QStringLiteral("videoMode"), data(EDITOR_IDX_VIDEO_MODE));
    emit SigFieldChanged(QStringLiteral("mountType"), edit->GetCurrentMountType());
    emit SigFieldChanged(QStringLiteral("videoType"), videoType);
    emit SigFieldChanged(QStringLiteral("audioType"), edit->GetCurrentAudioType());
    emit SigFieldChanged(QStringLiteral("camSourceType"), sourceType);
    emit SigFieldChanged(QStringLiteral("userDefinePath"), path);
    emit SigFieldChanged(QStringLiteral("userName"), text(EDITOR_IDX_USER));
    emit SigFieldChanged(QStringLiteral("password"), text(EDITOR_IDX_PASSWORD));
    emit SigFieldChanged(QStringLiteral("channel"), current(EDITOR_IDX_CHANNEL));
    emit SigFieldChanged(QStringLiteral("tvStandard"), current(EDITOR_IDX_TV_STANDARD));
    // The protocol is looked up by the video format chosen above, and stays empty without
    // capability data.
    emit SigFieldChanged(QStringLiteral("streamingType"), cap ? cap->GetVideoStmProtocol(videoType) : QString());
    emit SigFieldChanged(QStringLiteral("userDefineReso"), device ? device->userDefineReso : QString());
    emit SigFieldChanged(QStringLiteral("camClientId"), text(EDITOR_IDX_CLIENT_ID));
    emit SigFieldChanged(QStringLiteral("camClientSecret"), text(EDITOR_IDX_CLIENT_SECRET));
    // Must come after the field signals: the quick add builds its parameters from the wizard's
    // fields.
    emit SigAddCam();
}
