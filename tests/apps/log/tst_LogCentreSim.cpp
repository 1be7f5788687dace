// The log centre against the simulator (data/log_centre.json: 14 system log records of three
// levels, three days, the host and the recording servers 3 and 5, six details), every request
// checked in the simulator's log, at scale 2: the level icons painted at their logical size; the
// list by level, by server and by day; paging and a keyword filter; a pushed record with the
// selected row kept; a refused clear and a clear; downloads as HTML and as a zip; the detail
// window in both shapes; a category shortcut launched for each answer of the server check; the
// filter's parameters per enabled row, a level condition keeping the level tree and its entry,
// its analytics category and clear signals; the clear and
// download menus per privilege and filter state and what they send, their rows and the view
// ticks made when the menu first opens as rows made with the list; the table made when a load
// first brings rows as one made with the list; and a played recording's
// entry arriving in the open list. The event log tab: its rows by entry (all, a day, a server),
// filtered, a pushed event with the selected row kept, a refused clear and a clear, downloads;
// playing an event's recording per device kind (cameras of the host and a recording server, I/O
// pairings, analytics recordings and their fallbacks) at its seek time with the play logged, the
// messages of a deleted recording and of no recording, and two quick clicks playing only the
// second event. The fields other apps take from the log centre: the filter grid's values,
// conditions and revert, the date and time-of-day field's time stamps per flags and its legal
// look, and the keep-records dialog's answers. The Rules tab: the host's log types (keys, groups,
// texts, expansion), saves taken and refused (a refused one stays dirty), toggles and check-all,
// a refresh missing records, the category filter with pending edits, and a recording server's
// types loaded and saved through the redirect, also after the unsaved-changes question. Its
// batch edit: the settings form's marks and collected array (Enable locked and cleared by every
// change of Apply, records without a type left out), its modes (real clicks in preview change
// nothing) and groups (a category alone and expanded, All every group open; no row for a record
// the table cannot name);
// the server form's rows by status, ids, keyword and empty hint; the wizard from "Edit Batch"
// to two servers taken, refused (the choice kept once for a second Finish) and with ticked
// servers hidden by the keyword (shown first, nothing sent); none on a plain host. The
// settings tabs: the log archive field set's import defaults, export, validity and size revert;
// the archive page's load, save and refused save on the host and a recording server, its
// destination marks and server switch; the log sending page's defaults, enabling rules,
// legality, dirty check, what it sends, a save and a test log reaching a loopback listener; the
// certificate upload's request (URL, part header with awkward names, type) and its outcomes.

#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QPainter>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStyleOptionViewItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include <json/json.h>

#include <functional>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/log/ArchiveSettingPage.h"
#include "apps/log/DateHrMinSecField.h"
#include "apps/log/FilterGrid.h"
#include "apps/log/KeepRecordDialog.h"
#include "apps/log/LogAdvancedDelegate.h"
#include "apps/log/LogAdvancedWidget.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "apps/log/LogBatchEditWizard.h"
#include "apps/log/LogCustomShortcutCreator.h"
#include "apps/log/LogDelegate.h"
#include "apps/log/LogDetailWin.h"
#include "apps/log/LogDownloadWin.h"
#include "apps/log/LogEventLogFilter.h"
#include "apps/log/LogEventLogWidget.h"
#include "apps/log/LogFilter.h"
#include "apps/log/LogListWidget.h"
#include "apps/log/LogSendingWidget.h"
#include "apps/log/LogServerMultiSelectDelegate.h"
#include "apps/log/LogServerMultiSelectForm.h"
#include "apps/log/LogServerSelectPage.h"
#include "apps/log/LogSettingsEditForm.h"
#include "apps/log/LogSettingsEditFormDelegate.h"
#include "apps/log/LogSettingsEditPage.h"
#include "apps/log/LogUploadCertWindow.h"
#include "apps/log/LogWidget.h"
#include "apps/log/SharePathValidator.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "common/WebApiIdle.h"
#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/Shortcut/CustomShortcutCreator.h"
#include "desktop/WindowMgr.h"
#include "desktop/desk/ShortcutIcon.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcInfo.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/category/QvaTaskCmsGetter.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/filter/BorvFilterWidget.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/selector/BorvTreeComboBox.h"
#include "widget/selector/ExcludePopupViewComboBox.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace {

// The box of the pixels of image that differ from its top-left pixel (the background).
QRect ContentBox(const QImage &image)
{
    // One fixed pixel format makes the comparison with the background reliable. The box grows by
    // uniting one-pixel rectangles and stays null for a plain picture. The top-left pixel must be
    // background: a drawing that touches that corner would turn the result inside out.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = argb.pixel(0, 0);
    QRect box;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (argb.pixel(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The box of the visible pixels of an image file.
QRect OpaqueBox(const QString &path)
{
    // An unreadable file gives a null image of size 0 by 0, the loops never run and the box is
    // empty, which the caller reports with the path. The box is in the file's own pixels, not in
    // logical ones.
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

}  // namespace

// A test signs in to the simulator, opens the log app on one of its tabs, acts through slots,
// signals or clicks, and then compares three things: what the page shows, what the simulator
// logged as requests, and what it has stored. Helpers open a tab and wait until it is idle.
// SignIn() builds the session and cleanup() takes it down again after each data row.
class tst_LogCentreSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after every data row, also after a failed one. Tests that never sign in, such as those
    // of single fields, leave nothing for it to do.
    void cleanup();
    void cleanupTestCase();

    // A slot whose name ends in _data is no test: QtTest runs it first to fill the table and then
    // calls the slot of the same name once per row.
    void levelIconsKeepTheirSize_data();
    void levelIconsKeepTheirSize();
    void modeMenuRowsByHost_data();
    void modeMenuRowsByHost();
    void listByEntry_data();
    void listByEntry();
    void pagedAndFiltered();
    void typingAtTheSearchBox();
    void pushedRecordKeepsSelection();
    void clearRefusedThenDone();
    void downloads_data();
    void downloads();
    void detailWindow_data();
    void detailWindow();
    void shortcutLaunch_data();
    void shortcutLaunch();
    void filterParams_data();
    void filterPanelMadeLate_data();
    void filterPanelMadeLate();
    void menuRowsMadeLate_data();
    void menuRowsMadeLate();
    void tableMadeLate_data();
    void tableMadeLate();
    void filterParams();
    void levelFilterKeepsTheLevelTree_data();
    void levelFilterKeepsTheLevelTree();
    void analyticsCategoryFollowsSource();
    void centralTaskLookup();
    void eventFilterItemsOfAnalyticsHost();
    void unlistedServerAskedById();
    void clearSignalsBySender();
    void playedRecordingShowsAsEntry();
    void menusPerPrivilegeAndFilter_data();
    void menusPerPrivilegeAndFilter();
    void clearAndDownloadParams_data();
    void clearAndDownloadParams();

    void eventListByEntry_data();
    void eventListByEntry();
    void eventTimesShowWhole_data();
    void eventTimesShowWhole();
    void eventFilteredAndPushed();
    void eventClearRefusedThenDone();
    void eventDownloads_data();
    void eventDownloads();
    void playEvent_data();
    void playEvent();
    void playTwoQuickClicks();
    void eventMenusPerPrivilegeAndFilter_data();
    void eventMenusPerPrivilegeAndFilter();
    void playRefusedWithoutPrivilege_data();
    void playRefusedWithoutPrivilege();

    void filterGridValues_data();
    void filterGridValues();
    void filterGridRevert();
    void dateFieldStamps_data();
    void dateFieldStamps();
    void dateFieldSignalsAndLook();
    void keepRecordAnswers_data();
    void keepRecordAnswers();

    void rulesHostTable();
    void rulesItemsStartUnderTheirGroupName();
    void rulesSaveCommitsOnSuccess_data();
    void rulesSaveCommitsOnSuccess();
    void rulesToggleTwiceAndCheckAll();
    void rulesRefreshMissingRecords();
    void rulesFilterWithPendingEdits_data();
    void rulesFilterWithPendingEdits();
    void rulesServerChange_data();
    void rulesServerChange();
    void batchFormMarks_data();
    void batchFormMarks();
    void batchFormModesAndGroups();
    void batchServerForm();
    void batchWizard_data();
    void batchWizard();

    void fieldSetImport_data();
    void fieldSetImport();
    void fieldSetValidity_data();
    void fieldSetValidity();
    void fieldSetSizeRevert();
    void sharePathValidator_data();
    void sharePathValidator();
    void archiveEntryOrder();
    void archiveLoadAndSave_data();
    void archiveLoadAndSave();
    void archiveDestinationChecks();
    void archiveSwitchWithEdits_data();
    void archiveSwitchWithEdits();
    void sendingReadsReply_data();
    void sendingReadsReply();
    void sendingRules_data();
    void sendingRules();
    void settingsSaveRefused_data();
    void settingsSaveRefused();
    void formsKeepTheEditorsInset_data();
    void formsKeepTheEditorsInset();
    void sendingSaveAndTest_data();
    void sendingSaveAndTest();
    void uploadPartHeader_data();
    void uploadPartHeader();
    void uploadReplyReader_data();
    void uploadReplyReader();
    void uploadOutcomes_data();
    void uploadOutcomes();
    void uploadRefusedBeforeSending_data();
    void uploadRefusedBeforeSending();
    void uploadToUntrustedHost();

private:
    ArchiveSettingPage *OpenArchive();
    LogSendingWidget *OpenSending();
    Json::Value SendingState();
    LogAdvancedWidget *OpenRules();
    // Static, like the other helpers that need nothing but the page handed to them. A page counts
    // as idle once it is initialised, has a server and records, and its window is no longer
    // masked.
    static bool RulesIdle(LogAdvancedWidget *rules);
    // Toggles the box of the record key as a click does (through the delegate's helper).
    static void ToggleRule(LogAdvancedWidget *rules, const QString &key);
    static QString KeyOfType(LogAdvancedWidget *rules, int type);
    // Reads the simulator's list of settings calls, whose entries carry the server id the call
    // ended at beside the parameters. CallsOf() reads the general request log instead and returns
    // the parameters alone.
    QList<Json::Value> SettingCalls(const char *method);
    LogEventLogWidget *OpenEvents();
    bool Idle(LogEventLogWidget *list) const;
    static int EventRowOf(LogEventLogWidget *list, int id);
    Json::Value SimEvent(int id);
    QList<Json::Value> CallsOf(const char *api, const char *method);
    QList<QWidget *> Players() const;
    void SignIn(bool cmsHost);
    LogListWidget *Open();
    bool Idle(LogListWidget *list) const;
    QList<Json::Value> Calls(const char *method);
    Json::Value Control(const char *path, const QString &body);
    Json::Value SimRecords();
    // The row of the record with that id; -1 when it is not shown.
    static int RowOf(LogListWidget *list, int id);
    static QStringList Column(LogListWidget *list, int column);
    // A shown message box whose text holds text; null when none does.
    static BorvMsgWidget *BoxWith(const QString &text);
    // Applies a keyword condition and waits for the filtered list.
    bool ApplyKeyword(LogListWidget *list, const QString &keyword);
    // Shows the level entry of the one-layer tree and waits for its page.
    bool SelectLevel(LogListWidget *list, int level);

    // Holds configuration, settings and downloads of the run. Declared first, it is destroyed
    // last, so the directory outlives the simulator and the app pointer.
    QTemporaryDir m_home;
    SimServer m_sim;
    // Created by SignIn() and deleted by cleanup(). Null means that the test has no session, and
    // cleanup() then returns at once.
    FakeMainDialog *m_dialog = nullptr;
    // A guarded pointer, since the app is deleted by the window manager, by cleanup() or by a test
    // that opens the app twice; it turns null in each case.
    QPointer<LogWidget> m_app;
};

void tst_LogCentreSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both settings paths are moved into the temporary directory before the environment is set up,
    // because settings read earlier would come from the user's own files and later writes would
    // land there.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    // RunLogCentreSim() asks for scale 2. If that did not take effect, the icon test would compare
    // the wrong skin files, so the run stops here.
    QCOMPARE(DpiUtils::GetImageDpr(), 2);
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    // The shared services come up once for the whole run; what belongs to a session is made in
    // SignIn(). The simulator is already running by now.
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    // With the question for a location off, a download goes straight into the directory set above,
    // where the download tests look for the file. A dialog here would block the run.
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
}

void tst_LogCentreSim::cleanupTestCase()
{
    FileDownloadMgr::FreeInstance();
    // The push connection is closed before the request manager goes, and the simulator stops last,
    // so nothing loses its server while it is still in use.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_LogCentreSim::SignIn(bool cmsHost)
{
    RecSimSession::SignIn(m_sim, "admin", cmsHost);
    // A failed check inside the session helper returns from that helper alone. Without this test
    // the code below would build windows on a session that does not exist.
    if (QTest::currentTestFailed()) {
        return;
    }
    // The dialog supplies the screens on which apps are created, so it comes first. The app
    // factory and the registered apps must be in place before the window manager is asked for its
    // pending app.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_LogCentreSim::cleanup()
{
    // Tests of single widgets never call SignIn(); the services released below would not exist for
    // them.
    if (!m_dialog) {
        return;
    }
    // Boxes, players and detail windows are closed while the session still lives, because closing
    // may itself send requests. The wait that follows then covers those requests too.
    DropMsgBoxes();
    for (QWidget *player : Players()) {
        player->close();
    }
    for (LogDetailWin *window : VisibleWidgets<LogDetailWin>()) {
        window->close();
    }
    // What the closed windows sent has answered before the session's services stop under it.
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Widgets closed above are deleted through posted events, and no event loop runs between two
    // tests. Sending those events now keeps old windows out of the next test's search for visible
    // widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The result of the wait is checked only here: QVERIFY2 returns at once on failure, and a
    // return further up would leave the session half torn down for the following tests.
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

bool tst_LogCentreSim::Idle(LogListWidget *list) const
{
    // Counts and page load separately, so both must be finished. The list is also idle before a
    // request starts; a wait after an action therefore needs a second condition, such as a grown
    // number of requests or an expected row count.
    return list->IsActivated() && !list->GetCategory()->IsLoading() && !list->GetStore()->IsLoading();
}

// Opens the log app on the first screen and returns its system log page. Null means no app or no
// rows in time, and callers must check it.
LogListWidget *tst_LogCentreSim::Open()
{
    m_app = qobject_cast<LogWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_LOG, 0, nullptr));
    if (!m_app) {
        return nullptr;
    }
    m_app->resize(1200, 760);
    m_app->show();
    LogListWidget *list = m_app->GetListPage();
    // Rows are required as well as idleness, so this helper does not suit an empty log.
    // tableMadeLate() opens the app by itself for that reason.
    if (!QTest::qWaitFor([&] { return Idle(list) && list->GetModel()->rowCount() > 0; }, kWaitMs)) {
        return nullptr;
    }
    return list;
}

// Returns the parameters of the matching requests in log order. Tests take last() for the newest
// one, or remember the size before an action and wait for it to grow.
QList<Json::Value> tst_LogCentreSim::Calls(const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.Log" && entry["api_method"].asString() == method) {
            out << entry["params"];
        }
    }
    return out;
}

// Posts a command under the simulator's log-centre path. The reply comes back unread; callers that
// depend on the command check its "success" member.
Json::Value tst_LogCentreSim::Control(const char *path, const QString &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/log_centre/") + QString::fromLatin1(path), ParseJsonOk(body));
}

// What the simulator holds now, independent of the list's paging and filters, and so the yardstick
// for expected row counts.
Json::Value tst_LogCentreSim::SimRecords()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/log_centre"), Json::Value())["data"]["records"];
}

int tst_LogCentreSim::RowOf(LogListWidget *list, int id)
{
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        // The key of a row ends in an underscore and the record's id. The underscore keeps ids
        // apart that end in the same digits: 5 is looked for as "_5" and does not match "_15".
        if (list->GetModel()->index(row, 0).data(Qt::UserRole + 1).toString().endsWith(QStringLiteral("_%1").arg(id))) {
            return row;
        }
    }
    return -1;
}

QStringList tst_LogCentreSim::Column(LogListWidget *list, int column)
{
    QStringList out;
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        out << list->GetModel()->index(row, column).data().toString();
    }
    return out;
}

// Searches visible boxes for a part of their text, because several may be open at once and the
// wanted one need not be the newest.
BorvMsgWidget *tst_LogCentreSim::BoxWith(const QString &text)
{
    for (BorvMsgWidget *box : VisibleWidgets<BorvMsgWidget>()) {
        if (box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

bool tst_LogCentreSim::ApplyKeyword(LogListWidget *list, const QString &keyword)
{
    LogFilter *filter = list->GetFilter();
    // Same order as the panel's own use: tick the row, fill the field, commit, then announce the
    // change. Emitting first would load with the parameters committed before.
    filter->SetRowEnabled(filter->GetKeywordField(), true);
    filter->GetKeywordField()->setText(keyword);
    filter->SlotUpdateCommittedParams();
    emit filter->SigConditionChange();
    return QTest::qWaitFor([&] { return list->IsFiltered() && Idle(list); }, kWaitMs);
}

bool tst_LogCentreSim::SelectLevel(LogListWidget *list, int level)
{
    list->SetCategoryType(QStringLiteral("log_type"));
    if (!QTest::qWaitFor([&] { return Idle(list) && list->GetCategory()->GetCurrentCateg() == QLatin1String("log_type"); },
                         kWaitMs)) {
        return false;
    }
    // A true answer ends the helper as a failure, and the tests likewise expect false from this
    // call.
    if (list->GetCategory()->ManualSelectEntry(GetEntryId("log_type", std::to_string(level).c_str(), ""))) {
        return false;
    }
    // Waiting for the level in the last load's parameters, not for idleness alone, makes sure that
    // the page belongs to the new entry and is not the one shown before.
    return QTest::qWaitFor([&] { return Idle(list) && list->GetLastLoadParams()["level"] == level; }, kWaitMs);
}

// ---- Painting ---------------------------------------------------------------------------------------

void tst_LogCentreSim::levelIconsKeepTheirSize_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("icon");
    QTest::newRow("information") << 1 << int(SKIN_ICON::ICON_INFO);
    QTest::newRow("warning") << 2 << int(SKIN_ICON::ICON_WARN);
    QTest::newRow("error") << 3 << int(SKIN_ICON::ICON_ERROR);
}

// At scale 2 the icon of the 2x set covers as many device pixels as its file has: drawn at
// twice its size it would cover four times as many.
void tst_LogCentreSim::levelIconsKeepTheirSize()
{
    QFETCH(int, level);
    QFETCH(int, icon);
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::ICON, icon);
    // The icon must come from the 2x set. With a 1x file the size comparison would still run, but
    // it would prove nothing about scaling.
    QVERIFY2(path.contains(QLatin1String("/2x/")), qPrintable(path));
    const QRect file = OpaqueBox(path);
    QVERIFY2(!file.isEmpty(), qPrintable(path));
    // One row is enough: the delegate paints the level number of column 0 as an icon. The model
    // has five columns because the delegate is the one of the five-column log list.
    QStandardItemModel model(1, 5);
    model.setData(model.index(0, 0), level, Qt::DisplayRole);
    QTableView view;
    view.setModel(&model);
    auto *delegate = new LogDelegate(&view, &view);
    view.setItemDelegate(delegate);
    view.setShowGrid(false);
    view.setColumnWidth(0, 120);
    view.verticalHeader()->setDefaultSectionSize(90);
    view.resize(700, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Four pixels are cut off on each side so that no line at the cell's edge gets into the
    // picture and its top-left pixel is plain background, as ContentBox() needs.
    const QRect cell = view.visualRect(model.index(0, 0)).adjusted(4, 4, -4, -4);
    const QImage shot = view.viewport()->grab(cell).toImage();
    // The picture has two device pixels per logical one. If it had one, the comparison with the
    // file's pixels would be off by a factor of two.
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    const QRect drawn = ContentBox(shot);
    // Both boxes are in device pixels. An icon 32 pixels wide in its 2x file has to cover 32 here,
    // that is 16 logical pixels; drawn at twice its size it would cover 64. The two pixels allowed
    // are for soft edges.
    QVERIFY2(qAbs(drawn.width() - file.width()) <= 2 && qAbs(drawn.height() - file.height()) <= 2,
             qPrintable(QStringLiteral("drawn %1x%2, image %3x%4")
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(file.width())
                            .arg(file.height())));
}

// ---- The list ----------------------------------------------------------------------------------------

// The view menu offers what the host has: a plain host no "Server" row (its list has no server
// level), a central host at its server level only that one.
void tst_LogCentreSim::modeMenuRowsByHost_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain host") << false << "date,level";
    QTest::newRow("central host") << true << "server";
}

void tst_LogCentreSim::modeMenuRowsByHost()
{
    QFETCH(bool, cmsHost);
    QFETCH(QString, shown);
    SignIn(cmsHost);
    LogListWidget *list = Open();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
    QStringList rows;
    // The rows are visited in this fixed order, which is why the expected text reads "date,level".
    // A row must exist even when hidden, so a missing control fails by name.
    for (const char *name : {"date", "level", "server"}) {
        QWidget *row = list->GetControl(QString::fromLatin1(name));
        QVERIFY2(row, name);
        if (!row->isHidden()) {
            rows << QString::fromLatin1(name);
        }
    }
    QCOMPARE(rows.join(QLatin1Char(',')), shown);
}

void tst_LogCentreSim::listByEntry_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<QString>("categType");
    // For "today" the real key cannot be written down, as the days are relative to the run; the
    // test replaces it with the newest day found in the tree.
    QTest::addColumn<QString>("key");      // the count key of the entry ("today" for today's date)
    QTest::addColumn<QString>("param");    // the request member the entry sets
    QTest::addColumn<QString>("field");    // the record member it matches
    QTest::newRow("level error, plain host") << false << "log_type" << "3" << "level" << "type";
    QTest::newRow("level warning, plain host") << false << "log_type" << "2" << "level" << "type";
    QTest::newRow("server 5, central host") << true << "server" << "5" << "crvId" << "crvId";
    QTest::newRow("today, plain host") << false << "date" << "today" << "from" << "time";
}

void tst_LogCentreSim::listByEntry()
{
    QFETCH(bool, cmsHost);
    QFETCH(QString, categType);
    QFETCH(QString, key);
    QFETCH(QString, param);
    QFETCH(QString, field);
    SignIn(cmsHost);
    LogListWidget *list = Open();
    QVERIFY(list);
    // A first load asks for records from 0 with a page size of 50. The paging test relies on the
    // same size.
    QCOMPARE(Calls("List").last()["start"].asInt(), 0);
    QCOMPARE(Calls("List").last()["limit"].asInt(), 50);
    // A central host opens at its server level, where the server view is already in place, so
    // switching is left out for that row.
    if (categType != list->GetCategoryType() && categType != QLatin1String("server")) {
        list->SetCategoryType(categType);
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && list->GetCategory()->GetCurrentCateg() == categType, kWaitMs);
    }
    QString id;
    if (key == QLatin1String("today")) {
        // The newest day of the tree.
        const Json::Value dates = list->GetCategory()->GetCategoryData()["date"];
        QString newest;
        for (const std::string &name : dates.getMemberNames()) {
            // Dates are keyed as year, month and day with leading zeros, so the greatest text is
            // the latest day. The entry "-1" stands for all days and is skipped.
            if (name != "-1" && QString::fromStdString(name) > newest) {
                newest = QString::fromStdString(name);
            }
        }
        QVERIFY(!newest.isEmpty());
        id = GetDateEntryId(newest, QString());
        key = newest;
    } else {
        id = GetEntryId(categType.toStdString(), key.toStdString(), "");
    }
    // Taken before the selection, since the list is idle at this moment too; without the count the
    // wait below could end before the new request had left.
    const int before = Calls("List").size();
    QVERIFY(!list->GetCategory()->ManualSelectEntry(id));
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() > before && Idle(list), kWaitMs);
    const Json::Value sent = Calls("List").last();
    const Json::Value entry = list->GetCategory()->GetCurrentEntry();
    // The rows are the simulator's records of the entry (of the filter's server).
    int expected = 0;
    const Json::Value records = SimRecords();
    const int crvId = sent["crvId"].asInt();
    for (const Json::Value &record : records) {
        // A negative id in the request means no server restriction. Otherwise records of other
        // servers are left out of the expected count, just as the reply leaves them out.
        if (crvId >= 0 && record["crvId"].asInt() != crvId) {
            continue;
        }
        if (field == QLatin1String("time")) {
            // The day is a half-open range: its start belongs to it, its end to the next day. A
            // record at exactly "to" must not be counted twice across two days.
            expected += record["time"].asInt64() >= sent["from"].asInt64() && record["time"].asInt64() < sent["to"].asInt64();
        } else {
            expected += record[field.toStdString()].asInt() == key.toInt();
        }
    }
    // Guards against a hollow pass: with no matching record in the fixture an empty list would
    // satisfy the comparisons below.
    QVERIFY(expected > 0);
    if (field == QLatin1String("time")) {
        QCOMPARE(sent["from"].asInt64(), entry["from_start"].asInt64());
        QCOMPARE(sent["to"].asInt64(), entry["from_end"].asInt64());
    } else {
        QCOMPARE(sent[param.toStdString()].asInt(), key.toInt());
    }
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), expected, kWaitMs);
    QCOMPARE(list->GetEntryTotal(), expected);
    if (field == QLatin1String("type")) {
        for (const QString &level : Column(list, LogListWidget::COL_LEVEL)) {
            QCOMPARE(level, key);
        }
    }
}

void tst_LogCentreSim::pagedAndFiltered()
{
    SignIn(false);
    QString records = QStringLiteral("[");
    // 120 records, a minute apart. The text says "Camera" for numbers divisible by 4, which makes
    // 30 of them, and the level runs through 1, 2 and 3. The counts expected below follow from
    // these two rules.
    for (int i = 1; i <= 120; ++i) {
        records += QStringLiteral(R"(%1{"id": %2, "day": 0, "at": %3, "type": %4, "crvId": 0, "desc": "%5 entry %2"})")
                       .arg(i > 1 ? "," : "")
                       .arg(i)
                       .arg(i * 60)
                       .arg(1 + i % 3)
                       .arg(i % 4 == 0 ? "Camera" : "Storage");
    }
    records += QLatin1Char(']');
    QVERIFY(Control("records", records)["success"].asBool());
    LogListWidget *list = Open();
    QVERIFY(list);
    QCOMPARE(list->GetModel()->rowCount(), 50);
    // 120 records at 50 a page make three pages: 50, 50 and 20.
    QCOMPARE(list->GetCategoryPage()->GetPageBar()->GetPageCount(), 3);
    // Newest first: the record of the latest second on top.
    QCOMPARE(list->GetModel()->index(0, LogListWidget::COL_EVENT).data().toString(), QStringLiteral("Camera entry 120"));
    // The last page.
    list->GetCategoryPage()->GetPageBar()->SetCurrentPage(2);
    list->SlotPageBtnClicked(PAGEBAR_BTN_NEXT);
    // The third page starts at record 100, leaving 120 - 100 = 20 rows.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").last()["start"].asInt() == 100 && Idle(list), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 20, kWaitMs);

    // A keyword: the filter's parameters go with the counts and the page, back on page 0.
    LogFilter *filter = list->GetFilter();
    // Written out rather than through ApplyKeyword() because the number of count requests has to
    // be read between committing and announcing.
    filter->SetRowEnabled(filter->GetKeywordField(), true);
    filter->GetKeywordField()->setText(QStringLiteral("camera"));
    filter->SlotUpdateCommittedParams();
    const int counts = Calls("CountByCategory").size();
    emit filter->SigConditionChange();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategory").size() > counts && Idle(list), kWaitMs);
    // The 30 "Camera" records fit one page. The keyword is sent in small letters while the texts
    // have a capital, so the match ignores case.
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 30, kWaitMs);
    QCOMPARE(QString::fromStdString(Calls("List").last()["keyword"].asString()), QStringLiteral("camera"));
    QCOMPARE(QString::fromStdString(Calls("CountByCategory").last()["keyword"].asString()), QStringLiteral("camera"));
    // The list stood on its last page. Had it kept the start of 100, the 30 filtered records would
    // have shown as an empty page.
    QCOMPARE(Calls("List").last()["start"].asInt(), 0);
    QVERIFY(list->IsFiltered());
    for (const QString &text : Column(list, LogListWidget::COL_EVENT)) {
        QVERIFY2(text.startsWith(QLatin1String("Camera entry")), qPrintable(text));
    }
    // Clearing the condition brings every record back.
    list->SlotClearCondition();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFiltered() && Idle(list) && list->GetModel()->rowCount() == 50, kWaitMs);
    QCOMPARE(QString::fromStdString(Calls("List").last()["keyword"].asString()), QString());
}

// The search box takes no focus: an operator clicks it and types, and the text goes to the
// panel's keyword row (ticked, focused); "OK" lists the records with it.
void tst_LogCentreSim::typingAtTheSearchBox()
{
    SignIn(false);
    LogListWidget *list = Open();
    QVERIFY(list);
    auto *button = list->findChild<BorvFilterButton *>();
    QVERIFY(button && button->focusPolicy() == Qt::NoFocus);
    button->window()->activateWindow();
    // The focus is put on the table on purpose: the button refuses it, so whatever has the focus
    // when typing begins was moved there by the opening panel.
    list->GetTable()->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
    LogFilter *filter = list->GetFilter();
    QTRY_VERIFY_WITH_TIMEOUT(filter->GetPanel()->isVisible(), kWaitMs);
    for (const char key : QByteArray("camera")) {
        // The focused widget is read again for every key, because the first key may hand the focus
        // to the keyword field and the rest must follow it, as real typing does.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key);
    }
    QCOMPARE(filter->GetKeywordField()->text(), QStringLiteral("camera"));
    QVERIFY(filter->GetPanel()->GetFilterCheckbox(filter->GetKeywordField())->isChecked());
    QCOMPARE(QApplication::focusWidget(), filter->GetKeywordField());
    filter->GetPanel()->GetOkButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromStdString(Calls("List").last()["keyword"].asString()) == QLatin1String("camera") &&
                                 Idle(list),
                             kWaitMs);
    QVERIFY(list->IsFiltered());
}

void tst_LogCentreSim::pushedRecordKeepsSelection()
{
    SignIn(false);
    // Pushes travel over a socket of their own, which has to be open before the simulator sends
    // one; otherwise the record would be stored and the list never told.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    LogListWidget *list = Open();
    QVERIFY(list);
    const int rows = list->GetModel()->rowCount();
    const int selectedRow = 3;
    // The key, not the row number, identifies the selected record, since the new record shifts all
    // rows down by one.
    const QString key = list->GetModel()->index(selectedRow, 0).data(Qt::UserRole + 1).toString();
    list->GetTable()->selectRow(selectedRow);
    const int before = Calls("List").size();
    // A record of now falls into the entry for all: the page is read again, silently.
    QVERIFY(Control("push", QStringLiteral(R"({"records": [{"id": 900, "time": "now", "type": 3, "crvId": 0,
        "desc": "Pushed {^%}entry{%^}."}]})"))["success"]
                .asBool());
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() > before && Idle(list), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), rows + 1, kWaitMs);
    // The pushed record has the current time and so heads a list sorted newest first.
    QCOMPARE(RowOf(list, 900), 0);
    // The braces and percent signs in the text are ordinary characters here and must reach the row
    // unchanged.
    QCOMPARE(list->GetModel()->index(0, LogListWidget::COL_EVENT).data().toString(), QStringLiteral("Pushed {^%}entry{%^}."));
    // The selected record is still selected, one row lower.
    const QModelIndexList selected = list->GetTable()->selectionModel()->selectedRows(0);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(Qt::UserRole + 1).toString(), key);
    // Row 3 becomes row 4 by the one record inserted above it. Keeping the row number instead
    // would have moved the selection to another record.
    QCOMPARE(selected.first().row(), selectedRow + 1);
}

void tst_LogCentreSim::clearRefusedThenDone()
{
    SignIn(false);
    LogListWidget *list = Open();
    QVERIFY(list);
    const int rows = list->GetModel()->rowCount();
    // The simulator refuses the next Clear once and then answers normally, so the second half of
    // the test needs no further command.
    QVERIFY(Control("fail", QStringLiteral(R"({"method": "Clear", "count": 1, "code": 105})"))["success"].asBool());
    list->SlotClearAll();
    QVERIFY(ShownMsgBox());
    emit ShownMsgBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Clear").size(), 1, kWaitMs);
    QCOMPARE(Calls("Clear").first()["blClearAll"].asBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
    // After a refusal neither the shown rows nor the simulator's 14 records may have changed; the
    // list must not empty itself in advance.
    QCOMPARE(list->GetModel()->rowCount(), rows);
    QCOMPARE(int(SimRecords().size()), 14);
    // The failure box has to go first, because ShownMsgBox() below is meant to find the new
    // question and not the old message.
    DropMsgBoxes();
    // Cleared: the list reads the counts again and is empty.
    list->SlotClearAll();
    emit ShownMsgBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(int(SimRecords().size()), 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && list->GetModel()->rowCount() == 0, kWaitMs);
    QCOMPARE(list->GetCategory()->GetTotalCount(), 0);
}

void tst_LogCentreSim::downloads_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("file");
    // The first bytes tell the kinds apart without reading the whole file: a tag for HTML, the
    // signature of a zip archive for the other.
    QTest::addColumn<QByteArray>("head");  // the file's first bytes
    QTest::newRow("html") << true << "wdxlog.html" << QByteArray("<");
    QTest::newRow("spreadsheet zip") << false << "wdxlog.zip" << QByteArray("PK\x03\x04");
}

void tst_LogCentreSim::downloads()
{
    QFETCH(bool, html);
    QFETCH(QString, file);
    QFETCH(QByteArray, head);
    const QString path = m_home.filePath(QStringLiteral("downloads/") + file);
    // A file left by an earlier run of the same row would satisfy the size and content checks
    // before the download had begun.
    QFile::remove(path);
    SignIn(false);
    LogListWidget *list = Open();
    QVERIFY(list);
    list->SlotDownloadAll();
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWidgets<LogDownloadWin>().isEmpty(), kWaitMs);
    LogDownloadWin *window = VisibleWidgets<LogDownloadWin>().first();
    (html ? window->GetHtmlButton() : window->GetExcelButton())->setChecked(true);
    window->SlotSetFileType();
    // The window first asks the server whether the download can be made, and the file follows
    // after that answer. Exactly one such question may be sent.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("CheckDownLoadLogAlive").size(), 1, kWaitMs);
    QCOMPARE(list->GetDownloadFileType(), QString::fromLatin1(html ? "html" : "xls"));
    // Opens the file anew at each call, so that a waiting loop sees it grow. As long as it does
    // not exist the result is empty.
    const auto content = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // More than 16 bytes are awaited because the file appears before it is complete. For HTML the
    // closing tag is awaited in addition.
    QTRY_VERIFY_WITH_TIMEOUT(content().size() > 16, kWaitMs);
    QVERIFY2(content().startsWith(head), content().left(32).constData());
    if (html) {
        QTRY_VERIFY_WITH_TIMEOUT(content().contains("</html>"), kWaitMs);
    }
    QList<Json::Value> requests;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api_method"].asString() == "Download") {
            requests << entry["params"];
        }
    }
    QVERIFY(!requests.isEmpty());
    QCOMPARE(QString::fromStdString(requests.first()["type"].asString()), QString::fromLatin1(html ? "html" : "xls"));
}

void tst_LogCentreSim::detailWindow_data()
{
    QTest::addColumn<int>("recordId");
    QTest::addColumn<int>("detailId");
    QTest::addColumn<bool>("files");
    // The two window shapes have different columns, so each row names the one that holds the texts
    // it compares.
    QTest::addColumn<int>("column");  // the column compared
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("deleted recordings' files") << 3 << 501 << true << 2
                                               << QStringList{"20260310-0830.mp4", "20260310-0900.mp4", "20260310-0930.mp4"};
    QTest::newRow("deleted layouts") << 7 << 503 << false << 0 << QStringList{"Entrance", "Warehouse 4x4"};
    QTest::newRow("archiving task's files") << 14 << 506 << true << 0 << QStringList{"Nightly pull", "Nightly pull"};
    // A detail text that cannot be parsed must leave the window open with an empty table instead
    // of a broken one.
    QTest::newRow("detail that is no JSON") << 11 << 505 << false << 0 << QStringList{};
}

void tst_LogCentreSim::detailWindow()
{
    QFETCH(int, recordId);
    QFETCH(int, detailId);
    QFETCH(bool, files);
    QFETCH(int, column);
    QFETCH(QStringList, texts);
    SignIn(false);
    LogListWidget *list = Open();
    QVERIFY(list);
    const int row = RowOf(list, recordId);
    QVERIFY(row >= 0);
    // The window opens from the event column, where the link of a record with details stands.
    list->SlotOpenLogDetailWin(list->GetModel()->index(row, LogListWidget::COL_EVENT));
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWidgets<LogDetailWin>().isEmpty(), kWaitMs);
    LogDetailWin *window = VisibleWidgets<LogDetailWin>().first();
    QCOMPARE(window->GetDetailId(), detailId);
    // Details that list files use the default table, those that list names use the other one.
    QCOMPARE(window->IsDefaultTable(), files);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("GetLogDetail").size(), 1, kWaitMs);
    QCOMPARE(Calls("GetLogDetail").first()["detail_id"].asInt(), detailId);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetModel()->rowCount(), texts.size(), kWaitMs);
    QStringList shown;
    for (int r = 0; r < window->GetModel()->rowCount(); ++r) {
        shown << window->GetModel()->index(r, column).data().toString();
    }
    QCOMPARE(shown, texts);
    // A silent reload of the list under the window changes neither its entry nor its title.
    const QString title = window->GetDetailWinTitle();
    list->SilentRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
    QCOMPARE(window->GetDetailId(), detailId);
    QCOMPARE(window->GetDetailWinTitle(), title);
}

void tst_LogCentreSim::shortcutLaunch_data()
{
    // The simulator's answer to the validity check; together with the message it decides whether
    // the list moves to the shortcut's entry or stays where it is.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");  // empty: the list shows the shortcut's entry
    QTest::newRow("valid") << 0 << QString();
    QTest::newRow("gone") << 1 << "The item this shortcut refers to no longer exists.";
    QTest::newRow("no privilege") << 2 << "You have insufficient privileges to launch this shortcut.";
}

// A shortcut to a level of recording server 3, made on the central-management host (only such a
// shortcut names a server, which the launch checks first).
void tst_LogCentreSim::shortcutLaunch()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    SignIn(true);
    LogListWidget *list = Open();
    QVERIFY(list);
    BorvCategory *category = list->GetCategory();
    // Enters the level below the server list for server 3, the only place where a shortcut carries
    // a server id.
    category->SlotChangeToNonServerLayer(3, QStringLiteral("Lobby NVR"), true);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && category->IsInSecondLayer(), kWaitMs);
    list->SetCategoryType(QStringLiteral("log_type"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && category->GetCurrentCateg() == QLatin1String("log_type"), kWaitMs);
    QVERIFY(!category->ManualSelectEntry(GetEntryId("log_type", "3", "")));
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && Calls("List").last()["level"].asInt() == 3 &&
                                 Calls("List").last()["crvId"].asInt() == 3,
                             kWaitMs);
    // Made while level 3 of server 3 is shown, so it records both the entry and the filter's
    // server.
    const Json::Value shortcut = list->GetShortcutCreator()->MakeCategItemShortcut();
    QVERIFY(shortcut.isObject());
    QCOMPARE(shortcut["param"]["filterInfo"]["crvId"].asInt(), 3);
    // Back to the servers; the shortcut takes the list to the server's level again.
    category->SlotChangeToServerLayer();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && category->GetCurrentCateg() == QLatin1String("server"), kWaitMs);
    QVERIFY(Control("status", QStringLiteral(R"({"crvId": 3, "itemStatus": %1})").arg(status))["success"].asBool());
    // Counted after the return to the servers, so a refused launch can be shown to have loaded no
    // page at all.
    const int lists = Calls("List").size();
    ShortcutIcon::CreateAppWithShortcutParam(m_dialog->GetScreen(0), APP_LOG, shortcut);
    QTRY_COMPARE_WITH_TIMEOUT(Calls("CheckLogValid").size(), 1, kWaitMs);
    QCOMPARE(Calls("CheckLogValid").first()["crvId"].asInt(), 3);
    if (!message.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(message), kWaitMs);
        // A refused shortcut leaves the list at the server layer, with the message as its sole
        // effect.
        QCOMPARE(category->GetCurrentCateg(), QStringLiteral("server"));
        QCOMPARE(Calls("List").size(), lists);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(category->GetCurrentCateg() == QLatin1String("log_type") && Idle(list) &&
                                 Calls("List").size() > lists &&
                                 Calls("List").last()["level"].asInt() == 3 && Calls("List").last()["crvId"].asInt() == 3,
                             kWaitMs);
    QCOMPARE(list->GetCategoryType(), QStringLiteral("log_type"));
    // The simulator has two error records for server 3, and both must be listed with level 3.
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 2, kWaitMs);
    QCOMPARE(Column(list, LogListWidget::COL_LEVEL), (QStringList{"3", "3"}));
    QVERIFY(!ShownMsgBox());
}

// ---- The filter -------------------------------------------------------------------------------------

void tst_LogCentreSim::filterParams_data()
{
    QTest::addColumn<QString>("row");           // the one row whose check box is ticked
    // The three members named here are in the parameters whichever row is ticked; the lists below
    // give what a row adds to them.
    QTest::addColumn<QStringList>("present");   // members beside "srcType", "crvId" and "filterDev"
    QTest::addColumn<QString>("filterDev");
    const QStringList none;
    QTest::newRow("no row") << "" << none << "false";
    QTest::newRow("event") << "categ" << QStringList{"categ"} << "false";
    QTest::newRow("level") << "level" << QStringList{"level"} << "false";
    QTest::newRow("from") << "from" << QStringList{"from"} << "false";
    QTest::newRow("to") << "to" << QStringList{"to"} << "false";
    QTest::newRow("keyword") << "keyword" << QStringList{"keyword", "keywordCrvId"} << "false";
    // Ticking the device row brings four id lists at once and turns "filterDev" to the text
    // "true"; the other rows leave it at "false".
    QTest::newRow("device") << "device"
                            << QStringList{"cameraIds", "ioModuleIds", "transactionIds", "speakerIds"} << "true";
}

// Each row of the panel adds its members, and only its own, to the committed parameters; the
// keyword names the servers whose names it matches, the device row the checked devices' ids.
void tst_LogCentreSim::filterParams()
{
    QFETCH(QString, row);
    QFETCH(QStringList, present);
    QFETCH(QString, filterDev);
    SignIn(true);
    LogListWidget *list = Open();
    QVERIFY(list);
    LogFilter *filter = list->GetFilter();
    QMap<QString, QWidget *> fields;
    fields.insert(QStringLiteral("categ"), filter->GetCategoryChoice());
    fields.insert(QStringLiteral("level"), filter->GetLevelChoice());
    fields.insert(QStringLiteral("from"), filter->GetFromField());
    fields.insert(QStringLiteral("to"), filter->GetToField());
    fields.insert(QStringLiteral("keyword"), filter->GetKeywordField());
    fields.insert(QStringLiteral("device"), filter->GetDeviceList());
    // Each row is set explicitly, ticked or not, so the outcome does not depend on how the panel
    // starts.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        filter->SetRowEnabled(it.value(), it.key() == row);
    }
    // Keyword and level get a value in every case, also with their rows unticked. A value that
    // slipped into the parameters without its tick would show up as an extra member.
    filter->GetKeywordField()->setText(QStringLiteral("lobby"));
    filter->GetLevelChoice()->SetCurrentIndex(1, true);
    filter->SlotUpdateCommittedParams();
    const Json::Value params = filter->GetFilterParams();
    QStringList members;
    for (const std::string &name : params.getMemberNames()) {
        members << QString::fromStdString(name);
    }
    members.sort();
    QStringList expected = present + QStringList{"srcType", "crvId", "filterDev"};
    expected.sort();
    // Comparing the complete sorted lists of names catches a missing member as well as one too
    // many.
    QCOMPARE(members, expected);
    QCOMPARE(QString::fromStdString(params["filterDev"].asString()), filterDev);
    QVERIFY(params["crvId"].isInt());
    if (row == QLatin1String("level")) {
        QCOMPARE(params["level"].asInt(), 2);  // the second entry: Warning
    }
    if (row == QLatin1String("keyword")) {
        QCOMPARE(QString::fromStdString(params["keyword"].asString()), QStringLiteral("lobby"));
        // The keyword also matches server names, whatever the case: "lobby" finds the name of
        // server 3, so its id goes along.
        QCOMPARE(QString::fromStdString(params["keywordCrvId"].asString()), QStringLiteral("3"));
    }
    if (row == QLatin1String("device")) {
        const QStandardItemModel *model = filter->GetDeviceList()->GetItemModel();
        QVERIFY(model->rowCount() > 0);
        // The sent ids must be those checked in the device table, and not empty, since two empty
        // lists would also be equal.
        QCOMPARE(params["cameraIds"].asString(), LogFilter::CheckedIds(model, LogFilter::DEV_CAMERA));
        QVERIFY(!params["cameraIds"].asString().empty());
    }
    if (row == QLatin1String("from") || row == QLatin1String("to")) {
        QVERIFY(params[row.toStdString()].isIntegral() && params[row.toStdString()].asInt64() > 0);
    }
}

void tst_LogCentreSim::levelFilterKeepsTheLevelTree_data()
{
    QTest::addColumn<int>("selected");  // the level chosen in the tree first; 0 for "All Levels"
    // With "warning, filtered to errors" the two levels exclude each other, which is the case
    // where the list must end up empty while the entry stays selected.
    QTest::addColumn<int>("filtered");  // the level the filter then keeps
    QTest::newRow("error, filtered to errors") << 3 << 3;
    QTest::newRow("warning, filtered to errors") << 2 << 3;
    QTest::newRow("all levels, filtered to warnings") << 0 << 2;
}

// Filtering by one level keeps the tree's entry where it was and every level in the tree; the
// other levels are empty under the filter, and the chosen one lists only its own records.
void tst_LogCentreSim::levelFilterKeepsTheLevelTree()
{
    QFETCH(int, selected);
    QFETCH(int, filtered);
    SignIn(false);
    LogListWidget *list = Open();
    QVERIFY(list);
    if (selected > 0) {
        QVERIFY(SelectLevel(list, selected));
    } else {
        list->SetCategoryType(QStringLiteral("log_type"));
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && list->GetCategory()->GetCurrentCateg() == QLatin1String("log_type"),
                                 kWaitMs);
    }
    LogFilter *filter = list->GetFilter();
    filter->SetRowEnabled(filter->GetLevelChoice(), true);
    // The filter lists the levels from highest to lowest: 3 - 3 = 0 selects errors and 3 - 2 = 1
    // warnings.
    filter->GetLevelChoice()->SetCurrentIndex(3 - filtered, true);
    filter->SlotUpdateCommittedParams();
    const int counts = Calls("CountByCategory").size();
    emit filter->SigConditionChange();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("CountByCategory").size() > counts && list->IsFiltered() && Idle(list), kWaitMs);
    QCOMPARE(Calls("CountByCategory").last()["level"].asInt(), filtered);

    // The entry for all levels is "-1" in the tree; the data writes it as 0.
    const std::string entry = selected > 0 ? std::to_string(selected) : std::string("-1");
    QCOMPARE(QString::fromStdString(JsonIn(list->GetCategory()->GetCurrentEntry(), "entry", "")),
             QString::fromStdString(entry));
    BorvCategoryTreeWidget *tree = nullptr;
    // The category keeps several tree widgets and shows one at a time, so the one not hidden is
    // the level tree. isHidden() asks for the widget's own state and does not depend on its
    // parents being shown.
    for (BorvCategoryTreeWidget *candidate : list->GetCategory()->findChildren<BorvCategoryTreeWidget *>()) {
        if (!candidate->isHidden()) {
            tree = candidate;
        }
    }
    QVERIFY(tree);
    for (const char *level : {"1", "2", "3"}) {
        QVERIFY2(tree->FindEntry(GetEntryId("log_type", level, "")), level);
    }
    const QStringList levels = Column(list, LogListWidget::COL_LEVEL);
    // A warning entry under an errors filter has no record left. In the other cases there must be
    // rows, and all of them of the filtered level.
    if (selected > 0 && selected != filtered) {
        QVERIFY(levels.isEmpty());
    } else {
        QVERIFY(!levels.isEmpty());
        for (const QString &level : levels) {
            QCOMPARE(level, QString::number(filtered));
        }
    }
}

void tst_LogCentreSim::filterPanelMadeLate_data()
{
    QTest::addColumn<bool>("cmsHost");
    // A step changes what the panel will show later, although at that time the panel does not
    // exist yet; it has to catch up with such changes when it is made.
    QTest::addColumn<QString>("step");  // done to the list before the filter button is pressed
    QTest::newRow("untouched") << false << "";
    QTest::newRow("central host") << true << "";
    QTest::newRow("retranslated") << false << "retranslate";
    QTest::newRow("reset") << true << "reset";
    QTest::newRow("server chosen in the tree") << true << "server";
}

// The filter panel is built when its button first opens it: the list is asked for as with an
// untouched panel, the first click opens a panel placed and drawn as one built with the list,
// and what it then commits is asked for as with that one.
void tst_LogCentreSim::filterPanelMadeLate()
{
    QFETCH(bool, cmsHost);
    QFETCH(QString, step);
    SignIn(cmsHost);
    // What one run leaves for comparison: requests before and after the panel's use, the values it
    // shows and has committed, its place and its picture.
    struct Seen
    {
        Json::Value askedBefore;
        Json::Value ui;
        Json::Value committed;
        QRect place;
        QImage picture;
        Json::Value askedAfter;
    };
    // Performs the same steps with the panel made at the start or on the first click. Checks in a
    // lambda return from the lambda alone, which is why the caller looks at currentTestFailed()
    // after each run.
    const auto run = [&](bool atOnce, Seen *seen) {
        LogListWidget *list = Open();
        QVERIFY(list);
        if (atOnce) {
            // Asking for the filter creates it. HasFilter() below only reports, so it can tell the
            // two runs apart without disturbing the late one.
            QVERIFY(list->GetFilter());
        }
        QCOMPARE(list->HasFilter(), atOnce);
        if (step == QLatin1String("retranslate")) {
            list->RetranslateUi();
        } else if (step == QLatin1String("reset")) {
            list->SetAsDefaultUi();
        } else if (step == QLatin1String("server")) {
            list->SlotSetFilterParam(3);
            list->SlotRefresh();
        }
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
        QVERIFY(!Calls("List").isEmpty());
        // Read before the button is pressed: the first request must be the same whether or not a
        // panel existed when it was sent.
        seen->askedBefore = Calls("List").last();
        auto *button = qobject_cast<QPushButton *>(list->GetControl(QStringLiteral("filter")));
        QVERIFY(button && button->isEnabled());
        button->click();
        QCoreApplication::processEvents();
        LogFilter *filter = list->GetFilter();
        BorvFilterWidget *panel = filter->GetPanel();
        QVERIFY(panel->isVisible());
        seen->ui = filter->GetUiFilterParams();
        seen->committed = filter->GetFilterParams();
        // The place is measured from the button, not from the screen, as the app window may open
        // elsewhere in the second run.
        seen->place = QRect(panel->mapToGlobal(QPoint(0, 0)) - button->mapToGlobal(QPoint(0, 0)), panel->size());
        seen->picture = panel->grab().toImage();
        filter->SetRowEnabled(filter->GetKeywordField(), true);
        filter->GetKeywordField()->setText(QStringLiteral("lobby"));
        const int before = Calls("List").size();
        panel->GetOkButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(Calls("List").size() > before && Idle(list), kWaitMs);
        QVERIFY(!panel->isVisible());
        QVERIFY(list->IsFiltered());
        seen->askedAfter = Calls("List").last();
        // The app is deleted and its posted deletions are carried out, so the second run starts
        // with a new window and not with the panel of the first.
        delete m_app.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    Seen atOnce;
    run(true, &atOnce);
    if (QTest::currentTestFailed()) {
        return;
    }
    Seen late;
    run(false, &late);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(late.askedBefore, atOnce.askedBefore);
    QCOMPARE(late.askedBefore["filterDev"].asString(), std::string("false"));
    QCOMPARE(late.askedBefore["keyword"].asString(), std::string());  // the store's own, empty
    QCOMPARE(late.ui, atOnce.ui);
    QCOMPARE(late.committed, atOnce.committed);
    QVERIFY(!late.place.isEmpty());
    QCOMPARE(late.place, atOnce.place);
    QCOMPARE(late.picture, atOnce.picture);
    // The request after "OK" must match as a whole, keyword included; this shows that a late panel
    // commits the same values as an early one.
    QCOMPARE(late.askedAfter, atOnce.askedAfter);
    QCOMPARE(late.askedAfter["keyword"].asString(), std::string("lobby"));
}

// The analytics category is offered only while the chosen source has analytics, at its place
// in the list; a chosen analytics category falls back to the first one when it goes.
void tst_LogCentreSim::analyticsCategoryFollowsSource()
{
    SignIn(true);
    // The store asks this hook whether a server has analytics. With the answer fixed to server 3,
    // switching between sources 0 and 3 is enough to make the category go and come.
    StoreLinks::isCrvHasQva = [](int serverId) { return serverId == 3; };
    LogListWidget *list = Open();
    QVERIFY(list);
    LogFilter *filter = list->GetFilter();
    BorvComboBox *categ = filter->GetCategoryChoice();
    const int analytics = int(LOG_TYPE_CATEG_ANALYTICS);
    filter->SetSourceIndex(0, false);
    filter->SlotSrcDepend();
    QCOMPARE(categ->findData(analytics), -1);
    filter->SetSourceIndex(3, false);
    filter->SlotSrcDepend();
    const int at = categ->findData(analytics);
    QVERIFY(at >= 0);
    // The category goes back to its set place and not to the end, so the order of the list stays
    // the same however often the source changes.
    QCOMPARE(at, filter->GetAnalyticsPosition());
    // The analytics category is chosen on purpose before the source loses it. The choice then has
    // to move to index 0, because its own entry is gone.
    categ->setCurrentIndex(at);
    filter->SetSourceIndex(0, false);
    filter->SlotSrcDepend();
    QCOMPARE(categ->findData(analytics), -1);
    QCOMPARE(categ->currentIndex(), 0);
    filter->SetSourceIndex(3, false);
    filter->SlotSrcDepend();
    QCOMPARE(categ->findData(analytics), at);
}

// A host of an analytics model: once the window's task lookup has answered, the event filter's
// items hold the host's analytics tasks (kind 1024) beside its cameras, whatever the category.
void tst_LogCentreSim::eventFilterItemsOfAnalyticsHost()
{
    SignIn(false);
    // What the session's "CRV_MODEL_NAME" gives the server list at sign-in.
    BorvServerList *servers = GlobalStore::GetServerList();
    const QString model = servers->GetServerInfo(0).GetModel();
    // The guard puts the model back on every way out, a failed check included. The server list is
    // shared by the whole run, and later tests expect the plain host.
    const auto restore = qScopeGuard([servers, model] { servers->SetLocalhostModel(model); });
    servers->SetLocalhostModel(QString::fromLatin1(AppUtils::kQvaModels[0]));
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    const QAbstractItemModel *items = list->GetFilter()->GetDeviceList()->GetItemModel();
    // Collects the names of one device kind: the kind is stored with column 0, the name is shown
    // in column 1. Sorted, as the order of the items is not the subject here.
    const auto names = [items](int kind) {
        QStringList out;
        for (int row = 0; row < items->rowCount(); ++row) {
            if (items->index(row, 0).data(Qt::UserRole + 2).toInt() == kind) {
                out << items->index(row, 1).data().toString();
            }
        }
        out.sort();
        return out;
    };
    QTRY_COMPARE_WITH_TIMEOUT(names(LogFilter::DEV_QVA_TASK), (QStringList{"Door count", "Yard intrusion"}), kWaitMs);
    QVERIFY(!names(LogFilter::DEV_CAMERA).isEmpty());
    BorvComboBox *category = list->GetFilter()->GetDeviceTypeChoice();
    // Choosing the category narrows what is shown, while the model behind it must keep its tasks;
    // hence the same comparison again.
    category->setCurrentIndex(category->findData(int(LogFilter::DEV_QVA_TASK)));
    QCOMPARE(names(LogFilter::DEV_QVA_TASK), (QStringList{"Door count", "Yard intrusion"}));
}

// The event filter's task lookup of a central host: one round of "ListTask" to every analytics
// server, each server's tasks in its order; a server whose call fails has no entry, the others
// keep theirs.
void tst_LogCentreSim::centralTaskLookup()
{
    SignIn(true);
    // Three servers are declared to have analytics, and the lookup has to ask exactly these.
    StoreLinks::isCrvHasQva = [](int serverId) { return serverId == 0 || serverId == 3 || serverId == 5; };
    // Turns a task, stored as name and id, into "id:name", so a failed comparison shows both.
    auto names = [](const QvaTaskCmsGetter::TaskList &tasks) {
        QStringList out;
        for (const auto &task : tasks) {
            out << QStringLiteral("%1:%2").arg(task.second).arg(task.first);
        }
        return out;
    };
    {
        QvaTaskCmsGetter getter(nullptr);
        QSignalSpy done(&getter, &QvaTaskCmsGetter::SigDone);
        QVERIFY(done.wait(kWaitMs));
        // The keys come out in ascending order whichever server answered first, so this comparison
        // does not depend on timing.
        QCOMPARE(getter.GetMap().keys(), (QList<int>{0, 3, 5}));
        QCOMPARE(names(getter.GetMap().value(0)), (QStringList{"71:Door count", "72:Yard intrusion"}));
        // Every task in the server's order, the deleted one too.
        QCOMPARE(names(getter.GetMap().value(3)),
                 (QStringList{"31:Dock motion", "32:Dock fence", "33:Dock loitering", "34:Dock entrance count",
                              "35:Old dock count", "36:Motion source of Camera 4", "37:Dock objects",
                              "38:Dock wall count", "39:Dock left pallet", "40:Dock missing crate"}));
        QCOMPARE(names(getter.GetMap().value(5)), (QStringList{"81:Loading bay count", "82:Fence intrusion"}));
        QTest::qWait(0);
        // Pending events are worked off once more before counting. A second signal for the same
        // round, say one per server, would be seen here.
        QCOMPARE(done.size(), 1);
    }
    // One of the three calls is refused, and the round must still finish. The failed server is
    // missing from the map instead of having an empty list, so a caller can tell "no tasks" from
    // "not known".
    Control("fail", R"({"method": "ListTask", "count": 1})");
    QvaTaskCmsGetter getter(nullptr);
    QSignalSpy done(&getter, &QvaTaskCmsGetter::SigDone);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(getter.GetMap().keys(), (QList<int>{0, 3}));
    QCOMPARE(getter.GetMap().value(0).size(), 2);
    QCOMPARE(getter.GetMap().value(3).size(), 10);
}

// A server the source selector does not list (removed since its entries were written) is still
// asked for by its id and shown by name, until the user picks a source or the panel is reset.
void tst_LogCentreSim::unlistedServerAskedById()
{
    SignIn(true);
    LogListWidget *list = Open();
    QVERIFY(list);
    LogFilter *filter = list->GetFilter();
    // No server has the id 77, so the selector cannot show it as an entry. The filter keeps id and
    // name on the side, and the combo box shows the name.
    filter->SetSourceIndex(77, false, QStringLiteral("Removed NVR"));
    Json::Value params = filter->GetUiFilterParams();
    QCOMPARE(params["crvId"].asInt(), 77);
    QCOMPARE(params["srcType"].asInt(), int(BorvSrcInfo::KIND_SERVER));
    QCOMPARE(filter->GetSourceSelector()->GetComboBox()->currentText(), QStringLiteral("Removed NVR"));
    filter->SetSourceIndex(3, false);
    // Choosing a listed source drops the remembered id; -1 means there is none. Kept longer, it
    // would go on overriding the selector in the requests.
    QCOMPARE(filter->GetUnlistedServerId(), -1);
    QCOMPARE(filter->GetUiFilterParams()["crvId"].asInt(), 3);
    filter->SetSourceIndex(77, false);
    // The signal of the selector stands for the user's own choice, which ends the special case
    // just as a reset does further down.
    emit filter->GetSourceSelector()->SigActive(0);
    QCOMPARE(filter->GetUnlistedServerId(), -1);
    QVERIFY(filter->GetUiFilterParams()["crvId"].asInt() != 77);
    filter->SetSourceIndex(77, false);
    filter->Reset();
    QVERIFY(filter->GetUiFilterParams()["crvId"].asInt() != 77);
}

// A device refill clears the condition only while the device row is in force and only when
// the source selector did not cause it (the user's own choice keeps the panel's rows).
void tst_LogCentreSim::clearSignalsBySender()
{
    SignIn(true);
    LogListWidget *list = Open();
    QVERIFY(list);
    LogFilter *filter = list->GetFilter();
    QSignalSpy clears(filter, &LogFilter::SigClearCondition);
    filter->SetRowEnabled(filter->GetDeviceList(), false);
    // The refill runs with the device row off and must send nothing, as the committed condition
    // does not contain devices then.
    filter->UpdateDevTable();
    QCOMPARE(clears.count(), 0);
    filter->SetRowEnabled(filter->GetDeviceList(), true);
    filter->UpdateDevTable();
    // With the device row on, the condition refers to devices that the refill may have removed, so
    // it is withdrawn once.
    QCOMPARE(clears.count(), 1);
    // Sent by the source selector: no clear.
    QMetaObject::Connection link = connect(filter->GetSourceSelector(), &BorvSrcComboBox::SigActive, filter,
                                           &LogFilter::UpdateDevTable);
    emit filter->GetSourceSelector()->SigActive(0);
    disconnect(link);
    QCOMPARE(clears.count(), 1);
    // A server-list change while a server is chosen clears; the list drops its filter then.
    filter->SetSourceIndex(3, true);
    filter->SlotCrvChanged();
    // Server 3 is the chosen source when the server list changes, so the condition may point to a
    // server that is gone; the count rises from 1 to 2.
    QCOMPARE(clears.count(), 2);
}

// ---- Entries of other apps ------------------------------------------------------------------------

// A recording played in the recording player goes to the server's log ("AddLogFromPlugin");
// the pushed record shows in the open list.
void tst_LogCentreSim::playedRecordingShowsAsEntry()
{
    SignIn(false);
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    LogListWidget *list = Open();
    QVERIFY(list);
    const int rows = list->GetModel()->rowCount();
    // A one-row model replaces the recording app: the log call needs just an index carrying the
    // data of a recording.
    QStandardItemModel model;
    auto *item = new QStandardItem();
    Json::Value rec(Json::objectValue);
    rec["id"] = 1501;
    rec["crvId"] = 0;
    rec["name"] = "Lobby/20240101AM/Lobby-1501.mp4";
    RecUtils::SetItemData(item, rec, false, false, 1, false);
    model.appendRow(item);
    // Sends the entry to the server. Nothing is added to the list locally, so the new row can come
    // by the push connection alone, which is why it was opened first.
    RecUtils::LogPlayRec(model.index(0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), rows + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
    const QString text = list->GetModel()->index(0, LogListWidget::COL_EVENT).data().toString();
    // The server's wording with the recording's name, never the entry's message code.
    QCOMPARE(text, QStringLiteral("User [admin] played recording [Lobby-1501.mp4]."));
    QCOMPARE(list->GetModel()->index(0, LogListWidget::COL_USER).data().toString(), QStringLiteral("admin"));
}

// ---- Menus, clear and download ----------------------------------------------------------------------

void tst_LogCentreSim::menuRowsMadeLate_data()
{
    QTest::addColumn<bool>("cmsHost");
    // Steps written "filter:<word>" apply a keyword, the others name a view or an action. They run
    // while the menus have no rows yet, so the rows made later must reflect them.
    QTest::addColumn<QStringList>("steps");  // done to the list before its menus are first opened
    QTest::newRow("untouched") << false << QStringList();
    QTest::newRow("filtered") << false << QStringList{"filter:camera"};
    // A filter without any match turns off actions that need records; opened after that, a late
    // menu must show the same disabled rows.
    QTest::newRow("filtered to nothing, then by level")
        << false << QStringList{"filter:no-such-record-anywhere", "level"};
    QTest::newRow("by level, back to the date, texts again")
        << false << QStringList{"level", "date", "retranslate"};
    QTest::newRow("central host, servers first") << true << QStringList{"server"};
    QTest::newRow("central host, by level then servers")
        << true << QStringList{"level", "server", "filter:camera"};
}

// The clear and download menus' rows past the category ones, and the view menu's ticks, are made
// when their menu first opens: opened after the same steps, each menu words, shows, enables and
// ticks its rows, and draws, as one made with the list; the ticks then act.
void tst_LogCentreSim::menuRowsMadeLate()
{
    QFETCH(bool, cmsHost);
    QFETCH(QStringList, steps);
    SignIn(cmsHost);
    // The eleven rows of the three menus in one fixed order, so that the lists of both runs can be
    // compared position by position.
    const QStringList names{"clearCategory",
                            "clearAll",
                            "clearFilteredCategory",
                            "clearFiltered",
                            "downloadCategory",
                            "downloadAll",
                            "downloadFilteredCategory",
                            "downloadFiltered",
                            "date",
                            "level",
                            "server"};
    struct Seen
    {
        QStringList rows;
        QList<QImage> menus;
        QString modeAfterClick;
    };
    // One pass through the steps with the rows made early or late. It records the menus' pictures
    // first and the state of the rows after that.
    const auto run = [&](bool atOnce, Seen *seen) {
        LogListWidget *list = Open();
        QVERIFY(list);
        if (atOnce) {
            // Asking for a row by name makes its menu's rows. One row of each of the three menus
            // is enough to have them all before the steps begin.
            QVERIFY(list->GetControl(QStringLiteral("clearAll")));
            QVERIFY(list->GetControl(QStringLiteral("downloadAll")));
            QVERIFY(list->GetControl(QStringLiteral("date")));
        }
        QCOMPARE(list->HasMenuRows(), atOnce);
        for (const QString &step : steps) {
            if (step.startsWith(QLatin1String("filter:"))) {
                // mid(7) cuts off "filter:", which has seven characters, and leaves the keyword.
                QVERIFY(ApplyKeyword(list, step.mid(7)));
            } else if (step == QLatin1String("level")) {
                list->SetCategoryType(QStringLiteral("log_type"));
            } else if (step == QLatin1String("date")) {
                list->SlotChangeCurrentCateg(false);
            } else if (step == QLatin1String("server")) {
                list->SlotChangeCurrentCateg(true);
            } else if (step == QLatin1String("retranslate")) {
                list->RetranslateUi();
            }
            QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
        }
        // Asked again after the steps: none of them, not even a filter or new texts, may have made
        // the rows behind the scenes.
        QCOMPARE(list->HasMenuRows(), atOnce);
        for (const char *menuName : {"clearMenu", "downloadMenu", "modeMenu"}) {
            auto *button = qobject_cast<BorvMenuButton *>(list->GetControl(QString::fromLatin1(menuName)));
            QVERIFY(button);
            // Opened as a user opens it, enabled or not (a disabled one still makes its rows when asked).
            const bool enabled = button->isEnabled();
            button->setEnabled(true);
            button->setChecked(true);
            // The menu is shown through posted events; they have to run before it is visible and
            // can be grabbed.
            QCoreApplication::processEvents();
            QVERIFY2(button->GetMenu() && button->GetMenu()->isVisible(), menuName);
            seen->menus << button->GetMenu()->grab().toImage();
            button->setChecked(false);
            button->setEnabled(enabled);
            QCoreApplication::processEvents();
        }
        // Only now, after the pictures, are the rows asked for by name, because that alone would
        // create them and the late run would no longer test the opening.
        for (const QString &name : names) {
            auto *row = qobject_cast<QAbstractButton *>(list->GetControl(name));
            QVERIFY2(row, qPrintable(name));
            seen->rows << QStringLiteral("%1 '%2' hidden %3 enabled %4 ticked %5")
                              .arg(name, row->text())
                              .arg(row->isHidden())
                              .arg(row->isEnabled())
                              .arg(row->isChecked());
        }
        // The level tick chooses the level view, whoever made it.
        qobject_cast<QAbstractButton *>(list->GetControl(QStringLiteral("level")))->click();
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
        seen->modeAfterClick = list->GetCategory()->GetCurrentCateg();
        // The app goes completely before the next run, so that run finds neither made rows nor the
        // view chosen by the click above.
        delete m_app.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    Seen atOnce;
    run(true, &atOnce);
    if (QTest::currentTestFailed()) {
        return;
    }
    Seen late;
    run(false, &late);
    if (QTest::currentTestFailed()) {
        return;
    }
    // Text, visibility, enabled state and tick are compared as lines of text, so a difference
    // names its row in the failure message.
    QCOMPARE(late.rows, atOnce.rows);
    QCOMPARE(late.menus.size(), atOnce.menus.size());
    for (int i = 0; i < late.menus.size(); ++i) {
        QVERIFY(!late.menus[i].isNull());
        QCOMPARE(late.menus[i], atOnce.menus[i]);
    }
    QCOMPARE(late.modeAfterClick, atOnce.modeAfterClick);
    QCOMPARE(late.modeAfterClick, QStringLiteral("log_type"));
}

void tst_LogCentreSim::tableMadeLate_data()
{
    QTest::addColumn<bool>("cmsHost");
    // With an empty log no table is needed and the page shows its hint. The steps then decide
    // when, or whether, rows arrive.
    QTest::addColumn<bool>("emptyFirst");  // the server holds no record when the list opens
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("rows at the first load") << false << false << QStringList();
    QTest::newRow("central host, rows at the first load, by level") << true << false << QStringList{"level"};
    QTest::newRow("empty, then rows") << false << true << QStringList{"restore"};
    QTest::newRow("empty, texts again, rows, filtered")
        << false << true << QStringList{"retranslate", "restore", "filter:camera"};
    QTest::newRow("empty throughout, by level") << false << true << QStringList{"level", "retranslate"};
    // Asking for the table makes it before any row exists; the later rows must use it instead of
    // making a second one.
    QTest::newRow("empty, table asked for, then rows") << false << true << QStringList{"ask", "restore"};
    QTest::newRow("central host, empty, rows, a row chosen, refreshed")
        << true << true << QStringList{"restore", "select:2", "refresh"};
}

// The table is made when a load first brings rows: after the same steps, a list whose table came
// late shows, sizes, hides columns, selects and draws as one whose table was made with the list.
void tst_LogCentreSim::tableMadeLate()
{
    QFETCH(bool, cmsHost);
    QFETCH(bool, emptyFirst);
    QFETCH(QStringList, steps);
    SignIn(cmsHost);
    // The records are kept as text before the first run empties the simulator. "restore" and the
    // start of each run send them back.
    const QString records = QString::fromStdString(VTRYJson::Write(SimRecords(), true));
    QVERIFY(!records.isEmpty());
    struct Seen
    {
        QImage list;
        QStringList table;
        int pageShown = -1;
    };
    const auto run = [&](bool atOnce, Seen *seen) {
        QVERIFY(Control("records", emptyFirst ? QStringLiteral("[]") : records)["success"].asBool());
        // Open() is not used because it waits for rows, and half of the cases start without any.
        m_app = qobject_cast<LogWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_LOG, 0, nullptr));
        QVERIFY(m_app);
        LogListWidget *list = m_app->GetListPage();
        QVERIFY(!list->HasTable());
        if (atOnce) {
            QVERIFY(list->GetTable());
        }
        m_app->resize(1200, 760);
        m_app->show();
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
        // The late run has a table by now exactly if the first load brought rows; the early run
        // has one in any case.
        QCOMPARE(list->HasTable(), atOnce || !emptyFirst);
        for (const QString &step : steps) {
            if (step == QLatin1String("restore")) {
                QVERIFY(Control("records", records)["success"].asBool());
                list->SilentRefresh();
            } else if (step.startsWith(QLatin1String("filter:"))) {
                QVERIFY(ApplyKeyword(list, step.mid(7)));
            } else if (step == QLatin1String("level")) {
                list->SetCategoryType(QStringLiteral("log_type"));
            } else if (step.startsWith(QLatin1String("select:"))) {
                list->GetTable()->selectRow(step.mid(7).toInt());
            } else if (step == QLatin1String("ask")) {
                QVERIFY(list->GetTable());
            } else if (step == QLatin1String("refresh")) {
                list->SilentRefresh();
            } else if (step == QLatin1String("retranslate")) {
                list->RetranslateUi();
            }
            QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
        }
        QCoreApplication::processEvents();
        // Page and picture are taken before GetTable() below, which creates a missing table and
        // could change what is shown.
        seen->pageShown = list->GetCategoryPage()->GetStackIndex();
        seen->list = list->grab().toImage();
        BorvTable *table = list->GetTable();
        QVERIFY(table);
        QCoreApplication::processEvents();
        // A table sizes its columns when it is resized, which a page showing its empty hint never
        // does: the widths are what a shown table shows.
        seen->table << QStringLiteral("shown %1").arg(table->isVisible());
        for (int column = 0; column < list->GetModel()->columnCount(); ++column) {
            seen->table << QStringLiteral("column %1 hidden %2 width %3")
                               .arg(column)
                               .arg(table->isColumnHidden(column))
                               .arg(table->isVisible() ? table->columnWidth(column) : -1);
        }
        QStringList chosen;
        for (const QModelIndex &index : table->selectionModel()->selectedRows(0)) {
            // The chosen rows are noted by record key and the current one by number; together they
            // show that a refresh kept both the selection and the cursor.
            chosen << index.data(Qt::UserRole + 1).toString();
        }
        seen->table << QStringLiteral("current %1 chosen %2 rows %3")
                           .arg(table->currentIndex().row())
                           .arg(chosen.join(QLatin1Char(',')))
                           .arg(list->GetModel()->rowCount());
        delete m_app.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    Seen atOnce;
    run(true, &atOnce);
    if (QTest::currentTestFailed()) {
        return;
    }
    Seen late;
    run(false, &late);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(late.pageShown, atOnce.pageShown);
    QCOMPARE(late.table, atOnce.table);
    QVERIFY(!late.list.isNull());
    QCOMPARE(late.list, atOnce.list);
}

void tst_LogCentreSim::menusPerPrivilegeAndFilter_data()
{
    QTest::addColumn<QString>("operations");  // the session's operation flags ('0' allowed), empty: as signed in
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QStringList>("shown");
    const QStringList plain{"clearCategory", "clearAll", "downloadCategory", "downloadAll"};
    const QStringList filtered{"clearFilteredCategory", "clearFiltered", "downloadFilteredCategory", "downloadFiltered"};
    QString noClear(70, QLatin1Char('0'));
    // One character of the flags belongs to one operation, and '1' forbids it. Position 23 governs
    // clearing and position 7 downloading, as the expected columns show.
    noClear[23] = QLatin1Char('1');
    QString noDownload(70, QLatin1Char('0'));
    noDownload[7] = QLatin1Char('1');
    QTest::newRow("all allowed") << QString(70, QLatin1Char('0')) << false << true << true << plain;
    QTest::newRow("all allowed, filtered") << QString(70, QLatin1Char('0')) << true << true << true << filtered;
    QTest::newRow("no clearing") << noClear << false << false << true << plain;
    QTest::newRow("no download, filtered") << noDownload << true << true << false << filtered;
    // "-" is turned into an empty text by the test. Without any flags both menus are off, so a
    // missing flag counts as forbidden.
    QTest::newRow("no flags at all") << "-" << false << false << false << plain;
}

// The clear and download menus follow the account's operations; their items are those for the
// whole log or for the filtered records.
void tst_LogCentreSim::menusPerPrivilegeAndFilter()
{
    QFETCH(QString, operations);
    QFETCH(bool, filtered);
    QFETCH(bool, clear);
    QFETCH(bool, download);
    QFETCH(QStringList, shown);
    SignIn(false);
    // The flags are changed after signing in and before the list opens, because the sign-in brings
    // its own and the menus read them when the list is built.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"),
                                          operations == QLatin1String("-") ? QString() : operations);
    LogListWidget *list = Open();
    QVERIFY(list);
    if (filtered) {
        QVERIFY(ApplyKeyword(list, QStringLiteral("camera")));
    }
    QCOMPARE(list->GetControl(QStringLiteral("clearMenu"))->isEnabled(), clear);
    QCOMPARE(list->GetControl(QStringLiteral("downloadMenu"))->isEnabled(), download);
    QStringList visible;
    for (const char *name : {"clearCategory", "clearAll", "clearFilteredCategory", "clearFiltered", "downloadCategory",
                             "downloadAll", "downloadFilteredCategory", "downloadFiltered"}) {
        // Enabled menus and visible rows are checked separately: a forbidden menu still has the
        // right rows behind its disabled button.
        QWidget *item = list->GetControl(QString::fromLatin1(name));
        QVERIFY2(item, name);
        if (!item->isHidden()) {
            visible << QString::fromLatin1(name);
        }
    }
    QCOMPARE(visible, shown);
}

void tst_LogCentreSim::clearAndDownloadParams_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("clearAll");  // "blClearAll" of a clear
    // The four actions differ in what they send along: those for the category carry the level,
    // those for the filtered records the keyword, and the filtered category both.
    QTest::addColumn<bool>("level");     // the selected level entry's part goes with it
    QTest::newRow("clear all") << "clearAll" << false << true << false;
    QTest::newRow("clear the category") << "clearCategory" << false << false << true;
    QTest::newRow("clear the filtered category") << "clearCategory" << true << false << true;
    QTest::newRow("clear the filtered records") << "clearFiltered" << true << false << false;
    QTest::newRow("download all") << "downloadAll" << false << false << false;
    QTest::newRow("download the category") << "downloadCategory" << false << false << true;
    QTest::newRow("download the filtered category") << "downloadCategory" << true << false << true;
    QTest::newRow("download the filtered records") << "downloadFiltered" << true << false << false;
}

// With the information level selected (and a keyword condition in the filtered rows): what a clear
// sends, and what a download will ask for with how many entries.
void tst_LogCentreSim::clearAndDownloadParams()
{
    QFETCH(QString, action);
    QFETCH(bool, filtered);
    QFETCH(bool, clearAll);
    QFETCH(bool, level);
    SignIn(false);
    LogListWidget *list = Open();
    QVERIFY(list);
    QVERIFY(SelectLevel(list, 1));
    if (filtered) {
        QVERIFY(ApplyKeyword(list, QStringLiteral("deleted")));
        // The level must still be there after the keyword: filtering narrows the selected entry
        // and does not leave it.
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && list->GetLastLoadParams()["level"] == 1 &&
                                     list->GetLastLoadParams()["keyword"] == "deleted",
                                 kWaitMs);
    }
    // The fixture: six information records of the host, four of them saying "deleted".
    const int entryCount = filtered ? 4 : 6;
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), entryCount, kWaitMs);
    QCOMPARE(list->GetEntryTotal(), entryCount);
    const int total = list->GetCategory()->GetTotalCount();
    // The slot's name is built from the action, "clearAll" giving "SlotClearAll". invokeMethod()
    // returns false for an unknown name, so a renamed slot fails here.
    QVERIFY(QMetaObject::invokeMethod(list, (QStringLiteral("Slot") + action.left(1).toUpper() + action.mid(1)).toLatin1()));
    Json::Value params;
    if (action.startsWith(QLatin1String("clear"))) {
        QVERIFY(ShownMsgBox());
        emit ShownMsgBox()->SigYesClicked();
        QTRY_COMPARE_WITH_TIMEOUT(Calls("Clear").size(), 1, kWaitMs);
        params = Calls("Clear").first();
        QCOMPARE(params["blClearAll"].asBool(), clearAll);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!VisibleWidgets<LogDownloadWin>().isEmpty(), kWaitMs);
        params = list->GetDownloadParams();
        // A category download counts the entry's records, the others count the total of the
        // category tree, which under a filter is the number of filtered records.
        QCOMPARE(list->GetDownloadCount(), level ? entryCount : total);
        VisibleWidgets<LogDownloadWin>().first()->close();
    }
    // The level may be sent with category actions alone. A "clear all" that carried it would leave
    // the other levels in place, and a category clear without it would delete too much.
    QCOMPARE(params.isMember("level"), level);
    if (level) {
        QCOMPARE(params["level"].asInt(), 1);
    }
    // Both directions are checked: the keyword goes along when a filter is set and is missing or
    // empty when none is.
    QCOMPARE(params["keyword"].asString() == "deleted", filtered);
}

void tst_LogCentreSim::eventMenusPerPrivilegeAndFilter_data()
{
    // The same table serves both logs, so a new privilege case is tested for the event log without
    // being written twice.
    menusPerPrivilegeAndFilter_data();
}

// The event log's clear and download menus follow the same operations as the system log's.
void tst_LogCentreSim::eventMenusPerPrivilegeAndFilter()
{
    QFETCH(QString, operations);
    QFETCH(bool, filtered);
    QFETCH(bool, clear);
    QFETCH(bool, download);
    QFETCH(QStringList, shown);
    SignIn(false);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"),
                                          operations == QLatin1String("-") ? QString() : operations);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    if (filtered) {
        LogEventLogFilter *filter = list->GetFilter();
        filter->SetRowEnabled(filter->GetKeywordField(), true);
        // Any keyword will do, since the rows of the menus depend on a filter being set and not on
        // what it finds. The condition bar is awaited because it appears with the filter.
        filter->GetKeywordField()->setText(QStringLiteral("detected"));
        filter->SlotUpdateCommittedParams();
        emit filter->SigConditionChange();
        QTRY_VERIFY_WITH_TIMEOUT(list->IsFiltered() && Idle(list) && !list->GetConditionBar()->isHidden(), kWaitMs);
    }
    QCOMPARE(list->GetControl(QStringLiteral("clearMenu"))->isEnabled(), clear);
    QCOMPARE(list->GetControl(QStringLiteral("downloadMenu"))->isEnabled(), download);
    QStringList visible;
    for (const char *name : {"clearCategory", "clearAll", "clearFilteredCategory", "clearFiltered", "downloadCategory",
                             "downloadAll", "downloadFilteredCategory", "downloadFiltered"}) {
        QWidget *item = list->GetControl(QString::fromLatin1(name));
        QVERIFY2(item, name);
        if (!item->isHidden()) {
            visible << QString::fromLatin1(name);
        }
    }
    QCOMPARE(visible, shown);
}

void tst_LogCentreSim::playRefusedWithoutPrivilege_data()
{
    QTest::addColumn<int>("event");
    QTest::newRow("camera") << 1;
    QTest::newRow("analytics task") << 7;
}

// Without the operation of playing recordings the loading routines refuse: the message, no
// request and nothing pending.
void tst_LogCentreSim::playRefusedWithoutPrivilege()
{
    QFETCH(int, event);
    SignIn(false);
    QString operations(70, QLatin1Char('0'));
    // Position 2 of the flags takes away playing recordings; the remaining operations stay
    // allowed, so the refusal has one cause.
    operations[2] = QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    QStandardItemModel model(0, 5);
    // The row is made by the list's own function from the simulator's event, so it holds the same
    // roles as a row the user clicks.
    model.appendRow(LogEventLogWidget::MakeRow(SimEvent(event), false));
    const int before = int(m_sim.Log().size());
    list->SlotPrePlayEvent(model.index(0, LogEventLogWidget::COL_DESC));
    QVERIFY(!list->IsPlayPending());
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("You do not have the privilege to play recordings.")), kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    // The log is compared after all requests have answered. A lookup sent in spite of the refusal
    // would be counted here even if it was slow.
    QCOMPARE(int(m_sim.Log().size()), before);
    QVERIFY(Players().isEmpty());
}

// ---- Fields for other apps ------------------------------------------------------------------------

void tst_LogCentreSim::filterGridValues_data()
{
    QTest::addColumn<QList<bool>>("ticks");   // rows valued 3, 7 and 9
    QTest::addColumn<QString>("valueStr");
    QTest::addColumn<QStringList>("conditions");
    QTest::newRow("two ticked") << QList<bool>{true, true, false} << "3,7" << QStringList{"Gate", "Yard"};
    // Nothing ticked is written as "-1", not as an empty text; an empty one could be taken for "no
    // restriction".
    QTest::newRow("none ticked") << QList<bool>{false, false, false} << "-1" << QStringList{"None"};
    QTest::newRow("all ticked") << QList<bool>{true, true, true} << "3,7,9" << QStringList{"Gate", "Yard", "Dock"};
}

void tst_LogCentreSim::filterGridValues()
{
    QFETCH(QList<bool>, ticks);
    QFETCH(QString, valueStr);
    QFETCH(QStringList, conditions);
    FilterGrid grid(nullptr);
    grid.AddRow(ticks.at(0), 3, QStringLiteral("Gate"));
    grid.AddRow(ticks.at(1), 7, QStringLiteral("Yard"));
    grid.AddRow(ticks.at(2), 9, QStringLiteral("Dock"));
    QCOMPARE(grid.GetValueStr(), valueStr);
    QList<int> values;
    for (const QString &part : valueStr.split(QLatin1Char(','))) {
        // "-1" is no value of a row, so the list form of the same state is empty. The expectation
        // is derived from the text accordingly.
        if (part != QLatin1String("-1")) {
            values << part.toInt();
        }
    }
    QCOMPARE(grid.GetValueList(), values);
    QCOMPARE(grid.GetConditionValue(), conditions);
    QCOMPARE(grid.GetConditionName(), QStringLiteral("Device"));
    QVERIFY(grid.IsDeviceFilter());
    // A grid with all rows ticked restricts nothing and counts as default.
    QCOMPARE(grid.IsDefault(), !ticks.contains(false));
    // Ticking by values; a value no row has unticks every row.
    grid.SetCheckAndUncheckOther({9});
    QCOMPARE(grid.GetValueStr(), QStringLiteral("9"));
    grid.SetCheckAndUncheckOther({42});
    QCOMPARE(grid.GetValueStr(), QStringLiteral("-1"));
    grid.SetAllItemChecked();
    QCOMPARE(grid.GetValueStr(), QStringLiteral("3,7,9"));
    QCOMPARE(grid.GetModel()->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Yard"));
}

void tst_LogCentreSim::filterGridRevert()
{
    FilterGrid grid(nullptr);
    grid.SetTextColHeaderStr(QStringLiteral("Task name"));
    QCOMPARE(grid.GetModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Task name"));
    grid.AddRow(true, 3, QStringLiteral("Gate"));
    grid.AddRow(false, 7, QStringLiteral("Yard"));
    grid.CommitChange();
    QVERIFY(!grid.IsDirty());
    // Only the row count and the ticks count, not the texts.
    grid.GetModel()->setData(grid.GetModel()->index(0, 1), QStringLiteral("Front gate"));
    QVERIFY(!grid.IsDirty());
    // An added row changes the count from 2 to 3 and makes the grid dirty; Revert() removes the
    // row again and does not just reset its tick.
    grid.AddRow(true, 9, QStringLiteral("Dock"));
    QVERIFY(grid.IsDirty());
    grid.Revert();
    QCOMPARE(grid.GetModel()->rowCount(), 2);
    QVERIFY(!grid.IsDirty());
    QCOMPARE(grid.GetModel()->index(0, 1).data().toString(), QStringLiteral("Gate"));
    // Swaps the ticks while the number of rows and of ticks stays the same, so dirtiness has to be
    // judged row by row.
    grid.SetCheckAndUncheckOther({7});
    QVERIFY(grid.IsDirty());
    // Reset ticks every row and leaves the grid clean; the header's check-all box follows the
    // ticks set in one go.
    auto *header = qobject_cast<BorvCheckBoxHeaderView *>(grid.horizontalHeader());
    QVERIFY(header);
    QVERIFY(!header->IsAllChecked(0));
    grid.Reset();
    QCOMPARE(grid.GetValueStr(), QStringLiteral("3,7"));
    QVERIFY(!grid.IsDirty());
    QVERIFY(grid.IsDefault());
    QVERIFY(header->IsAllChecked(0));
    grid.SetCheckAndUncheckOther({3});
    QVERIFY(!header->IsAllChecked(0));
    // Reset() has committed its state, so this goes back to "all ticked" and not to the ticks
    // committed at the start. The rows are rebuilt on the way, and value and tool tip must survive
    // it.
    grid.Revert();
    QVERIFY(header->IsAllChecked(0));
    QCOMPARE(grid.GetModel()->index(1, 0).data(FilterGrid::kValueRole).toInt(), 7);
    QCOMPARE(grid.GetModel()->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Yard"));
    // Disabling ticks every row; enabling leaves them ticked.
    grid.SetCheckAndUncheckOther({});
    // A disabled grid must not restrict anything, hence the ticks. The former choice, none ticked,
    // is not restored on enabling.
    grid.setEnabled(false);
    QCOMPARE(grid.GetValueStr(), QStringLiteral("3,7"));
    grid.setEnabled(true);
    QCOMPARE(grid.GetValueStr(), QStringLiteral("3,7"));
}

void tst_LogCentreSim::dateFieldStamps_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("dropped");  // seconds the time stamp loses
    QTest::addColumn<bool>("secondShown");
    // 2024-01-01 08:05:35 UTC.
    QTest::newRow("date, hour and minute") << 7 << 35 << false;
    QTest::newRow("with seconds") << 15 << 0 << true;
    // Without minute and second 5 * 60 + 35 = 335 seconds are lost, and in the next row, without
    // the hour, 8 * 3600 + 335 = 29135.
    QTest::newRow("date and hour") << 3 << 335 << false;
    QTest::newRow("date only") << 1 << 29135 << false;
}

void tst_LogCentreSim::dateFieldStamps()
{
    QFETCH(int, flags);
    QFETCH(int, dropped);
    QFETCH(bool, secondShown);
    const int utc = 1704096335;
    DateHrMinSecField field(nullptr, flags);
    field.show();
    field.SetTime(utc);
    QCOMPARE(field.GetSecondList()->isVisible(), secondShown);
    // The second list holds its value even while hidden; hidden parts are left out when the stamp
    // is formed, not when the time is set.
    QCOMPARE(field.GetSecondList()->currentText(), QStringLiteral("35"));
    // The expected texts go through the store's time zone, as the field does, so the test does not
    // depend on the zone of the machine.
    const QDateTime local = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(utc, true);
    QCOMPARE(field.GetDateField()->GetDate(), local.date());
    QCOMPARE(field.GetHourList()->currentText(), local.toString(QStringLiteral("hh")));
    // The round trip: the same moment less the parts that do not count (the zone's hour offset
    // of the date-only case is a whole number of hours here, so the minutes and seconds stay).
    const int expected = (flags & 2) ? utc - dropped : int(GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(
                                                           QDateTime(local.date(), QTime(0, 0)), true));
    QCOMPARE(int(field.GetUtcTimestamp(true)), expected);
}

void tst_LogCentreSim::dateFieldSignalsAndLook()
{
    DateHrMinSecField field(nullptr, 15);
    field.SetTime(1704096335);
    QSignalSpy changed(&field, &DateHrMinSecField::SigDataChanged);
    field.GetMinuteList()->setCurrentIndex(field.GetMinuteList()->findText(QStringLiteral("30")));
    // One change of a list gives one signal; a field that passed on its parts' signals twice would
    // load twice.
    QCOMPARE(changed.count(), 1);
    field.SetLegal(false);
    for (QWidget *part : std::initializer_list<QWidget *>{field.GetDateField(), field.GetHourList(),
                                                           field.GetMinuteList(), field.GetSecondList()}) {
        // The style sheet reads this property, so it has to be set on all four parts; one left out
        // would keep its normal frame.
        QCOMPARE(part->property("Legal").toBool(), false);
    }
    field.SetLegal(true);
    for (QWidget *part : std::initializer_list<QWidget *>{field.GetDateField(), field.GetHourList(),
                                                           field.GetMinuteList(), field.GetSecondList()}) {
        QCOMPARE(part->property("Legal").toBool(), true);
    }
    // The group reverts all four.
    field.CommitChange();
    field.GetHourList()->setCurrentIndex(3);
    QVERIFY(field.IsDirty());
    field.Revert();
    QVERIFY(!field.IsDirty());
}

void tst_LogCentreSim::keepRecordAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<bool>>("answers");
    // The dialog starts on the keep choice: an OK without a choice keeps the recordings.
    QTest::newRow("OK untouched") << "ok" << QList<bool>{true};
    QTest::newRow("remove chosen") << "remove" << QList<bool>{false};
    QTest::newRow("cancel") << "cancel" << QList<bool>{};
    QTest::newRow("close button") << "close" << QList<bool>{};
}

void tst_LogCentreSim::keepRecordAnswers()
{
    QFETCH(QString, action);
    QFETCH(QList<bool>, answers);
    // The dialog deletes itself on closing, so it lives on the heap behind a guarded pointer. The
    // message is repeated four times to be long enough for a line break.
    QPointer<KeepRecordDialog> dialog(new KeepRecordDialog(
        StrTable::LoadStr(StrTable::video_analytics_task_del_deleted_task).repeated(4),
        StrTable::LoadStr(StrTable::video_analytics_task_del_remove_detection_results),
        StrTable::LoadStr(StrTable::video_analytics_task_del_keep_detection_results)));
    dialog->show();
    QVERIFY(dialog->GetKeepChoice()->isChecked());
    QVERIFY(!dialog->GetRemoveChoice()->isChecked());
    QVERIFY(dialog->minimumWidth() >= 560);
    QVERIFY(dialog->GetMessageLabel()->wordWrap());
    // Watches the single signal that carries an answer. Cancelling and closing must send none,
    // which is told apart from the answer "false".
    QSignalSpy ok(dialog.data(), &KeepRecordDialog::SigOkClicked);
    if (action == QLatin1String("remove")) {
        dialog->GetRemoveChoice()->click();
        QVERIFY(!dialog->GetKeepChoice()->isChecked());
    }
    if (action == QLatin1String("cancel")) {
        dialog->GetButton(BOTTOM_BTN_CANCEL)->click();
    } else if (action == QLatin1String("close")) {
        // The title bar's close button is represented by its signal, as it is not one of the
        // bottom bar's buttons.
        emit dialog->SigCloseClicked();
    } else {
        dialog->GetButton(BOTTOM_BTN_OK)->click();
    }
    QList<bool> got;
    for (const QList<QVariant> &args : ok) {
        got << args.at(0).toBool();
    }
    QCOMPARE(got, answers);
    // Closed and deleted in every case.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
}

static int RunLogCentreSim(int argc, char **argv)
{
    // The whole run at scale 2, where the 2x skin images are used.
    qputenv("QT_SCALE_FACTOR", "2");
    // The scale is read when the application object is made, so the variable has to be set before
    // this line; afterwards it would have no effect.
    QApplication app(argc, argv);
    tst_LogCentreSim test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunLogCentreSim)

// ---- The event log ------------------------------------------------------------------------------------

bool tst_LogCentreSim::Idle(LogEventLogWidget *list) const
{
    // The counterpart for the event log, with the same three conditions and the same limit: idle
    // is also true before a request has been sent.
    return list->IsActivated() && !list->GetCategory()->IsLoading() && !list->GetStore()->IsLoading();
}

LogEventLogWidget *tst_LogCentreSim::OpenEvents()
{
    m_app = qobject_cast<LogWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_LOG, 0, nullptr));
    if (!m_app) {
        return nullptr;
    }
    m_app->resize(1200, 760);
    m_app->show();
    // The event page is the second tab and starts loading when it is shown, so it is switched to
    // before waiting.
    m_app->GetTabs()->setCurrentIndex(1);
    LogEventLogWidget *list = m_app->GetEventPage();
    if (!QTest::qWaitFor([&] { return Idle(list) && list->GetModel()->rowCount() > 0; }, kWaitMs)) {
        return nullptr;
    }
    return list;
}

int tst_LogCentreSim::EventRowOf(LogEventLogWidget *list, int id)
{
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QString key =
            list->GetModel()->index(row, LogEventLogWidget::COL_DESC).data(LogEventLogWidget::ROLE_KEY).toString();
        // The key ends in an underscore and the event's id, as with the system log, but it is
        // stored with the description column.
        if (key.endsWith(QStringLiteral("_%1").arg(id))) {
            return row;
        }
    }
    return -1;
}

// Fetches one event as the simulator holds it, from any server. A null value means that there is
// none; the play tests check that with isObject().
Json::Value tst_LogCentreSim::SimEvent(int id)
{
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/log_centre"), Json::Value());
    for (const Json::Value &event : reply["data"]["events"]) {
        if (event["id"].asInt() == id) {
            return event;
        }
    }
    return Json::Value();
}

QList<Json::Value> tst_LogCentreSim::CallsOf(const char *api, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        // Takes the API name too, since a method such as "List" exists in several APIs and would
        // otherwise mix recordings with log entries.
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out << entry["params"];
        }
    }
    return out;
}

QList<QWidget *> tst_LogCentreSim::Players() const
{
    QList<QWidget *> out;
    // Without a session there is no window manager, and the list is simply empty, so cleanup() and
    // the tests may ask at any time.
    if (WindowMgr *manager = WindowMgr::GetInstance()) {
        for (BorvAppWindow *app : manager->RetrieveAppListByType(APP_RECORDING_PLAYER, 0)) {
            out << app;
        }
    }
    return out;
}

void tst_LogCentreSim::eventListByEntry_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("timeHeader");
    // The host's 14 events; its events of 2024/01/01 (ten, every one before noon).
    QTest::newRow("host, all") << false << "-1" << 14 << "Date & Time";
    // Inside one day the date is the same for all rows, and the header changes from "Date & Time"
    // to "Time".
    QTest::newRow("host, a day") << false << "2024/01/01" << 10 << "Time";
    // The server layer of a central-management host: recording server 3 holds two.
    QTest::newRow("central, server 3") << true << "3" << 2 << "Date & Time";
}

void tst_LogCentreSim::eventListByEntry()
{
    QFETCH(bool, cmsHost);
    QFETCH(QString, entry);
    QFETCH(int, rows);
    QFETCH(QString, timeHeader);
    SignIn(cmsHost);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    const Json::Value first = CallsOf("BORV.Vantory.Log", "ListEvent").last();
    QCOMPARE(first["limit"].asInt(), 50);
    QCOMPARE(first["start"].asInt(), 0);
    QVERIFY(!CallsOf("BORV.Vantory.Log", "EventCountByCategory").isEmpty());
    // A plain host has one server, so the column for it would repeat one name and is hidden.
    QCOMPARE(list->GetTable()->isColumnHidden(LogEventLogWidget::COL_SERVER), !cmsHost);
    if (cmsHost) {
        QCOMPARE(list->GetCategoryType(), QStringLiteral("server"));
        QVERIFY(!list->GetCategory()->ManualSelectEntry(GetEntryId("server", entry.toStdString(), "")));
        // The page's parameters are awaited and not just idleness, so the rows checked below
        // belong to server 3.
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && list->GetPageParams()["crvId"].asInt() == entry.toInt(), kWaitMs);
        // "Download all" and "Clear all" act on no server here.
        QVERIFY(!list->GetControl(QStringLiteral("downloadAll"))->isEnabled());
        QVERIFY(!list->GetControl(QStringLiteral("clearAll"))->isEnabled());
    } else if (entry != QLatin1String("-1")) {
        QVERIFY(!list->GetCategory()->ManualSelectEntry(GetDateEntryId(entry, QString())));
        // "from" is greater than 1 once a day is chosen; for all days it stays below that. The
        // exact limits are compared with the entry afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && list->GetPageParams()["from"].asInt64() > 1, kWaitMs);
        const Json::Value selected = list->GetCategory()->GetCurrentEntry();
        QCOMPARE(list->GetPageParams()["from"].asInt64(), selected["from_start"].asInt64());
        QCOMPARE(list->GetPageParams()["to"].asInt64(), selected["from_end"].asInt64());
    }
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), rows, kWaitMs);
    QCOMPARE(list->GetEntryTotal(), rows);
    QCOMPARE(list->GetModel()->headerData(LogEventLogWidget::COL_TIME, Qt::Horizontal).toString(), timeHeader);
    // The event looked at depends on the host: number 2 belongs to server 3, number 7 is an
    // analytics event of the host itself.
    const int row = EventRowOf(list, cmsHost ? 2 : 7);
    QVERIFY(row >= 0);
    const QAbstractItemModel *model = list->GetModel();
    if (cmsHost) {
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("Camera"));
        QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("Gate"));
        QCOMPARE(model->index(row, 3).data().toString(), QStringLiteral("Lobby NVR"));
    } else {
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("Neuravue"));
        QCOMPARE(model->index(row, 1).data().toString(), QStringLiteral("Door count"));
        // The paired camera travels with the row, because playing an analytics event may fall back
        // to that camera.
        QCOMPARE(model->index(row, 4).data(LogEventLogWidget::ROLE_PAIRED_CAM).toInt(), 1);
    }
}

// The window at its least width, or as wide as a maximised one at scale 2 on a 1920-pixel
// screen: the stretches alone gave the time column less than a full date and time ("2024/01/01
// 08:16..."), while the description had room to spare.
void tst_LogCentreSim::eventTimesShowWhole_data()
{
    QTest::addColumn<bool>("cmsHost");
    // 0 means the window's own least width, which the test reads from the window instead of
    // repeating a number.
    QTest::addColumn<int>("width");
    QTest::newRow("host, least width") << false << 0;
    QTest::newRow("central host, least width") << true << 0;
    QTest::newRow("central host, 960 wide") << true << 960;
}

void tst_LogCentreSim::eventTimesShowWhole()
{
    QFETCH(bool, cmsHost);
    QFETCH(int, width);
    SignIn(cmsHost);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    BorvTable *table = list->GetTable();
    const int opened = table->viewport()->width();
    const int narrow = qMax(width, m_app->minimumWidth());
    // The test works by shrinking. Were the least width as large as the opened window, no resize
    // would happen and the wait below could not succeed.
    QVERIFY2(narrow < m_app->width(), qPrintable(QString::number(narrow)));
    m_app->resize(narrow, 760);
    // Both are awaited: the window takes its size first, the table's viewport follows with the
    // layout, and the columns are sized after that.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->width() == narrow && table->viewport()->width() < opened, kWaitMs);
    // Measured with the viewport's font and for its device, so the widths agree with what is
    // painted at scale 2.
    const QFontMetricsF metrics(table->viewport()->font(), table->viewport());
    const int shown = table->horizontalHeader()->sectionSize(LogEventLogWidget::COL_TIME);
    // All texts that are too wide are collected, and the message lists them together with the
    // column's width, instead of stopping at the first.
    QStringList cut;
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QString text = list->GetModel()->index(row, LogEventLogWidget::COL_TIME).data().toString();
        if (metrics.horizontalAdvance(text) > shown) {
            cut << text;
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 wide: %2").arg(shown).arg(cut.join(QStringLiteral(", ")))));
    // The description must stay the wider column; giving all the room to the time would pass the
    // check above as well.
    QVERIFY(table->horizontalHeader()->sectionSize(LogEventLogWidget::COL_DESC) > shown);
}

void tst_LogCentreSim::eventFilteredAndPushed()
{
    SignIn(false);
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    // A keyword condition: the filtered entries of the two menus, the sent keyword, its rows.
    LogEventLogFilter *filter = list->GetFilter();
    filter->SetRowEnabled(filter->GetKeywordField(), true);
    filter->GetKeywordField()->setText(QStringLiteral("motion"));
    filter->SlotUpdateCommittedParams();
    emit filter->SigConditionChange();
    QTRY_VERIFY_WITH_TIMEOUT(list->IsFiltered() && Idle(list) && list->GetModel()->rowCount() == 3, kWaitMs);
    QCOMPARE(CallsOf("BORV.Vantory.Log", "ListEvent").last()["keyword"].asString(), std::string("motion"));
    QVERIFY(!list->GetConditionBar()->isHidden());
    // With a filter the menus offer the filtered rows in place of the plain ones; both sides of
    // the exchange are checked.
    QVERIFY(!list->GetControl(QStringLiteral("clearFiltered"))->isHidden());
    QVERIFY(list->GetControl(QStringLiteral("clearAll"))->isHidden());
    // Clearing the condition returns to page 0 and every row.
    emit list->GetConditionBar()->SigConditionBarClosed();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFiltered() && Idle(list) && list->GetModel()->rowCount() == 14, kWaitMs);

    // A pushed event of the shown entry: the page reloads silently and keeps the selected row.
    const int kept = EventRowOf(list, 3);
    QVERIFY(kept >= 0);
    list->GetTable()->selectRow(kept);
    const int pages = CallsOf("BORV.Vantory.Log", "ListEvent").size();
    Control("eventpush", QStringLiteral(R"({"events": [{"id": 60, "crvId": 0, "device_type": 1, "device_id": 1,
        "device_name": "Lobby", "day": 0, "at": 80000, "level": 1, "description": "Pushed motion"}]})"));
    // 14 events and the pushed one. Its time, 80000 seconds into the day, is later than the
    // others, which puts it in row 0.
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 15, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list), kWaitMs);
    QVERIFY(CallsOf("BORV.Vantory.Log", "ListEvent").size() > pages);
    // The selected event is found again by id: its row has moved down by one, and the table's
    // current row must have moved with it.
    QCOMPARE(list->GetTable()->currentIndex().row(), EventRowOf(list, 3));
    QCOMPARE(list->GetModel()->index(0, LogEventLogWidget::COL_DESC).data().toString(), QStringLiteral("Pushed motion"));
}

void tst_LogCentreSim::eventClearRefusedThenDone()
{
    SignIn(false);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    // One refusal, then normal answers, as in the system log's test; the second clear below goes
    // through.
    Control("fail", QStringLiteral(R"({"method": "ClearEvent", "count": 1, "code": 105})"));
    list->SlotShowMsgClearAll();
    BorvMsgWidget *ask = BoxWith(QStringLiteral("Are you sure to delete all logs?"));
    QVERIFY(ask);
    emit ask->SigYesClicked();
    // The refusal is told, and the list stays as it was.
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 14);
    QVERIFY(CallsOf("BORV.Vantory.Log", "ClearEvent").last()["blClearAll"].asBool());
    DropMsgBoxes();
    list->SlotShowMsgClearCateg();
    // The question names the number of entries it is about, so the box is found by that part of
    // its text.
    ask = BoxWith(QStringLiteral("(total 14)"));
    QVERIFY(ask);
    emit ask->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(Idle(list) && list->GetModel()->rowCount() == 0, kWaitMs);
    const Json::Value sent = CallsOf("BORV.Vantory.Log", "ClearEvent").last();
    QCOMPARE(sent["blClearAll"].asBool(), false);
    // Clearing the entry sends the server instead of the flag for everything, and the event of
    // server 3 checked below must survive.
    QCOMPARE(sent["crvId"].asInt(), 0);
    // Only the host's events went.
    QCOMPARE(SimEvent(2)["crvId"].asInt(), 3);
    // Nothing is left to clear or download, so both entries are turned off with the empty list.
    QVERIFY(!list->GetControl(QStringLiteral("clearCategory"))->isEnabled());
    QVERIFY(!list->GetControl(QStringLiteral("downloadCategory"))->isEnabled());
}

void tst_LogCentreSim::eventDownloads_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("html") << true << "wdxeventlog.html" << QByteArray("<!DOCTYPE html>");
    QTest::newRow("zip") << false << "wdxeventlog.zip" << QByteArray("PK");
}

void tst_LogCentreSim::eventDownloads()
{
    QFETCH(bool, html);
    QFETCH(QString, file);
    QFETCH(QByteArray, head);
    const QString path = m_home.filePath(QStringLiteral("downloads/") + file);
    // Removes what an earlier download left, as the checks below read whatever stands at this
    // path.
    QFile::remove(path);
    SignIn(false);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    list->SlotDownloadCateg();
    QTRY_VERIFY_WITH_TIMEOUT(!VisibleWidgets<LogDownloadWin>().isEmpty(), kWaitMs);
    // The number of entries comes from the list and is known before the type is chosen.
    QCOMPARE(list->GetDownloadCount(), 14);
    LogDownloadWin *window = VisibleWidgets<LogDownloadWin>().first();
    (html ? window->GetHtmlButton() : window->GetExcelButton())->setChecked(true);
    window->SlotSetFileType();
    QTRY_COMPARE_WITH_TIMEOUT(CallsOf("BORV.Vantory.Log", "CheckDownLoadEventlogAlive").size(), 1, kWaitMs);
    const auto content = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(content().size() > 16, kWaitMs);
    QVERIFY2(content().startsWith(head), content().left(32).constData());
    const QList<Json::Value> sent = CallsOf("BORV.Vantory.Log", "DownloadEvent");
    QVERIFY(!sent.isEmpty());
    QCOMPARE(QString::fromStdString(sent.first()["type"].asString()), QString::fromLatin1(html ? "html" : "xls"));
    // The file is written by the server, which needs the client's time zone and language for its
    // texts; both must be in the request.
    QVERIFY(sent.first().isMember("timezoneOffset"));
    QCOMPARE(sent.first()["lang"].asString(), std::string("enu"));
    QCOMPARE(sent.first()["crvId"].asInt(), 0);
    if (html) {
        QTRY_VERIFY_WITH_TIMEOUT(content().contains("Door count"), kWaitMs);
    }
}

void tst_LogCentreSim::playEvent_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("recording");  // the played recording; 0 none
    QTest::addColumn<int>("seek");
    QTest::addColumn<QString>("message");
    // The requests expected in order. A shorter chain than possible is part of the expectation: a
    // lookup that already settles the matter must not be followed by another.
    QTest::addColumn<QStringList>("calls");  // the chain's requests in order
    const QString none = QStringLiteral("There is no recording to play.");
    const QStringList rec{QStringLiteral("Recording.List")};
    const QStringList pair{QStringLiteral("IOModule.GetCamPairing"), QStringLiteral("Recording.List")};
    const QStringList va{QStringLiteral("IVA.Recording.List"), QStringLiteral("Recording.List")};
    QTest::newRow("host camera") << 1 << 1504 << 295 << QString() << rec;
    QTest::newRow("recording server's camera") << 2 << 1602 << 595 << QString() << rec;
    QTest::newRow("I/O pairing") << 3 << 1501 << 95 << QString() << pair;
    // The pairing is off, so the chain ends after its first request and no recording is looked
    // for.
    QTest::newRow("I/O pairing disabled") << 4 << 0 << 0 << none << QStringList(pair.mid(0, 1));
    QTest::newRow("I/O port without pairing") << 5 << 0 << 0 << none << QStringList(pair.mid(0, 1));
    QTest::newRow("host I/O, recording server's camera") << 6 << 1602 << 695 << QString() << pair;
    QTest::newRow("analytics recording") << 7 << 9101 << 45 << QString() << QStringList(va.mid(0, 1));
    // The analytics recording is gone, so a second request looks for the camera's own recording,
    // which is then played.
    QTest::newRow("analytics deleted: its camera") << 8 << 1504 << 395 << QString() << va;
    QTest::newRow("analytics stopped before: its camera") << 9 << 1504 << 445 << QString() << va;
    QTest::newRow("analytics failed: paired camera") << 10 << 1504 << 495 << QString() << va;
    QTest::newRow("deleted by rotation") << 11 << 0 << 0 << "The video has been deleted due to rotation rule settings."
                                         << rec;
    // An event of a device that has no recordings: no message, no request and nothing left
    // pending.
    QTest::newRow("other device") << 17 << 0 << 0 << QString() << QStringList();
}

void tst_LogCentreSim::playEvent()
{
    QFETCH(int, event);
    QFETCH(int, recording);
    QFETCH(int, seek);
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    // A recording server's cameras are known to the host's source list on a central-management host.
    SignIn(event == 2);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    // The row as the list makes it from the simulator's record (recording server 3's event too).
    const Json::Value record = SimEvent(event);
    QVERIFY(record.isObject());
    QStandardItemModel model(0, 5);
    model.appendRow(LogEventLogWidget::MakeRow(record, false));
    const int logged = CallsOf("BORV.Vantory.Log", "AddLogFromPlugin").size();
    // The position in the log before the click; the entries from here on belong to the chain being
    // tested.
    const int before = m_sim.Log().size();
    list->SlotPrePlayEvent(model.index(0, LogEventLogWidget::COL_DESC));
    if (calls.isEmpty()) {
        QVERIFY(!list->IsPlayPending());
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(int(m_sim.Log().size()), before);
        QVERIFY(Players().isEmpty());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsPlayPending(), kWaitMs);
    QStringList sent;
    const Json::Value log = m_sim.Log();
    for (Json::ArrayIndex i = Json::ArrayIndex(before); i < log.size(); ++i) {
        QString api = QString::fromStdString(log[i]["api"].asString());
        const std::string method = log[i]["api_method"].asString();
        if (method == "List" || method == "GetCamPairing") {
            // "BORV.Vantory." has 13 characters; what is left of the API name and the method give
            // "IVA.Recording.List", the form used in the data.
            sent << api.mid(13) + QLatin1Char('.') + QString::fromStdString(log[i]["api_method"].asString());
            // The limits are checked for the recording API alone, since the analytics one has the
            // same method name and other parameters.
            if (api == QLatin1String("BORV.Vantory.Recording")) {
                // Up to 5 seconds after the event, at most one.
                QCOMPARE(log[i]["params"]["toTime"].asInt64(), record["start_time"].asInt64() + 5);
                QCOMPARE(log[i]["params"]["limit"].asInt(), 1);
            }
        }
    }
    QCOMPARE(sent, calls);
    if (!message.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(message), kWaitMs);
        QVERIFY(Players().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(Players().size(), 1, kWaitMs);
    auto *player = qobject_cast<RecordingPlayerWidget *>(Players().first());
    QVERIFY(player);
    QVERIFY(player->GetPlaylistModel());
    // One event gives a playlist of one entry, whose id and seek time say which recording is
    // played and from where.
    QCOMPARE(player->GetPlaylistModel()->rowCount(), 1);
    const QModelIndex played = player->GetPlaylistModel()->index(0, 0);
    QCOMPARE(played.data(REC_ROLE_ID).toInt(), recording);
    QCOMPARE(played.data(REC_ROLE_SEEK_TIME).toInt(), seek);
    // Only event 7 plays an analytics recording itself. The other analytics cases fall back to a
    // camera's recording and must be marked as such.
    QCOMPARE(played.data(REC_ROLE_EVENT_TYPE).toInt(), int(event == 7 ? REC_EVENT_IVA : REC_EVENT_RECORDING));
    // One event plays in one cell (the fisheye camera's too): one stream, not the clip in a
    // grid of four.
    QCOMPARE(int(player->GetViewMode()), int(RecordingPlayerWidget::VIEW_MODE_SINGLE));
    QVERIFY(player->GetLayoutPanel()->IsOneScreenMode());
    // The play is written to the server's log.
    QTRY_VERIFY_WITH_TIMEOUT(CallsOf("BORV.Vantory.Log", "AddLogFromPlugin").size() > logged, kWaitMs);
}

void tst_LogCentreSim::playTwoQuickClicks()
{
    SignIn(false);
    LogEventLogWidget *list = OpenEvents();
    QVERIFY(list);
    // Event 3 needs two requests and event 1 just one, so the later click can finish first and the
    // earlier lookup is still under way then.
    const int slow = EventRowOf(list, 3);  // a pairing, then the recordings
    const int fast = EventRowOf(list, 1);
    QVERIFY(slow >= 0 && fast >= 0);
    // Both signals are sent without returning to the event loop, so no answer can arrive between
    // them and the second click surely meets a pending first one.
    emit list->GetTable()->SigHyperTextClicked(list->GetModel()->index(slow, LogEventLogWidget::COL_DESC));
    emit list->GetTable()->SigHyperTextClicked(list->GetModel()->index(fast, LogEventLogWidget::COL_DESC));
    QTRY_COMPARE_WITH_TIMEOUT(Players().size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsPlayPending(), kWaitMs);
    // The first event's lookups have all answered: had they opened a player, it is open now.
    QVERIFY(WebApiIdle::Wait());
    // Only the second event plays, at its own time.
    QCOMPARE(Players().size(), 1);
    auto *player = qobject_cast<RecordingPlayerWidget *>(Players().first());
    QVERIFY(player);
    const QModelIndex played = player->GetPlaylistModel()->index(0, 0);
    QCOMPARE(played.data(REC_ROLE_ID).toInt(), 1504);
    QCOMPARE(played.data(REC_ROLE_SEEK_TIME).toInt(), 295);
}


// ---- The Rules tab -------------------------------------------------------------------------------

bool tst_LogCentreSim::RulesIdle(LogAdvancedWidget *rules)
{
    // A server id below 0 means that none has been loaded yet, and the record map is empty until a
    // reply has been read. The mask covers the window during loading and saving, so its absence
    // ends the wait.
    return rules->IsInitialised() && rules->GetCurrentServerId() >= 0 && !rules->GetRecordMap().isEmpty() &&
           !GetBaseWindow(rules)->IsMasking();
}

LogAdvancedWidget *tst_LogCentreSim::OpenRules()
{
    // The settings in the simulator outlive a test, so they are reset before the page loads them;
    // later it would show the values of the previous test.
    m_sim.Control("POST", QStringLiteral("/__sim/log_centre/settings"), ParseJsonOk(R"({"reset": true})"));
    if (!Open()) {
        return nullptr;
    }
    m_app->GetTabs()->setCurrentIndex(2);
    LogAdvancedWidget *rules = m_app->GetRulesPage();
    if (!QTest::qWaitFor([&] { return RulesIdle(rules); }, kWaitMs)) {
        return nullptr;
    }
    return rules;
}

void tst_LogCentreSim::ToggleRule(LogAdvancedWidget *rules, const QString &key)
{
    QStandardItem *box = rules->CheckItemOf(key);
    QVERIFY2(box, qPrintable(key));
    // Goes through the delegate's helper, the way a click takes, so the page learns of the change.
    // Setting the item's data directly would skip that.
    rules->GetDelegate()->GetCheckBoxHelper()->ToggleMessage(rules->GetSourceModel(), box->index());
}

QString tst_LogCentreSim::KeyOfType(LogAdvancedWidget *rules, int type)
{
    for (auto it = rules->GetRecordMap().cbegin(); it != rules->GetRecordMap().cend(); ++it) {
        // A record without a type is read as -1, so KeyOfType(rules, -1) finds exactly such a
        // record. An empty text means there is none.
        if (JsonIn(it.value(), "VTRYLogType", -1) == type) {
            return it.key();
        }
    }
    return QString();
}

QList<Json::Value> tst_LogCentreSim::SettingCalls(const char *method)
{
    QList<Json::Value> out;
    // Read from the simulator's state with each call, so a waiting macro sees new entries.
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/log_centre"), Json::Value())["data"]["calls"];
    for (const Json::Value &call : calls) {
        if (call["method"].asString() == method) {
            out << call;
        }
    }
    return out;
}

// A log type's name starts where its group's name starts, right of the group's arrow (it stood
// 4 px from the frame, left of the group names).
void tst_LogCentreSim::rulesItemsStartUnderTheirGroupName()
{
    SignIn(true);
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    QAbstractItemModel *model = rules->GetTable()->model();
    LogAdvancedDelegate *delegate = rules->GetDelegate();
    QModelIndex group;
    QModelIndex item;
    // Looks for the first group row and a record below it with a name to paint. The search ends as
    // soon as the record is found.
    for (int row = 0; row < model->rowCount() && !item.isValid(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (IsGroupItem(index)) {
            group = index;
        } else if (group.isValid() && !index.data(Qt::ToolTipRole).toString().isEmpty()) {
            item = index;
        }
    }
    QVERIFY(group.isValid() && item.isValid());
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, rules->GetTable()->columnWidth(0), 28);
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The width of what the group's painting covers before its text is where the name begins, and
    // that is the measure for the record's text.
    const int groupText = delegate->PaintGroupIcon(&painter, option, group).width();
    // The picture is wiped after the group has been painted, so the ink found below comes from the
    // record alone.
    image.fill(Qt::white);
    delegate->paint(&painter, option, item);
    painter.end();
    int firstInk = -1;
    for (int x = 0; x < image.width() && firstInk < 0; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // A grey value under 128 counts as ink on the white ground, which ignores the pale
            // fringe of smoothed letters. The columns are searched from the left and the first hit
            // ends both loops.
            if (qGray(image.pixel(x, y)) < 128) {
                firstInk = x;
                break;
            }
        }
    }
    QVERIFY2(firstInk >= groupText, qPrintable(QStringLiteral("\"%1\" starts at %2, its group's name at %3")
                                                   .arg(item.data(Qt::ToolTipRole).toString())
                                                   .arg(firstInk)
                                                   .arg(groupText)));
}

void tst_LogCentreSim::rulesHostTable()
{
    SignIn(true);
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    QCOMPARE(rules->GetCurrentServerId(), 0);
    QVERIFY(rules->GetEditBatchButton());
    // The record map holds all 34 records of the reply, also those that get no row further down.
    QCOMPARE(rules->GetRecordMap().size(), 34);
    // Keys: position, category, type; the text order is the reply order.
    const QStringList keys = rules->GetRecordMap().keys();
    // Position and category are padded to three digits, so sorting the keys as text gives the
    // order of the reply; without padding "10_" would stand before "2_".
    QCOMPARE(keys.first(), QStringLiteral("000_001_1"));
    QCOMPARE(keys.at(2), QStringLiteral("002_002_10"));
    QCOMPARE(keys.at(30), QStringLiteral("030_000_50"));   // logGrp 99: unknown
    QCOMPARE(keys.at(33), QStringLiteral("033_001_0"));    // no VTRYLogType
    QStandardItemModel *model = rules->GetSourceModel();
    // Group rows: one per category, before its first record; the System group holds logGrp 0, 6
    // and 9 although other categories' records stand between them.
    QStringList groups;
    QMap<int, int> members;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex name = model->index(row, 0);
        if (IsGroupItem(name)) {
            groups << name.data().toString();
        } else {
            // Counts the records of a group by the group value stored with them, not by their
            // position, since a group may collect records from several places of the reply.
            members[name.data(GROUP_ROLE_MEMBER_OF).toInt()]++;
        }
    }
    QCOMPARE(groups.size(), 22);
    // Every record stands under its own group row: one standing under the next group's row
    // would show that group open, its arrow saying closed.
    int under = -1;
    // Walks down the rows and remembers the last group row. A record whose stored group differs
    // from it stands in the wrong place.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex name = model->index(row, 0);
        if (IsGroupItem(name)) {
            under = name.data(GROUP_ROLE_VALUE).toInt();
        } else {
            QVERIFY2(name.data(GROUP_ROLE_MEMBER_OF).toInt() == under, qPrintable(name.data().toString()));
        }
    }
    QCOMPARE(groups.first(), QStringLiteral("System"));
    QCOMPARE(groups.at(1), QStringLiteral("Camera"));
    QVERIFY(groups.contains(QStringLiteral("Smart Search")));
    QCOMPARE(members.value(1), 4);
    QCOMPARE(members.value(2), 3);
    // A record the table could not name, nor save, gets no row: no "UNKNOW" group, no
    // "undefined" type, no box that no save sends (an unknown group, a missing or unknown key,
    // no type).
    QVERIFY(!groups.contains(QStringLiteral("UNKNOW")));
    QVERIFY(!members.contains(0));
    for (int type : {50, 51, 52, -1}) {
        // Such records stay in the map, so a later reply or save can be matched with them, but
        // they have neither a row nor a box.
        QVERIFY2(!KeyOfType(rules, type).isEmpty(), "kept in the record map");
        QVERIFY2(!rules->CheckItemOf(KeyOfType(rules, type)), qPrintable(QString::number(type)));
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(model->index(row, 0).data().toString() != QLatin1String("undefined"));
    }
    // The check box stands in another column than the name, so the index moves to column 0 of the
    // same row, whose tool tip has the full text.
    auto textOf = [&](int type) {
        return model->indexFromItem(rules->CheckItemOf(KeyOfType(rules, type))).siblingAtColumn(0).data(Qt::ToolTipRole)
            .toString();
    };
    QCOMPARE(textOf(27), QStringLiteral("Recording was locked"));
    QCOMPARE(textOf(10), QStringLiteral("Camera deleted"));
    QCOMPARE(rules->CheckItemOf(KeyOfType(rules, 1))->data(Qt::DisplayRole).toBool(), true);
    QCOMPARE(rules->CheckItemOf(KeyOfType(rules, 11))->data(Qt::DisplayRole).toBool(), false);
    // Only System is open: its 4 rows and the 22 group rows show.
    QCOMPARE(rules->GetFilterModel()->rowCount(), 22 + 4);
    // One entry for all categories and one for each of the 22 groups.
    QCOMPARE(rules->GetCategFilter()->count(), 23);
    QCOMPARE(rules->GetCategFilter()->findText(QStringLiteral("UNKNOW")), -1);
    QVERIFY(!rules->IsDirty());
}

void tst_LogCentreSim::rulesSaveCommitsOnSuccess_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("taken") << false;
    QTest::newRow("refused") << true;
}

void tst_LogCentreSim::rulesSaveCommitsOnSuccess()
{
    QFETCH(bool, refused);
    SignIn(true);
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    const int before = SettingCalls("SetSetting").size();
    if (refused) {
        QVERIFY(Control("fail", R"({"method": "SetSetting", "count": 1, "code": 105})")["success"].asBool());
    }
    // Type 1 is on and type 11 off at the start, so the two toggles cover both directions.
    ToggleRule(rules, KeyOfType(rules, 1));
    ToggleRule(rules, KeyOfType(rules, 11));
    QVERIFY(rules->IsDirty());
    rules->SlotSaveSetting();
    QTRY_COMPARE_WITH_TIMEOUT(SettingCalls("SetSetting").size(), before + 1, kWaitMs);
    // The array travels as compact JSON text.
    QCOMPARE(QString::fromStdString(SettingCalls("SetSetting").last()["params"]["data"].asString()),
             QStringLiteral(R"([{"VTRYLogType":1,"enable":false},{"VTRYLogType":11,"enable":true}])"));
    // The mask goes when the reply has been handled, refused or not. What the simulator holds is
    // read after that.
    QTRY_VERIFY_WITH_TIMEOUT(!GetBaseWindow(rules)->IsMasking(), kWaitMs);
    const Json::Value stored = m_sim.Control("GET", QStringLiteral("/__sim/log_centre/settings"), Json::Value())["data"];
    // The first record of the host's list is type 1; it tells whether the save really reached the
    // stored settings.
    const bool hostType1 = stored["settings"]["0"][0]["enable"].asBool();
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
        QVERIFY(hostType1);
        QVERIFY(rules->IsDirty());
        // After a refusal the edits stay pending and the record map keeps the old states; had they
        // been taken over, the next save would find nothing to send.
        QCOMPARE(rules->GetPendingMap().size(), 2);
        QCOMPARE(JsonIn(rules->GetRecordMap().value(KeyOfType(rules, 1)), "enable", true), true);
        DropMsgBoxes();
        // The next save sends them again and is taken.
        rules->SlotSaveSetting();
        QTRY_VERIFY_WITH_TIMEOUT(!rules->IsDirty(), kWaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!rules->IsDirty(), kWaitMs);
        QVERIFY(!hostType1);
        QVERIFY(!BoxWith(QStringLiteral("The operation failed.")));
    }
    // Both branches end here: after the accepted save, at the first or the second try, the record
    // map has the new states.
    QCOMPARE(JsonIn(rules->GetRecordMap().value(KeyOfType(rules, 1)), "enable", true), false);
    QCOMPARE(JsonIn(rules->GetRecordMap().value(KeyOfType(rules, 11)), "enable", false), true);
}

void tst_LogCentreSim::rulesToggleTwiceAndCheckAll()
{
    SignIn(true);
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    const QString key = KeyOfType(rules, 2);
    ToggleRule(rules, key);
    ToggleRule(rules, key);
    // The pending map still has the key, now with its stored value. Being dirty depends on a
    // difference and not on an entry, so the page is clean.
    QCOMPARE(rules->GetPendingMap().value(key, false), true);
    QVERIFY(!rules->IsDirty());
    const int before = SettingCalls("SetSetting").size();
    rules->SlotSaveSetting();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("No settings were changed.")), kWaitMs);
    DropMsgBoxes();
    // Check-all over the shown System rows: only the rows that differ stay pending.
    ToggleRule(rules, KeyOfType(rules, 4));  // off -> on by hand first
    rules->GetHeader()->ToggleHeader(1);
    int differing = 0;
    // Each record's box is compared with its stored state. A pending entry has to exist exactly
    // where the two differ, for otherwise a save would send too much or too little.
    for (auto it = rules->GetRecordMap().cbegin(); it != rules->GetRecordMap().cend(); ++it) {
        QStandardItem *box = rules->CheckItemOf(it.key());
        if (!box) {
            // A record without a row stays as it is.
            QVERIFY(!LogAdvancedWidget::IsListed(it.value()));
            QVERIFY(!rules->GetPendingMap().contains(it.key()));
            continue;
        }
        const bool shown = box->data(Qt::DisplayRole).toBool();
        const bool stored = it.value()["enable"].isBool() && it.value()["enable"].asBool();
        QCOMPARE(rules->GetPendingMap().contains(it.key()), shown != stored);
        differing += shown != stored;
    }
    // Without a single difference the loop above would prove nothing and the save below would be
    // refused as unchanged.
    QVERIFY(differing > 0);
    QVERIFY(rules->IsDirty());
    rules->SlotSaveSetting();
    QTRY_COMPARE_WITH_TIMEOUT(SettingCalls("SetSetting").size(), before + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!rules->IsDirty(), kWaitMs);
    // Revert of fresh edits shows the stored states again.
    ToggleRule(rules, KeyOfType(rules, 10));
    // A revert takes the boxes back to the stored states and empties the pending map; the box
    // alone would leave an edit that a later save sends.
    rules->Revert();
    QCOMPARE(rules->CheckItemOf(KeyOfType(rules, 10))->data(Qt::DisplayRole).toBool(), true);
    QVERIFY(rules->GetPendingMap().isEmpty());
}

void tst_LogCentreSim::rulesRefreshMissingRecords()
{
    SignIn(true);
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    // Server-side change of type 2, and types 1 and 10 left out of the next reply.
    Json::Value records = m_sim.Control("GET", QStringLiteral("/__sim/log_centre/settings"), Json::Value())["data"]["settings"]["0"];
    // Position 1 of the host's list is type 2. Its change is the sign that the refresh has
    // arrived, since the omitted types look the same before and after.
    records[1]["enable"] = false;
    Json::Value body;
    body["crvId"] = 0;
    body["records"] = records;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/log_centre/settings"), body)["success"].asBool());
    QVERIFY(Control("omit", R"({"crvId": 0, "types": [1, 10]})")["success"].asBool());
    // The number of rows is kept for comparison: records missing from a reply must not lose their
    // rows.
    const int rows = rules->GetSourceModel()->rowCount();
    rules->SlotRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(!rules->CheckItemOf(KeyOfType(rules, 2))->data(Qt::DisplayRole).toBool(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!GetBaseWindow(rules)->IsMasking(), kWaitMs);
    QCOMPARE(rules->GetSourceModel()->rowCount(), rows);
    // The missing records keep their stored record and shown state, so they can be saved.
    for (int type : {1, 10}) {
        const QString key = KeyOfType(rules, type);
        QVERIFY2(!key.isEmpty(), "record kept");
        // Both boxes were on before the refresh and stay on, as the reply said nothing about them.
        QCOMPARE(rules->CheckItemOf(key)->data(Qt::DisplayRole).toBool(), true);
    }
    ToggleRule(rules, KeyOfType(rules, 10));
    const int before = SettingCalls("SetSetting").size();
    rules->SlotSaveSetting();
    // The record that was missing can still be edited and saved: its key, and with it its type,
    // was not lost.
    QTRY_COMPARE_WITH_TIMEOUT(SettingCalls("SetSetting").size(), before + 1, kWaitMs);
    QCOMPARE(QString::fromStdString(SettingCalls("SetSetting").last()["params"]["data"].asString()),
             QStringLiteral(R"([{"VTRYLogType":10,"enable":false}])"));
}

void tst_LogCentreSim::rulesFilterWithPendingEdits_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_LogCentreSim::rulesFilterWithPendingEdits()
{
    QFETCH(bool, yes);
    SignIn(true);
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    // Without edits a category shows at once, expanded.
    BorvComboBox *filter = rules->GetCategFilter();
    // Category 2 is Camera: its group row and three records make four rows, so the group is opened
    // with the choice.
    filter->setCurrentIndex(filter->findData(2));
    QCOMPARE(rules->GetFilterModel()->rowCount(), 1 + 3);
    filter->setCurrentIndex(0);
    QCOMPARE(rules->GetFilterModel()->rowCount(), 22 + 4);
    ToggleRule(rules, KeyOfType(rules, 1));
    // With an edit pending the change of category is not carried out at once; the page asks first.
    filter->setCurrentIndex(filter->findData(2));
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
    if (yes) {
        emit ShownMsgBox()->SigYesClicked();
        // "Yes" gives up the edits: the box of type 1 returns to its stored state before the
        // category is shown.
        QVERIFY(!rules->IsDirty());
        QCOMPARE(rules->CheckItemOf(KeyOfType(rules, 1))->data(Qt::DisplayRole).toBool(), true);
        QCOMPARE(rules->GetFilterModel()->rowCount(), 1 + 3);
        QCOMPARE(filter->currentData().toInt(), 2);
    } else {
        emit ShownMsgBox()->SigNoClicked();
        QVERIFY(rules->IsDirty());
        // "No" has to set the combo box back to its former entry, since the box itself had already
        // changed; the rows stay as they were.
        QCOMPARE(filter->currentIndex(), 0);
        QCOMPARE(rules->GetFilterModel()->rowCount(), 22 + 4);
    }
    DropMsgBoxes();
}

void tst_LogCentreSim::rulesServerChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("clean") << QStringLiteral("clean");
    QTest::newRow("unsaved, yes") << QStringLiteral("yes");
    QTest::newRow("unsaved, no") << QStringLiteral("no");
    QTest::newRow("server off line") << QStringLiteral("offline");
}

void tst_LogCentreSim::rulesServerChange()
{
    QFETCH(QString, how);
    SignIn(true);
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    if (how == QLatin1String("offline")) {
        // The host's "crvUpdate" push for the change, handed to the server list.
        auto setStatus = [this](int status) {
            const Json::Value reply = m_sim.Control(
                "POST", QStringLiteral("/__sim/stores/crv"),
                ParseJsonOk(QStringLiteral(R"({"update": {"id": 3, "status": %1}})").arg(status)));
            GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, reply["data"]["message"]["crvUpdate"]);
        };
        setStatus(1);
        QCOMPARE(GlobalStore::GetServerList()->GetServerInfo(3).GetStatus(), 1);
        rules->GetCategory()->ManualSelectEntry(GetEntryId("server", "3", ""));
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Failed to connect to the client.")), kWaitMs);
        // A server that cannot be reached must not become the current one: id, records and the
        // entry marked in the tree all stay with the host.
        QCOMPARE(rules->GetCurrentServerId(), 0);
        QCOMPARE(rules->GetRecordMap().size(), 34);
        QCOMPARE(QString::fromStdString(JsonIn(rules->GetCategory()->GetCurrentEntry(), "entry", "")),
                 QStringLiteral("0"));
        DropMsgBoxes();
        // The server is put back on line, since simulator and server list serve the following
        // tests too.
        setStatus(0);
        QCOMPARE(GlobalStore::GetServerList()->GetServerInfo(3).GetStatus(), 0);
        return;
    }
    if (how != QLatin1String("clean")) {
        ToggleRule(rules, KeyOfType(rules, 1));
    }
    rules->GetCategory()->ManualSelectEntry(GetEntryId("server", "3", ""));
    if (how != QLatin1String("clean")) {
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
        if (how == QLatin1String("no")) {
            emit ShownMsgBox()->SigNoClicked();
            QCOMPARE(rules->GetCurrentServerId(), 0);
            QVERIFY(rules->IsDirty());
            // The tree had already moved to server 3 when the question came; after "no" its mark
            // must go back to the host along with everything else.
            QCOMPARE(QString::fromStdString(JsonIn(rules->GetCategory()->GetCurrentEntry(), "entry", "")),
                     QStringLiteral("0"));
            DropMsgBoxes();
            return;
        }
        emit ShownMsgBox()->SigYesClicked();
    }
    // Server 3 has 12 records where the host has 34, so the size of the map shows whose settings
    // are loaded.
    QTRY_COMPARE_WITH_TIMEOUT(rules->GetRecordMap().size(), 12, kWaitMs);
    QCOMPARE(rules->GetCurrentServerId(), 3);
    QVERIFY(!rules->IsDirty());
    QTRY_VERIFY_WITH_TIMEOUT(!GetBaseWindow(rules)->IsMasking(), kWaitMs);
    // The recording server's types change and save through the host's redirect.
    ToggleRule(rules, KeyOfType(rules, 11));
    rules->SlotSaveSetting();
    QTRY_VERIFY_WITH_TIMEOUT(!rules->IsDirty(), kWaitMs);
    const QList<Json::Value> sets = SettingCalls("SetSetting");
    QVERIFY(!sets.isEmpty());
    QCOMPARE(sets.last()["crvId"].asInt(), 3);
    const Json::Value stored = m_sim.Control("GET", QStringLiteral("/__sim/log_centre/settings"), Json::Value())["data"];
    // The record at position 3 of both lists is the toggled type 11. It must have changed on
    // server 3 and not on the host, through which the request travelled.
    QCOMPARE(stored["settings"]["3"][3]["enable"].asBool(), true);
    QCOMPARE(stored["settings"]["0"][3]["enable"].asBool(), false);
}

// ---- The batch edit of the Rules tab ---------------------------------------------------------------

namespace {

// Six records: System, Camera, System again after it, and three the form gets no row for: an
// unknown group, one without a type, and one whose members have other types (read as defaults:
// no group, no type).
const char kBatchRecords[] = R"({"data": [
    {"logGrp": 0, "VTRYLogType": 1, "enable": true, "logTypeKey": "msg_started"},
    {"logGrp": 2, "VTRYLogType": 10, "enable": true, "logTypeKey": "msg_cam_deleted"},
    {"logGrp": 6, "VTRYLogType": 3, "enable": false, "logTypeKey": "login"},
    {"logGrp": 99, "VTRYLogType": 50, "enable": true},
    {"logGrp": 0, "enable": true, "logTypeKey": "msg_export_starting"},
    {"logGrp": "2", "VTRYLogType": "11", "enable": 1}]})";

// The source row of the record at a reply position.
int BatchRowOf(LogSettingsEditForm *form, int position)
{
    for (auto it = form->GetRecordMap().cbegin(); it != form->GetRecordMap().cend(); ++it) {
        // The keys begin with the position padded to three digits and an underscore. Records
        // without a row are handled by the form's RowOf(), and -1 means that there is no such row
        // or position.
        if (it.key().startsWith(QStringLiteral("%1_").arg(position, 3, 10, QLatin1Char('0')))) {
            return form->RowOf(it.key());
        }
    }
    return -1;
}

// A left click in the middle of a shown cell of the table.
void ClickCell(QTableView *table, const QModelIndex &shown)
{
    // Takes an index of the model the view shows. An index of the source model would give an empty
    // rectangle, and a filtered row gives an invalid index, which fails here.
    QVERIFY(shown.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(shown).center());
}

void ClickHeader(QHeaderView *header, int section)
{
    // The position is taken from the section's start in the viewport and half its width, so the
    // click hits the section also when the header is scrolled.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
}

QString Compact(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value));
}

}  // namespace

void tst_LogCentreSim::batchFormMarks_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("collected");
    // A<p>, E<p>: a click on the Apply or Enable box of the record at position p; H<c>: the
    // header's check-all box of column c.
    QTest::newRow("nothing marked") << "" << "[]";
    // A marked type without Enable is sent as "enable": 0. The batch edit uses the numbers 0 and 1
    // here, while the single save of the tab sends true and false.
    QTest::newRow("apply alone switches off") << "A1" << R"([{"VTRYLogType":10,"enable":0}])";
    QTest::newRow("apply and enable") << "A0 E0" << R"([{"VTRYLogType":1,"enable":1}])";
    QTest::newRow("enable locked before apply") << "E0" << "[]";
    // Apply on, Enable on, Apply off, which clears Enable, and Apply on again: the type is sent,
    // now with 0.
    QTest::newRow("apply off and on clears enable") << "A0 E0 A0 A0" << R"([{"VTRYLogType":1,"enable":0}])";
    QTest::newRow("apply off drops the row") << "A2 E2 A2" << "[]";
    QTest::newRow("source row order") << "A2 A0 E2 A1"
        << R"([{"VTRYLogType":1,"enable":0},{"VTRYLogType":10,"enable":0},{"VTRYLogType":3,"enable":1}])";
    QTest::newRow("check-all apply") << "H1"
        << R"([{"VTRYLogType":1,"enable":0},{"VTRYLogType":10,"enable":0},{"VTRYLogType":3,"enable":0}])";
    QTest::newRow("check-all apply then enable") << "H1 H2"
        << R"([{"VTRYLogType":1,"enable":1},{"VTRYLogType":10,"enable":1},{"VTRYLogType":3,"enable":1}])";
    QTest::newRow("check-all enable before apply") << "H2" << "[]";
    // The first H1 finds one of three rows applied and ticks the rest. The second finds all ticked
    // and unticks them, so nothing is collected and the earlier Enable of row 0 is gone.
    QTest::newRow("check-all apply twice") << "A0 E0 H1 H1" << "[]";
}

void tst_LogCentreSim::batchFormMarks()
{
    QFETCH(QString, steps);
    QFETCH(QString, collected);
    QMap<QString, Json::Value> records = LogAdvancedWidget::ReadRecords(ParseJsonOk(kBatchRecords));
    LogSettingsEditForm form(nullptr);
    form.resize(800, 600);
    form.show();
    form.UpdateSettingsTable(&records);
    // All groups are opened, because the header's box works on the shown rows and Camera starts
    // closed.
    form.SlotExpandAll();
    QStandardItemModel *model = form.GetSourceModel();
    BorvCheckBoxDelegateHelper *helper = form.GetDelegate()->GetCheckBoxHelper();
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int n = step.mid(1).toInt();
        if (step.startsWith(QLatin1Char('H'))) {
            form.GetHeader()->ToggleHeader(n);
            continue;
        }
        const int row = BatchRowOf(&form, n);
        QVERIFY2(row >= 0, qPrintable(step));
        // Column 1 has the Apply box and column 2 the Enable box.
        helper->ToggleMessage(model, model->index(row, step.startsWith(QLatin1Char('A')) ? 1 : 2));
    }
    QCOMPARE(Compact(form.GetSettingsJsonData()), collected);
    // Every type row: grey and Enable locked exactly while Apply is off; a locked Enable is off.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (IsGroupItem(model->index(row, 0))) {
            continue;
        }
        const bool applied = model->index(row, 1).data().toBool();
        QCOMPARE(model->index(row, 0).data(Qt::UserRole + 2).toBool(), !applied);
        QCOMPARE(model->index(row, 2).data(BORV_ROLE_CELL_DISABLED).toBool(), !applied);
        if (!applied) {
            QVERIFY(!model->index(row, 2).data().toBool());
        }
    }
}

void tst_LogCentreSim::batchFormModesAndGroups()
{
    QMap<QString, Json::Value> records = LogAdvancedWidget::ReadRecords(ParseJsonOk(kBatchRecords));
    LogSettingsEditForm form(nullptr);
    form.resize(800, 600);
    form.show();
    form.UpdateSettingsTable(&records);
    QStandardItemModel *model = form.GetSourceModel();
    BorvGroupFilterModel *shown = form.GetFilterModel();
    // Group rows before the first record of each category, in reply order.
    QStringList groups;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (IsGroupItem(model->index(row, 0))) {
            groups << model->index(row, 0).data().toString();
        }
    }
    QCOMPARE(groups, QStringList({"System", "Camera"}));
    QCOMPARE(form.GetCategFilter()->count(), 3);
    // No row for what the form could not name or send.
    for (int position : {3, 4, 5}) {
        QCOMPARE(BatchRowOf(&form, position), -1);
    }
    // Only System is open: its two rows and the two group rows show.
    QCOMPARE(shown->rowCount(), 2 + 2);
    BorvComboBox *filter = form.GetCategFilter();
    filter->setCurrentIndex(filter->findData(2));
    QCOMPARE(shown->rowCount(), 1 + 1);
    filter->setCurrentIndex(0);
    // Showing a category alone opens its group, and choosing all opens every group: 2 group rows
    // and 3 records.
    QCOMPARE(shown->rowCount(), 2 + 3);
    form.SlotCollapseAll();
    QCOMPARE(shown->rowCount(), 2);
    form.SlotExpandAll();
    QCOMPARE(shown->rowCount(), 2 + 3);

    // Preview mode: clicks on the boxes and on the header change nothing; edit mode again keeps
    // the marks and the boxes are live.
    BorvTable *table = form.GetTable();
    // The source index stays valid as long as the table is not rebuilt. It is mapped to the shown
    // rows anew for each click, because filters move them.
    const QModelIndex apply0 = model->index(BatchRowOf(&form, 0), 1);
    ClickCell(table, shown->mapFromSource(apply0));
    QVERIFY(apply0.data().toBool());
    form.SlotSetFormMode(1);
    QVERIFY(form.GetPreviewButton()->isChecked());
    QVERIFY(!form.GetEditButton()->isChecked());
    // In preview mode neither a ticked box, an unticked one nor the header reacts, so the array
    // below still holds the one mark made before.
    ClickCell(table, shown->mapFromSource(apply0));
    ClickCell(table, shown->mapFromSource(model->index(BatchRowOf(&form, 1), 1)));
    ClickHeader(form.GetHeader(), 1);
    QCOMPARE(Compact(form.GetSettingsJsonData()), QStringLiteral(R"([{"VTRYLogType":1,"enable":0}])"));
    form.SlotSetFormMode(0);
    ClickCell(table, shown->mapFromSource(model->index(BatchRowOf(&form, 0), 2)));
    ClickHeader(form.GetHeader(), 1);
    // Back in edit mode the click on Enable and the header's box work again; all three records are
    // applied now.
    QCOMPARE(form.GetSettingsJsonData().size(), 3u);

    // A rebuild clears every mark, closes all but System, and keeps the mode.
    form.SlotSetFormMode(1);
    form.UpdateSettingsTable(&records);
    QCOMPARE(Compact(form.GetSettingsJsonData()), QStringLiteral("[]"));
    QCOMPARE(shown->rowCount(), 2 + 2);
    QCOMPARE(form.GetFormMode(), 1);
    // The mode is kept by the table's delegate too, so a rebuilt table does not become editable
    // while the buttons say preview.
    QVERIFY(form.GetDelegate()->GetCheckBoxHelper()->IsPreviewMode());
}

void tst_LogCentreSim::batchServerForm()
{
    SignIn(true);
    QVERIFY(!QTest::currentTestFailed());
    // Sets a server's state in the simulator and passes the message on to the server list. The
    // form itself does not listen here; each change is followed by UpdateServerTable().
    auto setStatus = [this](int id, int status) {
        const Json::Value reply = m_sim.Control(
            "POST", QStringLiteral("/__sim/stores/crv"),
            ParseJsonOk(QStringLiteral(R"({"update": {"id": %1, "status": %2}})").arg(id).arg(status)));
        GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, reply["data"]["message"]["crvUpdate"]);
    };
    LogServerMultiSelectForm form(nullptr);
    form.resize(700, 400);
    form.show();
    QStandardItemModel *model = form.GetModel();
    // The id of a server is stored with its check box column, while the name stands in column 0.
    auto ids = [&] {
        QList<int> out;
        for (int row = 0; row < model->rowCount(); ++row) {
            out << model->index(row, 1).data(Qt::UserRole).toInt();
        }
        return out;
    };
    // The simulator's server 5 starts in state 3 (not reachable): left out.
    form.UpdateServerTable();
    QCOMPARE(ids(), QList<int>({0, 3}));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Local Host"));
    // The states are put back whatever the checks below say.
    struct Restore
    {
        std::function<void(int, int)> set;
        ~Restore()
        {
            set(3, 0);
            set(5, 3);
        }
    } restore{setStatus};
    setStatus(5, 14);
    form.UpdateServerTable();
    // In state 14 server 5 is listed again, so the list is not limited to state 0.
    QCOMPARE(ids(), QList<int>({0, 3, 5}));
    setStatus(3, 1);
    form.UpdateServerTable();
    QCOMPARE(ids(), QList<int>({0, 5}));
    setStatus(3, 0);
    setStatus(5, 0);
    form.UpdateServerTable();
    QCOMPARE(ids(), QList<int>({0, 3, 5}));
    const QString name5 = GlobalStore::GetServerList()->GetServerInfo(5).GetName();
    QCOMPARE(model->index(2, 0).data(Qt::ToolTipRole).toString(), name5);

    QCOMPARE(form.GetSelectedCrvIds(), QString());
    BorvCheckBoxDelegateHelper *helper = form.GetDelegate()->GetCheckBoxHelper();
    // Rows 0 and 2 are the host and server 5. The ids are joined in row order, giving "0,5".
    helper->ToggleMessage(model, model->index(0, 1));
    helper->ToggleMessage(model, model->index(2, 1));
    QCOMPARE(form.GetSelectedCrvIds(), QStringLiteral("0,5"));
    QVERIFY(!form.HasHiddenSelection());
    // A keyword: ticked rows it hides still count, and say so.
    form.GetFilterBox()->setText(name5);
    QCOMPARE(form.GetFilterModel()->rowCount(), 1);
    // The keyword hides rows but does not untick them. The hidden host stays in the selection, and
    // HasHiddenSelection() lets the wizard react to it.
    QCOMPARE(form.GetSelectedCrvIds(), QStringLiteral("0,5"));
    QVERIFY(form.HasHiddenSelection());
    form.GetFilterBox()->setText(QStringLiteral("no such server"));
    QTRY_VERIFY_WITH_TIMEOUT(form.IsShowingHint(), kWaitMs);
    QCOMPARE(form.GetHintPanel()->GetText(), QStringLiteral("No available items."));
    form.ClearKeyword();
    QTRY_VERIFY_WITH_TIMEOUT(!form.IsShowingHint(), kWaitMs);
    QCOMPARE(form.GetFilterModel()->rowCount(), 3);
    QCOMPARE(form.GetSelectedCrvIds(), QStringLiteral("0,5"));

    // Preview mode locks the boxes and the check-all box; edit mode makes them live again.
    form.SlotSetFormMode(1);
    // Row 1 is server 3, the one still unticked, so an unlocked box or header would change the
    // selection to "0,3,5".
    ClickCell(form.GetTable(), form.GetFilterModel()->index(1, 1));
    ClickHeader(form.GetHeader(), 1);
    QCOMPARE(form.GetSelectedCrvIds(), QStringLiteral("0,5"));
    form.SlotSetFormMode(0);
    ClickCell(form.GetTable(), form.GetFilterModel()->index(1, 1));
    QCOMPARE(form.GetSelectedCrvIds(), QStringLiteral("0,3,5"));
    // A rebuild unticks every box and keeps the mode.
    form.SlotSetFormMode(1);
    form.UpdateServerTable();
    QCOMPARE(form.GetSelectedCrvIds(), QString());
    // As with the settings form, a rebuild drops the ticks and leaves the mode alone.
    QVERIFY(helper->IsPreviewMode());
}

void tst_LogCentreSim::batchWizard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("taken") << QStringLiteral("taken");
    QTest::newRow("refused, then taken") << QStringLiteral("refused");
    QTest::newRow("ticked servers hidden") << QStringLiteral("hidden");
    QTest::newRow("plain host: no batch edit") << QStringLiteral("plain");
}

void tst_LogCentreSim::batchWizard()
{
    QFETCH(QString, how);
    SignIn(how != QLatin1String("plain"));
    LogAdvancedWidget *rules = OpenRules();
    QVERIFY(rules);
    if (how == QLatin1String("plain")) {
        // Only the host: no server tree and no "Edit Batch".
        QVERIFY(rules->GetSaveButton()->isVisible());
        QVERIFY(!rules->GetEditBatchButton()->isVisible());
        return;
    }
    QVERIFY(rules->GetEditBatchButton()->isVisible());
    // The counts before the wizard opens; requests made by opening the tab must not be taken for
    // the wizard's.
    const int gets = SettingCalls("GetSetting").size();
    const int batches = SettingCalls("BatSetSetting").size();
    const Json::Value before5 =
        m_sim.Control("GET", QStringLiteral("/__sim/log_centre/settings"), Json::Value())["data"]["settings"]["5"];
    rules->GetEditBatchButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<LogBatchEditWizard>().size(), 1, kWaitMs);
    // The wizard deletes itself after a taken Finish, so the pointer has to notice that.
    QPointer<LogBatchEditWizard> wizard = VisibleWidgets<LogBatchEditWizard>().first();
    LogSettingsEditForm *settings = wizard->GetSettingsPage()->GetForm();
    // The wizard starts from the records already loaded in the tab, so both have the same keys,
    // and KeyOfType() of the tab can be used to find its rows.
    QCOMPARE(settings->GetRecordMap().keys(), rules->GetRecordMap().keys());

    // Page 0 needs a marked type: said in the status line and beside the table, which takes
    // the focus; no box over it.
    const auto statusText = [&wizard] {
        return wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
    };
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(statusText(), QStringLiteral("Please select at least one entry."));
    QCOMPARE(wizard->CurrentPage(), wizard->GetSettingsPage());
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(settings->GetTable()));
    QCOMPARE(ShownReason(wizard), QStringLiteral("Please select at least one entry."));
    SaveRefusalShot(wizard, QStringLiteral("log-batch-settings-%1").arg(how));
    QCOMPARE(wizard->focusWidget(), static_cast<QWidget *>(settings->GetTable()));
    QVERIFY(VisibleWidgets<BorvMsgWidget>().isEmpty());
    // Ticks Apply for a type and Enable on request, through the helper as a click would. The row
    // is looked up by key, since group rows shift the numbers.
    auto mark = [&](int type, bool enable) {
        QStandardItemModel *model = settings->GetSourceModel();
        const int row = settings->RowOf(KeyOfType(rules, type));
        QVERIFY(row >= 0);
        settings->GetDelegate()->GetCheckBoxHelper()->ToggleMessage(model, model->index(row, 1));
        if (enable) {
            settings->GetDelegate()->GetCheckBoxHelper()->ToggleMessage(model, model->index(row, 2));
        }
    };
    mark(1, false);
    // The first mark answers the refusal, and the hint beside the table must go without another
    // click on Next.
    QVERIFY(ShownReason(wizard).isEmpty());
    mark(11, true);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
    LogServerMultiSelectForm *servers = wizard->GetServerPage()->GetForm();
    // The host and server 3 (server 5 is not reachable).
    QCOMPARE(servers->GetModel()->rowCount(), 2);

    // Page 1 needs a ticked server.
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QCOMPARE(statusText(), QStringLiteral("Please select at least one server."));
    QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(servers->GetTable()));
    QCOMPARE(ShownReason(wizard), QStringLiteral("Please select at least one server."));
    SaveRefusalShot(wizard, QStringLiteral("log-batch-servers-%1").arg(how));
    QCOMPARE(wizard->focusWidget(), static_cast<QWidget *>(servers->GetTable()));
    QVERIFY(VisibleWidgets<BorvMsgWidget>().isEmpty());
    BorvCheckBoxDelegateHelper *helper = servers->GetDelegate()->GetCheckBoxHelper();
    helper->ToggleMessage(servers->GetModel(), servers->GetModel()->index(0, 1));
    QVERIFY(ShownReason(wizard).isEmpty());
    helper->ToggleMessage(servers->GetModel(), servers->GetModel()->index(1, 1));
    QCOMPARE(servers->GetSelectedCrvIds(), QStringLiteral("0,3"));
    // What the batch request has to carry: type 1 off and type 11 on, in the order of the rows.
    QString sent = QStringLiteral(R"([{"VTRYLogType":1,"enable":0},{"VTRYLogType":11,"enable":1}])");

    if (how == QLatin1String("hidden")) {
        // The keyword hides the ticked host: Finish shows every row first and sends nothing.
        servers->GetFilterBox()->setText(GlobalStore::GetServerList()->GetServerInfo(3).GetName());
        QCOMPARE(servers->GetFilterModel()->rowCount(), 1);
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
        QVERIFY(!wizard->IsBusy());
        QCOMPARE(servers->GetFilterBox()->text(), QString());
        QCOMPARE(servers->GetFilterModel()->rowCount(), 2);
        // Nothing may be sent as long as the user cannot see all the chosen servers; the next
        // Finish, with all rows shown, goes through.
        QCOMPARE(SettingCalls("BatSetSetting").size(), batches);
    } else if (how == QLatin1String("refused")) {
        QVERIFY(Control("fail", R"({"method": "BatSetSetting", "count": 1, "code": 105})")["success"].asBool());
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        const QString error = StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(105)));
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(error), kWaitMs);
        // The refused request is counted; at the end there must be one more, so the total differs
        // by two.
        QCOMPARE(SettingCalls("BatSetSetting").size(), batches + 1);
        QVERIFY(wizard && wizard->isVisible());
        QVERIFY(!wizard->IsBusy());
        QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
        DropMsgBoxes();
        // Back, a changed mark, Next: the servers stay chosen this once.
        wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetSettingsPage());
        // A further mark between the two tries shows that the second request is built anew and not
        // repeated. Type 2 comes between 1 and 11, as its row does.
        mark(2, false);
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCOMPARE(wizard->CurrentPage(), wizard->GetServerPage());
        QCOMPARE(servers->GetSelectedCrvIds(), QStringLiteral("0,3"));
        sent = QStringLiteral(
            R"([{"VTRYLogType":1,"enable":0},{"VTRYLogType":2,"enable":0},{"VTRYLogType":11,"enable":1}])");
    }
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard.isNull() || !wizard->isVisible(), kWaitMs);
    const QList<Json::Value> calls = SettingCalls("BatSetSetting");
    // Two requests after a refusal, one otherwise. The hidden case counts one, since its first
    // Finish sent nothing.
    QCOMPARE(calls.size(), batches + (how == QLatin1String("refused") ? 2 : 1));
    QCOMPARE(QString::fromStdString(calls.last()["params"]["crvIds"].asString()), QStringLiteral("0,3"));
    // The batch request goes to the host once and names the servers in its parameters, instead of
    // being sent to each server.
    QCOMPARE(calls.last()["crvId"].asInt(), 0);
    QCOMPARE(QString::fromStdString(calls.last()["params"]["data"].asString()), sent);
    const Json::Value stored = m_sim.Control("GET", QStringLiteral("/__sim/log_centre/settings"), Json::Value())["data"];
    // Searches by type, because the servers' lists differ in length and a fixed position would not
    // fit both.
    auto enabled = [&](const char *crv, int type) {
        for (const Json::Value &record : stored["settings"][crv]) {
            if (record["VTRYLogType"].asInt() == type) {
                return record["enable"].asBool();
            }
        }
        return false;
    };
    QVERIFY(!enabled("0", 1));
    QVERIFY(!enabled("3", 1));
    QVERIFY(enabled("0", 11));
    QVERIFY(enabled("3", 11));
    QCOMPARE(stored["settings"]["5"], before5);  // not chosen: untouched
    // The tab reloads and shows the host's new states.
    QTRY_VERIFY_WITH_TIMEOUT(SettingCalls("GetSetting").size() > gets, kWaitMs);
    // The old state of type 1 was on, so its box going off can come from the reload alone.
    QTRY_VERIFY_WITH_TIMEOUT(!rules->CheckItemOf(KeyOfType(rules, 1))->data(Qt::DisplayRole).toBool(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rules->CheckItemOf(KeyOfType(rules, 11))->data(Qt::DisplayRole).toBool(), kWaitMs);
}

// ---- The settings tabs ---------------------------------------------------------------------------

void tst_LogCentreSim::fieldSetImport_data()
{
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<QString>("exported");
    QTest::addColumn<bool>("sizeEnabled");
    QTest::addColumn<bool>("numberEnabled");
    QTest::addColumn<QString>("numberText");
    // An import without members sets 1 day, 1 MB and 10,000 records, not the 90 days and 128 MB of
    // a fresh form; the two sets of defaults must not be mixed up.
    QTest::newRow("no members") << "{}"
        << R"({"kept_days": 1, "limit_by_size": false, "size_limit_mb": 1, "limit_by_num": false, "num_limit": 10000})"
        << false << false << "10,000";
    QTest::newRow("all members") << R"({"kept_days": 30, "limit_by_size": true, "size_limit_mb": 512,
        "limit_by_num": true, "num_limit": 10000000})"
        << R"({"kept_days": 30, "limit_by_size": true, "size_limit_mb": 512, "limit_by_num": true, "num_limit": 10000000})"
        << true << true << "10,000,000";
    // 50000 is no choice of the list, so nothing is selected: the text is empty and the export
    // says 0 instead of the nearest choice.
    QTest::newRow("unknown number") << R"({"kept_days": 5, "num_limit": 50000, "limit_by_num": true})"
        << R"({"kept_days": 5, "limit_by_size": false, "size_limit_mb": 1, "limit_by_num": true, "num_limit": 0})"
        << false << true << "";
    // A member of another type is treated like a missing one; "30" as text is not converted to 30
    // days.
    QTest::newRow("members of another type") << R"({"kept_days": "30", "limit_by_size": 1, "size_limit_mb": [2],
        "limit_by_num": "true", "num_limit": "100000"})"
        << R"({"kept_days": 1, "limit_by_size": false, "size_limit_mb": 1, "limit_by_num": false, "num_limit": 10000})"
        << false << false << "10,000";
}

void tst_LogCentreSim::fieldSetImport()
{
    QFETCH(QString, cfg);
    QFETCH(QString, exported);
    QFETCH(bool, sizeEnabled);
    QFETCH(bool, numberEnabled);
    QFETCH(QString, numberText);
    LogArchiveFieldSet form(nullptr, QStringLiteral("Rotation Rules"));
    // Fresh: 90 days, 128 MB, both limits off and their fields disabled.
    QCOMPARE(form.GetKeptDaysField()->text(), QStringLiteral("90"));
    QCOMPARE(form.GetSizeField()->text(), QStringLiteral("128"));
    QVERIFY(!form.GetSizeField()->isEnabled());
    QVERIFY(!form.GetNumberChoice()->isEnabled());
    form.Import(ParseJsonOk(cfg));
    // An import also commits, so the loaded values are the clean state and the edit further down
    // is measured against them.
    QVERIFY(!form.IsDirty());
    QCOMPARE(form.GetSizeField()->isEnabled(), sizeEnabled);
    QCOMPARE(form.GetNumberChoice()->isEnabled(), numberEnabled);
    QCOMPARE(form.GetNumberChoice()->currentText(), numberText);
    Json::Value expected(Json::objectValue);
    expected["log_archive_cfg"] = ParseJsonOk(exported);
    // Both sides are written to text by the same writer, which orders the members alike, so the
    // comparison is complete and a failure shows both objects.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(form.Export())), QString::fromStdString(VTRYJson::Write(expected)));
    form.GetKeptDaysField()->setText(QStringLiteral("77"));
    QVERIFY(form.IsDirty());
    form.Revert();
    QVERIFY(!form.IsDirty());
}

void tst_LogCentreSim::fieldSetValidity_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("sizeOn");
    QTest::addColumn<bool>("valid");
    QTest::newRow("bounds") << "1000" << "2048" << true << true;
    QTest::newRow("lowest") << "1" << "1" << false << true;
    QTest::newRow("no days") << "0" << "128" << true << false;
    QTest::newRow("too many days") << "1001" << "128" << true << false;
    QTest::newRow("empty days") << "" << "128" << false << false;
    QTest::newRow("size too large") << "90" << "2049" << true << false;
    // The size is checked even when its limit is off, so a value that would be illegal later
    // cannot be stored unnoticed.
    QTest::newRow("illegal size with the limit off") << "90" << "0" << false << false;
}

void tst_LogCentreSim::fieldSetValidity()
{
    QFETCH(QString, days);
    QFETCH(QString, size);
    QFETCH(bool, sizeOn);
    QFETCH(bool, valid);
    LogArchiveFieldSet form(nullptr, QStringLiteral("Rotation Rules"));
    // The limit is switched on first to have the size field enabled while its text is set, and the
    // state of the test row follows last.
    form.GetBySizeCheck()->setChecked(true);
    form.GetKeptDaysField()->setText(days);
    form.GetSizeField()->setText(size);
    form.GetBySizeCheck()->setChecked(sizeOn);
    QCOMPARE(form.IsValid(), valid);
}

void tst_LogCentreSim::fieldSetSizeRevert()
{
    LogArchiveFieldSet form(nullptr, QStringLiteral("Rotation Rules"));
    form.Import(ParseJsonOk(R"({"kept_days": 30, "limit_by_size": true, "size_limit_mb": 512})"));
    form.GetSizeField()->setText(QString());
    form.GetBySizeCheck()->setChecked(false);
    // An empty size would leave the field without a legal value after the limit goes off, so the
    // committed 512 returns.
    QCOMPARE(form.GetSizeField()->text(), QStringLiteral("512"));
    QVERIFY(!form.GetSizeField()->isEnabled());
    // A size that is not empty stays as typed when the limit goes off.
    form.GetBySizeCheck()->setChecked(true);
    form.GetSizeField()->setText(QStringLiteral("64"));
    form.GetBySizeCheck()->setChecked(false);
    QCOMPARE(form.GetSizeField()->text(), QStringLiteral("64"));
    // The typed 64 is exported although its limit is off; the value is kept for the day the limit
    // is switched on again.
    QCOMPARE(form.Export()["log_archive_cfg"]["size_limit_mb"].asInt(), 64);
}

void tst_LogCentreSim::sharePathValidator_data()
{
    QTest::addColumn<QString>("forbid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("nothing forbidden") << "" << "/volume1/a" << true;
    // With nothing forbidden even an empty text is valid: an empty forbidden path means no rule,
    // not that empty texts are refused.
    QTest::newRow("nothing forbidden, empty text") << "" << "" << true;
    QTest::newRow("the forbidden path") << "/volume1/a" << "/volume1/a" << false;
    // The comparison is exact, so another case is another folder, and so is a folder inside the
    // forbidden one.
    QTest::newRow("another case") << "/volume1/a" << "/Volume1/A" << true;
    QTest::newRow("another path") << "/volume1/a" << "/volume1/a/b" << true;
}

void tst_LogCentreSim::sharePathValidator()
{
    QFETCH(QString, forbid);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    SharePathValidator validator;
    validator.SetForbidPath(forbid);
    QCOMPARE(validator.GetForbidPath(), forbid);
    QString message;
    QCOMPARE(validator.Validate(text, message), valid);
    // The message is set on refusal and stays empty otherwise, so a caller can show it without
    // asking for the result again.
    QCOMPARE(message, valid ? QString() : QStringLiteral("Invalid location."));
}

void tst_LogCentreSim::archiveEntryOrder()
{
    QVERIFY(ArchiveSettingPage::EntryCompare("0", "3"));
    // Ids are compared as numbers. As text "10" would come before "9", and the servers would stand
    // in the wrong order.
    QVERIFY(ArchiveSettingPage::EntryCompare("9", "10"));
    QVERIFY(!ArchiveSettingPage::EntryCompare("10", "9"));
    // A text that is no number does not sort before the host's "0", so the host keeps its place at
    // the top.
    QVERIFY(!ArchiveSettingPage::EntryCompare("x", "0"));
}

ArchiveSettingPage *tst_LogCentreSim::OpenArchive()
{
    // The archive settings share the simulator's reset with the sending ones; it has to come
    // before the page loads them.
    m_sim.Control("POST", QStringLiteral("/__sim/log_centre/sending"), ParseJsonOk(R"({"reset": true})"));
    if (!Open()) {
        return nullptr;
    }
    m_app->GetTabs()->setCurrentIndex(3);
    ArchiveSettingPage *page = m_app->GetArchivePage();
    // Server 0 as the current one shows that the host's settings were taken over, and a missing
    // mask that no load is under way.
    if (!QTest::qWaitFor([&] { return page->GetCurrentServerId() == 0 && !GetBaseWindow(page)->IsMasking(); },
                         kWaitMs)) {
        return nullptr;
    }
    return page;
}

// The simulator's stored archive settings by server, its sending settings and the received
// uploads, read anew at each call.
Json::Value tst_LogCentreSim::SendingState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/log_centre/sending"), Json::Value())["data"];
}

void tst_LogCentreSim::archiveLoadAndSave_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("refused");
    QTest::newRow("host") << 0 << false;
    QTest::newRow("recording server") << 3 << false;
    QTest::newRow("host, refused") << 0 << true;
}

void tst_LogCentreSim::archiveLoadAndSave()
{
    QFETCH(int, server);
    QFETCH(bool, refused);
    SignIn(true);
    ArchiveSettingPage *page = OpenArchive();
    QVERIFY(page);
    // The host's settings as loaded: limits, destination, options; the clean state.
    LogArchiveFieldSet *form = page->GetFieldSet();
    // 30 days, 100,000 records and the paths are the simulator's values after the reset; the save
    // tests change the days and compare against them.
    QCOMPARE(form->GetKeptDaysField()->text(), QStringLiteral("30"));
    QVERIFY(form->GetBySizeCheck()->isChecked());
    QCOMPARE(form->GetNumberChoice()->currentText(), QStringLiteral("100,000"));
    QVERIFY(page->GetArchiveCheck()->isChecked());
    QCOMPARE(page->GetPathField()->text(), QStringLiteral("/volume2/archive/2025"));
    QVERIFY(page->GetPathField()->IsLegal());
    QVERIFY(page->GetTextCheck()->isChecked() && page->GetTextCheck()->isEnabled());
    QVERIFY(!page->IsDirty());
    if (server != 0) {
        page->GetCategory()->ManualSelectEntry(GetEntryId("server", std::to_string(server), ""));
        QTRY_COMPARE_WITH_TIMEOUT(page->GetCurrentServerId(), server, kWaitMs);
        // Awaits the 7 days of server 3. The current server alone may change before the fields
        // have their values.
        QTRY_COMPARE_WITH_TIMEOUT(form->GetKeptDaysField()->text(), QStringLiteral("7"), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!GetBaseWindow(page)->IsMasking(), kWaitMs);
        // No "archive_path_valid" in this server's reply: its destination is marked invalid.
        QCOMPARE(page->GetPathField()->text(), QStringLiteral("/volume9/gone"));
        QVERIFY(!page->GetPathField()->IsLegal());
        QCOMPARE(page->GetPathField()->toolTip(), QStringLiteral("Invalid location."));
        // The same folder chosen again stays refused; another one is legal.
        page->SlotDirSelected(QStringLiteral("/gone"), QStringLiteral("/volume9/gone"));
        // The path the server called invalid stays forbidden for the field, so choosing the same
        // folder again cannot clear the mark.
        QVERIFY(!page->GetPathField()->IsLegal());
        page->SlotDirSelected(QStringLiteral("/video/cam1"), QStringLiteral("/volume1/video/cam1"));
        QVERIFY(page->GetPathField()->IsLegal());
    }
    if (refused) {
        QVERIFY(!Control("fail", R"({"method": "SetArchiveSetting", "count": 1, "code": 117})").isNull());
    }
    form->GetKeptDaysField()->setText(QStringLiteral("45"));
    // The new number of days is the single edit; what is sent and stored besides must stay as
    // loaded.
    QVERIFY(page->IsDirty());
    page->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!GetBaseWindow(page)->IsMasking(), kWaitMs);
    const QList<Json::Value> sets = SettingCalls("SetArchiveSetting");
    QVERIFY(!sets.isEmpty());
    // The request is recorded with the server it ended at, so a save for server 3 that stuck at
    // the host would be noticed.
    QCOMPARE(sets.last()["crvId"].asInt(), server);
    const Json::Value stored = SendingState()["archive"][std::to_string(server)];
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
        // After a refusal the page stays dirty and the simulator keeps its 30 days, so the user
        // can save again.
        QVERIFY(page->IsDirty());
        QCOMPARE(stored["kept_days"].asInt(), 30);
        DropMsgBoxes();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    QCOMPARE(stored["kept_days"].asInt(), 45);
    QVERIFY(stored["archive_path_valid"].asBool());
    QCOMPARE(QString::fromStdString(stored["archive_path"].asString()),
             server == 0 ? QStringLiteral("/volume2/archive/2025") : QStringLiteral("/volume1/video/cam1"));
}

void tst_LogCentreSim::archiveDestinationChecks()
{
    SignIn(false);
    ArchiveSettingPage *page = OpenArchive();
    QVERIFY(page);
    // The category is visible on a plain host as well, with the host as its entry.
    QVERIFY(!page->GetCategory()->isHidden());
    const int calls = SettingCalls("SetArchiveSetting").size();
    // Archive on with an empty destination: refused before sending.
    page->GetPathField()->setText(QString());
    page->SlotSave();
    // The page's own check stops the save, so the number of requests is the same as before, and
    // the field carries the error mark.
    QCOMPARE(SettingCalls("SetArchiveSetting").size(), calls);
    QVERIFY(!page->GetPathField()->IsLegal());
    // Revert back to the loaded destination leaves no error mark behind; an empty one neither.
    page->Revert();
    // The revert restores the text and its verdict together; a mark left on the good path would
    // block the next save.
    QCOMPARE(page->GetPathField()->text(), QStringLiteral("/volume2/archive/2025"));
    // Archive off: the destination is ignored, whatever it holds.
    page->GetPathField()->setText(QString());
    page->GetArchiveCheck()->setChecked(false);
    // Field and button are turned off along with archiving, and the empty path then no longer
    // stops the save.
    QVERIFY(!page->GetPathField()->isEnabled());
    QVERIFY(!page->GetBrowseButton()->isEnabled());
    page->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    const Json::Value stored = SendingState()["archive"]["0"];
    QVERIFY(!stored["archive"].asBool());
    QCOMPARE(stored["archive_path"].asString(), std::string());
    // Nothing changed: a warning, no request.
    page->SlotSave();
    // One request in the whole test, the one with archiving off. The saves before and after it
    // sent nothing.
    QCOMPARE(SettingCalls("SetArchiveSetting").size(), calls + 1);
}

void tst_LogCentreSim::archiveSwitchWithEdits_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("no keeps the host and the edits") << "no";
    QTest::newRow("yes loads the server") << "yes";
    QTest::newRow("server off line") << "offline";
}

void tst_LogCentreSim::archiveSwitchWithEdits()
{
    QFETCH(QString, how);
    const bool leave = how == QLatin1String("yes");
    SignIn(true);
    ArchiveSettingPage *page = OpenArchive();
    QVERIFY(page);
    if (how == QLatin1String("offline")) {
        // The host's "crvUpdate" push for the change, handed to the server list.
        auto setStatus = [this](int status) {
            const Json::Value reply = m_sim.Control(
                "POST", QStringLiteral("/__sim/stores/crv"),
                ParseJsonOk(QStringLiteral(R"({"update": {"id": 3, "status": %1}})").arg(status)));
            GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, reply["data"]["message"]["crvUpdate"]);
        };
        setStatus(1);
        const int loads = SettingCalls("GetArchiveSetting").size();
        page->GetCategory()->ManualSelectEntry(GetEntryId("server", "3", ""));
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Failed to connect to the client.")), kWaitMs);
        QCOMPARE(page->GetCurrentServerId(), 0);
        // The page must not even ask an unreachable server for its settings, so the number of
        // loads stays the same.
        QCOMPARE(SettingCalls("GetArchiveSetting").size(), loads);
        QCOMPARE(QString::fromStdString(JsonIn(page->GetCategory()->GetCurrentEntry(), "entry", "")),
                 QStringLiteral("0"));
        DropMsgBoxes();
        setStatus(0);
        return;
    }
    // A check box as the edit, which makes the page dirty without making any field illegal.
    page->GetTextCheck()->setChecked(false);
    QVERIFY(page->IsDirty());
    page->GetCategory()->ManualSelectEntry(GetEntryId("server", "3", ""));
    QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
    if (!leave) {
        emit ShownMsgBox()->SigNoClicked();
        QCOMPARE(page->GetCurrentServerId(), 0);
        QVERIFY(page->IsDirty());
        // "No" keeps the edit itself and not just the server; the unticked box shows that nothing
        // was loaded over it.
        QVERIFY(!page->GetTextCheck()->isChecked());
        QCOMPARE(QString::fromStdString(JsonIn(page->GetCategory()->GetCurrentEntry(), "entry", "")),
                 QStringLiteral("0"));
        DropMsgBoxes();
        return;
    }
    emit ShownMsgBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(page->GetCurrentServerId(), 3, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->GetFieldSet()->GetKeptDaysField()->text(), QStringLiteral("7"), kWaitMs);
    QVERIFY(page->GetArchiveCheck()->isChecked());
    QVERIFY(page->GetCompressCheck()->isChecked());
    QVERIFY(!page->GetTextCheck()->isChecked());
    // After "yes" the values of server 3 are the new clean state, and the edit made for the host
    // is gone.
    QVERIFY(!page->IsDirty());
}

void tst_LogCentreSim::sendingReadsReply_data()
{
    QTest::addColumn<QString>("cfg");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("sending");
    QTest::newRow("complete") << R"({"enable_send": true, "destination_ip": "10.0.0.9", "port": 1514,
        "protocol": "udp", "format": "IETF", "enable_ssl": false})" << "1514" << "UDP" << "IETF (RFC 5424)" << true;
    // Members missing from the reply get the defaults: port 514, TCP and the BSD format.
    QTest::newRow("no port") << R"({"enable_send": true, "destination_ip": "10.0.0.9"})" << "514" << "TCP"
                             << "BSD (RFC 3164)" << true;
    // Texts and numbers in the wrong places are ignored as if missing, so sending is off here,
    // because "true" as text is not a true value.
    QTest::newRow("members of another type") << R"({"enable_send": "true", "port": "600", "protocol": 1,
        "format": "XML", "enable_ssl": 1})" << "514" << "TCP" << "BSD (RFC 3164)" << false;
}

void tst_LogCentreSim::sendingReadsReply()
{
    QFETCH(QString, cfg);
    QFETCH(QString, port);
    QFETCH(QString, protocol);
    QFETCH(QString, format);
    QFETCH(bool, sending);
    LogSendingWidget page(nullptr);
    // Built: sending on, empty fields, TCP, BSD, TLS off; the test button on with sending.
    QVERIFY(page.GetEnableSending()->isChecked());
    QCOMPARE(page.GetProtocolChoice()->currentText(), QStringLiteral("TCP"));
    QVERIFY(page.GetTestButton()->isEnabled());
    Json::Value reply(Json::objectValue);
    reply["logSendCfg"] = ParseJsonOk(cfg);
    // The reply handler is called directly, so the page needs neither session nor server; the
    // reply is wrapped in "logSendCfg" as the real one is.
    page.LoadSettingBack(true, reply, Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(page.GetPortField()->text(), port);
    QCOMPARE(page.GetProtocolChoice()->currentText(), protocol);
    QCOMPARE(page.GetFormatChoice()->currentText(), format);
    QCOMPARE(page.GetEnableSending()->isChecked(), sending);
    QCOMPARE(page.GetAddressField()->isEnabled(), sending);
    QVERIFY(!page.GetEnableSsl()->isChecked());
    QVERIFY(!page.IsDirty());
    // The test button follows sending: with unchanged settings it is on exactly if sending is on.
    QCOMPARE(page.GetTestButton()->isEnabled(), sending);
}

void tst_LogCentreSim::sendingRules_data()
{
    QTest::addColumn<bool>("sending");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("legal");
    QTest::addColumn<bool>("sslEnabled");
    QTest::newRow("tcp") << true << "tcp" << "514" << true << true;
    // With UDP the box for the secure connection is locked but keeps its tick, as the exported
    // value further down shows.
    QTest::newRow("udp keeps the secure box") << true << "udp" << "514" << true << false;
    QTest::newRow("port 0") << true << "tcp" << "0" << false << true;
    QTest::newRow("port 65536") << true << "tcp" << "65536" << false << true;
    QTest::newRow("no port") << true << "tcp" << "" << false << true;
    // With sending off the fields are not used, so an empty port is legal.
    QTest::newRow("off: any port") << false << "tcp" << "" << true << false;
}

void tst_LogCentreSim::sendingRules()
{
    QFETCH(bool, sending);
    QFETCH(QString, protocol);
    QFETCH(QString, port);
    QFETCH(bool, legal);
    QFETCH(bool, sslEnabled);
    LogSendingWidget page(nullptr);
    page.GetAddressField()->setText(QStringLiteral("syslog.example"));
    page.GetPortField()->setText(QStringLiteral("1514"));
    page.GetEnableSsl()->setChecked(true);
    // The commit fixes a legal state with port 1514, TCP and the secure box ticked as the base for
    // all questions about edits below.
    page.CommitChange();
    page.GetPortField()->setText(port);
    page.GetProtocolChoice()->SelectByData(protocol, 0);
    page.GetEnableSending()->setChecked(sending);
    QCOMPARE(page.IsValueLegal(), legal);
    QCOMPARE(page.GetEnableSsl()->isEnabled(), sslEnabled);
    QCOMPARE(page.GetImportButton()->isEnabled(), sslEnabled);
    QCOMPARE(page.GetAddressField()->isEnabled(), sending);
    // Disabled fields never count as edits: with sending off only its own box is.
    QVERIFY(page.IsDirty());
    page.GetEnableSending()->setChecked(true);
    page.GetPortField()->setText(QStringLiteral("1514"));
    page.GetProtocolChoice()->SelectByData(QStringLiteral("tcp"), 0);
    QVERIFY(!page.IsDirty());
    page.GetEnableSending()->setChecked(false);
    page.GetPortField()->setText(QStringLiteral("99"));
    // The port is 99 now, but its field is disabled; what makes the page dirty is the box for
    // sending. When sending comes back on, the 99 counts again.
    QCOMPARE(page.IsDirty(), true);
    page.GetEnableSending()->setChecked(true);
    QVERIFY(page.IsDirty());
    page.GetPortField()->setText(port);
    page.GetProtocolChoice()->SelectByData(protocol, 0);
    page.GetEnableSending()->setChecked(sending);
    const Json::Value cfg = page.GetSettingJson()["logSendCfg"];
    QCOMPARE(cfg["enable_send"].asBool(), sending);
    QCOMPARE(QString::fromStdString(cfg["port"].asString()), port);
    // The port is sent as text and not as a number, exactly as typed, so an illegal one is neither
    // cut nor turned into 0.
    QVERIFY(cfg["port"].isString());
    QCOMPARE(QString::fromStdString(cfg["protocol"].asString()), protocol);
    QCOMPARE(cfg["enable_ssl"].asBool(), true);
    QCOMPARE(QString::fromStdString(cfg["destination_ip"].asString()), QStringLiteral("syslog.example"));
    page.GetEnableSending()->setChecked(true);
    page.SlotEnableSendTestLogBtn();
    // The port differs from the committed 1514 in all rows, so the page has unsaved edits. A test
    // log would go out with the stored settings and not with those shown, hence the disabled
    // button.
    QVERIFY(!page.GetTestButton()->isEnabled());
}

LogSendingWidget *tst_LogCentreSim::OpenSending()
{
    // Does not reset the simulator's settings; a test that depends on them has to do so before
    // calling this.
    if (!Open()) {
        return nullptr;
    }
    m_app->GetTabs()->setCurrentIndex(4);
    LogSendingWidget *page = m_app->GetSendingPage();
    if (!QTest::qWaitFor([&] { return page->IsLoaded() && !GetBaseWindow(page)->IsMasking(); }, kWaitMs)) {
        return nullptr;
    }
    return page;
}

void tst_LogCentreSim::settingsSaveRefused_data()
{
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("archive, kept days out of range") << true << "days" << "0";
    QTest::newRow("archive, no destination") << true << "path" << "";
    QTest::newRow("sending, port out of range") << false << "port" << "70000";
    QTest::newRow("sending, no address") << false << "address" << "";
}

// A Save the archive or sending form refuses sends nothing, goes to the refused field, focuses it
// and shows its rule beside it; the status line gives the general refusal.
void tst_LogCentreSim::settingsSaveRefused()
{
    QFETCH(bool, archive);
    QFETCH(QString, field);
    QFETCH(QString, text);
    SignIn(false);
    QWidget *page = nullptr;
    BorvLineEdit *edit = nullptr;
    BorvBottomBar *bar = nullptr;
    // The two pages have no common base for saving, so the slot is wrapped and the checks below
    // are written once for both.
    std::function<void()> save;
    if (archive) {
        ArchiveSettingPage *settings = OpenArchive();
        QVERIFY(settings);
        edit = field == QLatin1String("days") ? settings->GetFieldSet()->GetKeptDaysField() : settings->GetPathField();
        bar = settings->GetBottomBar();
        save = [settings] { settings->SlotSave(); };
        page = settings;
    } else {
        LogSendingWidget *sending = OpenSending();
        QVERIFY(sending);
        edit = field == QLatin1String("port") ? sending->GetPortField() : sending->GetAddressField();
        bar = sending->GetBottomBar();
        save = [sending] { sending->SlotSave(); };
        page = sending;
    }
    // Both kinds of save requests are counted, whichever page is tested, so a request of the wrong
    // kind would show as well.
    const int archiveSets = SettingCalls("SetArchiveSetting").size();
    const int sendingSets = SettingCalls("SetSendLogSetting").size();
    edit->setText(text);
    save();
    QCOMPARE(SettingCalls("SetArchiveSetting").size(), archiveSets);
    QCOMPARE(SettingCalls("SetSendLogSetting").size(), sendingSets);
    QCOMPARE(bar->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    // The refused field itself must carry the reason. Field, reason and focus are checked
    // separately, because a page could mark one field and focus another.
    QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(edit));
    QVERIFY2(RefusalNamed(page, BorvInvalidField::NameOf(edit)), qPrintable(RefusalShown(page)));
    QCOMPARE(page->window()->focusWidget(), static_cast<QWidget *>(edit));
}

void tst_LogCentreSim::formsKeepTheEditorsInset_data()
{
    QTest::addColumn<bool>("archive");
    QTest::newRow("archive settings") << true;
    QTest::newRow("log sending") << false;
}

// The settings forms keep the editors' inset from the edge of the list beside them or of the
// window: their labels and check boxes touched it.
void tst_LogCentreSim::formsKeepTheEditorsInset()
{
    QFETCH(bool, archive);
    SignIn(true);
    QWidget *form = nullptr;
    if (archive) {
        ArchiveSettingPage *page = OpenArchive();
        QVERIFY(page);
        // The form is the widget around the field set, since its labels and boxes are to be
        // measured from that widget's left edge.
        form = page->GetFieldSet()->parentWidget();
    } else {
        form = OpenSending();
    }
    QVERIFY(form);
    QTRY_VERIFY(form->isVisible());
    int checked = 0;
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        const bool text = qobject_cast<const QLabel *>(widget) || qobject_cast<const QCheckBox *>(widget);
        // Widgets hidden in the form have no meaningful place and are passed over, as is
        // everything that is neither a label nor a check box.
        if (!text || !widget->isVisibleTo(form)) {
            continue;
        }
        const int x = widget->mapTo(form, QPoint(0, 0)).x();
        // Only the left quarter is looked at: texts further right follow a field and keep their
        // distance anyway.
        if (x < form->width() / 4) {
            ++checked;
            QVERIFY2(x >= 8, qPrintable(QStringLiteral("%1 \"%2\" at %3")
                                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                                 widget->property("text").toString())
                                            .arg(x)));
        }
    }
    // At least three texts must have been measured; an empty or renamed form would pass the loop
    // without any check.
    QVERIFY(checked > 2);
}

void tst_LogCentreSim::sendingSaveAndTest_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("refused");
    QTest::newRow("tcp") << "tcp" << false;
    QTest::newRow("udp") << "udp" << false;
    QTest::newRow("refused") << "tcp" << true;
}

void tst_LogCentreSim::sendingSaveAndTest()
{
    QFETCH(QString, protocol);
    QFETCH(bool, refused);
    SignIn(false);
    m_sim.Control("POST", QStringLiteral("/__sim/log_centre/sending"), ParseJsonOk(R"({"reset": true})"));
    QTcpServer tcp;
    QUdpSocket udp;
    QVERIFY(tcp.listen(QHostAddress::LocalHost));
    // Port 0 lets the system choose a free one for each socket, so the test does not collide with
    // other programs on the machine.
    QVERIFY(udp.bind(QHostAddress(QHostAddress::LocalHost), 0));
    // The listener's port is given to the simulator as the place for test logs and typed into the
    // page as well, so what arrives here comes from the settings just saved.
    const int listener = protocol == QLatin1String("udp") ? udp.localPort() : tcp.serverPort();
    Control("sending", QStringLiteral(R"({"syslog_port": %1})").arg(listener));
    LogSendingWidget *page = OpenSending();
    QVERIFY(page);
    QCOMPARE(page->GetAddressField()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(page->GetPortField()->text(), QStringLiteral("514"));
    QVERIFY(page->GetTestButton()->isEnabled());
    const int sets = SettingCalls("SetSendLogSetting").size();
    // Unchanged: a warning, nothing sent.
    page->SlotSave();
    QCOMPARE(SettingCalls("SetSendLogSetting").size(), sets);
    page->GetPortField()->setText(QString::number(listener));
    // setText() does not send this signal, whereas typing and leaving the field does, and the test
    // button is updated on it.
    emit page->GetPortField()->editingFinished();
    page->GetProtocolChoice()->SelectByData(protocol, 0);
    // The edits are not saved yet, so the button for a test log is off until the save has been
    // taken.
    QVERIFY(!page->GetTestButton()->isEnabled());
    if (refused) {
        Control("fail", R"({"method": "SetSendLogSetting", "count": 1, "code": 117})");
    }
    page->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(SettingCalls("SetSendLogSetting").size(), sets + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!GetBaseWindow(page)->IsMasking(), kWaitMs);
    if (refused) {
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
        QVERIFY(page->IsDirty());
        QVERIFY(!page->GetTestButton()->isEnabled());
        // The refused port was not stored; the simulator still has 514.
        QCOMPARE(SendingState()["sending"]["port"].asInt(), 514);
        DropMsgBoxes();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsDirty(), kWaitMs);
    const Json::Value stored = SendingState()["sending"];
    QCOMPARE(stored["port"].asInt(), listener);
    QCOMPARE(QString::fromStdString(stored["protocol"].asString()), protocol);
    QVERIFY(page->GetTestButton()->isEnabled());
    page->GetTestButton()->click();
    QByteArray line;
    if (protocol == QLatin1String("udp")) {
        // A datagram arrives as a whole and its size is known beforehand; over TCP the line may
        // come in pieces, so there the complete line is awaited.
        QTRY_VERIFY_WITH_TIMEOUT(udp.hasPendingDatagrams(), kWaitMs);
        line.resize(int(udp.pendingDatagramSize()));
        udp.readDatagram(line.data(), line.size());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(tcp.hasPendingConnections(), kWaitMs);
        QTcpSocket *socket = tcp.nextPendingConnection();
        QTRY_VERIFY_WITH_TIMEOUT(socket->canReadLine(), kWaitMs);
        line = socket->readLine();
    }
    QVERIFY2(line.contains("vantory test log"), line.constData());
    // One message is one line with a single line feed at its end. A second one would split the log
    // entry in two at the receiver.
    QVERIFY(line.endsWith('\n') && line.count('\n') == 1);
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("A test log has been sent.")), kWaitMs);
    DropMsgBoxes();
}

void tst_LogCentreSim::uploadPartHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("plain") << "ca.pem" << QByteArray(R"(form-data; name="crtFile"; filename="ca.pem")");
    QTest::newRow("spaces") << "my ca cert.pem" << QByteArray(R"(form-data; name="crtFile"; filename="my ca cert.pem")");
    // A quote inside the name would end the quoted value early, so it is written as %22.
    QTest::newRow("quotes") << "a\"b.pem" << QByteArray(R"(form-data; name="crtFile"; filename="a%22b.pem")");
    // Carriage return and line feed become %0D and %0A. As they are, they would end the header
    // line, and the rest of the name would be read as a header of its own.
    QTest::newRow("line breaks") << "a\r\nX-Evil: 1.pem"
                                 << QByteArray(R"(form-data; name="crtFile"; filename="a%0D%0AX-Evil: 1.pem")");
    // Other characters go out as UTF-8 bytes without further escaping: the letter ü becomes the
    // two bytes C3 BC.
    QTest::newRow("not ascii") << QString::fromUtf8("zertifikat-ü.crt")
                               << QByteArray("form-data; name=\"crtFile\"; filename=\"zertifikat-\xc3\xbc.crt\"");
}

void tst_LogCentreSim::uploadPartHeader()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, header);
    QCOMPARE(LogUploadCertWindow::PartDisposition(name), header);
    // API, method and version stand in the URL, because the body holds the file part alone.
    QCOMPARE(LogUploadCertWindow::UploadUrl(QStringLiteral("https"), QStringLiteral("10.1.2.3"), 5001),
             QStringLiteral("https://10.1.2.3:5001/webapi/entry.cgi?api=BORV.Vantory.Log&method=UploadCrt&version=3"));
}

void tst_LogCentreSim::uploadReplyReader_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::newRow("success") << QByteArray(R"({"success": true})") << true;
    QTest::newRow("refused") << QByteArray(R"({"success": false, "error": {"code": 101}})") << false;
    // Success has to be the JSON value true; the text "true" is not enough, and neither is a reply
    // that is no object.
    QTest::newRow("success as text") << QByteArray(R"({"success": "true"})") << false;
    QTest::newRow("no JSON") << QByteArray("<html>no</html>") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("an array") << QByteArray("[true]") << false;
    // A correct reply whose padding alone has the size of the limit, so the whole is longer than
    // allowed and is refused in spite of its "success".
    QTest::newRow("too long") << (QByteArray(R"({"success": true, "pad": ")") +
                                  QByteArray(int(LogUploadCertWindow::kMaxReplyBytes), 'x') + QByteArray("\"}"))
                              << false;
}

void tst_LogCentreSim::uploadReplyReader()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QCOMPARE(LogUploadCertWindow::IsUploadSuccess(body), success);
}

void tst_LogCentreSim::uploadOutcomes_data()
{
    QTest::addColumn<QString>("answer");
    // A taken upload closes the window; after a failed one it stays open with the file still
    // chosen, so the user can try again.
    QTest::addColumn<bool>("closes");
    QTest::newRow("taken") << "ok" << true;
    QTest::newRow("success false") << "refuse" << false;
    QTest::newRow("no JSON") << "not_json" << false;
}

void tst_LogCentreSim::uploadOutcomes()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    SignIn(false);
    m_sim.Control("POST", QStringLiteral("/__sim/log_centre/sending"), ParseJsonOk(R"({"reset": true})"));
    Control("sending", QStringLiteral(R"({"upload_reply": "%1"})").arg(answer));
    LogSendingWidget *page = OpenSending();
    QVERIFY(page);
    page->GetImportButton()->click();
    QPointer<LogUploadCertWindow> window;
    // The assignment is part of the awaited condition: value(0) gives null until the window is
    // visible, and afterwards the guarded pointer holds it.
    QTRY_VERIFY_WITH_TIMEOUT((window = VisibleWidgets<LogUploadCertWindow>().value(0)), kWaitMs);
    // OK before a file is chosen sends nothing and shows nothing.
    window->SlotUpload();
    QVERIFY(!window->GetReply());
    QVERIFY(!ShownMsgBox());
    // Quotes and spaces in the name bring the escaping of the part header into a real request.
    const QString path = m_home.filePath(QStringLiteral("my \"lab\" ca.pem"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray pem = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    file.write(pem);
    file.close();
    // "Browse" as a user picks the file in the system's dialog (its name filter is all files).
    QString filter;
    // The system's file dialog is replaced by a function that returns the path and notes the name
    // filter. It is taken back right after the click, since the replacement refers to local
    // variables.
    BorvFileButton::SetDialogFunctions(nullptr, [&](QWidget *, const QString &, const QString &nameFilter) {
        filter = nameFilter;
        return path;
    });
    window->GetFileButton()->click();
    BorvFileButton::SetDialogFunctions(nullptr, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetFilePath(), path, kWaitMs);
    QCOMPARE(filter, QStringLiteral("All files (*.*)"));
    QCOMPARE(window->GetFileNameField()->text(), QStringLiteral("my \"lab\" ca.pem"));
    window->SlotUpload();
    QVERIFY(window->GetReply());
    // The mask is up while the request runs, so the user cannot send the same file twice.
    QVERIFY(window->IsMasking());
    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(!window, kWaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Failed to upload the file.")), kWaitMs);
        QVERIFY(window);
        QVERIFY(!window->IsMasking());
        QCOMPARE(window->GetFilePath(), path);
        DropMsgBoxes();
        window->close();
    }
    const Json::Value uploads = SendingState()["uploads"];
    QCOMPARE(int(uploads.size()), 1);
    const Json::Value &upload = uploads[0];
    // The simulator reports the name as it stood in the header, with %22 for the quotes.
    QCOMPARE(QString::fromStdString(upload["filename"].asString()), QStringLiteral("my %22lab%22 ca.pem"));
    // The type sent must be the one the local database gives for the file; it is asked here in the
    // same mode, by name and content.
    QCOMPARE(QString::fromStdString(upload["content_type"].asString()),
             QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchDefault).name());
    QCOMPARE(upload["size"].asInt(), pem.size());
    // The bytes are compared whole, which shows that neither line ends nor encoding were changed
    // on the way.
    QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(upload["data_base64"].asString())), pem);
    QCOMPARE(upload["parts"].size(), 1u);
    QVERIFY(QString::fromStdString(upload["content_type_header"].asString()).startsWith(
        QStringLiteral("multipart/form-data; boundary=")));
}

void tst_LogCentreSim::uploadRefusedBeforeSending_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unreadable") << "unreadable";
    QTest::newRow("too large") << "large";
}

void tst_LogCentreSim::uploadRefusedBeforeSending()
{
    QFETCH(QString, kind);
    SignIn(false);
    m_sim.Control("POST", QStringLiteral("/__sim/log_centre/sending"), ParseJsonOk(R"({"reset": true})"));
    LogSendingWidget *page = OpenSending();
    QVERIFY(page);
    QPointer<LogUploadCertWindow> window(new LogUploadCertWindow(page));
    window->ShowAsModalWindow(GetBaseWindow(page));
    QString path = m_home.filePath(QStringLiteral("refused-%1.crt").arg(kind));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (kind == QLatin1String("large")) {
        // One byte over the limit. resize() sets the length without writing the content, so the
        // test is quick even with a large limit.
        QVERIFY(file.resize(LogUploadCertWindow::kMaxFileBytes + 1));
    } else {
        file.write("x");
    }
    file.close();
    if (kind == QLatin1String("unreadable")) {
        QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        // Permissions do not stop an administrator from reading. The probe finds out whether the
        // file is really unreadable here before another path is tried.
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly)) {
            // Running as root: a write-only kernel setting is a regular file even root cannot read.
            path = QStringLiteral("/proc/sys/vm/drop_caches");
            QFile setting(path);
            if (!QFileInfo(path).isFile() || setting.open(QIODevice::ReadOnly)) {
                window->close();
                QSKIP("No unreadable regular file here");
            }
        }
    }
    window->SlotSelectFile(path);
    window->SlotUpload();
    // No reply object means that no request was begun, and without a mask the window can be used
    // at once.
    QVERIFY(!window->GetReply());
    QVERIFY(!window->IsMasking());
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Failed to upload the file.")), kWaitMs);
    DropMsgBoxes();
    // The simulator's list of uploads confirms it from the other side: nothing arrived.
    QCOMPARE(int(SendingState()["uploads"].size()), 0);
    window->close();
}

void tst_LogCentreSim::uploadToUntrustedHost()
{
    // A second simulator, used for its TLS port alone; the session goes on with the first one, so
    // pages and helpers work as usual.
    SimServer secure;
    QVERIFY2(secure.Start({QStringLiteral("--https-port"), QStringLiteral("0")}), qPrintable(secure.ErrorText()));
    QVERIFY(secure.HttpsPort() > 0);
    SignIn(false);
    LogSendingWidget *page = OpenSending();
    QVERIFY(page);
    // The host now answers over TLS with a certificate nobody accepted at sign-in.
    BorvServerList *servers = GlobalStore::GetServerList();
    // A copy of the host's entry, taken before the change, from which address, port and session
    // are put back later.
    const BorvServerInfo host = servers->GetServerInfo(0);
    servers->SetLocalhostConnectionInfo(QStringLiteral("127.0.0.1"), secure.HttpsPort(), host.GetSid(), true);
    QPointer<LogUploadCertWindow> window(new LogUploadCertWindow(page));
    window->ShowAsModalWindow(GetBaseWindow(page));
    const QString path = m_home.filePath(QStringLiteral("untrusted.pem"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("-----BEGIN CERTIFICATE-----\n");
    file.close();
    window->SlotSelectFile(path);
    window->SlotUpload();
    // Here a request does begin, in contrast to the files refused earlier; it fails while the
    // connection is being set up.
    QVERIFY(window->GetReply());
    QVERIFY(window->GetReply()->url().toString().startsWith(
        QStringLiteral("https://127.0.0.1:%1/webapi/entry.cgi?api=BORV.Vantory.Log&method=UploadCrt").arg(secure.HttpsPort())));
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Failed to upload the file.")), kWaitMs);
    // The connection data is restored before the remaining checks, because cleanup() and the
    // following tests talk to the first simulator again.
    servers->SetLocalhostConnectionInfo(host.GetIp(), host.GetPort(), host.GetSid(), host.IsHttps());
    QVERIFY(window);
    DropMsgBoxes();
    window->close();
    // Nothing reached the server past the failed handshake.
    const Json::Value state = secure.Control("GET", QStringLiteral("/__sim/log_centre/sending"), Json::Value());
    // Asked of the second simulator over its plain control connection: the file's content must not
    // have reached it.
    QCOMPARE(int(state["data"]["uploads"].size()), 0);
}

#include "tst_LogCentreSim.moc"
