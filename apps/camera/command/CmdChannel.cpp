/*
 * Keeps the channel combo box of a camera editor in step with the device capability, the mount
 * type and the video mode. Load filters the capability's channels by the current texts of the
 * other two fields, so those must be filled and selected first and Load must run again after they
 * change. Select then works on the items Load left, while Show looks at the unfiltered capability
 * list. The commands pass nothing to each other except through the box, and a failed check leaves
 * it untouched.
 */
#include "apps/camera/command/CmdChannel.h"

#include <QHash>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdChannelFile {

// Null when the editor is missing or is not a BorvComboBox; each command that changes the items or
// the selection tests this before it goes on.
BorvComboBox *ChannelBox(AbstractCameraEdit *edit)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_CHANNEL, {}));
}

// Casts to the plain QComboBox, so other combo box classes work too. A field of another kind gives
// an empty text, which the filter in Load then receives as the mount type or video mode.
QString CurrentText(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    auto *box = qobject_cast<QComboBox *>(edit->GetEditor(index, {}));
    return box ? box->currentText() : QString();
}

// The capability's channel list; "1" alone when the capability gives none.
QStringList CapChannels(AbstractCameraEdit *edit)
{
    // Both levels may be null, and an empty list is treated like a missing one, so callers get at
    // least one channel.
    const CamDeviceCap *cap = edit->GetCapInfo() ? edit->GetCapInfo()->GetCamDeviceCap() : nullptr;
    if (!cap || cap->ChanlList.isEmpty())
        return {QStringLiteral("1")};
    return cap->ChanlList;
}

// Matches the text exactly, so "1" does not select "10". With the items "1" and "3", the text "2"
// is not found and row 0 is chosen; an empty box gets -1, no selection.
void SelectOrFirst(BorvComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

}  // namespace CmdChannelFile

using namespace CmdChannelFile;

CmdChannelClear::CmdChannelClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_CAP_INFO, CMD_WRITE_CHANNEL)
{
}

// Has to run before a reload, because Load appends its channels to whatever the box still holds.
void CmdChannelClear::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_CHANNEL}) || !ChannelBox(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear channel command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear channel command start");
    BorvComboBox *box = ChannelBox(GetCameraEdit());
    BorvSignalBlocker blocker(box);
    box->clear();
}

CmdChannelLoad::CmdChannelLoad() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_CHANNEL)
{
}

// Walks the capability's list in order and adds the channels that pass the filter. It requires the
// mount type and video mode fields to exist, since their current texts are part of that filter.
void CmdChannelLoad::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({EDITOR_IDX_CHANNEL, EDITOR_IDX_MOUNT_TYPE, EDITOR_IDX_VIDEO_MODE}) ||
        !ChannelBox(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load channel command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load channel command start");
    AbstractCameraEdit *edit = GetCameraEdit();
    CameraCapInfo *cap = edit->GetCapInfo();
    BorvComboBox *box = ChannelBox(edit);
    const QString videoMode = CurrentText(edit, EDITOR_IDX_VIDEO_MODE);
    const QString mountType = CurrentText(edit, EDITOR_IDX_MOUNT_TYPE);
    const QStringList channels = CapChannels(edit);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Mount type = [%s], channel list = [%s], ", qPrintable(mountType),
             qPrintable(channels.join(QStringLiteral(", "))));
    // Counts how often each channel occurs in the list. The counts serve only the log line below
    // and do not affect what is offered.
    QHash<QString, int> counts;
    for (const QString &channel : channels)
        ++counts[channel];
    BorvSignalBlocker blocker(box);
    for (const QString &channel : channels) {
        // "1" skips both tests, so the box gets a channel even when the mount type or mode is
        // unknown. Others need both: if the mount type allows "2" and "3" but the mode allows only
        // "3", the list "1", "2", "3" gives "1" and "3".
        const bool offered = channel == QLatin1String("1") || (cap->GetMountTypeChannelCap(mountType, channel) &&
                                                               cap->IsChnInVideoModeChanlMap(videoMode, channel));
        if (offered) {
            box->addItem(channel);
        } else if (counts.value(channel) > 1) {
            // Reported for each occurrence that is left out, so a refused "2" listed twice is
            // logged twice; a channel listed once is left out silently.
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Remove channel string '%s' multiple times in list",
                     qPrintable(channel));
        }
    }
    if (box->count() > 0) {
        box->setCurrentIndex(0);
        box->update();
    }
}

CmdChannelSelect::CmdChannelSelect() : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_CHANNEL)
{
}

// Takes its source from the run's parameters and not from the constructor. It needs the items from
// Load, because a channel that is not offered falls back to the first row and is not added.
void CmdChannelSelect::Execute(const CamEditCmdParams &params)
{
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_CHANNEL}) || !ChannelBox(GetCameraEdit())) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select channel command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select channel command start");
    m_edit = GetCameraEdit();
    m_channel = ChannelBox(m_edit);
    // Covers every case below, so connected slots do not see the selection change.
    BorvSignalBlocker blocker(m_channel);
    switch (params.capSource) {
        case CMD_SOURCE_CAP_INFO: {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select channel from cap info start");
            // In batch add the channel comes with the parameters; any other editor type starts a
            // new camera on "1".
            const QString channel =
                params.editorType == CAM_EDITOR_BATCH_ADD ? params.channel : QStringLiteral("1");
            SelectOrFirst(m_channel, channel);
            break;
        }
        case CMD_SOURCE_CAM_INFO:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select channel from cam info start");
            // Checked only in this branch, as a new camera has no saved values; on failure the
            // current row stays.
            if (!CheckCamInfo()) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select channel from cam info abort");
                break;
            }
            SelectOrFirst(m_channel, m_edit->GetCamInfo()->GetCamDeviceInfo().channel);
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled data source '%d'", params.capSource);
            break;
    }
}

CmdChannelShow::CmdChannelShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_CHANNEL)
{
}

// Does not need the box to be filled, so it may run before or after Load.
void CmdChannelShow::Execute(const CamEditCmdParams &)
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_CHANNEL})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show channel command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show channel command start");
    // Uses the size of the unfiltered list: with "1" and "2" in the capability and "2" refused by
    // the mount type, the field is visible with the single item "1".
    GetCameraEdit()->SetEditorVisible(EDITOR_IDX_CHANNEL, CapChannels(GetCameraEdit()).size() > 1, {});
}
