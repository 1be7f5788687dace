// The apps gallery's users app lists: user rows in each status, collapsed and expanded, with a
// photo and with the default pictures; the group form in its three types, with a default group
// and with an invalid name; the delete boxes for local and directory users together (with and
// without the home-folder acknowledgement) and for groups with a default group.

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/user/GroupDeleteMsgBox.h"
#include "apps/user/GroupInfoForm.h"
#include "apps/user/UserController.h"
#include "apps/user/UserDeleteMsgBox.h"
#include "apps/user/UserListDelegate.h"
#include "apps/user/UserPhotoManager.h"
#include "core/VTRYJson.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"

namespace UsersListsSectionFile {

// Makes a message box an ordinary child of the page. It must not delete itself on close, as timers
// and the page still use it, and show() comes last because changing parent or flags hides a
// widget.
QWidget *Embed(QWidget *page, BorvBaseWindow *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

// The caption is set inside bold tags, so QLabel treats it as rich text. The alignment keeps the
// content at its own size in the top left corner instead of stretching it over the grid cell.
QWidget *Captioned(QWidget *page, const QString &caption, QWidget *content)
{
    auto *box = new QWidget(page);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(caption), box));
    layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
    return box;
}

// Loads six accounts, three groups and four profiles, then a separate list of group names and one
// photo. Rows, forms and delete boxes all look their data up here by id, so changing an id means
// changing the GetUserById() and GetGroupById() calls in ListsPage().
UserController *Controller(QWidget *page)
{
    auto *host = new QWidget(page);
    host->hide();
    auto *controller = new UserController(host);
    Json::Value reply;
    // Account 3 refers to profile 5, which "ProfList" does not hold; within this reply its name
    // comes just from the account's own privProfileName. Accounts 2 and 6 are the reverse: they
    // carry an id without a name, and the name is in "ProfList".
    VTRYJson::Parse(R"({"Account": [
        {"id": 1, "user": "admin", "fullname": "System administrator", "status": 1, "privilege": 1, "lang": "def", "privProfileId": 1, "photoName": "admin.png", "photoTmstmp": 1, "authType": 1},
        {"id": 2, "user": "viewer", "fullname": "Front desk", "status": 2, "privilege": 2, "lang": "enu", "privProfileId": 2, "authType": 1},
        {"id": 3, "user": "ldap-carla", "fullname": "", "status": 3, "privilege": 2, "lang": "xx", "privProfileId": 5, "privProfileName": "Night Watch", "authType": 3},
        {"id": 4, "user": "operator", "fullname": "Night-shift operator", "status": 4, "expiredDate": "2027/06/30", "privilege": 2, "lang": "deu", "privProfileId": 3, "privProfileName": "Operators", "authType": 1},
        {"id": 5, "user": "corp\\bruno", "fullname": "Bruno Keller", "status": 1, "privilege": 1, "lang": "enu", "privProfileId": 4, "privProfileName": "Site Managers", "authType": 2},
        {"id": 6, "user": "guest", "fullname": "Visitor desk", "status": 2, "privilege": 2, "lang": "def", "privProfileId": 2, "authType": 1}],
      "Group": [
        {"id": 1, "name": "administrators", "desc": "The server's administrators", "authType": 1, "privProfileId": 1, "privilege": 1, "isDefault": true},
        {"id": 2, "name": "night-shift", "desc": "Operators of the night shift", "authType": 1, "privProfileId": 3, "privProfileName": "Operators", "privilege": 2},
        {"id": 3, "name": "corp\\security", "desc": "Directory group of the security team", "authType": 2, "privProfileId": 3, "privilege": 2}],
      "ProfList": [{"id": 1, "name": "admin", "privilege": 1}, {"id": 2, "name": "user", "privilege": 2},
                   {"id": 3, "name": "Operators", "privilege": 2}, {"id": 4, "name": "Site Managers", "privilege": 1}]})",
                    reply);
    controller->EnumCallback(true, reply, Json::Value(), {});
    Json::Value names;
    // Lists two of the three groups; the directory group corp\security is left out.
    VTRYJson::Parse(R"({"total": 2, "groups": [{"name": "administrators"}, {"name": "night-shift"}]})", names);
    controller->GroupListCallback(true, names, Json::Value(), {});
    QPixmap photo(64, 48);
    photo.fill(QColor(40, 120, 170));
    // The name and the stamp 1 repeat photoName and photoTmstmp of the admin account. The other
    // five accounts name no photo.
    controller->PhotoManager()->CachePicture(QStringLiteral("admin.png"), 1, photo);
    return controller;
}

// Shows the accounts in a list tall enough to need no scrolling.
QWidget *Rows(QWidget *page, UserController *controller)
{
    auto *list = new BorvListView(page);
    list->setModel(controller->UserModel());
    // The list is the delegate's parent and so frees it; Qt's item views do not take ownership of
    // a delegate by themselves.
    auto *delegate = new UserListDelegate(controller, list);
    list->SetItemDelegate(delegate);
    // Every other row expanded: each status collapsed and expanded.
    for (int row = 0; row < controller->UserModel()->rowCount(); row += 2) {
        delegate->SetExpanded(controller->UserModel()->index(row, 0), true);
    }
    // Called once after the loop, when the set of expanded rows is complete.
    list->UpdateExpList();
    // Six accounts with a step of two leave rows 0, 2 and 4 expanded and 1, 3 and 5 collapsed,
    // hence three of each height. Adding an account or changing the step means changing these
    // factors.
    list->setFixedSize(760, 3 * UserListDelegate::CollapsedHeight() + 3 * UserListDelegate::ExpandedHeight() + 4);
    return list;
}

// Fills the form from the group and, if a name is given, types that name over it. A null QString()
// means "leave the group's name"; an empty but non-null string would be typed in and validated.
QWidget *Form(QWidget *page, UserController *controller, GROUP_INFO_FORM_TYPE type, const GroupData &group,
              const QString &name)
{
    auto *form = new GroupInfoForm(controller, type, page);
    form->FromData(group);
    if (!name.isNull()) {
        form->GetNameEdit()->setText(name);
        // Validation waits until the event loop runs, after the page has been built. With the form
        // as context object, the call is dropped if the form is destroyed first.
        QTimer::singleShot(300, form, [form] { form->Validate(); });
    }
    return form;
}

// The rows fill the left column over three grid rows, the forms the middle one, and the three
// delete boxes stand one per row on the right.
QWidget *ListsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    UserController *controller = Controller(page);
    grid->addWidget(Captioned(page, QStringLiteral("User rows: each status, collapsed and expanded"),
                              Rows(page, controller)),
                    0, 0, 3, 1);

    auto *forms = new QWidget(page);
    auto *column = new QVBoxLayout(forms);
    column->addWidget(Captioned(forms, QStringLiteral("Group form: add"),
                                Form(forms, controller, GROUP_INFO_FORM_ADD, GroupData(), QString())));
    column->addWidget(Captioned(forms, QStringLiteral("Group form: edit, the default group"),
                                Form(forms, controller, GROUP_INFO_FORM_EDIT, controller->GetGroupById(1),
                                     QString())));
    // The typed name begins with a space and contains a slash.
    column->addWidget(Captioned(forms, QStringLiteral("Group form: edit, an invalid name"),
                                Form(forms, controller, GROUP_INFO_FORM_EDIT, controller->GetGroupById(2),
                                     QStringLiteral(" night/shift"))));
    column->addWidget(Captioned(forms, QStringLiteral("Group form: a directory group, shown only"),
                                Form(forms, controller, GROUP_INFO_FORM_EDIT, controller->GetGroupById(3),
                                     QString())));
    grid->addWidget(forms, 0, 1, 3, 1, Qt::AlignTop);

    // One account of each authType: 2 is local (1), 5 and 3 have the types 2 and 3. Both boxes get
    // the same accounts, so they differ just in the home-folder status.
    const QList<UserData> mixed{controller->GetUserById(2), controller->GetUserById(5), controller->GetUserById(3)};
    auto *plain = new UserDeleteMsgBox(controller, mixed);
    Json::Value off;
    off["blCrvmHomeEnable"] = false;
    // The status is delivered before the click, so the storage choice is made with the home-folder
    // state already known.
    plain->HomeStatusCallback(true, off, Json::Value(), {});
    // click() acts as the user would and emits clicked(), which setChecked() does not.
    plain->GetStorageButton()->click();
    grid->addWidget(Captioned(page, QStringLiteral("Delete users: storage server, no home folders"),
                              Embed(page, plain)),
                    0, 2);
    auto *homes = new UserDeleteMsgBox(controller, mixed);
    Json::Value on;
    on["blCrvmHomeEnable"] = true;
    homes->HomeStatusCallback(true, on, Json::Value(), {});
    homes->GetStorageButton()->click();
    grid->addWidget(Captioned(page, QStringLiteral("Delete users: storage server, home folders acknowledged"),
                              Embed(page, homes)),
                    1, 2);
    // A click toggles the check box, so this single one ticks a box that starts unticked. It comes
    // after the storage choice and once the event loop runs.
    QTimer::singleShot(300, homes, [homes] { homes->GetConfirmBox()->click(); });
    // Group 1 is marked isDefault and group 2 is not, so the box has to deal with both kinds at
    // once.
    auto *groups = new GroupDeleteMsgBox(controller, {controller->GetGroupById(1), controller->GetGroupById(2)});
    grid->addWidget(Captioned(page, QStringLiteral("Delete groups: with a default group"), Embed(page, groups)),
                    2, 2);
    // Column 3 and row 3 are empty; giving them the stretch keeps the used cells from spreading
    // apart.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    return page;
}

}  // namespace UsersListsSectionFile

// The qualified name matters: another gallery namespace also has a ListsPage() with the same
// signature, and the two would clash at link time without their namespaces.
static const GallerySection kUsersListsRows(QStringLiteral("Users app rows, group form and delete boxes"),
                                            &UsersListsSectionFile::ListsPage);
