/*
 * Edits the name, description and type of a new profile and hands them on in the wizard field
 * "profile". The constructor builds the form once; InitializePage fills it on entry from the
 * fields "user", "group" and "profile", and ValidatePage checks the text inputs and emits the
 * finished record. Names already in use come from the controller and are given to the name input
 * for its uniqueness check.
 */
#include "apps/user/CreateProfilePage.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/privilege/ProfileData.h"
#include "apps/user/GroupData.h"
#include "apps/user/UserController.h"
#include "apps/user/UserData.h"
#include "desktop/Privilege.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace CreateProfilePageFile {

constexpr int kLabelWidth = 180;
constexpr int kFieldWidth = 400;

}  // namespace CreateProfilePageFile

CreateProfilePage::CreateProfilePage(UserController *controller, int nextId)
    : m_controller(controller), m_nextId(nextId)
{
    using namespace CreateProfilePageFile;
    m_content = new QWidget(this);
    // The rows keep their heights at the top of the page.
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->setHorizontalSpacing(5);
    form->setVerticalSpacing(4);
    m_name = new BorvLineEdit(m_content, VTYPE_NAME, false, -1);
    m_name->setObjectName(QStringLiteral("ProfileName"));
    m_name->SetKbdType(KBD_TYPE_NAME);
    m_desc = new BorvLineEdit(m_content, VTYPE_NONE, true, kDescMaxLength);
    m_desc->setObjectName(QStringLiteral("ProfileDesc"));
    m_desc->SetKbdType(KBD_TYPE_ALL);
    m_type = new BorvComboBox(m_content);
    m_type->setObjectName(QStringLiteral("ProfileType"));
    m_type->addItem(StrTable::LoadStr(StrTable::user_privilege_manager), Privilege::PRIVILEGE_CLASS_MANAGER);
    m_type->addItem(StrTable::LoadStr(StrTable::user_privilege_spectator), Privilege::PRIVILEGE_CLASS_SPECTATOR);
    m_type->SelectByData(Privilege::PRIVILEGE_CLASS_SPECTATOR, 1);
    m_name->SetUniqueTextList(controller->GetExistProfileNames(QString()), false);
    auto *nameLabel = new QLabel(LoadStrColon(StrTable::vtry_common_common_name), m_content);
    // One fixed label is enough to set the column: the form layout makes its label column as wide
    // as the widest label, so the other rows line up with it.
    nameLabel->setFixedWidth(kLabelWidth);
    form->addRow(nameLabel, m_name);
    form->addRow(LoadStrColon(StrTable::vtry_common_common_description), m_desc);
    form->addRow(LoadStrColon(StrTable::vtry_common_common_type), m_type);
    // The casts give the three different widget types one common type, which the braced list needs
    // for its element type to be deduced.
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_desc),
                           static_cast<QWidget *>(m_type)}) {
        field->setFixedWidth(kFieldWidth);
    }
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_device_info));
    SetPageContent(m_content);
}

void CreateProfilePage::InitializePage()
{
    const UserData user(Field(QStringLiteral("user")));
    const GroupData group(Field(QStringLiteral("group")));
    const ProfileData profile(Field(QStringLiteral("profile")));
    // A name already in the record wins, so a return to the page keeps what was entered. Otherwise
    // one is suggested from the user, then from the group: a user called "desk1" gives
    // "desk1-profile". With none of these the input starts empty.
    QString name = profile.Name();
    if (name.isEmpty()) {
        if (!user.Name().isEmpty()) {
            name = QStringLiteral("%1-profile").arg(user.Name());
        } else if (!group.Name().isEmpty()) {
            name = QStringLiteral("%1-profile").arg(group.Name());
        }
    }
    // The list may have grown since the page was made (another wizard's profile).
    m_name->SetUniqueTextList(m_controller->GetExistProfileNames(QString()), false);
    m_name->setText(name);
    // Comes after setText so that the page opens without an error mark, even if the last visit
    // left one or the suggestion is already taken; ValidatePage does the real check.
    m_name->SetLegal(true);
    m_name->setToolTip(QString());
    m_desc->setText(profile.Desc());
    m_type->SelectByData(profile.PrivilegeClass(), 1);
}

WIZARD_VALIDATE_RESULT CreateProfilePage::ValidatePage()
{
    m_name->Validate();
    // Both inputs are validated before either result is tested, so that one bad name does not keep
    // the description from being checked too.
    m_desc->Validate();
    if (!m_name->IsLegal() || !m_desc->IsLegal()) {
        return VALIDATE_INVALID;
    }
    ProfileData profile(Field(QStringLiteral("profile")));
    // Starting from the stored record keeps the values this page does not edit. Only when the
    // field holds no valid profile does the controller's template supply them.
    if (!profile.IsValid()) {
        profile = m_controller->TemplateProfile();
    }
    profile.SetName(m_name->text());
    profile.SetDesc(m_desc->text());
    // The item data holds the privilege class given to addItem, so the stored value does not
    // depend on the order or language of the entries.
    profile.SetPrivilegeClass(m_type->currentData().toInt());
    // The setters above work on a local object; the wizard learns of the changes only through this
    // signal, so it must come last.
    emit SigFieldChanged(QStringLiteral("profile"), profile.Data());
    return VALIDATE_PASS;
}
