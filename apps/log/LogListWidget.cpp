#include "apps/log/LogListWidget.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>

#include "apps/log/LogCustomShortcutCreator.h"
#include "apps/log/LogCustomShortcutLauncher.h"
#include "apps/log/LogDelegate.h"
#include "apps/log/LogDetailWin.h"
#include "apps/log/LogDownloadWin.h"
#include "apps/log/LogFilter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/PrivUtils.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace LogListWidgetFile {

constexpr int kPageSize = LogListWidget::kPageSize;
const char kLogApi[] = "BORV.Vantory.Log";
const PRIV_OPER_SETTING kOperDownload = 7;
const PRIV_OPER_SETTING kOperClear = 23;
constexpr int kKeyRole = Qt::UserRole + 1;

QPushButton *MenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

bool CompareType(std::string a, std::string b)
{
    const auto rank = [](const std::string &key) { return key == "1" ? 1 : key == "2" ? 2 : 3; };
    return rank(a) < rank(b);
}

bool CompareDate(std::string a, std::string b)
{
    return a > b;
}

bool CompareServer(std::string a, std::string b)
{
    return std::atoll(a.c_str()) < std::atoll(b.c_str());
}

Json::Value Parse(const char *text)
{
    Json::Value out;
    VTRYJson::Parse(text, out);
    return out;
}

int EntryInt(const Json::Value &entry)
{
    bool ok = false;
    const int value = QString::fromStdString(JsonIn(entry, "entry", "")).toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace LogListWidgetFile

namespace LLW = LogListWidgetFile;

LogListWidget::LogListWidget(QWidget *parent) : QWidget(parent)
{
    m_shortcutCreator = new LogCustomShortcutCreator(this);
    m_shortcutLauncher = new LogCustomShortcutLauncher(this);
    m_model = new QStandardItemModel(0, 5, this);
    setUpdatesEnabled(false);
    InitLogStore();
    InitUi();
    RetranslateUi();
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigDateChanged, this, &LogListWidget::SlotDateChanged);
    }
}

LogListWidget::~LogListWidget()
{
    for (int id : {m_clearReqId, m_checkReqId}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

// ---- Construction -------------------------------------------------------------------------------

void LogListWidget::InitLogStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(LLW::kLogApi), QStringLiteral("List"), 3);
    m_store->SetCrvId(0);
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    base["limit"] = LLW::kPageSize;
    base["level"] = "";
    base["filterDev"] = "false";
    base["cameraIds"] = "";
    base["ioModuleIds"] = "";
    base["from"] = 0;
    base["to"] = 0;
    base["keyword"] = "";
    base["keywordCrvId"] = "";
    base["time2String"] = "no";
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("log"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(std::set<std::string>{"id", "type", "crvId", "desc", "time", "detail_id", "update_time",
                                             "user_name", "logLevel"});
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &LogListWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &LogListWidget::SlotLogLoad);
}

void LogListWidget::InitUi()
{
    m_buttonBar = new BorvButtonBar(this);
    // The category rows stand in the list's context menu from the start; the other rows of the
    // clear and download menus, and the view menu's ticks, are made with their menu, when it is
    // first opened or asked for, in the states given before (the loads and the view modes).
    m_clearMenu = new BorvMenuButton(m_buttonBar);
    m_clearCategory = LLW::MenuItem(this, SLOT(SlotClearCategory()));
    m_clearMenu->UpdateBtnList({m_clearCategory});
    m_clearMenu->SetLateRows([this] { BuildClearRows(); });
    m_clearMenu->setEnabled(PrivUtils::IsOperAllow(LLW::kOperClear));
    m_buttonBar->AddButton(m_clearMenu);
    m_downloadMenu = new BorvMenuButton(m_buttonBar);
    m_downloadCategory = LLW::MenuItem(this, SLOT(SlotDownloadCategory()));
    m_downloadMenu->UpdateBtnList({m_downloadCategory});
    m_downloadMenu->SetLateRows([this] { BuildDownloadRows(); });
    m_downloadMenu->setEnabled(PrivUtils::IsOperAllow(LLW::kOperDownload));
    m_buttonBar->AddButton(m_downloadMenu);

    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);
    // The filter panel is built when the button first opens it (or when its state is asked for):
    // until then the list is asked for with what an untouched panel commits, taken now as a
    // panel built here would take it.
    m_untouchedParams = LogFilter::UntouchedParams();
    connect(m_filterBtn, &QAbstractButton::toggled, this, [this](bool open) {
        if (open && !m_filter) {
            // The panel follows its button from now on; this opening it takes from here.
            GetFilter()->GetPanel()->setVisible(true);
        }
    });

    m_modeMenu = new BorvMenuButton(m_buttonBar);
    m_modeMenu->SetLateRows([this] { BuildModeRows(); });
    m_modeMenu->SetDropDownType(1);
    m_modeMenu->setEnabled(false);
    m_buttonBar->AddRightButton(m_modeMenu);

    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &LogListWidget::SlotClearCondition);

    const bool cms = CmsUtil::IsCmsHost();
    m_category = new BorvCategory(this, cms ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    // The table is made when a load first brings rows (or when it is asked for): until then the
    // page shows its empty hint, and an opening neither builds nor styles the table's eighteen
    // widgets. The rows wait in the model meanwhile.
    m_tableOnCms = cms;
    m_page->SetPageSize(LLW::kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &LogListWidget::SlotPageBtnClicked);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetContentWidget(m_page);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    if (PrivUtils::IsOperAllow(LLW::kOperClear)) {
        m_category->AddContextMenuItem(StrTable::action_rule_clear, m_clearCategory);
    }
    if (PrivUtils::IsOperAllow(LLW::kOperDownload)) {
        m_category->AddContextMenuItem(StrTable::vtry_common_common_download, m_downloadCategory);
    }
    m_category->AddContextMenuSeparator();
    m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()), nullptr,
                                   m_shortcutCreator);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &LogListWidget::OnBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &LogListWidget::OnCategoryLoad);
    connect(m_category, &BorvCategory::SigChangeCategory, this, &LogListWidget::SlotChangeCurrentCateg);
    connect(m_category, &BorvCategory::SigSetFilterSource, this, &LogListWidget::SlotSetFilterParam);
    m_shortcutCreator->SetCategory(m_category);
    m_shortcutLauncher->SetCategory(m_category);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
    m_loadingMask = new BorvLoadingMask(m_page);
}

void LogListWidget::BuildClearRows()
{
    m_clearAll = LLW::MenuItem(this, SLOT(SlotClearAll()));
    m_clearFilteredCategory = LLW::MenuItem(this, SLOT(SlotClearCategory()));
    m_clearFiltered = LLW::MenuItem(this, SLOT(SlotClearFiltered()));
    m_clearMenu->UpdateBtnList({m_clearCategory, m_clearAll, m_clearFilteredCategory, m_clearFiltered});
    RetranslateMenuRows();
    m_clearFilteredCategory->setEnabled(m_categoryRowsEnabled);
    ShowMenuRows();
}

void LogListWidget::BuildDownloadRows()
{
    m_downloadAll = LLW::MenuItem(this, SLOT(SlotDownloadAll()));
    m_downloadFilteredCategory = LLW::MenuItem(this, SLOT(SlotDownloadCategory()));
    m_downloadFiltered = LLW::MenuItem(this, SLOT(SlotDownloadFiltered()));
    m_downloadMenu->UpdateBtnList(
        {m_downloadCategory, m_downloadAll, m_downloadFilteredCategory, m_downloadFiltered});
    RetranslateMenuRows();
    m_downloadFilteredCategory->setEnabled(m_categoryRowsEnabled);
    ShowMenuRows();
}

void LogListWidget::BuildModeRows()
{
    m_dateItem = new BorvTickButton(QString());
    m_levelItem = new BorvTickButton(QString());
    m_serverItem = new BorvTickButton(QString());
    connect(m_dateItem, &QAbstractButton::clicked, this, &LogListWidget::SlotModeDate);
    connect(m_levelItem, &QAbstractButton::clicked, this, &LogListWidget::SlotModeType);
    connect(m_serverItem, &QAbstractButton::clicked, this, &LogListWidget::SlotModeServer);
    m_modeMenu->UpdateBtnList({m_dateItem, m_levelItem, m_serverItem});
    RetranslateMenuRows();
    UpdateModeTicks();
    // The menu shows every tick it is handed until the category first changes its level.
    if (m_serverMenu >= 0) {
        UpdateMenu();
    }
}

void LogListWidget::UpdateModeTicks()
{
    // The server tick stays ticked; the date and level ticks follow the mode chosen last.
    if (m_dateItem) {
        m_dateItem->setChecked(!m_levelTicked);
        m_levelItem->setChecked(m_levelTicked);
        m_serverItem->setChecked(true);
    }
}

void LogListWidget::RetranslateMenuRows()
{
    if (m_clearAll) {
        m_clearAll->setText(StrTable::LoadStr(StrTable::log_clear_all));
        m_clearFilteredCategory->setText(StrTable::LoadStr(StrTable::log_clear_filtered_category));
        m_clearFiltered->setText(StrTable::LoadStr(StrTable::log_clear_filtered));
    }
    if (m_downloadAll) {
        m_downloadAll->setText(StrTable::LoadStr(StrTable::log_download_all));
        m_downloadFilteredCategory->setText(StrTable::LoadStr(StrTable::log_download_filtered_category));
        m_downloadFiltered->setText(StrTable::LoadStr(StrTable::log_download_filtered));
    }
    if (m_dateItem) {
        m_dateItem->setText(StrTable::LoadStr(StrTable::event_date));
        m_levelItem->setText(StrTable::LoadStr(StrTable::log_level));
        m_serverItem->setText(StrTable::LoadStr(StrTable::vtry_common_wardex_server));
    }
}

void LogListWidget::EnsureTable()
{
    if (m_table) {
        return;
    }
    m_table = CreateGridBorvTable(m_page, false);
    m_table->setModel(m_model);
    m_delegate = new LogDelegate(m_table, this);
    m_table->setItemDelegate(m_delegate);
    m_table->SetColumnWidth(COL_LEVEL, 90);
    m_table->SetColumnWidth(COL_TIME, 195);
    if (m_tableOnCms) {
        m_table->SetColumnStretch(COL_SERVER, 105);
    } else {
        m_table->SetColumnVisible(COL_SERVER, false);
    }
    m_table->SetColumnStretch(COL_USER, 75);
    m_table->SetColumnStretch(COL_EVENT, 215);
    m_table->SetMouseResizable(true, {COL_LEVEL, COL_TIME});
    connect(m_table, &BorvTable::SigHyperTextClicked, this, &LogListWidget::SlotOpenLogDetailWin);
    // The page's stack keeps its grid page under the others, whenever it comes.
    m_page->SetGridWidget(m_table);
}

BorvTable *LogListWidget::GetTable() const
{
    const_cast<LogListWidget *>(this)->EnsureTable();
    return m_table;
}

QWidget *LogListWidget::GetControl(const QString &name) const
{
    // A row asked for is made with its menu.
    if (name.startsWith(QLatin1String("clear")) && name != QLatin1String("clearMenu")) {
        m_clearMenu->GetMenu();
    } else if (name.startsWith(QLatin1String("download")) && name != QLatin1String("downloadMenu")) {
        m_downloadMenu->GetMenu();
    } else if (name == QLatin1String("date") || name == QLatin1String("level") ||
               name == QLatin1String("server")) {
        m_modeMenu->GetMenu();
    }
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("clearMenu"), m_clearMenu},
        {QStringLiteral("clearCategory"), m_clearCategory},
        {QStringLiteral("clearAll"), m_clearAll},
        {QStringLiteral("clearFilteredCategory"), m_clearFilteredCategory},
        {QStringLiteral("clearFiltered"), m_clearFiltered},
        {QStringLiteral("downloadMenu"), m_downloadMenu},
        {QStringLiteral("downloadCategory"), m_downloadCategory},
        {QStringLiteral("downloadAll"), m_downloadAll},
        {QStringLiteral("downloadFilteredCategory"), m_downloadFilteredCategory},
        {QStringLiteral("downloadFiltered"), m_downloadFiltered},
        {QStringLiteral("filter"), m_filterBtn},
        {QStringLiteral("modeMenu"), m_modeMenu},
        {QStringLiteral("date"), m_dateItem},
        {QStringLiteral("level"), m_levelItem},
        {QStringLiteral("server"), m_serverItem},
    };
    return controls.value(name, nullptr);
}

void LogListWidget::RetranslateUi()
{
    m_clearMenu->setText(StrTable::LoadStr(StrTable::action_rule_clear));
    m_clearCategory->setText(StrTable::LoadStr(StrTable::log_clear_category));
    m_downloadMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_downloadCategory->setText(StrTable::LoadStr(StrTable::log_download_category));
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    RetranslateMenuRows();
    const bool timeOnly = m_categType == QLatin1String("date") &&
                          JsonIn(m_category->GetCurrentEntry(), "entry", "-1") != std::string("-1");
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::log_level),
         StrTable::LoadStr(timeOnly ? StrTable::vtry_common_time : StrTable::vtry_log_log_time),
         StrTable::LoadStr(StrTable::vtry_common_wardex_server), StrTable::LoadStr(StrTable::log_user),
         StrTable::LoadStr(StrTable::vtry_log_log_desc)});
    m_model->setHeaderData(COL_EVENT, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    if (m_filter) {
        m_filter->RetranslateUi();
    }
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_loadingMask->RetranslateUi();
}

QString LogListWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LOG, QStringLiteral("log_systemlog"));
}

// ---- Activation and category types ----------------------------------------------------------------

void LogListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_activated) {
        Activate();
    }
}

void LogListWidget::Activate()
{
    m_activated = true;
    m_busy = 0;
    if (CmsUtil::IsCmsHost()) {
        m_levelCheck = false;
        m_categType = QStringLiteral("server");
        UpdateMenu();
    }
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

void LogListWidget::LaunchCustom(const Json::Value &params)
{
    m_shortcutLauncher->Launch(params);
}

void LogListWidget::SetCategoryType(const QString &type)
{
    if (type == QLatin1String("date")) {
        SlotModeDate();
    } else if (type == QLatin1String("log_type")) {
        SlotModeType();
    }
}

void LogListWidget::UpdateMenu()
{
    m_serverMenu = m_categType == QLatin1String("server") ? 1 : 0;
    if (m_dateItem) {
        m_serverItem->setVisible(m_serverMenu == 1);
        m_dateItem->setVisible(m_serverMenu == 0);
        m_levelItem->setVisible(m_serverMenu == 0);
    }
}

void LogListWidget::SlotModeDate()
{
    m_levelTicked = false;
    UpdateModeTicks();
    if (m_categType != QLatin1String("date")) {
        m_categType = QStringLiteral("date");
        m_category->SetCurrentCateg(m_categType);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void LogListWidget::SlotModeType()
{
    m_levelTicked = true;
    UpdateModeTicks();
    if (m_categType != QLatin1String("log_type")) {
        m_categType = QStringLiteral("log_type");
        m_category->SetCurrentCateg(m_categType);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void LogListWidget::SlotModeServer()
{
    m_levelTicked = false;
    UpdateModeTicks();
    if (m_categType != QLatin1String("server")) {
        m_categType = QStringLiteral("server");
        m_category->SetCurrentCateg(m_categType);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void LogListWidget::SlotChangeCurrentCateg(bool toServerLevel)
{
    // Made ticks are clicked, as a user would (a tick of a disabled menu takes no click); until
    // then the mode is chosen as their click would choose it.
    if (toServerLevel) {
        m_serverItem ? m_serverItem->click() : SlotModeServer();
    } else if (m_levelTicked) {
        m_levelItem ? m_levelItem->click() : SlotModeType();
    } else {
        m_dateItem ? m_dateItem->click() : SlotModeDate();
    }
    UpdateMenu();
}

void LogListWidget::SlotSetFilterParam(int serverId)
{
    LogFilter *filter = GetFilter();
    filter->SetSourceIndex(serverId < 0 ? 0 : serverId, true, m_category->GetSecondLayerTitle());
    filter->SlotUpdateCommittedParams();
    m_levelCheck = false;
}

// ---- Rules ------------------------------------------------------------------------------------------

Json::Value LogListWidget::CategRule(const QString &categType)
{
    if (categType == QLatin1String("server")) {
        return LLW::Parse(R"({"type":"object","required":{"server":{"type":"object","optional":{"*":"int"}}},
            "optional":{"total":"int"}})");
    }
    return LLW::Parse(R"({"type":"object","required":{
        "date":{"type":"object","required":{"-1":"int"},
                "optional":{"*":{"type":"object","required":{"-1":"int","am":"int","pm":"int"}}}},
        "log_type":{"type":"object","required":{"-1":"int"},"optional":{"*":"int"}}},
        "optional":{"total":"int"}})");
}

Json::Value LogListWidget::EmptyCateg()
{
    return LLW::Parse(R"({"date":{"-1":0},"log_type":{"-1":0},"server":{"-1":0},"total":0})");
}

BorvCategoryDelegate::CompareFn LogListWidget::CompareFor(const QString &categType)
{
    if (categType == QLatin1String("log_type")) {
        return &LLW::CompareType;
    }
    if (categType == QLatin1String("server")) {
        return &LLW::CompareServer;
    }
    return &LLW::CompareDate;
}

void LogListWidget::GetParamsFromEntry(const Json::Value &entry, Json::Value &params)
{
    if (VTRYJson::Validate("{type: object, required: {category: string, entry: string, count: int}}", entry) != 0) {
        return;
    }
    const std::string category = JsonIn(entry, "category", "");
    if (JsonIn(entry, "entry", "-1") == std::string("-1")) {
        return;
    }
    if (category == "date") {
        int from = 0;
        int to = 0;
        GetTimeOverlap(JsonIn(params, "from", 0), JsonIn(params, "to", 0), JsonIn(entry, "from_start", 0),
                       JsonIn(entry, "from_end", 0), from, to);
        params["from"] = from;
        params["to"] = to;
    } else if (category == "log_type") {
        params["level"] = LLW::EntryInt(entry);
    } else if (category == "server") {
        params["crvId"] = LLW::EntryInt(entry);
    }
}

bool LogListWidget::IsRecordInEntry(const Json::Value &record, const Json::Value &entry, const QString &categType)
{
    if (!record.isObject() || !entry.isObject()) {
        return false;
    }
    if (JsonIn(entry, "entry", "") == std::string("-1")) {
        return true;
    }
    if (categType == QLatin1String("date")) {
        const long long time = JsonIn(record, "time", -1LL);
        return JsonIn(entry, "from_start", 0LL) <= time && time < JsonIn(entry, "from_end", 0LL);
    }
    if (categType == QLatin1String("log_type")) {
        return HasJsonMember(entry, "item_id") && JsonIn(entry, "item_id", -1) == JsonIn(record, "type", -2);
    }
    if (categType == QLatin1String("server")) {
        return LLW::EntryInt(entry) == JsonIn(record, "crvId", -2);
    }
    return false;
}

bool LogListWidget::IsInEntry(const Json::Value &record, const Json::Value &entry) const
{
    return IsRecordInEntry(record, entry, m_categType);
}

QString LogListWidget::RowKey(const Json::Value &record)
{
    return QStringLiteral("%1_%2").arg(JsonIn(record, "crvId", 0)).arg(JsonIn(record, "id", 0));
}

qint64 LogListWidget::DownloadSize(int count)
{
    return qint64(count) * 1024 / 10;
}

// ---- Delegate operations -------------------------------------------------------------------------

Json::Value LogListWidget::GetJsonCategRule()
{
    return CategRule(m_categType);
}

Json::Value LogListWidget::CreateEmptyCateg()
{
    return EmptyCateg();
}

BorvCategoryDelegate::CompareFn LogListWidget::GetCompareFunc()
{
    return CompareFor(m_categType);
}

BorvWebApiStoreCallback *LogListWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &LogListWidget::SlotLogLoadCallback);
    return callback;
}

LogFilter *LogListWidget::GetFilter()
{
    if (!m_filter && m_filterBtn) {
        m_filter = new LogFilter(this, m_filterBtn);
        // What a panel built with the list would have committed, should the sources have
        // changed since.
        m_filter->GetPanel()->SetCommittedParams(m_untouchedParams);
        connect(m_filter, &LogFilter::SigConditionChange, this, &LogListWidget::SlotUpdateCondition);
        connect(m_filter, &LogFilter::SigClearCondition, this, &LogListWidget::SlotClearCondition);
    }
    return m_filter;
}

Json::Value LogListWidget::CommittedFilterParams() const
{
    return m_filter ? m_filter->GetFilterParams() : m_untouchedParams;
}

Json::Value LogListWidget::GetFilterParams(const Json::Value &entry)
{
    m_lastParams = GetFilterParams(entry, 0);
    return m_lastParams;
}

Json::Value LogListWidget::GetFilterParams(const Json::Value &entry, int page)
{
    m_page->SetCurrentPage(page);
    Json::Value params = CommittedFilterParams();
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    const bool server = m_category->GetCurrentCateg() == QLatin1String("server");
    params["blTotalCntOnly"] = server && IsCrvSrcType(JsonIn(params, "srcType", 0));
    if (server) {
        params["crvId"] = -1;
    }
    params["start"] = page * LLW::kPageSize;
    GetParamsFromEntry(entry, params);
    return params;
}

Json::Value LogListWidget::FilteredParamsWithoutEntry()
{
    return GetFilterParams(Json::Value(), m_page->GetCurrentPage());
}

void LogListWidget::UpdateTable()
{
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry(), m_page->GetCurrentPage()), CreateLoadCallback());
}

// ---- Loading ------------------------------------------------------------------------------------------

void LogListWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    BorvAppWindow *window = GetAppWindow(this);
    if (!window) {
        return;
    }
    m_busy |= 2;
    if (!m_silent && !window->IsMasking()) {
        m_loadingMask->Show(true);
    }
    m_silent = false;
}

void LogListWidget::SlotLogLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    const Json::Value entry = m_category->GetCurrentEntry();
    const bool timeOnly = m_categType == QLatin1String("date") && JsonIn(entry, "entry", "-1") != std::string("-1");
    m_model->setHeaderData(COL_TIME, Qt::Horizontal,
                           StrTable::LoadStr(timeOnly ? StrTable::vtry_common_time : StrTable::vtry_log_log_time));
    m_model->removeRows(0, m_model->rowCount());
    int selectRow = 0;
    bool skip = false;
    if (m_categType == QLatin1String("log_type") && m_levelCheck) {
        const Json::Value filter = CommittedFilterParams();
        if (HasJsonMember(filter, "level") && HasJsonMember(m_lastParams, "level") &&
            JsonIn(filter, "level", 0) != JsonIn(m_lastParams, "level", 0)) {
            m_entryTotal = 0;
            skip = true;
        }
    }
    if (!skip) {
        m_entryTotal = m_store->GetTotalCount();
        const QStringList tips{StrTable::LoadStr(StrTable::vtry_common_error_invalid),
                               StrTable::LoadStr(StrTable::log_level_information),
                               StrTable::LoadStr(StrTable::log_level_warning),
                               StrTable::LoadStr(StrTable::vtry_log_log_error)};
        for (int i = 0; i < records.size(); ++i) {
            const Json::Value &record = records.at(i)->data;
            const int level = JsonIn(record, "type", 0);
            const QString key = RowKey(record);
            auto *levelItem = new QStandardItem;
            levelItem->setData(level, Qt::DisplayRole);
            if (level >= 0 && level < tips.size()) {
                levelItem->setData(tips.at(level), Qt::ToolTipRole);
            }
            levelItem->setData(key, LLW::kKeyRole);
            const QString when = GetFormatedDateTime(JsonIn(record, "time", 0LL), timeOnly, true, false, false);
            BorvServerInfo info;
            GetServerInfo(JsonIn(record, "crvId", 0), info, false);
            QString user = QString::fromStdString(JsonIn(record, "user_name", ""));
            if (user.isEmpty()) {
                user = StrTable::LoadStr(StrTable::log_system_user);
            }
            auto *eventItem = new QStandardItem(QString::fromStdString(JsonIn(record, "desc", "")));
            eventItem->setData(JsonIn(record, "detail_id", 0), LogDetailWin::ROLE_DETAIL_ID);
            eventItem->setData(JsonIn(record, "crvId", 0), LogDetailWin::ROLE_SERVER_ID);
            eventItem->setData(when, LogDetailWin::ROLE_TIME_TEXT);
            eventItem->setData(JsonIn(record, "logLevel", 0), LogDetailWin::ROLE_LOG_TYPE);
            m_model->appendRow({levelItem, new QStandardItem(when), new QStandardItem(info.GetName()),
                                new QStandardItem(user), eventItem});
            if (!m_reselectKey.isEmpty() && key == m_reselectKey) {
                selectRow = i;
            }
        }
    }
    if (m_model->rowCount() > 0) {
        EnsureTable();
        m_table->setCurrentIndex(m_model->index(selectRow, 0));
    }
    m_page->UpdatePageCount(m_entryTotal);
    m_page->ShowListCut(m_store->GetListCut(), m_model->rowCount());
    const MainDialogBase *main = MainDialogBase::GetInstance();
    m_page->SetEmptyStyleMsgId(main && main->IsNonRecMode() ? StrTable::log_non_rec_mode_empty
                                                           : StrTable::vtry_common_categ_no_items);
    if (m_entryTotal != 0) {
        EnsureTable();
    }
    m_page->ShowEmptyStyle(m_entryTotal == 0);
    m_categoryRowsEnabled = m_entryTotal > 0;
    for (QPushButton *item : {m_clearCategory, m_clearFilteredCategory, m_downloadCategory, m_downloadFilteredCategory}) {
        if (item) {
            item->setEnabled(m_categoryRowsEnabled);
        }
    }
    if (m_filtered) {
        UpdateConditionBar();
    }
    UpdateButtonStatus();
    setUpdatesEnabled(true);
    m_reselectKey.clear();
}

void LogListWidget::SlotLogLoadCallback(const RecordPtrList &, bool)
{
    m_busy &= ~2;
    if (!m_loadingMask->isHidden()) {
        m_loadingMask->Hide();
    } else if (m_busy == 0) {
        emit SigUnmaskAll();
    }
}

void LogListWidget::OnBeforeCategoryLoad()
{
    m_busy |= 1;
    m_busy &= ~2;
    m_loadingMask->Hide();
    emit SigMaskAll();
}

void LogListWidget::OnCategoryLoad()
{
    m_busy &= ~1;
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    m_modeMenu->setEnabled(m_category->GetTotalCount() > 0);
    if (m_busy == 0) {
        emit SigUnmaskAll();
    }
}

void LogListWidget::UpdateConditionBar()
{
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    GetFilter()->SetConditionBtns(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

void LogListWidget::UpdateButtonStatus()
{
    m_rowsFiltered = m_filtered;
    ShowMenuRows();
}

void LogListWidget::ShowMenuRows()
{
    m_clearCategory->setVisible(!m_rowsFiltered);
    m_downloadCategory->setVisible(!m_rowsFiltered);
    for (QPushButton *plain : {m_clearAll, m_downloadAll}) {
        if (plain) {
            plain->setVisible(!m_rowsFiltered);
        }
    }
    for (QPushButton *filtered :
         {m_clearFilteredCategory, m_clearFiltered, m_downloadFilteredCategory, m_downloadFiltered}) {
        if (filtered) {
            filtered->setVisible(m_rowsFiltered);
        }
    }
}

// ---- Filter, paging, refresh -------------------------------------------------------------------------

void LogListWidget::SlotUpdateCondition()
{
    m_filtered = true;
    if (CmsUtil::IsCmsHost()) {
        m_levelCheck = true;
        m_category->SlotChangeToNonServerLayer(-1, QString(), false);
    }
    m_category->Refresh();
}

void LogListWidget::SlotClearCondition()
{
    if (sender() == m_filter && m_conditionBar->isHidden() && !m_filtered) {
        return;
    }
    SetAsDefaultUi();
}

void LogListWidget::SetAsDefaultUi()
{
    m_filtered = false;
    m_conditionBar->hide();
    m_conditionBar->Reset();
    UpdateButtonStatus();
    if (m_filter) {
        m_filter->Reset();
    }
    SlotRefresh();
}

void LogListWidget::SlotRefresh()
{
    m_page->SetCurrentPage(0);
    if (CmsUtil::IsCmsHost() && m_category->IsInSecondLayer()) {
        m_category->SlotChangeToServerLayer();
    } else if (m_activated) {
        m_category->Refresh();
    }
}

void LogListWidget::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    if (button == PAGEBAR_BTN_REFRESH) {
        m_reselectKey.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        return;
    }
    UpdateTable();
}

void LogListWidget::SilentRefresh()
{
    m_reselectKey.clear();
    m_silent = true;
    // A list that never held rows has no table yet, and nothing chosen.
    const QModelIndexList selected =
        m_table && m_table->selectionModel() ? m_table->selectionModel()->selectedRows(0) : QModelIndexList();
    if (!selected.isEmpty()) {
        m_reselectKey = selected.first().data(LLW::kKeyRole).toString();
    } else if (m_table && m_table->currentIndex().isValid()) {
        m_reselectKey = m_model->index(m_table->currentIndex().row(), 0).data(LLW::kKeyRole).toString();
    }
    UpdateTable();
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG, "Current LogId = [%s]", m_reselectKey.toUtf8().constData());
}

void LogListWidget::SlotDateChanged()
{
    if (m_activated) {
        SilentRefresh();
    }
}

void LogListWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (!m_activated || cmd != WS_CMD_LOG_UPDATE) {
        return;
    }
    const Json::Value entry = m_category->GetCurrentEntry();
    bool outside = false;
    const bool refresh = PushTouchesEntry(data, entry, m_categType, outside);
    if (outside && m_filtered) {
        m_conditionBar->SetResultNumber(JsonIn(entry, "count", 0));
    }
    if (refresh) {
        SilentRefresh();
    }
    m_category->SetPreSelectedEntryId(HasJsonMember(entry, "id") ? QString::fromStdString(JsonIn(entry, "id", ""))
                                                                  : QStringLiteral("-1"));
    m_category->Load(true, true);
}

bool LogListWidget::PushTouchesEntry(const Json::Value &data, const Json::Value &entry, const QString &categType,
                                     bool &outside)
{
    outside = false;
    bool touches = false;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "log");
    if (!list.isArray()) {
        return false;
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value &element = list[i];
        if (element.isObject() && element.isMember("refresh")) {
            touches = true;
        } else if (element.isArray() && !element.empty() && element[0].isObject()) {
            if (IsRecordInEntry(element[0], entry, categType)) {
                touches = true;
                VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG, "Find a new log Id = %d", JsonIn(element[0], "id", 0));
            } else {
                outside = true;
            }
        }
    }
    return touches;
}

// ---- Detail window -----------------------------------------------------------------------------------

void LogListWidget::SlotOpenLogDetailWin(const QModelIndex &index)
{
    auto *window = new LogDetailWin(index);
    BorvAppWindow *app = GetAppWindow(this);
    window->SetApp(app);
    window->ShowAsModalWindow(app);
}

// ---- Clear -----------------------------------------------------------------------------------------------

void LogListWidget::AskClear(const QString &text, bool clearAll, bool lastParams)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, clearAll, lastParams] {
        Json::Value params = lastParams ? m_lastParams : FilteredParamsWithoutEntry();
        params["blClearAll"] = clearAll;
        SendClear(params);
    });
}

void LogListWidget::SlotClearAll()
{
    AskClear(StrTable::LoadStr(StrTable::log_clear_all_confirm), true, false);
}

void LogListWidget::SlotClearCategory()
{
    const QString count = QString::number(JsonIn(m_category->GetCurrentEntry(), "count", 0));
    AskClear(StrTable::LoadStr(m_filtered ? StrTable::log_clear_filtered_category_confirm
                                          : StrTable::log_clear_category_confirm)
                 .replace(QLatin1String("{0}"), count),
             false, true);
}

void LogListWidget::SlotClearFiltered()
{
    AskClear(StrTable::LoadStr(StrTable::log_clear_filtered_confirm)
                 .replace(QLatin1String("{0}"), QString::number(m_category->GetTotalCount())),
             false, false);
}

void LogListWidget::SendClear(const Json::Value &params)
{
    if (m_clearReqId > 0) {
        AbortReq(m_clearReqId);
    }
    m_clearReqId = SendWebApi(QString::fromLatin1(LLW::kLogApi), QStringLiteral("Clear"), 3, 0, params,
                              QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(
                                  new BorvWebApiCallbackAdapter<LogListWidget>(this, &LogListWidget::ClearLogDone)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogListWidget::ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &, QSharedPointer<Destructible>)
{
    m_clearReqId = 0;
    if (ok) {
        m_category->Refresh();
        return;
    }
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Fail to Clear Log. Response: %s", VTRYJson::Write(reply, true).c_str());
    // A refusal the user would not see otherwise: the list stays as it was.
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Download ---------------------------------------------------------------------------------------

void LogListWidget::SlotDownloadAll()
{
    m_downloadParams = Json::Value(Json::objectValue);
    m_downloadCount = m_category->GetTotalCount();
    OpenDownloadWin();
}

void LogListWidget::SlotDownloadCategory()
{
    m_downloadParams = m_lastParams;
    m_downloadCount = m_entryTotal;
    OpenDownloadWin();
}

void LogListWidget::SlotDownloadFiltered()
{
    m_downloadParams = FilteredParamsWithoutEntry();
    m_downloadCount = m_category->GetTotalCount();
    OpenDownloadWin();
}

void LogListWidget::OpenDownloadWin()
{
    BorvAppWindow *app = GetAppWindow(this);
    auto *window = new LogDownloadWin(app, this, QString());
    window->ShowAsModalWindow(app);
}

void LogListWidget::SlotConfirmDownload(const QString &type)
{
    m_downloadType = type;
    if (m_checkReqId > 0) {
        AbortReq(m_checkReqId);
    }
    m_checkReqId = SendWebApi(QString::fromLatin1(LLW::kLogApi), QStringLiteral("CheckDownLoadLogAlive"), 1, 0,
                              Json::Value(Json::objectValue), QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogListWidget>(
                                  this, &LogListWidget::CheckDownloadBack)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogListWidget::CheckDownloadBack(bool ok, const Json::Value &reply, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_checkReqId = 0;
    if (!ok) {
        BorvMsgWidget::ShowErrorMsgBox(this, reply);
        return;
    }
    Json::Value params = m_downloadParams.isObject() ? m_downloadParams : Json::Value(Json::objectValue);
    params["lang"] = GetCurLanguage().toStdString();
    params["type"] = m_downloadType.toStdString();
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_LOG;
    info.m_FileName = m_downloadType == QLatin1String("html") ? QStringLiteral("wdxlog.html")
                                                              : QStringLiteral("wdxlog.zip");
    info.m_JsonParams = params;
    info.m_CrvId = 0;
    info.m_FileSizeByte = DownloadSize(m_downloadCount);
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(info);
    }
}
