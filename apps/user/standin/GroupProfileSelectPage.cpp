#include "apps/user/standin/GroupProfileSelectPage.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/BorvRadioButton.h"

GroupProfileSelectPage::GroupProfileSelectPage(UserController *controller) : m_controller(controller)
{
    SetPageTitle(StrTable::LoadStr(StrTable::user_group_col_profile));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_existing = new BorvRadioButton(StrTable::LoadStr(StrTable::user_choose_existing_profile), content);
    m_box = new QComboBox(content);
    m_box->setObjectName(QStringLiteral("ProfileBox"));
    m_new = new BorvRadioButton(StrTable::LoadStr(StrTable::user_create_new_profile), content);
    m_existing->setChecked(true);
    layout->addWidget(m_existing);
    layout->addWidget(m_box);
    layout->addWidget(m_new);
    layout->addStretch(1);
    connect(m_existing, &QAbstractButton::toggled, m_box, &QWidget::setEnabled);
    SetPageContent(content);
}

int GroupProfileSelectPage::NextId()
{
    return m_new->isChecked() ? 3 : 2;
}

void GroupProfileSelectPage::InitializePage()
{
    if (m_box->count() > 0) {
        return;
    }
    for (const ProfileData &profile : m_controller->GetProfileList(false)) {
        m_box->addItem(profile.Name(), profile.Id());
    }
}

WIZARD_VALIDATE_RESULT GroupProfileSelectPage::ValidatePage()
{
    ProfileData profile = m_new->isChecked() ? m_controller->TemplateProfile()
                                             : m_controller->GetProfileById(m_box->currentData().toInt());
    emit SigFieldChanged(QStringLiteral("profile"), profile.Data());
    return VALIDATE_PASS;
}
