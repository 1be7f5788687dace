#pragma once
// STAND-IN: the interim list of a LAN search from the settings pages' search button, until the
// search window with its result table lands ("Central management: search result table, enabling
// central management on a found server, search window, batch credentials and names, batch
// add"), which replaces this class. It starts a search of the page manager's slave mode on
// opening, lists each server the searcher reports (name, address, port, version) and, on a double
// click, fills the pages through CMSPageMgr::SetSearchCrvRecord and closes. Deletes itself when
// closed. GUI thread only.

#include <QList>
#include <QPointer>

#include "apps/cms/CrvRecord.h"
#include "widget/BorvWindow.h"

class CMSCrvSearcher;
class CMSPageMgr;
class QListWidget;
class QListWidgetItem;

class CMSSearchResultWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit CMSSearchResultWin(CMSPageMgr *mgr);

    CMSCrvSearcher *GetSearcher() const { return m_searcher; }
    QListWidget *GetList() const { return m_list; }
    // Picks the row's server into the pages and closes.
    void Pick(int row);

private:
    void SlotFound(const CrvRecord &record);

    QPointer<CMSPageMgr> m_mgr;
    CMSCrvSearcher *m_searcher = nullptr;
    QListWidget *m_list = nullptr;
    QList<CrvRecord> m_records;
};
