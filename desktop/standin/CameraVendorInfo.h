#pragma once
// Stand-in: the camera vendor database, which is preloaded at every sign-in. Replaced by the
// camera capabilities layer; until then there is nothing to preload.

#include <QObject>

class CameraVendorInfo : public QObject
{
    Q_OBJECT
public:
    static CameraVendorInfo *GetInstance()
    {
        static CameraVendorInfo instance;
        return &instance;
    }

public slots:
    void SlotPreload() {}
};
