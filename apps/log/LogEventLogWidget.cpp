#include "apps/log/LogEventLogWidget.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/log/LogDownloadWin.h"
#include "apps/log/LogEventLogDelegate.h"
#include "apps/log/LogEventLogFilter.h"
#include "apps/log/LogListWidget.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/JournalSender.h"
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
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/button/BorvTickButton.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/analytics/VAUtils.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"

namespace LogEventLogWidgetFile {

constexpr int kPageSize = LogEventLogWidget::kPageSize;
constexpr int kAfterEvent = 5;
const char kLogApi[] = "BORV.Vantory.Log";
const PRIV_OPER_SETTING kOperDownload = 7;
const PRIV_OPER_SETTING kOperClear = 23;

QPushButton *MenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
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

// The owner of every request of one play chain: the event's server (as the analytics lookup's
// id holder) and the event time the chain seeks by.
class PlayOwner : public IdHolder
{
public:
    PlayOwner(int crvId, int eventTime) : IdHolder(crvId), m_eventTime(eventTime) {}
    int GetEventTime() const { return m_eventTime; }

private:
    int m_eventTime;
};

int EventTimeOf(const QSharedPointer<Destructible> &owner)
{
    const auto *play = dynamic_cast<const PlayOwner *>(owner.data());
    return play ? play->GetEventTime() : 0;
}

// A reply handler of the play chain: the member gets the chain's owner, whatever the sending
// routine handed to the web-API client.
class PlayCallback : public BorvWebApiCallback
{
public:
    typedef void (LogEventLogWidget::*Member)(bool, const Json::Value &, const Json::Value &,
                                              QSharedPointer<Destructible>);
    PlayCallback(LogEventLogWidget *target, Member member, QSharedPointer<Destructible> owner)
        : m_target(target), m_member(member), m_owner(std::move(owner))
    {
    }

    bool IsJsonParseRequired() override { return true; }

    void Execute(bool ok, QSharedPointer<WebApiInfo> info) override
    {
        LogEventLogWidget *target = m_target.data();
        if (!target || !info) {
            return;
        }
        static const Json::Value kNull;
        QSharedPointer<Json::Value> data = info->GetReplyJson();
        QSharedPointer<Json::Value> params = info->GetParams();
        (target->*m_member)(ok, data ? *data : kNull, params ? *params : kNull, m_owner);
    }

private:
    QPointer<LogEventLogWidget> m_target;
    Member m_member;
    QSharedPointer<Destructible> m_owner;
};

}  // namespace LogEventLogWidgetFile

namespace LEW = LogEventLogWidgetFile;

LogEventLogWidget::LogEventLogWidget(QWidget *parent) : QWidget(parent)
{
    m_model = new QStandardItemModel(0, 5, this);
    setUpdatesEnabled(false);
    InitLogStore();
    InitUi();
    RetranslateUi();
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigDateChanged, this, &LogEventLogWidget::SlotDateChanged);
    }
}

LogEventLogWidget::~LogEventLogWidget()
{
    for (int id : {m_clearReqId, m_checkReqId, m_playReqId}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

// ---- Construction -------------------------------------------------------------------------------

void LogEventLogWidget::InitLogStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(LEW::kLogApi), QStringLiteral("ListEvent"), 1);
    m_store->SetCrvId(0);
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    base["limit"] = LEW::kPageSize;
    base["crvId"] = 0;
    base["cameraIds"] = "";
    base["ioModuleIds"] = "";
    base["ivaTaskIds"] = "";
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("event"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(std::set<std::string>{"id", "crvId", "description", "device_id", "device_item_id",
                                             "device_name", "device_type", "start_time", "paired_cam_id",
                                             "paired_cam_crvid"});
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &LogEventLogWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &LogEventLogWidget::SlotLogLoad);
}

void LogEventLogWidget::InitUi()
{
    m_buttonBar = new BorvButtonBar(this);
    m_clearMenu = new BorvMenuButton(m_buttonBar);
    m_clearCategory = LEW::MenuItem(this, SLOT(SlotShowMsgClearCateg()));
    m_clearAll = LEW::MenuItem(this, SLOT(SlotShowMsgClearAll()));
    m_clearFilteredCategory = LEW::MenuItem(this, SLOT(SlotShowMsgClearFilterdCateg()));
    m_clearFiltered = LEW::MenuItem(this, SLOT(SlotShowMsgClearFilterdAll()));
    m_clearMenu->UpdateBtnList({m_clearCategory, m_clearAll, m_clearFilteredCategory, m_clearFiltered});
    m_clearMenu->setEnabled(PrivUtils::IsOperAllow(LEW::kOperClear));
    m_buttonBar->AddButton(m_clearMenu);
    m_downloadMenu = new BorvMenuButton(m_buttonBar);
    m_downloadCategory = LEW::MenuItem(this, SLOT(SlotDownloadCateg()));
    m_downloadAll = LEW::MenuItem(this, SLOT(SlotDownloadAll()));
    m_downloadFilteredCategory = LEW::MenuItem(this, SLOT(SlotDownloadCateg()));
    m_downloadFiltered = LEW::MenuItem(this, SLOT(SlotDownloadFilterdAll()));
    m_downloadMenu->UpdateBtnList({m_downloadCategory, m_downloadAll, m_downloadFilteredCategory, m_downloadFiltered});
    m_downloadMenu->setEnabled(PrivUtils::IsOperAllow(LEW::kOperDownload));
    m_buttonBar->AddButton(m_downloadMenu);
    for (QPushButton *filtered : {m_clearFilteredCategory, m_clearFiltered, m_downloadFilteredCategory, m_downloadFiltered}) {
        filtered->setVisible(false);
    }

    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);

    m_modeMenu = new BorvMenuButton(m_buttonBar);
    m_dateItem = new BorvTickButton(QString());
    m_levelItem = new BorvTickButton(QString());
    m_serverItem = new BorvTickButton(QString());
    m_dateItem->setChecked(true);
    m_serverItem->setChecked(true);
    m_serverItem->setVisible(false);
    connect(m_dateItem, &QAbstractButton::clicked, this, &LogEventLogWidget::SlotModeDate);
    connect(m_levelItem, &QAbstractButton::clicked, this, &LogEventLogWidget::SlotModeType);
    connect(m_serverItem, &QAbstractButton::clicked, this, &LogEventLogWidget::SlotModeServer);
    m_modeMenu->UpdateBtnList({m_dateItem, m_levelItem, m_serverItem});
    m_modeMenu->SetDropDownType(1);
    m_modeMenu->setVisible(false);
    m_buttonBar->AddRightButton(m_modeMenu);

    m_filter = new LogEventLogFilter(this, m_filterBtn);
    connect(m_filter, &LogEventLogFilter::SigConditionChange, this, &LogEventLogWidget::SlotUpdateCondition);
    connect(m_filter, &LogEventLogFilter::SigClearCondition, this, &LogEventLogWidget::SlotClearCondition);

    const bool cms = CmsUtil::IsCmsHost();
    m_category = new BorvCategory(this, cms ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_table = CreateGridBorvTable(m_page, false);
    m_table->setModel(m_model);
    m_delegate = new LogEventLogDelegate(m_table, this);
    m_table->setItemDelegate(m_delegate);
    m_table->SetColumnStretch(COL_CATEGORY, 80);
    m_table->SetColumnStretch(COL_ITEM, 100);
    m_table->SetColumnStretch(COL_TIME, 80);
    if (cms) {
        m_table->SetColumnStretch(COL_SERVER, 70);
    } else {
        m_table->SetColumnVisible(COL_SERVER, false);
    }
    m_table->SetColumnStretch(COL_DESC, 120);
    m_table->SetMouseResizable(true, {});
    connect(m_table, &BorvTable::SigHyperTextClicked, this, &LogEventLogWidget::SlotPrePlayEvent);

    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &LogEventLogWidget::SlotClearCondition);

    m_page->SetGridWidget(m_table);
    m_page->SetPageSize(LEW::kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &LogEventLogWidget::SlotPageBtnClicked);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->SetContentWidget(m_page);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    if (PrivUtils::IsOperAllow(LEW::kOperClear)) {
        m_category->AddContextMenuItem(StrTable::action_rule_clear, m_clearCategory);
    }
    if (PrivUtils::IsOperAllow(LEW::kOperDownload)) {
        m_category->AddContextMenuItem(StrTable::vtry_common_common_download, m_downloadCategory);
    }
    m_category->AddContextMenuSeparator();
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &LogEventLogWidget::OnBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &LogEventLogWidget::OnCategoryLoad);
    connect(m_category, &BorvCategory::SigChangeCategory, this, &LogEventLogWidget::SlotChangeCurrentCateg);
    connect(m_category, &BorvCategory::SigSetFilterSource, this, &LogEventLogWidget::SlotSetFilterParam);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
    m_loadingMask = new BorvLoadingMask(m_page);
}

QWidget *LogEventLogWidget::GetControl(const QString &name) const
{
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

void LogEventLogWidget::RetranslateUi()
{
    m_filter->RetranslateUi();
    m_downloadMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_downloadAll->setText(StrTable::LoadStr(StrTable::log_download_all));
    m_downloadCategory->setText(StrTable::LoadStr(StrTable::log_download_category));
    m_downloadFiltered->setText(StrTable::LoadStr(StrTable::log_download_filtered));
    m_downloadFilteredCategory->setText(StrTable::LoadStr(StrTable::log_download_filtered_category));
    m_clearMenu->setText(StrTable::LoadStr(StrTable::action_rule_clear));
    m_clearAll->setText(StrTable::LoadStr(StrTable::log_clear_all));
    m_clearCategory->setText(StrTable::LoadStr(StrTable::log_clear_category));
    m_clearFiltered->setText(StrTable::LoadStr(StrTable::log_clear_filtered));
    m_clearFilteredCategory->setText(StrTable::LoadStr(StrTable::log_clear_filtered_category));
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_dateItem->setText(StrTable::LoadStr(StrTable::event_date));
    m_levelItem->setText(StrTable::LoadStr(StrTable::log_level));
    m_serverItem->setText(StrTable::LoadStr(StrTable::vtry_common_wardex_server));
    m_buttonBar->adjustSize();
    const bool timeOnly = m_categType == QLatin1String("date") &&
                          JsonIn(m_category->GetCurrentEntry(), "entry", "-1") != std::string("-1");
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::vtry_common_category), StrTable::LoadStr(StrTable::device_name),
         StrTable::LoadStr(timeOnly ? StrTable::vtry_common_time : StrTable::vtry_log_log_time),
         StrTable::LoadStr(StrTable::vtry_common_wardex_server),
         StrTable::LoadStr(StrTable::vtry_common_common_description)});
    m_model->setHeaderData(COL_DESC, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_loadingMask->RetranslateUi();
}

QString LogEventLogWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LOG, QStringLiteral("log_eventlog"));
}

void LogEventLogWidget::UpdateFilterDevList()
{
    m_filter->UpdateDevTable();
}

// ---- Activation and grouping ------------------------------------------------------------------------

void LogEventLogWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_activated) {
        Activate();
    }
}

void LogEventLogWidget::Activate()
{
    m_activated = true;
    m_busy = 0;
    if (CmsUtil::IsCmsHost()) {
        m_categType = QStringLiteral("server");
        UpdateMenu();
    }
    m_category->SetCountMethod(QStringLiteral("EventCountByCategory"));
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

void LogEventLogWidget::SetCategoryType(const QString &type)
{
    if (type == QLatin1String("date")) {
        m_dateItem->click();
    } else if (type == QLatin1String("log_type")) {
        m_levelItem->click();
    }
}

void LogEventLogWidget::UpdateMenu()
{
    const bool server = m_categType == QLatin1String("server");
    m_serverItem->setVisible(server);
    m_dateItem->setVisible(!server);
    m_levelItem->setVisible(!server);
}

void LogEventLogWidget::SlotModeDate()
{
    m_dateItem->setChecked(true);
    m_levelItem->setChecked(false);
    if (m_categType != QLatin1String("date")) {
        m_categType = QStringLiteral("date");
        m_category->SetCurrentCateg(m_categType);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void LogEventLogWidget::SlotModeType()
{
    m_levelItem->setChecked(true);
    m_dateItem->setChecked(false);
    if (m_categType != QLatin1String("log_type")) {
        m_categType = QStringLiteral("log_type");
        m_category->SetCurrentCateg(m_categType);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void LogEventLogWidget::SlotModeServer()
{
    m_serverItem->setChecked(true);
    m_dateItem->setChecked(true);
    m_levelItem->setChecked(false);
    if (m_categType != QLatin1String("server")) {
        m_categType = QStringLiteral("server");
        m_category->SetCurrentCateg(m_categType);
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void LogEventLogWidget::SlotChangeCurrentCateg(bool toServerLevel)
{
    if (toServerLevel) {
        m_serverItem->click();
    } else if (m_dateItem->isChecked()) {
        m_dateItem->click();
    } else if (m_levelItem->isChecked()) {
        m_levelItem->click();
    }
    UpdateMenu();
}

void LogEventLogWidget::SlotSetFilterParam(int serverId)
{
    m_filter->SetSourceIndex(serverId < 0 ? 0 : serverId, false, m_category->GetSecondLayerTitle());
    m_filter->SlotUpdateCommittedParams();
}

void LogEventLogWidget::SlotServerUpdated(bool success)
{
    if (success && isVisible()) {
        UpdateTable();
    }
}

// ---- Rules ------------------------------------------------------------------------------------------

Json::Value LogEventLogWidget::CategRule(const QString &categType)
{
    if (categType == QLatin1String("server")) {
        return LEW::Parse(R"({"type":"object","required":{"server":{"type":"object","optional":{"*":"int"}}},
            "optional":{"total":"int"}})");
    }
    return LEW::Parse(R"({"type":"object","required":{
        "date":{"type":"object","required":{"-1":"int"},
                "optional":{"*":{"type":"object","required":{"-1":"int","am":"int","pm":"int"}}}}},
        "optional":{"total":"int"}})");
}

bool LogEventLogWidget::IsRecordInEntry(const Json::Value &record, const Json::Value &entry, const QString &categType)
{
    if (!record.isObject()) {
        return false;
    }
    if (!entry.isObject() || !entry.isMember("entry") || JsonIn(entry, "entry", "") == std::string("-1")) {
        return true;
    }
    if (categType == QLatin1String("date")) {
        const long long time = JsonIn(record, "start_time", -1LL);
        return JsonIn(entry, "from_start", 0LL) <= time && time < JsonIn(entry, "from_end", 0LL);
    }
    if (categType == QLatin1String("server")) {
        return LEW::EntryInt(entry) == JsonIn(record, "crvId", 0);
    }
    return false;
}

bool LogEventLogWidget::IsInEntry(const Json::Value &record, const Json::Value &entry) const
{
    return IsRecordInEntry(record, entry, m_categType);
}

bool LogEventLogWidget::PushTouchesEntry(const Json::Value &data, const Json::Value &entry, const QString &categType)
{
    bool touches = false;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "eventlog");
    if (!list.isArray()) {
        return false;
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value &element = list[i];
        if (element.isObject() && element.isMember("refresh")) {
            touches = true;
        } else if (element.isArray() && !element.empty() && IsRecordInEntry(element[0], entry, categType)) {
            touches = true;
            VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG, "Find a new log Id = %s",
                     VTRYJson::Write(VTRYJson::MemberOrNull(element[0], "id"), false).c_str());
        }
    }
    return touches;
}

QString LogEventLogWidget::RowKey(const Json::Value &record)
{
    return QStringLiteral("%1_%2").arg(JsonIn(record, "crvId", 0)).arg(JsonIn(record, "id", 0));
}

QString LogEventLogWidget::DeviceTypeText(int deviceType)
{
    switch (deviceType) {
    case DEVICE_IOMODULE: return StrTable::LoadStr(StrTable::vtry_common_common_iomodule);
    case DEVICE_QVA_TASK: return StrTable::LoadStr(StrTable::video_analytics_video_analytics);
    default: return StrTable::LoadStr(StrTable::vtry_common_common_camera);
    }
}

QList<QStandardItem *> LogEventLogWidget::MakeRow(const Json::Value &record, bool timeOnly)
{
    const int crvId = JsonIn(record, "crvId", 0);
    BorvServerInfo info;
    GetServerInfo(crvId, info, false);
    auto *desc = new QStandardItem(QString::fromStdString(JsonIn(record, "description", "")));
    desc->setData(JsonIn(record, "device_type", 0), ROLE_DEVICE_TYPE);
    desc->setData(JsonIn(record, "device_id", 0), ROLE_DEVICE_ID);
    desc->setData(crvId, ROLE_SERVER_ID);
    desc->setData(JsonIn(record, "device_item_id", 0), ROLE_PORT);
    desc->setData(JsonIn(record, "start_time", 0), ROLE_START_TIME);
    desc->setData(RowKey(record), ROLE_KEY);
    desc->setData(JsonIn(record, "paired_cam_id", 0), ROLE_PAIRED_CAM);
    return {new QStandardItem(DeviceTypeText(JsonIn(record, "device_type", int(DEVICE_CAMERA)))),
            new QStandardItem(QString::fromStdString(JsonIn(record, "device_name", ""))),
            new QStandardItem(GetFormatedDateTime(JsonIn(record, "start_time", 0LL), timeOnly, true, false, false)),
            new QStandardItem(info.GetName()), desc};
}

qint64 LogEventLogWidget::DownloadSize(int count)
{
    return qint64(count) * 1024 / 10;
}

// ---- Delegate operations -------------------------------------------------------------------------

Json::Value LogEventLogWidget::GetJsonCategRule()
{
    return CategRule(m_categType);
}

Json::Value LogEventLogWidget::CreateEmptyCateg()
{
    return LogListWidget::EmptyCateg();
}

BorvCategoryDelegate::CompareFn LogEventLogWidget::GetCompareFunc()
{
    return LogListWidget::CompareFor(m_categType);
}

BorvWebApiStoreCallback *LogEventLogWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &LogEventLogWidget::SlotLogLoadCallback);
    return callback;
}

Json::Value LogEventLogWidget::GetFilterParams(const Json::Value &entry)
{
    const Json::Value params = GetFilterParams(entry, m_page->GetCurrentPage());
    // Kept for "Download this category" and "Clear this category". The frame's first load asks
    // without an entry while none is selected: those parameters are the page's too, and an empty
    // object would clear every event.
    if (!entry.isNull() || !m_category->GetCurrentEntry().isObject() || m_pageParams.empty()) {
        m_pageParams = params;
    }
    return params;
}

Json::Value LogEventLogWidget::GetFilterParams(const Json::Value &entry, int page)
{
    m_page->SetCurrentPage(page);
    Json::Value params = m_filter->GetFilterParams();
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    const bool server = m_category->GetCurrentCateg() == QLatin1String("server");
    params["blTotalCntOnly"] = server && IsCrvSrcType(JsonIn(params, "srcType", 0));
    if (server) {
        // The server layer counts every server's events, as the system log's does.
        params["crvId"] = -1;
    }
    params["start"] = page * LEW::kPageSize;
    LogListWidget::GetParamsFromEntry(entry, params);
    return params;
}

Json::Value LogEventLogWidget::FilteredParamsWithoutEntry()
{
    return GetFilterParams(Json::Value(), m_page->GetCurrentPage());
}

void LogEventLogWidget::UpdateTable()
{
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry(), m_page->GetCurrentPage()), CreateLoadCallback());
}

// ---- Loading ------------------------------------------------------------------------------------------

void LogEventLogWidget::SlotBeforeLoad(const BorvWebApiStore *)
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

void LogEventLogWidget::SlotLogLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    const Json::Value entry = m_category->GetCurrentEntry();
    const bool timeOnly = m_categType == QLatin1String("date") && JsonIn(entry, "entry", "-1") != std::string("-1");
    m_model->setHeaderData(COL_TIME, Qt::Horizontal,
                           StrTable::LoadStr(timeOnly ? StrTable::vtry_common_time : StrTable::vtry_log_log_time));
    m_model->removeRows(0, m_model->rowCount());
    m_entryTotal = m_category->GetCurrentEntryCount();
    if (m_entryTotal < 0) {
        // No entry selected (no count loaded): the page's own total.
        m_entryTotal = m_store->GetTotalCount();
    }
    int selectRow = 0;
    for (int i = 0; i < records.size(); ++i) {
        const Json::Value &record = records.at(i)->data;
        m_model->appendRow(MakeRow(record, timeOnly));
        if (!m_reselectKey.isEmpty() && RowKey(record) == m_reselectKey) {
            selectRow = i;
        }
    }
    if (m_model->rowCount() > 0) {
        m_table->setCurrentIndex(m_model->index(selectRow, 0));
    }
    m_page->UpdatePageCount(m_entryTotal);
    m_page->ShowListCut(m_store->GetListCut(), m_model->rowCount());
    const MainDialogBase *main = MainDialogBase::GetInstance();
    m_page->SetEmptyStyleMsgId(main && main->IsNonRecMode() ? StrTable::log_non_rec_mode_empty
                                                           : StrTable::vtry_common_categ_no_items);
    m_page->ShowEmptyStyle(m_entryTotal == 0);
    for (QPushButton *item : {m_downloadCategory, m_downloadFilteredCategory, m_clearCategory, m_clearFilteredCategory}) {
        item->setEnabled(m_entryTotal > 0);
    }
    if (m_filtered) {
        UpdateConditionBar();
    }
    UpdateButtonStatus();
    setUpdatesEnabled(true);
    m_reselectKey.clear();
}

void LogEventLogWidget::SlotLogLoadCallback(const RecordPtrList &, bool)
{
    m_busy &= ~2;
    if (!m_loadingMask->isHidden()) {
        m_loadingMask->Hide();
    } else if (m_busy == 0) {
        emit SigUnmaskAll();
    }
}

void LogEventLogWidget::OnBeforeCategoryLoad()
{
    m_busy = 1;
    m_loadingMask->Hide();
    emit SigMaskAll();
}

void LogEventLogWidget::OnCategoryLoad()
{
    const bool pageLoading = (m_busy & 2) != 0;
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    m_busy &= ~1;
    if (!pageLoading) {
        emit SigUnmaskAll();
    }
}

void LogEventLogWidget::UpdateConditionBar()
{
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    m_filter->SetConditionBtns(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

void LogEventLogWidget::UpdateButtonStatus()
{
    const bool shown = !m_conditionBar->isHidden();
    m_downloadAll->setVisible(!shown);
    m_downloadCategory->setVisible(!shown);
    m_clearAll->setVisible(!shown);
    m_clearCategory->setVisible(!shown);
    m_downloadFiltered->setVisible(shown);
    m_downloadFilteredCategory->setVisible(shown);
    m_clearFiltered->setVisible(shown);
    m_clearFilteredCategory->setVisible(shown);
    const bool server = m_categType == QLatin1String("server");
    m_downloadAll->setEnabled(!server);
    m_clearAll->setEnabled(!server);
}

// ---- Conditions, paging, refresh ---------------------------------------------------------------------

void LogEventLogWidget::SlotUpdateCondition()
{
    m_filtered = true;
    if (CmsUtil::IsCmsHost()) {
        m_category->SlotChangeToNonServerLayer(-1, QString(), false);
    }
    m_category->Refresh();
}

void LogEventLogWidget::SlotClearCondition()
{
    if (sender() != m_conditionBar && m_conditionBar->isHidden()) {
        return;
    }
    SetAsDefaultUi();
}

void LogEventLogWidget::SetAsDefaultUi()
{
    m_filtered = false;
    m_conditionBar->hide();
    m_conditionBar->Reset();
    m_downloadAll->setVisible(true);
    m_clearAll->setVisible(true);
    m_downloadCategory->setVisible(true);
    m_clearCategory->setVisible(true);
    const bool server = m_categType == QLatin1String("server");
    m_downloadAll->setEnabled(!server);
    m_clearAll->setEnabled(!server);
    for (QPushButton *filtered : {m_clearFilteredCategory, m_clearFiltered, m_downloadFilteredCategory, m_downloadFiltered}) {
        filtered->setVisible(false);
    }
    m_filter->Reset();
    SlotRefresh();
}

void LogEventLogWidget::SlotRefresh()
{
    m_page->SetCurrentPage(0);
    // Back to the server layer from a server's categories; already there, a refresh (the
    // layer change alone reloads nothing when the grouping stays "server").
    if (CmsUtil::IsCmsHost() && m_category->IsInSecondLayer()) {
        m_category->SlotChangeToServerLayer();
    } else if (m_activated) {
        m_category->Refresh();
    }
}

void LogEventLogWidget::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    if (button == PAGEBAR_BTN_REFRESH) {
        m_reselectKey.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        return;
    }
    UpdateTable();
}

void LogEventLogWidget::SilentRefresh()
{
    m_reselectKey.clear();
    m_silent = true;
    const QModelIndexList selected = m_table->selectionModel() ? m_table->selectionModel()->selectedRows(COL_DESC)
                                                               : QModelIndexList();
    if (!selected.isEmpty()) {
        m_reselectKey = selected.first().data(ROLE_KEY).toString();
    } else if (m_table->currentIndex().isValid()) {
        m_reselectKey = m_model->index(m_table->currentIndex().row(), COL_DESC).data(ROLE_KEY).toString();
    }
    UpdateTable();
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG, "Current LogId = [%s]", m_reselectKey.toUtf8().constData());
}

void LogEventLogWidget::SlotDateChanged()
{
    if (m_activated) {
        SilentRefresh();
    }
}

void LogEventLogWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (!m_activated || cmd != WS_CMD_EVENTLOG_UPDATE) {
        return;
    }
    const Json::Value entry = m_category->GetCurrentEntry();
    if (PushTouchesEntry(data, entry, m_categType)) {
        SilentRefresh();
    }
    m_category->SetPreSelectedEntryId(HasJsonMember(entry, "id") ? QString::fromStdString(JsonIn(entry, "id", ""))
                                                                  : QStringLiteral("-1"));
    m_category->Load(true, true);
}

// ---- Clear -----------------------------------------------------------------------------------------------

void LogEventLogWidget::AskClear(const QString &text, bool clearAll, bool pageParams)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, clearAll, pageParams] {
        Json::Value params = pageParams ? m_pageParams : FilteredParamsWithoutEntry();
        params["blClearAll"] = clearAll;
        ClearLog(params);
    });
}

void LogEventLogWidget::SlotShowMsgClearAll()
{
    AskClear(StrTable::LoadStr(StrTable::log_clear_all_confirm), true, false);
}

void LogEventLogWidget::SlotShowMsgClearCateg()
{
    AskClear(StrTable::LoadStr(StrTable::log_clear_category_confirm)
                 .replace(QLatin1String("{0}"), QString::number(JsonIn(m_category->GetCurrentEntry(), "count", 0))),
             false, true);
}

void LogEventLogWidget::SlotShowMsgClearFilterdCateg()
{
    AskClear(StrTable::LoadStr(StrTable::log_clear_filtered_category_confirm)
                 .replace(QLatin1String("{0}"), QString::number(JsonIn(m_category->GetCurrentEntry(), "count", 0))),
             false, true);
}

void LogEventLogWidget::SlotShowMsgClearFilterdAll()
{
    AskClear(StrTable::LoadStr(StrTable::log_clear_filtered_confirm)
                 .replace(QLatin1String("{0}"), QString::number(m_category->GetTotalCount())),
             false, false);
}

void LogEventLogWidget::ClearLog(const Json::Value &params)
{
    if (m_clearReqId > 0) {
        AbortReq(m_clearReqId);
    }
    m_clearReqId = SendWebApi(QString::fromLatin1(LEW::kLogApi), QStringLiteral("ClearEvent"), 1, 0, params,
                              QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogEventLogWidget>(
                                  this, &LogEventLogWidget::ClearLogDone)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogEventLogWidget::ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    m_clearReqId = 0;
    if (ok) {
        m_category->Refresh();
        return;
    }
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Fail to Clear Log. Response: %s", VTRYJson::Write(reply, true).c_str());
    // Failures of a list tab are told: the list stays as it was.
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Download ---------------------------------------------------------------------------------------

void LogEventLogWidget::SlotDownloadCateg()
{
    PreDownload(m_pageParams, m_entryTotal);
}

void LogEventLogWidget::SlotDownloadAll()
{
    PreDownload(FilteredParamsWithoutEntry(), m_category->GetTotalCount());
}

void LogEventLogWidget::SlotDownloadFilterdAll()
{
    PreDownload(FilteredParamsWithoutEntry(), m_category->GetTotalCount());
}

void LogEventLogWidget::PreDownload(const Json::Value &params, int count)
{
    m_downloadParams = params;
    m_downloadCount = count;
    BorvAppWindow *app = GetAppWindow(this);
    auto *window = new LogDownloadWin(app, this, QString());
    window->ShowAsModalWindow(app);
}

void LogEventLogWidget::SlotConfirmDownload(const QString &type)
{
    m_downloadType = type;
    if (m_checkReqId > 0) {
        AbortReq(m_checkReqId);
    }
    m_checkReqId = SendWebApi(QString::fromLatin1(LEW::kLogApi), QStringLiteral("CheckDownLoadEventlogAlive"), 1, 0,
                              Json::Value(Json::objectValue), QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogEventLogWidget>(
                                  this, &LogEventLogWidget::CheckDownloadBack)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogEventLogWidget::CheckDownloadBack(bool ok, const Json::Value &reply, const Json::Value &,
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
    params["timezoneOffset"] = GetTimezoneOffset(true);
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_EVENT_LOG;
    info.m_FileName = m_downloadType == QLatin1String("html") ? QStringLiteral("wdxeventlog.html")
                                                              : QStringLiteral("wdxeventlog.zip");
    info.m_JsonParams = params;
    info.m_CrvId = 0;
    info.m_FileSizeByte = DownloadSize(m_downloadCount);
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(info);
    }
}

// ---- Playing an event's recording ------------------------------------------------------------------

bool LogEventLogWidget::IsValidRecording(int eventTime, const Json::Value &recording)
{
    if (JsonIn(recording, "path", "").empty()) {
        return false;
    }
    const int start = JsonIn(recording, "startTime", 0);
    const int stop = JsonIn(recording, "stopTime", 0);
    return (start <= eventTime && eventTime <= stop) || JsonIn(recording, "recording", false) || start > eventTime;
}

int LogEventLogWidget::GetOffsetSec(int eventTime, int startTime, int stopTime)
{
    if (startTime >= eventTime) {
        return 0;
    }
    const qint64 offset = qint64(qMin(eventTime, stopTime)) - startTime - LEW::kAfterEvent;
    return int(qBound<qint64>(0, offset, INT_MAX));
}

int LogEventLogWidget::PickRecording(const Json::Value &reply, int eventTime)
{
    const Json::Value &events = VTRYJson::MemberOrNull(reply, "events");
    for (Json::ArrayIndex i = 0; events.isArray() && i < events.size(); ++i) {
        const Json::Value &record = events[i];
        if (JsonIn(record, "markAsDel", false)) {
            return -1;
        }
        if (IsValidRecording(eventTime, record)) {
            return int(i);
        }
    }
    return -2;
}

bool LogEventLogWidget::FindPairing(const Json::Value &reply, int port, int &camId, int &ownerCrvId, bool &enabled)
{
    camId = 0;
    ownerCrvId = 0;
    enabled = false;
    for (Json::ArrayIndex i = 0; reply.isArray() && i < reply.size(); ++i) {
        const Json::Value &pairing = reply[i];
        if (JsonIn(pairing, "port_idx", 0) == port) {
            camId = JsonIn(pairing, "cam_id", 0);
            ownerCrvId = JsonIn(pairing, "cam_owner_crv_id", 0);
            enabled = JsonIn(pairing, "blEnablePairing", false);
            return true;
        }
    }
    return false;
}

void LogEventLogWidget::SetPlayReq(int reqId)
{
    if (m_playReqId > 0) {
        AbortReq(m_playReqId);
    }
    m_playReqId = reqId;
}

void LogEventLogWidget::NoRecording()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_no_event_to_play), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void LogEventLogWidget::SlotPrePlayEvent(const QModelIndex &index)
{
    const QModelIndex cell = index.sibling(index.row(), COL_DESC);
    const int type = cell.data(ROLE_DEVICE_TYPE).toInt();
    const int deviceId = cell.data(ROLE_DEVICE_ID).toInt();
    const int crvId = cell.data(ROLE_SERVER_ID).toInt();
    const int eventTime = cell.data(ROLE_START_TIME).toInt();
    if (type != DEVICE_CAMERA && type != DEVICE_IOMODULE && type != DEVICE_QVA_TASK) {
        return;
    }
    // A new click ends the chain of the one before.
    SetPlayReq(0);
    const int requestTime = eventTime + LEW::kAfterEvent;
    QSharedPointer<Destructible> owner(new LEW::PlayOwner(crvId, eventTime));
    if (type == DEVICE_CAMERA) {
        int camera = deviceId;
        if (crvId != 0) {
            if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
                camera = sources->GetCamIdOnHost(crvId, deviceId);
            }
        }
        LoadCamRecordings(crvId, camera, eventTime);
    } else if (type == DEVICE_IOMODULE) {
        Json::Value params(Json::objectValue);
        params["Id"] = deviceId;
        params["CrvId"] = crvId;
        params["event_time"] = requestTime;
        params["device_item_id"] = cell.data(ROLE_PORT).toInt();
        SetPlayReq(SendWebApi(QStringLiteral("BORV.Vantory.IOModule"), QStringLiteral("GetCamPairing"), 1, crvId,
                              params,
                              QSharedPointer<BorvWebApiCallback>(new LEW::PlayCallback(
                                  this, &LogEventLogWidget::LoadIoModuleRecBack, owner))));
    } else {
        SetPlayReq(VAUtils::LoadQvaRecording(
            this, crvId, deviceId, requestTime, cell.data(ROLE_PAIRED_CAM).toInt(),
            QSharedPointer<BorvWebApiCallback>(new LEW::PlayCallback(this, &LogEventLogWidget::LoadQvaRecBack, owner))));
    }
}

void LogEventLogWidget::LoadCamRecordings(int crvId, int cameraId, int eventTime)
{
    QSharedPointer<Destructible> owner(new LEW::PlayOwner(crvId, eventTime));
    SetPlayReq(RecUtils::LoadRecording(
        this, crvId, cameraId, 0, eventTime + LEW::kAfterEvent, REC_SRC_RECORDING,
        QSharedPointer<BorvWebApiCallback>(new LEW::PlayCallback(this, &LogEventLogWidget::LoadCamRecBack, owner)),
        1));
}

void LogEventLogWidget::LoadIoModuleRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                                            QSharedPointer<Destructible> owner)
{
    m_playReqId = 0;
    if (!ok || !reply.isArray()) {
        NoRecording();
        return;
    }
    int crvId = JsonIn(params, "CrvId", 0);
    int camId = 0;
    int ownerCrvId = 0;
    bool enabled = false;
    if (!FindPairing(reply, JsonIn(params, "device_item_id", -1), camId, ownerCrvId, enabled)) {
        NoRecording();
        return;
    }
    int camera = camId;
    if (crvId != 0) {
        if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
            camera = sources->GetCamIdOnHost(crvId, camId);
        }
    } else {
        crvId = ownerCrvId;
    }
    if (!enabled) {
        NoRecording();
        return;
    }
    LoadCamRecordings(crvId, camera, LEW::EventTimeOf(owner));
}

void LogEventLogWidget::LoadQvaRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                                       QSharedPointer<Destructible> owner)
{
    m_playReqId = 0;
    const auto *holder = dynamic_cast<const IdHolder *>(owner.data());
    const int crvId = holder ? holder->GetId() : 0;
    const int eventTime = LEW::EventTimeOf(owner);
    const int pairedCam = JsonIn(params, "QvaPairedCamId", 0);
    if (!ok || !HasJsonMember(reply, "events")) {
        LoadCamRecordings(crvId, pairedCam, eventTime);
        return;
    }
    const Json::Value &events = VTRYJson::MemberOrNull(reply, "events");
    if (!events.isArray() || events.empty()) {
        NoRecording();
        return;
    }
    const Json::Value &first = events[0];
    if (!JsonIn(first, "markAsDel", true) && JsonIn(first, "stopTime", 0) >= eventTime) {
        ParseAndPlay(reply, eventTime, DEVICE_QVA_TASK, crvId);
        return;
    }
    LoadCamRecordings(crvId, JsonIn(first, "cameraId", 0), eventTime);
}

void LogEventLogWidget::LoadCamRecBack(bool ok, const Json::Value &reply, const Json::Value &,
                                       QSharedPointer<Destructible> owner)
{
    m_playReqId = 0;
    if (!ok || !HasJsonMember(reply, "events")) {
        NoRecording();
        return;
    }
    ParseAndPlay(reply, LEW::EventTimeOf(owner), DEVICE_CAMERA, JsonIn(reply, "crvId", 0));
}

void LogEventLogWidget::ParseAndPlay(const Json::Value &reply, int eventTime, int type, int crvId)
{
    const int picked = PickRecording(reply, eventTime);
    if (picked == -1) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::log_video_deleted_by_rotation), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    if (picked < 0) {
        NoRecording();
        return;
    }
    Json::Value record = VTRYJson::MemberOrNull(reply, "events")[Json::ArrayIndex(picked)];
    record["seekTime"] = GetOffsetSec(eventTime, JsonIn(record, "startTime", 0), JsonIn(record, "stopTime", 0));
    QStandardItemModel model(0, 1);
    auto *item = new QStandardItem;
    if (type == DEVICE_QVA_TASK) {
        record["FromEventLog"] = true;
        if (!HasJsonMember(record, "crvId")) {
            record["crvId"] = crvId;
        }
        RecUtils::SetItemData(item, record, false, false, REC_SRC_RECORDING, false);
        item->setData(int(REC_EVENT_IVA), REC_ROLE_EVENT_TYPE);
        item->setData(JsonIn(record, "taskId", 0), REC_ROLE_IVA_TASK_ID);
    } else {
        RecUtils::SetItemData(item, record, false, false, type, false);
    }
    item->setData(true, REC_ROLE_FROM_EVENT_LOG);
    model.appendRow(item);
    // Nothing selected: the player takes the one row. It copies the row, so the model and the
    // selection go with this call.
    QItemSelectionModel selection(&model);
    if (RecordingPlayerWidget::OpenPlayerWin(GetAppWindow(this), this, &selection, false, type != DEVICE_QVA_TASK,
                                             QString())) {
        RecUtils::LogPlayRec(model.index(0, 0));
    }
}
