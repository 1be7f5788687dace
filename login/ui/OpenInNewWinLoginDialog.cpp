/*
 * Signs in without a form, showing an animated text and a Cancel button while the login controller
 * does the work. The constructor builds the widgets, then binds the dialog to the controller,
 * which drives it through the LoginUiBase methods: SetLoading runs the animation, and the error
 * and certificate methods open message boxes. The ways out end in close(), which also deletes the
 * dialog.
 */
#include "login/ui/OpenInNewWinLoginDialog.h"

#include <QTimeLine>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "desktop/GpuDeviceStatus.h"
#include "login/LoginController.h"
#include "login/ui/LoginWindowUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvDialogMsgBox.h"

OpenInNewWinLoginDialog::OpenInNewWinLoginDialog(QWidget *parent)
    : QWidget(parent),
      m_timeLine(new QTimeLine(1700, this)),
      m_label(new BorvElideLabel(this)),
      m_bottomBar(new BorvBottomBar(this)),
      m_loadingBase(LoginWindowUtils::LoadingBaseText())
{
    setObjectName(QStringLiteral("OpenInNewWinLoginDialog"));
    setWindowTitle(StrTable::LoadStr(StrTable::common_displayname));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(350, 130);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(20, 20, 20, 0);
    auto *labelArea = new QVBoxLayout;
    labelArea->setContentsMargins(0, 0, 0, 0);
    labelArea->setSpacing(4);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setText(m_loadingBase);
    labelArea->addWidget(m_label);
    labelArea->addStretch();
    contentLayout->addLayout(labelArea, 1);
    outer->addWidget(content, 1);
    m_bottomBar->AddRight(BOTTOM_BTN_CANCEL);
    outer->addWidget(m_bottomBar);

    // Zero means endless looping, so the animation runs until SetLoading(false) stops it.
    m_timeLine->setLoopCount(0);
    // Linear progress gives each of the four texts, from no dots to three, an equal quarter of the
    // 1700 ms pass: 425 ms.
    m_timeLine->setCurveShape(QTimeLine::LinearCurve);
    connect(m_timeLine, &QTimeLine::valueChanged, this,
            [this](qreal value) { m_label->setText(LoginWindowUtils::LoadingText(m_loadingBase, value)); });
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this,
            &OpenInNewWinLoginDialog::SlotCancel);
    // Binding comes last because the controller may call into this UI from then on, and those
    // methods use the label, the bar and the timeline. Without a controller the dialog just shows
    // its text.
    if (LoginController *controller = LoginController::GetInstance()) {
        connect(controller, &LoginController::SigFinished, this, &QWidget::close);
        controller->BindLoginUi(this);
    }
}

void OpenInNewWinLoginDialog::ShowNormalLoginDialog(int screen)
{
    LoginWindowUtils::CenterOnScreen(this, screen);
    show();
    raise();
}

void OpenInNewWinLoginDialog::SetLoginButtonEnabled(bool enabled)
{
    // There is no login button here, so Cancel takes the state instead.
    m_bottomBar->GetButton(BOTTOM_BTN_CANCEL)->setEnabled(enabled);
}

void OpenInNewWinLoginDialog::SetFormType(LoginUiBase::FormType type)
{
    // The dialog has no field for a one-time code, so it gives up. Other form types need no
    // change.
    if (type == LoginUiBase::FORM_OTP) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "shouldn't require otp password, close");
        close();
    }
}

void OpenInNewWinLoginDialog::SetLoading(bool loading)
{
    if (loading) {
        // QTimeLine::start() only warns when the timeline already runs; the check lets
        // SetLoading(true) be repeated without disturbing the animation.
        if (m_timeLine->state() != QTimeLine::Running) {
            m_timeLine->start();
        }
    } else {
        m_timeLine->stop();
    }
}

void OpenInNewWinLoginDialog::ShowErrorMessage(const QString &, const QString &message, bool show)
{
    // The flag is the interface's isError: plain notices are dropped, and only errors get a box.
    if (!show) {
        return;
    }
    BorvDialogMsgBox *box = LoginWindowUtils::ShowErrorBox(this, message);
    connect(box, &BorvDialogMsgBox::SigOkClicked, this, &QWidget::close);
}

void OpenInNewWinLoginDialog::ShowSslErrorMsg(const char *slotOk, const char *slotCancel)
{
    BorvDialogMsgBox *box = LoginWindowUtils::ShowSslErrorBox(
        this, LoginController::GetInstance(), QString::fromLatin1(slotOk), QString::fromLatin1(slotCancel));
    // The shared function has already tried to connect Cancel to the controller. Qt runs directly
    // connected slots in connection order, so the refusal gets there before this dialog closes.
    connect(box, &BorvDialogMsgBox::SigCancelClicked, this, &QWidget::close);
}

QString OpenInNewWinLoginDialog::GetLoadingText() const
{
    return m_label->text();
}

void OpenInNewWinLoginDialog::SlotCancel()
{
    // The signal must go out first, while the dialog is still open and bound; close() starts its
    // deletion.
    emit m_signalHelper.SigCancelLogin();
    close();
}

void OpenInNewWinLoginDialog::showEvent(QShowEvent *event)
{
    // The controller is told at each show event, not at construction, so a dialog that was built
    // but not shown does not count as showing.
    if (LoginController *controller = LoginController::GetInstance()) {
        controller->GetPrevSignInStatus();
        controller->LoginUiShowed();
    }
    QWidget::showEvent(event);
    GpuDeviceStatus::Get()->CheckCapability(this);
}
