#pragma once
// Mix-in: retranslates the direct children of the widget it is mixed into.

#include "strings/BorvRetranslateAdaptor.h"

class BorvRetranslateAllChildren : public virtual BorvRetranslateAdaptor
{
public:
    BorvRetranslateAllChildren();
    void RetranslateAllChildren();

protected:
    virtual ~BorvRetranslateAllChildren() = default;
};
