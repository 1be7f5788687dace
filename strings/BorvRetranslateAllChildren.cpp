#include "strings/BorvRetranslateAllChildren.h"

#include <QObject>

BorvRetranslateAllChildren::BorvRetranslateAllChildren()
{
    AddRetranslateAdaptee(
        QSharedPointer<BorvRetranslateAdapteeBase>(new BorvRetranslateAdaptee<BorvRetranslateAllChildren>(
            this, &BorvRetranslateAllChildren::RetranslateAllChildren)));
}

void BorvRetranslateAllChildren::RetranslateAllChildren()
{
    if (auto *object = dynamic_cast<QObject *>(this)) {
        RetranslateQObjects(object->children());
    }
}
