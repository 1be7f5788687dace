/*
 * Builds the time tab, fills it from the server, runs a local clock and sends the user's changes
 * back. Init sends "TimeGet"; its reply goes through ApplyTimeInfo, which fills the fields,
 * commits them as the unchanged state and shows the panels. A save in manual mode sends "TimeSet"
 * directly, while in time-server mode "SyncNtp" must succeed first, and a successful save loads
 * the settings again. Calls that got no answer are sent again after a delay, up to a limit counted
 * per user action. The flag m_notLoaded separates a tab that has never shown settings from one
 * whose later reload failed.
 */
#include "apps/system/SysTimeWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/system/SysLoadFailedPanel.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/osd/ActionHelper/ObjectActionHolder.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace SysTimeWidgetFile {

// One scheduler shared by all tabs of the process. It starts empty, which makes Schedule fall back
// to QTimer. Being a function-local static, it is built on first use, whatever the order of static
// initialisation.
SysTimeWidget::Scheduler &SchedulerRef()
{
    static SysTimeWidget::Scheduler scheduler;
    return scheduler;
}

const char *const kApi = "BORV.Vantory.System";

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::SYSTEM, key);
}

QLabel *Label(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedWidth(SkinInt(SKIN_SYSTEM::LEFT_PADDING) + SkinInt(SKIN_SYSTEM::LABEL_WIDTH));
    label->setIndent(SkinInt(SKIN_SYSTEM::LEFT_PADDING));
    return label;
}

// The step of 1 gives one item per hour, minute or second, so an item's index equals its value.
// ApplyTimeInfo and FollowClock rely on this when they pass an hour or minute to setCurrentIndex.
BorvTimeField *TimeField(QWidget *parent, TIME_FIELD part, const char *format)
{
    auto *field = new BorvTimeField(parent);
    field->SetIncrement(part, 1);
    field->SetTimeFormat(format);
    field->setCurrentIndex(0);
    return field;
}

// Time part of an item: its data is the time of day in seconds.
int PartValue(const BorvTimeField *field, int unit)
{
    // Dividing by the part's unit turns seconds into the part: hour item 13 holds 46800, and 46800
    // / 3600 = 13; minute item 45 holds 2700, and 2700 / 60 = 45. The unit must match the field:
    // 3600, 60 or 1.
    return field->currentData().toInt() / unit;
}

}  // namespace SysTimeWidgetFile

const char *const SysTimeWidget::kServers[3] = {"pool.ntp.org", "time.nist.gov", "europe.pool.ntp.org"};

void SysTimeWidget::SetScheduler(Scheduler scheduler)
{
    SysTimeWidgetFile::SchedulerRef() = std::move(scheduler);
}

SysTimeWidget::SysTimeWidget(QWidget *parent) : QWidget(parent)
{
}

SysTimeWidget::~SysTimeWidget() = default;

// Runs a resend step later. The tab is passed as the timer's context object, so Qt drops the step
// if the tab is destroyed first; the steps capture this and would otherwise run on a dead object.
// An installed scheduler is given the same tab pointer.
void SysTimeWidget::Schedule(int ms, std::function<void()> step)
{
    const Scheduler &scheduler = SysTimeWidgetFile::SchedulerRef();
    if (scheduler) {
        scheduler(ms, this, std::move(step));
    } else {
        QTimer::singleShot(ms, this, std::move(step));
    }
}

// The one way out to the server for this tab. The owner travels with the request and is handed
// back to the handler, so what a request needs later (the ChangeTimeInfo flag, the save to run
// after a sync) belongs to that request and not to the tab. It may be null, as for a sync without
// a save.
int SysTimeWidget::Send(const char *method, const Json::Value &params, QSharedPointer<Destructible> owner,
                        void (SysTimeWidget::*handler)(bool, const Json::Value &, const Json::Value &,
                                                       QSharedPointer<Destructible>))
{
    return SendWebApi(QString::fromLatin1(SysTimeWidgetFile::kApi), QString::fromLatin1(method), 1,
                      GetAppCrvId(this), params, owner,
                      QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<SysTimeWidget>(this, handler)),
                      {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void SysTimeWidget::Init()
{
    // A second call does nothing, so the clock is not restarted and no second request goes out.
    if (m_content) {
        return;
    }
    BuildUi();
    // The clock ticks before the reply is in. SlotUpdateCurTime ignores these ticks because
    // m_curTime is still invalid.
    m_clock->start(kClockMs);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    LoadTimeInfo(false);
}

void SysTimeWidget::BuildUi()
{
    using namespace SysTimeWidgetFile;
    if (m_content) {
        return;
    }
    Skin *skin = GetSkinInstance();
    m_clock = new QTimer(this);
    auto *scroll = new BorvScrollArea(this, true);
    scroll->setWidgetResizable(true);
    m_content = new QWidget(scroll);
    m_content->setObjectName(QStringLiteral("PageContent"));
    setStyleSheet(QStringLiteral("QWidget#PageContent{background: transparent;}"));
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    const QMargins panelMargins = skin->GetMargins(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::TIME_FLDSET_CONTENT_MARGINS);

    // Current time.
    m_panels[0] = new BorvFieldSet(m_content);
    auto *clockBox = new QWidget(m_panels[0]);
    auto *clockLayout = new QHBoxLayout(clockBox);
    clockLayout->setContentsMargins(panelMargins);
    m_clockLabel = new BorvElideLabel(clockBox);
    m_clockLabel->setTextFormat(Qt::PlainText);
    m_clockLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    clockLayout->addWidget(m_clockLabel);
    InitFldset(m_panels[0], clockBox, true);

    // Time zone.
    m_panels[1] = new BorvFieldSet(m_content);
    auto *zoneBox = new QWidget(m_panels[1]);
    auto *zoneLayout = new QHBoxLayout(zoneBox);
    zoneLayout->setContentsMargins(panelMargins);
    zoneLayout->setSpacing(0);
    m_zoneLabel = Label(zoneBox);
    m_zone = new BorvComboBox(zoneBox);
    m_zone->setFixedWidth(SkinInt(SKIN_SYSTEM::FIELD_WIDTH));
    zoneLayout->addWidget(m_zoneLabel);
    zoneLayout->addWidget(m_zone);
    zoneLayout->addStretch();
    InitFldset(m_panels[1], zoneBox, true);

    // Time setting.
    m_panels[2] = new BorvFieldSet(m_content);
    auto *settingBox = new QWidget(m_panels[2]);
    auto *grid = new QGridLayout(settingBox);
    grid->setContentsMargins(panelMargins);
    grid->setVerticalSpacing(SkinInt(SKIN_SYSTEM::TIME_VER_SPACING));
    grid->setHorizontalSpacing(0);
    grid->setColumnMinimumWidth(0, SkinInt(SKIN_SYSTEM::LEFT_PADDING));
    grid->setColumnMinimumWidth(1, SkinInt(SKIN_SYSTEM::LABEL_WIDTH));
    grid->setColumnMinimumWidth(2, SkinInt(SKIN_SYSTEM::FIELD_WIDTH));
    grid->setColumnStretch(3, 1);
    m_manual = new BorvRadioButton(settingBox);
    m_ntp = new BorvRadioButton(settingBox);
    m_dateLabel = Label(settingBox);
    m_date = new BorvDateField(settingBox);
    m_date->setFixedWidth(SkinInt(SKIN_SYSTEM::FIELD_WIDTH));
    m_timeLabel = Label(settingBox);
    auto *timeRow = new QHBoxLayout();
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(SkinInt(SKIN_SYSTEM::TIME_MANUAL_SPACING));
    m_times[0] = TimeField(settingBox, TIME_FIELD_HOUR, "H");
    m_times[1] = TimeField(settingBox, TIME_FIELD_MINUTE, "i");
    m_times[2] = TimeField(settingBox, TIME_FIELD_SECOND, "s");
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            timeRow->addWidget(new QLabel(QStringLiteral(":"), settingBox));
        }
        timeRow->addWidget(m_times[i], 1);
    }
    auto *timeBox = new QWidget(settingBox);
    timeBox->setFixedWidth(SkinInt(SKIN_SYSTEM::FIELD_WIDTH));
    // Installing the layout makes timeBox the parent of the three fields and the ":" labels, which
    // were created as children of settingBox. The fixed width set on timeBox then holds for the
    // whole row.
    timeBox->setLayout(timeRow);
    m_serverLabel = Label(settingBox);
    m_server = new BorvEditableComboBox(settingBox);
    m_server->setEditable(true);
    auto *serverEdit = new BorvLineEdit(m_server, VTYPE_NONE, false, 0);
    serverEdit->SetKbdType(KBD_TYPE_HOST);
    serverEdit->setFixedHeight(SkinInt(SKIN_SYSTEM::INLINE_LINEEDIT_HEIGHT));
    // The combo box takes ownership of the edit. RefuseEmptyServer gets it back through lineEdit()
    // and a cast to BorvLineEdit, so another edit type here would switch that check off.
    m_server->setLineEdit(serverEdit);
    m_server->EnableCheckText(false);
    for (const char *server : kServers) {
        // The name is stored as the item's data as well as its text, because ApplyTimeInfo looks
        // up the server's value by data.
        m_server->addItem(QString::fromLatin1(server), QString::fromLatin1(server));
    }
    m_server->setFixedWidth(SkinInt(SKIN_SYSTEM::FIELD_WIDTH));
    m_updateNow = new BorvButton(settingBox);
    grid->addWidget(m_manual, 0, 0, 1, 3);
    grid->addWidget(m_dateLabel, 1, 0, 1, 2);
    grid->addWidget(m_date, 1, 2);
    grid->addWidget(m_timeLabel, 2, 0, 1, 2);
    grid->addWidget(timeBox, 2, 2);
    grid->addWidget(m_ntp, 3, 0, 1, 3);
    grid->addWidget(m_serverLabel, 4, 0, 1, 2);
    grid->addWidget(m_server, 4, 2);
    grid->addWidget(m_updateNow, 5, 1, Qt::AlignLeft);
    InitFldset(m_panels[2], settingBox, true);

    m_failed = new SysLoadFailedPanel(QString(), m_content);
    m_failed->hide();

    auto *contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(skin->GetMargins(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::AREA_LAYOUT_MARGIN));
    for (BorvFieldSet *panel : m_panels) {
        contentLayout->addWidget(panel);
        // The panels stay hidden until ApplyTimeInfo has read a good reply, so empty fields are
        // not shown as if they were the server's settings. Until then the failure panel can take
        // their place.
        panel->hide();
    }
    contentLayout->addWidget(m_failed);
    contentLayout->addStretch();
    // The content's layout must be set before this call: Qt does not show a scroll area's widget
    // whose layout is added afterwards.
    scroll->setWidget(m_content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_bottomBar);

    // Over the whole app window; over the tab alone when it stands on its own (the gallery).
    BorvAppWindow *appWindow = GetAppWindow(this);
    // The window is looked up once, here, so the tab must already sit in its app window when it is
    // built for the mask to cover all of it.
    m_syncMask = new BorvLoadingMask(appWindow ? static_cast<QWidget *>(appWindow) : this);
    m_syncMask->hide();

    connect(m_manual, &QAbstractButton::toggled, this, &SysTimeWidget::EnableByMode);
    connect(m_ntp, &QAbstractButton::toggled, this, &SysTimeWidget::EnableByMode);
    connect(m_updateNow, &QPushButton::clicked, this, &SysTimeWidget::SlotNtpUpdate);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QPushButton::clicked, this, &SysTimeWidget::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QPushButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    connect(m_clock, &QTimer::timeout, this, &SysTimeWidget::SlotUpdateCurTime);
    // Retry repeats the first load. The failure panel is hidden first, which also lets showEvent
    // ask for the mask again if the tab is shown while this request is under way.
    connect(m_failed, &SysLoadFailedPanel::SigRetry, this, [this] {
        m_failed->hide();
        m_bottomBar->SlotShowStatus(STATUS_LOADING);
        LoadTimeInfo(false);
    });

    // Nothing can be edited before the settings are in. ApplyTimeInfo enables the zone and the two
    // mode buttons itself and leaves the other fields to EnableByMode.
    m_date->setEnabled(false);
    for (BorvTimeField *field : m_times) {
        field->setEnabled(false);
    }
    m_server->setEnabled(false);
    m_updateNow->setEnabled(false);
    m_zone->setEnabled(false);
    m_manual->setEnabled(false);
    m_ntp->setEnabled(false);
}

// Reads both buttons instead of using the signal's argument, since toggled of either one leads
// here. With neither checked, as before the first load, the fields of both modes are disabled.
void SysTimeWidget::EnableByMode()
{
    const bool manual = m_manual->isChecked();
    m_date->setEnabled(manual);
    for (BorvTimeField *field : m_times) {
        field->setEnabled(manual);
    }
    m_server->setEnabled(m_ntp->isChecked());
    m_updateNow->setEnabled(m_ntp->isChecked());
}

void SysTimeWidget::RetranslateUi()
{
    // The texts are first set by ApplyTimeInfo, which clears m_notLoaded before it calls this; in
    // the other order the panels would appear without titles.
    if (m_notLoaded || !m_content) {
        return;
    }
    m_bottomBar->RetranslateUi();
    m_panels[0]->SetTitle(StrTable::LoadStr(StrTable::localdisplay_time_now));
    m_panels[1]->SetTitle(StrTable::LoadStr(StrTable::lumenbox_time_zone_title));
    m_panels[2]->SetTitle(StrTable::LoadStr(StrTable::localdisplay_time_setting));
    m_zoneLabel->setText(LoadStrColon(StrTable::vtry_common_time_zone));
    m_manual->setText(StrTable::LoadStr(StrTable::localdisplay_time_manual));
    m_ntp->setText(StrTable::LoadStr(StrTable::system_ntpdate_enable));
    m_dateLabel->setText(LoadStrColon(StrTable::event_date));
    m_timeLabel->setText(LoadStrColon(StrTable::vtry_common_time));
    m_serverLabel->setText(LoadStrColon(StrTable::system_ntpdate_server));
    m_updateNow->setText(StrTable::LoadStr(StrTable::localdisplay_ntp_updatenow));
    m_failed->RetranslateUi();
}

// The fields that Revert and CommitChange handle together. The list holds plain widget pointers,
// so callers check m_content first. A new editable field belongs here and also in IsDirty, or its
// edits would be reverted but not noticed.
QList<BorvRevertable *> SysTimeWidget::Revertables() const
{
    return {m_manual, m_ntp, m_zone, m_date, m_server, m_times[0], m_times[1], m_times[2]};
}

bool SysTimeWidget::IsDirty()
{
    if (m_notLoaded || !m_content) {
        return false;
    }
    if (m_zone->IsDirty() || m_manual->IsDirty() || m_ntp->IsDirty()) {
        return true;
    }
    // Just the fields of the chosen mode count. A date set by hand before switching to the time
    // server does not make the tab dirty by itself; the zone and the mode are compared in both
    // modes.
    if (m_manual->isChecked()) {
        return m_date->IsDirty() || m_times[0]->IsDirty() || m_times[1]->IsDirty() || m_times[2]->IsDirty();
    }
    return m_server->IsDirty();
}

void SysTimeWidget::Revert()
{
    if (!m_content) {
        return;
    }
    for (BorvRevertable *revertable : Revertables()) {
        revertable->Revert();
    }
}

void SysTimeWidget::CommitChange()
{
    if (!m_content) {
        return;
    }
    for (BorvRevertable *revertable : Revertables()) {
        revertable->CommitChange();
    }
}

void SysTimeWidget::SlotReset()
{
    Revert();
}

void SysTimeWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // While the first load is pending, each show asks for the loading mask again. Once the failure
    // panel is up no request is under way, and a mask would cover its retry button.
    if (m_notLoaded && m_content && m_failed->isHidden()) {
        emit SigMask(false);
    }
}

QString SysTimeWidget::ProductName() const
{
    BorvSessionData *session = GlobalStore::GetSession();
    return session ? session->GetStrData(QStringLiteral("PRODUCT_NAME"), QString()) : QString();
}

// ---- loading --------------------------------------------------------------------------------

void SysTimeWidget::LoadTimeInfo(bool blChangeTime)
{
    emit SigMask(false);
    // The flag goes with the request and tells ApplyTimeInfo whether to leave the time fields
    // alone: true after a save in which the user set the date or time, false for the first load
    // and its retry.
    Send("TimeGet", Json::Value(Json::objectValue), QSharedPointer<Destructible>(new ChangeTimeInfo(blChangeTime)),
         &SysTimeWidget::LoadTimeInfoBack);
}

void SysTimeWidget::LoadTimeInfoBack(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible> owner)
{
    auto *info = dynamic_cast<ChangeTimeInfo *>(owner.data());
    if (!info) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Dynamic cast failed");
        m_bottomBar->SlotClearStatus();
        emit SigUnmask();
        return;
    }
    ApplyTimeInfo(ok, data, info->IsChangeTime());
}

void SysTimeWidget::ShowLoadFailed(const QString &reason)
{
    // Nothing was ever shown: the tab says so and offers to ask again.
    if (m_notLoaded) {
        m_failed->SetMessage(reason);
        m_failed->show();
    }
}

// Puts a reply on screen. An error or a malformed reply changes no field. All three outcomes end
// in the common tail, which removes the mask and settles the status bar.
void SysTimeWidget::ApplyTimeInfo(bool ok, const Json::Value &data, bool changeTime)
{
    // Does nothing when the widgets exist. It lets a reply be applied to a tab that Init has not
    // built yet.
    BuildUi();
    SysTimeSettings settings;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Failed to load time information.");
        ShowLoadFailed(GetErrorMsg(data));
    } else if (!SysTimeReader::Read(data, settings)) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Response is not an array.");
        ShowLoadFailed(StrTable::LoadStr(StrTable::vtry_common_error_system));
    } else {
        m_failed->hide();
        m_zone->clear();
        for (const SysTimeZone &zone : settings.zones) {
            m_zone->addItem(zone.display, zone.value);
        }
        // After a save of a hand-set time the fields keep what the user sent, and m_curTime below
        // is built from them. If 13:45:07 was saved, the clock goes on from 13:45:07 with the
        // reply's date, whatever time the reply carries.
        if (!changeTime) {
            m_times[0]->setCurrentIndex(settings.hour);
            m_times[1]->setCurrentIndex(settings.minute);
            m_times[2]->setCurrentIndex(settings.second);
        }
        const int server = m_server->findData(settings.server, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (server >= 0) {
            m_server->setCurrentIndex(server);
        } else {
            // A server outside the three presets is shown as free text. The index is cleared
            // first, because changing it also rewrites the edit's text.
            m_server->setCurrentIndex(-1);
            m_server->setEditText(settings.server);
        }
        const QDate date = SysTimeReader::ParseDate(settings.date);
        m_date->SetDate(date);
        // The zones were refilled above, so the selection has to be found again by value. An
        // unknown zone gives index -1, nothing chosen, and GetForm then sends an empty timezone.
        m_zone->setCurrentIndex(
            m_zone->findData(settings.timezone, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_manual->setEnabled(true);
        m_ntp->setEnabled(true);
        m_zone->setEnabled(true);
        if (settings.manual) {
            m_manual->setChecked(true);
        } else {
            m_ntp->setChecked(true);
        }
        // Needed although toggled is connected to it: on a reload in the same mode setChecked
        // changes nothing and emits no signal.
        EnableByMode();
        for (BorvFieldSet *panel : m_panels) {
            panel->show();
        }
        using namespace SysTimeWidgetFile;
        // An invalid date makes the whole clock invalid: the label keeps its text, and later ticks
        // do nothing.
        m_curTime = date.isValid() ? QDateTime(date, QTime(PartValue(m_times[0], 3600), PartValue(m_times[1], 60),
                                                           PartValue(m_times[2], 1)))
                                   : QDateTime();
        emit SigNewCurTime(m_curTime);
        m_notLoaded = false;
        // Makes the loaded values the baseline that IsDirty compares with and Revert returns to.
        // It must follow the last change to a field, or the fresh settings would count as the
        // user's edits.
        CommitChange();
        RetranslateUi();
        if (m_curTime.isValid()) {
            m_clockLabel->setText(DateTimeFormatter::HasCrvmSetting()
                                      ? DateTimeFormatter::DateTime2DateTimeSecStr(m_curTime, false)
                                      : SysTimeReader::PlainClockText(m_curTime));
        }
    }
    emit SigUnmask();
    // Set by SaveTimeSetting, so the reload after a save ends with "applied" instead of an empty
    // status bar. Cleared here, so it serves one reload.
    if (m_appliedAfterReload) {
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        m_appliedAfterReload = false;
    } else {
        m_bottomBar->SlotClearStatus();
    }
}

void SysTimeWidget::SlotUpdateCurTime()
{
    if (!m_curTime.isValid()) {
        return;
    }
    // The clock is counted locally, one interval per tick, without asking the server again.
    // Passing midnight moves the date too, since date and time are advanced as one value.
    m_curTime = m_curTime.addMSecs(kClockMs);
    m_clockLabel->setText(DateTimeFormatter::HasCrvmSetting()
                              ? DateTimeFormatter::DateTime2DateTimeSecStr(m_curTime, false)
                              : SysTimeReader::PlainClockText(m_curTime));
    FollowClock();
}

void SysTimeWidget::FollowClock()
{
    // The greyed date and time of the time-server mode show the server's time as it runs, as the
    // clock above does; once the user has set one by hand, it stays as set.
    if (m_manual->isChecked() || !m_curTime.isValid()) {
        return;
    }
    QList<BorvRevertable *> fields{m_date};
    for (BorvTimeField *field : m_times) {
        fields << field;
    }
    // One edited field stops the update of all four, so a tick never mixes the user's hour with
    // the clock's minute.
    for (BorvRevertable *field : qAsConst(fields)) {
        if (field->IsDirty()) {
            return;
        }
    }
    const QTime time = m_curTime.time();
    m_date->SetDate(m_curTime.date());
    m_times[0]->setCurrentIndex(time.hour());
    m_times[1]->setCurrentIndex(time.minute());
    m_times[2]->setCurrentIndex(time.second());
    // Without this commit the tick's own change would look like a user's edit: the next tick would
    // find a dirty field and stop following.
    for (BorvRevertable *field : qAsConst(fields)) {
        field->CommitChange();
    }
}

QString SysTimeWidget::GetClockText() const
{
    return m_clockLabel ? m_clockLabel->GetCompleteText() : QString();
}

// ---- saving ---------------------------------------------------------------------------------

SysTimeForm SysTimeWidget::GetForm() const
{
    using namespace SysTimeWidgetFile;
    SysTimeForm form;
    form.timezone = m_zone->currentIndex() >= 0 ? m_zone->currentData().toString() : QString();
    form.manual = m_manual->isChecked();
    form.date = m_date->GetDate();
    form.hour = PartValue(m_times[0], 3600);
    form.minute = PartValue(m_times[1], 60);
    form.second = PartValue(m_times[2], 1);
    // Reads the dirty state, so it has a meaning only before CommitChange. SaveTimeSetting
    // therefore stores it with the request, and the handler, which commits, takes it from there.
    form.changeTime = m_date->IsDirty() || m_times[0]->IsDirty() || m_times[1]->IsDirty() || m_times[2]->IsDirty();
    form.server = SysTimeReader::ServerValue(m_server->currentText(), m_server->currentData());
    return form;
}

void SysTimeWidget::SlotSave()
{
    if (!IsDirty()) {
        m_bottomBar->SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (RefuseEmptyServer()) {
        return;
    }
    // The resend counters start again here, at the user's action. Resetting them in
    // SaveTimeSetting or DoNtpSync would undo the limit, because each resend runs through those
    // methods.
    m_saveResends = 0;
    m_syncResends = 0;
    if (m_ntp->isChecked()) {
        // In time-server mode the settings are saved only after the server has been reached. If
        // the sync fails, nothing is saved and the edits stay in the form.
        DoNtpSync(true);
    } else {
        SaveTimeSetting();
    }
}

// Runs for a direct save, after a successful sync and for each resend. The form is read anew each
// time, so a resend sends what the fields hold at that moment.
void SysTimeWidget::SaveTimeSetting()
{
    const SysTimeForm form = GetForm();
    Json::Value params(Json::objectValue);
    params["TimeSetting"] = SysTimeReader::TimeSetting(form);
    emit SigMask(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    m_appliedAfterReload = true;
    Send("TimeSet", params, QSharedPointer<Destructible>(new ChangeTimeInfo(form.manual && form.changeTime)),
         &SysTimeWidget::SaveTimeSettingBack);
}

void SysTimeWidget::SaveTimeSettingBack(bool ok, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible> owner)
{
    auto *info = dynamic_cast<ChangeTimeInfo *>(owner.data());
    if (!info) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "failed to cast ChangeTimeInfo");
        m_appliedAfterReload = false;
        m_bottomBar->SlotClearStatus();
        emit SigUnmask();
        return;
    }
    if (ok) {
        m_saveResends = 0;
        // What was sent is what the server holds now: the tab is clean from here, also while the
        // reload that follows is on its way (a Close then asks nothing).
        CommitChange();
        emit SigSaveDone();
        LoadTimeInfo(info->IsChangeTime());
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_DEBUG, "Success to save time setting.");
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    if (!SysTimeReader::Answered(data) && m_saveResends < kResendLimit) {
        // No answer at all (the connection dropped): ask again after a while, masked meanwhile.
        ++m_saveResends;
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Save time failed, retry");
        Schedule(kResendDelayMs, [this] { SaveTimeSetting(); });
        return;
    }
    // A refusal is the server's answer: asking again would get the same. The tab says why (the
    // server's words, else its code's text) and keeps the form as it is.
    VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Save time failed after %d tries", m_saveResends + 1);
    m_saveResends = 0;
    // Taken back because no reload follows a refusal; left set, the next load would end by
    // reporting a save that did not happen.
    m_appliedAfterReload = false;
    m_bottomBar->SlotClearStatus();
    emit SigUnmask();
    // The text comes from the reply, so it is escaped to show characters such as "<" as they are
    // instead of as markup.
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data).toHtmlEscaped(), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}

// ---- synchronising --------------------------------------------------------------------------

bool SysTimeWidget::RefuseEmptyServer()
{
    auto *edit = qobject_cast<BorvLineEdit *>(m_server->lineEdit());
    // The server counts in time-server mode only, so manual mode passes whatever the edit holds.
    // True means the action was refused and the user has been shown why; callers then just return.
    if (!m_ntp->isChecked() || !edit || edit->Validate() == REASON_NONE) {
        return false;
    }
    BorvInvalidField::Reveal(edit);
    m_bottomBar->SlotShowWarning(BorvInvalidField::Message(edit), BorvStatusWidget::kStatusShowMs);
    return true;
}

void SysTimeWidget::SlotNtpUpdate()
{
    if (RefuseEmptyServer()) {
        return;
    }
    m_syncResends = 0;
    m_saveResends = 0;
    // Edits waiting in the form are saved once the sync succeeds; a clean form is only
    // synchronised. The save counter is reset above for that possible save.
    DoNtpSync(IsDirty());
}

void SysTimeWidget::DoNtpSync(bool blSaveAfter)
{
    // Kept in a member too, because a resend has to know whether a save was to follow: SyncNtpBack
    // copies it into the delayed step, which builds a new holder.
    m_syncSaveAfter = blSaveAfter;
    QString text = StrTable::LoadStr(StrTable::system_ntp_update_progress);
    text.replace(QLatin1String("{0}"), ProductName()).replace(QLatin1String("{1}"), m_server->currentText());
    m_syncMask->SetText(text);
    m_syncMask->Show(true);
    Json::Value params(Json::objectValue);
    params["server"] = SysTimeReader::ServerValue(m_server->currentText(), m_server->currentData()).toStdString();
    QSharedPointer<Destructible> owner;
    if (blSaveAfter) {
        owner.reset(new ObjectActionHolder<SysTimeWidget>(this, &SysTimeWidget::SaveTimeSetting));
    }
    Send("SyncNtp", params, owner, &SysTimeWidget::SyncNtpBack);
}

void SysTimeWidget::SyncNtpBack(bool ok, const Json::Value &data, const Json::Value &,
                                QSharedPointer<Destructible> owner)
{
    m_syncMask->Hide();
    m_bottomBar->SlotClearStatus();
    const QString server = m_server->currentText();
    if (ok) {
        m_syncResends = 0;
        QString text = StrTable::LoadStr(StrTable::localdisplay_ntp_update_success);
        m_bottomBar->SlotShowSuccess(text.replace(QLatin1String("{0}"), server), kSyncSuccessMs);
        // A sync without a save has a null owner; the cast then gives null and nothing more runs.
        // With one, the action calls SaveTimeSetting, which replaces the success message with the
        // saving status, so it comes last.
        if (auto *action = dynamic_cast<ActionHolderBase *>(owner.data())) {
            action->DoAction();
        }
        return;
    }
    if (!SysTimeReader::Answered(data) && m_syncResends < kResendLimit) {
        // No answer at all (the connection dropped): ask again after a while, masked meanwhile.
        ++m_syncResends;
        // The mask was taken down at the top of this handler, as every other outcome needs. It
        // goes up again here so that the window stays covered during the delay.
        m_syncMask->Show(true);
        const bool saveAfter = m_syncSaveAfter;
        Schedule(kResendDelayMs, [this, saveAfter] { DoNtpSync(saveAfter); });
        return;
    }
    m_syncResends = 0;
    VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Failed to sync time with NTP.");
    QString text = StrTable::LoadStr(StrTable::localdisplay_ntp_update_failed);
    text.replace(QLatin1String("{0}"), ProductName()).replace(QLatin1String("{1}"), server);
    BorvMsgWidget::ShowMsgBox(this, text.toHtmlEscaped(), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}
