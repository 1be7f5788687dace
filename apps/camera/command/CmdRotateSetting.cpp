#include "apps/camera/command/CmdRotateSetting.h"

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

namespace CmdRotateSettingFile {

// The box's signals are blocked for the command's work and unblocked after it, whatever they
// were before (the page never keeps them blocked).
class Blocked
{
public:
    explicit Blocked(BorvComboBox *box) : m_box(box) { m_box->blockSignals(true); }
    ~Blocked() { m_box->blockSignals(false); }
    Blocked(const Blocked &) = delete;
    Blocked &operator=(const Blocked &) = delete;

private:
    BorvComboBox *m_box;
};

}  // namespace CmdRotateSettingFile

using namespace CmdRotateSettingFile;


CmdRotateSettingClear::CmdRotateSettingClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_ROTATE_SETTING)
{
}

void CmdRotateSettingClear::Execute()
{
    BorvComboBox *box = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_ROTATE_OPTION}) ||
        !(box = qobject_cast<BorvComboBox *>(GetCameraEdit()->GetEditor(EDITOR_IDX_ROTATE_OPTION, {})))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "rotate setting command abort");
        return;
    }
    Blocked blocked(box);
    box->clear();
}

CmdRotateSettingSelect::CmdRotateSettingSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_ROTATE_SETTING), m_source(source)
{
}

void CmdRotateSettingSelect::Execute()
{
    BorvComboBox *box = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_ROTATE_OPTION}) ||
        !(box = qobject_cast<BorvComboBox *>(GetCameraEdit()->GetEditor(EDITOR_IDX_ROTATE_OPTION, {})))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "rotate setting command abort");
        return;
    }
    Blocked blocked(box);
    SwitchDataSource(
        m_source, [this, box] { SelectFromCapInfo(box); }, [this, box] { SelectFromCamInfo(box); },
        "unhandled data source '%d'");
}

void CmdRotateSettingSelect::SelectFromCapInfo(BorvComboBox *box)
{
    const QString policy = StrTable::LoadStr(StrTable::camera_rotate_condition_remove);
    if (box->SelectByText(policy, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "default rotate policy '%s' is not in rotate policy combo box",
                 qUtf8Printable(policy));
}

void CmdRotateSettingSelect::SelectFromCamInfo(BorvComboBox *box)
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "rotate setting command abort");
        return;
    }
    const QString policy = GetCameraEdit()->GetCamInfo()->GetCamRecAdvInfo().rotOption;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Rotate policy = '%s'", qUtf8Printable(policy));
    if (policy.isEmpty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "rotate policy from cam info is empty");
    if (box->SelectByText(policy, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "rotate policy from cam info '%s' is not in rotate policy combo box",
                 qUtf8Printable(policy));
}
