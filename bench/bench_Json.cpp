// JSON helpers on a server reply of about 1 MB: a camera list as the server sends it. The parse
// of the reply path (VTRYJson::ParseBounded, the quick road) beside the library reader it
// replaced (jsoncpp's Reader, with the value count it ran after) and beside simdjson read into
// the same values (a parser that is faster alone, measured as the candidate it was): each builds
// the same Json::Value tree. Then the bare parsers alone (RapidJSON's and simdjson's own trees),
// for what building the library's tree costs, and the typed reads, validation and writes.
#include <benchmark/benchmark.h>

#include <string>

#include <json/json.h>
#include <rapidjson/document.h>
#include <simdjson.h>

#include "BenchRatioReporter.h"
#include "core/VTRYJson.h"

namespace {

// A camera-list reply with enough cameras to make about 1 MB of compact text.
const std::string &CameraListReply()
{
    // Built once, on the first call. The benchmarks fetch the text before their loops, so building
    // it is not timed.
    static const std::string text = [] {
        Json::Value cameras(Json::arrayValue);
        const char *const vendors[] = {"Axion", "Optica", "Lumera", "Vistar"};
        std::string compact;
        // compact is refreshed only after each 64th camera, so the size test can end the loop only
        // at a multiple of 64 cameras. The text may therefore pass 1,048,576 bytes by up to a
        // block of cameras.
        for (int i = 0; compact.size() < 1024 * 1024; ++i) {
            Json::Value cam(Json::objectValue);
            cam["id"] = i + 1;
            cam["name"] = "Camera " + std::to_string(i + 1) + " - Loading bay " + std::to_string(i % 17);
            // The third part counts blocks of 250 cameras and the last runs from 1 to 250: camera
            // index 251 gives 1 and 2.
            cam["ip"] = "10.0." + std::to_string((i / 250) % 250) + "." + std::to_string(i % 250 + 1);
            cam["port"] = 80 + (i % 3);
            cam["vendor"] = vendors[i % 4];
            cam["model"] = std::string("M-") + std::to_string(1000 + i % 500);
            cam["status"] = i % 11 == 0 ? 2 : 1;
            cam["enabled"] = i % 13 != 0;
            cam["userName"] = "admin";
            cam["password"] = "secret-" + std::to_string(i);
            cam["eventFlags"] = std::string(80, i % 2 ? '0' : '1');
            // Starts above 2147483647, the largest signed 32-bit number, so the parsers and typed
            // reads also meet integers that need a wider type.
            cam["storageBytes"] = Json::UInt64(3000000000ULL + static_cast<unsigned>(i) * 1024ULL);
            // Runs from 92.5 to 93.4 in steps of 0.1, which gives the parsers fractions to
            // convert.
            cam["fov"] = 92.5 + (i % 10) / 10.0;
            // operator[] creates the missing member and returns a reference to it, so the nested
            // object is filled in place.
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
            // Writing the whole array for each camera would make the setup far slower, so the size
            // is measured once per 64. This text serves only as a measure; the reply is written
            // afresh below.
            if (i % 64 == 63)
                compact = VTRYJson::Write(cameras, true);
        }
        Json::Value reply(Json::objectValue);
        reply["success"] = true;
        // The total is taken from the array itself, so the two cannot disagree.
        reply["data"]["total"] = cameras.size();
        reply["data"]["cameras"] = cameras;
        return VTRYJson::Write(reply, true);
    }();
    return text;
}

// The tree that the read, validation and write benchmarks share. It is parsed once and handed out
// as const, so parsing stays out of their times and none of them changes the input of the next.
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
        // A new value on each pass, so the parse starts from an empty tree. Freeing the finished
        // tree at the end of the pass is timed too, as in the other benchmarks that build one.
        Json::Value value;
        benchmark::DoNotOptimize(VTRYJson::Parse(text, value));
        benchmark::DoNotOptimize(value);
    }
    // Lets the library report bytes per second, so parsers can be compared by throughput as well
    // as by time.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseCameraList)->Unit(benchmark::kMillisecond);

// The reply path: the bounded parse that every web-API reply takes.
void BM_ParseBoundedCameraList(benchmark::State &state)
{
    const std::string &text = CameraListReply();
    for (auto _ : state) {
        Json::Value value;
        benchmark::DoNotOptimize(VTRYJson::ParseBounded(text, value));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseBoundedCameraList)->Unit(benchmark::kMillisecond);

// What the reply path did before: the value count, then jsoncpp's reader.
void BM_LibraryReaderCameraList(benchmark::State &state)
{
    const std::string &text = CameraListReply();
    Json::Features features = Json::Features::all();
    // With this off, the reader also accepts a root that is neither an object nor an array.
    features.strictRoot_ = false;
    for (auto _ : state) {
        Json::Value value;
        // A separate pass over the whole text before the reader starts. The count itself is not
        // used, and DoNotOptimize keeps the call from being dropped.
        benchmark::DoNotOptimize(VTRYJson::CountValues(text.data(), text.data() + text.size()));
        Json::Reader reader(features);
        // The last argument tells the reader not to collect comments into the tree.
        benchmark::DoNotOptimize(reader.parse(text, value, false));
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LibraryReaderCameraList)->Unit(benchmark::kMillisecond);

// Copies a simdjson element into a Json::Value, calling itself for array items and object members,
// so its depth follows the nesting of the text. The elements only point into the parser's memory,
// so the copy has to be finished before that parser parses again or is destroyed.
Json::Value FromSimdjson(simdjson::dom::element element)
{
    switch (element.type()) {
        case simdjson::dom::element_type::ARRAY: {
            Json::Value out(Json::arrayValue);
            for (simdjson::dom::element child : simdjson::dom::array(element))
                out.append(FromSimdjson(child));
            return out;
        }
        case simdjson::dom::element_type::OBJECT: {
            Json::Value out(Json::objectValue);
            for (simdjson::dom::key_value_pair member : simdjson::dom::object(element))
                *out.demand(member.key.data(), member.key.data() + member.key.size()) = FromSimdjson(member.value);
            return out;
        }
        case simdjson::dom::element_type::INT64: {
            const int64_t n = int64_t(element);
            // Numbers up to 2147483647, negative ones included, become signed values and larger
            // ones unsigned, the split that jsoncpp's reader makes. An id of 1 is stored signed, a
            // storageBytes of 3000000000 unsigned.
            return n > 2147483647 ? Json::Value(Json::UInt64(n)) : Json::Value(Json::Int64(n));
        }
        // simdjson uses this type only for integers too large for int64_t, so no range test is
        // needed.
        case simdjson::dom::element_type::UINT64:
            return Json::Value(Json::UInt64(uint64_t(element)));
        case simdjson::dom::element_type::DOUBLE:
            return Json::Value(double(element));
        case simdjson::dom::element_type::STRING: {
            const std::string_view text(element);
            // Passing both ends keeps the full length even if the string contains a zero
            // character.
            return Json::Value(text.data(), text.data() + text.size());
        }
        case simdjson::dom::element_type::BOOL:
            return Json::Value(bool(element));
        // Null shares the default branch, so an element of any type not listed above also becomes
        // a null value.
        case simdjson::dom::element_type::NULL_VALUE:
        default:
            return Json::Value();
    }
}

// The candidate: simdjson's tree, then the library's values made from it.
void BM_SimdjsonToValueCameraList(benchmark::State &state)
{
    const std::string &text = CameraListReply();
    // One parser serves all passes, so its buffers are reused instead of being allocated again
    // each time.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        // A parse error leaves no usable root, so the benchmark is marked as failed and left
        // before the conversion.
        if (parser.parse(text).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson refused the reply");
            return;
        }
        Json::Value value = FromSimdjson(root);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SimdjsonToValueCameraList)->Unit(benchmark::kMillisecond);

// The bare parsers, each into its own tree.
void BM_RapidJsonDomReference(benchmark::State &state)
{
    const std::string &text = CameraListReply();
    for (auto _ : state) {
        rapidjson::Document document;
        // Asks RapidJSON for exactly rounded doubles, which costs more than its default
        // conversion. The length is passed, so the parser need not look for a terminating zero.
        document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RapidJsonDomReference)->Unit(benchmark::kMillisecond);

void BM_SimdjsonDomReference(benchmark::State &state)
{
    const std::string &text = CameraListReply();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        // Only simdjson's own tree is built, with no Json::Value. The difference from
        // BM_SimdjsonToValueCameraList is the cost of the conversion.
        benchmark::DoNotOptimize(parser.parse(text).get(root));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SimdjsonDomReference)->Unit(benchmark::kMillisecond);

// Every camera read member by member, as the camera list model does.
void BM_TypedReadsCameraList(benchmark::State &state)
{
    const Json::Value &reply = ParsedReply();
    // References into the shared tree, so nothing is copied and the loop times lookups and
    // conversions alone.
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
            // The mask keeps the addend below 256. Here it is 0 for each camera, since 3000000000
            // and the step of 1024 are both multiples of 256; the read is what counts.
            sum += static_cast<long long>(JsonIn(cam, "storageBytes", 0ULL) & 0xff);
            // The cast drops the fraction, so 92.5 adds 92.
            sum += static_cast<long long>(JsonIn(cam, "fov", 0.0));
            sum += JsonIn(cam, "eventFlags", "").size();
            // Looked up once for the two reads below, while recording is looked up in place for
            // its single read.
            const Json::Value &stream = cam["stream"];
            sum += JsonIn(stream, "fps", 0) + JsonIn(stream, "bitrate", 0);
            sum += JsonIn(cam["recording"], "retentionDays", 0);
            // No camera has this member, so the path for an absent name is measured as well.
            sum += JsonIn(cam, "missingMember", 7);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts cameras, not bytes, so the report shows cameras read per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * cameras.size());
}
BENCHMARK(BM_TypedReadsCameraList)->Unit(benchmark::kMillisecond);

void BM_ValidateCameraList(benchmark::State &state)
{
    const Json::Value &reply = ParsedReply();
    // The rule follows the shape of the reply: the outer object, its data, then one element rule
    // for the cameras, which in turn holds rules for stream and features. A change to the members
    // in CameraListReply has to be matched here.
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

int main(int argc, char **argv)
{
    // The first name of a pair is divided by the second. The simdjson conversion stands on both
    // sides: measured against the library reader, then as the reference for ParseBounded.
    // Benchmarks not named here, such as the writes, get no ratio.
    BenchRatioReporter reporter({{"BM_ParseBoundedCameraList", "BM_LibraryReaderCameraList"},
                                 {"BM_SimdjsonToValueCameraList", "BM_LibraryReaderCameraList"},
                                 {"BM_ParseBoundedCameraList", "BM_SimdjsonToValueCameraList"},
                                 {"BM_ParseBoundedCameraList", "BM_RapidJsonDomReference"},
                                 {"BM_ValidateCameraList", "BM_TypedReadsCameraList"}});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
