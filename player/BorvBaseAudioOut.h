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
// null control for items without audio output.
//
// The live view binds the control of its focused cell to its audio output panel (SetInfo with
// the panel's widgets): the control then connects the widgets itself and answers whether it is
// the control of a given device (IsSameDevice: same kind, server and item). It asks the panel
// to be judged again with SigCheckControlPanelStatus. The two-way audio app binds a control to a
// level widget and starts talking at once (SetInfoAndStartTalk). GUI thread only.
//
// Output states (GetAdoOutState): 0 idle, 1 checking whether the output is free, 2 talking, 3
// playing an audio pattern, 4 stopping the pattern, 5 stopping with a start to follow.

#include <QObject>

#include <functional>

#include "store/sMediaInfo.h"

class BorvOsdPanel;
class BorvTreeComboBox;
class QProgressBar;
class QPushButton;
class QSlider;
class QWidget;

// The widgets of the live view's audio output panel that a bound control drives.
struct LiveViewAudioUIInfo
{
    BorvTreeComboBox *srcCmb = nullptr;  // audio source selector; entries keyed by AudioSourceInfo
    QPushButton *talkBtn = nullptr;      // checkable talk button
    QProgressBar *volumeBar = nullptr;   // level bar, 0 to 30
    QSlider *slider = nullptr;           // pattern volume, 0 to 30
};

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
    // Binds the control to a device and to the live view's panel widgets. This form keeps the
    // device and the widgets; the client audio layer's control connects them.
    virtual void SetInfo(const sMediaInfo &info, LiveViewAudioUIInfo &ui);
    // The bound device is that of info: same item kind, server, camera and item.
    virtual bool IsSameDevice(const sMediaInfo &info) const;
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    const LiveViewAudioUIInfo &GetUiInfo() const { return m_ui; }
    virtual void QueryAudioPattern() = 0;
    // Binds the control to a device and a level widget (a disc it resizes) and starts talking.
    virtual void SetInfoAndStartTalk(sMediaInfo &info, QWidget *levelWidget) = 0;
    // Replaces the device description only (no widget, no state touched).
    virtual void ChangeInfo(sMediaInfo &info) = 0;
    // Stops whatever runs: talking, a pattern, an occupancy check.
    virtual void StopPlaying() = 0;
    // Shows a level of 0 to 30 on the bound widgets.
    virtual void DoAudioPulse(int level) = 0;
    // The microphone (true) or an audio pattern (false) as the sound source.
    virtual void SetSrcMic(bool mic) = 0;
    virtual int GetAdoOutState() const = 0;
    virtual int GetAdoDevState() const = 0;

signals:
    void SigAudioDeviceStateChanged(int PrevOutState);
    // The live view's control panel should be judged again.
    void SigCheckControlPanelStatus();

protected:
    sMediaInfo m_mediaInfo;
    LiveViewAudioUIInfo m_ui;
};
