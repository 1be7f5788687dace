#pragma once
// The audio-output control of an item that has none: every operation only logs, and both states
// are always 0. GUI thread only.

#include "player/BorvBaseAudioOut.h"

class NullAudioOut : public BorvBaseAudioOut
{
    Q_OBJECT
public:
    explicit NullAudioOut(QObject *parent) : BorvBaseAudioOut(parent) {}

    void StopAndReset() override;
    void SetInfo(const sMediaInfo &info, BorvOsdPanel *osd) override;
    using BorvBaseAudioOut::SetInfo;
    void QueryAudioPattern() override;
    int GetAdoOutState() const override { return 0; }
    int GetAdoDevState() const override { return 0; }
};
