// The connected-clients list's rules: the name cell of each client type, which types a row may be
// configured for or updated with decoder firmware, which have a second monitor or a full-screen
// choice in the remote edit, the layouts a profile offers it, and the question asked before every
// kill; the checks of a decoder firmware file and the build of a version.
#include <QtTest>

#include <json/json.h>

#include "apps/client/ClientListRules.h"
#include "apps/client/FirmwareRules.h"
#include "tests/common/KitTestEnv.h"

Q_DECLARE_METATYPE(QList<ClientListRules::Row>)

class TestClientListRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }
    void types_data();
    void types();
    void nameOfHostileRecord();
    void offeredLayouts_data();
    void offeredLayouts();
    void offeredLayoutsBounded();
    void buildOfVersion_data();
    void buildOfVersion();
    void firmwareFile_data();
    void firmwareFile();
    void firmwareTexts();
    void installReplies_data();
    void installReplies();
    void killQuestion_data();
    void killQuestion();
};

void TestClientListRules::types_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("configurable");
    QTest::addColumn<bool>("firmware");
    QTest::addColumn<bool>("twoMonitors");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("web") << 0 << "--" << true << false << false << false;
    QTest::newRow("old desktop") << 1 << "Desk" << true << false << false << true;
    QTest::newRow("decoder 100") << 2 << "Desk" << true << true << true << true;
    QTest::newRow("decoder 200") << 3 << "Desk" << true << true << true << true;
    QTest::newRow("phone 4") << 4 << "--" << false << false << false << false;
    QTest::newRow("phone 5") << 5 << "--" << false << false << false << false;
    QTest::newRow("archiving") << 6 << "--" << false << false << false << false;
    QTest::newRow("desktop") << 7 << "Desk" << true << false << false << true;
    QTest::newRow("mac") << 8 << "Desk" << true << false << false << true;
    QTest::newRow("local display") << 9 << "--" << true << false << false << true;
    QTest::newRow("phone 10") << 10 << "--" << false << false << false << false;
    QTest::newRow("phone 11") << 11 << "--" << false << false << false << false;
    QTest::newRow("unknown") << 12 << "--" << true << false << false << false;
    QTest::newRow("negative") << -3 << "--" << true << false << false << false;
}

void TestClientListRules::types()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, configurable);
    QFETCH(bool, firmware);
    QFETCH(bool, twoMonitors);
    QFETCH(bool, fullScreen);
    Json::Value record(Json::objectValue);
    record["client_type"] = type;
    record["client_name"] = "Desk";
    QCOMPARE(ClientListRules::NameText(record), name);
    QCOMPARE(ClientListRules::IsConfigurableType(type), configurable);
    QCOMPARE(ClientListRules::IsFirmwareType(type), firmware);
    QCOMPARE(ClientListRules::HasSecondMonitor(type), twoMonitors);
    QCOMPARE(ClientListRules::HasFullScreenChoice(type), fullScreen);
}

void TestClientListRules::offeredLayouts_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("offered");
    const QString good =
        QStringLiteral(R"({"type": 4, "objId": 5, "name": "Hall", "groupingId": 0, "access": true})");
    QTest::newRow("one") << QStringLiteral(R"({"authLayoutList": [%1]})").arg(good) << "Hall=5";
    QTest::newRow("in reply order") << QStringLiteral(R"({"authLayoutList": [
        {"type": 4, "objId": 9, "name": "B", "groupingId": 0, "access": true}, %1]})")
                                           .arg(good)
                                    << "B=9 Hall=5";
    QTest::newRow("timeline group, other type, no access") << QStringLiteral(R"({"authLayoutList": [
        {"type": 4, "objId": 1, "name": "T", "groupingId": 1, "access": true},
        {"type": 6, "objId": 0, "name": "All", "groupingId": 0, "access": true},
        {"type": 4, "objId": 2, "name": "N", "groupingId": 0, "access": false},
        {"type": 4, "objId": 3, "name": "M", "groupingId": 0}, %1]})")
                                                                  .arg(good)
                                                           << "Hall=5";
    QTest::newRow("members of another kind") << QStringLiteral(R"({"authLayoutList": [
        {"type": "4", "objId": 1, "name": "A", "groupingId": 0, "access": true},
        {"type": 4, "objId": "2", "name": "B", "groupingId": 0, "access": true},
        {"type": 4, "objId": 3, "name": "C", "groupingId": "0", "access": true},
        {"type": 4, "objId": -1, "name": "D", "groupingId": 0, "access": true},
        {"type": 4, "objId": 4, "name": 7, "groupingId": 0, "access": true}, "layout", null, 5]})")
                                             << "=4";
    QTest::newRow("no list") << QStringLiteral(R"({"authCamList": []})") << "";
    QTest::newRow("list of another kind") << QStringLiteral(R"({"authLayoutList": {"0": {}}})") << "";
    QTest::newRow("not an object") << QStringLiteral(R"([1, 2])") << "";
}

void TestClientListRules::offeredLayouts()
{
    QFETCH(QString, profile);
    QFETCH(QString, offered);
    Json::Value value;
    QVERIFY(Json::Reader().parse(profile.toStdString(), value));
    QStringList texts;
    for (const QPair<QString, int> &layout : ClientListRules::OfferedLayouts(value)) {
        texts << QStringLiteral("%1=%2").arg(layout.first).arg(layout.second);
    }
    QCOMPARE(texts.join(QLatin1Char(' ')), offered);
}

void TestClientListRules::offeredLayoutsBounded()
{
    Json::Value profile(Json::objectValue);
    Json::Value &list = profile["authLayoutList"];
    for (int id = 0; id < ClientListRules::kMaxLayouts + 10; ++id) {
        Json::Value entry(Json::objectValue);
        entry["type"] = 4;
        entry["objId"] = id;
        entry["groupingId"] = 0;
        entry["access"] = true;
        list.append(entry);
    }
    QCOMPARE(ClientListRules::OfferedLayouts(profile).size(), ClientListRules::kMaxLayouts);
}

void TestClientListRules::nameOfHostileRecord()
{
    // A type of another kind is a missing one (0, no name); a name of another kind is empty.
    Json::Value record(Json::objectValue);
    record["client_type"] = "7";
    record["client_name"] = "Desk";
    QCOMPARE(ClientListRules::NameText(record), QStringLiteral("--"));
    record["client_type"] = 7;
    record["client_name"] = 12;
    QCOMPARE(ClientListRules::NameText(record), QString());
    QCOMPARE(ClientListRules::NameText(Json::Value("record")), QStringLiteral("--"));
}

void TestClientListRules::buildOfVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("build");
    QTest::newRow("plain") << "2.1.0-900" << 900;
    QTest::newRow("leading zero") << "3.0.0-0500" << 500;
    QTest::newRow("no build") << "2.1.0" << 0;
    QTest::newRow("other separators") << "2x1x0-900" << 0;
    QTest::newRow("trailing newline") << "2.1.0-900\n" << 0;
    QTest::newRow("too large") << "2.1.0-99999999999" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestClientListRules::buildOfVersion()
{
    QFETCH(QString, version);
    QFETCH(int, build);
    QCOMPARE(FirmwareRules::BuildOf(version), build);
}

void TestClientListRules::firmwareFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("minVersion");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("build");
    const int wrong = FirmwareRules::FILE_WRONG_EXTENSION;
    const int corrupted = FirmwareRules::FILE_CORRUPTED;
    const int incompatible = FirmwareRules::FILE_INCOMPATIBLE;
    const int older = FirmwareRules::FILE_OLDER;
    const int fine = FirmwareRules::FILE_NOT_OLDER;
    QTest::newRow("upper-case extension") << "LMX100_1234.PAT"
                                          << "LMX100"
                                          << ""
                                          << "" << fine << 1234;
    QTest::newRow("lower-case extension") << "LMX100_1234.pat"
                                          << "LMX100"
                                          << ""
                                          << "" << fine << 1234;
    QTest::newRow("other extension") << "LMX100_1234.bin"
                                     << "LMX100"
                                     << ""
                                     << "" << wrong << 0;
    QTest::newRow("extension then newline") << "LMX100_1234.pat\n"
                                            << "LMX100"
                                            << ""
                                            << "" << wrong << 0;
    QTest::newRow("other model") << "LMX200_1234.pat"
                                 << "LMX100"
                                 << ""
                                 << "" << corrupted << 0;
    QTest::newRow("model in other case") << "lmx100_1234.pat"
                                         << "LMX100"
                                         << ""
                                         << "" << corrupted << 0;
    QTest::newRow("no build") << "LMX100_.pat"
                              << "LMX100"
                              << ""
                              << "" << corrupted << 0;
    QTest::newRow("letters in build") << "LMX100_12a.pat"
                                      << "LMX100"
                                      << ""
                                      << "" << corrupted << 0;
    QTest::newRow("other digits") << QString::fromUtf8("LMX100_\u0661\u0662.pat") << "LMX100"
                                  << ""
                                  << "" << corrupted << 0;
    QTest::newRow("build too large") << "LMX100_99999999999.pat"
                                     << "LMX100"
                                     << ""
                                     << "" << corrupted << 0;
    QTest::newRow("no model") << "_12.pat"
                              << ""
                              << ""
                              << "" << corrupted << 0;
    QTest::newRow("below the minimum") << "LMX100_899.pat"
                                       << "LMX100"
                                       << "2.1.0-900"
                                       << "" << incompatible << 899;
    QTest::newRow("at the minimum") << "LMX100_900.pat"
                                    << "LMX100"
                                    << "2.1.0-900"
                                    << "" << fine << 900;
    QTest::newRow("minimum of another form") << "LMX100_1.pat"
                                             << "LMX100"
                                             << "2.1-900"
                                             << "" << fine << 1;
    QTest::newRow("older than installed") << "LMX200_1400.pat"
                                          << "LMX200"
                                          << "2.1.0-900"
                                          << "2.1.0-1500" << older << 1400;
    QTest::newRow("as installed") << "LMX200_1500.pat"
                                  << "LMX200"
                                  << "2.1.0-900"
                                  << "2.1.0-1500" << fine << 1500;
    QTest::newRow("newer") << "LMX200_1600.pat"
                           << "LMX200"
                           << "2.1.0-900"
                           << "2.1.0-1500" << fine << 1600;
}

void TestClientListRules::firmwareFile()
{
    QFETCH(QString, file);
    QFETCH(QString, model);
    QFETCH(QString, minVersion);
    QFETCH(QString, current);
    QFETCH(int, verdict);
    QFETCH(int, build);
    const FirmwareRules::Check check = FirmwareRules::CheckFile(file, model, minVersion, current);
    QCOMPARE(int(check.verdict), verdict);
    if (verdict >= FirmwareRules::FILE_INCOMPATIBLE) {
        QCOMPARE(check.build, build);
    }
    // Only accepted files have a start question, only refused ones a refusal.
    QCOMPARE(FirmwareRules::RefusalText(check).isEmpty(), verdict >= FirmwareRules::FILE_OLDER);
    QCOMPARE(FirmwareRules::StartQuestion(check).isEmpty(), verdict < FirmwareRules::FILE_OLDER);
}

void TestClientListRules::firmwareTexts()
{
    QCOMPARE(FirmwareRules::FileName(QStringLiteral("/home/op/fw/LMX100_12.pat")),
             QStringLiteral("LMX100_12.pat"));
    QCOMPARE(FirmwareRules::FileName(QStringLiteral("LMX100_12.pat")), QStringLiteral("LMX100_12.pat"));
    const FirmwareRules::Check low = FirmwareRules::CheckFile(
        QStringLiteral("LMX100_899.pat"), QStringLiteral("LMX100"), QStringLiteral("2.1.0-900"), QString());
    QVERIFY2(FirmwareRules::RefusalText(low).contains(
                 QLatin1String("firmware (<b>Version: 899</b>) is not compatible")),
             qPrintable(FirmwareRules::RefusalText(low)));
    const FirmwareRules::Check older = FirmwareRules::CheckFile(
        QStringLiteral("LMX100_1400.pat"), QStringLiteral("LMX100"), QString(), QStringLiteral("2.1.0-1500"));
    QVERIFY(FirmwareRules::StartQuestion(older).contains(QLatin1String("version <b>1400</b> is older")));
    const FirmwareRules::Check newer = FirmwareRules::CheckFile(
        QStringLiteral("LMX100_1500.pat"), QStringLiteral("LMX100"), QString(), QStringLiteral("2.1.0-1500"));
    QVERIFY(FirmwareRules::StartQuestion(newer).startsWith(QLatin1String("The upgrade is about to start")));
}

void TestClientListRules::installReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pid");
    QTest::addColumn<int>("progress");
    QTest::newRow("all") << R"({"firmwareInfo": {"filePath": "/tmp/a.pat"}, "pid": 7, "progress": 40})"
                         << "/tmp/a.pat" << 7 << 40;
    QTest::newRow("none") << "{}"
                          << "" << -1 << -1;
    QTest::newRow("other kinds") << R"({"firmwareInfo": {"filePath": 5}, "pid": "7", "progress": "40"})"
                                 << "" << -1 << -1;
    QTest::newRow("info of another kind") << R"({"firmwareInfo": "/tmp/a.pat", "pid": -4, "progress": 250})"
                                          << "" << -1 << 100;
    QTest::newRow("below zero") << R"({"pid": 0, "progress": -3})"
                                << "" << 0 << 0;
    QTest::newRow("not an object") << "[1]"
                                   << "" << -1 << -1;
}

void TestClientListRules::installReplies()
{
    QFETCH(QString, reply);
    QFETCH(QString, path);
    QFETCH(int, pid);
    QFETCH(int, progress);
    Json::Value value;
    QVERIFY(Json::Reader().parse(reply.toStdString(), value));
    QCOMPARE(FirmwareRules::UploadedPath(value), path);
    QCOMPARE(FirmwareRules::TaskId(value), pid);
    QCOMPARE(FirmwareRules::Progress(value), progress);
    // A path longer than the bound is no path.
    Json::Value longPath(Json::objectValue);
    longPath["firmwareInfo"]["filePath"] = std::string(FirmwareRules::kMaxPathBytes + 1, 'p');
    QVERIFY(FirmwareRules::UploadedPath(longPath).isEmpty());
}

void TestClientListRules::killQuestion_data()
{
    using Row = ClientListRules::Row;
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QString>("question");
    const Row own{"admin", "admin", "Vazero Zovudo (Me)"};
    const Row sameAccount{"admin", "admin", "Web Client"};
    const Row other{"operator", "operator", "Web Client"};
    const Row dual{"supervisor", "supervisor (Dual Authorization)", "Web Client"};
    const Row markup{"<b>x</b>", "<b>x</b>", "Glancer"};
    const QString ownQuestion = QStringLiteral("Are you sure you want to kill your own connection?");
    QTest::newRow("nothing selected") << QList<Row>{} << QString();
    QTest::newRow("own connection") << QList<Row>{own} << ownQuestion;
    QTest::newRow("own account elsewhere") << QList<Row>{sameAccount} << ownQuestion;
    QTest::newRow("own among others") << QList<Row>{other, own} << ownQuestion;
    QTest::newRow("another user") << QList<Row>{other}
                                  << "Are you sure you want to end the connections of operator (Web Client)?";
    QTest::newRow("two users") << QList<Row>{other, dual}
                               << "Are you sure you want to end the connections of operator (Web Client), "
                                  "supervisor (Dual Authorization) (Web Client)?";
    QTest::newRow("markup escaped")
        << QList<Row>{markup}
        << "Are you sure you want to end the connections of &lt;b&gt;x&lt;/b&gt; (Glancer)?";
}

void TestClientListRules::killQuestion()
{
    QFETCH(QList<ClientListRules::Row>, rows);
    QFETCH(QString, question);
    QCOMPARE(ClientListRules::KillQuestion(rows, QStringLiteral("admin")), question);
}

QTEST_MAIN(TestClientListRules)
#include "tst_ClientListRules.moc"
