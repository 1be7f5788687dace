// The apps gallery's users app: the user list with its add hint (no accounts), a full page of
// 120 accounts, a keyword and the synchronisation overlay; the group list empty, filtered to
// nothing and full; and its windows: the group editor, the add-group wizard's pages and the
// advanced tab; the privilege profile tab with rows and with its empty hint, and the profile
// editor on a custom and on a built-in profile. Each list has a controller of its own fed with an
// "Enum" reply.

#include <QMap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/user/GroupAddWizard.h"
#include "apps/user/GroupEditor.h"
#include "apps/user/GroupInfoPage.h"
#include "apps/user/GroupListWidget.h"
#include "apps/user/ProfileEditor.h"
#include "apps/user/ProfileListWidget.h"
#include "apps/user/UserAdvancedWidget.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/EditPrivilegeSectionPage.h"
#include "apps/user/GroupProfileSelectPage.h"
#include "apps/user/ViewProfilePage.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace UsersAppSectionFile {

// Derives every account field from the index i by remainders, so equal arguments give equal data.
// For i = 8 the account has id 9, uid 1032, name user9, status 1 and privilege 2. With accounts at
// 0 both loops are skipped, yet "Account" is still an empty array, not null.
Json::Value Reply(int accounts, bool groups)
{
    Json::Value reply(Json::objectValue);
    Json::Value &list = reply["Account"] = Json::Value(Json::arrayValue);
    const char *descs[] = {"Front desk", "Night-shift operator", "Warehouse supervisor", "Site manager"};
    for (int i = 0; i < accounts; ++i) {
        Json::Value a(Json::objectValue);
        a["id"] = i + 1;
        a["uid"] = 1024 + i;
        a["user"] = i == 0 ? std::string("admin") : "user" + std::to_string(i + 1);
        a["fullname"] = descs[i % 4];
        a["privilege"] = i % 5 == 0 ? 1 : 2;
        a["status"] = 1 + i % 4;
        // The test picks the same rows as status 4, since 1 + i % 4 is 4 exactly when i % 4 is 3.
        // Change the two together.
        a["expiredDate"] = i % 4 == 3 ? "2027/06/30" : "";
        a["authType"] = i % 7 == 6 ? 2 : 1;
        // Shares the i % 5 == 0 test with privilege and privProfileName: i = 0, 5, 10 and so on
        // are administrators. The ids 1 and 2 have to match the entries of "ProfList" below.
        a["privProfileId"] = i % 5 == 0 ? 1 : 2;
        a["privProfileName"] = i % 5 == 0 ? "admin" : "user";
        list.append(a);
    }
    // Counted from the values the accounts were given above.
    QMap<QString, int> tally;
    // Seeds all six counters, so a reply without accounts still carries each key with a 0.
    for (const char *key : {"managerCnt", "spectatorCnt", "normalCnt", "unexpiredCnt", "disabledCnt", "expiredCnt"}) {
        tally[QLatin1String(key)] = 0;
    }
    // Order matters: entry i % 4 must describe status 1 + i % 4, as the accounts were given it.
    const char *statusKeys[] = {"normalCnt", "disabledCnt", "expiredCnt", "unexpiredCnt"};
    for (int i = 0; i < accounts; ++i) {
        // Each account is counted twice, once by privilege and once by status. For 120 accounts
        // that gives 24 managers, 96 spectators and 30 in each status; for 3 accounts it gives 1
        // and 2, with unexpiredCnt left at 0.
        ++tally[QLatin1String(i % 5 == 0 ? "managerCnt" : "spectatorCnt")];
        ++tally[QLatin1String(statusKeys[i % 4])];
    }
    Json::Value counts(Json::objectValue);
    for (auto it = tally.cbegin(); it != tally.cend(); ++it) {
        counts[it.key().toStdString()] = it.value();
    }
    reply["catogInfo"] = counts;
    // The text is a raw string, so the double backslash reaches the JSON parser, which turns it
    // into the single one in corp\security. Without groups an empty array is parsed, so "Group" is
    // present in both cases.
    VTRYJson::Parse(groups ? R"([
        {"id": 1, "name": "administrators", "desc": "The server's administrators", "authType": 1, "privProfileId": 1, "privProfileName": "admin", "privilege": 1},
        {"id": 2, "name": "users", "desc": "Every local account", "authType": 1, "privProfileId": 2, "privProfileName": "user", "privilege": 2},
        {"id": 3, "name": "night-shift", "desc": "Operators of the night shift", "authType": 1, "privProfileId": 3, "privProfileName": "Operators", "privilege": 2},
        {"id": 4, "name": "corp\\security", "desc": "Directory group of the security team", "authType": 2, "privProfileId": 3, "privProfileName": "Operators", "privilege": 2}])"
                           : "[]",
                    reply["Group"]);
    // Added whatever the arguments are, so even a reply without accounts and groups brings three
    // profiles. Accounts refer to ids 1 and 2, groups also to 3.
    VTRYJson::Parse(R"([{"id": 1, "name": "admin", "privilege": 1}, {"id": 2, "name": "user", "privilege": 2},
                        {"id": 3, "name": "Operators", "privilege": 2}])",
                    reply["ProfList"]);
    reply["blAccountNumOverLimit"] = false;
    reply["isEnableDomain"] = true;
    return reply;
}

// Gives the caller a controller that is already loaded. The host is a child of the page and is
// hidden explicitly, because Qt shows a parent's other children along with it and this empty
// widget would then lie over the page's corner.
UserController *Controller(QWidget *page, int accounts, bool groups)
{
    auto *host = new QWidget(page);
    host->hide();
    auto *controller = new UserController(host);
    // Hands the reply straight to the callback, so the data is in place before a list is built on
    // the controller.
    controller->EnumCallback(true, Reply(accounts, groups), Json::Value(), {});
    return controller;
}

// The box starts without a parent; the layout the caller adds it to takes it over, just as this
// box's layout takes over the label and the content.
QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(title));
    // A default QSize() is -1 by -1 and so not valid: passing it leaves the content at the size
    // its own layout asks for.
    if (size.isValid()) {
        content->setFixedSize(size);
    }
    layout->addWidget(content);
    return box;
}

// Turns a top-level window into an ordinary child widget, so that it can be placed in a layout.
QWidget *Embedded(QWidget *page, BorvBaseWindow *window)
{
    // Closing the window from its own buttons then just hides it, and pointers to it stay valid as
    // long as the page lives.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    // Qt::Widget clears the window type and hints. Changing parent or flags hides a widget, so
    // show() has to come after both.
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

// Builds the list on a controller of its own, then plays the signals of a load by hand. Each call
// makes a new controller, so the overlay of one list cannot appear in another.
QWidget *UserList(QWidget *page, int accounts, const QString &keyword, bool syncing)
{
    UserController *controller = Controller(page, accounts, true);
    auto *list = new UserListWidget(nullptr, controller, nullptr);
    // A signal reaches just the objects connected when it is emitted, so the list must be
    // constructed before this point.
    emit controller->SigLoadStarted();
    emit controller->SigLoadDone();
    list->GetFilterBox()->setText(keyword);
    // Raised after the load has finished, so the overlay lies over a filled list.
    if (syncing) {
        emit controller->SigSetSyncPanelVisible(true);
    }
    return list;
}

// Always loads three accounts; the flag decides between four groups and none.
QWidget *GroupList(QWidget *page, bool groups, const QString &keyword)
{
    UserController *controller = Controller(page, 3, groups);
    auto *list = new GroupListWidget(nullptr, controller, nullptr);
    emit controller->SigLoadDone();
    if (!keyword.isEmpty()) {
        // Looks the filter bar up by type through all descendants and takes the first one found.
        // The lookup is done just for a non-empty keyword.
        list->findChild<BorvFilterTextBar *>()->setText(keyword);
    }
    return list;
}

// Stacks the four user lists at one fixed size, so they can be compared directly.
QWidget *ListsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    const QSize size(1100, 290);
    column->addWidget(Titled(QStringLiteral("User list: no accounts (add hint)"), UserList(page, 0, QString(), false), size));
    column->addWidget(Titled(QStringLiteral("User list: 120 accounts, first page"), UserList(page, 120, QString(), false), size));
    // The generated names run from user2 to user120, as the first account is admin. Those
    // containing "user1" are user10 to user19 and user100 to user120, 31 in all.
    column->addWidget(Titled(QStringLiteral("User list: keyword \"user1\""), UserList(page, 120, QStringLiteral("user1"), false), size));
    column->addWidget(Titled(QStringLiteral("User list: directory synchronising"), UserList(page, 40, QString(), true), size));
    // Takes the spare height, so the lists stay together at the top.
    column->addStretch(1);
    return page;
}

QWidget *GroupsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    const QSize size(900, 250);
    column->addWidget(Titled(QStringLiteral("Groups: none (add hint)"), GroupList(page, false, QString()), size));
    column->addWidget(Titled(QStringLiteral("Groups: four, one from a directory"), GroupList(page, true, QString()), size));
    // "zzz" occurs in none of the four names or descriptions; a new group in Reply() must keep it
    // so.
    column->addWidget(Titled(QStringLiteral("Groups: keyword matching nothing"), GroupList(page, true, QStringLiteral("zzz")), size));
    column->addStretch(1);
    return page;
}

// Does by hand what is needed to show a wizard page outside its wizard. The wizard is set first,
// so that initialisation can already reach it.
QWidget *Page(BorvWizardPage *page, BorvWizard *wizard)
{
    page->SetWizard(wizard);
    page->InitializePage();
    return page;
}

// Places the editor, the single wizard pages and the advanced tab in one grid, sharing one
// controller. The pages also share one wizard, which is never added to the grid.
QWidget *WindowsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    UserController *controller = Controller(page, 3, true);
    auto *grid = new QGridLayout(page);
    auto *editor = new GroupEditor(controller);
    // Group 3 is night-shift, which uses the custom profile 3.
    editor->FromData(controller->GetGroupById(3));
    grid->addWidget(Titled(QStringLiteral("Group editor"), Embedded(page, editor), QSize()), 0, 0, 2, 1);
    auto *wizard = new GroupAddWizard(controller);
    Embedded(page, wizard);
    // Embedded() has just shown the wizard; it is hidden again because it serves only as the
    // pages' common owner of field values and would otherwise cover the grid.
    wizard->hide();
    const QSize pageSize(500, 260);
    grid->addWidget(Titled(QStringLiteral("Wizard: group information"), Page(new GroupInfoPage(controller), wizard),
                           pageSize), 0, 1);
    grid->addWidget(Titled(QStringLiteral("Wizard: profile choice"), Page(new GroupProfileSelectPage(controller), wizard),
                           pageSize), 0, 2);
    grid->addWidget(Titled(QStringLiteral("Wizard: new profile's name"), Page(new CreateProfilePage(controller, 4), wizard),
                           pageSize), 1, 1);
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    // value() with a default falls back to SECTION_CAMERA if the section list is empty, where
    // indexing would fail.
    grid->addWidget(Titled(QStringLiteral("Wizard: a section"),
                           Page(new EditPrivilegeSectionPage(sections.value(0, Privilege::SECTION_CAMERA), 5, 0), wizard),
                           pageSize), 1, 2);
    // Must come before the view page is initialised below, so that the wizard already holds the
    // chosen profile, "Operators", by then.
    wizard->OnFieldChanged(QStringLiteral("profile"), controller->GetProfileById(3).Data());
    auto *view = new ViewProfilePage(0);
    grid->addWidget(Titled(QStringLiteral("Wizard: the chosen profile"), Page(view, wizard), pageSize), 2, 1);
    auto *advanced = new UserAdvancedWidget(nullptr);
    grid->addWidget(Titled(QStringLiteral("Advanced tab"), advanced, QSize(620, 300)), 2, 0);
    // The first showing loads; the reply follows (the gallery has no server).
    QObject::connect(
        advanced, &UserAdvancedWidget::SigMask, advanced,
        [advanced] {
            // The connection is queued, so this runs from the event loop after the code that
            // emitted SigMask has returned. A direct connection would deliver the reply in the
            // middle of the request.
            Json::Value reply(Json::objectValue);
            reply["privUnionType"] = 1;
            advanced->LoadCallback(true, reply, Json::Value(), {});
        },
        Qt::QueuedConnection);
    return page;
}

// Shows the tab and both editors from one loaded controller, and the empty tab from a second one.
QWidget *ProfilesPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    UserController *full = Controller(page, 3, true);
    Json::Value profiles;
    VTRYJson::Parse(R"([{"id": 1, "name": "admin", "privilege": 1, "userNum": 2, "desc": "Every object"},
        {"id": 2, "name": "user", "privilege": 2, "userNum": 14},
        {"id": 3, "name": "Operators", "privilege": 2, "userNum": 5, "desc": "Lobby cameras"},
        {"id": 4, "name": "Site Managers", "privilege": 1, "userNum": 1, "desc": "Both sites"},
        {"id": 5, "name": "Night Watch", "privilege": 2, "userNum": 0, "desc": ""}])",
                    profiles);
    // A second reply with "ProfList" alone, sent because the profiles from Controller() carry
    // neither userNum nor desc. The rows cover a missing desc, an empty one and a userNum of 0.
    Json::Value reply(Json::objectValue);
    reply["ProfList"] = profiles;
    full->EnumCallback(true, reply, Json::Value(), {});
    auto *tab = new ProfileListWidget(nullptr, full, nullptr);
    emit full->SigLoadDone();
    grid->addWidget(Titled(QStringLiteral("Profiles: five, the first selected"), tab, QSize(900, 300)), 0, 0);
    UserController *none = Controller(page, 0, false);
    // Controller() brings three profiles even with no accounts and no groups, so the hint needs a
    // further reply whose "ProfList" is an explicit empty array.
    Json::Value empty(Json::objectValue);
    empty["ProfList"] = Json::Value(Json::arrayValue);
    none->EnumCallback(true, empty, Json::Value(), {});
    auto *emptyTab = new ProfileListWidget(nullptr, none, nullptr);
    emit none->SigLoadDone();
    grid->addWidget(Titled(QStringLiteral("Profiles: none (hint)"), emptyTab, QSize(900, 200)), 1, 0);
    auto *custom = new ProfileEditor(full);
    // Id 3 is in both replies sent to this controller; the second gives it its desc and userNum.
    custom->SetProfile(full->GetProfileById(3));
    grid->addWidget(Titled(QStringLiteral("Profile editor: a custom profile"), Embedded(page, custom), QSize(900, 480)),
                    0, 1);
    auto *builtIn = new ProfileEditor(full);
    builtIn->SetProfile(full->GetProfileById(1));
    grid->addWidget(Titled(QStringLiteral("Profile editor: a built-in profile (read-only)"), Embedded(page, builtIn),
                           QSize(900, 480)),
                    1, 1);
    return page;
}

}  // namespace UsersAppSectionFile

// Passes the address of the page function without calling it: static objects are set up before
// main(), when there is no QApplication yet and no widget may be created.
static const GallerySection kUsersLists(QStringLiteral("Users app lists"), &UsersAppSectionFile::ListsPage);
static const GallerySection kUsersGroups(QStringLiteral("Users app groups"), &UsersAppSectionFile::GroupsPage);
static const GallerySection kUsersProfiles(QStringLiteral("Users app profiles"), &UsersAppSectionFile::ProfilesPage);
static const GallerySection kUsersWindows(QStringLiteral("Users app windows"), &UsersAppSectionFile::WindowsPage);
