#pragma once
// The speaker editor's rules without a window: the "Save" request collected from the server
// choice and the two pages' exports, its log text (never the password), whether a search result
// is the speaker already shown, what of it the information page imports, and the capability
// object of a model ("speakerCap" of "GetCap") read as hostile input: a member of another type
// is missing, the audio formats are at most kMaxCodecs known ones (0 to 6, none twice), the gain
// bound 1 to 100 (10 when absent), texts cut at IpSpeakerRules::kMaxTextBytes. An "InfoGet"
// reply of the speaker search read the same way: at most kMaxSearchResults records a reply.

#include <QList>
#include <QString>

#include <json/json.h>

#include <string>

#include "apps/ipspeaker/IpSpeakerSearchData.h"

class IpSpeakerEditorRules
{
public:
    IpSpeakerEditorRules() = delete;

    static constexpr int kMaxCodecs = 7;
    static constexpr int kDefaultGainMax = 10;
    static constexpr int kMaxSearchResults = 5000;

    struct SpeakerCap
    {
        QList<int> audioCodecs;  // in the server's order
        int gainMax = kDefaultGainMax;
        bool timeServer = false;  // the model can take its time from a time server
        int defaultPort = 80;
        QString defaultUser;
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

    // One poll's answer of the speaker search: the records of "ipSpeakers" (an element that is
    // not an object is none; at most kMaxSearchResults), "received" the array's whole size (the
    // next poll's offset grows by it), "alive" whether the server searches on (false when absent).
    static QList<IpSpeakerSearchData> ReadSearchReply(const Json::Value &data, int &received, bool &alive);
    // A result's port as the search table shows it: the number when 1 to 65535, else "N/A"; its
    // sort key, six digits.
    static QString PortText(int port);
    static QString PortSortKey(int port);
};
