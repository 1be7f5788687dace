/*
 * Relabels the camera test button from two other editors, the brand and the source type, and
 * changes no other widget, so it has to run again when either of them changes.
 */
#include "apps/camera/command/CmdTestBtn.h"

#include "apps/camera/command/CmdFieldKey.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"

namespace CmdTestBtnFile {

const int kTestBtnFileType = 3;

}  // namespace CmdTestBtnFile

using namespace CmdTestBtnFile;

CmdTestBtnLoad::CmdTestBtnLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_TEST_BUTTON)
{
}

void CmdTestBtnLoad::Execute()
{
    BorvButton *button = nullptr;
    if (!CheckCameraEdit() ||
        !CheckEditors({CAMERA_EDITOR_VENDOR, CAMERA_EDITOR_SOURCE_TYPE, CAMERA_EDITOR_TEST_BUTTON}) ||
        !(button = qobject_cast<BorvButton *>(GetCameraEdit()->GetEditor(CAMERA_EDITOR_TEST_BUTTON, {})))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load load test btn command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load load tesr btn command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *type = qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_SOURCE_TYPE, {}));
    // The type box is tested here and not in the abort check, so a source type editor of another
    // class gives the ordinary label. An invalid QVariant converts to 0, which is not the file
    // type either. A user-defined camera with type 3 gets the file label; the same type under
    // another brand does not.
    const bool file = IsUserDefinedCamera(CmdFieldKey(edit, CAMERA_EDITOR_VENDOR)) && type &&
                      type->GetCurrentData(QVariant()).toInt() == kTestBtnFileType;
    button->setText(StrTable::LoadStr(file ? StrTable::camera_test_file : StrTable::camera_camera_test));
}
