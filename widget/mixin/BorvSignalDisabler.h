#pragma once
// Scope guard: cuts one signal-to-slot connection and makes it again when the guard ends. Only
// connections that existed are made again, as many as were cut, with the connection type the
// caller names (the automatic type unless told otherwise), and only while sender and receiver
// both still exist (the guard holds them weakly: either may be deleted inside its scope). The
// signatures are the strings of Qt's SIGNAL()/SLOT() macros and are not copied: pass literals.

#include <QObject>
#include <QPointer>
#include <Qt>

class BorvSignalDisabler
{
public:
    BorvSignalDisabler(QObject *sender, const char *signal, QObject *receiver, const char *method,
                       Qt::ConnectionType type = Qt::AutoConnection);
    ~BorvSignalDisabler();

    BorvSignalDisabler(const BorvSignalDisabler &) = delete;
    BorvSignalDisabler &operator=(const BorvSignalDisabler &) = delete;

    // How many connections the guard cut (and will make again).
    int CutCount() const { return m_cut; }

private:
    QPointer<QObject> m_sender;
    const char *m_signal;
    QPointer<QObject> m_receiver;
    const char *m_method;
    Qt::ConnectionType m_type;
    int m_cut = 0;
};
