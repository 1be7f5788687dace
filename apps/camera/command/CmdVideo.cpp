/*
 * Fills, selects, enables and shows the combo box for a camera's video format, one command class
 * per step. The classes share no data members; what passes from one step to the next is the
 * content of the box itself. Load and Reload write the item list, Select picks among those items,
 * and Show goes by whether there are any. On a fresh fill Clear therefore comes before Load, which
 * only appends, and Show comes once the items are in place. Enable depends on the camera alone,
 * not on the items.
 */
#include "apps/camera/command/CmdVideo.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamEditCmdParams.h"
#include "widget/input/BorvComboBox.h"

namespace {

const QList<CAMERA_EDITOR_IDX> kVideoEditors{CAMERA_EDITOR_VIDEO_FORMAT};

// Null both when the editor has no such widget and when the widget is of another type, so callers
// test the result. The edit itself must not be null, which is why CheckCameraEdit stands first in
// each command.
BorvComboBox *VideoBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(CAMERA_EDITOR_VIDEO_FORMAT, {}));
}

// Adds to what the box already holds and drops empty names: {"H.264", "", "MJPEG"} gives two
// items. Blocking the signals is left to the caller.
void AppendFormats(BorvComboBox *box, const QStringList &formats)
{
    for (const QString &format : formats) {
        if (!format.isEmpty())
            box->addItem(format);
    }
}

}  // namespace

CmdVideoClear::CmdVideoClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_VIDEO_FORMAT)
{
}

void CmdVideoClear::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckEditors(kVideoEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear video format command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear video format command start");
    BorvComboBox *box = VideoBox(GetCameraEdit());
    if (!box)
        return;
    // The old state is kept and put back, so a box that was already blocked on entry stays
    // blocked. Without the block, emptying the box would announce a changed current item to
    // whatever is connected.
    const bool blocked = box->blockSignals(true);
    box->clear();
    box->blockSignals(blocked);
}

CmdVideoLoad::CmdVideoLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_FORMAT)
{
}

// Leaves earlier items in the box, so Clear has to run first or the formats of the previous model
// stay in the list.
void CmdVideoLoad::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors(kVideoEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load video format command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load video format command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *box = VideoBox(edit);
    CamDeviceCap *cap = edit->GetCapInfo()->GetCamDeviceCap();
    if (!box || !cap)
        return;
    const QStringList formats = cap->videoCapList;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Video formats = '%s'", qUtf8Printable(formats.join(", ")));
    // The box stays as it was when the model names no format. A list of nothing but empty strings
    // passes this test and still adds no item.
    if (formats.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No video format retrieved from camera cap info");
        return;
    }
    const bool blocked = box->blockSignals(true);
    AppendFormats(box, formats);
    box->blockSignals(blocked);
}

CmdVideoSelect::CmdVideoSelect()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_VIDEO_FORMAT, CMD_WRITE_VIDEO_FORMAT)
{
}

void CmdVideoSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors(kVideoEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select video format command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select video format command start");
    m_edit = GetCameraEdit();
    m_box = VideoBox(m_edit);
    if (!m_box) {
        m_edit = nullptr;
        return;
    }
    const bool blocked = m_box->blockSignals(true);
    SwitchDataSource(
        params.capSource, [&] { SelectFromCapInfo(); }, [&] { SelectFromCamInfo(); },
        "Unhandled data source '%d'");
    m_box->blockSignals(blocked);
    // The two helpers work through these members, so they hold only while Execute runs; resetting
    // them keeps no pointer to the editor or its box between runs.
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdVideoSelect::SelectFromCapInfo()
{
    // The preference order, not the box's: a format outside it is never the default.
    static const char *const kPreferred[] = {"H.264", "MPEG4", "MJPEG", "MXPEG", "H.264+", "H.265", "H.265+"};
    // Stops at the first name the box can select. With "H.265" and "MJPEG" on offer, "MJPEG" wins
    // because it is third in the order and "H.265" sixth, wherever they stand in the box.
    for (const char *name : kPreferred) {
        if (m_box->SelectByText(QLatin1String(name), -1) >= 0)
            return;
    }
}

void CmdVideoSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select video format from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select video format from cam info start");
    const QString format = m_edit->GetCamInfo()->GetCamVideoInfo().videoType;
    // The match is exact and case-sensitive, so a saved "h.264" is added beside an offered
    // "H.264". An empty saved format is never added, which keeps a blank entry out of the list.
    if (!format.isEmpty() && m_box->findText(format, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_box->addItem(format);
    m_box->SelectByText(format, -1);
}

CmdVideoEnable::CmdVideoEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_FORMAT)
{
}

void CmdVideoEnable::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors(kVideoEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable video command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable video command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    // Only the enabled state changes here, so any widget type will do and the cast to the combo
    // box is not needed.
    if (QWidget *box = edit->GetEditor(CAMERA_EDITOR_VIDEO_FORMAT, {}))
        box->setEnabled(!edit->IsCurrentCameraUserDefined());
}

CmdVideoReload::CmdVideoReload()
    : AbstractCamEditCmd(CMD_TYPE_RELOAD, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_FORMAT)
{
}

void CmdVideoReload::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckRuleEngine() || !CheckEditors(kVideoEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Reload video format command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Reload video format command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *box = VideoBox(edit);
    if (!box)
        return;
    const QStringList formats = edit->GetDpCameraSelector()->GetVideoFormatList();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Video formats = '%s'", qUtf8Printable(formats.join(", ")));
    // Tested before the clear below, so an empty answer keeps the old items and the current
    // choice.
    if (formats.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No video format retrieved from camera cap info");
        return;
    }
    const bool blocked = box->blockSignals(true);
    // Read before the clear, which would lose it. With "MJPEG" current and a new list of "H.264"
    // and "H.265", the choice falls back to "H.264"; the signals are still blocked then, so the
    // box does not announce that change.
    const QString current = box->currentText();
    box->clear();
    AppendFormats(box, formats);
    box->SelectByText(current, 0);
    box->blockSignals(blocked);
}

CmdVideoShow::CmdVideoShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_FORMAT)
{
}

void CmdVideoShow::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors(kVideoEditors)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show video command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show video command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *box = VideoBox(edit);
    // A missing box is treated like an empty one: the editor is hidden.
    if (box && box->count() > 0)
        edit->ShowEditor(CAMERA_EDITOR_VIDEO_FORMAT);
    else
        edit->HideEditor(CAMERA_EDITOR_VIDEO_FORMAT);
}
