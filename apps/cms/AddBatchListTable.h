#pragma once
// The check list of the servers of a batch: one row per record, in the order given (row i of the
// model is record i), a check box in column 0 with a check-all box in its header, the address,
// model and name. The filter narrows the rows shown and the check-all box follows the rows that
// remain; which records count as checked is decided over every row, shown or not. Found names,
// models and addresses are plain display text. GUI thread only.

#include <QList>

#include "apps/cms/CrvRecord.h"
#include "widget/itemview/BorvTable.h"

class CMSHeaderView;
class QStandardItemModel;

class AddBatchListTable : public BorvTable
{
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;

    AddBatchListTable(QWidget *parent, const QList<CrvRecord> &records);

    QList<CrvRecord> GetCheckedCrv() const;
    void SetData(QModelIndex index, const QString &text, const QString &sortKey);

    QStandardItemModel *GetSourceModel() const { return m_model; }
    CMSHeaderView *GetHeader() const { return m_header; }

public slots:
    void SlotUpdateFilter(QString strFilterText) override;

private:
    void InitModel();
    void InitHeader();
    void InitTable();
    void InitContent();

    QList<CrvRecord> m_records;
    QStandardItemModel *m_model = nullptr;
    CMSHeaderView *m_header = nullptr;
};
