/*
 * Loads the cameras of a configuration file into an item model and hands the ticked ones back as
 * JSON. Loading is a chain of two requests: Load asks for the shares, LoadShareListBack stores
 * their sizes in m_available, and only then does LoadArchiveInfo fetch the cameras, because AddRow
 * needs the sizes to limit each quota. Both requests share m_reqId, so at most one is pending and
 * Abort can cancel whichever it is. The check column's item carries the complete record of its
 * row, which GetSelectedCamList later merges with the values edited in the table.
 */
#include "apps/camera/importexport/CamImportTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <json/json.h>

#include "apps/camera/importexport/ImportTableDelegate.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/mixin/BorvListener.h"

namespace CamImportTableFile {

// Holds the tick state in the two check box columns and the sort key in the others; header,
// delegate and sorting are all set to this role.
const int kUserRole = Qt::UserRole;

QString Text(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

// Keeps what is shown apart from what is sorted or ticked. With an invalid display value no text
// is set, as the check box cells need.
QStandardItem *Cell(const QVariant &display, const QVariant &user)
{
    auto *item = new QStandardItem;
    if (display.isValid())
        item->setData(display, Qt::DisplayRole);
    item->setData(user, kUserRole);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    return item;
}

// Returns a reference, so the fallback has to outlive the call and is static. A missing member or
// one of another type then simply loops zero times.
const Json::Value &Array(const Json::Value &object, const char *key)
{
    static const Json::Value kEmpty(Json::arrayValue);
    const Json::Value &member = VTRYJson::MemberOrNull(object, key);
    return member.isArray() ? member : kEmpty;
}

}  // namespace CamImportTableFile

CamImportTable::CamImportTable(QWidget *parent) : BorvMultiSelectTable(parent)
{
    using namespace CamImportTableFile;
    m_model = new QStandardItemModel(0, COL_COUNT, this);
    for (int column = 0; column < COL_COUNT; ++column)
        m_model->setHeaderData(column, Qt::Horizontal, int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    SetColumnHeaderCheckable(COL_CHECK, m_model);
    SetColumnHeaderCheckable(COL_ENABLE_QUOTA, m_model, true);
    m_header = new BorvCheckBoxHeaderView(Qt::Horizontal, this);
    m_header->SetOperateRole(kUserRole);
    setHorizontalHeader(m_header);
    setModel(m_model);
    m_delegate = new ImportTableDelegate(this);
    m_delegate->SetCheckBoxRole(kUserRole);
    SetItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMouseTracking(true);
    SetUnsetCursorOnEmpty(true);
    SetSortingEnabled(true, kUserRole, {COL_CHECK});
    SetColumnWidth(COL_CHECK, 50);
    // One factor for each column from COL_NAME to COL_QUOTA: index 0 belongs to column 1 and index
    // 4 to column 5. A new column needs its entry here, or the loop reads past the end.
    const int stretches[] = {160, 190, 220, 150, 110};
    for (int column = COL_NAME; column < COL_COUNT; ++column)
        SetColumnStretch(column, stretches[column - COL_NAME]);
    SetMouseResizable(true, {COL_CHECK});
    RetranslateUi();

    // Leaving the viewport produces no mouse move in it, so the hover state would stay on the last
    // cell without this listener.
    auto *listener = new BorvListener(viewport());
    connect(listener, &BorvListener::SigLeaveListened, this, &CamImportTable::SlotViewportLeave);
    connect(this, &CamImportTable::SigHoverChanged, m_delegate, &ImportTableDelegate::SlotHoverChanged);
    connect(this, &CamImportTable::SigQuotaCheckChanged, m_delegate, &ImportTableDelegate::SlotQuotaCheckChanged);
    // Queued, as is the closing below, so that the editor is opened or closed from the event loop
    // after the delegate's emitting code has returned.
    connect(
        m_delegate, &ImportTableDelegate::SigOpenEditor, this,
        [this](QModelIndex index) {
            if (index.isValid())
                openPersistentEditor(index);
        },
        Qt::QueuedConnection);
    connect(m_delegate, &ImportTableDelegate::SigCloseEditor, this, &CamImportTable::SlotCloseEditor,
            Qt::QueuedConnection);
    // A toggle recolours the quota cell of the same row; AddRow calls the same method directly for
    // the initial state.
    connect(m_delegate->GetCheckBoxHelper(), &BorvCheckBoxDelegateHelper::SigToggled, this,
            &CamImportTable::UpdateQuotaRelatedColumn);
}

CamImportTable::~CamImportTable()
{
    Abort();
}

void CamImportTable::RetranslateUi()
{
    m_model->setHeaderData(COL_CHECK, Qt::Horizontal, QString());
    m_model->setHeaderData(COL_NAME, Qt::Horizontal, StrTable::LoadStr(StrTable::cam_archiving_import_name));
    m_model->setHeaderData(COL_ADDRESS, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_ip_address_header));
    m_model->setHeaderData(COL_FOLDER, Qt::Horizontal, StrTable::LoadStr(StrTable::camera_camera_event_folder));
    m_model->setHeaderData(COL_ENABLE_QUOTA, Qt::Horizontal, StrTable::LoadStr(StrTable::camera_camera_enable_quota));
    m_model->setHeaderData(COL_QUOTA, Qt::Horizontal,
                           QStringLiteral("%1(%2)").arg(StrTable::LoadStr(StrTable::camera_camera_quota),
                                                        StrTable::LoadStr(StrTable::vtry_common_size_gb)));
}

void CamImportTable::Abort()
{
    // Setting the id to 0 afterwards makes a second call harmless, so Load and the destructor can
    // both call this at any time.
    if (m_reqId > 0)
        AbortReq(m_reqId);
    m_reqId = 0;
}

void CamImportTable::Load(const QString &shareName, const QString &archiveName, int serverId)
{
    m_shareName = shareName;
    m_archiveName = archiveName;
    m_serverId = serverId;
    // Cancels the older load at whichever of its two steps it is, so that its reply cannot mix
    // with the names just stored.
    Abort();
    Json::Value params(Json::objectValue);
    params["crvId"] = serverId;
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Share"), QStringLiteral("ListRecShare"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CamImportTable>(
                             this, &CamImportTable::LoadShareListBack)));
}

void CamImportTable::ResetSortState()
{
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting a QSortFilterProxyModel by column -1 restores the source order, here the order of
    // the file; resetting the indicator alone would not state that to the proxy.
    if (QSortFilterProxyModel *proxy = GetProxyModel())
        proxy->sort(-1);
}

void CamImportTable::LoadShareListBack(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible>)
{
    using namespace CamImportTableFile;
    m_reqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Fail to get share list");
        // The chain ends here without a second request, so this path has to report the end of the
        // load itself.
        emit SigLoadDone();
        return;
    }
    m_available.clear();
    // Keyed by share path; if a path is listed twice, the later entry replaces the earlier one.
    for (const Json::Value &share : Array(data, "sharelist"))
        m_available.insert(Text(share, "sharePath"), JsonIn(share, "quota", 0.0));
    LoadArchiveInfo();
}

void CamImportTable::LoadArchiveInfo()
{
    // Emptied before the request goes out, so a failed reply leaves no cameras of the previously
    // loaded file behind.
    m_model->removeRows(0, m_model->rowCount());
    Json::Value params(Json::objectValue);
    params["shareName"] = m_shareName.toStdString();
    params["archiveName"] = m_archiveName.toStdString();
    params["serverId"] = m_serverId;
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera.Import"), QStringLiteral("ArchiveCamEnum"), 1, 0, params,
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<CamImportTable>(
                             this, &CamImportTable::ArchiveInfoBack)));
}

void CamImportTable::ArchiveInfoBack(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    using namespace CamImportTableFile;
    m_reqId = 0;
    if (success) {
        for (const Json::Value &record : Array(data, "camlist")) {
            if (record.isObject())
                AddRow(record);
        }
        // Sorted once after the last row has been added; the model itself keeps the file's order.
        Sort();
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Fail to Get import archive content");
    }
    emit SigLoadDone();
}

double CamImportTable::GetVolMaxSize(const QString &sharePath) const
{
    return m_available.value(sharePath, kUnknownSize);
}

void CamImportTable::AddRow(const Json::Value &record)
{
    using namespace CamImportTableFile;
    const QString name = Text(record, "name");
    const QString folder = Text(record, "folder");
    const QString ip = Text(record, "ipaddr");
    const QString vendor = Text(record, "vendor");
    const QString sharePath = Text(record, "share_path");
    const int port = JsonIn(record, "port", 0);
    int quota = JsonIn(record, "rotatequota", 0);
    // A record that does not mention the switch counts as having its quota enabled.
    const bool quotaEnabled = JsonIn(record, "enable_quota", true);
    const double available = GetVolMaxSize(sharePath);
    // The exact comparison of doubles works because GetVolMaxSize returns this very constant for
    // an unlisted path. The case must come before the size test, since every quota from 0 up is
    // greater than -1.
    if (available == kUnknownSize) {
        // Nothing says how much room the share has: keep the file's quota and let the server
        // decide, rather than cutting it to another share's size or to nothing.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unknown size of share [%s]", qPrintable(sharePath));
    } else if (quota > available) {
        // The fraction is dropped, so the result never exceeds the share: with 12.7 available, a
        // quota of 20 becomes 12, while 12 stays as it is.
        quota = int(available);
    }

    auto *check = Cell(QVariant(), false);
    // The whole record is kept, so fields without a column still reach the server on import.
    check->setData(QByteArray::fromStdString(VTRYJson::Write(record)), kRoleRecord);
    check->setData(available, kRoleAvailable);
    QString address;
    QString addressKey;
    if (IsNetatmoCamera(vendor)) {
        // No address applies to these cameras; the same placeholder as sort key keeps them
        // together.
        address = addressKey = QStringLiteral("--");
    } else {
        address = QStringLiteral("%1:%2").arg(ip).arg(port);
        // The port is padded to five digits because the keys are compared as text: 554 becomes
        // "00554" and sorts before "08000", whereas unpadded "554" would come after "8000".
        addressKey = GetIpWithoutDots(ip) + QStringLiteral("%1").arg(port, 5, 10, QLatin1Char('0'));
    }
    QList<QStandardItem *> row{check,
                               Cell(name, name),
                               Cell(address, addressKey),
                               Cell(folder, folder),
                               Cell(QVariant(), quotaEnabled),
                               Cell(quota, quota)};
    m_model->appendRow(row);
    // Only possible after appendRow, as the cell has no model index before that.
    UpdateQuotaRelatedColumn(m_model->index(m_model->rowCount() - 1, COL_ENABLE_QUOTA));
}

void CamImportTable::UpdateQuotaRelatedColumn(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != COL_ENABLE_QUOTA)
        return;
    const QModelIndex quota = index.sibling(index.row(), COL_QUOTA);
    // Writes to whichever model the index belongs to, so a source index from AddRow and an index
    // from the view both work. QModelIndex exposes its model only as const, hence the cast.
    auto *model = const_cast<QAbstractItemModel *>(quota.model());
    if (index.data(Qt::UserRole).toBool())
        model->setData(quota, QVariant(), Qt::ForegroundRole);
    else
        model->setData(quota,
                       GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR),
                       Qt::ForegroundRole);
}

Json::Value CamImportTable::GetSelectedCamList() const
{
    Json::Value list(Json::arrayValue);
    // Walks the source model and not the sorted view, which is what keeps the file's order.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_model->index(row, COL_CHECK).data(Qt::UserRole).toBool())
            continue;
        Json::Value record;
        const QByteArray text = m_model->index(row, COL_CHECK).data(kRoleRecord).toByteArray();
        // If the stored text cannot be read as an object, the entry still goes out, but with only
        // the three fields set below.
        if (VTRYJson::Parse(text.toStdString(), record) != 0 || !record.isObject())
            record = Json::Value(Json::objectValue);
        // Taken from the display role, so an edited quota has to be written to that role to be
        // exported; it replaces the value in the stored record.
        record["rotatequota"] = m_model->index(row, COL_QUOTA).data(Qt::DisplayRole).toInt();
        record["enable_quota"] = m_model->index(row, COL_ENABLE_QUOTA).data(Qt::UserRole).toBool();
        record["checked"] = true;
        list.append(record);
    }
    return list;
}

bool CamImportTable::HasCheckedRow() const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, COL_CHECK).data(Qt::UserRole).toBool())
            return true;
    }
    return false;
}

void CamImportTable::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    // Emits only when the cell changes, not for each pixel. Moving onto empty space gives row and
    // column -1, which counts as one change and clears the hover.
    if (index.row() != m_hovered.row() || index.column() != m_hovered.column()) {
        m_hovered = index;
        emit SigHoverChanged(index);
    }
    BorvMultiSelectTable::mouseMoveEvent(event);
}

void CamImportTable::SlotViewportLeave()
{
    if (m_hovered.row() != -1 || m_hovered.column() != -1) {
        m_hovered = QModelIndex();
        emit SigHoverChanged(QModelIndex());
    }
}

void CamImportTable::SlotCloseEditor(QModelIndex Index)
{
    // The call is queued, so the editor may already be closed when it arrives.
    if (Index.isValid() && isPersistentEditorOpen(Index))
        closePersistentEditor(Index);
}

void CamImportTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    BorvMultiSelectTable::dataChanged(topLeft, bottomRight, roles);
    // Tests whether the changed range covers the switch column. A change of columns 0 to 5 does;
    // the recolouring of the quota cell touches column 5 only and therefore emits nothing.
    if (topLeft.column() <= COL_ENABLE_QUOTA && COL_ENABLE_QUOTA <= bottomRight.column())
        emit SigQuotaCheckChanged();
}
