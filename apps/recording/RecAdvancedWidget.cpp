/*
 * Builds a settings page on its first show, loads and saves its values through the server, and
 * starts, stops and follows a re-index run. GetSettingWebAPI leads to GetCallback, which fills and
 * commits the fields; SlotSave leads through SaveSettingWebAPI to SaveCallback, which commits
 * again on success. IsDirty compares the fields with that committed state. The re-index button
 * leads to ReindexBack, after which SlotLoadProgress, LoadProgressBack and a timer form a loop
 * that lasts while a run is reported. The widgets exist only once m_uiBuilt is set.
 */
#include "apps/recording/RecAdvancedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include <json/json.h>

#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace RecAdvancedWidgetFile {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 65535;

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, key);
}

QMargins ContentMargins()
{
    return GetSkinInstance()->GetMargins(SKIN_MODULE::RECORDING, SKIN_RECORDING::ADVANCE_FLDSET_CONTENT_MARGINS);
}

QSharedPointer<BorvWebApiCallback> Adapter(RecAdvancedWidget *widget,
                                           void (RecAdvancedWidget::*member)(bool, const Json::Value &,
                                                                              const Json::Value &,
                                                                              QSharedPointer<Destructible>))
{
    return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecAdvancedWidget>(widget, member));
}

}  // namespace RecAdvancedWidgetFile

RecAdvancedWidget::RecAdvancedWidget(QWidget *parent) : QWidget(parent)
{
    m_progressTimer = new QTimer(this);
    // Single shot, so the next poll is timed from a reply and not from the previous poll;
    // LoadProgressBack restarts it.
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(kPollMs);
    connect(m_progressTimer, &QTimer::timeout, this, &RecAdvancedWidget::SlotLoadProgress);
    setStyleSheet(QStringLiteral("QLabel#ReindexResult{color: ") +
                  GetSkinInstance()->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::REINDEX_LABEL_COLOR).name() +
                  QStringLiteral(";}"));
}

// An id above zero means a request in flight, which would otherwise outlast the widget it reports
// to.
RecAdvancedWidget::~RecAdvancedWidget()
{
    if (m_reindexReqId > 0) {
        AbortReq(m_reindexReqId);
    }
    if (m_progressReqId > 0) {
        AbortReq(m_progressReqId);
    }
}

void RecAdvancedWidget::SetPollInterval(int ms)
{
    m_progressTimer->setInterval(ms);
}

bool RecAdvancedWidget::IsPolling() const
{
    // The single-shot timer is inactive while its request is under way, so the timer alone would
    // report a pause in each round.
    return m_progressTimer->isActive() || m_progressReqId > 0;
}

void RecAdvancedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The widgets are built once, on the first show, and the load must follow because it uses the
    // bottom bar. Later shows only refresh texts.
    if (!m_uiBuilt) {
        InitUI();
        GetSettingWebAPI();
    }
    RetranslateUi();
}

void RecAdvancedWidget::RetranslateUi()
{
    if (!m_uiBuilt) {
        return;
    }
    m_bottomBar->RetranslateUi();
    // InitUI leaves this title and the check box text unset, so they come from here on the first
    // show as well.
    m_rotateSet->SetTitle(StrTable::LoadStr(StrTable::event_rotation_settings));
    m_rotateCheck->setText(QStringLiteral("%1 (%2):").arg(StrTable::LoadStr(StrTable::event_force_rotate_free_size),
                                                          StrTable::LoadStr(StrTable::vtry_common_size_gb)));
}

QString RecAdvancedWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_EVENT, QStringLiteral("recording_advanced"));
}

// ---- Building ---------------------------------------------------------------------------------

void RecAdvancedWidget::InitUI()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &RecAdvancedWidget::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    InitRotateSetting();
    InitReindexSetting();
    InitSuffixSetting();
    const int spacing = GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_SPACING);
    for (BorvFieldSet *set : {m_rotateSet, m_reindexSet, m_formatSet}) {
        m_mainLayout->addWidget(set);
        m_mainLayout->addSpacing(spacing);
    }
    m_mainLayout->addStretch(1);
    m_mainLayout->addWidget(m_bottomBar);
    // Changes announced by the task queue reload the settings through SlotRefresh, if the manager
    // exists.
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        connect(tasks, &TaskQueueMgr::SigRecSettingChanged, this, &RecAdvancedWidget::SlotRefresh);
    }
    // Set last, because the other methods take it as proof that the widget pointers are set.
    m_uiBuilt = true;
}

void RecAdvancedWidget::InitFieldSet(BorvFieldSet *fieldSet, QWidget *content)
{
    if (!fieldSet) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "field set for init is null");
        return;
    }
    if (!content) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "content for field set is null");
        return;
    }
    InitFldset(fieldSet, content, true);
}

void RecAdvancedWidget::InitRotateSetting()
{
    using namespace RecAdvancedWidgetFile;
    m_rotateSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(ContentMargins());
    m_rotateCheck = new BorvCheckBox(content);
    m_rotateCheck->setMinimumWidth(Geo(SKIN_RECORDING::ADVANCE_LABEL_MIN_WIDTH));
    m_rotateSize = new BorvLineEdit(content, VTYPE_NUMBER, false, 0);
    m_rotateSize->SetIntRange(kMinSize, kMaxSize);
    m_rotateSize->setFixedWidth(Geo(SKIN_RECORDING::ADVANCE_ROTATE_FIXED_WIDTH));
    // Starts disabled to match the unchecked box, since SlotUpdateRotateSizeUi runs only on a
    // toggle or after a load.
    m_rotateSize->setEnabled(false);
    m_rotateInfo = new BorvInfoIcon(content);
    m_rotateInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::event_rotation_settings_tip2)));
    m_rotateInfo->setEnabled(true);
    row->addWidget(m_rotateCheck);
    row->addWidget(m_rotateSize);
    row->addWidget(m_rotateInfo);
    row->addStretch(1);
    m_rotateCheck->setChecked(false);
    connect(m_rotateCheck, &QAbstractButton::toggled, this, &RecAdvancedWidget::SlotUpdateRotateSizeUi);
    InitFieldSet(m_rotateSet, content);
}

void RecAdvancedWidget::InitReindexSetting()
{
    using namespace RecAdvancedWidgetFile;
    m_reindexSet = new BorvFieldSet(this);
    m_reindexSet->SetTitle(StrTable::LoadStr(StrTable::vtry_reindex_evt_index));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(4);
    column->setContentsMargins(ContentMargins());
    // A plain wrapping label: the tip runs over more than one line and must show whole.
    m_reindexTip = new QLabel(StrTable::LoadStr(StrTable::vtry_reindex_evt_index_tip), content);
    m_reindexTip->setWordWrap(true);
    column->addWidget(m_reindexTip);
    auto *row = new QHBoxLayout;
    row->setSpacing(Geo(SKIN_RECORDING::ADVANCE_REINDEX_BUTTON_INFO_SPACING));
    row->setContentsMargins(0, 0, 0, 0);
    m_reindexBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_reindex_start), content);
    m_resultLabel = new BorvElideLabel(content);
    // The name has to match the QLabel#ReindexResult rule in the constructor's style sheet, or the
    // label loses its colour.
    m_resultLabel->setObjectName(QStringLiteral("ReindexResult"));
    m_resultLabel->clear();
    row->addWidget(m_reindexBtn);
    row->addWidget(m_resultLabel);
    row->addStretch(1);
    column->addLayout(row);
    connect(m_reindexBtn, &QAbstractButton::clicked, this, &RecAdvancedWidget::SlotStartStopReindex);
    InitFieldSet(m_reindexSet, content);
}

void RecAdvancedWidget::InitSuffixSetting()
{
    using namespace RecAdvancedWidgetFile;
    m_formatSet = new BorvFieldSet(this);
    m_formatSet->SetTitle(StrTable::LoadStr(StrTable::event_event_download_format));
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setSpacing(4);
    row->setContentsMargins(ContentMargins());
    m_formatLabel = new BorvElideLabel(LoadStrColon(StrTable::vtry_common_file_format), content);
    m_formatLabel->setFixedWidth(Geo(SKIN_RECORDING::ADVANCE_RECFORMAT_LABEL_WIDTH));
    m_formatLabel->setWordWrap(true);
    m_formatBox = new BorvComboBox(content);
    // Text and data must stay the same string: GetCallback finds the entry by its text, while
    // SaveParams sends the data.
    m_formatBox->addItem(QStringLiteral(".mp4"), QStringLiteral(".mp4"));
    m_formatBox->addItem(QStringLiteral(".avi"), QStringLiteral(".avi"));
    m_formatBox->setFixedWidth(Geo(SKIN_RECORDING::ADVANCE_RECFORMAT_CMB_WIDTH));
    row->addWidget(m_formatLabel);
    row->addWidget(m_formatBox);
    row->addStretch(1);
    InitFieldSet(m_formatSet, content);
}

// ---- Revertable -------------------------------------------------------------------------------

void RecAdvancedWidget::Reset() {}

bool RecAdvancedWidget::IsDefault()
{
    return true;
}

void RecAdvancedWidget::Revert()
{
    if (!m_uiBuilt) {
        return;
    }
    m_rotateCheck->Revert();
    m_rotateSize->Revert();
    m_formatBox->Revert();
}

void RecAdvancedWidget::CommitChange()
{
    if (!m_uiBuilt) {
        return;
    }
    m_rotateCheck->CommitChange();
    m_rotateSize->CommitChange();
    m_formatBox->CommitChange();
}

// The size counts only while its field is enabled. With a checked box and 20 committed, typing 50
// and then clearing the box puts 20 back, and only the check box is left as a change.
bool RecAdvancedWidget::IsDirty()
{
    if (!m_uiBuilt) {
        return false;
    }
    return m_rotateCheck->IsDirty() || (m_rotateSize->isEnabled() && m_rotateSize->IsDirty()) ||
           m_formatBox->IsDirty();
}

// ---- Settings ---------------------------------------------------------------------------------

void RecAdvancedWidget::GetSettingWebAPI()
{
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("LoadAdvanced"), 4, 0,
               Json::Value(Json::objectValue),
               RecAdvancedWidgetFile::Adapter(this, &RecAdvancedWidget::GetCallback));
}

void RecAdvancedWidget::GetCallback(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // The level is tested first so that the reply is not turned into text when that level is off.
    if (VTRY_LOG_ENABLED(LOG_CATEG_REC, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG3, "Get record advance setting callback, response = '%s'",
                 VTRYJson::WriteRedacted(data).c_str());
    }
    if (success) {
        m_rotateCheck->setChecked(JsonIn(data, "enableForceRotate", false));
        // A reply without this member shows 0, which lies below kMinSize; Validate looks at it
        // when the box is checked.
        m_rotateSize->setText(QString::number(JsonIn(data, "forceRotateSize", 0LL)));
        m_formatBox->setCurrentIndex(m_formatBox->findText(QString::fromStdString(JsonIn(data, "downloadFormat", ""))));
        // Commit before the size field is updated: with the box off, SlotUpdateRotateSizeUi
        // reverts the size, and it must go back to the value just loaded, not the one before it.
        CommitChange();
        // Called directly because setChecked emits toggled only when the state changes; a box that
        // was off and stays off would skip it.
        SlotUpdateRotateSizeUi(m_rotateCheck->isChecked());
        UpdateReindexProgress(data);
    } else {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "GetCallback: WebApi error.");
    }
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
}

// A disabled field must not keep an error mark or an unsaved text, so switching off clears the
// first and restores the committed size.
void RecAdvancedWidget::SlotUpdateRotateSizeUi(bool blChecked)
{
    m_rotateSize->setEnabled(blChecked);
    if (blChecked) {
        m_rotateSize->Validate();
    } else {
        m_rotateSize->SetLegal(true);
        m_rotateSize->Revert();
    }
}

void RecAdvancedWidget::SlotRefresh()
{
    // A reload overwrites the fields, so it is skipped while there are unsaved edits; a hidden
    // page is not reloaded either.
    if (isVisible() && !IsDirty()) {
        GetSettingWebAPI();
    }
}

void RecAdvancedWidget::SlotSave()
{
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE);
        return;
    }
    // A disabled size field is not checked, so an unusable stored size cannot block saving the
    // format.
    if (m_rotateSize->isEnabled() && m_rotateSize->Validate() != REASON_NONE) {
        BorvInvalidField::Reveal(m_rotateSize);
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(m_rotateSize));
        return;
    }
    SaveSettingWebAPI();
}

// The size goes out as the text of the field, "20" rather than 20, and also when the check box is
// off; then it is the last committed size.
Json::Value RecAdvancedWidget::SaveParams() const
{
    Json::Value params(Json::objectValue);
    params["enableForceRotate"] = m_rotateCheck->isChecked();
    params["forceRotateSize"] = m_rotateSize->text().toStdString();
    params["downloadFormat"] = m_formatBox->currentData().toString().toStdString();
    return params;
}

void RecAdvancedWidget::SaveSettingWebAPI()
{
    const Json::Value params = SaveParams();
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    if (VTRY_LOG_ENABLED(LOG_CATEG_REC, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG3, "Save record advance setting, params = '%s'",
                 VTRYJson::WriteRedacted(params).c_str());
    }
    SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("ApplyAdvanced"), 4, 0, params,
               RecAdvancedWidgetFile::Adapter(this, &RecAdvancedWidget::SaveCallback));
}

void RecAdvancedWidget::SaveCallback(bool success, const Json::Value &, const Json::Value &params,
                                     QSharedPointer<Destructible>)
{
    emit SigUnmaskAll();
    if (success) {
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        // Committed only on success, so after a failure the page stays dirty and Save can be
        // pressed again.
        CommitChange();
        // Downloads take their extension from here: only a format the server accepted.
        if (BorvSessionData *session = GlobalStore::GetSession()) {
            session->SetVarData(QStringLiteral("EVT_DOWNLOAD_FORMAT"),
                                QString::fromStdString(JsonIn(params, "downloadFormat", "")));
        }
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    m_bottomBar->SlotClearStatus();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "SaveCallback: WebApi error.");
}

// ---- Re-index ---------------------------------------------------------------------------------

int RecAdvancedWidget::ProgressPercent(double progress)
{
    // Rounds to the nearest whole percent: 0.426 becomes floor(43.1) = 43. A value of 0.996
    // already gives 100, which UpdateReindexProgress takes as no run in progress.
    return static_cast<int>(std::floor(progress * 100.0 + 0.5));
}

// Stores what the reply says about the last run, then shows the progress. Returns true only while
// a run is under way, which LoadProgressBack uses to decide on another poll.
bool RecAdvancedWidget::UpdateReindexProgress(const Json::Value &data)
{
    const Json::Value *info = VTRYJson::FindMember(data, "reindexTaskInfo");
    if (!info || !info->isObject()) {
        return false;
    }
    // The three values are stored before the progress is examined, because the overload taking a
    // percentage builds its text from them.
    m_lastReindexedCnt = JsonIn(*info, "lastReindexedRecCnt", 0);
    m_lastRunTm = JsonIn(*info, "lastRunTm", 0LL);
    m_lastTaskComplete = JsonIn(*info, "lastTaskComplete", true);
    const Json::Value *progress = VTRYJson::FindMember(*info, "progress");
    // A bool is refused by itself, since read as a number true would be 1.0 and so 100 percent.
    if (!progress || !progress->isNumeric() || progress->isBool()) {
        return false;
    }
    return UpdateReindexProgress(ProgressPercent(progress->asDouble()));
}

// Draws the two states of the button and label. Percentages 0 to 99 mean a run: 43 shows the
// progress text and the stop caption. Others, such as 100 or -100, mean idle: the label shows the
// last run's result and the caption offers a start.
bool RecAdvancedWidget::UpdateReindexProgress(int percent)
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG3, "Update reindex progress, percentage = '%d', count = '%d', time = '%lld'",
             percent, m_lastReindexedCnt, static_cast<long long>(m_lastRunTm));
    const QString progressText = QStringLiteral("%1: %2%").arg(StrTable::LoadStr(StrTable::vtry_common_progress)).arg(percent);
    QString result;
    // A run time of 0, also the value when the member is missing, means that no run is known, and
    // the label ends up empty when idle.
    if (m_lastRunTm > 0) {
        const QString when = DateTimeFormatter::Utc2DateTimeStr(m_lastRunTm, true);
        if (m_lastTaskComplete) {
            result = StrTable::LoadStr(StrTable::vtry_reindex_task_message);
            result.replace(QLatin1String("{0}"), when);
            result.replace(QLatin1String("{1}"), QString::number(m_lastReindexedCnt));
        } else {
            result = StrTable::LoadStr(StrTable::vtry_reindex_task_stopped_message);
            result.replace(QLatin1String("{0}"), when);
        }
    }
    m_reindexBtn->setEnabled(true);
    if (percent < 0 || percent > 99) {
        m_resultLabel->setText(result);
        m_reindexBtn->setText(StrTable::LoadStr(StrTable::vtry_reindex_start));
        return false;
    }
    m_resultLabel->setText(progressText);
    m_reindexBtn->setText(StrTable::LoadStr(StrTable::vtry_reindex_stop));
    return true;
}

void RecAdvancedWidget::SlotStartStopReindex()
{
    // Keeps a second click out until UpdateReindexProgress enables the button again.
    m_reindexBtn->setEnabled(false);
    // The caption is the only record of whether a run is shown, so this test and
    // UpdateReindexProgress must use the same string id.
    const bool stop = m_reindexBtn->text() == StrTable::LoadStr(StrTable::vtry_reindex_stop);
    if (m_reindexReqId > 0) {
        AbortReq(m_reindexReqId);
    }
    if (stop) {
        // A progress reply still on its way could report the old run and start the timer again, so
        // polling is ended before the stop request goes out.
        if (m_progressReqId > 0) {
            AbortReq(m_progressReqId);
        }
        m_progressReqId = 0;
        m_progressTimer->stop();
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_INFO, "Stop reindex");
    } else {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_INFO, "Start reindex");
    }
    m_reindexReqId = SendWebApi(QStringLiteral("BORV.Vantory.Recording.Reindex"),
                                stop ? QStringLiteral("Stop") : QStringLiteral("Start"), 1, 0,
                                Json::Value(Json::objectValue),
                                RecAdvancedWidgetFile::Adapter(this, &RecAdvancedWidget::ReindexBack));
}

void RecAdvancedWidget::ReindexBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_reindexReqId = 0;
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_INFO, "Start reindex back, success = '%d', response = '%s'", success ? 1 : 0,
             VTRYJson::WriteRedacted(data).c_str());
    // Runs after a failure as well, because the button was disabled at the click and a progress
    // reply is what enables it again.
    SlotLoadProgress();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsgFromCode(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
}

// Polls with the same call as GetSettingWebAPI but a different reply method, one that reads the
// re-index part alone, so a poll does not overwrite edits in the fields.
void RecAdvancedWidget::SlotLoadProgress()
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG3, "Load reindex progress");
    if (m_progressReqId > 0) {
        AbortReq(m_progressReqId);
    }
    m_progressReqId = SendWebApi(QStringLiteral("BORV.Vantory.Recording"), QStringLiteral("LoadAdvanced"), 4, 0,
                                 Json::Value(Json::objectValue),
                                 RecAdvancedWidgetFile::Adapter(this, &RecAdvancedWidget::LoadProgressBack));
}

void RecAdvancedWidget::LoadProgressBack(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_progressReqId = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_REC, LOG_LEVEL_DEBUG3)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG3, "Load reindex progress back, response = '%s'",
                 VTRYJson::WriteRedacted(data).c_str());
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "LoadProgressBack: WebApi error.");
        return;
    }
    // The loop goes on only while a run is reported: a reply with progress 0.5 starts the timer
    // again, one with 1.0 ends the polling.
    if (UpdateReindexProgress(data)) {
        m_progressTimer->start();
    }
}
