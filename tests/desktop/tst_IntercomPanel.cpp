// The intercom call pop-up against the simulator: the snapshot, the Unlock and Access links by
// privilege, the door command in the simulator's log and a refused command shown in the pop-up,
// which stays; the pop-ups a pushed doorbell raises.

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QTimeLine>
#include <QTimer>
#include <QtTest>

#include "core/VTRYJson.h"
#include "desktop/notify/IntercomAnimatedPanel.h"
#include "desktop/notify/NotificationCenter.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// An upper limit, not a delay: the waits end as soon as their condition holds, so a long value
// costs time just when something fails.
const int kWaitMs = 15000;

// With VANTORY_SCREENSHOT_DIR set, the dialog is saved there (for looking at the look).
void SaveShot(QWidget *widget, const QString &name)
{
    // An unset variable reads as an empty string, so an ordinary run neither waits for fades nor
    // writes a picture.
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // The shown notices have faded in.
        const bool shown = QTest::qWaitFor(
            [widget] {
                // The effects are looked up again on each poll, because notices can come and go
                // during the wait. Hidden owners are passed over, since their fade may never reach
                // 1.0 and would hold the wait to its limit.
                for (const QGraphicsOpacityEffect *fade : widget->findChildren<QGraphicsOpacityEffect *>()) {
                    const auto *owner = qobject_cast<const QWidget *>(fade->parent());
                    if (owner && owner->isVisible() && fade->opacity() < 1.0) {
                        return false;
                    }
                }
                return true;
            },
            kWaitMs);
        // A timeout is no failure: it warns, and the picture is saved as it stands.
        if (!shown) {
            qWarning("%s: a notice is still fading in", qPrintable(name));
        }
        widget->grab().save(dir + QLatin1Char('/') + name);
    }
}
}  // namespace

// The simulator and the dialog live for the whole run, while init() resets the simulator and signs
// in anew before each data row. The tests build a panel directly, or let a push raise one, and
// then check the panel's widgets and the simulator's door log.
class TestIntercomPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failed check leaves this function at once, and Qt Test then runs none of the tests, so
        // they can rely on a started simulator and an existing dialog.
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        m_dialog = new FakeMainDialog({QRect(0, 0, 1000, 700)}, 40);
        m_dialog->resize(1000, 700);
        m_dialog->show();
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of the setup: the dialog goes before the web API
        // manager, and the simulator stops last.
        delete m_dialog;
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        // door() waits for exactly one logged door command, so a command left over from the row
        // before would spoil its count.
        QVERIFY(m_sim.Reset());
        Json::Value account;
        account["account"] = "admin";
        const QString sid = QString::fromStdString(
            m_sim.Control("POST", "/__sim/stores/signin", account)["data"]["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
    }

    void door_data()
    {
        // The operation column is the number the simulator must have logged: 1 for Unlock, 2 for
        // Access. The third row sends the same command as the first, but the simulator is told to
        // refuse it.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<int>("operation");
        QTest::newRow("unlock") << "Unlock" << false << 1;
        QTest::newRow("access") << "Access" << false << 2;
        QTest::newRow("unlock refused") << "Unlock" << true << 1;
    }
    void door()
    {
        QFETCH(QString, link);
        QFETCH(bool, fail);
        QFETCH(int, operation);
        if (fail) {
            Json::Value set;
            set["door_fail"] = true;
            // The refusal has to be switched on before the link is activated, and after init() has
            // reset the simulator for this row.
            QVERIFY(m_sim.Control("POST", "/__sim/taskqueue/set", set)["success"].asBool());
        }
        QString text = QStringLiteral("{0} is ringing");
        // The QPointer turns null when the panel is destroyed, which is how both outcomes are told
        // apart below. The 5 given here is the camera id expected in the logged command.
        QPointer<IntercomAnimatedPanel> panel = new IntercomAnimatedPanel(0, 5, text, 0);
        // The spy sees signals from here on, so the snapshot has to arrive after the constructor
        // has returned.
        QSignalSpy snapshot(panel.data(), &IntercomAnimatedPanel::SigSnapshotLoaded);
        QTRY_COMPARE_WITH_TIMEOUT(snapshot.count(), 1, kWaitMs);
        QVERIFY(!panel->GetSnapshotButton()->icon().isNull());
        // The row's tag names the picture: "unlock refused" becomes intercom-unlock-refused.png.
        SaveShot(m_dialog, QStringLiteral("intercom-%1.png").arg(QTest::currentDataTag()).replace(' ', '-'));
        panel->SlotLinkActivated(link);
        // The command reaches the simulator asynchronously, so its log is fetched again on each
        // poll until the one entry is there.
        QTRY_VERIFY_WITH_TIMEOUT(DoorControls().size() == 1, kWaitMs);
        const Json::Value sent = DoorControls()[0];
        QCOMPARE(sent["cameraId"].asInt(), 5);
        QCOMPARE(sent["operation"].asInt(), operation);
        if (fail) {
            QTRY_VERIFY_WITH_TIMEOUT(panel->GetErrorLabel()->isVisible(), kWaitMs);
            QVERIFY(!panel->GetErrorLabel()->text().isEmpty());
            // Stays for another try: no fade-out is on its way.
            QCoreApplication::processEvents();
            // Checked before the panel is used again, so a panel that closed itself fails the test
            // here instead of crashing it on the next line.
            QVERIFY(panel);
            QVERIFY(!panel->GetFadeDelayTimer()->isActive());
            QCOMPARE(panel->GetFadeOut()->state(), QTimeLine::NotRunning);
            // A panel that stays has to be deleted by the test; after a success it goes away by
            // itself.
            delete panel;
        } else {
            // Fades out 250 ms after the confirmation, over 500 ms.
            QTRY_VERIFY_WITH_TIMEOUT(!panel, kWaitMs);
        }
    }

    void linksFollowPrivileges_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("unlock");
        QTest::addColumn<bool>("access");
        // In these flags a '1' withholds a right and a '0' grants it. Of the 48 characters, index
        // 46 decides on Unlock and index 47, the last one, on Access.
        const QString none(48, QLatin1Char('1'));
        QString unlockOnly = none;
        unlockOnly[46] = QLatin1Char('0');
        QString both = unlockOnly;
        both[47] = QLatin1Char('0');
        QTest::newRow("none") << none << false << false;
        QTest::newRow("unlock only") << unlockOnly << true << false;
        QTest::newRow("both") << both << true << true;
    }
    void linksFollowPrivileges()
    {
        QFETCH(QString, flags);
        QFETCH(bool, unlock);
        QFETCH(bool, access);
        // The flags must be in the session before the panel is built, because the links are
        // checked straight after construction with no event loop in between.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
        QString text = QStringLiteral("{0} is ringing");
        auto *panel = new IntercomAnimatedPanel(0, 5, text, 0);
        QCOMPARE(panel->GetUnlockLink()->isEnabled(), unlock);
        QCOMPARE(panel->GetAccessLink()->isEnabled(), access);
        // Plain text keeps Qt from rendering markup that arrives within the caption.
        QCOMPARE(panel->GetCaption()->textFormat(), Qt::PlainText);
        delete panel;
        // The session is shared by the whole run, so this row's flags are not left in it for later
        // tests.
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString());
    }

    // A pushed "intercomLogUpdate" raises one pop-up per doorbell record of a camera whose
    // calling notification is on.
    void doorbellPushRaisesPopUps_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QString>("push");
        QTest::addColumn<int>("popups");
        // In these rows a record of type 4 raises the pop-up and one of type 1 adds none. The last
        // row sends a valid doorbell record under another command, so the command has to be looked
        // at as well as the data.
        QTest::newRow("doorbell") << int(WS_CMD_INTERCOM_LOG_UPDATE)
                                  << R"({"intercomlog":[{"type":4,"crvId":0,"camera_id":9}]})" << 1;
        QTest::newRow("doorbell and lock")
            << int(WS_CMD_INTERCOM_LOG_UPDATE)
            << R"({"intercomlog":[{"type":1,"crvId":0,"camera_id":9},{"type":4,"crvId":0,"camera_id":9}]})" << 1;
        QTest::newRow("notification off") << int(WS_CMD_INTERCOM_LOG_UPDATE)
                                          << R"({"intercomlog":[{"type":4,"crvId":0,"camera_id":8}]})" << 0;
        QTest::newRow("old record form") << int(WS_CMD_INTERCOM_LOG_UPDATE) << R"({"camId":9,"crvId":0})" << 0;
        QTest::newRow("another command") << int(WS_CMD_EVENTLOG_UPDATE)
                                         << R"({"intercomlog":[{"type":4,"crvId":0,"camera_id":9}]})" << 0;
    }
    void doorbellPushRaisesPopUps()
    {
        QFETCH(int, cmd);
        QFETCH(QString, push);
        QFETCH(int, popups);
        Json::Value cameras;
        VTRYJson::Parse(R"({"cameras":[
            {"id":9,"ownerCrvId":0,"name":"Front Intercom","isStatusUnrecognized":false,"deviceType":128,
             "enable_calling_notify":true,"calling_notify_duration":30},
            {"id":8,"ownerCrvId":0,"name":"Back Intercom","isStatusUnrecognized":false,"deviceType":128,
             "enable_calling_notify":false}]})",
                        cameras);
        // The push names its camera just by ids, so the list with the notification settings must
        // be filled before the push is handled.
        GlobalStore::GetSrcList()->UpdateCamList(cameras, false);
        Json::Value data;
        VTRYJson::Parse(push.toStdString(), data);
        NotificationCenter::ShowAnimatedPanel(WEBSOCKET_MSG_CMD(cmd), data);
        // Counted right after the call, so the pop-ups have to be created within it and not later
        // from the event loop.
        const QList<IntercomAnimatedPanel *> shown = PanelsShown();
        QCOMPARE(shown.size(), popups);
        // PanelsShown() searches the whole application, so panels left alive would be counted
        // again in the next row.
        qDeleteAll(shown);
    }

private:
    // Goes through all widgets of the application, hidden ones included, so a panel counts from
    // its creation until its deletion.
    static QList<IntercomAnimatedPanel *> PanelsShown()
    {
        QList<IntercomAnimatedPanel *> panels;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *panel = qobject_cast<IntercomAnimatedPanel *>(widget)) {
                panels << panel;
            }
        }
        return panels;
    }

    // Asks the simulator anew on each call; two calls in a row can therefore give different
    // results while a command is on its way.
    Json::Value DoorControls()
    {
        return m_sim.Control("GET", "/__sim/taskqueue/state")["data"]["door_controls"];
    }

    SimServer m_sim;
    // Stays null if initTestCase() fails early; deleting it in cleanupTestCase() then does
    // nothing.
    FakeMainDialog *m_dialog = nullptr;
};

QTEST_MAIN(TestIntercomPanel)
#include "tst_IntercomPanel.moc"
