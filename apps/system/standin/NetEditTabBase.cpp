/*
 * Sends a page's requests to the server and turns the reply of a save into page state. A derived
 * page calls Send with the member that takes the reply. For a save that member can be
 * SaveCallBack, which commits the shown values or keeps the error text for GetErrorString.
 */
#include "apps/system/standin/NetEditTabBase.h"

#include "apps/system/NetSettingHelper.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/WindowLookups.h"

NetEditTabBase::NetEditTabBase(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper)
    : QWidget(parent), m_info(info), m_helper(helper)
{
}

int NetEditTabBase::Send(const QString &api, const QString &method, const Json::Value &params,
                         void (NetEditTabBase::*handler)(bool, const Json::Value &, const Json::Value &,
                                                         QSharedPointer<Destructible>))
{
    // The helper is read on each send for the tab's server id and the device setting, so it must
    // outlive the page's last request.
    return SendWebApi(api, method, 1, GetAppCrvId(m_helper->GetTab()), params, QSharedPointer<Destructible>(),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NetEditTabBase>(this, handler)),
                      {}, nullptr, BorvWebApi::REDIRECT_NONE, m_helper->IsLmxSetting(),
                      false);
}

void NetEditTabBase::SaveCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // Only a failure writes m_error, so a success would leave an older text standing if the save
    // had not cleared it before sending.
    if (ok) {
        CommitChange();
        return;
    }
    m_error = GetErrorMsg(data);
}
