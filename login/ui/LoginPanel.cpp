#include "login/ui/LoginPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include "desktop/ClientSettings.h"
#include "login/LoginController.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginImage.h"
#include "login/ui/LoginImageRead.h"
#include "login/ui/LoginInfoLabel.h"
#include "login/ui/LoginPanelStyle.h"

namespace LoginPanelFile {
bool HttpsAllowed()
{
    ClientSettingManager *settings = ClientSettingManager::GetInstance();
    return settings && settings->IsHttpsAllowed();
}
}  // namespace LoginPanelFile

class LoginPanel::Private
{
public:
    QWidget *clientLogo = nullptr;
    QWidget *makerLogo = nullptr;
    QWidget *divider = nullptr;
    LoginInputPanel *input = nullptr;
    // The background's tile, read on a pool thread until the first paint takes it, laid on the
    // background colour there: an opaque tile is copied, not blended, over the whole panel.
    std::unique_ptr<LoginImageRead> tileRead;
    QPixmap tile;
    bool shownOnce = false;
    LoginInputPanel::ClientType clientType = LoginInputPanel::CLIENT_LOGIN_WINDOW;
    // Reads the saved password the field's stand-in shows; empty once it was read or replaced.
    std::function<QString()> readPending;

    // The password takes the stand-in's place with its cursor and selection (a field focused by
    // the Tab key has all of it selected, which the next key replaces).
    void ReadPending()
    {
        if (!readPending) {
            return;
        }
        const std::function<QString()> read = std::move(readPending);
        readPending = nullptr;
        QLineEdit *field = input->GetLineEdit(LoginInputPanel::FIELD_PASSWORD);
        const int shownSize = field->text().size();
        const int start = field->selectionStart();
        const int selected = field->selectionLength();
        const int cursor = field->cursorPosition();
        const QString password = read();
        field->setText(password);
        const int size = password.size();
        if (start >= 0 && start < size) {
            const int length = qMin(selected, size - start);
            if (cursor == start) {
                field->setSelection(start + length, -length);
            } else {
                field->setSelection(start, length);
            }
        } else if (cursor < shownSize) {
            field->setCursorPosition(qMin(cursor, size));
        }
    }
};

LoginPanel::LoginPanel(QWidget *parent, LoginInputPanel::ClientType type) : QWidget(parent), d(new Private)
{
    d->clientType = type;
    setObjectName(QStringLiteral("LoginPanel"));
    // One sheet for the panel and its form: each widget's rules are looked up in one sheet fewer
    // than with a sheet of the form's own, when it is made and again at its polish.
    setStyleSheet(LoginPanelStyle::PanelSheet());
    // The pixel ratio the sheet's background image took: the screen's where the panel is made.
    const QScreen *screen = QApplication::screenAt(mapToGlobal(QPoint(0, 0)));
    d->tileRead.reset(new LoginImageRead(LoginPanelStyle::BackgroundTilePath(),
                                         screen ? screen->devicePixelRatio() : qApp->devicePixelRatio(),
                                         QColor(LoginPanelStyle::BACKGROUND_COLOR)));
    setFixedSize(753, 412);
    // It paints every pixel of itself (the tile, or its colour): the window under it then paints
    // none of them first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The logos' images are read on pool threads while the window is built.
    d->clientLogo = new LoginImage(LoginPanelStyle::ClientLogoPath(), this);
    d->clientLogo->setObjectName(QStringLiteral("ClientLogoLabel"));
    d->clientLogo->setGeometry(56, 98, 232, 198);
    d->divider = new QWidget(this);
    d->divider->setObjectName(QStringLiteral("DividerLineWidget"));
    d->divider->setGeometry(353, 52, 1, 296);
    d->makerLogo = new LoginImage(LoginPanelStyle::MakerLogoPath(), this);
    d->makerLogo->setObjectName(QStringLiteral("BorvLogoLabel"));
    d->makerLogo->setGeometry(689, 389, 56, 15);
    d->input = new LoginInputPanel(this, type);
    d->input->setGeometry(416, 82, 275, 330);
    SetIconVisible(!ClientSettings().IsHideVntIcon());
    SlotHttpsOptionChanged();

    UiBaseSignalHelper *helper = &m_signalHelper;
    connect(d->input, &LoginInputPanel::SigStartLogin, helper, &UiBaseSignalHelper::SigStartLogin);
    connect(d->input, &LoginInputPanel::SigCancelLogin, helper, &UiBaseSignalHelper::SigCancelLogin);
    connect(d->input, &LoginInputPanel::SigCancelOtp, helper, &UiBaseSignalHelper::SigCancelOtp);
    connect(d->input, &LoginInputPanel::SigLostPhoneClicked, helper,
            &UiBaseSignalHelper::SigLostPhoneClicked);
    connect(d->input, &LoginInputPanel::SigSearchCrvClicked, this, [this] {
        // The server selection reads and changes the history: the shown login's password is
        // read first.
        ReadPendingPassword();
        emit SigSearchCrv();
    });
    connect(d->input, &LoginInputPanel::SigOpenLoginSetting, this, &LoginPanel::SigOpenLoginSetting);
    if (ClientSettingManager *settings = ClientSettingManager::GetInstance()) {
        connect(settings, &ClientSettingManager::SigHttpsOptionModified, this,
                &LoginPanel::SlotHttpsOptionChanged);
    }
    if (LoginController *controller = LoginController::GetInstance()) {
        connect(controller, &LoginController::SigFinished, this, &LoginPanel::SigClose);
        connect(controller, &LoginController::SigFakeSignedOut, this, &LoginPanel::SigClose);
        controller->BindLoginUi(this);
    }
}

LoginPanel::~LoginPanel() = default;

void LoginPanel::SetLoginButtonEnabled(bool enabled)
{
    d->input->SetButtonEnabled(enabled);
}

void LoginPanel::SetFormEnabled(bool enabled)
{
    d->input->SetFormEnabled(enabled);
}

void LoginPanel::SetFormType(LoginUiBase::FormType type)
{
    d->input->SetFormType(type);
}

LoginUiBase::FormType LoginPanel::GetFormType() const
{
    return d->input->GetFormType();
}

void LoginPanel::SetLoading(bool loading)
{
    d->input->SetLoading(loading);
}

void LoginPanel::HideMessage()
{
    d->input->GetInfoLabel()->hide();
}

void LoginPanel::ShowErrorMessage(const QString &message, const QString &detail, bool showWindow)
{
    d->input->GetInfoLabel()->ShowErrorMessage(message, detail);
    if (showWindow) {
        emit SigShowErrorWindow(detail);
    }
}

void LoginPanel::ShowNormalMessage(const QString &text)
{
    d->input->GetInfoLabel()->ShowNormalMessage(text);
}

void LoginPanel::ShowSslErrorMsg(const char *slotOk, const char *slotCancel)
{
    emit SigShowSslErrorMsg(LoginController::GetInstance(), QString::fromLatin1(slotOk),
                            QString::fromLatin1(slotCancel));
}

void LoginPanel::ShowDualAuthPanel()
{
    emit SigShowDualAuth();
}

void LoginPanel::SetData(const LoginFormData &data)
{
    d->readPending = nullptr;
    d->input->SetLineEditText(LoginInputPanel::FIELD_HOST, data.address);
    d->input->SetLineEditText(LoginInputPanel::FIELD_USERNAME, data.user);
    d->input->SetLineEditText(LoginInputPanel::FIELD_PASSWORD, data.password);
    d->input->SetCheckBoxValue(LoginInputPanel::CHECKBOX_HTTPS, data.https);
}

bool LoginPanel::SetDataPasswordPending(const LoginFormData &data, int length, std::function<QString()> read)
{
    LoginFormData shown = data;
    shown.password = QString(length, QLatin1Char('*'));
    SetData(shown);
    d->readPending = std::move(read);
    d->input->GetLineEdit(LoginInputPanel::FIELD_PASSWORD)->installEventFilter(this);
    return true;
}

void LoginPanel::ReadPendingPassword()
{
    d->ReadPending();
}

bool LoginPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (d->readPending && watched == d->input->GetLineEdit(LoginInputPanel::FIELD_PASSWORD)) {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::ContextMenu:
            case QEvent::DragEnter:
            case QEvent::Drop:
                d->ReadPending();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

LoginFormData LoginPanel::GetData() const
{
    // The stand-in is never handed out: the password it shows is read first.
    d->ReadPending();
    LoginFormData data;
    data.address = d->input->GetLineEditText(LoginInputPanel::FIELD_HOST);
    data.user = d->input->GetLineEditText(LoginInputPanel::FIELD_USERNAME);
    data.password = d->input->GetLineEditText(LoginInputPanel::FIELD_PASSWORD);
    data.https =
        LoginPanelFile::HttpsAllowed() && d->input->GetCheckBoxValue(LoginInputPanel::CHECKBOX_HTTPS);
    data.otpCode = d->input->GetLineEditText(LoginInputPanel::FIELD_OTP);
    data.enableDeviceToken = d->input->GetCheckBoxValue(LoginInputPanel::CHECKBOX_TRUST_DEVICE);
    return data;
}

void LoginPanel::SlotFillCrvInfo(QString strIp, int Port, QString strUsername, QString strPassword,
                                 bool blHttps, bool)
{
    LoginFormData data = GetData();
    data.address = Port > 0 ? QStringLiteral("%1:%2").arg(strIp).arg(Port) : strIp;
    data.user = strUsername;
    data.password = strPassword;
    data.https = blHttps;
    SetData(data);
    if (!strUsername.isEmpty()) {
        FocusPassword();
    } else {
        FocusUsername();
    }
}

void LoginPanel::SlotHttpsOptionChanged()
{
    d->input->SetHttpsCheckboxVisible(LoginPanelFile::HttpsAllowed());
}

void LoginPanel::SetIconVisible(bool visible)
{
    d->makerLogo->setVisible(visible);
}

bool LoginPanel::IsIconVisible() const
{
    return d->makerLogo->isVisibleTo(this);
}

void LoginPanel::SetHttpsCheckboxVisible(bool visible)
{
    d->input->SetHttpsCheckboxVisible(visible);
}

bool LoginPanel::ValidateForm()
{
    return d->input->Validate();
}

bool LoginPanel::IsFormEnabled() const
{
    return d->input->IsFormEnabled();
}

void LoginPanel::StartLogin()
{
    d->input->SlotStartLogin();
}

void LoginPanel::FocusHost()
{
    d->input->FocusLineEdit(LoginInputPanel::FIELD_HOST);
}

void LoginPanel::FocusUsername()
{
    d->input->FocusLineEdit(LoginInputPanel::FIELD_USERNAME);
}

void LoginPanel::FocusPassword()
{
    d->input->FocusLineEdit(LoginInputPanel::FIELD_PASSWORD);
}

void LoginPanel::FocusOtp()
{
    d->input->FocusLineEdit(LoginInputPanel::FIELD_OTP);
}

void LoginPanel::RetranslateUi()
{
    d->input->RetranslateUi();
}

LoginInputPanel *LoginPanel::GetInputPanel() const
{
    return d->input;
}

void LoginPanel::paintEvent(QPaintEvent *)
{
    if (d->tileRead) {
        d->tile = QPixmap::fromImage(d->tileRead->Take());
        d->tileRead.reset();
    }
    // As a sheet's background colour and repeated background image from the top left would draw:
    // the tile holds the colour under it.
    QPainter painter(this);
    if (d->tile.isNull()) {
        painter.fillRect(rect(), LoginPanelStyle::BACKGROUND_COLOR);
        return;
    }
    const QSize tile = d->tile.size() / d->tile.devicePixelRatio();
    painter.drawTiledPixmap(rect(), d->tile, QPoint(tile.width(), tile.height()));
}

void LoginPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (d->shownOnce) {
        return;
    }
    d->shownOnce = true;
    HideMessage();
    if (LoginController *controller = LoginController::GetInstance()) {
        controller->GetPrevSignInStatus();
        if (!d->input->GetLineEditText(LoginInputPanel::FIELD_HOST).isEmpty()) {
            FocusPassword();
        }
        controller->LoginUiShowed();
    }
}
