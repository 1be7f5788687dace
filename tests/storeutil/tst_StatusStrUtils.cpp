#include <QtTest>

#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"

class TestStatusStrUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StrTable::InitStrTable(); }

    void statusTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("iomodule");
        const QString normal = StrTable::LoadStr(StrTable::camera_conn_status_normal);
        const QString failed = StrTable::LoadStr(StrTable::camera_conn_status_failed);
        QTest::newRow("1") << 1 << normal << normal;
        QTest::newRow("3") << 3 << failed << failed;
        QTest::newRow("14") << 14 << StrTable::LoadStr(StrTable::camera_conn_status_stopping)
                            << StrTable::LoadStr(StrTable::camera_conn_status_stopping);
        QTest::newRow("16 camera only") << 16 << failed << "Status error 16";
        QTest::newRow("0") << 0 << "Status error 0"
                           << "Status error 0";
        QTest::newRow("13") << 13 << "Status error 13"
                            << "Status error 13";
        QTest::newRow("-1") << -1 << "Status error -1"
                            << "Status error -1";
    }
    void statusTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, camera);
        QFETCH(QString, iomodule);
        QVERIFY(!camera.isEmpty());
        QCOMPARE(GetCamStatusStr(status), camera);
        QCOMPARE(GetIOModuleStatusStr(status), iomodule);
    }

    void volumeNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("remote");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("expected");
        const QString vol = StrTable::LoadStr(StrTable::camera_recording_volume);
        QTest::newRow("volume12") << "/volume12" << 0 << "DS920" << vol + " 12";
        QTest::newRow("remote") << "/volume1" << 1 << "DS920"
                                << StrTable::LoadStr(StrTable::share_folder_remote_folder);
        QTest::newRow("compact model") << "/volume3" << 0 << "Quillet"
                                       << "/volume3";
        QTest::newRow("no volume part") << "/share/abc/d" << 0 << "" << vol + " e/abc/d";
    }
    void volumeNames()
    {
        QFETCH(QString, path);
        QFETCH(int, remote);
        QFETCH(QString, model);
        QFETCH(QString, expected);
        QCOMPARE(FormatVolumeNameForModel(path, remote, model), expected);
    }

    void hyperText_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain")
            << 0 << "See <a href=\"http://h/x\" style=\"color: #fff; text-decoration: none;\">here</a>.";
        QTest::newRow("underlined bold")
            << 3 << "See <a href=\"http://h/x\" style=\"color: #fff; \"><b>here</b></a>.";
        QTest::newRow("bold")
            << 2
            << "See <a href=\"http://h/x\" style=\"color: #fff; text-decoration: none;\"><b>here</b></a>.";
    }
    void hyperText()
    {
        QFETCH(int, flags);
        QFETCH(QString, expected);
        QCOMPARE(FillHyperText("See {L}here{/L}.", "http://h/x", "#fff", "{L}", "{/L}", flags), expected);
    }

    void ipKey_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("key");
        QTest::newRow("ipv4") << "192.168.1.5"
                              << "0192168001005";
        QTest::newRow("host name") << "my.host"
                                   << "1myhost";
        QTest::newRow("out of range") << "256.1.1.1"
                                      << "1256111";
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("leading zeros and the top value") << "010.001.255.0"
                                                         << "0010001255000";
        QTest::newRow("five parts") << "1.2.3.4.5"
                                    << "112345";
        QTest::newRow("empty part") << "1..2.3"
                                    << "1123";
        QTest::newRow("trailing dot") << "1.2.3.4."
                                      << "11234";
        QTest::newRow("four digits") << "1.2.3.0001"
                                     << "11230001";
        QTest::newRow("ipv6") << "fe80::1"
                              << "1fe80::1";
    }
    void ipKey()
    {
        QFETCH(QString, address);
        QFETCH(QString, key);
        QCOMPARE(GetIpWithoutDots(address), key);
    }

    void base64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("abc") << QString::fromLatin1(QByteArray("abc").toBase64()) << "abc";
        QTest::newRow("one pad") << QString::fromLatin1(QByteArray("ab").toBase64()) << "ab";
        QTest::newRow("two byte utf8")
            << QString::fromLatin1(QString::fromUtf8("caf\xc3\xa9").toUtf8().toBase64())
            << QString::fromUtf8("caf\xc3\xa9");
        QTest::newRow("partial group ignored") << "YWJj" + QString("YQ") << "abc";
    }
    void base64()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(MD5Decrypt(text), decoded);
    }

    void jsonArray()
    {
        Json::Value arr(Json::arrayValue);
        arr.append("a");
        arr.append(3);
        arr.append("\xc3\xa9");
        QCOMPARE(JsonArrayToQStringList(arr), (QStringList{"a", "", QString::fromUtf8("\xc3\xa9")}));
        QCOMPARE(JsonArrayToQStringList(Json::Value("x")), QStringList());
        QCOMPARE(JsonArrayToQStringList(Json::Value(Json::objectValue)), QStringList());
    }

    void joystick_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("title");
        QTest::newRow("axis") << "AXIS T8311"
                              << "AXIS - T8311";
        QTest::newRow("ch") << "CH PRODUCTS IP DESKTOP CONTROLLER"
                            << "CH Products - IPD-USB";
    }
    void joystick()
    {
        QFETCH(QString, product);
        QFETCH(QString, title);
        QCOMPARE(GetJoystickTitleByProductName(product), title);
        QCOMPARE(GetJoystickProductNameByTitle(title), product);
        QCOMPARE(GetJoystickTitleByProductName(product.toLower()), QString());
    }

    void fixedValues()
    {
        QCOMPARE(GetMacAddrStr(), std::string("00:00:00:00:00:00"));
        QCOMPARE(GetLogLevel(), 4);
        QVERIFY(!IsCreateLog());
    }
};

QTEST_MAIN(TestStatusStrUtils)
#include "tst_StatusStrUtils.moc"
