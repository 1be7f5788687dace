#pragma once
// One PTZ patrol: a tour over presets.

#include <QList>
#include <QString>

#include "store/PtzPresetInfo.h"

class PtzPatrolInfo
{
public:
    PtzPatrolInfo() { Reset(); }
    // The scalar fields only; the preset list stays.
    void Reset()
    {
        id = 0;
        name.clear();
        speed = 3;
        stayTime = 5;
    }
    bool operator==(const PtzPatrolInfo &o) const
    {
        return id == o.id && speed == o.speed && stayTime == o.stayTime && presets == o.presets &&
               name == o.name;
    }
    bool operator!=(const PtzPatrolInfo &o) const { return !(*this == o); }

    int id;        // "id"
    QString name;  // "name"
    int speed;     // "speed"
    int stayTime;  // "stayTime"
    QList<PtzPresetInfo> presets;
};
