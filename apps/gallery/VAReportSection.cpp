// The apps gallery's people-counting report: the chart of a day by hours (both directions, the
// tip of a hovered bar), of a month by days (entering only) and of a year by months (exiting
// only), the empty chart and the chart of a failed report; the table with its totals; the
// report window in an app window without a people-counting task.

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "apps/videoanalytics/VAPeopleCountingReportTable.h"
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"

namespace VAReportSectionFile {

enum Labels
{
    Hours,
    Days,
    Months,
};

// Bins of a day, a month or a year with counts that rise and fall like a working day's.
Json::Value Report(int bins, Labels labels, int scale)
{
    Json::Value data(Json::objectValue);
    Json::Value &report = data["report"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < bins; ++i) {
        Json::Value record(Json::objectValue);
        const QString number = QString::number(labels == Hours ? i : i + 1).rightJustified(2, QLatin1Char('0'));
        record["time"] = (labels == Hours    ? number + QStringLiteral(":00")
                          : labels == Days ? QStringLiteral("01/") + number
                                           : QStringLiteral("2026/") + number)
                             .toStdString();
        const int wave = (i * 37) % 11;
        record["count0"] = scale * (wave + (i % 4)) / 4;
        record["count1"] = scale * (10 - wave + (i % 3)) / 4;
        record["id"] = i;
        report.append(record);
    }
    return data;
}

QWidget *Titled(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(title, box));
    column->addWidget(content);
    return box;
}

VAPeopleCountingReportCanvas *Chart(QWidget *parent, const Json::Value &data, int mode)
{
    auto *chart = new VAPeopleCountingReportCanvas(parent);
    chart->setFixedSize(600, 360);
    chart->SetPeopleMode(mode);
    if (!data.isNull()) {
        chart->SetReportData(data);
    }
    return chart;
}

QWidget *ReportPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);

    VAPeopleCountingReportCanvas *day = Chart(page, Report(24, Hours, 4), 0);
    // The tip of the eighth hour's exiting bar.
    const QRect bar = day->GetBars(1).at(8).second;
    QMouseEvent move(QEvent::MouseMove, bar.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(day, &move);
    grid->addWidget(Titled(QStringLiteral("A day by hours, both directions, a tip"), day, page), 0, 0);
    grid->addWidget(Titled(QStringLiteral("A month by days, entering only"),
                           Chart(page, Report(31, Days, 30), 1), page),
                    0, 1);
    grid->addWidget(Titled(QStringLiteral("A year by months, exiting only"),
                           Chart(page, Report(12, Months, 900), 2), page),
                    0, 2);

    VAPeopleCountingReportCanvas *empty = Chart(page, Json::Value(), 0);
    empty->SetReportData(Report(0, Hours, 1));
    grid->addWidget(Titled(QStringLiteral("No bins"), empty, page), 1, 0);
    VAPeopleCountingReportCanvas *failed = Chart(page, Report(24, Hours, 4), 0);
    failed->SetErrorReport(StrTable::LoadStr(StrTable::vtry_common_error_system));
    grid->addWidget(Titled(QStringLiteral("A failed report"), failed, page), 1, 1);

    auto *table = new VAPeopleCountingReportTable(page);
    table->setFixedSize(600, 360);
    table->SetReportData(Report(24, Hours, 4));
    grid->addWidget(Titled(QStringLiteral("The table with its totals"), table, page), 1, 2);

    // The window as a widget of the page: outside an app window it finds no task.
    auto *window = new VAPeopleCountingReportWin;
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->setFixedSize(window->minimumSize());
    window->show();
    grid->addWidget(Titled(QStringLiteral("The window without a people-counting task"), window, page), 2, 0, 1, 3);
    return page;
}

}  // namespace VAReportSectionFile

static const GallerySection kVAReport(QStringLiteral("People-counting report"), &VAReportSectionFile::ReportPage);
