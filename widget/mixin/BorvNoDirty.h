#pragma once
// A revertable for things that never hold changes: never dirty, always default.

#include "widget/mixin/BorvRevertable.h"

class BorvNoDirty : public BorvRevertable
{
public:
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
};
