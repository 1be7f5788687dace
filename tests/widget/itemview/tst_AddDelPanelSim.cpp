// The add-and-delete panel saves the user's sort choice on the simulator: one request per new
// choice with the module name and "<field>,asc|desc", nothing for a choice already in force,
// newer choices saved as one once the pending save has ended (the newest is what the next
// sign-in reads back, however late the server carries out the older), a failed save logged,
// and the live-view layout list's choice put into the layout store at once.

#include <json/json.h>

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvTickButton.h"
#include "widget/itemview/BorvAddDelGridPanel.h"

namespace {

// Asks the simulator what a sign-in's preload answers.
class PreloadReader : public QObject
{
    Q_OBJECT
public:
    void Back(bool ok, const Json::Value &reply, const Json::Value &, QSharedPointer<Destructible>)
    {
        answered = true;
        success = ok;
        data = reply;
    }
    bool answered = false;
    bool success = false;
    Json::Value data;
};

}  // namespace

class TestAddDelPanelSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        Json::Value body(Json::objectValue);
        body["account"] = "admin";
        const Json::Value reply = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
        const QString sid = QString::fromStdString(reply["data"]["sid"].asString());
        QVERIFY(!sid.isEmpty());
        // What the sign-in sets for a client that is no decoder device.
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
    }
    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    void oneRequestPerNewChoice()
    {
        BorvAddDelGridPanel panel(nullptr, true, QStringLiteral("ptz_preset"));
        panel.SetSortRole(BORV_SORT_ROLE_NAME);
        const int before = SortRequests().size();
        panel.GetSortRoleBtn(1)->click();  // "Creation time"
        QVERIFY(panel.GetPendingReqId() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(panel.GetPendingReqId(), 0, TestSupport::kWaitMs);
        QCOMPARE(panel.GetProxyModel()->sortRole(), int(BORV_SORT_ROLE_ID));
        QVERIFY(panel.GetSortRoleBtn(1)->isChecked());
        QVERIFY(!panel.GetSortRoleBtn(0)->isChecked());
        const QList<Json::Value> sent = SortRequests();
        QCOMPARE(sent.size(), before + 1);
        QCOMPARE(sent.last()["params"]["moduleName"].asString(), std::string("ptz_preset"));
        QCOMPARE(sent.last()["params"]["sortInfo"].asString(), std::string("id,asc"));
        QCOMPARE(sent.last()["version"].asInt(), 1);
        // The same choice again: nothing is sent.
        panel.GetSortRoleBtn(1)->click();
        panel.GetAscBtn()->click();
        QCOMPARE(panel.GetPendingReqId(), 0);
        QCOMPARE(SortRequests().size(), before + 1);
    }

    void newerChoicesWaitForThePendingOne()
    {
        // The older save is slow: the server carries it out after the newer one has arrived,
        // which is what it would do with an older save given up on by this side.
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Sort";
        script["match"]["method"] = "Set";
        script["delay_ms"] = 1500;
        QVERIFY(m_sim.Script(script));
        BorvAddDelGridPanel panel(nullptr, true, QStringLiteral("camera_group"));
        panel.SlotOrderDescending();
        const int first = panel.GetPendingReqId();
        QVERIFY(first > 0);
        QVERIFY(!panel.IsSaveWaiting());
        // Two more choices while it runs: one save, of the latest, once the first has ended.
        panel.SlotCheckSortRoleButton(0);
        panel.SlotOrderAscending();
        QCOMPARE(panel.GetPendingReqId(), first);
        QVERIFY(panel.IsSaveWaiting());
        QTRY_VERIFY_WITH_TIMEOUT(panel.GetPendingReqId() != first, TestSupport::kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(panel.GetPendingReqId(), 0, TestSupport::kWaitMs);
        QVERIFY(!panel.IsSaveWaiting());
        QTRY_VERIFY_WITH_TIMEOUT(NonePending(), TestSupport::kWaitMs);
        QCOMPARE(StoredSortInfo(QStringLiteral("camera_group")), QStringLiteral("name,asc"));
        QList<Json::Value> sent;
        for (const Json::Value &entry : SortRequests()) {
            if (entry["params"]["moduleName"].asString() == "camera_group") {
                sent.append(entry);
            }
        }
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0)["params"]["sortInfo"].asString(), std::string("id,desc"));
        QCOMPARE(sent.at(1)["params"]["sortInfo"].asString(), std::string("name,asc"));
        QVERIFY(sent.at(1)["received_ms"].asDouble() >= sent.at(0)["finished_ms"].asDouble());
    }

    void saveEndedWithoutAnswerHoldsNothingUp()
    {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Sort";
        script["match"]["method"] = "Set";
        script["delay_ms"] = 1500;
        QVERIFY(m_sim.Script(script));
        BorvAddDelGridPanel panel(nullptr, true, QStringLiteral("ptz_patrol"));
        panel.SlotOrderDescending();
        const int first = panel.GetPendingReqId();
        QVERIFY(first > 0);
        // Every request is given up on (as at sign-out): no answer will come for the first, and
        // the next choice is sent at once.
        BorvWebApiMgr::GetInstance()->AbortAllWebReq();
        panel.SlotCheckSortRoleButton(0);
        QVERIFY(!panel.IsSaveWaiting());
        QVERIFY(panel.GetPendingReqId() > 0);
        QVERIFY(panel.GetPendingReqId() != first);
        QTRY_COMPARE_WITH_TIMEOUT(panel.GetPendingReqId(), 0, TestSupport::kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(NonePending(), TestSupport::kWaitMs);
    }

    void failedSaveIsLogged()
    {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Sort";
        script["match"]["method"] = "Set";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 105;
        QVERIFY(m_sim.Script(script));
        JournalCapture journal;
        BorvAddDelGridPanel panel(nullptr, true, QStringLiteral("fisheye_region"));
        panel.SlotOrderDescending();
        QTRY_COMPARE_WITH_TIMEOUT(panel.GetPendingReqId(), 0, TestSupport::kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(QStringLiteral(
                                     "Saving the sort order of [fisheye_region] failed with code [105]")),
                                 TestSupport::kWaitMs);
        // The choice on screen stays.
        QCOMPARE(panel.GetProxyModel()->sortOrder(), Qt::DescendingOrder);
        QVERIFY(panel.GetDescBtn()->isChecked());
    }

    void layoutListsUpdateTheLayoutStoreAtOnce_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("live-view layouts") << "liveview_layout";
        QTest::newRow("timeline layouts") << "timeline_layout";
        QTest::newRow("another list") << "ptz_patrol";
    }
    void layoutListsUpdateTheLayoutStoreAtOnce()
    {
        QFETCH(QString, module);
        BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
        layouts->UpdateLvLayoutSortInfo(BorvSortInfo(BORV_SORT_ROLE_ID, Qt::AscendingOrder));
        layouts->UpdateTlLayoutSortInfo(BorvSortInfo(BORV_SORT_ROLE_ID, Qt::AscendingOrder));
        BorvAddDelGridPanel panel(nullptr, false, module);
        panel.SlotOrderDescending();
        const BorvSortInfo chosen(BORV_SORT_ROLE_ID, Qt::DescendingOrder);
        QCOMPARE(layouts->GetLvLayoutSortInfo() == chosen, module == QLatin1String("liveview_layout"));
        QCOMPARE(layouts->GetTlLayoutSortInfo() == chosen, module == QLatin1String("timeline_layout"));
        QTRY_COMPARE_WITH_TIMEOUT(panel.GetPendingReqId(), 0, TestSupport::kWaitMs);
        QCOMPARE(StoredSortInfo(module), QStringLiteral("id,desc"));
    }

private:
    QList<Json::Value> SortRequests()
    {
        QList<Json::Value> entries;
        const Json::Value log = m_sim.Log();
        for (const Json::Value &entry : log) {
            if (entry["api"].asString() == "BORV.Vantory.Sort" && entry["api_method"].asString() == "Set") {
                entries.append(entry);
            }
        }
        return entries;
    }
    bool NonePending()
    {
        for (const Json::Value &entry : SortRequests()) {
            if (entry["outcome"].asString() == "pending") {
                return false;
            }
        }
        return true;
    }
    // The module's sort setting as the next sign-in's preload reads it.
    QString StoredSortInfo(const QString &module)
    {
        PreloadReader reader;
        SendWebApi(QStringLiteral("BORV.Vantory.Preload"), QStringLiteral("GblStorePreload"), 1, 0,
                   Json::Value(Json::objectValue),
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<PreloadReader>(&reader, &PreloadReader::Back)));
        if (!QTest::qWaitFor([&] { return reader.answered; }, TestSupport::kWaitMs) || !reader.success) {
            return QStringLiteral("<no answer>");
        }
        return QString::fromStdString(reader.data["sortInfo"][module.toStdString()].asString());
    }

    SimServer m_sim;
};

QTEST_MAIN(TestAddDelPanelSim)
#include "tst_AddDelPanelSim.moc"
