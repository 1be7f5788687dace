/*
 * Builds a legend and a week picker over one shared list of slot types, and leaves the parsing and
 * writing of the schedule text to VATaskFormRules.
 */
#include "apps/videoanalytics/VASchedulePage.h"

#include <QVBoxLayout>

#include "apps/videoanalytics/VATaskFormRules.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace VASchedulePageFile {

const QList<ScheduleInfo> &ScheduleTypes()
{
    // A function-local static: the texts are loaded at the first call, not at program start, and
    // later calls return the same list.
    static const QList<ScheduleInfo> types = {
        {1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::vtry_common_run_time)},
        {0, SCHEDULE_COLOR_NONE, StrTable::LoadStr(StrTable::vtry_common_common_delete)},
    };
    return types;
}

}  // namespace VASchedulePageFile

VASchedulePage::VASchedulePage(QWidget *parent) : QWidget(parent)
{
    const QList<ScheduleInfo> &types = VASchedulePageFile::ScheduleTypes();
    m_legend = new BorvScheduleLegend(this, types, 3, true, -1, -1);
    m_picker = new BorvSchedulePicker(this, types);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_legend);
    layout->addWidget(m_picker);
    layout->addStretch(1);
    AddRevertable(m_picker);
    m_legend->Attach(m_picker);
}

void VASchedulePage::Import(const Json::Value &task)
{
    QList<QList<int>> week;
    if (!VATaskFormRules::ReadSchedule(task, week)) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING,
                 "task %d: schedule is not a week of half hours; shown empty", JsonIn(task, "id", 0));
    }
    // Runs after a failed read as well, so a task with a bad schedule still replaces the week
    // shown before; the commit then makes that week the unchanged state.
    m_picker->ImportSchedule(week);
    CommitChange();
}

Json::Value VASchedulePage::Export() const
{
    return VATaskFormRules::WriteSchedule(m_picker->Export());
}
