#pragma once
// The full camera editor's rules that depend only on its mode and flags: which editor kind its
// commands run as, where a fill of a page takes its values from (the saved camera or the
// capability), when the capability record is due for a fetch, what a status request does to the
// bottom bar while a save's reload runs, which left tabs a capability offers, and the stream
// number a stream allocation text names. FullCameraEdit and its parts read their state and apply
// the answer; the rules hold no state. Any thread.
//
// Modes are FullCameraEdit::MODE values (1 add, 2 edit, 3 batch add); sources are
// CAMERA_EDIT_COMMAND_DATA_SOURCE values.

#include <QString>

class CamEditRules
{
public:
    CamEditRules() = delete;

    // The CAM_EDITOR_TYPE the commands of a mode run as: edit and batch add their own, any other
    // value the add wizard's.
    static int EditorType(int mode);
    static bool IsValidMode(int mode);
    // Both data sources a (re)load starts from: the capability while a camera is added, the
    // saved camera while one is edited; -1 for an invalid mode.
    static int DefaultSource(int mode);
    // The source a page's Select commands take: the saved camera while the capability source is
    // still it, else the capability (a model the user picked is a new camera).
    static int FillSource(int capSource);

    // Whether the current capability record is to be fetched now. The model database's record
    // (upnpCurrent) is fetched while the device page is edited, the others (ONVIF, user-defined)
    // when it is left; a saved camera being (re)loaded always fetches; the batch add never does
    // (the wizard's model filter fetches its record).
    static bool IsCapRefreshDue(int mode, bool upnpCurrent, bool leavingPage, bool refreshing);

    // The edge pages' fill: ready once there is a record and, while a saved camera is edited,
    // that camera is loaded (saved); the saved values while the capability source is still the
    // saved camera, else the capability's.
    struct Fill
    {
        bool ready = false;
        int source = 0;
    };
    static Fill EdgeFill(int mode, bool hasCap, bool saved, int capSource);
    // The schedule page's fill: a saved camera still loading waits (not ready); the saved
    // values unless the user picked another model (capSource no longer the saved camera), whose
    // detections and inputs come from the capability. keepGrid: the grid keeps what it shows
    // (a picked model of a saved camera), no picker command.
    struct ScheduleFill
    {
        bool ready = false;
        int source = 0;
        bool keepGrid = false;
    };
    static ScheduleFill ScheduleFillOf(int mode, bool saved, int capSource);

    // What a status request (type 0 loading, 1 success, 2 warning, other values clear) does to
    // the bottom bar: while the camera reloads after a save, "Setting applied." stays, so loading
    // and clear requests leave the text (STATUS_KEEP) and change only the mask.
    enum STATUS_ACTION : int
    {
        STATUS_KEEP = -1,
        STATUS_LOADING = 0,
        STATUS_SUCCESS = 1,
        STATUS_WARNING = 2,
        STATUS_CLEAR = 3,
    };
    static STATUS_ACTION StatusAction(int type, bool postSaveRefresh);

    // The left tabs a fetched capability offers besides the fixed ones: Edge recording for edge
    // storage, Intercom for the intercom bit (128) of the device type, Optimization for settable
    // camera parameters. Without a fetched capability none.
    struct OfferedTabs
    {
        bool edge = false;
        bool intercom = false;
        bool optimization = false;
    };
    static OfferedTabs OfferedTabsOf(bool capReady, bool edgeStorage, int deviceType, bool camParams);
    static constexpr int kIntercomDeviceType = 128;

    // The stream number a stream allocation text names: the first of 1 to 6 whose digit occurs
    // in it, -1 for none.
    static int StreamNumberOf(const QString &text);
};
