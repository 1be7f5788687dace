#pragma once
// What the analytics live-cell benchmarks share (bench_VAParamTab, bench_VATaskCell): the
// process signed in to the simulator as "admin" with camera 1's 640x360 clip at 25 fps and the
// services a live cell plays through (the web API, the stores, the analytics socket, the
// video-out timer, the image-processing pool), and the figures of a timed opening. GUI thread
// only.

#include <benchmark/benchmark.h>

#include <QSize>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "BenchSimClip.h"
#include "desktop/AppSignaler.h"
#include "desktop/VAWebSocketNotifier.h"
#include "player/BorvVideoOutTimer.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"

// The openings of one benchmark: each one's time and longest GUI-thread step (in time and in CPU
// time), reported as the medians "<figure>", "<figure>Step" and "<figure>StepCpu".
struct OpeningFigures
{
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<double> cpuSteps;
    int failures = 0;

    void Add(double ms, double stepMs, double stepCpuMs)
    {
        times.push_back(ms);
        steps.push_back(stepMs);
        cpuSteps.push_back(stepCpuMs);
    }

    void Report(benchmark::State &state, const std::string &figure) const
    {
        state.counters["failures"] = failures;
        BenchRatioReporter::SetFigure(figure, BenchRatioReporter::Median(times));
        BenchRatioReporter::SetFigure(figure + "Step", BenchRatioReporter::Median(steps));
        BenchRatioReporter::SetFigure(figure + "StepCpu", BenchRatioReporter::Median(cpuSteps));
    }
};

// Signs in to the started simulator, makes the clip and starts the services; false (said on
// stderr) when the simulator could not sign in or make its clip.
inline bool StartVALive(SimServer &sim)
{
    Json::Value account(Json::objectValue);
    account["account"] = "admin";
    const QString sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    if (sid.isEmpty() || !MakeSimClip(sim, 1, QSize(640, 360), 25)) {
        std::fprintf(stderr, "the simulator could not sign in or make its clip\n");
        return false;
    }
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), sim.Port(), sid, false,
                                                    QString(), QString());
    VAWebSocketNotifier::CreateInstance();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    return true;
}

// Ends the services StartVALive started, the last first.
inline void StopVALive()
{
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    VAWebSocketNotifier::FreeInstance();
    BorvWebApiMgr::FreeInstance();
}
