#include "strings/BorvRetranslateAdaptor.h"

void BorvRetranslateAdaptor::AddRetranslateAdaptee(QSharedPointer<BorvRetranslateAdapteeBase> adaptee)
{
    m_adaptees.append(adaptee);
}

void BorvRetranslateAdaptor::RetranslateUi()
{
    // A snapshot: an action added during the pass runs from the next pass on, and a running
    // action stays alive through its own reference.
    const QList<QSharedPointer<BorvRetranslateAdapteeBase>> snapshot = m_adaptees;
    for (const QSharedPointer<BorvRetranslateAdapteeBase> &entry : snapshot) {
        QSharedPointer<BorvRetranslateAdapteeBase> action = entry;
        action->Invoke();
    }
}
