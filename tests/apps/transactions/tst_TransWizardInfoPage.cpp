// The connection page of a POS device: its defaults, the validation of name, address and port
// per connection type (a refused field named and focused), the keys it writes per connection type
// and their way back through a device row, the transaction source locking the connection type,
// the flow-control entries following the baud rate, the one-serial-device-per-server message and
// the dirty state. The host (a model with a serial port) and two recording servers, one without.
#include <QStandardItemModel>
#include <QtTest>

#include "apps/transactions/TransListPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "webapi/WebSocketUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::ParseJson;

namespace tst_TransWizardInfoPageFile {

// These ids match the servers pushed in initTestCase. The page reports server 3 (CRV-420) as
// having no serial port and server 5 (CRV-1600) as having one; id 0 is the host.
constexpr int kServerNoSerial = 3;
constexpr int kServerSerial = 5;

// A device row as the device list makes it.
struct PosRow
{
    // The row is built by the device list's own CreateStandItem, so InitItem reads the roles it
    // would find in the real list.
    explicit PosRow(const QString &record) { model.appendRow(TransListPage::CreateStandItem(ParseJson(record.toUtf8()))); }
    // The index points into this object's model, so it must not be used once the PosRow is gone.
    QModelIndex Index() const { return model.index(0, 0); }
    QStandardItemModel model;
};

// The name goes into the JSON text unescaped and before the last two arguments are filled in, so
// it must hold no quote, backslash or percent marker. The port is a number here, while FillParams
// writes it as text.
QString PosRecord(int crvId, int id, const QString &name, int connector, int status = 0)
{
    return QStringLiteral(R"({"crv_id":%1,"id":%2,"name":"%3","connector":%4,"status":%5,"host":"10.0.0.8",)"
                          R"("port":9100,"trans_source":0,"baudrate":9600,"databits":8,"stopbits":1,)"
                          R"("paritycheck":0,"flowcontrol":0,"enable":true})")
        .arg(crvId)
        .arg(id)
        .arg(name)
        .arg(connector)
        .arg(status);
}

}  // namespace tst_TransWizardInfoPageFile

using namespace tst_TransWizardInfoPageFile;

// Each test builds its own page; what they share is the global store that initTestCase fills.
// QtTest runs initTestCase first, and a test's _data slot before the test itself. The expected
// names and conflicts depend on the devices seeded there, so changing one of them changes the
// results of several tests.
class tst_TransWizardInfoPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newPageDefaults();
    void serialBoxesOnServerWithoutSerial();
    void validate_data();
    void validate();
    void fillParamsAndBack_data();
    void fillParamsAndBack();
    void barcodeSourceLocksWebApi();
    void flowControlFollowsBaudRate();
    void serialConflict_data();
    void serialConflict();
    void dirtyAndCommit();
};

void tst_TransWizardInfoPage::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // The host is given a model the tests use as one with a serial port; newPageDefaults relies on
    // it to find the serial boxes enabled.
    GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("CRV-920"));
    // The servers enter through the slot that handles a websocket update, so the list is filled
    // without a server connection.
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        WS_CMD_CRV_UPDATE, ParseJson(QByteArray(R"({"crvRecord":{"updData":{"data":{"slavecrv":[)"
                                                R"({"id":3,"name":"Lobby","enable":true,"status":0,"crv_model":"CRV-420"},)"
                                                R"({"id":5,"name":"Yard","enable":true,"status":0,"crv_model":"CRV-1600"}]}}}})")));
    // The seed covers both sides of the serial rule. The host has Till 1 on TCP and Till 2 on
    // serial; server 5 has Old till on serial but with status 3, the deleted one, and Till 8 on
    // TCP.
    Json::Value push;
    for (const QString &record :
         {PosRecord(0, 1, QStringLiteral("Till 1"), 0), PosRecord(0, 2, QStringLiteral("Till 2"), 1),
          PosRecord(kServerSerial, 7, QStringLiteral("Old till"), 1, 3), PosRecord(kServerSerial, 8, QStringLiteral("Till 8"), 0)}) {
        Json::Value element;
        element["updateData"] = ParseJson(record.toUtf8());
        push["POSStatus"].append(element);
    }
    GlobalStore::GetSrcList()->SlotWebSocketUpdate(WS_CMD_POS_UPDATE, push);
    // This checks that the push arrived and that the names are kept per server. If it fails,
    // QtTest runs none of the tests, which would otherwise fail for misleading reasons.
    QCOMPARE(GetNameList(0), QStringList({QStringLiteral("Till 1"), QStringLiteral("Till 2")}));
}

void tst_TransWizardInfoPage::newPageDefaults()
{
    TransWizardInfoPage page;
    // isVisible is true only when the parents are shown as well, so the visibility checks below
    // need a shown page.
    page.show();
    QCOMPARE(page.GetSourceCmb()->currentText(), StrTable::LoadStr(StrTable::transactions_source_pos));
    QCOMPARE(page.GetSelectedConnector(), POS_CONNECTOR_TCP);
    QCOMPARE(page.GetBaudRateCmb()->GetCurrentData().toInt(), 9600);
    QCOMPARE(page.GetDataBitsCmb()->GetCurrentData().toInt(), 8);
    QCOMPARE(page.GetStopBitsCmb()->GetCurrentData().toInt(), 1);
    QCOMPARE(page.GetParityCmb()->GetCurrentData().toInt(), 0);
    QCOMPARE(page.GetFlowControlCmb()->count(), 3);
    QCOMPARE(page.GetFlowControlCmb()->GetCurrentData().toInt(), 0);
    QVERIFY(page.GetHostEdit()->isVisible());
    QVERIFY(!page.GetBaudRateCmb()->isVisible());
    QVERIFY(page.GetFootnote()->isVisible());
    QCOMPARE(page.GetFootnote()->text(), StrTable::LoadStr(StrTable::transactions_info_note_tcp));
    // The preset values are the baseline, so a page nobody has touched is not dirty.
    QVERIFY(!page.IsDirty());

    // Serial on the host, a model with a serial port: the serial rows instead of the address.
    page.GetConnectorCmb()->SelectByData(POS_CONNECTOR_SERIAL, -1);
    // The host's serial device raises the conflict box; it is not what this checks.
    QVERIFY(page.GetSerialConflictBox());
    // Closing the box without its OK signal leaves serial selected, which the following checks
    // need; the OK signal would put the page back on TCP, as serialConflict shows.
    page.GetSerialConflictBox()->close();
    QVERIFY(!page.GetHostEdit()->isVisible());
    QVERIFY(page.GetBaudRateCmb()->isVisible());
    QVERIFY(page.GetBaudRateCmb()->isEnabled());
}

// A server whose model has no serial port: the serial boxes are disabled and empty, the footnote
// says so in red, Validate refuses the connection type; a server with one fills them again.
void tst_TransWizardInfoPage::serialBoxesOnServerWithoutSerial()
{
    TransWizardInfoPage page;
    page.show();
    page.InitCrvId(kServerNoSerial);
    QVERIFY(!page.IsModelSupportSerial());
    page.GetConnectorCmb()->SelectByData(POS_CONNECTOR_SERIAL, -1);
    QVERIFY(!page.GetSerialConflictBox());
    for (BorvComboBox *box : {page.GetBaudRateCmb(), page.GetDataBitsCmb(), page.GetParityCmb(), page.GetStopBitsCmb(),
                              page.GetFlowControlCmb()}) {
        QVERIFY(!box->isEnabled());
        // Index -1 means the box has no current entry, so its current data can't supply the values
        // checked further down.
        QCOMPARE(box->currentIndex(), -1);
    }
    // The note carries the red as markup around its text, so both parts are looked for inside it
    // instead of comparing the whole string.
    QVERIFY(page.GetFootnote()->text().contains(QStringLiteral("#FA4B4B")));
    QVERIFY(page.GetFootnote()->text().contains(StrTable::LoadStr(StrTable::transactions_info_note_serial_unsupported)));
    // A legal name is needed here: a blank one is refused too and could be reported in place of
    // the connection type.
    page.GetNameEdit()->setText(QStringLiteral("Till 9"));
    QVERIFY(!page.Validate());
    QVERIFY(!page.GetConnectorCmb()->IsLegal());
    QCOMPARE(page.GetInvalidField(), page.GetConnectorCmb());
    QCOMPARE(page.GetInvalidFieldName(), StrTable::LoadStr(StrTable::transactions_info_conn_type));
    Json::Value object;
    // With every serial box empty, FillParams still writes 9600, 8 and 1, so the record keeps
    // usable settings whatever the boxes show.
    page.FillParams(object);
    QCOMPARE(object["baudrate"].asInt(), 9600);
    QCOMPARE(object["databits"].asInt(), 8);
    QCOMPARE(object["stopbits"].asInt(), 1);

    // The same page is moved to a server with a serial port, so this checks that the boxes recover
    // their entries and selection, not only that a fresh page has them.
    page.InitCrvId(kServerSerial);
    QVERIFY(page.IsModelSupportSerial());
    QCOMPARE(page.GetBaudRateCmb()->GetCurrentData().toInt(), 9600);
    QCOMPARE(page.GetDataBitsCmb()->GetCurrentData().toInt(), 8);
    QCOMPARE(page.GetParityCmb()->currentIndex(), 0);
    QCOMPARE(page.GetStopBitsCmb()->currentIndex(), 0);
    QCOMPARE(page.GetFlowControlCmb()->currentIndex(), 0);
    QCOMPARE(page.GetFootnote()->text(), StrTable::LoadStr(StrTable::transactions_info_note_serial));
}

// The connector column holds 0 for TCP, 1 for serial and 2 for the web API. The expected field
// names come from the string table, so the rows compare with the text the page itself uses.
void tst_TransWizardInfoPage::validate_data()
{
    QTest::addColumn<int>("connector");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("refused");  // the first refused field's name, empty when it passes

    const QString name = StrTable::LoadStr(StrTable::vtry_common_common_name);
    const QString host = StrTable::LoadStr(StrTable::vtry_common_ip_address);
    const QString port = StrTable::LoadStr(StrTable::vtry_common_port);
    const QString till = QStringLiteral("Till 9");
    QTest::newRow("tcp") << 0 << till << "192.168.1.20" << "9100" << "";
    QTest::newRow("tcp highest port, last part 255") << 0 << till << "223.1.1.255" << "65535" << "";
    QTest::newRow("tcp blank address") << 0 << till << "" << "9100" << host;
    QTest::newRow("tcp blank port") << 0 << till << "10.0.0.8" << "" << port;
    QTest::newRow("tcp loopback") << 0 << till << "127.0.0.1" << "9100" << host;
    QTest::newRow("tcp multicast") << 0 << till << "224.0.0.1" << "9100" << host;
    QTest::newRow("tcp part above 255") << 0 << till << "10.256.0.8" << "9100" << host;
    QTest::newRow("tcp last part 0") << 0 << till << "10.0.0.0" << "9100" << host;
    QTest::newRow("tcp three parts") << 0 << till << "10.0.8" << "9100" << host;
    QTest::newRow("tcp port 0") << 0 << till << "10.0.0.8" << "0" << port;
    QTest::newRow("tcp port 65536") << 0 << till << "10.0.0.8" << "65536" << port;
    // For the web API the address and port may be blank, but a value that is filled in is still
    // checked: the next two rows refuse port 70000 and a three-part address.
    QTest::newRow("webapi blanks") << 2 << till << "" << "" << "";
    QTest::newRow("webapi port out of range") << 2 << till << "" << "70000" << port;
    QTest::newRow("webapi malformed address") << 2 << till << "10.0.0" << "" << host;
    // Till 1 is already device 1 on the host. The comparison is case sensitive, so "till 1" in the
    // next row passes.
    QTest::newRow("name of another device") << 0 << "Till 1" << "10.0.0.8" << "9100" << name;
    QTest::newRow("name in other letter case") << 0 << "till 1" << "10.0.0.8" << "9100" << "";
    // Both the name and port 0 are wrong here; expecting the name fixes the order in which
    // refusals are reported.
    QTest::newRow("name blank, port refused too") << 0 << "" << "10.0.0.8" << "0" << name;
    QTest::newRow("name with a slash") << 0 << "Till/9" << "10.0.0.8" << "9100" << name;
    QTest::newRow("name with a leading blank") << 0 << " Till" << "10.0.0.8" << "9100" << name;
    // Blank address and port pass because the connection is serial, and the host's model has a
    // port for it.
    QTest::newRow("serial on the host") << 1 << till << "" << "" << "";
}

void tst_TransWizardInfoPage::validate()
{
    QFETCH(int, connector);
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, refused);

    TransWizardInfoPage page;
    page.show();
    page.InitCrvId(0);
    page.GetConnectorCmb()->SelectByData(connector, -1);
    // Only the serial row gets here with a box, because the host already has Till 2 on serial. It
    // is closed so that it can't interfere with the focus check.
    if (page.GetSerialConflictBox()) {
        page.GetSerialConflictBox()->close();
    }
    page.GetNameEdit()->setText(name);
    page.GetHostEdit()->setText(host);
    page.GetPortEdit()->setText(port);
    QCOMPARE(page.Validate(), refused.isEmpty());
    // On a passing row this also checks that no field is named, since the expected text is then
    // empty.
    QCOMPARE(page.GetInvalidFieldName(), refused);
    if (!refused.isEmpty()) {
        QVERIFY(!page.GetInvalidField()->property("Legal").toBool());
        // The page's own focusWidget is asked because it remembers the focused child even when the
        // test window is not the active one.
        QCOMPARE(page.focusWidget(), page.GetInvalidField());
        // The window's status line names the same field.
        QCOMPARE(BorvInvalidField::FirstField(&page), page.GetInvalidField());
        QVERIFY(NamedReason(page.GetInvalidField()).startsWith(refused + QStringLiteral(": ")));
    }
}

// The last two columns are expectations. A blank port is sent as "0", and the flow value is the
// one that follows from the baud rate, as the test never picks it.
void tst_TransWizardInfoPage::fillParamsAndBack_data()
{
    QTest::addColumn<int>("connector");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("baudrate");
    QTest::addColumn<QString>("portSent");
    QTest::addColumn<int>("flowSent");

    QTest::newRow("tcp keeps the serial keys") << 0 << 0 << "10.0.0.8" << "9100" << 9600 << "9100" << 0;
    QTest::newRow("webapi blanks") << 2 << 1 << "" << "" << 9600 << "0" << 0;
    QTest::newRow("serial fast: RTS/CTS only") << 1 << 0 << "" << "" << 19200 << "0" << 2;
}

// The keys of every connection type, and the device row made of them shows the same page.
void tst_TransWizardInfoPage::fillParamsAndBack()
{
    QFETCH(int, connector);
    QFETCH(int, source);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(int, baudrate);
    QFETCH(QString, portSent);
    QFETCH(int, flowSent);

    TransWizardInfoPage page;
    // Server 5 has a serial port, and its one serial device is deleted, so the serial row can be
    // chosen without a conflict box.
    page.InitCrvId(kServerSerial);
    // The markup in the name must come through exactly as typed, neither escaped nor stripped.
    page.GetNameEdit()->setText(QStringLiteral("Till <b>9</b>"));
    page.GetSourceCmb()->SelectByData(source, -1);
    page.GetConnectorCmb()->SelectByData(connector, -1);
    QVERIFY(!page.GetSerialConflictBox());
    page.GetHostEdit()->setText(host);
    page.GetPortEdit()->setText(port);
    page.GetBaudRateCmb()->SelectByData(baudrate, -1);
    // Parity 3 differs from the default 0, so finding it in the record shows the box was read, on
    // the TCP and web API rows too.
    page.GetParityCmb()->SelectByData(3, -1);
    Json::Value object;
    page.FillParams(object);
    QCOMPARE(object["crv_id"].asInt(), kServerSerial);
    QCOMPARE(object["id"].asInt(), 0);
    QCOMPARE(object["status"].asInt(), 5);
    QVERIFY(object["enable"].asBool());
    QCOMPARE(QString::fromStdString(object["name"].asString()), QStringLiteral("Till <b>9</b>"));
    QCOMPARE(object["connector"].asInt(), connector);
    QCOMPARE(object["trans_source"].asInt(), source);
    QCOMPARE(QString::fromStdString(object["host"].asString()), host);
    QVERIFY(object["port"].isString());
    QCOMPARE(QString::fromStdString(object["port"].asString()), portSent);
    QCOMPARE(object["baudrate"].asInt(), baudrate);
    QCOMPARE(object["databits"].asInt(), 8);
    QCOMPARE(object["stopbits"].asInt(), 1);
    QCOMPARE(object["paritycheck"].asInt(), 3);
    QCOMPARE(object["flowcontrol"].asInt(), flowSent);
    // The record has exactly the 14 keys checked above; a key added to FillParams fails here until
    // the test covers it.
    QCOMPARE(object.size(), 14u);

    // The saved record comes back with an integer port and an id.
    object["id"] = 21;
    // The port's type changes from text to number here, which is why the key loop at the end
    // leaves it out and the port is compared on its own.
    object["port"] = portSent.toInt();
    PosRow row(QString::fromStdString(Json::FastWriter().write(object)));
    TransWizardInfoPage loaded;
    // The spy must exist before InitItem, because the signal it waits for is sent while the row is
    // being loaded.
    QSignalSpy connectorSpy(&loaded, &TransWizardInfoPage::SigCmbConnectorChanged);
    loaded.InitItem(row.Index());
    QVERIFY(!connectorSpy.isEmpty());
    QCOMPARE(connectorSpy.last().at(0).value<POS_CONNECTOR>(), static_cast<POS_CONNECTOR>(connector));
    // A stored port 0 is shown as blank for the web API but as "0" for serial. So the web API row
    // reads back "", the serial row "0" and the TCP row "9100".
    QCOMPARE(loaded.GetPortEdit()->text(), port.isEmpty() && connector != 2 ? QStringLiteral("0") : port);
    QVERIFY(!loaded.IsDirty());
    Json::Value again;
    loaded.FillParams(again);
    QCOMPARE(again["id"].asInt(), 21);
    QCOMPARE(again["port"].asString(), portSent.toStdString());
    for (const char *key : {"crv_id", "name", "connector", "host", "trans_source", "baudrate", "databits", "stopbits",
                            "paritycheck", "flowcontrol"}) {
        QVERIFY2(again[key] == object[key], key);
    }
}

// The barcode reader posts through the web API: the connection type follows and is locked; any
// other source unlocks it and keeps the choice.
void tst_TransWizardInfoPage::barcodeSourceLocksWebApi()
{
    TransWizardInfoPage page;
    QSignalSpy connectorSpy(&page, &TransWizardInfoPage::SigCmbConnectorChanged);
    page.GetSourceCmb()->SelectByData(2, -1);
    QCOMPARE(page.GetSelectedConnector(), POS_CONNECTOR_WEBAPI);
    QVERIFY(!page.GetConnectorCmb()->isEnabled());
    QCOMPARE(connectorSpy.last().at(0).value<POS_CONNECTOR>(), POS_CONNECTOR_WEBAPI);
    QCOMPARE(page.GetFootnote()->text(), StrTable::LoadStr(StrTable::transactions_info_note_webapi_barcode));
    // Moving from the barcode source to source 1 only unlocks the box; the connection stays on the
    // web API and does not fall back to TCP.
    page.GetSourceCmb()->SelectByData(1, -1);
    QCOMPARE(page.GetSelectedConnector(), POS_CONNECTOR_WEBAPI);
    QVERIFY(page.GetConnectorCmb()->isEnabled());
    QCOMPARE(page.GetFootnote()->text(), StrTable::LoadStr(StrTable::transactions_info_note_webapi));
}

void tst_TransWizardInfoPage::flowControlFollowsBaudRate()
{
    TransWizardInfoPage page;
    // The same box is refilled on each baud rate change, so this pointer can be kept through the
    // whole test.
    BorvComboBox *flow = page.GetFlowControlCmb();
    page.GetBaudRateCmb()->SelectByData(4800, -1);
    QCOMPARE(flow->count(), 3);
    QCOMPARE(flow->GetCurrentData().toInt(), 0);
    page.GetBaudRateCmb()->SelectByData(19200, -1);
    QCOMPARE(flow->count(), 1);
    QCOMPARE(flow->GetCurrentData().toInt(), 2);
    page.GetBaudRateCmb()->SelectByData(115200, -1);
    QCOMPARE(flow->count(), 1);
    page.GetBaudRateCmb()->SelectByData(9600, -1);
    QCOMPARE(flow->count(), 3);
    // All three entries are back at 9600, but the selection stays on 2, the value forced at 19200,
    // and does not return to the initial 0.
    QCOMPARE(flow->GetCurrentData().toInt(), 2);
}

void tst_TransWizardInfoPage::serialConflict_data()
{
    QTest::addColumn<QString>("record");  // the device edited, empty for a new one
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("conflict");

    // The device being edited is left out of the search: Till 2 is the host's serial device and
    // must not conflict with itself.
    QTest::newRow("the host's only serial device") << PosRecord(0, 2, QStringLiteral("Till 2"), 1) << 0 << false;
    QTest::newRow("another host device") << PosRecord(0, 1, QStringLiteral("Till 1"), 0) << 0 << true;
    QTest::newRow("a new host device") << QString() << 0 << true;
    // Old till is on serial on the same server, but a deleted device does not occupy the port.
    QTest::newRow("beside a deleted serial device") << PosRecord(kServerSerial, 8, QStringLiteral("Till 8"), 0)
                                                    << kServerSerial << false;
}

void tst_TransWizardInfoPage::serialConflict()
{
    QFETCH(QString, record);
    QFETCH(int, server);
    QFETCH(bool, conflict);

    TransWizardInfoPage page;
    if (record.isEmpty()) {
        page.InitCrvId(server);
    } else {
        // The row is destroyed at the end of this block, so the page is used below without the
        // model it was loaded from.
        PosRow row(record);
        page.InitItem(row.Index());
    }
    QVERIFY(!page.GetSerialConflictBox());
    // Till 2 is serial as soon as it is loaded, so for that row the check below covers loading
    // alone, without a change of the box.
    if (page.GetSelectedConnector() != POS_CONNECTOR_SERIAL) {
        page.GetConnectorCmb()->SelectByData(POS_CONNECTOR_SERIAL, -1);
    }
    QCOMPARE(bool(page.GetSerialConflictBox()), conflict);
    if (!conflict) {
        return;
    }
    QVERIFY(page.GetSerialConflictBox()->findChildren<QLabel *>().size() > 0);
    // The signal is sent directly in place of a click; accepting the message puts the connection
    // back on TCP.
    emit page.GetSerialConflictBox()->SigOkClicked();
    QCOMPARE(page.GetSelectedConnector(), POS_CONNECTOR_TCP);
    // This page is never shown, so isVisible would be false; isVisibleTo tells whether the field
    // would appear if the page were.
    QVERIFY(page.GetHostEdit()->isVisibleTo(&page));
    QCOMPARE(page.GetFootnote()->text(), StrTable::LoadStr(StrTable::transactions_info_note_tcp));
}

// Dirty against the loaded values; the serial settings count only while the connection is serial.
void tst_TransWizardInfoPage::dirtyAndCommit()
{
    PosRow row(PosRecord(kServerSerial, 8, QStringLiteral("Till 8"), 0));
    TransWizardInfoPage page;
    page.InitItem(row.Index());
    QVERIFY(!page.IsDirty());
    QCOMPARE(page.GetPosName(), QStringLiteral("Till 8"));
    QCOMPARE(page.GetHostEdit()->text(), QStringLiteral("10.0.0.8"));
    QCOMPARE(page.GetPortEdit()->text(), QStringLiteral("9100"));
    // Its own name is legal; the other device's too in another server's list.
    QVERIFY(page.Validate());
    page.GetNameEdit()->setText(QStringLiteral("Old till"));
    QVERIFY(page.IsDirty());
    // Old till is another device on server 5. Although deleted, so that it no longer counts for
    // the serial conflict, it still holds its name.
    QVERIFY(!page.Validate());
    page.GetNameEdit()->setText(QStringLiteral("Till 8"));
    // Dirty is a comparison with the baseline, not a flag set by editing: typing the old name back
    // clears it.
    QVERIFY(!page.IsDirty());

    page.GetParityCmb()->SelectByData(2, -1);
    QVERIFY(!page.IsDirty());
    page.GetConnectorCmb()->SelectByData(POS_CONNECTOR_SERIAL, -1);
    QVERIFY(page.IsDirty());
    // Committing makes the current values the new baseline, now serial with parity 2.
    page.CommitChange();
    QVERIFY(!page.IsDirty());
    // Parity 0 is what the row was loaded with, yet it counts as a change now, because the
    // comparison is with the committed 2.
    page.GetParityCmb()->SelectByData(0, -1);
    QVERIFY(page.IsDirty());
    page.GetParityCmb()->SelectByData(2, -1);
    QVERIFY(!page.IsDirty());
    // The address fields count even while the connection is serial, unlike the serial settings
    // under TCP.
    page.GetPortEdit()->setText(QStringLiteral("9101"));
    QVERIFY(page.IsDirty());
}

// The macro supplies main with a QApplication, which the widgets need before any of them is built.
QTEST_MAIN(tst_TransWizardInfoPage)

#include "tst_TransWizardInfoPage.moc"
