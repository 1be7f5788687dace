/*
 * Runs the edit window of one existing task: six page tabs share one ArchivingPageMgr, which
 * imports the task, sends the requests and reports back through signals. On opening, cameras come
 * from a sign-in to the source or from the stored task. Saving goes through validation, a
 * connection test if the source page changed, the save request and finally SlotSaveBack, which
 * commits the pages. The window is masked when a request goes out, so a path that ends without
 * another request has to take the mask off.
 */
#include "apps/archiving/ArchivingEditor.h"

#include "apps/archiving/ArchivingAdvPage.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingGeneralPage.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingRecordingPage.h"
#include "apps/archiving/ArchivingSourcePage.h"
#include "apps/archiving/ArchivingStoragePage.h"
#include "apps/archiving/SerialChangedConfirmWin.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace ArchivingEditorFile {
const int kStatusUnauthorized = 5;
const int kStatusSourceChanged = 7;
// These are positions in the order of the AddTab calls in Init and must change with it.
const int kStorageTab = 1;
const int kSourceTab = 2;

int StoredStatus(int taskId)
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // Without the archiving store the status is 0, which matches neither status above, so the
    // window opens by the ordinary path.
    return arch ? arch->GetTaskSts(taskId) : 0;
}
}  // namespace ArchivingEditorFile

ArchivingEditor::ArchivingEditor(int taskId) : m_taskId(taskId)
{
    // The window deletes itself on closing, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::EDITOR_MIN_SIZE));
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    SetTitle(StrTable::LoadStr(StrTable::archive_edit_task) + QStringLiteral(" - ") +
             (arch ? arch->GetTaskName(taskId) : QString()));
    // The order matters: Init creates the manager and buttons InitSignal connects, and the import
    // comes after connecting so that signals it may cause are received. CheckSerialChange then
    // reads the task's address from the manager.
    Init();
    InitSignal();
    m_mgr->ImportAllPage(taskId);
    CheckSerialChange();
    // The task's cameras are asked for as soon as the source page holds the task: the server
    // answers while the window is laid out, polished and painted, not after.
    if (ArchivingEditorFile::StoredStatus(taskId) == ArchivingEditorFile::kStatusUnauthorized) {
        // An unauthorized task goes straight to the sign-in, even a one-time or abnormal one, for
        // which LoadCamList would settle for the stored cameras.
        m_mgr->Mask();
        m_mgr->TestConnection(TEST_CONN_SHOW_EDITOR);
    } else {
        LoadCamList();
    }
    // The skin's least size gives way to what a page needs (the schedule grid).
    KeepContentWhole();
}

void ArchivingEditor::Init()
{
    m_mgr = new ArchivingPageMgr(this, m_taskId);
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QWidget *area = m_tabs->GetPageParent();
    m_tabs->AddTab(m_mgr->GetGeneralPage(area), StrTable::LoadStr(StrTable::vtry_common_general));
    m_tabs->AddTab(m_mgr->GetStoragePage(area), StrTable::LoadStr(StrTable::camera_storage));
    m_tabs->AddTab(m_mgr->GetSourcePage(area), StrTable::LoadStr(StrTable::vtry_common_source));
    m_tabs->AddTab(m_mgr->GetCamerasPage(area), StrTable::LoadStr(StrTable::vtry_common_cameras));
    m_tabs->AddTab(m_mgr->GetRecordingPage(area), StrTable::LoadStr(StrTable::camera_recording));
    m_tabs->AddTab(m_mgr->GetAdvancePage(area), StrTable::LoadStr(StrTable::vtry_common_advanced));
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
}

void ArchivingEditor::InitSignal()
{
    // The Close button and the window's own close box share one slot, so both ask about unsaved
    // changes.
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &ArchivingEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &ArchivingEditor::SlotSave);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &ArchivingEditor::SlotClose);
    connect(m_mgr, &ArchivingPageMgr::SigMask, this, [this] { MaskWithStatus(STATUS_LOADING); });
    connect(m_mgr, &ArchivingPageMgr::SigUnmask, this, &ArchivingEditor::UnmaskWithClear);
    connect(m_mgr, &ArchivingPageMgr::SigShowEditorBack, this, &ArchivingEditor::ShowEditorBack);
    connect(m_mgr, &ArchivingPageMgr::SigEditorSaveSourceDirtyBack, this, &ArchivingEditor::EditorSaveSourceDirtyBack);
    connect(m_mgr, &ArchivingPageMgr::SigCancelOtp, this, [this] { SlotShowStatus(STATUS_WARN_OPERATION_FAILED); });
    connect(m_mgr, &ArchivingPageMgr::SigSaveBack, this, &ArchivingEditor::SlotSaveBack);
    connect(m_mgr, &ArchivingPageMgr::SigCheckToShowSerialWin, this, &ArchivingEditor::SlotCheckToShowSerialWin);
}

void ArchivingEditor::MaskWithStatus(WIDGET_STATUS_ID id)
{
    SlotShowStatus(id);
    SlotMask(false);
}

void ArchivingEditor::UnmaskWithClear()
{
    SlotClearStatus(0);
    SlotUnmask();
}

void ArchivingEditor::ShowStoragePage()
{
    m_tabs->setCurrentIndex(ArchivingEditorFile::kStorageTab);
}

// When the stored status says the source changed, opens on the source tab and starts the manager's
// serial check under the loading mask. The address is recorded before NotifySerialChange is
// called.
void ArchivingEditor::CheckSerialChange()
{
    if (ArchivingEditorFile::StoredStatus(m_taskId) != ArchivingEditorFile::kStatusSourceChanged) {
        return;
    }
    m_mgr->SetSerialChangeIp(m_mgr->GetTaskIp());
    m_tabs->setCurrentIndex(ArchivingEditorFile::kSourceTab);
    m_mgr->NotifySerialChange();
    MaskWithStatus(STATUS_LOADING);
}

// One-time and abnormal tasks show their stored cameras without contacting the source; for others
// ShowEditorBack receives the answer.
void ArchivingEditor::LoadCamList()
{
    if (m_mgr->IsOneTimeTask() || m_mgr->IsTaskAbnormal()) {
        m_mgr->LoadTaskCam();
        return;
    }
    m_mgr->Mask();
    m_mgr->TestConnection(TEST_CONN_SHOW_EDITOR);
}

void ArchivingEditor::ShowEditorBack(bool ok, const Json::Value &reply)
{
    m_mgr->UnMask();
    if (ok) {
        m_mgr->GetCamerasPage(nullptr)->ListCam(true, reply);
        // An open OTP widget turns a successful sign-in into a save. The sign-in data from the
        // reply is handed over before the request is sent, and the widget is closed last.
        if (m_mgr->IsOtpWidgetExist()) {
            m_mgr->UpdateAuthParam(reply);
            MaskWithStatus(STATUS_SAVING);
            m_mgr->SendSaveWebapi(false);
            m_mgr->CloseOtpWidget();
        }
        return;
    }
    // The stored cameras are loaded whatever the failure was, so the cameras page has rows and its
    // loading state ends.
    m_mgr->LoadTaskCam();
    if (ArchivingPageMgr::IsOtpError(reply)) {
        m_mgr->HandleOtpLogin(reply, false);
    } else if (m_mgr->IsOtpWidgetExist()) {
        m_mgr->CloseOtpWidget();
    }
}

// Checks run from cheap to costly: cameras, then the other pages, then whether anything changed,
// and only then is a request sent.
void ArchivingEditor::SlotSave()
{
    if (ArchivingCamerasPage *cameras = m_mgr->GetCamerasPage(nullptr); !cameras->IsLegal()) {
        // A refusal of no one field: its tab is shown and the words are in the status line too.
        const QString text = StrTable::LoadStr(StrTable::archive_select_one_camera);
        BorvInvalidField::Reveal(cameras);
        SlotShowWarning(text, BorvStatusWidget::kStatusShowMs);
        BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (!m_mgr->IsLegal()) {
        // A pending serial change is settled in the confirm window, not by pointing at a field.
        if (m_mgr->IsShowSerialChangeWin()) {
            OpenSerialChangedConfirmWin();
        } else {
            // The first invalid field, on its own tab, focused and named.
            SlotShowWarning(BorvInvalidField::GoTo(m_tabs), BorvStatusWidget::kStatusShowMs);
        }
        return;
    }
    if (!m_mgr->IsDirty()) {
        SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    MaskWithStatus(STATUS_SAVING);
    // A changed source has to pass a connection test first; EditorSaveSourceDirtyBack sends the
    // save once it succeeds.
    if (m_mgr->GetSourcePage(nullptr)->IsDirty()) {
        m_mgr->TestConnection(TEST_CONN_EDITOR_SAVE);
    } else {
        m_mgr->SendSaveWebapi(false);
    }
}

void ArchivingEditor::EditorSaveSourceDirtyBack(bool ok, const Json::Value &reply)
{
    if (ok) {
        m_mgr->SendSaveWebapi(false);
        return;
    }
    if (ArchivingPageMgr::IsSerialChangeError(reply)) {
        // This branch returns with the mask still on; SlotSerialChangeCancel and SlotSaveBack are
        // the places that lift it.
        m_mgr->NotifySerialChange();
        const Json::Value *errors = VTRYJson::FindMember(VTRYJson::MemberOrNull(reply, "error"), "errors");
        if (errors) {
            m_mgr->UpdateAuthParam(*errors);
        }
        return;
    }
    if (ArchivingPageMgr::IsOtpError(reply)) {
        m_mgr->HandleOtpLogin(reply, true);
        // Only the mask is lifted here; the status line is left as it is, unlike in the final
        // failure branch.
        SlotUnmask();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, ArchivingPageMgr::SignInFailureText(reply, m_mgr->GetTaskIp()), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    UnmaskWithClear();
}

void ArchivingEditor::SlotSaveBack(bool blSuccess, const QString &strMsg)
{
    // Clearing comes first, or it would wipe the success status shown below.
    UnmaskWithClear();
    if (blSuccess) {
        // Pages are committed only on success, so after a failed save they stay dirty and Save can
        // be pressed again.
        m_mgr->CommitAllPage();
        SlotShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, strMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void ArchivingEditor::SlotCheckToShowSerialWin(bool blRangeValid)
{
    // Kept in a member because SlotSave can open the same window later without a range result of
    // its own.
    m_rangeValid = blRangeValid;
    OpenSerialChangedConfirmWin();
}

void ArchivingEditor::OpenSerialChangedConfirmWin()
{
    auto *win = new SerialChangedConfirmWin(m_taskId, m_rangeValid);
    // The member is read when OK is pressed, not when the window opens.
    connect(win, &SerialChangedConfirmWin::SigOk, this, [this] { SlotSerialChangeOk(m_rangeValid); });
    connect(win, &SerialChangedConfirmWin::SigCancel, this, &ArchivingEditor::SlotSerialChangeCancel);
    win->ShowAsModalWindow(this);
    emit SigSerialWinOpened(win);
}

void ArchivingEditor::SlotSerialChangeOk(bool blRangeValid)
{
    MaskWithStatus(STATUS_SAVING);
    // Drops the address CheckSerialChange recorded before the confirmed save goes out.
    m_mgr->SetSerialChangeIp(QString());
    m_mgr->SendSaveWebapiWithSerialChange(blRangeValid);
}

void ArchivingEditor::SlotSerialChangeCancel()
{
    UnmaskWithClear();
}

// Closes at once when nothing changed. Otherwise the question decides: Yes closes the window, and
// any other answer leaves it open with the edits intact.
void ArchivingEditor::SlotClose()
{
    if (!m_mgr->IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
