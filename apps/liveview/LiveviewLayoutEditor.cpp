/*
 * Loads the data behind the live view's layout editor and keeps its map list and door names
 * current. LoadLayout starts the requests under a loading mask, with the load flags marking what
 * is still outstanding.
 */
#include "apps/liveview/LiveviewLayoutEditor.h"

#include "apps/liveview/LiveviewWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"

LiveviewLayoutEditor::LiveviewLayoutEditor(LiveviewWidget *owner)
    : BaseLayoutEditor(LAYOUT_APP_LIVEVIEW, nullptr), m_pLiveviewWidget(owner)
{
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        connect(sources, &BorvSrcList::SigEmapUpdated, this, &LiveviewLayoutEditor::SlotEmapUpdated);
    }
    // A window of the main dialog, not of the live view: it goes when the live view goes.
    if (owner) {
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

void LiveviewLayoutEditor::LoadLayout(bool takeSnapshot)
{
    // Flags still set mean a load is under way; a second call returns rather than sending the
    // requests twice.
    if (GetLoadDataFlags() != 0) {
        return;
    }
    SetLoadingMask(LAYOUT_EDIT_MASK_LOADING);
    SetLoadDataFlags(LOAD_FLAG_ALL);
    SendCamEnumAll();
    GetLayoutForm()->UpdateEmapList(false);
    GetLayoutForm()->LoadSrcList();
    LoadLayoutList(takeSnapshot);
}

void LiveviewLayoutEditor::UpdateElementName()
{
    LayoutForm *form = GetLayoutForm();
    // Iterated by reference, so the names change in the editor's own list.
    for (LayoutInfo &layout : LayoutListRef()) {
        for (LayoutInfo::ChannelElement &channel : layout.channels) {
            if (channel.itemType == LAYOUT_ITEM_DOOR) {
                channel.name = form->GetDoorName(channel.crvId, channel.itemId);
            }
        }
    }
}

void LiveviewLayoutEditor::SlotEmapUpdated()
{
    // A hidden editor can skip this, since LoadLayout updates the map list itself.
    if (!isHidden()) {
        GetLayoutForm()->UpdateEmapList(true);
    }
}
