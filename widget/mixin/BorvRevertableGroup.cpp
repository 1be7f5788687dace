#include "widget/mixin/BorvRevertableGroup.h"

void BorvRevertableGroup::AddRevertable(BorvRevertable *member)
{
    m_members.append(member);
}

void BorvRevertableGroup::RemoveRevertable(BorvRevertable *member)
{
    m_members.removeAll(member);
}

void BorvRevertableGroup::ClearRevertable()
{
    m_members.clear();
}

// The walks go by index and re-read the length at every step, so that a member appended
// during the walk is visited too.
void BorvRevertableGroup::Reset()
{
    for (int i = 0; i < m_members.size(); ++i) {
        m_members.at(i)->Reset();
    }
}

void BorvRevertableGroup::Revert()
{
    for (int i = 0; i < m_members.size(); ++i) {
        m_members.at(i)->Revert();
    }
}

bool BorvRevertableGroup::IsDirty()
{
    bool dirty = false;
    for (int i = 0; i < m_members.size(); ++i) {
        // Every member is asked: members refresh their own state in IsDirty().
        dirty = m_members.at(i)->IsDirty() || dirty;
    }
    return dirty;
}

bool BorvRevertableGroup::IsDefault()
{
    return true;
}

void BorvRevertableGroup::CommitChange()
{
    for (int i = 0; i < m_members.size(); ++i) {
        m_members.at(i)->CommitChange();
    }
}
