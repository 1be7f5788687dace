// The users app's privilege profile windows beside bare Qt doing the same work:
//  - the profile tab's models: ProfileExpandColumnModel::Load of 500 profiles under
//    ProfileProxyModel sorting by name (its tie-break on the id included) beside filling a bare
//    QStandardItemModel with the same four cells under a stock QSortFilterProxyModel sorting the
//    same names;
//  - the profile editor's construction and SetProfile for a profile of eight sections (the
//    camera section with 2,000 cameras in 16 server groups) beside eight bare QTableViews over
//    models holding the same cells;
//  - the same editor opened and then switched to the camera tab, whose form is made and loaded
//    then, beside one bare QTableView over a model of the cameras' cells;
//  - the camera tab's first show alone (the editor made and its profile set outside the timing,
//    its destruction too) beside a bare QTableView with a header over a QSortFilterProxyModel
//    of a QStandardItemModel holding the same group rows and object rows with the same roles
//    (record, icon, tooltips, group of the row, check values), hiding the rows of the folded
//    groups as the form's tab opens.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include "BenchRatioReporter.h"
#include "apps/privilege/AuthObject.h"
#include "apps/privilege/ProfileData.h"
#include "apps/user/ProfileEditor.h"
#include "apps/user/ProfileExpandColumnModel.h"
#include "apps/user/ProfileProxyModel.h"
#include "apps/user/UserController.h"
#include "core/DpiInfo.h"
#include "desktop/Privilege.h"
#include "store/GlobalStore.h"
#include "tests/apps/support/PrivilegeFixture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/tab/BorvLeftTabWidget.h"

namespace {

// With names repeating every 97 records, 500 profiles give the numbers 0 to 14 six times and the
// rest five times; fewer than 98 would leave no equal names to break.
constexpr int kProfiles = 500;
constexpr int kCameras = 2000;
// 2,000 cameras over 16 groups come out even, at 125 cameras a group.
constexpr int kGroups = 16;

// The record depends on i alone, so the project benchmark and its reference sort identical data.
// As 97 is odd, each repeat of a number also flips the parity of i and with it the case: i = 0, 97
// and 194 give "DESK 0", "Desk 0" and "DESK 0" with the ids 1, 98 and 195.
QVariantMap ProfileRecord(int i)
{
    // Names repeat every 97 profiles, in changing letter case, so the tie-break runs too.
    const QString name = (i % 2 ? QStringLiteral("Desk %1") : QStringLiteral("DESK %1")).arg(i % 97);
    // Ids start at 1 and stay unique, which gives equal names a definite order. Every fourth
    // record has a null description: i = 8 has none, i = 5 has "Profile 5".
    return QVariantMap{{"id", i + 1},
                       {"name", name},
                       {"privilege", 1 + i % 2},
                       {"userNum", i % 13},
                       {"desc", i % 4 ? QStringLiteral("Profile %1").arg(i) : QString()}};
}

// Puts the whole record under one role of a single column; splitting it into columns is left to
// the ProfileExpandColumnModel on top. The model owns the items after appendRow.
void FillSource(QStandardItemModel &source)
{
    for (int i = 0; i < kProfiles; ++i) {
        auto *item = new QStandardItem;
        item->setData(ProfileRecord(i), ProfileExpandColumnModel::ROLE_RECORD);
        source.appendRow(item);
    }
}

// Times the reload of the column model together with the sorting above it. The source is filled
// once, outside the loop, so making the records is not counted.
void BM_ProfileModelsLoadSortByName(benchmark::State &state)
{
    // Declared before the two models that point at it, so it is destroyed after them.
    QStandardItemModel source;
    FillSource(source);
    ProfileExpandColumnModel columns(nullptr);
    columns.SetProfileModel(&source);
    ProfileProxyModel proxy(nullptr);
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&columns);
    proxy.SetSortKey(PRIVILEGE_PROFILE_SORT_NAME);
    for (auto _ : state) {
        columns.Load();
        // QSortFilterProxyModel builds its row mapping when it is first needed, so asking for the
        // first index brings filtering and sorting into the measured time if Load left no mapping
        // behind.
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_ProfileModelsLoadSortByName)->Unit(benchmark::kMillisecond);

// The stock counterpart: one flat model takes the place of the source and column models, and has
// to be emptied and refilled in each round.
void BM_BareModelSortReference(benchmark::State &state)
{
    QList<QVariantMap> records;
    for (int i = 0; i < kProfiles; ++i) {
        records.append(ProfileRecord(i));
    }
    QStandardItemModel model(0, 4);
    QSortFilterProxyModel proxy;
    // Matches names that differ only in letter case, such as "DESK 0" and "Desk 0", as equal. The
    // stock proxy has no second key for them.
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&model);
    // Sorting is switched on before the fill. The proxy sorts dynamically by default, so keeping
    // the rows in order is part of each round's cost.
    proxy.sort(0, Qt::AscendingOrder);
    for (auto _ : state) {
        // removeRows keeps the four columns and the proxy's connection to the model; on the first
        // round there are no rows and it does nothing.
        model.removeRows(0, model.rowCount());
        for (const QVariantMap &record : records) {
            QList<QStandardItem *> row;
            for (const char *key : {"name", "privilege", "userNum", "desc"}) {
                auto *item = new QStandardItem;
                const QVariant value = record.value(QLatin1String(key));
                // The roles are set while the item belongs to no model, so no change signal is
                // sent for each of them. The proxy sorts by Qt::UserRole and the display text is
                // stored beside it.
                item->setData(value, Qt::UserRole);
                item->setData(value, Qt::DisplayRole);
                item->setData(record, ProfileExpandColumnModel::ROLE_RECORD);
                row.append(item);
            }
            model.appendRow(row);
        }
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_BareModelSortReference)->Unit(benchmark::kMillisecond);

// The 16 group records come first, then the cameras with their groups interleaved: camera 1 is in
// group 0, camera 2 in group 1, and camera 17 is back in group 0. Group records carry no name and
// no check values.
QVariantList Cameras()
{
    QVariantList list;
    for (int group = 0; group < kGroups; ++group) {
        list.append(QVariantMap{{"objId", 0}, {"type", 2}, {"groupId", group}});
    }
    for (int i = 0; i < kCameras; ++i) {
        list.append(QVariantMap{{"objId", i + 1},
                                {"type", 0},
                                {"name", QStringLiteral("Camera %1").arg(i + 1)},
                                {"groupId", i % kGroups},
                                {"status", 1},
                                {"deviceType", 1},
                                {"liveview", i % 3 == 0},
                                {"playback", i % 2 == 0},
                                {"audio", i % 5 == 0}});
    }
    return list;
}

// Gives each listed section an entry, empty but for the cameras, so that the camera section
// dominates the work.
ProfileData BigProfile()
{
    ProfileData profile(QVariantMap{{"id", 7}, {"name", "Big"}, {"privilege", 1}, {"desc", ""}});
    for (Privilege::SECTION section : Privilege::GetSectionList()) {
        profile.SetAuthData(section, QVariantList());
    }
    // Set after the loop, because the loop hands an empty list to the sections it visits and would
    // otherwise have the last word on the cameras.
    profile.SetAuthData(Privilege::SECTION_CAMERA, Cameras());
    return profile;
}

// Each round covers the editor's construction, SetProfile and, as the editor is a local of the
// loop body, its destruction. The controller and the profile are shared by all rounds and outlive
// every editor.
void BM_ProfileEditorSetProfile(benchmark::State &state)
{
    QWidget host;
    UserController controller(&host);
    const ProfileData profile = BigProfile();
    for (auto _ : state) {
        ProfileEditor editor(&controller);
        editor.SetProfile(profile);
        benchmark::DoNotOptimize(editor.IsDirty());
    }
    state.counters["sections"] = Privilege::GetSectionList().size();
}
BENCHMARK(BM_ProfileEditorSetProfile)->Unit(benchmark::kMillisecond);

// Builds one view and one model per section. Deleting the window at the end of the round deletes
// the views and, through them, the models, so teardown is timed here as it is for the editor.
void BM_BareTablesReference(benchmark::State &state)
{
    const QVariantList cameras = Cameras();
    const int sections = Privilege::GetSectionList().size();
    for (auto _ : state) {
        QWidget window;
        for (int s = 0; s < sections; ++s) {
            auto *view = new QTableView(&window);
            auto *model = new QStandardItemModel(0, 4, view);
            // Just one table gets rows. The list is not filtered by type, so the group records
            // become rows too, with an empty name and unchecked cells: 2,016 rows in all.
            if (s == 1) {
                for (const QVariant &entry : cameras) {
                    const QVariantMap record = entry.toMap();
                    QList<QStandardItem *> row;
                    auto *name = new QStandardItem(record.value("name").toString());
                    name->setData(record, 257);
                    row.append(name);
                    for (const char *key : {"liveview", "playback", "audio"}) {
                        auto *cell = new QStandardItem;
                        cell->setData(record.value(QLatin1String(key)).toBool(), Qt::DisplayRole);
                        row.append(cell);
                    }
                    model->appendRow(row);
                }
            }
            // Attached after the fill, so the view is not notified of each appended row.
            view->setModel(model);
        }
        benchmark::DoNotOptimize(window.children().size());
    }
    state.counters["sections"] = sections;
}
BENCHMARK(BM_BareTablesReference)->Unit(benchmark::kMillisecond);

void BM_ProfileEditorCameraTab(benchmark::State &state)
{
    QWidget host;
    UserController controller(&host);
    const ProfileData profile = BigProfile();
    // The added one skips the page in front of the section pages: a section at index 1 of the list
    // is opened as page 2. The list must contain the section, since indexOf gives -1 otherwise and
    // page 0 would be opened.
    const int cameraTab = 1 + Privilege::GetSectionList().indexOf(Privilege::SECTION_CAMERA);
    for (auto _ : state) {
        ProfileEditor editor(&controller);
        editor.SetProfile(profile);
        // Must follow SetProfile, so that the form made by the switch has the profile's cameras to
        // load.
        editor.GetTabs()->SlotChangePage(cameraTab);
        benchmark::DoNotOptimize(editor.GetMadeForm(Privilege::SECTION_CAMERA));
    }
}
BENCHMARK(BM_ProfileEditorCameraTab)->Unit(benchmark::kMillisecond);

// One table only, without the empty ones of the other sections; window, fill and destruction are
// all inside the timing.
void BM_BareCameraTableReference(benchmark::State &state)
{
    const QVariantList cameras = Cameras();
    for (auto _ : state) {
        QWidget window;
        auto *view = new QTableView(&window);
        auto *model = new QStandardItemModel(0, 4, view);
        for (const QVariant &entry : cameras) {
            const QVariantMap record = entry.toMap();
            QList<QStandardItem *> row;
            auto *name = new QStandardItem(record.value("name").toString());
            name->setData(record, 257);
            row.append(name);
            for (const char *key : {"liveview", "playback", "audio"}) {
                auto *cell = new QStandardItem;
                cell->setData(record.value(QLatin1String(key)).toBool(), Qt::DisplayRole);
                row.append(cell);
            }
            model->appendRow(row);
        }
        view->setModel(model);
        benchmark::DoNotOptimize(window.children().size());
    }
}
BENCHMARK(BM_BareCameraTableReference)->Unit(benchmark::kMillisecond);

// Isolates the page switch. The editor lives on the heap so that its deletion can be placed inside
// a paused stretch; as a local it would be destroyed at the end of the body, with the clock
// running.
void BM_ProfileEditorCameraTabFirstShow(benchmark::State &state)
{
    QWidget host;
    UserController controller(&host);
    const ProfileData profile = BigProfile();
    const int cameraTab = 1 + Privilege::GetSectionList().indexOf(Privilege::SECTION_CAMERA);
    for (auto _ : state) {
        state.PauseTiming();
        auto *editor = new ProfileEditor(&controller);
        editor->SetProfile(profile);
        state.ResumeTiming();
        editor->GetTabs()->SlotChangePage(cameraTab);
        benchmark::DoNotOptimize(editor->GetMadeForm(Privilege::SECTION_CAMERA));
        state.PauseTiming();
        delete editor;
        // The clock has to run again at the end of the body: the next round starts by pausing it,
        // and the library stops it itself after the last one.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProfileEditorCameraTabFirstShow)->Unit(benchmark::kMillisecond);

// Rows of folded groups (all but the first) are hidden, as the form opens a device section.
class FoldedGroupsProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // A row with any valid value under Qt::UserRole + 918 passes, whatever that value is. Other
    // rows pass only with group 0 under Qt::UserRole + 923: camera 17 is shown, camera 2 is
    // hidden. A missing group also reads as 0 and passes. Only column 0 is consulted.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        return index.data(Qt::UserRole + 918).isValid() || index.data(Qt::UserRole + 923).toInt() == 0;
    }
};

void BM_BareCameraTabReference(benchmark::State &state)
{
    const QVariantList cameras = Cameras();
    // Made once and shared by all name items, so drawing or allocating icons is not part of the
    // measure.
    const QPixmap icon(16, 16);
    for (auto _ : state) {
        state.PauseTiming();
        // Creation and deletion of the window are kept out of the timing, as the editor's are in
        // the paired benchmark. The view, header, model and proxy hang below it and go with it.
        auto *window = new QWidget;
        state.ResumeTiming();
        auto *view = new QTableView(window);
        auto *header = new QHeaderView(Qt::Horizontal, view);
        view->setHorizontalHeader(header);
        auto *model = new QStandardItemModel(0, 4, view);
        auto *proxy = new FoldedGroupsProxy(view);
        const QStringList titles{"Name", "Live view", "Playback", "Audio"};
        for (int column = 0; column < titles.size(); ++column) {
            model->setHeaderData(column, Qt::Horizontal, titles.at(column));
        }
        int lastGroup = -1;
        for (const QVariant &entry : cameras) {
            const QVariantMap record = entry.toMap();
            // Skips the 16 group records at the head of the list, which have no name or check
            // values to show.
            if (record.value("type").toInt() != 0) {
                continue;
            }
            const int group = record.value("groupId").toInt();
            if (group != lastGroup) {
                lastGroup = group;
                auto *groupItem = new QStandardItem(QStringLiteral("Server %1").arg(group));
                groupItem->setData(1, Qt::UserRole + 918);
                groupItem->setData(group == 0, Qt::UserRole + 919);
                groupItem->setData(QString::number(group), Qt::UserRole + 920);
                model->appendRow(groupItem);
            }
            QList<QStandardItem *> row;
            const QString name = record.value("name").toString();
            auto *nameItem = new QStandardItem(name);
            nameItem->setData(record, 257);
            nameItem->setData(icon, Qt::DecorationRole);
            nameItem->setData(QStringList{QStringLiteral("Camera"), name}, Qt::UserRole + 1000);
            // This copy of the group, in column 0, is the one the filter reads; the check cells
            // carry it too, but only as data.
            nameItem->setData(group, Qt::UserRole + 923);
            row.append(nameItem);
            for (const char *key : {"liveview", "playback", "audio"}) {
                auto *cell = new QStandardItem;
                cell->setData(record.value(QLatin1String(key)).toBool(), Qt::DisplayRole);
                cell->setData(group, Qt::UserRole + 923);
                row.append(cell);
            }
            model->appendRow(row);
        }
        // Connected once the model is complete, so the filter runs over all rows when the mapping
        // is built and not on every append.
        proxy->setSourceModel(model);
        view->setModel(proxy);
        // Has to come after setModel: the header takes its sections from the model, and without
        // one there is no section 0 to stretch.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        benchmark::DoNotOptimize(proxy->rowCount());
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareCameraTabReference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must be set first.
    // The offscreen plugin lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    PrivilegeFixture::SetDefaults();
    benchmark::Initialize(&argc, argv);
    // Each pair is project first, reference second. The strings must equal the registered function
    // names, so renaming a benchmark means changing its entry here.
    BenchRatioReporter reporter({{"BM_ProfileModelsLoadSortByName", "BM_BareModelSortReference"},
                                 {"BM_ProfileEditorSetProfile", "BM_BareTablesReference"},
                                 {"BM_ProfileEditorCameraTab", "BM_BareCameraTableReference"},
                                 {"BM_ProfileEditorCameraTabFirstShow", "BM_BareCameraTabReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
