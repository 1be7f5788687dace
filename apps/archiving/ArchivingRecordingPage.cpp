#include "apps/archiving/ArchivingRecordingPage.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <map>

#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingSchedulePicker.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvFieldSet.h"

StrTable::StringID GetStringID(UI_STRING_ID id)
{
    static const std::map<UI_STRING_ID, StrTable::StringID> kTexts = {
        {UI_FROM_REC_START, StrTable::archive_from_rec_start},
        {UI_TO_REC_END, StrTable::archive_to_rec_end},
        {UI_FROM_FIRST_REC, StrTable::archive_range_first_recording},
        {UI_START_DATETIME, StrTable::event_achieving_start_datetime},
        {UI_FROM_FIRST_REC_ALT, StrTable::archive_range_first_recording},
        {UI_STOP_DATETIME, StrTable::event_achieving_stop_datetime},
    };
    const auto found = kTexts.find(id);
    return found == kTexts.end() ? StrTable::archive_from_rec_start : found->second;
}

ArchivingRecordingPage::ArchivingRecordingPage(QWidget *parent, ArchivingPageMgr *mgr)
    : BorvDelayInitPage(parent), m_mgr(mgr)
{
    setFocusPolicy(Qt::ClickFocus);
    SetInitFunc([this] { Init(); });
}

bool ArchivingRecordingPage::IsScheduled() const
{
    return m_mgr && m_mgr->IsScheduleTask();
}

void ArchivingRecordingPage::Init()
{
    InitArchRangeFldSet();
    InitRecTimeFldSet();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_rangeSet);
    page->addWidget(m_recTimeSet);
    page->addStretch(1);
    const Json::Value kept = GetInitData();
    if (!kept.isNull()) {
        Import(kept);
    } else {
        UpdateRangeFldSet();
        CommitChange();
    }
}

void ArchivingRecordingPage::InitArchRangeFldSet()
{
    m_rangeSet = new BorvFieldSet(this);
    QWidget *content = InitArchRangeContent(m_rangeSet, m_mgr && m_mgr->IsEdit());
    content->setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::FLDSET_CONTENT_MIN_SIZE));
    InitFldset(m_rangeSet, content, true);
    m_rangeSet->adjustSize();
}

QWidget *ArchivingRecordingPage::InitArchRangeContent(QWidget *parent, bool edit)
{
    auto *content = new QWidget(parent);
    m_stack = new QStackedLayout(content);
    m_stack->setContentsMargins(0, 0, 0, 0);

    auto *oneTime = new QWidget(content);
    auto *grid = new FieldSetGridLayout(oneTime);
    grid->setColumnMinimumWidth(0, 230);
    grid->setColumnMinimumWidth(1, 320);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    m_start = new BorvDateTimeField(oneTime);
    m_end = new BorvDateTimeField(oneTime);
    // The server's today: the range is read in its zone and on its clock.
    m_start->GetDateField()->SetDate(ServerClock::Today());
    m_end->GetDateField()->SetDate(ServerClock::Today().addDays(1));
    m_oneTimeHint = new QLabel(StrTable::LoadStr(StrTable::archive_range_edit_hint), oneTime);
    m_oneTimeHint->setMinimumHeight(28);
    grid->addWidget(new QLabel(StrTable::LoadStr(GetStringID(UI_FROM_REC_START)), oneTime), 0, 0);
    grid->addWidget(m_start, 0, 1);
    grid->addWidget(new QLabel(StrTable::LoadStr(GetStringID(UI_TO_REC_END)), oneTime), 1, 0);
    grid->addWidget(m_end, 1, 1);
    grid->addWidget(m_oneTimeHint, 2, 0, 1, -1);
    m_stack->addWidget(oneTime);

    auto *scheduled = new QWidget(content);
    auto *sgrid = new FieldSetGridLayout(scheduled);
    sgrid->setColumnMinimumWidth(0, 300);
    sgrid->setColumnMinimumWidth(1, 320);
    sgrid->setColumnStretch(2, 1);
    sgrid->setRowStretch(3, 1);
    m_fromStart = new BorvRadioButton(StrTable::LoadStr(GetStringID(UI_FROM_REC_START)), scheduled);
    m_fromStart->setChecked(true);
    m_schedStart = new BorvDateTimeField(scheduled);
    m_schedStart->GetDateField()->SetDate(ServerClock::Today());
    m_fromFirst = new BorvRadioButton(StrTable::LoadStr(GetStringID(UI_FROM_FIRST_REC)), scheduled);
    m_scheduledHint = new QLabel(StrTable::LoadStr(StrTable::archive_range_edit_hint), scheduled);
    m_scheduledHint->setMinimumHeight(28);
    sgrid->addWidget(m_fromStart, 0, 0);
    sgrid->addWidget(m_schedStart, 0, 1);
    sgrid->addWidget(m_fromFirst, 1, 0, 1, -1);
    sgrid->addWidget(m_scheduledHint, 2, 0, 1, -1);
    m_stack->addWidget(scheduled);
    m_stack->setCurrentIndex(1);

    if (edit) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_start, m_end, m_schedStart, m_fromStart, m_fromFirst}) {
            w->setEnabled(false);
        }
    } else {
        m_oneTimeHint->hide();
        m_scheduledHint->hide();
        connect(m_fromFirst, &QAbstractButton::toggled, m_schedStart, [this](bool on) { m_schedStart->setEnabled(!on); });
    }
    return content;
}

void ArchivingRecordingPage::InitRecTimeFldSet()
{
    m_recTimeSet = new BorvFieldSet(this);
    m_recTimeSet->SetTitle(StrTable::LoadStr(StrTable::time_lapse_specify_rec_time));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_schedule = new ArchivingSchedulePicker(content, ARCHIVING_SCHEDULE_SELECT);
    column->addWidget(m_schedule);
    InitFldset(m_recTimeSet, content, true);
    m_schedule->Import(QString(336, QLatin1Char('1')));
    UpdateSchedule();
}

void ArchivingRecordingPage::UpdateRangeFldSet()
{
    if (!IsInited()) {
        return;
    }
    const bool scheduled = IsScheduled();
    m_stack->setCurrentIndex(scheduled ? 1 : 0);
    m_rangeSet->SetTitle(StrTable::LoadStr(scheduled ? StrTable::archive_start_time_title
                                                     : StrTable::archive_range_title));
}

void ArchivingRecordingPage::UpdateSchedule()
{
    if (!IsInited() || !m_schedule) {
        return;
    }
    m_schedule->setEnabled(!(m_mgr && m_mgr->IsEdit() && m_mgr->IsOneTimeTask()));
}

int ArchivingRecordingPage::FieldTime(const BorvDateTimeField *field)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    if (!time) {
        return 0;
    }
    const QDateTime midnight(field->GetDateField()->GetDate(), QTime(0, 0));
    const BorvTimeField *timeField = field->GetTimeField();
    const int ofDay = timeField->currentIndex() < 0 ? 0 : timeField->currentData().toInt();
    return static_cast<int>(time->GetUtcInSecFromDateTime(midnight, false)) + ofDay;
}

void ArchivingRecordingPage::ShowTime(BorvDateTimeField *field, int utc)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    if (!time) {
        return;
    }
    const QDateTime moment = time->GetDateTimeFromUtc(utc, false);
    field->GetDateField()->SetDate(moment.date());
    BorvTimeField *timeField = field->GetTimeField();
    const QString text = moment.time().toString(QStringLiteral("hh:mm"));
    timeField->addItem(text, QTime(0, 0).secsTo(QTime(moment.time().hour(), moment.time().minute())));
    timeField->SelectByText(text, -1);
}

int ArchivingRecordingPage::GetRecStartTm() const
{
    if (m_mgr && m_mgr->IsEdit()) {
        return m_storedStart;
    }
    if (IsScheduled()) {
        return m_fromFirst->isChecked() ? 0 : FieldTime(m_schedStart);
    }
    return FieldTime(m_start);
}

int ArchivingRecordingPage::GetRecEndTm() const
{
    if (IsScheduled()) {
        return 0;
    }
    // The end cannot change once the task exists: the stored value goes back as it came, so a
    // saved end off the field's minute grid stays where it was.
    if (m_mgr && m_mgr->IsEdit()) {
        return m_storedEnd;
    }
    return FieldTime(m_end);
}

bool ArchivingRecordingPage::IsRangeValid() const
{
    if (IsScheduled()) {
        return true;
    }
    if (!IsInited()) {
        return m_storedStart < m_storedEnd;
    }
    return GetRecStartTm() < GetRecEndTm();
}

QString ArchivingRecordingPage::GetRecSchedule() const
{
    return m_schedule ? m_schedule->Export() : QString();
}

void ArchivingRecordingPage::Import(const Json::Value &task)
{
    if (!IsInited()) {
        SetInitData(task);
        m_storedStart = JsonIn(task, "recStartTm", 0);
        m_storedEnd = JsonIn(task, "recEndTm", 0);
        return;
    }
    m_storedStart = JsonIn(task, "recStartTm", 0);
    m_storedEnd = JsonIn(task, "recEndTm", 0);
    if (IsScheduled()) {
        if (m_storedStart != 0) {
            m_fromStart->setChecked(true);
            ShowTime(m_schedStart, m_storedStart);
        } else {
            m_fromFirst->setChecked(true);
        }
    } else {
        ShowTime(m_start, m_storedStart);
        ShowTime(m_end, m_storedEnd);
    }
    m_schedule->Import(QString::fromStdString(JsonIn(task, "recSchedule", "")));
    UpdateRangeFldSet();
    CommitChange();
}

Json::Value ArchivingRecordingPage::Export() const
{
    Json::Value part(Json::objectValue);
    if (!IsInited()) {
        const Json::Value kept = GetInitData();
        for (const char *key : {"recStartTm", "recEndTm", "recSchedule"}) {
            part[key] = VTRYJson::MemberOrNull(kept, key);
        }
        return part;
    }
    part["recStartTm"] = GetRecStartTm();
    part["recEndTm"] = GetRecEndTm();
    part["recSchedule"] = GetRecSchedule().toStdString();
    return part;
}

bool ArchivingRecordingPage::IsDirty()
{
    if (!IsInited()) {
        return false;
    }
    return m_start->IsDirty() || m_end->IsDirty() || m_fromStart->IsDirty() || m_fromFirst->IsDirty() ||
           m_schedStart->IsDirty() || m_schedule->IsDirty();
}

void ArchivingRecordingPage::CommitChange()
{
    if (!IsInited()) {
        return;
    }
    m_start->CommitChange();
    m_end->CommitChange();
    m_fromStart->CommitChange();
    m_fromFirst->CommitChange();
    m_schedStart->CommitChange();
    m_schedule->CommitChange();
}
