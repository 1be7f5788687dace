#pragma once
// An input field that can serve as a filter condition. The filter panels of the list apps ask
// each of their fields whether it filters devices; only a device picker says yes.

class BorvConditionData
{
public:
    virtual ~BorvConditionData() {}
    virtual bool IsDeviceFilter() const { return false; }
};
