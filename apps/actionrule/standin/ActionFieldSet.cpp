/*
 * Turns both test replies into one signal, kind 0 or 1; the code is 0 on success and is read from
 * the reply data only on failure.
 */
#include "apps/actionrule/standin/ActionFieldSet.h"

#include "webapi/WebApiErrorUtils.h"

void ActionFieldSet::TestSendReqIFTTTCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    emit SigTestReplied(0, ok, ok ? 0 : GetErrorCodeInt(data));
}

void ActionFieldSet::TestSendReqWebhookCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    emit SigTestReplied(1, ok, ok ? 0 : GetErrorCodeInt(data));
}
