/*
 * Sets the three recording profile boxes in one run, either to a fixed default or to the numbers
 * kept in the saved camera. Execute first resolves every box and gives up before touching any of
 * them if one is absent, then blocks their signals and lets SwitchDataSource pick the branch by
 * the run's capSource. Both branches walk the boxes by position and use that same position in the
 * table below, so the two orders have to agree.
 */
#include "apps/camera/command/CmdOtherRecord.h"

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdOtherRecordFile {

constexpr int kOtherBalanced = 1;

struct OtherProfileBox
{
    CAMERA_EDITOR_IDX index;
    // An index into profileList, not a profile number; the number to select is what the list holds
    // at this place.
    int entry;  // of the saved profile list
    const char *missingDefault;
};

// Row order matters: Execute fills its box list in this order and later uses kOtherBoxes[i] for
// boxes.at(i).
const OtherProfileBox kOtherBoxes[] = {
    {EDITOR_IDX_ALERT_CLIP_PROFILE, 6, "Default profile not selectable in liveview alert profile"},
    {EDITOR_IDX_ACTION_RULE_PROFILE, 7, "Default profile not selectable in action rule record profile"},
    {EDITOR_IDX_MANUAL_RECORD_PROFILE, 8, "Default profile not selectable in manual record profile"},
};

}  // namespace CmdOtherRecordFile

using namespace CmdOtherRecordFile;

CmdOtherRecordSelect::CmdOtherRecordSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_OTHER_RECORD)
{
}

void CmdOtherRecordSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_ALERT_CLIP_PROFILE, EDITOR_IDX_ACTION_RULE_PROFILE,
                                             EDITOR_IDX_MANUAL_RECORD_PROFILE})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select other record command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    QList<BorvComboBox *> boxes;
    QList<QObject *> blocked;
    for (const OtherProfileBox &entry : kOtherBoxes) {
        auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(entry.index, {}));
        // GetEditor may give a widget of another type, for which the cast yields null. Leaving
        // here is still harmless, since no box has been changed and no signals are blocked yet.
        if (!box) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select other record command abort");
            return;
        }
        boxes << box;
        blocked << box;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select other record command start");
    BorvSignalBlocker blocker(blocked);
    SwitchDataSource(
        params.capSource,
        [&boxes] {
            for (int i = 0; i < boxes.size(); ++i) {
                // A negative result is taken to mean that the box has no item for the default. It
                // is only logged, and the loop goes on with the remaining boxes.
                if (boxes.at(i)->SelectByData(kOtherBalanced, -1) < 0)
                    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", kOtherBoxes[i].missingDefault);
            }
        },
        [this, edit, &boxes] {
            if (!CheckCamInfo()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select other record from cam info abort");
                return;
            }
            // A list that is too short yields -1 through value(). With seven entries, for example,
            // the first box gets entry 6 while the other two are asked to select -1.
            const QList<int> &profiles = edit->GetCamInfo()->GetCamRecProfileInfo().profileList;
            for (int i = 0; i < boxes.size(); ++i)
                boxes.at(i)->SelectByData(profiles.value(kOtherBoxes[i].entry, -1), -1);
        },
        "Unhandled data source '%d'");
}
