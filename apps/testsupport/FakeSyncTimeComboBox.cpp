/*
 * A number box and a unit box together hold an interval in hours. The unit decides which numbers
 * are offered, so each unit change, by the user or by code, has to be followed by FillNumbers
 * before a number is chosen.
 */
#include "apps/testsupport/FakeSyncTimeComboBox.h"

#include <QHBoxLayout>

#include "strings/StrTable.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvSignalBlocker.h"

namespace FakeSyncTimeComboBoxFile {

constexpr int kSyncUnitHours = 0;
constexpr int kSyncUnitDays = 1;

}  // namespace FakeSyncTimeComboBoxFile

using namespace FakeSyncTimeComboBoxFile;

FakeSyncTimeComboBox::FakeSyncTimeComboBox(QWidget *parent)
    : QWidget(parent), m_number(new BorvComboBox(this)), m_unit(new BorvComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_number);
    layout->addWidget(m_unit);
    // Connected before SetDefault fills the unit box, which is why the code that sets the unit
    // itself blocks signals and calls FillNumbers once.
    connect(m_unit, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { FillNumbers(); });
    SetDefault();
}

void FakeSyncTimeComboBox::FillNumbers()
{
    const int last = m_unit->currentData().toInt() == kSyncUnitDays ? 30 : 23;
    BorvSignalBlocker blocker(m_number);
    m_number->clear();
    for (int i = 1; i <= last; ++i)
        m_number->addItem(QString::number(i), i);
    m_number->setCurrentIndex(0);
}

void FakeSyncTimeComboBox::SetDefault()
{
    {
        BorvSignalBlocker blocker(m_unit);
        m_unit->clear();
        m_unit->addItem(StrTable::LoadStr(StrTable::system_status_hour), kSyncUnitHours);
        m_unit->addItem(StrTable::LoadStr(StrTable::lumenbox_status_day), kSyncUnitDays);
        m_unit->setCurrentIndex(0);
    }
    FillNumbers();
}

// 24 hours and up are shown as whole days, since the hour list ends at 23: 48 selects 2 days and
// reads back as 48, while 30 selects 1 day and reads back as 24.
void FakeSyncTimeComboBox::SetHours(int hours)
{
    const bool days = hours >= 24;
    {
        BorvSignalBlocker blocker(m_unit);
        m_unit->SelectByData(days ? kSyncUnitDays : kSyncUnitHours, 0);
    }
    // The refill returns the number box to 1, so the number can only be selected after it.
    FillNumbers();
    m_number->SelectByData(days ? hours / 24 : hours, 0);
}

int FakeSyncTimeComboBox::GetHours() const
{
    const int number = m_number->currentData().toInt();
    return m_unit->currentData().toInt() == kSyncUnitDays ? number * 24 : number;
}
