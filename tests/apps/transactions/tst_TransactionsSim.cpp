// The Transactions window the app registry opens for app 44 against the simulator: its device
// tab lists the host's and the recording servers' POS devices as the device list's rows under
// the status tree, opens a row's on-screen display details, reloads on a "POSUpdate" push, shows a
// paired camera's snapshot in the row, enables, disables and deletes (the question starts on
// keeping the recorded files), says a refusal in the server's words, selects a device asked for
// from outside, keeps the mask only while a load is outstanding and says so when the load fails.
// Its history tab (a stand-in) lists the server's transactions as playlist rows, the devices and
// cameras named from the source list, and asks for the detail window from a row's More link.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/log/KeepRecordDialog.h"
#include "apps/transactions/Player/TransDetailWin.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "apps/transactions/Player/TransactionsPlayerWidget.h"
#include "apps/transactions/TransArchivePage.h"
#include "apps/transactions/TransHistoryFilter.h"
#include "apps/transactions/TransHistoryPage.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransListSnapshotController.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransRecord.h"
#include "apps/transactions/TransactionWidget.h"
#include "apps/transactions/Wizard/TransAddWizard.h"
#include "apps/transactions/Wizard/TransEditWindow.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/ListReplyCut.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvBlueButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/filter/FilterCamList.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/ListCutNote.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

// The simulator's devices: every status and connection on the host and two recording servers.
constexpr int kDevices = 12;

class TestTransactionsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        AppSignaler::CreateInstance();
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        TaskQueueMgr::CreateInstance();
        // Reports and clips go to a folder of the test's own, without asking.
        ClientSettings settings;
        settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
        settings.SetAlwaysAskDownloadLocation(false);
        settings.Save();
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
        FileDownloadMgr::CreateInstance();
    }
    void cleanupTestCase()
    {
        Close();
        FileDownloadMgr::FreeInstance();
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void listsDevicesAndDetails()
    {
        QVERIFY(Open());
        // The first load, started while the window is built, masks it until it ends.
        QVERIFY(m_window->IsMaskRequested());
        QStandardItemModel *model = Page()->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), kDevices, kWaitMs);
        QVERIFY(!Page()->IsHintShown());
        // The device list gives its request back with its rows; the window's mask lifts once the
        // history and archive pages, loading beside it, have finished too.
        QVERIFY(!m_window->IsMaskRequestedBy(Page()));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QVERIFY(Page()->GetListView()->isVisible());
        QCOMPARE(Names().mid(0, 3), (QStringList{"Till 1", "Till 2", "Till 3"}));
        const QModelIndex remote = model->index(1, 0);
        QCOMPARE(remote.data(POS_IDX_CRV_ID).toInt(), 3);
        QCOMPARE(remote.data(POS_IDX_ID_ON_REC).toInt(), 2);
        QCOMPARE(TransListDelegate::DescRightOf(model->index(0, 0)).isEmpty(), false);

        // Play: a preview of the paired camera (Lobby, camera 1) with the device; without a camera
        // the device's text alone; nothing for a device that is not normal.
        PreviewPlayerParam param;
        QVERIFY(TransListPage::PreviewParamOf(model->index(0, 0), &param));
        QCOMPARE(param.type, PREVIEW_PLAYER_POS);
        QCOMPARE(param.camIdOnHost, 1);
        QCOMPARE(param.posIdOnHost, 31);
        QVERIFY(TransListPage::PreviewParamOf(remote, &param));
        QCOMPARE(param.camIdOnHost, 0);
        QCOMPARE(param.posServerId, 3u);
        QCOMPARE(param.posIdOnRec, 2u);
        model->setData(remote, 1, POS_IDX_STATUS);
        QVERIFY(!TransListPage::PreviewParamOf(remote, &param));

        const int closed = Page()->GetListView()->visualRect(model->index(0, 0)).height();
        Page()->SlotToggleExpList(model->index(0, 0));
        QVERIFY(model->index(0, 0).data(POS_IDX_EXPANDED).toBool());
        QTRY_COMPARE(Page()->GetListView()->visualRect(model->index(0, 0)).height(),
                     closed + TransListDelegate::ExpandedExtra());

        // A changed device is pushed: the list reloads quietly (the window is not masked), once
        // however many pushes come while that load is outstanding.
        QTRY_VERIFY_WITH_TIMEOUT(!Page()->GetCategory()->IsLoading(), kWaitMs);
        const int before = EnumCalls();
        Json::Value push(Json::objectValue);
        push["POSStatus"] = Json::Value(Json::arrayValue);
        emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_POS_UPDATE, push);
        emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_POS_UPDATE, push);
        QVERIFY(!m_window->IsMaskRequested());
        QTRY_VERIFY_WITH_TIMEOUT(EnumCalls() > before, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!Page()->GetCategory()->IsLoading(), kWaitMs);
        QCOMPARE(EnumCalls(), before + 1);
        QCOMPARE(model->rowCount(), kDevices);
    }

    // A normal device paired with a camera shows that camera's snapshot (asked of the camera's
    // server) once it came; an unpaired device its own icon, asking for nothing; a
    // device that turns disconnected drops the picture for the disconnected icon.
    void pairedCameraThumbnail()
    {
        QVERIFY(Open());
        QStandardItemModel *model = Page()->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), kDevices, kWaitMs);
        TransListDelegate *delegate = Page()->GetDelegate();
        TransListSnapshotController *snapshots = delegate->GetSnapshotCtr();
        const QModelIndex paired = model->index(0, 0);
        const QModelIndex unpaired = model->index(1, 0);
        QCOMPARE(paired.data(POS_IDX_PAIREDCAM_ID).toInt(), 1);
        delegate->PictureOf(paired);
        QTRY_VERIFY_WITH_TIMEOUT(snapshots->IsContainValidSnapshot(paired), kWaitMs);
        delegate->PictureOf(paired);
        const Skin *skin = GetSkinInstance();
        QCOMPARE(delegate->PictureOf(paired).size(), QSize(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_WIDTH),
                                                           skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SNAPSHOT_HEIGHT)));
        QVERIFY(SnapshotCount(QStringLiteral("host:1")) > 0);
        // The snapshot is drawn over the whole icon area (it is cached at the camera list's small,
        // wide size): its corners show the picture's corners.
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 900, delegate->sizeHint(option, paired).height());
        QImage row(option.rect.size(), QImage::Format_ARGB32);
        row.fill(Qt::white);
        {
            QPainter painter(&row);
            delegate->paint(&painter, option, paired);
        }
        const QRect icon = delegate->GetIconRect(option, paired);
        const QImage picture = snapshots->GetSnapshot(paired).toImage();
        QCOMPARE(QColor(row.pixel(icon.topLeft() + QPoint(2, 2))), QColor(picture.pixel(0, 0)));
        QCOMPARE(QColor(row.pixel(icon.bottomRight() - QPoint(2, 2))),
                 QColor(picture.pixel(picture.width() - 1, picture.height() - 1)));

        // A recording server's device: its camera's snapshot (Archive Shelf, id 1002 on server 3,
        // a camera whose status gives snapshots) asked of that server.
        const QModelIndex remote = model->index(Names().indexOf(QStringLiteral("Bar till")), 0);
        QCOMPARE(remote.data(POS_IDX_CRV_ID).toInt(), 3);
        delegate->PictureOf(remote);
        QTRY_VERIFY_WITH_TIMEOUT(snapshots->IsContainValidSnapshot(remote), kWaitMs);
        QVERIFY(SnapshotCount(QStringLiteral("3:1002")) > 0);

        QCOMPARE(delegate->PictureOf(unpaired).cacheKey(),
                 TransListDelegate::IconImage(TransListDelegate::ICON_THUMB_NORMAL).cacheKey());
        QVERIFY(!snapshots->IsContainValidSnapshot(unpaired));

        model->setData(paired, 1, POS_IDX_STATUS);
        QCOMPARE(delegate->PictureOf(paired).cacheKey(),
                 TransListDelegate::IconImage(TransListDelegate::ICON_THUMB_DISCONNECT).cacheKey());
        QVERIFY(!snapshots->IsContainValidSnapshot(paired));
    }

    // Two rows chosen: Disable sends both ids as JSON text; the list shows the server's state
    // after the reply. Delete asks first, naming the count, starting on keeping the files.
    void enableDisableDelete()
    {
        QVERIFY(Open());
        QStandardItemModel *model = Page()->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), kDevices, kWaitMs);
        Select({0, 1});
        QCOMPARE(Page()->GetSelectedIds(), (QList<int>{31, 32}));
        QVERIFY(Page()->GetDisableEntry()->isEnabled());
        QVERIFY(!Page()->GetEnableEntry()->isEnabled());
        QVERIFY(!Page()->GetEditButton()->isEnabled());
        Page()->SlotSetDisable();
        QTRY_COMPARE_WITH_TIMEOUT(LastCall()["method"].asString(), std::string("Disable"), kWaitMs);
        QCOMPARE(LastCall()["ids"].size(), 2u);
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() == kDevices && !model->index(0, 0).data(POS_IDX_ENABLE).toBool(),
                                 kWaitMs);
        QCOMPARE(model->index(0, 0).data(POS_IDX_STATUS).toInt(), 2);

        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        Select({Names().indexOf(QStringLiteral("Till 3"))});
        Page()->SlotDelete();
        auto *dialog = qobject_cast<KeepRecordDialog *>(Page()->GetLastOpened());
        QVERIFY(dialog);
        QVERIFY(dialog->GetKeepChoice()->isChecked());
        QCOMPARE(dialog->GetMessageLabel()->text(),
                 QStringLiteral("Delete the 1 selected transaction device(s) and their transaction logs?"));
        dialog->SlotMsgBtnOK();
        QTRY_COMPARE_WITH_TIMEOUT(LastCall()["method"].asString(), std::string("Delete"), kWaitMs);
        QCOMPARE(LastCall()["keepLogs"].asBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), kDevices - 1, kWaitMs);
        QVERIFY(!Names().contains(QStringLiteral("Till 3")));
    }

    void refusalInTheServersWords()
    {
        QVERIFY(Open());
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        Json::Value fail;
        fail["method"] = "Enable";
        fail["code"] = 105;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions/fail"), fail)["success"].asBool());
        Select({Names().indexOf(QStringLiteral("Till 4"))});
        QVERIFY(Page()->GetEnableEntry()->isEnabled());
        Page()->SlotSetEnable();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<BorvMsgWidget *>(Page()->GetLastOpened()), kWaitMs);
        QVERIFY(!qobject_cast<BorvMsgWidget *>(Page()->GetLastOpened())->GetMsgLabel()->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
    }

    // Edit on one device: the device editor over the window, its five tabs loaded from the row;
    // the data definition page's switch connects to the device's own server with the row's
    // settings and the page's values; closing with a change asks first; closed, the server's
    // connection is released.
    void editOpensTheEditor()
    {
        QVERIFY(Open());
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        Select({Names().indexOf(QStringLiteral("Till 2"))});
        QVERIFY(Page()->GetEditButton()->isEnabled());
        Page()->GetEditButton()->click();
        QPointer<TransEditWindow> window = qobject_cast<TransEditWindow *>(Page()->GetLastOpened());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->GetHeader()->GetTitle().contains(QStringLiteral("Till 2")));
        QCOMPARE(window->GetTabs()->count(), 5);
        QVERIFY(window->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
        TransWizardDefinitionPage *page = window->GetDefinitionPage();
        QTRY_COMPARE_WITH_TIMEOUT(window->GetMaskCount(), 0, kWaitMs);
        QVERIFY(!window->GetTabs()->IsDirty());

        window->GetTabs()->setCurrentWidget(page);
        page->GetCollectSwitch()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page->GetRawData().isEmpty(), kWaitMs);
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/transactions_raw/state"))["data"];
        QCOMPARE(state["connections"].size(), 1u);
        QCOMPARE(state["connections"][0]["crvId"].asInt(), 3);
        Json::Value record;
        for (const Json::Value &call : state["calls"]) {
            if (call[1].asString() == "ConnectAnonymousDevice")
                QCOMPARE(VTRYJson::Parse(call[2]["objectJson"].asString(), record), 0);
        }
        QCOMPARE(record["name"].asString(), std::string("Till 2"));
        QCOMPARE(record["encoding"].asString(), std::string("UTF-8"));
        QVERIFY(record["pos_parsing_rule"].isObject());

        page->GetAddRuleBtn()->click();
        QVERIFY(window->GetTabs()->IsDirty());
        window->GetButton(BOTTOM_BTN_CLOSE)->click();
        QVERIFY(window->isVisible());
        BorvMsgWidget *ask = window->GetLastMessage();
        QVERIFY(ask);
        emit ask->SigYesClicked();
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_sim.Control("GET", QStringLiteral("/__sim/transactions_raw/state"))["data"]["connections"].size(), 0u,
            kWaitMs);
    }

    // A device asked for from outside while another entry is chosen: the tree goes back to all
    // and the device's row is current after that load; the current tab stays.
    void manualSelectSwitchesToAll()
    {
        QVERIFY(Open());
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        Page()->GetCategory()->SetPreSelectedEntryId(QStringLiteral("1"));
        Page()->SlotRefreshPage();
        QTRY_VERIFY_WITH_TIMEOUT(Page()->GetModel()->rowCount() < kDevices && !m_window->IsMaskRequested(), kWaitMs);
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kAdvancedTab);
        m_window->ManualSelect(70);
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetListView()->currentIndex().data(POS_IDX_ID).toInt(), 70, kWaitMs);
        QCOMPARE(Page()->GetModel()->rowCount(), kDevices);
        QCOMPARE(m_window->GetTabs()->currentIndex(), int(TransactionWidget::kAdvancedTab));
    }

    // The archive tab is there for a user who may edit archive settings only; a server list that
    // failed to load reloads nothing.
    void archiveTabByRight_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::newRow("may edit archive settings: enabled") << true;
        QTest::newRow("may not: disabled, nothing to choose") << false;
    }
    void archiveTabByRight()
    {
        QFETCH(bool, granted);
        QVERIFY(Open(Json::Value(), granted ? -1 : int(Privilege::PRIV_OPER_EDIT_TRANS_ARCHIVE)));
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        BorvTabWidget *tabs = m_window->GetTabs();
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->isTabEnabled(TransactionWidget::kArchiveTab), granted);
        QVERIFY(tabs->isTabEnabled(TransactionWidget::kHistoryTab) && tabs->isTabEnabled(TransactionWidget::kAdvancedTab));
        const int before = EnumCalls();
        m_window->SlotRefresh(false);
        QCOMPARE(EnumCalls(), before);
        QVERIFY(!m_window->IsMaskRequested());
    }

    void opensWithinTheDesktop_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("tab");
        // 960x540 is what a 1920x1080 screen at scale 2 gives.
        QTest::newRow("1920x1080 at scale 2, device list") << QSize(960, 540) << int(TransactionWidget::kDeviceTab);
        QTest::newRow("1920x1080 at scale 2, archive settings")
            << QSize(960, 540) << int(TransactionWidget::kArchiveTab);
        QTest::newRow("1024x600, archive settings") << QSize(1024, 600) << int(TransactionWidget::kArchiveTab);
        QTest::newRow("roomy screen, archive settings") << QSize(1400, 900) << int(TransactionWidget::kArchiveTab);
    }
    // The window opens inside the desktop below the taskbar, and the bottom of the tab shown (the
    // device list's status bar, the archive tab's Save) lies inside the window.
    void opensWithinTheDesktop()
    {
        QFETCH(QSize, screen);
        QFETCH(int, tab);
        QVERIFY(Open(Json::Value(), -1, false, screen));
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        m_window->GetTabs()->setCurrentIndex(tab);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
        const QRect window(m_window->mapTo(m_dialog, QPoint(0, 0)), m_window->size());
        QVERIFY2(desktop.contains(window), qPrintable(QStringLiteral("window %1,%2 %3x%4 on a desktop of %5x%6")
                                                          .arg(window.x()).arg(window.y()).arg(window.width())
                                                          .arg(window.height()).arg(desktop.width()).arg(desktop.height())));
        QWidget *bottom = tab == TransactionWidget::kArchiveTab ? static_cast<QWidget *>(m_window->GetArchivePage()->GetBottomBar())
                                                                : m_window->GetTabs()->currentWidget();
        QVERIFY(bottom->isVisible());
        const QRect inWindow(bottom->mapTo(m_window, QPoint(0, 0)), bottom->size());
        QVERIFY2(m_window->rect().contains(inWindow),
                 qPrintable(QStringLiteral("bottom at %1..%2 in a window %3 high")
                                .arg(inWindow.top()).arg(inWindow.bottom()).arg(m_window->height())));
    }

    void failedLoadSaysSo()
    {
        Json::Value script(Json::objectValue);
        script["match"]["api"] = "BORV.Vantory.Transactions.Device";
        script["match"]["method"] = "Enum";
        script["count"] = 10;
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(Open(script));
        QTRY_VERIFY_WITH_TIMEOUT(Page()->IsLoadFailed(), kWaitMs);
        QVERIFY(Page()->IsHintShown());
        QCOMPARE(Page()->GetHintText(), QStringLiteral("The operation failed."));
        // The failed load still gives its mask request back.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
    }

    // What the device tab shows after each kind of reply: a host without devices (an empty list
    // the server gave, counts 0) invites to add, a failed load says so, a list the server cut
    // shows its first rows with the note, and one larger than the client reads shows only its
    // note (no hint, no invitation). The history tab beside it says the same of its own list.
    void listStates_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<QString>("hintText");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("note");  // ListReplyCut state, -1: no note
        const QString add = TransListPage::HintTextFor(true);
        QTest::newRow("empty host") << "empty" << int(TransListPage::LIST_NO_DEVICE) << true << add << 0 << -1;
        QTest::newRow("failed") << "failed" << int(TransListPage::LIST_FAILED) << true
                                << QStringLiteral("The operation failed.") << 0 << -1;
        QTest::newRow("cut") << "cut" << int(TransListPage::LIST_ROWS) << false << add << 100
                             << int(ListReplyCut::Cut);
        QTest::newRow("refused") << "refused" << int(TransListPage::LIST_REFUSED) << false << add << 0
                                 << int(ListReplyCut::Refused);
        QTest::newRow("whole") << "whole" << int(TransListPage::LIST_ROWS) << false << add << kDevices << -1;
    }
    void listStates()
    {
        QFETCH(QString, reply);
        QFETCH(int, state);
        QFETCH(bool, hint);
        QFETCH(QString, hintText);
        QFETCH(int, rows);
        QFETCH(int, note);
        Json::Value scripts(Json::arrayValue);
        const char *api = "BORV.Vantory.Transactions.Device";
        if (reply == QLatin1String("empty")) {
            // As a server with no device answers: an empty list and every count 0.
            Json::Value list(Json::objectValue);
            list["match"]["api"] = api;
            list["match"]["method"] = "Enum";
            list["count"] = 10;
            list["reply"] = VTRYJsonValue(R"({"success": true, "data": {"data": [], "total": 0}})");
            scripts.append(list);
            Json::Value counts = list;
            counts["match"]["method"] = "CountByCategory";
            counts["reply"] = VTRYJsonValue(R"({"success": true, "data": {"pos_status":
                {"-1": 0, "0": 0, "1": 0, "2": 0, "3": 0, "4": 0}, "total": 0}})");
            scripts.append(counts);
        } else if (reply == QLatin1String("failed")) {
            Json::Value list(Json::objectValue);
            list["match"]["api"] = api;
            list["match"]["method"] = "Enum";
            list["count"] = 10;
            list["reply"] = FailReply(117);
            scripts.append(list);
        }
        QVERIFY(Open(scripts));
        if (reply == QLatin1String("cut") || reply == QLatin1String("refused")) {
            Json::Value rule(Json::objectValue);
            rule["api"] = api;
            rule["method"] = "Enum";
            rule["list"] = "data";
            if (reply == QLatin1String("cut"))
                rule["count"] = 150;
            else
                rule["refuse"] = true;
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/longlist"), rule)["success"].asBool());
            QTRY_VERIFY_WITH_TIMEOUT(!Page()->GetCategory()->IsLoading(), kWaitMs);
            Page()->SlotRefreshPage();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!Page()->GetCategory()->IsLoading() && !m_window->IsMaskRequestedBy(Page()),
                                 kWaitMs);
        QCOMPARE(int(Page()->GetListState()), state);
        QCOMPARE(Page()->IsHintShown(), hint);
        if (hint) {
            QVERIFY(Page()->GetHintPanel()->isVisible());
            QCOMPARE(Page()->GetHintText(), hintText);
        } else {
            QVERIFY(Page()->GetListView()->isVisible() || note == int(ListReplyCut::Refused));
        }
        QCOMPARE(Page()->GetModel()->rowCount(), rows);
        ListCutNote *cutNote = Page()->GetCategoryPage()->GetCutNote();
        if (note < 0) {
            QVERIFY(!cutNote || cutNote->isHidden());
        } else {
            QVERIFY(cutNote);
            QVERIFY(cutNote->isVisible());
            QCOMPARE(int(cutNote->GetCut().GetState()), note);
            // A refused list invites nothing: no empty hint beside its note.
            if (note == int(ListReplyCut::Refused)) {
                BorvHintPanel *empty = Page()->GetCategoryPage()->GetEmptyHint();
                QVERIFY(!empty || !empty->isVisible());
            }
        }
        if (reply == QLatin1String("empty")) {
            // The hint's link opens the add wizard.
            Page()->GetHintPanel()->SigLinkActivated(QStringLiteral("#TRANS_ADD"));
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TransAddWizard *>(Page()->GetLastOpened()), kWaitMs);
        }
        m_sim.Control("POST", QStringLiteral("/__sim/longlist"), VTRYJsonValue(R"({"off": true})"));
    }

    // A full load started while another is outstanding (the page bar's refresh twice): the first
    // is dropped, and the mask lifts when the last has ended.
    void overlappingLoadsLiftTheMask()
    {
        QVERIFY(Open());
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        Page()->SlotRefreshPage();
        QVERIFY(m_window->IsMaskRequested());
        Page()->SlotRefreshPage();
        QTRY_VERIFY_WITH_TIMEOUT(!Page()->GetCategory()->IsLoading(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QCOMPARE(Page()->GetModel()->rowCount(), kDevices);
    }

    // The counts come before the rows: while the rows are still on their way the window stays
    // masked, though the history and archive pages have finished meanwhile; a reload drops the
    // held load, and the mask lifts with the rows of the new one.
    void maskWaitsForTheRows()
    {
        Json::Value script(Json::objectValue);
        script["match"]["api"] = "BORV.Vantory.Transactions.Device";
        script["match"]["method"] = "Enum";
        script["hang"] = true;
        QVERIFY(Open(script));
        QTRY_VERIFY_WITH_TIMEOUT(Page()->GetCategory()->GetTotalCount() == kDevices &&
                                     !m_window->IsMaskRequestedBy(m_window->GetHistoryPage()) &&
                                     !m_window->IsMaskRequestedBy(m_window->GetArchivePage()),
                                 kWaitMs);
        QCOMPARE(Page()->GetModel()->rowCount(), 0);
        QVERIFY(m_window->IsMaskRequested());
        Page()->SlotRefreshPage();
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        QVERIFY(!m_window->IsMaskRequested());
    }

    // The Transactions add-on switched off and on again mid-session (the application centre's
    // service event, as the main dialog passes it on): its devices go from the source list and
    // come back at once, and the history's filter offers them and its rows name them, without a
    // new sign-in. (The app's own state loaded again does the same: the store's test.)
    void addOnBringsItsDevices()
    {
        QVERIFY(Open());
        BorvSrcList *sources = GlobalStore::GetSrcList();
        BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
        apps->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
        apps->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, false);
        QVERIFY(sources->GetAllPosInfo().isEmpty());
        QPointer<TransHistoryPage> history = m_window->GetHistoryPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QCOMPARE(history->GetFilter()->GetDeviceList()->GetItemModel()->rowCount(), 0);
        QVERIFY(Find(history->GetModel(), 1).data(TRANS_ROLE_POS_NAME).toString().isEmpty());

        QSignalSpy changed(sources, &BorvSrcList::SigPosListChanged);
        apps->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
        QVERIFY(changed.wait(kWaitMs));
        QVERIFY(history);
        QCOMPARE(sources->GetAllPosInfo().size(), kDevices);
        // The host's four devices in the filter, by name.
        QStandardItemModel *offered = history->GetFilter()->GetDeviceList()->GetItemModel();
        QCOMPARE(offered->rowCount(), 4);
        QCOMPARE(offered->index(0, 1).data().toString(), QStringLiteral("Kiosk"));
        const QModelIndex row = Find(history->GetModel(), 1);
        QCOMPARE(row.data(TRANS_ROLE_POS_NAME).toString(), QStringLiteral("Till 1"));
        QCOMPARE(row.data(TRANS_ROLE_POS_HOST_ID).toInt(), 31);
        // The clip is named after it.
        QVERIFY(TransHistoryPage::ClipDownload(row, TransHistoryPage::SelectedParams({row}))
                    .m_FileName.startsWith(QStringLiteral("Till 1-")));
    }

    // The history is not made with the window: nothing of it is asked until its tab is first
    // shown, which makes it, lists its transactions and joins it to the window's mask.
    void historyMadeWhenShown()
    {
        QVERIFY(Open());
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QVERIFY(m_window->findChild<TransHistoryPage *>() == nullptr);
        const int before = EnumCallsOf("BORV.Vantory.Transactions.Transaction");
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        auto *history = m_window->findChild<TransHistoryPage *>();
        QVERIFY(history);
        QVERIFY(history->isVisible());
        QVERIFY(m_window->IsMaskRequested());
        QTRY_VERIFY_WITH_TIMEOUT(history->GetModel()->rowCount() > 0 && !m_window->IsMaskRequested(), kWaitMs);
        QCOMPARE(EnumCallsOf("BORV.Vantory.Transactions.Transaction"), before + 1);
        QCOMPARE(m_window->GetHistoryPage(), history);
    }

    // The search panel's OK with a keyword longer than 64 characters: the panel stays, nothing
    // is asked, and the keyword takes the focus with its reason beside it (not only a red box).
    void longKeywordSaysWhy()
    {
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading() && !m_window->IsMaskRequested(), kWaitMs);
        TransHistoryFilter *filter = history->GetFilter();
        history->GetFilterButton()->click();
        QTRY_VERIFY(filter->isVisible());
        filter->SetConditionOn(filter->GetKeywordField(), true);
        filter->GetKeywordField()->setText(QString(320, QLatin1Char('k')));
        const int enums = EnumCallsOf("BORV.Vantory.Transactions.Transaction");
        filter->GetOkButton()->click();
        QVERIFY(filter->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(filter->GetKeywordField()));
        QCOMPARE(ShownReason(filter->GetKeywordField()), QStringLiteral("The maximum length for this field is 64."));
        QCOMPARE(ShownReasonField(filter->GetKeywordField()), static_cast<QWidget *>(filter->GetKeywordField()));
        QTest::qWait(0);
        QCOMPARE(EnumCallsOf("BORV.Vantory.Transactions.Transaction"), enums);
        filter->GetKeywordField()->setText(QStringLiteral("Coffee"));
        filter->GetOkButton()->click();
        QTRY_VERIFY(!filter->isVisible());
    }

    // With the server's clock 90 s behind this computer's, the history's counts by day and its
    // report send the same "timezoneOffset": the zone the times are shown in, the clock
    // difference left out (the kit's lists add it; a transaction's time is the server's record).
    void historyOffsetOneRule()
    {
        QVERIFY(Open());
        TimeInfo *time = GlobalStore::GetTimeInfo();
        time->SetTimeSource(true);
        time->ParseTimeDiff(QDateTime::currentDateTime()
                                .toTimeZone(time->GetServerZone())
                                .addSecs(-90)
                                .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        QVERIFY(qAbs(time->GetTimeDiff() - 90) <= 1);
        TransHistoryPage *history = m_window->GetHistoryPage();
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading() && !m_window->IsMaskRequested(), kWaitMs);
        history->SlotRefreshPage();
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading(), kWaitMs);
        int counted = -1000;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.Transactions.Transaction" &&
                entry["api_method"].asString() == "CountByCategory")
                counted = entry["params"]["timezoneOffset"].asInt();
        }
        const int zone = QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTime()) / 60;
        QCOMPARE(counted, zone);
        QCOMPARE(TransHistoryPage::ReportDownload(Json::Value(Json::objectValue), 1).m_JsonParams["timezoneOffset"].asInt(),
                 zone);
        time->ResetToDefault();
    }

    void historyListsTransactions()
    {
        // The devices as the source list holds them once the Transactions app is on.
        Json::Value devices;
        QVERIFY(VTRYJson::Parse(R"({"data": [{"id": 31, "crv_id": 0, "name": "Till 1"},
            {"id": 32, "crv_id": 3, "id_on_rec_server": 2, "name": "Till 2"}]})", devices) == 0);
        QVERIFY(Open());
        GlobalStore::GetSrcList()->UpdatePosBack(true, devices, Json::Value(), QSharedPointer<Destructible>());
        TransHistoryPage *history = m_window->GetHistoryPage();
        // Loaded with the window: the connected host's transactions under all dates.
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QCOMPARE(history->GetCategory()->GetCurrentCateg(), QStringLiteral("date"));
        QVERIFY(history->GetModeEntry(QStringLiteral("server"))->isHidden());
        QVERIFY(!history->GetModeEntry(QStringLiteral("pos_device"))->isHidden());
        QVERIFY(history->GetModeEntry(QStringLiteral("date"))->isChecked());
        QVERIFY(!history->IsHintShown());
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        QStandardItemModel *model = history->GetModel();
        const QModelIndex host = Find(model, 1);
        QVERIFY(host.isValid());
        QCOMPARE(host.data(TRANS_ROLE_POS_NAME).toString(), QStringLiteral("Till 1"));
        QCOMPARE(host.data(TRANS_ROLE_POS_HOST_ID).toInt(), 31);
        QCOMPARE(host.data(TRANS_ROLE_CAMERA_NAME).toString(), QStringLiteral("Lobby"));
        QVERIFY(TransPlayListDelegate::OneLineText(host).contains(QStringLiteral("<b>Total</b> 5.50 & tax")));

        // The More link of a painted row opens the detail window on that row.
        history->GetListView()->viewport()->repaint();
        const QRect link = TransPlayListDelegate::MoreRectOf(host);
        QVERIFY(link.isValid());
        QTest::mousePress(history->GetListView()->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
        QTest::mouseRelease(history->GetListView()->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
        QPointer<TransDetailWin> detail = history->GetDetailWin();
        QVERIFY(detail);
        QTRY_VERIFY(detail->isVisible());
        QCOMPARE(QModelIndex(detail->GetShownIndex()), host);
        detail->close();
        QTRY_VERIFY(!detail);

        // Grouped by status, then by date again: every transaction under all.
        history->GetModeEntry(QStringLiteral("trans_status"))->click();
        QCOMPARE(history->GetCategory()->GetCurrentCateg(), QStringLiteral("trans_status"));
        QVERIFY(history->GetModeEntry(QStringLiteral("trans_status"))->isChecked());
        QVERIFY(!history->GetModeEntry(QStringLiteral("date"))->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading() && !m_window->IsMaskRequested(), kWaitMs);
        QCOMPARE(model->rowCount(), 3);
        history->GetModeEntry(QStringLiteral("date"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, kWaitMs);

        // A recording server chosen in the filter: its transactions, named by its own ids.
        history->GetFilter()->SetSourceCrvId(3);
        history->SlotRefreshPage();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kWaitMs);
        const QModelIndex remote = Find(model, 5);
        QVERIFY(remote.isValid());
        QCOMPARE(remote.data(TRANS_ROLE_POS_NAME).toString(), QStringLiteral("Till 2"));
        QCOMPARE(remote.data(TRANS_ROLE_POS_HOST_ID).toInt(), 32);
        QCOMPARE(remote.data(TRANS_ROLE_CAMERA_NAME).toString(), QStringLiteral("Gate"));
        history->GetFilter()->SetSourceCrvId(0);

        // A confirmed condition with no match: the chips and an empty list, not the hint.
        history->GetFilter()->SetConditionOn(history->GetFilter()->GetKeywordField(), true);
        history->GetFilter()->GetKeywordField()->setText(QStringLiteral("nothing like it"));
        history->GetFilter()->SlotUpdateCommittedParams();
        emit history->GetFilter()->SigFilterChanged();
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() == 0 && !history->GetCategory()->IsLoading() &&
                                     !m_window->IsMaskRequested(),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(history->GetConditionBar()->isVisibleTo(history), kWaitMs);
        QVERIFY(!history->IsHintShown());
        // Cleared: every transaction again, no chips.
        history->SlotClearFilterResult();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, kWaitMs);
        QVERIFY(!history->GetConditionBar()->isVisibleTo(history));
        // With no condition shown and nothing at all: the words in the tree's place.
        history->GetFilter()->SetConditionOn(history->GetFilter()->GetKeywordField(), true);
        history->GetFilter()->GetKeywordField()->setText(QStringLiteral("nothing like it"));
        history->GetFilter()->SlotUpdateCommittedParams();
        history->SlotRefreshPage();
        QTRY_VERIFY_WITH_TIMEOUT(history->IsHintShown(), kWaitMs);
        QCOMPARE(history->GetHintText(), QStringLiteral("No transactions available for viewing."));
    }

    // Pages of 50: the second page asks from 50 and holds the rest.
    void historyPages()
    {
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions/log"),
                              VTRYJsonValue(R"({"generate": 60})"))["success"].asBool());
        history->SlotRefreshPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), TransHistoryPage::kPageSize, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QCOMPARE(history->GetLastTotalCount(), 63);
        QCOMPARE(history->GetModel()->index(0, 0).data(TRANS_ROLE_ID).toInt(), 4);
        history->GetCategoryPage()->SetCurrentPage(1);
        history->SlotRefreshPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 13, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QCOMPARE(LastEnum()["start"].asInt(), 50);
        QCOMPARE(LastEnum()["all"], Json::Value(false));
    }

    // Another grouping starts on its first page: its "all" entry is a list of its own, not the
    // page the operator was on under the grouping before (a later page of it may not exist).
    void historyGroupingStartsOnFirstPage_data()
    {
        QTest::addColumn<QStringList>("groupings");
        QTest::newRow("by device") << QStringList{QStringLiteral("pos_device")};
        QTest::newRow("by status") << QStringList{QStringLiteral("trans_status")};
        QTest::newRow("by device, then by date") << QStringList{QStringLiteral("pos_device"), QStringLiteral("date")};
    }

    void historyGroupingStartsOnFirstPage()
    {
        QFETCH(QStringList, groupings);
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        BorvCategoryPageBar *bar = history->GetCategoryPage()->GetPageBar();
        const auto settled = [&] { return !history->GetCategory()->IsLoading() && !m_window->IsMaskRequested(); };
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions/log"),
                              VTRYJsonValue(R"({"generate": 60})"))["success"].asBool());
        history->SlotRefreshPage();
        QTRY_VERIFY_WITH_TIMEOUT(settled() && bar->GetPageCount() == 2, kWaitMs);
        // The operator on the second page of every transaction by date.
        bar->GetButton(PAGEBAR_BTN_NEXT)->click();
        QTRY_VERIFY_WITH_TIMEOUT(settled() && LastEnum()["start"].asInt() == TransHistoryPage::kPageSize, kWaitMs);
        QCOMPARE(bar->GetCurrentPage(), 1);
        for (const QString &grouping : groupings) {
            if (grouping != groupings.first()) {
                // Paged on again before the next switch.
                QTRY_VERIFY_WITH_TIMEOUT(settled() && bar->GetPageCount() == 2, kWaitMs);
                bar->GetButton(PAGEBAR_BTN_NEXT)->click();
                QTRY_VERIFY_WITH_TIMEOUT(settled() && LastEnum()["start"].asInt() == TransHistoryPage::kPageSize,
                                         kWaitMs);
            }
            const int enumsBefore = TransactionEnumCalls();
            history->GetModeEntry(grouping)->click();
            QCOMPARE(history->GetCategory()->GetCurrentCateg(), grouping);
            QTRY_VERIFY_WITH_TIMEOUT(settled() && TransactionEnumCalls() > enumsBefore, kWaitMs);
            QCOMPARE(LastEnum()["start"].asInt(), 0);
            QCOMPARE(bar->GetCurrentPage(), 0);
            QCOMPARE(history->GetModel()->rowCount(),
                     std::min(TransHistoryPage::kPageSize, history->GetCategory()->GetCurrentEntryCount()));
        }
    }

    // On a central-management host the history opens on the server layer: no rows, so the page
    // bar offers no pages there, neither at first nor once the conditions are closed and the
    // server layer is back (where it kept the filtered server's pages before).
    void historyPageBarFollowsTheLayer()
    {
        QVERIFY(Open(Json::Value(), -1, true));
        TransHistoryPage *history = m_window->GetHistoryPage();
        BorvCategoryPageBar *bar = history->GetCategoryPage()->GetPageBar();
        const auto settled = [&] { return !history->GetCategory()->IsLoading() && !m_window->IsMaskRequested(); };
        const auto onServerLayer = [&] {
            QCOMPARE(history->GetCategory()->GetCurrentCateg(), QStringLiteral("server"));
            QCOMPARE(history->GetModel()->rowCount(), 0);
            QCOMPARE(bar->GetTotalCount(), 0);
            QCOMPARE(bar->GetPageCount() > 1, false);
            QVERIFY(!bar->GetButton(PAGEBAR_BTN_NEXT)->isEnabled());
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled() && history->GetCategory()->GetCurrentCateg() == QLatin1String("server"),
                                 kWaitMs);
        // More than a page on the host, the server the tree has chosen.
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions/log"),
                              VTRYJsonValue(R"({"generate": 60})"))["success"].asBool());
        history->SlotRefreshPage();
        QTRY_VERIFY_WITH_TIMEOUT(settled() && history->GetCategory()->GetCurrentEntryCount() > TransHistoryPage::kPageSize,
                                 kWaitMs);
        onServerLayer();
        if (QTest::currentTestFailed())
            return;
        // A keyword: the host's matching transactions, one page.
        history->GetFilter()->SetConditionOn(history->GetFilter()->GetKeywordField(), true);
        history->GetFilter()->GetKeywordField()->setText(QStringLiteral("Coffee"));
        history->GetFilter()->SlotUpdateCommittedParams();
        emit history->GetFilter()->SigFilterChanged();
        QTRY_VERIFY_WITH_TIMEOUT(settled() && history->GetModel()->rowCount() > 0 &&
                                     history->GetConditionBar()->isVisibleTo(history),
                                 kWaitMs);
        QCOMPARE(bar->GetTotalCount(), history->GetModel()->rowCount());
        // The conditions closed: the server layer again, and the bar with it.
        emit history->GetConditionBar()->SigConditionBarClosed();
        QTRY_VERIFY_WITH_TIMEOUT(settled() && history->GetCategory()->GetCurrentCateg() == QLatin1String("server") &&
                                     !history->GetConditionBar()->isVisibleTo(history),
                                 kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 0, kWaitMs);
        onServerLayer();
    }

    // On a central-management host the tree opens with a server highlighted while its list holds
    // no rows: a click on that server's name (the one already highlighted too) opens its
    // transactions, rather than leaving "Please select a server." under a chosen server.
    void historyServerClickEntersIt()
    {
        QVERIFY(Open(Json::Value(), -1, true));
        TransHistoryPage *history = m_window->GetHistoryPage();
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        BorvCategory *category = history->GetCategory();
        const auto settled = [&] { return !category->IsLoading() && !m_window->IsMaskRequested(); };
        QTRY_VERIFY_WITH_TIMEOUT(settled() && category->GetCurrentCateg() == QLatin1String("server") &&
                                     category->GetTreeWidget() && category->GetTreeWidget()->isVisible() &&
                                     category->GetTreeWidget()->currentItem(),
                                 kWaitMs);
        BorvCategoryTreeWidget *tree = category->GetTreeWidget();
        QTreeWidgetItem *server = tree->currentItem();
        QVERIFY(server->isSelected());
        const int crvId = server->data(CATEG_COL_ENTRY_ID, Qt::UserRole).toString().toInt();
        const QRect row = tree->visualItemRect(server);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 30, row.center().y()));
        QTRY_VERIFY_WITH_TIMEOUT(settled() && category->GetCurrentCateg() == QLatin1String("date") &&
                                     history->GetModel()->rowCount() > 0,
                                 kWaitMs);
        QCOMPARE(category->GetCurrentServerId(), crvId);
        QVERIFY(category->IsInSecondLayer());
        for (int row = 0; row < history->GetModel()->rowCount(); ++row)
            QCOMPARE(history->GetModel()->item(row)->data(TRANS_ROLE_REC_CRV_ID).toInt(), crvId);
        BorvHintPanel *empty = history->GetCategoryPage()->GetEmptyHint();
        QVERIFY(!empty || !empty->isVisibleTo(history->GetCategoryPage()));
    }

    // A pushed record reloads the page without the window's mask only when it would show, or
    // when the server asks for a refresh.
    void historyPushReloads()
    {
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        const auto push = [](WEBSOCKET_MSG_CMD command, const char *records) {
            emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(
                command, VTRYJsonValue((std::string(R"({"transactionslog": )") + records + "}").c_str()));
        };
        // Server 3's record is not on the host's page; another command is not the log's.
        push(WS_CMD_TRANSACTIONS_LOG_UPDATE, R"([{"crvId": 3, "pos_id": 2, "status": 1, "begin_tmstmp": 1767225600}])");
        push(WS_CMD_POS_UPDATE, R"([{"refresh": true}])");
        QCOMPARE(history->GetPushReloads(), 0);
        QVERIFY(!history->GetCategory()->IsLoading());
        push(WS_CMD_TRANSACTIONS_LOG_UPDATE, R"([{"crvId": 0, "pos_id": 31, "status": 1, "begin_tmstmp": 1767225600}])");
        QCOMPARE(history->GetPushReloads(), 1);
        QVERIFY(!m_window->IsMaskRequested());
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading(), kWaitMs);
        push(WS_CMD_TRANSACTIONS_LOG_UPDATE, R"([{"crvId": 3}, {"refresh": true}])");
        QCOMPARE(history->GetPushReloads(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading(), kWaitMs);
        QCOMPARE(history->GetModel()->rowCount(), 3);
        QVERIFY(!m_window->IsMaskRequested());
    }

    // Lock, unlock and delete of the selected rows against the server; a delete asks, naming how
    // many, and deletes what is selected when Yes is clicked; a refusal in the server's words.
    void historyActions()
    {
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        QStandardItemModel *model = history->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        const auto select = [history, model, this](const QList<int> &ids) {
            QItemSelectionModel *selection = history->GetListView()->selectionModel();
            selection->clearSelection();
            for (int id : ids)
                selection->select(Find(model, id), QItemSelectionModel::Select);
            history->SlotUpdateButtonStatus();
        };
        const auto loaded = [history, this] {
            return !history->GetCategory()->IsLoading() && !m_window->IsMaskRequested();
        };
        // Nothing selected: every menu closed.
        select({});
        for (const char *name : {"lock", "delete", "report", "download"})
            QVERIFY2(!history->GetActionButton(QLatin1String(name))->isEnabled(), name);
        // Row 1 (unlocked) locked.
        select({1});
        QVERIFY(history->GetActionButton(QStringLiteral("lockSelected"))->isEnabled());
        QVERIFY(!history->GetActionButton(QStringLiteral("unlockSelected"))->isEnabled());
        QVERIFY(history->GetActionButton(QStringLiteral("download"))->isEnabled());
        history->GetActionButton(QStringLiteral("lockSelected"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(Find(model, 1).data(TRANS_ROLE_LOCK).toBool(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), kWaitMs);
        // The lock kept the selection; unlocked again.
        select({1});
        QVERIFY(history->GetActionButton(QStringLiteral("unlockSelected"))->isEnabled());
        history->GetActionButton(QStringLiteral("unlockSelected"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!Find(model, 1).data(TRANS_ROLE_LOCK).toBool(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), kWaitMs);

        // Delete of 4 and 2 asked; No sends nothing.
        DropMsgBoxes();
        select({4, 2});
        history->GetActionButton(QStringLiteral("deleteSelected"))->click();
        BorvMsgWidget *box = ShownMsgBox();
        QVERIFY(box);
        QCOMPARE(ShownRichText(box->GetMsgLabel()->text()), QStringLiteral("Delete the 2 selected transaction(s)?"));
        const int before = DeleteCalls();
        emit box->SigNoClicked();
        QCOMPARE(DeleteCalls(), before);
        DropMsgBoxes();
        // Yes after the selection changed deletes what is selected then.
        history->GetActionButton(QStringLiteral("deleteSelected"))->click();
        box = ShownMsgBox();
        QVERIFY(box);
        select({4});
        emit box->SigYesClicked();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 2, kWaitMs);
        QVERIFY(!Find(model, 4).isValid() && Find(model, 2).isValid());
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), kWaitMs);
        DropMsgBoxes();

        // A refused lock: the server's words, and the list again.
        Json::Value fail(Json::objectValue);
        fail["method"] = "Lock";
        fail["api"] = "Transaction";
        fail["code"] = 105;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions/fail"), fail)["success"].asBool());
        select({1});
        history->GetActionButton(QStringLiteral("lockSelected"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kWaitMs);
        QCOMPARE(ShownRichText(ShownMsgBox()->GetMsgLabel()->text()), GetErrorMsg(FailReply(105)));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), kWaitMs);
        QVERIFY(!Find(model, 1).data(TRANS_ROLE_LOCK).toBool());
        DropMsgBoxes();
    }

    // The report of everything and one row's clip land in the download folder, the clip named
    // after its device however hostile that name is.
    void historyDownloads()
    {
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        QStandardItemModel *model = history->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        const QDir downloads(m_home.filePath(QStringLiteral("downloads")));
        history->SlotDownloadLogAll();
        const QString report = downloads.filePath(QStringLiteral("vtry_transactionlog.html"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report) && QFileInfo(report).size() > 0, kWaitMs);
        QFile page(report);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        QVERIFY(html.contains("Refund 4.00") && html.contains("Coffee 2.50") && !html.contains("Beer"));

        // Transaction 1's clip, its device named as a path would be.
        const QModelIndex row = Find(model, 1);
        model->setData(row, QStringLiteral("../../Till/1:"), TRANS_ROLE_POS_NAME);
        history->GetListView()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
        history->SlotDownloadRec();
        QStringList clips;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(clips = downloads.entryList({QStringLiteral("*.zip")}, QDir::Files)).isEmpty(), kWaitMs);
        QCOMPARE(clips.size(), 1);
        QVERIFY2(clips.first().startsWith(QStringLiteral("Till1-")), qPrintable(clips.first()));
        QVERIFY(!downloads.exists(QStringLiteral("../Till")) && !QDir(m_home.path()).exists(QStringLiteral("Till")));
        // Nothing was written outside the folder.
        QCOMPARE(QDir(m_home.path()).entryList({QStringLiteral("*.zip")}, QDir::Files).size(), 0);
        // Transaction 4 has no recording: its clip is named by its own day, not by 1970.
        history->GetListView()->selectionModel()->select(Find(model, 4), QItemSelectionModel::ClearAndSelect);
        history->SlotDownloadRec();
        QStringList plain;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(plain = downloads.entryList({QStringLiteral("*.ass")}, QDir::Files)).isEmpty(), kWaitMs);
        QVERIFY2(plain.first().contains(QStringLiteral("-20260101-")), qPrintable(plain.first()));
    }

    // A transaction without a recording played from the history: its text at once (display mode
    // 1), on the window's own clock for its last line's time plus 6 s; paused, resumed, and the
    // playlist row marked when the server says it was deleted.
    void playerWithoutVideo()
    {
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        QStandardItemModel *model = history->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        // Server 3's transactions: 3 (incomplete, no recording) and 5.
        history->GetFilter()->SetSourceCrvId(3);
        history->SlotRefreshPage();
        QTRY_VERIFY_WITH_TIMEOUT(Find(model, 3).isValid(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading(), kWaitMs);
        history->SlotOpenTransPlayer(Find(model, 3));
        const QList<BorvAppWindow *> players = WindowMgr::GetInstance()->RetrieveAppListByType(APP_TRANSACTIONS_PLAYER, 0);
        QCOMPARE(players.size(), 1);
        auto *player = qobject_cast<TransactionsPlayerWidget *>(players.first());
        QVERIFY(player);
        QVERIFY(player->isVisible());
        player->SetManualClock(true);
        // One row chosen: the playlist holds the page, at that row.
        QCOMPARE(player->GetPlaylistModel()->rowCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(player->IsFakePlayerPlaying(), kWaitMs);
        QCOMPARE(player->GetCurItem()->data(TRANS_ROLE_ID).toInt(), 3);
        QVERIFY(!player->IsCurEventHasVideo());
        QCOMPARE(player->GetFakePosition(), 0);
        QVERIFY(player->IsFakeClockRunning());
        // One line at its start: 6 s on the clock.
        QCOMPARE(player->GetNoVideoTransEventDuration(), 6);
        QTRY_VERIFY_WITH_TIMEOUT(player->GetOverlay()->GetContentString().contains(QStringLiteral("Beer 6.00")),
                                 kWaitMs);
        player->FireClock();
        QCOMPARE(player->GetFakePosition(), 1);
        player->PauseRec();
        QVERIFY(!player->IsFakeClockRunning());
        QCOMPARE(player->GetFakePosition(), 1);
        player->ResumeRec();
        QVERIFY(player->IsFakeClockRunning());
        // A seek sets the clock.
        player->SeekRec(4000);
        QCOMPARE(player->GetFakePosition(), 4);
        player->FireClock();
        QCOMPARE(player->GetFakePosition(), 5);
        player->FireClock();
        QCOMPARE(player->GetFakePosition(), -1);
        QVERIFY(!player->IsFakeClockRunning());
        // Another transaction deleted: nothing; this one: its row marked.
        const auto push = [](const char *deleted) {
            emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(
                WS_CMD_TRANSACTIONS_LOG_UPDATE, VTRYJsonValue((std::string(R"({"delData": )") + deleted + "}").c_str()));
        };
        push(R"({"pos_id": 2, "transaction_id": 103})");
        push(R"([{"pos_id": 2, "transaction_id": 999}])");
        QVERIFY(!player->GetCurItem()->data(TRANS_ROLE_DELETED).toBool());
        push(R"([{"pos_id": 2, "transaction_id": 103}])");
        QVERIFY(player->GetCurItem()->data(TRANS_ROLE_DELETED).toBool());
        int marked = 0;
        for (int row = 0; row < player->GetPlaylistModel()->rowCount(); ++row)
            marked += player->GetPlaylistModel()->index(row, 0).data(TRANS_ROLE_DELETED).toBool() ? 1 : 0;
        QCOMPARE(marked, 1);
        // Closed: the clock stops with the window.
        player->close();
        QVERIFY(!player->IsFakeClockRunning());
        QCOMPARE(player->GetFakePosition(), -1);
    }

    // A transaction with a recording plays its clip through the recording player's path, its
    // text in the overlay as typed (display mode 1: all at once), no fake clock.
    void playerWithVideo()
    {
        QVERIFY(Open());
        TransHistoryPage *history = m_window->GetHistoryPage();
        QStandardItemModel *model = history->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!history->GetCategory()->IsLoading(), kWaitMs);
        history->SlotOpenTransPlayer(Find(model, 1));
        const QList<BorvAppWindow *> players = WindowMgr::GetInstance()->RetrieveAppListByType(APP_TRANSACTIONS_PLAYER, 0);
        QCOMPARE(players.size(), 1);
        auto *player = qobject_cast<TransactionsPlayerWidget *>(players.first());
        QVERIFY(player);
        QVERIFY(player->IsCurEventHasVideo());
        QTRY_COMPARE_WITH_TIMEOUT(player->GetPlayState(), int(RecPlayState::PLAYING), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            player->GetOverlay()->GetContentString().contains(QStringLiteral("<b>Total</b> 5.50 & tax")), kWaitMs);
        QVERIFY(!player->IsFakePlayerPlaying() && !player->IsFakeClockRunning());
        QVERIFY(!player->GetCurItem()->data(TRANS_ROLE_DELETED).toBool());
        // The clip is the recording from the transaction's begin to its end a minute after the
        // last line, not the three seconds of text (which ended at "play again" at once).
        QCOMPARE(player->GetDurationSec(), 63);
        QCOMPARE(player->GetProgressSlider()->maximum(), 63000);
        // Closed: no text is kept (the window may go once the loop runs).
        const QPointer<TransactionsPlayerWidget> guard(player);
        player->close();
        QTRY_VERIFY_WITH_TIMEOUT(!guard || guard->GetOverlay()->GetContentString().isEmpty(), kWaitMs);
    }

    void historyLoadFailedSaysSo()
    {
        Json::Value script(Json::objectValue);
        script["match"]["api"] = "BORV.Vantory.Transactions.Transaction";
        script["match"]["method"] = "Enum";
        script["count"] = 1;
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(Open(script));
        TransHistoryPage *history = m_window->GetHistoryPage();
        QTRY_VERIFY_WITH_TIMEOUT(history->IsHintShown(), kWaitMs);
        QCOMPARE(history->GetHintText(), QStringLiteral("The operation failed."));
        QCOMPARE(history->GetModel()->rowCount(), 0);
        // The failed load gives its mask request back; the next load lists.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        history->SlotRefreshPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QVERIFY(!history->IsHintShown());
    }

    // The history filter's parameters per condition and source; device checks over refills.
    void historyFilterParams()
    {
        Json::Value devices;
        QVERIFY(VTRYJson::Parse(R"({"data": [{"id": 31, "crv_id": 0, "name": "Till 1"},
            {"id": 33, "crv_id": 0, "name": "gamma"}, {"id": 34, "crv_id": 0, "name": "Alpha bar"},
            {"id": 32, "crv_id": 3, "id_on_rec_server": 2, "name": "Till 2"}]})", devices) == 0);
        QVERIFY(Open());
        GlobalStore::GetSrcList()->UpdatePosBack(true, devices, Json::Value(), QSharedPointer<Destructible>());
        BorvFilterButton button;
        TransHistoryFilter filter(&button);
        filter.SetSourceCrvId(0);
        Json::Value params = filter.GetFilterParams();
        QCOMPARE(params.size(), 6u);
        QCOMPARE(params["keywordCrvId"], Json::Value(""));
        QCOMPARE(params["crvId"].asInt(), 0);
        QCOMPARE(params["srcType"].asInt(), 1);
        QCOMPARE(params["needMask"], Json::Value(false));
        QCOMPARE(params["filterDev"], Json::Value(false));
        QCOMPARE(params["blTotalCntOnly"], Json::Value(false));

        // Devices by name, whatever the case; all start checked; ids are numbers in list order.
        QStandardItemModel *list = filter.GetDeviceList()->GetItemModel();
        QStringList names;
        QList<int> ids;
        for (int row = 0; row < list->rowCount(); ++row) {
            names << list->index(row, 1).data().toString();
            ids << list->index(row, 0).data(FILTER_CAM_ROLE_FIRST_KEY).toInt();
            QVERIFY(list->index(row, 0).data().toBool());
        }
        QVERIFY(names.size() >= 3);
        QCOMPARE(names.first(), QStringLiteral("Alpha bar"));
        QVERIFY(names.indexOf(QStringLiteral("gamma")) < names.indexOf(QStringLiteral("Till 1")));
        QVERIFY(!names.contains(QStringLiteral("Till 2")));
        filter.SetConditionOn(filter.GetDeviceList(), true);
        QCOMPARE(filter.GetUiFilterParams()["filterIds"].asString(), TransHistoryFilter::IdsText(ids));
        QCOMPARE(filter.GetUiFilterParams()["filterDev"], Json::Value(true));
        // A row holding its id as text still sends a number.
        list->setData(list->index(1, 0), false, Qt::DisplayRole);
        list->setData(list->index(0, 0), QString::number(ids.at(0)), FILTER_CAM_ROLE_FIRST_KEY);
        QList<int> kept = ids;
        kept.removeAt(1);
        QCOMPARE(filter.GetUiFilterParams()["filterIds"].asString(), TransHistoryFilter::IdsText(kept));
        QVERIFY(QString::fromStdString(filter.GetUiFilterParams()["filterIds"].asString())
                    .startsWith(QStringLiteral("[{\"pos_id\":%1}").arg(ids.at(0))));
        // A push keeps the unchecked device unchecked on the same server.
        emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_POS_UPDATE, Json::Value());
        QCOMPARE(list->rowCount(), names.size());
        QCOMPARE(list->index(1, 0).data().toBool(), false);
        QCOMPARE(list->index(0, 0).data().toBool(), true);
        for (int row = 0; row < list->rowCount(); ++row)
            list->setData(list->index(row, 0), false, Qt::DisplayRole);
        params = filter.GetUiFilterParams();
        QVERIFY(!params.isMember("filterIds"));
        QCOMPARE(params["filterDev"], Json::Value(true));

        // Another server: its devices, all checked, by their ids on it.
        filter.SetSourceCrvId(3);
        params = filter.GetFilterParams();
        QCOMPARE(params["crvId"].asInt(), 3);
        QCOMPARE(params["srcType"].asInt(), 2);
        // Till 2 is device 2 of server 3 (device 32 on the host).
        QVERIFY(QString::fromStdString(params["filterIds"].asString()).contains(QStringLiteral(R"({"pos_id":2})")));
        QVERIFY(!QString::fromStdString(params["filterIds"].asString()).contains(QStringLiteral("32")));
        filter.SetSourceCrvId(-1);
        QCOMPARE(filter.GetFilterParams()["crvId"].asInt(), 0);
        QCOMPARE(filter.GetFilterParams()["srcType"].asInt(), 1);
        filter.SetSourceCrvId(99);
        QCOMPARE(filter.GetFilterParams()["crvId"].asInt(), 0);
        QCOMPARE(filter.GetFilterParams()["srcType"].asInt(), 0);
        QCOMPARE(filter.GetDeviceList()->GetItemModel()->rowCount(), 0);
        filter.SetSourceCrvId(0);

        // Status, keyword and the range while their conditions are on.
        filter.SetConditionOn(filter.GetStatusField(), true);
        filter.GetStatusField()->setCurrentIndex(1);
        filter.SetConditionOn(filter.GetKeywordField(), true);
        filter.GetKeywordField()->setText(QStringLiteral("Tea"));
        filter.SetConditionOn(filter.GetFromField(), true);
        filter.SetConditionOn(filter.GetToField(), true);
        params = filter.GetUiFilterParams();
        QCOMPARE(params["filterStatus"].asInt(), 2);
        QCOMPARE(params["filterKeyword"].asString(), std::string("Tea"));
        QCOMPARE(params["filterTimeTo"].asInt64(), TransHistoryFilter::ToTimestamp(filter.GetToField()->GetDateTime()));
        QCOMPARE(params["filterTimeFrom"].asInt64(), filter.GetFromField()->GetUtcTimestamp(false));
        QVERIFY(params["filterTimeTo"].asInt64() >= filter.GetToField()->GetUtcTimestamp(false));
        // Uncommitted until the panel is applied.
        QVERIFY(!filter.GetFilterParams().isMember("filterStatus"));
        filter.SlotUpdateCommittedParams();
        QCOMPARE(filter.GetFilterParams()["filterStatus"].asInt(), 2);
    }

    // The history's detail window: opened from a row, stepped to both ends, Copy and Play.
    void historyDetailWindow()
    {
        QVERIFY(Open());
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        TransHistoryPage *history = m_window->GetHistoryPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMaskRequested(), kWaitMs);
        QStandardItemModel *model = history->GetModel();
        // Rows newest first: 4 (Tea, completed), 2 (Refund, canceled), 1 (Coffee, completed).
        history->SlotOpenDetail(model->index(0, 0));
        QPointer<TransDetailWin> detail = history->GetDetailWin();
        QVERIFY(detail);
        QTRY_VERIFY(detail->isVisible());
        QCOMPARE(detail->size(), QSize(TransDetailWin::kWidth, TransDetailWin::kHeight));
        QCOMPARE(detail->GetShownIndex().row(), 0);
        QVERIFY(!detail->GetNextButton()->isEnabled());
        QVERIFY(detail->GetPreviousButton()->isEnabled());
        QVERIFY(detail->GetTextView()->GetContentString().contains(QStringLiteral("Tea 1.20")));

        detail->SlotPrevious();
        QCOMPARE(detail->GetShownIndex().row(), 1);
        QVERIFY(detail->GetNextButton()->isEnabled() && detail->GetPreviousButton()->isEnabled());
        QVERIFY(detail->GetLeftLabel()->GetCompleteText().contains(QStringLiteral("Canceled")));
        QCOMPARE(detail->GetRightLabel()->GetCompleteText(), TransUtils::GetDateString(model->index(1, 0)));
        detail->SlotPrevious();
        QCOMPARE(detail->GetShownIndex().row(), 2);
        QVERIFY(!detail->GetPreviousButton()->isEnabled());
        detail->SlotPrevious();
        QCOMPARE(detail->GetShownIndex().row(), 2);
        // The whole text, markup characters as typed, the text view never clearing itself.
        const QString text = detail->GetTextView()->GetContentString();
        QVERIFY(text.contains(QStringLiteral("Coffee 2.50")));
        QVERIFY(text.contains(QStringLiteral("<b>Total</b> 5.50 & tax")));
        QVERIFY(!detail->GetTextView()->IsKeepTimerActive());
        detail->SlotCopy();
        QCOMPARE(QApplication::clipboard()->text(), text);
        QCOMPARE(detail->GetStatusLine()->GetTextLabel()->GetCompleteText(), QStringLiteral("Copied to clipboard."));
        detail->SlotNext();
        QCOMPARE(detail->GetShownIndex().row(), 1);

        // A second More shows its row in the same window.
        history->SlotOpenDetail(model->index(0, 0));
        QCOMPARE(history->GetDetailWin(), detail.data());
        QCOMPARE(detail->GetShownIndex().row(), 0);
        // Play selects the row (the player is not in this version, which it says).
        detail->SlotPrevious();
        detail->SlotPlay();
        QCOMPARE(history->GetListView()->currentIndex().row(), 1);
        detail->close();
        QTRY_VERIFY(!detail);
        QVERIFY(!history->GetDetailWin());

        // A model of one row: no step.
        QStandardItemModel one;
        auto *item = new QStandardItem;
        TransRecord::CvtJsonValToStdItem(item, Json::Value(Json::objectValue));
        one.appendRow(item);
        TransDetailWin single;
        single.SetContent(one.index(0, 0));
        QVERIFY(!single.GetNextButton()->isEnabled() && !single.GetPreviousButton()->isEnabled());
    }

    // Closed while a load or a click of it is under way, the window ends what it asked: no
    // request of it is left running once it is gone, and nothing it asked answers it later.
    void closingEndsItsRequests_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("opening") << "opening";
        QTest::newRow("history reload") << "history";
        QTest::newRow("history page") << "page";
        QTest::newRow("device thumbnail") << "thumbnail";
        QTest::newRow("device action") << "action";
    }
    void closingEndsItsRequests()
    {
        QFETCH(QString, moment);
        QVERIFY(Open());
        if (moment != QLatin1String("opening")) {
            QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(InFlight().isEmpty() && !m_window->IsMaskRequested(), kWaitMs);
        }
        TransHistoryPage *history = m_window->GetHistoryPage();
        if (moment == QLatin1String("history")) {
            history->GetCategory()->Refresh();
        } else if (moment == QLatin1String("page")) {
            history->GetCategory()->SlotEntrySelected();
        } else if (moment == QLatin1String("thumbnail")) {
            TransListSnapshotController *snapshots = Page()->GetDelegate()->GetSnapshotCtr();
            snapshots->RemoveSnapshot(Page()->GetModel()->index(0, 0));
            snapshots->LoadSnapshot(Page()->GetModel()->index(0, 0));
        } else if (moment == QLatin1String("action")) {
            Select({0});
            Page()->SlotSetDisable();
        }
        QVERIFY(!InFlight().isEmpty());
        QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
        WindowMgr::GetInstance()->CloseApp(m_window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
        QCOMPARE(InFlight(), QList<int>());
        // Nothing it asked is answered after it is gone.
        const int ended = removed.count();
        QTest::qWait(300);
        QCOMPARE(removed.count(), ended);
    }

private:
    static QModelIndex Find(QStandardItemModel *model, int id)
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(TRANS_ROLE_ID).toInt() == id)
                return model->index(row, 0);
        }
        return QModelIndex();
    }

    // deniedOper: an operation the signed-in user may not do (-1 none).
    // screen: the client screen's size (its taskbar takes the top 30).
    bool Open(const Json::Value &script = Json::Value(), int deniedOper = -1, bool cmsHost = false,
              const QSize &screen = QSize(1400, 900))
    {
        Close();
        RecSimSession::SignIn(m_sim, "admin", cmsHost);
        if (QTest::currentTestFailed())
            return false;
        if (deniedOper >= 0) {
            QString flags = GlobalStore::GetSession()->GetStrData(QStringLiteral("INA_OPER"), QString());
            if (flags.size() <= deniedOper)
                flags += QString(deniedOper + 1 - flags.size(), QLatin1Char('0'));
            flags[deniedOper] = QLatin1Char('1');
            GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
        }
        if (!script.isNull() && !script.empty() && !m_sim.Script(script))
            return false;
        m_dialog = new FakeMainDialog({QRect(QPoint(0, 0), screen)}, 30);
        m_dialog->show();
        m_dialog->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
        m_window = qobject_cast<TransactionWidget *>(
            WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_TRANSACTIONS, 0, nullptr));
        if (!m_window)
            return false;
        m_window->Show(nullptr);
        return true;
    }

    void Close()
    {
        if (!m_dialog)
            return;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *app = qobject_cast<BorvAppWindow *>(widget))
                app->close();
        }
        FunctionBase::WaitForAllJobs();
        QTest::qWait(50);
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        delete m_dialog;
        m_dialog = nullptr;
    }

    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < Page()->GetModel()->rowCount(); ++row)
            names << Page()->GetModel()->index(row, 0).data(POS_IDX_NAME).toString();
        return names;
    }

    TransListPage *Page() const { return m_window ? m_window->GetListPage() : nullptr; }

    void Select(const QList<int> &rows)
    {
        QItemSelectionModel *selection = Page()->GetListView()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(Page()->GetModel()->index(row, 0), QItemSelectionModel::Select);
    }

    static Json::Value VTRYJsonValue(const char *text)
    {
        Json::Value value;
        VTRYJson::Parse(text, value);
        return value;
    }

    // The parameters of each transaction call of a method the client sent, oldest first.
    QList<Json::Value> TransactionCalls(const std::string &method)
    {
        QList<Json::Value> calls;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.Transactions.Transaction" &&
                entry["api_method"].asString() == method)
                calls.append(entry["params"]);
        }
        return calls;
    }
    // The parameters of the last transaction "Enum" the client sent.
    Json::Value LastEnum()
    {
        const QList<Json::Value> calls = TransactionCalls("Enum");
        return calls.isEmpty() ? Json::Value() : calls.last();
    }
    int TransactionEnumCalls() { return TransactionCalls("Enum").size(); }
    int DeleteCalls() { return TransactionCalls("Delete").size(); }

    static Json::Value FailReply(int code)
    {
        Json::Value reply(Json::objectValue);
        reply["success"] = false;
        reply["error"]["code"] = code;
        return reply;
    }

    Json::Value LastCall()
    {
        const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/transactions/calls"))["data"]["calls"];
        return calls.empty() ? Json::Value() : calls[calls.size() - 1];
    }

    int SnapshotCount(const QString &key)
    {
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camdetail/state"));
        return state["data"]["snapshots"].get(key.toStdString(), 0).asInt();
    }

    int EnumCallsOf(const char *api)
    {
        int count = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == api && entry["api_method"].asString() == "Enum")
                ++count;
        }
        return count;
    }

    int EnumCalls()
    {
        int count = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.Transactions.Device" && entry["api_method"].asString() == "Enum")
                ++count;
        }
        return count;
    }

    static QList<int> InFlight()
    {
        QList<int> ids = BorvWebApiMgr::GetInstance()->GetReqIdList(false);
        for (int id : BorvWebApiMgr::GetInstance()->GetReqIdList(true)) {
            if (!ids.contains(id))
                ids.append(id);
        }
        return ids;
    }

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<TransactionWidget> m_window;
};

QTEST_MAIN(TestTransactionsSim)
#include "tst_TransactionsSim.moc"
