#include "apps/camera/batch/CamBatchSearchTable.h"

#include <QHeaderView>
#include <QSet>
#include <QShowEvent>
#include <QStandardItemModel>

#include "apps/camera/cgi/CamSearcher.h"
#include "apps/camera/search/CamSearchProxyModel.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"

namespace {
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
// The columns the filter text is looked for in: the shown ones.
const QList<int> kShownColumns{CamBatchSearchTable::COL_VENDOR, CamBatchSearchTable::COL_MODEL,
                               CamBatchSearchTable::COL_IP, CamBatchSearchTable::COL_AUTH,
                               CamBatchSearchTable::COL_NAME};
}  // namespace

CamBatchSearchTable::CamBatchSearchTable(QWidget *parent) : BorvTable(parent)
{
    m_ratios = {{COL_CHECK, 0.14}, {COL_VENDOR, 0.18}, {COL_MODEL, 0.22}, {COL_IP, 0.2},
                {COL_PORT, 0.1},   {COL_AUTH, 0.2},    {COL_NAME, 0.2}};
    const Skin *skin = GetSkinInstance();
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        m_checkIcon.addPixmap(
            QPixmap(skin->GetPath(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL)), mode,
            QIcon::Off);
        m_checkIcon.addPixmap(
            QPixmap(skin->GetPath(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED)), mode,
            QIcon::On);
    }
    m_passIcon = QIcon(
        skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::OPTIMIZATIONADVANCE_SYNC_NOW_SUCCESS_ICON_PATH));
    m_failIcon = QIcon(skin->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::ICON_ERROR_PATH));
    setIconSize(QSize(22, 22));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetItemDelegate(new BorvTableDelegate(this));
    InitModel();
    InitHeader();
    InitSearcher();
}

CamBatchSearchTable::~CamBatchSearchTable()
{
    if (m_searcher) {
        m_searcher->AbortSearch();
    }
}

void CamBatchSearchTable::InitModel()
{
    m_model = new QStandardItemModel(0, COL_COUNT, this);
    const QList<QPair<int, QString>> headers{
        {COL_CHECK, StrTable::LoadStr(StrTable::vtry_common_choose)},
        {COL_VENDOR, StrTable::LoadStr(StrTable::camera_camera_attr_vendor)},
        {COL_MODEL, StrTable::LoadStr(StrTable::camera_camera_attr_model_name)},
        {COL_IP, StrTable::LoadStr(StrTable::camera_camera_attr_ip)},
        {COL_PORT, StrTable::LoadStr(StrTable::camera_camera_attr_port)},
        {COL_AUTH, StrTable::LoadStr(StrTable::vtry_centralized_server_authenticate)},
        {COL_NAME, StrTable::LoadStr(StrTable::camera_camera_attr_name)},
        {COL_USER, StrTable::LoadStr(StrTable::camera_camera_attr_user)},
        {COL_PASSWORD, StrTable::LoadStr(StrTable::camera_camera_attr_password)},
        {COL_ID_HASH, QStringLiteral("ID_Hash")},
    };
    for (const auto &header : headers) {
        m_model->setHeaderData(header.first, Qt::Horizontal, header.second, Qt::EditRole);
    }
    m_model->setHeaderData(COL_CHECK, Qt::Horizontal, m_checkIcon, Qt::DecorationRole);
    m_model->setHeaderData(COL_CHECK, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &CamBatchSearchTable::SlotBeforeRowInserted);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &CamBatchSearchTable::SlotRowInserted);
    setModel(m_model);
    SetSortingEnabled(true, kSortRole);
    if (QSortFilterProxyModel *proxy = GetProxyModel()) {
        proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy->setFilterKeyColumn(-1);
        // New rows are filtered and put in sorted place as they arrive: clearing the filter
        // and applying it again (and sorting everything) per row cost seconds of the GUI
        // thread for a search of a few thousand cameras.
        proxy->setDynamicSortFilter(true);
    }
}

QSortFilterProxyModel *CamBatchSearchTable::CreateProxyModel()
{
    auto *proxy = new CamSearchProxyModel(this, COL_VENDOR, COL_MODEL, COL_IP, COL_PORT);
    proxy->SetFilterColumns(kShownColumns);
    return proxy;
}

void CamBatchSearchTable::InitHeader()
{
    m_header =
        new CamBatchSearchHeaderView(Qt::Horizontal, this, CamBatchSearchHeaderView::HEADER_MODEL_TABLE);
    setHorizontalHeader(m_header);
    m_header->setSectionsClickable(true);
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_header->setIconSize(iconSize());
    m_header->SetColumnHeaderCheckable(COL_CHECK);
    for (int column : {COL_PORT, COL_USER, COL_PASSWORD, COL_ID_HASH}) {
        setColumnHidden(column, true);
    }
    SetMouseResizable(true, {COL_CHECK});
}

void CamBatchSearchTable::InitSearcher()
{
    m_searcher = new CamSearcher(this);
    connect(m_searcher, &CamSearcher::SigFinishSearch, this, &CamBatchSearchTable::SigFinishSearch);
    connect(m_searcher, &CamSearcher::SigAbortSearch, this, &CamBatchSearchTable::SigAbortSearch);
    connect(m_searcher, &CamSearcher::SigCamFound, this, [this](const CamSearchData &data) {
        SlotAddSearchData(data);
        emit SigCamFound(data);
    });
}

void CamBatchSearchTable::StartSearch()
{
    Reset();
    m_searcher->StartSearch();
}

void CamBatchSearchTable::AbortSearch()
{
    m_searcher->AbortSearch();
}

bool CamBatchSearchTable::IsSearching() const
{
    return m_searcher->IsSearching();
}

void CamBatchSearchTable::Reset()
{
    m_model->removeRows(0, m_model->rowCount());
    m_accounts.clear();
    for (int column = 0; column < COL_COUNT; ++column) {
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    }
}

void CamBatchSearchTable::SetFilterParams(const CamSearchFilterParams &params)
{
    m_filterParams = params;
    Reset();
}

void CamBatchSearchTable::EnableDevDupFilter(bool enable)
{
    if (auto *proxy = qobject_cast<CamSearchProxyModel *>(GetProxyModel())) {
        proxy->EnableDupDevFilter(enable);
        proxy->invalidate();
    }
}

bool CamBatchSearchTable::AcceptsByFilter(const CamSearchFilterParams &params, const QString &vendor,
                                          const QString &model)
{
    switch (params.type) {
        case CamSearchFilterParams::TYPE_NATIVE:
            return vendor != QLatin1String("ONVIF");
        case CamSearchFilterParams::TYPE_ONVIF:
            return vendor == QLatin1String("ONVIF");
        case CamSearchFilterParams::TYPE_MODEL:
            return vendor == params.vendor && model == params.model;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled filter type '%d'", params.type);
            return false;
    }
}

void CamBatchSearchTable::SlotAddSearchData(const CamSearchData &data)
{
    AddVerifyData(CamVerifyData(data));
}

void CamBatchSearchTable::AddVerifyData(const QList<CamVerifyData> &list)
{
    for (const CamVerifyData &data : list) {
        AddVerifyData(data);
    }
}

void CamBatchSearchTable::SetCell(int row, int column, const QVariant &display, const QVariant &sortValue)
{
    QStandardItem *item = m_model->item(row, column);
    if (!item) {
        item = new QStandardItem;
        m_model->setItem(row, column, item);
    }
    item->setData(kCentred, Qt::TextAlignmentRole);
    item->setData(display, Qt::DisplayRole);
    item->setData(sortValue, kSortRole);
}

void CamBatchSearchTable::SetCheck(int row, bool checked)
{
    QStandardItem *item = m_model->item(row, COL_CHECK);
    const int state = checked ? Qt::Checked : Qt::Unchecked;
    item->setData(state, Qt::CheckStateRole);
    item->setData(state, kSortRole);
}

void CamBatchSearchTable::AddVerifyData(const CamVerifyData &data)
{
    if (!AcceptsByFilter(m_filterParams, data.vendor, data.model)) {
        return;
    }
    // The row is built complete before it enters the model, so that the insertion signals (and
    // the filter re-applied on them) see its texts.
    QList<QStandardItem *> items;
    for (int column = 0; column < COL_COUNT; ++column) {
        auto *item = new QStandardItem;
        if (column != COL_CHECK) {
            item->setData(kCentred, Qt::TextAlignmentRole);
        }
        items << item;
    }
    const int state = data.checked ? Qt::Checked : Qt::Unchecked;
    items[COL_CHECK]->setData(m_checkIcon, Qt::DecorationRole);
    items[COL_CHECK]->setData(state, Qt::CheckStateRole);
    items[COL_CHECK]->setData(state, kSortRole);
    auto text = [&](int column, const QVariant &display, const QVariant &sortValue) {
        items[column]->setData(display, Qt::DisplayRole);
        items[column]->setData(sortValue, kSortRole);
    };
    const QString shownModel = GetModelName(data.model, data.nativeIntegrated);
    text(COL_VENDOR, data.vendor, data.vendor);
    text(COL_MODEL, shownModel, shownModel);
    items[COL_MODEL]->setData(data.nativeIntegrated, kNativeRole);
    items[COL_MODEL]->setData(data.model, kFoundModelRole);
    text(COL_IP, data.ip, GetIpWithoutDots(data.ip));
    text(COL_PORT, data.port, data.port);
    text(COL_NAME, data.name, data.name);
    text(COL_ID_HASH, data.tmpId, data.tmpId);
    const int key = m_nextAccountKey++;
    items[COL_ID_HASH]->setData(key, kAccountKeyRole);
    m_accounts.insert(key, Account{data.username, data.password});
    m_model->appendRow(items);
    SetAuthState(m_model->rowCount() - 1, data.authState);
}

void CamBatchSearchTable::SetAuthState(int row, int state)
{
    QStandardItem *item = m_model->item(row, COL_AUTH);
    item->setData(kCentred, Qt::TextAlignmentRole);
    item->setData(StrTable::LoadStr(StrTable::camera_batch_pending_verification), Qt::DisplayRole);
    item->setData(QVariant(), Qt::DecorationRole);
    item->setData(QVariant(), Qt::ToolTipRole);
    item->setData(state, kSortRole);
    switch (state) {
        case 1:
            item->setData(QString(), Qt::DisplayRole);
            item->setData(m_failIcon, Qt::DecorationRole);
            item->setData(
                QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_conn_test_err_auth)),
                Qt::ToolTipRole);
            break;
        case 0:
            item->setData(QString(), Qt::DisplayRole);
            item->setData(m_passIcon, Qt::DecorationRole);
            item->setData(
                QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::vtry_common_status_pass)),
                Qt::ToolTipRole);
            break;
        case CamVerifyData::kAuthNotVerified:
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhangled authentication state '%d'", state);
            break;
    }
}

int CamBatchSearchTable::FindRowByHash(const QString &hash) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, COL_ID_HASH).data(kSortRole).toString() == hash) {
            return row;
        }
    }
    return -1;
}

void CamBatchSearchTable::ApplyVerifyData(const CamVerifyData &data)
{
    const int row = FindRowByHash(data.tmpId);
    if (row < 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Index of id hash '%s' not found in model",
                 qUtf8Printable(data.tmpId));
        return;
    }
    SetCheck(row, data.checked);
    SetAuthState(row, data.authState);
    SetCell(row, COL_NAME, data.name, data.name);
    const int key = m_model->index(row, COL_ID_HASH).data(kAccountKeyRole).toInt();
    m_accounts.insert(key, Account{data.username, data.password});
}

void CamBatchSearchTable::ApplyVerifyData(const QList<CamVerifyData> &list)
{
    for (const CamVerifyData &data : list) {
        ApplyVerifyData(data);
    }
}

CamVerifyData CamBatchSearchTable::ExportVerifyData(QAbstractItemModel *model, int row) const
{
    CamVerifyData data;
    if (!model || row < 0 || row >= model->rowCount()) {
        return data;
    }
    auto cell = [&](int column, int role = Qt::DisplayRole) { return model->index(row, column).data(role); };
    data.checked = cell(COL_CHECK, Qt::CheckStateRole).toInt() == Qt::Checked;
    data.vendor = cell(COL_VENDOR).toString();
    data.model = cell(COL_MODEL, kFoundModelRole).toString();
    data.ip = cell(COL_IP).toString();
    data.port = cell(COL_PORT).toInt();
    data.authState = cell(COL_AUTH, kSortRole).toInt();
    data.name = cell(COL_NAME).toString();
    data.tmpId = cell(COL_ID_HASH).toString();
    data.nativeIntegrated = cell(COL_MODEL, kNativeRole).toBool();
    const Account account = m_accounts.value(cell(COL_ID_HASH, kAccountKeyRole).toInt());
    data.username = account.username;
    data.password = account.password;
    return data;
}

CamVerifyData CamBatchSearchTable::GetSelectedCam() const
{
    const QModelIndex current = currentIndex();
    QSortFilterProxyModel *proxy = GetProxyModel();
    const QModelIndex source = proxy ? proxy->mapToSource(current) : current;
    return ExportVerifyData(m_model, source.row());
}

QList<int> CamBatchSearchTable::GetCheckedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, COL_CHECK).data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            rows << row;
        }
    }
    return rows;
}

QList<CamVerifyData> CamBatchSearchTable::GetCheckedCams() const
{
    QList<CamVerifyData> cams;
    for (int row : GetCheckedRows()) {
        cams << ExportVerifyData(m_model, row);
    }
    return cams;
}

QList<CamVerifyData> CamBatchSearchTable::GetFilteredCam() const
{
    QList<CamVerifyData> cams;
    QAbstractItemModel *shown =
        GetProxyModel() ? static_cast<QAbstractItemModel *>(GetProxyModel()) : m_model;
    for (int row = 0; row < shown->rowCount(); ++row) {
        cams << ExportVerifyData(shown, row);
    }
    return cams;
}

bool CamBatchSearchTable::CheckAllVerified() const
{
    const QList<int> rows = GetCheckedRows();
    if (rows.isEmpty()) {
        return false;
    }
    for (int row : rows) {
        if (m_model->index(row, COL_AUTH).data(kSortRole).toInt() != 0) {
            return false;
        }
    }
    return true;
}

bool CamBatchSearchTable::IsSelectedNameDuplicated() const
{
    QSet<QString> names;
    for (int row : GetCheckedRows()) {
        const QString name = m_model->index(row, COL_NAME).data().toString();
        if (names.contains(name)) {
            return true;
        }
        names.insert(name);
    }
    return false;
}

QStringList CamBatchSearchTable::GetOccupiedNameList() const
{
    QSet<QString> names;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, COL_AUTH).data(kSortRole).toInt() != CamVerifyData::kAuthNotVerified) {
            names.insert(m_model->index(row, COL_NAME).data().toString());
        }
    }
    return names.values();
}

// A proxy that filters and sorts dynamically (the table's own) places new rows itself; only
// a static one needs the filter taken off and put back around an insertion.
void CamBatchSearchTable::SlotBeforeRowInserted()
{
    QSortFilterProxyModel *proxy = GetProxyModel();
    if (proxy && !proxy->dynamicSortFilter() && !m_filterText.isEmpty()) {
        proxy->setFilterFixedString(QString());
    }
}

void CamBatchSearchTable::SlotRowInserted()
{
    QSortFilterProxyModel *proxy = GetProxyModel();
    if (!proxy || proxy->dynamicSortFilter()) {
        return;
    }
    if (!m_filterText.isEmpty()) {
        proxy->setFilterFixedString(m_filterText);
    }
    proxy->sort(proxy->sortColumn(), proxy->sortOrder());
}

void CamBatchSearchTable::SlotUpdateFilter(QString strFilterText)
{
    m_filterText = strFilterText;
    QSortFilterProxyModel *proxy = GetProxyModel();
    if (proxy) {
        proxy->setFilterFixedString(strFilterText);
        m_header->UpdateHeaderChecks(proxy->index(0, 0), proxy->index(qMax(0, proxy->rowCount() - 1),
                                                                      qMax(0, proxy->columnCount() - 1)));
    }
    emit SigFilterUpdated();
}

void CamBatchSearchTable::showEvent(QShowEvent *event)
{
    BorvTable::showEvent(event);
    ResizeWithRatio();
}

void CamBatchSearchTable::ResizeWithRatio()
{
    double sum = 0;
    for (int column = 0; column < COL_COUNT; ++column) {
        if (!isColumnHidden(column) && m_ratios.contains(column)) {
            sum += m_ratios.value(column);
        }
    }
    if (sum <= 0) {
        return;
    }
    const int width = viewport()->width();
    for (int column = 0; column < COL_COUNT; ++column) {
        if (isColumnHidden(column)) {
            continue;
        }
        if (!m_ratios.contains(column)) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Column index = '%d' visible but no ratio assigned",
                     column);
            continue;
        }
        setColumnWidth(column, int(width * m_ratios.value(column) / sum));
    }
}
