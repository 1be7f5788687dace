#pragma once
// One displayed channel of a layout: its media description plus what only a channel has
// (item name and status, keep-alive, PTZ presets and patrols, switchable digital outputs
// and, for a camera group, one sub-channel per member).

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include "store/sMediaInfo.h"

// One digital output port of a channel.
struct DigitalOutInfo
{
    int idx = 0;
    int currentState = 0;
    int normalState = 0;
    bool keepSetting = false;
    bool triggerState = false;
    QString name;
};

struct LayoutChnConf : public sMediaInfo
{
    bool keepAlive = false;
    QString itemName;
    int status = 0;
    QVector<QPair<QString, int>> presetList;
    QVector<QPair<QString, int>> patrolList;
    bool hasDigitalOut = false;
    QMap<int, DigitalOutInfo> digitalOutMap;
    QMap<int, LayoutChnConf> grpChnMap;
    bool placed = true;
};
