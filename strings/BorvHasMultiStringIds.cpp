#include "strings/BorvHasMultiStringIds.h"

BorvHasMultiStringIds::BorvHasMultiStringIds()
{
    AddRetranslateAdaptee(
        QSharedPointer<BorvRetranslateAdapteeBase>(new BorvRetranslateAdaptee<BorvHasMultiStringIds>(
            this, &BorvHasMultiStringIds::RetranslateComponents)));
}

void BorvHasMultiStringIds::RetranslateComponents()
{
    // The length is read again after every call: a part may change the list meanwhile.
    for (int i = 0; i < m_stringIds.size(); ++i) {
        const int id = m_stringIds.at(i);
        if (id >= 0) {
            RetranslateComponent(i, id);
        }
    }
}
