#pragma once
// A lockable whose lock state is its validity: locked exactly while Validate() fails.

#include "widget/mixin/BorvLockable.h"

class BorvValidateLockable : public BorvLockable
{
public:
    bool IsLocked() override { return !Validate(); }
    virtual bool Validate() = 0;
};
