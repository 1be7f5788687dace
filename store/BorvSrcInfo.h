#pragma once
// The sources of one server, one camera group or one mounted recording.

#include <QList>
#include <QMetaType>
#include <QString>

#include "store/BorvDevInfo.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvPosInfo.h"

class BorvSrcInfo
{
public:
    enum Kind
    {
        KIND_UNSET = 0,
        KIND_HOST = 1,
        KIND_SERVER = 2,  // id -1: the merged set of all servers
        KIND_MOUNT = 3,
        KIND_GROUP = 4,      // id 0 and sub-id 0: the merged set of all groups
        KIND_ARCHIVING = 6,  // the cameras of one archiving task
    };

    explicit BorvSrcInfo(const QString &srcName = QString()) : name(srcName) { Reset(); }

    // Empties the lists and the per-kind values; kind, name and id stay.
    void Reset()
    {
        status = 0;
        subId = 0;
        privilege = 0;
        cameras.clear();
        deletedCameras.clear();
        ioModules.clear();
        posDevices.clear();
        spareDevices.clear();
        speakers.clear();
        speakerGroups.clear();
    }
    bool IsSameSrc(const BorvSrcInfo &o) const { return kind == o.kind && id == o.id && subId == o.subId; }

    int kind = KIND_UNSET;
    int status = 0;
    QString name;
    int id = -2;
    int subId = 0;
    QList<BorvDevInfo> cameras;
    QList<BorvDevInfo> deletedCameras;
    QList<BorvDevInfo> ioModules;
    QList<BorvPosInfo> posDevices;
    QList<BorvDevInfo> spareDevices;
    QList<BorvIpSpeakerInfo> speakers;
    QList<BorvIpSpeakerGrpInfo> speakerGroups;
    int privilege = 0;
};

// Selectors keep sources as row keys in a QVariant.
Q_DECLARE_METATYPE(BorvSrcInfo)
