#pragma once
// A revertable made of other revertables (normally the fields of one page). The group does
// not own its members; it visits them in the order they were added, a member added twice
// twice. IsDefault() is true unless a derived page overrides it.

#include <QList>

#include "widget/mixin/BorvRevertable.h"

class BorvRevertableGroup : public BorvRevertable
{
public:
    void AddRevertable(BorvRevertable *member);
    void RemoveRevertable(BorvRevertable *member);
    void ClearRevertable();
    int GetRevertableCount() const { return m_members.size(); }
    // The member at index, or null when there is none.
    BorvRevertable *GetRevertable(int index) const { return m_members.value(index); }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

private:
    QList<BorvRevertable *> m_members;
};
