#include "desktop/standin/RangeExportWorker.h"

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"

RangeExportWorker::RangeExportWorker(QWidget *app, const DownloadInfo &info) : m_app(app), m_info(info)
{
    SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("RangeExport"), 6, m_info.m_CrvId,
               m_info.m_JsonParams,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RangeExportWorker>(
                   this, &RangeExportWorker::RangeExportBack)));
}

void RangeExportWorker::RangeExportBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_ERROR, "Failed to RangeExport");
        emit SigRangeExportError(GetErrorCodeInt(data), GetErrorMsg(data));
        emit SigRangeExportFailed();
        deleteLater();
        return;
    }
    m_exportId = JsonIn(data, "dlid", 0);
    emit SigRangeExportProcessing();
    // The real worker lives on with its progress window; this one has nothing more to do.
    deleteLater();
}
