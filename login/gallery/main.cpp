// Developer gallery of the login windows: the login panel in both forms and both hosts, with
// its loading and error banners, and the open-in-new-window loading dialog, on one page:
//   xvfb-run -a -s "-screen 0 1700x1500x24" build/bin/login-gallery --screenshot login.png
// No login controller exists here, so nothing signs in. Without --screenshot the page stays
// open until it is closed.

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimeLine>
#include <QTimer>
#include <QVBoxLayout>

#include "core/DpiInfo.h"
#include "login/settings/ClientSettingManager.h"
#include "login/ui/LoginInfoLabel.h"
#include "login/ui/LoginInputPanel.h"
#include "login/ui/LoginPanel.h"
#include "login/ui/OpenInNewWinLoginDialog.h"
#include "skin/UiEnvironment.h"
#include "strings/StrTable.h"

namespace {

QGroupBox *Section(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

LoginPanel *FilledPanel(LoginInputPanel::ClientType type)
{
    auto *panel = new LoginPanel(nullptr, type);
    LoginFormData form;
    form.address = QStringLiteral("corvale.example:5001");
    form.user = QStringLiteral("admin");
    form.password = QStringLiteral("password");
    panel->SetData(form);
    return panel;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the page and quit."), QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.addHelpOption();
    parser.process(app);

    UiEnvironment::Init();
    // The desktop client's login settings (HTTPS allowed: the option row shows).
    ClientSettingManager::CreateInstance();

    QScrollArea scroll;
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("GalleryPage"));
    page->setStyleSheet(QStringLiteral("QWidget#GalleryPage { background: #F2F4F5; }"));
    auto *grid = new QGridLayout(page);

    LoginPanel *password = FilledPanel(LoginInputPanel::CLIENT_LOGIN_WINDOW);
    grid->addWidget(Section(QStringLiteral("Login panel: password form (login window)"), password, page), 0,
                    0);

    LoginPanel *code = FilledPanel(LoginInputPanel::CLIENT_LOGIN_WINDOW);
    code->SetFormType(LoginUiBase::FORM_OTP);
    code->GetInputPanel()->SetLineEditText(LoginInputPanel::FIELD_OTP, QStringLiteral("12345"));
    grid->addWidget(Section(QStringLiteral("One-time-code form, invalid code"), code, page), 0, 1);

    LoginPanel *loading = FilledPanel(LoginInputPanel::CLIENT_LOGIN_WINDOW);
    grid->addWidget(Section(QStringLiteral("Loading (sign-in button cancels)"), loading, page), 1, 0);

    LoginPanel *error = FilledPanel(LoginInputPanel::CLIENT_LOGIN_APP);
    grid->addWidget(
        Section(QStringLiteral("Error banner with detail (login app: settings link)"), error, page), 1, 1);

    auto *dialog = new OpenInNewWinLoginDialog();
    dialog->setWindowFlags(Qt::Widget);
    dialog->SetLoading(true);
    dialog->TimeLine()->setPaused(true);
    dialog->TimeLine()->setCurrentTime(900);
    grid->addWidget(Section(QStringLiteral("Open-in-new-window sign-in dialog"), dialog, page), 2, 0,
                    Qt::AlignLeft | Qt::AlignTop);

    scroll.setWidget(page);
    scroll.setWidgetResizable(true);
    scroll.setWindowTitle(QStringLiteral("Login windows gallery"));
    scroll.resize(page->sizeHint().width() + 30, qMin(page->sizeHint().height() + 10, 1450));
    scroll.show();
    // The banners after the first show, which hides them (as the login window does).
    code->GetInputPanel()->Validate();
    loading->SetLoading(true);
    LoginInfoLabel *banner = loading->GetInputPanel()->GetInfoLabel();
    banner->TimeLine()->setPaused(true);
    banner->TimeLine()->setCurrentTime(1000);
    error->ShowErrorMessage(StrTable::LoadStr(StrTable::login_error_cantlogin),
                            StrTable::LoadStr(StrTable::login_failed), false);

    int result = 0;
    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        QTimer::singleShot(300, &app, [&]() {
            result = page->grab().save(path) ? 0 : 1;
            app.quit();
        });
        app.exec();
    } else {
        result = app.exec();
    }
    ClientSettingManager::FreeInstance();
    DpiInfo::FreeInstance();
    return result;
}
