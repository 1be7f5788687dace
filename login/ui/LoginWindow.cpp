/*
 * Builds the sign-in window around a LoginPanel and turns the panel's request signals into dialogs
 * and message boxes. The constructor makes the connections; each slot then opens its dialog with
 * show() and returns at once, so answers arrive later through signals. A chosen server goes
 * straight to the panel, and a saved settings change comes back through SlotSettingsChanged.
 */
#include "login/ui/LoginWindow.h"

#include <QVBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/ClientSettings.h"
#include "desktop/GpuDeviceStatus.h"
#include "login/dualauth/DualAuthDialog.h"
#include "login/dualauth/DualAuthInitHelper.h"
#include "login/ui/LoginPanel.h"
#include "login/ui/LoginWindowUtils.h"
#include "login/ui/select/ServerSelectionDialog.h"
#include "strings/StrTable.h"
#include "widget/window/MainDialogBase.h"

LoginWindow::LoginWindow(QWidget *parent)
    : QWidget(parent), m_panel(nullptr), m_dualAuthHelper(new DualAuthInitHelper(this))
{
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowTitle(StrTable::LoadStr(StrTable::vtry_client_app_name));
    // Closing destroys the window, so it must live on the heap, and a plain pointer to it dangles
    // after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_panel = new LoginPanel(this, LoginInputPanel::CLIENT_LOGIN_WINDOW);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel, 1);
    connect(m_panel, &LoginPanel::SigClose, this, &QWidget::close);
    connect(m_panel, &LoginPanel::SigOpenLoginSetting, this, &LoginWindow::SlotOpenLoginSetting);
    connect(m_panel, &LoginPanel::SigShowSslErrorMsg, this, &LoginWindow::SlotShowSslErrorMsg);
    connect(m_panel, &LoginPanel::SigSearchCrv, this, &LoginWindow::SlotSearchCrv);
    connect(m_panel, &LoginPanel::SigShowDualAuth, this, &LoginWindow::SlotShowDualAuth);
    connect(m_panel, &LoginPanel::SigShowErrorWindow, this, &LoginWindow::SlotShowErrorWindow);
    // The order matters: the panel takes its preferred size, the window then fits itself around
    // it, and only that result is frozen. Fixing the size earlier would freeze a size that ignores
    // the panel.
    m_panel->adjustSize();
    adjustSize();
    setFixedSize(size());
}

const QSet<QString> &LoginWindow::StyleClasses()
{
    // Type selectors in a Qt style sheet also match subclasses, so a rule for QWidget reaches
    // every widget here; that is why base classes stand beside the concrete ones. A widget class
    // added to the window needs its own name and those of its bases in this set.
    static const QSet<QString> classes{
        QStringLiteral("BorvBaseButton"),
        QStringLiteral("BorvWordWrapLabel"),
        QStringLiteral("CustomPlaceholderLineEdit"),
        QStringLiteral("LoginButton"),
        QStringLiteral("LoginCheckBox"),
        QStringLiteral("LoginHostEditWidget"),
        QStringLiteral("LoginInfoLabel"),
        QStringLiteral("LoginInputPanel"),
        QStringLiteral("LoginLineEditWidget"),
        QStringLiteral("LoginPanel"),
        QStringLiteral("LoginWindow"),
        QStringLiteral("QAbstractButton"),
        QStringLiteral("QCheckBox"),
        QStringLiteral("QFrame"),
        QStringLiteral("QLabel"),
        QStringLiteral("QLineEdit"),
        QStringLiteral("QObject"),
        QStringLiteral("QPushButton"),
        QStringLiteral("QWidget"),
    };
    return classes;
}

const QSet<QString> &LoginWindow::StyleNames()
{
    // These are matched against objectName(), as the constructor sets it for "LoginWindow", so
    // renaming an object means changing its entry too.
    static const QSet<QString> names{
        QStringLiteral("BorvLogoLabel"),      QStringLiteral("ClientLogoLabel"),
        QStringLiteral("DividerLineWidget"),  QStringLiteral("HostEditWidget"),
        QStringLiteral("IconLabel"),          QStringLiteral("InfoButton"),
        QStringLiteral("InfoTextLabel"),      QStringLiteral("LoginButtonBase"),
        QStringLiteral("LoginButtonLabel"),   QStringLiteral("LoginInfoLabel"),
        QStringLiteral("LoginInputPanel"),    QStringLiteral("LoginPanel"),
        QStringLiteral("LoginSettingButton"), QStringLiteral("LoginWindow"),
        QStringLiteral("LostPhoneButton"),    QStringLiteral("OptionButton"),
        QStringLiteral("OtpEditWidget"),      QStringLiteral("PasswordEditWidget"),
        QStringLiteral("SearchButton"),       QStringLiteral("TrustDeviceLabel"),
        QStringLiteral("UsernameEditWidget"),
    };
    return names;
}

void LoginWindow::ShowNormalLoginDialog(int screen)
{
    // Moving the window and clearing an old message come before show(), so neither change is seen
    // on screen.
    LoginWindowUtils::CenterOnScreen(this, screen);
    m_panel->HideMessage();
    show();
    raise();
    activateWindow();
}

void LoginWindow::RetranslateUi()
{
    m_panel->RetranslateUi();
}

void LoginWindow::SlotShowErrorWindow(const QString &strMessage)
{
    LoginWindowUtils::ShowErrorBox(this, strMessage);
}

void LoginWindow::SlotSearchCrv()
{
    auto *dialog = new ServerSelectionDialog(this);
    // The window takes no part in the choice: the dialog's signal fills the panel directly.
    connect(dialog, &ServerSelectionDialog::SigCrvSelected, m_panel, &LoginPanel::SlotFillCrvInfo);
    dialog->show();
}

void LoginWindow::SlotShowDualAuth()
{
    // The helper belongs to the window, not to the dialog, so each dialog opened from here is
    // given the same one.
    auto *dialog = new DualAuthDialog(this, m_dualAuthHelper);
    dialog->show();
}

void LoginWindow::SlotOpenLoginSetting()
{
    // Without a main dialog or a settings window the request is dropped silently.
    MainDialogBase *main = GetMainDialog();
    QWidget *dialog = main ? main->GetClientSettingsWindow() : nullptr;
    if (!dialog) {
        return;
    }
    // The settings dialog tells about a save by its "SigSettingsChanged()" signal, when it has one.
    if (dialog->metaObject()->indexOfSignal("SigSettingsChanged()") >= 0) {
        // The dialog is known only as a QWidget, hence the connection by signature string. The
        // unique flag matters when the same dialog is handed out again: after opening it twice,
        // one save still runs the slot once.
        connect(dialog, SIGNAL(SigSettingsChanged()), this, SLOT(SlotSettingsChanged()),
                Qt::UniqueConnection);
    }
    dialog->show();
    dialog->raise();
}

void LoginWindow::SlotSettingsChanged()
{
    // The setting says "hide" and the panel takes "visible", hence the negation. The settings
    // object is made anew for each call.
    m_panel->SetIconVisible(!ClientSettings().IsHideVntIcon());
}

void LoginWindow::SlotShowSslErrorMsg(QObject *pObject, QString strSlotOk, QString strSlotCancel)
{
    LoginWindowUtils::ShowSslErrorBox(this, pObject, strSlotOk, strSlotCancel);
}

void LoginWindow::showEvent(QShowEvent *event)
{
    // Qt may also deliver a show event when a minimised window is restored, so the steps below can
    // run more than once per window.
    QWidget::showEvent(event);
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_NOTICE, "Sign-in window shown");
    GpuDeviceStatus::Get()->CheckCapability(this);
}
