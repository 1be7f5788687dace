/*
 * Sends a page's requests to the server its helper works on and turns a failed save reply into the
 * text the page reports. Both Send overloads meet in one SendWebApi call, whose reply comes back
 * through an adapter to the member function the page passed.
 */
#include "apps/system/NetEditTabBase.h"

#include "apps/system/NetSettingHelper.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/WindowLookups.h"

NetEditTabBase::NetEditTabBase(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper)
    : QWidget(parent), m_info(info), m_helper(helper)
{
}

int NetEditTabBase::Send(const QString &api, const QString &method, const Json::Value &params,
                         void (NetEditTabBase::*handler)(bool, const Json::Value &, const Json::Value &,
                                                         QSharedPointer<Destructible>))
{
    // An empty owner and an empty name list: the handler gets a null owner back, and no parameter
    // is marked for encryption.
    return Send(api, method, params, handler, QSharedPointer<Destructible>(), {});
}

int NetEditTabBase::Send(const QString &api, const QString &method, const Json::Value &params,
                         void (NetEditTabBase::*handler)(bool, const Json::Value &, const Json::Value &,
                                                         QSharedPointer<Destructible>),
                         QSharedPointer<Destructible> owner, const QList<std::string> &encNames)
{
    return SendWebApi(api, method, 1, GetAppCrvId(m_helper->GetTab()), params, std::move(owner),
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NetEditTabBase>(this, handler)),
                      encNames, nullptr, BorvWebApi::REDIRECT_NONE, m_helper->IsLmxSetting(), false);
}

void NetEditTabBase::SaveCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    // A success leaves m_error alone, so when a page sends several save calls a good reply does
    // not wipe the text of one that failed before it. If two calls fail, the later reply's text
    // stays.
    if (ok) {
        return;
    }
    // The server's link-local refusal has its own text; anything else is a failed operation.
    constexpr int kLinkLocalRefused = 4315;
    m_error = StrTable::LoadStr(GetErrorCodeInt(data) == kLinkLocalRefused ? StrTable::system_ipv6_err_link_local
                                                                            : StrTable::common_error_system);
}
