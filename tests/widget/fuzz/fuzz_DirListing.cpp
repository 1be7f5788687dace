// File-manager replies through the folder lister and the folder adder: share, folder and file
// listings and the created-folder reply. A listing never holds more entries than the reply's
// array nor more than its "total"; members of other types read as their defaults.
#include <json/json.h>

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "widget/folder/BorvDirAdder.h"
#include "widget/folder/BorvDirLister.h"

namespace {

using FuzzSupport::Require;

unsigned ArraySize(const Json::Value &data, const char *key)
{
    const Json::Value &value = VTRYJson::MemberOrNull(data, key);
    return value.isArray() ? value.size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value reply;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), reply) != 0) {
        return 0;
    }
    const int total = JsonIn(reply, "total", 0);
    const QList<DirData> shares = BorvDirLister::ParseDirList(reply, BorvDirLister::DIR_TYPE_SHARE);
    Require(unsigned(shares.size()) <= ArraySize(reply, "shares"));
    Require(shares.size() <= qMax(total, 0));
    const QList<DirData> files = BorvDirLister::ParseDirList(reply, BorvDirLister::DIR_TYPE_FILE);
    Require(unsigned(files.size()) <= ArraySize(reply, "files"));
    const QList<DirData> created = BorvDirAdder::ParseDirData(reply);
    Require(unsigned(created.size()) == ArraySize(reply, "folders"));
    if (reply.isArray()) {
        for (const Json::Value &entry : reply) {
            BorvDirLister::ParseSingleDir(entry);
        }
    }
    return 0;
}
