#include "apps/ipspeaker/IpSpeakerEditorRules.h"

#include "apps/ipspeaker/IpSpeakerRules.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace IpSpeakerEditorRulesFile {

constexpr int kLastCodec = 6;
constexpr int kGainCeiling = 100;

QString Text(const Json::Value &object, const char *key)
{
    std::string text = JsonIn(object, key, "");
    if (text.size() > IpSpeakerRules::kMaxTextBytes) {
        size_t cut = IpSpeakerRules::kMaxTextBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.resize(cut);
    }
    return QString::fromUtf8(text.data(), int(text.size()));
}

void CopyMembers(Json::Value &into, const Json::Value &from)
{
    if (!from.isObject()) {
        return;
    }
    for (const std::string &key : from.getMemberNames()) {
        into[key] = from[key];
    }
}

}  // namespace IpSpeakerEditorRulesFile

Json::Value IpSpeakerEditorRules::SaveParams(int crvId, bool actFromHost, const Json::Value &info,
                                             const Json::Value &adv)
{
    Json::Value params(Json::objectValue);
    params["crvId"] = crvId;
    params["actFromHost"] = actFromHost;
    IpSpeakerEditorRulesFile::CopyMembers(params, info);
    IpSpeakerEditorRulesFile::CopyMembers(params, adv);
    return params;
}

std::string IpSpeakerEditorRules::LogText(const Json::Value &params)
{
    Json::Value shown = params;
    if (shown.isObject()) {
        shown.removeMember("password");
    }
    return VTRYJson::Write(shown);
}

bool IpSpeakerEditorRules::IsSameSpeaker(const IpSpeakerSearchData &result, const Json::Value &info)
{
    using namespace IpSpeakerEditorRulesFile;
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
    return result.vendor != Text(info, "vendor") || result.model != Text(info, "model");
}

Json::Value IpSpeakerEditorRules::CapOfReply(const Json::Value &data)
{
    const Json::Value &cap = VTRYJson::MemberOrNull(data, "speakerCap");
    return cap.isObject() ? cap : Json::Value();
}

IpSpeakerEditorRules::SpeakerCap IpSpeakerEditorRules::ReadCap(const Json::Value &cap)
{
    using namespace IpSpeakerEditorRulesFile;
    SpeakerCap read;
    if (!cap.isObject()) {
        return read;
    }
    const Json::Value &codecs = VTRYJson::MemberOrNull(cap, "audioCodecs");
    if (codecs.isArray()) {
        for (Json::ArrayIndex i = 0; i < codecs.size() && read.audioCodecs.size() < kMaxCodecs; ++i) {
            if (!codecs[i].isInt()) {
                continue;
            }
            const int codec = codecs[i].asInt();
            if (codec >= 0 && codec <= kLastCodec && !read.audioCodecs.contains(codec)) {
                read.audioCodecs.append(codec);
            }
        }
    }
    const int gainMax = JsonIn(cap, "gainMax", kDefaultGainMax);
    read.gainMax = gainMax >= 1 && gainMax <= kGainCeiling ? gainMax : kDefaultGainMax;
    read.timeServer = JsonIn(cap, "timeServer", false);
    const int port = JsonIn(cap, "defPort", 80);
    read.defaultPort = port >= 1 && port <= 65535 ? port : 80;
    read.defaultUser = Text(cap, "defUser");
    return read;
}

QList<IpSpeakerSearchData> IpSpeakerEditorRules::ReadSearchReply(const Json::Value &data, int &received, bool &alive)
{
    using IpSpeakerEditorRulesFile::Text;
    QList<IpSpeakerSearchData> results;
    received = 0;
    alive = JsonIn(data, "alive", false);
    const Json::Value &list = VTRYJson::MemberOrNull(data, "ipSpeakers");
    if (!list.isArray()) {
        return results;
    }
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
    return QString::asprintf("%06d", port);
}
