/*
 * Shows the servers that a search finds and keeps track of which of them can be added and which
 * are checked. CMSCrvSearcher reports each one to SlotAddRow(), which appends a row to a source
 * model; the view shows that model through a proxy that sorts and filters. Each row holds its full
 * record in COL_RECORD, and the record's row number is the source row, by which later updates find
 * it. The editable flag of the COL_CHECK cell marks a row as addable, and the counts and lists of
 * checked servers rest on it. Source rows and view rows differ once the table is sorted or
 * filtered, so each method must use the right one.
 */
#include "apps/cms/CMSSearchTable.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CMSHeaderView.h"
#include "apps/cms/CMSPageMgr.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvTableDelegate.h"

namespace CMSSearchTable_ {

constexpr int kIconSize = 24;
// Lower than the header's content height, so that the batch form's check-all box is drawn and
// can be pressed.
constexpr int kHeaderIconSize = 16;

QColor TextColor(bool enabled)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, enabled ? SKIN_GENERAL::PRIMARY_TEXT_COLOR
                                                                     : SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR);
}

// The tag makes Qt treat the tooltip as rich text, which wraps long lines; plain text would stay
// on one line.
QString Link(const QString &text)
{
    return QStringLiteral("<a>%1</a>").arg(text);
}

}  // namespace CMSSearchTable_

// The order of the calls matters: the model's header uses the icons, the header hides sections by
// m_columns and needs the model's columns to exist, and the ratios pair up with m_columns.
CMSSearchTable::CMSSearchTable(QWidget *parent, CMS_SEARCH_TYPE type, CMSPageMgr *pageMgr)
    : BorvTable(parent), m_type(type), m_pageMgr(pageMgr)
{
    setIconSize(QSize(CMSSearchTable_::kIconSize, CMSSearchTable_::kIconSize));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto *delegate = new BorvTableDelegate(this);
    SetItemDelegate(delegate);
    EnableDefToolTip(false);
    InitIcons();
    InitColumnOrder();
    InitModel();
    InitHeader();
    InitCrvSearcher();
    SetTableRatio();
}

// Stops a search that is still running, so that it does not go on for a table that is being
// destroyed.
CMSSearchTable::~CMSSearchTable()
{
    if (m_searcher && m_searcher->IsSearching()) {
        m_searcher->AbortSearch();
    }
}

// Off holds the unchecked pictures and On the checked ones. Selected repeats the Normal picture,
// so that selecting a row does not make Qt derive a tinted one.
void CMSSearchTable::InitIcons()
{
    const Skin *skin = GetSkinInstance();
    auto box = [skin](int key) { return QPixmap(skin->GetPath(SKIN_MODULE::BORV_CHECK_BOX, key)); };
    // Starts from an empty icon, so that a repeated call replaces the pictures instead of adding
    // to them.
    m_checkIcon = QIcon();
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL), QIcon::Normal, QIcon::Off);
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL), QIcon::Selected, QIcon::Off);
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_HOVERED), QIcon::Active, QIcon::Off);
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_DISABLED), QIcon::Disabled, QIcon::Off);
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED), QIcon::Normal, QIcon::On);
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED), QIcon::Selected, QIcon::On);
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_HOVERED), QIcon::Active, QIcon::On);
    m_checkIcon.addPixmap(box(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_DISABLED), QIcon::Disabled, QIcon::On);
    m_lockIcon = QIcon(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_LOCK));
    m_okIcon = QIcon(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SYNC_OK));
    m_failIcon = QIcon(skin->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SYNC_FAIL));
}

// Lists the columns that are shown; InitHeader() hides the rest. SetTableRatio() matches its
// numbers to this list by position, so a change here needs one there too.
void CMSSearchTable::InitColumnOrder()
{
    if (m_type == CMS_SEARCH_BATCH) {
        m_columns = {COL_CHECK, COL_IP, COL_MODEL, COL_CMS_MODE, COL_AUTH, COL_NAME};
    } else {
        m_columns = {COL_CHECK, COL_NAME, COL_IP, COL_VERSION, COL_MODEL, COL_CMS_MODE};
    }
}

void CMSSearchTable::InitModel()
{
    // Both forms get the full set of columns, and the rows are filled in full as well. Code can
    // therefore read any cell by its column constant, shown or hidden.
    m_model = new QStandardItemModel(0, COL_COUNT, this);
    const bool batch = m_type == CMS_SEARCH_BATCH;
    m_model->setHeaderData(COL_RECORD, Qt::Horizontal, QString());
    m_model->setHeaderData(COL_CHECK, Qt::Horizontal,
                           batch ? StrTable::LoadStr(StrTable::vtry_common_common_add) : QString());
    m_model->setHeaderData(COL_NAME, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_model->setHeaderData(COL_IP, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_ip_address_header));
    m_model->setHeaderData(COL_VERSION, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_version));
    m_model->setHeaderData(COL_MODEL, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_crv_model));
    m_model->setHeaderData(COL_CMS_MODE, Qt::Horizontal, StrTable::LoadStr(StrTable::cms_cms_mode));
    m_model->setHeaderData(COL_AUTH, Qt::Horizontal,
                           StrTable::LoadStr(StrTable::vtry_centralized_server_authenticate));
    // The single form's check column has no text, so its header draws no box either.
    if (batch) {
        m_model->setHeaderData(COL_CHECK, Qt::Horizontal, m_checkIcon, Qt::DecorationRole);
    }
    // The state of the check-all box lives in the model's header data. Reset() and SlotAddRow()
    // clear it there.
    m_model->setHeaderData(COL_CHECK, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    setModel(m_model);
    SetSortingEnabled(true, kSortRole);
    QSortFilterProxyModel *proxy = GetProxyModel();
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // With -1 the filter looks at every column, hidden ones included: in the batch form a typed
    // version still matches, although COL_VERSION is not shown.
    proxy->setFilterKeyColumn(-1);
    // Rows are sorted and filtered again as soon as their data changes, so a view row number or
    // index may be out of date after a write.
    proxy->setDynamicSortFilter(true);
}

QSortFilterProxyModel *CMSSearchTable::CreateProxyModel()
{
    // Column 1 sorts by its sort value (locked, added, addable, checked), not by check state.
    return new QSortFilterProxyModel(this);
}

void CMSSearchTable::InitHeader()
{
    m_header = new CMSHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    m_header->setSectionsClickable(true);
    // No column is marked as sorted at the start.
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_header->setIconSize(QSize(CMSSearchTable_::kHeaderIconSize, CMSSearchTable_::kHeaderIconSize));
    if (m_type == CMS_SEARCH_BATCH) {
        m_header->SetColumnHeaderCheckable(COL_CHECK);
    }
    for (int column = 0; column < COL_COUNT; ++column) {
        // COL_RECORD is in neither list of InitColumnOrder(), so it is hidden in both forms.
        m_header->setSectionHidden(column, !m_columns.contains(COLUMN(column)));
    }
    SetMouseResizable(true);
    // The check-all box and the single boxes in ToggleCheck() end in the same signal, so a
    // listener needs only one connection.
    connect(m_header, &CMSHeaderView::SigToggleCheckAll, this, &CMSSearchTable::SigToggleChecked);
}

void CMSSearchTable::InitCrvSearcher()
{
    // Without a page manager the search runs with slave mode 0.
    m_searcher = new CMSCrvSearcher(this, m_pageMgr ? m_pageMgr->GetSlaveMode() : 0);
    connect(m_searcher, &CMSCrvSearcher::SigCrvFound, this, &CMSSearchTable::SlotAddRow);
    connect(m_searcher, &CMSCrvSearcher::SigFinishSearch, this, &CMSSearchTable::SigFinishSearch);
    connect(m_searcher, &CMSCrvSearcher::SigAbortSearch, this, &CMSSearchTable::SigAbortSearch);
}

// Gives each shown column its share of the width by position. In the batch form COL_CHECK gets 11,
// COL_IP 16 and COL_NAME 24. Each list must be as long as m_columns, since at() does not allow an
// index past the end.
void CMSSearchTable::SetTableRatio()
{
    const bool batch = m_type == CMS_SEARCH_BATCH;
    const QList<int> stretch = batch ? QList<int>{11, 16, 14, 18, 14, 24} : QList<int>{5, 21, 18, 13, 20, 20};
    for (int i = 0; i < m_columns.size(); ++i) {
        SetColumnStretch(m_columns.at(i), stretch.at(i));
    }
}

// Old rows go first, so that the results of two searches do not mix and the row numbers start at 0
// again.
void CMSSearchTable::StartSearch()
{
    Reset();
    m_searcher->StartSearch();
}

void CMSSearchTable::AbortSearch()
{
    m_searcher->AbortSearch();
}

bool CMSSearchTable::IsSearching() const
{
    return m_searcher->IsSearching();
}

// Removes the rows but keeps the columns and header texts, which clearing the whole model would
// drop. The check-all state goes back to unchecked, as no checked row is left.
void CMSSearchTable::Reset()
{
    m_model->removeRows(0, m_model->rowCount());
    for (int column = 0; column < COL_COUNT; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    }
}

// Orders the check column: locked gives 1, neither added nor addable 2, added 4, addable 10, and
// both together 12. ToggleCheck() and SlotApplyVerifyData() write 10 and 12 as plain numbers for
// an unchecked and a checked addable row, so a change here must be made there too.
int CMSSearchTable::GetSortValue(bool locked, bool added, bool addable)
{
    if (locked) {
        return 1;
    }
    return 2 + (added ? 2 : 0) + (addable ? 8 : 0);
}

// Several modes share a text: 1 and 4 read alike, and so do 5 and 6. Any mode not listed gives the
// unknown text.
QString CMSSearchTable::SearchedCmsMode2String(int cmsMode)
{
    switch (cmsMode) {
        case 1:
        case 4:
            return StrTable::LoadStr(StrTable::cms_recording_server);
        case 3:
            return StrTable::LoadStr(StrTable::vtry_common_common_activate);
        case 5:
        case 6:
            return StrTable::LoadStr(StrTable::cms_failover_server);
        default:
            return StrTable::LoadStr(StrTable::camera_conn_status_unknown);
    }
}

// SlotAddRow() carries the same test written out, with the added result it already has; keep the
// two alike.
bool CMSSearchTable::IsCrvAddable(const CrvRecord &record) const
{
    return record.cmsMode != 3 && record.cmsMode != 4 && !IsCrvAdded(record) &&
           CMSPageMgr::IsVTRYVersionCompatible(record.version);
}

// Without a page manager nothing counts as added.
bool CMSSearchTable::IsCrvAdded(const CrvRecord &record) const
{
    return m_pageMgr && m_pageMgr->IsCrvExist(0, record.ip, record.port, record.httpsPort);
}

// Runs once for each server found. It works out the row's state, builds all its cells, appends
// them, and then corrects the check-all box if needed.
void CMSSearchTable::SlotAddRow(const CrvRecord &Record)
{
    const bool locked = Record.cmsMode == 4 || Record.cmsMode == 5;
    const bool added = IsCrvAdded(Record);
    const bool addable = Record.cmsMode != 3 && Record.cmsMode != 4 && !added &&
                         CMSPageMgr::IsVTRYVersionCompatible(Record.version);
    const QString tooltip = m_pageMgr ? m_pageMgr->GetErrMsg(Record) : QString();
    const int row = m_model->rowCount();
    CrvRecord stored = Record;
    // The record carries its source row from here on. Sorting and filtering happen in the proxy
    // and rows are only removed all together, so the number stays right until the next Reset().
    stored.row = row;
    // The row is filled before it goes in: one insertion for the views, not a data change per
    // cell, each of which would have the header walk every row again.
    QList<QStandardItem *> items;
    for (int column = 0; column < COL_COUNT; ++column) {
        items.append(new QStandardItem);
    }
    items.at(COL_RECORD)->setData(row, kSortRole);
    items.at(COL_RECORD)->setData(QVariant::fromValue(stored), kRecordRole);
    // A server that is already added is passed as checked, so the batch form shows a checked box
    // for it.
    SetCheckColData(items.at(COL_CHECK), locked, addable, added, GetSortValue(locked, added, addable), tooltip);
    WriteRow(items, stored, addable, tooltip);
    m_model->appendRow(items);
    // A new addable row is unchecked (a checked one is in the system, so never addable): a
    // checked check-all box no longer holds once the filter shows it.
    QSortFilterProxyModel *proxy = GetProxyModel();
    // The last condition leaves the box alone when the filter hides the new row, since the box
    // speaks for the shown rows.
    if (addable && m_header->model() &&
        m_header->model()->headerData(COL_CHECK, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked &&
        (!proxy || proxy->mapFromSource(m_model->index(row, COL_CHECK)).isValid())) {
        m_model->setHeaderData(COL_CHECK, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    }
    emit SigRowAdded();
}

// Writes the cells other than COL_RECORD and COL_CHECK, which callers set themselves. It takes a
// list of items and so serves both a row not yet in the model and, through RowItems(), one already
// there.
void CMSSearchTable::WriteRow(const QList<QStandardItem *> &items, const CrvRecord &record, bool addable,
                              const QString &tooltip)
{
    SetData(items.at(COL_NAME), record.name, record.name, addable, tooltip);
    // The cell shows the address as it is but sorts by the converted value.
    SetData(items.at(COL_IP), record.ip, GetIpWithoutDots(record.ip), addable, tooltip);
    SetData(items.at(COL_VERSION), record.version, record.version, addable, tooltip);
    SetData(items.at(COL_MODEL), record.crvModel, record.crvModel, addable, tooltip);
    SetCmsMode(items.at(COL_CMS_MODE), record.cmsMode, addable, tooltip);
    SetAuthState(items.at(COL_AUTH), record, tooltip);
}

QList<QStandardItem *> CMSSearchTable::RowItems(int row) const
{
    QList<QStandardItem *> items;
    for (int column = 0; column < COL_COUNT; ++column) {
        items.append(m_model->item(row, column));
    }
    return items;
}

// Sets the picture, the check state, the sort value and the addable mark of a row's first shown
// cell. Locked wins over the form, so a locked row has the lock icon in both.
void CMSSearchTable::SetCheckColData(QStandardItem *item, bool locked, bool addable, bool checked, int sortValue,
                                     const QString &tooltip)
{
    if (locked) {
        item->setData(m_lockIcon, Qt::DecorationRole);
        // With no check state the cell reads as 0, which is Unchecked, so IsRowChecked() returns
        // false for it.
        item->setData(QVariant(), Qt::CheckStateRole);
    } else if (m_type == CMS_SEARCH_BATCH) {
        item->setData(m_checkIcon, Qt::DecorationRole);
        item->setData(int(checked ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
    } else {
        // Takes away a lock icon left from before, when SlotUpdateServData() reuses the cell of a
        // locked row.
        item->setData(QVariant(), Qt::DecorationRole);
    }
    // The flag serves as the addable mark; IsRowAddable() and the count methods read it back.
    item->setEditable(addable);
    item->setData(sortValue, kSortRole);
    item->setToolTip(tooltip);
}

// Text and sort value are given apart, so a column can sort by something other than what it shows.
// Rows that cannot be added get the disabled text colour.
void CMSSearchTable::SetData(QStandardItem *item, const QString &text, const QVariant &sortValue, bool addable,
                             const QString &tooltip)
{
    item->setData(text, Qt::DisplayRole);
    item->setData(sortValue, kSortRole);
    item->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setData(QBrush(CMSSearchTable_::TextColor(addable)), Qt::ForegroundRole);
    item->setToolTip(tooltip);
}

// Sorts by the mode number, not by the text shown for it.
void CMSSearchTable::SetCmsMode(QStandardItem *item, int cmsMode, bool addable, const QString &tooltip)
{
    item->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setData(SearchedCmsMode2String(cmsMode), Qt::DisplayRole);
    item->setData(cmsMode, kSortRole);
    item->setData(QBrush(cmsMode == 3 ? QColor(QRgb(kEnableColor)) : CMSSearchTable_::TextColor(addable)), Qt::ForegroundRole);
    item->setToolTip(tooltip);
    // Written for every mode, so that a row going from mode 3 to another one loses the link mark.
    item->setData(cmsMode == 3, kEnableLinkRole);
}

// State 0 shows the pending text, 1 the success icon, and -1, -4, -5 and -7 the failure icon. Of
// these, -4, -5 and -7 replace the given tooltip with their own reason, while -1 keeps the one
// passed in.
void CMSSearchTable::SetAuthState(QStandardItem *item, const CrvRecord &record, const QString &tooltip)
{
    item->setData(record.authState, kSortRole);
    QString text = tooltip;
    switch (record.authState) {
        case 0:
            item->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
            item->setData(QBrush(CMSSearchTable_::TextColor(false)), Qt::ForegroundRole);
            item->setData(StrTable::LoadStr(StrTable::camera_batch_pending_verification), Qt::DisplayRole);
            break;
        case 1:
            item->setData(m_okIcon, Qt::DecorationRole);
            break;
        case -1:
            item->setData(m_failIcon, Qt::DecorationRole);
            break;
        case -4:
            item->setData(m_failIcon, Qt::DecorationRole);
            text = StrTable::LoadStr(StrTable::cms_auth_not_admin);
            break;
        case -5:
            item->setData(m_failIcon, Qt::DecorationRole);
            text = StrTable::LoadStr(StrTable::vtry_centralized_vtry_perm_denied);
            break;
        case -7:
            item->setData(m_failIcon, Qt::DecorationRole);
            text = StrTable::LoadStr(StrTable::cms_err_duplicate);
            break;
        default:
            break;
    }
    if (!text.isEmpty()) {
        item->setToolTip(CMSSearchTable_::Link(text));
    }
}

// Expects an index of the view's own model, not of m_model; the write reaches the source through
// the proxy. The values 10 and 12 are those of an addable row.
void CMSSearchTable::ToggleCheck(const QModelIndex &index)
{
    QAbstractItemModel *view = model();
    if (!view || !index.isValid()) {
        return;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    view->setData(index, int(checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    // The sort value goes last: sorted by this column, the row may move as soon as it changes, and
    // index could then stand for another row.
    view->setData(index, checked ? 10 : 12, GetProxyModel() ? GetProxyModel()->sortRole() : kSortRole);
    emit SigToggleChecked();
}

void CMSSearchTable::SlotUpdateFilter(QString strFilterText)
{
    QSortFilterProxyModel *proxy = GetProxyModel();
    if (!proxy) {
        return;
    }
    // Matches the text literally, so characters such as a dot or a star have no special meaning.
    // An empty text shows all rows again.
    proxy->setFilterFixedString(strFilterText);
    const int rows = proxy->rowCount();
    const int columns = proxy->columnCount();
    // The set of shown rows has changed, so the header has to work out its check-all box again
    // over the first to the last of them.
    m_header->UpdateHeaderChecks(proxy->index(0, 0), proxy->index(rows > 0 ? rows - 1 : 0, columns - 1));
    // With no rows the indices are invalid and leave both sides open, as wanted.
}

// Takes over the result of a check of one server: stores the new record, checks the row, and
// renews its name and authentication cells. The other cells keep their content. A row number
// outside the model is ignored.
void CMSSearchTable::SlotApplyVerifyData(const CrvRecord &record)
{
    const int row = record.row;
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    m_model->item(row, COL_RECORD)->setData(QVariant::fromValue(record), kRecordRole);
    QStandardItem *check = m_model->item(row, COL_CHECK);
    check->setData(int(Qt::Checked), Qt::CheckStateRole);
    // The value of a checked addable row: 2 + 2 + 8.
    check->setData(12, kSortRole);
    QStandardItem *name = m_model->item(row, COL_NAME);
    name->setData(record.name, Qt::DisplayRole);
    name->setData(record.name, kSortRole);
    SetAuthState(m_model->item(row, COL_AUTH), record, QString());
}

// Turns a row into an unchecked addable one and writes all its cells anew, without a tooltip.
void CMSSearchTable::SlotUpdateServData(const CrvRecord &record)
{
    const int row = record.row;
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    CrvRecord copy = record;
    // The mode follows the page manager, not the record passed in: 6 if its slave mode is not 0,
    // otherwise 1, also when there is no page manager.
    copy.cmsMode = (m_pageMgr && m_pageMgr->GetSlaveMode() != 0) ? 6 : 1;
    m_model->item(row, COL_RECORD)->setData(QVariant::fromValue(copy), kRecordRole);
    const QList<QStandardItem *> items = RowItems(row);
    // 10 is 2 + 8, the sort value of an addable row that is not checked.
    SetCheckColData(items.at(COL_CHECK), false, true, false, 10, QString());
    WriteRow(items, copy, true, QString());
}

// Makes the row checked but no longer addable, with sort value 4. As the lists and counts of
// checked rows ask for both, the server drops out of them and is not taken a second time.
void CMSSearchTable::SlotMarkAdded(const CrvRecord &record)
{
    const int row = record.row;
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    const QString tooltip = StrTable::LoadStr(StrTable::cms_err_duplicate);
    m_model->item(row, COL_RECORD)->setData(QVariant::fromValue(record), kRecordRole);
    const QList<QStandardItem *> items = RowItems(row);
    SetCheckColData(items.at(COL_CHECK), false, false, true, GetSortValue(false, true, false), tooltip);
    WriteRow(items, record, false, tooltip);
}

bool CMSSearchTable::IsRowAddable(int row) const
{
    const QStandardItem *item = m_model->item(row, COL_CHECK);
    return item && item->isEditable();
}

bool CMSSearchTable::IsRowChecked(int row) const
{
    const QStandardItem *item = m_model->item(row, COL_CHECK);
    return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Counts in the view's model, so rows hidden by the filter are left out. GetAddableCheckedCount()
// does the same, which makes the two numbers comparable.
int CMSSearchTable::GetAddableRowCount() const
{
    const QAbstractItemModel *view = model();
    int count = 0;
    for (int row = 0; view && row < view->rowCount(); ++row) {
        count += (view->index(row, COL_CHECK).flags() & Qt::ItemIsEditable) ? 1 : 0;
    }
    return count;
}

int CMSSearchTable::GetAddableCheckedCount() const
{
    const QAbstractItemModel *view = model();
    int count = 0;
    for (int row = 0; view && row < view->rowCount(); ++row) {
        const QModelIndex cell = view->index(row, COL_CHECK);
        count += ((cell.flags() & Qt::ItemIsEditable) && cell.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                     ? 1
                     : 0;
    }
    return count;
}

// Gives source row numbers in ascending order and ignores the filter, so a checked row that is
// hidden at the moment is included.
QList<int> CMSSearchTable::GetCheckedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (IsRowAddable(row) && IsRowChecked(row)) {
            rows.append(row);
        }
    }
    return rows;
}

QList<CrvRecord> CMSSearchTable::GetCheckedCrv() const
{
    QList<CrvRecord> records;
    for (int row : GetCheckedRows()) {
        records.append(GetRowCrvRecord(row));
    }
    return records;
}

// Like GetCheckedCrv(), but without the rows the filter hides: for those the proxy has no index.
// Without a proxy all checked rows are returned.
QList<CrvRecord> CMSSearchTable::GetShownCheckedCrv() const
{
    QList<CrvRecord> records;
    const QSortFilterProxyModel *proxy = GetProxyModel();
    for (int row : GetCheckedRows()) {
        if (!proxy || proxy->mapFromSource(m_model->index(row, COL_CHECK)).isValid()) {
            records.append(GetRowCrvRecord(row));
        }
    }
    return records;
}

// Follows the order on screen and skips rows the filter hides. Without a proxy the list is empty.
QList<CrvRecord> CMSSearchTable::GetAddableListRecord() const
{
    QList<CrvRecord> records;
    const QSortFilterProxyModel *proxy = GetProxyModel();
    if (!proxy) {
        return records;
    }
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const int source = proxy->mapToSource(proxy->index(row, COL_CHECK)).row();
        if (!IsRowAddable(source)) {
            continue;
        }
        CrvRecord record = GetRowCrvRecord(source);
        // Filled in on the copy only, since ToggleCheck() changes the cell and not the stored
        // record.
        record.checked = IsRowChecked(source);
        records.append(record);
    }
    return records;
}

// Takes a source row. A row outside the model or a cell without a record gives a default
// CrvRecord, so callers need no range check of their own.
CrvRecord CMSSearchTable::GetRowCrvRecord(int row) const
{
    const QStandardItem *item = (row >= 0 && row < m_model->rowCount()) ? m_model->item(row, COL_RECORD) : nullptr;
    const QVariant value = item ? item->data(kRecordRole) : QVariant();
    return value.canConvert<CrvRecord>() ? value.value<CrvRecord>() : CrvRecord();
}

CrvRecord CMSSearchTable::GetSelectedCrv() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return CrvRecord();
    }
    const QSortFilterProxyModel *proxy = GetProxyModel();
    // The current index belongs to the view, so its row must be mapped back: with the table
    // sorted, view row 0 may be source row 5.
    const int row = proxy ? proxy->mapToSource(current).row() : current.row();
    return GetRowCrvRecord(row);
}

// The index must come from the view, as its row is used as a proxy row. The column of the index
// does not matter.
QString CMSSearchTable::GetVTRYVersion(const QModelIndex &index) const
{
    const QSortFilterProxyModel *proxy = GetProxyModel();
    if (!proxy || !index.isValid()) {
        return QString();
    }
    return proxy->index(index.row(), COL_VERSION).data(Qt::DisplayRole).toString();
}

// Returns false as soon as a checked row has one of the given names, letter case included: "Cam"
// and "cam" count as different. Rows hidden by the filter are tested too.
bool CMSSearchTable::IsCheckedNameValid(const QStringList &names) const
{
    for (int row : GetCheckedRows()) {
        if (names.contains(m_model->item(row, COL_NAME)->text(), Qt::CaseSensitive)) {
            return false;
        }
    }
    return true;
}

// Any state but 1 counts, so a row still pending with 0 is reported just like a failed one.
bool CMSSearchTable::HasUnauthChecked() const
{
    for (int row : GetCheckedRows()) {
        if (GetRowCrvRecord(row).authState != 1) {
            return true;
        }
    }
    return false;
}
