// The notification event record and its titles: both server forms of NotifySettingsEvent (the
// recording server's mask and the CRVM's members, read defensively and written back), the
// comparisons and the stable group order, validity; the title rules of the event types and
// groups (empty, built, undefined, unknown group with its journal line), the CRVM group titles
// and the predicates compared as text or as numbers.
#include <QtTest>

#include <json/json.h>

#include <algorithm>

#include "core/VTRYJson.h"
#include "storeutil/NotifySettingsEvent.h"
#include "storeutil/NotifySettingsItem.h"
#include "storeutil/NotifySmtpInfo.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"

namespace {

// The text is parsed before the function returns, so a pointer into a temporary UTF-8 array is
// fine. Roots that are not objects are handed on too, since some rows test exactly those.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

}  // namespace

class TestNotifyUtils : public QObject
{
    Q_OBJECT
private:
    // installTranslator keeps a pointer and takes no ownership, so the translator has to live as
    // long as the tests that compare English titles.
    QTranslator m_english;

private slots:
    void initTestCase()
    {
        StrTable::InitStrTable();
        // When this fails, Qt Test runs none of the test functions, so a missing language file
        // shows up once here and not as dozens of wrong titles.
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void vntEventForms_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channels");  // mail 1, sms 2, mobile 4
        QTest::addColumn<int>("written");
        // 5 = 1 + 4, so mail and mobile are on, and writing the event back gives 5 again.
        QTest::newRow("camera lost, mail and mobile") << R"({"eventGroupType": 2, "eventType": 3, "filter": 5})"
                                                      << "2" << "3" << 5 << 5;
        QTest::newRow("higher bit only") << R"({"eventGroupType": 1, "eventType": 54, "filter": 8})" << "1" << "54" << 0 << 0;
        // 14 = 8 + 4 + 2. SMS and mobile are read, the bit 8 has no field in the event, and so 6
        // is written back: unknown bits do not survive a round trip.
        QTest::newRow("higher bits beside") << R"({"eventGroupType": 1, "eventType": 54, "filter": 14})" << "1" << "54" << 6 << 6;
        QTest::newRow("members missing") << R"({})" << "0" << "0" << 0 << 0;
        // Numbers sent as text or inside an array are not converted; they count as missing and
        // give "0" and an empty mask.
        QTest::newRow("members of other types") << R"({"eventGroupType": "2", "eventType": [3], "filter": "7"})"
                                                << "0" << "0" << 0 << 0;
        QTest::newRow("not an object") << R"([1, 2, 3])" << "0" << "0" << 0 << 0;
        // The mask does not fit an int and reads as 0, while group and type are still taken. One
        // bad member does not spoil the others.
        QTest::newRow("mask out of int range") << R"({"eventGroupType": 2, "eventType": 3, "filter": 99999999999})"
                                               << "2" << "3" << 0 << 0;
    }

    void vntEventForms()
    {
        QFETCH(QString, json);
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(int, channels);
        QFETCH(int, written);
        NotifySettingsEvent event(NS_CATEGORY_VNT);
        // These three values are set in advance to show what reading touches. The mask form knows
        // no title or percentage, so those stay, but cms has to be reset because this form cannot
        // carry it.
        event.title = QStringLiteral("kept");
        event.warnPercent = 33;
        event.cms = true;
        NotifyUtils::JsonToEvent(event, Parse(json.toUtf8().constData()));
        QCOMPARE(event.group, group);
        QCOMPARE(event.name, name);
        QCOMPARE(event.mail, (channels & 1) != 0);
        QCOMPARE(event.sms, (channels & 2) != 0);
        QCOMPARE(event.mobile, (channels & 4) != 0);
        QVERIFY(!event.cms);
        QCOMPARE(event.title, QStringLiteral("kept"));
        QCOMPARE(event.warnPercent, 33);
        Json::Value out;
        NotifyUtils::EventToJson(out, event);
        // This form is written as a bare number, not as an object with members.
        QVERIFY(out.isInt());
        QCOMPARE(out.asInt(), written);
    }

    void crvmEventForms_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("conf");
        QTest::newRow("mail and cms") << R"({"group":"Storage","title":"Volume full","name":"RaidVolumeFull",
                                          "mail":true,"cms":true,"warnPercent":20})"
                                      << "RaidVolumeFull" << 20 << "mail,cms";
        QTest::newRow("no channel") << R"({"name":"FanFail"})" << "FanFail" << 0 << "";
        // The channels are written in a fixed order, joined by commas without spaces.
        QTest::newRow("all channels") << R"({"name":"X","mail":true,"sms":true,"mobile":true,"cms":true})" << "X" << 0
                                      << "mail,sms,mobile,cms";
        // Wrong kinds read as empty, false or 0: "yes" does not turn mail on, and the text "20" is
        // no percentage.
        QTest::newRow("wrong types") << R"({"name":5,"mail":"yes","sms":[true],"warnPercent":"20"})" << "" << 0 << "";
        QTest::newRow("utf-8 name") << R"({"name":"Lüfter"})" << QString::fromUtf8("Lüfter") << 0 << "";
    }

    void crvmEventForms()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(int, percent);
        QFETCH(QString, conf);
        NotifySettingsEvent event(NS_CATEGORY_CRVM);
        NotifyUtils::JsonToEvent(event, Parse(json.toUtf8().constData()));
        QCOMPARE(event.name, name);
        QCOMPARE(event.warnPercent, percent);
        Json::Value out;
        NotifyUtils::EventToJson(out, event);
        QCOMPARE(QString::fromStdString(out["name"].asString()), name);
        QCOMPARE(QString::fromStdString(out["conf"].asString()), conf);
        // A null value also reads as an empty string through asString, so the comparison above
        // cannot tell a missing conf from an empty one. With no channel on, conf must still be
        // present as a string.
        QVERIFY(out["conf"].isString());
    }

    void otherCategoryChangesNothing()
    {
        // A category that is neither of the two server forms. Reading, writing and the titles must
        // all leave it alone.
        NotifySettingsEvent event(NS_CATEGORY_KEY(3));
        event.name = QStringLiteral("n");
        NotifyUtils::JsonToEvent(event, Parse(R"({"name":"x","eventType":4})"));
        QCOMPARE(event.name, QStringLiteral("n"));
        // Holds a value beforehand, so that an accidental write or reset of the output would show.
        Json::Value out(7);
        NotifyUtils::EventToJson(out, event);
        QCOMPARE(out.asInt(), 7);
        QVERIFY(event.GetTypeTitle().isEmpty());
        QVERIFY(event.GetGroupTitle().isEmpty());
        // Valid in spite of its empty titles. The rule that an event without a title is invalid
        // applies to the VNT category.
        QVERIFY(event.IsItemValid());
    }

    void comparisonsAndOrder()
    {
        QList<NotifySettingsEvent> events;
        // Groups are compared as text, so "10" sorts between "1" and "2". The expected order is c
        // from 1, then b and e from 10, then a and d from 2, with equal groups staying in the
        // order they were added.
        for (const char *groupAndName : {"2:a", "10:b", "1:c", "2:d", "10:e"}) {
            const QStringList parts = QString::fromLatin1(groupAndName).split(QLatin1Char(':'));
            NotifySettingsEvent event(NS_CATEGORY_CRVM);
            event.group = parts[0];
            event.name = parts[1];
            events << event;
        }
        std::stable_sort(events.begin(), events.end());
        QStringList order;
        for (const NotifySettingsEvent &event : events) {
            order << event.name;
        }
        QCOMPARE(order.join(QLatin1Char(',')), QStringLiteral("c,b,e,a,d"));
        // The two events have opposite mail, SMS and mobile settings and are still equal, so
        // equality says nothing about the channels. Compare the flags themselves to detect a
        // changed setting.
        const NotifySettingsEvent one(NS_CATEGORY_VNT, QStringLiteral("3"), true, false, false, false);
        const NotifySettingsEvent other(NS_CATEGORY_VNT, QStringLiteral("3"), false, true, true, false);
        QVERIFY(one == other);
        NotifySettingsEvent target(NS_CATEGORY_CRVM);
        target.group = QStringLiteral("g");
        target.warnPercent = 9;
        // Copies the four channel flags and nothing else; group and percentage of the target stay.
        target.SetFilter(other);
        QVERIFY(!target.mail && target.sms && target.mobile && !target.cms);
        QCOMPARE(target.group, QStringLiteral("g"));
        QCOMPARE(target.warnPercent, 9);
    }

    void records()
    {
        QVERIFY(NotifySettingsItem().IsEmpty());
        // An address that points to no object. IsEmpty may just compare the pointers with null;
        // following one would crash here. A single pointer that is set makes the item non-empty.
        QStandardItem *cell = reinterpret_cast<QStandardItem *>(quintptr(8));
        QVERIFY(!NotifySettingsItem(nullptr, nullptr, cell, nullptr).IsEmpty());
        // Default values are an empty text, 25 and two true flags. The next line changes the last
        // flag alone, which must be enough to make the records differ.
        QVERIFY(NotifySmtpInfo() == NotifySmtpInfo(QString(), 25, true, true));
        QVERIFY(!(NotifySmtpInfo() == NotifySmtpInfo(QString(), 25, true, false)));
    }

    void typeTitles_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("valid");
        // Numbers outside the known types, below 0 or above 90, give the text "undefined". That
        // text is not empty, so a caller has to test validity and not just look for an empty
        // title.
        QTest::newRow("91") << "91" << "undefined" << false;
        QTest::newRow("-1") << "-1" << "undefined" << false;
        QTest::newRow("-5") << "-5" << "undefined" << false;
        // No title: left out of the tables, never a blank row.
        QTest::newRow("0") << "0" << "" << false;
        QTest::newRow("16") << "16" << "" << false;
        // Text that is no number behaves like type 0 and gets an empty title, not "undefined".
        QTest::newRow("abc") << "abc" << "" << false;
        QTest::newRow("3") << "3" << "Camera connection lost" << true;
        // The number in the title is computed: 35 - 34 = 1, and 44 - 34 = 10 for the last one.
        // Types 68 to 70 work the same way with 67 taken off.
        QTest::newRow("35") << "35" << "External event 1" << true;
        QTest::newRow("44") << "44" << "External event 10" << true;
        QTest::newRow("68") << "68" << "User Define1" << true;
        QTest::newRow("70") << "70" << "User Define3" << true;
        QTest::newRow("62") << "62" << "Intercom - Doorbell event detected" << true;
        QTest::newRow("64") << "64" << "Intercom - Door access event detected" << true;
        QTest::newRow("56 shares 7") << "56" << "Digital input detected" << true;
        QTest::newRow("88 shares 77") << "88" << "Insufficient storage space" << true;
        QTest::newRow("89 shares 11") << "89" << "Tampering detected" << true;
        QTest::newRow("73") << "73" << "Daily archived recordings" << true;
        QTest::newRow("90") << "90" << "Action Rule" << true;
    }

    void typeTitles()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(bool, valid);
        QCOMPARE(NotifyUtils::VntTypeToTitle(type), title);
        NotifySettingsEvent event(NS_CATEGORY_VNT);
        event.name = type;
        QCOMPARE(event.IsItemValid(), valid);
        // The event has to give the same title as the direct call, including the "undefined" and
        // empty cases.
        QCOMPARE(event.GetTypeTitle(), title);
    }

    void groupTitles()
    {
        QCOMPARE(NotifyUtils::VntGroupToTitle(QStringLiteral("0")), QStringLiteral("All"));
        QCOMPARE(NotifyUtils::VntGroupToTitle(QStringLiteral("2")), QStringLiteral("Camera"));
        QCOMPARE(NotifyUtils::VntGroupToTitle(QStringLiteral("10")), QStringLiteral("Transactions"));
        QCOMPARE(NotifyUtils::VntGroupToTitle(QStringLiteral("12")), QStringLiteral("Clients"));
        JournalCapture journal;
        // Discards what was logged so far, so that the next call returns just the lines caused by
        // group 13.
        journal.TakeNewLines();
        QCOMPARE(NotifyUtils::VntGroupToTitle(QStringLiteral("13")), QStringLiteral("None"));
        const QStringList lines = journal.TakeNewLines();
        // A failed comparison returns here, so first() below is not reached with an empty list.
        QCOMPARE(lines.filter(QStringLiteral("Unhandle group 13")).size(), 1);
        QVERIFY(lines.first().contains(QStringLiteral("NotifyUtils")));
        QCOMPARE(NotifyUtils::CrvmGroupToTitle(QStringLiteral("Storage")), QStringLiteral("Internal storage"));
        QCOMPARE(NotifyUtils::CrvmGroupToTitle(QStringLiteral("AHA")), QStringLiteral("High-Availability Cluster"));
        QCOMPARE(NotifyUtils::CrvmGroupToTitle(QStringLiteral("Site Recovery")), QStringLiteral("Disaster Recovery"));
        // Group keys are matched with exact case. An unknown key comes back unchanged and is shown
        // as the server sent it, without the "None" of the numbered groups.
        QCOMPARE(NotifyUtils::CrvmGroupToTitle(QStringLiteral("storage")), QStringLiteral("storage"));
        QCOMPARE(NotifyUtils::CrvmGroupToTitle(QString()), QString());
        QCOMPARE(NotifyUtils::CrvmTypeToTitle(QStringLiteral("As sent")), QStringLiteral("As sent"));
        QCOMPARE(NotifyUtils::GetRecServerName(0), QStringLiteral("Local Host"));
        NotifySettingsEvent crvm(NS_CATEGORY_CRVM);
        crvm.group = QStringLiteral("Power System");
        crvm.title = QStringLiteral("Power failed");
        // The group goes through the title table, while the type title is the text sent by the
        // server.
        QCOMPARE(crvm.GetGroupTitle(), QStringLiteral("Power supply"));
        QCOMPARE(crvm.GetTypeTitle(), QStringLiteral("Power failed"));
    }

    void predicates()
    {
        QVERIFY(NotifyUtils::IsCamGroup(QStringLiteral("2")));
        // "02" and " 2" would equal 2 as numbers. The group is compared as text, so callers must
        // pass it without padding or leading zeros.
        QVERIFY(!NotifyUtils::IsCamGroup(QStringLiteral("02")));
        QVERIFY(!NotifyUtils::IsCamGroup(QStringLiteral(" 2")));
        QVERIFY(NotifyUtils::IsIomGroup(QStringLiteral("3")) && NotifyUtils::IsAcsGroup(QStringLiteral("7")));
        QVERIFY(NotifyUtils::IsDevGroup(QStringLiteral("7")) && !NotifyUtils::IsDevGroup(QStringLiteral("4")));
        QVERIFY(NotifyUtils::IsTransGroup(QStringLiteral("10")) && NotifyUtils::IsSpeakerGroup(QStringLiteral("4")));
        QVERIFY(NotifyUtils::IsActEvent(QStringLiteral("90")) && !NotifyUtils::IsActEvent(QStringLiteral("x")));
        // Takes a number, unlike the text predicates around it.
        QVERIFY(NotifyUtils::IsRuleSendNotify(22) && !NotifyUtils::IsRuleSendNotify(21));
        QVERIFY(NotifyUtils::IsTypeWithEventItem(QStringLiteral("56")));
        // Again a text comparison: "07" does not match although type 7 exists.
        QVERIFY(!NotifyUtils::IsTypeWithEventItem(QStringLiteral("07")));
        QVERIFY(NotifyUtils::IsCtrlerType(QStringLiteral("53")) && !NotifyUtils::IsCtrlerType(QStringLiteral("54")));
        QVERIFY(!NotifyUtils::IsTypeSupportInBatchEdit(QStringLiteral("7"), NS_CATEGORY_VNT));
        QVERIFY(!NotifyUtils::IsTypeSupportInBatchEdit(QStringLiteral("13"), NS_CATEGORY_VNT));
        // The same "7" that is refused above is accepted here. The excluded types concern the VNT
        // category, so the category has to be passed along with the type.
        QVERIFY(NotifyUtils::IsTypeSupportInBatchEdit(QStringLiteral("7"), NS_CATEGORY_CRVM));
        QVERIFY(NotifyUtils::IsTypeSupportInBatchEdit(QStringLiteral("5"), NS_CATEGORY_VNT));
    }
};

QTEST_GUILESS_MAIN(TestNotifyUtils)
#include "tst_NotifyUtils.moc"
