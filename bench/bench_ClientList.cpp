// The connected-clients list and its Edit click beside bare Qt doing the same work:
//  - a "GetLoginInfo" reply of 500 and of 10,000 records taken in by the list (the store's
//    record check, the six cells and three roles of each row, the restored selection of one row,
//    the button states),
//    beside jsoncpp parsing the same text and filling a bare QStandardItemModel with the same
//    texts and roles (the list's rows go in in steps of the event loop: all of them timed, and
//    the longest step given as longest_step_ms);
//  - the same 10,000 records as the web API hands them to the list: read on the parse thread
//    (here a thread of the benchmark's, not timed) and given in the store's SigLoad, each step's
//    thread CPU time counted (first_step_ms the reply's own turn), beside a bare
//    QStandardItemModel filled with the same texts and roles from records already read;
//  - the Edit click on a decoder-device row with 200 layouts offered (the remote edit window
//    made, its two monitors filled and shown, then closed), beside a bare QWidget with a line
//    edit and six combo boxes filled the same way.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/client/ClientListWidget.h"
#include "apps/client/RemoteEditWin.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/itemview/BorvTable.h"

namespace {

constexpr int kLayouts = 200;

std::string MakeReplyText(int records)
{
    Json::Value reply(Json::objectValue);
    Json::Value &list = reply["data"]["loginList"];
    for (int n = 0; n < records; ++n) {
        Json::Value record(Json::objectValue);
        record["id"] = n + 1;
        record["user"] = "operator-of-the-north-building-" + std::to_string(n % 40);
        record["ip"] = "192.0." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
        record["me"] = n == 0;
        record["client_name"] = "Front desk " + std::to_string(n);
        record["client_type"] = n % 13;
        record["client_version"] = "3.0.2-" + std::to_string(100 + n);
        record["client_login_time"] = Json::Int64(1700000000 + n * 60) * 1000000;
        record["dual_auth_session"] = n % 9 == 0;
        list.append(record);
    }
    reply["success"] = true;
    return VTRYJson::Write(reply);
}

const std::string &ReplyText(int records)
{
    static std::map<int, std::string> texts;
    auto found = texts.find(records);
    if (found == texts.end())
        found = texts.emplace(records, MakeReplyText(records)).first;
    return found->second;
}

Json::Value ParsedReply(int records)
{
    Json::Value reply;
    VTRYJson::Parse(ReplyText(records), reply);
    return reply["data"];
}

ClientListWidget *List()
{
    static ClientListWidget *list = [] {
        auto *made = new ClientListWidget(0, nullptr);
        made->resize(1000, 560);
        return made;
    }();
    return list;
}

void BM_LoadRecords(benchmark::State &state)
{
    ClientListWidget *list = List();
    auto *store = list->findChild<BorvWebApiStore *>();
    const int records = int(state.range(0));
    store->LoadData(ParsedReply(records), nullptr);
    list->GetTable()->selectionModel()->select(list->GetModel()->index(250, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    while (list->IsFilling())
        QCoreApplication::processEvents();
    double longestStepMs = 0;
    for (auto _ : state) {
        // The parse is the web-API layer's; the reference parses too, so both start from text.
        const Json::Value reply = ParsedReply(records);
        QElapsedTimer step;
        step.start();
        store->LoadData(reply, nullptr);
        longestStepMs = std::max(longestStepMs, step.nsecsElapsed() / 1e6);
        // The rows that go in in later turns of the event loop, each turn a step.
        while (list->IsFilling()) {
            step.restart();
            QCoreApplication::processEvents();
            longestStepMs = std::max(longestStepMs, step.nsecsElapsed() / 1e6);
        }
        benchmark::DoNotOptimize(list->GetModel()->rowCount());
    }
    state.counters["longest_step_ms"] = longestStepMs;
    state.counters["rows"] = list->GetModel()->rowCount();
    state.counters["selected"] = double(list->GetTable()->selectionModel()->selectedRows().size());
}
BENCHMARK(BM_LoadRecords)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

// Records as the parse thread makes them: their memory is that thread's, not the GUI thread's.
RecordPtrList ReadOnAnotherThread(const BorvWebApiStore *store, int records)
{
    RecordPtrList made;
    std::thread parser([&] {
        const Json::Value data = ParsedReply(records);
        for (const Json::Value &login : data["loginList"]) {
            QSharedPointer<Record> record(new Record);
            record->id = std::to_string(login["id"].asInt());
            record->data = login;
            record->store = store;
            made.append(record);
        }
    });
    parser.join();
    return made;
}

void BM_LoadDelivered(benchmark::State &state)
{
    ClientListWidget *list = List();
    auto *store = list->findChild<BorvWebApiStore *>();
    const int records = int(state.range(0));
    emit store->SigLoad(store, ReadOnAnotherThread(store, records));
    while (list->IsFilling())
        QCoreApplication::processEvents();
    list->GetTable()->selectionModel()->select(list->GetModel()->index(250, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    double firstStepMs = 0;
    double longestStepMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RecordPtrList read = ReadOnAnotherThread(store, records);
        state.ResumeTiming();
        double start = ThreadCpuMs();
        emit store->SigLoad(store, read);
        read.clear();
        firstStepMs = std::max(firstStepMs, ThreadCpuMs() - start);
        longestStepMs = std::max(longestStepMs, ThreadCpuMs() - start);
        while (list->IsFilling()) {
            start = ThreadCpuMs();
            QCoreApplication::processEvents();
            longestStepMs = std::max(longestStepMs, ThreadCpuMs() - start);
        }
        benchmark::DoNotOptimize(list->GetModel()->rowCount());
    }
    state.counters["first_step_ms"] = firstStepMs;
    state.counters["longest_step_ms"] = longestStepMs;
    state.counters["selected"] = double(list->GetTable()->selectionModel()->selectedRows().size());
}
BENCHMARK(BM_LoadDelivered)->Arg(10000)->Unit(benchmark::kMillisecond);

QStandardItem *Cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

void BM_BareModelReference(benchmark::State &state)
{
    for (auto _ : state) {
        const Json::Value data = ParsedReply(int(state.range(0)));
        QStandardItemModel model(0, 6);
        for (const Json::Value &record : data["loginList"]) {
            QStandardItem *name = Cell(QString::fromStdString(record["client_name"].asString()));
            name->setData(record["id"].asInt(), Qt::UserRole + 1);
            name->setData(QString::fromStdString(record["user"].asString()), Qt::UserRole + 2);
            name->setData(record["client_type"].asInt(), Qt::UserRole + 3);
            model.appendRow({name, Cell(QStringLiteral("Vazero Zovudo")),
                             Cell(QString::fromStdString(record["ip"].asString())),
                             Cell(QString::fromStdString(record["user"].asString())),
                             Cell(QString::number(record["client_login_time"].asInt64() / 1000000)),
                             Cell(QString::fromStdString(record["client_version"].asString()))});
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareModelReference)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareRowsReference(benchmark::State &state)
{
    const Json::Value data = ParsedReply(int(state.range(0)));
    for (auto _ : state) {
        QStandardItemModel model(0, 6);
        for (const Json::Value &record : data["loginList"]) {
            QStandardItem *name = Cell(QString::fromStdString(record["client_name"].asString()));
            name->setData(record["id"].asInt(), Qt::UserRole + 1);
            name->setData(QString::fromStdString(record["user"].asString()), Qt::UserRole + 2);
            name->setData(record["client_type"].asInt(), Qt::UserRole + 3);
            model.appendRow({name, Cell(QStringLiteral("Vazero Zovudo")),
                             Cell(QString::fromStdString(record["ip"].asString())),
                             Cell(QString::fromStdString(record["user"].asString())),
                             Cell(QString::number(record["client_login_time"].asInt64() / 1000000)),
                             Cell(QString::fromStdString(record["client_version"].asString()))});
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareRowsReference)->Arg(10000)->Unit(benchmark::kMillisecond);

QList<QPair<QString, int>> Layouts()
{
    QList<QPair<QString, int>> layouts;
    for (int n = 0; n < kLayouts; ++n) {
        layouts.append({QStringLiteral("Layout of the north building %1").arg(n), n + 1});
    }
    return layouts;
}

void BM_OpenEditWindow(benchmark::State &state)
{
    const QList<QPair<QString, int>> layouts = Layouts();
    Json::Value record(Json::objectValue);
    record["client_type"] = 3;
    record["client_name"] = "Wall right";
    record["user"] = "decoder";
    for (auto _ : state) {
        auto *window = new RemoteEditWin(3, 7, record, 0);
        window->UpdateLayoutContent(layouts);
        window->show();
        QCoreApplication::processEvents();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenEditWindow)->Unit(benchmark::kMillisecond);

void BM_BareEditReference(benchmark::State &state)
{
    const QList<QPair<QString, int>> layouts = Layouts();
    for (auto _ : state) {
        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(new QLineEdit(QStringLiteral("Wall right"), window));
        for (int box = 0; box < 6; ++box) {
            auto *combo = new QComboBox(window);
            combo->addItem(QStringLiteral("By current settings"), -1);
            if (box % 3 == 0) {
                for (const QPair<QString, int> &item : layouts) {
                    combo->addItem(item.first, item.second);
                }
            } else {
                combo->addItem(QStringLiteral("Yes"), 1);
                combo->addItem(QStringLiteral("No"), 0);
            }
            layout->addWidget(combo);
        }
        window->resize(660, 600);
        window->show();
        QCoreApplication::processEvents();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BareEditReference)->Unit(benchmark::kMillisecond);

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
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_LoadRecords/500", "BM_BareModelReference/500"},
         {"BM_LoadRecords/10000", "BM_BareModelReference/10000"},
         {"BM_LoadDelivered/10000", "BM_BareRowsReference/10000"},
         {"BM_OpenEditWindow", "BM_BareEditReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
