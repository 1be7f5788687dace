/*
 * Sets up a fixed-size checkable button whose tooltip names what the next click will do, and swaps
 * that text each time the checked state changes.
 */
#include "widget/filter/BorvDevFilterButton.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

BorvDevFilterButton::BorvDevFilterButton(QWidget *parent) : QPushButton(parent)
{
    const Skin *skin = GetSkinInstance();
    setCheckable(true);
    setFixedSize(skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_WIDTH),
                 skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_HEIGHT));
    // toggled reports changes only, so the tooltip for the initial unchecked state has to be set
    // here.
    UpdateTooltip(false);
    connect(this, &QPushButton::toggled, this, &BorvDevFilterButton::UpdateTooltip);
}

void BorvDevFilterButton::UpdateTooltip(bool checked)
{
    // Checked: the list shows unadded devices only, and a click shows them all.
    setToolTip(RichToolTip(StrTable::LoadStr(checked ? StrTable::camera_show_all_devices
                                                     : StrTable::camera_show_unadded_devices_only)));
}
