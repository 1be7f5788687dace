#pragma once
// The texts of alert event types and the request parameters of a choice of I/O modules, for the
// alert panel, the alert history and the per-device alert settings. An alert record names its
// event types in a flag text (TextBitwiseUtil): position p set means event type p; 80 positions,
// 0 to 63 built-in types, 64 to 79 camera-application events whose names the record carries in
// its "event_name" list. Every text comes from the string table in the current language. No
// state; GUI thread (the string table and the stores are read).

#include <QList>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "store/standin/AlertEventType.h"

class QModelIndex;

// Length of a full alert flag text.
constexpr int kAlertFlagLength = 80;
// First and last position of the camera-application events.
constexpr int kAlertAppEventFirst = 64;
constexpr int kAlertAppEventLast = 79;
// The position of the analytics-server event (its text comes from GetAlertVideoAnalyticsString).
constexpr int kAlertVideoAnalyticsEvent = 20;

// Live-view analytics kinds 0 to 8: kind k is alert event type k + 4.
typedef int ALERT_ANALYTICS_TYPE;
// Bits of an analytics-server alert (1, 2, 4 ... 256).
typedef int ALERT_VIDEO_ANALYTICS_TYPE;

// The text of one event type; userDefineNo names the user-defined event of type 19.
QString GetAlertEvtStringSingle(unsigned int type, int userDefineNo);
QString GetAlertAnalyticsString(ALERT_ANALYTICS_TYPE kind, int userDefineNo);
// The texts of the set positions 0 to 63 except 13, in ascending order.
QStringList GetAlertEvtStringList(const QString &flags, int userDefineNo);
// GetAlertEvtStringList joined with ", ".
QString GetAlertEvtString(const QString &flags, int userDefineNo);
// Some camera-application position (64 to 79) is set.
bool IsAppEvent(const QString &flags);
bool IsAppEventId(int type);
// An empty flag text becomes kAlertFlagLength '0's; any other text stays as it is.
void FillDefaultAlertIfEmpty(QString &flags);
// The texts of the set bits joined with ","; "Unknown" when no bit below 512 is set. Bit 256
// names the task's group ("groupName" of the analytics-task store).
QString GetAlertVideoAnalyticsString(ALERT_VIDEO_ANALYTICS_TYPE bits, int taskId);
// "ACAP - " before every name.
void PrependAcapPrefix(QStringList &names);
// The event texts of one alert record: its application event names with the prefix, the
// analytics-server text (record "sub_type", task taskId), or the built-in texts ("index").
QStringList GetAlertRecordTexts(const Json::Value &record, int taskId);
// {"deviceList": [{"idOnHost", "deviceType": 16}] once per module, "emapDIList": one entry per
// port of a module not chosen whole}; null without indexes. Each index carries the module's id
// on the host at role Qt::UserRole + 1 and its port at Qt::UserRole + 3 (-1 the whole module).
Json::Value GetIoDevPortParam(const QList<QModelIndex> &indexes);
