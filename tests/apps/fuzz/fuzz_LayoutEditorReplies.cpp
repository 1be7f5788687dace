// The layout editor's readers of server data on arbitrary JSON: the input as the camera
// enumeration's reply ("camera" records keyed by archive, camera and server id), then its
// "layout" member (or the input itself) as the layout list: records parsed, sequences cleaned,
// the list built and a layout selected, whose channels take the camera records' members; then
// every row pressed in turn, so that each layout is filled and shown in the form.

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/liveview/layouteditor/BaseLayoutEditor.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvAddDelListView.h"

namespace {

const int kPressedRows = 24;

class FuzzEditor : public BaseLayoutEditor
{
public:
    FuzzEditor() : BaseLayoutEditor(LAYOUT_APP_LIVEVIEW, nullptr) {}
    void LoadLayout(bool) override {}
    void Open(const Json::Value &layouts)
    {
        SetLoadDataFlags(LOAD_FLAG_LAYOUT_LIST);
        LoadLayoutListByJson(layouts);
    }
};

FuzzEditor &Editor()
{
    static FuzzEditor *editor = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        return new FuzzEditor;
    }();
    return *editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzEditor &editor = Editor();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    editor.SendCamEnumAllBack(true, value, Json::Value(), nullptr);
    FuzzSupport::Require(editor.GetCamEnumReqId() == 0);
    const Json::Value &member = VTRYJson::MemberOrNull(value, "layout");
    const Json::Value &layouts = member.isArray() ? member : value;
    editor.SetInitSelectLayoutId(JsonIn(value, "select", -1));
    editor.Open(layouts);
    const int count = layouts.isArray() ? static_cast<int>(layouts.size()) : 0;
    FuzzSupport::Require(editor.GetLayoutList().size() == count);
    FuzzSupport::Require(editor.GetLayoutListJson().isArray() && int(editor.GetLayoutListJson().size()) == count);
    FuzzSupport::Require(editor.GetCurLayoutIdx() >= -1 && editor.GetCurLayoutIdx() < count);
    FuzzSupport::Require(editor.GetLoadDataFlags() == 0);

    BorvAddDelListView *view = editor.GetLayoutPanel()->GetListView();
    const int rows = view->model()->rowCount();
    FuzzSupport::Require(rows == count);
    for (int row = 0; row < rows && row < kPressedRows; ++row) {
        // A layout the editor had to mend on reading (a hostile reply can give such) counts
        // as changed: a press would first ask whether to leave the changes.
        if (editor.IsDirty()) {
            break;
        }
        const QModelIndex index = view->model()->index(row, 0);
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        editor.SlotLayoutPressed(index);
        FuzzSupport::Require(editor.GetCurLayoutIdx() >= 0 && editor.GetCurLayoutIdx() < count);
        editor.IsDirty();
        editor.IsCurLayoutChanged();
    }
    return 0;
}
