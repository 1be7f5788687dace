/*
 * Keeps one render target and one GPU query, and copies decode surfaces into the target.
 * CreateSharedSurface and SetSrcRect have to come before StrechSurface, which copies the source
 * rectangle and then polls the query. Without a driver no target is made and the copy reports
 * false.
 */
#include "media/gpu/Hw/InteropResource.h"

#include <QThread>
#include <atomic>

#include "core/JournalSender.h"
#include "media/gpu/Common/GpuDriver.h"

namespace InteropResource_ {
std::atomic<bool> g_useAlpha{false};
} // namespace InteropResource_

InteropResource::InteropResource(GpuDriver *driver) : m_driver(driver)
{
    if (m_driver)
        m_query.reset(m_driver->CreateQuery());
    if (m_query)
        m_query->Issue();
}

InteropResource::~InteropResource()
{
    m_query.reset();
    ReleaseTexture();
}

void InteropResource::CheckAlpha(GpuDriver *driver)
{
    const bool alpha = driver && driver->UsesAlpha();
    InteropResource_::g_useAlpha.store(alpha);
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_DEBUG, "Use alpha = [%d]", alpha ? 1 : 0);
}

bool InteropResource::UsesAlpha()
{
    return InteropResource_::g_useAlpha.load();
}

bool InteropResource::CreateSharedSurface(const QSize &size)
{
    if (size.width() == m_width && size.height() == m_height)
        return true;
    // The old target goes first, which also sets the stored size to -1; if creation then fails,
    // the next call with a real size tries again.
    ReleaseTexture();
    if (!m_driver)
        return false;
    // Alpha is read when the target is made, so a later CheckAlpha leaves an existing target as it
    // is.
    m_surface = m_driver->CreateRenderTarget(size, UsesAlpha());
    if (!m_surface) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to createTexture [%s]", "E_FAIL");
        return false;
    }
    m_width = size.width();
    m_height = size.height();
    return true;
}

void InteropResource::SetSrcRect(const QSize &size)
{
    m_srcRect = QRect(QPoint(0, 0), size);
}

bool InteropResource::StrechSurface(GpuSurface *source)
{
    if (!source || !m_surface || !m_driver)
        return false;
    if (!m_driver->StretchRect(source, m_srcRect, m_surface)) {
        VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Strech failed");
        return false;
    }
    WaitForFinish(true);
    return true;
}

bool InteropResource::WaitForFinish(bool flush)
{
    if (!m_query)
        return true;
    // Issued after the copy, so the query marks the end of the work queued up to here.
    m_query->Issue();
    // At most ten polls with a 1 ms sleep after each unsuccessful one, which bounds the time the
    // calling thread is held.
    for (int i = 0; i < 10; ++i) {
        if (m_query->IsDone(flush))
            break;
        QThread::msleep(1);
    }
    return true;
}

void InteropResource::ReleaseTexture()
{
    if (m_surface)
        m_surface->Release();
    m_surface = nullptr;
    m_width = -1;
    m_height = -1;
}
