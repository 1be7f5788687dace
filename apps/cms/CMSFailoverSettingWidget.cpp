#include "apps/cms/CMSFailoverSettingWidget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QTimer>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace CMSFailoverSettingWidgetFile {
const char kApi[] = "BORV.Vantory.CMS.Failover";
const int kWarnMs = 5000;

QString LinkTip(StrTable::StringID id)
{
    return QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(id));
}

int ComboData(const BorvComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}
}  // namespace CMSFailoverSettingWidgetFile

CMSFailoverSettingWidget::CMSFailoverSettingWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("failoverSetting"));
    InitTriggerPanel();
    InitRangePanel();
    InitFailbackPanel();
    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_triggerSet);
    layout->addWidget(m_rangeSet);
    layout->addWidget(m_failbackSet);
    layout->addStretch(1);
    layout->addWidget(m_bottomBar);
    InitTexts();
    InitSignal();
    UpdateFldSetTriggerSettings(m_autoFailover->isChecked());
    QTimer::singleShot(0, this, [this] {
        const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        if (apps && apps->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER)) {
            LoadSetting();
        }
    });
}

void CMSFailoverSettingWidget::InitTriggerPanel()
{
    m_triggerSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    const Skin *skin = GetSkinInstance();
    grid->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    const int spacing = skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 401);
    grid->setColumnMinimumWidth(2, 180);
    grid->setColumnMinimumWidth(3, 180);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(4, 1);
    m_autoFailover = new BorvCheckBox(content);
    m_durationLabel = new BorvElideLabel(content);
    m_duration = new BorvLineEdit(content, VTYPE_NUMBER, false);
    m_storage = new BorvCheckBox(content);
    m_storageCond = new BorvComboBox(content);
    m_package = new BorvCheckBox(content);
    m_packageCond = new BorvMultiSelectField(content, false);
    m_packageCond->AllowNoSelect(true);
    m_autoRestore = new BorvCheckBox(content);
    m_autoRestoreIcon = new BorvInfoIcon(content);
    grid->addWidget(m_autoFailover, 0, 0, 1, -1);
    grid->addWidget(m_durationLabel, 1, 1);
    grid->addWidget(m_duration, 1, 2, 1, 2);
    grid->addWidget(m_storage, 2, 1);
    grid->addWidget(m_storageCond, 2, 2, 1, 2);
    grid->addWidget(m_package, 3, 1);
    grid->addWidget(m_packageCond, 3, 2, 1, 2);
    auto *restoreRow = new QHBoxLayout;
    restoreRow->setContentsMargins(0, 0, 0, 0);
    restoreRow->setSpacing(4);
    restoreRow->addWidget(m_autoRestore);
    restoreRow->addWidget(m_autoRestoreIcon, 1);
    grid->addLayout(restoreRow, 4, 1, 1, -1);
    InitFldset(m_triggerSet, content, true);
    m_triggerSet->EnableHintIcon(true);
}

void CMSFailoverSettingWidget::InitRangePanel()
{
    m_rangeSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    m_functionLabel = new BorvElideLabel(content);
    m_functionLabel->setMinimumWidth(429);
    m_function = new BorvComboBox(content);
    m_function->setMinimumWidth(368);
    row->addWidget(m_functionLabel);
    row->addWidget(m_function);
    row->addStretch(1);
    InitFldset(m_rangeSet, content, true);
}

void CMSFailoverSettingWidget::InitFailbackPanel()
{
    m_failbackSet = new BorvFieldSet(this);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    row->setSpacing(4);
    m_failback = new BorvCheckBox(content);
    m_failbackIcon = new BorvInfoIcon(content);
    row->addWidget(m_failback);
    row->addWidget(m_failbackIcon);
    row->addStretch(1);
    InitFldset(m_failbackSet, content, true);
    m_failbackSet->EnableHintIcon(true);
}

void CMSFailoverSettingWidget::InitTexts()
{
    using CMSFailoverSettingWidgetFile::LinkTip;
    m_triggerSet->SetTitle(StrTable::LoadStr(StrTable::cms_trigger_settings));
    m_triggerSet->SetHintIconTooltip(LinkTip(StrTable::cms_trigger_hint));
    m_autoFailover->setText(StrTable::LoadStr(StrTable::cms_enable_auto_failover));
    m_durationLabel->setText(QStringLiteral("%1 (%2):")
                                 .arg(StrTable::LoadStr(StrTable::cms_discon_duration),
                                      StrTable::LoadStr(StrTable::vtry_common_common_minute)));
    m_duration->SetIntRange(1, 60);
    m_storage->setText(StrTable::LoadStr(StrTable::cms_storage_status));
    m_storageCond->addItem(StrTable::LoadStr(StrTable::cms_reason_vol_crashed), 0);
    m_storageCond->addItem(StrTable::LoadStr(StrTable::cms_reason_vol_degraded), 1);
    m_package->setText(StrTable::LoadStr(StrTable::cms_package_status));
    m_packageCond->MenuAddModeAll(StrTable::cms_all_abnormalities);
    m_packageCond->MenuAddSeparator();
    m_packageCond->MenuAddMode(0, StrTable::cms_pkg_uninstalled_short);
    m_packageCond->MenuAddMode(1, StrTable::vtry_common_common_disabled);
    m_packageCond->Setup();
    m_autoRestore->setText(StrTable::LoadStr(StrTable::cms_auto_restore));
    m_autoRestoreIcon->setToolTip(LinkTip(StrTable::cms_auto_restore_tip));
    m_rangeSet->SetTitle(StrTable::LoadStr(StrTable::cms_failover_range));
    m_functionLabel->setText(LoadStrColon(StrTable::cms_functionality));
    m_function->addItem(StrTable::LoadStr(StrTable::cms_func_full), 0);
    m_function->addItem(StrTable::LoadStr(StrTable::cms_func_full_no_rec), 1);
    m_failbackSet->SetTitle(StrTable::LoadStr(StrTable::cms_failback_setting));
    m_failbackSet->SetHintIconTooltip(LinkTip(StrTable::cms_failback_hint));
    m_failback->setText(StrTable::LoadStr(StrTable::cms_failback_recordings));
    m_failbackIcon->setToolTip(LinkTip(StrTable::cms_failback_tip));
}

void CMSFailoverSettingWidget::InitSignal()
{
    connect(m_autoFailover, &QAbstractButton::toggled, this,
            &CMSFailoverSettingWidget::UpdateFldSetTriggerSettings);
    connect(m_storage, &QAbstractButton::toggled, this,
            [this](bool on) { m_storageCond->setEnabled(on && m_autoFailover->isChecked()); });
    connect(m_package, &QAbstractButton::toggled, this,
            [this](bool on) { m_packageCond->setEnabled(on && m_autoFailover->isChecked()); });
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &CMSFailoverSettingWidget::SaveSetting);
    // The window is found once the page is placed in it; before that the button stays unconnected.
    QTimer::singleShot(0, this, [this] {
        if (BorvAppWindow *app = GetAppWindow(this)) {
            connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, app,
                    &BorvAppWindow::SlotCheckClose);
        }
    });
}

QList<BorvRevertable *> CMSFailoverSettingWidget::Controls() const
{
    return {m_autoFailover, m_duration,    m_storage,  m_storageCond, m_package,
            m_packageCond,  m_autoRestore, m_function, m_failback};
}

void CMSFailoverSettingWidget::UpdateFldSetTriggerSettings(bool on)
{
    m_duration->setEnabled(on);
    m_storage->setEnabled(on);
    m_autoRestore->setEnabled(on);
    m_storageCond->setEnabled(on && m_storage->isChecked());
    m_package->setEnabled(on);
    m_packageCond->setEnabled(on && m_package->isChecked());
}

void CMSFailoverSettingWidget::Revert()
{
    for (BorvRevertable *control : Controls()) {
        control->Revert();
    }
}

bool CMSFailoverSettingWidget::IsDirty()
{
    for (BorvRevertable *control : Controls()) {
        if (control->IsDirty()) {
            return true;
        }
    }
    return false;
}

void CMSFailoverSettingWidget::CommitChange()
{
    for (BorvRevertable *control : Controls()) {
        control->CommitChange();
    }
}

QString CMSFailoverSettingWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CMS, QStringLiteral("cms_failover_setting"));
}

void CMSFailoverSettingWidget::LoadSetting()
{
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    ++m_loads;
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<CMSFailoverSettingWidget>(
        this, &CMSFailoverSettingWidget::LoadCallback));
    SendWebApi(QString::fromLatin1(CMSFailoverSettingWidgetFile::kApi), QStringLiteral("LoadSetting"), 1, 0,
               Json::Value(Json::objectValue), callback);
}

void CMSFailoverSettingWidget::ShowRecord(const Json::Value &data)
{
    QList<int> package;
    if (JsonIn(data, "checkVTRYUninstall", false)) {
        package.append(0);
    }
    if (JsonIn(data, "checkVTRYDisable", false)) {
        package.append(1);
    }
    m_autoFailover->setChecked(JsonIn(data, "blEnableAutoFailover", false));
    m_duration->setText(QString::number(JsonIn(data, "disconTm", 0) / 60));
    m_storage->setChecked(JsonIn(data, "checkStorageErr", false));
    m_storageCond->SelectByData(JsonIn(data, "storageErrCond", 0), -1);
    m_package->setChecked(JsonIn(data, "checkVTRYPkgSts", false));
    m_packageCond->SetMode(package);
    m_autoRestore->setChecked(JsonIn(data, "blEnableAutoRestore", false));
    m_function->SelectByData(JsonIn(data, "camCap", 0), -1);
    m_failback->setChecked(JsonIn(data, "synRecording", false));
    UpdateFldSetTriggerSettings(m_autoFailover->isChecked());
    CommitChange();
}

void CMSFailoverSettingWidget::LoadCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    emit SigUnmaskAll();
    m_bottomBar->SlotClearStatus(0);
    if (success) {
        ShowRecord(data);
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to load failover setting [%d]", GetErrorCodeInt(data));
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

Json::Value CMSFailoverSettingWidget::ExportRecord() const
{
    using CMSFailoverSettingWidgetFile::ComboData;
    const QList<int> package = m_packageCond->GetSelectedModes();
    Json::Value params(Json::objectValue);
    params["blEnableAutoFailover"] = m_autoFailover->isChecked();
    params["disconTm"] = m_duration->text().toInt() * 60;
    params["checkStorageErr"] = m_storage->isChecked();
    params["storageErrCond"] = ComboData(m_storageCond);
    params["checkVTRYPkgSts"] = m_package->isChecked();
    params["blEnableAutoRestore"] = m_autoRestore->isChecked();
    params["camCap"] = ComboData(m_function);
    params["synRecording"] = m_failback->isChecked();
    params["checkVTRYUninstall"] = package.contains(0);
    params["checkVTRYDisable"] = package.contains(1);
    return params;
}

void CMSFailoverSettingWidget::SaveSetting()
{
    if (!m_duration->IsLegal()) {
        return;
    }
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange),
                                     CMSFailoverSettingWidgetFile::kWarnMs);
        return;
    }
    emit SigMaskAll(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<CMSFailoverSettingWidget>(
        this, &CMSFailoverSettingWidget::SaveCallback));
    SendWebApi(QString::fromLatin1(CMSFailoverSettingWidgetFile::kApi), QStringLiteral("SaveSetting"), 1, 0,
               ExportRecord(), callback);
}

void CMSFailoverSettingWidget::SaveCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    emit SigUnmaskAll();
    if (success) {
        CommitChange();
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_ERROR, "Failed to save failover setting [%d]", GetErrorCodeInt(data));
    m_bottomBar->SlotClearStatus(0);
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(data))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}
