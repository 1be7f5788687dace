#include "apps/log/LogEventLogFilter.h"

#include "store/BorvSrcInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/category/QvaTaskCmsGetter.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

LogEventLogFilter::LogEventLogFilter(QWidget *parent, BorvFilterButton *button)
    : LogFilterBase(parent, button, false)
{
    m_typeCmb = new BorvComboBox(m_panel->GetColumnWidget(0));
    m_typeCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_common_camera), int(DEV_CAMERA));
    m_typeCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_common_iomodule), int(DEV_IOMODULE));
    m_typeCmb->addItem(StrTable::LoadStr(StrTable::video_analytics_video_analytics), int(DEV_QVA_TASK));
    m_typeCmb->Reset();
    m_panel->AddFilterWidget(0, StrTable::vtry_common_category, m_typeCmb, true);
    FinishRows(StrTable::device_name);
}

LogEventLogFilter::~LogEventLogFilter() = default;

void LogEventLogFilter::RetranslateRows()
{
    m_typeCmb->RetranslateUi();
}

Json::Value LogEventLogFilter::GetUiFilterParams() const
{
    Json::Value params(Json::objectValue);
    const BorvSrcInfo src = CurrentSource();
    params["srcType"] = src.kind;
    params["crvId"] = src.id < 0 ? 0 : src.id;
    if (IsRowEnabled(m_typeCmb)) {
        params["deviceType"] = m_typeCmb->GetCurrentData(int(DEV_CAMERA)).toInt();
    }
    AddRange(params);
    if (IsRowEnabled(m_keyword)) {
        params["keyword"] = m_keyword->text().toStdString();
    }
    if (IsRowEnabled(m_devList)) {
        params["cameraIds"] = CheckedIds(m_devModel, DEV_CAMERA);
        params["ioModuleIds"] = CheckedIds(m_devModel, DEV_IOMODULE);
        params["qvaTaskIds"] = CheckedIds(m_devModel, DEV_QVA_TASK);
        params["filterDev"] = "true";
    }
    return params;
}

QList<QPair<QString, int>> LogEventLogFilter::GetQvaNameIdList(int serverId) const
{
    BorvAppWindow *window = GetAppWindow(const_cast<LogEventLogFilter *>(this));
    auto *getter =
        window ? qobject_cast<QvaTaskCmsGetter *>(window->GetStore(QStringLiteral("eventLog"))) : nullptr;
    return getter ? getter->GetMap().value(serverId) : QList<QPair<QString, int>>();
}

QList<LogFilterBase::DevRow> LogEventLogFilter::DeviceRows(const BorvSrcInfo &src) const
{
    QList<DevRow> rows = CameraRows(src);
    for (const auto &task : GetQvaNameIdList(src.id < 0 ? 0 : src.id)) {
        rows.append({task.first, task.second, DEV_QVA_TASK});
    }
    return rows;
}
