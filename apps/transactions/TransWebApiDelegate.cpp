#include "apps/transactions/TransWebApiDelegate.h"

#include <QString>

#include <cstdlib>

#include "core/VTRYJson.h"

namespace TransWebApiDelegateFile {

const char kCateg[] = "pos_status";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

}  // namespace TransWebApiDelegateFile

bool TransWebApiDelegate::StatusCategoryCompare(std::string a, std::string b)
{
    return std::atoi(a.c_str()) < std::atoi(b.c_str());
}

BorvWebApiStoreCallback *TransWebApiDelegate::CreateLoadCallback()
{
    return nullptr;
}

Json::Value TransWebApiDelegate::GetFilterParams(const Json::Value &entry)
{
    Json::Value params;
    if (entry.isNull())
        return params;
    const std::string key = JsonIn(entry, "entry", "0");
    if (key == "-1")
        return params;
    // A key that is not a number filters on status 0.
    const int status = QString::fromStdString(key).toInt();
    params = Json::Value(Json::objectValue);
    if (status == 4) {
        Json::Value transient(Json::arrayValue);
        for (int s : {5, 6, 7, 8, 9})
            transient.append(s);
        params["filterStatus"] = transient;
    } else {
        params["filterStatus"] = status;
    }
    return params;
}

Json::Value TransWebApiDelegate::GetJsonCategRule()
{
    return TransWebApiDelegateFile::Parse(R"({"type": "object", "required": {"pos_status": {"type": "object",
        "required": {"-1": "int", "0": "int", "1": "int", "2": "int", "4": "int"}}}, "optional": {"total": "int"}})");
}

Json::Value TransWebApiDelegate::CreateEmptyCateg()
{
    Json::Value empty(Json::objectValue);
    for (const char *key : {"-1", "0", "1", "2", "3", "4"})
        empty[TransWebApiDelegateFile::kCateg][key] = 0;
    empty["pos_device"]["-1"] = 0;
    empty["total"] = 0;
    return empty;
}

BorvCategoryDelegate::CompareFn TransWebApiDelegate::GetCompareFunc()
{
    return &StatusCategoryCompare;
}
