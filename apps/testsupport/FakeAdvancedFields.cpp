/*
 * Makes the widget that belongs to an editor index, with a fresh one on each call and no record of
 * earlier ones. FakeCameraEdit::Make asks here first and turns to its own cases when the answer is
 * null. FakeCameraEdit::Field then keeps the widget, so that a field asked for twice is the same
 * object.
 */
#include "apps/testsupport/FakeAdvancedFields.h"

#include "apps/camera/editor/ioport/ExtDIPortMenu.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"

namespace FakeAdvancedFields {

// Apart from the rotation policies and the hours, the widgets are returned without any text, items
// or values being set here. A test that needs a certain state has to set it.
QWidget *Make(CAMERA_EDITOR_IDX index, QWidget *parent)
{
    switch (index) {
        case EDITOR_IDX_PAIRED_SPEAKER_ENABLE:
        case EDITOR_IDX_PTZ_CAP:
        case EDITOR_IDX_CALLING_NOTIFY:
        case EDITOR_IDX_FORCE_SYNC_ENABLE:
        case EDITOR_IDX_FORCE_RESTART_ENABLE:
        case EDITOR_IDX_RESTART_ON_DISCONNECT:
        case EDITOR_IDX_EXT_DI_ENABLE:
            return new BorvCheckBox(parent);
        case EDITOR_IDX_PAIRED_SPEAKER:
        case EDITOR_IDX_DOOR_LOCK:
        case EDITOR_IDX_DOORBELL:
        case EDITOR_IDX_REX_BUTTON:
        case EDITOR_IDX_OSD_POSITION:
        case EDITOR_IDX_EXT_DI_DEVICE:
            return new BorvComboBox(parent);
        // The items carry no data of their own, so their order matters: in the new box, row 0 is
        // policy 0 and row 1 is policy 1.
        case EDITOR_IDX_ROTATE_OPTION: {
            auto *box = new BorvComboBox(parent);
            box->addItem(CamCapUtils::MapRotPolicy(0));
            box->addItem(CamCapUtils::MapRotPolicy(1));
            return box;
        }
        case EDITOR_IDX_EXPO_TIME_FROM:
        case EDITOR_IDX_EXPO_TIME_TO: {
            auto *box = new BorvComboBox(parent);
            // Adding the hours in order makes the row number equal the hour, so hour 7 is at row
            // 7. The start and end fields each get a separate box with the same 24 entries.
            for (int hour = 0; hour < 24; ++hour)
                box->addItem(CamCapUtils::MapHour(hour));
            return box;
        }
        case EDITOR_IDX_PAIRED_SPEAKER_STATUS:
            return new BorvInfoIcon(parent);
        // No number type is set on these entries, unlike the number fields that FakeCameraEdit
        // makes itself.
        case EDITOR_IDX_ACCESS_DURATION:
        case EDITOR_IDX_CALLING_DURATION:
        case EDITOR_IDX_FORCE_RESTART_DAYS:
        case EDITOR_IDX_DISCONNECT_INTERVAL:
            return new BorvLineEdit(parent);
        case EDITOR_IDX_CALLING_PATTERN:
        case EDITOR_IDX_NTP_SERVER:
        case EDITOR_IDX_EXPO_CTRL:
        case EDITOR_IDX_EXPO_MODE:
        case EDITOR_IDX_OSD_TIMESTAMP:
        case EDITOR_IDX_MIRROR:
        case EDITOR_IDX_FLIP:
        case EDITOR_IDX_ROTATE:
            return new BorvWidgetCombo(parent);
        case EDITOR_IDX_TIME_SYNC_LABEL:
        case EDITOR_IDX_EXPO_CTRL_LABEL:
        case EDITOR_IDX_EXPO_MODE_LABEL:
        case EDITOR_IDX_OSD_TIMESTAMP_LABEL:
        case EDITOR_IDX_MIRROR_LABEL:
        case EDITOR_IDX_FLIP_LABEL:
        case EDITOR_IDX_ROTATE_LABEL:
            return new BorvWrapLabel(parent);
        case EDITOR_IDX_FORCE_SYNC_INTERVAL:
            return new SyncTimeComboBox(parent);
        case EDITOR_IDX_FORCE_SYNC_TIME:
        case EDITOR_IDX_FORCE_RESTART_TIME:
            return new BorvHourMinPicker(parent);
        case EDITOR_IDX_SYNC_NOW:
        case EDITOR_IDX_RESTART_NOW:
            return new BorvButton(parent);
        // The menu is what the caller gets, not the button. The button is the one given the
        // parent, and the menu is given only the button.
        case EDITOR_IDX_OSD_FORMAT:
            // The page's menu hangs on its format button.
            return new OsdFormatMenu(new BorvTriggerButton(parent));
        case EDITOR_IDX_FORCE_RESTART_GROUP:
            return new BorvFieldSet(parent);
        case EDITOR_IDX_EXT_DI_PORTS:
            // The menu hangs on its trigger button, which the field's holder shows.
            return new ExtDIPortMenu(new BorvTriggerButton(parent));
        // Indexes of other pages end in the null below, which tells FakeCameraEdit::Make to go on
        // to its own switch. Any index handled above is therefore decided here first.
        default:
            break;
    }
    return nullptr;
}

}  // namespace FakeAdvancedFields
