// The application centre against the simulator, opened as the main menu opens it: the first
// list with its groups, tab badge and app icon badge; tabs, searches with and without hits, an
// add-on's page and back and forward over them; the time-lapse add-on opened first (set before
// the first list, not after); a reload that drops and re-adds an add-on while its card is
// shown; a finished service task and an "applicationUpdate" push reloading or changing the
// records; an add-on's own app opened once; a first list that fails; and a recording server's
// window (no central-management member, no app icon badge). Run and Stop from a card waiting for
// the server's "done", a wait that never ends cut off by the window's clock, a refused operation
// with its error, an update with its download progress, the automatic-update switch, and an
// add-on's page run and switched from its status button; the central-management questions
// before failover is run and before central management is stopped, and the file-service check
// of a recording server (an abandoned check does not send its operation later). An add-on's
// screenshots fetched from the server's web root; a package installed through the manual
// installation wizard on the host and on a recording server behind it, a file that is no package
// refused, a wizard with a chosen file that asks before it closes; client tools downloaded into
// the download folder (directly, after the 32/64-bit choice and through a short link) and
// addresses that are not the server's nor secure refused; stopping failover while recording
// servers are failed over disables them first and closes their windows.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <QTextDocumentFragment>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/appcenter/AppCntrBarcodeReaderDLWin.h"
#include "apps/appcenter/AppCntrCategPage.h"
#include "apps/appcenter/AppCntrContentWidget.h"
#include "apps/appcenter/AppCntrDLWinDownloadButton.h"
#include "apps/appcenter/AppCntrDownloadWin.h"
#include "apps/appcenter/AppCntrExecutableDLWin.h"
#include "apps/appcenter/AppCntrGroup.h"
#include "apps/appcenter/AppCntrItemWidgetBase.h"
#include "apps/appcenter/AppCntrItemWidgetBtn.h"
#include "apps/appcenter/AppCntrOpRules.h"
#include "apps/appcenter/AppCntrWidget.h"
#include "apps/appcenter/BorvAppStatusButton.h"
#include "apps/appcenter/BorvNavigationButton.h"
#include "apps/appcenter/ClientDownloadMsgBox.h"
#include "apps/appcenter/ConfirmPage.h"
#include "apps/appcenter/ImagePreviewWidget.h"
#include "apps/appcenter/ManualInstWizard.h"
#include "apps/appcenter/PointButton.h"
#include "apps/appcenter/UploadPage.h"
#include "common/WebApiIdle.h"
#include "core/DpiUtils.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvLeftTabSinglePageWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"

using TestSupport::kWaitMs;

namespace tst_AppCntrWidgetSimFile {

// Makes a JSON value out of a text literal. The cases use it for control requests to the
// simulator, for pushes and for made-up list replies; raw string literals keep the quotes
// readable. The parser's outcome is not handed on, so a caller sees just the value.
Json::Value Parse(const char *text)
{
    Json::Value out;
    VTRYJson::Parse(text, out);
    return out;
}

// Gives the add-ons a user would find in a group, in the order of the group's items, so comparing
// the result with a list checks both the choice and the order. isHidden() asks for the widget's
// own hidden flag, which does not depend on whether the window around it is on the screen.
QList<APPLICATION> Shown(const AppCntrGroup *group)
{
    QList<APPLICATION> out;
    // The items of a hidden group can have their own hidden flags unset, so the group is asked
    // first. Without this, a group that the current tab leaves out would still report its cards.
    if (group->isHidden()) {
        return out;
    }
    for (AppCntrItemWidgetBase *item : group->GetItems()) {
        if (!item->isHidden()) {
            out << item->GetApp();
        }
    }
    return out;
}

// Counts the parent changes each object receives while it is installed on the application.
class ParentChangeCounter : public QObject
{
public:
    // A filter on the application object sees the events of the objects of the GUI thread, also of
    // those made later. So the counter can be installed before the widgets it is asked about
    // exist, and it catches what they receive while they are being constructed.
    ParentChangeCounter() { qApp->installEventFilter(this); }
    ~ParentChangeCounter() override { qApp->removeEventFilter(this); }
    // value() answers 0 for an object that was not seen and adds no entry for it. The pointers
    // serve as keys and are not dereferenced.
    int Count(const QObject *object) const { return m_counts.value(object); }

protected:
    // Qt sends ParentChange to a widget when setParent gives it a parent, and constructing a
    // widget with a parent goes through the same step. A page made in its final place therefore
    // counts 1, and one made elsewhere and then moved counts more.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange) {
            ++m_counts[watched];
        }
        // False lets the event go on to its receiver. Returning true would swallow it for the
        // whole application, and the widgets would miss their own reparenting.
        return false;
    }

private:
    QHash<const QObject *, int> m_counts;
};

}  // namespace tst_AppCntrWidgetSimFile

using namespace tst_AppCntrWidgetSimFile;

// The simulator, the temporary home and the singletons of initTestCase serve the whole run. The
// main dialog, the app registrations and the windows are made by init and removed by cleanup
// around every case and every data row. A case opens its window with Open, changes the server with
// Control and reads what the client sent from the simulator's log.
class tst_AppCntrWidgetSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstListGroupsAndBadges();
    void tabsSearchAndHistory();
    void defaultOpenApp_data();
    void defaultOpenApp();
    void reloadDropsAndReaddsWhileShown();
    void catalogueMadeWhenFirstShown();
    void serviceTaskAndPushes();
    void openAddOnApp();
    void firstListFails();
    void recordingServerWindow();
    void pagesMadeInTheirStack();

    void runAndStopWaitForServer();
    void waitEndsAfterItsLimit();
    void failedOperationShowsItsError();
    void updateWithDownloadProgress();
    void automaticUpdateSwitched();
    void contentPageStatusButton();
    void centralManagementQuestions();
    void fileServiceOnARecordingServer();

    void screenshotsFromTheServer();
    void packageInstalledThroughWizard_data();
    void packageInstalledThroughWizard();
    void manualInstallRefusedSaysWhy();
    void fileThatIsNoPackageRefused();
    void clientToolDownloaded_data();
    void clientToolDownloaded();
    void downloadAddressRefused_data();
    void downloadAddressRefused();
    void stopFailoverDisablesFailedOverServers_data();
    void stopFailoverDisablesFailedOverServers();

private:
    template <typename T> T *ShownWindow();
    QString WritePackage(const QByteArray &bytes, const QString &name);
    Json::Value SimState();
    QStringList DownloadedFiles();
    AppCntrWidget *Open(int crvId = 0, int defaultApp = -1);
    QList<Json::Value> Lists();
    bool Control(const char *body);
    QList<Json::Value> Calls(const char *api, const char *method);
    BorvMsgWidget *ShownBox();
    // Whether a notice in the corner says text.
    bool NoticeShown(const QString &text);

    SimServer m_sim;
    // Holds the configuration, the settings, the packages written by the cases and the download
    // folder. QTemporaryDir removes it with its contents when the test object is destroyed. Files
    // put there by one case are still there for the next.
    QTemporaryDir m_home;
    // Owned by the fixture: made in init, deleted in cleanup. The helpers that look for boxes and
    // notices search below it.
    FakeMainDialog *m_dialog = nullptr;
    // A guarded pointer, because a case may close the window itself. It turns null once the window
    // is deleted, and cleanup's test relies on that.
    QPointer<AppCntrWidget> m_app;
};

void tst_AppCntrWidgetSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both paths are redirected before the environment and the singletons are set up, so that
    // settings read or written from here on stay in the temporary home. QSettings::setPath has no
    // effect on QSettings objects that already exist.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    // Registered under its name so that signals carrying a Json::Value can be delivered queued and
    // recorded by QSignalSpy.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    // A failing check in initTestCase makes Qt Test skip the cases, so none of them runs without a
    // server. The simulator's own error text becomes the failure message.
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_AppCntrWidgetSim::cleanupTestCase()
{
    // The clients go before the server: first the push socket and the web API manager, then the
    // simulator, so that no connection is left open to a server that has stopped.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_AppCntrWidgetSim::init()
{
    // A QVERIFY inside a called function ends that function and not its caller. The state of the
    // test is therefore asked afterwards, and init stops here when signing in failed.
    RecSimSession::SignIn(m_sim, "admin", false);
    if (QTest::currentTestFailed()) {
        return;
    }
    // The cases here meet the decoder and transactions add-ons stopped (the default server runs
    // every add-on).
    QVERIFY(Control(R"({"service": {"id": 2, "enabled": false}})"));
    QVERIFY(Control(R"({"service": {"id": 4, "enabled": false}})"));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    // The mask manager, the app factory and the registrations have to be in place before a case
    // asks the window manager for a window by its app number. cleanup takes them down again, so
    // each case starts from a fresh registration.
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_AppCntrWidgetSim::cleanup()
{
    // Message boxes are closed before the windows, so that an unanswered question left by a failed
    // case does not stand in the way of closing the window behind it.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(top)) {
            box->close();
        }
    }
    if (m_app) {
        m_app->close();
    }
    // openAddOnApp leaves the dual authorization window open. It is not the window held in m_app,
    // so it is looked up through the window manager and closed here.
    for (BorvAppWindow *window : WindowMgr::GetInstance()->RetrieveAppListByType(APP_DUAL_AUTH, 0)) {
        window->close();
    }
    // The result is kept and checked in the last line. QVERIFY2 returns from the function when it
    // fails, so checking here would skip the rest of the teardown and leave the managers and the
    // dialog to the next case.
    const bool idle = WebApiIdle::Wait();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // deleteLater only posts an event, and no event loop is running at this point to deliver it.
    // Sending these events now removes the closed windows before the next case, whose searches go
    // over all widgets of the application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(idle, "requests still in flight at the end of the test");
}

// Changes the simulator's add-on state and says whether it accepted the change. The answer is
// returned instead of being checked here, so that the QVERIFY in the calling case ends that case.
// A reply without "success" reads as false.
bool tst_AppCntrWidgetSim::Control(const char *body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/appcenter"), Parse(body))["success"].asBool();
}

// The parameters of the List requests that reached the simulator, oldest first as its log gives
// them. A request counts on arrival, before the client has its reply, so a case that needs the new
// records waits for these separately. Cases comparing with a fixed number expect the log to hold
// their own requests and no others.
QList<Json::Value> tst_AppCntrWidgetSim::Lists()
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.AppCenter" && entry["api_method"].asString() == "List") {
            out << entry["params"];
        }
    }
    return out;
}

// Opens the window as a user would and returns it once its first list is in. Null means that no
// window was made or that the list did not come within the limit, so QVERIFY(Open()) is a
// sufficient check. After a timeout m_app keeps the window, and cleanup still closes it.
AppCntrWidget *tst_AppCntrWidgetSim::Open(int crvId, int defaultApp)
{
    m_app = qobject_cast<AppCntrWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_APP_CENTER, crvId, nullptr));
    if (!m_app) {
        return nullptr;
    }
    // The launch parameter is handed over before Show, because it counts for the first list. Any
    // negative number means no add-on and sends no parameter at all; 0 would be passed on as an
    // add-on number.
    if (defaultApp >= 0) {
        Json::Value launch;
        launch["param"]["defaultOpenApp"] = defaultApp;
        m_app->LaunchCustom(launch);
    }
    m_app->resize(1100, 700);
    m_app->Show(nullptr);
    if (!QTest::qWaitFor([&] { return m_app->IsListLoaded(); }, kWaitMs)) {
        return nullptr;
    }
    return m_app;
}

void tst_AppCntrWidgetSim::firstListGroupsAndBadges()
{
    // The spy is made before the window, so that the badge signal sent during the opening is not
    // missed.
    QSignalSpy badges(TaskQueueMgr::GetInstance(), &TaskQueueMgr::SigSetBadgeNum);
    QVERIFY(Open());
    // The elements with an unknown add-on number (99) or an "id" of text are not kept.
    QCOMPARE(m_app->GetStatusMap().keys(),
             (QList<APPLICATION>{APPLICATION_DEVICE_PACK, APPLICATION_LOCAL_DISPLAY, APPLICATION_LUMENBOX,
                                 APPLICATION_TRANSACTIONS, APPLICATION_TIME_LAPSE, APPLICATION_CMS,
                                 APPLICATION_FAILOVER, APPLICATION_DUAL_AUTH, APPLICATION_EDGE_RECORDING,
                                 APPLICATION_SEAL_CHECK, APPLICATION_VTRYC, APPLICATION_GLANCER,
                                 APPLICATION_POCKETLENS, APPLICATION_VIDEO_CONVERTOR}));
    QCOMPARE(Lists().size(), 1);
    // The log holds the request's parameters as texts, hence "true" in quotes. The simulator's
    // state, read in recordingServerWindow, gives typed values instead.
    QCOMPARE(Lists().first()["includeCMSSync"].asString(), std::string("true"));
    QCOMPARE(m_app->GetTagMap().value(APPLICATION_TAG_CLIENT).apps,
             (QSet<APPLICATION>{APPLICATION_DUAL_AUTH, APPLICATION_VTRYC}));
    // The "Running" tab, checked, with the update rows and the running tiles.
    QCOMPARE(m_app->GetTabWidget()->GetCheckedId().toInt(), int(APPLICATION_TAG_ENABLED));
    // QCOMPARE needs both sides to have the same type. GetShownPage gives a QWidget pointer, so
    // the page it is compared with is cast to that type, here and in the other cases.
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));
    // The cases address the groups by position: 0 holds the update rows, 1 the running add-ons,
    // and 2 to 5 the catalogue. Inserting or moving a group changes the meaning of these indexes
    // throughout the file.
    const QList<AppCntrGroup *> groups = m_app->GetCategPage()->GetGroups();
    QCOMPARE(Shown(groups[0]), (QList<APPLICATION>{APPLICATION_EDGE_RECORDING, APPLICATION_DEVICE_PACK,
                                                   APPLICATION_LOCAL_DISPLAY}));
    QCOMPARE(Shown(groups[1]), (QList<APPLICATION>{APPLICATION_CMS, APPLICATION_DUAL_AUTH, APPLICATION_TIME_LAPSE}));
    for (int i = 2; i < 6; ++i) {
        QVERIFY(groups[i]->isHidden());
    }
    // The three update rows of group 0 (edge recording, device pack, local display) make the 3 on
    // the tab. The app icon's badge below has to carry the same number.
    QCOMPARE(m_app->GetTabWidget()->GetTabBtn(int(APPLICATION_TAG_ENABLED))->GetUpdateAvailable(), 3);
    // The badge is waited for, as it need not have been sent by the time the list is loaded. The
    // last signal is the one that counts, should there be several.
    QTRY_VERIFY_WITH_TIMEOUT(!badges.isEmpty(), kWaitMs);
    QCOMPARE(badges.last().at(0).value<BORV_APP>(), APP_APP_CENTER);
    QCOMPARE(badges.last().at(1).toInt(), 3);
    QVERIFY(!m_app->GetNavigation()->GetBackButton()->isEnabled());
    // The failover add-on's "ops" held a text beside 0: only Run is offered.
    QCOMPARE(m_app->GetStatusMap().value(APPLICATION_FAILOVER).m_ops,
             (QList<APPLICATION_OPERATION>{APPLICATION_OPERATION_RUN}));
}

// Each tab change, each search and each opened page becomes an entry in the history. This case
// builds six entries, walks back over all of them and then forward to the end, checking the page,
// the tab, the field and the buttons on the way.
void tst_AppCntrWidgetSim::tabsSearchAndHistory()
{
    QVERIFY(Open());
    BorvLeftTabSinglePageWidget *tabs = m_app->GetTabWidget();
    BorvNavigationButton *navigation = m_app->GetNavigation();
    BorvFilterTextBar *search = m_app->GetSearchField();
    // Fetched once and used to the end of the case. Tabs and searches show and hide these same
    // groups and their cards, so the pointers stay good while the user moves about.
    const QList<AppCntrGroup *> groups = m_app->GetCategPage()->GetGroups();
    // The first move from the opening tab enables Back.
    QVERIFY(!navigation->GetBackButton()->isEnabled());
    // One tab is changed by a real mouse click and the next through SetTabChecked. Both ways have
    // to leave an entry, or the number of steps back would not come out.
    QTest::mouseClick(tabs->GetTabBtn(int(APPLICATION_TAG_RETAIL)), Qt::LeftButton);
    QCOMPARE(tabs->GetCheckedId().toInt(), int(APPLICATION_TAG_RETAIL));
    QVERIFY(navigation->GetBackButton()->isEnabled());
    QCOMPARE(Shown(groups[2]), QList<APPLICATION>{APPLICATION_TRANSACTIONS});
    tabs->SetTabChecked(QVariant(int(APPLICATION_TAG_ALL)));
    QCOMPARE(Shown(groups[3]), (QList<APPLICATION>{APPLICATION_SEAL_CHECK, APPLICATION_VTRYC, APPLICATION_VIDEO_CONVERTOR}));

    // A search without hits shows the hint; one with hits the groups, under "All".
    search->setText(QStringLiteral("zebra"));
    // The slot is called directly, so the search runs now, with the text just set, and the page
    // can be checked in the next line.
    m_app->SlotSearch();
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetHintPage()));
    QCOMPARE(m_app->GetHintPage()->GetText(), QStringLiteral("No match found."));
    search->setText(QStringLiteral("PHONE"));
    m_app->SlotSearch();
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));
    QCOMPARE(Shown(groups[4]), (QList<APPLICATION>{APPLICATION_GLANCER, APPLICATION_POCKETLENS}));
    QVERIFY(groups[2]->isHidden());
    QCOMPARE(tabs->GetCheckedId().toInt(), int(APPLICATION_TAG_ALL));

    // An add-on's card opens its page.
    AppCntrItemWidgetBase *card = groups[4]->GetItemWidget(APPLICATION_GLANCER);
    QVERIFY(card);
    card->click();
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetContentPage()));
    QCOMPARE(m_app->GetContentPage()->GetApp(), APPLICATION_GLANCER);
    QCOMPARE(m_app->GetContentPage()->GetNameLabel()->text(), QStringLiteral("Glancer"));

    // Back: the search again, its text back in the field; back: "zebra"; back: "All"; back:
    // "Retail" with an empty field; back: "Running", the opening tab, the first entry.
    navigation->GetBackButton()->click();
    QCOMPARE(search->text(), QStringLiteral("PHONE"));
    QCOMPARE(Shown(groups[4]), (QList<APPLICATION>{APPLICATION_GLANCER, APPLICATION_POCKETLENS}));
    navigation->GetBackButton()->click();
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetHintPage()));
    navigation->GetBackButton()->click();
    QCOMPARE(tabs->GetCheckedId().toInt(), int(APPLICATION_TAG_ALL));
    QCOMPARE(search->text(), QString());
    navigation->GetBackButton()->click();
    QCOMPARE(tabs->GetCheckedId().toInt(), int(APPLICATION_TAG_RETAIL));
    QCOMPARE(Shown(groups[2]), QList<APPLICATION>{APPLICATION_TRANSACTIONS});
    QVERIFY(navigation->GetBackButton()->isEnabled());
    navigation->GetBackButton()->click();
    QCOMPARE(tabs->GetCheckedId().toInt(), int(APPLICATION_TAG_ENABLED));
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));
    QVERIFY(!navigation->GetBackButton()->isEnabled());
    QVERIFY(navigation->GetForwardButton()->isEnabled());
    // A disabled button ignores click(), so the slot itself is called. At the first entry it has
    // to leave everything as it is and not step before the start of the history.
    navigation->SlotHistoryBackward();
    QCOMPARE(tabs->GetCheckedId().toInt(), int(APPLICATION_TAG_ENABLED));
    // Forward to the end: the add-on's page again.
    for (int i = 0; i < 5; ++i) {
        // The entries are "Running", "Retail", "All", "zebra", "PHONE" and the Glancer page. Six
        // entries are five steps apart from end to end, so five clicks lead to the last one and
        // disable Forward.
        navigation->GetForwardButton()->click();
    }
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetContentPage()));
    QVERIFY(!navigation->GetForwardButton()->isEnabled());
    // Clearing the field with its button shows every add-on again.
    search->setText(QStringLiteral("x"));
    QVERIFY(search->GetCleanBtn());
    search->GetCleanBtn()->click();
    QCOMPARE(search->text(), QString());
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));
    QCOMPARE(Shown(groups[4]), (QList<APPLICATION>{APPLICATION_GLANCER, APPLICATION_POCKETLENS}));
}

// "page" says whether the add-on's page is expected in place of the list. The last row passes -1,
// for which Open sends no launch parameter.
void tst_AppCntrWidgetSim::defaultOpenApp_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<bool>("page");
    QTest::newRow("time lapse") << int(APPLICATION_TIME_LAPSE) << true;
    QTest::newRow("an add-on the server does not list") << int(APPLICATION_KESTORIA) << false;
    QTest::newRow("none") << -1 << false;
}

void tst_AppCntrWidgetSim::defaultOpenApp()
{
    QFETCH(int, app);
    QFETCH(bool, page);
    QVERIFY(Open(0, app));
    QCOMPARE(m_app->GetShownPage() == m_app->GetContentPage(), page);
    if (page) {
        QCOMPARE(int(m_app->GetContentPage()->GetApp()), app);
        // The expected name is written out for the time-lapse row, the only one with "page" set.
        // Another row that opens a page needs a name of its own.
        QCOMPARE(m_app->GetContentPage()->GetNameLabel()->text(), QStringLiteral("Smart Time Lapse"));
        // The page opened by default is the first entry of the history, and the list is not placed
        // before it. There is nothing to go back to.
        QVERIFY(!m_app->GetNavigation()->GetBackButton()->isEnabled());
    } else {
        QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));
    }
    // After the first list it no longer matters.
    m_app->SetDefaultOpenApp(APPLICATION_DUAL_AUTH);
    m_app->GetTabWidget()->SetTabChecked(QVariant(int(APPLICATION_TAG_ALL)));
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));
}

void tst_AppCntrWidgetSim::catalogueMadeWhenFirstShown()
{
    QVERIFY(Open());
    // However many turns the window has had, the opening "Running" tab made its two groups only.
    for (int turn = 0; turn < 10; ++turn) {
        // Each turn handles the pending events. If the remaining groups were filled in the
        // background after the opening, ten turns would give that work the chance to run and the
        // check below would find cards.
        QCoreApplication::processEvents();
    }
    const QList<AppCntrGroup *> groups = m_app->GetCategPage()->GetGroups();
    QVERIFY(!groups[0]->GetItems().isEmpty());
    QVERIFY(!groups[1]->GetItems().isEmpty());
    for (int i = 2; i < 6; ++i) {
        // Looks for the absence of items and not for hidden ones: a group can be hidden and still
        // have all its cards made. The group's index is the failure message, since the loop alone
        // would not tell which one failed.
        QVERIFY2(groups[i]->GetItems().isEmpty(), qPrintable(QString::number(i)));
    }
    // A reload before the catalogue is first shown: its cards, made then, show the new records.
    m_app->UpdateStatusMap(Parse(R"([{"id": 9, "name": {"section": "appcenter", "key": "name_failover"},
                                      "class": 0, "ops": [0], "tags": [4],
                                      "service": {"id": 8, "blEnabled": false}}])"));
    // A reload done by hand, without a request: UpdateStatusMap takes the records from the reply,
    // and the signal tells the views about them. The simulator's own list is unchanged by this.
    emit m_app->SigStatusReloaded();
    for (int i = 2; i < 6; ++i) {
        QVERIFY(groups[i]->GetItems().isEmpty());
    }
    m_app->GetTabWidget()->SetTabChecked(QVariant(int(APPLICATION_TAG_ALL)));
    QVERIFY(!groups[2]->GetItems().isEmpty());
    // Number 9 in the reply is the time-lapse add-on, deliberately given the failover add-on's
    // name. A card that says "Failover" can have it from this record alone. "blEnabled" false
    // becomes "Stopped", and operation 0 becomes the Run button.
    AppCntrItemWidgetBase *card = groups[2]->GetItemWidget(APPLICATION_TIME_LAPSE);
    QVERIFY(card);
    QVERIFY(!card->isHidden());
    QCOMPARE(card->GetStatusLabel()->text(), QStringLiteral("Stopped"));
    QCOMPARE(card->GetNameLabel()->text(), QStringLiteral("Failover"));
    QCOMPARE(card->GetButton()->GetShownButton()->text(), QStringLiteral("Run"));
}

void tst_AppCntrWidgetSim::reloadDropsAndReaddsWhileShown()
{
    QVERIFY(Open());
    m_app->GetTabWidget()->SetTabChecked(QVariant(int(APPLICATION_TAG_ALL)));
    AppCntrItemWidgetBase *card = m_app->GetCategPage()->GetItemWidget(APPLICATION_TIME_LAPSE);
    QVERIFY(card);
    // Compares addresses: the card refers to the record inside the map and has no copy of its own.
    // find() is needed because value() would return a copy at another address. A reload must
    // therefore change a record in place for as long as a card shows it.
    QCOMPARE(&card->GetRecord(), &m_app->GetStatusMap().find(APPLICATION_TIME_LAPSE).value());
    // A reply without the add-on leaves its record (and the card on it) as it was.
    m_app->UpdateStatusMap(Parse(R"([{"id": 19, "class": 1, "ops": [5], "tags": [8]},
                                     {"id": 21, "class": 2, "ops": [5], "tags": [9]}])"));
    emit m_app->SigStatusReloaded();
    // Still the same card object, not an equal one made anew, and its text is unchanged.
    QCOMPARE(m_app->GetCategPage()->GetItemWidget(APPLICATION_TIME_LAPSE), card);
    QCOMPARE(card->GetStatusLabel()->text(), QStringLiteral("Running"));
    // Back again, stopped, with another name: the same card shows it.
    m_app->UpdateStatusMap(Parse(R"([{"id": 9, "name": {"section": "appcenter", "key": "name_failover"},
                                      "class": 0, "ops": [0], "tags": [4],
                                      "service": {"id": 8, "blEnabled": false}}])"));
    emit m_app->SigStatusReloaded();
    // Looked up again, not taken from the pointer above, so that the checks apply to the card the
    // page holds now. Its record must once more be the one in the map.
    AppCntrItemWidgetBase *again = m_app->GetCategPage()->GetItemWidget(APPLICATION_TIME_LAPSE);
    QVERIFY(again);
    QCOMPARE(&again->GetRecord(), &m_app->GetStatusMap().find(APPLICATION_TIME_LAPSE).value());
    QCOMPARE(again->GetStatusLabel()->text(), QStringLiteral("Stopped"));
    QCOMPARE(again->GetNameLabel()->text(), QStringLiteral("Failover"));
    QCOMPARE(again->GetButton()->GetShownButton()->text(), QStringLiteral("Run"));
}

void tst_AppCntrWidgetSim::serviceTaskAndPushes()
{
    TaskQueueMgr *queue = TaskQueueMgr::GetInstance();
    QSignalSpy firstReply(queue, &TaskQueueMgr::SigGetTaskQueueMsg);
    // The task queue is started and has answered once before the case changes anything. It is then
    // already running when the stopped service's task finishes further down.
    queue->SlotStart();
    QTRY_VERIFY_WITH_TIMEOUT(firstReply.count() >= 1, kWaitMs);
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    QVERIFY(Open());
    const QList<AppCntrGroup *> groups = m_app->GetCategPage()->GetGroups();
    // The number of lists so far is the base for the two checks below: a push must add none, and a
    // finished service task must add exactly one.
    const int lists = Lists().size();

    // Automatic update switched on the server: the push turns 6 into 7 without a reload.
    QSignalSpy reloaded(m_app.data(), &AppCntrWidget::SigStatusReloaded);
    QVERIFY(Control(R"({"autoUpdate": {"id": 12, "on": true}})"));
    QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 1, kWaitMs);
    // Number 12 is the dual authorization add-on. Its record now offers switching automatic update
    // off instead of on, and the other two operations stay as they were.
    QCOMPARE(m_app->GetStatusMap().value(APPLICATION_DUAL_AUTH).m_ops,
             (QList<APPLICATION_OPERATION>{APPLICATION_OPERATION_OPEN, APPLICATION_OPERATION_STOP,
                                           APPLICATION_OPERATION_AUTO_UPDATE_OFF}));
    QVERIFY(m_app->GetStatusMap().value(APPLICATION_DUAL_AUTH).m_autoUpdate);
    QCOMPARE(Lists().size(), lists);
    // A push for a service number no add-on has changes nothing.
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_APPLICATION_UPDATE,
                                                             Parse(R"({"service": 77, "autoUpdate": true})"));
    // This second push names no service at all, which must not be taken for some default service.
    // Both signals are emitted by hand, and the count below shows that no reload was announced.
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_APPLICATION_UPDATE, Parse(R"({"autoUpdate": true})"));
    QCOMPARE(reloaded.count(), 1);

    // The server offers a version for the central-management add-on, then the time-lapse add-on
    // is stopped: its finished service task reloads the list.
    QVERIFY(Control(R"({"update": {"id": 10, "available": true}})"));
    QVERIFY(Control(R"({"service": {"id": 9, "enabled": false}})"));
    QTRY_COMPARE_WITH_TIMEOUT(Lists().size(), lists + 1, kWaitMs);
    // Offering a version caused no list of its own: one further request covers both changes, and
    // the new version came in with the list that followed the stop.
    QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 2, kWaitMs);
    QVERIFY(!m_app->GetStatusMap().value(APPLICATION_TIME_LAPSE).m_enabled);
    // Central management leaves the running group, as an add-on with an update is shown in the
    // update group, and the stopped time lapse leaves it too. One card remains of three. The
    // update group grows from three rows to four, which is the 4 on the tab.
    QCOMPARE(Shown(groups[1]), QList<APPLICATION>{APPLICATION_DUAL_AUTH});
    QCOMPARE(Shown(groups[0]), (QList<APPLICATION>{APPLICATION_CMS, APPLICATION_EDGE_RECORDING,
                                                   APPLICATION_DEVICE_PACK, APPLICATION_LOCAL_DISPLAY}));
    QCOMPARE(m_app->GetTabWidget()->GetTabBtn(int(APPLICATION_TAG_ENABLED))->GetUpdateAvailable(), 4);
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));

    // Reopened, the app icon's badge takes the server's new count.
    m_app->close();
    // The closed window is really deleted before the next one is opened, so that it cannot answer
    // signals or send a badge beside the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A new spy, so the 4 below can come from the reopened window and not from an earlier signal.
    QSignalSpy badges(queue, &TaskQueueMgr::SigSetBadgeNum);
    QVERIFY(Open());
    QTRY_VERIFY_WITH_TIMEOUT(!badges.isEmpty(), kWaitMs);
    QCOMPARE(badges.last().at(1).toInt(), 4);
}

void tst_AppCntrWidgetSim::openAddOnApp()
{
    QVERIFY(Open());
    WindowMgr *windows = WindowMgr::GetInstance();
    QVERIFY(windows->RetrieveAppListByType(APP_DUAL_AUTH, 0).isEmpty());
    // Taken from group 1, the running add-ons, which is on show under the opening tab. The same
    // add-on can have another card in the catalogue groups.
    AppCntrItemWidgetBase *card = m_app->GetCategPage()->GetGroups()[1]->GetItemWidget(APPLICATION_DUAL_AUTH);
    QVERIFY(card);
    QCOMPARE(card->GetCurOp(), APPLICATION_OPERATION_OPEN);
    card->GetButton()->GetShownButton()->click();
    QCOMPARE(windows->RetrieveAppListByType(APP_DUAL_AUTH, 0).size(), 1);
    // The second request to open goes past the card straight to the window's slot. The app is
    // already open, so the number of its windows must stay at one.
    m_app->SlotHandleOp(APPLICATION_DUAL_AUTH, APPLICATION_OPERATION_OPEN);
    QCOMPARE(windows->RetrieveAppListByType(APP_DUAL_AUTH, 0).size(), 1);
    // An add-on without an app of its own opens nothing.
    const int open = QApplication::topLevelWidgets().size();
    m_app->SlotHandleOp(APPLICATION_FAILOVER, APPLICATION_OPERATION_OPEN);
    // The number of top-level widgets is compared because there is no app type whose windows could
    // be looked up for this add-on.
    QCOMPARE(QApplication::topLevelWidgets().size(), open);
}

void tst_AppCntrWidgetSim::firstListFails()
{
    QVERIFY(Control(R"({"fail": {"code": 117}})"));
    // The window is made by hand: Open waits for a loaded list, which does not come here, and
    // would return null after its full time limit.
    m_app = qobject_cast<AppCntrWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_APP_CENTER, 0, nullptr));
    QVERIFY(m_app);
    // Connected between making and showing the window, because showing it sends the request. The
    // unmasking marks the end of the failed request, after which the hint can be checked.
    QSignalSpy unmasked(m_app.data(), &BorvBaseWindow::SigUnmask);
    m_app->Show(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(unmasked.count(), 1, kWaitMs);
    QVERIFY(!m_app->IsListLoaded());
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetHintPage()));
    QCOMPARE(m_app->GetHintPage()->GetText(), QStringLiteral("The add-on list could not be loaded."));
    // The next list (a finished service task) fills the window after all.
    emit TaskQueueMgr::GetInstance()->SigServiceComplete(ADDON_SERVICE_TIMELAPSE, true, 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->IsListLoaded(), kWaitMs);
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(m_app->GetCategPage()));
    // The three running add-ons of an ordinary opening. The simulator's failure was used up by the
    // first list, so this one succeeds without a further control request.
    QCOMPARE(Shown(m_app->GetCategPage()->GetGroups()[1]).size(), 3);
}

// Opens the window for recording server 3 behind the host. The server number has to reach the list
// request, the records have to be that server's, and the main menu's badge, which belongs to the
// host, must stay untouched.
void tst_AppCntrWidgetSim::recordingServerWindow()
{
    QSignalSpy badges(TaskQueueMgr::GetInstance(), &TaskQueueMgr::SigSetBadgeNum);
    QVERIFY(Control(R"({"timeLapse": "disabled"})"));
    QVERIFY(Open(3));
    // The simulator's state is read here and not its log, because it notes for each list the
    // server it was asked for.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/appcenter"), Json::Value());
    const Json::Value &lists = state["data"]["lists"];
    QCOMPARE(lists.size(), 1u);
    QCOMPARE(lists[0]["crvId"].asInt(), 3);
    // Holds for a false member and for a missing one alike, since a null value reads as false.
    QVERIFY(!lists[0]["includeCMSSync"].asBool());
    QVERIFY(!m_app->GetStatusMap().value(APPLICATION_TIME_LAPSE).m_enabled);
    // That something did not happen can be said only when nothing is under way any more, so the
    // requests are left to finish before the badges are looked at. Badges of other apps are
    // allowed.
    QVERIFY(WebApiIdle::Wait());
    for (const QList<QVariant> &badge : badges) {
        QVERIFY(badge.at(0).value<BORV_APP>() != APP_APP_CENTER);
    }
}

// The parameters of the logged requests to one API method, in the log's order and as texts. The
// operation numbers the cases look for are "0" for Run, "2" for Update, "4" for Stop, and "6" and
// "7" for switching automatic update on and off.
QList<Json::Value> tst_AppCntrWidgetSim::Calls(const char *api, const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out << entry["params"];
        }
    }
    return out;
}

// Compares the whole text of each label in the notice panels below the main dialog. A notice that
// merely contains the text does not count.
bool tst_AppCntrWidgetSim::NoticeShown(const QString &text)
{
    for (TaskQueueAnimatedPanel *notice : m_dialog->findChildren<TaskQueueAnimatedPanel *>()) {
        for (QLabel *label : notice->findChildren<QLabel *>()) {
            if (label->text() == text)
                return true;
        }
    }
    return false;
}

// The visible message box below the main dialog, or null. Boxes that are hidden but not yet
// deleted are passed over, so an answered box counts as gone at once. Call it anew for each use,
// as the box can be deleted after one of its buttons is clicked.
BorvMsgWidget *tst_AppCntrWidgetSim::ShownBox()
{
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        if (box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void tst_AppCntrWidgetSim::runAndStopWaitForServer()
{
    QVERIFY(Open());
    // A short interval between the questions to the server, so that the waits of this case take
    // little time.
    m_app->SetPollInterval(5);
    m_app->GetTabWidget()->SetTabChecked(QVariant(int(APPLICATION_TAG_ALL)));
    AppCntrItemWidgetBase *card = m_app->GetCategPage()->GetItemWidget(APPLICATION_LUMENBOX);
    QVERIFY(card);
    QPushButton *run = card->GetButton()->GetShownButton();
    QVERIFY(run);
    run->click();
    // The server says "not done" twice: the wait asks three times, then the list shows it running.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetStatusMap().value(APPLICATION_LUMENBOX).m_enabled, kWaitMs);
    const QList<Json::Value> ops = Calls("BORV.Vantory.AppCenter", "Operation");
    QCOMPARE(ops.size(), 1);
    // Two kinds of numbers are in play: Operation names the add-on (2), while the question about
    // its completion names the add-on's service (3).
    QCOMPARE(ops[0]["id"].asString(), std::string("2"));
    QCOMPARE(ops[0]["operation"].asString(), std::string("0"));
    // The simulator's "checks" value is how often it answers "not done" first. With two such
    // answers the third question gets the "done", hence 3. Other cases set the value themselves: 1
    // gives two questions and 0 gives one.
    QCOMPARE(Calls("BORV.Vantory.AddOns", "CheckEnableDone").size(), 3);
    QCOMPARE(Calls("BORV.Vantory.AddOns", "CheckEnableDone").last()["service"].asString(), std::string("3"));
    QCOMPARE(m_app->GetStatusMap().value(APPLICATION_LUMENBOX).m_ops,
             QList<APPLICATION_OPERATION>{APPLICATION_OPERATION_STOP});
    QVERIFY(!ShownBox());
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);

    // Stop from the same card: the server finishes at once this time.
    QVERIFY(Control(R"({"checks": 0})"));
    // The card and its button are fetched again, since the reload after Run gave the card another
    // operation to offer.
    card = m_app->GetCategPage()->GetItemWidget(APPLICATION_LUMENBOX);
    QVERIFY(card && card->GetButton()->GetShownButton());
    card->GetButton()->GetShownButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetStatusMap().value(APPLICATION_LUMENBOX).m_enabled, kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.AppCenter", "Operation").last()["operation"].asString(), std::string("4"));
    // Three questions from Run and one from Stop, as "checks" is 0 now.
    QCOMPARE(Calls("BORV.Vantory.AddOns", "CheckEnableDone").size(), 4);
    QVERIFY(!ShownBox());
}

void tst_AppCntrWidgetSim::waitEndsAfterItsLimit()
{
    QVERIFY(Open());
    qint64 now = 5000;
    // The window takes its time from this variable, captured by reference. Moving it forward lets
    // the wait run out without the test having to wait for the real limit.
    m_app->SetClock([&now] { return now; });
    m_app->SetPollInterval(5);
    QVERIFY(Control(R"({"checks": 1000000})"));
    const int listsBefore = Lists().size();
    m_app->SlotHandleOp(APPLICATION_LUMENBOX, APPLICATION_OPERATION_RUN);
    // Several questions must have gone out before the time is moved. This shows that the wait was
    // really going on and did not end on the first answer.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("BORV.Vantory.AddOns", "CheckEnableDone").size() >= 3, kWaitMs);
    QVERIFY(!ShownBox());
    // The server never says done: once the window's clock passes the limit the wait ends in a notice.
    now += AppCntrOpRules::kWaitMs;
    // Two constants share a name here: the one from AppCntrOpRules, added to the clock above, is
    // the window's limit, and the one in this line is how long the test itself waits for the box.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    // Checked with contains and not for equality, because the label's text can carry markup around
    // the message.
    QVERIFY(ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::addons_wait_timeout)));
    // The window asks for the list once more after giving up, as the server may have changed
    // something meanwhile. Here the add-on is still stopped.
    QTRY_COMPARE_WITH_TIMEOUT(Lists().size(), listsBefore + 1, kWaitMs);
    QVERIFY(!m_app->GetStatusMap().value(APPLICATION_LUMENBOX).m_enabled);
}

void tst_AppCntrWidgetSim::failedOperationShowsItsError()
{
    QVERIFY(Open());
    QVERIFY(Control(R"({"opFail": {"code": 105}})"));
    const int listsBefore = Lists().size();
    m_app->SlotHandleOp(APPLICATION_LUMENBOX, APPLICATION_OPERATION_RUN);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    // The expected text is made from the same error code through the client's own function, so the
    // test follows the string table and the language in use.
    Json::Value reply;
    reply["error"]["code"] = 105;
    const QString expected = GetErrorMsg(reply);
    // Every text contains the empty string. Without this line a code that has no message would let
    // the next check pass for nothing.
    QVERIFY(!expected.isEmpty());
    QVERIFY2(ShownBox()->GetMsgLabel()->text().contains(expected), qPrintable(expected));
    // Nothing to wait for: the list is reloaded and the window unmasked.
    QTRY_COMPARE_WITH_TIMEOUT(Lists().size(), listsBefore + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    QVERIFY(Calls("BORV.Vantory.AddOns", "CheckEnableDone").isEmpty());
}

void tst_AppCntrWidgetSim::updateWithDownloadProgress()
{
    QVERIFY(Open());
    m_app->SetPollInterval(5);
    m_app->SlotHandleOp(APPLICATION_DEVICE_PACK, APPLICATION_OPERATION_UPDATE);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    QVERIFY(ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::addons_update_restart_confirm)));
    // While the question is open nothing has been sent: the operation must wait for the Yes.
    QVERIFY(Calls("BORV.Vantory.AppCenter", "Operation").isEmpty());
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(Calls("BORV.Vantory.AddOns", "Update").size() == 1, kWaitMs);
    // An update runs in stages: Operation starts the download, DownloadProgress is asked until it
    // is complete, and then Update installs it. The wait above is for the last stage, so the first
    // two can be counted here without waiting.
    QCOMPARE(Calls("BORV.Vantory.AppCenter", "Operation").last()["operation"].asString(), std::string("2"));
    QCOMPARE(Calls("BORV.Vantory.AddOns", "DownloadProgress").size(), 3);
    QCOMPARE(Calls("BORV.Vantory.AddOns", "Update").last()["service"].asString(), std::string("1"));
    // The reload after the install: the device pack no longer offers Update, nor downloads.
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_app->GetStatusMap().value(APPLICATION_DEVICE_PACK).m_ops.contains(APPLICATION_OPERATION_UPDATE), kWaitMs);
    QVERIFY(!m_app->GetStatusMap().value(APPLICATION_DEVICE_PACK).m_downloading);
    QCOMPARE(m_app->GetStatusMap().value(APPLICATION_DEVICE_PACK).m_downloadPercent, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    // Three updates were on offer at the opening. With the device pack's installed, two remain.
    QCOMPARE(m_app->GetTabWidget()->GetTabBtn(int(APPLICATION_TAG_ENABLED))->GetUpdateAvailable(), 2);

    // An add-on other than the device pack and the local display: nothing asked, nothing sent.
    const int sent = Calls("BORV.Vantory.AppCenter", "Operation").size();
    m_app->SlotHandleOp(APPLICATION_EDGE_RECORDING, APPLICATION_OPERATION_UPDATE);
    QVERIFY(!ShownBox());
    QCOMPARE(Calls("BORV.Vantory.AppCenter", "Operation").size(), sent);
}

// Switching automatic update neither starts nor stops a service. The window therefore reloads its
// list straight after the operation and asks no completion question, unlike Run and Stop.
void tst_AppCntrWidgetSim::automaticUpdateSwitched()
{
    QVERIFY(Open());
    const int listsBefore = Lists().size();
    m_app->SlotHandleOp(APPLICATION_DUAL_AUTH, APPLICATION_OPERATION_AUTO_UPDATE_ON);
    QTRY_COMPARE_WITH_TIMEOUT(Lists().size(), listsBefore + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetStatusMap().value(APPLICATION_DUAL_AUTH).m_autoUpdate, kWaitMs);
    // The two switch operations exclude each other: the record offers the one that changes the
    // present state.
    QVERIFY(m_app->GetStatusMap().value(APPLICATION_DUAL_AUTH).m_ops.contains(APPLICATION_OPERATION_AUTO_UPDATE_OFF));
    QVERIFY(!m_app->GetStatusMap().value(APPLICATION_DUAL_AUTH).m_ops.contains(APPLICATION_OPERATION_AUTO_UPDATE_ON));
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    QVERIFY(Calls("BORV.Vantory.AddOns", "CheckEnableDone").isEmpty());
}

// Each page is made inside the page stack and never moved into it: a move into the styled
// stack polished the page's whole tree a second time, a good part of the window's opening.
void tst_AppCntrWidgetSim::pagesMadeInTheirStack()
{
    // Made before the window opens, so that the parent given to the pages in their construction is
    // counted as well.
    ParentChangeCounter moves;
    QVERIFY(Open());
    // Opening an add-on's page makes sure that the content page exists before the pages are
    // collected.
    m_app->OpenDecs(APPLICATION_LUMENBOX);
    QVERIFY(m_app->GetContentPage());
    const QList<QWidget *> pages = m_app->GetTabWidget()->GetPageList();
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages.contains(m_app->GetCategPage()));
    QVERIFY(pages.contains(m_app->GetContentPage()));
    for (QWidget *page : pages) {
        QCOMPARE(page->parentWidget(), static_cast<QWidget *>(m_app->GetTabWidget()->GetTabWidgetContent()));
        // One change is the parent given at construction. A second would mean that the page was
        // made elsewhere and then moved into the stack.
        QVERIFY2(moves.Count(page) == 1,
                 qPrintable(QStringLiteral("%1 changed parent %2 times")
                                .arg(QString::fromLatin1(page->metaObject()->className()))
                                .arg(moves.Count(page))));
    }
}

void tst_AppCntrWidgetSim::contentPageStatusButton()
{
    QVERIFY(Open());
    m_app->SetPollInterval(5);
    QVERIFY(Control(R"({"checks": 1})"));
    m_app->OpenDecs(APPLICATION_LUMENBOX);
    AppCntrContentWidget *page = m_app->GetContentPage();
    QVERIFY(page);
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(page));
    BorvAppStatusButton *status = page->GetStatusButton();
    // The status button is a stack of two faces: a plain button when the add-on has a single
    // operation to offer, and a button with a drop-down when it has more.
    QCOMPARE(status->currentWidget(), static_cast<QWidget *>(status->GetPlainButton()));
    QCOMPARE(status->GetPlainButton()->text(), QStringLiteral("Run"));
    QCOMPARE(page->GetStatusLabel()->text(), QStringLiteral("Stopped"));
    status->GetPlainButton()->click();
    // The reload after the server's "done" refreshes the page it was started from.
    QTRY_COMPARE_WITH_TIMEOUT(page->GetStatusLabel()->text(), QStringLiteral("Running"), kWaitMs);
    QCOMPARE(status->GetPlainButton()->text(), QStringLiteral("Stop"));
    QCOMPARE(m_app->GetShownPage(), static_cast<QWidget *>(page));
    // One "not done" and then the "done", since "checks" was set to 1.
    QCOMPARE(Calls("BORV.Vantory.AddOns", "CheckEnableDone").size(), 2);

    // Dual authorization: Open on the face, Stop and the unchecked Auto-update in the drop-down.
    m_app->OpenDecs(APPLICATION_DUAL_AUTH);
    QCOMPARE(status->currentWidget(), static_cast<QWidget *>(status->GetMenuButton()));
    QCOMPARE(status->GetMenuButton()->text(), QStringLiteral("Open"));
    // One entry serves both directions. It is looked up by the operation that switches automatic
    // update on, its check mark shows the present state, and clicking it sends the opposite.
    QPushButton *autoUpdate = status->GetEntry(APPLICATION_OPERATION_AUTO_UPDATE_ON);
    QVERIFY(!autoUpdate->isChecked());
    autoUpdate->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetStatusMap().value(APPLICATION_DUAL_AUTH).m_autoUpdate, kWaitMs);
    // The window is masked while it works. The entry's check mark is read, and the entry clicked
    // again, once the operation and its reload are over.
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    QVERIFY(autoUpdate->isChecked());
    QCOMPARE(Calls("BORV.Vantory.AppCenter", "Operation").last()["operation"].asString(), std::string("6"));
    autoUpdate->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetStatusMap().value(APPLICATION_DUAL_AUTH).m_autoUpdate, kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.AppCenter", "Operation").last()["operation"].asString(), std::string("7"));
}

void tst_AppCntrWidgetSim::centralManagementQuestions()
{
    QVERIFY(Open());
    m_app->SetPollInterval(5);
    QVERIFY(Control(R"({"checks": 0})"));
    // Run of failover while central management is not running: first asked to enable it, then
    // the central-management question; No on the first sends nothing.
    m_app->SlotHandleOp(APPLICATION_FAILOVER, APPLICATION_OPERATION_RUN);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    QVERIFY(ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::addons_failover_need_cms)));
    ShownBox()->GetButton(MSG_BTN_NO)->click();
    // The box has to be gone before the flow is started anew. Otherwise the next wait would be
    // satisfied by the old box, and the click would go to it.
    QTRY_VERIFY_WITH_TIMEOUT(!ShownBox(), kWaitMs);
    QVERIFY(Calls("BORV.Vantory.AppCenter", "Operation").isEmpty());

    m_app->SlotHandleOp(APPLICATION_FAILOVER, APPLICATION_OPERATION_RUN);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    // Waits for the second question's text and not just for a box, because the first one can still
    // be visible for a moment after its Yes.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox() && ShownBox()->GetMsgLabel()->text().contains(
                                               StrTable::LoadStr(StrTable::addons_cms_enable_confirm)),
                             kWaitMs);
    QVERIFY(Calls("BORV.Vantory.AppCenter", "Operation").isEmpty());
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    // Not a recording server of a host: no file-service check, the failover add-on is run.
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetStatusMap().value(APPLICATION_FAILOVER).m_enabled, kWaitMs);
    QVERIFY(Calls("BORV.Vantory.CMS", "CheckSambaEnabled").isEmpty());
    QList<Json::Value> ops = Calls("BORV.Vantory.AppCenter", "Operation");
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops[0]["id"].asString(), std::string("11"));
    QCOMPARE(ops[0]["operation"].asString(), std::string("0"));
    // The failover add-on has the number 11, but its service is 14, and the completion question
    // has to use the latter.
    QCOMPARE(Calls("BORV.Vantory.AddOns", "CheckEnableDone").last()["service"].asString(), std::string("14"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);

    // Stop of central management asks about the recording servers' data, then stops it.
    m_app->SlotHandleOp(APPLICATION_CMS, APPLICATION_OPERATION_STOP);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    QVERIFY(ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::cms_leave_host_msg)));
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetStatusMap().value(APPLICATION_CMS).m_enabled, kWaitMs);
    // Read again, because Calls returns a snapshot of the log. The first entry is still failover's
    // Run; the second is the Stop of add-on 10, central management.
    ops = Calls("BORV.Vantory.AppCenter", "Operation");
    QCOMPARE(ops.size(), 2);
    QCOMPARE(ops[1]["id"].asString(), std::string("10"));
    QCOMPARE(ops[1]["operation"].asString(), std::string("4"));
}

void tst_AppCntrWidgetSim::fileServiceOnARecordingServer()
{
    // The signed-in server is a recording server of a host, not paired yet: enabling central
    // management (here for failover) first checks the Windows file service.
    Json::Value role;
    // The role is written into the client's store directly and the simulator is not told. The
    // check below confirms that the store sees the server as not paired, the state in which the
    // file service matters.
    role["central_enable"] = true;
    role["central_mode"] = 2;
    CMSInfo::GetInstance()->UpdateCmsInfo(role, false);
    QVERIFY(!CMSInfo::GetInstance()->IsCmsPaired());
    QVERIFY(Open());
    m_app->SetPollInterval(5);
    QVERIFY(Control(R"({"checks": 0})"));
    m_app->SlotHandleOp(APPLICATION_FAILOVER, APPLICATION_OPERATION_RUN);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox() && ShownBox()->GetMsgLabel()->text().contains(
                                               StrTable::LoadStr(StrTable::addons_cms_enable_confirm)),
                             kWaitMs);
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    // The service is off: asked to turn it on; No ends the flow with nothing sent.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox() && ShownBox()->GetMsgLabel()->text().contains(
                                               StrTable::LoadStr(StrTable::cms_enable_samba_confirm)),
                             kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.CMS", "CheckSambaEnabled").size(), 1);
    ShownBox()->GetButton(MSG_BTN_NO)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ShownBox(), kWaitMs);
    QVERIFY(Calls("BORV.Vantory.CMS", "EnableSamba").isEmpty());
    QVERIFY(Calls("BORV.Vantory.AppCenter", "Operation").isEmpty());

    // Again with Yes: the service is turned on, then failover runs, once.
    m_app->SlotHandleOp(APPLICATION_FAILOVER, APPLICATION_OPERATION_RUN);
    // Three questions in a fixed order. Each turn waits for its own text before clicking, so that
    // a Yes cannot land in the box of the question before.
    for (StrTable::StringID text : {StrTable::addons_failover_need_cms, StrTable::addons_cms_enable_confirm,
                                    StrTable::cms_enable_samba_confirm}) {
        QTRY_VERIFY_WITH_TIMEOUT(
            ShownBox() && ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(text)), kWaitMs);
        ShownBox()->GetButton(MSG_BTN_YES)->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetStatusMap().value(APPLICATION_FAILOVER).m_enabled, kWaitMs);
    QCOMPARE(Calls("BORV.Vantory.CMS", "EnableSamba").size(), 1);
    QCOMPARE(Calls("BORV.Vantory.AppCenter", "Operation").size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    // Counted a second time, after the window is unmasked: an operation sent late, left over from
    // the attempt that ended with No, would show up by now.
    QCOMPARE(Calls("BORV.Vantory.AppCenter", "Operation").size(), 1);
}

// Finds a visible window of a given type anywhere in the application, or null. It goes over all
// widgets and not just the top-level ones, because a window can be a child of the main dialog.
// With two visible windows of one type, either may be returned.
template <typename T> T *tst_AppCntrWidgetSim::ShownWindow()
{
    for (QWidget *top : QApplication::allWidgets()) {
        if (auto *window = qobject_cast<T *>(top)) {
            if (window->isVisible()) {
                return window;
            }
        }
    }
    return nullptr;
}

// Returns the file's path, or an empty string if the file could not be opened or was not written
// in full. The file is closed on leaving the function, so its contents are on disk when the caller
// uses the path.
QString tst_AppCntrWidgetSim::WritePackage(const QByteArray &bytes, const QString &name)
{
    const QString path = m_home.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return QString();
    }
    return path;
}

// Asks the simulator anew on each call, so it can stand inside a waiting check. The values are
// typed here, unlike the texts in the request log.
Json::Value tst_AppCntrWidgetSim::SimState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/appcenter"), Json::Value())["data"];
}

// Names without paths. A folder that does not exist yet gives an empty list.
QStringList tst_AppCntrWidgetSim::DownloadedFiles()
{
    return QDir(m_home.filePath(QStringLiteral("downloads"))).entryList(QDir::Files);
}

void tst_AppCntrWidgetSim::screenshotsFromTheServer()
{
    QVERIFY(Open());
    m_app->OpenDecs(APPLICATION_TIME_LAPSE);
    AppCntrContentWidget *page = m_app->GetContentPage();
    QVERIFY(page);
    ImagePreviewWidget *preview = page->GetPreview();
    QVERIFY(!preview->isHidden());
    // Two pictures and one body that is no picture: three points, the first picture shown.
    QTRY_COMPARE_WITH_TIMEOUT(preview->GetPoints().size(), 3, kWaitMs);
    int pictures = 0;
    for (PointButton *point : preview->GetPoints()) {
        if (!point->GetImage().isNull()) {
            ++pictures;
            // The picture's width is in device pixels, so it grows with the screen's ratio: 534 at
            // a ratio of 1 and 1068 at 2.
            QCOMPARE(point->GetImage().width(), 534 * DpiUtils::GetImageDpr());
        }
    }
    QCOMPARE(pictures, 2);
    // The order in which the three answers come in is not fixed. An empty frame is accepted only
    // if the first point belongs to the body that is no picture.
    QVERIFY(!preview->GetPicture()->pixmap(Qt::ReturnByValue).isNull() ||
            preview->GetPoints().first()->GetImage().isNull());
    // The one that did not come says so in its place, not as an empty frame.
    for (PointButton *point : preview->GetPoints()) {
        point->click();
        // Both sides are truth values: the text must be empty exactly when the point has an image.
        // This covers the pictures and the failed one in a single check.
        QCOMPARE(preview->GetPicture()->text().isEmpty(), !point->GetImage().isNull());
        if (point->GetImage().isNull())
            QCOMPARE(preview->GetPicture()->text(), QStringLiteral("This picture could not be loaded."));
    }
    // Status updates (a running update polls every second) ask for no picture again.
    const auto shotCalls = [this] {
        int calls = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            if (QString::fromStdString(entry["path"].asString()).contains(QStringLiteral("/modules/AppCenter/")))
                ++calls;
        }
        return calls;
    };
    // One request for each of the three addresses, the one without a picture included. The number
    // must not grow with the updates below.
    const int asked = shotCalls();
    QCOMPARE(asked, 3);
    for (int poll = 0; poll < 3; ++poll)
        page->SlotUpdateAppStatus();
    // A request sent by mistake needs a moment to reach the simulator's log. Without this pause
    // the count could be taken too early and pass.
    QTest::qWait(50);
    QCOMPARE(shotCalls(), asked);
    QCOMPARE(preview->GetPoints().size(), 3);
    // An add-on without screenshots: the preview is empty and hidden.
    m_app->OpenDecs(APPLICATION_LUMENBOX);
    QVERIFY(preview->isHidden());
    // Carries out the pending deletions, so that points already given up but not yet deleted are
    // not counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(preview->GetPoints().isEmpty());
}

void tst_AppCntrWidgetSim::packageInstalledThroughWizard_data()
{
    QTest::addColumn<int>("crvId");
    QTest::newRow("the host") << 0;
    QTest::newRow("a recording server behind the host") << 3;
}

void tst_AppCntrWidgetSim::packageInstalledThroughWizard()
{
    QFETCH(int, crvId);
    // The package the simulator accepts: a marker, a line of JSON with its description, then
    // filler. The version and the maintainer must reappear on the confirmation page, and the 40000
    // bytes of filler make a body whose size can be compared after the upload.
    const QString path =
        WritePackage(QByteArray(R"(VPKG{"service": 1, "version": "2.6.0", "maintainer": "Vantory"})") + '\n' +
                         QByteArray(40000, 'x'),
                     QStringLiteral("lensmod-2.6.0.bpk"));
    QVERIFY(!path.isEmpty());
    QVERIFY(Open(crvId));
    m_app->GetManualInstallButton()->click();
    ManualInstWizard *wizard = ShownWindow<ManualInstWizard>();
    QVERIFY(wizard);
    QCOMPARE(wizard->GetCrvId(), crvId);
    auto *upload = qobject_cast<UploadPage *>(wizard->CurrentPage());
    QVERIFY(upload);
    // Hands the file to the page as if it had been picked in a file dialog, which a test could not
    // operate. The field shows the file's name without its folder.
    upload->SlotFileSelected(path);
    QCOMPARE(upload->GetFileEdit()->text(), QStringLiteral("lensmod-2.6.0.bpk"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfirmPage *>(wizard->CurrentPage()), kWaitMs);
    auto *confirm = qobject_cast<ConfirmPage *>(wizard->CurrentPage());
    QCOMPARE(confirm->GetDescLabel()->GetCompleteText(),
             StrTable::LoadStr(StrTable::addons_manual_update_lensmod));
    QCOMPARE(confirm->GetModel()->index(0, 1).data().toString(), QStringLiteral("2.6.0"));
    QCOMPARE(confirm->GetModel()->index(1, 1).data().toString(), QStringLiteral("Vantory"));
    // No upload is under way any more. The page returns to this stage after a refused file as
    // well, which lets the user choose again.
    QCOMPARE(upload->GetStage(), 0);
    // The package went to the wizard's server, whole.
    Json::Value state = SimState();
    QCOMPARE(state["uploads"].size(), 1u);
    QCOMPARE(state["uploads"][0]["crvId"].asInt(), crvId);
    QCOMPARE(state["uploads"][0]["filename"].asString(), std::string("lensmod-2.6.0.bpk"));
    // Equal to the size of the file on disk, so neither the marker nor the end of the filler was
    // lost on the way.
    QCOMPARE(state["uploads"][0]["size"].asInt64(), QFileInfo(path).size());
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    QVERIFY(ShownBox()->GetMsgLabel()->text().contains(QStringLiteral("Vantory will be restarted")));
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    // The installation is requested after the Yes, and nothing in the client marks its arrival, so
    // the simulator is asked until it has noted one.
    QTRY_COMPARE_WITH_TIMEOUT(SimState()["installs"].size(), 1u, kWaitMs);
    state = SimState();
    QCOMPARE(state["installs"][0]["crvId"].asInt(), crvId);
    QCOMPARE(state["installs"][0]["service"].asInt(), 1);
    QVERIFY(!ShownWindow<ManualInstWizard>());
    // The result is said (after the host's re-sign-in, at once for a recording server).
    QTRY_VERIFY_WITH_TIMEOUT(NoticeShown(QStringLiteral("Vantory was updated with the package and has started again.")),
                             kWaitMs);
}

// The server refuses the update: the window stays, and says why; the client does not sign in
// again (nothing restarted).
void tst_AppCntrWidgetSim::manualInstallRefusedSaysWhy()
{
    QVERIFY(Open());
    // A guarded copy: should the window close and be deleted, the check below fails cleanly
    // instead of reading a deleted object.
    QPointer<AppCntrWidget> app = m_app;
    // Starts the update directly with a file the server does not have, which the server answers
    // with a refusal. The wizard plays no part in this case.
    m_app->SlotStartUpdate(1, QStringLiteral("/volume1/@tmp/nowhere.bpk"));
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    // The label's text is turned from rich text into plain text, so that the whole sentence can be
    // compared and not just a part of it.
    const QString text = QTextDocumentFragment::fromHtml(ShownBox()->GetMsgLabel()->text()).toPlainText();
    QCOMPARE(text, QStringLiteral("Vantory was not updated with the package: The operation failed."));
    QVERIFY(app && app->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!app->IsMasking(), kWaitMs);
    QVERIFY(SimState()["installs"].empty());
    ShownBox()->GetButton(MSG_BTN_OK)->click();
}

void tst_AppCntrWidgetSim::fileThatIsNoPackageRefused()
{
    const QString path = WritePackage(QByteArray("just some notes\n"), QStringLiteral("notes.txt"));
    QVERIFY(Open());
    m_app->GetManualInstallButton()->click();
    ManualInstWizard *wizard = ShownWindow<ManualInstWizard>();
    QVERIFY(wizard);
    auto *upload = qobject_cast<UploadPage *>(wizard->CurrentPage());
    upload->SlotFileSelected(path);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    // The server's own words, and the wizard stays where it was, ready for another file.
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    QVERIFY(ShownBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::addons_pkg_invalid)));
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(upload));
    QCOMPARE(upload->GetStage(), 0);
    // The wizard masks itself during the upload and must be usable again after the refusal.
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    ShownBox()->GetButton(MSG_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ShownBox(), kWaitMs);
    QVERIFY(SimState()["installs"].empty());
    // Close with a chosen file asks first; No keeps the wizard, Yes closes it.
    wizard->SlotCheckClose();
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    ShownBox()->GetButton(MSG_BTN_NO)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ShownBox(), kWaitMs);
    QVERIFY(ShownWindow<ManualInstWizard>());
    wizard->SlotCheckClose();
    QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
    ShownBox()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ShownWindow<ManualInstWizard>(), kWaitMs);
}

// "file" is the name expected in the download folder. "portable" picks between the two buttons of
// the download window, and "choose64" matters just for this client's own download, where the
// number of bits is asked.
void tst_AppCntrWidgetSim::clientToolDownloaded_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<bool>("choose64");
    QTest::addColumn<QString>("file");
    QTest::newRow("a tool") << int(APPLICATION_SEAL_CHECK) << false << false << "Sealcheck-Windows.zip";
    QTest::newRow("this client, 64 bits, portable") << int(APPLICATION_VTRYC) << true << true
                                                    << "VantoryClient-64-portable.zip";
    QTest::newRow("the barcode reader through its short link")
        << int(APPLICATION_AXIS_BARCODE_READER_TOOLS) << false << false << "bcrarm7hf.eap";
}

void tst_AppCntrWidgetSim::clientToolDownloaded()
{
    QFETCH(int, app);
    QFETCH(bool, portable);
    QFETCH(bool, choose64);
    QFETCH(QString, file);
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    // The short links are made to lead to the simulator, which answers in place of the public
    // service.
    settings.SetShortLinkBase(m_sim.BaseUrl() + QStringLiteral("/s/"));
    settings.Save();
    QDir().mkpath(m_home.filePath(QStringLiteral("downloads")));
    FileDownloadMgr::SetStorageProbe({});
    FileDownloadMgr::CreateInstance();
    QVERIFY(Open());
    m_app->SlotHandleOp(static_cast<APPLICATION>(app), APPLICATION_OPERATION_DOWNLOAD);
    AppCntrDLWinDownloadButton *button = nullptr;
    if (app == APPLICATION_AXIS_BARCODE_READER_TOOLS) {
        auto *window = ShownWindow<AppCntrBarcodeReaderDLWin>();
        QVERIFY(window);
        // The third platform is ARM7HF. The choice must reach both buttons: one is checked by its
        // label and the other by the download data it holds.
        window->GetPlatformCombo()->setCurrentIndex(2);
        QCOMPARE(window->GetReaderButton()->GetDescLabel()->text(), QStringLiteral("Axis Barcode Reader (for ARM7HF)"));
        QCOMPARE(window->GetBarcodeButton()->GetDownloadInfo().m_os, QStringLiteral("ARM7HF"));
        button = window->GetReaderButton();
    } else {
        auto *window = ShownWindow<AppCntrExecutableDLWin>();
        QVERIFY(window);
        button = portable ? window->GetPortableButton() : window->GetInstallerButton();
        QVERIFY(button->isVisible());
    }
    button->click();
    if (app == APPLICATION_VTRYC) {
        ClientDownloadMsgBox *box = ShownWindow<ClientDownloadMsgBox>();
        QVERIFY(box);
        // The question shows whole: in the box, at the content's width, as tall as its lines.
        auto *question = box->findChild<BorvWrapLabel *>();
        QVERIFY(question && question->isVisible());
        QVERIFY2(question->width() >= 400, qPrintable(QString::number(question->width())));
        // heightForWidth gives the height that the wrapped lines need at the present width, so a
        // smaller label would cut the question off. The next line moves the label's rectangle into
        // the box's coordinates to check that it lies wholly inside.
        QVERIFY(question->height() >= question->heightForWidth(question->width()));
        QVERIFY(box->rect().contains(QRect(question->mapTo(box, QPoint(0, 0)), question->size())));
        if (choose64) {
            box->Get64BitsButton()->setChecked(true);
        }
        box->GetButton(BOTTOM_BTN_SELECT)->click();
        // The click sends the request; the simulator logs it once it arrives.
        QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Info", "DownloadClient").size(), 1, kWaitMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(DownloadedFiles().contains(file), kWaitMs);
    // The file can appear in the folder before its last byte is written, so its full size, 48 ×
    // 1024 = 49152 bytes, is waited for separately. A new QFileInfo is made for each try, because
    // an existing one keeps the size it has read.
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(m_home.filePath(QStringLiteral("downloads/") + file)).size(), qint64(48 * 1024),
                              kWaitMs);
    QVERIFY(!ShownBox());
    FileDownloadMgr::FreeInstance();
}

// "host" tells the simulator what kind of address to give out. In the last row the host itself is
// in order, so the refusal there can come from the missing address alone.
void tst_AppCntrWidgetSim::downloadAddressRefused_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("app");
    QTest::addColumn<QString>("text");
    QTest::newRow("another host") << "other" << int(APPLICATION_TILL_PROBE)
                                  << StrTable::LoadStr(StrTable::appcenter_dl_address_refused);
    QTest::newRow("plain http on an allowed host") << "plain" << int(APPLICATION_TILL_PROBE)
                                                   << StrTable::LoadStr(StrTable::appcenter_dl_address_refused);
    QTest::newRow("a short-link page without an address")
        << "self" << int(APPLICATION_AXIS_BARCODE_READER_TOOLS) << StrTable::LoadStr(StrTable::appcenter_dl_no_address);
}

void tst_AppCntrWidgetSim::downloadAddressRefused()
{
    QFETCH(QString, host);
    QFETCH(int, app);
    QFETCH(QString, text);
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    // The base ends in a question mark, so what is appended to it falls into the query and the
    // request still goes to the page without an address.
    settings.SetShortLinkBase(m_sim.BaseUrl() + QStringLiteral("/s/nourl?"));
    settings.Save();
    FileDownloadMgr::CreateInstance();
    // The home is shared by all cases, so the folder may already hold files from earlier
    // downloads. The check is that nothing was added, not that the folder is empty.
    const QStringList before = DownloadedFiles();
    QVERIFY(Control(qPrintable(QStringLiteral(R"({"downloadHost": "%1"})").arg(host))));
    QVERIFY(Open());
    m_app->SlotHandleOp(static_cast<APPLICATION>(app), APPLICATION_OPERATION_DOWNLOAD);
    AppCntrDLWinDownloadButton *button = app == APPLICATION_AXIS_BARCODE_READER_TOOLS
                                             ? ShownWindow<AppCntrBarcodeReaderDLWin>()->GetReaderButton()
                                             : ShownWindow<AppCntrExecutableDLWin>()->GetPortableButton();
    button->click();
    // The search goes over all widgets here, because the box may belong to the download window and
    // not to the main dialog, where ShownBox looks.
    QTRY_VERIFY_WITH_TIMEOUT(ShownWindow<BorvMsgWidget>(), kWaitMs);
    QVERIFY(ShownWindow<BorvMsgWidget>()->GetMsgLabel()->text().contains(text));
    QCOMPARE(DownloadedFiles(), before);
    ShownWindow<BorvMsgWidget>()->close();
    FileDownloadMgr::FreeInstance();
}

void tst_AppCntrWidgetSim::stopFailoverDisablesFailedOverServers_data()
{
    QTest::addColumn<bool>("disableFails");
    QTest::newRow("disabled, then stopped") << false;
    QTest::newRow("the disable refused") << true;
}

void tst_AppCntrWidgetSim::stopFailoverDisablesFailedOverServers()
{
    QFETCH(bool, disableFails);
    // Only a central-management host has recording servers to fail over.
    RecSimSession::SignIn(m_sim, "admin", true);
    // This is a second sign-in, after the one in init. A failure inside it does not end the case
    // by itself, so it is asked for here.
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(Control(R"({"checks": 0})"));
    // Failover, add-on 11, has to run before it can be stopped. It is switched on before the
    // window opens, so the first list already says so.
    QVERIFY(Control(R"({"service": {"id": 11, "enabled": true}})"));
    if (disableFails) {
        // The list of recording servers is served by another part of the simulator, which has a
        // control address of its own. One refusal of Disable is arranged there.
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/cameraadd"),
                              Parse(R"({"fail": {"Disable": 1}, "code": 117})"))["success"].asBool());
    }
    // Recording server 3 is failed over, and a window of it is open.
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        static_cast<WEBSOCKET_MSG_CMD>(14),
        Parse(R"({"crvRecord": {"updData": {"data": {"slavecrv": [{"id": 3, "name": "Lobby NVR", "enable": true,
              "status": 0, "slave_mode": 0, "failoverStatus": 1}]}}, "delData": {"data": []}}})"));
    QCOMPARE(GlobalStore::GetServerList()->GetRecServInFailoverCnt(), 1);
    QVERIFY(Open());
    m_app->SetPollInterval(5);
    QVERIFY(m_app->GetStatusMap().value(APPLICATION_FAILOVER).m_enabled);
    // A second window of the same app, but for server 3. The guarded pointer is needed because the
    // flow is expected to close it; m_app stays on the host's window.
    QPointer<BorvAppWindow> other = qobject_cast<BorvAppWindow *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_APP_CENTER, 3, nullptr));
    QVERIFY(other);
    other->Show(nullptr);
    m_app->SlotHandleOp(APPLICATION_FAILOVER, APPLICATION_OPERATION_STOP);
    QTRY_VERIFY_WITH_TIMEOUT(ShownWindow<BorvSingleChkMsgBox>(), kWaitMs);
    BorvSingleChkMsgBox *box = ShownWindow<BorvSingleChkMsgBox>();
    // The Yes stays disabled until the box is ticked, so the servers cannot be disabled by a
    // single hasty click.
    QVERIFY(!box->GetButton(BOTTOM_BTN_YES)->isEnabled());
    box->GetCheckBox()->click();
    QVERIFY(box->GetButton(BOTTOM_BTN_YES)->isEnabled());
    QVERIFY(Calls("BORV.Vantory.AppCenter", "Operation").isEmpty());
    box->GetButton(BOTTOM_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.CMS.SlavedsList", "Disable").size(), 1, kWaitMs);
    const std::string disabled = Calls("BORV.Vantory.CMS.SlavedsList", "Disable").first()["slavedslist"].asString();
    // The list of one server is accepted with or without JSON quotes around its number. The text
    // received is the failure message.
    QVERIFY2(disabled == "3" || disabled == "\"3\"", disabled.c_str());
    if (disableFails) {
        // The box goes, the failure is said, nothing is stopped and the other window stays.
        QTRY_VERIFY_WITH_TIMEOUT(!ShownWindow<BorvSingleChkMsgBox>(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(ShownBox(), kWaitMs);
        QVERIFY(Calls("BORV.Vantory.AppCenter", "Operation").isEmpty());
        QVERIFY(other && other->isVisible());
        // cleanup closes m_app and the dual authorization windows and does not know this one, so
        // the case closes it itself before returning.
        other->close();
        return;
    }
    // The failed-over server's window closes, the box goes and failover is stopped.
    QTRY_VERIFY_WITH_TIMEOUT(!other || !other->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!ShownWindow<BorvSingleChkMsgBox>(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetStatusMap().value(APPLICATION_FAILOVER).m_enabled, kWaitMs);
    // The order matters: Disable was seen before this point, and the single operation logged is
    // the Stop of add-on 11. If stopping came first, the servers would still be failed over with
    // nothing left to manage them.
    const QList<Json::Value> ops = Calls("BORV.Vantory.AppCenter", "Operation");
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops[0]["id"].asString(), std::string("11"));
    QCOMPARE(ops[0]["operation"].asString(), std::string("4"));
    // The simulator's own record confirms that the request took effect and was not just received:
    // exactly one server was disabled.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/cameraadd"), Json::Value());
    QCOMPARE(state["data"]["disabled"].size(), 1u);
}

// Makes the application object and runs the cases. The class is declared in this source file, so
// the output of moc has to be included after it for its slots to be found.
QTEST_MAIN(tst_AppCntrWidgetSim)
#include "tst_AppCntrWidgetSim.moc"
