/*
 * Plain value records for a view and its panes, copied and compared as a whole. Comparing two
 * views goes down through the lens parameters and the pane list, so one changed pane makes the
 * views differ.
 */
#pragma once
// One dewarped view of a fisheye camera (a set of panes) and one pane of it.

#include <QList>
#include <QRect>
#include <QSharedPointer>
#include <QString>

#include "store/FisheyeParameter.h"

typedef int FISHEYE_REGION_TYPE;

struct Point2D
{
    float x;
    float y;
};

class FisheyeSubregionInfo
{
public:
    FisheyeSubregionInfo() = default;
    FisheyeSubregionInfo(FISHEYE_REGION_TYPE t, int x, int y, int z) : type(t), posX(x), posY(y), zoom(z) {}
    void Reset()
    {
        type = 0;
        zoom = 25;
        posMapReady = false;
    }
    bool operator==(const FisheyeSubregionInfo &o) const
    {
        // The position map and its ready flag take no part: panes with the same settings are equal
        // whether or not a map is ready.
        return type == o.type && posX == o.posX && posY == o.posY && zoom == o.zoom && rect == o.rect;
    }

    FISHEYE_REGION_TYPE type = 0;
    int posX = 0;
    int posY = 0;
    int zoom = 25;
    QRect rect;
    // Copies of a pane share this one map.
    QSharedPointer<Point2D> posMap;
    bool posMapReady = false;
};

class FisheyeRegionInfo
{
public:
    FisheyeRegionInfo() { Reset(); }
    void Reset()
    {
        id = 0;
        name.clear();
        param.Reset();
        mountType = 0;
        // A view starts at -1 while a pane's type starts at 0.
        type = -1;
        subregions.clear();
    }
    bool operator==(const FisheyeRegionInfo &o) const
    {
        return id == o.id && name == o.name && param == o.param && mountType == o.mountType &&
               type == o.type && subregions == o.subregions;
    }

    int id;
    QString name;
    FisheyeParameter param;
    int mountType;
    int type;
    QList<FisheyeSubregionInfo> subregions;
};
