/*
 * Shows a camera's intercom log as a paged list grouped by date, with buttons to filter, clear and
 * report it and to play the recording of an entry. The widget builds itself on the first show;
 * after that SlotListLoad takes the store's replies and updates counts, rows, condition bar and
 * buttons from them. List, clear and report requests take their parameters from GetFilterParams,
 * so they agree on filter and date range. Server pushes pass through a quiet timer into a silent
 * reload that preselects the current category entry.
 */
#include "apps/camera/editor/intercom/IntercomLogWidget.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

#include "apps/camera/editor/intercom/IntercomFilter.h"
#include "apps/recording/RecUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/intercom/IntercomListDelegate.h"
#include "widget/intercom/IntercomUtils.h"
#include "widget/itemview/BorvListView.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace IntercomLogWidgetFile {

const char *const kIntercomApi = "BORV.Vantory.Camera.Intercom";
constexpr int kRecordingMode = 128;
constexpr int kRecordingLimit = 50;

// The connection is made by name, so the slot must come from SLOT() and be a declared slot of the
// receiver; a mismatch shows up at run time, not as a build error.
QPushButton *IlwMenuItem(QObject *receiver, const char *slot)
{
    auto *item = new QPushButton;
    QObject::connect(item, SIGNAL(clicked()), receiver, slot);
    return item;
}

}  // namespace IntercomLogWidgetFile

using namespace IntercomLogWidgetFile;

IntercomLogWidget::IntercomLogWidget(QWidget *parent) : QWidget(parent)
{
    m_pushTimer = new QTimer(this);
    m_pushTimer->setSingleShot(true);
    m_pushTimer->setInterval(kPushQuietMs);
    connect(m_pushTimer, &QTimer::timeout, this, &IntercomLogWidget::SlotPushQuiet);
}

IntercomLogWidget::~IntercomLogWidget()
{
    // Both requests carry callbacks bound to this widget, so they are aborted before it goes away.
    // An ID of 0 means nothing is pending, as the reply handlers reset it.
    for (int id : {m_recReqId, m_clearReqId}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

// Call this before the first show: InitWebApiStore copies both IDs into the store once, and a
// later call changes just the clear, report and recording requests, not the list.
void IntercomLogWidget::SetCamId(int serverId, int camId)
{
    m_serverId = serverId;
    m_camId = camId;
}

void IntercomLogWidget::SetPushQuietInterval(int ms)
{
    // A negative interval becomes 0, which lets the timer fire as soon as the event loop gets to
    // it.
    m_pushTimer->setInterval(qMax(0, ms));
}

// ---- Building ---------------------------------------------------------------------------------------

void IntercomLogWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) {
        return;
    }
    m_shown = true;
    setUpdatesEnabled(false);
    InitUi();
    InitWebApiStore();
    RetranslateUi();
    // The first load is queued for the event loop, so it starts after this handler has returned
    // and finds the widgets and the store complete.
    QTimer::singleShot(0, this, &IntercomLogWidget::SlotInitPage);
    setUpdatesEnabled(true);
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigDateChanged, m_listView->viewport(), QOverload<>::of(&QWidget::update));
    }
}

void IntercomLogWidget::InitUi()
{
    // The button bar comes first: InitListView puts m_clearCategory and m_reportCategory into the
    // category's context menu, so those buttons must exist by then.
    InitBtnBar();
    InitListView();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_buttonBar);
    column->addWidget(m_conditionBar);
    column->addWidget(m_category, 1);
    // Set once the widgets exist and before UpdateBtnStatus, which returns at once while the flag
    // is false. RetranslateUi, UpdateBtnBarText and UpdateConditionBar test the same flag.
    m_uiBuilt = true;
    UpdateBtnStatus();
}

void IntercomLogWidget::InitBtnBar()
{
    m_buttonBar = new BorvButtonBar(this);
    InitFilter();
    InitBtnClear();
    InitBtnDownload();
    m_buttonBar->AddRightButton(m_filterBtn);
    m_buttonBar->AddButton(m_clearMenu);
    m_buttonBar->AddButton(m_reportMenu);
}

void IntercomLogWidget::InitFilter()
{
    m_filterBtn = new BorvFilterButton(m_buttonBar);
    m_filterBtn->setCheckable(true);
    m_filterBtn->setFocusPolicy(Qt::NoFocus);
    m_filterBtn->setFixedWidth(200);
    // The filter panel is built when the button first opens it: until then the log is asked for
    // with what a panel with nothing ticked commits, and there is no condition to show.
    connect(m_filterBtn, &QAbstractButton::toggled, this, [this](bool open) {
        if (open && !m_filter) {
            // The panel follows its button from now on; this opening it takes from here.
            GetFilter()->setVisible(true);
        }
    });
    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &IntercomLogWidget::SlotResultClose);
}

// Creates the panel on first use and returns the same one afterwards; the result is null just
// while the filter button does not exist. Opening the panel and UpdateConditionBar both come
// through here.
IntercomFilter *IntercomLogWidget::GetFilter()
{
    if (!m_filter && m_filterBtn) {
        m_filter = new IntercomFilter(m_filterBtn);
        connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &IntercomLogWidget::SlotFilterChange);
        connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &IntercomLogWidget::SlotResultClose);
    }
    return m_filter;
}

void IntercomLogWidget::InitBtnClear()
{
    m_clearMenu = new BorvMenuButton(m_buttonBar);
    m_clearCategory = IlwMenuItem(this, SLOT(SlotShowMsgClearCateg()));
    m_clearAll = IlwMenuItem(this, SLOT(SlotShowMsgClearAll()));
    m_clearMenu->UpdateBtnList({m_clearCategory, m_clearAll});
}

void IntercomLogWidget::InitBtnDownload()
{
    m_reportMenu = new BorvMenuButton(m_buttonBar);
    m_reportCategory = IlwMenuItem(this, SLOT(SlotDownloadCateg()));
    m_reportAll = IlwMenuItem(this, SLOT(SlotDownloadAll()));
    m_reportMenu->UpdateBtnList({m_reportCategory, m_reportAll});
}

void IntercomLogWidget::InitListView()
{
    m_model = new QStandardItemModel(0, 1, this);
    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_listView = new BorvListView(m_page);
    m_listView->setModel(m_model);
    m_delegate = new IntercomListDelegate(m_listView, false);
    m_listView->SetItemDelegate(m_delegate);
    m_listView->SetPlayBehavior(SLOT(SlotPlayRec()), this);
    m_listView->SetSelectedBehavior(SLOT(SlotSelected()), this);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_delegate, &BorvListDelegate::SigCursorStyle, m_listView, &BorvListView::SlotCursorStyle);
    m_page->SetGridWidget(m_listView);
    m_page->SetPageSize(kPageSize);
    m_page->SetEmptyStyleMsgId(StrTable::vtry_common_categ_no_items);
    m_category->SetContentWidget(m_page);
    m_category->AddContextMenuItem(StrTable::action_rule_clear, m_clearCategory);
    m_category->AddContextMenuItem(StrTable::vtry_common_common_download, m_reportCategory);
    m_loadingMask = new BorvLoadingMask(m_page);
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, &IntercomLogWidget::SlotPageBtnClicked);
    connect(m_category, &BorvCategory::SigBeforeLoad, this, &IntercomLogWidget::SlotBeforeCategoryLoad);
    connect(m_category, &BorvCategory::SigLoad, this, &IntercomLogWidget::SlotCategoryLoadDone);
}

void IntercomLogWidget::InitWebApiStore()
{
    m_store.reset(new BorvWebApiStore);
    m_store->SetApi(QString::fromLatin1(kIntercomApi), QStringLiteral("EnumLog"), 1);
    m_store->SetCrvId(m_serverId);
    // These base parameters serve the list requests; clear and report do not go through the store
    // and add cameraId themselves.
    Json::Value base(Json::objectValue);
    base["start"] = 0;
    base["limit"] = kPageSize;
    base["cameraId"] = m_camId;
    m_store->SetBaseParams(base);
    m_store->SetStructure(QStringLiteral("data"), QStringLiteral("total"), QStringLiteral("id"));
    m_store->SetFields(std::set<std::string>{"camera_id", "id", "log_user", "snapshot_medium", "timestamp", "type",
                                             "is_from_host"});
    m_store->SetDropWebResponse(false);
    m_store->Setup();
    connect(m_store.data(), &BorvWebApiStore::SigBeforeLoad, this, &IntercomLogWidget::SlotBeforeLoad);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &IntercomLogWidget::SlotListLoad);
}

void IntercomLogWidget::RetranslateUi()
{
    if (!m_uiBuilt) {
        return;
    }
    m_clearMenu->setText(StrTable::LoadStr(StrTable::action_rule_clear));
    m_reportMenu->setText(StrTable::LoadStr(StrTable::user_generate_report));
    m_filterBtn->setText(StrTable::LoadStr(StrTable::camera_camera_search_btn));
    if (m_filter) {
        m_filter->RetranslateUi();
    }
    m_category->RetranslateUi();
    m_page->RetranslateUi();
    m_loadingMask->RetranslateUi();
    UpdateBtnBarText();
}

QString IntercomLogWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("IntercomLog"), QStringLiteral("intercom_log"));
}

void IntercomLogWidget::UnmaskAll()
{
    emit SigUnmaskAll();
}

QWidget *IntercomLogWidget::GetControl(const QString &name) const
{
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("filter"), m_filterBtn},         {QStringLiteral("clearMenu"), m_clearMenu},
        {QStringLiteral("clearCategory"), m_clearCategory}, {QStringLiteral("clearAll"), m_clearAll},
        {QStringLiteral("reportMenu"), m_reportMenu},    {QStringLiteral("reportCategory"), m_reportCategory},
        {QStringLiteral("reportAll"), m_reportAll},
    };
    return controls.value(name, nullptr);
}

bool IntercomLogWidget::IsFilterApplied() const
{
    // The bar's visibility is the record of whether a filter applies. isHidden() tells whether the
    // bar itself was hidden, so the answer stays right while a parent is not shown, where
    // isVisible() would be false.
    return m_conditionBar && !m_conditionBar->isHidden();
}

// ---- Category delegate ------------------------------------------------------------------------------

BorvWebApiStoreCallback *IntercomLogWidget::CreateLoadCallback()
{
    auto *callback = new BorvWebApiStoreCallback;
    connect(callback, &BorvWebApiStoreCallback::SigCallback, this, &IntercomLogWidget::SlotLoadCallback);
    return callback;
}

Json::Value IntercomLogWidget::BuildFilterParams(const Json::Value &committed, int page, const Json::Value &entry,
                                                 bool all)
{
    // Anything but an object, such as the null value used before the page is built, becomes an
    // empty object so that members can be set.
    Json::Value params = committed.isObject() ? committed : Json::Value(Json::objectValue);
    params["start"] = page * kPageSize;
    // An entry without an ID, or with the ID "!", sets no date range, and with all set the entry
    // is ignored; the committed filter still applies in both cases.
    if (all || JsonIn(entry, "id", "!") == std::string("!")) {
        return params;
    }
    const long long from = JsonIn(params, "filterTimeFrom", 0LL);
    const long long to = JsonIn(params, "filterTimeTo", 2147483647LL);
    // The result is the overlap of filter and entry. With a filter of 1000 to 1500 and an entry of
    // 500 to 2000, from is max(1000, 500) = 1000 and to is min(2000, 1500) = 1500. A missing
    // filter bound falls back to 0 or 2147483647, which leaves the entry's own bound in force.
    params["filterTimeFrom"] = Json::Int64(qMax(from, JsonIn(entry, "from_start", 0LL)));
    params["filterTimeTo"] = Json::Int64(qMin(JsonIn(entry, "from_end", 0LL), to));
    return params;
}

Json::Value IntercomLogWidget::GetFilterParams(const Json::Value &entry)
{
    return GetFilterParams(entry, false);
}

Json::Value IntercomLogWidget::GetFilterParams(const Json::Value &entry, bool all)
{
    // Before the page is built there is no filter at all; once built, a panel never opened
    // counts as one with nothing ticked.
    Json::Value committed;
    if (m_filter) {
        committed = m_filter->GetFilterParams();
    } else if (m_filterBtn) {
        committed = IntercomFilter::NothingTicked();
    }
    return BuildFilterParams(committed,
                             m_page ? m_page->GetCurrentPage() : 0, entry, all);
}

Json::Value IntercomLogWidget::GetJsonCategRule()
{
    // In this rule date holds an integer under -1, and the other keys under it hold objects with
    // their own -1, am and pm counts. CreateEmptyCateg builds the smallest value of this shape, so
    // change the two together.
    Json::Value rule;
    VTRYJson::Parse(
        R"({"type": "object", "required": {"date": {"type": "object", "required": {"-1": "int"},
            "optional": {"*": {"type": "object", "required": {"-1": "int", "am": "int", "pm": "int"}}}}},
            "optional": {"total": "int"}})",
        rule);
    return rule;
}

Json::Value IntercomLogWidget::CreateEmptyCateg()
{
    Json::Value categ(Json::objectValue);
    categ["date"]["-1"] = 0;
    categ["total"] = 0;
    return categ;
}

// ---- Loading ------------------------------------------------------------------------------------------

void IntercomLogWidget::SlotInitPage()
{
    m_page->SetCurrentPage(0);
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);
    m_category->EnableWebSocket(this);
    m_category->SetCheckTotalCount(true);
    m_category->SetCountMethod(QStringLiteral("CountByCategory"));
    m_category->SetCurrentCateg(QStringLiteral("date"));
    m_category->Load(false, false);
}

void IntercomLogWidget::SlotBeforeCategoryLoad()
{
    emit SigMaskAll(true);
}

void IntercomLogWidget::SlotCategoryLoadDone()
{
    emit SigUnmaskAll();
}

void IntercomLogWidget::SlotBeforeLoad(const BorvWebApiStore *)
{
    BorvAppWindow *window = GetAppWindow(this);
    // Without an app window there is no mask state to ask for, so no mask is shown. The silent
    // flag is cleared on both paths: it covers one load, and a flag left set would hide the mask
    // of the next ordinary load.
    if (!window) {
        m_silentLoad = false;
        return;
    }
    if (!window->IsMasking() && !m_silentLoad) {
        m_loadingMask->Show(true);
    }
    m_silentLoad = false;
}

void IntercomLogWidget::SlotListLoad(const BorvWebApiStore *, const RecordPtrList &Records)
{
    const int page = m_page->GetCurrentPage();
    const Json::Value entry = m_category->GetCurrentEntry();
    // The entry -1, also the fallback when there is none, turns the single-day display off;
    // another value turns it on.
    m_delegate->SetSingleDayDisplay(JsonIn(entry, "entry", "-1") != std::string("-1"));
    m_totalCount = m_category->GetTotalCount();
    m_model->removeRows(0, m_model->rowCount());
    m_entryCount = m_category->GetCurrentEntryCount();
    // A negative count is no usable number for the entry, so the total stands in.
    if (m_entryCount < 0) {
        m_entryCount = m_totalCount;
    }
    // A refused page shows none: no count of the pages before stands beside it.
    const ListReplyCut cut = m_store->GetListCut();
    if (cut.GetState() == ListReplyCut::Refused) {
        m_entryCount = 0;
    }
    m_page->UpdatePageCount(m_entryCount);
    m_page->ShowListCut(cut, Records.size());
    // Rounds up: no entries give 0 pages, one entry gives 1, and kPageSize + 1 entries give 2.
    const int pageCount = (m_entryCount + kPageSize - 1) / kPageSize;
    // The bar shows the total count, so after a filter change it waits for this load instead of
    // showing the old number.
    if (m_conditionRefreshPending) {
        UpdateConditionBar();
        m_conditionRefreshPending = false;
    }
    int selectRow = -1;
    for (int i = 0; i < Records.size(); ++i) {
        auto *item = new QStandardItem;
        IntercomUtils::SetItemData(item, Records.at(i)->data);
        m_model->setItem(i, 0, item);
        if (m_selectedLogId != 0 && item->data(IntercomUtils::ROLE_ID).toInt() == m_selectedLogId) {
            selectRow = i;
        }
    }
    // Row 0 and a log that is no longer on the page take the second branch, which makes the first
    // row current.
    if (selectRow > 0) {
        m_listView->selectionModel()->select(m_model->index(selectRow, 0), QItemSelectionModel::Select);
    } else if (m_model->rowCount() > 0) {
        m_listView->setCurrentIndex(m_model->index(0, 0));
    }
    UpdateEmptyStyle();
    // The page can lie past the end after a clear or a narrower filter. On page 1 with pageCount
    // now 1, 1 >= 1 holds, so the list goes back to page 0 and loads again. Page 0 is excluded,
    // because an empty log has pageCount 0 and would otherwise refresh without end.
    if (page != 0 && page >= pageCount) {
        m_page->SetCurrentPage(0);
        m_category->Refresh();
    }
    HideLoading();
}

void IntercomLogWidget::SlotLoadCallback(const RecordPtrList &, bool)
{
    HideLoading();
}

void IntercomLogWidget::HideLoading()
{
    // Undoes whichever mask is up. SlotBeforeLoad shows the list's mask only if the window had
    // none; otherwise the outer mask asked for with SigMaskAll is released.
    if (!m_loadingMask->isHidden()) {
        m_loadingMask->Hide();
    } else {
        emit SigUnmaskAll();
    }
}

void IntercomLogWidget::UpdateIntercomList()
{
    m_store->Load(GetFilterParams(m_category->GetCurrentEntry()), CreateLoadCallback());
}

void IntercomLogWidget::SlotRefresh()
{
    UpdateIntercomList();
}

void IntercomLogWidget::SlotPageBtnClicked(PAGEBAR_BUTTON Button)
{
    // The refresh button returns to page 0 and goes through the category; the other page buttons
    // only load the page that m_page now reports as current.
    if (Button == PAGEBAR_BTN_REFRESH) {
        m_page->SetCurrentPage(0);
        m_category->Refresh();
        return;
    }
    UpdateIntercomList();
}

void IntercomLogWidget::SlotSelected()
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    // An empty selection keeps the old ID. SlotListLoad depends on that: it removes the rows
    // before it looks for the selected log again.
    if (rows.size() == 1) {
        m_selectedLogId = rows.first().data(IntercomUtils::ROLE_ID).toInt();
    }
}

void IntercomLogWidget::UpdateEmptyStyle()
{
    UpdateBtnStatus();
    m_page->ShowEmptyStyle(m_entryCount <= 0);
}

// ---- Filter and buttons ---------------------------------------------------------------------------

void IntercomLogWidget::SlotFilterChange()
{
    // The condition bar is not touched here; the flag makes SlotListLoad update it once the count
    // for the new filter is known.
    m_conditionRefreshPending = true;
    m_category->Refresh();
}

void IntercomLogWidget::UpdateConditionBar()
{
    if (!m_uiBuilt) {
        return;
    }
    // The bar is shown while it is filled and then hidden again if no condition ended up in it.
    // The button texts come last, because they depend on the bar's final visibility.
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    GetFilter()->SetConditionButtons(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
    UpdateBtnBarText();
}

void IntercomLogWidget::ResetFilter()
{
    // Hiding the bar is what ends the filtered state for IsFilterApplied. A panel that was never
    // created has nothing to reset.
    m_conditionBar->hide();
    m_conditionBar->Reset();
    if (m_filter) {
        m_filter->Reset();
    }
}

// Closing the bar and clearing the panel both end here. ResetFilter has hidden the bar by the time
// the texts are updated, so they can change without waiting for the load.
void IntercomLogWidget::SlotResultClose()
{
    if (m_uiBuilt) {
        ResetFilter();
    }
    UpdateBtnBarText();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
}

void IntercomLogWidget::UpdateBtnBarText()
{
    if (!m_uiBuilt) {
        return;
    }
    const bool filtered = IsFilterApplied();
    m_clearCategory->setText(
        StrTable::LoadStr(filtered ? StrTable::log_clear_filtered_category : StrTable::log_clear_category));
    m_clearAll->setText(StrTable::LoadStr(filtered ? StrTable::log_clear_filtered : StrTable::log_clear_all));
    m_reportCategory->setText(StrTable::LoadStr(filtered ? StrTable::intercom_report_filtered_category
                                                         : StrTable::user_report_this_category));
    m_reportAll->setText(
        StrTable::LoadStr(filtered ? StrTable::intercom_report_filtered : StrTable::user_report_all_categories));
    m_buttonBar->updateGeometry();
}

void IntercomLogWidget::UpdateBtnStatus()
{
    if (!m_uiBuilt) {
        return;
    }
    const bool clear = PrivUtils::IsOperAllow(kOperClear);
    const bool download = PrivUtils::IsOperAllow(kOperDownload);
    // The filter button stays usable when a filter matches nothing; with a total of 0 the user
    // could otherwise not reach the panel to change it.
    m_filterBtn->setEnabled(m_totalCount > 0 || IsFilterApplied());
    m_clearMenu->setEnabled(clear && m_totalCount > 0);
    // The category items also need entries in the current category: with a total of 12 and an
    // entry count of 0, the menus can be enabled while these items are not.
    m_clearCategory->setEnabled(clear && m_entryCount > 0);
    m_clearAll->setEnabled(clear);
    m_reportMenu->setEnabled(download && m_totalCount > 0);
    m_reportCategory->setEnabled(download && m_entryCount > 0);
    m_reportAll->setEnabled(download);
}

// ---- Clearing ------------------------------------------------------------------------------------------

void IntercomLogWidget::SlotShowMsgClearCateg()
{
    const QString text =
        StrTable::LoadStr(StrTable::log_clear_category_confirm).replace(QLatin1String("{0}"), QString::number(m_entryCount));
    // Nothing is cleared here; SlotClearCateg runs on Yes and builds its parameters from the entry
    // and filter as they are then.
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &IntercomLogWidget::SlotClearCateg);
    }
}

void IntercomLogWidget::SlotShowMsgClearAll()
{
    const QString text = IsFilterApplied() ? StrTable::LoadStr(StrTable::log_clear_filtered_confirm)
                                                 .replace(QLatin1String("{0}"), QString::number(m_totalCount))
                                           : StrTable::LoadStr(StrTable::log_clear_all_confirm);
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &IntercomLogWidget::SlotClearAll);
    }
}

void IntercomLogWidget::SlotClearCateg()
{
    ClearLog(GetFilterParams(m_category->GetCurrentEntry()));
}

void IntercomLogWidget::SlotClearAll()
{
    // Passing true leaves out the entry's date range but keeps the committed filter, so with a
    // filter applied this clears the matching entries of all dates, not the whole log.
    ClearLog(GetFilterParams(m_category->GetCurrentEntry(), true));
}

void IntercomLogWidget::ClearLog(const Json::Value &params)
{
    Json::Value sent = params.isObject() ? params : Json::Value(Json::objectValue);
    sent["cameraId"] = m_camId;
    // A clear still under way is aborted before the next one is sent, so m_clearReqId names the
    // one request whose reply is awaited.
    if (m_clearReqId > 0) {
        AbortReq(m_clearReqId);
    }
    m_clearReqId = SendWebApi(QString::fromLatin1(kIntercomApi), QStringLiteral("ClearLog"), 1, m_serverId, sent,
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<IntercomLogWidget>(
                                  this, &IntercomLogWidget::ClearLogDone)));
}

void IntercomLogWidget::ClearLogDone(bool ok, const Json::Value &reply, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // Reset first, so that neither the destructor nor the next clear aborts a request that has
    // already been answered.
    m_clearReqId = 0;
    if (ok) {
        m_category->Refresh();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Fail to Clear Log. Response: %s", VTRYJson::Write(reply).c_str());
    // A refused clear must not look like success.
    BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(reply), ICON_TYPE_NONE, MSG_BTNS_OK);
}

// ---- Reports --------------------------------------------------------------------------------------------

void IntercomLogWidget::SlotDownloadCateg()
{
    DownloadLog(GetFilterParams(m_category->GetCurrentEntry()), m_entryCount);
}

void IntercomLogWidget::SlotDownloadAll()
{
    DownloadLog(GetFilterParams(m_category->GetCurrentEntry(), true), m_totalCount);
}

void IntercomLogWidget::DownloadLog(const Json::Value &params, int count)
{
    DownloadInfo info;
    info.m_FileType = DOWNLOAD_FILE_INTERCOM_LOG;
    info.m_FileName = QStringLiteral("vtry_intercomlog.html");
    info.m_CrvId = m_serverId;
    info.m_JsonParams = params.isObject() ? params : Json::Value(Json::objectValue);
    info.m_JsonParams["cameraId"] = m_camId;
    // The size is derived from the entry count, so callers must pass the count that belongs to the
    // same range as the parameters.
    info.m_FileSizeByte = ReportSize(count);
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(info);
    }
}

// ---- Playing a call --------------------------------------------------------------------------------------

void IntercomLogWidget::SlotPlayRec()
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    if (rows.size() != 1) {
        return;
    }
    const QModelIndex row = rows.first();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    // The recording request takes the camera's ID on the host, so the logged ID is translated
    // through the source list; without a list the ID is 0.
    const int camIdOnHost =
        sources ? sources->GetCamIdOnHost(m_serverId, row.data(IntercomUtils::ROLE_CAMERA_ID).toInt()) : 0;
    const long long time = row.data(IntercomUtils::ROLE_TIME).toLongLong();
    // A second play replaces the first: the old request is aborted and the retry count starts
    // again at 0 for the new entry.
    if (m_recReqId > 0) {
        AbortReq(m_recReqId);
        m_recReqId = 0;
    }
    m_retryCount = 0;
    m_recReqId = RecUtils::LoadRecording(this, m_serverId, camIdOnHost, time, time, kRecordingMode,
                                         QSharedPointer<BorvWebApiCallback>(
                                             new BorvWebApiCallbackAdapter<IntercomLogWidget>(
                                                 this, &IntercomLogWidget::LoadRecordingBack)),
                                         kRecordingLimit);
}

Json::Value IntercomLogWidget::RetryRecordingParams(const Json::Value &params)
{
    Json::Value retry = params.isObject() ? params : Json::Value(Json::objectValue);
    retry["From_Time"] = JsonIn(retry, "fromTime", 0);
    retry["To_Time"] = JsonIn(retry, "toTime", 0);
    retry["recording"] = 1;
    retry.removeMember("fromTime");
    retry.removeMember("toTime");
    retry.removeMember("getTimeOverlapped");
    return retry;
}

void IntercomLogWidget::LoadRecordingBack(bool ok, const Json::Value &data, const Json::Value &params,
                                          QSharedPointer<Destructible>)
{
    m_recReqId = 0;
    const Json::Value &events = VTRYJson::MemberOrNull(data, "events");
    // A failed reply and a successful one without events are handled alike: both use up a try.
    if (ok && events.isArray() && !events.empty()) {
        m_retryCount = 0;
        RecUtils::LoadRecordingBack(ok, data, params, this, false, false, GetAppWindow(this), QString(), true,
                                    kRecordingMode);
        return;
    }
    // The count goes up before the test, so a play sends at most kMaxPlayRetries requests after
    // the first; when they run out, the user gets a message. Storing the new ID lets the
    // destructor or another play abort the retry.
    ++m_retryCount;
    if (m_retryCount <= kMaxPlayRetries) {
        m_recReqId = RecUtils::SendLoadRecordingWebApi(
            RetryRecordingParams(params), QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<IntercomLogWidget>(
                                              this, &IntercomLogWidget::LoadRecordingBack)));
        return;
    }
    m_retryCount = 0;
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_no_event), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

// ---- Pushes ----------------------------------------------------------------------------------------------

void IntercomLogWidget::UpdateWebSocketData(WEBSOCKET_MSG_CMD cmd, const Json::Value &data)
{
    if (cmd != WS_CMD_INTERCOM_LOG_UPDATE) {
        return;
    }
    const Json::Value &logs = VTRYJson::MemberOrNull(data, "intercomlog");
    // A push without log entries does not touch the timer. With entries, start() on a running
    // timer begins the interval again, so pushes that keep coming keep putting off the reload.
    if (!logs.isArray() || logs.empty()) {
        return;
    }
    // A doorbell storm reloads once, after a quiet interval.
    m_pushTimer->start();
}

void IntercomLogWidget::SlotPushQuiet()
{
    if (!m_category || !m_store) {
        return;
    }
    if (m_category->GetCountReqId() != 0) {
        // A load runs: try again after another quiet interval, so the last push is not missed.
        m_pushTimer->start();
        return;
    }
    ++m_pushReloads;
    SilentRefresh();
}

void IntercomLogWidget::SilentRefresh()
{
    if (!m_category || !m_store) {
        return;
    }
    // New entries can change the total shown in the bar, so the bar is updated with this load.
    if (IsFilterApplied()) {
        m_conditionRefreshPending = true;
    }
    // Must be set before Load, since SlotBeforeLoad reads the flag and clears it.
    m_silentLoad = true;
    const Json::Value entry = m_category->GetCurrentEntry();
    // The current entry is preselected by its ID so that the reload does not move the user to
    // another category; without an ID, "!" is passed.
    m_category->SetPreSelectedEntryId(QString::fromStdString(JsonIn(entry, "id", "!")));
    m_category->Load(true, false);
}
