#pragma once
// The rules of the live view's digital output and audio output panels, without a window: which
// ports of a device are its digital outputs, which outputs the selector lists (all of them, or
// for a port item selected on an e-map those whose bit its port mask holds), the requests that
// read and switch an output (a camera's through "BORV.Vantory.DigitalOutput", an I/O module's
// through "BORV.Vantory.IOModule" "PortSetting"), and whether the focused channel may use its
// audio output. Outputs are known by their port index on the device everywhere (selector
// entries, replies, pushed states), never by their position in a list, since devices number
// their ports from 1 and with gaps. Stateless.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <json/json.h>

#include "store/BorvDevInfo.h"
#include "storeutil/LayoutChnConf.h"

// One request of the digital output panel.
struct LiveviewDoRequest
{
    QString api;
    QString method;
    Json::Value params;
};

class LiveviewOutputUtils
{
public:
    LiveviewOutputUtils() = delete;

    // The port type of a digital output among a device's I/O ports.
    static constexpr int kDigitalOutputPortType = 1;

    // The device's ports of the digital-output type, keyed by port index.
    static QMap<int, DigitalOutInfo> OutputPortsOf(const QList<IOPortDevInfo> &ports);
    // What the selector lists, in key order, as (name, port index): every output, or with
    // filter only the outputs whose index bit (index modulo 32) is set in mask.
    static QList<QPair<QString, int>> ListedOutputs(const QMap<int, DigitalOutInfo> &outputs, bool filter,
                                                    int mask);
    // The key of the output with that port index, or -1.
    static int KeyOfPort(const QMap<int, DigitalOutInfo> &outputs, int portIdx);

    // "Enum" of the camera's outputs.
    static LiveviewDoRequest StatusRequest(int camId);
    // The request that switches one output: "PortSetting" for an I/O module item, else "Save".
    static LiveviewDoRequest TriggerRequest(LAYOUT_ITEM_TYPE itemType, int camId, int portIdx, bool trigger);
    // Applies an "Enum" reply's entry of that port to the output; false when the reply lists no
    // entry for it. Missing members read as -1, false and -1.
    static bool ApplyStatusReply(const Json::Value &reply, int portIdx, DigitalOutInfo &output);

    // Whether the focused channel may use its audio output. base: the control panel's device
    // flag, the channel's audio output, no e-map port selected and a normal status. A channel
    // bound to an IP speaker (speakerId above 0) is judged by the speaker instead: a speaker
    // group always, a speaker while its status is 0, a camera that plays through the speaker
    // while it can output audio itself (camAudioOut, its device record) or the speaker's status
    // is 0.
    static bool AudioOutAllowed(bool base, const LayoutChnConf &channel, int speakerStatus, bool camAudioOut);
};
