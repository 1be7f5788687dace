#pragma once
// The speaker editor's rules without a window: the "Save" request collected from the server
// choice and the two pages' exports, its log text (never the password), whether a search result
// is the speaker already shown, what of it the information page imports, and the capability
// object of a model ("speakerCap" of "GetCap") read as hostile input: a member of another type
// is missing, the audio formats those of the "audioList" mask (code c in bit c - 1) in the order
// AAC, G726, G711, PCM, AMR, the gain and time server lists at most kMaxChoices texts of at most
// IpSpeakerRules::kMaxTextBytes, a gain range with its low bound above its high one none; its
// log text never holds the model's default password. An "InfoGet" reply of the speaker search
// read the same way: at most kMaxSearchResults records a reply.

#include <QList>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include <string>

#include "apps/ipspeaker/IpSpeakerSearchData.h"

class IpSpeakerEditorRules
{
public:
    IpSpeakerEditorRules() = delete;

    static constexpr int kMaxChoices = 256;
    static constexpr int kMaxSearchResults = 5000;
    // The audio format codes a speaker record holds ("audioCodec").
    enum AudioCodec : int
    {
        kCodecPcm = 1,
        kCodecG711 = 2,
        kCodecG726 = 3,
        kCodecAac = 4,
        kCodecAmr = 5,
    };

    struct SpeakerCap
    {
        QList<int> audioCodecs;  // GetAudioCap of "audioList"
        int defaultAudio = -1;   // "defAudio"; -1 when absent
        QString defaultUser;
        QString defaultPassword;
        bool hasAudioOut = false;  // "audioOut" present: the gain choices are updated
        QStringList gains;         // "audioOut"/"gainList"
        int gainRangeMin = 0;
        int gainRangeMax = 0;
        bool hasTimeServers = false;  // "ntpServerList" present: the time servers are updated
        QStringList timeServers;
    };

    // The "Save" parameters: "crvId" and "actFromHost", then the information page's keys, then
    // the advanced page's (a null export adds nothing).
    static Json::Value SaveParams(int crvId, bool actFromHost, const Json::Value &info, const Json::Value &adv);
    // The parameters as the journal may show them: without "password".
    static std::string LogText(const Json::Value &params);
    // Whether the result is the speaker the information page shows (its export): port, ip,
    // vendor and model all equal.
    static bool IsSameSpeaker(const IpSpeakerSearchData &result, const Json::Value &info);
    // What the information page imports from a result: "ip", "port", "vendor" and "model".
    static Json::Value SearchImport(const IpSpeakerSearchData &result);
    // Whether the page's vendor and model (its export) differ from the result's, so that the
    // audio settings go back to their defaults.
    static bool NeedsAudioReset(const IpSpeakerSearchData &result, const Json::Value &info);
    // The "speakerCap" member of a "GetCap" reply's data; a null value when it is not an object.
    static Json::Value CapOfReply(const Json::Value &data);
    static SpeakerCap ReadCap(const Json::Value &cap);
    // The supported codes of a capability mask, in the order AAC, G726, G711, PCM, AMR; the text
    // of a code ("" for an unknown one).
    static QList<int> GetAudioCap(int mask);
    static QString GetAudioCapString(int code);
    // A "GetCap" reply as the journal may show it: without the model's "defPass".
    static std::string CapLogText(const Json::Value &data);

    // One poll's answer of the speaker search: the records of "ipSpeakers" (an element that is
    // not an object is none; at most kMaxSearchResults), "received" the array's whole size (the
    // next poll's offset grows by it), "alive" whether the server searches on (false when absent).
    static QList<IpSpeakerSearchData> ReadSearchReply(const Json::Value &data, int &received, bool &alive);
    // A result's port as the search table shows it: the number when 1 to 65535, else "N/A"; its
    // sort key, six digits.
    static QString PortText(int port);
    static QString PortSortKey(int port);
};
