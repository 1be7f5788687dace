#pragma once
// The layout list of a layout editor: the add-and-delete panel of the widget kit made for
// layouts, sorted by name, type or creation time with the automatic layout pinned on top, its
// rows painted with the layout's type icon and the default layout's name marked. The sort
// choice is saved under the app's own module name ("liveview_layout", "timeline_layout",
// "lmx_layout"). Add is enabled when the user may add layouts; Delete also needs a selection
// and, except in the decoder-device editor, leaves the top row of the view (the automatic
// layout) alone unless every row is selected (then Delete says that one layout must be kept). The editor sets
// the same buttons by its own rule after every form update; the later call decides. GUI thread only.

#include "store/sMediaInfo.h"
#include "widget/itemview/BorvAddDelGridPanel.h"

class LayoutEditorLayoutPanel : public BorvAddDelGridPanel
{
    Q_OBJECT
public:
    LayoutEditorLayoutPanel(QWidget *parent, LAYOUT_APP_TYPE appType);

    // Name, type and creation time.
    static SortMenuConfig GetSortMenuConfig();
    static QString GetModuleName(LAYOUT_APP_TYPE appType);

public slots:
    void SlotUpdateBtnStatus() override;

private:
    LAYOUT_APP_TYPE m_AppType;
};
