// Clock conversions per second: frame wait times, block lateness and the play position.
#include <benchmark/benchmark.h>

#include "media/Clock.h"
#include "media/MediaUtils.h"

// Each benchmark here makes one untimed call on a fresh Clock first, so first-call work stays out
// of the measured loop.
static void BM_ClockWaitTime(benchmark::State &state)
{
    Clock clock;
    long long pts = 0;
    clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, pts, ClockRef(), true);
    for (auto _ : state) {
        // A new timestamp per pass, 40, 80, 120 and so on after the untimed 0, so no call repeats
        // the previous input.
        pts += 40;
        benchmark::DoNotOptimize(clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, pts, ClockRef(), true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClockWaitTime);

static void BM_ClockLateness(benchmark::State &state)
{
    Clock clock;
    clock.SetPtsDelayAdjustMode(DROP_BLOCK_LIVE);
    clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, 0, ClockRef(), false);
    long long pts = 0;
    for (auto _ : state) {
        // Advances before the call, so the first timed query is 40, past the 0 given during
        // set-up.
        pts += 40;
        benchmark::DoNotOptimize(clock.GetPtsWaitTimeMsConst(1, pts));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClockLateness);

static void BM_ClockPlayTime(benchmark::State &state)
{
    Clock clock;
    clock.GetPtsWaitTimeMs(MEDIA_ES_VIDEO, 1, 0, ClockRef(), false);
    // Read once outside the loop, so the cost of fetching the system time is not counted; every
    // pass converts the same instant.
    const qint64 now = UTIL_GetCurrentTimeMS();
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.GetPlayTimeMs(now));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClockPlayTime);

BENCHMARK_MAIN();
