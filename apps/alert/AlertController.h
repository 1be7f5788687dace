#pragma once
// The data side of an alert list (the live view's alert panel, the alert history): which
// cameras, I/O modules, point-of-sale devices and analytics tasks the current layout shows, the
// alert events of those devices loaded from the server newest first, kept current by small
// update loads, and the list actions (lock, unlock, delete the chosen alerts, delete all that
// match a filter, download their recordings). It owns no widget: it asks its owner to mask and
// unmask the list and hands every (re)loaded list over with SigEventLoad.
//
// Contract:
// - Load keeps its parameters; LoadUpdate, the reload after an action and a reload that an
//   update needs reuse them. A full load replaces the per-server update sequences with those of
//   its records; update loads only raise them.
// - A record is the same alert as another when its server ("crvId"), device type ("devType")
//   and id agree: a central-management host's recording servers repeat alert ids. A deletion
//   that names an id found on rows of more than one server makes a full reload instead.
// - A reply without a valid "auInfo" changes nothing and emits nothing. Every masked request ends
//   with one SigUnmask, success or failure; a successful action starts a masked reload.
// - The selected rows carry the recording item roles: 256 alert id, 257 device type, 258 the
//   alert's server.
//
// Threads: GUI thread only; replies arrive there through the stores and callback adapters. Each
// store's new load aborts its pending one, so at most one full and one update load are in flight.

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>

#include <json/json.h>

#include <memory>

#include "store/BorvDevInfo.h"
#include "store/EmapUtils.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiStore.h"

class AlertController : public QObject
{
    Q_OBJECT
public:
    AlertController(QObject *parent, bool blIncludeCamera);
    ~AlertController() override;

    void SetLayoutData(const Json::Value &layout);
    const Json::Value &GetLayoutData() const;
    void Load(bool blMask, Json::Value params);
    void LoadUpdate();
    void AbortUpdateEvent();
    // Drops the list load and the update still on their way (a page that forgets its rows must
    // not be refilled by a late answer); a masked load is unmasked.
    void AbortLoad();
    void Lock(QList<QModelIndex> indexes, bool blLock, bool blMask);
    void Delete(QList<QModelIndex> indexes, bool blMask);
    void DeleteAll(Json::Value params);
    void Download(QList<QModelIndex> indexes);

    // The devices of one kind (0 cameras, 3 I/O modules, 4 point-of-sale devices, 14 analytics
    // tasks) that the layout shows, in layout order, each once.
    QList<BorvDevInfo> GetItemInfos(EMAP_ITEM_TYPE kind) const;
    // The servers of those devices, ascending by id; servers not in the server list are left out.
    QList<BorvServerInfo> GetItemServers() const;
    // The base of every "Enum" and "Clear": the device lists of the layout.
    Json::Value GetRequestParams() const;

    BorvWebApiStore *GetStore() const;
    BorvWebApiStore *GetUpdateStore() const;
    // Per server id, the highest "update_time" seen; and the last accepted "auInfo" timestamp.
    QMap<int, qint64> GetUpdateSequences() const;
    qint64 GetActionTimestamp() const;
    const Json::Value &GetLoadParams() const;

    // Newest first: a's "startTime" is greater than b's.
    static bool RecordLessThan(const QSharedPointer<Record> &a, const QSharedPointer<Record> &b);

signals:
    void SigMask();
    void SigUnmask();
    void SigEventLoad(const BorvWebApiStore *pStore, const RecordPtrList &Records);

public slots:
    void SlotStoreApiCallback(const RecordPtrList &Records, bool blSuccess);
    void SlotEventLoaded(const BorvWebApiStore *pStore, const RecordPtrList &Records);
    void SlotUpdateEventLoaded(const BorvWebApiStore *pStore, const RecordPtrList &Records);

private:
    void ApiCallback(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

    class Private;
    std::unique_ptr<Private> d;
};
