#pragma once
// The rules by which the live view chooses, steps through and refreshes its layouts, without a
// window: where a layout sits in the window's layout list (the list the layout store hands over,
// first the automatic layout), which layout opens (a restored one that still exists, else the
// default one) and which one a refreshed list keeps, the order of the layout box, the members a
// sequence or alert layout steps through, the member a sequence shows next, the member an alert
// layout turns to on an alert, the layout that is displayed, how a refreshed list keeps the
// window's own copies, where the alert settings' events go, and how many pooled cells of each
// kind a layout keeps. Stateless; the order of the layout box reads the layout store's sort
// setting, so that one runs on the GUI thread like the rest.

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <json/json.h>

#include "store/ItemIdentifier.h"

// What an alert layout does on an alert (LiveviewLayoutRules::AlertStep).
struct LiveviewAlertStep
{
    enum Kind
    {
        STAY = 0,     // no member holds an alerting item, or the resting one does
        HOLD = 1,     // away from the resting member on the member alerting: its wait starts again
        PEND = 2,     // away from the resting member: the alerting one shows when the wait is over
        SHOW = 3,     // the alerting member shows now
    };
    Kind kind = STAY;
    int pos = -1;  // the alerting member's position (PEND, SHOW)
};

class LiveviewLayoutRules
{
public:
    LiveviewLayoutRules() = delete;

    // The position of layout `id` in the list, -1 when it holds none.
    static int IndexOf(const Json::Value &list, int id);
    // Whether the list holds layout `id` (never a negative id).
    static bool Contains(const Json::Value &list, int id);
    // The layout marked default (the last one marked, should the list mark several); 0, the
    // automatic layout, when none is.
    static int DefaultLayoutId(const Json::Value &list);
    // The layout a window opens on: the restored one while a restore is pending and the list still
    // holds it, else the default one.
    static int OpeningLayoutId(const Json::Value &list, bool restorePending, int restoredId);
    // The layout a refreshed list shows again: the current one while the list holds it, else the
    // default one.
    static int ReappliedLayoutId(const Json::Value &list, int currentId);
    // The layout box's order: the first layout (the automatic one) stays first, the others follow
    // in the layout store's combo order, equal ones as they came.
    static void Sort(Json::Value &list);

    // The members of a sequence or alert layout, in its channels' order: layouts of the list,
    // each once, neither a sequence nor of no type; with their names.
    static QList<QPair<int, QString>> MemberLayouts(const Json::Value &list, const Json::Value &layout);
    // The member a sequence shows after the one at `pos` (-1: none yet) among `count`: the next,
    // the first again after the last.
    static int NextSeqPos(int pos, int count);
    // The layout displayed: for a sequence the member at `seqPos`, for an alert layout the member
    // at `alertPos`, either one's own id while no member is meant, any other layout itself.
    static int DisplayLayoutId(int type, int currentId, const QList<int> &members, int seqPos, int alertPos);
    // What an alert layout does on the items now alerting: the first member (in order) holding one
    // of them counts (an I/O module item of port 0 stands for all of its ports, another port only
    // for itself). At rest (`curPos` is `homePos`) another member shows; away from rest, an alert on
    // the member shown holds it, an alert on another member waits for the rest to come back.
    static LiveviewAlertStep AlertStep(const QList<int> &members, const QMap<int, QSet<ItemIdentifier>> &items,
                                       const QSet<ItemIdentifier> &alerting, int homePos, int curPos,
                                       int displayedId);

    // A refreshed list from the store keeps the window's own copy (with the alert settings written
    // into it) of every layout the store did not report as modified: moved out of `own` into
    // `fresh`, once per id.
    static void KeepOwnCopies(Json::Value &fresh, Json::Value &own, const QList<int> &modified);
    // The alert settings' "checkEvents" of each camera of "camList" become the "alertEvents" of the
    // layout's first channel of that id.
    static void WriteAlertEvents(Json::Value &layout, const Json::Value &alertSettings);

    // How many pooled cells of each kind stay: those the layout takes, and spare ones while a
    // budget of `spares` lasts, shared out over the kinds in their order.
    static QMap<int, int> PoolKeeps(const QMap<int, int> &pooled, const QMap<int, int> &taken, int spares);
};
