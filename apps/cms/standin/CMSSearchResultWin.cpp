/*
 * Runs a server search and shows each hit as one text row. The constructor wires the searcher and
 * the list, SlotFound stores every record, and a double click goes through Pick to the page
 * manager.
 */
#include "apps/cms/standin/CMSSearchResultWin.h"

#include <QListWidget>

#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CMSPageMgr.h"
#include "strings/StrTable.h"
#include "widget/BorvBaseButton.h"

CMSSearchResultWin::CMSSearchResultWin(CMSPageMgr *mgr) : m_mgr(mgr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(560, 360);
    SetTitle(StrTable::LoadStr(StrTable::cms_found_servers));
    m_list = new QListWidget(GetContent());
    AddContent(m_list);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { Pick(m_list->row(item)); });
    m_searcher = new CMSCrvSearcher(this, mgr ? mgr->GetSlaveMode() : 0);
    connect(m_searcher, &CMSCrvSearcher::SigCrvFound, this, &CMSSearchResultWin::SlotFound);
    connect(m_searcher, &CMSCrvSearcher::SigStartSearch, this,
            [this] { SlotShowLoading(StrTable::LoadStr(StrTable::cms_searching)); });
    connect(m_searcher, &CMSCrvSearcher::SigFinishSearch, this, [this] { SlotClearStatus(0); });
    // Started last, so a signal sent during the start already finds its slot.
    m_searcher->StartSearch();
}

void CMSSearchResultWin::SlotFound(const CrvRecord &record)
{
    // Row n of the list is record n here, and Pick relies on that; sorting or removing in one
    // alone would pick the wrong server.
    m_records.append(record);
    m_list->addItem(
        QStringLiteral("%1    %2:%3    %4").arg(record.name, record.ip).arg(record.port).arg(record.version));
}

void CMSSearchResultWin::Pick(int row)
{
    if (row < 0 || row >= m_records.size()) {
        return;
    }
    // The guarded pointer turns null if the manager is deleted first; the pick then just closes
    // the window.
    if (m_mgr) {
        m_mgr->SetSearchCrvRecord(m_records.at(row));
    }
    close();
}
