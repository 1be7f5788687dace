// The recording-server list's work beside bare Qt and jsoncpp doing the same:
//  - a 1,000-server "SlavecrvList" "Load" reply read (typed members, bounded records), counted by
//    status, listed for "All Status" and rebuilt into the list's rows (every role, partner
//    lists), beside jsoncpp parsing the same text and a bare QStandardItemModel taking the same
//    roles from raw member reads;
//  - the next reply with the same servers in other states, updated in place, beside the bare
//    model's setItemData of the same roles;
//  - of both, the GUI thread's share alone (the reply is read into records and roles on a pool
//    thread), measured against a frame (16 ms) rather than a reference;
//  - painting 200 rows, a quarter of them expanded (details and partner table), beside a bare
//    QStyledItemDelegate painting the same texts one by one;
//  - the protected-server lists of 50 failover servers over 1,000 recording servers, as each fill
//    of the failover-server list builds them, beside one pass of bare Qt building an
//    id-to-servers map of the same data;
//  - the same recording servers' data, changed, handed to a failover-server list of 50 rows shown
//    (SlotRecServDataChanged: their protected-server lists renewed), beside bare Qt building the
//    same map and setting the changed rows' roles;
//  - the action buttons' states over 1,000 shown rows with 500 selected (what every selection
//    change recomputes), beside a bare loop reading the same roles from the model;
//  - a 50-task "MigrationEnum" page shown by the migration tab (read, cells, status colours),
//    beside a bare QStandardItemModel taking the same texts.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include <string>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSMigrationWidget.h"
#include "apps/cms/CMSServerDelegate.h"
#include "apps/cms/CMSServerListRules.h"
#include "apps/cms/CMSServerWidget.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "store/BorvServerList.h"
#include "storeutil/CMSDefs.h"
#include "webapi/WebSocketUtils.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include <QItemSelectionModel>

namespace {

constexpr int kServers = 1000;
constexpr int kPaintRows = 200;

// One reply's text; round changes the states of every server (an in-place update).
std::string ReplyText(int round)
{
    Json::Value data(Json::objectValue);
    Json::Value &list = data["slavecrv"] = Json::Value(Json::arrayValue);
    static const int statuses[] = {0, 0, 0, 1, 3, 15, 20, 2};
    for (int n = 0; n < kServers; ++n) {
        const int k = n + round;
        Json::Value s(Json::objectValue);
        s["id"] = n + 1;
        s["name"] = "Recording server " + std::to_string(n + 1) + " of the north site";
        s["ip"] = "10.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
        s["port"] = 5000;
        s["useHttps"] = false;
        s["connectType"] = n % 20 == 0 ? 1 : 0;
        s["farlinkId"] = n % 20 == 0 ? "site-" + std::to_string(n) : "";
        s["cookie"] = "";
        s["accessToken"] = "";
        s["enable"] = statuses[k % 8] != 1;
        s["status"] = statuses[k % 8];
        s["status_flags"] = 0;
        s["cms_locked"] = k % 5 == 0;
        s["cms_masked"] = false;
        s["cms_synctime"] = true;
        s["serial_num"] = "A7R" + std::to_string(100000 + n);
        s["crv_model"] = n % 3 == 0 ? "CRV-1600" : n % 3 == 1 ? "CRV-920" : "CRV-420";
        s["crvm_version"] = "7.2";
        s["vtry_version"] = "10.0." + std::to_string(k % 4);
        s["lmd_version"] = "1.4.0";
        s["max_cam_num"] = 64;
        s["curr_cam_num"] = k % 64;
        s["curr_dev_num"] = k % 64;
        s["max_io_num"] = 16;
        s["curr_io_num"] = 0;
        s["volSpace"] = 931;
        s["slave_mode"] = 0;
        s["failoverServer"] = n % 4 == 0 ? "1001,1002" : "";
        s["failoverStatus"] = k % 9 == 0 ? 1 : 0;
        s["failoverReason"] = k % 9 == 0 ? 1 : 0;
        s["failoverServerSts"] = 0;
        s["failover_pair_id"] = k % 9 == 0 ? 1001 : -1;
        s["recoverProgress"] = -1;
        s["volStatus"] = 0;
        s["pkgStatus"] = -1;
        s["checked"] = false;
        s["isCheckDisabled"] = false;
        list.append(s);
    }
    data["total"] = kServers;
    data["sortInfo"] = "id,asc";
    Json::Value reply(Json::objectValue);
    reply["success"] = true;
    reply["data"] = data;
    return Json::FastWriter().write(reply);
}

const std::string &Reply(int round)
{
    static const std::string texts[] = {ReplyText(0), ReplyText(1)};
    return texts[round % 2];
}

// The pool thread's share of a load: the reply read into records, row roles and counts.
QSharedPointer<const CMSServerListRules::ListRead> ProjectRead(int round)
{
    Json::Value reply;
    VTRYJson::Parse(Reply(round), reply);
    const Json::Value *data = VTRYJson::FindMember(reply, "data");
    return CMSServerListRules::ReadList(data ? *data : reply, QSharedPointer<const Json::Value>(), true, QString());
}

// The GUI thread's share: the counts taken, the entry listed, the rows filled.
void ProjectShow(CMSServerWidget &list, QSharedPointer<const CMSServerListRules::ListRead> read)
{
    benchmark::DoNotOptimize(Json::Value(read->counts));
    Json::Value params(Json::objectValue);
    params["status"] = -1;
    const Json::Value entry =
        CMSServerListRules::PlacesOfEntry((*read->kept)["slavecrv"], true, params, QStringLiteral("id,asc"));
    RecordPtrList records;
    for (const Json::Value &record : entry["slavecrv"]) {
        auto one = QSharedPointer<Record>::create();
        one->id = std::to_string(JsonIn(record, "id", 0));
        one->data = record;
        records.append(one);
    }
    // The rows name their records among the list's kept ones, as its store hands them over.
    list.SetListRead(std::move(read));
    list.SlotLoad(nullptr, records);
}

// The list's path: read, count, list the entry, fill the rows.
void ProjectLoad(CMSServerWidget &list, int round)
{
    ProjectShow(list, ProjectRead(round));
}

// The roles of a row as raw member reads: (member, role, kind) with kind 0 int, 1 text, 2 bool.
struct RoleOf
{
    const char *member;
    int role;
    int kind;
};
const RoleOf kRoles[] = {
    {"cms_locked", CMS_ROLE_LOCKED, 2},           {"cms_masked", CMS_ROLE_MASKED, 2},
    {"cms_synctime", CMS_ROLE_SYNC_TIME, 2},      {"connectType", CMS_ROLE_CONNECT_TYPE, 0},
    {"curr_cam_num", CMS_ROLE_CUR_CAM_NUM, 0},    {"curr_dev_num", CMS_ROLE_CUR_DEV_NUM, 0},
    {"curr_io_num", CMS_ROLE_CUR_IO_NUM, 0},      {"lmd_version", CMS_ROLE_LENSMOD_VERSION, 1},
    {"crv_model", CMS_ROLE_CRV_MODEL, 1},         {"crvm_version", CMS_ROLE_CRVM_VERSION, 1},
    {"enable", CMS_ROLE_ENABLE, 2},               {"id", CMS_ROLE_ID, 0},
    {"ip", CMS_ROLE_IP, 1},                       {"max_cam_num", CMS_ROLE_MAX_CAM_NUM, 0},
    {"max_io_num", CMS_ROLE_MAX_IO_NUM, 0},       {"name", CMS_ROLE_NAME, 1},
    {"port", CMS_ROLE_PORT, 0},                   {"farlinkId", CMS_ROLE_FARLINK_ID, 1},
    {"serial_num", CMS_ROLE_SERIAL_NUM, 1},       {"vtry_version", CMS_ROLE_VTRY_VERSION, 1},
    {"status", CMS_ROLE_STATUS, 0},               {"status_flags", CMS_ROLE_STATUS_FLAGS, 0},
    {"useHttps", CMS_ROLE_USE_HTTPS, 2},          {"volSpace", CMS_ROLE_VOL_SPACE, 0},
    {"slave_mode", CMS_ROLE_SLAVE_MODE, 0},       {"failoverReason", CMS_ROLE_FAILOVER_REASON, 0},
    {"failoverStatus", CMS_ROLE_FAILOVER_STATUS, 0}, {"failoverServerSts", CMS_ROLE_FAILOVER_SERV_STS, 0},
    {"failover_pair_id", CMS_ROLE_FAILOVER_PAIR_ID, 0}, {"recoverProgress", CMS_ROLE_RECOVER_PROGRESS, 0},
    {"volStatus", CMS_ROLE_VOL_STATUS, 0},        {"pkgStatus", CMS_ROLE_PKG_STATUS, 0},
    {"failoverServerSts", CMS_ROLE_PAIRED_SERV_STS, 0}, {"id", BORV_SORT_ROLE_ID, 0},
    {"name", BORV_SORT_ROLE_NAME, 1},             {"ip", BORV_SORT_ROLE_IP, 1},
    {"vtry_version", BORV_SORT_ROLE_VERSION, 1},  {"failoverServer", CMS_ROLE_HAS_FAILOVER_SERV, 1},
};

QMap<int, QVariant> BareRoles(const Json::Value &record)
{
    QMap<int, QVariant> roles;
    for (const RoleOf &role : kRoles) {
        const Json::Value &value = record[role.member];
        roles[role.role] = role.kind == 0   ? QVariant(value.asInt())
                           : role.kind == 1 ? QVariant(QString::fromStdString(value.asString()))
                                            : QVariant(value.asBool());
    }
    return roles;
}

void BM_LoadReplyRebuild(benchmark::State &state)
{
    CMSServerWidget list(nullptr);
    list.resize(900, 600);
    int round = 0;
    for (auto _ : state) {
        // Every other reply has no row in common with the rows shown: a rebuild each time.
        state.PauseTiming();
        list.GetModel()->removeRows(0, list.GetModel()->rowCount());
        state.ResumeTiming();
        ProjectLoad(list, round++);
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
}
BENCHMARK(BM_LoadReplyRebuild)->Unit(benchmark::kMillisecond);

// The GUI thread's share of BM_LoadReplyRebuild (the read is the pool thread's).
void BM_LoadReplyRebuildGuiShare(benchmark::State &state)
{
    CMSServerWidget list(nullptr);
    list.resize(900, 600);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list.GetModel()->removeRows(0, list.GetModel()->rowCount());
        QSharedPointer<const CMSServerListRules::ListRead> read = ProjectRead(round++);
        state.ResumeTiming();
        ProjectShow(list, std::move(read));
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
}
BENCHMARK(BM_LoadReplyRebuildGuiShare)->Unit(benchmark::kMillisecond);

void BM_BareRebuildReference(benchmark::State &state)
{
    QStandardItemModel model;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model.removeRows(0, model.rowCount());
        state.ResumeTiming();
        Json::Value reply;
        Json::Reader().parse(Reply(round++), reply);
        QList<QStandardItem *> items;
        for (const Json::Value &record : reply["data"]["slavecrv"]) {
            auto *item = new QStandardItem;
            const QMap<int, QVariant> roles = BareRoles(record);
            for (auto it = roles.constBegin(); it != roles.constEnd(); ++it)
                item->setData(it.value(), it.key());
            items.append(item);
        }
        model.invisibleRootItem()->appendRows(items);
        model.setSortRole(BORV_SORT_ROLE_ID);
        model.sort(0);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareRebuildReference)->Unit(benchmark::kMillisecond);

void BM_LoadReplyInPlace(benchmark::State &state)
{
    CMSServerWidget list(nullptr);
    list.resize(900, 600);
    ProjectLoad(list, 0);
    int round = 1;
    for (auto _ : state) {
        ProjectLoad(list, round++);
        if (!list.WasLastFillInPlace()) {
            state.SkipWithError("the update was no in-place update");
            break;
        }
    }
}
BENCHMARK(BM_LoadReplyInPlace)->Unit(benchmark::kMillisecond);

// The GUI thread's share of BM_LoadReplyInPlace.
void BM_LoadReplyInPlaceGuiShare(benchmark::State &state)
{
    CMSServerWidget list(nullptr);
    list.resize(900, 600);
    ProjectLoad(list, 0);
    int round = 1;
    for (auto _ : state) {
        state.PauseTiming();
        QSharedPointer<const CMSServerListRules::ListRead> read = ProjectRead(round++);
        state.ResumeTiming();
        ProjectShow(list, std::move(read));
        if (!list.WasLastFillInPlace()) {
            state.SkipWithError("the update was no in-place update");
            break;
        }
    }
}
BENCHMARK(BM_LoadReplyInPlaceGuiShare)->Unit(benchmark::kMillisecond);

void BM_BareInPlaceReference(benchmark::State &state)
{
    QStandardItemModel model;
    QHash<int, QStandardItem *> items;
    {
        Json::Value reply;
        Json::Reader().parse(Reply(0), reply);
        for (const Json::Value &record : reply["data"]["slavecrv"]) {
            auto *item = new QStandardItem;
            model.appendRow(item);
            items.insert(record["id"].asInt(), item);
        }
    }
    int round = 1;
    for (auto _ : state) {
        Json::Value reply;
        Json::Reader().parse(Reply(round++), reply);
        for (const Json::Value &record : reply["data"]["slavecrv"]) {
            QStandardItem *item = items.value(record["id"].asInt());
            model.setItemData(item->index(), BareRoles(record));
        }
        model.sort(0);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareInPlaceReference)->Unit(benchmark::kMillisecond);

// 200 rows of the list's model, every fourth expanded (with its partner table).
struct PaintRows
{
    QStandardItemModel model;
    QStandardItemModel bare;
    std::vector<std::vector<QModelIndex>> bareTexts;  // per row, one index per text painted
    PaintRows()
    {
        Json::Value reply;
        VTRYJson::Parse(Reply(0), reply);
        const Json::Value kept = CMSServerListRules::ReadServerList(reply["data"]);
        for (int row = 0; row < kPaintRows; ++row) {
            const Json::Value &record = kept["slavecrv"][row];
            auto *item = new QStandardItem;
            const QMap<int, QVariant> roles = CMSServerListRules::ItemRoles(record);
            for (auto it = roles.constBegin(); it != roles.constEnd(); ++it)
                item->setData(it.value(), it.key());
            QVariantList partners;
            for (int id : {1001, 1002, 1003, 1004}) {
                QVariantMap partner;
                partner[QStringLiteral("Id")] = id;
                partner[QStringLiteral("Name")] = QStringLiteral("Standby %1").arg(id);
                partner[QStringLiteral("Model")] = QStringLiteral("CRV-1600");
                partner[QStringLiteral("Ip")] = QStringLiteral("10.2.0.%1").arg(id - 1000);
                partners.append(partner);
            }
            item->setData(partners, CMS_ROLE_FAILOVER_SERV_LIST);
            item->setData(partners.size(), CMS_ROLE_FAILOVER_SERV_CNT);
            item->setData(row % 4 == 0, CMS_ROLE_EXPANDED);
            item->setData(1, CMS_ROLE_EXP_LIST_PAGE);
            model.appendRow(item);
        }
        // The same texts for the bare delegate: the row's four lines, and for an expanded row
        // its eight labels and values and the table's header and three rows of three cells.
        for (int row = 0; row < kPaintRows; ++row) {
            const QModelIndex index = model.index(row, 0);
            QStringList texts{CMSServerDelegate::GetTitleText(index), CMSServerDelegate::GetDescText(index),
                              CMSServerDelegate::GetTitleRightText(index, true).text,
                              CMSServerDelegate::GetDescRightText(index, true).text};
            if (row % 4 == 0) {
                texts += CMSServerDelegate::GetExpLabels(true);
                texts += CMSServerDelegate::GetExpValues(index, 4);
                texts += QStringList{"Name", "Model", "IP"};
                for (int n = 0; n < 3; ++n)
                    texts += QStringList{QStringLiteral("Standby %1").arg(1001 + n), "CRV-1600", "10.2.0.1"};
            }
            std::vector<QModelIndex> indexes;
            for (const QString &text : texts) {
                auto *cell = new QStandardItem(text);
                bare.appendRow(cell);
                indexes.push_back(cell->index());
            }
            bareTexts.push_back(indexes);
        }
    }
};

PaintRows &Rows()
{
    static PaintRows rows;
    return rows;
}

void BM_PaintRows(benchmark::State &state)
{
    PaintRows &rows = Rows();
    CMSServerDelegate delegate(nullptr, true);
    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kPaintRows; ++row) {
            QStyleOptionViewItem option;
            const QModelIndex index = rows.model.index(row, 0);
            option.rect = QRect(QPoint(0, 0), QSize(900, delegate.sizeHint(option, index).height()));
            delegate.paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_BarePaintReference(benchmark::State &state)
{
    PaintRows &rows = Rows();
    QStyledItemDelegate delegate;
    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (const std::vector<QModelIndex> &texts : rows.bareTexts) {
            int line = 0;
            for (const QModelIndex &index : texts) {
                QStyleOptionViewItem option;
                option.rect = QRect(84 + (line % 2) * 400, (line / 2) * 28, 380, 28);
                delegate.paint(&painter, option, index);
                ++line;
            }
        }
    }
}
BENCHMARK(BM_BarePaintReference)->Unit(benchmark::kMillisecond);

// 1,000 recording servers, each protected by two of 50 failover servers (ids 2001..2050), every
// tenth by all of them.
const Json::Value &ProtectedData()
{
    static const Json::Value data = [] {
        Json::Value value(Json::objectValue);
        Json::Value &list = value["slavecrv"] = Json::Value(Json::arrayValue);
        for (int n = 0; n < kServers; ++n) {
            Json::Value s(Json::objectValue);
            s["id"] = n + 1;
            s["failoverServer"] = n % 10 == 0 ? std::string("-2")
                                              : std::to_string(2001 + n % 50) + "," + std::to_string(2001 + (n + 7) % 50);
            list.append(s);
        }
        // The store knows every one of them, as on a host (its lookups are part of the work).
        Json::Value update(Json::objectValue);
        Json::Value &servers = update["crvRecord"]["updData"]["data"]["slavecrv"] = Json::Value(Json::arrayValue);
        update["crvRecord"]["delData"]["data"] = Json::Value(Json::arrayValue);
        for (int n = 0; n < kServers + 50; ++n) {
            Json::Value s(Json::objectValue);
            s["id"] = n < kServers ? n + 1 : 2001 + n - kServers;
            s["name"] = "Server " + std::to_string(n);
            s["ip"] = "10.2." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
            s["crv_model"] = "CRV-920";
            s["enable"] = true;
            s["slave_mode"] = n < kServers ? 0 : 1;
            servers.append(s);
        }
        GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, update);
        return value;
    }();
    return data;
}

void BM_ProtectedLists(benchmark::State &state)
{
    const Json::Value &data = ProtectedData();
    for (auto _ : state) {
        const CMSServerListRules::ProtectedIndex index = CMSServerListRules::ProtectedMap(data);
        int total = 0;
        for (int id = 2001; id <= 2050; ++id) {
            total += CMSServerListRules::ProtectedList(index, id).size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ProtectedLists)->Unit(benchmark::kMillisecond);

struct BareServer
{
    QString name, model, ip;
};
using Names = QHash<int, BareServer>;

// The reference's own lookup table of the same servers.
const Names &BareNames()
{
    static const Names names = [] {
        Names table;
        for (int n = 0; n < kServers + 50; ++n) {
            const int id = n < kServers ? n + 1 : 2001 + n - kServers;
            table.insert(id, {QStringLiteral("Server %1").arg(n), QStringLiteral("CRV-920"),
                              QStringLiteral("10.2.%1.%2").arg(n / 250).arg(n % 250 + 1)});
        }
        return table;
    }();
    return names;
}

// The bare references' map of protected servers: by failover server, and the records that any
// failover server protects ("-2").
void BareProtectedMap(const Json::Value &data, QHash<int, QVariantList> *map, QVariantList *every)
{
    const Names &names = BareNames();
    for (const Json::Value &record : data["slavecrv"]) {
        const QString text = QString::fromStdString(record["failoverServer"].asString());
        const int id = record["id"].asInt();
        const auto found = names.constFind(id);
        QVariantMap entry;
        entry[QStringLiteral("Name")] = found != names.constEnd() ? found->name : QString();
        entry[QStringLiteral("Model")] = found != names.constEnd() ? found->model : QString();
        entry[QStringLiteral("Ip")] = found != names.constEnd() ? found->ip : QString();
        entry[QStringLiteral("Id")] = id;
        if (text == QLatin1String("-2")) {
            every->append(entry);
            continue;
        }
        for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            (*map)[part.toInt()].append(entry);
        }
    }
}

void BM_BareProtectedMapReference(benchmark::State &state)
{
    const Json::Value &data = ProtectedData();
    for (auto _ : state) {
        QHash<int, QVariantList> map;
        QVariantList every;
        BareProtectedMap(data, &map, &every);
        // Each failover server's own list, as its row takes it.
        int total = 0;
        for (int id = 2001; id <= 2050; ++id) {
            QVariantList list = map.value(id);
            list += every;
            total += list.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BareProtectedMapReference)->Unit(benchmark::kMillisecond);

// The same servers with other failover servers (each load that changed them hands over such data).
const Json::Value &ProtectedDataMoved()
{
    static const Json::Value data = [] {
        Json::Value value = ProtectedData();
        int n = 0;
        for (Json::Value &s : value["slavecrv"]) {
            if (n % 10 != 0) {
                s["failoverServer"] = std::to_string(2001 + (n + 13) % 50) + "," + std::to_string(2001 + (n + 29) % 50);
            }
            ++n;
        }
        return value;
    }();
    return data;
}

// 50 failover-server records (ids 2001..2050) as the failover list's store hands them over.
RecordPtrList FailoverRecords()
{
    RecordPtrList records;
    for (int n = 0; n < 50; ++n) {
        Json::Value s(Json::objectValue);
        s["id"] = 2001 + n;
        s["name"] = "Server " + std::to_string(kServers + n);
        s["ip"] = "10.2.4." + std::to_string(n + 1);
        s["crv_model"] = "CRV-920";
        s["enable"] = true;
        s["slave_mode"] = 1;
        s["status"] = 0;
        auto one = QSharedPointer<Record>::create();
        one->id = std::to_string(2001 + n);
        one->data = s;
        records.append(one);
    }
    return records;
}

// The failover list's rows taking the recording servers' data of each load that changed it.
void BM_RecServDataChanged(benchmark::State &state)
{
    ProtectedData();
    CMSFailoverServerWidget list(nullptr);
    list.SlotLoad(nullptr, FailoverRecords());
    if (!list.GetItem(2050)) {
        state.SkipWithError("the failover rows are not shown");
        return;
    }
    // The recording-server list hands over its kept snapshots.
    const QSharedPointer<const Json::Value> data[2] = {QSharedPointer<const Json::Value>::create(ProtectedData()),
                                                       QSharedPointer<const Json::Value>::create(ProtectedDataMoved())};
    int round = 0;
    for (auto _ : state) {
        list.SlotRecServDataChanged(data[round++ % 2]);
        benchmark::DoNotOptimize(list.GetItem(2001)->data(CMS_ROLE_PROTECTED_SERV_CNT));
    }
}
BENCHMARK(BM_RecServDataChanged)->Unit(benchmark::kMillisecond);

void BM_BareRecServDataChangedReference(benchmark::State &state)
{
    QStandardItemModel model;
    QHash<int, QStandardItem *> items;
    for (int id = 2001; id <= 2050; ++id) {
        auto *item = new QStandardItem;
        model.appendRow(item);
        items.insert(id, item);
    }
    const Json::Value *data[2] = {&ProtectedData(), &ProtectedDataMoved()};
    int round = 0;
    for (auto _ : state) {
        QHash<int, QVariantList> map;
        QVariantList every;
        BareProtectedMap(*data[round++ % 2], &map, &every);
        for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
            QVariantList list = map.value(it.key());
            list += every;
            if (it.value()->data(CMS_ROLE_PROTECTED_SERV_LIST) != QVariant(list)) {
                it.value()->setData(list.size(), CMS_ROLE_PROTECTED_SERV_CNT);
                it.value()->setData(list, CMS_ROLE_PROTECTED_SERV_LIST);
            }
        }
        benchmark::DoNotOptimize(items.value(2001)->data(CMS_ROLE_PROTECTED_SERV_CNT));
    }
}
BENCHMARK(BM_BareRecServDataChangedReference)->Unit(benchmark::kMillisecond);

void SelectHalf(QAbstractItemView *view)
{
    QItemSelection selection;
    for (int row = 0; row < view->model()->rowCount(); row += 2)
        selection.select(view->model()->index(row, 0), view->model()->index(row, 0));
    view->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void BM_ButtonStates(benchmark::State &state)
{
    CMSServerWidget list(nullptr);
    list.resize(900, 600);
    ProjectLoad(list, 0);
    SelectHalf(list.GetListView());
    if (list.SelectedIds().size() != kServers / 2) {
        state.SkipWithError("the selection is not half the rows");
        return;
    }
    for (auto _ : state) {
        list.SlotUpdateBtnStatus();
        benchmark::DoNotOptimize(list.GetActionButton(QStringLiteral("delete"))->isEnabled());
    }
}
BENCHMARK(BM_ButtonStates)->Unit(benchmark::kMicrosecond);

void BM_BareButtonStatesReference(benchmark::State &state)
{
    QStandardItemModel model;
    Json::Value reply;
    Json::Reader().parse(Reply(0), reply);
    for (const Json::Value &record : reply["data"]["slavecrv"]) {
        auto *item = new QStandardItem;
        const QMap<int, QVariant> roles = BareRoles(record);
        for (auto it = roles.constBegin(); it != roles.constEnd(); ++it)
            item->setData(it.value(), it.key());
        model.appendRow(item);
    }
    QItemSelectionModel selection(&model);
    for (int row = 0; row < model.rowCount(); row += 2)
        selection.select(model.index(row, 0), QItemSelectionModel::Select);
    for (auto _ : state) {
        int usable = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            usable += index.data(CMS_ROLE_ENABLE).toBool() && index.data(CMS_ROLE_STATUS_FLAGS).toInt() == 0 &&
                      index.data(CMS_ROLE_STATUS).toInt() == 0;
        }
        int flags = 0;
        for (const QModelIndex &index : selection.selectedIndexes()) {
            flags += index.data(CMS_ROLE_STATUS_FLAGS).toInt() + index.data(CMS_ROLE_ENABLE).toBool() +
                     index.data(CMS_ROLE_LOCKED).toBool() + index.data(CMS_ROLE_STATUS).toInt() +
                     index.data(CMS_ROLE_FAILOVER_STATUS).toInt() + index.data(CMS_ROLE_FAILOVER_REASON).toInt();
        }
        benchmark::DoNotOptimize(usable + flags);
    }
}
BENCHMARK(BM_BareButtonStatesReference)->Unit(benchmark::kMicrosecond);

const Json::Value &MigrationPage()
{
    static const Json::Value page = [] {
        Json::Value data(Json::objectValue);
        for (int n = 0; n < CMSMigrationWidget::kPageSize; ++n) {
            Json::Value task(Json::objectValue);
            task["id"] = n + 1;
            task["name"] = "Camera " + std::to_string(n + 1) + " at the loading bay";
            task["ip"] = "10.2.0." + std::to_string(n + 1);
            task["from"] = n % 7;
            task["to"] = (n + 3) % 7;
            task["status"] = n % 5 - 1;
            task["progress"] = n * 1.7;
            task["occupied"] = std::to_string(n * 3.3);
            task["rotation_by_space"] = "40";
            task["is_rotated_by_space"] = n % 2 == 0;
            data["camInfo"].append(task);
        }
        data["total"] = 500;
        return data;
    }();
    return page;
}

void BM_MigrationPage(benchmark::State &state)
{
    CMSMigrationWidget tab(nullptr);
    tab.resize(900, 600);
    for (auto _ : state) {
        tab.ApplyEnumReply(true, MigrationPage());
        benchmark::DoNotOptimize(tab.GetModel()->rowCount());
    }
}
BENCHMARK(BM_MigrationPage)->Unit(benchmark::kMicrosecond);

void BM_BareMigrationPageReference(benchmark::State &state)
{
    QStandardItemModel model(0, 6);
    const auto cell = [](const QString &text) {
        auto *item = new QStandardItem(text);
        item->setData(text, Qt::UserRole);
        item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        return item;
    };
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const Json::Value &task : MigrationPage()["camInfo"]) {
            QList<QStandardItem *> row;
            row << cell(QString::fromStdString(task["name"].asString()))
                << cell(QString::fromStdString(task["ip"].asString())) << cell(QString::number(task["from"].asInt()))
                << cell(QString::number(task["to"].asInt()))
                << cell(QString::fromStdString(task["occupied"].asString()))
                << cell(QString::number(task["progress"].asDouble()));
            row.last()->setData(QColor(Qt::red), Qt::ForegroundRole);
            model.appendRow(row);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareMigrationPageReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_LoadReplyRebuild", "BM_BareRebuildReference"},
                                 {"BM_LoadReplyInPlace", "BM_BareInPlaceReference"},
                                 {"BM_PaintRows", "BM_BarePaintReference"},
                                 {"BM_ProtectedLists", "BM_BareProtectedMapReference"},
                                 {"BM_RecServDataChanged", "BM_BareRecServDataChangedReference"},
                                 {"BM_ButtonStates", "BM_BareButtonStatesReference"},
                                 {"BM_MigrationPage", "BM_BareMigrationPageReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
