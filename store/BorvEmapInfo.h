#pragma once
// Cache of the e-maps of the signed-in server: each e-map's record (with the items placed on
// it, an item may itself be an e-map) held by shared pointer, so that a reader keeping a
// record sees later push updates of it (they replace the content in place). Answers tree
// questions over nested e-maps: the e-maps reachable from one, the devices placed anywhere in
// that tree, whether a device shows in it; cycles of e-maps placed on each other end the walk.
//
// A member object of the source list (BorvSrcList), which loads it, hands it the e-map part of
// the preload, resets it and relays SigEmapUpdated(). Reset aborts a running load and empties
// the cache. GUI thread only.

#include <QMap>
#include <QObject>
#include <QSet>
#include <QSharedPointer>

#include <json/json.h>

#include "store/ItemIdentifier.h"
#include "store/StorePushLink.h"

class Destructible;

class BorvEmapInfo : public QObject
{
    Q_OBJECT
public:
    BorvEmapInfo();
    ~BorvEmapInfo() override;

    // "BORV.Vantory.Emap" "List" v1; returns the request id (a running one is aborted).
    int List();
    // The "emapData" of the global data loader's preload, taken as a successful list reply.
    void PreloadBack(const Json::Value &data);
    QMap<int, QSharedPointer<Json::Value>> &GetMap() { return m_emaps; }
    const QMap<int, QSharedPointer<Json::Value>> &GetMap() const { return m_emaps; }

    // Adds the ids of the e-map tree under emapId (depth first; an e-map without "item" is
    // logged and left out).
    void GetEmapTreeIdSet(int emapId, QSet<int> &ids) const;
    // Adds the keys of every device placed on the tree whose server is known.
    void GetEmapTreeItemSet(int emapId, QSet<ItemIdentifier> &items) const;
    // Whether a visible item of the tree (without the root when includeRoot is false) names
    // the same device as item, with a matching digital-input port.
    bool IsEmapTreeHasItem(int emapId, const ItemIdentifier &item, bool includeRoot) const;
    // The key of one placed item.
    static ItemIdentifier EmapItem2Identifier(const Json::Value &item);

    // Sign-out: aborts a running load and empties the cache.
    void Reset();

    // The list reply (public for the loader's preload path and for tests).
    void ListBack(bool ok, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigEmapUpdated();

public slots:
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);

private:
    // The items of one e-map of a tree walk; none (logged) when the e-map is missing.
    const Json::Value &TreeItems(int emapId) const;
    // Stores the first count elements of list (bounded by its size) by their "id".
    void StoreRecords(const Json::Value &list, int count);
    // Stores one record by its "id"; a stored record of that id is changed in place.
    void StoreRecord(const Json::Value &element);

    int m_reqId = 0;
    QMap<int, QSharedPointer<Json::Value>> m_emaps;
};
