#include "webapi/BorvWebApiCallback.h"

void BorvWebApiCallback::SlotCallback(WebApiInfoPtr pWebApiInfo)
{
    if (!pWebApiInfo || !pWebApiInfo->IsLive()) {
        return;
    }
    pWebApiInfo->MarkDelivered();
    Execute(pWebApiInfo->GetResultCode() == 0, pWebApiInfo);
}
