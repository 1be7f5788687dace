/*
 * Keeps the check entries, the trigger button's text and the exported event text in step. InitMenu
 * builds the entries and connects their toggled signals to SlotUpdateTriggerButton, which rewrites
 * the button from the shown, checked entries. Code that sets checks itself blocks those signals
 * first and has the button's text written once afterwards. Export and ImportString map entries to
 * text positions by the same rule, while the single view flag travels beside the text. A hidden
 * entry keeps its check but counts neither for the button nor for the export.
 */
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"

#include <QShowEvent>

#include <json/json.h>

#include "core/JournalSender.h"
#include "core/TextBitwiseUtil.h"
#include "player/camera/CameraUtils.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/mixin/BorvSignalBlocker.h"

LiveviewEventMenu::LiveviewEventMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps,
                                     const QString &vendor)
    : LiveviewEventMenu(trigger, std::move(apps), vendor, true)
{
}

LiveviewEventMenu::LiveviewEventMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps,
                                     const QString &vendor, bool withSingleView)
    : BorvContextMenu(trigger, ITEM_FILL_WIDTH),
      m_trigger(trigger),
      m_vendor(vendor),
      m_withSingleView(withSingleView)
{
    if (m_trigger) {
        m_trigger->setCheckable(true);
    }
    InitMenu(std::move(apps));
    // InitMenu must have connected clicked by now. The entries start unchecked, so this click
    // checks them all and gives the button its first text.
    m_allEvent->click();
}

// Decides both an application's place in the menu and its sub-string, so the two can't disagree
// about which application is the VMD one.
bool LiveviewEventMenu::IsVmd(const AcapAppInfo &app) const
{
    return IsApplicationVMD(SetVMDValue(app.idx, m_vendor));
}

void LiveviewEventMenu::InitMenu(QList<AcapAppInfo> apps)
{
    m_allEvent = new BorvAction(GetItemColumn(), StrTable::camera_all_detections, true);
    AddWidget(m_allEvent);
    AddSeparator();

    // An application index outside 0 to 15 has no position in the event text.
    QList<AcapAppInfo> eventApps;
    bool logged = false;
    for (const AcapAppInfo &app : apps) {
        if (!app.asEvent) {
            continue;
        }
        // Index 15 lands on position 64 + 15 = 79, the last of the 80; index 16 would give 80,
        // past the end. The warning names the first such index, however many follow.
        if (app.idx < 0 || app.idx > kMaxAppIndex) {
            if (!logged) {
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Application index '%d' has no event position",
                         app.idx);
                logged = true;
            }
            continue;
        }
        eventApps.append(app);
    }

    if (m_withSingleView) {
        AddEvent(LIVEVIEW_EVENT_SINGLE_VIEW, StrTable::camera_display_1x1_view, QString());
    }
    AddEvent(LIVEVIEW_EVENT_MOTION, StrTable::vtry_common_trigger_motion, QString());
    // The applications are walked twice with opposite IsVmd tests: the VMD ones go here, the
    // others to the end of the menu, so each gets exactly one entry.
    for (const AcapAppInfo &app : qAsConst(eventApps)) {
        if (IsVmd(app)) {
            AddEvent(LIVEVIEW_EVENT_APPLICATION, StrTable::event_detection_acap, &app);
        }
    }
    AddEvent(LIVEVIEW_EVENT_TAMPERING, StrTable::vtry_common_trigger_tampering, QString());
    AddEvent(LIVEVIEW_EVENT_AUDIO, StrTable::vtry_common_trigger_audio, QString());
    AddEvent(LIVEVIEW_EVENT_DIGITAL_INPUT, StrTable::vtry_common_trigger_digital_input, QString());
    AddEvent(LIVEVIEW_EVENT_EXTERNAL_DI, StrTable::camera_iomodule_external_di_header, QString());
    AddEvent(LIVEVIEW_EVENT_PIR, StrTable::camera_pir, QString());
    const std::pair<LIVEVIEW_EVENT_ID, StrTable::StringID> intercom[] = {
        {LIVEVIEW_EVENT_DOORBELL, StrTable::vtry_common_trigger_doorbell},
        {LIVEVIEW_EVENT_REX, StrTable::vtry_common_trigger_rex},
        {LIVEVIEW_EVENT_DOOR_ACCESS, StrTable::vtry_common_trigger_door_acs},
        {LIVEVIEW_EVENT_DOOR_LOCK, StrTable::vtry_common_trigger_door_lock},
        {LIVEVIEW_EVENT_DOOR_UNLOCK, StrTable::vtry_common_trigger_door_unlock},
    };
    // The five entries share one string-table text; the sub-string alone tells them apart in the
    // menu and on the button.
    for (const auto &entry : intercom) {
        AddEvent(entry.first, StrTable::vtry_common_common_intercom,
                 QStringLiteral(" - ") + StrTable::LoadStr(entry.second));
    }
    for (const AcapAppInfo &app : qAsConst(eventApps)) {
        if (!IsVmd(app)) {
            AddEvent(LIVEVIEW_EVENT_APPLICATION, StrTable::event_detection_advanced_event, &app);
        }
    }
    // Connected to clicked, not toggled: a user's click and click() both reach the slot, while
    // setChecked() does not.
    connect(m_allEvent, &QAbstractButton::clicked, this, &LiveviewEventMenu::SlotAllEventClicked);
}

// The other methods find entries through m_events, so an entry must be added here to be exported,
// imported or counted. The toggled signal also fires for setChecked(), which is why code that sets
// checks blocks it.
void LiveviewEventMenu::AddEvent(LiveviewEventCheck *check)
{
    AddWidget(check);
    m_events.append(check);
    connect(check, &QAbstractButton::toggled, this, &LiveviewEventMenu::SlotUpdateTriggerButton);
}

// The application is read only during the call, so a pointer to a loop element is fine. With null
// the entry keeps application index 0 and gets no sub-string.
void LiveviewEventMenu::AddEvent(LIVEVIEW_EVENT_ID id, StrTable::StringID text, const AcapAppInfo *app)
{
    auto *check = new LiveviewEventCheck(GetItemColumn(), text);
    check->SetId(id);
    if (app) {
        check->SetAppIdx(app->idx);
        check->SetSubString(IsVmd(*app) ? QStringLiteral(" VMD") : QStringLiteral(" - ") + app->application);
    }
    AddEvent(check);
}

void LiveviewEventMenu::AddEvent(LIVEVIEW_EVENT_ID id, StrTable::StringID text, const QString &subString)
{
    auto *check = new LiveviewEventCheck(GetItemColumn(), text);
    check->SetId(id);
    if (!subString.isEmpty()) {
        check->SetSubString(subString);
    }
    AddEvent(check);
}

// Asks for the explicit flag rather than isVisible(), which Qt reports as false for every entry
// while the menu itself is closed.
bool LiveviewEventMenu::IsHidden(const LiveviewEventCheck *check)
{
    return !check->IsExplicitVisible();
}

void LiveviewEventMenu::SetHidden(LiveviewEventCheck *check, bool hidden)
{
    check->SetExplicitVisible(!hidden);
    check->UpdateVisible();
}

// ---- Trigger button --------------------------------------------------------------------------

void LiveviewEventMenu::SetTriggerButtonText(QString text)
{
    if (!m_trigger) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "trigger button is null");
        return;
    }
    m_trigger->setText(text);
    emit SigSelectionChanged(m_trigger->text());
}

void LiveviewEventMenu::UncheckTriggerButton()
{
    if (!m_trigger) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "trigger button is null");
        return;
    }
    m_trigger->setChecked(false);
}

// Runs after each toggle. When the user unchecks the last checked entry, no text is left: the
// click runs SlotAllEventClicked, which checks everything and writes the button's text, so this
// method returns without writing its own.
void LiveviewEventMenu::SlotUpdateTriggerButton()
{
    if (!m_trigger) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "trigger button is null");
        return;
    }
    if (IsAllEvent()) {
        SetTriggerButtonText(StrTable::LoadStr(StrTable::camera_all_detections));
        return;
    }
    QStringList texts;
    for (const LiveviewEventCheck *check : qAsConst(m_events)) {
        if (check->isChecked() && !IsHidden(check)) {
            texts << check->GetCompleteText();
        }
    }
    if (texts.isEmpty()) {
        // The choice is never empty: nothing chosen means every event.
        m_allEvent->click();
        return;
    }
    SetTriggerButtonText(texts.join(QLatin1Char(',')));
}

// Hidden entries are skipped, so an unchecked hidden one doesn't stand in the way. With no shown
// entry at all the result is true, which also keeps SlotUpdateTriggerButton out of its empty case.
bool LiveviewEventMenu::IsAllEvent() const
{
    for (const LiveviewEventCheck *check : m_events) {
        if (!IsHidden(check) && !check->isChecked()) {
            return false;
        }
    }
    return true;
}

// Checks hidden entries too, so one shown later comes up checked. It leaves the button's text
// alone; a caller that wants it changed must do so itself.
void LiveviewEventMenu::SetAllEvents()
{
    QList<QObject *> checks;
    for (LiveviewEventCheck *check : qAsConst(m_events)) {
        checks << check;
    }
    // Without the blocker each setChecked() would run SlotUpdateTriggerButton on a half-finished
    // choice and send SigSelectionChanged for every step.
    BorvSignalBlocker blocker(checks);
    for (LiveviewEventCheck *check : qAsConst(m_events)) {
        check->setChecked(true);
    }
}

void LiveviewEventMenu::SlotAllEventClicked()
{
    // With everything checked already the click changes nothing, so listeners get no
    // SigSelectionChanged.
    if (IsAllEvent()) {
        return;
    }
    SetAllEvents();
    SetTriggerButtonText(StrTable::LoadStr(StrTable::camera_all_detections));
}

// ---- Event text ------------------------------------------------------------------------------

QString LiveviewEventMenu::Export() const
{
    QString text = TextBitwiseUtil::GetAllZeroText(kEventTextLength);
    for (const LiveviewEventCheck *check : m_events) {
        if (IsHidden(check) || !check->isChecked() || check->GetId() == LIVEVIEW_EVENT_SINGLE_VIEW) {
            continue;
        }
        // Applications share one id and are told apart by their index. With Motion, Audio and the
        // application of index 3 checked, positions 0, 1 and 67 become '1'.
        const int pos = check->GetId() == LIVEVIEW_EVENT_APPLICATION ? kAppPosition + check->GetAppIdx()
                                                                     : static_cast<int>(check->GetId());
        if (pos >= 0 && pos < kEventTextLength) {
            text[pos] = QLatin1Char('1');
        }
    }
    return text;
}

// A menu built without the single view entry finds no match and answers false.
bool LiveviewEventMenu::ExportSingle() const
{
    for (const LiveviewEventCheck *check : m_events) {
        if (check->GetId() == LIVEVIEW_EVENT_SINGLE_VIEW) {
            return check->isChecked();
        }
    }
    return false;
}

// Sets every entry, hidden ones included, with its signal blocked, then refreshes the button once.
// A '1' at position 67 checks the application of index 3. If no shown entry ends up checked, the
// refresh checks them all, so a later Export can differ from the text imported here.
void LiveviewEventMenu::ImportString(QString text, bool single)
{
    for (LiveviewEventCheck *check : qAsConst(m_events)) {
        BorvSignalBlocker blocker(check);
        bool checked = false;
        if (check->GetId() == LIVEVIEW_EVENT_SINGLE_VIEW) {
            checked = single;
        } else {
            const int pos = check->GetId() == LIVEVIEW_EVENT_APPLICATION ? kAppPosition + check->GetAppIdx()
                                                                         : static_cast<int>(check->GetId());
            checked = TextBitwiseUtil::IsFlag(text, pos);
        }
        check->setChecked(checked);
    }
    SlotUpdateTriggerButton();
}

// ---- Visibility ------------------------------------------------------------------------------

void LiveviewEventMenu::ShowEvent(const LIVEVIEW_EVENT_ID &id)
{
    SetEventVisible(id, true);
}

void LiveviewEventMenu::HideEvent(const LIVEVIEW_EVENT_ID &id)
{
    SetEventVisible(id, false);
}

// Doesn't stop at the first match, because all application entries carry the same id and are shown
// or hidden together. The refresh may change the choice: hiding the only checked entry makes the
// button fall back to every event.
void LiveviewEventMenu::SetEventVisible(const LIVEVIEW_EVENT_ID &id, const bool &visible)
{
    for (LiveviewEventCheck *check : qAsConst(m_events)) {
        if (check->GetId() == id) {
            SetHidden(check, !visible);
            SlotUpdateTriggerButton();
        }
    }
}

// Stops at the first entry with the id. The blocker's scope ends before the refresh, so the button
// is updated once, and unchecking the last shown choice checks everything again.
void LiveviewEventMenu::SetEventChecked(const LIVEVIEW_EVENT_ID &id, const bool &checked)
{
    for (LiveviewEventCheck *check : qAsConst(m_events)) {
        if (check->GetId() == id) {
            {
                BorvSignalBlocker blocker(check);
                check->setChecked(checked);
            }
            SlotUpdateTriggerButton();
            return;
        }
    }
}

void LiveviewEventMenu::RetranslateUi()
{
    for (LiveviewEventCheck *check : qAsConst(m_events)) {
        check->RetranslateUi();
    }
    m_allEvent->RetranslateUi();
}

void LiveviewEventMenu::showEvent(QShowEvent *event)
{
    // The menu sizes its entries to its own width: it takes the trigger button's first.
    if (m_trigger) {
        setFixedWidth(m_trigger->width());
    }
    BorvContextMenu::showEvent(event);
}
