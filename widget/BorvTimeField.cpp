/*
 * Fills a combo box with times of day from a format such as "h:i". CreateItem() walks the parts
 * recursively and makes one entry per combination, with the seconds since the start of the day as
 * its data. SetDaylightSave() and SetMinValue() empty the box and build it again, while
 * SetIncrement() builds nothing, so a step counts from the next build on.
 */
#include "widget/BorvTimeField.h"

#include <QStandardItemModel>
#include <QStringList>

#include "core/JournalSender.h"
#include "skin/Skin.h"

namespace BorvTimeFieldFile {

// Guards the index into m_steps.
bool IsPart(int part)
{
    return part >= TIME_FIELD_SECOND && part <= TIME_FIELD_HOUR;
}

}  // namespace BorvTimeFieldFile

using BorvTimeFieldFile::IsPart;

BorvTimeField::BorvTimeField(QWidget *parent) : BorvComboBox(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setMinimumWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TIME_FIELD, SKIN_BORV_TIME_FIELD::COMBOBOX_WIDTH));
}

void BorvTimeField::SetTimeFormat(std::string format)
{
    // The order of the fields is the order of the parts in the text; a field of another letter is
    // skipped.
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
    // A step of 0 would keep the loop in CreateItem() from ending.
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

// One past the highest value: minutes run from 0 to 59.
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
    if (hoursInDay == m_hoursInDay && changeHour == m_changeHour) {
        return;
    }
    m_hoursInDay = hoursInDay;
    m_changeHour = changeHour;
    // Without this the new entries would follow the old ones. It also drops the current choice.
    clear();
    CreateItemList();
}

// Changes the label of an hour, not its seconds. With a change hour of 1, value 2 reads 3 on a
// 23-hour day (2 is skipped) and 1 on a 25-hour day (1 comes twice).
int BorvTimeField::CheckDaylightSave(int hour) const
{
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
    return m_minimum.canConvert<QString>() ? m_minimum.toString() : QString();
}

int BorvTimeField::GetCurrentTimeInSec() const
{
    // No selection gives 0, the same as an entry for midnight.
    return currentIndex() < 0 ? 0 : currentData(Qt::UserRole).toInt();
}

void BorvTimeField::CreateItemList()
{
    // The list (144 entries at ten-minute steps) goes into the model in one insertion: added one
    // by one, each entry was announced to the box, which set its tooltip and updated itself for
    // it. The box takes one announcement of all as it took the first (its first entry becomes
    // the current one when it had none).
    auto *items = qobject_cast<QStandardItemModel *>(model());
    // Rows can be inserted in one go only at the top of a standard item model; otherwise addItem()
    // is used for each entry.
    if (!items || rootModelIndex().isValid()) {
        CreateItem(QString(), m_parts.begin(), 0, nullptr);
        return;
    }
    QList<QStandardItem *> made;
    CreateItem(QString(), m_parts.begin(), 0, &made);
    if (!made.isEmpty()) {
        // The model takes ownership of the items here.
        items->invisibleRootItem()->appendRows(made);
    }
}

void BorvTimeField::CreateItem(QString prefix, QList<TIME_FIELD>::iterator part, int seconds,
                               QList<QStandardItem *> *made)
{
    // All parts are placed. The minimum is compared as text, which follows the time because
    // numbers have two digits: "09:50" sorts before "10:00". An entry equal to the minimum is
    // kept.
    if (part == m_parts.end()) {
        // An empty text (a format of no known letter) is no entry, as the box refuses it.
        if (!(prefix < GetMinValueStr()) && !prefix.isEmpty()) {
            if (made) {
                auto *item = new QStandardItem(prefix);
                item->setData(seconds, Qt::UserRole);
                made->append(item);
            } else {
                // addItem() stores the seconds under Qt::UserRole too, where GetCurrentTimeInSec()
                // reads them.
                addItem(prefix, seconds);
            }
        }
        return;
    }
    const TIME_FIELD field = *part;
    const int step = m_steps[field];
    const int count = GetFieldMaxValue(field);
    if (!prefix.isEmpty()) {
        prefix += QLatin1Char(':');
    }
    for (int value = 0; value < count; value += step) {
        const int label = field == TIME_FIELD_HOUR ? CheckDaylightSave(value) : value;
        // For "h:i", hour 1 adds 3600 and minute 20 adds 1200, so "01:20" carries 4800.
        CreateItem(prefix + QStringLiteral("%1").arg(label, 2, 10, QLatin1Char('0')), part + 1,
                   seconds + value * GetFieldUnitInSec(field), made);
    }
}
