#include "apps/cms/CMSSearchWin.h"

#include <QStackedLayout>

#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/CMSSearchTable.h"
#include "apps/cms/EnableCMSWin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

CMSSearchWin::CMSSearchWin(CMSPageMgr *pageMgr) : m_pageMgr(pageMgr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(1000, 650);
    SetTitle(StrTable::LoadStr(StrTable::cms_search_results));
    InitUi();
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    StartSearch();
}

void CMSSearchWin::InitUi()
{
    InitButtonBar();
    InitSearchContent();
    InitBottomBar();
    connect(m_filter, &QLineEdit::textChanged, this, &CMSSearchWin::SlotUpdateStackLayout);
    connect(m_filter, &QLineEdit::textChanged, this, &CMSSearchWin::SlotUpdateOkButton);
    connect(m_table, &QAbstractItemView::clicked, this, &CMSSearchWin::SlotCheckEnableCMS);
}

void CMSSearchWin::InitButtonBar()
{
    auto *bar = new BorvButtonBar(GetContent());
    m_filter = new BorvFilterTextBar(bar);
    bar->AddRightButton(m_filter);
    AddContent(bar);
}

void CMSSearchWin::InitSearchContent()
{
    auto *content = new QWidget(GetContent());
    content->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_table = new CMSSearchTable(content, CMS_SEARCH_SINGLE, m_pageMgr);
    m_hint = new BorvHintPanel(content);
    m_hint->SetText(StrTable::LoadStr(StrTable::cms_no_servers_found));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_table->SetFilterTextBar(m_filter);
    m_stack = new QStackedLayout(content);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    m_stack->setCurrentWidget(m_table);
    AddContent(content);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &CMSSearchWin::SlotCrvSelected);
    connect(m_table, &QAbstractItemView::clicked, this, &CMSSearchWin::SlotUpdateOkButton);
    connect(m_table, &CMSSearchTable::SigFinishSearch, this, &CMSSearchWin::SlotSearchStopped);
    connect(m_table, &CMSSearchTable::SigAbortSearch, this, &CMSSearchWin::SlotSearchStopped);
}

void CMSSearchWin::InitBottomBar()
{
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    AddRightBtn(BOTTOM_BTN_SEARCH);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &CMSSearchWin::SlotCrvSelected);
    connect(GetButton(BOTTOM_BTN_SEARCH), &QAbstractButton::clicked, this, &CMSSearchWin::SlotRefresh);
}

void CMSSearchWin::StartSearch()
{
    m_table->StartSearch();
    GetButton(BOTTOM_BTN_OK)->setEnabled(false);
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::cms_searching));
}

void CMSSearchWin::SlotSearchStopped()
{
    GetButton(BOTTOM_BTN_SEARCH)->setEnabled(true);
    SlotClearStatus(0);
}

void CMSSearchWin::SlotUpdateOkButton()
{
    GetButton(BOTTOM_BTN_OK)->setEnabled(m_table->GetSelectedCount() > 0);
}

void CMSSearchWin::SlotUpdateStackLayout()
{
    if (m_table->IsSearching()) {
        return;
    }
    const bool rows = m_table->model() && m_table->model()->rowCount() > 0;
    m_stack->setCurrentWidget(rows ? static_cast<QWidget *>(m_table) : m_hint);
}

void CMSSearchWin::SlotCrvSelected()
{
    if (!m_pageMgr) {
        return;
    }
    const CrvRecord record = m_table->GetSelectedCrv();
    const QString message = m_pageMgr->GetErrMsg(record);
    if (CMSPageMgr::IsCMSCanEnable(record)) {
        OpenEnableCMSWin();
        return;
    }
    if (!message.isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, message, ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    m_pageMgr->SetSearchCrvRecord(record);
    close();
}

void CMSSearchWin::SlotCheckEnableCMS(const QModelIndex &Index)
{
    if (!Index.isValid() || !Index.data(CMSSearchTable::kEnableLinkRole).toBool()) {
        return;
    }
    if (CMSPageMgr::IsVTRYVersionCompatible(m_table->GetVTRYVersion(Index))) {
        OpenEnableCMSWin();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_err_incompatible), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void CMSSearchWin::OpenEnableCMSWin()
{
    // The press of a double click on "Enable" has opened it already.
    if (m_enable) {
        return;
    }
    m_enable = new EnableCMSWin(m_table->GetSelectedCrv(), m_pageMgr ? m_pageMgr->GetSlaveMode() : 0);
    connect(m_enable, &EnableCMSWin::SigEnableDone, m_table, &CMSSearchTable::SlotUpdateServData);
    OpenModalWin(this, m_enable);
}

void CMSSearchWin::SlotRefresh()
{
    m_table->AbortSearch();
    StartSearch();
}

EnableCMSWin *CMSSearchWin::GetEnableWin() const
{
    return m_enable;
}
