#pragma once
// Store of the user's layouts on the signed-in server: the live-view layouts and the timeline
// layouts, with the sort setting of each list and of the layout combo box. Both lists are null
// until their first load; a failed load keeps them and still emits the update signal, so that
// listeners can stop waiting. Layout changes pushed by the server ("layoutUpdate",
// "timelineLayoutUpdate") are merged by id; sequence layouts keep only steps that name an
// ordinary layout, and every channel loses its "preview". The live-view layouts are asked
// again when the door, transactions or IP-speaker service changes.
//
// Reset (sign-out) aborts the running requests and sets both lists to null; the sort settings
// stay. GUI thread only.

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

#include "store/BorvAppsStatus.h"
#include "store/BorvSortInfo.h"
#include "store/StorePushLink.h"

class Destructible;

class BorvLayoutInfo : public QObject
{
    Q_OBJECT
public:
    explicit BorvLayoutInfo(QObject *parent = nullptr);
    ~BorvLayoutInfo() override;

    const Json::Value &GetLiveviewLayoutData() const { return m_lvLayouts; }
    Json::Value GetTimelineLayoutData() const { return m_tlLayouts; }
    QString GetLiveviewLayoutNameById(int id) const;
    BorvSortInfo GetLvLayoutSortInfo() const { return m_lvSort; }
    BorvSortInfo GetTlLayoutSortInfo() const { return m_tlSort; }
    BorvSortInfo GetLayoutCmbSortInfo() const { return m_cmbSort; }
    void UpdateLvLayoutSortInfo(const BorvSortInfo &info) { m_lvSort = info; }
    void UpdateTlLayoutSortInfo(const BorvSortInfo &info) { m_tlSort = info; }

    // "BORV.Vantory.Layout" "List" v2 for the live view (appType 0) or the timeline (1).
    int UpdateLvLayout();
    int UpdateTlLayout();
    // "BORV.Vantory.Layout" "LayoutLoad" v2 of the automatic layout (id 0); the reloaded layout
    // is reported by SigLvLayoutModified([0], []), a failure by SigAutoLayoutLoadFailed.
    int ReloadAutoLayout();
    void Reset();

    // Removes "preview" from every channel and from the camera list of group channels.
    static void FilterPreviewFromLayout(Json::Value &layout);
    // Sequence layouts (type 0) keep, in order, only the steps that name a layout of the map
    // whose type is neither -1 nor 0, each named after that layout.
    static void FilterInvalidChannel(QMap<int, Json::Value *> &layouts);
    // Merges updates (by id, ascending) into list and drops the deleted ids; a deleted
    // default layout hands the mark to the first layout that remains.
    static void UpdateStore(Json::Value &list, QMap<int, Json::Value> &updates, QList<int> &deletedIds);

    // Reply handlers (public for tests).
    void LoadLiveviewLayoutListDone(bool ok, const Json::Value &data, const Json::Value &params,
                                    QSharedPointer<Destructible> owner);
    void LoadTimelineLayoutListDone(bool ok, const Json::Value &data, const Json::Value &params,
                                    QSharedPointer<Destructible> owner);
    void LoadAutoLayoutBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

signals:
    void SigLvLayoutUpdated();
    void SigLvLayoutModified(QList<int> ListUpdId, QList<int> ListDelId);
    void SigTlLayoutUpdated();
    // ReloadAutoLayout failed (or answered no layout); the text says why.
    void SigAutoLayoutLoadFailed(const QString &errorText);

public slots:
    void SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData);
    void SlotServiceStatusChanged(ADDON_SERVICE Service);

private:
    int Send(int &reqId, const char *method, const Json::Value &params,
             void (BorvLayoutInfo::*back)(bool, const Json::Value &, const Json::Value &,
                                          QSharedPointer<Destructible>));

    int m_lvReqId = 0;
    int m_tlReqId = 0;
    int m_autoReqId = 0;
    Json::Value m_lvLayouts;
    Json::Value m_tlLayouts;
    BorvSortInfo m_lvSort;
    BorvSortInfo m_tlSort;
    BorvSortInfo m_cmbSort;
};
