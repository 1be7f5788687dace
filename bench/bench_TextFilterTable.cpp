// The parsing-rule table of the POS device's data definition page over a rule of 50 text rules
// (every type, control characters among the texts): loading it (the rows built from the rule's
// JSON, laid out and painted into a picture) and reading it back as JSON, beside a bare QStandardItemModel filled
// with the same texts in a QTableView, laid out and painted, and its texts read back, in the same
// run. CPU time is compared; the pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

#include <json/json.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kRules = 50;

Json::Value Rule()
{
    Json::Value rule(Json::objectValue);
    rule["begin"]["pattern"] = "\x02";
    rule["begin"]["match_type"] = 1;
    rule["complete"]["pattern"] = "TOTAL.*\r\n";
    rule["complete"]["match_type"] = 2;
    rule["cancel"]["pattern"] = "VOID";
    rule["cancel"]["match_type"] = 1;
    Json::Value &texts = rule["text_rule"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kRules; ++i) {
        Json::Value text(Json::objectValue);
        text["find"] = "#" + std::to_string(i) + (i % 4 == 0 ? "\r\n" : "\t");
        text["type"] = i % 3;
        text["replacement"] = i % 3 == 1 ? "No. " + std::to_string(i) : "";
        texts.append(text);
    }
    return rule;
}

void BM_FilterTableLoad(benchmark::State &state)
{
    const QString rule = QString::fromStdString(VTRYJson::Write(Rule()));
    TextFilterTable table;
    table.resize(900, 600);
    table.show();
    for (auto _ : state) {
        table.SetParsingRule(rule);
        benchmark::DoNotOptimize(table.grab());
        benchmark::DoNotOptimize(table.GetJsonParsingRule());
    }
}
BENCHMARK(BM_FilterTableLoad)->Unit(benchmark::kMillisecond);

void BM_BareTableLoad(benchmark::State &state)
{
    const Json::Value rule = Rule();
    QStandardItemModel model(0, 3);
    QTableView view;
    view.setModel(&model);
    view.resize(900, 600);
    view.show();
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        for (const char *key : {"begin", "complete", "cancel"}) {
            model.appendRow({new QStandardItem(QString::fromStdString(rule[key]["pattern"].asString())),
                             new QStandardItem(QString::number(rule[key]["match_type"].asInt())), new QStandardItem});
        }
        for (const Json::Value &text : rule["text_rule"]) {
            model.appendRow({new QStandardItem(QString::fromStdString(text["find"].asString())),
                             new QStandardItem(QString::fromStdString(text["replacement"].asString())),
                             new QStandardItem});
        }
        benchmark::DoNotOptimize(view.grab());
        Json::Value back(Json::arrayValue);
        for (int row = 0; row < model.rowCount(); ++row)
            back.append(model.item(row, 0)->text().toStdString());
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_BareTableLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{{"BM_FilterTableLoad", "BM_BareTableLoad"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
