#include "apps/actionrule/standin/ActionFieldSet.h"

void ActionFieldSet::TestSendReqIFTTTCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    emit SigTestReplied(0, ok, data);
}

void ActionFieldSet::TestSendReqWebhookCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    emit SigTestReplied(1, ok, data);
}
