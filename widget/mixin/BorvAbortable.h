#pragma once
// Something that can be stopped at sign-out: Abort() ends what it is doing and closes its
// transient parts. It must be safe to call when nothing is running.

class BorvAbortable
{
public:
    virtual ~BorvAbortable() {}
    virtual void Abort() = 0;
};
