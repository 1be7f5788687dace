#include "widget/itemview/BorvGroupTable.h"

#include <QMouseEvent>
#include <QStandardItemModel>
#include <algorithm>
#include <functional>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvGroupProxyModel.h"
#include "widget/itemview/BorvGroupTableDelegate.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/panel/BorvHintPanel.h"

BorvGroupTable::BorvGroupTable(QWidget *parent, TABLE_MODE mode) : BorvTreeView(parent, true), m_Mode(mode)
{
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setIconSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_ICON_SIZE));
    // The delegate indents column 0 itself.
    setIndentation(0);
    InitDelegate();
    InitHeader();
}

void BorvGroupTable::InitDelegate()
{
    m_pDelegate = new BorvGroupTableDelegate(this);
    setItemDelegate(m_pDelegate);
}

void BorvGroupTable::InitHeader()
{
    m_pHeader =
        new CamBatchSearchHeaderView(Qt::Horizontal, this, CamBatchSearchHeaderView::HEADER_MODEL_TREE);
    setHeader(m_pHeader);
    m_pHeader->setIconSize(iconSize());
}

QString BorvGroupTable::GetIconToolTip(const QModelIndex &)
{
    return QString();
}

QString BorvGroupTable::GetTextToolTip(const QModelIndex &)
{
    return QString();
}

QSortFilterProxyModel *BorvGroupTable::GetProxyModel()
{
    if (!m_pProxyModel) {
        m_pProxyModel = new BorvGroupProxyModel(this);
        m_pProxyModel->setDynamicSortFilter(false);
        m_pProxyModel->setSortCaseSensitivity(Qt::CaseInsensitive);
        m_pProxyModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    }
    return m_pProxyModel;
}

void BorvGroupTable::SetSortingEnabled(bool enable, int role, const QList<int> &unsortableColumns)
{
    QStandardItemModel *source = GetSourceModel();
    if (!source) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Source model is null, set sort enable abort");
        return;
    }
    setSortingEnabled(enable);
    QSortFilterProxyModel *proxy = GetProxyModel();
    if (model() != proxy) {
        // The subclass keeps owning its model: the proxy only reads it.
        proxy->setSourceModel(source);
        setModel(proxy);
    }
    proxy->setSortRole(enable ? role : int(Qt::UserRole));
    for (int column : unsortableColumns) {
        source->setHeaderData(column, Qt::Horizontal, BORV_MARKER_UNSORTABLE, BORV_ROLE_UNSORTABLE);
    }
}

QModelIndex BorvGroupTable::AddGroup(const QString &title)
{
    QStandardItemModel *source = GetSourceModel();
    const int row = source->rowCount();
    source->insertRow(row);
    const QModelIndex group = source->index(row, 0);
    source->setData(group, title, Qt::EditRole);
    source->setData(group, int(Qt::AlignLeft), Qt::TextAlignmentRole);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    source->setData(group, bold, Qt::FontRole);
    return group;
}

void BorvGroupTable::ToggleCheck(QAbstractItemModel *model, QModelIndex index)
{
    const int state = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    model->setData(index, state, Qt::CheckStateRole);
    model->setData(index, state, Qt::UserRole);
}

void BorvGroupTable::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        return;
    }
    if (index.parent().isValid()) {
        BorvTreeView::mousePressEvent(event);
        if (m_Mode == MODE_EDIT && (index.flags() & Qt::ItemIsUserCheckable)) {
            ToggleCheck(model(), index);
        }
        return;
    }
    // A group row opens or closes and is never selected.
    const QModelIndex first = index.sibling(index.row(), 0);
    setExpanded(first, !isExpanded(first));
}

void BorvGroupTable::SlotExpandAll()
{
    SetExpandedRecursive(model(), QModelIndex(), true);
}

void BorvGroupTable::SlotCollapseAll()
{
    SetExpandedRecursive(model(), QModelIndex(), false);
}

void BorvGroupTable::SetExpandedRecursive(QAbstractItemModel *model, QModelIndex index, const bool &expanded)
{
    if (!model || model->rowCount(index) == 0) {
        return;
    }
    for (int row = 0; row < model->rowCount(index); ++row) {
        SetExpandedRecursive(model, model->index(row, 0, index), expanded);
    }
    if (index.isValid()) {
        setExpanded(index, expanded);
    }
}

QModelIndex BorvGroupTable::ViewIndex(const QModelIndex &source)
{
    if (m_pProxyModel && model() == m_pProxyModel) {
        return m_pProxyModel->mapFromSource(source);
    }
    return source;
}

void BorvGroupTable::SaveExpandedStateRecursive(const QModelIndex &index, const int &role)
{
    QStandardItemModel *source = GetSourceModel();
    for (int row = 0; row < source->rowCount(index); ++row) {
        SaveExpandedStateRecursive(source->index(row, 0, index), role);
    }
    const QModelIndex mapped = ViewIndex(index);
    if (index.isValid() && mapped.isValid()) {
        source->setData(index, isExpanded(mapped), role);
    }
}

void BorvGroupTable::RestoreExpandedStateRecursive(const QModelIndex &index, const int &role)
{
    QStandardItemModel *source = GetSourceModel();
    for (int row = 0; row < source->rowCount(index); ++row) {
        RestoreExpandedStateRecursive(source->index(row, 0, index), role);
    }
    const QVariant saved = index.data(role);
    const QModelIndex mapped = ViewIndex(index);
    if (index.isValid() && saved.canConvert<bool>() && mapped.isValid()) {
        setExpanded(mapped, saved.toBool());
    }
}

void BorvGroupTable::SwitchMode(TABLE_MODE mode)
{
    if (mode == m_Mode) {
        return;
    }
    m_Mode = mode;
    SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    UpdateMode();
    RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
}

void BorvGroupTable::SlotUpdateFilter(const QString &strFitlerText)
{
    SaveExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
    QSortFilterProxyModel *proxy = GetProxyModel();
    proxy->setFilterFixedString(strFitlerText);
    const int rows = proxy->rowCount();
    const int columns = proxy->columnCount();
    m_pHeader->UpdateHeaderChecks(proxy->index(0, 0),
                                  proxy->index(std::max(rows - 1, 0), std::max(columns - 1, 0)));
    UpdateEmptyStyle();
    RestoreExpandedStateRecursive(QModelIndex(), BORV_ROLE_GROUP_EXPANDED);
}

void BorvGroupTable::SetFilterTextBar(BorvFilterTextBar *bar, const QString &emptyText)
{
    if (!bar) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Filter text bar is null");
        return;
    }
    if (m_pFilterTextBar) {
        disconnect(m_pFilterTextBar, nullptr, this, nullptr);
    }
    m_pFilterTextBar = bar;
    connect(bar, &BorvFilterTextBar::textChanged, this, &BorvGroupTable::SlotUpdateFilter);
    GetEmptyWidget()->SetText(emptyText);
}

BorvHintPanel *BorvGroupTable::GetEmptyWidget()
{
    if (!m_pEmptyWidget) {
        m_pEmptyWidget = new BorvHintPanel(this);
        m_pEmptyWidget->SetIcon(ICON_TYPE_EXCLAMATION);
        m_pEmptyWidget->hide();
    }
    return m_pEmptyWidget;
}

void BorvGroupTable::UpdateEmptyStyle()
{
    if (model() && model()->rowCount() > 0) {
        if (m_pEmptyWidget) {
            m_pEmptyWidget->hide();
        }
        return;
    }
    const int top = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::TABLE_HEADER_HEIGHT);
    BorvHintPanel *hint = GetEmptyWidget();
    hint->move(0, top);
    hint->resize(width(), height() - top);
    hint->show();
    hint->raise();
}

void BorvGroupTable::UpdateCheckIcon(const int &column, const QIcon &icon)
{
    QStandardItemModel *source = GetSourceModel();
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < source->rowCount(parent); ++row) {
            const QModelIndex item = source->index(row, 0, parent);
            const QModelIndex cell = item.sibling(row, column);
            if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable)) {
                source->setData(cell, icon, Qt::DecorationRole);
            }
            walk(item);
        }
    };
    walk(QModelIndex());
}

bool BorvGroupTable::IsNothingCheckedRecursive(const QModelIndex &index, const int &column)
{
    bool nothing = true;
    if (index.isValid()) {
        const QModelIndex cell = index.sibling(index.row(), column);
        if (cell.isValid() && (cell.flags() & Qt::ItemIsUserCheckable) &&
            cell.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            nothing = false;
        }
    }
    const QAbstractItemModel *rows = index.isValid() ? index.model() : GetSourceModel();
    const QModelIndex first = index.isValid() ? index.sibling(index.row(), 0) : QModelIndex();
    for (int row = 0; row < rows->rowCount(first); ++row) {
        if (!IsNothingCheckedRecursive(rows->index(row, 0, first), column)) {
            nothing = false;
        }
    }
    return nothing;
}
