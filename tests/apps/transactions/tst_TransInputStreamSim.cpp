// The raw input stream of a POS device being edited, against the simulator's anonymous device: a
// connect polls at once and then 3 s after each answer, the text growing a line a poll; clear,
// pause and resume act on the server's connection; the encoding errors reach the page with their
// codes and suggestions and end the polling; a disconnect while idle, while connecting, confirmed
// or by destruction closes what the server opened; the text handed on is kept to its tail, every
// byte of it (a NUL too: the raw pane spells it out and goes on), a byte that is no UTF-8 shown as
// U+FFFD.
#include <QScopedPointer>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "core/JsonMetaType.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"

using TestSupport::kWaitMs;

class tst_TransInputStreamSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tailText_data();
    void tailText();
    void rawText_data();
    void rawText();
    void nulPaddingKeepsTheStream();
    void pollsGrowClearPauseResume();
    void dataErrors_data();
    void dataErrors();
    void disconnects_data();
    void disconnects();

private:
    Json::Value State() { return m_sim.Control("GET", QStringLiteral("/__sim/transactions_raw/state"))["data"]; }
    int Connections() { return int(State()["connections"].size()); }
    int CallCount(const char *method);
    // A client connected to the simulated device, its first text handed on.
    bool ConnectClient(TransInputStreamClient &client, QSignalSpy &raw);

    SimServer m_sim;
};

void tst_TransInputStreamSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_TransInputStreamSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_TransInputStreamSim::init()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

int tst_TransInputStreamSim::CallCount(const char *method)
{
    const Json::Value state = State();
    int count = 0;
    for (const Json::Value &call : state["calls"])
        count += call[1].asString() == method ? 1 : 0;
    return count;
}

bool tst_TransInputStreamSim::ConnectClient(TransInputStreamClient &client, QSignalSpy &raw)
{
    QSignalSpy connected(&client, &TransInputStreamClient::SigConnected);
    client.SlotSetEncode(QStringLiteral("UTF-8"));
    Json::Value device(Json::objectValue);
    device["name"] = "Register 3";
    device["encoding"] = "UTF-8";
    client.Connect(device);
    return connected.wait(kWaitMs) && (raw.count() > 0 || raw.wait(kWaitMs)) && client.IsConnected();
}

void tst_TransInputStreamSim::tailText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("handedOn");
    QTest::addColumn<int>("cut");
    const QByteArray tail(TransInputStreamClient::kTailBytes - 1, 'x');
    QTest::newRow("short") << QByteArray("\x02" "Coffee\r\n") << QStringLiteral("\x02" "Coffee\r\n") << 0;
    QTest::newRow("only the tail") << QByteArray("abc") + tail + "y" << QString::fromLatin1(tail + "y") << 3;
    // The tail would begin inside the two bytes of "é": it begins after them.
    QTest::newRow("not inside a character") << QByteArray("a\xc3\xa9") + tail << QString::fromLatin1(tail) << 3;
}

void tst_TransInputStreamSim::tailText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, handedOn);
    QFETCH(int, cut);
    long long cutBytes = -1;
    QCOMPARE(TransInputStreamClient::TailText(text.constData(), text.constData() + text.size(), &cutBytes), handedOn);
    QCOMPARE(cutBytes, (long long)cut);
}

// What the server sent, as the raw pane shows it: every control character in its notation, the
// text around it whole; bytes that are no UTF-8 and a U+FFFD sent as such both as U+FFFD.
void tst_TransInputStreamSim::rawText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("handedOn");
    QTest::addColumn<QString>("pane");
    const QString replacement(QChar(0xFFFD));
    QTest::newRow("NUL inside") << QByteArray("Bagel\0Void", 10) << QString::fromUtf8("Bagel\0Void", 10)
                                << QStringLiteral("Bagel<NUL>Void");
    QTest::newRow("NUL padding") << QByteArray("TOTAL\0\0\0\r\nNext", 14) << QString::fromUtf8("TOTAL\0\0\0\r\nNext", 14)
                                 << QStringLiteral("TOTAL<NUL><NUL><NUL><CR><LF>Next");
    QTest::newRow("leading NUL") << QByteArray("\0Coffee", 7) << QString::fromUtf8("\0Coffee", 7)
                                 << QStringLiteral("<NUL>Coffee");
    QTest::newRow("BEL") << QByteArray("Drawer\x07open") << QStringLiteral("Drawer\x07open")
                         << QStringLiteral("Drawer<BEL>open");
    QTest::newRow("ESC sequence") << QByteArray("\x1b[1mBOLD\x1b[0m") << QStringLiteral("\x1b[1mBOLD\x1b[0m")
                                  << QStringLiteral("<ESC>[1mBOLD<ESC>[0m");
    QTest::newRow("DEL") << QByteArray("A\x7f" "B") << QStringLiteral("A\x7f" "B") << QStringLiteral("A<DEL>B");
    QTest::newRow("byte 0xFF") << QByteArray("A\xff" "B") << QStringLiteral("A") + replacement + QStringLiteral("B")
                               << QStringLiteral("A") + replacement + QStringLiteral("B");
    QTest::newRow("U+FFFD sent") << QByteArray("A\xef\xbf\xbd" "B")
                                 << QStringLiteral("A") + replacement + QStringLiteral("B")
                                 << QStringLiteral("A") + replacement + QStringLiteral("B");
    QTest::newRow("markup stays text") << QByteArray("<b>&amp;\0", 9) << QString::fromUtf8("<b>&amp;\0", 9)
                                       << QStringLiteral("<b>&amp;<NUL>");
}

void tst_TransInputStreamSim::rawText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, handedOn);
    QFETCH(QString, pane);
    long long cutBytes = -1;
    const QString text = TransInputStreamClient::TailText(bytes.constData(), bytes.constData() + bytes.size(), &cutBytes);
    QCOMPARE(text, handedOn);
    QCOMPARE(cutBytes, 0LL);
    QTextDocument shown;
    shown.setHtml(TransWizardDefinitionPage::UpdateDisplayStyle(text, QStringLiteral("red"), false));
    QCOMPARE(shown.toPlainText(), pane);
}

// A receipt printer that pads its lines with NULs: the text after the padding reaches the page
// with every later poll, as the server collected it.
void tst_TransInputStreamSim::nulPaddingKeepsTheStream()
{
    Json::Value device(Json::objectValue);
    device["lines"].append(std::string("\x02" "STORE 12\0\0\0\r\n", 14));
    device["lines"].append("TOTAL 5.50\r\n");
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions_raw/device"), device)["success"].asBool());
    TransInputStreamClient client(nullptr, 0);
    QSignalSpy raw(&client, &TransInputStreamClient::SigRawData);
    QVERIFY(ConnectClient(client, raw));
    emit client.GetPollTimer()->timeout({});
    QVERIFY(raw.wait(kWaitMs));
    QCOMPARE(raw.last().at(0).toString(), QString::fromUtf8("\x02" "STORE 12\0\0\0\r\nTOTAL 5.50\r\n", 26));
}

void tst_TransInputStreamSim::pollsGrowClearPauseResume()
{
    TransInputStreamClient client(nullptr, 0);
    QSignalSpy raw(&client, &TransInputStreamClient::SigRawData);
    QVERIFY(ConnectClient(client, raw));
    // The first poll at once; the next 3 s after the answer.
    QCOMPARE(raw.count(), 1);
    QCOMPARE(raw.last().at(0).toString(), QStringLiteral("\x02" "STORE 12  REG 3\r\n"));
    QVERIFY(client.GetPollTimer()->isActive());
    QCOMPARE(client.GetPollTimer()->interval(), 3000);
    QVERIFY(client.GetPollTimer()->isSingleShot());
    emit client.GetPollTimer()->timeout({});
    QVERIFY(raw.wait(kWaitMs));
    QCOMPARE(raw.last().at(0).toString(), QStringLiteral("\x02" "STORE 12  REG 3\r\nCoffee        2.50\r\n"));

    client.SlotClearAll();
    QTRY_COMPARE_WITH_TIMEOUT(State()["connections"][0]["length"].asInt(), 0, kWaitMs);
    client.SlotGetData();
    QVERIFY(raw.wait(kWaitMs));
    QCOMPARE(raw.last().at(0).toString(), QStringLiteral("Bagel\t      3.00\r\n"));

    QSignalSpy paused(&client, &TransInputStreamClient::SigPaused);
    client.SlotPause();
    QVERIFY(paused.wait(kWaitMs));
    QVERIFY(!client.GetPollTimer()->isActive());
    QVERIFY(State()["connections"][0]["paused"].asBool());
    const int polls = CallCount("GetAnonymousDeviceData");
    QSignalSpy resumed(&client, &TransInputStreamClient::SigResumed);
    client.SlotResume();
    QVERIFY(resumed.wait(kWaitMs));
    QVERIFY(raw.wait(kWaitMs));
    QCOMPARE(CallCount("GetAnonymousDeviceData"), polls + 1);
    QVERIFY(raw.last().at(0).toString().endsWith(QStringLiteral("& tax\r\n")));
}

void tst_TransInputStreamSim::dataErrors_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("suggest");
    QTest::addColumn<bool>("serverFails");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("an encoding the server does not know") << "KOI8-R" << true << false << 1 << "";
    QTest::newRow("another encoding than the device's") << "BIG-5" << true << false << 2 << "UTF-8 LANG_ENU";
    QTest::newRow("another encoding, no suggestion") << "BIG-5" << false << false << 2 << "";
    QTest::newRow("a failure without detail") << "UTF-8" << true << true << 0 << "";
}

void tst_TransInputStreamSim::dataErrors()
{
    QFETCH(QString, encoding);
    QFETCH(bool, suggest);
    QFETCH(bool, serverFails);
    QFETCH(int, code);
    QFETCH(QString, suggested);
    Json::Value device(Json::objectValue);
    device["suggest"] = suggest;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions_raw/device"), device)["success"].asBool());
    TransInputStreamClient client(nullptr, 0);
    QSignalSpy raw(&client, &TransInputStreamClient::SigRawData);
    QVERIFY(ConnectClient(client, raw));
    QVERIFY(client.GetPollTimer()->isActive());
    if (serverFails) {
        Json::Value fail(Json::objectValue);
        fail["method"] = "GetAnonymousDeviceData";
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions_raw/fail"), fail)["success"].asBool());
    }
    client.SlotSetEncode(encoding);
    // The spy keeps the suggestions only once their type is known by name.
    qRegisterMetaType<Json::Value>("Json::Value");
    QSignalSpy errors(&client, &TransInputStreamClient::SigDataError);
    client.SlotGetData();
    QVERIFY(errors.wait(kWaitMs));
    QCOMPARE(errors.last().at(0).toInt(), code);
    QStringList names;
    for (const Json::Value &entry : errors.last().at(1).value<Json::Value>())
        names << QString::fromStdString(entry[0].asString() + " " + entry[1].asString());
    QCOMPARE(names.join(QLatin1Char(',')), suggested);
    // The polling ends until asked again.
    QVERIFY(!client.GetPollTimer()->isActive());
    QCOMPARE(raw.count(), 1);
}

void tst_TransInputStreamSim::disconnects_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("idle") << "idle";
    QTest::newRow("while connecting") << "connecting";
    QTest::newRow("connected, confirmed") << "connected";
    QTest::newRow("destroyed while connected") << "destroyed";
    QTest::newRow("destroyed while connecting") << "destroyed connecting";
}

void tst_TransInputStreamSim::disconnects()
{
    QFETCH(QString, when);
    QScopedPointer<TransInputStreamClient> client(new TransInputStreamClient(nullptr, 0));
    QSignalSpy disconnected(client.data(), &TransInputStreamClient::SigDisconnected);
    QSignalSpy connected(client.data(), &TransInputStreamClient::SigConnected);
    QSignalSpy raw(client.data(), &TransInputStreamClient::SigRawData);
    if (when == QLatin1String("idle")) {
        client->SlotDisconnect();
        QCOMPARE(disconnected.count(), 1);
    } else if (when == QLatin1String("connecting")) {
        client->SlotSetEncode(QStringLiteral("UTF-8"));
        client->Connect(Json::Value(Json::objectValue));
        client->SlotDisconnect();
        // Told at once; the connection the server opens anyway is closed when it comes.
        QCOMPARE(disconnected.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(CallCount("DisconnectAnonymousDevice"), 1, kWaitMs);
        QCOMPARE(connected.count(), 0);
        QVERIFY(!client->IsConnected());
    } else if (when == QLatin1String("destroyed connecting")) {
        // A window closed before the server answered: the connection it opens is closed.
        client->SlotSetEncode(QStringLiteral("UTF-8"));
        client->Connect(Json::Value(Json::objectValue));
        client.reset();
        QTRY_COMPARE_WITH_TIMEOUT(CallCount("ConnectAnonymousDevice"), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(CallCount("DisconnectAnonymousDevice"), 1, kWaitMs);
    } else {
        QVERIFY(ConnectClient(*client, raw));
        QCOMPARE(Connections(), 1);
        if (when == QLatin1String("connected")) {
            QVERIFY(client->GetPollTimer()->isActive());
            client->SlotDisconnect();
            QVERIFY(disconnected.wait(kWaitMs));
            QVERIFY(!client->IsConnected());
            QVERIFY(client->GetToken().isEmpty());
            // The polling ends with the connection.
            QVERIFY(!client->GetPollTimer()->isActive());
        } else {
            client.reset();
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(Connections(), 0, kWaitMs);
    if (when == QLatin1String("idle"))
        QCOMPARE(State()["calls"].size(), 0u);
}

QTEST_MAIN(tst_TransInputStreamSim)

#include "tst_TransInputStreamSim.moc"
