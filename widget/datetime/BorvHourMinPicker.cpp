/*
 * Fills two combo boxes with numbers and carries a time of day in and out of them. The imports all
 * end in ImportLocalTime, which selects entries by their stored number, and Export reads those
 * numbers back. Hidden boxes are filled, set and committed like shown ones; IsDirty passes over
 * them.
 */
#include "widget/datetime/BorvHourMinPicker.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/JournalSender.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvComboBox.h"

namespace BorvHourMinPickerFile {

// The number itself is the entry's data and the padded text is for show: step 15 with 2 digits
// gives "00", "15", "30" and "45" for the minutes. A step below 1 counts as 1, or the loop would
// not advance.
void Fill(BorvComboBox *box, int limit, int step, int digits)
{
    for (int value = 0; value < limit; value += qMax(1, step)) {
        box->addItem(QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')), value);
    }
}

int CurrentValue(const BorvComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

}  // namespace BorvHourMinPickerFile

BorvHourMinPicker::BorvHourMinPicker(QWidget *parent, const HourMinPickerParams &params)
    : QWidget(parent), m_params(params)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_hour = new BorvComboBox(this);
    m_minute = new BorvComboBox(this);
    m_colon = new QLabel(QStringLiteral(":"), this);
    BorvHourMinPickerFile::Fill(m_hour, 24, params.hourStep, params.hourDigits);
    BorvHourMinPickerFile::Fill(m_minute, 60, params.minuteStep, params.minuteDigits);
    m_layout->addWidget(m_hour);
    m_layout->addWidget(m_colon);
    m_layout->addWidget(m_minute);
    m_hour->setVisible(params.showHour);
    m_minute->setVisible(params.showMinute);
    m_colon->setVisible(params.showHour && params.showMinute);
}

void BorvHourMinPicker::ImportLocalTime(const QTime &time)
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "Hour min picker import, time = '%s'",
             qPrintable(time.toString(QStringLiteral("HH:mm"))));
    // A time between two steps is not rounded: with a minute step of 15, 08:07 finds no entry 7,
    // is logged and becomes 08:00.
    if (m_hour->SelectByData(time.hour(), -1) < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Selecting hour '%d' failed", time.hour());
        m_hour->setCurrentIndex(0);
    }
    if (m_minute->SelectByData(time.minute(), -1) < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Selecting min '%d' failed", time.minute());
        m_minute->setCurrentIndex(0);
    }
}

void BorvHourMinPicker::ImportLocalDateTime(const QDateTime &dateTime)
{
    ImportLocalTime(dateTime.time());
}

void BorvHourMinPicker::ImportUtcDateTime(const QDateTime &dateTime)
{
    // The date and clock reading are taken as UTC whatever zone the argument carries: 20:00
    // becomes 04:00 in a zone eight hours ahead. The date decides which offset the zone has, and
    // is then dropped.
    const QDateTime utc(dateTime.date(), dateTime.time(), Qt::UTC);
    ImportLocalTime(utc.toTimeZone(ServerClock::Zone()).time());
}

QTime BorvHourMinPicker::Export() const
{
    return QTime(BorvHourMinPickerFile::CurrentValue(m_hour), BorvHourMinPickerFile::CurrentValue(m_minute),
                 0, 0);
}

// Leaves both boxes without a current entry; Export then gives 00:00 until an import or Reset
// selects again.
void BorvHourMinPicker::ShowDisabledText()
{
    m_hour->setCurrentIndex(-1);
    m_minute->setCurrentIndex(-1);
}

void BorvHourMinPicker::Reset()
{
    m_hour->setCurrentIndex(0);
    m_minute->setCurrentIndex(0);
}

void BorvHourMinPicker::Revert()
{
    m_hour->Revert();
    m_minute->Revert();
}

bool BorvHourMinPicker::IsDirty()
{
    return (m_params.showHour && m_hour->IsDirty()) || (m_params.showMinute && m_minute->IsDirty());
}

bool BorvHourMinPicker::IsDefault()
{
    return true;
}

void BorvHourMinPicker::CommitChange()
{
    m_hour->CommitChange();
    m_minute->CommitChange();
}
