#include "apps/camera/batch/CamSelectTable.h"

#include <json/json.h>

#include <QMap>
#include <QResizeEvent>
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

namespace CamSelectTableFile {

void AddCheckImages(QIcon &icon, int off, int offActive, int offDisabled, int on, int onActive, int onDisabled)
{
    const auto add = [&icon](int key, QIcon::Mode mode, QIcon::State state) {
        icon.addPixmap(LoadSkinPixmap(CheckBoxSkinPath(key)), mode, state);
    };
    add(off, QIcon::Selected, QIcon::Off);
    add(offActive, QIcon::Active, QIcon::Off);
    add(offDisabled, QIcon::Disabled, QIcon::Off);
    add(on, QIcon::Normal, QIcon::On);
    add(on, QIcon::Selected, QIcon::On);
    add(onActive, QIcon::Active, QIcon::On);
    add(onDisabled, QIcon::Disabled, QIcon::On);
}

QIcon NormalOff(int key)
{
    QIcon icon;
    icon.addPixmap(LoadSkinPixmap(CheckBoxSkinPath(key)), QIcon::Normal, QIcon::Off);
    return icon;
}

}  // namespace CamSelectTableFile

CamSelectTable::CamSelectTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, const int &goldCamId)
    : BorvGroupTable(parent, mode), m_goldCamId(goldCamId)
{
    using namespace SKIN_BORV_CHECK_BOX;
    m_icons[0] = CamSelectTableFile::NormalOff(CHECKBOX_NORMAL);
    m_icons[1] = CamSelectTableFile::NormalOff(CHECK_NORMAL);
    m_icons[2] = CamSelectTableFile::NormalOff(TICKBOX_NORMAL);
    m_icons[3] = CamSelectTableFile::NormalOff(TICK_NORMAL);
    InitIcon();
    QAbstractItemDelegate *old = itemDelegate();
    m_pDelegate = new CamSelectTableDelegate(this);
    setItemDelegate(m_pDelegate);
    if (old) {
        old->deleteLater();
    }
    InitModel();
    SetupHeader();
    SetSortingEnabled(false, Qt::UserRole, {});
    GetEmptyWidget()->SetText(StrTable::LoadStr(StrTable::smartsearch_no_camera_available));
}

void CamSelectTable::InitIcon()
{
    using namespace SKIN_BORV_CHECK_BOX;
    using CamSelectTableFile::AddCheckImages;
    AddCheckImages(m_icons[0], CHECKBOX_NORMAL, CHECKBOX_NORMAL_HOVERED, CHECKBOX_NORMAL_DISABLED, CHECKBOX_CHECKED,
                   CHECKBOX_CHECKED_HOVERED, CHECKBOX_CHECKED_DISABLED);
    AddCheckImages(m_icons[1], CHECK_NORMAL, CHECK_NORMAL_HOVERED, CHECK_NORMAL_DISABLED, CHECK_CHECKED,
                   CHECK_CHECKED_HOVERED, CHECK_CHECKED_DISABLED);
    AddCheckImages(m_icons[2], TICKBOX_NORMAL, TICKBOX_NORMAL_HOVERED, TICKBOX_NORMAL_DISABLED, TICKBOX_TICKED,
                   TICKBOX_TICKED_HOVERED, TICKBOX_TICKED_DISABLED);
    AddCheckImages(m_icons[3], TICK_NORMAL, TICK_NORMAL_HOVERED, TICK_NORMAL_DISABLED, TICK_TICKED,
                   TICK_TICKED_HOVERED, TICK_TICKED_DISABLED);
}

void CamSelectTable::InitModel()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_cameras), Qt::DisplayRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply),
                           Qt::DisplayRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_icons[0], Qt::DecorationRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    setModel(m_model);
}

void CamSelectTable::SetupHeader()
{
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
}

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
    QMap<int, QList<CamProfileData>> byServer;
    for (const CamProfileData &record : CamList) {
        byServer[record.groupingId].append(record);
    }
    // Built with the proxy detached: one reset instead of an insertion through the proxy and the
    // view per row.
    QSortFilterProxyModel *proxy = GetProxyModel();
    proxy->setSourceModel(nullptr);
    QList<QStandardItem *> expandLater;
    BorvServerList *servers = GlobalStore::GetServerList();
    for (auto it = byServer.cbegin(); it != byServer.cend(); ++it) {
        const QString name = servers ? servers->GetServerInfo(it.key()).GetName() : QString();
        const QModelIndex group = AddGroup(name);
        QStandardItem *server = m_model->itemFromIndex(group);
        AddCrvCamera(server, it.value(), expandLater);
    }
    proxy->setSourceModel(m_model);
    // The reset gave the header its default section sizes.
    ApplyColumnWidths();
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    for (QStandardItem *item : expandLater) {
        setExpanded(proxy->mapFromSource(item->index()), true);
    }
    if (m_model->rowCount() > 0) {
        setExpanded(proxy->mapFromSource(m_model->index(0, 0)), true);
    }
    UpdateEmptyStyle();
}

void CamSelectTable::AddCrvCamera(QStandardItem *server, const QList<CamProfileData> &records,
                                  QList<QStandardItem *> &expandLater)
{
    QStandardItem *allCamNode = nullptr;
    for (const CamProfileData &record : records) {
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

QStandardItem *CamSelectTable::AddCamera(QStandardItem *parent, const CamProfileData &record)
{
    const DeviceRecord *device = nullptr;
    if (record.type == PROFILE_CAMERA) {
        auto found = m_devices.constFind(record.objId);
        if (found != m_devices.constEnd()) {
            device = &found.value();
            if (device->pocketlens) {
                return nullptr;
            }
        }
    }
    if (parent->columnCount() < 2) {
        parent->setColumnCount(2);
    }
    const bool blocked = m_model->blockSignals(true);
    auto *name = new QStandardItem;
    name->setEditable(false);
    // A server's all-cameras entry comes without a name of its own.
    const QString text = record.type == PROFILE_ALL_CAMERAS && record.objName.isEmpty()
                             ? StrTable::LoadStr(StrTable::vtry_common_common_all_cameras)
                             : record.objName;
    name->setData(text, Qt::EditRole);
    name->setData(text, kNameRole);
    name->setData(record.type, kTypeRole);
    name->setData(record.objId, kIdRole);
    if (record.type == PROFILE_CAMERA) {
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
    auto *apply = new QStandardItem;
    apply->setEditable(false);
    QIcon icon;
    int iconType = CHECK_ICON_FULL;
    GetCheckIcon(record.type, record.objId, icon, iconType);
    apply->setData(icon, Qt::DecorationRole);
    apply->setData(iconType, kCheckIconTypeRole);
    apply->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    apply->setData(int(Qt::Unchecked), Qt::CheckStateRole);
    apply->setData(0, kCheckSortRole);
    apply->setFlags(apply->flags() | Qt::ItemIsUserCheckable);
    m_model->blockSignals(blocked);
    parent->appendRow({name, apply});
    return name;
}

void CamSelectTable::GetCheckIcon(int type, int objId, QIcon &icon, int &iconType) const
{
    const int modeOffset = m_Mode == MODE_PREVIEW ? 1 : 0;
    iconType = CHECK_ICON_FULL;
    if (type == PROFILE_CAMERA) {
        const auto camera = m_devices.constFind(objId);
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
    const QModelIndexList hits =
        m_model->match(m_model->index(0, 0), kIdRole, objId, -1, Qt::MatchExactly | Qt::MatchRecursive);
    for (const QModelIndex &hit : hits) {
        if (hit.data(kTypeRole).toInt() == type) {
            return hit;
        }
    }
    return QModelIndex();
}

void CamSelectTable::ToggleCheck(QAbstractItemModel *model, QModelIndex index)
{
    BorvGroupTable::ToggleCheck(model, index);
    if (index.column() != kApplyColumn || !(index.flags() & Qt::ItemIsUserCheckable)) {
        return;
    }
    const int state = index.data(Qt::CheckStateRole).toInt();
    const QModelIndex first = index.sibling(index.row(), 0);
    if (model->rowCount(first) > 0) {
        setExpanded(first, state != Qt::Checked);
        CheckAllRecursive(kApplyColumn, first, state);
    } else {
        UpdateCheckRecursive(this->model(), QModelIndex());
    }
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
    viewport()->update();
}

void CamSelectTable::CheckAllRecursive(int column, const QModelIndex &index, int state)
{
    QAbstractItemModel *view = model();
    const QModelIndex first = index.sibling(index.row(), 0);
    for (int row = 0; row < view->rowCount(first); ++row) {
        CheckAllRecursive(column, view->index(row, 0, first), state);
    }
    const QModelIndex cell = index.sibling(index.row(), column);
    if (!cell.isValid()) {
        return;
    }
    // Written into the source with its signals blocked; one repaint follows.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view);
    const QModelIndex source = proxy ? proxy->mapToSource(cell) : cell;
    const bool blocked = m_model->blockSignals(true);
    m_model->setData(source, state, Qt::CheckStateRole);
    m_model->setData(source, state, kCheckSortRole);
    m_model->blockSignals(blocked);
}

int CamSelectTable::UpdateCheckRecursive(QAbstractItemModel *model, const QModelIndex &index)
{
    const QModelIndex first = index.isValid() ? index.sibling(index.row(), 0) : QModelIndex();
    const int rows = model->rowCount(first);
    if (rows == 0) {
        return index.sibling(index.row(), kApplyColumn).data(Qt::CheckStateRole).toInt();
    }
    bool all = true;
    bool anyCheckable = false;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model->index(row, 0, first);
        if (model->rowCount(child) > 0) {
            UpdateCheckRecursive(model, child);
        }
        const QModelIndex cell = child.sibling(row, kApplyColumn);
        if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable)) {
            anyCheckable = true;
            if (cell.data(Qt::CheckStateRole).toInt() != Qt::Checked) {
                all = false;
            }
        }
    }
    if (!index.isValid()) {
        return Qt::Unchecked;
    }
    const int state = all && anyCheckable ? Qt::Checked : Qt::Unchecked;
    const QModelIndex cell = index.sibling(index.row(), kApplyColumn);
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(model);
    const QModelIndex source = proxy ? proxy->mapToSource(cell) : cell;
    if (source.isValid()) {
        const bool blocked = m_model->blockSignals(true);
        m_model->setData(source, state, Qt::CheckStateRole);
        m_model->setData(source, state, kCheckSortRole);
        m_model->blockSignals(blocked);
        if (state == Qt::Checked && (source.flags() & Qt::ItemIsUserCheckable) && model == this->model()) {
            collapse(first);
        }
        update(cell);
    }
    return state;
}

void CamSelectTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    BorvGroupTable::dataChanged(topLeft, bottomRight, roles);
    if (topLeft != bottomRight || !topLeft.isValid() || topLeft.column() < kApplyColumn ||
        !(topLeft.flags() & Qt::ItemIsUserCheckable) || topLeft.model() != model()) {
        return;
    }
    const QModelIndex first = topLeft.sibling(topLeft.row(), 0);
    if (model()->rowCount(first) > 0) {
        setExpanded(first, topLeft.data(Qt::CheckStateRole).toInt() != Qt::Checked);
    }
}

void CamSelectTable::UpdateMode()
{
    if (m_Mode != MODE_EDIT && m_Mode != MODE_PREVIEW) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Unhandled mode '%d' in update mode", int(m_Mode));
        return;
    }
    UpdateModeIcons();
    auto *proxy = static_cast<BorvGroupProxyModel *>(GetProxyModel());
    if (m_Mode == MODE_EDIT) {
        // Every row shows before the cameras go back under their node: the node's tick is
        // recomputed over all its cameras, not over the ticked ones that preview showed.
        proxy->SetFilterChecked(false, kApplyColumn);
        UpdateAllCamTree();
    } else {
        UpdateAllCamTree();
        proxy->SetFilterChecked(true, kApplyColumn);
    }
    UpdateEmptyStyle();
}

void CamSelectTable::UpdateModeIcons()
{
    const int modeOffset = m_Mode == MODE_PREVIEW ? 1 : 0;
    const bool blocked = m_model->blockSignals(true);
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex item = m_model->index(row, 0, parent);
            const QModelIndex cell = m_model->index(row, kApplyColumn, parent);
            if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable)) {
                const int iconType = qBound(0, cell.data(kCheckIconTypeRole).toInt(), 1);
                m_model->setData(cell, m_icons[iconType * 2 + modeOffset], Qt::DecorationRole);
            }
            walk(item);
        }
    };
    walk(QModelIndex());
    m_model->blockSignals(blocked);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_Mode == MODE_EDIT ? m_icons[0] : QIcon(),
                           Qt::DecorationRole);
    viewport()->update();
}

void CamSelectTable::UpdateAllCamTree()
{
    const QModelIndex server = m_model->index(0, 0);
    const QModelIndex node = m_model->index(0, kApplyColumn, server);
    if (!node.isValid() || node.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
        return;
    }
    SetAllCamFlatten(m_Mode == MODE_PREVIEW);
}

void CamSelectTable::SetAllCamFlatten(bool flatten)
{
    if (flatten == m_flattened) {
        return;
    }
    m_flattened = flatten;
    // The rows move with the proxy detached: one reset instead of a removal and an insertion
    // through the proxy and the view per camera. The expanded state is kept across it.
    SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    QSortFilterProxyModel *proxy = GetProxyModel();
    const bool attached = model() == proxy;
    if (attached) {
        proxy->setSourceModel(nullptr);
    }
    QList<QStandardItem *> nodes;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *server = m_model->item(row, 0);
        QStandardItem *node = server ? server->child(0, 0) : nullptr;
        if (!node) {
            continue;
        }
        if (flatten) {
            ReparentNormalCam(node, server, 1);
        } else {
            ReparentNormalCam(server, node, 0);
            nodes.append(node);
        }
    }
    if (attached) {
        proxy->setSourceModel(m_model);
        ApplyColumnWidths();
    }
    RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    for (QStandardItem *node : nodes) {
        UpdateAllCamNodeExpansion(node);
    }
}

void CamSelectTable::UpdateAllCamNodeExpansion(QStandardItem *node)
{
    QAbstractItemModel *view = model();
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view);
    const QModelIndex mapped = proxy ? proxy->mapFromSource(node->index()) : node->index();
    if (mapped.isValid()) {
        UpdateCheckRecursive(view, mapped);
    }
    const QModelIndex cell = m_model->index(node->row(), kApplyColumn, node->parent()->index());
    const bool checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    if (mapped.isValid()) {
        setExpanded(mapped, !checked);
    }
}

void CamSelectTable::ReparentNormalCam(QStandardItem *from, QStandardItem *to, int position)
{
    int count = 0;
    int first = -1;
    for (int row = 0; row < from->rowCount(); ++row) {
        QStandardItem *child = from->child(row, 0);
        if (child && child->data(kTypeRole).isValid() && child->data(kTypeRole).toInt() == PROFILE_CAMERA) {
            if (first < 0) {
                first = row;
            }
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    if (to->columnCount() < 2) {
        to->setColumnCount(2);
    }
    // The cameras are one block: taken from its end, so that no row before them shifts.
    QList<QList<QStandardItem *>> rows;
    rows.reserve(count);
    for (int i = first + count - 1; i >= first; --i) {
        rows.prepend(from->takeRow(i));
    }
    for (int i = 0; i < count; ++i) {
        to->insertRow(position + i, rows.at(i));
    }
}

void CamSelectTable::UpdateBatchFilterParams(const CamBatchFilterParams &params)
{
    auto *proxy = qobject_cast<CamSelectProxyModel *>(GetProxyModel());
    if (!proxy) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Proxy model for cam select table is not CamSelectProxyModel");
        return;
    }
    if (params.IsNoFilter()) {
        SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        proxy->UpdateBatchFilterParams(params);
        RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        SetAllCamFlatten(false);
    } else {
        SetAllCamFlatten(true);
        SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        proxy->UpdateBatchFilterParams(params);
        RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    }
    UpdateEmptyStyle();
    UpdateCheckRecursive(model(), QModelIndex());
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
}

int CamSelectTable::GetCamCount() const
{
    const QAbstractItemModel *view = model();
    int count = 0;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < view->rowCount(parent); ++row) {
            const QModelIndex item = view->index(row, 0, parent);
            const QVariant type = item.data(kTypeRole);
            if (type.isValid() && type.toInt() != PROFILE_ALL_CAMERAS) {
                ++count;
            }
            walk(item);
        }
    };
    walk(QModelIndex());
    return count;
}

bool CamSelectTable::IsNothingChecked()
{
    return IsNothingCheckedRecursive(QModelIndex(), kApplyColumn);
}

void CamSelectTable::ExportToJson(Json::Value &value)
{
    QList<int> cameras;
    QList<int> groups;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex item = m_model->index(row, 0, parent);
            const QModelIndex cell = m_model->index(row, kApplyColumn, parent);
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
    return ::GetCamIconToolTip(index.data(kTypeRole).toInt(), index.data(kDeviceTypeRole).toInt(),
                               index.data(kStatusRole).toInt());
}

QString CamSelectTable::GetTextToolTip(const QModelIndex &index)
{
    if (index.column() != 0) {
        return QString();
    }
    const QString name = index.data(Qt::DisplayRole).toString();
    if (!index.data(kStatusRole).isValid()) {
        return name;
    }
    return QStringLiteral("%1 (%2)").arg(name, NotifyUtils::StatusToString(index.data(kStatusRole).toInt()));
}

void CamSelectTable::SlotExpandAll()
{
    BorvGroupTable::SlotExpandAll();
    QAbstractItemModel *view = model();
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < view->rowCount(parent); ++row) {
            const QModelIndex item = view->index(row, 0, parent);
            if (item.data(kTypeRole).isValid() && item.data(kTypeRole).toInt() == PROFILE_ALL_CAMERAS) {
                setExpanded(item, item.sibling(row, kApplyColumn).data(Qt::CheckStateRole).toInt() != Qt::Checked);
            }
            walk(item);
        }
    };
    walk(QModelIndex());
}

void CamSelectTable::SlotCollapseAll()
{
    QAbstractItemModel *view = model();
    for (int row = 0; row < view->rowCount(); ++row) {
        collapse(view->index(row, 0));
    }
}

void CamSelectTable::ApplyColumnWidths()
{
    setColumnWidth(0, int(float(width()) * 0.8f));
    setColumnWidth(kApplyColumn, int(float(width()) * 0.19f));
}

void CamSelectTable::resizeEvent(QResizeEvent *event)
{
    BorvGroupTable::resizeEvent(event);
    ApplyColumnWidths();
}

void CamSelectTable::showEvent(QShowEvent *event)
{
    BorvGroupTable::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        ApplyColumnWidths();
        GetHeaderView()->setSortIndicator(-1, Qt::AscendingOrder);
    }
}
