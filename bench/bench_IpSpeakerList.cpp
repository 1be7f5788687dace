// The IP speaker helpers and rows beside bare work doing the same, in the same run:
//  - the media descriptions of 1,000 speakers' paired cameras filled from the source list
//    (SpeakerUtils::BuildMediaInfoFromSrcList), beside reading the same members from the cameras'
//    JSON records with JsonIn and the stream-profile parser;
//  - painting 50 expanded speaker rows (IpSpeakerListDelegate), beside a QStyledItemDelegate
//    painting the same texts.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include <string>

#include "BenchRatioReporter.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerListDelegate.h"
#include "apps/ipspeaker/IpSpeakerRules.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

constexpr int kSpeakers = 1000;
constexpr int kPaintRows = 50;
constexpr int kRowWidth = 900;

// A host camera with three streams, as the camera list sends it.
Json::Value Camera(int i)
{
    Json::Value c(Json::objectValue);
    c["id"] = 1 + i;
    c["name"] = "Camera " + std::to_string(i + 1);
    c["isStatusUnrecognized"] = false;
    c["port"] = 5000;
    c["privilege"] = 11;
    c["audioType"] = 2;
    c["camVideoType"] = "H.264";
    c["camStatus"] = 1;
    c["video_rotation"] = i % 4;
    c["blThirdStream"] = true;
    c["defLiveProfile"] = 1;
    for (int type = 0; type < 3; ++type) {
        Json::Value stream(Json::objectValue);
        stream["type"] = type;
        stream["stmNo"] = type + 1;
        stream["resolution"] = type == 0 ? "1920x1080" : type == 1 ? "1280x720" : "640x360";
        stream["fps"] = 25;
        stream["camPath"] = "cnRzcDovL2NhbS8x";
        c["stm_info"].append(stream);
    }
    return c;
}

const Json::Value &Cameras()
{
    static const Json::Value list = [] {
        Json::Value made(Json::objectValue);
        for (int i = 0; i < kSpeakers; ++i) {
            made["cameras"].append(Camera(i));
        }
        return made;
    }();
    return list;
}

void BM_BuildMediaInfo(benchmark::State &state)
{
    GlobalStore::GetSrcList()->UpdateCamList(Cameras(), true);
    for (auto _ : state) {
        for (int i = 0; i < kSpeakers; ++i) {
            sMediaInfo info;
            SpeakerUtils::BuildMediaInfoFromSrcList(1 + i, info);
            benchmark::DoNotOptimize(info.streamInfo.stmProfiles.size());
        }
    }
}
BENCHMARK(BM_BuildMediaInfo)->Unit(benchmark::kMillisecond);

void BM_ReadJsonReference(benchmark::State &state)
{
    const Json::Value &cameras = Cameras()["cameras"];
    for (auto _ : state) {
        for (const Json::Value &camera : cameras) {
            sMediaInfo info;
            info.cameraId = JsonIn(camera, "id", 0);
            info.serverPort = JsonIn(camera, "port", 0);
            info.privilege = JsonIn(camera, "privilege", 3);
            info.hasAudio = (info.privilege & 8) != 0 && JsonIn(camera, "audioType", 0) != 0;
            info.videoRotation = JsonIn(camera, "video_rotation", 0);
            info.lvInfo.status = JsonIn(camera, "camStatus", 0);
            ParseStmInfo(info, camera);
            benchmark::DoNotOptimize(info.streamInfo.stmProfiles.size());
        }
    }
}
BENCHMARK(BM_ReadJsonReference)->Unit(benchmark::kMillisecond);

QStandardItemModel &PaintRows()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel;
        for (int i = 0; i < kPaintRows; ++i) {
            Json::Value record(Json::objectValue);
            record["id"] = 1 + i;
            record["name"] = "Speaker " + std::to_string(i + 1);
            record["status"] = i % 12;
            record["statusFlags"] = i % 7 == 0 ? 0x10 : 0;
            record["enabled"] = i % 12 != 1;
            record["hostname"] = "127.0.1." + std::to_string(i + 1);
            record["port"] = 80;
            record["model"] = "SX-10";
            record["audioType"] = i % 7;
            record["pairedCamEnabled"] = true;
            record["pairedCamId"] = 1 + i;
            auto *item = new QStandardItem;
            IpSpeakerRules::FillItem(item, record);
            item->setData(true, IPSPK_ROLE_EXPANDED);
            made->appendRow(item);
        }
        return made;
    }();
    return *model;
}

void BM_PaintRows(benchmark::State &state)
{
    QStandardItemModel &model = PaintRows();
    IpSpeakerListDelegate delegate(nullptr);
    QImage image(kRowWidth, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        for (int row = 0; row < kPaintRows; ++row) {
            const QModelIndex index = model.index(row, 0);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, kRowWidth, delegate.sizeHint(option, index).height());
            delegate.paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

void BM_PaintStyledReference(benchmark::State &state)
{
    // The same texts: the title with its status, address, paired camera, server, and the two
    // expanded lines with their values; the same icon for each row.
    QStandardItemModel &source = PaintRows();
    QStandardItemModel model;
    const QPixmap icon(IpSpeakerListDelegate::GetIconPath(0));
    for (int row = 0; row < kPaintRows; ++row) {
        const QModelIndex index = source.index(row, 0);
        const IpSpeakerListDelegate::StatusInfo status = IpSpeakerListDelegate::GetStatusInfo(
            index.data(IPSPK_ROLE_STATUS).toInt(), index.data(IPSPK_ROLE_STATUS_FLAGS).toInt(), false);
        const QStringList values = IpSpeakerListDelegate::ExpandedValuesOf(index);
        const QStringList lines{index.data(IPSPK_ROLE_NAME).toString() + QStringLiteral(" - ") + status.text,
                                IpSpeakerListDelegate::DescOf(index),
                                IpSpeakerListDelegate::TitleRightOf(index),
                                IpSpeakerListDelegate::DescRightOf(index),
                                QStringLiteral("Model"),
                                values.value(0),
                                QStringLiteral("Audio format"),
                                values.value(1)};
        for (const QString &line : lines) {
            auto *item = new QStandardItem(line);
            item->setData(icon, Qt::DecorationRole);
            model.appendRow(item);
        }
    }
    QStyledItemDelegate delegate;
    QImage image(kRowWidth, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        for (int row = 0; row < model.rowCount(); ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, (row % 8) * 20, kRowWidth / 2, 20);
            delegate.paint(&painter, option, model.index(row, 0));
        }
    }
}
BENCHMARK(BM_PaintStyledReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_BuildMediaInfo", "BM_ReadJsonReference"}, {"BM_PaintRows", "BM_PaintStyledReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
