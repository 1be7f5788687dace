// The users data layer: an "Enum" reply of 5,000 accounts, 300 groups and 40 profiles (parsed, as
// the request layer hands it over from its parsing thread) read into the controller's three
// models and its counts on the GUI thread, beside filling bare QStandardItemModel rows with the
// same maps; and the photos of one painted page
// (50 cached pictures and 10 whose download is under way), beside the same lookups in a bare
// QCache<QString, QPixmap>; and the user list over the 5,000 accounts: one keyword change (the
// client-side counts, filter, sort and page of 50) beside a bare QSortFilterProxyModel with a
// case-insensitive fixed-string filter over the same names, and a reload after "userUpdate"
// (models, trees, the selection restored, the page) beside the bare models filled again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCache>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QWidget>

#include <cstdio>
#include <string>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/UserPhotoManager.h"
#include "core/DpiInfo.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace {

const int kAccounts = 5000;
const int kGroups = 300;
const int kProfiles = 40;
// The painted page has kCached + kMissing = 60 users. Numbers 0 to 49 have a picture in the cache,
// 50 to 59 have none.
const int kCached = 50;
const int kMissing = 10;

// Returns the reply as text; the benchmarks parse it once before their loops, so neither writing
// nor parsing is timed. All values come from the loop index, which makes the data the same in
// every run.
std::string EnumReply()
{
    Json::Value reply;
    for (int i = 0; i < kAccounts; ++i) {
        Json::Value a;
        a["id"] = i + 1;
        a["uid"] = 1024 + i;
        a["user"] = "user" + std::to_string(i);
        a["fullname"] = "Account number " + std::to_string(i);
        a["lang"] = "enu";
        // The status runs through 1, 2, 3, 4 and repeats, and the expiry date is set exactly for
        // the accounts with status 4. Account i = 7 gets status 4 and "2027/12/31", account i = 8
        // gets status 1 and an empty date.
        a["status"] = 1 + i % 4;
        a["expiredDate"] = i % 4 == 3 ? "2027/12/31" : "";
        a["authType"] = 1 + i % 2;
        // Id and name refer to the same entry of ProfList: i = 41 gives id 2 and "Profile 1",
        // which is what the profile loop writes for its index 1. As kProfiles is even, the
        // account's privilege also equals that profile's, here 2.
        a["privProfileId"] = 1 + i % kProfiles;
        a["privProfileName"] = "Profile " + std::to_string(i % kProfiles);
        a["privilege"] = 1 + i % 2;
        // Every third account names a photo, 1,667 of the 5,000; the others carry an empty name.
        a["photoName"] = i % 3 == 0 ? "photo" + std::to_string(i) + ".png" : "";
        a["photoTmstmp"] = Json::Int64(1700000000 + i);
        reply["Account"].append(a);
    }
    for (int i = 0; i < kGroups; ++i) {
        Json::Value g;
        g["id"] = i + 1;
        g["name"] = "group" + std::to_string(i);
        g["desc"] = "Group number " + std::to_string(i);
        g["authType"] = 1;
        g["privProfileId"] = 1 + i % kProfiles;
        g["isDefault"] = i < 2;
        reply["Group"].append(g);
    }
    for (int i = 0; i < kProfiles; ++i) {
        Json::Value p;
        p["id"] = i + 1;
        p["name"] = "Profile " + std::to_string(i);
        p["privilege"] = 1 + i % 2;
        for (int c = 0; c < 8; ++c) {
            Json::Value camera;
            camera["id"] = c + 1;
            camera["liveview"] = true;
            p["authCamList"].append(camera);
        }
        reply["ProfList"].append(p);
    }
    // The totals are written by hand and agree with the records above: each of the two privilege
    // values occurs 2,500 times and each of the four status values 1,250 times. Changing kAccounts
    // to a number not divisible by 4 would break that.
    Json::Value counts;
    counts["managerCnt"] = kAccounts / 2;
    counts["spectatorCnt"] = kAccounts / 2;
    counts["normalCnt"] = kAccounts / 4;
    counts["disabledCnt"] = kAccounts / 4;
    counts["expiredCnt"] = kAccounts / 4;
    counts["unexpiredCnt"] = kAccounts / 4;
    reply["catogInfo"] = counts;
    reply["blAccountNumOverLimit"] = false;
    reply["isEnableDomain"] = true;
    return VTRYJson::Write(reply);
}

// The controller and the parsed reply live through all passes, so each pass after the first
// replaces 5,000 accounts, 300 groups and 40 profiles with the same records.
void BM_EnumIntoModels(benchmark::State &state)
{
    const std::string text = EnumReply();
    QWidget host;
    UserController controller(&host);
    Json::Value reply;
    VTRYJson::Parse(text, reply);
    for (auto _ : state) {
        controller.EnumCallback(true, reply, Json::Value(), {});
        benchmark::DoNotOptimize(controller.UserModel()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * (kAccounts + kGroups + kProfiles));
}

// Does the least a model fill can do with the same reply: clear the model, turn each record into a
// QVariant map and append it as one item. It is the reference for both the controller's fill and
// the list's reload.
void BM_JsonIntoBareModelsReference(benchmark::State &state)
{
    const std::string text = EnumReply();
    QStandardItemModel users;
    QStandardItemModel groups;
    QStandardItemModel profiles;
    Json::Value reply;
    VTRYJson::Parse(text, reply);
    for (auto _ : state) {
        for (auto pair : {std::make_pair(&users, "Account"), std::make_pair(&groups, "Group"),
                          std::make_pair(&profiles, "ProfList")}) {
            pair.first->clear();
            // Records are read by reference from the parsed reply, so the conversion to QVariant
            // is the only copy made of them. appendRow hands the item over to the model, which
            // deletes it on the next clear.
            for (const Json::Value &record : reply[pair.second]) {
                auto *item = new QStandardItem;
                item->setData(VTRYJson::ToQVariant(record), Qt::UserRole + 1);
                pair.first->appendRow(item);
            }
        }
        benchmark::DoNotOptimize(users.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * (kAccounts + kGroups + kProfiles));
}

// A QPixmap needs a running GUI application, so this may be called only after main has made its
// QApplication.
QPixmap Picture()
{
    QPixmap picture(120, 90);
    picture.fill(Qt::darkCyan);
    return picture;
}

void BM_PagePhotos(benchmark::State &state)
{
    // The stored pictures and the page's records use the same name and stamp for the same i, for
    // instance "photo7.png" with 7. That agreement is what lets the first 50 lookups find their
    // picture.
    UserPhotoManager photos(0);
    for (int i = 0; i < kCached; ++i)
        photos.CachePicture(QStringLiteral("photo%1.png").arg(i), i, Picture());
    QList<UserData> page;
    for (int i = 0; i < kCached + kMissing; ++i)
        page.append(
            UserData(QVariantMap{{"photoName", QStringLiteral("photo%1.png").arg(i)}, {"photoTmstmp", i}}));
    // The missing ones start their downloads once; the page then finds them under way.
    QPixmap out;
    for (const UserData &user : page)
        photos.GetPhoto(user, &out);
    for (auto _ : state) {
        int found = 0;
        for (const UserData &user : page)
            found += photos.GetPhoto(user, &out) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * (kCached + kMissing));
}

void BM_BareCacheReference(benchmark::State &state)
{
    // Each entry costs 1 and the limit is kCached, so all 50 pictures fit and none is pushed out.
    // The cache owns the pixmaps inserted here.
    QCache<QString, QPixmap> cache(kCached);
    for (int i = 0; i < kCached; ++i)
        cache.insert(QStringLiteral("photo%1.png%2").arg(i).arg(i), new QPixmap(Picture()), 1);
    QStringList keys;
    // Only the names are prepared; the loop adds the stamp. For i = 7 it looks up "photo7.png7",
    // which was inserted, while for i = 55 "photo55.png55" was not, so 50 lookups succeed in each
    // pass.
    for (int i = 0; i < kCached + kMissing; ++i)
        keys << QStringLiteral("photo%1.png").arg(i);
    QPixmap out;
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < keys.size(); ++i) {
            // The key is made from the record each time, as a painter does.
            if (QPixmap *picture = cache.object(keys.at(i) + QString::number(i))) {
                // Copying a QPixmap shares its data, so the 120 x 90 pixels are not duplicated
                // here.
                out = *picture;
                ++found;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * (kCached + kMissing));
}

// The passes take these in turn, so the text differs from the previous one every time. The
// upper-case keyword finds names only where letter case is ignored. Among user0 to user4999 each
// keyword matches 1 + 10 + 100 + 1,000 = 1,111 names.
const char *const kKeywords[] = {"user1", "USER2"};

void BM_UserListKeyword(benchmark::State &state)
{
    QWidget host;
    UserController controller(&host);
    Json::Value reply;
    VTRYJson::Parse(EnumReply(), reply);
    controller.EnumCallback(true, reply, Json::Value(), {});
    UserListWidget list(nullptr, &controller, &host);
    // The load signal is emitted by hand because the reply was handed straight to EnumCallback.
    // This happens before the loop, so the list's first filling is not timed.
    emit controller.SigLoadDone();
    int turn = 0;
    for (auto _ : state) {
        list.GetFilterBox()->setText(QString::fromLatin1(kKeywords[turn++ % 2]));
        benchmark::DoNotOptimize(list.GetPageProxy()->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}

void BM_BareKeywordProxyReference(benchmark::State &state)
{
    QStandardItemModel model;
    for (int i = 0; i < kAccounts; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("user%1").arg(i)));
    QSortFilterProxyModel proxy;
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&model);
    int turn = 0;
    for (auto _ : state) {
        // Setting the pattern makes the proxy filter its rows again, so the new keyword is the
        // only trigger needed in each pass.
        proxy.setFilterFixedString(QString::fromLatin1(kKeywords[turn++ % 2]));
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}

void BM_UserListReload(benchmark::State &state)
{
    QWidget host;
    UserController controller(&host);
    Json::Value reply;
    VTRYJson::Parse(EnumReply(), reply);
    controller.EnumCallback(true, reply, Json::Value(), {});
    UserListWidget list(nullptr, &controller, &host);
    emit controller.SigLoadDone();
    // The selection model is fetched once and read after every reload, so the list view has to
    // keep this same object for as long as the loop runs.
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    // Selects the eighth row of the page before the first reload. Nothing in the loop selects
    // again, so whatever is selected later has come through the reloads.
    selection->select(list.GetPageProxy()->index(7, 0), QItemSelectionModel::ClearAndSelect);
    for (auto _ : state) {
        // Each pass plays one whole reload in order: the start signal, the new records, the done
        // signal. All three steps are inside the timing.
        emit controller.SigLoadStarted();
        controller.EnumCallback(true, reply, Json::Value(), {});
        emit controller.SigLoadDone();
        benchmark::DoNotOptimize(selection->selectedRows().size());
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}

}  // namespace

// No iteration count or time mode is set, so the reported names are the bare function names, and
// the pairs in main use them without a suffix.
BENCHMARK(BM_UserListKeyword);
BENCHMARK(BM_BareKeywordProxyReference);
BENCHMARK(BM_UserListReload);
BENCHMARK(BM_EnumIntoModels);
BENCHMARK(BM_JsonIntoBareModelsReference);
BENCHMARK(BM_PagePhotos);
BENCHMARK(BM_BareCacheReference);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The bare model fill is named twice, as the reference for the controller's fill and for the
    // list's reload.
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_EnumIntoModels", "BM_JsonIntoBareModelsReference"}, {"BM_PagePhotos", "BM_BareCacheReference"},
        {"BM_UserListKeyword", "BM_BareKeywordProxyReference"},
        {"BM_UserListReload", "BM_JsonIntoBareModelsReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
