/*
 * Builds the tree in which cardholders are ticked for a batch edit and reads the ticks back.
 * SetDsCardholderData fills the source model server by server, and each row carries its kind, id
 * and sort key as item roles. The filter parameters live in the proxy model, which decides only
 * what is shown. The ticks are collected by walking the source model, so a ticked row counts even
 * while the filter hides it; both the export and the "nothing checked" test rest on that walk.
 */
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"

#include <json/json.h>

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
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/panel/BorvHintPanel.h"

namespace CardholderSelectTableFile {

// A cell that cannot be ticked by the user counts as unticked whatever its check role holds, and
// so does a partly checked one, since only Qt::Checked passes.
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
    : BorvBatchSelectTable(parent, mode, {kTypeRole, ROW_CARDHOLDER, ROW_ALL_CARDHOLDERS, kSortKeyRole}),
      m_srcCardholderId(srcCardholderId),
      m_editIcon(EditCheckIcon()),
      m_previewIcon(PreviewCheckIcon())
{
    // One skin look-up per kind of row, not per row.
    m_rowIcons[ROW_CARDHOLDER] = GetCardholderIcon(ROW_CARDHOLDER);
    // The array index is the ROW_TYPE value itself, so a new row type needs a larger m_rowIcons
    // and a new choice in AddCardholder.
    m_rowIcons[ROW_ALL_CARDHOLDERS] = GetCardholderIcon(ROW_ALL_CARDHOLDERS);
    MakeModel(StrTable::axis_access_controller_cardholder, m_editIcon);
    GetHeaderView()->SetColumnHeaderCheckable(kApplyColumn);
    SetSortingEnabled(false, kSortKeyRole, {});
    GetEmptyWidget()->SetText(StrTable::LoadStr(StrTable::axis_access_controller_no_cardholder_available));
}

// Created on the first call and owned by the table; later calls return the same object, which
// keeps the stored filter parameters.
QSortFilterProxyModel *CardholderSelectTable::GetProxyModel()
{
    if (!m_pProxyModel) {
        m_pProxyModel = new CardholderSelectProxyModel(this);
    }
    return m_pProxyModel;
}

void CardholderSelectTable::SetDsCardholderData(const QMap<int, QList<QMap<int, QVariant>>> &cardholders)
{
    BeginFill(true);
    QList<QStandardItem *> allRows;
    BorvServerList *servers = GlobalStore::GetServerList();
    for (auto it = cardholders.cbegin(); it != cardholders.cend(); ++it) {
        // Without a server list the group still appears, with an empty name, so its cardholders
        // are not dropped.
        const QString name = servers ? servers->GetServerInfo(it.key()).GetName() : QString();
        QStandardItem *server = m_model->itemFromIndex(AddGroup(name));
        allRows.append(AddDsCardholder(server, it.value()));
    }
    // EndFill gets the "All cardholders" rows, one per server, and not the server rows above them.
    EndFill(allRows);
}

QStandardItem *CardholderSelectTable::AddDsCardholder(QStandardItem *server,
                                                      const QList<QMap<int, QVariant>> &cardholders)
{
    // The "All cardholders" row goes through the same AddCardholder as a person, from a map made
    // up here; the cardholders are then hung below it, not below the server row.
    QMap<int, QVariant> allMap;
    allMap.insert(DoorCardholder::NAME, StrTable::LoadStr(StrTable::axis_access_controller_all_cardholders));
    allMap.insert(DoorCardholder::ID, -1);
    QStandardItem *all = AddCardholder(server, allMap, ROW_ALL_CARDHOLDERS);
    for (const QMap<int, QVariant> &map : cardholders) {
        AddCardholder(all, map, ROW_CARDHOLDER);
    }
    return all;
}

QStandardItem *CardholderSelectTable::AddCardholder(QStandardItem *parent, const QMap<int, QVariant> &map, int type)
{
    if (parent->columnCount() < 2) {
        parent->setColumnCount(2);
    }
    const bool blocked = m_model->blockSignals(true);
    auto *name = new QStandardItem;
    name->setEditable(false);
    // The cardholder's roles go in first and the table's own after them. kTypeRole (256 + 40 =
    // 296) and kSortKeyRole (256 + 29 = 285) lie outside 257 to 284, so neither overwrites a
    // cardholder field.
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
    QStandardItem *apply = MakeApplyCell(GetCheckIcon(m_Mode));
    apply->setData(type, kTypeRole);
    // The earlier blocking state returns before the row is appended: the views and the proxy learn
    // of the row from the model's insertion signals, unless the caller had blocked them already.
    m_model->blockSignals(blocked);
    parent->appendRow({name, apply});
    return name;
}

QIcon CardholderSelectTable::ModeIcon(const QModelIndex &) const
{
    return GetCheckIcon(m_Mode);
}

// Reads the member directly because GetProxyModel is not const and would create the proxy. No
// proxy yet means no filter.
bool CardholderSelectTable::IsFilterInUse() const
{
    const auto *proxy = static_cast<const CardholderSelectProxyModel *>(m_pProxyModel);
    return proxy && !proxy->GetBatchFilterParams().IsNoFilter();
}

void CardholderSelectTable::UpdateBatchFilterParams(const CardholderBatchFilterParams &params)
{
    auto *proxy = qobject_cast<CardholderSelectProxyModel *>(GetProxyModel());
    if (!proxy) {
        VTRY_LOG(LOG_CATEG_DOOR, LOG_LEVEL_ERROR, "Proxy model for cam select table is not CamSelectProxyModel");
        return;
    }
    // The flag describes the new parameters, while IsFilterInUse goes on reporting the old ones
    // until the lambda has run. The lambda holds params by reference, so it must not be kept
    // beyond this call.
    ApplyFilter(params.IsNoFilter(), [proxy, &params] { proxy->UpdateBatchFilterParams(params); });
}

int CardholderSelectTable::GetCardholderCount() const
{
    return CountShownRows();
}

// Only cardholder rows count: a ticked "All cardholders" row with nobody under it still gives
// true.
bool CardholderSelectTable::IsNothingChecked()
{
    return GetCheckedCardholderIds().isEmpty();
}

QList<int> CardholderSelectTable::GetCheckedCardholderIds() const
{
    QList<int> ids;
    // Depth first, a row before its children, which yields the ids in the tree's order from top to
    // bottom.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex item = m_model->index(row, 0, parent);
            // The isValid test is needed because ROW_CARDHOLDER is 0 and a missing role also
            // converts to 0; without it a row with no type would pass as a cardholder.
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

// Replaces value with one string, not an array: ticked ids 3 and 7 give "3,7", and no tick gives
// an empty string.
void CardholderSelectTable::ExportToJson(Json::Value &value)
{
    QStringList texts;
    for (int id : GetCheckedCardholderIds()) {
        texts.append(QString::number(id));
    }
    value = texts.join(QLatin1Char(',')).toStdString();
}
