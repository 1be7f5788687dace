// The apps gallery's archiving tasks: the task rows in every state (statuses 0 to 7 with the
// "Source server changed" link normal, hovered and pressed; disabled, deleted, migrating,
// configuring, storage unavailable, completed), collapsed and expanded; the task list over a
// filled archiving store by status and by type; the list's empty hint; and the list commands:
// one task selected (the "Applications" tab enabled), two selected (the tab empty), and the
// batch edit progress box.

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/archiving/ArchivingListDelegate.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "core/VTRYJson.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvListView.h"

namespace ArchivingSectionFile {

// The order matters as well as the content, since TaskRows() picks rows by position. The id is the
// position plus one: rows 1 and 15, shown expanded, are ids 2 and 16, and rows 8 and 9, whose
// links are hovered and pressed, are ids 9 and 10. A row put in between shifts these, and the 17
// in the list height has to follow the number of rows.
const char *const kRows[] = {
    R"({"id":1,"name":"Pending","type":3,"status":0,"enabled":true,"storageAvailable":true,"hostname":"10.0.8.20","port":5001,"occupiedSize":214748364})",
    R"({"id":2,"name":"Archiving","type":3,"status":1,"progressPercent":45,"transmissionSpeed":1536,"enabled":true,"storageAvailable":true,"hostname":"127.0.0.1","port":5000,"occupiedSize":1610612736,"storagePath":"/volume1/backup/taskA","dayLimit":30,"blLimitBySize":true,"sizeLimitGB":500,"cameras":[{"id":1},{"id":2}]})",
    R"({"id":3,"name":"Up to date","type":3,"status":2,"enabled":true,"storageAvailable":true,"hostname":"10.0.8.21","port":5000})",
    R"({"id":4,"name":"Disconnected","type":4,"status":3,"enabled":true,"storageAvailable":true,"hostname":"10.2.0.5","port":5000})",
    R"({"id":5,"name":"Disconnected, code 4","type":3,"status":4,"enabled":true,"storageAvailable":true,"hostname":"10.2.0.6","port":5000})",
    R"({"id":6,"name":"Unauthorized","type":3,"status":5,"enabled":true,"storageAvailable":true,"hostname":"10.3.0.5","port":5443})",
    R"({"id":7,"name":"Incompatible","type":3,"status":6,"enabled":true,"storageAvailable":true,"hostname":"10.4.0.9","port":5000})",
    R"({"id":8,"name":"Source changed, link normal","type":3,"status":7,"enabled":true,"storageAvailable":true,"hostname":"10.5.0.2","port":5000})",
    R"({"id":9,"name":"Source changed, link hovered","type":3,"status":7,"enabled":true,"storageAvailable":true,"hostname":"10.5.0.2","port":5000})",
    R"({"id":10,"name":"Source changed, link pressed","type":3,"status":7,"enabled":true,"storageAvailable":true,"hostname":"10.5.0.2","port":5000})",
    R"({"id":11,"name":"Disabled","type":3,"status":0,"enabled":false,"storageAvailable":true,"hostname":"10.0.8.22","port":5000})",
    R"({"id":12,"name":"Deleted","type":3,"status":0,"enabled":true,"deleted":true,"storageAvailable":true,"hostname":"10.0.8.23","port":5000})",
    R"({"id":13,"name":"Migrating, storage unavailable","type":3,"status":1,"enabled":true,"migrating":true,"storageAvailable":false,"hostname":"10.0.8.24","port":5000})",
    R"({"id":14,"name":"Configuring","type":3,"status":0,"enabled":true,"configuring":true,"storageAvailable":true,"hostname":"10.0.8.25","port":5000})",
    R"({"id":15,"name":"Storage unavailable","type":3,"status":0,"enabled":true,"storageAvailable":false,"hostname":"10.0.8.26","port":5000})",
    R"({"id":16,"name":"Completed","type":1,"status":2,"enabled":true,"storageAvailable":true,"hostname":"10.0.8.27","port":5000,"recStartTm":1764547200,"recEndTm":1767225599,"storagePath":"/volume3/quarter"})",
    R"({"id":17,"name":"Completed, disabled","type":2,"status":2,"enabled":false,"storageAvailable":true,"hostname":"10.0.8.28","port":5000})",
};

// Hands the parsed task back by value, so Rows() can add fields to its copy while the other pages
// pass it straight to the store.
Json::Value Record(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Builds a new model on each call, because the expanded state is kept on the items and the
// collapsed and expanded lists must not share it. No store is involved: the list widget's own
// FillItem() fills the items, so they carry the same data as in a real list.
QStandardItemModel *Rows(QObject *parent, bool expanded)
{
    auto *model = new QStandardItemModel(parent);
    // A fixed moment in place of the clock, so whatever FillItem() works out from the time is the
    // same on every run.
    const QDateTime now(QDate(2026, 12, 28), QTime(10, 0));
    for (const char *text : kRows) {
        auto *item = new QStandardItem;
        Json::Value record = Record(text);
        // Every row gets the same schedule and limit here, which keeps the literals above short.
        record["bwSchedule"] = std::string(336, '2');
        record["bandwidthLimit1"] = 2048;
        ArchivingListWidget::FillItem(item, record, now);
        item->setData(expanded, BorvListDelegate::kExpandedRole);
        // The model takes ownership of the item, so nothing needs to be deleted here.
        model->appendRow(item);
    }
    return model;
}

// Sends a made-up mouse event straight to the viewport. A move is caused by no button, a press by
// the left one, while the last argument tells which buttons are down at that moment. sendEvent()
// returns only after the event is handled, so the event can live on the stack.
void Mouse(QWidget *viewport, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A bare list view with the archiving delegate, without the list widget's menus and buttons. The
// view does not own its model; Rows() has given the model its parent.
BorvListView *List(QWidget *parent, QStandardItemModel *model, int height)
{
    auto *list = new BorvListView(parent);
    auto *delegate = new ArchivingListDelegate(list);
    delegate->SetIconBorderVisible(false);
    list->setModel(model);
    list->SetItemDelegate(delegate);
    // Qt drops moves made with no button down unless the widget tracks the mouse, and TaskRows()
    // sends just such moves to show the hovered link.
    list->setMouseTracking(true);
    list->setFixedSize(900, height);
    return list;
}

// Needs no store. The upper list shows every state with the rows closed, the lower one keeps two
// rows and shows them open.
QWidget *TaskRows(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(
        QStringLiteral("Rows by state, collapsed (the link hovered on row 9, pressed on row 10)"), page));
    // 17 rows of 68 pixels and 4 more make 1160, enough to show all rows without scrolling. The
    // rows with the links must be in view, since their rectangles are known only once painted.
    BorvListView *collapsed = List(page, Rows(page, false), 17 * 68 + 4);
    column->addWidget(collapsed);
    column->addWidget(new QLabel(
        QStringLiteral("Expanded: archiving (scheduled, seven lines) and completed (one time, six lines)"),
        page));
    QStandardItemModel *expanded = Rows(page, true);
    // Goes from the last row to the first, because removing a row moves up those after it.
    // Counting upwards, the positions 1 and 15 would soon point at other tasks.
    for (int row = expanded->rowCount() - 1; row >= 0; --row) {
        if (row != 1 && row != 15)
            expanded->removeRow(row);
    }
    // 68 * 2 + 190 + 215 + 4 gives 545 pixels for the two open rows.
    column->addWidget(List(page, expanded, 68 * 2 + 190 + 215 + 4));
    column->addStretch(1);
    // Once painted (the link rectangles are known): hover the ninth row's link, press the tenth's.
    QTimer::singleShot(200, collapsed, [collapsed] {
        // The cast relies on List() having given this view an ArchivingListDelegate. The view is
        // also the timer's context object, so if the page is closed within the 200 milliseconds,
        // the function is not run.
        auto *delegate = static_cast<ArchivingListDelegate *>(collapsed->itemDelegate());
        QWidget *viewport = collapsed->viewport();
        const QRect hover = delegate->GetLinkRect(collapsed->model()->index(8, 0));
        const QRect press = delegate->GetLinkRect(collapsed->model()->index(9, 0));
        // The press goes first and the hover last. The final move leaves the pointer on the ninth
        // row's link, and as no release is ever sent, the tenth row stays pressed. The other way
        // round, the hover would end on the tenth row. An empty rectangle means there is no link
        // to aim at, and its events are left out.
        if (!press.isEmpty()) {
            Mouse(viewport, QEvent::MouseMove, press.center(), Qt::NoButton);
            Mouse(viewport, QEvent::MouseButtonPress, press.center(), Qt::LeftButton);
        }
        if (!hover.isEmpty()) {
            Mouse(viewport, QEvent::MouseMove, hover.center(), Qt::NoButton);
        }
        viewport->update();
    });
    return page;
}

// The order carries this page: empty the store, build the empty list, cut it off from the store,
// and only then add the tasks for the other two lists.
QWidget *TaskLists(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("The list with no task: the empty hint"), page));
    store->ResetToDefault();
    auto *empty = new ArchivingListWidget(page);
    empty->setFixedSize(1100, 260);
    column->addWidget(empty);
    // The gallery's sections share the stores: these lists stop following the archiving store
    // once shown as they are meant to be.
    QObject::disconnect(store, nullptr, empty, nullptr);
    // These updates come after the empty list has been disconnected; otherwise they would reach it
    // and tasks would replace the hint.
    for (const char *text : kRows)
        store->UpdateTask(Record(text));
    auto *row = new QHBoxLayout;
    // The first pass makes the left list by status, the second the right one by type.
    for (bool byType : {false, true}) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(byType ? QStringLiteral("By task type, sorted by name")
                                         : QStringLiteral("By status, abnormal tasks first"),
                                  page));
        auto *list = new ArchivingListWidget(page);
        list->setFixedSize(700, 560);
        // Clicks the menu entries as a user would, so grouping and sorting go through the list's
        // own handlers. The grouping is chosen first, then the sort order.
        if (byType) {
            list->GetMenuEntry(QStringLiteral("type"))->click();
            list->GetMenuEntry(QStringLiteral("name"))->click();
        } else {
            list->SelectAbnormalCateg();
        }
        QObject::disconnect(store, nullptr, list, nullptr);
        box->addWidget(list);
        row->addLayout(box);
    }
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

// Empties and fills the store itself, so the page looks the same whether or not TaskLists() has
// run before it.
QWidget *Commands(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    store->ResetToDefault();
    for (const char *text : kRows)
        store->UpdateTask(Record(text));
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    for (int selected : {1, 2}) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(selected == 1 ? QStringLiteral("One task selected: every launch icon enabled")
                                                : QStringLiteral("Two tasks selected: the Applications tab empty"),
                                  page));
        auto *list = new ArchivingListWidget(page);
        list->setFixedSize(700, 560);
        // The category is chosen before any row is selected, so the indexes below are taken from
        // the list as it will be shown.
        list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
        QItemSelectionModel *selection = list->GetListView()->selectionModel();
        for (int i = 0; i < selected; ++i) {
            // Indexes come from the proxy model, which the view shows, and not from the model
            // behind it. Select adds to the selection, so the second pass keeps the first row and
            // two tasks end up selected.
            selection->select(list->GetProxyModel()->index(i, 0), QItemSelectionModel::Select);
        }
        // Called directly, so the buttons match the selection before the list is cut off from the
        // store.
        list->SlotUpdateButtonStatus();
        QObject::disconnect(store, nullptr, list, nullptr);
        box->addWidget(list);
        row->addLayout(box);
    }
    column->addLayout(row);
    column->addWidget(new QLabel(QStringLiteral("A batch edit job at 45 %"), page));
    // The progress box is created on this holder of fixed size and not on the page, which keeps it
    // to its own area below the lists.
    auto *holder = new QWidget(page);
    holder->setFixedSize(700, 200);
    // In manual mode no real job is needed: the box shows the 45 it is given on the next line.
    BorvProgressWidget *progress = BorvProgressWidget::Create(
        holder, StrTable::LoadStr(StrTable::vtry_common_msg_waiting), BorvProgressWidget::MANUAL_UPDATE);
    progress->SlotUpdateProgress(45);
    progress->show();
    column->addWidget(holder);
    column->addStretch(1);
    return page;
}

}  // namespace ArchivingSectionFile

// TaskRows() leaves the store alone and the other two reset it first, so the sections can be
// opened in any order.
static const GallerySection kArchivingRows(QStringLiteral("Archiving rows"), &ArchivingSectionFile::TaskRows);
static const GallerySection kArchivingLists(QStringLiteral("Archiving lists"),
                                            &ArchivingSectionFile::TaskLists);
static const GallerySection kArchivingCommands(QStringLiteral("Archiving commands"),
                                               &ArchivingSectionFile::Commands);
