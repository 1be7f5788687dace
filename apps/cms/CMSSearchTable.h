#pragma once
// The table of the servers a LAN search of the central-management host finds, one row per
// server as the searcher reports it. Single form (CMS_SEARCH_SINGLE): the search window's
// one-server choice, lock icons only, the Version column. Batch form (CMS_SEARCH_BATCH): check
// boxes on the addable rows, a check-all box in the header, the Authentication column.
//
// Every row decides whether its server can be added (not locked against adding, not already in
// the system, of the host's version); a row that cannot is greyed and carries the reason as the
// tooltip of every cell. Column 0 holds the record (Qt::UserRole + 1), column 1's editable flag
// marks an addable row, Qt::UserRole holds each column's sort value. Found names, models and
// addresses are plain display text.
//
// Queries: the counts, GetAddableListRecord and GetShownCheckedCrv look at the rows the filter
// shows; GetCheckedRows,
// GetCheckedCrv, IsCheckedNameValid and HasUnauthChecked at every row. GUI thread only; the
// table's destruction aborts a search still running.

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "apps/cms/CrvRecord.h"
#include "widget/itemview/BorvTable.h"

class CMSCrvSearcher;
class CMSHeaderView;
class CMSPageMgr;
class QStandardItem;
class QStandardItemModel;

enum CMS_SEARCH_TYPE : int
{
    CMS_SEARCH_SINGLE = 0,
    CMS_SEARCH_BATCH = 1,
};

class CMSSearchTable : public BorvTable
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COL_RECORD = 0,
        COL_CHECK = 1,
        COL_NAME = 2,
        COL_IP = 3,
        COL_VERSION = 4,
        COL_MODEL = 5,
        COL_CMS_MODE = 6,
        COL_AUTH = 7,
        COL_COUNT = 8,
    };
    static constexpr int kSortRole = Qt::UserRole;
    static constexpr int kRecordRole = Qt::UserRole + 1;
    static constexpr int kEnableLinkRole = Qt::UserRole + 2006;
    static constexpr int kCheckAllRole = Qt::UserRole + 2001;
    static constexpr int kEnableColor = 0x53BBFF;

    CMSSearchTable(QWidget *parent, CMS_SEARCH_TYPE type, CMSPageMgr *pageMgr);
    ~CMSSearchTable() override;

    CMS_SEARCH_TYPE GetType() const { return m_type; }
    QStandardItemModel *GetSourceModel() const { return m_model; }
    CMSHeaderView *GetHeader() const { return m_header; }
    CMSCrvSearcher *GetSearcher() const { return m_searcher; }

    void StartSearch();
    void AbortSearch();
    bool IsSearching() const;
    void Reset();

    int GetAddableRowCount() const;
    int GetAddableCheckedCount() const;
    QList<int> GetCheckedRows() const;
    QList<CrvRecord> GetCheckedCrv() const;
    QList<CrvRecord> GetAddableListRecord() const;
    CrvRecord GetRowCrvRecord(int row) const;
    CrvRecord GetSelectedCrv() const;
    QString GetVTRYVersion(const QModelIndex &index) const;
    // The records of the checked addable rows the filter shows, in row order.
    QList<CrvRecord> GetShownCheckedCrv() const;
    bool IsCheckedNameValid(const QStringList &names) const;
    bool HasUnauthChecked() const;
    bool IsCrvAddable(const CrvRecord &record) const;
    bool IsCrvAdded(const CrvRecord &record) const;

    // 1 locked; else 2, +2 already in the system, +8 addable.
    static int GetSortValue(bool locked, bool added, bool addable);
    static QString SearchedCmsMode2String(int cmsMode);

    void ToggleCheck(const QModelIndex &index) override;

public slots:
    void SlotAddRow(const CrvRecord &Record);
    void SlotUpdateFilter(QString strFilterText) override;
    void SlotApplyVerifyData(const CrvRecord &record);
    void SlotUpdateServData(const CrvRecord &record);
    // The record's row (CrvRecord::row) now holds a server of the system: checked, greyed, no
    // longer addable, as a server found already added.
    void SlotMarkAdded(const CrvRecord &record);

signals:
    void SigRowAdded();
    void SigToggleChecked();
    void SigFinishSearch();
    void SigAbortSearch();

protected:
    QSortFilterProxyModel *CreateProxyModel() override;

private:
    void InitIcons();
    void InitColumnOrder();
    void InitModel();
    void InitHeader();
    void InitCrvSearcher();
    void SetTableRatio();
    void WriteRow(const QList<QStandardItem *> &items, const CrvRecord &record, bool addable, const QString &tooltip);
    QList<QStandardItem *> RowItems(int row) const;
    void SetCheckColData(QStandardItem *item, bool locked, bool addable, bool checked, int sortValue,
                         const QString &tooltip);
    void SetData(QStandardItem *item, const QString &text, const QVariant &sortValue, bool addable,
                 const QString &tooltip);
    void SetCmsMode(QStandardItem *item, int cmsMode, bool addable, const QString &tooltip);
    void SetAuthState(QStandardItem *item, const CrvRecord &record, const QString &tooltip);
    bool IsRowAddable(int row) const;
    bool IsRowChecked(int row) const;

    CMS_SEARCH_TYPE m_type;
    QPointer<CMSPageMgr> m_pageMgr;
    CMSCrvSearcher *m_searcher = nullptr;
    QStandardItemModel *m_model = nullptr;
    CMSHeaderView *m_header = nullptr;
    QList<COLUMN> m_columns;
    QIcon m_checkIcon;
    QIcon m_lockIcon;
    QIcon m_okIcon;
    QIcon m_failIcon;
};
