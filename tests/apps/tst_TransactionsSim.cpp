// The Transactions window the app registry opens for app 44 (until the app's own window comes)
// against the simulator: it says it loads, lists the host's and the recording server's POS
// devices as the device list's rows, opens a row's on-screen display details and keeps it open
// across the reload a "POSUpdate" push makes, shows a paired camera's snapshot in the row, and
// says so in words when the load fails.
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/transactions/TransListDelegate.h"
#include "apps/transactions/TransListSnapshotController.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/standin/TransactionStandInApp.h"
#include "common/SimServer.h"
#include "common/TestSupport.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "player/FunctionBase.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvScreenMaskMgr.h"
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
        QStandardItemModel *model = m_window->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), kDevices, kWaitMs);
        QCOMPARE(m_window->GetStateText(), QString());
        QVERIFY(m_window->GetListView()->isVisible());
        QCOMPARE(Names().mid(0, 3), (QStringList{"Till 1", "Till 2", "Till 3"}));
        const QModelIndex remote = model->index(1, 0);
        QCOMPARE(remote.data(POS_IDX_CRV_ID).toInt(), 3);
        QCOMPARE(remote.data(POS_IDX_ID_ON_REC).toInt(), 2);
        QCOMPARE(TransListDelegate::DescRightOf(model->index(0, 0)).isEmpty(), false);

        // Play: a preview of the paired camera (Lobby, camera 1) with the device; without a camera
        // the device's text alone; nothing for a device that is not normal.
        PreviewPlayerParam param;
        QVERIFY(TransactionStandInApp::PreviewParamOf(model->index(0, 0), &param));
        QCOMPARE(param.type, PREVIEW_PLAYER_POS);
        QCOMPARE(param.camIdOnHost, 1);
        QCOMPARE(param.posIdOnHost, 31);
        QVERIFY(TransactionStandInApp::PreviewParamOf(remote, &param));
        QCOMPARE(param.camIdOnHost, 0);
        QCOMPARE(param.posServerId, 3u);
        QCOMPARE(param.posIdOnRec, 2u);
        model->setData(remote, 1, POS_IDX_STATUS);
        QVERIFY(!TransactionStandInApp::PreviewParamOf(remote, &param));

        const int closed = m_window->GetListView()->visualRect(model->index(0, 0)).height();
        m_window->ToggleExpanded(0);
        QVERIFY(model->index(0, 0).data(POS_IDX_EXPANDED).toBool());
        QTRY_COMPARE(m_window->GetListView()->visualRect(model->index(0, 0)).height(),
                     closed + TransListDelegate::ExpandedExtra());

        // A changed device is pushed: the list reloads and the open row stays open.
        const int before = EnumCalls();
        Json::Value push(Json::objectValue);
        push["POSStatus"] = Json::Value(Json::arrayValue);
        emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_POS_UPDATE, push);
        QTRY_VERIFY_WITH_TIMEOUT(EnumCalls() > before, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), kDevices, kWaitMs);
        QVERIFY(model->index(0, 0).data(POS_IDX_EXPANDED).toBool());
        QVERIFY(!model->index(1, 0).data(POS_IDX_EXPANDED).toBool());
    }

    // A normal device paired with a camera shows that camera's snapshot (asked of the camera's
    // server) once it came; an unpaired device its own icon, asking for nothing; a
    // device that turns disconnected drops the picture for the disconnected icon.
    void pairedCameraThumbnail()
    {
        QVERIFY(Open());
        QStandardItemModel *model = m_window->GetModel();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(), kDevices, kWaitMs);
        auto *delegate = qobject_cast<TransListDelegate *>(m_window->GetListView()->itemDelegate());
        QVERIFY(delegate);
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

    void failedLoadSaysSo()
    {
        Json::Value script(Json::objectValue);
        script["match"]["api"] = "BORV.Vantory.Transactions.Device";
        script["match"]["method"] = "Enum";
        script["count"] = 10;
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(Open(script));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->GetStateText().startsWith(QStringLiteral("Failed to load the transaction devices of ")),
                                 kWaitMs);
        QVERIFY(!m_window->GetListView()->isVisible());
    }

private:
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
        m_window = qobject_cast<TransactionStandInApp *>(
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
        for (int row = 0; row < m_window->GetModel()->rowCount(); ++row)
            names << m_window->GetModel()->index(row, 0).data(POS_IDX_NAME).toString();
        return names;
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
    QPointer<TransactionStandInApp> m_window;
};

QTEST_MAIN(TestTransactionsSim)
#include "tst_TransactionsSim.moc"
