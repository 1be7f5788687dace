#include "strings/BorvRetranslatable.h"

#include <QObject>

void BorvRetranslatable::RetranslateQObjects(const QList<QObject *> &objects)
{
    const QList<QObject *> snapshot = objects;
    for (QObject *object : snapshot) {
        if (!object) {
            continue;
        }
        // A cross cast through the complete object finds the interface wherever it stands
        // among the object's bases.
        if (auto *retranslatable = dynamic_cast<BorvRetranslatable *>(object)) {
            retranslatable->RetranslateUi();
        }
    }
}
