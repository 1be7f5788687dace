// Central management's settings and search work beside bare Qt and jsoncpp doing the same:
//  - a LAN search of 1,000 servers in batches of 100: each "CrvSearch" "GetInfo" reply text
//    parsed and read by the searcher into CrvRecords (typed members with defaults, bounded
//    texts) and signalled one by one, beside jsoncpp parsing the same text and reading the same
//    members into a plain struct handed to a callback;
//  - building a server's information and advanced pages (the page manager, both pages with
//    their fields, validators, field sets and the failover-server field), beside a bare QWidget
//    holding the same Qt fields in a grid;
//  - 2,000 found servers added to the batch form of the search table (addability against a
//    1,000-server list, the host's version, sort values, colours, tooltips, the check-all header
//    following every row), beside a bare QStandardItemModel under a QSortFilterProxyModel taking
//    the same rows (texts, a check state, an editable flag, a sort value per cell);
//  - rule-made names ("Model-No.") for 999 servers of one model against 1,000 used names (half
//    of them numbered names of that model in another letter case), each recorded for the next,
//    beside a case-folded QSet doing the same numbering.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatioReporter.h"
#include "apps/cms/AddBatchEditPage.h"
#include "apps/cms/CMSCrvSearcher.h"
#include "apps/cms/CMSPageAdv.h"
#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/CMSSearchTable.h"
#include "store/BorvGlobalInfo.h"
#include "widget/input/BorvComboBox.h"
#include "core/DpiInfo.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

namespace {

constexpr int kServers = 1000;
constexpr int kBatch = 100;

std::vector<std::string> BatchTexts()
{
    std::vector<std::string> texts;
    for (int b = 0; b < kServers / kBatch; ++b) {
        Json::Value data(Json::objectValue);
        Json::Value &list = data["crvList"] = Json::Value(Json::arrayValue);
        for (int i = 0; i < kBatch; ++i) {
            const int n = b * kBatch + i;
            Json::Value s(Json::objectValue);
            s["camCnt"] = n % 40;
            s["camMaxNum"] = 40;
            s["cmsMode"] = n % 7 == 0 ? 3 : 1;
            s["cms_masked"] = n % 2 == 0;
            s["cms_sync_time"] = true;
            s["crvModel"] = n % 3 ? "CRV-920" : "CRV-1600";
            s["httpsPort"] = 5001;
            s["ip"] = "10.2." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
            s["mac"] = "00:11:32:aa:" + std::to_string(n / 100) + ":" + std::to_string(n % 100);
            s["name"] = "Found server " + std::to_string(n + 1) + " of the south site";
            s["port"] = 5000;
            s["sambaEnabled"] = n % 5 != 0;
            s["version"] = "9.0.0-1000";
            list.append(s);
        }
        data["crvCount"] = kBatch;
        data["searchStatus"] = b + 1 < kServers / kBatch;
        Json::Value reply(Json::objectValue);
        reply["success"] = true;
        reply["data"] = data;
        texts.push_back(VTRYJson::Write(reply));
    }
    return texts;
}

const std::vector<std::string> &Texts()
{
    static const std::vector<std::string> texts = BatchTexts();
    return texts;
}

void BM_SearchBatches(benchmark::State &state)
{
    int found = 0;
    for (auto _ : state) {
        CMSCrvSearcher searcher(nullptr, 0);
        QObject::connect(&searcher, &CMSCrvSearcher::SigCrvFound, &searcher,
                         [&found](const CrvRecord &record) { found += record.port > 0 ? 1 : 0; });
        searcher.StartSearch();
        Json::Value pid(Json::objectValue);
        pid["pid"] = 1;
        searcher.StartSearchBack(true, pid, Json::Value(), {});
        for (const std::string &text : Texts()) {
            Json::Value reply;
            VTRYJson::Parse(text, reply);
            searcher.GetInfoBack(true, VTRYJson::MemberOrNull(reply, "data"), Json::Value(), {});
            searcher.GetPollTimer()->stop();
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_SearchBatches)->Unit(benchmark::kMillisecond);

struct PlainServer
{
    bool cmsMasked = false;
    bool sambaEnabled = false;
    bool cmsSyncTime = false;
    int camCnt = -1;
    int cmsMode = -1;
    int port = -1;
    int httpsPort = -1;
    int camMaxNum = -1;
    std::string ip;
    std::string mac;
    std::string crvModel;
    std::string name;
    std::string version;
};

void BM_JsoncppSearchReference(benchmark::State &state)
{
    int found = 0;
    const std::function<void(const PlainServer &)> signal = [&found](const PlainServer &server) {
        found += server.port > 0 ? 1 : 0;
    };
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        for (const std::string &text : Texts()) {
            Json::Value reply;
            std::string errors;
            reader->parse(text.data(), text.data() + text.size(), &reply, &errors);
            const Json::Value &data = reply["data"];
            const Json::Value &list = data["crvList"];
            const int count = data["crvCount"].asInt();
            for (int i = 0; i < count && i < int(list.size()); ++i) {
                const Json::Value &s = list[i];
                PlainServer server;
                server.cmsMasked = s["cms_masked"].asBool();
                server.sambaEnabled = s["sambaEnabled"].asBool();
                server.cmsSyncTime = s["cms_sync_time"].asBool();
                server.camCnt = s["camCnt"].asInt();
                server.cmsMode = s["cmsMode"].asInt();
                server.port = s["port"].asInt();
                server.httpsPort = s["httpsPort"].asInt();
                server.camMaxNum = s["camMaxNum"].asInt();
                server.ip = s["ip"].asString();
                server.mac = s["mac"].asString();
                server.crvModel = s["crvModel"].asString();
                server.name = s["name"].asString();
                server.version = s["version"].asString();
                signal(server);
            }
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_JsoncppSearchReference)->Unit(benchmark::kMillisecond);

Json::Value ListData()
{
    Json::Value data(Json::objectValue);
    Json::Value &list = data["slavecrv"] = Json::Value(Json::arrayValue);
    for (int n = 0; n < 200; ++n) {
        Json::Value s(Json::objectValue);
        s["id"] = n + 1;
        s["name"] = "Recording server " + std::to_string(n + 1);
        s["ip"] = "10.1.0." + std::to_string(n + 1);
        s["port"] = 5000;
        list.append(s);
    }
    return data;
}

void BM_BuildPages(benchmark::State &state)
{
    const Json::Value list = ListData();
    for (auto _ : state) {
        QWidget window;
        auto *mgr = new CMSPageMgr(&window, 0, list, 0, QString());
        benchmark::DoNotOptimize(mgr->GetInfoPage(&window));
        benchmark::DoNotOptimize(mgr->GetAdvPage(&window));
    }
}
BENCHMARK(BM_BuildPages)->Unit(benchmark::kMicrosecond);

void BM_BareFieldsReference(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        auto *info = new QWidget(&window);
        auto *grid = new QGridLayout(info);
        const char *labels[] = {
            "Name:", "Connection type:", "IP address:", "Port:", "Farlink ID", "User name:", "Password:"};
        for (int row = 0; row < 7; ++row) {
            grid->addWidget(new QLabel(QString::fromLatin1(labels[row]), info), row, 0);
            if (row == 1) {
                auto *combo = new QComboBox(info);
                combo->addItem(QStringLiteral("Use IP address or FQDN"), 0);
                combo->addItem(QStringLiteral("Use Farlink ID"), 1);
                grid->addWidget(combo, row, 1);
            } else {
                auto *edit = new QLineEdit(info);
                edit->setMaxLength(255);
                grid->addWidget(edit, row, 1);
            }
        }
        grid->addWidget(new QPushButton(info), 2, 2);
        grid->addWidget(new QCheckBox(QStringLiteral("HTTPS"), info), 3, 2);
        grid->addWidget(new QPushButton(QStringLiteral("Test Connection"), info), 7, 1);
        auto *adv = new QWidget(&window);
        auto *column = new QVBoxLayout(adv);
        column->addWidget(new QLabel(QStringLiteral("Failover Setting"), adv));
        column->addWidget(new QLabel(QStringLiteral("Select failover server:"), adv));
        column->addWidget(new QPushButton(QStringLiteral("All Servers"), adv));
        column->addWidget(new QLabel(QStringLiteral("Pairing Settings"), adv));
        column->addWidget(new QCheckBox(QStringLiteral("Prevent other CMS hosts from pairing"), adv));
        column->addWidget(new QCheckBox(QStringLiteral("Prevent users from making changes"), adv));
        benchmark::DoNotOptimize(info);
        benchmark::DoNotOptimize(adv);
    }
}
BENCHMARK(BM_BareFieldsReference)->Unit(benchmark::kMicrosecond);

constexpr int kFound = 2000;
constexpr int kManaged = 1000;

Json::Value ManagedList()
{
    Json::Value list(Json::objectValue);
    Json::Value &servers = list["slavecrv"] = Json::Value(Json::arrayValue);
    for (int n = 0; n < kManaged; ++n) {
        Json::Value s(Json::objectValue);
        s["id"] = n + 1;
        s["name"] = "Managed " + std::to_string(n);
        // Every other found address is already managed.
        s["ip"] = "10.3." + std::to_string((2 * n) / 250) + "." + std::to_string((2 * n) % 250 + 1);
        s["port"] = 5000;
        servers.append(s);
    }
    return list;
}

QList<CrvRecord> FoundServers()
{
    QList<CrvRecord> records;
    for (int n = 0; n < kFound; ++n) {
        CrvRecord r;
        r.name = QStringLiteral("Found %1").arg(n);
        r.ip = QStringLiteral("10.3.%1.%2").arg(n / 250).arg(n % 250 + 1);
        r.port = 5000;
        r.httpsPort = 5001;
        r.crvModel = n % 3 ? QStringLiteral("CRV-920") : QStringLiteral("CRV-1600");
        r.version = n % 11 ? QStringLiteral("9.0.0-1000") : QStringLiteral("8.2.9-900");
        r.cmsMode = n % 7 == 0 ? 3 : (n % 13 == 0 ? 4 : 1);
        records.append(r);
    }
    return records;
}

void BM_SearchTableRows(benchmark::State &state)
{
    GlobalStore::GetGlobalInfo()->SetVntVersion(QStringLiteral("9.0.0-1000"));
    const Json::Value list = ManagedList();
    const QList<CrvRecord> found = FoundServers();
    QWidget window;
    CMSPageMgr mgr(&window, 0, list, 0, QString());
    for (auto _ : state) {
        CMSSearchTable table(&window, CMS_SEARCH_BATCH, &mgr);
        for (const CrvRecord &record : found) {
            table.SlotAddRow(record);
        }
        benchmark::DoNotOptimize(table.GetAddableRowCount());
    }
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString());
}
BENCHMARK(BM_SearchTableRows)->Unit(benchmark::kMillisecond);

void BM_BareModelReference(benchmark::State &state)
{
    const QList<CrvRecord> found = FoundServers();
    for (auto _ : state) {
        QStandardItemModel model(0, 8);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSortRole(Qt::UserRole);
        proxy.setDynamicSortFilter(true);
        for (const CrvRecord &record : found) {
            QList<QStandardItem *> items;
            for (int column = 0; column < 8; ++column) {
                items.append(new QStandardItem);
            }
            items[1]->setCheckState(Qt::Unchecked);
            items[1]->setEditable(record.cmsMode == 1);
            items[1]->setData(10, Qt::UserRole);
            const QString texts[] = {record.name, record.ip, record.version, record.crvModel};
            for (int i = 0; i < 4; ++i) {
                items[2 + i]->setText(texts[i]);
                items[2 + i]->setData(texts[i], Qt::UserRole);
            }
            items[6]->setText(QStringLiteral("Recording Server"));
            items[7]->setText(QStringLiteral("Pending"));
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_BareModelReference)->Unit(benchmark::kMillisecond);

constexpr int kNamed = 999;

QStringList UsedNames()
{
    QStringList used;
    for (int n = 1; n <= 500; ++n) {
        used << QStringLiteral("x100-%1").arg(n * 2, 3, 10, QLatin1Char('0'));
        used << QStringLiteral("Server %1").arg(n);
    }
    return used;
}

void BM_BatchNames(benchmark::State &state)
{
    QList<CrvRecord> records;
    for (int i = 0; i < kNamed; ++i) {
        CrvRecord record;
        record.hostName = record.name = QStringLiteral("Found %1").arg(i);
        record.crvModel = QStringLiteral("X100");
        records << record;
    }
    const QStringList used = UsedNames();
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<AddBatchEditPage>(nullptr, records, used, false);
        page->GetRuleBox()->setCurrentIndex(1);
        state.ResumeTiming();
        QString last;
        for (const CrvRecord &record : records) {
            last = page->GetNewCrvName(record.hostName, record.crvModel, true);
        }
        benchmark::DoNotOptimize(last);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BatchNames)->Unit(benchmark::kMillisecond);

void BM_FoldedSetNamesReference(benchmark::State &state)
{
    const QStringList used = UsedNames();
    for (auto _ : state) {
        QSet<QString> taken;
        for (const QString &name : used) {
            taken.insert(name.toCaseFolded());
        }
        QString last;
        for (int i = 0; i < kNamed; ++i) {
            const QString stem = QStringLiteral("X100") + QLatin1Char('-');
            for (int n = 1;; ++n) {
                const QString candidate = stem + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
                if (!taken.contains(candidate.toCaseFolded())) {
                    last = candidate;
                    taken.insert(candidate.toCaseFolded());
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_FoldedSetNamesReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(
        {{"BM_SearchBatches", "BM_JsoncppSearchReference"}, {"BM_BuildPages", "BM_BareFieldsReference"},
         {"BM_SearchTableRows", "BM_BareModelReference"}, {"BM_BatchNames", "BM_FoldedSetNamesReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
