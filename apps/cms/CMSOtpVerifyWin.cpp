/*
 * Builds a form with one code field and turns its buttons into signals; it sends nothing itself.
 * SlotSave checks the field and masks the window, after which the code can be read through
 * GetOtpCode, and SlotSaveDone either closes the window or unmasks it for another try. SlotErrOtp
 * shows a message but does not unmask, so a failure needs SlotSaveDone(false) as well.
 */
#include "apps/cms/CMSOtpVerifyWin.h"

#include <QGridLayout>
#include <QLabel>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"

CMSOtpVerifyWin::CMSOtpVerifyWin()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(480, 192);
    SetTitle(StrTable::LoadStr(StrTable::cms_otp_title));
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 180);
    grid->setColumnMinimumWidth(1, 240);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    m_hint = new QLabel(StrTable::LoadStr(StrTable::login_otp_placeholder), content);
    m_hint->setWordWrap(true);
    m_codeLabel = new QLabel(LoadStrColon(StrTable::cms_otp_code), content);
    m_code = new BorvLineEdit(content, VTYPE_VERIFY_CODE, false);
    m_code->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_hint, 0, 0, 1, -1);
    grid->addWidget(m_codeLabel, 1, 0);
    grid->addWidget(m_code, 1, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &CMSOtpVerifyWin::SlotSave);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &CMSOtpVerifyWin::SlotCancel);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &CMSOtpVerifyWin::SlotCancel);
}

QString CMSOtpVerifyWin::GetOtpCode() const
{
    return m_code->text();
}

QString CMSOtpVerifyWin::ErrOtpText(int loginCode)
{
    switch (loginCode) {
        case 404:
            return StrTable::LoadStr(StrTable::login_otp_wrong_code);
        case 406:
            return StrTable::LoadStr(StrTable::cms_otp_enforced);
        default:
            // The empty text tells SlotErrOtp to log the code instead of opening a message box.
            return QString();
    }
}

void CMSOtpVerifyWin::SlotSave()
{
    // A code that does not validate stops here, with no mask and no signal, so the user can go on
    // typing.
    if (m_code->Validate() != REASON_NONE) {
        return;
    }
    SlotMask(false);
    SlotShowStatus(STATUS_SAVING);
    emit SigSubmitOtp();
}

void CMSOtpVerifyWin::SlotCancel()
{
    // Emitted before close(), because WA_DeleteOnClose lets the window be deleted once it has
    // closed.
    emit SigCancelOtp();
    close();
}

void CMSOtpVerifyWin::SlotSaveDone(bool blSuccess)
{
    if (blSuccess) {
        close();
        return;
    }
    SlotUnmask();
    SlotClearStatus(0);
}

void CMSOtpVerifyWin::SlotErrOtp(int LoginCode)
{
    const QString text = ErrOtpText(LoginCode);
    if (text.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Unknown login code:[%d]", LoginCode);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}
