// The I/O module replies on arbitrary input: the text as the data of an "Enum" reply (module
// records with their port lists), as one record and one port entry, as an "iomodUpdate" push's
// record group merged into a read list, and as the vendor and model and the capability replies of
// the cache, each as a success and as a failure. What the reader keeps holds only members of the
// types the app reads them with, within its bounds; every role of a read record has its type;
// the capability signal comes once per reply. The editor's: the text as an "EnumPort" answer's
// port records (each row's type is an input or an output, its normal state 0 or 1, its name
// never empty), as a "PollingDI" answer applied to inputs and outputs (only known inputs change,
// each to a number), and as a capability record's time servers (never an empty name). The LAN
// search's "InfoGet" answer (results bounded, each with an address and texts within their bound,
// never more than the list counts, a picked port never "N/A") and a "GetCamPairing" answer
// (bounded, each record at its position, the record a save sends with its five members). The
// port history's: the text as an "EnumLog" answer's records written into rows (every role empty
// or of its type, a snapshot a picture), as a category entry narrowing a request (times and ids
// integers), as an "iomodLogUpdate" push planned for each category key (bounded, a reload with no
// row update) and as category counts checked against the history's rules.
#include <QApplication>
#include <QPixmap>
#include <QStandardItem>

#include <json/json.h>

#include <cstddef>
#include <algorithm>
#include <cstdint>

#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModuleHistoryWidget.h"
#include "apps/iomodule/IOModuleUtils.h"
#include "apps/iomodule/IOModuleReader.h"
#include "apps/iomodule/IOModuleRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GblStoreUtils.h"

namespace {

using FuzzSupport::Require;

void RequireText(const Json::Value &record, const char *name)
{
    const Json::Value *member = VTRYJson::FindMember(record, name);
    Require(!member || (member->isString() && member->asString().size() <= IOModuleReader::kMaxTextBytes));
}

void RequireInt(const Json::Value &record, const char *name)
{
    const Json::Value *member = VTRYJson::FindMember(record, name);
    Require(!member || (member->isInt() && !member->isBool()));
}

void RequireModule(const Json::Value &module)
{
    Require(module.isObject());
    for (const char *name : {"name", "vendor", "model", "hostname", "username", "password", "time_server"}) {
        RequireText(module, name);
    }
    for (const char *name : {"id", "port", "owner_crv_id", "id_on_rec_server", "status"}) {
        RequireInt(module, name);
    }
    const Json::Value *ports = VTRYJson::FindMember(module, "io_list");
    Require(!ports || (ports->isArray() && ports->size() <= IOModuleReader::kMaxPorts));
    if (ports) {
        for (const Json::Value &port : *ports) {
            RequireText(port, "name");
            RequireInt(port, "io_type");
            RequireInt(port, "current_state");
        }
    }
    const QMap<int, QVariant> roles = IOModuleReader::ItemRoles(module);
    Require(roles.value(IOMOD_ROLE_STATUS).type() == QVariant::Int);
    Require(roles.value(IOMOD_ROLE_NAME).type() == QVariant::String);
    Require(roles.value(IOMOD_ROLE_PORT_COUNT).toInt() == (ports ? int(ports->size()) : 0));
    Require(IOModuleReader::LogText(module).find("\"password\"") == std::string::npos);
    const QList<IOModuleRules::PortRow> rows = IOModuleRules::GetTableContent(ports ? *ports : Json::Value());
    Require(rows.size() == (ports ? int(ports->size()) : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    // The list's reply, a record and a port.
    const Json::Value modules = IOModuleReader::ReadEnumReply(value);
    Require(modules.isArray() && modules.size() <= IOModuleReader::kMaxModules);
    for (const Json::Value &module : modules) {
        RequireModule(module);
    }
    // Read in place where the reply is parsed: the same records, taken out of the data.
    Json::Value taken = value;
    Require(IOModuleReader::TakeEnumReply(taken) == modules && (!taken.isObject() || !taken.isMember("modules")));
    // Read in place with the keys, as the reply thread reads a list: the same records, a key each.
    Json::Value withKeys = VTRYJson::MemberOrNull(value, "modules");
    const QVector<IOModuleRules::Keys> keys = IOModuleRules::TakeModulesWithKeys(withKeys);
    Require(withKeys == modules && keys.size() == int(modules.size()));
    for (int at = 0; at < keys.size(); ++at) {
        Require(keys.at(at).id == JsonIn(modules[Json::ArrayIndex(at)], "id", 0));
    }
    const Json::Value one = IOModuleReader::ReadModule(value);
    if (!one.isNull()) {
        RequireModule(one);
    }
    const Json::Value port = IOModuleReader::ReadPort(value);
    Require(port.isNull() || port.isObject());
    // The counts always pass their own rule.
    Require(VTRYJson::Validate(IOModuleRules::GetJsonCategRule(), IOModuleRules::CountCategByJson(modules)) == 0);

    // A push's record group merged as the list merges it.
    Json::Value all = modules;
    Json::Value updList;
    Json::Value delList;
    GblStoreUtils::TakeLists(VTRYJson::MemberOrNull(value, "iomodRecord"), "modules", updList, delList);
    QList<int> updated;
    QList<int> deleted;
    GblStoreUtils::MergeUpdateData(all, updated, deleted, IOModuleReader::ReadModules(updList), delList, "id");
    Require(all.isArray());

    // The editor's answers: ports, an input poll, time servers.
    if (value.isArray()) {
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(value.size(), 256);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            const IOModuleEditorRules::Port row = IOModuleEditorRules::PortOfRecord(int(i), value[i]);
            Require(!row.name.isEmpty() && row.normal >= 0 && row.idx == int(i));
        }
        const Json::Value data = IOModuleEditorRules::PortData({}, true, value);
        Require(data.isArray() && data.empty());
    }
    const QMap<int, int> types{{0, IOMOD_PORT_DI}, {1, IOMOD_PORT_DO}, {2, IOMOD_PORT_DI}};
    const QMap<int, int> triggers = IOModuleEditorRules::PollTriggers(value, types);
    for (auto it = triggers.constBegin(); it != triggers.constEnd(); ++it) {
        Require(types.value(it.key()) == IOMOD_PORT_DI);
    }
    for (const QString &server : IOModuleEditorRules::TimeServers(value)) {
        Require(!server.isEmpty());
    }
    Json::Value logged;
    Require(VTRYJson::Parse(IOModuleEditorRules::LogText(value), logged) == 0);
    Require(!logged.isObject() || (!logged.isMember("passWord") && !logged.isMember("Pass")));

    // The LAN search's answer and what a pick hands over.
    QList<IOModuleEditorRules::SearchResult> results;
    int counted = 0;
    bool searching = false;
    if (IOModuleEditorRules::ReadSearchReply(value, results, counted, searching)) {
        Require(Json::ArrayIndex(results.size()) <= IOModuleEditorRules::kMaxSearchResults);
        Require(results.size() <= counted);
        for (const IOModuleEditorRules::SearchResult &result : results) {
            Require(!result.ip.isEmpty() && !result.port.isEmpty());
            for (const QString &text : {result.ip, result.vendor, result.model, result.mac}) {
                Require(text.toUtf8().size() <= IOModuleEditorRules::kMaxSearchTextBytes);
            }
            const QVariantMap picked = IOModuleEditorRules::SearchSelection(result);
            Require(picked.size() == 4 && picked.value(QStringLiteral("port")).toString() != QLatin1String("N/A"));
        }
    } else {
        Require(results.isEmpty() && counted == 0);
    }
    // The camera pairing's answer.
    const QList<IOModuleEditorRules::Pairing> pairings = IOModuleEditorRules::ReadPairings(value);
    Require(Json::ArrayIndex(pairings.size()) <= IOModuleEditorRules::kMaxPairings);
    Require(pairings.isEmpty() || value.isArray());
    for (int at = 0; at < pairings.size(); ++at) {
        Require(pairings.at(at).portIdx == at);
        const Json::Value record = IOModuleEditorRules::PairingRecord(pairings.at(at));
        Require(record.size() == 5 && JsonIn(record, "port_idx", -1) == at);
    }

    // The port history: records into rows, an entry's narrowing, a push's plan.
    const Json::Value &logs = VTRYJson::MemberOrNull(value, "logs");
    if (logs.isArray()) {
        const Json::ArrayIndex count = std::min<Json::ArrayIndex>(logs.size(), 64);
        for (Json::ArrayIndex i = 0; i < count; ++i) {
            QStandardItem item;
            IOModuleUtils::SetHistoryItemData(&item, logs[i]);
            for (int role : {IOMOD_HIST_ROLE_PORT_NAME, IOMOD_HIST_ROLE_MODULE_NAME}) {
                const QVariant data = item.data(role);
                Require(!data.isValid() || data.userType() == QMetaType::QString);
            }
            for (int role : {IOMOD_HIST_ROLE_EVENT_TYPE, IOMOD_HIST_ROLE_ACTIVE_TIME, IOMOD_HIST_ROLE_PORT_TYPE,
                             IOMOD_HIST_ROLE_TIMESTAMP, IOMOD_HIST_ROLE_ID, IOMOD_HIST_ROLE_SERVER_ID,
                             IOMOD_HIST_ROLE_PAIRED_CAM_SERVER_ID, IOMOD_HIST_ROLE_PAIRED_CAM_ID}) {
                const QVariant data = item.data(role);
                Require(!data.isValid() || data.userType() == QMetaType::LongLong);
            }
            const QVariant snapshot = item.data(IOMOD_HIST_ROLE_SNAPSHOT);
            Require(!snapshot.isValid() || snapshot.userType() == QMetaType::QPixmap ||
                    (snapshot.userType() == QMetaType::QString && snapshot.toString().isEmpty()));
        }
    }
    for (const QString &key : {QStringLiteral("date"), QStringLiteral("iomodule_name"), QStringLiteral("server")}) {
        const Json::Value params = IOModuleHistoryWidget::BuildFilterParams(Json::Value(), key, 1, value);
        Require(params.isObject() && JsonIn(params, "start", -1) == IOModuleHistoryWidget::kPageSize);
        for (const char *name : {"from", "to", "crvId", "ioModuleIds"}) {
            const Json::Value *member = VTRYJson::FindMember(params, name);
            Require(!member || member->isIntegral());
        }
        const IOModuleHistoryWidget::PushPlan plan = IOModuleHistoryWidget::PlanPush(key, params, value);
        Require(plan.updates.size() <= IOModuleHistoryWidget::kMaxPushRecords);
        Require(!plan.reload || plan.updates.isEmpty());
        for (const Json::Value &record : plan.updates) {
            Require(record.isObject());
        }
    }

    // The cache's replies.
    for (bool success : {true, false}) {
        IOModuleGlobalInfo info(nullptr);
        int refreshed = 0;
        QObject::connect(&info, &IOModuleGlobalInfo::SigCapRefreshed, [&](bool) { ++refreshed; });
        info.EnumVendorModelBack(success, value, Json::Value(), {});
        for (const QString &vendor : info.GetVendorList()) {
            Require(!info.GetModelList(vendor).isEmpty());
        }
        info.QueryCapCallBack(success, value, Json::Value(), {});
        Require(refreshed == 1);
        Require(info.IsJsonCapValid() == !info.GetCap().isNull());
        Require(success || !info.IsNtpCapSupported());
    }
    return 0;
}
