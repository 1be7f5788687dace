/*
 * Offers the recording days as checkable entries below three shortcuts, and turns the checked set
 * into a bit mask and back. The checked state of the day entries is the record of the choice,
 * which the summary and Export read afresh. Shortcut clicks and Import both work by changing those
 * entries, whose toggled signals lead to OnUpdateTriggerButton. The entries have to exist before
 * RegSignal connects them, and the connections before the first click.
 */
#include "apps/camera/editor/edge/EdgeDayMenu.h"

#include <QShowEvent>

#include "core/JournalSender.h"
#include "widget/button/BorvTriggerButton.h"

EdgeDayMenu::EdgeDayMenu(BorvTriggerButton *button) : CamSelectionMenu(button, ITEM_FILL_WIDTH, LogTexts())
{
    InitMenu();
    // InitMenu has connected the handlers by now, so this click runs OnEveryDayClicked and Export
    // starts at 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127.
    if (m_everyDay)
        m_everyDay->click();
}

void EdgeDayMenu::InitMenu()
{
    m_everyDay = AddFixedAction(StrTable::edge_storage_daily);
    m_weekend = AddFixedAction(StrTable::edge_storage_weekend);
    m_weekday = AddFixedAction(StrTable::edge_storage_weekdays);
    AddSeparator();
    AddDay(EDGE_DAY_SUNDAY, StrTable::extlang_sunday);
    AddDay(EDGE_DAY_MONDAY, StrTable::extlang_monday);
    AddDay(EDGE_DAY_TUESDAY, StrTable::extlang_tuesday);
    AddDay(EDGE_DAY_WEDNESDAY, StrTable::extlang_wednesday);
    AddDay(EDGE_DAY_THURSDAY, StrTable::extlang_thursday);
    AddDay(EDGE_DAY_FRIDAY, StrTable::extlang_friday);
    AddDay(EDGE_DAY_SATURDAY, StrTable::extlang_saturday);
    // Comes last because RegSignal connects just the day entries that GetDays finds at that
    // moment.
    RegSignal();
}

void EdgeDayMenu::AddDay(EDGE_STORAGE_DAY day, StrTable::StringID id)
{
    auto *entry = new EdgeDayChkBtn(GetItemColumn(), id);
    entry->SetDay(day);
    AddEntry(entry, false);
}

void EdgeDayMenu::RegSignal()
{
    if (m_everyDay)
        connect(m_everyDay, &QAbstractButton::clicked, this, &EdgeDayMenu::OnEveryDayClicked);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "every day is null");
    if (m_weekend)
        connect(m_weekend, &QAbstractButton::clicked, this, &EdgeDayMenu::OnWeekendClicked);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "weekend is null");
    if (m_weekday)
        connect(m_weekday, &QAbstractButton::clicked, this, &EdgeDayMenu::OnWeekdayClicked);
    else
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "weekday is null");
    for (EdgeDayChkBtn *entry : GetDays())
        connect(entry, &QAbstractButton::toggled, this, &EdgeDayMenu::OnUpdateTriggerButton);
}

QList<EdgeDayChkBtn *> EdgeDayMenu::GetDays() const
{
    QList<EdgeDayChkBtn *> days;
    for (BorvAction *entry : GetEntries()) {
        if (auto *day = qobject_cast<EdgeDayChkBtn *>(entry))
            days << day;
    }
    return days;
}

QList<EDGE_STORAGE_DAY> EdgeDayMenu::CheckedDays() const
{
    QList<EDGE_STORAGE_DAY> days;
    for (EdgeDayChkBtn *entry : GetDays()) {
        if (entry->isChecked())
            days << entry->GetDay();
    }
    return days;
}

bool EdgeDayMenu::IsEveryDay(QList<EDGE_STORAGE_DAY> days)
{
    for (int day = EDGE_DAY_SUNDAY; day <= EDGE_DAY_SATURDAY; ++day) {
        if (!days.contains(static_cast<EDGE_STORAGE_DAY>(day)))
            return false;
    }
    return true;
}

// Both ends must be present with nothing between them: Sunday, Monday and Saturday together fail
// here on Monday, and fail IsWeekday on Sunday.
bool EdgeDayMenu::IsWeekend(QList<EDGE_STORAGE_DAY> days)
{
    if (!days.contains(EDGE_DAY_SUNDAY) || !days.contains(EDGE_DAY_SATURDAY))
        return false;
    for (int day = EDGE_DAY_MONDAY; day <= EDGE_DAY_FRIDAY; ++day) {
        if (days.contains(static_cast<EDGE_STORAGE_DAY>(day)))
            return false;
    }
    return true;
}

bool EdgeDayMenu::IsWeekday(QList<EDGE_STORAGE_DAY> days)
{
    if (days.contains(EDGE_DAY_SUNDAY) || days.contains(EDGE_DAY_SATURDAY))
        return false;
    for (int day = EDGE_DAY_MONDAY; day <= EDGE_DAY_FRIDAY; ++day) {
        if (!days.contains(static_cast<EDGE_STORAGE_DAY>(day)))
            return false;
    }
    return true;
}

QString EdgeDayMenu::AllText() const
{
    return StrTable::LoadStr(StrTable::edge_storage_daily);
}

// The three tests exclude one another, so their order is free. On false the text is left
// untouched, as for Sunday and Monday alone.
bool EdgeDayMenu::FixedSummary(QString &text) const
{
    const QList<EDGE_STORAGE_DAY> days = CheckedDays();
    if (IsEveryDay(days))
        text = StrTable::LoadStr(StrTable::edge_storage_daily);
    else if (IsWeekend(days))
        text = StrTable::LoadStr(StrTable::edge_storage_weekend);
    else if (IsWeekday(days))
        text = StrTable::LoadStr(StrTable::edge_storage_weekdays);
    else
        return false;
    return true;
}

// The click checks days, so the summaries that their toggled signals bring find a checked day and
// do not end up here again.
void EdgeDayMenu::OnEmptySummary()
{
    if (m_everyDay)
        m_everyDay->click();
}

// Going from Weekdays to Weekend, the first pass checks Sunday and Saturday and the second
// unchecks Monday to Friday, so the count of checked days runs from 5 up to 7 and down to 2.
// setChecked emits toggled on a real change only, so entries already in the wanted state bring no
// summary.
void EdgeDayMenu::CheckOnly(const QList<int> &days)
{
    const QList<EdgeDayChkBtn *> entries = GetDays();
    for (EdgeDayChkBtn *entry : entries) {
        if (entry->GetDay() < EDGE_DAY_SUNDAY || entry->GetDay() > EDGE_DAY_SATURDAY) {
            // Such an entry is logged and keeps its state, as the second pass skips it by the same
            // range test.
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unrecognized day '%d'",
                     static_cast<int>(entry->GetDay()));
            continue;
        }
        if (days.contains(entry->GetDay()))
            entry->setChecked(true);
    }
    for (EdgeDayChkBtn *entry : entries) {
        if (entry->GetDay() >= EDGE_DAY_SUNDAY && entry->GetDay() <= EDGE_DAY_SATURDAY &&
            !days.contains(entry->GetDay()))
            entry->setChecked(false);
    }
}

void EdgeDayMenu::OnEveryDayClicked()
{
    CheckAllEntries(true);
    SetTriggerButtonText(StrTable::LoadStr(StrTable::edge_storage_daily));
}

void EdgeDayMenu::OnWeekendClicked()
{
    CheckOnly({EDGE_DAY_SUNDAY, EDGE_DAY_SATURDAY});
    // Set directly because CheckOnly changes nothing, and so no toggled signal brings the summary,
    // when Sunday and Saturday alone were checked already.
    SetTriggerButtonText(StrTable::LoadStr(StrTable::edge_storage_weekend));
}

void EdgeDayMenu::OnWeekdayClicked()
{
    CheckOnly({EDGE_DAY_MONDAY, EDGE_DAY_TUESDAY, EDGE_DAY_WEDNESDAY, EDGE_DAY_THURSDAY, EDGE_DAY_FRIDAY});
    SetTriggerButtonText(StrTable::LoadStr(StrTable::edge_storage_weekdays));
}

int EdgeDayMenu::Export() const
{
    int mask = 0;
    // Sunday and Saturday give 1 + 64 = 65, Monday to Friday 2 + 4 + 8 + 16 + 32 = 62.
    for (EDGE_STORAGE_DAY day : CheckedDays())
        mask |= 1 << static_cast<int>(day);
    return mask;
}

void EdgeDayMenu::Import(int mask)
{
    // The days to check first: unchecking first could empty the menu on the way, which selects
    // every day and leaves days checked that the mask does not hold.
    QList<int> days;
    for (int day = EDGE_DAY_SUNDAY; day <= EDGE_DAY_SATURDAY; ++day) {
        if ((mask & (1 << day)) != 0)
            days << day;
    }
    CheckOnly(days);
}

void EdgeDayMenu::showEvent(QShowEvent *event)
{
    // The context menu's own sizing, then the trigger's width with the menu's own height.
    BorvContextMenu::showEvent(event);
    // Read again at each show, so the pop-up follows a trigger whose width has changed.
    if (BorvTriggerButton *trigger = GetTriggerButton())
        resize(trigger->width(), height());
}
