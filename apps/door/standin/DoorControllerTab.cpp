#include "apps/door/standin/DoorControllerTab.h"

#include <QWidget>

#include "apps/door/DoorCardholder.h"
#include "apps/door/DoorRules.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/WindowLookups.h"

DoorControllerTab::DoorControllerTab(QWidget *host) : QObject(host), m_host(host) {}

DoorControllerTab::~DoorControllerTab()
{
    if (m_reqId) {
        AbortReq(m_reqId);
    }
}

void DoorControllerTab::Load()
{
    if (m_reqId) {
        AbortReq(m_reqId);
    }
    m_reqId = SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("Enum"), DoorCardholder::kVersion,
                         GetAppCrvId(m_host), Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<DoorControllerTab>(this, &DoorControllerTab::EnumCallback)));
}

void DoorControllerTab::EnumCallback(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_reqId = 0;
    m_loaded = true;
    m_hasController = DoorRules::HasController(ok, data);
    emit SigControllerExists(m_hasController);
}
