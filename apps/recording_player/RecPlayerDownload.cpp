/*
 * Turns the data roles of a playlist item into a DownloadInfo in one pass. The fields common to
 * all downloads are filled first; then a recording or analytics item that is not direct gets its
 * time range and returns early, and a direct one is changed into a part download.
 */
#include "apps/recording_player/RecPlayerDownload.h"

#include <QStandardItem>

#include <cmath>

#include "apps/recording/RecUtils.h"
#include "desktop/download/DownloadInfo.h"

namespace RecPlayerDownloadFile {

// 64-bit, because 3000 MB is already 3145728000 bytes, beyond a 32-bit int.
constexpr qint64 kBytesPerMb = 1048576;

}  // namespace RecPlayerDownloadFile
using namespace RecPlayerDownloadFile;

// `clipWindow` may be null and is cleared before any return. A null item gives a default
// DownloadInfo.
DownloadInfo RecPlayerDownload::BuildInfo(const QStandardItem *item, bool *clipWindow)
{
    DownloadInfo info;
    if (clipWindow) {
        *clipWindow = false;
    }
    if (!item) {
        return info;
    }
    const int kind = item->data(REC_ROLE_EVENT_TYPE).toInt();
    info.m_FileType = DOWNLOAD_FILE_RECORDING;
    info.m_FileName = RecUtils::GetDownloadName(item->data(REC_ROLE_DOWNLOAD_NAME).toString(),
                                                item->data(REC_ROLE_START_TIME).toUInt(),
                                                static_cast<REC_EVENT_TYPE>(kind));
    info.m_CrvId = item->data(REC_ROLE_PLAY_CRV_ID).toInt();
    const double megabytes = item->data(REC_ROLE_SIZE).toDouble();
    // Fractions are dropped before multiplying: 12.7 gives 12 MB, 12582912 bytes, and 0.5 gives 0.
    // Negative or non-finite sizes give 0.
    info.m_FileSizeByte = std::isfinite(megabytes) && megabytes > 0 ? static_cast<qint64>(megabytes) * kBytesPerMb : 0;
    Json::Value &params = info.m_JsonParams;
    params = Json::Value(Json::objectValue);
    params["eventId"] = item->data(REC_ROLE_ID).toInt();
    params["archId"] = item->data(REC_ROLE_ARCH_ID).toInt();
    params["recEvtType"] = kind;
    const bool direct = item->data(REC_ROLE_DIRECT_DOWNLOAD).toBool();
    const qint64 start = item->data(REC_ROLE_START_TIME).toLongLong();
    const qint64 stop = item->data(REC_ROLE_STOP_TIME).toLongLong();
    if ((kind == REC_EVENT_RECORDING || kind == REC_EVENT_IVA) && !direct) {
        params["StartTime"] = Json::Int64(start);
        params["StopTime"] = Json::Int64(stop);
        params["FilePrefix"] = item->data(REC_ROLE_DOWNLOAD_NAME).toString().toStdString();
        if (clipWindow) {
            *clipWindow = true;
        }
        return info;
    }
    if (direct) {
        info.m_FileType = DOWNLOAD_FILE_RECORDING_PART;
        info.m_DownloadPath.clear();
        // Seconds become milliseconds: an offset of 5 gives 5000, and a start of 100 with a stop
        // of 130 gives a play time of 30000.
        params["offsetTimeMs"] = Json::Int64(item->data(REC_ROLE_OFFSET_TIME).toLongLong() * 1000);
        params["playTimeMs"] = Json::Int64((stop - start) * 1000);
    }
    return info;
}
