/*
 * Builds the cardholder page of the door application and carries list, filter, sorting and
 * commands between the widgets and the web API. A full refresh goes through the category; counts
 * and rows are reported separately, and m_loads holds back the page count, button states and
 * unmasking until both are in. Delete and block requests take the selected ids and lead to a full
 * refresh on success. Retrieval, import and batch edit start server jobs, which m_jobs tracks by
 * pid and timers poll until a job is done, failed, stalled or given up by the user.
 */
#include "apps/door/CardholderTab/DoorCardholderListTab.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/door/CardholderTab/DoorCardholderEditor.h"
#include "apps/door/CardholderTab/DoorCardholderFilter.h"
#include "apps/door/CardholderTab/DoorCardholderListDelegateBuilder.h"
#include "apps/door/CardholderTab/DoorCardholderListRowSource.h"
#include "apps/door/DoorCardholder.h"
#include "apps/door/CardholderTab/DoorCardholderWizard.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchEditWizard.h"
#include "apps/door/CardholderTab/DoorCardholderImportDialog.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvSortInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/window/WindowLookups.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/StandardListViewDelegate.h"

namespace DoorCardholderListTabFile {

constexpr int kSearchWidth = 200;

// The command slots ask this again although their buttons are disabled by rights too, because a
// slot can be reached without its button, as the list's double click reaches SlotEdit.
bool Allowed(int oper)
{
    return PrivUtils::IsOperAllow(oper);
}

// Reads milliseconds since the first call from one timer shared by all tabs: the first call gives
// about 0, one made 1500 ms later about 1500. Differences between two readings are what counts,
// and a change of the system date does not disturb them as it would a wall clock.
qint64 MonotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid()) {
        timer.start();
    }
    return timer.elapsed();
}

}  // namespace DoorCardholderListTabFile

// InitConnections uses the buttons, category, page, list and store, so InitUi has to create them
// first.
DoorCardholderListTab::DoorCardholderListTab(QWidget *parent)
    : DoorAppTabWidget(parent), m_clock(&DoorCardholderListTabFile::MonotonicMs)
{
    InitUi();
    InitConnections();
}

DoorCardholderListTab::~DoorCardholderListTab()
{
    // The controller check is the one request whose id is kept, so it is the one cancelled here;
    // an id of 0 means none is pending.
    if (m_enumReqId) {
        AbortReq(m_enumReqId);
    }
}

// The clock must be callable, since StartProgress and ProgressCallback call it untested. Readings
// stored in m_jobs are handed to FollowJob with later ones, so swapping the clock while jobs are
// followed mixes two time scales.
void DoorCardholderListTab::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

// pollMs is the pause between a progress reply and the next request, doneMs the time a finished
// job is still shown. Both are read when a timer starts, so timers already running keep their old
// delay.
void DoorCardholderListTab::SetJobDelays(int pollMs, int doneMs)
{
    m_pollMs = pollMs;
    m_doneMs = doneMs;
}

void DoorCardholderListTab::Activate()
{
    SlotRefresh();
}

QString DoorCardholderListTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_AXIS_ACS_CTRLER, QStringLiteral("axisacsctrler_cardholder"));
}

// Creates the filter panel on first use. GetFilterParams and ResetFilter test m_filter instead of
// calling this, so a plain load does not build the panel.
DoorCardholderFilter *DoorCardholderListTab::GetFilter()
{
    if (!m_filter) {
        m_filter = new DoorCardholderFilter(m_searchBtn);
        connect(m_filter, &BorvFilterWidget::SigFilterChanged, this, &DoorCardholderListTab::SlotFilterChanged);
        connect(m_filter, &BorvFilterWidget::SigFilterClear, this, &DoorCardholderListTab::SlotResultClose);
    }
    return m_filter;
}

// Has work to do on the first check alone: once m_filter is set it returns at once, which also
// ends the nested call that the second setChecked below causes.
void DoorCardholderListTab::SlotSearchToggled(bool checked)
{
    if (!checked || m_filter) {
        return;
    }
    // The panel is made now; it opens on its button's next check, so the check is given again.
    GetFilter();
    {
        // The uncheck is silent so that listeners see no close in between. The blocker must end
        // with this scope, because the check that follows has to emit toggled.
        const QSignalBlocker quiet(m_searchBtn);
        m_searchBtn->setChecked(false);
    }
    m_searchBtn->setChecked(true);
}

DoorCardholderEditor *DoorCardholderListTab::GetEditor() const
{
    return m_editor.data();
}

// Gives the box shown last, as confirmations and failure messages share m_box.
BorvMsgWidget *DoorCardholderListTab::GetMessageBox() const
{
    return m_box.data();
}

// ---- Building -----------------------------------------------------------------------------------

void DoorCardholderListTab::InitUi()
{
    // The button bar comes first: InitCategory puts its edit, block, unblock and delete buttons
    // into the list's context menu.
    InitButtonBar();
    InitCategory();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_buttonBar);
    layout->addWidget(m_conditionBar);
    layout->addWidget(m_category, 1);
}

void DoorCardholderListTab::InitButtonBar()
{
    using namespace DoorCardholderListTabFile;
    m_buttonBar = new BorvButtonBar(this);
    m_addBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_add), m_buttonBar);
    m_deleteBtn = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_delete), m_buttonBar);
    m_editMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_buttonBar);
    m_editBtn = new BorvBaseButton(StrTable::LoadStr(StrTable::vtry_common_common_edit), m_editMenu);
    m_batchBtn = new BorvBaseButton(StrTable::LoadStr(StrTable::vtry_common_batch_edit), m_editMenu);
    m_editMenu->UpdateBtnList({m_editBtn, m_batchBtn});
    m_blockMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::vtry_common_block), m_buttonBar);
    m_blockBtn = new BorvBaseButton(StrTable::LoadStr(StrTable::vtry_common_block), m_blockMenu);
    m_unblockBtn = new BorvBaseButton(StrTable::LoadStr(StrTable::vtry_common_unblock), m_blockMenu);
    m_blockMenu->UpdateBtnList({m_blockBtn, m_unblockBtn});
    m_importMenu = new BorvMenuButton(StrTable::LoadStr(StrTable::cam_archiving_camera_import), m_buttonBar);
    m_fromFileBtn = new BorvBaseButton(StrTable::LoadStr(StrTable::vtry_common_from_file), m_importMenu);
    m_fromCtrlBtn = new BorvBaseButton(StrTable::LoadStr(StrTable::vtry_common_from_ctrlers), m_importMenu);
    m_importMenu->UpdateBtnList({m_fromFileBtn, m_fromCtrlBtn});
    // The casts give the braced list a single element type; buttons and menus are of different
    // classes, so none could be deduced.
    for (QWidget *button : {static_cast<QWidget *>(m_addBtn), static_cast<QWidget *>(m_deleteBtn),
                            static_cast<QWidget *>(m_editMenu), static_cast<QWidget *>(m_blockMenu),
                            static_cast<QWidget *>(m_importMenu)}) {
        m_buttonBar->AddButton(button);
    }
    m_searchBtn = new BorvFilterButton(m_buttonBar);
    m_searchBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_search));
    m_searchBtn->setFixedWidth(kSearchWidth);
    // Text typed at the search box goes to the panel's keyword row, the panel made first.
    m_searchBtn->SetPanelMaker([this] { GetFilter(); });
    m_buttonBar->AddRightButton(m_searchBtn);
    InitSortBtn();
    m_buttonBar->AddRightButton(m_sortMenu);
    m_conditionBar = new BorvConditionBar(this);
    m_conditionBar->hide();

    // Rights alone set the starting state, before anything is selected. SlotUpdateButtonStatus
    // later overrides delete, edit, batch, block, unblock and the block menu; the add button, the
    // edit menu and the import entries keep what is set here.
    m_addBtn->setEnabled(Allowed(DoorRules::kOperAddDelete));
    m_deleteBtn->setEnabled(Allowed(DoorRules::kOperAddDelete));
    for (QWidget *button : {static_cast<QWidget *>(m_editMenu), static_cast<QWidget *>(m_editBtn),
                            static_cast<QWidget *>(m_batchBtn)}) {
        button->setEnabled(Allowed(DoorRules::kOperEdit));
    }
    for (QWidget *button : {static_cast<QWidget *>(m_blockMenu), static_cast<QWidget *>(m_blockBtn),
                            static_cast<QWidget *>(m_unblockBtn)}) {
        button->setEnabled(Allowed(DoorRules::kOperBlock));
    }
    for (QWidget *button : {static_cast<QWidget *>(m_importMenu), static_cast<QWidget *>(m_fromFileBtn),
                            static_cast<QWidget *>(m_fromCtrlBtn)}) {
        button->setEnabled(Allowed(DoorRules::kOperImport));
    }
}

void DoorCardholderListTab::InitSortBtn()
{
    m_sortMenu = new BorvMenuButton(m_buttonBar);
    m_sortMenu->SetDropDownType(1);
    // The groups are created ahead of their buttons, because InitConnections connects to them and
    // SortValue reads them before the menu has been opened.
    m_categoryGroup = new QButtonGroup(this);
    m_fieldGroup = new QButtonGroup(this);
    m_orderGroup = new QButtonGroup(this);
    // The category and sort rows, which only the menu shows, are made with it, when it is first
    // opened or asked for; until then the list sorts by the first of each.
    m_sortMenu->SetLateRows([this] { BuildSortRows(); });
}

// Fills the menu and its groups in one go. The first field and the first order must stay equal to
// the fallbacks in GetFilterParams, first name and 0; otherwise opening the menu would tick a sort
// that the loaded list does not have.
void DoorCardholderListTab::BuildSortRows()
{
    m_categoryMenu = new BorvRightMenuButton(m_sortMenu);
    m_categoryMenu->setText(StrTable::LoadStr(StrTable::vtry_common_category));
    m_sortByMenu = new BorvRightMenuButton(m_sortMenu);
    m_sortByMenu->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    m_sortMenu->UpdateBtnList({m_categoryMenu, nullptr, m_sortByMenu});

    m_statusBtn = new BorvTickButton(StrTable::LoadStr(StrTable::vtry_common_status), m_categoryMenu);
    m_categoryMenu->UpdateBtnList({m_statusBtn});
    m_categoryGroup->addButton(m_statusBtn);
    m_statusBtn->setChecked(true);

    const QList<QPair<StrTable::StringID, int>> fields{{StrTable::vtry_common_first_name, BORV_SORT_ROLE_FIRST_NAME},
                                                       {StrTable::vtry_common_last_name, BORV_SORT_ROLE_LAST_NAME},
                                                       {StrTable::vtry_common_last_acs, BORV_SORT_ROLE_LAST_ACCESS},
                                                       {StrTable::vtry_common_time_order, BORV_SORT_ROLE_ID}};
    const QList<QPair<StrTable::StringID, int>> orders{{StrTable::vtry_common_order_asc, 0},
                                                       {StrTable::vtry_common_order_desc, 1}};
    QList<QPushButton *> rows;
    for (const auto &field : fields) {
        auto *button = new BorvTickButton(StrTable::LoadStr(field.first), m_sortByMenu);
        m_fieldGroup->addButton(button);
        // Field and order values share one map keyed by button, so SortValue can look up the
        // checked button of either group.
        m_sortValues.insert(button, field.second);
        m_fieldBtns.append(button);
        rows.append(button);
    }
    rows.append(nullptr);
    for (const auto &order : orders) {
        auto *button = new BorvTickButton(StrTable::LoadStr(order.first), m_sortByMenu);
        m_orderGroup->addButton(button);
        m_sortValues.insert(button, order.second);
        m_orderBtns.append(button);
        rows.append(button);
    }
    m_sortByMenu->UpdateBtnList(rows);
    // The sort the list already has: no reload.
    const QSignalBlocker quietFields(m_fieldGroup);
    const QSignalBlocker quietOrders(m_orderGroup);
    m_fieldBtns.first()->setChecked(true);
    m_orderBtns.first()->setChecked(true);
}

// Asks for the menu first, which makes the rows if needed; m_fieldBtns is empty until
// BuildSortRows has run.
const QList<BorvTickButton *> &DoorCardholderListTab::GetSortFieldButtons()
{
    m_sortMenu->GetMenu();
    return m_fieldBtns;
}

const QList<BorvTickButton *> &DoorCardholderListTab::GetSortOrderButtons()
{
    m_sortMenu->GetMenu();
    return m_orderBtns;
}

void DoorCardholderListTab::InitCategory()
{
    const QMap<QString, QString> texts{
        {QStringLiteral("-1"), StrTable::LoadStr(StrTable::vtry_common_categ_all_status)},
        {QStringLiteral("0"), StrTable::LoadStr(StrTable::vtry_common_status_normal)},
        {QStringLiteral("1"), StrTable::LoadStr(StrTable::vtry_common_status_expired)},
        {QStringLiteral("2"), StrTable::LoadStr(StrTable::vtry_common_status_blocked)}};
    // The store and the page below both take kPageSize; with different sizes, the page shown and
    // the records loaded for it would not line up.
    m_store = DoorCardholder::CreateStore(GetAppCrvId(this), DoorRules::kPageSize);
    m_category = new BorvCategory(this, CATEG_ONE_LAYER);
    m_page = new BorvCategoryPage(m_category, false, false, true);
    m_page->SetEmptyStyleMsgId(StrTable::axis_access_controller_no_cardholder_available);
    m_category->SetContentWidget(m_page);
    m_category->SetEntryTextMap({{QStringLiteral("status"), texts}});
    m_category->SetWebApiStore(m_store);
    m_category->SetDelegate(this);

    m_list = new BorvMultiSelectListView(m_page);
    CreateDelegate();
    m_model = new QStandardItemModel(m_page);
    m_list->setModel(m_model);
    // SLOT() names the slot as text, so renaming SlotEdit would still compile and fail at run
    // time. The double click does not pass through m_editBtn, so SlotEdit has to check the right
    // and the selection itself.
    m_list->SetDblClickBehavior(SLOT(SlotEdit()), this);
    m_page->SetGridWidget(m_list);
    m_page->SetPageSize(DoorRules::kPageSize);
    m_list->AddContextMenuItem(StrTable::vtry_common_common_edit, m_editBtn);
    m_list->AddContextMenuItem(StrTable::vtry_common_block, m_blockBtn);
    m_list->AddContextMenuItem(StrTable::vtry_common_unblock, m_unblockBtn);
    m_list->AddContextMenuItem(StrTable::vtry_common_common_delete, m_deleteBtn);
}

// m_list must exist by now, since its font is the base of the delegate's. The row source is held
// in m_rowSource as well as given to the builder, which is a local and gone when this returns.
void DoorCardholderListTab::CreateDelegate()
{
    QFont font = m_list->font();
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    DoorCardholderListDelegateBuilder builder(font);
    m_rowSource = QSharedPointer<DoorCardholderListRowSource>::create(m_list);
    builder.SetRowSource(m_rowSource);
    m_list->setItemDelegate(builder.BuildDelegate(m_list));
}

void DoorCardholderListTab::InitConnections()
{
    // Counts are reported by the category and rows by the store, so neither handler may assume
    // that the other has already run.
    connect(m_category, &BorvCategory::SigLoad, this, &DoorCardholderListTab::CountLoaded);
    // The refresh button reloads the counts with the rows; the other page buttons load rows and
    // leave the counts alone.
    connect(m_page, &BorvCategoryPage::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON button) {
        if (button == PAGEBAR_BTN_REFRESH) {
            SlotRefresh();
        } else {
            SlotPartialRefresh();
        }
    });
    connect(m_list, &BorvListView::SigSelected, this, &DoorCardholderListTab::SlotUpdateButtonStatus);
    connect(m_store.data(), &BorvWebApiStore::SigLoad, this, &DoorCardholderListTab::LoadCallback);
    // Counts larger than the client reads: no row is shown under them, and the note says why.
    connect(m_category, &BorvCategory::SigCountRefused, this, [this] {
        // The model is emptied before the button update, so no command stays enabled for rows that
        // are gone. The mask is lifted here because this path does not go through CheckApiDone.
        m_model->clear();
        m_page->ShowListCut(ListReplyCut::RefusedList(), 0);
        m_page->UpdatePageCount(0);
        SlotUpdateButtonStatus();
        emit SigUnmask();
    });
    connect(m_addBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotAdd);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotDelete);
    connect(m_editBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotEdit);
    connect(m_batchBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotBatchEdit);
    connect(m_blockBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotBlock);
    connect(m_unblockBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotUnblock);
    connect(m_fromFileBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotOpenImportDialog);
    connect(m_fromCtrlBtn, &QAbstractButton::clicked, this, &DoorCardholderListTab::SlotRetrieveFromCtrl);
    connect(m_searchBtn, &QAbstractButton::toggled, this, &DoorCardholderListTab::SlotSearchToggled);
    connect(m_conditionBar, &BorvConditionBar::SigConditionBarClosed, this, &DoorCardholderListTab::SlotResultClose);
    connect(m_fieldGroup, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &DoorCardholderListTab::SlotSortButtonClicked);
    connect(m_orderGroup, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &DoorCardholderListTab::SlotSortButtonClicked);
}

// ---- Loading ------------------------------------------------------------------------------------

int DoorCardholderListTab::SortValue(QButtonGroup *group, int unmade) const
{
    // No button is checked while the sort rows are unbuilt, and then the caller's fallback is
    // used: a list whose menu was never opened sorts by first name with order 0.
    QAbstractButton *checked = group->checkedButton();
    return checked ? m_sortValues.value(checked, 0) : unmade;
}

// Assembles the request parameters for one category entry and, as a side effect, moves the list to
// its first page when the entry differs from m_lastEntry. That reset has to come before
// GetCurrentPage is read: leaving one status at page index 3 would otherwise ask for index 3 of
// the next one, which may not have that many.
Json::Value DoorCardholderListTab::GetFilterParams(const Json::Value &entry)
{
    const int field = SortValue(m_fieldGroup, BORV_SORT_ROLE_FIRST_NAME);
    const int order = SortValue(m_orderGroup, 0);
    // A null entry names no category, so it neither resets the page nor replaces the remembered
    // entry.
    if (!entry.isNull() && entry != m_lastEntry) {
        // Another entry starts at its first page, scrolled to the top.
        m_list->scrollToTop();
        m_page->SetCurrentPage(0);
        m_lastEntry = entry;
    }
    return DoorRules::FilterParams(m_filter ? m_filter->GetFilterParams() : Json::Value(), entry,
                                   m_page->GetCurrentPage(), field, order);
}

// Reloads counts and rows under the mask. m_loads starts at 3, with bit 1 for the counts and bit 2
// for the rows: counts first takes it through 3, 2, 0, rows first through 3, 1, 0, and the handler
// that reaches 0 runs CheckApiDone.
void DoorCardholderListTab::SlotRefresh()
{
    emit SigMask();
    // Set before Refresh, so that an answer arriving during the call finds its bit to clear.
    m_loads = 3;
    m_category->SetCountMethod(QStringLiteral("CountByCategoryCardHolder"));
    m_category->SetCurrentCateg(QStringLiteral("status"));
    m_category->Refresh();
}

// Reloads the rows of the current entry at the current page, for a page turn or another sort,
// without mask or counts. m_loads is left alone: if it is 0, LoadCallback finds nothing else to
// wait for and finishes at once.
void DoorCardholderListTab::SlotPartialRefresh()
{
    // Remembered first, so GetFilterParams sees no new entry and keeps the page that was just
    // chosen.
    m_lastEntry = m_category->GetCurrentEntry();
    m_list->scrollToTop();
    RefreshStore();
}

void DoorCardholderListTab::RefreshStore()
{
    const Json::Value params =
        VTRYJson::Apply(GetFilterParams(m_category->GetCurrentEntry()), m_store->GetParam(), false);
    m_store->Load(params, nullptr);
}

// A change in an exclusive group reports two toggles: going from first name to last name gives
// false for the old row and true for the new one. Reacting to true alone makes one load instead of
// two.
void DoorCardholderListTab::SlotSortButtonClicked(QAbstractButton *, bool checked)
{
    if (checked) {
        SlotPartialRefresh();
    }
}

void DoorCardholderListTab::SlotFilterChanged()
{
    // Just a note for later: the condition bar shows a total that is out of date until the reload,
    // so LoadCallback updates the bar and clears the flag.
    m_filterChanged = true;
    m_category->Refresh();
}

void DoorCardholderListTab::ResetFilter()
{
    m_conditionBar->hide();
    m_conditionBar->Reset();
    if (m_filter) {
        m_filter->Reset();
    }
}

// Serves both the filter's clear and the condition bar's close. The page is set by hand because
// the entry may stay the same, in which case GetFilterParams would keep the old page.
void DoorCardholderListTab::SlotResultClose()
{
    ResetFilter();
    m_page->SetCurrentPage(0);
    m_category->Refresh();
}

// The counts' bit may already be clear, as after a filter change, which does not set m_loads; 0
// then stays 0 and the page is updated straight away.
void DoorCardholderListTab::CountLoaded()
{
    m_loads &= ~1;
    if (m_loads == 0) {
        CheckApiDone();
    }
}

// Rebuilds the model from the records of one load. Clearing it drops the old selection, which is
// why the button states are worked out again in CheckApiDone.
void DoorCardholderListTab::LoadCallback(const BorvWebApiStore *, const RecordPtrList &records)
{
    m_model->clear();
    for (const QSharedPointer<Record> &record : records) {
        m_model->appendRow(DoorCardholder::JsonToItem(record->data));
    }
    // A list cut or refused says so above the list (a refused one shows no row under its counts).
    m_page->ShowListCut(m_store->GetListCut(), m_model->rowCount());
    // Done once for a filter change and not for a page turn or a new sort, which leave the
    // conditions as they were.
    if (m_filterChanged) {
        UpdateConditionBar();
        m_filterChanged = false;
    }
    m_list->RelayoutItem();
    // While the counts are still due, finishing is left to CountLoaded, since the page count and
    // the commands both depend on the entry's count.
    m_loads &= ~2;
    if (m_loads == 0) {
        CheckApiDone();
    }
}

// Fills the bar from the filter and decides on its visibility last: IsEmpty is read after
// SetConditionButtons, so a filter changed back to no conditions hides the bar again.
void DoorCardholderListTab::UpdateConditionBar()
{
    m_conditionBar->show();
    m_conditionBar->SetResultNumber(m_category->GetTotalCount());
    GetFilter()->SetConditionButtons(m_conditionBar);
    m_conditionBar->setVisible(!m_conditionBar->IsEmpty());
}

// The mask goes last, so the page can be used again once the page count and the buttons match the
// new rows.
void DoorCardholderListTab::CheckApiDone()
{
    UpdateCount();
    SlotUpdateButtonStatus();
    emit SigUnmask();
}

void DoorCardholderListTab::UpdateCount()
{
    // A negative count is taken as none: -1 becomes 0 and brings up the empty note. The count is
    // that of the whole entry, not of the rows loaded, which cover one page.
    const int count = qMax(0, m_category->GetCurrentEntryCount());
    m_page->UpdatePageCount(count);
    m_page->ShowEmptyStyle(count == 0);
}

// ---- Commands -----------------------------------------------------------------------------------

QList<QPair<int, bool>> DoorCardholderListTab::SelectedRows() const
{
    // Holds an id and blocked flag for each selected index. With no selection model it stays
    // empty, which the callers treat like nothing selected.
    QList<QPair<int, bool>> rows;
    if (!m_list->selectionModel()) {
        return rows;
    }
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes()) {
        rows.append(qMakePair(index.data(DoorCardholder::ID).toInt(), index.data(DoorCardholder::BLOCKED).toBool()));
    }
    return rows;
}

// Runs on a selection change and at the end of a load. Two selected rows of which the second is
// blocked give {false, true}; the rule gets these flags with the entry's count and the rights,
// which are read afresh each time.
void DoorCardholderListTab::SlotUpdateButtonStatus()
{
    using namespace DoorCardholderListTabFile;
    QList<bool> blocked;
    for (const QPair<int, bool> &row : SelectedRows()) {
        blocked.append(row.second);
    }
    DoorRules::Privileges rights;
    rights.edit = Allowed(DoorRules::kOperEdit);
    rights.addDelete = Allowed(DoorRules::kOperAddDelete);
    rights.block = Allowed(DoorRules::kOperBlock);
    const DoorRules::CardholderCommands commands =
        DoorRules::CardholderCommandRule(blocked, m_category->GetCurrentEntryCount(), rights);
    m_deleteBtn->setEnabled(commands.del);
    m_editBtn->setEnabled(commands.edit);
    m_batchBtn->setEnabled(commands.batch);
    m_blockBtn->setEnabled(commands.block);
    m_unblockBtn->setEnabled(commands.unblock);
    m_blockMenu->setEnabled(commands.blockMenu);
}

// Common sender for requests answered by a member function. The id that SendWebApi returns is
// dropped, so these requests cannot be aborted later; the Enum request needs its id and is sent on
// its own.
void DoorCardholderListTab::Send(const char *method, const Json::Value &params,
                                 void (DoorCardholderListTab::*member)(bool, const Json::Value &, const Json::Value &,
                                                                       QSharedPointer<Destructible>))
{
    SendWebApi(QString::fromLatin1(DoorCardholder::kApi), QString::fromLatin1(method), DoorCardholder::kVersion,
               GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorCardholderListTab>(this, member)));
}

void DoorCardholderListTab::ShowFailure(const QString &text)
{
    m_box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void DoorCardholderListTab::SlotDelete()
{
    if (!DoorCardholderListTabFile::Allowed(DoorRules::kOperAddDelete)) {
        return;
    }
    QList<int> ids;
    for (const QPair<int, bool> &row : SelectedRows()) {
        ids.append(row.first);
    }
    if (ids.isEmpty()) {
        return;
    }
    // Built before the question is shown and captured by value, so Yes deletes the rows selected
    // when the question was asked, even if a refresh or a click has changed the selection since.
    const Json::Value body = DoorRules::DeleteBody(ids);
    m_box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_delete), ICON_TYPE_QUESTION,
                                      MSG_BTNS_YES_NO);
    connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, [this, body] {
        emit SigMask();
        Send("DelCardHolder", body, &DoorCardholderListTab::MutationCallback);
    });
}

void DoorCardholderListTab::SlotBlock()
{
    if (!DoorCardholderListTabFile::Allowed(DoorRules::kOperBlock)) {
        return;
    }
    const QList<int> ids = DoorRules::IdsWithBlocked(SelectedRows(), false);
    if (ids.isEmpty()) {
        return;
    }
    // Blocking asks first, while SlotUnblock sends at once. The ids are fixed here, before the
    // answer, as in SlotDelete.
    m_box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_block_cardholder_tips),
                                      ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, [this, ids] { FlipCardholderBlocked(ids); });
}

void DoorCardholderListTab::SlotUnblock()
{
    if (!DoorCardholderListTabFile::Allowed(DoorRules::kOperBlock)) {
        return;
    }
    const QList<int> ids = DoorRules::IdsWithBlocked(SelectedRows(), true);
    if (!ids.isEmpty()) {
        FlipCardholderBlocked(ids);
    }
}

// One request serves both directions and is given nothing but ids, so the caller has to choose ids
// that share one state: SlotBlock selects with false, SlotUnblock with true.
void DoorCardholderListTab::FlipCardholderBlocked(const QList<int> &ids)
{
    emit SigMask();
    Send("BlockCardHolder", DoorRules::BlockBody(ids), &DoorCardholderListTab::MutationCallback);
}

// On success the mask stays: SlotRefresh emits SigMask again and the end of that load lifts it. On
// failure no load follows, so the mask has to be lifted here before the message is shown.
void DoorCardholderListTab::MutationCallback(bool ok, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    if (ok) {
        SlotRefresh();
        return;
    }
    emit SigUnmask();
    // Controller connection errors take their text from FailureText, as a failed retrieval does;
    // other codes get the general web API text.
    ShowFailure(DoorRules::ErrorCode(data) == DoorRules::kCodeControllerConnection ? DoorRules::FailureText(data)
                                                                                   : GetErrorMsg(data));
}

// ---- Retrieval and jobs -------------------------------------------------------------------------

void DoorCardholderListTab::SlotRetrieveFromCtrl()
{
    if (!DoorCardholderListTabFile::Allowed(DoorRules::kOperImport)) {
        return;
    }
    // Another click replaces a pending check, so that two answers do not lead to two retrievals or
    // two questions.
    if (m_enumReqId) {
        AbortReq(m_enumReqId);
        m_enumReqId = 0;
    }
    m_enumReqId = SendWebApi(
        QString::fromLatin1(DoorCardholder::kApi), QStringLiteral("Enum"), DoorCardholder::kVersion, GetAppCrvId(this),
        Json::Value(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DoorCardholderListTab>(
            this, &DoorCardholderListTab::CheckControllerCallback)));
}

void DoorCardholderListTab::CheckControllerCallback(bool ok, const Json::Value &data, const Json::Value &,
                                                    QSharedPointer<Destructible>)
{
    // The request is over, so its id is forgotten first; otherwise the destructor or the next
    // click would abort an id that is no longer pending.
    m_enumReqId = 0;
    if (DoorRules::ControllersAllNormal(ok, data)) {
        SlotStartRetrieve();
        return;
    }
    // Controllers that are not all normal do not rule the retrieval out: Yes starts the same one
    // as above, and No sends nothing.
    m_box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::axis_access_controller_retrieve_cardholder_confirm_msg), ICON_TYPE_QUESTION,
        MSG_BTNS_YES_NO);
    connect(m_box.data(), &BorvMsgWidget::SigYesClicked, this, &DoorCardholderListTab::SlotStartRetrieve);
}

void DoorCardholderListTab::SlotStartRetrieve()
{
    Send("SyncAllCtrlerCardHolder", Json::Value(), &DoorCardholderListTab::RetrieveCallback);
}

void DoorCardholderListTab::RetrieveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    if (!ok) {
        ShowFailure(DoorRules::FailureText(data));
        return;
    }
    // A good reply means that the job has started, not that the cardholders have arrived; the list
    // is reloaded once the job is done.
    StartProgress(JsonIn(data, "pid", 0LL), StrTable::LoadStr(StrTable::vtry_common_msg_waiting));
}

// One progress window serves all jobs. Its signals are connected when it is created and not on
// reuse, since a second connection would run SlotStopFollowing twice for one click.
BorvProgressWidget *DoorCardholderListTab::GetOrCreateProgressWidget()
{
    if (!m_progress) {
        QWidget *over = GetAppWindow(this);
        // With Stop: a job the server keeps busy holds the window only as long as the user waits.
        m_progress = BorvProgressWidget::ShowProcessing(over ? over : this, QString());
        if (QLabel *timeLeft = m_progress->GetTimeLeftLabel()) {
            timeLeft->hide();  // the server tells no time
        }
        connect(this, &DoorCardholderListTab::SigUpdateProgress, m_progress, &BorvProgressWidget::SlotUpdateProgress);
        connect(m_progress, &BorvProgressWidget::SigStopClicked, this, &DoorCardholderListTab::SlotStopFollowing);
    }
    return m_progress;
}

// Emptying m_jobs is what ends the polling: a waiting poll timer finds its pid gone and sends
// nothing, and a late reply is dropped by ProgressCallback. A job already waiting out m_doneMs
// still sends its ActProgressDone.
void DoorCardholderListTab::SlotStopFollowing()
{
    // The server's jobs go on: the list stops waiting for them and shows what it has now.
    m_jobs.clear();
    if (m_progress) {
        m_progress->hide();
    }
    SlotRefresh();
}

// Common entry for retrieval, import and batch edit jobs. Starting a pid that is already followed
// replaces its state.
void DoorCardholderListTab::StartProgress(qint64 pid, const QString &text)
{
    DoorRules::JobState state;
    state.pid = pid;
    // Gives the stall check its starting point: FollowJob gets this state together with the time
    // of each reply.
    state.movedAtMs = m_clock();
    // Inserted before the first request goes out, because ProgressCallback ignores a pid it does
    // not find in m_jobs.
    m_jobs.insert(pid, state);
    RetrieveProgress(pid);
    BorvProgressWidget *progress = GetOrCreateProgressWidget();
    progress->SetText(text);
    // The window may still show the value of an earlier job. With several jobs running, the bar
    // follows whichever reported last.
    emit SigUpdateProgress(0);
    progress->show();
    progress->raise();
}

// The pid sent here is how ProgressCallback finds the job again, reading it from its params
// argument and not from the reply data.
void DoorCardholderListTab::RetrieveProgress(qint64 pid)
{
    Json::Value params(Json::objectValue);
    params["pid"] = Json::Int64(pid);
    Send("GetActProgress", params, &DoorCardholderListTab::ProgressCallback);
}

// Takes one progress reply and chooses what follows: give up, finish or ask again. The next
// request waits for a reply and then for the pause, so slow replies do not pile up: with m_pollMs
// at 1000 and replies taking 300 ms, requests are about 1300 ms apart.
void DoorCardholderListTab::ProgressCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                             QSharedPointer<Destructible>)
{
    const qint64 pid = JsonIn(params, "pid", 0LL);
    auto job = m_jobs.find(pid);
    // The job is no longer followed, for example after Stop, so there is no message and no further
    // timer.
    if (job == m_jobs.end()) {
        return;
    }
    const DoorRules::JOB_STEP step = DoorRules::FollowJob(job.value(), ok, data, m_clock());
    if (step == DoorRules::JOB_FAILED || step == DoorRules::JOB_STALLED) {
        // Erased before the emptiness test, so the last job hides the window and earlier ones do
        // not: with pids 7 and 9 followed, a failure of 7 leaves 9 and the window stays. The
        // iterator must not be used after this.
        m_jobs.erase(job);
        if (m_progress && m_jobs.isEmpty()) {
            m_progress->hide();
        }
        ShowFailure(DoorRules::JobEndText(step));
        return;
    }
    // Capped for the bar: a progress of 130 is shown as 100.
    emit SigUpdateProgress(qMin(100, job.value().progress));
    // The entry stays in m_jobs for m_doneMs, which keeps the window up to show the final value
    // even if another job fails meanwhile. No further poll is scheduled. If Stop came during the
    // pause, the removal finds nothing and changes nothing.
    if (step == DoorRules::JOB_DONE) {
        // The timer belongs to the tab: a tab gone by then sends nothing.
        QTimer::singleShot(m_doneMs, this, [this, pid] {
            m_jobs.remove(pid);
            if (m_progress && m_jobs.isEmpty()) {
                m_progress->hide();
            }
            Json::Value done(Json::objectValue);
            done["pid"] = Json::Int64(pid);
            Send("ActProgressDone", done, &DoorCardholderListTab::SyncDoneCallback);
        });
        return;
    }
    QTimer::singleShot(m_pollMs, this, [this, pid] {
        // Tested when the timer fires and not when it is set, since Stop may have emptied m_jobs
        // during the pause.
        if (m_jobs.contains(pid)) {
            RetrieveProgress(pid);
        }
    });
}

// The outcome is not looked at: the job itself is over by then, so the list is reloaded either
// way.
void DoorCardholderListTab::SyncDoneCallback(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    SlotRefresh();
}

void DoorCardholderListTab::SlotAdd()
{
    if (DoorCardholderListTabFile::Allowed(DoorRules::kOperAddDelete)) {
        auto *wizard = new DoorCardholderWizard;
        // Both signals lead to a full refresh, since a new cardholder can change the counts as
        // well as the rows.
        connect(wizard, &DoorCardholderWizard::SigFinished, this, &DoorCardholderListTab::SlotRefresh);
        connect(wizard, &DoorCardholderWizard::SigRefresh, this, &DoorCardholderListTab::SlotRefresh);
        OpenModalWin(this, wizard);
    }
}

void DoorCardholderListTab::SlotEdit()
{
    // Needs exactly one row: with none or several selected nothing opens, whichever way the slot
    // was reached.
    if (!DoorCardholderListTabFile::Allowed(DoorRules::kOperEdit) || SelectedRows().size() != 1) {
        return;
    }
    const QModelIndex row = m_list->selectionModel()->selectedIndexes().first();
    auto *editor = new DoorCardholderEditor;
    connect(editor, &DoorCardholderEditor::SigSaved, this, &DoorCardholderListTab::SlotRefresh);
    connect(editor, &DoorCardholderEditor::SigRefresh, this, &DoorCardholderListTab::SlotRefresh);
    OpenModalWin(this, editor);
    editor->SetData(row);
    m_editor = editor;
}

void DoorCardholderListTab::SlotBatchEdit()
{
    if (!DoorCardholderListTabFile::Allowed(DoorRules::kOperEdit) || SelectedRows().size() != 1) {
        return;
    }
    // The selected row is the source of the attributes.
    auto *wizard = new CardholderBatchEditWizard(m_list->selectionModel()->selectedIndexes().first());
    // The wizard hands over the pid of the job it started. No refresh is connected to it, because
    // the list is reloaded when that job is done.
    connect(wizard, &CardholderBatchEditWizard::SigBatEditProcessStart, this,
            [this](int pid) { StartProgress(pid, StrTable::LoadStr(StrTable::vtry_common_msg_waiting)); });
    m_batchWizard = wizard;
    OpenModalWin(this, wizard);
}

CardholderBatchEditWizard *DoorCardholderListTab::GetBatchWizard() const
{
    return m_batchWizard.data();
}

DoorCardholderImportDialog *DoorCardholderListTab::GetImportDialog() const
{
    return m_importDialog.data();
}

void DoorCardholderListTab::SlotOpenImportDialog()
{
    if (DoorCardholderListTabFile::Allowed(DoorRules::kOperImport)) {
        auto *dialog = new DoorCardholderImportDialog;
        // An import joins the same polling as the other jobs, so it can run beside them under one
        // progress window.
        connect(dialog, &DoorCardholderImportDialog::SigImportProcessStart, this,
                [this](int pid) { StartProgress(pid, StrTable::LoadStr(StrTable::vtry_common_msg_waiting)); });
        m_importDialog = dialog;
        OpenModalWin(this, dialog);
    }
}
