#include "apps/options/LocalDisplaySettingTab.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/options/OptionsPwdValidator.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/window/BorvMsgWidget.h"

namespace LocalDisplaySettingTabFile {

const char *const kApi = "BORV.Vantory.LocalDisplay";
constexpr int kTestButton = 0;

QSharedPointer<BorvWebApiCallback> Callback(
    LocalDisplaySettingTab *tab, BorvWebApiCallbackAdapter<LocalDisplaySettingTab>::Member member)
{
    return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LocalDisplaySettingTab>(tab, member));
}

}  // namespace LocalDisplaySettingTabFile

LocalDisplaySettingTab::LocalDisplaySettingTab(QWidget *parent, QWidget *owner) : QWidget(parent), m_owner(owner)
{
    Skin *skin = GetSkinInstance();
    const int fieldWidth = skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LINEEDIT_FIXED_WIDTH);
    m_fieldSet = new BorvFieldSet(this);
    auto *content = new QWidget(this);
    m_desc = new QLabel(content);
    m_desc->setWordWrap(true);
    m_autoLogin = new BorvCheckBox(content);
    m_nameLabel = new BorvElideLabel(content);
    m_passwordLabel = new BorvElideLabel(content);
    m_name = new BorvLineEdit(content, VTYPE_NAME, false, kNameMaxLength);
    m_name->setFixedWidth(fieldWidth);
    m_password = new BorvLineEdit(content, VTYPE_NONE, false, kPasswordMaxLength);
    m_password->setFixedWidth(fieldWidth);
    m_password->setEchoMode(QLineEdit::Password);
    m_pwdValidator = new OptionsPwdValidator(m_password);
    m_pwdValidator->SetDummyPwd(QString());
    m_password->AddValidator(m_pwdValidator);
    m_sync = new BorvSyncPanel(content, BorvSyncPanel::SYNC_LAYOUT_ONE_ROW);

    const int sideMargin = skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LOGIN_TAB_PADDING_LEFT_RIGHT);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(sideMargin, 10, sideMargin, 10);
    grid->setVerticalSpacing(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::WIDGET_V_SPACING));
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, 23);
    grid->setColumnMinimumWidth(1, skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LABEL_MIN_WIDTH));
    grid->setRowMinimumHeight(0, skin->GetInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LD_SETTING_LABEL_HEIGHT));
    grid->addWidget(m_desc, 0, 0, 1, 4);
    grid->addWidget(m_autoLogin, 1, 0, 1, 2);
    grid->addWidget(m_nameLabel, 2, 1);
    grid->addWidget(m_name, 2, 2);
    grid->addWidget(m_passwordLabel, 3, 1);
    grid->addWidget(m_password, 3, 2);
    grid->addWidget(m_sync, 4, 2);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(3, 1);
    InitFldset(m_fieldSet, content, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fieldSet);
    layout->addStretch(1);

    RetranslateUi();
    connect(m_autoLogin, &QAbstractButton::toggled, this, &LocalDisplaySettingTab::SetFieldsEnabled);
    m_autoLogin->setChecked(false);
    SetFieldsEnabled(false);
}

LocalDisplaySettingTab::~LocalDisplaySettingTab()
{
    for (int id : {m_loadReqId, m_testReqId, m_saveReqId}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

void LocalDisplaySettingTab::RetranslateUi()
{
    m_fieldSet->SetTitle(StrTable::LoadStr(StrTable::options_ld_auto_login));
    m_desc->setText(StrTable::LoadStr(StrTable::options_sync_sld_auto_login));
    m_autoLogin->setText(StrTable::LoadStr(StrTable::options_ld_enable_auto_login));
    m_nameLabel->setText(LoadStrColon(StrTable::vtry_common_common_name));
    m_passwordLabel->setText(LoadStrColon(StrTable::vtry_common_password));
    const QString test = StrTable::LoadStr(StrTable::options_ld_test_password);
    if (BorvButton *button = m_sync->GetButton(LocalDisplaySettingTabFile::kTestButton)) {
        // The button stays (with its connection and its enabled state); only its text changes.
        button->setText(test);
        button->updateGeometry();
        return;
    }
    m_sync->SetButtons({{LocalDisplaySettingTabFile::kTestButton, test}}, false);
    connect(m_sync->GetButton(LocalDisplaySettingTabFile::kTestButton), &QAbstractButton::clicked, this,
            &LocalDisplaySettingTab::SlotTestPassword);
}

void LocalDisplaySettingTab::SetFieldsEnabled(bool enabled)
{
    m_name->setEnabled(enabled);
    m_password->setEnabled(enabled);
    if (BorvButton *test = m_sync->GetButton(LocalDisplaySettingTabFile::kTestButton)) {
        test->setEnabled(enabled);
    }
}

QWidget *LocalDisplaySettingTab::MsgParent()
{
    return m_owner ? m_owner.data() : this;
}

int LocalDisplaySettingTab::LoadSetting()
{
    if (m_loadReqId > 0) {
        AbortReq(m_loadReqId);
    }
    m_loadReqId = SendWebApi(QString::fromLatin1(LocalDisplaySettingTabFile::kApi), QStringLiteral("GetAutoLogin"), 1,
                             0, Json::Value(), QSharedPointer<Destructible>(),
                             LocalDisplaySettingTabFile::Callback(this, &LocalDisplaySettingTab::LoadBack), nullptr,
                             BorvWebApi::REDIRECT_NONE, false, false);
    return m_loadReqId;
}

void LocalDisplaySettingTab::LoadBack(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_loadReqId = 0;
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::common_error_system), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    m_autoLogin->setChecked(JsonIn(data, "staySignedIn", false));
    if (m_autoLogin->isChecked()) {
        m_name->setText(QString::fromStdString(JsonIn(data, "userName", "")));
        m_password->setText(QString::fromStdString(JsonIn(data, "password", "")));
    }
    CommitChange();
}

bool LocalDisplaySettingTab::IsLegal()
{
    if (!m_autoLogin->isChecked()) {
        return true;
    }
    const bool name = m_name->Validate() == REASON_NONE;
    const bool password = m_password->Validate() == REASON_NONE;
    return name && password;
}

void LocalDisplaySettingTab::SlotTestPassword()
{
    if (!IsLegal()) {
        return;
    }
    if (m_testReqId > 0) {
        AbortReq(m_testReqId);
    }
    Json::Value params(Json::objectValue);
    params["userName"] = m_name->text().toStdString();
    params["password"] = m_password->text().toStdString();
    m_testReqId = SendWebApi(QString::fromLatin1(LocalDisplaySettingTabFile::kApi), QStringLiteral("CheckLogin"), 1, 0,
                             params, QSharedPointer<Destructible>(),
                             LocalDisplaySettingTabFile::Callback(this, &LocalDisplaySettingTab::TestBack),
                             QList<std::string>{"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    m_sync->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
}

void LocalDisplaySettingTab::TestBack(bool ok, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    m_testReqId = 0;
    if (ok) {
        m_sync->SetSyncState(BorvSyncPanel::SYNC_SUCCESS);
        return;
    }
    m_sync->SetSyncState(BorvSyncPanel::SYNC_IDLE);
    BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::camera_conn_test_err_auth), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void LocalDisplaySettingTab::SaveSetting()
{
    if (m_saveReqId > 0) {
        AbortReq(m_saveReqId);
    }
    Json::Value params(Json::objectValue);
    params["staySignedIn"] = m_autoLogin->isChecked();
    params["userName"] = m_name->text().toStdString();
    params["password"] = m_password->text().toStdString();
    m_saveReqId = SendWebApi(QString::fromLatin1(LocalDisplaySettingTabFile::kApi), QStringLiteral("SetAutoLogin"), 1,
                             0, params, QSharedPointer<Destructible>(),
                             LocalDisplaySettingTabFile::Callback(this, &LocalDisplaySettingTab::SaveBack),
                             QList<std::string>{"password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    m_savingFinished = false;
}

void LocalDisplaySettingTab::SaveBack(bool ok, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
{
    m_saveReqId = 0;
    m_savingFinished = true;
    m_saveSuccess = ok;
    if (ok) {
        CommitChange();
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
            MsgParent(), StrTable::LoadStr(StrTable::options_ld_restart_confirm), ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
        if (box) {
            connect(box, &BorvMsgWidget::SigYesClicked, this, [] {
                Json::Value params(Json::objectValue);
                params["service"] = kLocalDisplayService;
                SendWebApi(QStringLiteral("BORV.Vantory.AddOns"), QStringLiteral("Restart"), 1, 0, params,
                           QSharedPointer<BorvWebApiCallback>());
            });
        }
    } else {
        BorvMsgWidget::ShowMsgBox(MsgParent(), StrTable::LoadStr(StrTable::camera_conn_test_err_auth), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
    }
    emit SigSaveUserInfoDone();
}

bool LocalDisplaySettingTab::IsDirty()
{
    return m_autoLogin->IsDirty() || m_name->IsDirty() || m_password->IsDirty();
}

void LocalDisplaySettingTab::CommitChange()
{
    m_autoLogin->CommitChange();
    m_name->SetLegal(true);
    m_name->CommitChange();
    m_password->SetLegal(true);
    m_password->CommitChange();
}

void LocalDisplaySettingTab::Revert()
{
    m_autoLogin->Revert();
    m_name->Revert();
    m_password->Revert();
}

QString LocalDisplaySettingTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_PERSONAL_SETTINGS, QStringLiteral("options_local_display"));
}
