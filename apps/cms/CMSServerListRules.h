#pragma once
// The window-free rules of the two central-management server lists (the recording-server list
// CMSServerWidget and the failover-server list CMSFailoverServerWidget), for their table tests:
// reading a "BORV.Vantory.CMS.SlavecrvList" "Load" reply into bounded, typed records, a
// record's item roles, the status entry that counts it, the category counts and the records of
// an entry (by status or by model), the order of the entries, the failover partners of a
// recording server and the protected servers of a failover server, and which action buttons a
// selection enables. Static functions; any thread, but for PartnerList and ProtectedMap, which
// read the server list store (GUI thread).
//
// A member of another type reads as its default, at most kMaxServers records are kept and texts
// are cut at kMaxTextBytes (never inside a UTF-8 sequence); records never keep the servers'
// cookies or access tokens.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "store/BorvSortInfo.h"
#include "storeutil/CMSDefs.h"

class CMSServerListRules
{
public:
    CMSServerListRules() = delete;

    static constexpr int kMaxServers = 2000;
    static constexpr int kMaxTextBytes = 1024;

    // The reply's data as the lists keep it: {"total": n, "slavecrv": [records]} with every
    // member the lists read, typed, in reply order; records that are no objects are skipped.
    static Json::Value ReadServerList(const Json::Value &data);
    // The typed values a row's roles are made of (ItemRoles's values, the sort keys made too).
    struct RowValues
    {
        int id = 0, port = 0, connectType = 0, status = 0, statusFlags = 0, maxCam = 0, curCam = 0,
            curDev = 0, maxIo = 0, curIo = 0, volSpace = 0, slaveMode = 0, failoverStatus = 0,
            failoverReason = 0, failoverSts = 0, pairId = -1, recover = -1, volStatus = -1, pkgStatus = -1;
        bool locked = false, masked = false, syncTime = false, enable = false, https = false;
        QString name, ip, farlink, serial, model, crvmVersion, vtryVersion, lmdVersion, sortName, sortIp;
        bool hasFailoverServ = false;
    };
    // A reply read on any thread: what ReadServerList keeps, the row values of each kept record,
    // and the category counts asked for. Never changed once made; the GUI thread takes it whole.
    struct ListRead
    {
        QSharedPointer<const Json::Value> kept;
        std::vector<RowValues> rows;  // one per kept record, in order
        QHash<int, int> rowOf;        // the row of each id no other record has
        // Whether kept equals the "previous" given to ReadList (then the list keeps its own).
        bool samePrevious = false;
        bool countsByStatus = true;
        QString countsFilter;
        Json::Value counts;  // CountCategories(kept's records, countsByStatus, countsFilter)
        size_t listed = 0;   // the records of the reply
        bool cut = false;    // whether records past kMaxServers were dropped
    };
    static QSharedPointer<const ListRead> ReadList(const Json::Value &data,
                                                   QSharedPointer<const Json::Value> previous, bool byStatus,
                                                   const QString &filter);
    // The members of every record ReadServerList writes (the failover-server list's store
    // requires them).
    static const std::set<std::string> &RecordFields();
    // The role values of one record (no partner array: see PartnerList).
    static QMap<int, QVariant> ItemRoles(const Json::Value &record);
    // The role values of a row's values (ItemRoles of a record is RolesOfRow of its values).
    static QMap<int, QVariant> RolesOfRow(const RowValues &values);
    // Calls take(role, value) for every role of a row, in one order (RolesOfRow's).
    template <class Take>
    static void ForEachRole(const RowValues &values, Take &&take);
    // The failover servers named by "failoverServer" ("-2": every failover server of the store),
    // each {"Id", "Name", "Model", "Ip"} from the server list store; invalid for an empty text.
    static QVariant PartnerList(const QString &failoverServer);

    // ---- Categories ----
    // The status entry that counts a record: "18", "22", "3", "0", "1" or "15".
    static std::string StatusEntryOf(const Json::Value &record);
    // The recording-server list's counts: {"recServ": {"-1", "0", "1", "3", "18", "15", "22"}} by
    // status, else {"model": {"-1", model: n, ...}}, over the records whose name or address
    // contains the filter.
    static Json::Value CountCategories(const Json::Value &records, bool byStatus, const QString &filter);
    // The failover-server list's: {"failover": ...} by status (filtered as above), and the model
    // counts of every record whatever the filter.
    static Json::Value FailoverCountCategories(const Json::Value &records, bool byStatus,
                                               const QString &filter);
    static Json::Value RecordsOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params,
                                      const QString &sortText);
    // The rows of RecordsOfEntry as the lists' stores take them: {"at", "id"} for each, "at" the
    // record's place in records (the list reads the record there, in its kept records).
    static Json::Value PlacesOfEntry(const Json::Value &records, bool byStatus, const Json::Value &params,
                                     const QString &sortText);
    // The rule the category frame checks the counts against: the status entries of statusCateg,
    // else the model counts.
    static Json::Value CategRule(const char *statusCateg, bool byStatus);
    static bool IsServNameIpContainsFilter(const QString &name, const QString &ip, const QString &keyword);
    // The order of the status entries: "0", "1", "3", "18", "15", then the rest.
    static bool CompareStatusKey(std::string a, std::string b);
    // The failover-server list's: "0", "18", "1", "3", "15", then the rest.
    static bool CompareFailoverStatusKey(std::string a, std::string b);
    // Model keys by the integer their leading digits form (0 without any).
    static bool CompareModelKey(std::string a, std::string b);

    // ---- Failover servers ----
    // The protected servers of every failover server, from one pass over the recording-server
    // data: each entry {"Name", "Model", "Ip", "Id"} once, and per failover id the positions of
    // its entries; "-2" lists a server under every failover server.
    struct ProtectedIndex
    {
        QVector<QVariant> entries;
        QHash<int, QVector<int>> byId;
        QVector<int> every;
    };
    static ProtectedIndex ProtectedMap(const Json::Value &recServData);
    // One failover server's list, in the order of the recording-server data.
    static QVariantList ProtectedList(const ProtectedIndex &index, int failoverId);

    // ---- Buttons ----
    // Whether each action button or entry is enabled, by the list's name for it.
    using ActionStates = QMap<QString, bool>;
    // What the recording-server list's buttons read of a selected row.
    struct ServerRow
    {
        bool busy = false;
        bool enabled = false;
        bool online = false;
        bool locked = false;
        int failoverStatus = 0;
        int failoverReason = 0;
    };
    // someUsable: a shown row is enabled, online and not busy (Lock and Unlock open their
    // menus); failoverAddon: the failover add-on is on (the Advanced menu needs it). Names:
    // "add", "addServer", "addBatch", "delete", "edit", "enableBtn", "enable", "disable",
    // "lockBtn", "lock", "unlock", "lockSelected", "lockAll", "unlockSelected", "unlockAll",
    // "advanced", "startFailover", "stopFailover".
    static ActionStates ServerButtonsFor(const QList<ServerRow> &rows, bool someUsable, bool failoverAddon);
    // What the failover-server list's buttons read of a selected row.
    struct FailoverRow
    {
        bool busy = false;
        bool enabled = false;
        int failoverStatus = 0;
    };
    // Names: "delete", "edit", "enableBtn", "enable", "disable", "advanced", "stopRecover",
    // "replace".
    static ActionStates FailoverButtonsFor(const QList<FailoverRow> &rows);
};

template <class Take>
void CMSServerListRules::ForEachRole(const RowValues &v, Take &&take)
{
    take(CMS_ROLE_LOCKED, QVariant(v.locked));
    take(CMS_ROLE_MASKED, QVariant(v.masked));
    take(CMS_ROLE_SYNC_TIME, QVariant(v.syncTime));
    take(CMS_ROLE_CONNECT_TYPE, QVariant(v.connectType));
    take(CMS_ROLE_CUR_CAM_NUM, QVariant(v.curCam));
    take(CMS_ROLE_CUR_DEV_NUM, QVariant(v.curDev));
    take(CMS_ROLE_CUR_IO_NUM, QVariant(v.curIo));
    take(CMS_ROLE_LENSMOD_VERSION, QVariant(v.lmdVersion));
    take(CMS_ROLE_CRV_MODEL, QVariant(v.model));
    take(CMS_ROLE_CRVM_VERSION, QVariant(v.crvmVersion));
    take(CMS_ROLE_ENABLE, QVariant(v.enable));
    take(CMS_ROLE_ID, QVariant(v.id));
    take(CMS_ROLE_IP, QVariant(v.ip));
    take(CMS_ROLE_MAX_CAM_NUM, QVariant(v.maxCam));
    take(CMS_ROLE_MAX_IO_NUM, QVariant(v.maxIo));
    take(CMS_ROLE_NAME, QVariant(v.name));
    take(CMS_ROLE_PORT, QVariant(v.port));
    take(CMS_ROLE_FARLINK_ID, QVariant(v.farlink));
    take(CMS_ROLE_SERIAL_NUM, QVariant(v.serial));
    take(CMS_ROLE_VTRY_VERSION, QVariant(v.vtryVersion));
    take(CMS_ROLE_STATUS, QVariant(v.status));
    take(CMS_ROLE_STATUS_FLAGS, QVariant(v.statusFlags));
    take(CMS_ROLE_USE_HTTPS, QVariant(v.https));
    take(CMS_ROLE_VOL_SPACE, QVariant(v.volSpace));
    take(CMS_ROLE_SLAVE_MODE, QVariant(v.slaveMode));
    take(CMS_ROLE_FAILOVER_REASON, QVariant(v.failoverReason));
    take(CMS_ROLE_FAILOVER_STATUS, QVariant(v.failoverStatus));
    take(CMS_ROLE_FAILOVER_SERV_STS, QVariant(v.failoverSts));
    take(CMS_ROLE_FAILOVER_PAIR_ID, QVariant(v.pairId));
    take(CMS_ROLE_RECOVER_PROGRESS, QVariant(v.recover));
    take(CMS_ROLE_VOL_STATUS, QVariant(v.volStatus));
    take(CMS_ROLE_PKG_STATUS, QVariant(v.pkgStatus));
    take(CMS_ROLE_PAIRED_SERV_STS, QVariant(v.failoverSts));
    take(CMS_ROLE_HAS_FAILOVER_SERV, QVariant(v.hasFailoverServ));
    take(BORV_SORT_ROLE_ID, QVariant(v.id));
    take(BORV_SORT_ROLE_NAME, QVariant(v.sortName));
    take(BORV_SORT_ROLE_IP, QVariant(v.sortIp));
    take(BORV_SORT_ROLE_VERSION, QVariant(v.vtryVersion));
}
