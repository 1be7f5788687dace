#include "apps/iomodule/IOModuleHistoryWidget.h"

#include <QButtonGroup>
#include <QItemSelectionModel>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cstdlib>

#include "apps/iomodule/IOModuleHistoryDelegate.h"
#include "apps/iomodule/IOModuleHistoryFilter.h"
#include "apps/iomodule/IOModuleUtils.h"
#include "apps/recording/RecUtils.h"
#include "core/JournalSender.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/itemview/BorvListView.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"



namespace IOModuleHistoryWidgetFile {

const char *const kHwApi = "BORV.Vantory.IOModule";
const char *const kHwClearParams = "iomoduleClearParams";

QPushButton *HwMenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

// The leading decimal of an entry name ("21-Lobby IO" -> 21); 0 when there is none.
long long HwLeadingNumber(const std::string &text)
{
    char *end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

bool HwListHas(const std::string &list, long long value)
{
    if (list.empty()) {
        return true;
    }
    const QStringList parts = QString::fromStdString(list).split(QLatin1Char(','));
    return parts.contains(QString::number(value));
}

bool HwCompareName(std::string a, std::string b)
{
    return HwLeadingNumber(a) < HwLeadingNumber(b);
}

bool HwCompareDate(std::string a, std::string b)
{
    return a > b;
}

bool HwCompareServer(std::string a, std::string b)
{
    return a < b;
}

}  // namespace IOModuleHistoryWidgetFile

using namespace IOModuleHistoryWidgetFile;

IOModuleHistoryWidget::IOModuleHistoryWidget(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<Json::Value>("Json::Value");
    InitStore();
    Init();
}

IOModuleHistoryWidget::~IOModuleHistoryWidget()
{
    for (int id : {m_clearReqId, m_recReqId}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

// ---- Building ---------------------------------------------------------------------------------------

Json::Value IOModuleHistoryWidget::RecordRule()
{
    Json::Value rule(Json::objectValue);
    for (const char *name : {"id", "iomodule_id", "iomodule_name", "port_idx", "port_name", "port_type", "type",
                             "timestamp", "active_time", "crvId", "recCntTmstmp", "snapshot_medium", "pairedCamCrvId",
                             "pairedCamId", "pairedCamIdOnRec"}) {
        rule[name] = "all";
    }
    return rule;
}

void IOModuleHistoryWidget::InitStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(kHwApi), QStringLiteral("EnumLog"), 1);
    Json::Value base(Json::objectValue);
    base["crvId"] = 0;
    base["evtSrcType"] = 1;
    base["start"] = 0;
    base["limit"] = kPageSize;
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("logs"), QString(), QStringLiteral("id"));
    m_store->SetCheckTotalProperty(false);
    std::map<std::string, std::string> fields;
    const Json::Value rule = RecordRule();
    for (const std::string &name : rule.getMemberNames()) {
        fields[name] = "all";
    }
    m_store->SetFields(fields);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &IOModuleHistoryWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &IOModuleHistoryWidget::SlotHistoryLoad);
}

void IOModuleHistoryWidget::Init()
{
    InitButtonBar();
    InitCategory();
    RetranslateUi();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigUpdateCrv, this, &IOModuleHistoryWidget::SlotRefresh);
        connect(queue, &TaskQueueMgr::SigDateChanged, m_listView->viewport(), QOverload<>::of(&QWidget::update));
    }
    SlotUpdateButtonStatus();
}

void IOModuleHistoryWidget::InitButtonBar()
{
    m_buttonBar = new BorvButtonBar(this);
    m_clearMenu = new BorvMenuButton(m_buttonBar);
    m_clearCategory = HwMenuItem(this, SLOT(SlotClear()));
    m_clearAll = HwMenuItem(this, SLOT(SlotClear()));
    m_clearMenu->UpdateBtnList({m_clearCategory, m_clearAll});
    m_downloadMenu = new BorvMenuButton(m_buttonBar);
    m_downloadCategory = HwMenuItem(this, SLOT(SlotDownload()));
    m_downloadAll = HwMenuItem(this, SLOT(SlotDownload()));
    m_downloadMenu->UpdateBtnList({m_downloadCategory, m_downloadAll});
    m_buttonBar->AddButton(m_clearMenu);
    m_buttonBar->AddButton(m_downloadMenu);

    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    m_filter = new IOModuleHistoryFilter(m_filterBtn);
    connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &IOModuleHistoryWidget::SlotUpdateCondition);
    connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &IOModuleHistoryWidget::SlotClearCondition);
    m_buttonBar->AddRightButton(m_filterBtn);

    m_typeMenu = new BorvMenuButton(m_buttonBar);
    // Named before the menu takes them: a row sized while it had no text would cut its text.
    m_typeDate = new BorvTickButton(StrTable::LoadStr(StrTable::camera_cam_param_date));
    m_typeModule = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_common_iomodule));
    m_typeServer = new BorvTickButton(StrTable::LoadStr(StrTable::notification_grp_server));
    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    m_typeGroup->addButton(m_typeDate);
    m_typeGroup->addButton(m_typeModule);
    m_typeGroup->addButton(m_typeServer);
    m_typeDate->setChecked(true);
    m_typeServer->setVisible(false);
    m_typeMenu->UpdateBtnList({static_cast<QPushButton *>(m_typeDate), static_cast<QPushButton *>(m_typeModule),
                               static_cast<QPushButton *>(m_typeServer)});
    m_typeMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_typeMenu);
    connect(m_typeGroup, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &IOModuleHistoryWidget::SlotCategoryTypeChanged);

    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &IOModuleHistoryWidget::SlotResultClose);
}

void IOModuleHistoryWidget::InitCategory()
{
    m_model = new QStandardItemModel(0, 1, this);
    m_category = new BorvCategory(this, CmsUtil::IsCmsHost() ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_listView = new BorvListView(m_page);
    m_listView->setObjectName(QStringLiteral("IOModuleHistoryList"));
    m_listView->setModel(m_model);
    m_delegate = new IOModuleHistoryDelegate(m_listView, 1);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetPlayBehavior(SLOT(SlotPlayRec()), this);
    m_listView->SetDblClickBehavior(SLOT(SlotPlayRec()), this);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    m_page->SetGridWidget(m_listView);
    m_page->SetPageSize(kPageSize);
    m_page->SetEmptyStyleMsgId(StrTable::vtry_common_categ_no_items);
    m_category->SetContentWidget(m_page);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->EnableWebSocket(this);
    m_category->SetCheckTotalCount(true);
    m_category->AddContextMenuItem(StrTable::action_rule_clear, m_clearCategory);
    m_category->AddContextMenuItem(StrTable::event_event_export, m_downloadCategory);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &IOModuleHistoryWidget::SlotPageBtnClicked);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &IOModuleHistoryWidget::SlotBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &IOModuleHistoryWidget::SlotCategoryLoad);
    connect(m_category, &BorvCategory::SigChangeCategory, this, &IOModuleHistoryWidget::SlotChangeCurrentCateg);
    connect(m_category, &BorvCategory::SigSetFilterSource, this, &IOModuleHistoryWidget::SlotSetFilterSource);
}

void IOModuleHistoryWidget::RetranslateUi()
{
    m_clearMenu->setText(StrTable::LoadStr(StrTable::action_rule_clear));
    m_downloadMenu->setText(StrTable::LoadStr(StrTable::event_event_export));
    m_filterBtn->setText(StrTable::LoadStr(StrTable::camera_camera_search_btn));
    m_typeDate->setText(StrTable::LoadStr(StrTable::camera_cam_param_date));
    m_typeModule->setText(StrTable::LoadStr(StrTable::vtry_common_common_iomodule));
    m_typeServer->setText(StrTable::LoadStr(StrTable::notification_grp_server));
    const bool filtered = m_conditionBar && !m_conditionBar->isHidden();
    m_clearAll->setText(StrTable::LoadStr(filtered ? StrTable::log_clear_filtered : StrTable::log_clear_all));
    m_clearCategory->setText(
        StrTable::LoadStr(filtered ? StrTable::log_clear_filtered_category : StrTable::log_clear_category));
    m_downloadAll->setText(StrTable::LoadStr(filtered ? StrTable::log_download_filtered : StrTable::log_download_all));
    m_downloadCategory->setText(
        StrTable::LoadStr(filtered ? StrTable::log_download_filtered_category : StrTable::log_download_category));
    m_filter->RetranslateUi();
    m_buttonBar->updateGeometry();
}

QWidget *IOModuleHistoryWidget::GetControl(const QString &name) const
{
    const QMap<QString, QWidget *> controls{
        {QStringLiteral("filter"), m_filterBtn},         {QStringLiteral("clearMenu"), m_clearMenu},
        {QStringLiteral("clearCategory"), m_clearCategory}, {QStringLiteral("clearAll"), m_clearAll},
        {QStringLiteral("downloadMenu"), m_downloadMenu}, {QStringLiteral("downloadCategory"), m_downloadCategory},
        {QStringLiteral("downloadAll"), m_downloadAll},   {QStringLiteral("date"), m_typeDate},
        {QStringLiteral("module"), m_typeModule},          {QStringLiteral("server"), m_typeServer},
    };
    return controls.value(name);
}

QString IOModuleHistoryWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_IO_MODULE, QStringLiteral("iomodule_log"));
}

// ---- Activation and category key ----------------------------------------------------------------------

void IOModuleHistoryWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_activated) {
        Activate();
    }
}

void IOModuleHistoryWidget::Activate()
{
    m_activated = true;
    m_conditionChanged = false;
    m_category->SetCountMethod(QStringLiteral("LogCountByCategory"));
    if (CmsUtil::IsCmsHost()) {
        m_key = QStringLiteral("server");
        UpdateMenu();
        return;
    }
    LoadCategory();
}

void IOModuleHistoryWidget::LoadCategory()
{
    m_category->SetCurrentCateg(m_key);
    m_category->Load(false, false);
}

void IOModuleHistoryWidget::UpdateMenu()
{
    {
        const QSignalBlocker blocker(m_typeGroup);
        const bool server = m_key == QLatin1String("server");
        m_typeServer->setVisible(server);
        m_typeDate->setVisible(!server);
        m_typeModule->setVisible(!server);
        QAbstractButton *ticked = server                                 ? m_typeServer
                                  : m_key == QLatin1String("iomodule_name") ? m_typeModule
                                                                           : m_typeDate;
        ticked->setChecked(true);
    }
    LoadCategory();
}

void IOModuleHistoryWidget::SlotCategoryTypeChanged(QAbstractButton *button, bool blChecked)
{
    if (!blChecked) {
        return;
    }
    if (button == m_typeModule) {
        m_key = QStringLiteral("iomodule_name");
    } else if (button == m_typeServer) {
        m_key = QStringLiteral("server");
    } else {
        m_key = QStringLiteral("date");
    }
    LoadCategory();
}

void IOModuleHistoryWidget::SlotChangeCurrentCateg(bool blToServerLevel)
{
    m_key = blToServerLevel ? QStringLiteral("server") : QStringLiteral("date");
    UpdateMenu();
}

void IOModuleHistoryWidget::SlotSetFilterSource(int crvId)
{
    m_filter->SetSourceCrvId(crvId);
}

// ---- Request parameters ---------------------------------------------------------------------------------

void IOModuleHistoryWidget::ApplyEntryParams(const Json::Value &entry, Json::Value &params)
{
    const Json::Value &category = VTRYJson::MemberOrNull(entry, "category");
    const Json::Value &name = VTRYJson::MemberOrNull(entry, "entry");
    const Json::Value &count = VTRYJson::MemberOrNull(entry, "count");
    if (!category.isString() || !name.isString() || !(count.isInt() && !count.isBool())) {
        return;
    }
    const std::string key = JsonText(category);
    const std::string value = JsonText(name);
    if (value == "-1") {
        return;
    }
    if (key == "date") {
        long long start = JsonIn(entry, "from_start", 0LL);
        long long end = JsonIn(entry, "from_end", 0LL);
        const long long from = JsonIn(params, "from", 0LL);
        const long long to = JsonIn(params, "to", 0LL);
        if (from != 0 && from > start) {
            start = from;
        }
        if (to != 0 && to < end) {
            end = to;
        }
        if (end < start) {
            start = end = 1;
        }
        params["from"] = Json::Int64(start);
        params["to"] = Json::Int64(end);
    } else if (key == "iomodule_name") {
        params["ioModuleIds"] = Json::Int64(HwLeadingNumber(value));
    } else if (key == "server") {
        params["crvId"] = Json::Int64(HwLeadingNumber(value));
    }
}

Json::Value IOModuleHistoryWidget::BuildFilterParams(const Json::Value &committed, const QString &key, int page,
                                                     const Json::Value &entry)
{
    Json::Value params = committed.isObject() ? committed : Json::Value(Json::objectValue);
    params["blTotalCntOnly"] = key == QLatin1String("server");
    params["start"] = qMax(0, page) * kPageSize;
    ApplyEntryParams(entry, params);
    return params;
}

Json::Value IOModuleHistoryWidget::GetFilterParams(const Json::Value &entry)
{
    return BuildFilterParams(m_filter->GetFilterParams(), m_key, m_page->GetCurrentPage(), entry);
}

Json::Value IOModuleHistoryWidget::CurrentParams()
{
    return GetFilterParams(m_category->GetCurrentEntry());
}

Json::Value IOModuleHistoryWidget::GetJsonCategRule()
{
    Json::Value rule;
    if (m_key == QLatin1String("server")) {
        VTRYJson::Parse(R"({"type": "object", "required": {"server": {"type": "object", "optional": {"*": "int"}}},
                            "optional": {"total": "int"}})",
                        rule);
        return rule;
    }
    VTRYJson::Parse(
        R"({"type": "object",
            "required": {"date": {"type": "object", "required": {"-1": "int"},
                                  "optional": {"*": {"type": "object", "required": {"-1": "int", "am": "int", "pm": "int"}}}},
                         "iomodule_name": {"type": "object", "required": {"-1": "int"},
                                           "optional": {"*": {"type": "object", "optional": {"*": "int"}}}}},
            "optional": {"total": "int"}})",
        rule);
    return rule;
}

Json::Value IOModuleHistoryWidget::CreateEmptyCateg()
{
    Json::Value categ(Json::objectValue);
    categ["date"]["-1"] = 0;
    categ["iomodule_name"]["-1"] = 0;
    categ["total"] = 0;
    return categ;
}

BorvCategoryDelegate::CompareFn IOModuleHistoryWidget::GetCompareFunc()
{
    if (m_key == QLatin1String("iomodule_name")) {
        return &HwCompareName;
    }
    if (m_key == QLatin1String("date")) {
        return &HwCompareDate;
    }
    return &HwCompareServer;
}

BorvWebApiStoreCallback *IOModuleHistoryWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &IOModuleHistoryWidget::SlotHistoryLoadCallback);
    return callback;
}

// ---- Loading ------------------------------------------------------------------------------------------

void IOModuleHistoryWidget::SlotBeforeCategoryLoad()
{
    emit SigMask();
}

void IOModuleHistoryWidget::SlotCategoryLoad()
{
    if (!m_conditionBar->isHidden()) {
        m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    }
    // The counts may come after the page they count: the page bar and the empty state follow them.
    UpdatePageState();
    SlotUpdateButtonStatus();
}

void IOModuleHistoryWidget::UpdatePageState()
{
    const int count = CurrentEntryCount();
    m_page->UpdatePageCount(count);
    m_page->ShowEmptyStyle(count <= 0 && m_model->rowCount() == 0);
}

void IOModuleHistoryWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    emit SigMask();
}

void IOModuleHistoryWidget::SlotHistoryLoadCallback(const RecordPtrList &, bool)
{
    emit SigUnmask();
}

int IOModuleHistoryWidget::CurrentEntryCount() const
{
    // A tree without an entry (a server that lists none after a clear) counts nothing, not -1.
    const int count = m_category->GetCurrentEntryCount();
    return qMax(0, count < 0 ? m_category->GetTotalCount() : count);
}

void IOModuleHistoryWidget::SlotHistoryLoad(const BorvWebApiStore *, const RecordPtrList &Records)
{
    const int page = m_page->GetCurrentPage();
    QSet<qlonglong> selected;
    for (const QModelIndex &row : m_listView->selectionModel()->selectedRows()) {
        selected.insert(row.data(IOMOD_HIST_ROLE_ID).toLongLong());
    }
    const Json::Value entry = m_category->GetCurrentEntry();
    m_delegate->SetSingleDayDisplay(JsonIn(entry, "category", "") == std::string("date") &&
                                    JsonIn(entry, "entry", "-1") != std::string("-1"));
    m_model->removeRows(0, m_model->rowCount());
    QList<int> reselect;
    for (int i = 0; i < Records.size(); ++i) {
        auto *item = new QStandardItem;
        IOModuleUtils::SetHistoryItemData(item, Records.at(i)->data);
        m_model->setItem(i, 0, item);
        if (selected.contains(item->data(IOMOD_HIST_ROLE_ID).toLongLong())) {
            reselect.append(i);
        }
    }
    for (int row : reselect) {
        m_listView->selectionModel()->select(m_model->index(row, 0), QItemSelectionModel::Select);
    }
    if (reselect.isEmpty() && m_model->rowCount() > 0) {
        m_listView->setCurrentIndex(m_model->index(0, 0));
    }
    UpdatePageState();
    if (m_conditionChanged) {
        UpdateConditionBar();
        m_conditionChanged = false;
    }
    SlotUpdateButtonStatus();
    if (m_page->GetCurrentPage() < page) {
        m_category->Refresh();
    }
}

void IOModuleHistoryWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    if (Button == PAGEBAR_BTN_REFRESH) {
        m_page->SetCurrentPage(0);
    }
    m_category->Refresh();
}

void IOModuleHistoryWidget::SlotRefresh()
{
    if (m_activated) {
        m_category->Refresh();
    }
}

void IOModuleHistoryWidget::UpdateTable()
{
    SlotRefresh();
}

void IOModuleHistoryWidget::SilentRefresh()
{
    if (!m_conditionBar->isHidden()) {
        m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    }
    SlotRefresh();
}

// ---- Buttons and the filter -----------------------------------------------------------------------------

void IOModuleHistoryWidget::SlotUpdateButtonStatus()
{
    const int count = m_activated ? CurrentEntryCount() : 0;
    const bool server = m_key == QLatin1String("server");
    m_clearMenu->setEnabled(PrivUtils::IsAdmin() && count > 0);
    m_clearAll->setEnabled(!server);
    m_clearCategory->setEnabled(count > 0);
    m_downloadMenu->setEnabled(count > 0);
    m_downloadAll->setEnabled(!server);
    m_downloadCategory->setEnabled(count > 0);
    // The server list acts one server at a time: the disabled entries say so.
    const QString oneServer = server ? StrTable::LoadStr(StrTable::iomodule_history_all_by_server) : QString();
    m_clearAll->setToolTip(oneServer);
    m_downloadAll->setToolTip(oneServer);
    RetranslateUi();
}

void IOModuleHistoryWidget::SlotUpdateCondition()
{
    m_conditionChanged = true;
    if (CmsUtil::IsCmsHost()) {
        m_category->SlotChangeToNonServerLayer(-1, QString(), false);
    }
    m_category->Refresh();
}

void IOModuleHistoryWidget::UpdateConditionBar()
{
    m_conditionBar->show();
    m_filter->SetConditionButtons(m_conditionBar);
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

void IOModuleHistoryWidget::SlotResultClose()
{
    if (sender() == m_conditionBar || !m_conditionBar->isHidden()) {
        SetAsDefaultUi();
    }
}

void IOModuleHistoryWidget::SlotClearCondition()
{
    if (!m_conditionBar->isHidden()) {
        SetAsDefaultUi();
    }
}

void IOModuleHistoryWidget::SetAsDefaultUi()
{
    m_conditionBar->hide();
    m_conditionBar->Reset();
    m_filter->Reset();
    m_filter->SlotUpdateCommittedParams();
    m_page->SetCurrentPage(0);
    RetranslateUi();
    if (CmsUtil::IsCmsHost()) {
        m_category->SlotChangeToServerLayer();
        return;
    }
    m_category->Refresh();
}

// ---- Clear and download -----------------------------------------------------------------------------------

QString IOModuleHistoryWidget::ClearConfirmText(bool all, bool filtered, int count)
{
    StrTable::StringID id = StrTable::log_clear_all_confirm;
    if (all) {
        id = filtered ? StrTable::log_clear_filtered_confirm : StrTable::log_clear_all_confirm;
    } else {
        id = filtered ? StrTable::log_clear_filtered_category_confirm : StrTable::log_clear_category_confirm;
    }
    return StrTable::LoadStr(id).replace(QLatin1String("{0}"), QString::number(count));
}

void IOModuleHistoryWidget::SlotClear()
{
    const bool all = sender() == m_clearAll;
    const int count = all ? m_category->GetTotalCount() : CurrentEntryCount();
    const Json::Value params = GetFilterParams(all ? Json::Value() : m_category->GetCurrentEntry());
    const QString text = ClearConfirmText(all, !m_conditionBar->isHidden(), count);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        box->setProperty(kHwClearParams, QVariant::fromValue(params));
        connect(box, &BorvMsgWidget::SigYesClicked, this, &IOModuleHistoryWidget::SlotDoClear);
    }
}

void IOModuleHistoryWidget::SlotDoClear()
{
    QObject *box = sender();
    const QVariant stored = box ? box->property(kHwClearParams) : QVariant();
    const Json::Value params = stored.canConvert<Json::Value>() ? stored.value<Json::Value>() : CurrentParams();
    if (m_clearReqId > 0) {
        AbortReq(m_clearReqId);
    }
    m_clearReqId = SendWebApi(QString::fromLatin1(kHwApi), QStringLiteral("ClearLog"), 1, 0, params,
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<IOModuleHistoryWidget>(
                                  this, &IOModuleHistoryWidget::ClearDone)));
}

void IOModuleHistoryWidget::ClearDone(bool ok, const Json::Value &reply, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_clearReqId = 0;
    if (ok) {
        m_category->Refresh();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
}

Json::Value IOModuleHistoryWidget::DownloadParams(bool all)
{
    Json::Value params = GetFilterParams(all ? Json::Value() : m_category->GetCurrentEntry());
    params["timezoneOffset"] = GetTimezoneOffset(false);
    params["lang"] = GetCurLanguage().toStdString();
    return params;
}

void IOModuleHistoryWidget::SlotDownload()
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_IOMODULE_LOG;
    info.m_FileName = QStringLiteral("vnt_iomodulelog.html");
    info.m_JsonParams = DownloadParams(sender() == m_downloadAll);
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(info);
    }
}

// ---- Playing the paired camera ------------------------------------------------------------------------------

void IOModuleHistoryWidget::SlotPlayRec()
{
    const QModelIndex row = m_listView->currentIndex();
    if (!row.isValid() || !m_delegate->IsShowPlayBtn(row)) {
        return;
    }
    const int serverId = row.data(IOMOD_HIST_ROLE_PAIRED_CAM_SERVER_ID).toInt();
    const int camId = row.data(IOMOD_HIST_ROLE_PAIRED_CAM_ID).toInt();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const int camIdOnHost = sources && serverId != 0 ? sources->GetCamIdOnHost(serverId, camId) : camId;
    const long long start = row.data(IOMOD_HIST_ROLE_TIMESTAMP).toLongLong();
    const long long end = start + row.data(IOMOD_HIST_ROLE_ACTIVE_TIME).toLongLong();
    m_recTitle = IOModuleUtils::PortTitle(row.data(IOMOD_HIST_ROLE_PORT_NAME).toString(),
                                          row.data(IOMOD_HIST_ROLE_MODULE_NAME).toString());
    if (m_recReqId > 0) {
        AbortReq(m_recReqId);
        m_recReqId = 0;
    }
    m_recReqId = RecUtils::LoadRecording(this, serverId, camIdOnHost, start, end, kRecordingKind,
                                         QSharedPointer<BorvWebApiCallback>(
                                             new BorvWebApiCallbackAdapter<IOModuleHistoryWidget>(
                                                 this, &IOModuleHistoryWidget::LoadRecordingBack)),
                                         kRecordingLimit);
    m_recReqId = qMax(0, m_recReqId);
}

void IOModuleHistoryWidget::LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params,
                                              QSharedPointer<Destructible>)
{
    m_recReqId = 0;
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    if (!ok || !events.isArray()) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_ERROR, "Failed to load events, %d, %s", int(ok),
                 VTRYJson::Write(data).c_str());
        return;
    }
    Json::Value named = data;
    for (Json::Value &event : named["events"]) {
        if (event.isObject()) {
            event["camera_name"] = m_recTitle.toStdString();
        }
    }
    RecUtils::LoadRecordingBack(ok, named, params, this, false, false, GetAppWindow(this), QString(), false, 1);
}

// ---- Pushes ----------------------------------------------------------------------------------------------

bool IOModuleHistoryWidget::IsCrvIdOnDisplay(const QString &key, const Json::Value &params, int crvId)
{
    if (key != QLatin1String("server")) {
        return true;
    }
    return crvId == JsonIn(params, "crvId", 0);
}

bool IOModuleHistoryWidget::IsItemOnDisplay(const QString &key, const Json::Value &params, const Json::Value &record)
{
    if (!record.isObject() || !IsCrvIdOnDisplay(key, params, JsonIn(record, "crvId", 0))) {
        return false;
    }
    const long long from = JsonIn(params, "from", 0LL);
    const long long to = JsonIn(params, "to", 0LL);
    const long long time = JsonIn(record, "timestamp", 0LL);
    if (from >= 1 && time < from) {
        return false;
    }
    // Up to the end of the chosen range ("to" already holds it), not a day beyond.
    if (to >= 1 && time > to) {
        return false;
    }
    // A module entry of the tree narrows by an integer; the panel by a list.
    const Json::Value &modules = VTRYJson::MemberOrNull(params, "ioModuleIds");
    const std::string moduleList = modules.isIntegral() && !modules.isBool()
                                       ? std::to_string(modules.asLargestInt())
                                       : JsonIn(params, "ioModuleIds", "");
    if (!HwListHas(moduleList, JsonIn(record, "iomodule_id", -1LL)) ||
        !HwListHas(JsonIn(params, "port", ""), JsonIn(record, "port_idx", -1LL)) ||
        !HwListHas(JsonIn(params, "eventType", ""), JsonIn(record, "type", -1LL))) {
        return false;
    }
    const std::string keyword = JsonIn(params, "keyword", "");
    if (keyword.empty()) {
        return true;
    }
    return JsonIn(record, "iomodule_name", "").find(keyword) != std::string::npos ||
           JsonIn(record, "port_name", "").find(keyword) != std::string::npos;
}

IOModuleHistoryWidget::PushPlan IOModuleHistoryWidget::PlanPush(const QString &key, const Json::Value &params,
                                                                const Json::Value &data)
{
    PushPlan plan;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "iomodLog");
    if (!list.isArray()) {
        return plan;
    }
    const Json::ArrayIndex n = qMin<Json::ArrayIndex>(list.size(), kMaxPushRecords);
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &element = list[i];
        const Json::Value &refresh = VTRYJson::MemberOrNull(element, "refresh");
        if (refresh.isInt() && !refresh.isBool() && IsCrvIdOnDisplay(key, params, refresh.asInt())) {
            plan.reload = true;
            return plan;
        }
    }
    for (Json::ArrayIndex i = 0; i < n; ++i) {
        const Json::Value &element = list[i];
        // A "refresh" element names a server, it is no record.
        if (element.isObject() && element.isMember("refresh")) {
            continue;
        }
        if (!IsItemOnDisplay(key, params, element)) {
            continue;
        }
        if (JsonIn(element, "blNew", false)) {
            plan.reload = true;
            plan.updates.clear();
            return plan;
        }
        plan.updates.append(element);
    }
    return plan;
}

void IOModuleHistoryWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (!m_activated || cmd != WS_CMD_IOMOD_LOG_UPDATE) {
        return;
    }
    const Json::Value params = CurrentParams();
    const PushPlan plan = PlanPush(m_key, params, data);
    if (plan.reload) {
        m_category->Refresh();
        return;
    }
    UpdateLog(plan.updates);
}

void IOModuleHistoryWidget::UpdateLog(const QList<Json::Value> &records)
{
    if (records.isEmpty()) {
        return;
    }
    const int shownServer = JsonIn(CurrentParams(), "crvId", 0);
    QMap<qlonglong, Json::Value> byId;
    for (const Json::Value &record : records) {
        if (JsonIn(record, "crvId", 0) != shownServer) {
            continue;
        }
        QStandardItem probe;
        IOModuleUtils::SetHistoryItemData(&probe, record);
        const QVariant id = probe.data(IOMOD_HIST_ROLE_ID);
        if (id.isValid()) {
            byId.insert(id.toLongLong(), record);
        }
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *item = m_model->item(row, 0);
        const auto found = byId.constFind(item->data(IOMOD_HIST_ROLE_ID).toLongLong());
        if (found != byId.constEnd()) {
            IOModuleUtils::SetHistoryItemData(item, found.value());
        }
    }
}
