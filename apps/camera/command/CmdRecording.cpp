#include "apps/camera/command/CmdRecording.h"

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

CmdRecordingSelect::CmdRecordingSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_RECORDING)
{
}

void CmdRecordingSelect::Execute(const CamEditCmdParams &params)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select recording from cam");
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_DISABLE_RECORDING, EDITOR_IDX_MUTE_AUDIO})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Select recording command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *disable = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_DISABLE_RECORDING, {}));
    auto *mute = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_MUTE_AUDIO, {}));
    if (!disable || !mute) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Select recording command abort");
        return;
    }
    QList<QObject *> blocked{disable, mute};
    BorvSignalBlocker blocker(blocked);
    SwitchDataSource(
        params.capSource,
        [disable, mute] {
            disable->setChecked(false);
            mute->setChecked(false);
        },
        [this, edit, disable, mute] {
            if (!CheckCamInfo()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Select recording from cam info abort");
                return;
            }
            const CamRecAdvInfo &adv = edit->GetCamInfo()->GetCamRecAdvInfo();
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                     "Disable record check = '%d', Disable audio check = '%d'", adv.disableRec ? 1 : 0,
                     adv.audioDisableRec ? 1 : 0);
            disable->setChecked(adv.disableRec);
            mute->setChecked(adv.audioDisableRec);
        },
        "Unhandled data source '%d'");
}
