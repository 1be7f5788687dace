// The camera model's costs: parsing one camera detail reply (text to the thirteen sub-records of
// CamInfo) next to jsoncpp parsing the same text alone; and repainting 100 camera cells of the
// camera grid through the delegate's paint (snapshot, border, name, status line, recording icon)
// next to a QStyledItemDelegate drawing one pixmap and one text per cell on the same model. Same
// run, in the kit's test environment without its style sheet; ratios printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamThumbnailDelegate.h"
#include "apps/camera/list/CameraController.h"
#include "apps/camera/record/CamInfo.h"
#include "core/VTRYJson.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/Destructible.h"

namespace {

constexpr int kCells = 100;

std::string DetailText()
{
    std::string schedule = "[";
    for (int day = 0; day < 7; ++day) {
        schedule += day ? ",[" : "[";
        for (int cell = 0; cell < 48; ++cell)
            schedule += cell ? ",1" : "1";
        schedule += "]";
    }
    schedule += "]";
    return R"({"cameras":[{"id":1,"name":"Front door","host":"10.0.0.11","port":80,"vendor":"Axis","model":"P1435",
      "firmware":"9.80","videoMode":"1080p","tvStandard":1,"camMountType":0,"channel_id":"1","uiStmNoList":"1,2,3",
      "camStatus":1,"ownerCrvId":0,"MDCap":2,"videoCapList":[{"vt":"H.264","stList":["rtsp"]},{"vt":"MJPEG","stList":["http"]}],
      "DINum":2,"DONum":1,"io_list":[{"name":"Door contact"},{"name":"Window"},{"name":"Siren"}],
      "AppList":[{"idx":1,"application":"Counter","asEvent":true}],"param_chklist":127,"osd_status":true,
      "detailInfo":{"camUserName":"viewer","camPassWord":"x","camVideoType":"H.264","camAudioType":1,
      "camResolution":"1920x1080","camFps":25,"camQuality":"5","camLiveResolution":"1280x720","camLiveFps":15,
      "profileSettingList":"1,1,1,1,2,2,2,2,3,3,3,3","camRecTime":30,"camSchedule":)" +
           schedule + R"(,"edgeStgDownloadSch":)" + schedule + "}}]}";
}

void BM_DetailReplyIntoSubRecords(benchmark::State &state)
{
    const std::string text = DetailText();
    CamInfo info;
    info.SetCamId(1);
    for (auto _ : state) {
        Json::Value reply;
        VTRYJson::Parse(text, reply);
        info.LoadCallback(true, reply, Json::Value(), {});
        benchmark::DoNotOptimize(info.GetCamRecScheduleInfo().recSchedule.size());
    }
}
BENCHMARK(BM_DetailReplyIntoSubRecords)->Unit(benchmark::kMicrosecond);

void BM_JsoncppParseReference(benchmark::State &state)
{
    const std::string text = DetailText();
    for (auto _ : state) {
        Json::Value reply;
        VTRYJson::Parse(text, reply);
        benchmark::DoNotOptimize(reply.size());
    }
}
BENCHMARK(BM_JsoncppParseReference)->Unit(benchmark::kMicrosecond);

QByteArray Png()
{
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 150));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

QStandardItemModel *Cells(CameraController *controller)
{
    auto *model = new QStandardItemModel();
    const QByteArray png = Png();
    for (int i = 1; i <= kCells; ++i) {
        auto *item = new QStandardItem(QStringLiteral("Camera %1").arg(i));
        item->setData(i, CAM_ROLE_ID);
        item->setData(QStringLiteral("Camera %1").arg(i), CAM_ROLE_NAME);
        item->setData(i % 3 == 0 ? 1 : 0, CAM_ROLE_REC_STATUS);
        item->setData(1, CAM_ROLE_STATUS);
        item->setData(i % 10 == 0 ? 0x80 : 0, CAM_ROLE_STATUS_FLAGS);
        item->setData(QPixmap::fromImage(QImage::fromData(png)), Qt::DecorationRole);
        model->appendRow(item);
        controller->SlotLoadSnapshot(png, QNetworkReply::NoError, {}, QSharedPointer<Destructible>(new IdHolder(i)));
    }
    return model;
}

void BM_Repaint100CameraCells(benchmark::State &state)
{
    CameraController controller;
    std::unique_ptr<QStandardItemModel> model(Cells(&controller));
    CamThumbnailDelegate delegate(nullptr, &controller);
    QImage canvas(200, 180, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 180);
    // The view's path: the whole cell, its background, border and every step the kit paints.
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (int row = 0; row < kCells; ++row)
            delegate.paint(&painter, option, model->index(row, 0));
    }
}
BENCHMARK(BM_Repaint100CameraCells)->Unit(benchmark::kMicrosecond);

void BM_StyledDelegateReference(benchmark::State &state)
{
    CameraController controller;
    std::unique_ptr<QStandardItemModel> model(Cells(&controller));
    QStyledItemDelegate delegate;
    QImage canvas(200, 180, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 180);
    option.decorationSize = QSize(160, 90);
    option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (int row = 0; row < kCells; ++row)
            delegate.paint(&painter, option, model->index(row, 0));
    }
}
BENCHMARK(BM_StyledDelegateReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Without the application style sheet, so that the reference delegate paints with bare Qt's
    // style (the cells paint with QPainter either way).
    if (!InitKitTestEnv(false))
        return 1;
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_DetailReplyIntoSubRecords", "BM_JsoncppParseReference"},
                                 {"BM_Repaint100CameraCells", "BM_StyledDelegateReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
