/*
 * Builds one widget per field up front and shows, for each loaded record, those that suit the
 * form's type. FromData is the hub: it hides everything, fills and shows the fields, registers
 * them for change tracking, commits that state as the baseline and lays out whatever is not
 * hidden. On the editable path it also requests the password rules, whose reply reaches the
 * password pair through PasswordRuleCallback; m_reqId is above zero while that request is pending.
 * Data then merges the widgets back into the record kept from the last load, so a record must be
 * loaded and Validate passed before it is called.
 */
#include "apps/user/UserInfoForm.h"

#include <QFormLayout>
#include <QLabel>

#include "apps/user/PhotoSelector.h"
#include "apps/user/StatusEditor.h"
#include "apps/user/UserController.h"
#include "core/VTRYJson.h"
#include "strings/BorvLocale.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvPasswordInputManager.h"
#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/label/BorvElideLabel.h"

namespace UserInfoFormFile {

// The item of a stored language code: the code itself, else the item whose code is the other
// form of the same language; the fallback index 0 ("System default") when none is.
void SelectStoredLang(BorvLangComboBox *box, const QString &code)
{
    // A negative result counts as a miss and leads to the alias search. With "ger" stored and only
    // "deu" in the list, this lookup fails and the loop below finds "deu".
    if (box->SelectByLangCode(code, -1) >= 0) {
        return;
    }
    // Both sides are mapped before they are compared, so it does not matter which form the server
    // stored and which one the list holds. The first match wins.
    const QString language = BorvLocale::MapServerAlias(code);
    for (int i = 0; i < box->count(); ++i) {
        if (BorvLocale::MapServerAlias(box->itemData(i).toString()) == language) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(0);
}

}  // namespace UserInfoFormFile

// Indexed by the form type through Style(), so the rows must stay in the enum's order: add, edit,
// view. The values follow the fields of FormStyle. In the edit row, label 195, gap 5, field 260
// and the two side margins of 2 make 464, which fits the form width of 470.
const UserInfoForm::FormStyle UserInfoForm::FORM_STYLE[3] = {
    {775, 180, 338, 32, 5, 4, 120, 90, 0},
    {470, 195, 260, 32, 5, 4, 120, 90, 8},
    {470, 195, 260, 32, 5, 4, 120, 90, 8},
};

UserInfoForm::UserInfoForm(UserController *controller, USER_INFO_FORM_TYPE type, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_type(type)
{
    InitUi();
}

UserInfoForm::~UserInfoForm()
{
    // The pending callback was given this form as its target, so the request must not outlive it.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void UserInfoForm::InitUi()
{
    InitFormItems();
}

void UserInfoForm::InitFormItems()
{
    const FormStyle &style = Style();
    m_lang = new BorvLangComboBox(this);
    m_lang->setObjectName(QStringLiteral("UserLang"));
    m_photo = new PhotoSelector(m_controller, QSize(style.photoWidth, style.photoHeight), this);
    connect(m_photo, &PhotoSelector::SigShowUploadMask, this, &UserInfoForm::SigShowUploadMask);
    m_nameLabel = new BorvElideLabel(this);
    m_descLabel = new BorvElideLabel(this);
    m_nameEdit = new BorvLineEdit(this, VTYPE_NAME, false, kNameMaxLength);
    m_nameEdit->setObjectName(QStringLiteral("UserName"));
    m_nameEdit->SetKbdType(KBD_TYPE_NAME);
    m_nameEdit->SetInvalidToolTip(REASON_BLANK, StrTable::LoadStr(StrTable::user_no_user_name));
    m_descEdit = new BorvLineEdit(this, VTYPE_NONE, true, kDescMaxLength);
    m_descEdit->setObjectName(QStringLiteral("UserDesc"));
    m_descEdit->SetKbdType(KBD_TYPE_ALL);
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, kPasswordMaxLength);
    m_password->setObjectName(QStringLiteral("UserPassword"));
    m_confirm = new BorvLineEdit(this, VTYPE_NONE, true, kPasswordMaxLength);
    m_confirm->setObjectName(QStringLiteral("UserPasswordConfirm"));
    for (BorvLineEdit *edit : {m_password, m_confirm}) {
        edit->SetKbdType(KBD_TYPE_ALL);
        edit->setEchoMode(QLineEdit::Password);
    }
    // The pair works on edits that already exist, so it is built after all four it is handed.
    m_passwordPair = new BorvPasswordInputManager(m_password, m_confirm, this);
    m_passwordPair->SetPlaceHolderLength(style.placeholderLength);
    m_passwordPair->SetUserNameEdit(m_nameEdit);
    m_passwordPair->SetUserDescEdit(m_descEdit);
    m_status = new StatusEditor(this);
    // Comes last because it hides every widget through its pointer, and all of them must have been
    // created by then.
    ResetMember();
}

// Hides only; texts and selections stay. InitFormLayout builds its rows from these hidden flags,
// so a load starts here and then shows what it needs.
void UserInfoForm::ResetMember()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_nameEdit, m_nameLabel, m_descEdit, m_descLabel,
                                                            m_password, m_confirm, m_lang, m_photo, m_status}) {
        widget->hide();
    }
}

void UserInfoForm::FromData(const UserData &user)
{
    ResetMember();
    m_user = user;
    UserInfoFormFile::SelectStoredLang(m_lang, user.Lang());
    m_lang->show();
    m_photo->FromData(user);
    m_photo->show();
    // An add form takes the editable path whatever the record's auth type is. An edit form loading
    // an account with auth type 2, say, drops into the reduced view here.
    if (m_type != USER_INFO_FORM_ADD && user.AuthType() != 1) {
        // This branch returns before RequestPasswordRule, which would otherwise cancel the request
        // of an earlier load, so it has to do that itself.
        if (m_reqId > 0) {
            AbortReq(m_reqId);
            m_reqId = 0;
        }
        m_nameLabel->setText(user.Name());
        m_descLabel->setText(user.Desc());
        m_nameLabel->show();
        m_descLabel->show();
        // Set before the next calls because both the choice of tracked widgets and the layout's
        // style depend on the type.
        m_type = USER_INFO_FORM_VIEW;
        SetupRevertableGroup();
        CommitChange();
        InitFormLayout();
        return;
    }
    const QString name = user.Name();
    m_nameEdit->setText(name);
    m_nameEdit->SetUniqueTextList(m_controller ? m_controller->GetExistUserNames(name) : QStringList(), false);
    m_nameEdit->show();
    m_descEdit->setText(user.Desc());
    m_descEdit->show();
    // A record that carries a password puts it back into both edits. Without one, the pair gets
    // the style's placeholder length: 0 when adding, 8 when editing.
    if (!user.Password().isEmpty()) {
        m_password->setText(user.Password());
        m_confirm->setText(user.PasswordConfirm());
    } else {
        m_passwordPair->SetPlaceHolderLength(Style().placeholderLength);
    }
    m_password->show();
    m_confirm->show();
    // A newly loaded record starts without error marks, including those an earlier Validate left
    // behind.
    for (BorvLineEdit *edit : {m_nameEdit, m_password, m_confirm}) {
        edit->SetLegal(true);
        edit->setToolTip(QString());
    }
    RequestPasswordRule();
    if (m_type == USER_INFO_FORM_EDIT) {
        m_status->FromData(user);
        m_status->show();
    }
    SetupRevertableGroup();
    // Commits only after every field is filled and registered; otherwise the loaded values
    // themselves would count as the user's changes.
    CommitChange();
    InitFormLayout();
}

// Keeps at most one request pending: an older one is aborted so that its rules cannot land on the
// record now shown. It reads the name from m_user, so FromData must have stored the record first.
// Either reply goes to the same callback, and without a controller no rules are requested.
void UserInfoForm::RequestPasswordRule()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    if (!m_controller) {
        return;
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<UserInfoForm>(this, &UserInfoForm::PasswordRuleCallback));
    m_reqId = m_user.Name().isEmpty() ? m_controller->GetPasswordRule(callback)
                                      : m_controller->GetUserDetail(m_user.Name(), callback);
}

void UserInfoForm::PasswordRuleCallback(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    // Cleared before anything else, so that neither the destructor nor the next load aborts a
    // request that has already finished.
    m_reqId = 0;
    // On failure the pair keeps the rules it had, and the owner of the form decides how to tell
    // the user.
    if (!success) {
        emit SigWebFailure();
        return;
    }
    m_passwordPair->SetPasswordRule(ReadPasswordRule(data));
}

// Each level's type is checked before it is searched. A reply that is null or an array, or one
// whose "passwdRules" is a string, therefore ends as the empty object.
Json::Value UserInfoForm::ReadPasswordRule(const Json::Value &data)
{
    const Json::Value *rules = data.isObject() ? VTRYJson::FindMember(data, "passwdRules") : nullptr;
    const Json::Value *strong =
        rules && rules->isObject() ? VTRYJson::FindMember(*rules, "strong_password") : nullptr;
    return strong && strong->isObject() ? *strong : Json::Value(Json::objectValue);
}

// Decides what IsDirty and CommitChange cover. The group is emptied first because every load runs
// this again, and widgets that the current type does not show are left out so that they cannot
// make the form dirty.
void UserInfoForm::SetupRevertableGroup()
{
    ClearRevertable();
    AddRevertable(m_lang);
    AddRevertable(m_photo);
    if (m_type != USER_INFO_FORM_VIEW) {
        AddRevertable(m_nameEdit);
        AddRevertable(m_descEdit);
        AddRevertable(m_passwordPair);
    }
    if (m_type == USER_INFO_FORM_EDIT) {
        AddRevertable(m_status);
    }
}

void UserInfoForm::InitFormLayout()
{
    const FormStyle &style = Style();
    // A widget holds one layout, so the old one must go before the new one is created on this
    // form. Deleting it leaves the field widgets alive, and the row labels, being children of the
    // form, have to be deleted separately.
    delete layout();
    qDeleteAll(m_rowLabels);
    m_rowLabels.clear();
    auto *form = new QFormLayout(this);
    setFixedWidth(style.formWidth);
    form->setVerticalSpacing(style.vSpacing);
    form->setHorizontalSpacing(style.hSpacing);
    form->setContentsMargins(2, 0, 2, 0);
    // Name and description appear twice, as edit and as label under the same caption, and the
    // hidden flag picks one. An edit form gets six rows here plus the status, the reduced view
    // four.
    const QList<QPair<QWidget *, StrTable::StringID>> rows = {
        {m_nameEdit, StrTable::cms_user_name},
        {m_nameLabel, StrTable::cms_user_name},
        {m_descEdit, StrTable::vtry_common_common_description},
        {m_descLabel, StrTable::vtry_common_common_description},
        {m_password, StrTable::vtry_common_password},
        {m_confirm, StrTable::options_account_confirm_password},
        {m_lang, StrTable::options_account_display_language},
        {m_photo, StrTable::vtry_privilege_user_photo},
    };
    for (const auto &row : rows) {
        // Asks for the explicit hidden flag, not for visibility: before the form is on screen
        // isVisible() would be false for every field and no row would be laid out.
        if (row.first->isHidden()) {
            continue;
        }
        auto *label = new QLabel(LoadStrColon(row.second), this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFixedSize(style.labelWidth, style.rowHeight);
        m_rowLabels.append(label);
        // The photo row gets only a fixed width, since the selector is taller than a text row.
        if (row.first == m_photo) {
            row.first->setFixedWidth(style.fieldWidth);
        } else {
            row.first->setFixedSize(style.fieldWidth, style.rowHeight);
        }
        form->addRow(label, row.first);
    }
    // Added without a label, so the status editor spans both columns.
    if (!m_status->isHidden()) {
        form->addRow(m_status);
    }
    // The style's width, or what its rows need with the spacing between their two columns.
    setFixedWidth(qMax(style.formWidth, form->totalMinimumSize().width()));
}

QStringList UserInfoForm::RowLabels() const
{
    QStringList out;
    for (QLabel *label : m_rowLabels) {
        out << label->text();
    }
    return out;
}

bool UserInfoForm::Validate()
{
    if (m_type == USER_INFO_FORM_VIEW) {
        return true;
    }
    // The results are stored before they are combined. With the calls written directly into the &&
    // chain, a bad name would keep the later fields from being checked.
    const bool name = m_nameEdit->Validate() == REASON_NONE;
    const bool desc = m_descEdit->Validate() == REASON_NONE;
    const bool passwords = m_passwordPair->Validate();
    return name && desc && passwords;
}

QString UserInfoForm::UserName() const
{
    return m_nameEdit->text();
}

QString UserInfoForm::UserDesc() const
{
    return m_descEdit->text();
}

QString UserInfoForm::UserLang() const
{
    return m_lang->CurrentLangCode();
}

QPair<QString, QString> UserInfoForm::PasswordPair()
{
    // A valid new password "abc" gives "abc"/"abc"; the first edit serves for both because
    // Validate has already compared them. An edit form left untouched gives "1"/"2", and so does a
    // pair that fails its check, so callers validate the form first.
    if ((m_passwordPair->IsDirty() || m_type == USER_INFO_FORM_ADD) && m_passwordPair->Validate()) {
        return qMakePair(m_password->text(), m_password->text());
    }
    return qMakePair(QStringLiteral("1"), QStringLiteral("2"));
}

int UserInfoForm::UserStatus() const
{
    // Add and view forms show no status row and report 1, the status the user list treats as a
    // normal account.
    return m_type == USER_INFO_FORM_EDIT ? m_status->UserStatus() : 1;
}

QString UserInfoForm::ExpireDate() const
{
    // Only an account disabled from a date has one: the field's date is not the user's choice
    // while "Disable this account" is unticked or "Immediately" is chosen.
    return m_type == USER_INFO_FORM_EDIT && m_status->UserStatus() == 3 ? m_status->ExpireDate() : QString();
}

bool UserInfoForm::IsChangingPhoto()
{
    return m_photo->IsDirty();
}

QString UserInfoForm::PhotoName() const
{
    return m_photo->PhotoName();
}

bool UserInfoForm::IsOriPhotoDelete() const
{
    return m_photo->HasNewHandle() && m_photo->IsOriPhotoDelete();
}

// Writes into the stored record and returns it. Repeated calls are fine, since each field is
// decided anew from the widgets.
UserData UserInfoForm::Data()
{
    // The reduced view shows name and description as labels: the record keeps them as loaded.
    if (m_type != USER_INFO_FORM_VIEW) {
        m_user.SetName(UserName());
        m_user.SetDesc(UserDesc());
    }
    if (m_type == USER_INFO_FORM_ADD || m_lang->IsDirty()) {
        m_user.SetLang(UserLang());
    }
    m_user.SetStatus(UserStatus());
    m_user.SetExpireDate(ExpireDate());
    const QPair<QString, QString> pair = PasswordPair();
    m_user.SetPassword(pair.first);
    m_user.SetPasswordConfirm(pair.second);
    // An untouched photo is sent as an empty name with size 0 by 0, replacing whatever photo name
    // the record was loaded with.
    if (m_photo->IsDirty()) {
        m_user.SetPhotoName(m_photo->PhotoName());
        m_user.SetPhotoSize(m_photo->PhotoSize());
    } else {
        m_user.SetPhotoName(QString());
        m_user.SetPhotoSize(QSize(0, 0));
    }
    m_user.SetEditMode(m_type);
    return m_user;
}

// Does not go back to the last commit: it loads a default record through the full FromData
// sequence, which also commits it as the new baseline.
void UserInfoForm::Reset()
{
    FromData(UserData());
}
