// The time-lapse task pieces without a server: the weekly schedule text form of the schedule
// picker, the status and type categories of records and rows, the counts read as integers or
// decimal text, the row painter's status precedence, colours, icons, heights and detail lines,
// the settings page's time-scale and frame-interval texts and the custom ratio's bounds, and the
// storage page's exported presets.
#include <QStandardItem>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/archiving/ArchivingSchedulePicker.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "common/KitTestEnv.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvWrapLabel.h"

namespace {

// Accepts any JSON value, not only objects; one status row passes an array to see that it is
// handled.
Json::Value Rec(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Expected colours are looked up in the current skin by key, so the tests name a role and not an
// RGB value.
QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

}  // namespace

// Most tests are tables of JSON records. Rec() parses one, and it goes either straight to a static
// helper or through Row() into the shared model, where the delegate's functions read it back by
// index. The page tests instead import a record, work the fields and compare what is exported.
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

private:
    // Shared by all tests and only ever appended to, so each test works with the index it was
    // given and must not assume a row number.
    QStandardItemModel m_model;
    QModelIndex Row(const char *json);
};

void tst_TimeLapse::initTestCase()
{
    QVERIFY(InitKitTestEnv());
}

QModelIndex tst_TimeLapse::Row(const char *json)
{
    // The model takes ownership of the item in appendRow(). The index can be taken only after
    // that, as an item outside a model has no valid one.
    auto *item = new QStandardItem;
    TimeLapseUtils::SetItemData(item, Rec(json));
    m_model.appendRow(item);
    return item->index();
}

void tst_TimeLapse::scheduleTextForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exported");
    // 336 is 7 days of 48 half hours.
    const QString ones(336, QLatin1Char('1'));
    QString alternate;
    for (int i = 0; i < 336; ++i) {
        // Every third slot is on: 100100 and so on. As 48 is divisible by 3, each day starts with
        // 1 and ends with 0, so the corner checks see both values.
        alternate += QLatin1Char(i % 3 ? '0' : '1');
    }
    QTest::newRow("empty: nothing selected") << QString() << QString(336, QLatin1Char('0'));
    QTest::newRow("every half hour") << ones << ones;
    QTest::newRow("exact text back") << alternate << alternate;
    // 300 is 6 * 48 + 12, so the text ends at slot 12 of the seventh day, which is 06:00; the 36
    // slots left over are filled with 0.
    QTest::newRow("300 characters: Saturday from 06:00 off")
        << QString(300, QLatin1Char('1')) << QString(300, QLatin1Char('1')) + QString(36, QLatin1Char('0'));
    // Unknown characters keep their place instead of being skipped: "1x 1" becomes "1001", and the
    // slots after it do not shift.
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
    // The export has 336 characters whatever the length of the text imported.
    QCOMPARE(picker.Export(), exported);
    QVERIFY(!picker.IsDirty());
    // False after each import here, for the empty week and the full week alike.
    QVERIFY(!picker.IsDefault());
    // Character d * 48 + s is slot s of day d, Sunday first.
    const QList<QList<int>> grid = ArchivingSchedulePicker::ReadText(text);
    QCOMPARE(grid.size(), 7);
    // The four corners of the grid are characters 0, 47, 48 and 335: Sunday 00:00 and 23:30,
    // Monday 00:00 and Saturday 23:30. Swapped days and slots, or a start on Monday, would show up
    // here.
    QCOMPARE(grid[0][0], exported.at(0).digitValue());
    QCOMPARE(grid[0][47], exported.at(47).digitValue());
    QCOMPARE(grid[1][0], exported.at(48).digitValue());
    QCOMPARE(grid[6][47], exported.at(335).digitValue());
}

void tst_TimeLapse::scheduleLegends()
{
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(0).size(), 2);
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(0).first().text, QStringLiteral("Active"));
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(1).first().text, QStringLiteral("Select"));
    QCOMPARE(ArchivingSchedulePicker::ScheduleTypes(1).last().text, QStringLiteral("Delete"));
    // An unknown schedule type gives an empty list, so a caller must not take first() without
    // checking.
    QVERIFY(ArchivingSchedulePicker::ScheduleTypes(2).isEmpty());
}

// The rows fix the order of the checks: deleted (3) comes before disabled (1), and both before
// storage and status. A case that meets two conditions shows which one wins.
void tst_TimeLapse::statusCategory_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<int>("categ");
    QTest::newRow("deleted and disabled") << R"({"deleted":true,"enabled":false})" << 3;
    QTest::newRow("disabled") << R"({"enabled":false,"storageAvailable":true})" << 1;
    // "storageAvailable" is absent and reads as false. That is tested before the status, so the
    // result is 4 and not the 2 of a finished one-time task.
    QTest::newRow("storage gone, status 2") << R"({"enabled":true,"type":1,"status":2})" << 4;
    // Migrating is tested before storage: the same absent member gives 0 here.
    QTest::newRow("migrating, storage gone") << R"({"enabled":true,"migrating":true,"status":0})" << 0;
    // Status 2 depends on the type: a scheduled task stays in category 0, a one-time task goes to
    // 2.
    QTest::newRow("scheduled finished") << R"({"enabled":true,"storageAvailable":true,"type":2,"status":2})" << 0;
    QTest::newRow("one-time finished") << R"({"enabled":true,"storageAvailable":true,"type":1,"status":2})" << 2;
    QTest::newRow("status 3") << R"({"enabled":true,"storageAvailable":true,"status":3})" << 4;
    // Members of the wrong type read as if absent: "enabled" as text is not true, and "deleted" as
    // an array does not give category 3.
    QTest::newRow("members of other types") << R"({"enabled":"yes","deleted":[1],"status":"3"})" << 1;
    // Asking a JSON array for a named member is an error in JsonCpp, so the helper has to check
    // for an object first; it then reads the value as disabled.
    QTest::newRow("no object") << R"([1,2])" << 1;
}

void tst_TimeLapse::statusCategory()
{
    QFETCH(QString, task);
    QFETCH(int, categ);
    const Json::Value record = Rec(task.toUtf8().constData());
    QCOMPARE(TimeLapseUtils::GetStsCateg(record), categ);
    auto *item = new QStandardItem;
    TimeLapseUtils::SetItemData(item, record);
    m_model.appendRow(item);
    // The same record is read back through the model, so the overload for an index has to agree
    // with the one for a record.
    QCOMPARE(TimeLapseUtils::GetStsCateg(item->index()), categ);
}

void tst_TimeLapse::typeCategory()
{
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":1})")), 0);
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":2})")), 1);
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":0})")), -1);
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({})")), -1);
    // The type must be an integer; unlike the counts, it is not accepted as text.
    QCOMPARE(TimeLapseUtils::GetTypeCateg(Rec(R"({"type":"2"})")), -1);
}

void tst_TimeLapse::readCount_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<int>("count");
    QTest::newRow("integer") << R"({"dayLimit":30})" << 30;
    QTest::newRow("decimal text") << R"({"dayLimit":"180"})" << 180;
    // The -1 here is the fallback given by the caller, not a parsed value: a sign makes the text
    // invalid.
    QTest::newRow("text with sign") << R"({"dayLimit":"-5"})" << -1;
    QTest::newRow("text with letters") << R"({"dayLimit":"12a"})" << -1;
    QTest::newRow("empty text") << R"({"dayLimit":""})" << -1;
    // 1234567890 would fit in a 32-bit int, so it is the length of the text that is refused and
    // not the value.
    QTest::newRow("ten digits") << R"({"dayLimit":"1234567890"})" << -1;
    // A real number is refused, not cut down to 1.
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

// Each row that "beats" another meets both conditions, and the expected text names the winner. An
// empty text means that the painter has nothing to write.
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
    // "enabled" is absent and so reads as disabled, which is why this short record tests the two
    // against each other.
    QTest::newRow("deleted beats disabled") << R"({"deleted":true})" << "Deleted" << grey;
    QTest::newRow("disabled beats storage") << R"({"enabled":false})" << "Disabled" << grey;
    // Status 3 alone would give "Abnormal" in red; the storage check comes first and gives orange.
    QTest::newRow("storage, even abnormal")
        << R"({"enabled":true,"storageAvailable":false,"status":3})" << "Storage unavailable" << orange;
    QTest::newRow("one-time progress")
        << R"({"enabled":true,"storageAvailable":true,"type":1,"status":1,"progressPercent":37})" << "37%" << grey;
    // A running one-time task shows its percentage, a running scheduled one shows no text.
    QTest::newRow("scheduled running") << R"({"enabled":true,"storageAvailable":true,"type":2,"status":1})" << ""
                                       << grey;
    QTest::newRow("one-time completed") << R"({"enabled":true,"storageAvailable":true,"type":1,"status":2})"
                                        << "Completed" << grey;
    QTest::newRow("scheduled finished: none") << R"({"enabled":true,"storageAvailable":true,"type":2,"status":2})"
                                              << "" << grey;
    QTest::newRow("one-time abnormal") << R"({"enabled":true,"storageAvailable":true,"type":1,"status":3})"
                                       << "Abnormal" << red;
    // When the camera of an abnormal task is not found, this text takes the place of "Abnormal";
    // the colour stays red.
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
    // The return value says whether there is a text. The colour is compared in either case, so it
    // has to be set even when the function returns false.
    QCOMPARE(has, !text.isEmpty());
    QCOMPARE(shown, text);
    QCOMPARE(drawn, General(colour));
}

void tst_TimeLapse::rowIconsAndHeight()
{
    TimeLapseTaskListDelegate delegate(nullptr, 0);
    const QModelIndex abnormalOnce = Row(R"({"enabled":true,"storageAvailable":true,"type":1,"status":3})");
    const QModelIndex disabledSchedule = Row(R"({"enabled":false,"type":2})");
    const QModelIndex completedOnce = Row(R"({"enabled":true,"storageAvailable":true,"type":1,"status":2})");
    QCOMPARE(TimeLapseTaskListDelegate::GetIconKey(abnormalOnce), int(SKIN_TIME_LAPSE::TASK_ICON_ONETIME_ABNORMAL));
    QCOMPARE(TimeLapseTaskListDelegate::GetIconKey(disabledSchedule),
             int(SKIN_TIME_LAPSE::TASK_ICON_SCHEDULE_DISABLE));
    // Completed has no icon of its own: it shares the normal one-time icon.
    QCOMPARE(TimeLapseTaskListDelegate::GetIconKey(completedOnce), int(SKIN_TIME_LAPSE::TASK_ICON_ONETIME_NORMAL));
    QVERIFY(!delegate.GetIconPath(abnormalOnce).isEmpty());
    QStyleOptionViewItem option;
    const int collapsed = delegate.sizeHint(option, completedOnce).height();
    // The expanded state is kept in the model under this role, so the height follows the data and
    // needs no view. The index stays valid, as setData() moves no rows.
    m_model.setData(completedOnce, true, TL_ROLE_EXPANDED);
    QCOMPARE(delegate.sizeHint(option, completedOnce).height(), collapsed + 140);
    QVERIFY(delegate.IsShowExpListBtn(completedOnce));
    QCOMPARE(TimeLapseTaskListDelegate::GetTypeText(disabledSchedule), QStringLiteral("Schedule Execution"));
    QCOMPARE(TimeLapseTaskListDelegate::GetTypeText(completedOnce), QStringLiteral("One Time Execution"));
    QCOMPARE(TimeLapseTaskListDelegate::GetCompressText(Row(R"({"compressFactor":240})")),
             QStringLiteral("Compression rate: 240"));
    // No camera has the id 9999, so the name stored in the task record is shown instead.
    QCOMPARE(delegate.GetCameraText(Row(R"({"cameraId":9999,"cameraName":"Gone cam"})")), QStringLiteral("Gone cam"));
}

void tst_TimeLapse::detailLines_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("occupied");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("storage");
    // 1610612736 / 1073741824 is 1.5. The day limit is not switched on, so it shows as dashes. The
    // path is split into the last folder, the volume number and the share.
    QTest::newRow("one and a half GiB, size only")
        << R"({"occupiedSize":1610612736,"blLimitBySize":true,"sizeLimitGB":100,"storagePath":"/volume2/share/tl"})"
        << "1.5 (GB)" << "-- days / 100 GB" << "tl (Volume 2/share)";
    // Counts sent as text are shown like integers. With no storage path, the folder, volume number
    // and share stay empty, and only the fixed text around them is left.
    QTest::newRow("nothing, both limits as text")
        << R"({"occupiedSize":0,"blLimitByDate":true,"dayLimit":"180","blLimitBySize":true,"sizeLimitGB":"10"})"
        << "0.0 (GB)" << "180 days / 10 GB" << " (Volume )";
    // 0.15 GiB is 161061273.6 bytes, so 161061274 lies just above the half and rounds up to 0.2.
    QTest::newRow("halves upward") << R"({"occupiedSize":161061274})" << "0.2 (GB)" << "-- days / -- GB"
                                   << " (Volume )";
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

// The scale is minutes * ratio, the interval is ratio / frames per second. The code is not the
// rate: 2 stands for 30 fps, 3 for 60 and 4 for 1.
void tst_TimeLapse::timeScaleTexts_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("fpsCode");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("interval");
    // 6 * 240 is 1440 minutes, exactly a day but still given in hours; 240 / 30 is 8 seconds.
    QTest::newRow("presets: 24.0 hours, 8.0 s") << 6 << 240 << 2 << "approximately  <B>24.0 hour(s) </B> ."
                                                << "The frame intervals is  <B>8.0 second(s)</B> .";
    // 6 * 241 is 1446 minutes. Being over 1440 switches the unit to days, and 1.004 is shown as
    // 1.0.
    QTest::newRow("241: a day") << 6 << 241 << 2 << "approximately  <B>1.0 day(s) </B> ." << "<B>8.0 second(s)";
    // 3600 / 60 is 60 seconds, and here the exact limit already switches to minutes, unlike the
    // step from hours to days.
    QTest::newRow("3600 at 60 fps: a minute") << 6 << 3600 << 3 << "<B>15.0 day(s) </B>"
                                              << "The frame intervals is  <B>1.0 minute(s)</B> .";
    // 3599 / 60 is 59.98 seconds. The unit is chosen before rounding, so the text says 60.0
    // seconds and not 1.0 minute. Likewise 6 * 3599 minutes is 14.996 days, shown as 15.0.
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
    QCOMPARE(page.GetFpsCombo()->currentText(), QStringLiteral("30"));
    page.GetFpsCombo()->SelectByData(fpsCode, -1);
    const QString text = page.GetTimeScaleText(minutes, ratio);
    QVERIFY2(text.contains(scale), qPrintable(text));
    QVERIFY2(text.contains(interval), qPrintable(text));
    // The export carries the code of the selected entry, not the frame rate shown.
    QCOMPARE(page.Export()["videoSmooth"].asInt(), fpsCode);
}

void tst_TimeLapse::customRatioBounds()
{
    TimeLapseSettingPage page(nullptr, nullptr);
    page.Import(Rec(R"({"compressFactor":100,"blReduceTimeFactor":true,"reducedCompType":0,"reducedCompressFactor":120})"));
    // Type 0 uses the custom ratio, and 120 is more than the task's own ratio of 100, so the page
    // is locked right after the import.
    QVERIFY(page.IsLocked());
    // The upper bound follows the task's ratio, here 100; the lower one is 60.
    QCOMPARE(page.GetCustomEdit()->GetIntRange(), std::make_pair(60, 100));
    page.GetOptionCombo()->SelectByData(1, -1);
    // If the page is dirty, the option combo has to be dirty as well, since it is the field that
    // was changed.
    QVERIFY(!page.IsDirty() || page.GetOptionCombo()->IsDirty());
    // With another option selected the custom ratio no longer counts, so its 120 stops blocking
    // the page.
    QVERIFY(!page.IsLocked());
    // An illegal ratio lifts the custom bounds: only the ratio entry blocks the page.
    page.GetOptionCombo()->SelectByData(0, -1);
    page.GetRatioEdit()->setText(QStringLiteral("5"));
    // The slot is called directly so that the bounds are recomputed here, whatever signal the edit
    // sends for a text set by code.
    page.SlotUpdateReduceCompressFactor();
    // The field still holds 120, which was illegal while the upper bound was 100.
    QVERIFY(page.GetCustomEdit()->IsLegal());
    QVERIFY(page.IsLocked());
    // A record without "videoSmooth" shows 10 fps.
    page.Import(Rec(R"({})"));
    QCOMPARE(page.GetFpsCombo()->currentText(), QStringLiteral("10"));
    // An import sets a new baseline for all fields, so the earlier edits no longer count as
    // changes.
    QVERIFY(!page.IsDirty());
    page.ApplyOneTimeUi();
    QVERIFY(!page.GetRatioEdit()->isEnabled());
    // For a one-time task neither ratio can be edited, not even the custom one.
    QVERIFY(!page.GetCustomEdit()->isEnabled());
}

void tst_TimeLapse::storagePresetsExport()
{
    TimeLapseStoragePage page(nullptr, nullptr);
    Json::Value part = page.Export();
    // The limits leave the page as decimal text, the form that TimeLapseUtils::ReadCount() accepts
    // besides integers.
    QVERIFY(part["dayLimit"].isString());
    QCOMPARE(part["dayLimit"].asString(), std::string("180"));
    QCOMPARE(part["sizeLimitGB"].asString(), std::string("10"));
    QVERIFY(part["blLimitByDate"].asBool());
    QCOMPARE(part["customFolder"].asString(), std::string());
    // Integers or decimal text read back the same.
    page.Import(Rec(R"({"dayLimit":"30","sizeLimitGB":25,"blCustomFolder":true,"customFolder":"lobby<b>"})"));
    part = page.Export();
    QCOMPARE(part["dayLimit"].asString(), std::string("30"));
    // Imported as the integer 25, exported as text: the form that came in is not kept.
    QCOMPARE(part["sizeLimitGB"].asString(), std::string("25"));
    QCOMPARE(part["customFolder"].asString(), std::string("lobby<b>"));
    // The change from integer to text does not count as an edit.
    QVERIFY(!page.IsDirty());
    page.SlotUpdateSharePath();
    QVERIFY(page.GetFolderPath().endsWith(QStringLiteral("/@TimeLapse/lobby<b>")));
    // The path keeps the name as typed, but the label must not hold it raw, because in rich text
    // the angle brackets would be taken as markup and the name shown wrongly.
    QVERIFY(!page.GetPathLabel()->text().contains(QStringLiteral("lobby<b>")));
    QVERIFY(page.IsLocked());  // "<" is no legal folder name
}

QTEST_MAIN(tst_TimeLapse)
#include "tst_TimeLapse.moc"
