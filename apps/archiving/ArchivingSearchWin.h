#pragma once
// "Server Search Results": the servers that the signed-in host finds on its local network
// (CMSCrvSearcher of the host), listed by name, address, version and model in a table that sorts
// (addresses numerically) and filters, so that the source page takes its address and port from a
// found server. A server of another package version than the host's shows in the disabled text
// colour with the version message as tooltip, and choosing it is refused with that message.
// Names, models and versions show as plain text. Starts searching when built; "Search" searches
// again (the rows cleared first). Deletes itself when closed; a running search is aborted with
// the window. GUI thread only.

#include <QString>

#include "apps/cms/CrvRecord.h"
#include "widget/BorvWindow.h"

class ArchivingPageMgr;
class BorvHintPanel;
class BorvLineEdit;
class CMSCrvSearcher;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

class ArchivingSearchWin : public BorvWindow
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COLUMN_RECORD = 0,
        COLUMN_NAME = 1,
        COLUMN_IP = 2,
        COLUMN_VERSION = 3,
        COLUMN_MODEL = 4,
        COLUMN_COUNT = 5,
    };

    explicit ArchivingSearchWin(ArchivingPageMgr *mgr);
    ~ArchivingSearchWin() override;

    void StartSearch();
    // The version message of a server of another package version.
    static QString VersionMessage();
    // The record of a model row; an empty record for a row that holds none.
    CrvRecord GetRowCrvRecord(int row) const;
    CrvRecord GetSelectedCrv() const;

    QTableView *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    QSortFilterProxyModel *GetProxy() const { return m_proxy; }
    BorvLineEdit *GetFilter() const { return m_filter; }
    CMSCrvSearcher *GetSearcher() const { return m_searcher; }
    QStackedWidget *GetStack() const { return m_stack; }
    BorvHintPanel *GetHint() const { return m_hint; }

signals:
    void SigCrvSelect(const CrvRecord &record);
    void SigRowAdded();

public slots:
    void SlotAddRow(const CrvRecord &record);
    void SlotRefresh();
    void SlotSearchStopped();
    void SlotUpdateOkButton();
    void SlotUpdateStackLayout();
    void SlotCrvSelected();

private:
    CMSCrvSearcher *m_searcher = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QTableView *m_table = nullptr;
    BorvLineEdit *m_filter = nullptr;
    QStackedWidget *m_stack = nullptr;
    BorvHintPanel *m_hint = nullptr;
};
