#pragma once
// One source's push settings (the recording server's own or the CRVM's): e-mail through the
// maker's relay to one or two recipients, notifications to paired mobile devices, and the
// recipients not verified yet. A value type; the readers take server replies as they come (a
// member of another type reads as missing).

#include <QString>

namespace Json {
class Value;
}

class NotifyPushInfo
{
public:
    bool blMailEnable = false;
    QString strPrimaryEmail;
    QString strSecondaryEmail;
    bool blMobileEnable = false;
    QString strUnverifiedMails;

    // An empty first address takes the second's place.
    void Normalize();
    bool HasAddress() const { return !strPrimaryEmail.isEmpty() || !strSecondaryEmail.isEmpty(); }
    // The address field's text: the first address, then ";" and the second when there is one.
    QString AddressText() const;
    // Splits an address field's text at ";" (parts trimmed) into the two addresses, normalized.
    void SetAddresses(const QString &text);

    // "BORV.Vantory.Notification.PushService" "GetSetting"'s record.
    static NotifyPushInfo FromVntReply(const Json::Value &data);
    // "BORV.Core.Notification.Push.Mail" "get" into info (addresses and the e-mail switch);
    // the unverified list is emptied.
    static void ReadCrvmMail(const Json::Value &data, NotifyPushInfo &info);
    // "BORV.Core.Notification.Push.Conf" "get"'s mobile switch.
    static bool ReadCrvmMobile(const Json::Value &data);
    // The addresses of info that "Push.Mail" "status" does not list as verified, joined by ",".
    static QString CrvmUnverified(const NotifyPushInfo &info, const Json::Value &data);
};
