/*
 * Stacks the legend over the picker and passes schedule import, export and change tracking
 * straight to the picker, which holds the grid.
 */
#include "apps/smartsearch/ScheduleWidget.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

ScheduleWidget::ScheduleWidget(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    InitUi();
    InitSignal();
}

const QList<ScheduleInfo> &ScheduleWidget::GetScheduleTypes()
{
    // Filled on the first call, so the string table must be able to give its texts by then.
    static const QList<ScheduleInfo> types{
        {1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::event_detection_dio_active)},
        {0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)},
    };
    return types;
}

void ScheduleWidget::InitUi()
{
    // Legend and picker take the same type list, so a type chosen in one has the same value and
    // colour in the other.
    m_legend = new BorvScheduleLegend(this, GetScheduleTypes(), 3);
    m_picker = new BorvSchedulePicker(this, GetScheduleTypes());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_legend);
    column->addSpacing(2);
    column->addWidget(m_picker);
    column->addStretch(1);
}

void ScheduleWidget::InitSignal()
{
    // Needs both widgets, hence the call after InitUi.
    m_legend->Attach(m_picker);
}

void ScheduleWidget::Import(const QList<QList<int>> &schedule)
{
    m_picker->ImportSchedule(schedule);
}

QList<QList<int>> ScheduleWidget::Export() const
{
    return m_picker->Export();
}

bool ScheduleWidget::IsDirty()
{
    return m_picker->IsDirty();
}

void ScheduleWidget::CommitChange()
{
    m_picker->CommitChange();
}
