#pragma once
// The audio-output control of an item that has none: every operation only logs, and both states
// are always 0; it touches no widget, sends no request and emits nothing. GUI thread only.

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
    void SetInfo(const sMediaInfo &info, LiveViewAudioUIInfo &ui) override;
    void SetInfoAndStartTalk(sMediaInfo &info, QWidget *levelWidget) override;
    void ChangeInfo(sMediaInfo &info) override;
    void StopPlaying() override;
    void DoAudioPulse(int level) override;
    void SetSrcMic(bool mic) override;
    // True for any device: the null control never stands in the way of a binding.
    bool IsSameDevice(const sMediaInfo &info) const override;
    int GetAdoOutState() const override { return 0; }
    int GetAdoDevState() const override { return 0; }
};
