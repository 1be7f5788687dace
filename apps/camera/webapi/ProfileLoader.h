#pragma once
// The cameras, camera groups and all-cameras entries of the signed-in user's privilege profile
// ("BORV.Vantory.UserPrivilege" "LoadProfile" v1; journal source "WebApi/ProfileLoader"), for
// the camera tree of the batch edit. Refresh() emits SigBeforeRefresh, aborts a request still
// pending and asks again, so that only the last reply is reported: SigRefreshSuccess with the
// entries the user is authorised for (IsAuthorizedToUser: a camera or group the source store
// holds; other entries always), in the reply's order, or SigRefreshFailed with the generic error
// text. A reply without an "authCamList" array is a success with no entries; an entry that is
// not an object is skipped; at most kMaxEntries entries are read. GUI thread only.
//
//   connect(loader, &ProfileLoader::SigRefreshSuccess, table, &CamSelectTable::SlotAddCamera);
//   loader->Refresh();

#include <QList>
#include <QObject>
#include <QSharedPointer>

#include <json/forwards.h>

#include "player/camera/CamProfileData.h"

class Destructible;

class ProfileLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 200000;

    explicit ProfileLoader(QObject *parent);
    ~ProfileLoader() override;

    void Refresh();
    void Abort();
    int PendingRequest() const { return m_requestId; }

    void RefreshBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    // Every entry of "authCamList" the user is authorised for.
    static void ParseProfileData(const Json::Value &data, QList<CamProfileData> &list);
    static void ParseProfileData(const Json::Value &element, CamProfileData &record);

signals:
    void SigBeforeRefresh();
    void SigRefreshSuccess(QList<CamProfileData> CamList);
    void SigRefreshFailed(QString strMsg);

private:
    void PerformRefresh();

    int m_requestId = -1;
};
