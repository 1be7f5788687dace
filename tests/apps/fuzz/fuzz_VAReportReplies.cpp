// The people-counting report's replies on arbitrary input: the text (and its "data") as a
// report given to the chart, laid out and painted at two sizes, and to the table; as the days
// without data of the calendar; as the answer of the picture upload. The chart and the table
// keep at most their bound of bins, the same number; a bar never reaches above the top line nor
// below the baseline; the calendar takes at most three months of days; the upload's file name
// is at most its bound.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/videoanalytics/VAPeopleCountingReportCanvas.h"
#include "apps/videoanalytics/VAPeopleCountingReportTable.h"
#include "apps/videoanalytics/VAPeopleCountingReportWin.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"

namespace {

using FuzzSupport::Require;

void CheckChart(VAPeopleCountingReportCanvas &chart, const Json::Value &data, QSize size)
{
    chart.resize(size);
    chart.SetReportData(data);
    Require(chart.GetRecords().size() <= VAPeopleCountingReportCanvas::kMaxRecords);
    if (!chart.GetHorizons().isEmpty()) {
        Require(chart.GetHorizons().size() == VAPeopleCountingReportCanvas::kLineCount);
        const int base = chart.GetHorizons().constLast().y;
        for (int series = 0; series < 2; ++series) {
            Require(chart.GetBars(series).size() == chart.GetRecords().size());
            for (const auto &bar : chart.GetBars(series)) {
                Require(bar.second.height() >= 0);
                Require(bar.second.isEmpty() ||
                        (bar.second.top() > VAPeopleCountingReportCanvas::kTopY && bar.second.bottom() <= base));
            }
        }
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.Paint(painter);
}

void Check(const Json::Value &data)
{
    VAPeopleCountingReportCanvas chart(nullptr);
    CheckChart(chart, data, QSize(700, 500));
    CheckChart(chart, data, QSize(120, 90));
    chart.SetErrorReport(QStringLiteral("failed"));
    Require(chart.GetRecords().isEmpty() && chart.GetBars(0).isEmpty() && chart.GetStandard() == 14);
    CheckChart(chart, data, QSize(300, 200));

    VAPeopleCountingReportTable table(nullptr);
    table.SetReportData(data);
    Require(table.GetModel()->rowCount() == chart.GetRecords().size());

    QList<QDate> days;
    VAPeopleCountingReportWin::ReadNoRecordDays(data, &days);
    Require(days.size() <= VAPeopleCountingReportWin::kMaxNoRecordDays);
    for (const QDate &day : days) {
        Require(day.isValid());
    }
    const QString name = VAPeopleCountingReportWin::ReadUploadFileName(data);
    Require(name.toUtf8().size() <= VAPeopleCountingReportWin::kMaxFileNameBytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    static const bool stores = [] {
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)stores;
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    Check(value);
    Check(VTRYJson::MemberOrNull(value, "data"));
    return 0;
}
