// The layout editor's displays on arbitrary JSON: the input (or its "layout" member) as the
// layout list, its "group" member as the camera groups of the source store; then every layout
// shown in turn in the form, in edit and preview mode (the sequence display looks its entries up,
// the camera-group display and preview read the bound group), and the customise window opened on
// it, whose merge map is rebuilt from the layout's custom cells whatever their sizes, and which
// commits back to the form.
// Each input shows every layout in the form and opens the customise window (about 60 inputs a
// second in CI's build), so the check gives this program half of the others' runs
// (fuzz-runs-divisor: 2).

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/liveview/layouteditor/BaseLayoutEditor.h"
#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvAddDelListView.h"

namespace {

const int kPressedRows = 12;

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

    GlobalStore::GetSrcList()->UpdateCamGroup(VTRYJson::MemberOrNull(value, "group"), true);
    const Json::Value &member = VTRYJson::MemberOrNull(value, "layout");
    const Json::Value &layouts = member.isArray() ? member : value;
    editor.Open(layouts);
    LayoutForm *form = editor.GetLayoutForm();
    BorvAddDelListView *view = editor.GetLayoutPanel()->GetListView();
    const int rows = view->model()->rowCount();
    for (int row = 0; row < rows && row < kPressedRows; ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        editor.SlotLayoutPressed(index);
        for (int pass = 0; pass < 2; ++pass) {
            form->SlotPreviewOnOff();
        }
        form->SlotShowCustomLayout();
        if (CustomizeLayoutDisplayWidget *grid = form->GetCustomLayoutDisplay()) {
            grid->SetLayout();
            for (auto it = grid->GetMergeMap().constBegin(); it != grid->GetMergeMap().constEnd(); ++it) {
                FuzzSupport::Require(it.key() >= 0 && it.key() < LayoutDisplayWidget::kMaxGrids);
                for (int k : it.value())
                    FuzzSupport::Require(k > it.key() && k < LayoutDisplayWidget::kMaxGrids);
            }
            grid->UpdateGrid(QPoint(grid->width() - 1, grid->height() - 1));
            grid->MergeGrid();
            grid->IsCustomLayoutChanged();
            grid->SlotCustomLayoutOK();
            form->SlotConfirmHideCustomLayout();
        }
        editor.IsDirty();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
