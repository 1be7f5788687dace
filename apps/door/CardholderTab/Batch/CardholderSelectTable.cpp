#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"

#include <json/json.h>

#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStringList>

#include <functional>

#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectProxyModel.h"
#include "apps/door/DoorCardholder.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/WidgetUtils.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/itemview/ItemViewUtils.h"
#include "widget/panel/BorvHintPanel.h"

namespace CardholderSelectTableFile {

QIcon CheckIcon(int off, int offActive, int offDisabled, int on, int onActive, int onDisabled)
{
    QIcon icon;
    const auto add = [&icon](int key, QIcon::Mode mode, QIcon::State state) {
        icon.addPixmap(LoadSkinPixmap(CheckBoxSkinPath(key)), mode, state);
    };
    add(off, QIcon::Normal, QIcon::Off);
    add(off, QIcon::Selected, QIcon::Off);
    add(offActive, QIcon::Active, QIcon::Off);
    add(offDisabled, QIcon::Disabled, QIcon::Off);
    add(on, QIcon::Normal, QIcon::On);
    add(on, QIcon::Selected, QIcon::On);
    add(onActive, QIcon::Active, QIcon::On);
    add(onDisabled, QIcon::Disabled, QIcon::On);
    return icon;
}

bool IsChecked(const QModelIndex &cell)
{
    return cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable) &&
           cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

}  // namespace CardholderSelectTableFile

QPixmap GetCardholderIcon(const int &type)
{
    switch (type) {
        case CardholderSelectTable::ROW_CARDHOLDER:
            return QPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::TREE_WIDGET, SKIN_TREE_WIDGET::ICON_CARDHOLDER));
        case CardholderSelectTable::ROW_ALL_CARDHOLDERS:
            return QPixmap(
                GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::STW_ICON_ALL_CAM));
        default:
            VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_WARNING, "Profile type '%d' not handled, returning empty pixmap", type);
            return QPixmap();
    }
}

CardholderSelectTable::CardholderSelectTable(QWidget *parent, BorvGroupTable::TABLE_MODE mode, int srcCardholderId)
    : BorvGroupTable(parent, mode), m_srcCardholderId(srcCardholderId)
{
    InitIcon();
    InitModel();
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
    SetSortingEnabled(false, kSortKeyRole, {});
    GetEmptyWidget()->SetText(StrTable::LoadStr(StrTable::axis_access_controller_no_cardholder_available));
}

void CardholderSelectTable::InitIcon()
{
    using namespace SKIN_BORV_CHECK_BOX;
    using CardholderSelectTableFile::CheckIcon;
    m_editIcon = CheckIcon(CHECKBOX_NORMAL, CHECKBOX_NORMAL_HOVERED, CHECKBOX_NORMAL_DISABLED, CHECKBOX_CHECKED,
                           CHECKBOX_CHECKED_HOVERED, CHECKBOX_CHECKED_DISABLED);
    m_previewIcon = CheckIcon(CHECK_NORMAL, CHECK_NORMAL_HOVERED, CHECK_NORMAL_DISABLED, CHECK_CHECKED,
                              CHECK_CHECKED_HOVERED, CHECK_CHECKED_DISABLED);
    // One skin look-up per kind of row, not per row.
    m_rowIcons[ROW_CARDHOLDER] = GetCardholderIcon(ROW_CARDHOLDER);
    m_rowIcons[ROW_ALL_CARDHOLDERS] = GetCardholderIcon(ROW_ALL_CARDHOLDERS);
}

void CardholderSelectTable::InitModel()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHeaderData(0, Qt::Horizontal, StrTable::LoadStr(StrTable::axis_access_controller_cardholder),
                           Qt::DisplayRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::AlignLeft), Qt::TextAlignmentRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, StrTable::LoadStr(StrTable::vtry_common_common_apply),
                           Qt::DisplayRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_editIcon, Qt::DecorationRole);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    setModel(m_model);
}

QSortFilterProxyModel *CardholderSelectTable::GetProxyModel()
{
    if (!m_pProxyModel) {
        m_pProxyModel = new CardholderSelectProxyModel(this);
    }
    return m_pProxyModel;
}

void CardholderSelectTable::SetDsCardholderData(const QMap<int, QList<QMap<int, QVariant>>> &cardholders)
{
    // Built with the proxy detached: one reset instead of an insertion through the proxy and the
    // view per row.
    QSortFilterProxyModel *proxy = GetProxyModel();
    proxy->setSourceModel(nullptr);
    m_model->removeRows(0, m_model->rowCount());
    m_flattened = false;
    BorvServerList *servers = GlobalStore::GetServerList();
    for (auto it = cardholders.cbegin(); it != cardholders.cend(); ++it) {
        const QString name = servers ? servers->GetServerInfo(it.key()).GetName() : QString();
        QStandardItem *server = m_model->itemFromIndex(AddGroup(name));
        AddDsCardholder(server, it.value());
    }
    proxy->setSourceModel(m_model);
    ApplyColumnWidths();
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex server = m_model->index(row, 0);
        const QModelIndex all = m_model->index(0, 0, server);
        if (all.isValid()) {
            setExpanded(proxy->mapFromSource(all), true);
        }
    }
    if (m_model->rowCount() > 0) {
        setExpanded(proxy->mapFromSource(m_model->index(0, 0)), true);
    }
    UpdateEmptyStyle();
}

void CardholderSelectTable::AddDsCardholder(QStandardItem *server, const QList<QMap<int, QVariant>> &cardholders)
{
    QMap<int, QVariant> allMap;
    allMap.insert(DoorCardholder::NAME, StrTable::LoadStr(StrTable::axis_access_controller_all_cardholders));
    allMap.insert(DoorCardholder::ID, -1);
    QStandardItem *all = AddCardholder(server, allMap, ROW_ALL_CARDHOLDERS);
    for (const QMap<int, QVariant> &map : cardholders) {
        AddCardholder(all, map, ROW_CARDHOLDER);
    }
}

QStandardItem *CardholderSelectTable::AddCardholder(QStandardItem *parent, const QMap<int, QVariant> &map, int type)
{
    if (parent->columnCount() < 2) {
        parent->setColumnCount(2);
    }
    const bool blocked = m_model->blockSignals(true);
    auto *name = new QStandardItem;
    name->setEditable(false);
    if (type == ROW_CARDHOLDER) {
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            name->setData(it.value(), it.key());
        }
    }
    const QString text = map.value(DoorCardholder::NAME).toString();
    name->setData(text, Qt::DisplayRole);
    name->setData(type, kTypeRole);
    name->setData(type == ROW_ALL_CARDHOLDERS ? -1 : map.value(DoorCardholder::ID).toInt(), DoorCardholder::ID);
    name->setData(text, kSortKeyRole);
    name->setData(int(Qt::AlignLeft), Qt::TextAlignmentRole);
    name->setData(m_rowIcons[type == ROW_ALL_CARDHOLDERS ? 1 : 0], Qt::DecorationRole);
    // Left editable: the header's box ticks the editable check cells.
    auto *apply = new QStandardItem;
    apply->setData(GetCheckIcon(m_Mode), Qt::DecorationRole);
    apply->setData(int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    apply->setData(int(Qt::Unchecked), Qt::CheckStateRole);
    apply->setData(type, kTypeRole);
    apply->setData(0, kSortKeyRole);
    apply->setFlags(apply->flags() | Qt::ItemIsUserCheckable);
    m_model->blockSignals(blocked);
    parent->appendRow({name, apply});
    return name;
}

void CardholderSelectTable::ToggleCheck(QAbstractItemModel *model, QModelIndex index)
{
    BorvGroupTable::ToggleCheck(model, index);
    if (index.column() != kApplyColumn || !(index.flags() & Qt::ItemIsUserCheckable) || m_Mode != MODE_EDIT) {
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
    if (m_flattened) {
        SyncFlatAllRows();
    }
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
    viewport()->update();
}

void CardholderSelectTable::SyncFlatAllRows()
{
    // While flattened the "All cardholders" rows hold no rows of their own: each is ticked when
    // every cardholder of its server is, so that a mode switch reads a true tick.
    const bool blocked = m_model->blockSignals(true);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex server = m_model->index(row, 0);
        bool any = false;
        bool all = true;
        for (int child = 1; child < m_model->rowCount(server); ++child) {
            if (m_model->index(child, 0, server).data(kTypeRole).toInt() != ROW_CARDHOLDER) {
                continue;
            }
            any = true;
            if (!CardholderSelectTableFile::IsChecked(m_model->index(child, kApplyColumn, server))) {
                all = false;
                break;
            }
        }
        const QModelIndex allCell = m_model->index(0, kApplyColumn, server);
        if (allCell.isValid()) {
            const int state = any && all ? Qt::Checked : Qt::Unchecked;
            m_model->setData(allCell, state, Qt::CheckStateRole);
            m_model->setData(allCell, state, Qt::UserRole);
        }
    }
    m_model->blockSignals(blocked);
}

void CardholderSelectTable::CheckAllRecursive(int column, const QModelIndex &index, int state)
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
    m_model->setData(source, state, Qt::UserRole);
    m_model->blockSignals(blocked);
}

int CardholderSelectTable::UpdateCheckRecursive(QAbstractItemModel *model, const QModelIndex &index)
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
    if (source.isValid() && (source.flags() & Qt::ItemIsUserCheckable)) {
        const bool blocked = m_model->blockSignals(true);
        m_model->setData(source, state, Qt::CheckStateRole);
        m_model->setData(source, state, Qt::UserRole);
        m_model->blockSignals(blocked);
        if (state == Qt::Checked && model == this->model()) {
            collapse(first);
        }
        update(cell);
    }
    return state;
}

void CardholderSelectTable::UpdateMode()
{
    if (m_Mode != MODE_EDIT && m_Mode != MODE_PREVIEW) {
        VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_WARNING, "Unhandled mode '%d' in update mode", int(m_Mode));
        return;
    }
    UpdateModeIcons();
    auto *proxy = static_cast<BorvGroupProxyModel *>(GetProxyModel());
    if (m_Mode == MODE_EDIT) {
        // Every row shows before the cardholders go back under "All cardholders": its tick is
        // recomputed over all of them, not over the ticked ones that preview showed.
        proxy->SetFilterChecked(false, kApplyColumn);
        UpdateAllCardholderTree();
    } else {
        UpdateAllCardholderTree();
        proxy->SetFilterChecked(true, kApplyColumn);
    }
    UpdateEmptyStyle();
}

void CardholderSelectTable::UpdateModeIcons()
{
    const QIcon &icon = GetCheckIcon(m_Mode);
    const bool blocked = m_model->blockSignals(true);
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex cell = m_model->index(row, kApplyColumn, parent);
            if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable)) {
                m_model->setData(cell, icon, Qt::DecorationRole);
            }
            walk(m_model->index(row, 0, parent));
        }
    };
    walk(QModelIndex());
    m_model->blockSignals(blocked);
    m_model->setHeaderData(kApplyColumn, Qt::Horizontal, m_Mode == MODE_EDIT ? m_editIcon : QIcon(),
                           Qt::DecorationRole);
    viewport()->update();
}

void CardholderSelectTable::UpdateAllCardholderTree()
{
    const QModelIndex server = m_model->index(0, 0);
    const QModelIndex all = m_model->index(0, kApplyColumn, server);
    if (!all.isValid() || all.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
        return;
    }
    // While a condition is in use the rows stay up at the server.
    const auto *proxy = static_cast<CardholderSelectProxyModel *>(GetProxyModel());
    SetEntryAllFlatten(m_Mode == MODE_PREVIEW || !proxy->GetBatchFilterParams().IsNoFilter());
}

void CardholderSelectTable::SetEntryAllFlatten(bool flatten)
{
    if (flatten == m_flattened) {
        return;
    }
    m_flattened = flatten;
    // The rows move with the proxy detached: one reset instead of a removal and an insertion
    // through the proxy and the view per cardholder. The expanded states are kept across it.
    SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    QSortFilterProxyModel *proxy = GetProxyModel();
    const bool attached = model() == proxy;
    if (attached) {
        proxy->setSourceModel(nullptr);
    }
    QList<QStandardItem *> allRows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem *server = m_model->item(row, 0);
        QStandardItem *all = server ? server->child(0, 0) : nullptr;
        if (!all) {
            continue;
        }
        if (flatten) {
            ReparentCardholder(all, server, 1);
        } else {
            ReparentCardholder(server, all, 0);
            allRows.append(all);
        }
    }
    if (attached) {
        proxy->setSourceModel(m_model);
        ApplyColumnWidths();
    }
    RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    for (QStandardItem *all : allRows) {
        UpdateAllRowExpansion(all);
    }
}

void CardholderSelectTable::UpdateAllRowExpansion(QStandardItem *allRow)
{
    UpdateCheckRecursive(m_model, allRow->index());
    QAbstractItemModel *view = model();
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view);
    const QModelIndex mapped = proxy ? proxy->mapFromSource(allRow->index()) : allRow->index();
    const QModelIndex cell = m_model->index(allRow->row(), kApplyColumn, allRow->parent()->index());
    if (mapped.isValid()) {
        setExpanded(mapped, cell.data(Qt::CheckStateRole).toInt() != Qt::Checked);
    }
}

void CardholderSelectTable::ReparentCardholder(QStandardItem *from, QStandardItem *to, int position)
{
    int count = 0;
    int first = -1;
    for (int row = 0; row < from->rowCount(); ++row) {
        QStandardItem *child = from->child(row, 0);
        if (child && child->data(kTypeRole).isValid() && child->data(kTypeRole).toInt() == ROW_CARDHOLDER) {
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
    // The cardholders are one block: taken from its end, so that no row before them shifts.
    QList<QList<QStandardItem *>> rows;
    rows.reserve(count);
    for (int i = first + count - 1; i >= first; --i) {
        rows.prepend(from->takeRow(i));
    }
    for (int i = 0; i < count; ++i) {
        to->insertRow(position + i, rows.at(i));
    }
}

void CardholderSelectTable::UpdateBatchFilterParams(const CardholderBatchFilterParams &params)
{
    auto *proxy = qobject_cast<CardholderSelectProxyModel *>(GetProxyModel());
    if (!proxy) {
        VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_ERROR, "Proxy model for cam select table is not CamSelectProxyModel");
        return;
    }
    if (params.IsNoFilter()) {
        SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        proxy->UpdateBatchFilterParams(params);
        RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        // Preview of a part keeps the cardholders up at the server.
        const QModelIndex all = m_model->index(0, kApplyColumn, m_model->index(0, 0));
        if (m_Mode == MODE_EDIT || CardholderSelectTableFile::IsChecked(all)) {
            SetEntryAllFlatten(false);
        }
    } else {
        SetEntryAllFlatten(true);
        SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
        proxy->UpdateBatchFilterParams(params);
        RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    }
    UpdateEmptyStyle();
    UpdateCheckRecursive(model(), QModelIndex());
    GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
}

int CardholderSelectTable::GetCardholderCount() const
{
    const QAbstractItemModel *view = model();
    int count = 0;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < view->rowCount(parent); ++row) {
            const QModelIndex item = view->index(row, 0, parent);
            const QVariant type = item.data(kTypeRole);
            if (type.isValid() && type.toInt() == ROW_CARDHOLDER) {
                ++count;
            }
            walk(item);
        }
    };
    walk(QModelIndex());
    return count;
}

bool CardholderSelectTable::IsNothingChecked()
{
    return GetCheckedCardholderIds().isEmpty();
}

QList<int> CardholderSelectTable::GetCheckedCardholderIds() const
{
    QList<int> ids;
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex item = m_model->index(row, 0, parent);
            if (item.data(kTypeRole).toInt() == ROW_CARDHOLDER && item.data(kTypeRole).isValid() &&
                CardholderSelectTableFile::IsChecked(m_model->index(row, kApplyColumn, parent))) {
                ids.append(item.data(DoorCardholder::ID).toInt());
            }
            walk(item);
        }
    };
    walk(QModelIndex());
    return ids;
}

void CardholderSelectTable::ExportToJson(Json::Value &value)
{
    QStringList texts;
    for (int id : GetCheckedCardholderIds()) {
        texts.append(QString::number(id));
    }
    value = texts.join(QLatin1Char(',')).toStdString();
}

void CardholderSelectTable::SlotExpandAll()
{
    BorvGroupTable::SlotExpandAll();
}

void CardholderSelectTable::SlotCollapseAll()
{
    QAbstractItemModel *view = model();
    for (int row = 0; row < view->rowCount(); ++row) {
        collapse(view->index(row, 0));
    }
}

void CardholderSelectTable::ApplyColumnWidths()
{
    setColumnWidth(0, int(float(width()) * 0.8f));
    setColumnWidth(kApplyColumn, int(float(width()) * 0.19f));
}

void CardholderSelectTable::resizeEvent(QResizeEvent *event)
{
    BorvGroupTable::resizeEvent(event);
    ApplyColumnWidths();
}

void CardholderSelectTable::showEvent(QShowEvent *event)
{
    BorvGroupTable::showEvent(event);
    if (m_firstShow) {
        m_firstShow = false;
        ApplyColumnWidths();
        GetHeaderView()->setSortIndicator(-1, Qt::AscendingOrder);
    }
}
