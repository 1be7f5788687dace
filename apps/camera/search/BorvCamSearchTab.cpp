#include "apps/camera/search/BorvCamSearchTab.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>

#include "apps/camera/cgi/CamSearcher.h"
#include "apps/camera/search/CamSearchProxyModel.h"
#include "apps/camera/search/CamSearchTable.h"
#include "core/JournalSender.h"
#include "player/camera/CameraUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/filter/BorvTabFilterTextBar.h"
#include "widget/itemview/BorvTableDelegate.h"

namespace BorvCamSearchTabFile {

constexpr int kSortRole = Qt::UserRole;
constexpr int kNativeRole = Qt::UserRole + 1;
const int kStretches[] = {22, 22, 19, 10, 26};

}  // namespace BorvCamSearchTabFile

BorvCamSearchTab::BorvCamSearchTab(QWidget *parent) : BorvTabWidget(parent), m_rowTimer(new QTimer(this))
{
    m_rowTimer->setSingleShot(true);
    m_rowTimer->setInterval(0);
    connect(m_rowTimer, &QTimer::timeout, this, &BorvCamSearchTab::AddPendingRows);
    InitUI();
}

void BorvCamSearchTab::InitUI()
{
    InitFilterTextBar();
    InitGeneralTable();
    InitOnvifTable();
}

void BorvCamSearchTab::InitFilterTextBar()
{
    m_filterBar = new BorvTabFilterTextBar(this, true);
    connect(m_filterBar, &BorvTabFilterTextBar::SigToggleFilterDev, this, &BorvCamSearchTab::SlotUpdateFilterDev);
    connect(m_filterBar, &BorvTabFilterTextBar::SigTextChanged, this, &BorvCamSearchTab::SlotUpdateFilterText);
}

void BorvCamSearchTab::InitGeneralTable()
{
    m_general = new CamSearchTable(GetTabWidgetContent());
    m_generalModel = new QStandardItemModel(m_general);
    InitCamSearchModel(m_generalModel);
    InitCamSearchView(m_general, m_generalModel);
    AddTab(m_general, StrTable::LoadStr(StrTable::camera_camera_protocol_upnp));
}

void BorvCamSearchTab::InitOnvifTable()
{
    m_onvif = new CamSearchTable(GetTabWidgetContent());
    m_onvifModel = new QStandardItemModel(m_onvif);
    InitCamSearchModel(m_onvifModel);
    InitCamSearchView(m_onvif, m_onvifModel);
    AddTab(m_onvif, StrTable::LoadStr(StrTable::camera_camera_protocol_onvif));
}

void BorvCamSearchTab::InitCamSearchModel(QStandardItemModel *model)
{
    const StrTable::StringID headers[] = {StrTable::camera_camera_attr_vendor, StrTable::camera_camera_attr_model_name,
                                          StrTable::vtry_common_ip_address_header, StrTable::vtry_common_port,
                                          StrTable::camera_camera_attr_mac};
    model->setColumnCount(5);
    for (int column = 0; column < 5; ++column) {
        model->setHeaderData(column, Qt::Horizontal, StrTable::LoadStr(headers[column]), Qt::EditRole);
    }
}

void BorvCamSearchTab::InitCamSearchView(CamSearchTable *table, QAbstractItemModel *model)
{
    using namespace BorvCamSearchTabFile;
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalHeader()->setSectionsClickable(true);
    table->setModel(model);
    table->SetSortingEnabled(true, kSortRole, {});
    table->SetItemDelegate(new BorvTableDelegate(this));
    table->SetMouseResizable(true);
    for (int column = 0; column < 5; ++column) {
        table->SetColumnStretch(column, kStretches[column]);
    }
    QSortFilterProxyModel *proxy = table->GetProxyModel();
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy->setFilterKeyColumn(-1);
    proxy->setDynamicSortFilter(true);
}

CamSearcher *BorvCamSearchTab::GetCamSearcher()
{
    if (!m_searcher) {
        m_searcher = new CamSearcher(this);
        connect(m_searcher, &CamSearcher::SigStartSearch, this, &BorvCamSearchTab::SigStartSearch);
        connect(m_searcher, &CamSearcher::SigFinishSearch, this, &BorvCamSearchTab::SlotFinishSearch);
        connect(m_searcher, &CamSearcher::SigCamFound, this, &BorvCamSearchTab::SlotAddCamData);
    }
    return m_searcher;
}

void BorvCamSearchTab::SlotRefresh()
{
    ClearPendingRows();
    m_general->SetEmptyStyleVisible(false);
    m_onvif->SetEmptyStyleVisible(false);
    m_generalModel->removeRows(0, m_generalModel->rowCount());
    m_onvifModel->removeRows(0, m_onvifModel->rowCount());
    GetCamSearcher()->StartSearch();
}

QString BorvCamSearchTab::IpSortKey(const QString &ip)
{
    return GetIpWithoutDots(ip);
}

QString BorvCamSearchTab::PortSortKey(int port)
{
    return QString::asprintf("%06d", port);
}

QString BorvCamSearchTab::PortText(int port)
{
    return port >= 1 && port <= 65535 ? QString::number(port) : QStringLiteral("N/A");
}

void BorvCamSearchTab::SlotAddCamData(const CamSearchData &CamData)
{
    m_pendingRows.append(CamData);
    if (!m_rowTimer->isActive()) {
        m_rowTimer->start();
    }
}

void BorvCamSearchTab::AddPendingRows()
{
    const int count = qMin(kRowsPerStep, m_pendingRows.size());
    for (int i = 0; i < count; ++i) {
        AddRow(m_pendingRows.at(i));
    }
    m_pendingRows.erase(m_pendingRows.begin(), m_pendingRows.begin() + count);
    if (!m_pendingRows.isEmpty()) {
        m_rowTimer->start();
        return;
    }
    if (m_finishAfterRows) {
        m_finishAfterRows = false;
        SlotFinishSearch();
    }
}

void BorvCamSearchTab::ClearPendingRows()
{
    m_pendingRows.clear();
    m_rowTimer->stop();
    m_finishAfterRows = false;
}

void BorvCamSearchTab::AddRow(const CamSearchData &data)
{
    using namespace BorvCamSearchTabFile;
    QStandardItemModel *model = data.vendor == QLatin1String("ONVIF") ? m_onvifModel : m_generalModel;
    const QString modelText = GetModelName(data.model, data.nativeIntegrated);
    const QList<QPair<QString, QString>> cells = {{data.vendor, data.vendor},
                                                  {modelText, modelText},
                                                  {data.ip, IpSortKey(data.ip)},
                                                  {PortText(data.port), PortSortKey(data.port)},
                                                  {data.mac, data.mac}};
    QList<QStandardItem *> row;
    for (const auto &cell : cells) {
        auto *item = new QStandardItem(cell.first);
        item->setData(cell.second, kSortRole);
        item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        row.append(item);
    }
    row[1]->setData(data.nativeIntegrated, kNativeRole);
    model->appendRow(row);
}

void BorvCamSearchTab::SlotFinishSearch()
{
    if (!m_pendingRows.isEmpty()) {
        m_finishAfterRows = true;
        return;
    }
    const QString hint = StrTable::LoadStr(StrTable::camera_no_cam_found);
    m_general->UpdateEmptyStyle(hint);
    m_onvif->UpdateEmptyStyle(hint);
    emit SigFinishSearch();
}

bool BorvCamSearchTab::IsSearchCut() const
{
    return m_searcher && m_searcher->IsCut();
}

void BorvCamSearchTab::SlotUpdateFilterText(const QString &strFilterText)
{
    m_filterText = strFilterText;
    UpdateFilterText();
}

void BorvCamSearchTab::SlotUpdateFilterDev(bool blEnanble)
{
    for (CamSearchTable *table : {m_general, m_onvif}) {
        if (auto *proxy = qobject_cast<CamSearchProxyModel *>(table->GetProxyModel())) {
            proxy->EnableDupDevFilter(blEnanble);
        }
    }
    UpdateFilterText();
}

void BorvCamSearchTab::UpdateFilterText()
{
    for (CamSearchTable *table : {m_general, m_onvif}) {
        table->GetProxyModel()->setFilterFixedString(m_filterText);
    }
    if (!m_searcher || !m_searcher->IsSearching()) {
        const QString hint = StrTable::LoadStr(StrTable::camera_no_cam_found);
        m_general->UpdateEmptyStyle(hint);
        m_onvif->UpdateEmptyStyle(hint);
    }
}

CamSearchTable *BorvCamSearchTab::GetCurrentTable() const
{
    return currentIndex() != 0 ? m_onvif : m_general;
}

bool BorvCamSearchTab::HasSelCam()
{
    CamSearchTable *table = GetCurrentTable();
    return table->selectionModel() && table->selectionModel()->hasSelection();
}

void BorvCamSearchTab::GetSelCamInfo(CamSearchData &out)
{
    using namespace BorvCamSearchTabFile;
    CamSearchTable *table = GetCurrentTable();
    const QModelIndexList rows = table->selectionModel() ? table->selectionModel()->selectedRows(0) : QModelIndexList();
    if (rows.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No camera is selected");
        return;
    }
    if (rows.size() > 1) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "More than one camera is selected");
        return;
    }
    const QAbstractItemModel *model = table->model();
    const int r = rows.first().row();
    auto cell = [&](int column, int role = Qt::DisplayRole) { return model->index(r, column).data(role); };
    out.vendor = cell(0).toString();
    out.model = cell(1).toString();
    out.nativeIntegrated = cell(1, kNativeRole).toBool();
    out.ip = cell(2).toString();
    out.mac = cell(4).toString();
    bool ok = false;
    const int port = cell(3).toString().toInt(&ok);
    out.port = ok && port >= 1 && port <= 65535 ? port : 80;
}

void BorvCamSearchTab::ResetTable()
{
    for (CamSearchTable *table : {m_general, m_onvif}) {
        table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        table->GetProxyModel()->sort(-1);
    }
}

void BorvCamSearchTab::ResetTab()
{
    setCurrentIndex(0);
}
