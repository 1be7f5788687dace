#pragma once
// Scope guard: blocks the signals of one or several objects while code sets their values, and
// gives every object back the blocked state it had before. The objects must outlive the guard.

#include <QList>
#include <QMap>

class QObject;

class BorvSignalBlocker
{
public:
    explicit BorvSignalBlocker(QObject *object);
    explicit BorvSignalBlocker(QList<QObject *> &objects);
    virtual ~BorvSignalBlocker();

    BorvSignalBlocker(const BorvSignalBlocker &) = delete;
    BorvSignalBlocker &operator=(const BorvSignalBlocker &) = delete;

private:
    void Block(QObject *object);

    QMap<QObject *, bool> m_saved;
};
