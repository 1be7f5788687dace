/*
 * Builds the account form, fills it from a server reply and sends the user's input back through
 * two separate web requests, a password check and a save. The constructor reads the account kind
 * before it builds the controls, because the kind decides whether the description is an edit field
 * or a read-only label; one of the two pointers stays null, and the later methods branch on that.
 * Each request keeps its id in a member that is zero when idle. The reply handler clears the id
 * and ends in a signal, from which the owner of the tab can continue.
 */
#include "apps/options/AccountTab.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "apps/options/OptionsConfirmPwdValidator.h"
#include "apps/options/OptionsPwdValidator.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "login/standin/LocalDevice.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/BorvLanguage.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace AccountTabFile {

constexpr int kDescMaxLength = 64;
constexpr int kPasswordMaxLength = 127;
// Code 3123 of the policy check: the password breaks the server's rules.
constexpr int kErrWeakPassword = 3123;

// Passes an empty string as the fallback for an absent key, and reads the bytes as UTF-8.
QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

}  // namespace AccountTabFile

// The two strings differ, so a plain comparison of the fields would reject an untouched form. That
// is why both validators are given the whole pair.
const char *const AccountTab::kDummyPassword = "24682468";
const char *const AccountTab::kDummyConfirmPassword = "13571357";

// The order matters: InitUi fills the language chooser from the table and picks the description
// widget by account kind, so both must be ready first. Without a session the kind stays 0 and the
// description is read-only.
AccountTab::AccountTab(QWidget *parent, QWidget *owner) : QWidget(parent), m_owner(owner)
{
    InitLangTable();
    if (BorvSessionData *session = GlobalStore::GetSession()) {
        m_authKind = session->GetIntData(QStringLiteral("USER_AUTH_TYPE"), 0);
    }
    m_saveFinished = true;
    InitUi();
    RetranslateUi();
    // Connected after InitUi because the password field does not exist before it.
    connect(m_password, &QLineEdit::editingFinished, this, &AccountTab::SlotValidatePwd);
}

// The callback adapters were created with this object as their target, so a request still under
// way is aborted before the tab goes.
AccountTab::~AccountTab()
{
    if (m_checkReqId > 0) {
        AbortReq(m_checkReqId);
    }
    if (m_saveReqId > 0) {
        AbortReq(m_saveReqId);
    }
}

// Each entry pairs a language code with its display name. Clearing first means a second call does
// not duplicate entries.
void AccountTab::InitLangTable()
{
    m_langTable.clear();
    for (const auto &entry : BorvLangComboBox::LangTable()) {
        m_langTable.append(entry);
    }
}

// Creation order follows the validators' needs: the password validator is handed the name and
// description widgets, and the confirmation validator is handed the password field, so those must
// exist first.
void AccountTab::InitUi()
{
    using AccountTabFile::SkinInt;
    const int fieldWidth = SkinInt(SKIN_MODULE::OPTIONS, SKIN_OPTIONS::LINEEDIT_FIXED_WIDTH);
    const QString labelColor = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    // The row labels keep their colour when the tab is disabled.
    const QString labelStyle =
        QStringLiteral("QLabel{background:transparent;color:%1;}QLabel:disabled{color:%1;}").arg(labelColor);
    // The position in this list is the row's identity: 0 name, 1 description, 2 password, 3
    // confirmation, 4 language. Other methods address the labels by these numbers, so a new row
    // must be added at the end or every index adjusted.
    for (int i = 0; i < 5; ++i) {
        auto *label = new BorvElideLabel(this);
        label->setStyleSheet(labelStyle);
        m_rowLabels.append(label);
    }
    m_name = new BorvElideLabel(this);
    m_name->setFixedWidth(fieldWidth);
    // Points at whichever description widget gets built, so the layout code below need not know
    // the account kind.
    QWidget *desc = nullptr;
    if (m_authKind == AUTH_KIND_LOCAL) {
        m_descEdit = new BorvLineEdit(this, VTYPE_NONE, true, AccountTabFile::kDescMaxLength);
        m_descEdit->setFixedWidth(fieldWidth);
        m_descEdit->SetKbdType(KBD_TYPE_ALL);
        desc = m_descEdit;
    } else {
        m_descLabel = new BorvElideLabel(this);
        m_descLabel->setFixedWidth(fieldWidth);
        desc = m_descLabel;
    }
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, AccountTabFile::kPasswordMaxLength);
    m_password->setFixedWidth(fieldWidth);
    m_password->setEchoMode(QLineEdit::Password);
    m_pwdValidator = new OptionsPwdValidator(m_password);
    m_pwdValidator->SetUserNameLabel(m_name);
    if (m_descEdit) {
        m_pwdValidator->SetUserDescEdit(m_descEdit);
    } else {
        m_pwdValidator->SetUserDescLabel(m_descLabel);
    }
    m_pwdValidator->SetDummyPwd(QString::fromLatin1(kDummyPassword), QString::fromLatin1(kDummyConfirmPassword));
    m_password->AddValidator(m_pwdValidator);

    m_confirm = new BorvLineEdit(this, VTYPE_NONE, true, AccountTabFile::kPasswordMaxLength);
    m_confirm->setFixedWidth(fieldWidth);
    m_confirm->setEchoMode(QLineEdit::Password);
    m_confirmValidator = new OptionsConfirmPwdValidator(m_confirm);
    m_confirmValidator->SetPasswordLineEdit(m_password);
    m_confirmValidator->SetDummyPwd(QString::fromLatin1(kDummyPassword), QString::fromLatin1(kDummyConfirmPassword));
    m_confirm->AddValidator(m_confirmValidator);

    m_lang = new BorvComboBox(this);
    m_lang->setFixedWidth(fieldWidth);
    FillLangCombo();

    m_link = new BorvElideLabel(this);
    m_link->setWordWrap(true);
    m_link->setTextFormat(Qt::RichText);
    // The address comes from the server: only web pages are opened (OpenLink).
    m_link->setOpenExternalLinks(false);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(m_link, &QLabel::linkActivated, this, &AccountTab::OpenLink);
    m_link->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::WIDGET_V_SPACING));
    // Must keep the order and length of m_rowLabels, since the loop pairs the two lists by index;
    // a sixth value without a sixth label would read past the end of the list.
    const QList<QWidget *> values{m_name, desc, m_password, m_confirm, m_lang};
    for (int i = 0; i < values.size(); ++i) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_rowLabels[i]);
        row->addWidget(values[i]);
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addWidget(m_link);
    layout->addStretch(1);
    // The display language is chosen here only on a recorder's own local display; the value is
    // read and sent all the same.
    const bool showLang = LocalDevice::IsNvr();
    m_rowLabels[4]->setVisible(showLang);
    m_lang->setVisible(showLang);
}

// Offers only the supported languages while m_langTable keeps them all. A name found in the table
// can therefore be missing from the chooser, and selecting it then fails.
void AccountTab::FillLangCombo()
{
    // Keeps the chooser's signals quiet while its items are replaced, so listeners do not take the
    // refill for a choice by the user.
    const QSignalBlocker blocker(m_lang);
    m_lang->clear();
    for (const auto &entry : qAsConst(m_langTable)) {
        if (BorvLanguage::IsLangSupported(entry.first)) {
            m_lang->addItem(entry.second);
        }
    }
    // Drops any selection that came from adding the items, so that the session's language decides.
    m_lang->ClearSelection();
    const QString current = GlobalStore::GetSession()
                                ? GlobalStore::GetSession()->GetStrData(QStringLiteral("LANG"), QStringLiteral("def"))
                                : QStringLiteral("def");
    m_lang->SelectByText(current, -1);
}

void AccountTab::RetranslateUi()
{
    // Listed in row order; the loop takes one id per label, so this array needs at least as many
    // entries as m_rowLabels.
    const StrTable::StringID ids[] = {StrTable::vtry_common_common_name, StrTable::vtry_common_common_description,
                                      StrTable::vtry_common_password, StrTable::options_account_confirm_password,
                                      StrTable::options_account_display_language};
    for (int i = 0; i < m_rowLabels.size(); ++i) {
        m_rowLabels[i]->setText(LoadStrColon(ids[i]));
    }
    m_password->SetKbdType(KBD_TYPE_ALL);
    m_confirm->SetKbdType(KBD_TYPE_ALL);
}

void AccountTab::SetLabelMinWidth(int width)
{
    for (BorvElideLabel *label : qAsConst(m_rowLabels)) {
        label->setMinimumWidth(width);
    }
}

// Can run again on the same tab, so visibility is first put back to the normal form and then one
// of three cases is applied: not editable, directory account with its own password page, or
// ordinary editing.
void AccountTab::ApplyUserSetting(const Json::Value &reply)
{
    using AccountTabFile::Text;
    m_name->setText(Text(reply, "username"));
    if (m_descEdit) {
        m_descEdit->setText(Text(reply, "fullname"));
    } else {
        m_descLabel->setText(Text(reply, "fullname"));
    }
    m_password->setText(Text(reply, "password"));
    m_confirm->setText(Text(reply, "password2"));
    // The filled texts (the dummy pair) are not the user's.
    m_password->SetUserEdited(false);
    m_confirm->SetUserEdited(false);

    // "passwdRules" wins; "strong_password" is consulted when the first is absent or is no object.
    // If neither is an object, a null value is passed on, so the validator is told about every
    // reply, even one without rules.
    const Json::Value *rules = VTRYJson::FindMember(reply, "passwdRules");
    if (!rules || !rules->isObject()) {
        rules = VTRYJson::FindMember(reply, "strong_password");
    }
    m_pwdValidator->SetRules(rules && rules->isObject() ? *rules : Json::Value());

    // The reply carries a code but the chooser is selected by display name, so the code is
    // translated through the table first. An unknown code leaves "def".
    const QString code = Text(reply, "lang");
    QString display = QStringLiteral("def");
    for (const auto &entry : qAsConst(m_langTable)) {
        if (entry.first == code) {
            display = entry.second;
            break;
        }
    }
    // A name the chooser does not hold is only logged; the rest of the form is still filled.
    if (m_lang->SelectByText(display, -1) < 0) {
        VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_WARNING, "Failed to set language combobox");
    }

    const bool editable = JsonIn(reply, "editable", false);
    const QString pageUrl = Text(reply, "pageUrl");
    // Undoes what an earlier reply may have set up: the link disappears and the password rows come
    // back before the cases below decide anew.
    m_link->hide();
    for (QWidget *row : {static_cast<QWidget *>(m_rowLabels[2]), static_cast<QWidget *>(m_rowLabels[3]),
                         static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_confirm)}) {
        row->show();
    }
    // The language chooser is left out here, so it keeps its state even when the account cannot be
    // edited.
    if (!editable) {
        if (m_descEdit) {
            m_descEdit->setEnabled(false);
        }
        m_password->setEnabled(false);
        m_confirm->setEnabled(false);
    } else if (m_authKind == AUTH_KIND_DIRECTORY && !pageUrl.isEmpty()) {
        // The server names a page for the password change, so both password rows make way for the
        // link.
        for (QWidget *row : {static_cast<QWidget *>(m_rowLabels[2]), static_cast<QWidget *>(m_rowLabels[3]),
                             static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_confirm)}) {
            row->hide();
        }
        // The page address may hold a placeholder for the directory server: with serverAddr
        // "host1", the part "{0}/change" becomes "host1/change".
        QString url = pageUrl;
        url.replace(QLatin1String("{0}"), Text(reply, "serverAddr"));
        const QString color = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_HYPER_TEXT);
        // The address goes into an attribute: escaped, so that it cannot end the anchor early.
        const QString link =
            FillHyperText(QStringLiteral("{0}") + StrTable::LoadStr(StrTable::options_account_here) +
                              QStringLiteral("{1}"),
                          url.toHtmlEscaped(), color, QStringLiteral("{0}"), QStringLiteral("{1}"), 0);
        // This "{0}" is the sentence's slot for the finished anchor, whereas the pair above marks
        // where the anchor starts and ends.
        m_link->setText(StrTable::LoadStr(StrTable::options_account_ldap_link).replace(QLatin1String("{0}"), link));
        m_link->show();
    } else {
        // Also reached by a directory account without a page address. Enabling is done explicitly
        // because a previous reply may have disabled the fields.
        if (m_descEdit) {
            m_descEdit->setEnabled(true);
        }
        // The server's flag is a prohibition, hence the negation; a reply without it allows the
        // change.
        const bool allowed = !JsonIn(reply, "disallowchpasswd", false);
        m_password->setEnabled(allowed);
        m_confirm->setEnabled(allowed);
    }
}

// QUrl stores the scheme in lower case, so "HTTPS" passes as well. Other schemes, such as "file"
// or "mailto", and addresses that fail strict parsing are logged and dropped.
void AccountTab::OpenLink(const QString &url)
{
    const QUrl target(url, QUrl::StrictMode);
    if (target.isValid() && (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https"))) {
        QDesktopServices::openUrl(target);
        return;
    }
    VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_WARNING, "Refused to open a link that is no web page");
}

bool AccountTab::IsPasswordDirty()
{
    return m_password->IsDirty() || m_confirm->IsDirty();
}

// The read-only description label has no part in this: with a null m_descEdit the last term is
// false.
bool AccountTab::IsDirty()
{
    return IsPasswordDirty() || m_lang->IsDirty() || (m_descEdit && m_descEdit->IsDirty());
}

bool AccountTab::IsLegal()
{
    // The password first: the confirmation is only compared with a valid password.
    const bool password = m_password->Validate() == REASON_NONE;
    // Results go into locals before they are combined, so every field is validated; chaining the
    // calls with && would stop at the first bad one and leave the others unchecked.
    const bool confirm = m_confirm->Validate() == REASON_NONE;
    const bool desc = !m_descEdit || m_descEdit->Validate() == REASON_NONE;
    return password && confirm && desc;
}

// Makes the present contents the new reference for IsDirty. It also moves the chooser's committed
// index, which SaveUserInfo sends as the original language, so it belongs after a successful save
// and not before one.
void AccountTab::CommitChange()
{
    m_password->SetLegal(true);
    m_password->CommitChange();
    m_confirm->SetLegal(true);
    m_confirm->CommitChange();
    m_lang->CommitChange();
    if (m_descEdit) {
        m_descEdit->SetLegal(true);
        m_descEdit->CommitChange();
    }
}

QString AccountTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_PERSONAL_SETTINGS, QStringLiteral("options_account"));
}

// The confirmation's validity depends on the password, so finishing an edit of the password checks
// the confirmation again even though its own text did not change.
void AccountTab::SlotValidatePwd()
{
    m_confirm->Validate();
}

// Takes the label's complete text, because the text on display may have been shortened to fit and
// must not be sent to the server in that form.
QString AccountTab::Description() const
{
    return m_descEdit ? m_descEdit->text() : m_descLabel->GetCompleteText();
}

// m_owner is a QPointer and turns null when the window is destroyed; message boxes then go over
// the tab itself.
QWidget *AccountTab::MsgParent()
{
    return m_owner ? m_owner.data() : this;
}

// Sends name and description along with the password, so the server can judge it against them. A
// check still running is aborted first, leaving one answer to wait for.
void AccountTab::CheckPwdStrengh()
{
    if (m_checkReqId > 0) {
        AbortReq(m_checkReqId);
    }
    Json::Value params(Json::objectValue);
    params["name"] = m_name->GetCompleteText().toStdString();
    params["description"] = Description().toStdString();
    params["password"] = m_password->text().toStdString();
    m_checkReqId = SendWebApi(
        QStringLiteral("BORV.Core.User.PasswordPolicy"), QStringLiteral("check"), 1, 0, params,
        QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AccountTab>(this, &AccountTab::CheckPwdBack)),
        QList<std::string>{"name", "description", "password"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void AccountTab::CheckPwdBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Cleared before the signal, so a slot may start another check without aborting a request that
    // is already finished.
    m_checkReqId = 0;
    VTRY_LOG(LOG_CATEG_USER, LOG_LEVEL_INFO, "CRVM jsonResp [%s]", VTRYJson::WriteRedacted(data).c_str());
    if (!ok) {
        const bool weak = GetErrorCodeInt(data) == AccountTabFile::kErrWeakPassword;
        // Another refusal says what its code says (or the server's own words), else that the
        // check failed: the bare "Field value is invalid." named neither field nor rule.
        BorvMsgWidget::ShowMsgBox(MsgParent(),
                                  weak ? StrTable::LoadStr(StrTable::login_error_pwd_weak) : GetErrorMsg(data),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    // Emitted for success and failure alike; whoever waits for the check must look at the
    // argument.
    emit SigCheckPwdStrenghDone(ok);
}

// Sends both password fields as they stand and does not validate them, so IsLegal has to be asked
// beforehand. An earlier save still running is aborted.
void AccountTab::SaveUserInfo()
{
    if (m_saveReqId > 0) {
        AbortReq(m_saveReqId);
    }
    Json::Value params(Json::objectValue);
    params["userName"] = m_name->GetCompleteText().toStdString();
    params["userDesc"] = Description().toStdString();
    params["userPwd"] = m_password->text().toStdString();
    params["userConfirmPwd"] = m_confirm->text().toStdString();
    params["displayLang"] = GetLangAbbre(m_lang->currentText()).toStdString();
    // The committed index is the choice before the user's edit. After a switch from language A to
    // B, displayLang carries B's code and oriDisplayLang A's; with no committed item the lookup
    // gets an empty name.
    const int committed = m_lang->GetDefaultIndex();
    params["oriDisplayLang"] = GetLangAbbre(committed >= 0 ? m_lang->itemText(committed) : QString()).toStdString();
    m_saveReqId = SendWebApi(
        QStringLiteral("BORV.Vantory.UserPrivilege"), QStringLiteral("SaveOptions"), 1, 0, params,
        QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AccountTab>(this, &AccountTab::SaveBack)),
        QList<std::string>{"userPwd", "userConfirmPwd"}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    m_saveFinished = false;
}

void AccountTab::SaveBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // The id and both flags are updated before the message box and the signal, so a slot that asks
    // IsSaveFinished or IsSaveSuccess sees the outcome of this save.
    m_saveReqId = 0;
    m_saveFinished = true;
    m_saveSuccess = ok;
    if (!ok) {
        BorvMsgWidget::ShowErrorMsgBox(MsgParent(), data);
    }
    emit SigSaveUserInfoDone();
}

QString AccountTab::GetLangAbbre(const QString &name) const
{
    // Searches the full table, not the chooser's items, so names of unsupported languages are
    // resolved too.
    for (const auto &entry : m_langTable) {
        if (entry.second == name) {
            return entry.first;
        }
    }
    return QStringLiteral("def");
}
