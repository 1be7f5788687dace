#pragma once
// One channel of the timeline window: its playback cell and the cell's player, the info bar's
// left widget, the channel's own bar in the timeline panel, the day's recordings of the channel
// (every one as loaded, and the filtered list that plays, is searched and is indexed by curRecIdx
// and nextRecIdx), its event spans and its position. A value type copied freely; it owns nothing
// (the widgets belong to their Qt parents). Times are UTC seconds in 64 bits.

#include <QList>
#include <QVector>
#include <QtGlobal>

#include "apps/timeline/RecordingMap.h"
#include "apps/timeline/TlRecInfo.h"

class BorvBaseView;
class BorvPlayer;
class BorvTimelineBar;
class QWidget;

struct TlViewData
{
    BorvBaseView *view = nullptr;
    BorvPlayer *player = nullptr;
    QWidget *infoBarIcon = nullptr;
    BorvTimelineBar *timelineBar = nullptr;
    QList<TlRecInfo> recList;
    QList<TlRecInfo> filteredRecList;
    QVector<RecordingMap> eventList;
    int curRecIdx = -1;
    int nextRecIdx = -1;
    qint64 pointerTime = 0;
    qint64 curTime = 0;
    bool isLive = false;
    int serverId = -2;
    int camId = -2;
    // Wall ms when the channel's stream was found ended before its recording (0: it was not).
    qint64 brokenSinceMs = 0;
};
