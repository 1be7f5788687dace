/*
 * Checks that the GPU can share pictures and measures how fast it stretches them. Both steps work
 * on the one InteropResource made in the constructor, and the timing reads m_clock only before and
 * after the timed loop.
 */
#include "media/gpu/Hw/GpuChecker.h"

#include <QElapsedTimer>

#include "core/JournalSender.h"
#include "media/gpu/Common/GpuDriver.h"
#include "media/gpu/Hw/InteropResource.h"

GpuChecker::GpuChecker(GpuDriver *driver, Clock clock)
    : m_driver(driver), m_clock(std::move(clock)), m_resource(new InteropResource(driver))
{
    if (!m_clock) {
        m_clock = [] {
            static QElapsedTimer timer;
            // The timer is shared by all checkers and starts at the first reading; only
            // differences between readings are used.
            if (!timer.isValid())
                timer.start();
            return timer.nsecsElapsed();
        };
    }
}

GpuChecker::~GpuChecker() = default;

bool GpuChecker::CheckEgl()
{
    if (!m_driver || !m_driver->CheckInterop())
        return false;
    InteropResource::CheckAlpha(m_driver);
    return m_resource->CreateSharedSurface(QSize(32, 32));
}

qint64 GpuChecker::EvaluateStretch(GpuSurface *surface, const QSize &size)
{
    m_resource->WaitForFinish(true);
    m_resource->SetSrcRect(size);
    if (!m_resource->CreateSharedSurface(size))
        return 0;
    // These stretches are not timed, so one-off start-up costs stay out of the average.
    for (int i = 0; i < kWarmUp; ++i) {
        if (!m_resource->StrechSurface(surface))
            break;
    }
    // Averages over the stretches that succeeded (not one more), and a run too short for the
    // clock counts as 1 ns so that nothing divides by 0.
    const qint64 start = m_clock();
    int done = 0;
    while (done < kTimed && m_resource->StrechSurface(surface))
        ++done;
    const qint64 elapsed = m_clock() - start;
    if (done == 0) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_NOTICE, "Cnt [0], no stretch succeeded Area[%dx%d]", size.width(), size.height());
        return 0;
    }
    const qint64 average = qMax<qint64>(1, elapsed / done);
    // With 50 stretches in 10,000,000 ns the average is 200,000 ns, fps is 5000 and perArea 1250;
    // at 1280 x 720 the result is 1,152,000,000. Integer division makes anything below 4 fps come
    // out as 0.
    const qint64 fps = 1000000000LL / average;
    const qint64 perArea = fps / kFactor;
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_NOTICE, "Cnt [%d], AverageTime [%d], Fps [%d], Factor [%d] = [%lld] Area[%dx%d]", done,
             static_cast<int>(average), static_cast<int>(fps), kFactor, static_cast<long long>(perArea), size.width(),
             size.height());
    // perArea comes first so that the whole product is computed in 64 bits.
    return perArea * size.width() * size.height();
}
