#pragma once
// The camera list's rules that depend only on the rows, the request and the user's rights: the
// list request of a category entry under the filter, the server's sort texts, the statuses a
// status entry stands for, which commands the selection allows (button bar, its menus and the
// context menu), the phone-camera wording, which application icons a camera shows and enables,
// the preview's item type, and the texts of the delete confirmations. CamListWidget reads the
// rows and the privileges and applies the result; the rules hold no state. Any thread.

#include <QList>
#include <QString>

#include <array>

#include <json/forwards.h>

#include "strings/StrTable.h"

class CamListRules
{
public:
    CamListRules() = delete;

    // ---- The list request ----
    // An entry's key as text ("entry", a text or a number of whole value; def when missing or of
    // another type).
    static QString EntryKey(const Json::Value &entry, const QString &def = QStringLiteral("-1"));
    // The request of an entry: the filter's parameters with the entry's condition and "sortInfo"
    // ("id", "name" or "ip", then "asc" or "desc"; none while either is -1); conflict tells
    // whether the entry contradicts the filter (another status, camera type, brand or server).
    static Json::Value BuildListParams(const Json::Value &filterParams, const Json::Value &entry,
                                       int sortType, int sortOrder, bool &conflict);
    // The server's sort texts: the sort role ("ip" the address, "name" the name, anything else
    // the creation order) and the order (0 "asc", 1 "desc", else -1).
    static int MapToSortType(const QString &text);
    static int MapToSortOrder(const QString &text);
    // Whether a camera status belongs to a status entry or filter: 1 normal (also 9 and 14),
    // 3 disconnected (every disconnected status), 12 the other states, any other value itself.
    static bool StatusMatches(int filterStatus, int status);

    // One selected camera: status (role 266), status flags (268), vendor (272).
    struct Selected
    {
        int status = 0;
        int flags = 0;
        QString vendor;
    };
    // The rights the commands ask for: operations 5 (remove recordings), 17 (edit, enable,
    // disable) and 18 (add, import, export, delete), and manager rights.
    struct Rights
    {
        bool removeRecordings = false;
        bool edit = false;
        bool add = false;
        bool manager = false;
    };
    struct Commands
    {
        bool deleteBtn = false;
        bool edit = false;  // the Edit button and its "Edit" item
        bool editBatch = false;
        bool streamPath = false;
        bool enableItem = false;
        bool disableItem = false;
        bool enableBtn = false;
        // Whether the wording follows the selection (false with nothing selected), and the
        // two facts it follows.
        bool applyWording = false;
        bool allPhone = false;
        bool anyPhoneNotDeleted = false;
    };
    // The commands a selection (in selection order) allows; batchSources tells whether the
    // all-servers source list holds at least two cameras.
    static Commands EvaluateCommands(const QList<Selected> &selection, const Rights &rights,
                                     bool batchSources);
    // The Delete button's text: "Unpair" when only phone cameras are selected and one of them is
    // not deleted.
    static QString DeleteText(bool allPhone, bool anyPhoneNotDeleted);
    static QString UnpairText() { return StrTable::LoadStr(StrTable::camera_unpair); }
    static bool IsPhoneCamera(const QString &vendor) { return vendor == QLatin1String("Borvath"); }

    enum APP_ICON : int
    {
        APP_ICON_TWO_WAY_AUDIO = 0,
        APP_ICON_PTZ = 1,
        APP_ICON_FISHEYE = 2,
        APP_ICON_INTERCOM = 3,
        APP_ICON_ANALYTICS = 4,
        APP_ICON_IO_PORT = 5,
        APP_ICON_COUNT = 6,
    };
    // The single selected camera the icons follow: status (266), status flags (268), audio
    // output (285), PTZ icon flag (295), fisheye type (305), device type (306), digital input
    // and output counts (298, 300).
    struct AppCamera
    {
        int status = 0;
        int flags = 0;
        bool audioOut = false;
        bool ptzIcon = false;
        int fisheyeType = 0;
        int deviceType = 0;
        int diNum = 0;
        int doNum = 0;
    };
    struct IconState
    {
        bool visible = false;
        bool enabled = false;
    };
    // The icons of one selected camera (null: none or several selected, every icon hidden and
    // disabled), in APP_ICON order; edit is operation 17.
    static std::array<IconState, APP_ICON_COUNT> EvaluateAppIcons(const AppCamera *camera, bool edit);

    // The preview of a row: only a normal camera (status 1) plays; without the live-view bit (bit
    // 1 of the privilege) the user is told instead. Item type 6 for an intercom (device bit 128).
    static bool IsPreviewPlayable(int status) { return status == 1; }
    static bool HasLiveViewPriv(int privilege) { return (privilege & 0x2) != 0; }
    static int PreviewItemType(int deviceType) { return (deviceType & 128) ? 6 : 0; }

    // The delete window's two option texts (remove, keep), and the confirmation of deleting
    // cameras already deleted; analytics: a camera of the selection is on a deep-learning
    // analytics recording server.
    static StrTable::StringID RemoveOptionId(bool analytics);
    static StrTable::StringID KeepOptionId(bool analytics);
    static StrTable::StringID DeletedConfirmId(bool analytics);
};
