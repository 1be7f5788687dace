// The desktop widgets against the simulator: the panel's state saved and restored after a new
// sign-in, home mode switched after the question and reverted on "no", a connection ended and
// the list reloaded (after the reply and on the push), the connected clients' texts, and the
// server-side USB list and eject.

#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include "SimSignIn.h"
#include "core/VTRYJson.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/miniwidget/ClientStatusMiniWidget.h"
#include "desktop/miniwidget/ClientStatusRow.h"
#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/miniwidget/WidgetPanelHeader.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/usb/UsbWebapiWorker.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/button/SwitchButton.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {
const int kWaitMs = 15000;

// A member down a path of object members; null where the path ends early or meets another kind.
const Json::Value &Member(const Json::Value &value, std::initializer_list<const char *> path)
{
    const Json::Value *at = &value;
    for (const char *key : path) {
        at = &VTRYJson::MemberOrNull(*at, key);
    }
    return *at;
}

// The element of an array; null for another kind or an index past its end.
const Json::Value &Element(const Json::Value &array, Json::ArrayIndex index)
{
    return array.isArray() && index < array.size() ? array[index] : Json::Value::nullSingleton();
}

// The row of a connection id; null when the widget has none.
ClientStatusRow *RowOf(ClientStatusMiniWidget &widget, int id)
{
    for (ClientStatusRow *row : widget.GetRows()) {
        if (row->GetId() == id) {
            return row;
        }
    }
    return nullptr;
}

// Collects one reply of a plain request.
class Reply : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    bool ok = false;
    Json::Value data;
    void Back(bool success, const Json::Value &reply, const Json::Value &, QSharedPointer<Destructible>)
    {
        done = true;
        ok = success;
        data = reply;
    }
};
}  // namespace

class TestMiniWidgetsSim : public QObject
{
    Q_OBJECT

private:
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;

    bool SignIn()
    {
        if (!SimSignIn::SignIn(m_sim, QStringLiteral("admin"), false)) {
            return false;
        }
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, true);
        return true;
    }
    Json::Value UserSettings()
    {
        Json::Value params;
        params["clientType"] = 7;
        return Member(Call("BORV.Vantory.Preload", "InitData", params), {"UserSettings"});
    }
    Json::Value Call(const char *api, const char *method, const Json::Value &params = Json::Value())
    {
        Reply reply;
        SendWebApi(
            QLatin1String(api), QLatin1String(method), 1, 0, params,
            QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<Reply>(&reply, &Reply::Back)));
        if (!QTest::qWaitFor([&] { return reply.done; }, kWaitMs)) {
            return Json::Value();
        }
        return reply.data;
    }
    BorvMsgWidget *OnlyBox()
    {
        const QList<BorvMsgWidget *> boxes = VisibleChildren<BorvMsgWidget>(m_dialog);
        return boxes.size() == 1 ? boxes.first() : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        WebSocketNotifier::CreateInstance();
        GlobalStore::InitGlobalStore();
        ResourceMeasureWorker::CreateInstance();
        UserSettingMgr::CreateInstance();
        m_dialog = new FakeMainDialog({QRect(0, 0, 1600, 940)}, 40);
        m_dialog->resize(1600, 940);
        m_dialog->show();
    }
    void cleanupTestCase()
    {
        delete m_dialog;
        UserSettingMgr::FreeInstance();
        ResourceMeasureWorker::FreeInstance();
        WebSocketNotifier::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }
    void init()
    {
        QVERIFY(m_sim.Reset());
        QVERIFY(SignIn());
        UserSettingMgr::GetInstance()->BlockUpdate(false);
        UserSettingMgr::GetInstance()->ResetVariable();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        GlobalStore::GetHomeModeInfo()->ResetToDefault();
    }

    void panelRestoredAfterNewSignIn()
    {
        {
            DesktopWidgetPanel panel(0, m_dialog->GetScreen(0));
            panel.setParent(m_dialog);
            panel.show();
            panel.GetPanelHeader()->GetWidgetTick(MINI_WIDGET_HOME_MODE)->click();
            panel.GetPanelHeader()->GetDockTick(DOCK_POS_LEFT_TOP)->click();
            panel.GetPanelHeader()->GetPinButton()->click();
            panel.setParent(nullptr);
        }
        // The saves reach the server one member at a time; wait until the last one is in.
        const bool saved = QTest::qWaitFor(
            [&] {
                const Json::Value settings = UserSettings();
                const Json::Value &widget = Member(settings, {"BORV.BQX._Widget.Instance"});
                return JsonIn(Member(widget, {"restoreSizePos"}), "dockPos", 0) == 2 &&
                       JsonIn(Member(widget, {"restoreParams", "windowState"}), "docked", false);
            },
            kWaitMs);
        if (!saved) {
            qWarning("%s", VTRYJson::Write(m_sim.Log()).c_str());
        }
        QVERIFY(saved);
        // A new sign-in: the document comes with the sign-in data.
        QVERIFY(SignIn());
        UserSettingMgr::GetInstance()->ResetVariable();
        UserSettingMgr::GetInstance()->SetUserSetting(UserSettings());
        DesktopWidgetPanel panel(0, m_dialog->GetScreen(0));
        panel.setParent(m_dialog);
        panel.show();
        QCOMPARE(panel.GetMiniWidgetList(),
                 (QStringList{"BORV.VTRY.App.Client.Widget", "BORV.VTRY.App.ResourceMonitor.Widget"}));
        QCOMPARE(panel.GetPanelHeader()->GetSelectedDockPosId(), int(DOCK_POS_LEFT_TOP));
        QCOMPARE(panel.pos(), QPoint(8, 48));
        QVERIFY(panel.IsPinToTop());
        panel.setParent(nullptr);
    }

    void homeModeSwitchedAndReverted()
    {
        GlobalStore::GetHomeModeInfo()->Load(0);
        HomeModeMiniWidget widget(m_dialog);
        QSignalSpy updated(GlobalStore::GetHomeModeInfo(), &HomeModeInfo::SigInfoUpdated);
        QVERIFY(updated.wait(kWaitMs));
        QVERIFY(!widget.IsOn());
        QCOMPARE(widget.GetReasonValue()->text(), QStringLiteral("Manual"));
        QVERIFY(widget.GetDevNameValue()->text().contains(QLatin1String(">2 devices</a>")));

        // "No" puts the switch back.
        widget.SlotSwitch(true);
        BorvMsgWidget *box = OnlyBox();
        QVERIFY(box);
        box->GetButton(MSG_BTN_NO)->click();
        QVERIFY(!widget.GetSwitch()->IsOn());

        // "Yes" switches on the server, and the reload shows it.
        widget.SlotSwitch(true);
        box = OnlyBox();
        QVERIFY(box);
        box->GetButton(MSG_BTN_YES)->click();
        QTRY_VERIFY_WITH_TIMEOUT(widget.IsOn(), kWaitMs);
        QVERIFY(widget.GetSwitch()->IsOn());
        QCOMPARE(widget.GetReasonCaption()->text(), QStringLiteral("Enabled by"));
    }

    void connectionEndedAndListReloaded()
    {
        ClientStatusMiniWidget widget(m_dialog);
        // This session and the fixture's fourteen: one of every client type.
        QTRY_VERIFY_WITH_TIMEOUT(widget.GetRows().size() == 15, kWaitMs);
        const ClientStatusRow *me = widget.GetRows().first();
        QCOMPARE(me->GetUserText(), QStringLiteral("admin"));
        QVERIFY(me->GetTypeText().endsWith(QLatin1String("(Me)")));
        QVERIFY(RowOf(widget, 104) && RowOf(widget, 105) && RowOf(widget, 108) && RowOf(widget, 114));
        QCOMPARE(RowOf(widget, 104)->GetUserText(), QStringLiteral("supervisor (Dual Authorization)"));
        // Signed in an hour and a half ago (give or take the seconds the test takes).
        const QStringList hms = RowOf(widget, 105)->GetTimeText().split(QLatin1Char(':'));
        QCOMPARE(hms.size(), 3);
        const int ago = hms.at(0).toInt() * 3600 + hms.at(1).toInt() * 60 + hms.at(2).toInt();
        QVERIFY2(ago >= 5390 && ago <= 5410, qPrintable(RowOf(widget, 105)->GetTimeText()));
        QCOMPARE(RowOf(widget, 108)->GetTypeText(), QStringLiteral("LMX200"));
        QCOMPARE(RowOf(widget, 114)->GetTypeText(), QString());  // a type the client does not know
        QVERIFY(widget.GetDownArrow()->isEnabled());

        // "operator" has two connections; ending one ends both, after the question.
        ClientStatusRow *op = RowOf(widget, 101);
        QVERIFY(op && RowOf(widget, 103));
        QCOMPARE(op->GetUserText(), QStringLiteral("operator"));
        op->GetKillButton()->click();
        BorvMsgWidget *box = OnlyBox();
        QVERIFY(box);
        QVERIFY2(box->GetMsgLabel()->text().contains(QLatin1String("operator (Web Client)")),
                 qPrintable(box->GetMsgLabel()->text()));
        box->GetButton(MSG_BTN_YES)->click();
        QVERIFY(widget.GetKillReqId() != 0);
        QTRY_VERIFY_WITH_TIMEOUT(widget.GetKillReqId() == 0 && widget.GetRows().size() == 13, kWaitMs);
        QVERIFY(!RowOf(widget, 101) && !RowOf(widget, 103));
        const Json::Value state = m_sim.Control("GET", "/__sim/mini_widgets");
        const Json::Value &killed = Member(state, {"data", "killed"});
        QVERIFY(killed.isArray());
        QCOMPARE(killed.size(), 1u);
        QCOMPARE(JsonIn(Element(killed, 0), "idList", ""), std::string("101"));
        QCOMPARE(JsonIn(Element(killed, 0), "blKillSameLoginInfoSess", false), true);

        // Another client ends a connection: the push reloads the list.
        Json::Value clients(Json::arrayValue);
        m_sim.Control("POST", "/__sim/mini_widgets/clients", clients);
        emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_CLIENT_UPDATE, Json::Value());
        QTRY_VERIFY_WITH_TIMEOUT(widget.GetRows().size() == 1, kWaitMs);
    }
    void failedKillShowsTheServerError()
    {
        ClientStatusMiniWidget widget(m_dialog);
        QTRY_VERIFY_WITH_TIMEOUT(widget.GetRows().size() == 15, kWaitMs);
        widget.SlotKillSession(999);  // no such connection: the server refuses
        QTRY_VERIFY_WITH_TIMEOUT(widget.GetKillReqId() == 0, kWaitMs);
        BorvMsgWidget *box = OnlyBox();
        QVERIFY(box);
        QVERIFY(!box->GetMsgLabel()->text().isEmpty());
        box->GetButton(MSG_BTN_OK)->click();
    }

    void serverUsbListAndEject()
    {
        UsbWebapiWorker worker;
        QSignalSpy updates(&worker, &UsbBaseWorker::SigUpdateMgr);
        worker.SlotQueryUsbDevice();
        QVERIFY(updates.wait(kWaitMs));
        // The third device has no file system and is skipped.
        QCOMPARE(worker.GetList().size(), 2);
        QCOMPARE(worker.GetList().at(0).devId, QStringLiteral("usb1"));
        QCOMPARE(worker.GetList().at(0).freeSpace, 28800);
        QCOMPARE(worker.GetList().at(1).partitionName, QStringLiteral("usb2p1"));
        QCOMPARE(worker.GetList().at(1).product, QStringLiteral("Backup Drive"));
        worker.SlotEjectUsb(5);
        worker.SlotEjectUsb(0);
        auto ejected = [this]() {
            return Member(m_sim.Control("GET", "/__sim/mini_widgets"), {"data", "ejected"});
        };
        QTRY_COMPARE_WITH_TIMEOUT(ejected().size(), 1u, kWaitMs);
        QCOMPARE(QString::fromStdString(VTRYJson::ToText(Element(ejected(), 0))), QStringLiteral("usb1"));
        worker.SlotQueryUsbDevice();
        QVERIFY(updates.wait(kWaitMs));
        QCOMPARE(worker.GetList().size(), 1);
    }
    void serverUsbListRefusedReadsEmpty()
    {
        Json::Value devices;
        devices["devices"] = Json::Value(Json::arrayValue);
        Json::Value broken;
        broken["dev_id"] = 5;  // a number where text belongs: the reply does not fit
        devices["devices"].append(broken);
        m_sim.Control("POST", "/__sim/mini_widgets/usb", devices);
        UsbWebapiWorker worker;
        QSignalSpy updates(&worker, &UsbBaseWorker::SigUpdateMgr);
        worker.SlotQueryUsbDevice();
        QVERIFY(updates.wait(kWaitMs));
        QVERIFY(worker.GetList().isEmpty());
    }
    void resourceMeasuringFollowsTheServer()
    {
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        worker->Stop();
        worker->SetIntervalMs(20);
        // Whatever the outcome, later cases find the worker stopped, at its usual interval.
        auto restore = qScopeGuard([worker] {
            worker->Stop();
            worker->SetIntervalMs(5000);
        });
        const auto calls = [this] {
            return m_sim.Control("GET", "/__sim/mini_widgets")["data"]["utilization_calls"].asInt();
        };
        QSignalSpy measured(worker, &ResourceMeasureWorker::SigResourceUsageMeasured);
        worker->Start();
        QTRY_VERIFY_WITH_TIMEOUT(measured.count() >= 2, kWaitMs);
        worker->Stop();
        // The fixture's first two replies: CPU is system plus user load; "total" is no interface.
        const ResourceUsageInfo second = measured.at(1).at(0).value<ResourceUsageInfo>();
        QCOMPARE(second.cpuUsed, 85);
        QCOMPARE(second.ramUsed, 83);
        QCOMPARE(second.tx.value(QStringLiteral("Bond 1")), (QList<QPair<int, int>>{{1000, 0}, {1005, 1}}));
        QCOMPARE(second.rx.value(QStringLiteral("Bond 1")), (QList<QPair<int, int>>{{1000, 10}, {1005, 20}}));
        QCOMPARE(second.tx.keys(), second.rx.keys());
        QVERIFY(!second.tx.contains(MiniWidgetUtils::NetId2String(QStringLiteral("total"))));
        QVERIFY(worker->GetNetTxMap()->isEmpty());
        const int lastCpu = measured.last().at(0).value<ResourceUsageInfo>().cpuUsed;

        // A failing server: no measurement, but the polling goes on and the figures stay.
        Json::Value fail;
        fail["fail"] = true;
        m_sim.Control("POST", "/__sim/mini_widgets/utilization", fail);
        measured.clear();
        const int before = calls();
        worker->Start();
        QTRY_VERIFY_WITH_TIMEOUT(calls() >= before + 3, kWaitMs);
        worker->Stop();
        QCOMPARE(measured.count(), 0);
        int cpu = 0, cpuMax = 0, ram = 0, ramMax = 0;
        worker->GetLastCpuRam(cpu, cpuMax, ram, ramMax);
        QCOMPARE(cpu, lastCpu);

        // Stopped with a request outstanding: nothing more is asked, nothing measured.
        fail["fail"] = false;
        m_sim.Control("POST", "/__sim/mini_widgets/utilization", fail);
        QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
        worker->Start();
        worker->Stop();
        QVERIFY(!worker->IsMeasuring());
        // The outstanding request leaves at once, aborted: no answer of it reaches the worker.
        QCOMPARE(removed.count(), 1);
        // A request asked for after all (each one leaves through the same signal) would show
        // within fifteen intervals.
        QVERIFY(!removed.wait(300));
        const int stopped = calls();
        QVERIFY(!removed.wait(200));
        QCOMPARE(calls(), stopped);
        QCOMPARE(measured.count(), 0);
        QVERIFY(worker->GetNetTxMap()->isEmpty());
    }

    // The widget panel closed (or the monitor in it hidden), the server is not asked every few
    // seconds for figures nobody sees; shown again, the monitor asks at once, its chart kept.
    void resourceMeasuringOnlyWhileShown()
    {
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        worker->Stop();
        worker->SetIntervalMs(20);
        auto restore = qScopeGuard([worker] {
            worker->Stop();
            worker->SetIntervalMs(5000);
        });
        QWidget panel(m_dialog);
        auto *monitor = new ResourceMonitorMiniWidget(&panel);
        QVERIFY(!worker->IsWatched());
        QSignalSpy measured(worker, &ResourceMeasureWorker::SigResourceUsageMeasured);
        monitor->Load();
        QVERIFY(worker->IsMeasuring());
        // Loaded but not shown: nothing asked.
        QVERIFY(!measured.wait(200));
        panel.show();
        QVERIFY(worker->IsWatched());
        QTRY_VERIFY_WITH_TIMEOUT(measured.count() >= 3, kWaitMs);
        panel.hide();
        QVERIFY(!worker->IsWatched());
        QVERIFY(worker->IsMeasuring());
        // A reply already on its way may still come; none after it.
        measured.wait(200);
        const int hidden = measured.count();
        QVERIFY(!measured.wait(300));
        QCOMPARE(measured.count(), hidden);
        QVERIFY(!worker->GetNetTxMap()->isEmpty());
        panel.show();
        QTRY_VERIFY_WITH_TIMEOUT(measured.count() > hidden, kWaitMs);
        // The viewer gone, a worker nobody watches through a widget asks as before.
        panel.hide();
        delete monitor;
        QVERIFY(worker->IsWatched());
    }
};

QTEST_MAIN(TestMiniWidgetsSim)
#include "tst_MiniWidgetsSim.moc"
