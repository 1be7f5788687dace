// The dual-authentication app's list beside bare Qt doing the same work:
//  - a "List" reply of 1,000 and of 10,000 rules (with as many accounts and 20 profiles) taken in by the window's
//    LoadCallBack (order, store maps, display names, the rule model filled in its steps of the
//    event loop, the restored selection of ten rules), beside jsoncpp parsing the same text and filling a bare QStandardItemModel with
//    the same ten roles;
//  - the same reply of 10,000 rules as the web API delivers it: read on the parse thread (here a
//    thread of the benchmark's, not timed), then handed to the window's "List" callback, whose
//    rows go in in steps of the event loop (each step's thread CPU time counted: first_step_ms
//    the reply's own turn, longest_step_ms the longest), beside a bare QStandardItemModel filled
//    with the same ten roles from the rules already parsed;
//  - painting 50 rule rows, half of them expanded with their weekly schedule, beside bare
//    BorvScheduleDelegate::DrawSchedule calls and QPainter::drawText of the same texts.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <json/json.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "apps/dualauth/DualAuthApp.h"
#include "apps/dualauth/DualAuthRowSource.h"
#include "apps/dualauth/DualAuthRuleModel.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiInfo.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"
#include "widget/schedule/BorvScheduleDelegate.h"

namespace {

constexpr int kPainted = 50;
constexpr int kRowWidth = 900;

std::string Schedule(int n)
{
    std::string text(336, '1');
    for (int day = 0; day < 7; ++day) {
        for (int slot = 0; slot < (n + day) % 20; ++slot) {
            text[size_t(day * 48 + slot)] = '0';
        }
    }
    return text;
}

std::string MakeReplyText(int rules)
{
    Json::Value data(Json::objectValue);
    for (int n = 0; n < rules; ++n) {
        Json::Value rule(Json::objectValue);
        rule["id"] = n + 1;
        rule["uid"] = 2000 + n;
        rule["user"] = "account-of-the-north-building-" + std::to_string(n);
        rule["status"] = n % 4;
        rule["dualAuthEnabled"] = n % 4 != 1;
        rule["dualAuthPrivProfileId"] = 3 + n % 20;
        rule["dualAuthPrivProfileName"] = "Profile " + std::to_string(n % 20);
        rule["dualAuthSched"] = Schedule(n);
        rule["dualAuthSupervisorUids"] = "1024,1026,1028";
        rule["dualAuthSupervisorCnt"] = 3;
        rule["photoName"] = "";  // no downloads: the photo manager has no server here
        rule["photoTmstmp"] = 1700000000 + n;
        rule["privProfileId"] = 2;
        data["rules"].append(rule);
        Json::Value user(Json::objectValue);
        user["uid"] = 2000 + n;
        user["name"] = rule["user"];
        user["isAdmin"] = false;
        user["privProfileId"] = 2;
        user["dualAuthPrivProfileId"] = rule["dualAuthPrivProfileId"];
        user["status"] = 1 + n % 4;
        data["users"].append(user);
    }
    for (int p = 1; p <= 22; ++p) {
        Json::Value profile(Json::objectValue);
        profile["id"] = p;
        profile["name"] = "Profile " + std::to_string(p);
        data["profiles"].append(profile);
    }
    Json::Value reply(Json::objectValue);
    reply["data"] = data;
    return VTRYJson::Write(reply);
}

const std::string &ReplyText(int rules)
{
    static std::map<int, std::string> texts;
    auto found = texts.find(rules);
    if (found == texts.end())
        found = texts.emplace(rules, MakeReplyText(rules)).first;
    return found->second;
}

Json::Value ParsedData(int rules)
{
    Json::Value reply;
    VTRYJson::Parse(ReplyText(rules), reply);
    return reply["data"];
}

DualAuthApp *App()
{
    static DualAuthApp *app = [] {
        auto *window = new DualAuthApp(0, nullptr);
        window->resize(kRowWidth + 40, 700);
        // Shown, as in the client: each step's rows are laid out (and painted) in the steps.
        window->show();
        return window;
    }();
    return app;
}

void BM_LoadCallBack(benchmark::State &state)
{
    DualAuthApp *app = App();
    const int rules = int(state.range(0));
    app->LoadCallBack(true, ParsedData(rules), Json::Value(), {});
    while (app->IsFilling())
        QCoreApplication::processEvents();
    QItemSelectionModel *selection = app->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < 10; ++row) {
        selection->select(app->GetModel()->index(row * (rules / 11), 0), QItemSelectionModel::Select);
    }
    for (auto _ : state) {
        // The parse is the web-API layer's; the reference parses too, so both start from text.
        const Json::Value data = ParsedData(rules);
        app->LoadCallBack(true, data, Json::Value(), {});
        // The rows that go in in later turns of the event loop.
        while (app->IsFilling())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(app->GetModel()->rowCount());
    }
    state.counters["selected"] = double(selection->selectedRows().size());
}
BENCHMARK(BM_LoadCallBack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadDelivered(benchmark::State &state)
{
    DualAuthApp *app = App();
    const int rules = int(state.range(0));
    const QSharedPointer<BorvWebApiCallback> callback = app->MakeLoadCallback();
    const auto deliver = [&](bool timed, double *first, double *longest) {
        QSharedPointer<WebApiInfo> info(new WebApiInfo(QStringLiteral("BORV.Vantory.DualAuth"), QStringLiteral("List"), 1,
                                                       0, Json::Value(), {}, callback, {}, nullptr,
                                                       BorvWebApi::REDIRECT_NONE));
        // The reply is made on that thread too, as the parser makes it: its records' memory is
        // the parse thread's, not the GUI thread's.
        std::thread parser([&] {
            info->SetReplyJson(QSharedPointer<Json::Value>(new Json::Value(ParsedData(rules))));
            callback->Prepare(*info);
        });
        parser.join();
        if (timed)
            state.ResumeTiming();
        double start = ThreadCpuMs();
        callback->SlotCallback(info);
        info.reset();
        *first = std::max(*first, ThreadCpuMs() - start);
        *longest = std::max(*longest, *first);
        while (app->IsFilling()) {
            start = ThreadCpuMs();
            QCoreApplication::processEvents();
            *longest = std::max(*longest, ThreadCpuMs() - start);
        }
    };
    double first = 0;
    double longest = 0;
    deliver(false, &first, &longest);
    QItemSelectionModel *selection = app->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < 10; ++row) {
        selection->select(app->GetModel()->index(row * (rules / 11), 0), QItemSelectionModel::Select);
    }
    first = 0;
    longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        deliver(true, &first, &longest);
        benchmark::DoNotOptimize(app->GetModel()->rowCount());
    }
    state.counters["first_step_ms"] = first;
    state.counters["longest_step_ms"] = longest;
    state.counters["selected"] = double(selection->selectedRows().size());
}
BENCHMARK(BM_LoadDelivered)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareModelReference(benchmark::State &state)
{
    for (auto _ : state) {
        const Json::Value data = ParsedData(int(state.range(0)));
        QStandardItemModel model;
        for (const Json::Value &rule : data["rules"]) {
            auto *item = new QStandardItem;
            item->setData(rule["id"].asUInt(), Qt::UserRole + 1);
            item->setData(QString::fromStdString(rule["photoName"].asString()), Qt::UserRole + 2);
            item->setData(qint64(rule["photoTmstmp"].asInt64()), Qt::UserRole + 3);
            item->setData(QString::fromStdString(rule["user"].asString()), Qt::UserRole + 4);
            item->setData(rule["status"].asInt(), Qt::UserRole + 5);
            item->setData(QString::fromStdString(rule["dualAuthPrivProfileName"].asString()), Qt::UserRole + 6);
            item->setData(rule["dualAuthSupervisorCnt"].asInt(), Qt::UserRole + 7);
            item->setData(QString::fromStdString(rule["dualAuthSched"].asString()), Qt::UserRole + 8);
            item->setData(rule["uid"].asUInt(), Qt::UserRole + 9);
            item->setData(rule["dualAuthEnabled"].asBool(), Qt::UserRole + 10);
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareModelReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BareRowsReference(benchmark::State &state)
{
    const Json::Value data = ParsedData(int(state.range(0)));
    for (auto _ : state) {
        QStandardItemModel model;
        for (const Json::Value &rule : data["rules"]) {
            auto *item = new QStandardItem;
            item->setData(rule["id"].asUInt(), Qt::UserRole + 1);
            item->setData(QString::fromStdString(rule["photoName"].asString()), Qt::UserRole + 2);
            item->setData(qint64(rule["photoTmstmp"].asInt64()), Qt::UserRole + 3);
            item->setData(QString::fromStdString(rule["user"].asString()), Qt::UserRole + 4);
            item->setData(rule["status"].asInt(), Qt::UserRole + 5);
            item->setData(QString::fromStdString(rule["dualAuthPrivProfileName"].asString()), Qt::UserRole + 6);
            item->setData(rule["dualAuthSupervisorCnt"].asInt(), Qt::UserRole + 7);
            item->setData(QString::fromStdString(rule["dualAuthSched"].asString()), Qt::UserRole + 8);
            item->setData(rule["uid"].asUInt(), Qt::UserRole + 9);
            item->setData(rule["dualAuthEnabled"].asBool(), Qt::UserRole + 10);
            model.appendRow(item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_BareRowsReference)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PaintRows(benchmark::State &state)
{
    DualAuthApp *app = App();
    app->LoadCallBack(true, ParsedData(1000), Json::Value(), {});
    auto *delegate = qobject_cast<StandardListViewDelegate *>(app->GetListView()->itemDelegate());
    auto *expand = delegate->GetViewElement()->findChild<ListViewItemExpandButton *>();
    for (int row = 0; row < kPainted; row += 2) {
        expand->ButtonClicked(app->GetModel()->index(row, 0));
    }
    QImage image(kRowWidth, 260, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kPainted; ++row) {
            const QModelIndex index = app->GetModel()->index(row, 0);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, kRowWidth, delegate->GetViewElement()->HeightForWidth(index, kRowWidth));
            option.state = QStyle::State_Enabled;
            delegate->paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_BarePaintReference(benchmark::State &state)
{
    DualAuthApp *app = App();
    app->LoadCallBack(true, ParsedData(1000), Json::Value(), {});
    const BorvScheduleDelegate schedule(QList<SCHEDULE_COLOR>{SCHEDULE_COLOR_NONE, SCHEDULE_COLOR_BLUE});
    QImage image(kRowWidth, 260, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < kPainted; ++row) {
            const QModelIndex index = app->GetModel()->index(row, 0);
            painter.drawText(QPoint(90, 20), index.data(DualAuthRowSource::ROLE_USER).toString());
            painter.drawText(QPoint(90, 40), index.data(DualAuthRowSource::ROLE_PROFILE_NAME).toString());
            painter.drawText(QPoint(700, 40), QStringLiteral("Supervisor count: 3"));
            if (row % 2 == 0) {
                painter.drawText(QPoint(90, 70), QStringLiteral("Schedule"));
                schedule.DrawSchedule(&painter, QPoint(90, 80), index.data(DualAuthRowSource::ROLE_SCHEDULE).toString());
            }
        }
    }
}
BENCHMARK(BM_BarePaintReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_LoadCallBack/1000", "BM_BareModelReference/1000"},
         {"BM_LoadCallBack/10000", "BM_BareModelReference/10000"},
         {"BM_LoadDelivered/10000", "BM_BareRowsReference/10000"},
         {"BM_PaintRows", "BM_BarePaintReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
