// The rules of the live view's output panels, alerts, analytics and joystick without a window:
// outputs listed and found by port index (ports numbered from 1, with gaps, an e-map port
// filter), the request forms for cameras and I/O modules and the status reply, the audio-output
// allowance, the advanced setting's typed defaults, the preview queue (bounds, I/O port bits,
// ignored kinds, the oldest dropped), the analytics tasks of a layout, alert messages, trigger
// batches per server, the stick's keys and the preset buttons.
#include <QtTest>

#include "apps/liveview/LiveviewAlertUtils.h"
#include "apps/liveview/LiveviewJoystickUtils.h"
#include "apps/liveview/LiveviewOutputUtils.h"
#include "core/VTRYJson.h"

namespace {

// Hands back whatever the parse left in the value and examines no parse outcome, so each literal
// in the data tables has to be valid JSON for its row to reach the rule it names.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The name goes through fromLatin1, so port names in this test have to stay within Latin-1.
IOPortDevInfo Port(int idx, int type, const char *name, bool triggered = false)
{
    IOPortDevInfo port;
    port.idx = idx;
    port.ioType = type;
    port.name = QString::fromLatin1(name);
    port.triggerState = triggered;
    return port;
}

// Takes the type as a plain int so that tables and loops can use numbers without a named
// enumerator. The port argument holds one input index for a queued entry, but a bit mask when the
// item stands for an alerting I/O module.
ItemIdentifier Item(int type, int dev, int crv = 0, int port = 0, int portType = 0)
{
    ItemIdentifier item(static_cast<LAYOUT_ITEM_TYPE>(type), dev, crv);
    item.SetDIPortIdx(port);
    item.SetPortType(portType);
    return item;
}

// "c3" camera 3, "i5:2" I/O module 5 port 2, "p1" POS 1, "v7" task 7.
ItemIdentifier Named(const QString &name)
{
    // Any first letter other than c, i or p falls through to type 7, so a mistyped name becomes a
    // task instead of failing.
    const int type = name.startsWith(QLatin1Char('c')) ? 0
                     : name.startsWith(QLatin1Char('i')) ? 4
                     : name.startsWith(QLatin1Char('p')) ? 5
                                                          : 7;
    // "i5:2" gives the parts "5" and "2". "c3" has no second part; value(1) then yields an empty
    // string, toInt() makes it 0, and the item gets port 0.
    const QStringList parts = name.mid(1).split(QLatin1Char(':'));
    return Item(type, parts.value(0).toInt(), 0, parts.value(1).toInt());
}

// Reverses Named for types 0, 4, 5 and 7, front entry first. The text leaves out the server, and
// shows a port for I/O modules only, so queues that differ just in those fields look equal here.
QStringList Names(const QList<ItemIdentifier> &queue)
{
    QStringList names;
    for (const ItemIdentifier &item : queue) {
        // Every type besides 0, 4 and 5 is written as 'v', so an unexpected kind in a queue would
        // read as a task.
        const char kind = item.GetType() == 0 ? 'c' : item.GetType() == 4 ? 'i' : item.GetType() == 5 ? 'p' : 'v';
        QString name = QLatin1Char(kind) + QString::number(item.GetDevId());
        if (item.GetType() == 4) {
            name += QLatin1Char(':') + QString::number(item.GetDIPortIdx());
        }
        names << name;
    }
    return names;
}

}  // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// "_data", so both must be renamed together. A QFETCH has to repeat the name and type of its
// addColumn, which is checked at run time and not by the compiler.
class TestLiveviewRules : public QObject
{
    Q_OBJECT
private slots:
    void outputListing_data();
    void outputListing();
    void outputLookupByPort();
    void requestForms_data();
    void requestForms();
    void statusReply_data();
    void statusReply();
    void audioAllowance_data();
    void audioAllowance();
    void advancedSetting_data();
    void advancedSetting();
    void previewQueue_data();
    void previewQueue();
    void previewFilter();
    void layoutTasks();
    void alertMessages_data();
    void alertMessages();
    void triggerBatches();
    void axisKeys_data();
    void axisKeys();
    void presetButtons_data();
    void presetButtons();
};

void TestLiveviewRules::outputListing_data()
{
    QTest::addColumn<bool>("filter");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("listed");
    // The mask is 0 here and all outputs are still expected, so the mask must count only while the
    // filter is on.
    QTest::newRow("all outputs in port order") << false << 0 << QStringList{"Siren:1", "Light:3", "Gate:33"};
    // 1 << 3 is 8. Port 3 tests bit 3 and is listed; ports 1 and 33 both test bit 1, which is
    // clear.
    QTest::newRow("e-map port 3") << true << (1 << 3) << QStringList{"Light:3"};
    // Port 33 takes bit 1 (33 modulo 32).
    QTest::newRow("e-map bit 1 names port 33") << true << (1 << 1) << QStringList{"Siren:1", "Gate:33"};
    // Bit 0 matches none of the outputs 1, 3 and 33. Port 0 exists in the test's device list, but
    // as an input, so it must not appear.
    QTest::newRow("e-map port without output") << true << (1 << 0) << QStringList{};
}

void TestLiveviewRules::outputListing()
{
    QFETCH(bool, filter);
    QFETCH(int, mask);
    QFETCH(QStringList, listed);
    // Inputs (3) and other port types are no outputs.
    const QMap<int, DigitalOutInfo> outputs = LiveviewOutputUtils::OutputPortsOf(
        {Port(0, 3, "Door"), Port(3, 1, "Light", true), Port(1, 1, "Siren"), Port(2, 2, "Relay"), Port(33, 1, "Gate")});
    // The ports are handed over as 0, 3, 1, 2, 33. Keys 1, 3, 33 show that the map is keyed by
    // port index and not by place in the list, and that the gaps stay.
    QCOMPARE(outputs.keys(), (QList<int>{1, 3, 33}));
    QVERIFY(outputs.value(3).triggerState);
    QStringList got;
    for (const auto &entry : LiveviewOutputUtils::ListedOutputs(outputs, filter, mask)) {
        // Each listed entry is a pair of name and port index, joined to the "Light:3" form of the
        // table.
        got << entry.first + QLatin1Char(':') + QString::number(entry.second);
    }
    QCOMPARE(got, listed);
}

void TestLiveviewRules::outputLookupByPort()
{
    // A layout's list is keyed by its position; the port index is what the server knows.
    QMap<int, DigitalOutInfo> outputs;
    DigitalOutInfo first;
    // The indexes 2 and 5 differ from the keys 0 and 1 they are stored under, so a lookup that
    // mixed up the two could not pass.
    first.idx = 2;
    DigitalOutInfo second;
    second.idx = 5;
    outputs.insert(0, first);
    outputs.insert(1, second);
    QCOMPARE(LiveviewOutputUtils::KeyOfPort(outputs, 5), 1);
    QCOMPARE(LiveviewOutputUtils::KeyOfPort(outputs, 2), 0);
    // 0 and 1 are keys of the map but no entry's idx, so both must give -1. A search by key would
    // wrongly find them.
    QCOMPARE(LiveviewOutputUtils::KeyOfPort(outputs, 0), -1);
    QCOMPARE(LiveviewOutputUtils::KeyOfPort(outputs, 1), -1);
}

// The expected parameters are compared as text, so member order and spacing count: names stand in
// byte order, which puts "DIOdata" before "id", with no blanks between them. Item types 0 and 1
// share the camera form, type 4 has its own.
void TestLiveviewRules::requestForms_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<bool>("trigger");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("params");
    QTest::newRow("camera on") << 0 << true << "BORV.Vantory.DigitalOutput.Save"
                               << R"({"camId":7,"idx":3,"isCheckPriv":false,"trigger_state":true})";
    QTest::newRow("e-map camera off") << 1 << false << "BORV.Vantory.DigitalOutput.Save"
                                      << R"({"camId":7,"idx":3,"isCheckPriv":false,"trigger_state":false})";
    QTest::newRow("I/O module") << 4 << true << "BORV.Vantory.IOModule.PortSetting"
                                << R"({"DIOdata":[{"idx":3,"trigger_state":true}],"id":7})";
}

void TestLiveviewRules::requestForms()
{
    QFETCH(int, itemType);
    QFETCH(bool, trigger);
    QFETCH(QString, method);
    QFETCH(QString, params);
    const LiveviewDoRequest request =
        LiveviewOutputUtils::TriggerRequest(static_cast<LAYOUT_ITEM_TYPE>(itemType), 7, 3, trigger);
    // Joining the two parts checks the full name only; where api ends and method begins is not
    // tested by this line.
    QCOMPARE(request.api + QLatin1Char('.') + request.method, method);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(request.params, true)), params);
    // The status request carries only the camera, no port, which is why the reply is a list that
    // has to be searched for the port's entry.
    const LiveviewDoRequest status = LiveviewOutputUtils::StatusRequest(7);
    QCOMPARE(status.method, QStringLiteral("Enum"));
    QCOMPARE(QString::fromStdString(VTRYJson::Write(status.params, true)), QStringLiteral(R"({"camId":7})"));
}

void TestLiveviewRules::statusReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("triggered");
    QTest::addColumn<int>("normal");
    // The entry with idx 1 comes first and must be passed over; idx 3 then supplies 1, true and 0.
    QTest::newRow("the port's entry")
        << R"({"list":[{"idx":1,"trigger_state":false},{"idx":3,"current_state":1,"trigger_state":true,"normal_state":0}]})"
        << true << 1 << true << 0;
    QTest::newRow("missing members") << R"({"list":[{"idx":3}]})" << true << -1 << false << -1;
    // Values are not converted: the string "1" counts as absent, so the state becomes -1 just as
    // with a missing member.
    QTest::newRow("members of another type")
        << R"({"list":[{"idx":3,"current_state":"1","trigger_state":"yes","normal_state":[]}]})" << true << -1
        << false << -1;
    QTest::newRow("no entry of the port") << R"({"list":[{"idx":0,"trigger_state":true}]})" << false << 9 << true << 9;
    // An object in place of the array is treated like a list without the port: the result is false
    // and the output keeps its values.
    QTest::newRow("list of another type") << R"({"list":{"idx":3}})" << false << 9 << true << 9;
}

void TestLiveviewRules::statusReply()
{
    QFETCH(QString, reply);
    QFETCH(bool, found);
    QFETCH(int, current);
    QFETCH(bool, triggered);
    QFETCH(int, normal);
    DigitalOutInfo output;
    output.idx = 3;
    // The starting values 9, true and 9 differ from the fallbacks -1, false and -1. That tells an
    // entry that was found but incomplete, which overwrites them, from a port not found, which
    // must leave them untouched.
    output.currentState = 9;
    output.triggerState = true;
    output.normalState = 9;
    QCOMPARE(LiveviewOutputUtils::ApplyStatusReply(Parse(reply.toUtf8().constData()), 3, output), found);
    QCOMPARE(output.currentState, current);
    QCOMPARE(output.triggerState, triggered);
    QCOMPARE(output.normalState, normal);
}

// Where the base permission should not matter, several rows set it opposite to the expected
// result, so an implementation that just returned it would fail. The speaker status 0 is the
// normal one.
void TestLiveviewRules::audioAllowance_data()
{
    QTest::addColumn<bool>("base");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("speakerId");
    QTest::addColumn<bool>("throughSpeaker");
    QTest::addColumn<bool>("audioOut");
    QTest::addColumn<int>("speakerStatus");
    QTest::addColumn<bool>("camAudioOut");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("camera, allowed") << true << 0 << 0 << false << true << -1 << false << true;
    QTest::newRow("camera, not allowed") << false << 0 << 0 << false << true << -1 << false << false;
    // A group plays through its speakers whatever the cell's own flag says.
    QTest::newRow("speaker group") << false << 9 << 5 << false << false << 3 << false << true;
    // For a speaker cell the status decides alone: status 0 allows despite a false base, and
    // status 3 in the next row refuses despite a true one.
    QTest::newRow("speaker, normal") << false << 8 << 5 << false << true << 0 << false << true;
    QTest::newRow("speaker, disconnected") << true << 8 << 5 << false << true << 3 << false << false;
    // With the paired speaker enabled, either source is enough: the camera's own output or a
    // speaker of status 0. The base is false in both allowed rows and true in the refused ones.
    QTest::newRow("through speaker, camera outputs") << false << 0 << 5 << true << true << 3 << true << true;
    QTest::newRow("through speaker, speaker normal") << false << 0 << 5 << true << true << 0 << false << true;
    QTest::newRow("through speaker, neither") << true << 0 << 5 << true << true << 3 << false << false;
    // The cell's audioOut flag is a precondition on this path: without it even a normal speaker
    // and an outputting camera give no sound.
    QTest::newRow("through speaker, no output") << true << 0 << 5 << true << false << 0 << true << false;
    // A speaker id alone changes nothing. Because pairedSpeakerEnabled is false, the base
    // permission applies and the speaker's status 3 is ignored.
    QTest::newRow("camera with a speaker not used") << true << 0 << 5 << false << true << 3 << false << true;
}

void TestLiveviewRules::audioAllowance()
{
    QFETCH(bool, base);
    QFETCH(int, itemType);
    QFETCH(int, speakerId);
    QFETCH(bool, throughSpeaker);
    QFETCH(bool, audioOut);
    QFETCH(int, speakerStatus);
    QFETCH(bool, camAudioOut);
    QFETCH(bool, allowed);
    LayoutChnConf channel;
    channel.itemType = static_cast<LAYOUT_ITEM_TYPE>(itemType);
    channel.lvInfo.speakerId = speakerId;
    channel.lvInfo.pairedSpeakerEnabled = throughSpeaker;
    channel.audioOut = audioOut;
    QCOMPARE(LiveviewOutputUtils::AudioOutAllowed(base, channel, speakerStatus, camAudioOut), allowed);
}

void TestLiveviewRules::advancedSetting_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("read");
    QTest::newRow("every member")
        << R"({"enableEmapTraversing":true,"enableBeep":true,"beepDuration":3,"enableIconFlash":true,"frameType":2,"maxPopout":4,"other":1})"
        << "1 1 3 1 2 4";
    QTest::newRow("empty: the defaults") << "{}" << "0 0 0 0 0 0";
    // The strings "true" and "3", the fraction 1.5, the array and the object all fall back to 0;
    // none is converted or rounded.
    QTest::newRow("members of another type")
        << R"({"enableBeep":"true","beepDuration":"3","frameType":1.5,"maxPopout":[2],"enableIconFlash":{}})"
        << "0 0 0 0 0 0";
    // Flags do accept numbers, 1 as true and 0 as false, unlike the string "true" in the row
    // above.
    QTest::newRow("numbers as flags") << R"({"enableBeep":1,"enableIconFlash":0,"maxPopout":10})" << "0 1 0 0 0 10";
}

void TestLiveviewRules::advancedSetting()
{
    QFETCH(QString, data);
    QFETCH(QString, read);
    const Json::Value setting = LiveviewAlertUtils::CopyAdvSetting(Parse(data.toUtf8().constData()));
    // The copy holds exactly six members for each row, even for "{}", so absent settings are
    // filled in and the unknown "other" is dropped.
    QCOMPARE(static_cast<int>(setting.size()), 6);
    QVERIFY(!setting.isMember("other"));
    const LiveviewAlertAdv adv = LiveviewAlertUtils::ReadAdvSetting(setting);
    const QString got = QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(adv.emapTraversing)
                            .arg(adv.enableBeep)
                            .arg(adv.beepDuration)
                            .arg(adv.enableIconFlash)
                            .arg(adv.frameType)
                            .arg(adv.maxPopout);
    QCOMPARE(got, read);
}

void TestLiveviewRules::previewQueue_data()
{
    QTest::addColumn<int>("maxPopout");
    QTest::addColumn<QStringList>("queue");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QStringList>("after");
    // A full queue drops its oldest entry for a newcomer.
    QTest::newRow("newcomer into a full queue") << 2 << QStringList{"c2", "c1"} << "c3" << QStringList{"c3", "c2"};
    // The repeated entry is moved and not added again, so the queue stays at two and c2 is not
    // pushed out.
    QTest::newRow("repeated alert moves to the front") << 2 << QStringList{"c2", "c1"} << "c1" << QStringList{"c1", "c2"};
    QTest::newRow("room left") << 3 << QStringList{"c2"} << "p5" << QStringList{"p5", "c2"};
    QTest::newRow("analytics task") << 3 << QStringList{} << "v7" << QStringList{"v7"};
    // The input mask 5: ports 0 and 2, the higher one in front.
    QTest::newRow("I/O module inputs 0 and 2") << 3 << QStringList{} << "i9:5" << QStringList{"i9:2", "i9:0"};
    // Mask 5 is binary 101. Port 0 and then port 2 go to the front, giving i9:2, i9:0, c1; the
    // bound of 1 keeps only i9:2.
    QTest::newRow("I/O module, one place") << 1 << QStringList{"c1"} << "i9:5" << QStringList{"i9:2"};
    // Mask 1 means port 0, which already stands in front, so nothing is doubled and the order
    // holds.
    QTest::newRow("I/O module input already queued")
        << 3 << QStringList{"i9:0", "c1"} << "i9:1" << QStringList{"i9:0", "c1"};
    // A bound of 0 does more than refuse the newcomer: it also empties what was queued before.
    QTest::newRow("previews off") << 0 << QStringList{"c1", "c2"} << "c3" << QStringList{};
    QTest::newRow("negative bound") << -1 << QStringList{"c1"} << "c1" << QStringList{};
    // The trim has to remove as many entries as needed, not just one: c4, c1, c2, c3 shrinks to
    // c4.
    QTest::newRow("a bound that shrank") << 1 << QStringList{"c1", "c2", "c3"} << "c4" << QStringList{"c4"};
}

void TestLiveviewRules::previewQueue()
{
    QFETCH(int, maxPopout);
    QFETCH(QStringList, queue);
    QFETCH(QString, alert);
    QFETCH(QStringList, after);
    QList<ItemIdentifier> list;
    for (const QString &name : queue) {
        list << Named(name);
    }
    // An alerting I/O module carries its inputs as a mask ("i9:5" inputs 0 and 2), a queued
    // entry one input.
    LiveviewAlertUtils::PushPreview(list, Named(alert), maxPopout);
    QCOMPARE(Names(list), after);
}

void TestLiveviewRules::previewFilter()
{
    // Kinds without a preview never enter the queue.
    for (int type : {1, 2, 3, 6, 8, 9}) {
        // A fresh list with room for five makes sure that an empty result comes from the item's
        // kind and not from the bound.
        QList<ItemIdentifier> list;
        LiveviewAlertUtils::PushPreview(list, Item(type, 1), 5);
        QVERIFY2(list.isEmpty(), qPrintable(QString::number(type)));
    }
    QList<ItemIdentifier> list{Item(0, 1), Item(0, 2), Item(4, 9, 0, 2), Item(0, 1, 3)};
    // Entries equal in every field stay; another server or port is another entry.
    LiveviewAlertUtils::FilterPreviewList(list, {Item(0, 1), Item(4, 9, 0, 2), Item(0, 2, 3)});
    // Camera 2 is dropped because the permitted one is on server 3, and camera 1 of server 3
    // because the permitted one is on server 0. The survivors keep their order. Items are compared
    // directly since Names would not show the server.
    QCOMPARE(list, (QList<ItemIdentifier>{Item(0, 1), Item(4, 9, 0, 2)}));
}

void TestLiveviewRules::layoutTasks()
{
    LayoutConf conf;
    auto task = [](int id, int status) {
        LayoutChnConf channel;
        channel.itemType = LAYOUT_ITEM_IVA_TASK;
        channel.lvInfo.itemId = id;
        channel.status = status;
        // Set to 3 on purpose, so the expected 0 in the result cannot have come from the channel.
        channel.serverId = 3;
        return channel;
    };
    conf.channels.insert(0, task(71, 1));
    // Task 71 sits in two cells but appears once in the resulting set. Of the other tasks, -2 is
    // left out for its negative id and 73 for its status 5, while 74 stays.
    conf.channels.insert(1, task(71, 1));
    conf.channels.insert(2, task(-2, 1));
    conf.channels.insert(3, task(73, 5));
    conf.channels.insert(4, task(74, 1));
    // The camera has a usable id and status 1, so its item type is the only thing that keeps 75
    // out of the result.
    LayoutChnConf camera;
    camera.itemType = LAYOUT_ITEM_CAMERA;
    camera.lvInfo.itemId = 75;
    camera.status = 1;
    conf.channels.insert(5, camera);
    // Tasks collected from a layout always carry server 0.
    QCOMPARE(LiveviewAlertUtils::LayoutVATasks(conf), (QSet<QPair<int, int>>{{0, 71}, {0, 74}}));
}

void TestLiveviewRules::alertMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("task");
    QTest::addColumn<bool>("triggered");
    QTest::newRow("on") << R"({"liveviewAlert":{"ivaTaskId":71,"blTriggered":true}})" << true << 71 << true;
    QTest::newRow("off") << R"({"liveviewAlert":{"ivaTaskId":71,"blTriggered":false}})" << true << 71 << false;
    // An empty alert object still counts as read and gives task 0, whereas a message that is not
    // an alert leaves the task at the caller's -1.
    QTest::newRow("defaults") << R"({"liveviewAlert":{}})" << true << 0 << false;
    QTest::newRow("members of another type") << R"({"liveviewAlert":{"ivaTaskId":"71","blTriggered":"1"}})" << true
                                             << 0 << false;
    QTest::newRow("no alert member") << R"({"taskId":71})" << false << -1 << false;
    QTest::newRow("alert of another type") << R"({"liveviewAlert":[71,true]})" << false << -1 << false;
}

void TestLiveviewRules::alertMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, read);
    QFETCH(int, task);
    QFETCH(bool, triggered);
    // Starting values that a rejected message must leave alone; -1 is distinct from the default
    // task 0.
    int gotTask = -1;
    bool gotTriggered = false;
    QCOMPARE(LiveviewAlertUtils::ParseVAAlert(Parse(message.toUtf8().constData()), gotTask, gotTriggered), read);
    QCOMPARE(gotTask, task);
    QCOMPARE(gotTriggered, triggered);
    const QString flags = LiveviewAlertUtils::AnalyticsFlags(triggered);
    // The three checks together fix the whole string's shape: 80 characters, with a '1' at index
    // 20 when triggered and none anywhere otherwise.
    QCOMPARE(flags.size(), 80);
    QCOMPARE(flags.count(QLatin1Char('1')), triggered ? 1 : 0);
    QCOMPARE(flags.at(20) == QLatin1Char('1'), triggered);
}

void TestLiveviewRules::triggerBatches()
{
    QMap<int, QSet<int>> triggers;
    triggers[3] << 5 << 7;
    // Inserted as 7, 5, 5 and expected as "5,7". A QSet has no order and drops the duplicate, so
    // the batch has to sort the ids to give a stable text.
    triggers[0] << 7 << 5 << 5;
    // operator[] on a QMap inserts an empty set for the missing key, so the map has three servers
    // while two batches are expected.
    triggers[1];  // a server whose set emptied sends nothing
    const QList<QPair<int, QString>> batches = LiveviewAlertUtils::TriggerBatches(triggers);
    QCOMPARE(batches.size(), 2);
    // Server 0 comes first although server 3 was added before it; batches follow the map's
    // ascending keys.
    QCOMPARE(batches[0], qMakePair(0, QStringLiteral("5,7")));
    QCOMPARE(batches[1], qMakePair(3, QStringLiteral("5,7")));
    QVERIFY(LiveviewAlertUtils::TriggerBatches(QMap<int, QSet<int>>()).isEmpty());
}

void TestLiveviewRules::axisKeys_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("centred") << 0 << 0 << QList<int>{};
    QTest::newRow("inside the dead zone") << 100 << -100 << QList<int>{};
    // Together with the row above this pins the edge of the dead zone: 100 is still inside, 101 is
    // the first value that yields a key.
    QTest::newRow("right") << 101 << 0 << QList<int>{Qt::Key_Right};
    // -32768 is the lowest 16-bit value and has no positive counterpart in 16 bits. The y of 50
    // lies within the dead zone and adds no key, as each axis is judged by itself.
    QTest::newRow("left") << -32768 << 50 << QList<int>{Qt::Key_Left};
    QTest::newRow("up") << 0 << -101 << QList<int>{Qt::Key_Up};
    QTest::newRow("down") << 20 << 3000 << QList<int>{Qt::Key_Down};
    // The lists are compared in order, so the vertical key has to come before the horizontal one.
    // Negative y means up.
    QTest::newRow("up-left: up first") << -500 << -500 << QList<int>{Qt::Key_Up, Qt::Key_Left};
    QTest::newRow("down-right") << 500 << 500 << QList<int>{Qt::Key_Down, Qt::Key_Right};
}

void TestLiveviewRules::axisKeys()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QList<int>, keys);
    QCOMPARE(LiveviewJoystickUtils::AxisKeys(x, y), keys);
}

// Positions count from 0, and a current of -1 means no preset is selected. Sub-option 1 steps
// forward, 2 steps back, and from 3 on the preset is picked directly as subOption minus 3.
void TestLiveviewRules::presetButtons_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("subOption");
    QTest::addColumn<int>("position");
    QTest::newRow("next") << 0 << 3 << 1 << 1;
    QTest::newRow("next wraps to the first") << 2 << 3 << 1 << 0;
    QTest::newRow("next of none") << -1 << 3 << 1 << 0;
    QTest::newRow("previous") << 2 << 3 << 2 << 1;
    // From position 0 a step back would give -1, which is the value for no preset, so it has to
    // wrap to 2.
    QTest::newRow("previous wraps to the last") << 0 << 3 << 2 << 2;
    // 5 - 3 = 2, whatever the current position is.
    QTest::newRow("sub-option 5: the third") << 0 << 3 << 5 << 2;
    QTest::newRow("sub-option 3: the first") << 2 << 3 << 3 << 0;
    // 6 - 3 = 3 is one past the last of three presets; a direct pick does not wrap but gives -1.
    QTest::newRow("beyond the list") << 0 << 3 << 6 << -1;
    // With a count of 0 there is nothing to wrap around to, so even "next" must answer -1.
    QTest::newRow("no presets") << -1 << 0 << 1 << -1;
}

void TestLiveviewRules::presetButtons()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, subOption);
    QFETCH(int, position);
    QCOMPARE(LiveviewJoystickUtils::PresetPosition(current, count, subOption), position);
}

// The guiless main creates a QCoreApplication, so the tests run without a display; code that needs
// widgets or a QGuiApplication cannot be tested here.
QTEST_GUILESS_MAIN(TestLiveviewRules)
#include "tst_LiveviewRules.moc"
