/*
 * Builds a menu of detection entries and translates its check marks into bit masks in two formats.
 * Export and Import use one mask in which FlagOf gives each entry its bit, with applications
 * placed from m_acapStartBit upwards. The home mode pair works on JSON instead, where applications
 * have masks of their own, split by vendor and numbered by plain index. Both exports leave out
 * disabled entries, and both imports set the checks with signals blocked and refresh the trigger
 * once at the end.
 */
#include "apps/camera/editor/recording/DetectionModeMenu.h"

#include <json/json.h>

#include "apps/camera/editor/recording/DetectionModeChkBtn.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace DetectionModeMenuFile {

const char kAxisVendor[] = "AXIS";
const char kHomeAppList[] = "rec_sch_custom_det_app_list";

// Any profile other than 1 gets the second key. ExportForHomeMode rejects such values before it
// calls this, while ImportForHomeMode reads them as profile 2.
const char *AppKey(int profile)
{
    return profile == 1 ? "custom1_app_det" : "custom2_app_det";
}

}  // namespace DetectionModeMenuFile

using namespace DetectionModeMenuFile;

DetectionModeMenu::DetectionModeMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps)
    : CamSelectionMenu(trigger, ITEM_FILL_WIDTH, {"Trigger button is null", "Trigger button is null",
                                                  "trigger button is null"})
{
    InitMenu(std::move(apps));
    // Needs the action and connection made by InitMenu; the click clears all checks and gives the
    // trigger its first text.
    m_none->click();
}

bool DetectionModeMenu::IsVmd(const AcapAppInfo &app)
{
    return IsApplicationVMD(SetVMDValue(app.idx, app.vendor));
}

// The match is exact and case-sensitive; any other spelling puts the application in the second
// home mode group.
bool DetectionModeMenu::IsAxis(const QString &vendor)
{
    return vendor == QLatin1String(kAxisVendor);
}

void DetectionModeMenu::InitMenu(QList<AcapAppInfo> apps)
{
    m_all = AddFixedAction(StrTable::camera_all_detections);
    m_none = AddFixedAction(StrTable::vtry_common_common_none);
    connect(m_all, &QAbstractButton::clicked, this, &DetectionModeMenu::SlotAllDetectionClicked);
    connect(m_none, &QAbstractButton::clicked, this, &DetectionModeMenu::SlotNoneDetectionClicked);
    AddSeparator();

    // An application's bit is the start bit plus its index, in a 32-bit mask: an index past the
    // mask's last bit (or a negative one) has no flag, so it gets no entry.
    QList<AcapAppInfo> eventApps;
    for (const AcapAppInfo &app : apps) {
        if (!app.asEvent)
            continue;
        // With a start bit of 16, for example, index 15 would take bit 31 and still fit, while
        // index 16 would be left out.
        if (app.idx < 0 || app.idx + m_acapStartBit > 31) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING,
                     "Application '%s' index %d has no detection flag, left out",
                     qPrintable(app.application), app.idx);
            continue;
        }
        eventApps.append(app);
    }

    AddMode(SCHEDULE_DETECTION_MOTION, StrTable::vtry_common_trigger_motion, QString());
    // The list is walked twice with opposite IsVmd tests, so each application in it gets one
    // entry: the VMD ones directly after motion, the others at the end of the menu.
    for (const AcapAppInfo &app : qAsConst(eventApps)) {
        if (IsVmd(app))
            AddMode(SCHEDULE_DETECTION_APPLICATION, StrTable::event_detection_acap, &app);
    }
    AddMode(SCHEDULE_DETECTION_TAMPERING, StrTable::vtry_common_trigger_tampering, QString());
    AddMode(SCHEDULE_DETECTION_AUDIO, StrTable::vtry_common_trigger_audio, QString());
    AddMode(SCHEDULE_DETECTION_PIR, StrTable::camera_pir, QString());
    const std::pair<SCHEDULE_DETECTION_MODE, StrTable::StringID> intercom[] = {
        {SCHEDULE_DETECTION_DOORBELL, StrTable::vtry_common_trigger_doorbell},
        {SCHEDULE_DETECTION_REX, StrTable::vtry_common_trigger_rex},
        {SCHEDULE_DETECTION_DOOR_ACCESS, StrTable::vtry_common_trigger_door_acs},
        {SCHEDULE_DETECTION_DOOR_LOCK, StrTable::vtry_common_trigger_door_lock},
        {SCHEDULE_DETECTION_DOOR_UNLOCK, StrTable::vtry_common_trigger_door_unlock},
    };
    for (const auto &entry : intercom) {
        AddMode(entry.first, StrTable::vtry_common_common_intercom,
                QStringLiteral(" - ") + StrTable::LoadStr(entry.second));
    }
    for (const AcapAppInfo &app : qAsConst(eventApps)) {
        if (!IsVmd(app))
            AddMode(SCHEDULE_DETECTION_APPLICATION, StrTable::event_detection_advanced_event, &app);
    }
}

void DetectionModeMenu::AddMode(DetectionModeChkBtn *entry)
{
    AddEntry(entry, true);
}

void DetectionModeMenu::AddMode(SCHEDULE_DETECTION_MODE mode, StrTable::StringID id, const AcapAppInfo *app)
{
    auto *entry = new DetectionModeChkBtn(GetItemColumn(), id);
    entry->SetMode(mode);
    if (app) {
        entry->SetAppIdx(app->idx);
        entry->SetAppVendor(app->vendor);
        // The + binds tighter than the ?:, so only the " - " branch carries the application's
        // name; VMD entries get the bare suffix.
        entry->SetSubString(IsVmd(*app) ? QStringLiteral(" VMD") : QStringLiteral(" - ") + app->application);
    }
    AddMode(entry);
}

void DetectionModeMenu::AddMode(SCHEDULE_DETECTION_MODE mode, StrTable::StringID id, const QString &subString)
{
    auto *entry = new DetectionModeChkBtn(GetItemColumn(), id);
    entry->SetMode(mode);
    if (!subString.isEmpty())
        entry->SetSubString(subString);
    AddMode(entry);
}

// Entries of another class are dropped by the cast, so the loops over this list can rely on a mode
// being there. The list is a fresh copy, and checking entries during a walk does not disturb it.
QList<DetectionModeChkBtn *> DetectionModeMenu::GetModes() const
{
    QList<DetectionModeChkBtn *> modes;
    for (BorvAction *entry : GetEntries()) {
        if (auto *mode = qobject_cast<DetectionModeChkBtn *>(entry))
            modes << mode;
    }
    return modes;
}

// Returns the entry's single bit, or 0 if it has none, which callers read as "cannot be exported
// or imported". With a start bit of 16, application index 2 gives 1u << 18.
unsigned DetectionModeMenu::FlagOf(const DetectionModeChkBtn *entry) const
{
    const int mode = entry->GetMode();
    if (mode == SCHEDULE_DETECTION_APPLICATION) {
        const int bit = m_acapStartBit + entry->GetAppIdx();
        // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, hence the
        // range test before the shift. The unsigned 1u makes bit 31 usable.
        return entry->GetAppIdx() >= 0 && bit >= 0 && bit < 32 ? 1u << bit : 0u;
    }
    // Catches the -1 of an entry whose mode was never set, as well as the values that stand for no
    // single detection.
    if (mode < 0 || mode == SCHEDULE_DETECTION_NONE || mode >= SCHEDULE_DETECTION_ALL)
        return 0u;
    return 1u << mode;
}

bool DetectionModeMenu::IsCounted(const BorvAction *entry) const
{
    // The entry's own state: a disabled window above the pop-up does not change what counts.
    return !entry->testAttribute(Qt::WA_ForceDisabled);
}

QString DetectionModeMenu::NoneText() const
{
    return StrTable::LoadStr(StrTable::vtry_common_common_none);
}

QString DetectionModeMenu::AllText() const
{
    return StrTable::LoadStr(StrTable::camera_all_detections);
}

void DetectionModeMenu::OnEmptySummary()
{
    // Only reached when every checked entry is hidden yet enabled, which HideMode never leaves.
    m_none->click();
}

void DetectionModeMenu::SlotAllDetectionClicked()
{
    // Hidden entries are checked along with the rest, but Export passes over those that are
    // disabled.
    CheckAllEntries(true);
    SetTriggerButtonText(AllText());
}

void DetectionModeMenu::SlotNoneDetectionClicked()
{
    CheckAllEntries(false);
    SetTriggerButtonText(NoneText());
}

void DetectionModeMenu::SelectMode(SCHEDULE_DETECTION_MODE mode)
{
    // All and none have no entry of their own, so they go through the fixed actions, whose slots
    // also set the trigger's text.
    if (mode == SCHEDULE_DETECTION_ALL) {
        m_all->click();
        return;
    }
    if (mode == SCHEDULE_DETECTION_NONE) {
        m_none->click();
        return;
    }
    if (mode < SCHEDULE_DETECTION_MOTION || mode > SCHEDULE_DETECTION_DOOR_UNLOCK) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Invalid detection mode %d", static_cast<int>(mode));
        return;
    }
    // Stops at the first match: where several entries share a mode, as applications do, only the
    // first is checked. ShowMode and HideMode act on each match instead.
    for (DetectionModeChkBtn *entry : GetModes()) {
        if (entry->GetMode() == mode) {
            entry->setChecked(true);
            return;
        }
    }
}

void DetectionModeMenu::ShowMode(SCHEDULE_DETECTION_MODE mode)
{
    for (DetectionModeChkBtn *entry : GetModes()) {
        if (entry->GetMode() == mode) {
            SetEntryHidden(entry, false, true);
            SlotUpdateTriggerButton();
        }
    }
}

void DetectionModeMenu::HideMode(SCHEDULE_DETECTION_MODE mode)
{
    for (DetectionModeChkBtn *entry : GetModes()) {
        if (entry->GetMode() == mode) {
            SetEntryHidden(entry, true, true);
            SlotUpdateTriggerButton();
        }
    }
}

void DetectionModeMenu::HideAllMode()
{
    for (DetectionModeChkBtn *entry : GetModes())
        SetEntryHidden(entry, true, true);
    // Refreshed once after the loop, whereas HideMode refreshes for each entry it hides.
    SlotUpdateTriggerButton();
}

void DetectionModeMenu::SetAllModes()
{
    CheckAllEntries(true);
}

void DetectionModeMenu::ResetModes()
{
    CheckAllEntries(false);
}

int DetectionModeMenu::Export() const
{
    unsigned mask = 0;
    for (DetectionModeChkBtn *entry : GetModes()) {
        if (IsCounted(entry) && entry->isChecked())
            mask |= FlagOf(entry);
    }
    // An entry on bit 31 makes the result negative. The bits are kept, and Import's cast to
    // unsigned restores them, so callers must not take a negative value for an error.
    return static_cast<int>(mask);
}

void DetectionModeMenu::Import(int mask)
{
    const auto bits = static_cast<unsigned>(mask);
    for (DetectionModeChkBtn *entry : GetModes()) {
        // Blocks the entry's signals for this pass only, so that no toggle is handled while the
        // checks are a mix of old and new.
        BorvSignalBlocker blocker(entry);
        const unsigned flag = FlagOf(entry);
        // Bits without an entry are ignored, so an Export after this can return fewer bits than
        // came in.
        entry->setChecked(flag != 0 && (bits & flag) != 0);
    }
    SlotUpdateTriggerButton();
}

// Reports applications only, one bit per index without the start bit. For profile 1, indices 0 and
// 2 of the kAxisVendor group give 1 | 4 = 5 in element 0, and index 1 of another vendor gives 2 in
// element 1; the keys of profile 2 stay 0.
Json::Value DetectionModeMenu::ExportForHomeMode(int profile) const
{
    Json::Value groups(Json::arrayValue);
    for (int i = 0; i < 2; ++i) {
        Json::Value group(Json::objectValue);
        group["custom1_app_det"] = 0;
        group["custom2_app_det"] = 0;
        groups.append(group);
    }
    // An unknown profile still yields both groups with zeros, so the shape of the result does not
    // vary.
    if (profile != 1 && profile != 2)
        return groups;
    unsigned masks[2] = {0, 0};
    for (DetectionModeChkBtn *entry : GetModes()) {
        if (!IsCounted(entry) || !entry->isChecked() || entry->GetMode() != SCHEDULE_DETECTION_APPLICATION)
            continue;
        const int index = entry->GetAppIdx();
        if (index < 0 || index > 31)
            continue;
        // Each vendor group has its own mask, so the same index in both groups does not collide.
        const int group = IsAxis(entry->GetAppVendor()) ? 0 : 1;
        masks[group] |= 1u << index;
        groups[group][AppKey(profile)] = Json::UInt(masks[group]);
    }
    return groups;
}

void DetectionModeMenu::ImportForHomeMode(const Json::Value &value, int profile)
{
    const unsigned modeMask = JsonIn(value, profile == 1 ? "custom1_det" : "custom2_det", 0u);
    // A missing or non-array list leaves both masks at 0, and a list with one element leaves the
    // second at 0; the applications concerned are then unchecked.
    unsigned appMasks[2] = {0, 0};
    if (value.isObject() && value.isMember(kHomeAppList) && value[kHomeAppList].isArray()) {
        const Json::Value &list = value[kHomeAppList];
        for (Json::ArrayIndex i = 0; i < 2 && i < list.size(); ++i)
            appMasks[i] = JsonIn(list[i], AppKey(profile), 0u);
    }
    for (DetectionModeChkBtn *entry : GetModes()) {
        BorvSignalBlocker blocker(entry);
        bool checked = false;
        if (entry->GetMode() == SCHEDULE_DETECTION_APPLICATION) {
            const int index = entry->GetAppIdx();
            // The index is tested without the start bit, matching ExportForHomeMode: a mask of 5
            // checks indices 0 and 2. Application bits in modeMask are not consulted.
            const unsigned mask = appMasks[IsAxis(entry->GetAppVendor()) ? 0 : 1];
            checked = index >= 0 && index < 32 && (mask & (1u << index)) != 0;
        } else {
            const unsigned flag = FlagOf(entry);
            checked = flag != 0 && (modeMask & flag) != 0;
        }
        entry->setChecked(checked);
    }
    SlotUpdateTriggerButton();
}
