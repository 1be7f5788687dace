/*
 * Selects a recording profile in four combo boxes, one for each recording type. The table
 * kSchedBoxes drives the whole run: it says which editor to fetch, which entry of the saved list
 * belongs to it and what to log if the default is absent. The data source comes with the
 * parameters of the call, not from the constructor.
 */
#include "apps/camera/command/CmdScheduleRecord.h"

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdScheduleRecordFile {

// Compared with the item data of the boxes, not with an index or a text.
constexpr int kSchedBalanced = 1;

struct SchedProfileBox
{
    CAMERA_EDITOR_IDX index;
    int entry;  // of the saved profile list
    const char *missingDefault;
};

// The box list in Execute is built in this order and shares its index. With a saved list of {1, 2,
// 3, 1, 2, 0}, the continuous box looks for 3, motion for 1, and the customized ones for 2 and 0.
const SchedProfileBox kSchedBoxes[] = {
    {EDITOR_IDX_CONTINUOUS_PROFILE, 2, "Default profile not selectable in continuous profile"},
    {EDITOR_IDX_MOTION_PROFILE, 3, "Default profile not selectable in motion detection profile"},
    {EDITOR_IDX_CUSTOM1_PROFILE, 4, "Default profile not selectable in customize 1 profile"},
    {EDITOR_IDX_CUSTOM2_PROFILE, 5, "Default profile not selectable in customize 2 profile"},
};

}  // namespace CmdScheduleRecordFile

using namespace CmdScheduleRecordFile;

CmdScheduleRecordSelect::CmdScheduleRecordSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_SCHEDULE_RECORD)
{
}

void CmdScheduleRecordSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_CONTINUOUS_PROFILE, EDITOR_IDX_MOTION_PROFILE,
                                             EDITOR_IDX_CUSTOM1_PROFILE, EDITOR_IDX_CUSTOM2_PROFILE})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule record command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    QList<BorvComboBox *> boxes;
    QList<QObject *> blocked;
    // All four boxes are collected before any selection, so one missing box leaves the others
    // unchanged.
    for (const SchedProfileBox &entry : kSchedBoxes) {
        auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(entry.index, {}));
        if (!box) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule record command abort");
            return;
        }
        boxes << box;
        blocked << box;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule record command start");
    BorvSignalBlocker blocker(blocked);
    SwitchDataSource(
        params.capSource,
        [&boxes] {
            for (int i = 0; i < boxes.size(); ++i) {
                if (boxes.at(i)->SelectByData(kSchedBalanced, -1) < 0)
                    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", kSchedBoxes[i].missingDefault);
            }
        },
        [this, edit, &boxes] {
            if (!CheckCamInfo()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select schedule record from cam info abort");
                return;
            }
            // A list that is too short yields -1 instead of an access past its end: with four
            // entries, both customized boxes look for -1.
            const QList<int> &profiles = edit->GetCamInfo()->GetCamRecProfileInfo().profileList;
            for (int i = 0; i < boxes.size(); ++i)
                boxes.at(i)->SelectByData(profiles.value(kSchedBoxes[i].entry, -1), -1);
        },
        "Unhandled data source '%d'");
}
