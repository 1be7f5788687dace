// The notification app's Rules tab beside bare Qt doing the same work:
//  - rebuilding the table from a category-1 reply (every type 0 to 90 of thirteen groups) and a
//    500-event category-2 reply (both read, sorted and grouped, the category-2 table rebuilt),
//    beside filling a bare QStandardItemModel behind a QTableView with the same cells (titles
//    made beforehand);
//  - painting a screenful of rows through NotifySettingsDelegate (titles, check boxes, percent
//    links, group rows), beside QStyledItemDelegate on the same model.
// CPU time is compared; each pair's ratio (project / reference) is printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/notification/NotifySettingsDelegate.h"
#include "apps/notification/NotifySettingsRoles.h"
#include "apps/notification/NotifySettingsWidget.h"
#include "core/DpiInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/category/GroupItemUtils.h"

namespace {

constexpr int kCrvmEvents = 500;
constexpr int kScreenRows = 30;
constexpr int kRowHeight = 30;
const char *const kGroups[] = {"System", "Storage", "Backup/Restore", "Power System", "External Storage", "HA",
                               "Information", "PerfEvent"};
const char *const kFull[] = {"RaidVolumeFull", "USBDiskFull", "SDCardFull"};

const Json::Value &VntReply()
{
    static const Json::Value reply = [] {
        Json::Value list(Json::arrayValue);
        for (int type = 90; type >= 0; --type) {
            Json::Value event(Json::objectValue);
            event["eventGroupType"] = type % 13;
            event["eventType"] = type;
            event["filter"] = type % 8;
            list.append(event);
        }
        Json::Value value(Json::objectValue);
        value["list"] = list;
        return value;
    }();
    return reply;
}

const Json::Value &CrvmReply()
{
    static const Json::Value reply = [] {
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < kCrvmEvents; ++i) {
            Json::Value event(Json::objectValue);
            event["group"] = kGroups[(i * 7) % 8];
            event["title"] = "Storage server event number " + std::to_string(i);
            event["name"] = i % 50 == 0 ? std::string(kFull[(i / 50) % 3]) + std::to_string(i) : "Event" + std::to_string(i);
            event["mail"] = i % 2 == 0;
            event["sms"] = i % 3 == 0;
            event["mobile"] = i % 5 == 0;
            event["cms"] = i % 7 == 0;
            event["warnPercent"] = 20;
            list.append(event);
        }
        Json::Value value(Json::objectValue);
        value["All"] = list;
        return value;
    }();
    return reply;
}

void BM_NotifyRulesRebuild(benchmark::State &state)
{
    NotifySettingsWidget panel(nullptr);
    panel.SlotUpdateSyncCrvm(true);
    panel.SelectCategory(2);
    for (auto _ : state) {
        panel.LoadVntBack(true, VntReply(), Json::Value(), nullptr);
        panel.LoadCrvmBack(true, CrvmReply(), Json::Value(), nullptr);
    }
    state.counters["rows"] = panel.GetModel()->rowCount();
}
BENCHMARK(BM_NotifyRulesRebuild)->Unit(benchmark::kMillisecond);

// The same cells of the category-2 table, with the groups and titles worked out beforehand.
struct Cells
{
    QStringList groups;
    QList<QStringList> titles;
    QList<QList<bool>> flags;
};

const Cells &CrvmCells()
{
    static const Cells cells = [] {
        Cells made;
        const QList<NotifySettingsEvent> events = NotifySettingsWidget::ParseCrvm(CrvmReply());
        QString previous;
        for (const NotifySettingsEvent &event : events) {
            if (made.groups.isEmpty() || event.group != previous) {
                made.groups << event.GetGroupTitle();
                made.titles.append(QStringList());
                made.flags.append(QList<bool>());
                previous = event.group;
            }
            made.titles.last() << event.GetTypeTitle();
            made.flags.last() << event.mail << event.sms << event.mobile << event.cms;
        }
        return made;
    }();
    return cells;
}

void BM_BareModelTableReference(benchmark::State &state)
{
    const Cells &cells = CrvmCells();
    QStandardItemModel model(0, 5);
    QTableView view;
    view.setModel(&model);
    for (auto _ : state) {
        view.setUpdatesEnabled(false);
        model.removeRows(0, model.rowCount());
        for (int g = 0; g < cells.groups.size(); ++g) {
            model.appendRow(new QStandardItem(cells.groups[g]));
            for (int e = 0; e < cells.titles[g].size(); ++e) {
                QList<QStandardItem *> row{new QStandardItem(cells.titles[g][e])};
                for (int c = 0; c < 4; ++c) {
                    auto *item = new QStandardItem;
                    item->setData(cells.flags[g][4 * e + c], Qt::DisplayRole);
                    row << item;
                }
                model.appendRow(row);
            }
        }
        view.setUpdatesEnabled(true);
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_BareModelTableReference)->Unit(benchmark::kMillisecond);

QStandardItemModel *PaintModel()
{
    static QStandardItemModel *model = [] {
        auto *made = new QStandardItemModel(0, 5);
        for (int row = 0; row < kScreenRows; ++row) {
            if (row % 10 == 0) {
                QStandardItem *group = MakeGroupItem(QString::number(row % 3 == 0 ? 2 : 8), true);
                group->setData(QStringLiteral("Camera"), Qt::DisplayRole);
                made->appendRow(group);
                continue;
            }
            const QString title = QStringLiteral("Storage server event number %1").arg(row);
            auto *titleItem = new QStandardItem;
            titleItem->setData(title, Qt::DisplayRole);
            titleItem->setData(title, Qt::ToolTipRole);
            titleItem->setData(row % 4 == 0 ? QStringLiteral("RaidVolumeFull") : QStringLiteral("Event%1").arg(row),
                               NOTIFY_ROLE_EVENT_NAME);
            titleItem->setData(20, NOTIFY_ROLE_WARN_PERCENT);
            QList<QStandardItem *> cells{titleItem};
            for (int c = 0; c < 4; ++c) {
                auto *cell = new QStandardItem;
                cell->setData((row + c) % 2 == 0, Qt::DisplayRole);
                cell->setData(true, NOTIFY_ROLE_CHECK_CELL);
                cells << cell;
            }
            made->appendRow(cells);
        }
        return made;
    }();
    return model;
}

void PaintScreen(QAbstractItemDelegate &delegate, QTableView &view, QPainter &painter)
{
    QStandardItemModel *model = PaintModel();
    const int widths[] = {500, 100, 100, 100, 100};
    for (int row = 0; row < model->rowCount(); ++row) {
        int x = 0;
        for (int column = 0; column < 5; ++column) {
            QStyleOptionViewItem option;
            option.initFrom(&view);
            option.rect = QRect(x, row * kRowHeight, widths[column], kRowHeight);
            option.font = view.font();
            option.fontMetrics = view.fontMetrics();
            delegate.paint(&painter, option, model->index(row, column));
            x += widths[column];
        }
    }
}

void BM_NotifyDelegatePaint(benchmark::State &state)
{
    QTableView view;
    view.setModel(PaintModel());
    NotifySettingsDelegate delegate(&view, nullptr, true);
    QImage image(900, kScreenRows * kRowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintScreen(delegate, view, painter);
    }
}
BENCHMARK(BM_NotifyDelegatePaint)->Unit(benchmark::kMicrosecond);

void BM_StyledDelegatePaintReference(benchmark::State &state)
{
    QTableView view;
    view.setModel(PaintModel());
    QStyledItemDelegate delegate;
    QImage image(900, kScreenRows * kRowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintScreen(delegate, view, painter);
    }
}
BENCHMARK(BM_StyledDelegatePaintReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv())
        return 1;
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter({{"BM_NotifyRulesRebuild", "BM_BareModelTableReference"},
                                 {"BM_NotifyDelegatePaint", "BM_StyledDelegatePaintReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DpiInfo::FreeInstance();
    return 0;
}
