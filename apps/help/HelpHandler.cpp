/*
 * Turns a keyword into the JSON parameters of the online or the offline search, sends them through
 * one shared method and passes the reply on as a signal. The request id is the only state: above
 * zero while a reply is awaited and zero otherwise, so it is both the busy flag and the handle for
 * aborting.
 */
#include "apps/help/HelpHandler.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/HelpUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

HelpHandler::HelpHandler(QObject *parent) : QObject(parent)
{
}

HelpHandler::~HelpHandler()
{
    // The callback was made with a pointer to this object, so a request still pending is aborted
    // before the object is gone.
    if (m_searchReqId > 0) {
        AbortReq(m_searchReqId);
    }
}

void HelpHandler::Send(const char *api, const char *method, const Json::Value &params)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Send search online web api, params = [%s]",
             VTRYJson::WriteRedacted(params).c_str());
    if (m_searchReqId > 0) {
        AbortReq(m_searchReqId);
        m_searchReqId = 0;
    }
    m_searchReqId = SendWebApi(QLatin1String(api), QLatin1String(method), 1, 0, params,
                               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HelpHandler>(
                                   this, &HelpHandler::SearchBack)));
}

void HelpHandler::SearchOnline(const QString &keyword)
{
    Json::Value params = HelpUtils::GetOnlineBaseParam(true);
    params["query"] = keyword.toStdString();
    Send("BORV.Vantory.Help", "GetSearchResult", params);
}

void HelpHandler::SearchOffline(const QString &keyword)
{
    Json::Value params(Json::objectValue);
    params["action"] = "search";
    params["lang"] = HelpUtils::GetHelpSupportedLanguage().toStdString();
    params["type"] = "help";
    params["query"] = keyword.toStdString();
    Send("BORV.Vantory.GlobalSearch", "Search", params);
}

void HelpHandler::SearchBack(bool success, const Json::Value &data, const Json::Value &,
                             QSharedPointer<Destructible>)
{
    // Cleared before the signal, so a slot that starts the next search from it finds no request to
    // abort.
    m_searchReqId = 0;
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Search online back, success = [%d], response = [%s]",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    emit SigSearchDone(success, data);
}
