/*
 * Lists the local host and the slave servers as radio rows to choose from. Refresh empties the
 * model, adds the host row at once and asks the web API for the rest; SlaveCrvCallback appends
 * those, emits SigRefresh, settles which rows are enabled and restores the selection. The radio
 * cell carries the server id, the free room and the failover status for later reading.
 * m_selectedRow and m_hoveredRow drive the icons and have to follow the selection model, whether a
 * click or the program changes it.
 */
#include "apps/camera/picker/ServerTable.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/ServerLookupUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/itemview/BorvTableDelegate.h"

namespace ServerTableFile {

const int kIconSize = 22;
const int kRadioWidth = 40;
const int kNameStretch = 200;
const int kIpStretch = 150;

}  // namespace ServerTableFile

ServerTable::ServerTable(QWidget *parent, SERVER_TABLE_TYPE type) : BorvTable(parent), m_type(type)
{
    const Skin *skin = GetSkinInstance();
    // Entry i becomes m_icons[i], so the order has to be that of ICON_ID; a swapped pair would
    // give rows the wrong look.
    const int keys[ICON_COUNT] = {
        SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_CHK_NORMAL,    SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_CHK_HOVER,
        SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_CHK_PRESSED,   SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_DISABLED,
        SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_NORMAL,  SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_HOVER,
        SKIN_BORV_RADIO_BUTTON::RADIO_BUTTON_UNCHK_PRESSED,
    };
    for (int i = 0; i < ICON_COUNT; ++i)
        m_icons[i] = skin ? QIcon(skin->GetPath(SKIN_MODULE::BORV_RADIO_BUTTON, keys[i])) : QIcon();
    InitModelDelegate();
    InitColumns();
    setIconSize(QSize(ServerTableFile::kIconSize, ServerTableFile::kIconSize));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // Without tracking, Qt emits entered only while a mouse button is down, and the hover look
    // would not follow the pointer.
    setMouseTracking(true);
    connect(this, &QAbstractItemView::clicked, this, &ServerTable::SlotRowSelected);
    connect(this, &QAbstractItemView::entered, this, &ServerTable::SlotRowHovered);
    connect(this, &QAbstractItemView::pressed, this, &ServerTable::SlotRowPressed);
}

// The pending request's callback points at this table, so the request is dropped before the table
// goes.
ServerTable::~ServerTable()
{
    if (m_reqId > 0)
        AbortReq(m_reqId);
}

void ServerTable::InitModelDelegate()
{
    m_model = new QStandardItemModel(this);
    setModel(m_model);
    m_delegate = new BorvTableDelegate(this);
    SetItemDelegate(m_delegate);
    // setModel gives the view a new selection model, so the connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ServerTable::SlotSelectionChanged);
}

// Positions in m_columns become model columns, while cells are read with SERVER_COL_ values as
// column numbers and AddRow appends radio, name, address. These orders have to agree when a column
// is added or moved.
void ServerTable::InitColumns()
{
    if (m_type == SERVER_TABLE_SELECT)
        m_columns = {SERVER_COL_RADIO, SERVER_COL_NAME, SERVER_COL_IP};
    QStringList headers;
    for (SERVER_TABLE_COLUMN_ID column : m_columns)
        headers << GetColHeaderText(column);
    m_model->setColumnCount(m_columns.size());
    m_model->setHorizontalHeaderLabels(headers);
    SetColWidthRatio();
    SetMouseResizable(true, {SERVER_COL_RADIO});
}

QString ServerTable::GetColHeaderText(SERVER_TABLE_COLUMN_ID column) const
{
    switch (column) {
        case SERVER_COL_NAME:
            return StrTable::LoadStr(StrTable::vtry_common_common_name);
        case SERVER_COL_IP:
            return StrTable::LoadStr(StrTable::vtry_common_ip_address_header);
        case SERVER_COL_RADIO:
        default:
            return QString();
    }
}

void ServerTable::SetColWidthRatio()
{
    for (int i = 0; i < m_columns.size(); ++i) {
        switch (m_columns.at(i)) {
            case SERVER_COL_RADIO:
                SetColumnWidth(i, ServerTableFile::kRadioWidth);
                break;
            case SERVER_COL_NAME:
                SetColumnStretch(i, ServerTableFile::kNameStretch);
                break;
            case SERVER_COL_IP:
                SetColumnStretch(i, ServerTableFile::kIpStretch);
                break;
        }
    }
}

int ServerTable::rowCount() const
{
    return m_model->rowCount();
}

QStandardItem *ServerTable::item(int row, int column) const
{
    return m_model->item(row, column);
}

void ServerTable::Refresh()
{
    emit SigBeforeRefresh();
    // The old row numbers are dropped before the rows go, so a SlotSelectionChanged triggered by
    // the removal finds nothing left to uncheck.
    m_selectedRow = -1;
    m_hoveredRow = -1;
    // Has to run before removeRows, while the selected rows still hold their ids.
    BackupSelection(ROLE_CRV_ID, SERVER_COL_RADIO);
    m_model->removeRows(0, m_model->rowCount());

    const BorvServerList *servers = GlobalStore::GetServerList();
    const BorvServerInfo host = servers ? servers->GetLocalhost() : BorvServerInfo();
    // A host with a limit of 40 and 12 in use has room for 28; a limit of 0 or less gives
    // kRoomUnknown.
    const int hostRoom = host.GetMaxDevCnt() > 0 ? host.GetMaxDevCnt() - host.GetCurDevCnt() : kRoomUnknown;
    AddRow(StrTable::LoadStr(StrTable::vtry_common_local_host), GetRealLocalHostIp(), host.GetModel(), 0, 0, hostRoom);

    // An earlier request still under way could otherwise append the slave rows a second time.
    if (m_reqId > 0)
        AbortReq(m_reqId);
    Json::Value params(Json::objectValue);
    params["blNeedStatus"] = true;
    params["blGetSortInfo"] = true;
    params["UserId"] = static_cast<unsigned>(GetUid());
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.CMS.SlavedsList"), QStringLiteral("Load"), 1, 0, params,
                         QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<ServerTable>(this, &ServerTable::SlaveCrvCallback)),
                         nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (m_reqId <= 0) {
        // No web-API manager: answered as a refused list, so the owner unmasks.
        m_reqId = -1;
        SlaveCrvCallback(false, Json::Value(), params, QSharedPointer<Destructible>());
    }
}

// Clearing the id first marks the request as finished, so neither Refresh nor the destructor
// aborts it. SigRefresh goes out before the rows are enabled or disabled and the selection is
// restored, so a directly connected slot does not see the restored choice yet. The closing
// SlotRowSelected ignores a disabled row and, for one already chosen, only sets its icon again.
void ServerTable::SlaveCrvCallback(bool success, const Json::Value &reply, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_reqId = -1;
    if (success) {
        AddSlaveServers(reply);
        emit SigRefresh(SERVER_TABLE_REFRESH_OK);
    } else {
        emit SigRefresh(SERVER_TABLE_REFRESH_FAILED);
    }
    UpdateCrvEnable();
    RestoreSelection(false);
    const QModelIndexList selected = selectionModel()->selectedRows(SERVER_COL_RADIO);
    if (!selected.isEmpty())
        SlotRowSelected(selected.first());
}

// The object test comes first because jsoncpp's lookup by key does not accept arrays or plain
// values. A missing slaveds reads as null and fails the array test. A failed check is logged and
// adds no row. Only the type of total matters here; the number of rows comes from the array.
void ServerTable::AddSlaveServers(const Json::Value &reply)
{
    if (reply.isNull()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonReply is null");
        return;
    }
    if (!reply.isObject()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonReply is not an object");
        return;
    }
    const Json::Value &slaveds = reply["slaveds"];
    if (!slaveds.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonReply[\"slaveds\"] is not an array");
        return;
    }
    if (!reply["total"].isInt()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "jsonReply[\"total\"] is not an int");
        return;
    }
    for (const Json::Value &server : slaveds) {
        // Servers with another status or slave_mode are left out altogether, not shown disabled.
        if (JsonIn(server, "status", 0) == 0 && JsonIn(server, "slave_mode", 0) == 0)
            AddRow(server);
    }
}

void ServerTable::AddRow(const Json::Value &server)
{
    const int maxCam = JsonIn(server, "max_cam_num", 0);
    const int curDev = JsonIn(server, "curr_dev_num", 0);
    AddRow(QString::fromStdString(JsonIn(server, "name", "")), QString::fromStdString(JsonIn(server, "ip", "")),
           QString::fromStdString(JsonIn(server, "crv_model", "")), JsonIn(server, "id", 0),
           JsonIn(server, "failoverStatus", 0), maxCam > 0 ? maxCam - curDev : kRoomUnknown);
}

// A name "NAS" with the model " X1 " gives "NAS [X1]"; a blank model leaves the name alone.
// Passing both texts in one arg call keeps a %2 inside the name from being replaced.
QString ServerTable::RowTitle(const QString &name, const QString &model)
{
    const QString trimmed = model.trimmed();
    return trimmed.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, trimmed);
}

// The id and the room live on the radio cell alone, so they are read through SERVER_COL_RADIO. The
// model owns the items after appendRow, and SetRowEnabled comes later because it looks cells up by
// row number. An entry in m_camCntMap wins over failover: a count of 1 gives the
// camera_migration_camera_added tooltip, a count of 3 the camera_migration_all_camera_added one,
// and both rows start disabled.
void ServerTable::AddRow(QString name, QString ip, QString model, int crvId, int failoverStatus, int availDevCount)
{
    auto *radio = new QStandardItem;
    radio->setData(crvId, ROLE_CRV_ID);
    radio->setData(availDevCount, ROLE_AVAIL_DEV_COUNT);
    auto *nameItem = new QStandardItem(RowTitle(name, model));
    nameItem->setToolTip(nameItem->text());
    auto *ipItem = new QStandardItem(ip);
    QList<QStandardItem *> row{radio, nameItem, ipItem};
    for (QStandardItem *cell : row)
        cell->setData(Qt::AlignCenter, Qt::TextAlignmentRole);
    m_model->appendRow(row);
    const int at = m_model->rowCount() - 1;

    if (m_camCntMap.contains(crvId)) {
        radio->setToolTip(StrTable::LoadStr(m_camCntMap.value(crvId) == 1 ? StrTable::camera_migration_camera_added
                                                                           : StrTable::camera_migration_all_camera_added));
        radio->setIcon(m_icons[ICON_UNCHK_DISABLED]);
        SetRowEnabled(at, false);
    } else if (BorvServerList::IsFailoverNormalStatus(failoverStatus)) {
        // Disabled by UpdateCrvEnable once the whole list is there.
        radio->setToolTip(StrTable::LoadStr(StrTable::failover_op_not_allow));
        radio->setIcon(m_icons[ICON_UNCHK_DISABLED]);
        radio->setData(failoverStatus, ROLE_FAILOVER_STATUS);
        SetRowEnabled(at, true);
    } else {
        radio->setIcon(m_icons[ICON_UNCHK_NORMAL]);
        SetRowEnabled(at, true);
    }
}

// The selection is noted before a cell's flags change, since Qt's selection model takes flags into
// account. Deselecting can run SlotSelectionChanged, which resets m_selectedRow; the test at the
// end covers a chosen row the selection model did not hold. Disabling sets the icon here but
// enabling does not, so UpdateCrvEnable calls UpdateIcons afterwards.
void ServerTable::SetRowEnabled(const int &row, const bool &enabled)
{
    bool wasSelected = false;
    for (int col = 0; col < m_model->columnCount(); ++col) {
        QStandardItem *cell = m_model->item(row, col);
        if (!cell)
            continue;
        if (!enabled && selectionModel()->isSelected(cell->index()))
            wasSelected = true;
        Qt::ItemFlags flags = cell->flags();
        flags.setFlag(Qt::ItemIsEnabled, enabled);
        flags.setFlag(Qt::ItemIsEditable, enabled);
        cell->setFlags(flags);
    }
    if (wasSelected)
        selectionModel()->select(m_model->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if (!enabled) {
        if (QStandardItem *radio = m_model->item(row, SERVER_COL_RADIO))
            radio->setIcon(m_icons[ICON_UNCHK_DISABLED]);
        if (m_selectedRow == row)
            m_selectedRow = -1;
    }
}

void ServerTable::UpdateCrvEnable()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *radio = m_model->item(row, SERVER_COL_RADIO);
        const bool failedOver = radio && BorvServerList::IsFailoverNormalStatus(radio->data(ROLE_FAILOVER_STATUS).toInt());
        const bool owned = radio && m_camCntMap.contains(radio->data(ROLE_CRV_ID).toInt());
        SetRowEnabled(row, !failedOver && !owned);
    }
    UpdateIcons();
}

bool ServerTable::IsRowEnabled(int row) const
{
    const QStandardItem *radio = m_model->item(row, SERVER_COL_RADIO);
    return radio && radio->isEnabled();
}

// Gives the first selected row that is enabled, or -1 without one. 0 is a real answer, the local
// host, so callers have to test for a negative value.
int ServerTable::GetSelectedCrvId() const
{
    for (const QModelIndex &index : selectionModel()->selectedRows(SERVER_COL_RADIO)) {
        if (IsRowEnabled(index.row()))
            return index.data(ROLE_CRV_ID).toInt();
    }
    return -1;
}

void ServerTable::RefuseNoChoice()
{
    BorvInvalidField::RefuseChoice(this, StrTable::LoadStr(StrTable::camera_select_server_alert));
}

// Picks its row as GetSelectedCrvId does, so both answers belong to the same server while the
// selection stays unchanged.
int ServerTable::GetAvailDevCount() const
{
    for (const QModelIndex &index : selectionModel()->selectedRows(SERVER_COL_RADIO)) {
        if (IsRowEnabled(index.row()))
            return index.data(ROLE_AVAIL_DEV_COUNT).toInt();
    }
    return -1;
}

void ServerTable::SetRowIcon(int row, ICON_ID icon)
{
    if (QStandardItem *radio = m_model->item(row, SERVER_COL_RADIO))
        radio->setIcon(m_icons[icon]);
}

// Works from m_selectedRow and m_hoveredRow alone. The pressed look is stored in neither, so a run
// of this method replaces it.
void ServerTable::UpdateIcons()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!IsRowEnabled(row)) {
            SetRowIcon(row, ICON_UNCHK_DISABLED);
            continue;
        }
        const bool selected = row == m_selectedRow;
        if (row == m_hoveredRow)
            SetRowIcon(row, selected ? ICON_CHK_HOVER : ICON_UNCHK_HOVER);
        else
            SetRowIcon(row, selected ? ICON_CHK_NORMAL : ICON_UNCHK_NORMAL);
    }
}

void ServerTable::SlotRowSelected(const QModelIndex &Index)
{
    if (!Index.isValid() || !IsRowEnabled(Index.row()))
        return;
    if (m_selectedRow >= 0 && m_selectedRow != Index.row())
        SetRowIcon(m_selectedRow, ICON_UNCHK_NORMAL);
    // Set before selectRow, because that call triggers SlotSelectionChanged, which then finds the
    // same row and returns instead of calling back here.
    m_selectedRow = Index.row();
    SetRowIcon(m_selectedRow, m_selectedRow == m_hoveredRow ? ICON_CHK_HOVER : ICON_CHK_NORMAL);
    if (!selectionModel()->isRowSelected(m_selectedRow, QModelIndex()))
        selectRow(m_selectedRow);
}

void ServerTable::SlotRowHovered(const QModelIndex &Index)
{
    if (!Index.isValid() || !IsRowEnabled(Index.row()))
        return;
    m_hoveredRow = Index.row();
    UpdateIcons();
}

// Changes the icon only; the choice is made when the click completes and SlotRowSelected runs.
void ServerTable::SlotRowPressed(const QModelIndex &Index)
{
    if (!Index.isValid() || !IsRowEnabled(Index.row()))
        return;
    SetRowIcon(Index.row(), Index.row() == m_selectedRow ? ICON_CHK_PRESSED : ICON_UNCHK_PRESSED);
}

void ServerTable::SlotSelectionChanged()
{
    // A selection made by the program (a restored or a fixture's) shows like a click.
    const QModelIndexList rows = selectionModel()->selectedRows(SERVER_COL_RADIO);
    // An empty selection counts as row -1. A selected but disabled row ends the same way, with no
    // radio checked.
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    if (row == m_selectedRow)
        return;
    if (row >= 0 && IsRowEnabled(row)) {
        SlotRowSelected(rows.first());
    } else {
        m_selectedRow = -1;
        UpdateIcons();
    }
}

// The entered signal tells of cells entered, not left, so without this reset the last row would
// keep its hover look.
void ServerTable::leaveEvent(QEvent *event)
{
    BorvTable::leaveEvent(event);
    m_hoveredRow = -1;
    UpdateIcons();
}
