#pragma once
// An IP speaker group of the source list.

#include <QList>
#include <QString>

#include <json/json.h>

#include "store/BorvIpSpeakerInfo.h"

// One IP speaker group.
class BorvIpSpeakerGrpInfo
{
public:
    BorvIpSpeakerGrpInfo() = default;
    explicit BorvIpSpeakerGrpInfo(const Json::Value &item);

    bool operator==(const BorvIpSpeakerGrpInfo &o) const { return id == o.id; }
    bool operator!=(const BorvIpSpeakerGrpInfo &o) const { return id != o.id; }

    int id = 0;
    int pairedCamId = 0;
    bool paired = false;
    QString description;
    QString name;
    QList<BorvIpSpeakerInfo> members;
};
