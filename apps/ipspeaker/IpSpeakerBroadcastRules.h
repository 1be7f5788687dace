#pragma once
// The broadcast task record and how the broadcast tab reads it, apart from its widgets so that
// tests, the editors and the gallery ask the same rules: a task of the "Enum" reply's
// "ipSpeakerBroadcast" (and the record the editors send back with "Save"), its row roles
// (IPSPEAKER_BROADCAST_ROLE), the record taken back from a row, the target ids and text, the
// kind text and the name of the task's audio pattern.
//
// Everything a server sends is read with JsonIn: a member of another type is a missing one and
// gives its default. The name and the weekly time are cut to kMaxTextBytes; an id list longer
// than kMaxIdsBytes, or a schedule that is not 7 × 48 digits, is dropped whole (a cut list would
// name other speakers, a cut schedule other slots); a reply keeps at most kMaxTasks tasks and
// kMaxPatterns patterns; an id list gives at most kMaxTargetIds ids. Nothing here keeps state;
// any thread, except the overloads that read the global source list (GUI thread).

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "player/audio/AudioPatternInfo.h"

#include <functional>

class QStandardItem;

// The row roles of a broadcast task (256 is Qt's first user role).
enum IPSPEAKER_BROADCAST_ROLE : int
{
    IPSPK_BC_ROLE_APPLIED_TARGET = 256,
    IPSPK_BC_ROLE_TARGET_TEXT = 257,
    IPSPK_BC_ROLE_AUDIO_PATTERN_ID = 258,
    IPSPK_BC_ROLE_AUDIO_PATTERN_NAME = 259,
    IPSPK_BC_ROLE_DEVICE_IDS = 260,
    IPSPK_BC_ROLE_ID = 261,
    IPSPK_BC_ROLE_NAME = 262,
    IPSPK_BC_ROLE_ONE_TIME_DATE = 263,
    IPSPK_BC_ROLE_SCHEDULE = 264,
    IPSPK_BC_ROLE_STATUS = 265,
    IPSPK_BC_ROLE_TASK_MODE = 266,
    IPSPK_BC_ROLE_TIMES = 267,
    IPSPK_BC_ROLE_TYPE = 268,
    IPSPK_BC_ROLE_WEEKLY_DAY = 269,
    IPSPK_BC_ROLE_WEEKLY_TIME = 270,
    IPSPK_BC_ROLE_EXPANDED = 271,
    IPSPK_BC_ROLE_ALL_DEVICE_CRV_IDS = 272,
};

// Whom a task plays to ("applied_target").
enum IPSPEAKER_BROADCAST_APPLIED_TARGET : int
{
    IPSPEAKER_BROADCAST_TARGET_SPEAKERS = 0,
    IPSPEAKER_BROADCAST_TARGET_GROUP = 1,
};

// One broadcast task, as the server keeps it.
struct IpSpeakerBroadcastTask
{
    int id = 0;
    QString name;
    int type = 0;      // 0 task (by taskMode), 1 schedule
    int taskMode = 0;  // 0 one time, 1 weekly
    int times = 0;
    int oneTimeDate = 0;  // UTC seconds
    int weeklyDay = 0;    // bits: 1 Sunday ... 64 Saturday
    QString weeklyTime;   // "hour:minute"
    QString schedule;     // 7 × 48 half-hour slot digits, or empty
    int audioPatternId = 0;
    int appliedTarget = IPSPEAKER_BROADCAST_TARGET_SPEAKERS;
    QString deviceIds;        // speaker ids (target 0) or the group id (target 1), joined by ","
    QString allDeviceCrvIds;  // servers whose every speaker is a target, joined by ","
    int status = 0;           // 1 enabled, 0 disabled

    bool operator==(const IpSpeakerBroadcastTask &o) const;
    bool operator!=(const IpSpeakerBroadcastTask &o) const { return !(*this == o); }
};

// One audio pattern of the "List" reply, as the broadcast tab reads it.
struct IpSpeakerAudioPattern
{
    int id = -1;
    QString name;
    QString fmt;
    bool isDefault = false;
    int length = 1;  // seconds
};

class IpSpeakerBroadcastRules
{
public:
    static constexpr int kMaxTasks = 5000;
    static constexpr int kMaxPatterns = 5000;
    static constexpr int kMaxTargetIds = 20000;
    static constexpr int kScheduleDigits = 7 * 48;
    static constexpr size_t kMaxTextBytes = 1024;
    static constexpr size_t kMaxIdsBytes = 64 * 1024;

    IpSpeakerBroadcastRules() = delete;

    // One task record.
    static IpSpeakerBroadcastTask Read(const Json::Value &record);
    // The tasks of an "Enum" reply's data; false (and no tasks) when "ipSpeakerBroadcast" is
    // not an array.
    static bool ReadTasks(const Json::Value &data, QList<IpSpeakerBroadcastTask> *tasks);
    // The record of a task with every key of the record table (the editors' and "Save"'s form).
    static Json::Value ToJson(const IpSpeakerBroadcastTask &task);

    // Writes the task's roles and the two computed texts into the item; the expanded role is
    // left alone.
    static void FillItem(QStandardItem *item, const IpSpeakerBroadcastTask &task, const QString &targetText,
                         const QString &patternName);
    // The task a row holds (the computed texts and the expanded flag are not part of it); an
    // empty task for an invalid index.
    static IpSpeakerBroadcastTask TaskOf(const QModelIndex &index);

    // An id text split at ",": empty parts and parts that are no non-negative decimal number
    // skipped, at most kMaxTargetIds ids.
    static QStringList SplitIds(const QString &text);
    // The ids of `ids`, then for each server of `crvIds` the ids of every speaker of that server
    // (as `speakersOf` gives them), in order; duplicates stay. At most kMaxTargetIds ids.
    static QStringList SpeakerIdList(const QString &ids, const QString &crvIds,
                                     const std::function<QList<int>(int crvId)> &speakersOf);
    // The same over the global source list.
    static QStringList SpeakerIdList(const QString &ids, const QString &crvIds);
    // The row's target text: "<n> Speakers" for target 0; for target 1 the name `groupName`
    // gives for the first id (empty with no id); empty for any other target.
    static QString TargetText(int appliedTarget, const QStringList &speakerIds,
                              const std::function<QString(int groupId)> &groupName);
    // The same over the global source list.
    static QString TargetText(const IpSpeakerBroadcastTask &task);

    // "One time task", "Weekly task" or "Regular schedule"; empty for another type or mode.
    static QString KindText(int type, int taskMode);

    // The patterns of a "List" reply's data ("audioPattern"), in reply order.
    static QList<IpSpeakerAudioPattern> ReadPatterns(const Json::Value &data);
    // The display name of pattern `id` (a built-in pattern's translated name); empty when the
    // list holds no such pattern.
    static QString PatternName(const QList<IpSpeakerAudioPattern> &patterns, int id);
    // What the client's player needs of pattern `id` on the host: its length, built-in flag and
    // file name ("name" then "fmt"); only the id when the list holds no such pattern.
    static AudioPatternInfo PatternInfo(const QList<IpSpeakerAudioPattern> &patterns, int id);

    // The "ids" of a status change or delete: decimal ids joined by ",".
    static QString JoinIds(const QList<int> &ids);
};
