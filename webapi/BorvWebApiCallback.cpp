#include "webapi/BorvWebApiCallback.h"

void BorvWebApiCallback::SlotCallback(WebApiInfoPtr pWebApiInfo)
{
    if (!pWebApiInfo || !pWebApiInfo->IsLive()) {
        return;
    }
    Execute(pWebApiInfo->GetResultCode() == 0, pWebApiInfo);
}
