#pragma once
// STAND-IN: the snapshot of the device page, replaced by the probes' issue's SnapshotLoader
// (same name and members, which adds the saved-camera form). Asks the recording server for one
// still image of the camera with the typed settings ("BORV.Vantory.CameraCap" "GetSnapshot" v2
// with "jsonResponse", "password" encrypted) and reports the error text (empty on success) and
// the image, null when the reply held none that decodes ("img" in Base64, "contentType" as the
// format hint or else the data's own). A new request aborts the one pending. GUI thread only.

#include <QImage>
#include <QObject>
#include <QSharedPointer>

#include <json/forwards.h>

class CapRefreshParams;
class Destructible;

class SnapshotLoader : public QObject
{
    Q_OBJECT
public:
    SnapshotLoader(QObject *parent, const int &crvId);
    ~SnapshotLoader() override;

    void LoadSnapshot(const CapRefreshParams &params);
    int PendingRequest() const { return m_requestId; }
    int GetCrvId() const { return m_crvId; }

    void LoadSnapshotBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigLoaded(const QString &strErrorMessage, const QImage &SnapshotImage);

private:
    int m_crvId;
    int m_requestId = 0;
};
