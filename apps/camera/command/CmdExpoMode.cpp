#include "apps/camera/command/CmdExpoMode.h"

#include "apps/camera/record/CamInfo.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "player/camera/CamCapUtils.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/input/BorvWidgetCombo.h"

namespace CmdExpoModeFile {

BorvWidgetCombo *ExpoChoice(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvWidgetCombo *>(edit->GetEditor(index, {}));
}

BorvComboBox *ExpoHourBox(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
}

QString ExpoCurrentText(BorvWidgetCombo *combo)
{
    return combo->GetText(combo->GetCurrentIndex());
}

QString ExpoBySettings()
{
    return StrTable::LoadStr(StrTable::camera_by_camera_settings);
}

bool IsExpoSchedule(BorvWidgetCombo *mode)
{
    return ExpoCurrentText(mode) == StrTable::LoadStr(StrTable::camera_cam_param_schedule);
}

// The saved text, "By camera settings" when its check bit is clear; the model's default when the
// choice lacks it, the first item when it lacks that too. A model without the setting selects
// the saved text alone.
void SelectExpoSaved(BorvWidgetCombo *combo, bool supported, bool checked, const QString &saved, const QString &def)
{
    if (!supported) {
        combo->SelectByText(saved, -1);
        return;
    }
    if (combo->SelectByText(checked ? saved : ExpoBySettings(), -1) < 0)
        combo->SelectByText(def, 0);
}

}  // namespace CmdExpoModeFile

using namespace CmdExpoModeFile;

CmdExpoModeClear::CmdExpoModeClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_EXPOSURE_MODE)
{
}

void CmdExpoModeClear::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = nullptr;
    QWidget *ctrlLabel = nullptr;
    QWidget *modeLabel = nullptr;
    BorvWidgetCombo *ctrl = nullptr;
    BorvWidgetCombo *mode = nullptr;
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_EXPO_CTRL_LABEL, EDITOR_IDX_EXPO_CTRL, EDITOR_IDX_EXPO_MODE_LABEL,
                       EDITOR_IDX_EXPO_MODE}) ||
        !(ctrlLabel = (edit = GetCameraEdit())->GetEditor(EDITOR_IDX_EXPO_CTRL_LABEL, {})) ||
        !(modeLabel = edit->GetEditor(EDITOR_IDX_EXPO_MODE_LABEL, {})) ||
        !(ctrl = ExpoChoice(edit, EDITOR_IDX_EXPO_CTRL)) || !(mode = ExpoChoice(edit, EDITOR_IDX_EXPO_MODE))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear expo mode command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear expo mode command start");
    BorvSignalBlocker b1(ctrlLabel), b2(ctrl), b3(modeLabel), b4(mode);
    for (QWidget *widget : {ctrlLabel, static_cast<QWidget *>(ctrl), modeLabel, static_cast<QWidget *>(mode)})
        widget->setEnabled(false);
    ctrl->Clear();
    mode->Clear();
}

CmdExpoModeLoad::CmdExpoModeLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_EXPOSURE_MODE)
{
}

void CmdExpoModeLoad::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = nullptr;
    BorvWidgetCombo *ctrl = nullptr;
    BorvWidgetCombo *mode = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_EXPO_CTRL, EDITOR_IDX_EXPO_MODE}) ||
        !(ctrl = ExpoChoice(edit = GetCameraEdit(), EDITOR_IDX_EXPO_CTRL)) ||
        !(mode = ExpoChoice(edit, EDITOR_IDX_EXPO_MODE))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load expo mode command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Load expo mode command start");
    const CamOptimizationCap &cap = *edit->GetCapInfo()->GetCamOptimizationCap();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Expo cap = [%d], day night cap = [%d], expo list = [%s], day night list = [%s]",
             cap.hasExposureCtrl ? 1 : 0, cap.hasExposureMode ? 1 : 0,
             qUtf8Printable(cap.exposureCtrlList.join(", ")), qUtf8Printable(cap.exposureModeList.join(", ")));
    BorvSignalBlocker b1(ctrl), b2(mode);
    auto fill = [](BorvWidgetCombo *combo, const QStringList &keys, QString (*map)(QString)) {
        combo->AddWidget(WIDGET_ACTION_BUTTON, ExpoBySettings(), ExpoBySettings(), true);
        combo->AddSeparator();
        for (const QString &key : keys) {
            const QString text = map(key);
            combo->AddWidget(WIDGET_ACTION_BUTTON, text, text, true);
        }
    };
    if (cap.hasExposureCtrl)
        fill(ctrl, cap.exposureCtrlList, &CamCapUtils::MapExpoCtrlToValue);
    if (cap.hasExposureMode)
        fill(mode, cap.exposureModeList, &CamCapUtils::MapDayNightModeToValue);
}

CmdExpoModeSelect::CmdExpoModeSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_EXPOSURE_MODE)
{
}

void CmdExpoModeSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_EXPO_CTRL, EDITOR_IDX_EXPO_MODE, EDITOR_IDX_EXPO_TIME_FROM, EDITOR_IDX_EXPO_TIME_TO}) ||
        !ExpoChoice(GetCameraEdit(), EDITOR_IDX_EXPO_CTRL) || !ExpoChoice(GetCameraEdit(), EDITOR_IDX_EXPO_MODE) ||
        !ExpoHourBox(GetCameraEdit(), EDITOR_IDX_EXPO_TIME_FROM) || !ExpoHourBox(GetCameraEdit(), EDITOR_IDX_EXPO_TIME_TO)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select expo mode command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select expo mode command start");
    SwitchDataSource(
        params.capSource, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
        "Unhandled data source '%d'");
}

void CmdExpoModeSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select expo mode from cap info abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvWidgetCombo *ctrl = ExpoChoice(edit, EDITOR_IDX_EXPO_CTRL);
    BorvWidgetCombo *mode = ExpoChoice(edit, EDITOR_IDX_EXPO_MODE);
    const CamOptimizationCap &cap = *edit->GetCapInfo()->GetCamOptimizationCap();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select expo mode from cap info start");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Expo cap = '%d', Expo default = '%s'", cap.hasExposureCtrl ? 1 : 0,
             qUtf8Printable(cap.defExpCtrl));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Day night cap = '%d', Day night default = '%s'",
             cap.hasExposureMode ? 1 : 0, qUtf8Printable(cap.defExpMode));
    BorvSignalBlocker b1(ctrl), b2(mode);
    ctrl->SelectByText(cap.defExpCtrl, cap.hasExposureCtrl ? 0 : -1);
    mode->SelectByText(cap.defExpMode, cap.hasExposureMode ? 0 : -1);
}

void CmdExpoModeSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo() || !CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select expo mode from cam info abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvWidgetCombo *ctrl = ExpoChoice(edit, EDITOR_IDX_EXPO_CTRL);
    BorvWidgetCombo *mode = ExpoChoice(edit, EDITOR_IDX_EXPO_MODE);
    BorvComboBox *begin = ExpoHourBox(edit, EDITOR_IDX_EXPO_TIME_FROM);
    BorvComboBox *end = ExpoHourBox(edit, EDITOR_IDX_EXPO_TIME_TO);
    const CamOptimizationCap &cap = *edit->GetCapInfo()->GetCamOptimizationCap();
    const CamOptimizationInfo &saved = edit->GetCamInfo()->GetCamOptimizationInfo();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select expo mode from cam info start");
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Expo ctrl cap = '%d', Expo ctrl check = '%d', Expo ctrl = '%s', Expo default '%s'",
             cap.hasExposureCtrl ? 1 : 0, saved.expoCtrlSupported ? 1 : 0, qUtf8Printable(saved.expoCtrl),
             qUtf8Printable(cap.defExpCtrl));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
             "Day night cap = '%d', Day night check = '%d', Day night = '%s', Day night default = '%s'",
             cap.hasExposureMode ? 1 : 0, saved.dayNightSupported ? 1 : 0, qUtf8Printable(saved.dayNightMode),
             qUtf8Printable(cap.defExpMode));
    BorvSignalBlocker b1(ctrl), b2(mode), b3(begin), b4(end);
    SelectExpoSaved(ctrl, cap.hasExposureCtrl, saved.expoCtrlSupported, saved.expoCtrl, cap.defExpCtrl);
    SelectExpoSaved(mode, cap.hasExposureMode, saved.dayNightSupported, saved.dayNightMode, cap.defExpMode);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Day begin = '%s', Day end = '%s'", qUtf8Printable(saved.dayBegin),
             qUtf8Printable(saved.dayEnd));
    if (begin->SelectByText(saved.dayBegin, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Day begin '%s' from cam info is not in day begin combo box",
                 qUtf8Printable(saved.dayBegin));
    if (end->SelectByText(saved.dayEnd, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Day end '%s' from cam info is not in day end combo box",
                 qUtf8Printable(saved.dayEnd));
}

CmdExpoModeEnable::CmdExpoModeEnable() : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_EXPOSURE_MODE)
{
}

void CmdExpoModeEnable::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = nullptr;
    BorvWidgetCombo *mode = nullptr;
    QList<QWidget *> w;
    const QList<CAMERA_EDITOR_IDX> indices{EDITOR_IDX_EXPO_CTRL_LABEL, EDITOR_IDX_EXPO_CTRL,
                                           EDITOR_IDX_EXPO_MODE_LABEL, EDITOR_IDX_EXPO_MODE,
                                           EDITOR_IDX_EXPO_TIME_FROM,  EDITOR_IDX_EXPO_TIME_TO};
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(indices) ||
        !(mode = ExpoChoice(edit = GetCameraEdit(), EDITOR_IDX_EXPO_MODE))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable expo mode command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable expo mode command start");
    QList<QObject *> objects;
    for (CAMERA_EDITOR_IDX index : indices) {
        w << edit->GetEditor(index, {});
        objects << w.last();
    }
    BorvSignalBlocker blocker(objects);
    const CamOptimizationCap &cap = *edit->GetCapInfo()->GetCamOptimizationCap();
    const bool hours = cap.hasExposureMode && IsExpoSchedule(mode);
    const bool enabled[6] = {cap.hasExposureCtrl, cap.hasExposureCtrl, cap.hasExposureMode,
                             cap.hasExposureMode, hours,               hours};
    for (int i = 0; i < 6; ++i)
        w[i]->setEnabled(enabled[i]);
}

CmdExpoModeShow::CmdExpoModeShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_EXPOSURE_MODE)
{
}

void CmdExpoModeShow::Execute(const CamEditCmdParams &)
{
    AbstractCameraEdit *edit = nullptr;
    QWidget *label = nullptr;
    BorvWidgetCombo *mode = nullptr;
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_EXPO_MODE_LABEL, EDITOR_IDX_EXPO_MODE, EDITOR_IDX_EXPO_TIME_FROM,
                       EDITOR_IDX_EXPO_TIME_TO}) ||
        !(label = (edit = GetCameraEdit())->GetEditor(EDITOR_IDX_EXPO_MODE_LABEL, {})) ||
        !(mode = ExpoChoice(edit, EDITOR_IDX_EXPO_MODE))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show expo mode command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show expo mode command start");
    BorvSignalBlocker b1(label), b2(mode);
    edit->SetEditorVisible(EDITOR_IDX_EXPO_TIME_FROM, IsExpoSchedule(mode) && label->isEnabled(), {});
}
