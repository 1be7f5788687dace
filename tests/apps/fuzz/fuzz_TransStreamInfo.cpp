// A paired camera's stream list reply ("BORV.Vantory.Camera" "GetInfo") through the display page:
// the first camera's "stm_info" gives at most one entry per stream (a type-2 stream only with
// "blThirdStream"), each of the form "name (resolution, nFPS)" with its type as data; a reply that
// is not a list of cameras changes nothing. Members of another type read as their defaults and
// nothing may throw.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvComboBox.h"

namespace {

using FuzzSupport::Require;

TransWizardGeneralPage *Page()
{
    static TransWizardGeneralPage *page = [] {
        FuzzSupport::GuiApp();
        InitKitTestEnv(false);
        auto *made = new TransWizardGeneralPage;
        made->GetCameraCmb()->addItem(QStringLiteral("Till camera"), 5);
        made->GetCameraCmb()->setCurrentIndex(0);
        return made;
    }();
    return page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    Json::Value value;
    if (VTRYJson::ParseBounded(text, value, 2000) != 0)
        return 0;
    TransWizardGeneralPage *page = Page();
    BorvComboBox *streams = page->GetStreamCmb();
    streams->clear();
    streams->addItem(QStringLiteral("before"), 9);
    Json::Value params;
    params["cameraIds"] = "5";
    page->RequestStreamInfoDone(true, value, params, QSharedPointer<Destructible>(new IdHolder(3)));
    const Json::Value &cameras = VTRYJson::MemberOrNull(value, "cameras");
    if (!cameras.isArray() || cameras.empty()) {
        Require(streams->count() == 1 && streams->itemData(0).toInt() == 9);
        return 0;
    }
    const Json::Value &list = VTRYJson::MemberOrNull(cameras[0], "stm_info");
    Require(streams->count() <= (list.isArray() ? int(list.size()) : 0));
    Require(streams->count() <= 16);
    const bool third = JsonIn(cameras[0], "blThirdStream", false);
    for (int i = 0; i < streams->count(); ++i) {
        Require(third || streams->itemData(i).toInt() != 2);
        Require(streams->itemText(i).endsWith(QStringLiteral("FPS)")) && streams->itemText(i).contains(QStringLiteral(" (")));
    }
    Require(streams->count() == 0 || streams->currentIndex() == 0);
    return 0;
}
