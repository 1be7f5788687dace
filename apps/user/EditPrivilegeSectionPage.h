#pragma once
// The wizard page of one privilege section of a profile being made: a privilege form in edit
// mode over the section's objects of the wizard field "profile". Every entry refills the form
// from the field (so the class and the server grants chosen on other pages apply; a recording
// server withdrawn on the server page hides its groups here) and takes over the mode and keyword
// of the section page left last ("form_editmode", "form_filtertext"); leaving it forward or back
// writes the section, the mode and the keyword back. Used by the profile, user and group add
// wizards, which pass the section, the next page's id (-1 on the last) and the server id.
// GUI thread only.

#include "desktop/Privilege.h"
#include "widget/window/BorvWizardPage.h"

class PrivilegeEditForm;

class EditPrivilegeSectionPage : public BorvWizardPage
{
    Q_OBJECT
public:
    EditPrivilegeSectionPage(Privilege::SECTION section, int nextId, int serverId);

    int NextId() override { return m_nextId; }
    void InitializePage() override;
    void CleanupPage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void SubmitData();

    Privilege::SECTION Section() const { return m_section; }
    PrivilegeEditForm *GetForm() const { return m_form; }

private:
    PrivilegeEditForm *m_form = nullptr;
    Privilege::SECTION m_section;
    int m_nextId;
};
