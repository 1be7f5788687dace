#pragma once
// The live status of one I/O module as the recording-server status stream reports it, from the
// group "id status bits": bit 13 of the bits is the module's alert (alertDetectFlag 3, else -1)
// and is cleared from alertBits. A group of the wrong size gives a record keyed (-2, 0, 0) with
// reset values. Equality compares the key in all five fields and the three values. Plain value;
// any thread.

#include <QList>
#include <QString>

#include "player/camera/ItemStatusInfo.h"

class IoModuleStatusInfo : public ItemStatusInfo
{
public:
    explicit IoModuleStatusInfo(const ItemIdentifier &key = ItemIdentifier(LAYOUT_ITEM_NONE, 0, 0));

    void Reset();
    bool operator==(const IoModuleStatusInfo &o) const;
    bool operator!=(const IoModuleStatusInfo &o) const { return !(*this == o); }

    static IoModuleStatusInfo ImportFromString(int serverId, const QString &text);

    int status = 4;
    int alertDetectFlag = -1;
    int alertBits = 0;
};

typedef QList<IoModuleStatusInfo> IoModuleStatusInfoList;
