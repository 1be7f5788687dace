#pragma once
// The vocabulary of one action of an action rule, without widgets: the source, action type and
// time-unit codes with their list texts, which action types a source offers (in list order) on a
// rule type, the capability filters of a camera or I/O module, which further rows an action uses
// (repeat count, duration or interval, return position), the duration ranges per unit and the
// reading of "actTimeDur". ActionFieldSet builds its form from these; table tests drive them.
//
// Capability records are the page manager's cached ones: a camera record filters only when it
// holds every one of "presetNum", "autoPan", "objTrack", "audioOut", "DONum" and "deviceType";
// otherwise every action of the source is offered. Stateless; texts on the GUI thread.

#include <QList>
#include <QPair>
#include <QString>

namespace Json {
class Value;
}

enum ACTRULE_ACT_SRC : int
{
    ACTRULE_ACT_SRC_CAMERA = 0,
    ACTRULE_ACT_SRC_WEBHOOK = 1,
    ACTRULE_ACT_SRC_DOOR = 2,
    ACTRULE_ACT_SRC_VANTORY = 4,
    ACTRULE_ACT_SRC_LUMENBOX = 6,
    ACTRULE_ACT_SRC_IOMODULE = 7,
    ACTRULE_ACT_SRC_SPEAKER = 9,
    ACTRULE_ACT_SRC_SPEAKER_GRP = 10,
    ACTRULE_ACT_SRC_IFTTT = 12,
};

enum ACTRULE_ACT_TYPE : int
{
    ACTRULE_ACT_WEBHOOK = -1,
    ACTRULE_ACT_IFTTT = -2,
    ACTRULE_ACT_ENABLE_CAM = 1,
    ACTRULE_ACT_DISABLE_CAM = 2,
    ACTRULE_ACT_START_RECORD = 3,
    ACTRULE_ACT_SNAPSHOT = 4,
    ACTRULE_ACT_PRESET = 5,
    ACTRULE_ACT_PATROL = 6,
    ACTRULE_ACT_AUTO_PAN = 7,
    ACTRULE_ACT_AUTO_TRACK = 8,
    ACTRULE_ACT_CAM_AUDIO = 9,
    ACTRULE_ACT_DO_ON = 10,
    ACTRULE_ACT_SERVER_AUDIO = 11,
    ACTRULE_ACT_LUMENBOX_AUDIO = 12,
    ACTRULE_ACT_STOP_RECORD = 13,
    ACTRULE_ACT_DO_OFF = 14,
    ACTRULE_ACT_ENTER_HOME = 15,
    ACTRULE_ACT_LEAVE_HOME = 16,
    ACTRULE_ACT_INTERCOM = 17,
    ACTRULE_ACT_DOOR_ACCESS = 18,
    ACTRULE_ACT_DOOR_LOCK = 19,
    ACTRULE_ACT_DOOR_UNLOCK = 20,
    ACTRULE_ACT_POPUP = 21,
    ACTRULE_ACT_SEND_NOTI = 22,
};

// "actTimeUnit" of an action entry.
enum ACTRULE_TIME_UNIT : int
{
    ACTRULE_TIME_UNIT_FOREVER = -2,
    ACTRULE_TIME_UNIT_SECOND = 1,
    ACTRULE_TIME_UNIT_MINUTE = 2,
    ACTRULE_TIME_UNIT_HOUR = 3,
};

class ActRuleActCodes
{
public:
    typedef QList<QPair<QString, int>> Items;

    enum TIME_ROW : int
    {
        TIME_ROW_HIDDEN = 0,
        TIME_ROW_DURATION = 1,  // "Duration" with Forever; on triggered rules only
        TIME_ROW_INTERVAL = 2,  // "Interval" without Forever
    };

    // Every source code in list order, offered or not (3, 5, 8 and 11 are never codes).
    static QList<int> AllSources();
    // The add-on service a source needs (0 when it needs none).
    static int SourceService(int src);
    static QString SourceText(int src);
    static QString ActionText(int act);
    // The action types of a source in list order on that rule type, before capability filters.
    static QList<int> ActionList(int src, int ruleType, bool homeModeEvt);
    // The camera filter. Returns false (nothing removed) when cap lacks any of the six keys.
    static bool FilterCamActions(QList<int> &acts, const Json::Value &cap, int ruleType);
    // The I/O module filter; false (nothing removed) without a record holding "DONum".
    static bool FilterIOModuleActions(QList<int> &acts, const Json::Value *cap);
    // Takes the output actions (10 and 14) out: for a device that lists no output to switch.
    static void RemoveOutputActions(QList<int> &acts);
    static Items ActionItems(const QList<int> &acts);
    // 1 "Access" (triggered rules only), 2 "Lock", 3 "Unlock".
    static Items IntercomItems(int ruleType);
    static Items TimeUnitItems(bool withForever);

    static bool IsServerBound(int src);
    static bool IsLensAction(int src, int act);
    static bool IsShowCmbRepeatTimes(int ruleType, int src, int act);
    static TIME_ROW GetTimeRow(int src, int act);
    // Whether the time row is shown on that rule type.
    static bool IsTimeRowShown(int ruleType, int src, int act);
    // Allowed durations of a unit: 1-86400 s, 1-1440 min, 1-24 h; {0, 1} for any other unit.
    static QPair<int, int> DurationRange(int unit);
    // "actTimeDur" of a read action: a JSON integer, or a string of 1 to 9 decimal digits, else 10.
    static int ReadTimeDur(const Json::Value &action);
    // "actId" of the save form: -1 for Webhook, -2 for IFTTT, else the action type.
    static int SaveActId(int src, int act);
};
