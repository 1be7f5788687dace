#pragma once
// The model behind the audio pattern app and its editor: the list of audio patterns stored on
// the app window's recording server, and every request of both to "BORV.Vantory.AudioPattern"
// (version 1): "List", "Upload" of a sound file, "Set", "Delete", and "Cancel" of the temporary
// sounds an editor leaves behind. Uploads and cancels go to the signed-in server (0), the rest
// to the app's server, read once from the window at construction.
//
// Contract: one pending request per kind (list, upload, delete, commit): a new one aborts the
// old, each reply handler clears its slot first, and destruction aborts them all (cancels are
// left to run). A list reply replaces the cached list only when consistent (its "total" equals
// its array's size); a failed or inconsistent reply sets the record count to -1 and keeps the
// old list, so the table still shows it while every lookup by id fails. Every list reply ends in
// SigDataRefreshed; every upload ends in one SigUploadDone; every commit in one SigCommitDone
// followed by a reload. A sound file is read only by the upload's body, and only when it is not
// larger than AudioPatternRules::kMaxUploadBytes. Failures are logged ("audiopattern") and never
// shown here. GUI thread only, replies included.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QSharedPointer>
#include <json/json.h>

class AudioPatternInfo;
class Destructible;
class QWidget;

class AudioPatternController : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kApi = "BORV.Vantory.AudioPattern";

    // The app window: its server id is read once (0 without an app window).
    explicit AudioPatternController(QWidget *window);
    // For tests and the gallery: a controller of server `crvId`.
    AudioPatternController(int crvId, QObject *parent);
    ~AudioPatternController() override;

    const Json::Value &GetAudioData() const { return m_records; }
    int GetRecordCount() const { return m_count; }
    void GetAdoPatternInfo(AudioPatternInfo &info) const;
    const Json::Value &GetJsonParamById(int id) const;
    int GetCrvId() const { return m_crvId; }

    void UploadAudio(const QString &path);
    void CommitAudioPattern(const Json::Value &params);
    void DeleteAudioPattern(const QStringList &ids);
    void CancelUploadedFile(const QString &uploadFileName);
    void CancelUploadedRec(qint64 startRecTime);
    void CancelAllUploaded(const QString &uploadFileName, qint64 startRecTime);

    // Reply handlers (public for the gallery, which feeds replies of its own).
    void ListCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void UploadCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void CommitCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void DeleteCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void CancelFileCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);

    // Whether a request of that kind is pending (tests).
    bool IsListPending() const { return m_listReq != 0; }
    bool IsUploadPending() const { return m_uploadReq != 0; }

signals:
    void SigStartLoading();
    void SigDataRefreshed();
    void SigUploading();
    void SigUploadDone(bool blSuccess, QString strFileName, int length);
    void SigCommitDone(bool blSuccess);

public slots:
    void SlotRefreshData();

private:
    void SendCancel(const Json::Value &params);

    Json::Value m_records{Json::arrayValue};
    int m_count = -1;
    const Json::Value m_empty;
    int m_listReq = 0;
    int m_uploadReq = 0;
    int m_deleteReq = 0;
    int m_commitReq = 0;
    int m_crvId = 0;
};
