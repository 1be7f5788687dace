// The host's reply to verifying an account on a found server, on arbitrary JSON, through
// CMSAppUtil::HandleVerifyRecord: the verification state is one of the known values, the found
// name is kept, the account typed is stored, the name bounded. Nothing may throw.
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CrvRecord.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    CrvRecord record = CrvRecord::FromSearch(inner ? *inner : value);
    const QString found = record.hostName;
    CMSAppUtil::HandleVerifyRecord(record, inner ? *inner : value, QStringLiteral("admin"),
                                   QStringLiteral("pw"));
    FuzzSupport::Require(record.hostName == found && record.account == QLatin1String("admin"));
    FuzzSupport::Require(record.name.size() <= CrvRecord::kMaxText);
    const int states[] = {0, 1, -1, -4, -5, -7};
    bool known = false;
    for (int state : states)
        known = known || record.authState == state;
    FuzzSupport::Require(known);
    return 0;
}
