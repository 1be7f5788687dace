// The Transactions window the app registry opens for app 44 against the simulator: its device
// tab lists the host's and the recording servers' POS devices as the device list's rows under
// the status tree, opens a row's on-screen display details, reloads on a "POSUpdate" push, shows a
// paired camera's snapshot in the row, enables, disables and deletes (the question starts on
// keeping the recorded files), says a refusal in the server's words, selects a device asked for
// from outside, keeps the mask only while a load is outstanding and says so when the load fails.
// Its history tab (a stand-in) lists the server's transactions as playlist rows, the devices and
// cameras named from the source list, and asks for the detail window from a row's More link.
#include <QClipboard>
#include <QPainter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/transactions/Player/TransDetailWin.h"
#include "apps/transactions/Player/TransPlayListDelegate.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "widget/BorvElideLabel.h"
#include "apps/transactions/TransHistoryFilter.h"
#include "apps/transactions/TransItemRoles.h"
#include "apps/transactions/TransRecord.h"
#include "storeutil/TransUtils.h"
#include "widget/BorvStatusWidget.h"
#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/standin/TransHistoryStandInPage.h"
#include "apps/transactions/TransListSnapshotController.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransactionWidget.h"
#include "apps/log/KeepRecordDialog.h"
#include "widget/BorvMsgWidget.h"
#include "widget/BorvRadioButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "player/FunctionBase.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvDateTimeField.h"
#include "widget/BorvFilterButton.h"
#include "widget/BorvLineEdit.h"
#include "widget/filter/FilterCamList.h"
#include "widget/BorvTabWidget.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "apps/transactions/standin/TransDeviceStandInWindow.h"
#include "widget/BorvBaseButton.h"
#include "widget/BorvWindowHeader.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvListView.h"
#include "widget/testsupport/FakeMainDialog.h"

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
    }
    void cleanupTestCase()
    {
        Close();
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
        QVERIFY(!m_window->IsMaskRequested());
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

        // A recording server's device: its camera's snapshot (id 1001 on server 3) asked of that server.
        const QModelIndex remote = model->index(Names().indexOf(QStringLiteral("Bar till")), 0);
        QCOMPARE(remote.data(POS_IDX_CRV_ID).toInt(), 3);
        delegate->PictureOf(remote);
        QTRY_VERIFY_WITH_TIMEOUT(snapshots->IsContainValidSnapshot(remote), kWaitMs);
        QVERIFY(SnapshotCount(QStringLiteral("3:1001")) > 0);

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

    // Edit on one device: the marked interim window with its data definition page, Save disabled;
    // the switch connects to the device's own server with the row's settings and the page's
    // values; closing with a change asks first; closed, the server's connection is released.
    void editOpensTheInterimWindow()
    {
        QVERIFY(Open());
        QTRY_COMPARE_WITH_TIMEOUT(Page()->GetModel()->rowCount(), kDevices, kWaitMs);
        Select({Names().indexOf(QStringLiteral("Till 2"))});
        QVERIFY(Page()->GetEditButton()->isEnabled());
        Page()->GetEditButton()->click();
        QPointer<TransDeviceStandInWindow> window = qobject_cast<TransDeviceStandInWindow *>(Page()->GetLastOpened());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->GetHeader()->GetTitle().contains(QStringLiteral("Till 2")));
        QCOMPARE(window->GetNote(), StrTable::LoadStr(StrTable::transactions_interim_edit_note));
        QCOMPARE(window->GetTabs()->count(), 1);
        QVERIFY(!window->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
        TransWizardDefinitionPage *page = window->GetDefinitionPage();
        QVERIFY(!window->IsDirty());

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
        QVERIFY(window->IsDirty());
        window->GetButton(BOTTOM_BTN_CLOSE)->click();
        QVERIFY(window->isVisible());
        BorvMsgWidget *ask = nullptr;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
                ask = box->isVisible() ? box : ask;
        }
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


    void historyListsTransactions()
    {
        // The devices as the source list holds them once the Transactions app is on.
        Json::Value devices;
        QVERIFY(VTRYJson::Parse(R"({"data": [{"id": 31, "crv_id": 0, "name": "Till 1"},
            {"id": 32, "crv_id": 3, "id_on_rec_server": 2, "name": "Till 2"}]})", devices) == 0);
        QVERIFY(Open());
        GlobalStore::GetSrcList()->UpdatePosBack(true, devices, Json::Value(), QSharedPointer<Destructible>());
        TransHistoryStandInPage *history = m_window->GetHistoryPage();
        QVERIFY(history->GetNote().contains(QStringLiteral("not available")));
        // Nothing is asked before the tab is shown.
        QCOMPARE(history->GetModel()->rowCount(), 0);
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        // The connected host's transactions first (the filter's source starts there).
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QVERIFY(history->GetStateText().isEmpty());
        QVERIFY(history->GetView()->isVisible());
        QCOMPARE(history->RequestParams()["crvId"].asInt(), 0);
        QCOMPARE(history->RequestParams()["limit"].asInt(), TransHistoryStandInPage::kPageSize);
        QStandardItemModel *model = history->GetModel();
        const QModelIndex host = Find(model, 1);
        QVERIFY(host.isValid());
        QCOMPARE(host.data(TRANS_ROLE_POS_NAME).toString(), QStringLiteral("Till 1"));
        QCOMPARE(host.data(TRANS_ROLE_POS_HOST_ID).toInt(), 31);
        QCOMPARE(host.data(TRANS_ROLE_CAMERA_NAME).toString(), QStringLiteral("Lobby"));
        QVERIFY(TransPlayListDelegate::OneLineText(host).contains(QStringLiteral("<b>Total</b> 5.50 & tax")));

        // The More link of a painted row asks for the detail window.
        QSignalSpy detail(history, &TransHistoryStandInPage::SigOpenDetail);
        history->GetView()->viewport()->repaint();
        const QRect link = TransPlayListDelegate::MoreRectOf(host);
        QVERIFY(link.isValid());
        QTest::mousePress(history->GetView()->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
        QTest::mouseRelease(history->GetView()->viewport(), Qt::LeftButton, Qt::NoModifier, link.center());
        QCOMPARE(detail.count(), 1);
        QCOMPARE(detail.at(0).at(0).value<QModelIndex>(), host);

        // A recording server chosen in the filter: its transactions, named by its own ids.
        history->GetFilter()->SetSourceCrvId(3);
        history->Reload();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 2, kWaitMs);
        const QModelIndex remote = Find(model, 5);
        QVERIFY(remote.isValid());
        QCOMPARE(remote.data(TRANS_ROLE_POS_NAME).toString(), QStringLiteral("Till 2"));
        QCOMPARE(remote.data(TRANS_ROLE_POS_HOST_ID).toInt(), 32);
        QCOMPARE(remote.data(TRANS_ROLE_CAMERA_NAME).toString(), QStringLiteral("Camera 4"));
        QCOMPARE(remote.data(TRANS_ROLE_DL_CAMERA_NAME).toString(), QStringLiteral("Camera 4"));
        // A condition with no match says so.
        history->GetFilter()->SetConditionOn(history->GetFilter()->GetKeywordField(), true);
        history->GetFilter()->GetKeywordField()->setText(QStringLiteral("nothing like it"));
        history->GetFilter()->SlotUpdateCommittedParams();
        history->Reload();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetStateText(), QStringLiteral("No transactions available for viewing."),
                                  kWaitMs);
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
        m_window->GetTabs()->setCurrentIndex(TransactionWidget::kHistoryTab);
        TransHistoryStandInPage *history = m_window->GetHistoryPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetStateText(), QStringLiteral("The operation failed."), kWaitMs);
        QVERIFY(!history->GetView()->isVisible());
        QCOMPARE(history->GetModel()->rowCount(), 0);
        // An empty log says so.
        history->FillFromReply(Json::Value(Json::objectValue));
        QCOMPARE(history->GetStateText(), QStringLiteral("No transactions available for viewing."));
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
        TransHistoryStandInPage *history = m_window->GetHistoryPage();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 3, kWaitMs);
        QStandardItemModel *model = history->GetModel();
        // Rows newest first: 4 (Tea, completed), 2 (Refund, canceled), 1 (Coffee, completed).
        history->OpenDetail(model->index(0, 0));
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
        history->OpenDetail(model->index(0, 0));
        QCOMPARE(history->GetDetailWin(), detail.data());
        QCOMPARE(detail->GetShownIndex().row(), 0);
        // Play selects the row (the player is not in this version, which it says).
        detail->SlotPrevious();
        detail->SlotPlay();
        QCOMPARE(history->GetView()->currentIndex().row(), 1);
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

private:
    static QModelIndex Find(QStandardItemModel *model, int id)
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(TRANS_ROLE_ID).toInt() == id)
                return model->index(row, 0);
        }
        return QModelIndex();
    }

    bool Open(const Json::Value &script = Json::Value())
    {
        Close();
        RecSimSession::SignIn(m_sim, "admin", false);
        if (QTest::currentTestFailed())
            return false;
        if (!script.isNull() && !m_sim.Script(script))
            return false;
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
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

    int EnumCalls()
    {
        int count = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.Transactions.Device" && entry["api_method"].asString() == "Enum")
                ++count;
        }
        return count;
    }

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<TransactionWidget> m_window;
};

QTEST_MAIN(TestTransactionsSim)
#include "tst_TransactionsSim.moc"
