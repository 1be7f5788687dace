// The apps gallery's account windows of the users app: the account form in its three types (add,
// edit of a local account, the reduced view of a directory account), the status editor's states
// (enabled, disabled now, disabled from a date), the photo selector without a photo and with a
// large and a small one, the user editor, both profile selection pages (users, groups with None),
// and the profile selector on a custom profile, a built-in one and None. A controller of its own
// is fed with an "Enum" reply; the gallery has no server, so no rules or photos arrive.

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/user/GroupAddWizard.h"
#include "apps/user/GroupProfileSelectPage.h"
#include "apps/user/GroupProfileSelector.h"
#include "apps/user/PhotoSelector.h"
#include "apps/user/StatusEditor.h"
#include "apps/user/UserAddWizard.h"
#include "apps/user/UserController.h"
#include "apps/user/UserEditor.h"
#include "apps/user/UserInfoForm.h"
#include "apps/user/UserProfileSelectPage.h"
#include "apps/user/UserProfileSelector.h"
#include "core/VTRYJson.h"

namespace UserAccountsSectionFile {

// One parsed reply supplies the accounts, groups and profiles for a whole page, so both page
// functions call Controller before they build anything else. FormsPage fills forms, status
// editors, photo selectors and the user editor through FromData, while SelectorsPage sets up
// wizard pages and profile selectors by id. Titled wraps a widget with its caption, and Embedded
// first turns a window into a plain child of the page. The ids the pages use (users 2, 3 and 500,
// group 3) must stay in the reply, and each page has a controller of its own.
UserController *Controller(QWidget *page)
{
    // Belongs to the page and goes with it. It is in no layout, so without hide() it would lie
    // over the page's top left corner.
    auto *host = new QWidget(page);
    host->hide();
    auto *controller = new UserController(host);
    Json::Value reply;
    // The records depend on each other: users 2 and 500 both name profile 3, which the
    // shared-profile selector needs, user 3 names profile 2, and group 3 has -2 with an empty
    // profile name for the None case. In the raw string the two backslashes reach the JSON parser
    // as an escape, so the account name is corp\alice.
    VTRYJson::Parse(R"({
        "Account": [
            {"id": 1, "uid": 1024, "user": "admin", "fullname": "Site administrator", "lang": "enu", "status": 1,
             "authType": 1, "privProfileId": 1, "privProfileName": "All-Object Manager", "privilege": 1},
            {"id": 2, "uid": 1025, "user": "operator", "fullname": "Night-shift operator", "lang": "enu",
             "status": 3, "expiredDate": "2027/06/30", "authType": 1, "privProfileId": 3,
             "privProfileName": "Operators", "privilege": 2},
            {"id": 3, "uid": 1026, "user": "viewer", "fullname": "Front desk", "lang": "ger", "status": 2,
             "authType": 1, "privProfileId": 2, "privProfileName": "All-Object Spectator", "privilege": 2},
            {"id": 500, "uid": 5000, "user": "corp\\alice", "fullname": "Directory account", "lang": "enu",
             "status": 1, "authType": 2, "privProfileId": 3, "privProfileName": "Operators", "privilege": 2}],
        "Group": [
            {"id": 3, "name": "night-shift", "desc": "Operators of the night shift", "authType": 1,
             "privProfileId": -2, "privProfileName": "", "privilege": 2}],
        "ProfList": [
            {"id": 1, "name": "All-Object Manager", "privilege": 1, "userNum": 1, "desc": "Every object"},
            {"id": 2, "name": "All-Object Spectator", "privilege": 2, "userNum": 1, "desc": "Sees every object"},
            {"id": 3, "name": "Operators", "privilege": 2, "userNum": 2, "desc": "Lobby cameras"}],
        "catogInfo": {"managerCnt": 1, "spectatorCnt": 3, "normalCnt": 2, "unexpiredCnt": 0, "disabledCnt": 1,
                      "expiredCnt": 1},
        "blAccountNumOverLimit": false, "isEnableDomain": true})",
                    reply);
    // Delivers the reply directly, as a finished request would, so that GetUserById can find the
    // accounts as soon as this function returns.
    controller->EnumCallback(true, reply, Json::Value(), {});
    return controller;
}

QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(title));
    // A default QSize() is -1 by -1 and not valid, so such content keeps the size its layout gives
    // it; a real size is fixed. Adding the content to the layout also moves it under box, even if
    // it was created with the page as parent.
    if (size.isValid()) {
        content->setFixedSize(size);
    }
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// Makes a top-level window part of the page. Delete-on-close is switched off so that closing it
// from its own buttons hides it without destroying it. The order matters: setParent and
// setWindowFlags both hide the widget, so show() has to come last. A caller that wants the window
// hidden must hide it after this call.
QWidget *Embedded(QWidget *page, BorvBaseWindow *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

QWidget *Form(QWidget *page, UserController *controller, USER_INFO_FORM_TYPE type, int userId)
{
    auto *form = new UserInfoForm(controller, type, page);
    // A userId of 0 stands for no account and gives an empty UserData, as the add form needs;
    // other ids are looked up in the controller.
    form->FromData(userId ? controller->GetUserById(userId) : UserData());
    return form;
}

QWidget *Status(QWidget *page, int status, const QString &date)
{
    auto *editor = new StatusEditor(page);
    // Uses the same keys and date format as the account records of the reply, so a status can be
    // shown without an account for it. The date is empty for 1 and 2 and filled for 3, as in
    // 2030/01/31.
    editor->FromData(UserData(QVariantMap{{QStringLiteral("status"), status}, {QStringLiteral("expiredDate"), date}}));
    return editor;
}

QWidget *Photo(QWidget *page, UserController *controller, QSize pixels)
{
    auto *selector = new PhotoSelector(controller, QSize(120, 90), page);
    selector->FromData(UserData());
    if (pixels.isValid()) {
        // A new QPixmap holds undefined pixels until it is filled. The sizes used fall on both
        // sides of the 120 x 90 given to the selector: 640 x 480 exceeds it both ways, 60 x 40 is
        // smaller both ways. An invalid size skips the picture and leaves the empty state from
        // FromData.
        QPixmap picture(pixels);
        picture.fill(QColor(70, 130, 180));
        selector->ShowPhoto(picture);
    }
    return selector;
}

QWidget *FormsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    UserController *controller = Controller(page);
    auto *grid = new QGridLayout(page);
    // Spans columns 0 and 1, which is why the first status editors start at column 2 of this row.
    grid->addWidget(Titled(QStringLiteral("Account form: add"), Form(page, controller, USER_INFO_FORM_ADD, 0), QSize()),
                    0, 0, 1, 2);
    grid->addWidget(Titled(QStringLiteral("Account form: edit, a local account"),
                           Form(page, controller, USER_INFO_FORM_EDIT, 2), QSize()),
                    1, 0);
    grid->addWidget(Titled(QStringLiteral("Account form: a directory account (reduced view)"),
                           Form(page, controller, USER_INFO_FORM_EDIT, 500), QSize()),
                    1, 1);
    grid->addWidget(Titled(QStringLiteral("Status: enabled"), Status(page, 1, QString()), QSize()), 0, 2);
    grid->addWidget(Titled(QStringLiteral("Status: disabled now"), Status(page, 2, QString()), QSize()), 0, 3);
    grid->addWidget(Titled(QStringLiteral("Status: disabled after a date"), Status(page, 3, QStringLiteral("2030/01/31")),
                           QSize()),
                    1, 2);
    grid->addWidget(Titled(QStringLiteral("Photo: none"), Photo(page, controller, QSize()), QSize(260, 140)), 2, 0);
    grid->addWidget(Titled(QStringLiteral("Photo: a large one (640 x 480)"), Photo(page, controller, QSize(640, 480)),
                           QSize(260, 140)),
                    2, 1);
    grid->addWidget(Titled(QStringLiteral("Photo: a small one (60 x 40)"), Photo(page, controller, QSize(60, 40)),
                           QSize(260, 140)),
                    2, 2);
    auto *editor = new UserEditor(controller);
    editor->FromData(controller->GetUserById(3));
    // Starts in row 1 and spans two rows of column 3, beside the dated status and the photos, so
    // nothing else may be placed in row 2 of that column.
    grid->addWidget(Titled(QStringLiteral("User editor"), Embedded(page, editor), QSize()), 1, 3, 2, 1);
    return page;
}

QWidget *SelectorsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    UserController *controller = Controller(page);
    auto *grid = new QGridLayout(page);
    const QSize pageSize(560, 200);
    // The selection page needs a wizard before InitializePage, but the wizard itself is not part
    // of the display. Embedded gives it the page as owner and shows it, so hide() must follow; an
    // explicitly hidden child also stays hidden when the page is shown.
    auto *userWizard = new UserAddWizard(controller);
    Embedded(page, userWizard);
    userWizard->hide();
    auto *userPage = new UserProfileSelectPage(controller);
    userPage->SetWizard(userWizard);
    userPage->InitializePage();
    grid->addWidget(Titled(QStringLiteral("Profile choice: users"), userPage, pageSize), 0, 0);
    auto *groupWizard = new GroupAddWizard(controller);
    Embedded(page, groupWizard);
    groupWizard->hide();
    auto *groupPage = new GroupProfileSelectPage(controller);
    groupPage->SetWizard(groupWizard);
    groupPage->InitializePage();
    grid->addWidget(Titled(QStringLiteral("Profile choice: groups (None first)"), groupPage, pageSize), 1, 0);
    const QSize windowSize(900, 420);
    auto *custom = new UserProfileSelector(controller);
    // Both accounts are on profile 3, so the selector gets several users with one common profile.
    // Ids with different profiles would no longer match the caption.
    custom->SetUsers({2, 500});
    grid->addWidget(Titled(QStringLiteral("Selector: a custom profile shared by two users"), Embedded(page, custom),
                           windowSize),
                    0, 1);
    auto *builtIn = new UserProfileSelector(controller);
    builtIn->SetUsers({3});
    grid->addWidget(Titled(QStringLiteral("Selector: a built-in profile (class and privileges locked)"),
                           Embedded(page, builtIn), windowSize),
                    1, 1);
    auto *none = new GroupProfileSelector(controller);
    // This 3 is a group id, unrelated to user 3 above: it picks night-shift, whose profile id is
    // -2.
    none->SetGroups({3});
    grid->addWidget(Titled(QStringLiteral("Selector: a group on None"), Embedded(page, none), windowSize), 2, 1);
    return page;
}

}  // namespace UserAccountsSectionFile

// The sections take the page functions by address, so these static objects create no widgets
// during start-up, before a QApplication exists.
static const GallerySection kUserAccountForms(QStringLiteral("Users app account forms"),
                                              &UserAccountsSectionFile::FormsPage);
static const GallerySection kUserAccountSelectors(QStringLiteral("Users app profile selectors"),
                                                  &UserAccountsSectionFile::SelectorsPage);
