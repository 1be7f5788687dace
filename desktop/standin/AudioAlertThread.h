#pragma once
// Stand-in: the alert-audio thread, started after sign-in and stopped at sign-out. Replaced by the client
// audio layer; until then it does nothing but note the calls it receives (StandInTrace). GUI thread only.

#include <QString>

#include "desktop/standin/StandInSingleton.h"
#include "desktop/standin/StandInTrace.h"

class AudioAlertThread : public StandInSingleton<AudioAlertThread>
{
    friend class StandInSingleton<AudioAlertThread>;

public:
    void Start() { StandInTrace::Add(QStringLiteral("AudioAlertThread::Start")); }
    void Destroy() { StandInTrace::Add(QStringLiteral("AudioAlertThread::Destroy")); }
};
