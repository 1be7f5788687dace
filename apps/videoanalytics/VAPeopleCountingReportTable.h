#pragma once
// The people-counting report as a table: one row per bin of the server's report (the bin's text,
// its entering and its exiting count), all in one scrolling list, and under it a bar with the
// number of rows and the totals ("24 item(s), Enter: 130, Exit: 121") and a refresh button.
//
// Contract: SetReportData replaces every row from data["report"] (at most
// VAPeopleCountingReportCanvas::kMaxRecords; counts below 0 and members of another kind read as
// 0); a reply without the array leaves no rows and the summary of zeros. Every button of the
// bar (there is only the refresh button to press) emits SigRefresh once; the owner asks the
// server again. The headers do not sort. GUI thread only.

#include <QString>
#include <QWidget>

#include <json/json.h>

class BorvTable;
class QStandardItemModel;
class VAPeopleCountingReportTablePageBar;

class VAPeopleCountingReportTable : public QWidget
{
    Q_OBJECT
public:
    explicit VAPeopleCountingReportTable(QWidget *parent);

    void SetReportData(const Json::Value &data);
    // Stored only: the table shows both counts whatever the mode.
    void SetPeopleMode(int mode) { m_peopleMode = mode; }
    int GetPeopleMode() const { return m_peopleMode; }
    void AddItem(const QString &time, int count0, int count1);
    static QString SummaryText(int rows, qint64 total0, qint64 total1);

    QStandardItemModel *GetModel() const { return m_model; }
    BorvTable *GetTable() const { return m_table; }
    VAPeopleCountingReportTablePageBar *GetPageBar() const { return m_pageBar; }
    QString GetSummary() const;

signals:
    void SigRefresh();

private:
    void Init();

    int m_peopleMode = 0;
    QStandardItemModel *m_model = nullptr;
    BorvTable *m_table = nullptr;
    VAPeopleCountingReportTablePageBar *m_pageBar = nullptr;
};
