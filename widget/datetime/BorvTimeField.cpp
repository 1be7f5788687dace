/*
 * Turns a format, steps, a daylight-saving day and a minimum into the entries of the list.
 * SetTimeFormat records the parts in order, CreateItemList expands each into its labels, and
 * BorvTimeListModel combines them; with another model the same texts and seconds are added one by
 * one. CreateItemList only appends, so SetDaylightSave and SetMinValue clear the list first.
 */
#include "widget/datetime/BorvTimeField.h"

#include <QStringList>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/datetime/BorvTimeListModel.h"

namespace BorvTimeFieldFile {

// Keeps a number cast to TIME_FIELD from indexing outside m_steps.
bool IsPart(int part)
{
    return part >= TIME_FIELD_SECOND && part <= TIME_FIELD_HOUR;
}

}  // namespace BorvTimeFieldFile

using BorvTimeFieldFile::IsPart;

BorvTimeField::BorvTimeField(QWidget *parent) : BorvComboBox(parent)
{
    // Before any entry: the box's own model would make an item per entry, and the box would give
    // each its tooltip one by one.
    setModel(new BorvTimeListModel(this));
    setFocusPolicy(Qt::ClickFocus);
    setMinimumWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TIME_FIELD, SKIN_BORV_TIME_FIELD::COMBOBOX_WIDTH));
}

void BorvTimeField::SetTimeFormat(std::string format)
{
    // Parts stand in the order of the letters, the first varying slowest: "H:i" runs through the
    // minutes for each hour. Other letters are passed over. Parts are added to those already
    // there, so a second call would lengthen the format.
    const QStringList fields = QString::fromStdString(format).split(QLatin1Char(':'));
    for (const QString &field : fields) {
        const QString letter = field.toLower();
        if (letter == QLatin1String("h")) {
            m_parts.append(TIME_FIELD_HOUR);
        } else if (letter == QLatin1String("i")) {
            m_parts.append(TIME_FIELD_MINUTE);
        } else if (letter == QLatin1String("s")) {
            m_parts.append(TIME_FIELD_SECOND);
        }
    }
    CreateItemList();
}

void BorvTimeField::SetIncrement(TIME_FIELD part, int step)
{
    if (!IsPart(part)) {
        return;
    }
    if (step < 1) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Time field step [%d] refused, keeps [%d]", step,
                 m_steps[part]);
        return;
    }
    m_steps[part] = step;
}

int BorvTimeField::GetFieldIncrement(TIME_FIELD part) const
{
    return IsPart(part) ? m_steps[part] : 0;
}

int BorvTimeField::GetFieldMaxValue(TIME_FIELD part)
{
    switch (part) {
        case TIME_FIELD_SECOND:
        case TIME_FIELD_MINUTE:
            return 60;
        case TIME_FIELD_HOUR:
            return 24;
    }
    return 0;
}

int BorvTimeField::GetFieldUnitInSec(TIME_FIELD part)
{
    switch (part) {
        case TIME_FIELD_SECOND:
            return 1;
        case TIME_FIELD_MINUTE:
            return 60;
        case TIME_FIELD_HOUR:
            return 3600;
    }
    return 0;
}

void BorvTimeField::SetDaylightSave(int hoursInDay, int changeHour)
{
    // Setting the same day again keeps the list and its selection; a real change rebuilds the list
    // and does not put the earlier selection back.
    if (hoursInDay == m_hoursInDay && changeHour == m_changeHour) {
        return;
    }
    m_hoursInDay = hoursInDay;
    m_changeHour = changeHour;
    clear();
    CreateItemList();
}

int BorvTimeField::CheckDaylightSave(int hour) const
{
    // With 23 hours and change hour 1, hour 2 is labelled 3; with 25 hours it is labelled 1, so
    // that label stands twice. The value stays 7200 in both cases, since TimeSeconds counts
    // positions and not labels.
    if (m_hoursInDay <= 23) {
        return hour > m_changeHour ? hour + 1 : hour;
    }
    if (m_hoursInDay >= 25) {
        return hour > m_changeHour ? hour - 1 : hour;
    }
    return hour;
}

void BorvTimeField::SetMinValue(QVariant minimum)
{
    if (minimum == m_minimum) {
        return;
    }
    m_minimum = minimum;
    clear();
    CreateItemList();
}

QString BorvTimeField::GetMinValueStr() const
{
    // An unset QVariant does not convert to a string and gives an empty minimum. No text sorts
    // before an empty one, so nothing is left out.
    return m_minimum.canConvert<QString>() ? m_minimum.toString() : QString();
}

int BorvTimeField::GetCurrentTimeInSec() const
{
    return currentIndex() < 0 ? 0 : currentData(Qt::UserRole).toInt();
}

void BorvTimeField::CreateItemList()
{
    QVector<BorvTimeListModel::Part> parts;
    parts.reserve(m_parts.size());
    for (TIME_FIELD field : m_parts) {
        BorvTimeListModel::Part part;
        part.unitSeconds = GetFieldUnitInSec(field);
        part.step = m_steps[field];
        const int count = GetFieldMaxValue(field);
        // Rounds up: a minute step of 25 gives (60 + 24) / 25 = 3 labels, 0, 25 and 50.
        part.labels.reserve((count + part.step - 1) / part.step);
        for (int value = 0; value < count; value += part.step) {
            part.labels.append(field == TIME_FIELD_HOUR ? CheckDaylightSave(value) : value);
        }
        parts.append(part);
    }
    const QString minimum = GetMinValueStr();
    auto *times = qobject_cast<BorvTimeListModel *>(model());
    if (times && !rootModelIndex().isValid()) {
        // All in one insertion, which the box takes as it took the first of entries added one by
        // one (its first entry becomes the current one when it had none).
        times->AppendTimes(parts, minimum);
        return;
    }
    // A model the owner set.
    const int count = BorvTimeListModel::TimeCount(parts);
    for (int time = 0; time < count; ++time) {
        const QString text = BorvTimeListModel::TimeText(parts, time);
        // The comparison is by characters. With the hour first it follows the time, because each
        // part is padded to two digits: "08:30" sorts before "10:00".
        if (!(text < minimum)) {
            addItem(text, BorvTimeListModel::TimeSeconds(parts, time));
        }
    }
}

bool BorvTimeField::AnyItemHasIcon() const
{
    const auto *times = qobject_cast<const BorvTimeListModel *>(model());
    // Rows still held as times need no search for icons; a single stored row, such as the "24:00"
    // of BorvPairTimeField, brings the base class's search back.
    return times && times->HoldsOnlyTimes() ? false : BorvComboBox::AnyItemHasIcon();
}
