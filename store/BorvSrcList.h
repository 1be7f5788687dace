#pragma once
// Store of every source the client can show: the cameras, I/O modules, point-of-sale devices
// and IP speakers of the signed-in host and of every recording server behind it, the speaker
// groups, the camera groups and the cameras of mounted recordings; with the e-map cache as a
// member. Loaded after sign-in (groups, e-maps and mounts from the global data loader's
// preload, then Preload()), the POS devices also when the Transactions add-on is switched on (and
// dropped when it is switched off), kept current from push messages ("camUpdate", "camGrpUpdate",
// "iomodUpdate", "POSUpdate", "ipSpeakerUpdate", "ipSpeakerGrpUpdate") and from the server
// list's change reports. A large camera list loads in parallel parts when the session says so;
// when the parts disagree about the list ("idsHash"), the list loads again. The cameras of its
// replies are read on the reply thread and moved into the lists here; the lists they replace,
// and what the records were moved out of, are freed on a pool thread.
//
// Every device is listed twice: in the set of all servers and in its own server's set (the
// host's for server id 0). The lookups by server and id go through an index kept beside the
// lists, rebuilt after a change on the first lookup, so they do not walk the lists; their
// results are those of a walk in list order (the first record that matches).
//
// Reset (sign-out) aborts every request, empties every set and the e-map cache and clears the
// ready flags. GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <json/json.h>

#include <functional>
#include <memory>

#include "store/BorvAppsStatus.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/ItemIdentifier.h"
#include "store/StorePushLink.h"

class BorvEmapInfo;
class Destructible;

// Privilege bits of a camera for a user (bit value 1: live view).
typedef int CAM_PRIV_TYPE;
// Status of a device as the camera status codes number it.
typedef int DEVICE_STATUS;

class BorvSrcList : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDevTypeIoModule = 16;
    static constexpr int kDevTypePos = 256;

    explicit BorvSrcList(QObject *parent = nullptr);
    ~BorvSrcList() override;

    // ---- Source sets -------------------------------------------------------------------
    const BorvSrcInfo &GetAllServerSrc() const { return m_allServers; }
    const BorvSrcInfo &GetLocalSrc() const { return m_localHost; }
    const QMap<int, BorvSrcInfo> &GetRecSrcMap() const { return m_recServers; }
    const BorvSrcInfo &GetAllGroupSrc() const { return m_allGroups; }
    const QMap<int, BorvSrcInfo> &GetGroupSrcMap() const { return m_groups; }
    const QMap<int, BorvSrcInfo> &GetMountSrcMap() const { return m_mounts; }
    // How many times the device lists have changed (a camera's status included): what was built
    // from them stands while the count stays.
    quint64 GetChangeCount() const { return m_changeCount; }
    Json::Value GetMountSrcData() const { return m_mountData; }
    QList<BorvPosInfo> GetAllPosInfo() const { return m_allServers.posDevices; }
    QList<BorvIpSpeakerInfo> GetAllIpSpeakerInfo() const { return m_allServers.speakers; }
    QList<BorvIpSpeakerGrpInfo> GetIpSpeakerGrpInfoList() const { return m_localHost.speakerGroups; }
    // Whether the speaker groups were read from the server (their members, kept current by the
    // group pushes, then say which speakers are grouped; before, only the speakers' own flag).
    bool HasIpSpeakerGrpList() const { return m_speakerGroupsRead; }
    // The host's set for 0, a recording server's set, or an empty set.
    BorvSrcInfo GetServSrcInfo(int crvId) const;
    QString GetMountName(int mountId) const;
    int GetCamTotalCount() const;
    BorvSrcInfo GetLocalSrc(CAM_PRIV_TYPE mask) const;
    QMap<int, BorvSrcInfo> GetGroupSrcMap(CAM_PRIV_TYPE mask) const;

    // ---- E-maps (the member cache) -----------------------------------------------------
    BorvEmapInfo *GetEmapInfo() const;
    const QMap<int, QSharedPointer<Json::Value>> &GetEmapIdJsonMap() const;
    void GetEmapTreeIdSet(int emapId, QSet<int> &ids) const;
    bool IsEmapTreeHasItem(int emapId, const ItemIdentifier &item, bool includeRoot) const;
    void GetEmapTreeItemSet(int emapId, QSet<ItemIdentifier> &items) const;

    // ---- Device lookups (copies; a default record when nothing matches) ----------------
    // By id on host (a camera before a deleted one), else by id on its recording server.
    // crvId -1 searches all servers, 0 the host, above 0 that server; mountId > 0 a mount.
    BorvDevInfo GetCamInfo(int crvId, int idOnHost, int idOnRec, int mountId) const;
    // The lens parameters and mount type of the record GetCamInfo answers with, without its copy.
    void GetCamFisheye(int crvId, int idOnHost, int idOnRec, int mountId, FisheyeParameter &fisheye,
                       int &mountType) const;
    int GetCamMountType(int crvId, int idOnHost, int idOnRec, int mountId) const;
    BorvDevInfo GetIOModuleInfo(int crvId, int idOnHost, int idOnRec) const;
    BorvPosInfo GetPosInfo(int crvId, int idOnHost, int idOnRec) const;
    // Always among all servers; by id on host, else by owner server and id on it.
    BorvIpSpeakerInfo GetIpSpeakerInfo(int crvId, int idOnHost, int idOnRec) const;
    BorvIpSpeakerGrpInfo GetIpSpeakerGrpInfo(int id) const;
    QString GetCamName(int idOnHost) const;
    static bool IsCamLvAble(int crvId, int idOnHost, int idOnRec);

    // ---- Id conversions (the id unchanged for server 0; 0 when not found) --------------
    int GetCamIdOnHost(int crvId, int idOnRec) const;
    int GetCamIdOnRec(int crvId, int idOnHost) const;
    int GetIOModuleIdOnHost(int crvId, int idOnRec) const;
    int GetIOModuleIdOnRec(int crvId, int idOnHost) const;
    int GetPosIdOnHost(int crvId, int idOnRec) const;
    int GetPosIdOnRec(int crvId, int idOnHost) const;
    int GetIpSpeakerIdOnHost(int crvId, int idOnRec) const;
    int GetIpSpeakerIdOnRec(int crvId, int idOnHost) const;
    // deviceType 16: I/O module, 256: POS device, any other: camera.
    int GetDevIdOnHost(int crvId, int id, int deviceType) const;
    int GetDevIdOnRec(int crvId, int id, int deviceType) const;

    // ---- I/O ports ---------------------------------------------------------------------
    IOPortDevInfo GetIOPortInfo(bool isIoModule, int devId, int crvId, int portIdx) const;
    QString GetIOPortName(bool isIoModule, int devId, int crvId, int portIdx) const;
    int GetIOPortType(bool isIoModule, int devId, int crvId, int portIdx) const;
    int GetPairedCamId(bool isIoModule, int devId, int crvId, int portIdx) const;

    // ---- Other tests -------------------------------------------------------------------
    // A camera of all servers at host and port (decimal text), and for vendors other than
    // "ONVIF" also of vendor and model.
    bool IsCamExist(const QString &vendor, const QString &model, const QString &host,
                    const QString &port) const;
    bool HasLvFromCam() const;

    // ---- Readiness ---------------------------------------------------------------------
    bool IsAllSrcReady() const;
    bool IsReadyForSrcCmb() const;

    // ---- Loads -------------------------------------------------------------------------
    // After the desktop is shown: cameras, I/O modules, POS, speakers, speaker groups; their
    // ids (all parts of a split camera load) go into a group ending in SlotSrcListReady().
    QList<int> Preload();
    // Full reload: e-maps, I/O modules, cameras, groups, mounts, POS, speakers, speaker groups.
    QList<int> LoadSrcList();
    // "BORV.Vantory.Recording.Mount" "Load" v1 with the caller's parameters.
    int SendMntWebapi(const Json::Value &params);
    int CamGrpRefresh();
    // The e-map part of the global data loader's preload.
    void PreloadEmapBack(const Json::Value &data);
    void UpdateCameraStatus(int crvId, const QStringList &camIdsOnHost, DEVICE_STATUS status);
    void RetranslateUi();
    void Reset();

    // ---- Reply handlers (the global data loader hands its preload parts to some) -------
    void UpdateCamListBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void BatchCamListLoadBack(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void UpdateIOModuleBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void UpdateCamGrpBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void UpdateMntListBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void UpdatePosBack(bool success, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    void UpdateIpSpeakerBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void UpdateIpSpeakerGrpBack(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);

    // ---- Merging (full: the list replaces; partial: records are upserted by id) --------
    void UpdateCamList(const Json::Value &data, bool full);
    void DeleteCamList(const Json::Value &list);
    void UpdateIOModule(const Json::Value &data, bool full);
    void DeleteIOModule(const Json::Value &list);
    void UpdateCamGroup(const Json::Value &data, bool full);
    void DeleteCamGroup(const Json::Value &list);
    void UpdatePosList(const Json::Value &list);
    void DeletePosList(const Json::Value &list);
    void UpdateIpSpeakerList(const Json::Value &data, bool full);
    void DeleteIpSpeakerList(const Json::Value &list);
    void UpdateIpSpeakerGrpList(const Json::Value &data, bool full);
    void DeleteIpSpeakerGrpList(const Json::Value &list);

    // The parameters of a camera-list request.
    static Json::Value CamListParams();
    // Tests: called at the start of every reading of a camera-list reply, on the thread that
    // reads it (none when empty).
    static void SetCamReadHook(std::function<void()> hook);

signals:
    void SigAllSrcReady();
    void SigReadyForSrcCmb();
    void SigMntUpdateDone();
    void SigMntListModified();
    void SigEmapUpdated();
    void SigServerSynced(QList<int> ListUpdId, QList<int> ListDelId, QList<int> ListAddId,
                         QList<int> ListStsChangedId);
    void SigSrcListUpdated();
    // The POS devices were loaded whole, or dropped with the Transactions add-on.
    void SigPosListChanged();

public slots:
    void SlotUpdateSrcList(QList<int> ListUpdateId, QList<int> ListDelId, QList<int> ListAddId,
                           QList<int> ListStsChangedId);
    int SlotUpdateMntList();
    void SlotReloadByHomeMode();
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);
    void SlotSyncRecSrc();
    void SlotDeviceRefreshedDone();
    void SlotSrcListReady();
    // An add-on switched on or off mid-session: the Transactions add-on's devices load at once, or
    // go (every set drops them).
    void SlotServiceStatusChanged(ADDON_SERVICE service, bool enabled);
    // The app states loaded again (the main dialog asks after an add-on's service changed):
    // the Transactions app switched on or off loads or drops its devices.
    void SlotAppsStatusLoaded();

private:
    class Private;

    enum Ready
    {
        READY_CAM,
        READY_GROUP,
        READY_MOUNT,
        READY_USB,
        READY_IOMODULE,
        READY_POS,
        READY_SPEAKER,
        READY_SPEAKER_GRP,
        READY_COUNT
    };
    enum Request
    {
        REQ_IOMODULE,
        REQ_CAM,
        REQ_GROUP,
        REQ_MOUNT,
        REQ_POS,
        REQ_SPEAKER,
        REQ_SPEAKER_GRP,
        REQ_COUNT
    };

    // The record a lookup answers with, in place; null for the default record.
    const BorvDevInfo *FindCam(int crvId, int idOnHost, int idOnRec, int mountId) const;
    const BorvDevInfo *FindIOModule(int crvId, int idOnHost, int idOnRec) const;
    typedef void (BorvSrcList::*Back)(bool, const Json::Value &, const Json::Value &,
                                      QSharedPointer<Destructible>);
    int Send(Request req, const QString &api, const QString &method, int version, const Json::Value &params,
             Back back);
    // The camera list in one request or in parallel parts; returns every request id.
    QList<int> DoCameraLoad(const Json::Value &params);
    QList<int> SendCamListWebapi();
    int SendIOModuleWebapi();
    int SendCamGrpWebapi();
    int SendPosWebapi();
    // "BORV.Vantory.Transactions.Device" "Enum" of every device, whatever the app states say.
    int LoadPos();
    void DropPos();
    // Loads or drops the POS devices when on differs from what the list follows now.
    void FollowTransactionsApp(bool on);
    int SendIpSpeakerWebapi();
    int SendIpSpeakerGrpWebapi();
    // Mounts with null parameters when the user may see them, else the flag at once.
    int SendMntIfAllowed();
    // Puts ids in a new request group ending in slot; camera ids are also handed to a
    // restarted camera load.
    QObject *MakeGroup(const char *slot, const QList<int> &ids, const QList<int> &camIds);
    void AbortCameraParts();
    void ClearCameraLists();
    BorvSrcInfo &OwnSet(int crvId);
    BorvSrcInfo *FindSet(int crvId);
    // The host's set for 0, a listed recording server's set, else null.
    BorvSrcInfo *OwnSetIfPresent(int crvId);
    const BorvSrcInfo *FindSetConst(int crvId) const;
    void SyncServerAndNotify(const QList<int> &upd, const QList<int> &del, const QList<int> &add,
                             const QList<int> &sts);
    // Applies the parts of a record group; false when a present part has the wrong shape.
    bool HandleRecordGroup(const Json::Value &jsonData, const char *groupKey,
                           void (BorvSrcList::*update)(const Json::Value &, bool),
                           void (BorvSrcList::*remove)(const Json::Value &), bool &handled);
    // The speaker groups' form: the parts are applied without shape checks.
    void HandleUncheckedGroup(const Json::Value &jsonData, const char *groupKey,
                              void (BorvSrcList::*update)(const Json::Value &, bool),
                              void (BorvSrcList::*remove)(const Json::Value &));
    // Every change of a device list goes through here.
    void Changed();

    BorvSrcInfo m_allServers;
    BorvSrcInfo m_localHost;
    QMap<int, BorvSrcInfo> m_recServers;
    BorvSrcInfo m_allGroups;
    QMap<int, BorvSrcInfo> m_groups;
    QMap<int, BorvSrcInfo> m_mounts;
    Json::Value m_mountData;
    bool m_ready[READY_COUNT];
    // Whether the POS devices are wanted: the Transactions app was on at the last load, or switched on
    // since. Until the first load of the devices' family asked, an add-on change decides nothing (the
    // load reads the app's state itself).
    bool m_posWanted = false;
    bool m_posLoadStarted = false;
    bool m_speakerGroupsRead = false;
    int m_reqIds[REQ_COUNT];
    quint64 m_idsHash = 0;
    quint64 m_changeCount = 0;
    QMap<int, int> m_batchRequests;
    std::unique_ptr<Private> d;
};
