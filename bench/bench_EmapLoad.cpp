// One e-map's "Load" reply with a 4000 x 3000 JPEG plan and 300 items read by the map cell's
// reader (EmapUtils::ParseEmapData: the JSON text parsed, the image decoded up to its
// "filesize", the item records taken), beside the same work done bare: jsoncpp's reader on the
// same text, Qt's Base64 decoder on its "imageData" and QImage::loadFromData on the file bytes,
// in the same run. The ratio
// (project / reference) is printed after the run.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <sstream>
#include <string>

#include "BenchRatioReporter.h"
#include "core/VTRYJson.h"
#include "store/EmapUtils.h"

namespace {

constexpr int kItems = 300;

// A plan of 4000 x 3000 pixels with rooms and text, so that the JPEG holds what a scanned floor
// plan does.
QByteArray PlanJpeg()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(QColor(0xf2, 0xef, 0xe6));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x5b, 0x67, 0x70), 12));
    for (int y = 0; y < 3000; y += 375) {
        for (int x = 0; x < 4000; x += 500) {
            painter.drawRect(x + 20, y + 20, 460, 335);
            painter.drawText(x + 60, y + 80, QStringLiteral("Room %1").arg(x / 500 + y / 375 * 8));
        }
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

struct Fixture
{
    QByteArray file;
    std::string text;
};

const Fixture &Reply()
{
    static std::unique_ptr<Fixture> fixture;
    if (!fixture) {
        fixture.reset(new Fixture);
        fixture->file = PlanJpeg();
        Json::Value record(Json::objectValue);
        record["id"] = 10;
        record["name"] = "Warehouse";
        record["filesize"] = static_cast<int>(fixture->file.size());
        record["imageData"] = fixture->file.toBase64().toStdString();
        record["itemTotal"] = kItems;
        for (int i = 0; i < kItems; ++i) {
            Json::Value item(Json::objectValue);
            item["type"] = i % 7;
            item["crvId"] = i % 3;
            item["id"] = i + 1;
            item["uniqueId"] = i + 1;
            item["name"] = "Device " + std::to_string(i + 1);
            item["x"] = (i * 37) % 2000;
            item["y"] = (i * 53) % 1500;
            item["iconCenterX"] = (i * 37) % 4000;
            item["iconCenterY"] = (i * 53) % 3000;
            item["direction"] = i % 8;
            item["txtPos"] = i % 4;
            item["status"] = 1;
            record["item"].append(item);
        }
        Json::Value data(Json::objectValue);
        data["emap"].append(record);
        data["total"] = 1;
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        fixture->text = Json::writeString(writer, data);
    }
    return *fixture;
}

void BM_ParseEmapData(benchmark::State &state)
{
    const Fixture &fixture = Reply();
    for (auto _ : state) {
        Json::Value data;
        VTRYJson::Parse(fixture.text, data);
        QImage image;
        QList<Json::Value> items;
        bool hide = false;
        bool small = false;
        EmapUtils::ParseEmapData(data, image, items, hide, small);
        if (image.isNull() || items.size() != kItems) {
            state.SkipWithError("the reply did not read");
            return;
        }
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ParseEmapData)->Unit(benchmark::kMillisecond);

void BM_JsoncppAndLoadFromData(benchmark::State &state)
{
    const Fixture &fixture = Reply();
    for (auto _ : state) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value data;
        std::string errors;
        reader->parse(fixture.text.data(), fixture.text.data() + fixture.text.size(), &data, &errors);
        const Json::Value &record = data["emap"][0];
        const QByteArray file = QByteArray::fromBase64(QByteArray::fromStdString(record["imageData"].asString()));
        QImage image;
        image.loadFromData(file);
        benchmark::DoNotOptimize(image.bits());
        benchmark::DoNotOptimize(record["item"].size());
    }
}
BENCHMARK(BM_JsoncppAndLoadFromData)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_ParseEmapData", "BM_JsoncppAndLoadFromData"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
