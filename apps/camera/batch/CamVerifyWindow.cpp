/*
 * Drives one form through a verification and mirrors its progress in the window. OK reaches the
 * form through SlotVerifyCam; the form answers with a signal that puts up the loading status and
 * the mask, then with failure or success, and both of those take the two down again. The window
 * keeps no camera data itself, so the setters rely on the form that InitUi creates in the
 * constructor.
 */
#include "apps/camera/batch/CamVerifyWindow.h"

#include "apps/camera/batch/CamBatchSingleVerify.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvMsgWidget.h"

CamVerifyWindow::CamVerifyWindow()
{
    // Closing destroys the object, so it has to be created with new and its pointer must not be
    // used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(600, 430);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &CamVerifyWindow::SlotClose);
    InitUi();
}

CamVerifyWindow::~CamVerifyWindow() = default;

void CamVerifyWindow::InitUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    SetupBottomBar();
    m_form = new CamBatchSingleVerify;
    connect(m_form, &CamBatchSingleVerify::SigBeforeCamVerify, this, &CamVerifyWindow::SlotBeforeCamVerify);
    connect(m_form, &CamBatchSingleVerify::SigVerifyFailed, this, &CamVerifyWindow::SlotVerifyFailed);
    connect(m_form, &CamBatchSingleVerify::SigVerified, this, &CamVerifyWindow::SlotCamVerified);
    AddContent(m_form);
}

void CamVerifyWindow::SetupBottomBar()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &CamVerifyWindow::SlotClose);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &CamVerifyWindow::SlotVerifyCam);
}

void CamVerifyWindow::SetServerId(const int &serverId)
{
    m_form->SetServerId(serverId);
}

void CamVerifyWindow::SetCamVerifyData(CamVerifyData data)
{
    m_form->SetCamVerifyData(std::move(data));
}

void CamVerifyWindow::SetOccupiedNameList(const QStringList &names)
{
    m_form->SetOccupiedNameList(names);
}

void CamVerifyWindow::SetAutoFillNamePassword(const QString &user, const QString &password)
{
    m_form->SetAutoFillNamePassword(user, password);
}

void CamVerifyWindow::SlotClose()
{
    if (!m_form->IsDirty()) {
        close();
        return;
    }
    // The box does not block: this slot returns with the window still open, and only a click on
    // Yes closes it. If no box comes back, nothing is connected and the window stays.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE);
    if (box)
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
}

void CamVerifyWindow::SlotVerifyCam()
{
    if (m_form->IsLocked()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Verify form locked, nothing sent");
        SlotShowWarning(BorvInvalidField::GoTo(m_form), kStatusMs);
        return;
    }
    m_form->VerifyCam();
}

void CamVerifyWindow::SlotBeforeCamVerify()
{
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving), 0);
    SlotMask(false);
}

void CamVerifyWindow::SlotVerifyFailed(QString strErrorMsg)
{
    SlotClearStatus();
    SlotUnmask();
    BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CamVerifyWindow::SlotCamVerified(QList<CamVerifyData> list)
{
    SlotClearStatus();
    SlotUnmask();
    // Deletion on close is deferred to the event loop, so the object is still alive for the emit
    // below; receivers find the window already closed.
    close();
    emit SigVerified(list);
}
