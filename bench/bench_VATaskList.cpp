// A 300-task "ListTask" reply into the analytics task cache (VATaskData): the reply's text
// parsed as the web-API client parses it, handed to the cache, and its name and people-counting
// lists read as the task pages read them; beside a bare jsoncpp parse of the same text into a
// QMap of the task objects by id with the same two lists walked from it; and the two again on
// an already parsed reply (the web-API client parses on its own thread, bounding the count of
// values first). The ratios (project / reference) are printed after the run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMap>
#include <QSharedPointer>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "core/VTRYJson.h"
#include "webapi/Destructible.h"
#include "widget/analytics/VATaskData.h"

namespace {

const int kTasks = 300;

// The reply text: complete task records, a quarter of them people counting, some deleted.
const std::string &ReplyText()
{
    static const std::string text = [] {
        Json::Value data(Json::objectValue);
        Json::Value &tasks = data["task"];
        const int types[] = {1, 8, 2, 6};
        for (int i = 1; i <= kTasks; ++i) {
            Json::Value t(Json::objectValue);
            t["id"] = i;
            t["name"] = "Task " + std::to_string(i);
            t["camera_id"] = i % 40 + 1;
            t["analyze_type"] = types[i % 4];
            t["enable"] = i % 3 != 0;
            t["deleted"] = i % 17 == 0;
            t["scheduleOn"] = i % 5 != 0;
            t["schedule"] = std::string(336, '1');
            t["todayEvtCnt"] = i * 7 % 100;
            t["transientSts"] = i % 4;
            t["det_region"] = "0.1,0.1,0.9,0.1,0.9,0.9,0.1,0.9";
            t["people_display_info"] = 13;
            t["smart_tag_categ"] = 31;
            t["groupId"] = i % 4 == 3 ? 0 : -1;
            t["stream_profile"] = 1;
            tasks.append(t);
        }
        return VTRYJson::Write(data, true);
    }();
    return text;
}

void BM_TaskCacheReply(benchmark::State &state)
{
    const std::string &text = ReplyText();
    VATaskData tasks(nullptr, 0);
    for (auto _ : state) {
        Json::Value data;
        VTRYJson::Parse(text, data);
        tasks.RefreshBack(true, data, Json::Value(), QSharedPointer<Destructible>());
        const auto names = tasks.GetNameIdList();
        const auto people = tasks.GetPplNameIdList(true);
        benchmark::DoNotOptimize(names.size() + people.size() + tasks.GetEnabledCount());
    }
    state.counters["tasks"] = tasks.GetMap().size();
}
BENCHMARK(BM_TaskCacheReply)->Unit(benchmark::kMicrosecond);

// The same two without the parse: the cache's work on a parsed reply beside the bare map's.
void BM_TaskCacheParsed(benchmark::State &state)
{
    Json::Value data;
    VTRYJson::Parse(ReplyText(), data);
    VATaskData tasks(nullptr, 0);
    for (auto _ : state) {
        tasks.RefreshBack(true, data, Json::Value(), QSharedPointer<Destructible>());
        const auto names = tasks.GetNameIdList();
        const auto people = tasks.GetPplNameIdList(true);
        benchmark::DoNotOptimize(names.size() + people.size() + tasks.GetEnabledCount());
    }
}
BENCHMARK(BM_TaskCacheParsed)->Unit(benchmark::kMicrosecond);

void BM_BareMapParsed(benchmark::State &state)
{
    Json::Value data;
    Json::Reader().parse(ReplyText(), data);
    for (auto _ : state) {
        QMap<int, Json::Value> map;
        for (const Json::Value &task : data["task"]) {
            map.insert(task["id"].asInt(), task);
        }
        QList<QPair<QString, int>> names, people;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            names.append({QString::fromStdString((*it)["name"].asString()), it.key()});
            const int type = (*it)["analyze_type"].asInt();
            if ((type == 3 || type == 6) && !(*it)["deleted"].asBool()) {
                people.append({QString::fromStdString((*it)["name"].asString()), it.key()});
            }
        }
        benchmark::DoNotOptimize(names.size() + people.size());
    }
}
BENCHMARK(BM_BareMapParsed)->Unit(benchmark::kMicrosecond);

void BM_BareParseToMap(benchmark::State &state)
{
    const std::string &text = ReplyText();
    for (auto _ : state) {
        Json::Value data;
        Json::Reader().parse(text, data);
        QMap<int, Json::Value> map;
        for (const Json::Value &task : data["task"]) {
            map.insert(task["id"].asInt(), task);
        }
        QList<QPair<QString, int>> names, people;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            names.append({QString::fromStdString((*it)["name"].asString()), it.key()});
            const int type = (*it)["analyze_type"].asInt();
            if ((type == 3 || type == 6) && !(*it)["deleted"].asBool()) {
                people.append({QString::fromStdString((*it)["name"].asString()), it.key()});
            }
        }
        benchmark::DoNotOptimize(names.size() + people.size());
    }
}
BENCHMARK(BM_BareParseToMap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_TaskCacheReply", "BM_BareParseToMap"}, {"BM_TaskCacheParsed", "BM_BareMapParsed"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
