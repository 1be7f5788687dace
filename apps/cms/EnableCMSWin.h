#pragma once
// Switches central management on for a found server whose central management is off: it shows
// the server, takes an administrator account of it and asks the host ("SlavecrvWizard"
// "Enable", server id 0, "adminPasswd" sent encrypted) to make it a recording server (slave
// mode 0) or a failover server (slave mode 1). A server without the Windows file service is
// asked about first; failover mode passes through the count-down window (DoubleConfirmWin).
// Success emits SigEnableDone with the record as given and closes; a refusal shows its error
// text and leaves the typed values for another OK. The window is masked while its request is out,
// so only one is ever outstanding. The password is never logged. Deletes itself when closed.
// GUI thread only.

#include <QPointer>

#include <json/json.h>

#include "apps/cms/CrvRecord.h"
#include "webapi/Destructible.h"
#include "widget/window/BorvWindow.h"

class BorvCheckBox;
class BorvFieldSet;
class BorvLineEdit;
class DoubleConfirmWin;
class QLabel;

class EnableCMSWin : public BorvWindow
{
    Q_OBJECT
public:
    EnableCMSWin(const CrvRecord &record, int slaveMode);

    Json::Value Export() const;
    void CheckFailover();
    void SendEnableCms();
    void EnableBack(bool success, const Json::Value &reply, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

    const CrvRecord &GetRecord() const { return m_record; }
    int GetSlaveMode() const { return m_slaveMode; }
    BorvLineEdit *GetUserField() const { return m_user; }
    BorvLineEdit *GetPasswordField() const { return m_password; }
    BorvCheckBox *GetMaskedCheckBox() const { return m_masked; }
    BorvFieldSet *GetAdvFieldSet() const { return m_adv; }
    QLabel *GetNameLabel() const { return m_nameLabel; }
    // The count-down window opened by the last OK in failover mode (null when none is open).
    DoubleConfirmWin *GetConfirmWin() const;

signals:
    void SigEnableDone(const CrvRecord &Record);

public slots:
    void SlotEnableCmsProcess();

private:
    void InitFieldSetSysInfo();
    void InitFieldSetAdv();
    void InitLayout();
    void InitButton();

    CrvRecord m_record;
    int m_slaveMode = 0;
    BorvLineEdit *m_user = nullptr;
    BorvLineEdit *m_password = nullptr;
    BorvCheckBox *m_masked = nullptr;
    BorvFieldSet *m_info = nullptr;
    BorvFieldSet *m_adv = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_ipLabel = nullptr;
    QPointer<DoubleConfirmWin> m_confirm;
};
