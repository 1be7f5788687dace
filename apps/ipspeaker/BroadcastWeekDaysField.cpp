#include "apps/ipspeaker/BroadcastWeekDaysField.h"

#include <QList>
#include <QPair>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvContextMenu.h"

namespace BroadcastWeekDaysFieldFile {

int DayFlag(int day)
{
    return 1 << day;
}

const QList<QPair<int, StrTable::StringID>> &ActionTextList()
{
    static const QList<QPair<int, StrTable::StringID>> days{
        {BroadcastWeekDaysField::SUNDAY, StrTable::extlang_sunday},
        {BroadcastWeekDaysField::MONDAY, StrTable::extlang_monday},
        {BroadcastWeekDaysField::TUESDAY, StrTable::extlang_tuesday},
        {BroadcastWeekDaysField::WEDNESDAY, StrTable::extlang_wednesday},
        {BroadcastWeekDaysField::THURSDAY, StrTable::extlang_thursday},
        {BroadcastWeekDaysField::FRIDAY, StrTable::extlang_friday},
        {BroadcastWeekDaysField::SATURDAY, StrTable::extlang_saturday}};
    return days;
}

}  // namespace BroadcastWeekDaysFieldFile

BroadcastWeekDaysField::BroadcastWeekDaysField(QWidget *parent) : BorvMenuField(parent)
{
    SetNoEmpty(true);
    SetNoneActionVisible(false);
    SetAllActionStringId(StrTable::ip_speaker_everyday);
    GetAllAction()->setMinimumWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_DATE_PICKER, SKIN_BORV_DATE_PICKER::TOTAL_WIDTH));
    InitAction();
}

void BroadcastWeekDaysField::InitAction()
{
    using namespace BroadcastWeekDaysFieldFile;
    BorvContextMenu *menu = GetMenu();
    menu->RemoveAllSeparator();
    QWidget *column = menu->GetItemColumn();
    m_weekend = new BorvAction(column, StrTable::edge_storage_weekend, true);
    m_weekdays = new BorvAction(column, StrTable::edge_storage_weekdays, true);
    // A shortcut chooses its days and only those.
    connect(m_weekend, &QAbstractButton::clicked, this, [this] { SetSelectWeeklyDaysFlags(kWeekend); });
    connect(m_weekdays, &QAbstractButton::clicked, this, [this] { SetSelectWeeklyDaysFlags(kWeekdays); });
    menu->AddWidget(m_weekend);
    menu->AddWidget(m_weekdays);
    menu->AddSeparator();
    for (const auto &day : ActionTextList()) {
        AddAction(day.first, new BorvAction(column, day.second, true));
    }
    UpdateText();
}

int BroadcastWeekDaysField::GetSelectWeeklyDaysFlags() const
{
    int mask = 0;
    for (int day : GetSelectedActionList()) {
        if (day >= SUNDAY && day <= SATURDAY) {
            mask |= BroadcastWeekDaysFieldFile::DayFlag(day);
        }
    }
    return mask;
}

void BroadcastWeekDaysField::SetSelectWeeklyDaysFlags(int mask)
{
    QList<int> days;
    for (int day = SUNDAY; day <= SATURDAY; ++day) {
        if (mask & BroadcastWeekDaysFieldFile::DayFlag(day)) {
            days.append(day);
        }
    }
    // No day at all keeps the days chosen: a weekly task plays on one at least.
    if (days.isEmpty()) {
        return;
    }
    SetSelectedActionList(days);
    UpdateText();
}

bool BroadcastWeekDaysField::IsDirty()
{
    return GetSelectWeeklyDaysFlags() != m_committedMask;
}

void BroadcastWeekDaysField::CommitChange()
{
    BorvMenuField::CommitChange();
    m_committedMask = GetSelectWeeklyDaysFlags();
}
