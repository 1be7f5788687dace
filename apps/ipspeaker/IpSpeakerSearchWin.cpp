/*
 * Builds the search window and feeds it from one searcher, starting the first search as the last
 * act of construction. Records go into a plain item model that the table shows through its filter
 * and sort proxy, so a row number from the selection belongs to the proxy and not to the item
 * model. The searcher's signals drive the controls: a record appends a row, while finish and abort
 * settle the buttons, the status line and the empty hint. The choice travels back by reading the
 * shown cells, which ties the column order of the headers, the rows and the read-back together.
 */
#include "apps/ipspeaker/IpSpeakerSearchWin.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerSearcher.h"
#include "core/JournalSender.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"

namespace IpSpeakerSearchWinFile {

constexpr int kColumns = 5;
// SlotItemSelected reads the port back from this column, so it has to follow the column order used
// for the headers and in AddTableRow.
constexpr int kPortColumn = 3;
// One stretch factor per column, in header order. If kColumns grows without a new entry here, the
// language fills the missing factor with 0.
constexpr int kStretches[kColumns] = {22, 22, 19, 10, 26};
constexpr int kFilterWidth = 200;

// Stores the shown text and the sort key apart, the key under Qt::UserRole, which is the role the
// constructor passes to SetSortingEnabled. With a six-digit key port 80 sorts as 000080, before
// 000554; compared as shown text, "80" would come after "554".
QStandardItem *Cell(const QString &text, const QString &sortKey)
{
    auto *item = new QStandardItem(text);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    item->setData(sortKey, Qt::UserRole);
    item->setEditable(false);
    return item;
}

}  // namespace IpSpeakerSearchWinFile

IpSpeakerSearchWin::IpSpeakerSearchWin(IpSpeakerPageMgr *mgr) : m_mgr(mgr)
{
    using namespace IpSpeakerSearchWinFile;
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);
    SetTitle(StrTable::LoadStr(StrTable::ip_speaker_search_title));

    auto *content = new QWidget(GetContent());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new BorvButtonBar(content);
    m_filter = new BorvFilterTextBar(bar, false, VTYPE_NONE);
    m_filter->setFixedWidth(kFilterWidth);
    bar->AddRightButton(m_filter);
    column->addWidget(bar);
    m_table = CreateGridBorvTable(content, false);
    m_model = new QStandardItemModel(0, kColumns, m_table);
    const StrTable::StringID headers[kColumns] = {
        StrTable::camera_camera_attr_vendor, StrTable::camera_camera_attr_model_name,
        StrTable::camera_camera_attr_ip, StrTable::camera_camera_attr_port, StrTable::camera_camera_attr_mac};
    for (int col = 0; col < kColumns; ++col) {
        // QStandardItemModel keeps the edit and display roles as one value, so a caption set under
        // Qt::EditRole is also what the header shows.
        m_model->setHeaderData(col, Qt::Horizontal, StrTable::LoadStr(headers[col]), Qt::EditRole);
    }
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->horizontalHeader()->setSectionsClickable(true);
    // Setting a model gives a view a new selection model, so the selectionChanged connection below
    // has to be made after this call.
    m_table->setModel(m_model);
    m_table->SetSortingEnabled(true, Qt::UserRole, {});
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->SetMouseResizable(true);
    for (int col = 0; col < kColumns; ++col) {
        m_table->SetColumnStretch(col, kStretches[col]);
    }
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Qt takes -1 as "match against all columns", so part of a model name or of a MAC address
    // finds its row.
    proxy->setFilterKeyColumn(-1);
    // Rows arrive while the user may already have typed a filter or picked a sort column; the
    // dynamic setting applies both to each row as it is added.
    proxy->setDynamicSortFilter(true);
    column->addWidget(m_table, 1);
    AddContent(content);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);

    m_searcher = new IpSpeakerSearcher(this);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &IpSpeakerSearchWin::SlotItemSelected);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &IpSpeakerSearchWin::SlotItemSelected);
    connect(m_table, &QAbstractItemView::clicked, this, &IpSpeakerSearchWin::SlotUpdateOkBtn);
    // A selection made by the keyboard, or lost under the filter or a refresh, counts as well.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IpSpeakerSearchWin::SlotUpdateOkBtn);
    connect(proxy, &QAbstractItemModel::rowsRemoved, this, &IpSpeakerSearchWin::SlotUpdateOkBtn);
    connect(proxy, &QAbstractItemModel::modelReset, this, &IpSpeakerSearchWin::SlotUpdateOkBtn);
    connect(m_filter, &QLineEdit::textChanged, this, &IpSpeakerSearchWin::SlotUpdateFilter);
    connect(m_searcher, &IpSpeakerSearcher::SigFinishSearch, this, &IpSpeakerSearchWin::SlotSearchStopped);
    connect(m_searcher, &IpSpeakerSearcher::SigAbortSearch, this, &IpSpeakerSearchWin::SlotSearchStopped);
    connect(m_searcher, &IpSpeakerSearcher::SigSearchFailed, this, &IpSpeakerSearchWin::SlotSearchFailed);
    connect(m_searcher, &IpSpeakerSearcher::SigIpSpeakerData, this, &IpSpeakerSearchWin::SlotUpdateTable);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, this, &IpSpeakerSearchWin::SlotRefresh);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // Has to stay after the connections: a request that cannot be sent makes the searcher emit its
    // failure and finish signals inside this very call, and unconnected they would leave the
    // window in its loading state.
    StartSearch();
}

IpSpeakerSearchWin::~IpSpeakerSearchWin() = default;

void IpSpeakerSearchWin::FitInDesktop(const QRect &desktop)
{
    if (desktop.isEmpty()) {
        return;
    }
    // The minimum is lowered before the resize because a widget does not go below its minimum
    // size. On an 800 x 600 desktop both become 800 x 550: the width is cut and the height keeps
    // its 550.
    const QSize bounded = QSize(kMinWidth, kMinHeight).boundedTo(desktop.size());
    setMinimumSize(bounded);
    resize(bounded);
}

QSortFilterProxyModel *IpSpeakerSearchWin::GetProxy() const
{
    return m_table->GetProxyModel();
}

bool IpSpeakerSearchWin::IsShowingEmpty() const
{
    // Visibility is asked relative to the table, so the answer does not depend on the window
    // itself being on screen.
    return m_table->GetEmptyWidget()->isVisibleTo(m_table);
}

QString IpSpeakerSearchWin::GetStatusText() const
{
    const BorvStatusWidget *status = GetBottomBar()->GetStatusWidget();
    // isHidden reports explicit hiding only, so the words are returned even while the window has
    // not been shown yet.
    return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
}

// Prepares the row count and the controls before the searcher runs, since an unsent request
// reaches SlotSearchStopped before the last call returns, and that slot must have the final word
// on the buttons. Rows of an earlier search stay in the table; SlotRefresh is what clears them.
void IpSpeakerSearchWin::StartSearch()
{
    m_rowsThisSearch = 0;
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_searching2));
    m_searcher->StartSearch();
}

void IpSpeakerSearchWin::AddTableRow(const IpSpeakerSearchData &data)
{
    using IpSpeakerSearchWinFile::Cell;
    // Counts rows added in this search, whether or not the filter shows them. Records past the
    // limit are dropped here without ending the search: the searcher goes on polling and advancing
    // its offset.
    if (m_rowsThisSearch >= IpSpeakerEditorRules::kMaxSearchResults) {
        return;
    }
    ++m_rowsThisSearch;
    // The cell order must match the headers and the columns read in SlotItemSelected. Vendor,
    // model and MAC address sort by their own text, the address and the port by derived keys. The
    // model takes ownership of the items.
    m_model->appendRow({Cell(data.vendor, data.vendor), Cell(data.model, data.model),
                        Cell(data.ip, GetIpWithoutDots(data.ip)),
                        Cell(IpSpeakerEditorRules::PortText(data.port), IpSpeakerEditorRules::PortSortKey(data.port)),
                        Cell(data.mac, data.mac)});
    if (m_table->GetEmptyWidget()->isVisibleTo(m_table)) {
        m_table->SetEmptyStyleVisible(false);
    }
}

void IpSpeakerSearchWin::SlotUpdateTable(IpSpeakerSearchData Data)
{
    AddTableRow(Data);
}

void IpSpeakerSearchWin::UpdateEmptyHint()
{
    // An empty table during a search only means that nothing has arrived yet, so no hint is given.
    // The searcher clears its request and timer before it signals an end, so this test is already
    // false when SlotSearchStopped comes here.
    if (m_searcher->IsSearching()) {
        m_table->SetEmptyStyleVisible(false);
        return;
    }
    // The table's model is the filter's proxy: the hint stands for what the filter leaves too.
    m_table->UpdateEmptyStyle(StrTable::LoadStr(StrTable::ip_speaker_no_speakers_found));
}

void IpSpeakerSearchWin::SlotSearchStopped()
{
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
    SlotClearStatus();
    UpdateEmptyHint();
    SlotUpdateOkBtn();
}

// The queued call has this window as its context object, so Qt drops it if the window is destroyed
// before the event loop gets to it.
void IpSpeakerSearchWin::SlotSearchFailed()
{
    // Said before the search's end clears the bar; the words stay after it.
    QMetaObject::invokeMethod(
        this, [this] { SlotShowWarning(StrTable::LoadStr(StrTable::ip_speaker_search_failed)); },
        Qt::QueuedConnection);
}

void IpSpeakerSearchWin::SlotRefresh()
{
    m_table->SetEmptyStyleVisible(false);
    m_model->removeRows(0, m_model->rowCount());
    // Aborting before StartSearch keeps the signals in order. SigAbortSearch runs
    // SlotSearchStopped, which enables Search and clears the status; if it came from the abort
    // inside the searcher's own StartSearch, it would undo the loading state just set.
    m_searcher->AbortSearch();
    StartSearch();
}

void IpSpeakerSearchWin::SlotUpdateFilter(const QString &strFilterText)
{
    // The text is matched literally, so a dot in a typed address is a dot. As a regular expression
    // "1.2" would also match "192".
    GetProxy()->setFilterFixedString(strFilterText);
    UpdateEmptyHint();
    SlotUpdateOkBtn();
}

void IpSpeakerSearchWin::SlotUpdateOkBtn()
{
    const QItemSelectionModel *selection = m_table->selectionModel();
    GetButton(BOTTOM_BTN_OK)->setEnabled(selection && !selection->selectedRows().isEmpty());
}

void IpSpeakerSearchWin::SlotItemSelected()
{
    const QItemSelectionModel *selection = m_table->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    if (rows.isEmpty() || !rows.first().isValid()) {
        VTRY_LOG(LOG_CATEG_IPSPEAKER, LOG_LEVEL_ERROR, "Invalid Index.");
        return;
    }
    // Read from the table's model, the proxy the selected index belongs to. Once sorted or
    // filtered, the same row number in m_model can be a different speaker.
    const QAbstractItemModel *shown = m_table->model();
    const int row = rows.first().row();
    IpSpeakerSearchData data;
    data.vendor = shown->index(row, 0).data().toString();
    data.model = shown->index(row, 1).data().toString();
    data.ip = shown->index(row, 2).data().toString();
    data.port = shown->index(row, IpSpeakerSearchWinFile::kPortColumn).data().toString().toInt();
    // The manager is held by a QPointer, which turns null when it is destroyed; the choice is then
    // dropped and the window still closes.
    if (m_mgr) {
        m_mgr->SetSeachResult(data);
    }
    close();
}
