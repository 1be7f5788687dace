#pragma once
// The rules of the live view's alerts and analytics, without a window: the alert advanced
// setting as the server sends it (six members, each read with its default when missing or of
// another type), the queue of alert previews (newest first, bounded by the most previews, items
// of kinds without a preview ignored, an I/O module split into one entry per alerting input),
// the analytics tasks of a layout, the alert messages of a task's alert stream and the batches
// of client-side analytics triggers per server. Stateless.

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <json/json.h>

#include "apps/liveview/LayoutConf.h"
#include "store/ItemIdentifier.h"

// The alert advanced setting with its defaults (no beep, no frame, no flashing, no previews).
struct LiveviewAlertAdv
{
    bool emapTraversing = false;
    bool enableBeep = false;
    int beepDuration = 0;
    bool enableIconFlash = false;
    int frameType = 0;
    int maxPopout = 0;
};

class LiveviewAlertUtils
{
public:
    LiveviewAlertUtils() = delete;

    // Flag texts are this long; an analytics task's alert is this flag.
    static constexpr int kFlagLength = 80;
    static constexpr int kAnalyticsAlertFlag = 20;

    // The six members of a GetAdvSetting reply; a member the reply lacks is null.
    static Json::Value CopyAdvSetting(const Json::Value &data);
    static LiveviewAlertAdv ReadAdvSetting(const Json::Value &setting);

    // Drops the entries that are not in the alerting set (all five fields compared).
    static void FilterPreviewList(QList<ItemIdentifier> &queue, const QSet<ItemIdentifier> &alerting);
    // Puts an alerting item at the front: cameras, POS devices and analytics tasks as they are,
    // I/O modules one entry per set bit of the input mask (bit 0 first, so the highest input
    // ends in front); an equal entry moves instead of repeating. A queue longer than maxPopout
    // loses its oldest entries; maxPopout 0 or less empties it.
    static void PushPreview(QList<ItemIdentifier> &queue, const ItemIdentifier &item, int maxPopout);

    // The enabled analytics tasks of a layout's channels as (0, task id), duplicates once.
    static QSet<QPair<int, int>> LayoutVATasks(const LayoutConf &conf);
    // A task alert message: false without an object "liveviewAlert"; else its task and whether
    // its alert is on.
    static bool ParseVAAlert(const Json::Value &message, int &taskId, bool &triggered);
    // 80 '0' characters, with the analytics flag set when on.
    static QString AnalyticsFlags(bool on);

    // One request per server, in ascending server id: (server id, camera ids joined by ",").
    static QList<QPair<int, QString>> TriggerBatches(const QMap<int, QSet<int>> &triggers);
};
