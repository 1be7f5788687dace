#pragma once
// The panel in which one account is entered (type add) or changed (type edit): name (required,
// unlike the server's other local accounts without regard to case), description, password and
// its confirmation under the server's password rules, display language, photo and, when
// editing, the status. An account that is no local account of the storage server (authType other
// than 1) loads an edit form into the reduced view (type view): name and description as labels,
// only language and photo can change. Every load asks for the password rules ("Detail" for a
// named account, else "CheckPwdrules"), lays the rows out for the widgets shown and commits, so
// that IsDirty() tells only the user's changes. An untouched password of an existing account
// travels as the pair "1"/"2", which the server reads as "unchanged"; a new password is always
// an equal, validated pair. The language shows the stored code in either of its forms (a
// server writes "deu" or "ger", "fra" or "fre", "esn" or "spn"); an account's stored code goes
// back as it came unless the user chose another language, so that saving another field never
// rewrites it (a code the list does not know shows as "System default"). GUI thread only.

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "apps/user/UserData.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvElideLabel;
class BorvLangComboBox;
class BorvLineEdit;
class BorvPasswordInputManager;
class Destructible;
class PhotoSelector;
class QLabel;
class StatusEditor;
class UserController;

enum USER_INFO_FORM_TYPE : int
{
    USER_INFO_FORM_ADD = 0,
    USER_INFO_FORM_EDIT = 1,
    USER_INFO_FORM_VIEW = 2,
};

class UserInfoForm : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    struct FormStyle
    {
        int formWidth;
        int labelWidth;
        int fieldWidth;
        int rowHeight;
        int hSpacing;
        int vSpacing;
        int photoWidth;
        int photoHeight;
        int placeholderLength;
    };
    static const FormStyle FORM_STYLE[3];
    static constexpr int kNameMaxLength = 64;
    static constexpr int kDescMaxLength = 64;
    static constexpr int kPasswordMaxLength = 127;

    UserInfoForm(UserController *controller, USER_INFO_FORM_TYPE type, QWidget *parent);
    ~UserInfoForm() override;

    void FromData(const UserData &user);
    bool Validate();
    UserData Data();

    QString UserName() const;
    QString UserDesc() const;
    QString UserLang() const;
    QPair<QString, QString> PasswordPair();
    int UserStatus() const;
    QString ExpireDate() const;
    bool IsChangingPhoto();
    QString PhotoName() const;
    bool IsOriPhotoDelete() const;

    void Reset() override;

    USER_INFO_FORM_TYPE FormType() const { return m_type; }
    int GetPendingReqId() const { return m_reqId; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvElideLabel *GetNameLabel() const { return m_nameLabel; }
    BorvLineEdit *GetDescEdit() const { return m_descEdit; }
    BorvElideLabel *GetDescLabel() const { return m_descLabel; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvLineEdit *GetConfirmEdit() const { return m_confirm; }
    BorvPasswordInputManager *GetPasswordPair() const { return m_passwordPair; }
    BorvLangComboBox *GetLangBox() const { return m_lang; }
    PhotoSelector *GetPhotoSelector() const { return m_photo; }
    StatusEditor *GetStatusEditor() const { return m_status; }
    // The label texts of the rows now laid out, in order (the status row has none).
    QStringList RowLabels() const;

    // The password rules of a "Detail" or "CheckPwdrules" reply: "passwdRules" -> "strong_password"
    // when that is an object, else an empty object (no rules).
    static Json::Value ReadPasswordRule(const Json::Value &data);
    void PasswordRuleCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);

signals:
    void SigWebFailure();
    void SigShowUploadMask(bool blShow);

private:
    void InitUi();
    void InitFormItems();
    void InitFormLayout();
    void ResetMember();
    void SetupRevertableGroup();
    void RequestPasswordRule();
    const FormStyle &Style() const { return FORM_STYLE[m_type]; }

    UserController *m_controller;
    UserData m_user;
    USER_INFO_FORM_TYPE m_type;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_descEdit = nullptr;
    BorvElideLabel *m_descLabel = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvLineEdit *m_confirm = nullptr;
    BorvPasswordInputManager *m_passwordPair = nullptr;
    BorvLangComboBox *m_lang = nullptr;
    PhotoSelector *m_photo = nullptr;
    StatusEditor *m_status = nullptr;
    int m_reqId = 0;
    QList<QLabel *> m_rowLabels;
};
