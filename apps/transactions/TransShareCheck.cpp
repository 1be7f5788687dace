#include "apps/transactions/TransShareCheck.h"

#include <QString>

#include "apps/transactions/TransArchivePage.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

TransShareCheck::TransShareCheck(QObject *parent) : QObject(parent) {}

TransShareCheck::~TransShareCheck()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void TransShareCheck::Run()
{
    m_servers = {0};
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        for (auto it = sources->GetRecSrcMap().cbegin(); it != sources->GetRecSrcMap().cend(); ++it) {
            if (IsShowCrv(it.key())) {
                m_servers.append(it.key());
            }
        }
    }
    AskNext();
}

void TransShareCheck::AskNext()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    if (m_servers.isEmpty()) {
        emit SigResult(TransArchivePage::kNoServer);
        return;
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Transactions.Transaction"), QStringLiteral("GetArchiveConf"), 1,
                         m_servers.first(), Json::Value(Json::objectValue),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<TransShareCheck>(this, &TransShareCheck::ConfBack)));
}

void TransShareCheck::ConfBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (m_servers.isEmpty()) {
        return;
    }
    if (ok && JsonIn(VTRYJson::MemberOrNull(data, "log_archive_cfg"), "shareId", -1) == -1) {
        emit SigResult(m_servers.first());
        return;
    }
    m_servers.removeFirst();
    AskNext();
}
