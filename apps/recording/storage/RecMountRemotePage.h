#pragma once
// The remote storage wizard's page for a new CIFS mount: the server (on a central-management
// host only), the local folder of that server chosen in its folder browser (at most 200
// characters; a change of server empties it), the remote folder (at most 127), the account
// (none of the characters an account name may not hold can be typed) and its password (at most
// 127, shown as bullets), and whether to mount at start-up. Only the remote folder and the local
// folder are required.

#include <QPointer>
#include <QString>

#include <json/forwards.h>

#include "apps/recording/storage/FolderSetting.h"
#include "widget/window/BorvWizardPage.h"

class BorvCheckBox;
class BorvComboBox;
class BorvLineEdit;
class RecStorageController;

class RecMountRemotePage : public BorvWizardPage
{
    Q_OBJECT
public:
    static constexpr int kMaxLocalFolder = 200;
    static constexpr int kMaxField = 127;
    // The characters an account name cannot hold.
    static const QString &ExcludedUserChars();

    explicit RecMountRemotePage(RecStorageController *controller, QWidget *parent = nullptr);

    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    FolderSetting GetSaveParams(Json::Value &params) const;

    BorvComboBox *GetSourceCombo() const { return m_source; }
    BorvLineEdit *GetLocalEdit() const { return m_local; }
    BorvLineEdit *GetRemoteEdit() const { return m_remote; }
    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }
    BorvCheckBox *GetAutoMountBox() const { return m_autoMount; }

public slots:
    void SlotBrowse();
    void SlotDirSelected(QString strDirPath, QString strDirRealPath);

private:
    QPointer<RecStorageController> m_controller;
    BorvComboBox *m_source = nullptr;
    BorvLineEdit *m_local = nullptr;
    BorvLineEdit *m_remote = nullptr;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvCheckBox *m_autoMount = nullptr;
    QString m_mountPoint;
};
