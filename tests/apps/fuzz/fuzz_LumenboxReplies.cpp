// The decoder-device app's readers on arbitrary input, taken as a reply's data: the device list
// ("LMX", and the input itself as a list and as one record) read by kind and bounded, the
// controller's count, configuring test, filter and uniqueness tests on it, the compatibility rules
// on each record's model and versions, the counts and entry rows the window takes from the
// filter's positions, the input as a "TimeGet" reply (zones bounded, a refused reply changing
// nothing), as a layout list of "Edit Live View" (layouts, channels and cells bounded), and as a
// network search reply ("lmxList" read into records of fixed kinds, bounded) with the reason each
// found device cannot be added.
#include <QCoreApplication>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/lumenbox/LmxAppUtils.h"
#include "apps/lumenbox/LmxSearchWindow.h"
#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxLayoutEditor.h"
#include "apps/lumenbox/LumenboxReader.h"
#include "apps/lumenbox/LumenboxRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"

namespace {

using FuzzSupport::Require;

const char *const kInts[] = {"id", "maxch", "status", "crvStatus", "capFlags", "ownerCrvId", "idOnRecServer"};
const char *const kBools[] = {"dhcp", "enable", "lock"};

void RequireDevice(const Json::Value &device)
{
    Require(device.isObject());
    for (const std::string &name : device.getMemberNames()) {
        const Json::Value &member = device[name];
        bool isInt = false;
        for (const char *key : kInts) {
            isInt = isInt || name == key;
        }
        bool isBool = false;
        for (const char *key : kBools) {
            isBool = isBool || name == key;
        }
        if (isInt) {
            Require(member.isInt() && !member.isBool());
        } else if (isBool) {
            Require(member.isBool());
        } else {
            Require(member.isString() && member.asString().size() <= LumenboxReader::kMaxTextBytes);
        }
    }
    const QString model = QString::fromStdString(JsonIn(device, "platform", ""));
    const QString version = QString::fromStdString(JsonIn(device, "version", ""));
    const QString minimum = QString::fromStdString(JsonIn(device, "vtryMinVer", ""));
    // An unsupported model is never compatible, whatever the versions.
    if (LmxAppUtils::IsLmxVersionCompatible(model, version, minimum, version, version, minimum)) {
        Require(model == QLatin1String("LMX100") || model == QLatin1String("LMX300"));
    }
    QList<LAYOUT_TYPE> types{1};
    LmxAppUtils::GetLmxSupportedLayoutTypeList(model, types);
    Require(types.size() <= 8);
    // Every code has a bucket of the five.
    const int status = LumenboxReader::StatusOf(device);
    const QString bucket = LumenboxRules::StatusBucket(status);
    Require(bucket.size() == 1 && bucket >= QLatin1String("0") && bucket <= QLatin1String("4"));
    LumenboxRules::StatusText(device);
    LumenboxRules::StatusColor(status);
    // An empty keyword matches every device.
    Require(IsLmxMatchKeyword(device, QString()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::AppOf<QCoreApplication>();
    // The refusals are the catalogue's texts: an empty table would refuse nothing.
    static const bool tableReady = [] {
        StrTable::InitStrTable();
        return true;
    }();
    Require(tableReady);
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const Json::Value one = LumenboxReader::ReadDevice(value);
    Require(one.isNull() == !value.isObject());
    if (!one.isNull()) {
        RequireDevice(one);
    }
    for (const Json::Value &list :
         {LumenboxReader::ReadDevices(value), LumenboxReader::ReadEnumReply(value)}) {
        Require(list.isNull() || list.isArray());
        Require(list.size() <= LumenboxReader::kMaxDevices);
        for (Json::ArrayIndex i = 0; i < list.size() && i < 64; ++i) {
            RequireDevice(list[i]);
        }
    }

    LumenboxController controller(nullptr);
    controller.TakeLmxListReply(true, value);
    const Json::Value &held = controller.GetLmxList();
    Require(controller.GetTotalLmxCount() == int(held.size()));
    Json::Value all;
    controller.GetFilteredLmxList(QString(), all);
    Require(int(all.size()) == controller.GetTotalLmxCount());
    Json::Value some;
    controller.GetFilteredLmxList(QStringLiteral("dhcp"), some);
    Require(some.size() <= all.size());
    controller.HasLmxConfiguring();
    if (held.size() > 0) {
        Require(controller.IsLmxNameExisted(QString::fromStdString(JsonIn(held[0], "name", ""))));
    }
    QList<Json::Value> selected;
    for (Json::ArrayIndex i = 0; i < held.size() && i < 16; ++i) {
        selected << held[i];
    }
    const LumenboxRules::Commands commands = LumenboxRules::CommandRule(selected);
    Require(commands.del == !selected.isEmpty());
    for (int command = LumenboxRules::CMD_DELETE; command <= LumenboxRules::CMD_UNLOCK; ++command) {
        LumenboxRules::CommandIds(command, selected);
    }
    // Every device counts in one status bucket; the counts add up to the total.
    const Json::Value counts = LumenboxRules::CountCategByJson(all);
    int sum = 0;
    for (const char *key : {"0", "1", "2", "3", "4"}) {
        sum += counts["lmx_status"][key].asInt();
    }
    Require(sum == int(all.size()) && counts["total"].asInt() == sum &&
            counts["lmx_model"]["-1"].asInt() == sum);
    Require(
        LumenboxRules::LocalDataRecord(all, QStringLiteral("lmx_status"), QStringLiteral("-1"), sum)["lmx"]
            .size() == all.size());
    // The window's counts over the filter's positions are those of the filtered copy.
    const QVector<int> positions = controller.GetFilteredLmxPositions(QString());
    Require(LumenboxRules::CountCateg(held, positions) == counts);
    // So are those from the keys made when the list was read, and so are an entry's rows.
    Require(controller.GetKeys().size() == positions.size());
    Require(LumenboxRules::CountCateg(controller.GetKeys(), positions) == counts);
    for (const char *entry : {"0", "4"}) {
        Require(LumenboxRules::EntryPositions(controller.GetKeys(), positions, QStringLiteral("lmx_status"),
                                              QLatin1String(entry)) ==
                LumenboxRules::EntryPositions(held, positions, QStringLiteral("lmx_status"),
                                              QLatin1String(entry)));
    }
    Require(controller.GetFilteredLmxPositions(QStringLiteral("dhcp")).size() == int(some.size()));
    Require(LumenboxRules::EntryPositions(held, positions, QStringLiteral("lmx_model"), QStringLiteral("-1"))
                .size() == positions.size());
    // A failed list keeps the list held.
    controller.TakeLmxListReply(false, value);
    Require(controller.GetTotalLmxCount() == int(all.size()));

    QList<QPair<QString, QString>> zones;
    QString timezone;
    const LumenboxReader::TIME_REPLY read = LumenboxReader::ReadTimeReply(value, zones, timezone);
    Require(zones.size() <= int(LumenboxReader::kMaxZones));
    controller.TakeTimezoneReply(true, value);
    Require(controller.GetTimezoneList().size() == zones.size());
    Require((read == LumenboxReader::TIME_OK) || (zones.isEmpty() && timezone.isEmpty()));
    for (const auto &zone : controller.GetTimezoneList()) {
        Require(size_t(zone.first.toUtf8().size()) <= LumenboxReader::kMaxTextBytes);
        Require(size_t(zone.second.toUtf8().size()) <= LumenboxReader::kMaxTextBytes);
    }

    QList<LMX_INFO> found;
    const bool hasList = LumenboxReader::ReadSearchReply(value, found);
    Require(hasList || found.isEmpty());
    Require(Json::ArrayIndex(found.size()) <= LumenboxReader::kMaxSearchRecords);
    for (int i = 0; i < found.size() && i < 64; ++i) {
        const LMX_INFO &info = found.at(i);
        Require(info.size() == 13 && !info.contains(QStringLiteral("id")));
        for (const char *key : {"name", "ip", "mac", "mask", "gateway", "dns", "version", "platform", "vtryMinVer"}) {
            const QVariant member = info.value(QLatin1String(key));
            Require(member.userType() == QMetaType::QString &&
                    size_t(member.toString().toUtf8().size()) <= LumenboxReader::kMaxTextBytes);
        }
        for (const char *key : {"maxch", "capFlags"}) {
            Require(info.value(QLatin1String(key)).userType() == QMetaType::Int);
        }
        for (const char *key : {"dhcp", "lock"}) {
            Require(info.value(QLatin1String(key)).userType() == QMetaType::Bool);
        }
        // A device the server already has is refused whatever else holds of it.
        const QString refusal = LmxSearchWindow::RefusalOf(info, &controller);
        if (refusal.isEmpty()) {
            Require(!info.value(QStringLiteral("lock")).toBool());
            Require(!controller.IsLmxMacExisted(info.value(QStringLiteral("mac")).toString()));
        }
    }

    const QList<LayoutInfo> layouts = LumenboxLayoutEditor::ReadLayoutList(value);
    Require(layouts.size() <= int(LumenboxLayoutEditor::kMaxLayouts));
    for (const LayoutInfo &layout : layouts) {
        Require(layout.channels.size() <= int(LumenboxLayoutEditor::kMaxChannels));
        Require(layout.customRects.size() <= int(LumenboxLayoutEditor::kMaxChannels));
        // A camera group of 0 or more makes a camera-group layout.
        Require(layout.camGrpId < 0 || layout.type == LAYOUT_TYPE_CAM_GROUP);
        for (const LayoutInfo::ChannelElement &channel : layout.channels) {
            Require(channel.itemType >= LAYOUT_ITEM_UNSET && channel.itemType <= LAYOUT_ITEM_EMAP);
        }
    }
    return 0;
}
