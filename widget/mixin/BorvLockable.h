#pragma once
// A page that must not be left or saved while IsLocked() is true (an invalid input, an
// operation still running).

class BorvLockable
{
public:
    virtual ~BorvLockable() {}
    virtual bool IsLocked() = 0;
};
