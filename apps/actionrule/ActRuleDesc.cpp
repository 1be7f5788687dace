/*
 * Turns the JSON of an action rule into rich text sentences for its events, its actions and its
 * action type. GetEvtDesc and GetActDesc walk the arrays of a rule; for each entry a sentence with
 * numbered places is chosen from the string table by source and id, and StringParse fills in
 * device, server, item, time and count. Names are HTML-escaped when they are read, because the
 * later steps insert text as it stands. Colour shows the state: grey for a disabled rule, red for
 * what is invalid or cannot be found. Nothing is cached, so each call reads the current skin,
 * language, server list and device list.
 */
#include "apps/actionrule/ActRuleDesc.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "player/audio/AudioPatternUtils.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"

namespace ActRuleDescFile {

using S = StrTable::StringID;

// The skin returns the colour as text, which SpanWithColor writes into the style attribute
// unchanged.
QString Colour(int key)
{
    return GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, key);
}

QString Normal()
{
    return Colour(SKIN_GENERAL::BLACK_COLOR_HEX);
}

QString Red()
{
    return Colour(SKIN_GENERAL::STATUS_TEXT_RED_COLOR);
}

QString Disabled()
{
    return Colour(SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
}

QString Orange()
{
    return Colour(SKIN_GENERAL::COLOR_ORANGE);
}

QString Str(S id)
{
    return StrTable::LoadStr(id);
}

// A name from the server, ready for rich text.
QString Name(const std::string &name)
{
    return QString::fromStdString(name).toHtmlEscaped();
}

// Adds no escaping: a name must have gone through Name or toHtmlEscaped before.
QString Bracketed(const QString &text)
{
    return QStringLiteral("[") + text + QStringLiteral("]");
}

// The sentence of an event that is not external (source 1) nor a webhook (13).
S EventSentence(int source, int id)
{
    // Only these three sources have wordings of their own. Any other source falls through to the
    // camera sentence where an id has several.
    const bool speaker = source == 9;
    const bool analytics = source == 11;
    const bool ioModule = source == 7;
    switch (id) {
        case 1:
            return speaker     ? StrTable::action_rule_desc_evt_speaker_enabled
                   : analytics ? StrTable::action_rule_desc_evt_va_enabled
                               : StrTable::action_rule_desc_evt_cam_enabled;
        case 2:
            return speaker     ? StrTable::action_rule_desc_evt_speaker_disabled
                   : analytics ? StrTable::action_rule_desc_evt_va_disabled
                               : StrTable::action_rule_desc_evt_cam_disabled;
        case 3:
            return ioModule  ? StrTable::action_rule_desc_evt_iomodule_conn_lost
                   : speaker ? StrTable::action_rule_desc_evt_speaker_conn_lost
                             : StrTable::action_rule_desc_evt_cam_conn_lost;
        case 4:
            return ioModule  ? StrTable::action_rule_desc_evt_iomodule_conn_resumed
                   : speaker ? StrTable::action_rule_desc_evt_speaker_conn_resumed
                             : StrTable::action_rule_desc_evt_cam_conn_resumed;
        case 5:
            return StrTable::action_rule_desc_evt_motion;
        case 6:
            return ioModule ? StrTable::action_rule_desc_evt_iomodule_di_on
                            : StrTable::action_rule_desc_evt_cam_di_on;
        case 7:
            return StrTable::action_rule_desc_evt_cam_tamper;
        case 8:
            return StrTable::action_rule_desc_evt_audio;
        case 9:
            return StrTable::action_rule_desc_evt_door_granted;
        case 10:
            return StrTable::action_rule_desc_evt_door_denied;
        case 11:
            return StrTable::action_rule_desc_evt_door_alarm;
        case 12:
            return StrTable::action_rule_desc_evt_door_tamper;
        case 13:
            return StrTable::action_rule_desc_evt_acs_alarm;
        case 14:
            return StrTable::action_rule_desc_evt_acs_case_open;
        case 15:
            return StrTable::action_rule_desc_evt_lv_analytics;
        case 16:
            return StrTable::action_rule_desc_evt_pir;
        case 17:
            return StrTable::action_rule_desc_evt_application;
        case 18:
            return ioModule ? StrTable::action_rule_desc_evt_iomodule_di_off
                            : StrTable::action_rule_desc_evt_cam_di_off;
        case 20:
            return StrTable::action_rule_desc_evt_home_enter;
        case 21:
            return StrTable::action_rule_desc_evt_home_leave;
        case 22:
            return StrTable::action_rule_desc_evt_va_triggered;
        case 23:
            return StrTable::action_rule_desc_evt_pos_transaction;
        // These five ids share one sentence; EventItemText supplies the plain item number that
        // goes into it.
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
            return StrTable::action_rule_desc_evt_pos_user_defined;
        case 29:
            return StrTable::action_rule_desc_evt_intercom;
        case 31:
            return StrTable::action_rule_desc_evt_va_people_limit;
        case 32:
            return StrTable::action_rule_desc_evt_va_tamper;
        case 33:
            return StrTable::action_rule_desc_evt_va_merge_limit;
        // An id without a case, such as 19 or 30, gets the camera sentence, so the result is
        // always a valid string id.
        default:
            return StrTable::action_rule_desc_evt_cam_enabled;
    }
}

// The name of digital input number (counted from 1 among the inputs) of a camera.
QString CameraInputName(int crvId, int camId, int number, const QString &fallback)
{
    // The fallback is returned as given, without escaping, so the caller passes text that is ready
    // for display.
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!sources) {
        return fallback;
    }
    // The camera id goes into a different argument depending on whether the server id is 0: second
    // place for 0, third place for any other server.
    const BorvDevInfo cam =
        crvId == 0 ? sources->GetCamInfo(0, camId, 0, 0) : sources->GetCamInfo(crvId, 0, camId, 0);
    int count = 0;
    for (const IOPortDevInfo &port : cam.ioPorts) {
        // The count rises only on ports of type 3, since && stops before ++count on the others.
        // With port types 3, 1, 3, number 2 finds the third port. Number -1 or 0 is never reached
        // and gives the fallback.
        if (port.ioType == 3 && ++count == number) {
            return port.name.toHtmlEscaped();
        }
    }
    return fallback;
}

// Returns text that is ready for rich text but has no brackets; OneEvent adds those and the
// colour. What evtItem means depends on the event id: an input number, a plain number, an intercom
// event or, by default, an item whose name comes with the event.
QString EventItemText(int appCrvId, const Json::Value &event)
{
    const int id = JsonIn(event, "evtId", 0);
    const int source = JsonIn(event, "evtSrc", 0);
    const int item = JsonIn(event, "evtItem", 0);
    switch (id) {
        case 6:
        case 18: {
            // Splitting an empty string still gives one empty part, so an event without a device
            // list counts as one device. "3,5" gives two.
            const QStringList devIds =
                QString::fromStdString(JsonIn(event, "evtDevIds", "")).split(QLatin1Char(','));
            QString text;
            if (item == -1) {
                text = Str(StrTable::vtry_common_common_all);
            } else if (devIds.size() == 1) {
                // One device: the bare number, which serves as fallback when the input's name is
                // not found below. Several devices: a worded number, because the same input may
                // have a different name on each.
                text = QString::number(item);
            } else {
                text = Str(StrTable::action_rule_di).arg(item);
            }
            const int target = ActRuleUtils::GetTargetCrvId(appCrvId, JsonIn(event, "evtCrvId", 0));
            const int devId = JsonIn(event, "evtDevId", 0);
            // An I/O module takes its input name from the source list and does not use the text
            // prepared above; without a list the item stays empty.
            if (source == 7) {
                if (item == -1) {
                    return Str(StrTable::vtry_common_common_all);
                }
                const BorvSrcList *sources = GlobalStore::GetSrcList();
                return sources ? sources->GetIOPortName(true, devId, target, item).toHtmlEscaped()
                               : QString();
            }
            // Item -1 may come through here as well: no input matches it, so CameraInputName
            // returns the text for all inputs.
            if (source == 0 && devIds.size() <= 1) {
                return CameraInputName(target, devId, item, text);
            }
            return text;
        }
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
            return QString::number(item);
        case 29:
            switch (item) {
                case 1:
                    return Str(StrTable::action_rule_intercom_doorbell);
                case 2:
                    return Str(StrTable::action_rule_intercom_rex);
                case 3:
                    return Str(StrTable::action_rule_intercom_door_lock);
                case 4:
                    return Str(StrTable::action_rule_intercom_door_unlock);
                case 5:
                    return Str(StrTable::action_rule_intercom_door_access);
                // Any item outside 1 to 5, a missing one included, reads as all intercom events.
                default:
                    return Str(StrTable::vtry_common_common_all);
            }
        default: {
            if (item == -1) {
                return Str(StrTable::vtry_common_common_all);
            }
            // The name was stored with the event, so no device lookup is needed; an empty one
            // reads as unknown.
            const std::string name = JsonIn(event, "evtItemName", "");
            return name.empty() ? Str(StrTable::vtry_common_status_unknown) : Name(name);
        }
    }
}

// The device name {0} of an event or a device action, coloured by its state.
QString DeviceText(ACTRULE_DISP_STATUS status, const std::string &name, bool valid)
{
    // The order of the tests sets the priority. A disabled rule is grey whether or not the name is
    // known; on other rules a missing name is red, and a known name is red only when the entry is
    // invalid.
    QString colour;
    if (name.empty()) {
        colour = ActRuleDesc::GetTextColor(status, Red());
    } else if (status == ACTRULE_DISP_STATUS_DISABLED) {
        colour = Disabled();
    } else {
        colour = valid ? Normal() : Red();
    }
    const QString text = name.empty() ? Str(StrTable::vtry_common_status_unknown) : Name(name);
    return ActRuleDesc::SpanWithColor(colour, Bracketed(text));
}

// Builds the sentence of one event. Sources 1 and 13 are answered first because they have no
// device name to show; all others share the places {0} device, {1} server, {2} or {3} item and {4}
// trigger type.
QString OneEvent(int appCrvId, ACTRULE_DISP_STATUS status, const Json::Value &event)
{
    const bool valid = ActRuleUtils::IsEvtFldSetValid(event);
    const int source = JsonIn(event, "evtSrc", 0);
    const int crvId = JsonIn(event, "evtCrvId", 0);
    // The item of an external event is its number, so it is shown as a number and not looked up.
    if (source == 1) {
        return ActRuleDesc::StringParse(Str(StrTable::action_rule_desc_evt_ext),
                                        ActRuleDesc::GetExtEvt(JsonIn(event, "evtItem", 0)),
                                        ActRuleDesc::GetServName(status, crvId),
                                        ActRuleDesc::GetTrigTypeStr(JsonIn(event, "evtTrig", 0)));
    }
    if (source == 13) {
        return Str(StrTable::action_rule_incoming_webhook);
    }
    const int id = JsonIn(event, "evtId", 0);
    const QString device = DeviceText(status, JsonIn(event, "evtDevName", ""), valid);
    const QString server = ActRuleDesc::GetServName(status, crvId);
    const QString itemText = Bracketed(EventItemText(appCrvId, event));
    // The inner red span takes precedence over the colour that GetEvtDesc puts around the whole
    // text.
    const QString item = valid ? itemText : ActRuleDesc::SpanWithColor(Red(), itemText);
    const QString trigger = ActRuleDesc::GetTrigTypeStr(JsonIn(event, "evtTrig", 0));
    const QString sentence = Str(EventSentence(source, id));
    // The sentences of these three ids take the item at {3}; the others take it at {2}. The place
    // not used gets an empty string, so the trigger type stays at {4} for both.
    if (id == 9 || id == 17 || id == 29) {
        return ActRuleDesc::StringParse(sentence, device, server, QString(), item, trigger);
    }
    return ActRuleDesc::StringParse(sentence, device, server, item, QString(), trigger);
}

// The sentence of a device action (sources 0, 2, 4, 6 and 7); NONE for a rule type without one.
S DeviceActionSentence(int type, int source, const Json::Value &action)
{
    const bool triggered = type == ACTRULE_RULE_TYPE_TRIGGERED;
    const int id = JsonIn(action, "actId", 0);
    // Anything but a triggered rule gets the second sentence. OneAction therefore lets only
    // triggered and scheduled rules reach this function.
    auto pick = [triggered](S first, S second) { return triggered ? first : second; };
    switch (id) {
        case 2:
            return StrTable::action_rule_desc_act_cam_disable;
        case 3:
            return pick(StrTable::action_rule_desc_act_cam_record, StrTable::action_rule_desc_act_cam_enable);
        case 4:
            return pick(StrTable::action_rule_desc_act_cam_snapshot,
                        StrTable::action_rule_desc_act_cam_snapshot_scheduled);
        case 5:
            return pick(StrTable::action_rule_desc_act_cam_preset,
                        StrTable::action_rule_desc_act_cam_preset_scheduled);
        case 6:
            return pick(StrTable::action_rule_desc_act_cam_patrol,
                        StrTable::action_rule_desc_act_cam_patrol_scheduled);
        case 7:
            return pick(StrTable::action_rule_desc_act_cam_auto_pan,
                        StrTable::action_rule_desc_act_cam_auto_pan_scheduled);
        case 8:
            return pick(StrTable::action_rule_desc_act_cam_auto_track,
                        StrTable::action_rule_desc_act_cam_auto_track_scheduled);
        case 9:
            return pick(StrTable::action_rule_desc_act_cam_audio,
                        StrTable::action_rule_desc_act_cam_audio_scheduled);
        case 10:
            // Output actions exist for cameras and I/O modules under the same id, so the source
            // decides the wording.
            if (source == 7) {
                return pick(StrTable::action_rule_desc_act_iomodule_do_on,
                            StrTable::action_rule_desc_act_iomodule_do_on_scheduled);
            }
            return pick(StrTable::action_rule_desc_act_cam_do_on,
                        StrTable::action_rule_desc_act_cam_do_on_scheduled);
        case 11:
            return pick(StrTable::action_rule_desc_act_server_audio,
                        StrTable::action_rule_desc_act_server_audio_scheduled);
        case 12:
            return pick(StrTable::action_rule_desc_act_decoder_audio,
                        StrTable::action_rule_desc_act_decoder_audio_scheduled);
        case 13:
            return pick(StrTable::action_rule_desc_act_cam_stop_record,
                        StrTable::action_rule_desc_act_cam_enable);
        case 14:
            if (source == 7) {
                return pick(StrTable::action_rule_desc_act_iomodule_do_off,
                            StrTable::action_rule_desc_act_iomodule_do_off_scheduled);
            }
            return pick(StrTable::action_rule_desc_act_cam_do_off,
                        StrTable::action_rule_desc_act_cam_do_off_scheduled);
        case 15:
            return pick(StrTable::action_rule_desc_evt_home_enter, StrTable::action_rule_desc_act_cam_enable);
        case 16:
            return pick(StrTable::action_rule_desc_evt_home_leave, StrTable::action_rule_desc_act_cam_enable);
        case 17: {
            // The intercom action keeps what it does in the id of its item: 1 allows access, 2
            // locks, and any other value reads as unlock.
            const int item = JsonIn(VTRYJson::MemberOrNull(action, "actItem"), "id", 0);
            return item == 1   ? StrTable::action_rule_desc_act_intercom_allow
                   : item == 2 ? StrTable::action_rule_desc_act_intercom_lock
                               : StrTable::action_rule_desc_act_intercom_unlock;
        }
        case 18:
            return StrTable::action_rule_desc_act_door_allow;
        case 19:
            return StrTable::action_rule_desc_act_door_lock;
        case 20:
            return StrTable::action_rule_desc_act_door_unlock;
        case 21:
            return pick(StrTable::action_rule_desc_act_cam_popup, StrTable::action_rule_desc_act_cam_enable);
        case 22:
            // A notification with a device id above 0 is worded as one with a snapshot; without a
            // device it is the plain one.
            return JsonIn(action, "actDevId", 0) > 0 ? StrTable::action_rule_desc_act_noti_snapshot
                                                     : StrTable::action_rule_desc_act_noti;
        default:
            return StrTable::action_rule_desc_act_cam_enable;
    }
}

// Builds the sentence of one action. The source picks the sentence family, and each family numbers
// its places differently, so the argument order in a branch has to match its string table entries.
QString OneAction(ACTRULE_RULE_TYPE type, ACTRULE_DISP_STATUS status, const Json::Value &action)
{
    const int source = JsonIn(action, "actSrc", 0);
    const bool triggered = type == ACTRULE_RULE_TYPE_TRIGGERED;
    // A missing unit becomes 0, which is none of the named units; GetTimeUnitDesc then returns
    // empty brackets.
    const auto unit = static_cast<ACTRULE_TIME_UNIT>(JsonIn(action, "actTimeUnit", 0));
    const QString value = ActRuleDesc::GetTimeValueDesc(JsonIn(action, "actTimeDur", 0), unit);
    const QString unitText = ActRuleDesc::GetTimeUnitDesc(unit);
    // The repeat count uses the same bracketed number format as the external event number.
    const QString times = ActRuleDesc::GetExtEvt(JsonIn(action, "actTimes", 0));
    const int crvId = JsonIn(action, "actCrvId", 0);
    const Json::Value &item = VTRYJson::MemberOrNull(action, "actItem");
    switch (source) {
        case 12:
            return ActRuleDesc::StringParse(Str(triggered ? StrTable::action_rule_desc_act_ifttt_triggered
                                                          : StrTable::action_rule_desc_act_ifttt_scheduled),
                                            value, unitText, triggered ? times : QString(),
                                            ActRuleDesc::GetIFTTTEventDesc(JsonIn(action, "iftttEvent", "")));
        case 1:
        case 13:
            return ActRuleDesc::StringParse(Str(triggered ? StrTable::action_rule_desc_act_webhook_triggered
                                                          : StrTable::action_rule_desc_act_webhook_scheduled),
                                            value, unitText, triggered ? times : QString());
        case 9:
            return ActRuleDesc::StringParse(Str(StrTable::action_rule_desc_act_speaker),
                                            Name(JsonIn(action, "actDevName", "")),
                                            ActRuleDesc::GetServName(status, crvId), times, value, unitText,
                                            ActRuleDesc::GetActItemName(status, item, true));
        case 10:
            // A group is shown without a server. The empty string still holds place {1}, so count,
            // value, unit and audio item keep the places {2} to {5} that a single speaker uses.
            return ActRuleDesc::StringParse(Str(StrTable::action_rule_desc_act_speaker_group),
                                            Bracketed(Name(JsonIn(action, "actDevName", ""))), QString(),
                                            times, value, unitText,
                                            ActRuleDesc::GetActItemName(status, item, true));
        case 0:
        case 2:
        case 4:
        case 6:
        case 7: {
            // Any other rule type has no wording for device actions and gives an empty sentence.
            if (type != ACTRULE_RULE_TYPE_TRIGGERED && type != ACTRULE_RULE_TYPE_SCHEDULED) {
                return QString();
            }
            const int id = JsonIn(action, "actId", 0);
            // The three audio action types: their item is an audio pattern, whose name
            // GetActItemName may translate.
            const bool audio = id == 9 || id == 11 || id == 12;
            return ActRuleDesc::StringParse(
                Str(DeviceActionSentence(type, source, action)),
                DeviceText(status, JsonIn(action, "actDevName", ""), ActRuleUtils::IsActFldSetValid(action)),
                ActRuleDesc::GetServName(status, crvId), times, value, unitText,
                ActRuleDesc::GetActItemName(status, item, audio),
                ActRuleDesc::GetActItemName(status, VTRYJson::MemberOrNull(action, "actRetItem"), false));
        }
        // An unknown source gives an empty text, which GetActDesc still joins as an entry of its
        // own.
        default:
            return QString();
    }
}

}  // namespace ActRuleDescFile

// Grey wins over the colour asked for, so callers can pass the colour of an enabled rule without
// testing the status themselves.
QString ActRuleDesc::GetTextColor(ACTRULE_DISP_STATUS status, const QString &colour)
{
    return status == ACTRULE_DISP_STATUS_DISABLED ? ActRuleDescFile::Disabled() : colour;
}

QString ActRuleDesc::SpanWithColor(const QString &colour, const QString &text)
{
    // The two-argument form of arg() replaces both places in one pass. Two chained calls would
    // also replace a "%2" or similar that happens to be part of the inserted text.
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, text);
}

// Fills the places {0} to {7} in a single pass. Inserted values are not scanned again: "{0} on
// {1}" with "[{1}]" and "[S]" gives "[{1}] on [S]", so a device name that looks like a place stays
// as it is. An argument whose place is not in the text is simply left out.
QString ActRuleDesc::StringParse(const QString &text, const QString &p0, const QString &p1, const QString &p2,
                                 const QString &p3, const QString &p4, const QString &p5, const QString &p6,
                                 const QString &p7)
{
    const QString *values[] = {&p0, &p1, &p2, &p3, &p4, &p5, &p6, &p7};
    QString out;
    out.reserve(text.size() + p0.size() + p1.size() + p2.size() + p3.size() + p4.size() + p5.size());
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        // A place is exactly three characters. The test i + 2 < size keeps the look ahead inside
        // the text, so a brace near the end is copied as an ordinary character.
        if (c == QLatin1Char('{') && i + 2 < size && text.at(i + 2) == QLatin1Char('}')) {
            // A character that is no digit from 0 to 7 falls outside the range: "{8}" gives 8 and
            // "{a}" gives 49, and both are copied unchanged.
            const int n = text.at(i + 1).unicode() - '0';
            if (n >= 0 && n <= 7) {
                out += *values[n];
                // Skips the digit and the closing brace; the loop's own step passes the opening
                // one.
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString ActRuleDesc::GetExtEvt(int number)
{
    return QStringLiteral("<span>[%1]</span>").arg(number);
}

QString ActRuleDesc::GetTrigTypeStr(int trig)
{
    // Any value other than 0 reads as constant; 0, also the default for a missing member, reads as
    // one time.
    return QStringLiteral("(") +
           StrTable::LoadStr(trig != 0 ? StrTable::action_rule_constant : StrTable::action_rule_one_time) +
           QStringLiteral(")");
}

QString ActRuleDesc::GetIFTTTEventDesc(const std::string &name)
{
    return QStringLiteral("<span>[") + ActRuleDescFile::Name(name) + QStringLiteral("]</span>");
}

QString ActRuleDesc::GetTimeValueDesc(int value, ACTRULE_TIME_UNIT unit)
{
    // Forever has no number to show, so a single space stands in for it and the unit word alone
    // carries the meaning.
    if (unit == ACTRULE_TIME_UNIT_FOREVER) {
        return QStringLiteral(" ");
    }
    return QStringLiteral("<span> [%1] </span>").arg(value);
}

QString ActRuleDesc::GetTimeUnitDesc(ACTRULE_TIME_UNIT unit)
{
    QString word;
    switch (unit) {
        case ACTRULE_TIME_UNIT_SECOND:
            word = StrTable::LoadStr(StrTable::action_rule_unit_second);
            break;
        case ACTRULE_TIME_UNIT_MINUTE:
            word = StrTable::LoadStr(StrTable::action_rule_unit_minute);
            break;
        case ACTRULE_TIME_UNIT_HOUR:
            word = StrTable::LoadStr(StrTable::action_rule_unit_hour);
            break;
        case ACTRULE_TIME_UNIT_FOREVER:
            word = StrTable::LoadStr(StrTable::action_rule_unit_forever);
            break;
        default:
            break;
    }
    return QStringLiteral("<span>[") + word + QStringLiteral("]</span>");
}

// Returns the bracketed server name in its colour, or a bracketed unknown when there is no server
// list or the lookup returns anything but 0.
QString ActRuleDesc::GetServName(ACTRULE_DISP_STATUS status, int crvId)
{
    using namespace ActRuleDescFile;
    const BorvServerList *servers = GlobalStore::GetServerList();
    BorvServerInfo server;
    if (!servers || servers->GetServerInfo(crvId, server, true) != 0) {
        return SpanWithColor(GetTextColor(status, Red()),
                             Bracketed(Str(StrTable::vtry_common_status_unknown)));
    }
    const QString colour = static_cast<int>(server.GetStatus()) == 1 ? Red() : Normal();
    return SpanWithColor(colour, Bracketed(server.GetName().toHtmlEscaped()));
}

// Names an item from its id and stored name. The negative ids -2 and -1 are fixed choices, none
// and home, and need no name; they are tested first, so a name stored beside them is ignored.
QString ActRuleDesc::GetActItemName(ACTRULE_DISP_STATUS status, const Json::Value &item, bool isAudioPattern)
{
    using namespace ActRuleDescFile;
    const int id = JsonIn(item, "id", 0);
    QString text;
    QString colour = GetTextColor(status, Normal());
    const std::string name = JsonIn(item, "name", "");
    if (id == -2) {
        text = Str(StrTable::vtry_common_common_none);
    } else if (id == -1) {
        // The id variable is 0 for a missing id too, so the member itself is tested again here. An
        // item with a name but no whole number as id counts as unknown.
        text = Str(StrTable::liveview_liveview_home);
    } else if (!name.empty() && VTRYJson::MemberOrNull(item, "id").isIntegral()) {
        const QString plain = QString::fromStdString(name);
        text =
            (isAudioPattern && id >= 1 && id <= 10 ? AudioPatternUtils::GetAudioPatternDefName(plain) : plain)
                .toHtmlEscaped();
    } else {
        text = Str(StrTable::vtry_common_status_unknown);
        colour = Red();
    }
    return SpanWithColor(colour, Bracketed(text));
}

QString ActRuleDesc::GetEvtDesc(int appCrvId, ACTRULE_RULE_TYPE type, ACTRULE_DISP_STATUS status,
                                const Json::Value &rule)
{
    using namespace ActRuleDescFile;
    const QString outer = GetTextColor(status, Normal());
    // A scheduled rule is not started by events, so it reads as none even if the record holds an
    // events array.
    if (type == ACTRULE_RULE_TYPE_SCHEDULED) {
        return SpanWithColor(outer, Str(StrTable::vtry_common_common_none));
    }
    const Json::Value &events = VTRYJson::MemberOrNull(rule, "events");
    // A rule has one operator for all its events: not 0 joins them with "or", 0 or a missing
    // member with "and". The separator has its own orange span, which stands out from the outer
    // colour.
    const QString separator =
        SpanWithColor(Orange(), QStringLiteral(" ") +
                                    Str(JsonIn(rule, "multiEvtSetting", 0) != 0 ? StrTable::action_rule_or
                                                                                : StrTable::action_rule_and) +
                                    QStringLiteral(" "));
    QStringList texts;
    // Without an array the list stays empty, and the result is an empty span in the outer colour.
    if (events.isArray()) {
        for (const Json::Value &event : events) {
            texts << OneEvent(appCrvId, status, event);
        }
    }
    // join() puts the separator between entries only: three events get two, a single event gets
    // none.
    return SpanWithColor(outer, texts.join(separator));
}

QString ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE type, ACTRULE_DISP_STATUS status, const Json::Value &rule)
{
    using namespace ActRuleDescFile;
    const QString outer = GetTextColor(status, Normal());
    const Json::Value &actions = VTRYJson::MemberOrNull(rule, "actions");
    // The caller gets a well-formed empty span rather than an empty string.
    if (!actions.isArray()) {
        return SpanWithColor(outer, QString());
    }
    // Actions are always joined with "and", as all of them belong to the rule; multiEvtSetting
    // applies to events only.
    const QString separator =
        SpanWithColor(Orange(), QStringLiteral(" ") + Str(StrTable::action_rule_and)) + QStringLiteral(" ");
    QStringList texts;
    for (const Json::Value &action : actions) {
        texts << QStringLiteral("<span>%1</span>").arg(OneAction(type, status, action));
    }
    return SpanWithColor(outer, texts.join(separator));
}

QString ActRuleDesc::GetActTypeDesc(ACTRULE_DISP_STATUS status, int actType)
{
    using namespace ActRuleDescFile;
    // Stays empty for a type other than 0 and 1, so the span is returned without a word in it.
    QString word;
    if (actType == 0) {
        word = Str(StrTable::action_rule_interruptible);
    } else if (actType == 1) {
        word = Str(StrTable::action_rule_uninterruptible);
    }
    return SpanWithColor(GetTextColor(status, Normal()), word);
}
