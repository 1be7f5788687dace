#include "apps/snapshot/SnapshotAdvancedWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/snapshot/SnapshotDefs.h"
#include "apps/snapshot/SnapshotRules.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/camera/ShareFolderInfo.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace SnapshotAdvancedWidgetFile {

constexpr int kCheckColumn = 24;
constexpr int kLabelColumn = 360;
constexpr int kFieldColumn = 300;
constexpr int kIndicatorColumn = 100;
constexpr int kMinSizeMb = 10;
constexpr int kMinDays = 1;
constexpr int kMaxDays = 1000;

using SettingMember = void (SnapshotAdvancedWidget::*)(bool, const Json::Value &, const Json::Value &,
                                                QSharedPointer<Destructible>);

void SendSettingCall(SnapshotAdvancedWidget *page, const char *method, const Json::Value &params, SettingMember member)
{
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<SnapshotAdvancedWidget>(page, member));
    SendWebApi(QString::fromLatin1(SnapshotApi::Name()), QString::fromLatin1(method), SnapshotApi::kVersion,
               GetAppCrvId(page), params, QSharedPointer<Destructible>(), callback, nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

QGridLayout *SettingGrid(QWidget *content, std::initializer_list<int> widths)
{
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    grid->setVerticalSpacing(4);
    int column = 0;
    for (int width : widths) {
        grid->setColumnMinimumWidth(column++, width);
    }
    grid->setColumnStretch(column, 1);
    return grid;
}

BorvComboBox *NewTimeRuleField(QWidget *parent)
{
    auto *box = new BorvComboBox(parent);
    box->setFixedWidth(kFieldColumn);
    box->addItem(StrTable::LoadStr(StrTable::snapshot_taken_time), 0);
    box->setItemData(0, int(StrTable::snapshot_taken_time), COMBO_ROLE_STR_ID);
    box->addItem(StrTable::LoadStr(StrTable::snapshot_video_time), 1);
    box->setItemData(1, int(StrTable::snapshot_video_time), COMBO_ROLE_STR_ID);
    return box;
}

QLabel *NewWrapLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedWidth(kLabelColumn);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

BorvLineEdit *NewIntField(QWidget *parent)
{
    auto *field = new BorvLineEdit(parent, VTYPE_NUMBER, false, 0);
    field->setFixedWidth(kFieldColumn);
    field->setEnabled(false);
    return field;
}

bool IsValidIntField(const BorvLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok);
    const std::pair<int, int> range = field->GetIntRange();
    return ok && value >= range.first && value <= range.second;
}

}  // namespace SnapshotAdvancedWidgetFile

SnapshotAdvancedWidget::SnapshotAdvancedWidget(QWidget *parent) : QWidget(parent)
{
    m_pollTimer = new QTimer(this);
    m_pollTimer->setSingleShot(true);
    m_pollTimer->setInterval(kPollMs);
    connect(m_pollTimer, &QTimer::timeout, this, &SnapshotAdvancedWidget::SlotGetMigratingStatus);
}

SnapshotAdvancedWidget::~SnapshotAdvancedWidget() = default;

void SnapshotAdvancedWidget::SetPollInterval(int ms)
{
    m_pollTimer->setInterval(ms);
}

int SnapshotAdvancedWidget::GetPollInterval() const
{
    return m_pollTimer->interval();
}

void SnapshotAdvancedWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_built) {
        return;
    }
    setUpdatesEnabled(false);
    InitUI();
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &SnapshotAdvancedWidget::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, [this] {
        if (BorvAppWindow *window = GetAppWindow(this)) {
            window->SlotCheckClose();
        }
    });
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateSnapShotSetting, this, &SnapshotAdvancedWidget::SlotRefresh);
    }
    m_built = true;
    InitShareFolderComboBox();
    GetShareFolderList();
    GetSettingWebAPI();
    RetranslateUi();
    setUpdatesEnabled(true);
}

// ---- Building -----------------------------------------------------------------------------------

void SnapshotAdvancedWidget::InitUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitPreferencesSetting();
    InitArchiveSetting();
    const int spacing = GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_SPACING);
    layout->addWidget(m_preferenceSet);
    layout->addSpacing(spacing);
    layout->addWidget(m_archiveSet);
    layout->addSpacing(spacing);
    layout->addStretch(1);
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    layout->addWidget(m_bottomBar);
}

void SnapshotAdvancedWidget::InitPreferencesSetting()
{
    using namespace SnapshotAdvancedWidgetFile;
    m_preferenceSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    QGridLayout *grid = SettingGrid(content, {kCheckColumn, kLabelColumn, kFieldColumn});
    m_sortLabel = new BorvElideLabel(content);
    m_namingLabel = new BorvElideLabel(content);
    m_timestampCheck = new BorvCheckBox(content);
    m_timestampLabel = NewWrapLabel(content);
    m_positionLabel = new BorvElideLabel(content);
    InitSortRuleComboBox();
    InitNamingRuleComboBox();
    InitTimestampComboBox();
    grid->addWidget(m_sortLabel, 0, 0, 1, 2);
    grid->addWidget(m_sortField, 0, 2);
    grid->addWidget(m_namingLabel, 1, 0, 1, 2);
    grid->addWidget(m_namingField, 1, 2);
    grid->addWidget(m_timestampCheck, 2, 0);
    grid->addWidget(m_timestampLabel, 2, 1);
    grid->addWidget(m_positionLabel, 3, 0, 1, 2);
    grid->addWidget(m_positionField, 3, 2);
    connect(m_timestampCheck, &QAbstractButton::toggled, m_positionField, &QWidget::setEnabled);
    m_timestampLabel->installEventFilter(this);
    InitFldset(m_preferenceSet, content, true);
}

void SnapshotAdvancedWidget::InitSortRuleComboBox()
{
    m_sortField = SnapshotAdvancedWidgetFile::NewTimeRuleField(m_sortLabel->parentWidget());
}

void SnapshotAdvancedWidget::InitNamingRuleComboBox()
{
    m_namingField = SnapshotAdvancedWidgetFile::NewTimeRuleField(m_namingLabel->parentWidget());
}

void SnapshotAdvancedWidget::InitTimestampComboBox()
{
    using namespace SnapshotAdvancedWidgetFile;
    m_positionField = new BorvComboBox(m_positionLabel->parentWidget());
    m_positionField->setFixedWidth(kFieldColumn);
    m_positionField->addItem(StrTable::LoadStr(StrTable::camera_cam_param_top), 0);
    m_positionField->setItemData(0, int(StrTable::camera_cam_param_top), COMBO_ROLE_STR_ID);
    m_positionField->addItem(StrTable::LoadStr(StrTable::camera_cam_param_bottom), 1);
    m_positionField->setItemData(1, int(StrTable::camera_cam_param_bottom), COMBO_ROLE_STR_ID);
    m_positionField->setEnabled(false);
}

void SnapshotAdvancedWidget::InitArchiveSetting()
{
    using namespace SnapshotAdvancedWidgetFile;
    m_archiveSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    QGridLayout *grid = SettingGrid(content, {kCheckColumn, kLabelColumn, kFieldColumn, kIndicatorColumn});
    m_sizeCheck = new BorvCheckBox(content);
    m_sizeLabel = NewWrapLabel(content);
    m_sizeField = NewIntField(content);
    m_daysCheck = new BorvCheckBox(content);
    m_daysLabel = NewWrapLabel(content);
    m_daysField = NewIntField(content);
    m_daysField->SetIntRange(kMinDays, kMaxDays);
    m_sizeField->SetIntRange(kMinSizeMb, SnapshotRules::SizeLimitMaxMb(1));
    m_folderLabel = new BorvElideLabel(content);
    m_folderLabel->setFixedWidth(kLabelColumn);
    m_folderField = new BorvComboBox(content);
    m_folderField->setFixedWidth(kFieldColumn);
    m_folderField->SetEmptyText(QString());
    m_migrating = new BorvSyncingWidget(content, nullptr);
    m_migrating->hide();
    m_pathLabel = new QLabel(content);
    m_pathLabel->setTextFormat(Qt::RichText);
    m_pathLabel->setWordWrap(true);
    m_pathLabel->hide();
    grid->addWidget(m_sizeCheck, 0, 0);
    grid->addWidget(m_sizeLabel, 0, 1);
    grid->addWidget(m_sizeField, 0, 2);
    grid->addWidget(m_daysCheck, 1, 0);
    grid->addWidget(m_daysLabel, 1, 1);
    grid->addWidget(m_daysField, 1, 2);
    grid->addWidget(m_folderLabel, 2, 0, 1, 2);
    grid->addWidget(m_folderField, 2, 2);
    grid->addWidget(m_migrating, 2, 3);
    grid->addWidget(m_pathLabel, 3, 0, 1, 4);
    connect(m_sizeCheck, &QAbstractButton::toggled, this, &SnapshotAdvancedWidget::SlotChkArchiveChecked);
    connect(m_daysCheck, &QAbstractButton::toggled, this, &SnapshotAdvancedWidget::SlotChkLimitByDayChecked);
    connect(m_folderField, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SnapshotAdvancedWidget::SlotUpdateFolderPath);
    m_sizeLabel->installEventFilter(this);
    m_daysLabel->installEventFilter(this);
    InitFldset(m_archiveSet, content, true);
}

void SnapshotAdvancedWidget::InitShareFolderComboBox()
{
    m_shares = new ShareFolderInfo(this);
    connect(m_shares, &ShareFolderInfo::SigRefresh, this, &SnapshotAdvancedWidget::SlotUpdateShareFolder);
}

bool SnapshotAdvancedWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a check box's label ticks the box, as on the box itself.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        BorvCheckBox *box = watched == m_timestampLabel ? m_timestampCheck
                            : watched == m_sizeLabel    ? m_sizeCheck
                            : watched == m_daysLabel    ? m_daysCheck
                                                        : nullptr;
        if (box && box->isEnabled()) {
            box->toggle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SnapshotAdvancedWidget::RetranslateUi()
{
    if (!m_built) {
        return;
    }
    m_bottomBar->RetranslateUi();
    m_preferenceSet->SetTitle(StrTable::LoadStr(StrTable::options_preferences));
    m_sortLabel->setText(LoadStrColon(StrTable::snapshot_sort_according));
    m_namingLabel->setText(LoadStrColon(StrTable::snapshot_naming_according));
    m_timestampLabel->setText(StrTable::LoadStr(StrTable::snapshot_add_timestamp));
    m_positionLabel->setText(LoadStrColon(StrTable::camera_cam_param_position));
    for (BorvComboBox *box : {m_sortField, m_namingField, m_positionField}) {
        box->RetranslateUi();
    }
    m_archiveSet->SetTitle(StrTable::LoadStr(StrTable::snapshot_archive));
    m_sizeLabel->setText(QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::snapshot_limit_folder_size),
                                                       StrTable::LoadStr(StrTable::vtry_common_size_mb)));
    m_daysLabel->setText(QStringLiteral("%1(%2)").arg(StrTable::LoadStr(StrTable::camera_camera_rotate_by_date),
                                                      StrTable::LoadStr(StrTable::vtry_common_time_days)));
    m_folderLabel->setText(LoadStrColon(StrTable::snapshot_storage));
    m_migrating->SetSyncText(StrTable::LoadStr(StrTable::camera_migrating));
    if (!m_migrating->isHidden()) {
        m_migrating->SetStatusSync();
    }
    m_sizeField->SetKbdType(KBD_TYPE_DIGITS);
    m_sizeField->setEnabled(m_sizeCheck->isChecked());
    m_sizeField->Validate();
    SlotUpdateFolderPath();
}

QString SnapshotAdvancedWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_SNAPSHOT, QStringLiteral("snapshot_advanced"));
}

// ---- Fields -------------------------------------------------------------------------------------

void SnapshotAdvancedWidget::SlotChkArchiveChecked(bool blChecked)
{
    m_sizeField->setEnabled(blChecked);
    m_sizeField->Validate();
}

void SnapshotAdvancedWidget::SlotChkLimitByDayChecked(bool blChecked)
{
    m_daysField->setEnabled(blChecked);
    m_daysField->Validate();
}

void SnapshotAdvancedWidget::SlotUpdateShareFolder()
{
    const SnapshotSetting *setting = SnapshotSetting::GetInstance();
    const QString path = setting ? setting->GetStoragePath() : QString();
    const bool wasDirty = ChosenFolder() != m_committedFolder;
    m_folderField->blockSignals(true);
    m_folderField->clear();
    const QList<QString> names = m_shares->GetDisplayNameList();
    const QList<QString> paths = m_shares->GetSharePathList();
    for (int i = 0; i < names.size() && i < paths.size(); ++i) {
        m_folderField->addItem(names.at(i), paths.at(i));
    }
    m_folderField->setCurrentIndex(m_folderField->findData(path));
    m_folderField->blockSignals(false);
    m_folderField->ValidateValue();
    // A list that arrives after the settings shows the committed folder, not a change.
    if (!wasDirty) {
        m_committedFolder = ChosenFolder();
    }
    SlotUpdateFolderPath();
}

void SnapshotAdvancedWidget::SlotUpdateFolderPath()
{
    const QString path = ChosenFolder();
    if (m_folderField->currentIndex() < 0 || path.isEmpty()) {
        m_pathLabel->hide();
        return;
    }
    // The path is the server's text: it goes into rich text escaped.
    m_pathLabel->setText(StrTable::LoadStr(StrTable::snapshot_located_in)
                             .replace(QLatin1String("{0}"), QStringLiteral("<b>%1</b>").arg(path.toHtmlEscaped())));
    m_pathLabel->show();
}

QString SnapshotAdvancedWidget::ChosenFolder() const
{
    return m_folderField && m_folderField->currentIndex() >= 0 ? m_folderField->currentData().toString() : QString();
}

bool SnapshotAdvancedWidget::IsFolderChosen() const
{
    return m_folderField && m_folderField->currentIndex() >= 0 && m_folderField->IsLegal() && !ChosenFolder().isEmpty();
}

bool SnapshotAdvancedWidget::IsMigrating() const
{
    return m_migrating && !m_migrating->isHidden();
}

void SnapshotAdvancedWidget::ShowMigrating(bool migrating)
{
    m_folderField->setEnabled(!migrating);
    m_migrating->setVisible(migrating);
    if (migrating) {
        m_migrating->SetStatusSync();
    } else {
        m_migrating->SetStatusClear();
        m_pollTimer->stop();
    }
}

// ---- Revertable ---------------------------------------------------------------------------------

void SnapshotAdvancedWidget::Reset() {}

bool SnapshotAdvancedWidget::IsDefault()
{
    return true;
}

void SnapshotAdvancedWidget::CommitChange() {}

void SnapshotAdvancedWidget::Revert()
{
    if (!m_built) {
        return;
    }
    m_sortField->Revert();
    m_namingField->Revert();
    m_timestampCheck->Revert();
    m_positionField->Revert();
    m_sizeCheck->Revert();
    m_sizeField->Revert();
    m_daysCheck->Revert();
    m_daysField->Revert();
    m_folderField->setCurrentIndex(m_folderField->findData(m_committedFolder));
}

bool SnapshotAdvancedWidget::IsDirty()
{
    if (!m_built) {
        return false;
    }
    return m_sortField->IsDirty() || m_namingField->IsDirty() || m_positionField->IsDirty() ||
           ChosenFolder() != m_committedFolder || m_timestampCheck->IsDirty() || m_sizeCheck->IsDirty() ||
           m_daysCheck->IsDirty() || (m_sizeCheck->isChecked() && m_sizeField->IsDirty()) ||
           (m_daysCheck->isChecked() && m_daysField->IsDirty());
}

bool SnapshotAdvancedWidget::IsLocked()
{
    return m_built && (!IsFolderChosen() || IsMigrating());
}

// ---- Load and save ------------------------------------------------------------------------------

void SnapshotAdvancedWidget::GetShareFolderList()
{
    m_shares->SetCrvId(GetAppCrvId(this));
    m_shares->Refresh();
}

void SnapshotAdvancedWidget::SlotRefresh()
{
    if (!m_built) {
        return;
    }
    GetShareFolderList();
    GetSettingWebAPI();
}

void SnapshotAdvancedWidget::GetSettingWebAPI()
{
    if (!isHidden()) {
        emit SigMaskAll(false);
        m_bottomBar->SlotShowStatus(STATUS_LOADING);
    }
    SnapshotAdvancedWidgetFile::SendSettingCall(this, "GetSetting", Json::Value(), &SnapshotAdvancedWidget::GetCallback);
}

void SnapshotAdvancedWidget::GetCallback(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    using namespace SnapshotAdvancedWidgetFile;
    if (!success) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_DEBUG2, "GetCallback: WebApi error.");
    } else {
        const Json::Value &setting = VTRYJson::MemberOrNull(data, "setting");
        m_values.sortInfo = JsonIn(setting, "sortInfo", 0);
        m_values.namingRule = JsonIn(setting, "namingRule", 0);
        m_values.addTimestamp = JsonIn(setting, "addTimestamp", false);
        m_values.timestampPosition = JsonIn(setting, "timestampPosition", 0);
        m_values.limitTotalSize = JsonIn(setting, "limitTotalSize", false);
        m_values.limitSizeInMB = JsonIn(setting, "limitSizeInMB", 1000);
        m_values.limitByTime = JsonIn(setting, "limitByTime", false);
        m_values.limitTimeInDate = JsonIn(setting, "limitTimeInDate", 30);
        m_values.storagePath = QString::fromStdString(JsonIn(setting, "storagePath", ""));
        if (SnapshotSetting *store = SnapshotSetting::GetInstance()) {
            store->SetStoragePath(m_values.storagePath);
        }
        m_sizeField->SetIntRange(kMinSizeMb, SnapshotRules::SizeLimitMaxMb(JsonIn(setting, "volSpaceGB", 1)));
        m_daysField->SetIntRange(kMinDays, kMaxDays);
        m_sortField->setCurrentIndex(m_values.sortInfo);
        m_namingField->setCurrentIndex(m_values.namingRule);
        m_timestampCheck->setChecked(m_values.addTimestamp);
        m_positionField->setCurrentIndex(m_values.timestampPosition);
        m_sizeField->setText(QString::number(m_values.limitSizeInMB));
        m_daysField->setText(QString::number(m_values.limitTimeInDate));
        m_sizeCheck->setChecked(m_values.limitTotalSize);
        m_daysCheck->setChecked(m_values.limitByTime);
        m_folderField->setCurrentIndex(m_folderField->findData(m_values.storagePath));
        for (BorvRevertable *field : std::initializer_list<BorvRevertable *>{
                 m_sortField, m_namingField, m_timestampCheck, m_positionField, m_sizeField, m_daysField,
                 m_sizeCheck, m_daysCheck}) {
            field->CommitChange();
        }
        m_committedFolder = ChosenFolder();
        m_sizeField->Validate();
        m_daysField->Validate();
    }
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
}

Json::Value SnapshotAdvancedWidget::ToJson(const Values &values)
{
    Json::Value record(Json::objectValue);
    record["sortInfo"] = values.sortInfo;
    record["namingRule"] = values.namingRule;
    record["addTimestamp"] = values.addTimestamp;
    record["timestampPosition"] = values.timestampPosition;
    record["limitTotalSize"] = values.limitTotalSize;
    record["limitSizeInMB"] = values.limitSizeInMB;
    record["limitByTime"] = values.limitByTime;
    record["limitTimeInDate"] = values.limitTimeInDate;
    record["storagePath"] = values.storagePath.toStdString();
    return record;
}

void SnapshotAdvancedWidget::SlotSave()
{
    using namespace SnapshotAdvancedWidgetFile;
    const SnapshotRules::SAVE_CHECK check =
        SnapshotRules::CheckSave(IsDirty(), IsValidIntField(m_sizeField), IsFolderChosen(), m_sizeCheck->isChecked(),
                                 m_daysCheck->isChecked(), IsValidIntField(m_daysField));
    if (check == SnapshotRules::SAVE_NO_CHANGE) {
        m_bottomBar->SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (check == SnapshotRules::SAVE_INVALID) {
        // The limits in use are checked now, so that the refused one shows its range beside it.
        if (m_sizeCheck->isChecked()) {
            m_sizeField->Validate();
        }
        if (m_daysCheck->isChecked()) {
            m_daysField->Validate();
        }
        m_bottomBar->SlotShowWarning(BorvInvalidField::GoTo(this));
        return;
    }
    m_values.addTimestamp = m_timestampCheck->isChecked();
    m_values.limitTotalSize = m_sizeCheck->isChecked();
    m_values.limitByTime = m_daysCheck->isChecked();
    if (!m_values.limitTotalSize) {
        m_sizeField->Revert();
    }
    if (!m_values.limitByTime) {
        m_daysField->Revert();
    }
    m_values.limitSizeInMB = m_sizeField->text().toInt();
    m_values.limitTimeInDate = m_daysField->text().toInt();
    if (m_values.addTimestamp) {
        m_values.timestampPosition = m_positionField->currentIndex();
    }
    m_values.storagePath = ChosenFolder();
    m_values.sortInfo = m_sortField->GetCurrentData(0).toInt();
    m_values.namingRule = m_namingField->GetCurrentData(0).toInt();
    SaveSettingWebAPI();
}

void SnapshotAdvancedWidget::SaveSettingWebAPI()
{
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    SnapshotAdvancedWidgetFile::SendSettingCall(this, "SaveSetting", ToJson(m_values), &SnapshotAdvancedWidget::SaveCallback);
}

void SnapshotAdvancedWidget::SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                                          QSharedPointer<Destructible>)
{
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
    // Only settings the server took reach the store (what was sent is what it took).
    if (SnapshotSetting *store = SnapshotSetting::GetInstance()) {
        store->SetStoragePath(QString::fromStdString(JsonIn(params, "storagePath", "")));
        store->SetSortRule(JsonIn(params, "sortInfo", 0));
        store->SetNamingRule(JsonIn(params, "namingRule", 0));
    }
    if (ChosenFolder() != m_committedFolder) {
        ShowMigrating(true);
        SlotGetMigratingStatus();
    }
    for (BorvRevertable *field : std::initializer_list<BorvRevertable *>{
             m_sortField, m_namingField, m_timestampCheck, m_positionField, m_sizeField, m_daysField, m_sizeCheck,
             m_daysCheck}) {
        field->CommitChange();
    }
    m_committedFolder = ChosenFolder();
}

void SnapshotAdvancedWidget::SlotGetMigratingStatus()
{
    SnapshotAdvancedWidgetFile::SendSettingCall(this, "MigratingStatus", Json::Value(),
                                     &SnapshotAdvancedWidget::MigratingCallback);
}

void SnapshotAdvancedWidget::MigratingCallback(bool success, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible>)
{
    if (!success) {
        // An unanswered question is no end of the move: the folder stays locked, asked again.
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "MigratingStatus: WebApi error.");
        m_pollTimer->start();
        return;
    }
    if (JsonIn(data, "blMigrating", false)) {
        m_pollTimer->start();
        return;
    }
    ShowMigrating(false);
}
