#pragma once
// The live-view analytics window's rules, without its widgets: which controls each detection
// type shows or enables, the value lists with their fallbacks, the check boxes and region a type
// switch brings, the empty-zone check, and the members a save sends.
//
// A save keeps the direction the camera's settings were loaded with (the window cannot show
// it, so it never changes it); booleans a type does not use are sent false. GUI-free; any thread.

#include <json/json.h>

#include <QList>
#include <QPair>
#include <QString>

#include "store/ImageAnalysisInfo.h"

class AnalyticsRules
{
public:
    // The detection types, in list order (their values).
    enum TYPE : int
    {
        TYPE_NONE = 0,
        TYPE_MOTION = 1,
        TYPE_MISSING_OBJECT = 2,
        TYPE_FOREIGN_OBJECT = 3,
        TYPE_OCCLUSION = 4,
        TYPE_FOCUS_LOST = 5,
        TYPE_NO_IDLE_ZONE = 6,
        TYPE_COUNT = 7,
    };
    // The grid zone: 40 columns by 30 rows, one character a cell.
    static constexpr int kGridCells = 1200;
    static const char kDefaultQuadrangle[];

    struct Controls
    {
        bool sensitivityEnabled = false;  // with "Show detection frames"
        bool pathTracking = false;        // "Show path tracking" shown
        bool virtualZone = false;         // "Show virtual zone" shown
        bool objectSize = false;
        bool dwellTime = false;
        bool zone = false;                // the "Detection Zone" field set, and the zone required
        bool simulation = false;          // "Simulation" enabled
    };
    static Controls ControlsOf(int type);
    static bool UsesGrid(int type) { return type >= TYPE_MOTION && type <= TYPE_FOREIGN_OBJECT; }

    // The value lists (item data); the list index a stored value selects, or the fallback's.
    static QList<int> Sensitivities() { return {0, 1, 2}; }
    static QList<int> ObjectSizes() { return {1, 2, 3, 4, 5, 10, 20, 25}; }
    static QList<int> DwellTimes() { return {5, 6, 7, 8, 9, 10, 15, 20, 25, 30}; }
    static int SensitivityIndex(int value);
    static int ObjectSizeIndex(int value);
    static int DwellTimeIndex(int value);
    static int TypeIndex(int value);

    // What a switch to `type` puts into the check boxes (frame, line, fence) and the zone editor:
    // the stored ones for the stored type, else frames on, path off, zone on and an empty grid or
    // the default quadrangle.
    struct Switch
    {
        bool frame = false;
        bool line = false;
        bool fence = false;
        QString region;
    };
    static Switch OnTypeSwitch(int type, const ImageAnalysisInfo &stored);

    // A grid type whose zone has no cell set (an empty or shorter text counts its missing cells
    // as outside).
    static bool IsEmptyZone(int type, const QString &region);

    // The "Save" parameters of the editor's settings for the camera on its owner server; the
    // direction is the stored one.
    static Json::Value SaveParams(int camIdOnOwner, const ImageAnalysisInfo &editor, const ImageAnalysisInfo &stored);
};
