// The detection results' filter: the parameter set each row adds (and only while it is on), the
// today's-count shortcut, tasks leaving the cache (the grid follows, a task condition left with
// no task turns off), label settings from the server (ticks of new labels by the row's state, a
// label condition left with no label turns off) and the label condition's texts. The result
// rows' painter: title, state, duration and size, analyze type, and the thumbnail or its
// placeholder.

#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardItemModel>

#include <memory>

#include "apps/log/FilterGrid.h"
#include "apps/recording/RecLabel.h"
#include "apps/videoanalytics/VAHistoryDelegate.h"
#include "apps/videoanalytics/VAHistoryFilter.h"
#include "apps/videoanalytics/VAHistoryTab.h"
#include "apps/videoanalytics/VALabelFilter.h"
#include "apps/videoanalytics/VAResultRules.h"
#include "core/VTRYJson.h"
#include "desktop/download/DownloadInfo.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/analytics/VATaskData.h"
#include "widget/analytics/VAUtils.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"

namespace tst_VAHistoryResults_ {

// Lets the data rows keep their JSON as plain text and turn it into a value at the point of use,
// so each test works on a fresh copy that no other row can change.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Gives the byte string the expected values are written against. Json::Value keeps object members
// sorted by key, so an expected text must list its keys alphabetically, whatever order the tested
// code set them in.
QByteArray Write(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation puts the whole value on one line with no spaces, which is the form of
    // every expected text compared with it.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return QByteArray::fromStdString(Json::writeString(builder, value));
}

// The type is a single bit within its category: a chosen set of labels is sent as the sum of their
// types, one sum for category 1 (systemLabel) and one for category 2 (customLabel).
RecLabel Label(int categ, int type, const QString &text, bool enabled = true)
{
    RecLabel label(categ, type);
    label.text = text;
    label.enabled = enabled;
    return label;
}

// People, Tampering and the custom labels 1 ("Courier") and 4 ("Night"); Animals switched off.
QList<RecLabel> ServerLabels()
{
    // Two tests switch "Night" off through labels[4], so it has to stay the fifth entry. The types
    // may repeat across categories, as 1 and 4 do here, because the category tells them apart.
    return {Label(1, 1, QStringLiteral("People")), Label(1, 4, QStringLiteral("Animals"), false),
            Label(1, 8, QStringLiteral("Tampering")), Label(2, 1, QStringLiteral("Courier")),
            Label(2, 4, QStringLiteral("Night"))};
}

// A host window with a filter button, a task cache of tasks 3, 7 and 9 and the filter on them.
struct Fixture
{
    Fixture()
    {
        // Only host is owned by the fixture. The button, the task cache and the filter are created
        // on it and never deleted here, so they are usable only while the fixture lives.
        host.reset(new QWidget);
        button = new BorvFilterButton(host.get());
        tasks = new VATaskData(host.get(), 0);
        LoadTasks(R"({"task": [{"id": 3, "name": "Gate"}, {"id": 7, "name": "Dock"}, {"id": 9, "name": "Yard"}]})");
        filter = new VAHistoryFilter(host.get(), button, tasks);
    }

    // Hands the cache a server reply directly, as if a request had just succeeded, so a test can
    // replace the whole task list at a chosen moment without a network.
    void LoadTasks(const char *reply) { tasks->RefreshBack(true, Parse(reply), Json::Value(), {}); }
    BorvFilterWidget *Panel() const { return filter->GetPanel(); }
    // Changes the panel's check box only. The committed parameters stay as they were until Apply,
    // which is the difference several tests rely on.
    void SetOn(QWidget *field, bool on) const { Panel()->SetCompCheckBoxCheck(field, on); }
    bool IsOn(QWidget *field) const { return filter->IsRowOn(field); }
    // The panel's OK.
    void Apply() const { Panel()->GetOkButton()->click(); }

    std::unique_ptr<QWidget> host;
    BorvFilterButton *button = nullptr;
    VATaskData *tasks = nullptr;
    VAHistoryFilter *filter = nullptr;
};

// Midnight is taken in local time and then converted, because the today's-count shortcut works
// with the user's calendar day and not with a UTC day.
qint64 TodayMidnightUtc()
{
    return GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)), false);
}

// Names the step that filterParams performs for a data row. A data row can only carry values, so
// the row picks one of these and the test's switch turns it into edits on the panel.
enum Setting
{
    SetNothing,
    SetLockedYes,
    SetLockedNo,
    SetTwoTypes,
    SetLabelsExcluded,
    SetLabelsAll,
    SetComment,
    SetTaskRowNoneTicked,
    SetTaskRowOneTicked,
    SetRowOnOffAgain,
};

// The row painter with its thumbnail drawing reachable.
class IconDelegate : public VAHistoryDelegate
{
public:
    // The using declaration below makes DrawIcon public in this subclass, so rowThumbnail can
    // paint the thumbnail alone, without a view or a style option around it.
    IconDelegate() : VAHistoryDelegate(nullptr) {}
    using VAHistoryDelegate::DrawIcon;
};

// A result row as the tab fills it from a record (the caller owns it).
QStandardItem *ResultItem(const char *record)
{
    // Goes through the same VAUtils call for every record, so the tests check the roles and the
    // readers of those roles together. Appending the item to a model hands its ownership to the
    // model.
    auto *item = new QStandardItem;
    VAUtils::SetRecItemData(item, Parse(record), 0, nullptr);
    return item;
}

}  // namespace tst_VAHistoryResults_

// Needed before Setting can be a test column, since QTest stores row values as meta types. It
// specialises a Qt template and so has to stand at global scope, with the namespace spelled out.
Q_DECLARE_METATYPE(tst_VAHistoryResults_::Setting)

using namespace tst_VAHistoryResults_;

class TestVAHistoryResults : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every other slot and skips them all if it fails. The global store
    // has to exist first because the day computation asks it for the time conversion.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
    }

    // Qt Test pairs each slot with the one of the same name ending in _data and calls it once per
    // row. The calls share this object but build their own Fixture, so no filter state passes
    // between rows.
    void filterParams_data();
    void filterParams();
    void editsCountOnlyOnCommit();
    void panelDropsFromButton();
    void todayCountShowsOneTask();
    void emptyTimeRangeRefused();
    void tasksLeavingCache_data();
    void tasksLeavingCache();
    void labelUpdates_data();
    void labelUpdates();
    void labelConditionText_data();
    void labelConditionText();
    void clearedAndSetFlag();
    void labelUpdateKeepsPanelEdits();
    void pushVisibility_data();
    void pushVisibility();
    void rowTexts_data();
    void rowTexts();
    void rowThumbnail();
    void entryParams_data();
    void entryParams();
    void categoryOrder();
    void buttonRules_data();
    void buttonRules();
    void actionParams_data();
    void actionParams();
    void downloadSize_data();
    void downloadSize();
    void downloadDescription();
    void pushCategoryItem_data();
    void pushCategoryItem();
    void pushLevels_data();
    void pushLevels();
};

// The expected texts hold exactly the parameters sent. A row that is off adds no key, except that
// taskIdList is sent in every case, listing all cached tasks when the task row is off.
void TestVAHistoryResults::filterParams_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QByteArray>("expected");

    const QList<QPair<int, QString>> types = VAUtils::GetAnalyticsTypeIdPairPairList();
    // The two-types row reads entries 0 and 2. Leaving out entry 1 shows that the ticked types are
    // sent and not a range between them.
    QVERIFY(types.size() >= 3);
    QTest::newRow("no row on: every task") << SetNothing << QByteArray(R"({"taskIdList":"3,7,9"})");
    // The lock condition has three states on the wire: 2 for locked only, 1 for unlocked only, and
    // no key at all when the row is off.
    QTest::newRow("locked Yes") << SetLockedYes << QByteArray(R"({"locked":2,"taskIdList":"3,7,9"})");
    QTest::newRow("locked No") << SetLockedNo << QByteArray(R"({"locked":1,"taskIdList":"3,7,9"})");
    QTest::newRow("two types")
        << SetTwoTypes
        << QStringLiteral(R"({"analyze_type":"%1,%2","taskIdList":"3,7,9"})")
               .arg(types[0].first)
               .arg(types[2].first)
               .toUtf8();
    // People has system bit 1 and "Courier" custom bit 1, so both sums are 1 while labelOper 2
    // stands for exclusion.
    QTest::newRow("People and the first custom label excluded")
        << SetLabelsExcluded
        << QByteArray(R"({"customLabel":1,"labelOper":2,"systemLabel":1,"taskIdList":"3,7,9"})");
    // Animals is switched off on the server: it is not counted though its slot exists.
    QTest::newRow("every shown label included")
        << SetLabelsAll << QByteArray(R"({"customLabel":5,"labelOper":1,"systemLabel":9,"taskIdList":"3,7,9"})");
    // The literal is split before the "d" because a hex escape takes every hex digit that follows:
    // written together, \xbcd would be read as one character out of range.
    QTest::newRow("comment in UTF-8")
        << SetComment << QByteArray("{\"comment\":\"Tor s\xc3\xbc" "d\",\"taskIdList\":\"3,7,9\"}");
    // No task ticked is not the same as no task condition. The id -1 belongs to no task, so the
    // request finds nothing, whereas dropping the row would list all three tasks.
    QTest::newRow("task row on, none ticked") << SetTaskRowNoneTicked << QByteArray(R"({"taskIdList":"-1"})");
    QTest::newRow("task row on, one ticked") << SetTaskRowOneTicked << QByteArray(R"({"taskIdList":"7"})");
    QTest::newRow("rows turned on and off again") << SetRowOnOffAgain << QByteArray(R"({"taskIdList":"3,7,9"})");
}

void TestVAHistoryResults::filterParams()
{
    QFETCH(Setting, setting);
    QFETCH(QByteArray, expected);

    Fixture f;
    VAHistoryFilter *filter = f.filter;
    // The labels have to arrive before the switch, because the label cases pick modes that exist
    // only once the server's list has filled the field.
    filter->SlotUpdateLabelOption(ServerLabels());
    switch (setting) {
        case SetNothing:
            break;
        case SetLockedYes:
        case SetLockedNo:
            f.SetOn(filter->GetLockField(), true);
            filter->GetLockField()->SelectByData(setting == SetLockedYes ? 2 : 1, -1);
            break;
        case SetTwoTypes: {
            // Reads the same list as the data function, so the types ticked here are the ones
            // whose ids were put in the expected text.
            const QList<QPair<int, QString>> types = VAUtils::GetAnalyticsTypeIdPairPairList();
            f.SetOn(filter->GetTypeField(), true);
            filter->GetTypeField()->SetMode(QList<int>{types[0].first, types[2].first});
            break;
        }
        case SetLabelsExcluded:
            f.SetOn(filter->GetLabelFilter(), true);
            filter->GetLabelFilter()->GetOperField()->SelectByData(VALabelFilter::kOperExclude, -1);
            // Label modes carry the category in their sign: 1 is the system label of type 1
            // (People), -1 the custom label of type 1 ("Courier").
            filter->GetLabelFilter()->GetLabelField()->SetMode(QList<int>{1, -1});
            break;
        case SetLabelsAll:
            // Turning the row on is enough here. With no choice made, the field has every shown
            // label ticked and the operator stands at include, which gives labelOper 1.
            f.SetOn(filter->GetLabelFilter(), true);
            break;
        case SetComment:
            f.SetOn(filter->GetCommentField(), true);
            filter->GetCommentField()->setText(QString::fromUtf8("Tor s\xc3\xbc" "d"));
            break;
        case SetTaskRowNoneTicked:
            f.SetOn(filter->GetTaskGrid(), true);
            filter->GetTaskGrid()->SetCheckAndUncheckOther({});
            break;
        case SetTaskRowOneTicked:
            f.SetOn(filter->GetTaskGrid(), true);
            filter->GetTaskGrid()->SetCheckAndUncheckOther({7});
            break;
        case SetRowOnOffAgain:
            // The three fields are of different classes, and a braced list in a range loop needs
            // one element type, hence the casts to QWidget.
            for (QWidget *field : {static_cast<QWidget *>(filter->GetLockField()),
                                   static_cast<QWidget *>(filter->GetLabelFilter()),
                                   static_cast<QWidget *>(filter->GetStartField())}) {
                f.SetOn(field, true);
                f.SetOn(field, false);
            }
            break;
    }
    // Created after the edits, so the single signal expected below can only come from pressing OK.
    QSignalSpy changed(filter, &VAHistoryFilter::SigConditionChange);
    f.Apply();
    QCOMPARE(Write(filter->GetFilterParams()), expected);
    QCOMPARE(changed.count(), 1);
    // Holds for SetNothing as well: what ends the default state is the commit itself, not whether
    // the committed parameters differ from the initial ones.
    QVERIFY(!filter->IsDefaultParam());
}

// The filter keeps two parameter sets: GetUiFilterParams reads the panel's rows as they stand,
// GetFilterParams what OK last committed. The edits here are never applied, so the committed set
// must not show a lock condition at any step.
void TestVAHistoryResults::editsCountOnlyOnCommit()
{
    Fixture f;
    f.SetOn(f.filter->GetLockField(), true);
    f.filter->GetLockField()->SelectByData(VAHistoryFilter::kLockedNo, -1);
    QCOMPARE(Write(f.filter->GetFilterParams()), QByteArray(R"({"taskIdList":"3,7,9"})"));
    QCOMPARE(Write(f.filter->GetUiFilterParams()), QByteArray(R"({"locked":1,"taskIdList":"3,7,9"})"));
    // Closing the panel without OK reverts the rows.
    f.Panel()->Show();
    f.Panel()->Hide();
    QVERIFY(!f.IsOn(f.filter->GetLockField()));
    QCOMPARE(Write(f.filter->GetUiFilterParams()), QByteArray(R"({"taskIdList":"3,7,9"})"));

    // A task reload while the panel is open with an edit not applied takes the new tasks only.
    f.Panel()->Show();
    f.SetOn(f.filter->GetLockField(), true);
    f.LoadTasks(R"({"task": [{"id": 3, "name": "Gate"}, {"id": 12, "name": "Pier"}]})");
    // The committed set takes the new tasks 3 and 12 but no "locked", and the row stays on. A
    // reload must neither commit a half-finished edit nor throw it away.
    QCOMPARE(Write(f.filter->GetFilterParams()), QByteArray(R"({"taskIdList":"3,12"})"));
    QVERIFY(f.IsOn(f.filter->GetLockField()));
}

void TestVAHistoryResults::panelDropsFromButton()
{
    Fixture f;
    f.host->resize(1200, 800);
    // Placed near the right end of a 1200 pixel wide host, so a panel that hangs from the button's
    // right edge has room to extend to the left.
    f.button->setGeometry(1100, 20, 40, 28);
    f.host->show();
    // Global positions are meaningful only once the window system has placed the window, so the
    // geometry is read after the host is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(f.host.get()));
    f.Panel()->Show();
    // Both rectangles are built in global coordinates, since the button and the panel need not
    // share a parent. QRect::right() is left + width - 1 for both, so equal values mean the edges
    // line up exactly.
    const QRect button(f.button->mapToGlobal(QPoint(0, 0)), f.button->size());
    const QRect panel(f.Panel()->mapToGlobal(QPoint(0, 0)), f.Panel()->size());
    // Below the button, its right edge at the button's.
    QVERIFY2(panel.top() >= button.bottom(), qPrintable(QStringLiteral("panel top %1").arg(panel.top())));
    QCOMPARE(panel.right(), button.right());
}

// Starts from a committed filter with three conditions to show that the shortcut replaces the
// filter and does not narrow it: the lock and comment rows must go off, and tasks 3 and 9 become 9
// alone.
void TestVAHistoryResults::todayCountShowsOneTask()
{
    Fixture f;
    VAHistoryFilter *filter = f.filter;
    f.SetOn(filter->GetLockField(), true);
    f.SetOn(filter->GetCommentField(), true);
    filter->GetCommentField()->setText(QStringLiteral("van"));
    f.SetOn(filter->GetTaskGrid(), true);
    filter->GetTaskGrid()->SetCheckAndUncheckOther({3, 9});
    f.Apply();

    QSignalSpy changed(filter, &VAHistoryFilter::SigConditionChange);
    filter->SlotTodayEvtCntClicked(9);
    const qint64 start = TodayMidnightUtc();
    QVERIFY(start > 0);
    // The window is one day of 86400 seconds from local midnight. No "locked" or "comment" may
    // remain, or the list could show fewer results than the count the user clicked.
    QCOMPARE(Write(filter->GetFilterParams()),
             QStringLiteral(R"({"endTime":%1,"startTime":%2,"taskIdList":"9"})").arg(start + 86400).arg(start).toUtf8());
    // The shortcut commits and notifies on its own, exactly once, even though it changes several
    // rows and nobody presses OK.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!filter->IsDefaultParam());
    QVERIFY(!f.IsOn(filter->GetLockField()));
    QVERIFY(!f.IsOn(filter->GetCommentField()));
    QVERIFY(f.IsOn(filter->GetStartField()) && f.IsOn(filter->GetEndField()) && f.IsOn(filter->GetTaskGrid()));
}

// Both time rows on with the end at the start: OK refuses it, naming the end, and commits and
// sends nothing; an end after the start is taken.
void TestVAHistoryResults::emptyTimeRangeRefused()
{
    Fixture f;
    VAHistoryFilter *filter = f.filter;
    f.SetOn(filter->GetStartField(), true);
    f.SetOn(filter->GetEndField(), true);
    // The start is chosen before the end because the end's entries are used relative to it: with
    // both on the same day, entry 0 of the end equals the start, as checked below, and entry 1 is
    // 15 minutes later.
    filter->GetStartField()->GetTimeField()->setCurrentIndex(8);
    filter->GetEndField()->GetDateField()->SetDate(filter->GetStartField()->GetDateField()->GetDate());
    BorvTimeField *endTime = filter->GetEndField()->GetTimeField();
    endTime->setCurrentIndex(0);
    // Guards the setup. If the two times were not equal, the refusal checked below would be tested
    // on a range that is not empty.
    QCOMPARE(filter->GetEndField()->GetUtcTimestamp(false), filter->GetStartField()->GetUtcTimestamp(false));
    const QByteArray before = Write(filter->GetFilterParams());
    QSignalSpy changed(filter, &VAHistoryFilter::SigConditionChange);
    f.Apply();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(Write(filter->GetFilterParams()), before);
    // A refused OK does not count as a commit, so the filter still reports its default state
    // although two rows are on.
    QVERIFY(filter->IsDefaultParam());
    QCOMPARE(filter->GetRangeRefusal(),
             QStringLiteral("The time in \"To\" must be later than the time in \"From\": this time range holds no result."));
    QVERIFY(!endTime->IsLegal());
    // The field's tooltip and the stored refusal have to be the same text, so the user reads the
    // same reason in both places.
    QCOMPARE(endTime->GetToolTip(), filter->GetRangeRefusal());
    // A later end: taken, the mark gone.
    endTime->setCurrentIndex(1);
    // The mark goes as soon as the time is corrected, before OK is pressed again.
    QVERIFY(endTime->IsLegal());
    f.Apply();
    QCOMPARE(changed.count(), 1);
    const Json::Value params = filter->GetFilterParams();
    // One entry further on is 15 * 60 = 900 seconds, the smallest range the list of times offers,
    // and it is accepted.
    QCOMPARE(params["endTime"].asInt64() - params["startTime"].asInt64(), Json::Int64(15 * 60));
    QVERIFY(filter->GetRangeRefusal().isEmpty());
}

// The "changes" column counts notifications after the reload. A commit made before the reload is
// not in it.
void TestVAHistoryResults::tasksLeavingCache_data()
{
    QTest::addColumn<bool>("taskRowOn");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("rowOnAfter");
    QTest::addColumn<int>("changes");

    QTest::newRow("row off: the grid follows the cache")
        << false << QList<int>{} << QByteArray(R"({"task": [{"id": 3, "name": "Gate"}, {"id": 12, "name": "Pier"}]})")
        << QByteArray(R"({"taskIdList":"3,12"})") << false << 0;
    // Task 7 is gone and 3 remains, so the condition stands with what is left. Task 9 was never
    // ticked and must not slip in.
    QTest::newRow("one of two ticked tasks left")
        << true << QList<int>{3, 7} << QByteArray(R"({"task": [{"id": 3, "name": "Gate"}, {"id": 9, "name": "Yard"}]})")
        << QByteArray(R"({"taskIdList":"3"})") << true << 1;
    // Keeping the row on with nothing ticked would send -1 and empty the list. Turning it off
    // widens the filter to the tasks that remain, 3 and 9, and this needs a notification because
    // the results change.
    QTest::newRow("the only ticked task left: the task condition turns off")
        << true << QList<int>{7} << QByteArray(R"({"task": [{"id": 3, "name": "Gate"}, {"id": 9, "name": "Yard"}]})")
        << QByteArray(R"({"taskIdList":"3,9"})") << false << 1;
    // Task 9 left and 12 arrived, but neither was ticked. The committed list is still "7", so
    // there is no reason to load the results again.
    QTest::newRow("ticked task kept, same rows: nothing changes")
        << true << QList<int>{7}
        << QByteArray(R"({"task": [{"id": 3, "name": "Gate"}, {"id": 7, "name": "Dock"}, {"id": 12, "name": "Pier"}]})")
        << QByteArray(R"({"taskIdList":"7"})") << true << 0;
    // With the row off the filter lists every cached task, and here there is none. It then sends
    // -1, which matches nothing, in place of an empty list.
    QTest::newRow("an empty cache")
        << true << QList<int>{3} << QByteArray(R"({"task": []})") << QByteArray(R"({"taskIdList":"-1"})") << false << 1;
}

void TestVAHistoryResults::tasksLeavingCache()
{
    QFETCH(bool, taskRowOn);
    QFETCH(QList<int>, ticked);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, expected);
    QFETCH(bool, rowOnAfter);
    QFETCH(int, changes);

    Fixture f;
    // Without the task row nothing is applied, so the first data row also covers a filter that is
    // still in its default state when the tasks change.
    if (taskRowOn) {
        f.SetOn(f.filter->GetTaskGrid(), true);
        f.filter->GetTaskGrid()->SetCheckAndUncheckOther(ticked);
        f.Apply();
    }
    QSignalSpy changed(f.filter, &VAHistoryFilter::SigConditionChange);
    f.LoadTasks(reply.constData());
    QCOMPARE(Write(f.filter->GetFilterParams()), expected);
    QCOMPARE(f.IsOn(f.filter->GetTaskGrid()), rowOnAfter);
    QCOMPARE(changed.count(), changes);
}

void TestVAHistoryResults::labelUpdates_data()
{
    QTest::addColumn<bool>("labelRowOn");
    QTest::addColumn<QList<int>>("selectedBefore");
    QTest::addColumn<bool>("dropNight");
    QTest::addColumn<QList<int>>("selectedAfter");
    QTest::addColumn<QByteArray>("labelParams");

    // The second update enables custom label 2 ("Spare") besides those of ServerLabels, and
    // with dropNight switches custom label 4 ("Night") off. A condition that is dropped shows
    // the full set again.
    QTest::newRow("row off: every shown label ticked")
        << false << QList<int>{} << false << QList<int>{1, 8, -1, -2, -4} << QByteArray();
    // A label added by the server must not widen a choice the user already made: "Spare" (-2)
    // appears in the list but unticked, and the sums stay 8 and 4.
    QTest::newRow("row on: the new label unticked, the choice kept")
        << true << QList<int>{8, -4} << false << QList<int>{8, -4}
        << QByteArray(R"({"customLabel":4,"labelOper":1,"systemLabel":8,"taskIdList":"3,7,9"})");
    // "Night" was the whole choice. Once it is off there is nothing to match, so the label keys
    // disappear from the parameters and the field goes back to everything shown, now with "Spare"
    // and without "Night".
    QTest::newRow("row on: the only chosen label switched off, the condition dropped")
        << true << QList<int>{-4} << true << QList<int>{1, 8, -1, -2} << QByteArray(R"({"taskIdList":"3,7,9"})");
}

void TestVAHistoryResults::labelUpdates()
{
    QFETCH(bool, labelRowOn);
    QFETCH(QList<int>, selectedBefore);
    QFETCH(bool, dropNight);
    QFETCH(QList<int>, selectedAfter);
    QFETCH(QByteArray, labelParams);

    Fixture f;
    VALabelFilter *label = f.filter->GetLabelFilter();
    f.filter->SlotUpdateLabelOption(ServerLabels());
    // Five labels were sent, but Animals is disabled and not offered, which leaves four.
    QCOMPARE(label->GetAllModeCnt(), 4);
    if (labelRowOn) {
        f.SetOn(label, true);
        label->GetLabelField()->SetMode(selectedBefore);
        f.Apply();
    }
    QList<RecLabel> labels = ServerLabels();
    labels.append(Label(2, 2, QStringLiteral("Spare")));
    if (dropNight) {
        labels[4].enabled = false;
    }
    f.filter->SlotUpdateLabelOption(labels);
    // "Spare" raises the count from 4 to 5; with "Night" switched off in the same update it is 4
    // again.
    QCOMPARE(label->GetAllModeCnt(), dropNight ? 4 : 5);
    QList<int> selected = label->GetLabelField()->GetSelectedModes();
    // Both lists are sorted since only the set of ticked labels matters here, not the order in
    // which the field returns them.
    std::sort(selected.begin(), selected.end());
    std::sort(selectedAfter.begin(), selectedAfter.end());
    if (labelRowOn) {
        QCOMPARE(selected, selectedAfter);
        // The expected parameters also tell whether the row should be on: labelOper is sent only
        // with an active label condition.
        QCOMPARE(f.IsOn(label), labelParams.contains("labelOper"));
        QCOMPARE(Write(f.filter->GetFilterParams()), labelParams);
    } else {
        // An unticked row shows the full set (its field reverts to it when the panel closes).
        QCOMPARE(selected, selectedAfter);
        QVERIFY(!f.IsOn(label));
    }
}

void TestVAHistoryResults::labelConditionText_data()
{
    QTest::addColumn<int>("oper");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QStringList>("texts");

    // These four modes are all the labels the server offers here, so the text collapses to "All
    // labels" and does not name each one.
    QTest::newRow("every label") << 1 << QList<int>{1, 8, -1, -4} << QStringList{QStringLiteral("Include All labels")};
    // Each label gets its own text, and the operator stands only before the first one.
    QTest::newRow("two excluded") << 2 << QList<int>{8, -4}
                                  << QStringList{QStringLiteral("Exclude Tampering"), QStringLiteral("Night")};
    QTest::newRow("one included") << 1 << QList<int>{-1} << QStringList{QStringLiteral("Include Courier")};
}

void TestVAHistoryResults::labelConditionText()
{
    QFETCH(int, oper);
    QFETCH(QList<int>, modes);
    QFETCH(QStringList, texts);

    Fixture f;
    VALabelFilter *label = f.filter->GetLabelFilter();
    f.filter->SlotUpdateLabelOption(ServerLabels());
    // The texts are read straight from the fields, without turning the row on or pressing OK, so
    // they follow the panel's current choice.
    label->GetOperField()->SelectByData(oper, -1);
    label->GetLabelField()->SetMode(modes);
    QCOMPARE(label->GetConditionName(), QStringLiteral("Label"));
    QCOMPARE(label->GetConditionValue(), texts);
}

void TestVAHistoryResults::clearedAndSetFlag()
{
    Fixture f;
    QVERIFY(f.filter->IsDefaultParam());
    QSignalSpy cleared(f.filter, &VAHistoryFilter::SigClearCondition);
    f.SetOn(f.filter->GetLockField(), true);
    f.Apply();
    QVERIFY(!f.filter->IsDefaultParam());
    // Raises the panel's own signal to reach the filter's clear handling. It has to restore the
    // default state and pass on exactly one SigClearCondition.
    emit f.Panel()->SigFilterClear();
    QVERIFY(f.filter->IsDefaultParam());
    QCOMPARE(cleared.count(), 1);
    // A label update outside the default state reloads; in it, it does not.
    QSignalSpy changed(f.filter, &VAHistoryFilter::SigConditionChange);
    f.filter->SlotUpdateLabelOption(ServerLabels());
    QCOMPARE(changed.count(), 0);
    // OK with no row on is enough to leave the default state, which is what makes the next label
    // update notify.
    f.Apply();
    QCOMPARE(changed.count(), 1);
    // The same labels arrive again and still cause a notification: outside the default state the
    // update itself triggers the reload, whether or not the list differs.
    f.filter->SlotUpdateLabelOption(ServerLabels());
    QCOMPARE(changed.count(), 2);
}

// Two things must hold at once when labels change under an open panel: the committed condition
// loses the label that is gone, and the edit in progress survives without being committed.
void TestVAHistoryResults::labelUpdateKeepsPanelEdits()
{
    Fixture f;
    VALabelFilter *label = f.filter->GetLabelFilter();
    f.filter->SlotUpdateLabelOption(ServerLabels());
    f.SetOn(label, true);
    label->GetLabelField()->SetMode(QList<int>{1, -4});
    f.Apply();
    // The panel open again with an edit not applied; the server switches "Night" off.
    f.Panel()->Show();
    f.SetOn(f.filter->GetLockField(), true);
    QList<RecLabel> labels = ServerLabels();
    labels[4].enabled = false;
    QSignalSpy changed(f.filter, &VAHistoryFilter::SigConditionChange);
    f.filter->SlotUpdateLabelOption(labels);
    QCOMPARE(changed.count(), 1);
    // Of People and "Night" only People is left. The condition still stands, so customLabel is
    // sent as 0 and not left out, and the uncommitted lock edit does not appear.
    QCOMPARE(Write(f.filter->GetFilterParams()),
             QByteArray(R"({"customLabel":0,"labelOper":1,"systemLabel":1,"taskIdList":"3,7,9"})"));
    QVERIFY(f.IsOn(f.filter->GetLockField()));
}

// A pushed record is matched on the client against the same parameters that are sent to the
// server, so each row pairs one condition with the record. All conditions present have to hold for
// it to be visible.
void TestVAHistoryResults::pushVisibility_data()
{
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("visible");

    // The record: type 1, locked, People and custom label 4, task 7, 1000 to 1060.
    const QByteArray rec = R"({"analyze_type": 1, "archived": true, "systemLabel": 1, "customLabel": 4,
        "comment": "Courier at the GATE", "startTime": 1000, "stopTime": 1060, "taskId": 7})";
    QTest::newRow("no condition") << QByteArray("{}") << rec << true;
    QTest::newRow("type listed") << QByteArray(R"({"analyze_type": "8,1"})") << rec << true;
    QTest::newRow("type not listed") << QByteArray(R"({"analyze_type": "8,11"})") << rec << false;
    // Empty parts are dropped from the list. When none is left there is no type condition, so the
    // record passes.
    QTest::newRow("type list empty parts") << QByteArray(R"({"analyze_type": ",,"})") << rec << true;
    QTest::newRow("locked only") << QByteArray(R"({"locked": 2})") << rec << true;
    QTest::newRow("unlocked only") << QByteArray(R"({"locked": 1})") << rec << false;
    // One shared label in either category is enough to include a record: system 8 is not on it,
    // but custom 4 is.
    QTest::newRow("include a shared custom label") << QByteArray(R"({"labelOper": 1, "systemLabel": 8, "customLabel": 4})")
                                                   << rec << true;
    QTest::newRow("include no shared label") << QByteArray(R"({"labelOper": 1, "systemLabel": 2, "customLabel": 1})")
                                             << rec << false;
    // Exclusion works the other way round: one shared label hides the record, here People, even
    // though no custom label is named.
    QTest::newRow("exclude a shared label") << QByteArray(R"({"labelOper": 2, "systemLabel": 1, "customLabel": 0})")
                                            << rec << false;
    QTest::newRow("exclude no shared label") << QByteArray(R"({"labelOper": 2, "systemLabel": 2, "customLabel": 2})")
                                             << rec << true;
    QTest::newRow("comment, case ignored") << QByteArray(R"({"comment": "at the gate"})") << rec << true;
    QTest::newRow("comment not found") << QByteArray(R"({"comment": "van"})") << rec << false;
    // Both bounds are inclusive: a start of exactly 1000 and a stop of exactly 1060 still pass,
    // while the next two rows miss by one second.
    QTest::newRow("starts at the range start") << QByteArray(R"({"startTime": 1000, "endTime": 1060})") << rec << true;
    QTest::newRow("starts before the range") << QByteArray(R"({"startTime": 1001})") << rec << false;
    QTest::newRow("stops after the range") << QByteArray(R"({"endTime": 1059})") << rec << false;
    QTest::newRow("task listed") << QByteArray(R"({"taskIdList": "3,7"})") << rec << true;
    QTest::newRow("no task ticked") << QByteArray(R"({"taskIdList": "-1"})") << rec << false;
    // Ids are compared as whole numbers. A plain text search would find the 7 inside "77" and
    // wrongly show the record.
    QTest::newRow("task not listed") << QByteArray(R"({"taskIdList": "3,77"})") << rec << false;
    // A push is outside input: members of another type read as their defaults.
    QTest::newRow("record of other types against a lock condition")
        << QByteArray(R"({"locked": 2})") << QByteArray(R"({"archived": "yes", "taskId": "7"})") << false;
    // A task id given as text reads as 0, so it matches a list holding 0 and would not match one
    // holding 7.
    QTest::newRow("record of other types against the task list")
        << QByteArray(R"({"taskIdList": "0"})") << QByteArray(R"({"taskId": "7", "comment": 5})") << true;
    // A pushed array has no members to test, so it is hidden whatever the condition says.
    QTest::newRow("not an object") << QByteArray(R"({"taskIdList": "7"})") << QByteArray("[7]") << false;
}

void TestVAHistoryResults::pushVisibility()
{
    QFETCH(QByteArray, filter);
    QFETCH(QByteArray, record);
    QFETCH(bool, visible);
    QCOMPARE(VAHistoryFilter::IsRecEventVisible(Parse(record.constData()), Parse(filter.constData())), visible);
}

void TestVAHistoryResults::rowTexts_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("right");

    // 1600 - 1000 = 600 seconds gives 00:10:00, and 1572864 bytes is 1.5 MB, shown as 1 because
    // only whole megabytes count.
    QTest::newRow("ten minutes, 1.5 MB") << QByteArray(R"({"taskName": "Gate", "startTime": 1000, "stopTime": 1600,
        "event_size_bytes": 1572864})") << QStringLiteral("Gate") << QString() << QStringLiteral("00:10:00 (1 MB)");
    // A duration of zero is shown as dashes, not as 00:00:00. The size does not depend on it and
    // is still shown.
    QTest::newRow("no duration, with data")
        << QByteArray(R"({"taskName": "Gate", "startTime": 1000, "stopTime": 1000, "event_size_bytes": 2097152})")
        << QStringLiteral("Gate") << QString() << QStringLiteral("--:--:-- (2 MB)");
    // A negative duration gets the same dashes. A single byte counts as data, so the size appears
    // although it rounds down to 0 MB.
    QTest::newRow("stop before start")
        << QByteArray(R"({"taskName": "Gate", "startTime": 1000, "stopTime": 900, "event_size_bytes": 1})")
        << QStringLiteral("Gate") << QString() << QStringLiteral("--:--:-- (0 MB)");
    QTest::newRow("just under a megabyte")
        << QByteArray(R"({"taskName": "Gate", "startTime": 0, "stopTime": 61, "event_size_bytes": 1048575})")
        << QStringLiteral("Gate") << QString() << QStringLiteral("00:01:01 (0 MB)");
    QTest::newRow("no data: not playable, no size")
        << QByteArray(R"({"taskName": "Gate", "startTime": 0, "stopTime": 61, "event_size_bytes": 0})")
        << QStringLiteral("Gate") << QString() << QStringLiteral("00:01:01");
    // 3221225472 bytes does not fit a 32-bit integer, so this row fails if the size is narrowed
    // anywhere between the record and the text.
    QTest::newRow("past 2 GB") << QByteArray(R"({"taskName": "Gate", "startTime": 0, "stopTime": 3600,
        "event_size_bytes": 3221225472})") << QStringLiteral("Gate") << QString() << QStringLiteral("01:00:00 (3072 MB)");
    QTest::newRow("deleted task")
        << QByteArray(R"({"taskName": "Dock", "deleted": true, "startTime": 0, "stopTime": 5})")
        << QStringLiteral("Dock (Deleted)") << QString() << QStringLiteral("00:00:05");
    // The missing stop time reads as 0, the same as the start, hence the dashes. It is not the
    // triggering state that hides the duration, as the next row shows.
    QTest::newRow("triggering") << QByteArray(R"({"taskName": "Dock", "recording": true, "startTime": 0})")
                                << QStringLiteral("Dock") << QStringLiteral("Triggering") << QStringLiteral("--:--:--");
    // Only one state fits in the row, and locked takes precedence over triggering.
    QTest::newRow("locked and still triggering")
        << QByteArray(R"({"taskName": "Dock", "recording": true, "archived": true, "startTime": 0, "stopTime": 5})")
        << QStringLiteral("Dock") << QStringLiteral("Locked") << QStringLiteral("00:00:05");
    // The start given as "0" reads as 0, so the duration is 5 seconds. The size given as text
    // reads as 0 bytes, which leaves out the bracketed size, and "yes" adds no "(Deleted)".
    QTest::newRow("members of another type read as missing")
        << QByteArray(R"({"taskName": 7, "deleted": "yes", "archived": "1", "startTime": "0", "stopTime": 5,
        "event_size_bytes": "9"})") << QString() << QString() << QStringLiteral("00:00:05");
}

void TestVAHistoryResults::rowTexts()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, name);
    QFETCH(QString, state);
    QFETCH(QString, right);

    const VAHistoryDelegate delegate(nullptr);
    QStandardItemModel model;
    model.appendRow(ResultItem(record.constData()));
    const QModelIndex row = model.index(0, 0);
    QCOMPARE(delegate.GetItemName(row), name);
    QCOMPARE(delegate.GetStatusString(row), state);
    QCOMPARE(delegate.GetDurationSizeText(row), right);
    // A record is playable exactly when it has data, and the bracketed size appears under the same
    // condition, so the bracket serves as the expected value.
    QCOMPARE(delegate.IsPlayable(row), right.contains(QLatin1Char('(')));
}

void TestVAHistoryResults::rowThumbnail()
{
    QStandardItemModel model;
    model.appendRow(ResultItem(R"({"taskName": "Gate", "analyze_type": 1})"));
    QStandardItem *withSnapshot = ResultItem(R"({"taskName": "Gate", "analyze_type": 1})");
    // 64 by 36 has the same 16:9 shape as the 96 by 54 target, so the scaled snapshot covers it
    // fully and its colour can be checked at opposite corners.
    QPixmap snapshot(64, 36);
    snapshot.fill(QColor(10, 200, 30));
    withSnapshot->setData(snapshot, Qt::DecorationRole);
    model.appendRow(withSnapshot);

    IconDelegate delegate;
    const QRect rect(0, 0, 96, 54);
    QImage plain(rect.size(), QImage::Format_ARGB32);
    // Filled with white first, so a part the delegate leaves unpainted shows up as a wrong colour
    // and not as random memory.
    plain.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&plain);
        delegate.DrawIcon(&painter, rect, model.index(0, 0));
    }
    // The placeholder on the thumbnail background, not a blank box.
    const QColor background(plain.pixel(1, 1));
    QCOMPARE(background, GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BG_COLOR));
    // Collects the colours along the middle line. More than two means that a picture was drawn
    // there, not just the background with a single flat shape on it.
    QSet<QRgb> colours;
    for (int x = 0; x < rect.width(); ++x) {
        colours.insert(plain.pixel(x, rect.height() / 2));
    }
    QVERIFY2(colours.size() > 2, "the placeholder picture is drawn over the background");

    QImage shot(rect.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        delegate.DrawIcon(&painter, rect, model.index(1, 0));
    }
    QCOMPARE(QColor(shot.pixel(1, 1)), QColor(10, 200, 30));
    QCOMPARE(QColor(shot.pixel(rect.width() - 2, rect.height() - 2)), QColor(10, 200, 30));
    QCOMPARE(VAHistoryDelegate::GetAnalyzeTypeText(model.index(0, 0)),
             VAUtils::AnalyticsType2Str(static_cast<IVA_ANALYZE_TYPE>(1)));
    // Without this check, the comparison before it would also pass if both texts were empty.
    QVERIFY(!VAHistoryDelegate::GetAnalyzeTypeText(model.index(0, 0)).isEmpty());
}

// A tree entry narrows the committed filter: a day meets the filter's window (or sends the empty
// window 1..1), a type becomes "analyze_type", a task entry "<id>-<name>" its id as text.
void TestVAHistoryResults::entryParams_data()
{
    QTest::addColumn<QByteArray>("committed");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray none = R"({"taskIdList": "12,3"})";
    QTest::newRow("all results: crvId 0 only") << none << QByteArray(R"({"category": "date", "entry": "-1"})")
                                               << QByteArray(R"({"taskIdList": "12,3", "crvId": 0})");
    QTest::newRow("a day, no time condition: the day")
        << none << QByteArray(R"({"category": "date", "entry": "2027/01/02", "from_start": 1000, "from_end": 2000})")
        << QByteArray(R"({"taskIdList": "12,3", "crvId": 0, "startTimeBegin": 1000, "endTime": 2000})");
    // The start is the later of 500 and 1000, the end the earlier of 1500 and 2000, giving 1000 to
    // 1500. The filter's own startTime stays beside the new startTimeBegin.
    QTest::newRow("a day and a window starting before it: the day's start")
        << QByteArray(R"({"taskIdList": "12,3", "startTime": 500, "endTime": 1500})")
        << QByteArray(R"({"category": "date", "entry": "2027/01/02", "from_start": 1000, "from_end": 2000})")
        << QByteArray(R"({"taskIdList": "12,3", "crvId": 0, "startTime": 500, "startTimeBegin": 1000, "endTime": 1500})");
    // The later start is 2500 and the earlier end 2000, so nothing lies between them. The window 1
    // to 1 says so explicitly, because omitting the times would remove the limit.
    QTest::newRow("a day the window does not meet: 1 and 1")
        << QByteArray(R"({"taskIdList": "12,3", "startTime": 2500, "endTime": 3000})")
        << QByteArray(R"({"category": "date", "entry": "2027/01/02", "from_start": 1000, "from_end": 2000})")
        << QByteArray(R"({"taskIdList": "12,3", "crvId": 0, "startTime": 2500, "startTimeBegin": 1, "endTime": 1})");
    QTest::newRow("a type") << none << QByteArray(R"({"category": "iva_analyze_type", "entry": "8"})")
                            << QByteArray(R"({"taskIdList": "12,3", "crvId": 0, "analyze_type": 8})");
    QTest::newRow("the type of all results") << none << QByteArray(R"({"category": "iva_analyze_type", "entry": "-1"})")
                                             << QByteArray(R"({"taskIdList": "12,3", "crvId": 0})");
    // The id ends at the first dash, so "12-Gate-North" gives 12, and it replaces the filter's
    // "12,3" since the entry shows that one task.
    QTest::newRow("a task whose name holds a dash")
        << none << QByteArray(R"({"category": "iva_task", "entry": "12-Gate-North"})")
        << QByteArray(R"({"taskIdList": "12", "crvId": 0})");
    QTest::newRow("the task of all results") << none << QByteArray(R"({"category": "iva_task", "entry": "-1"})")
                                             << QByteArray(R"({"taskIdList": "12,3", "crvId": 0})");
    QTest::newRow("an entry text of another type: all results")
        << none << QByteArray(R"({"category": "date", "entry": 7, "from_start": 1000})")
        << QByteArray(R"({"taskIdList": "12,3", "crvId": 0})");
    // The bound "x" becomes 0, which leaves the day open at its start, while the valid end of 2000
    // still limits it.
    QTest::newRow("day bounds of another type read as 0")
        << none << QByteArray(R"({"category": "date", "entry": "2027/01/02", "from_start": "x", "from_end": 2000})")
        << QByteArray(R"({"taskIdList": "12,3", "crvId": 0, "startTimeBegin": 0, "endTime": 2000})");
}

void TestVAHistoryResults::entryParams()
{
    QFETCH(QByteArray, committed);
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, expected);
    // Compared as values, so the order of keys is free but types count: the number 8 sent as the
    // text "8" would fail.
    QCOMPARE(VAHistoryTab::ItemFilterParams(Parse(committed.constData()), Parse(entry.constData())),
             Parse(expected.constData()));
}

// Type entries order by the types' display positions (an unknown type first), task entries by
// task id, neither by text.
void TestVAHistoryResults::categoryOrder()
{
    // Sorted as text these would come out as 1, 2, 8, 99. The expected order differs in every way
    // that matters: 99 has no display position and goes first, and 8 stands before 2.
    std::vector<std::string> types{"2", "8", "1", "99"};
    std::sort(types.begin(), types.end(), VAHistoryTab::CompareFor(QStringLiteral("iva_analyze_type")));
    QCOMPARE(types, (std::vector<std::string>{"99", "1", "8", "2"}));
    // As text "12-Gate" would come first. Comparing the numbers before the first dash gives 3, 7,
    // 12, and the second dash in "7-Dock-North" plays no part.
    std::vector<std::string> tasks{"12-Gate", "3-Yard", "7-Dock-North"};
    std::sort(tasks.begin(), tasks.end(), VAHistoryTab::CompareFor(QStringLiteral("iva_task")));
    QCOMPARE(tasks, (std::vector<std::string>{"3-Yard", "7-Dock-North", "12-Gate"}));
}

// Rows as "L" locked, "R" recording, "P" playable, "-" none of them, joined by ","; the rights as
// four letters (p play, l lock, d download, x delete).
void TestVAHistoryResults::buttonRules_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("barHidden");
    QTest::addColumn<int>("lockedFilter");
    QTest::addColumn<bool>("entryAll");
    // play, download, delete all shown, delete all, delete filtered, delete selected, lock
    // selected, unlock selected, lock filtered, delete menu, lock menu, mode menu, remark row
    QTest::addColumn<QString>("expected");
    const QString all = QStringLiteral("pldx");
    // Locked rows cannot be deleted as a selection or locked again, which leaves unlock. The last
    // digit is 0 because the remark row needs a single selected result.
    QTest::newRow("only locked selected: unlock only") << "LP,LP" << all << 10 << true << 0 << true
                                                       << "1111000101110";
    QTest::newRow("one unlocked playable") << "P" << all << 10 << true << 0 << true << "1111011001111";
    // The recording row blocks locking for the whole selection but not deletion. Since the tree
    // entry is not "all", the filtered delete and filtered lock are offered too.
    QTest::newRow("a recording one: no lock, delete kept") << "RP,P" << all << 10 << true << 0 << false
                                                           << "1111110011110";
    QTest::newRow("recording alone: no remark row") << "R" << all << 10 << true << 0 << false << "0011110011110";
    // Any lock condition, 2 here and 1 in the next row, turns off every way of deleting, the menu
    // included, while locking stays available.
    QTest::newRow("locked condition: no delete") << "P" << all << 10 << false << 2 << false << "1100001010111";
    QTest::newRow("locked condition No: no delete either") << "P" << all << 10 << false << 1 << false
                                                           << "1100001010111";
    // The only digit set says that the delete-all entry is shown. It is not enabled, as there is
    // nothing to delete.
    QTest::newRow("no results, no filter: nothing") << "" << all << 0 << true << 0 << true << "0010000000000";
    QTest::newRow("filter shown, entry all: filtered delete") << "-" << all << 5 << false << 0 << true
                                                              << "0000111001111";
    // Play and download need every selected row to be playable, so one row without data turns both
    // off. Deleting and locking do not ask for it.
    QTest::newRow("unplayable among playable") << "P,-" << all << 5 << true << 0 << true << "0011011001110";
    QTest::newRow("no rights") << "P,L" << "" << 5 << true << 0 << false << "0010000000010";
    QTest::newRow("lock right only") << "P" << "l" << 5 << true << 0 << false << "0010001010111";
}

void TestVAHistoryResults::buttonRules()
{
    QFETCH(QString, rows);
    QFETCH(QString, rights);
    QFETCH(int, total);
    QFETCH(bool, barHidden);
    QFETCH(int, lockedFilter);
    QFETCH(bool, entryAll);
    QFETCH(QString, expected);
    VAResultRules::ButtonInput in;
    // Skipping empty parts makes the text "" mean no selection. A selected row without any of the
    // three flags therefore needs the "-" in its place.
    for (const QString &row : rows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        VAResultRules::SelRow sel;
        sel.locked = row.contains(QLatin1Char('L'));
        sel.recording = row.contains(QLatin1Char('R'));
        sel.playable = row.contains(QLatin1Char('P'));
        in.selected << sel;
    }
    in.privPlay = rights.contains(QLatin1Char('p'));
    in.privLock = rights.contains(QLatin1Char('l'));
    in.privDownload = rights.contains(QLatin1Char('d'));
    in.privDelete = rights.contains(QLatin1Char('x'));
    in.totalCount = total;
    in.conditionBarHidden = barHidden;
    in.lockedFilter = lockedFilter;
    in.currentEntryAll = entryAll;
    in.rowCount = total > 0 ? 3 : 0;
    const VAResultRules::ButtonState out = VAResultRules::ComputeButtons(in);
    // The order has to match the list above the "expected" column in the data function, since each
    // position of the text is compared with the flag at the same place.
    const bool got[] = {out.play,           out.download,     out.deleteAllVisible, out.deleteAll, out.deleteFiltered,
                        out.deleteSelected, out.lockSelected, out.unlockSelected,   out.lockFiltered,
                        out.deleteMenu,     out.lockMenu,     out.modeMenu,         out.remarkRow};
    QString text;
    for (bool bit : got) {
        text += bit ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(text, expected);
    // The sub-menus follow their entries, the filtered unlock the filtered lock.
    QCOMPARE(out.unlockFiltered, out.lockFiltered);
    QCOMPARE(out.lock, out.lockSelected || out.lockFiltered);
    QCOMPARE(out.unlock, out.unlockSelected || out.unlockFiltered);
}

void TestVAHistoryResults::actionParams_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("lock sends crvId 0") << "Lock" << "Lock" << QByteArray(R"({"crvId":0,"idList":"5,9"})");
    QTest::newRow("unlock sends no crvId") << "Unlock" << "Unlock" << QByteArray(R"({"idList":"5,9"})");
    QTest::newRow("lock filtered: the entry's parameters")
        << "LockFilter" << "LockFilter"
        << QByteArray(R"({"crvId":0,"limit":50,"locked":1,"offset":50,"taskIdList":"3"})");
    QTest::newRow("unlock filtered") << "UnLockFilter" << "UnLockFilter"
                                     << QByteArray(R"({"crvId":0,"limit":50,"locked":1,"offset":50,"taskIdList":"3"})");
    QTest::newRow("delete selected") << "DeleteMulti" << "Delete"
                                     << QByteArray(R"({"crvId":0,"deleteMethod":0,"idList":"5,9"})");
    // The entry carries limit 50 and offset 50, the second page of the list. They are removed so
    // that the deletion covers everything the filter matches and not just that page.
    QTest::newRow("delete filtered: no paging")
        << "DeleteFilter" << "Delete" << QByteArray(R"({"crvId":0,"deleteMethod":0,"locked":1,"taskIdList":"3"})");
    // deleteMethod 1 takes neither ids nor conditions. Sending the entry's parameters here would
    // suggest a narrower deletion than the one requested.
    QTest::newRow("delete all") << "DeleteAll" << "Delete" << QByteArray(R"({"crvId":0,"deleteMethod":1})");
    // A name that is not known passes through as the method unchanged but gets null parameters, so
    // nothing is built from the ids or the entry.
    QTest::newRow("unknown") << "Truncate" << "Truncate" << QByteArray("null");
}

void TestVAHistoryResults::actionParams()
{
    using namespace tst_VAHistoryResults_;
    QFETCH(QString, action);
    QFETCH(QString, method);
    QFETCH(QByteArray, expected);
    const Json::Value entry = Parse(R"({"crvId":0,"limit":50,"locked":1,"offset":50,"taskIdList":"3"})");
    // The three delete actions share the method "Delete" and differ only in their parameters, so
    // the method and the parameters are checked together.
    QCOMPARE(VAResultRules::RequestMethod(action), method);
    QCOMPARE(Write(VAResultRules::ActionParams(action, QStringLiteral("5,9"), entry)), expected);
}

void TestVAHistoryResults::downloadSize_data()
{
    QTest::addColumn<QList<qint64>>("bytes");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("unknown");
    const qint64 mb = 1 << 20;
    // Each size is cut to whole megabytes before adding: 1.5, 0.5 and 2.2 give 1 + 0 + 2 = 3.
    // Adding the bytes first would give 4.2 and so 4. The total thus agrees with the sizes shown
    // in the rows.
    QTest::newRow("whole megabytes of each: 1 + 0 + 2")
        << QList<qint64>{mb * 3 / 2, mb / 2, mb * 22 / 10} << qint64(3) << "MB" << false;
    // No file reaches a megabyte, so the sum in MB would be 0. It is taken in kilobytes instead:
    // 300 + 200, the half kilobyte dropped.
    QTest::newRow("under a megabyte: kilobytes") << QList<qint64>{300 * 1024, 200 * 1024 + 512} << qint64(500)
                                                 << "KB" << false;
    QTest::newRow("every size 0: unknown") << QList<qint64>{0, 0} << qint64(0) << "KB" << true;
    // A negative size must not reduce the total: counted as it stands, -1 + 2 would show 1 MB for
    // a 2 MB file.
    QTest::newRow("negative sizes count as none") << QList<qint64>{-mb, 2 * mb} << qint64(2) << "MB" << false;
    QTest::newRow("past the int range") << QList<qint64>{qint64(5000) * 1024 * mb} << qint64(5000) * 1024 << "MB"
                                        << false;
}

void TestVAHistoryResults::downloadSize()
{
    QFETCH(QList<qint64>, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, unit);
    QFETCH(bool, unknown);
    const VAResultRules::DownloadSize got = VAResultRules::SumDownloadSize(bytes);
    QCOMPARE(got.unknown, unknown);
    QCOMPARE(got.size, size);
    QCOMPARE(got.unit, unit);
}

void TestVAHistoryResults::downloadDescription()
{
    using namespace tst_VAHistoryResults_;
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // The task name contains a slash on purpose: it may not reach the file name, where it would
    // act as a folder separator, but the FilePrefix parameter keeps the name as it is.
    VAUtils::SetRecItemData(item,
                            Parse(R"({"id": 77, "taskId": 3, "taskName": "Gate/North", "startTime": 1704200000,
                                      "stopTime": 1704200060, "event_size_bytes": 3145728, "recording": true})"),
                            0, nullptr);
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    const DownloadInfo clip = VAResultRules::Description(index, true);
    QCOMPARE(clip.m_FileType, int(DOWNLOAD_FILE_RECORDING_INCOMPLETE));
    QCOMPARE(clip.m_FileSizeByte, qint64(3145728));
    QVERIFY2(clip.m_FileName.endsWith(QLatin1String(".mp4")) && !clip.m_FileName.contains(QLatin1Char('/')),
             qPrintable(clip.m_FileName));
    // A clip sends the record's start and stop along with the event id, so the server can cut that
    // range. The whole recording below is asked for by event id and type alone.
    QCOMPARE(Write(clip.m_JsonParams),
             QByteArray(R"({"FilePrefix":"Gate/North","StartTime":1704200000,"StopTime":1704200060,)"
                        R"("eventId":77,"recEvtType":4})"));
    // Changes the data of the same item, so the index taken earlier stays valid for the second
    // call. No row is added or moved.
    item->setData(false, 340);
    const DownloadInfo whole = VAResultRules::Description(index, false);
    QCOMPARE(whole.m_FileType, int(DOWNLOAD_FILE_RECORDING));
    QCOMPARE(Write(whole.m_JsonParams), QByteArray(R"({"eventId":77,"recEvtType":4})"));
}

void TestVAHistoryResults::pushCategoryItem_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("expected");
    // The name holds a dash so that the task key has two. Reading the key back as an entry cuts at
    // the first one, which gives the id 12 again.
    const QByteArray record(R"({"startTime": 1704200000, "taskId": 12, "taskName": "Gate-North", "analyze_type": 8})");
    QTest::newRow("date") << "date" << record << QByteArray(R"({"time":1704200000})");
    QTest::newRow("task: id, dash, name") << "iva_task" << record << QByteArray(R"({"key":"12-Gate-North"})");
    // The key is text even for a numeric type, because tree entries are compared and sent on as
    // text.
    QTest::newRow("type") << "iva_analyze_type" << record << QByteArray(R"({"key":"8"})");
    // A grouping the function does not know gives null, so the caller can tell that there is no
    // entry to add to the tree.
    QTest::newRow("another grouping") << "server" << record << QByteArray("null");
    // The id given as text reads as 0 and the numeric name as empty, and the dash between them is
    // still written.
    QTest::newRow("members of another kind read as defaults")
        << "iva_task" << QByteArray(R"({"taskId": "12", "taskName": 5})") << QByteArray(R"({"key":"0-"})");
}

void TestVAHistoryResults::pushCategoryItem()
{
    using namespace tst_VAHistoryResults_;
    QFETCH(QString, category);
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, expected);
    QCOMPARE(Write(VAHistoryTab::CategoryItem(Parse(record.constData()), category)), expected);
}

// The entry's parameters narrow the whole list's: a record passing both belongs in the list, one
// passing only the list's in the tree, one passing neither nowhere.
void TestVAHistoryResults::pushLevels_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("level");
    QTest::newRow("task of the entry") << QByteArray(R"({"taskId": 3, "analyze_type": 1, "startTime": 50})") << 2;
    QTest::newRow("another task of the filter") << QByteArray(R"({"taskId": 7, "analyze_type": 1, "startTime": 50})")
                                                << 1;
    QTest::newRow("a task the filter leaves out") << QByteArray(R"({"taskId": 9, "analyze_type": 1})") << 0;
    QTest::newRow("a type the filter leaves out") << QByteArray(R"({"taskId": 3, "analyze_type": 2})") << 0;
    // The text "3" reads as task 0, which is in neither list, so a record of the wrong kind does
    // not slip into the entry of task 3.
    QTest::newRow("task id of another kind") << QByteArray(R"({"taskId": "3", "analyze_type": 1})") << 0;
}

void TestVAHistoryResults::pushLevels()
{
    using namespace tst_VAHistoryResults_;
    QFETCH(QByteArray, record);
    QFETCH(int, level);
    const Json::Value list = Parse(R"({"analyze_type": "1", "taskIdList": "3,7"})");
    const Json::Value entry = Parse(R"({"analyze_type": "1", "taskIdList": "3"})");
    // The entry's parameters go before the list's. Both are objects of the same type, so swapping
    // them would compile and only show up as wrong levels.
    QCOMPARE(VAHistoryTab::Visibility(Parse(record.constData()), entry, list), level);
}

// Supplies main() with the application object that widgets and pixmaps need. The moc file is
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestVAHistoryResults)
#include "tst_VAHistoryResults.moc"
