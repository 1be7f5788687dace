// The camera state tests and texts without skin (snapshot, disconnected, transient, loading,
// alert mark, transient texts, tooltips of unreachable cameras), the speaker and POS status
// helpers, the icon tooltip and the camera-side analytics helpers the status stream uses.
#include <QtTest>

#include <limits>

#include "common/JournalCapture.h"
#include "storeutil/CamStatusUtils.h"
#include "storeutil/NotifyUtils.h"
#include "storeutil/SpeakerUtils.h"
#include "storeutil/standin/AcapUtils.h"
#include "storeutil/standin/PosUtils.h"
#include "strings/StrTable.h"

typedef QList<QPointF> Points;

class TestCamStatusUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        StrTable::InitStrTable();
        QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
        QCoreApplication::installTranslator(&m_english);
    }

    void predicates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("snapshot");
        QTest::addColumn<bool>("disconnected");
        QTest::addColumn<bool>("unstable");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("alert");
        QTest::newRow("normal") << 1 << 0 << true << false << false << false << false;
        QTest::newRow("normal, unstable image") << 1 << 0x80 << true << false << true << false << true;
        QTest::newRow("normal, activating") << 1 << 0x04 << true << false << false << true << false;
        QTest::newRow("normal, flags 1 are no state") << 1 << 1 << true << false << false << false << false;
        QTest::newRow("disconnected 3 shows no mark") << 3 << 0 << false << true << false << false << false;
        QTest::newRow("host unreachable 15") << 15 << 0 << false << true << false << false << true;
        QTest::newRow("15 while disabling") << 15 << 2 << false << true << false << true << false;
        QTest::newRow("18 with unstable bit") << 18 << 0x80 << false << true << false << false << true;
        QTest::newRow("unrecognized 8") << 8 << 0 << false << false << false << false << true;
        QTest::newRow("activating 9") << 9 << 0 << false << false << false << true << false;
        QTest::newRow("migrating 11") << 11 << 0 << true << false << false << false << false;
        QTest::newRow("storage unavailable 13") << 13 << 0 << true << false << false << false << false;
        QTest::newRow("stopping 14") << 14 << 0 << false << false << false << true << false;
        QTest::newRow("19 unnamed") << 19 << 0 << false << false << false << false << false;
        QTest::newRow("negative") << -1 << 0 << false << false << false << false << false;
    }
    void predicates()
    {
        QFETCH(int, status);
        QFETCH(int, flags);
        QFETCH(bool, snapshot);
        QFETCH(bool, disconnected);
        QFETCH(bool, unstable);
        QFETCH(bool, loading);
        QFETCH(bool, alert);
        QCOMPARE(IsValidToGetSnapshot(status), snapshot);
        QCOMPARE(IsCamDisconnectSts(status), disconnected);
        QCOMPARE(IsCamNoramUnstable(status, flags), unstable);
        QCOMPARE(IsPreviewShowLoadingIcon(status, flags), loading);
        QCOMPARE(IsShowAlertSts(status, flags), alert);
        QCOMPARE(IsCamTransientSts(flags), flags > 1 && !(flags & 0x80));
    }

    void transientTexts_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("logged");
        QTest::newRow("deleting before activating") << 0x14 << "Deleting" << false;
        QTest::newRow("activating 0x04") << 0x04 << "Activating" << false;
        QTest::newRow("activating 0x40") << 0x40 << "Activating" << false;
        QTest::newRow("disabling before configuring") << 0x22 << "Disabling" << false;
        QTest::newRow("configuring") << 0x20 << "Configuring" << false;
        QTest::newRow("unstable image") << 0x80 << StrTable::LoadStr(StrTable::camera_img_unstable) << false;
        QTest::newRow("flags 1: unknown, logged") << 1 << "Unknown" << true;
    }
    void transientTexts()
    {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QFETCH(bool, logged);
        JournalCapture journal;
        QCOMPARE(GetCamStrSts(flags), text);
        QCOMPARE(journal.Contains(QStringLiteral("StatusFlag = %1").arg(flags)), logged);
    }

    void disconnectedTips_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("key");
        QTest::newRow("8") << 8 << "camera_unrecognized_tip";
        QTest::newRow("15") << 15 << "camera_conn_test_err_host_hint";
        QTest::newRow("16") << 16 << "camera_conn_test_err_auth_hint";
        QTest::newRow("17") << 17 << "camera_conn_test_err_rtsp_hint";
        QTest::newRow("18") << 18 << "camera_conn_test_err_novideo";
        QTest::newRow("3 counts as disconnected but has no tip") << 3 << "";
    }
    void disconnectedTips()
    {
        QFETCH(int, status);
        QFETCH(QString, key);
        JournalCapture journal;
        const QString tip = GetDisconnectedStatusTip(status);
        if (key.isEmpty()) {
            QVERIFY(tip.isEmpty());
            QVERIFY(journal.Contains(QStringLiteral("Unknown status")));
        } else {
            QCOMPARE(tip, QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(key)));
            QVERIFY(!StrTable::LoadStr(key).isEmpty());
        }
    }

    void profileTypesAndTooltips()
    {
        JournalCapture journal;
        QCOMPARE(ProfileType2ObjectType(2), 2);
        QCOMPARE(ProfileType2ObjectType(7), 0);
        QVERIFY(journal.Contains(QStringLiteral("Profile type [7] map to objec type not handled")));
        QCOMPARE(NotifyUtils::GetIconToolTip(0, 3, 0), QStringLiteral("Disconnected"));
        QVERIFY(NotifyUtils::GetIconToolTip(1, 3, 0).isEmpty());
    }

    void speakerStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("connStatus");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << 1 << "Normal";
        QTest::newRow("1") << 1 << 5 << "Disabled";
        QTest::newRow("2") << 2 << 0 << "Disconnected";
        QTest::newRow("3") << 3 << -1 << "Others";
        QTest::newRow("4") << 4 << 0 << "Unknown";
        QTest::newRow("5") << 5 << 8 << "Activating";
        QTest::newRow("8") << 8 << 0 << "Stopping";
        QTest::newRow("10") << 10 << 0 << "Unknown - server disconnected";
        QTest::newRow("11") << 11 << 0 << "Disconnected";
        QTest::newRow("-1") << -1 << 0 << "Unknown";
    }
    void speakerStatuses()
    {
        QFETCH(int, status);
        QFETCH(int, connStatus);
        QFETCH(QString, text);
        QCOMPARE(SpeakerUtils::SpeakerStatus2ConnectionStatus(status), connStatus);
        QCOMPARE(SpeakerUtils::GetSpeakerStatusStr(status), text);
    }

    void posStatuses()
    {
        const QStringList texts{"Normal",      "Disconnected", "Disabled", "Deleted",  "Others",
                                "Configuring", "Activating",   "Stopping", "Migrating", "Unknown"};
        for (int status = 0; status < texts.size(); ++status)
            QCOMPARE(PosUtils::GetPosStatusStr(status), texts.at(status));
        QCOMPARE(PosUtils::GetPosStatusStr(-3), QStringLiteral("Unknown"));
        QCOMPARE(PosUtils::GetPosStatusStr(42), QStringLiteral("Unknown"));
    }

    void regions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<QList<Points>>("points");
        QTest::newRow("one closed area")
            << "appIdx=2&showAreaFlag=3 x=-0.5,y=0.5 x=0.5,y=0.5 x=0.5,y=-0.5 x=-0.5,y=-0.5 x=-0.5,y=0.5" << true
            << QList<int>{2} << QList<int>{3}
            << QList<Points>{
                   {QPointF(-0.5, 0.5), QPointF(0.5, 0.5), QPointF(0.5, -0.5), QPointF(-0.5, -0.5), QPointF(-0.5, 0.5)}};
        QTest::newRow("points go to the last record before them")
            << "appIdx=0&showAreaFlag=1;x=.5,y=+1;x=-1,y=0;appIdx=1&showAreaFlag=2;x=0.25,y=0.75" << true
            << QList<int>{0, 1} << QList<int>{1, 2}
            << QList<Points>{{QPointF(0.5, 1), QPointF(-1, 0)}, {QPointF(0.25, 0.75)}};
        QTest::newRow("same index twice: later flag, all points")
            << "appIdx=4&showAreaFlag=1 x=1,y=1 appIdx=4&showAreaFlag=3 x=2,y=2" << true << QList<int>{4}
            << QList<int>{3} << QList<Points>{{QPointF(1, 1), QPointF(2, 2)}};
        QTest::newRow("points before any record and exponents are skipped")
            << "x=9,y=9 appIdx=1&showAreaFlag=0 x=1e3,y=1 x=0.1,y=0.2" << true << QList<int>{1} << QList<int>{0}
            << QList<Points>{{QPointF(double(0.1f), double(0.2f))}};
        QTest::newRow("no record") << "x=0.5,y=0.5" << false << QList<int>{} << QList<int>{} << QList<Points>{};
        QTest::newRow("index too long for an int")
            << "appIdx=99999999999999999999&showAreaFlag=1" << true << QList<int>{std::numeric_limits<int>::max()}
            << QList<int>{1} << QList<Points>{Points{}};
    }
    void regions()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(QList<int>, indexes);
        QFETCH(QList<int>, flags);
        QFETCH(QList<Points>, points);
        QMap<int, AcapPositionInfo> positions;
        QCOMPARE(AcapUtils::ParseAppDetectRegionPos(text, positions), found);
        QCOMPARE(positions.keys(), indexes);
        for (int i = 0; i < indexes.size(); ++i) {
            QCOMPARE(positions.value(indexes.at(i)).showAreaFlag, flags.at(i));
            QCOMPARE(positions.value(indexes.at(i)).points, points.at(i));
        }
    }

    void triggers()
    {
        QMap<int, bool> triggers;
        AcapUtils::ParseAppTrigger((1 << 0) | (1 << 3) | (1 << 17), triggers);
        QCOMPARE(triggers, (QMap<int, bool>{{0, true}, {3, true}}));
        QMap<int, bool> none;
        AcapUtils::ParseAppTrigger(0, none);
        QVERIFY(none.isEmpty());
        // Applications are the flags from position 64 on.
        const QString flags = QString(64, '1') + "0101";
        QCOMPARE(AcapUtils::AlertEventTypeToAppIndexFlags(flags), 0xA);
        QCOMPARE(AcapUtils::AlertEventTypeToAppIndexFlags(QString(64, '1')), 0);
    }

private:
    QTranslator m_english;
};

QTEST_GUILESS_MAIN(TestCamStatusUtils)
#include "tst_CamStatusUtils.moc"
