#include "webapi/BorvWebApiCallback.h"

namespace BorvWebApiCallbackFile {

thread_local const WebApiInfo *t_delivering = nullptr;

}  // namespace BorvWebApiCallbackFile

const WebApiInfo *BorvWebApiCallback::Delivering()
{
    return BorvWebApiCallbackFile::t_delivering;
}

void BorvWebApiCallback::SlotCallback(WebApiInfoPtr pWebApiInfo)
{
    if (!pWebApiInfo || !pWebApiInfo->IsLive()) {
        return;
    }
    pWebApiInfo->MarkDelivered();
    const WebApiInfo *outer = BorvWebApiCallbackFile::t_delivering;
    BorvWebApiCallbackFile::t_delivering = pWebApiInfo.data();
    Execute(pWebApiInfo->GetResultCode() == 0, pWebApiInfo);
    BorvWebApiCallbackFile::t_delivering = outer;
}
