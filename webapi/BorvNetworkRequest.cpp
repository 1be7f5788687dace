#include "webapi/BorvNetworkRequest.h"

#include <QUrl>

#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApi.h"

BorvNetworkRequest::BorvNetworkRequest(const QString &url, int serverId)
    : QNetworkRequest(QUrl(url, QUrl::TolerantMode))
{
    CrvSessionInfo session;
    if (serverId != 0) {
        session.sid = GlobalStore::GetServerList()->GetServerInfo(serverId).GetSid();
    } else {
        session = GlobalStore::GetGlobalInfo()->GetConnectionInfo().session;
    }
    BorvWebApi::ConfigureRequest(*this, session);
}
