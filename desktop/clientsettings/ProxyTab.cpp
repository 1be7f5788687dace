/*
 * Builds the proxy form and carries its values between the widgets and a ClientSettings object.
 * The constructor makes the widgets without texts; RetranslateUi supplies those.
 * SetSettingsToFields fills the form with signals blocked, then calls SlotUpdateStatus once to
 * bring the enabled states in line with the chosen mode. GetSettingsFromFields reads the same
 * widgets back. User edits reach the outside through SigSettingsChanged alone.
 */
#include "desktop/clientsettings/ProxyTab.h"

#include <QGridLayout>
#include <QLabel>

#include "desktop/ClientSettings.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

ProxyTab::ProxyTab(QWidget *parent, ClientSettingsDialog *) : ClientSettingsTab(parent)
{
    m_none = new BorvRadioButton(this);
    m_auto = new BorvRadioButton(this);
    m_manual = new BorvRadioButton(this);
    m_group = new BorvButtonGroup(this);
    m_group->addButton(m_none);
    m_group->addButton(m_auto);
    m_group->addButton(m_manual);
    m_group->SetDefault(m_none);
    m_addressLabel = new BorvElideLabel(this);
    m_address = new BorvLineEdit(this, VTYPE_HOST, true, 128);
    m_portLabel = new QLabel(this);
    m_port = new BorvLineEdit(this, VTYPE_PORT, true, 5);
    m_auth = new BorvCheckBox(this);
    m_userLabel = new QLabel(this);
    m_user = new BorvLineEdit(this, VTYPE_NONE, true, 0);
    m_passwordLabel = new QLabel(this);
    m_password = new BorvLineEdit(this, VTYPE_NONE, true, 0);
    m_password->setEchoMode(QLineEdit::Password);

    // The radio buttons and the authentication box span four columns. Column 0 is the indent of
    // the fields below them, column 3 takes the spare width and the empty row 8 the spare height.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_none, 0, 0, 1, 4);
    grid->addWidget(m_auto, 1, 0, 1, 4);
    grid->addWidget(m_manual, 2, 0, 1, 4);
    grid->addWidget(m_addressLabel, 3, 1);
    grid->addWidget(m_address, 3, 2);
    grid->addWidget(m_portLabel, 4, 1);
    grid->addWidget(m_port, 4, 2);
    grid->addWidget(m_auth, 5, 0, 1, 4);
    grid->addWidget(m_userLabel, 6, 1);
    grid->addWidget(m_user, 6, 2);
    grid->addWidget(m_passwordLabel, 7, 1);
    grid->addWidget(m_password, 7, 2);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 100);
    grid->setColumnMinimumWidth(2, 300);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);

    // m_none needs no connection here: picking it switches off whichever of the other two was on,
    // and that button's toggled signal runs the update.
    connect(m_auto, &QAbstractButton::toggled, this, &ProxyTab::SlotUpdateStatus);
    connect(m_manual, &QAbstractButton::toggled, this, &ProxyTab::SlotUpdateStatus);
    connect(m_auth, &QAbstractButton::toggled, this, &ProxyTab::SetAuthWidgetsEnabled);
    // textChanged also fires when code sets a text, which is why SetSettingsToFields blocks the
    // widgets while it fills them.
    for (BorvLineEdit *edit : {m_address, m_port, m_user, m_password}) {
        connect(edit, &QLineEdit::textChanged, this, &ClientSettingsTab::SigSettingsChanged);
    }
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{m_none, m_auto, m_manual, m_auth}) {
        connect(button, &QAbstractButton::toggled, this, &ClientSettingsTab::SigSettingsChanged);
    }
}

void ProxyTab::RetranslateUi()
{
    m_none->setText(StrTable::LoadStr(StrTable::vtry_client_setting_proxy_none));
    m_auto->setText(StrTable::LoadStr(StrTable::vtry_client_setting_proxy_auto));
    m_manual->setText(StrTable::LoadStr(StrTable::vtry_client_setting_proxy_manual));
    m_addressLabel->setText(StrTable::LoadStr(StrTable::vtry_client_setting_proxy_server));
    m_portLabel->setText(StrTable::LoadStr(StrTable::vtry_common_port));
    m_auth->setText(StrTable::LoadStr(StrTable::vtry_client_setting_proxy_auth));
    m_userLabel->setText(StrTable::LoadStr(StrTable::vtry_common_account_user_name));
    m_passwordLabel->setText(StrTable::LoadStr(StrTable::vtry_common_password));
}

void ProxyTab::SetSettingsToFields(const ClientSettings &settings)
{
    {
        // Filling is no change to save; the enabling follows below.
        const QSignalBlocker b1(m_none), b2(m_auto), b3(m_manual), b4(m_address), b5(m_port), b6(m_auth),
            b7(m_user), b8(m_password);
        // Type 1 is automatic and 2 manual; 0 and unknown numbers fall back to no proxy.
        switch (settings.GetProxyType()) {
        case 1:
            m_auto->setChecked(true);
            break;
        case 2:
            m_manual->setChecked(true);
            break;
        default:
            m_none->setChecked(true);
            break;
        }
        const QString ip = settings.GetProxyIp();
        m_address->setText(ip == QLatin1String("0.0.0.0") ? QString() : ip);
        // A port below 1 shows as an empty field, which GetSettingsFromFields turns back into 0.
        m_port->setText(settings.GetProxyPort() >= 1 ? QString::number(settings.GetProxyPort()) : QString());
        m_auth->setChecked(settings.IsProxyAuthEnabled());
        m_user->setText(settings.GetProxyAuthUserName());
        m_password->setText(settings.GetProxyAuthPasswd());
    }
    // The blocked toggled signals did not run this, so the enabling is brought up to date by hand
    // once the blockers are gone.
    SlotUpdateStatus();
}

// Disabled fields are read too, so switching to no proxy keeps the address, port and account for a
// later switch back.
void ProxyTab::GetSettingsFromFields(ClientSettings &settings)
{
    settings.SetProxyType(m_manual->isChecked() ? 2 : (m_auto->isChecked() ? 1 : 0));
    settings.SetProxyIp(m_address->text());
    bool ok = false;
    const int port = m_port->text().toInt(&ok);
    // Empty or non-numeric text leaves ok false and stores 0; "8080" stores 8080.
    settings.SetProxyPort(ok ? port : 0);
    settings.SetProxyAuthEnabled(m_auth->isChecked());
    settings.SetProxyAuthUserName(m_user->text());
    settings.SetProxyAuthPasswd(m_password->text());
}

void ProxyTab::SetAuthWidgetsEnabled(bool enabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_userLabel, m_user, m_passwordLabel, m_password}) {
        widget->setEnabled(enabled);
    }
}

// The address and port follow the manual mode alone. Authentication is open to both proxy modes,
// and its account fields also need the box checked. With no proxy the box keeps its check mark but
// is disabled, so the fields come back as they were.
void ProxyTab::SlotUpdateStatus()
{
    const bool manual = m_manual->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{m_addressLabel, m_address, m_portLabel, m_port}) {
        widget->setEnabled(manual);
    }
    const bool noProxy = m_none->isChecked();
    m_auth->setEnabled(!noProxy);
    SetAuthWidgetsEnabled(m_auth->isChecked() && !noProxy);
}
