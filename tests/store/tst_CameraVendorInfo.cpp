// The camera vendor and model list fed with preload replies (no server: the replies are handed to
// the reply handler): vendors in display order with their models in reply order, the legacy
// vendor dropped (another letter case kept), a reply failing the rule or the request changing
// nothing, Reset emptying everything, and capabilities appended before the preload answered
// neither counting as loaded nor lost.
#include <QtTest>

#include "store/CameraVendorInfo.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "webapi/Destructible.h"

#include <json/json.h>

using TestSupport::ParseJsonOk;

namespace tst_CameraVendorInfo_ {

const char kReply[] = R"({
  "cameraModel": [{"vendor": "Korvix", "model_no": "KX-210"}, {"vendor": "ambrel", "model_no": "AM-B2"},
                  {"vendor": "PSIA", "model_no": "P-1"}, {"vendor": "psia", "model_no": "p-2"},
                  {"vendor": "User", "model_no": "Custom"}, {"vendor": "Korvix", "model_no": "KX-100"},
                  {"vendor": "ONVIF", "model_no": "Generic_ONVIF"}, {"vendor": "Korvix", "model_no": "KX-210"},
                  {"vendor": "Borvath"}, {"model_no": "orphan"}, 7],
  "camCap": [{"id": "Korvix KX-210"}, {"id": "ambrel AM-B2"}]})";

void Feed(CameraVendorInfo &info, bool success, const QString &reply)
{
    info.PreloadCallback(success, ParseJsonOk(reply), Json::Value(), QSharedPointer<Destructible>());
}

QStringList Ids(const QList<Json::Value> &caps)
{
    QStringList ids;
    for (const Json::Value &cap : caps)
        ids.append(QString::fromStdString(cap["id"].asString()));
    return ids;
}

}  // namespace tst_CameraVendorInfo_

using namespace tst_CameraVendorInfo_;

class tst_CameraVendorInfo : public QObject
{
    Q_OBJECT
private slots:
    void vendorsAndModels();
    void refusedReplies_data();
    void refusedReplies();
    void resetEmptiesTheList();
    void appendedBeforeTheReply();
    void filedFormGoesWithEveryChange();
};

void tst_CameraVendorInfo::vendorsAndModels()
{
    CameraVendorInfo info;
    QVERIFY(!info.IsRefreshed());
    QVERIFY(info.GetPreloadCap().isEmpty());
    Feed(info, true, QString::fromLatin1(kReply));
    QVERIFY(info.IsRefreshed());
    // ONVIF and User first, then by lower-cased name; an element without a vendor is the empty one.
    QCOMPARE(info.GetVendorList(), (QStringList{"ONVIF", "User", "", "ambrel", "Borvath", "Korvix", "psia"}));
    QCOMPARE(info.GetModelList(QStringLiteral("Korvix")), (QStringList{"KX-210", "KX-100", "KX-210"}));
    QCOMPARE(info.GetModelList(QStringLiteral("psia")), QStringList{"p-2"});
    QCOMPARE(info.GetModelList(QStringLiteral("Borvath")), QStringList{""});
    QCOMPARE(info.GetModelList(QStringLiteral("PSIA")), QStringList());
    QCOMPARE(info.GetModelList(QStringLiteral("korvix")), QStringList());
    QCOMPARE(Ids(info.GetPreloadCap()), (QStringList{"Korvix KX-210", "ambrel AM-B2"}));
}

void tst_CameraVendorInfo::refusedReplies_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("line");
    QTest::newRow("request failed") << false << QString::fromLatin1(kReply)
                                    << "Failed to preload vendor and cap";
    QTest::newRow("capabilities missing") << true << R"({"cameraModel": []})"
                                          << "Failed to validate preload respond";
    QTest::newRow("capabilities an object") << true << R"({"cameraModel": [], "camCap": {"id": "A B"}})"
                                            << "Failed to validate preload respond";
    QTest::newRow("models a text") << true << R"({"cameraModel": "Korvix", "camCap": []})"
                                   << "Failed to validate preload respond";
    QTest::newRow("not an object") << true << "[1]"
                                   << "Failed to validate preload respond";
}

void tst_CameraVendorInfo::refusedReplies()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(QString, line);
    JournalCapture journal;
    CameraVendorInfo info;
    Feed(info, success, reply);
    QVERIFY(journal.Contains(line));
    QVERIFY(!info.IsRefreshed());
    QVERIFY(info.GetVendorList().isEmpty());
    // A loaded list stays as it was.
    Feed(info, true, QString::fromLatin1(kReply));
    Feed(info, success, reply);
    QVERIFY(info.IsRefreshed());
    QCOMPARE(info.GetVendorList().size(), 7);
    QCOMPARE(info.GetPreloadCap().size(), 2);
}

void tst_CameraVendorInfo::resetEmptiesTheList()
{
    CameraVendorInfo info;
    Feed(info, true, QString::fromLatin1(kReply));
    info.Reset();
    QVERIFY(!info.IsRefreshed());
    QVERIFY(info.GetVendorList().isEmpty());
    QVERIFY(info.GetModelList(QStringLiteral("Korvix")).isEmpty());
    QVERIFY(info.GetPreloadCap().isEmpty());
    Feed(info, true, R"({"cameraModel": [{"vendor": "Ambrel", "model_no": "AM-F1"}], "camCap": []})");
    QCOMPARE(info.GetVendorList(), QStringList{"Ambrel"});
}

void tst_CameraVendorInfo::appendedBeforeTheReply()
{
    CameraVendorInfo info;
    info.AppendCamCap(ParseJsonOk(R"({"id": "Korvix KX-410 PTZ"})"));
    QVERIFY(!info.IsRefreshed());
    QCOMPARE(Ids(info.GetPreloadCap()), QStringList{"Korvix KX-410 PTZ"});
    Feed(info, true, QString::fromLatin1(kReply));
    QCOMPARE(Ids(info.GetPreloadCap()), (QStringList{"Korvix KX-210", "ambrel AM-B2", "Korvix KX-410 PTZ"}));
    info.AppendCamCap(ParseJsonOk(R"({"id": "Korvix KX-100"})"));
    QCOMPARE(info.GetPreloadCap().size(), 4);
}

// A reader's filed form of the list is kept until the list changes: a load, an appended
// capability or a reset drops it.
void tst_CameraVendorInfo::filedFormGoesWithEveryChange()
{
    CameraVendorInfo info;
    QVERIFY(!info.GetFiledPreload());
    const auto filed = std::make_shared<const int>(1);
    info.SetFiledPreload(filed);
    QCOMPARE(info.GetFiledPreload(), std::shared_ptr<const void>(filed));
    Feed(info, true, QString::fromLatin1(kReply));
    QVERIFY(!info.GetFiledPreload());
    info.SetFiledPreload(filed);
    // A refused reply changes nothing.
    Feed(info, false, QStringLiteral("{}"));
    QVERIFY(info.GetFiledPreload());
    info.AppendCamCap(ParseJsonOk(R"({"id": "Korvix KX-100"})"));
    QVERIFY(!info.GetFiledPreload());
    info.SetFiledPreload(filed);
    info.Reset();
    QVERIFY(!info.GetFiledPreload());
}

QTEST_MAIN(tst_CameraVendorInfo)
#include "tst_CameraVendorInfo.moc"
