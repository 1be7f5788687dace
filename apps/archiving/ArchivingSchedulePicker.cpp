#include "apps/archiving/ArchivingSchedulePicker.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

ArchivingSchedulePicker::ArchivingSchedulePicker(QWidget *parent, ARCHIVING_SCHEDULE_TYPE type)
    : QWidget(parent)
{
    InitUi(type);
}

QList<ScheduleInfo> ArchivingSchedulePicker::ScheduleTypes(int type)
{
    switch (type) {
        case ARCHIVING_SCHEDULE_ACTIVE:
            return {{1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::event_detection_dio_active)},
                    {0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)}};
        case ARCHIVING_SCHEDULE_SELECT:
            return {{1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::vtry_common_choose)},
                    {0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)}};
        default:
            return {};
    }
}

void ArchivingSchedulePicker::InitUi(int type)
{
    const QList<ScheduleInfo> types = ScheduleTypes(type);
    m_legend = new BorvScheduleLegend(this, types, 3, true);
    m_picker = new BorvSchedulePicker(this, types);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_legend);
    column->addSpacing(2);
    column->addWidget(m_picker);
    column->addStretch(1);
    m_legend->Attach(m_picker);
}

QList<QList<int>> ArchivingSchedulePicker::ReadText(const QString &text)
{
    QList<QList<int>> schedule;
    for (int day = 0; day < ScheduleDefs::kDays; ++day) {
        QList<int> values;
        for (int slot = 0; slot < ScheduleDefs::kSlots; ++slot) {
            const int at = day * ScheduleDefs::kSlots + slot;
            const QChar c = at < text.size() ? text.at(at) : QChar();
            values << (c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0);
        }
        schedule << values;
    }
    return schedule;
}

void ArchivingSchedulePicker::Import(const QString &text)
{
    m_picker->ImportSchedule(ReadText(text));
    m_picker->update();
}

QString ArchivingSchedulePicker::Export() const
{
    return m_picker->ExportSchedule();
}

void ArchivingSchedulePicker::Reset()
{
    m_picker->Reset();
}

void ArchivingSchedulePicker::Revert()
{
    m_picker->Revert();
}

bool ArchivingSchedulePicker::IsDirty()
{
    return m_picker->IsDirty();
}

bool ArchivingSchedulePicker::IsDefault()
{
    return false;
}

void ArchivingSchedulePicker::CommitChange()
{
    m_picker->CommitChange();
}
