#pragma once
// A page whose container saves it: Save() writes the page's current values.

class BorvSavable
{
public:
    virtual ~BorvSavable() {}
    virtual void Save() = 0;
};
