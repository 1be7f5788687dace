#include "apps/timeline/TimelineLayoutEditor.h"

#include "apps/liveview/layouteditor/LayoutForm.h"

TimelineLayoutEditor::TimelineLayoutEditor(QObject *owner) : BaseLayoutEditor(LAYOUT_APP_TIMELINE, nullptr)
{
    // A window of the main dialog, not of the timeline: it goes when the timeline goes.
    if (owner) {
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

void TimelineLayoutEditor::LoadLayout(bool takeSnapshot)
{
    if (GetLoadDataFlags() != 0) {
        return;
    }
    SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    SetLoadDataFlags(LOAD_FLAG_ALL);
    SendCamEnumAll();
    GetLayoutForm()->LoadSrcList();
    LoadLayoutList(takeSnapshot);
}
