// The System app end to end against the simulator, opened through the window manager as the
// main menu opens it: the five tabs in their order, the information tab loading as the window is
// made and each other tab as it is first shown (the storage tab asking once only), the
// information panels from the server's reply, the clock and uptime counting on each
// tick and the periodic load on every tenth, the time tab's save and server time reaching the
// information tab; a failed first load of either tab told in the tab and retried; storage with
// no, one, five and many volumes (cards, paging, or the table); the mask kept to the current tab;
// a recording server's window through the central-management host; close and reopen.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/system/StorageCapacityWidget.h"
#include "apps/system/SysFirmwareWidget.h"
#include "apps/system/SysInfoUtils.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysLoadFailedPanel.h"
#include "apps/system/SysNetworkWidget.h"
#include "apps/system/SysStorageWidget.h"
#include "apps/system/SysTimeWidget.h"
#include "apps/system/SystemWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/itemview/BorvListView.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

// Base of the test clock: init puts m_now back to it, and tests then move m_now on by hand, so the
// times shown don't depend on when the run takes place.
const QDateTime kStart(QDate(2026, 5, 1), QTime(8, 0, 0));

}  // namespace

// One simulator, web API manager and clock serve the whole run, while the sign-in, main dialog,
// window manager and app registrations are made anew for each test. Tests steer the server through
// Control, drive the window directly, and count the requests the simulator logged through Calls.
class tst_SystemAppSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest calls init and cleanup around every test function and around each data row too, so
    // the four rows of storageVolumes each get a session and a window of their own.
    void init();
    void cleanup();
    void cleanupTestCase();

    void tabsLoadInWindowOrder();
    void informationPanels();
    void informationPanelsWholeAtFirstPaint();
    void clockTicksAndPeriodicLoad();
    void timeTabReachesInformation();
    void failedInformationRetried();
    void storageVolumes_data();
    void storageVolumes();
    void storagePaging();
    void storageRefreshedWhileShown();
    void failedStorageRetried();
    void maskKeptToCurrentTab();
    void recordingServerWindow();
    void closedAndReopened();

private:
    // Gives null when the window manager returns no SystemWidget. The server id is passed on to
    // CreateApp, as recordingServerWindow does with 3.
    SystemWidget *Open(int crvId = 0);
    // The information tab's one-second tick stopped: it runs on the test's clock only.
    void RunSteps();
    // The logged requests whose "form" equals the argument, in the order of the simulator's log.
    QList<Json::Value> Calls(const char *form);
    // Sets the simulator's system state. It must come before Open when it is meant for the first
    // information load, since that request goes out as the window is made. Its QVERIFY marks the
    // test failed but returns only from this helper.
    void Control(const char *json);
    // True once the load has ended either way, so a caller that needs the panels has to look at
    // IsLoadFailed as well.
    bool WaitOverview(SysInfoWidget *info);
    bool ShowStorage(SystemWidget *window);

    SimServer m_sim;
    // Owned by the test: made in init and deleted in cleanup once the window manager that opens
    // windows on its screen has been freed.
    FakeMainDialog *m_dialog = nullptr;
    // Turns null by itself when the window is destroyed. RunSteps relies on that, and
    // closedAndReopened uses it to see that the window is really gone.
    QPointer<SystemWidget> m_window;
    // Read by the clock function given to SysInfoWidget, so a change here shows at the widget's
    // next reading.
    QDateTime m_now = kStart;
};

void tst_SystemAppSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    // The function captures this test object and reads m_now at each call, so it has to be taken
    // back in cleanupTestCase before the object goes away.
    SysInfoWidget::SetClock([this] { return m_now; });
}

void tst_SystemAppSim::cleanupTestCase()
{
    // A default-constructed Clock replaces the function that points into this object.
    SysInfoWidget::SetClock(SysInfoWidget::Clock());
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_SystemAppSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", true);
    // A QVERIFY that fails inside SignIn leaves only SignIn, so the result is asked for here.
    // Without this check the window manager would be set up over stores that are not signed in.
    if (QTest::currentTestFailed())
        return;
    // Earlier tests have moved the clock on, so it starts again from the same moment.
    m_now = kStart;
    // One screen of 1600 by 1000, large enough for the 1200 by 800 that Open gives the window.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // Installed and registered for each test because cleanup uninstalls the factory and frees the
    // window manager. Both are in place before Open asks for APP_SYSTEM.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_SystemAppSim::cleanup()
{
    // The push channel is closed first, so that no pushed message arrives while the windows and
    // the dialog are being taken down.
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Objects released with deleteLater would otherwise wait for an event loop. Sending their
    // deletion now keeps one test's widgets from living on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SystemWidget *tst_SystemAppSim::Open(int crvId)
{
    // The cast yields null both for no window and for a window of another type.
    auto *window = qobject_cast<SystemWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SYSTEM, crvId, nullptr));
    if (window) {
        // The size is fixed because layout checks hang on it: storagePaging needs a width that
        // holds at least one card but not all five.
        window->resize(1200, 800);
        window->Show(nullptr);
        // The one-second tick runs on the test's clock only.
        if (window->GetInfoTab()->GetTimer())
            window->GetInfoTab()->GetTimer()->stop();
    }
    // Stored even when null, so that RunSteps never works on the window of an earlier Open.
    m_window = window;
    return window;
}

// Runs nothing: it repeats the stop made in Open, which does no harm to a timer already stopped,
// and returns quietly when the window is gone. After it, only direct calls of SlotUpdateTime
// advance the tab.
void tst_SystemAppSim::RunSteps()
{
    if (m_window && m_window->GetInfoTab()->GetTimer())
        m_window->GetInfoTab()->GetTimer()->stop();
}

QList<Json::Value> tst_SystemAppSim::Calls(const char *form)
{
    QList<Json::Value> out;
    // Each use is a fresh request to the simulator for its whole log, so a count holds only for
    // the moment it was taken. Tests wait or poll before they compare one that may still grow.
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/system"))["data"]["calls"];
    for (const Json::Value &call : calls) {
        if (call["form"].asString() == form)
            out << call;
    }
    return out;
}

void tst_SystemAppSim::Control(const char *json)
{
    Json::Value body;
    Json::Reader().parse(json, body);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/system"), body)["success"].asBool());
}

bool tst_SystemAppSim::WaitOverview(SysInfoWidget *info)
{
    // Waiting runs the event loop, which the reply needs in order to arrive. The second condition
    // ends the wait on a failed load instead of running into the timeout.
    return QTest::qWaitFor([info] { return !info->IsLoading() || info->IsLoadFailed(); }, kWaitMs);
}

// The first showing makes the tab build itself and send its request; on a later one the page is
// already there and the wait ends at once. A failed load also ends with the page visible, so true
// does not mean that volumes were received.
bool tst_SystemAppSim::ShowStorage(SystemWidget *window)
{
    window->GetTabs()->SetCurrentWidget(window->GetStorageTab());
    SysStorageWidget *storage = window->GetStorageTab();
    // The page pointer is tested first because it can still be null while the tab has nothing to
    // show.
    return QTest::qWaitFor([storage] { return storage->GetPage() && storage->GetPage()->isVisible(); },
                           kWaitMs);
}

void tst_SystemAppSim::tabsLoadInWindowOrder()
{
    SystemWidget *window = Open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle().isEmpty() ? window->GetAppTitle() : window->GetAppTitle(),
             QString("System"));
    BorvTabWidget *tabs = window->GetTabs();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"Information", "Storage", "Network", "Time", "Firmware Upgrade"}));
    // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget *>(window->GetInfoTab()));
    // The time and firmware tabs answer the check of unsaved changes themselves.
    QCOMPARE(tabs->GetPageRevertable(SystemWidget::TAB_TIME),
             static_cast<BorvRevertable *>(window->GetTimeTab()));
    // The tab is cast to the interface before the comparison, because a base-class pointer can
    // hold another address than the pointer to the whole object.
    QCOMPARE(tabs->GetPageRevertable(SystemWidget::TAB_FIRMWARE),
             static_cast<BorvRevertable *>(window->GetFirmwareTab()));
    QVERIFY(tabs->IsDirtyCheckEnabled());

    // The information tab is built and asks as the window is made, with no wait; the other
    // tabs wait until they are first shown.
    QVERIFY(window->GetInfoTab()->IsBuilt());
    // The information tab's one-second tick, started by the build, runs on the test's clock
    // only: left running, its tenth tick would load again and the counts below would race it.
    QVERIFY(window->GetInfoTab()->GetTimer());
    window->GetInfoTab()->GetTimer()->stop();
    QVERIFY(!window->GetStorageTab()->IsBuilt());
    QVERIFY(!window->GetTimeTab()->IsInitialised());
    QVERIFY(!window->GetNetworkTab()->IsInitialised());
    QVERIFY(!window->GetFirmwareTab()->IsBuilt());
    QVERIFY(WaitOverview(window->GetInfoTab()));
    QCOMPARE(Calls("info").size(), 1);
    QVERIFY(!window->IsMasking());

    // The time tab is opened ahead of the storage tab on purpose: showing one tab must not build
    // the ones that lie before it. Being initialised is checked with no wait, so it has to happen
    // within the switch itself.
    tabs->SetCurrentWidget(window->GetTimeTab());
    QVERIFY(window->GetTimeTab()->IsInitialised());
    QVERIFY(!window->GetStorageTab()->IsBuilt());
    QVERIFY(!window->GetFirmwareTab()->IsBuilt());
    // The mask has to be gone before the next switch, so that this tab's loading does not overlap
    // with the firmware tab's.
    QVERIFY(QTest::qWaitFor([window] { return !window->IsMasking(); }, kWaitMs));
    tabs->SetCurrentWidget(window->GetFirmwareTab());
    QVERIFY(window->GetFirmwareTab()->IsBuilt());
    QVERIFY(QTest::qWaitFor([window] { return !window->IsMasking(); }, kWaitMs));
    QVERIFY(!window->GetStorageTab()->IsBuilt());
    // Lets the event loop run for a moment, so that a storage request sent too early would have
    // reached the log before it is found empty.
    QTest::qWait(50);
    QVERIFY(Calls("storage").isEmpty());  // asked when first shown

    QVERIFY(ShowStorage(window));
    QCOMPARE(Calls("storage").size(), 1);
    // Five cards are the simulator's volumes when no Control call has chosen another set.
    QCOMPARE(window->GetStorageTab()->GetAllStorageCapWidget().size(), 5);
    QVERIFY(!window->IsMasking());
    tabs->SetCurrentWidget(window->GetNetworkTab());
    QVERIFY(QTest::qWaitFor([window] { return !window->GetNetworkTab()->IsLoading(); }, kWaitMs));
    QVERIFY(window->GetNetworkTab()->GetListView()->isVisible());
    QVERIFY(ShowStorage(window));
    QTest::qWait(50);
    QCOMPARE(Calls("storage").size(), 1);  // once only

    // A language change titles the window, its tabs and the storage field sets again, and
    // rebuilds the information tables from what the tab holds, without asking.
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(i, QStringLiteral("x"));
    // The "x" texts are planted so that the checks after RetranslateUi can pass only if it really
    // writes each text again.
    window->SetTitle(QStringLiteral("x"));
    window->GetStorageTab()->GetDriveFieldSet()->SetTitle(QStringLiteral("x"));
    // Column 2 of the basic model holds the value and column 1 its label. The planted text is what
    // the later check of the serial number must find replaced.
    window->GetInfoTab()->GetModel(SysInfoWidget::PANEL_BASIC)->item(0, 2)->setText(QStringLiteral("x"));
    window->RetranslateUi();
    QCOMPARE(window->GetAppTitle(), QString("System"));
    QCOMPARE(tabs->tabText(SystemWidget::TAB_FIRMWARE), QString("Firmware Upgrade"));
    QCOMPARE(window->GetStorageTab()->GetDriveFieldSet()->GetTitle(), QString("Drive"));
    QCOMPARE(window->GetInfoTab()->ValueOf(SysInfoWidget::PANEL_BASIC, "Serial Number"),
             QString("2260QBR004712"));
    QTest::qWait(50);
    // Still the one request from the opening: the tables were filled again from data already held.
    QCOMPARE(Calls("info").size(), 1);
}

void tst_SystemAppSim::informationPanels()
{
    SystemWidget *window = Open();
    RunSteps();
    SysInfoWidget *info = window->GetInfoTab();
    QVERIFY(WaitOverview(info));
    for (int panel = 0; panel < SysInfoWidget::PANEL_COUNT; ++panel)
        QVERIFY(info->GetPanel(panel)->isVisible());
    QCOMPARE(info->GetPanel(SysInfoWidget::PANEL_BASIC)->GetTitle(), QString("Basic Information"));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Serial Number"), QString("2260QBR004712"));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "CPU"), QString("Intel Xeon D-1527"));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "CPU clock rate"), QString("2.2 GHz"));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Physical memory size"), QString("16.0 GB"));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Thermal status"), QString("Normal"));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_VERSION, "CRVM version"), QString("7.1-42661"));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_TIME, "Server address"), QString("time.example.net"));
    QStandardItemModel *devices = info->GetModel(SysInfoWidget::PANEL_EXT_DEV);
    QStringList labels;
    // Column 1 carries the device label, where nesting shows as leading spaces, three for each
    // level: the hub has three and the storage device below it six.
    for (int row = 0; row < devices->rowCount(); ++row)
        labels << devices->item(row, 1)->text();
    QCOMPARE(labels, (QStringList{"   USB hub", "      USB storage device", "   UPS device",
                                  "Expansion unit 2", "eSATA device", "SD card"}));
    // The abnormal power supply is red with its tooltip.
    QStandardItemModel *basic = info->GetModel(SysInfoWidget::PANEL_BASIC);
    // The row is searched by label and value together, since "Power supply" alone need not single
    // out one row. Staying at -1 means not found, and the QVERIFY below stops the test before
    // item() is asked for such a row.
    int abnormal = -1;
    for (int row = 0; row < basic->rowCount(); ++row) {
        if (basic->item(row, 1)->text() == "Power supply" && basic->item(row, 2)->text() == "Abnormal")
            abnormal = row;
    }
    QVERIFY(abnormal >= 0);
    // QColor::name gives lower-case hex digits, so the text is raised before the comparison.
    QCOMPARE(basic->item(abnormal, 2)->foreground().color().name().toUpper(), QString("#FA4B4B"));
    QCOMPARE(basic->item(abnormal, 2)->toolTip(), QString("Abnormal"));
    // Every table shows all its rows: nothing scrolls inside a panel, also when the tab is
    // shown again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int panel = 0; panel < SysInfoWidget::PANEL_COUNT; ++panel) {
            BorvFitContentHeightTable *table = info->GetTable(panel);
            // A viewport at least as high as the table's full height leaves nothing to scroll to.
            QVERIFY2(table->viewport()->height() >= table->GetTableHeight(),
                     qPrintable(QString::number(panel)));
            QCOMPARE(table->width(), info->viewport()->width());
        }
        QCOMPARE(info->widget()->width(), info->viewport()->width());
        window->GetTabs()->SetCurrentWidget(window->GetNetworkTab());
        // Lets the hide, show and layout events of the switch take effect before the next pass
        // measures.
        QCoreApplication::processEvents();
        window->GetTabs()->SetCurrentWidget(info);
        QCoreApplication::processEvents();
    }
}

namespace {

// Records, at the first paint of an information table after the overview has been applied, how
// every panel shows its rows: a table shorter than its rows, or a panel shorter than its table,
// cuts a row in the middle.
class FirstPaintWatch : public QObject
{
public:
    // A filter on the application sees an event before its receiver does, so the geometry is
    // measured before the table draws. The destructor takes the filter off again, because the
    // watch lives on the test's stack.
    explicit FirstPaintWatch(SysInfoWidget *info) : m_info(info) { qApp->installEventFilter(this); }
    ~FirstPaintWatch() override { qApp->removeEventFilter(this); }

    // Set at the first matching paint and never cleared, so later paints can't add to the findings
    // or hide them.
    bool painted = false;
    // One readable line for each cut found; empty means that every row was whole.
    QStringList clipped;

protected:
    // Only observes: it returns false on each path, so the paint goes on to its widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Paints during loading are passed over, as they come before the rows of the overview are
        // in place.
        if (painted || event->type() != QEvent::Paint || m_info->IsLoading())
            return false;
        bool ours = false;
        // Item views paint on their viewport, so that is the object to compare with. A table that
        // does not exist yet is skipped.
        for (int panel = 0; panel < SysInfoWidget::PANEL_COUNT; ++panel)
            ours = ours || (m_info->GetTable(panel) && watched == m_info->GetTable(panel)->viewport());
        if (!ours)
            return false;
        painted = true;
        // The first paint of any one table triggers the measuring of all panels, including those
        // not drawn yet.
        for (int panel = 0; panel < SysInfoWidget::PANEL_COUNT; ++panel) {
            BorvFitContentHeightTable *table = m_info->GetTable(panel);
            const int rows = table->model()->rowCount();
            // An empty table has no last row to measure.
            if (rows == 0)
                continue;
            const QString title = m_info->GetPanel(panel)->GetTitle();
            // Top of the last row plus its height gives the foot of the rows in the viewport. With
            // five rows of 30 px that is 120 + 30 = 150, which a view 140 px high would cut.
            const int needed = table->rowViewportPosition(rows - 1) + table->rowHeight(rows - 1);
            if (needed > table->viewport()->height()) {
                clipped << QStringLiteral("%1: rows %2 px in a view of %3")
                               .arg(title)
                               .arg(needed)
                               .arg(table->viewport()->height());
            }
            // Every widget from the table up to the panel holds the table's foot.
            for (QWidget *holder = table->parentWidget(); holder; holder = holder->parentWidget()) {
                // The table's lower edge in the holder's coordinates. mapTo needs an ancestor,
                // which walking up the parents guarantees; an edge equal to the holder's height
                // still fits.
                const int bottom = table->mapTo(holder, QPoint(0, table->height())).y();
                if (bottom > holder->height()) {
                    clipped << QStringLiteral("%1: the table's foot at %2 in a %3 of %4")
                                   .arg(title)
                                   .arg(bottom)
                                   .arg(QString::fromLatin1(holder->metaObject()->className()))
                                   .arg(holder->height());
                }
                // The walk ends at the panel, because above it lies the tab's scroll area, where
                // content may rightly reach beyond the view.
                if (holder == m_info->GetPanel(panel))
                    break;
            }
        }
        return false;
    }

private:
    SysInfoWidget *m_info;
};

}  // namespace

// The first frame after the overview shows every panel's rows whole: the tables' heights are
// known before that paint, not settled by later layout passes.
void tst_SystemAppSim::informationPanelsWholeAtFirstPaint()
{
    SystemWidget *window = Open();
    QVERIFY(window);
    SysInfoWidget *info = window->GetInfoTab();
    // Created before this test first waits, so the watch is in place when the reply is handled and
    // the tables are painted.
    FirstPaintWatch watch(info);
    QVERIFY(QTest::qWaitFor([&watch] { return watch.painted; }, kWaitMs));
    QVERIFY2(watch.clipped.isEmpty(), qPrintable(watch.clipped.join(QStringLiteral("; "))));
    // With VANTORY_SCREENSHOT_DIR set, that frame is kept as system-info-first-paint.png.
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(window->grab().save(QDir(folder).filePath(QStringLiteral("system-info-first-paint.png"))));
}

void tst_SystemAppSim::clockTicksAndPeriodicLoad()
{
    // Sent before Open, so the first reply already carries this uptime: "0:0:5" is hours, minutes
    // and seconds.
    Control(R"({"info": {"up_time": "0:0:5"}, "freezeUptime": true})");
    SystemWidget *window = Open();
    RunSteps();
    SysInfoWidget *info = window->GetInfoTab();
    QVERIFY(WaitOverview(info));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Uptime"),
             QString("0 hour(s) 0 minute(s) 5 second(s)"));
    // The overview lists the fixture's UPS among the external devices.
    const auto showsUps = [info] {
        // The model may not exist, and a cell may have no item, so both are checked before use.
        const QStandardItemModel *model = info->GetModel(SysInfoWidget::PANEL_EXT_DEV);
        for (int row = 0; model && row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QStandardItem *item = model->item(row, column);
                if (item && item->text().contains("Back-UPS 700")) {
                    return true;
                }
            }
        }
        return false;
    };
    QVERIFY(showsUps());
    const QString clock = info->ValueOf(SysInfoWidget::PANEL_BASIC, "System time");
    QVERIFY(!clock.isEmpty());
    // The clock moves first and then the slot is called, as the stopped timer would have done.
    // This first tick takes the uptime from 5 to 6 seconds.
    m_now = m_now.addSecs(1);
    info->SlotUpdateTime();
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Uptime"),
             QString("0 hour(s) 0 minute(s) 6 second(s)"));
    QVERIFY(info->ValueOf(SysInfoWidget::PANEL_BASIC, "System time") != clock);

    // Changes only what the server will answer next; the tab goes on showing the first reply until
    // it loads again.
    Control(R"({"info": {"up_time": "0:1:0", "usb_dev": []}})");
    // With the tick above these make nine, one short of a load.
    for (int tick = 2; tick <= 9; ++tick) {
        m_now = m_now.addSecs(1);
        info->SlotUpdateTime();
    }
    // Gives a request sent too early the time to reach the log, so the count of one means
    // something.
    QTest::qWait(50);
    QCOMPARE(Calls("info").size(), 1);
    m_now = m_now.addSecs(1);
    info->SlotUpdateTime();  // the tenth
    // The count rises when the simulator gets the request, while its reply may still be under way.
    // The wait for the UPS to disappear therefore has to come before the next tick, or the reply
    // could overwrite the second that tick adds.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("info").size(), 2, kWaitMs);
    // The periodic reply sets the uptime again and drops the UPS with the USB list the control emptied.
    QTRY_VERIFY_WITH_TIMEOUT(!showsUps(), kWaitMs);
    m_now = m_now.addSecs(1);
    info->SlotUpdateTime();
    // The new uptime of one minute plus one tick makes 61 seconds, shown as 1 minute 1 second.
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Uptime"),
             QString("0 hour(s) 1 minute(s) 1 second(s)"));
    // A value that neither Control call named comes through the second load unchanged.
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Serial Number"), QString("2260QBR004712"));
}

void tst_SystemAppSim::timeTabReachesInformation()
{
    SystemWidget *window = Open();
    RunSteps();
    SysInfoWidget *info = window->GetInfoTab();
    QVERIFY(WaitOverview(info));
    // Far from kStart, so the text checked below can't come from the test clock by chance.
    const QDateTime server(QDate(2025, 12, 24), QTime(18, 30, 0));
    // The signal is emitted by hand, which tests the connection to the information tab without a
    // reply from the server.
    emit window->GetTimeTab()->SigNewCurTime(server);
    info->SlotUpdateTime();
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "System time"), SysInfoUtils::ClockText(server));
    // The first tick shows 18:30:00 itself and the second 18:30:01, although m_now has not moved:
    // the time handed over is counted on by ticks.
    info->SlotUpdateTime();
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "System time"),
             SysInfoUtils::ClockText(server.addSecs(1)));
    // A finished save makes the information tab ask again, so the count goes from one to two.
    emit window->GetTimeTab()->SigSaveDone();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("info").size(), 2, kWaitMs);
}

void tst_SystemAppSim::failedInformationRetried()
{
    // The failure covers one request: the retry below succeeds without another Control call.
    Control(R"({"fail": "info", "code": 117})");
    SystemWidget *window = Open();
    RunSteps();
    SysInfoWidget *info = window->GetInfoTab();
    QVERIFY(WaitOverview(info));
    QVERIFY(info->IsLoadFailed());
    QVERIFY(info->GetFailedPanel()->isVisible());
    QCOMPARE(info->GetFailedPanel()->GetMessage(), QString("Unable to load the server's information."));
    QVERIFY(!info->GetPanel(SysInfoWidget::PANEL_BASIC)->isVisible());
    QVERIFY(!window->IsMasking());
    // No periodic load while nothing is shown.
    for (int tick = 0; tick < 12; ++tick)
        info->SlotUpdateTime();
    // Twelve ticks go past the tenth, on which a tab with its panels shown would have loaded
    // again.
    QTest::qWait(50);
    QCOMPARE(Calls("info").size(), 1);

    QTest::mouseClick(info->GetFailedPanel()->GetRetryButton(), Qt::LeftButton);
    // WaitOverview would not do here, since it also ends on a failed state, and that may still
    // stand from the first load just after the click.
    QVERIFY(QTest::qWaitFor([info] { return !info->IsLoading(); }, kWaitMs));
    QCOMPARE(Calls("info").size(), 2);
    QVERIFY(!info->IsLoadFailed());
    QVERIFY(info->GetPanel(SysInfoWidget::PANEL_BASIC)->isVisible());
    QVERIFY(!window->IsMasking());
    // After the successful retry a full round of ticks brings the periodic load back, as the third
    // request.
    for (int tick = 0; tick < SysInfoWidget::kTicksPerLoad; ++tick)
        info->SlotUpdateTime();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("info").size(), 3, kWaitMs);
}

void tst_SystemAppSim::storageVolumes_data()
{
    // The row's name for the simulator's volume set; the other columns are what the tab must show
    // for it.
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("tableRows");  // -1: the table hidden
    QTest::addColumn<int>("drives");
    QTest::newRow("none") << "none" << 0 << -1 << 0;
    QTest::newRow("one") << "one" << 1 << -1 << 2;
    QTest::newRow("five") << "five" << 5 << -1 << 12;
    // With many volumes the table takes the place of the cards, hence no cards and 74 rows.
    QTest::newRow("many") << "many" << 0 << 74 << 12;
}

void tst_SystemAppSim::storageVolumes()
{
    QFETCH(QString, set);
    QFETCH(int, cards);
    QFETCH(int, tableRows);
    QFETCH(int, drives);
    // The temporary byte array lives until the end of the whole statement, so the pointer stays
    // valid throughout the call.
    Control(QStringLiteral(R"({"storage": "%1"})").arg(set).toUtf8().constData());
    SystemWidget *window = Open();
    RunSteps();
    QVERIFY(ShowStorage(window));
    SysStorageWidget *storage = window->GetStorageTab();
    QCOMPARE(storage->GetAllStorageCapWidget().size(), cards);
    // Table and card area exclude each other. With no volumes at all it is the card area that
    // shows, empty.
    QCOMPARE(storage->GetVolumeTable()->isVisible(), tableRows >= 0);
    QCOMPARE(storage->GetCardArea()->isVisible(), tableRows < 0);
    if (tableRows >= 0) {
        QCOMPARE(storage->GetVolumeModel()->rowCount(), tableRows);
        // The table lists all volumes at once, so neither paging side is shown with it.
        QVERIFY(!storage->GetPreviousHolder()->isVisible());
        QVERIFY(!storage->GetNextHolder()->isVisible());
        QStandardItemModel *model = storage->GetVolumeModel();
        QCOMPARE(model->item(0, 0)->text(), QString("Volume 1"));
        QCOMPARE(model->item(0, 1)->text(), QString("Normal"));
        QCOMPARE(model->item(0, 1)->foreground().color().name().toUpper(), QString("#1CA600"));
        const int last = model->rowCount() - 1;  // volume_999 with odd sizes
        QCOMPARE(model->item(last, 3)->text(), QString("0"));
        QCOMPARE(model->item(last, 4)->text(), QString("0.0 Bytes"));
    }
    QCOMPARE(storage->GetDriveModel()->rowCount(), drives);
    BorvFitContentHeightTable *driveTable = storage->GetDriveTable();
    // The vertical header's length is the sum of the row heights, so a viewport this high shows
    // each drive without scrolling.
    QVERIFY(driveTable->viewport()->height() >= driveTable->verticalHeader()->length());
    if (tableRows >= 0) {
        BorvFitContentHeightTable *volumeTable = storage->GetVolumeTable();
        QVERIFY(volumeTable->viewport()->height() >= volumeTable->verticalHeader()->length());
    }
    QCOMPARE(storage->GetVolumeFieldSet()->GetTitle(), QString("Volume"));
    QCOMPARE(storage->GetDriveFieldSet()->GetTitle(), QString("Drive"));
    // These cards exist in the set of five only; with fewer, the fixed positions would lie outside
    // the list.
    if (set == "five") {
        const QList<StorageCapacityWidget *> all = storage->GetAllStorageCapWidget();
        QVERIFY(all.at(0)->GetInfoLabel()->text().contains("Volume 1"));
        QVERIFY(all.at(2)->GetInfoLabel()->text().contains("Volume 3"));
        // A size of 0 allows no division of used by total, and the card has to show 0 percent.
        QCOMPARE(all.at(3)->GetPercentage(), 0);  // the disk group of size 0
        QVERIFY(all.at(3)->GetInfoLabel()->text().contains("Disk Group 4"));
        // The label holds rich text. Matching the end of the tag as well ties the dashes to the
        // status and not to some other part of the label.
        QVERIFY(all.at(4)->GetInfoLabel()->text().contains(">--</span>)"));  // an unknown status
        // 0 × 9 / 5 + 32 gives the 32 °F. The text is read as UTF-8 for the sake of the degree
        // sign.
        QCOMPARE(storage->GetDriveModel()->item(4, 2)->text(), QString::fromUtf8("0 °C / 32 °F"));
    }
}

// The storage tab is kept current while it is shown: a quiet refresh on its timer (the cards'
// page kept, a failure keeping what is shown) and the Refresh button, which masks.
void tst_SystemAppSim::storageRefreshedWhileShown()
{
    Control(R"({"storage": "one"})");
    SystemWidget *window = Open();
    RunSteps();
    QVERIFY(ShowStorage(window));
    SysStorageWidget *storage = window->GetStorageTab();
    QCOMPARE(storage->GetAllStorageCapWidget().size(), 1);
    QVERIFY(storage->GetRefreshButton()->isVisible());
    QVERIFY(storage->GetRefreshTimer()->isActive());
    QCOMPARE(storage->GetRefreshTimer()->interval(), SysStorageWidget::kRefreshMs);
    // Later counts are taken relative to this one, so they measure only the refreshes.
    const int asked = Calls("storage").size();

    // A new volume on the server shows at the next quiet refresh, with no mask.
    Control(R"({"storage": "five"})");
    // Fires the timer's signal at once instead of waiting out the interval. QTimer::timeout is a
    // private signal that can't be emitted from here, but a call through the meta-object reaches
    // it.
    QMetaObject::invokeMethod(storage->GetRefreshTimer(), "timeout");
    // Checked before any event is processed, at the point where the Refresh button further down
    // already has its mask up.
    QVERIFY(!window->IsMasking());
    QTRY_COMPARE_WITH_TIMEOUT(storage->GetAllStorageCapWidget().size(), 5, kWaitMs);
    QCOMPARE(Calls("storage").size(), asked + 1);
    // A failing quiet refresh keeps the cards.
    Control(R"({"fail": "storage", "code": 117})");
    QMetaObject::invokeMethod(storage->GetRefreshTimer(), "timeout");
    // The display must not change this time, so the request count is the only sign to wait for.
    // The short wait after it lets the failing reply be handled before the cards are checked.
    QTRY_COMPARE_WITH_TIMEOUT(Calls("storage").size(), asked + 2, kWaitMs);
    QTest::qWait(50);
    QVERIFY(!storage->IsLoadFailed());
    QCOMPARE(storage->GetAllStorageCapWidget().size(), 5);
    // The button asks at once, under the mask.
    Control(R"({"storage": "one"})");
    QTest::mouseClick(storage->GetRefreshButton(), Qt::LeftButton);
    // The mask goes up within the click itself, before the reply can arrive.
    QVERIFY(window->IsMasking());
    QTRY_COMPARE_WITH_TIMEOUT(storage->GetAllStorageCapWidget().size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsMasking(), kWaitMs);
    // Out of sight, it is not refreshed.
    window->GetTabs()->SetCurrentWidget(window->GetInfoTab());
    // Leaving the tab stops the timer during the switch, so no wait is needed.
    QVERIFY(!storage->GetRefreshTimer()->isActive());
}

void tst_SystemAppSim::storagePaging()
{
    SystemWidget *window = Open();
    RunSteps();
    QVERIFY(ShowStorage(window));
    SysStorageWidget *storage = window->GetStorageTab();
    // The real width is read from the layout, and the expected numbers below are worked out from
    // it.
    const int viewport = storage->GetCardArea()->viewport()->width();
    // 160 px of the tab's width stay outside the card area.
    QCOMPARE(storage->GetCardArea()->width(), storage->viewport()->width() - 160);
    // Each card takes 290 px and the division rounds down: a viewport of 1000 px would hold 3.
    const int perPage = viewport / 290;
    // Paging can be tested only if at least one of the five cards fits and not all of them do.
    QVERIFY2(perPage >= 1 && perPage < 5, qPrintable(QString::number(viewport)));
    QCOMPARE(storage->GetShownCardCount(), perPage);
    // The space left over is shared among the gaps between the cards and at both ends, one more
    // than there are cards. For 1000 px and 3 cards that is (1000 - 870) / 4 = 32.
    QCOMPARE(storage->GetCardGap(), (viewport - 290 * perPage) / (perPage + 1));
    QVERIFY(storage->GetNextButton()->isEnabled());
    QVERIFY(!storage->GetPreviousButton()->isEnabled());
    QVERIFY(storage->GetNextButton()->isVisible());
    const QList<StorageCapacityWidget *> cards = storage->GetAllStorageCapWidget();
    QVERIFY(cards.at(0)->isVisible());
    QVERIFY(!cards.at(perPage)->isVisible());
    QCOMPARE(cards.at(0)->x(), storage->GetCardGap());

    QTest::mouseClick(storage->GetNextButton(), Qt::LeftButton);
    QCOMPARE(storage->GetFirstCard(), perPage);
    // The second page holds what remains, but no more than a full page: after 3 cards 2 are left,
    // and after 2 cards it shows 2 of the 3. The gap is then worked out again for that number.
    const int rest = qMin(5 - perPage, perPage);
    QCOMPARE(storage->GetShownCardCount(), rest);
    QCOMPARE(storage->GetCardGap(), (viewport - 290 * rest) / (rest + 1));
    QVERIFY(!cards.at(0)->isVisible());
    QVERIFY(cards.at(perPage)->isVisible());
    QVERIFY(storage->GetPreviousButton()->isEnabled());
    // Next stays enabled only while cards remain: 3 + 2 reaches five and disables it, 2 + 2 leaves
    // one more page.
    QCOMPARE(storage->GetNextButton()->isEnabled(), perPage + rest < 5);
    QTest::mouseClick(storage->GetPreviousButton(), Qt::LeftButton);
    QCOMPARE(storage->GetFirstCard(), 0);
    QVERIFY(cards.at(0)->isVisible());
}

void tst_SystemAppSim::failedStorageRetried()
{
    Control(R"({"fail": "storage", "code": 105})");
    SystemWidget *window = Open();
    RunSteps();
    QVERIFY(ShowStorage(window));
    SysStorageWidget *storage = window->GetStorageTab();
    // ShowStorage has succeeded all the same, because the page becomes visible for a failed load
    // too.
    QVERIFY(storage->IsLoadFailed());
    QVERIFY(storage->GetFailedPanel()->isVisible());
    QCOMPARE(storage->GetFailedPanel()->GetMessage(),
             QString("Unable to load the server's storage information."));
    QVERIFY(!storage->GetVolumeFieldSet()->isVisible());
    QVERIFY(!window->IsMasking());
    QTest::mouseClick(storage->GetFailedPanel()->GetRetryButton(), Qt::LeftButton);
    // Both conditions are needed, as the failure flag alone would not show that the page is back
    // on view.
    QVERIFY(QTest::qWaitFor([storage] { return !storage->IsLoadFailed() && storage->GetPage()->isVisible(); },
                            kWaitMs));
    QCOMPARE(Calls("storage").size(), 2);
    QCOMPARE(storage->GetAllStorageCapWidget().size(), 5);
    QVERIFY(storage->GetVolumeFieldSet()->isVisible());
    QVERIFY(!window->IsMasking());
}

// The signals are emitted by hand, so the window's filtering by current tab is tested apart from
// any real load. The information tab is current throughout.
void tst_SystemAppSim::maskKeptToCurrentTab()
{
    SystemWidget *window = Open();
    RunSteps();
    QVERIFY(WaitOverview(window->GetInfoTab()));
    QVERIFY(!window->IsMasking());
    // A tab that is not the current one neither masks nor unmasks the window.
    emit window->GetStorageTab()->SigMask(true);
    QVERIFY(!window->IsMasking());
    emit window->GetInfoTab()->SigMask(true);
    QVERIFY(window->IsMasking());
    // The mask set by the current tab has to survive an unmask from another one.
    emit window->GetTimeTab()->SigUnmask();
    QVERIFY(window->IsMasking());
    emit window->GetInfoTab()->SigUnmask();
    QVERIFY(!window->IsMasking());
}

void tst_SystemAppSim::recordingServerWindow()
{
    SystemWidget *window = Open(3);
    QVERIFY(window);
    QVERIFY(window->windowTitle().endsWith("System") || window->GetAppTitle() == "System");
    RunSteps();
    SysInfoWidget *info = window->GetInfoTab();
    QVERIFY(WaitOverview(info));
    QCOMPARE(info->ValueOf(SysInfoWidget::PANEL_BASIC, "Model name"), QString("VR-800 Tower"));
    const QList<Json::Value> calls = Calls("info");
    // Checked before first() is used, which must not be called on an empty list.
    QCOMPARE(calls.size(), 1);
    // The log keeps the id sent with the request, which shows that the window's server was asked
    // for and not the host.
    QCOMPARE(calls.first()["crvId"].asInt(), 3);
    QVERIFY(ShowStorage(window));
    // The storage request, sent later by another tab, has to carry the same id.
    QCOMPARE(Calls("storage").first()["crvId"].asInt(), 3);
    QCOMPARE(window->GetTabs()->count(), 5);
}

void tst_SystemAppSim::closedAndReopened()
{
    SystemWidget *window = Open();
    RunSteps();
    QVERIFY(WaitOverview(window->GetInfoTab()));
    WindowMgr::GetInstance()->CloseApp(window);
    // The closed window may be waiting for its deferred deletion, which is sent here without
    // returning to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY_WITH_TIMEOUT(m_window.isNull(), kWaitMs);
    // The steps of a closed window do nothing.
    RunSteps();
    // The old pointer is dangling by now, so the variable has to take the new window before it is
    // used again.
    window = Open();
    QVERIFY(window);
    RunSteps();
    QVERIFY(WaitOverview(window->GetInfoTab()));
    // The log covers both windows: the new one loaded for itself and took over nothing from the
    // closed one.
    QCOMPARE(Calls("info").size(), 2);
}

// Provides main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_SystemAppSim)
#include "tst_SystemAppSim.moc"
