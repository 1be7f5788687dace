// The smart-search window against the simulator: its camera box lists the server's cameras as an
// operator sees them (fisheye regions of every view type under their camera, the intercom and the
// disconnected camera listed, the live-only camera left out, the mounted set as a group), the
// result buttons follow the signed-in user's rights, result rows are locked and unlocked on the
// server (every row of a recording follows, each recording sent once), a refused lock says why
// and changes nothing, a hit's download arrives as a file of the hit's length that a player
// decodes, and a whole search: the window opened as the timeline opens it at a time, a zone
// dragged over the picture, the day searched and on through the next month and day to today's
// recordings, the hits listed by recording and one played.

#include <json/json.h>

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/recording/RecPlayerOpener.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SmartSearchResultsListView.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/testsupport/SSFixtures.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "player/BorvVideoOutTimer.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// The simulator cuts the camera's clip first when its cache lacks it.
constexpr int kDownloadWaitMs = 180000;
// A whole search plays about six minutes of recordings at the highest rate.
constexpr int kSearchWaitMs = 300000;
constexpr int kSearchCamera = 706;
constexpr qint64 kDay = 86400;

// A recording of the host as the simulator keeps it.
struct Recording
{
    int id = 0;
    qint64 start = 0;
    qint64 stop = 0;
    bool locked = false;
};

}  // namespace

class TestSmartSearchSim : public QObject
{
    Q_OBJECT
private:
    QList<Recording> Recordings()
    {
        QList<Recording> out;
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/reclist/state"));
        for (const Json::Value &rec : state["data"]["events"]) {
            if (rec["crvId"].asInt() == 0 && !rec["recording"].asBool()) {
                out.append({rec["id"].asInt(), rec["startTime"].asInt64(), rec["stopTime"].asInt64(),
                            rec["archived"].asBool()});
            }
        }
        return out;
    }
    bool LockedOnServer(int id)
    {
        for (const Recording &rec : Recordings()) {
            if (rec.id == id) {
                return rec.locked;
            }
        }
        return false;
    }
    // Two unlocked recordings of the host, at least a minute long.
    bool TwoRecordings(Recording *a, Recording *b)
    {
        QList<Recording> found;
        for (const Recording &rec : Recordings()) {
            if (!rec.locked && rec.stop - rec.start >= 60) {
                found << rec;
            }
        }
        if (found.size() < 2) {
            return false;
        }
        *a = found[0];
        *b = found[1];
        return true;
    }
    // With an anchor asked for, the search camera's recordings too, their times from an hour
    // before now and the one still being recorded up to now, each moved back where a recording
    // would cross midnight in the zone the window shows: it would then open on the day after the
    // one the test names, or search into the tail of a recording begun the day before.
    void SignIn(const QString &account, qint64 *anchor = nullptr)
    {
        GlobalStore::Reset();
        QVERIFY(m_sim.Reset());
        Json::Value listed;
        listed["sources"] = true;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/smartsearch"), listed)["success"].asBool());
        QVERIFY(SimSignIn::SignInWithStores(m_sim, account));
        BorvCamExtraCfg *extra = GlobalStore::GetCamExtraCfg();
        extra->LoadCamExtraCfg();
        QTRY_COMPARE_WITH_TIMEOUT(extra->GetRegionMap(0, 701).size(), 5, TestSupport::kWaitMs);
        if (anchor) {
            const qint64 now = QDateTime::currentSecsSinceEpoch();
            *anchor = ClearOfMidnight(now - 3600);
            listed["recordings"] = true;
            listed["anchor"] = Json::Int64(*anchor);
            listed["writing"] = Json::Int64(WritingClearOfMidnight(now));
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/smartsearch"), listed)["success"].asBool());
        }
    }
    static constexpr qint64 kMidnightMargin = 60;
    static constexpr qint64 kLongestRecording = 480;
    // A recording that starts at start ends a margin before midnight and begins a margin after.
    static bool ClearsMidnight(qint64 start)
    {
        const QTime clock = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(start, true).time();
        const qint64 ofDay = clock.msecsSinceStartOfDay() / 1000;
        return ofDay >= kMidnightMargin && ofDay + kLongestRecording + kMidnightMargin <= kDay;
    }
    // The fixture's recordings start at the anchor, a day and 35 days before it, and run 480 s at
    // most; a zone's change of offset in between moves the time of day of the earliest.
    static qint64 ClearOfMidnight(qint64 anchor)
    {
        while (!ClearsMidnight(anchor) || !ClearsMidnight(anchor - kDay) ||
               !ClearsMidnight(anchor - 35 * kDay)) {
            anchor -= kLongestRecording + kMidnightMargin;
        }
        return anchor;
    }
    // The one still being recorded runs the 100 s up to its stop.
    static qint64 WritingClearOfMidnight(qint64 stop)
    {
        while (!ClearsMidnight(stop - 100)) {
            stop -= kLongestRecording + kMidnightMargin;
        }
        return stop;
    }
    static QStandardItem *Row(const Recording &rec, qint64 offset, qint64 length)
    {
        SSFixtures::Hit hit;
        hit.recordingId = rec.id;
        hit.recStart = rec.start;
        hit.start = rec.start + offset;
        hit.end = hit.start + length;
        hit.locked = rec.locked;
        return SSFixtures::ResultRow(hit);
    }
    SmartSearchResultsPanel *Panel()
    {
        auto *panel = new SmartSearchResultsPanel(m_host);
        panel->SetGeometry(QRect(0, 0, 220, 560));
        panel->show();
        return panel;
    }
    static void Select(SmartSearchResultsPanel *panel, const QList<int> &rows)
    {
        QItemSelectionModel *selection = panel->GetListView()->selectionModel();
        selection->clearSelection();
        for (int row : rows) {
            selection->select(panel->GetModel()->index(row, 0), QItemSelectionModel::Select);
        }
        selection->setCurrentIndex(panel->GetModel()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
        panel->SlotSelected();
    }
    static QList<bool> Locks(SmartSearchResultsPanel *panel)
    {
        QList<bool> locks;
        for (int row = 0; row < panel->GetListItemCnt(); ++row) {
            locks << panel->GetModel()->item(row)->data(REC_ROLE_LOCKED).toBool();
        }
        return locks;
    }
    static QList<DownloadInfo> Tasks() { return FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory(); }

private slots:
    void initTestCase()
    {
        // Settings, download history and downloads of this run only.
        QVERIFY(m_home.isValid());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 0);
        m_host = new QWidget(m_main);
        m_host->setGeometry(0, 0, 400, 700);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        // The playback cell's picture road, as the client starts it.
        BorvVideoOutTimer::CreateInstance();
        BorvImgProcThreadPool::CreateInstance();
        ClientSettings settings;
        settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
        settings.SetAlwaysAskDownloadLocation(false);
        settings.Save();
        FileDownloadMgr::CreateInstance();
        m_factory.RegisterApp<SmartSearchWidget>(APP_SMART_SEARCH, QString());
        m_factory.RegisterApp<RecordingPlayerWidget>(APP_RECORDING_PLAYER, QString());
        AppFactoryIf::Install(&m_factory);
        RecPlayerOpener::Install(&RecordingPlayerWidget::OpenPlayerWin);
    }
    void cleanupTestCase()
    {
        RecPlayerOpener::Install(nullptr);
        for (BORV_APP app : {APP_RECORDING_PLAYER, APP_SMART_SEARCH}) {
            for (BorvAppWindow *window : WindowMgrIf::GetInstance()->RetrieveAppListByType(app, 0)) {
                delete window;
            }
        }
        AppFactoryIf::Install(nullptr);
        BorvImgProcThreadPool::FreeInstance();
        BorvVideoOutTimer::FreeInstance();
        FileDownloadMgr::FreeInstance();
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }
    void init() { DropMsgBoxes(); }

    void cameraBoxListsTheServersCameras()
    {
        SignIn(QStringLiteral("admin"));
        QScopedPointer<SmartSearchWidget> window(new SmartSearchWidget(0, m_main->GetScreen(0)));
        window->resize(SmartSearchWidget::kMinWidth, 700);
        window->show();
        window->Activate();
        CamTreeComboBox *box = window->GetCameraCombo();
        QVERIFY(box->isEnabled());
        QStringList rows;
        for (int row = 0; row < box->GetCount(); ++row) {
            rows << box->GetItemTextByIdx(row).trimmed();
        }
        for (const char *listed :
             {"Lobby", "Front Intercom", "Side Gate", "Atrium Fisheye", "Yard Fisheye"}) {
            QVERIFY2(rows.contains(QLatin1String(listed)), qPrintable(rows.join(QLatin1Char('|'))));
        }
        QVERIFY2(!rows.contains(QStringLiteral("Live Only")), qPrintable(rows.join(QLatin1Char('|'))));
        // Fisheye cameras after the others, their regions folded until the camera opens.
        const int atrium = rows.indexOf(QStringLiteral("Atrium Fisheye"));
        QVERIFY(atrium > rows.indexOf(QStringLiteral("Side Gate")));
        QVERIFY(!rows.contains(QStringLiteral("Quad View")));
        box->ExpandItem(box->GetListWidget()->item(atrium));
        QStringList regions;
        for (int row = atrium + 1; row <= atrium + 5; ++row) {
            regions << box->GetItemTextByIdx(row).trimmed();
        }
        QCOMPARE(regions, (QStringList{"North", "Panorama", "Double Panorama", "Triple View", "Quad View"}));
        // A region row carries its camera's record; the region id finds it.
        BorvDevInfo quad = box->GetItemCam(atrium + 5);
        QCOMPARE(quad.id, 701);
        quad.auxId = 5;
        QCOMPARE(box->GetItemIdxByKey(QVariant::fromValue(quad)), atrium + 5);
        // The fisheye camera without regions has nothing to open.
        const int yard = rows.indexOf(QStringLiteral("Yard Fisheye")) +
                         (rows.indexOf(QStringLiteral("Yard Fisheye")) > atrium ? 5 : 0);
        QCOMPARE(box->GetItemTextByIdx(yard).trimmed(), QStringLiteral("Yard Fisheye"));
        QVERIFY(!box->GetListWidget()->item(yard)->data(CamTreeComboBox::ROLE_FISHEYE_PARENT).toBool());
        // The mounted recordings of the host, as a group.
        QVERIFY2(rows.contains(QStringLiteral("Archive 2023")), qPrintable(rows.join(QLatin1Char('|'))));
    }

    void buttonsFollowTheUsersRights_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("download");
        QTest::newRow("administrator") << "admin" << true << true;
        QTest::newRow("without locking") << "no-recording-lock" << false << true;
        QTest::newRow("without downloads") << "no-download" << true << false;
    }
    void buttonsFollowTheUsersRights()
    {
        QFETCH(QString, account);
        QFETCH(bool, lock);
        QFETCH(bool, download);
        SignIn(account);
        Recording a, b;
        QVERIFY(TwoRecordings(&a, &b));
        QScopedPointer<SmartSearchResultsPanel> panel(Panel());
        panel->InsertItem(Row(a, 5, 10));
        Select(panel.data(), {0});
        QCOMPARE(panel->GetLockButton()->isEnabled(), lock);
        QCOMPARE(panel->GetDownloadButton()->isEnabled(), download);
    }

    void lockAndUnlockResultRows()
    {
        SignIn(QStringLiteral("admin"));
        Recording a, b;
        QVERIFY(TwoRecordings(&a, &b));
        QScopedPointer<SmartSearchResultsPanel> panel(Panel());
        // Rows after inserting: 0 a (later hit), 1 b, 2 a.
        panel->InsertItem(Row(a, 5, 10));
        panel->InsertItem(Row(b, 5, 10));
        panel->InsertItem(Row(a, 30, 5));
        Select(panel.data(), {0});
        QVERIFY(panel->GetLockButton()->isVisible());
        QTest::mouseClick(panel->GetLockButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Locks(panel.data()), (QList<bool>{true, false, true}),
                                  TestSupport::kWaitMs);
        QVERIFY(LockedOnServer(a.id));
        QVERIFY(!LockedOnServer(b.id));
        // The locked row offers unlocking.
        QVERIFY(panel->GetUnlockButton()->isVisible());
        QVERIFY(panel->GetLockButton()->isHidden());
        QTest::mouseClick(panel->GetUnlockButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Locks(panel.data()), (QList<bool>{false, false, false}),
                                  TestSupport::kWaitMs);
        QVERIFY(!LockedOnServer(a.id));
        QVERIFY(!ShownMsgBox());
    }

    void refusedLockSaysWhy()
    {
        SignIn(QStringLiteral("admin"));
        Recording a, b;
        QVERIFY(TwoRecordings(&a, &b));
        Json::Value refuse;
        refuse["refuse"] = 105;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/reclist/lock"), refuse)["success"].asBool());
        QScopedPointer<SmartSearchResultsPanel> panel(Panel());
        panel->InsertItem(Row(a, 5, 10));
        Select(panel.data(), {0});
        QTest::mouseClick(panel->GetLockButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), TestSupport::kWaitMs);
        Json::Value reply;
        reply["success"] = false;
        reply["error"]["code"] = 105;
        const QString shown = ShownRichText(ShownMsgBox()->GetMsgLabel()->text());
        QVERIFY2(shown.contains(GetErrorMsg(reply)), qPrintable(shown));
        QCOMPARE(Locks(panel.data()), QList<bool>{false});
        QVERIFY(panel->GetPendingLockIds().isEmpty());
        QVERIFY(!LockedOnServer(a.id));
        // Switched back, the same row locks.
        DropMsgBoxes();
        refuse["refuse"] = Json::Value();
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/reclist/lock"), refuse)["success"].asBool());
        QTest::mouseClick(panel->GetLockButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Locks(panel.data()), QList<bool>{true}, TestSupport::kWaitMs);
        QVERIFY(LockedOnServer(a.id));
    }

    void downloadedHitIsItsPieceOfTheRecording()
    {
        SignIn(QStringLiteral("admin"));
        Recording a, b;
        QVERIFY(TwoRecordings(&a, &b));
        QScopedPointer<SmartSearchResultsPanel> panel(Panel());
        panel->InsertItem(Row(a, 20, 12));
        Select(panel.data(), {0});
        const QString name = RecUtils::GetDownloadName(panel->GetModel()->index(0, 0));
        QTest::mouseClick(panel->GetDownloadButton(), Qt::LeftButton);
        const auto done = [] {
            for (const DownloadInfo &task : Tasks()) {
                if (task.m_Status == DOWNLOAD_TASK_COMPLETED) {
                    return QDir(task.m_DownloadPath).filePath(task.m_FileName);
                }
            }
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!done().isEmpty(), kDownloadWaitMs);
        const QString file = done();
        QCOMPARE(QFileInfo(file).fileName(), name);
        QProcess probe;
        probe.start(
            QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
        QVERIFY(probe.waitForFinished(kDownloadWaitMs));
        const QByteArray seconds = probe.readAllStandardOutput().trimmed();
        bool number = false;
        const double duration = seconds.toDouble(&number);
        QVERIFY2(number, seconds.constData());
        // From the key picture at or before the hit's start: a key-frame interval more at most.
        QVERIFY2(duration >= 11.5 && duration <= 13.1, seconds.constData());
    }

    void searchFromATimeOnToToday()
    {
        // Recordings an hour before now, of yesterday and of 35 days ago (another month).
        qint64 anchor = 0;
        SignIn(QStringLiteral("admin"), &anchor);
        BorvDevInfo camera;
        for (const BorvDevInfo &listed : GlobalStore::GetSrcList()->GetLocalSrc().cameras) {
            if (listed.id == kSearchCamera) {
                camera = listed;
            }
        }
        QCOMPARE(camera.id, kSearchCamera);
        camera.idOnRec = camera.id;
        // Opened as the timeline opens it: at a time, which the window lands on.
        const qint64 monthAgo = anchor - 35 * kDay;
        SmartSearchWidget *window = SmartSearchWidget::OpenSamrtSearchApp(m_main, camera, monthAgo + 45);
        QVERIFY(window);
        QScopedPointer<SmartSearchWidget> owned(window);
        window->resize(SmartSearchWidget::kMinWidth, 700);
        SmartSearchViewController *controller = window->GetViewController();
        TimeInfo *time = GlobalStore::GetTimeInfo();
        QCOMPARE(window->GetCameraCombo()->GetCurrentKey().value<BorvDevInfo>().id, kSearchCamera);
        QTRY_COMPARE_WITH_TIMEOUT(window->GetStatus(), SS_STATUS_PAUSED, TestSupport::kWaitMs);
        QCOMPARE(window->GetDateField()->GetDate(), time->GetDateTimeFromUtc(monthAgo, true).date());
        QCOMPARE(controller->GetSliderTime(), monthAgo + 45);
        QVERIFY(controller->IsCurEventInfoValid());
        QCOMPARE(controller->GetCurEventInfoIter()->recordingId, 9707);

        // A zone dragged over the middle of the picture, where the scene's box shows.
        BorvOsdAnlysPanel *panel = controller->GetAnalyticsPanel();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible() && panel->width() > 40, TestSupport::kWaitMs);
        const QPoint from(panel->width() / 4, panel->height() / 5);
        const QPoint to(panel->width() * 3 / 4, panel->height() * 4 / 5);
        QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint &point : {(from + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, point, panel->mapToGlobal(point), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(panel, &move);
        }
        QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, to);
        // Half the width by three fifths of the height: about a third of the cells.
        const QString zone = controller->GetAnalyticsPanel()->GetDetectionZone();
        const int cells = zone.count(QLatin1Char('1'));
        QVERIFY2(cells > zone.size() / 4 && cells < zone.size() / 2, qPrintable(zone));

        // Searched to its end: on from that day through the next month and yesterday to today.
        QTest::mouseClick(window->GetPlayButton(), Qt::LeftButton);
        QCOMPARE(window->GetStatus(), SS_STATUS_SEARCHING);
        QTRY_VERIFY_WITH_TIMEOUT(ShownMsgBox(), kSearchWaitMs);
        QCOMPARE(ShownRichText(ShownMsgBox()->GetMsgLabel()->text()),
                 StrTable::LoadStr(StrTable::smartsearch_finished));
        QCOMPARE(window->GetStatus(), SS_STATUS_PAUSED);
        DropMsgBoxes();

        // The hits, newest first, each a recording's and closed, a margin before the box shows
        // (the detector may see it a frame later); none of the still clip or the 2 s recording.
        SmartSearchResultsPanel *results = window->GetResultsPanel();
        QMap<int, QList<qint64>> starts;
        QStringList shown;
        for (int row = results->GetListItemCnt() - 1; row >= 0; --row) {
            const QStandardItem *item = results->GetModel()->item(row);
            const int id = item->data(REC_ROLE_ID).toInt();
            const qint64 offset =
                item->data(REC_ROLE_START_TIME).toLongLong() - item->data(SS_ROLE_REC_START).toLongLong();
            starts[id].append(offset);
            shown << QStringLiteral("%1+%2").arg(id).arg(offset);
            QVERIFY(item->data(SS_ROLE_CLIP_CLOSED).toBool());
        }
        const QString listed = shown.join(QLatin1Char(' '));
        const QMap<int, QList<qint64>> expected{{9707, {40}}, {9706, {0}},  {9701, {0, 30}},
                                                {9704, {10}}, {9705, {20}}, {9708, {50}}};
        QCOMPARE(starts.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QList<qint64> &found = starts[it.key()];
            QVERIFY2(found.size() == it.value().size(), qPrintable(listed));
            for (int i = 0; i < found.size(); ++i) {
                // At the highest rate the analysed pictures are those the player delivers: on a
                // busy machine a hit may start up to three seconds after its box shows.
                QVERIFY2(found[i] >= it.value()[i] && found[i] <= it.value()[i] + 3, qPrintable(listed));
            }
        }
        QCOMPARE(results->GetModel()->item(results->GetListItemCnt() - 1)->data(REC_ROLE_ID).toInt(), 9707);

        // One played: the recording player opens on the hit's piece of its recording.
        Select(results, {0});
        const int hit = results->GetModel()->item(0)->data(REC_ROLE_ID).toInt();
        const int open = WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0).size();
        results->SlotPlay();
        const QList<BorvAppWindow *> players =
            WindowMgrIf::GetInstance()->RetrieveAppListByType(APP_RECORDING_PLAYER, 0);
        QCOMPARE(players.size(), open + 1);
        auto *player = qobject_cast<RecordingPlayerWidget *>(players.last());
        QVERIFY(player);
        QTRY_COMPARE_WITH_TIMEOUT(player->GetCurMediaInfo().recInfo.recordingId, hit, TestSupport::kWaitMs);
    }

private:
    QTemporaryDir m_home;
    SimServer m_sim;
    AppFactoryStandIn m_factory;
    FakeMainDialog *m_main = nullptr;
    QWidget *m_host = nullptr;
};

QTEST_MAIN(TestSmartSearchSim)
#include "tst_SmartSearchSim.moc"
