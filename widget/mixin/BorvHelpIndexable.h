#pragma once
// A window or page that names its help topic.

#include <QString>

class BorvHelpIndexable
{
public:
    virtual ~BorvHelpIndexable() {}
    virtual QString GetHelpIndex() = 0;
};
