#include "apps/user/standin/EditPrivilegeSectionPage.h"

#include "strings/StrTable.h"

EditPrivilegeSectionPage::EditPrivilegeSectionPage(Privilege::SECTION section, int nextId, int serverId)
    : m_section(section), m_nextId(nextId), m_serverId(serverId)
{
    SetPageTitle(StrTable::LoadStr(StrTable::StringID(Privilege::SectionWizardPageNameIds.value(section))));
}
