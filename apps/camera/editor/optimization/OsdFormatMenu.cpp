/*
 * Builds a menu of four format entries under one fixed "all" action and converts their check marks
 * to and from an integer. Checks, hiding and summaries work on m_types, while the hooks overridden
 * here tell the base class which entries count and what the trigger shows. Hidden entries may stay
 * checked, so a result has to go through IsListed and not through isChecked alone.
 */
#include "apps/camera/editor/optimization/OsdFormatMenu.h"

#include "apps/camera/editor/optimization/OsdFormatChkBtn.h"
#include "core/JournalSender.h"
#include "widget/menu/BorvAction.h"

OsdFormatMenu::OsdFormatMenu(BorvTriggerButton *trigger)
    : CamSelectionMenu(trigger, ITEM_FILL_WIDTH, {"trigger button is null", "trigger button is null",
                                                  "trigger button is null"})
{
    InitMenu();
    // The click comes after InitMenu because it needs the entries and the connected slot: it
    // checks all four and sets the trigger's text.
    if (m_all)
        m_all->click();
}

void OsdFormatMenu::InitMenu()
{
    m_all = AddFixedAction(StrTable::camera_all_modes);
    AddSeparator();
    AddType(OSD_FORMAT_DATE, StrTable::camera_cam_param_date);
    AddType(OSD_FORMAT_TIME, StrTable::camera_cam_param_time);
    AddType(OSD_FORMAT_DATETIME, StrTable::camera_cam_param_date_time);
    AddType(OSD_FORMAT_TEXT, StrTable::camera_cam_param_text);
    // The format entries are already in place at this point; without the fixed action only the
    // connection and the later clicks on it are skipped.
    if (!m_all) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "all type is null");
        return;
    }
    connect(m_all, &QAbstractButton::clicked, this, &OsdFormatMenu::SlotAllTypeClicked);
}

void OsdFormatMenu::AddType(OSD_FORMAT_TYPE type, StrTable::StringID id)
{
    auto *entry = new OsdFormatChkBtn(GetItemColumn(), id);
    entry->SetType(type);
    AddEntry(entry, true);
    m_types.append(entry);
}

// Returns null for a type that has no entry, which SetTypeHidden turns into no change at all.
OsdFormatChkBtn *OsdFormatMenu::GetType(OSD_FORMAT_TYPE type) const
{
    for (OsdFormatChkBtn *entry : m_types) {
        if (entry->GetType() == type)
            return entry;
    }
    return nullptr;
}

bool OsdFormatMenu::IsCounted(const BorvAction *entry) const
{
    // Offered means enabled in the menu itself, whatever the trigger button or the page show.
    return entry->isEnabledTo(this);
}

bool OsdFormatMenu::IsListed(const BorvAction *entry) const
{
    return entry->isChecked() && IsCounted(entry);
}

bool OsdFormatMenu::FixedSummary(QString &text) const
{
    // This also holds when no entry is offered, so a menu with everything hidden reads as "all"
    // too.
    if (!IsAllType())
        return false;
    text = AllText();
    return true;
}

QString OsdFormatMenu::NoneText() const
{
    return AllText();
}

QString OsdFormatMenu::AllText() const
{
    return StrTable::LoadStr(StrTable::camera_all_modes);
}

void OsdFormatMenu::OnEmptySummary()
{
    if (m_all)
        m_all->click();
}

void OsdFormatMenu::SlotAllTypeClicked()
{
    SetAllTypes();
    // Entries that are already checked do not toggle, so the text is set here and does not depend
    // on a change.
    SetTriggerButtonText(AllText());
}

void OsdFormatMenu::SetTypeHidden(OSD_FORMAT_TYPE type, bool hidden)
{
    OsdFormatChkBtn *entry = GetType(type);
    if (!entry)
        return;
    SetEntryHidden(entry, hidden, true);
    SlotUpdateTriggerButton();
}

void OsdFormatMenu::ShowType(OSD_FORMAT_TYPE type)
{
    SetTypeHidden(type, false);
}

void OsdFormatMenu::HideType(OSD_FORMAT_TYPE type)
{
    SetTypeHidden(type, true);
}

void OsdFormatMenu::HideAllType()
{
    for (OsdFormatChkBtn *entry : qAsConst(m_types))
        SetEntryHidden(entry, true, true);
    // One refresh after the loop keeps the summary from being rebuilt for a half-hidden list.
    SlotUpdateTriggerButton();
}

void OsdFormatMenu::ResetTypes(OSD_FORMAT_TYPE type)
{
    // Copied: a toggle may click "All Modes", which checks entries while this walks them.
    const QList<OsdFormatChkBtn *> entries = m_types;
    for (OsdFormatChkBtn *entry : entries)
        entry->setChecked(entry->GetType() == type);
}

void OsdFormatMenu::SetTypeChecked(OSD_FORMAT_TYPE type, bool checked)
{
    const QList<OsdFormatChkBtn *> entries = m_types;
    for (OsdFormatChkBtn *entry : entries) {
        if (entry->GetType() == type)
            entry->setChecked(checked);
    }
}

void OsdFormatMenu::SelectType(OSD_FORMAT_TYPE type)
{
    SetTypeChecked(type, true);
}

void OsdFormatMenu::UnselectType(OSD_FORMAT_TYPE type)
{
    SetTypeChecked(type, false);
}

void OsdFormatMenu::SetAllTypes()
{
    CheckAllEntries(true);
}

// Adds type values, not bits: Date and Text checked give 1 + 4 = 5. Hidden entries add nothing
// even if they are checked.
int OsdFormatMenu::Export() const
{
    int sum = 0;
    for (const OsdFormatChkBtn *entry : m_types) {
        if (IsListed(entry))
            sum += entry->GetType();
    }
    return sum;
}

void OsdFormatMenu::Import(int value, OSD_FORMAT_TYPE defaultType)
{
    if (value != 0) {
        // For 5, the text entry is checked by 5 & 4 = 4, the combined entry by 5 & 3 = 1 and the
        // date entry by 5 & 1 = 1, while 5 & 2 = 0 clears the time entry. Whether the combined
        // entry or the single ones count is then up to which are offered.
        SetTypeChecked(OSD_FORMAT_TEXT, (value & 4) != 0);
        SetTypeChecked(OSD_FORMAT_DATETIME, (value & 3) != 0);
        SetTypeChecked(OSD_FORMAT_TIME, (value & 2) != 0);
        SetTypeChecked(OSD_FORMAT_DATE, (value & 1) != 0);
        return;
    }
    // Checking everything first keeps the default entry checked while the others are cleared, so
    // an offered default prevents the empty selection that would check all entries again.
    SetAllTypes();
    for (OSD_FORMAT_TYPE type : {OSD_FORMAT_TEXT, OSD_FORMAT_DATETIME, OSD_FORMAT_TIME, OSD_FORMAT_DATE}) {
        if (type != defaultType)
            UnselectType(type);
    }
    SelectType(defaultType);
}
