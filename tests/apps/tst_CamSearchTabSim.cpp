// The camera search tabs: the sort keys of addresses and ports, the port text, and against the
// simulator a full search (polled until "searchStatus" is false) split into the supported and
// the ONVIF tab, the filter ignoring case, the duplicate filter hiding cameras already added
// without removing them, the picked camera read back (an invalid port as 80), the empty-table
// hint, and a search whose start fails.

#include <json/json.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/camera/BorvCamSearchTab.h"
#include "apps/camera/CamSearchTable.h"
#include "apps/camera/standin/CamSearcher.h"
#include "SimSignIn.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

QStringList Column(QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, column).data().toString();
    }
    return texts;
}

}  // namespace

class TestCamSearchTabSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
    }
    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    void sortKeys_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("key");
        QTest::newRow("dotted address") << "192.168.1.9" << "0192168001009";
        QTest::newRow("host name") << "cam-lobby.local" << "1cam-lobbylocal";
    }
    void sortKeys()
    {
        QFETCH(QString, ip);
        QFETCH(QString, key);
        QCOMPARE(BorvCamSearchTab::IpSortKey(ip), key);
        QVERIFY(BorvCamSearchTab::IpSortKey(QStringLiteral("192.168.1.9")) <
                BorvCamSearchTab::IpSortKey(QStringLiteral("192.168.1.10")));
    }

    void portTexts_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("-1") << -1 << "N/A" << "-00001";
        QTest::newRow("0") << 0 << "N/A" << "000000";
        QTest::newRow("80") << 80 << "80" << "000080";
        QTest::newRow("65535") << 65535 << "65535" << "065535";
        QTest::newRow("65536") << 65536 << "N/A" << "065536";
    }
    void portTexts()
    {
        QFETCH(int, port);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(BorvCamSearchTab::PortText(port), text);
        QCOMPARE(BorvCamSearchTab::PortSortKey(port), key);
        QVERIFY(BorvCamSearchTab::PortSortKey(-1) < BorvCamSearchTab::PortSortKey(0));
    }

    void fullSearchFillsBothTabs()
    {
        BorvCamSearchTab tab(m_main);
        tab.GetCamSearcher()->SetPollInterval(20);
        QSignalSpy started(&tab, &BorvCamSearchTab::SigStartSearch);
        QSignalSpy finished(&tab, &BorvCamSearchTab::SigFinishSearch);
        tab.ResetTable();
        tab.SlotRefresh();
        QCOMPARE(started.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QSortFilterProxyModel *general = tab.GetGeneralTable()->GetProxyModel();
        QSortFilterProxyModel *onvif = tab.GetOnvifTable()->GetProxyModel();
        // Arrival order until the user sorts.
        QCOMPARE(Column(general, 0), (QStringList{"Korvix", "Korvix", "Ambrel", "onvif"}));
        QCOMPARE(Column(onvif, 0), (QStringList{"ONVIF", "ONVIF"}));
        QCOMPARE(Column(general, 1), (QStringList{"KX-210", "KX-900", "Unknown", "LowerCase"}));
        QCOMPARE(Column(onvif, 1), (QStringList{"N/A", "Generic_ONVIF"}));
        QCOMPARE(Column(general, 3), (QStringList{"8081", "80", "N/A", "554"}));
        QCOMPARE(Column(onvif, 3), (QStringList{"N/A", "8083"}));
        int polls = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            polls += entry["api"].asString() == "BORV.Vantory.Camera.Search" && entry["api_method"].asString() == "GetInfo";
        }
        QCOMPARE(polls, 3);

        // Sorting the address column orders by the numbers, names after every address.
        tab.GetGeneralTable()->sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(Column(general, 2),
                 (QStringList{"127.0.0.1", "192.168.1.9", "192.168.1.10", "cam-lobby.local"}));
        tab.GetGeneralTable()->sortByColumn(3, Qt::AscendingOrder);
        QCOMPARE(Column(general, 3), (QStringList{"N/A", "80", "554", "8081"}));

        // The filter ignores case; "n/a" keeps the rows that show "N/A".
        tab.SlotUpdateFilterText(QStringLiteral("n/a"));
        QCOMPARE(general->rowCount(), 1);
        QCOMPARE(onvif->rowCount(), 1);
        tab.SlotUpdateFilterText(QString());

        // Cameras already added vanish from both tabs and come back; the models keep them.
        tab.SlotUpdateFilterDev(true);
        QVERIFY(!Column(general, 1).contains(QStringLiteral("KX-210")));
        QVERIFY(!Column(onvif, 3).contains(QStringLiteral("8083")));
        QCOMPARE(tab.GetGeneralModel()->rowCount(), 4);
        tab.SlotUpdateFilterDev(false);
        QCOMPARE(general->rowCount(), 4);

        // The picked camera: the ONVIF tab's own selection, an invalid port read as 80.
        tab.setCurrentIndex(1);
        QVERIFY(!tab.HasSelCam());
        tab.GetOnvifTable()->selectRow(0);
        QVERIFY(tab.HasSelCam());
        CamSearchData picked;
        tab.GetSelCamInfo(picked);
        QCOMPARE(picked.vendor, QStringLiteral("ONVIF"));
        QCOMPARE(picked.ip, QStringLiteral("192.168.1.100"));
        QCOMPARE(picked.port, 80);
        QCOMPARE(picked.model, QStringLiteral("N/A"));

        // A filter that hides every row after the search shows the hint.
        tab.SlotUpdateFilterText(QStringLiteral("no such camera"));
        QVERIFY(tab.GetGeneralTable()->GetEmptyWidget()->isVisibleTo(tab.GetGeneralTable()));
    }

    void failedStartEndsTheSearch()
    {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Camera.Search";
        script["match"]["method"] = "Start";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        BorvCamSearchTab tab(m_main);
        QSignalSpy finished(&tab, &BorvCamSearchTab::SigFinishSearch);
        tab.SlotRefresh();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QVERIFY(!tab.GetCamSearcher()->IsSearching());
        QCOMPARE(tab.GetGeneralModel()->rowCount(), 0);
    }

private:
    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;
};

QTEST_MAIN(TestCamSearchTabSim)
#include "tst_CamSearchTabSim.moc"
