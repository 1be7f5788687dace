// The archiving task list without a server: status and type categories of records and rows,
// speed texts, the counts and records of each entry with the filter, the speed limit at the
// week's edges and on the server's clock, the row painter's texts, icons and heights, the
// link's press, move and release, and the list window over a filled archiving store (push
// updates and removals, the saved sort, the empty hint), the commands a selection enables and
// the parameters of the commands it sends; the batch edit wizard's attribute rows per base kind
// with their exported members, and its task selection (rows, partial marks, tick-all, filter and
// preview, the exported ids).
#include <QtTest>

#include <QAbstractItemView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "apps/archiving/ArchBatchEditAttributeTable.h"
#include "apps/archiving/ArchBatchEditSelectTable.h"
#include "apps/archiving/ArchivingAppIcon.h"
#include "apps/archiving/ArchivingListDelegate.h"
#include "apps/archiving/ArchivingListWidget.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryTabPanel.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"

namespace {

// Serves for input records and for expected values alike. Where two Json::Value objects are
// compared, key order and spacing in the literal do not matter.
Json::Value Rec(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Fills the id and name that the struct keeps beside the record. A missing id becomes 0 and a
// missing name becomes empty text.
ArchivingTaskData Task(const char *text)
{
    ArchivingTaskData task;
    task.data = Rec(text);
    task.id = JsonIn(task.data, "id", 0);
    task.name = QString::fromStdString(JsonIn(task.data, "name", ""));
    return task;
}

// One task for each status category: 1 is enabled (0), 4 disabled (1), 2 completed (2), 5 deleted
// (3) and 3 abnormal (4). By type, 2 and 5 are one-time and 1, 3 and 4 scheduled. The expected
// counts, id lists and filter results of several cases rest on these values, so changing a record
// here means recounting them.
QMap<int, ArchivingTaskData> Fixture()
{
    QMap<int, ArchivingTaskData> tasks;
    for (
        const char *text :
        {R"({"id":1,"name":"Nightly","type":3,"status":0,"enabled":true,"storageAvailable":true,"hostname":"10.0.0.1"})",
         R"({"id":2,"name":"Once","type":1,"status":2,"enabled":true,"storageAvailable":true,"hostname":"10.0.0.2"})",
         R"({"id":3,"name":"Lost","type":3,"status":4,"enabled":true,"storageAvailable":true,"hostname":"branch.lan"})",
         R"({"id":4,"name":"Off","type":4,"status":0,"enabled":false,"storageAvailable":true,"hostname":"10.0.0.4"})",
         R"({"id":5,"name":"Gone","type":2,"status":0,"enabled":true,"deleted":true,"hostname":"10.0.0.5"})"}) {
        const ArchivingTaskData task = Task(text);
        tasks.insert(task.id, task);
    }
    return tasks;
}

// A row of the list's model, filled the way the list fills it.
QStandardItem *Row(QStandardItemModel &model, const char *record, bool expanded = false)
{
    // FillItem() writes the same roles as in the real list, so the delegate and the category code
    // read a true row. The null time stands in for the server's clock, which these rows do not
    // need.
    auto *item = new QStandardItem;
    ArchivingListWidget::FillItem(item, Rec(record), QDateTime());
    if (expanded)
        item->setData(true, BorvListDelegate::kExpandedRole);
    // The model owns the item from here on, so the returned pointer is good for as long as the
    // model lives.
    model.appendRow(item);
    return item;
}

// Expected texts come from the string table, so the cases do not depend on the wording of the
// loaded language.
QString Str(StrTable::StringID id)
{
    return StrTable::LoadStr(id);
}

}  // namespace

// Each case starts with an emptied archiving store, which init() sees to. The saved sort lives in
// the global info, which init() leaves alone, so cases that depend on the default order or change
// it write an empty BorvSortInfo under "archive_task" themselves. Many cases build a list directly
// over the store and drive its slots and getters.
class tst_ArchivingList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // The spies on the list's record requests.
        qRegisterMetaType<JsonValuePtr>("JsonValuePtr");
        // Made once for the whole run; the lists and the store calls of all the cases use them.
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
    }
    // Runs before each data row as well as each plain case, so tasks stored for one row do not
    // show up in the next.
    void init() { GlobalStore::GetArchInfo()->ResetToDefault(); }

    void statusCategory_data();
    void statusCategory();
    void typeTests();
    void speedText_data();
    void speedText();
    void oneTimeCompleted();
    void counts_data();
    void counts();
    void records_data();
    void records();
    void speedLimit_data();
    void speedLimit();
    void rowTexts_data();
    void rowTexts();
    void expandedList();
    void rowHeights();
    void link_data();
    void link();
    void listFollowsStore();
    void emptyHintMadeLate_data();
    void emptyHintMadeLate();
    void viewMenuMadeLate_data();
    void viewMenuMadeLate();
    void listMadeLate_data();
    void listMadeLate();
    void sortSavedOnce();
    void sortKeepsSelectionAndPlace_data();
    void sortKeepsSelectionAndPlace();
    void rowsInSteps_data();
    void rowsInSteps();
    void speedLimitTimerUsesServerClock();
    void rowsOfOneLoadReadOneMoment();
    void storeKeysFollowTasks_data();
    void storeKeysFollowTasks();
    void badgeCountsTheAbnormalEntry();
    void commandRule_data();
    void commandRule();
    void commandParams_data();
    void commandParams();
    void batchAttributes_data();
    void batchAttributes();
    void batchAttributesCheckAll();
    void batchSelection();
    void batchSelectionPartialMarks_data();
    void batchSelectionPartialMarks();
};

// The categories are 0 enabled, 1 disabled, 2 completed, 3 deleted and 4 abnormal. The rows pin
// their precedence: deleted comes before disabled, and disabled before abnormal. The category is
// worked out once from the JSON record and once from the roles of a list row, hence two expected
// columns.
void tst_ArchivingList::statusCategory_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("fromRecord");
    QTest::addColumn<int>("fromRow");
    QTest::newRow("enabled, pending")
        << R"({"type":3,"status":0,"enabled":true,"storageAvailable":true})" << 0 << 0;
    // The one row where the two ways differ: without a type the record still counts as completed,
    // while the list row does not.
    QTest::newRow("no type, status 2: completed by record, not by row")
        << R"({"status":2,"enabled":true,"storageAvailable":true})" << 2 << 0;
    QTest::newRow("one time completed")
        << R"({"type":2,"status":2,"enabled":true,"storageAvailable":true})" << 2 << 2;
    // Status 2 means completed for one-time types only. A scheduled task with the same status
    // stays in the enabled category.
    QTest::newRow("scheduled up to date")
        << R"({"type":3,"status":2,"enabled":true,"storageAvailable":true})" << 0 << 0;
    QTest::newRow("disabled beats abnormal") << R"({"type":3,"status":5,"enabled":false})" << 1 << 1;
    QTest::newRow("deleted beats disabled") << R"({"type":3,"deleted":true,"enabled":false})" << 3 << 3;
    // The missing "storageAvailable" reads as false, which alone makes an enabled task abnormal.
    QTest::newRow("storage unavailable") << R"({"type":3,"status":0,"enabled":true})" << 4 << 4;
    QTest::newRow("migrating is never abnormal for storage")
        << R"({"type":3,"status":1,"enabled":true,"migrating":true,"storageAvailable":false})" << 0 << 0;
    QTest::newRow("status 7") << R"({"type":1,"status":7,"enabled":true,"storageAvailable":true})" << 4 << 4;
    QTest::newRow("status 8 is not abnormal")
        << R"({"type":3,"status":8,"enabled":true,"storageAvailable":true})" << 0 << 0;
    // Every member has the wrong JSON type and is read as missing. The result 4 comes from the
    // storage flag, and it also shows that a missing "enabled" counts as enabled; otherwise the
    // category would be 1.
    QTest::newRow("wrong types read as missing")
        << R"({"type":"1","status":"4","enabled":1,"storageAvailable":"yes"})" << 4 << 4;
}

// The row is filled from the same text as the record, so a difference between the columns comes
// from the two overloads and not from the input.
void tst_ArchivingList::statusCategory()
{
    QFETCH(QString, record);
    QFETCH(int, fromRecord);
    QFETCH(int, fromRow);
    const Json::Value value = Rec(record.toUtf8().constData());
    QCOMPARE(ArchivingUtil::GetStsCateg(value), fromRecord);
    QStandardItemModel model;
    Row(model, record.toUtf8().constData());
    QCOMPARE(ArchivingUtil::GetStsCateg(model.index(0, 0)), fromRow);
}

// The lists are indexed by the type number. Types 1 and 2 are one-time, 3 and 4 scheduled, and the
// values just outside the range, 0 and 5, are neither.
void tst_ArchivingList::typeTests()
{
    const QList<bool> oneTime{false, true, true, false, false, false};
    const QList<bool> scheduled{false, false, false, true, true, false};
    for (int type = 0; type <= 5; ++type) {
        QCOMPARE(ArchivingUtil::IsOneTimeType(type), oneTime[type]);
        QCOMPARE(ArchivingUtil::IsScheduleType(type), scheduled[type]);
    }
}

// The unit changes at 1024 KB and at 1024 x 1024 KB, and it is chosen before rounding. So 1048575
// KB is still shown in MB: divided by 1024 it gives 1023.999, which two decimals turn into
// "1024.00 MB/s".
void tst_ArchivingList::speedText_data()
{
    QTest::addColumn<int>("kb");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0.00 KB/s";
    QTest::newRow("500") << 500 << "500.00 KB/s";
    QTest::newRow("1023") << 1023 << "1023.00 KB/s";
    QTest::newRow("1024") << 1024 << "1.00 MB/s";
    QTest::newRow("1536") << 1536 << "1.50 MB/s";
    QTest::newRow("1048575") << 1048575 << "1024.00 MB/s";
    QTest::newRow("1048576") << 1048576 << "1.00 GB/s";
    QTest::newRow("2097152") << 2097152 << "2.00 GB/s";
}

void tst_ArchivingList::speedText()
{
    QFETCH(int, kb);
    QFETCH(QString, text);
    QCOMPARE(ArchivingUtil::GetSpeedStringFromKb(kb), text);
}

// Works by id through the store. Id 0 and the unknown id 99 have no task and must give false.
void tst_ArchivingList::oneTimeCompleted()
{
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    store->UpdateTask(Rec(R"({"id":7,"type":1,"status":2})"));
    store->UpdateTask(Rec(R"({"id":8,"type":3,"status":2})"));
    QVERIFY(ArchivingUtil::IsOneTimeCompleted(7));
    QVERIFY(!ArchivingUtil::IsOneTimeCompleted(8));
    QVERIFY(!ArchivingUtil::IsOneTimeCompleted(0));
    QVERIFY(!ArchivingUtil::IsOneTimeCompleted(99));
}

// Entry "-1" holds the total. Entries without tasks are still listed, with 0, so the category
// panel can show them.
void tst_ArchivingList::counts_data()
{
    QTest::addColumn<bool>("byStatus");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("status") << true << ""
                            << R"({"archiving_status":{"-1":5,"0":1,"1":1,"2":1,"3":1,"4":1}})";
    QTest::newRow("type 4 counts under schedule") << false << ""
                                                  << R"({"archiving_type":{"-1":5,"1":2,"3":3}})";
    // Only task 3 has "branch" in its host name, so the total drops to 1 and the single match sits
    // under the abnormal entry.
    QTest::newRow("hostname match, any case")
        << true << "BRANCH"
        << R"({"archiving_status":{"-1":1,"0":0,"1":0,"2":0,"3":0,"4":1}})";
    // "on" is found in "Once" and "Gone", without regard to case. Both are one-time tasks, so
    // entry 1 has 2 and entry 3 has 0.
    QTest::newRow("name match") << false << "on"
                                << R"({"archiving_type":{"-1":2,"1":2,"3":0}})";
}

// Compared as text, which works because JsonCpp writes the members in sorted order.
void tst_ArchivingList::counts()
{
    QFETCH(bool, byStatus);
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(
                 VTRYJson::Write(ArchivingListWidget::CountCategories(Fixture(), byStatus, filter))),
             expected);
    // The overload taking the store's keys has no filter argument, so the second half applies to
    // the unfiltered rows only.
    if (!filter.isEmpty())
        return;
    // Without a filter the list counts from the store's keys: the same counts.
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    for (const ArchivingTaskData &task : Fixture())
        store->UpdateTask(task.data);
    QCOMPARE(QString::fromStdString(
                 VTRYJson::Write(ArchivingListWidget::CountCategories(store->GetTaskKeys(), byStatus))),
             expected);
}

// The entry numbers are those of the category panel: -1 lists everything, otherwise a status
// category or a type group, as chosen by byStatus.
void tst_ArchivingList::records_data()
{
    QTest::addColumn<bool>("byStatus");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("all") << true << -1 << "" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("abnormal") << true << 4 << "" << QList<int>{3};
    QTest::newRow("completed") << true << 2 << "" << QList<int>{2};
    QTest::newRow("one time") << false << 1 << "" << QList<int>{2, 5};
    // Task 4 has type 4. It is counted under this entry in counts_data(), but its id is not among
    // those listed.
    QTest::newRow("schedule lists type 3 only") << false << 3 << "" << QList<int>{1, 3};
    QTest::newRow("filtered by host") << true << -1 << "branch" << QList<int>{3};
    // "nightly" matches task 1, which is not abnormal, so the filter and the entry together leave
    // nothing.
    QTest::newRow("none: null") << true << 4 << "nightly" << QList<int>{};
}

// The ids come out in ascending order for the task map and for the store's keys alike, and the
// comparison depends on that order.
void tst_ArchivingList::records()
{
    QFETCH(bool, byStatus);
    QFETCH(int, entry);
    QFETCH(QString, filter);
    QFETCH(QList<int>, ids);
    QCOMPARE(ArchivingListWidget::IdsOfEntry(Fixture(), byStatus, entry, filter), ids);
    if (!filter.isEmpty())
        return;
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    for (const ArchivingTaskData &task : Fixture())
        store->UpdateTask(task.data);
    QCOMPARE(ArchivingListWidget::IdsOfEntry(store->GetTaskKeys(), byStatus, entry), ids);
}

// A schedule is one digit for each half hour of the week, 7 x 48 = 336, starting on Sunday at
// 00:00. Digit 1 means no limit, 2 selects the first limit and 3 the second. Saturday 23:45 is
// slot 6 x 48 + 47 = 335, the last valid index.
void tst_ArchivingList::speedLimit_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QString last(336, QLatin1Char('1'));
    last[335] = QLatin1Char('2');
    QString first(336, QLatin1Char('1'));
    first[0] = QLatin1Char('3');
    // 2026-12-26 is a Saturday, 2026-12-27 a Sunday.
    QTest::newRow("Saturday 23:45 reads the last slot")
        << QDateTime(QDate(2026, 12, 26), QTime(23, 45)) << last << 335 << "2.00 MB/s";
    QTest::newRow("Sunday 00:10 reads the first slot")
        << QDateTime(QDate(2026, 12, 27), QTime(0, 10)) << first << 0 << "512.00 KB/s";
    // Monday is the second day: 48 slots for Sunday plus 1 for the first half hour gives 49.
    QTest::newRow("Monday 00:30") << QDateTime(QDate(2026, 12, 28), QTime(0, 30))
                                  << QString(336, QLatin1Char('1')) << 49 << Str(StrTable::archive_unlimited);
    // Slot 335 lies past the end of a four-digit schedule. That must read as no limit instead of
    // reaching outside the string.
    QTest::newRow("too short a schedule")
        << QDateTime(QDate(2026, 12, 26), QTime(23, 45)) << QStringLiteral("2222") << 335
        << Str(StrTable::archive_unlimited);
    QTest::newRow("not a digit") << QDateTime(QDate(2026, 12, 27), QTime(0, 10)) << QStringLiteral("x2") << 0
                                 << Str(StrTable::archive_unlimited);
}

// 2048 and 512 are the two limits in KB/s, which is why digit 2 shows 2.00 MB/s and digit 3 shows
// 512.00 KB/s.
void tst_ArchivingList::speedLimit()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, schedule);
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(ArchivingListWidget::ScheduleIndex(time), index);
    QCOMPARE(ArchivingListWidget::SpeedLimitText(time, schedule, 2048, 512), text);
}

// Each row gives a record and the texts, colour and icon the painter must pick for it. Colour and
// icon are skin keys; a colour of -1 stands for a row that shows no status and so has no colour to
// check.
void tst_ArchivingList::rowTexts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("link");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("descRight");
    const QString occupied =
        Str(StrTable::vtry_common_occupied) + QStringLiteral(": %1 ") + Str(StrTable::archive_size_gb);
    QTest::newRow("completed one time")
        << R"({"type":1,"status":2,"enabled":true,"storageAvailable":true,"hostname":"127.0.0.1","port":5000,"occupiedSize":1610612736})"
        << Str(StrTable::archive_onetime_task_complete) << int(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR)
        << false << int(SKIN_ARCHIVING::TASK_ICON_ONE_COMP_NORMAL)
        << QStringLiteral("[%1]").arg(Str(StrTable::vtry_common_local_host))
        << occupied.arg(QStringLiteral("1.5")) << Str(StrTable::archive_one_time);
    QTest::newRow("completed one time, disabled")
        << R"({"type":2,"status":2,"enabled":false,"storageAvailable":true,"hostname":"127.0.0.2","port":5000})"
        << Str(StrTable::vtry_common_status_disabled) << int(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR)
        << false << int(SKIN_ARCHIVING::TASK_ICON_ONE_COMP_DISABLE) << QStringLiteral("127.0.0.2:5000")
        << occupied.arg("0.0") << Str(StrTable::archive_one_time);
    // Status 2 on a scheduled task shows no text at all, so there is no colour and no link either.
    QTest::newRow("scheduled up to date: no status")
        << R"({"type":3,"status":2,"enabled":true,"storageAvailable":true,"hostname":"h","port":1})"
        << QString() << -1 << false << int(SKIN_ARCHIVING::TASK_ICON_NORMAL) << QStringLiteral("h:1")
        << occupied.arg("0.0") << Str(StrTable::archive_schedule_execution);
    // Without "storageAvailable" the right-hand text is the storage warning in place of the
    // occupied size, independent of the status text about authorization.
    QTest::newRow("unauthorized, storage warning")
        << R"({"type":4,"status":5,"enabled":true,"hostname":"h","port":1})"
        << Str(StrTable::archive_unauthorized) << int(SKIN_GENERAL::STATUS_TEXT_RED_COLOR) << false
        << int(SKIN_ARCHIVING::TASK_ICON_ABNORMAL) << QStringLiteral("h:1")
        << Str(StrTable::archive_storage_unavailable) << Str(StrTable::archive_one_time);
    // Status 7 is the one case in this table drawn as a link. With neither host nor port in the
    // record, the description falls back to an empty host and port 0.
    QTest::newRow("source changed: the link")
        << R"({"type":3,"status":7,"enabled":true,"storageAvailable":true})"
        << Str(StrTable::archive_source_server_changed) << int(SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR) << true
        << int(SKIN_ARCHIVING::TASK_ICON_ABNORMAL) << QStringLiteral(":0") << occupied.arg("0.0")
        << Str(StrTable::archive_schedule_execution);
    // Migrating wins over both the deleted flag and the abnormal status 4. The size also stays
    // although "storageAvailable" is missing, where an ordinary task would show the warning.
    QTest::newRow("migrating keeps the size")
        << R"({"type":3,"status":4,"enabled":true,"migrating":true,"deleted":true})"
        << Str(StrTable::camera_conn_status_migrating) << int(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR)
        << false << int(SKIN_ARCHIVING::TASK_ICON_DISABLE) << QStringLiteral(":0") << occupied.arg("0.0")
        << Str(StrTable::archive_schedule_execution);
}

// The functions that choose texts, colour and icon are static and take just the index, so no
// painting is needed.
void tst_ArchivingList::rowTexts()
{
    QFETCH(QString, record);
    QFETCH(QString, status);
    QFETCH(int, colour);
    QFETCH(bool, link);
    QFETCH(int, icon);
    QFETCH(QString, desc);
    QFETCH(QString, right);
    QFETCH(QString, descRight);
    QStandardItemModel model;
    Row(model, record.toUtf8().constData());
    const QModelIndex index = model.index(0, 0);
    const ArchivingListDelegate::TitleStatus title = ArchivingListDelegate::GetTitleStatus(index);
    QCOMPARE(title.shown, !status.isEmpty());
    QCOMPARE(title.text, status);
    // A negative colour has no skin entry and is skipped.
    if (colour >= 0)
        QCOMPARE(title.colour, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colour));
    QCOMPARE(title.link, link);
    QCOMPARE(ArchivingListDelegate::GetIconKey(index), icon);
    QCOMPARE(ArchivingListDelegate::GetDescText(index), desc);
    QCOMPARE(ArchivingListDelegate::GetTitleRightText(index, nullptr), right);
    QCOMPARE(ArchivingListDelegate::GetDescRightText(index), descRight);
}

// The expanded part has seven lines for a scheduled task and six for a one-time task, and labels
// and values must line up by position. The cases read the values by index, so a new line in the
// delegate shifts the numbers used here.
void tst_ArchivingList::expandedList()
{
    QStandardItemModel model;
    Row(model, R"({"type":3,"status":1,"enabled":true,"progressPercent":45,"transmissionSpeed":-1,
        "dayLimit":30,"blLimitBySize":false,"storagePath":"/volume1/backup/taskA","cameras":[{"id":1},{"id":2}]})");
    Row(model,
        R"({"type":1,"status":1,"enabled":true,"transmissionSpeed":1536,"recStartTm":0,"recEndTm":0})");
    // A speed of -1 reads as "--". The size limit is off and shows "--" beside the 30 days. The
    // path /volume1/backup/taskA is split into the folder taskA, volume 1 and the rest, "backup".
    const QStringList scheduled = ArchivingListDelegate::GetExpValues(model.index(0, 0));
    QCOMPARE(ArchivingListDelegate::GetExpLabels(model.index(0, 0)).size(), 7);
    QCOMPARE(scheduled.at(0), Str(StrTable::archive_archiving) + QStringLiteral(" (45 %)"));
    QCOMPARE(scheduled.at(1), QStringLiteral("--"));
    QCOMPARE(scheduled.at(3), QStringLiteral("2"));
    QCOMPARE(scheduled.at(4), QStringLiteral("30 %1 / -- GB").arg(Str(StrTable::camera_days)));
    QCOMPARE(scheduled.at(5),
             QStringLiteral("taskA (%1 1/backup)").arg(Str(StrTable::camera_recording_volume)));
    QCOMPARE(scheduled.at(6), Str(StrTable::archive_range_first_recording));
    // The 1536 KB/s of this task become 1.50 MB/s. For the range only the first four characters of
    // the text are compared, not what follows them.
    const QStringList oneTime = ArchivingListDelegate::GetExpValues(model.index(1, 0));
    QCOMPARE(ArchivingListDelegate::GetExpLabels(model.index(1, 0)).size(), 6);
    QCOMPARE(oneTime.size(), 6);
    QCOMPARE(oneTime.at(1), QStringLiteral("1.50 MB/s"));
    QCOMPARE(oneTime.at(3), QStringLiteral("0"));  // no "cameras" array
    QVERIFY(oneTime.at(5).startsWith(Str(StrTable::archive_range_from_to).left(4)));
}

// An expanded row adds a fixed height to the skin's item height: 215 for a scheduled task and 190
// for a one-time one. The difference of 25 goes with the one line less that expandedList() checks.
void tst_ArchivingList::rowHeights()
{
    QStandardItemModel model;
    Row(model, R"({"type":3})");
    Row(model, R"({"type":3})", true);
    Row(model, R"({"type":2})", true);
    ArchivingListDelegate delegate(nullptr);
    const QStyleOptionViewItem option;
    const int base = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT);
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), base);
    QCOMPARE(delegate.sizeHint(option, model.index(1, 0)).height(), base + 215);
    QCOMPARE(delegate.sizeHint(option, model.index(2, 0)).height(), base + 190);
}

// A click counts when the press and the release are both on the link. Moving off in between gives
// the press up.
void tst_ArchivingList::link_data()
{
    QTest::addColumn<bool>("releaseOnLink");
    QTest::addColumn<bool>("moveOff");
    QTest::addColumn<int>("emitted");
    QTest::newRow("press and release on the link") << true << false << 1;
    QTest::newRow("press, drag off, release elsewhere") << false << true << 0;
}

// The delegate learns where the link is while it paints, so the case alternates painting and mouse
// events: first no rectangle, then a live one, then one dropped because the row changed.
void tst_ArchivingList::link()
{
    QFETCH(bool, releaseOnLink);
    QFETCH(bool, moveOff);
    QFETCH(int, emitted);
    QStandardItemModel model;
    // The item is kept because its status role is changed near the end, which takes the link away
    // again.
    QStandardItem *item = Row(
        model, R"({"id":9,"name":"Replaced","type":3,"status":7,"enabled":true,"storageAvailable":true})");
    BorvMultiSelectListView view;
    ArchivingListDelegate delegate(nullptr);
    view.setModel(&model);
    view.SetItemDelegate(&delegate);
    view.resize(700, 200);
    QSignalSpy clicked(&delegate, &ArchivingListDelegate::SigServerChangedClicked);
    const QModelIndex index = model.index(0, 0);
    // Nothing painted yet: no link to press.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, index, QPoint(1, 1));
    QCOMPARE(delegate.GetLinkState(), ArchivingListDelegate::kLinkNormal);

    // Painting into an image records the link's rectangle without showing a window.
    QImage image(700, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 700, delegate.sizeHint(option, index).height());
    delegate.paint(&painter, option, index);
    const QRect link = delegate.GetLinkRect(index);
    QVERIFY(!link.isEmpty());
    const QPoint on = link.center();
    // 30 pixels to the right of the link's corner is outside its rectangle but still inside the
    // 700 pixel wide row.
    const QPoint off = link.bottomRight() + QPoint(30, 0);
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, index, on);
    QCOMPARE(delegate.GetLinkState(), ArchivingListDelegate::kLinkPressed);
    QVERIFY(delegate.IsShowHandCursor());
    // Leaving the link resets the pressed state at once, which is why the release elsewhere emits
    // nothing.
    delegate.HandleCustomBtn(QEvent::MouseMove, index, moveOff ? off : on);
    QCOMPARE(delegate.GetLinkState(),
             moveOff ? ArchivingListDelegate::kLinkNormal : ArchivingListDelegate::kLinkPressed);
    // After a release on the link the pointer is still over it, so the state goes to hover and not
    // back to normal.
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, index, releaseOnLink ? on : off);
    QCOMPARE(clicked.count(), emitted);
    QCOMPARE(delegate.GetLinkState(),
             releaseOnLink ? ArchivingListDelegate::kLinkHover : ArchivingListDelegate::kLinkNormal);

    // The state changes: the next paint drops the rectangle, and a click there does nothing.
    item->setData(2, ARCHIVING_ROLE_STATUS);
    delegate.paint(&painter, option, index);
    QVERIFY(delegate.GetLinkRect(index).isEmpty());
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, index, on);
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, index, on);
    QCOMPARE(clicked.count(), emitted);
}

// Store changes reach the list in two stages: the row at once, the category counts on the next
// event loop turn. The mask signal marks the reload that comes with a recount, so counting it
// shows how many recounts ran.
void tst_ArchivingList::listFollowsStore()
{
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    {
        // In its own scope, so this list is gone before the store gets its tasks.
        ArchivingListWidget empty(nullptr);
        QVERIFY(empty.IsEmptyHintShown());
        QVERIFY(!empty.GetViewMenu()->isEnabled());
    }
    for (const ArchivingTaskData &task : Fixture())
        store->UpdateTask(task.data);
    ArchivingListWidget list(nullptr);
    QVERIFY(!list.IsEmptyHintShown());
    QCOMPARE(list.GetProxyModel()->rowCount(), 5);
    QVERIFY(list.GetItem(3));
    // In the default order the lowest id comes first.
    QCOMPARE(list.GetProxyModel()->index(0, 0).data(ARCHIVING_ROLE_ID).toInt(), 1);

    // A changed task is rewritten at once; the recount follows on the next turn.
    QSignalSpy masked(&list, &ArchivingListWidget::SigMaskAll);
    store->UpdateTask(
        Rec(R"({"id":1,"name":"Nightly","type":3,"status":3,"enabled":true,"storageAvailable":true})"));
    store->UpdateTask(
        Rec(R"({"id":6,"name":"New","type":3,"status":0,"enabled":true,"storageAvailable":true})"));
    QCOMPARE(list.GetItem(1)->data(ARCHIVING_ROLE_STATUS).toInt(), 3);
    QCOMPARE(list.GetModel()->rowCount(), 6);
    // Nothing has run yet because the event loop has not turned. The two updates above must then
    // share a single recount, so the count goes to 1 and not to 2.
    QCOMPARE(masked.count(), 0);
    QTRY_COMPARE(masked.count(), 1);
    // Status 3 makes task 1 abnormal as well, next to task 3, which has been so from the start.
    QCOMPARE(JsonIn(list.GetCategory()->GetCategoryData()["archiving_status"], "4", 0), 2);

    // A removal, and one of a task the list does not have.
    store->RemoveTask(6);
    // The store has no task 77, so this call must leave the rows alone. Together with the real
    // removal it ends in one more recount.
    store->RemoveTask(77);
    QVERIFY(!list.GetItem(6));
    QTRY_COMPARE(masked.count(), 2);
    QCOMPARE(list.GetProxyModel()->rowCount(), 5);

    // "Abnormal" lists tasks 1 and 3; the password never reaches a row.
    list.SelectAbnormalCateg();
    // Selecting the entry narrows the rows to the tasks counted under it, tasks 1 and 3.
    QCOMPARE(list.GetProxyModel()->rowCount(), 2);
    for (const QVariant &value : list.GetModel()->itemData(list.GetModel()->index(0, 0)))
        QVERIFY(!value.toString().contains(QStringLiteral("secret")));
}

// The list makes the hint standing for a list without tasks when it is first shown or asked
// for; after the same store changes, texts and show, it reads, shows and sits as one asked for
// as soon as the list was made.
void tst_ArchivingList::emptyHintMadeLate_data()
{
    // tasksFirst fills the store before the lists are made. The steps then run in order on both
    // lists, or once on the store they share.
    QTest::addColumn<bool>("tasksFirst");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("no task, never shown") << false << QStringList{};
    QTest::newRow("no task, shown") << false << QStringList{"show"};
    QTest::newRow("no task, then tasks") << false << QStringList{"show", "tasks"};
    QTest::newRow("tasks, shown") << true << QStringList{"show"};
    QTest::newRow("tasks, then none") << true << QStringList{"show", "clear"};
    QTest::newRow("tasks gone before shown") << true << QStringList{"clear", "show"};
    QTest::newRow("texts again, then none") << true << QStringList{"retranslate", "show", "clear"};
    QTest::newRow("none, then tasks again") << true << QStringList{"show", "clear", "tasks"};
}

// Compares two lists that differ in one thing: one was asked for its hint at the start, the other
// after all the steps. Any state the late one failed to catch up with shows as a difference.
void tst_ArchivingList::emptyHintMadeLate()
{
    QFETCH(bool, tasksFirst);
    QFETCH(QStringList, steps);
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    const QMap<int, ArchivingTaskData> tasks = Fixture();
    const auto fill = [&] {
        for (const ArchivingTaskData &task : tasks)
            store->UpdateTask(task.data);
    };
    if (tasksFirst)
        fill();
    ArchivingListWidget late(nullptr);
    ArchivingListWidget atOnce(nullptr);
    // The getter itself creates the hint, so this call is what makes the second list the early
    // one.
    QVERIFY(atOnce.GetEmptyHint());
    // Equal sizes are needed for the geometry comparison at the end.
    for (ArchivingListWidget *list : {&late, &atOnce})
        list->resize(900, 600);
    for (const QString &step : steps) {
        if (step == QLatin1String("show")) {
            for (ArchivingListWidget *list : {&late, &atOnce}) {
                list->show();
                QVERIFY(QTest::qWaitForWindowExposed(list));
            }
        } else if (step == QLatin1String("tasks")) {
            fill();
        } else if (step == QLatin1String("clear")) {
            // The ids come from the fixture copy and not from the store, so removing tasks does
            // not disturb the loop.
            for (int id : tasks.keys())
                store->RemoveTask(id);
        } else if (step == QLatin1String("retranslate")) {
            late.RetranslateUi();
            atOnce.RetranslateUi();
        }
        // The recount a change schedules runs on the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    // Read before the getter below makes the late hint. The same questions are asked again
    // afterwards, so that creating the hint cannot itself change what is shown.
    QCOMPARE(late.IsEmptyHintShown(), atOnce.IsEmptyHintShown());
    QCOMPARE(late.GetCategory()->isVisibleTo(&late), atOnce.GetCategory()->isVisibleTo(&atOnce));
    BorvHintPanel *made = late.GetEmptyHint();
    QVERIFY(made);
    // A second request must hand back the same panel and not build another.
    QCOMPARE(late.GetEmptyHint(), made);
    BorvHintPanel *first = atOnce.GetEmptyHint();
    QCOMPARE(late.IsEmptyHintShown(), atOnce.IsEmptyHintShown());
    QVERIFY(!made->GetText().isEmpty());
    QCOMPARE(made->GetText(), first->GetText());
    QCOMPARE(made->isVisibleTo(&late), first->isVisibleTo(&atOnce));
    QCOMPARE(made->geometry(), first->geometry());
    QCOMPARE(late.GetCategory()->isVisibleTo(&late), atOnce.GetCategory()->isVisibleTo(&atOnce));
}

// The list makes its view menu's category and sort entries with the menu; after the same
// choices and texts, each entry reads and ticks as one made with the list, one entry of each
// group is ticked, and it is the one the steps chose.
void tst_ArchivingList::viewMenuMadeLate_data()
{
    // "ticked" names entries that must be ticked at the end. A group not named there is still held
    // to exactly one ticked entry.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("ticked");
    QTest::newRow("untouched") << QStringList{} << QStringList{"status"};
    QTest::newRow("by type") << QStringList{"type"} << QStringList{"type"};
    QTest::newRow("by name, descending")
        << QStringList{"name", "desc"} << QStringList{"status", "name", "desc"};
    QTest::newRow("back to status, by time, ascending")
        << QStringList{"type", "name", "desc", "status", "time", "asc"}
        << QStringList{"status", "time", "asc"};
    QTest::newRow("texts again") << QStringList{"retranslate", "type"} << QStringList{"type"};
}

// The early list gets its menu made before the steps, the late one when its entries are first
// asked for. The late entries have to take their ticks and texts from the list's current state,
// since they were not there when the choices were made.
void tst_ArchivingList::viewMenuMadeLate()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, ticked);
    for (const ArchivingTaskData &task : Fixture())
        GlobalStore::GetArchInfo()->UpdateTask(task.data);
    ArchivingListWidget late(nullptr);
    ArchivingListWidget atOnce(nullptr);
    QVERIFY(atOnce.GetViewMenu()->GetMenu());
    // The menu button must not count as empty while its entries are unmade, or it would look as if
    // it had nothing to open.
    QVERIFY(!late.GetViewMenu()->IsEmpty());
    for (const QString &step : steps) {
        // The steps go through the list's setters and not through the entries, because asking for
        // an entry would create the late menu too early. The "time" entry stands for the sort by
        // id.
        for (ArchivingListWidget *list : {&late, &atOnce}) {
            if (step == QLatin1String("status") || step == QLatin1String("type"))
                list->SetCurrentCateg(step == QLatin1String("status") ? QStringLiteral("archiving_status")
                                                                      : QStringLiteral("archiving_type"));
            else if (step == QLatin1String("name") || step == QLatin1String("time"))
                list->SetSortRole(step == QLatin1String("name") ? BORV_SORT_ROLE_NAME : BORV_SORT_ROLE_ID);
            else if (step == QLatin1String("asc") || step == QLatin1String("desc"))
                list->SetSortOrder(step == QLatin1String("asc") ? Qt::AscendingOrder : Qt::DescendingOrder);
            else if (step == QLatin1String("retranslate"))
                list->RetranslateUi();
        }
    }
    // The order matters: each neighbouring pair is one exclusive group, and the loop below
    // addresses group g as names 2g and 2g + 1.
    const QStringList names{"status", "type", "name", "time", "asc", "desc"};
    for (const QString &name : names) {
        // This call creates the entries of the late list, after all the steps have been applied.
        BorvTickButton *made = late.GetMenuEntry(name);
        BorvTickButton *first = atOnce.GetMenuEntry(name);
        QVERIFY2(made && first, qPrintable(name));
        QVERIFY2(!made->text().isEmpty(), qPrintable(name));
        QCOMPARE(made->text(), first->text());
        QCOMPARE(made->isChecked(), first->isChecked());
        if (ticked.contains(name))
            QVERIFY2(made->isChecked(), qPrintable(name));
    }
    // The two checked states are added as numbers. A sum of 1 rules out both a group with nothing
    // ticked and one with two ticks.
    for (int group = 0; group < 3; ++group)
        QCOMPARE(int(late.GetMenuEntry(names[2 * group])->isChecked()) +
                     int(late.GetMenuEntry(names[2 * group + 1])->isChecked()),
                 1);
    // Equal numbers of buttons show that the late creation neither left out an entry nor added one
    // twice.
    QCOMPARE(late.GetViewMenu()->GetMenu()->GetButtons().size(),
             atOnce.GetViewMenu()->GetMenu()->GetButtons().size());
    // A late entry acts: "type" groups the categories by task type.
    late.GetMenuEntry(QStringLiteral("type"))->click();
    QCOMPARE(late.GetCategory()->GetCurrentCateg(), QStringLiteral("archiving_type"));
    QVERIFY(late.GetMenuEntry(QStringLiteral("type"))->isChecked());
    QVERIFY(!late.GetMenuEntry(QStringLiteral("status"))->isChecked());
}

// Over no task the list makes its category frame and rows only when the store first holds a task
// or a getter asks; after the same choices, store changes, texts and show, it lists, selects,
// counts and enables as one whose frame was asked for as soon as it was made, and unmasks.
void tst_ArchivingList::listMadeLate_data()
{
    // "made" tells whether the steps alone should have caused the frame to be created, which takes
    // at least one task in the store.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("made");
    // A load that comes back without tasks gives no reason to build the frame.
    QTest::newRow("never a task") << QStringList{"show", "reload"} << false;
    QTest::newRow("a task pushed while shown") << QStringList{"show", "push"} << true;
    QTest::newRow("tasks pushed before shown") << QStringList{"tasks", "show"} << true;
    // These choices are made while there is no frame to hold them. The list must remember
    // category, sort and filter and apply them when the tasks arrive.
    QTest::newRow("choices kept, then tasks")
        << QStringList{"type", "name", "desc", "filter", "show", "tasks"} << true;
    QTest::newRow("texts again, then tasks, then none")
        << QStringList{"retranslate", "show", "tasks", "clear"} << true;
    // The store knows no task 77, so its removal changes nothing and the frame stays unmade.
    QTest::newRow("removal of an unknown task") << QStringList{"show", "remove"} << false;
}

// Two lists over one store: the first is left to create its frame by itself, the second is made to
// do so at once. After the same steps the visible state is compared first, and then everything
// behind the getters that create the frame.
void tst_ArchivingList::listMadeLate()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, made);
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    const QMap<int, ArchivingTaskData> tasks = Fixture();
    ArchivingListWidget late(nullptr);
    ArchivingListWidget atOnce(nullptr);
    QVERIFY(!late.IsListMade());
    // Asking for the category creates the frame, so the two lists differ from here on.
    QVERIFY(atOnce.GetCategory());
    // Attached after the early list's frame was requested, so the spies count what the steps
    // cause.
    QSignalSpy lateMasks(&late, &ArchivingListWidget::SigMaskAll);
    QSignalSpy atOnceMasks(&atOnce, &ArchivingListWidget::SigMaskAll);
    QSignalSpy lateUnmasks(&late, &ArchivingListWidget::SigUnmaskAll);
    QSignalSpy atOnceUnmasks(&atOnce, &ArchivingListWidget::SigUnmaskAll);
    for (ArchivingListWidget *list : {&late, &atOnce})
        list->resize(900, 600);
    // Steps on the store run once, because both lists listen to the same one. Steps on a list are
    // then repeated for each of the two.
    for (const QString &step : steps) {
        if (step == QLatin1String("tasks")) {
            for (const ArchivingTaskData &task : tasks)
                store->UpdateTask(task.data);
        } else if (step == QLatin1String("push")) {
            store->UpdateTask(tasks.value(3).data);
        } else if (step == QLatin1String("clear")) {
            for (int id : tasks.keys())
                store->RemoveTask(id);
        } else if (step == QLatin1String("remove")) {
            store->RemoveTask(77);
        } else if (step == QLatin1String("reload")) {
            emit store->SigLoadArchivingInfoBack();
        }
        for (ArchivingListWidget *list : {&late, &atOnce}) {
            if (step == QLatin1String("show")) {
                list->show();
                QVERIFY(QTest::qWaitForWindowExposed(list));
            } else if (step == QLatin1String("type")) {
                list->SetCurrentCateg(QStringLiteral("archiving_type"));
            } else if (step == QLatin1String("name")) {
                list->SetSortRole(BORV_SORT_ROLE_NAME);
            } else if (step == QLatin1String("desc")) {
                list->SetSortOrder(Qt::DescendingOrder);
            } else if (step == QLatin1String("filter")) {
                list->SlotUpdateFilter(QStringLiteral("10.0.0"));
            } else if (step == QLatin1String("retranslate")) {
                list->RetranslateUi();
            }
        }
        // The recount a change schedules runs on the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    // Has to come before the row and category getters, which would create the frame and make this
    // true in every row.
    QCOMPARE(late.IsListMade(), made);
    QCOMPARE(late.IsEmptyHintShown(), atOnce.IsEmptyHintShown());
    QCOMPARE(late.GetViewMenu()->isEnabled(), atOnce.GetViewMenu()->isEnabled());
    // Neither is left masked (a list not made yet loads nothing, so it masks less often).
    QCOMPARE(lateMasks.count(), lateUnmasks.count());
    QCOMPARE(atOnceMasks.count(), atOnceUnmasks.count());
    // Reads the enabled state of the seven command widgets in a fixed order, so two lists can be
    // compared in one go.
    const auto states = [](ArchivingListWidget &list) {
        return QList<bool>{list.GetDeleteButton()->isEnabled(), list.GetEditMenu()->isEnabled(),
                           list.GetEditEntry()->isEnabled(),    list.GetBatchEntry()->isEnabled(),
                           list.GetEnableMenu()->isEnabled(),   list.GetEnableEntry()->isEnabled(),
                           list.GetDisableEntry()->isEnabled()};
    };
    QCOMPARE(states(late), states(atOnce));
    QCOMPARE(late.GetSelectedIds(), atOnce.GetSelectedIds());
    // Asked for now if not made yet: the same frame, entry, counts and rows in the same order.
    const auto rows = [](ArchivingListWidget &list) {
        // Going through the proxy model makes a late list build its frame if it has none yet. The
        // checks after this one therefore compare two finished frames.
        QList<int> ids;
        for (int row = 0; row < list.GetProxyModel()->rowCount(); ++row)
            ids << list.GetProxyModel()->index(row, 0).data(ARCHIVING_ROLE_ID).toInt();
        return ids;
    };
    QCOMPARE(rows(late), rows(atOnce));
    // Asked a second time because the frame may have been created just now, which must not change
    // whether the hint is shown.
    QCOMPARE(late.IsEmptyHintShown(), atOnce.IsEmptyHintShown());
    QCOMPARE(late.GetCategory()->GetCurrentCateg(), atOnce.GetCategory()->GetCurrentCateg());
    QCOMPARE(VTRYJson::Write(late.GetCategory()->GetCurrentEntry()),
             VTRYJson::Write(atOnce.GetCategory()->GetCurrentEntry()));
    QCOMPARE(VTRYJson::Write(late.GetCategory()->GetCategoryData()),
             VTRYJson::Write(atOnce.GetCategory()->GetCategoryData()));
    QCOMPARE(late.GetCategory()->isVisibleTo(&late), atOnce.GetCategory()->isVisibleTo(&atOnce));
    QCOMPARE(late.GetCategory()->geometry(), atOnce.GetCategory()->geometry());
    // Covers the remembered sort as a whole, role and direction together, in its saved text form.
    QCOMPARE(late.GetSortInfo().GetString(), atOnce.GetSortInfo().GetString());
    QCOMPARE(late.GetSelectedIds(), atOnce.GetSelectedIds());
    QCOMPARE(states(late), states(atOnce));
    // The name and desc steps may leave their sort saved under this key, and init() does not clear
    // it, so the default goes back for the cases that follow.
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, QStringLiteral("archive_task"), BorvSortInfo());
}

// Covers the path from a menu click to the saved sort and the order of the rows, and shows that
// sorting reorders what is there without asking for records.
void tst_ArchivingList::sortSavedOnce()
{
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    store->UpdateTask(Rec(R"({"id":1,"name":"beta","enabled":true,"storageAvailable":true})"));
    store->UpdateTask(Rec(R"({"id":2,"name":"Alpha","enabled":true,"storageAvailable":true})"));
    ArchivingListWidget list(nullptr);
    // A sort loads nothing: the rows shown are sorted again.
    QSignalSpy loads(&list, &ArchivingListWidget::SigMaskAll);
    QSignalSpy asked(&list, &ArchivingListWidget::SigLocalDataRecordReady);
    // Going to "time" first makes the following click on "name" a real change of the sort role.
    list.GetMenuEntry(QStringLiteral("time"))->click();
    list.GetMenuEntry(QStringLiteral("name"))->click();
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetSortInfo(QStringLiteral("archive_task")).GetString(),
             QStringLiteral("name,asc"));
    QCOMPARE(list.GetProxyModel()->index(0, 0).data(ARCHIVING_ROLE_ID).toInt(), 2);
    // A click on the entry that is already ticked must not untick it, since its group would then
    // have no choice left.
    list.GetMenuEntry(QStringLiteral("name"))->click();
    QVERIFY(list.GetMenuEntry(QStringLiteral("name"))->isChecked());
    list.GetMenuEntry(QStringLiteral("desc"))->click();
    QCOMPARE(list.GetProxyModel()->index(0, 0).data(ARCHIVING_ROLE_ID).toInt(), 1);
    // Covers all the clicks above: neither a mask nor a request for records may have come from a
    // sort.
    QCOMPARE(loads.count(), 0);
    QCOMPARE(asked.count(), 0);
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, QStringLiteral("archive_task"), BorvSortInfo());
}

// A sort of a shown list scrolled down: the same rows (none made again) in the new order, the
// selection and the scroll place kept.
void tst_ArchivingList::sortKeepsSelectionAndPlace_data()
{
    // Both rows expect the same first name for different reasons: by name it is the lowest one,
    // and by descending id it is task 60, which happens to carry it.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("by name") << QStringLiteral("name") << QStringLiteral("Task 000");
    // The last id first: task 60, named (60 x 37) mod 60.
    QTest::newRow("descending") << QStringLiteral("desc") << QStringLiteral("Task 000");
}

// Notes the item pointers, the selected task and the scroll position, sorts through the menu, and
// compares all three. Rebuilding the rows would keep the texts but not the pointers.
void tst_ArchivingList::sortKeepsSelectionAndPlace()
{
    QFETCH(QString, entry);
    QFETCH(QString, firstName);
    constexpr int kTasks = 60;
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    // An order saved by an earlier case would change which task stands in which row, so the
    // default is set before the list is made.
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, QStringLiteral("archive_task"), BorvSortInfo());
    for (int n = 1; n <= kTasks; ++n) {
        Json::Value task(Json::objectValue);
        task["id"] = n;
        // 37 and 60 have no common factor, so the 60 names are all different and run from 000 to
        // 059 in an order unlike that of the ids. Task 1, for example, is named 037.
        task["name"] = QStringLiteral("Task %1").arg((n * 37) % kTasks, 3, 10, QLatin1Char('0')).toStdString();
        task["type"] = 3;
        task["enabled"] = true;
        task["storageAvailable"] = true;
        store->UpdateTask(task);
    }
    ArchivingListWidget list(nullptr);
    list.resize(600, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A longer list is filled in steps. The pointers below can be collected only after every task
    // has its item.
    QTRY_VERIFY(!list.IsFilling());
    QSortFilterProxyModel *rows = list.GetProxyModel();
    QAbstractItemView *view = list.GetListView();
    QHash<int, QStandardItem *> items;
    for (int id = 1; id <= kTasks; ++id)
        items.insert(id, list.GetItem(id));
    // A row in the middle, noted by its task id, because its row number may change with the sort.
    const QModelIndex chosen = rows->index(30, 0);
    const int chosenId = chosen.data(ARCHIVING_ROLE_ID).toInt();
    view->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
    QScrollBar *bar = view->verticalScrollBar();
    // Without enough room to scroll, the position would be kept trivially and the check at the end
    // would prove nothing.
    QVERIFY(bar->maximum() > 100);
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    QSignalSpy asked(&list, &ArchivingListWidget::SigLocalDataRecordReady);
    list.GetMenuEntry(entry)->click();
    // Gives delayed scrolling or reloading a chance to happen before the position and the request
    // count are read.
    QCoreApplication::processEvents();
    QCOMPARE(asked.count(), 0);
    QCOMPARE(rows->index(0, 0).data(ARCHIVING_ROLE_NAME).toString(), firstName);
    // Compared by id: the selection has to follow the task to its new row instead of staying at
    // row 30.
    QCOMPARE(list.GetSelectedIds(), QList<int>{chosenId});
    QCOMPARE(view->currentIndex().data(ARCHIVING_ROLE_ID).toInt(), chosenId);
    QCOMPARE(bar->value(), place);
    for (int id = 1; id <= kTasks; ++id)
        QCOMPARE(list.GetItem(id), items.value(id));
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, QStringLiteral("archive_task"), BorvSortInfo());
}

// A list of more tasks than a step puts in: the first step's rows in the load's own turn, sorted,
// the rest a step a turn; what a push, a selection or a newer load does meanwhile holds when the
// last rows are in.
void tst_ArchivingList::rowsInSteps_data()
{
    // Each row does one thing to the list between the first step and the rest. An empty text lets
    // the filling run undisturbed.
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing") << QString();
    QTest::newRow("a push of a task not yet in") << QStringLiteral("push");
    QTest::newRow("a row selected") << QStringLiteral("select");
    QTest::newRow("a newer load (the filter)") << QStringLiteral("filter");
}

// Checks the list in the middle of filling and again when it is done: the number of rows, the link
// from id to item, the order and the selection.
void tst_ArchivingList::rowsInSteps()
{
    QFETCH(QString, meanwhile);
    // Two full steps and a rest of 7, so the fill needs three turns and ends on a partial step.
    // The total is odd, which the filter case relies on.
    constexpr int kTasks = 2 * ArchivingListWidget::kFillStepRows + 7;
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, QStringLiteral("archive_task"), BorvSortInfo());
    for (int n = 1; n <= kTasks; ++n) {
        Json::Value task(Json::objectValue);
        task["id"] = n;
        // Names out of id order, so that the sorted rows are not the load's order.
        task["name"] = QStringLiteral("Task %1").arg((n * 37) % kTasks, 4, 10, QLatin1Char('0')).toStdString();
        task["type"] = 3;
        // Every fifth task is abnormal, so the load holds a mixture of categories.
        task["status"] = n % 5 == 0 ? 4 : 0;
        task["enabled"] = true;
        task["storageAvailable"] = true;
        // Even ids get the host that the filter case looks for.
        task["hostname"] = n % 2 ? "10.0.0.1" : "branch.lan";
        store->UpdateTask(task);
    }
    ArchivingListWidget list(nullptr);
    QSortFilterProxyModel *rows = list.GetProxyModel();
    // No event loop turn has passed since the list was made, so exactly one step of rows is in.
    // The remaining ones wait for later turns.
    QCOMPARE(rows->rowCount(), int(ArchivingListWidget::kFillStepRows));
    QVERIFY(list.IsFilling());
    const int last = kTasks;
    int selectedId = 0;
    if (meanwhile == QLatin1String("push")) {
        // The last task, changed before its row went in: one row, the changed one.
        store->UpdateTask(Rec(R"({"id":1,"name":"Pushed","type":3,"status":0,"enabled":true,"storageAvailable":true})"));
        // The record for the last id replaces the stored one while its row is still to come. If
        // the fill went on from the old record, the old name would come back; if both were put in,
        // there would be a row too many.
        Json::Value changed(Json::objectValue);
        changed["id"] = last;
        changed["name"] = "Task pushed";
        changed["type"] = 3;
        changed["status"] = 0;
        changed["enabled"] = true;
        changed["storageAvailable"] = true;
        store->UpdateTask(changed);
    } else if (meanwhile == QLatin1String("select")) {
        const QModelIndex index = rows->index(3, 0);
        // The id is noted because rows arriving later may be sorted in above this one and move it.
        selectedId = index.data(ARCHIVING_ROLE_ID).toInt();
        list.GetListView()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else if (meanwhile == QLatin1String("filter")) {
        // A new load starts while the old one still has rows to come. Rows left from the old load
        // must not be added to the new one.
        list.SlotUpdateFilter(QStringLiteral("branch"));
    }
    QTRY_VERIFY(!list.IsFilling());
    // The matching tasks have even ids. With an odd total, the integer division gives their
    // number: for 7 tasks it would be 3, the ids 2, 4 and 6.
    const int expected = meanwhile == QLatin1String("filter") ? kTasks / 2 : kTasks;
    QCOMPARE(list.GetModel()->rowCount(), expected);
    QCOMPARE(rows->rowCount(), expected);
    // A set, so a task that went in twice makes its size smaller than the number of rows.
    QSet<int> ids;
    QStringList order;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        ids.insert(index.data(ARCHIVING_ROLE_ID).toInt());
        order << index.data(rows->sortRole()).toString();
        // The lookup by id must lead to the very item that stands in the row, or later pushes
        // would change an item that is not shown.
        QCOMPARE(list.GetItem(index.data(ARCHIVING_ROLE_ID).toInt()), list.GetModel()->itemFromIndex(rows->mapToSource(index)));
        if (meanwhile == QLatin1String("filter"))
            QVERIFY(index.data(ARCHIVING_ROLE_ID).toInt() % 2 == 0);
    }
    QCOMPARE(ids.size(), expected);
    // The rows that went in later stand in the list's order, as one sort of them all puts them.
    rows->invalidate();
    // The whole model is sorted afresh and the sort keys are compared before and after. Keys are
    // used and not ids, so rows with equal keys may change places.
    rows->sort(0, rows->sortOrder());
    QStringList sorted;
    for (int row = 0; row < rows->rowCount(); ++row)
        sorted << rows->index(row, 0).data(rows->sortRole()).toString();
    QCOMPARE(order, sorted);
    if (meanwhile == QLatin1String("push"))
        QCOMPARE(list.GetItem(last)->data(ARCHIVING_ROLE_NAME).toString(), QStringLiteral("Task pushed"));
    // The selection the user made stays; else the first row becomes current once all are in.
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    // A selection made during the fill is left alone and stays the only one. Without one, the list
    // puts the current index on row 0 of the finished order.
    if (selectedId) {
        QCOMPARE(selection->selectedIndexes().size(), 1);
        QCOMPARE(selection->selectedIndexes().first().data(ARCHIVING_ROLE_ID).toInt(), selectedId);
    } else {
        QCOMPARE(selection->currentIndex().row(), 0);
    }
}

// The clock is replaced and the timer's slot is called directly, so half an hour passes without
// waiting.
void tst_ArchivingList::speedLimitTimerUsesServerClock()
{
    // No limit all week except in the slot of Monday 10:30, which is 48 + 21 = 69. Digit 2 there
    // selects bandwidthLimit1, and 1024 KB/s reads as 1.00 MB/s.
    QString schedule(336, QLatin1Char('1'));
    schedule[ArchivingListWidget::ScheduleIndex(QDateTime(QDate(2026, 12, 28), QTime(10, 30)))] =
        QLatin1Char('2');
    Json::Value record =
        Rec(R"({"id":1,"type":3,"enabled":true,"storageAvailable":true,"bandwidthLimit1":1024})");
    record["bwSchedule"] = schedule.toStdString();
    GlobalStore::GetArchInfo()->UpdateTask(record);
    // One minute before the limited slot, so the row first shows no limit. The time is declared
    // ahead of the list because the clock function holds a reference to it.
    QDateTime now(QDate(2026, 12, 28), QTime(10, 29));
    ArchivingListWidget list(nullptr);
    list.SetServerClock([&now] { return now; });
    list.SlotUpdateSpeedLimit();
    QCOMPARE(list.GetItem(1)->data(ARCHIVING_ROLE_CUR_SPEED_LIMIT).toString(),
             Str(StrTable::archive_unlimited));
    QVERIFY(list.GetSpeedLimitTimer()->isActive());
    // The server's half hour turns: the next tick rewrites the limit.
    now = QDateTime(QDate(2026, 12, 28), QTime(10, 30));
    list.SlotUpdateSpeedLimit();
    QCOMPARE(list.GetItem(1)->data(ARCHIVING_ROLE_CUR_SPEED_LIMIT).toString(), QStringLiteral("1.00 MB/s"));
}

// A load filled in steps spans several event loop turns. All its rows must use the time read once
// for the load, or rows of different steps could show the limits of different half hours.
void tst_ArchivingList::rowsOfOneLoadReadOneMoment()
{
    // Every half hour of the week flips between limit 1 and no limit.
    QString schedule;
    // Even slots get 1 and odd slots 2, so two readings half an hour apart cannot give the same
    // text.
    for (int slot = 0; slot < 336; ++slot)
        schedule += slot % 2 ? QLatin1Char('2') : QLatin1Char('1');
    // More than two steps, so the rows of one load are written in separate turns.
    constexpr int kTasks = 2 * ArchivingListWidget::kFillStepRows + 7;
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    for (int n = 1; n <= kTasks; ++n) {
        Json::Value task = Rec(R"({"type":3,"enabled":true,"storageAvailable":true,"bandwidthLimit1":1024})");
        task["id"] = n;
        task["name"] = QStringLiteral("Task %1").arg(n).toStdString();
        task["bwSchedule"] = schedule.toStdString();
        store->UpdateTask(task);
    }
    ArchivingListWidget list(nullptr);
    QTRY_VERIFY(!list.IsFilling());
    // A clock that moves on half an hour at every reading.
    QDateTime now(QDate(2026, 12, 28), QTime(10, 0));
    // Set after the first fill has finished, so the moving clock affects the reload below. A
    // second reading within that reload would show up as a second text.
    list.SetServerClock([&now] {
        now = now.addSecs(30 * 60);
        return now;
    });
    // The rows go, and a reload writes them all anew.
    list.SlotLoad(nullptr, RecordPtrList());
    // With no row left, each limit text checked at the end must have been written by the reload.
    QCOMPARE(list.GetModel()->rowCount(), 0);
    // The recount leads to a load of the current entry, which fills the emptied list again.
    list.UpdateCategoryCount();
    QTRY_VERIFY(!list.IsFilling());
    QCOMPARE(list.GetModel()->rowCount(), kTasks);
    QSet<QString> limits;
    for (int row = 0; row < list.GetModel()->rowCount(); ++row)
        limits.insert(list.GetModel()->item(row)->data(ARCHIVING_ROLE_CUR_SPEED_LIMIT).toString());
    // One distinct text over all rows means that the whole load worked with one reading of the
    // clock.
    QCOMPARE(limits.size(), 1);
}

// "then" holds an action and a task id separated by a space, or just the action, or nothing.
// "abnormal" lists the ids expected under the abnormal entry afterwards.
void tst_ArchivingList::storeKeysFollowTasks_data()
{
    QTest::addColumn<QList<int>>("loaded");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QList<int>>("abnormal");
    QTest::newRow("loaded in id order") << QList<int>{1, 2, 3, 4} << QString() << QList<int>{2, 4};
    // The keys have to be put in id order whatever the order of arrival.
    QTest::newRow("loaded out of order") << QList<int>{9, 3, 7, 1, 4} << QString() << QList<int>{4};
    QTest::newRow("a task turns abnormal") << QList<int>{1, 2, 3} << QStringLiteral("change 3") << QList<int>{2, 3};
    QTest::newRow("a task removed") << QList<int>{1, 2, 3, 4} << QStringLiteral("remove 2") << QList<int>{4};
    QTest::newRow("a task added between") << QList<int>{1, 5} << QStringLiteral("add 4") << QList<int>{4};
    QTest::newRow("reset") << QList<int>{1, 2, 3} << QStringLiteral("reset") << QList<int>{};
}

// The store keeps compact keys beside its task map. After loading and one change, the case asks
// both the same questions and wants the same answers.
void tst_ArchivingList::storeKeysFollowTasks()
{
    QFETCH(QList<int>, loaded);
    QFETCH(QString, then);
    QFETCH(QList<int>, abnormal);
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    // Even ids abnormal (status 4), odd ones running.
    const auto record = [](int id, bool isAbnormal) {
        Json::Value task = Rec(R"({"type":3,"enabled":true,"storageAvailable":true})");
        task["id"] = id;
        task["status"] = isAbnormal ? 4 : 0;
        return task;
    };
    for (int id : loaded)
        store->UpdateTask(record(id, id % 2 == 0));
    // Splitting an empty text gives a list with one empty part, so first() is valid and no action
    // matches.
    const QStringList step = then.split(QLatin1Char(' '));
    if (step.first() == QLatin1String("change"))
        store->UpdateTask(record(step.last().toInt(), true));
    else if (step.first() == QLatin1String("remove"))
        store->RemoveTask(step.last().toInt());
    else if (step.first() == QLatin1String("add"))
        store->UpdateTask(record(step.last().toInt(), true));
    else if (step.first() == QLatin1String("reset"))
        store->ResetToDefault();
    const QMap<int, ArchivingTaskData> tasks = store->GetTaskMap();
    const QVector<ArchivingTaskKey> &keys = store->GetTaskKeys();
    // The keys name the store's tasks, in id order, and read as the tasks do.
    QCOMPARE(ArchivingListWidget::IdsOfEntry(keys, true, -1), tasks.keys());
    QCOMPARE(ArchivingListWidget::IdsOfEntry(keys, true, 4), abnormal);
    QCOMPARE(ArchivingListWidget::IdsOfEntry(tasks, true, 4, QString()), abnormal);
    // The counts are compared for both groupings, since the keys have to carry status and type
    // correctly.
    for (bool byStatus : {true, false})
        QCOMPARE(ArchivingListWidget::CountCategories(keys, byStatus),
                 ArchivingListWidget::CountCategories(tasks, byStatus, QString()));
    // The badge number comes from the store itself and must agree with the ids listed under the
    // abnormal entry.
    QCOMPARE(store->GetAbnormalCnt(), abnormal.size());
}

// The number on the badge and the number beside the abnormal entry are worked out in different
// places. Of the three tasks only task 3 counts: task 1 is deleted, and task 2 is migrating, which
// also excuses its missing storage flag.
void tst_ArchivingList::badgeCountsTheAbnormalEntry()
{
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    // Abnormal by status, but deleted or migrating: the entry leaves them out, so does the badge.
    store->UpdateTask(
        Rec(R"({"id":1,"type":3,"status":4,"enabled":true,"deleted":true,"storageAvailable":true})"));
    store->UpdateTask(Rec(R"({"id":2,"type":3,"status":1,"enabled":true,"migrating":true})"));
    store->UpdateTask(Rec(R"({"id":3,"type":3,"status":5,"enabled":true,"storageAvailable":true})"));
    QCOMPARE(store->GetAbnormalCnt(), 1);
    QCOMPARE(
        JsonIn(ArchivingListWidget::CountCategories(store->GetTaskMap(), true, QString())["archiving_status"],
               "4", 0),
        1);
    // A record without an id is no task.
    store->UpdateTask(Rec(R"({"name":"nameless","status":5,"enabled":true})"));
    // An array has no members to read an id from. Neither this nor the nameless record may add a
    // task, so the store still has three.
    store->UpdateTask(Rec(R"([1,2])"));
    QCOMPARE(store->GetTaskMap().size(), 3);
}

namespace {

// The tasks the selection cases pick from, by the state each adds to a selection.
const char *const kCommandTasks[] = {
    R"({"id":1,"name":"On","type":3,"status":0,"enabled":true,"storageAvailable":true})",
    R"({"id":2,"name":"Done once","type":1,"status":2,"enabled":true,"storageAvailable":true})",
    R"({"id":4,"name":"Off","type":4,"status":0,"enabled":false,"storageAvailable":true})",
    R"({"id":5,"name":"Gone","type":3,"status":0,"enabled":false,"deleted":true})",
    R"({"id":6,"name":"Moving","type":3,"status":1,"enabled":true,"migrating":true})",
    R"({"id":7,"name":"Applying","type":3,"status":0,"enabled":true,"configuring":true,"storageAvailable":true})",
    R"({"id":8,"name":"Running once","type":2,"status":1,"enabled":true,"storageAvailable":true})",
};

}  // namespace

// "enabled" names the usable commands in the order in which commandRule() collects them, because
// the lists are compared position by position. "stored" matters beside "selected" because batch
// editing also depends on which other tasks there are.
void tst_ArchivingList::commandRule_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("enabled");
    const QList<int> all{1, 2, 4, 5, 6, 7, 8};
    const QStringList single{"delete", "editMenu", "edit", "batch", "enableMenu"};
    QTest::newRow("nothing") << all << QList<int>{} << QStringList{};
    QTest::newRow("one enabled") << all << QList<int>{1} << single + QStringList{"disable"};
    QTest::newRow("one disabled") << all << QList<int>{4} << single + QStringList{"enable"};
    QTest::newRow("one-time still running") << all << QList<int>{8} << single + QStringList{"disable"};
    // With several tasks selected, editing goes away. The enable and disable entries each need at
    // least one task they would change, and here both find one.
    QTest::newRow("enabled and disabled")
        << all << QList<int>{1, 4} << QStringList{"delete", "enableMenu", "enable", "disable"};
    // A completed one-time task cannot be switched on or off, and one such task takes the whole
    // enable menu from the selection.
    QTest::newRow("and a completed one-time") << all << QList<int>{1, 4, 2} << QStringList{"delete"};
    // Alone, the same task can still be edited and serve as the base of a batch edit.
    QTest::newRow("completed one-time alone")
        << all << QList<int>{2} << QStringList{"delete", "editMenu", "edit", "batch"};
    // One migrating task blocks every command for the whole selection, deletion included.
    QTest::newRow("a migrating one") << all << QList<int>{1, 6} << QStringList{};
    QTest::newRow("migrating and deleted") << all << QList<int>{5, 6} << QStringList{};
    // A task already marked deleted blocks editing and switching but not deletion.
    QTest::newRow("a deleted one") << all << QList<int>{1, 5} << QStringList{"delete"};
    QTest::newRow("deleted alone") << all << QList<int>{5} << QStringList{"delete"};
    // A task whose settings are being applied cannot be edited, yet it can be disabled or deleted.
    QTest::newRow("configuring") << all << QList<int>{7} << QStringList{"delete", "enableMenu", "disable"};
    // The selected task can be edited, but the other two are deleted and migrating, so a batch
    // edit has no task to reach and "batch" is missing.
    QTest::newRow("every other task deleted or migrating")
        << QList<int>{1, 5, 6} << QList<int>{1} << QStringList{"delete", "editMenu", "edit", "enableMenu", "disable"};
    // The other task is configuring, which keeps it from being edited itself but not from being
    // the target of a batch edit.
    QTest::newRow("another configuring task is eligible")
        << QList<int>{1, 7} << QList<int>{1} << single + QStringList{"disable"};
}

// Fills the store with the chosen tasks, selects rows as a user would, and reads off which command
// widgets are enabled.
void tst_ArchivingList::commandRule()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, enabled);
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    for (const char *text : kCommandTasks) {
        const Json::Value record = Rec(text);
        if (stored.contains(JsonIn(record, "id", 0)))
            store->UpdateTask(record);
    }
    ArchivingListWidget list(nullptr);
    // The entry for all tasks, so that every stored task has a row to select, whatever its
    // category.
    list.GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    // Drops any row the list has made current by itself, which would otherwise count as part of
    // the selection.
    selection->clearSelection();
    for (int id : selected) {
        QVERIFY(list.GetItem(id));
        // GetItem() gives an item of the source model, while the view selects in the sorted proxy
        // model, so the index has to be mapped first.
        selection->select(list.GetProxyModel()->mapFromSource(list.GetItem(id)->index()), QItemSelectionModel::Select);
    }
    list.SlotUpdateButtonStatus();
    // The order here fixes the order of the names expected in the table.
    const QList<QPair<QString, QWidget *>> commands{
        {"delete", list.GetDeleteButton()},     {"editMenu", list.GetEditMenu()},
        {"edit", list.GetEditEntry()},          {"batch", list.GetBatchEntry()},
        {"enableMenu", list.GetEnableMenu()},   {"enable", list.GetEnableEntry()},
        {"disable", list.GetDisableEntry()}};
    QStringList shown;
    for (const auto &command : commands) {
        if (command.second->isEnabled())
            shown << command.first;
    }
    QCOMPARE(shown, enabled);
    // The launch icons want exactly one task.
    for (QWidget *icon : list.GetAppIcons())
        QCOMPARE(icon->isEnabled(), selected.size() == 1);
    QCOMPARE(list.GetAppIcons().size(), 3);
    QVERIFY(list.GetCategoryPage()->GetTabPanel());
    QVERIFY(list.GetCategoryPage()->GetTabPanel()->isAncestorOf(list.GetAppHolder()));
    // isHidden() is asked and not isVisible(), because the list itself is not shown and all its
    // children would then count as invisible.
    QCOMPARE(!list.GetAppHolder()->isHidden(), selected.size() == 1);
}

// The ids are joined in the order given, not sorted. "keepRec" belongs to DeleteTask alone and is
// sent as the number 0 or 1; for the other methods the argument is ignored.
void tst_ArchivingList::commandParams_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("keepRec");
    QTest::addColumn<QString>("expected");
    QTest::newRow("enable keeps the order") << "EnableTask" << QList<int>{8, 3, 5} << 0 << R"({"id":"8,3,5"})";
    QTest::newRow("disable one") << "DisableTask" << QList<int>{12} << 1 << R"({"id":"12"})";
    QTest::newRow("delete dropping archives") << "DeleteTask" << QList<int>{3, 5, 8} << 0 << R"({"id":"3,5,8","keepRec":0})";
    QTest::newRow("delete keeping archives") << "DeleteTask" << QList<int>{3, 5, 8} << 1 << R"({"id":"3,5,8","keepRec":1})";
}

// Compared as JSON values, so a boolean in place of the number for keepRec would fail too.
void tst_ArchivingList::commandParams()
{
    QFETCH(QString, method);
    QFETCH(QList<int>, ids);
    QFETCH(int, keepRec);
    QFETCH(QString, expected);
    QCOMPARE(ArchivingListWidget::CommandParams(method, ids, keepRec), Rec(expected.toUtf8().constData()));
}

namespace {

// A base task of each kind and the others a batch edit may reach.
void FillBatchStore(int baseType)
{
    // Task 5 is the base. Tasks 3, 9 and 12 can be reached by a batch edit, one of them one-time
    // and two scheduled. Tasks 14 and 15 are deleted and migrating and have to be left out.
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    // The size limit is switched off but still has a value of 700, which shows whether a
    // switched-off limit leaks its number into the export.
    Json::Value base = Rec(R"({"id":5,"name":"Base","enabled":true,"status":0,"storagePath":"/arch/base",
        "blLimitByDate":true,"dayLimit":30,"blLimitBySize":false,"sizeLimitGB":700,"blRotateFile":true,
        "blUseRecDet":true,"blSrcRecNoOverlap":false,"recMode":"1","schedule":"111","recSchedule":"222"})");
    base["type"] = baseType;
    store->UpdateTask(base);
    store->UpdateTask(Rec(R"({"id":9,"name":"Night","type":3,"enabled":true,"status":0})"));
    store->UpdateTask(Rec(R"({"id":3,"name":"Once","type":1,"enabled":false,"status":0})"));
    store->UpdateTask(Rec(R"({"id":12,"name":"Yard","type":4,"enabled":true,"status":0})"));
    store->UpdateTask(Rec(R"({"id":14,"name":"Gone","type":3,"deleted":true})"));
    store->UpdateTask(Rec(R"({"id":15,"name":"Moving","type":3,"migrating":true})"));
}

// Ticks the box in column 1 of the named setting, as a user could.
void Tick(ArchBatchEditAttributeTable &table, const char *key)
{
    const QModelIndex name = table.FindAttribute(QString::fromLatin1(key));
    // setData() on a standard item model does not ask for the item's flags, so the test looks at
    // them itself. Without this, rows that cannot be ticked would get ticked.
    if (name.isValid() && (name.sibling(name.row(), 1).flags() & Qt::ItemIsUserCheckable)) {
        table.GetSourceModel()->setData(name.sibling(name.row(), 1), int(Qt::Checked), Qt::CheckStateRole);
    }
}

// Works on the source model, so a row hidden by the filter can be ticked as well. The tick is
// stored under the display role of the apply column, and id -1 addresses the all-tasks row.
void TickTask(ArchBatchEditSelectTable &table, int id, bool on = true)
{
    QStandardItemModel *model = table.GetSourceModel();
    model->setData(model->index(table.FindRow(id), ArchBatchEditSelectTable::kApplyColumn), on, Qt::DisplayRole);
}

// Reads the model the view uses, so the names are those left after filtering, in the order shown.
QStringList ShownNames(const ArchBatchEditSelectTable &table)
{
    QStringList names;
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        names << table.model()->index(row, 0).data().toString();
    }
    return names;
}

}  // namespace

// "attrs" is the object the export must contain for the ticks given. "allGeneral" tells whether
// every ticked setting can apply to any kind of task.
void tst_ArchivingList::batchAttributes_data()
{
    QTest::addColumn<int>("baseType");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("attrs");
    QTest::addColumn<bool>("allGeneral");
    // One tick on the day limit exports two members, the switch and the number of days.
    QTest::newRow("scheduled: storage and day limit") << 3 << QStringList{"storagePath", "dayLimit"}
        << R"({"storagePath":"/arch/base","blLimitByDate":true,"dayLimit":30})" << true;
    // The limit is off in the base task, so only the switch is exported and the stored 700 is left
    // out.
    QTest::newRow("scheduled: the size limit switched off") << 3 << QStringList{"sizeLimitGB"}
        << R"({"blLimitBySize":false})" << false;
    QTest::newRow("scheduled: every setting") << 4
        << QStringList{"schedule", "storagePath", "dayLimit", "sizeLimitGB", "blRotateFile", "recSchedule", "recMode",
                       "blUseRecDet", "blSrcRecNoOverlap"}
        << R"({"schedule":"111","storagePath":"/arch/base","blLimitByDate":true,"dayLimit":30,"blLimitBySize":false,
              "blRotateFile":true,"recSchedule":"222","recMode":"1","blUseRecDet":true,"blSrcRecNoOverlap":false})"
        << false;
    // A one-time base task has no schedule, size limit, rotation or overlap switch: ticks there
    // do nothing.
    QTest::newRow("one-time: scheduled-only rows cannot be ticked") << 1
        << QStringList{"schedule", "sizeLimitGB", "blRotateFile", "blSrcRecNoOverlap", "recMode"}
        << R"({"recMode":"1"})" << false;
}

// Goes through the table's life in the wizard: fill it from the base task, tick settings, export
// them, then preview.
void tst_ArchivingList::batchAttributes()
{
    QFETCH(int, baseType);
    QFETCH(QStringList, ticked);
    QFETCH(QString, attrs);
    QFETCH(bool, allGeneral);
    FillBatchStore(baseType);
    ArchBatchEditAttributeTable table(nullptr, ArchBatchEditAttributeTable::MODE_EDIT, 5);
    table.InitContent();
    QStandardItemModel *model = table.GetSourceModel();
    // The model has two levels, four groups with nine settings below them in all, so the settings
    // have to be counted group by group.
    QCOMPARE(model->rowCount(), 4);
    int rows = 0;
    for (int g = 0; g < model->rowCount(); ++g) {
        rows += model->rowCount(model->index(g, 0));
    }
    QCOMPARE(rows, 9);
    const bool oneTime = ArchivingUtil::IsOneTimeType(baseType);
    // These four settings exist for scheduled tasks only. Their names carry the star whatever the
    // base is, while the box can be ticked only if the base is a scheduled task.
    for (const char *key : {"schedule", "sizeLimitGB", "blRotateFile", "blSrcRecNoOverlap"}) {
        const QModelIndex name = table.FindAttribute(QString::fromLatin1(key));
        QVERIFY2(name.isValid(), key);
        QCOMPARE(bool(name.sibling(name.row(), 1).flags() & Qt::ItemIsUserCheckable), !oneTime);
        QCOMPARE(name.data(Qt::DisplayRole).toString().endsWith(QLatin1Char('*')), true);
    }
    // The value column shows "30" for a limit in use and "--" for one switched off. A setting that
    // does not apply to a one-time base has no value text.
    const QModelIndex days = table.FindAttribute(QStringLiteral("dayLimit"));
    QCOMPARE(days.data(ArchBatchEditAttributeTable::kValueRole).toString(), QStringLiteral("30"));
    QCOMPARE(table.FindAttribute(QStringLiteral("sizeLimitGB")).data(ArchBatchEditAttributeTable::kValueRole).toString(),
             oneTime ? QString() : QStringLiteral("--"));
    QVERIFY(table.IsNothingChecked());
    for (const QString &key : ticked) {
        Tick(table, key.toLatin1().constData());
    }
    // Judged by the ticks actually set. The ticks refused for a one-time base have no part in it.
    QCOMPARE(table.IsAllAttrGeneral(), allGeneral);
    Json::Value params;
    table.Export(params);
    QCOMPARE(params["attrs"], Rec(attrs.toUtf8().constData()));
    // Preview mode shows only the ticked settings under their groups.
    table.SwitchMode(ArchBatchEditAttributeTable::MODE_PREVIEW);
    int shown = 0;
    for (int g = 0; g < table.model()->rowCount(); ++g) {
        shown += table.model()->rowCount(table.model()->index(g, 0));
    }
    // Counted from the model and not from the table row, because a one-time base refuses some of
    // the ticks.
    int tickedRows = 0;
    for (const QString &key : ticked) {
        const QModelIndex name = table.FindAttribute(key);
        tickedRows += name.sibling(name.row(), 1).data(Qt::CheckStateRole).toInt() == Qt::Checked ? 1 : 0;
    }
    QCOMPARE(shown, tickedRows);
    // Of the five settings tried on the one-time base only recMode takes its tick.
    QCOMPARE(tickedRows, oneTime ? 1 : ticked.size());
}

void tst_ArchivingList::batchAttributesCheckAll()
{
    // The header's check-all box of a one-time base task passes over the grey rows; the group
    // rows it ticks add nothing to the export.
    FillBatchStore(1);
    ArchBatchEditAttributeTable table(nullptr, ArchBatchEditAttributeTable::MODE_EDIT, 5);
    table.InitContent();
    // Goes through the header as the user's click does, and so through its own rule for which rows
    // it may tick.
    table.GetHeaderView()->ToggleCheckAll(ArchBatchEditAttributeTable::kApplyColumn);
    const QModelIndex schedule = table.FindAttribute(QStringLiteral("schedule"));
    QCOMPARE(schedule.sibling(schedule.row(), 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    Json::Value params;
    table.Export(params);
    // Nine settings less the four for scheduled tasks leave five. They give six members, because
    // the day limit exports a switch and a number.
    QCOMPARE(params["attrs"], Rec(R"({"storagePath":"/arch/base","blLimitByDate":true,"dayLimit":30,
        "recSchedule":"222","recMode":"1","blUseRecDet":true})"));
    // recMode is among the ticked settings, and a tick on it is enough to make the answer false.
    QVERIFY(!table.IsAllAttrGeneral());
}

// Walks one table through ticking, tick-all, unticking, filtering and preview. Each step starts
// from the ticks the one before left, so the order of the blocks matters.
void tst_ArchivingList::batchSelection()
{
    FillBatchStore(3);
    ArchBatchEditSelectTable table(nullptr, 5);
    table.resize(500, 400);
    table.InitContent();
    // The all-tasks row first, then the tasks by id; the base, deleted and migrating ones left out.
    QCOMPARE(ShownNames(table), (QStringList{"All archiving tasks", "Once", "Night", "Yard"}));
    QVERIFY(table.IsNothingChecked());
    // The header's check-all box follows the filled rows.
    QVERIFY(table.GetHeader()->IsSectionEnabled(ArchBatchEditSelectTable::kApplyColumn));
    // Two of the three tasks are ticked, so the all-tasks row must stay unticked and -1 must not
    // be in the list.
    TickTask(table, 3);
    TickTask(table, 12);
    QCOMPARE(table.GetCheckedArchIdList(), (QStringList{"3", "12"}));
    Json::Value params;
    table.Export(params);
    QCOMPARE(params["taskIds"].asString(), std::string("3,12"));
    // Ticking the last one ticks the all-tasks row, and the list shows that row only.
    TickTask(table, 9);
    QTRY_COMPARE(ShownNames(table), QStringList{"All archiving tasks"});
    // The single tasks stay in the list beside -1, although their rows are no longer shown.
    QCOMPARE(table.GetCheckedArchIdList(), (QStringList{"-1", "3", "9", "12"}));
    table.Export(params);
    QCOMPARE(params["taskIds"].asString(), std::string("-1,3,9,12"));
    // Unticking it, the only row shown, unticks every row and brings the tasks back.
    TickTask(table, -1, false);
    // The table filters again after the change has been handled, not within it, so the shown rows
    // have to be waited for. Four rows are the all-tasks row and the three tasks.
    QTRY_COMPARE(ShownNames(table).size(), 4);
    QVERIFY(table.IsNothingChecked());
    // A name filter hides the all-tasks row; ticking every shown task leaves the hidden ones.
    table.SlotUpdateFilter(QStringLiteral("ni"));
    // "ni" matches "Night" without regard to case and neither of the other two tasks.
    QCOMPARE(ShownNames(table), QStringList{"Night"});
    TickTask(table, 9);
    QCoreApplication::sendPostedEvents(&table, QEvent::MetaCall);  // a refilter the tick deferred
    // Every task that is shown is ticked, but tasks 3 and 12 are merely hidden. They must not be
    // ticked along with it, nor may the all-tasks row be.
    QCOMPARE(table.GetCheckedArchIdList(), QStringList{"9"});
    table.SlotUpdateFilter(QString());
    // Preview shows the ticked rows only; the all-tasks row ticked shows alone.
    table.SetPreviewMode(true);
    QCOMPARE(ShownNames(table), QStringList{"Night"});
    table.SetPreviewMode(false);
    // Ticking the all-tasks row ticks every task, which brings the list back to that single row.
    TickTask(table, -1);
    QTRY_COMPARE(ShownNames(table), QStringList{"All archiving tasks"});
    table.SetPreviewMode(true);
    QCOMPARE(ShownNames(table), QStringList{"All archiving tasks"});
}

// A partial mark tells that some of the chosen settings will not apply to a task. The all-tasks
// row, id -1, carries the mark as soon as one task does.
void tst_ArchivingList::batchSelectionPartialMarks_data()
{
    QTest::addColumn<int>("baseType");
    QTest::addColumn<bool>("allGeneral");
    QTest::addColumn<QList<int>>("partialIds");
    // Task 3 is the one-time task among the candidates, so a setting for scheduled tasks cannot
    // fully apply to it.
    QTest::newRow("scheduled base, a scheduled-only setting") << 3 << false << QList<int>{-1, 3};
    // The other way round: the scheduled tasks 9 and 12 are marked and the one-time task 3 is not.
    QTest::newRow("one-time base, a setting of scheduled tasks") << 1 << false << QList<int>{-1, 9, 12};
    QTest::newRow("settings of every kind") << 1 << true << QList<int>{};
}

void tst_ArchivingList::batchSelectionPartialMarks()
{
    QFETCH(int, baseType);
    QFETCH(bool, allGeneral);
    QFETCH(QList<int>, partialIds);
    FillBatchStore(baseType);
    ArchBatchEditSelectTable table(nullptr, 5);
    table.InitContent();
    // Called with no task ticked, so the marks depend on the kinds of the tasks and not on the
    // selection.
    table.UpdateCheckedIcon(allGeneral);
    QList<int> partial;
    QStandardItemModel *model = table.GetSourceModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The mark is a style kept in its own role of the apply column, apart from the tick
        // itself. The source model is read so that no filter can hide a marked row.
        if (model->index(row, ArchBatchEditSelectTable::kApplyColumn).data(BORV_ROLE_TICK_STYLE).toBool()) {
            partial << model->index(row, 0).data(ArchBatchEditSelectTable::kIdRole).toInt();
        }
    }
    QCOMPARE(partial, partialIds);
}

QTEST_MAIN(tst_ArchivingList)
#include "tst_ArchivingList.moc"
