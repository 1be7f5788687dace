// A LAN search batch as the central-management searcher reads it, on arbitrary JSON: a
// "CrvSearch" "GetInfo" reply through the batch reader (count bounded to 0..kMaxBatch, never more
// records than the list holds) and through a running searcher, whose offset only grows and which
// either polls again or ends. Nothing may throw.
#include <QApplication>
#include <QTimer>

#include <cstddef>
#include <cstdint>

#include "apps/cms/CMSCrvSearcher.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"

namespace {

void Init()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static bool done = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        UiEnvironment::Init(false);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    const Json::Value &batch = inner ? *inner : value;
    int count = -1;
    const QList<CrvRecord> records = CMSCrvSearcher::ReadBatch(batch, &count);
    FuzzSupport::Require(count >= 0 && count <= CMSCrvSearcher::kMaxBatch);
    FuzzSupport::Require(records.size() <= count);
    for (const CrvRecord &record : records) {
        FuzzSupport::Require(record.cmsLocked && record.authState == 0 && record.name == record.hostName);
        FuzzSupport::Require(record.name.size() <= CrvRecord::kMaxText &&
                             record.ip.size() <= CrvRecord::kMaxText);
    }

    CMSCrvSearcher searcher(nullptr, 0);
    int found = 0;
    QObject::connect(&searcher, &CMSCrvSearcher::SigCrvFound, &searcher,
                     [&found](const CrvRecord &) { ++found; });
    searcher.StartSearch();
    searcher.StartSearchBack(true, batch, Json::Value(), {});
    if (searcher.IsSearching()) {
        searcher.GetInfoBack(true, batch, Json::Value(), {});
        FuzzSupport::Require(found == records.size());
        FuzzSupport::Require(searcher.GetPollTimer()->isActive() == searcher.IsSearching());
        if (searcher.IsSearching())
            FuzzSupport::Require(searcher.GetOffset() == count);
        searcher.AbortSearch();
    }
    FuzzSupport::Require(!searcher.IsSearching());
    return 0;
}
