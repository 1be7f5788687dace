// The users app's lists beside bare Qt doing the same work:
//  - a click on the user list with 10,000 accounts: UserCategorySortProxyModel re-sorting by name
//    (the order flips each time), re-filtering by a name text and by a category entry, beside a
//    stock QSortFilterProxyModel over the same names doing the same (sort order flip, fixed
//    string filter, a role filter on the class); and a reload of all 10,000 accounts from the
//    server's reply (the controller's fill) beside the stock proxy over a model refilled row by
//    row; and the category counts of a filter keystroke over the 10,000 accounts (the list's
//    UserCategorySortProxyModel::CountByText, and UserListWidget::CountByKeyword, which reads
//    every account's record) beside a bare walk of the same names and classes read from roles of
//    their own;
//  - painting 50 user rows, a third of them expanded, through UserListDelegate beside a bare
//    QStyledItemDelegate drawing the same texts and pixmaps;
//  - GroupColumnModel::Load of 1,000 groups under GroupProxyModel sorting by type, beside a bare
//    QStandardItemModel with the same four cells under a stock QSortFilterProxyModel; and a sort
//    click on 10,000 groups beside the stock proxy's sort click on 10,000 names.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QWidget>

#include "BenchRatioReporter.h"
#include "apps/user/GroupColumnModel.h"
#include "apps/user/GroupProxyModel.h"
#include "apps/user/UserCategorySortProxyModel.h"
#include "apps/user/UserController.h"
#include "apps/user/UserListDelegate.h"
#include "apps/user/UserListWidget.h"
#include "core/DpiInfo.h"
#include "core/JsonQtModel.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvListView.h"

namespace {

// Number of accounts in the list benchmarks, and also the number of groups in
// BM_GroupListSortClick10k; the "10k" in the benchmark names relies on it.
constexpr int kUsers = 10000;
constexpr int kRows = 50;
constexpr int kGroups = 1000;
constexpr int kWidth = 900;

// Makes account i the same way for every caller, so the project's models and the bare ones hold
// equal data. Names are padded to four digits. Since 997 is odd, a repeated name comes back in the
// other letter case: i = 0 gives "USER0000", i = 997 "user0000" and i = 1994 "USER0000" again.
QVariantMap UserRecord(int i)
{
    // Names repeat every 997 accounts in changing letter case, so the tie-break on the id runs.
    const QString name = (i % 2 ? QStringLiteral("user%1") : QStringLiteral("USER%1")).arg(i % 997, 4, 10,
                                                                                           QLatin1Char('0'));
    // Several fields depend on the same index and so move together. For i = 7 the record has id 8,
    // "user0007", privilege 2, status 4 with an expiry date, and lang "enu". Even i gives
    // privilege 1 with status 1 or 3, odd i gives privilege 2 with status 2 or 4.
    return QVariantMap{{"id", i + 1},
                       {"user", name},
                       {"fullname", QStringLiteral("Account number %1").arg(i)},
                       {"privilege", 1 + i % 2},
                       {"status", 1 + i % 4},
                       {"expiredDate", i % 4 == 3 ? QStringLiteral("2027/12/31") : QString()},
                       {"lang", i % 3 ? QStringLiteral("enu") : QStringLiteral("def")},
                       {"privProfileId", 7},
                       {"privProfileName", QStringLiteral("Gate desk")},
                       {"authType", 1}};
}

void FillUsers(QStandardItemModel &model, int count)
{
    // Old rows go first, so a model can be filled again without doubling its accounts.
    model.removeRows(0, model.rowCount());
    for (int i = 0; i < count; ++i) {
        auto *item = new QStandardItem;
        const QVariantMap record = UserRecord(i);
        // The data is set before the item joins the model, so a view or proxy on the model sees
        // one insertion per account and no change signals. The item has no display text; the name
        // is found only inside the record. Appending passes ownership to the model.
        item->setData(record, UserController::ROLE_RECORD);
        item->setData(i + 1, UserController::ROLE_USER_ID);
        model.appendRow(item);
    }
}

// The bare reference: the same names shown, the class under a role of its own.
void FillBare(QStandardItemModel &model, int count)
{
    // Rows are only added here. A caller that fills the same model again has to empty it first, as
    // BM_BareReload10kReference does.
    for (int i = 0; i < count; ++i) {
        const QVariantMap record = UserRecord(i);
        auto *item = new QStandardItem(record.value("user").toString());
        // BareClassFilter and the bare count read the class from this role, so the offset 3 must
        // stay the same in all three places.
        item->setData(record.value("privilege"), Qt::UserRole + 3);
        model.appendRow(item);
    }
}

// Each pass flips the order, so no pass asks for the order already in force. Reading the first
// index afterwards makes the sorted result part of the measured work.
void BM_UserListSortClick10k(benchmark::State &state)
{
    QStandardItemModel source;
    FillUsers(source, kUsers);
    UserCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&source);
    proxy.SetSortKey(USER_ACCOUNT_SORT_NAME);
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        proxy.SetSortOrder(descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_UserListSortClick10k)->Unit(benchmark::kMillisecond);

void BM_BareSortClick10kReference(benchmark::State &state)
{
    QStandardItemModel source;
    FillBare(source, kUsers);
    QSortFilterProxyModel proxy;
    // With letter case ignored, "USER0000" and "user0000" compare as equal, so the stock proxy
    // meets the same groups of equal names. It has no id to settle them by.
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&source);
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        proxy.sort(0, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_BareSortClick10kReference)->Unit(benchmark::kMillisecond);

void BM_UserListFilterClick10k(benchmark::State &state)
{
    QStandardItemModel source;
    FillUsers(source, kUsers);
    UserCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&source);
    proxy.SetSortKey(USER_ACCOUNT_SORT_NAME);
    // The three steps build on each other: the text is set, the entry is added while the text
    // stays, then both are cleared. The order must match the reference's switch for the pair to
    // compare the same clicks.
    int step = 0;
    for (auto _ : state) {
        // A text, then an entry, then both cleared again.
        switch (step++ % 3) {
        case 0: proxy.SetFilterText(QStringLiteral("R01")); break;
        case 1: proxy.SetCategoryEntry(2); break;
        default:
            proxy.SetFilterText(QString());
            proxy.SetCategoryEntry(0);
            break;
        }
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    // The counter holds the row count of the step the run happened to end on, so it can differ
    // between runs.
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_UserListFilterClick10k)->Unit(benchmark::kMillisecond);


// Adds a test on the account class to the stock text filter. A row has to pass both.
class BareClassFilter : public QSortFilterProxyModel
{
public:
    // Zero lets every class through. Writing this field changes nothing by itself; Refilter has to
    // be called afterwards.
    int wanted = 0;
    // QSortFilterProxyModel keeps invalidateFilter protected, so this makes it callable from the
    // benchmark.
    void Refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // The row number belongs to the source model, so the class is read through sourceModel().
        // Rows of another class are refused here without the text match being run.
        if (wanted && sourceModel()->index(row, 0, parent).data(Qt::UserRole + 3).toInt() != wanted) {
            return false;
        }
        return QSortFilterProxyModel::filterAcceptsRow(row, parent);
    }
};

void BM_BareFilterClick10kReference(benchmark::State &state)
{
    QStandardItemModel source;
    FillBare(source, kUsers);
    BareClassFilter proxy;
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&source);
    // Sorting is switched on before the loop, so rows that a cleared filter brings back are also
    // put in their sorted places.
    proxy.sort(0);
    int step = 0;
    for (auto _ : state) {
        switch (step++ % 3) {
        // In numbers: "R01" ignoring case fits user0100 to user0199, 100 names held by ten
        // accounts each, so 1,000 rows. Class 2 keeps the odd indexes among them, which leaves
        // 500. Clearing both brings back all 10,000.
        case 0: proxy.setFilterFixedString(QStringLiteral("R01")); break;
        case 1:
            proxy.wanted = 2;
            proxy.Refilter();
            break;
        default:
            // Clearing the text filters at once, while wanted is still 2, and shows 5,000 rows.
            // The second filtering after wanted becomes 0 shows the rest, so this step filters
            // twice.
            proxy.setFilterFixedString(QString());
            proxy.wanted = 0;
            proxy.Refilter();
            break;
        }
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_BareFilterClick10kReference)->Unit(benchmark::kMillisecond);

// The accounts as the server's reply lists them.
Json::Value UserReply(int count)
{
    // The type is given outright, so a count of zero yields an empty array and not a null value.
    // The records are those of UserRecord, so both reload benchmarks load the same accounts.
    Json::Value accounts(Json::arrayValue);
    for (int i = 0; i < count; ++i) {
        accounts.append(VTRYJson::FromQVariant(UserRecord(i)));
    }
    return accounts;
}

void BM_UserListReload10k(benchmark::State &state)
{
    QStandardItemModel source;
    UserCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&source);
    proxy.SetSortKey(USER_ACCOUNT_SORT_NAME);
    // The reply is built once before the loop, so turning the maps into JSON is not timed, while
    // FillRows reading them back is.
    const Json::Value accounts = UserReply(kUsers);
    for (auto _ : state) {
        // The proxy stays attached and has its sort key during the fill, so the time covers both
        // the refilled source and the proxy's answer to it.
        UserController::FillRows(&source, accounts, true);
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_UserListReload10k)->Unit(benchmark::kMillisecond);

void BM_BareReload10kReference(benchmark::State &state)
{
    QStandardItemModel source;
    QSortFilterProxyModel proxy;
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&source);
    // Sorting by column 0 is chosen while the model is still empty. With Qt's default dynamic
    // sorting the proxy then places new rows in order as they are added.
    proxy.sort(0);
    for (auto _ : state) {
        // FillBare only appends, so without this the model would grow by 10,000 rows in each pass.
        // FillBare also builds every record anew, so making the maps is part of this time.
        source.removeRows(0, source.rowCount());
        FillBare(source, kUsers);
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_BareReload10kReference)->Unit(benchmark::kMillisecond);

// ---- rows ----------------------------------------------------------------------------------

QStandardItemModel &RowModel()
{
    // Made on the first call and kept for the life of the process. The benchmark library may enter
    // a benchmark function more than once, and every entry then gets the same 50 rows.
    static QStandardItemModel *model = [] {
        auto *m = new QStandardItemModel;
        FillUsers(*m, kRows);
        return m;
    }();
    return *model;
}

// Calls the delegate's paint directly for each row, without showing the view, so layout and
// scrolling do not enter the result.
void BM_UserRowsPaint50(benchmark::State &state)
{
    QWidget host;
    UserController controller(&host);
    BorvListView view;
    view.setModel(&RowModel());
    auto *delegate = new UserListDelegate(&controller, &view);
    view.SetItemDelegate(delegate);
    // Opens rows 0, 3, ... 48, which is 17 of the 50. The reference adds its panel cells by the
    // same rule, row % 3 == 0, so both draw the same share of open rows.
    for (int row = 0; row < kRows; row += 3) {
        delegate->SetExpanded(RowModel().index(row, 0), true);
    }
    // One expanded row is the tallest thing painted, and every row is drawn at the top left over
    // the one before, so an image of this height is enough.
    QImage image(kWidth, UserListDelegate::ExpandedHeight(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is opened and closed within the pass. It must be gone before the next pass
        // opens one, as an image takes only one active painter at a time.
        QPainter painter(&image);
        for (int row = 0; row < kRows; ++row) {
            QStyleOptionViewItem option;
            option.state = QStyle::State_Enabled;
            const QModelIndex index = RowModel().index(row, 0);
            // The height is asked from the delegate for each row, so an expanded row gets room for
            // its panel. Calling sizeHint is therefore part of the measured time.
            option.rect = QRect(QPoint(0, 0), QSize(kWidth, delegate->sizeHint(option, index).height()));
            delegate->paint(&painter, option, index);
        }
    }
}
BENCHMARK(BM_UserRowsPaint50)->Unit(benchmark::kMillisecond);

// The same texts and pictures through the stock painter: the name with its status, the class,
// and for every third row the three values of the panel, each a cell of its own.
void BM_StyledRowsPaint50Reference(benchmark::State &state)
{
    QStyledItemDelegate delegate;
    QStandardItemModel cells;
    const QPixmap photo = UserController::DefaultAccountPhoto(1, false);
    // Each account becomes a title cell and a class cell, and each of the 17 open ones three more:
    // 50 * 2 + 17 * 3 = 151 cells to paint in a pass.
    for (int row = 0; row < kRows; ++row) {
        const QVariantMap record = UserRecord(row);
        auto *title = new QStandardItem(record.value("user").toString() + QStringLiteral(" -  Disabled"));
        // The same pixmap is given to every title. QPixmap shares its data, so only one picture is
        // held in memory.
        title->setData(photo, Qt::DecorationRole);
        cells.appendRow(title);
        cells.appendRow(new QStandardItem(QStringLiteral("Spectator")));
        if (row % 3 == 0) {
            for (const char *key : {"fullname", "lang", "privProfileName"}) {
                cells.appendRow(new QStandardItem(record.value(QLatin1String(key)).toString()));
            }
        }
    }
    QImage image(kWidth, UserListDelegate::ExpandedHeight(), QImage::Format_ARGB32_Premultiplied);
    // One option serves all cells. QStyledItemDelegate::paint fills in a copy of it, so the text
    // and picture of one cell do not carry over to the next.
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled;
    option.decorationSize = QSize(64, 64);
    option.rect = QRect(0, 0, kWidth, 34);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < cells.rowCount(); ++row) {
            delegate.paint(&painter, option, cells.index(row, 0));
        }
    }
}
BENCHMARK(BM_StyledRowsPaint50Reference)->Unit(benchmark::kMillisecond);

// ---- groups --------------------------------------------------------------------------------

QVariantMap GroupRecord(int i)
{
    // Names repeat every 331 groups, so sorting meets equal names. Every fifth description is
    // empty, and every seventh group has profile id -2 with no profile name. For i = 35 that gives
    // id 36, "group 35", no description, -2, no profile name and privilege 2.
    return QVariantMap{{"id", i + 1},
                       {"name", QStringLiteral("group %1").arg(i % 331)},
                       {"desc", i % 5 ? QStringLiteral("Group number %1").arg(i) : QString()},
                       {"privProfileId", i % 7 ? 3 : -2},
                       {"privProfileName", i % 7 ? QStringLiteral("Operators") : QString()},
                       {"privilege", 1 + i % 2},
                       {"authType", 1}};
}

void BM_GroupModelsLoadSortByType(benchmark::State &state)
{
    QStandardItemModel source;
    // The records are put into the source once, outside the timing; Load in the loop reads them
    // again in every pass.
    for (int i = 0; i < kGroups; ++i) {
        auto *item = new QStandardItem;
        item->setData(GroupRecord(i), GroupColumnModel::ROLE_RECORD);
        source.appendRow(item);
    }
    GroupColumnModel columns(nullptr);
    columns.SetGroupModel(&source);
    GroupProxyModel proxy(nullptr);
    // Sorting goes by the values under Qt::UserRole and not by the shown text. The reference uses
    // the same role.
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&columns);
    // The proxy has its source and sort key before the first Load, so each Load is followed by the
    // proxy's own work, and reading the first index includes it in the time.
    proxy.SetSortKey(GROUP_SORT_TYPE);
    for (auto _ : state) {
        columns.Load();
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_GroupModelsLoadSortByType)->Unit(benchmark::kMillisecond);

void BM_BareGroupSortReference(benchmark::State &state)
{
    QList<QVariantMap> records;
    for (int i = 0; i < kGroups; ++i) {
        records.append(GroupRecord(i));
    }
    // The four columns exist from the start, so column 1 can be chosen for sorting before there
    // are any rows.
    QStandardItemModel model(0, 4);
    QSortFilterProxyModel proxy;
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&model);
    // Column 1 holds "privilege", the second key in the list below. Moving the keys around would
    // change what is sorted.
    proxy.sort(1, Qt::AscendingOrder);
    for (auto _ : state) {
        // Takes out the rows and keeps the four columns. QStandardItemModel::clear would drop the
        // columns as well.
        model.removeRows(0, model.rowCount());
        for (const QVariantMap &record : records) {
            QList<QStandardItem *> row;
            for (const char *key : {"name", "privilege", "privProfileName", "desc"}) {
                auto *item = new QStandardItem;
                const QVariant value = record.value(QLatin1String(key));
                // The value is stored twice, once for sorting and once for showing, and each cell
                // also carries the whole record. A pass thus fills 1,000 * 4 = 4,000 cells with
                // three roles each.
                item->setData(value, Qt::UserRole);
                item->setData(value, Qt::DisplayRole);
                item->setData(record, GroupColumnModel::ROLE_RECORD);
                row.append(item);
            }
            model.appendRow(row);
        }
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_BareGroupSortReference)->Unit(benchmark::kMillisecond);

// Measures the counting alone: the proxy's own filter text is never set, and the key is passed to
// CountByText directly.
void BM_UserCountByText10k(benchmark::State &state)
{
    QStandardItemModel source;
    FillUsers(source, kUsers);
    UserCategorySortProxyModel proxy(nullptr);
    proxy.setSourceModel(&source);
    proxy.SetSortKey(USER_ACCOUNT_SORT_NAME);
    // Read once before the loop, so any work the proxy leaves to its first read is outside the
    // timing.
    benchmark::DoNotOptimize(proxy.rowCount());
    int step = 0;
    for (auto _ : state) {
        // The keys are made once and taken in turn, so two passes in a row never ask for the same
        // text.
        static const QString keys[] = {QStringLiteral("r"), QStringLiteral("r0"), QStringLiteral("r01")};
        benchmark::DoNotOptimize(proxy.CountByText(keys[step++ % 3]));
    }
}
BENCHMARK(BM_UserCountByText10k)->Unit(benchmark::kMillisecond);

// CountByKeyword is static and takes the model, so no list widget or proxy is needed. It works on
// the same rows and the same three keys as the other count benchmarks.
void BM_UserCountByKeyword10k(benchmark::State &state)
{
    QStandardItemModel source;
    FillUsers(source, kUsers);
    int step = 0;
    for (auto _ : state) {
        // The keystrokes of "r01", then the text cleared down to "r".
        static const QString keys[] = {QStringLiteral("r"), QStringLiteral("r0"), QStringLiteral("r01")};
        benchmark::DoNotOptimize(UserListWidget::CountByKeyword(&source, keys[step++ % 3]));
    }
}
BENCHMARK(BM_UserCountByKeyword10k)->Unit(benchmark::kMillisecond);

void BM_BareCountByKeyword10kReference(benchmark::State &state)
{
    QStandardItemModel source;
    FillBare(source, kUsers);
    // FillBare stores no status, so it is added here under a second role with the formula
    // UserRecord uses, 1 + i % 4. Row 5 gets status 2 in both.
    for (int row = 0; row < kUsers; ++row) {
        source.item(row)->setData(1 + row % 4, Qt::UserRole + 4);
    }
    int step = 0;
    for (auto _ : state) {
        static const QString keys[] = {QStringLiteral("r"), QStringLiteral("r0"), QStringLiteral("r01")};
        const QString &key = keys[step++ % 3];
        // The first index picks class (0) or status (1). In the second, a value of 1 counts in
        // slot 1 and any other value in slot 2; slot 0 stays zero.
        int counts[2][3] = {};
        for (int row = 0; row < source.rowCount(); ++row) {
            const QModelIndex index = source.index(row, 0);
            // All padded names begin with "user0" in some letter case, so "r" and "r0" both keep
            // 10,000 rows, while "r01" keeps 1,000. For "r01" the class counts are 500 and 500,
            // the status counts 250 and 750.
            if (!index.data().toString().contains(key, Qt::CaseInsensitive)) {
                continue;
            }
            ++counts[0][index.data(Qt::UserRole + 3).toInt() == 1 ? 1 : 2];
            ++counts[1][index.data(Qt::UserRole + 4).toInt() == 1 ? 1 : 2];
        }
        // The array is handed over so that the compiler cannot drop the counting as unused work.
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BM_BareCountByKeyword10kReference)->Unit(benchmark::kMillisecond);

void BM_GroupListSortClick10k(benchmark::State &state)
{
    QStandardItemModel source;
    // Uses kUsers and not kGroups, so there are as many rows as in BM_BareSortClick10kReference,
    // the benchmark it is paired with.
    for (int i = 0; i < kUsers; ++i) {
        auto *item = new QStandardItem;
        item->setData(GroupRecord(i), GroupColumnModel::ROLE_RECORD);
        source.appendRow(item);
    }
    GroupColumnModel columns(nullptr);
    columns.SetGroupModel(&source);
    // Loaded once before the loop, unlike in BM_GroupModelsLoadSortByType, so that only the change
    // of sort order is timed.
    columns.Load();
    GroupProxyModel proxy(nullptr);
    proxy.setSortRole(Qt::UserRole);
    proxy.setSourceModel(&columns);
    proxy.SetSortKey(GROUP_SORT_NAME);
    bool descending = false;
    for (auto _ : state) {
        // The first pass already asks for descending order, and every later one for the opposite
        // of the pass before.
        descending = !descending;
        proxy.SetSortOrder(descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
    state.counters["rows"] = proxy.rowCount();
}
BENCHMARK(BM_GroupListSortClick10k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which loads the platform plugin in its constructor. With
    // "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // Each pair names the project's benchmark first and its reference second, spelled exactly as
    // registered. Two references serve twice: the bare sort for the user and the group list, the
    // bare count for both ways of counting.
    BenchRatioReporter reporter({{"BM_UserListSortClick10k", "BM_BareSortClick10kReference"},
                                 {"BM_UserListFilterClick10k", "BM_BareFilterClick10kReference"},
                                 {"BM_UserListReload10k", "BM_BareReload10kReference"},
                                 {"BM_UserRowsPaint50", "BM_StyledRowsPaint50Reference"},
                                 {"BM_GroupModelsLoadSortByType", "BM_BareGroupSortReference"},
                                 {"BM_GroupListSortClick10k", "BM_BareSortClick10kReference"},
                                 {"BM_UserCountByText10k", "BM_BareCountByKeyword10kReference"},
                                 {"BM_UserCountByKeyword10k", "BM_BareCountByKeyword10kReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Released after the last benchmark has run and while the application object still exists.
    DpiInfo::FreeInstance();
    return 0;
}
