#include "apps/cms/AddBatchListPage.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "apps/cms/AddBatchListTable.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"

AddBatchListPage::AddBatchListPage(QWidget *parent, const QList<CrvRecord> &records)
    : QWidget(parent), m_records(records)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *bar = new BorvButtonBar(this);
    m_filter = new BorvFilterTextBar(bar);
    bar->AddRightButton(m_filter);
    auto *panel = new QWidget(this);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table = new AddBatchListTable(panel, m_records);
    m_table->SetFilterTextBar(m_filter);
    m_hint = new BorvHintPanel(panel);
    m_hint->SetText(StrTable::LoadStr(StrTable::cms_no_servers_found));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack = new QStackedLayout(panel);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    m_stack->setCurrentWidget(m_table);
    connect(m_filter, &BorvFilterTextBar::SigDelayTextChanged, this, &AddBatchListPage::SlotUpdateStackLayout);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(panel, 1);
}

QList<CrvRecord> AddBatchListPage::GetCheckedCrv() const
{
    return m_table->GetCheckedCrv();
}

void AddBatchListPage::SlotUpdateStackLayout()
{
    const bool rows = m_table->model() && m_table->model()->rowCount() > 0;
    m_stack->setCurrentWidget(rows ? static_cast<QWidget *>(m_table) : m_hint);
}
