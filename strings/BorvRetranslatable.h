#pragma once
// Interface of everything that re-applies its translated texts when the UI language changes.

#include <QList>

class QObject;

class BorvRetranslatable
{
public:
    virtual void RetranslateUi() = 0;

    // Retranslates every object of the list that is retranslatable, in list order; other
    // objects (and their children) are skipped.
    static void RetranslateQObjects(const QList<QObject *> &objects);

protected:
    ~BorvRetranslatable() = default;
};
