#pragma once
// What the benchmarks of a window's opening against the simulator's long lists share
// (bench_ActRuleEditorSteps, bench_LayoutMgrSteps): the list size asked with `--records <n>`, the
// event loop run until an opening is done and the window quiet, timed step by step, and the bare
// form window beside it. GUI thread only.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <json/json.h>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "tests/common/SimServer.h"

// Gives every list of the simulator the records `--records <n>` names (10,000 by default): the
// count, or -1 when the simulator refused it (said on stderr).
inline int SizeSimLists(SimServer &sim)
{
    const QStringList args = QCoreApplication::arguments();
    const int recordsAt = args.indexOf(QStringLiteral("--records"));
    const int records = recordsAt > 0 && recordsAt + 1 < args.size() ? args.at(recordsAt + 1).toInt() : 10000;
    Json::Value size;
    size["records"] = records;
    if (!sim.Control("POST", QStringLiteral("/__sim/size"), size)["success"].asBool()) {
        std::fprintf(stderr, "the simulator refused %d records\n", records);
        return -1;
    }
    return records;
}

// Steps of the event loop until done() holds and then until none has done anything (a step over
// 0.05 ms) for quietMs, for limitMs at most (*timedOut when done() never held); each step also
// deletes the objects closed for deletion, as the application's event loop does in its turn.
// The longest step in time and in CPU time with first (the step that started it) counted in, and
// as workMs the CPU time of first and every step; *busyMs, when given, that of first and the
// steps that did something (the work without this loop's own idle turns through the quiet).
inline LongestStep RunUntilDoneAndQuiet(const std::function<bool()> &done, LongestStep first, double quietMs,
                                        qint64 limitMs, bool *timedOut, double *busyMs = nullptr)
{
    LongestStep longest = first;
    longest.workMs = first.cpuMs;
    double busy = first.cpuMs;
    QElapsedTimer limit;
    limit.start();
    QElapsedTimer quiet;
    quiet.start();
    bool finished = false;
    while (limit.elapsed() < limitMs) {
        finished = finished || done();
        if (finished && quiet.nsecsElapsed() / 1e6 >= quietMs)
            break;
        QElapsedTimer step;
        step.start();
        const double cpuStart = ThreadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double cpuMs = ThreadCpuMs() - cpuStart;
        const double ms = step.nsecsElapsed() / 1e6;
        if (ms > 0.05) {
            longest.ms = std::max(longest.ms, ms);
            longest.cpuMs = std::max(longest.cpuMs, cpuMs);
            quiet.restart();
            busy += cpuMs;
        }
        longest.workMs += cpuMs;
        QThread::usleep(200);
    }
    *timedOut = !finished;
    if (busyMs)
        *busyMs = busy;
    return longest;
}

// The bare reference of a window's opening: a bare form window of fields opened to its first
// paint each iteration (manual time), its medians as the figures "bare/step", "bare/stepCpu"
// (its longest step) and "bare/work" (its GUI-thread work), the fields printed once.
inline void BareFormWindowRounds(benchmark::State &state, const FieldCounts &fields, const char *of)
{
    std::vector<double> step, stepCpu, work;
    int failures = 0;
    for (auto _ : state) {
        bool timedOut = false;
        LongestStep longest;
        const double ms = OpenBareFormWindow(fields, &timedOut, &longest);
        state.SetIterationTime(ms / 1000);
        failures += timedOut ? 1 : 0;
        step.push_back(longest.ms);
        stepCpu.push_back(longest.cpuMs);
        work.push_back(longest.workMs);
    }
    state.counters["failures"] = failures;
    std::printf("fields of %s: %d labels, %d boxes, %d edits, %d buttons\n", of, fields.labels, fields.combos,
                fields.edits, fields.buttons);
    BenchRatioReporter::SetFigure("bare/step", BenchRatioReporter::Median(step));
    BenchRatioReporter::SetFigure("bare/stepCpu", BenchRatioReporter::Median(stepCpu));
    BenchRatioReporter::SetFigure("bare/work", BenchRatioReporter::Median(work));
}
