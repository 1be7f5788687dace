// The Edit Camera window's save replies on arbitrary input: the text as the reply of the
// save-all request and of the last independent page's request, each as a success and as a
// failure. Every reply ends the save with exactly one outcome, a failure with the text that
// GetErrorMsg makes of the reply; and the same text as the camera record the reload reads.
#include <QSignalSpy>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/camera/editor/BasicTabGroup.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "webapi/WebApiErrorUtils.h"

namespace {

using FuzzSupport::Require;

struct SaveFixture
{
    SaveFixture() : editor(nullptr, FullCameraEdit::MODE_EDIT), group(&editor) {}
    FullCameraEdit editor;
    BasicTabGroup group;
};

void Reply(BasicTabGroup &group, bool ok, bool basic, const Json::Value &reply)
{
    QSignalSpy saved(&group, &BasicTabGroup::SigSaved);
    group.SetSaveUnderWay(basic ? QList<BasicTabGroup::INDEPENDENT_PAGE>()
                                : QList<BasicTabGroup::INDEPENDENT_PAGE>{BasicTabGroup::INDEPENDENT_PAGE_INTERCOM});
    if (basic)
        group.SaveBasicCallback(ok, reply, Json::Value(), {});
    else
        group.SavePagesCallback(ok, reply, Json::Value(), {});
    Require(saved.count() == 1);
    Require(saved.at(0).at(0).toBool() == ok);
    Require(ok ? saved.at(0).at(1).toString().isEmpty() : saved.at(0).at(1).toString() == GetErrorMsg(reply));
    Require(!group.IsSaving() && group.GetPendingPages().isEmpty());
    // A late second reply finds no save under way.
    group.SavePagesCallback(ok, reply, Json::Value(), {});
    Require(saved.count() == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SaveFixture *fixture = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        return new SaveFixture;
    }();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    for (bool basic : {true, false}) {
        Reply(fixture->group, true, basic, value);
        Reply(fixture->group, false, basic, value);
    }
    // The reload after a save reads the record the same way as the first load.
    CamInfo info;
    info.SetCamId(1);
    info.LoadCallback(true, value, Json::Value(), {});
    (void)info.GetCamDeviceInfo();
    return 0;
}
