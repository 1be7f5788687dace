/*
 * Runs the common part of a log list: the button bar, the grouped category tree, the paged table,
 * live updates, clearing and downloading. The first show activates the list; from then on the
 * category counts and the table page load separately, and two bits of m_busy decide when the masks
 * come off. Queries start from the committed filter, and GetParamsFromEntry narrows them to the
 * chosen category entry. Menu rows may be made late, so their state is kept in members and applied
 * when they appear. A subclass calls InitLogStore before InitFrame and supplies the filter, the
 * table and the record columns.
 */
#include "apps/log/LogListBase.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>

#include <cstdlib>

#include "apps/log/LogDownloadWin.h"
#include "apps/log/LogFilterBase.h"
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
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace LogListBaseFile {

const char kLogApi[] = "BORV.Vantory.Log";
const PRIV_OPER_SETTING kOperDownload = 7;
const PRIV_OPER_SETTING kOperClear = 23;

// Uses the string form of connect because the slot arrives as text from the Setup. It must be the
// result of SLOT() and name a slot of the receiver; a wrong name shows up only as a warning at run
// time.
QPushButton *MenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

// Puts "1" first, "2" second and all other keys last. Those others share one rank and compare as
// equal.
bool CompareType(std::string a, std::string b)
{
    const auto rank = [](const std::string &key) { return key == "1" ? 1 : key == "2" ? 2 : 3; };
    return rank(a) < rank(b);
}

// Descending by text. For keys written year first with padded numbers this means the newest first.
bool CompareDate(std::string a, std::string b)
{
    return a > b;
}

// Compares as numbers, so server "9" comes before "10", which a text comparison would turn round.
// Text that is no number counts as 0.
bool CompareServer(std::string a, std::string b)
{
    return std::atoll(a.c_str()) < std::atoll(b.c_str());
}

// The parser's return value is dropped, so hand in well-formed text only.
Json::Value Parse(const char *text)
{
    Json::Value out;
    VTRYJson::Parse(text, out);
    return out;
}

// The entry is held as text: "12" gives 12, while "am" or a missing member gives 0.
int EntryInt(const Json::Value &entry)
{
    bool ok = false;
    const int value = QString::fromStdString(JsonIn(entry, "entry", "")).toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace LogListBaseFile

namespace LLB = LogListBaseFile;

LogListBase::LogListBase(QWidget *parent, const Setup &setup) : QWidget(parent), m_setup(setup)
{
    m_model = new QStandardItemModel(0, 5, this);
    // Painting stays off until ShowPage has the first page ready, so the user does not see a
    // half-built list.
    setUpdatesEnabled(false);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigDateChanged, this, &LogListBase::SlotDateChanged);
    }
}

LogListBase::~LogListBase()
{
    // The callbacks of both requests call methods of this object, so requests still running are
    // aborted before it goes. An id of 0 means that none is running.
    for (int id : {m_clearReqId, m_checkReqId}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

// ---- Construction -------------------------------------------------------------------------------

void LogListBase::InitLogStore(const char *base, const std::set<std::string> &fields)
{
    // Has to run before InitFrame, which hands m_store to the category.
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(LLB::kLogApi), QString::fromLatin1(m_setup.listMethod),
                    m_setup.listVersion);
    m_store->SetCrvId(0);
    m_store->SetBaseParams(LLB::Parse(base));
    m_store->SetStructure(QString::fromLatin1(m_setup.records), QStringLiteral("total"),
                          QStringLiteral("id"));
    m_store->SetFields(fields);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &LogListBase::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &LogListBase::SlotLogLoad);
}

void LogListBase::InitFrame(bool lateRows)
{
    m_buttonBar = new BorvButtonBar(this);
    // The category rows stand in the list's context menu from the start.
    m_clearMenu = new BorvMenuButton(m_buttonBar);
    // The category rows are made at once even when the other rows are late, because the context
    // menu below takes the same buttons.
    m_clearCategory = LLB::MenuItem(this, m_setup.clearCategorySlot);
    m_clearMenu->UpdateBtnList({m_clearCategory});
    m_clearMenu->setEnabled(PrivUtils::IsOperAllow(LLB::kOperClear));
    m_buttonBar->AddButton(m_clearMenu);
    m_downloadMenu = new BorvMenuButton(m_buttonBar);
    m_downloadCategory = LLB::MenuItem(this, m_setup.downloadCategorySlot);
    m_downloadMenu->UpdateBtnList({m_downloadCategory});
    m_downloadMenu->setEnabled(PrivUtils::IsOperAllow(LLB::kOperDownload));
    m_buttonBar->AddButton(m_downloadMenu);

    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    m_buttonBar->AddRightButton(m_filterBtn);

    m_modeMenu = new BorvMenuButton(m_buttonBar);
    m_modeMenu->SetDropDownType(1);
    m_buttonBar->AddRightButton(m_modeMenu);
    if (lateRows) {
        // The other rows of the clear and download menus, and the grouping ticks, are made with
        // their menu, in the states given before (the loads and the grouping).
        m_clearMenu->SetLateRows([this] { BuildClearRows(); });
        m_downloadMenu->SetLateRows([this] { BuildDownloadRows(); });
        m_modeMenu->SetLateRows([this] { BuildModeRows(); });
    } else {
        BuildClearRows();
        BuildDownloadRows();
        BuildModeRows();
    }

    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &LogListBase::SlotClearCondition);

    m_category = new BorvCategory(this, CmsUtil::IsCmsHost() ? CATEG_SERVER_LAYER : CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetPageSize(kPageSize);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &LogListBase::SlotPageBtnClicked);
    m_category->SetWebApiStore(m_store);
    // From here on the category can ask this object for the query parameters, the sort function,
    // the empty counts and the load callback.
    m_category->SetDelegate(this);
    m_category->SetContentWidget(m_page);
    m_category->EnableWebSocket(this);
    m_category->InitShortcutSignal();
    // Without the right to clear, the row is missing from the context menu, while the menu in the
    // button bar is still shown, disabled. Downloading follows the same pattern.
    if (PrivUtils::IsOperAllow(LLB::kOperClear)) {
        m_category->AddContextMenuItem(StrTable::action_rule_clear, m_clearCategory);
    }
    if (PrivUtils::IsOperAllow(LLB::kOperDownload)) {
        m_category->AddContextMenuItem(StrTable::vtry_common_common_download, m_downloadCategory);
    }
    m_category->AddContextMenuSeparator();
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &LogListBase::OnBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &LogListBase::OnCategoryLoad);
    connect(m_category, &BorvCategory::SigChangeCategory, this, &LogListBase::SlotChangeCurrentCateg);
    connect(m_category, &BorvCategory::SigSetFilterSource, this, &LogListBase::SlotSetFilterParam);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
}

// The function receives the new table so that it can make the table the delegate's parent; Qt
// views do not take ownership of a delegate.
void LogListBase::NewTable(const std::function<QAbstractItemDelegate *(BorvTable *)> &delegateOf)
{
    m_table = CreateGridBorvTable(m_page, false);
    m_table->setModel(m_model);
    m_table->setItemDelegate(delegateOf(m_table));
}

void LogListBase::InitLoadingMask()
{
    m_loadingMask = new BorvLoadingMask(m_page);
}

void LogListBase::BuildClearRows()
{
    m_clearAll = LLB::MenuItem(this, m_setup.clearAllSlot);
    m_clearFilteredCategory = LLB::MenuItem(this, m_setup.clearFilteredCategorySlot);
    m_clearFiltered = LLB::MenuItem(this, m_setup.clearFilteredSlot);
    // Replaces the one-row list from InitFrame, so the category row has to be named again.
    m_clearMenu->UpdateBtnList({m_clearCategory, m_clearAll, m_clearFilteredCategory, m_clearFiltered});
    RetranslateMenuRows();
    // The flag was set by the last ShowPage, which could not reach this row before it existed.
    // ShowMenuRows then sets the visibility in the same way.
    m_clearFilteredCategory->setEnabled(m_categoryRowsEnabled);
    ShowMenuRows();
}

void LogListBase::BuildDownloadRows()
{
    m_downloadAll = LLB::MenuItem(this, m_setup.downloadAllSlot);
    m_downloadFilteredCategory = LLB::MenuItem(this, m_setup.downloadFilteredCategorySlot);
    m_downloadFiltered = LLB::MenuItem(this, m_setup.downloadFilteredSlot);
    m_downloadMenu->UpdateBtnList(
        {m_downloadCategory, m_downloadAll, m_downloadFilteredCategory, m_downloadFiltered});
    // Texts, enabled state and visibility come from members here too, so the rows look right
    // however many loads came before.
    RetranslateMenuRows();
    m_downloadFilteredCategory->setEnabled(m_categoryRowsEnabled);
    ShowMenuRows();
}

void LogListBase::BuildModeRows()
{
    m_dateItem = new BorvTickButton(QString());
    m_levelItem = new BorvTickButton(QString());
    m_serverItem = new BorvTickButton(QString());
    connect(m_dateItem, &QAbstractButton::clicked, this, &LogListBase::SlotModeDate);
    connect(m_levelItem, &QAbstractButton::clicked, this, &LogListBase::SlotModeType);
    connect(m_serverItem, &QAbstractButton::clicked, this, &LogListBase::SlotModeServer);
    // The ticks are connected before they are handed over and set afterwards. UpdateModeTicks uses
    // setChecked, which does not emit clicked, so building the menu does not change the grouping.
    m_modeMenu->UpdateBtnList({m_dateItem, m_levelItem, m_serverItem});
    RetranslateMenuRows();
    UpdateModeTicks();
    // The menu shows every tick it is handed until the category first changes its level; a plain
    // host's list has no server level, so never its tick.
    if (m_serverMenu >= 0 || !CmsUtil::IsCmsHost()) {
        UpdateMenu();
    }
}

void LogListBase::UpdateModeTicks()
{
    // The server tick stays ticked; the date and level ticks follow the mode chosen last.
    if (m_dateItem) {
        m_dateItem->setChecked(!m_levelTicked);
        m_levelItem->setChecked(m_levelTicked);
        m_serverItem->setChecked(true);
    }
}

void LogListBase::RetranslateMenuRows()
{
    // The first row of each group stands for the whole group, since its rows are made together.
    // This lets both the build functions and RetranslateUi call in here, whichever menus exist.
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

QWidget *LogListBase::GetControl(const QString &name) const
{
    // A row asked for is made with its menu.
    if (name.startsWith(QLatin1String("clear")) && name != QLatin1String("clearMenu")) {
        // Asking for the menu makes its late rows. This must come before the table of controls
        // below, which copies the pointers as they are at that moment.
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
    // An unknown name gives null.
    return controls.value(name, nullptr);
}

// Needs the frame and the loading mask to exist, as both are used without a check; only the late
// menu rows and the filter may still be missing.
void LogListBase::RetranslateUi()
{
    m_clearMenu->setText(StrTable::LoadStr(StrTable::action_rule_clear));
    m_clearCategory->setText(StrTable::LoadStr(StrTable::log_clear_category));
    m_downloadMenu->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_downloadCategory->setText(StrTable::LoadStr(StrTable::log_download_category));
    m_filterBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    RetranslateMenuRows();
    m_model->setHorizontalHeaderLabels(HeaderTexts(IsTimeOnly()));
    m_model->setHeaderData(4, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    // Only a filter that has been made needs new texts. One made later gets them from FinishRows.
    if (LogFilterBase *filter = FilterMade()) {
        filter->RetranslateUi();
    }
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_loadingMask->RetranslateUi();
}

QString LogListBase::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_LOG, QString::fromLatin1(m_setup.helpTopic));
}

bool LogListBase::IsTimeOnly() const
{
    // True when one date is chosen in the date grouping. The day is then the same for all rows, so
    // the column needs just the time; "-1" stands for all dates together.
    return m_categType == QLatin1String("date") &&
           JsonIn(m_category->GetCurrentEntry(), "entry", "-1") != std::string("-1");
}

// ---- Activation and grouping ------------------------------------------------------------------------

void LogListBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loading waits for the first show, so a list that is never opened sends no query from here.
    // Later shows do not load again.
    if (!m_activated) {
        Activate();
    }
}

void LogListBase::Activate()
{
    m_activated = true;
    m_busy = 0;
    // On a host that manages other servers the list starts at the server level. The type must be
    // set before UpdateMenu and SetCurrentCateg, which both read it.
    if (CmsUtil::IsCmsHost()) {
        OnActivate();
        m_categType = QStringLiteral("server");
        UpdateMenu();
    }
    m_category->SetCountMethod(QString::fromLatin1(m_setup.countMethod));
    m_category->SetCurrentCateg(m_categType);
    m_category->Load(false, false);
}

// Accepts "date" and "log_type"; any other text, "server" included, is ignored.
void LogListBase::SetCategoryType(const QString &type)
{
    if (type == QLatin1String("date")) {
        SlotModeDate();
    } else if (type == QLatin1String("log_type")) {
        SlotModeType();
    }
}

void LogListBase::UpdateMenu()
{
    // The level is stored even when the ticks do not exist yet. BuildModeRows looks at it later to
    // decide whether visibility has to be set.
    m_serverMenu = m_categType == QLatin1String("server") ? 1 : 0;
    if (m_dateItem) {
        m_serverItem->setVisible(m_serverMenu == 1);
        m_dateItem->setVisible(m_serverMenu == 0);
        m_levelItem->setVisible(m_serverMenu == 0);
    }
}

void LogListBase::SetMode(const QString &categ, bool levelTicked)
{
    m_levelTicked = levelTicked;
    // Done even if the grouping stays the same, so that a click on the tick already chosen leaves
    // the ticks showing the real mode.
    UpdateModeTicks();
    if (m_categType != categ) {
        m_categType = categ;
        m_category->SetCurrentCateg(m_categType);
        // Before activation the choice is just stored, and Activate does the first load with it.
        if (m_activated) {
            m_category->Load(false, false);
        }
    }
}

void LogListBase::SlotModeDate()
{
    SetMode(QStringLiteral("date"), false);
}

void LogListBase::SlotModeType()
{
    SetMode(QStringLiteral("log_type"), true);
}

void LogListBase::SlotModeServer()
{
    // Passing false also forgets a level grouping chosen before, so the way back from the server
    // level leads to the date grouping.
    SetMode(QStringLiteral("server"), false);
}

void LogListBase::SlotChangeCurrentCateg(bool toServerLevel)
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
    // Comes last because it reads the grouping that the click or slot above has just set.
    UpdateMenu();
}

// ---- Rules ------------------------------------------------------------------------------------------

Json::Value LogListBase::CategRuleOf(const QString &categType, bool levels)
{
    // At the server level the reply maps server ids to counts, and no entry is compulsory. The
    // other rule demands the total under "-1" and, for each listed date, its own total with a
    // morning and an afternoon count.
    if (categType == QLatin1String("server")) {
        return LLB::Parse(R"({"type":"object","required":{"server":{"type":"object","optional":{"*":"int"}}},
            "optional":{"total":"int"}})");
    }
    Json::Value rule = LLB::Parse(R"({"type":"object","required":{
        "date":{"type":"object","required":{"-1":"int"},
                "optional":{"*":{"type":"object","required":{"-1":"int","am":"int","pm":"int"}}}}},
        "optional":{"total":"int"}})");
    // A list without levels must not demand this member, or its valid replies would be refused.
    if (levels) {
        rule["required"]["log_type"] =
            LLB::Parse(R"({"type":"object","required":{"-1":"int"},"optional":{"*":"int"}})");
    }
    return rule;
}

Json::Value LogListBase::EmptyCateg()
{
    return LLB::Parse(R"({"date":{"-1":0},"log_type":{"-1":0},"server":{"-1":0},"total":0})");
}

BorvCategoryDelegate::CompareFn LogListBase::CompareFor(const QString &categType)
{
    if (categType == QLatin1String("log_type")) {
        return &LLB::CompareType;
    }
    if (categType == QLatin1String("server")) {
        return &LLB::CompareServer;
    }
    return &LLB::CompareDate;
}

// Narrows the filter's parameters to one category entry. It overwrites members already set, so it
// has to run after the filter's own values are in place.
void LogListBase::GetParamsFromEntry(const Json::Value &entry, Json::Value &params)
{
    // A null entry fails this check and leaves the parameters as they are;
    // FilteredParamsWithoutEntry relies on that.
    if (VTRYJson::Validate("{type: object, required: {category: string, entry: string, count: int}}",
                           entry) != 0) {
        return;
    }
    const std::string category = JsonIn(entry, "category", "");
    // "-1" is the entry for everything in a category, so there is nothing to narrow.
    if (JsonIn(entry, "entry", "-1") == std::string("-1")) {
        return;
    }
    if (category == "date") {
        int from = 0;
        int to = 0;
        // The chosen day and the filter's own range both apply, so the overlap of the two replaces
        // the range.
        GetTimeOverlap(JsonIn(params, "from", 0), JsonIn(params, "to", 0), JsonIn(entry, "from_start", 0),
                       JsonIn(entry, "from_end", 0), from, to);
        params["from"] = from;
        params["to"] = to;
    } else if (category == "log_type") {
        // Replaces a level set in the filter, and the server branch below likewise replaces the -1
        // that GetFilterParams puts in.
        params["level"] = LLB::EntryInt(entry);
    } else if (category == "server") {
        params["crvId"] = LLB::EntryInt(entry);
    }
}

bool LogListBase::IsRecordInEntryOf(const Json::Value &record, const Json::Value &entry,
                                    const QString &categType, const char *timeMember, bool levels)
{
    if (!record.isObject()) {
        return false;
    }
    // No entry chosen: the page holds every record of the filter, a new one among them.
    if (!entry.isObject() || !entry.isMember("entry") || JsonIn(entry, "entry", "") == std::string("-1")) {
        return true;
    }
    if (categType == QLatin1String("date")) {
        const long long time = JsonIn(record, timeMember, -1LL);
        // The end is exclusive, so a record on a boundary belongs to one entry only: for 100 to
        // 200, time 100 is in and 200 is out. Without bounds both are 0 and nothing matches.
        return JsonIn(entry, "from_start", 0LL) <= time && time < JsonIn(entry, "from_end", 0LL);
    }
    if (levels && categType == QLatin1String("log_type")) {
        // The two defaults differ, so a record without a type does not match by accident.
        return HasJsonMember(entry, "item_id") && JsonIn(entry, "item_id", -1) == JsonIn(record, "type", -2);
    }
    if (categType == QLatin1String("server")) {
        // A record without a server is the host's, as its row shows it.
        return LLB::EntryInt(entry) == JsonIn(record, "crvId", 0);
    }
    // Reached for a level grouping in a list that has no levels, and for unknown groupings.
    return false;
}

bool LogListBase::IsInEntry(const Json::Value &record, const Json::Value &entry) const
{
    return IsRecordInEntryOf(record, entry, m_categType, m_setup.timeMember, m_setup.levels);
}

// An element is either an object asking for a refresh or an array with the record as its first
// item. Both results can be true: with one new record in the chosen entry and one elsewhere it
// returns true and sets outside.
bool LogListBase::PushTouchesEntryOf(const Json::Value &data, const char *member, const Json::Value &entry,
                                     const QString &categType, const char *timeMember, bool levels,
                                     bool &outside)
{
    outside = false;
    bool touches = false;
    const Json::Value &list = VTRYJson::MemberOrNull(data, member);
    if (!list.isArray()) {
        return false;
    }
    // Runs through the whole list even after a hit, because a later record may still have to set
    // outside.
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value &element = list[i];
        if (element.isObject() && element.isMember("refresh")) {
            touches = true;
        } else if (element.isArray() && !element.empty() && element[0].isObject()) {
            if (IsRecordInEntryOf(element[0], entry, categType, timeMember, levels)) {
                touches = true;
                VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG, "Find a new log Id = %s",
                         VTRYJson::Write(VTRYJson::MemberOrNull(element[0], "id"), false).c_str());
            } else {
                outside = true;
            }
        }
    }
    return touches;
}

// Record ids may repeat between servers, so the key holds both numbers: record 7 gives "0_7" on
// the host and "3_7" on server 3.
QString LogListBase::RowKey(const Json::Value &record)
{
    return QStringLiteral("%1_%2").arg(JsonIn(record, "crvId", 0)).arg(JsonIn(record, "id", 0));
}

qint64 LogListBase::DownloadSize(int count)
{
    // An estimate of about 102 bytes per record: 10 records give 1024. The cast comes first
    // because 3,000,000 records times 1024 would no longer fit in an int.
    return qint64(count) * 1024 / 10;
}

// ---- Delegate operations -------------------------------------------------------------------------

Json::Value LogListBase::CreateEmptyCateg()
{
    return EmptyCateg();
}

BorvCategoryDelegate::CompareFn LogListBase::GetCompareFunc()
{
    return CompareFor(m_categType);
}

BorvWebApiStoreCallback *LogListBase::CreateLoadCallback()
{
    // Each load gets its own callback object, whose signal ends in SlotLogLoadCallback, where the
    // page's busy bit is cleared.
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &LogListBase::SlotLogLoadCallback);
    return callback;
}

Json::Value LogListBase::CommittedFilterParams() const
{
    // The cast is needed because FilterBuilt is not const, although this getter is.
    return const_cast<LogListBase *>(this)->FilterBuilt()->GetFilterParams();
}

Json::Value LogListBase::GetFilterParams(const Json::Value &entry, int page)
{
    // A side effect to know about: asking for the parameters of a page also makes it the current
    // page.
    m_page->SetCurrentPage(page);
    Json::Value params = CommittedFilterParams();
    // The members set below need an object, so any other value from the filter is replaced by an
    // empty one.
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    const bool server = m_category->GetCurrentCateg() == QLatin1String("server");
    params["blTotalCntOnly"] = server && IsCrvSrcType(JsonIn(params, "srcType", 0));
    if (server) {
        // The server layer counts every server's records.
        params["crvId"] = -1;
    }
    // Pages count from 0, so page 0 starts at record 0 and page 2 at twice the page size.
    params["start"] = page * kPageSize;
    // Must come after the -1 above, since a chosen server entry replaces it with its own id.
    GetParamsFromEntry(entry, params);
    return params;
}

Json::Value LogListBase::FilteredParamsWithoutEntry()
{
    // The null entry matches no category, so the filter applies without the narrowing to the
    // chosen entry.
    return GetFilterParams(Json::Value(), m_page->GetCurrentPage());
}

void LogListBase::UpdateTable()
{
    // Loads the table page alone; the category counts stay as they are. Use the category's Refresh
    // or Load when the counts may have changed.
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry(), m_page->GetCurrentPage()),
                  CreateLoadCallback());
}

// ---- Loading ------------------------------------------------------------------------------------------

void LogListBase::SlotBeforeLoad(const BorvWebApiStore *)
{
    BorvAppWindow *window = GetAppWindow(this);
    if (!window) {
        return;
    }
    // Bit 2 of m_busy stands for a page load and bit 1 for a category load. They run
    // independently, so each end clears its own bit.
    m_busy |= 2;
    if (!m_silent && !window->IsMasking()) {
        m_loadingMask->Show(true);
    }
    // The silent flag holds for one load, so the next one shows its mask again unless
    // SilentRefresh sets the flag anew.
    m_silent = false;
}

// First step of filling a page: sets the time header and empties the model, then tells the caller
// whether the rows should show the time without the date.
bool LogListBase::BeginPage(int timeColumn)
{
    const bool timeOnly = IsTimeOnly();
    m_model->setHeaderData(timeColumn, Qt::Horizontal,
                           StrTable::LoadStr(timeOnly ? StrTable::vtry_common_time : StrTable::vtry_log_log_time));
    // Removes the rows instead of clearing the model, which would drop the column headers as well.
    m_model->removeRows(0, m_model->rowCount());
    return timeOnly;
}

// Last step of filling a page: the rows must be in the model and m_entryTotal must be set.
// MakeTable can be called twice in here, so it has to cope with a table that already exists.
void LogListBase::ShowPage(int selectRow)
{
    if (m_model->rowCount() > 0) {
        MakeTable();
        m_table->setCurrentIndex(m_model->index(selectRow, 0));
    }
    m_page->UpdatePageCount(m_entryTotal);
    m_page->ShowListCut(m_store->GetListCut(), m_model->rowCount());
    const MainDialogBase *main = MainDialogBase::GetInstance();
    m_page->SetEmptyStyleMsgId(main && main->IsNonRecMode() ? StrTable::log_non_rec_mode_empty
                                                            : StrTable::vtry_common_categ_no_items);
    // Also covers a page that holds no rows although the entry has records, where the block above
    // did not make the table.
    if (m_entryTotal != 0) {
        MakeTable();
    }
    m_page->ShowEmptyStyle(m_entryTotal == 0);
    m_categoryRowsEnabled = m_entryTotal > 0;
    for (QPushButton *item :
         {m_clearCategory, m_clearFilteredCategory, m_downloadCategory, m_downloadFilteredCategory}) {
        // The filtered rows are null until their menu has been built; the stored flag reaches them
        // then.
        if (item) {
            item->setEnabled(m_categoryRowsEnabled);
        }
    }
    if (m_filtered) {
        UpdateConditionBar();
    }
    UpdateButtonStatus();
    // Undoes the stop set in the constructor, now that there is something to show.
    setUpdatesEnabled(true);
    m_reselectKey.clear();
}

void LogListBase::SlotLogLoadCallback(const RecordPtrList &, bool)
{
    m_busy &= ~2;
    // Takes off whichever mask is up. If the list's own mask is hidden, the outer mask may go, but
    // only when no category load is running; otherwise OnCategoryLoad lifts it.
    if (!m_loadingMask->isHidden()) {
        m_loadingMask->Hide();
    } else if (m_busy == 0) {
        emit SigUnmaskAll();
    }
}

void LogListBase::OnBeforeCategoryLoad()
{
    m_busy |= 1;
    // The outer mask takes over from the page mask. A usual run takes m_busy from 0 to 1 here, to
    // 3 when a page load starts, to 2 when the counts are in and to 0 after the page, which then
    // emits SigUnmaskAll.
    m_busy &= ~2;
    m_loadingMask->Hide();
    emit SigMaskAll();
}

void LogListBase::OnCategoryLoad()
{
    m_busy &= ~1;
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    // With no records there is nothing to group, so the menu is switched off.
    m_modeMenu->setEnabled(m_category->GetTotalCount() > 0);
    if (m_busy == 0) {
        emit SigUnmaskAll();
    }
}

void LogListBase::UpdateConditionBar()
{
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    FilterBuilt()->SetConditionBtns(m_conditionBar);
    // Decided last, after the filter has put its condition buttons in, so an empty bar goes away
    // again.
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

void LogListBase::UpdateButtonStatus()
{
    // Copies the flag instead of reading m_filtered directly. The menus thus change together with
    // the loaded page, and late rows match that page even if a new filter is already on its way.
    m_rowsFiltered = m_filtered;
    ShowMenuRows();
}

void LogListBase::ShowMenuRows()
{
    m_clearCategory->setVisible(!m_rowsFiltered);
    m_downloadCategory->setVisible(!m_rowsFiltered);
    for (QPushButton *plain : {m_clearAll, m_downloadAll}) {
        if (plain) {
            plain->setVisible(!m_rowsFiltered);
            // The rows for the whole log follow their own flag, not the one for the chosen entry,
            // so they can stay usable while that entry is empty.
            plain->setEnabled(m_allRowsEnabled);
        }
    }
    for (QPushButton *filtered :
         {m_clearFilteredCategory, m_clearFiltered, m_downloadFilteredCategory, m_downloadFiltered}) {
        if (filtered) {
            filtered->setVisible(m_rowsFiltered);
        }
    }
}

// ---- Conditions, paging, refresh ---------------------------------------------------------------------

void LogListBase::SlotUpdateCondition()
{
    m_filtered = true;
    // A condition applies to records, so the list leaves the server level first; the refresh below
    // then loads the new grouping.
    if (CmsUtil::IsCmsHost()) {
        OnConditionOnHost();
        m_category->SlotChangeToNonServerLayer(-1, QString(), false);
    }
    m_category->Refresh();
}

void LogListBase::SetAsDefaultUi()
{
    // The order matters: the flag goes first because UpdateButtonStatus copies it, and the filter
    // is reset before SlotRefresh so that the load uses the cleared parameters.
    m_filtered = false;
    m_conditionBar->hide();
    m_conditionBar->Reset();
    UpdateButtonStatus();
    if (LogFilterBase *filter = FilterMade()) {
        filter->Reset();
    }
    SlotRefresh();
}

void LogListBase::SlotRefresh()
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

void LogListBase::SlotPageBtnClicked(PAGEBAR_BUTTON button)
{
    if (button == PAGEBAR_BTN_REFRESH) {
        // A refresh by hand starts at the first page with no row to find again, and reloads the
        // counts too. The other buttons load just the page that m_page now reports.
        m_reselectKey.clear();
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        return;
    }
    UpdateTable();
}

// Reloads the current page without a mask and remembers the selected row by its key. New records
// shift the rows, so a row number would point to another record afterwards.
void LogListBase::SilentRefresh()
{
    m_reselectKey.clear();
    m_silent = true;
    // A list that never held rows may have no table yet, and nothing chosen.
    const QModelIndexList selected = m_table && m_table->selectionModel()
                                         ? m_table->selectionModel()->selectedRows(m_setup.keyColumn)
                                         : QModelIndexList();
    if (!selected.isEmpty()) {
        // The first selected row wins; without a selection the current row is used. If there is
        // neither, the key stays empty.
        m_reselectKey = selected.first().data(m_setup.keyRole).toString();
    } else if (m_table && m_table->currentIndex().isValid()) {
        m_reselectKey =
            m_model->index(m_table->currentIndex().row(), m_setup.keyColumn).data(m_setup.keyRole).toString();
    }
    UpdateTable();
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_DEBUG, "Current LogId = [%s]", m_reselectKey.toUtf8().constData());
}

void LogListBase::SlotDateChanged()
{
    // Before the first show there is no page to bring up to date.
    if (m_activated) {
        SilentRefresh();
    }
}

void LogListBase::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (!m_activated || cmd != m_setup.pushCmd) {
        return;
    }
    // Copied before any refresh, because the same entry is selected again at the end.
    const Json::Value entry = m_category->GetCurrentEntry();
    bool outside = false;
    const bool refresh = PushTouchesEntryOf(data, m_setup.pushMember, entry, m_categType, m_setup.timeMember,
                                            m_setup.levels, outside);
    if (outside) {
        OnPushOutside(entry);
    }
    if (refresh) {
        SilentRefresh();
    }
    // Keeps the user's entry chosen across the reload below; an entry without an id falls back to
    // "-1".
    m_category->SetPreSelectedEntryId(
        HasJsonMember(entry, "id") ? QString::fromStdString(JsonIn(entry, "id", "")) : QStringLiteral("-1"));
    // Runs even when the page itself is not touched, since a record in another entry still changes
    // the counts.
    m_category->Load(true, true);
}

// ---- Clear -----------------------------------------------------------------------------------------------

void LogListBase::AskClear(const QString &text, bool clearAll, const Json::Value *entryParams)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (!box) {
        return;
    }
    // The parameters as they are when the question is answered.
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, clearAll, entryParams] {
        // Read when the user says yes, so the object behind entryParams must live until then.
        // Without one, the filter's parameters of that moment are used.
        Json::Value params = entryParams ? *entryParams : FilteredParamsWithoutEntry();
        params["blClearAll"] = clearAll;
        SendClear(params);
    });
}

void LogListBase::AskClearAll()
{
    // Sends the filter's parameters along as well; what sets this request apart is the flag set to
    // true.
    AskClear(StrTable::LoadStr(StrTable::log_clear_all_confirm), true, nullptr);
}

// The reference is passed on as a pointer and read after this method has returned, so give it a
// member of the list and not a temporary.
void LogListBase::AskClearCategory(bool filtered, const Json::Value &entryParams)
{
    const QString count = QString::number(JsonIn(m_category->GetCurrentEntry(), "count", 0));
    AskClear(StrTable::LoadStr(filtered ? StrTable::log_clear_filtered_category_confirm
                                        : StrTable::log_clear_category_confirm)
                 .replace(QLatin1String("{0}"), count),
             false, &entryParams);
}

void LogListBase::AskClearFiltered()
{
    // The number shown is the total over all categories, because this request is not narrowed to
    // an entry.
    AskClear(StrTable::LoadStr(StrTable::log_clear_filtered_confirm)
                 .replace(QLatin1String("{0}"), QString::number(m_category->GetTotalCount())),
             false, nullptr);
}

void LogListBase::SendClear(const Json::Value &params)
{
    // At most one clear request is tracked, so an earlier one is aborted before its id is
    // overwritten.
    if (m_clearReqId > 0) {
        AbortReq(m_clearReqId);
    }
    m_clearReqId = SendWebApi(QString::fromLatin1(LLB::kLogApi), QString::fromLatin1(m_setup.clearMethod),
                              m_setup.clearVersion, 0, params, QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogListBase>(
                                  this, &LogListBase::ClearLogDone)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogListBase::ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &,
                               QSharedPointer<Destructible>)
{
    // Reset first, so that neither the destructor nor the next SendClear aborts a request that has
    // already ended.
    m_clearReqId = 0;
    if (ok) {
        // Reloads the counts as well as the page, as both are out of date after clearing.
        m_category->Refresh();
        return;
    }
    VTRY_LOG(LOG_CATEG_LOG, LOG_LEVEL_ERROR, "Fail to Clear Log. Response: %s",
             VTRYJson::Write(reply, true).c_str());
    // A refusal the user would not see otherwise: the list stays as it was.
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

// ---- Download ---------------------------------------------------------------------------------------

void LogListBase::PrepareDownload(const Json::Value &params, int count)
{
    // Kept in members because the download goes on later, in SlotConfirmDownload and
    // CheckDownloadBack, after the format has been chosen.
    m_downloadParams = params;
    m_downloadCount = count;
    BorvAppWindow *app = GetAppWindow(this);
    auto *window = new LogDownloadWin(app, this, QString());
    window->ShowAsModalWindow(app);
}

void LogListBase::SlotConfirmDownload(const QString &type)
{
    m_downloadType = type;
    if (m_checkReqId > 0) {
        AbortReq(m_checkReqId);
    }
    // Asks whether a download may go ahead and sends no log parameters; the stored ones are used
    // when the answer arrives.
    m_checkReqId = SendWebApi(QString::fromLatin1(LLB::kLogApi), QString::fromLatin1(m_setup.checkMethod), 1,
                              0, Json::Value(Json::objectValue), QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LogListBase>(
                                  this, &LogListBase::CheckDownloadBack)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void LogListBase::CheckDownloadBack(bool ok, const Json::Value &reply, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_checkReqId = 0;
    if (!ok) {
        BorvMsgWidget::ShowErrorMsgBox(this, reply);
        return;
    }
    // Works on a copy, so the language and type added below do not end up in the stored
    // parameters.
    Json::Value params = m_downloadParams.isObject() ? m_downloadParams : Json::Value(Json::objectValue);
    params["lang"] = GetCurLanguage().toStdString();
    params["type"] = m_downloadType.toStdString();
    if (m_setup.timezoneOffset) {
        params["timezoneOffset"] = GetTimezoneOffset(true);
    }
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_TYPE(m_setup.downloadFileType);
    info.m_FileName =
        QString::fromLatin1(m_setup.downloadName) +
        (m_downloadType == QLatin1String("html") ? QStringLiteral(".html") : QStringLiteral(".zip"));
    info.m_JsonParams = params;
    info.m_CrvId = 0;
    // An estimate from the record count, as the real size is not known at this point.
    info.m_FileSizeByte = DownloadSize(m_downloadCount);
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(info);
    }
}
