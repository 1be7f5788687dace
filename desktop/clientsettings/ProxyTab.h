#pragma once
// The Proxy page: no proxy, the system's proxy, or a manual address and port with optional
// authentication. Every keystroke and toggle saves; values are saved as typed. The password field
// echoes as a password. GUI thread only.

#include "desktop/clientsettings/ClientSettingsTab.h"

class BorvButtonGroup;
class BorvCheckBox;
class BorvElideLabel;
class BorvLineEdit;
class BorvRadioButton;
class ClientSettingsDialog;
class QLabel;

class ProxyTab : public ClientSettingsTab
{
    Q_OBJECT
public:
    ProxyTab(QWidget *parent, ClientSettingsDialog *dialog);

    void SetSettingsToFields(const ClientSettings &settings) override;
    void GetSettingsFromFields(ClientSettings &settings) override;
    void RetranslateUi() override;

    BorvRadioButton *GetNoProxy() const { return m_none; }
    BorvRadioButton *GetAutoDetect() const { return m_auto; }
    BorvRadioButton *GetManual() const { return m_manual; }
    BorvLineEdit *GetAddressEdit() const { return m_address; }
    BorvLineEdit *GetPortEdit() const { return m_port; }
    BorvCheckBox *GetAuthBox() const { return m_auth; }
    BorvLineEdit *GetUserEdit() const { return m_user; }
    BorvLineEdit *GetPasswordEdit() const { return m_password; }

public slots:
    void SlotUpdateStatus();

private:
    void SetAuthWidgetsEnabled(bool enabled);

    BorvRadioButton *m_none = nullptr;
    BorvRadioButton *m_auto = nullptr;
    BorvRadioButton *m_manual = nullptr;
    BorvButtonGroup *m_group = nullptr;
    BorvElideLabel *m_addressLabel = nullptr;
    BorvLineEdit *m_address = nullptr;
    QLabel *m_portLabel = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvCheckBox *m_auth = nullptr;
    QLabel *m_userLabel = nullptr;
    BorvLineEdit *m_user = nullptr;
    QLabel *m_passwordLabel = nullptr;
    BorvLineEdit *m_password = nullptr;
};
