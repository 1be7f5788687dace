// The apps gallery's notification SMS tab and its provider wizard ("Notification SMS"), each in a
// window of its own: the SMS tab with the built-in provider (its API ID row shown) and with an
// own provider (no API ID row), both with the placeholder passwords; the provider wizard's first
// page with a short and with a long sample URL.

#include <QGridLayout>
#include <QLabel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/notification/NotifySmsProviderMainPage.h"
#include "apps/notification/NotifySmsProviderWizard.h"
#include "apps/notification/NotifySmsWidget.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/window/BorvBaseWindow.h"

namespace NotificationSmsSectionFile {

// Used for the settings as well as the provider list, so both reach the tab in the form of a
// parsed reply.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The \/ is JSON's escape for a slash and disappears in parsing. Only the first URL has an api_id
// parameter. The two names are what SmsWindow is called with, so renaming a provider here means
// changing those calls too.
const char kProviders[] = R"({"list":[{"id":1,"name":"clickatell",
  "fullUrl":"https:\/\/gw.sms-builtin.example/http/sendmsg?user=demo&password=demo&api_id=3301&to=1&text=Hello+world"},
  {"id":2,"name":"TextRelay","fullUrl":"http:\/\/sms.textrelay.example:8080/send?login=ops&pw=x&dest=1&msg=Hello%20world"}]})";
// The %1 is filled with the provider's name by QString::arg before the text is parsed. The name
// goes in unescaped, so it must not contain a quote or a backslash.
const char kSettings[] = R"({"smsEnable":true,"smsProvider":"%1","userName":"ops","password":"","confirmPassword":"",
  "primaryPhonePrefix":"+","primaryPhoneCode":"1","primaryPhoneNumber":"5550101","secondaryPhonePrefix":"",
  "secondaryPhoneCode":"","secondaryPhoneNumber":"","setMinMessageInterval":true,"minMessageInterval":5})";

// Each logical row takes two grid rows, the label in row * 2 and the window right below it: row 0
// uses grid rows 0 and 1. The window is made visible here because setParent leaves it hidden.
BorvBaseWindow *Frame(QWidget *parent, QGridLayout *grid, int row, int column, const QString &label)
{
    grid->addWidget(new QLabel(label, parent), row * 2, column, Qt::AlignBottom);
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    window->setParent(parent);
    window->SetTitle(QStringLiteral("Notification"));
    window->setFixedSize(880, 520);
    grid->addWidget(window, row * 2 + 1, column, Qt::AlignTop);
    window->setVisible(true);
    return window;
}

// Fills one SMS tab from two replies: the settings, which name the chosen provider, and then the
// list in which that name is found.
void SmsWindow(QWidget *parent, QGridLayout *grid, int column, const char *provider, const QString &label)
{
    BorvBaseWindow *window = Frame(parent, grid, 0, column, label);
    auto *panel = new NotifySmsWidget(window->GetContent());
    window->AddContent(panel);
    // The bytes are kept in a local variable so that the pointer from constData stays valid while
    // Parse reads it.
    const QByteArray settings = QString::fromLatin1(kSettings).arg(QLatin1String(provider)).toUtf8();
    panel->SmsSettingLoadCallBack(true, Parse(settings.constData()), Json::Value(), nullptr);
    panel->SmsProviderLoadCallBack(true, Parse(kProviders), Json::Value(), nullptr);
    panel->SlotUpdateSyncCrvm(false);
    // Comes last, when the settings, the providers and the CRVM state have all been handed over,
    // so the form is refreshed from the complete set.
    panel->UpdateForm();
}

// Places its label and wizard in grid rows 2 and 3 directly, without Frame, as the wizard is
// itself the window to show. Those are the rows that Frame would use for row 1.
NotifySmsProviderWizard *Wizard(QWidget *parent, QGridLayout *grid, int column, const QString &label,
                                const QString &url)
{
    grid->addWidget(new QLabel(label, parent), 2, column, Qt::AlignBottom);
    auto *wizard = new NotifySmsProviderWizard({QStringLiteral("clickatell")}, NotifySmsProviderInfo(),
                                               PROVIDER_MODE_ADD, false);
    // Closing the wizard must not delete it while the gallery page still owns it, so closing only
    // hides it.
    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    // This drops the window flags and hides the wizard, so it sits inside the page and needs
    // setVisible after it has been placed.
    wizard->setParent(parent);
    wizard->GetMainPage()->GetNameEdit()->setText(QStringLiteral("Gateway long name"));
    wizard->GetMainPage()->GetUrlEdit()->setPlainText(url);
    grid->addWidget(wizard, 3, column, Qt::AlignTop);
    wizard->setVisible(true);
    return wizard;
}

QWidget *SmsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    SmsWindow(page, grid, 0, "clickatell", QStringLiteral("SMS, built-in provider with API ID"));
    SmsWindow(page, grid, 1, "TextRelay", QStringLiteral("SMS, own provider"));
    Wizard(page, grid, 0, QStringLiteral("Provider wizard, description"),
           QStringLiteral("https://sms.example.net/send?u=ops&p=pw&to=1&m=Hello+world"));
    // The adjacent literals join into one URL without a break. It has five parameters against four
    // in the short sample, two of them with very long names, and one of them is api_id.
    Wizard(page, grid, 1, QStringLiteral("Provider wizard, a long sample URL"),
        QStringLiteral("https://sms.example.net/send?username_of_the_account_at_the_gateway=operations-desk"
                       "&p=pw&destination_phone_number_with_country_code=15550100&m=Hello+world&api_id=3301"));
    // Rows 0 to 3 and columns 0 and 1 are taken; the empty row 4 and column 2 absorb the spare
    // room.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace NotificationSmsSectionFile

// Stands outside the namespace, hence the qualified name. Only the function's address is passed,
// so the page's widgets are not created during static initialization.
const GallerySection kNotificationSms(QStringLiteral("Notification SMS"), &NotificationSmsSectionFile::SmsPage);
