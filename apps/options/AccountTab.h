#pragma once
// The account tab of the personal options: the signed-in user's name, description, password with
// confirmation and display language as the server's "LoadOptions" gives them
// (ApplyUserSetting), the check of a new password against the server's policy
// (CheckPwdStrengh, answered by SigCheckPwdStrenghDone) and the save of the account
// (SaveUserInfo, answered by SigSaveUserInfoDone; IsSaveFinished is false in between).
//
// The account kind is the session's "USER_AUTH_TYPE", read once at construction: kind 1 edits
// its description, kind 8 (directory account) changes its password on the page the server
// names, every other kind shows its description read-only. The server fills the two password
// fields with a fixed dummy pair that stands for "unchanged"; it is sent back as it is when the
// user leaves the fields alone. Passwords travel only in the encrypted parameters and never
// reach the journal. The controls exist from construction. GUI thread only.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;
class Destructible;
class OptionsConfirmPwdValidator;
class OptionsPwdValidator;

class AccountTab : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static const char *const kDummyPassword;
    static const char *const kDummyConfirmPassword;

    enum AuthKind : int
    {
        AUTH_KIND_LOCAL = 1,
        AUTH_KIND_DIRECTORY = 8,
    };

    // owner: the options window (message boxes go over it; null: over this tab).
    AccountTab(QWidget *parent, QWidget *owner);
    ~AccountTab() override;

    void RetranslateUi();
    // Fills the tab from the data of the "LoadOptions" reply.
    void ApplyUserSetting(const Json::Value &reply);
    bool IsPasswordDirty();
    bool IsLegal();
    void CheckPwdStrengh();
    void SaveUserInfo();
    bool IsSaveFinished() const { return m_saveFinished; }
    // The outcome of the last save (true before any); the options window sets it back after
    // reporting, and leaves the tab uncommitted while it is false.
    bool IsSaveSuccess() const { return m_saveSuccess; }
    void SetSaveSuccess(bool success) { m_saveSuccess = success; }
    int GetAuthKind() const { return m_authKind; }
    // The code of the first language whose display name is name; "def" when none is.
    QString GetLangAbbre(const QString &name) const;
    // The language table: (code, display name) in the chooser's order.
    QList<QPair<QString, QString>> GetLangTable() const { return m_langTable; }
    // Sets the five row labels' minimum width (the options window calls it when it hosts the tab).
    void SetLabelMinWidth(int width);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    // For the window's tests and screenshots.
    BorvElideLabel *GetNameLabel() const { return m_name; }
    BorvLineEdit *GetDescEdit() const { return m_descEdit; }
    BorvElideLabel *GetDescLabel() const { return m_descLabel; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvLineEdit *GetConfirmEdit() const { return m_confirm; }
    BorvComboBox *GetLangCombo() const { return m_lang; }
    BorvElideLabel *GetLinkLabel() const { return m_link; }
    OptionsPwdValidator *GetPwdValidator() const { return m_pwdValidator; }
    OptionsConfirmPwdValidator *GetConfirmValidator() const { return m_confirmValidator; }

signals:
    void SigSaveUserInfoDone();
    void SigCheckPwdStrenghDone(bool ok);

public slots:
    void SlotValidatePwd();

private:
    void InitLangTable();
    void InitUi();
    void FillLangCombo();
    QString Description() const;
    QWidget *MsgParent();
    void OpenLink(const QString &url);
    void CheckPwdBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    QPointer<QWidget> m_owner;
    int m_authKind = 0;
    bool m_saveFinished = true;
    bool m_saveSuccess = true;
    QList<QPair<QString, QString>> m_langTable;
    QList<BorvElideLabel *> m_rowLabels;
    BorvElideLabel *m_name = nullptr;
    BorvLineEdit *m_descEdit = nullptr;
    BorvElideLabel *m_descLabel = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvLineEdit *m_confirm = nullptr;
    BorvComboBox *m_lang = nullptr;
    BorvElideLabel *m_link = nullptr;
    OptionsPwdValidator *m_pwdValidator = nullptr;
    OptionsConfirmPwdValidator *m_confirmValidator = nullptr;
    int m_checkReqId = 0;
    int m_saveReqId = 0;
};
