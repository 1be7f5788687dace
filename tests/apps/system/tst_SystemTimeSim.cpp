// The System app's Time tab against the simulator, in the window the main menu opens: the
// settings loaded (zones, mode, server, clock); a manual time saved, reloaded with the entered
// time kept and the information tab loaded again; a time-server save synchronising first; a
// refused synchronisation telling so and saving nothing; "Update Now" without changes; the
// bounded resending of a refused save and of a synchronisation that gets no answer, on the
// test's clock, each ending either saved or unmasked with the error told.
#include <QLineEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/system/SysInfoWidget.h"
#include "apps/system/SysTimeWidget.h"
#include "apps/system/SystemWidget.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvLoadingMask.h"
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

QString BarStatus(SysTimeWidget *tab)
{
    BorvStatusWidget *status = tab->GetBottomBar()->GetStatusWidget();
    return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
}

QString BoxText(BorvMsgWidget *box)
{
    return QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
}

}  // namespace

class tst_SystemTimeSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadedSettings();
    void manualTimeSaved();
    void serverModeSynchronisesFirst();
    void refusedSynchronisationSavesNothing();
    void updateNowWithoutChanges();
    void emptyServerRefused_data();
    void emptyServerRefused();
    void boundedResends_data();
    void boundedResends();

private:
    SysTimeWidget *OpenTime();
    QStringList TimeCalls();
    Json::Value LastParams(const char *call);
    int InfoCalls();
    void Control(const char *json);
    void ChooseServer(SysTimeWidget *tab, const QString &server);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<SystemWidget> m_window;
    QList<Step> m_steps;
    QList<Step> m_resends;
};

void tst_SystemTimeSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    SysTimeWidget::SetScheduler([this](int ms, QObject *receiver, std::function<void()> run) {
        m_resends.append({ms, receiver, std::move(run)});
    });
}

void tst_SystemTimeSim::cleanupTestCase()
{
    SysTimeWidget::SetScheduler(SysTimeWidget::Scheduler());
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_SystemTimeSim::init()
{
    RecSimSession::SignIn(m_sim, "admin", true);
    if (QTest::currentTestFailed())
        return;
    m_steps.clear();
    m_resends.clear();
    Control(R"({"freezeUptime": true})");
    // The server's clock held at 2026/4/30 20:15:30 UTC: 2026/5/1 4:15:30 in its zone (Taipei,
    // GMT+08:00, the session's).
    Json::Value clock(Json::objectValue);
    clock["at"] = 1777580130;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/clock"), clock)["success"].asBool());
    m_dialog = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_SystemTimeSim::cleanup()
{
    DropBoxes();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SysTimeWidget *tst_SystemTimeSim::OpenTime()
{
    auto *window = qobject_cast<SystemWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_SYSTEM, 0, nullptr));
    if (!window)
        return nullptr;
    m_window = window;
    window->resize(1200, 800);
    window->Show(nullptr);
    // The tab loads as it is first shown.
    if (window->GetInfoTab()->GetTimer())
        window->GetInfoTab()->GetTimer()->stop();
    SysTimeWidget *tab = window->GetTimeTab();
    window->GetTabs()->SetCurrentWidget(tab);
    if (tab->GetClockTimer())
        tab->GetClockTimer()->stop();
    if (!QTest::qWaitFor([tab, window] { return tab->IsLoaded() && !window->IsMasking(); }, kWaitMs))
        return nullptr;
    return tab;
}

QStringList tst_SystemTimeSim::TimeCalls()
{
    QStringList calls;
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/system"));
    for (const Json::Value &call : reply["data"]["timeCalls"])
        calls << QString::fromStdString(call["call"].asString());
    return calls;
}

Json::Value tst_SystemTimeSim::LastParams(const char *call)
{
    Json::Value last;
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/system"));
    for (const Json::Value &entry : reply["data"]["timeCalls"]) {
        if (entry["call"].asString() == call)
            last = entry["params"];
    }
    return last;
}

int tst_SystemTimeSim::InfoCalls()
{
    int count = 0;
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/system"));
    for (const Json::Value &call : reply["data"]["calls"])
        count += call["form"].asString() == "info" ? 1 : 0;
    return count;
}

void tst_SystemTimeSim::Control(const char *json)
{
    Json::Value body;
    Json::Reader().parse(json, body);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/system"), body)["success"].asBool());
}

void tst_SystemTimeSim::ChooseServer(SysTimeWidget *tab, const QString &server)
{
    tab->GetServerField()->setEditText(server);
}

void tst_SystemTimeSim::loadedSettings()
{
    SysTimeWidget *tab = OpenTime();
    QVERIFY(tab);
    QCOMPARE(TimeCalls(), QStringList{"get"});
    QCOMPARE(tab->GetZoneField()->count(), 5);
    QCOMPARE(tab->GetZoneField()->currentText(), QString("(GMT+08:00) Taipei"));
    QVERIFY(tab->GetNtpRadio()->isChecked());
    QCOMPARE(tab->GetServerField()->currentText(), QString("time.example.net"));
    QVERIFY(tab->GetServerField()->isEnabled());
    QVERIFY(!tab->GetDateField()->isEnabled());
    QCOMPARE(tab->GetCurTime(), QDateTime(QDate(2026, 5, 1), QTime(4, 15, 30)));
    QVERIFY(!tab->GetClockText().isEmpty());
    QVERIFY(!tab->IsDirty());
    QCOMPARE(BarStatus(tab), QString());
    // The greyed date and time run with the clock above them, and make nothing to save.
    for (int tick = 0; tick < 31; ++tick)
        tab->SlotUpdateCurTime();
    QCOMPARE(tab->GetCurTime(), QDateTime(QDate(2026, 5, 1), QTime(4, 16, 1)));
    QCOMPARE(tab->GetDateField()->GetDate(), QDate(2026, 5, 1));
    QCOMPARE(tab->GetTimeField(0)->currentIndex(), 4);
    QCOMPARE(tab->GetTimeField(1)->currentIndex(), 16);
    QCOMPARE(tab->GetTimeField(2)->currentIndex(), 1);
    QVERIFY(!tab->IsDirty());
    // Switched to a time set by hand, it starts from the time in sight and stays where it is set.
    tab->GetManualRadio()->setChecked(true);
    tab->GetTimeField(0)->setCurrentIndex(7);
    tab->SlotUpdateCurTime();
    QCOMPARE(tab->GetTimeField(0)->currentIndex(), 7);
    QCOMPARE(tab->GetTimeField(2)->currentIndex(), 1);
}

void tst_SystemTimeSim::manualTimeSaved()
{
    SysTimeWidget *tab = OpenTime();
    QVERIFY(tab);
    const int infoBefore = InfoCalls();
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_COMPARE_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt(), 1, kWaitMs);
    tab->GetManualRadio()->setChecked(true);
    tab->GetZoneField()->setCurrentIndex(tab->GetZoneField()->findData(QStringLiteral("Tokyo")));
    tab->GetDateField()->SetDate(QDate(2026, 12, 24));
    tab->GetTimeField(0)->setCurrentIndex(18);
    tab->GetTimeField(1)->setCurrentIndex(30);
    tab->GetTimeField(2)->setCurrentIndex(5);
    QVERIFY(tab->IsDirty());
    tab->SlotSave();
    QVERIFY(m_window->IsMasking());
    QCOMPARE(BarStatus(tab), QString("Saving..."));
    QTRY_COMPARE_WITH_TIMEOUT(TimeCalls(), (QStringList{"get", "set", "get"}), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(BarStatus(tab), QString("Setting applied."));
    const Json::Value setting = LastParams("set")["TimeSetting"];
    QCOMPARE(QString::fromStdString(setting["enable_ntp"].asString()), QString("manual"));
    QCOMPARE(QString::fromStdString(setting["timezone"].asString()), QString("Tokyo"));
    QCOMPARE(QString::fromStdString(setting["date"].asString()), QString("2026/12/24"));
    QCOMPARE(setting["hour"].asInt() * 10000 + setting["minute"].asInt() * 100 + setting["second"].asInt(), 183005);
    QVERIFY(setting["change_time"].asBool());
    QVERIFY(!setting.isMember("server"));
    // Reloaded in manual mode with the entered time, nothing left to save.
    QVERIFY(tab->GetManualRadio()->isChecked());
    QCOMPARE(tab->GetCurTime(), QDateTime(QDate(2026, 12, 24), QTime(18, 30, 5)));
    QVERIFY(!tab->IsDirty());
    // The information tab asks again and takes the new time.
    QTRY_COMPARE_WITH_TIMEOUT(InfoCalls(), infoBefore + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->GetInfoTab()->GetState().timeZone, QString("Tokyo"), kWaitMs);
    QVERIFY(!m_window->GetInfoTab()->GetState().ntpEnabled);
    // The session's zone is the server's: the push of the change puts every window's server
    // times in Tokyo's (GMT+09:00).
    const QDateTime christmas(QDate(2026, 12, 24), QTime(12, 0), Qt::UTC);
    QTRY_COMPARE_WITH_TIMEOUT(GlobalStore::GetTimeInfo()->GetServerZone().offsetFromUtc(christmas), 9 * 3600,
                              kWaitMs);
}

void tst_SystemTimeSim::serverModeSynchronisesFirst()
{
    SysTimeWidget *tab = OpenTime();
    QVERIFY(tab);
    ChooseServer(tab, "pool.example.org");
    QVERIFY(tab->IsDirty());
    tab->SlotSave();
    QVERIFY(tab->GetSyncMask()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(TimeCalls(), (QStringList{"get", "sync", "set", "get"}), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(!tab->GetSyncMask()->isVisible());
    QCOMPARE(QString::fromStdString(LastParams("sync")["server"].asString()), QString("pool.example.org"));
    const Json::Value setting = LastParams("set")["TimeSetting"];
    QCOMPARE(QString::fromStdString(setting["server"].asString()), QString("pool.example.org"));
    QVERIFY(!setting.isMember("date"));
    QCOMPARE(QString::fromStdString(
                 m_sim.Control("GET", QStringLiteral("/__sim/system"))["data"]["time"]["server"].asString()),
             QString("pool.example.org"));
    QCOMPARE(tab->GetServerField()->currentText(), QString("pool.example.org"));
    QVERIFY(!tab->IsDirty());
}

void tst_SystemTimeSim::refusedSynchronisationSavesNothing()
{
    Control(R"({"timeFail": "sync", "code": 117})");
    SysTimeWidget *tab = OpenTime();
    QVERIFY(tab);
    ChooseServer(tab, "pool.example.org");
    tab->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
    QCOMPARE(BoxText(Boxes().constFirst()), QString("Error occurred while Vantory was synchronizing with pool.example.org."));
    QCOMPARE(TimeCalls(), (QStringList{"get", "sync"}));
    QVERIFY(m_resends.isEmpty());  // an answered refusal is not sent again
    QVERIFY(!tab->GetSyncMask()->isVisible());
    QVERIFY(!m_window->IsMasking());
    QVERIFY(tab->IsDirty());
}

void tst_SystemTimeSim::updateNowWithoutChanges()
{
    SysTimeWidget *tab = OpenTime();
    QVERIFY(tab);
    tab->SlotNtpUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(BarStatus(tab), QString("Successfully synchronized with time.example.net."), kWaitMs);
    QTest::qWait(100);
    QCOMPARE(TimeCalls(), (QStringList{"get", "sync"}));
    QVERIFY(!tab->GetSyncMask()->isVisible());
}

void tst_SystemTimeSim::emptyServerRefused_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Save") << true;
    QTest::newRow("Update Now") << false;
}

// A time server left empty is refused on its field, with the rule beside it, before anything
// is sent.
void tst_SystemTimeSim::emptyServerRefused()
{
    QFETCH(bool, save);
    SysTimeWidget *tab = OpenTime();
    QVERIFY(tab);
    ChooseServer(tab, QString());
    QVERIFY(tab->IsDirty());
    if (save)
        tab->SlotSave();
    else
        tab->SlotNtpUpdate();
    // Nothing went out: neither the synchronisation's mask nor the save's.
    QVERIFY(!tab->GetSyncMask()->isVisible());
    QVERIFY(!m_window->IsMasking());
    QCOMPARE(BarStatus(tab), GeneralRefusal());
    QCOMPARE(RefusalShown(tab), QString("Server address: This field is required."));
    QCOMPARE(ShownReasonField(tab), static_cast<QWidget *>(tab->GetServerField()->lineEdit()));
    // A server named again is synchronised with and saved, the first calls after the load.
    ChooseServer(tab, "pool.example.org");
    tab->SlotNtpUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(TimeCalls(), (QStringList{"get", "sync", "set", "get"}), kWaitMs);
}

void tst_SystemTimeSim::boundedResends_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<int>("resends");
    // The calls the server saw, each run of the same call once (the network layer may itself
    // repeat a request whose connection was dropped before any answer).
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("box");  // empty: saved
    // A refusal is the server's answer: told at once (its code's text, or the server's words for
    // a time setting it does not take), never sent again.
    QTest::newRow("save refused, told at once")
        << R"({"timeFail": "set", "code": 105, "count": 50})" << true << 0 << QStringList{"get", "set"}
        << "Sorry, this user account has not been assigned proper privileges to perform this action.";
    QTest::newRow("save refused in the server's words")
        << "zone" << true << 0 << QStringList{"get", "set"}
        << "The server did not take this time setting: its date, time or time zone is not valid.";
    QTest::newRow("save unanswered twice, then saved")
        << R"({"timeFail": "set", "drop": true, "count": 2})" << true << 2
        << QStringList{"get", "set", "get"} << "";
    QTest::newRow("save dropped for good")
        << R"({"timeFail": "set", "drop": true, "count": 50})" << true << 3 << QStringList{"get", "set"} << "*";
    QTest::newRow("synchronisation unanswered twice, then saved")
        << R"({"timeFail": "sync", "drop": true, "count": 2})" << false << 2
        << QStringList{"get", "sync", "set", "get"} << "";
    QTest::newRow("synchronisation never answered")
        << R"({"timeFail": "sync", "drop": true, "count": 50})" << false << 3 << QStringList{"get", "sync"}
        << "Error occurred while Vantory was synchronizing with pool.example.org.";
}

void tst_SystemTimeSim::boundedResends()
{
    QFETCH(QString, control);
    QFETCH(bool, manual);
    QFETCH(int, resends);
    QFETCH(QStringList, calls);
    QFETCH(QString, box);
    SysTimeWidget *tab = OpenTime();
    QVERIFY(tab);
    if (control == QLatin1String("zone")) {
        // A zone the server does not know (as a zone list of another server would offer).
        tab->GetZoneField()->addItem(QStringLiteral("(GMT+13:45) Chatham Islands"), QStringLiteral("Nowhere"));
        tab->GetZoneField()->setCurrentIndex(tab->GetZoneField()->count() - 1);
    } else {
        Control(qPrintable(control));
    }
    if (manual) {
        tab->GetManualRadio()->setChecked(true);
        tab->GetTimeField(0)->setCurrentIndex(7);
    } else {
        ChooseServer(tab, "pool.example.org");
    }
    tab->SlotSave();
    // Each resend waits on the test's clock, with the window masked and nothing told meanwhile.
    for (int run = 0; run < resends; ++run) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_resends.isEmpty(), kWaitMs);
        QVERIFY(m_window->IsMasking() || tab->GetSyncMask()->isVisible());
        QVERIFY(Boxes().isEmpty());
        const Step step = m_resends.takeFirst();
        QCOMPARE(step.ms, SysTimeWidget::kResendDelayMs);
        if (step.receiver)
            step.run();
    }
    if (box.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(BarStatus(tab), QString("Setting applied."), kWaitMs);
        QVERIFY(!tab->IsDirty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(Boxes().size(), 1, kWaitMs);
        if (box != "*")
            QCOMPARE(BoxText(Boxes().constFirst()), box);
        QCOMPARE(BarStatus(tab), QString());
        QVERIFY(tab->IsDirty());  // nothing was saved: the change is still there
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(!tab->GetSyncMask()->isVisible());
    QTest::qWait(100);
    QVERIFY(m_resends.isEmpty());  // no further resend
    QStringList seen = TimeCalls();
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    QCOMPARE(seen, calls);
}

QTEST_MAIN(tst_SystemTimeSim)
#include "tst_SystemTimeSim.moc"
