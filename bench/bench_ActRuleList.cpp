// The action-rule list's work beside bare Qt doing the same text layout:
//  - a 50-rule "List" page, five events and five actions a rule, turned into the list's rows
//    (display status, the three sentences, the height of the expanded texts at the view's
//    content width) and shown in the list, beside QTextDocument::setHtml and a size of the same
//    texts at the same width;
//  - widening the list with all 50 rows expanded (each row's text height measured again and the
//    view laid out), beside the same bare QTextDocument layouts at the new width.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTextDocument>

#include <json/json.h>

#include <vector>

#include "BenchRatioReporter.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvListView.h"

namespace {

constexpr int kRules = 50;
constexpr int kPerRule = 5;

Json::Value PageData()
{
    Json::Value data(Json::objectValue);
    Json::Value &rules = data["actRule"] = Json::Value(Json::arrayValue);
    for (int n = 0; n < kRules; ++n) {
        Json::Value rule(Json::objectValue);
        rule["name"] = "Rule of the north building " + std::to_string(n);
        rule["ruleType"] = n % 4 == 3 ? 1 : 0;
        rule["actType"] = n % 2;
        rule["multiEvtSetting"] = 1;
        rule["actSchedule"] = std::string(336, '1');
        for (int k = 0; k < kPerRule; ++k) {
            Json::Value event(Json::objectValue);
            event["evtSrc"] = 0;
            event["evtId"] = 5 + k % 4;
            event["evtDevId"] = k + 1;
            event["evtDevName"] = "Camera " + std::to_string(k + 1) + " of the yard";
            event["evtStatus"] = 1;
            event["evtDevEnable"] = true;
            event["evtTrig"] = k % 2;
            rule["events"].append(event);
            Json::Value action(Json::objectValue);
            action["id"] = n * 10 + k;
            action["actSrc"] = 0;
            action["actId"] = 4;
            action["actDevId"] = k + 1;
            action["actDevName"] = "Camera " + std::to_string(k + 1) + " of the yard";
            action["actDevEnable"] = true;
            action["actTimes"] = 3;
            action["actTimeDur"] = 5;
            action["actTimeUnit"] = 1;
            rule["actions"].append(action);
        }
        rules.append(rule);
    }
    data["total"] = kRules;
    return data;
}

const Json::Value &Page()
{
    static const Json::Value page = PageData();
    return page;
}

// The texts the list lays out, for the reference.
const std::vector<QString> &Texts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> out;
        for (const Json::Value &rule : Page()["actRule"]) {
            std::unique_ptr<QStandardItem> item(ActRuleListWidget::NewRuleItem(0, rule, 600));
            if (item->data(ACTRULE_ROLE_RULE_TYPE).toInt() == 0) {
                out.push_back(item->data(ACTRULE_ROLE_EVT_DESC).toString());
            }
            out.push_back(item->data(ACTRULE_ROLE_ACT_DESC).toString());
            out.push_back(item->data(ACTRULE_ROLE_ACT_TYPE_DESC).toString());
        }
        return out;
    }();
    return texts;
}

void BareLayouts(int width)
{
    QTextDocument document;
    for (const QString &text : Texts()) {
        document.setHtml(text);
        document.setTextWidth(width);
        benchmark::DoNotOptimize(document.size().height());
    }
}

void BM_ListPageIntoRows(benchmark::State &state)
{
    ActRuleListWidget list(nullptr);
    list.resize(1000, 700);
    list.show();
    for (auto _ : state) {
        list.ApplyListReply(true, Page());
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.GetModel()->rowCount());
    }
}
BENCHMARK(BM_ListPageIntoRows)->Unit(benchmark::kMillisecond);

void BM_BareSetHtmlReference(benchmark::State &state)
{
    for (auto _ : state) {
        BareLayouts(600);
    }
}
BENCHMARK(BM_BareSetHtmlReference)->Unit(benchmark::kMillisecond);

void BM_WidenExpandedList(benchmark::State &state)
{
    ActRuleListWidget list(nullptr);
    list.resize(900, 700);
    list.show();
    list.ApplyListReply(true, Page());
    for (int row = 0; row < list.GetModel()->rowCount(); ++row) {
        list.SlotToggleExpList(list.GetModel()->index(row, 0));
    }
    QCoreApplication::processEvents();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        list.resize(wide ? 1300 : 900, 700);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list.GetModel()->item(0)->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt());
    }
}
BENCHMARK(BM_WidenExpandedList)->Unit(benchmark::kMillisecond);

void BM_BareWidenReference(benchmark::State &state)
{
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        BareLayouts(wide ? 850 : 580);
    }
}
BENCHMARK(BM_BareWidenReference)->Unit(benchmark::kMillisecond);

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
    BenchRatioReporter reporter({{"BM_ListPageIntoRows", "BM_BareSetHtmlReference"},
                                 {"BM_WidenExpandedList", "BM_BareWidenReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
