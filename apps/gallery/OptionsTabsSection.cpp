// Gallery section "Options tabs": the account tab of a local account (a new password that breaks
// the rules and a confirmation that differs), of a directory account (the link to its own page)
// and of an account the server keeps unchanged; the preference tab and the advanced tab filled
// from a stored desktop, side by side as the personal options window will host them.

#include <QGridLayout>
#include <QLabel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/options/AccountTab.h"
#include "apps/options/AdvancedTab.h"
#include "apps/options/PreferenceTab.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"

namespace OptionsTabsSectionFile {

// The size of every framed tab, except that the advanced tab is enlarged after framing.
constexpr int kTabWidth = 520;
constexpr int kTabHeight = 330;

// Builds the account reply the cases share; callers change single members afterwards, such as
// editable or pageUrl. The rules ask for mixed case, a digit and at least 8 characters, and the
// sample passwords typed on the page are chosen against exactly these. Indexing the missing
// passwdRules member creates it as an object.
Json::Value Reply(const char *name, const char *description)
{
    Json::Value reply;
    reply["username"] = name;
    reply["fullname"] = description;
    reply["password"] = "24682468";
    reply["password2"] = "13571357";
    reply["lang"] = "enu";
    reply["editable"] = true;
    reply["passwdRules"]["mixed_case"] = true;
    reply["passwdRules"]["included_numeric_char"] = true;
    reply["passwdRules"]["min_length_enable"] = true;
    reply["passwdRules"]["min_length"] = 8;
    return reply;
}

// Puts the caption in grid row row * 2 and the tab in the next one, so row 2 uses grid rows 4 and
// 5. It sets the size as well, so a different size has to be set after this call.
QWidget *Framed(QWidget *tab, const QString &caption, QWidget *parent, QGridLayout *grid, int row, int column)
{
    auto *title = new QLabel(caption, parent);
    title->setStyleSheet(QStringLiteral("color: #8A939A; font-size: 11px;"));
    tab->setFixedSize(kTabWidth, kTabHeight);
    // setStyleSheet replaces the whole sheet, so the tab's own rules are put in front of the added
    // one to keep them.
    tab->setStyleSheet(tab->styleSheet() + QStringLiteral("AccountTab, PreferenceTab{background:#FFFFFF;}"));
    tab->setAutoFillBackground(true);
    grid->addWidget(title, row * 2, column);
    grid->addWidget(tab, row * 2 + 1, column);
    return tab;
}

// The authentication type lives in the shared session, not in the tab, and each call overwrites
// the previous one. It must therefore be set before the tab is constructed and filled.
AccountTab *Account(QWidget *parent, int kind, const Json::Value &reply)
{
    GlobalStore::GetSession()->SetVarData(QStringLiteral("USER_AUTH_TYPE"), kind);
    auto *tab = new AccountTab(parent, nullptr);
    tab->ApplyUserSetting(reply);
    // Committed before the page types anything, so text entered later counts as a change on top of
    // the loaded reply.
    tab->CommitChange();
    tab->SetLabelMinWidth(130);
    return tab;
}

QWidget *OptionsTabsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);

    AccountTab *local = Account(page, 1, Reply("alice", "Night shift"));
    // Five small letters miss all three rules: no capital, no digit and fewer than 8 characters.
    // The confirmation below is a different word.
    local->GetPasswordEdit()->setText(QStringLiteral("short"));
    local->GetConfirmEdit()->setText(QStringLiteral("other"));
    // The result is not used; the call is there to run the check on the typed text.
    local->IsLegal();
    Framed(local, QStringLiteral("Account, local (new password breaks the rules)"), page, grid, 0, 0);

    Json::Value directory = Reply("dana", "Directory account");
    // The {0} is left in the URL and the address travels beside it in serverAddr, so putting the
    // two together is up to the tab.
    directory["pageUrl"] = "https://{0}/directory/password";
    directory["serverAddr"] = "192.0.2.10";
    Framed(Account(page, 8, directory), QStringLiteral("Account, directory"), page, grid, 0, 1);

    AccountTab *admin = Account(page, 1, Reply("admin", "System default administrator"));
    // Has a capital, a small letter and a digit, so of the three rules only the length fails, with
    // 3 characters against 8.
    admin->GetPasswordEdit()->setText(QStringLiteral("Ab1"));
    admin->IsLegal();
    Framed(admin, QStringLiteral("Account, admin (minimal length)"), page, grid, 1, 0);

    Json::Value lockedReply = Reply("kim", "Kept by the server");
    lockedReply["editable"] = false;
    Framed(Account(page, 2, lockedReply), QStringLiteral("Account, not editable"), page, grid, 1, 1);

    // The instance has to exist before GetInstance is used below. Both remaining tabs take their
    // values from it, as their ApplyUserSetting has no argument.
    UserSettingMgr::CreateInstance();
    Json::Value document;
    document["Desktop"]["enableDefApp"] = true;
    // The stored form is the application's class name and not its enum value, converted because
    // Json::Value takes no QString.
    document["Desktop"]["defaultApp"] = BorvAppFactory::GetAppClassName(APP_LIVEVIEW).toStdString();
    document["Desktop"]["defaultAppFullScreen"] = true;
    document["Desktop"]["enableAlertPanel"] = true;
    document["Desktop"]["rememberWindowState"] = true;
    document["Desktop"]["autoLogoutEnable"] = true;
    document["Desktop"]["autoLogoutIdleDuration"] = 30;
    document["Desktop"]["hideMouseDuration"] = 60;
    UserSettingMgr::GetInstance()->SetUserSetting(document);
    auto *preference = new PreferenceTab(page, nullptr);
    preference->ApplyUserSetting();
    Framed(preference, QStringLiteral("Preferences"), page, grid, 2, 0);
    auto *advanced = new AdvancedTab(page);
    advanced->ApplyUserSetting();
    // Typed over the stored 30 minutes, so it has to come after ApplyUserSetting and before the
    // check.
    advanced->GetMinutesEdit()->setText(QStringLiteral("0"));
    advanced->IsLegal();
    Framed(advanced, QStringLiteral("Advanced (auto logout minutes illegal)"), page, grid, 2, 1);
    // Replaces the 520 by 330 that Framed has just set with 580 by 470; placed before Framed it
    // would have no effect.
    advanced->setFixedSize(kTabWidth + 60, 470);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace OptionsTabsSectionFile

static const GallerySection kOptionsTabs(QStringLiteral("Options tabs"), &OptionsTabsSectionFile::OptionsTabsPage);
