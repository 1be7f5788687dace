#pragma once
// The speaker group list's rules, apart from its widgets so that tests and the gallery ask them
// directly: the groups of a "BORV.Vantory.IPSpeaker.Group" "Enum" reply, how a group becomes a
// row (IPSPEAKER_GRP_ITEM_ROLE), the "grpIds" of a delete, which buttons a selection enables
// and the empty list's hint.
//
// A group is read as the source list reads it (BorvIpSpeakerGrpInfo, every member through
// JsonIn: another type is a missing member); a reply keeps at most kMaxGroups groups, a group at
// most kMaxMembers members, and its name and description are cut to kMaxTextBytes. Nothing here
// keeps state; any thread, except HintTextFor and CurrentMayManage (GUI thread: skin, session).

#include <QList>
#include <QString>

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
};
