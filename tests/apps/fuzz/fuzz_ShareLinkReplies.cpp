// Share-link and stream path replies through the pages that read them: the root address, both
// share-link pages and the embedded-player address from an "EnableShare" reply; the stream path
// page from a "GetStmUrlPath" reply with its three flags. Members of another type read as their
// defaults; the pages hold at most the areas they promise; nothing may throw.
#include <json/json.h>


#include <cstddef>
#include <cstdint>

#include "apps/camera/list/StreamPathPage.h"
#include "apps/recording/EmbeddedPage.h"
#include "apps/recording/LinkPage.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvTextEdit.h"

namespace {

using FuzzSupport::Require;

void Init()
{
    static const bool done = [] {
        FuzzSupport::GuiApp();
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

int Boxes(const ShareLinkPageBase &page)
{
    return page.GetLinkArea()->findChildren<BorvTextEdit *>().size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const QString root = GetUrlRootPath(value);
    const QString player = GetEmbeddedPlayerPath(value);
    // The hash is one query value, whatever it holds.
    const QString entry = QStringLiteral("/webapi/entry.cgi?");
    Require(player.startsWith(root + entry));
    const QString query = player.mid(root.size() + entry.size());
    Require(query.count(QLatin1Char('&')) == 3 && query.count(QLatin1Char('=')) == 4 && !query.contains(QLatin1Char('#')));
    LinkPage link(nullptr, value);
    Require(Boxes(link) >= 1 && Boxes(link) <= 2);
    EmbeddedPage embedded(nullptr, value);
    Require(Boxes(embedded) <= 1);

    Json::Value paths = value;
    if (paths.isObject()) {
        const bool multicast = JsonIn(value, "blMulticast", false);
        StreamPathPage page;
        page.SetupTextContent(paths);
        Require(Boxes(page) <= 3 && (multicast || Boxes(page) <= 2));
    }
    return 0;
}
