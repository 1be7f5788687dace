// A home-mode update reaching the open home-mode pages, beside bare widgets given the same
// values, in the same run:
//  - the store's update of the host's record (two records taken in turn: on and off, other
//    reasons, delays and schedules) refilling the open overview (state, captions, reason, next
//    switch, geofence texts) and schedule (the weekly grid, the one-time switch, both committed),
//    beside six QLabels and two QComboBoxes set to the same texts and choices;
//  - the overview alone, beside the six labels;
//  - a reverse geocoding of the home position against the simulator's stand-in of the map
//    service, through the web-API layer's GET (HomeModeUtils::CreateLocationRequest, SendGetRequest,
//    the raw reply's callback and the address read as the overview reads it), beside a bare
//    QNetworkAccessManager GET of the same address whose reply is read with QJsonDocument.
// CPU time is compared for the updates, the wall time of a whole round trip (request to address)
// for the geocoding; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

#include <json/json.h>

#include <memory>
#include <string>

#include "BenchRatioReporter.h"
#include "SimSignIn.h"
#include "apps/homemode/HomeModeOverviewWidget.h"
#include "apps/homemode/HomeModeScheduleWidget.h"
#include "core/DpiInfo.h"
#include "desktop/HomeModeUtils.h"
#include "platform/ClientSettingsStore.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"

// The reverse geocoding's receiver: the address as the overview reads it.
class AddressReceiver : public QObject
{
    Q_OBJECT
public:
    // Empty after a network error, which the benchmark loop takes as a failed round.
    QString address;
    // Ends the wait in BM_ReverseGeocoding. It is cleared before each request and set again by
    // Back, so one receiver serves every round.
    bool done = false;

    // Reached through RawReplyCallbackAdapter, which takes this member's address, so the parameter
    // list has to stay in step with the adapter. The last two parameters are unnamed because the
    // benchmark has no use for them.
    void Back(QByteArray body, QNetworkReply::NetworkError error, QList<QPair<QByteArray, QByteArray>>,
              QSharedPointer<Destructible>)
    {
        // An error overwrites the address of the round before with an empty string, so an old
        // answer can't pass for a new one.
        address = error == QNetworkReply::NoError ? HomeModeOverviewWidget::ReadFormattedAddress(body) : QString();
        // Set on errors too: the waiting loop has no other way out. It comes after the address,
        // which is read as soon as the loop ends.
        done = true;
    }
};

namespace {

// Builds one of the two records the updates alternate between. Both hold the same members with
// different values, so each turn has something to change in the pages.
Json::Value Record(bool on)
{
    Json::Value info(Json::objectValue);
    info["on"] = on;
    info["reason"] = on ? 4 : 1;
    info["mode_schedule_on"] = on;
    // The value is 1000 times onetime_enable_time below, so it no longer fits in 32 bits and needs
    // Int64; both branches are cast to keep one type.
    info["mode_schedule_next_time"] = on ? Json::Int64(1893456000000000LL) : Json::Int64(-1);
    std::string week;
    // Each day adds 48 characters, 14 + 22 + 12 or 16 + 20 + 12, which makes 336 for the week. The
    // two records differ only in characters 14 and 15 of each day, so a turn changes 14 places of
    // the grid.
    for (int day = 0; day < 7; ++day) {
        week += std::string(on ? 14 : 16, '1') + std::string(on ? 22 : 20, '0') + std::string(12, '1');
    }
    info["mode_schedule"] = week;
    info["onetime_enable_on"] = on;
    info["onetime_enable_time"] = on ? 1893456000 : 0;
    info["onetime_disable_on"] = false;
    info["onetime_disable_time"] = 0;
    Json::Value mobiles(Json::arrayValue);
    // Three entries in both records, matching the "3 devices" of SetBare. Only the third binds the
    // Wi-Fi, and only when on, which is when the bare text names the SSID too.
    for (int i = 0; i < 3; ++i) {
        Json::Value mobile(Json::objectValue);
        mobile["mobile_id"] = i + 1;
        mobile["name"] = "Phone " + std::to_string(i + 1);
        mobile["bind_wifi"] = on && i == 2;
        mobiles.append(mobile);
    }
    info["geo_mobiles"] = mobiles;
    // The same position, as numbers, that the two geocoding benchmarks pass as strings.
    info["geo_lat"] = 25.0478;
    info["geo_lng"] = 121.5319;
    info["geo_radius"] = 100;
    // In seconds: SetBare writes 120 as "2 minute" and 45 as "45 sec.".
    info["geo_delay_time"] = on ? 120 : 45;
    info["wifi_ssid"] = "HomeNet";
    return info;
}

// The window owns both pages as their QWidget parent, so the two raw pointers are valid only as
// long as the window is. Returning the struct by value moves the ownership along.
struct Pages
{
    std::unique_ptr<QWidget> window;
    HomeModeOverviewWidget *overview = nullptr;
    HomeModeScheduleWidget *schedule = nullptr;
};

// Opens the pages in a window of their own. Without the schedule its pointer stays null, and
// callers of that form must not use it.
Pages MakePages(bool withSchedule)
{
    Pages pages;
    pages.window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(pages.window.get());
    pages.overview = new HomeModeOverviewWidget(pages.window.get());
    column->addWidget(pages.overview);
    if (withSchedule) {
        pages.schedule = new HomeModeScheduleWidget(pages.window.get());
        column->addWidget(pages.schedule);
    }
    pages.window->resize(1017, 1200);
    pages.window->show();
    // Lets the show and the first layout happen here, so that their cost doesn't fall into the
    // first timed update.
    QApplication::processEvents();
    return pages;
}

// Enters the store where the answer to a load would arrive, with success set, so neither a request
// nor the network is part of the time. The pages are then refilled from the store, not by a call
// from here.
void Update(const Json::Value &record)
{
    GlobalStore::GetHomeModeInfo()->LoadCallback(true, record, Json::Value(), QSharedPointer<Destructible>());
}

// The library may call this several times while it looks for an iteration count; each call opens
// its own pages and destroys them on return, so no earlier page is still open to be refilled as
// well.
void BM_UpdateOverviewAndSchedule(benchmark::State &state)
{
    Pages pages = MakePages(true);
    // Made before the loop, so that building the JSON isn't timed.
    const Json::Value records[] = {Record(true), Record(false)};
    int turn = 0;
    for (auto _ : state) {
        // Turns 0, 2, 4 take the "on" record and 1, 3, 5 the "off" one, so no record follows
        // itself within a call.
        Update(records[turn++ % 2]);
        benchmark::DoNotOptimize(pages.overview->IsOn());
    }
}
BENCHMARK(BM_UpdateOverviewAndSchedule)->Unit(benchmark::kMicrosecond);

void BM_UpdateOverview(benchmark::State &state)
{
    Pages pages = MakePages(false);
    const Json::Value records[] = {Record(true), Record(false)};
    int turn = 0;
    for (auto _ : state) {
        Update(records[turn++ % 2]);
        benchmark::DoNotOptimize(pages.overview->IsOn());
    }
}
BENCHMARK(BM_UpdateOverview)->Unit(benchmark::kMicrosecond);

// Same ownership as in Pages: the window deletes the labels and boxes. The arrays start as null,
// and SetBare relies on that for boxes that were never made.
struct BareWidgets
{
    std::unique_ptr<QWidget> window;
    QLabel *labels[6] = {};
    QComboBox *boxes[2] = {};
};

BareWidgets MakeBare(bool withBoxes)
{
    BareWidgets bare;
    bare.window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(bare.window.get());
    // Iterates by reference to the pointer, so that the assignment fills the array's slot and not
    // a copy.
    for (QLabel *&label : bare.labels) {
        label = new QLabel(bare.window.get());
        column->addWidget(label);
    }
    if (withBoxes) {
        for (QComboBox *&box : bare.boxes) {
            box = new QComboBox(bare.window.get());
            box->addItems({QStringLiteral("100 meters"), QStringLiteral("200 meters"), QStringLiteral("300 meters")});
            column->addWidget(box);
        }
    }
    bare.window->resize(1017, 600);
    bare.window->show();
    QApplication::processEvents();
    return bare;
}

// Sets the texts that belong to Record(on), so a change of the values there needs the same change
// here. The device count is the one text equal in both turns.
void SetBare(BareWidgets &bare, bool on)
{
    const QString texts[6] = {on ? QStringLiteral("Enabled by:") : QStringLiteral("Disabled by:"),
                              on ? QStringLiteral("Schedule") : QStringLiteral("Manual"),
                              on ? QStringLiteral("Disabled time:") : QStringLiteral("Enabled time:"),
                              on ? QStringLiteral("2030/01/01 08:00") : QStringLiteral("--"),
                              QStringLiteral("3 devices"),
                              on ? QStringLiteral("Radius: 100 meters / Trigger delay: 2 minute/ Wi-Fi SSID: HomeNet")
                                 : QStringLiteral("Radius: 100 meters / Trigger delay: 45 sec.")};
    for (int i = 0; i < 6; ++i) {
        bare.labels[i]->setText(texts[i]);
    }
    for (QComboBox *box : bare.boxes) {
        // Null in the labels-only form, which then does no work for the boxes.
        if (box) {
            box->setCurrentIndex(on ? 1 : 0);
        }
    }
}

void BM_BareLabelsAndBoxesReference(benchmark::State &state)
{
    BareWidgets bare = MakeBare(true);
    int turn = 0;
    for (auto _ : state) {
        SetBare(bare, turn++ % 2 == 0);
        benchmark::DoNotOptimize(bare.labels[0]);
    }
}
BENCHMARK(BM_BareLabelsAndBoxesReference)->Unit(benchmark::kMicrosecond);

void BM_BareLabelsReference(benchmark::State &state)
{
    BareWidgets bare = MakeBare(false);
    int turn = 0;
    for (auto _ : state) {
        SetBare(bare, turn++ % 2 == 0);
        benchmark::DoNotOptimize(bare.labels[0]);
    }
}
BENCHMARK(BM_BareLabelsReference)->Unit(benchmark::kMicrosecond);

// Set by main before the benchmarks run. While it is false the two network benchmarks skip
// themselves, and the update benchmarks still run.
bool g_simUp = false;

void BM_ReverseGeocoding(benchmark::State &state)
{
    if (!g_simUp) {
        state.SkipWithError("no simulator");
        return;
    }
    // The adapter holds a plain pointer to this object, so it is declared outside the loop, and
    // each round waits for its answer before going on.
    AddressReceiver receiver;
    std::vector<double> rounds;
    for (auto _ : state) {
        QElapsedTimer round;
        round.start();
        // Must come before the request is sent; left true from the last round, it would end the
        // wait at once with the old address.
        receiver.done = false;
        SendGetRequest(HomeModeUtils::CreateLocationRequest(QStringLiteral("25.0478"), QStringLiteral("121.5319")),
                       QSharedPointer<Destructible>(),
                       QSharedPointer<BorvWebApiCallback>(
                           new RawReplyCallbackAdapter<AddressReceiver>(&receiver, &AddressReceiver::Back)),
                       false, false);
        // Sleeps until an event arrives instead of spinning, while the reply is still handled on
        // this thread.
        while (!receiver.done) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (receiver.address.isEmpty()) {
            state.SkipWithError("no address");
            return;
        }
        // Nanoseconds to microseconds, the "us" main prints: 1,250,000 ns is stored as 1250.0.
        rounds.push_back(round.nsecsElapsed() / 1000.0);
    }
    BenchRatioReporter::SetFigure("geocode", BenchRatioReporter::Median(rounds));
}
// UseRealTime counts the waiting, which CPU time would leave out, and adds "/real_time" to the
// benchmark's name; the pairs in main have to spell it that way.
BENCHMARK(BM_ReverseGeocoding)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareGetReference(benchmark::State &state)
{
    if (!g_simUp) {
        state.SkipWithError("no simulator");
        return;
    }
    // Kept over all rounds, so a connection it holds open can serve the next request.
    QNetworkAccessManager manager;
    const QNetworkRequest request =
        HomeModeUtils::CreateLocationRequest(QStringLiteral("25.0478"), QStringLiteral("121.5319"));
    std::vector<double> rounds;
    for (auto _ : state) {
        QElapsedTimer round;
        round.start();
        QNetworkReply *reply = manager.get(request);
        while (!reply->isFinished()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        // Anything missing or malformed on the way yields an empty array or string, which the
        // check below reports as a failure.
        const QJsonArray results = QJsonDocument::fromJson(reply->readAll()).object().value("results").toArray();
        const QString address = results.isEmpty() ? QString() : results.at(0).toObject().value("formatted_address").toString();
        // Queued before the check, so the reply is released on the failing path as well.
        reply->deleteLater();
        if (address.isEmpty()) {
            state.SkipWithError("no address");
            return;
        }
        rounds.push_back(round.nsecsElapsed() / 1000.0);
    }
    BenchRatioReporter::SetFigure("bare_get", BenchRatioReporter::Median(rounds));
}
BENCHMARK(BM_BareGetReference)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    QTemporaryDir settings;
    // Comes before anything opens the settings. Where native settings are files, the address
    // written below then goes to a directory that is removed when main returns.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    SimServer sim;
    // Sign-in is tried only if the simulator started; either failure leads to the message below
    // and leaves g_simUp false.
    if (sim.Start() && SimSignIn::SignIn(sim)) {
        g_simUp = true;
        // Points the map requests at the simulator, so the geocoding never depends on the public
        // service.
        ClientSettingsStore::Open()->setValue(QLatin1String(HomeModeUtils::kMapServiceAddressKey), sim.BaseUrl());
        HomeModeUtils::SetGoogleMapsQueryKey(QStringLiteral("AIzaKeyOfTheBenchmark"));
    } else {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(sim.ErrorText()));
    }
    // Every operation allowed: the switch and the schedule enabled, as an administrator has them.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(64, QLatin1Char('0')));
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_UpdateOverviewAndSchedule", "BM_BareLabelsAndBoxesReference"},
                                 {"BM_UpdateOverview", "BM_BareLabelsReference"},
                                 {"BM_ReverseGeocoding/real_time", "BM_BareGetReference/real_time"}});
    reporter.AddFigureRatios("Wall time of a round trip (median)", "us",
                             {{"reverse geocoding / bare GET", "geocode", "bare_get"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvWebApiMgr::FreeInstance();
    sim.Stop();
    DpiInfo::FreeInstance();
    return 0;
}

#include "bench_HomeModeUpdate.moc"
