#pragma once
// Retranslation by a list of registered actions; the base the retranslation mix-ins share
// virtually, so that an object combining several of them has one list.

#include <QList>
#include <QSharedPointer>

#include "strings/BorvRetranslatable.h"
#include "strings/BorvRetranslateAdaptee.h"

class BorvRetranslateAdaptor : public BorvRetranslatable
{
public:
    BorvRetranslateAdaptor() = default;
    void AddRetranslateAdaptee(QSharedPointer<BorvRetranslateAdapteeBase> adaptee);
    // Runs the actions registered so far in registration order.
    void RetranslateUi() override;

protected:
    ~BorvRetranslateAdaptor() = default;

private:
    QList<QSharedPointer<BorvRetranslateAdapteeBase>> m_adaptees;
};
