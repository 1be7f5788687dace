/*
 * Keeps the ports of one module as check entries and converts between their checks and a single
 * int mask. SetMenu rebuilds the entries, Import checks them from a mask and Export reads the mask
 * back, while the overrides at the end tell the base class which entries count and what the
 * trigger button should read. The mask refers to positions in the list, so SetMenu has to come
 * before Import.
 */
#include "apps/camera/editor/ioport/ExtDIPortMenu.h"

#include <QSignalBlocker>

#include "apps/camera/editor/ioport/ExtDIPortChkBtn.h"
#include "core/JournalSender.h"
#include "widget/button/BorvTriggerButton.h"

ExtDIPortMenu::ExtDIPortMenu(BorvTriggerButton *trigger)
    : CamSelectionMenu(trigger, ITEM_FIT_CONTENT, LogTexts())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    InitMenu();
}

void ExtDIPortMenu::InitMenu()
{
    m_all = AddFixedAction(StrTable::camera_iomodule_all_ports);
    AddSeparator();
    connect(m_all, &QAbstractButton::clicked, this, &ExtDIPortMenu::SlotCheckAllExtDI);
}

void ExtDIPortMenu::SetMenu(const QStringList &names)
{
    // Loops over a copy, since RemoveBtn takes each entry out of m_ports. The committed mask is
    // left alone, so IsDirty compares the new entries with the old mask until CommitChange.
    const QList<ExtDIPortChkBtn *> old = m_ports;
    for (ExtDIPortChkBtn *entry : old)
        RemoveBtn(entry);
    for (int i = 0; i < names.size(); ++i)
        AddBtn(i + 1, names.at(i));
}

void ExtDIPortMenu::AddBtn(int number, const QString &name)
{
    auto *entry = new ExtDIPortChkBtn(GetItemColumn(), number, name);
    AddEntry(entry, true);
    m_ports.append(entry);
}

void ExtDIPortMenu::RemoveBtn(ExtDIPortChkBtn *entry)
{
    if (!entry)
        return;
    m_ports.removeOne(entry);
    RemoveEntry(entry);
}

QStringList ExtDIPortMenu::GetPortNames() const
{
    QStringList names;
    for (const ExtDIPortChkBtn *entry : m_ports)
        names << entry->GetCompleteText();
    return names;
}

void ExtDIPortMenu::SlotCheckAllExtDI()
{
    CheckAllEntries(true);
    SetTriggerButtonText(AllText());
}

// With ports 1 and 3 checked the flags are 1 and 4, so the mask is 5. A disabled entry adds
// nothing, even when checked.
int ExtDIPortMenu::Export() const
{
    int mask = 0;
    for (const ExtDIPortChkBtn *entry : m_ports) {
        if (entry->isEnabled() && entry->isChecked())
            mask |= ExtDIPortChkBtn::IndexToFlag(entry->GetIdx());
    }
    return mask;
}

void ExtDIPortMenu::Import(int mask)
{
    // Signals held until every entry is set: a summary between two entries could find the
    // selection empty and check every entry.
    for (ExtDIPortChkBtn *entry : qAsConst(m_ports)) {
        const QSignalBlocker blocker(entry);
        entry->setChecked((mask & ExtDIPortChkBtn::IndexToFlag(entry->GetIdx())) != 0);
    }
    SlotUpdateTriggerButton();
}

void ExtDIPortMenu::EnableTriggerButton()
{
    if (BorvTriggerButton *trigger = GetTriggerButton())
        trigger->setEnabled(true);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "trigger button is null");
}

void ExtDIPortMenu::DisableTriggerButton()
{
    if (BorvTriggerButton *trigger = GetTriggerButton())
        trigger->setEnabled(false);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "trigger button is null");
}

void ExtDIPortMenu::SetTriggerButtonText(const QString &text)
{
    CamSelectionMenu::SetTriggerButtonText(text);
}

// A disabled entry is neither counted nor listed, in line with Export, so the summary names no
// port that the mask leaves out.
bool ExtDIPortMenu::IsCounted(const BorvAction *entry) const
{
    return entry->isEnabled();
}

bool ExtDIPortMenu::IsListed(const BorvAction *entry) const
{
    return entry->isChecked() && entry->isEnabled();
}

bool ExtDIPortMenu::FixedSummary(QString &text) const
{
    if (!IsAllCounted())
        return false;
    text = AllText();
    return true;
}

QString ExtDIPortMenu::NoneText() const
{
    return AllText();
}

QString ExtDIPortMenu::AllText() const
{
    return StrTable::LoadStr(StrTable::camera_iomodule_all_ports);
}

// The click emits clicked and so runs SlotCheckAllExtDI, the same path as a click by the user.
// m_all is null until InitMenu has stored it.
void ExtDIPortMenu::OnEmptySummary()
{
    if (m_all)
        m_all->click();
}
