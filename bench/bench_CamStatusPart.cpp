// The camera status path: reading one status part of 1,000 cameras, 100 I/O modules, 50 POS
// devices and 50 IP speakers into records (bytes in, records out), next to one QRegularExpression
// global match of the bracketed groups over the same text (already a QString); and the change
// detection of the status manager for that part with 1% of the cameras changed, next to copying
// the same records into a QHash.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <cstdio>

#include "BenchRatioReporter.h"
#include "player/camera/CamStatusMgr.h"
#include "player/camera/CrvMfPartParser.h"

namespace {

constexpr int kCameras = 1000;
constexpr int kIoModules = 100;
constexpr int kPos = 50;
constexpr int kSpeakers = 50;

// The part, with camera i's connection status `changed` for the cameras whose index is a
// multiple of 100.
QByteArray MakePart(int changed)
{
    QByteArray alerts;
    QByteArray cameras;
    QByteArray dis;
    for (int i = 1; i <= kCameras; ++i) {
        const QByteArray id = QByteArray::number(i);
        alerts += "[" + id + " " + QByteArray(80, '0') + "]";
        const QByteArray conn = QByteArray::number(i % 100 == 0 ? changed : 1);
        cameras += "[" + id + " " + conn + " 0 0 50 0 00000000000000000000000000000000 " + QByteArray(80, '0') + " 0]";
        dis += "[" + id + " 0]";
    }
    QByteArray modules;
    for (int i = 1; i <= kIoModules; ++i)
        modules += "[" + QByteArray::number(i) + " 1 0]";
    QByteArray pos;
    for (int i = 1; i <= kPos; ++i)
        pos += "{" + QByteArray::number(i) + " 0 0}";
    QByteArray speakers;
    for (int i = 1; i <= kSpeakers; ++i)
        speakers += "{" + QByteArray::number(i) + " 0}";
    return "alertdetecttype=" + alerts + "&status=" + cameras + "&doorStatus=&iomoduleStatus=" + modules +
           "&crvStatus=3 0,5 0&timestamp=1700000000&alertlasttime=1700000000,1700000000&camAlertDIs=" + dis +
           "&posStatus=" + pos + "&speakerStatus=" + speakers + "&ivaStatus=";
}

const QByteArray &Part()
{
    static const QByteArray part = MakePart(1);
    return part;
}

void BM_ParseStatusPart(benchmark::State &state)
{
    for (auto _ : state) {
        CrvMfPartParser parser;
        parser.Parse(0, Part());
        benchmark::DoNotOptimize(parser.cameras.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Part().size());
}
BENCHMARK(BM_ParseStatusPart)->Unit(benchmark::kMicrosecond);

void BM_RegexGlobalMatchReference(benchmark::State &state)
{
    const QString text = QString::fromLatin1(Part());
    const QRegularExpression brackets(QStringLiteral("\\[([^\\]]+)\\]"));
    for (auto _ : state) {
        int count = 0;
        QRegularExpressionMatchIterator it = brackets.globalMatch(text);
        while (it.hasNext()) {
            benchmark::DoNotOptimize(it.next().capturedRef(1).size());
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Part().size());
}
BENCHMARK(BM_RegexGlobalMatchReference)->Unit(benchmark::kMicrosecond);

// The two records maps a stream alternates between: 10 of 1,000 cameras differ.
const CameraStatusInfoMap &Records(bool changed)
{
    static const CameraStatusInfoMap base = [] {
        CrvMfPartParser parser;
        parser.Parse(0, MakePart(1));
        return parser.cameras;
    }();
    static const CameraStatusInfoMap other = [] {
        CrvMfPartParser parser;
        parser.Parse(0, MakePart(3));
        return parser.cameras;
    }();
    return changed ? other : base;
}

void BM_ChangeDetectionOnePercent(benchmark::State &state)
{
    CamStatusMgr::CreateInstance();
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    mgr->SlotUpdateCameraStatusMap(Records(false));
    bool changed = true;
    for (auto _ : state) {
        mgr->SlotUpdateCameraStatusMap(Records(changed));
        changed = !changed;
    }
    CamStatusMgr::FreeInstance();
}
BENCHMARK(BM_ChangeDetectionOnePercent)->Unit(benchmark::kMicrosecond);

void BM_QHashCopyReference(benchmark::State &state)
{
    QHash<ItemIdentifier, CameraStatusInfo> hash;
    bool changed = true;
    for (auto _ : state) {
        const CameraStatusInfoMap &records = Records(changed);
        for (auto it = records.constBegin(); it != records.constEnd(); ++it)
            hash.insert(it.key(), it.value());
        benchmark::DoNotOptimize(hash.size());
        changed = !changed;
    }
}
BENCHMARK(BM_QHashCopyReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CrvMfPartParser check;
    if (!check.Parse(0, Part()) || check.cameras.size() != kCameras + kPos + kSpeakers ||
        check.ioModules.size() != kIoModules) {
        std::fprintf(stderr, "The status part did not parse as expected\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_ParseStatusPart", "BM_RegexGlobalMatchReference"},
                                 {"BM_ChangeDetectionOnePercent", "BM_QHashCopyReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
