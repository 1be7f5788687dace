// Server lists through the source tree: one reply value handed to every list handler (doors,
// I/O modules with their ports in the e-map editor, camera groups, e-maps, transaction devices,
// add-on states), then arranged under the tree's categories. A handler lists at most one row
// per element of its array and never more rows than the reply holds.
#include <json/json.h>

#include <QApplication>
#include <QSharedPointer>

#include <cstddef>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "widget/srctree/BorvSrcTreeWidget.h"

namespace {

using FuzzSupport::Require;

unsigned ArraySize(const Json::Value &data, const char *key)
{
    const Json::Value &value = key ? VTRYJson::MemberOrNull(data, key) : data;
    return value.isArray() ? value.size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    Json::Value reply;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), reply) != 0) {
        return 0;
    }
    const QSharedPointer<Destructible> none;
    for (SRC_LIST_MODE mode : {SRC_LIST_MODE_EMAP, SRC_LIST_MODE_LIVEVIEW}) {
        BorvSrcTreeWidget tree(nullptr, mode);
        tree.InitSupportType();
        tree.AddOnsGetInfoCallback(true, reply, reply, none);
        tree.DoorListCallback(true, reply, Json::Value(), none);
        Require(unsigned(tree.GetCategoryRows(BorvSrcTreeWidget::SLOT_DOOR).size()) == ArraySize(reply, nullptr));
        tree.IOModuleListCallback(true, reply, Json::Value(), none);
        Require(unsigned(tree.GetCategoryRows(BorvSrcTreeWidget::SLOT_IO_MODULE).size()) ==
                ArraySize(reply, "modules"));
        tree.CamGroupListCallback(true, reply, Json::Value(), none);
        Require(unsigned(tree.GetCategoryRows(BorvSrcTreeWidget::SLOT_CAM_GROUP).size()) == ArraySize(reply, "data"));
        tree.EmapListCallback(true, reply, Json::Value(), none);
        Require(unsigned(tree.GetCategoryRows(BorvSrcTreeWidget::SLOT_EMAP).size()) == ArraySize(reply, "emap"));
        tree.PosDeviceListCallback(true, reply, Json::Value(), none);
        Require(unsigned(tree.GetCategoryRows(BorvSrcTreeWidget::SLOT_POS).size()) <= ArraySize(reply, "data"));
        tree.SlotGenTreeList();
        tree.DoorListCallback(false, reply, Json::Value(), none);
        Require(tree.GetCategoryRows(BorvSrcTreeWidget::SLOT_DOOR).isEmpty());
    }
    return 0;
}
