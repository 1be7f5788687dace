// The time-lapse task pieces without a server: the weekly schedule text form of the schedule
// picker, the status and type categories of records and rows, the counts read as integers or
// decimal text, the row painter's status precedence, colours, icons, heights and detail lines,
// the settings page's time-scale and frame-interval texts and the custom ratio's bounds, and the
// storage page's exported presets; the task list over a filled task cache (counts and rows by
// mode and filter text, in-place and full reloads, pushed changes and removals, the saved sort,
// button states by selection, privileges and roles, the delete boxes, command parameters, a list
// made when the cache first holds a task against one made at once), the
// recording list's rules (range texts, entry parameters, pushed records, row roles, downloads,
// the closing animation per list) and the recording filter's parameters and source refills.
#include <QStandardItem>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/recording/RecUtils.h"
#include "apps/timelapse/TimeLapseFilter.h"
#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvRadioMsgWidget.h"

#include <QBuffer>
#include <QLabel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"

namespace {

// Parses both the inputs and the expected values, so comparisons are made on JSON values: member
// order and spacing in a literal do not matter, while the type does, as the number 3 and the text
// "3" are different values.
Json::Value Rec(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Reads the expected colour from the loaded skin by key, so the painter tests compare against the
// skin in use and hold no RGB values that a new skin would break.
QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

// The host's tasks: 1 enabled scheduled, 2 disabled one-time, 3 finished one-time, 4 deleted,
// 5 abnormal (storage gone), 6 of no type, 7 migrating.
const char *const kTasks[] = {
    R"({"id":1,"name":"Build site","type":2,"enabled":true,"storageAvailable":true,"status":1})",
    R"({"id":2,"name":"Sunset","type":1,"enabled":false,"storageAvailable":true,"status":1})",
    R"({"id":3,"name":"Harbour sunset","type":1,"enabled":true,"storageAvailable":true,"status":2})",
    R"({"id":4,"name":"Old gate","type":2,"enabled":false,"deleted":true})",
    R"({"id":5,"name":"Roof","type":2,"enabled":true,"storageAvailable":false,"status":1})",
    R"({"id":6,"name":"Odd","type":9,"enabled":true,"storageAvailable":true,"status":1})",
    R"({"id":7,"name":"Lobby moving","type":2,"enabled":true,"migrating":true,"status":1,"configuring":true})",
};

// Resets the store before filling it, because the cache is global to the process and tasks 8, 9 or
// 10 added by one test would otherwise show up in the counts and rows of the next.
void FillCache()
{
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    cache->ResetToDefault();
    for (const char *task : kTasks) {
        // With false the task goes into the cache quietly: a list that is already open shows it
        // after a refresh. The tests that play a push from the server pass true instead and expect
        // the row to change at once.
        cache->UpdateTask(0, Rec(task), false);
    }
}

// Gives the tasks of server 0 as a map ordered by id, which is why the row tests can expect
// ascending ids without sorting.
QMap<int, TimeLapseTaskInfo> Tasks()
{
    return GlobalStore::GetTimeLapseInfo()->GetTaskMap(0);
}

// Sets the global user that widgets read: in the tables below, 1 is an administrator, 2 a manager
// and 4 a viewer. A deniedOper of -1 denies nothing; otherwise it is a position in the flag text
// and must stay below 70. The setting outlives the test, so a test that lowers the rights puts (1,
// -1) back.
void SetUser(int priv, int deniedOper)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(PRIV_AUTH_FLAG(priv));
    QString flags(70, QLatin1Char('0'));
    if (deniedOper >= 0) {
        // A '1' marks the operation at that position as denied. With deniedOper 61, position 61
        // alone is '1' and the button tests expect editing and enabling to go grey.
        flags[deniedOper] = QLatin1Char('1');
    }
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
}

}  // namespace

// Qt Test runs the private slots in the order declared and feeds each function from the slot of
// the same name ending in _data, once per row. The user, the task cache and the saved sort are
// shared through the global store, so tests that depend on them set them up again instead of
// relying on what ran before.
class tst_TimeLapse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scheduleTextForm_data();
    void scheduleTextForm();
    void scheduleLegends();
    void statusCategory_data();
    void statusCategory();
    void typeCategory();
    void readCount_data();
    void readCount();
    void rowStatus_data();
    void rowStatus();
    void rowIconsAndHeight();
    void detailLines_data();
    void detailLines();
    void timeScaleTexts_data();
    void timeScaleTexts();
    void customRatioBounds();
    void storagePresetsExport();
    void generalPageTabOrder();
    void taskCounts_data();
    void taskCounts();
    void taskRows_data();
    void taskRows();
    void taskCommandParams_data();
    void taskCommandParams();
    void taskListFollowsCache();
    void taskListReloadsInPlace();
    void taskButtons_data();
    void taskButtons();
    void taskSortSaved();
    void lateViewRowsMatchRowsMadeAtOnce_data();
    void lateViewRowsMatchRowsMadeAtOnce();
    void lateTaskListMatchesListMadeAtOnce_data();
    void lateTaskListMatchesListMadeAtOnce();
    void taskDeleteBoxes();
    void taskEmptyHint_data();
    void taskEmptyHint();
    void recRangeText_data();
    void recRangeText();
    void recEntryParams_data();
    void recEntryParams();
    void recInEntry_data();
    void recInEntry();
    void recRowRoles();
    void recDownload_data();
    void recDownload();
    void recClosingCounterPerList();
    void recPushBeforeActivation();
    void filterParams();
    void filterSourceRefill();

private:
    // Holds the rows made by Row and statusCategory for the whole run and owns their items. Rows
    // are appended and not removed, so an index handed out earlier in a test still points to its
    // row after more have been added.
    QStandardItemModel m_model;
    QModelIndex Row(const char *json);
};

void tst_TimeLapse::initTestCase()
{
    // A failure here stops the run before any test function starts. The environment comes first,
    // then the web API manager and the stores, and SetUser last, because it writes into the global
    // store.
    QVERIFY(InitKitTestEnv());
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    SetUser(1, -1);
}

// Turns a task record into a model row the way the list does, for the delegate and the category
// functions that read roles from an index.
QModelIndex tst_TimeLapse::Row(const char *json)
{
    auto *item = new QStandardItem;
    TimeLapseUtils::SetItemData(item, Rec(json));
    // The item must be in the model before its index is taken: an item without a model returns an
    // invalid index, from which no role can be read.
    m_model.appendRow(item);
    return item->index();
}

// The text holds one character per half hour, 7 days of 48, so 336 in all. Shorter text is filled
// up with 0 and longer text is cut, so the export has 336 characters for any row here.
void tst_TimeLapse::scheduleTextForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exported");
    const QString ones(336, QLatin1Char('1'));
    QString alternate;
    // Repeats 1, 0, 0. As 48 divides by 3, each day begins with 1 and ends with 0: characters 48
    // and 47 differ, so a grid shifted by one slot fails the corner checks in scheduleTextForm.
    for (int i = 0; i < 336; ++i) {
        alternate += QLatin1Char(i % 3 ? '0' : '1');
    }
    QTest::newRow("empty: nothing selected") << QString() << QString(336, QLatin1Char('0'));
    QTest::newRow("every half hour") << ones << ones;
    QTest::newRow("exact text back") << alternate << alternate;
    // 300 is 6 * 48 + 12: six full days, Sunday to Friday, and twelve half hours of Saturday. The
    // missing 36 characters are Saturday from 06:00 and read as not selected.
    QTest::newRow("300 characters: Saturday from 06:00 off")
        << QString(300, QLatin1Char('1')) << QString(300, QLatin1Char('1')) + QString(36, QLatin1Char('0'));
    QTest::newRow("x and blank read 0") << QStringLiteral("1x 1") + ones.mid(4)
                                        << QStringLiteral("1001") + ones.mid(4);
    QTest::newRow("past 336 ignored") << ones + QStringLiteral("0000") << ones;
}

void tst_TimeLapse::scheduleTextForm()
{
    QFETCH(QString, text);
    QFETCH(QString, exported);
    ArchivingSchedulePicker picker(nullptr, ARCHIVING_SCHEDULE_ACTIVE);
    picker.Import(text);
    QCOMPARE(picker.Export(), exported);
    // An import sets the state that later edits are compared with, so the picker is not dirty even
    // when the text had to be padded, cut or cleaned. It does not count as default either, not
    // even for the empty text.
    QVERIFY(!picker.IsDirty());
    QVERIFY(!picker.IsDefault());
    // Character d * 48 + s is slot s of day d, Sunday first.
    const QList<QList<int>> grid = ArchivingSchedulePicker::ReadText(text);
    QCOMPARE(grid.size(), 7);
    // The first and last slot of Sunday, the first of Monday and the last of Saturday pin down
    // both directions of the grid. digitValue turns the character '0' or '1' into the number the
    // grid stores.
    QCOMPARE(grid[0][0], exported.at(0).digitValue());
    QCOMPARE(grid[0][47], exported.at(47).digitValue());
    QCOMPARE(grid[1][0], exported.at(48).digitValue());
    QCOMPARE(grid[6][47], exported.at(335).digitValue());
}

// The legend depends on the picker's kind: 0 starts with "Active", 1 offers "Select" and "Delete"
// in that order, and a kind outside the two gives an empty list.
void tst_TimeLapse::scheduleLegends()
{
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(0).size(), 2);
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(0).first().text, QStringLiteral("Active"));
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(1).first().text, QStringLiteral("Select"));
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(1).last().text, QStringLiteral("Delete"));
    QVERIFY(ArchivingSchedulePicker::ScheduleTypes(2).isEmpty());
}

// The categories are 0 enabled, 1 disabled, 2 finished, 3 deleted and 4 abnormal. The rows fix the
// order in which a record's members decide, so most of them carry two members that would lead to
// different answers.
void tst_TimeLapse::statusCategory_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<int>("categ");
    QTest::newRow("deleted and disabled") << R"({"deleted":true,"enabled":false})" << 3;
    QTest::newRow("disabled") << R"({"enabled":false,"storageAvailable":true})" << 1;
    // The record has no "storageAvailable", which reads as false. That outweighs the finished
    // status of a one-time task, so the answer is 4 and not 2.
    QTest::newRow("storage gone, status 2") << R"({"enabled":true,"type":1,"status":2})" << 4;
    // Migration is looked at before storage: the same record without "migrating" would be abnormal
    // for want of storage, but a task on the move counts as enabled.
    QTest::newRow("migrating, storage gone") << R"({"enabled":true,"migrating":true,"status":0})" << 0;
    // Status 2 means finished for a one-time task alone. A scheduled task with the same status
    // stays in category 0.
    QTest::newRow("scheduled finished") << R"({"enabled":true,"storageAvailable":true,"type":2,"status":2})" << 0;
    QTest::newRow("one-time finished") << R"({"enabled":true,"storageAvailable":true,"type":1,"status":2})" << 2;
    QTest::newRow("status 3") << R"({"enabled":true,"storageAvailable":true,"status":3})" << 4;
    // Values of another type are read as if they were missing, without conversion: "yes" does not
    // enable and [1] does not delete. With "enabled" read as false the task lands in 1, as the
    // array in the next row does.
    QTest::newRow("members of other types") << R"({"enabled":"yes","deleted":[1],"status":"3"})" << 1;
    QTest::newRow("no object") << R"([1,2])" << 1;
}

// Asks for the category twice, from the record and from a row filled with it. Both must agree, or
// the counts, taken from records, would differ from what the rows show; a member that decides the
// category therefore has to be stored as a role by SetItemData too.
void tst_TimeLapse::statusCategory()
{
    QFETCH(QString, task);
    QFETCH(int, categ);
    const Json::Value record = Rec(task.toUtf8().constData());
    QCOMPARE(TimeLapseUtils::GetStsCateg(record), categ);
    auto *item = new QStandardItem;
    TimeLapseUtils::SetItemData(item, record);
    m_model.appendRow(item);
    QCOMPARE(TimeLapseUtils::GetStsCateg(item->index()), categ);
}

// The type on the wire is one higher than the tree's entry: 1 becomes 0 and 2 becomes 1. Anything
// else gives -1, including the text "2", as types are not read from decimal text the way counts
// are.
void tst_TimeLapse::typeCategory()
{
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":1})")), 0);
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":2})")), 1);
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":0})")), -1);
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({})")), -1);
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":"2"})")), -1);
}

// The fallback passed in is -1, so a row expecting -1 is one whose value was refused. "-5" shows
// the difference: it gives -1 and not -5, because text may hold digits alone.
void tst_TimeLapse::readCount_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<int>("count");
    QTest::newRow("integer") << R"({"dayLimit":30})" << 30;
    QTest::newRow("decimal text") << R"({"dayLimit":"180"})" << 180;
    QTest::newRow("text with sign") << R"({"dayLimit":"-5"})" << -1;
    QTest::newRow("text with letters") << R"({"dayLimit":"12a"})" << -1;
    QTest::newRow("empty text") << R"({"dayLimit":""})" << -1;
    // 1234567890 would still fit a 32-bit integer, yet it is refused as text, while "180" passes.
    // The last row is a number that does not fit and ends at the fallback instead of wrapping
    // round.
    QTest::newRow("ten digits") << R"({"dayLimit":"1234567890"})" << -1;
    QTest::newRow("real") << R"({"dayLimit":1.5})" << -1;
    QTest::newRow("boolean") << R"({"dayLimit":true})" << -1;
    QTest::newRow("missing") << R"({})" << -1;
    QTest::newRow("out of range") << R"({"dayLimit":99999999999})" << -1;
}

void tst_TimeLapse::readCount()
{
    QFETCH(QString, task);
    QFETCH(int, count);
    QCOMPARE(TimeLapseUtils::ReadCount(Rec(task.toUtf8().constData()), "dayLimit", -1), count);
}

// The rows go down the order of precedence: migrating, configuring, deleted, disabled, storage,
// and after those the type with the status. Each "beats" row carries the member of a lower step as
// well, so swapping two steps changes a text.
void tst_TimeLapse::rowStatus_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    const int grey = SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR;
    const int red = SKIN_GENERAL::STATUS_TEXT_RED_COLOR;
    const int orange = SKIN_GENERAL::ABNORMAL_ORANGE_COLOR;
    QTest::newRow("migrating beats disabled") << R"({"migrating":true,"enabled":false})" << "Migrating" << grey;
    QTest::newRow("configuring beats deleted") << R"({"configuring":true,"deleted":true})" << "Configuring" << grey;
    QTest::newRow("deleted beats disabled") << R"({"deleted":true})" << "Deleted" << grey;
    QTest::newRow("disabled beats storage") << R"({"enabled":false})" << "Disabled" << grey;
    QTest::newRow("storage, even abnormal")
        << R"({"enabled":true,"storageAvailable":false,"status":3})" << "Storage unavailable" << orange;
    // A one-time task that is running shows its percentage, here 37, while the scheduled one in
    // the next row shows nothing, as it has no end to measure against.
    QTest::newRow("one-time progress")
        << R"({"enabled":true,"storageAvailable":true,"type":1,"status":1,"progressPercent":37})" << "37%" << grey;
    QTest::newRow("scheduled running") << R"({"enabled":true,"storageAvailable":true,"type":2,"status":1})" << ""
                                       << grey;
    QTest::newRow("one-time completed") << R"({"enabled":true,"storageAvailable":true,"type":1,"status":2})"
                                        << "Completed" << grey;
    QTest::newRow("scheduled finished: none") << R"({"enabled":true,"storageAvailable":true,"type":2,"status":2})"
                                              << "" << grey;
    QTest::newRow("one-time abnormal") << R"({"enabled":true,"storageAvailable":true,"type":1,"status":3})"
                                       << "Abnormal" << red;
    // Needs a camera id that the camera store does not know. The text then names the cause,
    // "Camera deleted", where the one-time row before it says "Abnormal"; both are drawn in red.
    QTest::newRow("scheduled abnormal, no camera")
        << R"({"enabled":true,"storageAvailable":true,"type":2,"status":3,"cameraId":9999})" << "Camera deleted"
        << red;
}

void tst_TimeLapse::rowStatus()
{
    QFETCH(QString, task);
    QFETCH(QString, text);
    QFETCH(int, colour);
    TimeLapseTaskListDelegate delegate(nullptr, 0);
    QString shown;
    QColor drawn;
    const bool has = delegate.GetStatusColorText(Row(task.toUtf8().constData()), shown, drawn);
    // The return value says whether there is a text to draw. The colour is set in either case: the
    // rows with an empty text expect false together with the grey colour.
    QCOMPARE(has, !text.isEmpty());
    QCOMPARE(shown, text);
    QCOMPARE(drawn, General(colour));
}

void tst_TimeLapse::rowIconsAndHeight()
{
    TimeLapseTaskListDelegate delegate(nullptr, 0);
    // One row for each way to an icon: abnormal one-time, disabled scheduled and completed
    // one-time. A completed task has no icon of its own and uses the normal one.
    const QModelIndex abnormalOnce = Row(R"({"enabled":true,"storageAvailable":true,"type":1,"status":3})");
    const QModelIndex disabledSchedule = Row(R"({"enabled":false,"type":2})");
    const QModelIndex completedOnce = Row(R"({"enabled":true,"storageAvailable":true,"type":1,"status":2})");
    QCOMPARE(TimeLapseTaskListDelegate::GetIconKey(abnormalOnce), int(SKIN_TIME_LAPSE::TASK_ICON_ONETIME_ABNORMAL));
    QCOMPARE(TimeLapseTaskListDelegate::GetIconKey(disabledSchedule),
             int(SKIN_TIME_LAPSE::TASK_ICON_SCHEDULE_DISABLE));
    QCOMPARE(TimeLapseTaskListDelegate::GetIconKey(completedOnce), int(SKIN_TIME_LAPSE::TASK_ICON_ONETIME_NORMAL));
    QVERIFY(!delegate.GetIconPath(abnormalOnce).isEmpty());
    QStyleOptionViewItem option;
    // The collapsed height has to be taken before the role is set, since the same row is measured
    // again once it is expanded and must then be exactly 140 pixels taller for the detail lines.
    const int collapsed = delegate.sizeHint(option, completedOnce).height();
    m_model.setData(completedOnce, true, TL_ROLE_EXPANDED);
    QCOMPARE(delegate.sizeHint(option, completedOnce).height(), collapsed + 140);
    QVERIFY(delegate.IsShowExpListBtn(completedOnce));
    QCOMPARE(TimeLapseTaskListDelegate::GetTypeText(disabledSchedule), QStringLiteral("Schedule Execution"));
    QCOMPARE(TimeLapseTaskListDelegate::GetTypeText(completedOnce), QStringLiteral("One Time Execution"));
    QCOMPARE(TimeLapseTaskListDelegate::GetCompressText(Row(R"({"compressFactor":240})")),
             QStringLiteral("Compression rate: 240"));
    // Camera 9999 is not in the camera store, so the text comes from the name kept in the task
    // record itself.
    QCOMPARE(delegate.GetCameraText(Row(R"({"cameraId":9999,"cameraName":"Gone cam"})")), QStringLiteral("Gone cam"));
}

// Sizes are bytes divided by 1024^3 and shown with one decimal: 1610612736 / 1073741824 = 1.5. A
// limit is shown when its flag is set and is "--" otherwise. The path puts the last folder first
// and the volume and share in brackets; no path gives an empty line.
void tst_TimeLapse::detailLines_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("occupied");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("storage");
    QTest::newRow("one and a half GiB, size only")
        << R"({"occupiedSize":1610612736,"blLimitBySize":true,"sizeLimitGB":100,"storagePath":"/volume2/share/tl"})"
        << "1.5 (GB)" << "-- days / 100 GB" << "tl (Volume 2/share)";
    QTest::newRow("nothing, both limits as text")
        << R"({"occupiedSize":0,"blLimitByDate":true,"dayLimit":"180","blLimitBySize":true,"sizeLimitGB":"10"})"
        << "0.0 (GB)" << "180 days / 10 GB" << "";
    // 0.15 GiB is 161061273.6 bytes, so 161061274 is the first whole byte count above the half. It
    // must show 0.2; one byte less would be below it.
    QTest::newRow("halves upward") << R"({"occupiedSize":161061274})" << "0.2 (GB)" << "-- days / -- GB" << "";
}

void tst_TimeLapse::detailLines()
{
    QFETCH(QString, task);
    QFETCH(QString, occupied);
    QFETCH(QString, limit);
    QFETCH(QString, storage);
    const QModelIndex row = Row(task.toUtf8().constData());
    QCOMPARE(TimeLapseTaskListDelegate::GetOccupiedSize(row), occupied);
    QCOMPARE(TimeLapseTaskListDelegate::GetRotateCond(row), limit);
    QCOMPARE(TimeLapseTaskListDelegate::GetStoragePath(row), storage);
    QCOMPARE(TimeLapseTaskListDelegate::GetExpLabels().size(), 4);
}

// The scale is minutes * ratio and the interval is ratio / frames per second. For the first row 6
// * 240 = 1440 minutes, or 24.0 hours, and 240 / 30 = 8.0 seconds. The rows also show that codes
// 2, 3 and 4 stand for 30, 60 and 1 frames.
void tst_TimeLapse::timeScaleTexts_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("fpsCode");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("interval");
    QTest::newRow("presets: 24.0 hours, 8.0 s") << 6 << 240 << 2 << "approximately  <B>24.0 hour(s) </B> ."
                                                << "The frame intervals is  <B>8.0 second(s)</B> .";
    // 6 * 241 = 1446 minutes is just over a day, so the unit changes to days and 1.004 is shown as
    // 1.0. Exactly 1440 minutes, in the row before, still reads as hours.
    QTest::newRow("241: a day") << 6 << 241 << 2 << "approximately  <B>1.0 day(s) </B> ." << "<B>8.0 second(s)";
    QTest::newRow("3600 at 60 fps: a minute") << 6 << 3600 << 3 << "<B>15.0 day(s) </B>"
                                              << "The frame intervals is  <B>1.0 minute(s)</B> .";
    // 3599 / 60 = 59.98 seconds. The unit is chosen before rounding, so the text says 60.0 seconds
    // and not 1.0 minute; exactly 60 seconds, in the row before, goes over to minutes.
    QTest::newRow("3599 at 60 fps: 60.0 s") << 6 << 3599 << 3 << "<B>15.0 day(s) </B>"
                                            << "The frame intervals is  <B>60.0 second(s)</B> .";
    QTest::newRow("1 fps stores code 4") << 1 << 60 << 4 << "For each  <B>1 minute(s) </B>  of"
                                         << "<B>1.0 minute(s)</B>";
}

void tst_TimeLapse::timeScaleTexts()
{
    QFETCH(int, minutes);
    QFETCH(int, ratio);
    QFETCH(int, fpsCode);
    QFETCH(QString, scale);
    QFETCH(QString, interval);
    TimeLapseSettingPage page(nullptr, nullptr);
    // A new page starts at 30 frames. Importing a record that lacks the value gives 10 instead, as
    // customRatioBounds checks, so the two defaults must not be merged.
    QCOMPARE(page.GetFpsCombo()->currentText(), QStringLiteral("30"));
    page.GetFpsCombo()->SelectByData(fpsCode, -1);
    const QString text = page.GetTimeScaleText(minutes, ratio);
    QVERIFY2(text.contains(scale), qPrintable(text));
    QVERIFY2(text.contains(interval), qPrintable(text));
    // The export carries the code of the combo's entry and not the frame rate: for the last row
    // that is 4, although the entry reads 1 frame per second.
    QCOMPARE(page.Export()["videoSmooth"].asInt(), fpsCode);
}

void tst_TimeLapse::customRatioBounds()
{
    TimeLapseSettingPage page(nullptr, nullptr);
    // The custom ratio of 120 is above the task's own ratio of 100, which is also the upper end of
    // the allowed range, 60 to 100. That is what locks the page straight after the import.
    page.Import(Rec(R"({"compressFactor":100,"blReduceTimeFactor":true,"reducedCompType":0,"reducedCompressFactor":120})"));
    QVERIFY(page.IsLocked());
    QCOMPARE(page.GetCustomEdit()->GetIntRange(), std::make_pair(60, 100));
    // Under the other option the custom ratio is not used, so its value of 120 no longer locks the
    // page although it is still in the field.
    page.GetOptionCombo()->SelectByData(1, -1);
    // If the page is dirty at this point, the option must be what changed: switching it may not
    // make another field look edited.
    QVERIFY(!page.IsDirty() || page.GetOptionCombo()->IsDirty());
    QVERIFY(!page.IsLocked());
    // An illegal ratio lifts the custom bounds: only the ratio entry blocks the page.
    page.GetOptionCombo()->SelectByData(0, -1);
    page.GetRatioEdit()->setText(QStringLiteral("5"));
    // Calls the slot that derives the custom field's bounds from the ratio, so the check does not
    // depend on which signal of the edit reaches it.
    page.SlotUpdateReduceCompressFactor();
    QVERIFY(page.GetCustomEdit()->IsLegal());
    QVERIFY(page.IsLocked());
    // A record without "videoSmooth" shows 10 fps.
    page.Import(Rec(R"({})"));
    QCOMPARE(page.GetFpsCombo()->currentText(), QStringLiteral("10"));
    // The imported record is the new baseline, so members filled in by default do not count as
    // changes made by the user.
    QVERIFY(!page.IsDirty());
    // For a one-time task both ratios are fixed, so the two edits are disabled whatever the import
    // had set.
    page.ApplyOneTimeUi();
    QVERIFY(!page.GetRatioEdit()->isEnabled());
    QVERIFY(!page.GetCustomEdit()->isEnabled());
}

void tst_TimeLapse::generalPageTabOrder()
{
    // Tab walks the page's inputs from the task name down to the schedule, then reaches the
    // scroll area that holds them: a scroll area made before its rows would come first.
    QWidget window;
    auto *page = new TimeLapseGeneralPage(&window, nullptr);
    window.resize(800, 600);
    window.show();
    auto *scroll = page->findChild<BorvScrollArea *>();
    QVERIFY(scroll);
    QList<QWidget *> inputs;
    // The focus chain is a ring through the window and its descendants, so the walk ends when it
    // comes back to the window. It holds widgets that Tab skips as well, which the focus policy
    // test leaves out, and isAncestorOf keeps to what lies inside the page.
    for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && page->isAncestorOf(w)) {
            inputs << w;
        }
    }
    // Guards the access by index below; fewer inputs would also mean that the page did not build
    // its rows.
    QVERIFY(inputs.size() > 3);
    QVERIFY(qobject_cast<BorvLineEdit *>(inputs.at(1)));
    // The scroll area must occur once and be the last entry. Its place in the chain follows from
    // when it was made, so moving its construction in the page changes this result.
    QCOMPARE(inputs.count(scroll), 1);
    QCOMPARE(inputs.last(), static_cast<QWidget *>(scroll));
}

void tst_TimeLapse::storagePresetsExport()
{
    // A page that has imported nothing exports its presets: 180 days and 10 GB, with the limit by
    // date on. Both numbers leave as decimal text and not as integers, which is what the isString
    // check holds on to.
    TimeLapseStoragePage page(nullptr, nullptr);
    Json::Value part = page.Export();
    QVERIFY(part["dayLimit"].isString());
    QCOMPARE(part["dayLimit"].asString(), std::string("180"));
    QCOMPARE(part["sizeLimitGB"].asString(), std::string("10"));
    QVERIFY(part["blLimitByDate"].asBool());
    QCOMPARE(part["customFolder"].asString(), std::string());
    // Integers or decimal text read back the same.
    page.Import(Rec(R"({"dayLimit":"30","sizeLimitGB":25,"blCustomFolder":true,"customFolder":"lobby<b>"})"));
    part = page.Export();
    QCOMPARE(part["dayLimit"].asString(), std::string("30"));
    QCOMPARE(part["sizeLimitGB"].asString(), std::string("25"));
    QCOMPARE(part["customFolder"].asString(), std::string("lobby<b>"));
    QVERIFY(!page.IsDirty());
    // Rebuilds the shown path from the share and the custom folder. The folder path keeps the
    // typed name as it is, but the label must not contain it raw, since "<b>" in a label would be
    // taken for markup.
    page.SlotUpdateSharePath();
    QVERIFY(page.GetFolderPath().endsWith(QStringLiteral("/@TimeLapse/lobby<b>")));
    QVERIFY(!page.GetPathLabel()->text().contains(QStringLiteral("lobby<b>")));
    QVERIFY(page.IsLocked());  // "<" is no legal folder name
}

// ---- Task list ----------------------------------------------------------------------------------

void tst_TimeLapse::taskCounts_data()
{
    // Worked out from kTasks: 1, 6 and 7 are enabled, 2 is disabled, 3 finished, 4 deleted and 5
    // abnormal, which adds up to the 7 under "-1". Entries without a task are still listed with 0,
    // so the tree keeps its shape under a filter.
    QTest::addColumn<bool>("byStatus");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("counts");
    QTest::newRow("status, no filter")
        << true << QString() << R"({"timelapse_status":{"-1":7,"0":3,"1":1,"2":1,"3":1,"4":1}})";
    QTest::newRow("type, no filter: the untyped task only under all")
        << false << QString() << R"({"timelapse_type":{"-1":7,"0":2,"1":4}})";
    QTest::newRow("status, filter any case inside the name")
        << true << QStringLiteral("SUNSET") << R"({"timelapse_status":{"-1":2,"0":0,"1":1,"2":1,"3":0,"4":0}})";
    // Five names contain an "o": Harbour sunset, Old gate, Roof, Odd and Lobby moving. One is
    // one-time and three are scheduled; Odd has no known type and is counted under "-1" alone, so
    // the entries add up to 4 and not 5.
    QTest::newRow("type, filter") << false << QStringLiteral("o") << R"({"timelapse_type":{"-1":5,"0":1,"1":3}})";
    QTest::newRow("nothing matches") << true << QStringLiteral("zz")
                                     << R"({"timelapse_status":{"-1":0,"0":0,"1":0,"2":0,"3":0,"4":0}})";
}

void tst_TimeLapse::taskCounts()
{
    QFETCH(bool, byStatus);
    QFETCH(QString, filter);
    QFETCH(QString, counts);
    FillCache();
    // Starts empty, so the first call below computes the key of each task and stores it here, and
    // the second call has them at hand. Both must give the same counts, or a kept key would differ
    // from a fresh one.
    QHash<int, TimeLapseTaskListWidget::TaskKeys> keys;
    QCOMPARE(TimeLapseTaskListWidget::CountCategories(Tasks(), byStatus, filter, &keys),
             Rec(counts.toUtf8().constData()));
    // The keys kept per revision give the same counts again.
    QCOMPARE(TimeLapseTaskListWidget::CountCategories(Tasks(), byStatus, filter, &keys),
             Rec(counts.toUtf8().constData()));
}

// The entry numbers are the keys of the counts in taskCounts, with -1 for all tasks. The number of
// ids in a row must therefore match the count shown for the same entry: three under enabled, four
// under scheduled.
void tst_TimeLapse::taskRows_data()
{
    QTest::addColumn<bool>("byStatus");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("all") << true << -1 << QString() << QList<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("enabled, migrating counts as enabled") << true << 0 << QString() << QList<int>{1, 6, 7};
    QTest::newRow("abnormal") << true << 4 << QString() << QList<int>{5};
    QTest::newRow("scheduled") << false << 1 << QString() << QList<int>{1, 4, 5, 7};
    QTest::newRow("one-time, filtered") << false << 0 << QStringLiteral("harb") << QList<int>{3};
    QTest::newRow("filtered to nothing") << true << -1 << QStringLiteral("zz") << QList<int>{};
}

void tst_TimeLapse::taskRows()
{
    QFETCH(bool, byStatus);
    QFETCH(int, entry);
    QFETCH(QString, filter);
    QFETCH(QList<int>, ids);
    FillCache();
    QCOMPARE(TimeLapseTaskListWidget::IdsOfEntry(Tasks(), byStatus, entry, filter), ids);
}

// The ids go out as one comma-separated text in the order selected, without sorting. "keepRec"
// counts for DeleteTask alone: the first row passes 1 with EnableTask and still expects 0.
void tst_TimeLapse::taskCommandParams_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("params");
    QTest::newRow("enable, selection order") << "EnableTask" << QList<int>{3, 1, 7} << 1
                                             << R"({"id":"3,1,7","keepRec":0})";
    QTest::newRow("disable one") << "DisableTask" << QList<int>{2} << 0 << R"({"id":"2","keepRec":0})";
    QTest::newRow("delete keeping recordings") << "DeleteTask" << QList<int>{4, 5} << 1
                                               << R"({"id":"4,5","keepRec":1})";
    QTest::newRow("delete removing them") << "DeleteTask" << QList<int>{4} << 0 << R"({"id":"4","keepRec":0})";
}

void tst_TimeLapse::taskCommandParams()
{
    QFETCH(QString, method);
    QFETCH(QList<int>, ids);
    QFETCH(int, keep);
    QFETCH(QString, params);
    QCOMPARE(TimeLapseTaskListWidget::CommandParams(method, ids, keep), Rec(params.toUtf8().constData()));
}

void tst_TimeLapse::taskListFollowsCache()
{
    SetUser(1, -1);
    FillCache();
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    TimeLapseTaskListWidget list(nullptr);
    QVERIFY(!list.IsEmptyHintShown());
    // Rows are counted at the proxy, which is what the view shows after filter and sort; the
    // source model may be checked apart from it, as below.
    QCOMPARE(list.GetProxyModel()->rowCount(), 7);
    QCOMPARE(list.GetProxyModel()->index(0, 0).data(TL_ROLE_ID).toInt(), 1);
    QVERIFY(list.GetViewMenu()->isEnabled());

    // A pushed change rewrites the row at once; a new task gets a row; the recount follows.
    cache->UpdateTask(0, Rec(R"({"id":1,"name":"Build site","type":2,"enabled":false,"storageAvailable":true})"), true);
    cache->UpdateTask(0, Rec(R"({"id":8,"name":"New","type":1,"enabled":true,"storageAvailable":true})"), true);
    QCOMPARE(list.GetItem(1)->data(TL_ROLE_ENABLED).toBool(), false);
    QVERIFY(list.GetItem(8));
    QCOMPARE(list.GetModel()->rowCount(), 8);
    // The row is rewritten during the push itself, but the recount runs later from the event loop,
    // hence the waiting comparison. Two are disabled now: task 2 from the start and task 1 through
    // the push.
    QTRY_COMPARE(JsonIn(list.GetCategory()->GetCategoryData()["timelapse_status"], "1", 0), 2);
    QCOMPARE(JsonIn(list.GetCategory()->GetCategoryData()["timelapse_status"], "-1", 0), 8);

    // Removals, one of a task the list does not hold, and a push of another server.
    cache->RemoveTask(0, 8);
    // Removing an id that the list does not hold must pass without effect. The push after it is
    // for server 3, while the list shows server 0, so no row for task 9 may appear.
    cache->RemoveTask(0, 99);
    cache->UpdateTask(3, Rec(R"({"id":9,"name":"Elsewhere","type":1})"), true);
    QVERIFY(!list.GetItem(8));
    QVERIFY(!list.GetItem(9));
    QTRY_COMPARE(JsonIn(list.GetCategory()->GetCategoryData()["timelapse_status"], "-1", 0), 7);
    QCOMPARE(list.GetProxyModel()->rowCount(), 7);

    // The filter narrows counts and rows.
    list.SlotUpdateFilter(QStringLiteral("sunset"));
    // Two names contain "sunset", those of tasks 2 and 3. Once the rows are down to two, the
    // counts must have followed, so the next line compares without waiting.
    QTRY_COMPARE(list.GetProxyModel()->rowCount(), 2);
    QCOMPARE(JsonIn(list.GetCategory()->GetCategoryData()["timelapse_status"], "-1", 0), 2);

    // Type mode rebuilds the tree with the type entries; choosing it again changes nothing.
    list.SlotUpdateFilter(QString());
    list.GetMenuEntry(QStringLiteral("type"))->click();
    QTRY_VERIFY(list.GetCategory()->GetCategoryData().isMember("timelapse_type"));
    QVERIFY(list.GetMenuEntry(QStringLiteral("type"))->isChecked());
    QVERIFY(!list.GetMenuEntry(QStringLiteral("status"))->isChecked());
    QCOMPARE(JsonIn(list.GetCategory()->GetCategoryData()["timelapse_type"], "1", 0), 4);
}

void tst_TimeLapse::taskListReloadsInPlace()
{
    SetUser(1, -1);
    FillCache();
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    TimeLapseTaskListWidget list(nullptr);
    QVERIFY(list.SelectTasks({3}));
    // The slot takes an index of the proxy, as the view would hand it over, so the item's source
    // index is mapped first.
    list.SlotToggleExpList(list.GetProxyModel()->mapFromSource(list.GetItem(1)->index()));
    // Kept to compare addresses later: a reload may rewrite an item, but must not replace it, or
    // the expanded state and the selection would go with it.
    QStandardItem *first = list.GetItem(1);
    // The spies start after the selection and the expansion, so they count what the reloads write
    // and nothing from the preparation.
    QSignalSpy changes(list.GetModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(list.GetModel(), &QAbstractItemModel::rowsRemoved);

    // Nothing changed: the reload writes no row.
    list.GetCategory()->Refresh();
    QTRY_VERIFY(!list.GetCategory()->IsLoading());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(list.GetSelectedIds(), QList<int>{3});

    // One task changed in the cache: that row alone is written, once.
    cache->UpdateTask(0, Rec(R"({"id":2,"name":"Sunset","type":1,"enabled":true,"storageAvailable":true})"), false);
    list.GetCategory()->Refresh();
    // Exactly one signal: a reload that wrote every row, or wrote this one role by role, would
    // give more.
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(list.GetItem(2)->data(TL_ROLE_ENABLED).toBool(), true);
    QCOMPARE(list.GetItem(1), first);
    QVERIFY(list.GetItem(1)->data(TL_ROLE_EXPANDED).toBool());

    // Another set of tasks rebuilds the rows, keeping the rows of tasks still listed.
    cache->UpdateTask(0, Rec(R"({"id":10,"name":"Tenth","type":2,"enabled":true,"storageAvailable":true})"), false);
    list.GetCategory()->Refresh();
    QTRY_COMPARE(list.GetModel()->rowCount(), 8);
    // The rows were really taken out and put back, yet item 1 is the same object and is still
    // expanded. The rebuild must therefore take kept items out of the model without deleting them.
    QVERIFY(resets.count() > 0);
    QCOMPARE(list.GetItem(1), first);
    QVERIFY(list.GetItem(1)->data(TL_ROLE_EXPANDED).toBool());
}

// The enable menu is open when at least one entry in it can act: a selection of enabled tasks
// leaves Disable, one of disabled tasks leaves Enable, and a mixed one leaves both. Editing needs
// a single task that is neither deleted, migrating nor being configured. Adding does not depend on
// the selection.
void tst_TimeLapse::taskButtons_data()
{
    QTest::addColumn<int>("priv");
    QTest::addColumn<int>("denied");
    QTest::addColumn<QList<int>>("selected");
    // add, delete, edit, enable menu, Enable entry, Disable entry
    QTest::addColumn<QList<bool>>("states");
    QTest::newRow("one enabled task") << 1 << -1 << QList<int>{1}
                                      << QList<bool>{true, true, true, true, false, true};
    QTest::newRow("mixed: both entries, no edit") << 1 << -1 << QList<int>{1, 2}
                                                  << QList<bool>{true, true, false, true, true, true};
    QTest::newRow("a deleted one: delete only") << 1 << -1 << QList<int>{2, 4}
                                                << QList<bool>{true, true, false, false, false, false};
    QTest::newRow("migrating and configuring: no edit") << 1 << -1 << QList<int>{7}
                                                       << QList<bool>{true, true, false, true, false, true};
    QTest::newRow("nothing selected") << 1 << -1 << QList<int>{}
                                      << QList<bool>{true, false, false, false, false, false};
    QTest::newRow("manager") << 2 << -1 << QList<int>{2} << QList<bool>{true, true, true, true, true, false};
    QTest::newRow("viewer") << 4 << -1 << QList<int>{1} << QList<bool>{false, false, false, false, false, false};
    // Operation 61 covers editing and enabling, and 62 adding and deleting: each of the two rows
    // loses one pair and keeps the other, for an administrator as well.
    QTest::newRow("without operation 61") << 1 << 61 << QList<int>{1}
                                          << QList<bool>{true, true, false, false, false, false};
    QTest::newRow("without operation 62") << 1 << 62 << QList<int>{1}
                                          << QList<bool>{false, false, true, true, false, true};
}

void tst_TimeLapse::taskButtons()
{
    QFETCH(int, priv);
    QFETCH(int, denied);
    QFETCH(QList<int>, selected);
    QFETCH(QList<bool>, states);
    // The rights have to be in place before the list is built, and the cache filled before the
    // selection, as SelectTasks needs the rows to exist. An empty selection also counts as a
    // success.
    SetUser(priv, denied);
    FillCache();
    TimeLapseTaskListWidget list(nullptr);
    QVERIFY(list.SelectTasks(selected));
    const QList<bool> shown{list.GetAddButton()->isEnabled(),  list.GetDeleteButton()->isEnabled(),
                            list.GetEditButton()->isEnabled(), list.GetEnableMenu()->isEnabled(),
                            list.GetEnableEntry()->isEnabled(), list.GetDisableEntry()->isEnabled()};
    // The states are already copied into a list, so the user can be restored before the
    // comparison. A failing QCOMPARE leaves the function at once and would otherwise pass the
    // lower rights on to the following tests.
    SetUser(1, -1);
    QCOMPARE(shown, states);
}

void tst_TimeLapse::lateViewRowsMatchRowsMadeAtOnce_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("by type") << QStringList{"timelapse_type"};
    QTest::newRow("by type and back") << QStringList{"timelapse_type", "timelapse_status"};
    QTest::newRow("by name, descending") << QStringList{"name", "desc"};
    QTest::newRow("by name, then time, ascending") << QStringList{"name", "time", "desc", "asc"};
    QTest::newRow("by type, retranslated") << QStringList{"timelapse_type", "retranslate"};
}

// The view menu's rows are made when the menu is first made: after the same choices, each row
// says and ticks what a row made with the list does, and the list counts by the same category.
void tst_TimeLapse::lateViewRowsMatchRowsMadeAtOnce()
{
    QFETCH(QStringList, steps);
    SetUser(1, -1);
    FillCache();
    // Gives both lists the same saved order to start from, whatever an earlier row or test has
    // saved.
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, QStringLiteral("timelapse_task"),
                                              BorvSortInfo(BORV_SORT_ROLE_ID, Qt::AscendingOrder));
    TimeLapseTaskListWidget atOnce(nullptr);
    // Asking for an entry makes the menu, so this list has its rows before the steps run. The
    // other list must not be asked until the steps are over, or both would be made early and the
    // comparison would show nothing.
    QVERIFY(atOnce.GetMenuEntry(QStringLiteral("status")));
    TimeLapseTaskListWidget late(nullptr);
    for (TimeLapseTaskListWidget *list : {&atOnce, &late}) {
        for (const QString &step : qAsConst(steps)) {
            if (step.startsWith(QLatin1String("timelapse_"))) {
                list->SetCurrentCateg(step);
            } else if (step == QLatin1String("name") || step == QLatin1String("time")) {
                list->SetSortRole(step == QLatin1String("name") ? BORV_SORT_ROLE_NAME : BORV_SORT_ROLE_ID);
            } else if (step == QLatin1String("asc") || step == QLatin1String("desc")) {
                list->SetSortOrder(step == QLatin1String("asc") ? Qt::AscendingOrder : Qt::DescendingOrder);
            } else {
                list->RetranslateUi();
            }
        }
    }
    // Type counts are expected when the steps choose the type and do not go back to the status.
    // The wait is there for the recount that follows a change of category.
    QTRY_COMPARE(late.GetCategory()->GetCategoryData().isMember("timelapse_type"),
                 steps.contains(QStringLiteral("timelapse_type")) && !steps.contains(QStringLiteral("timelapse_status")));
    QCOMPARE(late.GetCategory()->GetCategoryData().getMemberNames(),
             atOnce.GetCategory()->GetCategoryData().getMemberNames());
    for (const char *name : {"status", "type", "name", "time", "asc", "desc"}) {
        const BorvTickButton *made = atOnce.GetMenuEntry(QLatin1String(name));
        // The first call here makes the late menu. Its rows have to pick up the category, the sort
        // role and the order already chosen, and the language where the steps retranslate.
        const BorvTickButton *lateRow = late.GetMenuEntry(QLatin1String(name));
        QVERIFY(made && lateRow);
        QCOMPARE(lateRow->isChecked(), made->isChecked());
        QCOMPARE(lateRow->text(), made->text());
        // Two empty texts would be equal too, so the comparison above needs this to mean
        // something.
        QVERIFY(!lateRow->text().isEmpty());
    }
    // A row made late acts as one made at once.
    late.GetMenuEntry(QStringLiteral("type"))->click();
    QVERIFY(late.GetMenuEntry(QStringLiteral("type"))->isChecked());
    QVERIFY(!late.GetMenuEntry(QStringLiteral("status"))->isChecked());
}

// Choices, filters and language changes do not make the list, nor does a push for another server
// or a load that brings no task. A pushed task or a load with one does. Once made, the list stays,
// as the row that removes its only task again expects.
void tst_TimeLapse::lateTaskListMatchesListMadeAtOnce_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("made");  // whether the steps make the late list
    QTest::newRow("nothing: the hint alone") << QStringList{} << false;
    QTest::newRow("choices without tasks")
        << QStringList{"type", "name", "desc", "filter:sun", "retranslate"} << false;
    QTest::newRow("another server's push") << QStringList{"elsewhere"} << false;
    QTest::newRow("a pushed task") << QStringList{"push:8"} << true;
    QTest::newRow("by type, by name, then a push")
        << QStringList{"type", "name", "desc", "push:8", "push:9"} << true;
    QTest::newRow("filtered, then a push") << QStringList{"filter:sun", "push:8", "push:9"} << true;
    QTest::newRow("pushed and removed") << QStringList{"push:8", "remove:8"} << true;
    QTest::newRow("a load with tasks") << QStringList{"type", "load:9"} << true;
    QTest::newRow("a load without tasks") << QStringList{"load"} << false;
    QTest::newRow("retranslated, then a load") << QStringList{"retranslate", "load:8", "push:9"} << true;
}

// A window opened over no task makes the category frame and the list when the cache first holds
// a task: after the same choices and cache changes, it shows, counts, lists, enables and masks
// as one whose list was asked for as soon as it was built.
void tst_TimeLapse::lateTaskListMatchesListMadeAtOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, made);
    SetUser(1, -1);
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    // The late list must find no task when it is built, so the tasks left by other tests are
    // cleared before either window exists.
    cache->ResetToDefault();
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, QStringLiteral("timelapse_task"),
                                              BorvSortInfo(BORV_SORT_ROLE_ID, Qt::AscendingOrder));
    const QHash<QString, const char *> tasks{
        {QStringLiteral("8"),
         R"({"id":8,"name":"Sunrise","type":1,"enabled":true,"storageAvailable":true,"status":1})"},
        {QStringLiteral("9"),
         R"({"id":9,"name":"Bridge sunset","type":2,"enabled":false,"storageAvailable":true,"status":1})"}};
    TimeLapseTaskListWidget atOnce(nullptr);
    // Asking for the category frame makes the list now, over an empty cache. For the other window
    // only IsListMade and the hint are read up to the end of the steps, because asking it the same
    // would make its list too early.
    QVERIFY(atOnce.GetCategory());
    TimeLapseTaskListWidget late(nullptr);
    QVERIFY(!late.IsListMade());
    QVERIFY(late.IsEmptyHintShown());
    QSignalSpy atOnceMasks(&atOnce, &TimeLapseTaskListWidget::SigMask);
    QSignalSpy lateMasks(&late, &TimeLapseTaskListWidget::SigMask);
    QSignalSpy atOnceUnmasks(&atOnce, &TimeLapseTaskListWidget::SigUnmask);
    QSignalSpy lateUnmasks(&late, &TimeLapseTaskListWidget::SigUnmask);
    for (const QString &step : qAsConst(steps)) {
        // The part after the first colon: "push:8" gives "8", "filter:sun" gives "sun", and a step
        // without a colon gives an empty text.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("push:"))) {
            cache->UpdateTask(0, Rec(tasks.value(arg)), true);
        } else if (step.startsWith(QLatin1String("load"))) {
            if (!arg.isEmpty()) {
                cache->UpdateTask(0, Rec(tasks.value(arg)), false);
            }
            emit cache->SigLoadTimeLapseInfoBack(0);
        } else if (step.startsWith(QLatin1String("remove:"))) {
            cache->RemoveTask(0, arg.toInt());
        } else if (step == QLatin1String("elsewhere")) {
            cache->UpdateTask(3, Rec(tasks.value(QStringLiteral("8"))), true);
        }
        // The cache steps above run once, since both windows listen to the same cache. The steps
        // below are choices made in a window and have to be repeated for each.
        for (TimeLapseTaskListWidget *list : {&atOnce, &late}) {
            if (step == QLatin1String("type")) {
                list->SetCurrentCateg(QStringLiteral("timelapse_type"));
            } else if (step == QLatin1String("name")) {
                list->SetSortRole(BORV_SORT_ROLE_NAME);
            } else if (step == QLatin1String("desc")) {
                list->SetSortOrder(Qt::DescendingOrder);
            } else if (step.startsWith(QLatin1String("filter:"))) {
                list->SlotUpdateFilter(arg);
            } else if (step == QLatin1String("retranslate")) {
                list->RetranslateUi();
            }
        }
        // The recounts asked for run.
        QCoreApplication::processEvents();
    }
    // Has to come before the calls to GetCategory further down, which would make the late list
    // themselves and turn the answer to true for any row.
    QCOMPARE(late.IsListMade(), made);
    QCOMPARE(late.IsEmptyHintShown(), atOnce.IsEmptyHintShown());
    const auto buttons = [](const TimeLapseTaskListWidget &list) {
        return QList<bool>{list.GetViewMenu()->isEnabled(), list.GetAddButton()->isEnabled(),
                           list.GetEditButton()->isEnabled(), list.GetDeleteButton()->isEnabled(),
                           list.GetEnableMenu()->isEnabled()};
    };
    QCOMPARE(buttons(late), buttons(atOnce));
    // A list not made yet loads nothing, so it masks less often; neither is left masked.
    QCOMPARE(atOnceMasks.count(), atOnceUnmasks.count());
    QCOMPARE(lateMasks.count(), lateUnmasks.count());
    QVERIFY(lateMasks.count() <= atOnceMasks.count());
    QCOMPARE(late.GetEmptyHint()->GetText(), atOnce.GetEmptyHint()->GetText());
    for (const char *name : {"status", "type", "name", "time", "asc", "desc"}) {
        QCOMPARE(late.GetMenuEntry(QLatin1String(name))->isChecked(),
                 atOnce.GetMenuEntry(QLatin1String(name))->isChecked());
    }
    // The lists themselves (asked for now, the late one is made if it was not).
    QTRY_VERIFY(!atOnce.GetCategory()->IsLoading() && !late.GetCategory()->IsLoading());
    QCOMPARE(late.GetCategory()->GetCurrentCateg(), atOnce.GetCategory()->GetCurrentCateg());
    QTRY_COMPARE(late.GetCategory()->GetCategoryData(), atOnce.GetCategory()->GetCategoryData());
    // Writes each visible row as its id and enabled flag, for example "8 1" and "9 0". As the rows
    // are read from the proxy in order, the comparison covers filter and sort as well.
    const auto rows = [](const TimeLapseTaskListWidget &list) {
        QStringList shown;
        const QSortFilterProxyModel *proxy = list.GetProxyModel();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const QModelIndex index = proxy->index(row, 0);
            shown << QStringLiteral("%1 %2")
                         .arg(index.data(TL_ROLE_ID).toInt())
                         .arg(index.data(TL_ROLE_ENABLED).toBool());
        }
        return shown;
    };
    QTRY_COMPARE(rows(late), rows(atOnce));
    QCOMPARE(late.GetSelectedIds(), atOnce.GetSelectedIds());
    QCOMPARE(late.GetCategory()->GetTotalCount(), atOnce.GetCategory()->GetTotalCount());
    // Leaves an empty cache, so the tasks pushed here do not reach a test that does not fill the
    // cache itself.
    cache->ResetToDefault();
}

void tst_TimeLapse::taskSortSaved()
{
    SetUser(1, -1);
    FillCache();
    const QString module = QStringLiteral("timelapse_task");
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, module, BorvSortInfo(BORV_SORT_ROLE_ID, Qt::AscendingOrder));
    TimeLapseTaskListWidget list(nullptr);
    QVERIFY(list.GetMenuEntry(QStringLiteral("time"))->isChecked());
    // A click both sorts the list and saves the choice at once, as text made of the role and the
    // order. The order not touched by a click is carried along: "name,asc" first, then
    // "name,desc".
    list.GetMenuEntry(QStringLiteral("name"))->click();
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetSortInfo(module).GetString(), QStringLiteral("name,asc"));
    list.GetMenuEntry(QStringLiteral("desc"))->click();
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetSortInfo(module).GetString(), QStringLiteral("name,desc"));
    QTRY_COMPARE(list.GetProxyModel()->index(0, 0).data(TL_ROLE_ID).toInt(), 2);  // "sunset"
    // The current choice again neither reloads nor saves.
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, module, BorvSortInfo(BORV_SORT_ROLE_ID, Qt::AscendingOrder));
    list.GetMenuEntry(QStringLiteral("name"))->click();
    list.GetMenuEntry(QStringLiteral("desc"))->click();
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetSortInfo(module).GetString(), QStringLiteral("id,asc"));
    QVERIFY(list.GetMenuEntry(QStringLiteral("name"))->isChecked());
    // A new list starts from the saved order.
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, module, BorvSortInfo(BORV_SORT_ROLE_NAME, Qt::AscendingOrder));
    TimeLapseTaskListWidget again(nullptr);
    QVERIFY(again.GetMenuEntry(QStringLiteral("name"))->isChecked());
    QCOMPARE(again.GetProxyModel()->index(0, 0).data(TL_ROLE_ID).toInt(), 1);  // "build site"
    // Puts an empty sort back into the global store, so later lists start without the order chosen
    // here.
    GlobalStore::GetGlobalInfo()->SetSortInfo(0, module, BorvSortInfo());
}

void tst_TimeLapse::taskDeleteBoxes()
{
    SetUser(1, -1);
    FillCache();
    TimeLapseTaskListWidget list(nullptr);
    // Counts the open question boxes by a part of their text and closes them, so each call reports
    // the boxes opened since the last one. deleteLater keeps the widgets alive while the loop
    // runs, and sending the deferred deletes afterwards removes them without an event loop.
    const auto questions = [] {
        int n = 0;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<BorvMsgWidget *>(widget);
            if (box && box->GetMsgLabel()->text().contains(QLatin1String("will also delete the video recording"))) {
                ++n;
                box->deleteLater();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return n;
    };
    // Only deleted tasks: the Yes/No question, no choice box.
    QVERIFY(list.SelectTasks({4}));
    list.SlotPreDel();
    QCOMPARE(questions(), 1);
    QVERIFY(!list.GetDeleteBox());
    // A live task among them: the choice box, preset to removing the recordings every time.
    QVERIFY(list.SelectTasks({1, 4}));
    list.SlotPreDel();
    QVERIFY(list.GetDeleteBox());
    QCOMPARE(questions(), 0);
    QCOMPARE(list.GetDeleteBox()->CheckedIndex(), 0);
    // Chooses the other answer and closes the box, then opens it again. The box is hidden and may
    // be used again, so it has to be set back to 0 on each opening; an earlier choice must not
    // carry over to the next delete.
    list.GetDeleteBox()->SetCheckedIndex(1);
    list.SlotCloseConfDelWin();
    QVERIFY(list.GetDeleteBox()->isHidden());
    list.SlotPreDel();
    QCOMPARE(list.GetDeleteBox()->CheckedIndex(), 0);
    list.SlotCloseConfDelWin();
    // Lets deletions asked for by the boxes happen while the list still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_TimeLapse::taskEmptyHint_data()
{
    QTest::addColumn<int>("priv");
    QTest::addColumn<int>("denied");
    QTest::addColumn<bool>("link");
    QTest::newRow("administrator: the add link") << 1 << -1 << true;
    QTest::newRow("manager without adding") << 2 << 62 << false;
    QTest::newRow("viewer") << 4 << -1 << false;
}

void tst_TimeLapse::taskEmptyHint()
{
    QFETCH(int, priv);
    QFETCH(int, denied);
    QFETCH(bool, link);
    SetUser(priv, denied);
    GlobalStore::GetTimeLapseInfo()->ResetToDefault();
    TimeLapseTaskListWidget list(nullptr);
    // Restores the rights before anything is compared. The hint read below still matches the user
    // set before the list was built, so its text is decided at construction.
    SetUser(1, -1);
    QVERIFY(list.IsEmptyHintShown());
    QVERIFY(!list.GetViewMenu()->isEnabled());
    const QString text = list.GetEmptyHint()->GetText();
    // The text offers the link when the user may add a task: not for a manager denied operation
    // 62, nor for a viewer. Without the link the plain sentence is shown.
    QCOMPARE(text.contains(QLatin1String("#ADD")), link);
    if (!link) {
        QCOMPARE(text, QStringLiteral("No Time Lapse tasks available."));
    }
}

// ---- Recording list and filter ------------------------------------------------------------------

void tst_TimeLapse::recRangeText_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 counts as 1") << 0 << "0.1 hours";
    QTest::newRow("6") << 6 << "0.1 hours";
    QTest::newRow("7") << 7 << "0.2 hours";
    QTest::newRow("61") << 61 << "1.1 hours";
    QTest::newRow("1439") << 1439 << "24.0 hours";
    QTest::newRow("1440") << 1440 << "1.0 days";
    QTest::newRow("2160") << 2160 << "1.5 days";
    QTest::newRow("negative") << -30 << "0.1 hours";
}

void tst_TimeLapse::recRangeText()
{
    QFETCH(int, minutes);
    QFETCH(QString, text);
    QCOMPARE(TimeLapseRecListWidget::GetRangeString(minutes), text);
}

// An entry is the task id, a dash and the task's name. The digits before the first dash are the
// id, so dashes in the name do no harm. "-1" means all tasks and sets no parameter, and so does an
// entry without a leading number or with a member missing or of another type.
void tst_TimeLapse::recEntryParams_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("params");
    QTest::newRow("a task") << R"({"category":"timelapse_rec_task","entry":"3-Lobby","count":4})"
                            << R"({"lapseId":3})";
    QTest::newRow("a name with dashes") << R"({"category":"timelapse_rec_task","entry":"12-a-b","count":1})"
                                        << R"({"lapseId":12})";
    QTest::newRow("all") << R"({"category":"timelapse_rec_task","entry":"-1","count":9})" << "{}";
    QTest::newRow("no number") << R"({"category":"timelapse_rec_task","entry":"x-Lobby","count":4})" << "{}";
    QTest::newRow("count of another type") << R"({"category":"timelapse_rec_task","entry":"3-A","count":"4"})"
                                           << "{}";
    QTest::newRow("no category") << R"({"entry":"3-A","count":4})" << "{}";
    QTest::newRow("not an object") << R"(["3-A"])" << "{}";
}

void tst_TimeLapse::recEntryParams()
{
    QFETCH(QString, entry);
    QFETCH(QString, params);
    QCOMPARE(TimeLapseRecListWidget::GetParamsFromEntry(Rec(entry.toUtf8().constData())),
             Rec(params.toUtf8().constData()));
}

// Decides whether a pushed record belongs under the chosen entry. An entry without a number reads
// as 0 here, unlike in recEntryParams, and so takes a record whose task is 0. A record whose
// "taskId" is missing or is text belongs to no task, and does not match 0 either.
void tst_TimeLapse::recInEntry_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("in");
    QTest::newRow("its task") << R"({"taskId":3})" << R"({"entry":"3-Lobby"})" << true;
    QTest::newRow("all") << R"({"taskId":3})" << R"({"entry":"-1"})" << true;
    QTest::newRow("another task") << R"({"taskId":3})" << R"({"entry":"4-Dock"})" << false;
    QTest::newRow("no number reads 0") << R"({"taskId":0})" << R"({"entry":"abc"})" << true;
    QTest::newRow("record without task") << R"({})" << R"({"entry":"abc"})" << false;
    QTest::newRow("task of another type") << R"({"taskId":"3"})" << R"({"entry":"3-A"})" << false;
}

void tst_TimeLapse::recInEntry()
{
    QFETCH(QString, record);
    QFETCH(QString, entry);
    QFETCH(bool, in);
    QCOMPARE(TimeLapseRecListWidget::IsInEntry(Rec(record.toUtf8().constData()), Rec(entry.toUtf8().constData())), in);
}

namespace {

// Makes a thumbnail as a record carries it, a JPEG in Base64 text. JPEG does not keep colours
// exactly, so the tests compare the size of 8 by 6 and the identity of the picture, not its
// pixels.
QString JpegText(const QColor &colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return QString::fromLatin1(bytes.toBase64());
}

}  // namespace

void tst_TimeLapse::recRowRoles()
{
    Json::Value record = Rec(R"({"id":17,"taskId":3,"cameraId":2,"camera_name":"Dock","startTime":1704096000,
        "stopTime":1704096090,"audio_format":"AAC","recording":true,"closing":false,"event_size_bytes":2621440,
        "rangeMinute":61,"folder":"/v/tl","path":"a.mp4","frameCount":1350,"imgWidth":1280,"imgHeight":720,
        "archived":true,"markAsDel":false,"update_time":1704096100})");
    // Added in code because the picture is made at run time and cannot stand in the literal.
    record["snapshot_medium"] = JpegText(Qt::red).toStdString();
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // The last argument is the recording server's id and comes back as REC_ROLE_PLAY_CRV_ID. The
    // item can be filled before it is in a model, since the values are set on the item itself.
    TimeLapseRecListWidget::FillItem(item, record, 3);
    model.appendRow(item);
    QCOMPARE(item->data(REC_ROLE_ID).toInt(), 17);
    QCOMPARE(item->data(REC_ROLE_PLAY_CRV_ID).toInt(), 3);
    QCOMPARE(item->data(REC_ROLE_CAM_ID_ON_REC).toInt(), 2);
    QCOMPARE(item->data(REC_ROLE_DOWNLOAD_NAME).toString(), QStringLiteral("Dock"));
    QCOMPARE(item->data(REC_ROLE_START_TIME).toLongLong(), 1704096000LL);
    // The role holds megabytes: 2621440 / 1048576 = 2.5.
    QCOMPARE(item->data(REC_ROLE_SIZE).toDouble(), 2.5);
    QVERIFY(item->data(REC_ROLE_HAS_AUDIO).toBool());
    QVERIFY(item->data(REC_ROLE_LOCKED).toBool());
    QVERIFY(item->data(REC_ROLE_RECORDING).toBool());
    QCOMPARE(item->data(REC_ROLE_EVENT_TYPE).toInt(), 3);
    // 1704096090 - 1704096000 = 90 seconds. The server name role next to it carries the time range
    // instead, 61 minutes as 1.1 hours, to go with the "Range: %1" format.
    QCOMPARE(item->data(REC_ROLE_DURATION_TEXT).toString(), QStringLiteral("00:01:30"));
    QCOMPARE(item->data(REC_ROLE_SERVER_NAME).toString(), QStringLiteral("1.1 hours"));
    QCOMPARE(item->data(REC_ROLE_DESC_RIGHT_FORMAT).toString(), QStringLiteral("Range: %1"));
    QCOMPARE(item->data(TL_REC_ROLE_TASK_ID).toInt(), 3);
    const QPixmap first = item->data(Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(first.size(), QSize(8, 6));

    // An update keeps the first thumbnail; members of other types read as their defaults.
    Json::Value hostile = Rec(R"({"id":"17","taskId":[3],"startTime":{"a":1},"camera_name":7,"event_size_bytes":"big",
        "archived":"yes","rangeMinute":null,"snapshot_medium":"!!!"})");
    TimeLapseRecListWidget::FillItem(item, hostile, 3);
    // Equal cache keys mean the very same pixmap: one decoded again would have a new key even with
    // the same pixels. The other roles, in contrast, are overwritten by each update, here with 0,
    // false or empty text.
    QCOMPARE(item->data(Qt::DecorationRole).value<QPixmap>().cacheKey(), first.cacheKey());
    QCOMPARE(item->data(REC_ROLE_ID).toInt(), 0);
    QCOMPARE(item->data(TL_REC_ROLE_TASK_ID).toInt(), 0);
    QCOMPARE(item->data(REC_ROLE_START_TIME).toLongLong(), 0LL);
    QCOMPARE(item->data(REC_ROLE_CAM_NAME).toString(), QString());
    QCOMPARE(item->data(REC_ROLE_SIZE).toDouble(), 0.0);
    QVERIFY(!item->data(REC_ROLE_LOCKED).toBool());
    // Times at the ends of the range: no length (their difference overflowed before).
    TimeLapseRecListWidget::FillItem(
        item, Rec(R"({"id":2,"taskId":3,"startTime":-9223372036854775808,"stopTime":9223372036854775807})"), 3);
    QCOMPARE(item->data(REC_ROLE_DURATION_TEXT).toString(), QStringLiteral("00:00:00"));
    // A broken thumbnail on a fresh row leaves it without one.
    auto *bare = new QStandardItem;
    TimeLapseRecListWidget::FillItem(bare, hostile, 0);
    QVERIFY(!bare->data(Qt::DecorationRole).isValid());
    // This item was not given to a model, so nobody else deletes it.
    delete bare;
    QCOMPARE(TimeLapseRecListWidget::GetTaskRecUniqueId(3, 17), QStringLiteral("3_17"));
}

void tst_TimeLapse::recDownload_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("type");
    QTest::newRow("finished") << false << int(DOWNLOAD_FILE_RECORDING);
    QTest::newRow("still recording") << true << int(DOWNLOAD_FILE_RECORDING_INCOMPLETE);
}

void tst_TimeLapse::recDownload()
{
    QFETCH(bool, recording);
    QFETCH(int, type);
    // The camera name holds a parent folder, slashes and a colon, to show what reaches the file
    // name built from it.
    Json::Value record = Rec(R"({"id":17,"taskId":3,"camera_name":"../Dock:1/2","startTime":1704096000,
        "stopTime":1704096090,"event_size_bytes":2621440})");
    record["recording"] = recording;
    QStandardItemModel model;
    auto *item = new QStandardItem;
    TimeLapseRecListWidget::FillItem(item, record, 3);
    model.appendRow(item);
    const DownloadInfo info = TimeLapseRecListWidget::DownloadOf(item->index());
    QCOMPARE(info.m_FileType, type);
    QCOMPARE(info.m_CrvId, 3);
    // The size arrives in whole bytes, although the row shows it as 2.5 megabytes.
    QCOMPARE(info.m_FileSizeByte, qint64(2621440));
    QCOMPARE(info.m_JsonParams, Rec(R"({"eventId":17,"archId":0,"recEvtType":3})"));
    // The server's camera name carries no folder parts into the file name.
    QVERIFY(!info.m_FileName.isEmpty());
    QVERIFY(!info.m_FileName.contains(QLatin1Char('/')));
    QVERIFY(!info.m_FileName.contains(QLatin1String("..")));
    // The name is the one recordings share through RecUtils, put through CleanFileName. The checks
    // before it hold on to the result itself, as this comparison alone would also pass if both
    // sides kept a slash.
    QCOMPARE(info.m_FileName, DownloadInfo::CleanFileName(RecUtils::GetDownloadName(item->index())));
}

void tst_TimeLapse::recClosingCounterPerList()
{
    TimeLapseRecListWidget first(nullptr);
    TimeLapseRecListWidget second(nullptr);
    for (int tick = 0; tick < 10; ++tick) {
        first.ClosingTick();
    }
    // One list's ticks neither stop nor stretch the other's animation.
    QCOMPARE(first.GetClosingCounter(), 1000);
    QCOMPARE(second.GetClosingCounter(), 0);
    // Forty more make fifty ticks in all, and the last of them brings the counter to 5000, the
    // first value past the limit.
    for (int tick = 0; tick < 40; ++tick) {
        first.ClosingTick();
    }
    QCOMPARE(first.GetClosingCounter(), 0);  // past 4999: stopped and reset
    second.ClosingTick();
    QCOMPARE(second.GetClosingCounter(), 100);
}

void tst_TimeLapse::recPushBeforeActivation()
{
    TimeLapseRecListWidget list(nullptr);
    QVERIFY(!list.IsActivated());
    // A push that reaches a list not yet activated is dropped: neither the record nor the refresh
    // request in it may add a row or start a load, since the first activation loads the list
    // anyway.
    list.UpdateWebSocketData(WS_CMD_TIME_LAPSE_RECORDING_UPDATE,
                             Rec(R"({"event":[[{"id":1,"taskId":3}],{"refresh":true}]})"));
    QCOMPARE(list.GetModel()->rowCount(), 0);
    QVERIFY(!list.GetCategory()->IsLoading());
    // The store's request for a page: the base parameters under the entry's.
    const Json::Value base = TimeLapseRecListWidget::BaseParams();
    QCOMPARE(base, Rec(R"({"lapseId":-1,"limit":50,"start":0,"fromTime":0,"toTime":0,"locked":0,"recording":0,
        "blIncludeSnapshot":true})"));
}

void tst_TimeLapse::filterParams()
{
    // Declared before the filter, which keeps its address, so it is destroyed after the filter.
    BorvFilterButton button;
    TimeLapseFilter filter(&button, 0);
    QCOMPARE(filter.GetFilterParams(), Rec(R"({"lapseId":-1})"));
    // A field counts when its check box is set, so both the box and the value are needed before
    // "locked" can appear.
    filter.GetFilterCheckbox(filter.GetLockedField())->setChecked(true);
    filter.GetLockedField()->setCurrentIndex(filter.GetLockedField()->findData(TimeLapseFilter::kUnlocked));
    // Nothing changes until applied.
    QCOMPARE(filter.GetFilterParams(), Rec(R"({"lapseId":-1})"));
    filter.SlotUpdateCommittedParams();
    QCOMPARE(filter.GetFilterParams(), Rec(R"({"lapseId":-1,"locked":1})"));
    // Clearing the box takes the member out of the parameters altogether; the value still chosen
    // in the field is not sent.
    filter.GetFilterCheckbox(filter.GetLockedField())->setChecked(false);
    filter.GetFilterCheckbox(filter.GetFromField())->setChecked(true);
    filter.GetFilterCheckbox(filter.GetToField())->setChecked(true);
    filter.SlotUpdateCommittedParams();
    const Json::Value params = filter.GetFilterParams();
    QVERIFY(!params.isMember("locked"));
    QVERIFY(params["fromTime"].isIntegral());
    QVERIFY(params["toTime"].isIntegral());
    // Neither time was set by hand, so the presets themselves must form a range that is not empty.
    QVERIFY(params["fromTime"].asInt64() < params["toTime"].asInt64());
    QCOMPARE(params["fromTime"].asInt64(), filter.GetFromField()->GetUtcTimestamp(false));
}

void tst_TimeLapse::filterSourceRefill()
{
    BorvFilterButton button;
    // The filter fills its source field from the cache when it is built, so the tasks have to be
    // there first.
    FillCache();
    TimeLapseFilter filter(&button, 0);
    QCOMPARE(filter.GetSourceField()->count(), 8);  // "All Tasks" and the seven tasks
    QCOMPARE(filter.GetSourceField()->itemData(0).toInt(), -1);
    filter.UpdateSource({{3, QStringLiteral("A")}, {7, QStringLiteral("B")}});
    QCOMPARE(filter.GetSourceField()->count(), 3);
    // Index 0 is "All Tasks", so index 2 is the second task given, the one with id 7.
    filter.GetSourceField()->setCurrentIndex(2);
    filter.SlotUpdateCommittedParams();
    QCOMPARE(filter.GetFilterParams(), Rec(R"({"lapseId":7})"));
    // The choice is kept by id and not by text: task 7 stays selected although it has been renamed
    // to B2, and the field shows the new name.
    filter.UpdateSource({{9, QStringLiteral("C")}, {7, QStringLiteral("B2")}});
    QCOMPARE(filter.GetSourceField()->currentData().toInt(), 7);
    QCOMPARE(filter.GetSourceField()->currentText(), QStringLiteral("B2"));
    // A task gone falls back to all; the committed parameters wait for the next apply.
    filter.UpdateSource({{9, QStringLiteral("C")}});
    QCOMPARE(filter.GetSourceField()->currentData().toInt(), -1);
    QCOMPARE(filter.GetFilterParams(), Rec(R"({"lapseId":7})"));
}

QTEST_MAIN(tst_TimeLapse)
#include "tst_TimeLapse.moc"
