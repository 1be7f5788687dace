#pragma once
// Mix-in: an indexed list of texts given by string ids (one per part of the widget);
// negative ids mark parts without a text.

#include <QList>

#include "strings/BorvRetranslateAdaptor.h"

class BorvHasMultiStringIds : public virtual BorvRetranslateAdaptor
{
public:
    BorvHasMultiStringIds();
    void RetranslateComponents();

protected:
    virtual ~BorvHasMultiStringIds() = default;
    // Sets the text of the string id on the part at the index.
    virtual void RetranslateComponent(int index, int stringId) = 0;

    QList<int> m_stringIds;
};
