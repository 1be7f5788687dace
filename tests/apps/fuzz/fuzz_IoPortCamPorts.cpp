// The I/O port window's camera record ("GetInfo" v8) on arbitrary bytes, read apart from the
// window: the bytes parsed as JSON (or, when they are none, as the string value they are) give
// the port counts and capabilities, which then size the window's two pages as the window does.
// A member of another type reads as its default; whatever the counts, a page holds at most 64
// field sets and shows as many as the count asks; nothing may throw.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "apps/camera/editor/ioport/DIEdit.h"
#include "apps/camera/editor/ioport/DOEdit.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"

namespace {

using FuzzSupport::Require;

constexpr int kMaxPorts = 64;

template <typename Page>
Page &Make()
{
    static Page *page = nullptr;
    if (!page) {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        page = new Page;
        page->InitUI();
        page->SetCamId(1);
        page->SetCamIdOnRecServer(1);
    }
    return *page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes = FuzzSupport::Text(data, size);
    Json::Value value;
    if (VTRYJson::Parse(bytes, value) != 0)
        value = Json::Value(bytes);

    const CamDigitalIoApp::CamPorts ports = CamDigitalIoApp::ReadCamPorts(value);
    if (!value.isObject()) {
        const CamDigitalIoApp::CamPorts defaults;
        Require(ports.id == defaults.id && ports.diNum == defaults.diNum && ports.doNum == defaults.doNum &&
                ports.deviceType == defaults.deviceType && !ports.setDICap && !ports.setDOCap && !ports.multiDI);
    }

    // The pages as the window sizes them (a page shows only for a count of one or more).
    if (ports.diNum >= 1) {
        DIEdit &inputs = Make<DIEdit>();
        inputs.SetDINum(ports.diNum, ports.multiDI);
        inputs.SetSetDICap(ports.setDICap);
        inputs.CheckDIFieldNum();
        // One input unless the camera has several; the page keeps the sets it made before.
        const int shown = ports.multiDI ? std::min(ports.diNum, kMaxPorts) : 1;
        Require(inputs.GetFieldSets().size() >= shown && inputs.GetFieldSets().size() <= kMaxPorts);
    }
    if (ports.doNum >= 1) {
        DOEdit &outputs = Make<DOEdit>();
        outputs.SetDONum(ports.doNum);
        outputs.SetSetDOCap(ports.setDOCap);
        outputs.CheckDOFieldNum();
        Require(outputs.GetFieldSets().size() >= std::min(ports.doNum, kMaxPorts) &&
                outputs.GetFieldSets().size() <= kMaxPorts);
    }
    return 0;
}
