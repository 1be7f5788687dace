/*
 * Converts between the server's JSON and the values the speaker editor works with, keeping no
 * state of its own. Replies come in through ReadCap and ReadSearchReply, which take strings
 * through the bounded Text helper and numbers through JsonIn with a default. Requests go out
 * through SaveParams, which merges the exports of the two pages. A search result is compared with
 * the information page's export by IsSameSpeaker and NeedsAudioReset, and SearchImport turns it
 * into JSON for that page.
 */
#include "apps/ipspeaker/IpSpeakerEditorRules.h"

#include "apps/ipspeaker/IpSpeakerRules.h"
#include "core/TextBound.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace IpSpeakerEditorRulesFile {

// Bounded as decoded: bytes that are no UTF-8 become three bytes each.
QString Text(const Json::Value &object, const char *key)
{
    return TextBound::FromUtf8(JsonIn(object, key, ""), int(IpSpeakerRules::kMaxTextBytes));
}

// A key already in the target is overwritten. Anything but an object is skipped, since
// getMemberNames fails on arrays and scalars.
void CopyMembers(Json::Value &into, const Json::Value &from)
{
    if (!from.isObject()) {
        return;
    }
    for (const std::string &key : from.getMemberNames()) {
        into[key] = from[key];
    }
}

QStringList Texts(const Json::Value &list, const char *key)
{
    QStringList texts;
    if (!list.isArray()) {
        return texts;
    }
    // The limit counts the texts kept, not the elements read: entries with an empty text are
    // passed over and use up none of it.
    for (Json::ArrayIndex i = 0; i < list.size() && texts.size() < IpSpeakerEditorRules::kMaxChoices; ++i) {
        const QString text = Text(list[i], key);
        if (!text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts;
}

}  // namespace IpSpeakerEditorRulesFile

Json::Value IpSpeakerEditorRules::SaveParams(int crvId, bool actFromHost, const Json::Value &info,
                                             const Json::Value &adv)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = crvId;
    params["actFromHost"] = actFromHost;
    // The order decides which value wins: a key in both exports ends with the one from adv, and
    // either export can replace the two keys set above.
    IpSpeakerEditorRulesFile::CopyMembers(params, info);
    IpSpeakerEditorRulesFile::CopyMembers(params, adv);
    return params;
}

std::string IpSpeakerEditorRules::LogText(const Json::Value &params)
{
    // Works on a copy, so the password stays in the parameters to be sent. removeMember needs an
    // object, hence the test.
    Json::Value shown = params;
    if (shown.isObject()) {
        shown.removeMember("password");
    }
    return VTRYJson::Write(shown);
}

bool IpSpeakerEditorRules::IsSameSpeaker(const IpSpeakerSearchData &result, const Json::Value &info)
{
    using namespace IpSpeakerEditorRulesFile;
    // The comparison is exact, including case, and leaves the mac out. A result without a port
    // holds -1 while an export without one reads as 0, so two missing ports do not match.
    return result.port == JsonIn(info, "port", 0) && result.ip == Text(info, "ip") &&
           result.vendor == Text(info, "vendor") && result.model == Text(info, "model");
}

Json::Value IpSpeakerEditorRules::SearchImport(const IpSpeakerSearchData &result)
{
    Json::Value data(Json::objectValue);
    data["ip"] = result.ip.toStdString();
    data["port"] = result.port;
    data["vendor"] = result.vendor.toStdString();
    data["model"] = result.model.toStdString();
    return data;
}

bool IpSpeakerEditorRules::NeedsAudioReset(const IpSpeakerSearchData &result, const Json::Value &info)
{
    using namespace IpSpeakerEditorRulesFile;
    // A result that differs in ip or port alone gives false, so the audio settings are kept.
    return result.vendor != Text(info, "vendor") || result.model != Text(info, "model");
}

Json::Value IpSpeakerEditorRules::CapOfReply(const Json::Value &data)
{
    const Json::Value &cap = VTRYJson::MemberOrNull(data, "speakerCap");
    // The null value makes ReadCap return a SpeakerCap with its defaults.
    return cap.isObject() ? cap : Json::Value();
}

IpSpeakerEditorRules::SpeakerCap IpSpeakerEditorRules::ReadCap(const Json::Value &cap)
{
    using namespace IpSpeakerEditorRulesFile;
    SpeakerCap read;
    if (!cap.isObject()) {
        return read;
    }
    read.audioCodecs = GetAudioCap(JsonIn(cap, "audioList", 0));
    read.defaultAudio = JsonIn(cap, "defAudio", -1);
    read.defaultUser = Text(cap, "defUser");
    read.defaultPassword = Text(cap, "defPass");
    const Json::Value &out = VTRYJson::MemberOrNull(cap, "audioOut");
    if (out.isObject()) {
        // Set by the object's presence alone, so an empty gain list can be told from a reply that
        // says nothing about gains.
        read.hasAudioOut = true;
        read.gains = Texts(VTRYJson::MemberOrNull(out, "gainList"), "gain");
        const int low = JsonIn(out, "gainRangeMin", 0);
        const int high = JsonIn(out, "gainRangeMax", 0);
        // A reversed range such as 10 to 3 leaves both bounds at 0; equal bounds are accepted.
        if (low <= high) {
            read.gainRangeMin = low;
            read.gainRangeMax = high;
        }
    }
    const Json::Value &servers = VTRYJson::MemberOrNull(cap, "ntpServerList");
    if (servers.isArray()) {
        read.hasTimeServers = true;
        read.timeServers = Texts(servers, "ntpServer");
    }
    return read;
}

QList<int> IpSpeakerEditorRules::GetAudioCap(int mask)
{
    QList<int> codes;
    for (int code : {kCodecAac, kCodecG726, kCodecG711, kCodecPcm, kCodecAmr}) {
        // Codes start at 1, hence the shift by code - 1. Mask 10 has bits 1 and 3 set and gives 4,
        // then 2: the order is the loop's, not numeric. Bits without a listed code are ignored.
        if (mask & (1 << (code - 1))) {
            codes.append(code);
        }
    }
    return codes;
}

QString IpSpeakerEditorRules::GetAudioCapString(int code)
{
    switch (code) {
    case kCodecPcm:
        return QStringLiteral("PCM");
    case kCodecG711:
        return QStringLiteral("G711");
    case kCodecG726:
        return QStringLiteral("G726");
    case kCodecAac:
        return QStringLiteral("AAC");
    case kCodecAmr:
        return QStringLiteral("AMR");
    default:
        return QString();
    }
}

std::string IpSpeakerEditorRules::CapLogText(const Json::Value &data)
{
    Json::Value shown = data;
    // isMember has to come first: operator[] on this non-const copy would add a null "speakerCap"
    // to the logged text.
    if (shown.isObject() && shown.isMember("speakerCap") && shown["speakerCap"].isObject()) {
        shown["speakerCap"].removeMember("defPass");
    }
    return VTRYJson::Write(shown);
}

QList<IpSpeakerSearchData> IpSpeakerEditorRules::ReadSearchReply(const Json::Value &data, int &received, bool &alive)
{
    using IpSpeakerEditorRulesFile::Text;
    QList<IpSpeakerSearchData> results;
    // Both outputs are set before the early return, so a reply without the array still leaves them
    // defined.
    received = 0;
    alive = JsonIn(data, "alive", false);
    const Json::Value &list = VTRYJson::MemberOrNull(data, "ipSpeakers");
    if (!list.isArray()) {
        return results;
    }
    // Counts skipped elements too, so that the next offset moves past them: ten elements with two
    // non-objects give 10 received and eight results. The clamp keeps the conversion to int in
    // range.
    received = int(std::min<Json::ArrayIndex>(list.size(), Json::ArrayIndex(INT_MAX)));
    for (Json::ArrayIndex i = 0; i < list.size() && results.size() < kMaxSearchResults; ++i) {
        const Json::Value &item = list[i];
        if (!item.isObject()) {
            continue;
        }
        IpSpeakerSearchData result;
        result.ip = Text(item, "ip");
        result.mac = Text(item, "mac");
        result.model = Text(item, "model");
        result.vendor = Text(item, "vendor");
        result.port = JsonIn(item, "port", -1);
        results.append(result);
    }
    return results;
}

QString IpSpeakerEditorRules::PortText(int port)
{
    return port >= 1 && port <= 65535 ? QString::number(port) : StrTable::LoadStr(StrTable::ip_speaker_port_na);
}

QString IpSpeakerEditorRules::PortSortKey(int port)
{
    // Leading zeros make text order follow numeric order: "000080" comes before "000554", while
    // plain "80" would come after "554". A missing port, -1, becomes "-00001".
    return QString::asprintf("%06d", port);
}
