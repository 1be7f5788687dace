/*
 * Turns a finished request's raw reply into a result code and JSON stored on the shared
 * WebApiInfo, then invokes the callback's SlotCallback. SlotParseReply adds only the finishing
 * signal, which is emitted even for a null info.
 */
#include "webapi/BorvReplyParser.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallback.h"

void BorvReplyParser::SlotParseReply(WebApiInfoPtr pInfo)
{
    Parse(pInfo);
    emit SigParseFinished();
}

void BorvReplyParser::Parse(const WebApiInfoPtr &pInfo)
{
    QSharedPointer<Json::Value> value(new Json::Value());
    if (pInfo) {
        const bool hasCallback = !pInfo->GetCallback().isNull();
        const bool logReply = VTRY_LOG_ENABLED(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3);
        // A network error becomes code 400 with no parsing, and the callback still receives a null
        // JSON value. Without a callback, the body is parsed only when debug logging wants it.
        if (pInfo->GetNetworkError() != QNetworkReply::NoError) {
            pInfo->SetResultCode(400);
        } else if (hasCallback || logReply) {
            size_t cutListLength = 0;
            bool tooLarge = false;
            // Taken now, because the body may be emptied below.
            pInfo->SetParsedBytes(pInfo->GetReplyBody().size());
            size_t keptMax = 0;
            const char *keptList = hasCallback ? pInfo->GetCallback()->KeptList(keptMax) : nullptr;
            pInfo->SetResultCode(BorvWebApi::ParseReply(pInfo->GetReplyBody(), *value, &cutListLength, &tooLarge,
                                                        keptList, keptMax));
            pInfo->SetCutListLength(cutListLength);
            pInfo->SetRefusedAsLarge(tooLarge);
            // Only the parsed form is handed on: the text goes now, not with the request.
            if (hasCallback && pInfo->GetCallback()->IsJsonParseRequired())
                pInfo->SetReplyBody(QByteArray());
            if (logReply) {
                VTRY_LOG(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3, "Respond of [%s] : [%s] : [%d] is [%s]",
                         pInfo->GetApi().toUtf8().constData(), pInfo->GetMethod().toUtf8().constData(),
                         pInfo->GetVersion(), VTRYJson::WriteRedacted(*value).c_str());
            }
        }
        if (hasCallback) {
            pInfo->SetReplyJson(value);
            // The callback's own reading of a large reply is done here too, not on its thread.
            if (pInfo->GetResultCode() == 0)
                pInfo->GetCallback()->Prepare(*pInfo);
            // Runs directly when the callback lives on this thread, otherwise queued; the queued
            // copy of the shared pointer keeps the info alive until delivery.
            QMetaObject::invokeMethod(pInfo->GetCallback().data(), "SlotCallback", Qt::AutoConnection,
                                      Q_ARG(WebApiInfoPtr, pInfo));
        }
    }
}
