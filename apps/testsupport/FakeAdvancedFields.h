#pragma once
// The fields of a test editor (FakeCameraEdit) on the advanced device, advanced recording,
// intercom, optimization and external digital input pages (editors 91 to 188), as the kit
// widgets and stand-ins those pages hold: check boxes, combo boxes, BorvWidgetCombo choices,
// labels, hour and minute pickers, the field set of the forced restart panel, SyncTimeComboBox,
// OsdFormatMenu and ExtDIPortMenu. The page's own fillings are made too: the rotation policy's
// two items and the day hours "00:00" to "23:00". GUI thread only.

#include "apps/camera/editor/AbstractCameraEdit.h"

class QWidget;

namespace FakeAdvancedFields {

// The widget of the index with the parent; null for an index of another page.
QWidget *Make(CAMERA_EDITOR_IDX index, QWidget *parent);

}  // namespace FakeAdvancedFields
