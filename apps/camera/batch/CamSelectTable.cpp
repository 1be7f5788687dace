/*
 * Builds, filters and exports a tick tree of cameras and camera groups. Refresh asks the loader
 * for the profile; on success SlotAddCamera copies the store's device data into m_devices, sorts
 * the records by server and fills the source model through AddCrvCamera and AddCamera. The roles
 * written there are what the proxy's filter, the tooltips, FindEntry and ExportToJson read later.
 * The device data must be loaded before the rows are made, since the phone-camera check, the
 * vendor and model roles and the choice of tick icon rest on it.
 */
#include "apps/camera/batch/CamSelectTable.h"

#include <json/json.h>

#include <QMap>
#include <QStandardItemModel>

#include "apps/camera/batch/CamSelectProxyModel.h"
#include "apps/camera/batch/CamSelectTableDelegate.h"
#include "apps/camera/webapi/ProfileLoader.h"
#include "core/JournalSender.h"
#include "player/camera/CamBatchFilterParams.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/itemview/ItemViewUtils.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

CamSelectTable::CamSelectTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, const int &goldCamId)
    : BorvBatchSelectTable(parent, mode, {kTypeRole, PROFILE_CAMERA, PROFILE_ALL_CAMERAS, kCheckSortRole}),
      m_goldCamId(goldCamId)
{
    // The order is an index rule that GetCheckIcon and ModeIcon count on: icon type times 2, plus
    // 1 in preview mode. The partial icon in preview mode is thus 1 * 2 + 1 = 3.
    m_icons[0] = EditCheckIcon();
    m_icons[1] = PreviewCheckIcon();
    m_icons[2] = PartialEditCheckIcon();
    m_icons[3] = PartialPreviewCheckIcon();
    // setItemDelegate neither owns nor deletes the delegate it replaces, so the old one is fetched
    // first and released after the swap. deleteLater leaves the deletion to the event loop.
    QAbstractItemDelegate *old = itemDelegate();
    m_pDelegate = new CamSelectTableDelegate(this);
    setItemDelegate(m_pDelegate);
    if (old) {
        old->deleteLater();
    }
    MakeModel(StrTable::vtry_common_cameras, m_icons[0]);
    SetupHeader();
    SetSortingEnabled(false, Qt::UserRole, {});
    GetEmptyWidget()->SetText(StrTable::LoadStr(StrTable::smartsearch_no_camera_available));
}

void CamSelectTable::SetupHeader()
{
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
}

// Creates the filter model on first use and returns the same one from then on. Code that reads
// m_pProxyModel directly, as IsFilterInUse does, has to allow for null.
QSortFilterProxyModel *CamSelectTable::GetProxyModel()
{
    if (!m_pProxyModel) {
        m_pProxyModel = new CamSelectProxyModel(this);
    }
    return m_pProxyModel;
}

ProfileLoader *CamSelectTable::GetProfileLoader()
{
    if (!m_loader) {
        m_loader = new ProfileLoader(this);
        // Slots run in the order they were connected: SigRefreshed goes out before SlotAddCamera
        // fills the rows and before the message box opens. A directly connected listener therefore
        // still finds the rows of the earlier load.
        connect(m_loader, &ProfileLoader::SigRefreshSuccess, this, &CamSelectTable::SigRefreshed);
        connect(m_loader, &ProfileLoader::SigRefreshFailed, this, &CamSelectTable::SigRefreshed);
        connect(m_loader, &ProfileLoader::SigRefreshSuccess, this, &CamSelectTable::SlotAddCamera);
        connect(m_loader, &ProfileLoader::SigRefreshFailed, this, &CamSelectTable::SlotShowMsgWidget);
    }
    return m_loader;
}

void CamSelectTable::Refresh()
{
    emit SigBeforeRefresh();
    GetProfileLoader()->Refresh();
}

void CamSelectTable::SlotShowMsgWidget(QString strMsg)
{
    BorvMsgWidget::ShowMsgBox(this, strMsg, ICON_TYPE_NONE, MSG_BTNS_OK);
}

// Sorts the known statuses into editable and not editable. A status in neither list is logged and
// counts as not editable, so its cameras stay out of the tree until it is added here.
bool CamSelectTable::IsCamEditable(int status)
{
    switch (status) {
        case 1:
        case 3:
        case 7:
        case 15:
        case 16:
        case 17:
        case 18:
            return true;
        case -1:
        case 0:
        case 2:
        case 4:
        case 5:
        case 6:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            return false;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled cam status '%d'", status);
            return false;
    }
}

void CamSelectTable::LoadDeviceRecords()
{
    // One pass over the store instead of a search of it per camera.
    m_devices.clear();
    const BorvSrcInfo &all = GlobalStore::GetSrcList()->GetAllServerSrc();
    m_devices.reserve(all.cameras.size());
    for (const BorvDevInfo &camera : all.cameras) {
        // The first entry of an id wins; a later one with the same id is dropped.
        if (m_devices.contains(camera.id)) {
            continue;
        }
        DeviceRecord record;
        record.vendor = camera.vendor;
        record.model = camera.model;
        record.firmware = camera.firmware;
        record.pocketlens = camera.IsPocketlens();
        m_devices.insert(camera.id, record);
    }
}

void CamSelectTable::SlotAddCamera(QList<CamProfileData> CamList)
{
    LoadDeviceRecords();
    // The map gives the ascending server order and keeps the list order within a server. Records
    // with grouping ids 3, 1, 3 become server 1 with one record, then server 3 with two.
    QMap<int, QList<CamProfileData>> byServer;
    for (const CamProfileData &record : CamList) {
        byServer[record.groupingId].append(record);
    }
    BeginFill(false);
    // Collects the all-cameras nodes during the fill, so that EndFill gets them together once
    // their cameras are in place.
    QList<QStandardItem *> expandLater;
    BorvServerList *servers = GlobalStore::GetServerList();
    for (auto it = byServer.cbegin(); it != byServer.cend(); ++it) {
        const QString name = servers ? servers->GetServerInfo(it.key()).GetName() : QString();
        const QModelIndex group = AddGroup(name);
        QStandardItem *server = m_model->itemFromIndex(group);
        AddCrvCamera(server, it.value(), expandLater);
    }
    EndFill(expandLater);
}

// Takes the records in list order. Cameras nest under the all-cameras node only if its record came
// before theirs, so the order of the list matters.
void CamSelectTable::AddCrvCamera(QStandardItem *server, const QList<CamProfileData> &records,
                                  QList<QStandardItem *> &expandLater)
{
    QStandardItem *allCamNode = nullptr;
    for (const CamProfileData &record : records) {
        // Both conditions hold for cameras only. Ids are unique only together with the type: a
        // camera group whose id equals the gold camera's stays in the tree, and so does a group of
        // any status.
        if (record.type == PROFILE_CAMERA && (record.objId == m_goldCamId || !IsCamEditable(record.status))) {
            continue;
        }
        switch (record.type) {
            case PROFILE_ALL_CAMERAS:
                if (QStandardItem *node = AddCamera(server, record)) {
                    allCamNode = node;
                    expandLater.append(node);
                }
                break;
            case PROFILE_CAMERA:
                AddCamera(allCamNode ? allCamNode : m_model->invisibleRootItem(), record);
                break;
            case PROFILE_CAM_GROUP:
                AddCamera(server, record);
                break;
            default:
                VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled caemra type '%d'", record.type);
                break;
        }
    }
}

// Makes the two cells of one entry, name and tick box, and appends them to parent. Returns the
// name item, which the caller uses as the parent of further rows, or null for a phone camera,
// which gets no row.
QStandardItem *CamSelectTable::AddCamera(QStandardItem *parent, const CamProfileData &record)
{
    const DeviceRecord *device = nullptr;
    if (record.type == PROFILE_CAMERA) {
        auto found = m_devices.constFind(record.objId);
        if (found != m_devices.constEnd()) {
            // Points into m_devices, which must not change until the row is done; the hash is
            // filled before the first row and only read during the fill.
            device = &found.value();
            if (device->pocketlens) {
                return nullptr;
            }
        }
    }
    if (parent->columnCount() < 2) {
        parent->setColumnCount(2);
    }
    // The earlier blocking state is put back before appendRow, so the new row is announced to the
    // proxy and the view unless the caller had blocked the signals itself.
    const bool blocked = m_model->blockSignals(true);
    auto *name = new QStandardItem;
    name->setEditable(false);
    // A server's all-cameras entry comes without a name of its own.
    const QString text = record.type == PROFILE_ALL_CAMERAS && record.objName.isEmpty()
                             ? StrTable::LoadStr(StrTable::vtry_common_common_all_cameras)
                             : record.objName;
    // QStandardItem keeps one value for the edit and display roles, so this is also the text that
    // the keyword filter and the tooltip read as DisplayRole.
    name->setData(text, Qt::EditRole);
    name->setData(text, kNameRole);
    name->setData(record.type, kTypeRole);
    name->setData(record.objId, kIdRole);
    if (record.type == PROFILE_CAMERA) {
        // A camera missing from the store is still listed, only without vendor and model;
        // GetCheckIcon then gives it the partial icon.
        if (device) {
            name->setData(device->vendor, kVendorRole);
            name->setData(device->model, kModelRole);
        } else {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Device info for cam id = '%d' not found, filter may not work",
                     record.objId);
        }
    }
    name->setData(record.deviceType, kDeviceTypeRole);
    name->setData(record.status, kStatusRole);
    // One skin look-up per kind of entry, not per row.
    const quint64 pixmapKey = (quint64(quint32(record.type)) << 40) ^ (quint64(quint32(record.deviceType)) << 20) ^
                              quint64(quint32(record.status));
    auto pixmap = m_pixmaps.find(pixmapKey);
    if (pixmap == m_pixmaps.end()) {
        pixmap = m_pixmaps.insert(pixmapKey, GetCamPixmap(record.type, record.deviceType, record.status));
    }
    name->setData(pixmap.value(), Qt::DecorationRole);
    name->setData(int(Qt::AlignLeft), Qt::TextAlignmentRole);
    QIcon icon;
    int iconType = CHECK_ICON_FULL;
    GetCheckIcon(record.type, record.objId, icon, iconType);
    QStandardItem *apply = MakeApplyCell(icon);
    apply->setData(iconType, kCheckIconTypeRole);
    m_model->blockSignals(blocked);
    parent->appendRow({name, apply});
    return name;
}

// Picks the tick icon for a new row. Groups and all-cameras nodes get the full one. A camera gets
// it only if vendor, model and firmware all equal the gold camera's: same vendor and model with
// another firmware gives the partial one.
void CamSelectTable::GetCheckIcon(int type, int objId, QIcon &icon, int &iconType) const
{
    const int modeOffset = m_Mode == MODE_PREVIEW ? 1 : 0;
    iconType = CHECK_ICON_FULL;
    if (type == PROFILE_CAMERA) {
        const auto camera = m_devices.constFind(objId);
        // If the gold camera itself is not in the store, there is nothing to compare with and each
        // camera gets the partial icon.
        const auto gold = m_devices.constFind(m_goldCamId);
        const bool same = camera != m_devices.constEnd() && gold != m_devices.constEnd() &&
                          camera->vendor == gold->vendor && camera->model == gold->model &&
                          camera->firmware == gold->firmware;
        iconType = same ? CHECK_ICON_FULL : CHECK_ICON_PARTIAL;
    }
    icon = m_icons[iconType * 2 + modeOffset];
}

QModelIndex CamSelectTable::FindEntry(int type, int objId) const
{
    // The -1 asks for all hits instead of the first: a camera and a group may share an id, so the
    // type has to be checked on each of them.
    const QModelIndexList hits =
        m_model->match(m_model->index(0, 0), kIdRole, objId, -1, Qt::MatchExactly | Qt::MatchRecursive);
    for (const QModelIndex &hit : hits) {
        if (hit.data(kTypeRole).toInt() == type) {
            return hit;
        }
    }
    return QModelIndex();
}

// Works out a cell's icon for the current mode from the stored icon type, so a change of mode
// needs no new comparison of devices. A cell without a stored type reads as 0, the full icon.
QIcon CamSelectTable::ModeIcon(const QModelIndex &cell) const
{
    const int iconType = qBound(0, cell.data(kCheckIconTypeRole).toInt(), 1);
    return m_icons[iconType * 2 + (m_Mode == MODE_PREVIEW ? 1 : 0)];
}

bool CamSelectTable::IsFilterInUse() const
{
    // Before the first GetProxyModel call there is no filter model, which counts as no filter in
    // use.
    const auto *proxy = static_cast<const CamSelectProxyModel *>(m_pProxyModel);
    return proxy && !proxy->GetBatchFilterParams().IsNoFilter();
}

void CamSelectTable::UpdateBatchFilterParams(const CamBatchFilterParams &params)
{
    auto *proxy = qobject_cast<CamSelectProxyModel *>(GetProxyModel());
    if (!proxy) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Proxy model for cam select table is not CamSelectProxyModel");
        return;
    }
    // The lambda holds params by reference, so it may run only while this call lasts; ApplyFilter
    // must not keep it for later.
    ApplyFilter(params.IsNoFilter(), [proxy, &params] { proxy->UpdateBatchFilterParams(params); });
}

int CamSelectTable::GetCamCount() const
{
    return CountShownRows();
}

bool CamSelectTable::IsNothingChecked()
{
    return IsNothingCheckedRecursive(QModelIndex(), kApplyColumn);
}

void CamSelectTable::ExportToJson(Json::Value &value)
{
    QList<int> cameras;
    QList<int> groups;
    // Walks the source model, not the proxy, so ticked rows that the filter hides are exported
    // too. A ticked all-cameras node adds no id of its own; the cameras below it are visited and
    // count by their own ticks. With cameras 4 and 9 and group 2 ticked, the texts are "4,9" and
    // "2".
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex item = m_model->index(row, 0, parent);
            const QModelIndex cell = m_model->index(row, kApplyColumn, parent);
            // Cells without a tick box are passed over, and a partly checked cell does not count
            // as ticked.
            if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable) &&
                cell.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                const int type = item.data(kTypeRole).toInt();
                if (type == PROFILE_CAMERA) {
                    cameras.append(item.data(kIdRole).toInt());
                } else if (type == PROFILE_CAM_GROUP) {
                    groups.append(item.data(kIdRole).toInt());
                }
            }
            walk(item);
        }
    };
    walk(QModelIndex());
    value["camIdList"] = Stringify(cameras, QStringLiteral(",")).toStdString();
    value["camGrpListId"] = Stringify(groups, QStringLiteral(",")).toStdString();
}

QString CamSelectTable::GetIconToolTip(const QModelIndex &index)
{
    if (index.column() != 0) {
        return QString();
    }
    // The leading :: calls the free function instead of looking for a member of that name.
    return ::GetCamIconToolTip(index.data(kTypeRole).toInt(), index.data(kDeviceTypeRole).toInt(),
                               index.data(kStatusRole).toInt());
}

QString CamSelectTable::GetTextToolTip(const QModelIndex &index)
{
    if (index.column() != 0) {
        return QString();
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    // AddCamera sets a status on each entry it makes; a row without one shows its plain name, with
    // no status in brackets.
    if (!index.data(kStatusRole).isValid()) {
        return name;
    }
    return QStringLiteral("%1 (%2)").arg(name, NotifyUtils::StatusToString(index.data(kStatusRole).toInt()));
}

void CamSelectTable::SlotExpandAll()
{
    // The base opens the rows first; the walk then closes the ticked all-cameras nodes. In the
    // reverse order the base call would open them again.
    BorvGroupTable::SlotExpandAll();
    // setExpanded takes indexes of the view's model, so the walk goes over model() and not over
    // m_model.
    QAbstractItemModel *view = model();
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < view->rowCount(parent); ++row) {
            const QModelIndex item = view->index(row, 0, parent);
            if (item.data(kTypeRole).isValid() && item.data(kTypeRole).toInt() == PROFILE_ALL_CAMERAS) {
                // Only a full tick closes the node; a partly checked one stays open, so the mixed
                // ticks below it can be seen.
                setExpanded(item, item.sibling(row, kApplyColumn).data(Qt::CheckStateRole).toInt() != Qt::Checked);
            }
            walk(item);
        }
    };
    walk(QModelIndex());
}
