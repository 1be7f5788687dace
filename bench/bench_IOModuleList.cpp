// The I/O module list over 2,000 modules beside bare Qt doing the same work, in the same run:
//  - the load of an "Enum" reply (reading, counting by status and brand, the entry's records and
//    the rows), a filter text, a sort by address, and a push of one changed module with its
//    recount, each through the list as a click or a push reaches it, its longest GUI-thread step
//    reported (counter step_ms; a click must answer within 16 ms);
//  - the same work on a bare QStandardItemModel under a QSortFilterProxyModel (rows set from the
//    records, a fixed-string filter, a sort on the address role, one row rewritten, the counts
//    by status and brand walked over the model);
//  - painting 50 expanded rows (four ports each), beside a QStyledItemDelegate painting the same
//    texts;
//  - the editor's port page building the rows of a 64-port module again, beside a bare QWidget
//    with the same fields in group boxes (counter step_ms: the answer's own step);
//  - the LAN search window taking 1,000 results in polls of 100, then a keyword filter and its
//    clearing and two sorts, beside a bare QStandardItemModel under a QSortFilterProxyModel
//    doing the same (counter step_ms: the longest poll's or click's step);
//  - the pairing page taking a 64-port module's answer (its longest step).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHash>
#include <QSet>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include <string>
#include <thread>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchRowPaint.h"
#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModuleListDelegate.h"
#include "apps/iomodule/IOModuleListWidget.h"
#include "apps/iomodule/IOModulePairSetting.h"
#include "apps/iomodule/IOModulePortSetting.h"
#include "apps/iomodule/IOModuleReader.h"
#include "apps/iomodule/IOModuleRules.h"
#include "apps/iomodule/IOModuleSearchWindow.h"
#include "core/DpiInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "webapi/WebSocketUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvTable.h"

namespace {

constexpr int kModules = 2000;
constexpr int kPaintRows = 50;
constexpr int kRowWidth = 900;
const char *const kVendors[] = {"Korvix", "Zentro", "Acme", "korvix", "unrecognized"};
const int kStatuses[] = {1, 1, 1, 3, 7, 8, 9, 10, 11, 12, 14};

// A module with every member, as the simulator's generated set writes them.
Json::Value Module(int i)
{
    Json::Value r(Json::objectValue);
    r["id"] = 1001 + i;
    r["enabled"] = kStatuses[i % 11] != 7;
    r["name"] = "IO " + std::to_string(i + 1);
    r["vendor"] = kVendors[i % 5];
    r["model"] = "IO-" + std::to_string(i % 8);
    r["hostname"] = "10.3." + std::to_string((i / 250) % 256) + "." + std::to_string(i % 250 + 1);
    r["port"] = 502;
    r["path"] = "";
    r["username"] = "admin";
    r["password"] = "gen-" + std::to_string(i);
    r["update_time"] = 1767230000 + i;
    r["owner_crv_id"] = (i % 3) * 2;
    r["id_on_rec_server"] = i;
    r["status_on_rec_server"] = kStatuses[i % 11];
    r["status_flags"] = 0;
    r["status"] = kStatuses[i % 11];
    r["cap_file_path"] = "";
    r["is_deleted"] = false;
    Json::Value ports(Json::arrayValue);
    for (int p = 0; p < 4; ++p) {
        Json::Value port(Json::objectValue);
        port["idx"] = p;
        port["name"] = "Port " + std::to_string(p);
        port["io_type"] = p % 2 == 0 ? 3 : 1;
        port["current_state"] = (i + p) % 2;
        port["trigger_state"] = (i + p) % 3 == 0;
        ports.append(port);
    }
    r["io_list"] = ports;
    r["enable_ntp"] = false;
    r["time_server"] = "";
    return r;
}

const Json::Value &Reply()
{
    static const Json::Value reply = [] {
        Json::Value data(Json::objectValue);
        Json::Value &modules = data["modules"];
        modules = Json::Value(Json::arrayValue);
        for (int i = 0; i < kModules; ++i) {
            modules.append(Module(i));
        }
        return data;
    }();
    return reply;
}

// Runs the event loop until done, noting the longest step's CPU time.
template <typename Done>
void Steps(Done done, double *longestCpu)
{
    double longest = 0;
    double total = 0;
    double cpu = 0;
    RunSteps(done, &longest, &total, &cpu);
    *longestCpu = std::max(*longestCpu, cpu);
}

IOModuleListWidget &List()
{
    static IOModuleListWidget *list = [] {
        auto *made = new IOModuleListWidget(nullptr);
        made->resize(1000, 700);
        made->ApplyEnumReply(true, Reply());
        do {
            QCoreApplication::processEvents();
        } while (made->IsFillingRows());
        return made;
    }();
    return *list;
}

// ---- The list --------------------------------------------------------------------------------------

void BM_ListLoad(benchmark::State &state)
{
    IOModuleListWidget &list = List();
    double longest = 0;
    // Handed shared, as the web API holds a parsed reply (by reference the list copies it first).
    const QSharedPointer<const Json::Value> reply(new Json::Value(Reply()));
    for (auto _ : state) {
        // A reply that empties the list and the full one again: every row is made anew (and the
        // old ones removed) in steps of the event loop; each reply's own step and the longest of
        // the rest.
        double start = ThreadCpuMs();
        list.ApplyEnumReply(true, Json::Value(Json::objectValue));
        longest = std::max(longest, ThreadCpuMs() - start);
        Steps([&list] { return !list.IsFillingRows(); }, &longest);
        start = ThreadCpuMs();
        list.ApplyEnumReply(true, reply);
        longest = std::max(longest, ThreadCpuMs() - start);
        Steps([&list] { return !list.IsFillingRows() && list.GetShownRowCount() == kModules; }, &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListLoad)->Unit(benchmark::kMillisecond);

// The same through the list's own "Enum" callback, as the web API delivers a reply: read on the
// parse thread (here a thread of the benchmark's, not timed), then handed to the GUI thread.
void BM_ListLoadDelivered(benchmark::State &state)
{
    IOModuleListWidget &list = List();
    double longest = 0;
    const QSharedPointer<BorvWebApiCallback> callback = list.MakeEnumCallback();
    for (auto _ : state) {
        state.PauseTiming();
        QSharedPointer<WebApiInfo> info(new WebApiInfo(QStringLiteral("BORV.Vantory.IOModule"),
                                                       QStringLiteral("Enum"), 1, 0, Json::Value(), {}, callback, {},
                                                       nullptr, BorvWebApi::REDIRECT_NONE));
        // The reply is made on that thread too, as the parser makes it: its records' memory is
        // the parse thread's, not the GUI thread's.
        std::thread parser([&] {
            info->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value(Reply())));
            callback->Prepare(*info);
        });
        parser.join();
        QSharedPointer<WebApiInfo> empty(new WebApiInfo(QStringLiteral("BORV.Vantory.IOModule"),
                                                        QStringLiteral("Enum"), 1, 0, Json::Value(), {}, callback, {},
                                                        nullptr, BorvWebApi::REDIRECT_NONE));
        empty->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value(Json::objectValue)));
        callback->Prepare(*empty);
        state.ResumeTiming();
        double start = ThreadCpuMs();
        callback->SlotCallback(empty);
        empty.reset();
        longest = std::max(longest, ThreadCpuMs() - start);
        Steps([&list] { return !list.IsFillingRows(); }, &longest);
        start = ThreadCpuMs();
        callback->SlotCallback(info);
        info.reset();
        longest = std::max(longest, ThreadCpuMs() - start);
        Steps([&list] { return !list.IsFillingRows() && list.GetShownRowCount() == kModules; }, &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListLoadDelivered)->Unit(benchmark::kMillisecond);

void BM_ListFilter(benchmark::State &state)
{
    IOModuleListWidget &list = List();
    double longest = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        list.GetFilterBar()->setText(QStringLiteral("acme"));
        longest = std::max(longest, ThreadCpuMs() - start);
        Steps([&list] { return list.GetShownRowCount() == kModules / 5; }, &longest);
        const double clear = ThreadCpuMs();
        list.GetFilterBar()->setText(QString());
        longest = std::max(longest, ThreadCpuMs() - clear);
        Steps([&list] { return list.GetShownRowCount() == kModules; }, &longest);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListFilter)->Unit(benchmark::kMillisecond);

void BM_ListSortByAddress(benchmark::State &state)
{
    IOModuleListWidget &list = List();
    double longest = 0;
    for (auto _ : state) {
        double start = ThreadCpuMs();
        list.SlotSortByIp();
        longest = std::max(longest, ThreadCpuMs() - start);
        start = ThreadCpuMs();
        list.SlotSoryByAddOrder();
        longest = std::max(longest, ThreadCpuMs() - start);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListSortByAddress)->Unit(benchmark::kMillisecond);

void BM_ListPush(benchmark::State &state)
{
    IOModuleListWidget &list = List();
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        Json::Value push(Json::objectValue);
        Json::Value record = Module(round % kModules);
        record["status"] = round % 2 == 0 ? 3 : 1;
        push["iomodRecord"]["updData"]["data"]["modules"].append(record);
        const int id = JsonIn(record, "id", 0);
        const int status = JsonIn(record, "status", 0);
        const double start = ThreadCpuMs();
        list.SlotUpdateWebSocketData(WS_CMD_IOMOD_UPDATE, push);
        longest = std::max(longest, ThreadCpuMs() - start);
        Steps([&] { return list.IndexOfId(id).data(IOMOD_ROLE_STATUS).toInt() == status; }, &longest);
        ++round;
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_ListPush)->Unit(benchmark::kMillisecond);

// ---- The reference: a bare model under a proxy -------------------------------------------------------

struct Reference
{
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    Reference()
    {
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterRole(IOMOD_ROLE_VENDOR);
    }
    void Load(const Json::Value &modules)
    {
        model.clear();
        for (const Json::Value &module : modules) {
            auto *item = new QStandardItem(QString::fromStdString(JsonIn(module, "name", "")));
            item->setData(QString::fromStdString(JsonIn(module, "vendor", "")), IOMOD_ROLE_VENDOR);
            item->setData(QString::fromStdString(JsonIn(module, "hostname", "")), IOMOD_ROLE_SORT_IP);
            item->setData(JsonIn(module, "status", 3), IOMOD_ROLE_STATUS);
            item->setData(JsonIn(module, "id", 0), IOMOD_ROLE_ID);
            model.appendRow(item);
        }
    }
    // The counts by status and brand, walked over the rows the proxy shows.
    int Count() const
    {
        QHash<int, int> statuses;
        QHash<QString, int> brands;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row, 0);
            ++statuses[index.data(IOMOD_ROLE_STATUS).toInt()];
            ++brands[index.data(IOMOD_ROLE_VENDOR).toString()];
        }
        return statuses.size() + brands.size();
    }
};

Reference &Bare()
{
    static Reference *reference = [] {
        auto *made = new Reference;
        made->Load(Reply()["modules"]);
        return made;
    }();
    return *reference;
}

void BM_BareLoad(benchmark::State &state)
{
    Reference &bare = Bare();
    for (auto _ : state) {
        bare.Load(Json::Value(Json::arrayValue));
        bare.Load(Reply()["modules"]);
        benchmark::DoNotOptimize(bare.Count());
    }
}
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond);

void BM_BareFilter(benchmark::State &state)
{
    Reference &bare = Bare();
    for (auto _ : state) {
        bare.proxy.setFilterFixedString(QStringLiteral("acme"));
        benchmark::DoNotOptimize(bare.Count());
        bare.proxy.setFilterFixedString(QString());
        benchmark::DoNotOptimize(bare.Count());
    }
}
BENCHMARK(BM_BareFilter)->Unit(benchmark::kMillisecond);

void BM_BareSortByAddress(benchmark::State &state)
{
    Reference &bare = Bare();
    for (auto _ : state) {
        bare.proxy.setSortRole(IOMOD_ROLE_SORT_IP);
        bare.proxy.sort(0);
        bare.proxy.setSortRole(IOMOD_ROLE_ID);
        bare.proxy.sort(0);
    }
}
BENCHMARK(BM_BareSortByAddress)->Unit(benchmark::kMillisecond);

void BM_BarePush(benchmark::State &state)
{
    Reference &bare = Bare();
    int round = 0;
    for (auto _ : state) {
        QStandardItem *item = bare.model.item(round % kModules);
        item->setData(round % 2 == 0 ? 3 : 1, IOMOD_ROLE_STATUS);
        benchmark::DoNotOptimize(bare.Count());
        ++round;
    }
}
BENCHMARK(BM_BarePush)->Unit(benchmark::kMillisecond);

// ---- Painting rows -----------------------------------------------------------------------------------

QStandardItemModel &PaintRows()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        for (int i = 0; i < kPaintRows; ++i) {
            auto *item = new QStandardItem;
            IOModuleReader::CvtJsonValToStdItem(IOModuleReader::ReadModule(Module(i)), item);
            item->setData(true, IOMOD_ROLE_EXPANDED);
            made->appendRow(item);
        }
        return made;
    }();
    return *model;
}

void BM_PaintRows(benchmark::State &state)
{
    QStandardItemModel &model = PaintRows();
    IOModuleListDelegate delegate(nullptr);
    QImage image(kRowWidth, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintRowsAtTop(&painter, delegate, model, kPaintRows, kRowWidth);
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_PaintStyledReference(benchmark::State &state)
{
    // The same texts: the title, address, port count, server, model and each port's three cells.
    QStandardItemModel &source = PaintRows();
    QStandardItemModel model;
    for (int row = 0; row < kPaintRows; ++row) {
        const QModelIndex index = source.index(row, 0);
        const IOModuleRules::TitleParts parts = IOModuleListDelegate::TitlePartsOf(index);
        QStringList lines{parts.name + QStringLiteral(" - ") + parts.status,
                          IOModuleRules::GetDescText(index.data(IOMOD_ROLE_HOSTNAME).toString(),
                                                     index.data(IOMOD_ROLE_PORT).toInt()),
                          IOModuleRules::GetTitleRightText(index.data(IOMOD_ROLE_PORT_COUNT).toInt()),
                          IOModuleRules::GetDescRightText(QString()), index.data(IOMOD_ROLE_MODEL).toString(),
                          QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Status")};
        for (const IOModuleRules::PortRow &port : IOModuleListDelegate::TableContentOf(index)) {
            lines << port.name << port.type << (port.active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        }
        for (const QString &line : lines) {
            model.appendRow(new QStandardItem(line));
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintCellColumn(&painter, delegate, model, kRowWidth / 3, 20, 12);
    }
}
BENCHMARK(BM_PaintStyledReference)->Unit(benchmark::kMillisecond);

// ---- The editor's ports: the rows of a 64-port module built again ----------------------------------

constexpr int kPorts = 64;

Json::Value Ports(int round)
{
    Json::Value ports(Json::arrayValue);
    for (int p = 0; p < kPorts; ++p) {
        Json::Value port(Json::objectValue);
        port["name"] = "Port " + std::to_string(p) + "/" + std::to_string(round);
        port["io_type"] = p % 2 == 0 ? 3 : 1;
        port["normal_state"] = p % 3 == 0 ? 1 : 0;
        port["current_state"] = (p + round) % 2;
        port["keep_setting"] = p % 5 == 0;
        port["trigger_state"] = p % 4 == 1;
        ports.append(port);
    }
    return ports;
}

// The ports answer of a new module (no poll), other names each round so that every row is built;
// its own step and the longest of the turns the rows take.
void BM_PortRebuild(benchmark::State &state)
{
    IOModuleGlobalInfo info(nullptr);
    info.QueryCapCallBack(true, Json::Value(Json::objectValue), Json::Value(), {});
    IOModulePortSetting page(nullptr, &info, 0, 0, 0);
    page.resize(560, 700);
    page.SlotCapRefreshed(true);
    double longest = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Json::Value ports = Ports(round++);
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        page.EnumPortCallBack(true, ports, Json::Value(), {});
        longest = std::max(longest, ThreadCpuMs() - start);
        // The rest go in over the turns after; the rows before go with a turn (deleteLater).
        Steps([&page] { return !page.IsBuilding(); }, &longest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_PortRebuild)->Unit(benchmark::kMillisecond);

// The same fields in field sets on a bare QWidget: per port a group box with a check box, a line
// edit, two combo boxes with their items, a label and a button in a grid.
void BM_PortRebuildBare(benchmark::State &state)
{
    QWidget holder;
    holder.resize(560, 700);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Json::Value ports = Ports(round++);
        state.ResumeTiming();
        auto *container = new QWidget(&holder);
        auto *column = new QVBoxLayout(container);
        for (const Json::Value &port : ports) {
            auto *set = new QGroupBox(QStringLiteral("Port"), container);
            auto *grid = new QGridLayout(set);
            grid->addWidget(new QCheckBox(QStringLiteral("Keep original I/O module settings"), set), 0, 0, 1, 2);
            grid->addWidget(new QLabel(QStringLiteral("Name:"), set), 1, 0);
            grid->addWidget(new QLineEdit(QString::fromStdString(JsonIn(port, "name", "")), set), 1, 1);
            auto *type = new QComboBox(set);
            type->addItems({QStringLiteral("Digital Input"), QStringLiteral("Digital Output")});
            grid->addWidget(new QLabel(QStringLiteral("Type:"), set), 2, 0);
            grid->addWidget(type, 2, 1);
            auto *normal = new QComboBox(set);
            normal->addItems({QStringLiteral("Open circuit"), QStringLiteral("Grounded circuit")});
            grid->addWidget(new QLabel(QStringLiteral("Normal state:"), set), 3, 0);
            grid->addWidget(normal, 3, 1);
            grid->addWidget(new QLabel(QStringLiteral("Trigger state:"), set), 4, 0);
            grid->addWidget(new QLabel(QStringLiteral("Active"), set), 4, 1);
            grid->addWidget(new QPushButton(QStringLiteral("Activate Output"), set), 5, 0, 1, 2);
            column->addWidget(set);
        }
        container->adjustSize();
        state.PauseTiming();
        delete container;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PortRebuildBare)->Unit(benchmark::kMillisecond);

// ---- The LAN search -----------------------------------------------------------------------------------

constexpr int kSearchResults = 1000;
constexpr int kSearchPoll = 100;  // the results one poll brings

// Made before the web API is (it sends its start to no server), then idle.
IOModuleSearchWindow *g_search = nullptr;

const QList<IOModuleEditorRules::SearchResult> &SearchResults()
{
    static const QList<IOModuleEditorRules::SearchResult> results = [] {
        QList<IOModuleEditorRules::SearchResult> made;
        for (int i = 0; i < kSearchResults; ++i) {
            IOModuleEditorRules::SearchResult result;
            result.vendor = QString::fromLatin1(kVendors[i % 5]);
            result.model = QStringLiteral("IO-%1").arg(i % 8);
            result.ip = QStringLiteral("10.3.%1.%2").arg(i / 250).arg(i % 250 + 1);
            result.port = i % 7 == 0 ? QStringLiteral("N/A") : QString::number(502 + i % 3);
            result.mac = QStringLiteral("00:11:32:%1:%2").arg(i / 256, 2, 16, QLatin1Char('0')).arg(i % 256, 2, 16,
                                                                                                   QLatin1Char('0'));
            made.append(result);
        }
        return made;
    }();
    return results;
}

template <typename Work>
void Timed(Work work, double *longest)
{
    const double start = ThreadCpuMs();
    work();
    *longest = std::max(*longest, ThreadCpuMs() - start);
}

void BM_SearchResults(benchmark::State &state)
{
    IOModuleSearchWindow &search = *g_search;
    const QList<IOModuleEditorRules::SearchResult> &all = SearchResults();
    double longest = 0;
    for (auto _ : state) {
        search.ClearResults();
        for (int at = 0; at < kSearchResults; at += kSearchPoll) {
            Timed([&] { search.AddResults(all.mid(at, kSearchPoll)); }, &longest);
        }
        Timed([&] { search.SlotFilterResult(QStringLiteral("korvix")); }, &longest);
        benchmark::DoNotOptimize(search.GetProxy()->rowCount());
        Timed([&] { search.SlotFilterResult(QString()); }, &longest);
        Timed([&] { search.GetTable()->sortByColumn(2, Qt::DescendingOrder); }, &longest);
        Timed([&] { search.GetTable()->sortByColumn(0, Qt::AscendingOrder); }, &longest);
        benchmark::DoNotOptimize(search.GetProxy()->rowCount());
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_SearchResults)->Unit(benchmark::kMillisecond);

struct SearchReference
{
    SearchReference() : model(0, 5)
    {
        proxy.setSourceModel(&model);
        proxy.setSortRole(Qt::UserRole);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterKeyColumn(-1);
        proxy.setDynamicSortFilter(true);
    }
    static QStandardItem *Cell(const QString &text)
    {
        auto *item = new QStandardItem(text);
        item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        item->setData(text, Qt::UserRole);
        return item;
    }
    void Add(const QList<IOModuleEditorRules::SearchResult> &results)
    {
        for (const IOModuleEditorRules::SearchResult &result : results) {
            if (ips.contains(result.ip)) {
                continue;
            }
            ips.insert(result.ip);
            model.appendRow({Cell(result.vendor), Cell(result.model), Cell(result.ip), Cell(result.port),
                             Cell(result.mac)});
        }
    }
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QSet<QString> ips;
};

void BM_SearchResultsBare(benchmark::State &state)
{
    SearchReference bare;
    const QList<IOModuleEditorRules::SearchResult> &all = SearchResults();
    double longest = 0;
    for (auto _ : state) {
        bare.model.removeRows(0, bare.model.rowCount());
        bare.ips.clear();
        for (int at = 0; at < kSearchResults; at += kSearchPoll) {
            Timed([&] { bare.Add(all.mid(at, kSearchPoll)); }, &longest);
        }
        Timed([&] { bare.proxy.setFilterFixedString(QStringLiteral("korvix")); }, &longest);
        benchmark::DoNotOptimize(bare.proxy.rowCount());
        Timed([&] { bare.proxy.setFilterFixedString(QString()); }, &longest);
        Timed([&] { bare.proxy.sort(2, Qt::DescendingOrder); }, &longest);
        Timed([&] { bare.proxy.sort(0, Qt::AscendingOrder); }, &longest);
        benchmark::DoNotOptimize(bare.proxy.rowCount());
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_SearchResultsBare)->Unit(benchmark::kMillisecond);

// ---- The camera pairing ---------------------------------------------------------------------------

// The pairing answer of a 64-port module, half the ports paired, over 50 cameras of the host: the
// answer's own step and the longest of the turns its field sets take (counter step_ms).
void BM_PairingLoad(benchmark::State &state)
{
    static const bool cameras = [] {
        Json::Value list(Json::objectValue);
        Json::Value &all = list["cameras"];
        all = Json::Value(Json::arrayValue);
        for (int i = 1; i <= 50; ++i) {
            Json::Value camera(Json::objectValue);
            camera["id"] = i;
            camera["name"] = "Camera " + std::to_string(i);
            camera["ownerCrvId"] = 0;
            camera["privilege"] = 31;
            all.append(camera);
        }
        GlobalStore::GetSrcList()->UpdateCamList(list, false);
        return true;
    }();
    benchmark::DoNotOptimize(cameras);
    Json::Value records(Json::arrayValue);
    for (int i = 0; i < 64; ++i) {
        Json::Value record(Json::objectValue);
        record["iomodule_id"] = 7;
        record["blEnablePairing"] = i % 2 == 0;
        record["cam_owner_crv_id"] = 0;
        record["cam_id"] = 1 + i % 50;
        records.append(record);
    }
    IOModulePairSetting page(nullptr);
    page.resize(560, 700);
    double longest = 0;
    for (auto _ : state) {
        Timed([&] { page.GetCamPairingCallBack(true, records, Json::Value(), {}); }, &longest);
        Steps([&page] { return !page.IsBuilding(); }, &longest);
        state.PauseTiming();
        page.LoadPairInfo(0, Json::Value(Json::objectValue));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["step_ms"] = longest;
}
BENCHMARK(BM_PairingLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    g_search = new IOModuleSearchWindow;
    g_search->StartCallback(true, Json::Value(Json::objectValue), Json::Value(), {});
    g_search->resize(800, 520);
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ListLoad", "BM_BareLoad"},
                                 {"BM_ListFilter", "BM_BareFilter"},
                                 {"BM_ListSortByAddress", "BM_BareSortByAddress"},
                                 {"BM_ListPush", "BM_BarePush"},
                                 {"BM_PaintRows", "BM_PaintStyledReference"},
                                 {"BM_PortRebuild", "BM_PortRebuildBare"},
                                 {"BM_SearchResults", "BM_SearchResultsBare"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
