#include "apps/user/standin/GroupInfoForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QLabel>

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/BorvLineEdit.h"

GroupInfoForm::GroupInfoForm(UserController *controller, GROUP_INFO_FORM_TYPE type, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_type(type)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    form->setVerticalSpacing(10);
    m_name = new BorvLineEdit(this, VTYPE_NAME, false);
    m_name->setObjectName(QStringLiteral("GroupName"));
    m_desc = new BorvLineEdit(this);
    m_desc->setObjectName(QStringLiteral("GroupDesc"));
    m_desc->setMaxLength(kMaxDescLength);
    m_profile = new QComboBox(this);
    m_profile->setObjectName(QStringLiteral("GroupProfile"));
    form->addRow(StrTable::LoadStr(StrTable::vtry_common_common_name), m_name);
    form->addRow(StrTable::LoadStr(StrTable::vtry_common_common_description), m_desc);
    form->addRow(StrTable::LoadStr(StrTable::user_group_col_profile), m_profile);
    // A new group's profile is chosen on the wizard's next page.
    if (type == GROUP_INFO_FORM_ADD) {
        form->labelForField(m_profile)->hide();
        m_profile->hide();
    }
    const bool readOnly = type == GROUP_INFO_FORM_VIEW;
    m_name->setReadOnly(readOnly);
    m_desc->setReadOnly(readOnly);
    m_profile->setEnabled(!readOnly);
}

void GroupInfoForm::FromData(const GroupData &group)
{
    m_group = group;
    m_name->setText(group.Name());
    m_desc->setText(group.Desc());
    m_profile->clear();
    for (const ProfileData &profile : m_controller->GetProfileList(true)) {
        m_profile->addItem(profile.Name(), profile.Id());
    }
    const int wanted = group.Data().contains(QStringLiteral("privProfileId")) ? group.ProfileId() : -2;
    const int index = m_profile->findData(wanted);
    m_profile->setCurrentIndex(index >= 0 ? index : 0);
    CommitChange();
}

GroupData GroupInfoForm::Data() const
{
    GroupData group = m_group;
    if (!group.Data().contains(QStringLiteral("id"))) {
        group.SetId(-1);
    }
    group.SetName(m_name->text().trimmed());
    group.SetDesc(m_desc->text());
    group.SetProfileId(m_profile->currentData().isValid() ? m_profile->currentData().toInt() : -2);
    return group;
}

bool GroupInfoForm::Validate()
{
    if (m_type == GROUP_INFO_FORM_VIEW) {
        return true;
    }
    const QString name = m_name->text().trimmed();
    bool duplicate = false;
    QStandardItemModel *groups = m_controller->GroupModel();
    for (int row = 0; row < groups->rowCount() && !duplicate; ++row) {
        const GroupData other(groups->index(row, 0).data(UserController::ROLE_RECORD));
        duplicate = other.Id() != m_group.Id() && other.Name().compare(name, Qt::CaseInsensitive) == 0;
    }
    const bool nameOk = !name.isEmpty() && !duplicate;
    const bool descOk = m_desc->text().size() <= kMaxDescLength;
    m_name->SetLegal(nameOk);
    m_desc->SetLegal(descOk);
    return nameOk && descOk;
}

void GroupInfoForm::Revert()
{
    m_name->setText(m_savedName);
    m_desc->setText(m_savedDesc);
    m_profile->setCurrentIndex(qMax(0, m_profile->findData(m_savedProfile)));
}

bool GroupInfoForm::IsDirty()
{
    return m_name->text() != m_savedName || m_desc->text() != m_savedDesc ||
           m_profile->currentData().toInt() != m_savedProfile;
}

void GroupInfoForm::CommitChange()
{
    m_savedName = m_name->text();
    m_savedDesc = m_desc->text();
    m_savedProfile = m_profile->currentData().toInt();
}
