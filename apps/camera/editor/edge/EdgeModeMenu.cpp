/*
 * Lets the user combine event modes or pick one of two fixed choices that exclude them. The
 * checked entries hold the event modes, while m_sameWithCam tells the two fixed choices apart when
 * no entry is checked. Toggling an entry recomputes the summary through its signals; the fixed
 * actions instead clear the entries silently and set the trigger's text themselves. Export and
 * Import translate between this state and one integer.
 */
#include "apps/camera/editor/edge/EdgeModeMenu.h"

#include "core/JournalSender.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/mixin/BorvSignalBlocker.h"

EdgeModeMenu::EdgeModeMenu(BorvTriggerButton *button) : CamSelectionMenu(button, ITEM_FILL_WIDTH, LogTexts())
{
    InitMenu();
    // The click needs the connection made by RegSignal at the end of InitMenu; it puts the menu
    // into its Continuous state.
    if (m_continuous)
        m_continuous->click();
}

void EdgeModeMenu::InitMenu()
{
    AddMode(EDGE_MODE_MOTION, StrTable::vtry_common_trigger_motion);
    AddMode(EDGE_MODE_DIGITAL_INPUT, StrTable::vtry_common_trigger_digital_input);
    AddMode(EDGE_MODE_AUDIO, StrTable::vtry_common_trigger_audio);
    AddMode(EDGE_MODE_TAMPERING, StrTable::vtry_common_trigger_tampering);
    AddSeparator();
    m_continuous = AddFixedAction(StrTable::vtry_common_trigger_continue);
    m_same = AddFixedAction(StrTable::edge_storage_trig_mode_same_with_cam);
    RegSignal();
}

void EdgeModeMenu::AddMode(EDGE_STORAGE_MODE mode, StrTable::StringID id)
{
    auto *entry = new EdgeModeChkBtn(GetItemColumn(), id);
    entry->SetMode(mode);
    AddEntry(entry, false);
}

void EdgeModeMenu::RegSignal()
{
    if (m_continuous)
        connect(m_continuous, &QAbstractButton::clicked, this, &EdgeModeMenu::SlotContModeClicked);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "continuous mode is null");
    if (m_same)
        connect(m_same, &QAbstractButton::clicked, this, &EdgeModeMenu::SlotSameWithCamClicked);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "same with camera mode is null");
    for (EdgeModeChkBtn *entry : GetModes()) {
        // A checked event mode is a choice of its own: "Same as camera" no longer holds.
        connect(entry, &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked)
                m_sameWithCam = false;
        });
        // Connected after the lambda because slots run in connection order: m_sameWithCam is
        // already false when a newly checked entry reaches the summary. Unchecking leaves the flag
        // alone.
        connect(entry, &QAbstractButton::toggled, this, &CamSelectionMenu::SlotUpdateTriggerButton);
    }
}

QList<EdgeModeChkBtn *> EdgeModeMenu::GetModes() const
{
    QList<EdgeModeChkBtn *> modes;
    for (BorvAction *entry : GetEntries()) {
        if (auto *mode = qobject_cast<EdgeModeChkBtn *>(entry))
            modes << mode;
    }
    return modes;
}

bool EdgeModeMenu::IsListed(const BorvAction *entry) const
{
    return entry->isChecked();
}

void EdgeModeMenu::OnEmptySummary()
{
    if (m_sameWithCam && m_same)
        m_same->click();
    else if (m_continuous)
        m_continuous->click();
}

void EdgeModeMenu::EmitSelectionSignal()
{
    BorvTriggerButton *trigger = GetTriggerButton();
    emit SigSelectionChanged(trigger ? trigger->text() : QString());
}

void EdgeModeMenu::SlotContModeClicked()
{
    m_sameWithCam = false;
    // ResetModes blocks the signals, so no summary runs on the emptied menu and clicks a fixed
    // action again from within this slot. The text therefore has to be set here.
    ResetModes();
    SetTriggerButtonText(StrTable::LoadStr(StrTable::vtry_common_trigger_continue));
    UncheckTriggerButton();
}

void EdgeModeMenu::SlotSameWithCamClicked()
{
    m_sameWithCam = true;
    ResetModes();
    SetTriggerButtonText(StrTable::LoadStr(StrTable::edge_storage_trig_mode_same_with_cam));
    UncheckTriggerButton();
}

void EdgeModeMenu::ResetModes()
{
    for (EdgeModeChkBtn *entry : GetModes()) {
        BorvSignalBlocker blocker(entry);
        entry->setChecked(false);
    }
}

// Compares whole flags, so pass a single bit; a flag that no entry has, such as 1 or 32, changes
// nothing.
void EdgeModeMenu::CheckModeByFlag(const bool &checked, const int &flag)
{
    for (EdgeModeChkBtn *entry : GetModes()) {
        if (entry->Flag() == flag)
            entry->setChecked(checked);
    }
}

void EdgeModeMenu::ShowMode(EDGE_STORAGE_MODE mode)
{
    for (EdgeModeChkBtn *entry : GetModes()) {
        if (entry->GetMode() == mode) {
            SetEntryHidden(entry, false, false);
            SlotUpdateTriggerButton();
            UpdateSeparatorVisible();
            return;
        }
    }
}

void EdgeModeMenu::HideMode(EDGE_STORAGE_MODE mode)
{
    for (EdgeModeChkBtn *entry : GetModes()) {
        if (entry->GetMode() == mode) {
            SetEntryHidden(entry, true, false);
            SlotUpdateTriggerButton();
            UpdateSeparatorVisible();
            return;
        }
    }
}

// Motion and audio give 2 | 8 = 10. The smallest entry flag is 2, which keeps 0 and 1 free for the
// two fixed choices.
int EdgeModeMenu::Export() const
{
    int value = 0;
    for (EdgeModeChkBtn *entry : GetModes()) {
        if (entry->isChecked())
            value |= entry->Flag();
    }
    if (value == 0)
        return m_sameWithCam ? 0 : 1;
    return value;
}

void EdgeModeMenu::Import(int value)
{
    if (value == 0) {
        SlotSameWithCamClicked();
        return;
    }
    if (value == 1) {
        SlotContModeClicked();
        return;
    }
    // Import(10) checks motion (2) and audio (8) and unchecks the other two. Bits are applied in
    // rising order, so going from motion alone to Import(8) empties the menu first and passes
    // through Continuous before audio is checked.
    for (int i = 0; i <= 5; ++i)
        CheckModeByFlag((value & (1 << i)) != 0, 1 << i);
}
