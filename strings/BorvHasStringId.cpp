#include "strings/BorvHasStringId.h"

BorvHasStringId::BorvHasStringId(int textStringId) : m_textStringId(textStringId)
{
    AddRetranslateAdaptee(QSharedPointer<BorvRetranslateAdapteeBase>(
        new BorvRetranslateAdaptee<BorvHasStringId>(this, &BorvHasStringId::RetranslateSelf)));
}

void BorvHasStringId::SetTextStringId(int stringId)
{
    m_textStringId = stringId;
}

void BorvHasStringId::RetranslateSelf()
{
    if (m_textStringId >= 0) {
        RetranslateText(m_textStringId);
    }
}
