#pragma once
// One still image of a camera through the recording server (journal source
// "WebApi/SnapshotLoader"): "BORV.Vantory.CameraCap" "GetSnapshot" v2 with "jsonResponse", the
// password sent encrypted, answered with "contentType" (a MIME type, the decoding hint) and the
// image in Base64 ("img"). Two forms: with the connection settings typed in a form (the camera
// editor's device page, after a successful connection test), or for a saved camera given by
// server and camera id, whose settings the loader reads first through its own CamInfo.
//
//   SnapshotLoader *loader = new SnapshotLoader(page, crvId);
//   connect(loader, &SnapshotLoader::SigLoaded, page, &DeviceEdit::SlotSnapshotLoaded);
//   loader->LoadSnapshot(page->GetCapRefreshParams());
//
// SigLoaded carries the error text (empty when the request succeeded) and the image, null when
// the reply held none that decodes (invalid Base64, bytes of no image, more than kMaxImageBytes)
// or the request failed. A new request aborts the one pending, so only the newest answer
// arrives; the destructor aborts it too. The password never reaches the journal. GUI thread
// only; the image is decoded on it.

#include <QImage>
#include <QObject>
#include <QSharedPointer>

#include <json/forwards.h>

class CamInfo;
class CapRefreshParams;
class Destructible;

class SnapshotLoader : public QObject
{
    Q_OBJECT
public:
    // The largest Base64 text of an image taken: a larger one gives the null image.
    static const int kMaxImageBytes = 32 * 1024 * 1024;

    SnapshotLoader(QObject *parent, const int &crvId);
    ~SnapshotLoader() override;

    void LoadSnapshot(const CapRefreshParams &params);
    // A saved camera: refreshes the loader's camera record, then asks for the image with its
    // saved settings (SlotCamInfoRefresh).
    void LoadSnapshot(const int &crvId, const int &camId);
    // The loader's camera record, made on first use.
    CamInfo *GetCamInfo();
    int PendingRequest() const { return m_requestId; }
    int GetCrvId() const { return m_crvId; }

    // The image of a reply's data; null when it holds none that decodes.
    static QImage DecodeSnapshot(const Json::Value &data);

    void LoadSnapshotBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigLoaded(const QString &strErrorMessage, const QImage &SnapshotImage);

public slots:
    void SlotCamInfoRefresh(bool blSuccess, QString strErrorMessage);

private:
    int m_crvId;
    int m_camId = 0;
    int m_requestId = 0;
    CamInfo *m_camInfo = nullptr;
};
