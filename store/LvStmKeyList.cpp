#include "store/LvStmKeyList.h"

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"

LvStmKeyList::LvStmKeyList(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(m_refreshMs);
    connect(&m_timer, &QTimer::timeout, this, &LvStmKeyList::SlotCheckUpdateStmKey);
    Reset();
}

LvStmKeyList::~LvStmKeyList() = default;

void LvStmKeyList::SetIntervals(int refreshMs, int retryMs)
{
    m_refreshMs = refreshMs;
    m_retryMs = retryMs;
}

int LvStmKeyList::SendStmKeyWebapi()
{
    m_timer.stop();
    Json::Value params(Json::objectValue);
    params["crvIds"] = "-1";  // all recording servers, as text
    if (m_state > 0) {
        AbortReq(m_state);
    }
    m_state = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetStmKey"), 8, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LvStmKeyList>(
                             this, &LvStmKeyList::UpdateStmkeyBack)));
    return m_state;
}

void LvStmKeyList::UpdateStmkeyBack(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_state = 0;
    if (ok) {
        m_keys.clear();
        const Json::Value &keys = VTRYJson::MemberOrNull(data, "stmKeys");
        if (keys.isArray()) {
            for (const Json::Value &entry : keys) {
                const int camId = JsonIn(entry, "camId", 0);
                if (camId > 0) {
                    m_keys.insert(camId, QString::fromStdString(JsonIn(entry, "stmKey", "")));
                }
            }
        }
        m_timer.start(m_refreshMs);
    } else {
        // Keys handed out earlier stay valid on the server for a while: keep them and ask
        // again soon, instead of leaving multicast live view keyless for a whole period.
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "Fail to update stm key");
        m_timer.start(m_retryMs);
    }
    emit SigStmKeyReady();
}

void LvStmKeyList::SlotCheckUpdateStmKey()
{
    const BorvSrcInfo &all = GlobalStore::GetSrcList()->GetAllServerSrc();
    for (const BorvDevInfo &camera : all.cameras) {
        if (camera.multicast) {
            SendStmKeyWebapi();
            return;
        }
    }
    m_timer.start(m_refreshMs);
}

QString LvStmKeyList::GetStmKey(int crvId, int camId) const
{
    const int idOnHost = crvId == 0 ? camId : GlobalStore::GetSrcList()->GetCamIdOnHost(crvId, camId);
    return m_keys.value(idOnHost);
}

void LvStmKeyList::Reset()
{
    if (m_state > 0) {
        AbortReq(m_state);
    }
    m_timer.stop();
    m_state = -1;
    m_keys.clear();  // the keys of the previous server must not reach the next one
}
