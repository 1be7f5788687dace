/*
 * Couples two combo boxes so that the unit's current data decides which prepared number list fills
 * the number box. SetDefault must run before SetHours can select anything, since it supplies the
 * units, and each unit change passes through SlotUpdateTimeCmd.
 */
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"

#include <QHBoxLayout>

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

SyncTimeComboBox::SyncTimeComboBox(QWidget *parent)
    : QWidget(parent), m_number(new BorvComboBox(this)), m_unit(new BorvComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_number);
    layout->addWidget(m_unit);
    // Connected before SigHourChange because Qt calls slots in connection order: when the unit's
    // own signal goes out, the number list is already refilled.
    connect(m_unit, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SyncTimeComboBox::SlotUpdateTimeCmd);
    connect(m_number, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SyncTimeComboBox::SigHourChange);
    connect(m_unit, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SyncTimeComboBox::SigHourChange);
    for (int i = 1; i <= 23; ++i)
        m_hours << QString::number(i);
    for (int i = 1; i <= 30; ++i)
        m_days << QString::number(i);
}

void SyncTimeComboBox::SetDefault()
{
    m_unit->clear();
    m_unit->addItem(StrTable::LoadStr(StrTable::system_status_hour), kUnitHours);
    m_unit->addItem(StrTable::LoadStr(StrTable::lumenbox_status_day), kUnitDays);
    m_unit->setCurrentIndex(0);
    m_number->setCurrentIndex(m_number->count() > 0 ? 0 : -1);
}

void SyncTimeComboBox::SlotUpdateTimeCmd()
{
    m_number->clear();
    // Clearing the unit box in SetDefault leads here with no unit left; that is a normal state and
    // not worth an error log.
    if (m_unit->count() == 0)
        return;
    const QVariant unit = m_unit->currentData();
    const QStringList *numbers = nullptr;
    if (unit == QVariant(kUnitHours)) {
        numbers = &m_hours;
    } else if (unit == QVariant(kUnitDays)) {
        numbers = &m_days;
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Time Unit ComboBox Corrupted");
        return;
    }
    for (const QString &number : *numbers)
        m_number->addItem(number);
    m_number->setCurrentIndex(0);
}

void SyncTimeComboBox::SetHours(int hours)
{
    const bool days = hours >= 24;
    // The unit goes first, as changing it replaces the numbers to choose from. For 800 hours, 800
    // / 24 = 33 is not in the day list, so index 0 is taken and GetHours returns 24.
    m_unit->SelectByData(days ? kUnitDays : kUnitHours, 0);
    // Selecting the unit that is already current refills nothing: the list is that unit's.
    m_number->SelectByText(QString::number(days ? hours / 24 : hours), 0);
}

int SyncTimeComboBox::GetHours() const
{
    const int number = m_number->currentIndex() < 0 ? 0 : m_number->currentText().toInt();
    return m_unit->currentData() == QVariant(kUnitDays) ? number * 24 : number;
}

void SyncTimeComboBox::ShowDisabledText()
{
    // The items stay in the list, so a later SetHours can select one without a refill; until then
    // GetHours returns 0.
    m_number->setCurrentIndex(-1);
}
