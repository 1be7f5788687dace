// The space estimate's reader of the recording server's reply on arbitrary bytes (the reply's
// data object, or the bytes as the "evalValue" text): exactly one of the success and failure
// signals follows; a success comes only from a decimal, non-negative value and gives a result
// text with a whole, non-negative number of gigabytes; an estimate never read keeps the usage it had.
// What the parse thread reads of a successful reply (SpaceEstimater::ReadReply) gives the same
// outcome, but for a value text longer than 64 bytes, which is no rate.
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/camera/cgi/SpaceEstimater.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

using FuzzSupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const std::string bytes = FuzzSupport::Text(data, size);
    Json::Value reply;
    if (VTRYJson::Parse(bytes, reply) != 0) {
        reply = Json::Value(Json::objectValue);
        reply["result"] = 0;
        reply["evalValue"] = bytes;
    }
    for (const bool ok : {true, false}) {
        SpaceEstimater estimater;
        int succeeded = 0;
        int failed = 0;
        QObject::connect(&estimater, &SpaceEstimater::SigEstimateSuccess, [&succeeded]() { ++succeeded; });
        QObject::connect(&estimater, &SpaceEstimater::SigEstimateFailed, [&failed](const QString &) { ++failed; });
        estimater.EstimateCgiCallback(ok, reply, Json::Value(), {});
        Require(succeeded + failed == 1);
        Require(!estimater.IsPending());
        if (succeeded == 1) {
            Require(ok);
            Require(estimater.GetUsagePerSec() >= 0);
            const long long gigabytes = SpaceEstimater::GigabytesPerDay(estimater.GetUsagePerSec());
            Require(gigabytes >= 0);
            Require(estimater.GetEstimateResult().contains(QString::number(gigabytes)));
        } else {
            Require(estimater.GetUsagePerSec() == 0);
        }
        if (!ok)
            continue;
        SpaceEstimater readFirst;
        bool readSucceeded = false;
        QObject::connect(&readFirst, &SpaceEstimater::SigEstimateSuccess, [&readSucceeded]() { readSucceeded = true; });
        readFirst.EstimateCgiCallback(ok, SpaceEstimater::ReadReply(reply), Json::Value(), {});
        const Json::Value *value = VTRYJson::FindMember(reply, "evalValue");
        const bool longText = value && value->isString() && value->asString().size() > 64;
        Require(readSucceeded == (succeeded == 1 && !longText));
        Require(!readSucceeded || readFirst.GetUsagePerSec() == estimater.GetUsagePerSec());
    }
    return 0;
}
