/*
 * Converts push settings between server replies, the record and the address field's text. The
 * readers and SetAddresses() end in Normalize(), so a second address stands only beside a first
 * one in what they produce.
 */
#include "apps/notification/NotifyPushInfo.h"

#include <QStringList>

#include <json/json.h>

#include "core/VTRYJson.h"

namespace NotifyPushInfoFile {

QString Text(const Json::Value &data, const char *key)
{
    return QString::fromStdString(JsonIn(data, key, "")).trimmed();
}

// Element i of an array member as a trimmed string; empty when missing or of another type.
QString Element(const Json::Value &data, const char *key, int i)
{
    const Json::Value &list = VTRYJson::MemberOrNull(data, key);
    // The array test comes first because size and index have a meaning only for an array. A
    // negative i turns into a huge unsigned index and so counts as missing.
    if (!list.isArray() || Json::ArrayIndex(i) >= list.size() || !list[Json::ArrayIndex(i)].isString()) {
        return QString();
    }
    return QString::fromStdString(list[Json::ArrayIndex(i)].asString()).trimmed();
}

}  // namespace NotifyPushInfoFile

void NotifyPushInfo::Normalize()
{
    // With both addresses empty nothing changes; with only "b" as the second, "b" becomes the
    // first and the second is empty.
    if (strPrimaryEmail.isEmpty()) {
        strPrimaryEmail = strSecondaryEmail;
        strSecondaryEmail.clear();
    }
}

QString NotifyPushInfo::AddressText() const
{
    return strSecondaryEmail.isEmpty() ? strPrimaryEmail : strPrimaryEmail + QLatin1Char(';') + strSecondaryEmail;
}

void NotifyPushInfo::SetAddresses(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    // value() gives an empty string for a missing part. "a; b;c" yields "a" and "b" and drops "c";
    // ";b" yields "b" as the first address after Normalize().
    strPrimaryEmail = parts.value(0).trimmed();
    strSecondaryEmail = parts.value(1).trimmed();
    Normalize();
}

NotifyPushInfo NotifyPushInfo::FromVntReply(const Json::Value &data)
{
    using namespace NotifyPushInfoFile;
    NotifyPushInfo info;
    info.blMailEnable = JsonIn(data, "borvMailEnable", false);
    info.strPrimaryEmail = Text(data, "primaryEmail");
    info.strSecondaryEmail = Text(data, "secondaryEmail");
    info.blMobileEnable = JsonIn(data, "mobileEnable", false);
    info.strUnverifiedMails = Text(data, "unverifiedMails");
    info.Normalize();
    return info;
}

void NotifyPushInfo::ReadCrvmMail(const Json::Value &data, NotifyPushInfo &info)
{
    using namespace NotifyPushInfoFile;
    info.blMailEnable = JsonIn(data, "enable_mail", false);
    // The mobile switch in info is left alone: it comes from another reply, read by
    // ReadCrvmMobile().
    info.strPrimaryEmail = Element(data, "mail", 0);
    info.strSecondaryEmail = Element(data, "mail", 1);
    info.strUnverifiedMails.clear();
    info.Normalize();
}

bool NotifyPushInfo::ReadCrvmMobile(const Json::Value &data)
{
    return JsonIn(data, "mobile_enable", false);
}

QString NotifyPushInfo::CrvmUnverified(const NotifyPushInfo &info, const Json::Value &data)
{
    using namespace NotifyPushInfoFile;
    const QString first = Element(data, "verified_mail", 0);
    const QString second = Element(data, "verified_mail", 1);
    QStringList unverified;
    // Addresses are compared exactly, case included. With "a" and "b" in info and only "b"
    // verified the result is "a"; with both verified it is empty.
    for (const QString &address : {info.strPrimaryEmail, info.strSecondaryEmail}) {
        if (!address.isEmpty() && address != first && address != second) {
            unverified << address;
        }
    }
    return unverified.join(QLatin1Char(','));
}
