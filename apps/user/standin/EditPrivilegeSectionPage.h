#pragma once
// STAND-IN: the add-group wizard's page of one privilege section of a new profile, least form:
// the section's name; the section keeps the template profile's default access. Its next id is
// the one passed.
// Replaced by the page of "Privilege profiles in the users app: operation table and account
// counters, profile editor, section pages and profile add wizard, profile list models and tab",
// which keeps this name. GUI thread only.

#include "desktop/Privilege.h"
#include "widget/BorvWizardPage.h"

class EditPrivilegeSectionPage : public BorvWizardPage
{
    Q_OBJECT
public:
    EditPrivilegeSectionPage(Privilege::SECTION section, int nextId, int serverId);

    int NextId() override { return m_nextId; }
    Privilege::SECTION Section() const { return m_section; }

private:
    Privilege::SECTION m_section;
    int m_nextId;
    int m_serverId;
};
