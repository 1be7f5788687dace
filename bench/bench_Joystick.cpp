// The joystick's costs beside bare references: one 10 ms tick of the polling worker with both
// models attached (SDL virtual joysticks) and moving, beside bare SDL_JoystickUpdate and the same
// axis and button reads; and the options text of both default button maps written and read back,
// beside QJsonDocument writing and reading the same arrays.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include "BenchRatioReporter.h"
#include "apps/joystick/JoystickSetting.h"
#include "apps/joystick/JoystickVirtual.h"
#include "apps/joystick/JoystickWorker.h"

namespace {

// Two pairs of benchmarks share their input: Move drives the same virtual sticks for the worker
// and for bare SDL, and GetDefaultSetting supplies the same button maps to both JSON round trips.
// The stick benchmarks keep a fixed order: start the worker or SDL, attach, run, detach, stop. The
// worker's slots are called directly on this thread, so a tick is measured without waiting for a
// timer.
const QString kAxis = QStringLiteral("AXIS T8311");
const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

struct Sticks
{
    // -1 means not attached; AttachBoth takes a negative id as failure.
    int ids[2] = {-1, -1};
    // Must match the button counts that AttachBoth passes to Attach, because the worker benchmark
    // derives the last two button indexes from them.
    int buttons[2] = {6, 12};
};

// Attaches both models; false when SDL offers no virtual joysticks.
bool AttachBoth(Sticks &sticks)
{
    sticks.ids[0] = JoystickVirtual::Attach(kAxis, 6);
    sticks.ids[1] = JoystickVirtual::Attach(kCh, 12);
    return sticks.ids[0] >= 0 && sticks.ids[1] >= 0;
}

// Axis 0 changes sign on each step, so no tick finds the sticks unmoved. Axis 1 is negative on
// each third step: step 2 gives -20000 and 12000, step 3 gives 20000 and -12000. The pattern
// repeats after six steps.
void Move(const Sticks &sticks, int step)
{
    for (int id : sticks.ids) {
        JoystickVirtual::SetAxis(id, 0, (step % 2) ? 20000 : -20000);
        JoystickVirtual::SetAxis(id, 1, (step % 3) ? 12000 : -12000);
    }
}

void BM_JoystickWorkerTick(benchmark::State &state)
{
    JoystickWorker worker;
    // Started before the sticks are attached, as SDL_Init comes before AttachBoth in the
    // reference.
    worker.SlotStart();
    Sticks sticks;
    if (!AttachBoth(sticks)) {
        state.SkipWithError("no virtual joysticks");
        worker.SlotStop();
        return;
    }
    worker.SlotPolling();
    // Both into joystick mode (L+R pressed, then released), so that ticks emit their signals.
    for (int i = 0; i < 2; ++i) {
        for (bool down : {true, false}) {
            // The last two buttons: indexes 4 and 5 on the six-button stick, 10 and 11 on the
            // twelve-button one.
            JoystickVirtual::SetButton(sticks.ids[i], sticks.buttons[i] - 2, down);
            JoystickVirtual::SetButton(sticks.ids[i], sticks.buttons[i] - 1, down);
            // One tick after the press and one after the release. Without the first, the release
            // would overwrite the press before the worker had read it.
            worker.SlotUpdate();
        }
    }
    int step = 0;
    for (auto _ : state) {
        // Setting the axes is timed here and in the reference, so it weighs on both sides.
        Move(sticks, ++step);
        worker.SlotUpdate();
    }
    for (int id : sticks.ids) {
        JoystickVirtual::Detach(id);
    }
    worker.SlotStop();
}
BENCHMARK(BM_JoystickWorkerTick);

void BM_BareSdlTickReference(benchmark::State &state)
{
    SDL_Init(SDL_INIT_JOYSTICK);
    Sticks sticks;
    if (!AttachBoth(sticks)) {
        state.SkipWithError("no virtual joysticks");
        SDL_Quit();
        return;
    }
    SDL_Joystick *handles[2] = {SDL_JoystickFromInstanceID(sticks.ids[0]), SDL_JoystickFromInstanceID(sticks.ids[1])};
    int step = 0;
    for (auto _ : state) {
        Move(sticks, ++step);
        // Brings in the values set by Move; the reads below return the state as of this update.
        SDL_JoystickUpdate();
        int sum = 0;
        for (SDL_Joystick *handle : handles) {
            // Move drives axes 0 and 1 only, but the third is read as well.
            for (int axis = 0; axis < 3; ++axis) {
                // Integer division truncates towards zero: 20000 / 64 gives 312 and -20000 / 64
                // gives -312.
                sum += SDL_JoystickGetAxis(handle, axis) / 64;
            }
            const int count = SDL_JoystickNumButtons(handle);
            for (int button = 0; button < count; ++button) {
                sum += SDL_JoystickGetButton(handle, button);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    for (int id : sticks.ids) {
        JoystickVirtual::Detach(id);
    }
    SDL_Quit();
}
BENCHMARK(BM_BareSdlTickReference);

void BM_OptionsTextRoundTrip(benchmark::State &state)
{
    // The maps are built before the loop, so only writing and reading the text is timed.
    const QList<JoystickButtonItem> maps[2] = {GetDefaultSetting(kAxis).buttonMap, GetDefaultSetting(kCh).buttonMap};
    for (auto _ : state) {
        for (const QList<JoystickButtonItem> &map : maps) {
            QList<JoystickButtonItem> parsed;
            JoystickSetting::ParseOptions(JoystickSetting::OptionsText(map), parsed);
            benchmark::DoNotOptimize(parsed.size());
        }
    }
}
BENCHMARK(BM_OptionsTextRoundTrip);

void BM_BareQJsonReference(benchmark::State &state)
{
    const QList<JoystickButtonItem> maps[2] = {GetDefaultSetting(kAxis).buttonMap, GetDefaultSetting(kCh).buttonMap};
    for (auto _ : state) {
        for (const QList<JoystickButtonItem> &map : maps) {
            QJsonArray array;
            for (const JoystickButtonItem &item : map) {
                // Both numbers are stored as strings, so a pair 3 and 7 becomes ["3","7"].
                array.append(QJsonArray{QString::number(int(item.first)), QString::number(item.second)});
            }
            const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Compact);
            const QJsonArray back = QJsonDocument::fromJson(text).array();
            int count = 0;
            for (const QJsonValue &pair : back) {
                const QJsonArray values = pair.toArray();
                // Converts both strings back to numbers, so the reference does the full round
                // trip. toInt() gives 0 for text that is no number, so only negative values are
                // left out of the count.
                count += values.at(0).toString().toInt() >= 0 && values.at(1).toString().toInt() >= 0;
            }
            benchmark::DoNotOptimize(count);
        }
    }
}
BENCHMARK(BM_BareQJsonReference);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_JoystickWorkerTick", "BM_BareSdlTickReference"},
                                 {"BM_OptionsTextRoundTrip", "BM_BareQJsonReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
