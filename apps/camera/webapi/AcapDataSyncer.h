#pragma once
// Asks a recording server to fetch the current regions of a camera's analytics applications from
// the camera again ("BORV.Vantory.Camera.Event" "AppSyncData"). SigBeforeSync goes out before the
// request, SigSynced with an empty text on success or the error text on failure. At most one
// request is pending: a new sync aborts the older one (so does destruction). GUI thread only.

#include <json/json.h>

#include <QObject>
#include <QSharedPointer>
#include <QString>

class Destructible;

class AcapDataSyncer : public QObject
{
    Q_OBJECT
public:
    explicit AcapDataSyncer(QObject *parent = nullptr);
    ~AcapDataSyncer() override;

    void SyncDisplayData(const int &serverId, const int &camId);
    bool CheckParams() const;
    void SyncDisplayDataBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);

    int GetPendingRequest() const { return m_pendingRequest; }
    const Json::Value &GetParams() const { return m_params; }

signals:
    void SigBeforeSync();
    void SigSynced(const QString &strErrorMessage);

private:
    Json::Value m_params;
    int m_pendingRequest = 0;
};
