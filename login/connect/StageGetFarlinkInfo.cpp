#include "login/connect/StageGetFarlinkInfo.h"

#include <QRegularExpression>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "login/RelaySettings.h"
#include "login/connect/Farlink.h"

void ConnectionFinder::StageGetFarlinkInfo::Go()
{
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Go StageGetFarlinkInfo!");
    if (m_manager->serverInfoFound) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "farlink found. [%s]",
                 m_manager->clientIp.toUtf8().constData());
        return;
    }
    static const QRegularExpression kFarlinkId(QStringLiteral("\\A[a-zA-Z0-9\\-]+\\z"));
    if (!kFarlinkId.match(m_input).hasMatch()) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_DEBUG, "Invalide farlink id and alias. [%s]",
                 m_input.toUtf8().constData());
        return;
    }
    if (FarlinkGetServerInfo(m_input, m_manager->serverInfo, m_manager->clientIp) == 0) {
        m_manager->serverInfoFound = true;
        m_manager->farlinkIdResolved = true;
        m_manager->SetError(FIND_ERR_NO_CONNECTION);
    } else {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "GetServerInfo(%s) failed", m_input.toUtf8().constData());
    }
}

int ConnectionFinder::StageGetFarlinkInfo::FarlinkGetServerInfo(const QString &id, Json::Value &serverInfo,
                                                                QString &clientIp)
{
    const QByteArray idText = id.toUtf8();
    Farlink farlink;
    farlink.SetServiceHttps(m_https);
    if (m_aborter)
        QObject::connect(m_aborter, &AutoConnAborter::SigAbort, &farlink, &Farlink::SigAbortRequest);
    farlink.SetControlServerAddr(m_useChinaFrontEnd ? RelaySettings::RegionalFrontEndHost()
                                                    : RelaySettings::GlobalFrontEndHost());
    farlink.SetServerId(id);
    if (!farlink.GetServerInfo(serverInfo, clientIp)) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR,
                 "Farlink: failed to get server info for '%s' from global server.", idText.constData());
        m_manager->SetError(FIND_ERR_FARLINK_UNREACHABLE);
        return -1;
    }
    if (!serverInfo.isObject() || !serverInfo.isMember("errno")) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Farlink: expect field 'errno'");
        m_manager->SetError(FIND_ERR_FARLINK_REPLY);
        return -1;
    }
    unsigned lastErrno = Farlink::GetErrno(serverInfo);
    if (lastErrno == 0) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO,
                 "Farlink: Successfully get server info for '%s' from global server", idText.constData());
        return 0;
    }
    VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO,
             "Farlink: Failed to get server info for '%s' from global server [errno = '%u']",
             idText.constData(), lastErrno);
    if (!serverInfo.isMember("sites")) {
        m_manager->SetFarlinkError(lastErrno);
        return -1;
    }
    const Json::Value sites = serverInfo["sites"];
    if (!sites.isArray()) {
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Farlink: invalid response, expecting 'sites' as an array");
        m_manager->SetError(FIND_ERR_FARLINK_REPLY);
        return -1;
    }
    for (const Json::Value &entry : sites) {
        // A cancelled search asks no further site.
        if (m_aborter && m_aborter->ShouldAbort())
            return -1;
        if (!entry.isString())
            continue;
        const QString site = QString::fromStdString(entry.asString());
        const QByteArray siteText = site.toUtf8();
        farlink.SetControlServerAddr(site);
        if (!farlink.GetServerInfo(serverInfo, clientIp)) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Farlink(%s@%s): Failed to get server info.",
                     idText.constData(), siteText.constData());
            m_manager->SetError(FIND_ERR_FARLINK_UNREACHABLE);
            continue;
        }
        if (!serverInfo.isObject() || !serverInfo.isMember("errno")) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Farlink(%s@%s): Expect field 'errno'.",
                     idText.constData(), siteText.constData());
            m_manager->SetError(FIND_ERR_FARLINK_REPLY);
            return -1;
        }
        const unsigned siteErrno = Farlink::GetErrno(serverInfo);
        if (siteErrno == 0) {
            VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO, "Farlink(%s@%s): Successfully get server info.",
                     idText.constData(), siteText.constData());
            return 0;
        }
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_INFO,
                 "Farlink: Failed to get server info for '%s' from server '%s'", idText.constData(),
                 siteText.constData());
        lastErrno = siteErrno;
    }
    m_manager->SetFarlinkError(lastErrno);
    return -1;
}
