/*
 * Collects an administrator login for one found server and asks the host to enable central
 * management there. OK runs a chain: SlotEnableCmsProcess may ask about the file service,
 * CheckFailover may open the countdown window, SendEnableCms masks the window and sends what
 * Export builds, and EnableBack unmasks it and either closes or allows another try. Each step is
 * reached by a direct call or by the signal of a dialog the user accepted, so a dismissed dialog
 * ends the chain with nothing sent.
 */
#include "apps/cms/EnableCMSWin.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/cms/DoubleConfirmWin.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace EnableCMSWin_ {

const char kApi[] = "BORV.Vantory.CMS.SlavecrvWizard";

// QLabel's default Qt::AutoText guesses the format from the content, so a name holding tags could
// be rendered as HTML; labels made here show it literally.
QLabel *PlainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Names, models and addresses come from the found server: never rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace EnableCMSWin_

// Keeps its own copy of the record, so the caller's may go away. Both field sets must be built
// before InitLayout, which adds them to the layout.
EnableCMSWin::EnableCMSWin(const CrvRecord &record, int slaveMode) : m_record(record), m_slaveMode(slaveMode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(729, 475);
    SetTitle(StrTable::LoadStr(StrTable::cms_enable_cms_service));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    InitFieldSetSysInfo();
    InitFieldSetAdv();
    InitLayout();
    InitButton();
}

void EnableCMSWin::InitFieldSetSysInfo()
{
    m_info = new BorvFieldSet(GetContent());
    m_info->SetTitle(StrTable::LoadStr(StrTable::cms_server_information));
    auto *panel = new QWidget(m_info);
    auto *grid = new QGridLayout(panel);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 300);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(3);
    grid->setColumnStretch(2, 1);
    m_nameLabel = EnableCMSWin_::PlainLabel(QStringLiteral("%1 (%2)").arg(m_record.name, m_record.crvModel), panel);
    m_ipLabel = EnableCMSWin_::PlainLabel(m_record.ip, panel);
    m_user = new BorvLineEdit(panel, VTYPE_NONE, false);
    m_user->SetMaxLength(64);
    // A starting value only: the user can change it, and Export reads whatever the field holds
    // when the request is sent.
    m_user->setText(QStringLiteral("admin"));
    m_password = new BorvLineEdit(panel, VTYPE_NONE, true);
    m_password->SetMaxLength(127);
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(StrTable::LoadStr(StrTable::cms_server_name), panel), 0, 0);
    grid->addWidget(m_nameLabel, 0, 1);
    grid->addWidget(new QLabel(StrTable::LoadStr(StrTable::vtry_common_ip_address), panel), 1, 0);
    grid->addWidget(m_ipLabel, 1, 1);
    grid->addWidget(new QLabel(StrTable::LoadStr(StrTable::cms_user_name), panel), 2, 0);
    grid->addWidget(m_user, 2, 1);
    grid->addWidget(new QLabel(StrTable::LoadStr(StrTable::camera_camera_attr_password), panel), 3, 0);
    grid->addWidget(m_password, 3, 1);
    InitFldset(m_info, panel, true);
}

void EnableCMSWin::InitFieldSetAdv()
{
    m_adv = new BorvFieldSet(GetContent());
    m_adv->SetTitle(StrTable::LoadStr(StrTable::camera_camera_advanced));
    m_masked = new BorvCheckBox(StrTable::LoadStr(StrTable::cms_mask_changes));
    m_masked->setChecked(true);
    m_adv->SetWidets({m_masked});
}

void EnableCMSWin::InitLayout()
{
    QBoxLayout *layout = GetContentLayout();
    layout->addWidget(m_info);
    layout->addWidget(m_adv);
    layout->addStretch();
    // Hiding does not change the check box: it was ticked in InitFieldSetAdv, so in slave mode 1
    // Export still sends "cms_masked" as true.
    if (m_slaveMode == 1) {
        m_adv->hide();
    }
}

void EnableCMSWin::InitButton()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &EnableCMSWin::SlotEnableCmsProcess);
}

void EnableCMSWin::SlotEnableCmsProcess()
{
    // With the file service on, the question is skipped. Otherwise Yes is the one answer connected
    // to the next step; another answer, or a null box, leaves this window open as it was.
    if (m_record.sambaEnabled) {
        CheckFailover();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_enable_samba_confirm),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    connect(box, &BorvMsgWidget::SigYesClicked, this, &EnableCMSWin::CheckFailover);
}

void EnableCMSWin::CheckFailover()
{
    // Mode 0 is sent at once; any other mode has to pass the countdown window first.
    if (m_slaveMode == 0) {
        SendEnableCms();
        return;
    }
    // The countdown window deletes itself on close. m_confirm is a QPointer, so it then turns null
    // instead of dangling, and GetConfirmWin can be called at any time.
    m_confirm = new DoubleConfirmWin;
    connect(m_confirm, &DoubleConfirmWin::SigOkClicked, this, &EnableCMSWin::SendEnableCms);
    OpenModalWin(this, m_confirm);
}

// Built anew for each send, so values edited after a refusal are picked up. Name, address and port
// come from the record, the account and the mask flag from the widgets.
Json::Value EnableCMSWin::Export() const
{
    Json::Value params(Json::objectValue);
    params["slavecrvName"] = m_record.name.toStdString();
    params["slavecrvIP"] = m_record.ip.toStdString();
    params["slavecrvPort"] = m_record.port;
    params["adminUsername"] = m_user->text().toStdString();
    params["adminPasswd"] = m_password->text().toStdString();
    params["cms_masked"] = m_masked->isChecked();
    params["slaveMode"] = m_slaveMode;
    return params;
}

void EnableCMSWin::SendEnableCms()
{
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    SlotMask(false);
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<EnableCMSWin>(this, &EnableCMSWin::EnableBack));
    // The name in the list must match the key that Export writes, because it marks the parameter
    // to be encrypted; rename both together.
    SendWebApi(QString::fromLatin1(EnableCMSWin_::kApi), QStringLiteral("Enable"), 1, 0, Export(), QSharedPointer<Destructible>(),
               callback, QList<std::string>{"adminPasswd"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Takes back the loading status and the mask of SendEnableCms before looking at the result, so
// that after a refusal the user can edit the fields and press OK again.
void EnableCMSWin::EnableBack(bool success, const Json::Value &reply, const Json::Value &params,
                              QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    SlotClearStatus(0);
    SlotUnmask();
    if (success) {
        // Emitted before close(), since the signal passes a reference to a member of a window that
        // deletes itself once closed.
        emit SigEnableDone(m_record);
        close();
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_DEBUG, "Failed to send enable webapi");
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(reply))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

DoubleConfirmWin *EnableCMSWin::GetConfirmWin() const
{
    return m_confirm;
}
