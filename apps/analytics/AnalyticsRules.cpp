/*
 * Derives the analytics window's control states, list positions and save request from a detection
 * type and the settings passed in, keeping no state, so the calls need no order among themselves.
 * ControlsOf and IsEmptyZone share UsesGrid, so the types that show the zone set are exactly those
 * whose region is checked for cells. OnTypeSwitch fills the editor after a type change, and
 * SaveParams turns the edited settings into the request.
 */
#include "apps/analytics/AnalyticsRules.h"

const char AnalyticsRules::kDefaultQuadrangle[] = "2500,2485,7500,2485,7500,7485,2500,7485,";

namespace AnalyticsRulesFile {

int IndexOf(const QList<int> &values, int value, int fallback)
{
    const int index = values.indexOf(value);
    return index >= 0 ? index : fallback;
}

}  // namespace AnalyticsRulesFile

AnalyticsRules::Controls AnalyticsRules::ControlsOf(int type)
{
    Controls c;
    // An unknown type gets the same answer as TYPE_NONE: everything hidden or disabled.
    if (type <= TYPE_NONE || type >= TYPE_COUNT) {
        return c;
    }
    c.sensitivityEnabled = true;
    c.simulation = true;
    c.pathTracking = type == TYPE_MISSING_OBJECT || type == TYPE_FOREIGN_OBJECT || type == TYPE_NO_IDLE_ZONE;
    c.virtualZone = type == TYPE_NO_IDLE_ZONE;
    c.objectSize = type == TYPE_FOREIGN_OBJECT;
    c.dwellTime = type == TYPE_NO_IDLE_ZONE;
    c.zone = UsesGrid(type);
    return c;
}

int AnalyticsRules::SensitivityIndex(int value)
{
    return AnalyticsRulesFile::IndexOf(Sensitivities(), value, 0);
}

int AnalyticsRules::ObjectSizeIndex(int value)
{
    // An unlisted size selects index 1, which is size 2, not the first entry.
    return AnalyticsRulesFile::IndexOf(ObjectSizes(), value, 1);
}

int AnalyticsRules::DwellTimeIndex(int value)
{
    // An unlisted time such as 12 selects index 5, which is 10.
    return AnalyticsRulesFile::IndexOf(DwellTimes(), value, 5);
}

int AnalyticsRules::TypeIndex(int value)
{
    // Types serve as their own list index, so the list must keep the enum's order.
    return value >= TYPE_NONE && value < TYPE_COUNT ? value : 0;
}

AnalyticsRules::Switch AnalyticsRules::OnTypeSwitch(int type, const ImageAnalysisInfo &stored)
{
    Switch s;
    if (type == stored.analyticsType) {
        s.frame = stored.analyticsFrame;
        s.line = stored.analyticsLine;
        s.fence = stored.analyticsVirtualFence;
        s.region = stored.analyticsRegion;
        return s;
    }
    s.frame = true;
    s.line = false;
    s.fence = true;
    if (type == TYPE_NO_IDLE_ZONE) {
        s.region = QLatin1String(kDefaultQuadrangle);
    }
    return s;
}

bool AnalyticsRules::IsEmptyZone(int type, const QString &region)
{
    // Only the first 1200 characters count as cells. Types without a grid are never empty here,
    // whatever their region text holds.
    return UsesGrid(type) && !region.left(kGridCells).contains(QLatin1Char('1'));
}

Json::Value AnalyticsRules::SaveParams(int camIdOnOwner, const ImageAnalysisInfo &editor,
                                       const ImageAnalysisInfo &stored)
{
    const int type = editor.analyticsType;
    // Ticks left in boxes the type does not use are dropped: TYPE_OCCLUSION with all three ticked
    // sends only showFrame true.
    const bool frame = type >= TYPE_MOTION && type <= TYPE_NO_IDLE_ZONE && editor.analyticsFrame;
    const bool line = (type == TYPE_MISSING_OBJECT || type == TYPE_FOREIGN_OBJECT || type == TYPE_NO_IDLE_ZONE) &&
                      editor.analyticsLine;
    const bool fence = type == TYPE_NO_IDLE_ZONE && editor.analyticsVirtualFence;
    Json::Value params(Json::objectValue);
    params["action"] = "save";
    params["camId"] = camIdOnOwner;
    params["type"] = type;
    params["showFrame"] = frame;
    params["showLine"] = line;
    params["showVirtualFence"] = fence;
    params["sens"] = editor.analyticsSens;
    params["dwellTime"] = editor.analyticsDwellTime;
    params["direction"] = stored.analyticsDirection;
    params["objSize"] = editor.analyticsObjSize;
    params["region"] = editor.analyticsRegion.toStdString();
    return params;
}
