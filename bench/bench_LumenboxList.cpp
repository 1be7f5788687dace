// The decoder-device list beside bare work on the same data, in the same run:
//  - a list of 500 and of 10,000 devices taken by the open app window (read by kind on the parse
//    thread with the keys of each device, outside the timing; the keyword filter, the category
//    counts, the tree and the rows of "All", the paint), beside jsoncpp parsing the same reply
//    text and a bare QSortFilterProxyModel filtering the same names;
//  - a filter text typed over 10,000 devices (filter, counts, rows), beside the bare proxy;
//  - painting 200 device rows (LumenboxListDelegate), beside a QStyledItemDelegate painting the
//    same texts;
//  - the network search window taking 500 found devices over ten polls into its table, sorted by
//    address and filtered (read, refusal, rows, sort keys, sort and filter after each poll),
//    beside a bare QStandardItemModel behind a QSortFilterProxyModel taking the same texts.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchRatioReporter.h"
#include "BenchRowPaint.h"
#include "apps/lumenbox/LmxSearchWindow.h"
#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxListDelegate.h"
#include "apps/lumenbox/LumenboxListModel.h"
#include "apps/lumenbox/LumenboxListWidget.h"
#include "apps/lumenbox/LumenboxReader.h"
#include "apps/lumenbox/LumenboxRules.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/category/BorvCategory.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvTable.h"

namespace {

// Shared by PaintRows() and both paint benchmarks, so the two sides of that ratio paint the same
// number of devices at the same row size.
constexpr int kPaintRows = 200;
constexpr int kRowWidth = 900;
constexpr int kRowHeight = 64;

// n devices as "Enum" sends them: statuses, models, owners and addresses cycled.
Json::Value Reply(int n)
{
    // The models repeat every 4 devices and the statuses every 10, so the pairs of model and
    // status repeat every 20. Device 4 (i = 4) gets "LMX100" with status 5. The empty model is a
    // case of its own and is kept in the cycle.
    static const char *const kModels[] = {"LMX100", "LMX300", "LMX200", ""};
    static const int kStatuses[] = {0, 0, 0, 2, 5, 11, 3, 4, 0, 9};
    Json::Value devices(Json::arrayValue);
    for (int i = 0; i < n; ++i) {
        Json::Value d(Json::objectValue);
        d["id"] = 1001 + i;
        d["name"] = "Decoder " + std::to_string(i + 1);
        d["ip"] = "127.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
        d["mask"] = "255.255.255.0";
        d["gateway"] = "127.0.0.1";
        d["dns"] = "127.0.0.53";
        d["dhcp"] = i % 3 == 0;
        // Division and modulo bind alike from left to right, so the first group is (i / 100) % 90.
        // Adding 10 keeps both groups at two digits, 10 to 99, whatever n is.
        d["macAddr"] = "00:11:32:4C:" + std::to_string(10 + i / 100 % 90) + ":" + std::to_string(10 + i % 90);
        d["platform"] = kModels[i % 4];
        d["version"] = "3.0.0-1200";
        d["maxch"] = 16;
        // Follows the status so that the two fields agree: just the devices with status 5 (i % 10
        // == 4) are sent as not enabled.
        d["enable"] = kStatuses[i % 10] != 5;
        d["status"] = kStatuses[i % 10];
        d["crvStatus"] = 1;
        d["lock"] = i % 7 == 0;
        d["defLayout"] = "";
        d["timezone"] = "Amsterdam";
        d["language"] = "enu";
        d["capFlags"] = 1;
        d["ownerCrvId"] = i % 5 == 0 ? 3 : 0;
        d["idOnRecServer"] = 0;
        d["vtryMinVer"] = "";
        devices.append(d);
    }
    Json::Value data(Json::objectValue);
    data["LMX"] = devices;
    // BM_TakeList compares the controller's total with n after its loop, so this must stay equal
    // to the number of devices appended above.
    data["total"] = n;
    return data;
}

// The reply as text, built once per n and kept. The benchmark library may call a benchmark
// function several times while it settles on an iteration count, and the cache spares each of
// those calls the building. The reference stays valid when other sizes are added, because std::map
// does not move its elements.
const std::string &ReplyText(int n)
{
    static std::map<int, std::string> texts;
    auto found = texts.find(n);
    if (found == texts.end()) {
        found = texts.emplace(n, VTRYJson::Write(Reply(n), false)).first;
    }
    return found->second;
}

// The same devices as ReplyText(n), as values instead of text: Reply() depends on n alone, so both
// caches describe identical data. Callers get a const reference into the cache and must not expect
// a copy of their own.
const Json::Value &ParsedReply(int n)
{
    static std::map<int, Json::Value> replies;
    auto found = replies.find(n);
    if (found == replies.end()) {
        found = replies.emplace(n, Reply(n)).first;
    }
    return found->second;
}

// One window serves BM_TakeList and BM_FilterText, built on the first call, which has to come
// after main() has made the QApplication and the global store. It is never deleted, and it keeps
// its list from one benchmark to the next, so each benchmark must first give it the data it wants
// to measure.
LumenboxListWidget *Window()
{
    static LumenboxListWidget *window = [] {
        auto *made = new LumenboxListWidget(0, nullptr);
        made->resize(940, 515);
        made->show();
        // The time zone reply is handed over by the same kind of direct call as the lists, with no
        // zones and just the current one. The lambda is called on the spot to make the value for
        // the argument.
        made->GetController()->TakeTimezoneReply(true, [] {
            Json::Value time;
            VTRYJson::Parse(R"([{"data": {"zonedata": []}}, {"data": {"timezone": "Amsterdam"}}])", time);
            return time;
        }());
        QCoreApplication::processEvents();
        return made;
    }();
    return window;
}

void BM_TakeList(benchmark::State &state)
{
    const int n = int(state.range(0));
    LumenboxListWidget *window = Window();
    const Json::Value &reply = ParsedReply(n);
    for (auto _ : state) {
        // The reply is read on the web API's parse thread, with the keys of its devices: the GUI
        // thread takes both.
        state.PauseTiming();
        auto read = std::make_shared<const Json::Value>(LumenboxReader::ReadEnumReply(reply));
        // The keys are read through *read, so this has to come before the move into TakeList()
        // below, which gives the pointer away. As both pointers are moved, each pass has to make
        // new ones.
        auto keys =
            std::make_shared<const QVector<LumenboxReader::DeviceKeys>>(LumenboxReader::ReadKeys(*read));
        state.ResumeTiming();
        window->GetController()->TakeList(std::move(read), std::move(keys));
        // Events that the new list has posted are handled here, inside the timing, so their work
        // counts towards this pass and does not spill into the next one.
        QCoreApplication::processEvents();
    }
    // A guard against timing a list that was not taken: with a wrong total the run is reported as
    // an error. It stands after the loop and so costs no measured time.
    if (window->GetController()->GetTotalLmxCount() != n) {
        state.SkipWithError("the list did not take the reply");
    }
}
BENCHMARK(BM_TakeList)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

// One column of device names per size, kept for the whole run. It is held by pointer because a
// QStandardItemModel cannot be copied or moved. Both proxy references read the same model, so they
// must not change it; their proxies are local and go before it does.
QStandardItemModel &NameModel(int n)
{
    static std::map<int, std::unique_ptr<QStandardItemModel>> models;
    auto found = models.find(n);
    if (found == models.end()) {
        auto model = std::make_unique<QStandardItemModel>();
        for (const Json::Value &d : ParsedReply(n)["LMX"]) {
            model->appendRow(new QStandardItem(QString::fromStdString(d["name"].asString())));
        }
        found = models.emplace(n, std::move(model)).first;
    }
    return *found->second;
}

void BM_ParseAndProxyReference(benchmark::State &state)
{
    const int n = int(state.range(0));
    // Text and names are fetched before the loop, so building them is not measured; a pass holds
    // the parsing and the filtering alone.
    const std::string &text = ReplyText(n);
    QStandardItemModel &names = NameModel(n);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&names);
    int round = 0;
    for (auto _ : state) {
        Json::Value parsed;
        VTRYJson::Parse(text, parsed);
        benchmark::DoNotOptimize(parsed);
        // The text changes on every pass, so the proxy always gets a new filter to apply. The
        // proxy builds its row mapping on demand, and asking for rowCount() makes sure that work
        // is done within the pass.
        proxy.setFilterFixedString(++round % 2 ? QStringLiteral("Decoder") : QStringLiteral("decoder 1"));
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_ParseAndProxyReference)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FilterText(benchmark::State &state)
{
    LumenboxListWidget *window = Window();
    // Sets the 10,000 devices itself, whatever list an earlier benchmark left in the shared
    // window; with a command-line filter this may also be the first benchmark to run.
    window->GetController()->TakeLmxListReply(true, ParsedReply(10000));
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        // Two texts take turns so that no pass sets the text that is already there. Odd rounds
        // type "dhcp", even rounds the start of an address.
        window->GetFilterBar()->setText(++round % 2 ? QStringLiteral("dhcp") : QStringLiteral("127.0.1"));
        QCoreApplication::processEvents();
    }
    // The window outlives this benchmark, so the text is taken out again for whichever run uses
    // the window next.
    window->ClearFilter();
}
BENCHMARK(BM_FilterText)->Unit(benchmark::kMillisecond);

// The filtering half of BM_ParseAndProxyReference without the parsing, since BM_FilterText takes
// its list before its loop.
void BM_ProxyFilterReference(benchmark::State &state)
{
    QStandardItemModel &names = NameModel(10000);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&names);
    int round = 0;
    for (auto _ : state) {
        proxy.setFilterFixedString(++round % 2 ? QStringLiteral("Decoder") : QStringLiteral("decoder 1"));
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_ProxyFilterReference)->Unit(benchmark::kMillisecond);

// The model that both paint benchmarks draw from, built once. The row list is simply 0 to
// kPaintRows - 1, so every device of the reply is shown in the reply's order.
LumenboxListModel &PaintRows()
{
    static LumenboxListModel *model = [] {
        auto *made = new LumenboxListModel(nullptr);
        auto list = std::make_shared<const Json::Value>(LumenboxReader::ReadEnumReply(Reply(kPaintRows)));
        made->SetRows(list, [] {
            QVector<int> rows;
            for (int i = 0; i < kPaintRows; ++i) {
                rows << i;
            }
            return rows;
        }());
        return made;
    }();
    return *model;
}

void BM_PaintRows(benchmark::State &state)
{
    LumenboxListModel &model = PaintRows();
    LumenboxListDelegate delegate(nullptr);
    // The image is one row high, and all 200 rows are painted onto it in each pass. The painter is
    // declared after the image so that it is destroyed first: a paint device must outlive its
    // painter.
    QImage image(kRowWidth, kRowHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintRowsAtTop(&painter, delegate, model, kPaintRows, kRowWidth);
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_PaintStyledReference(benchmark::State &state)
{
    // The same texts: the title with its status, the address, the version and the server; the
    // same icon for each row.
    LumenboxListModel &source = PaintRows();
    // Each device becomes four items in a single column, so 200 devices make 800 cells. The texts
    // come from the delegate's own static functions, which keeps them in step with what
    // BM_PaintRows is compared on. All of this is built before the loop; just the painting is
    // timed.
    QStandardItemModel model;
    for (int row = 0; row < kPaintRows; ++row) {
        const QModelIndex index = source.index(row, 0);
        const QPixmap icon(LumenboxListDelegate::GetIconPath(index));
        const QStringList lines{LumenboxListDelegate::TitleOf(index).first + QStringLiteral(" - ") +
                                    LumenboxListDelegate::GetLmxStatusText(index),
                                LumenboxListDelegate::DescOf(index).first,
                                LumenboxListDelegate::TitleRightOf(index).first,
                                LumenboxListDelegate::DescRightOf(index)};
        for (const QString &line : lines) {
            auto *item = new QStandardItem(line);
            item->setData(icon, Qt::DecorationRole);
            model.appendRow(item);
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, kRowHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        PaintCellColumn(&painter, delegate, model, kRowWidth / 2, 16, 4);
    }
}
BENCHMARK(BM_PaintStyledReference)->Unit(benchmark::kMillisecond);

// 500 devices over 10 polls are 50 per poll.
constexpr int kFound = 500;
constexpr int kPolls = 10;

// The "InfoGet" replies of one search: kFound devices, kFound / kPolls per poll.
const std::vector<Json::Value> &PollReplies()
{
    static const std::vector<Json::Value> replies = [] {
        std::vector<Json::Value> made;
        for (int poll = 0; poll < kPolls; ++poll) {
            Json::Value list(Json::arrayValue);
            // Multiplying before dividing keeps the polls' ranges joined end to end: poll 3 covers
            // 150 to 199 and poll 4 starts at 200. Even if kFound were not a multiple of kPolls,
            // no device would be dropped or sent twice.
            for (int i = poll * kFound / kPolls; i < (poll + 1) * kFound / kPolls; ++i) {
                Json::Value d(Json::objectValue);
                d["name"] = "Found " + std::to_string(i + 1);
                d["ip"] = "10.2." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
                d["macAddr"] = "00:11:32:F0:" + std::to_string(10 + i / 100) + ":" + std::to_string(10 + i % 90);
                d["mask"] = "255.255.0.0";
                d["gateway"] = "10.2.0.1";
                d["dns"] = "10.2.0.2";
                d["dhcp"] = i % 3 == 0;
                // Model, version and channel count all follow the parity of i, so half of the 500
                // devices are "LMX300", the text both search benchmarks filter by. The locked ones
                // (i % 10 == 9) are odd as well, so all 50 of them are of that model.
                d["platform"] = i % 2 ? "LMX300" : "LMX100";
                d["version"] = i % 2 ? "3.1.0-2100" : "3.0.0-2100";
                d["maxch"] = i % 2 ? 25 : 16;
                d["capFlags"] = 1;
                d["vtryMinVer"] = "";
                d["lock"] = i % 10 == 9;
                list.append(d);
            }
            Json::Value reply(Json::objectValue);
            reply["lmxList"] = list;
            made.push_back(reply);
        }
        return made;
    }();
    return replies;
}

void BM_SearchPolls(benchmark::State &state)
{
    LumenboxController controller(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs a new window, as the last one already holds the found devices. Its poll
        // timer is stopped so that replies come from the loop below alone. Sorting and filter are
        // set before the first reply, so they apply while the rows arrive and not once at the end.
        auto window = std::make_unique<LmxSearchWindow>(&controller);
        window->GetPollTimer()->stop();
        window->GetTable()->sortByColumn(LmxSearchWindow::COL_IP, Qt::AscendingOrder);
        window->GetFilterBar()->setText(QStringLiteral("lmx300"));
        state.ResumeTiming();
        for (const Json::Value &reply : PollReplies()) {
            window->TakePollReply(true, reply);
        }
        benchmark::DoNotOptimize(window->GetTable()->model()->rowCount());
        state.PauseTiming();
        // Destroyed by hand while the timing is paused. Left to the end of the scope, the window's
        // destruction would fall after ResumeTiming() and be measured.
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchPolls)->Unit(benchmark::kMillisecond);

void BM_SearchProxyReference(benchmark::State &state)
{
    // The same six texts per device appended per poll, the address column sorted and every column
    // filtered case-insensitively.
    for (auto _ : state) {
        // The model is declared before the proxy, so the proxy is destroyed first and never
        // outlives its source.
        QStandardItemModel model(0, LmxSearchWindow::COL_COUNT);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        // A key column of -1 makes the proxy look in every column. With case ignored, "lmx300"
        // matches the platform text "LMX300", which leaves 250 of the 500 rows.
        proxy.setFilterKeyColumn(-1);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterFixedString(QStringLiteral("lmx300"));
        proxy.sort(LmxSearchWindow::COL_IP);
        for (const Json::Value &reply : PollReplies()) {
            for (const Json::Value &d : reply["lmxList"]) {
                QList<QStandardItem *> row;
                // The order of the keys fixes the columns: the name is column 0 and the address
                // column 1. The sort above reads the address as long as COL_IP is 1, so a change
                // of the window's columns has to be followed here.
                for (const char *key : {"name", "ip", "macAddr", "version", "platform"}) {
                    row << new QStandardItem(QString::fromStdString(d[key].asString()));
                }
                row << new QStandardItem(d["lock"].asBool() ? QStringLiteral("1") : QString());
                model.appendRow(row);
            }
        }
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_SearchProxyReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin. It replaces any value from the environment, so this benchmark never opens windows on
    // a real screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    // The store is filled before any benchmark runs, and so before Window() builds the list
    // window. Both minimum versions are lower than the versions in the sample devices, 3.0.0 and
    // 3.1.0.
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetGlobalInfo()->SetLMXApp100MinVersion(QStringLiteral("1.0.0-0100"));
    GlobalStore::GetGlobalInfo()->SetLMX300MinVersion(QStringLiteral("1.0.0-0100"));
    benchmark::Initialize(&argc, argv);
    // Each pair names the measured run first and its reference second. The names must match the
    // registered ones, including the argument after the slash: a changed Arg() or a renamed
    // function needs the same change here.
    BenchRatioReporter reporter({{"BM_TakeList/500", "BM_ParseAndProxyReference/500"},
                                 {"BM_TakeList/10000", "BM_ParseAndProxyReference/10000"},
                                 {"BM_FilterText", "BM_ProxyFilterReference"},
                                 {"BM_PaintRows", "BM_PaintStyledReference"},
                                 {"BM_SearchPolls", "BM_SearchProxyReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
