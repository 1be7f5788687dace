/*
 * Puts the saved camera's live view settings into the page: the stream profiles, one of three
 * radios, the event menu, the switch profile and the minimum duration. It only selects, so the
 * lists must already hold their entries, and it enables or disables nothing. Every field is
 * checked and cast before the first change, so an aborted run leaves the page untouched.
 */
#include "apps/camera/standin/CmdLiveviewSelectStandIn.h"

#include <QRadioButton>

#include "apps/camera/CamInfo.h"
#include "apps/camera/LiveviewEventMenu.h"
#include "core/JournalSender.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvSignalBlocker.h"

namespace {

// Entry 11 of the profile list is the profile live view switches to on events.
constexpr int kSwitchProfileEntry = 11;

// Selects the profile by its data, with profile 1 as the fallback. The -1 passed as the default
// makes a missing entry show up as a negative result. The second result is not tested, so a list
// without profile 1 gets no further attempt.
void SelectProfile(BorvComboBox *box, int profile)
{
    if (box->SelectByData(profile, -1) < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Liveview profile [%d] unselectable", profile);
        box->SelectByData(1, -1);
    }
}

}  // namespace

CmdLiveviewSelectStandIn::CmdLiveviewSelectStandIn()
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAM_INFO, CMD_WRITE_LIVEVIEW_ADVANCE)
{
}

void CmdLiveviewSelectStandIn::Execute()
{
    const QList<CAMERA_EDITOR_IDX> fields{EDITOR_IDX_LIVE_PROFILE,     EDITOR_IDX_MOBILE_PROFILE,
                                          EDITOR_IDX_ADV_LIVE_DISABLE, EDITOR_IDX_ADV_LIVE_AUTO,
                                          EDITOR_IDX_ADV_LIVE_EVENT,   EDITOR_IDX_ADV_LIVE_EVENT_MENU,
                                          EDITOR_IDX_ADV_LIVE_PROFILE, EDITOR_IDX_ADV_LIVE_MIN_DURATION};
    if (!CheckCameraEdit() || !CheckCamInfo() || !CheckEditors(fields)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select liveview fields abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    auto combo = [edit](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvComboBox *>(edit->GetEditor(i, {})); };
    auto radio = [edit](CAMERA_EDITOR_IDX i) { return qobject_cast<QRadioButton *>(edit->GetEditor(i, {})); };
    BorvComboBox *live = combo(EDITOR_IDX_LIVE_PROFILE);
    BorvComboBox *mobile = combo(EDITOR_IDX_MOBILE_PROFILE);
    QRadioButton *off = radio(EDITOR_IDX_ADV_LIVE_DISABLE);
    QRadioButton *automatic = radio(EDITOR_IDX_ADV_LIVE_AUTO);
    QRadioButton *byEvent = radio(EDITOR_IDX_ADV_LIVE_EVENT);
    auto *menu = qobject_cast<LiveviewEventMenu *>(edit->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT_MENU, {}));
    BorvComboBox *profile = combo(EDITOR_IDX_ADV_LIVE_PROFILE);
    BorvComboBox *duration = combo(EDITOR_IDX_ADV_LIVE_MIN_DURATION);
    if (!live || !mobile || !off || !automatic || !byEvent || !menu || !profile || !duration) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Select liveview fields abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select liveview fields start");
    QList<QObject *> blocked{live, mobile, off, automatic, byEvent, menu, profile, duration};
    BorvSignalBlocker blocker(blocked);
    CamInfo *camera = edit->GetCamInfo();
    const QList<int> profiles = camera->GetCamRecProfileInfo().profileList;
    // Missing entries count as profile 1. A saved list of 3 and 2 gives live view 3 and mobile 2,
    // a list of only 3 gives 3 and 1, and an empty list gives 1 for both.
    SelectProfile(live, profiles.value(0, 1));
    SelectProfile(mobile, profiles.size() >= 2 ? profiles.at(1) : 1);
    const CamLiveviewInfo &saved = camera->GetCamLiveviewInfo();
    const bool disabled = !saved.enableAdvLive;
    // The radios are exclusive: checking one unchecks the others.
    if (disabled)
        off->setChecked(true);
    else if (saved.advLiveTrigAuto)
        automatic->setChecked(true);
    else
        byEvent->setChecked(true);
    // From here on the fields are set whichever radio was checked, so they hold the saved values
    // even when the feature is off.
    menu->ImportString(saved.advLiveTrigEvt, saved.advLiveTrigSingle);
    // Indexes start at 0, so a list needs at least 12 profiles to have this entry; a shorter one
    // looks up -1. Unlike the two profiles above, there is no fallback to profile 1.
    profile->SelectByData(profiles.value(kSwitchProfileEntry, -1), -1);
    duration->SelectByData(saved.advLiveMinDuration, 0);
}
