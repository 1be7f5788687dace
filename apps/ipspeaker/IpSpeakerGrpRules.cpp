#include "apps/ipspeaker/IpSpeakerGrpRules.h"

#include <QStandardItem>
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
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= IpSpeakerGrpRules::kMaxTextBytes) {
        return text;
    }
    int cut = IpSpeakerGrpRules::kMaxTextBytes;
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
    if (groups) {
        groups->clear();
    }
    const Json::Value &list = VTRYJson::MemberOrNull(data, "ipSpeakerGrps");
    if (!list.isArray()) {
        return false;
    }
    const Json::ArrayIndex count = std::min(list.size(), Json::ArrayIndex(kMaxGroups));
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
