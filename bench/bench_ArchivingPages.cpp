// The archiving task pages beside bare Qt doing the same work:
//  - the source server search window: 1,000 found servers added, sorted by address and filtered,
//    beside a bare QStandardItemModel and QSortFilterProxyModel given the same texts and sort
//    values;
//  - building the general and source pages and importing a stored task, beside a bare QWidget
//    with a QGridLayout of the same fields filled with the same values;
//  - the cameras page listing 1,000 source cameras against a task storing 200 ids (50 of them
//    gone from the source), beside a bare QStandardItemModel filled with the same rows and ticks;
//  - ticking "All Cameras" over 10,000 cameras and unticking it (one click each).
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingGeneralPage.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingSearchWin.h"
#include "apps/archiving/ArchivingSourcePage.h"
#include "apps/cms/CrvRecord.h"
#include "core/DpiInfo.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

// Builds fixed input data in memory and times project widgets and bare Qt models on it, so no
// server is contacted for the lists. Helper functions produce the records and JSON, and both sides
// of a pair take the same data or the same literal values. The benchmarks prepare their input
// before the timed loop, and those that refill a model empty it inside the loop, so clearing is
// part of the measured time. main creates the application and the global store first, because the
// benchmarks create widgets and one writes a task into that store.
constexpr int kServers = 1000;

QList<CrvRecord> Servers()
{
    QList<CrvRecord> servers;
    for (int i = 0; i < kServers; ++i) {
        CrvRecord record;
        record.name = QStringLiteral("NVR %1").arg(i);
        record.ip = QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256);
        record.port = 5000;
        record.version = i % 5 == 0 ? QStringLiteral("8.2.9-900") : QStringLiteral("9.0.0-1000");
        record.crvModel = QStringLiteral("CRV-920");
        servers.append(record);
    }
    return servers;
}

Json::Value StoredTask()
{
    // The values that also appear in the bare grid benchmark (name, address, port, user name and
    // password) must stay equal to the literals there, or the two sides fill in different data.
    Json::Value task(Json::objectValue);
    task["name"] = "Nightly pull";
    task["type"] = 3;
    task["schedule"] = std::string(336, '1');
    task["srcCrvId"] = -1;
    task["hostname"] = "10.0.8.20";
    task["port"] = 5001;
    task["protocol"] = false;
    task["username"] = "archiver";
    task["passwd"] = "secret";
    return task;
}

void BM_SearchRows(benchmark::State &state)
{
    // The window is created on the first call and kept, because the library may call this function
    // several times while it settles the iteration count. Its construction therefore stays out of
    // the timed loop, and the pointer is never deleted, so no widget destructor runs after the
    // application object is gone.
    static ArchivingSearchWin *win = new ArchivingSearchWin(nullptr);
    const QList<CrvRecord> servers = Servers();
    for (auto _ : state) {
        win->GetModel()->removeRows(0, win->GetModel()->rowCount());
        // The filter left by the previous iteration is cleared before rows are added. Otherwise
        // later iterations would filter rows on arrival and do different work from the first.
        win->GetProxy()->setFilterFixedString(QString());
        for (const CrvRecord &record : servers)
            win->GetTable()->SlotAddRow(record);
        win->GetProxy()->sort(ArchivingSearchWin::COLUMN_IP, Qt::AscendingOrder);
        win->GetProxy()->setFilterFixedString(QStringLiteral("10.0.2."));
        benchmark::DoNotOptimize(win->GetProxy()->rowCount());
    }
}
BENCHMARK(BM_SearchRows)->Unit(benchmark::kMillisecond);

void BM_SearchRowsReference(benchmark::State &state)
{
    QStandardItemModel model(0, 5);
    // Sorting reads the user role rather than the display text, so each cell has to store a sort
    // value under that role as well as its text.
    model.setSortRole(Qt::UserRole);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(Qt::UserRole);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter look at all columns, so a row stays when any of its cells
    // contains the text.
    proxy.setFilterKeyColumn(-1);
    const QList<CrvRecord> servers = Servers();
    const auto cell = [](const QString &text, const QString &sortValue) {
        auto *item = new QStandardItem(text);
        item->setData(sortValue, Qt::UserRole);
        item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
        return item;
    };
    for (auto _ : state) {
        model.removeRows(0, model.rowCount());
        proxy.setFilterFixedString(QString());
        for (const CrvRecord &record : servers) {
            auto *first = new QStandardItem;
            // The row count is read before the append, so the first row stores 0 and the last
            // stores 999. The whole record travels in the next role of the same item.
            first->setData(model.rowCount(), Qt::UserRole);
            first->setData(QVariant::fromValue(record), Qt::UserRole + 1);
            // The model takes ownership of the items here and deletes them in removeRows, so
            // nothing is freed by hand.
            model.appendRow({first, cell(record.name, record.name), cell(record.ip, GetIpWithoutDots(record.ip)),
                             cell(record.version, record.version), cell(record.crvModel, record.crvModel)});
        }
        // Column 2 is the address cell. The sort column stays set on the proxy, so from the second
        // iteration on rows are put in order as they are appended.
        proxy.sort(2, Qt::AscendingOrder);
        // Records 512 to 767 have addresses starting with this text, which leaves 256 of the 1,000
        // rows.
        proxy.setFilterFixedString(QStringLiteral("10.0.2."));
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_SearchRowsReference)->Unit(benchmark::kMillisecond);

void BM_BuildAndImportPages(benchmark::State &state)
{
    const Json::Value task = StoredTask();
    for (auto _ : state) {
        // Both pages are built and destroyed inside the loop, so each iteration pays for
        // construction, import, export and teardown.
        ArchivingGeneralPage general(nullptr, nullptr);
        ArchivingSourcePage source(nullptr, nullptr);
        general.Import(task);
        source.Import(task);
        benchmark::DoNotOptimize(general.Export());
        benchmark::DoNotOptimize(source.Export());
    }
}
BENCHMARK(BM_BuildAndImportPages)->Unit(benchmark::kMillisecond);

void BM_BuildAndFillGridReference(benchmark::State &state)
{
    for (auto _ : state) {
        // All labels and fields are children of this stack widget and are deleted with it at the
        // end of the iteration. It is never shown, so painting is not measured.
        QWidget widget;
        auto *grid = new QGridLayout(&widget);
        const QStringList labels{"Name", "Task type", "Execute time", "Archiving source", "IP address",
                                 "Port", "User name", "Password"};
        for (int row = 0; row < labels.size(); ++row)
            grid->addWidget(new QLabel(labels[row] + QStringLiteral(":"), &widget), row, 0);
        auto *name = new QLineEdit(&widget);
        auto *type = new QComboBox(&widget);
        type->addItems({"Schedule Execution", "One Time Execution"});
        auto *exec = new QComboBox(&widget);
        exec->addItems({"Execute immediately", "Execute at a specified time"});
        auto *when = new QDateTimeEdit(&widget);
        auto *kind = new QComboBox(&widget);
        kind->addItems({"Remote Server", "Local Host"});
        auto *ip = new QLineEdit(&widget);
        auto *port = new QLineEdit(&widget);
        auto *https = new QCheckBox(QStringLiteral("HTTPS"), &widget);
        auto *user = new QLineEdit(&widget);
        auto *password = new QLineEdit(&widget);
        password->setEchoMode(QLineEdit::Password);
        // The order must follow the labels above, because the index is the grid row: the address
        // field is at index 4, beside the fifth label. The loop bound 8 must match the array's
        // length.
        QWidget *fields[] = {name, type, exec, kind, ip, port, user, password};
        for (int row = 0; row < 8; ++row)
            grid->addWidget(fields[row], row, 1);
        grid->addWidget(when, 8, 1);
        // Row 5 is the port row, so the check box sits to the right of the port field.
        grid->addWidget(https, 5, 2);
        name->setText(QStringLiteral("Nightly pull"));
        type->setCurrentIndex(0);
        ip->setText(QStringLiteral("10.0.8.20"));
        port->setText(QStringLiteral("5001"));
        user->setText(QStringLiteral("archiver"));
        password->setText(QStringLiteral("secret"));
        benchmark::DoNotOptimize(name->text());
    }
}
BENCHMARK(BM_BuildAndFillGridReference)->Unit(benchmark::kMillisecond);

constexpr int kCameras = 1000;
constexpr int kStoredTask = 777;

Json::Value SourceCameras(int count)
{
    Json::Value cameras(Json::arrayValue);
    // Ids start at 1. Camera 300, for example, gets the address 10.1.1.44.
    for (int i = 1; i <= count; ++i) {
        Json::Value camera(Json::objectValue);
        camera["id"] = i;
        camera["newName"] = QStringLiteral("Camera %1").arg(i).toStdString();
        camera["vendor"] = i % 50 == 0 ? "Netatmo" : "Korvix";
        camera["ip"] = QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256).toStdString();
        // Every third camera has no size field, which exercises the unknown-size case. Camera 100
        // gets "3.5", since 100 % 97 = 3.
        if (i % 3 != 0)
            camera["volumeSpace"] = std::to_string(i % 97) + ".5";
        camera["model"] = "KX-210";
        camera["channel"] = 1;
        cameras.append(camera);
    }
    // The list is wrapped under data and cameras, the path the reference loop reads it from.
    Json::Value reply(Json::objectValue);
    reply["data"]["cameras"] = cameras;
    return reply;
}

// Stored ids 851 to 1050: the last 50 are no longer on the source.
void StoreTask()
{
    // The ids are stored twice, as one comma-separated string and as camera objects with names.
    // With 1,000 source cameras, 851 to 1000 are still found and 1001 to 1050 are not.
    Json::Value task(Json::objectValue);
    task["id"] = kStoredTask;
    task["name"] = "Many cameras";
    task["type"] = 3;
    QStringList ids;
    Json::Value cameras(Json::arrayValue);
    for (int i = 851; i <= 1050; ++i) {
        ids.append(QString::number(i));
        Json::Value camera(Json::objectValue);
        camera["id"] = i;
        camera["newName"] = QStringLiteral("Camera %1").arg(i).toStdString();
        cameras.append(camera);
    }
    task["camIds"] = ids.join(QLatin1Char(',')).toStdString();
    task["cameras"] = cameras;
    GlobalStore::GetArchInfo()->UpdateTask(task);
}

void BM_CameraRows(benchmark::State &state)
{
    // The task is put in the store before the page manager is first created with its id.
    StoreTask();
    static QWidget *parent = new QWidget;
    static ArchivingPageMgr *mgr = new ArchivingPageMgr(parent, kStoredTask);
    ArchivingCamerasPage *page = mgr->GetCamerasPage(parent);
    // The reply is built once outside the loop, so only listing it is timed.
    const Json::Value reply = SourceCameras(kCameras);
    for (auto _ : state) {
        page->ListCam(true, reply);
        benchmark::DoNotOptimize(page->GetModel()->rowCount());
    }
}
BENCHMARK(BM_CameraRows)->Unit(benchmark::kMillisecond);

void BM_CameraRowsReference(benchmark::State &state)
{
    QStandardItemModel model(0, 4);
    QSortFilterProxyModel proxy;
    // The proxy stays attached while the model is filled, so the cost of passing row changes
    // through it is counted.
    proxy.setSourceModel(&model);
    proxy.setFilterRole(Qt::UserRole);
    const Json::Value reply = SourceCameras(kCameras);
    // This refers into the reply above, which must outlive it.
    const Json::Value &cameras = reply["data"]["cameras"];
    QSet<int> stored;
    for (int i = 851; i <= 1050; ++i)
        stored.insert(i);
    // Appends one four-cell row. The id sits on the first cell under the role the proxy filters
    // on, while the tick and the gone flag sit on the fourth. A gone camera gets gray text in all
    // four cells.
    const auto row = [&model](const QString &name, const QString &ip, const QString &size, bool ticked, bool gone,
                              int id) {
        QList<QStandardItem *> cells{new QStandardItem(name), new QStandardItem(ip), new QStandardItem(size),
                                     new QStandardItem};
        cells.first()->setData(id, Qt::UserRole);
        cells.at(3)->setData(ticked, Qt::DisplayRole);
        cells.at(3)->setData(gone, Qt::UserRole + 2888);
        for (QStandardItem *cell : cells) {
            cell->setData(QVariant(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
            cell->setData(QColor(gone ? Qt::gray : Qt::black), Qt::ForegroundRole);
        }
        model.appendRow(cells);
    };
    for (auto _ : state) {
        proxy.setFilterFixedString(QString());
        model.removeRows(0, model.rowCount());
        // The heading row takes id -1, which no camera uses as ids start at 1. With 1,000 listed
        // and 50 gone cameras, each pass ends with 1,051 rows.
        row(QStringLiteral("All Cameras"), QStringLiteral("--"), QStringLiteral("--"), false, false, -1);
        // Collects the ids seen in this pass, so the loop after it can find stored cameras that
        // the source did not return.
        QSet<int> listed;
        for (Json::ArrayIndex i = 0; i < cameras.size(); ++i) {
            const Json::Value &camera = cameras[i];
            const int id = camera["id"].asInt();
            listed.insert(id);
            const std::string space = camera.get("volumeSpace", "").asString();
            row(QString::fromStdString(camera["newName"].asString()),
                camera["vendor"].asString() == "Netatmo" ? QStringLiteral("--")
                                                         : QString::fromStdString(camera["ip"].asString()),
                space.empty() ? QStringLiteral("Unknown") : QString::number(std::stod(space), 'f', 1),
                stored.contains(id), false, id);
        }
        // Runs after the source list, so gone cameras come last, unticked and flagged. The set has
        // no fixed order, so neither do these rows.
        for (int id : stored) {
            if (!listed.contains(id))
                row(QStringLiteral("Camera %1 (Deleted)").arg(id), QString(), QStringLiteral("Unknown"), false, true, id);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_CameraRowsReference)->Unit(benchmark::kMillisecond);

void BM_CameraAllTick(benchmark::State &state)
{
    static QWidget *parent = new QWidget;
    static ArchivingPageMgr *mgr = new ArchivingPageMgr(parent, -1);
    ArchivingCamerasPage *page = mgr->GetCamerasPage(parent);
    // The list is filled once before timing, and each iteration ends with the box unticked, so the
    // next one starts from the same state.
    page->ListCam(true, SourceCameras(10000));
    for (auto _ : state) {
        page->SetRowChecked(0, true);
        page->SetRowChecked(0, false);
        benchmark::DoNotOptimize(page->IsRowChecked(1));
    }
}
BENCHMARK(BM_CameraAllTick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object is constructed, as Qt picks its platform plugin
    // then. With it the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The names must match the registered benchmarks exactly, with the project side first in each
    // pair. BM_CameraAllTick has no reference and so is in no pair.
    BenchRatioReporter reporter({{"BM_SearchRows", "BM_SearchRowsReference"},
                                 {"BM_BuildAndImportPages", "BM_BuildAndFillGridReference"},
                                 {"BM_CameraRows", "BM_CameraRowsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
