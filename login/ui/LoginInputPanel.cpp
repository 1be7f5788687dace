#include "login/ui/LoginInputPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/CustomPlaceholderLineEdit.h"
#include "login/ui/LoginButton.h"
#include "login/ui/LoginCheckBox.h"
#include "login/ui/LoginHostEditWidget.h"
#include "login/ui/LoginInfoLabel.h"
#include "login/ui/LoginLineEditWidget.h"
#include "login/ui/LoginPanelStyle.h"
#include "login/ui/LoginStateImageButton.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvWordWrapLabel.h"

namespace LoginInputPanelFile {
bool HttpsAllowed()
{
    ClientSettingManager *settings = ClientSettingManager::GetInstance();
    return settings && settings->IsHttpsAllowed();
}
}  // namespace LoginInputPanelFile

class LoginInputPanel::Private
{
public:
    bool initialised = false;
    LoginUiBase::FormType formType = LoginUiBase::FORM_ACCOUNT;
    LoginHostEditWidget *host = nullptr;
    LoginLineEditWidget *user = nullptr;
    LoginLineEditWidget *password = nullptr;
    LoginLineEditWidget *otp = nullptr;
    QWidget *optionsRow = nullptr;
    QCheckBox *https = nullptr;
    QWidget *optionsDivider = nullptr;
    BorvBaseButton *optionButton = nullptr;
    QCheckBox *trust = nullptr;
    BorvWordWrapLabel *trustLabel = nullptr;
    BorvBaseButton *lostPhone = nullptr;
    LoginButton *back = nullptr;
    LoginButton *login = nullptr;
    LoginInfoLabel *banner = nullptr;
    QWidget *settingsRow = nullptr;
    BorvBaseButton *settingsButton = nullptr;
    ClientType clientType = CLIENT_LOGIN_WINDOW;
    // Whether the login-settings row may show (it follows the form's enabled state).
    bool settingsRowEnabled = true;
    // The form's enabled state, for the code form's parts when they are made.
    bool formEnabled = true;
    bool httpsRowVisible = false;
};

LoginInputPanel::LoginInputPanel(QWidget *parent, ClientType type) : QWidget(parent), d(new Private)
{
    d->clientType = type;
    setObjectName(QStringLiteral("LoginInputPanel"));

    d->host = new LoginHostEditWidget(this);
    d->user = new LoginLineEditWidget(QStringLiteral("UsernameEditWidget"), this);
    d->password = new LoginLineEditWidget(QStringLiteral("PasswordEditWidget"), this);
    d->password->LineEdit()->setEchoMode(QLineEdit::Password);

    d->optionsRow = new QWidget(this);
    auto *options = new QHBoxLayout(d->optionsRow);
    options->setContentsMargins(0, 0, 0, 0);
    d->https = new LoginCheckBox(LoginPanelStyle::CheckBoxImages(), QStringLiteral("HTTPS"), d->optionsRow);
    d->optionsDivider = new QWidget(d->optionsRow);
    d->optionsDivider->setObjectName(QStringLiteral("DividerLineWidget"));
    d->optionsDivider->setFixedSize(1, 24);
    d->optionButton = new LoginStateImageButton(LoginPanelStyle::OptionButtonImages(), d->optionsRow);
    d->optionButton->setObjectName(QStringLiteral("OptionButton"));
    d->optionButton->setFixedSize(24, 24);
    options->addWidget(d->https, 1);
    options->addWidget(d->optionsDivider);
    options->addWidget(d->optionButton);
    d->optionsDivider->setVisible(type == CLIENT_LOGIN_WINDOW);
    d->optionButton->setVisible(type == CLIENT_LOGIN_WINDOW);

    d->login = new LoginButton(this);
    d->banner = new LoginInfoLabel(this);
    d->banner->hide();

    d->settingsRow = new QWidget(this);
    auto *settings = new QHBoxLayout(d->settingsRow);
    settings->setContentsMargins(0, 0, 0, 0);
    d->settingsButton = new BorvBaseButton(d->settingsRow);
    d->settingsButton->setObjectName(QStringLiteral("LoginSettingButton"));
    settings->addStretch();
    settings->addWidget(d->settingsButton);
    d->settingsButton->setVisible(type == CLIENT_LOGIN_APP);

    for (LoginLineEditWidget *field : {static_cast<LoginLineEditWidget *>(d->host), d->user, d->password}) {
        connect(field->LineEdit(), &QLineEdit::returnPressed, this, &LoginInputPanel::SlotStartLogin);
    }
    connect(d->host, &LoginHostEditWidget::SigSearchCrv, this, &LoginInputPanel::SigSearchCrvClicked);
    connect(d->login, &LoginButton::SigClicked, this, &LoginInputPanel::SlotLoginButtonClicked);
    connect(d->optionButton, &QAbstractButton::clicked, this, &LoginInputPanel::SigOpenLoginSetting);
    connect(d->settingsButton, &QAbstractButton::clicked, this, &LoginInputPanel::SigOpenLoginSetting);

    d->httpsRowVisible = LoginInputPanelFile::HttpsAllowed();
    RetranslateUi();
    SetFormType(LoginUiBase::FORM_ACCOUNT);
}

LoginInputPanel::~LoginInputPanel() = default;

void LoginInputPanel::EnsureCodeForm() const
{
    // The code form's parts are made when the code form or one of its parts is first asked for:
    // the sign-in window first shows the password form, and most sign-ins never show the other.
    if (d->otp) {
        return;
    }
    auto *self = const_cast<LoginInputPanel *>(this);
    d->otp = new LoginLineEditWidget(QStringLiteral("OtpEditWidget"), self);
    d->trust = new LoginCheckBox(LoginPanelStyle::CheckBoxImages(), self);
    d->trustLabel = new BorvWordWrapLabel(self);
    d->trustLabel->setObjectName(QStringLiteral("TrustDeviceLabel"));
    d->trustLabel->SetLineHeight(24);
    d->lostPhone = new BorvBaseButton(self);
    d->lostPhone->setObjectName(QStringLiteral("LostPhoneButton"));
    d->lostPhone->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    d->back = new LoginButton(self);
    // Made last, they come last in the focus chain, which is a ring: what now lies between them
    // and the sign-in button is the password form, hidden in the code form.
    connect(d->otp->LineEdit(), &QLineEdit::returnPressed, self, &LoginInputPanel::SlotStartLogin);
    connect(d->back, &LoginButton::SigClicked, self, &LoginInputPanel::SigCancelOtp);
    connect(d->lostPhone, &QAbstractButton::clicked, self, &LoginInputPanel::SigLostPhoneClicked);
    const bool shown = d->formType == LoginUiBase::FORM_OTP;
    for (QWidget *part : CodeFormParts()) {
        part->setEnabled(d->formEnabled);
        part->setVisible(shown);
    }
    RetranslateCodeForm();
}

QList<QWidget *> LoginInputPanel::CodeFormParts() const
{
    if (!d->otp) {
        return {};
    }
    return {d->otp, d->trust, d->trustLabel, d->lostPhone, d->back};
}

void LoginInputPanel::RetranslateCodeForm() const
{
    if (!d->otp) {
        return;
    }
    d->otp->LineEdit()->SetPlaceholderText(StrTable::LoadStr(StrTable::login_otp_placeholder));
    d->back->SetText(StrTable::LoadStr(StrTable::login_back));
    d->trustLabel->SetText(StrTable::LoadStr(StrTable::login_trust_device));
    d->lostPhone->setText(StrTable::LoadStr(StrTable::login_lost_phone));
}

void LoginInputPanel::SetFormType(LoginUiBase::FormType type)
{
    if (d->initialised && type == d->formType) {
        return;
    }
    d->initialised = true;
    d->formType = type;
    const bool account = type == LoginUiBase::FORM_ACCOUNT;
    const bool otp = type == LoginUiBase::FORM_OTP;
    if (otp) {
        EnsureCodeForm();
    }
    d->host->setVisible(account);
    d->user->setVisible(account);
    d->password->setVisible(account);
    d->optionsRow->setVisible(account && d->httpsRowVisible);
    for (QWidget *part : CodeFormParts()) {
        part->setVisible(otp);
    }
    d->login->setVisible(account || otp);
    d->settingsRow->setVisible(account && d->settingsRowEnabled);
    d->banner->hide();
    if (d->otp) {
        d->otp->LineEdit()->clear();
    }
    if (account) {
        BuildPasswordLayout();
    } else if (otp) {
        BuildOtpLayout();
    }
}

LoginUiBase::FormType LoginInputPanel::GetFormType() const
{
    return d->formType;
}

void LoginInputPanel::ReplaceLayout(QVBoxLayout *layout)
{
    // Deleting the old layout keeps the widgets: they belong to the panel, not to the layout.
    delete this->layout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout);
}

void LoginInputPanel::BuildPasswordLayout()
{
    auto *column = new QVBoxLayout;
    const bool optionsShown = !d->optionsRow->isHidden();
    if (!optionsShown) {
        column->addSpacing(20);
    }
    column->addWidget(d->host);
    column->addSpacing(12);
    column->addWidget(d->user);
    column->addSpacing(12);
    column->addWidget(d->password);
    if (optionsShown) {
        column->addSpacing(16);
        column->addWidget(d->optionsRow);
    }
    column->addSpacing(20);
    column->addWidget(d->login);
    column->addSpacing(8);
    column->addWidget(d->banner);
    column->addWidget(d->settingsRow);
    // Only the space below gives and takes: a banner that appears never moves the form above it.
    column->addStretch(1);
    ReplaceLayout(column);
}

void LoginInputPanel::BuildOtpLayout()
{
    auto *column = new QVBoxLayout;
    column->addSpacing(10);
    column->addWidget(d->otp);
    column->addSpacing(16);
    auto *trustRow = new QHBoxLayout;
    trustRow->setAlignment(Qt::AlignTop);
    trustRow->addSpacing(8);
    trustRow->addWidget(d->trust, 0, Qt::AlignTop);
    auto *trustText = new QVBoxLayout;
    trustText->addWidget(d->trustLabel);
    trustRow->addLayout(trustText, 1);
    column->addLayout(trustRow);
    column->addSpacing(20);
    column->addWidget(d->login);
    column->addSpacing(8);
    column->addWidget(d->back);
    column->addSpacing(8);
    auto *lostRow = new QHBoxLayout;
    lostRow->addWidget(d->lostPhone);
    lostRow->addStretch();
    column->addLayout(lostRow);
    column->addSpacing(8);
    column->addWidget(d->banner);
    // Only the space below the banner gives and takes: a banner that appears never moves the
    // form above it.
    column->addStretch(1);
    ReplaceLayout(column);
    FocusLineEdit(FIELD_OTP);
}

void LoginInputPanel::SetFormEnabled(bool enabled)
{
    d->formEnabled = enabled;
    for (QWidget *widget : {static_cast<QWidget *>(d->host), static_cast<QWidget *>(d->user),
                            static_cast<QWidget *>(d->password), d->optionsRow, d->settingsRow}) {
        widget->setEnabled(enabled);
    }
    for (QWidget *part : CodeFormParts()) {
        part->setEnabled(enabled);
    }
    d->settingsRowEnabled = enabled;
    d->settingsRow->setVisible(enabled && d->formType == LoginUiBase::FORM_ACCOUNT);
}

bool LoginInputPanel::IsFormEnabled() const
{
    return d->host->isEnabled();
}

void LoginInputPanel::SetButtonEnabled(bool enabled)
{
    d->login->setEnabled(enabled);
}

bool LoginInputPanel::IsButtonEnabled() const
{
    return d->login->isEnabled();
}

void LoginInputPanel::SetLoading(bool loading)
{
    SetFormEnabled(!loading);
    if (loading) {
        d->banner->ShowLoading();
        d->login->SetText(StrTable::LoadStr(StrTable::vtry_common_common_cancel));
    } else {
        d->banner->StopLoading();
        d->login->SetText(StrTable::LoadStr(StrTable::login_sign_in));
    }
}

bool LoginInputPanel::Validate()
{
    if (d->formType != LoginUiBase::FORM_OTP) {
        return true;
    }
    static const QRegularExpression codeForm(QStringLiteral("^([0-9]{6}|[0-9]{8})$"));
    if (codeForm.match(GetLineEditText(FIELD_OTP)).hasMatch()) {
        return true;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Otp format is invalid.");
    d->banner->ShowErrorMessage(StrTable::LoadStr(StrTable::login_otp_wrong_input_format), QString());
    return false;
}

void LoginInputPanel::StripApplicationAlias()
{
    const QString original = d->host->LineEdit()->text();
    const int slash = original.indexOf(QLatin1Char('/'));
    if (slash <= 0) {
        return;
    }
    const QString host = original.left(slash);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG,
             "Stripping application alias, original host = [%s], modified host = [%s]",
             original.toUtf8().constData(), host.toUtf8().constData());
    d->host->LineEdit()->setText(host);
}

void LoginInputPanel::SlotStartLogin()
{
    if (!Validate()) {
        return;
    }
    StripApplicationAlias();
    emit SigStartLogin();
}

void LoginInputPanel::SlotLoginButtonClicked()
{
    if (IsFormEnabled()) {
        SlotStartLogin();
        return;
    }
    d->banner->hide();
    emit SigCancelLogin();
}

void LoginInputPanel::SetHttpsCheckboxVisible(bool visible)
{
    d->httpsRowVisible = visible;
    d->optionsRow->setVisible(visible && d->formType == LoginUiBase::FORM_ACCOUNT);
    if (d->formType == LoginUiBase::FORM_ACCOUNT) {
        BuildPasswordLayout();
    }
}

bool LoginInputPanel::IsHttpsCheckboxVisible() const
{
    return d->httpsRowVisible;
}

QLineEdit *LoginInputPanel::GetLineEdit(LineEditField field) const
{
    LoginLineEditWidget *widget = nullptr;
    switch (field) {
        case FIELD_HOST:
            widget = d->host;
            break;
        case FIELD_USERNAME:
            widget = d->user;
            break;
        case FIELD_PASSWORD:
            widget = d->password;
            break;
        case FIELD_OTP:
            EnsureCodeForm();
            widget = d->otp;
            break;
    }
    if (!widget) {
        return nullptr;
    }
    widget->LineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    return widget->LineEdit();
}

void LoginInputPanel::FocusLineEdit(LineEditField field)
{
    if (QLineEdit *edit = GetLineEdit(field)) {
        edit->setFocus(Qt::OtherFocusReason);
    }
}

void LoginInputPanel::SetLineEditText(LineEditField field, const QString &text)
{
    if (QLineEdit *edit = GetLineEdit(field)) {
        edit->setText(text);
    }
}

QString LoginInputPanel::GetLineEditText(LineEditField field) const
{
    if (field == FIELD_OTP && !d->otp) {
        return QString();
    }
    QLineEdit *edit = GetLineEdit(field);
    return edit ? edit->text() : QString();
}

QCheckBox *LoginInputPanel::GetCheckBox(CheckBoxField field) const
{
    if (field == CHECKBOX_HTTPS) {
        return d->https;
    }
    EnsureCodeForm();
    return d->trust;
}

void LoginInputPanel::SetCheckBoxValue(CheckBoxField field, bool checked)
{
    GetCheckBox(field)->setChecked(checked);
}

bool LoginInputPanel::GetCheckBoxValue(CheckBoxField field) const
{
    if (field == CHECKBOX_TRUST_DEVICE && !d->trust) {
        return false;
    }
    return GetCheckBox(field)->isChecked();
}

LoginInfoLabel *LoginInputPanel::GetInfoLabel() const
{
    return d->banner;
}

QString LoginInputPanel::GetLoginButtonText() const
{
    return d->login->GetText();
}

QWidget *LoginInputPanel::GetPart(const QString &role) const
{
    if (role == QLatin1String("lostPhone") || role == QLatin1String("back") ||
        role == QLatin1String("trustLabel")) {
        EnsureCodeForm();
    }
    const QHash<QString, QWidget *> parts{{QStringLiteral("search"), d->host->SearchButton()},
                                          {QStringLiteral("option"), d->optionButton},
                                          {QStringLiteral("settingsLink"), d->settingsButton},
                                          {QStringLiteral("lostPhone"), d->lostPhone},
                                          {QStringLiteral("back"), d->back},
                                          {QStringLiteral("login"), d->login},
                                          {QStringLiteral("trustLabel"), d->trustLabel},
                                          {QStringLiteral("optionsRow"), d->optionsRow},
                                          {QStringLiteral("settingsRow"), d->settingsRow}};
    return parts.value(role);
}

void LoginInputPanel::RetranslateUi()
{
    d->host->LineEdit()->SetPlaceholderText(StrTable::LoadStr(StrTable::login_address_placeholder));
    d->user->LineEdit()->SetPlaceholderText(StrTable::LoadStr(StrTable::vtry_common_common_user));
    d->password->LineEdit()->SetPlaceholderText(StrTable::LoadStr(StrTable::vtry_common_password));
    d->login->SetText(
        StrTable::LoadStr(IsFormEnabled() ? StrTable::login_sign_in : StrTable::vtry_common_common_cancel));
    // The link shows only in the stand-alone sign-in app; in the sign-in window it stays hidden,
    // and laying its text out would load a font engine of its size that nothing there paints.
    if (d->clientType == CLIENT_LOGIN_APP) {
        d->settingsButton->setText(StrTable::LoadStr(StrTable::login_settings_link));
    }
    d->banner->RetranslateUi();
    RetranslateCodeForm();
}
