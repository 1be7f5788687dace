#pragma once
// Stand-in: the joystick input thread, started with the main dialog and stopped with it. Replaced by the
// joystick control layer; until then it does nothing but note the calls it receives (StandInTrace). GUI
// thread only.

#include <QString>

#include "desktop/standin/JoystickWorker.h"
#include "desktop/standin/StandInSingleton.h"
#include "desktop/standin/StandInTrace.h"

class JoystickThread : public StandInSingleton<JoystickThread>
{
    friend class StandInSingleton<JoystickThread>;

public:
    void Start() { StandInTrace::Add(QStringLiteral("JoystickThread::Start")); }
    void Stop() { StandInTrace::Add(QStringLiteral("JoystickThread::Stop")); }
    // Connects a worker signal (SIGNAL() form) to a receiver's slot, once.
    static void ConnectToWorker(const char *signal, const QObject *receiver, const char *slot)
    {
        QObject::connect(JoystickWorker::GetInstance(), signal, receiver, slot, Qt::UniqueConnection);
    }
};
