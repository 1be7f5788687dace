/*
 * Keeps the field of view box in step with the rule engine and the saved camera record. The load
 * appends entries without emptying the box, so the clear has to come before it, and the select
 * comes last because it searches the items the load has added. Clear, load and select change the
 * box with its signals blocked, so listeners hear nothing of the refill. The load and the show
 * depend on the same capability flag: without it the box gets no entries and the row is hidden.
 */
#include "apps/camera/command/CmdFov.h"

#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdFovFile {

// Gives null when the editor at this index is not a BorvComboBox; callers treat that like a failed
// check and abort.
BorvComboBox *FovBoxAt(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
}

}  // namespace CmdFovFile

using namespace CmdFovFile;

CmdFovClear::CmdFovClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_FOV)
{
}

void CmdFovClear::Execute()
{
    BorvComboBox *box = nullptr;
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_FOV}) ||
        !(box = FovBoxAt(GetCameraEdit(), CAMERA_EDITOR_FOV))) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear fov command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear fov command start");
    BorvSignalBlocker blocker(box);
    box->clear();
}

CmdFovLoad::CmdFovLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_RULE_LIST, CMD_WRITE_FOV)
{
}

void CmdFovLoad::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckRuleEngine() ||
        !CheckEditors({CAMERA_EDITOR_MOUNT_TYPE, CAMERA_EDITOR_CHANNEL, CAMERA_EDITOR_FOV})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load fov command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *mount = FovBoxAt(edit, CAMERA_EDITOR_MOUNT_TYPE);
    BorvComboBox *channel = FovBoxAt(edit, CAMERA_EDITOR_CHANNEL);
    BorvComboBox *box = FovBoxAt(edit, CAMERA_EDITOR_FOV);
    // The checks above don't prove the widget class, so the three casts are tested before any is
    // used.
    if (!mount || !channel || !box) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load fov command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load fov command start");
    CameraCapInfo *info = edit->GetCapInfo();
    DpCameraSelector *selector = edit->GetDpCameraSelector();
    // The size of the channel list decides on the filter below. With 0 or 1 channels the mount
    // type limits the entries; with 2 or more it is ignored.
    const int channels = channel->count();
    const bool cap = selector->GetFovCap();
    const QString mountType = mount->currentText();
    const QStringList list = selector->GetFovList();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG,
             "Fov mount depend = '%d', Mount type = '%s', Fov cap = '%d', Fov list = '%s'",
             channels < 2 ? 1 : 0, qUtf8Printable(mountType), cap ? 1 : 0, qUtf8Printable(list.join(", ")));
    if (!cap)
        return;
    // A model that claims the capability but lists nothing is logged as an error, while one
    // without the capability returns quietly above.
    if (list.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No fov retrieved from camera cap info");
        return;
    }
    BorvSignalBlocker blocker(box);
    // This copy serves only to detect duplicates; the box is filled from the untouched list, which
    // also keeps the loop's iteration valid.
    QStringList remaining = list;
    for (const QString &entry : list) {
        if (channels > 1 || info->GetMountTypeChannelCap(mountType, entry)) {
            box->addItem(entry);
            continue;
        }
        // An entry that is filtered out should occur exactly once. If it is listed twice, the
        // first pass removes 2 and the second 0, so both passes log.
        if (remaining.removeAll(entry) != 1)
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Remove channel string '%s' multiple times in list",
                     qUtf8Printable(entry));
    }
}

CmdFovSelect::CmdFovSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_FOV, CMD_WRITE_FOV), m_source(source)
{
}

void CmdFovSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckEditors({CAMERA_EDITOR_FOV}) ||
        !FovBoxAt(GetCameraEdit(), CAMERA_EDITOR_FOV)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select fov command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select fov command start");
    // Borrowed for this run only, so that the two source methods can share them. Both are reset
    // below, and the source methods must not be called outside Execute.
    m_edit = GetCameraEdit();
    m_box = FovBoxAt(m_edit, CAMERA_EDITOR_FOV);
    {
        BorvSignalBlocker blocker(m_box);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
    m_box = nullptr;
}

void CmdFovSelect::SelectFromCapInfo()
{
    if (!CheckRuleEngine()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select fov from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select fov from cap info start");
    // The 0 is the index to fall back to, so the first item becomes current when the box lacks the
    // rule engine's entry.
    m_box->SelectByText(m_edit->GetDpCameraSelector()->GetCurrentFov(), 0);
}

void CmdFovSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select fov from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select fov from cam info start");
    const QString fov = m_edit->GetCamInfo()->GetCamVideoInfo().fov;
    // A saved field of view the model no longer offers is kept, so that a save writes it back.
    if (m_box->findText(fov, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_box->addItem(fov);
    m_box->SelectByText(fov, 0);
}

CmdFovShow::CmdFovShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_RULE_LIST, CMD_WRITE_FOV)
{
}

void CmdFovShow::Execute()
{
    if (!CheckCameraEdit() || !CheckRuleEngine() || !CheckEditors({CAMERA_EDITOR_FOV})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show fov command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show fov command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    // Passes the capability on as it is, so the row also comes back when a model with a choice
    // follows one without.
    edit->SetEditorVisible(CAMERA_EDITOR_FOV, edit->GetDpCameraSelector()->GetFovCap(), {});
}
