#pragma once
// The check list of a batch with its filter box: the list table, or the hint "No servers were
// found." when the filter leaves no row. GUI thread only.

#include <QList>
#include <QWidget>

#include "apps/cms/CrvRecord.h"

class AddBatchListTable;
class BorvFilterTextBar;
class BorvHintPanel;
class QStackedLayout;

class AddBatchListPage : public QWidget
{
    Q_OBJECT
public:
    AddBatchListPage(QWidget *parent, const QList<CrvRecord> &records);

    QList<CrvRecord> GetCheckedCrv() const;

    AddBatchListTable *GetTable() const { return m_table; }
    BorvFilterTextBar *GetFilterBar() const { return m_filter; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    QStackedLayout *GetStack() const { return m_stack; }

public slots:
    void SlotUpdateStackLayout();

private:
    QList<CrvRecord> m_records;
    BorvFilterTextBar *m_filter = nullptr;
    AddBatchListTable *m_table = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QStackedLayout *m_stack = nullptr;
};
