// The apps gallery's users data layer: the password pair with each rule broken in turn (the
// field's tooltip names what is missing) and the unchanged-password placeholder; and accounts
// painted from a controller in each status: photo cached, photo still loading (the default
// picture), no photo, disabled and expired (the disabled picture), a long name.

#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/user/UserController.h"
#include "apps/user/UserPhotoManager.h"
#include "apps/user/UserListDelegate.h"
#include "core/VTRYJson.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvPasswordInputManager.h"
#include "widget/itemview/BorvListView.h"

namespace UsersSectionFile {

// Runs one pair of fields through the password manager and prints the verdict below them. With
// placeholder set, the two text arguments are ignored.
QWidget *PasswordRow(QWidget *parent, const QString &password, const QString &confirmation, bool placeholder)
{
    auto *row = new QWidget(parent);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *first = new BorvLineEdit(row);
    auto *second = new BorvLineEdit(row);
    first->setEchoMode(QLineEdit::Password);
    second->setEchoMode(QLineEdit::Password);
    // The manager is a child of the row, so it lives as long as the two fields it watches.
    auto *manager = new BorvPasswordInputManager(first, second, row);
    Json::Value rules;
    VTRYJson::Parse(R"({"mixed_case": true, "included_special_char": true, "included_numeric_char": true,
                        "min_length_enable": true, "min_length": 8})",
                    rules);
    // The rules are set before any text, so the texts are judged by them.
    manager->SetPasswordRule(rules);
    if (placeholder) {
        manager->SetPlaceHolderLength(8);
    } else {
        first->setText(password);
        second->setText(confirmation);
    }
    // Has to run before IsLegal() and the tooltips are read, as the label below is a snapshot that
    // is not updated later.
    manager->Validate();
    // The first field's message wins; the confirmation's is used just when the first field is
    // legal. With both legal the string is empty and the label says "accepted".
    const QString shown = !first->IsLegal()    ? first->toolTip()
                          : !second->IsLegal() ? second->toolTip()
                                               : QString();
    auto *tip = new QLabel(shown.isEmpty() ? QStringLiteral("accepted") : shown, row);
    tip->setWordWrap(true);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(tip);
    return row;
}

// Puts the password cases above a list of accounts painted by the real delegate.
QWidget *UsersPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    auto *passwords = new QWidget(page);
    auto *form = new QFormLayout(passwords);
    form->addRow(QStringLiteral("placeholder"), PasswordRow(passwords, QString(), QString(), true));
    form->addRow(QStringLiteral("all rules kept"), PasswordRow(passwords, "Night#2024", "Night#2024", false));
    form->addRow(QStringLiteral("no mixed case"), PasswordRow(passwords, "night#2024", "night#2024", false));
    form->addRow(QStringLiteral("no special"), PasswordRow(passwords, "Night2024x", "Night2024x", false));
    // Six characters against a minimum of eight, and no digit: two rules are broken at once, while
    // mixed case and the special character are present.
    form->addRow(QStringLiteral("no digit, short"), PasswordRow(passwords, "Ni#ght", "Ni#ght", false));
    // Both texts keep every rule on their own and differ in the last digit, so only the comparison
    // can fail.
    form->addRow(QStringLiteral("confirmation differs"),
                 PasswordRow(passwords, "Night#2024", "Night#2025", false));
    column->addWidget(passwords);

    auto *host = new QWidget(page);
    auto *controller = new UserController(host);
    Json::Value reply;
    // Accounts 1 and 2 name a photo, but only admin.png is put in the cache below, so loading.png
    // stays pending. Accounts 3 to 6 name none. The last account's long name and description test
    // how the row cuts its text.
    VTRYJson::Parse(R"({"Account": [
        {"id": 1, "user": "admin", "fullname": "System administrator", "status": 1, "privProfileId": 1, "photoName": "admin.png", "photoTmstmp": 1},
        {"id": 2, "user": "operator", "fullname": "Night-shift operator", "status": 4, "expiredDate": "2027/06/30", "privProfileId": 3, "privProfileName": "Operators", "photoName": "loading.png", "photoTmstmp": 2},
        {"id": 3, "user": "viewer", "fullname": "Front desk", "status": 1, "privProfileId": 2},
        {"id": 4, "user": "corp\\bruno", "fullname": "Bruno Keller", "status": 2, "privProfileId": 2},
        {"id": 5, "user": "ldap-carla", "fullname": "Carla Nunes", "status": 3, "privProfileId": 2, "expiredDate": "2026/01/31"},
        {"id": 6, "user": "warehouse-north-entrance-and-loading-ramp-supervisor", "fullname": "A description far longer than the row can hold", "status": 1, "privProfileId": 3, "privProfileName": "Operators"}]})",
                    reply);
    controller->EnumCallback(true, reply, Json::Value(), {});
    QPixmap photo(64, 48);
    photo.fill(QColor(40, 120, 170));
    // Name and stamp must equal photoName and photoTmstmp of account 1 for the picture to belong
    // to it.
    controller->PhotoManager()->CachePicture(QStringLiteral("admin.png"), 1, photo);
    auto *list = new BorvListView(page);
    list->setModel(controller->UserModel());
    list->SetItemDelegate(new UserListDelegate(controller, list));
    // The factor 6 is the number of accounts in the reply, giving a least height of 6 * 64 + 4 =
    // 388; raise it when adding one.
    list->setMinimumSize(640, 6 * 64 + 4);
    column->addWidget(list);
    column->addStretch(1);
    return page;
}

}  // namespace UsersSectionFile

// Only the function's address is passed, so no widget is created during static initialisation,
// before QApplication exists.
static const GallerySection kUsers(QStringLiteral("Users"), &UsersSectionFile::UsersPage);
