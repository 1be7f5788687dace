/*
 * Parses the address leniently, selects the session by server id and passes it to
 * BorvWebApi::ConfigureRequest, which applies it to the request under construction.
 */
#include "webapi/BorvNetworkRequest.h"

#include <QUrl>

#include "webapi/BorvWebApi.h"
#include "webapi/WebApiContext.h"

BorvNetworkRequest::BorvNetworkRequest(const QString &url, int serverId)
    : QNetworkRequest(QUrl(url, QUrl::TolerantMode))
{
    CrvSessionInfo session;
    if (serverId != 0) {
        session.sid = WebApiContext::GetServerInfo(serverId).GetSid();
    } else {
        session = WebApiContext::GetConnectionInfo().session;
    }
    BorvWebApi::ConfigureRequest(*this, session);
}
