/*
 * Turns the JSON replies of two servers into one settings record and one provider list type, so
 * the SMS tab can show either source with the same code. A reply that is not an object, or has no
 * list, gives a default record or an empty list instead of an error. The sources differ in what
 * they carry, so some values are read directly from one and derived for the other, such as the
 * interval switch and the API id.
 */
#include "apps/notification/NotifySmsSettingInfo.h"

#include <json/json.h>

#include "core/VTRYJson.h"

namespace NotifySmsSettingInfoFile {

QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, ""));
}

// Returns a reference either into object, valid as long as that value lives, or to a static null,
// so callers can go straight to isArray(). The isObject() test comes first because jsoncpp does
// not allow a member lookup in a string, number or array.
const Json::Value &Member(const Json::Value &object, const char *key)
{
    static const Json::Value kNull;
    return object.isObject() && object.isMember(key) ? object[key] : kNull;
}

const char kApiId[] = "api_id=";

}  // namespace NotifySmsSettingInfoFile

NotifySmsSettingInfo NotifySmsSettingInfo::FromVntReply(const Json::Value &data)
{
    using namespace NotifySmsSettingInfoFile;
    NotifySmsSettingInfo info;
    if (!data.isObject()) {
        return info;
    }
    info.confirmPassword = Text(data, "confirmPassword");
    info.password = Text(data, "password");
    info.primaryCode = Text(data, "primaryPhoneCode");
    info.primaryNumber = Text(data, "primaryPhoneNumber");
    info.primaryPrefix = Text(data, "primaryPhonePrefix");
    info.secondaryCode = Text(data, "secondaryPhoneCode");
    info.secondaryNumber = Text(data, "secondaryPhoneNumber");
    info.secondaryPrefix = Text(data, "secondaryPhonePrefix");
    info.provider = Text(data, "smsProvider");
    info.user = Text(data, "userName");
    info.interval = JsonIn(data, "minMessageInterval", 0);
    info.smsMethod = JsonIn(data, "smsMethod", 0);
    info.intervalEnabled = JsonIn(data, "setMinMessageInterval", false);
    info.enable = JsonIn(data, "smsEnable", false);
    return info;
}

NotifySmsSettingInfo NotifySmsSettingInfo::FromCrvmReply(const Json::Value &data)
{
    using namespace NotifySmsSettingInfoFile;
    NotifySmsSettingInfo info;
    if (!data.isObject()) {
        return info;
    }
    info.apiId = Text(data, "api_id");
    const Json::Value &phones = Member(data, "phone_info");
    if (phones.isArray() && phones.size() > 0) {
        info.primaryCode = Text(phones[0u], "code");
        info.primaryNumber = Text(phones[0u], "num");
        info.primaryPrefix = Text(phones[0u], "prefix");
    }
    // Checked apart from the first entry: a reply with one phone fills the primary fields and
    // leaves the secondary ones empty.
    if (phones.isArray() && phones.size() > 1) {
        info.secondaryCode = Text(phones[1u], "code");
        info.secondaryNumber = Text(phones[1u], "num");
        info.secondaryPrefix = Text(phones[1u], "prefix");
    }
    info.provider = Text(data, "provider_name");
    info.user = Text(data, "user");
    info.interval = JsonIn(data, "msg_interval", 0);
    // This reader takes the switch from the number: msg_interval 5 gives enabled with 5, while 0
    // or a missing member gives disabled. CrvmSaveParams matches it by writing 0 for an unticked
    // box.
    info.intervalEnabled = info.interval != 0;
    info.enable = JsonIn(data, "enable_sms", false);
    return info;
}

QList<NotifySmsProviderInfo> NotifySmsSettingInfo::ProvidersFromVnt(const Json::Value &data)
{
    using namespace NotifySmsSettingInfoFile;
    QList<NotifySmsProviderInfo> list;
    const Json::Value &items = Member(data, "list");
    if (!items.isArray()) {
        return list;
    }
    // A list of 300 items yields its first 256, so an oversized reply cannot grow the combo box
    // without limit.
    const Json::ArrayIndex n = qMin<Json::ArrayIndex>(items.size(), kMaxProviders);
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = items[i];
        NotifySmsProviderInfo info;
        info.fullUrl = Text(item, "fullUrl");
        info.apiId = GetApiIdFromUrl(info.fullUrl);
        info.template_ = Text(item, "template");
        info.name = Text(item, "name");
        // The id is read as a number here and as text from the CRVM; a missing one becomes "0".
        info.id = QString::number(JsonIn(item, "id", 0));
        info.hasApiId = IsApiExist(info.fullUrl);
        list.append(info);
    }
    return list;
}

QList<NotifySmsProviderInfo> NotifySmsSettingInfo::ProvidersFromCrvm(const Json::Value &data)
{
    using namespace NotifySmsSettingInfoFile;
    QList<NotifySmsProviderInfo> list;
    const Json::Value &items = Member(data, "provider_info");
    if (!items.isArray()) {
        return list;
    }
    const Json::ArrayIndex n = qMin<Json::ArrayIndex>(items.size(), kMaxProviders);
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &item = items[i];
        NotifySmsProviderInfo info;
        info.apiId = Text(item, "api_id");
        info.template_ = Text(item, "template");
        info.id = Text(item, "provider_id");
        info.name = Text(item, "provider_name");
        // No full URL is read from this list, so the template is searched for the marker instead.
        // NotifySmsWidget::CrvmGetCallBack fills fullUrl when a provider is edited.
        info.hasApiId = IsApiExist(info.template_);
        list.append(info);
    }
    return list;
}

bool NotifySmsSettingInfo::IsApiExist(const QString &text)
{
    return text.contains(QLatin1String(NotifySmsSettingInfoFile::kApiId));
}

QString NotifySmsSettingInfo::GetApiIdFromUrl(const QString &url)
{
    const QLatin1String marker(NotifySmsSettingInfoFile::kApiId);
    const int at = url.indexOf(marker);
    if (at < 0) {
        return QString();
    }
    const int start = at + marker.size();
    const int end = url.indexOf(QLatin1Char('&'), start);
    return end < 0 ? url.mid(start) : url.mid(start, end - start);
}
