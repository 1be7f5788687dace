#pragma once
// The layouts of one archiving task as its server stores them: "Layout" "List" v2 (timeline
// layouts of the archive), then "Layout" "LayoutLoad" v2 for their detailed cameras and the time
// of each layout's latest archived recording. The detail replaces every camera channel of a
// layout that it matches (item type 0, same server, camera, region and archive, mount 0), keeping
// the channel's place ("location", "idOnHost"); a layout's "lastRecTm" is copied in.
// SigArchLayoutListFetched reports the list, patched as far as the replies allowed (an archive
// without layouts reports twice: once at once, once after its empty detail reply).
//
// At most one request runs at a time: a new fetch aborts the running one; so does destruction.
// Replies are read through the typed JSON helpers. GUI thread only.

#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

class Destructible;

class ArchLayoutFetcher : public QObject
{
    Q_OBJECT
public:
    ArchLayoutFetcher(QObject *parent, int archId);
    ~ArchLayoutFetcher() override;

    void FetchLayoutList();
    void Abort();
    bool IsFetchingLayout() const { return m_ReqId != 0; }
    int GetArchId() const { return m_ArchId; }
    const Json::Value &GetLayoutList() const { return m_LayoutList; }

    // "LayoutLoad" v2 parameters: "appType" 1, "idList" (the ids joined by ","), "archId", and
    // "getLastRecTm" true for an archive.
    static Json::Value MakeLayoutLoadParams(const QList<int> &ids, int archId);
    // Replaces the camera channels of layouts that the detailed camera matches.
    static void UpdateChByDetailInfo(Json::Value &layouts, const Json::Value &camera);
    // Copies a detail layout's "lastRecTm" to the first layout of the same id.
    static void SetLayoutLastRecTime(Json::Value &layouts, const Json::Value &detail);

signals:
    void SigArchLayoutListFetched(bool blSuccess, Json::Value jsonLayoutList);

public slots:
    void SlotFetchLayoutListDone(bool ok, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible> owner);
    void SlotFetchDetailChListByCrvDone(bool ok, const Json::Value &data, const Json::Value &params,
                                        QSharedPointer<Destructible> owner);

private:
    void FetchLayoutDetail();
    void LoadDetailChList(const QList<int> &ids);

    int m_ArchId = 0;
    int m_ReqId = 0;
    Json::Value m_LayoutList;
};
