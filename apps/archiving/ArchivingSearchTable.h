#pragma once
// The result table of the source server search: the host's LAN search (a CMSCrvSearcher of the
// host, slave mode 0) adds one row per found server, showing its name, address, package version
// and model as plain text, centred; column 0 (hidden) keeps the insertion number and the whole
// record. Addresses sort numerically per octet. A server of another package version than the
// host's shows in the disabled text colour with the version message as tooltip.
//
// The filter bar filters all columns by fixed text, case-insensitive; while the bar has focus the
// proxy re-filters as rows change, and stops doing so when the bar loses focus. A running
// search is aborted with the table. GUI thread only.

#include <QPointer>

#include "apps/cms/CrvRecord.h"
#include "widget/itemview/BorvTable.h"

class ArchivingHeaderView;
class BorvFilterTextBar;
class ArchivingPageMgr;
class CMSCrvSearcher;
class QStandardItemModel;

class ArchivingSearchTable : public BorvTable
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
    static constexpr int kRecordRole = Qt::UserRole + 1;

    ArchivingSearchTable(QWidget *parent, ArchivingPageMgr *mgr);
    ~ArchivingSearchTable() override;

    void StartSearch();
    void AbortSearch();
    bool IsSearching() const;
    // Removes every row and unchecks every header section.
    void Reset();
    // The table's filter bar (BorvTable::SetFilterTextBar), remembered so that the focus
    // reports of other widgets can be told apart.
    void SetFilterTextBar(BorvFilterTextBar *bar);

    // The record of a model row; an empty record for a row that holds none.
    CrvRecord GetRowCrvRecord(int row) const;
    CrvRecord GetSelectedCrv() const;
    static QString GetColHeader(COLUMN column);
    // The share of the table's width of a column: a quarter for each shown column, else 0.
    static double GetColWidthRatio(COLUMN column);
    // The version message of a server of another package version.
    static QString VersionMessage();
    // The package version of the signed-in host.
    static QString HostVersion();

    QStandardItemModel *GetModel() const { return m_model; }
    ArchivingHeaderView *GetHeader() const { return m_header; }
    CMSCrvSearcher *GetSearcher() const { return m_searcher; }

signals:
    void SigRowAdded();
    void SigFinishSearch();
    void SigAbortSearch();

public slots:
    void SlotAddRow(const CrvRecord &record);

protected slots:
    void SlotFilterFocusIn(QWidget *pFocusWidget, QFocusEvent *pFocusEvent) override;
    void SlotFilterFocusOut(QWidget *pFocusWidget, QFocusEvent *pFocusEvent) override;
    void SlotUpdateFilter(QString strFilterText) override;

protected:
    QSortFilterProxyModel *CreateProxyModel() override;

private:
    QStandardItemModel *m_model = nullptr;
    ArchivingHeaderView *m_header = nullptr;
    CMSCrvSearcher *m_searcher = nullptr;
    QPointer<BorvFilterTextBar> m_filterBar;
};
