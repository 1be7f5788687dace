/*
 * Turns the host's group records into bounded groups and list rows, and builds what goes back to
 * the host or the widgets: delete ids, save parameters, button states and the hint. Read is the
 * way in for a record: ReadGroups uses it for a reply and PushChangesNothing for a push, so groups
 * from either source have passed the same limits before SameGroup compares them. The functions
 * share no state and need no order of calls.
 */
#include "apps/ipspeaker/IpSpeakerGrpRules.h"

#include <QStandardItem>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"

namespace IpSpeakerGrpRulesFile {

// The text cut to the bound as UTF-8, never inside a character.
QString Cut(const QString &text)
{
    // The bound counts UTF-8 bytes, not QChars, so the size is taken after the conversion; a text
    // of exactly 1024 bytes comes back unchanged.
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= IpSpeakerGrpRules::kMaxTextBytes) {
        return text;
    }
    int cut = IpSpeakerGrpRules::kMaxTextBytes;
    // bytes.at(cut) is the first byte to go. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back to that character's lead byte. With a three-byte
    // character at 1023 to 1025, byte 1024 is a continuation, cut becomes 1023 and the whole
    // character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80) {
        --cut;
    }
    bytes.truncate(cut);
    return QString::fromUtf8(bytes);
}

}  // namespace IpSpeakerGrpRulesFile

BorvIpSpeakerGrpInfo IpSpeakerGrpRules::Read(const Json::Value &record)
{
    BorvIpSpeakerGrpInfo group(record);
    group.name = IpSpeakerGrpRulesFile::Cut(group.name);
    group.description = IpSpeakerGrpRulesFile::Cut(group.description);
    if (group.members.size() > kMaxMembers) {
        group.members.erase(group.members.begin() + kMaxMembers, group.members.end());
    }
    for (BorvIpSpeakerInfo &member : group.members) {
        member.name = IpSpeakerGrpRulesFile::Cut(member.name);
    }
    return group;
}

bool IpSpeakerGrpRules::ReadGroups(const Json::Value &data, QList<BorvIpSpeakerGrpInfo> *groups)
{
    // Cleared before the shape is checked, so a false return leaves no groups of an earlier call
    // in the list.
    if (groups) {
        groups->clear();
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "ipSpeakerGrps");
    if (!list.isArray()) {
        return false;
    }
    const Json::ArrayIndex count = std::min(list.size(), Json::ArrayIndex(kMaxGroups));
    // A null list skips the loop; the return value then just tells whether the reply has the
    // array.
    for (Json::ArrayIndex i = 0; groups && i < count; ++i) {
        groups->append(Read(list[i]));
    }
    return true;
}

void IpSpeakerGrpRules::FillItem(QStandardItem *item, const BorvIpSpeakerGrpInfo &group)
{
    if (!item) {
        return;
    }
    item->setData(group.id, IPSPK_GRP_ROLE_ID);
    item->setData(group.pairedCamId, IPSPK_GRP_ROLE_PAIRED_CAM_ID);
    item->setData(group.name, IPSPK_GRP_ROLE_NAME);
    item->setData(group.description, IPSPK_GRP_ROLE_DESCRIPTION);
    item->setData(group.paired, IPSPK_GRP_ROLE_PAIRED);
}

QString IpSpeakerGrpRules::DeleteIds(const QList<int> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids) {
        texts.append(QString::number(id));
    }
    return texts.join(QLatin1Char(','));
}

IpSpeakerGrpRules::ButtonStates IpSpeakerGrpRules::ButtonRule(int selected, bool manager)
{
    ButtonStates states;
    states.edit = manager && selected == 1;
    states.del = manager && selected >= 1;
    return states;
}

bool IpSpeakerGrpRules::CurrentMayManage()
{
    return PrivUtils::HasMgrPriv();
}

QString IpSpeakerGrpRules::HintTextFor(bool manager)
{
    if (!manager) {
        return StrTable::LoadStr(StrTable::ip_speaker_no_available_groups);
    }
    return FillHyperText(StrTable::LoadStr(StrTable::ip_speaker_no_group_tip), QStringLiteral("#Add"),
                         GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name(),
                         QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

Json::Value IpSpeakerGrpRules::SaveParams(int id, const QString &name, const QString &description, int pairedCamId,
                                          const QList<BorvIpSpeakerInfo> &speakers)
{
    Json::Value params(Json::objectValue);
    params["id"] = id;
    params["name"] = name.toStdString();
    params["description"] = description.toStdString();
    // Id and flag come from the same test and cannot disagree: 12 gives 12 and true, -1 gives 0
    // and false.
    params["pairedCamId"] = pairedCamId > 0 ? pairedCamId : 0;
    params["isPairedCamEnabled"] = pairedCamId > 0;
    // A reference into params, so each append below lands in the result without a copy back.
    Json::Value &members = params["grpIpSpeakers"] = Json::Value(Json::arrayValue);
    for (const BorvIpSpeakerInfo &speaker : speakers) {
        Json::Value member(Json::objectValue);
        member["ipSpeakerId"] = speaker.id;
        member["idOnRecServer"] = speaker.idOnRec;
        member["name"] = speaker.name.toStdString();
        member["crvId"] = speaker.ownerCrvId;
        // Tested before the append, so just the first speaker meets an empty array: speakers 7, 9,
        // 4 get roles 1, 0, 0. With the append moved up, no speaker would get role 1.
        member["role"] = members.empty() ? 1 : 0;
        members.append(member);
    }
    return params;
}

QStringList IpSpeakerGrpRules::OtherGroupNames(const QList<BorvIpSpeakerGrpInfo> &groups, bool editMode,
                                               const QString &ownName)
{
    QStringList names;
    for (const BorvIpSpeakerGrpInfo &group : groups) {
        if (!editMode || group.name != ownName) {
            names.append(group.name);
        }
    }
    return names;
}

bool IpSpeakerGrpRules::IsListDirty(const QList<BorvIpSpeakerInfo> &baseline, const QList<BorvIpSpeakerInfo> &chosen)
{
    if (baseline.size() != chosen.size()) {
        return true;
    }
    QSet<int> ids;
    for (const BorvIpSpeakerInfo &speaker : chosen) {
        ids.insert(speaker.id);
    }
    // The counts are equal here, so with distinct ids one direction is enough: a newcomer must
    // have displaced a baseline speaker. Baseline 3, 5 against chosen 3, 8: 5 is not found, the
    // list has changed.
    return std::any_of(baseline.begin(), baseline.end(),
                       [&ids](const BorvIpSpeakerInfo &speaker) { return !ids.contains(speaker.id); });
}

// The zeros make text order follow number order: 9 and 10 become "00000009" and "00000010", where
// "9" would sort after "10". A number of more than 8 digits is not shortened, so the match ends
// there.
QString IpSpeakerGrpRules::SortValue(int crvId)
{
    return QStringLiteral("%1").arg(crvId, 8, 10, QLatin1Char('0'));
}

bool IpSpeakerGrpRules::SameGroup(const BorvIpSpeakerGrpInfo &a, const BorvIpSpeakerGrpInfo &b)
{
    if (a.id != b.id || a.name != b.name || a.description != b.description || a.pairedCamId != b.pairedCamId ||
        a.members.size() != b.members.size()) {
        return false;
    }
    // The sizes are equal by now, so at(i) is valid in both lists. Members are compared by
    // position: the same speakers in another order make the groups differ.
    for (int i = 0; i < a.members.size(); ++i) {
        const BorvIpSpeakerInfo &x = a.members.at(i);
        const BorvIpSpeakerInfo &y = b.members.at(i);
        if (x.ownerCrvId != y.ownerCrvId || x.id != y.id || x.idOnRec != y.idOnRec || x.name != y.name ||
            x.role != y.role) {
            return false;
        }
    }
    return true;
}

bool IpSpeakerGrpRules::PushChangesNothing(const Json::Value &push, const QMap<int, BorvIpSpeakerGrpInfo> &held)
{
    const Json::Value &record = VTRYJson::MemberOrNull(push, "ipSpeakerGrpRecord");
    const Json::Value &updated =
        VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(record, "updData"), "data"),
                               "ipSpeakerGrps");
    const Json::Value &deleted = VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(record, "delData"), "data");
    // A part that is missing reads as null and is allowed; any other non-array cannot be judged,
    // so the answer is that the push may tell something.
    if ((!updated.isNull() && !updated.isArray()) || (!deleted.isNull() && !deleted.isArray())) {
        return false;
    }
    if ((updated.isNull() || updated.empty()) && (deleted.isNull() || deleted.empty())) {
        return false;
    }
    for (Json::ArrayIndex i = 0; updated.isArray() && i < updated.size() && i < Json::ArrayIndex(kMaxGroups); ++i) {
        // Compared after Read, not raw: a description above 1024 bytes is held cut, and the raw
        // text would differ from it on every push.
        const BorvIpSpeakerGrpInfo group = Read(updated[i]);
        const auto found = held.constFind(group.id);
        if (found == held.constEnd() || !SameGroup(found.value(), group)) {
            return false;
        }
    }
    // The loop stopped at kMaxGroups, so a longer push holds groups that were not compared.
    if (updated.isArray() && updated.size() > Json::ArrayIndex(kMaxGroups)) {
        return false;
    }
    for (Json::ArrayIndex i = 0; deleted.isArray() && i < deleted.size(); ++i) {
        // With groups 3 and 5 held, a deleted id 9 is no news, while a deleted 5 still has its row
        // and ends the check.
        if (!deleted[i].isObject() || held.contains(JsonIn(deleted[i], "id", 0))) {
            return false;
        }
    }
    return true;
}
