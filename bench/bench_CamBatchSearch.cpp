// The batch search table and batch naming, beside bare Qt:
//  - 2,000 search results added to the batch search table under a filter text and a sort
//    column (its proxy filters and places each new row dynamically), against a bare
//    QStandardItemModel under a QSortFilterProxyModel whose filter is cleared before each
//    insertion and applied again after, then sorted;
//  - naming 500 cameras of one model against 5,000 taken names (the multi-camera form: each
//    camera's lowest free number, each name given joining the taken ones), against QSet
//    look-ups and inserts of the same candidates.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "apps/camera/batch/CamBatchMultiVerify.h"
#include "apps/camera/batch/CamBatchNaming.h"
#include "apps/camera/batch/CamBatchSearchTable.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kResults = 2000;
constexpr int kCameras = 500;
constexpr int kTaken = 5000;
// Lower case on purpose of the test: the data has the vendor capitalised, so the match must ignore
// case. It fits the 1,333 results whose index is not a multiple of 3.
const QString kFilter = QStringLiteral("korvix");

// Makes a distinct address for each index. Index 1999 gives a third octet of 1999 / 250 = 7 and a
// last octet of 1999 % 250 + 1 = 250; its hardware address ends in 07 and cf, as 1999 = 7 * 256 +
// 207.
CamSearchData Result(int i)
{
    CamSearchData data;
    data.vendor = i % 3 ? QStringLiteral("Korvix") : QStringLiteral("Ambrel");
    data.model = QStringLiteral("KX-%1").arg(100 + i % 9);
    data.ip = QStringLiteral("10.%1.%2.%3").arg(i / 62500).arg(i / 250 % 250).arg(i % 250 + 1);
    data.port = 80;
    data.mac = QStringLiteral("00:11:32:00:%1:%2")
                   .arg(i / 256, 2, 16, QLatin1Char('0'))
                   .arg(i % 256, 2, 16, QLatin1Char('0'));
    return data;
}

// Sort column and filter are set before the loop, so each added row is filtered and placed as it
// arrives. Building the result records is timed here and in the reference alike.
void BM_BatchSearchTableInsert2000(benchmark::State &state)
{
    CamBatchSearchTable table(nullptr);
    table.resize(900, 600);
    table.sortByColumn(CamBatchSearchTable::COL_IP, Qt::AscendingOrder);
    table.SlotUpdateFilter(kFilter);
    for (auto _ : state) {
        state.PauseTiming();
        table.Reset();
        state.ResumeTiming();
        for (int i = 0; i < kResults; ++i)
            table.SlotAddSearchData(Result(i));
    }
    // The source must hold exactly one round of results, which also shows that Reset() emptied it
    // between iterations. The proxy need only show something.
    if (table.GetSourceModel()->rowCount() != kResults || table.GetProxyModel()->rowCount() == 0)
        state.SkipWithError("the table did not list the results");
}
BENCHMARK(BM_BatchSearchTableInsert2000)->Unit(benchmark::kMillisecond);

void BM_StandardItemProxyInsert2000Reference(benchmark::State &state)
{
    QStandardItemModel model(0, 10);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setDynamicSortFilter(false);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter look at all columns, so the vendor cell can match wherever the
    // sort column lies.
    proxy.setFilterKeyColumn(-1);
    proxy.setSortRole(Qt::UserRole);
    proxy.sort(3, Qt::AscendingOrder);
    proxy.setFilterFixedString(kFilter);
    for (auto _ : state) {
        state.PauseTiming();
        model.removeRows(0, model.rowCount());
        state.ResumeTiming();
        for (int i = 0; i < kResults; ++i) {
            const CamSearchData data = Result(i);
            QList<QStandardItem *> row;
            for (const QString &text :
                 {QString(), data.vendor, data.model, data.ip, QString::number(data.port), QString(),
                  data.model, QString(), QString(), QStringLiteral("%1_%2").arg(data.ip).arg(data.port)}) {
                auto *item = new QStandardItem(text);
                // The sort role is Qt::UserRole, so the text is stored there too. Addresses are
                // thus compared as text, with a last octet of 10 ahead of 2.
                item->setData(text, Qt::UserRole);
                row << item;
            }
            proxy.setFilterFixedString(QString());
            model.appendRow(row);
            proxy.setFilterFixedString(kFilter);
            // With dynamic sorting off, sort() sorts again even for an unchanged column and order.
            // Each insertion thus filters and sorts all rows so far, and the cost per row grows
            // with the table.
            proxy.sort(3, Qt::AscendingOrder);
        }
    }
    if (model.rowCount() != kResults)
        state.SkipWithError("the model did not take the rows");
}
BENCHMARK(BM_StandardItemProxyInsert2000Reference)->Unit(benchmark::kMillisecond);

// 5,000 taken names: every third number of the model, and other cameras.
QStringList TakenNames()
{
    QStringList taken;
    for (int number = 3; number <= CamBatchNaming::kMaxNumber; number += 3)
        taken << CamBatchNaming::Candidate(QStringLiteral("KX-900"), number);
    for (int i = 0; taken.size() < kTaken; ++i)
        taken << QStringLiteral("Camera %1").arg(i);
    return taken;
}

// All cameras share one model and so compete for the same numbers. The id hash is generated last,
// after the other fields are set.
QList<CamVerifyData> Cameras()
{
    QList<CamVerifyData> list;
    for (int i = 0; i < kCameras; ++i) {
        CamVerifyData cam;
        cam.vendor = QStringLiteral("Korvix");
        cam.model = QStringLiteral("KX-900");
        cam.name = cam.model;
        cam.ip = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1);
        cam.port = 80;
        cam.tmpId = cam.GenIdHash();
        list << cam;
    }
    return list;
}

void BM_BatchNames500(benchmark::State &state)
{
    const QStringList taken = TakenNames();
    const QList<CamVerifyData> cameras = Cameras();
    CamBatchMultiVerify form;
    QString last;
    for (auto _ : state) {
        state.PauseTiming();
        // Both lists are handed over again for each iteration, because naming changes the cameras'
        // names and adds to the taken ones.
        form.SetOccupiedNameList(taken);
        form.SetCamVerifyList(cameras);
        state.ResumeTiming();
        form.UpdateVerifyList();
        last = form.GetCamVerifyList().last().name;
    }
    // With two of every three numbers free, the 500th free one is 749, so a last name ending in
    // 999 means the range was used up.
    if (last.isEmpty() || last == QStringLiteral("KX-900-999"))
        state.SkipWithError("the names ran out");
}
BENCHMARK(BM_BatchNames500)->Unit(benchmark::kMillisecond);

void BM_QSetNames500Reference(benchmark::State &state)
{
    const QStringList taken = TakenNames();
    QString last;
    for (auto _ : state) {
        state.PauseTiming();
        // A new set for each iteration, since the loop below inserts the names it gives; copying
        // the taken names is not timed.
        QSet<QString> set(taken.begin(), taken.end());
        state.ResumeTiming();
        for (int camera = 0; camera < kCameras; ++camera) {
            // The search starts again at 1 for every camera. The first camera tries one candidate
            // and the last 749, about 187,500 candidates in all, each built as a string.
            for (int number = 1; number <= CamBatchNaming::kMaxNumber; ++number) {
                const QString candidate = CamBatchNaming::Candidate(QStringLiteral("KX-900"), number);
                if (!set.contains(candidate)) {
                    set.insert(candidate);
                    last = candidate;
                    break;
                }
            }
        }
    }
    if (last.isEmpty())
        state.SkipWithError("the names ran out");
}
BENCHMARK(BM_QSetNames500Reference)->Unit(benchmark::kMillisecond);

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
    // Neither benchmark sets iterations or real time, so the registered names are the bare
    // function names.
    BenchRatioReporter reporter({{"BM_BatchSearchTableInsert2000", "BM_StandardItemProxyInsert2000Reference"},
                                 {"BM_BatchNames500", "BM_QSetNames500Reference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
