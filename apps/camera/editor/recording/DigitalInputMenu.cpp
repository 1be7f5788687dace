/*
 * Builds a check menu over a fixed list of inputs and turns the checks into a bit mask and back.
 * The input count, the numbering flag and the external entry's hidden state together give a valid
 * index range, and Export, Import and the summary's IsCounted work through that range. Call
 * SetDiSetting before ShowExternalDI, HideExternalDI, Import or Export, since the range and the
 * external input's bit depend on the count.
 */
#include "apps/camera/editor/recording/DigitalInputMenu.h"

#include "apps/camera/editor/recording/DigitalInputChkBtn.h"
#include "core/JournalSender.h"
#include "widget/button/BorvTriggerButton.h"

namespace DigitalInputMenuFile {

constexpr int kMaxInputs = DigitalInputMenu::kEntryCount - 1;

}  // namespace DigitalInputMenuFile

using namespace DigitalInputMenuFile;

DigitalInputMenu::DigitalInputMenu(BorvTriggerButton *trigger)
    : CamSelectionMenu(trigger, ITEM_FILL_WIDTH, {"trigger button is null", "trigger button is null",
                                                  "Trigger button is null"})
{
    InitMenu();
    // Has to follow InitMenu, which connects the slot: the click clears the entries and sets the
    // "None" text.
    m_none->click();
}

void DigitalInputMenu::InitMenu()
{
    m_all = AddFixedAction(StrTable::camera_all_digital_inputs);
    m_none = AddFixedAction(StrTable::vtry_common_common_none);
    AddSeparator();
    for (int index = 0; index < kEntryCount; ++index) {
        auto *entry = new DigitalInputChkBtn(GetItemColumn(), index == 0
                                                                  ? StrTable::camera_iomodule_external_di_header
                                                                  : StrTable::vtry_common_trigger_digital_input);
        entry->SetIdx(index);
        AddEntry(entry, false);
        m_inputs << entry;
    }
    RegSignal();
}

void DigitalInputMenu::RegSignal()
{
    if (m_all)
        connect(m_all, &QAbstractButton::clicked, this, &DigitalInputMenu::SlotAllDigitalInputClicked);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "All digital input is null");
    if (m_none)
        connect(m_none, &QAbstractButton::clicked, this, &DigitalInputMenu::SlotNoneDigitalInputClicked);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "None digital input is null");
    // toggled also fires when code changes a check, so Import reaches the summary too; clicked,
    // used for the two actions above, needs a click by the user or through click().
    for (DigitalInputChkBtn *entry : qAsConst(m_inputs))
        connect(entry, &QAbstractButton::toggled, this, &DigitalInputMenu::SlotUpdateTriggerButton);
}

DigitalInputChkBtn *DigitalInputMenu::GetInput(int index) const
{
    return m_inputs.value(index, nullptr);
}

// With 4 numbered inputs and the external entry hidden the range is {1, 4}; un-numbered it is {1,
// 1}. With no inputs and the external entry hidden it is {1, 0}, which the loops and IsCounted
// treat as empty.
QPair<int, int> DigitalInputMenu::GetValidIndexRange() const
{
    const DigitalInputChkBtn *external = GetInput(0);
    const int first = external && IsEntryHidden(external) ? 1 : 0;
    int last = 0;
    if (m_diCount != 0)
        last = m_multiDI ? qMin(m_diCount, kMaxInputs) : 1;
    return {first, last};
}

int DigitalInputMenu::IndexToFlag(int index) const
{
    // The external input sits just above the camera's own inputs; a count past the mask has no
    // room for it.
    const int bit = IsExtDI(index) ? m_diCount : index - 1;
    // With 4 inputs, input 1 gives 1, input 4 gives 8 and the external one 16. Bit 31 is left out
    // because it is the sign bit of int.
    if (bit < 0 || bit > 30)
        return 0;
    return 1 << bit;
}

bool DigitalInputMenu::IsCounted(const BorvAction *entry) const
{
    const QPair<int, int> range = GetValidIndexRange();
    // The fixed actions are not in this list, so their index is -1 and falls below the range.
    const int index = m_inputs.indexOf(static_cast<DigitalInputChkBtn *>(const_cast<BorvAction *>(entry)));
    return index >= range.first && index <= range.second;
}

QString DigitalInputMenu::NoneText() const
{
    return StrTable::LoadStr(StrTable::vtry_common_common_none);
}

QString DigitalInputMenu::AllText() const
{
    return StrTable::LoadStr(StrTable::camera_all_digital_inputs);
}

void DigitalInputMenu::OnEmptySummary()
{
    m_none->click();
}

void DigitalInputMenu::SlotAllDigitalInputClicked()
{
    CheckAllEntries(true);
    SetTriggerButtonText(AllText());
}

void DigitalInputMenu::SlotNoneDigitalInputClicked()
{
    CheckAllEntries(false);
    SetTriggerButtonText(NoneText());
}

void DigitalInputMenu::SetInputHidden(int index, bool hidden)
{
    if (DigitalInputChkBtn *entry = GetInput(index))
        SetEntryHidden(entry, hidden, false);
}

void DigitalInputMenu::ShowDigitalInput(int index)
{
    SetInputHidden(index, false);
    SlotUpdateTriggerButton();
    UpdateSeparatorVisible();
}

void DigitalInputMenu::HideDigitalInput(int index)
{
    SetInputHidden(index, true);
    SlotUpdateTriggerButton();
    UpdateSeparatorVisible();
}

void DigitalInputMenu::SetDiSetting(const int &count, const bool &multiDI)
{
    // Both settings are stored before the loop, because each show or hide there recomputes the
    // summary. A count of 20 becomes 16, and -1 becomes 0.
    m_diCount = qBound(0, count, kMaxInputs);
    if (count != m_diCount)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Digital input count %d out of range, %d used", count,
                 m_diCount);
    m_multiDI = multiDI;
    for (DigitalInputChkBtn *entry : qAsConst(m_inputs))
        entry->SetIdxVisible(multiDI);
    // The external entry 0 keeps its visibility. Without numbering, entry 1 is hidden here as
    // well, so ShowExternalDI has to run afterwards to bring it back.
    for (int index = 1; index < kEntryCount; ++index) {
        if (index > m_diCount || !m_multiDI)
            HideDigitalInput(index);
        else
            ShowDigitalInput(index);
    }
}

void DigitalInputMenu::ShowExternalDI()
{
    SetInputHidden(0, false);
    if (m_diCount == 0)
        EnableTriggerButton();
    else if (!m_multiDI)
        SetInputHidden(1, false);
    SlotUpdateTriggerButton();
    UpdateSeparatorVisible();
}

void DigitalInputMenu::HideExternalDI()
{
    SetInputHidden(0, true);
    if (m_diCount == 0)
        DisableTriggerButton();
    else if (!m_multiDI)
        SetInputHidden(1, true);
    SlotUpdateTriggerButton();
    UpdateSeparatorVisible();
}

void DigitalInputMenu::EnableTriggerButton()
{
    if (BorvTriggerButton *trigger = GetTriggerButton())
        trigger->setEnabled(true);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Trigger button is null");
}

void DigitalInputMenu::DisableTriggerButton()
{
    if (BorvTriggerButton *trigger = GetTriggerButton())
        trigger->setEnabled(false);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Trigger button is null");
}

void DigitalInputMenu::SetAllModes()
{
    CheckAllEntries(true);
}

void DigitalInputMenu::ResetModes()
{
    CheckAllEntries(false);
}

int DigitalInputMenu::Export() const
{
    const QPair<int, int> range = GetValidIndexRange();
    int mask = 0;
    // Checks outside the range are ignored. With 4 numbered inputs, input 2 and a shown external
    // entry checked give 2 | 16 = 18.
    for (int index = range.first; index <= range.second; ++index) {
        const DigitalInputChkBtn *entry = GetInput(index);
        if (entry && entry->isChecked())
            mask |= IndexToFlag(index);
    }
    return mask;
}

// Entries outside the range keep their checks. The mask is read against the current count: bit 4
// is the external input with 4 inputs, but input 5 with 8 numbered ones.
void DigitalInputMenu::Import(int mask)
{
    const QPair<int, int> range = GetValidIndexRange();
    for (int index = range.first; index <= range.second; ++index) {
        if (DigitalInputChkBtn *entry = GetInput(index)) {
            const int flag = IndexToFlag(index);
            entry->setChecked(flag != 0 && (mask & flag) != 0);
        }
    }
    // setChecked emits toggled only on a change, so this call covers an import that changes
    // nothing.
    SlotUpdateTriggerButton();
}
