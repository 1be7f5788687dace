/*
 * Resets, restores and shows the live-view buffering fields. Every Execute starts with CheckItems,
 * which fills the base class pointers that the rest of the run works with. Show decides by the
 * text currently in the video format box, so it has to run after that box has its selection.
 */
#include "apps/camera/command/CmdLvAdvBufSetting.h"

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/mixin/BorvSignalBlocker.h"

CmdLvAdvBufSettingBase::CmdLvAdvBufSettingBase(CAMERA_EDIT_COMMAND_TYPE type)
    : AbstractCamEditCmd(type, CMD_READ_CAM_INFO, CMD_WRITE_LV_BUFFER_SETTING)
{
}

// Fetches the pointers again on each call, so they are current only for the run that called it.
// All three fields are required, even the group, which Clear and Select do not touch.
bool CmdLvAdvBufSettingBase::CheckItems()
{
    if (!CheckCameraEdit() || !CheckCamInfo() ||
        !CheckEditors({EDITOR_IDX_BUFFER_GROUP, EDITOR_IDX_BUFFER_ENABLE, EDITOR_IDX_BUFFER_TIME}))
        return false;
    AbstractCameraEdit *edit = GetCameraEdit();
    m_camInfo = edit->GetCamInfo();
    m_group = qobject_cast<BorvFieldSet *>(edit->GetEditor(EDITOR_IDX_BUFFER_GROUP, {}));
    m_enable = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_BUFFER_ENABLE, {}));
    m_length = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_BUFFER_TIME, {}));
    return m_group && m_enable && m_length;
}

CmdLvAdvBufSettingClear::CmdLvAdvBufSettingClear() : CmdLvAdvBufSettingBase(CMD_TYPE_CLEAR)
{
}

void CmdLvAdvBufSettingClear::Execute(const CamEditCmdParams &)
{
    if (!CheckItems()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "CheckItems failed");
        return;
    }
    QList<QObject *> blocked{m_enable, m_length};
    BorvSignalBlocker blocker(blocked);
    m_enable->setChecked(false);
    m_length->setEnabled(false);
    // The 1 is item data, one second, and not a position in the list.
    m_length->SelectByData(1, -1);
}

CmdLvAdvBufSettingSelect::CmdLvAdvBufSettingSelect() : CmdLvAdvBufSettingBase(CMD_TYPE_SELECT)
{
}

void CmdLvAdvBufSettingSelect::Execute(const CamEditCmdParams &)
{
    if (!CheckItems()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "CheckItems failed");
        return;
    }
    const CamLiveviewInfo &saved = m_camInfo->GetCamLiveviewInfo();
    QList<QObject *> blocked{m_enable, m_length};
    BorvSignalBlocker blocker(blocked);
    m_enable->setChecked(saved.enableLiveBuffering);
    // Set by hand because the switch's signals are blocked, so no handler of its change could do
    // it. With buffering off and 3 seconds saved, the box shows 3 but is disabled.
    m_length->setEnabled(saved.enableLiveBuffering);
    m_length->SelectByData(saved.liveBufferingSec, -1);
}

CmdLvAdvBufSettingShow::CmdLvAdvBufSettingShow() : CmdLvAdvBufSettingBase(CMD_TYPE_SHOW)
{
}

void CmdLvAdvBufSettingShow::Execute(const CamEditCmdParams &)
{
    if (!CheckItems()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "CheckItems failed");
        return;
    }
    auto *format = qobject_cast<BorvComboBox *>(GetCameraEdit()->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
    if (!CheckEditors({EDITOR_IDX_VIDEO_FORMAT}) || !format) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "VIDEO FORMAT not found");
        return;
    }
    // The match is exact and case-sensitive against the shown text, so a format box with different
    // wording, or with no current text, hides the group.
    static const QStringList kBuffered{QStringLiteral("H.264"), QStringLiteral("H.264+"),
                                       QStringLiteral("H.265"), QStringLiteral("H.265+")};
    if (kBuffered.contains(format->currentText()))
        GetCameraEdit()->ShowEditor(EDITOR_IDX_BUFFER_GROUP);
    else
        GetCameraEdit()->HideEditor(EDITOR_IDX_BUFFER_GROUP);
}
