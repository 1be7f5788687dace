// The users app's account windows beside bare Qt doing the same work, in the same run:
//  - a 5 MB photo uploaded to the simulator on loopback through ThumbnailHandle (the multipart
//    body read from the file while sending, the reply read) beside a bare QNetworkAccessManager
//    multipart post of the same file;
//  - UserProfileSelector::SetUsers for 500 users sharing a profile of 2,000 cameras (the profile
//    box, the class, every section's form filled and the server rows shown) beside filling the
//    same section forms directly with the profile's objects.
// The ratio of each pair is printed last. It is of the calling thread's CPU time: for the upload,
// whose request runs on the web-API client's own thread, compare the wall times of the pair.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <json/json.h>

#include <memory>

#include "BenchBareUpload.h"
#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/user/ThumbnailHandle.h"
#include "apps/user/UserController.h"
#include "apps/user/UserProfileSelector.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"

namespace {

// Size of the whole file, header included: 5 * 1024 * 1024 = 5,242,880 bytes. Both upload
// benchmarks also use it to report their byte rate.
constexpr int kUploadBytes = 5 * 1024 * 1024;
constexpr int kUsers = 500;
constexpr int kCameras = 2000;
SimServer *g_sim = nullptr;
QString g_sid;
QString g_file;

// A PNG header of 1920 x 1080 followed by filler up to the size: the server reads the size
// from the header and keeps the bytes as they came.
QByteArray BigPhoto()
{
    // The eight signature bytes that open a PNG file. The length is passed explicitly, so the
    // array holds exactly these bytes.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    // Header of the first chunk: a big-endian length in bytes 0 to 3 (13, the fixed size of IHDR
    // data), then the chunk type in bytes 4 to 7.
    QByteArray ihdr(8, '\0');
    qToBigEndian<quint32>(13, reinterpret_cast<uchar *>(ihdr.data()));
    std::memcpy(ihdr.data() + 4, "IHDR", 4);
    bytes += ihdr;
    // IHDR data starts with the width and then the height, both 32-bit big-endian. After 8
    // signature bytes and 8 chunk header bytes they land at file offsets 16 and 20.
    QByteArray dims(8, '\0');
    qToBigEndian<quint32>(1920, reinterpret_cast<uchar *>(dims.data()));
    qToBigEndian<quint32>(1080, reinterpret_cast<uchar *>(dims.data()) + 4);
    bytes += dims;
    // 24 bytes are in place by now, so the filler is 5,242,880 - 24 = 5,242,856 bytes. It also
    // covers the rest of IHDR and its checksum, so the dimensions can be read from this file but
    // the picture cannot be decoded.
    bytes += QByteArray(kUploadBytes - bytes.size(), '\x33');
    return bytes;
}

// Builds the reply that SelectorFixture feeds to the controller. Each account points at profile 3,
// and that profile carries the long camera list, so the 500 users share one set of rights.
Json::Value EnumReply()
{
    Json::Value reply(Json::objectValue);
    Json::Value &accounts = reply["Account"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < kUsers; ++i) {
        Json::Value a(Json::objectValue);
        a["id"] = i + 1;
        a["user"] = "user" + std::to_string(i + 1);
        a["status"] = 1;
        a["authType"] = 1;
        a["privProfileId"] = 3;
        a["privProfileName"] = "Operators";
        a["privilege"] = 2;
        accounts.append(a);
    }
    // Cameras alternate between groupId 1 and 2, 1,000 each. Every third one, starting with the
    // first, has liveview off: i = 0, 3, ... 1998 makes 667 off and 1,333 on.
    Json::Value cameras(Json::arrayValue);
    for (int i = 0; i < kCameras; ++i) {
        Json::Value camera(Json::objectValue);
        camera["objId"] = i + 1;
        camera["type"] = 0;
        camera["name"] = "Camera " + std::to_string(i + 1);
        camera["groupId"] = 1 + i % 2;
        camera["liveview"] = i % 3 != 0;
        cameras.append(camera);
    }
    // Adds one entry of type 2 with objId 0 for each groupId the cameras use, which brings the
    // list to 2,002 entries.
    for (int server = 1; server <= 2; ++server) {
        Json::Value group(Json::objectValue);
        group["objId"] = 0;
        group["type"] = 2;
        group["groupId"] = server;
        cameras.append(group);
    }
    Json::Value profile(Json::objectValue);
    profile["id"] = 3;
    profile["name"] = "Operators";
    profile["privilege"] = 2;
    profile["userNum"] = kUsers;
    profile["authCamList"] = cameras;
    // The two server entries have the ids 1 and 2, the same values the cameras carry as groupId.
    // Keep them in step when the number of servers changes.
    VTRYJson::Parse(R"([{"objId": 1, "type": 9, "access": true}, {"objId": 2, "type": 9, "access": true}])",
                    profile["authServerList"]);
    Json::Value &profiles = reply["ProfList"] = Json::Value(Json::arrayValue);
    // Indexes 0 and 1 are filled by position and the big profile is appended after them at index
    // 2. Appended first, it would sit at index 0 and be overwritten here.
    VTRYJson::Parse(R"({"id": 1, "name": "All-Object Manager", "privilege": 1})", profiles[0]);
    VTRYJson::Parse(R"({"id": 2, "name": "All-Object Spectator", "privilege": 2})", profiles[1]);
    profiles.append(profile);
    reply["Group"] = Json::Value(Json::arrayValue);
    reply["catogInfo"] = Json::Value(Json::objectValue);
    return reply;
}

// Each pass makes a new handle, starts the upload and waits in a local event loop until
// SigUploadDone reports the result. The handle and the loop are built inside the timed part.
void BM_PhotoUploadFiveMegabytes(benchmark::State &state)
{
    int failures = 0;
    for (auto _ : state) {
        ThumbnailHandle handle(nullptr, 0);
        QEventLoop loop;
        bool ok = false;
        QObject::connect(&handle, &ThumbnailHandle::SigUploadDone, &loop, [&](bool success, const QString &) {
            ok = success;
            loop.quit();
        });
        handle.UploadPhoto(g_file);
        loop.exec();
        // A pass counts as good only if the upload succeeded and the handle reports the 1920 x
        // 1080 written by BigPhoto. A failure raises the counter and the run goes on, so look at
        // "failures" before trusting the times.
        failures += ok && handle.PhotoSize() == QSize(1920, 1080) ? 0 : 1;
        // Dropping the uploaded file is no part of the upload.
        handle.Import(QString(), 0, 0);
    }
    state.counters["failures"] = failures;
    state.SetBytesProcessed(state.iterations() * kUploadBytes);
}

void BM_BareQtMultipartReference(benchmark::State &state)
{
    // The uploader is built once, outside the timing, and signs its posts with g_sid, the session
    // that main opened for it. It posts the same g_file as the other benchmark.
    BareUpload upload(g_sim->Port(), g_sid, "api=BORV.Vantory.PersonalSettings.Photo&method=Upload&version=1",
                      "form-data; name=\"userPhoto\"; filename=\"big.png\"", "image/png");
    int failures = 0;
    for (auto _ : state)
        failures += upload.Post(g_file) ? 0 : 1;
    state.counters["failures"] = failures;
    state.SetBytesProcessed(state.iterations() * kUploadBytes);
}

// Common start for both selector benchmarks: a controller already filled with the reply, and the
// ids 1 to 500 that EnumReply gave its accounts.
struct SelectorFixture
{
    QWidget host;
    UserController *controller = nullptr;
    QList<int> ids;
    SelectorFixture()
    {
        controller = new UserController(&host);
        // The callback is called directly with a ready reply, so no request to the simulator is
        // involved in filling the controller.
        controller->EnumCallback(true, EnumReply(), Json::Value(), {});
        for (int i = 0; i < kUsers; ++i) {
            ids.append(i + 1);
        }
    }
};

void BM_SelectorSetUsers(benchmark::State &state)
{
    SelectorFixture fixture;
    for (auto _ : state) {
        // Building and deleting the selector happen with the clock stopped. Only SetUsers and the
        // read of the profile box are measured, and each pass starts from a fresh selector.
        state.PauseTiming();
        auto *selector = new UserProfileSelector(fixture.controller);
        state.ResumeTiming();
        selector->SetUsers(fixture.ids);
        benchmark::DoNotOptimize(selector->GetProfileBox()->currentIndex());
        state.PauseTiming();
        delete selector;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCameras);
}

void BM_FormsFillReference(benchmark::State &state)
{
    SelectorFixture fixture;
    // The profile is looked up once, before the loop. Id 3 is the one EnumReply gives the 2,000
    // cameras, so the two must change together.
    const ProfileData profile = fixture.controller->GetProfileById(3);
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    for (auto _ : state) {
        // New forms are made for each pass while the clock stands, one per section, so every fill
        // starts from empty forms.
        state.PauseTiming();
        QWidget parent;
        QList<PrivilegeEditForm *> forms;
        for (int i = 0; i < sections.size(); ++i) {
            forms.append(new PrivilegeEditForm(FORM_MODE_EDIT, &parent, 0));
        }
        state.ResumeTiming();
        for (int i = 0; i < sections.size(); ++i) {
            forms[i]->FromData(profile.AuthData(sections[i]), sections[i],
                               Privilege::PRIVILEGE_CLASS(profile.PrivilegeClass()));
        }
        benchmark::DoNotOptimize(forms.first()->GetModel()->rowCount());
        state.PauseTiming();
        // Deleting the forms here leaves parent without children. Its destructor runs at the end
        // of the pass, after the clock has been started again, and then has little left to do.
        qDeleteAll(forms);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCameras);
}

}  // namespace

// Iterations(5) and UseRealTime become part of the reported name, as in
// "BM_PhotoUploadFiveMegabytes/iterations:5/real_time". The pairs in main spell these names out,
// so a change here needs the same change there.
BENCHMARK(BM_PhotoUploadFiveMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BareQtMultipartReference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SelectorSetUsers)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FormsFillReference)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so the variable has to be
    // set before that line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    SimServer sim;
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    g_sim = &sim;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    Json::Value account;
    account["account"] = "admin";
    // This session serves the bare upload only; SimSignIn::SignIn below does the sign-in for the
    // project's side. If the reply has no sid, asString on the null value gives an empty string,
    // which the set-up check catches.
    g_sid = QString::fromStdString(
        sim.Control("POST", QStringLiteral("/__sim/stores/signin"), account)["data"]["sid"].asString());
    QTemporaryDir folder;
    g_file = folder.filePath(QStringLiteral("big.png"));
    QFile file(g_file);
    const QByteArray photo = BigPhoto();
    // The tests run from left to right, so the photo is opened and written only after both
    // sign-ins worked. Comparing the written count with the size also catches a short write.
    if (g_sid.isEmpty() || !SimSignIn::SignIn(sim) || !file.open(QIODevice::WriteOnly) ||
        file.write(photo) != photo.size()) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    // Closing flushes QFile's buffer, so the benchmarks, which open the file by its name, find all
    // of its bytes.
    file.close();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_PhotoUploadFiveMegabytes/iterations:5/real_time", "BM_BareQtMultipartReference/iterations:5/real_time"},
        {"BM_SelectorSetUsers/iterations:10", "BM_FormsFillReference/iterations:10"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The web-API client is freed while the simulator is still running, and the simulator is
    // stopped after it.
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    DpiInfo::FreeInstance();
    return 0;
}
