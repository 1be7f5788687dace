/*
 * Keeps the single GPU device and the account of how much hardware decoding is in use. The device
 * is built and initialised under a mutex and then published through an atomic pointer, so readers
 * take no lock. Bookings are held per owner object and adjust two running totals. Owners that were
 * destroyed without returning their booking are found through their QPointer and subtracted before
 * the totals are read or changed.
 */
#include "media/gpu/Common/BorvGpuDeviceBase.h"

#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <mutex>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "media/gpu/Common/BorvGpuDecoderBase.h"
#include "media/gpu/Hw/GpuDevice.h"
#include "strings/StrTable.h"

namespace BorvGpuDeviceBase_ {
// A function-local static is constructed at first use, so the mutex is ready however early the
// first caller comes.
std::mutex &InstanceLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace BorvGpuDeviceBase_

std::atomic<BorvGpuDeviceBase *> BorvGpuDeviceBase::g_pGpuDevice{nullptr};

BorvGpuDeviceBase::BorvGpuDeviceBase() : m_errorMsgId(StrTable::vtry_client_setting_gpu_unsupported)
{
}

BorvGpuDeviceBase::~BorvGpuDeviceBase() = default;

void BorvGpuDeviceBase::Init()
{
}

bool BorvGpuDeviceBase::IsCodecAllowed(const int &)
{
    return false;
}

bool BorvGpuDeviceBase::IsVideoTypeAllow(const VIDEO_TYPE &)
{
    return false;
}

BorvGpuDecoderBase *BorvGpuDeviceBase::CreateDecoder(AVCodecContext *)
{
    return new BorvGpuDecoderBase();
}

qint64 BorvGpuDeviceBase::GetTotalHwAccFpsArea()
{
    return m_totalFpsArea;
}

bool BorvGpuDeviceBase::IsAvailable()
{
    return m_available;
}

void BorvGpuDeviceBase::CheckCapability(QWidget *)
{
}

// Checks the pointer, locks, then checks again, so that calls after the first cost one atomic
// load.
void BorvGpuDeviceBase::CreateInstance()
{
    if (g_pGpuDevice.load())
        return;
    std::lock_guard<std::mutex> locker(BorvGpuDeviceBase_::InstanceLock());
    // Another thread may have created the device while this one waited for the mutex.
    if (g_pGpuDevice.load())
        return;
    auto *device = new GpuDevice(GpuDevice::MakeDriver());
    device->Init();
    // Stored only after Init has returned; stored earlier, GetInstance on another thread could
    // hand out a half-prepared device.
    g_pGpuDevice.store(device);
}

BorvGpuDeviceBase *BorvGpuDeviceBase::GetInstance()
{
    return g_pGpuDevice.load();
}

void BorvGpuDeviceBase::FreeInstance()
{
    if (!g_pGpuDevice.load())
        return;
    std::lock_guard<std::mutex> locker(BorvGpuDeviceBase_::InstanceLock());
    // The exchange empties the pointer before the destructor runs, so new GetInstance calls get
    // null. Pointers fetched earlier must no longer be used. If another thread freed the device
    // first, this deletes null, which does nothing.
    delete g_pGpuDevice.exchange(nullptr);
}

QString BorvGpuDeviceBase::GetGpuName() const
{
    // Translated when asked: the device is made before the string table is loaded.
    return m_gpuName.isEmpty() ? StrTable::LoadStr(StrTable::vtry_client_setting_gpu_undetectable)
                               : m_gpuName;
}

QString BorvGpuDeviceBase::GetGpuVenderName() const
{
    return m_gpuVendorName;
}

int BorvGpuDeviceBase::GetErrorMsgId() const
{
    return m_errorMsgId;
}

// Booking 2 streams of 1920 x 1080 at 30 frames per second passes fpsArea 62208000 and adds
// 124416000 to the used area and 2 to the count. The total capacity is only logged here; a booking
// above it is not refused.
void BorvGpuDeviceBase::UpdateHwAccCnt(QObject *owner, bool add, quint64 fpsArea, int count)
{
    if (!owner)
        return;
    // A destroyed owner's address may be taken by a new object: forget the dead ones first.
    UpdateHwAccMap();
    auto it = std::find_if(m_owners.begin(), m_owners.end(),
                           [owner](const Booking &b) { return b.key == owner; });
    qint64 sign;
    if (add) {
        if (it != m_owners.end()) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "This object[%s] is already in the map",
                     owner->metaObject()->className());
            return;
        }
        m_owners.push_back(Booking{QPointer<QObject>(owner), owner, fpsArea, count});
        sign = 1;
    } else {
        if (it == m_owners.end())
            return;
        // A return takes back what was booked, not what the caller passes now, so the totals
        // cannot drift when the two differ.
        fpsArea = it->fpsArea;
        count = it->count;
        m_owners.erase(it);
        sign = -1;
    }
    m_curHwAccCnt += static_cast<int>(sign) * count;
    // Computed signed, because a return makes the change negative while the stored total is
    // unsigned.
    const qint64 delta = sign * static_cast<qint64>(fpsArea) * count;
    m_usedFpsArea = static_cast<quint64>(static_cast<qint64>(m_usedFpsArea) + delta);
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "%s", add ? "++++++[Add]" : "------[Delete]");
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Total fps : Total[%lld] Used[%lld] This[%lld]",
             static_cast<long long>(GetTotalHwAccFpsArea()), static_cast<long long>(m_usedFpsArea),
             static_cast<long long>(sign * static_cast<qint64>(fpsArea)));
    VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_INFO, "Count: Used[%d] This[%d]", m_curHwAccCnt,
             static_cast<int>(sign) * count);
}

void BorvGpuDeviceBase::UpdateHwAccMap()
{
    // remove_if applies the predicate exactly once to each booking, so a dead owner's share is
    // subtracted once. A QPointer turns null when its object is destroyed.
    auto dead = std::remove_if(m_owners.begin(), m_owners.end(), [this](const Booking &b) {
        if (b.owner)
            return false;
        m_usedFpsArea -= b.fpsArea * static_cast<quint64>(b.count);
        m_curHwAccCnt -= b.count;
        return true;
    });
    m_owners.erase(dead, m_owners.end());
}

quint64 BorvGpuDeviceBase::GetUsedHwAccFpsArea()
{
    UpdateHwAccMap();
    return m_usedFpsArea;
}

int BorvGpuDeviceBase::GetCurHwAccCnt()
{
    UpdateHwAccMap();
    return m_curHwAccCnt;
}
