#include "login/ui/select/ServerSelectionTab.h"

#include <QHeaderView>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "login/ui/select/ServerSelectionWidget.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/GridTableUtils.h"
#include "widget/panel/BorvHintPanel.h"

ServerSelectionTab::ServerSelectionTab(QWidget *parent) : QWidget(parent)
{
    m_model = new QStandardItemModel(this);
    m_buttonBar = new BorvButtonBar(this);
}

void ServerSelectionTab::Init()
{
    InitButtonBar();
    InitTableWidget();
    InitEmptyPanel();
    InitLayout();
}

void ServerSelectionTab::InitTable(bool multiSelect)
{
    m_table = CreateGridBorvTable(this, multiSelect);
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->SetSortingEnabled(true, ROLE_SORT, {});
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_proxy = qobject_cast<BorvProxyModel *>(m_table->GetProxyModel());
    if (m_proxy) {
        m_proxy->setFilterKeyColumn(-1);
        m_proxy->setFilterRole(Qt::DisplayRole);
        m_proxy->setDynamicSortFilter(true);
    }
}

void ServerSelectionTab::InitEmptyPanel()
{
    m_hint = new BorvHintPanel(this);
}

void ServerSelectionTab::InitLayout()
{
    m_stack = new QStackedLayout();
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_buttonBar);
    layout->addLayout(m_stack, 1);
}

void ServerSelectionTab::ShowTable(bool table)
{
    m_stack->setCurrentWidget(table ? static_cast<QWidget *>(m_table) : static_cast<QWidget *>(m_hint));
}

bool ServerSelectionTab::IsShowingHint() const
{
    return m_stack && m_stack->currentWidget() == m_hint;
}

void ServerSelectionTab::ConnectTableSignal(ServerSelectionWidget *widget)
{
    connect(m_table, &BorvTable::SigSelected, widget, &ServerSelectionWidget::SlotUpdateOkButton);
    connect(m_table, &QAbstractItemView::doubleClicked, widget, &ServerSelectionWidget::SlotCrvSelected);
}

void ServerSelectionTab::SetKeyword(const QString &keyword)
{
    if (m_proxy)
        m_proxy->SetKeyword(keyword);
    CheckShowEmptyStyle();
}

int ServerSelectionTab::GetSelectionCount() const
{
    return m_table->selectionModel() ? m_table->selectionModel()->selectedRows(0).size() : 0;
}

QStandardItem *ServerSelectionTab::CreateStandardItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setData(text, ROLE_SORT);
    return item;
}
