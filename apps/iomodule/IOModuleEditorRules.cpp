/*
 * Turns what the I/O module pages hold into request parameters and reads the server's replies back
 * into plain structs. The functions keep no state between calls: each result depends on the
 * arguments alone, so the editor and the wizard can share them. Replies are read defensively, with
 * missing or wrongly typed members replaced by defaults and list lengths capped. The save decision
 * is split in two, SaveStep for what to do next and RestartFlag for what to send along, both fed
 * by the same Dirty flags.
 */
#include "apps/iomodule/IOModuleEditorRules.h"

#include <QAbstractItemModel>
#include <QPair>

#include <algorithm>

#include "apps/iomodule/IOModuleDefs.h"
#include "core/JsonQtModel.h"
#include "core/TextBound.h"
#include "core/VTRYJson.h"

namespace IOModuleEditorRulesFile {

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

// Booleans are ruled out by name, so true is never read as 1. isInt() is also false for numbers
// outside the int range, so the asInt() calls that follow cannot fail on size.
bool IsNumber(const Json::Value &value)
{
    return value.isInt() && !value.isBool();
}

// The fallback stands in for a missing member or one that is not a string; a string that is
// present but empty stays empty.
QString Text(const Json::Value &record, const char *name, const char *fallback)
{
    const Json::Value *member = VTRYJson::FindMember(record, name);
    if (!member || !member->isString()) {
        return QString::fromLatin1(fallback);
    }
    // Bounded as decoded: bytes that are no UTF-8 become three bytes each.
    const int bound = IOModuleEditorRules::kMaxSearchTextBytes;
    // Cut twice: the raw prefix spares decoding a huge string, and the second bound holds the
    // decoded text, which may have grown.
    return TextBound::FromUtf8(VTRYJson::Utf8Prefix(*member, size_t(bound)), bound);
}

// Gives 0 for a missing or non-integer member, so callers cannot tell that from a real 0.
int Number(const Json::Value &record, const char *name)
{
    const Json::Value *member = VTRYJson::FindMember(record, name);
    return member && IsNumber(*member) ? member->asInt() : 0;
}

}  // namespace IOModuleEditorRulesFile

// Reads base 10 only: "80" gives 80, "010" gives 10, while an empty text, "80a" or a number too
// large for int gives 0.
int IOModuleEditorRules::PortOf(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    return ok ? port : 0;
}

Json::Value IOModuleEditorRules::TestConnParams(const Device &device)
{
    using IOModuleEditorRulesFile::Utf8;
    Json::Value params(Json::objectValue);
    params["id"] = device.id;
    params["ip"] = Utf8(device.ip);
    params["port"] = PortOf(device.port);
    params["userName"] = Utf8(device.account);
    params["passWord"] = Utf8(device.password);
    // The test takes vendor and model as one text: "Advantech" and "M1" become "Advantech M1". The
    // other builders send them under separate keys.
    params["model"] = Utf8(device.vendor + QLatin1Char(' ') + device.model);
    return params;
}

// The key names differ from TestConnParams in case and wording ("User" and "Pass" against
// "userName" and "passWord"), so the two results are not interchangeable.
Json::Value IOModuleEditorRules::EnumPortParams(const Device &device)
{
    using IOModuleEditorRulesFile::Utf8;
    Json::Value params(Json::objectValue);
    params["Id"] = device.id;
    params["IP"] = Utf8(device.ip);
    params["Port"] = PortOf(device.port);
    params["User"] = Utf8(device.account);
    params["Pass"] = Utf8(device.password);
    params["Vendor"] = Utf8(device.vendor);
    params["Model"] = Utf8(device.model);
    return params;
}

// Works from a listed row instead of the form, so it has no account or password to send and leaves
// "User" and "Pass" out.
Json::Value IOModuleEditorRules::EnumPortParamsOfRecord(int id, int ownerCrvId, int idOnRecServer,
                                                        const QString &hostname, int port, const QString &vendor,
                                                        const QString &model)
{
    using IOModuleEditorRulesFile::Utf8;
    Json::Value params(Json::objectValue);
    // A module owned by another server is named by its id there. With id 12 and idOnRecServer 5,
    // owner 3 sends 5 and owner 0 sends 12.
    params["Id"] = ownerCrvId != 0 ? idOnRecServer : id;
    params["IP"] = Utf8(hostname);
    params["Port"] = port;
    params["Vendor"] = Utf8(vendor);
    params["Model"] = Utf8(model);
    return params;
}

Json::Value IOModuleEditorRules::CamPairingParams(const Device &device)
{
    using IOModuleEditorRulesFile::Utf8;
    Json::Value params(Json::objectValue);
    params["Id"] = device.id;
    params["Vendor"] = Utf8(device.vendor);
    params["Model"] = Utf8(device.model);
    return params;
}

// The capability's "defPort" wins. Without it the vendor decides by an exact, case-sensitive
// match: "Advantech" gives "1025" and any other name "80".
QString IOModuleEditorRules::DefaultPort(const QString &vendor, const Json::Value &cap)
{
    const QString fromCap = QString::fromStdString(JsonIn(cap, "defPort", ""));
    if (!fromCap.isEmpty()) {
        return fromCap;
    }
    return vendor == QLatin1String("Advantech") ? QStringLiteral("1025") : QStringLiteral("80");
}

bool IOModuleEditorRules::CaseInsensitiveLessThan(const QString &a, const QString &b)
{
    return a.toLower() < b.toLower();
}

// Sorts its own copy, so the caller's list is unchanged: beta, Alpha, ALPHA comes back as Alpha,
// ALPHA, beta.
QStringList IOModuleEditorRules::SortedVendors(QStringList vendors)
{
    // Stable, so that vendors equal but for case keep the cache's order.
    std::stable_sort(vendors.begin(), vendors.end(), &IOModuleEditorRules::CaseInsensitiveLessThan);
    return vendors;
}

// A name clashes only with a different module on the same server, compared case-sensitively.
// Module 7 may keep its own name, and "Door" on server 2 does not block "Door" on server 0.
// Without a model nothing can clash.
bool IOModuleEditorRules::IsNameTaken(const QAbstractItemModel *model, const QString &name, int moduleId,
                                      int ownerCrvId)
{
    if (!model) {
        return false;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(IOMOD_ROLE_NAME).toString() != name) {
            continue;
        }
        if (index.data(IOMOD_ROLE_ID).toInt() != moduleId &&
            index.data(IOMOD_ROLE_OWNER_CRV_ID).toInt() == ownerCrvId) {
            return true;
        }
    }
    return false;
}

// A port that keeps its setting never sends a normal state; otherwise one of the three
// capabilities is enough, for example "IONum" 4 with both set flags false.
bool IOModuleEditorRules::IsNormalStateSent(bool keep, const Json::Value &cap)
{
    return !keep && (JsonIn(cap, "setDICap", false) || JsonIn(cap, "setDOCap", false) || JsonIn(cap, "IONum", 0) > 0);
}

// An existing module's port carries "trigger_state", and "normal" only if IsNormalStateSent
// agrees; a new module's port carries "normal" whatever its keep flag and no trigger. An empty
// list gives an empty array, not null.
Json::Value IOModuleEditorRules::PortData(const QList<Port> &ports, bool existing, const Json::Value &cap)
{
    Json::Value data(Json::arrayValue);
    for (const Port &port : ports) {
        Json::Value row(Json::objectValue);
        row["idx"] = port.idx;
        row["name"] = port.name.toStdString();
        row["type"] = port.type;
        row["keep"] = port.keep;
        if (existing) {
            row["trigger_state"] = port.trigger;
        }
        if (!existing || IsNormalStateSent(port.keep, cap)) {
            row["normal"] = port.normal;
        }
        data.append(row);
    }
    return data;
}

// Fills gaps with usable values: an unnamed port at idx 0 becomes "IO Port 1", since idx counts
// from 0 and the shown name from 1.
IOModuleEditorRules::Port IOModuleEditorRules::PortOfRecord(int idx, const Json::Value &record)
{
    Port port;
    port.idx = idx;
    port.name = QString::fromStdString(JsonIn(record, "name", ""));
    if (port.name.isEmpty()) {
        port.name = QStringLiteral("IO Port %1").arg(idx + 1);
    }
    const int type = JsonIn(record, "io_type", 0);
    // A type of 0, stored or missing, counts as a digital input.
    port.type = type == 0 ? IOMOD_PORT_DI : type;
    const int normal = JsonIn(record, "normal_state", -1);
    port.normal = normal < 0 ? 0 : normal;
    port.keep = JsonIn(record, "keep_setting", false);
    port.trigger = JsonIn(record, "trigger_state", false);
    return port;
}

Json::Value IOModuleEditorRules::PollingDIParams(int moduleId, const QList<QPair<int, int>> &triggers)
{
    Json::Value params(Json::objectValue);
    params["Id"] = moduleId;
    Json::Value &list = params["list"];
    // Made an array explicitly, so that no triggers sends an empty list and not null.
    list = Json::Value(Json::arrayValue);
    for (const QPair<int, int> &entry : triggers) {
        Json::Value item(Json::objectValue);
        item["idx"] = entry.first;
        item["trigger"] = entry.second;
        list.append(item);
    }
    params["timeOut"] = kPollTimeoutMs;
    return params;
}

// Keeps only entries whose idx is known in typeOfIdx as IOMOD_PORT_DI. If port 0 is such an input
// and port 1 has another type, a reply with trigger 1 for both gives just {0: 1}. A repeated idx
// keeps its last entry.
QMap<int, int> IOModuleEditorRules::PollTriggers(const Json::Value &reply, const QMap<int, int> &typeOfIdx)
{
    QMap<int, int> out;
    const Json::Value *list = VTRYJson::FindMember(reply, "list");
    if (!list || !list->isArray()) {
        return out;
    }
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(list->size(), 1024);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &entry = (*list)[i];
        const int idx = JsonIn(entry, "idx", -1);
        const auto type = typeOfIdx.constFind(idx);
        if (type == typeOfIdx.constEnd() || type.value() != IOMOD_PORT_DI) {
            continue;
        }
        const Json::Value *trigger = VTRYJson::FindMember(entry, "trigger");
        // -1 marks an input whose trigger is missing or not an integer, which keeps it apart from
        // a real state of 0.
        out.insert(idx, trigger && IOModuleEditorRulesFile::IsNumber(*trigger) ? trigger->asInt() : -1);
    }
    return out;
}

// The pace runs from the start of the last poll, not its end: started at 1000 and answered at
// 1300, the next waits kPollPaceMs minus 300. A poll that outlasted the pace gives 0, never a
// negative delay. A failure waits the fixed retry time however long it took.
qint64 IOModuleEditorRules::NextPollDelay(qint64 lastStartMs, qint64 nowMs, bool failed)
{
    if (failed) {
        return kPollRetryMs;
    }
    return std::max<qint64>(0, lastStartMs + kPollPaceMs - nowMs);
}

QStringList IOModuleEditorRules::TimeServers(const Json::Value &cap)
{
    QStringList servers;
    if (!JsonIn(cap, "ntpCap", false)) {
        return servers;
    }
    const Json::Value *list = VTRYJson::FindMember(cap, "ntpServerList");
    if (!list || !list->isArray()) {
        return servers;
    }
    // The cap counts entries read, so unnamed ones, which are skipped, use it up too.
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(list->size(), 256);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const QString name = QString::fromStdString(JsonIn((*list)[i], "ntpServer", ""));
        if (!name.isEmpty()) {
            servers.append(name);
        }
    }
    return servers;
}

// The order matters: an invalid field refuses even when nothing changed. vendorOrModel alone does
// not make a save, it only selects the test once one of the four pages is dirty, so callers must
// set device along with it.
IOModuleEditorRules::SAVE_STEP IOModuleEditorRules::SaveStep(bool legal, const Dirty &dirty)
{
    if (!legal) {
        return SAVE_REFUSED;
    }
    if (!dirty.device && !dirty.port && !dirty.pairing && !dirty.advanced) {
        return SAVE_NOTHING_CHANGED;
    }
    return dirty.vendorOrModel ? SAVE_TEST_FIRST : SAVE_NOW;
}

// Changes to ports or pairings alone send false; a save that went through the connection test
// sends true, because vendorOrModel is set.
bool IOModuleEditorRules::RestartFlag(const Dirty &dirty)
{
    return dirty.device || dirty.advanced || dirty.vendorOrModel;
}

Json::Value IOModuleEditorRules::SaveParams(const Device &device, const Json::Value &portData,
                                            const Json::Value &camPairing, bool ntpEnable, const QString &timeServer,
                                            bool restart)
{
    using IOModuleEditorRulesFile::Utf8;
    Json::Value params(Json::objectValue);
    params["ownerCrvId"] = 0;
    params["id"] = device.id;
    params["name"] = Utf8(device.name);
    params["ip"] = Utf8(device.ip);
    params["port"] = PortOf(device.port);
    params["vendor"] = Utf8(device.vendor);
    params["model"] = Utf8(device.model);
    params["userName"] = Utf8(device.account);
    params["passWord"] = Utf8(device.password);
    params["enabled"] = true;
    params["status"] = 0;
    params["DIOdata"] = portData.isArray() ? portData : Json::Value(Json::arrayValue);
    // Null means the pairings are unknown, and the key is left out. An empty array is a real value
    // and is sent.
    if (!camPairing.isNull()) {
        params["CamPairing"] = camPairing;
    }
    params["actFromHost"] = false;
    params["ntpEnable"] = ntpEnable;
    params["timeServer"] = Utf8(timeServer);
    params["blRestart"] = restart;
    return params;
}

// Works on a copy, so the request keeps its password. It strips the spellings used by the builders
// above, at the top level only.
std::string IOModuleEditorRules::LogText(const Json::Value &params)
{
    Json::Value shown = params;
    if (shown.isObject()) {
        for (const char *secret : {"passWord", "Pass", "password"}) {
            shown.removeMember(secret);
        }
    }
    return VTRYJson::Write(shown);
}

// An element that is not an object returns an empty ip, which makes ReadSearchReply skip it. Port
// 0 or a missing port shows as "N/A".
IOModuleEditorRules::SearchResult IOModuleEditorRules::ReadSearchResult(const Json::Value &element)
{
    using namespace IOModuleEditorRulesFile;
    SearchResult result;
    if (!element.isObject()) {
        return result;
    }
    result.ip = Text(element, "ip", "");
    result.vendor = Text(element, "vendor", "N/A");
    result.model = Text(element, "model", "N/A");
    result.mac = Text(element, "mac", "N/A");
    const int port = Number(element, "port");
    result.port = port == 0 ? QStringLiteral("N/A") : QString::number(port);
    return result;
}

// On a malformed reply it returns false with results and count cleared but searching left as the
// caller had it.
bool IOModuleEditorRules::ReadSearchReply(const Json::Value &data, QList<SearchResult> &results, int &count,
                                          bool &searching)
{
    results.clear();
    count = 0;
    const Json::Value *list = VTRYJson::FindMember(data, "moduleList");
    const Json::Value *status = VTRYJson::FindMember(data, "searchStatus");
    if (!list || !list->isArray() || !status || !status->isBool()) {
        return false;
    }
    searching = status->asBool();
    // Counts every entry of the list, also those dropped below: five entries, one without an ip,
    // give count 5 and four results. The clamp keeps the value within int.
    count = int(std::min<Json::ArrayIndex>(list->size(), 0x3fffffff));
    for (const Json::Value &element : *list) {
        if (Json::ArrayIndex(results.size()) >= kMaxSearchResults) {
            break;
        }
        SearchResult result = ReadSearchResult(element);
        if (!result.ip.isEmpty()) {
            results.append(result);
        }
    }
    return true;
}

QVariantMap IOModuleEditorRules::SearchSelection(const SearchResult &result)
{
    QVariantMap map;
    map.insert(QStringLiteral("vendor"), result.vendor);
    map.insert(QStringLiteral("model"), result.model);
    map.insert(QStringLiteral("ip"), result.ip);
    // "N/A" is display text and no port number, so it becomes "80"; an "N/A" vendor or model
    // passes through unchanged.
    map.insert(QStringLiteral("port"), result.port == QLatin1String("N/A") ? QStringLiteral("80") : result.port);
    return map;
}

// An element's place in the array is its port index; a "port_idx" member is not read. A broken
// element still yields a default pairing, so in [valid, null, valid] the third keeps index 2.
QList<IOModuleEditorRules::Pairing> IOModuleEditorRules::ReadPairings(const Json::Value &data)
{
    using namespace IOModuleEditorRulesFile;
    QList<Pairing> pairings;
    if (!data.isArray()) {
        return pairings;
    }
    for (Json::ArrayIndex at = 0; at < data.size() && at < kMaxPairings; ++at) {
        const Json::Value &element = data[at];
        Pairing pairing;
        pairing.portIdx = int(at);
        if (element.isObject()) {
            pairing.moduleId = Number(element, "iomodule_id");
            pairing.enabled = JsonIn(element, "blEnablePairing", false);
            pairing.camCrvId = Number(element, "cam_owner_crv_id");
            pairing.camId = Number(element, "cam_id");
        }
        pairings.append(pairing);
    }
    return pairings;
}

Json::Value IOModuleEditorRules::PairingRecord(const Pairing &pairing)
{
    Json::Value record(Json::objectValue);
    record["iomodule_id"] = pairing.moduleId;
    record["port_idx"] = pairing.portIdx;
    record["blEnablePairing"] = pairing.enabled;
    record["cam_owner_crv_id"] = pairing.camCrvId;
    record["cam_id"] = pairing.camId;
    return record;
}

// The record's own camera server is used only for a module of the host itself on a CMS host. With
// camCrvId 4, owner 0 gives {4, true} there and {0, false} elsewhere, while owner 3 gives {3,
// false} in both cases.
QPair<int, bool> IOModuleEditorRules::PairingServer(int ownerCrvId, bool cmsHost, const Pairing &record)
{
    if (ownerCrvId == 0 && cmsHost) {
        return {record.camCrvId, true};
    }
    return {ownerCrvId, false};
}

Json::Value IOModuleEditorRules::WizardSaveParams(const QVariantMap &fields, bool cmsHost, bool cmsPaired)
{
    // A wizard field that was never set or holds another type becomes an empty array, or an empty
    // object in objectOf, so the request keeps its shape.
    auto arrayOf = [&fields](const char *name) {
        const Json::Value value = VTRYJson::FromQVariant(fields.value(QLatin1String(name)));
        return value.isArray() ? value : Json::Value(Json::arrayValue);
    };
    auto objectOf = [&fields](const char *name) {
        const Json::Value value = VTRYJson::FromQVariant(fields.value(QLatin1String(name)));
        return value.isObject() ? value : Json::Value(Json::objectValue);
    };
    Json::Value params(Json::objectValue);
    params["id"] = 0;
    // The chosen server counts only on a CMS host; a "ServerId" that is unset converts to 0.
    params["ownerCrvId"] = cmsHost ? fields.value(QStringLiteral("ServerId")).toInt() : 0;
    params["enabled"] = true;
    params["status"] = 0;
    params["actFromHost"] = cmsPaired;
    params["DIOdata"] = arrayOf("IOPort");
    params["CamPairing"] = arrayOf("CamPair");
    params["ntpEnable"] = false;
    params["timeServer"] = "";
    // The defaults are in place before the pages' fields are applied, "DevInfo" first and "Adv"
    // after it. IOModuleDeviceInfoPage::GetFieldData stores its values under the same key names
    // that SaveParams uses.
    params = VTRYJson::Apply(std::move(params), objectOf("DevInfo"), true);
    return VTRYJson::Apply(std::move(params), objectOf("Adv"), true);
}
