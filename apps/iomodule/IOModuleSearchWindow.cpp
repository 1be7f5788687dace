/*
 * Searches for I/O modules through the server and lists them until the user picks one, whose
 * values go out as a map in SigItemSelected. The Start request yields a task id; InfoGet is then
 * polled with that id and a running offset, and the rows read from its replies go into a model
 * that the table shows through a sorting and filtering proxy. One request at most is open at a
 * time: m_reqId is above 0 meanwhile, and the poll timer is armed again only once a reply has been
 * handled. SlotStartSearch sets up the state of a run, and StopSearch ends it on success, failure
 * and time limit alike.
 */
#include "apps/iomodule/IOModuleSearchWindow.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTimer>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/filter/BorvTabFilterTextBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace IOModuleSearchWindowFile {

const char *const kApi = "BORV.Vantory.IOModule.Search";
// The column order is vendor, model, address, port, MAC. The headers, the stretches, AddResults
// and SlotSelected all rely on it, so a column moved in one place must be moved in the others.
constexpr int kColumns = 5;
constexpr int kIpColumn = 2;
constexpr int kPortColumn = 3;
// Centred both ways.
constexpr int kCellAlignment = Qt::AlignCenter;

// Milliseconds since the first call, so only the difference of two readings means something.
// Unlike the time of day, it does not jump when the system clock is set.
qint64 Monotonic()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

QStandardItem *Cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(kCellAlignment, Qt::TextAlignmentRole);
    // The text is stored a second time under the role that the constructor hands to
    // SetSortingEnabled. It is a string in every column, the port included.
    item->setData(text, Qt::UserRole);
    item->setEditable(false);
    return item;
}

}  // namespace IOModuleSearchWindowFile

IOModuleSearchWindow::IOModuleSearchWindow() : m_clock(&IOModuleSearchWindowFile::Monotonic)
{
    using namespace IOModuleSearchWindowFile;
    // The window deletes itself once closed, so it must be created with new, and a plain pointer
    // to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::SEARCH_WINDOW_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::iomodule_search_title));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);

    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_filter = new BorvTabFilterTextBar(m_tabs, false);
    auto *page = new QWidget(m_tabs->GetPageParent());
    m_table = CreateGridBorvTable(page, false);
    m_model = new QStandardItemModel(0, kColumns, m_table);
    const StrTable::StringID headers[kColumns] = {
        StrTable::camera_camera_attr_vendor, StrTable::camera_camera_attr_model_name,
        StrTable::vtry_common_ip_address_header, StrTable::camera_camera_attr_port, StrTable::camera_camera_attr_mac};
    for (int column = 0; column < kColumns; ++column) {
        // QStandardItem keeps one value for the edit and display roles, so a text set under
        // EditRole is also the one the header shows.
        m_model->setHeaderData(column, Qt::Horizontal, StrTable::LoadStr(headers[column]), Qt::EditRole);
    }
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setSortIndicatorShown(false);
    // The model must be set before the selectionModel() connection further down: a view gets a new
    // selection model with setModel, and a connection made earlier would stay on the old one.
    m_table->setModel(m_model);
    m_table->SetSortingEnabled(true, Qt::UserRole, {});
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->SetMouseResizable(true);
    const int stretches[kColumns] = {SKIN_IOMODULE::SEARCH_TABLE_VENDOR_STRETCH, SKIN_IOMODULE::SEARCH_TABLE_MODEL_STRETCH,
                                     SKIN_IOMODULE::SEARCH_TABLE_HOST_STRETCH, SKIN_IOMODULE::SEARCH_TABLE_PORT_STRETCH,
                                     SKIN_IOMODULE::SEARCH_TABLE_MAC_STRETCH};
    for (int column = 0; column < kColumns; ++column) {
        m_table->SetColumnStretch(column, GetSkinInstance()->GetInt(SKIN_MODULE::IOMODULE, stretches[column]));
    }
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // -1 matches the keyword against every column, not just one.
    proxy->setFilterKeyColumn(-1);
    // Rows that arrive while a search runs are filtered and sorted as they are added.
    proxy->setDynamicSortFilter(true);

    m_hint = new BorvHintPanel(page);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(StrTable::iomodule_no_module));
    m_stack = new QStackedLayout(page);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    m_stack->setCurrentWidget(m_table);
    m_tabs->AddTab(page, StrTable::LoadStr(StrTable::vtry_common_common_iomodule));
    m_tabs->setContentsMargins(8, 10, 8, 0);
    AddContent(m_tabs);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &IOModuleSearchWindow::SlotSelected);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, this, &IOModuleSearchWindow::SlotStartSearch);
    connect(m_filter, &BorvTabFilterTextBar::SigTextChanged, this, &IOModuleSearchWindow::SlotFilterResult);
    connect(m_table, &BorvTable::SigSelected, this, &IOModuleSearchWindow::SlotUpdateOkBtn);
    // A selection made by the keyboard or taken away by a sort counts as well as a click.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &IOModuleSearchWindow::SlotUpdateOkBtn);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &IOModuleSearchWindow::SlotSelected);
    // Rows that come or go under the keyword change what the OK button may take.
    connect(proxy, &QAbstractItemModel::rowsRemoved, this, &IOModuleSearchWindow::SlotUpdateOkBtn);
    connect(proxy, &QAbstractItemModel::modelReset, this, &IOModuleSearchWindow::SlotUpdateOkBtn);

    m_pollTimer = new QTimer(this);
    // Single shot, so a slow reply delays the next poll instead of letting requests pile up;
    // InfoGetCallback arms it again.
    m_pollTimer->setSingleShot(true);
    m_pollTimer->setInterval(IOModuleEditorRules::kSearchPollMs);
    connect(m_pollTimer, &QTimer::timeout, this, &IOModuleSearchWindow::SlotSearch);
    // Kept last, because it uses the buttons, the model, the stack and the timer created above.
    SlotStartSearch();
}

IOModuleSearchWindow::~IOModuleSearchWindow()
{
    // The callback of an open request was made with this window as its target, so the request must
    // not outlive it.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void IOModuleSearchWindow::SetPollInterval(int ms)
{
    // If a poll is already waiting, QTimer starts its wait afresh with the new interval.
    m_pollTimer->setInterval(ms);
}

QSortFilterProxyModel *IOModuleSearchWindow::GetProxy() const
{
    return m_table->GetProxyModel();
}

bool IOModuleSearchWindow::IsShowingEmpty() const
{
    // False while a search runs, even with no rows yet, since UpdateEmptyState keeps the table in
    // front until the search ends.
    return m_stack->currentWidget() == m_hint;
}

void IOModuleSearchWindow::SlotStartSearch()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
        m_reqId = 0;
    }
    m_pollTimer->stop();
    m_pid = 0;
    m_offset = 0;
    // Set before UpdateEmptyState below, which would otherwise show the "no module" hint for the
    // table just emptied.
    m_searching = true;
    m_timeLimitReached = false;
    // Taken before Start is sent, so the time limit covers that request as well as the polls.
    m_startMs = m_clock();
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    ClearResults();
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_searching2));
    UpdateEmptyState();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleSearchWindow>(this, &IOModuleSearchWindow::StartCallback));
    m_reqId = SendWebApi(QString::fromLatin1(IOModuleSearchWindowFile::kApi), QStringLiteral("Start"), 1, 0,
                         Json::Value(), QSharedPointer<Destructible>(), callback, {}, nullptr,
                         BorvWebApi::REDIRECT_NONE, false, false);
}

void IOModuleSearchWindow::StartCallback(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    // Cleared first, since SlotSearch, called below, returns at once while m_reqId is above 0.
    m_reqId = 0;
    if (!success) {
        StopSearch();
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::iomodule_search_failed), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    m_pid = JsonIn(data, "pid", 0);
    // 0 stands for no task: the search ends without a message, and the emptied table gives way to
    // the hint.
    if (m_pid == 0) {
        StopSearch();
        return;
    }
    SlotSearch();
}

void IOModuleSearchWindow::SlotSearch()
{
    if (!m_searching || m_pid == 0 || m_reqId > 0) {
        return;
    }
    // Checked only before a poll is sent, so a search can overrun the limit by the wait for one
    // reply and one interval. Rows found so far stay and can still be picked.
    if (m_clock() - m_startMs >= IOModuleEditorRules::kSearchLimitMs) {
        // A search the server never ends is not polled for ever.
        m_timeLimitReached = true;
        // StopSearch ends with SlotClearStatus, so the warning has to be shown after it, not
        // before.
        StopSearch();
        SlotShowWarning(StrTable::LoadStr(StrTable::iomodule_search_time_limit));
        return;
    }
    Json::Value params(Json::objectValue);
    params["pid"] = m_pid;
    params["offset"] = m_offset;
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModuleSearchWindow>(this, &IOModuleSearchWindow::InfoGetCallback));
    m_reqId = SendWebApi(QString::fromLatin1(IOModuleSearchWindowFile::kApi), QStringLiteral("InfoGet"), 1, 0,
                         params, QSharedPointer<Destructible>(), callback, {}, nullptr, BorvWebApi::REDIRECT_NONE,
                         false, false);
}

void IOModuleSearchWindow::InfoGetCallback(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_reqId = 0;
    // A reply that comes after the search has ended adds no rows and arms no timer.
    if (!m_searching) {
        return;
    }
    if (!success) {
        StopSearch();
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    QList<IOModuleEditorRules::SearchResult> results;
    int count = 0;
    bool searching = true;
    // A reply that cannot be read leaves m_offset as it was, so the next poll asks from the same
    // place again; the time limit ends this if it goes on.
    if (IOModuleEditorRules::ReadSearchReply(data, results, count, searching)) {
        AddResults(results);
        // The offset advances by the count read from the reply, not by the rows added. With counts
        // of 3 and 2 and one repeated address, the offset is 5 while the table has 4 rows.
        m_offset += count;
        if (!searching) {
            StopSearch();
        }
    } else if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_INFO)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_INFO, "Invalid json response:\n%s", VTRYJson::Write(data).c_str());
    }
    // StopSearch above clears m_searching, so no poll follows the last reply.
    if (m_searching) {
        m_pollTimer->start();
    }
}

void IOModuleSearchWindow::AddResults(const QList<IOModuleEditorRules::SearchResult> &results)
{
    using IOModuleSearchWindowFile::Cell;
    for (const IOModuleEditorRules::SearchResult &result : results) {
        // The address identifies a module: the first result with it wins, later ones are dropped
        // even if other values differ, and a result without one is never listed. m_ips also knows
        // rows hidden by the keyword.
        if (result.ip.isEmpty() || m_ips.contains(result.ip)) {
            continue;
        }
        m_ips.insert(result.ip);
        m_model->appendRow(
            {Cell(result.vendor), Cell(result.model), Cell(result.ip), Cell(result.port), Cell(result.mac)});
    }
    UpdateEmptyState();
}

void IOModuleSearchWindow::ClearResults()
{
    // removeRows keeps the header texts, which clear() would drop. m_ips must be emptied along
    // with the rows, or modules found before would be skipped in the new search.
    m_model->removeRows(0, m_model->rowCount());
    m_ips.clear();
    SlotUpdateOkBtn();
}

void IOModuleSearchWindow::StopSearch()
{
    m_pollTimer->stop();
    m_pid = 0;
    m_offset = 0;
    // Must precede UpdateEmptyState, which never shows the hint while m_searching is set. The rows
    // themselves are kept.
    m_searching = false;
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
    UpdateEmptyState();
    SlotClearStatus();
}

void IOModuleSearchWindow::UpdateEmptyState()
{
    // Counts the rows the proxy lets through, not those of the model: with 4 modules found and a
    // keyword that matches none, the hint appears once the search is over.
    const bool empty = !m_searching && m_table->GetProxyModel()->rowCount() == 0;
    m_stack->setCurrentWidget(empty ? static_cast<QWidget *>(m_hint) : m_table);
}

void IOModuleSearchWindow::SlotFilterResult(const QString &strKeyword)
{
    // The keyword is taken literally, so a dot typed as part of an address matches only a dot.
    m_table->GetProxyModel()->setFilterFixedString(strKeyword);
    UpdateEmptyState();
    SlotUpdateOkBtn();
}

void IOModuleSearchWindow::SlotUpdateOkBtn()
{
    const QItemSelectionModel *selection = m_table->selectionModel();
    // Reads the current selection rather than signal arguments, so signals of different kinds can
    // share this slot.
    GetButton(BOTTOM_BTN_OK)->setEnabled(selection && !selection->selectedRows().isEmpty());
}

void IOModuleSearchWindow::SlotSelected()
{
    using namespace IOModuleSearchWindowFile;
    const QItemSelectionModel *selection = m_table->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    if (rows.isEmpty()) {
        return;
    }
    // The selected row numbers belong to the model the view shows, not to m_model. After
    // filtering, row 3 of m_model may be row 0 here, so reading m_model by this number could
    // return another module.
    const QAbstractItemModel *shown = m_table->model();
    const int row = rows.first().row();
    IOModuleEditorRules::SearchResult result;
    result.vendor = shown->index(row, 0).data().toString();
    result.model = shown->index(row, 1).data().toString();
    result.ip = shown->index(row, kIpColumn).data().toString();
    result.port = shown->index(row, kPortColumn).data().toString();
    result.mac = shown->index(row, 4).data().toString();
    const QVariantMap map = IOModuleEditorRules::SearchSelection(result);
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Search result picked, ip = [%s]",
                 result.ip.toUtf8().constData());
    }
    // Sent before close(), which sets off the deletion of this window.
    emit SigItemSelected(map);
    close();
}
