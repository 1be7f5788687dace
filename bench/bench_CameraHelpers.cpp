// Camera helpers: value-to-text and text-to-value round trips of every capability mapper over
// 10,000 inputs (the texts come from the string table at each call), next to QHash look-ups of
// the same values and texts; and the checked getters reading every member of a 500-camera list
// reply (each camera and each array or object member copied out, keys given as QString), next
// to direct jsoncpp access (isMember, asInt, ...) on the same reply.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

#include <json/json.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchRatioReporter.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"

namespace {

// Both round-trip benchmarks walk a list of this length and report it as their item count, so
// their times stay comparable when it changes.
constexpr int kInputs = 10000;
// Sets how many records Reply() writes and how many main expects back. The "total" member in the
// reply text is a literal 500 and does not follow this constant.
constexpr int kCameras = 500;

// One value mapper pair, or one key mapper pair (key to text and back).
struct Mapper
{
    // Null in a key mapper. BM_MapperRoundTrips tests this pointer to tell the two kinds apart, so
    // an entry must fill either this pair or the key pair below, never both.
    QString (*toText)(int);
    int (*toValue)(const QString &);
    QList<int> values;
    QString (*keyToText)(const QString &);
    QString (*textToKey)(const QString &);
    // Empty in a value mapper, as values is in a key mapper, so a loop over both lists takes each
    // entry's inputs without asking for its kind.
    QStringList keys;
};

// Works where one overloaded name takes a plain int and gives text, and takes text and gives the
// value back; the cast covers overloads that return an enum. Mappers that need an enum or bool
// argument, or have another name for the way back, are written out in the table instead. The
// lambdas capture nothing, which lets them turn into plain function pointers.
#define VALUE_PAIR(name, ...)                                                                   \
    Mapper                                                                                      \
    {                                                                                           \
        [](int v) { return CamCapUtils::name(v); },                                             \
            [](const QString &t) { return static_cast<int>(CamCapUtils::name(t)); }, {__VA_ARGS__}, \
            nullptr, nullptr, {}                                                                \
    }
// Takes two function names, because both directions turn a QString into a QString and overloads
// could not be told apart. The first argument is the key-to-text direction, the second the way
// back.
#define KEY_PAIR(to, from, ...)                                                                                       \
    Mapper                                                                                                            \
    {                                                                                                                 \
        nullptr, nullptr, {}, [](const QString &k) { return CamCapUtils::to(k); },                                   \
            [](const QString &t) { return CamCapUtils::from(t); }, QStringList{__VA_ARGS__}                           \
    }

// The position of an entry is its identity: Input::mapper and the four vectors of Tables use the
// same index. The listed values and keys must survive a round trip, or BM_MapperRoundTrips stops
// with an error before it measures. The table itself holds no texts; these are made when a mapper
// is called.
const std::vector<Mapper> &Mappers()
{
    static const std::vector<Mapper> mappers{
        Mapper{[](int v) { return CamCapUtils::MapStreamingType(v); },
               [](const QString &t) { return CamCapUtils::MapStreamingType(t); }, {1, 2, 6}, nullptr, nullptr, {}},
        Mapper{[](int v) { return CamCapUtils::MapVideoType(static_cast<VIDEO_TYPE>(v)); },
               [](const QString &t) { return static_cast<int>(CamCapUtils::MapVideoType(t)); },
               {1, 2, 3, 4, 5, 6, 7, 8},
               nullptr,
               nullptr,
               {}},
        VALUE_PAIR(MapAudioType, 0, 1, 2, 3, 4, 5, 6),
        VALUE_PAIR(MapStreamNo, 1, 2, 3, 4, 5, 6),
        VALUE_PAIR(MapBitrateCtrl, 1, 2, 4),
        VALUE_PAIR(MapRtspProtocol, 1, 2, 3, 4),
        VALUE_PAIR(MapTvStandard, 1, 2),
        VALUE_PAIR(MapMountType, 0, 1, 2),
        VALUE_PAIR(MapEdgeMode, 0, 1, 2, 4, 8),
        VALUE_PAIR(MapEdgeRetrieve, 1, 2, 3),
        VALUE_PAIR(MapRotPolicy, 0, 1),
        Mapper{[](int v) { return CamCapUtils::MapVideoMirror(v != 0); },
               [](const QString &t) { return CamCapUtils::MapVideoMirrorInt(t); }, {0, 1}, nullptr, nullptr, {}},
        VALUE_PAIR(MapVideoRotate, 0, 1, 2, 3),
        VALUE_PAIR(MapExpoCtrl, 0, 1, 2, 3, 4, 5, 7),
        VALUE_PAIR(MapDayNightMode, 0, 1, 2, 3),
        VALUE_PAIR(MapHour, 0, 6, 7, 12, 18, 23),
        VALUE_PAIR(MapOsdPosition, 0, 1, 2, 3, 4, 5),
        Mapper{[](int v) { return CamCapUtils::MapOsdFormatFromEnum(static_cast<OSD_FORMAT_TYPE>(v)); },
               [](const QString &t) { return static_cast<int>(CamCapUtils::MapOsdFormatToEnum(t)); },
               {1, 2, 3, 4},
               nullptr,
               nullptr,
               {}},
        KEY_PAIR(MapExpoCtrlToValue, MapExpoCtrlFromValue, "auto", "50", "60", "hold", "outdoor", "none", "indoor"),
        KEY_PAIR(MapDayNightModeToValue, MapDayNightModeFromValue, "auto", "day", "night", "schedule"),
        KEY_PAIR(MapOsdFormatToValue, MapOsdFormatFromValue, "date", "time", "datetime", "text"),
        KEY_PAIR(MapOsdPositionToValue, MapOsdPositionFromValue, "top", "bottom", "top_left", "top_right",
                 "bottom_left", "bottom_right"),
        KEY_PAIR(MapNtpServerToValue, MapNtpServerFromValue, "disable", "pool.ntp.org"),
    };
    return mappers;
}

// One input: a mapper and one of its values or keys.
struct Input
{
    // Index into Mappers(), and equally into each vector of Tables.
    int mapper;
    // Read for value mappers; inputs of key mappers carry an unused 0.
    int value;
    // Null for an input of a value mapper. The hash benchmark decides by this alone which pair of
    // tables to use, so a key must never be a null string.
    QString key;
};

// Flattens the mappers into one list, each with its values or keys in table order, then repeats
// that list up to kInputs entries. It is built once, so both round-trip benchmarks see the same
// inputs in the same order.
const std::vector<Input> &Inputs()
{
    static const std::vector<Input> inputs = [] {
        std::vector<Input> all;
        for (int m = 0; m < static_cast<int>(Mappers().size()); ++m) {
            for (int value : Mappers()[m].values) {
                all.push_back({m, value, QString()});
            }
            for (const QString &key : Mappers()[m].keys) {
                all.push_back({m, 0, key});
            }
        }
        std::vector<Input> cycled;
        cycled.reserve(kInputs);
        for (int i = 0; i < kInputs; ++i) {
            // The table gives 79 values and 23 keys, 102 inputs in all. 10,000 entries are
            // therefore 98 full passes (9,996) and then the first four again: streaming types 1, 2
            // and 6 and video type 1.
            cycled.push_back(all[i % all.size()]);
        }
        return cycled;
    }();
    return inputs;
}

// The same conversions held in hashes, filled once from the mappers.
struct Tables
{
    // The four vectors run in parallel, one hash per mapper in the order of Mappers().
    std::vector<QHash<int, QString>> toText;
    std::vector<QHash<QString, int>> toValue;
    std::vector<QHash<QString, QString>> keyToText;
    std::vector<QHash<QString, QString>> textToKey;
};

// Asks each mapper for its texts once and keeps them, so they stay in the language installed at
// the first call. That call has to come after main has installed the translator.
const Tables &Hashes()
{
    static const Tables tables = [] {
        Tables t;
        for (const Mapper &m : Mappers()) {
            QHash<int, QString> toText;
            QHash<QString, int> toValue;
            QHash<QString, QString> keyToText;
            QHash<QString, QString> textToKey;
            for (int value : m.values) {
                toText.insert(value, m.toText(value));
                // The text is the key here, and insert replaces an existing entry: if two values
                // of a mapper shared a text, only the later one would be found again.
                toValue.insert(m.toText(value), value);
            }
            for (const QString &key : m.keys) {
                keyToText.insert(key, m.keyToText(key));
                textToKey.insert(m.keyToText(key), key);
            }
            // All four hashes are pushed for every mapper, even the two that stay empty, because
            // leaving one out would shift the index of every mapper after it.
            t.toText.push_back(toText);
            t.toValue.push_back(toValue);
            t.keyToText.push_back(keyToText);
            t.textToKey.push_back(textToKey);
        }
        return t;
    }();
    return tables;
}

// Converts each input to text and straight back through the mappers, so the cost of producing the
// text is paid at every call.
void BM_MapperRoundTrips(benchmark::State &state)
{
    const std::vector<Mapper> &mappers = Mappers();
    const std::vector<Input> &inputs = Inputs();
    for (const Input &in : inputs) {
        const Mapper &m = mappers[in.mapper];
        // Checks every input once outside the timed loop, so that a time is never reported for
        // conversions that give wrong results. The comparison binds tighter than the conditional,
        // so each branch compares its own round trip with its own input.
        if (m.toText ? m.toValue(m.toText(in.value)) != in.value : m.textToKey(m.keyToText(in.key)) != in.key) {
            state.SkipWithError("a mapper does not convert its own value back");
            return;
        }
    }
    for (auto _ : state) {
        // Folding every result into one sum that is handed to DoNotOptimize keeps the compiler
        // from dropping the conversions.
        long long sum = 0;
        for (const Input &in : inputs) {
            const Mapper &m = mappers[in.mapper];
            if (m.toText) {
                sum += m.toValue(m.toText(in.value));
            } else {
                sum += m.textToKey(m.keyToText(in.key)).size();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_MapperRoundTrips)->Unit(benchmark::kMicrosecond);

// Does the same round trips as two hash look-ups per input, the second keyed by the result of the
// first.
void BM_QHashRoundTripsReference(benchmark::State &state)
{
    // Fetched before the loop, so that filling the hashes through the mappers is not timed.
    const Tables &tables = Hashes();
    const std::vector<Input> &inputs = Inputs();
    for (auto _ : state) {
        long long sum = 0;
        for (const Input &in : inputs) {
            if (!in.key.isNull()) {
                // value() gives a default for a missing entry and never inserts, which the const
                // tables require.
                sum += tables.textToKey[in.mapper].value(tables.keyToText[in.mapper].value(in.key)).size();
            } else {
                sum += tables.toValue[in.mapper].value(tables.toText[in.mapper].value(in.value));
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kInputs);
}
BENCHMARK(BM_QHashRoundTripsReference)->Unit(benchmark::kMicrosecond);

// ---- Checked getters over a camera list reply ----------------------------------------------

enum Kind
{
    KIND_INT,
    KIND_STRING,
    KIND_BOOL,
    KIND_ARRAY,
    KIND_OBJECT
};

struct Member
{
    // Kept as a plain C string, which jsoncpp takes directly; the checked benchmark makes its
    // QString keys from it.
    const char *name;
    // Selects the getter in one benchmark and the jsoncpp type test in the other, so it has to
    // match the type that Reply() writes for this member.
    Kind kind;
};

// The members of a camera record of the list, in the shape the server sends.
const Member kMembers[] = {
    {"id", KIND_INT},          {"name", KIND_STRING},          {"ownerCrvId", KIND_INT},
    {"camIdOnRecServer", KIND_INT}, {"host", KIND_STRING},     {"port", KIND_INT},
    {"vendor", KIND_STRING},   {"model", KIND_STRING},         {"deleted", KIND_BOOL},
    {"isStatusUnrecognized", KIND_BOOL}, {"enableMulticast", KIND_BOOL}, {"privilege", KIND_INT},
    {"camStatus", KIND_INT},   {"camVideoType", KIND_STRING},  {"channel_id", KIND_STRING},
    {"status_flags", KIND_INT}, {"audioType", KIND_INT},       {"PDCap", KIND_INT},
    {"PDDepend", KIND_INT},    {"rotate", KIND_INT},           {"recStatus", KIND_INT},
    {"stmList", KIND_ARRAY},   {"fisheye", KIND_OBJECT},       {"detail", KIND_OBJECT},
};

// Writes the reply as text and parses it once; both getter benchmarks then read the same const
// value.
const Json::Value &Reply()
{
    static const Json::Value reply = [] {
        std::string text = "{\"total\":500,\"cameras\":[";
        for (int i = 0; i < kCameras; ++i) {
            // snprintf cuts off whatever does not fit, and a cut record would break the JSON.
            // Check this size when adding members to the format.
            char camera[1024];
            // The members vary with i. The last camera, i = 499, gets id 502, owner 3 (499 % 3 is
            // 1, so 1 * 2 + 1), port 81 and a host ending in 1 and 250. Every record but the first
            // starts with a comma, so none trails before the closing bracket.
            std::snprintf(camera, sizeof(camera),
                          "%s{\"id\":%d,\"name\":\"Camera %d\",\"ownerCrvId\":%d,\"camIdOnRecServer\":%d,"
                          "\"host\":\"10.1.%d.%d\",\"port\":%d,\"vendor\":\"Korvix\",\"model\":\"KX-%d\","
                          "\"deleted\":false,\"isStatusUnrecognized\":false,\"enableMulticast\":%s,"
                          "\"privilege\":31,\"camStatus\":1,\"camVideoType\":\"H.264\",\"channel_id\":\"1\","
                          "\"status_flags\":0,\"audioType\":2,\"PDCap\":%d,\"PDDepend\":0,\"rotate\":0,"
                          "\"recStatus\":%d,\"stmList\":[{\"stmNo\":1,\"fps\":30,\"resolution\":\"1920x1080\"},"
                          "{\"stmNo\":2,\"fps\":15,\"resolution\":\"640x360\"}],"
                          "\"fisheye\":{\"enabled\":false,\"mount\":0},"
                          "\"detail\":{\"firmware\":\"1.2.%d\",\"mac\":\"00:11:32:00:%02x:%02x\"}}",
                          i ? "," : "", i + 3, i + 3, (i % 3) * 2 + (i % 3 ? 1 : 0), 1000 + i, i / 250,
                          i % 250 + 1, 80 + i % 3, 100 + i % 7, i % 5 ? "false" : "true", i % 2, i % 4, i % 9,
                          i / 256, i % 256);
            text += camera;
        }
        text += "]}";
        Json::Value value;
        // The result is not looked at here; main compares the number of cameras with kCameras
        // before any benchmark runs.
        VTRYJson::Parse(text, value);
        return value;
    }();
    return reply;
}

void BM_CheckedGetters500Cameras(benchmark::State &state)
{
    const Json::Value &reply = Reply();
    // Converted ahead of the loop, so that making the QString keys is not measured. keys[m]
    // belongs to kMembers[m].
    std::vector<QString> keys;
    for (const Member &member : kMembers) {
        keys.push_back(QString::fromLatin1(member.name));
    }
    const QString camerasKey = QStringLiteral("cameras");
    for (auto _ : state) {
        long long sum = 0;
        // Declared inside the loop, so every iteration pays for copying the whole array out of the
        // reply again.
        Json::Value cameras;
        GetArray(cameras, reply, camerasKey);
        const unsigned int count = cameras.size();
        for (unsigned int i = 0; i < count; ++i) {
            Json::Value camera;
            // Zero means success; an element that is not delivered as an object is skipped.
            if (GetObject(camera, cameras, i) != 0) {
                continue;
            }
            for (size_t m = 0; m < keys.size(); ++m) {
                switch (kMembers[m].kind) {
                case KIND_INT: {
                    // The start value makes a member that the getter leaves unwritten add nothing
                    // to the sum.
                    int v = 0;
                    GetInt(v, camera, keys[m]);
                    sum += v;
                    break;
                }
                case KIND_STRING: {
                    QString v;
                    GetString(v, camera, keys[m]);
                    sum += v.size();
                    break;
                }
                case KIND_BOOL: {
                    bool v = false;
                    GetBool(v, camera, keys[m]);
                    sum += v;
                    break;
                }
                case KIND_ARRAY: {
                    Json::Value v;
                    GetArray(v, camera, keys[m]);
                    sum += v.size();
                    break;
                }
                case KIND_OBJECT: {
                    Json::Value v;
                    GetObject(v, camera, keys[m], true);
                    sum += v.size();
                    break;
                }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCameras);
}
BENCHMARK(BM_CheckedGetters500Cameras)->Unit(benchmark::kMicrosecond);

// Reads the same members through references into the reply, so no camera, array or object is
// copied. The presence and type tests stay inside the timed loop, since they are the counterpart
// of what the checked getters are measured for.
void BM_DirectJsoncpp500CamerasReference(benchmark::State &state)
{
    const Json::Value &reply = Reply();
    for (auto _ : state) {
        long long sum = 0;
        if (!reply.isMember("cameras") || !reply["cameras"].isArray()) {
            continue;
        }
        const Json::Value &cameras = reply["cameras"];
        const unsigned int count = cameras.size();
        for (unsigned int i = 0; i < count; ++i) {
            const Json::Value &camera = cameras[i];
            if (!camera.isObject()) {
                continue;
            }
            for (const Member &member : kMembers) {
                if (!camera.isMember(member.name)) {
                    continue;
                }
                const Json::Value &v = camera[member.name];
                switch (member.kind) {
                case KIND_INT:
                    sum += v.isInt() ? v.asInt() : 0;
                    break;
                case KIND_STRING:
                    // Converted to QString so that this side also ends with the text in the type
                    // the checked getter delivers.
                    sum += v.isString() ? QString::fromStdString(v.asString()).size() : 0;
                    break;
                case KIND_BOOL:
                    sum += v.isBool() && v.asBool();
                    break;
                case KIND_ARRAY:
                case KIND_OBJECT:
                    // Arrays and objects share a branch because only their element count is used.
                    sum += v.size();
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCameras);
}
BENCHMARK(BM_DirectJsoncpp500CamerasReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    StrTable::InitStrTable();
    // installTranslator keeps a pointer to this object and does not own it, so it has to live as
    // long as texts are looked up; here that is until main returns.
    QTranslator english;
    // The mapper texts depend on this translation, so the program gives up rather than time other
    // texts.
    if (!english.load(QStringLiteral(":/enu.qm"))) {
        std::fprintf(stderr, "The English translation is not among the resources\n");
        return 1;
    }
    QCoreApplication::installTranslator(&english);
    // A reply that failed to parse has no "cameras" member, and the const look-up then yields a
    // null value of size 0, which is caught here too.
    if (Reply()["cameras"].size() != kCameras) {
        std::fprintf(stderr, "The camera list reply did not parse\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Each pair names the measured benchmark first and its reference second. The names are
    // strings, so renaming a benchmark function means changing them here as well.
    BenchRatioReporter reporter({{"BM_MapperRoundTrips", "BM_QHashRoundTripsReference"},
                                 {"BM_CheckedGetters500Cameras", "BM_DirectJsoncpp500CamerasReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
