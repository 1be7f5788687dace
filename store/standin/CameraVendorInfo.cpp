/*
 * Counts its resets and holds no vendor data.
 */
#include "store/standin/CameraVendorInfo.h"

CameraVendorInfo::CameraVendorInfo(QObject *parent) : QObject(parent)
{
}

CameraVendorInfo::~CameraVendorInfo() = default;

void CameraVendorInfo::Reset()
{
    ++m_resetCount;
}
