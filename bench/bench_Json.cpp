// JSON helpers on a server reply of about 1 MB: a camera list as the server sends it.
#include <benchmark/benchmark.h>

#include <string>

#include "core/VTRYJson.h"

namespace {

// A camera-list reply with enough cameras to make about 1 MB of compact text.
const std::string &CameraListReply()
{
    static const std::string text = [] {
        Json::Value cameras(Json::arrayValue);
        const char *const vendors[] = {"Axion", "Optica", "Lumera", "Vistar"};
        std::string compact;
        for (int i = 0; compact.size() < 1024 * 1024; ++i) {
            Json::Value cam(Json::objectValue);
            cam["id"] = i + 1;
            cam["name"] = "Camera " + std::to_string(i + 1) + " - Loading bay " + std::to_string(i % 17);
            cam["ip"] = "10.0." + std::to_string((i / 250) % 250) + "." + std::to_string(i % 250 + 1);
            cam["port"] = 80 + (i % 3);
            cam["vendor"] = vendors[i % 4];
            cam["model"] = std::string("M-") + std::to_string(1000 + i % 500);
            cam["status"] = i % 11 == 0 ? 2 : 1;
            cam["enabled"] = i % 13 != 0;
            cam["userName"] = "admin";
            cam["password"] = "secret-" + std::to_string(i);
            cam["eventFlags"] = std::string(80, i % 2 ? '0' : '1');
            cam["storageBytes"] = Json::UInt64(3000000000ULL + static_cast<unsigned>(i) * 1024ULL);
            cam["fov"] = 92.5 + (i % 10) / 10.0;
            Json::Value &stream = cam["stream"];
            stream["resolution"] = i % 2 ? "1920x1080" : "2560x1440";
            stream["fps"] = 15 + i % 16;
            stream["bitrate"] = 4096 + (i % 8) * 512;
            stream["codec"] = i % 3 ? "H.264" : "H.265";
            Json::Value &features = cam["features"];
            features.append("ptz");
            features.append("audio");
            if (i % 2)
                features.append("fisheye");
            Json::Value &rec = cam["recording"];
            rec["schedule"] = std::string(336, '1');
            rec["retentionDays"] = 30;
            rec["preRecordSec"] = 5;
            cameras.append(cam);
            if (i % 64 == 63)
                compact = VTRYJson::Write(cameras, true);
        }
        Json::Value reply(Json::objectValue);
        reply["success"] = true;
        reply["data"]["total"] = cameras.size();
        reply["data"]["cameras"] = cameras;
        return VTRYJson::Write(reply, true);
    }();
    return text;
}

const Json::Value &ParsedReply()
{
    static const Json::Value value = [] {
        Json::Value v;
        VTRYJson::Parse(CameraListReply(), v);
        return v;
    }();
    return value;
}

void BM_ParseCameraList(benchmark::State &state)
{
    const std::string &text = CameraListReply();
    for (auto _ : state) {
        Json::Value value;
        benchmark::DoNotOptimize(VTRYJson::Parse(text, value));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseCameraList)->Unit(benchmark::kMillisecond);

// Every camera read member by member, as the camera list model does.
void BM_TypedReadsCameraList(benchmark::State &state)
{
    const Json::Value &reply = ParsedReply();
    const Json::Value &cameras = reply["data"]["cameras"];
    for (auto _ : state) {
        long long sum = 0;
        for (const Json::Value &cam : cameras) {
            sum += JsonIn(cam, "id", 0);
            sum += JsonIn(cam, "name", "").size();
            sum += JsonIn(cam, "ip", "").size();
            sum += JsonIn(cam, "port", 0);
            sum += JsonIn(cam, "status", -1);
            sum += JsonIn(cam, "enabled", false);
            sum += static_cast<long long>(JsonIn(cam, "storageBytes", 0ULL) & 0xff);
            sum += static_cast<long long>(JsonIn(cam, "fov", 0.0));
            sum += JsonIn(cam, "eventFlags", "").size();
            const Json::Value &stream = cam["stream"];
            sum += JsonIn(stream, "fps", 0) + JsonIn(stream, "bitrate", 0);
            sum += JsonIn(cam["recording"], "retentionDays", 0);
            sum += JsonIn(cam, "missingMember", 7);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * cameras.size());
}
BENCHMARK(BM_TypedReadsCameraList)->Unit(benchmark::kMillisecond);

void BM_ValidateCameraList(benchmark::State &state)
{
    const Json::Value &reply = ParsedReply();
    const std::string rule =
        "{type: object, required: {success: bool, data: {type: object, required: {total: int, cameras: "
        "{type: array, element: {type: object, required: {id: int, name: string, ip: string, port: int, "
        "status: int, enabled: bool, stream: {type: object, required: {fps: int, codec: string}}}, "
        "optional: {features: {type: array, element: string}}}}}}}}";
    for (auto _ : state)
        benchmark::DoNotOptimize(VTRYJson::Validate(rule, reply));
}
BENCHMARK(BM_ValidateCameraList)->Unit(benchmark::kMillisecond);

void BM_WriteCompactCameraList(benchmark::State &state)
{
    const Json::Value &reply = ParsedReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(VTRYJson::Write(reply, true));
}
BENCHMARK(BM_WriteCompactCameraList)->Unit(benchmark::kMillisecond);

void BM_WriteRedactedCameraList(benchmark::State &state)
{
    const Json::Value &reply = ParsedReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(VTRYJson::WriteRedacted(reply));
}
BENCHMARK(BM_WriteRedactedCameraList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
