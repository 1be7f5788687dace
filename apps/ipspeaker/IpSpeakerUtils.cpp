/*
 * Opens or reuses the speaker application window, selects in it the item a view shows, and builds
 * the parameters for speaker and group previews from the source list. Both builders fall back to
 * default records when there is no source list. Both finish with the same live-view check, which
 * zeroes the camera ids if the paired camera is unknown or may not be watched.
 */
#include "apps/ipspeaker/IpSpeakerUtils.h"

#include "apps/ipspeaker/IpSpeakerGrpListWidget.h"
#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "apps/ipspeaker/IpSpeakerWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "store/BorvDevInfo.h"
#include "store/BorvIpSpeakerGrpInfo.h"
#include "store/BorvIpSpeakerInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/SpeakerUtils.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace IpSpeakerUtilsFile {

// Whether the camera is in the source list and the user may watch it live (an unknown camera's
// empty record carries the default privilege, which would allow it).
bool IsLiveAllowed(int crvId, int idOnRec)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    return sources && idOnRec > 0 && sources->GetCamInfo(crvId, 0, idOnRec, 0).id > 0 &&
           BorvSrcList::IsCamLvAble(crvId, 0, idOnRec);
}

}  // namespace IpSpeakerUtilsFile

IpSpeakerWidget *IpSpeakerUtils::LaunchSpeakerApp(QWidget *caller)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!windows) {
        return nullptr;
    }
    // An open speaker window is reused, and the caller then has no effect. The caller matters only
    // for a new window, which takes its screen and base window from it, or null for both without a
    // caller.
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(APP_IP_SPEAKER);
    if (!open.isEmpty()) {
        return qobject_cast<IpSpeakerWidget *>(open.first());
    }
    BorvBaseWindow *base = caller ? GetBaseWindow(caller) : nullptr;
    return qobject_cast<IpSpeakerWidget *>(
        windows->CreateApp(base ? base->GetScreen() : nullptr, APP_IP_SPEAKER, 0, base));
}

void IpSpeakerUtils::ShowSpeakerOfView(QWidget *caller, const sMediaInfo &media)
{
    IpSpeakerWidget *app = LaunchSpeakerApp(caller);
    WindowMgr *windows = WindowMgr::GetInstance();
    if (!app || !windows) {
        return;
    }
    if (media.itemType == LAYOUT_ITEM_IPSPEAKER) {
        const int id = media.lvInfo.speakerId;
        const int entry = SpeakerUtils::MapStatusToSpeakerListEntry(SpeakerUtils::GetSpeakerStatus(id));
        app->GetIpSpeakerListWidget()->ManualSelect(id, QString::number(entry));
        app->SetCurTab(IpSpeakerWidget::kSpeakerTab);
    } else if (media.itemType == LAYOUT_ITEM_IPSPEAKER_GRP) {
        app->GetIpSpeakerGrpListWidget()->ManualSelect(media.lvInfo.itemId);
        app->SetCurTab(IpSpeakerWidget::kGroupTab);
    }
    // Reached for every item type, so media that is neither a speaker nor a group still brings the
    // window up, with its tab and selection left as they were. Selecting comes first, so the
    // window is shown with the choice already made.
    windows->ShowApp(app);
}

PreviewPlayerParam IpSpeakerUtils::SpeakerPreviewParam(int speakerId)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvIpSpeakerInfo speaker =
        sources ? sources->GetIpSpeakerInfo(-1, speakerId, 0) : BorvIpSpeakerInfo();
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_IPSPEAKER;
    param.name = speaker.name;
    // Clamped before the cast, because a negative id turned into an unsigned value would become a
    // huge one: -1 would read as 4294967295 with 32 bits.
    param.camServerId = unsigned(qMax(0, speaker.ownerCrvId));
    // A speaker's paired camera id is the one on its recording server, so the host id has to be
    // looked up. For groups it is the other way round: SpeakerGrpPreviewParam starts from the host
    // id and looks up the recording server's.
    param.camIdOnHost = sources ? sources->GetCamIdOnHost(speaker.ownerCrvId, speaker.pairedCamId) : 0;
    param.camIdOnRec = speaker.pairedCamId;
    param.pairedCamEnabled = speaker.pairedCamEnabled;
    param.liveviewAudioSource = unsigned(qMax(0, speaker.liveviewAudioSource));
    param.speakerServerId = unsigned(qMax(0, speaker.ownerCrvId));
    // An id the list does not hold is kept: the preview says the speaker is gone, and the push
    // that brings the speaker into the list finds the preview by it.
    param.speakerIdOnHost = speaker.id > 0 ? speaker.id : speakerId;
    param.speakerIdOnRec = unsigned(qMax(0, speaker.idOnRec));
    // Only the two camera ids are cleared. The camera's server id and pairedCamEnabled keep their
    // values, so an enabled pairing does not imply that there is a camera to show.
    if (!IpSpeakerUtilsFile::IsLiveAllowed(speaker.ownerCrvId, speaker.pairedCamId)) {
        param.camIdOnHost = 0;
        param.camIdOnRec = 0;
    }
    return param;
}

PreviewPlayerParam IpSpeakerUtils::SpeakerGrpPreviewParam(int groupId)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvIpSpeakerGrpInfo group =
        sources ? sources->GetIpSpeakerGrpInfo(groupId) : BorvIpSpeakerGrpInfo();
    PreviewPlayerParam param;
    param.type = PREVIEW_PLAYER_IPSPEAKER_GRP;
    param.name = group.name;
    param.speakerGrpId = group.id;
    // The first member whose role is 1 supplies the speaker ids, and the search stops there. If no
    // member has that role, these fields keep the defaults of PreviewPlayerParam.
    for (const BorvIpSpeakerInfo &member : group.members) {
        if (member.role == 1) {
            param.speakerServerId = unsigned(qMax(0, member.ownerCrvId));
            param.speakerIdOnHost = member.id;
            param.speakerIdOnRec = unsigned(qMax(0, member.idOnRec));
            break;
        }
    }
    // The group is looked at by its camera's host id alone, so the camera's record is fetched to
    // learn which server owns it. That server is then needed both for the id lookup and for the
    // live-view check.
    const BorvDevInfo camera = sources ? sources->GetCamInfo(-1, group.pairedCamId, 0, 0) : BorvDevInfo();
    const int server = qMax(0, camera.crvId);
    param.camServerId = unsigned(server);
    param.camIdOnHost = group.pairedCamId;
    param.camIdOnRec = sources ? sources->GetCamIdOnRec(server, group.pairedCamId) : 0;
    // The builder derives this from the presence of a camera id, where a single speaker copies a
    // flag of its own. It is set before the check below and so stays true for a camera the user
    // may not watch.
    param.pairedCamEnabled = group.pairedCamId > 0;
    if (!IpSpeakerUtilsFile::IsLiveAllowed(server, param.camIdOnRec)) {
        param.camIdOnHost = 0;
        param.camIdOnRec = 0;
    }
    return param;
}

void IpSpeakerUtils::OpenSpeakerPreviewWin(QWidget *parent, int speakerId)
{
    PreviewPlayerWidget::OpenPreviewerWin(parent, SpeakerPreviewParam(speakerId));
}

void IpSpeakerUtils::OpenSpeakerGrpPreviewWin(QWidget *parent, int groupId)
{
    PreviewPlayerWidget::OpenPreviewerWin(parent, SpeakerGrpPreviewParam(groupId));
}

void IpSpeakerUtils::CloseSpeakerPreviews()
{
    // Previews are listed by type, so single speakers and groups need a query each; leaving one
    // out would keep its windows open.
    for (PREVIEW_PLAYER_TYPE type : {PREVIEW_PLAYER_IPSPEAKER, PREVIEW_PLAYER_IPSPEAKER_GRP}) {
        for (PreviewPlayerWidget *preview : PreviewPlayerWidget::GetPreviewerListByType(type)) {
            preview->SlotClose();
        }
    }
}
