#pragma once
// Stand-in: the source list of all servers, as far as the main dialog uses it (the cameras of a
// sign-in, the translated names of fixed entries). Replaced by the source-list store (feature
// stores); until then it holds what SetAllServerSrc gave it (nothing after start) and has no
// fixed entries to translate. GUI thread only.

#include <QList>

#include "store/BorvDevInfo.h"

class BorvSrcList
{
public:
    static BorvSrcList *GetInstance();

    // The device records of the sources of all servers.
    QList<BorvDevInfo> GetAllServerSrc() const { return m_devices; }
    void SetAllServerSrc(const QList<BorvDevInfo> &devices) { m_devices = devices; }
    void RetranslateUi() {}
    void Reset() { m_devices.clear(); }

private:
    BorvSrcList() = default;

    QList<BorvDevInfo> m_devices;
};
