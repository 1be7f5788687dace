/*
 * Holds the rules that decide which actions an action rule may offer for each source, how they are
 * labelled, and which repeat and time fields go with them. ActionList gives the full set for a
 * source and rule type, the filter functions then take out what the device cannot do, and
 * ActionItems turns the rest into text and code pairs. Nothing is stored between calls: the
 * filters change the caller's list in place and the other functions only compute. A ruleType of 0
 * means a triggered rule throughout, and any other value is treated as not triggered.
 */
#include "apps/actionrule/ActRuleActCodes.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "strings/StrTable.h"

namespace ActRuleActCodesFile {
constexpr int kDefaultTimeDur = 10;
// Nine digits reach at most 999999999, which fits a 32-bit int, whose limit is 2147483647; ten
// digits could overflow it.
constexpr int kMaxTimeDurDigits = 9;

// Tells an incomplete capability object from one that says no: the filters must not read a missing
// key as a missing ability. A value that is not an object fails before any key is looked up.
bool HasAll(const Json::Value &cap, std::initializer_list<const char *> keys)
{
    if (!cap.isObject()) {
        return false;
    }
    for (const char *key : keys) {
        if (!VTRYJson::FindMember(cap, key)) {
            return false;
        }
    }
    return true;
}

// Takes out every occurrence of each code. Codes not in the list are passed over, so callers need
// not check first.
void Remove(QList<int> &acts, std::initializer_list<int> codes)
{
    for (int code : codes) {
        acts.removeAll(code);
    }
}
}  // namespace ActRuleActCodesFile

QList<int> ActRuleActCodes::AllSources()
{
    return {ACTRULE_ACT_SRC_CAMERA,  ACTRULE_ACT_SRC_WEBHOOK,     ACTRULE_ACT_SRC_DOOR,
            ACTRULE_ACT_SRC_VANTORY, ACTRULE_ACT_SRC_LUMENBOX,    ACTRULE_ACT_SRC_IOMODULE,
            ACTRULE_ACT_SRC_SPEAKER, ACTRULE_ACT_SRC_SPEAKER_GRP, ACTRULE_ACT_SRC_IFTTT};
}

// Gives the add-on service a source depends on, or 0 when it depends on none, as with cameras and
// webhooks. Single speakers and speaker groups share one service.
int ActRuleActCodes::SourceService(int src)
{
    switch (src) {
        case ACTRULE_ACT_SRC_DOOR:
            return ADDON_SERVICE_DOOR;
        case ACTRULE_ACT_SRC_LUMENBOX:
            return ADDON_SERVICE_LUMENBOX;
        case ACTRULE_ACT_SRC_IOMODULE:
            return ADDON_SERVICE_IOMODULE;
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            return ADDON_SERVICE_IPSPEAKER;
        default:
            return 0;
    }
}

// An unknown source gives a null string and not an error, so a caller that shows it gets a blank
// label.
QString ActRuleActCodes::SourceText(int src)
{
    switch (src) {
        case ACTRULE_ACT_SRC_CAMERA:
            return StrTable::LoadStr(StrTable::event_event_col_name);
        case ACTRULE_ACT_SRC_WEBHOOK:
            return StrTable::LoadStr(StrTable::action_rule_src_webhook);
        case ACTRULE_ACT_SRC_DOOR:
            return StrTable::LoadStr(StrTable::axis_access_controller_door);
        case ACTRULE_ACT_SRC_VANTORY:
            return StrTable::LoadStr(StrTable::common_displayname);
        case ACTRULE_ACT_SRC_LUMENBOX:
            return StrTable::LoadStr(StrTable::vtry_common_common_lmx);
        case ACTRULE_ACT_SRC_IOMODULE:
            return StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
        case ACTRULE_ACT_SRC_SPEAKER:
            return StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_speaker);
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            return StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_option_speaker_group);
        case ACTRULE_ACT_SRC_IFTTT:
            return StrTable::LoadStr(StrTable::action_rule_src_ifttt);
        default:
            return QString();
    }
}

// Labels an action by its code alone, without the source. The codes SaveActId substitutes for
// webhook and IFTTT have no case here and give a null string.
QString ActRuleActCodes::ActionText(int act)
{
    switch (act) {
        case ACTRULE_ACT_ENABLE_CAM:
            return StrTable::LoadStr(StrTable::action_rule_act_enable_cam);
        case ACTRULE_ACT_DISABLE_CAM:
            return StrTable::LoadStr(StrTable::action_rule_act_disable_cam);
        case ACTRULE_ACT_START_RECORD:
            return StrTable::LoadStr(StrTable::action_rule_act_start_record);
        case ACTRULE_ACT_SNAPSHOT:
            return StrTable::LoadStr(StrTable::privilege_take_snapshots);
        case ACTRULE_ACT_PRESET:
            return StrTable::LoadStr(StrTable::action_rule_act_move_preset);
        case ACTRULE_ACT_PATROL:
            return StrTable::LoadStr(StrTable::camera_camera_guard);
        case ACTRULE_ACT_AUTO_PAN:
            return StrTable::LoadStr(StrTable::liveview_auto_pan);
        case ACTRULE_ACT_AUTO_TRACK:
            return StrTable::LoadStr(StrTable::action_rule_act_auto_track);
        // Three codes share one label. ActionList never puts two of them in the same list, so the
        // user does not see the same text twice.
        case ACTRULE_ACT_CAM_AUDIO:
        case ACTRULE_ACT_SERVER_AUDIO:
        case ACTRULE_ACT_LUMENBOX_AUDIO:
            return StrTable::LoadStr(StrTable::camera_audio_output);
        case ACTRULE_ACT_DO_ON:
            return StrTable::LoadStr(StrTable::action_rule_act_do_on);
        case ACTRULE_ACT_STOP_RECORD:
            return StrTable::LoadStr(StrTable::action_rule_act_stop_record);
        case ACTRULE_ACT_DO_OFF:
            return StrTable::LoadStr(StrTable::action_rule_act_do_off);
        case ACTRULE_ACT_ENTER_HOME:
            return StrTable::LoadStr(StrTable::home_mode_enter_home_mode);
        case ACTRULE_ACT_LEAVE_HOME:
            return StrTable::LoadStr(StrTable::home_mode_leave_home_mode);
        case ACTRULE_ACT_INTERCOM:
            return StrTable::LoadStr(StrTable::action_rule_act_intercom);
        case ACTRULE_ACT_DOOR_ACCESS:
            return StrTable::LoadStr(StrTable::camera_door_access);
        case ACTRULE_ACT_DOOR_LOCK:
            return StrTable::LoadStr(StrTable::vtry_common_common_lock);
        case ACTRULE_ACT_DOOR_UNLOCK:
            return StrTable::LoadStr(StrTable::vtry_common_common_unlock);
        case ACTRULE_ACT_POPUP:
            return StrTable::LoadStr(StrTable::action_rule_act_popup);
        case ACTRULE_ACT_SEND_NOTI:
            return StrTable::LoadStr(StrTable::action_rule_act_send_noti);
        default:
            return QString();
    }
}

// Builds the widest list for a source, before any device is known. The order of the codes is the
// order ActionItems keeps.
QList<int> ActRuleActCodes::ActionList(int src, int ruleType, bool homeModeEvt)
{
    const bool triggered = ruleType == 0;
    QList<int> acts;
    switch (src) {
        case ACTRULE_ACT_SRC_CAMERA:
            acts = {ACTRULE_ACT_START_RECORD, ACTRULE_ACT_STOP_RECORD, ACTRULE_ACT_SNAPSHOT,
                    ACTRULE_ACT_PRESET,       ACTRULE_ACT_PATROL,      ACTRULE_ACT_AUTO_PAN,
                    ACTRULE_ACT_AUTO_TRACK,   ACTRULE_ACT_CAM_AUDIO,   ACTRULE_ACT_DO_ON,
                    ACTRULE_ACT_DO_OFF,       ACTRULE_ACT_ENABLE_CAM,  ACTRULE_ACT_DISABLE_CAM,
                    ACTRULE_ACT_INTERCOM};
            // Popup is offered for a triggered rule only, which makes 14 camera actions instead of
            // 13.
            if (triggered) {
                acts.append(ACTRULE_ACT_POPUP);
            }
            break;
        case ACTRULE_ACT_SRC_DOOR:
            // Granting access is a single act in answer to an event and is left out of other
            // rules; lock and unlock are offered in both.
            if (triggered) {
                acts.append(ACTRULE_ACT_DOOR_ACCESS);
            }
            acts << ACTRULE_ACT_DOOR_LOCK << ACTRULE_ACT_DOOR_UNLOCK;
            break;
        case ACTRULE_ACT_SRC_VANTORY:
            acts.append(ACTRULE_ACT_SERVER_AUDIO);
            // A rule whose own event is home mode is not offered the home mode switches. A
            // triggered rule with another event gets four actions here; a home mode event or
            // another rule type leaves two, the audio output and the notification.
            if (triggered && !homeModeEvt) {
                acts << ACTRULE_ACT_ENTER_HOME << ACTRULE_ACT_LEAVE_HOME;
            }
            acts.append(ACTRULE_ACT_SEND_NOTI);
            break;
        case ACTRULE_ACT_SRC_LUMENBOX:
            acts.append(ACTRULE_ACT_LUMENBOX_AUDIO);
            break;
        case ACTRULE_ACT_SRC_IOMODULE:
            acts << ACTRULE_ACT_DO_ON << ACTRULE_ACT_DO_OFF;
            break;
        case ACTRULE_ACT_SRC_SPEAKER:
        // Speakers reuse the camera's audio code, so the checks made on that code for time and
        // repeat fields cover them too.
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
            acts.append(ACTRULE_ACT_CAM_AUDIO);
            break;
        // Webhook and IFTTT end here with an empty list, as they offer no choice of action;
        // SaveActId supplies their code.
        default:
            break;
    }
    return acts;
}

// Narrows a camera's list to what its capabilities allow. Returns false with acts untouched when
// cap is incomplete, so a caller must look at the result before taking the list as filtered.
// Example: ruleType 1 with both numbers and autoPan at 0, both flags false and deviceType 1
// reduces the 13 actions to snapshot, enable and disable.
bool ActRuleActCodes::FilterCamActions(QList<int> &acts, const Json::Value &cap, int ruleType)
{
    using namespace ActRuleActCodesFile;
    // All six keys are required before the first removal, so the list is never left half filtered.
    if (!HasAll(cap, {"presetNum", "autoPan", "objTrack", "audioOut", "DONum", "deviceType"})) {
        return false;
    }
    // This depends on the rule and not on the camera: manual starting and stopping of a recording
    // is kept for triggered rules.
    if (ruleType != 0) {
        Remove(acts, {ACTRULE_ACT_START_RECORD, ACTRULE_ACT_STOP_RECORD});
    }
    // A patrol moves between presets, so without any preset both actions go.
    if (JsonIn(cap, "presetNum", 0) == 0) {
        Remove(acts, {ACTRULE_ACT_PRESET, ACTRULE_ACT_PATROL});
    }
    if (JsonIn(cap, "autoPan", 0) == 0) {
        Remove(acts, {ACTRULE_ACT_AUTO_PAN});
    }
    if (!JsonIn(cap, "objTrack", false)) {
        Remove(acts, {ACTRULE_ACT_AUTO_TRACK});
    }
    if (!JsonIn(cap, "audioOut", false)) {
        Remove(acts, {ACTRULE_ACT_CAM_AUDIO});
    }
    if (JsonIn(cap, "DONum", 0) == 0) {
        Remove(acts, {ACTRULE_ACT_DO_ON, ACTRULE_ACT_DO_OFF});
    }
    // Intercom stays only for deviceType 128; the fallback value of 1 takes it out.
    if (JsonIn(cap, "deviceType", 1) != 128) {
        Remove(acts, {ACTRULE_ACT_INTERCOM});
    }
    return true;
}

// Takes a pointer because the capabilities may not be known: null, a value that is not an object
// and a missing DONum all return false and leave acts as it was.
bool ActRuleActCodes::FilterIOModuleActions(QList<int> &acts, const Json::Value *cap)
{
    if (!cap || !cap->isObject() || !VTRYJson::FindMember(*cap, "DONum")) {
        return false;
    }
    // A negative count is treated like 0, so one output is the least that keeps the two actions.
    if (JsonIn(*cap, "DONum", 0) < 1) {
        ActRuleActCodesFile::Remove(acts, {ACTRULE_ACT_DO_ON, ACTRULE_ACT_DO_OFF});
    }
    return true;
}

// Removes the digital output actions without consulting any capability, for a caller that has
// already decided they do not apply.
void ActRuleActCodes::RemoveOutputActions(QList<int> &acts)
{
    ActRuleActCodesFile::Remove(acts, {ACTRULE_ACT_DO_ON, ACTRULE_ACT_DO_OFF});
}

// Keeps order and length: a code without a text still gets its row, with a blank label.
ActRuleActCodes::Items ActRuleActCodes::ActionItems(const QList<int> &acts)
{
    Items items;
    for (int act : acts) {
        items.append({ActionText(act), act});
    }
    return items;
}

// The values 1, 2 and 3 belong to this choice alone and are not ACTRULE_ACT codes. They stay fixed
// when the first row is missing, so another rule type gets 2 and 3 and not 1 and 2.
ActRuleActCodes::Items ActRuleActCodes::IntercomItems(int ruleType)
{
    Items items;
    if (ruleType == 0) {
        items.append({StrTable::LoadStr(StrTable::camera_door_access), 1});
    }
    items.append({StrTable::LoadStr(StrTable::vtry_common_common_lock), 2});
    items.append({StrTable::LoadStr(StrTable::vtry_common_common_unlock), 3});
    return items;
}

ActRuleActCodes::Items ActRuleActCodes::TimeUnitItems(bool withForever)
{
    Items items = {{StrTable::LoadStr(StrTable::action_rule_unit_second), ACTRULE_TIME_UNIT_SECOND},
                   {StrTable::LoadStr(StrTable::action_rule_unit_minute), ACTRULE_TIME_UNIT_MINUTE},
                   {StrTable::LoadStr(StrTable::action_rule_unit_hour), ACTRULE_TIME_UNIT_HOUR}};
    // Forever has no range of its own in DurationRange and falls to the default case there.
    if (withForever) {
        items.append({StrTable::LoadStr(StrTable::action_rule_unit_forever), ACTRULE_TIME_UNIT_FOREVER});
    }
    return items;
}

// False for webhook, IFTTT, Lumenbox and the Vantory source itself.
bool ActRuleActCodes::IsServerBound(int src)
{
    return src == ACTRULE_ACT_SRC_CAMERA || src == ACTRULE_ACT_SRC_DOOR || src == ACTRULE_ACT_SRC_IOMODULE ||
           src == ACTRULE_ACT_SRC_SPEAKER || src == ACTRULE_ACT_SRC_SPEAKER_GRP;
}

// Relies on the numeric order of the codes: anything numbered from preset to auto track counts. A
// new code placed between them would be included without any change here.
bool ActRuleActCodes::IsLensAction(int src, int act)
{
    return src == ACTRULE_ACT_SRC_CAMERA && act >= ACTRULE_ACT_PRESET && act <= ACTRULE_ACT_AUTO_TRACK;
}

// Decides from rule type, source and action together. Outside triggered rules only patrol
// qualifies, whatever the source.
bool ActRuleActCodes::IsShowCmbRepeatTimes(int ruleType, int src, int act)
{
    if (ruleType != 0) {
        return act == ACTRULE_ACT_PATROL;
    }
    switch (src) {
        case ACTRULE_ACT_SRC_WEBHOOK:
        case ACTRULE_ACT_SRC_SPEAKER:
        case ACTRULE_ACT_SRC_SPEAKER_GRP:
        case ACTRULE_ACT_SRC_IFTTT:
            return true;
        case ACTRULE_ACT_SRC_VANTORY:
        case ACTRULE_ACT_SRC_LUMENBOX:
            // Written as exclusions, so an action newly added to these two sources would show the
            // field by default. Of the actions ActionList offers today, only the audio ones pass.
            return act != ACTRULE_ACT_ENTER_HOME && act != ACTRULE_ACT_LEAVE_HOME &&
                   act != ACTRULE_ACT_SEND_NOTI;
        case ACTRULE_ACT_SRC_CAMERA:
            return act == ACTRULE_ACT_SNAPSHOT || act == ACTRULE_ACT_PATROL || act == ACTRULE_ACT_CAM_AUDIO;
        default:
            return false;
    }
}

// Sorts actions into those that last for a time, those that are repeated at an interval, and those
// with neither. Rule type plays no part here; IsTimeRowShown adds it.
ActRuleActCodes::TIME_ROW ActRuleActCodes::GetTimeRow(int src, int act)
{
    // The source settles it for these two, so act is not read and need not hold a valid code.
    if (src == ACTRULE_ACT_SRC_WEBHOOK || src == ACTRULE_ACT_SRC_IFTTT) {
        return TIME_ROW_INTERVAL;
    }
    switch (act) {
        case ACTRULE_ACT_START_RECORD:
        case ACTRULE_ACT_PRESET:
        case ACTRULE_ACT_AUTO_PAN:
        case ACTRULE_ACT_AUTO_TRACK:
        case ACTRULE_ACT_DO_ON:
        case ACTRULE_ACT_DO_OFF:
            return TIME_ROW_DURATION;
        case ACTRULE_ACT_SNAPSHOT:
        case ACTRULE_ACT_PATROL:
        case ACTRULE_ACT_CAM_AUDIO:
        case ACTRULE_ACT_SERVER_AUDIO:
        case ACTRULE_ACT_LUMENBOX_AUDIO:
            return TIME_ROW_INTERVAL;
        default:
            return TIME_ROW_HIDDEN;
    }
}

// An interval is shown for every rule type, a duration for a triggered rule only. Starting a
// recording therefore shows the row with ruleType 0 and hides it with 1, while a snapshot shows it
// with both.
bool ActRuleActCodes::IsTimeRowShown(int ruleType, int src, int act)
{
    const TIME_ROW row = GetTimeRow(src, act);
    return row == TIME_ROW_INTERVAL || (row == TIME_ROW_DURATION && ruleType == 0);
}

// Each upper limit is one day in its unit: 86400 seconds, 1440 minutes or 24 hours. The unit must
// be the one the number is entered in, since 1440 is valid in minutes but far too large in hours.
QPair<int, int> ActRuleActCodes::DurationRange(int unit)
{
    switch (unit) {
        case ACTRULE_TIME_UNIT_SECOND:
            return {1, 86400};
        case ACTRULE_TIME_UNIT_MINUTE:
            return {1, 1440};
        case ACTRULE_TIME_UNIT_HOUR:
            return {1, 24};
        default:
            return {0, 1};
    }
}

// Reads the duration from a number or from text, with 10 as the fallback for a missing or
// malformed one. The result is not compared with DurationRange, as the unit is not known here: the
// text "0" gives 0.
int ActRuleActCodes::ReadTimeDur(const Json::Value &action)
{
    using namespace ActRuleActCodesFile;
    const Json::Value *dur = VTRYJson::FindMember(action, "actTimeDur");
    if (!dur) {
        return kDefaultTimeDur;
    }
    if (dur->isString()) {
        // The save form writes the duration as text; a server that echoes it is read alike.
        const std::string text = JsonIn(action, "actTimeDur", "");
        // The length is checked before the digits are added up, so the sum below cannot overflow.
        if (text.empty() || text.size() > size_t(kMaxTimeDurDigits)) {
            return kDefaultTimeDur;
        }
        int value = 0;
        for (char c : text) {
            // A single character other than a digit rejects the whole text, signs and spaces
            // included: "-5" and "1 5" both give 10, not a partial number.
            if (c < '0' || c > '9') {
                return kDefaultTimeDur;
            }
            // Shifts the digits read so far one place and adds the next: "45" gives 4, then 4 * 10
            // + 5 = 45.
            value = value * 10 + (c - '0');
        }
        return value;
    }
    return JsonIn(action, "actTimeDur", kDefaultTimeDur);
}

// Gives the action code to store. For webhook and IFTTT the source fixes it, so whatever act holds
// is ignored; for other sources act passes through unchanged, without a check that the source
// offers it.
int ActRuleActCodes::SaveActId(int src, int act)
{
    if (src == ACTRULE_ACT_SRC_WEBHOOK) {
        return ACTRULE_ACT_WEBHOOK;
    }
    if (src == ACTRULE_ACT_SRC_IFTTT) {
        return ACTRULE_ACT_IFTTT;
    }
    return act;
}
