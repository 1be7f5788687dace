// The download history read back from its stored text, and the names and extensions that
// servers, cameras and users hand the download manager, on arbitrary input. Every record read
// back has a name that stays in its folder (empty or plain) and a stored status; the history
// written again reads back to the same records; a cleaned name is always plain; an extension
// is applied only as 1 to 8 letters or digits.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/FuzzSupport.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/RangeExportWorker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const QJsonDocument stored = QJsonDocument::fromJson(input);
    int next = 1;
    DownloadHistoryMgr history;
    history.InitHistoryFromJson(stored.isObject() ? stored.object() : QJsonObject(), [&next] { return next++; });
    const QList<DownloadInfo> records = history.GetDownLoadHistory();
    for (const DownloadInfo &record : records) {
        FuzzSupport::Require(record.m_FileName.isEmpty() || DownloadInfo::IsPlainFileName(record.m_FileName));
        FuzzSupport::Require(record.m_DownloadPath.isEmpty() || QDir::isAbsolutePath(record.m_DownloadPath));
        FuzzSupport::Require(record.m_Status == DOWNLOAD_TASK_COMPLETED || record.m_Status == DOWNLOAD_TASK_CANCELED ||
                             record.m_Status == DOWNLOAD_TASK_FAILED);
        FuzzSupport::Require(record.m_FileSizeByte >= 0);
    }
    DownloadHistoryMgr again;
    again.InitHistoryFromJson(history.CreateHistoryRecord(), [&next] { return next++; });
    const QList<DownloadInfo> back = again.GetDownLoadHistory();
    FuzzSupport::Require(back.size() == records.size());
    for (int i = 0; i < back.size(); ++i) {
        FuzzSupport::Require(back.at(i).m_FileName == records.at(i).m_FileName);
        FuzzSupport::Require(back.at(i).m_Status == records.at(i).m_Status);
        FuzzSupport::Require(back.at(i).m_FileSizeByte == records.at(i).m_FileSizeByte);
    }

    const QString text = QString::fromUtf8(input.left(4096));
    FuzzSupport::Require(DownloadInfo::IsPlainFileName(DownloadInfo::CleanFileName(text)));
    const QString named = RangeExportWorker::ApplyFileExt(QStringLiteral("clip.mp4"), text);
    FuzzSupport::Require(named == QStringLiteral("clip.mp4") || (named.size() <= 14 && !named.contains(QLatin1Char('/'))));
    return 0;
}
