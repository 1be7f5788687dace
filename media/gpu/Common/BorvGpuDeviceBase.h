#pragma once
// The process-wide GPU decoding device: whether hardware decoding can be used, which codecs and
// video types it accepts, the decoders it makes for FFmpeg contexts, and the hardware-decoding
// budget counters (capacity of the GPU, capacity and streams booked by their owners). This base
// is the device of a machine without GPU decoding: never available, no codec allowed. Creation
// and release hold a process-wide mutex; GetInstance may be called on any thread (today only the
// desktop's settings ask, on the GUI thread, whether GPU decoding is available); the budget runs
// on the GUI thread only.

#include <QPointer>
#include <QString>
#include <atomic>
#include <vector>

class BorvGpuDecoderBase;
class QObject;
class QWidget;
struct AVCodecContext;
enum VIDEO_TYPE : int;

class BorvGpuDeviceBase
{
public:
    virtual ~BorvGpuDeviceBase();
    BorvGpuDeviceBase(const BorvGpuDeviceBase &) = delete;
    BorvGpuDeviceBase &operator=(const BorvGpuDeviceBase &) = delete;

    virtual void Init();
    virtual bool IsCodecAllowed(const int &codecId);
    virtual bool IsVideoTypeAllow(const VIDEO_TYPE &type);
    // A new decoder for the context; the caller owns it.
    virtual BorvGpuDecoderBase *CreateDecoder(AVCodecContext *ctx);
    virtual qint64 GetTotalHwAccFpsArea();
    virtual bool IsAvailable();
    virtual void CheckCapability(QWidget *parent);

    static void CreateInstance();
    static BorvGpuDeviceBase *GetInstance();
    static void FreeInstance();

    QString GetGpuName() const;
    QString GetGpuVenderName() const;
    int GetErrorMsgId() const;

    // Books (add) or returns GPU decoding of `count` streams of `fpsArea` pixels per second each for
    // `owner`; a second booking by one owner is refused, a return by an owner holding none is ignored.
    void UpdateHwAccCnt(QObject *owner, bool add, quint64 fpsArea, int count);
    // Forgets the bookings of owners that have been destroyed.
    void UpdateHwAccMap();
    quint64 GetUsedHwAccFpsArea();
    int GetCurHwAccCnt();

    // Published once initialised.
    static std::atomic<BorvGpuDeviceBase *> g_pGpuDevice;

protected:
    BorvGpuDeviceBase();

    QString m_gpuName;
    QString m_gpuVendorName;
    int m_errorMsgId = 0;  // the string id of the reason (the constructor sets it)
    bool m_available = false;
    qint64 m_totalFpsArea = 0;

private:
    struct Booking
    {
        QPointer<QObject> owner;
        const QObject *key = nullptr;
        quint64 fpsArea = 0;
        int count = 0;
    };

    int m_curHwAccCnt = 0;
    quint64 m_usedFpsArea = 0;
    std::vector<Booking> m_owners;
};
