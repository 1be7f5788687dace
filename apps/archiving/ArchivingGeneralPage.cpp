/*
 * Builds the form for a task's name, type, run time and weekly schedule, and turns it into the
 * task's JSON and back. The type and run time combos together stand for the three exported task
 * types, so the visible rows, GetTaskType and GetExecTm are worked out from their current data.
 * Import fills the widgets and also keeps the stored run time, which Export hands back unchanged
 * in edit mode. The constructor and Import both call CommitChange once the widgets are filled, and
 * that sets the state IsDirty compares against.
 */
#include "apps/archiving/ArchivingGeneralPage.h"

#include <QDateTime>
#include <QVBoxLayout>

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingSchedulePicker.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

namespace ArchivingGeneralPageFile {
// A schedule with all 336 digits set to 1, which a new task starts from and Import replaces.
const QString kAllSlots = QString(336, QLatin1Char('1'));
const int kScheduled = 3;
// This is the type combo's data, not the exported type: the one entry covers types 1 and 2, and
// GetTaskType tells them apart by the run time combo.
const int kOneTime = 1;

BorvElideLabel *Label(StrTable::StringID id, QWidget *parent)
{
    return new BorvElideLabel(LoadStrColon(id), parent);
}
}  // namespace ArchivingGeneralPageFile

ArchivingGeneralPage::ArchivingGeneralPage(QWidget *parent, ArchivingPageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    using namespace ArchivingGeneralPageFile;
    // A click on an empty part of the page takes the focus from the name field, which ends the
    // edit and so lets the manager hear of the new name.
    setFocusPolicy(Qt::ClickFocus);
    m_infoSet = new BorvFieldSet(this);
    m_infoSet->SetTitle(StrTable::LoadStr(StrTable::video_analytics_information));
    auto *content = new QWidget;
    auto *grid = new FieldSetGridLayout(content);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 370);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    m_nameEdit = new BorvLineEdit(content, VTYPE_NAME, false, 32);
    m_typeCombo = new BorvComboBox(content);
    m_typeCombo->addItem(StrTable::LoadStr(StrTable::archive_schedule_execution), kScheduled);
    m_typeCombo->addItem(StrTable::LoadStr(StrTable::archive_one_time), kOneTime);
    m_execLabel = Label(StrTable::vtry_common_run_time, content);
    m_execCombo = new BorvComboBox(content);
    m_execCombo->addItem(StrTable::LoadStr(StrTable::archive_execute_immediately), 0);
    m_execCombo->addItem(StrTable::LoadStr(StrTable::archive_execute_specified_time), 1);
    m_dateTime = new BorvDateTimeField(content);
    // The server's today: the run time is read in its zone and on its clock.
    m_dateTime->GetDateField()->SetDateRange(ServerClock::Today(), QDate(2037, 12, 31));
    m_dateTime->GetDateField()->SetDate(ServerClock::Today());
    grid->addWidget(Label(StrTable::vtry_common_common_name, content), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(Label(StrTable::archive_task_type, content), 1, 0);
    grid->addWidget(m_typeCombo, 1, 1);
    grid->addWidget(m_execLabel, 2, 0);
    grid->addWidget(m_execCombo, 2, 1);
    grid->addWidget(m_dateTime, 3, 1);
    InitFldset(m_infoSet, content, true);
    if (BorvArchivingInfo *arch = GlobalStore::GetArchInfo()) {
        m_nameEdit->SetUniqueTextList(arch->GetUniqueNameList(m_mgr ? m_mgr->GetTaskId() : -1), true);
    }

    m_scheduleSet = new BorvFieldSet(this);
    m_scheduleSet->SetTitle(StrTable::LoadStr(StrTable::archive_task_execution_schedule));
    auto *scheduleContent = new QWidget;
    auto *scheduleColumn = new QVBoxLayout(scheduleContent);
    scheduleColumn->setContentsMargins(0, 0, 0, 0);
    m_schedule = new ArchivingSchedulePicker(scheduleContent, ARCHIVING_SCHEDULE_ACTIVE);
    scheduleColumn->addWidget(m_schedule);
    InitFldset(m_scheduleSet, scheduleContent, true);
    m_schedule->Import(kAllSlots);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_infoSet);
    page->addWidget(m_scheduleSet);
    page->addStretch(1);
    // A stored task keeps its type and run time. Import still sets these disabled widgets from
    // code, so they show the stored values.
    if (m_mgr && m_mgr->IsEdit()) {
        m_typeCombo->setEnabled(false);
        m_execCombo->setEnabled(false);
        m_dateTime->setEnabled(false);
    }
    // The defaults set above become the baseline, so an untouched page is not dirty.
    CommitChange();

    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_typeCombo, changed, this, &ArchivingGeneralPage::SlotUpdateVisibility);
    connect(m_execCombo, changed, this, &ArchivingGeneralPage::SlotUpdateVisibility);
    if (m_mgr) {
        // editingFinished comes on Enter or loss of focus rather than on each keystroke, and
        // setText does not raise it, so Import sends no name change.
        connect(m_nameEdit, &QLineEdit::editingFinished, m_mgr, &ArchivingPageMgr::SigTaskNameChanged);
        connect(m_typeCombo, changed, m_mgr, &ArchivingPageMgr::SigTaskTypeChanged);
    }
    // The combos were filled before the connections were made, so the first choice of visible rows
    // has to be asked for here.
    SlotUpdateVisibility();
}

// With nothing selected this gives 0, which is neither kOneTime nor kScheduled, so
// SlotUpdateVisibility then hides both the run time rows and the schedule.
int ArchivingGeneralPage::TypeValue() const
{
    return m_typeCombo->currentIndex() < 0 ? 0 : m_typeCombo->currentData().toInt();
}

int ArchivingGeneralPage::ExecValue() const
{
    return m_execCombo->currentIndex() < 0 ? 0 : m_execCombo->currentData().toInt();
}

// A scheduled task shows the schedule alone. A one-time task shows the run time combo, and the
// date and time as well once that combo's data is 1. Painting is held back meanwhile so that the
// rows change in one step.
void ArchivingGeneralPage::SlotUpdateVisibility()
{
    setUpdatesEnabled(false);
    const int type = TypeValue();
    m_execLabel->setVisible(type == ArchivingGeneralPageFile::kOneTime);
    m_execCombo->setVisible(type == ArchivingGeneralPageFile::kOneTime);
    m_dateTime->setVisible(type == ArchivingGeneralPageFile::kOneTime && ExecValue() == 1);
    m_scheduleSet->setVisible(type == ArchivingGeneralPageFile::kScheduled);
    // The set's height follows the rows now shown: the hidden run-time rows take no room from
    // the schedule below.
    m_infoSet->adjustSize();
    m_infoSet->updateGeometry();
    setUpdatesEnabled(true);
}

bool ArchivingGeneralPage::IsScheduleTask() const
{
    return ArchivingUtil::IsScheduleType(TypeValue());
}

bool ArchivingGeneralPage::IsOneTimeTask() const
{
    return ArchivingUtil::IsOneTimeType(TypeValue());
}

QString ArchivingGeneralPage::GetTaskName() const
{
    return m_nameEdit->text();
}

// Joins the two combos into the exported type: scheduled is 3 whatever the hidden run time combo
// holds, and one-time is 1 with run time 0 and 2 with run time 1.
int ArchivingGeneralPage::GetTaskType() const
{
    if (TypeValue() == ArchivingGeneralPageFile::kScheduled) {
        return 3;
    }
    return ExecValue() != 0 ? 2 : 1;
}

// In edit mode the imported value is returned untouched, because the time field holds whole
// minutes and rebuilding the moment from it would lose the seconds. For a new task, 0 stands for
// no chosen moment.
int ArchivingGeneralPage::GetExecTm() const
{
    if (m_mgr && m_mgr->IsEdit()) {
        return m_storedExecTime;
    }
    if (TypeValue() == ArchivingGeneralPageFile::kScheduled || ExecValue() == 0) {
        return 0;
    }
    TimeInfo *time = GlobalStore::GetTimeInfo();
    if (!time) {
        return 0;
    }
    // The date's midnight is converted to UTC seconds and the time of day is added, the time
    // list's data being seconds since midnight: 10:30 adds 37800.
    const QDateTime midnight(m_dateTime->GetDateField()->GetDate(), QTime(0, 0));
    const int ofDay = m_dateTime->GetTimeField()->currentIndex() < 0 ? 0 : m_dateTime->GetTimeField()->currentData().toInt();
    return static_cast<int>(time->GetUtcInSecFromDateTime(midnight, false)) + ofDay;
}

Json::Value ArchivingGeneralPage::Export() const
{
    Json::Value part(Json::objectValue);
    part["name"] = GetTaskName().toStdString();
    part["type"] = GetTaskType();
    part["execTime"] = GetExecTm();
    part["schedule"] = m_schedule->Export().toStdString();
    return part;
}

void ArchivingGeneralPage::Import(const Json::Value &task)
{
    const bool oneTime = ArchivingUtil::IsOneTimeType(JsonIn(task, "type", 0));
    const int execTime = JsonIn(task, "execTime", 0);
    m_storedExecTime = execTime;
    setUpdatesEnabled(false);
    m_nameEdit->setText(QString::fromStdString(JsonIn(task, "name", "")).left(1024));
    m_typeCombo->SelectByData(oneTime ? ArchivingGeneralPageFile::kOneTime : ArchivingGeneralPageFile::kScheduled, 0);
    m_execCombo->SelectByData(execTime > 0 ? 1 : 0, 0);
    if (TimeInfo *time = GlobalStore::GetTimeInfo()) {
        const QDateTime moment = time->GetDateTimeFromUtc(execTime, true);
        m_dateTime->GetDateField()->SetDate(moment.date());
        BorvTimeField *timeField = m_dateTime->GetTimeField();
        const QString text = moment.time().toString(QStringLiteral("hh:mm"));
        // The item's data is cut to whole minutes like its text: a stored 10:37:45 gives "10:37"
        // and 38220. The date and time are read back only for new tasks, so the dropped 45 seconds
        // stay in m_storedExecTime.
        timeField->addItem(text, QTime(0, 0).secsTo(QTime(moment.time().hour(), moment.time().minute())));
        timeField->SelectByText(text, -1);
    }
    m_schedule->Import(QString::fromStdString(JsonIn(task, "schedule", "")));
    setUpdatesEnabled(true);
    // Has to come last, so that the imported values and not the constructor's defaults are the
    // baseline.
    CommitChange();
}

// Each field is asked before the results are joined, so the log line shows all five states instead
// of stopping at the first changed one.
bool ArchivingGeneralPage::IsDirty()
{
    const bool name = m_nameEdit->IsDirty();
    const bool type = m_typeCombo->IsDirty();
    const bool exec = m_execCombo->IsDirty();
    const bool date = m_dateTime->IsDirty();
    const bool schedule = m_schedule->IsDirty();
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Name:%d, TaskType:%d, ExecTime:%d, Date:%d, Schedule:%d", name,
             type, exec, date, schedule);
    return name || type || exec || date || schedule;
}

// Covers the same five widgets as IsDirty. A widget added to one list and not the other would
// either stay dirty after a save or have its changes missed.
void ArchivingGeneralPage::CommitChange()
{
    m_nameEdit->CommitChange();
    m_typeCombo->CommitChange();
    m_execCombo->CommitChange();
    m_dateTime->CommitChange();
    m_schedule->CommitChange();
}

bool ArchivingGeneralPage::IsLocked()
{
    return m_nameEdit->Validate() != REASON_NONE;
}
