// The mini widgets of the desktop widget panel: persistent keys, interface display names, the
// common frame's buttons, home-mode rows, client rows (times, paging, the kill question and a
// pending kill), resource-monitor rates, bar levels, chart ticks and clipping.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <json/json.h>

#include "core/UtilsStoreBridge.h"
#include "desktop/HomeModeUtils.h"
#include "desktop/miniwidget/ClientStatusMiniWidget.h"
#include "desktop/miniwidget/ClientStatusRow.h"
#include "desktop/miniwidget/DesktopMiniWidget.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"
#include "desktop/miniwidget/MiniWidgetHeader.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/miniwidget/NetIfMenuButton.h"
#include "desktop/miniwidget/NetIoChart.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/miniwidget/ResourceProgressBar.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "webapi/ClientStatusStore.h"
#include "widget/button/SwitchButton.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace {
// A server clock fixed at 2026-03-10 12:00 UTC, in UTC.
class FixedClock : public UtilsStoreBridge
{
public:
    // The flag is ignored and the result is in UTC, so the expected texts do not depend on the
    // time zone of the machine that runs the tests.
    QDateTime GetDateTimeFromUtc(qint64 utcSeconds, bool) const override
    {
        return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC);
    }
    QDateTime CurrentDateTime() const override { return Now(); }
    // Static, so that tests can build login times relative to "now" without reaching the installed
    // clock. In seconds since 1970 it is 1773144000.
    static QDateTime Now() { return QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC); }
    // Replaces the time format while timeFormat holds one. Other keys, and the time format while
    // the member is empty, get the base class's answer.
    QString GetSessionStr(const QString &key, const QString &def) const override
    {
        if (key == QLatin1String("TIME_FORMAT") && !timeFormat.isEmpty()) {
            return timeFormat;
        }
        return UtilsStoreBridge::GetSessionStr(key, def);
    }
    QString timeFormat;  // the server's time format ("H:i" or "h:i a"); empty: the session's
};

// A concrete frame that counts its calls of Load(), so a test can tell which showings caused a
// load.
class TestFrame : public DesktopMiniWidget
{
public:
    explicit TestFrame(const QString &icon, bool loadedWhenMade = false) : DesktopMiniWidget(nullptr, icon)
    {
        // Stands for a widget that fills itself in its constructor. With the mark set, the first
        // showing is expected to leave loads at 0.
        if (loadedWhenMade) {
            MarkLoaded();
        }
    }
    MINI_WIDGET_INDEX GetWidgetIndex() override { return MINI_WIDGET_HOME_MODE; }
    void Load() override { ++loads; }
    int loads = 0;
};

// One login entry as a client row reads it. loginUs is in microseconds since 1970, and type is the
// number the row turns into a client name: clientTexts expects "Web Client" for 0 and an empty
// text for 42. The two flags default to somebody else's plain session.
Json::Value LoginRecord(int id, const char *user, int type, qint64 loginUs, bool me = false, bool dual = false)
{
    Json::Value record;
    record["id"] = id;
    record["user"] = user;
    record["ip"] = "192.0.2.1";
    record["me"] = me;
    record["client_name"] = "";
    record["client_type"] = type;
    record["client_version"] = "1.0";
    // qint64 and Json::Int64 may be different 64-bit types on some platforms. The cast picks one
    // constructor of Json::Value where a bare qint64 could be ambiguous.
    record["client_login_time"] = Json::Int64(loginUs);
    record["dual_auth_session"] = dual;
    return record;
}

// Wraps JSON values as store records in the order given, which clientTexts relies on when it
// addresses rows by position. The record's id is the number as text, and the whole value becomes
// its data.
RecordPtrList Records(const QList<Json::Value> &values)
{
    RecordPtrList records;
    for (const Json::Value &value : values) {
        auto record = QSharedPointer<Record>::create();
        record->id = std::to_string(value["id"].asInt());
        record->data = value;
        records << record;
    }
    return records;
}

qint64 Us(const QDateTime &time)
{
    // Qt gives milliseconds while the replies carry microseconds. The fixed "now" becomes
    // 1773144000000000, which needs 64 bits.
    return time.toMSecsSinceEpoch() * 1000;
}
// One history per line, "name: time=tx/rx time=tx/rx", names in key order.
QString HistoryText(const ResourceUsageInfo &usage)
{
    QStringList lines;
    for (auto tx = usage.tx.constBegin(); tx != usage.tx.constEnd(); ++tx) {
        // value() gives an empty list for a name that rx lacks, so a missing history shows as
        // question marks and "(rx length 0)" rather than stopping the test.
        const QList<QPair<int, int>> rx = usage.rx.value(tx.key());
        QStringList samples;
        for (int i = 0; i < tx->size(); ++i) {
            // Both directions are expected to hold a sample for the same time at the same
            // position. A shorter rx list or another time prints "?", so a mismatch shows up in
            // the compared text: "7=1/?" in place of "7=1/2".
            const QString received = i < rx.size() && rx.at(i).first == tx->at(i).first
                                         ? QString::number(rx.at(i).second)
                                         : QStringLiteral("?");
            samples << QStringLiteral("%1=%2/%3").arg(tx->at(i).first).arg(tx->at(i).second).arg(received);
        }
        // Catches an rx list that is longer than the tx list, which the loop over tx would
        // otherwise pass over.
        if (rx.size() != tx->size()) {
            samples << QStringLiteral("(rx length %1)").arg(rx.size());
        }
        lines << tx.key() + QStringLiteral(": ") + samples.join(QLatin1Char(' '));
    }
    // The outer loop walks the names of tx, so a name found in rx alone would go unnoticed without
    // this count.
    if (usage.rx.size() != usage.tx.size()) {
        lines << QStringLiteral("(rx names %1)").arg(usage.rx.size());
    }
    return lines.join(QLatin1Char('\n'));
}

// Rates in bytes per second as the server reports them, unsigned and 64 bits wide. MergeReply
// later turns them into int kilobytes.
struct NetSample
{
    const char *device;
    unsigned long long tx;
    unsigned long long rx;
};

// A utilisation reply's data: CPU (all of it user load), memory, and bytes per second per interface.
Json::Value UsageReply(int time, int cpu, int ram, std::initializer_list<NetSample> network)
{
    Json::Value data;
    data["time"] = time;
    data["cpu"]["system_load"] = 0;
    data["cpu"]["user_load"] = cpu;
    data["memory"]["real_usage"] = ram;
    // Sets an empty array first, so a reply without interfaces still has a "network" array instead
    // of a missing member. monitorFollowsSamples sends such a reply.
    data["network"] = Json::Value(Json::arrayValue);
    for (const NetSample &sample : network) {
        Json::Value entry;
        entry["device"] = sample.device;
        entry["tx"] = Json::UInt64(sample.tx);
        entry["rx"] = Json::UInt64(sample.rx);
        data["network"].append(entry);
    }
    return data;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once per row of
// the slot of the same name ending in _data. The global store, the worker and the clock live for
// the whole run, so what one test leaves there is seen by the next ones. This is why
// nextSwitchTimes clears its format and the worker tests call Stop().
class TestMiniWidgets : public QObject
{
    Q_OBJECT

private:
    // Installed by address in initTestCase and uninstalled in cleanupTestCase, so the bridge does
    // not keep a pointer to it after this object is gone.
    FixedClock m_clock;
    // The window under which killAsksFirst looks for its message boxes. Made in initTestCase and
    // deleted by hand, as it has no parent.
    MainDialogBase *m_dialog = nullptr;

private slots:
    void initTestCase()
    {
        // A failure here ends the setup, and Qt Test then skips the test functions instead of
        // running them without an environment.
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        // From here on the code under test reads the fixed time, so texts such as "Today 18:05"
        // and "00:01:01" can be compared exactly.
        UtilsStoreBridge::Install(&m_clock);
        ResourceMeasureWorker::CreateInstance();
        m_dialog = new MainDialogBase();
        m_dialog->resize(1280, 720);
        // Shown because killAsksFirst counts visible children. A child that is not a window of its
        // own is not visible while its parent is hidden.
        m_dialog->show();
    }
    void cleanupTestCase()
    {
        // Torn down in the reverse of the setup: the dialog and the widgets under it go first,
        // while the worker, the clock and the web API manager still exist.
        delete m_dialog;
        ResourceMeasureWorker::FreeInstance();
        UtilsStoreBridge::Install(nullptr);
        BorvWebApiMgr::FreeInstance();
    }

    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("home mode") << "BORV.VTRY.App.HomeMode.Widget" << 0;
        QTest::newRow("clients") << "BORV.VTRY.App.Client.Widget" << 1;
        QTest::newRow("resource monitor") << "BORV.VTRY.App.ResourceMonitor.Widget" << 2;
        // Keys are matched with letter case, and a key that matches nothing gives 0, the index of
        // home mode. Index 0 alone therefore does not prove that a key was recognised.
        QTest::newRow("letter case differs: unknown") << "BORV.VTRY.App.client.Widget" << 0;
        QTest::newRow("empty: unknown") << "" << 0;
    }
    void keys()
    {
        QFETCH(QString, key);
        QFETCH(int, index);
        QCOMPARE(static_cast<int>(MiniWidgetUtils::MapKeyToIndex(key)), index);
        // The way back is checked only for real keys. An unknown key gives index 0 as well, but
        // index 0 maps to the HomeMode key and not to the unknown one.
        if (index != 0 || key.contains(QLatin1String("HomeMode"))) {
            QCOMPARE(MiniWidgetUtils::MapIndexToKey(static_cast<MINI_WIDGET_INDEX>(index)), key);
        }
    }
    void unknownIndexGivesHomeModeKey()
    {
        // 3 is the first value past the three known indexes and -1 lies below them. Both fall back
        // to the HomeMode key.
        QCOMPARE(MiniWidgetUtils::MapIndexToKey(static_cast<MINI_WIDGET_INDEX>(3)),
                 QStringLiteral("BORV.VTRY.App.HomeMode.Widget"));
        QCOMPARE(MiniWidgetUtils::MapIndexToKey(static_cast<MINI_WIDGET_INDEX>(-1)),
                 QStringLiteral("BORV.VTRY.App.HomeMode.Widget"));
    }

    void interfaceNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("lanPorts");
        QTest::addColumn<QString>("name");
        // The count of LAN ports decides whether a LAN name carries a number: from two ports on it
        // does, with 1 or 0 it does not. The number is the digit in the id plus one, so eth1 is
        // "LAN 2".
        QTest::newRow("one LAN port: no number") << "eth0" << 1 << "LAN";
        QTest::newRow("no LAN port count") << "eth1" << 0 << "LAN";
        QTest::newRow("two LAN ports") << "eth1" << 2 << "LAN 2";
        // What follows the dot is dropped before the number is read, so eth0.100 is "LAN 1" and
        // not a port 101.
        QTest::newRow("VLAN suffix ignored") << "eth0.100" << 2 << "LAN 1";
        QTest::newRow("VLAN suffix, one port") << "eth0.100" << 1 << "LAN";
        // The ovs_ form ignores the port count, unlike plain eth names: one port still gives "LAN
        // 1".
        QTest::newRow("ovs LAN numbered whatever the count") << "ovs_eth0" << 1 << "LAN 1";
        QTest::newRow("bond") << "bond0" << 1 << "Bond 1";
        QTest::newRow("ovs bond") << "ovs_bond1" << 1 << "Bond 2";
        QTest::newRow("wireless") << "wlan0" << 1 << "Wireless 1";
        QTest::newRow("guest wireless") << "gwlan0" << 1 << "Guest Network 1";
        QTest::newRow("bridge") << "br0" << 2 << "LAN";
        QTest::newRow("local bridge") << "lbr0" << 1 << "Wireless LAN";
        QTest::newRow("guest bridge") << "gbr0" << 1 << "Guest Network";
        // With no digits to read, the number counts as 0 and the name ends in 1.
        QTest::newRow("hotspot without digits") << "ap" << 1 << "Hotspot 1";
        QTest::newRow("usb modem") << "usbmodem0" << 1 << "Mobile";
        QTest::newRow("tun0 is the VPN") << "tun0" << 1 << "VPN";
        QTest::newRow("other tunnels unknown") << "tun1" << 1 << "(unknown) tun1";
        QTest::newRow("docker") << "docker0" << 1 << "Docker";
        QTest::newRow("docker by name part") << "vdcrvm12" << 1 << "Docker";
        // The rows for ppp sit on the edges of the ranges: 100 to 199 is Mobile, 200 to 399 is
        // VPN, and numbers outside them, such as 0 and 2000, are PPPoE.
        QTest::newRow("ppp200 VPN") << "ppp200" << 1 << "VPN";
        QTest::newRow("ppp399 VPN") << "ppp399" << 1 << "VPN";
        QTest::newRow("ppp100 mobile") << "ppp100" << 1 << "Mobile";
        QTest::newRow("ppp199 mobile") << "ppp199" << 1 << "Mobile";
        QTest::newRow("ppp0 PPPoE") << "ppp0" << 1 << "PPPoE";
        QTest::newRow("ppp2000 PPPoE") << "ppp2000" << 1 << "PPPoE";
        QTest::newRow("pppoe") << "pppoe" << 1 << "PPPoE";
        // The "6in4-" prefix is taken off, the rest is named as usual and "(Tunnel)" is added at
        // the end. 6in4-eth0 with two ports becomes eth0, then "LAN 1", then "LAN 1(Tunnel)".
        QTest::newRow("6in4 tunnel over LAN") << "6in4-eth0" << 2 << "LAN 1(Tunnel)";
        QTest::newRow("6in4 tunnel, one port") << "6in4-eth0" << 1 << "LAN(Tunnel)";
        // Prefixes are removed one by one, each adding its own "(Tunnel)", so two prefixes before
        // eth1 give "LAN 2" and two suffixes.
        QTest::newRow("tunnel in a tunnel") << "6in4-6in4-eth1" << 2 << "LAN 2(Tunnel)(Tunnel)";
        QTest::newRow("docker in a tunnel") << "6in4-docker0" << 1 << "Docker(Tunnel)";
        // A server may send any depth: it is read in a loop, in time linear in the id.
        QTest::newRow("200000 tunnels deep") << QString(QStringLiteral("6in4-").repeated(200000) + "eth0") << 2
                                             << QString(QStringLiteral("LAN 1") +
                                                        QStringLiteral("(Tunnel)").repeated(200000));
        // An id that fits no rule stays readable after "(unknown) ". The empty id follows the same
        // rule, which leaves the trailing space in the next row's text.
        QTest::newRow("unknown prefix") << "sit0" << 1 << "(unknown) sit0";
        QTest::newRow("empty id") << "" << 1 << "(unknown) ";
    }
    void interfaceNames()
    {
        QFETCH(QString, id);
        QFETCH(int, lanPorts);
        QFETCH(QString, name);
        QCOMPARE(MiniWidgetUtils::NetId2String(id, lanPorts), name);
    }
    void noPanelNoLookups()
    {
        // These tests build no desktop panel, so both lookups have nothing to ask and must answer
        // with their defaults: an empty name and false.
        QCOMPARE(MiniWidgetUtils::GetCurNetIfName(), QString());
        QVERIFY(!MiniWidgetUtils::IsShowTaskbarResourceMonitor());
    }

    void frameButtons()
    {
        // The braces matter: with round brackets, TestFrame frame(QString()) would declare a
        // function instead of making an object.
        TestFrame frame{QString()};
        MiniWidgetHeader *header = frame.GetHeader();
        // Without an icon of its own, the header's icon (styled by the frame's sheet) is the info icon.
        QCOMPARE(header->GetIconButton()->objectName(), QStringLiteral("MiniWidgetIcon"));
        QVERIFY(frame.styleSheet().contains(QLatin1String("info_icon.png")));
        // The close button is not among the flags, yet the layout checks below expect it as the
        // last item. The added buttons are placed before it.
        header->AddBtns(MINI_WIDGET_BTN_MINIMIZE | MINI_WIDGET_BTN_MAXIMIZE);
        auto *layout = qobject_cast<QHBoxLayout *>(header->layout());
        QVERIFY(layout);
        const int count = layout->count();
        // Counted from the end, so the checks do not depend on how many items stand before the
        // buttons: minimise, maximise, close are the last three.
        QCOMPARE(layout->itemAt(count - 3)->widget(), header->GetBtn(MINI_WIDGET_BTN_MINIMIZE));
        QCOMPARE(layout->itemAt(count - 2)->widget(), header->GetBtn(MINI_WIDGET_BTN_MAXIMIZE));
        QCOMPARE(layout->itemAt(count - 1)->widget(), header->GetBtn(MINI_WIDGET_BTN_CLOSE));
        // A maximise button starts checked and a minimise button unchecked, which is a widget
        // shown in full.
        QVERIFY(header->IsBtnChecked(MINI_WIDGET_BTN_MAXIMIZE));
        QVERIFY(!header->IsBtnChecked(MINI_WIDGET_BTN_MINIMIZE));

        QSignalSpy toggled(&frame, &DesktopMiniWidget::SigBtnTogged);
        // A change made in code has to come out of the frame as its own signal, once, with the
        // button's flag as the first argument. Code that sets a button therefore runs the same
        // handlers as a click that toggles it.
        header->SetBtnChecked(MINI_WIDGET_BTN_MAXIMIZE, false);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.first().first().toInt(), int(MINI_WIDGET_BTN_MAXIMIZE));

        QSignalSpy closed(&frame, &DesktopMiniWidget::SigBtnClosed);
        // Press and release are sent separately, since a plain click could not show which of the
        // two closes the widget.
        QTest::mousePress(header->GetBtn(MINI_WIDGET_BTN_CLOSE), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);  // on the press, before any release
        QTest::mouseRelease(header->GetBtn(MINI_WIDGET_BTN_CLOSE), Qt::LeftButton);
    }
    void frameWithoutButtonIgnoresIt()
    {
        TestFrame frame(QStringLiteral(":/Desktop/images/%x/icon_home_mode.png"));
        QSignalSpy toggled(&frame, &DesktopMiniWidget::SigBtnTogged);
        // AddBtns was not called, so the header has no maximise button. Setting it must emit
        // nothing, and asking for its state must answer false.
        frame.GetHeader()->SetBtnChecked(MINI_WIDGET_BTN_MAXIMIZE, false);
        QCOMPARE(toggled.count(), 0);
        QVERIFY(!frame.GetHeader()->IsBtnChecked(MINI_WIDGET_BTN_MAXIMIZE));
        frame.show();
        frame.hide();
        frame.show();
        // Two showings give two loads. The hiding between them adds none.
        QCOMPARE(frame.loads, 2);
    }

    // A widget loaded when made is not loaded again by its first showing, only by the later ones.
    void showingLoads_data()
    {
        QTest::addColumn<bool>("loadedWhenMade");
        QTest::addColumn<int>("afterFirstShow");
        QTest::addColumn<int>("afterSecondShow");
        QTest::newRow("loaded at each showing") << false << 1 << 2;
        // The mark is used up by the first showing: the count stays at 0 there and the second
        // showing brings it to 1. Without the mark the same steps count 1 and 2.
        QTest::newRow("loaded when made") << true << 0 << 1;
    }
    void showingLoads()
    {
        QFETCH(bool, loadedWhenMade);
        QFETCH(int, afterFirstShow);
        QFETCH(int, afterSecondShow);
        TestFrame frame(QStringLiteral(":/Desktop/images/%x/icon_home_mode.png"), loadedWhenMade);
        frame.show();
        QCOMPARE(frame.loads, afterFirstShow);
        frame.hide();
        // Hiding leaves the count alone, so a later difference can come only from the next
        // showing.
        QCOMPARE(frame.loads, afterFirstShow);
        frame.show();
        QCOMPARE(frame.loads, afterSecondShow);
    }
    // The home mode widget is filled when made and kept current by the information's updates:
    // first shown after an update, it shows what one filled again at its showing shows.
    void homeModeCurrentWhenFirstShown()
    {
        // The information starts as off for reason 1 and is then changed to on for reason 4, so a
        // widget that missed the update would still show the old texts.
        Json::Value before;
        before["on"] = false;
        before["reason"] = 1;
        // Hands the reply straight to the store's callback, as if a request had succeeded, so the
        // test needs no server.
        GlobalStore::GetHomeModeInfo()->LoadCallback(true, before, Json::Value(),
                                                     QSharedPointer<Destructible>());
        HomeModeMiniWidget widget(nullptr);
        HomeModeMiniWidget reference(nullptr);
        // The signal serves as a counter of fills. The spy is attached after the constructor has
        // run, so the fill done there is not counted.
        QSignalSpy filled(&widget, &HomeModeMiniWidget::SigSizeHintUpdated);
        Json::Value after;
        after["on"] = true;
        after["reason"] = 4;
        GlobalStore::GetHomeModeInfo()->LoadCallback(true, after, Json::Value(),
                                                     QSharedPointer<Destructible>());
        // Taken before the first showing. The number of signals one update causes is left open;
        // what matters is that the showing adds none.
        const int updates = filled.count();
        QVERIFY(updates > 0);
        widget.show();
        QCOMPARE(filled.count(), updates);  // the showing did not fill it again
        reference.show();
        // Filled by hand after its showing, this widget gives the texts that a fresh fill
        // produces, and the other widget must match them.
        reference.SlotUpdateUi();
        QVERIFY(widget.IsOn());
        for (const auto &pair : {qMakePair(widget.GetReasonCaption(), reference.GetReasonCaption()),
                                 qMakePair(widget.GetReasonValue(), reference.GetReasonValue()),
                                 qMakePair(widget.GetTimeCaption(), reference.GetTimeCaption()),
                                 qMakePair(widget.GetTimeValue(), reference.GetTimeValue()),
                                 qMakePair(widget.GetDevNameValue(), reference.GetDevNameValue())}) {
            QCOMPARE(pair.first->text(), pair.second->text());
        }
        QCOMPARE(widget.GetSwitch()->IsOn(), reference.GetSwitch()->IsOn());
        // The first showing used up the mark set when the widget was made, so this second one
        // loads and adds exactly one fill.
        widget.hide();
        widget.show();
        QCOMPARE(filled.count(), updates + 1);  // later showings fill it again
    }

    void homeModeRows_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("reasonCaption");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("timeCaption");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("devices");
        const qint64 tomorrow = Us(QDateTime(QDate(2026, 3, 11), QTime(7, 30), Qt::UTC));
        const qint64 today = Us(QDateTime(QDate(2026, 3, 10), QTime(18, 5), Qt::UTC));
        // While home mode is on, the first caption says what enabled it and the second says when
        // it will be disabled. When it is off the two words swap, as the next row shows.
        QTest::newRow("on by schedule, next switch tomorrow")
            << QString(R"({"on": true, "reason": 4, "mode_schedule_on": true, "mode_schedule_next_time": %1})")
                   .arg(tomorrow)
            << "Enabled by" << "Schedule" << "Disabled time" << "Tomorrow 07:30" << "--";
        // A one-time switch is enough to show the next time, without mode_schedule_on.
        QTest::newRow("one-time switch today")
            << QString(R"({"on": false, "reason": 1, "onetime_enable_on": true, "mode_schedule_next_time": %1})")
                   .arg(today)
            << "Disabled by" << "Manual" << "Enabled time" << "Today 18:05" << "--";
        // A time alone is not shown: with neither a schedule nor a one-time switch on, the row
        // reads "--" although the reply carries 18:05.
        QTest::newRow("off, no active schedule but a time")
            << QString(R"({"on": false, "reason": 2, "mode_schedule_next_time": %1})").arg(today) << "Disabled by"
            << "Geofence" << "Enabled time" << "--" << "--";
        // A next time of -1 means there is none. Read as a moment, it would show a date at the end
        // of 1969.
        QTest::newRow("schedule on, no next time")
            << R"({"on": true, "reason": 3, "mode_schedule_on": true, "mode_schedule_next_time": -1})"
            << "Enabled by" << "Action Rule" << "Disabled time" << "--" << "--";
        // Members of the wrong type count as absent: the text "yes" is not true, so the mode reads
        // as off, and the object in geo_mobiles gives no devices. Reason 9 has no text, so its
        // value is empty.
        QTest::newRow("unknown reason, members of other types")
            << R"({"on": "yes", "reason": 9, "mode_schedule_on": "1", "mode_schedule_next_time": "x",
                  "geo_mobiles": {"name": "x"}})"
            << "Disabled by" << "" << "Enabled time" << "--" << "--";
    }
    void homeModeRows()
    {
        QFETCH(QString, json);
        QFETCH(QString, reasonCaption);
        QFETCH(QString, reason);
        QFETCH(QString, timeCaption);
        QFETCH(QString, time);
        QFETCH(QString, devices);
        Json::Value info;
        QVERIFY(Json::Reader().parse(json.toStdString(), info));
        // The store is filled before the widget is made, so the widget finds this row's reply and
        // not that of the row before.
        GlobalStore::GetHomeModeInfo()->LoadCallback(true, info, Json::Value(), QSharedPointer<Destructible>());
        HomeModeMiniWidget widget(nullptr);
        widget.SlotUpdateUi();
        // A change of language words the values again, not back to a blank.
        for (const bool retranslated : {false, true}) {
            // The first pass checks the texts as filled, the second the same texts after a
            // retranslation, which must fill in the values again and not just the captions.
            if (retranslated) {
                widget.RetranslateUi();
            }
            QCOMPARE(widget.GetReasonCaption()->text(), reasonCaption);
            QCOMPARE(widget.GetReasonValue()->text(), reason);
            QCOMPARE(widget.GetTimeCaption()->text(), timeCaption);
            QCOMPARE(widget.GetTimeValue()->text(), time);
            QCOMPARE(widget.GetDevNameValue()->text(), devices);
            // The switch follows the same "on" member as the caption, so its expected state is
            // read from the caption and needs no column of its own.
            QCOMPARE(widget.GetSwitch()->IsOn(), reasonCaption == QLatin1String("Enabled by"));
        }
    }
    void deviceLinks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "" << "--";
        // The name comes from a device and goes into rich text, so its markup is escaped: <phone>
        // becomes &lt;phone&gt; and is shown as typed.
        QTest::newRow("one: its name, escaped") << 1 << "Ana's <phone>" << "Ana's &lt;phone&gt;";
        // From two devices on, the name would be only one of several, so the link gives the count
        // and the name is not used.
        QTest::newRow("three: the count") << 3 << "Ana" << "3 devices";
    }
    void deviceLinks()
    {
        QFETCH(int, count);
        QFETCH(QString, name);
        QFETCH(QString, text);
        const QString link = HomeModeUtils::GetDevNameHyperLinkText(count, name);
        // With no device the result is plain text without a link, so it is compared whole and the
        // checks of the anchor are left out.
        if (count == 0) {
            QCOMPARE(link, text);
            return;
        }
        QVERIFY(link.startsWith(QLatin1String("<a href=\"HomeModeOverview\"")));
        // The closing bracket of the opening tag and the end tag are part of the search, so the
        // text must be the whole content of the link and not just occur in it.
        QVERIFY2(link.contains(QLatin1Char('>') + text + QLatin1String("</a>")), qPrintable(link));
    }
    void reasonTexts_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "None";
        QTest::newRow("manual") << 1 << "Manual";
        QTest::newRow("geofence") << 2 << "Geofence";
        QTest::newRow("action rule") << 3 << "Action Rule";
        QTest::newRow("schedule") << 4 << "Schedule";
        // Reasons 4 and 5 share one text: a user sees no difference between a schedule and a
        // one-time switch.
        QTest::newRow("one-time switch") << 5 << "Schedule";
        // 6 is the first value past the known reasons 0 to 5. It and negative values give an empty
        // text, not the "None" of reason 0.
        QTest::newRow("past the table") << 6 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void reasonTexts()
    {
        QFETCH(int, reason);
        QFETCH(QString, text);
        QCOMPARE(HomeModeUtils::GetReasonString(reason), text);
    }

    void mobileOsTexts_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<QString>("text");
        QTest::newRow("iOS") << 1 << "iOS";
        QTest::newRow("Android") << 2 << "Android";
        // 0 is what a missing number reads as. It gets the same text as unknown and negative
        // values.
        QTest::newRow("absent") << 0 << "Others";
        QTest::newRow("unknown") << 3 << "Others";
        QTest::newRow("negative") << -2 << "Others";
    }
    void mobileOsTexts()
    {
        QFETCH(int, os);
        QFETCH(QString, text);
        QCOMPARE(HomeModeUtils::GetMobileOsString(os), text);
    }

    // "Now" is 2026-03-10 12:00 in the server's zone (UTC here).
    void nextSwitchTimes_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("keep24Hour");
        QTest::addColumn<QString>("text");
        const QDateTime today(QDate(2026, 3, 10), QTime(19, 30), Qt::UTC);
        const QDateTime tomorrow(QDate(2026, 3, 11), QTime(7, 30), Qt::UTC);
        const QDateTime later(QDate(2026, 3, 14), QTime(19, 30), Qt::UTC);
        QTest::newRow("today, 24 hours") << today << "H:i" << false << "Today 19:30";
        QTest::newRow("today, 12 hours") << today << "h:i a" << false << "Today 07:30 pm";
        // keep24Hour wins over the server's format, so 19:30 stays 19:30 where the row above gives
        // 07:30 pm.
        QTest::newRow("today, 12-hour server, 24 asked") << today << "h:i a" << true << "Today 19:30";
        QTest::newRow("tomorrow, 24 hours") << tomorrow << "H:i" << false << "Tomorrow 07:30";
        QTest::newRow("tomorrow, 12 hours") << tomorrow << "h:i a" << false << "Tomorrow 07:30 am";
        QTest::newRow("later, 24 hours") << later << "H:i" << false << "2026/03/14 19:30";
        QTest::newRow("later, 12 hours") << later << "h:i a" << false << "2026/03/14 07:30 pm";
        // The same month and day of another year is not today.
        QTest::newRow("a year on") << today.addYears(1) << "H:i" << false << "2027/03/10 19:30";
        // A past day gets its full date: there are words for today and tomorrow, but none for
        // yesterday.
        QTest::newRow("yesterday") << today.addDays(-1) << "H:i" << false << "2026/03/09 19:30";
    }
    void nextSwitchTimes()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, format);
        QFETCH(bool, keep24Hour);
        QFETCH(QString, text);
        m_clock.timeFormat = format;
        // The argument is in microseconds. The extra 999 lie below a millisecond and must be
        // dropped without changing the text.
        const QString got = HomeModeUtils::GetNextSwitchTime(when.toMSecsSinceEpoch() * 1000 + 999, keep24Hour);
        // Cleared before the comparison, because a failing QCOMPARE returns at once and would
        // leave this row's format in the shared clock for later tests.
        m_clock.timeFormat.clear();
        QCOMPARE(got, text);
    }

    void mapLanguages_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("region");
        QTest::newRow("English") << "enu" << "en" << "us";
        QTest::newRow("traditional Chinese") << "cht" << "zh-TW" << "tw";
        QTest::newRow("Brazilian") << "ptb" << "pt-BR" << "br";
        QTest::newRow("Portuguese") << "ptg" << "pt-PT" << "pt";
        // The region cannot be derived from the language: Danish is "da" but its region is "dk",
        // so the two are looked up as separate columns.
        QTest::newRow("Danish: region differs") << "dan" << "da" << "dk";
        QTest::newRow("Czech") << "csy" << "cs" << "cz";
        // A code without a row falls back to English and the US, as do the empty code and one in
        // capitals.
        QTest::newRow("no row") << "xyz" << "en" << "us";
        QTest::newRow("empty") << "" << "en" << "us";
        QTest::newRow("case matters") << "PTG" << "en" << "us";
    }
    void mapLanguages()
    {
        QFETCH(QString, client);
        QFETCH(QString, lang);
        QFETCH(QString, region);
        QCOMPARE(HomeModeUtils::GetGoogleMapsLang(client), lang);
        QCOMPARE(HomeModeUtils::GetGoogleMapsRegion(client), region);
    }

    void homeModeRevertOnlyForHost()
    {
        HomeModeMiniWidget widget(nullptr);
        // The opposite of the current state is sent below, so a widget that acted on the signal
        // would visibly change.
        const bool before = widget.GetSwitch()->IsOn();
        // The first argument tells which system the signal is about. 5 is not the host, so the
        // switch must stay as it is; the same signal with 0 then moves it.
        emit GlobalStore::GetHomeModeInfo()->SigRevertSwitch(5, !before);
        QCOMPARE(widget.GetSwitch()->IsOn(), before);
        emit GlobalStore::GetHomeModeInfo()->SigRevertSwitch(0, !before);
        QCOMPARE(widget.GetSwitch()->IsOn(), !before);
    }
    void homeModeSwitchNeedsRight()
    {
        // Set before the widget is made, so that the widget finds a user without rights when it
        // sets up its switch. The value stays in the shared global information after this test.
        GlobalStore::GetGlobalInfo()->SetUserPriv(PRIV_AUTH_FLAG(0));
        HomeModeMiniWidget widget(nullptr);
        QVERIFY(!widget.GetSwitch()->isEnabled());
    }

    void loginTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("just now") << qint64(0) << "00:00:00";
        // A login time an hour ahead, as clocks that disagree can produce, is shown as zero and
        // not as a negative time.
        QTest::newRow("in the future") << qint64(-3600) << "00:00:00";
        // 3725 seconds are 3600 + 2 * 60 + 5, shown as 01:02:05.
        QTest::newRow("an hour, two minutes, five seconds") << qint64(3725) << "01:02:05";
        // 360000 / 3600 is 100: hours have at least two digits, grow beyond that, and are not
        // turned into days.
        QTest::newRow("100 hours") << qint64(360000) << "100:00:00";
        QTest::newRow("hours do not wrap") << qint64(123 * 3600 + 4 * 60 + 5) << "123:04:05";
    }
    void loginTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The login time is set back from the same fixed clock the row reads, so the difference is
        // exact however long the test takes.
        ClientStatusRow row(nullptr, 1, "u", "ip", "t", FixedClock::Now().addSecs(-secondsAgo));
        QCOMPARE(row.GetTimeText(), text);
    }

    // However narrow the panel, the client's name, its type and the time stand side by side:
    // no text is drawn over the next column (the name and type are elided).
    void clientRowColumnsNeverOverlap_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("the panel's row") << 226;
        QTest::newRow("narrow") << 170;
        QTest::newRow("wide") << 400;
    }
    void clientRowColumnsNeverOverlap()
    {
        QFETCH(int, width);
        // Both texts are too long for the narrow widths, so the name and the type have to give way
        // while the time must not.
        ClientStatusRow row(nullptr, 1, "administrator-on-duty", "ip", "Vazero Zoviel Desktop Client",
                            FixedClock::Now().addSecs(-58));
        row.resize(width, 24);
        row.show();
        // The layout places the children when the row is shown, so their geometry is read after
        // the window has appeared.
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QList<QWidget *> columns;
        for (QLabel *label : row.findChildren<QLabel *>()) {
            columns << label;
        }
        columns << row.GetKillButton();
        // findChildren gives the order of creation, which need not be the order on screen. Sorted
        // by left edge, neighbours in the list are neighbours in the row.
        std::sort(columns.begin(), columns.end(),
                  [](QWidget *a, QWidget *b) { return a->geometry().left() < b->geometry().left(); });
        // Three labels (name, type, time) and the kill button. Another label in the row would
        // shift the index used for the time below.
        QCOMPARE(columns.size(), 4);
        for (int i = 1; i < columns.size(); ++i) {
            // QRect::right() is left + width - 1. A column at 0 with width 50 ends at 49, so a
            // neighbour at 50 passes and one at 49 fails.
            QVERIFY2(columns[i - 1]->geometry().right() < columns[i]->geometry().left(),
                     qPrintable(QStringLiteral("column %1 runs into column %2").arg(i - 1).arg(i)));
        }
        // The time is whole.
        auto *time = qobject_cast<QLabel *>(columns[2]);
        QVERIFY(time);
        // The label must be at least as wide as its text in its own font, or the end of the time
        // would be cut off.
        QVERIFY(time->width() >= time->fontMetrics().horizontalAdvance(time->text()));
    }

    void clientPaging_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("down");
        QTest::newRow("none") << 0 << false;
        // Four rows fit into the view, so the fifth is the first that gives the down arrow
        // something to do.
        QTest::newRow("four") << 4 << false;
        QTest::newRow("five") << 5 << true;
    }
    void clientPaging()
    {
        QFETCH(int, rows);
        QFETCH(bool, down);
        ClientStatusMiniWidget widget(nullptr);
        QList<Json::Value> values;
        for (int i = 0; i < rows; ++i) {
            values << LoginRecord(i + 1, "user", 0, Us(FixedClock::Now()));
        }
        // Calls the slot that handles a loaded store directly, with the widget's own store as the
        // sender, so no request is made.
        widget.SlotClientStoreLoaded(widget.GetStore(), Records(values));
        // A row is made for each record, also for those outside the view. Paging hides and shows
        // rows and does not rebuild them.
        QCOMPARE(widget.GetRows().size(), rows);
        QVERIFY(!widget.GetUpArrow()->isEnabled());
        QCOMPARE(widget.GetDownArrow()->isEnabled(), down);
        // The height is the same for 0, 4 and 5 rows, so the panel does not jump when clients come
        // and go.
        QCOMPARE(widget.sizeHint().height(), 175);
        if (!down) {
            return;
        }
        // With five rows and a view of four, one step moves the start to 1 and shows rows 1 to 4.
        // That is the end of the list, so the down arrow goes off and the up arrow comes on.
        widget.SlotShowListDownward();
        QCOMPARE(widget.GetViewRowStart(), 1);
        QVERIFY(widget.GetUpArrow()->isEnabled());
        QVERIFY(!widget.GetDownArrow()->isEnabled());
        QVERIFY(widget.GetRows().at(0)->isHidden());
        for (int i = 1; i < 5; ++i) {
            QVERIFY(!widget.GetRows().at(i)->isHidden());
        }
        widget.SlotShowListUpward();
        widget.SlotShowListUpward();  // past the top stays at the first row
        QCOMPARE(widget.GetViewRowStart(), 0);
    }
    void clientTexts()
    {
        ClientStatusMiniWidget widget(nullptr);
        widget.SlotClientStoreLoaded(
            widget.GetStore(),
            Records({LoginRecord(7, "admin", 7, Us(FixedClock::Now().addSecs(-61)), true),
                     LoginRecord(8, "ana", 0, Us(FixedClock::Now()), false, true), LoginRecord(9, "bob", 42, 0)}));
        // The first record has the "me" flag, which adds "(Me)" to the type. The dual
        // authorisation of the second one is added to the user's name instead.
        QCOMPARE(widget.GetRows().at(0)->GetTypeText(), QStringLiteral("Vazero Zovudo (Me)"));
        QCOMPARE(widget.GetRows().at(0)->GetTimeText(), QStringLiteral("00:01:01"));
        QCOMPARE(widget.GetRows().at(1)->GetUserText(), QStringLiteral("ana (Dual Authorization)"));
        QCOMPARE(widget.GetRows().at(1)->GetTypeText(), QStringLiteral("Web Client"));
        // 42 is no known client type. The text stays empty and the row is still there.
        QCOMPARE(widget.GetRows().at(2)->GetTypeText(), QString());
    }
    void killAsksFirst_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("question");
        // Which question is asked depends on the user name, not on the record's "me" flag:
        // killAsksFirst leaves that flag false in these rows.
        const QString own = QStringLiteral("Are you sure you want to kill your own connection?");
        QTest::newRow("own account") << "admin" << false << own;
        // The row reads "admin (Dual Authorization)"; the session is still the user's own.
        QTest::newRow("own account, dual authorisation") << "admin" << true << own;
        QTest::newRow("another user, named with the client")
            << "ana <x>" << false << "Are you sure you want to end the connections of ana &lt;x&gt; (Web Client)?";
        QTest::newRow("another user, dual authorisation")
            << "ana" << true << "Are you sure you want to end the connections of ana (Dual Authorization) (Web Client)?";
    }
    void killAsksFirst()
    {
        QFETCH(QString, user);
        QFETCH(bool, dual);
        QFETCH(QString, question);
        // The signed-in user, against whom the row's name is compared. It makes "admin" the own
        // account and "ana" another user.
        GlobalStore::GetGlobalInfo()->SetUserName(QStringLiteral("admin"));
        ClientStatusMiniWidget widget(nullptr);
        // The bytes of toUtf8() live until the end of this statement. LoginRecord copies them into
        // the JSON value before that, so no pointer to them is kept.
        widget.SlotClientStoreLoaded(widget.GetStore(),
                                     Records({LoginRecord(4, user.toUtf8().constData(), 0, 0, false, dual)}));
        widget.GetRows().first()->GetKillButton()->click();
        const QList<BorvMsgWidget *> boxes = VisibleChildren<BorvMsgWidget>(m_dialog);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first()->GetMsgLabel()->text().contains(question), qPrintable(boxes.first()->GetMsgLabel()->text()));
        // A request id of 0 means that no kill request is under way.
        QCOMPARE(widget.GetKillReqId(), 0);  // nothing sent before the answer
        boxes.first()->GetButton(MSG_BTN_NO)->click();
        // The box may need a turn of the event loop to go away. Waiting for it also lets the next
        // row count its boxes from zero.
        QTRY_VERIFY(VisibleChildren<BorvMsgWidget>(m_dialog).isEmpty());
        QCOMPARE(widget.GetKillReqId(), 0);
    }
    void pendingKillRefusesAnother()
    {
        // Points the connection at the local machine, so the kill request of this test is not sent
        // to another host.
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), 1, QStringLiteral("sid"), false,
                                                        QString(), QString());
        ClientStatusMiniWidget widget(nullptr);
        // A negative id names no session and is refused before a request is made.
        widget.SlotKillSession(-1);
        QCOMPARE(widget.GetKillReqId(), 0);
        widget.SlotKillSession(4);
        const int first = widget.GetKillReqId();
        QVERIFY(first != 0);
        // While the first request is pending, the call for session 5 is ignored. An unchanged id
        // shows that the first was neither replaced nor dropped.
        widget.SlotKillSession(5);
        QCOMPARE(widget.GetKillReqId(), first);
        // Ends the pending request while the widget still exists, so that no reply is left to
        // arrive after it has gone out of scope.
        AbortReq(first);
    }

    void rateTexts_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0 KB/s";
        QTest::newRow("below a megabyte") << 1023 << "1023 KB/s";
        // Rates are in kilobytes per second. The unit changes at exactly 1024, and from there on
        // the text has one decimal: 1536 / 1024 is 1.5.
        QTest::newRow("exactly a megabyte") << 1024 << "1.0 MB/s";
        QTest::newRow("one and a half") << 1536 << "1.5 MB/s";
        QTest::newRow("a gigabyte") << 1024 * 1024 << "1.0 GB/s";
        // A negative rate is not scaled and is printed as it is.
        QTest::newRow("negative (hostile)") << -5 << "-5 KB/s";
    }
    void rateTexts()
    {
        QFETCH(int, rate);
        QFETCH(QString, text);
        QCOMPARE(ResourceMonitorMiniWidget::NetIoText(rate), text);
    }
    void levels_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("level");
        // The rows stand on both sides of the limits: up to 80 is level 0, 81 to 90 is level 1,
        // and from 91 on it is level 2.
        QTest::newRow("80: blue") << 80 << 0;
        QTest::newRow("81: orange") << 81 << 1;
        QTest::newRow("90: orange") << 90 << 1;
        QTest::newRow("91: red") << 91 << 2;
    }
    void levels()
    {
        QFETCH(int, value);
        QFETCH(int, level);
        ResourceProgressBar bar(nullptr);
        bar.SetValue(value);
        QCOMPARE(bar.GetLevel(), level);
        // Qt style sheets can select on a property, so "Level" has to agree with GetLevel() for a
        // colour chosen that way to be right.
        QCOMPARE(bar.property("Level").toInt(), level);
        QCOMPARE(bar.value(), value);
    }
    void ticks_data()
    {
        QTest::addColumn<int>("largest");
        QTest::addColumn<int>("top");
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("below 100 keeps 0 to 100") << 99 << 100 << QList<int>{100, 80, 60, 40, 20, 0};
        // The top leaves a tenth of room above the largest value: 150 + 15 is 165. The ticks go in
        // steps of 50 and stop at the last one the data reaches.
        QTest::newRow("150 gives 165") << 150 << 165 << QList<int>{150, 100, 50, 0};
        QTest::newRow("1000 gives 1100")
            << 1000 << 1100 << QList<int>{1000, 800, 600, 400, 200, 0};
    }
    void ticks()
    {
        QFETCH(int, largest);
        QFETCH(int, top);
        QFETCH(QList<int>, ticks);
        NetIoChart chart(nullptr);
        chart.resize(250, 91);
        // The largest value is in the first list while the second stays at 1, so the scale must
        // come from the larger of the two.
        chart.SetHistories({{1000, 10}, {1005, largest}}, {{1000, 0}, {1005, 1}});
        // Range and ticks are worked out in ParseData(), so it has to run after the histories are
        // set and before the getters are read.
        chart.ParseData();
        QCOMPARE(chart.GetYMax(), top);
        QCOMPARE(chart.GetXMax(), 1005);
        // The time axis covers the 180 seconds up to the newest sample: 1005 - 180 is 825,
        // although the oldest sample here is from 1000.
        QCOMPARE(chart.GetXMin(), 1005 - 180);
        QCOMPARE(chart.GetTicks(), ticks);
    }
    void emptyChart()
    {
        NetIoChart chart(nullptr);
        chart.resize(250, 91);
        chart.SetHistories({}, {});
        chart.ParseData();
        // Without samples there is no newest time to count back from, so the axis runs from 0 to
        // 180 and the scale keeps its minimum of 100.
        QCOMPARE(chart.GetXMin(), 0);
        QCOMPARE(chart.GetXMax(), 180);
        QCOMPARE(chart.GetYMax(), 100);
    }
    void clipping_data()
    {
        QTest::addColumn<QList<int>>("segment");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QList<int>>("clipped");
        // Plot: x from 821 (x min + 1) to 1000, y from 0 to 100.
        QTest::newRow("inside") << QList<int>{900, 10, 950, 20} << true << QList<int>{900, 10, 950, 20};
        // The line rises 100 over 50 seconds, that is 2 per second. It reaches the top of 100
        // after 25 seconds, so its end moves to (925, 100).
        QTest::newRow("above the top") << QList<int>{900, 50, 950, 150} << true << QList<int>{900, 50, 925, 100};
        QTest::newRow("both above") << QList<int>{900, 120, 950, 150} << false << QList<int>{};
        QTest::newRow("starts before the range")
            << QList<int>{800, 0, 840, 40} << true << QList<int>{821, 21, 840, 40};
        QTest::newRow("both before") << QList<int>{700, 0, 800, 40} << false << QList<int>{};
        // This line rises 1 per second. It crosses y = 0 at x = 820, which is still before the
        // plot, so the left edge decides the cut: at 821 the line is at 1.
        QTest::newRow("below and before")
            << QList<int>{780, -40, 860, 40} << true << QList<int>{821, 1, 860, 40};
    }
    void clipping()
    {
        QFETCH(QList<int>, segment);
        QFETCH(bool, kept);
        QFETCH(QList<int>, clipped);
        NetIoChart chart(nullptr);
        chart.resize(250, 91);
        // One sample at 1000 is enough to set the plot: x min is 820, and 10 stays under the
        // minimum scale of 100.
        chart.SetHistories({{1000, 10}}, {{1000, 10}});
        chart.ParseData();
        int x1 = segment[0], y1 = segment[1], x2 = segment[2], y2 = segment[3];
        // The four numbers are passed by reference and hold the clipped segment afterwards.
        QCOMPARE(chart.CheckBoundary(x1, y1, x2, y2), kept);
        if (kept) {
            // Compared only for a segment that is kept; a rejected one has no defined result here.
            // The extra round brackets keep the macro from splitting the list at its commas.
            QCOMPARE((QList<int>{x1, y1, x2, y2}), clipped);
        }
    }

    void mergeReply_data()
    {
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<int>("cpu");
        QTest::addColumn<int>("ram");
        QTest::addColumn<QString>("histories");
        // Templates filled in steps: arg() replaces the lowest marker left. In bond0 the first
        // value is tx and the second rx; in reply the first is the time and the second the list of
        // interfaces.
        const QString bond0 = QStringLiteral(R"({"device": "bond0", "tx": %1, "rx": %2})");
        const QString reply = QStringLiteral(R"({"time": %1, "cpu": {"system_load": 3, "user_load": 4},
                                                 "memory": {"real_usage": 50}, "network": [%2]})");
        // Bytes become kilobytes, rounded to the nearest: 1535 / 1024 is just under 1.5 and gives
        // 1, while 1536 / 1024 is exactly 1.5 and gives 2. The CPU figure is the sum of both
        // loads, 3 + 4.
        QTest::newRow("kilobytes, halves up") << QStringList{reply.arg(7).arg(bond0.arg(1535).arg(1536))} << 7 << 50
                                              << "Bond 1: 7=1/2";
        // The "total" entry is the sum for the server and not an interface, so it gets no history.
        QTest::newRow("whole server only") << QStringList{reply.arg(7).arg(
                                                  R"({"device": "total", "tx": 4096, "rx": 4096})")}
                                           << 7 << 50 << "";
        // At time 200 the limit is 200 - 180 = 20. The samples at 0 and 10 are older, the one at
        // 20 is not, and two older samples may stay.
        QTest::newRow("nothing older is dropped while two older remain")
            << QStringList{reply.arg(0).arg(bond0.arg(1024).arg(0)), reply.arg(10).arg(bond0.arg(2048).arg(0)),
                           reply.arg(20).arg(bond0.arg(3072).arg(0)), reply.arg(200).arg(bond0.arg(4096).arg(0))}
            << 7 << 50 << "Bond 1: 0=1/0 10=2/0 20=3/0 200=4/0";
        // At time 205 the limit moves to 25, so 0, 10 and 20 are older. That is one too many, and
        // the oldest goes.
        QTest::newRow("the third older sample is dropped")
            << QStringList{reply.arg(0).arg(bond0.arg(1024).arg(0)), reply.arg(10).arg(bond0.arg(2048).arg(0)),
                           reply.arg(20).arg(bond0.arg(3072).arg(0)), reply.arg(200).arg(bond0.arg(4096).arg(0)),
                           reply.arg(205).arg(bond0.arg(5120).arg(9216))}
            << 7 << 50 << "Bond 1: 10=2/0 20=3/0 200=4/0 205=5/9";
        // The second reply names bond0 alone. Bond 2 gets no sample for time 10, but its earlier
        // one stays.
        QTest::newRow("an interface missing from a reply keeps its list")
            << QStringList{reply.arg(5).arg(bond0.arg(1024).arg(1024) +
                                            QStringLiteral(R"(, {"device": "bond1", "tx": 2048, "rx": 0})")),
                           reply.arg(10).arg(bond0.arg(0).arg(0))}
            << 7 << 50 << "Bond 1: 5=1/1 10=0/0\nBond 2: 5=2/0";
        // Members of another type, out of range or missing count as 0 (an empty id is a name too).
        QTest::newRow("hostile members")
            << QStringList{R"({"time": "5", "cpu": {"system_load": "3", "user_load": 2147483647},
                               "memory": [50], "network": [{"tx": -1, "rx": 1e30}, 7, {"device": 3, "tx": 2048}]})"}
            << 2147483647 << 0 << "%EMPTY%: 0=0/0 0=0/0 0=2/0";
        // The two loads add up to 4294967294, more than an int holds. The sum must stop at
        // 2147483647 and not wrap to a negative figure.
        QTest::newRow("loads that overflow are clamped")
            << QStringList{R"({"cpu": {"system_load": 2147483647, "user_load": 2147483647}})"} << 2147483647 << 0
            << "";
        // The largest unsigned 64-bit number is still about 1.8e16 after the division by 1024, so
        // it is clamped to the largest int.
        QTest::newRow("rates beyond int are clamped")
            << QStringList{reply.arg(1).arg(bond0.arg(QStringLiteral("18446744073709551615")).arg(0))} << 7 << 50
            << "Bond 1: 1=2147483647/0";
        // "network" is an object here and not an array, so its members are not taken for
        // interfaces. The missing CPU and memory members read as 0.
        QTest::newRow("no network array") << QStringList{R"({"time": 3, "network": {"device": "bond0"}})"} << 0 << 0
                                          << "";
    }
    void mergeReply()
    {
        QFETCH(QStringList, replies);
        // One usage collects the replies of a row in turn, as the histories depend on what earlier
        // replies left.
        ResourceUsageInfo usage;
        for (const QString &text : replies) {
            Json::Value data;
            // Parse() returns 0 on success, so a typing error in a row's JSON fails here and not
            // as a puzzling figure further down.
            QCOMPARE(VTRYJson::Parse(text.toStdString(), data), 0);
            ResourceMeasureWorker::MergeReply(usage, data);
        }
        QTEST(usage.cpuUsed, "cpu");
        QCOMPARE(usage.cpuTotal, 100);
        QTEST(usage.ramUsed, "ram");
        QFETCH(QString, histories);
        // %EMPTY% stands for the name an empty id gets. It is put in here from NetId2String, so
        // the expected text follows whatever that function returns.
        QCOMPARE(HistoryText(usage), histories.replace(QStringLiteral("%EMPTY%"), MiniWidgetUtils::NetId2String(QString())));
    }
    void historySettles()
    {
        // One reply every 5 seconds: the last 180 seconds plus two older samples stay.
        ResourceUsageInfo usage;
        // The last reply is at 1000, so the limit is 820. From 820 to 1000 in steps of 5 there are
        // 37 samples, and the two older ones at 810 and 815 make 39.
        for (int time = 0; time <= 1000; time += 5) {
            ResourceMeasureWorker::MergeReply(usage, UsageReply(time, 1, 1, {{"bond0", 1024, 2048}}));
        }
        const QList<QPair<int, int>> tx = usage.tx.value(QStringLiteral("Bond 1"));
        QCOMPARE(tx.size(), 39);
        QCOMPARE(tx.first().first, 1000 - 190);
        QCOMPARE(tx.last().first, 1000);
        QCOMPARE(usage.rx.value(QStringLiteral("Bond 1")).size(), 39);
    }
    void workerBeforeAndAfterMeasuring()
    {
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        // Empties what earlier tests may have left in the shared worker, so the first query finds
        // no history.
        worker->Stop();
        int figures[4] = {-1, -1, -1, -1};
        int send = -1;
        int receive = -1;
        // A name without a history must set both values to 0. They start at -1, so a call that
        // wrote nothing would be noticed.
        worker->GetLastNetIo(QStringLiteral("Bond 1"), send, receive);
        QCOMPARE(send, 0);
        QCOMPARE(receive, 0);
        QSignalSpy measured(worker, &ResourceMeasureWorker::SigResourceUsageMeasured);
        // Feeds a reply straight into the worker, with no request. The signal is expected before
        // the call returns, so its count can be checked at once.
        worker->Measured(UsageReply(5, 30, 40, {{"bond0", 3072, 1024}}));
        QCOMPARE(measured.count(), 1);
        worker->GetLastNetIo(QStringLiteral("Bond 1"), send, receive);
        QCOMPARE(send, 3);
        QCOMPARE(receive, 1);
        // Stop empties the histories but keeps the figures.
        worker->Stop();
        QVERIFY(worker->GetNetTxMap()->isEmpty());
        QVERIFY(worker->GetNetRxMap()->isEmpty());
        worker->GetLastCpuRam(figures[0], figures[1], figures[2], figures[3]);
        // The order is CPU used, CPU total, RAM used, RAM total. The figures from before Stop()
        // are still there.
        QCOMPARE(QList<int>(std::begin(figures), std::end(figures)), (QList<int>{30, 100, 40, 100}));
    }

    void monitorFollowsSamples()
    {
        // The widget is made before the samples arrive, as it learns of them through the worker's
        // signal.
        ResourceMonitorMiniWidget widget(nullptr);
        ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
        worker->Measured(UsageReply(1000, 91, 85, {}));
        QCOMPARE(widget.GetCpuBar()->GetLevel(), 2);
        QCOMPARE(widget.GetRamBar()->GetLevel(), 1);
        QCOMPARE(widget.GetCpuPercentLabel()->text(), QStringLiteral("91%"));
        QCOMPARE(widget.GetCurNetIfName(), QString());  // no interface named yet: menu stays empty

        // The reply lists bond1 first, but the histories are kept by display name in key order, so
        // "Bond 1", which is bond0, is the one selected.
        worker->Measured(UsageReply(1000, 91, 85, {{"bond1", 1024, 2048}, {"bond0", 0, 0}}));
        QCOMPARE(widget.GetCurNetIfName(), QStringLiteral("Bond 1"));  // the first in key order
        // 1536 * 1024 bytes are 1536 KB, shown as 1.5 MB/s, but for the interface that is not
        // selected. The labels must show the 7 KB/s of bond0.
        worker->Measured(UsageReply(1005, 91, 85, {{"bond1", 1536 * 1024, 0}, {"bond0", 7 * 1024, 8 * 1024}}));
        QCOMPARE(widget.GetCurNetIfName(), QStringLiteral("Bond 1"));
        QCOMPARE(widget.GetSendLabel()->text(), QStringLiteral("7 KB/s"));
        // Choosing another interface rewrites the labels from the samples already there, without
        // waiting for the next reply.
        widget.GetNetIfButton()->SlotUpdateText(QStringLiteral("Bond 2"));
        QCOMPARE(widget.GetSendLabel()->text(), QStringLiteral("1.5 MB/s"));
        QCOMPARE(widget.GetReceiveLabel()->text(), QStringLiteral("0 KB/s"));
        // The worker outlives the widget, so its histories are emptied for the tests that follow.
        worker->Stop();
    }
    void monitorButtons()
    {
        ResourceMonitorMiniWidget widget(nullptr);
        widget.show();
        QVERIFY(widget.IsMaximized());
        // Leaving the maximised state hides the chart and keeps the rest of the widget on screen,
        // whereas minimising below hides the whole widget.
        widget.SetMaximized(false);
        QVERIFY(widget.GetChart()->isHidden());
        QVERIFY(widget.isVisible());
        widget.SetMinimized(true);
        QVERIFY(widget.isHidden());
        QVERIFY(widget.IsMinimized());
    }
};

// Makes the QApplication that widgets need and runs the class. The moc file included after it
// holds the meta-object through which Qt Test finds the slots, needed here because the class is
// declared in a source file.
QTEST_MAIN(TestMiniWidgets)
#include "tst_MiniWidgets.moc"
