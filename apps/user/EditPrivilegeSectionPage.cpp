/*
 * Carries one section's auth data between the wizard field "profile" and the privilege form.
 * InitializePage fills the form from the field; CleanupPage and ValidatePage both go through
 * SubmitData, which reads the field afresh, replaces this page's section and emits the result, so
 * sections written by other pages are kept. The form's mode and filter text travel the same way in
 * two fields of their own.
 */
#include "apps/user/EditPrivilegeSectionPage.h"

#include "apps/privilege/AuthObject.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/privilege/ProfileData.h"
#include "strings/StrTable.h"

EditPrivilegeSectionPage::EditPrivilegeSectionPage(Privilege::SECTION section, int nextId, int serverId)
    : m_section(section), m_nextId(nextId)
{
    m_form = new PrivilegeEditForm(FORM_MODE_EDIT, this, serverId);
    SetPageTitle(StrTable::LoadStr(Privilege::SectionWizardPageNameIds.value(section, 0)));
    SetPageContent(m_form);
}

void EditPrivilegeSectionPage::InitializePage()
{
    const ProfileData profile(Field(QStringLiteral("profile")));
    const QVariant mode = Field(QStringLiteral("form_editmode"));
    const QVariant keyword = Field(QStringLiteral("form_filtertext"));
    QList<QPair<int, bool>> servers;
    for (const QVariant &entry : profile.AuthData(Privilege::SECTION_SERVER)) {
        const AuthObject object(entry.toMap());
        if (object.Type() == Privilege::OBJECT_TYPE_SERVER) {
            servers.append(qMakePair(object.Id(), object.Field(0)));
        }
    }
    // With neither field set yet, the form keeps its own mode and filter. A keyword without a mode
    // falls back to edit mode.
    if (!mode.isNull() || !keyword.isNull()) {
        m_form->SlotFormMode(mode.isValid() ? mode.toInt() : FORM_MODE_EDIT);
        m_form->SetFilterText(keyword.toString());
    }
    m_form->FromData(profile.AuthData(m_section), m_section,
                     Privilege::PRIVILEGE_CLASS(profile.PrivilegeClass()));
    m_form->adjustSize();
    // A profile without server objects leaves the form's server visibility as it is, rather than
    // passing an empty list.
    if (!servers.isEmpty()) {
        m_form->SetServersVisible(servers);
    }
}

void EditPrivilegeSectionPage::SubmitData()
{
    ProfileData profile(Field(QStringLiteral("profile")));
    profile.SetAuthData(m_section, m_form->Data());
    emit SigFieldChanged(QStringLiteral("profile"), profile.Data());
    emit SigFieldChanged(QStringLiteral("form_editmode"), int(m_form->Mode()));
    emit SigFieldChanged(QStringLiteral("form_filtertext"), m_form->GetFilterText());
}

void EditPrivilegeSectionPage::CleanupPage()
{
    SubmitData();
}

WIZARD_VALIDATE_RESULT EditPrivilegeSectionPage::ValidatePage()
{
    SubmitData();
    // Nothing is checked here, so leaving forward cannot be refused by this page.
    return VALIDATE_PASS;
}
