#pragma once
// One mobile device paired for push notifications, as the paired devices window lists it, with
// the reader of both list replies (the recording server's "ListMobileDevice" for Glancer, the
// CRVM's "Push.Mobile" "list" for Findlet). Replies are outside input: a member of another type
// reads as missing (its default), at most kMaxDevices are read. Plain value class; any thread.

#include <QList>
#include <QString>

namespace Json {
class Value;
}

enum ManageMode : int
{
    MANAGE_GLANCER = 0,
    MANAGE_FINDLET = 1,
};

struct NotifyPushMobileManageInfo
{
    int targetId = -1;
    QString strAppVersion;
    QString strDeviceName;
    QString strFirmwareVersion;
    QString strCategory = QStringLiteral("wardex");

    static constexpr int kMaxDevices = 10000;

    // The devices of the reply's array "list", in reply order.
    static QList<NotifyPushMobileManageInfo> FromReply(ManageMode mode, const Json::Value &data);
};
