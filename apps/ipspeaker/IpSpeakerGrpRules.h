#pragma once
// The speaker group list's rules, apart from its widgets so that tests and the gallery ask them
// directly: the groups of a "BORV.Vantory.IPSpeaker.Group" "Enum" reply, how a group becomes a
// row (IPSPEAKER_GRP_ITEM_ROLE), the "grpIds" of a delete, which buttons a selection enables
// and the empty list's hint; for the group editor the parameters of "Save", the names a group's
// name must differ from, whether the chosen speakers changed and the picker's sort key.
//
// A group is read as the source list reads it (BorvIpSpeakerGrpInfo, every member through
// JsonIn: another type is a missing member); a reply keeps at most kMaxGroups groups, a group at
// most kMaxMembers members, and its name and description are cut to kMaxTextBytes. Nothing here
// keeps state; any thread, except HintTextFor and CurrentMayManage (GUI thread: skin, session).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <json/json.h>

#include "store/BorvIpSpeakerGrpInfo.h"

class QStandardItem;

class IpSpeakerGrpRules
{
public:
    static constexpr int kMaxGroups = 5000;
    static constexpr int kMaxMembers = 5000;
    static constexpr int kMaxTextBytes = 1024;

    IpSpeakerGrpRules() = delete;

    // One group record.
    static BorvIpSpeakerGrpInfo Read(const Json::Value &record);
    // The groups of an "Enum" reply's data, in reply order; false (and no group) when
    // "ipSpeakerGrps" is not an array.
    static bool ReadGroups(const Json::Value &data, QList<BorvIpSpeakerGrpInfo> *groups);
    // Writes roles 256 to 260 of the group; the snapshot role is left alone.
    static void FillItem(QStandardItem *item, const BorvIpSpeakerGrpInfo &group);

    // The "grpIds" of a delete: decimal ids in selection order joined by ",".
    static QString DeleteIds(const QList<int> &ids);

    struct ButtonStates
    {
        bool edit = false;
        bool del = false;
    };
    // Edit with exactly one selected row, Delete with one or more; both only for a manager.
    static ButtonStates ButtonRule(int selected, bool manager);
    // Whether the signed-in user may add, edit and delete groups (the manager privilege).
    static bool CurrentMayManage();
    // The empty list's hint: with a link ("#Add") on "add" for a manager.
    static QString HintTextFor(bool manager);

    // The parameters of "Save": "id" (0 adds), "name", "description", "pairedCamId" (0 for
    // none), "isPairedCamEnabled" and "grpIpSpeakers" (one object per chosen speaker in order,
    // "ipSpeakerId", "idOnRecServer", "name", "crvId", "role" 1 for the first and 0 after).
    static Json::Value SaveParams(int id, const QString &name, const QString &description, int pairedCamId,
                                  const QList<BorvIpSpeakerInfo> &speakers);
    // The names of the groups, in order; in edit mode without those equal to the group's own.
    static QStringList OtherGroupNames(const QList<BorvIpSpeakerGrpInfo> &groups, bool editMode,
                                       const QString &ownName);
    // Whether the chosen speakers differ from the baseline: another count, or a baseline speaker
    // (by its id on the host) no longer chosen.
    static bool IsListDirty(const QList<BorvIpSpeakerInfo> &baseline, const QList<BorvIpSpeakerInfo> &chosen);
    // Whether an "ipSpeakerGrpUpdate" push ({"ipSpeakerGrpRecord": {"updData": {"data":
    // {"ipSpeakerGrps": [...]}}, "delData": {"data": [{"id"}...]}}}) tells nothing the held groups
    // do not show already: every pushed group equal to the held one of its id, every deleted id
    // not held, and at least one of either. A push of another form tells something.
    static bool PushChangesNothing(const Json::Value &push, const QMap<int, BorvIpSpeakerGrpInfo> &held);
    static bool SameGroup(const BorvIpSpeakerGrpInfo &a, const BorvIpSpeakerGrpInfo &b);
    // The chosen list's sort key of a speaker: its server id as 8 decimal digits.
    static QString SortValue(int crvId);
};
