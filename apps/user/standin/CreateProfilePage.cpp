#include "apps/user/standin/CreateProfilePage.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/BorvLineEdit.h"

CreateProfilePage::CreateProfilePage(UserController *controller, int nextId)
    : m_controller(controller), m_nextId(nextId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::user_create_new_profile));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    m_name = new BorvLineEdit(content, VTYPE_NAME, false);
    m_name->setObjectName(QStringLiteral("ProfileName"));
    form->addRow(StrTable::LoadStr(StrTable::vtry_common_common_name), m_name);
    SetPageContent(content);
}

WIZARD_VALIDATE_RESULT CreateProfilePage::ValidatePage()
{
    const QString name = m_name->text().trimmed();
    const bool ok = !name.isEmpty() && !m_controller->IsProfileNameExisted(name);
    m_name->SetLegal(ok);
    if (!ok) {
        return VALIDATE_INVALID;
    }
    const QVariant field = Field(QStringLiteral("profile"));
    ProfileData profile = field.isValid() ? ProfileData(field) : m_controller->TemplateProfile();
    profile.SetId(-1);
    profile.SetName(name);
    emit SigFieldChanged(QStringLiteral("profile"), profile.Data());
    return VALIDATE_PASS;
}
