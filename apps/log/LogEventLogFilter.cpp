#include "apps/log/LogEventLogFilter.h"

#include <QStandardItemModel>

#include "apps/log/LogFilter.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/category/QvaTaskCmsGetter.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateRestrict.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

namespace LogEventLogFilterFile {

constexpr int kEvtFieldWidth = 271;
constexpr int kEvtPanelOffset = 200;
constexpr int kEvtSourceRows = 10;
constexpr int kEvtFieldHeight = 32;

}  // namespace LogEventLogFilterFile

using namespace LogEventLogFilterFile;

LogEventLogFilter::LogEventLogFilter(QWidget *parent, BorvFilterButton *button) : QWidget(parent)
{
    m_panel = new BorvFilterWidget(button ? static_cast<QWidget *>(button) : this, false);
    m_panel->SetFilterUIOffset(kEvtPanelOffset);
    connect(m_panel, &BorvFilterWidget::SigFilterChanged, this, &LogEventLogFilter::SigConditionChange);
    connect(m_panel, &BorvFilterWidget::SigFilterClear, this, &LogEventLogFilter::SigClearCondition);

    m_srcCmb = new BorvSrcComboBox(m_panel, static_cast<BORV_APP>(-1));
    m_srcCmb->AddItemSet(SRC_ITEMSET_SERVER);
    m_srcCmb->setFixedWidth(kEvtFieldWidth);
    m_srcCmb->SetDisplayUnit(kEvtSourceRows);
    m_srcCmb->SetUsedTree(true, false);
    m_srcCmb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_srcCmb->SlotUpdateSourceList();
    connect(m_srcCmb, &BorvSrcComboBox::SigActive, this, [this] { m_unlistedServerId = -1; });
    connect(m_srcCmb, &BorvSrcComboBox::SigActive, this, &LogEventLogFilter::SlotSrcDepend);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCamera, this, [this] { SlotSrcDepend(); });
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &LogEventLogFilter::SlotCrvChanged);
    }
    m_panel->AddFilterWidget(0, StrTable::vtry_centralized_source, m_srcCmb, false);

    m_typeCmb = new BorvComboBox(this);
    m_typeCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_common_camera), int(LogFilter::DEV_CAMERA));
    m_typeCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_common_iomodule), int(LogFilter::DEV_IOMODULE));
    m_typeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_video_analytics), int(LogFilter::DEV_QVA_TASK));
    m_typeCmb->Reset();
    m_panel->AddFilterWidget(0, StrTable::vtry_common_category, m_typeCmb, true);

    m_from = new BorvDateTimeField(this);
    m_from->setMinimumHeight(kEvtFieldHeight);
    m_from->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_panel->AddFilterWidget(0, StrTable::event_event_time_from, m_from, true);
    m_to = new BorvDateTimeField(this);
    m_to->setMinimumHeight(kEvtFieldHeight);
    m_to->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_to->GetDateField()->ResetWithDateOffset(1);
    m_panel->AddFilterWidget(0, StrTable::event_event_time_to, m_to, true);
    m_restrict = new BorvDateRestrict(m_panel);
    m_restrict->SetDate(m_from->GetDateField(), m_to->GetDateField(), 1);
    m_restrict->SetTime(m_from->GetTimeField(), m_to->GetTimeField());

    m_keyword = new BorvLineEdit(this, VTYPE_NONE, false, -1);
    m_keyword->SetValidateOnRevert(false);
    m_panel->AddFilterWidget(0, StrTable::vtry_common_keyword, m_keyword, true);

    m_devList = new FilterCamList(this);
    m_devList->SetStringId(StrTable::device_name);
    m_devList->EnableSorting();
    m_devModel = m_devList->GetItemModel();
    m_panel->AddFilterWidget(1, StrTable::device_name, m_devList, true, true);

    RetranslateUi();
    hide();
    SlotSrcDepend();
    SlotUpdateCommittedParams();
    connect(m_panel, &BorvFilterWidget::SigUpdateCommittedParams, this, &LogEventLogFilter::SlotUpdateCommittedParams);
}

LogEventLogFilter::~LogEventLogFilter() = default;

void LogEventLogFilter::RetranslateUi()
{
    m_panel->RetranslateUi();
    m_srcCmb->RetranslateUi();
    m_typeCmb->RetranslateUi();
    m_from->RetranslateUi();
    m_to->RetranslateUi();
    m_keyword->SetConditionName(StrTable::LoadStr(StrTable::vtry_common_keyword));
    m_devList->RetranslateUi();
    m_srcCmb->SetNoDefault(true);
}

bool LogEventLogFilter::IsRowEnabled(QWidget *field) const
{
    BorvCheckBox *box = m_panel->GetFilterCheckbox(field);
    return box ? box->isChecked() : true;
}

void LogEventLogFilter::SetRowEnabled(QWidget *field, bool enabled)
{
    m_panel->SetCompCheckBoxCheck(field, enabled);
}

BorvSrcInfo LogEventLogFilter::CurrentSource() const
{
    if (m_unlistedServerId > 0) {
        BorvSrcInfo unlisted;
        unlisted.kind = BorvSrcInfo::KIND_SERVER;
        unlisted.id = m_unlistedServerId;
        return unlisted;
    }
    const QVariant key = m_srcCmb->GetCurrentKey();
    return key.userType() == qMetaTypeId<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
}

Json::Value LogEventLogFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    const BorvSrcInfo src = CurrentSource();
    params["srcType"] = src.kind;
    params["crvId"] = src.id < 0 ? 0 : src.id;
    if (IsRowEnabled(m_typeCmb)) {
        params["deviceType"] = m_typeCmb->GetCurrentData(int(LogFilter::DEV_CAMERA)).toInt();
    }
    if (IsRowEnabled(m_from)) {
        params["from"] = Json::Int64(m_from->GetUtcTimestamp(false));
    }
    if (IsRowEnabled(m_to)) {
        params["to"] = Json::Int64(m_to->GetUtcTimestamp(false));
    }
    if (IsRowEnabled(m_keyword)) {
        params["keyword"] = m_keyword->text().toStdString();
    }
    if (IsRowEnabled(m_devList)) {
        params["cameraIds"] = LogFilter::CheckedIds(m_devModel, LogFilter::DEV_CAMERA);
        params["ioModuleIds"] = LogFilter::CheckedIds(m_devModel, LogFilter::DEV_IOMODULE);
        params["qvaTaskIds"] = LogFilter::CheckedIds(m_devModel, LogFilter::DEV_QVA_TASK);
        params["filterDev"] = "true";
    }
    return params;
}

Json::Value LogEventLogFilter::GetFilterParams() const
{
    return m_panel->GetCommittedParams();
}

void LogEventLogFilter::SlotUpdateCommittedParams()
{
    m_panel->SetCommittedParams(GetUiFilterParams());
}

void LogEventLogFilter::SetConditionBtns(BorvConditionBar *bar)
{
    if (bar) {
        m_panel->SetConditionButtons(bar);
    }
}

void LogEventLogFilter::Reset()
{
    m_unlistedServerId = -1;
    m_panel->Reset();
}

void LogEventLogFilter::SetSourceIndex(int serverId, bool blockSignals, const QString &serverName)
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const QVariant key = QVariant::fromValue(sources ? sources->GetServSrcInfo(serverId) : BorvSrcInfo());
    if (serverId > 0 && m_srcCmb->GetItemIdxByKey(key) < 0) {
        m_unlistedServerId = serverId;
        m_srcCmb->SetDefaultText(serverName.isEmpty() ? QString::number(serverId) : serverName);
        m_srcCmb->ShowDefaultText();
    } else {
        m_unlistedServerId = -1;
        m_srcCmb->SetCurIdxByKey(key, blockSignals);
    }
    m_srcCmb->CommitChange();
}

QList<QPair<QString, int>> LogEventLogFilter::GetQvaNameIdList(int serverId) const
{
    BorvAppWindow *window = GetAppWindow(const_cast<LogEventLogFilter *>(this));
    auto *getter = window ? qobject_cast<QvaTaskCmsGetter *>(window->GetStore(QStringLiteral("eventLog"))) : nullptr;
    return getter ? getter->GetMap().value(serverId) : QList<QPair<QString, int>>();
}

void LogEventLogFilter::SlotSrcDepend()
{
    const int current = m_srcCmb->GetCurrentIndex();
    if (current == m_lastSrcIdx) {
        return;
    }
    m_lastSrcIdx = current;
    RebuildDevTable(sender() == m_srcCmb);
}

void LogEventLogFilter::UpdateDevTable()
{
    RebuildDevTable(sender() == m_srcCmb);
}

void LogEventLogFilter::RebuildDevTable(bool fromSelector)
{
    const BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    const bool io = status && status->IsServiceEnabled(ADDON_SERVICE_IOMODULE);
    const BorvSrcInfo src = CurrentSource();
    QList<LogFilter::DevRow> rows;
    for (const BorvDevInfo &camera : src.cameras) {
        rows.append({camera.name, camera.id, LogFilter::DEV_CAMERA});
    }
    for (const BorvDevInfo &camera : src.deletedCameras) {
        rows.append({camera.name, camera.id, LogFilter::DEV_CAMERA});
    }
    if (io) {
        for (const BorvDevInfo &module : src.ioModules) {
            rows.append({module.name, module.id, LogFilter::DEV_IOMODULE});
        }
    }
    for (const auto &task : GetQvaNameIdList(src.id < 0 ? 0 : src.id)) {
        rows.append({task.first, task.second, LogFilter::DEV_QVA_TASK});
    }
    LogFilter::FillDevModel(m_devModel, rows);
    m_devList->CommitChange();
    if (!fromSelector && IsRowEnabled(m_devList)) {
        emit SigClearCondition();
    }
}

void LogEventLogFilter::SlotCrvChanged()
{
    const int kind = CurrentSource().kind;
    if (kind == BorvSrcInfo::KIND_HOST || kind == BorvSrcInfo::KIND_SERVER) {
        emit SigClearCondition();
    }
}
