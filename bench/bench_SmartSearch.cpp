// The smart-search window's lists beside bare Qt doing the same:
//  - the camera box filled with 2,000 cameras (one in ten a fisheye camera with four regions)
//    through CamTreeComboBox::AddCamItem as the window adds them (each fisheye camera collapsed
//    once added), beside a bare
//    QListWidget given the same texts and the same camera records as data;
//  - 1,000 results inserted at the top of the results panel (160 x 120 thumbnails) and its
//    visible rows painted, beside a bare QListView over a QStandardItemModel with a
//    QStyledItemDelegate given the same items and painted at the same size.
//  - a day reply of 2,000 recordings with a full event map (one pair per 5-second block) read
//    into the day's recordings and spans (SSRecIndex::ReadDay), beside a bare jsoncpp walk
//    reading the same members;
//  - search throughput: a 640 x 360 H.264 recording (made by ffmpeg when the program starts)
//    decoded by libavcodec, every picture converted to the RGB32 the CPU road hands the video-out
//    widget, analysed for motion over a whole zone at the window's default rate (one analysed
//    picture per second of video) and each result passed through the hit-to-clip rule
//    (SSHitTracker), beside a bare libavformat/libavcodec decode loop over the same file. Both
//    count decoded pictures per second; the search also counts analysed ones. The player's tick
//    and stream are left out: they wait on a server, not on the processor.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QProcess>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>

#include <json/json.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "BenchRatioReporter.h"
#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SSHitTracker.h"
#include "apps/smartsearch/SSRecIndex.h"
#include "apps/smartsearch/SmartSearchResultsListView.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/testsupport/SSFixtures.h"
#include "core/DpiInfo.h"
#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysParam.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/analysis/sDetectResult.h"
#include "store/BorvCamExtraCfg.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/selector/TreeComboBoxListWidget.h"

namespace {

constexpr int kCameras = 2000;
constexpr int kRegions = 4;
constexpr int kResults = 1000;
const QSize kPanel(220, 560);

// The cameras of the box: every tenth a fisheye camera whose four regions are in the store.
const QList<BorvDevInfo> &Cameras()
{
    static const QList<BorvDevInfo> cameras = [] {
        QList<BorvDevInfo> out;
        Json::Value regions(Json::arrayValue);
        const char *names[kRegions] = {"North", "Panorama", "Double Panorama", "Quad View"};
        for (int r = 0; r < kRegions; ++r) {
            Json::Value region(Json::objectValue);
            region["id"] = r + 1;
            region["name"] = names[r];
            region["type"] = r;
            regions.append(region);
        }
        for (int i = 1; i <= kCameras; ++i) {
            const bool fisheye = i % 10 == 0;
            out << SSFixtures::Camera(
                i, QStringLiteral("Camera %1 of the north building").arg(i, 4, 10, QLatin1Char('0')), 1, 0,
                fisheye ? 1 : 0);
            if (fisheye) {
                GlobalStore::GetCamExtraCfg()->InsertRegion(0, i, regions);
            }
        }
        return out;
    }();
    return cameras;
}

void BM_CamBoxAddCameras(benchmark::State &state)
{
    const QList<BorvDevInfo> &cameras = Cameras();
    CamTreeComboBox box;
    box.SetUsedTree(true, true);
    for (auto _ : state) {
        // As the window adds them: the other cameras, then each fisheye camera, collapsed.
        box.ClearItem();
        for (const BorvDevInfo &camera : cameras) {
            if (camera.stmFisheyeType == 0) {
                box.AddCamItem(camera, true, true);
            }
        }
        for (const BorvDevInfo &camera : cameras) {
            if (camera.stmFisheyeType != 0) {
                box.AddCamItem(camera, true, true);
                box.SetItemCollapse(camera);
            }
        }
        benchmark::DoNotOptimize(box.GetCount());
    }
    // Collapsed, the regions are folded away under their cameras.
    if (box.GetCount() != kCameras) {
        state.SkipWithError("the box does not show every camera with its regions folded");
    }
}
BENCHMARK(BM_CamBoxAddCameras)->Unit(benchmark::kMillisecond);

void BM_BareListWidgetReference(benchmark::State &state)
{
    const QList<BorvDevInfo> &cameras = Cameras();
    const QStringList regions{"North", "Panorama", "Double Panorama", "Quad View"};
    QListWidget list;
    for (auto _ : state) {
        list.clear();
        for (const BorvDevInfo &camera : cameras) {
            auto *item = new QListWidgetItem(camera.name);
            item->setData(Qt::UserRole, QVariant::fromValue(camera));
            list.addItem(item);
            if (camera.stmFisheyeType != 0) {
                for (const QString &region : regions) {
                    auto *child = new QListWidgetItem(region);
                    child->setData(Qt::UserRole, QVariant::fromValue(camera));
                    list.addItem(child);
                }
            }
        }
        benchmark::DoNotOptimize(list.count());
    }
}
BENCHMARK(BM_BareListWidgetReference)->Unit(benchmark::kMillisecond);

// The result rows of one search, made outside the timing (the search makes them as it goes).
QList<QStandardItem *> ResultRows()
{
    QList<QStandardItem *> rows;
    for (int i = 0; i < kResults; ++i) {
        SSFixtures::Hit hit;
        hit.recordingId = 5000 + i / 3;
        hit.start += 20 * i;
        hit.end = hit.start + 12;
        hit.type = 1 + i % 6;
        rows << SSFixtures::ResultRow(hit);
    }
    return rows;
}

void BM_ResultsInsertAndPaint(benchmark::State &state)
{
    SmartSearchResultsPanel panel(nullptr);
    panel.SetGeometry(QRect(QPoint(0, 0), kPanel));
    panel.show();
    for (auto _ : state) {
        state.PauseTiming();
        panel.SlotClearAll();
        const QList<QStandardItem *> rows = ResultRows();
        state.ResumeTiming();
        for (QStandardItem *row : rows) {
            panel.InsertItem(row);
        }
        const QPixmap shown = panel.GetListView()->viewport()->grab();
        benchmark::DoNotOptimize(shown.width());
    }
    if (panel.GetListItemCnt() != kResults) {
        state.SkipWithError("the panel does not hold every result");
    }
}
BENCHMARK(BM_ResultsInsertAndPaint)->Unit(benchmark::kMillisecond);

void BM_BareListViewReference(benchmark::State &state)
{
    QStandardItemModel model;
    QListView view;
    QStyledItemDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setIconSize(QSize(160, 120));
    view.resize(kPanel.width(), kPanel.height() - 50);
    view.show();
    for (auto _ : state) {
        state.PauseTiming();
        model.clear();
        const QList<QStandardItem *> rows = ResultRows();
        for (QStandardItem *row : rows) {
            row->setText(row->data(REC_ROLE_CAM_NAME).toString());
        }
        state.ResumeTiming();
        for (QStandardItem *row : rows) {
            model.insertRow(0, row);
        }
        const QPixmap shown = view.viewport()->grab();
        benchmark::DoNotOptimize(shown.width());
    }
}
BENCHMARK(BM_BareListViewReference)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

constexpr qint64 kDayStart = 1700000000;

const Json::Value &DayReply()
{
    static const Json::Value reply = [] {
        Json::Value section;
        section["total"] = 2000;
        section["filePrefix"] = "Door";
        for (int i = 1999; i >= 0; --i) {
            Json::Value rec;
            rec["id"] = i + 1;
            rec["id_on_RecServer"] = 0;
            rec["name"] = "cam/" + std::to_string(i) + ".mp4";
            rec["startTime"] = Json::Int64(kDayStart + i * 43);
            rec["stopTime"] = Json::Int64(kDayStart + i * 43 + 40);
            rec["is_recording"] = false;
            rec["archived"] = false;
            rec["audio_format"] = "";
            rec["frameCount"] = 400;
            rec["img_width"] = 640;
            rec["img_height"] = 360;
            rec["record_type"] = 1;
            rec["video_type"] = 3;
            rec["event_size"] = 100;
            section["event"].append(rec);
        }
        for (int i = 0; i < 86400 / 5; ++i) {
            Json::Value pair;
            pair.append(1);
            pair.append(i % 2);
            section["event_map"].append(pair);
        }
        Json::Value out;
        out["cameras"][0][0] = section;
        return out;
    }();
    return reply;
}

void BM_ReadDayReply(benchmark::State &state)
{
    const Json::Value &reply = DayReply();
    Json::Value content;
    content[0]["camList"][0] = 1;
    for (auto _ : state) {
        SSRecIndex::Day day = SSRecIndex::ReadDay(content, reply, 1, QStringLiteral("Lobby"), kDayStart, kDayStart + 86400);
        benchmark::DoNotOptimize(day.recordings.data());
    }
}

void BM_BareJsonWalkReference(benchmark::State &state)
{
    const Json::Value &section = DayReply()["cameras"][0][0];
    for (auto _ : state) {
        std::vector<SSEventInfo> list;
        QList<RecordingMap> spans;
        const Json::Value &events = section["event"];
        for (int i = int(events.size()) - 1; i >= 0; --i) {
            const Json::Value &rec = events[i];
            SSEventInfo info;
            info.recordingId = rec["id"].asInt();
            info.name = QString::fromStdString(rec["name"].asString());
            info.audioFormat = QString::fromStdString(rec["audio_format"].asString());
            info.start = rec["startTime"].asInt64();
            info.stop = rec["stopTime"].asInt64();
            info.archived = rec["archived"].asBool();
            info.stillRecording = rec["is_recording"].asBool();
            info.frameCount = rec["frameCount"].asInt();
            info.imageWidth = rec["img_width"].asInt();
            info.imageHeight = rec["img_height"].asInt();
            info.recordingType = rec["record_type"].asInt();
            info.videoType = rec["video_type"].asInt();
            info.size = rec["event_size"].asInt64() * 1024;
            list.push_back(info);
        }
        int position = 0;
        for (const Json::Value &pair : section["event_map"]) {
            const int end = position + pair[0].asInt() * 5;
            if (pair[1].asInt()) {
                spans.append({position, end, pair[1].asInt()});
            }
            position = end;
        }
        benchmark::DoNotOptimize(list.data());
    }
}

// ---- Search throughput -------------------------------------------------------------------------

constexpr int kClipWidth = 640;
constexpr int kClipHeight = 360;
constexpr int kClipSeconds = 20;
QString g_clip;

// The recording: testsrc2 (moving from picture to picture) at 25 fps, a key picture a second.
QString MakeClip(const QString &folder)
{
    const QString path = folder + QStringLiteral("/search.mp4");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"),
                  QStringLiteral("error"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(kClipWidth).arg(kClipHeight),
                  QStringLiteral("-t"),
                  QString::number(kClipSeconds),
                  QStringLiteral("-c:v"),
                  QStringLiteral("libx264"),
                  QStringLiteral("-preset"),
                  QStringLiteral("veryfast"),
                  QStringLiteral("-g"),
                  QStringLiteral("25"),
                  QStringLiteral("-bf"),
                  QStringLiteral("0"),
                  QStringLiteral("-pix_fmt"),
                  QStringLiteral("yuv420p"),
                  QStringLiteral("-y"),
                  path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        return QString();
    }
    return path;
}

// Decodes the whole recording, handing each picture and its time (ms) to onPicture; the number
// of pictures, or -1 when the file cannot be read.
template <typename OnPicture>
int64_t DecodeClip(OnPicture onPicture)
{
    AVFormatContext *fmt = nullptr;
    if (avformat_open_input(&fmt, g_clip.toUtf8().constData(), nullptr, nullptr) < 0) {
        return -1;
    }
    int64_t pictures = -1;
    const int stream = avformat_find_stream_info(fmt, nullptr) >= 0
                           ? av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                           : -1;
    const AVCodec *codec =
        stream >= 0 ? avcodec_find_decoder(fmt->streams[stream]->codecpar->codec_id) : nullptr;
    AVCodecContext *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (context && avcodec_parameters_to_context(context, fmt->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(context, codec, nullptr) >= 0) {
        const AVRational base = fmt->streams[stream]->time_base;
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        pictures = 0;
        auto drain = [&] {
            while (avcodec_receive_frame(context, frame) >= 0) {
                onPicture(frame, av_rescale_q(frame->best_effort_timestamp, base, AVRational{1, 1000}));
                ++pictures;
            }
        };
        while (av_read_frame(fmt, packet) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(context, packet) >= 0) {
                drain();
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(context, nullptr);
        drain();
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&context);
    avformat_close_input(&fmt);
    return pictures;
}

void BM_SearchThroughput(benchmark::State &state)
{
    ImageAnalysisInfo info;
    info.analyticsType = 1;
    info.analyticsFrame = true;
    info.analyticsSens = 1;
    info.analyticsObjSize = 2;
    info.analyticsDwellTime = 5;
    info.analyticsRegion = QString(1200, QLatin1Char('1'));
    info.interval = 1;
    SwsContext *sws = nullptr;
    int64_t pictures = 0;
    int64_t analysed = 0;
    int64_t clips = 0;
    for (auto _ : state) {
        BorvImgAnlysParam param;
        param.info = info;
        sDetectResult result;
        SSHitTracker hits;
        const int64_t decoded = DecodeClip([&](const AVFrame *frame, qint64 ms) {
            sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format),
                                       frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr);
            QImage image(frame->width, frame->height, QImage::Format_RGB32);
            uint8_t *planes[1] = {image.bits()};
            const int strides[1] = {int(image.bytesPerLine())};
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
            VideoFrameQt picture;
            picture.m_image = image;
            picture.m_valid = true;
            picture.m_pts = ms;
            picture.m_sessionId = 1;
            const qint64 before = result.lastTimeMs;
            BorvImgAnlysUtils::ProcessImage(result, picture, param);
            if (result.lastTimeMs != before) {
                ++analysed;
                const SSHitTracker::Step step =
                    hits.Update(result.lastTimeMs, !result.objectRects.empty(), false,
                                SSHitTracker::kMarginMs, result.lastTimeMs, kClipSeconds * 1000);
                clips += step.kind == SSHitTracker::OPEN ? 1 : 0;
            }
        });
        if (decoded < 0) {
            state.SkipWithError("the recording cannot be decoded");
            break;
        }
        pictures += decoded;
    }
    sws_freeContext(sws);
    state.SetItemsProcessed(pictures);
    state.counters["decoded_per_s"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
    state.counters["analysed_per_s"] = benchmark::Counter(double(analysed), benchmark::Counter::kIsRate);
    state.counters["clips"] = benchmark::Counter(double(clips), benchmark::Counter::kAvgIterations);
}

void BM_BareDecodeReference(benchmark::State &state)
{
    int64_t pictures = 0;
    for (auto _ : state) {
        const int64_t decoded =
            DecodeClip([](const AVFrame *frame, qint64) { benchmark::DoNotOptimize(frame); });
        if (decoded < 0) {
            state.SkipWithError("the recording cannot be decoded");
            break;
        }
        pictures += decoded;
    }
    state.SetItemsProcessed(pictures);
    state.counters["decoded_per_s"] = benchmark::Counter(double(pictures), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ReadDayReply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonWalkReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchThroughput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecodeReference)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    QTemporaryDir folder;
    g_clip = MakeClip(folder.path());
    if (g_clip.isEmpty()) {
        fprintf(stderr, "ffmpeg made no recording: the throughput pair is skipped\n");
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_CamBoxAddCameras", "BM_BareListWidgetReference"},
                                 {"BM_ResultsInsertAndPaint", "BM_BareListViewReference"},
                                 {"BM_ReadDayReply", "BM_BareJsonWalkReference"},
                                 {"BM_SearchThroughput", "BM_BareDecodeReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
