#include "webapi/BorvServerInfo.h"

void BorvServerInfo::Reset()
{
    m_crvId = 0;
    m_name.clear();
    m_ip.clear();
    m_port = 0;
    m_model.clear();
    m_crossSite = false;
    m_status = static_cast<CMS_CRV_STATUS>(STATUS_RESET);
    m_sid.clear();
    m_cookie.clear();
    m_enabled = false;
    m_volSize = 0;
    m_slaveMode = 0;
    m_https = false;
    m_failoverServ.clear();
    m_failoverStatus = 0;
    m_failoverPairId = 0;
    m_curDevCnt = 0;
    m_maxDevCnt = 0;
    m_ramSize = 0;
}

void BorvServerInfo::ResetLocalHost()
{
    Reset();
    // The desktop client has no local recording service of its own: its local port is 0.
    m_ip = QStringLiteral("127.0.0.1");
    m_port = 0;
    m_status = static_cast<CMS_CRV_STATUS>(STATUS_NORMAL);
    m_enabled = true;
}
