/*
 * Loads the archive settings over the web API into the fields, validates them and sends them back,
 * with VAArchiveRules converting between JSON and field values. The settings reply and the share
 * list arrive independently, so GetSettingsBack and InitShare both select the share with the help
 * of m_loadedPath, and both end by taking the result as the unchanged state. The loaded limit is a
 * pair, the MB value and the text it was shown as, and the two have to change together. A
 * successful save starts CheckMigrating, whose reply handler re-arms a timer that calls it again
 * until no migration is reported.
 */
#include "apps/videoanalytics/VAArchiveSettingsTab.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/videoanalytics/VAArchiveRules.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/camera/ShareFolderInfo.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace VAArchiveSettingsTabFile {

// Both defaults stand in the fields until a settings reply replaces them; the limit's one also
// replaces an illegal text when the limit is switched off.
const char kDefaultDays[] = "90";
const char kDefaultLimit[] = "10";

// Gives both field sets the same minimum column widths, so their labels and inputs line up
// although each has a grid of its own. Row 2 and column 3 take the spare space.
QGridLayout *Grid(QWidget *content)
{
    auto *grid = new FieldSetGridLayout(content);
    grid->setColumnMinimumWidth(
        0, GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::ARCH_PAGE_FLD_COL1_W));
    grid->setColumnMinimumWidth(
        1, GetSkinInstance()->GetInt(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::ARCH_PAGE_FLD_COL2_W));
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

}  // namespace VAArchiveSettingsTabFile

// CommitChange has to come after InitUi, which registers the revertable fields, so that the
// defaults count as the unchanged state. The settings are not loaded here: that takes a call of
// RequestSettings.
VAArchiveSettingsTab::VAArchiveSettingsTab(QWidget *parent) : QWidget(parent)
{
    InitUi();
    RetranslateUi();
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &VAArchiveSettingsTab::Save);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &VAArchiveSettingsTab::SigClose);
    connect(m_limitCheck, &QAbstractButton::toggled, this, &VAArchiveSettingsTab::SlotLimitToggled);
    // The location line and the allowed range of the size field both depend on the chosen share.
    connect(m_storageCmb, &QComboBox::currentTextChanged, this, [this] {
        UpdateSharePath();
        UpdateStorageLimit();
    });
    UpdateSharePath();
    CommitChange();

    // Single-shot, so the wait runs from a reply and not from the previous request: a slow server
    // does not get polls at a fixed beat.
    m_migrationTimer = new QTimer(this);
    m_migrationTimer->setSingleShot(true);
    m_migrationTimer->setInterval(kMigrationPollMs);
    connect(m_migrationTimer, &QTimer::timeout, this, &VAArchiveSettingsTab::CheckMigrating);

    // Created for every user, so m_shares is set once the constructor is done, but given a server,
    // refreshed and listened to for an administrator only.
    m_shares = new ShareFolderInfo(this);
    if (PrivUtils::IsAdmin()) {
        m_shares->SetCrvId(GetAppCrvId(this));
        m_shares->Refresh();
        connect(m_shares, &ShareFolderInfo::SigRefresh, this, &VAArchiveSettingsTab::InitShare);
        if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
            connect(queue, &TaskQueueMgr::SigHandleQVASettingChanged, this, &VAArchiveSettingsTab::SlotSettingChanged);
        }
    }
}

VAArchiveSettingsTab::~VAArchiveSettingsTab()
{
    // An id above 0 means a status reply is still awaited, and it has no use once the tab is gone.
    if (m_migrationReq > 0) {
        AbortReq(m_migrationReq);
    }
}

void VAArchiveSettingsTab::InitUi()
{
    using namespace VAArchiveSettingsTabFile;
    m_rotationSet = new BorvFieldSet(this);
    auto *rotation = new QWidget;
    QGridLayout *rows = Grid(rotation);
    m_daysLabel = new BorvElideLabel(rotation);
    m_daysEdit = new BorvLineEdit(rotation, VTYPE_NUMBER, false);
    m_daysEdit->SetIntRange(1, kMaxKeepDays);
    m_daysEdit->setText(QString::fromLatin1(kDefaultDays));
    m_limitCheck = new BorvCheckBox(rotation);
    m_limitEdit = new BorvLineEdit(rotation, VTYPE_NUMBER, false);
    m_limitEdit->SetIntRange(1, kMaxLimitGb, false);
    m_limitEdit->setText(QString::fromLatin1(kDefaultLimit));
    // Matches the unticked box; from here on SlotLimitToggled keeps the two in step.
    m_limitEdit->setEnabled(false);
    rows->addWidget(m_daysLabel, 0, 0);
    rows->addWidget(m_daysEdit, 0, 1);
    rows->addWidget(m_limitCheck, 1, 0);
    rows->addWidget(m_limitEdit, 1, 1);
    InitFldset(m_rotationSet, rotation, true);

    m_recordSet = new BorvFieldSet(this);
    auto *record = new QWidget;
    QGridLayout *grid = Grid(record);
    m_conditionLabel = new BorvElideLabel(record);
    m_conditionCmb = new BorvComboBox(record);
    // Each item's data equals its row (0 and 1). GetSettingsBack relies on it by using the
    // server's rotateOption as a row, while SaveParams reads the data, so a new or moved item must
    // keep the two equal.
    m_conditionCmb->addItem(StrTable::LoadStr(StrTable::camera_rotate_condition_remove), 0);
    m_conditionCmb->addItem(StrTable::LoadStr(StrTable::camera_rotate_condition_stop), 1);
    m_conditionCmb->setCurrentIndex(0);
    m_storageLabel = new BorvElideLabel(record);
    m_storageCmb = new BorvComboBox(record);
    m_storageCmb->SetEmptyText(QString());
    m_storageCmb->SetErrorText(StrTable::LoadStr(StrTable::extlang_fieldblank));
    m_migrating = new BorvSyncingWidget(record, nullptr);
    m_location = new BorvElideLabel(record);
    m_location->setTextFormat(Qt::RichText);
    grid->addWidget(m_conditionLabel, 0, 0);
    grid->addWidget(m_conditionCmb, 0, 1);
    grid->addWidget(m_storageLabel, 1, 0);
    grid->addWidget(m_storageCmb, 1, 1);
    grid->addWidget(m_migrating, 1, 2);
    grid->addWidget(m_location, 2, 0, 1, 4);
    InitFldset(m_recordSet, record, true);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_rotationSet);
    column->addWidget(m_recordSet);
    column->addStretch(1);
    column->addWidget(m_bottomBar);

    // IsDirty and CommitChange cover these fields only. A new setting needs its field here too, or
    // a save that changes nothing else is refused as unchanged.
    for (BorvRevertable *member :
         std::initializer_list<BorvRevertable *>{m_daysEdit, m_limitCheck, m_limitEdit, m_conditionCmb, m_storageCmb}) {
        AddRevertable(member);
    }
}

// Sets the titles and labels that InitUi leaves blank; the items of the rotation choice get their
// texts in InitUi.
void VAArchiveSettingsTab::RetranslateUi()
{
    m_rotationSet->SetTitle(StrTable::LoadStr(StrTable::video_analytics_history_rotation_rule));
    m_daysLabel->setText(QStringLiteral("%1 (%2):").arg(StrTable::LoadStr(StrTable::video_analytics_history_kept_days),
                                                        StrTable::LoadStr(StrTable::camera_days)));
    m_limitCheck->setText(
        QStringLiteral("%1 (GB)").arg(StrTable::LoadStr(StrTable::liveview_alert_rec_rot_by_space)));
    m_recordSet->SetTitle(StrTable::LoadStr(StrTable::camera_camera_recording));
    m_conditionLabel->setText(LoadStrColon(StrTable::camera_rotation_condition));
    m_storageLabel->setText(LoadStrColon(StrTable::camera_recording_storage_header));
    m_migrating->SetSyncText(StrTable::LoadStr(StrTable::camera_migrating));
}

QString VAArchiveSettingsTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_VIDEO_ANALYTICS, QStringLiteral("qva_archive"));
}

void VAArchiveSettingsTab::ShowMessage(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

// Once disabled, the field can no longer be corrected by the user while IsLegal still asks it, so
// an illegal text gives way to the default 10 before the field is locked. A legal text stays and
// is there again when the box is ticked.
void VAArchiveSettingsTab::SlotLimitToggled(bool on)
{
    if (!on && !m_limitEdit->IsLegal()) {
        m_limitEdit->setText(QString::fromLatin1(VAArchiveSettingsTabFile::kDefaultLimit));
    }
    m_limitEdit->setEnabled(on);
}

void VAArchiveSettingsTab::RequestSettings(bool mask)
{
    if (!PrivUtils::IsAdmin()) {
        return;
    }
    // Remembered for GetSettingsBack, so that the reply to a load without a mask does not send an
    // unmask.
    m_maskedByLoad = mask;
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    if (mask) {
        emit SigMaskAll(false);
    }
    ++m_requests;
    SendWebApi(QString::fromLatin1(VAArchiveRules::kApi), QStringLiteral("GetSettings"),
               VAArchiveRules::kVersion, GetAppCrvId(this), Json::Value(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VAArchiveSettingsTab>(
                   this, &VAArchiveSettingsTab::GetSettingsBack)));
}

// The mask and the status line are cleared before the result is looked at, so a failed load leaves
// the tab usable with the fields as they were.
void VAArchiveSettingsTab::GetSettingsBack(bool ok, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    if (m_maskedByLoad) {
        m_maskedByLoad = false;
        emit SigUnmaskAll();
    }
    m_bottomBar->SlotClearStatus();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to get the analytics archive settings");
        ShowMessage(StrTable::LoadStr(StrTable::vtry_common_error_system));
        return;
    }
    const VAArchiveRules::Settings settings = VAArchiveRules::Read(data);
    m_daysEdit->setText(QString::number(settings.days));
    // Goes before the limit text: a change of the box runs SlotLimitToggled, which may write the
    // default into the size field, and the loaded text must be the one that stays.
    m_limitCheck->setChecked(settings.limitOn);
    m_loadedLimitMb = settings.limitMb;
    m_loadedLimitText = VAArchiveRules::LimitText(m_loadedLimitMb);
    m_limitEdit->setText(m_loadedLimitText);
    m_conditionCmb->setCurrentIndex(settings.rotate);
    m_loadedPath = settings.path;
    m_storageCmb->SelectByData(m_loadedPath, -1);
    // Called directly because selecting the share that is already current changes no text and so
    // emits no signal.
    UpdateStorageLimit();
    // Has to follow the last change to a field, or loaded values would count as the user's edits.
    CommitChange();
    if (m_loadedPath.isEmpty()) {
        emit SigNoStorage();
    }
}

bool VAArchiveSettingsTab::IsLegal() const
{
    return m_daysEdit->IsLegal() && m_limitEdit->IsLegal() && m_storageCmb->IsLegal();
}

// Only the share choice locks the tab; an illegal number of days or size does not.
bool VAArchiveSettingsTab::IsLocked()
{
    return !m_storageCmb->IsLegal();
}

// With 1536 MB loaded and shown as "1", an untouched field sends 1536, "3" sends 3 * 1024 = 3072,
// and a field edited and then set back to "1" counts as untouched.
Json::Value VAArchiveSettingsTab::SaveParams() const
{
    VAArchiveRules::Shown shown;
    shown.daysText = m_daysEdit->text();
    shown.limitOn = m_limitCheck->isChecked();
    shown.limitText = m_limitEdit->text();
    shown.rotate = m_conditionCmb->currentIndex() < 0 ? 0 : m_conditionCmb->currentData().toInt();
    shown.path = m_storageCmb->currentIndex() < 0 ? QString() : m_storageCmb->currentData().toString();
    return VAArchiveRules::SaveParams(shown, m_loadedLimitMb, m_loadedLimitText);
}

// Validates, then refuses an illegal form, then an unchanged one, and only then masks and sends.
// The refusals return before the mask is raised, so none of them has to lift it.
void VAArchiveSettingsTab::Save()
{
    m_daysEdit->Validate();
    if (m_limitEdit->isEnabled()) {
        m_limitEdit->Validate();
    }
    // A save before the share list came still needs a folder.
    m_storageCmb->ValidateValue();
    // Tested before IsDirty, so that an untouched form without a share is told about the share and
    // not that nothing changed.
    if (!IsLegal()) {
        QWidget *field = BorvInvalidField::FirstField(this);
        if (field) {
            BorvInvalidField::Reveal(field);
        }
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, BorvStatusWidget::kStatusShowMs);
        return;
    }
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    const Json::Value params = SaveParams();
    VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_DEBUG, "%s", VTRYJson::Write(params, false).c_str());
    ++m_requests;
    SendWebApi(QString::fromLatin1(VAArchiveRules::kApi), QStringLiteral("SaveSettings"),
               VAArchiveRules::kVersion, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VAArchiveSettingsTab>(
                   this, &VAArchiveSettingsTab::SaveSettingsBack)));
}

// Takes the new loaded state from the parameters of the save instead of asking the server for the
// settings again. A failure returns before any of that, so the next save still compares with the
// values loaded earlier.
void VAArchiveSettingsTab::SaveSettingsBack(bool ok, const Json::Value &data, const Json::Value &params,
                                            QSharedPointer<Destructible>)
{
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_WARNING, "Failed to save the analytics archive settings");
        ShowMessage(GetErrorMsg(data));
        return;
    }
    m_bottomBar->SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), BorvStatusWidget::kStatusShowMs);
    // What was saved is what the server now keeps.
    m_loadedLimitMb = JsonIn(params, "limitRecSize", m_loadedLimitMb);
    // The partner of the MB value above: after "3" was saved as 3072, an untouched "3" sends 3072
    // again. With the old text kept, the same field would count as edited.
    m_loadedLimitText = m_limitEdit->text();
    m_loadedPath = QString::fromStdString(JsonIn(params, "storagePath", ""));
    CommitChange();
    CheckMigrating();
}

// Runs after a successful save and at each timeout of the migration timer. A status request still
// open is aborted first, so at most one is awaited and an older reply cannot override a newer one.
void VAArchiveSettingsTab::CheckMigrating()
{
    if (m_migrationReq > 0) {
        AbortReq(m_migrationReq);
    }
    m_migrationReq =
        SendWebApi(QString::fromLatin1(VAArchiveRules::kApi), QStringLiteral("MigratingStatus"),
                   VAArchiveRules::kVersion, GetAppCrvId(this), Json::Value(),
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<VAArchiveSettingsTab>(
                       this, &VAArchiveSettingsTab::CheckMigratingBack)));
}

void VAArchiveSettingsTab::CheckMigratingBack(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    // The request is finished, so its id must not be left for CheckMigrating or the destructor to
    // abort.
    m_migrationReq = 0;
    if (!ok) {
        return;
    }
    m_migratingNow = VAArchiveRules::IsMigrating(data);
    if (m_migratingNow) {
        m_storageCmb->setEnabled(false);
        m_migrating->SetStatusSync();
        // Only a reply that reports a migration starts the timer: two such replies followed by one
        // that reports none make three requests, and then the polling ends.
        m_migrationTimer->start();
    } else {
        m_storageCmb->setEnabled(true);
        m_migrating->SetStatusClear();
    }
}

// Rebuilds the choice from the refreshed share list. The selection is carried over by path,
// because a row number may mean another share in the new list.
void VAArchiveSettingsTab::InitShare()
{
    const QList<QString> names = m_shares->GetDisplayNameList();
    const QList<QString> paths = m_shares->GetSharePathList();
    const QString current = m_storageCmb->currentIndex() < 0 ? QString() : m_storageCmb->currentData().toString();
    {
        // Clearing and filling change the current text; unblocked, that would update the location
        // and the size range from a half-filled list.
        const QSignalBlocker blocker(m_storageCmb);
        m_storageCmb->clear();
        // Row i of the choice is share i of both lists, and UpdateStorageLimit hands the row to
        // GetShareVolSize as it is. Sorting, skipping or inserting rows here would therefore look
        // up the quota of the wrong share.
        for (int i = 0; i < names.size() && i < paths.size(); ++i) {
            m_storageCmb->addItem(names.at(i), paths.at(i));
        }
    }
    // The share chosen before, else the stored one (the settings may have come first).
    m_storageCmb->SelectByData(current.isEmpty() ? m_loadedPath : current, -1);
    // Run by hand, since the refill was silent and selecting a row that is already current emits
    // nothing.
    UpdateSharePath();
    UpdateStorageLimit();
    m_storageCmb->ValidateValue();
    CommitChange();
}

void VAArchiveSettingsTab::UpdateSharePath()
{
    const QString path = m_storageCmb->currentIndex() < 0 ? QString() : m_storageCmb->currentData().toString();
    // Without a path the line would name only the fixed subfolder, so it is hidden as a whole.
    if (path.isEmpty()) {
        m_location->hide();
        return;
    }
    // The share path is the server's text: escaped before it becomes rich text.
    m_location->setText(StrTable::LoadStr(StrTable::camera_share_location)
                            .replace(QStringLiteral("{0}"), QStringLiteral("<B>%1/@VideoAnalytics</B>")
                                                                .arg(path.toHtmlEscaped())));
    m_location->show();
}

// Sets the size field's range, its reason text and its focus-out validation together for the
// current share. Each branch has to set all it depends on, because the previous call may have left
// another branch's state.
void VAArchiveSettingsTab::UpdateStorageLimit()
{
    const bool chosen = m_storageCmb->currentIndex() >= 0;
    const int quota = m_shares && chosen ? m_shares->GetShareVolSize(m_storageCmb->currentIndex()) : 0;
    // Cleared first, so the reason given for a share of unknown size does not outlive that choice.
    m_limitEdit->setProperty("InvalidText", QVariant());
    // A quota of 500 makes the range 1 to 500, and validating at once marks a field that shows
    // 600. kMaxLimitGb plays no part here: the quota alone is the upper bound.
    if (quota > 0) {
        m_limitEdit->SetIntRange(1, quota, false);
        m_limitEdit->SetValidateOnFocusOut(true);
        m_limitEdit->Validate();
    } else if (!chosen) {
        // No folder chosen: the folder is what is missing (its own reason says so); the size
        // keeps only its own range rather than turning red without a word.
        m_limitEdit->SetIntRange(1, kMaxLimitGb, false);
        m_limitEdit->SetValidateOnFocusOut(true);
        m_limitEdit->Validate();
    } else {
        // A folder whose size is unknown bounds no limit: refused, and the field says why.
        m_limitEdit->RemoveIntRange();
        m_limitEdit->setProperty("InvalidText", StrTable::LoadStr(StrTable::video_analytics_archive_storage_no_size));
        m_limitEdit->SetLegal(false);
        // Validation on leaving the field would run without a range and could undo the refusal set
        // just above.
        m_limitEdit->SetValidateOnFocusOut(false);
    }
}

// Reloads both the shares and the settings, in whichever order they answer. The load is masked, so
// the user does not type into fields that the reply is about to overwrite.
void VAArchiveSettingsTab::SlotSettingChanged()
{
    if (!PrivUtils::IsAdmin()) {
        return;
    }
    m_shares->Refresh();
    RequestSettings(true);
}
