// The recording list's readers of pushed recordings and of category entries on arbitrary JSON:
// the client-side filter that decides where a pushed recording belongs (with the input's
// "params" as the filter, or an empty one), the source test of a refresh member, the category
// item the counts are updated from, the download question's size of the input's sizes, the request parameters of an entry ("entry") and the
// parameters of the commands built from them.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QString>

#include "apps/recording/RecListRules.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value &params = VTRYJson::MemberOrNull(value, "params");
    const Json::Value &entry = VTRYJson::MemberOrNull(value, "entry");
    const bool visible = RecListRules::IsRecEventVisible(value, params);
    FuzzSupport::Require(!visible || RecListRules::CheckSource(value, params));
    RecListRules::RecordReason(value);
    int question = 0;
    QString unit;
    RecListRules::DownloadSize({JsonIn(value, "eventSize", 0.0), JsonIn(value, "size", 0.0)}, question, unit);
    FuzzSupport::Require(question >= 0);
    for (const char *categ : {"date", "evt_cam", "server", "other"}) {
        const Json::Value item = RecListRules::ConvertToCategoryItem(value, QString::fromLatin1(categ));
        FuzzSupport::Require(item.isObject());
        const Json::Value entryParams = RecListRules::EntryParams(params, entry, QString::fromLatin1(categ), true);
        FuzzSupport::Require(entryParams.isObject());
        for (const char *method : {"Lock", "LockFilter", "DeleteAll", "Trunc"}) {
            const Json::Value command = RecListRules::CommandParams(
                QString::fromLatin1(method), VTRYJson::MemberOrNull(value, "idList"), entryParams, true);
            FuzzSupport::Require(command.isObject() && !command.isMember("limit") && !command.isMember("offset"));
        }
    }
    return 0;
}
