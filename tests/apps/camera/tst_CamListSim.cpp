// The camera list end to end against the simulator: the app opened through the window manager
// lists the fixture (counts by status, the list request with the filter's parameters, the
// server's sort order); each category entry's request parameters in the request log; an entry
// that contradicts the filter lists nothing; the taskbar's storage filter; pushed camera changes
// that refill a row, that reload silently when a camera enters the shown set, and deletions that
// reload the category. The filter's committed parameters per source and row, the layout row's
// cameras, the user-defined model pruning, chips, and the clearing on server, group and layout
// changes made on the simulator and passed on by the task queue. The row delegate's
// storage-unavailable rule per camera (a recording server in the mode without recording), and
// the default source that follows central-management information arriving after the list opened.
// The filter panel, made when first opened or asked for: what the list asks for before, and the
// panel made late, against a list whose panel was made with its window after the same steps.
// The tool buttons' whole texts at the window's minimum width and at usual widths.
//
// A server listing more cameras than the client keeps: 100,000 small records are cut to the store's
// bound, their rows built on the row builder's thread while the GUI thread goes on answering, and a
// note says so; a million (30 MB, under the byte limit) is refused before it is parsed. Either
// costs bounded memory.
//
// The fixture's central-management host holds 19 cameras: 14 of its own, 2 on recording server
// 3, 2 on server 5 and 1 on server 8, which runs without recording (added by init()).

#include <QDir>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeWidgetItemIterator>
#include <QScrollBar>
#include <QtTest>

#include <functional>

#include <json/json.h>

#include <memory>

#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/batch/CamAttributeSelectPage.h"
#include "apps/camera/batch/CamAttributeTable.h"
#include "apps/camera/batch/CamBatchAddWizard.h"
#include "apps/camera/batch/CamBatchEditWizard.h"
#include "apps/camera/batch/CamBatchNaming.h"
#include "apps/camera/batch/CamBatchSearchPage.h"
#include "apps/camera/batch/CamBatchSearchTable.h"
#include "apps/camera/batch/CamBatchSingleVerify.h"
#include "apps/camera/batch/CamCameraSelectPage.h"
#include "apps/camera/batch/CamModelFilterEdit.h"
#include "apps/camera/batch/CamModelFilterPage.h"
#include "apps/camera/batch/CamSelectTable.h"
#include "apps/camera/batch/CamServerSelectPage.h"
#include "apps/camera/batch/CamVerifyWindow.h"
#include "apps/camera/cgi/CamSearcher.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/list/CamFilter.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/camera/list/CamListDelegate.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/camera/loader/SaveParamLoader.h"
#include "apps/camera/picker/ServerTable.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "platform/ProcessMemory.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/PeakMemory.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvServerInfo.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiModel.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/category/CategoryResizePanel.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvConditionButton.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiLayerComboBoxes.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/TextRecorder.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJson;
using TestSupport::ParseJsonOk;

namespace {

const int kAllCameras = 19;
const int kHostCameras = 14;

}  // namespace

class tst_CamListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listsTheFixture();
    void toolbarTextsWhole_data();
    void toolbarTextsWhole();
    void entryParams_data();
    void entryParams();
    void conflictingEntryListsNothing();
    void storageFilterFromTheTaskbar();
    void pushRefillsAListedRow();
    void pushedCameraEnteringReloadsSilently();
    void deletionReloadsTheCategory();
    void reloadKeepsSelectionAndScroll_data();
    void reloadKeepsSelectionAndScroll();
    void rowsGoInInSteps_data();
    void rowsGoInInSteps();
    void firstPageThenTheRest();
    void statusTreeNamesItsClasses_data();
    void statusTreeNamesItsClasses();
    void committedParams_data();
    void committedParams();
    void layoutFilterListsItsCameras();
    void typingAtTheSearchBox_data();
    void typingAtTheSearchBox();
    void userDefinedModelsPruned();
    void chipsOfAppliedRows();
    void clearedByServerGroupAndLayoutChanges_data();
    void clearedByServerGroupAndLayoutChanges();
    void storageUnavailableRows_data();
    void storageUnavailableRows();
    void centralStateArrivingAfterTheListOpened();
    void untouchedParamsAreAMadePanels_data();
    void untouchedParamsAreAMadePanels();
    void filterMadeLateMatchesOneMadeAtOnce_data();
    void filterMadeLateMatchesOneMadeAtOnce();
    void conditionBarMadeLateMatchesOneMadeAtOnce_data();
    void conditionBarMadeLateMatchesOneMadeAtOnce();
    void viewMenuMadeLateMatchesOneMadeAtOnce_data();
    void viewMenuMadeLateMatchesOneMadeAtOnce();
    void moreCamerasThanTheBound_data();
    void moreCamerasThanTheBound();
    void recordsReadOffTheGuiThread();
    void refusedListSaysSoAndClearsTheCount();
    void sevenDigitCountsLeaveTheNamesWhole();
    void memoryGivenBackWhenTheWindowCloses();
    void batchTaskFollowedToItsEnd();
    void batchAddFromWizardToTheList_data();
    void batchAddFromWizardToTheList();
    void batchEditFollowedToItsEnd();

private:
    // filterAtOnce: the filter panel is made with the window, before the first load.
    CamListWidget *Open(int rows = kAllCameras, bool filterAtOnce = false);
    // The "List" requests of the camera list app in the log, oldest first.
    QList<Json::Value> Requests(const char *method, bool camListOnly = true);
    int RowCount() const { return m_app ? m_app->GetModel()->rowCount() : -1; }
    QList<int> ListedIds() const;
    bool OpenPushSocket();
    void Change(const char *body);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<CamListWidget> m_app;
};

void tst_CamListSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

void tst_CamListSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_CamListSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    // Recording server 8, of camera 15, runs without recording.
    const Json::Value server = ParseJsonOk(R"({"update": {"id": 8, "name": "Yard NVR", "ip": "192.168.10.35",
        "port": 5000, "status": 14, "enable": true, "slave_mode": 0}})");
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/stores/crv"), server)["success"].asBool());
    QVERIFY(SimSignIn::SignIn(m_sim));
    QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
    CMSInfo::GetInstance()->Refresh();
    QVERIFY(cmsDone.wait(kWaitMs));
    BorvSrcList *src = GlobalStore::GetSrcList();
    QSignalSpy ready(src, &BorvSrcList::SigAllSrcReady);
    QVERIFY(!src->LoadSrcList().isEmpty());
    QVERIFY(ready.wait(kWaitMs));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_CamListSim::cleanup()
{
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

CamListWidget *tst_CamListSim::Open(int rows, bool filterAtOnce)
{
    m_app = qobject_cast<CamListWidget *>(WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    if (!m_app)
        return nullptr;
    if (filterAtOnce)
        m_app->GetFilter();
    m_app->Activate();
    if (!QTest::qWaitFor([this, rows] { return RowCount() == rows && !m_app->GetCategory()->IsLoading(); }, kWaitMs))
        return nullptr;
    return m_app;
}

QList<Json::Value> tst_CamListSim::Requests(const char *method, bool camListOnly)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() != "BORV.Vantory.Camera" || entry["api_method"].asString() != method)
            continue;
        if (camListOnly && std::string(method) == "List" && !entry["params"].isMember("blGetSortInfo"))
            continue;
        out << entry["params"];
    }
    return out;
}

QList<int> tst_CamListSim::ListedIds() const
{
    QList<int> ids;
    for (int row = 0; row < RowCount(); ++row)
        ids << m_app->GetModel()->index(row, 0).data(CAM_ROLE_ID).toInt();
    return ids;
}

bool tst_CamListSim::OpenPushSocket()
{
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    return QTest::qWaitFor(
        [this] {
            int status = 0;
            QByteArray reply;
            m_sim.Call("GET", QStringLiteral("/__sim/push/state"), QByteArray(), &status, &reply);
            return ParseJson(reply)["data"]["open"].asInt() == 1;
        },
        kWaitMs);
}

void tst_CamListSim::Change(const char *body)
{
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/change"), ParseJsonOk(body))["success"].asBool());
}

// Every tool button reads its whole text at the window's minimum width and at the usual screen
// widths; the 200-pixel filter gives way where the row has no room for it and the texts.
void tst_CamListSim::toolbarTextsWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fullFilter");
    QTest::newRow("the window's minimum width") << 0 << false;
    QTest::newRow("1024") << 1024 << true;
    QTest::newRow("1280") << 1280 << true;
}

void tst_CamListSim::toolbarTextsWhole()
{
    QFETCH(int, width);
    QFETCH(bool, fullFilter);
    QVERIFY(Open());
    m_app->QWidget::show();
    BorvButtonBar *bar = m_app->GetButtonBar();
    int leftEnd = 0;
    const auto cut = [bar, &leftEnd] {
        QStringList texts;
        leftEnd = 0;
        for (BorvBaseButton *button : bar->findChildren<BorvBaseButton *>()) {
            if (!button->isVisible() || button->GetCompleteText().isEmpty())
                continue;
            if (button->text() != button->GetCompleteText())
                texts << button->GetCompleteText() + QStringLiteral(" shown as ") + button->text();
            if (button->x() < bar->width() / 2)
                leftEnd = std::max(leftEnd, button->geometry().right());
        }
        return texts;
    };
    // From a wide window down to the width under test, as a user drags it.
    m_app->resize(1280, m_app->height());
    QTRY_VERIFY(bar->width() > 1000);
    m_app->resize(width > 0 ? width : m_app->minimumWidth(), m_app->height());
    QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut().join(QStringLiteral(", "))));
    auto *filter = bar->findChild<BorvFilterButton *>();
    QVERIFY(filter);
    QCOMPARE(filter->width() == 200, fullFilter);
    QVERIFY(filter->width() >= filter->sizeHint().width());
    QVERIFY(filter->x() > leftEnd);
}

void tst_CamListSim::listsTheFixture()
{
    QVERIFY(Open());
    // Counts first, by status, with the filter's parameters.
    const QList<Json::Value> counts = Requests("CountByCategory");
    QVERIFY(!counts.isEmpty());
    QCOMPARE(m_app->GetCategory()->GetCategoryData()["cam_status"]["-1"].asInt(), kAllCameras);
    // Statuses counted under the classes the tree names: 1, 9 and 14 are normal.
    QCOMPARE(m_app->GetCategory()->GetCategoryData()["cam_status"]["1"].asInt(), 13);
    const QList<Json::Value> lists = Requests("List");
    QCOMPARE(lists.size(), 1);
    const Json::Value &list = lists.first();
    for (const char *key : {"blFromCamList", "blIncludeDeletedCam", "blGetMulticastInfo", "basic", "blGetSortInfo",
                            "blServerChecked"})
        QVERIFY2(list[key].asBool(), key);
    QCOMPARE(list["camStm"].asInt(), 1);
    QCOMPARE(list["ownerCrvId"].asInt(), -1);
    QVERIFY(!list["blStatusChecked"].asBool());
    QVERIFY(!list.isMember("sortInfo"));  // unknown until the first reply names it
    // The server's order: by server, deleted last, ids ascending.
    QCOMPARE(m_app->GetSortType(), int(CAM_ROLE_ORDER_KEY));
    QCOMPARE(m_app->GetSortOrder(), int(Qt::AscendingOrder));
    QCOMPARE(ListedIds(), (QList<int>{1, 2, 3, 5, 7, 8, 9, 10, 13, 16, 17, 18, 19, 6, 4, 14, 11, 12, 15}));
    // Rows as the delegate reads them.
    const QModelIndex gate = m_app->GetModel()->index(ListedIds().indexOf(4), 0);
    QCOMPARE(gate.data(CAM_ROLE_ID_ON_REC).toInt(), 1001);
    QCOMPARE(gate.data(CAM_ROLE_STATUS).toInt(), 15);
    QCOMPARE(m_app->GetListView()->currentIndex().row(), 0);
    QVERIFY(!m_app->IsShowingEmptyHint());
    // A second load now sends the order the server named.
    m_app->UpdateCamList();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() == 2, kWaitMs);
    QCOMPARE(QString::fromStdString(Requests("List").last()["sortInfo"].asString()), QStringLiteral("id,asc"));
}

void tst_CamListSim::entryParams_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("status disconnected") << "cam_status" << "3" << "camStatus" << "3" << 2;
    QTest::newRow("status disabled") << "cam_status" << "7" << "camStatus" << "7" << 1;
    QTest::newRow("group") << "cam_group" << "1" << "groupId" << "1" << 2;
    QTest::newRow("device intercom") << "cam_device" << "128" << "cameraType" << "128" << 1;
    QTest::newRow("brand ONVIF") << "cam_brand" << "ONVIF" << "vendor" << "\"ONVIF\"" << 2;
    QTest::newRow("brand unrecognized") << "cam_brand" << "unrecognized" << "vendor" << "\"unrecognized\"" << 1;
    QTest::newRow("server 5") << "server" << "5" << "ownerCrvId" << "5" << 2;
}

void tst_CamListSim::entryParams()
{
    QFETCH(QString, category);
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, rows);
    QVERIFY(Open());
    if (category != m_app->GetCategoryKey()) {
        m_app->SetViewModeParam(category);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetCategory()->IsLoading() && Requests("List").size() >= 2, kWaitMs);
    }
    const int before = Requests("List").size();
    QVERIFY(!m_app->GetCategory()->ManualSelectEntry(entry));  // found, no fall-back
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > before && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(RowCount(), rows, kWaitMs);
    const Json::Value params = Requests("List").last();
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params[key.toStdString()])), value);
}

void tst_CamListSim::conflictingEntryListsNothing()
{
    QVERIFY(Open());
    CamFilter *filter = m_app->GetFilter();
    filter->GetStatusBox()->setEnabled(true);
    filter->UpdateCheckBox();
    filter->GetStatusBox()->SelectByData(3, -1);
    filter->ProcCommitChange();
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 2 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QVERIFY(m_app->GetConditionBar()->isVisible() || !m_app->GetConditionBar()->isHidden());
    // The simulator counts only the classes a filter lets through; a server whose counts hold a
    // class the filter excludes (entry 1, normal, beside the disconnected ones asked for) gets
    // its request, and no camera is shown.
    Json::Value counts = ParseJsonOk(R"({"success": true, "data": {"cam_status": {"-1": 3, "1": 1, "3": 2},
        "cam_group": {"-1": 3}, "cam_device": {"-1": 3}, "cam_brand": {"-1": 3}, "server": {"-1": 3}, "total": 3}})");
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = "CountByCategory";
    script["count"] = 10;
    script["reply"] = counts;
    QVERIFY(m_sim.Script(script));
    m_app->UpdateCategoryCount();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetCategory()->GetCategoryData()["cam_status"].isMember("1"), kWaitMs);
    QSignalSpy loaded(m_app->GetStore().data(), &BorvWebApiStore::SigLoad);
    QVERIFY(!m_app->GetCategory()->ManualSelectEntry(QStringLiteral("1")));
    bool conflict = false;
    CamListWidget::BuildListParams(filter->GetFilterParams(), m_app->GetCategory()->GetCurrentEntry(), -1, -1, conflict);
    QVERIFY(conflict);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, kWaitMs);
    QCOMPARE(RowCount(), 0);
    QCOMPARE(Requests("List").last()["camStatus"].asInt(), 1);
    // A silent reload with a count request behind it (as on a server list update): the count
    // request does not make the list forget the contradiction.
    m_app->SilentRefresh();
    m_app->UpdateCategoryCount();
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(RowCount(), 0);
    QCOMPARE(Requests("List").last()["camStatus"].asInt(), 1);
}

void tst_CamListSim::storageFilterFromTheTaskbar()
{
    QVERIFY(Open());
    QVERIFY(QMetaObject::invokeMethod(m_app, "FilterByStorage", Qt::DirectConnection));
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 2 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    const Json::Value params = Requests("List").last();
    QVERIFY(params["blRecStorageStatusChecked"].asBool());
    QCOMPARE(params["rec_storage_status"].asInt(), 1);
    QCOMPARE(ListedIds(), (QList<int>{9, 14}));
    QVERIFY(!m_app->GetConditionBar()->isHidden());
    QCOMPARE(m_app->GetConditionBar()->GetConditionButtonCount(), 1);
}

void tst_CamListSim::pushRefillsAListedRow()
{
    QVERIFY(Open());
    QVERIFY(OpenPushSocket());
    const int lists = Requests("List").size();
    QSignalSpy loads(m_app->GetStore().data(), &BorvWebApiStore::SigBeforeLoad);
    Change(R"({"update":{"id":1,"name":"Lobby East","camStatus":1}})");
    const int row = ListedIds().indexOf(1);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetModel()->index(row, 0).data(CAM_ROLE_NAME).toString() == "Lobby East", kWaitMs);
    // The push handler refills the row and would start any reload in the same call.
    QCOMPARE(loads.count(), 0);
    QCOMPARE(Requests("List").size(), lists);
}

void tst_CamListSim::pushedCameraEnteringReloadsSilently()
{
    QVERIFY(Open());
    QVERIFY(OpenPushSocket());
    m_app->FilterByStorage();
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 2 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(m_app->GetConditionBar()->GetResultNumber(), 2);
    const int lists = Requests("List").size();
    Change(R"({"update":{"id":1,"camRecStorageStatus":1,"rec_storage_status":1}})");
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > lists, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(RowCount(), 3, kWaitMs);
    QVERIFY(ListedIds().contains(1));
    // The silent reload's counts reach the filter result's line too.
    QTRY_COMPARE_WITH_TIMEOUT(m_app->GetConditionBar()->GetResultNumber(), 3, kWaitMs);
}

// An editor's save reloads the list (and a pushed change may): the camera chosen stays chosen
// and the list stays where the user scrolled it.
void tst_CamListSim::reloadKeepsSelectionAndScroll_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("an editor's save") << true;
    QTest::newRow("a silent reload") << false;
}

void tst_CamListSim::reloadKeepsSelectionAndScroll()
{
    QFETCH(bool, save);
    QVERIFY(Open());
    m_app->QWidget::show();
    m_app->resize(m_app->minimumWidth(), m_app->minimumHeight());
    QAbstractItemView *view = m_app->GetCurrentView();
    QScrollBar *bar = view->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
    // A camera past the first screen chosen, the list scrolled part way beyond it.
    const int row = RowCount() - 3;
    view->setCurrentIndex(m_app->GetModel()->index(row, 0));
    const int chosen = m_app->GetModel()->index(row, 0).data(CAM_ROLE_ID).toInt();
    bar->setValue(bar->maximum() / 2 + 1);
    const int place = bar->value();
    QVERIFY(place > 0);
    const int lists = Requests("List").size();
    if (save)
        m_app->SlotRefreshCamList();
    else
        m_app->RefreshListAndCounts();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > lists, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == kAllCameras && !m_app->GetCategory()->IsLoading() && !m_app->IsBuildingRows(),
                             kWaitMs);
    QCOMPARE(view->currentIndex().data(CAM_ROLE_ID).toInt(), chosen);
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(bar->value(), place);
}

// A list of more rows than go in at once: they go into the model kFillStepRows per turn of the
// event loop, and the chosen camera, the scroll place and an expanded row come back after the
// last; also when another load comes while the rows of one are going in (its rows alone listed).
void tst_CamListSim::rowsGoInInSteps_data()
{
    QTest::addColumn<bool>("loadDuringFill");
    QTest::newRow("a reload") << false;
    QTest::newRow("a load while the rows of a reload go in") << true;
}

void tst_CamListSim::rowsGoInInSteps()
{
    QFETCH(bool, loadDuringFill);
    const int cameras = 3 * CamListWidget::kFillStepRows + 7;
    Json::Value synthetic(Json::objectValue);
    synthetic["count"] = cameras;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/synthetic"), synthetic)["success"].asBool());
    QVERIFY(Open(cameras));
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsBuildingRows(), kWaitMs);
    m_app->QWidget::show();
    m_app->resize(m_app->minimumWidth(), m_app->minimumHeight());
    QStandardItemModel *model = m_app->GetModel();
    QAbstractItemView *view = m_app->GetCurrentView();
    QScrollBar *bar = view->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
    // A camera near the end chosen and expanded, the list scrolled a little way.
    const int row = cameras - 3;
    view->setCurrentIndex(model->index(row, 0));
    m_app->SlotToggleExpList(model->index(row, 0));
    const int chosen = model->index(row, 0).data(CAM_ROLE_ID).toInt();
    bar->setValue(bar->maximum() / 20 + 1);
    const int place = bar->value();
    QVERIFY(place > 0);

    // The same records loaded again as the store hands them over; during their fill, the last
    // 300 of them, as a load of a few rows (put in at once).
    const QSharedPointer<BorvWebApiStore> store = m_app->GetStore();
    const RecordPtrList records = store->GetList();
    QCOMPARE(records.size(), cameras);
    const RecordPtrList last = records.mid(cameras - 300);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    int rowsAtFirst = -1;
    bool fillingAtFirst = false;
    connect(model, &QAbstractItemModel::rowsInserted, this, [&] {
        if (rowsAtFirst >= 0)
            return;
        rowsAtFirst = model->rowCount();
        fillingAtFirst = m_app->IsFillingRows();
        if (loadDuringFill) {
            QTimer::singleShot(0, m_app, [&] {
                m_app->KeepPlace();
                emit store->SigLoad(store.data(), last);
            });
        }
    });
    m_app->KeepPlace();
    emit store->SigLoad(store.data(), records);
    QTRY_VERIFY_WITH_TIMEOUT(rowsAtFirst >= 0 && !m_app->IsBuildingRows(), kWaitMs);
    // The rows' first turn held the first kFillStepRows of them only, no insertion more.
    QCOMPARE(rowsAtFirst, int(CamListWidget::kFillStepRows));
    QVERIFY(fillingAtFirst);
    int largest = 0;
    for (const QList<QVariant> &insertion : inserted)
        largest = qMax(largest, insertion.at(2).toInt() - insertion.at(1).toInt() + 1);
    QCOMPARE(largest, int(CamListWidget::kFillStepRows));

    QList<int> expected;
    for (const QSharedPointer<Record> &record : loadDuringFill ? last : records)
        expected << JsonIn(record->data, "id", 0);
    QCOMPARE(ListedIds(), expected);
    QCOMPARE(view->currentIndex().data(CAM_ROLE_ID).toInt(), chosen);
    QCOMPARE(view->selectionModel()->selectedIndexes().size(), 1);
    QVERIFY(view->currentIndex().data(BorvListDelegate::kExpandedRole).toBool());
    QCOMPARE(bar->value(), place);
    QVERIFY(view->updatesEnabled());
}

// A list longer than the first page: the page's rows show as soon as its reply is in (the store
// still loading for the category), the camera the user chose among them stays chosen while the
// rest goes in after them, each camera once, in the server's order; the filter's brands are asked
// after the list.
void tst_CamListSim::firstPageThenTheRest()
{
    Json::Value size(Json::objectValue);
    size["records"] = 300;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/size"), size)["success"].asBool());
    m_app = qobject_cast<CamListWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    QVERIFY(m_app);
    m_app->QWidget::show();
    int pageRows = -1;
    bool storeLoading = false;
    int chosen = 0;
    QList<int> pageIds;
    connect(m_app->GetStore().data(), &BorvWebApiStore::SigLoad, this, [&] {
        if (pageRows >= 0)
            return;
        pageRows = RowCount();
        storeLoading = m_app->GetCategory()->IsStoreLoading();
        pageIds = ListedIds();
        m_app->GetCurrentView()->setCurrentIndex(m_app->GetModel()->index(3, 0));
        chosen = m_app->GetModel()->index(3, 0).data(CAM_ROLE_ID).toInt();
    });
    m_app->Activate();
    QList<int> expected{1, 2, 3, 5, 7, 8, 9, 10, 13, 16, 17, 18, 19};
    for (int k = 1; k <= 300; ++k)
        expected << 200000 + k;
    expected << QList<int>{6, 4, 14, 11, 12, 15};
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == expected.size() && !m_app->GetCategory()->IsLoading() &&
                                 !m_app->IsBuildingRows() && !m_app->IsFillingRows(),
                             kWaitMs);
    QCOMPARE(pageRows, int(CamListWidget::kFirstPageRows));
    QVERIFY(storeLoading);
    QCOMPARE(pageIds, expected.mid(0, CamListWidget::kFirstPageRows));
    QCOMPARE(ListedIds(), expected);
    QCOMPARE(m_app->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt(), chosen);
    QCOMPARE(m_app->GetCurrentView()->selectionModel()->selectedIndexes().size(), 1);
    QVERIFY(m_app->GetListView()->updatesEnabled());
    // The page, then the whole list; the brands after both.
    const QList<Json::Value> lists = Requests("List");
    QCOMPARE(lists.size(), 2);
    QCOMPARE(lists.at(0)["limit"].asInt(), int(CamListWidget::kFirstPageRows));
    QVERIFY(!lists.at(1).isMember("limit"));
    const auto at = [this](const char *member, bool limited) {
        const QList<Json::Value> all = Requests("List", false);
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i).isMember(member) && all.at(i).isMember("limit") == limited)
                return i;
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(at("blSort", false) >= 0, kWaitMs);
    QVERIFY(at("blSort", false) > at("blGetSortInfo", false));
    // A reload of the rows shown asks the whole list at once, so that they never shrink to a page.
    m_app->RefreshListAndCounts();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() == 3 && !m_app->GetCategory()->IsLoading() &&
                                 !m_app->IsBuildingRows() && !m_app->IsFillingRows(),
                             kWaitMs);
    QVERIFY(!Requests("List").last().isMember("limit"));
    QCOMPARE(ListedIds(), expected);
    QCOMPARE(m_app->GetCurrentView()->currentIndex().data(CAM_ROLE_ID).toInt(), chosen);
}

void tst_CamListSim::statusTreeNamesItsClasses_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("normal: also activating and stopping")
        << "1" << QList<int>{1, 2, 8, 9, 10, 13, 16, 17, 18, 19, 11, 12, 15};
    QTest::newRow("disconnected: 3 and 15") << "3" << QList<int>{5, 4};
    QTest::newRow("others: unrecognized and 13") << "12" << QList<int>{7, 14};
    QTest::newRow("deleted") << "2" << QList<int>{6};
}

void tst_CamListSim::statusTreeNamesItsClasses()
{
    QFETCH(QString, entry);
    QFETCH(QList<int>, ids);
    QVERIFY(Open());
    // One line per class, each with a name, in the tree's order.
    QStringList names;
    for (QTreeWidgetItemIterator it(m_app->GetCategory()->GetTreeWidget()); *it; ++it)
        names << (*it)->data(CATEG_COL_NAME, Qt::UserRole).toString();
    QCOMPARE(names, (QStringList{StrTable::LoadStr(StrTable::vtry_common_categ_all_status),
                                 StrTable::LoadStr(StrTable::camera_conn_status_normal),
                                 StrTable::LoadStr(StrTable::camera_conn_status_failed),
                                 StrTable::LoadStr(StrTable::camera_conn_status_disabled),
                                 StrTable::LoadStr(StrTable::camera_camera_deleted),
                                 StrTable::LoadStr(StrTable::camera_conn_status_others)}));
    const QString dir = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (!dir.isEmpty() && entry == QLatin1String("1")) {
        QDir().mkpath(dir);
        m_app->grab().save(QDir(dir).filePath(QStringLiteral("camera-list-status-tree.png")));
    }
    // An entry lists the cameras its count counted.
    const int count = m_app->GetCategory()->GetCategoryData()["cam_status"][entry.toStdString()].asInt();
    QCOMPARE(count, ids.size());
    const int before = Requests("List").size();
    QVERIFY(!m_app->GetCategory()->ManualSelectEntry(entry));
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > before && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(RowCount(), ids.size(), kWaitMs);
    QCOMPARE(ListedIds(), ids);
}

void tst_CamListSim::deletionReloadsTheCategory()
{
    QVERIFY(Open());
    QVERIFY(OpenPushSocket());
    const int counts = Requests("CountByCategory").size();
    Change(R"({"delete":5})");
    QTRY_VERIFY_WITH_TIMEOUT(Requests("CountByCategory").size() > counts, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == kAllCameras - 1 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QVERIFY(!ListedIds().contains(5));
    QCOMPARE(m_app->GetCategoryKey(), QStringLiteral("cam_status"));
}

void tst_CamListSim::committedParams_data()
{
    QTest::addColumn<QString>("source");  // "" keeps the default
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");  // members that must hold
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("nothing applied") << "" << ""
                                     << R"({"blKeywordChecked":false,"keyword":"","blStatusChecked":false,"camStatus":1,
        "analyticsType":0,"rec_storage_status":0,"deviceType":1,"cameraType":0,"blVendorChecked":false,
        "blLayoutChecked":false,"blServerChecked":true,"ownerCrvId":-1})"
                                     << QStringList{"blGroupChecked", "groupId"};
    QTest::newRow("server 3") << "server:3" << ""
                              << R"({"blServerChecked":true,"ownerCrvId":3})" << QStringList{"blGroupChecked"};
    QTest::newRow("all groups") << "group:0" << ""
                                << R"({"blServerChecked":false,"ownerCrvId":-1,"blGroupChecked":true,"groupId":0})"
                                << QStringList();
    QTest::newRow("group 1") << "group:1" << "" << R"({"blGroupChecked":true,"groupId":1})" << QStringList();
    QTest::newRow("status disabled") << "" << "status:7" << R"({"blStatusChecked":true,"camStatus":7})" << QStringList();
    QTest::newRow("keyword") << "" << "keyword:dock" << R"({"blKeywordChecked":true,"keyword":"dock"})" << QStringList();
    QTest::newRow("analytics") << "" << "analytics:4" << R"({"blAnalyticsTypeChecked":true,"analyticsType":4})"
                               << QStringList();
    QTest::newRow("device: video server, no camera type")
        << "" << "device:1"
        << R"({"blDeviceTypeChecked":true,"deviceType":2,"blCameraTypeChecked":false,"cameraType":0})" << QStringList();
    QTest::newRow("device: PTZ camera") << "" << "device:0:2"
                                        << R"({"blDeviceTypeChecked":true,"deviceType":1,"blCameraTypeChecked":true,
        "cameraType":4})" << QStringList();
    // Layouts in name order: "Broken" (3) first.
    QTest::newRow("layout") << "" << "layout:0" << R"({"blLayoutChecked":true,"layout":3})" << QStringList();
    QTest::newRow("vendor without model") << "" << "model:ONVIF"
                                          << R"({"blVendorChecked":true,"vendor":"ONVIF","blModelChecked":false})"
                                          << QStringList();
    QTest::newRow("storage") << "" << "storage" << R"({"blRecStorageStatusChecked":true,"rec_storage_status":1})"
                             << QStringList();
}

void tst_CamListSim::committedParams()
{
    QFETCH(QString, source);
    QFETCH(QString, row);
    QFETCH(QString, expected);
    QFETCH(QStringList, absent);
    QVERIFY(Open());
    CamFilter *filter = m_app->GetFilter();
    QTRY_VERIFY_WITH_TIMEOUT(filter->GetModelBoxes()->GetComboBox(0)->count() > 0 && filter->GetLayoutBox()->count() > 0, kWaitMs);
    if (!source.isEmpty()) {
        const QStringList parts = source.split(':');
        BorvSrcComboBox *box = filter->GetSrcComboBox();
        int found = -1;
        for (int i = 0; i < box->GetCount() && found < 0; ++i) {
            const BorvSrcInfo src = box->GetItemKeyByIdx(i).value<BorvSrcInfo>();
            if (parts[0] == "server" && src.kind == BorvSrcInfo::KIND_SERVER && src.id == parts[1].toInt())
                found = i;
            if (parts[0] == "group" && src.kind == BorvSrcInfo::KIND_GROUP && src.subId == parts[1].toInt())
                found = i;
        }
        QVERIFY2(found >= 0, qPrintable(source));
        box->SetCurrentIndex(found);
    }
    const QStringList parts = row.split(':');
    QWidget *widget = nullptr;
    if (parts[0] == "status") {
        widget = filter->GetStatusBox();
        filter->GetStatusBox()->SelectByData(parts[1].toInt(), -1);
    } else if (parts[0] == "keyword") {
        widget = filter->GetKeywordEdit();
        filter->GetKeywordEdit()->setText(parts[1]);
    } else if (parts[0] == "analytics") {
        widget = filter->GetAnalyticsBox();
        filter->GetAnalyticsBox()->SelectByData(parts[1].toInt(), -1);
    } else if (parts[0] == "device") {
        widget = filter->GetDeviceBoxes();
        filter->GetDeviceBoxes()->GetComboBox(0)->setCurrentIndex(parts[1].toInt());
        if (parts.size() > 2)
            filter->GetDeviceBoxes()->GetComboBox(1)->setCurrentIndex(parts[2].toInt());
    } else if (parts[0] == "layout") {
        widget = filter->GetLayoutBox();
        filter->GetLayoutBox()->setCurrentIndex(parts[1].toInt());
    } else if (parts[0] == "model") {
        widget = filter->GetModelBoxes();
        QVERIFY(filter->GetModelBoxes()->GetComboBox(0)->findText("[ONVIF]") >= 0);
        filter->GetModelBoxes()->GetComboBox(0)->setCurrentIndex(
            filter->GetModelBoxes()->GetComboBox(0)->findText("[ONVIF]"));
    } else if (parts[0] == "storage") {
        widget = filter->GetStorageBox();
        filter->GetStorageBox()->SelectByData(1, -1);
    }
    if (widget) {
        BorvCheckBox *box = filter->GetFilterCheckbox(widget);
        QVERIFY(box);
        box->setChecked(true);
        QVERIFY(widget->isEnabled());
    }
    QVERIFY(filter->IsFilterValid());
    filter->ProcCommitChange();
    const Json::Value params = filter->GetFilterParams();
    const Json::Value want = ParseJsonOk(expected);
    for (const std::string &key : want.getMemberNames())
        QVERIFY2(params[key] == want[key], (key + ": " + VTRYJson::Write(params)).c_str());
    for (const QString &key : absent)
        QVERIFY2(!params.isMember(key.toStdString()), qPrintable(key));
}

// The layout row lists the cameras of the layout's channels: one of the host, one of recording
// server 3 (its channel names the camera's id on the host apart from its own id).
void tst_CamListSim::layoutFilterListsItsCameras()
{
    QVERIFY(Open());
    CamFilter *filter = m_app->GetFilter();
    QTRY_VERIFY_WITH_TIMEOUT(filter->GetLayoutBox()->count() > 0, kWaitMs);
    const int grid = filter->GetLayoutBox()->findText(QStringLiteral("Grid 4"));
    QVERIFY(grid >= 0);
    filter->GetLayoutBox()->setCurrentIndex(grid);
    filter->GetFilterCheckbox(filter->GetLayoutBox())->setChecked(true);
    filter->ProcCommitChange();
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 2 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(Requests("List").last()["layout"].asInt(), 1);
    QCOMPARE(ListedIds(), (QList<int>{1, 4}));
}

// The search box is the filter panel's button: a keyboard user who focuses it and types finds
// the text in the panel's keyword row, ticked, and "OK" asks the list with it. Space still works
// the button; Ctrl shortcuts are not text.
void tst_CamListSim::typingAtTheSearchBox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("letters") << "Lob" << Qt::KeyboardModifiers() << "Lob";
    QTest::newRow("digits and a dot") << "10.0" << Qt::KeyboardModifiers() << "10.0";
    QTest::newRow("space opens the panel only") << " " << Qt::KeyboardModifiers() << "";
    QTest::newRow("a Ctrl shortcut") << "a" << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
}

void tst_CamListSim::typingAtTheSearchBox()
{
    QFETCH(QString, keys);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, keyword);
    QVERIFY(Open());
    m_app->QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
    auto *button = m_app->GetButtonBar()->findChild<BorvFilterButton *>();
    QVERIFY(button);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(button, keys, modifiers);
    CamFilter *filter = m_app->GetFilter();
    QCOMPARE(filter->GetKeywordEdit()->text(), keyword);
    QCOMPARE(filter->GetFilterCheckbox(filter->GetKeywordEdit())->isChecked(), !keyword.isEmpty());
    QCOMPARE(filter->GetKeywordEdit()->isEnabled(), !keyword.isEmpty());
    QCOMPARE(filter->isVisible(), modifiers == Qt::NoModifier);
    if (keyword.isEmpty())
        return;
    QCOMPARE(QApplication::focusWidget(), filter->GetKeywordEdit());
    // Typing goes on in the field itself.
    QTest::keyClicks(QApplication::focusWidget(), "b");
    QCOMPARE(filter->GetKeywordEdit()->text(), keyword + "b");
    const int before = Requests("List").size();
    filter->GetOkButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Requests("List").size() > before && !m_app->GetCategory()->IsLoading(), kWaitMs);
    const Json::Value asked = Requests("List").last();
    QVERIFY(asked["blKeywordChecked"].asBool());
    QCOMPARE(QString::fromStdString(asked["keyword"].asString()), keyword + "b");
}

void tst_CamListSim::userDefinedModelsPruned()
{
    QVERIFY(Open());
    CamFilter *filter = m_app->GetFilter();
    QTRY_VERIFY_WITH_TIMEOUT(filter->GetVendorModel()->rowCount() > 0, kWaitMs);
    QStandardItemModel *model = filter->GetVendorModel();
    QMap<QString, int> children;
    for (int row = 0; row < model->rowCount(); ++row)
        children.insert(model->item(row)->data(Qt::UserRole).toString(), model->item(row)->rowCount());
    QCOMPARE(children.value("User"), 1);
    QCOMPARE(children.value("ONVIF"), 3);
    QCOMPARE(children.value("Korvix"), 5);
    // Vendors listed in rank order: PSIA first, then the bracketed names and the others by text.
    BorvComboBox *vendors = filter->GetModelBoxes()->GetComboBox(0);
    QStringList shown;
    for (int i = 0; i < vendors->count(); ++i)
        shown << vendors->itemText(i);
    QCOMPARE(shown,
             (QStringList{"PSIA", "[ONVIF]", "[User Define]", "Ambrel", "Borvath", "Korvix", "Netatmo"}));
    // A user-defined vendor offers no model layer.
    BorvMultiLayerComboBoxes *boxes = filter->GetModelBoxes();
    vendors->setCurrentIndex(shown.indexOf("[User Define]"));
    QVERIFY(!boxes->GetComboBox(1)->isEnabledTo(boxes));
    vendors->setCurrentIndex(shown.indexOf("[ONVIF]"));
    QVERIFY(boxes->GetComboBox(1)->isEnabledTo(boxes));
    QCOMPARE(boxes->GetComboBox(1)->count(), 3);
}

void tst_CamListSim::chipsOfAppliedRows()
{
    QVERIFY(Open());
    CamFilter *filter = m_app->GetFilter();
    QTRY_VERIFY_WITH_TIMEOUT(filter->GetModelBoxes()->GetComboBox(0)->count() > 0, kWaitMs);
    BorvComboBox *vendors = filter->GetModelBoxes()->GetComboBox(0);
    vendors->setCurrentIndex(vendors->findText("[User Define]"));
    filter->GetFilterCheckbox(filter->GetModelBoxes())->setChecked(true);
    filter->GetFilterCheckbox(filter->GetKeywordEdit())->setChecked(true);
    filter->GetKeywordEdit()->setText("Custom");
    filter->ProcCommitChange();
    // The three user-defined cameras all have the model "Custom".
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 3 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    BorvConditionBar *bar = m_app->GetConditionBar();
    QVERIFY(!bar->isHidden());
    QStringList chips;
    for (BorvConditionButton *button : bar->GetConditionButtons())
        chips << button->GetText() + QLatin1Char(' ') + button->GetValueList().join(QLatin1Char(',')) + QLatin1Char(' ') + button->GetToolTipString();
    QCOMPARE(chips.size(), 2);
    QVERIFY2(chips.join('|').contains("User Define"), qPrintable(chips.join('|')));
    QVERIFY2(!chips.join('|').contains("[User"), qPrintable(chips.join('|')));
    QVERIFY2(chips.join('|').contains("Custom"), qPrintable(chips.join('|')));
    // Keyword ticked but empty: "OK" refuses.
    filter->GetKeywordEdit()->setText(QString());
    QVERIFY(!filter->IsFilterValid());
}

void tst_CamListSim::clearedByServerGroupAndLayoutChanges_data()
{
    QTest::addColumn<QString>("applied");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("clears");
    QTest::newRow("server list while a server is the source") << "server" << "server" << true;
    QTest::newRow("groups while a server is the source") << "server" << "group" << false;
    QTest::newRow("groups while a group is the source") << "group" << "group" << true;
    QTest::newRow("layouts while the layout row is applied") << "layout" << "layout" << true;
    QTest::newRow("layouts while it is not") << "status" << "layout" << false;
}

void tst_CamListSim::clearedByServerGroupAndLayoutChanges()
{
    QFETCH(QString, applied);
    QFETCH(QString, change);
    QFETCH(bool, clears);
    QVERIFY(Open());
    CamFilter *filter = m_app->GetFilter();
    QTRY_VERIFY_WITH_TIMEOUT(filter->GetLayoutBox()->count() > 0, kWaitMs);
    BorvSrcComboBox *source = filter->GetSrcComboBox();
    for (int i = 0; i < source->GetCount(); ++i) {
        const BorvSrcInfo src = source->GetItemKeyByIdx(i).value<BorvSrcInfo>();
        if ((applied == "server" && src.kind == BorvSrcInfo::KIND_SERVER) ||
            (applied == "group" && src.kind == BorvSrcInfo::KIND_GROUP)) {
            source->SetCurrentIndex(i);
            break;
        }
    }
    if (applied == "layout")
        filter->GetFilterCheckbox(filter->GetLayoutBox())->setChecked(true);
    if (applied == "status")
        filter->GetFilterCheckbox(filter->GetStatusBox())->setChecked(true);
    filter->ProcCommitChange();
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetCategory()->IsLoading() && !m_app->GetStore()->IsLoading(), kWaitMs);

    // The change is made on the server; its event task reaches the filter through the push
    // channel and the task queue, which sets its baseline from the first list it reads.
    QVERIFY(OpenPushSocket());
    TaskQueueMgr *queue = TaskQueueMgr::GetInstance();
    QSignalSpy firstList(queue, &TaskQueueMgr::SigGetTaskQueueMsg);
    queue->SlotStart();
    QTRY_VERIFY_WITH_TIMEOUT(firstList.count() >= 1, kWaitMs);
    QSignalSpy cleared(filter, &BorvFilterWidget::SigFilterClear);
    QSignalSpy crvEvents(queue, &TaskQueueMgr::SigUpdateCrv);
    QSignalSpy groupEvents(queue, &TaskQueueMgr::SigUpdateCamGrp);
    QSignalSpy layoutEvents(queue, &TaskQueueMgr::SigLayoutUpdate);
    const int layoutLoads = Requests("EnumFilterData").size();
    Json::Value reply;
    if (change == "server")
        reply = m_sim.Control("POST", QStringLiteral("/__sim/stores/crv"), ParseJsonOk(R"({"update":{"id":3,"name":"Lobby NVR"}})"));
    else if (change == "group")
        reply = m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), ParseJsonOk(R"({"kind":"camgroup","update":{"id":1}})"));
    else
        reply = m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), ParseJsonOk(R"({"kind":"layout","update":{"id":1}})"));
    QVERIFY(reply["success"].asBool());
    QVERIFY(reply["data"]["task"]["taskqueueUpdate"].isObject());
    QSignalSpy &events = change == "server" ? crvEvents : change == "group" ? groupEvents : layoutEvents;
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 1, kWaitMs);
    if (change == "server")
        QCOMPARE(crvEvents[0][0].value<QList<int>>(), QList<int>{3});
    else if (change == "group")
        QCOMPARE(groupEvents[0][0].toString(), QStringLiteral("1"));
    else
        QCOMPARE(layoutEvents[0][1].toString(), QStringLiteral("1"));
    QCOMPARE(cleared.count(), clears ? 1 : 0);
    if (change == "layout")
        QTRY_VERIFY_WITH_TIMEOUT(Requests("EnumFilterData").size() > layoutLoads, kWaitMs);
    if (clears) {
        // The list returns to its default: filter reset, chips gone.
        QTRY_VERIFY_WITH_TIMEOUT(RowCount() == kAllCameras && !m_app->GetCategory()->IsLoading(), kWaitMs);
        QVERIFY(m_app->GetConditionBar()->isHidden());
    }
}

// The storage text of a row: "unavailable" for a camera whose recording storage is gone and for
// every camera of a recording server running without recording; the host's and a recording
// server's other cameras show their occupied space.
void tst_CamListSim::storageUnavailableRows_data()
{
    QTest::addColumn<int>("camId");
    QTest::addColumn<bool>("unavailable");
    QTest::newRow("host camera") << 1 << false;
    QTest::newRow("host camera, storage removed") << 9 << true;
    QTest::newRow("recording server 3") << 4 << false;
    QTest::newRow("recording server 3, storage removed") << 14 << true;
    QTest::newRow("recording server 8 without recording") << 15 << true;
}

void tst_CamListSim::storageUnavailableRows()
{
    QFETCH(int, camId);
    QFETCH(bool, unavailable);
    QVERIFY(GlobalStore::GetServerList()->GetServerInfo(8).IsNonRecMode());
    QVERIFY(Open());
    const QModelIndex index = m_app->GetModel()->index(ListedIds().indexOf(camId), 0);
    QVERIFY(index.isValid());
    QCOMPARE(CamListDelegate::IsStorageUnavailable(index.data(CAM_ROLE_STORAGE_STATUS).toInt(),
                                                   index.data(CAM_ROLE_OWNER_CRV_ID).toInt()),
             unavailable);
}

// A list opened before the host is known as a central-management host lists the host's cameras
// (the host is then the default source); once the central-management information arrives, the
// default becomes all servers and the list reloads with every server's cameras.
void tst_CamListSim::centralStateArrivingAfterTheListOpened()
{
    CMSInfo::GetInstance()->Reset();
    QVERIFY(!CMSInfo::GetInstance()->IsCmsHost());
    QVERIFY(Open(kHostCameras));
    QCOMPARE(Requests("List").last()["ownerCrvId"].asInt(), 0);
    CamFilter *filter = m_app->GetFilter();
    QCOMPARE(filter->GetCurrentSrc().kind, int(BorvSrcInfo::KIND_HOST));

    QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
    CMSInfo::GetInstance()->Refresh();
    QVERIFY(cmsDone.wait(kWaitMs));
    QVERIFY(CMSInfo::GetInstance()->IsCmsHost());
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == kAllCameras && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(m_app->GetCategory()->GetCategoryData()["cam_status"]["-1"].asInt(), kAllCameras);
    QCOMPARE(Requests("List").last()["ownerCrvId"].asInt(), -1);
    QCOMPARE(filter->GetFilterParams()["ownerCrvId"].asInt(), -1);
    QCOMPARE(filter->GetCurrentSrc().kind, int(BorvSrcInfo::KIND_SERVER));
    QCOMPARE(filter->GetCurrentSrc().id, -1);
    QVERIFY(m_app->GetConditionBar()->isHidden());
}

// What the list asks for while its panel is not made is what a panel commits when made, on a
// central-management host (all servers) and on a plain one (the host).
void tst_CamListSim::untouchedParamsAreAMadePanels_data()
{
    QTest::addColumn<bool>("central");
    QTest::newRow("central-management host") << true;
    QTest::newRow("plain host") << false;
}

void tst_CamListSim::untouchedParamsAreAMadePanels()
{
    QFETCH(bool, central);
    if (!central)
        CMSInfo::GetInstance()->Reset();
    QCOMPARE(CMSInfo::GetInstance()->IsCmsHost(), central);
    BorvFilterButton button;
    button.setCheckable(true);
    auto *panel = new CamFilter(&button);
    const Json::Value untouched = CamFilter::UntouchedParams();
    QCOMPARE(QString::fromStdString(VTRYJson::Write(untouched)),
             QString::fromStdString(VTRYJson::Write(panel->GetFilterParams())));
    QCOMPARE(untouched["ownerCrvId"].asInt(), central ? -1 : 0);
    QVERIFY(untouched["blServerChecked"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(!panel->GetVendorStore()->IsLoading() && !panel->GetLayoutStore()->IsLoading(), kWaitMs);
}

// Two lists go through the same steps, one with its filter panel made with the window, the other
// with the panel made when the steps open it (or at the end, asked for): both send the same list
// requests, commit the same parameters and show the same rows and lists.
// The camera list makes its view menu's category and sort entries with the menu; after the same
// choices, the menu reads, ticks and nests as one made with the window, and ticks what the
// choices left (the category, the sort key among name, address and creation time, the order).
void tst_CamListSim::viewMenuMadeLateMatchesOneMadeAtOnce_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("ticked");
    QTest::newRow("untouched") << "" << QList<int>{0, 2, 0};
    QTest::newRow("by group") << "group" << QList<int>{1, 2, 0};
    QTest::newRow("by name, descending") << "name desc" << QList<int>{0, 0, 1};
    QTest::newRow("thumbnails, by address") << "thumbnails address" << QList<int>{0, 1, 0};
    QTest::newRow("choices kept by a filter reset") << "group name desc reset" << QList<int>{1, 0, 1};
}

void tst_CamListSim::viewMenuMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, ticked);
    const std::function<QStringList(BorvMenu *)> rows = [&rows](BorvMenu *menu) {
        QStringList out;
        for (QPushButton *row : menu->GetButtons()) {
            if (!row) {
                out << QStringLiteral("--");
                continue;
            }
            out << QStringLiteral("%1 %2%3").arg(row->text()).arg(row->isChecked()).arg(row->isHidden() ? " hidden" : "");
            if (auto *nested = qobject_cast<BorvRightMenuButton *>(row))
                out << QStringLiteral("[") + rows(nested->GetMenu()).join(QStringLiteral(", ")) + QStringLiteral("]");
        }
        return out;
    };
    QStringList seen[2];
    for (int run = 0; run < 2; ++run) {
        QVERIFY(Open());
        if (run == 0)
            QVERIFY(m_app->GetViewModeButton()->GetMenu());
        for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("group"))
                m_app->SetViewModeParam(QStringLiteral("cam_group"));
            else if (step == QLatin1String("name"))
                m_app->SetSortTypeParam(CAM_ROLE_NAME_KEY);
            else if (step == QLatin1String("address"))
                m_app->SetSortTypeParam(CAM_ROLE_ADDRESS_KEY);
            else if (step == QLatin1String("desc"))
                m_app->SetSortOrderParam(1);
            else if (step == QLatin1String("thumbnails"))
                m_app->SlotViewModeToggled(1);
            else if (step == QLatin1String("reset"))
                m_app->SetAsDefaultUi();
            QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetCategory()->IsLoading() && !m_app->GetStore()->IsLoading(), kWaitMs);
        }
        seen[run] = rows(m_app->GetViewModeButton()->GetMenu());
        // The entries the getters hand out are the menu's.
        QCOMPARE(m_app->GetCategoryItems().size(), 5);
        QCOMPARE(m_app->GetSortItems().size(), 5);
        QVERIFY(m_app->GetCategoryItems().at(ticked[0])->isChecked());
        QVERIFY(m_app->GetSortItems().at(ticked[1])->isChecked());
        QVERIFY(m_app->GetSortItems().at(3 + ticked[2])->isChecked());
        int tickedCount = 0;
        for (BorvTickButton *item : m_app->GetCategoryItems() + m_app->GetSortItems())
            tickedCount += item->isChecked() ? 1 : 0;
        QCOMPARE(tickedCount, 3);
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    }
    QCOMPARE(seen[1], seen[0]);
}

void tst_CamListSim::filterMadeLateMatchesOneMadeAtOnce_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("untouched") << "";
    QTest::newRow("brands and layouts answered before the panel") << "lists";
    QTest::newRow("central state arriving after the list opened") << "central";
    QTest::newRow("opened by its button, a status applied") << "status";
    QTest::newRow("opened by its button, cancelled") << "cancel";
    QTest::newRow("reset to the default view") << "reset";
}

void tst_CamListSim::filterMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QString, steps);
    QStringList seen[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        if (steps == "central")
            CMSInfo::GetInstance()->Reset();
        const int before = Requests("List").size();
        QVERIFY(Open(steps == "central" ? kHostCameras : kAllCameras, atOnce));
        QCOMPARE(m_app->HasFilter(), atOnce);
        // The brands are asked once the list is in: both panels meet them loaded.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->GetFilterLists()->vendorsLoaded, kWaitMs);
        m_app->QWidget::show();
        auto *button = m_app->GetButtonBar()->findChild<BorvFilterButton *>();
        QVERIFY(button);
        if (steps == "lists") {
            QTRY_VERIFY_WITH_TIMEOUT(m_app->GetFilterLists()->vendorsLoaded && m_app->GetFilterLists()->layoutsLoaded,
                                     kWaitMs);
            QCOMPARE(m_app->HasFilter(), atOnce);
        } else if (steps == "central") {
            QSignalSpy cmsDone(CMSInfo::GetInstance(), &CMSInfo::SigCmsStatusChanged);
            CMSInfo::GetInstance()->Refresh();
            QVERIFY(cmsDone.wait(kWaitMs));
            QTRY_VERIFY_WITH_TIMEOUT(RowCount() == kAllCameras && !m_app->GetCategory()->IsLoading(), kWaitMs);
        } else if (steps == "status" || steps == "cancel") {
            button->setChecked(true);
            QVERIFY(m_app->HasFilter());
            CamFilter *filter = m_app->GetFilter();
            QTRY_VERIFY_WITH_TIMEOUT(filter->isVisible(), kWaitMs);
            filter->GetFilterCheckbox(filter->GetStatusBox())->setChecked(true);
            filter->GetStatusBox()->SelectByData(3, -1);
            if (steps == "status") {
                filter->GetOkButton()->click();
                QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 2 && !m_app->GetCategory()->IsLoading(), kWaitMs);
            } else {
                filter->GetCancelButton()->click();
            }
        } else if (steps == "reset") {
            m_app->SetAsDefaultUi();
            QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetCategory()->IsLoading() && !m_app->GetStore()->IsLoading(), kWaitMs);
        }
        CamFilter *filter = m_app->GetFilter();
        QTRY_VERIFY_WITH_TIMEOUT(!filter->GetVendorStore()->IsLoading() && !filter->GetLayoutStore()->IsLoading() &&
                                     !m_app->GetCategory()->IsLoading() && !m_app->GetStore()->IsLoading(),
                                 kWaitMs);
        QStringList &record = seen[run];
        const QList<Json::Value> lists = Requests("List");
        record << QStringLiteral("list requests: %1").arg(lists.size() - before);
        record << QString::fromStdString(VTRYJson::Write(lists.last()));
        record << QString::fromStdString(VTRYJson::Write(filter->GetFilterParams()));
        record << QString::fromStdString(VTRYJson::Write(filter->GetUiFilterParams()));
        BorvComboBox *vendors = filter->GetModelBoxes()->GetComboBox(0);
        for (int i = 0; i < vendors->count(); ++i)
            record << vendors->itemText(i);
        record << QStringLiteral("layouts: %1").arg(filter->GetLayoutBox()->count());
        for (QWidget *row : {static_cast<QWidget *>(filter->GetModelBoxes()), static_cast<QWidget *>(filter->GetLayoutBox()),
                             static_cast<QWidget *>(filter->GetStatusBox())}) {
            BorvCheckBox *box = filter->GetFilterCheckbox(row);
            record << QStringLiteral("row %1 %2").arg(box->isEnabled()).arg(box->isChecked());
        }
        record << QStringLiteral("panel shown: %1, button down: %2").arg(filter->isVisible()).arg(button->isChecked());
        record << QStringLiteral("chips shown: %1").arg(!m_app->GetConditionBar()->isHidden());
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    }
    QCOMPARE(seen[1], seen[0]);
    QVERIFY(seen[0].size() > 8);
}

void tst_CamListSim::conditionBarMadeLateMatchesOneMadeAtOnce_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("made");  // whether the steps make a late bar
    QTest::newRow("untouched") << "" << false;
    QTest::newRow("reset to the default view, no filter applied") << "reset" << false;
    QTest::newRow("storage filter from the taskbar") << "storage" << true;
    QTest::newRow("status filter, then the bar closed") << "status,close" << true;
    QTest::newRow("status filter, then reset to the default view") << "status,reset" << true;
    QTest::newRow("storage filter, reset, storage filter again") << "storage,reset,storage" << true;
}

// The filter's condition bar is made when a filter first applies: after the same steps a bar
// made late shows, counts and places the list as one made with the window, and steps that
// apply no filter leave it unmade.
void tst_CamListSim::conditionBarMadeLateMatchesOneMadeAtOnce()
{
    QFETCH(QString, steps);
    QFETCH(bool, made);
    QStringList seen[2];
    for (int run = 0; run < 2; ++run) {
        const bool atOnce = run == 0;
        m_app = qobject_cast<CamListWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
        QVERIFY(m_app);
        QVERIFY(!m_app->findChild<BorvConditionBar *>());
        if (atOnce)
            m_app->GetConditionBar();
        m_app->resize(1100, 700);
        m_app->QWidget::show();
        m_app->Activate();
        const auto settled = [this] {
            return !m_app->GetCategory()->IsLoading() && !m_app->GetStore()->IsLoading();
        };
        QTRY_VERIFY_WITH_TIMEOUT(RowCount() == kAllCameras && settled(), kWaitMs);
        QStringList &record = seen[run];
        for (const QString &step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (step == "storage") {
                m_app->FilterByStorage();
            } else if (step == "status") {
                CamFilter *filter = m_app->GetFilter();
                filter->GetStatusBox()->setEnabled(true);
                filter->UpdateCheckBox();
                filter->GetStatusBox()->SelectByData(3, -1);
                filter->ProcCommitChange();
            } else if (step == "close") {
                emit m_app->findChild<BorvConditionBar *>()->SigConditionBarClosed();
            } else if (step == "reset") {
                m_app->SetAsDefaultUi();
            }
            QTRY_VERIFY_WITH_TIMEOUT(settled(), kWaitMs);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto *bar = m_app->findChild<BorvConditionBar *>();
            QWidget *list = m_app->GetCategory();
            // Between the button bar and the list, as it stood when made with the window.
            if (bar && !bar->isHidden()) {
                QVERIFY(bar->mapTo(m_app, QPoint(0, bar->height())).y() <= list->mapTo(m_app, QPoint(0, 0)).y());
                QVERIFY(bar->mapTo(m_app, QPoint(0, 0)).y() >= m_app->GetButtonBar()->mapTo(m_app, QPoint(0, m_app->GetButtonBar()->height())).y());
            }
            record << QStringLiteral("%1: rows %2, list at %3 height %4, bar %5")
                          .arg(step)
                          .arg(RowCount())
                          .arg(list->mapTo(m_app, QPoint(0, 0)).y())
                          .arg(list->height())
                          .arg(bar && !bar->isHidden()
                                   ? QStringLiteral("shown at %1, %2 high, %3 chips, %4 results")
                                         .arg(bar->mapTo(m_app, QPoint(0, 0)).y())
                                         .arg(bar->height())
                                         .arg(bar->GetConditionButtonCount())
                                         .arg(bar->GetResultNumber())
                                   : QStringLiteral("not shown"));
        }
        if (!atOnce)
            QCOMPARE(m_app->findChild<BorvConditionBar *>() != nullptr, made);
        record << QStringLiteral("empty hint shown: %1").arg(m_app->IsShowingEmptyHint());
        WindowMgr::GetInstance()->CloseApp(m_app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    }
    QCOMPARE(seen[1], seen[0]);
}

void tst_CamListSim::moreCamerasThanTheBound_data()
{
    QTest::addColumn<int>("cameras");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("journalLine");
    QTest::newRow("100,000 cameras: cut")
        << 100000 << false << int(BorvWebApiStore::kMaxRecords)
        << QStringLiteral("100000 records at \"BORV.Vantory.Camera\" \"List\": the first 20000 kept");
    // 17 MB and 1.8 million values, under both reply bounds: the list's elements past the kept
    // ones are skipped while the reply is read (it once cost some 540 MB).
    QTest::newRow("600,000 cameras: cut")
        << 600000 << false << int(BorvWebApiStore::kMaxRecords)
        << QStringLiteral("600000 records at \"BORV.Vantory.Camera\" \"List\": the first 20000 kept");
    // Records without an id are refused; reading them once cost some 365 MB.
    QTest::newRow("990,000 empty objects: refused")
        << 990000 << true << 0 << QStringLiteral("Missing required member: id");
    QTest::newRow("a million cameras: refused")
        << 1000000 << false << 0 << QStringLiteral("more than 2000000 values");
}

void tst_CamListSim::moreCamerasThanTheBound()
{
    QFETCH(int, cameras);
    QFETCH(bool, empty);
    QFETCH(int, rows);
    QFETCH(QString, journalLine);
    // What one reply may cost at its worst moment (the issue of the bound: some 4 GB for a
    // million cameras before).
    const qint64 kMaxGrowthKiB = 300 * 1024;

    Json::Value synthetic(Json::objectValue);
    synthetic["count"] = cameras;
    synthetic["empty"] = empty;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/synthetic"), synthetic)["success"].asBool());
    JournalCapture journal;
    QVERIFY(PeakMemory::Reset());
    const qint64 before = PeakMemory::ResidentKiB();
    // The row builder is held until the GUI thread has shown that it answers while the rows of
    // the load wait there. A GUI thread that waited for the build would stop at the gate's
    // time-out (there only so that the fault fails the test rather than hangs it), the rows
    // built by then.
    const auto gate = std::make_shared<QSemaphore>();
    const auto holding = std::make_shared<QSemaphore>();
    CamListWidget::RowBuilder()->start([gate, holding] {
        holding->release();
        gate->tryAcquire(1, 60000);
    });
    holding->acquire();
    const auto open = qScopeGuard([gate] { gate->release(); });
    m_app = qobject_cast<CamListWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    QVERIFY(m_app);
    m_app->Activate();
    QTRY_VERIFY_WITH_TIMEOUT(journal.Contains(journalLine), 60000);
    if (rows > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(m_app->IsBuildingRows() && !m_app->GetStore()->IsLoading(), 60000);
        bool answered = false;
        QTimer::singleShot(0, m_app, [&] { answered = true; });
        QTRY_VERIFY(answered);
        QVERIFY(m_app->IsBuildingRows());
        // The first page's rows are in; those of the whole list wait.
        QCOMPARE(RowCount(), int(CamListWidget::kFirstPageRows));
    }
    gate->release();
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == rows && !m_app->GetCategory()->IsLoading() &&
                                 !m_app->IsBuildingRows() && !m_app->GetStore()->IsLoading(),
                             60000);
    const qint64 growth = PeakMemory::PeakKiB() - before;
    qInfo("%d cameras: %d rows, peak growth %lld KiB", cameras, RowCount(), growth);
    QVERIFY2(growth < kMaxGrowthKiB, qPrintable(QStringLiteral("peak growth %1 KiB").arg(growth)));

    // The rows are the first of the reply, in the order of its "sortInfo"; the note tells.
    BorvNoteLabel *note = m_app->GetCutNote();
    if (rows > 0) {
        QCOMPARE(ListedIds().first(), 1);
        QCOMPARE(ListedIds().last(), rows);
        QVERIFY(note && note->isVisibleTo(m_app));
        QVERIFY(note->GetCompleteText().contains(QLocale().toString(cameras)));
        QVERIFY(note->GetCompleteText().contains(QLocale().toString(rows)));
    } else if (journalLine.startsWith(QStringLiteral("more than"))) {
        // Refused as larger than the client reads: the list says so.
        QVERIFY(note && note->isVisibleTo(m_app));
        QCOMPARE(note->GetCompleteText(), StrTable::LoadStr(StrTable::camera_list_refused));
    } else {
        QVERIFY(!note || !note->isVisibleTo(m_app));
    }
}

// The records of a large list reply are checked against the store's rule and read on the parse
// thread: held there until a timer of the GUI thread has run, the list shows nothing yet, then
// all its rows. A reading on the GUI thread is not held (it would stop the thread) and fails
// the test by its thread.
void tst_CamListSim::recordsReadOffTheGuiThread()
{
    Json::Value synthetic(Json::objectValue);
    synthetic["count"] = 50000;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/synthetic"), synthetic)["success"].asBool());
    QThread *const gui = QThread::currentThread();
    const auto gate = std::make_shared<QSemaphore>();
    const auto held = std::make_shared<QSemaphore>();
    const auto onGui = std::make_shared<QAtomicInt>(0);
    BorvWebApiStore::SetReadHook([gate, held, onGui, gui] {
        if (QThread::currentThread() == gui) {
            onGui->ref();
            return;
        }
        held->release();
        gate->tryAcquire(1, 60000);
    });
    const auto unhook = qScopeGuard([gate] {
        BorvWebApiStore::SetReadHook({});
        gate->release(1000);
    });
    m_app = qobject_cast<CamListWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    QVERIFY(m_app);
    m_app->Activate();
    QTRY_VERIFY_WITH_TIMEOUT(held->available() > 0 || onGui->loadAcquire() > 0, 60000);
    QCOMPARE(onGui->loadAcquire(), 0);
    bool answered = false;
    QTimer::singleShot(0, m_app, [&] { answered = true; });
    QTRY_VERIFY(answered);
    QCOMPARE(RowCount(), 0);
    gate->release(1000);
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == int(BorvWebApiStore::kMaxRecords) && !m_app->GetCategory()->IsLoading() &&
                                 !m_app->IsBuildingRows(),
                             60000);
    QCOMPARE(onGui->loadAcquire(), 0);
    QCOMPARE(ListedIds().first(), 1);
}

// A list refused as larger than the client reads (a million cameras, past the value bound)
// says so above the empty list, and the filter's result count from the load before is gone.
void tst_CamListSim::refusedListSaysSoAndClearsTheCount()
{
    QVERIFY(Open());
    m_app->FilterByStorage();
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 2 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QCOMPARE(m_app->GetConditionBar()->GetResultNumber(), 2);
    Json::Value synthetic(Json::objectValue);
    synthetic["count"] = 1000000;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/synthetic"), synthetic)["success"].asBool());
    QSignalSpy loads(m_app->GetStore().data(), &BorvWebApiStore::SigLoad);
    m_app->SlotRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(loads.count() > 0 && !m_app->GetCategory()->IsLoading(), 60000);
    QCOMPARE(RowCount(), 0);
    QVERIFY(m_app->GetStore()->IsRefused());
    BorvNoteLabel *note = m_app->GetCutNote();
    QVERIFY(note && note->isVisibleTo(m_app));
    QCOMPARE(note->GetCompleteText(), StrTable::LoadStr(StrTable::camera_list_refused));
    QTRY_COMPARE_WITH_TIMEOUT(m_app->GetConditionBar()->GetResultNumber(), 0, kWaitMs);
    // The next load that is read ends the note.
    synthetic["count"] = 0;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/synthetic"), synthetic)["success"].asBool());
    m_app->SlotRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == 2 && !m_app->GetCategory()->IsLoading(), kWaitMs);
    QVERIFY(!note->isVisibleTo(m_app));
    QTRY_COMPARE_WITH_TIMEOUT(m_app->GetConditionBar()->GetResultNumber(), 2, kWaitMs);
}

// A server counting cameras in seven digits: the category panel widens (up to its most) so that
// every entry's name shows whole beside its count ("All Status", not "All Stat...").
void tst_CamListSim::sevenDigitCountsLeaveTheNamesWhole()
{
    Json::Value synthetic(Json::objectValue);
    synthetic["count"] = 1234567;
    synthetic["empty"] = true;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/synthetic"), synthetic)["success"].asBool());
    m_app = qobject_cast<CamListWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    QVERIFY(m_app);
    m_app->Activate();
    m_app->Show(nullptr);
    const auto tree = [this] { return m_app->GetCategory()->GetTreeWidget(); };
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->GetCategory()->IsLoading() && tree() && tree()->GetTotalCount() == 1234567, 60000);
    QStringList names;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        names << (*it)->toolTip(0);
    QVERIFY(names.contains(StrTable::LoadStr(StrTable::vtry_common_categ_all_status)));
    // Name and count of each row, in order, as the tree paints them.
    const auto painted = [&tree] {
        TextRecorder recorder(tree()->viewport()->size());
        tree()->viewport()->render(&recorder);
        return recorder.Texts();
    };
    const auto namesWhole = [&] {
        const QStringList texts = painted();
        for (int i = 0; i + 1 < texts.size() && i / 2 < names.size(); i += 2) {
            if (texts.at(i) != names.at(i / 2))
                return false;
        }
        return texts.size() >= 4;
    };
    QTRY_VERIFY_WITH_TIMEOUT(namesWhole(), kWaitMs);
    const QStringList texts = painted();
    for (int i = 0; i + 1 < texts.size() && i / 2 < names.size(); i += 2)
        QCOMPARE(texts.at(i), names.at(i / 2));
    QVERIFY(texts.contains(QStringLiteral("1234567")));
    QVERIFY(m_app->GetCategory()->GetLeftPanel()->width() <=
            GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_LEFT_PANEL_MAX_WIDTH));
}

// What a large list costs is given back once its window closes: the resident memory after the
// close comes back near where it was before the window opened (the heap's settled round).
void tst_CamListSim::memoryGivenBackWhenTheWindowCloses()
{
    // What the first window makes once for every later one (skins, fonts, the shared checker).
    QVERIFY(Open());
    WindowMgr::GetInstance()->CloseApp(m_app);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    ProcessMemory::SetSettleMs(100);
    const auto settle = qScopeGuard([] { ProcessMemory::SetSettleMs(0); });
    QTest::qWait(300);
    const qint64 before = PeakMemory::ResidentKiB();

    Json::Value synthetic(Json::objectValue);
    synthetic["count"] = 600000;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camlist/synthetic"), synthetic)["success"].asBool());
    m_app = qobject_cast<CamListWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_CAMERA, 0, nullptr));
    QVERIFY(m_app);
    m_app->Activate();
    QTRY_VERIFY_WITH_TIMEOUT(RowCount() == BorvWebApiStore::kMaxRecords && !m_app->GetCategory()->IsLoading() &&
                                 !m_app->IsBuildingRows() && !m_app->GetStore()->IsLoading(),
                             60000);
    const qint64 open = PeakMemory::ResidentKiB();
    WindowMgr::GetInstance()->CloseApp(m_app);
    QTRY_VERIFY_WITH_TIMEOUT(!m_app, kWaitMs);
    // Given back within a few settled rounds: at least half of what the window held (a heap that
    // keeps what was freed stays at the open window's).
    const qint64 bound = (open - before) / 2;
    qint64 after = 0;
    const bool back = QTest::qWaitFor(
        [&] {
            after = PeakMemory::ResidentKiB();
            return after - before <= bound;
        },
        10000);
    qInfo("600,000 cameras: resident %lld KiB before, %lld KiB open (+%lld), %lld KiB after the close (+%lld)",
          before, open, open - before, after, after - before);
    QVERIFY2(back, qPrintable(QStringLiteral("+%1 KiB after the close, +%2 KiB open").arg(after - before).arg(open - before)));
}

// A batch task that a wizard hands to the list: the list's own helper polls the simulator's task
// until it reaches 100, then hides the progress and tells the server it stopped following.
void tst_CamListSim::batchTaskFollowedToItsEnd()
{
    QVERIFY(Open());
    CamBatchAddHelper adder(nullptr);
    QSignalSpy added(&adder, &CamBatchAddHelper::SigAdded);
    CamVerifyData cam;
    cam.vendor = QStringLiteral("Korvix");
    cam.model = QStringLiteral("KX-900");
    cam.ip = QStringLiteral("192.168.1.20");
    cam.port = 80;
    cam.name = QStringLiteral("Hall");
    cam.tmpId = cam.GenIdHash();
    adder.AddCam({cam}, BATCH_ADD_QUICK, Json::Value());
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, kWaitMs);
    const int pid = added[0][0].toInt();

    m_app->GetBatchAddHelper()->SetPollInterval(10);
    QSignalSpy progress(m_app->GetBatchAddHelper(), &CamBatchAddHelper::SigUpdateAddProgress);
    m_app->SlotBatchProcessStart(pid);
    QVERIFY(!m_app->GetProgressWidget()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetProgressWidget()->isHidden(), kWaitMs);
    QCOMPARE(progress.last()[0].toInt(), 100);
    const std::string key = std::to_string(pid);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/camwizard/state"))["data"]["tasks"][key]["done"].asBool(),
        kWaitMs);
}

// One batch from Add > Add Batch to its end as the list shows it: the wizard's LAN search, one
// found camera verified through the search page's Edit (the verify window against the
// simulator), checked, and added in the quick or the complete setup (an intercom model through
// the intercom page, whose choices the add carries); the wizard closes, the list's progress
// widget follows the task to 100 and the list then holds the camera under the name the
// verification gave it.
void tst_CamListSim::batchAddFromWizardToTheList_data()
{
    QTest::addColumn<int>("setupMode");
    QTest::addColumn<QString>("ip");  // the found camera added
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // The simulator's search finds the intercom only when asked to.
    QTest::addColumn<bool>("intercom");
    QTest::newRow("quick") << 0 << "192.168.1.10" << "KX-900" << "admin" << "kx900-pass" << false;
    QTest::newRow("complete") << 1 << "127.0.0.1" << "KX-210" << "admin" << "admin1234" << false;
    QTest::newRow("complete, intercom") << 1 << "192.168.1.40" << "KX-IC1" << "admin" << "admin1234" << true;
}

void tst_CamListSim::batchAddFromWizardToTheList()
{
    QFETCH(int, setupMode);
    QFETCH(QString, ip);
    QFETCH(QString, model);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, intercom);
    QVERIFY(Open());
    QVERIFY(OpenPushSocket());
    const QList<int> before = ListedIds();
    if (intercom) {
        Json::Value extra(Json::objectValue);
        extra["extra"] = true;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camsearch"), extra)["success"].asBool());
    }
    if (setupMode == 1 && !GlobalStore::GetCamVendorInfo()->IsRefreshed()) {
        GlobalStore::GetCamVendorInfo()->SlotPreload();
        QTRY_VERIFY_WITH_TIMEOUT(GlobalStore::GetCamVendorInfo()->IsRefreshed(), kWaitMs);
    }
    m_app->SlotAddCamBatch();
    QPointer<CamBatchAddWizard> wizard;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<CamBatchAddWizard *>(widget))
            wizard = found;
    }
    QVERIFY(wizard);
    QTRY_VERIFY(wizard->isVisible());
    QSignalSpy started(wizard.data(), &CamBatchAddWizard::SigBatAddProcessStart);
    if (setupMode == 1)
        wizard->GetModeSelectPage()->GetFullButton()->setChecked(true);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    if (setupMode == 0)
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();  // the maker's supported cameras
    if (wizard->CurrentPage() == wizard->GetServerSelectPage()) {
        ServerTable *servers = wizard->GetServerSelectPage()->GetServerTable();
        QTRY_VERIFY_WITH_TIMEOUT(servers->rowCount() > 0, kWaitMs);
        servers->selectRow(0);
        QCOMPARE(servers->GetSelectedCrvId(), 0);
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    }
    if (setupMode == 1) {
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetModelFilterPage()));
        CamModelFilterEdit *filter = wizard->GetModelFilterPage()->GetEditor();
        auto *brand = qobject_cast<BorvComboBox *>(filter->GetEditor(EDITOR_IDX_BRAND, {}));
        QTRY_VERIFY_WITH_TIMEOUT(brand->findData(QStringLiteral("Korvix")) >= 0, kWaitMs);
        brand->setCurrentIndex(brand->findData(QStringLiteral("Korvix")));
        auto *models = qobject_cast<BorvComboBox *>(filter->GetEditor(EDITOR_IDX_MODEL, {}));
        QTRY_VERIFY_WITH_TIMEOUT(models->findData(model) >= 0, kWaitMs);
        models->setCurrentIndex(models->findData(model));
        QTRY_VERIFY_WITH_TIMEOUT(wizard->GetModelFilterPage()->GetCapInfo()->IsDataReady(), kWaitMs);
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    }

    // The LAN search lists the camera; Edit on its row verifies it.
    CamBatchSearchPage *page = wizard->GetBatchSearchPage();
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(page));
    CamBatchSearchTable *table = page->GetTable();
    table->GetSearcher()->SetPollInterval(10);
    QTRY_VERIFY_WITH_TIMEOUT(!table->IsSearching(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
    int row = -1;
    const QList<CamVerifyData> shown = table->GetFilteredCam();
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i).ip == ip && shown.at(i).model == model)
            row = i;
    }
    QVERIFY2(row >= 0, qPrintable(ip));
    const QModelIndex cell = table->GetProxyModel()->index(row, CamBatchSearchTable::COL_NAME);
    table->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    emit table->clicked(cell);
    QVERIFY(page->GetEditItem()->isEnabled());
    page->GetEditItem()->click();
    QPointer<CamVerifyWindow> verify;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<CamVerifyWindow *>(widget))
            verify = found;
    }
    QVERIFY(verify);
    verify->GetForm()->GetUserEdit()->setText(user);
    verify->GetForm()->GetPasswordEdit()->setText(password);
    QTRY_VERIFY(!verify->GetForm()->GetNameEdit()->text().isEmpty());
    const QString name = verify->GetForm()->GetNameEdit()->text();
    verify->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!verify, kWaitMs);
    const QModelIndex source = table->GetProxyModel()->mapToSource(table->GetProxyModel()->index(row, 0));
    QCOMPARE(table->ExportVerifyData(table->GetSourceModel(), source.row()).authState, 0);
    const QModelIndex check = table->GetSourceModel()->index(source.row(), CamBatchSearchTable::COL_CHECK);
    table->GetSourceModel()->setData(check, int(Qt::Checked), Qt::CheckStateRole);
    QCOMPARE(table->GetCheckedCams().size(), 1);

    m_app->GetBatchAddHelper()->SetPollInterval(10);
    QSignalSpy progress(m_app->GetBatchAddHelper(), &CamBatchAddHelper::SigUpdateAddProgress);
    // What the editor's pages hold at Finish (complete setup).
    Json::Value held(Json::objectValue);
    if (setupMode == 1) {
        // The settings pages, the last of them finishing: the schedule page, or the intercom
        // page of an intercom model.
        QList<int> settings{CamBatchAddWizard::PAGE_VIDEO, CamBatchAddWizard::PAGE_RECORD,
                            CamBatchAddWizard::PAGE_SCHEDULE};
        if (intercom)
            settings << CamBatchAddWizard::PAGE_INTERCOM;
        for (int id : settings) {
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
            QCOMPARE(wizard->GetHistory().last(), id);
            QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), kWaitMs);
        }
        if (intercom) {
            // Choices other than the model's defaults, made once the server's audio patterns
            // arrived (their arrival selects the defaults again).
            FullCameraEdit *editor = wizard->GetFullCameraEdit();
            QTRY_VERIFY_WITH_TIMEOUT(!editor->GetIntercomEdit()->GetPatterns().isEmpty(), kWaitMs);
            for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_DOOR_LOCK, EDITOR_IDX_DOORBELL}) {
                auto *box = qobject_cast<BorvComboBox *>(editor->GetEditor(index, {}));
                QVERIFY(box);
                QCOMPARE(box->count(), 2);  // the model's two relays and two doorbells
                QCOMPARE(box->currentIndex(), 0);
                box->setCurrentIndex(1);
            }
            auto *duration = qobject_cast<QLineEdit *>(editor->GetEditor(EDITOR_IDX_ACCESS_DURATION, {}));
            QVERIFY(duration);
            duration->setText(QStringLiteral("12"));
        }
        SaveParamLoader(&held, wizard->GetFullCameraEdit()).LoadCamSaveAllParams();
    }
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kWaitMs);
    QTRY_VERIFY(!wizard);
    if (setupMode == 1) {
        // The add's "data" carries what the pages held (passwords aside: the simulator's log
        // leaves them out), an intercom's choices among them.
        const Json::Value calls =
            m_sim.Control("GET", QStringLiteral("/__sim/camwizard/state"))["data"]["calls"];
        QVERIFY(calls.size() > 0);
        const Json::Value &last = calls[calls.size() - 1];
        QCOMPARE(last["method"].asString(), std::string("CamBatAddSaveAll"));
        const Json::Value &data = last["params"]["data"];
        QCOMPARE(data["mode"].asString(), std::string("complete"));
        QCOMPARE(QString::fromStdString(data["model"].asString()), model);
        for (const std::string &member : held.getMemberNames()) {
            const std::string why =
                member + " sent " + VTRYJson::Write(data[member]) + " held " + VTRYJson::Write(held[member]);
            if (member != "password")
                QVERIFY2(data[member] == held[member], why.c_str());
        }
        if (intercom) {
            QCOMPARE(data["doorLock"].asInt(), 2);
            QCOMPARE(data["doorbell"].asInt(), 2);
            QCOMPARE(data["acsDuration"].asString(), std::string("12"));
            // The notification as the model's defaults set it.
            QVERIFY(data["enableCallingNotify"].asBool());
            QCOMPARE(data["CallingNotifyDuration"].asInt(), 30);
        }
    }
    QVERIFY(!m_app->GetProgressWidget()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetProgressWidget()->isHidden(), kWaitMs);
    QCOMPARE(progress.last()[0].toInt(), 100);
    const std::string key = std::to_string(started[0][0].toInt());
    const Json::Value tasks = m_sim.Control("GET", QStringLiteral("/__sim/camwizard/state"))["data"]["tasks"];
    const Json::Value &task = tasks[key];
    QCOMPARE(int(task["added"].size()), 1);
    const int added = task["added"][0].asInt();
    QVERIFY(!before.contains(added));
    // The list shows the new camera under its verified name.
    QTRY_VERIFY_WITH_TIMEOUT(ListedIds().contains(added), kWaitMs);
    QCOMPARE(RowCount(), before.size() + 1);
    const QModelIndex listed = m_app->GetModel()->index(ListedIds().indexOf(added), 0);
    QCOMPARE(listed.data(CAM_ROLE_NAME).toString(), name);
    QCOMPARE(listed.data(CAM_ROLE_HOST).toString(), ip);
    QCOMPARE(listed.data(CAM_ROLE_MODEL).toString(), model);
    // The server's cameras now hold the name: the next add does not propose it again.
    QTRY_VERIFY_WITH_TIMEOUT(CamBatchNaming::ServerNames(0).contains(name), kWaitMs);
    QVERIFY(CamBatchNaming::FindValidBatchName(model, QString(), [](const QString &candidate) {
                return !CamBatchNaming::ServerNames(0).contains(candidate);
            }) != name);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/camwizard/state"))["data"]["tasks"][key]["done"].asBool(),
        kWaitMs);
}

// Edit Batch on the current camera: the wizard copies a setting of "Parking Lot" to "Lobby";
// once the server accepts, the wizard is gone and the list's own helper follows the task to its
// end with its progress widget.
void tst_CamListSim::batchEditFollowedToItsEnd()
{
    QVERIFY(Open());
    QAbstractItemView *view = m_app->GetListView();
    QModelIndex parking;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data(CAM_ROLE_ID).toInt() == 2)
            parking = view->model()->index(row, 0);
    }
    QVERIFY(parking.isValid());
    view->setCurrentIndex(parking);
    m_app->SlotEditCamBatch();
    QPointer<CamBatchEditWizard> wizard;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<CamBatchEditWizard *>(widget))
            wizard = found;
    }
    QVERIFY(wizard);
    QCOMPARE(wizard->GetParams().camId, 2);
    QSignalSpy started(wizard.data(), &CamBatchEditWizard::SigBatEditProcessStart);
    CamAttributeTable *attributes = wizard->GetAttributeSelectPage()->GetTable();
    QTRY_VERIFY_WITH_TIMEOUT(attributes->FindAttribute("blEnablePtzControl").isValid(), kWaitMs);
    attributes->GetSourceModel()->setData(attributes->FindAttribute("blEnablePtzControl").siblingAtColumn(1),
                                          int(Qt::Checked), Qt::CheckStateRole);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    CamSelectTable *cameras = wizard->GetCameraSelectPage()->GetTable();
    QTRY_VERIFY_WITH_TIMEOUT(cameras->FindEntry(0, 1).isValid(), kWaitMs);
    cameras->GetSourceModel()->setData(cameras->FindEntry(0, 1).siblingAtColumn(1), int(Qt::Checked),
                                       Qt::CheckStateRole);

    m_app->GetBatchAddHelper()->SetPollInterval(10);
    QSignalSpy progress(m_app->GetBatchAddHelper(), &CamBatchAddHelper::SigUpdateAddProgress);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kWaitMs);
    QTRY_VERIFY(!wizard);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last()[0].toInt() == 100, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->GetProgressWidget()->isHidden(), kWaitMs);
    const std::string key = std::to_string(started[0][0].toInt());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/camwizard/state"))["data"]["tasks"][key]["done"].asBool(),
        kWaitMs);
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/batchedit"))["data"]["calls"];
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0]["params"]["goldCamId"].asInt(), 2);
    QCOMPARE(calls[0]["params"]["camIdList"].asString(), std::string("1"));
    QVERIFY(calls[0]["params"]["AttrConditionMask"]["blEnablePtzControl"].asBool());
}

QTEST_MAIN(tst_CamListSim)
#include "tst_CamListSim.moc"
