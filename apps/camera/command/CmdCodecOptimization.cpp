/*
 * Manages the codec optimization group of a camera editor: the codec choice, the keyframe interval
 * as a line edit or a list, and the dynamic interval and frame rate switches. Load must come
 * first, since it fills the boxes and sets the interval range whose lower bound Select uses as a
 * default. Select also reads the balanced stream and its frame rate, so the stream fields have to
 * be settled before it. Show decides from the capability, the video format and the number of codec
 * items which parts are visible. Each command checks all the fields it cannot do without before it
 * changes any of them.
 */
#include "apps/camera/command/CmdCodecOptimization.h"

#include <QAbstractButton>

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdCodecOptimizationFile {

// Shown in the interval edit while no customized interval applies. It is not a number, so code
// that reads the field has to look at the switch first.
const QString kNoValue = QStringLiteral("--");

// The wanted type is part of the lookup: a missing editor and one of another class both give null.
// Show asks for a plain QComboBox where it only reads a box, and the others ask for BorvComboBox.
template <typename T>
T *CodecField(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

// The model can take a keyframe interval: both bounds are given.
bool HasGovCap(const CamDevAdvCap *cap)
{
    // A negative bound stands for "not given", while 0 counts as given: (1, 300) is a range and
    // (-1, 300) is not.
    return cap && cap->keyFrameMin >= 0 && cap->keyFrameMax >= 0;
}

// Returns 0 for a text that is not a whole number, so " 30 " gives 30 while "29.97" and an empty
// text give 0. Callers take 0 as "no rate known" and keep their own default.
int NumberOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Accepts a null editor and a missing capability, so one null test by the caller covers the whole
// chain.
CamDevAdvCap *AdvCap(AbstractCameraEdit *edit)
{
    CameraCapInfo *info = edit ? edit->GetCapInfo() : nullptr;
    return info ? info->GetCamDevAdvCap() : nullptr;
}

}  // namespace CmdCodecOptimizationFile

using namespace CmdCodecOptimizationFile;

// ---- Clear -----------------------------------------------------------------------------------

CmdCodecOptimizationClear::CmdCodecOptimizationClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_CODEC_OPTIMIZATION)
{
}

// Empties five fields together or none of them. The dynamic interval and frame rate switches are
// not touched here; Select sets them.
void CmdCodecOptimizationClear::Execute()
{
    if (!CheckCameraEdit() ||
        !CheckEditors({EDITOR_IDX_CODEC_OPT_ENABLE, EDITOR_IDX_GOV_ENABLE, EDITOR_IDX_CODEC_OPT,
                       EDITOR_IDX_GOV_LENGTH, EDITOR_IDX_GOV_LIST})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear codec optimization command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *codecEnable = CodecField<QAbstractButton>(edit, EDITOR_IDX_CODEC_OPT_ENABLE);
    auto *govEnable = CodecField<QAbstractButton>(edit, EDITOR_IDX_GOV_ENABLE);
    auto *codec = CodecField<BorvComboBox>(edit, EDITOR_IDX_CODEC_OPT);
    auto *govLength = CodecField<BorvLineEdit>(edit, EDITOR_IDX_GOV_LENGTH);
    auto *govList = CodecField<BorvComboBox>(edit, EDITOR_IDX_GOV_LIST);
    if (!codecEnable || !govEnable || !codec || !govLength || !govList) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear codec optimization command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear codec optimization command start");
    QList<QObject *> fields;
    fields << codecEnable << govEnable << codec << govLength << govList;
    // One blocker for all the fields: unchecking a switch would otherwise let its slots act on the
    // other fields while they are only half cleared.
    BorvSignalBlocker blocker(fields);
    codecEnable->setChecked(false);
    govEnable->setChecked(false);
    codec->clear();
    govLength->clear();
    govList->clear();
}

// ---- Load ------------------------------------------------------------------------------------

CmdCodecOptimizationLoad::CmdCodecOptimizationLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_CODEC_OPTIMIZATION)
{
}

// Appends to both lists, so Clear has to run before a reload. It does not set any current value or
// switch; that is left to Select.
void CmdCodecOptimizationLoad::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors(
            {EDITOR_IDX_CODEC_OPT, EDITOR_IDX_GOV_ENABLE, EDITOR_IDX_GOV_LENGTH, EDITOR_IDX_GOV_LIST})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load codec optimization command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const CamDevAdvCap *cap = AdvCap(edit);
    auto *codec = CodecField<BorvComboBox>(edit, EDITOR_IDX_CODEC_OPT);
    auto *govEnable = CodecField<QAbstractButton>(edit, EDITOR_IDX_GOV_ENABLE);
    auto *govLength = CodecField<BorvLineEdit>(edit, EDITOR_IDX_GOV_LENGTH);
    auto *govList = CodecField<BorvComboBox>(edit, EDITOR_IDX_GOV_LIST);
    if (!cap || !codec || !govEnable || !govLength || !govList) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load codec optimization command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load codec optimization command start");
    const bool govCap = HasGovCap(cap);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Codec list = '%s'",
             qPrintable(cap->codecOptimizationCap.join(QStringLiteral(", "))));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Gov cap = '%d', Gov list = '%s', gov range = (%d, %d)",
             govCap ? 1 : 0, qPrintable(cap->keyFrameList.join(QStringLiteral(", "))), cap->keyFrameMin,
             cap->keyFrameMax);
    QList<QObject *> fields;
    fields << codec << govEnable << govLength << govList;
    BorvSignalBlocker blocker(fields);
    // Show counts these items to decide whether the codec row is visible, so a model without
    // entries ends up with the row hidden.
    for (const QString &text : cap->codecOptimizationCap)
        codec->addItem(text, QVariant());
    const QString title = StrTable::LoadStr(StrTable::camera_customize_gov_length);
    // The caption names the unit of the interval, frames for type 0 and seconds for type 1.
    // Another type is logged and keeps the caption it had, while the rest of the load goes on.
    switch (cap->keyFrameType) {
        case 0:
            govEnable->setText(
                QStringLiteral("%1 (%2)").arg(title, StrTable::LoadStr(StrTable::camera_gov_unit_frame)));
            break;
        case 1:
            govEnable->setText(
                QStringLiteral("%1 (%2)").arg(title, StrTable::LoadStr(StrTable::options_adv_sec)));
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhancled gov length type '%d'", cap->keyFrameType);
            break;
    }
    // Without a range the list gets no items and the line edit keeps its earlier range; Show then
    // hides the interval switch and both interval fields.
    if (govCap) {
        for (const QString &text : cap->keyFrameList)
            govList->addItem(text, QVariant());
        // Select reads the lower bound back from the line edit, so this must have happened before
        // a default is worked out.
        govLength->SetIntRange(cap->keyFrameMin, cap->keyFrameMax, true);
    }
}

// ---- Select ----------------------------------------------------------------------------------

CmdCodecOptimizationSelect::CmdCodecOptimizationSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_MODEL, CMD_WRITE_CODEC_OPTIMIZATION), m_source(source)
{
}

// Looks up the fields, blocks their signals and branches on the source given at construction. The
// two helpers use the member pointers without testing them, except m_dynamicFps, so they depend on
// the checks made here.
void CmdCodecOptimizationSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_CODEC_OPT_ENABLE, EDITOR_IDX_GOV_ENABLE, EDITOR_IDX_CODEC_OPT,
                       EDITOR_IDX_DYNAMIC_GOV, EDITOR_IDX_GOV_LENGTH, EDITOR_IDX_GOV_LIST})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select codec optimization command abort");
        return;
    }
    m_edit = GetCameraEdit();
    m_codecEnable = CodecField<QAbstractButton>(m_edit, EDITOR_IDX_CODEC_OPT_ENABLE);
    m_govEnable = CodecField<QAbstractButton>(m_edit, EDITOR_IDX_GOV_ENABLE);
    m_codec = CodecField<BorvComboBox>(m_edit, EDITOR_IDX_CODEC_OPT);
    m_dynamicGov = CodecField<QAbstractButton>(m_edit, EDITOR_IDX_DYNAMIC_GOV);
    m_dynamicFps = CodecField<QAbstractButton>(m_edit, EDITOR_IDX_DYNAMIC_FPS);
    m_govLength = CodecField<BorvLineEdit>(m_edit, EDITOR_IDX_GOV_LENGTH);
    m_govList = CodecField<BorvComboBox>(m_edit, EDITOR_IDX_GOV_LIST);
    // The dynamic frame rate switch is not among the checked fields: a page without it still
    // takes the rest.
    if (!m_codecEnable || !m_govEnable || !m_codec || !m_dynamicGov || !m_govLength || !m_govList) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select codec optimization command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select codec optimization command start");
    QList<QObject *> fields;
    fields << m_codecEnable << m_govEnable << m_codec << m_dynamicGov << m_govLength << m_govList;
    // Added only when present, so that the blocker is not given a null object.
    if (m_dynamicFps)
        fields << m_dynamicFps;
    // Stays in force through the helper called below, which sets texts, switches and rows that
    // would otherwise trigger each other's slots.
    BorvSignalBlocker blocker(fields);
    switch (m_source) {
        case CMD_SOURCE_CAP_INFO:
            SelectFromCapInfo();
            break;
        case CMD_SOURCE_CAM_INFO:
            SelectFromCamInfo();
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled data source '%d'",
                     static_cast<int>(m_source));
            break;
    }
}

// Takes the frame rate from what the editor shows now, which suits a new camera that has no saved
// values yet. Each missing field gives 0, and the caller then keeps the lower bound of the range.
int CmdCodecOptimizationSelect::GetBalanceStreamFps()
{
    if (!CheckEditors({EDITOR_IDX_STREAM_BALANCED}))
        return 0;
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *balanced = CodecField<QComboBox>(edit, EDITOR_IDX_STREAM_BALANCED);
    if (!balanced)
        return 0;
    // The balanced box names a stream, and its number picks the frame rate box. If it maps to
    // stream 2, the rate is read from the box of stream 2.
    const int stream = CamCapUtils::MapStreamNo(balanced->currentText());
    // The frame rate list of that stream; a page without it has no rate to offer.
    auto *fpsBox = qobject_cast<QComboBox *>(edit->GetEditor(EDITOR_IDX_STREAM_FPS, {stream}));
    if (!fpsBox)
        return 0;
    const int fps = NumberOf(fpsBox->currentText());
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Balance stream number = '%d', fps = '%d'", stream, fps);
    return fps;
}

// Differs from GetBalanceStreamFps in where the rate comes from: the stream is still the one
// chosen in the editor, but its rate is read from the saved camera. A missing record or field
// gives 0.
int CmdCodecOptimizationSelect::GetBalanceStreamDbFps(CamInfo *info)
{
    if (!info || !CheckEditors({EDITOR_IDX_STREAM_BALANCED}))
        return 0;
    auto *balanced = CodecField<QComboBox>(GetCameraEdit(), EDITOR_IDX_STREAM_BALANCED);
    if (!balanced)
        return 0;
    const int stream = CamCapUtils::MapStreamNo(balanced->currentText());
    return NumberOf(info->GetCamVideoInfo().GetStmInfo(stream).fps);
}

// Sets up a new camera: the model's codec and a default interval are prepared, but all switches
// are off and the fields they govern are disabled.
void CmdCodecOptimizationSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo() || !AdvCap(m_edit)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select codec optimizatino from cap abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select codec optimizatino from cap start");
    const CamDevAdvCap *cap = AdvCap(m_edit);
    // Load set the range to the model's bounds; an interval counted in frames defaults to one
    // second of the balanced stream.
    int interval = m_govLength->GetIntRange().first;
    // With a range of 1 to 300 and a balanced stream at 30 fps the interval becomes 30; with an
    // unknown rate it stays 1. For a type in seconds the frame rate plays no part and the lower
    // bound is used.
    if (cap->keyFrameType == 0) {
        const int fps = GetBalanceStreamFps();
        if (fps > 0)
            interval = fps;
    }
    if (m_codec->SelectByText(cap->defCodecOptimization, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Defult codec optimization '%s' not found in codec optimization combobox",
                 qPrintable(cap->defCodecOptimization));
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Gov type = '%d', default gov = '%d'", cap->keyFrameType,
             interval);
    const QString text = QString::number(interval);
    // The number goes into both the text and the original text. Only the original survives this
    // method, because the visible text is replaced at the end.
    m_govLength->setText(text);
    m_govLength->SetOriText(text);
    // The list and the line edit get the same interval, since the model decides which of the two
    // Show makes visible. The number must be listed as exactly this text to match.
    m_govList->SelectByText(text, -1);
    m_govList->CommitChange();
    // The switches and the enabled states below belong together: a field may be edited only while
    // its switch is checked.
    m_dynamicGov->setChecked(false);
    if (m_dynamicFps)
        m_dynamicFps->setChecked(false);
    m_codecEnable->setChecked(false);
    m_govEnable->setChecked(false);
    m_codec->setEnabled(false);
    m_govLength->setEnabled(false);
    m_govList->setEnabled(false);
    // The original text keeps the default for the page to bring back when customizing.
    m_govLength->setText(kNoValue);
}

// Restores a saved camera. The interval is worked out first and stored even when it is not in use,
// then the switches decide what is shown and can be edited.
void CmdCodecOptimizationSelect::SelectFromCamInfo()
{
    if (!CheckCapInfo() || !CheckCamInfo() || !AdvCap(m_edit)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select codec optimization from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select codec optimization from cam info start");
    const CamDevAdvCap *cap = AdvCap(m_edit);
    CamInfo *info = m_edit->GetCamInfo();
    const CamDeviceAdvInfo &saved = info->GetCamDeviceAdvInfo();
    int interval = saved.keyFrameInterval;
    // -1 marks an interval that was not saved, so a default is derived as for a new camera. With
    // type 0 and a saved rate of 25 fps it becomes 25; with type 1 it is the lower bound of the
    // range. A saved 50 skips this step.
    if (interval == -1) {
        if (cap->keyFrameType == 0) {
            const int fps = GetBalanceStreamDbFps(info);
            if (fps > 0)
                interval = fps;
        } else if (cap->keyFrameType == 1) {
            interval = m_govLength->GetIntRange().first;
        }
    }
    // What the user last typed wins over the interval in use.
    if (saved.lastKeyFrameInterval != -1)
        interval = saved.lastKeyFrameInterval;
    VTRY_LOG(
        LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
        "Codec opt checked = '%d', codec opt = '%s', gov checked = '%d', gov type = '%d', gov length = '%d'",
        saved.applyCodecOptimization ? 1 : 0, qPrintable(saved.codecOptimization),
        saved.applyKeyFrameInterval ? 1 : 0, cap->keyFrameType, interval);
    const QString text = QString::number(interval);
    m_govLength->setText(text);
    // Written before the switch is looked at, so the original text holds the number even if the
    // visible text is replaced further down. For a last typed 60 the original is "60" while the
    // field may show "--".
    m_govLength->SetOriText(text);
    m_govList->SelectByText(text, -1);
    m_govList->CommitChange();
    // A saved customized interval of a model without an interval range has no row to show: a
    // checked hidden switch would hand the camera an interval it cannot take.
    const bool applyGov = saved.applyKeyFrameInterval && HasGovCap(cap);
    // The codec switch follows the saved value alone, while the interval switch also needs the
    // model's range, so the two can differ for the same camera.
    m_codecEnable->setChecked(saved.applyCodecOptimization);
    m_govEnable->setChecked(applyGov);
    m_codec->setEnabled(saved.applyCodecOptimization);
    m_govLength->setEnabled(applyGov);
    m_govList->setEnabled(applyGov);
    // Must come after the number has been stored and selected above, or the list would again show
    // a row that is not in use.
    if (!applyGov) {
        m_govLength->setText(kNoValue);
        // No row is current while the interval is off, the list's counterpart to the "--" in the
        // line edit.
        m_govList->setCurrentIndex(-1);
    }
    // A saved codec that the model does not list is only logged at debug level and is not appended
    // to the box.
    if (m_codec->SelectByText(saved.codecOptimization, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
                 "Codec optimization from cam info '%s' is not in codec optimization combo box",
                 qPrintable(saved.codecOptimization));
    m_dynamicGov->setChecked(saved.dynamicGop);
    if (m_dynamicFps)
        m_dynamicFps->setChecked(saved.dynamicFps);
}

// ---- Show ------------------------------------------------------------------------------------

CmdCodecOptimizationShow::CmdCodecOptimizationShow()
    : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_CODEC_OPTIMIZATION)
{
}

// Counts the codec items, so it must run after Load. It also reads the current video format and
// has to run again when that changes.
void CmdCodecOptimizationShow::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_CODEC_OPT_ENABLE, EDITOR_IDX_GOV_ENABLE, EDITOR_IDX_CODEC_OPT,
                       EDITOR_IDX_CODEC_OPT_GROUP, EDITOR_IDX_GOV_LENGTH, EDITOR_IDX_GOV_LIST,
                       EDITOR_IDX_VIDEO_FORMAT})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show codec optimization command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const CamDevAdvCap *cap = AdvCap(edit);
    auto *codecEnable = CodecField<QAbstractButton>(edit, EDITOR_IDX_CODEC_OPT_ENABLE);
    auto *govEnable = CodecField<QAbstractButton>(edit, EDITOR_IDX_GOV_ENABLE);
    auto *codec = CodecField<QComboBox>(edit, EDITOR_IDX_CODEC_OPT);
    auto *format = CodecField<QComboBox>(edit, EDITOR_IDX_VIDEO_FORMAT);
    if (!cap || !codecEnable || !govEnable || !codec || !format) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show codec optimization command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show codec optimization command start");
    // The test uses the displayed format text, and a format that does not support optimization
    // hides the whole group whatever the model can do.
    const bool supported = IsOptimizationSupported(format->currentText());
    const bool choices = codec->count() > 0;
    const bool govCap = HasGovCap(cap);
    // The list and the line edit exclude each other: blKeyFrameList picks one of them, and without
    // a range neither is shown.
    const bool showList = govCap && cap->blKeyFrameList;
    const bool showEdit = govCap && !cap->blKeyFrameList;
    // One available feature is enough: a supported format on a model that has only an interval
    // range shows the group, with the codec row and both dynamic switches hidden.
    const bool group = supported && (cap->hasDynamicGop || cap->hasDynamicFps || choices || govCap);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Show optimization field = [%d], Support optimization = [%d], codec optimization cap = [%d], "
             "show dynamic gop = [%d]",
             group ? 1 : 0, supported ? 1 : 0, choices ? 1 : 0, cap->hasDynamicGop ? 1 : 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Show dynamic fps = [%d], gov length cap = [%d], show list = [%d], show edit = [%d]",
             cap->hasDynamicFps ? 1 : 0, govCap ? 1 : 0, showList ? 1 : 0, showEdit ? 1 : 0);
    // Only the group's flag includes the video format. The rows below follow the capability alone,
    // so their flags do not change when the format does.
    edit->SetEditorVisible(EDITOR_IDX_CODEC_OPT_GROUP, group, {});
    edit->SetEditorVisible(EDITOR_IDX_CODEC_OPT, choices, {});
    edit->SetEditorVisible(EDITOR_IDX_DYNAMIC_GOV, cap->hasDynamicGop, {});
    edit->SetEditorVisible(EDITOR_IDX_DYNAMIC_FPS, cap->hasDynamicFps, {});
    edit->SetEditorVisible(EDITOR_IDX_GOV_ENABLE, govCap, {});
    edit->SetEditorVisible(EDITOR_IDX_GOV_LENGTH, showEdit, {});
    edit->SetEditorVisible(EDITOR_IDX_GOV_LIST, showList, {});
    QList<QObject *> fields;
    fields << codecEnable << govEnable;
    BorvSignalBlocker blocker(fields);
    // Only the enabled state changes here; the check marks stay as Select set them, even when a
    // switch becomes disabled.
    codecEnable->setEnabled(group);
    govEnable->setEnabled(govCap);
}
