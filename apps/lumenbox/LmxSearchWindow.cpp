#include "apps/lumenbox/LmxSearchWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/lumenbox/LmxAppUtils.h"
#include "apps/lumenbox/LmxSearchDelegate.h"
#include "apps/lumenbox/LumenboxController.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

namespace LmxSearchWindowFile {

const char kSearchApi[] = "BORV.Vantory.Lumenbox.Search";
constexpr int kVersion = 1;

QString Text(const LMX_INFO &info, const char *key)
{
    return info.value(QLatin1String(key)).toString();
}

}  // namespace LmxSearchWindowFile

LmxSearchWindow::LmxSearchWindow(LumenboxController *controller)
    : m_controller(controller), m_pollTimer(new QTimer(this)), m_stopTimer(new QTimer(this))
{
    // The signal's record may cross a queued connection (and a test's spy).
    qRegisterMetaType<LMX_INFO>("LMX_INFO");
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_search_results));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::LUMENBOX, SKIN_LUMENBOX::SEARCH_WINDOW_SIZE));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    InitUi();
    m_pollTimer->setInterval(kPollMs);
    connect(m_pollTimer, &QTimer::timeout, this, &LmxSearchWindow::SlotPollingSearchResult);
    m_stopTimer->setSingleShot(true);
    m_stopTimer->setInterval(kStopMs);
    connect(m_stopTimer, &QTimer::timeout, this, &LmxSearchWindow::SlotStopLmxSearch);
    SlotStartLmxSearch();
}

LmxSearchWindow::~LmxSearchWindow()
{
    using namespace LmxSearchWindowFile;
    Abort();
    // Closed before the search ended: the server is told to stop (its reply reaches nobody).
    if (m_searching) {
        SendWebApi(QString::fromLatin1(kSearchApi), QStringLiteral("Stop"), kVersion, CrvId(), Json::Value(),
                   QSharedPointer<BorvWebApiCallback>());
    }
}

void LmxSearchWindow::InitUi()
{
    QWidget *content = GetContent();
    auto *page = new QWidget(content);
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    const int side = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    layout->setContentsMargins(side, 0, side, 0);
    auto *bar = new BorvButtonBar(page);
    m_filter = new BorvFilterTextBar(bar, false, VTYPE_NONE);
    bar->AddRightButton(m_filter);
    connect(m_filter, &BorvFilterTextBar::textChanged, this, &LmxSearchWindow::SlotFilterResult);
    layout->addWidget(bar);
    InitTableView(page);
    m_empty = new BorvHintPanel(page);
    m_empty->SetText(StrTable::LoadStr(StrTable::lumenbox_search_none_found));
    m_empty->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack = new QStackedLayout;
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_empty);
    layout->addLayout(m_stack, 1);
    AddContent(page);
    InitBottomBar();
}

void LmxSearchWindow::InitTableView(QWidget *page)
{
    m_table = CreateGridBorvTable(page, false);
    m_model = new QStandardItemModel(0, COL_COUNT, m_table);
    m_model->setHorizontalHeaderLabels({QString(), StrTable::LoadStr(StrTable::vtry_common_common_name),
                                        StrTable::LoadStr(StrTable::vtry_common_ip_address_header),
                                        StrTable::LoadStr(StrTable::camera_camera_attr_mac),
                                        StrTable::LoadStr(StrTable::vtry_common_version),
                                        StrTable::LoadStr(StrTable::vtry_common_model)});
    m_table->setModel(m_model);
    m_table->setItemDelegate(new LmxSearchDelegate(m_table, m_controller.data()));
    m_table->SetColumnWidth(COL_LOCK, 45);
    m_table->SetColumnStretch(COL_NAME, 130);
    m_table->SetColumnStretch(COL_IP, 155);
    m_table->SetColumnStretch(COL_MAC, 195);
    m_table->SetColumnStretch(COL_VERSION, 130);
    m_table->SetColumnStretch(COL_MODEL, 145);
    m_table->SetSortingEnabled(true, Qt::UserRole);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->SetMouseResizable(true, {COL_LOCK});
    if (QSortFilterProxyModel *proxy = m_table->GetProxyModel()) {
        proxy->setFilterKeyColumn(-1);
        proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    }
    connect(m_table, &QAbstractItemView::clicked, this, &LmxSearchWindow::SlotUpdateUi);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &LmxSearchWindow::SlotLmxSelected);
}

void LmxSearchWindow::InitBottomBar()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &LmxSearchWindow::SlotLmxSelected);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, this, &LmxSearchWindow::SlotStartLmxSearch);
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
}

int LmxSearchWindow::CrvId() const
{
    return m_controller ? m_controller->GetCrvId() : 0;
}

void LmxSearchWindow::Abort()
{
    if (m_pendingReq != 0) {
        AbortReq(m_pendingReq);
        m_pendingReq = 0;
    }
}

void LmxSearchWindow::Send(const char *method, const Json::Value &params,
                           void (LmxSearchWindow::*callback)(bool, const Json::Value &, const Json::Value &,
                                                             QSharedPointer<Destructible>))
{
    using namespace LmxSearchWindowFile;
    Abort();
    m_pendingReq = SendWebApi(
        QString::fromLatin1(kSearchApi), QString::fromLatin1(method), kVersion, CrvId(), params,
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<LmxSearchWindow>(this, callback)));
}

void LmxSearchWindow::SlotStartLmxSearch()
{
    Abort();
    m_pollTimer->stop();
    m_stopTimer->stop();
    m_readOffset = 0;
    m_pollFailed = false;
    m_model->removeRows(0, m_model->rowCount());
    m_results.clear();
    m_empty->SetText(StrTable::LoadStr(StrTable::lumenbox_search_none_found));
    SlotShowStatus(STATUS_SEARCHING);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    m_searching = true;
    CheckEnableOkButton();
    Send("Start", Json::Value(), &LmxSearchWindow::StartSearchCallback);
}

void LmxSearchWindow::StartSearchCallback(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    TakeStartReply(ok, data);
}

void LmxSearchWindow::TakeStartReply(bool ok, const Json::Value &data)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to start lmx search.");
        // Nothing searches: the window is idle again, so that Search can try once more.
        m_searching = false;
        SlotClearStatus(0);
        GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
        CheckShowEmptyPanel();
        m_message = BorvMsgWidget::ShowErrorMsgBox(this, data);
        return;
    }
    m_stopTimer->start();
    SlotPollingSearchResult();
    m_pollTimer->start();
    CheckEnableOkButton();
    CheckShowEmptyPanel();
}

void LmxSearchWindow::SlotPollingSearchResult()
{
    Json::Value params(Json::objectValue);
    params["offset"] = m_readOffset;
    Send("InfoGet", params, &LmxSearchWindow::PollingSearchCallback);
}

void LmxSearchWindow::PollingSearchCallback(bool ok, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    TakePollReply(ok, data);
}

void LmxSearchWindow::TakePollReply(bool ok, const Json::Value &data)
{
    if (!ok) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to polling lmx search result.");
        m_pollFailed = true;
        return;
    }
    QList<LMX_INFO> records;
    if (!LumenboxReader::ReadSearchReply(data, records)) {
        return;
    }
    for (const LMX_INFO &info : records) {
        AddLmxInfoToList(info);
    }
    m_readOffset += records.size();
    if (!records.isEmpty() && m_table->GetProxyModel() && m_table->GetProxyModel()->sortColumn() >= 0) {
        m_table->Sort();
    }
    CheckEnableOkButton();
}

void LmxSearchWindow::SlotStopLmxSearch()
{
    m_pollTimer->stop();
    m_stopTimer->stop();
    Send("Stop", Json::Value(), &LmxSearchWindow::StopSearchCallback);
}

void LmxSearchWindow::StopSearchCallback(bool, const Json::Value &, const Json::Value &,
                                         QSharedPointer<Destructible>)
{
    m_pendingReq = 0;
    TakeStopReply();
}

void LmxSearchWindow::TakeStopReply()
{
    m_searching = false;
    if (m_results.isEmpty() && m_pollFailed) {
        m_empty->SetText(StrTable::LoadStr(StrTable::lumenbox_search_failed));
    }
    SlotClearStatus(0);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
    CheckEnableOkButton();
    CheckShowEmptyPanel();
}

void LmxSearchWindow::AddLmxInfoToList(const LMX_INFO &info)
{
    if (m_results.size() >= kMaxResults) {
        return;
    }
    m_results.append(info);
    AddRowToTable(info);
}

void LmxSearchWindow::AddRowToTable(const LMX_INFO &info)
{
    using LmxSearchWindowFile::Text;
    // The row's items are made whole before the row goes in: one insertion for the proxy to sort
    // and filter, rather than a change for each member of each item.
    const QString tip = GetRowToolTip(info);
    const QString ip = Text(info, "ip");
    QList<QStandardItem *> items;
    items << MakeItem(info.value(QStringLiteral("lock")).toBool() ? QStringLiteral("1") : QStringLiteral("0"), tip,
                      QString())
          << MakeItem(Text(info, "name"), tip, QString()) << MakeItem(ip, tip, GetIpWithoutDots(ip))
          << MakeItem(Text(info, "mac"), tip, QString()) << MakeItem(Text(info, "version"), tip, QString())
          << MakeItem(Text(info, "platform"), tip, QString());
    items.at(COL_MODEL)->setData(Text(info, "vtryMinVer"), kServerMinVersionRole);
    m_model->appendRow(items);
}

QStandardItem *LmxSearchWindow::MakeItem(const QString &text, const QString &toolTip, QString sortKey)
{
    if (sortKey.isEmpty()) {
        sortKey = text;
    }
    auto *item = new QStandardItem;
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    item->setData(text, Qt::DisplayRole);
    item->setData(sortKey, Qt::UserRole);
    if (!toolTip.isEmpty()) {
        item->setData(toolTip, Qt::ToolTipRole);
    }
    return item;
}

QString LmxSearchWindow::GetRowToolTip(const LMX_INFO &info) const
{
    return RefusalOf(info, m_controller.data());
}

QString LmxSearchWindow::RefusalOf(const LMX_INFO &info, const LumenboxController *controller)
{
    using LmxSearchWindowFile::Text;
    const QString model = Text(info, "platform");
    if (!LmxAppUtils::IsLmxModelCompatible(model)) {
        return StrTable::LoadStr(StrTable::lumenbox_search_model_unsupported);
    }
    if (!LmxAppUtils::IsLmxVersionCompatible(model, Text(info, "version"), QString())) {
        return StrTable::LoadStr(StrTable::lumenbox_search_firmware_incompatible);
    }
    // The device's firmware is fine: it is the server that is too old for it.
    const QString serverMinimum = Text(info, "vtryMinVer");
    if (!LmxAppUtils::IsServerNewEnough(serverMinimum)) {
        return StrTable::LoadStr(StrTable::lumenbox_search_server_too_old)
            .replace(QLatin1String("{0}"), serverMinimum);
    }
    if (controller && controller->IsLmxMacExisted(Text(info, "mac"))) {
        return StrTable::LoadStr(StrTable::lumenbox_lmx_has_been_added);
    }
    if (info.value(QStringLiteral("lock")).toBool()) {
        return StrTable::LoadStr(StrTable::lumenbox_search_locked);
    }
    return QString();
}

bool LmxSearchWindow::IsLmxAddable(const LMX_INFO &info)
{
    const QString refusal = GetRowToolTip(info);
    if (refusal.isEmpty()) {
        return true;
    }
    m_message = BorvMsgWidget::ShowMsgBox(this, refusal, ICON_TYPE_NONE, MSG_BTNS_OK);
    return false;
}

bool LmxSearchWindow::GetLmxInfoByIndex(const QModelIndex &sourceIndex, LMX_INFO &out) const
{
    const QString mac = m_model->index(sourceIndex.row(), COL_MAC).data().toString();
    for (const LMX_INFO &info : m_results) {
        if (LmxSearchWindowFile::Text(info, "mac") == mac) {
            out = info;
            return true;
        }
    }
    return false;
}

void LmxSearchWindow::SlotLmxSelected()
{
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    if (!proxy) {
        VTRY_LOG(LOG_CATEG_LMX_APP, LOG_LEVEL_ERROR, "Failed to get ProxyModel!");
        return;
    }
    const QModelIndexList rows = m_table->selectionModel() ? m_table->selectionModel()->selectedRows(COL_LOCK)
                                                           : QModelIndexList();
    if (rows.isEmpty()) {
        return;
    }
    LMX_INFO info;
    if (!GetLmxInfoByIndex(proxy->mapToSource(rows.first()), info)) {
        return;
    }
    if (IsLmxAddable(info)) {
        emit SigLmxSelected(info);
        close();
    }
}

void LmxSearchWindow::CheckEnableOkButton()
{
    const bool selected = m_table->selectionModel() && m_table->selectionModel()->hasSelection();
    GetButton(BOTTOM_BTN_OK)->setEnabled(selected);
}

void LmxSearchWindow::CheckShowEmptyPanel()
{
    QSortFilterProxyModel *proxy = m_table->GetProxyModel();
    const bool table = m_searching || !proxy || proxy->rowCount() > 0;
    m_stack->setCurrentWidget(table ? static_cast<QWidget *>(m_table) : m_empty);
}

BorvMsgWidget *LmxSearchWindow::GetLastMessage() const
{
    return m_message.data();
}

bool LmxSearchWindow::IsEmptyPanelShown() const
{
    return m_stack->currentWidget() == m_empty;
}

void LmxSearchWindow::SlotFilterResult()
{
    if (QSortFilterProxyModel *proxy = m_table->GetProxyModel()) {
        proxy->setFilterFixedString(m_filter->text());
    }
    CheckEnableOkButton();
    CheckShowEmptyPanel();
}

void LmxSearchWindow::SlotUpdateUi()
{
    CheckEnableOkButton();
    CheckShowEmptyPanel();
}
