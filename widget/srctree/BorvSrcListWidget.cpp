/*
 * Wires a header and a tree together so that each choice made in the header ends as a call on the
 * tree. Mode clicks run through SlotModeClicked into UpdateSrcTree, filter text goes to
 * SetFilterText, and sort changes reach SortByKey. In the other direction, the tree's signals are
 * re-emitted as the panel's own, so an owner can listen here without knowing the tree. The header
 * holds the chosen sort, so the filter setters and UpdateSrcList change the tree first and then
 * call the header's SlotChangeSort. LoadSrcList loads the header before the tree, with
 * m_headerLoading telling UpdateSrcTree which phase it is in.
 */
#include "widget/srctree/BorvSrcListWidget.h"

#include <QEvent>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/srctree/BorvSrcHeaderWidget.h"
#include "widget/window/BorvMsgWidget.h"

BorvSrcListWidget::BorvSrcListWidget(QWidget *parent, SRC_LIST_MODE mode) : QWidget(parent)
{
    // The veil is a direct child of the panel and is put in no layout, so it can lie over the
    // content instead of taking a share of the space.
    m_mask = new BorvLoadingMask(this);
    m_mask->setStyleSheet(QStringLiteral("QWidget{background-color: rgba(238, 238, 238, 0.5);border: 0px;}"));

    m_content = new QWidget(this);
    m_tree = new BorvSrcTreeWidget(m_content, mode);
    m_header = new BorvSrcHeaderWidget(m_content, mode);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The style sheet below selects by this object name, so the background applies to the header
    // alone and does not cascade to its child widgets. Renaming one without the other loses the
    // colour.
    m_header->setObjectName(QStringLiteral("SrcHeaderWidget"));
    m_header->setStyleSheet(QStringLiteral("#SrcHeaderWidget{background-color: #D9DBDB;}"));
    m_header->setFixedHeight(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::HEADER_HEIGHT));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);
    const int padding = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SRC_LIST, SKIN_BORV_SRC_LIST::CONTENT_PADDING);
    auto *column = new QVBoxLayout(m_content);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(0);
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(m_header);
    column->addWidget(m_tree);

    connect(m_header, &BorvSrcHeaderWidget::SigModeClicked, this, &BorvSrcListWidget::SlotModeClicked);
    connect(m_header, &BorvSrcHeaderWidget::SigFilterTextChanged, this, &BorvSrcListWidget::SlotFilterTextChanged);
    connect(m_header, &BorvSrcHeaderWidget::SigChangeSort, this, &BorvSrcListWidget::SlotChangeSort);
    connect(m_tree, &BorvSrcTreeWidget::SigListLoadStart, this, &BorvSrcListWidget::SigListLoadStart);
    connect(m_tree, &BorvSrcTreeWidget::SigListLoadDone, this, &BorvSrcListWidget::SigListLoadDone);
    connect(m_tree, &BorvSrcTreeWidget::SigListModeChanged, this, &BorvSrcListWidget::SigListModeChanged);
    connect(m_tree, &BorvSrcTreeWidget::SigItemSelectedCount, this, &BorvSrcListWidget::SigItemSelectedCount);
    connect(m_tree, &BorvSrcTreeWidget::SigItemDrop, this, &BorvSrcListWidget::SigItemDrop);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &BorvSrcListWidget::SigItemSelectionChanged);
    connect(m_tree, &BorvSrcTreeWidget::SigRequestReFilter, this, &BorvSrcListWidget::SigRequestReFilter);
    // Connected after the forwarding of SigListLoadDone above. Direct connections run in the order
    // they were made, so an owner's directly connected handler runs before the header goes back to
    // its default sort.
    connect(m_tree, &BorvSrcTreeWidget::SigListLoadDone, m_header, &BorvSrcHeaderWidget::SlotSelDefaultSort);
    // The header's default sort, which follows every load.
    m_tree->SetLoadSort(Qt::AscendingOrder, SRC_TREE_SORT_NAME);

    // A virtual call made in a constructor runs this class's version, so an override in a subclass
    // is not reached from here.
    RetranslateUi();
}

void BorvSrcListWidget::RetranslateUi()
{
    m_header->RetranslateUi();
    m_tree->RetranslateUi();
}

void BorvSrcListWidget::SetCategByLayoutType(LAYOUT_TYPE type)
{
    m_header->UpdateCategByLayoutType(type);
    m_tree->UpdateSelectionMode();
}

void BorvSrcListWidget::SetSelectEnable(bool enable)
{
    m_tree->SetSelectEnable(enable);
}

void BorvSrcListWidget::ClearSelection()
{
    m_tree->ClearRowSelection();
}

void BorvSrcListWidget::ClearTextFilter()
{
    m_header->ClearTextFilter();
}

QList<QTreeWidgetItem *> BorvSrcListWidget::GetSelectedItems() const
{
    return m_tree->GetSelectedRows();
}

void BorvSrcListWidget::SetDragScopeId(const QByteArray &scopeId)
{
    m_tree->SetDragScopeId(scopeId);
}

void BorvSrcListWidget::SetSrcListMode(SRC_LIST_MODE mode)
{
    m_tree->SetMode(mode);
}

void BorvSrcListWidget::SetArchMode(int archId)
{
    m_tree->SetArchId(archId);
    m_header->SetArchId(archId);
}

void BorvSrcListWidget::SetItemAvailable(const BorvSrcItem &item, bool available)
{
    m_tree->SetItemAvailable(item, available);
}

// The three overloads and SetListFilterHiding share one order: the tree takes the filter, then the
// header has its current sort applied to the result.
void BorvSrcListWidget::SetListFilter(const QList<const EmapPlacedItem *> &placed,
                                      const QPair<EMAP_ITEM_TYPE, QString> &edited)
{
    m_tree->SetListFilter(placed, edited);
    m_header->SlotChangeSort();
}

void BorvSrcListWidget::SetListFilter(const QList<BorvSrcItem> &excluded)
{
    m_tree->SetListFilter(excluded);
    m_header->SlotChangeSort();
}

void BorvSrcListWidget::SetListFilter(const QSet<QString> &keys)
{
    m_tree->SetListFilter(keys);
    m_header->SlotChangeSort();
}

void BorvSrcListWidget::SetListFilterHiding(const QSet<QString> &hiddenKeys)
{
    m_tree->SetListFilterHiding(hiddenKeys);
    m_header->SlotChangeSort();
}

QList<int> BorvSrcListWidget::GetItemStatuses(const QList<BorvSrcItem> &items) const
{
    return m_tree->GetItemStatuses(items);
}

int BorvSrcListWidget::GetItemStatus(const BorvSrcItem &item) const
{
    return m_tree->GetItemStatus(item);
}

QString BorvSrcListWidget::GetItemName(const BorvSrcItem &item) const
{
    return m_tree->GetItemName(item);
}

int BorvSrcListWidget::GetItemDeviceType(const BorvSrcItem &item) const
{
    return m_tree->GetItemDeviceType(item);
}

void BorvSrcListWidget::LoadSrcList()
{
    // The header picks its default view as it loads; the rows of the lists about to be dropped
    // are not filled and sorted for it, the load right after builds them for that view.
    m_headerLoading = true;
    m_header->LoadSrcList();
    // Cleared before the tree loads, so that a mode chosen from here on takes the sorted path in
    // UpdateSrcTree.
    m_headerLoading = false;
    m_tree->ClearShownRows();
    m_tree->Load();
}

void BorvSrcListWidget::UpdateSrcList()
{
    m_tree->UpdateSrcList();
    m_header->SlotChangeSort();
}

void BorvSrcListWidget::SlotModeClicked(BorvSrcTreeWidget::ListMode Mode, const QString &strText, int CrvId)
{
    UpdateSrcTree(Mode, strText, CrvId);
}

// A recording server that is not normal leaves the tree on its present view. With crvId 7 the
// check goes by id; with 0 or the default -1 it goes by name.
void BorvSrcListWidget::UpdateSrcTree(BorvSrcTreeWidget::ListMode mode, const QString &name, int crvId)
{
    if (mode == BorvSrcTreeWidget::LIST_MODE_REC_SERVER) {
        const BorvServerList *servers = GlobalStore::GetServerList();
        // The id names the server when it is known: two servers may share a name.
        const bool normal = crvId > 0 ? servers->IsRecServNormal(crvId) : servers->IsRecServNormal(name);
        if (!normal) {
            const QString text =
                StrTable::LoadStr(StrTable::vtry_common_sever_conn_failed).replace(QStringLiteral("{0}"), name);
            BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
            if (box) {
                // The early return has not touched the tree, while the header may already show the
                // refused server; pressing OK sends the header to its default one.
                connect(box, &BorvMsgWidget::SigOkClicked, m_header, &BorvSrcHeaderWidget::SlotSelDefaultServ);
            }
            return;
        }
    }
    // True only when the header reports its view from inside LoadSrcList. No sort is applied here,
    // since the load that follows ends in the header's default sort.
    if (m_headerLoading) {
        m_tree->SetListMode(mode, name, crvId, false);
        return;
    }
    // The chosen sort is applied again, as the header shows it; the new view's rows are placed
    // by it as they are made, so that the sort finds them in place.
    m_tree->SetListModeSorted(mode, name, crvId, m_header->GetSortOrder(), m_header->GetSortType());
    m_header->SlotChangeSort();
}

void BorvSrcListWidget::SlotFilterTextChanged(QString strFilterText)
{
    m_tree->SetFilterText(strFilterText);
    // Emitted on the tree's behalf; the constructor's connection passes it on as the panel's own
    // SigRequestReFilter, so the owner hears of new text as it hears of the tree's own requests.
    emit m_tree->SigRequestReFilter();
}

void BorvSrcListWidget::SlotChangeSort(Qt::SortOrder Order, SRC_TREE_SORT_TYPE Type)
{
    m_tree->SortByKey(Order, Type);
}

bool BorvSrcListWidget::IsVeilShown() const
{
    // isVisible also depends on the ancestors: a disabled panel inside a hidden window reports
    // false.
    return m_mask->isVisible();
}

void BorvSrcListWidget::UpdateVeil()
{
    // isEnabled counts the ancestors too, so disabling a parent widget also brings up the veil.
    if (isEnabled()) {
        m_mask->Hide();
    } else {
        m_mask->Show(false);
    }
}

void BorvSrcListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout resizes the veil, so its state is applied again whenever the panel's size changes.
    UpdateVeil();
}

void BorvSrcListWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event for a change inherited from a parent as well as for a direct setEnabled
    // call on the panel.
    if (event->type() == QEvent::EnabledChange) {
        UpdateVeil();
    }
}
