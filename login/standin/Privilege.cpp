#include "login/standin/Privilege.h"

#include "store/CMSInfo.h"
#include "strings/StrTable.h"

QString Privilege::GetProfileNameWithCurLang(int id, const QString &storedName)
{
    if (id == 1)
        return StrTable::LoadStr(StrTable::privilege_all_object_manager);
    if (id == 2)
        return StrTable::LoadStr(StrTable::privilege_all_object_spectator);
    return storedName;
}

QList<Privilege::SECTION> Privilege::GetSectionList()
{
    QList<SECTION> sections;
    if (CMSInfo::GetInstance()->IsCmsHost())
        sections.append(SECTION_SERVER);
    for (SECTION section : {SECTION_CAMERA, SECTION_IO, SECTION_DOOR, SECTION_IP_SPEAKER, SECTION_EMAP,
                            SECTION_LAYOUT, SECTION_ADV_OPERATION})
        sections.append(section);
    return sections;
}

QString Privilege::SectionJsonKey(SECTION section)
{
    switch (section) {
        case SECTION_SERVER:
            return QStringLiteral("authServerList");
        case SECTION_CAMERA:
            return QStringLiteral("authCamList");
        case SECTION_IO:
            return QStringLiteral("authIOList");
        case SECTION_DOOR:
            return QStringLiteral("authDoorList");
        case SECTION_IP_SPEAKER:
            return QStringLiteral("authIPSpeakerList");
        case SECTION_EMAP:
            return QStringLiteral("authEmapList");
        case SECTION_LAYOUT:
            return QStringLiteral("authLayoutList");
        case SECTION_ADV_OPERATION:
            return QStringLiteral("authPrivOper");
    }
    return QString();
}
