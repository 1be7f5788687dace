// Input fields and pop-ups beside bare Qt doing the same work:
//  - a typed burst of 8 characters in the filter text bar over a 10,000-row filter proxy (one
//    delayed filter pass), beside a bare QLineEdit that filters the proxy on every keystroke;
//  - Validate() of typed text for the address and list types, beside a
//    QRegularExpressionValidator with the same expression;
//  - opening a 40-entry context menu, beside a QMenu with the same entries.
// CPU time is compared (the filter bar's 100 ms pause is a wait, not work); each pair's ratio
// (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "core/DpiInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/menu/BorvContextMenu.h"

namespace {

// Eight characters, so the reference filters eight times per burst. The first seven give
// "camera-", which matches all 10,000 rows.
const QString kBurst = QStringLiteral("camera-1");

// Rows 1, 10 to 19, 100 to 199 and 1000 to 1999 match "camera-1", so the full burst leaves 1,111
// rows. Each benchmark builds its own set, outside the timed loop.
struct Rows
{
    Rows()
    {
        QStringList names;
        names.reserve(10000);
        for (int i = 0; i < 10000; ++i) {
            names.append(QStringLiteral("camera-%1 lobby %2").arg(i).arg(i % 97));
        }
        model.setStringList(names);
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    }
    // Declared before the proxy, so the proxy is destroyed first and never outlives its source.
    QStringListModel model;
    QSortFilterProxyModel proxy;
};

void BM_FilterBarBurst(benchmark::State &state)
{
    Rows rows;
    BorvFilterTextBar bar;
    QEventLoop loop;
    // The filter is set before quit(), so when exec() returns the proxy already holds the result.
    // Without this signal the loop would not end.
    QObject::connect(&bar, &BorvFilterTextBar::SigDelayTextChanged, &rows.proxy, [&](const QString &text) {
        rows.proxy.setFilterFixedString(text);
        loop.quit();
    });
    for (auto _ : state) {
        for (const QChar c : kBurst) {
            bar.insert(QString(c));
        }
        loop.exec();
        benchmark::DoNotOptimize(rows.proxy.rowCount());
        state.PauseTiming();
        bar.clear();
        // clear() starts a delayed signal of its own. It is waited out here, untimed; otherwise it
        // would end the next round's exec() before the burst was filtered.
        loop.exec();
        state.ResumeTiming();
    }
}
// The count is fixed because the library picks it by CPU time, and the pause uses almost none, so
// it would choose a very long run. It also adds "/iterations:20" to the name used in main.
BENCHMARK(BM_FilterBarBurst)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QLineEditBurstReference(benchmark::State &state)
{
    Rows rows;
    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::textChanged, &rows.proxy,
                     [&](const QString &text) { rows.proxy.setFilterFixedString(text); });
    for (auto _ : state) {
        for (const QChar c : kBurst) {
            edit.insert(QString(c));
        }
        benchmark::DoNotOptimize(rows.proxy.rowCount());
        state.PauseTiming();
        // Clearing filters the 10,000 rows once more, so it stays outside the timing.
        edit.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QLineEditBurstReference)->Unit(benchmark::kMillisecond)->Iterations(20);

// Each part accepts 0 to 255: 250 to 255, 200 to 249, or up to 199 with optional leading zeros, so
// "010" passes and "256" does not.
const char *const kIpv4 = R"(^((25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])$)";
// Describes one address, whose domain needs a dot and a last label of two letters or more. It
// carries no anchors because QRegularExpressionValidator matches the whole text anyway.
const char *const kEmail = R"([A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                           R"(@(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\.)+[A-Za-z]{2,})";

void BM_ValidateIpv4(benchmark::State &state)
{
    BorvLineEdit edit(nullptr, VTYPE_IPV4, false, -1);
    edit.setText(QStringLiteral("192.168.10.200"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(edit.Validate());
    }
}
BENCHMARK(BM_ValidateIpv4);

void BM_RegExpValidatorIpv4Reference(benchmark::State &state)
{
    QRegularExpressionValidator validator{QRegularExpression(QLatin1String(kIpv4))};
    QString text = QStringLiteral("192.168.10.200");
    // validate() takes the text and the position by non-const reference, so both must be
    // variables.
    int pos = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(validator.validate(text, pos));
    }
}
BENCHMARK(BM_RegExpValidatorIpv4Reference);

void BM_ValidateEmailList(benchmark::State &state)
{
    BorvLineEdit edit(nullptr, VTYPE_EMAIL_LIST, false, -1);
    edit.setText(QStringLiteral("ops@example.com;night.shift@mail.example.org"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(edit.Validate());
    }
}
BENCHMARK(BM_ValidateEmailList);

void BM_RegExpValidatorEmailListReference(benchmark::State &state)
{
    QRegularExpressionValidator validator{QRegularExpression(QLatin1String(kEmail))};
    QString first = QStringLiteral("ops@example.com");
    QString second = QStringLiteral("night.shift@mail.example.org");
    int pos = 0;
    for (auto _ : state) {
        // The expression knows no separator, so the two addresses are validated one by one, and
        // the splitting of the list is not part of the reference.
        benchmark::DoNotOptimize(validator.validate(first, pos));
        benchmark::DoNotOptimize(validator.validate(second, pos));
    }
}
BENCHMARK(BM_RegExpValidatorEmailListReference);

void BM_ContextMenuOpen(benchmark::State &state)
{
    QWidget window;
    window.resize(1000, 900);
    window.show();
    BorvContextMenu menu(&window);
    for (int i = 0; i < 40; ++i) {
        // Takes 40 consecutive string ids from this one on, so the ids after it must exist. The
        // reference menu loads the same range.
        menu.AddAction(StrTable::StringID(StrTable::vtry_common_common_search + i), nullptr);
    }
    for (auto _ : state) {
        menu.ShowByPos(window.mapToGlobal(QPoint(100, 100)));
        // The menu need not be visible when ShowByPos returns, so events are run until it is.
        // Hiding it afterwards makes the next round a real opening again.
        while (!menu.isVisible()) {
            QCoreApplication::processEvents();
        }
        menu.SetVisible(false);
    }
}
BENCHMARK(BM_ContextMenuOpen)->Unit(benchmark::kMicrosecond);

void BM_QMenuOpenReference(benchmark::State &state)
{
    QWidget window;
    window.resize(1000, 900);
    window.show();
    QMenu menu(&window);
    for (int i = 0; i < 40; ++i) {
        menu.addAction(StrTable::LoadStr(StrTable::vtry_common_common_search + i));
    }
    for (auto _ : state) {
        // popup() returns at once, where exec() would block until the menu closes.
        menu.popup(window.mapToGlobal(QPoint(100, 100)));
        while (!menu.isVisible()) {
            QCoreApplication::processEvents();
        }
        menu.hide();
    }
}
BENCHMARK(BM_QMenuOpenReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication exists; on failure nothing is measured and the exit code is 1.
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_FilterBarBurst/iterations:20", "BM_QLineEditBurstReference/iterations:20"},
                                 {"BM_ValidateIpv4", "BM_RegExpValidatorIpv4Reference"},
                                 {"BM_ValidateEmailList", "BM_RegExpValidatorEmailListReference"},
                                 {"BM_ContextMenuOpen", "BM_QMenuOpenReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
