#pragma once
// One source's SMS notification settings as the SMS tab loads and shows them, with the readers
// of both sources' replies (the recording server's "BORV.Vantory.Notification.SMS" and the
// CRVM's "BORV.Core.Notification.SMS.Conf") and of both provider lists. Replies are outside
// input: a member of another type reads as missing (its default), lists are read up to
// kMaxProviders. The synced source never answers a password. Plain value class; any thread.

#include <QList>
#include <QString>

#include "apps/notification/NotifySmsProviderInfo.h"

namespace Json {
class Value;
}

struct NotifySmsSettingInfo
{
    int interval = 0;
    int smsMethod = 0;
    bool enable = false;
    bool intervalEnabled = false;
    QString apiId;
    QString provider;
    QString primaryPrefix;
    QString primaryCode;
    QString primaryNumber;
    QString secondaryPrefix;
    QString secondaryCode;
    QString secondaryNumber;
    QString user;
    QString password;
    QString confirmPassword;

    static constexpr int kMaxProviders = 256;

    static NotifySmsSettingInfo FromVntReply(const Json::Value &data);
    static NotifySmsSettingInfo FromCrvmReply(const Json::Value &data);
    static QList<NotifySmsProviderInfo> ProvidersFromVnt(const Json::Value &data);
    static QList<NotifySmsProviderInfo> ProvidersFromCrvm(const Json::Value &data);
    // The text holds "api_id=" (case-sensitive).
    static bool IsApiExist(const QString &text);
    // The text after the first "api_id=" up to the next "&"; empty without one.
    static QString GetApiIdFromUrl(const QString &url);
};
