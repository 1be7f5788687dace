/*
 * Presents a camera's pairing with an IP speaker in a check box, a speaker list and an info icon.
 * Both commands first collect these widgets through SpeakerWidgets and do nothing unless they are
 * complete. Loading reads the camera record and the global lists, appends the matching speakers,
 * and then derives the selection and the icon from what it found. It appends to the list, so the
 * clearing command has to run before it.
 */
#include "apps/camera/command/CmdSpeakerAudio.h"

#include <QIcon>

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/SpeakerUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvInfoIcon.h"

namespace CmdSpeakerAudioFile {

// Compared with the status of the paired speaker; decides whether the tip and the icon explain the
// pairing.
constexpr int kPairedSpeakerDisabled = 1;

// The widgets of one run, borrowed from the editor and usable only after Fetch has returned true.
struct SpeakerWidgets
{
    AbstractCameraEdit *edit = nullptr;
    BorvCheckBox *enable = nullptr;
    BorvComboBox *speaker = nullptr;
    BorvInfoIcon *icon = nullptr;

    // Stops at the first missing widget, so one line is logged per failed run and later members
    // stay null.
    bool Fetch(AbstractCamEditCmd *cmd)
    {
        if (!(edit = cmd->GetCameraEdit())) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Camera edit is null");
            return false;
        }
        if (!(enable = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_ENABLE, {})))) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Enable Replace checkbox is null");
            return false;
        }
        if (!(speaker = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_PAIRED_SPEAKER, {})))) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Speaker source combobox is null");
            return false;
        }
        if (!(icon = qobject_cast<BorvInfoIcon *>(edit->GetEditor(EDITOR_IDX_PAIRED_SPEAKER_STATUS, {})))) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Info icon is null");
            return false;
        }
        return true;
    }
};

// The anchor tag makes the tip's text appear as a link.
QString SpeakerLinkTip(StrTable::StringID id)
{
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(id));
}

}  // namespace CmdSpeakerAudioFile

using namespace CmdSpeakerAudioFile;

CmdSpeakerAudioClear::CmdSpeakerAudioClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_SPEAKER_AUDIO)
{
}

void CmdSpeakerAudioClear::Execute()
{
    SpeakerWidgets w;
    if (!w.Fetch(this))
        return;
    w.enable->setChecked(false);
    w.speaker->clear();
    w.icon->setToolTip(QString());
    w.icon->hide();
}

CmdSpeakerAudioLoad::CmdSpeakerAudioLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAM_INFO, CMD_WRITE_SPEAKER_AUDIO)
{
}

void CmdSpeakerAudioLoad::Execute()
{
    SpeakerWidgets w;
    if (!w.Fetch(this))
        return;
    // A camera not loaded (or none) reads as unpaired on the host.
    CamInfo *camInfo = w.edit->GetCamInfo();
    const bool paired = camInfo && camInfo->GetPairedSpeakerInfo().enabled;
    const int pairedId = camInfo ? camInfo->GetPairedSpeakerInfo().speakerId : 0;
    const int ownerCrvId = camInfo ? camInfo->GetOwnerCrvId() : 0;
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // A missing status store counts as enabled, so the list is not locked for lack of data.
    const bool appEnabled = !apps || apps->IsAppEnabled(APP_IP_SPEAKER);
    w.enable->setChecked(paired);

    bool found = false;
    bool speakerDisabled = false;
    const QList<BorvIpSpeakerInfo> speakers =
        GlobalStore::GetSrcList() ? GlobalStore::GetSrcList()->GetAllIpSpeakerInfo() : QList<BorvIpSpeakerInfo>();
    for (const BorvIpSpeakerInfo &speaker : speakers) {
        // Speakers of another server are left out, because the pairing is possible only within the
        // camera's own server here.
        if (speaker.ownerCrvId != ownerCrvId)
            continue;
        // The pairing holds the number used on the owning server. For owner 3, a speaker with id
        // 12 and idOnRec 4 is listed as 4 and matches a paired id of 4; for owner 0 its id 12
        // counts.
        const int id = speaker.ownerCrvId != 0 ? speaker.idOnRec : speaker.id;
        w.speaker->addItem(QIcon(SpeakerUtils::GetSpeakerTreeIconPath(speaker.status)), speaker.name, id);
        w.speaker->setIconSize(QSize(20, 20));
        // The match looks at the id alone, so a speaker is also selected while the pairing box is
        // unchecked.
        if (id == pairedId) {
            w.speaker->setCurrentIndex(w.speaker->count() - 1);
            w.speaker->CommitChange();
            found = true;
            speakerDisabled = speaker.status == kPairedSpeakerDisabled;
        }
    }
    if (found && appEnabled) {
        if (speakerDisabled)
            w.icon->setToolTip(SpeakerLinkTip(StrTable::camera_paired_speaker_disabled));
    } else {
        // Needed even without a match, since the first item added became current by itself; it
        // also undoes the selection made in the loop when the application is disabled.
        w.speaker->setCurrentIndex(-1);
    }
    if (!appEnabled) {
        w.icon->setToolTip(SpeakerLinkTip(StrTable::camera_speaker_app_disabled));
        w.speaker->setEnabled(false);
    }
    // Set last, from the results above. A paired speaker with status 1 shows the icon while the
    // box is checked; a paired id that was not found leaves it hidden if the application is
    // enabled.
    w.icon->setVisible(w.enable->isChecked() && (!appEnabled || (found && speakerDisabled)));
}
