#pragma once
// The saver of one left tab of the camera editor: a revertable group of pages that can also be
// saved. Reset, Revert, IsDirty, IsDefault and CommitChange are the group's own (they visit the
// member pages); every concrete saver overrides Save, which this base only logs as an error.
// GUI thread only.

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/mixin/BorvSavable.h"

class CamEditLeftTabGroup : public BorvRevertableGroup, public BorvSavable
{
public:
    CamEditLeftTabGroup() = default;
    ~CamEditLeftTabGroup() override = default;

    void Save() override;
};
