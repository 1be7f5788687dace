// The per-device alert settings against the simulator: the load parameter per channel kind
// (left-out channels, e-maps with traversal on and off, speakers and speaker groups with and
// without a paired camera), then end to end: load, edit, a category switch refused at the
// unsaved-changes question, a save the server fails with its message, the save, and a reload
// showing the saved state; the Edit routing per device type and event (camera list at the
// camera, the connection message, the placeholders of the I/O-module, transactions, analytics
// and live-view analytics apps), and the live view's alert window on its settings tab.
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "AlertSettingsRows.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/alert/CategoryButton.h"
#include "apps/alert/LiveviewAlertSettingsCategory.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "apps/analytics/AnalyticsApp.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/iomodule/IOModuleApp.h"
#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleListWidget.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransactionWidget.h"
#include "apps/videoanalytics/VATaskTab.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

using AlertSettingsRows::Row;

namespace {

Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

Json::Value Layout(const QString &channels)
{
    Json::Value layout(Json::objectValue);
    layout["name"] = "Alert desk";
    layout["Channels"] = Parse(channels);
    return layout;
}

// Every device kind of the fixture: cameras 1, 2 (in e-map 1), 3 (e-map 2), 4 of server 3 and the
// deleted 6 (e-map 3), the I/O module 21 (e-map 1), the till 31 and the analytics task 71.
const char kEverything[] = R"([{"itemType":0,"idOnHost":1,"location":1},{"itemType":1,"id":1,"location":2},
                               {"itemType":0,"idOnHost":4,"crvId":3,"location":3},{"itemType":5,"itemId":31,"location":4},
                               {"itemType":7,"itemId":71,"location":5},{"itemType":1,"id":3,"location":6}])";

// Picks the device title rows out of the source model and skips the event rows. The filter is not
// involved, so the result does not depend on the chosen category.
QString Titles(const LiveviewAlertSettingsWidget *page)
{
    QStringList titles;
    const QStandardItemModel *model = page->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (IsGroupItem(model->index(row, 0))) {
            titles << model->index(row, 0).data(ALERT_SETTING_ROLE_GROUP_TITLE).toString();
        }
    }
    return titles.join(QLatin1Char('|'));
}

}  // namespace

// Simulator, window manager and request log live through all tests, while each test builds its own
// page. Settings that one test saves stay on the server for the tests after it.
class TestAlertSettingsSim : public QObject
{
    Q_OBJECT
private:
    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;
    BorvBaseWindow *m_window = nullptr;
    LiveviewAlertSettingsWidget *m_page = nullptr;

    // The page sits in the window's content and goes with the window, so a second call invalidates
    // the earlier page together with its model and category bar.
    LiveviewAlertSettingsWidget *NewPage()
    {
        delete m_window;
        m_window = new BorvBaseWindow(WINDOW_MARGIN_NONE, m_main->GetScreen(0));
        m_page = new LiveviewAlertSettingsWidget(m_window->GetContent());
        m_window->AddContent(m_page);
        m_window->setGeometry(20, 40, 900, 600);
        // The qualified call takes QWidget's own show(), whatever BorvBaseWindow declares under
        // that name.
        m_window->QWidget::show();
        m_page->UpdateCategoryBtn();
        return m_page;
    }
    // The spy is attached before the request starts, so its end cannot be missed. SigUnmask also
    // follows a refused save further down, so true only means that the request is over; callers
    // check the contents themselves.
    bool Load(LiveviewAlertSettingsWidget *page, const QString &channels)
    {
        page->SetLayoutData(Layout(channels));
        QSignalSpy unmask(page, &LiveviewAlertSettingsWidget::SigUnmask);
        page->Load();
        return unmask.wait(kWaitMs);
    }
    // Returns the parameters of the matching requests, oldest first. The log grows over the whole
    // run, so a test either takes the last entry or compares with a count it noted before.
    QList<Json::Value> Calls(const char *method)
    {
        QList<Json::Value> calls;
        const Json::Value log = m_sim.Log();
        for (const Json::Value &entry : log) {
            if (entry["api"].asString() == "BORV.Vantory.Alert.Setting" && entry["api_method"].asString() == method) {
                calls << entry["params"];
            }
        }
        return calls;
    }
    bool Control(const QString &path, const QString &body)
    {
        return JsonIn(m_sim.Control("POST", path, Parse(body)), "success", false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(m_sim.Reset());
        // Speaker group 52 with its paired camera, e-map 9.
        QVERIFY(Control(QStringLiteral("/__sim/alerts/setup"), QStringLiteral("{}")));
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
        GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("NV-DL8"));
        m_main->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        // editRouting opens real application windows through the window manager, so the factory
        // and the registered apps must be in place before it runs.
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
    }

    // Goes against the order of the setup: the page's window first, then the window manager with
    // its apps, then the factory and the managers they use, and the simulator last but for the
    // main dialog.
    void cleanupTestCase()
    {
        delete m_window;
        m_window = nullptr;
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    void init()
    {
        DropMsgBoxes();
        // E-map traversal is a global setting. It is switched off before each data row, so a row
        // that turned it on does not change the load of a later test.
        GlobalStore::GetGlobalInfo()->SetEmapTraverse(false);
    }

    void loadParameter_data()
    {
        QTest::addColumn<bool>("traverse");
        QTest::addColumn<QString>("channels");
        QTest::addColumn<QString>("camList");
        // The id sent is idOnHost (4) and not the recording server's own id 1001. The server id is
        // not sent, and the location is passed through.
        QTest::newRow("a camera by its id on the host")
            << false << R"([{"itemType":0,"idOnHost":4,"id":1001,"crvId":3,"location":2}])"
            << R"([{"id":4,"itemType":0,"location":2}])";
        QTest::newRow("an e-map alone without traversal")
            << false << R"([{"itemType":1,"id":1,"location":3}])" << R"([{"id":1,"itemType":1,"location":3}])";
        // E-map 1 holds 2, which holds 1 again and 3; 3 has no items and is no part of the tree.
        QTest::newRow("an e-map with its sub-maps under traversal")
            << true << R"([{"itemType":1,"id":1,"location":3}])"
            << R"([{"id":1,"itemType":1,"location":3},{"id":2,"itemType":1,"location":3}])";
        // The id comes from a different field per kind: the door sends its id 8 and not its itemId
        // 9, while the till and the task send their itemId, 31 and 71. Channels without a location
        // get none.
        QTest::newRow("door, till and analytics task")
            << false << R"([{"itemType":2,"id":8,"itemId":9},{"itemType":5,"id":1,"itemId":31},{"itemType":7,"itemId":71}])"
            << R"([{"id":8,"itemType":2},{"id":31,"itemType":5},{"id":71,"itemType":7}])";
        // A speaker is sent as a camera, type 0, with the id of its paired camera. Speaker 42's
        // pairing is not enabled, so its entry carries no id although the channel has idOnHost 5;
        // the entry itself stays, with its location.
        QTest::newRow("speakers: paired camera enabled, and not")
            << false << R"([{"itemType":8,"itemId":41,"idOnHost":1,"location":1},{"itemType":8,"itemId":42,"idOnHost":5,"location":2}])"
            << R"([{"id":1,"itemType":0,"location":1},{"itemType":0,"location":2}])";
        // Groups follow the same rule: 52 sends its paired camera 3, and 51 is sent without an id
        // although its channel has idOnHost 2.
        QTest::newRow("speaker groups: with a paired camera, and without")
            << false << R"([{"itemType":9,"itemId":52,"idOnHost":3,"location":1},{"itemType":9,"itemId":51,"idOnHost":2,"location":2}])"
            << R"([{"id":3,"itemType":0,"location":1},{"itemType":0,"location":2}])";
        // Skipped are a camera with status 2, the types 3, 4 and 6, a type given as text and an
        // entry that is no object at all. The result must still be an empty array and not null.
        QTest::newRow("left-out channels and other item types are not sent")
            << false << R"([{"itemType":0,"idOnHost":1,"status":2},{"itemType":3,"id":4},{"itemType":4,"itemId":21},)"
                        R"({"itemType":6,"id":2},{"itemType":"0","idOnHost":1},"text"])"
            << R"([])";
    }
    void loadParameter()
    {
        QFETCH(bool, traverse);
        QFETCH(QString, channels);
        QFETCH(QString, camList);
        GlobalStore::GetGlobalInfo()->SetEmapTraverse(traverse);
        // The parameter is built by a static method, so this test needs no page and sends no
        // request. The next test counts on that when it expects exactly one load in the log.
        const Json::Value param = LiveviewAlertSettingsWidget::BuildLoadParam(Layout(channels));
        // JsonCpp keeps the members of an object sorted by name, so the written text is stable and
        // can be compared as a whole.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(param["camList"])), camList);
    }

    void loadEditSaveReload()
    {
        LiveviewAlertSettingsWidget *page = NewPage();
        QSignalSpy loaded(page, &LiveviewAlertSettingsWidget::SigAlertSettingsLoad);
        QVERIFY(Load(page, QString::fromLatin1(kEverything)));
        QCOMPARE(loaded.count(), 1);
        // The count covers the whole log since the reset, so this must stay the first test that
        // loads a page.
        QCOMPARE(Calls("GetCamSetting").size(), 1);
        // An e-map counts as one entry in the request: six channels are sent, and the answer
        // expands them to the seven devices listed below.
        QCOMPARE(Calls("GetCamSetting").last()["camList"].size(), 6u);
        QCOMPARE(Titles(page), QStringLiteral("Lobby []|Door count []|Parking Lot [] - Storage unavailable|"
                                              "Gate [Lobby NVR]|Old Gate [] - Deleted|Lobby IO []|Till 1 []"));
        LiveviewAlertSettingsCategory *bar = page->GetCategoryBar();
        QCOMPARE(bar->GetButton(-1)->GetCount(), 3);
        // Button 0 is the category that kCategAll selects. It counts devices, not event rows, and
        // so agrees with the seven titles above.
        QCOMPARE(bar->GetButton(0)->GetCount(), 7);
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);

        // Edit: Lobby's audio on and motion off, the module's second input on, the task's bit 4 on.
        QStandardItemModel *model = page->GetModel();
        // Row() finds a setting by device type, device id, event and index, and for the analytics
        // task also by the trigger's bit. Setting the source model directly stands in for ticking
        // the box in the table.
        model->setData(Row(page, 1, 1, 1), true);
        model->setData(Row(page, 1, 1, 0), false);
        model->setData(Row(page, 16, 21, 3, 2), true);
        model->setData(Row(page, 1024, 71, 20, 0, 4), true);
        QVERIFY(page->IsDirty());

        // A category switch asks; No keeps the category and the changes.
        emit bar->SigCategSelected(VTRY_DEVICE_IOMODULE);
        // The question must hold the switch back. It is answered by emitting the box's signal, and
        // the bar has to show category 0 again afterwards.
        QCOMPARE(AlertSettingsRows::LatestBoxText(), QStringLiteral("Changes are not saved. Are you sure you want to leave?"));
        emit AlertSettingsRows::LatestBox()->SigNoClicked();
        QCOMPARE(bar->GetCurCategType(), 0);
        QVERIFY(page->IsDirty());

        // The server refuses: its message, and the page stays dirty.
        QVERIFY(Control(QStringLiteral("/__sim/alert_settings/fail"), QStringLiteral(R"({"code":435})")));
        // The unsaved-changes question is dropped first, so that the latest box can only be the
        // one this save brings up.
        DropMsgBoxes();
        QSignalSpy unmask(page, &LiveviewAlertSettingsWidget::SigUnmask);
        QList<Json::Value> changed;
        // The lambda writes to a local list. That is sound because the page is deleted by the
        // second NewPage() below, which ends the connection before the list goes out of scope.
        connect(page, &LiveviewAlertSettingsWidget::SigAlertSettingsChanged, this,
                [&changed](const Json::Value &camList) { changed << camList; });
        page->SlotSave();
        QVERIFY(unmask.wait(kWaitMs));
        QCOMPARE(AlertSettingsRows::LatestBoxText(), StrTable::LoadStr(StrTable::vtry_common_service_unavailable_under_non_rec_mode));
        // A refused save must leave no trace of success: the changes stay pending, the live view
        // is not told and the status text stays empty.
        QVERIFY(page->IsDirty());
        QCOMPARE(changed.count(), 0);
        QVERIFY(page->GetStatusWidget()->GetTextLabel()->GetCompleteText().isEmpty());

        // Code 0 ends the refusal, so the same unsaved changes can be sent again without another
        // edit.
        QVERIFY(Control(QStringLiteral("/__sim/alert_settings/fail"), QStringLiteral(R"({"code":0})")));
        page->SlotSave();
        QVERIFY(unmask.wait(kWaitMs));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!page->IsDirty());
        // Saved: the page says so.
        QCOMPARE(page->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                 BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED));
        // The accepted save is the later of the two attempts, hence the last entry of the log.
        const Json::Value saved = Calls("SaveCamSetting").last();
        // What the live view is told is what the server got.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(changed.first()["camList"])),
                 QString::fromStdString(VTRYJson::Write(saved["camList"])));
        QCOMPARE(QString::fromStdString(VTRYJson::Write(changed.first()["ivaList"])),
                 QString::fromStdString(VTRYJson::Write(saved["ivaList"])));
        // Every device of the table, the module with both inputs by index.
        QCOMPARE(saved["camList"].size(), 6u);
        // The seven devices are split in two: cameras, I/O module and till make the six of
        // camList, and the analytics task stands alone in ivaList.
        QCOMPARE(saved["ivaList"].size(), 1u);
        // The trigger types are bits added up. Bit 1 was on from the start and the edit added bit
        // 4, which makes 1 + 4 = 5.
        QCOMPARE(saved["ivaList"][0]["checkedTriggerType"].asInt(), 5);
        Json::Value module;
        for (const Json::Value &device : saved["camList"]) {
            if (device["devType"].asInt() == 16) {
                module = device;
            }
        }
        // The inputs are listed by their index: 0 was on before and 2 was added by the edit. If no
        // device of type 16 was saved, the value is still null and this comparison fails.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(module["diIdxAryChecked"])), QStringLiteral("[0,2]"));
        QCOMPARE(module["checkEvents"].asString().size(), size_t(80));

        // A reload shows what the server kept.
        LiveviewAlertSettingsWidget *again = NewPage();
        QVERIFY(Load(again, QString::fromLatin1(kEverything)));
        QVERIFY(Row(again, 1, 1, 1).data().toBool());
        QVERIFY(!Row(again, 1, 1, 0).data().toBool());
        QVERIFY(Row(again, 16, 21, 3, 2).data().toBool());
        QVERIFY(Row(again, 1024, 71, 20, 0, 4).data().toBool());
        // This input was never edited. It shows that saving the whole table did not lose a setting
        // that was already on.
        QVERIFY(Row(again, 1, 1, 3, 0).data().toBool());
        QVERIFY(!again->IsDirty());
    }

    // The expected text names the window that opened and what it has selected, in the form that
    // editRouting puts together, or the text of the message when nothing opened.
    void editRouting_data()
    {
        QTest::addColumn<int>("devType");
        QTest::addColumn<int>("devId");
        QTest::addColumn<int>("eventId");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("opened");
        QTest::newRow("motion of a camera: the camera list at it") << 1 << 1 << 0 << 0 << "camera 1";
        QTest::newRow("an application event: the camera list") << 1 << 1 << 66 << 0 << "camera 1";
        QTest::newRow("user-defined input: the camera list through the camera record") << 1 << 1 << 19 << 2
                                                                                        << "camera 1";
        QTest::newRow("live-view analytics: its app for the camera") << 1 << 1 << 4 << 0 << "analytics 1 Lobby";
        QTest::newRow("an I/O module: its window with the module selected") << 16 << 21 << 3 << 0
                                                                            << "iomodule Lobby IO";
        QTest::newRow("a till") << 256 << 31 << 18 << 0 << "till Till 1";
        QTest::newRow("an analytics task: its window at the task") << 1024 << 71 << 20 << 0 << "task 71";
        QTest::newRow("a disconnected camera: the message") << 1 << 3 << 0 << 0
                                                             << "message The connection to the device has been "
                                                                "Disconnected. Please check the connectivity of "
                                                                "your device.";
    }
    void editRouting()
    {
        QFETCH(int, devType);
        QFETCH(int, devId);
        QFETCH(int, eventId);
        QFETCH(int, index);
        QFETCH(QString, opened);
        LiveviewAlertSettingsWidget *page = NewPage();
        // The I/O module 21 and the disconnected camera 3 have no channel of their own here; they
        // come in through e-maps 1 and 2.
        QVERIFY(Load(page, QStringLiteral(R"([{"itemType":0,"idOnHost":1},{"itemType":1,"id":1},{"itemType":1,"id":2},)"
                                          R"({"itemType":5,"itemId":31},{"itemType":7,"itemId":71}])")));
        // All devices must pass the filter before a source row is mapped to the table, because a
        // row that is filtered out has no index there.
        page->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        WindowMgr *windows = WindowMgr::GetInstance();
        // A camera list left from an earlier row would still have its camera selected and could
        // pass for the answer to this one.
        for (BorvAppWindow *app : windows->RetrieveAppListByType(APP_CAMERA)) {
            app->close();
            app->deleteLater();
        }
        // deleteLater() waits for the event loop, which does not run here. Sending the deferred
        // deletions makes the old windows disappear before the new one is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A task has a row for each trigger bit, so the row of bit 1 is taken; the other devices
        // use 0.
        const QModelIndex source = Row(page, devType, devId, eventId, index, devType == 1024 ? 1 : 0, 0);
        QVERIFY(source.isValid());
        const QModelIndex shown = page->GetFilterModel()->mapFromSource(source);
        // A double click on the check box opens nothing; Edit needs a selected row.
        page->SlotOpenAppByIndex(shown.sibling(shown.row(), 1));
        page->GetTable()->selectRow(shown.row());
        // The button state is refreshed after the row has been selected, so that Edit finds a
        // selection to act on.
        page->SlotUpdateBtnState();
        page->SlotOpenApp();

        QString got;
        const QList<BorvAppWindow *> lists = windows->RetrieveAppListByType(APP_CAMERA, 0);
        const QList<BorvAppWindow *> modules = windows->RetrieveAppListByType(APP_IO_MODULE, 0);
        const QList<BorvAppWindow *> tasks = windows->RetrieveAppListByType(APP_VIDEO_ANALYTICS, 0);
        const QList<BorvAppWindow *> tills = windows->RetrieveAppListByType(APP_TRANSACTIONS, 0);
        // The first kind of window found decides the answer, so a window left open by an earlier
        // row would hide the one under test. The message is looked at only when no window has
        // opened.
        if (!tills.isEmpty()) {
            // The real window, the device current on its device tab once its list has loaded.
            auto *window = qobject_cast<TransactionWidget *>(tills.first());
            QVERIFY(window);
            QCOMPARE(window->GetTabs()->currentIndex(), int(TransactionWidget::kDeviceTab));
            // The window opens at once but its list comes from the server later, so the check
            // waits until the device has become current.
            QTRY_COMPARE_WITH_TIMEOUT(window->GetListPage()->GetListView()->currentIndex().data(POS_IDX_ID).toInt(),
                                      devId, kWaitMs);
            got = QStringLiteral("till ") +
                  window->GetListPage()->GetListView()->currentIndex().data(POS_IDX_NAME).toString();
        } else if (!tasks.isEmpty()) {
            // The real window, selecting the task once its list has loaded.
            auto *window = qobject_cast<VideoAnalyticsAppWidget *>(tasks.first());
            QVERIFY(window);
            QTRY_VERIFY_WITH_TIMEOUT(window->GetTaskTab()->GetSelectedTaskIds().size() == 1, kWaitMs);
            got = QStringLiteral("task %1").arg(window->GetTaskTab()->GetSelectedTaskIds().first());
        } else if (!modules.isEmpty()) {
            auto *app = qobject_cast<IOModuleApp *>(modules.first());
            QVERIFY(app);
            QCOMPARE(app->GetTabWidget()->currentIndex(), int(IOModuleApp::kListTab));
            IOModuleListWidget *list = app->GetListWidget();
            QTRY_COMPARE_WITH_TIMEOUT(list->GetSelectedIds().size(), 1, kWaitMs);
            got = QStringLiteral("iomodule ") + list->IndexOfId(list->GetSelectedIds().first()).data(IOMOD_ROLE_NAME).toString();
        } else if (!lists.isEmpty()) {
            auto *list = qobject_cast<CamListWidget *>(lists.first());
            QVERIFY(list);
            QVERIFY(list->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(list->GetCurrentView()->currentIndex().isValid(), kWaitMs);
            got = QStringLiteral("camera %1").arg(list->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt());
        } else if (!AnalyticsApp::GetAnalyticsAppList().isEmpty()) {
            AnalyticsApp *analytics = AnalyticsApp::GetAnalyticsAppList().first();
            QVERIFY(analytics->isVisible());
            got = QStringLiteral("analytics %1 %2").arg(analytics->GetCamIdOnHost()).arg(analytics->GetCamName());
            analytics->close();
            // The window must really be gone here. Otherwise the row for the disconnected camera,
            // which runs later, would find it and never reach the message.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            got = QStringLiteral("message ") + AlertSettingsRows::LatestBoxText();
        }
        QCOMPARE(got, opened);
        // These windows are closed for the same reason: an open till, for example, would be found
        // before the analytics task. Exactly one window also shows that the row did not open its
        // app twice.
        if (devType == 16 || devType == 256 || devType == 1024) {
            const BORV_APP type = devType == 16 ? APP_IO_MODULE : devType == 256 ? APP_TRANSACTIONS : APP_VIDEO_ANALYTICS;
            const QList<BorvAppWindow *> apps = windows->RetrieveAppListByType(type, 0);
            QCOMPARE(apps.size(), 1);
            QVERIFY(apps.first()->isVisible());
            apps.first()->close();
        }
    }

    void alertWindowSettingsTab()
    {
        // The live view's window on its settings tab: given the layout, loaded when shown. Any
        // app window may own it here (the live view's own opening is the shell test's); an
        // administrator sees the settings tab.
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        auto *liveview = qobject_cast<BorvAppWindow *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_SMART_SEARCH, 0, nullptr));
        QVERIFY(liveview);
        auto *window = new LiveviewAlertWidget(liveview);
        // Earlier tests have loaded settings too, so the checks below work with the difference to
        // this count.
        const int before = Calls("GetCamSetting").size();
        window->SlotUpdateLayoutConf(Layout(QStringLiteral(R"([{"itemType":0,"idOnHost":1}])")));
        // Handing over a layout while the window is hidden only stores it; the request is sent
        // when the window opens.
        QCOMPARE(Calls("GetCamSetting").size(), before);
        liveview->Show(nullptr);
        window->SlotOpen();
        QVERIFY(window->isVisible());
        // The count includes the title row of the device. Waiting for the rows first makes sure
        // that the request has been answered before the number of requests is compared.
        QTRY_COMPARE_WITH_TIMEOUT(window->GetSettingsPage()->GetModel()->rowCount(), 11, kWaitMs);
        QCOMPARE(Calls("GetCamSetting").size(), before + 1);
        // A layout change while shown loads again.
        window->SlotUpdateLayoutConf(Layout(QStringLiteral(R"([{"itemType":0,"idOnHost":3}])")));
        // Camera 3 is the disconnected one and brings only 3 rows where camera 1 has 11, so the
        // change in the count proves that the new layout has replaced the old one.
        QTRY_COMPARE_WITH_TIMEOUT(window->GetSettingsPage()->GetModel()->rowCount(), 3, kWaitMs);
        // Closing with changes asks; hiding drops the page's data.
        window->GetSettingsPage()->SelectCategory(LiveviewAlertSettingsWidget::kCategAll);
        window->GetSettingsPage()->GetModel()->setData(Row(window->GetSettingsPage(), 1, 3, 2), true);
        // With a change pending, the close request only brings up the question. The window stays
        // visible until Yes is signalled, and then the table is emptied.
        emit window->SigCloseClicked();
        QVERIFY(window->isVisible());
        emit AlertSettingsRows::LatestBox()->SigYesClicked();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->GetSettingsPage()->GetModel()->rowCount(), 0);
        liveview->close();
        delete liveview;
        // Runs the deletions that closing has posted, so that nothing is left over when
        // cleanupTestCase frees the window manager.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestAlertSettingsSim)
#include "tst_AlertSettingsSim.moc"
