// The System app's Firmware Upgrade tab against the simulator, in the window the main menu opens:
// the states of the information reply (newer, up to date, beta, installing on the server, the
// update service unreachable) and a failed load naming the server's error; the automatic update
// switch saved only when changed, and kept dirty when its save fails; a download started,
// followed poll by poll on the test's clock to the package, then installed after the
// confirmation that names the version (a re-sign-in follows), and a failed install signing the
// user out once confirmed; a download cancelled; a failed download; a recording server's tab
// sending the timeouts.
#include <QPointer>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/system/SysFirmwareWidget.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysLoadFailedPanel.h"
#include "apps/system/SystemWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WebApiIdle.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace {

struct Step
{
    int ms;
    QPointer<QObject> receiver;
    std::function<void()> run;
};

QList<BorvMsgWidget *> Boxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

void DropBoxes()
{
    QList<QPointer<BorvMsgWidget>> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            boxes << box;
    }
    for (const QPointer<BorvMsgWidget> &box : boxes)
        delete box.data();
}

// The bottom bar's status line as shown ("" while hidden).
QString BarStatus(SysFirmwareWidget *tab)
{
    BorvStatusWidget *status = tab->GetBottomBar()->GetStatusWidget();
    return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
}

// The message as read (without its markup).
QString BoxText(BorvMsgWidget *box)
{
    return QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
}

}  // namespace

class tst_SystemFirmwareSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void informationStates_data();
    void informationStates();
    void failedLoadNamesTheError_data();
    void failedLoadNamesTheError();
    void autoUpdateDirtiness_data();
    void autoUpdateDirtiness();
    void autoUpdateSaveFails();
    void downloadProgressAndInstall();
    void failedInstallSignsOut();
    void downloadCancelled();
    void failedDownload();
    void recordingServerTimeouts();

private:
    // inFront false: the window stays on its first tab (the firmware tab loads behind it).
    SysFirmwareWidget *OpenFirmware(int crvId = 0, bool inFront = true);
    void RunPolls();
    Json::Value Package();
    QStringList PackageCalls();
    void Control(const char *json);
    BorvMsgWidget *WaitBox();

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<SystemWidget> m_window;
    QList<Step> m_steps;
    QList<Step> m_polls;
};

void tst_SystemFirmwareSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    SysFirmwareWidget::SetScheduler([this](int ms, QObject *receiver, std::function<void()> run) {
        m_polls.append({ms, receiver, std::move(run)});
    });
}

void tst_SystemFirmwareSim::cleanupTestCase()
{
    SysFirmwareWidget::SetScheduler(SysFirmwareWidget::Scheduler());
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_SystemFirmwareSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", true);
    if (QTest::currentTestFailed())
        return;
    m_steps.clear();
    m_polls.clear();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_SystemFirmwareSim::cleanup()
{
    // What this test sent ends in this test: a reply still on its way would otherwise reach the
    // simulator's log after the next test's reset.
    QVERIFY(WebApiIdle::Wait());
    DropBoxes();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SysFirmwareWidget *tst_SystemFirmwareSim::OpenFirmware(int crvId, bool inFront)
{
    auto *window = qobject_cast<SystemWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SYSTEM, crvId, nullptr));
    if (!window)
        return nullptr;
    m_window = window;
    window->resize(1200, 800);
    window->Show(nullptr);
    if (inFront)
        window->GetTabs()->SetCurrentWidget(window->GetFirmwareTab());
    const QList<Step> steps = m_steps;
    m_steps.clear();
    for (const Step &step : steps) {
        if (step.receiver)
            step.run();
    }
    if (window->GetInfoTab()->GetTimer())
        window->GetInfoTab()->GetTimer()->stop();
    SysFirmwareWidget *tab = window->GetFirmwareTab();
    // A tab behind another loads when first shown.
    if (inFront && !QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs))
        return nullptr;
    return tab;
}

// Runs the polls due (each asks the server once) and waits until the tab has handled their
// replies: either a new poll is due or the buttons changed.
void tst_SystemFirmwareSim::RunPolls()
{
    const QList<Step> polls = m_polls;
    m_polls.clear();
    const int before = PackageCalls().count("status");
    int ran = 0;
    for (const Step &poll : polls) {
        QCOMPARE(poll.ms, SysFirmwareWidget::kPollMs);
        if (poll.receiver) {
            poll.run();
            ++ran;
        }
    }
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(PackageCalls().count("status"), before + ran);
}

Json::Value tst_SystemFirmwareSim::Package()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/system"))["data"]["package"];
}

QStringList tst_SystemFirmwareSim::PackageCalls()
{
    QStringList calls;
    for (const Json::Value &call : Package())
        calls << QString::fromStdString(call["call"].asString());
    return calls;
}

void tst_SystemFirmwareSim::Control(const char *json)
{
    Json::Value body;
    Json::Reader().parse(json, body);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/system"), body)["success"].asBool());
}

BorvMsgWidget *tst_SystemFirmwareSim::WaitBox()
{
    if (!QTest::qWaitFor([] { return !Boxes().isEmpty(); }, kWaitMs))
        return nullptr;
    return Boxes().constFirst();
}

void tst_SystemFirmwareSim::informationStates_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<bool>("download");  // the first status poll shows Download
    QTest::newRow("newer") << "newer"
                           << "5.1.0-0211"
                           << "5.2.0-0318 is ready to update." << true << false << true;
    QTest::newRow("current") << "current"
                             << "5.2.0-0318"
                             << "Your Vantory version is up-to-date." << false << true << false;
    QTest::newRow("beta") << "beta"
                          << "5.1.0-0211"
                          << "6.0.0-0007 (Beta) is ready to update." << true << false << true;
    QTest::newRow("installing") << "installing"
                                << "5.1.0-0211"
                                << "Installing..." << false << true << false;
    QTest::newRow("unreachable") << "unreachable"
                                 << "5.1.0-0211"
                                 << "Connection failed. Please check your Internet connection." << false << false
                                 << false;
}

void tst_SystemFirmwareSim::informationStates()
{
    QFETCH(QString, set);
    QFETCH(QString, version);
    QFETCH(QString, status);
    QFETCH(bool, link);
    QFETCH(bool, autoUpdate);
    QFETCH(bool, download);
    Control(qPrintable(QString(R"({"firmware":"%1"})").arg(set)));
    SysFirmwareWidget *tab = OpenFirmware();
    QVERIFY(tab);
    QVERIFY(tab->GetContent()->isVisible());
    QVERIFY(tab->GetBottomBar()->isVisible());
    QCOMPARE(tab->GetVersionValue()->GetCompleteText(), version);
    QCOMPARE(SysFirmwareReader::StatusText(tab->GetInfo()), status);
    QVERIFY(tab->GetStatusText().contains(status.toHtmlEscaped()));
    QCOMPARE(tab->GetStatusText().contains("What's New"), link);
    QCOMPARE(tab->GetAutoUpdate()->isChecked(), autoUpdate);
    QVERIFY(!tab->IsDirty());
    // Only an available update asks for the download's state; nothing runs on the server yet.
    QVERIFY(QTest::qWaitFor([&] { return tab->GetDownloadButton()->isVisible() == download; }, kWaitMs));
    QCOMPARE(PackageCalls().count("status"), download ? 1 : 0);
    QVERIFY(!tab->GetCancelButton()->isVisible());
    QVERIFY(!tab->GetUpdateNowButton()->isVisible());
    QVERIFY(m_polls.isEmpty());
    QVERIFY(Boxes().isEmpty());
    QCOMPARE(tab->GetReloadTimer()->interval(), 86400000);
    QVERIFY(tab->GetReloadTimer()->isActive());
}

// A failed load says so in the tab, with the server's own reason (not a guess about the Internet
// connection) and Retry; no box pops up, whatever tab is in front.
void tst_SystemFirmwareSim::failedLoadNamesTheError_data()
{
    QTest::addColumn<bool>("firmwareInFront");
    QTest::newRow("firmware tab in front") << true;
    QTest::newRow("information tab in front") << false;
}

void tst_SystemFirmwareSim::failedLoadNamesTheError()
{
    QFETCH(bool, firmwareInFront);
    Control(R"({"firmwareFail":"info","code":105})");
    SysFirmwareWidget *tab = OpenFirmware(0, firmwareInFront);
    QVERIFY(tab);
    if (!firmwareInFront) {
        // Behind the information tab the firmware tab asks nothing, so nothing pops up over it;
        // shown, it loads and says the failure in its own place. The window is masked while the
        // information tab's own load is on its way: its end is awaited, not assumed.
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(!m_window->GetInfoTab()->IsLoading());
        QVERIFY(!PackageCalls().contains("info"));
        QVERIFY(Boxes().isEmpty());
        QVERIFY(!m_window->IsMasking());
        m_window->GetTabs()->SetCurrentWidget(tab);
        QVERIFY(QTest::qWaitFor([tab] { return !tab->IsLoading(); }, kWaitMs));
    }
    QCOMPARE(tab->GetInfo().state, SysFirmwareInfo::STATE_NO_INFO);
    QVERIFY(Boxes().isEmpty());
    SysLoadFailedPanel *failed = tab->GetFailedPanel();
    QVERIFY(!failed->isHidden());
    QVERIFY(failed->GetMessage().startsWith("Unable to load the server's firmware information.\n"));
    QVERIFY2(!failed->GetMessage().contains("Internet"), qPrintable(failed->GetMessage()));
    QVERIFY(failed->GetMessage().section(QLatin1Char('\n'), 1).size() > 0);
    QVERIFY(tab->GetContent()->isHidden());
    QVERIFY(tab->GetBottomBar()->isHidden());
    QVERIFY(failed->isVisible());
    // Retry shows the information.
    QTest::mouseClick(failed->GetRetryButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([tab] { return tab->GetInfo().state == SysFirmwareInfo::STATE_UPDATE_AVAILABLE; },
                            kWaitMs));
    QVERIFY(failed->isHidden());
    QVERIFY(tab->GetContent()->isVisible());
    QVERIFY(tab->GetStatusText().contains("5.2.0-0318 is ready to update."));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    // A later reload that fails (its daily one, also behind another tab) keeps what is shown and
    // names the reason in the status row.
    if (!firmwareInFront)
        m_window->GetTabs()->SetCurrentWidget(m_window->GetInfoTab());
    Control(R"({"firmwareFail":"info","code":105})");
    tab->SlotLoadInfo();
    QVERIFY(QTest::qWaitFor([tab] { return !tab->GetStatusText().contains("ready to update"); }, kWaitMs));
    QVERIFY(failed->isHidden());
    QVERIFY(!tab->GetContent()->isHidden());
    QCOMPARE(tab->GetVersionValue()->text().isEmpty(), false);
    QVERIFY(Boxes().isEmpty());
}

void tst_SystemFirmwareSim::autoUpdateDirtiness_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QString>("sent");  // "" nothing sent
    QTest::newRow("unchanged") << "newer" << 0 << false << "";
    QTest::newRow("switched on") << "newer" << 1 << true << "auto";
    QTest::newRow("on and off again") << "newer" << 2 << false << "";
    QTest::newRow("switched off") << "current" << 1 << true << "auto";
}

void tst_SystemFirmwareSim::autoUpdateDirtiness()
{
    QFETCH(QString, set);
    QFETCH(int, clicks);
    QFETCH(bool, dirty);
    QFETCH(QString, sent);
    Control(qPrintable(QString(R"({"firmware":"%1"})").arg(set)));
    SysFirmwareWidget *tab = OpenFirmware();
    QVERIFY(tab);
    const bool loaded = tab->GetAutoUpdate()->isChecked();
    for (int i = 0; i < clicks; ++i)
        tab->GetAutoUpdate()->click();
    QCOMPARE(tab->IsDirty(), dirty);
    QCOMPARE(m_window->GetTabs()->IsDirty(), dirty);
    const int before = PackageCalls().count("auto");
    tab->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    if (sent.isEmpty()) {
        QCOMPARE(BarStatus(tab), QString("No settings were changed."));
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(PackageCalls().count("auto"), before);
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return PackageCalls().count("auto") == before + 1; }, kWaitMs));
    QVERIFY(QTest::qWaitFor([tab] { return !tab->IsDirty(); }, kWaitMs));
    QCOMPARE(BarStatus(tab), QString("Setting applied."));
    // Reloaded: the server's switch is the one saved.
    QVERIFY(QTest::qWaitFor([&] { return PackageCalls().count("info") >= 2; }, kWaitMs));
    QVERIFY(QTest::qWaitFor([&] { return tab->GetInfo().autoUpdate == !loaded; }, kWaitMs));
    QCOMPARE(tab->GetAutoUpdate()->isChecked(), !loaded);
}

void tst_SystemFirmwareSim::autoUpdateSaveFails()
{
    SysFirmwareWidget *tab = OpenFirmware();
    QVERIFY(tab);
    Control(R"({"firmwareFail":"auto"})");
    tab->GetAutoUpdate()->click();
    tab->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    BorvMsgWidget *box = WaitBox();
    QVERIFY(box);
    QCOMPARE(BoxText(box), QString("The operation failed."));
    QVERIFY(tab->IsDirty());
    QVERIFY(tab->GetAutoUpdate()->isChecked());
    QVERIFY(BarStatus(tab).isEmpty());
    QVERIFY(!m_window->IsMasking());
}

void tst_SystemFirmwareSim::downloadProgressAndInstall()
{
    SysFirmwareWidget *tab = OpenFirmware();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return tab->GetDownloadButton()->isVisible(); }, kWaitMs));
    tab->GetDownloadButton()->click();
    QVERIFY(!tab->GetDownloadButton()->isEnabled());
    QVERIFY(QTest::qWaitFor([tab] { return tab->GetCancelButton()->isVisible(); }, kWaitMs));
    QVERIFY(!tab->GetDownloadButton()->isVisible());
    const Json::Value package = Package();
    QStringList calls = PackageCalls();
    const int env = calls.indexOf("env");
    QVERIFY(env >= 0);
    QCOMPARE(calls.mid(env, 2), (QStringList{"env", "download"}));
    QCOMPARE(package[env]["params"]["id"].asString(), std::string("Vantory"));
    QCOMPARE(package[env]["params"]["size"].asInt(), 183500800);
    const Json::Value &download = package[env + 1]["params"];
    QCOMPARE(download["name"].asString(), std::string("Vantory"));
    QCOMPARE(download["checksum"].asString(), std::string("9f2c4e1a77d0b3c85e6f1a2b3c4d5e6f"));
    QCOMPARE(download["filesize"].asInt(), 183500800);
    // Each poll a second after the last reply, the label following the server's progress.
    const QStringList texts{"Downloading...(0%)", "Downloading...(25%)", "Downloading...(45%)",
                            "Downloading...(75%)", "Downloading...(99%)"};
    QVERIFY(QTest::qWaitFor([this] { return m_polls.size() == 1; }, kWaitMs));
    QCOMPARE(tab->GetProgressLabel()->GetCompleteText(), texts.first());
    for (int i = 1; i < texts.size(); ++i) {
        RunPolls();
        QCOMPARE(tab->GetProgressLabel()->GetCompleteText(), texts[i]);
        QCOMPARE(m_polls.size(), 1);
    }
    RunPolls();
    QVERIFY(m_polls.isEmpty());
    QVERIFY(tab->GetUpdateNowButton()->isVisible());
    QVERIFY(!tab->GetCancelButton()->isVisible());
    QVERIFY(!tab->GetProgressLabel()->isVisible());
    QVERIFY(!tab->GetDownloadButton()->isVisible());
    // A reload keeps the buttons as they are.
    tab->SlotLoadInfo();
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(PackageCalls().count("info"), 2);
    QCOMPARE(PackageCalls().count("status"), 8);
    QVERIFY(tab->GetUpdateNowButton()->isVisible());

    tab->GetUpdateNowButton()->click();
    BorvMsgWidget *box = WaitBox();
    QVERIFY(box);
    QVERIFY(tab->GetPackagePath().endsWith("Vantory-5.2.0-0318.pat"));
    // The confirmation names the version and the downtime before what follows.
    QVERIFY2(BoxText(box).contains("Vantory 5.2.0-0318 will be installed"), qPrintable(BoxText(box)));
    QVERIFY(BoxText(box).contains("cannot be reached"));
    QVERIFY(BoxText(box).contains("will log in again"));
    QCOMPARE(PackageCalls().count("install"), 0);
    QVERIFY(box->GetButton(MSG_BTN_YES));
    box->GetButton(MSG_BTN_YES)->click();
    QVERIFY(QTest::qWaitFor([this] { return PackageCalls().count("install") == 1; }, kWaitMs));
    QCOMPARE(Package()[PackageCalls().lastIndexOf("install")]["params"]["path"].asString(),
             tab->GetPackagePath().toStdString());
    QVERIFY(!Package()[PackageCalls().lastIndexOf("install")]["params"].isMember("timeout"));
    QVERIFY(QTest::qWaitFor([this] { return m_dialog->ReSignInCount() == 1; }, kWaitMs));
    QVERIFY(!tab->GetInstallingIndicator());
}

void tst_SystemFirmwareSim::failedInstallSignsOut()
{
    SysFirmwareWidget *tab = OpenFirmware();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return tab->GetDownloadButton()->isVisible(); }, kWaitMs));
    tab->GetDownloadButton()->click();
    QVERIFY(QTest::qWaitFor([this] { return m_polls.size() == 1; }, kWaitMs));
    for (int i = 0; i < 6 && !m_polls.isEmpty(); ++i)
        RunPolls();
    QVERIFY(tab->GetUpdateNowButton()->isVisible());
    // A No in the confirmation installs nothing.
    tab->GetUpdateNowButton()->click();
    BorvMsgWidget *box = WaitBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_NO)->click();
    QVERIFY(QTest::qWaitFor([] { return Boxes().isEmpty(); }, kWaitMs));
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(PackageCalls().count("install"), 0);

    Control(R"({"firmwareFail":"install","code":117})");
    tab->GetUpdateNowButton()->click();
    box = WaitBox();
    QVERIFY(box);
    box->GetButton(MSG_BTN_YES)->click();
    QVERIFY(QTest::qWaitFor([this] { return PackageCalls().count("install") == 1; }, kWaitMs));
    QVERIFY(QTest::qWaitFor([] { return !Boxes().isEmpty(); }, kWaitMs));
    box = Boxes().constFirst();
    QVERIFY(!BoxText(box).contains("log in again"));
    QCOMPARE(m_dialog->ReSignInCount(), 0);
    QCOMPARE(m_dialog->SignOutCount(), 0);
    // The session was restored; confirming the error signs the user out.
    box->GetButton(MSG_BTN_OK)->click();
    QCOMPARE(m_dialog->SignOutCount(), 1);
    QCOMPARE(m_dialog->ReSignInCount(), 0);
    QVERIFY(!tab->GetInstallingIndicator());
}

void tst_SystemFirmwareSim::downloadCancelled()
{
    SysFirmwareWidget *tab = OpenFirmware();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return tab->GetDownloadButton()->isVisible(); }, kWaitMs));
    tab->GetDownloadButton()->click();
    QVERIFY(QTest::qWaitFor([this] { return m_polls.size() == 1; }, kWaitMs));
    RunPolls();
    QCOMPARE(tab->GetProgressLabel()->GetCompleteText(), QString("Downloading...(25%)"));
    tab->GetCancelButton()->click();
    QVERIFY(!tab->GetCancelButton()->isEnabled());
    QVERIFY(!tab->GetProgressLabel()->isVisible());
    QVERIFY(QTest::qWaitFor([tab] { return !tab->GetCancelButton()->isVisible(); }, kWaitMs));
    QVERIFY(tab->GetCancelButton()->isEnabled());
    QVERIFY(PackageCalls().contains("cancel"));
    QCOMPARE(Package()[PackageCalls().indexOf("cancel")]["params"]["taskid"].asString(),
             std::string("@BORVPKG_DOWNLOAD_Vantory"));
    // The poll already due sets the buttons from the server: no task, Download again.
    RunPolls();
    QVERIFY(tab->GetDownloadButton()->isVisible());
    QVERIFY(!tab->GetUpdateNowButton()->isVisible());
    QVERIFY(m_polls.isEmpty());
    QVERIFY(m_sim.Control("GET", QStringLiteral("/__sim/system"))["data"]["task"].isNull());
}

void tst_SystemFirmwareSim::failedDownload()
{
    SysFirmwareWidget *tab = OpenFirmware();
    QVERIFY(tab);
    QVERIFY(QTest::qWaitFor([tab] { return tab->GetDownloadButton()->isVisible(); }, kWaitMs));
    // The server refuses the environment check: Download stays, with the server's reason.
    Control(R"({"firmwareFail":"env","code":117})");
    tab->GetDownloadButton()->click();
    BorvMsgWidget *box = WaitBox();
    QVERIFY(box);
    QVERIFY(!BoxText(box).isEmpty());
    QVERIFY(tab->GetDownloadButton()->isVisible());
    QVERIFY(tab->GetDownloadButton()->isEnabled());
    QVERIFY(!PackageCalls().contains("download"));
    DropBoxes();
    // The download task fails on the server: the poll says so and stops.
    Control(R"({"downloadFailsAt":2})");
    tab->GetDownloadButton()->click();
    QVERIFY(QTest::qWaitFor([this] { return m_polls.size() == 1; }, kWaitMs));
    RunPolls();
    RunPolls();
    QVERIFY(WaitBox());
    QVERIFY(m_polls.isEmpty());
}

void tst_SystemFirmwareSim::recordingServerTimeouts()
{
    SysFirmwareWidget *tab = OpenFirmware(3);
    QVERIFY(tab);
    QVERIFY(tab->GetContent()->isVisible());
    tab->SlotCheckPkg();
    QVERIFY(QTest::qWaitFor([this] { return PackageCalls().contains("check"); }, kWaitMs));
    QCOMPARE(Package()[PackageCalls().indexOf("check")]["params"]["timeout"].asInt(), 80);
    QCOMPARE(tab->ConfirmationText().contains("CMS can only function properly"), true);
}

QTEST_MAIN(tst_SystemFirmwareSim)
#include "tst_SystemFirmwareSim.moc"
