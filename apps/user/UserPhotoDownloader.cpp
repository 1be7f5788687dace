#include "apps/user/UserPhotoDownloader.h"

#include <QSharedPointer>

#include "webapi/BorvWebApi.h"
#include "webapi/WebApiInfo.h"

UserPhotoDownloader::UserPhotoDownloader()
{
    m_webApi = new BorvWebApi(this, true);
    connect(m_webApi, &BorvWebApi::SigRequestProgress, this, &UserPhotoDownloader::SlotWriteToDevice);
    connect(m_webApi, &BorvWebApi::SigReplyHeaders, this, &UserPhotoDownloader::SlotReplyHeaders);
    connect(m_webApi, &BorvWebApi::SigFinished, this, &UserPhotoDownloader::SlotDownloadSucceeded);
}

void UserPhotoDownloader::SetParams(QIODevice *device, int serverId, const Json::Value &params,
                                    const BorvConnectionInfo &connection)
{
    m_device = device;
    m_serverId = serverId;
    m_params = params;
    m_connection = connection;
}

void UserPhotoDownloader::SlotStart()
{
    m_done.Acquire();
    m_start.Release();
    m_webApi->SlotSetDestinationInfo(m_connection);
    const QSharedPointer<WebApiInfo> request(
        new WebApiInfo(QStringLiteral("BORV.Vantory.PersonalSettings.Photo"), QStringLiteral("Load"), 1,
                       m_serverId, m_params, {}, {}, {}, nullptr, BorvWebApi::REDIRECT_IMAGE));
    m_webApi->SendWebApi(request);
}

void UserPhotoDownloader::SlotWriteToDevice(QByteArray data, qint64, qint64)
{
    if (m_refused || !m_device) {
        return;
    }
    if (m_written + data.size() > kMaxBytes) {
        m_refused = true;
        return;
    }
    m_written += m_device->write(data);
}

void UserPhotoDownloader::SlotReplyHeaders(int httpStatus, QByteArray, bool requestError)
{
    if (httpStatus >= 400 || requestError) {
        m_refused = true;
    }
}

void UserPhotoDownloader::SlotDownloadSucceeded(QNetworkReply::NetworkError code)
{
    DownloadEnded(code == QNetworkReply::NoError && !m_refused);
}

void UserPhotoDownloader::DownloadEnded(bool result)
{
    m_result = result;
    m_done.Release();
}

void UserPhotoDownloader::WaitResult(bool *result)
{
    m_start.Acquire();
    m_done.Acquire();
    *result = m_result;
    m_done.Release();
}

void UserPhotoDownloader::Semaphore::Acquire()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return m_count > 0; });
    --m_count;
}

void UserPhotoDownloader::Semaphore::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
    }
    m_wake.notify_one();
}
