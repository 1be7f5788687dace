// Dates and the condition bar beside bare Qt doing the same work:
//  - a month page turn of the date picker holding a year of enabled days (restricted mode, every
//    cell painted), beside a bare QCalendarWidget turning a page and painting;
//  - relayout of a condition bar holding 50 chips after a resize, beside a row of 50 plain
//    QPushButtons in a box layout.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/datetime/BorvDatePicker.h"
#include "widget/datetime/CalendarView.h"
#include "widget/filter/BorvConditionBar.h"

namespace {

constexpr int kChips = 50;

// A page turn and the paint that follows it.
template <class Calendar, class Turn>
void TurnAndPaint(QWidget &widget, Calendar &calendar, Turn turn)
{
    turn();
    benchmark::DoNotOptimize(calendar.monthShown());
    widget.grab();
}

void BM_DatePickerPageTurn(benchmark::State &state)
{
    BorvDatePicker picker(nullptr, true, false);
    picker.SetFloat(false);
    picker.SetSelectedDate(QDate(2024, 1, 15));
    picker.SetDefaultDisableAllDates(true);
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        picker.AddEnabledDate(d);
    }
    picker.show();
    bool forward = true;
    for (auto _ : state) {
        TurnAndPaint(picker, *picker.GetCalendar(),
                     [&]() { forward ? picker.ShowNextMonth() : picker.GetPrevMonthButton()->click(); });
        forward = !forward;
    }
}
BENCHMARK(BM_DatePickerPageTurn)->Unit(benchmark::kMicrosecond);

void BM_QCalendarPageTurnReference(benchmark::State &state)
{
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2024, 1, 15));
    calendar.resize(177, 213);
    calendar.show();
    bool forward = true;
    for (auto _ : state) {
        TurnAndPaint(calendar, calendar,
                     [&]() { forward ? calendar.showNextMonth() : calendar.showPreviousMonth(); });
        forward = !forward;
    }
}
BENCHMARK(BM_QCalendarPageTurnReference)->Unit(benchmark::kMicrosecond);

void BM_ConditionBarRelayout(benchmark::State &state)
{
    BorvConditionBar bar;
    // Wide enough for every chip, so that all 50 take part in the layout.
    bar.resize(20000, 34);
    for (int i = 0; i < kChips; ++i) {
        bar.AddConditionButton(QStringLiteral("Key%1").arg(i), {QStringLiteral("Value %1").arg(i)}, true);
    }
    bar.show();
    bool wide = true;
    for (auto _ : state) {
        bar.resize(wide ? 20100 : 20000, 34);
        bar.layout()->activate();
        wide = !wide;
    }
}
BENCHMARK(BM_ConditionBarRelayout)->Unit(benchmark::kMicrosecond);

void BM_QPushButtonRowRelayoutReference(benchmark::State &state)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    for (int i = 0; i < kChips; ++i) {
        layout->addWidget(new QPushButton(QStringLiteral("Key%1:Value %1").arg(i), &row));
    }
    layout->addStretch(1);
    row.resize(20000, 34);
    row.show();
    bool wide = true;
    for (auto _ : state) {
        row.resize(wide ? 20100 : 20000, 34);
        layout->activate();
        wide = !wide;
    }
}
BENCHMARK(BM_QPushButtonRowRelayoutReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_DatePickerPageTurn", "BM_QCalendarPageTurnReference"},
                                 {"BM_ConditionBarRelayout", "BM_QPushButtonRowRelayoutReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
