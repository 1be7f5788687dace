#include "apps/videoanalytics/VAHistoryTab.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/recording/RecUtils.h"
#include "apps/videoanalytics/VAHistoryDelegate.h"
#include "apps/videoanalytics/VAHistoryFilter.h"
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvAppWindow.h"
#include "widget/BorvButton.h"
#include "widget/BorvButtonBar.h"
#include "widget/BorvConditionBar.h"
#include "widget/BorvFilterButton.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvLoadingMask.h"
#include "widget/BorvMenuButton.h"
#include "widget/BorvTickButton.h"
#include "widget/VATaskData.h"
#include "widget/VAUtils.h"
#include "widget/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectResizableListView.h"

namespace VAHistoryTabFile {

constexpr int kPageSize = VAHistoryTab::kPageSize;
constexpr int kRoleResultId = 332;
constexpr int kRoleServerId = 335;
constexpr int kRoleTaskId = 333;
constexpr int kRoleDisplayInfo = 327;
const char kTaskLink[] = "#VA_TASK";

Json::Value Parse(const char *text)
{
    Json::Value out;
    VTRYJson::Parse(text, out);
    return out;
}

bool ToInt(const std::string &text, int &value)
{
    bool ok = false;
    value = QString::fromStdString(text).toInt(&ok, 10);
    return ok;
}

QString UniqueId(const QModelIndex &index)
{
    return RecUtils::GetRecUniqueId(index.data(kRoleServerId).toInt(), index.data(kRoleResultId).toInt(), 0);
}

}  // namespace VAHistoryTabFile

namespace VHT = VAHistoryTabFile;

VAHistoryTab::VAHistoryTab(QWidget *parent) : QWidget(parent)
{
    m_model = new QStandardItemModel(this);
    m_delegate = new VAHistoryDelegate(this);
    setUpdatesEnabled(false);
    InitRecStore();
    InitUi();
    RetranslateUi();
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, [this](const QList<int> &) { SlotRefresh(); });
        connect(queue, &TaskQueueMgr::SigDateChanged, m_listView->viewport(), [this] { m_listView->viewport()->update(); });
    }
    if (VATaskData *tasks = VAUtils::GetAppStore(parent)) {
        connect(tasks, &VATaskData::SigRefreshDone, this, &VAHistoryTab::SlotRefreshDisplayInfo);
    }
}

VAHistoryTab::~VAHistoryTab() = default;

// ---- Construction -------------------------------------------------------------------------------

void VAHistoryTab::InitRecStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QStringLiteral("BORV.Vantory.IVA.Recording"), QStringLiteral("List"), 1);
    m_store->SetCrvId(GetAppCrvId(parentWidget()));
    Json::Value base(Json::objectValue);
    base["blIncludeSnapshot"] = true;
    base["limit"] = VHT::kPageSize;
    base["timezone"] = GetTimezoneOffset(true);
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("events"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(std::set<std::string>{
        "id", "taskId", "cameraId", "crvId", "taskName", "startTime", "stopTime", "update_time", "recording",
        "archived", "markAsDel", "closing", "event_size_bytes", "frameCount", "video_type", "path",
        "snapshot_medium", "analyze_type", "blIVAEvt", "deleted", "audio_format", "imgHeight", "imgWidth",
        "task_argument", "label", "systemLabel", "customLabel", "systemLabelAttr", "comment"});
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &VAHistoryTab::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &VAHistoryTab::SlotRecLoad);
}

void VAHistoryTab::InitUi()
{
    m_buttonBar = new BorvButtonBar(this);
    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);

    m_modeMenu = new BorvMenuButton(m_buttonBar);
    m_dateItem = new BorvTickButton(QString());
    m_typeItem = new BorvTickButton(QString());
    m_taskItem = new BorvTickButton(QString());
    m_dateItem->setChecked(true);
    connect(m_dateItem, &QAbstractButton::clicked, this, &VAHistoryTab::SlotModeDate);
    connect(m_typeItem, &QAbstractButton::clicked, this, &VAHistoryTab::SlotModeType);
    connect(m_taskItem, &QAbstractButton::clicked, this, &VAHistoryTab::SlotModeTask);
    m_modeMenu->UpdateBtnList({m_dateItem, m_typeItem, m_taskItem});
    m_modeMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_modeMenu);
    m_reportBtn = new BorvButton(StrTable::LoadStr(StrTable::video_analytics_people_counting_report), m_buttonBar);
    m_buttonBar->AddButton(m_reportBtn);
    connect(m_reportBtn, &QAbstractButton::clicked, this, &VAHistoryTab::LaunchReportWin);

    m_filter = new VAHistoryFilter(this, m_filterBtn);
    connect(m_filter, &VAHistoryFilter::SigConditionChange, this, &VAHistoryTab::SlotFilterChanged);
    connect(m_filter, &VAHistoryFilter::SigClearCondition, this, &VAHistoryTab::SlotResultClose);

    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &VAHistoryTab::SlotResultClose);

    m_category = new BorvCategory(this, CmsUtil::IsCmsHost() ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_listView = new BorvMultiSelectResizableListView(m_page);
    m_listView->setModel(m_model);
    m_listView->SetItemDelegate(m_delegate);
    m_page->SetGridWidget(m_listView);
    m_page->SetPageSize(VHT::kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &VAHistoryTab::SlotPageBtnClicked);
    m_category->SetContentWidget(m_page);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    m_category->SetCheckTotalCount(true);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, [this] {
        m_loadingMask->Hide();
        emit SigMaskAll();
    });
    connect(m_category, &BorvCategory::SigCountsApplied, this, &VAHistoryTab::SlotCategoryLoad);
    connect(m_category, &BorvCategory::SigCountFailed, this, &VAHistoryTab::SlotCategoryLoad);
    connect(m_category, &BorvCategory::SigChangeCategory, this, &VAHistoryTab::SlotChangeCurrentCateg);

    m_hint = new BorvHintPanel(this);
    m_hint->SetIcon(BORV_ICON_TYPE(1));
    m_hint->hide();
    connect(m_hint, &BorvHintPanel::SigLinkActivated, this, [this](const QString &link) {
        if (link == QLatin1String(VHT::kTaskLink)) {
            emit SigSwitchToTask();
        }
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
    column->addWidget(m_hint, 1);
    m_loadingMask = new BorvLoadingMask(m_page);
}

void VAHistoryTab::LaunchReportWin()
{
    auto *window = new VAPeopleCountingReportWin;
    window->SetAnchorWidget(this);
    window->Show(GetAppWindow(this));
}

QWidget *VAHistoryTab::GetControl(const QString &name) const
{
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("date"), m_dateItem},   {QStringLiteral("type"), m_typeItem},
        {QStringLiteral("task"), m_taskItem},   {QStringLiteral("filter"), m_filterBtn},
        {QStringLiteral("modeMenu"), m_modeMenu},   {QStringLiteral("report"), m_reportBtn},
    };
    return controls.value(name, nullptr);
}

void VAHistoryTab::RetranslateUi()
{
    m_filter->RetranslateUi();
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_dateItem->setText(StrTable::LoadStr(StrTable::event_date));
    m_typeItem->setText(StrTable::LoadStr(StrTable::vtry_common_common_type));
    m_taskItem->setText(StrTable::LoadStr(StrTable::video_analytics_task));
    m_buttonBar->adjustSize();
    QString hint = StrTable::LoadStr(StrTable::event_no_event_to_play).toHtmlEscaped();
    if (VAUtils::HasViewTaskPriv()) {
        hint += QStringLiteral(" <a href=\"%1\" style=\"color:#19A1FF\"><b><u>%2</u></b></a>")
                    .arg(QLatin1String(VHT::kTaskLink),
                         StrTable::LoadStr(StrTable::video_analytics_task).toHtmlEscaped());
    }
    m_hint->SetText(hint);
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_loadingMask->RetranslateUi();
}

QString VAHistoryTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_VIDEO_ANALYTICS, QStringLiteral("qva_results"));
}

// ---- Activation and grouping ------------------------------------------------------------------------

void VAHistoryTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_activated) {
        emit SigMaskAll();
        Activate();
    }
}

void VAHistoryTab::Activate()
{
    m_activated = true;
    m_filterChanged = false;
    m_filter->Reset();
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categ);
    m_category->Load(false, false);
}

void VAHistoryTab::DelayRefresh()
{
    ++m_refreshes;
    QTimer::singleShot(0, this, [this] {
        m_filter->SlotUpdateCommittedParams();
        if (m_activated) {
            m_category->Refresh();
        } else {
            Activate();
        }
    });
}

void VAHistoryTab::SlotTodayEvtCntClicked(int taskId)
{
    m_taskId = taskId;
    m_filter->SlotTodayEvtCntClicked(taskId);
}

void VAHistoryTab::SlotRefresh()
{
    if (m_activated) {
        m_category->Refresh();
    }
}

void VAHistoryTab::SetMode(const QString &categ)
{
    m_dateItem->setChecked(categ == QLatin1String("date"));
    m_typeItem->setChecked(categ == QLatin1String("iva_analyze_type"));
    m_taskItem->setChecked(categ == QLatin1String("iva_task"));
    if (m_categ != categ) {
        m_categ = categ;
        m_category->SetCurrentCateg(m_categ);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void VAHistoryTab::SlotModeDate()
{
    SetMode(QStringLiteral("date"));
}

void VAHistoryTab::SlotModeType()
{
    SetMode(QStringLiteral("iva_analyze_type"));
}

void VAHistoryTab::SlotModeTask()
{
    SetMode(QStringLiteral("iva_task"));
}

void VAHistoryTab::SlotChangeCurrentCateg(bool toServerLevel)
{
    if (toServerLevel) {
        m_taskItem->click();
    } else if (m_dateItem->isChecked()) {
        m_dateItem->click();
    } else if (m_typeItem->isChecked()) {
        m_typeItem->click();
    }
}

// ---- Rules ------------------------------------------------------------------------------------------

Json::Value VAHistoryTab::CategRule()
{
    return VHT::Parse(R"({"type":"object","required":{
        "date":{"type":"object","required":{"-1":"int"},
                "optional":{"*":{"type":"object","required":{"-1":{"type":"int"},"am":{"type":"int"},"pm":{"type":"int"}}}}},
        "iva_analyze_type":{"type":"object","required":{"-1":{"type":"int"}},"optional":{"*":{"type":"int"}}},
        "iva_task":{"type":"object","required":{"-1":{"type":"int"}},"optional":{"*":{"type":"int"}}}},
        "optional":{"total":"int"}})");
}

Json::Value VAHistoryTab::GetJsonCategRule()
{
    return CategRule();
}

Json::Value VAHistoryTab::CreateEmptyCateg()
{
    return VHT::Parse(R"({"date":{"-1":0},"iva_analyze_type":{"-1":0},"iva_task":{"-1":0},"total":0})");
}

bool VAHistoryTab::CategoryCompareAnalyze(std::string a, std::string b)
{
    int left = 0;
    int right = 0;
    const int leftOrder = VHT::ToInt(a, left) ? VAUtils::GetAnalyzeTypeOrder(left) : -1;
    const int rightOrder = VHT::ToInt(b, right) ? VAUtils::GetAnalyzeTypeOrder(right) : -1;
    return leftOrder < rightOrder;
}

bool VAHistoryTab::CategoryCompareTask(std::string a, std::string b)
{
    int left = 0;
    int right = 0;
    VHT::ToInt(a.substr(0, a.find('-')), left);
    VHT::ToInt(b.substr(0, b.find('-')), right);
    return left < right;
}

BorvCategoryDelegate::CompareFn VAHistoryTab::CompareFor(const QString &category)
{
    if (category == QLatin1String("date")) {
        return &BorvCategoryDelegate::DefaultCompareFn;
    }
    if (category == QLatin1String("iva_analyze_type")) {
        return &VAHistoryTab::CategoryCompareAnalyze;
    }
    return &VAHistoryTab::CategoryCompareTask;
}

BorvCategoryDelegate::CompareFn VAHistoryTab::GetCompareFunc()
{
    return CompareFor(m_categ);
}

Json::Value VAHistoryTab::ItemFilterParams(const Json::Value &committed, const Json::Value &entry)
{
    Json::Value params = committed.isObject() ? committed : Json::Value(Json::objectValue);
    params["crvId"] = 0;
    if (!entry.isObject()) {
        return params;
    }
    const std::string category = JsonIn(entry, "category", "");
    const std::string text = JsonIn(entry, "entry", "-1");
    if (category == "date" && text != "-1") {
        const long long entryStart = JsonIn(entry, "from_start", 0LL);
        const long long entryEnd = JsonIn(entry, "from_end", 0LL);
        const long long filterStart = JsonIn(params, "startTime", 0LL);
        const long long filterEnd = JsonIn(params, "endTime", 0LL);
        long long start = filterStart != 0 && filterStart > entryStart ? filterStart : entryStart;
        long long end = filterEnd != 0 && filterEnd < entryEnd ? filterEnd : entryEnd;
        if (end < start) {
            start = 1;
            end = 1;
        }
        params["startTimeBegin"] = Json::Int64(start);
        params["endTime"] = Json::Int64(end);
    } else if (category == "iva_analyze_type") {
        int type = 0;
        if (VHT::ToInt(text, type) && type >= 0) {
            params["analyze_type"] = type;
        }
    } else if (category == "iva_task" && text != "-1") {
        const size_t dash = text.find('-');
        if (dash != std::string::npos) {
            params["taskIdList"] = text.substr(0, dash);
        }
    }
    return params;
}

// ---- Loading ------------------------------------------------------------------------------------------

BorvWebApiStoreCallback *VAHistoryTab::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &VAHistoryTab::SlotRecLoadCallback);
    return callback;
}

Json::Value VAHistoryTab::GetFilterParams(const Json::Value &entry)
{
    const QString id = QString::fromStdString(JsonIn(entry, "id", "!"));
    Json::Value params = ItemFilterParams(m_filter->GetFilterParams(), entry);
    if (!entry.isNull() && id != m_lastEntryId) {
        m_page->SetCurrentPage(0);
        m_lastEntryId = id;
    }
    params["offset"] = m_page->GetCurrentPage() * VHT::kPageSize;
    params["limit"] = VHT::kPageSize;
    return params;
}

void VAHistoryTab::UpdateTable()
{
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry()), CreateLoadCallback());
}

void VAHistoryTab::SlotBeforeLoad(const BorvWebApiStore *)
{
    m_loading = true;
    BorvAppWindow *window = GetAppWindow(this);
    if (window && !m_skipMask && !window->IsMasking()) {
        m_loadingMask->Show(true);
    }
    m_skipMask = false;
}

QStringList VAHistoryTab::GetSelectedIds() const
{
    QStringList ids;
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        QModelIndexList rows = selection->selectedIndexes();
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        for (const QModelIndex &index : rows) {
            ids << VHT::UniqueId(index);
        }
    }
    return ids;
}

void VAHistoryTab::SlotRecLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    ++m_pageLoads;
    const int page = m_page->GetCurrentPage();
    int entryCount = m_category->GetCurrentEntryCount();
    if (entryCount < 0) {
        entryCount = m_store->GetTotalCount();
    }
    m_totalCount = m_category->GetTotalCount();
    const int crvId = GetAppCrvId(this);
    VATaskData *tasks = VAUtils::GetAppStore(this);
    m_model->removeRows(0, m_model->rowCount());
    for (int i = 0; i < records.size() && i < VHT::kPageSize; ++i) {
        auto *item = new QStandardItem;
        VAUtils::SetRecItemData(item, records.at(i)->data, crvId, tasks);
        m_model->appendRow(item);
    }
    if (QItemSelectionModel *selection = m_listView->selectionModel()) {
        selection->clearSelection();
        bool any = false;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, 0);
            if (m_keptSelection.contains(VHT::UniqueId(index))) {
                selection->select(index, QItemSelectionModel::Select);
                if (!any) {
                    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                }
                any = true;
            }
        }
        if (!any && m_model->rowCount() > 0) {
            m_listView->setCurrentIndex(m_model->index(0, 0));
        }
    }
    m_keptSelection.clear();
    m_page->UpdatePageCount(entryCount);
    m_page->ShowListCut(m_store->GetListCut(), m_model->rowCount());
    m_page->SetEmptyStyleMsgId(StrTable::vtry_common_categ_no_items);
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    m_conditionBar->SetResultNumber(m_totalCount);
    UpdateEmptyStyle();
    const int pageCount = (qMax(entryCount, 0) + VHT::kPageSize - 1) / VHT::kPageSize;
    if (page != 0 && page >= pageCount) {
        m_page->SetCurrentPage(0);
        m_category->Refresh();
    }
    setUpdatesEnabled(true);
}

void VAHistoryTab::SlotRecLoadCallback(const RecordPtrList &, bool)
{
    m_loading = false;
    if (m_loadingMask->isHidden()) {
        emit SigUnmaskAll();
    } else {
        m_loadingMask->Hide();
    }
    if (m_pendingSilent) {
        m_pendingSilent = false;
        SilentRefresh();
    }
}

void VAHistoryTab::UpdateConditionBar()
{
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_totalCount);
    m_filter->SetConditionBtns(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

void VAHistoryTab::UpdateEmptyStyle()
{
    m_page->ShowEmptyStyle(m_category->GetCurrentEntryCount() <= 0);
    const bool nothingAtAll = m_filter->IsDefaultParam() && m_totalCount <= 0 && m_conditionBar->isHidden();
    const bool frame = !nothingAtAll || m_category->IsInSecondLayer();
    m_category->setVisible(frame);
    m_hint->setVisible(!frame);
}

void VAHistoryTab::SlotRefreshDisplayInfo()
{
    VATaskData *tasks = VAUtils::GetAppStore(this);
    if (!tasks) {
        return;
    }
    const auto map = tasks->GetMap();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row);
        const auto found = map.find(item->data(VHT::kRoleTaskId).toInt());
        item->setData(found != map.end() ? JsonIn(found.value(), "people_display_info", 0) : 0, VHT::kRoleDisplayInfo);
    }
}

// ---- Conditions, paging, refresh ---------------------------------------------------------------------

void VAHistoryTab::SlotFilterChanged()
{
    m_filterChanged = true;
    if (CmsUtil::IsCmsHost()) {
        m_category->SlotChangeToNonServerLayer(-1, QString(), false);
    }
    m_category->Refresh();
}

void VAHistoryTab::SlotResultClose()
{
    if (sender() != m_conditionBar && m_conditionBar->isHidden()) {
        return;
    }
    m_conditionBar->hide();
    m_conditionBar->Reset();
    m_filter->Reset();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
}

void VAHistoryTab::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    if (button == PAGEBAR_BTN_REFRESH) {
        m_keptSelection.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        return;
    }
    UpdateTable();
}

void VAHistoryTab::SilentRefresh()
{
    if (m_loading) {
        m_pendingSilent = true;
        return;
    }
    m_keptSelection = GetSelectedIds();
    if (!m_conditionBar->isHidden()) {
        m_filterChanged = true;
    }
    m_skipMask = true;
    UpdateTable();
}

void VAHistoryTab::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &)
{
    if (!m_activated || cmd != WS_CMD_IVA_RECORDING_UPDATE) {
        return;
    }
    // The counts first, then the page silently: the page's fallback reads the new counts.
    m_pushPending = true;
    const Json::Value entry = m_category->GetCurrentEntry();
    m_category->SetPreSelectedEntryId(HasJsonMember(entry, "id") ? QString::fromStdString(JsonIn(entry, "id", ""))
                                                                  : QStringLiteral("-1"));
    m_category->Load(true, true);
}

void VAHistoryTab::SlotCategoryLoad()
{
    if (m_pushPending) {
        m_pushPending = false;
        SilentRefresh();
    }
}
