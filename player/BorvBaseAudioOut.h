#pragma once
// A cell's talk-back and audio-pattern control: what the cell's microphone button and audio
// patterns send to the item's audio output. The cells hold one per played item and read its
// output and device states when SigAudioDeviceStateChanged reports a change (device states: 0
// normal, 1 output occupied, 2 no usable microphone, 3 device error with web-API code 402, 4 other
// device error).
//
// CreateInstance gives the control of a cell: the installed factory's when one is installed
// (the client audio layer installs its control at start-up; tests install fakes), else the null
// control, which only logs and whose states are always 0. A factory may itself answer with the
// null control for items without audio output. GUI thread only.

#include <QObject>

#include <functional>

struct sMediaInfo;
class BorvOsdPanel;

class BorvBaseAudioOut : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<BorvBaseAudioOut *(QObject *parent, bool supported)>;

    explicit BorvBaseAudioOut(QObject *parent) : QObject(parent) {}
    ~BorvBaseAudioOut() override = default;

    // The control of a cell whose item supports audio output (supported) or not.
    static BorvBaseAudioOut *CreateInstance(QObject *parent, const bool &supported);
    // Installs the factory (an empty one uninstalls).
    static void SetFactory(Factory factory);

    virtual void StopAndReset() = 0;
    virtual void SetInfo(const sMediaInfo &info, BorvOsdPanel *osd) = 0;
    virtual void QueryAudioPattern() = 0;
    virtual int GetAdoOutState() const = 0;
    virtual int GetAdoDevState() const = 0;

signals:
    void SigAudioDeviceStateChanged(int PrevOutState);
};
