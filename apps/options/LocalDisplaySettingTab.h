#pragma once
// The local display tab of the personal options, for an administrator signed in to a recorder
// with a monitor of its own: whether its local display signs in by itself ("Stay signed in" of
// its login screen) and with which user name and password. LoadSetting reads the server's values
// ("GetAutoLogin"), the test button checks name and password ("CheckLogin"), SaveSetting stores
// them ("SetAutoLogin") and offers to restart the local display ("AddOns" "Restart").
//
// Contract: the password is sent only inside the encrypted parameters, its field keeps password
// echo, and neither it nor any parameter or reply of these calls reaches the journal. Saving
// clears IsSavingFinished until the answer, sets IsSaveSuccess to the outcome, commits only on
// success, and always ends with SigSaveUserInfoDone. With the box unchecked the tab is legal
// whatever the fields hold. GUI thread only.

#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvCheckBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvLineEdit;
class BorvSyncPanel;
class Destructible;
class OptionsPwdValidator;
class QLabel;

class LocalDisplaySettingTab : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kNameMaxLength = 32;
    static constexpr int kPasswordMaxLength = 127;
    // "service" of the local display for "AddOns" "Restart".
    static constexpr int kLocalDisplayService = 6;

    // owner: the options window (message boxes go over it; null: over this tab).
    LocalDisplaySettingTab(QWidget *parent, QWidget *owner);
    ~LocalDisplaySettingTab() override;

    void RetranslateUi();
    // Sends "GetAutoLogin"; returns its request id.
    int LoadSetting();
    void SaveSetting();
    bool IsLegal();
    bool IsSavingFinished() const { return m_savingFinished; }
    bool IsSaveSuccess() const { return m_saveSuccess; }
    void SetSaveSuccess(bool success) { m_saveSuccess = success; }

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    // For tests and screenshots.
    BorvCheckBox *GetAutoLoginBox() const { return m_autoLogin; }
    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvSyncPanel *GetSyncPanel() const { return m_sync; }

public slots:
    void SlotTestPassword();

signals:
    void SigSaveUserInfoDone();

private:
    QWidget *MsgParent();
    void LoadBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void TestBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SetFieldsEnabled(bool enabled);

    QPointer<QWidget> m_owner;
    BorvFieldSet *m_fieldSet = nullptr;
    QLabel *m_desc = nullptr;
    BorvCheckBox *m_autoLogin = nullptr;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvElideLabel *m_passwordLabel = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_password = nullptr;
    OptionsPwdValidator *m_pwdValidator = nullptr;
    BorvSyncPanel *m_sync = nullptr;
    bool m_savingFinished = true;
    bool m_saveSuccess = true;
    int m_loadReqId = 0;
    int m_testReqId = 0;
    int m_saveReqId = 0;
};
