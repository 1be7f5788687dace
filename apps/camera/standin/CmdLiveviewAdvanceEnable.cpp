/*
 * Makes the event menu's button, the switch profile and the minimum duration follow one radio
 * button: checked enables them, unchecked disables them. It then selects the saved minimum
 * duration, whatever the radio says. If the editor or one of the four fields is missing or of
 * another kind, it stops before changing anything.
 */
#include "apps/camera/standin/CmdLiveviewAdvanceEnable.h"

#include <QRadioButton>

#include "apps/camera/CamInfo.h"
#include "apps/camera/LiveviewEventMenu.h"
#include "core/JournalSender.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvSignalBlocker.h"
#include "widget/BorvTriggerButton.h"

CmdLiveviewAdvanceEnable::CmdLiveviewAdvanceEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAM_INFO, CMD_WRITE_LIVEVIEW_ADVANCE)
{
}

void CmdLiveviewAdvanceEnable::Execute()
{
    const QList<CAMERA_EDITOR_IDX> fields{EDITOR_IDX_ADV_LIVE_EVENT, EDITOR_IDX_ADV_LIVE_EVENT_MENU,
                                          EDITOR_IDX_ADV_LIVE_PROFILE, EDITOR_IDX_ADV_LIVE_MIN_DURATION};
    if (!CheckCameraEdit() || !CheckEditors(fields)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Enable liveview advance command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *radio = qobject_cast<QRadioButton *>(edit->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT, {}));
    auto *menu = qobject_cast<LiveviewEventMenu *>(edit->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT_MENU, {}));
    auto *profile = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_ADV_LIVE_PROFILE, {}));
    auto *duration = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_ADV_LIVE_MIN_DURATION, {}));
    if (!radio || !menu || !profile || !duration) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Enable liveview advance command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable liveview advance command start");
    QList<QObject *> blocked{radio, menu, profile, duration};
    BorvSignalBlocker blocker(blocked);
    // The radio's present state decides, not the saved camera, so a command that sets the radio
    // has to run before this one.
    const bool enabled = radio->isChecked();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Dynamic stream profile enabled = [%d], min duration enabled = [%d]", enabled ? 1 : 0,
             enabled ? 1 : 0);
    // A menu without a button does not stop the command; the two lists still follow the radio.
    if (BorvTriggerButton *trigger = menu->GetTriggerButton()) {
        trigger->setEnabled(enabled);
    }
    profile->setEnabled(enabled);
    duration->setEnabled(enabled);
    CamInfo *camera = edit->GetCamInfo();
    // Enabling works without a loaded camera, and the duration then keeps its present choice. With
    // one, each run puts the list back to the saved value.
    if (camera && camera->IsDataReady()) {
        duration->SelectByData(camera->GetCamLiveviewInfo().advLiveMinDuration, 0);
    }
}
