#pragma once
// The tests of the central-management app over the rows of its server lists, on top of the
// status tables of the layer below (CMSStatusTable, whose lookups it forwards under the names
// the app's code uses). Functions taking an index read the roles of CMS_SERV_ROLE from the
// index's model; an index without a model reads every role as an empty value, so every such
// test is false for it. Static functions only; GUI thread.

#include <QColor>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

#include <json/json.h>

#include "storeutil/CMSDefs.h"

struct CrvRecord;

class QStandardItem;
class QWidget;

class CMSAppUtil
{
public:
    CMSAppUtil() = delete;

    static QColor ConnStatus2Color(int status);
    static QString ConnStatus2String(int status);
    static QString ConnStatus2ErrMsg(int status);
    static int ConnStatus2AuthStatus(int status);
    static QString FailoverStatus2String(int failoverStatus);
    static QString FailoverReason2String(int reason);
    static bool IsPkgDisabled(int pkgStatus);
    static bool IsPkgUpgrating(int pkgStatus);
    static bool IsPkgUninstalled(int pkgStatus);
    static bool IsOthersServerStatus(int status, int pkgStatus, int volStatus);

    // Elements of the partner arrays (roles 288 and 296); 0 when the role is empty.
    static int GetFailoverServCnt(const QStandardItem *item);
    static int GetProtectedServCnt(const QStandardItem *item);

    static bool IsFailoverServer(const QModelIndex &index);
    static bool IsFailoverNormalStatus(int failoverStatus);
    static bool IsFailoverNormalStatus(const QModelIndex &index);
    static bool IsUnderFailoverSts(int failoverStatus);
    static bool IsProtected(const QModelIndex &index);
    static bool IsTransientSts(const QModelIndex &index);
    // Failed over while the partner (recording-server list: the paired failover server's
    // status; failover-server list: the row's own status) is not normal.
    static bool IsFailoverAbnormal(const QModelIndex &index, bool recServList);
    static bool IsNeedShowAlertIcon(const QModelIndex &index, bool recServList);
    // The "name" of every element of the reply's "slavecrv", in order ("" when absent).
    static QStringList GetNameList(const Json::Value &reply);
    static bool IsSelectedHasFailovering(const QList<QModelIndex> &indexes);
    // The signed-in server stands in for a failed one: its central failover status (CMSInfo) is 1
    // or 4, or its own record in the server list says so. (The server list's record of the
    // signed-in server is not given a failover status at sign-in; CMSInfo always is.)
    static bool IsSelfUnderFailover();
    // Fills a found server's record from the host's reply to verifying the account typed for it:
    // "authState" from the reply's "status" (-1 when absent), the account and password given,
    // "name" from the reply's "name" (empty when absent; "hostName" keeps the found name).
    static void HandleVerifyRecord(CrvRecord &record, const Json::Value &reply, const QString &account,
                                   const QString &password);

    // Checks across windows before servers are removed or disabled. IsSelectedServMigrating
    // asks the camera-migration list of the central-management window that holds the widget
    // about the page it shows; QuerySelectedServMigrating asks it about every task of the host
    // (false at once when there is no such window or list). QuerySelectedServExporting asks the
    // first recording app window opened for the host about its exports (false at once without
    // one). Both answer once, maybe at once, maybe later.
    using CheckAnswer = std::function<void(bool)>;
    static bool IsSelectedServMigrating(QWidget *widget, const QList<int> &serverIds);
    static void QuerySelectedServMigrating(QWidget *widget, const QList<int> &serverIds, CheckAnswer answer);
    static void QuerySelectedServExporting(const QList<int> &serverIds, CheckAnswer answer);
    // Closes every app window opened for one of the servers.
    static void CloseAppByCrvId(const QList<int> &serverIds);

    // A partner a row names (its failover pair, a failover server it lists, a server it protects)
    // as {"Id", "Name", "Model", "Ip"}, from that server's own record in the server list store:
    // never as the server stood before a failover, since under failover the two name each other
    // and that view of the partner is the row's own server. An id the store does not hold (or
    // none, 0 and below) gives the id with empty texts.
    static QVariantMap PartnerEntry(int serverId);
    // The ids of every failover server the server list store holds (enabled or not), ascending:
    // the servers whose own record is a failover server, which a failover does not change.
    static QList<int> FailoverServerIds();

    // A role of the index's model as an int, bool or text; 0, false or empty without a model.
    static int RoleInt(const QModelIndex &index, int role);
    static bool RoleBool(const QModelIndex &index, int role);
    static QString RoleText(const QModelIndex &index, int role);
};
