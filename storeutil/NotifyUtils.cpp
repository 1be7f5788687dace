#include "storeutil/NotifyUtils.h"

#include <QMap>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"

namespace NotifyUtilsFile {

constexpr int kLastType = 90;
constexpr int kExternalFirst = 35;
constexpr int kExternalLast = 44;
constexpr int kIntercomFirst = 62;
constexpr int kIntercomLast = 66;
constexpr int kUserDefineFirst = 68;
constexpr int kUserDefineLast = 72;
constexpr int kMailBit = 1;
constexpr int kSmsBit = 2;
constexpr int kMobileBit = 4;

// Decimal text as a number; anything else reads as 0.
int Number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The type ids with a text of their own (the others are built or empty).
int TypeStringId(int type)
{
    switch (type) {
        case 3: return StrTable::notification_type_3;
        case 4: return StrTable::notification_type_4;
        case 5: return StrTable::notification_type_5;
        case 6: return StrTable::notification_type_6;
        case 7:
        case 56: return StrTable::notification_type_7;
        case 8: return StrTable::notification_type_8;
        case 10: return StrTable::notification_type_10;
        case 11:
        case 89: return StrTable::notification_type_11;
        case 12: return StrTable::notification_type_12;
        case 13: return StrTable::notification_type_13;
        case 14: return StrTable::notification_type_14;
        case 15: return StrTable::notification_type_15;
        case 18: return StrTable::notification_type_18;
        case 19: return StrTable::notification_type_19;
        case 22: return StrTable::notification_type_22;
        case 23: return StrTable::notification_type_23;
        case 24: return StrTable::notification_type_24;
        case 25: return StrTable::notification_type_25;
        case 26: return StrTable::notification_type_26;
        case 27: return StrTable::notification_type_27;
        case 28: return StrTable::notification_type_28;
        case 29: return StrTable::notification_type_29;
        case 30: return StrTable::notification_type_30;
        case 31: return StrTable::notification_type_31;
        case 32: return StrTable::notification_type_32;
        case 33: return StrTable::notification_type_33;
        case 34: return StrTable::notification_type_34;
        case 45: return StrTable::notification_type_45;
        case 46: return StrTable::notification_type_46;
        case 47: return StrTable::notification_type_47;
        case 48: return StrTable::notification_type_48;
        case 49: return StrTable::notification_type_49;
        case 50: return StrTable::notification_type_50;
        case 51: return StrTable::notification_type_51;
        case 52: return StrTable::notification_type_52;
        case 53: return StrTable::notification_type_53;
        case 54: return StrTable::notification_type_54;
        case 55: return StrTable::notification_type_55;
        case 57: return StrTable::notification_type_57;
        case 58: return StrTable::notification_type_58;
        case 59: return StrTable::notification_type_59;
        case 60: return StrTable::notification_type_60;
        case 61: return StrTable::notification_type_61;
        case 62: return StrTable::notification_type_62;
        case 63: return StrTable::notification_type_63;
        case 64: return StrTable::notification_type_64;
        case 65: return StrTable::notification_type_65;
        case 66: return StrTable::notification_type_66;
        case 67: return StrTable::notification_type_67;
        case 73: return StrTable::notification_type_73;
        case 74: return StrTable::notification_type_74;
        case 75: return StrTable::notification_type_75;
        case 76: return StrTable::notification_type_76;
        case 77:
        case 88: return StrTable::notification_type_77;
        case 78: return StrTable::notification_type_78;
        case 79: return StrTable::notification_type_79;
        case 80: return StrTable::notification_type_80;
        case 81: return StrTable::notification_type_81;
        case 82: return StrTable::notification_type_82;
        case 83: return StrTable::notification_type_83;
        case 84: return StrTable::notification_type_84;
        case 85: return StrTable::notification_type_85;
        case 86: return StrTable::notification_type_86;
        case 87: return StrTable::notification_type_87;
        case 90: return StrTable::action_rule_action_rule;
        default: return -1;
    }
}

QString Text(const Json::Value &json, const char *key)
{
    return QString::fromStdString(JsonIn(json, key, ""));
}

}  // namespace NotifyUtilsFile

QString NotifyUtils::VntGroupToTitle(QString group)
{
    const int id = NotifyUtilsFile::Number(group);
    switch (id) {
        case 0: return StrTable::LoadStr(StrTable::vtry_common_common_all);
        case 1: return StrTable::LoadStr(StrTable::vtry_common_system);
        case 2: return StrTable::LoadStr(StrTable::vtry_common_common_camera);
        case 3: return StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
        case 4: return StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_speaker);
        case 5: return StrTable::LoadStr(StrTable::vtry_common_common_lmx);
        case 6: return StrTable::LoadStr(StrTable::notification_grp_server);
        case 7: return StrTable::LoadStr(StrTable::notification_grp_access_control);
        case 8: return StrTable::LoadStr(StrTable::notification_grp_external_device);
        case 9: return StrTable::LoadStr(StrTable::notification_grp_neuravue);
        case 10: return StrTable::LoadStr(StrTable::transactions_transactions);
        case 11: return StrTable::LoadStr(StrTable::notification_grp_keepstack);
        case 12: return StrTable::LoadStr(StrTable::notification_grp_clients);
        default:
            VTRY_LOG(LOG_CATEG_NOTIFICATION, LOG_LEVEL_ERROR, "Unhandle group %d", id);
            return StrTable::LoadStr(StrTable::vtry_common_common_none);
    }
}

bool NotifyUtils::IsUndefinedType(const QString &type)
{
    const int id = NotifyUtilsFile::Number(type);
    return id < 0 || id > NotifyUtilsFile::kLastType;
}

QString NotifyUtils::VntTypeToTitle(QString type)
{
    using namespace NotifyUtilsFile;
    const int id = Number(type);
    if (IsUndefinedType(type)) {
        return StrTable::LoadStr(StrTable::notification_undefined);
    }
    if (id >= kExternalFirst && id <= kExternalLast) {
        return StrTable::LoadStr(StrTable::vtry_common_external_event) + QLatin1Char(' ') +
               QString::number(id - kExternalFirst + 1);
    }
    if (id >= kUserDefineFirst && id <= kUserDefineLast) {
        return StrTable::LoadStr(StrTable::camera_camera_model_u_define) + QString::number(id - kUserDefineFirst + 1);
    }
    const int text = TypeStringId(id);
    if (text < 0) {
        return QString();  // 0, 1, 2, 9, 16, 17, 20 and 21
    }
    if (id >= kIntercomFirst && id <= kIntercomLast) {
        return StrTable::LoadStr(StrTable::vtry_common_common_intercom) + QStringLiteral(" - ") + StrTable::LoadStr(text);
    }
    return StrTable::LoadStr(text);
}

QString NotifyUtils::CrvmGroupToTitle(QString group)
{
    static const QMap<QString, QString> titles = [] {
        QMap<QString, QString> map;
        map.insert(QStringLiteral("System"), StrTable::LoadStr(StrTable::vtry_common_system));
        map.insert(QStringLiteral("Storage"), StrTable::LoadStr(StrTable::notification_crvm_internal_storage));
        map.insert(QStringLiteral("Backup/Restore"), StrTable::LoadStr(StrTable::notification_crvm_backup));
        map.insert(QStringLiteral("Power System"), StrTable::LoadStr(StrTable::notification_crvm_power));
        map.insert(QStringLiteral("Drivelet"), StrTable::LoadStr(StrTable::notification_crvm_drivelet));
        map.insert(QStringLiteral("External Storage"), StrTable::LoadStr(StrTable::notification_crvm_external_storage));
        map.insert(QStringLiteral("AHA"), StrTable::LoadStr(StrTable::notification_crvm_ha));
        map.insert(QStringLiteral("HA"), StrTable::LoadStr(StrTable::notification_crvm_ha));
        map.insert(QStringLiteral("CMS"), StrTable::LoadStr(StrTable::vtry_common_common_central_management));
        map.insert(QStringLiteral("Data Protection"), StrTable::LoadStr(StrTable::notification_crvm_data_protection));
        map.insert(QStringLiteral("Information"), StrTable::LoadStr(StrTable::notification_crvm_informative));
        map.insert(QStringLiteral("Sentrova"), StrTable::LoadStr(StrTable::notification_crvm_sentrova));
        map.insert(QStringLiteral("PerfEvent"), StrTable::LoadStr(StrTable::notification_crvm_perf));
        map.insert(QStringLiteral("Mirrorwise"), StrTable::LoadStr(StrTable::notification_crvm_mirrorwise));
        map.insert(QStringLiteral("Site Recovery"), StrTable::LoadStr(StrTable::notification_crvm_site_recovery));
        return map;
    }();
    return titles.value(group, group);
}

QString NotifyUtils::CrvmTypeToTitle(QString title)
{
    return title;
}

QString NotifyUtils::GetRecServerName(int serverId)
{
    if (serverId == 0) {
        return StrTable::LoadStr(StrTable::vtry_common_local_host);
    }
    const BorvServerList *servers = GlobalStore::GetServerList();
    return servers ? servers->GetServerInfo(serverId).GetName() : QString();
}

bool NotifyUtils::IsCamGroup(QString group)
{
    return group == QLatin1String("2");
}

bool NotifyUtils::IsIomGroup(QString group)
{
    return group == QLatin1String("3");
}

bool NotifyUtils::IsAcsGroup(QString group)
{
    return group == QLatin1String("7");
}

bool NotifyUtils::IsDevGroup(QString group)
{
    return IsCamGroup(group) || IsIomGroup(group) || IsAcsGroup(group);
}

bool NotifyUtils::IsTransGroup(const QString &group)
{
    return group == QLatin1String("10");
}

bool NotifyUtils::IsSpeakerGroup(const QString &group)
{
    return group == QLatin1String("4");
}

bool NotifyUtils::IsActEvent(const QString &type)
{
    return NotifyUtilsFile::Number(type) == NotifyUtilsFile::kLastType;
}

bool NotifyUtils::IsRuleSendNotify(int actId)
{
    return actId == 22;
}

bool NotifyUtils::IsTypeWithEventItem(QString type)
{
    return type == QLatin1String("7") || type == QLatin1String("56") || type == QLatin1String("13");
}

bool NotifyUtils::IsCtrlerType(QString type)
{
    return type == QLatin1String("52") || type == QLatin1String("53");
}

bool NotifyUtils::IsTypeSupportInBatchEdit(QString type, NS_CATEGORY_KEY category)
{
    if (category != NS_CATEGORY_VNT) {
        return true;
    }
    const int id = NotifyUtilsFile::Number(type);
    return id != 6 && id != 7 && id != 13;
}

void NotifyUtils::JsonToEvent(NotifySettingsEvent &event, const Json::Value &json)
{
    using namespace NotifyUtilsFile;
    if (event.category == NS_CATEGORY_VNT) {
        event.group = QString::number(JsonIn(json, "eventGroupType", 0));
        event.name = QString::number(JsonIn(json, "eventType", 0));
        const int filter = JsonIn(json, "filter", 0);
        event.mail = (filter & kMailBit) != 0;
        event.sms = (filter & kSmsBit) != 0;
        event.mobile = (filter & kMobileBit) != 0;
        event.cms = false;
    } else if (event.category == NS_CATEGORY_CRVM) {
        event.group = Text(json, "group");
        event.title = Text(json, "title");
        event.name = Text(json, "name");
        event.mail = JsonIn(json, "mail", false);
        event.sms = JsonIn(json, "sms", false);
        event.mobile = JsonIn(json, "mobile", false);
        event.cms = JsonIn(json, "cms", false);
        event.warnPercent = JsonIn(json, "warnPercent", 0);
    }
}

void NotifyUtils::EventToJson(Json::Value &json, const NotifySettingsEvent &event)
{
    using namespace NotifyUtilsFile;
    if (event.category == NS_CATEGORY_VNT) {
        json = (event.mail ? kMailBit : 0) + (event.sms ? kSmsBit : 0) + (event.mobile ? kMobileBit : 0);
    } else if (event.category == NS_CATEGORY_CRVM) {
        QStringList channels;
        if (event.mail) {
            channels << QStringLiteral("mail");
        }
        if (event.sms) {
            channels << QStringLiteral("sms");
        }
        if (event.mobile) {
            channels << QStringLiteral("mobile");
        }
        if (event.cms) {
            channels << QStringLiteral("cms");
        }
        json["name"] = event.name.toStdString();
        json["conf"] = channels.join(QLatin1Char(',')).toStdString();
    }
}
