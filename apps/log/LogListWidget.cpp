/*
 * Shows log records as a five-column table beside a category tree, making its filter panel and its
 * table late. GetFilterParams turns the chosen tree entry into request parameters and keeps them
 * in m_lastParams; when the store answers, SlotLogLoad turns the records into model rows between
 * BeginPage and ShowPage. Clearing or downloading a category reuses the kept parameters. Until the
 * panel exists, m_untouchedParams stands in for what it would have committed. m_levelCheck,
 * switched by the activation, condition and source hooks, decides whether a loaded page may be
 * left empty.
 */
#include "apps/log/LogListWidget.h"

#include <QStandardItemModel>

#include "apps/log/LogCustomShortcutCreator.h"
#include "apps/log/LogCustomShortcutLauncher.h"
#include "apps/log/LogDelegate.h"
#include "apps/log/LogDetailWin.h"
#include "apps/log/LogFilter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "desktop/download/DownloadInfo.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/itemview/BorvTable.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/WindowLookups.h"

namespace LogListWidgetFile {

// The row key sits under this role on the COL_LEVEL item; kSetup hands the same pair to
// LogListBase, so the two have to change together.
constexpr int kKeyRole = Qt::UserRole + 1;

// The values go by position, so their order has to match LogListBase::Setup. The slots are two
// runs of four, clearing then downloading, each in the order category, all, category, filtered.
// SLOT() makes strings that Qt looks up at run time: after renaming a slot the old string still
// compiles, but its connection fails.
const LogListBase::Setup kSetup{
    "List", 3, "Clear", 3, "CheckDownLoadLogAlive", "CountByCategory", "log", WS_CMD_LOG_UPDATE, "log", "time",
    true, "log_systemlog", LogListWidget::COL_LEVEL, kKeyRole, DOWNLOAD_FILE_LOG, "wdxlog", false,
    SLOT(SlotClearCategory()), SLOT(SlotClearAll()), SLOT(SlotClearCategory()), SLOT(SlotClearFiltered()),
    SLOT(SlotDownloadCategory()), SLOT(SlotDownloadAll()), SLOT(SlotDownloadCategory()), SLOT(SlotDownloadFiltered())};

}  // namespace LogListWidgetFile

LogListWidget::LogListWidget(QWidget *parent) : LogListBase(parent, LogListWidgetFile::kSetup)
{
    // The creator has to exist before AddContextMenuItem below, which is handed it along with the
    // slot name.
    m_shortcutCreator = new LogCustomShortcutCreator(this);
    m_shortcutLauncher = new LogCustomShortcutLauncher(this);
    // The set names the record fields. SlotLogLoad reads seven of the nine itself, all but id and
    // update_time, so the names here and there have to stay in step.
    InitLogStore(R"({"start": 0, "limit": 50, "level": "", "filterDev": "false", "cameraIds": "", "ioModuleIds": "",
                     "from": 0, "to": 0, "keyword": "", "keywordCrvId": "", "time2String": "no"})",
                 std::set<std::string>{"id", "type", "crvId", "desc", "time", "detail_id",
                                             "update_time", "user_name", "logLevel"});
    InitFrame(true);
    // The grouping menu counts for something once the tree counts an entry.
    m_modeMenu->setEnabled(false);
    // The filter panel is built when the button first opens it (or when its state is asked for):
    // until then the list is asked for with what an untouched panel commits, taken now as a
    // panel built here would take it.
    m_untouchedParams = LogFilter::UntouchedParams();
    // Once m_filter exists, whether made here or through SlotSetFilterParam, the lambda does
    // nothing.
    connect(m_filterBtn, &QAbstractButton::toggled, this, [this](bool open) {
        if (open && !m_filter) {
            // The panel follows its button from now on; this opening it takes from here.
            GetFilter()->GetPanel()->setVisible(true);
        }
    });
    // The table is made when a load first brings rows (or when it is asked for): until then the
    // page shows its empty hint, and an opening neither builds nor styles the table's eighteen
    // widgets. The rows wait in the model meanwhile.
    m_tableOnCms = CmsUtil::IsCmsHost();
    m_category->AddContextMenuItem(StrTable::desktop_add_desktop_shortcut, SLOT(SlotAddCategItemShortcut()),
                                   nullptr, m_shortcutCreator);
    m_shortcutCreator->SetCategory(m_category);
    m_shortcutLauncher->SetCategory(m_category);
    InitLoadingMask();
    RetranslateUi();
}

LogListWidget::~LogListWidget() = default;

void LogListWidget::MakeTable()
{
    // GetTable comes through here on each call, so a repeated run must not build a second table.
    if (m_table) {
        return;
    }
    NewTable([this](BorvTable *table) { return m_delegate = new LogDelegate(table, this); });
    m_table->SetColumnWidth(COL_LEVEL, 90);
    m_table->SetColumnWidth(COL_TIME, 195);
    if (m_tableOnCms) {
        m_table->SetColumnStretch(COL_SERVER, 105);
    } else {
        // Hiding the server column, rather than leaving it out, keeps COL_USER and COL_EVENT at
        // their indexes, so SlotLogLoad can append five items on either host.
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
    // The cast lets a const getter build the table on first use.
    const_cast<LogListWidget *>(this)->MakeTable();
    return m_table;
}

QStringList LogListWidget::HeaderTexts(bool timeOnly) const
{
    // The texts have to follow the COLUMN order, as the rows in SlotLogLoad do.
    return {StrTable::LoadStr(StrTable::log_level),
            StrTable::LoadStr(timeOnly ? StrTable::vtry_common_time : StrTable::vtry_log_log_time),
            StrTable::LoadStr(StrTable::vtry_common_wardex_server), StrTable::LoadStr(StrTable::log_user),
            StrTable::LoadStr(StrTable::vtry_log_log_desc)};
}

void LogListWidget::OnActivate()
{
    // With the check off, SlotLogLoad shows the records even when the levels differ;
    // OnConditionOnHost turns it on again.
    m_levelCheck = false;
}

void LogListWidget::LaunchCustom(const Json::Value &params)
{
    m_shortcutLauncher->Launch(params);
}

void LogListWidget::SlotSetFilterParam(int serverId)
{
    LogFilter *filter = GetFilter();
    // A negative id falls back to source 0, so -1 and 0 choose the same one.
    filter->SetSourceIndex(serverId < 0 ? 0 : serverId, true, m_category->GetSecondLayerTitle());
    filter->SlotUpdateCommittedParams();
    // Cleared last, so the check ends up off even if committing the parameters has turned it on.
    m_levelCheck = false;
}

// ---- Rules ------------------------------------------------------------------------------------------

Json::Value LogListWidget::GetJsonCategRule()
{
    return CategRule(m_categType);
}

// ---- The filter ---------------------------------------------------------------------------------

LogFilter *LogListWidget::GetFilter()
{
    if (!m_filter && m_filterBtn) {
        m_filter = new LogFilter(this, m_filterBtn);
        // What a panel built with the list would have committed, should the sources have
        // changed since.
        m_filter->GetPanel()->SetCommittedParams(m_untouchedParams);
        // Connected after the parameters are seeded, so the seeding itself cannot reach these two
        // slots.
        connect(m_filter, &LogFilter::SigConditionChange, this, &LogListWidget::SlotUpdateCondition);
        connect(m_filter, &LogFilter::SigClearCondition, this, &LogListWidget::SlotClearCondition);
    }
    return m_filter;
}

LogFilterBase *LogListWidget::FilterMade() const
{
    return m_filter;
}

LogFilterBase *LogListWidget::FilterBuilt()
{
    return GetFilter();
}

Json::Value LogListWidget::CommittedFilterParams() const
{
    // Reading the parameters does not build the panel, unlike FilterBuilt.
    return m_filter ? m_filter->GetFilterParams() : m_untouchedParams;
}

Json::Value LogListWidget::GetFilterParams(const Json::Value &entry)
{
    // The two-argument overload comes from LogListBase; the using declaration in the class keeps
    // it visible beside this override.
    m_lastParams = GetFilterParams(entry, 0);
    return m_lastParams;
}

void LogListWidget::OnConditionOnHost()
{
    m_levelCheck = true;
}

void LogListWidget::SlotClearCondition()
{
    // A clear coming from the panel is dropped when no condition is shown or applied. In a plain
    // call sender() is null, which also equals m_filter while no panel exists, so the same test
    // applies then; with a panel made, a plain call goes on to the reset.
    if (sender() == m_filter && m_conditionBar->isHidden() && !m_filtered) {
        return;
    }
    SetAsDefaultUi();
}

void LogListWidget::OnPushOutside(const Json::Value &entry)
{
    if (m_filtered) {
        m_conditionBar->SetResultNumber(JsonIn(entry, "count", 0));
    }
}

// ---- Loading ------------------------------------------------------------------------------------------

void LogListWidget::SlotLogLoad(const BorvWebApiStore *, const RecordPtrList &records)
{
    const bool timeOnly = BeginPage(COL_TIME);
    int selectRow = 0;
    bool skip = false;
    // Compares the filter's level with the level this page was asked for. If they read as 3 and 1,
    // the total becomes 0 and no rows are added; if either lacks the member, the page loads
    // normally.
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
        // The position is the record's type: 2 gives the warning text, while -1 or 4 falls outside
        // the list and gets no tooltip.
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
            levelItem->setData(key, LogListWidgetFile::kKeyRole);
            const QString when =
                GetFormatedDateTime(JsonIn(record, "time", 0LL), timeOnly, true, false, false);
            // A fresh object for each row, so a failed lookup cannot carry over the previous row's
            // server name.
            BorvServerInfo info;
            GetServerInfo(JsonIn(record, "crvId", 0), info, false);
            QString user = QString::fromStdString(JsonIn(record, "user_name", ""));
            if (user.isEmpty()) {
                user = StrTable::LoadStr(StrTable::log_system_user);
            }
            auto *eventItem = new QStandardItem(QString::fromStdString(JsonIn(record, "desc", "")));
            // SlotOpenLogDetailWin passes just the index of the clicked cell, so what the detail
            // window needs travels on the event item. ROLE_LOG_TYPE takes "logLevel", not the
            // "type" shown in the level column.
            eventItem->setData(JsonIn(record, "detail_id", 0), LogDetailWin::ROLE_DETAIL_ID);
            eventItem->setData(JsonIn(record, "crvId", 0), LogDetailWin::ROLE_SERVER_ID);
            eventItem->setData(when, LogDetailWin::ROLE_TIME_TEXT);
            eventItem->setData(JsonIn(record, "logLevel", 0), LogDetailWin::ROLE_LOG_TYPE);
            m_model->appendRow({levelItem, new QStandardItem(when), new QStandardItem(info.GetName()),
                                new QStandardItem(user), eventItem});
            // Without a match row 0 stays selected; if a key occurs twice, the later row wins.
            if (!m_reselectKey.isEmpty() && key == m_reselectKey) {
                selectRow = i;
            }
        }
    }
    ShowPage(selectRow);
}

// ---- Detail window -----------------------------------------------------------------------------------

void LogListWidget::SlotOpenLogDetailWin(const QModelIndex &index)
{
    auto *window = new LogDetailWin(index);
    BorvAppWindow *app = GetAppWindow(this);
    window->SetApp(app);
    window->ShowAsModalWindow(app);
}

// ---- Clear and download ----------------------------------------------------------------------------

void LogListWidget::SlotClearAll()
{
    AskClearAll();
}

void LogListWidget::SlotClearCategory()
{
    AskClearCategory(m_filtered, m_lastParams);
}

void LogListWidget::SlotClearFiltered()
{
    AskClearFiltered();
}

void LogListWidget::SlotDownloadAll()
{
    PrepareDownload(Json::Value(Json::objectValue), m_category->GetTotalCount());
}

void LogListWidget::SlotDownloadCategory()
{
    // m_entryTotal covers one entry and is 0 after the level check has emptied the page; the other
    // two downloads pass the whole tree's total.
    PrepareDownload(m_lastParams, m_entryTotal);
}

void LogListWidget::SlotDownloadFiltered()
{
    PrepareDownload(FilteredParamsWithoutEntry(), m_category->GetTotalCount());
}
