#include "apps/archiving/ArchivingSearchWin.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

ArchivingSearchWin::ArchivingSearchWin(ArchivingPageMgr *mgr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(640, 420);
    SetTitle(StrTable::LoadStr(StrTable::archive_search_results));

    auto *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    m_filter = new BorvFilterTextBar(content);
    bar->addWidget(m_filter);
    layout->addLayout(bar);

    m_table = new ArchivingSearchTable(content, mgr);
    m_table->SetFilterTextBar(m_filter);
    m_hint = new BorvHintPanel(content);
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_hint->SetText(StrTable::LoadStr(StrTable::archive_no_server_found));
    m_stack = new QStackedWidget(content);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    layout->addWidget(m_stack, 1);
    AddContent(content);

    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &ArchivingSearchWin::SlotCrvSelected);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, this, &ArchivingSearchWin::SlotRefresh);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &ArchivingSearchWin::SlotCrvSelected);
    connect(m_table, &QAbstractItemView::clicked, this, &ArchivingSearchWin::SlotUpdateOkButton);
    connect(m_table, &ArchivingSearchTable::SigFinishSearch, this, &ArchivingSearchWin::SlotSearchStopped);
    connect(m_table, &ArchivingSearchTable::SigAbortSearch, this, &ArchivingSearchWin::SlotSearchStopped);
    // After the table's own connection, so that these see the new filter applied.
    connect(m_filter, &QLineEdit::textChanged, this, &ArchivingSearchWin::SlotUpdateStackLayout);
    connect(m_filter, &QLineEdit::textChanged, this, &ArchivingSearchWin::SlotUpdateOkButton);
    StartSearch();
}

ArchivingSearchWin::~ArchivingSearchWin()
{
    // The table outlives this part of the window and aborts its search when it goes.
    disconnect(m_table, nullptr, this, nullptr);
}

void ArchivingSearchWin::StartSearch()
{
    m_table->StartSearch();
    m_stack->setCurrentWidget(m_table);
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::cms_searching));
}

void ArchivingSearchWin::SlotRefresh()
{
    m_table->AbortSearch();
    StartSearch();
}

void ArchivingSearchWin::SlotSearchStopped()
{
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
    SlotClearStatus(0);
}

void ArchivingSearchWin::SlotUpdateOkButton()
{
    GetButton(BOTTOM_BTN_OK)->setEnabled(m_table->selectionModel()->hasSelection());
}

void ArchivingSearchWin::SlotUpdateStackLayout()
{
    if (m_table->IsSearching()) {
        return;
    }
    m_stack->setCurrentWidget(GetProxy()->rowCount() > 0 ? static_cast<QWidget *>(m_table) : m_hint);
}

void ArchivingSearchWin::SlotCrvSelected()
{
    if (!m_table->currentIndex().isValid()) {
        return;
    }
    const CrvRecord record = GetSelectedCrv();
    if (record.version != ArchivingSearchTable::HostVersion()) {
        BorvMsgWidget::ShowMsgBox(this, VersionMessage(), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    emit SigCrvSelect(record);
    close();
}
