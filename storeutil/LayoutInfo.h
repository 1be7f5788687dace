#pragma once
// One layout as the layout editor holds it: its kind, name, channels (with the member cameras
// of a camera-group channel), customised cell rectangles and settings. A value type; read from
// and written to the layout JSON by LayoutUtils.

#include <QList>
#include <QRect>
#include <QString>

struct LayoutInfo
{
    // One channel (cell) of a layout.
    struct ChannelElement
    {
        int itemId = 0;        // "idOnHost", or "itemId" for item types 2, 5, 7, 8 and 9
        int crvId = 0;         // the item's recording server (0 the host; always 0 for a door)
        int location = 0;      // cell index
        int camId = 0;         // id on its recording server ("id")
        int jsonServerId = 0;  // "crvId" as received
        int mountId = 0;
        int archId = 0;
        int regionId = 0;
        int regionType = -1;  // taken from the camera's extra configuration, not from the JSON
        int shownMemberIdx = 0;
        int deviceType = 0;
        QString regionName;
        QString resolution;  // written back, never read
        QString name;
        QString crvName;
        int itemType = -1;  // LAYOUT_ITEM_TYPE
        int status = 0;
        QList<ChannelElement> members;  // member cameras of a camera-group channel

        bool operator==(const ChannelElement &o) const
        {
            return itemId == o.itemId && location == o.location && crvId == o.crvId && name == o.name &&
                   crvName == o.crvName && itemType == o.itemType && regionType == o.regionType &&
                   regionId == o.regionId && archId == o.archId;
        }
        bool operator!=(const ChannelElement &o) const { return !(*this == o); }
    };

    int type = -1;  // LAYOUT_TYPE
    QString name;
    QList<ChannelElement> channels;
    QList<QRect> customRects;
    bool isDefault = false;
    bool isFixAspectRatio = false;
    int id = -1;
    int camGrpId = -1;
    int channelCount = 0;
    int emapId = 0;
    int interval = 10;  // seconds
    int privilege = 0;
};
