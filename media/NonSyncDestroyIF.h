#pragma once
// Two-step destruction: an owner asks an object to stop without blocking, polls until it has
// stopped, and deletes it then.

class NonSyncDestroyIF
{
public:
    virtual ~NonSyncDestroyIF() = default;
    virtual void PreDestroy() = 0;
    virtual bool IsReadyDestroy() = 0;
};
