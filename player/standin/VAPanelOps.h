#pragma once
// Stand-in: the analytics overlay's operations on a player's analytics panel
// (BorvOsdVideoAnalysisPanel) that the analytics task cell calls: importing a task's analytics,
// starting and stopping the result websocket and announcing the people-counting panel's state.
// Replaced by the panel's own Import, StartWebSocket, SlotStopWebSocket,
// EmitPeopleCoutingPanelStatus and its signal SigGrpPanelVisibleUpdated when the analytics
// overlay lands. Until then they only record on the panel what was asked (dynamic properties),
// so that the cell's decisions can be seen. GUI thread only.

#include <QVariant>

#include <json/json.h>

#include "player/osd/BorvOsdVideoAnalysisPanel.h"

namespace VAPanelOps {

// Number of task imports the panel took.
inline int ImportCount(const BorvOsdVideoAnalysisPanel *panel)
{
    return panel ? panel->property("VAImportCount").toInt() : 0;
}
inline bool IsWebSocketOn(const BorvOsdVideoAnalysisPanel *panel)
{
    return panel && panel->property("VAWebSocketOn").toBool();
}
inline int PeopleCountingEmits(const BorvOsdVideoAnalysisPanel *panel)
{
    return panel ? panel->property("VAPeopleCountingEmits").toInt() : 0;
}

inline void Import(BorvOsdVideoAnalysisPanel *panel, const Json::Value &task, bool edit, int index)
{
    Q_UNUSED(task)
    Q_UNUSED(edit)
    Q_UNUSED(index)
    if (panel) {
        panel->setProperty("VAImportCount", ImportCount(panel) + 1);
    }
}
inline void StartWebSocket(BorvOsdVideoAnalysisPanel *panel)
{
    if (panel) {
        panel->setProperty("VAWebSocketOn", true);
    }
}
inline void StopWebSocket(BorvOsdVideoAnalysisPanel *panel)
{
    if (panel) {
        panel->setProperty("VAWebSocketOn", false);
    }
}
inline void EmitPeopleCoutingPanelStatus(BorvOsdVideoAnalysisPanel *panel)
{
    if (panel) {
        panel->setProperty("VAPeopleCountingEmits", PeopleCountingEmits(panel) + 1);
    }
}

}  // namespace VAPanelOps
