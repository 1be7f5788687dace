/*
 * Builds the general page's form and moves a task's values between its fields and JSON. The type
 * combo drives the rest: a change reloads the camera list and switches the visible rows, and a
 * camera change refills the stream profiles. Import therefore has to fill type, camera and profile
 * in that order, since each step can reset the one after it. Export and the getters read the
 * widgets directly, so the page keeps no second copy of the values. The server comes from the page
 * manager, which also says whether a saved task is being edited.
 */
#include "apps/timelapse/TimeLapseGeneralPage.h"

#include <QDateTime>
#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/timelapse/TimeLapsePageMgr.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/BorvTimeLapseInfo.h"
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
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/WindowLookups.h"

namespace TimeLapseGeneralPageFile {

// One character per half hour of the week: 7 days of 48 slots make 336, and '1' marks a slot as
// on. It presets a new task and stands in for a schedule that Import does not find.
const QString kAllSlots = QString(336, QLatin1Char('1'));

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::TIME_LAPSE, key);
}

BorvElideLabel *Label(StrTable::StringID id, QWidget *parent)
{
    return new BorvElideLabel(LoadStrColon(id), parent);
}

// Type 0 is high quality and 2 low bandwidth. Any other number, not just 1, gets the balanced
// name, so a stream of an unknown type still has a label.
QString ProfileName(int type)
{
    switch (type) {
        case 0:
            return StrTable::LoadStr(StrTable::camera_profile_high_quality);
        case 2:
            return StrTable::LoadStr(StrTable::camera_profile_low_bandwidth);
        default:
            return StrTable::LoadStr(StrTable::camera_profile_balanced);
    }
}

}  // namespace TimeLapseGeneralPageFile

// InitUi fills the combos before InitSignal connects them, so filling them triggers none of this
// page's slots. The profile list and the row visibility are brought in line by hand afterwards.
TimeLapseGeneralPage::TimeLapseGeneralPage(QWidget *parent, TimeLapsePageMgr *mgr) : QWidget(parent), m_mgr(mgr)
{
    InitUi();
    InitSignal();
    SlotUpdateStreamProfile();
    UpdateVisibility();
}

// Without a manager the server is looked up from the widget itself, so calls here must not assume
// that m_mgr is set.
int TimeLapseGeneralPage::ServerOfPage() const
{
    return m_mgr ? m_mgr->GetCrvId() : GetAppCrvId(this);
}

void TimeLapseGeneralPage::InitUi()
{
    using namespace TimeLapseGeneralPageFile;
    m_infoSet = new BorvFieldSet(this);
    m_infoSet->SetTitle(StrTable::LoadStr(StrTable::video_analytics_information));
    auto *content = new QWidget(m_infoSet->GetBodyWidget());
    auto *grid = new FieldSetGridLayout(content);
    grid->setColumnMinimumWidth(0, Geometry(SKIN_TIME_LAPSE::GENERAL_FIELDSET_LABEL_WIDTH));
    grid->setColumnMinimumWidth(1, Geometry(SKIN_TIME_LAPSE::GENERAL_FIELDSET_EDIT_WIDTH));
    // The empty third column takes the spare width, so labels and fields do not spread apart when
    // the page is widened.
    grid->setColumnStretch(2, 1);
    m_nameLabel = Label(StrTable::time_lapse_task_name, content);
    m_nameEdit = new BorvLineEdit(content, VTYPE_NAME, false, 64);
    m_cameraLabel = Label(StrTable::vtry_common_common_camera, content);
    m_cameraCombo = new BorvComboBox(content);
    m_typeLabel = Label(StrTable::archive_task_type, content);
    m_typeCombo = new BorvComboBox(content);
    // The item data is the task type as saved: 2 for scheduled, 1 for one-time. IsScheduleTask and
    // IsOneTimeTask compare against these numbers, so the order of the items may change but the
    // data may not.
    m_typeCombo->addItem(StrTable::LoadStr(StrTable::archive_schedule_execution), 2);
    m_typeCombo->addItem(StrTable::LoadStr(StrTable::archive_one_time), 1);
    m_typeCombo->setCurrentIndex(0);
    m_fromLabel = Label(StrTable::event_event_time_from, content);
    m_fromField = new BorvDateTimeField(content);
    // A month before the server's today: the range is read in its zone and on its clock.
    m_fromField->GetDateField()->SetDate(ServerClock::Today().addMonths(-1));
    m_toLabel = Label(StrTable::event_event_time_to, content);
    m_toField = new BorvDateTimeField(content);
    m_profileLabel = Label(StrTable::camera_camera_attr_resolution, content);
    m_profileCombo = new BorvComboBox(content);
    // The camera list follows the type and the profile list the camera: both exist first.
    LoadCamera();
    const QList<QPair<QWidget *, QWidget *>> rows{{m_nameLabel, m_nameEdit},     {m_cameraLabel, m_cameraCombo},
                                                  {m_typeLabel, m_typeCombo},    {m_fromLabel, m_fromField},
                                                  {m_toLabel, m_toField},        {m_profileLabel, m_profileCombo}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }

    // A task's names are its server's: the other tasks' names may not be taken again.
    if (BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo()) {
        m_nameEdit->SetUniqueTextList(cache->GetUniqueNameList(ServerOfPage(), m_mgr ? m_mgr->GetTaskId() : 0),
                                      true);
    }

    m_scheduleSet = new BorvFieldSet(this);
    auto *scheduleContent = new QWidget(m_scheduleSet->GetBodyWidget());
    auto *scheduleColumn = new QVBoxLayout(scheduleContent);
    scheduleColumn->setContentsMargins(0, 0, 0, 0);
    m_schedule = new ArchivingSchedulePicker(scheduleContent, ARCHIVING_SCHEDULE_ACTIVE);
    scheduleColumn->addWidget(m_schedule);
    m_schedule->Import(kAllSlots);

    // Only the fields that identify a saved task's recordings are disabled here. Name, profile and
    // schedule stay editable until ApplyOneTimeUi takes the schedule away too.
    if (m_mgr && m_mgr->IsEdit()) {
        m_cameraCombo->setEnabled(false);
        m_typeCombo->setEnabled(false);
        m_fromField->setEnabled(false);
        m_toField->setEnabled(false);
    }

    // The two sets are taller than a small editor: they scroll rather than being cut off.
    auto *scroll = new BorvScrollArea(this, true);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *sets = new QWidget(scroll->viewport());
    auto *column = new QVBoxLayout(sets);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_infoSet);
    column->addWidget(m_scheduleSet);
    // The stretch keeps both sets at the top when the viewport is taller than they are.
    column->addStretch(1);
    scroll->setWidget(sets);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    // The sets take their contents (which shows and styles them) only now that they are in the
    // scroll area: styled before the move, the whole tree would be styled again by it and its
    // combo boxes measured again.
    InitFldset(m_infoSet, content, true);
    InitFldset(m_scheduleSet, scheduleContent, true);
}

// Qt runs slots in the order they were connected. The type combo's lambda comes before
// SigTaskTypeChanged, so a listener to that signal finds the camera list and the visible rows
// already matching the new type.
void TimeLapseGeneralPage::InitSignal()
{
    connect(m_cameraCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TimeLapseGeneralPage::SlotUpdateStreamProfile);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        LoadCamera();
        UpdateVisibility();
    });
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &TimeLapseGeneralPage::SigTaskNameChanged);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TimeLapseGeneralPage::SigTaskTypeChanged);
}

// Rebuilds the camera list for the current type and tries to keep the chosen camera. It runs while
// the page is built and again on each type change.
void TimeLapseGeneralPage::LoadCamera()
{
    // A saved task's camera is fixed: Import lists that one camera alone (a server's thousands
    // would only slow the editor's opening down).
    if (m_mgr && m_mgr->IsEdit()) {
        return;
    }
    const int chosen = GetCamId();
    // Clearing and refilling moves the current index several times. Unblocked, each move would
    // rebuild the profile list for a camera that is only passing through.
    QSignalBlocker blocker(m_cameraCombo);
    m_cameraCombo->SetInvalidIndex(-1, false);
    m_cameraCombo->clear();
    BorvSrcList *sources = GlobalStore::GetSrcList();
    if (sources) {
        const BorvSrcInfo set = sources->GetServSrcInfo(ServerOfPage());
        for (const BorvDevInfo &camera : set.cameras) {
            m_cameraCombo->addItem(camera.name, camera.idOnRec);
        }
        // Deleted cameras are offered to one-time tasks only. Going back to a scheduled task drops
        // them, and a chosen deleted camera with them.
        if (IsOneTimeTask()) {
            for (const BorvDevInfo &camera : set.deletedCameras) {
                m_cameraCombo->addItem(camera.name, camera.idOnRec);
            }
        }
    }
    m_cameraCombo->SetEmptyText(StrTable::LoadStr(StrTable::camera_no_cam_found));
    m_cameraCombo->SetErrorText(StrTable::LoadStr(StrTable::camera_no_cam_found));
    m_cameraCombo->SelectByData(chosen, 0);
    m_cameraCombo->ValidateValue();
    // Signals are let through again before the comparison below, which makes up for the index
    // change that was held back. On the first fill the remembered id is 0, so the first real
    // selection also counts as a change.
    blocker.unblock();
    // A camera that is no longer listed changes the choice: the profiles follow.
    if (GetCamId() != chosen) {
        SlotUpdateStreamProfile();
    }
}

// Shows the range rows for a one-time task and the profile row for a scheduled one. The schedule
// picker serves both, and only its title changes.
void TimeLapseGeneralPage::UpdateVisibility()
{
    const bool oneTime = IsOneTimeTask();
    m_fromLabel->setVisible(oneTime);
    m_fromField->setVisible(oneTime);
    m_toLabel->setVisible(oneTime);
    m_toField->setVisible(oneTime);
    m_profileLabel->setVisible(!oneTime);
    m_profileCombo->setVisible(!oneTime);
    m_scheduleSet->SetTitle(
        StrTable::LoadStr(oneTime ? StrTable::time_lapse_specify_rec_time : StrTable::time_lapse_rec_schedule));
    // The number of visible rows has changed, so the surrounding layout has to ask the set for its
    // size again.
    m_infoSet->updateGeometry();
}

// Refills the profiles for the current camera, which discards the earlier profile choice. Code
// that wants to set a profile has to do so after the last camera change.
void TimeLapseGeneralPage::SlotUpdateStreamProfile()
{
    using namespace TimeLapseGeneralPageFile;
    m_profileCombo->clear();
    const int camId = GetCamId();
    // With no camera the list stays empty, and Export then writes 0 for the profile.
    if (camId == 0) {
        return;
    }
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The camera is held by value because the stream list below is a reference into it and must
    // stay valid for the rest of the method.
    const BorvDevInfo camera = sources ? sources->GetCamInfo(ServerOfPage(), 0, camId, 0) : BorvDevInfo();
    const Json::Value &streams = camera.addon.streamInfo;
    // A camera the list does not know, or one that lists no streams, offers the three profiles.
    if (camera.idOnRec < 1 || !streams.isArray() || streams.empty()) {
        for (int type : {0, 1, 2}) {
            m_profileCombo->addItem(ProfileName(type), type);
        }
    } else {
        for (const Json::Value &stream : streams) {
            // A stream without a type counts as 1, balanced.
            const int type = JsonIn(stream, "type", 1);
            // A low-bandwidth stream is listed only if the camera is also marked as having a third
            // stream.
            if (type == 2 && !camera.addon.thirdStream) {
                continue;
            }
            const QString resolution = QString::fromStdString(JsonIn(stream, "resolution", "0x0"));
            // Both places are filled in a single call, so a percent sign in the profile name
            // cannot be taken for the second place. A stream without a resolution shows "0x0".
            m_profileCombo->addItem(QStringLiteral("%1 (%2)").arg(ProfileName(type), resolution), type);
        }
    }
    m_profileCombo->SelectByData(1, 1);
}

QString TimeLapseGeneralPage::GetTaskName() const
{
    return m_nameEdit->text();
}

// Returns 0 when nothing is selected; SlotUpdateStreamProfile relies on this to mean "no camera".
int TimeLapseGeneralPage::GetCamId() const
{
    return m_cameraCombo->currentIndex() < 0 ? 0 : m_cameraCombo->currentData().toInt();
}

// With no type selected the data reads as 0, so this and IsOneTimeTask are both false. One is not
// simply the opposite of the other.
bool TimeLapseGeneralPage::IsScheduleTask() const
{
    return m_typeCombo && m_typeCombo->currentData().toInt() == 2;
}

bool TimeLapseGeneralPage::IsOneTimeTask() const
{
    return m_typeCombo && m_typeCombo->currentData().toInt() == 1;
}

// A one-time task takes the moment from the given field. For any other type the field is hidden
// and the current time is used instead, so start and end of a scheduled task both come out as
// about now. Returns 0 when there is no time store.
int TimeLapseGeneralPage::UtcOf(const BorvDateTimeField *field) const
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    if (!time) {
        return 0;
    }
    const QDateTime moment = IsOneTimeTask() ? field->GetDateTime() : time->CurrentDateTime();
    return static_cast<int>(time->GetUtcInSecFromDateTime(moment, true));
}

int TimeLapseGeneralPage::GetRecStartTime() const
{
    return UtcOf(m_fromField);
}

int TimeLapseGeneralPage::GetRecEndTime() const
{
    return UtcOf(m_toField);
}

QString TimeLapseGeneralPage::GetSchedule() const
{
    return m_schedule->Export();
}

// The keys match those Import reads, so an exported part can be imported again. A combo without a
// selection is written as 0.
Json::Value TimeLapseGeneralPage::Export() const
{
    Json::Value part(Json::objectValue);
    part["name"] = GetTaskName().toStdString();
    part["cameraId"] = GetCamId();
    part["type"] = m_typeCombo->currentIndex() < 0 ? 0 : m_typeCombo->currentData().toInt();
    part["recStartTime"] = GetRecStartTime();
    part["recEndTime"] = GetRecEndTime();
    part["streamProfType"] = m_profileCombo->currentIndex() < 0 ? 0 : m_profileCombo->currentData().toInt();
    part["schedule"] = GetSchedule().toStdString();
    return part;
}

// Sets date and time of a field to the minute; seconds are dropped.
void TimeLapseGeneralPage::SetTime(BorvDateTimeField *field, const QDateTime &time)
{
    field->GetDateField()->SetDate(time.date());
    BorvTimeField *timeField = field->GetTimeField();
    const QString text = time.time().toString(QStringLiteral("hh:mm"));
    // The time field is a list, and a saved minute may not be in it. For 14:07 the text "14:07" is
    // added with 14 * 3600 + 7 * 60 = 50820 seconds since midnight as its data, so that it can be
    // selected.
    if (timeField->findText(text) < 0) {
        timeField->addItem(text, QTime(0, 0).secsTo(QTime(time.time().hour(), time.time().minute())));
    }
    timeField->SelectByText(text, -1);
}

// Also accepts a value that is no task: each member then falls back to its default, such as type 1
// and every slot on.
void TimeLapseGeneralPage::Import(const Json::Value &task)
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    const qint64 start = JsonIn(task, "recStartTime", 0LL);
    const qint64 end = JsonIn(task, "recEndTime", 0LL);
    const int camId = JsonIn(task, "cameraId", 0);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvDevInfo camera = sources ? sources->GetCamInfo(ServerOfPage(), 0, camId, 0) : BorvDevInfo();
    m_nameEdit->setText(QString::fromStdString(JsonIn(task, "name", "")));
    // The type first: it rebuilds the camera list, which must then still hold a gone camera.
    m_typeCombo->SelectByData(JsonIn(task, "type", 1), 0);
    // In an edit LoadCamera does nothing, so the list is emptied here, and a repeated import does
    // not pile up cameras. The blocker ends with this block, so adding the camera below does
    // signal and fills the profiles.
    if (m_mgr && m_mgr->IsEdit()) {
        const QSignalBlocker blocker(m_cameraCombo);
        m_cameraCombo->clear();
    }
    // A camera the list lacks is added under its current name, or under the name saved with the
    // task if the server no longer knows it.
    if (m_cameraCombo->findData(camId) < 0) {
        m_cameraCombo->addItem(camera.idOnRec > 0 ? camera.name : QString::fromStdString(JsonIn(task, "cameraName", "")),
                               camId);
    }
    m_cameraCombo->SelectByData(camId, -1);
    m_cameraCombo->ValidateValue();
    // Without a time store the two range fields keep what they show.
    if (time) {
        SetTime(m_fromField, time->GetDateTimeFromUtc(start, true));
        SetTime(m_toField, time->GetDateTimeFromUtc(end, true));
    }
    // This comes after the camera, whose change puts the profile back to balanced and would
    // overwrite the saved one.
    m_profileCombo->SelectByData(JsonIn(task, "streamProfType", 1), -1);
    // The object test comes first because JsonCpp allows a lookup by key on a const value only if
    // that is an object or null.
    m_schedule->Import(task.isObject() && task["schedule"].isString()
                           ? QString::fromStdString(task["schedule"].asString())
                           : TimeLapseGeneralPageFile::kAllSlots);
    CommitChange();
}

void TimeLapseGeneralPage::ApplyOneTimeUi()
{
    m_schedule->setEnabled(false);
}

// Every field is asked before the results are combined, so the debug line can show the state of
// all seven; a chain of || would stop at the first dirty one.
bool TimeLapseGeneralPage::IsDirty()
{
    const bool name = m_nameEdit->IsDirty();
    const bool camera = m_cameraCombo->IsDirty();
    const bool type = m_typeCombo->IsDirty();
    const bool from = m_fromField->IsDirty();
    const bool to = m_toField->IsDirty();
    const bool profile = m_profileCombo->IsDirty();
    const bool schedule = m_schedule->IsDirty();
    VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_DEBUG3,
             "Name:%d, CamIdOnRec:%d, TaskType:%d, DateFrom:%d, DateTo:%d, StmPrfl: %d, Schedule:%d", name, camera,
             type, from, to, profile, schedule);
    return name || camera || type || from || to || profile || schedule;
}

// Covers the same seven fields as IsDirty. A field added to one has to be added to the other, or
// its edits are missed or stay dirty after a commit.
void TimeLapseGeneralPage::CommitChange()
{
    m_nameEdit->CommitChange();
    m_cameraCombo->CommitChange();
    m_typeCombo->CommitChange();
    m_fromField->CommitChange();
    m_toField->CommitChange();
    m_profileCombo->CommitChange();
    m_schedule->CommitChange();
}

// Asking runs the validation again, so this is more than a plain getter. The camera is checked
// even when the name has already failed, so both fields are judged in one pass.
bool TimeLapseGeneralPage::IsLocked()
{
    const bool nameLegal = m_nameEdit->Validate() == REASON_NONE;
    m_cameraCombo->ValidateValue();
    return !(nameLegal && m_cameraCombo->IsLegal());
}
