// The recording filter over the simulator's stores: the committed parameters at the defaults on
// a single host and on a central-management host, the default source against the chosen one,
// the sources, modes, lock state, bookmark text, labels, weekdays, dates and times of day across
// midnight and zones, the camera table's rebuilds and the reports of source changes; a filter
// whose panel was never made sending, chipping and then showing what one made at once does,
// committed rows read back when the panel opens again, and a filter kept out of any window (as
// the recording list keeps it) showing its panel as one made in the window does.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimeZone>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/recording/DateRangeSelectField.h"
#include "apps/recording/DayInWeekSelectField.h"
#include "apps/recording/RecFilter.h"
#include "apps/recording/RecModeSelectField.h"
#include "apps/recording/TimeInDaySelector.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvPairTimeField.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

// Turns parameters into text that tests can compare whole. JsonCpp keeps the members of an object
// sorted by key, so the expected strings must list their keys alphabetically, as "evtSrcId" before
// "evtSrcType" before "includeAllCam".
QString Write(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value));
}

// Tries the entries from first to last and stops on the one whose time matches, leaving it
// current. Without a match the last entry stays selected and the test is marked failed, but QFAIL
// returns from this helper only, so the caller runs on.
void SelectTime(BorvPairTimeField *field, int seconds)
{
    for (int i = 0; i < field->count(); ++i) {
        field->setCurrentIndex(i);
        if (field->GetCurrentTimeInSec() == seconds) {
            return;
        }
    }
    QFAIL("time not offered");
}

// What a filter's panel shows, row by row: the box (ticked, enabled) or the editor's enabled
// state, whether the editor is at its default and what its chip would say.
QStringList PanelRows(RecFilter *filter)
{
    // The result is meant for comparing two filters, not for reading: one string per component set
    // in panel order, then one string with all the label entries, then the number of cameras. A
    // ticked and enabled box gives "box 11 ", an unticked enabled one "box 01 ".
    QStringList rows;
    for (const FilterComponentSet &set : filter->GetPanel()->GetComponentSets()) {
        QString row;
        if (auto *box = qobject_cast<BorvCheckBox *>(set.header)) {
            row += QStringLiteral("box %1%2 ").arg(box->isChecked()).arg(box->isEnabled());
        } else {
            // A row whose header is no check box cannot be switched off, so the enabled state of
            // its editor is recorded instead. This is where a disabled source selector would show.
            row += QStringLiteral("editor %1 ").arg(set.widget->isEnabled());
        }
        if (auto *editor = dynamic_cast<BorvRevertable *>(set.widget)) {
            row += QStringLiteral("default %1 ").arg(editor->IsDefault());
        }
        if (auto *condition = dynamic_cast<BorvVarNameConditionData *>(set.widget)) {
            row += condition->GetConditionValue().join(QLatin1Char('|'));
        }
        rows << row;
    }
    QStringList labels;
    for (MultiSelectModeBtn *entry : filter->GetLabelField()->GetMenu()->GetChkBtnList()) {
        // isHidden looks at the entry's own flag. isVisible would be false for every entry while
        // the menu is closed, and the labels would drop out of the comparison.
        if (!entry->isHidden()) {
            labels << QStringLiteral("%1:%2:%3").arg(entry->GetMode()).arg(entry->GetModeStr()).arg(entry->isChecked());
        }
    }
    rows << labels.join(QLatin1Char(','));
    // Only the number of camera rows is added; their names and ticks are not part of this
    // comparison.
    rows << QString::number(filter->GetCamList()->GetItemModel()->rowCount());
    return rows;
}

QStringList Chips(BorvConditionBar *bar)
{
    QStringList chips;
    for (BorvConditionButton *button : bar->GetConditionButtons()) {
        chips << button->text();
    }
    return chips;
}

}  // namespace

// The simulated server, the web API manager, the stores and the dialog live for the whole run,
// while init and cleanup give each test row a new session, button and filter. What a test changes
// in the stores or in the environment can therefore outlive it.
class tst_RecFilterSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void defaults_data();
    void defaults();
    void defaultSourceAgainstChosenOne();
    void sources_data();
    void sources();
    void conditions_data();
    void conditions();
    void bookmarkMustNotBeEmpty();
    void dateRangeInServerZone();
    void timeOfDay_data();
    void timeOfDay();
    void daylightSavingOfTheZoneInUse();
    void cameraTable();
    void cameraTableRebuiltWhileApplied();
    void labelOptions();
    void labelListLosingTheSelection();
    void sourceChanges();
    void fieldDefaults();
    void dateFieldsShownWhole();
    void panelMadeOnFirstShow_data();
    void panelMadeOnFirstShow();
    void committedRowsReadBackOnReopen();
    void filterOutOfAnyWindow_data();
    void filterOutOfAnyWindow();

private:
    // Commits what the rows hold at that moment, without needing the panel to be open. GetPanel
    // makes the panel when there is none yet, so a test about an unmade panel must not call this.
    void Commit();
    void ApplySteps(RecFilter *filter, const QString &steps, const RecLabel &label) const;
    QVariant SourceKey(int kind, int id, int subId) const;

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    BorvFilterButton *m_button = nullptr;
    RecFilter *m_filter = nullptr;
};

void tst_RecFilterSim::initTestCase()
{
    // The order matters: the server has to run before anything signs in to it, and the API manager
    // and the stores have to exist before init makes a filter that uses them.
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1200, 800)}, 0);
    // A child widget counts as visible only while its ancestors are, so the dialog has to be shown
    // for the visibility checks in the tests.
    m_dialog->show();
}

void tst_RecFilterSim::cleanupTestCase()
{
    // Taken down from the widgets inwards: the dialog goes while the API manager still exists, and
    // the server stops last.
    delete m_dialog;
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_RecFilterSim::init()
{
    // The third argument is false for one case alone, the "single host" row of defaults. All other
    // tests, and the "central-management host" row, pass true. For a test without data rows the
    // tag is null, which QByteArray turns into an empty array, so startsWith is still valid.
    RecSimSession::SignIn(m_sim, "admin",
                          QByteArray(QTest::currentTestFunction()) != "defaults" ||
                              QByteArray(QTest::currentDataTag()).startsWith("central"));
    // A check that fails inside SignIn only leaves SignIn. Asking here stops init as well, and Qt
    // Test then skips the test function instead of running it without a session.
    QVERIFY(!QTest::currentTestFailed());
    m_button = new BorvFilterButton(m_dialog);
    m_filter = new RecFilter(m_dialog, m_button);
    // Fills the source selector by hand, so that the tests can choose sources right away.
    m_filter->GetSrcComboBox()->SlotUpdateSourceList();
}

void tst_RecFilterSim::cleanup()
{
    delete m_filter;
    delete m_button;
    // Cleared because cleanup also runs when init stopped early. The pointers are then still null,
    // and deleting them is harmless, where stale ones would be deleted twice.
    m_filter = nullptr;
    m_button = nullptr;
}

void tst_RecFilterSim::Commit()
{
    m_filter->GetPanel()->ProcCommitChange();
}

// Packs a source the way UpdateSourceIndex takes it. A recording server is told by its id, a
// mounted recording or an archiving task by its subId with id 0, as in SourceKey(3, 0, 61).
QVariant tst_RecFilterSim::SourceKey(int kind, int id, int subId) const
{
    BorvSrcInfo src;
    src.kind = kind;
    src.id = id;
    src.subId = subId;
    return QVariant::fromValue(src);
}

void tst_RecFilterSim::ApplySteps(RecFilter *filter, const QString &steps, const RecLabel &label) const
{
    // Steps run in the order written, so "labels,reset" and "reset,labels" are different cases. An
    // empty string gives no steps at all, and a misspelt step is passed over silently, which would
    // leave a row testing less than its name says.
    for (const QString &step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("reset")) {
            filter->Reset();
        } else if (step == QLatin1String("crv3")) {
            filter->SetSourceCrvId(3, false);
            // Setting the server id is followed by an explicit update of the committed parameters,
            // as in defaultSourceAgainstChosenOne.
            filter->SlotUpdateCommittedParams();
        } else if (step == QLatin1String("mount")) {
            filter->UpdateSourceIndex(SourceKey(3, 0, 61), false);
        } else if (step == QLatin1String("arch")) {
            // Sets up a filter tied to one archiving task: the selector is disabled for the user,
            // the task is chosen from code, and the filter is told to keep that source.
            filter->SetCmbSrcEnabled(false);
            filter->UpdateSourceIndex(SourceKey(6, 0, 81), false);
            filter->SetKeepSrc(true);
        } else if (step == QLatin1String("labels")) {
            filter->SlotUpdateLabelOption({label});
        } else if (step == QLatin1String("cameras")) {
            filter->SlotUpdateCamTable();
        }
    }
}

void tst_RecFilterSim::defaults_data()
{
    QTest::addColumn<QString>("expected");
    // The row names are more than labels: init tests the tag for the prefix "central" to choose
    // the session, so renaming a row can change what it runs against.
    QTest::newRow("single host") << R"({"evtSrcId":0,"evtSrcType":1,"includeAllCam":"true"})";
    QTest::newRow("central-management host") << R"({"evtSrcId":-1,"evtSrcType":2,"includeAllCam":"true"})";
}

void tst_RecFilterSim::defaults()
{
    QFETCH(QString, expected);
    // Before the first reset the default source is kind 0.
    QCOMPARE(Write(m_filter->GetFilterParams()), QString::fromUtf8(R"({"evtSrcId":0,"evtSrcType":0,"includeAllCam":"true"})"));
    // The spy is made before the reset because the reset itself is under test: it has to set the
    // defaults without announcing a change.
    QSignalSpy changed(m_filter, &RecFilter::SigConditionChange);
    m_filter->Reset();
    QVERIFY(m_filter->IsDefaultParam());
    // Compares the whole text, so an extra key in the default parameters fails the test just as a
    // wrong value does.
    QCOMPARE(Write(m_filter->GetFilterParams()), expected);
    QCOMPARE(changed.count(), 0);
}

void tst_RecFilterSim::defaultSourceAgainstChosenOne()
{
    m_filter->Reset();
    // The id -1 stands for all servers. It is committed as type 2 with id -1 although the selector
    // has no such entry current, which is why the parameters and GetCurrentSrc are checked apart.
    m_filter->SetSourceCrvId(-1, true);
    m_filter->SlotUpdateCommittedParams();
    Json::Value params = m_filter->GetFilterParams();
    QCOMPARE(params["evtSrcType"].asInt(), 2);
    QCOMPARE(params["evtSrcId"].asInt(), -1);
    // The selector shows the host's entry meanwhile.
    QCOMPARE(m_filter->GetCurrentSrc().kind, int(BorvSrcInfo::KIND_HOST));
    // With a real server id the two agree again: the parameters send server 3 and the selector
    // stands on it.
    m_filter->SetSourceCrvId(3, true);
    m_filter->SlotUpdateCommittedParams();
    params = m_filter->GetFilterParams();
    QCOMPARE(params["evtSrcType"].asInt(), 2);
    QCOMPARE(params["evtSrcId"].asInt(), 3);
    QCOMPARE(m_filter->GetCurrentSrc().id, 3);
}

void tst_RecFilterSim::sources_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("subId");
    QTest::addColumn<int>("srcType");
    QTest::addColumn<int>("srcId");
    // The type sent equals the kind in each row, but the id sent comes from different fields:
    // kinds 1 and 2 send id, kinds 3 and 6 send subId. The mounted recording with id 0 and subId
    // 61 is sent as 61.
    QTest::newRow("host") << 1 << 0 << 0 << 1 << 0;
    QTest::newRow("recording server") << 2 << 3 << 0 << 2 << 3;
    QTest::newRow("all servers") << 2 << -1 << 0 << 2 << -1;
    QTest::newRow("mounted recording") << 3 << 0 << 61 << 3 << 61;
    QTest::newRow("archiving task") << 6 << 0 << 81 << 6 << 81;
}

void tst_RecFilterSim::sources()
{
    QFETCH(int, kind);
    QFETCH(int, id);
    QFETCH(int, subId);
    m_filter->Reset();
    // Made after the reset, so that the count covers the choice of source alone.
    QSignalSpy changed(m_filter, &RecFilter::SigConditionChange);
    m_filter->UpdateSourceIndex(SourceKey(kind, id, subId), true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_filter->IsDefaultParam());
    const Json::Value params = m_filter->GetFilterParams();
    QTEST(params["evtSrcType"].asInt(), "srcType");
    QTEST(params["evtSrcId"].asInt(), "srcId");
    QCOMPARE(QString::fromStdString(params["includeAllCam"].asString()), QStringLiteral("true"));
    // With all cameras included there must be no list of ids beside the flag.
    QVERIFY(!params.isMember("cameraIds"));
    // An unknown source changes nothing.
    m_filter->UpdateSourceIndex(SourceKey(3, 0, 999), true);
    QCOMPARE(changed.count(), 1);
    // The selection and the parameters both have to survive the unknown source: no second signal,
    // and the same text as before.
    QCOMPARE(Write(m_filter->GetFilterParams()), Write(params));
}

void tst_RecFilterSim::conditions_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // The modes are given as "2,10" and sent as "10,2": the order of the menu decides, not the
    // order in which they were set.
    QTest::newRow("modes in menu order") << "mode" << "2,10" << R"("reason":"10,2")";
    // An empty value means that the test leaves the editor as the reset set it and only ticks the
    // box. The row then still sends a condition, here the default mode 10.
    QTest::newRow("mode at its default") << "mode" << "" << R"("reason":"10")";
    // The value is the index in the combo box, and the number sent differs from it: index 0 sends
    // 2, index 1 sends 1.
    QTest::newRow("locked") << "lock" << "0" << R"("locked":2)";
    QTest::newRow("not locked") << "lock" << "1" << R"("locked":1)";
    QTest::newRow("weekend") << "week" << "0,6" << R"("frequency":"0,6")";
    QTest::newRow("week after the reset") << "week" << "" << R"("frequency":"0")";
    QTest::newRow("bookmark text") << "bookmark" << "Door" << R"("bookmarkKeyword":"Door")";
}

void tst_RecFilterSim::conditions()
{
    QFETCH(QString, row);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    m_filter->Reset();
    BorvFilterWidget *panel = m_filter->GetPanel();
    QWidget *field = nullptr;
    if (row == QLatin1String("mode")) {
        field = m_filter->GetModeField();
        // Skipped for an empty value, so that the row is committed with what the reset left in the
        // editor.
        if (!value.isEmpty()) {
            m_filter->GetModeField()->SetMode(value);
        }
    } else if (row == QLatin1String("lock")) {
        field = m_filter->GetLockComboBox();
        m_filter->GetLockComboBox()->setCurrentIndex(value.toInt());
    } else if (row == QLatin1String("week")) {
        field = m_filter->GetWeekField();
        if (!value.isEmpty()) {
            m_filter->GetWeekField()->SetMode(value);
        }
    } else {
        field = m_filter->GetBookmarkEdit();
        m_filter->GetBookmarkEdit()->setText(value);
    }
    // Setting an editor is not enough; its row counts only with the box ticked. The spy comes
    // after this line, so it sees the commit and not the preparation.
    panel->SetCompCheckBoxCheck(field, true);
    QSignalSpy changed(m_filter, &RecFilter::SigConditionChange);
    Commit();
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_filter->IsDefaultParam());
    const QString params = Write(m_filter->GetFilterParams());
    // Looks for one key and value inside the text because the source and camera keys are sent
    // along with it.
    QVERIFY2(params.contains(expected), qPrintable(params));
    // Leaving the default parameters sends the chosen source.
    QCOMPARE(m_filter->GetFilterParams()["evtSrcType"].asInt(), m_filter->GetCurrentSrc().kind);
    QVERIFY(m_filter->GetCurrentSrc().kind != 0);
    // The row off again: its key goes.
    panel->SetCompCheckBoxCheck(field, false);
    Commit();
    // The part before the first colon is the quoted key, so "frequency":"0,6" is cut to
    // "frequency" with its quotes. Searching for that shows that the key is gone altogether and
    // not merely sent with another value.
    QVERIFY(!Write(m_filter->GetFilterParams()).contains(expected.section(QLatin1Char(':'), 0, 0)));
}

void tst_RecFilterSim::bookmarkMustNotBeEmpty()
{
    m_filter->Reset();
    BorvFilterWidget *panel = m_filter->GetPanel();
    // The row is ticked first because the rule concerns a bookmark condition in use: ticked with
    // no text the whole panel is invalid, and one character makes it valid again.
    panel->SetCompCheckBoxCheck(m_filter->GetBookmarkEdit(), true);
    m_filter->GetBookmarkEdit()->setText(QString());
    QVERIFY(!panel->IsFilterValid());
    m_filter->GetBookmarkEdit()->setText(QStringLiteral("x"));
    QVERIFY(panel->IsFilterValid());
}

void tst_RecFilterSim::dateRangeInServerZone()
{
    TimeInfo *time = GlobalStore::GetTimeInfo();
    // Paris is one hour ahead of UTC on these dates, before its summer time starts, so a local
    // midnight is 23:00 UTC on the day before.
    time->ParseCrvTimeZone(QStringLiteral("Paris"), false);
    m_filter->Reset();
    m_filter->GetDateField()->GetDateFromField()->SetDate(QDate(2024, 3, 1));
    m_filter->GetDateField()->GetDateToField()->SetDate(QDate(2024, 3, 2));
    m_filter->GetPanel()->SetCompCheckBoxCheck(m_filter->GetDateField(), true);
    Commit();
    const Json::Value params = m_filter->GetFilterParams();
    // 2024-02-29 23:00 UTC and 2024-03-02 23:00 UTC: the to-date is included whole.
    QCOMPARE(params["fromTime"].asUInt(), 1709247600u);
    // The end is the midnight after the to-date. The two values lie 172800 seconds apart, which is
    // two whole days for a range from 1 to 2 March.
    QCOMPARE(params["toTime"].asUInt(), 1709420400u);
    const QStringList chip = m_filter->GetDateField()->GetConditionValue();
    QCOMPARE(chip.size(), 1);
    QVERIFY(chip.first().contains(QLatin1Char('-')));
}

void tst_RecFilterSim::timeOfDay_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<qint64>("utcFrom");
    QTest::addColumn<qint64>("utcTo");
    // Local seconds of the day less 28800 for UTC+8: 08:00 is 28800 and becomes 0, 17:00 is 61200
    // and becomes 32400.
    QTest::newRow("08:00 to 17:00 at UTC+8") << 8 * 3600 << 17 * 3600 << qint64(0) << qint64(32400);
    // 06:00 is 21600, which gives -7200 and wraps by a day to 79200, while 09:00 gives 3600. The
    // start is then greater than the end, and that is the expected form of a range across
    // midnight; the two must not be swapped.
    QTest::newRow("06:00 to 09:00 crosses midnight UTC") << 6 * 3600 << 9 * 3600 << qint64(79200) << qint64(3600);
    QTest::newRow("midnight to 00:15") << 0 << 900 << qint64(57600) << qint64(58500);
}

void tst_RecFilterSim::timeOfDay()
{
    QFETCH(int, from);
    QFETCH(int, to);
    m_filter->Reset();
    TimeInDaySelector *field = m_filter->GetTimeField();
    // The times are chosen from the entries of the fields, so each time used in the data rows has
    // to be one that the fields offer.
    SelectTime(field->GetTimeFromField(), from);
    SelectTime(field->GetTimeToField(), to);
    m_filter->GetPanel()->SetCompCheckBoxCheck(field, true);
    Commit();
    const Json::Value params = m_filter->GetFilterParams();
    QFETCH(qint64, utcFrom);
    QFETCH(qint64, utcTo);
    // Cast because QCOMPARE wants the same type on both sides, and the 64-bit type of JsonCpp need
    // not be qint64.
    QCOMPARE(qint64(params["dayRangeFrom"].asInt64()), utcFrom);
    QCOMPARE(qint64(params["dayRangeTo"].asInt64()), utcTo);
}

void tst_RecFilterSim::daylightSavingOfTheZoneInUse()
{
    // A client zone that is in daylight saving now (northern or southern summer).
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One of the two zones is always in daylight saving: Berlin from the end of March to the end
    // of October, Sydney from early October to early April. The test therefore works on any day of
    // the year.
    const QByteArray summer =
        QTimeZone("Europe/Berlin").isDaylightTime(now) ? QByteArray("Europe/Berlin") : QByteArray("Australia/Sydney");
    // Kept to be put back at the end, since the zone belongs to the process and later tests would
    // otherwise run in it.
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", summer);
    // Makes the C library read TZ again; setting the variable alone need not change a zone already
    // in use.
    tzset();
    QVERIFY(QTimeZone::systemTimeZone().isDaylightTime(now));
    // Times read in the server's zone (UTC+8, no daylight saving): the client's summer changes nothing.
    QCOMPARE(RecFilter::DayRangeUtc(8 * 3600, 17 * 3600), (QPair<qint64, qint64>(0, 32400)));
    // Times read in the client's own zone: its summer hour comes off.
    TimeInfo *time = GlobalStore::GetTimeInfo();
    // Switches the shared store to the client's time, so the next call reads the same hours in the
    // zone set above.
    time->SetTimeSource(true);
    // The client's time runs the session's clock difference from the server's (in whole minutes).
    const int standard = (QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::fromSecsSinceEpoch(0, Qt::UTC)) +
                          time->GetTimeDiff()) / 60 * 60;
    // The standard offset is taken at the start of 1970, when neither zone had summer time. With
    // no clock difference, Berlin gives 28800 - 3600 - 3600 = 21600, or 06:00 UTC. Sydney gives
    // 28800 - 36000 - 3600 = -10800; the two added days keep the remainder positive, and it
    // becomes 75600, or 21:00 UTC.
    const qint64 expected = ((8 * 3600 - standard) % 86400 - 3600 + 2 * 86400) % 86400;
    QCOMPARE(RecFilter::DayRangeUtc(8 * 3600, 17 * 3600).first, expected);
    // The time source lives in the shared store, so it is set back along with the zone.
    time->SetTimeSource(false);
    if (previous.isEmpty()) {
        qunsetenv("TZ");
    } else {
        qputenv("TZ", previous);
    }
    tzset();
}

void tst_RecFilterSim::cameraTable()
{
    m_filter->Reset();
    m_filter->UpdateSourceIndex(SourceKey(1, 0, 0), true);
    // Rebuilds the table for the source chosen above. Column 0 of the model holds the tick and
    // column 1 the name, and each camera starts ticked.
    m_filter->SlotUpdateCamTable();
    QStandardItemModel *model = m_filter->GetCamList()->GetItemModel();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        names << model->index(row, 1).data().toString();
        QVERIFY(model->index(row, 0).data().toBool());
    }
    // The host's cameras sorted by name, deleted ones too; "Loading Dock" lacks privilege bit 2.
    QVERIFY(names.contains(QStringLiteral("Lobby")));
    QVERIFY(names.contains(QStringLiteral("Parking Lot")));
    QVERIFY(!names.contains(QStringLiteral("Loading Dock")));
    QStringList sorted = names;
    // The order ignores case, so the expected list is sorted on lower-case names as well.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    QCOMPARE(names, sorted);
    // Applied with every camera unticked: "-1".
    m_filter->GetPanel()->SetCompCheckBoxCheck(m_filter->GetCamList(), true);
    for (int row = 0; row < model->rowCount(); ++row) {
        // Written with the display role because the ticks are read with data(), which uses that
        // role by default.
        model->setData(model->index(row, 0), false, Qt::DisplayRole);
    }
    Commit();
    Json::Value params = m_filter->GetFilterParams();
    QCOMPARE(QString::fromStdString(params["includeAllCam"].asString()), QStringLiteral("false"));
    // No ticked camera must not look like no restriction: the flag is "false" and the list holds
    // "-1" instead of being empty.
    QCOMPARE(QString::fromStdString(params["cameraIds"].asString()), QStringLiteral("-1"));
    // Rows are found by name because the table is sorted by name, not by id. The checks above make
    // sure that both names are there, so indexOf cannot return -1.
    model->setData(model->index(names.indexOf(QStringLiteral("Lobby")), 0), true, Qt::DisplayRole);
    model->setData(model->index(names.indexOf(QStringLiteral("Parking Lot")), 0), true, Qt::DisplayRole);
    Commit();
    params = m_filter->GetFilterParams();
    // Split and searched, so the test does not depend on the order of the ids in the list.
    const QStringList ids = QString::fromStdString(params["cameraIds"].asString()).split(QLatin1Char(','));
    QCOMPARE(ids.size(), 2);
    QVERIFY(ids.contains(QStringLiteral("1")));
    QVERIFY(ids.contains(QStringLiteral("2")));
}

void tst_RecFilterSim::cameraTableRebuiltWhileApplied()
{
    m_filter->Reset();
    m_filter->SlotUpdateCamTable();
    QSignalSpy cleared(m_filter, &RecFilter::SigClearCondition);
    // Not applied: a camera change on the server rebuilds quietly.
    m_filter->SlotUpdateCamTable();
    QCOMPARE(cleared.count(), 0);
    m_filter->GetPanel()->SetCompCheckBoxCheck(m_filter->GetCamList(), true);
    QStandardItemModel *model = m_filter->GetCamList()->GetItemModel();
    // The rest of the test unticks the first camera and needs others to stay ticked, so that the
    // condition is a real selection and not the empty one.
    QVERIFY(model->rowCount() > 1);
    model->setData(model->index(0, 0), false, Qt::DisplayRole);
    Commit();
    m_filter->SlotUpdateCamTable();
    // With the camera row applied, the same call reports once that the condition is cleared and
    // ticks each camera again. The unticked first row must not survive the rebuild.
    QCOMPARE(cleared.count(), 1);
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(model->index(row, 0).data().toBool());
    }
    QVERIFY(m_filter->GetCamList()->IsDefault());
}

void tst_RecFilterSim::labelOptions()
{
    m_filter->Reset();
    QList<RecLabel> labels;
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/recording_labels"));
    for (const Json::Value &json : reply["settings"]["0"]) {
        labels.append(RecLabel(json));
    }
    // The settings hold four labels of which two are expected in the menu below, so the test shows
    // that the others are filtered out.
    QCOMPARE(labels.size(), 4);
    // As the recording list's label button announces its settings.
    m_filter->SlotUpdateLabelOption(labels);
    BorvMultiSelectMenu *menu = m_filter->GetLabelField()->GetMenu();
    QStringList visible;
    for (MultiSelectModeBtn *entry : menu->GetChkBtnList()) {
        if (!entry->isHidden()) {
            visible << QStringLiteral("%1:%2").arg(entry->GetMode()).arg(entry->GetModeStr());
        }
    }
    // Only enabled custom labels have entries; system labels never appear.
    QCOMPARE(visible, (QStringList{QStringLiteral("-1:Loading bay"), QStringLiteral("-2:Night shift")}));
    QVERIFY(m_filter->GetPanel()->GetFilterCheckbox(m_filter->GetLabelField())->isEnabled());
    // Applied with both labels: only custom bits, "systemLabel" always 0.
    m_filter->GetLabelField()->SetMode(QStringLiteral("-1,-2"));
    m_filter->GetPanel()->SetCompCheckBoxCheck(m_filter->GetLabelField(), true);
    Commit();
    const Json::Value params = m_filter->GetFilterParams();
    QCOMPARE(params["labelOper"].asInt(), 1);
    QCOMPARE(params["systemLabel"].asInt(), 0);
    // Entry -1 is custom label 1 and entry -2 is custom label 2. Each label has its own bit, so
    // both together give 1 + 2 = 3.
    QCOMPARE(params["customLabel"].asInt(), 3);
    // An empty label list leaves the row's box disabled.
    m_filter->SlotUpdateLabelOption({});
    QVERIFY(!m_filter->GetPanel()->GetFilterCheckbox(m_filter->GetLabelField())->isEnabled());
}

void tst_RecFilterSim::labelListLosingTheSelection()
{
    m_filter->Reset();
    RecLabel incident(RecLabel::LABEL_CATEG_CUSTOM, 1);
    incident.text = QStringLiteral("Incident");
    m_filter->SlotUpdateLabelOption({incident});
    // The mode of a custom label is its number with a minus sign, so "-1" selects the label made
    // above.
    m_filter->GetLabelField()->SetMode(QStringLiteral("-1"));
    m_filter->GetPanel()->SetCompCheckBoxCheck(m_filter->GetLabelField(), true);
    Commit();
    QVERIFY(m_filter->GetFilterParams().isMember("labelOper"));
    // The chosen label is gone from the list: nothing selected, so the condition goes and is committed.
    QSignalSpy changed(m_filter, &RecFilter::SigConditionChange);
    RecLabel other(RecLabel::LABEL_CATEG_CUSTOM, 2);
    other.text = QStringLiteral("Other");
    // The new list has only label 2, that is mode -2, so nothing matches the selected -1 any more.
    m_filter->SlotUpdateLabelOption({other});
    QVERIFY(!m_filter->GetPanel()->GetFilterCheckbox(m_filter->GetLabelField())->isChecked());
    QVERIFY(!m_filter->GetFilterParams().isMember("labelOper"));
    // At least one signal is asked for, not exactly one, so the test leaves open how many steps
    // the filter takes to drop the condition.
    QVERIFY(changed.count() >= 1);
    // Committing the loss must not bring up the panel, as the user did not open it.
    QVERIFY(m_filter->GetPanel()->isHidden());
}

void tst_RecFilterSim::sourceChanges()
{
    m_filter->Reset();
    QSignalSpy cleared(m_filter, &RecFilter::SigClearCondition);
    m_filter->UpdateSourceIndex(SourceKey(1, 0, 0), true);
    // Each kind of source has its own report: the host answers to a change of servers and ignores
    // a change of mounts, the mounted recording does the opposite. The running count shows both
    // the reports and the silences.
    m_filter->SlotMountChanged();
    QCOMPARE(cleared.count(), 0);
    m_filter->SlotCrvChanged();
    QCOMPARE(cleared.count(), 1);
    m_filter->UpdateSourceIndex(SourceKey(3, 0, 61), true);
    m_filter->SlotCrvChanged();
    QCOMPARE(cleared.count(), 1);
    m_filter->SlotMountChanged();
    QCOMPARE(cleared.count(), 2);
    // The pushed mount-list change of the source store reaches the filter.
    emit GlobalStore::GetSrcList()->SigMntListModified();
    QCOMPARE(cleared.count(), 3);
    // Closing the root chip: back to the defaults.
    m_filter->SlotClearCondition();
    QVERIFY(m_filter->IsDefaultParam());
    QCOMPARE(cleared.count(), 4);
}

void tst_RecFilterSim::fieldDefaults()
{
    // Before any reset the day field holds the whole week; the filter's reset keeps Sunday only.
    DayInWeekSelectField days;
    for (int day = 0; day < 7; ++day) {
        days.MenuAddMode(day, StrTable::StringID(StrTable::event_event_filter_sunday + 0), QString(), QString::number(day));
    }
    days.Setup();
    // All seven days selected are shown as the single word "All" instead of a list of days.
    QCOMPARE(days.GetSelectedModes().size(), 7);
    QCOMPARE(days.GetConditionValue(), QStringList{QStringLiteral("All")});
    m_filter->Reset();
    QCOMPARE(m_filter->GetWeekField()->GetSelectedModes(), QList<int>{0});
    QCOMPARE(m_filter->GetModeField()->GetSelectedModes(), QList<int>{10});
    QCOMPARE(m_filter->GetModeField()->GetConditionValue(), QStringList{QStringLiteral("Advanced Continuous")});
    // The mode field never stays empty.
    m_filter->GetModeField()->SetMode(QList<int>());
    m_filter->GetModeField()->SlotUpdateMultiSelectText();
    QCOMPARE(m_filter->GetModeField()->GetSelectedModes(), QList<int>{10});
    QVERIFY(m_filter->GetModeField()->text().startsWith(QStringLiteral("Adv")));
    // Customize 1 and 2 carry their suffixes.
    m_filter->GetModeField()->SetMode(QStringLiteral("3,4"));
    QCOMPARE(m_filter->GetModeField()->GetConditionValue(),
             (QStringList{QStringLiteral("Customize 1"), QStringLiteral("Customize 2")}));
    // The date range starts today and ends tomorrow on the server's clock.
    DateRangeSelectField *dates = m_filter->GetDateField();
    QCOMPARE(dates->GetDateFromField()->GetDate().daysTo(dates->GetDateToField()->GetDate()), 1);
}

void tst_RecFilterSim::dateFieldsShownWhole()
{
    // Both date fields are at least 32 pixels high and nothing of them (their lower border
    // among it) is cut off by the row they sit in.
    m_button->click();
    BorvFilterWidget *panel = m_filter->GetPanel();
    QTRY_VERIFY(panel->isVisible());
    DateRangeSelectField *dates = m_filter->GetDateField();
    for (BorvDateField *field : {dates->GetDateFromField(), dates->GetDateToField()}) {
        QVERIFY(field->isVisible());
        QVERIFY2(field->height() >= 32, qPrintable(QString::number(field->height())));
        // The visible region is what remains after the parents have clipped the field, in the
        // field's own coordinates. It equals the full rectangle only if no edge is cut.
        QCOMPARE(field->visibleRegion().boundingRect(), field->rect());
    }
    m_button->click();
}

void tst_RecFilterSim::panelMadeOnFirstShow_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("reset") << "reset";
    // No steps at all: the filter is opened in the state its constructor and the source list left
    // it in.
    QTest::newRow("never reset") << "";
    QTest::newRow("server of the category") << "reset,crv3";
    QTest::newRow("mounted recording chosen") << "reset,mount";
    QTest::newRow("archiving task kept") << "reset,arch";
    QTest::newRow("labels before the reset") << "labels,reset";
    QTest::newRow("labels after the reset") << "reset,labels";
    QTest::newRow("cameras changed") << "reset,cameras";
}

void tst_RecFilterSim::panelMadeOnFirstShow()
{
    QFETCH(QString, steps);
    RecLabel incident(RecLabel::LABEL_CATEG_CUSTOM, 1);
    incident.text = QStringLiteral("Incident");
    // One filter whose panel is made at once, one whose panel waits for its button.
    auto *shownButton = new BorvFilterButton(m_dialog);
    auto *lazyButton = new BorvFilterButton(m_dialog);
    auto *shown = new RecFilter(m_dialog, shownButton);
    auto *lazy = new RecFilter(m_dialog, lazyButton);
    // Asking for the panel makes it, so this filter takes each step with its rows in place, while
    // the other can only remember the steps until its panel is made.
    shown->GetPanel();
    for (RecFilter *filter : {shown, lazy}) {
        filter->GetSrcComboBox()->SlotUpdateSourceList();
        ApplySteps(filter, steps, incident);
    }
    // The steps themselves must not make the panel, and the parameters compared next have to be
    // right without it.
    QVERIFY(!lazy->IsPanelMade());
    QCOMPARE(Write(lazy->GetFilterParams()), Write(shown->GetFilterParams()));
    QCOMPARE(lazy->IsDefaultParam(), shown->IsDefaultParam());
    QCOMPARE(lazy->GetCurrentSrc().kind, shown->GetCurrentSrc().kind);
    // The chips of the committed filter, as the list draws them after a load.
    BorvConditionBar shownBar(m_dialog);
    BorvConditionBar lazyBar(m_dialog);
    shown->SetConditionBtns(&shownBar);
    lazy->SetConditionBtns(&lazyBar);
    QCOMPARE(Chips(&lazyBar), Chips(&shownBar));
    // A chip to draw needs the panel; none leaves it unmade.
    QCOMPARE(lazy->IsPanelMade(), !shownBar.IsEmpty());
    // The user opens the filter: the panel shows the same rows.
    lazyButton->setChecked(true);
    QVERIFY(lazy->IsPanelMade());
    QVERIFY(lazy->GetPanel()->isVisible());
    QCOMPARE(PanelRows(lazy), PanelRows(shown));
    lazyButton->setChecked(false);
    QVERIFY(lazy->GetPanel()->isHidden());
    // Opening and closing without OK must leave the committed parameters alone.
    QCOMPARE(Write(lazy->GetFilterParams()), Write(shown->GetFilterParams()));
    delete lazy;
    delete shown;
    delete lazyButton;
    delete shownButton;
}

void tst_RecFilterSim::committedRowsReadBackOnReopen()
{
    m_filter->Reset();
    // Reset does not make the panel, so the button below makes it and the whole course runs as it
    // does for a user.
    QVERIFY(!m_filter->IsPanelMade());
    QSignalSpy changed(m_filter, &RecFilter::SigConditionChange);
    m_button->setChecked(true);
    BorvFilterWidget *panel = m_filter->GetPanel();
    QVERIFY(panel->isVisible());
    panel->SetCompCheckBoxCheck(m_filter->GetModeField(), true);
    m_filter->GetModeField()->SetMode(QStringLiteral("2,10"));
    panel->SetCompCheckBoxCheck(m_filter->GetBookmarkEdit(), true);
    m_filter->GetBookmarkEdit()->setText(QStringLiteral("Door"));
    // OK does four things that are checked next: it commits, hides the panel, releases the button
    // and sends one signal for both rows together.
    panel->GetOkButton()->click();
    QVERIFY(panel->isHidden());
    QVERIFY(!m_button->isChecked());
    QCOMPARE(changed.count(), 1);
    const QString committed = Write(m_filter->GetFilterParams());
    QVERIFY2(committed.contains(QLatin1String(R"("reason":"10,2")")), qPrintable(committed));
    QVERIFY2(committed.contains(QLatin1String(R"("bookmarkKeyword":"Door")")), qPrintable(committed));
    // Edits left without OK go when the panel closes.
    m_button->setChecked(true);
    m_filter->GetBookmarkEdit()->setText(QStringLiteral("Gate"));
    // One row is edited and another switched off, so both the text and the tick have to be
    // restored.
    panel->SetCompCheckBoxCheck(m_filter->GetModeField(), false);
    m_button->setChecked(false);
    // Opened again, it shows what was committed.
    m_button->setChecked(true);
    // It is the same panel object as before, so the rows were read back into it and not merely
    // made new from the committed values.
    QCOMPARE(m_filter->GetPanel(), panel);
    QVERIFY(panel->GetFilterCheckbox(m_filter->GetModeField())->isChecked());
    QCOMPARE(m_filter->GetModeField()->GetSelectedModes(), (QList<int>{10, 2}));
    QVERIFY(panel->GetFilterCheckbox(m_filter->GetBookmarkEdit())->isChecked());
    QCOMPARE(m_filter->GetBookmarkEdit()->text(), QStringLiteral("Door"));
    QCOMPARE(Write(m_filter->GetFilterParams()), committed);
    // Still the one signal from OK: dropping edits and reading rows back must not look like a
    // change of conditions.
    QCOMPARE(changed.count(), 1);
    m_button->setChecked(false);
}

void tst_RecFilterSim::filterOutOfAnyWindow_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("opened by its button") << "reset" << true;
    // Here GetModeField makes the panel before the button is used, so the panel exists for a while
    // without being shown.
    QTest::newRow("made by a row getter, then opened") << "reset" << false;
    QTest::newRow("never reset") << "" << true;
    QTest::newRow("server of the category") << "reset,crv3" << true;
    QTest::newRow("mounted recording chosen") << "reset,mount" << true;
    QTest::newRow("archiving task kept, selector disabled") << "reset,arch" << true;
}

void tst_RecFilterSim::filterOutOfAnyWindow()
{
    QFETCH(QString, steps);
    QFETCH(bool, byButton);
    RecLabel incident(RecLabel::LABEL_CATEG_CUSTOM, 1);
    incident.text = QStringLiteral("Incident");
    // The recording list keeps its filter (never shown) out of any window, so that the source
    // selector it holds is first styled in the panel that takes it; the panel must then show
    // what the panel of a filter made in the window shows.
    auto *inButton = new BorvFilterButton(m_dialog);
    auto *outButton = new BorvFilterButton(m_dialog);
    auto *in = new RecFilter(m_dialog, inButton);
    // Without a parent the filter belongs to no window. It is otherwise treated exactly like its
    // twin, so a difference below comes from that alone.
    auto *out = new RecFilter(nullptr, outButton);
    for (RecFilter *filter : {in, out}) {
        filter->GetSrcComboBox()->SlotUpdateSourceList();
        ApplySteps(filter, steps, incident);
        if (!byButton) {
            filter->GetModeField();
        }
    }
    inButton->setChecked(true);
    outButton->setChecked(true);
    BorvFilterWidget *inPanel = in->GetPanel();
    BorvFilterWidget *outPanel = out->GetPanel();
    QTRY_VERIFY(outPanel->isVisible());
    QVERIFY(inPanel->isVisible());
    BorvSrcComboBox *inSource = in->GetSrcComboBox();
    BorvSrcComboBox *outSource = out->GetSrcComboBox();
    QVERIFY(outSource->isVisible());
    // The selector has to have moved into the window of the panel; left with its filter it would
    // have no place on the screen.
    QCOMPARE(outSource->window(), outPanel->window());
    QCOMPARE(outSource->isEnabled(), inSource->isEnabled());
    // Font, palette and geometry are compared before the pictures so that a difference is named by
    // its cause. The pictures then catch whatever these properties do not cover.
    QCOMPARE(outSource->font(), inSource->font());
    QCOMPARE(outSource->palette(), inSource->palette());
    QCOMPARE(outSource->geometry(), inSource->geometry());
    QCOMPARE(outSource->grab().toImage(), inSource->grab().toImage());
    QCOMPARE(outPanel->grab().toImage(), inPanel->grab().toImage());
    QCOMPARE(PanelRows(out), PanelRows(in));
    QCOMPARE(Write(out->GetFilterParams()), Write(in->GetFilterParams()));
    inButton->setChecked(false);
    outButton->setChecked(false);
    // The list deletes its filter first, then the button bar with the panel and its selector.
    delete out;
    // The button must still exist while its filter is deleted, so each pair goes in this order, as
    // in cleanup.
    delete outButton;
    delete in;
    delete inButton;
}

QTEST_MAIN(tst_RecFilterSim)
#include "tst_RecFilterSim.moc"
