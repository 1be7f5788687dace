/*
 * Runs the mirror, flip and rotation rows as one group of three labels and three combo boxes. Each
 * command first collects all six widgets and gives up before changing any if one is missing. Clear
 * leaves the rows disabled and neither Load nor Select enables them, so Enable has to follow.
 * Select looks up entries by their text, which ties it to the strings Load put into the boxes.
 */
#include "apps/camera/command/CmdVideoOri.h"

#include "apps/camera/record/CamInfo.h"
#include "apps/camera/capability/CamOptimizationCap.h"
#include "player/camera/CamCapUtils.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvWrapLabel.h"

namespace CmdVideoOriFile {

const QList<CAMERA_EDITOR_IDX> kOriAll{EDITOR_IDX_ROTATE_LABEL, EDITOR_IDX_ROTATE, EDITOR_IDX_MIRROR_LABEL,
                                    EDITOR_IDX_MIRROR,       EDITOR_IDX_FLIP_LABEL, EDITOR_IDX_FLIP};

// The six widgets of one run, held by pointer and not owned. Index 0 is mirror, 1 flip and 2
// rotation in both arrays, and the commands rely on that order when they pick combos by number.
struct OriWidgets
{
    QWidget *labels[3] = {};  // mirror, flip, rotation
    BorvWidgetCombo *combos[3] = {};

    // Stops at the first missing or wrongly typed widget and leaves the later slots null, so the
    // arrays may be used only after it returned true. The edit must not be null; the commands test
    // CheckCameraEdit earlier in the same condition.
    bool Fetch(AbstractCameraEdit *edit)
    {
        const CAMERA_EDITOR_IDX labelIdx[3] = {EDITOR_IDX_MIRROR_LABEL, EDITOR_IDX_FLIP_LABEL, EDITOR_IDX_ROTATE_LABEL};
        const CAMERA_EDITOR_IDX comboIdx[3] = {EDITOR_IDX_MIRROR, EDITOR_IDX_FLIP, EDITOR_IDX_ROTATE};
        for (int i = 0; i < 3; ++i) {
            labels[i] = edit->GetEditor(labelIdx[i], {});
            combos[i] = qobject_cast<BorvWidgetCombo *>(edit->GetEditor(comboIdx[i], {}));
            if (!labels[i] || !combos[i])
                return false;
        }
        return true;
    }
    // Lists the widgets for a signal blocker. It belongs after a successful Fetch, since before
    // that the list would hold null pointers.
    QList<QObject *> Objects() const
    {
        QList<QObject *> objects;
        for (int i = 0; i < 3; ++i)
            objects << labels[i] << combos[i];
        return objects;
    }
};

// Load uses this text for the entry and Select uses it for the lookup; both must go on taking it
// from here, or the lookup would no longer match.
QString OriBySettings()
{
    return StrTable::LoadStr(StrTable::camera_by_camera_settings);
}

}  // namespace CmdVideoOriFile

using namespace CmdVideoOriFile;

CmdVideoOriClear::CmdVideoOriClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_ORIENTATION)
{
}

void CmdVideoOriClear::Execute()
{
    OriWidgets w;
    if (!CheckCameraEdit() || !CheckEditors(kOriAll) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Clear video orientation command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Clear video orientation command start");
    QList<QObject *> objects = w.Objects();
    // Lives to the end of the method, so it covers the disabling as well as the emptying.
    BorvSignalBlocker blocker(objects);
    for (int i = 0; i < 3; ++i) {
        w.labels[i]->setEnabled(false);
        w.combos[i]->setEnabled(false);
        w.combos[i]->Clear();
    }
}

CmdVideoOriLoad::CmdVideoOriLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_ORIENTATION)
{
}

// "By camera settings" goes in first because index 0 is the fallback that Select passes for mirror
// and flip.
void CmdVideoOriLoad::LoadEnableList(BorvWidgetCombo *combo)
{
    combo->AddWidget(WIDGET_ACTION_BUTTON, OriBySettings(), OriBySettings());
    combo->AddSeparator();
    for (StrTable::StringID id : {StrTable::camera_cam_param_disable, StrTable::camera_cam_param_enable}) {
        const QString text = StrTable::LoadStr(id);
        combo->AddWidget(WIDGET_ACTION_BUTTON, text, text);
    }
}

void CmdVideoOriLoad::Execute()
{
    OriWidgets w;
    // The check names only the three combo boxes, but Fetch also wants the labels, so a missing
    // label aborts the load too.
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_ROTATE, EDITOR_IDX_MIRROR, EDITOR_IDX_FLIP}) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Load video orientation command abort");
        return;
    }
    const CamOptimizationCap &cap = *GetCameraEdit()->GetCapInfo()->GetCamOptimizationCap();
    QList<QObject *> objects{w.combos[0], w.combos[1], w.combos[2]};
    BorvSignalBlocker blocker(objects);
    // A model without the feature gets no entries at all, so its box stays as Clear left it.
    if (cap.mirrorCap)
        LoadEnableList(w.combos[0]);
    if (cap.flipCap)
        LoadEnableList(w.combos[1]);
    if (cap.hasRotation) {
        BorvWidgetCombo *rotate = w.combos[2];
        rotate->AddWidget(WIDGET_ACTION_BUTTON, OriBySettings(), OriBySettings());
        rotate->AddSeparator();
        for (const QString &value : cap.rotationList) {
            // The sign is part of both the text and the data: the value "90" becomes the entry
            // "90°".
            const QString text = value + QStringLiteral("°");
            rotate->AddWidget(WIDGET_ACTION_BUTTON, text, text);
        }
    }
}

CmdVideoOriSelect::CmdVideoOriSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_ORIENTATION), m_source(source)
{
}

void CmdVideoOriSelect::Execute()
{
    OriWidgets w;
    if (!CheckCameraEdit() || !CheckEditors(kOriAll) || !w.Fetch(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select video orientation command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select video orientation command start");
    m_edit = GetCameraEdit();
    m_mirror = w.combos[0];
    m_flip = w.combos[1];
    m_rotate = w.combos[2];
    {
        // The inner braces end the blocker before the member pointers are reset; both helpers run
        // inside them with the signals blocked.
        QList<QObject *> objects = w.Objects();
        BorvSignalBlocker blocker(objects);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    // Valid only during Execute, since the widgets belong to the editor; the two helpers must not
    // be called from elsewhere.
    m_edit = nullptr;
    m_mirror = m_flip = m_rotate = nullptr;
}

void CmdVideoOriSelect::SelectFromCapInfo()
{
    if (!CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select video orientation from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select video orientation from cap info start");
    const CamOptimizationCap &cap = *m_edit->GetCapInfo()->GetCamOptimizationCap();
    m_mirror->SelectByText(CamCapUtils::MapVideoMirror(cap.mirrorCap), 0);
    m_flip->SelectByText(CamCapUtils::MapVideoFlip(cap.flipCap), 0);
    // Index 0 is the "By camera settings" entry that Load adds first; -1 leaves a model without
    // rotation with no choice.
    m_rotate->SetCurrentIndex(cap.hasRotation ? 0 : -1);
}

void CmdVideoOriSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo() || !CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Select video orientation from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select video orientation from cam info start");
    const CamOptimizationCap &cap = *m_edit->GetCapInfo()->GetCamOptimizationCap();
    const CamOptimizationInfo &saved = m_edit->GetCamInfo()->GetCamOptimizationInfo();
    const QString disable = StrTable::LoadStr(StrTable::camera_cam_param_disable);
    // Two tests decide, and the later one wins. With mirrorCap and mirrorSupported both true the
    // saved value is used; with mirrorCap false it is the "Disable" text; with mirrorSupported
    // false it is "By camera settings", whatever the other two say. Flip follows the same pattern.
    QString mirror = cap.mirrorCap ? saved.mirror : disable;
    if (!saved.mirrorSupported)
        mirror = OriBySettings();
    QString flip = cap.flipCap ? saved.flip : disable;
    if (!saved.flipSupported)
        flip = OriBySettings();
    // Rotation has no "Disable" entry, so a missing capability is handled by the fallback index
    // below: -1 in place of 0.
    const QString rotation = saved.rotationSupported ? saved.rotation : OriBySettings();
    m_mirror->SelectByText(mirror, 0);
    m_flip->SelectByText(flip, 0);
    m_rotate->SelectByText(rotation, cap.hasRotation ? 0 : -1);
}

CmdVideoOriEnable::CmdVideoOriEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_VIDEO_ORIENTATION)
{
}

void CmdVideoOriEnable::Execute()
{
    OriWidgets w;
    // The capability decides every row, so without one nothing changes, as for a failed check.
    if (!CheckCameraEdit() || !CheckEditors(kOriAll) || !w.Fetch(GetCameraEdit()) || !CheckCapInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Video orientation command abort");
        return;
    }
    const CamOptimizationCap &cap = *GetCameraEdit()->GetCapInfo()->GetCamOptimizationCap();
    // Same order as the arrays of OriWidgets: mirror, flip, rotation. A swap here would enable the
    // wrong row.
    const bool enabled[3] = {cap.mirrorCap, cap.flipCap, cap.hasRotation};
    QList<QObject *> objects = w.Objects();
    BorvSignalBlocker blocker(objects);
    for (int i = 0; i < 3; ++i) {
        w.labels[i]->setEnabled(enabled[i]);
        w.combos[i]->setEnabled(enabled[i]);
    }
}
