#pragma once
// "Server Search Results": the servers that the signed-in host finds on its local network
// (ArchivingSearchTable over the host's CMSCrvSearcher), listed by name, address, version and
// model in a table that sorts (addresses numerically) and filters through the filter bar at the
// top right, so that the source page takes its address and port from a found server. Choosing
// a server of another package version than the host's is refused with the version message.
// Starts searching when built; "Search" searches again (the rows cleared first). Once no search
// runs, a filter that leaves no row shows the hint "No servers were found." instead of the
// table. Deletes itself when closed; a running search is aborted with the window. GUI thread
// only.

#include <QString>

#include "apps/archiving/ArchivingSearchTable.h"
#include "apps/cms/CrvRecord.h"
#include "widget/window/BorvWindow.h"

class ArchivingPageMgr;
class BorvFilterTextBar;
class BorvHintPanel;
class CMSCrvSearcher;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;

class ArchivingSearchWin : public BorvWindow
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COLUMN_RECORD = ArchivingSearchTable::COLUMN_RECORD,
        COLUMN_NAME = ArchivingSearchTable::COLUMN_NAME,
        COLUMN_IP = ArchivingSearchTable::COLUMN_IP,
        COLUMN_VERSION = ArchivingSearchTable::COLUMN_VERSION,
        COLUMN_MODEL = ArchivingSearchTable::COLUMN_MODEL,
        COLUMN_COUNT = ArchivingSearchTable::COLUMN_COUNT,
    };

    explicit ArchivingSearchWin(ArchivingPageMgr *mgr);
    ~ArchivingSearchWin() override;

    void StartSearch();
    // The version message of a server of another package version.
    static QString VersionMessage() { return ArchivingSearchTable::VersionMessage(); }
    CrvRecord GetRowCrvRecord(int row) const { return m_table->GetRowCrvRecord(row); }
    CrvRecord GetSelectedCrv() const { return m_table->GetSelectedCrv(); }

    ArchivingSearchTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_table->GetModel(); }
    QSortFilterProxyModel *GetProxy() const { return m_table->GetProxyModel(); }
    BorvFilterTextBar *GetFilter() const { return m_filter; }
    CMSCrvSearcher *GetSearcher() const { return m_table->GetSearcher(); }
    QStackedWidget *GetStack() const { return m_stack; }
    BorvHintPanel *GetHint() const { return m_hint; }

signals:
    void SigCrvSelect(const CrvRecord &record);

public slots:
    void SlotRefresh();
    void SlotSearchStopped();
    void SlotUpdateOkButton();
    void SlotUpdateStackLayout();
    void SlotCrvSelected();

private:
    ArchivingSearchTable *m_table = nullptr;
    BorvFilterTextBar *m_filter = nullptr;
    QStackedWidget *m_stack = nullptr;
    BorvHintPanel *m_hint = nullptr;
};
