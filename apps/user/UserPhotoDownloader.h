#pragma once
// One user photo download on a thread of its own: SlotStart (run by the thread's start) sends
// "BORV.Vantory.PersonalSettings.Photo" "Load" through the downloader's own worker, the body is
// written to the device piece by piece, and WaitResult, called on the job's thread, returns once
// the request has ended. The start semaphore makes sure SlotStart holds the done semaphore's only
// token before WaitResult waits for it, so the wait cannot pass before the request is sent.
// A reply counts as a photo only when it ended without a network error, with an HTTP status
// below 400 and no request-error header, and within kMaxBytes.

#include <json/json.h>
#include <QIODevice>
#include <QNetworkReply>
#include <QObject>

#include <condition_variable>
#include <mutex>

#include "webapi/BorvConnectionInfo.h"

class BorvWebApi;

class UserPhotoDownloader : public QObject
{
    Q_OBJECT
public:
    // A user photo is a small picture; a larger body is refused.
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

    UserPhotoDownloader();

    void SetParams(QIODevice *device, int serverId, const Json::Value &params,
                   const BorvConnectionInfo &connection);
    // Blocks until the download has ended; *result tells whether a photo arrived.
    void WaitResult(bool *result);
    void DownloadEnded(bool result);

public slots:
    void SlotStart();
    void SlotWriteToDevice(QByteArray data, qint64, qint64);
    void SlotReplyHeaders(int httpStatus, QByteArray, bool requestError);
    void SlotDownloadSucceeded(QNetworkReply::NetworkError code);

private:
    // A counting semaphore on the standard library's primitives, whose ordering the thread
    // checker sees (the hand-over covers the result and the device's bytes).
    class Semaphore
    {
    public:
        explicit Semaphore(int count) : m_count(count) {}
        void Acquire();
        void Release();

    private:
        std::mutex m_mutex;
        std::condition_variable m_wake;
        int m_count;
    };

    BorvWebApi *m_webApi = nullptr;
    Semaphore m_start{0};
    Semaphore m_done{1};
    QIODevice *m_device = nullptr;
    bool m_result = false;
    bool m_refused = false;
    qint64 m_written = 0;
    int m_serverId = 0;
    Json::Value m_params;
    BorvConnectionInfo m_connection;
};
