#pragma once
// What the desktop's windows may know of the GPU decoding device (the media layer's, above this
// one): whether it is available, the adapter's name and the text id of its state. The layer that
// owns the device installs its answer at start-up (Install); until then, and in programs without
// a device, the answer is "unavailable" with no adapter name. GUI thread only.

#include <QString>

class QWidget;

class GpuDeviceStatus
{
public:
    virtual ~GpuDeviceStatus() = default;

    virtual bool IsAvailable() const = 0;
    virtual QString GetGpuName() const = 0;
    // String id of the device's state text ("{0}" and "{1}" surround a link).
    virtual int GetErrorMsgId() const = 0;
    // Measures, once, the GPU's decoding capacity with `parent` (a shown sign-in window); only
    // while the device is available. The built-in answer has no device and does nothing.
    virtual void CheckCapability(QWidget *parent) const { Q_UNUSED(parent); }

    // The installed answer, else the built-in "unavailable" one; never null.
    static const GpuDeviceStatus *Get();
    // Not owned; null restores the built-in answer.
    static void Install(const GpuDeviceStatus *status);
};
