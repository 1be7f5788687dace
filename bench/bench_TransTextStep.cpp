// The transaction player's text step per clock tick over a 2,000-line transaction (display mode 2,
// a line a second): the stepper is reset with the transaction's content and advanced one second
// per tick to its last line, the lines each tick hands to the overlay counted; beside a bare
// QStringList with the lines' times in a QVector<int>, scanned from the last shown line to the
// same position at every tick, in the same run. A second pair goes back to the start halfway
// (a seek back: the text cleared and shown again from the first line). CPU time is compared;
// each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/transactions/Player/TransTextStepper.h"

namespace {

constexpr int kLines = 2000;
constexpr int kStart = 1767258000;

Json::Value Content()
{
    Json::Value content(Json::arrayValue);
    for (int i = 0; i < kLines; ++i) {
        Json::Value line(Json::objectValue);
        line["content"] = QStringLiteral("Item %1    %2.%3\r\n").arg(i).arg(i % 97).arg(i % 100, 2, 10, QLatin1Char('0')).toStdString();
        line["tmstmp"] = kStart + i;
        line["linebreak"] = "1";
        content.append(line);
    }
    return content;
}

struct Bare
{
    QStringList texts;
    QVector<int> times;
    int shown = 0;
    QStringList out;

    explicit Bare(const Json::Value &content)
    {
        for (const Json::Value &line : content) {
            texts.append(QString::fromStdString(line["content"].asString()));
            times.append(line["tmstmp"].asInt());
        }
    }
    int Advance(int elapsed)
    {
        const int target = kStart + elapsed;
        if (shown > 0 && target < times[shown - 1]) {
            out.clear();
            shown = 0;
        }
        int added = 0;
        while (shown < texts.size() && target >= times[shown]) {
            out.append(texts[shown]);
            ++shown;
            ++added;
        }
        return added;
    }
};

// The ticks of one play: to the last line, or to its middle, back to 0 and on to the last line.
QVector<int> Ticks(bool seekBack)
{
    QVector<int> ticks;
    for (int s = 0; s < (seekBack ? kLines / 2 : kLines); ++s)
        ticks.append(s);
    if (seekBack) {
        for (int s = 0; s < kLines; ++s)
            ticks.append(s);
    }
    return ticks;
}

void RunStepper(benchmark::State &state, bool seekBack)
{
    const Json::Value content = Content();
    const QVector<int> ticks = Ticks(seekBack);
    for (auto _ : state) {
        TransTextStepper stepper;
        stepper.Reset(content, TransTextStepper::kSyncMode, kStart);
        int handed = 0;
        for (int elapsed : ticks)
            handed += stepper.Advance(elapsed).lines.size();
        benchmark::DoNotOptimize(handed);
        if (stepper.GetShown() != kLines)
            state.SkipWithError("the stepper did not reach the last line");
    }
    state.counters["ticks"] = ticks.size();
}

void RunBare(benchmark::State &state, bool seekBack)
{
    const Json::Value content = Content();
    const QVector<int> ticks = Ticks(seekBack);
    for (auto _ : state) {
        Bare bare(content);
        int handed = 0;
        for (int elapsed : ticks)
            handed += bare.Advance(elapsed);
        benchmark::DoNotOptimize(handed);
        if (bare.shown != kLines)
            state.SkipWithError("the scan did not reach the last line");
    }
    state.counters["ticks"] = ticks.size();
}

void BM_TransTextStep(benchmark::State &state)
{
    RunStepper(state, false);
}
BENCHMARK(BM_TransTextStep)->Unit(benchmark::kMicrosecond);

void BM_BareListScan(benchmark::State &state)
{
    RunBare(state, false);
}
BENCHMARK(BM_BareListScan)->Unit(benchmark::kMicrosecond);

void BM_TransTextStepSeekBack(benchmark::State &state)
{
    RunStepper(state, true);
}
BENCHMARK(BM_TransTextStepSeekBack)->Unit(benchmark::kMicrosecond);

void BM_BareListScanSeekBack(benchmark::State &state)
{
    RunBare(state, true);
}
BENCHMARK(BM_BareListScanSeekBack)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_TransTextStep", "BM_BareListScan"}, {"BM_TransTextStepSeekBack", "BM_BareListScanSeekBack"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
