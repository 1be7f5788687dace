#pragma once
// Measures, once, how much video the GPU can decode and show: it checks that pictures can be
// shared with the renderer (CheckEgl) and times stretches of a 1280 x 720 decode surface into a
// shared target (EvaluateStretch). Stretches per second / 4 x area is the device's total
// fps-area, the budget of fps-area mode. Made by GpuDevice::CheckCapability on the GUI thread
// and gone when it returns. The clock is injectable (nanoseconds) for tests.

#include <QSize>
#include <QtGlobal>
#include <functional>
#include <memory>

class GpuDriver;
class GpuSurface;
class InteropResource;

class GpuChecker
{
public:
    using Clock = std::function<qint64()>;

    explicit GpuChecker(GpuDriver *driver, Clock clock = Clock());
    ~GpuChecker();

    bool CheckEgl();
    // The fps-area the GPU stretches `surface` at; 0 when no target can be made or no timed
    // stretch succeeded.
    qint64 EvaluateStretch(GpuSurface *surface, const QSize &size);

    static constexpr int kWarmUp = 10;
    static constexpr int kTimed = 50;
    static constexpr int kFactor = 4;

private:
    GpuDriver *m_driver;
    Clock m_clock;
    std::unique_ptr<InteropResource> m_resource;
};
