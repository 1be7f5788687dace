/*
 * Fills a three-column model from the server's report and shows it above a bar that carries the
 * row count and the totals. The constructor builds model, view and bar in Init and then passes a
 * null report through SetReportData, so the empty state and later replies take the same path. A
 * press on the bar goes out as SigRefresh; nothing is fetched here, and rows change when the owner
 * calls SetReportData again.
 */
#include "apps/videoanalytics/VAPeopleCountingReportTable.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "apps/videoanalytics/VAPeopleCountingReportTablePageBar.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvHeaderView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"

VAPeopleCountingReportTable::VAPeopleCountingReportTable(QWidget *parent) : QWidget(parent)
{
    // Init comes first: the connection needs m_pageBar, and SetReportData needs the model and the
    // bar.
    Init();
    connect(m_pageBar, &BorvCategoryPageBar::SigPageBtnClicked, this, [this](PAGEBAR_BUTTON) { emit SigRefresh(); });
    SetReportData(Json::Value());
}

void VAPeopleCountingReportTable::Init()
{
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::event_date),
                                        StrTable::LoadStr(StrTable::vtry_common_common_enter),
                                        StrTable::LoadStr(StrTable::vtry_common_common_exit)});
    m_table = new BorvTable(this);
    auto *header = new BorvHeaderView(Qt::Horizontal, m_table);
    m_table->setHorizontalHeader(header);
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->SetMouseResizable(true);
    for (int column = 0; column < 3; ++column) {
        // Equal stretch factors share the width evenly among the three columns.
        m_table->SetColumnStretch(column, 1);
    }
    // No sorting: the rows stay in the server's order of time.
    header->setSectionsClickable(false);
    m_pageBar = new VAPeopleCountingReportTablePageBar(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 0, 12);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_pageBar, 0);
}

// The chained arg calls fill the lowest-numbered marker left, so their order must follow %1 to %6.
QString VAPeopleCountingReportTable::SummaryText(int rows, qint64 total0, qint64 total1)
{
    return QStringLiteral("%1 %2, %3: %4, %5: %6")
        .arg(rows)
        .arg(StrTable::LoadStr(StrTable::vtry_common_items))
        .arg(StrTable::LoadStr(StrTable::vtry_common_common_enter))
        .arg(total0)
        .arg(StrTable::LoadStr(StrTable::vtry_common_common_exit))
        .arg(total1);
}

QString VAPeopleCountingReportTable::GetSummary() const
{
    return m_pageBar->GetTotalLabel()->text();
}

void VAPeopleCountingReportTable::SetReportData(const Json::Value &data)
{
    m_model->removeRows(0, m_model->rowCount());
    int rows = 0;
    qint64 total0 = 0;
    qint64 total1 = 0;
    const Json::Value &report = VTRYJson::MemberOrNull(data, "report");
    if (report.isArray()) {
        for (const Json::Value &member : report) {
            // The same limit as the chart's, so rows, totals and bars cover the same records.
            if (rows >= VAPeopleCountingReportCanvas::kMaxRecords) {
                break;
            }
            ++rows;
            // Clamped before adding, so a negative count cannot lower a total: records 5/-3 and
            // 7/2 give two rows and the totals 12 and 2.
            const int count0 = std::max(0, JsonIn(member, "count0", 0));
            const int count1 = std::max(0, JsonIn(member, "count1", 0));
            // The totals are 64-bit because 400 records of the largest int add up to
            // 858,993,458,800.
            total0 += count0;
            total1 += count1;
            AddItem(QString::fromStdString(JsonIn(member, "time", "")), count0, count1);
        }
    }
    m_pageBar->SetText(SummaryText(rows, total0, total1));
}

// Appends at the end and leaves the summary alone: SetReportData writes that once, after its last
// row.
void VAPeopleCountingReportTable::AddItem(const QString &time, int count0, int count1)
{
    const int row = m_model->rowCount();
    m_model->insertRow(row);
    // The order must match the header labels set in Init: date, entering, exiting.
    const QVariant values[] = {time, count0, count1};
    for (int column = 0; column < 3; ++column) {
        const QModelIndex cell = m_model->index(row, column);
        m_model->setData(cell, values[column], Qt::DisplayRole);
        m_model->setData(cell, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}
