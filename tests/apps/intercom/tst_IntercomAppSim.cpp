// The intercom app, its call log and archive page, the audio pattern lister and the intercom
// settings page. Without the simulator: the request filter and a date's narrowing, the retried
// recording lookup, the report size, the archive reply and save body, the pattern list reply,
// and the settings page's state keys, dirty rule and remembered duration. Against the
// simulator's intercom camera 9: one window per server and camera, the log paged, filtered and
// cleared (a refused clear shown), the button states by records, filter and privileges, pushes
// coalesced into one silent reload, a call played (and the lookup given up after its retries),
// the archive settings loaded and saved, and the Intercom tab of Edit Camera filled by the
// commands with the listed patterns.

#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/editor/intercom/IntercomFilter.h"
#include "apps/camera/editor/intercom/IntercomLogWidget.h"
#include "apps/camera/webapi/AudioPatternLister.h"
#include "apps/intercom/IntercomApp.h"
#include "apps/intercom/IntercomArchWidget.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvSessionData.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/intercom/IntercomUtils.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace tst_IntercomAppSim_ {

// The parse result is not looked at, so a malformed literal surfaces only later, in the comparison
// that uses the value. The text "null" gives a null value, which the narrowing rows use for "no
// date chosen".
Json::Value JsonOf(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Comparisons go through this writer on both sides: object members come out sorted by key, so
// neither the member order nor the spacing of the literals matters, while a type difference such
// as 1 against true still shows.
QString TextOf(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value));
}

// Name and display name are the same text, and members not set here keep the defaults of
// AudioPatternData. The length is a parameter so that two patterns with one name can still be told
// apart.
AudioPatternData Pattern(int id, const QString &name, bool isDefault, int length = 5)
{
    AudioPatternData pattern;
    pattern.id = id;
    pattern.name = name;
    pattern.displayName = name;
    pattern.isDefault = isDefault;
    pattern.length = length;
    return pattern;
}

}  // namespace tst_IntercomAppSim_

using namespace tst_IntercomAppSim_;

// One simulator and one temporary home serve the whole run, while the sign-in, the main dialog and
// the window manager are made anew around each test function and each data row. A test therefore
// finds its own windows only, and leaves their removal to cleanup(), which also runs after a
// failed check.
class tst_IntercomAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Rules.
    void filterAndNarrowing_data();
    // Qt Test pairs this slot by name with the one ending in _data and runs it once for each row
    // added there, so the two must be renamed together.
    void filterAndNarrowing();
    void retriedLookupParams();
    void reportSize_data();
    void reportSize();
    void archiveReply_data();
    void archiveReply();
    void patternReply_data();
    void patternReply();
    void settingsPageStateAndDirty();
    void settingsPageSameNamedPatterns();

    // Against the simulator.
    void oneWindowPerServerAndCamera();
    void logPagedFilteredCleared();
    void filterPanelBuiltOnFirstOpening();
    void reportDownloaded();
    void buttonsByPrivileges_data();
    void buttonsByPrivileges();
    void pushesCoalesced();
    void callPlayedOrGivenUp();
    void archiveLoadedAndSaved();
    void settingsTabFilledByTheCommands();

private:
    // The defaults are the camera that most of the simulator tests use. The result is null when
    // the window, its rows or the end of its loading does not come in time, so callers put the
    // call inside QVERIFY.
    IntercomApp *OpenLog(int serverId = 0, int camId = 9);
    bool Idle();
    QList<Json::Value> Calls(const char *method, const char *api = "BORV.Vantory.Camera.Intercom");

    // Holds the configuration, the settings and the downloads of the run, and is removed together
    // with the test object.
    QTemporaryDir m_home;
    SimServer m_sim;
    // Owned by the fixture: init() creates it, and cleanup() deletes it after the windows that
    // were opened on it.
    FakeMainDialog *m_dialog = nullptr;
    // A guarded pointer, because the window can be deleted by a test or by cleanup() while this
    // member still refers to it; it then reads as null.
    QPointer<IntercomApp> m_app;
    // Filled only by the test of the Intercom tab. For the other tests it stays null, and deleting
    // null in cleanup() does nothing.
    QPointer<FullCameraEdit> m_editor;
};

void tst_IntercomAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The paths are redirected before anything reads settings. QSettings::setPath does not affect
    // objects that already exist, so a later call would leave earlier ones on the user's own
    // files.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    // A failure here ends initTestCase, and Qt Test then skips the test functions instead of
    // letting each of them time out against a missing server.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    // Reports go to a folder of the test's own, without asking.
    ClientSettings settings;
    // The location and the "ask" flag are saved before the download manager is created, and the
    // folder exists before the first report is written. A question about the location would leave
    // the report test waiting for an answer.
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
}

void tst_IntercomAppSim::cleanupTestCase()
{
    // The parts that send requests or listen to the server go first and the simulator stops last,
    // so they do not see their server disappear.
    FileDownloadMgr::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Qt Test calls this before each data row as well, so a row cannot inherit privileges, windows or
// records from the row before it.
void tst_IntercomAppSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    // Brings the simulator's records back. buttonsByPrivileges depends on this: each of its rows
    // clears the log, and the next one again expects 70 records.
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory is installed and the apps are registered before the window manager is told to
    // activate what is pending, and the tests open windows only after that.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Tears down in the reverse direction of use: message boxes, editor and app windows first, then
// the services behind them, and the dialog last.
void tst_IntercomAppSim::cleanup()
{
    DropMsgBoxes();
    delete m_editor;
    for (IntercomApp *app : IntercomApp::GetIntercomAppList()) {
        delete app;
    }
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Objects given to deleteLater() are normally destroyed by a running event loop. Sending the
    // deferred deletes here destroys them now, so none lives on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keeps the order of the simulator's log, so last() is the most recent matching request. Requests
// logged with another outcome than "answered" are left out, which matters wherever a test counts
// calls. An entry lacking one of the members reads as an empty string there and does not match.
QList<Json::Value> tst_IntercomAppSim::Calls(const char *method, const char *api)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method &&
            entry["outcome"].asString() == "answered")
            out << entry;
    }
    return out;
}

bool tst_IntercomAppSim::Idle()
{
    // The guarded pointer is tested again on each poll, because events run in between and can
    // delete the window. With no window the wait runs out and the result is false.
    return QTest::qWaitFor([this] { return m_app && !m_app->IsMasking(); }, kWaitMs);
}

// Opens the window through the same static call the application offers, then finds it again by
// server and camera. It suits only a camera with records: with an empty log the wait for the first
// row would time out and give null.
IntercomApp *tst_IntercomAppSim::OpenLog(int serverId, int camId)
{
    IntercomApp::OpenIntercomApp(m_dialog, serverId, camId, QStringLiteral("Front Intercom"));
    m_app = IntercomApp::GetIntercomApp(serverId, camId);
    if (!m_app)
        return nullptr;
    // The log page is fetched once and its model on each poll, since the model may not be there
    // yet right after opening.
    IntercomLogWidget *log = m_app->GetLogPage();
    if (!QTest::qWaitFor([log] { return log->GetModel() && log->GetModel()->rowCount() > 0; }, kWaitMs))
        return nullptr;
    // Rows in the model do not by themselves mean that loading has ended, so the mask has to be
    // gone too before a test starts clicking.
    return Idle() ? m_app.data() : nullptr;
}

// ---- Rules ----

void tst_IntercomAppSim::filterAndNarrowing_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("expected");

    // The entry covers one day: from_end minus from_start is 86400 seconds. The rows below use it
    // to cut the time range of the committed filter.
    const QString day = R"({"id":"2024/01/01","entry":"2024/01/01","from_start":1704067200,"from_end":1704153600})";
    // The entry for all dates carries no range, so the From of 100 goes through untouched. Only
    // "start" is added, here 0 for page 0.
    QTest::newRow("all dates: the filter as it is")
        << R"({"blTimeFrom":true,"filterTimeFrom":100,"textTimeFrom":100,"blTimeTo":false,"blEvent":false})" << 0
        << R"({"id":"!","entry":"-1"})" << false
        << R"({"blEvent":false,"blTimeFrom":true,"blTimeTo":false,"filterTimeFrom":100,"start":0,"textTimeFrom":100})";
    // Pages count from 0 and hold 50 records, so page 2 gives start 100. The null entry narrows
    // nothing.
    QTest::newRow("only the doorbell, page 2")
        << R"({"blTimeFrom":false,"blTimeTo":false,"blEvent":true,"filterEvent":4,"textEvent":2})" << 2 << "null"
        << false << R"({"blEvent":true,"blTimeFrom":false,"blTimeTo":false,"filterEvent":4,"start":100,"textEvent":2})";
    // The later of the two starts wins: 1704067200 beats 100. The day's end becomes the To
    // although blTimeTo stays false, because the flags mirror the panel and not the narrowing.
    // textTimeFrom was not given and is not invented.
    QTest::newRow("a day narrows an earlier From")
        << R"({"blTimeFrom":true,"filterTimeFrom":100,"blTimeTo":false,"blEvent":false})" << 0 << day << false
        << R"({"blEvent":false,"blTimeFrom":true,"blTimeTo":false,"filterTimeFrom":1704067200,"filterTimeTo":1704153600,"start":0})";
    // The earlier of the two ends wins: 1704100000 lies before 1704153600. The missing From is
    // taken from the day.
    QTest::newRow("a later To inside the day wins")
        << R"({"blTimeFrom":false,"blTimeTo":true,"filterTimeTo":1704100000,"blEvent":false})" << 0 << day << false
        << R"({"blEvent":false,"blTimeFrom":false,"blTimeTo":true,"filterTimeFrom":1704067200,"filterTimeTo":1704100000,"start":0})";
    // With the last argument true the day is left out altogether and no time bounds appear, but
    // the page still counts: page 1 gives start 50.
    QTest::newRow("all records ignore the day")
        << R"({"blTimeFrom":false,"blTimeTo":false,"blEvent":false})" << 1 << day << true
        << R"({"blEvent":false,"blTimeFrom":false,"blTimeTo":false,"start":50})";
}

void tst_IntercomAppSim::filterAndNarrowing()
{
    QFETCH(QString, committed);
    QFETCH(int, page);
    QFETCH(QString, entry);
    QFETCH(bool, all);
    QFETCH(QString, expected);
    const Json::Value params = IntercomLogWidget::BuildFilterParams(JsonOf(committed), page, JsonOf(entry), all);
    QCOMPARE(TextOf(params), TextOf(JsonOf(expected)));
}

void tst_IntercomAppSim::retriedLookupParams()
{
    // The second form of the request renames fromTime and toTime to From_Time and To_Time, drops
    // getTimeOverlapped, adds recording 1 and passes the other members on. callPlayedOrGivenUp
    // recognises a retry by that added member.
    const Json::Value retry = IntercomLogWidget::RetryRecordingParams(
        JsonOf(R"({"cameraIds":"9","fromTime":1704096060,"toTime":1704096060,"getTimeOverlapped":true,"limit":50})"));
    QCOMPARE(TextOf(retry), TextOf(JsonOf(
        R"({"From_Time":1704096060,"To_Time":1704096060,"cameraIds":"9","limit":50,"recording":1})")));
    // Missing or mistyped times become 0.
    QCOMPARE(TextOf(IntercomLogWidget::RetryRecordingParams(JsonOf(R"({"fromTime":"x"})"))),
             TextOf(JsonOf(R"({"From_Time":0,"To_Time":0,"recording":1})")));
}

// The rows fit 10.24 bytes a record, rounded down: 3 records give 30.72 and so 30. The last row
// passes the range of a 32-bit integer, so the product has to be computed in 64 bits.
void tst_IntercomAppSim::reportSize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("3") << 3 << qint64(30);
    QTest::newRow("0") << 0 << qint64(0);
    QTest::newRow("many") << 2000000000 << qint64(20480000000);
}

void tst_IntercomAppSim::reportSize()
{
    QFETCH(int, count);
    QFETCH(qint64, bytes);
    QCOMPARE(IntercomLogWidget::ReportSize(count), bytes);
}

// Each member falls back on its own: 90 days, limit off, 100000 records. One missing or mistyped
// member does not disturb the others.
void tst_IntercomAppSim::archiveReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<int>("number");
    QTest::newRow("full") << R"({"kept_days":30,"limit_by_num":true,"num_limit":10000})" << 30 << true << 10000;
    QTest::newRow("no num_limit") << R"({"kept_days":30})" << 30 << false << 100000;
    // The number is taken although the days are missing and the limit is off, so what the server
    // has stored is still there to show.
    QTest::newRow("no kept_days") << R"({"num_limit":10000000})" << 90 << false << 10000000;
    // Types are not converted: the text "30" does not become 30 and "yes" does not become true.
    // Even a list holding a number counts as no number.
    QTest::newRow("mistyped") << R"({"kept_days":"30","limit_by_num":"yes","num_limit":[1]})" << 90 << false << 100000;
    QTest::newRow("no object") << "[]" << 90 << false << 100000;
}

void tst_IntercomAppSim::archiveReply()
{
    QFETCH(QString, reply);
    QFETCH(int, days);
    QFETCH(bool, limit);
    QFETCH(int, number);
    const IntercomArchWidget::ArchSetting setting = IntercomArchWidget::ReadArchSetting(JsonOf(reply));
    QCOMPARE(setting.keptDays, days);
    QCOMPARE(setting.limitByNum, limit);
    QCOMPARE(setting.numLimit, number);
}

void tst_IntercomAppSim::patternReply_data()
{
    QTest::addColumn<QString>("reply");
    // Each expected pattern is one line of six fields separated by blanks, so a mismatch prints as
    // readable text. An empty name is written as an underscore.
    QTest::addColumn<QStringList>("patterns");  // "id name default length fmt valid"

    // The second element shows the defaults: a missing isDefault counts as true, the length is 0
    // and the format is .mp3. With length 0 the pattern is not valid although it has an id.
    QTest::newRow("full and bare") << R"({"audioPattern":[{"id":4,"name":"Bell","isDefault":true,"length":5,
        "fmt":".wav","desc":"d"},{"id":31,"name":"Door Chime"}]})"
                                   << QStringList{"4 Bell 1 5 .wav 1", "31 Door_Chime 1 0 .mp3 0"};
    // Both elements have a length but the id 0, and neither is valid. An explicit false for
    // isDefault is kept.
    QTest::newRow("not default, no id") << R"({"audioPattern":[{"name":"Quiet","isDefault":false,"length":4},
        {"id":0,"name":"x","length":3}]})" << QStringList{"0 Quiet 0 4 .mp3 0", "0 x 1 3 .mp3 0"};
    // Mistyped members act like missing ones: the id becomes 0, the name empty and isDefault true.
    // Only the length of 5 survives, and without an id the pattern is not valid.
    QTest::newRow("mistyped members") << R"({"audioPattern":[{"id":"4","name":7,"isDefault":"no","length":5}]})"
                                      << QStringList{"0 _ 1 5 .mp3 0"};
    // Elements that are no objects are not skipped. Each yields a pattern made of defaults, so the
    // list keeps the length of the reply.
    QTest::newRow("elements no objects") << R"({"audioPattern":[1,"x",null]})"
                                         << QStringList{"0 _ 1 0 .mp3 0", "0 _ 1 0 .mp3 0", "0 _ 1 0 .mp3 0"};
    QTest::newRow("no array") << R"({"audioPattern":{"id":4}})" << QStringList{};
    QTest::newRow("missing") << "{}" << QStringList{};
}

void tst_IntercomAppSim::patternReply()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, patterns);
    QList<AudioPatternData> list;
    // The server id is not part of the reply; the caller passes it, and it must end up on each
    // pattern.
    AudioPatternLister::ParsePatternList(list, JsonOf(reply), 3);
    QStringList got;
    for (const AudioPatternData &p : list) {
        QCOMPARE(p.serverId, 3);
        // Blanks inside a name become underscores, because a blank separates the fields: "Door
        // Chime" has to stay one field.
        got << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(p.id)
                   .arg(p.name.isEmpty() ? QStringLiteral("_") : QString(p.name).replace(' ', '_'))
                   .arg(p.isDefault ? 1 : 0)
                   .arg(p.length)
                   .arg(p.fmt)
                   .arg(p.IsValid() ? 1 : 0);
    }
    QCOMPARE(got, patterns);
}

void tst_IntercomAppSim::settingsPageStateAndDirty()
{
    IntercomEdit page(nullptr);
    // Not built: no editors, nothing to show or hide.
    for (int idx = EDITOR_IDX_DOOR_LOCK; idx <= EDITOR_IDX_CALLING_DURATION; ++idx)
        QVERIFY(!page.GetEditor(CAMERA_EDITOR_IDX(idx)));
    // Must be harmless while the editor does not exist yet, and a page that was never built has
    // nothing to save.
    page.SetEditorVisible(EDITOR_IDX_DOOR_LOCK, false);
    QVERIFY(!page.IsDirty());
    page.InitUi();
    auto *lock = qobject_cast<BorvComboBox *>(page.GetEditor(EDITOR_IDX_DOOR_LOCK));
    auto *access = qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_ACCESS_DURATION));
    auto *notify = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_CALLING_NOTIFY));
    auto *pattern = qobject_cast<BorvWidgetCombo *>(page.GetEditor(EDITOR_IDX_CALLING_PATTERN));
    auto *duration = qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_CALLING_DURATION));
    // A qobject_cast gives null both for a missing editor and for one of another class, so this
    // one check covers both before the pointers are used.
    QVERIFY(lock && access && notify && pattern && duration);
    // The number beside each text is the item data that the exported state carries. The first item
    // added to an empty combo box becomes the current one, so the lock starts at 1.
    lock->addItem(QStringLiteral("Relay 1"), 1);
    lock->addItem(QStringLiteral("Relay 2"), 2);
    page.SlotAudioPatternListed(QString(), {Pattern(4, QStringLiteral("Bell"), true), Pattern(9, QStringLiteral("Hidden"), false)});
    // "None", a separator, then only the default pattern.
    QCOMPARE(pattern->GetText(0), QStringLiteral("None"));
    // The second argument is what comes back when nothing matches. Pattern 9 is not a default one
    // and was left out of the list, so the result is -1.
    QCOMPARE(pattern->SelectByText(QStringLiteral("Hidden"), -1), -1);
    QVERIFY(pattern->SelectByData(4, -1) >= 0);
    access->setText(QStringLiteral("12"));
    notify->setChecked(true);
    duration->setText(QStringLiteral("20"));
    // Sets the baseline only now that the editors are filled. The dirty checks below compare
    // against lock 1, access 12, notification on, pattern 4 and duration 20.
    page.SaveOriginalState();
    QVERIFY(!page.IsDirty());
    QHash<QString, QVariant> state = page.ExportState();
    QCOMPARE(state.value(QStringLiteral("doorLock")).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("acsDuration")).toString(), QStringLiteral("12"));
    QCOMPARE(state.value(QStringLiteral("enableCallingNotify")).toBool(), true);
    QCOMPARE(state.value(QStringLiteral("callingNotifyAudioPatternId")).toInt(), 4);
    QCOMPARE(state.value(QStringLiteral("callingNotifyAudioDuration")).toInt(), 20);

    // Notifications on: pattern and duration count.
    duration->setText(QStringLiteral("21"));
    QVERIFY(page.IsDirty());
    duration->setText(QStringLiteral("20"));
    // "None" is an ordinary entry with the data 0, so choosing it is a change from 4 and exports
    // as 0.
    pattern->SelectByData(0, -1);
    QVERIFY(page.IsDirty());
    QCOMPARE(page.ExportState().value(QStringLiteral("callingNotifyAudioPatternId")).toInt(), 0);
    pattern->SelectByData(4, -1);
    QVERIFY(!page.IsDirty());

    // Off: "--" shown, the duration remembered across a dirty check, pattern no longer counts.
    notify->setChecked(false);
    QCOMPARE(duration->text(), QStringLiteral("--"));
    // Both editors that depend on the notification are locked with it, so what they held can come
    // back only when it is switched on again.
    QVERIFY(!duration->isEnabled() && !pattern->isEnabled());
    QVERIFY(page.IsDirty());  // the switch itself
    pattern->SelectByData(0, -1);
    // The export gives the remembered 20 and not what the field shows: "--" read as a number would
    // be 0. The dirty check just before must not have overwritten the memory either.
    QCOMPARE(page.ExportState().value(QStringLiteral("callingNotifyAudioDuration")).toInt(), 20);
    notify->setChecked(true);
    QCOMPARE(duration->text(), QStringLiteral("20"));
    QVERIFY(page.IsDirty());  // the pattern changed while off counts again
    pattern->SelectByData(4, -1);
    // With the switch, the duration and the pattern back at their starting values the page is
    // clean, so dirtiness is a comparison of states and not a flag that sticks after the first
    // edit.
    QVERIFY(!page.IsDirty());

    // Another editor changed: dirty; an access duration outside 1..1000 locks the page.
    lock->setCurrentIndex(1);
    QVERIFY(page.IsDirty());
    // 1001 is the first value above the range and 1000 the last one inside it, so the pair fixes
    // the upper bound exactly.
    access->setText(QStringLiteral("1001"));
    QVERIFY(page.IsLocked());
    access->setText(QStringLiteral("1000"));
    QVERIFY(!page.IsLocked());
}

void tst_IntercomAppSim::settingsPageSameNamedPatterns()
{
    IntercomEdit page(nullptr);
    page.InitUi();
    auto *pattern = qobject_cast<BorvWidgetCombo *>(page.GetEditor(EDITOR_IDX_CALLING_PATTERN));
    auto *notify = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_CALLING_NOTIFY));
    // Only the ids 31 and 32 and the lengths 5 and 9 tell these patterns apart. A lookup by name
    // would find the first one for both.
    page.SlotAudioPatternListed(QString(), {Pattern(31, QStringLiteral("Door Chime"), true),
                                            Pattern(32, QStringLiteral("Door Chime"), true, 9)});
    notify->setChecked(true);
    // The second of two same-named patterns saves and plays its own id.
    QVERIFY(pattern->SelectByData(32, -1) >= 0);
    QCOMPARE(page.ExportState().value(QStringLiteral("callingNotifyAudioPatternId")).toInt(), 32);
    // A length of 9 proves that pattern 32 was found; its namesake has 5.
    QCOMPARE(page.FindPatternDataById(pattern->GetCurrentData().toInt()).length, 9);
    // A failed list keeps what the page had and says why.
    page.SlotAudioPatternListed(QStringLiteral("The server is busy."), {});
    // The error text decides: the empty list that comes with it must not replace the two patterns
    // already there.
    QCOMPARE(page.GetPatterns().size(), 2);
    // The message does not have to be on screen when the slot returns, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), kWaitMs);
    // Play of "None" finds no pattern: the button does not stay checked.
    pattern->SelectByData(0, -1);
    // A click on a disabled button does nothing, and the check below would then pass without Play
    // having run.
    page.GetPlayButton()->setEnabled(true);
    page.GetPlayButton()->click();
    QVERIFY(!page.GetPlayButton()->isChecked());
}

// ---- Against the simulator ----

void tst_IntercomAppSim::oneWindowPerServerAndCamera()
{
    QVERIFY(OpenLog(0, 9));
    // m_app stays on the first window for the rest of the test; the second one is held in a local
    // pointer and left to the deferred delete after it closes.
    IntercomApp *first = m_app;
    QCOMPARE(first->GetAppTitle(), QStringLiteral("Intercom Access Log - Front Intercom"));
    // The same id on another server is another camera.
    IntercomApp::OpenIntercomApp(m_dialog, 3, 9, QStringLiteral("Other"));
    QCOMPARE(IntercomApp::GetIntercomAppList().size(), 2);
    IntercomApp *second = IntercomApp::GetIntercomApp(3, 9);
    QVERIFY(second && second != first);
    // Opening again raises the first window, which keeps its data.
    IntercomApp::OpenIntercomApp(m_dialog, 0, 9, QStringLiteral("Renamed"));
    QCOMPARE(IntercomApp::GetIntercomAppList().size(), 2);
    // The name given when reopening is ignored: the title remains the one from the first opening.
    QCOMPARE(first->GetAppTitle(), QStringLiteral("Intercom Access Log - Front Intercom"));
    // A closed window leaves the list.
    second->SlotClose();
    // Closing may only schedule the deletion, so the deferred deletes are sent before the list is
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE_WITH_TIMEOUT(IntercomApp::GetIntercomAppList().size(), 1, kWaitMs);
}

// The whole log as a report: the download manager asks the camera's log and writes the page.
void tst_IntercomAppSim::reportDownloaded()
{
    QVERIFY(OpenLog());
    IntercomLogWidget *log = m_app->GetLogPage();
    log->SlotDownloadAll();
    const QString path = m_home.filePath(QStringLiteral("downloads/vtry_intercomlog.html"));
    // The file can exist before its content has been written, so a size above 0 is waited for as
    // well.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path) && QFileInfo(path).size() > 0, kWaitMs);
    const QList<Json::Value> calls = Calls("DownloadLog");
    // Exactly one request for the whole log, although the window shows it in pages.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first()["params"]["cameraId"].asInt(), 9);
    QFile report(path);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.readAll().contains("<table"));
}

void tst_IntercomAppSim::logPagedFilteredCleared()
{
    QVERIFY(OpenLog());
    IntercomLogWidget *log = m_app->GetLogPage();
    // The log has 70 records and a page holds 50, so the model has 50 rows while the total says
    // 70.
    QCOMPARE(log->GetModel()->rowCount(), 50);
    QCOMPARE(log->GetTotalCount(), 70);
    QCOMPARE(Calls("EnumLog").last()["params"]["cameraId"].asInt(), 9);
    // Page 2 holds the rest.
    log->GetPage()->SetCurrentPage(1);
    log->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
    // The second page starts at record 50 and holds the remaining 70 - 50 = 20.
    QTRY_COMPARE_WITH_TIMEOUT(log->GetModel()->rowCount(), 20, kWaitMs);
    QCOMPARE(Calls("EnumLog").last()["params"]["start"].asInt(), 50);

    // The doorbell only: the request carries the filter, the condition bar shows, texts change.
    IntercomFilter *filter = log->GetFilter();
    filter->GetFilterCheckbox(filter->GetEventField())->setChecked(true);
    filter->GetEventField()->setCurrentIndex(1);
    // The choice in the panel is committed first, then the change is announced, because the
    // request is built from the committed parameters and not from what the panel happens to show.
    filter->SlotUpdateCommittedParams();
    log->SlotFilterChange();
    // The conditions are tested from left to right, so Idle(), which waits on its own, is reached
    // only once the filter is applied and the new total has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(log->IsFilterApplied() && log->GetTotalCount() == 22 && Idle(), kWaitMs);
    const Json::Value sent = Calls("EnumLog").last()["params"];
    QCOMPARE(sent["filterEvent"].asInt(), 4);
    QCOMPARE(sent["textEvent"].asInt(), 2);
    // A field that is not ticked still sends its flag as false, but its value is left out.
    QVERIFY(sent["blEvent"].asBool() && !sent["blTimeFrom"].asBool() && !sent.isMember("filterTimeFrom"));
    for (int row = 0; row < log->GetModel()->rowCount(); ++row)
        QCOMPARE(log->GetModel()->index(row, 0).data(IntercomUtils::ROLE_TYPE).toInt(), 4);
    QCOMPARE(qobject_cast<QPushButton *>(log->GetControl(QStringLiteral("clearAll")))->text(),
             QStringLiteral("Clear filtered items"));
    QCOMPARE(qobject_cast<QPushButton *>(log->GetControl(QStringLiteral("reportAll")))->text(),
             QStringLiteral("Generate report for filtered items"));

    // A refused clear is shown with the server's text; the records stay.
    m_sim.Control("POST", QStringLiteral("/__sim/intercom_log/switch"), JsonOf(R"({"fail":{"ClearLog":117}})"));
    // Earlier boxes are dropped so that the one awaited below can only come from this clear.
    DropMsgBoxes();
    log->SlotClearAll();
    QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), kWaitMs);
    QCOMPARE(log->GetTotalCount(), 22);
    // The refusal was for one request: the same call goes through below without the simulator
    // being switched back.
    DropMsgBoxes();
    // Cleared: the filtered records go, the condition is closed, the rest remains.
    log->SlotClearAll();
    QTRY_VERIFY_WITH_TIMEOUT(log->GetTotalCount() == 0 && Idle(), kWaitMs);
    // The clear carries the filter, and this limits it to the 22 doorbell records. Without it the
    // whole log would go.
    QVERIFY(Calls("ClearLog").last()["params"]["blEvent"].asBool());
    // A total of 0 does not turn the filter button off as long as a filter is applied; otherwise
    // the user could not change it. With no filter applied the button does go off, as
    // buttonsByPrivileges checks.
    QVERIFY(log->GetControl(QStringLiteral("filter"))->isEnabled());  // the filter can still be changed
    log->SlotResultClose();
    // Closing the condition brings the rest back: 70 - 22 = 48 records.
    QTRY_VERIFY_WITH_TIMEOUT(!log->IsFilterApplied() && log->GetTotalCount() == 48 && Idle(), kWaitMs);
}

// The filter panel is built when its button first opens it: the log is asked for as with a
// panel that has nothing ticked, and that first click opens the panel in the place and with the
// rows of a panel built with the page.
void tst_IntercomAppSim::filterPanelBuiltOnFirstOpening()
{
    // Returns nothing, because a failing QVERIFY leaves the function with a plain return. The
    // results therefore go out through the pointers, and the caller has to ask whether the test
    // has failed.
    const auto openPanel = [this](bool atOnce, Json::Value *asked, QImage *picture, QRect *place) {
        IntercomApp::OpenIntercomApp(m_dialog, 0, 9, QStringLiteral("Front Intercom"));
        m_app = IntercomApp::GetIntercomApp(0, 9);
        QVERIFY(m_app);
        IntercomLogWidget *log = m_app->GetLogPage();
        // Asking for the filter builds the panel at once, before the log has loaded. Without this
        // call it is first built by the click further down.
        if (atOnce)
            QVERIFY(log->GetFilter());
        QTRY_VERIFY_WITH_TIMEOUT(log->GetModel() && log->GetModel()->rowCount() > 0, kWaitMs);
        QVERIFY(Idle());
        *asked = Calls("EnumLog").last()["params"];
        auto *button = qobject_cast<QPushButton *>(log->GetControl(QStringLiteral("filter")));
        QVERIFY(button && button->isEnabled());
        button->click();
        QCoreApplication::processEvents();
        IntercomFilter *filter = log->GetFilter();
        QVERIFY(filter->isVisible());
        // A panel opened for the first time must agree with the parameters used while there was no
        // panel, or the first request would differ from the later ones.
        QCOMPARE(filter->GetUiFilterParams(), IntercomFilter::NothingTicked());
        // Where it stands under its button (each window is placed anew).
        *place = QRect(filter->mapToGlobal(QPoint(0, 0)) - button->mapToGlobal(QPoint(0, 0)), filter->size());
        *picture = filter->grab().toImage();
        filter->GetCancelButton()->click();
        QVERIFY(!filter->isVisible());
        QVERIFY(!button->isChecked());
        // The window has to go completely. Otherwise the next opening would only raise it, and its
        // panel would already be built.
        delete m_app.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    Json::Value atOnceAsked;
    QImage atOncePicture;
    QRect atOncePlace;
    openPanel(true, &atOnceAsked, &atOncePicture, &atOncePlace);
    // A failed check inside the lambda leaves only the lambda, so the test itself has to stop here
    // before it compares empty results.
    if (QTest::currentTestFailed())
        return;
    Json::Value lateAsked;
    QImage latePicture;
    QRect latePlace;
    openPanel(false, &lateAsked, &latePicture, &latePlace);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lateAsked, atOnceAsked);
    QVERIFY(lateAsked.isMember("blEvent") && !lateAsked["blEvent"].asBool());
    // Two empty rectangles would be equal as well, so the comparison of places needs this check
    // first.
    QVERIFY(!latePlace.isEmpty());
    QCOMPARE(latePlace, atOncePlace);
    // Compares the two grabbed panels by their pixels, which also catches rows that differ in
    // content or order while the size is the same.
    QCOMPARE(latePicture, atOncePicture);
}

void tst_IntercomAppSim::buttonsByPrivileges_data()
{
    QTest::addColumn<QList<int>>("denied");  // privilege operations taken away
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("archive");
    QTest::newRow("all allowed") << QList<int>{} << true << true << true;
    // Each privilege acts on its own group: losing one leaves the other two groups as they were.
    QTest::newRow("no clearing") << QList<int>{IntercomLogWidget::kOperClear} << false << true << true;
    QTest::newRow("no reports") << QList<int>{IntercomLogWidget::kOperDownload} << true << false << true;
    QTest::newRow("no camera editing") << QList<int>{IntercomApp::kOperEditCamera} << true << true << false;
}

void tst_IntercomAppSim::buttonsByPrivileges()
{
    QFETCH(QList<int>, denied);
    QFETCH(bool, clear);
    QFETCH(bool, report);
    QFETCH(bool, archive);
    // One character for each operation, found by its number: "0" allows and "1" denies. The
    // operation numbers used as an index must stay below 64.
    QString flags(64, QLatin1Char('0'));
    for (int oper : denied)
        flags[oper] = QLatin1Char('1');
    // Set after the sign-in of init() and before the window opens, so the window finds the flags
    // already in place.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
    IntercomApp::OpenIntercomApp(m_dialog, 0, 9, QStringLiteral("Front Intercom"));
    m_app = IntercomApp::GetIntercomApp(0, 9);
    QVERIFY(m_app);
    IntercomLogWidget *log = m_app->GetLogPage();
    QTRY_VERIFY_WITH_TIMEOUT(log->GetTotalCount() == 70 && Idle(), kWaitMs);
    // The menu and both of its entries are checked separately, because each has a state of its
    // own.
    for (const char *name : {"clearMenu", "clearCategory", "clearAll"})
        QVERIFY2(log->GetControl(QString::fromLatin1(name))->isEnabled() == clear, name);
    for (const char *name : {"reportMenu", "reportCategory", "reportAll"})
        QVERIFY2(log->GetControl(QString::fromLatin1(name))->isEnabled() == report, name);
    QVERIFY(log->GetControl(QStringLiteral("filter"))->isEnabled());
    QCOMPARE(m_app->GetTabs()->isTabEnabled(m_app->GetTabs()->indexOf(m_app->GetArchPage())), archive);

    // No records and no filter: filter button and both menus off, the empty view shown.
    m_sim.Control("POST", QStringLiteral("/__sim/intercom_log/switch"), Json::Value(Json::objectValue));
    // The slot is called directly and not through a button, so the log is emptied also in the row
    // where the clear buttons are off.
    log->SlotClearAll();
    QTRY_VERIFY_WITH_TIMEOUT(log->GetTotalCount() == 0 && Idle(), kWaitMs);
    QCOMPARE(Calls("ClearLog").isEmpty(), false);
    // The same result is expected in each row: without records these controls are off even when
    // the privileges would allow them.
    for (const char *name : {"filter", "clearMenu", "reportMenu", "clearCategory", "reportCategory"})
        QVERIFY2(!log->GetControl(QString::fromLatin1(name))->isEnabled(), name);
}

void tst_IntercomAppSim::pushesCoalesced()
{
    QVERIFY(OpenLog());
    IntercomLogWidget *log = m_app->GetLogPage();
    // Shortens the quiet time so that the test does not have to sit through the normal one.
    log->SetPushQuietInterval(100);
    // The opening of the window has already sent requests, so the checks at the end count from
    // here.
    const int counts = Calls("CountByCategory").size();
    const int lists = Calls("EnumLog").size();
    m_sim.Control("POST", QStringLiteral("/__sim/intercom_log/records"),
                  JsonOf(R"({"records":[{"id":500,"camera_id":9,"timestamp":1704300000,"type":4}]})"));
    // The push only announces the record; the list is read from the server. The record was
    // therefore added to the simulator first, or the reload would find 70 and not 71.
    const Json::Value push = JsonOf(R"({"intercomlog":[{"id":500,"camera_id":9,"type":4,"crvId":0}]})");
    // Listens for the mask signal from before the first push, because the reload has to stay
    // invisible to the user.
    QSignalSpy masks(log, &IntercomLogWidget::SigMaskAll);
    // The calls follow one another without returning to the event loop, so no timer can fire
    // between them, and 100 pushes have to end in a single reload.
    for (int i = 0; i < 100; ++i)
        log->UpdateWebSocketData(WS_CMD_INTERCOM_LOG_UPDATE, push);
    // Another command and an empty array change nothing.
    log->UpdateWebSocketData(WS_CMD_EVENTLOG_UPDATE, push);
    log->UpdateWebSocketData(WS_CMD_INTERCOM_LOG_UPDATE, JsonOf(R"({"intercomlog":[]})"));
    QTRY_VERIFY_WITH_TIMEOUT(log->GetTotalCount() == 71, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("EnumLog").size(), lists + 1, kWaitMs);
    QCOMPARE(log->GetPushReloadCount(), 1);
    // One reload is one list request and one count of the categories, so both go up by exactly 1.
    QCOMPARE(Calls("CountByCategory").size(), counts + 1);
    QCOMPARE(masks.size(), 0);
    QVERIFY(!m_app->IsMasking());
}

void tst_IntercomAppSim::callPlayedOrGivenUp()
{
    QVERIFY(OpenLog());
    IntercomLogWidget *log = m_app->GetLogPage();
    // Back to the first day's calls: the doorbell at 08:01 has a snapshot and a recording.
    m_app->GetLogPage()->GetPage()->SetCurrentPage(1);
    // The record wanted is not among the first 50, so the second page has to be loaded before its
    // row can be looked up.
    log->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
    QTRY_COMPARE_WITH_TIMEOUT(log->GetModel()->rowCount(), 20, kWaitMs);
    QStandardItemModel *model = log->GetModel();
    // Finds the row by record id, because its position depends on the order and the page. The
    // result is -1 when the record is not on the loaded page.
    auto rowOf = [model](int id) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(IntercomUtils::ROLE_ID).toInt() == id)
                return row;
        return -1;
    };
    const int bell = rowOf(1);
    QVERIFY(bell >= 0);
    // ClearAndSelect leaves exactly this record selected, so the play slot has no other one to
    // choose.
    log->GetListView()->selectionModel()->select(model->index(bell, 0), QItemSelectionModel::ClearAndSelect);
    const int before = Calls("List", "BORV.Vantory.Recording").size();
    log->SlotPlayRec();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List", "BORV.Vantory.Recording").size() == before + 1, kWaitMs);
    // The request id returns to 0 when the lookup is over. The retry counter and the message boxes
    // are meaningful only after that.
    QTRY_VERIFY_WITH_TIMEOUT(log->GetRecordingReqId() == 0, kWaitMs);
    QCOMPARE(log->GetRetryCount(), 0);
    QVERIFY(MsgBoxes().isEmpty());

    // A doorbell of the next day has no recording: two retries, then "No event available".
    const int late = rowOf(8);
    QVERIFY(late >= 0);
    log->GetListView()->selectionModel()->select(model->index(late, 0), QItemSelectionModel::ClearAndSelect);
    const int sent = Calls("List", "BORV.Vantory.Recording").size();
    log->SlotPlayRec();
    QTRY_VERIFY_WITH_TIMEOUT(!MsgBoxes().isEmpty(), kWaitMs);
    // The first lookup and two retries make three requests.
    QCOMPARE(Calls("List", "BORV.Vantory.Recording").size(), sent + 3);
    // The last request has the retry form, with recording set to 1.
    QCOMPARE(Calls("List", "BORV.Vantory.Recording").last()["params"]["recording"].asInt(), 1);
    // The counter returns to 0 after giving up, so the next call played gets its full number of
    // retries again.
    QCOMPARE(log->GetRetryCount(), 0);
}

void tst_IntercomAppSim::archiveLoadedAndSaved()
{
    QVERIFY(OpenLog());
    IntercomArchWidget *arch = m_app->GetArchPage();
    // The page builds its editors and asks for its settings once its tab is shown, so both are
    // waited for afterwards.
    m_app->GetTabs()->SetCurrentWidget(arch);
    QTRY_VERIFY_WITH_TIMEOUT(arch->IsUiBuilt() && !Calls("GetArchSetting").isEmpty() && Idle(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(arch->GetDaysEdit()->text(), QStringLiteral("90"), kWaitMs);
    // The list of numbers follows the check box: with the limit off it shows a value but cannot be
    // used.
    QVERIFY(!arch->GetLimitCheck()->isChecked() && !arch->GetNumberList()->isEnabled());
    QCOMPARE(arch->GetNumberList()->currentData().toInt(), 100000);
    QVERIFY(!arch->IsDirty());
    // Nothing changed: nothing sent.
    arch->SlotSave();
    // An unchanged page returns from the save without a request, so this can be checked at once.
    QVERIFY(Calls("SetArchSetting").isEmpty());
    // A limit chosen while the limit is off is not sent; the days go as text.
    arch->GetNumberList()->setCurrentIndex(2);
    // A different number means nothing while the limit is off, so the page stays clean and the
    // save below still sends the loaded 100000.
    QVERIFY(!arch->IsDirty());
    arch->GetDaysEdit()->setText(QStringLiteral("30"));
    QVERIFY(arch->IsDirty());
    arch->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("SetArchSetting").size(), 1, kWaitMs);
    const Json::Value sent = Calls("SetArchSetting").first()["params"];
    // Checked as a type and not only by value, since the reply delivers the days as a number but
    // the save sends them as text.
    QVERIFY(sent["kept_days"].isString());
    QCOMPARE(sent["kept_days"].asString(), std::string("30"));
    QVERIFY(!sent["limit_by_num"].asBool());
    QCOMPARE(sent["num_limit"].asInt(), 100000);
    // After a successful save the saved values are the new baseline, so the page becomes clean
    // without being reloaded.
    QTRY_VERIFY_WITH_TIMEOUT(!arch->IsDirty() && Idle(), kWaitMs);
    // An illegal value is not sent: the days are focused with their range beside them.
    arch->GetDaysEdit()->setText(QStringLiteral("1001"));
    arch->SlotSave();
    // Still the one request from before: the value is refused on the page and does not reach the
    // server.
    QCOMPARE(Calls("SetArchSetting").size(), 1);
    QCOMPARE(arch->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(ShownReasonField(arch), static_cast<QWidget *>(arch->GetDaysEdit()));
    QVERIFY2(RefusalNamed(arch, BorvInvalidField::NameOf(arch->GetDaysEdit())), qPrintable(RefusalShown(arch)));
    // Asks the window which of its widgets has the focus. Unlike hasFocus() this also works when
    // the test window is not the active one on the screen.
    QCOMPARE(arch->window()->focusWidget(), static_cast<QWidget *>(arch->GetDaysEdit()));
}

void tst_IntercomAppSim::settingsTabFilledByTheCommands()
{
    m_sim.Control("POST", QStringLiteral("/__sim/intercom_log/patterns"), JsonOf("{}"));
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // Connected before Refresh(), so a signal that comes early is recorded too.
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(26);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(1000, 700);
    m_editor->show();
    // wait() notices only signals that arrive while it runs. The recorded ones are looked at
    // first, or an early refresh would end in a timeout.
    QVERIFY(!refreshed.isEmpty() || refreshed.wait(kWaitMs));
    IntercomEdit *page = m_editor->GetIntercomEdit();
    page->InitUi();
    QTRY_VERIFY_WITH_TIMEOUT(!page->GetPatterns().isEmpty(), kWaitMs);
    auto *pattern = qobject_cast<BorvWidgetCombo *>(page->GetEditor(EDITOR_IDX_CALLING_PATTERN));
    auto *lock = qobject_cast<BorvComboBox *>(page->GetEditor(EDITOR_IDX_DOOR_LOCK));
    // Read only after the patterns have arrived, and by its text, so the entry for the lock has to
    // be both listed and selected.
    QCOMPARE(lock->currentText(), QStringLiteral("Gate lock"));
    // The saved pattern (Bell, 3) was selected by the second select; the page is clean.
    QTRY_COMPARE_WITH_TIMEOUT(pattern->GetCurrentData().toInt(), 3, kWaitMs);
    // Filling the editors from the server must not count as an edit, even though the pattern was
    // selected after the rest.
    QVERIFY(!page->IsDirty());
    // The non-default fixture pattern is kept but not offered; both chimes are.
    QCOMPARE(pattern->SelectByData(33, -1), -1);
    QVERIFY(pattern->SelectByData(32, -1) >= 0);
    const QHash<QString, QVariant> state = page->ExportState();
    // The pattern just chosen is exported at once, while the access duration still has the value
    // loaded from the camera.
    QCOMPARE(state.value(QStringLiteral("callingNotifyAudioPatternId")).toInt(), 32);
    QCOMPARE(state.value(QStringLiteral("acsDuration")).toString(), QStringLiteral("12"));
}

// Supplies main() with the application object that the widgets need. The generated file is
// included below because the class with Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(tst_IntercomAppSim)
#include "tst_IntercomAppSim.moc"
