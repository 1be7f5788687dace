// The IP speaker list against the simulator: the window the app registry opens for app 55 lists
// the host's and the recording servers' speakers after sign-in, by status entry with the
// server's counts, with the paired cameras' snapshots (a failing one, or one past the list's
// bound, leaves the placeholder) and the vendor list; enable, disable and a cancelled and a
// confirmed delete of the selected speakers change the rows through the refreshes and the
// server's pushes, the selection kept; a speaker changed on the server is pushed into its row in
// place; a selection from outside switches the entry first; Edit of a speaker whose server is
// disconnected says why; a normal row's play
// button opens its preview (one of a speaker the source list does not hold says it is gone, and
// plays once the host announces it; a speaker without a camera streams the speaker's own sound
// to the audio device, its tone whole); no speaker at all and a failed first load are said in words; the
// server switching the IP speaker add-on off closes the app and every speaker and group preview.
// The group tab (index 2, built when first shown): the host's groups with the paired camera's
// snapshot, a selection asked for before the load, a cancelled and a confirmed delete of two
// groups ("grpIds"), the "ipSpeakerGrpUpdate" push (and no other command) reloading it, a delete
// whose push is withheld still shown by the reload that follows it, the empty hint, and the tab
// button's reload. The group editor: a group created with speakers of two servers and edited,
// the list reloading once per save with the push (which comes first) and without it (the reply's
// reload), a name taken refused and named, a refused save said and the input kept, Cancel with a
// change asking first. The speaker editor: a speaker found by the LAN search (three polls) and
// added through the "Add Speaker Wizard" (its
// connection test failing and passing, the password decrypted by the server; on a central host
// its server step refusing a Next without a server in the status line) and edited in its
// edit window (the capability reply taking the values as unchanged, a refused save said and the
// input kept, a saved one applied and retitled, a search result of another model taking its
// capabilities and resetting the audio settings). The broadcast tab (index 1, built when first
// shown): the host's tasks with their targets' and patterns' texts, a task disabled and enabled,
// a failed change unmasking, a cancelled and a confirmed delete, the tab button's reload, the
// devices window from a row's target link. A broadcast added through the "Add Broadcast Wizard"
// (a weekly task on every day at first, Monday chosen) and edited (a name taken refused and named, a save applied
// and retitled, the server's copy changed).
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include <functional>

#include <QTimeEdit>
#include <QTreeWidget>
#include "PcmTone.h"
#include "RecSimSession.h"
#include "RecordingAudioDevice.h"
#include "apps/AppRegistrar.h"
#include "apps/audio/AudioPatternThread.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/ipspeaker/BroadcastWeekDaysField.h"
#include "apps/ipspeaker/IpSpeakerAddBroadcastWizard.h"
#include "apps/ipspeaker/IpSpeakerAddWizard.h"
#include "apps/ipspeaker/IpSpeakerBroadcastEditorWin.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "apps/ipspeaker/IpSpeakerBroadcastWidget.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerDevicesWin.h"
#include "apps/ipspeaker/IpSpeakerGrpEditor.h"
#include "apps/ipspeaker/IpSpeakerGrpListDelegate.h"
#include "apps/ipspeaker/IpSpeakerGrpListWidget.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "apps/ipspeaker/IpSpeakerHostListTab.h"
#include "apps/ipspeaker/IpSpeakerListDelegate.h"
#include "apps/ipspeaker/IpSpeakerListEditorWin.h"
#include "apps/ipspeaker/IpSpeakerListWidget.h"
#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerSearchWin.h"
#include "apps/ipspeaker/IpSpeakerSearcher.h"
#include "apps/ipspeaker/IpSpeakerSelectWidget.h"
#include "apps/ipspeaker/IpSpeakerServerSelectPage.h"
#include "apps/ipspeaker/IpSpeakerUtils.h"
#include "apps/ipspeaker/IpSpeakerWidget.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/audio/AudioMixerThread.h"
#include "player/BorvPlayer.h"
#include "player/FunctionBase.h"
#include "player/camera/CamStatusMgr.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/SpeakerAppOpener.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/ListCutNote.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/BorvWizard.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

class tst_IpSpeakerListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void listedByEntryWithSnapshots();
    void snapshotsPastTheBound_data();
    void snapshotsPastTheBound();
    void snapshotsAskedAfterTheRows();
    void snapshotOfARowGoneIsDropped();
    void eachRowShowsItsCamerasPicture();
    void rowsGoInByStepsChoiceAndPlaceKept();
    void commandsFollowedByPushes();
    void selectFromOutsideEditAndPlay();
    void listAskedBesideTheCounts();
    void emptyAndFailedSaid();
    void refusedListSaid();
    void previewsCloseWithTheAddOn();
    void previewOfUnlistedSpeakerSaysSo();
    void previewPlaysTheSpeakersSound();
    void groupTabListsDeletesAndReloads();
    void groupEditorSavesAndListReloadsOnce();
    void groupPickerListsTheSpeakers();
    void speakerAddedTestedAndEdited();
    void speakerAddNextWithoutServer();
    void speakerSaveRefusals_data();
    void speakerSaveRefusals();
    void broadcastTabListsChangesAndDeletes();
    void broadcastAddedAndEdited();
    void refusedDeleteWritesAnError_data();
    void refusedDeleteWritesAnError();

private:
    // control: a simulator control of /__sim/ipspeaker sent after the sign-in, before the window opens.
    // camera: a control of /__sim/camdetail sent with it.
    // script: scripted replies (POST /__sim/script) in place from the sign-in on, when not null.
    // cmsHost: the host signed in to is a central host.
    IpSpeakerListWidget *SignInAndOpen(const char *control = "{\"fleet\": true}",
                                       const char *account = "admin", const char *camera = nullptr,
                                       const Json::Value &script = Json::Value(), bool cmsHost = false);
    void Close();
    Json::Value Control(const QString &path, const char *json);
    Json::Value SimState()
    {
        return m_sim.Control("GET", QStringLiteral("/__sim/ipspeaker"), Json::Value())["data"];
    }
    bool SelectEntry(const char *entry);
    int Status(int id) const { return List()->IndexOfId(id).data(IPSPK_ROLE_STATUS).toInt(); }
    int Rows() const { return List()->GetModel()->rowCount(); }
    IpSpeakerListWidget *List() const { return m_window ? m_window->GetIpSpeakerListWidget() : nullptr; }
    BorvMsgWidget *Message() const { return List()->GetLastMessage(); }

    QTemporaryDir m_home;
    SimServer m_sim;
    // The simulator's last logged request before the window opened (with a script only).
    int m_loggedBeforeOpen = 0;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<IpSpeakerWidget> m_window;
    RecordingAudioDevice *m_device = nullptr;
};

void tst_IpSpeakerListSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
    AudioPatternThread::CreateInstance();
}

void tst_IpSpeakerListSim::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    AudioPatternThread::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    AudioMixerThread::GetInstance()->Stop();
    AudioMixerThread::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Json::Value tst_IpSpeakerListSim::Control(const QString &path, const char *json)
{
    return m_sim.Control("POST", path, ParseJsonOk(json));
}

// How many cameras' pictures the rows of these speakers show, each row its own camera's: the same
// picture for the speakers of one camera, another for another camera's; -1 if a row shows none or
// another camera's.
static int CamerasShown(IpSpeakerListWidget *list, const QList<int> &ids)
{
    QHash<int, QImage> pictureOfCamera;
    for (int id : ids) {
        const QModelIndex index = list->IndexOfId(id);
        const QImage picture = index.data(IPSPK_ROLE_SNAPSHOT).value<QPixmap>().toImage();
        const int camera = index.data(IPSPK_ROLE_PAIRED_CAM_ID).toInt();
        if (picture.isNull()) {
            qWarning("speaker %d shows no picture", id);
            return -1;
        }
        if (!pictureOfCamera.contains(camera)) {
            for (auto other = pictureOfCamera.cbegin(); other != pictureOfCamera.cend(); ++other) {
                if (other.value() == picture) {
                    qWarning("speaker %d of camera %d shows camera %d's picture", id, camera, other.key());
                    return -1;
                }
            }
            pictureOfCamera.insert(camera, picture);
        } else if (pictureOfCamera.value(camera) != picture) {
            qWarning("speaker %d shows another picture than camera %d's", id, camera);
            return -1;
        }
    }
    return pictureOfCamera.size();
}

IpSpeakerListWidget *tst_IpSpeakerListSim::SignInAndOpen(const char *control, const char *account,
                                                         const char *camera, const Json::Value &script,
                                                         bool cmsHost)
{
    Close();
    RecSimSession::SignIn(m_sim, account, cmsHost);
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return nullptr;
    }
    // The add-on services as the client's sign-in takes them from the session: the source
    // tree offers speakers only while the speaker service is on.
    GlobalStore::GetAppsStatus()->ImportSessionServiceStatus();
    // The host's name, as the main dialog gives it when it starts.
    GlobalStore::GetServerList()->RetranslateUi();
    if (control && !Control(QStringLiteral("/__sim/ipspeaker"), control)["success"].asBool()) {
        return nullptr;
    }
    if (camera && !Control(QStringLiteral("/__sim/camdetail"), camera)["success"].asBool()) {
        return nullptr;
    }
    if (!script.isNull() && !m_sim.Script(script)) {
        return nullptr;
    }
    m_loggedBeforeOpen = 0;
    if (!script.isNull()) {
        for (const Json::Value &entry : m_sim.Log()) {
            m_loggedBeforeOpen = qMax(m_loggedBeforeOpen, entry["order"].asInt());
        }
    }
    // The source list as the server has it now (the fleet came after the sign-in's loads).
    Json::Value speakers(Json::objectValue);
    speakers["ipSpeakers"] = SimState()["speakers"];
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(speakers, true);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<IpSpeakerWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_IP_SPEAKER, 0, nullptr));
    if (!m_window) {
        return nullptr;
    }
    m_window->Show(nullptr);
    return List();
}

void tst_IpSpeakerListSim::Close()
{
    if (!m_dialog) {
        return;
    }
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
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

bool tst_IpSpeakerListSim::SelectEntry(const char *entry)
{
    List()->GetCategory()->ManualSelectEntry(QString::fromLatin1(entry));
    return QTest::qWaitFor([this, entry] { return List()->GetLoadedEntry() == QByteArray(entry).toInt(); },
                           kWaitMs);
}

void tst_IpSpeakerListSim::listedByEntryWithSnapshots()
{
    // Camera 2's snapshots fail; camera 1's arrive.
    IpSpeakerListWidget *list =
        SignInAndOpen("{\"fleet\": true}", "admin", R"({"snapshotError": "host:2", "count": 100})");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(m_window->GetCurTab(), 0);
    QCOMPARE(m_window->GetHeader()->GetTitle(), QStringLiteral("IP Speaker"));
    // The counts of the fleet: 22 speakers.
    const Json::Value &counts = list->GetCategory()->GetCategoryData()["ipspeaker_status"];
    QCOMPARE(counts["-1"].asInt(), 22);
    QCOMPARE((QList<int>{counts["0"].asInt(), counts["1"].asInt(), counts["2"].asInt(), counts["3"].asInt()}),
             (QList<int>{14, 2, 1, 5}));
    QVERIFY(SelectEntry("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 22, kWaitMs);
    QCOMPARE(Status(55), 10);
    QCOMPARE(list->IndexOfId(41).data(IPSPK_ROLE_PASSWORD).toString(), QStringLiteral("spk-41-secret"));
    // "Disconnected" lists status 2 only; "Others" 3, 4, 9, 10 and 11.
    QVERIFY(SelectEntry("2"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 1, kWaitMs);
    QVERIFY(list->IndexOfId(47).isValid());
    QVERIFY(!list->IndexOfId(43).isValid());
    QVERIFY(SelectEntry("3"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 5, kWaitMs);
    QVERIFY(SelectEntry("0"));
    QTRY_VERIFY_WITH_TIMEOUT(list->IndexOfId(43).isValid(), kWaitMs);
    // Speaker 43's paired camera 1 sends its picture; 44's camera 2 fails: the placeholder stays.
    QTRY_VERIFY_WITH_TIMEOUT(!list->IndexOfId(43).data(IPSPK_ROLE_SNAPSHOT).value<QPixmap>().isNull(),
                             kWaitMs);
    QCOMPARE(int(IpSpeakerListDelegate::IconKindOf(list->IndexOfId(43))),
             int(IpSpeakerListDelegate::ICON_SNAPSHOT));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetSnapshotRequestCount(), 0, kWaitMs);
    QVERIFY(list->IndexOfId(44).data(IPSPK_ROLE_SNAPSHOT).value<QPixmap>().isNull());
    QCOMPARE(int(IpSpeakerListDelegate::IconKindOf(list->IndexOfId(44))),
             int(IpSpeakerListDelegate::ICON_CAMERA_DISABLED));
    // The vendor and model list for the editor.
    QTRY_COMPARE_WITH_TIMEOUT(list->GetEnumVendorSet(), (QSet<QString>{"Sonorix", "Acoustra"}), kWaitMs);
    QCOMPARE(list->GetEnumVendorModelList().size(), 4);
    QVERIFY(!list->IsHintShown());
}

void tst_IpSpeakerListSim::snapshotsPastTheBound_data()
{
    QTest::addColumn<qint64>("bytes");  // of every snapshot the server sends
    QTest::addColumn<bool>("shown");
    QTest::newRow("within the bound") << IpSpeakerListWidget::kMaxSnapshotBytes - 65536 << true;
    QTest::newRow("past the bound") << IpSpeakerListWidget::kMaxSnapshotBytes + 65536 << false;
}

void tst_IpSpeakerListSim::snapshotsPastTheBound()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, shown);
    // A picture and the bytes a decoder leaves after it, for every camera.
    QImage picture(64, 36, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 20));
    QByteArray body;
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(picture.save(&buffer, "JPEG"));
    body.append(QByteArray(int(bytes) - body.size(), '\0'));
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.Camera";
    script["match"]["method"] = "GetSnapshot";
    script["count"] = 100;
    script["body_base64"] = body.toBase64().toStdString();
    script["content_type"] = "image/jpeg";
    IpSpeakerListWidget *list = SignInAndOpen("{\"fleet\": true}", "admin", nullptr, script);
    QVERIFY(list);
    QVERIFY(SelectEntry("0"));
    QTRY_VERIFY_WITH_TIMEOUT(list->IndexOfId(43).isValid(), kWaitMs);
    // Speaker 43's paired camera 1 was asked, and every answer has been taken.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["api_method"].asString() == "GetSnapshot")
                    return true;
            }
            return false;
        }(),
        kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(list->GetSnapshotRequestCount() == 0 && list->GetSnapshotsRunning() == 0, kWaitMs);
    const QModelIndex speaker = list->IndexOfId(43);
    const QImage shownPicture = speaker.data(IPSPK_ROLE_SNAPSHOT).value<QPixmap>().toImage();
    QCOMPARE(!shownPicture.isNull(), shown);
    if (shown) {
        // The server's picture (its colour within the codec's error).
        const QColor colour = shownPicture.pixelColor(shownPicture.width() / 2, shownPicture.height() / 2);
        QVERIFY2(qAbs(colour.red() - 200) < 16 && qAbs(colour.green() - 120) < 16 && qAbs(colour.blue() - 20) < 16,
                 qPrintable(colour.name()));
    }
    // A picture cut off shows what a failed one shows: the camera's placeholder.
    QCOMPARE(int(IpSpeakerListDelegate::IconKindOf(speaker)),
             int(shown ? IpSpeakerListDelegate::ICON_SNAPSHOT : IpSpeakerListDelegate::ICON_CAMERA_DISABLED));
}

void tst_IpSpeakerListSim::snapshotsAskedAfterTheRows()
{
    // 600 made speakers: every twelfth is normal with a paired camera of the host, each asking
    // for its snapshot; the steps that put the rows in send none of those requests themselves.
    IpSpeakerListWidget *list = SignInAndOpen("{\"generate\": 600}");
    QVERIFY(list);
    auto pairedRows = [list] {
        QList<int> paired;
        for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
            const QModelIndex index = list->GetModel()->index(row, 0);
            if (index.data(IPSPK_ROLE_STATUS).toInt() == 0 && index.data(IPSPK_ROLE_PAIRED_CAM_ENABLED).toBool() &&
                index.data(IPSPK_ROLE_PAIRED_CAM_ID).toInt() > 0) {
                paired.append(index.data(IPSPK_ROLE_ID).toInt());
            }
        }
        return paired;
    };
    int rowsAtLoad = -1;
    int runningAtLoad = -1;
    int waitingAtLoad = -1;
    int pairedAtLoad = -1;
    connect(list, &IpSpeakerListWidget::SigUnmaskAll, this, [&] {
        if (rowsAtLoad <= 0) {
            rowsAtLoad = Rows();
            runningAtLoad = list->GetSnapshotsRunning();
            waitingAtLoad = list->GetSnapshotRequestCount();
            pairedAtLoad = pairedRows().size();
        }
    });
    // As each picture comes in, the requests still running or being read.
    int mostRunning = 0;
    int pictures = 0;
    connect(list->GetModel(), &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                if (roles.isEmpty() || roles.contains(IPSPK_ROLE_SNAPSHOT)) {
                    ++pictures;
                    mostRunning = qMax(mostRunning, list->GetSnapshotsRunning());
                }
            });
    QTRY_VERIFY_WITH_TIMEOUT(rowsAtLoad > 0, kWaitMs);
    QCOMPARE(runningAtLoad, 0);
    QVERIFY(pairedAtLoad > IpSpeakerListWidget::kSnapshotsPerStep);
    QCOMPARE(waitingAtLoad, pairedAtLoad);
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling(), kWaitMs);
    const QList<int> paired = pairedRows();
    // Every one of them is asked later, a few at a time, and its picture shown.
    QTRY_COMPARE_WITH_TIMEOUT(list->GetSnapshotRequestCount(), 0, kWaitMs);
    QVERIFY(pictures >= paired.size());
    QVERIFY2(mostRunning <= IpSpeakerListWidget::kSnapshotsRunning, qPrintable(QString::number(mostRunning)));
    QCOMPARE(CamerasShown(list, paired), 1);  // the made speakers are paired with camera 1
}

void tst_IpSpeakerListSim::snapshotOfARowGoneIsDropped()
{
    // The normal speakers' snapshots on their way when "Disconnected" replaces their rows: the
    // pictures that come are dropped, the rows shown get none, and nothing is left asked.
    IpSpeakerListWidget *list = SignInAndOpen("{\"generate\": 600}");
    QVERIFY(list);
    // At the first picture, the others still on their way.
    int runningAtSwitch = -1;
    const QMetaObject::Connection first =
        connect(list->GetModel(), &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                    if (runningAtSwitch < 0 && (roles.isEmpty() || roles.contains(IPSPK_ROLE_SNAPSHOT))) {
                        runningAtSwitch = list->GetSnapshotsRunning();
                        list->GetCategory()->ManualSelectEntry(QStringLiteral("2"));
                    }
                });
    QTRY_VERIFY_WITH_TIMEOUT(runningAtSwitch >= 0, kWaitMs);
    disconnect(first);
    QVERIFY(runningAtSwitch > 0);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetLoadedEntry(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling() && Rows() > 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetSnapshotRequestCount(), 0, kWaitMs);
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QModelIndex index = list->GetModel()->index(row, 0);
        QCOMPARE(index.data(IPSPK_ROLE_STATUS).toInt(), 2);
        QVERIFY2(index.data(IPSPK_ROLE_SNAPSHOT).value<QPixmap>().isNull(),
                 qPrintable(QString::number(index.data(IPSPK_ROLE_ID).toInt())));
    }
}

void tst_IpSpeakerListSim::eachRowShowsItsCamerasPicture()
{
    // The fleet's normal speakers of several cameras (43 of camera 1, 44 of camera 2), their
    // pictures read on the pool as they come.
    IpSpeakerListWidget *list = SignInAndOpen("{\"fleet\": true}");
    QVERIFY(list);
    QVERIFY(SelectEntry("0"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling() && list->IndexOfId(43).isValid(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetSnapshotRequestCount(), 0, kWaitMs);
    QList<int> paired;
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QModelIndex index = list->GetModel()->index(row, 0);
        if (index.data(IPSPK_ROLE_PAIRED_CAM_ENABLED).toBool() &&
            index.data(IPSPK_ROLE_PAIRED_CAM_ID).toInt() > 0)
            paired.append(index.data(IPSPK_ROLE_ID).toInt());
    }
    QVERIFY(paired.contains(43) && paired.contains(44));
    QVERIFY(CamerasShown(list, paired) >= 2);
}

void tst_IpSpeakerListSim::rowsGoInByStepsChoiceAndPlaceKept()
{
    // 1,300 made speakers listed under "All Status": the first rows are shown at once, the others
    // go in kFillStepRows per turn of the event loop.
    const int step = IpSpeakerListWidget::kFillStepRows;
    IpSpeakerListWidget *list = SignInAndOpen("{\"generate\": 1300}");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking() && !list->IsFilling(), kWaitMs);
    if (list->GetLoadedEntry() != -1) {
        QVERIFY(SelectEntry("-1"));
    } else {
        QVERIFY(SelectEntry("0"));
        QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling(), kWaitMs);
        QVERIFY(SelectEntry("-1"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling() && Rows() == 1300, kWaitMs);
    QList<int> batches;
    std::function<void()> atFirstBatch;
    QObject watching;  // the watches below end with the test
    connect(list->GetModel(), &QAbstractItemModel::rowsInserted, &watching, [&](const QModelIndex &, int first, int last) {
        batches.append(last - first + 1);
        if (batches.size() == 1 && atFirstBatch) {
            atFirstBatch();
        }
    });
    int rowsAtUnmask = -1;
    connect(list, &IpSpeakerListWidget::SigUnmaskAll, &watching, [&] {
        if (rowsAtUnmask < 0) {
            rowsAtUnmask = Rows();
        }
    });
    QVERIFY(SelectEntry("0"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling(), kWaitMs);
    batches.clear();
    rowsAtUnmask = -1;
    QVERIFY(SelectEntry("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling() && Rows() == 1300, kWaitMs);
    QCOMPARE(rowsAtUnmask, step);
    QCOMPARE(batches, (QList<int>{step, step, 1300 - 2 * step}));

    // A refresh that rebuilds the rows (a speaker added on the server): the rows shown stay on
    // the screen until the new ones are in, then the chosen speaker and the scroll place are back.
    BorvMultiSelectListView *view = list->GetListView();
    const int chosen = list->GetModel()->index(1200, 0).data(IPSPK_ROLE_ID).toInt();
    QVERIFY(list->SelectSpeaker(chosen));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() - 7);
    const int place = view->verticalScrollBar()->value();
    QVERIFY(place > 0);
    bool heldWhileFilling = false;
    atFirstBatch = [&] { heldWhileFilling = !view->updatesEnabled() && list->IsFilling(); };
    batches.clear();
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "speaker", "update": {"id": 9001, "name": "Late speaker", "status": 0,
                        "enabled": true, "ownerCrvId": 0}})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling() && Rows() == 1301, kWaitMs);
    QVERIFY(heldWhileFilling);
    QCOMPARE(batches.size(), 3);
    QVERIFY(view->updatesEnabled());
    QCOMPARE(list->GetSelectedIds(), QList<int>{chosen});
    QCOMPARE(view->verticalScrollBar()->value(), place);

    // The user chooses a row while the others still go in: that choice stays, the one saved
    // before the refresh is not made again.
    const int mine = list->GetModel()->index(3, 0).data(IPSPK_ROLE_ID).toInt();
    bool choseWhileFilling = false;
    atFirstBatch = [&] {
        QTimer::singleShot(0, list, [&] {
            choseWhileFilling = list->IsFilling() && list->SelectSpeaker(mine);
        });
    };
    batches.clear();
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"), R"({"kind": "speaker", "delete": 9001})")["success"]
                .asBool());
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsFilling() && Rows() == 1300, kWaitMs);
    QVERIFY(choseWhileFilling);
    QCOMPARE(list->GetSelectedIds(), QList<int>{mine});

    // A newer load while the rows go in: its rows replace the others, none of the older is left.
    const RecordPtrList newer = list->GetStore()->GetList().mid(0, 700);
    atFirstBatch = [&] {
        QTimer::singleShot(0, list, [&] { list->SlotLoad(list->GetStore(), newer); });
    };
    batches.clear();
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "speaker", "update": {"id": 9002, "name": "Later speaker", "status": 0}})")["success"]
                .asBool());
    QTRY_VERIFY_WITH_TIMEOUT(batches.size() >= 3 && !list->IsFilling(), kWaitMs);
    QCOMPARE(Rows(), 700);
    for (int row = 0; row < Rows(); ++row) {
        QCOMPARE(list->GetModel()->index(row, 0).data(IPSPK_ROLE_ID).toInt(), JsonIn(newer.at(row)->data, "id", 0));
    }
    QCOMPARE(list->IndexOfId(JsonIn(list->GetStore()->GetList().at(900)->data, "id", 0)), QModelIndex());
}

void tst_IpSpeakerListSim::commandsFollowedByPushes()
{
    IpSpeakerListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(SelectEntry("-1"));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 22, kWaitMs);
    // Normal Lobby speaker (43) disabled, then enabled again; the selection stays on it.
    QVERIFY(list->SelectSpeaker(43));
    QVERIFY(list->GetDisableEntry()->isEnabled());
    QVERIFY(!list->GetEnableEntry()->isEnabled());
    list->GetDisableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Status(43), 1, kWaitMs);
    QCOMPARE(SimState()["params"]["Disable"]["ipSpeakerIds"].asString(), std::string("43"));
    QTRY_VERIFY_WITH_TIMEOUT(list->GetEnableEntry()->isEnabled(), kWaitMs);
    QCOMPARE(list->GetSelectedIds(), QList<int>{43});
    list->GetEnableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Status(43), 0, kWaitMs);
    QCOMPARE(SimState()["params"]["Enable"]["ipSpeakerIds"].asString(), std::string("43"));

    // A cancelled delete sends nothing; a confirmed one removes the row.
    list->GetDeleteButton()->click();
    QVERIFY(Message());
    Message()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(!SimState()["calls"].isMember("Delete"));
    QVERIFY(list->IndexOfId(43).isValid());
    list->GetDeleteButton()->click();
    QVERIFY(Message());
    Message()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IndexOfId(43).isValid(), kWaitMs);
    QCOMPARE(Rows(), 21);
    QCOMPARE(SimState()["calls"]["Delete"].asInt(), 1);

    // Changed on the server: the push updates the row in place, the selection kept.
    QVERIFY(list->SelectSpeaker(46));
    QStandardItem *before = List()->GetModel()->itemFromIndex(list->IndexOfId(46));
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "speaker", "update": {"id": 46, "name": "Office speaker B"}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(list->IndexOfId(46).data(IPSPK_ROLE_NAME).toString(),
                              QStringLiteral("Office speaker B"), kWaitMs);
    QCOMPARE(List()->GetModel()->itemFromIndex(list->IndexOfId(46)), before);
    QCOMPARE(list->GetSelectedIds(), QList<int>{46});
}

void tst_IpSpeakerListSim::selectFromOutsideEditAndPlay()
{
    IpSpeakerListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(SelectEntry("0"));
    // The live view's way in (a speaker cell's edit button): the launcher finds this window, the
    // entry of the speaker's status becomes current, the row is chosen.
    QCOMPARE(IpSpeakerUtils::LaunchSpeakerApp(m_dialog), m_window.data());
    sMediaInfo media;
    media.itemType = LAYOUT_ITEM_IPSPEAKER;
    media.lvInfo.speakerId = 55;
    QVERIFY(SpeakerAppOpener::Open(m_dialog, media));
    QCOMPARE(list->GetPendingSelection(), 55);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetSelectedIds(), QList<int>{55}, kWaitMs);
    QCOMPARE(list->GetLoadedEntry(), 3);
    QCOMPARE(list->GetPendingSelection(), 0);
    m_window->SetCurTab(0);
    // A server-disconnected speaker: every command off, and Edit (a double click) says why.
    QVERIFY(!list->GetDeleteButton()->isEnabled());
    QVERIFY(!list->GetEditButton()->isEnabled());
    QVERIFY(!list->GetEnableMenu()->isEnabled());
    list->SlotEdit();
    QVERIFY(Message());
    QVERIFY2(Message()->GetMsgLabel()->text().contains(
                 QStringLiteral("Failed to connect to the server of this speaker.")),
             qPrintable(Message()->GetMsgLabel()->text()));
    QVERIFY(!list->GetLastEditor());
    Message()->GetButton(MSG_BTN_OK)->click();
    // The entry already current: selected at once.
    list->ManualSelect(48, QStringLiteral("3"));
    QCOMPARE(list->GetSelectedIds(), QList<int>{48});
    QCOMPARE(list->GetPendingSelection(), 0);

    // The play button of a normal row opens the speaker's preview; of another row nothing.
    QVERIFY(SelectEntry("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(list->IndexOfId(42).isValid(), kWaitMs);
    list->SlotPlay(list->IndexOfId(48));
    QVERIFY(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).isEmpty());
    list->SlotPlay(list->IndexOfId(42));
    QTRY_COMPARE_WITH_TIMEOUT(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).size(), 1,
                              kWaitMs);
    // Again: the open one is reused.
    list->SlotPlay(list->IndexOfId(42));
    QCOMPARE(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).size(), 1);
    // Edit of a normal speaker opens its edit window with the row's data.
    QVERIFY(list->SelectSpeaker(46));
    QCOMPARE(list->GetCurRowPageJsonData()["name"].asString(), std::string("Office speaker"));
    list->GetEditButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(list->GetLastEditor(), kWaitMs);
    list->GetLastEditor()->close();
}

void tst_IpSpeakerListSim::listAskedBesideTheCounts()
{
    // The list's request names no category: it goes out while the counts are still awaited, and
    // its rows wait for them (the entry they choose filters the rows).
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.IPSpeaker";
    script["match"]["method"] = "CountByCategory";
    script["hang"] = true;
    // Every count request from here on (one that a window closed before may still send too).
    script["count"] = 1000;
    IpSpeakerListWidget *list = SignInAndOpen("{\"fleet\": true}", "admin", nullptr, script);
    QVERIFY(list);
    // The window's last call of each of the speakers' methods the simulator logged.
    const auto lastCalls = [this] {
        QMap<std::string, Json::Value> last;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == "BORV.Vantory.IPSpeaker" && entry["order"].asInt() > m_loggedBeforeOpen) {
                last[entry["api_method"].asString()] = entry;
            }
        }
        return last;
    };
    // The list's request answered while the counts hang.
    QMap<std::string, Json::Value> calls;
    const bool besides = QTest::qWaitFor(
        [&] {
            calls = lastCalls();
            return calls.value("CountByCategory")["outcome"].asString() == "pending" &&
                   calls.value("Enum")["outcome"].asString() == "answered";
        },
        kWaitMs);
    QVERIFY2(besides, (VTRYJson::Write(calls.value("CountByCategory")) + " " +
                       VTRYJson::Write(calls.value("Enum"))).c_str());
    // The list came first (the store holds it): no row before the counts.
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetStore()->IsLoading() && list->GetStore()->GetAt(0), kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(Rows(), 0);
    QVERIFY(m_window->IsMasking());
    // Counts that fail (the hanging request released) show none of the list.
    QVERIFY(m_sim.Reset());
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetCategory()->IsLoading(), kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(Rows(), 0);

    // Counts that come after the list: the rows of the entry they choose.
    script["hang"] = false;
    script["delay_ms"] = 300;
    list = SignInAndOpen("{\"fleet\": true}", "admin", nullptr, script);
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking() && Rows() > 0, kWaitMs);
    QCOMPARE(list->GetLoadedEntry(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), list->GetCategory()->GetTotalCount(), kWaitMs);
    QVERIFY(!list->IsHintShown());
    Close();
    QVERIFY(m_sim.Reset());
}

void tst_IpSpeakerListSim::emptyAndFailedSaid()
{
    // No speaker: the hint, with the add link for an administrator.
    IpSpeakerListWidget *list = SignInAndOpen(R"({"empty": true})");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(list->IsHintShown(), kWaitMs);
    QVERIFY2(list->GetHintText().contains(QStringLiteral("href=\"#Add\"")), qPrintable(list->GetHintText()));
    QVERIFY(list->GetHintText().contains(QStringLiteral("IP speakers.")));
    // ... and without it for a viewer.
    list = SignInAndOpen(R"({"empty": true})", "viewer");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->IsHintShown(), kWaitMs);
    QCOMPARE(list->GetHintText(), QStringLiteral("No device available"));
    QVERIFY(!list->GetAddButton()->isEnabled());

    // A failed first load: the list's place says so and the mask goes.
    list = SignInAndOpen(R"({"fleet": true, "fail": "Enum", "code": 117})");
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->IsLoadFailed(), kWaitMs);
    QVERIFY(list->IsHintShown());
    QVERIFY(!list->GetHintText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
}

void tst_IpSpeakerListSim::refusedListSaid()
{
    // A list larger than the client reads (every reply of 33 MiB from here on): no row of it is
    // shown and the list says why in the words every list uses, with no box over it.
    IpSpeakerListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking() && Rows() > 0, kWaitMs);
    Control(QStringLiteral("/__sim/hostile"),
            R"({"oversize_every": 1, "oversize_mb": 33, "deep_every": 0, "mutate": 0, "push_interval_ms": 3600000})");
    list->GetCategory()->Refresh();
    QTRY_VERIFY_WITH_TIMEOUT(list->IsLoadFailed() && !m_window->IsMasking(), 60000);
    QCOMPARE(Rows(), 0);
    ListCutNote *note = list->GetCategoryPage()->GetCutNote();
    QVERIFY(note && note->isVisibleTo(list));
    QCOMPARE(note->GetCompleteText(), StrTable::LoadStr(StrTable::list_refused_note));
    QVERIFY(!Message());
    Control(QStringLiteral("/__sim/hostile"), R"({"off": true})");
}

void tst_IpSpeakerListSim::previewsCloseWithTheAddOn()
{
    IpSpeakerListWidget *list = SignInAndOpen();
    QVERIFY(list);
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    QSignalSpy loaded(apps, &BorvAppsStatus::SigLoadAppsStatusDone);
    QVERIFY(apps->LoadAppsStatus() > 0);
    QVERIFY(loaded.wait(kWaitMs));
    IpSpeakerUtils::OpenSpeakerPreviewWin(m_dialog, 42);
    IpSpeakerUtils::OpenSpeakerGrpPreviewWin(m_dialog, 51);
    QTRY_COMPARE_WITH_TIMEOUT(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).size(), 1,
                              kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER_GRP).size(), 1, kWaitMs);
    // Another add-on switched off leaves them open.
    Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"Archiving": false}})");
    QVERIFY(apps->LoadAppsStatus() > 0);
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).size(), 1);
    QCOMPARE(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER_GRP).size(), 1);
    QVERIFY(m_window);

    // The IP speaker add-on switched off: the window manager's round closes the app and both.
    Control(QStringLiteral("/__sim/stores/apps"),
            R"({"appsStatus": {"IPSpeaker": false, "Archiving": true}})");
    QVERIFY(apps->LoadAppsStatus() > 0);
    QVERIFY(loaded.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).isEmpty(),
                             kWaitMs);
    QVERIFY(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER_GRP).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window || !WindowMgr::GetInstance()->IsAppExist(m_window), kWaitMs);

    Control(QStringLiteral("/__sim/stores/apps"), R"({"appsStatus": {"IPSpeaker": true}})");
    QVERIFY(apps->LoadAppsStatus() > 0);
    QVERIFY(loaded.wait(kWaitMs));
}

void tst_IpSpeakerListSim::previewOfUnlistedSpeakerSaysSo()
{
    // Without the fleet the source list does not hold Parking speaker (44).
    IpSpeakerListWidget *list = SignInAndOpen(nullptr);
    QVERIFY(list);
    QCOMPARE(GlobalStore::GetSrcList()->GetIpSpeakerInfo(-1, 44, 0).id, 0);
    IpSpeakerUtils::OpenSpeakerPreviewWin(m_dialog, 44);
    QTRY_COMPARE_WITH_TIMEOUT(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).size(), 1,
                              kWaitMs);
    QPointer<PreviewPlayerWidget> preview =
        PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).first();
    BorvPlayer *player = preview->GetView()->GetPlayer();
    QVERIFY(player);
    QTRY_COMPARE_WITH_TIMEOUT(int(player->GetMaskHintType()), int(MASK_CAM_DELETED), kWaitMs);
    QVERIFY(player->IsMasked());
    QCOMPARE(player->GetMaskLabel()->accessibleName(), QStringLiteral("Deleted"));

    // The host announces it: the preview plays it, from its own server.
    QVERIFY(Control(QStringLiteral("/__sim/ipspeaker"), R"({"fleet": true})")["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(GlobalStore::GetSrcList()->GetIpSpeakerInfo(-1, 44, 0).id, 44, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(int(player->GetMaskHintType()) != int(MASK_CAM_DELETED), kWaitMs);
    QCOMPARE(preview->GetParam().name, QStringLiteral("Parking speaker"));
    QCOMPARE(preview->GetParam().camIdOnRec, 2);
    QVERIFY(preview->GetParam().pairedCamEnabled);

    // Deleted on the server: said again, the title kept.
    QVERIFY(
        Control(QStringLiteral("/__sim/sources/change"), R"({"kind": "speaker", "delete": 44})")["success"]
            .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(int(player->GetMaskHintType()), int(MASK_CAM_DELETED), kWaitMs);
    QCOMPARE(preview->GetParam().name, QStringLiteral("Parking speaker"));
    preview->SlotClose();
}

void tst_IpSpeakerListSim::previewPlaysTheSpeakersSound()
{
    constexpr int kBytesPerSec = 192000;  // the device: 48000 Hz, two channels, 16 bits
    IpSpeakerListWidget *list = SignInAndOpen();
    QVERIFY(list);
    // The live statuses: the cell gives its player the focus (and so its sound) once the first
    // one is in, as in the client.
    CamStatusMgr::CreateInstance();
    CamStatusMgr::GetInstance()->SetActivate(true);
    QVERIFY(Control(QStringLiteral("/__sim/cam_status"), R"({"cycle_ms": 100})")["success"].asBool());
    // Office speaker (46): on the host, normal, no paired camera: its preview is its sound.
    const qint64 start = m_device->BytesWritten();
    IpSpeakerUtils::OpenSpeakerPreviewWin(m_dialog, 46);
    QTRY_COMPARE_WITH_TIMEOUT(PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).size(), 1,
                              kWaitMs);
    QPointer<PreviewPlayerWidget> preview =
        PreviewPlayerWidget::GetPreviewerListByType(PREVIEW_PLAYER_IPSPEAKER).first();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() - start >= 2 * kBytesPerSec, kWaitMs);
    // The speaker's own stream was asked for, by its id (not a camera's).
    bool asked = false;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.Player.LiveviewSrc" &&
            entry["api_method"].asString() == "Play") {
            asked =
                entry["params"]["itemType"] == Json::Value(8) && entry["params"]["camera"] == Json::Value(46);
        }
    }
    QVERIFY(asked);
    // What the device played is the speaker's 440 Hz tone, not silence: a second from where
    // the sound began.
    const QByteArray all = m_device->Data();
    int begin = static_cast<int>(start);
    while (begin + 1 < all.size() && all.at(begin) == 0 && all.at(begin + 1) == 0) {
        begin += 2;
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_device->Data().size() >= begin + kBytesPerSec * 3 / 2, kWaitMs);
    const QByteArray heard = m_device->Data().mid(begin + kBytesPerSec / 4, kBytesPerSec);
    QCOMPARE(heard.size(), kBytesPerSec);
    const double hz = PcmTone::Frequency(heard, 48000, 2);
    QVERIFY2(qAbs(hz - 440) < 10, qPrintable(QString::number(hz)));
    preview->SlotClose();
    FunctionBase::WaitForAllJobs();
    CamStatusMgr::FreeInstance();
}

void tst_IpSpeakerListSim::groupTabListsDeletesAndReloads()
{
    QVERIFY(SignInAndOpen("{\"fleet\": true, \"groups\": true}"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(!m_window->GetBuiltGrpListWidget());
    m_window->SetCurTab(IpSpeakerWidget::kGroupTab);
    IpSpeakerGrpListWidget *groups = m_window->GetBuiltGrpListWidget();
    QVERIFY(groups);
    QCOMPARE(m_window->GetTabs()->tabText(IpSpeakerWidget::kGroupTab), QStringLiteral("Speaker Group"));
    // Asked for before the list is there: chosen once it is.
    groups->ManualSelect(53);
    QCOMPARE(groups->GetPendingSelection(), 53);
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetTotal(), 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(groups->GetSelectedIds(), QList<int>{53});
    QCOMPARE(groups->GetPendingSelection(), 0);
    QCOMPARE(groups->GetModel()->rowCount(), 3);
    QVERIFY(!groups->IsHintShown());
    QCOMPARE(groups->GetCurInfo().name, QStringLiteral("Front desk"));
    QCOMPARE(groups->GetCurInfo().members.size(), 2);
    QCOMPARE(groups->GetLoadCount(), 1);
    // The live view's way in for a group cell: the group tab becomes current, the group chosen.
    m_window->SetCurTab(IpSpeakerWidget::kSpeakerTab);
    sMediaInfo groupCell;
    groupCell.itemType = LAYOUT_ITEM_IPSPEAKER_GRP;
    groupCell.lvInfo.itemId = 52;
    QVERIFY(SpeakerAppOpener::Open(m_dialog, groupCell));
    QCOMPARE(m_window->GetCurTab(), int(IpSpeakerWidget::kGroupTab));
    QCOMPARE(groups->GetSelectedIds(), QList<int>{52});
    QCOMPARE(m_window->GetIpSpeakerGrpWidget(), groups);
    QCOMPARE(m_window->GetTabs()->tabText(IpSpeakerWidget::kSpeakerTab), QStringLiteral("IP Speaker"));
    QCOMPARE(m_window->GetTabs()->tabText(IpSpeakerWidget::kBroadcastTab), QStringLiteral("Broadcast"));
    QCOMPARE(m_window->GetHelpIndex(), groups->GetHelpIndex());
    // Group 52 is paired with camera 1: its snapshot comes; 51 has none and shows the group picture.
    const QModelIndex warehouse = groups->IndexOfId(52);
    QCOMPARE(warehouse.data(IPSPK_GRP_ROLE_NAME).toString(), QStringLiteral("Warehouse"));
    QCOMPARE(warehouse.data(IPSPK_GRP_ROLE_DESCRIPTION).toString(),
             QStringLiteral("Loading bays and the gate"));
    QTRY_VERIFY_WITH_TIMEOUT(!groups->IndexOfId(52).data(IPSPK_GRP_ROLE_SNAPSHOT).value<QPixmap>().isNull(),
                             kWaitMs);
    QCOMPARE(int(IpSpeakerGrpListDelegate::IconKindOf(groups->IndexOfId(52))),
             int(IpSpeakerGrpListDelegate::ICON_SNAPSHOT));
    QCOMPARE(IpSpeakerGrpListDelegate::TitleRightOf(groups->IndexOfId(52)),
             GlobalStore::GetSrcList()->GetCamName(1));
    QVERIFY(!IpSpeakerGrpListDelegate::TitleRightOf(groups->IndexOfId(52)).isEmpty());
    QCOMPARE(int(IpSpeakerGrpListDelegate::IconKindOf(groups->IndexOfId(51))),
             int(IpSpeakerGrpListDelegate::ICON_GROUP));
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetSnapshotRequestCount(), 0, kWaitMs);

    // Two selected: Delete only. A cancelled delete sends nothing; a confirmed one both ids.
    QItemSelectionModel *selection = groups->GetListView()->selectionModel();
    selection->select(groups->IndexOfId(51), QItemSelectionModel::ClearAndSelect);
    selection->select(groups->IndexOfId(53), QItemSelectionModel::Select);
    QVERIFY(!groups->GetEditButton()->isEnabled());
    QVERIFY(groups->GetDeleteButton()->isEnabled());
    groups->GetDeleteButton()->click();
    QVERIFY(groups->GetLastMessage());
    groups->GetLastMessage()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(!SimState()["calls"].isMember("Group.Delete"));
    // A refused delete is said and keeps the groups.
    QVERIFY(Control(QStringLiteral("/__sim/ipspeaker"), R"({"fail": "Group.Delete", "code": 117})")["success"]
                .asBool());
    groups->GetDeleteButton()->click();
    groups->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    Json::Value refusal;
    refusal["success"] = false;
    refusal["error"]["code"] = 117;
    QTRY_VERIFY_WITH_TIMEOUT(
        groups->GetLastMessage() &&
            groups->GetLastMessage()->GetMsgLabel()->text().contains(GetErrorMsg(refusal)),
        kWaitMs);
    groups->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(groups->IndexOfId(51).isValid());
    selection->select(groups->IndexOfId(51), QItemSelectionModel::ClearAndSelect);
    selection->select(groups->IndexOfId(53), QItemSelectionModel::Select);
    groups->GetDeleteButton()->click();
    QVERIFY(groups->GetLastMessage());
    groups->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetTotal(), 1, kWaitMs);
    QCOMPARE(SimState()["params"]["Group.Delete"]["grpIds"].asString(), std::string("51,53"));
    QVERIFY(groups->IndexOfId(52).isValid());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);

    // Another command's push does not reload the groups.
    // The refused delete's reply, the delete's reply and its push each reloaded.
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetLoadCount(), 4, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    const int loads = groups->GetLoadCount();
    QVERIFY(Control(QStringLiteral("/__sim/sources/change"),
                    R"({"kind": "speaker", "update": {"id": 46, "name": "Office speaker C"}})")["success"]
                .asBool());
    QTRY_COMPARE_WITH_TIMEOUT(List()->IndexOfId(46).data(IPSPK_ROLE_NAME).toString(),
                              QStringLiteral("Office speaker C"), kWaitMs);
    QCOMPARE(groups->GetLoadCount(), loads);

    // Its push withheld, a delete is still shown: the reply reloads. None left: the hint says so.
    QVERIFY(
        Control(QStringLiteral("/__sim/ipspeaker"), R"({"withholdGroupPush": true})")["success"].asBool());
    selection->select(groups->IndexOfId(52), QItemSelectionModel::ClearAndSelect);
    groups->GetDeleteButton()->click();
    QVERIFY(groups->GetLastMessage());
    groups->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetTotal(), 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(groups->IsHintShown(), kWaitMs);
    QCOMPARE(groups->GetHintText(), IpSpeakerGrpRules::HintTextFor(true));
    QVERIFY(!groups->GetDeleteButton()->isEnabled());
    QVERIFY(groups->GetAddButton()->isEnabled());

    // Groups added on the server without a push: the group tab's button reloads them.
    QVERIFY(Control(QStringLiteral("/__sim/ipspeaker"), R"({"groups": true})")["success"].asBool());
    QCOMPARE(int(SimState()["groups"].size()), 2);
    QCOMPARE(groups->GetTotal(), 0);
    m_window->SlotUpdateTabContent(int(Qt::LeftButton), IpSpeakerWidget::kGroupTab);
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetTotal(), 2, kWaitMs);
    QVERIFY(!groups->IsHintShown());
    QVERIFY(
        Control(QStringLiteral("/__sim/ipspeaker"), R"({"withholdGroupPush": false})")["success"].asBool());
}

void tst_IpSpeakerListSim::groupEditorSavesAndListReloadsOnce()
{
    QVERIFY(SignInAndOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    IpSpeakerGrpListWidget *groups = m_window->GetIpSpeakerGrpListWidget();
    QVERIFY(groups);
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetTotal(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    // The source list's groups, as the editor checks names against them.
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(
        ParseJsonOk(R"({"ipSpeakerGrps": [{"id": 51, "name": "All halls", "grpIpSpeakers": []}]})"), true);

    // Added: a taken name is refused and named, nothing sent.
    groups->GetAddButton()->click();
    QPointer<IpSpeakerGrpEditor> editor = groups->GetLastEditor();
    QVERIFY(editor);
    QVERIFY(!editor->IsEditMode());
    editor->GetNameEdit()->setText(QStringLiteral("All halls"));
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QVERIFY(!SimState()["calls"].isMember("Group.Save"));
    const auto status = [](BorvWindow *window) {
        return window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
    };
    QCOMPARE(status(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QLatin1String("Name")), qPrintable(RefusalShown(editor)));
    // A group of a host speaker and a recording server's; saved with the push: one reload.
    editor->GetNameEdit()->setText(QStringLiteral("Gates"));
    BorvIpSpeakerInfo gate;
    gate.ownerCrvId = 3;
    gate.id = 50;
    gate.idOnRec = 2;
    gate.name = QStringLiteral("Gate speaker");
    BorvIpSpeakerInfo lobby;
    lobby.id = 43;
    lobby.name = QStringLiteral("Lobby speaker");
    editor->GetPicker()->InsertSpeakerToSelectedList(gate);
    editor->GetPicker()->InsertSpeakerToSelectedList(lobby);
    int loads = groups->GetLoadCount();
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(groups->GetTotal(), 2, kWaitMs);
    const Json::Value saved = SimState()["params"]["Group.Save"];
    QCOMPARE(saved["id"].asInt(), 0);
    QCOMPARE(saved["grpIpSpeakers"][0]["ipSpeakerId"].asInt(), 43);
    QCOMPARE(saved["grpIpSpeakers"][0]["role"].asInt(), 1);
    QCOMPARE(saved["grpIpSpeakers"][1]["idOnRecServer"].asInt(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    SimState();  // a round trip after the save: any push of it has come by now
    QCoreApplication::processEvents();
    QCOMPARE(groups->GetLoadCount(), loads + 1);
    const int created = SimState()["groups"][1]["id"].asInt();
    QVERIFY(groups->IndexOfId(created).isValid());

    // Edited with the push withheld: the reply's reload shows it, once.
    QVERIFY(
        Control(QStringLiteral("/__sim/ipspeaker"), R"({"withholdGroupPush": true})")["success"].asBool());
    groups->GetListView()->setCurrentIndex(groups->IndexOfId(created));
    groups->GetEditButton()->click();
    editor = groups->GetLastEditor();
    QVERIFY(editor && editor->IsEditMode());
    QCOMPARE(editor->GetPicker()->GetSelectedSpeakerList().size(), 2);
    // Nothing changed: said, nothing sent.
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QCOMPARE(status(editor), QStringLiteral("No settings were changed."));
    // A refused save says why, in the words its code has, and keeps the input: a speaker another
    // group holds.
    QVERIFY(Control(QStringLiteral("/__sim/ipspeaker"), R"({"fail": "Group.Save", "code": 536})")["success"]
                .asBool());
    editor->GetNameEdit()->setText(QStringLiteral("Gates and lobby"));
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetLastMessage(), kWaitMs);
    QVERIFY2(editor->GetLastMessage()->GetMsgLabel()->text().contains(
                 StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_group_device_duplicated)),
             qPrintable(editor->GetLastMessage()->GetMsgLabel()->text()));
    QVERIFY(editor);
    QCOMPARE(editor->GetNameEdit()->text(), QStringLiteral("Gates and lobby"));
    editor->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    loads = groups->GetLoadCount();
    editor->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(groups->IndexOfId(created).data(IPSPK_GRP_ROLE_NAME).toString(),
                              QStringLiteral("Gates and lobby"), kWaitMs);
    QCOMPARE(groups->GetLoadCount(), loads + 1);

    // Cancel with a change asks first; No keeps the window, Yes closes it.
    groups->GetAddButton()->click();
    editor = groups->GetLastEditor();
    QVERIFY(editor);
    editor->GetDescEdit()->setText(QStringLiteral("typed"));
    editor->GetButton(BOTTOM_BTN_CANCEL)->click();
    QVERIFY(editor->GetLastMessage());
    editor->GetLastMessage()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(editor);
    editor->GetButton(BOTTOM_BTN_CANCEL)->click();
    editor->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QVERIFY(
        Control(QStringLiteral("/__sim/ipspeaker"), R"({"withholdGroupPush": false})")["success"].asBool());
}

void tst_IpSpeakerListSim::groupPickerListsTheSpeakers()
{
    // The fixture's groups: 51 "All halls" holds host speaker 41, 53 "Front desk" host speakers
    // 43 and 44 (52's speakers are the recording servers', not in the host's view).
    // The groups come by push: the speakers' own records (their "grouped" flag) stay as they were.
    QVERIFY(SignInAndOpen());
    QVERIFY(Control(QStringLiteral("/__sim/ipspeaker"), R"({"groups": true})")["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(GlobalStore::GetSrcList()->GetIpSpeakerGrpInfoList().size() >= 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    IpSpeakerGrpListWidget *groups = m_window->GetIpSpeakerGrpListWidget();
    QVERIFY(groups);
    QTRY_VERIFY_WITH_TIMEOUT(groups->IndexOfId(53).isValid(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    // The tree's rows by name, shown or not (a missing row is not "hidden").
    const auto rows = [](IpSpeakerGrpEditor *editor, bool hidden) {
        const BorvSrcTreeWidget *tree = editor->GetPicker()->GetCamSrcListWidget()->GetTree();
        QStringList names;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->isHidden() == hidden)
                names << tree->topLevelItem(i)->text(0);
        }
        return names;
    };

    // Added: the host's speakers of no group are offered, the grouped ones are listed but hidden.
    groups->GetAddButton()->click();
    QPointer<IpSpeakerGrpEditor> editor = groups->GetLastEditor();
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(rows(editor, false).contains(QLatin1String("Dock speaker")), kWaitMs);
    QVERIFY2(rows(editor, false).contains(QLatin1String("Office speaker")),
             qPrintable(rows(editor, false).join(',')));
    QVERIFY2(rows(editor, true).contains(QLatin1String("Lobby speaker")),
             qPrintable(rows(editor, true).join(',')));
    QVERIFY(rows(editor, true).contains(QLatin1String("Parking speaker")));
    // A speaker taken from the tree goes over and hides there.
    QTreeWidgetItem *dock = nullptr;
    const BorvSrcTreeWidget *tree = editor->GetPicker()->GetCamSrcListWidget()->GetTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == QLatin1String("Dock speaker"))
            dock = tree->topLevelItem(i);
    }
    QVERIFY(dock);
    dock->setSelected(true);
    QVERIFY(editor->GetPicker()->GetRightArrow()->isEnabled());
    QTest::mouseClick(editor->GetPicker()->GetRightArrow(), Qt::LeftButton);
    QCOMPARE(editor->GetPicker()->GetSelectedSpeakerList().size(), 1);
    QCOMPARE(editor->GetPicker()->GetSelectedSpeakerList().at(0).id, 45);
    QVERIFY(rows(editor, true).contains(QLatin1String("Dock speaker")));
    editor->close();
    QTRY_VERIFY_WITH_TIMEOUT(!editor || !editor->isVisible(), kWaitMs);
    if (editor && editor->GetLastMessage())
        editor->GetLastMessage()->GetButton(MSG_BTN_YES)->click();

    // Edited: the group's own members are chosen; one taken out shows in the tree again, while
    // the other group's speaker stays hidden.
    groups->GetListView()->setCurrentIndex(groups->IndexOfId(53));
    groups->GetEditButton()->click();
    editor = groups->GetLastEditor();
    QVERIFY(editor && editor->IsEditMode());
    QCOMPARE(editor->GetPicker()->GetSelectedSpeakerList().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(rows(editor, false).contains(QLatin1String("Dock speaker")), kWaitMs);
    QVERIFY(rows(editor, true).contains(QLatin1String("Lobby speaker")));
    QVERIFY(rows(editor, true).contains(QLatin1String("Parking speaker")));
    BorvAddDelListView *chosen = editor->GetPicker()->GetSelectedCamListWidget()->GetListView();
    int parking = -1;
    for (int row = 0; row < chosen->model()->rowCount(); ++row) {
        if (chosen->model()->index(row, 0).data().toString() == QLatin1String("Parking speaker"))
            parking = row;
    }
    QVERIFY(parking >= 0);
    chosen->selectionModel()->select(chosen->model()->index(parking, 0), QItemSelectionModel::Select);
    QVERIFY(editor->GetPicker()->GetLeftArrow()->isEnabled());
    QTest::mouseClick(editor->GetPicker()->GetLeftArrow(), Qt::LeftButton);
    QVERIFY2(rows(editor, false).contains(QLatin1String("Parking speaker")),
             qPrintable(rows(editor, true).join(',')));
    QVERIFY(rows(editor, true).contains(QLatin1String("Lobby speaker")));
    QVERIFY(rows(editor, true).contains(QLatin1String("Hall speaker")));
    editor->GetButton(BOTTOM_BTN_CANCEL)->click();
    if (editor && editor->GetLastMessage())
        editor->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
}


// The group and broadcast tabs answer a refused delete alike: the server's reason in a box, the
// rows kept, and an error line in the journal.
void tst_IpSpeakerListSim::refusedDeleteWritesAnError_data()
{
    QTest::addColumn<bool>("groups");
    QTest::newRow("group tab") << true;
    QTest::newRow("broadcast tab") << false;
}

void tst_IpSpeakerListSim::refusedDeleteWritesAnError()
{
    QFETCH(bool, groups);
    QVERIFY(SignInAndOpen("{\"fleet\": true, \"groups\": true}"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    m_window->SetCurTab(groups ? IpSpeakerWidget::kGroupTab : IpSpeakerWidget::kBroadcastTab);
    IpSpeakerHostListTab *tab = groups ? static_cast<IpSpeakerHostListTab *>(m_window->GetBuiltGrpListWidget())
                                       : m_window->GetIpSpeakerBroadcastWidget();
    QVERIFY(tab);
    const int id = groups ? 51 : 4;
    QTRY_VERIFY_WITH_TIMEOUT(tab->GetModel()->rowCount() > 0 && !m_window->IsMasking(), kWaitMs);
    const int rows = tab->GetModel()->rowCount();
    const QModelIndex row = groups ? static_cast<IpSpeakerGrpListWidget *>(tab)->IndexOfId(id)
                                   : static_cast<IpSpeakerBroadcastWidget *>(tab)->IndexOfId(id);
    tab->GetListView()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
    QVERIFY(Control(groups ? QStringLiteral("/__sim/ipspeaker") : QStringLiteral("/__sim/ipspeaker_broadcast"),
                    groups ? R"({"fail": "Group.Delete", "code": 117})" : R"({"fail": "Delete", "code": 117})")
                ["success"]
                    .asBool());
    JournalCapture journal;
    tab->GetDeleteButton()->click();
    QVERIFY(tab->GetLastMessage());
    tab->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    Json::Value refusal;
    refusal["success"] = false;
    refusal["error"]["code"] = 117;
    QTRY_VERIFY_WITH_TIMEOUT(tab->GetLastMessage() &&
                                 tab->GetLastMessage()->GetMsgLabel()->text().contains(GetErrorMsg(refusal)),
                             kWaitMs);
    tab->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetModel()->rowCount(), rows, kWaitMs);
    bool logged = false;
    for (const QString &line : journal.Lines()) {
        logged = logged || (line.contains(QLatin1String("[ipspeaker/error]")) &&
                            line.contains(QLatin1String("Delete Failed")));
    }
    QVERIFY(logged);
}

QTEST_MAIN(tst_IpSpeakerListSim)
#include "tst_IpSpeakerListSim.moc"

void tst_IpSpeakerListSim::speakerAddedTestedAndEdited()
{
    IpSpeakerListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetEnumVendorSet().isEmpty(), kWaitMs);
    QVERIFY(SelectEntry("-1"));
    list->GetAddButton()->click();
    QPointer<IpSpeakerAddWizard> wizard = qobject_cast<IpSpeakerAddWizard *>(list->GetLastEditor());
    QVERIFY(wizard);
    // A single host: the wizard starts on the information step, the first model's defaults in.
    QCOMPARE(wizard->GetHistory(), QList<int>{IPSPEAKER_PAGE_INFO});
    IpSpeakerPageMgr *mgr = wizard->GetPageMgr();
    IpSpeakerPageInfo *info = mgr->GetBuiltInfoPage();
    QTRY_COMPARE_WITH_TIMEOUT(mgr->GetCapRepliesHandled(), 1, kWaitMs);
    QCOMPARE(info->Export()["vendor"].asString(), std::string("Acoustra"));
    QCOMPARE(info->Export()["model"].asString(), std::string("AC-2"));
    // The model's formats (G711, AAC, AMR), its format and account; the password in password echo.
    QCOMPARE(info->GetAudioCombo()->count(), 3);
    QCOMPARE(info->GetAudioCombo()->itemText(0), QStringLiteral("AAC"));
    QCOMPARE(info->GetAudioCombo()->currentData().toInt(), 2);
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("80"));
    QCOMPARE(info->GetUserEdit()->text(), QStringLiteral("root"));
    QCOMPARE(info->GetPasswordEdit()->text(), QStringLiteral("acoustra-default"));
    QCOMPARE(info->GetPasswordEdit()->echoMode(), QLineEdit::Password);
    // Found by the LAN search over three polls: the row taken fills brand, model, address and
    // port, and that model's capabilities come in.
    info->GetSearchButton()->click();
    QPointer<IpSpeakerSearchWin> search = info->GetSearchWin();
    QVERIFY(search);
    search->GetSearcher()->GetPollTimer()->setInterval(1);
    QTRY_VERIFY_WITH_TIMEOUT(search->GetButton(BOTTOM_BTN_SEARCH)->isEnabled(), kWaitMs);
    QAbstractItemModel *found = search->GetTable()->model();
    QCOMPARE(found->rowCount(), 5);
    Json::Value polls = m_sim.Control("GET", QStringLiteral("/__sim/ipspeaker_search"), Json::Value())["data"]["polls"];
    QCOMPARE(int(polls.size()), 3);
    QCOMPARE(polls[2]["offset"].asInt(), 4);
    int porch = -1;
    for (int row = 0; row < found->rowCount(); ++row) {
        if (found->index(row, 2).data().toString() == QLatin1String("127.0.0.92")) {
            porch = row;
        }
    }
    QVERIFY(porch >= 0);
    search->GetTable()->selectRow(porch);
    search->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY(!search);
    QTRY_COMPARE_WITH_TIMEOUT(mgr->GetCapRepliesHandled(), 2, kWaitMs);
    QCOMPARE(info->Export()["vendor"].asString(), std::string("Sonorix"));
    QCOMPARE(info->Export()["model"].asString(), std::string("SX-10"));
    QCOMPARE(info->GetIpEdit()->text(), QStringLiteral("127.0.0.92"));
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("80"));
    QCOMPARE(info->GetAudioCombo()->count(), 5);
    QCOMPARE(info->GetPasswordEdit()->text(), QStringLiteral("sonorix-default"));
    info->GetNameEdit()->setText(QStringLiteral("Porch speaker"));
    info->GetPasswordEdit()->setText(QStringLiteral("porch-pw"));
    // A failing connection test says so, with the server's reason; a passing one too.
    QVERIFY(Control(QStringLiteral("/__sim/ipspeaker"), R"({"fail": "TestConn", "code": 400})")["success"]
                .asBool());
    info->GetTestButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(info->GetTestButton()->isEnabled(), kWaitMs);
    QCOMPARE(info->GetTestLabel()->text(), QStringLiteral("The connection test failed."));
    QVERIFY(mgr->GetLastMessage());
    mgr->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    info->GetTestButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(info->GetTestLabel()->text(), QStringLiteral("Connection successful"), kWaitMs);
    // The result holds for what it tested: another port takes it away, and it never widened the
    // form (the fields' column keeps its width with the result shown).
    const int fieldsWidth = info->GetPortEdit()->width();
    info->GetPortEdit()->setText(info->GetPortEdit()->text() + QLatin1Char('0'));
    QCOMPARE(info->GetTestLabel()->text(), QString());
    QCOMPARE(info->GetPortEdit()->width(), fieldsWidth);
    info->GetTestButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(info->GetTestLabel()->text(), QStringLiteral("Connection successful"), kWaitMs);
    info->GetPortEdit()->setText(info->GetPortEdit()->text().chopped(1));
    info->GetTestButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(info->GetTestLabel()->text(), QStringLiteral("Connection successful"), kWaitMs);
    QCOMPARE(SimState()["password"].asString(), std::string("porch-pw"));
    QVERIFY(!SimState()["params"]["TestConn"].isMember("password"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->GetHistory().last(), int(IPSPEAKER_PAGE_ADV));
    IpSpeakerPageAdv *adv = mgr->GetBuiltAdvPage();
    adv->GetPairBox()->setChecked(true);
    QVERIFY(adv->GetCameraCombo()->count() > 0);
    // The model's gains and time servers ("disable" shown in words); a gain set on the page.
    QVERIFY(adv->GetKeepBox()->isChecked() && !adv->GetGainCombo()->isEnabled());
    QCOMPARE(adv->GetGainCombo()->count(), 4);
    QCOMPARE(adv->GetTimeServerCombo()->itemText(0), QStringLiteral("Disable"));
    adv->GetKeepBox()->setChecked(false);
    adv->GetGainCombo()->setCurrentIndex(3);
    adv->GetTimeServerCombo()->SelectByData(QStringLiteral("ntp.local"), -1);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    const Json::Value saved = SimState()["params"]["Save"];
    QCOMPARE(saved["crvId"].asInt(), 0);
    QVERIFY(!saved.isMember("password"));
    QCOMPARE(saved["audioOutGain"].asString(), std::string("7"));
    QCOMPARE(saved["timeServer"].asString(), std::string("ntp.local"));
    QCOMPARE(SimState()["password"].asString(), std::string("porch-pw"));
    int added = 0;
    const Json::Value state = SimState();
    for (const Json::Value &speaker : state["speakers"]) {
        if (speaker["name"].asString() == "Porch speaker") {
            added = speaker["id"].asInt();
            QVERIFY(speaker["pairedCamEnabled"].asBool());
        }
    }
    QVERIFY(added >= 101);
    QTRY_VERIFY_WITH_TIMEOUT(list->IndexOfId(added).isValid(), kWaitMs);

    // Edited: the capability reply takes the record's values as the unchanged ones.
    QVERIFY(list->SelectSpeaker(added));
    list->GetEditButton()->click();
    QPointer<IpSpeakerListEditorWin> window = qobject_cast<IpSpeakerListEditorWin *>(list->GetLastEditor());
    QVERIFY(window);
    mgr = window->GetPageMgr();
    info = mgr->GetBuiltInfoPage();
    QTRY_COMPARE_WITH_TIMEOUT(mgr->GetCapRepliesHandled(), 1, kWaitMs);
    QVERIFY(!mgr->IsDirty());
    QCOMPARE(info->GetPasswordEdit()->text(), QStringLiteral("porch-pw"));
    info->GetNameEdit()->setText(QStringLiteral("Porch speaker B"));
    // Refused by the server: said, the window and the input kept.
    QVERIFY(
        Control(QStringLiteral("/__sim/ipspeaker"), R"({"fail": "Save", "code": 117})")["success"].asBool());
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetLastMessage(), kWaitMs);
    mgr->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    QVERIFY(window && mgr->IsDirty());
    QCOMPARE(info->GetNameEdit()->text(), QStringLiteral("Porch speaker B"));
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->IsDirty(), kWaitMs);
    QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Edit Speaker - Porch speaker B"));
    QTRY_COMPARE_WITH_TIMEOUT(list->IndexOfId(added).data(IPSPK_ROLE_NAME).toString(),
                              QStringLiteral("Porch speaker B"), kWaitMs);
    // A search result of another model: its capabilities come in and the audio settings reset.
    adv = mgr->GetBuiltAdvPage();
    adv->GetKeepBox()->setChecked(false);
    QVERIFY(adv->IsGainListInUse() && !adv->GetGainEdit()->isVisibleTo(adv));
    mgr->SetSeachResult(
        {QStringLiteral("127.0.0.91"), 80, QStringLiteral("Acoustra"), QStringLiteral("AC-4"), QString()});
    QTRY_COMPARE_WITH_TIMEOUT(mgr->GetCapRepliesHandled(), 2, kWaitMs);
    QCOMPARE(info->GetAudioCombo()->count(), 3);
    QCOMPARE(info->GetAudioCombo()->currentData().toInt(), 4);
    QVERIFY(adv->GetKeepBox()->isChecked());
    QVERIFY(!adv->GetPairBox()->isChecked());
    window->close();
}

// A speaker's Save the server refuses: the words its code has, "The operation failed." for a code
// without any; the window stays with the edit.
void tst_IpSpeakerListSim::speakerAddNextWithoutServer()
{
    // On a central host the wizard starts on the server step: a Next without a chosen server is
    // refused in the status line, the table focused for the choice, and no box covers it.
    IpSpeakerListWidget *list = SignInAndOpen("{\"fleet\": true}", "admin", nullptr, Json::Value(), true);
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(SelectEntry("-1"));
    list->GetAddButton()->click();
    QPointer<IpSpeakerAddWizard> wizard = qobject_cast<IpSpeakerAddWizard *>(list->GetLastEditor());
    QVERIFY(wizard);
    QCOMPARE(wizard->GetHistory(), QList<int>{IPSPEAKER_PAGE_SERVER});
    IpSpeakerServerSelectPage *page = wizard->GetPageMgr()->GetBuiltServerPage();
    QVERIFY(page);
    ServerTable *servers = page->GetTable();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking() && servers->rowCount() > 1, kWaitMs);
    QCOMPARE(servers->GetSelectedCrvId(), -1);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->GetHistory(), QList<int>{IPSPEAKER_PAGE_SERVER});
    QCOMPARE(WizardStatus(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    QCOMPARE(ShownReasonField(wizard), static_cast<QWidget *>(servers));
    QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    SaveRefusalShot(wizard, QStringLiteral("ipspeaker-server"));
    QTRY_VERIFY_WITH_TIMEOUT(servers->hasFocus(), kWaitMs);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QVERIFY(!qobject_cast<BorvMsgWidget *>(widget) || !widget->isVisible());
    }
    // Chosen now, the note goes and the same Next goes on to the information step.
    servers->selectRow(1);
    QVERIFY(ShownReason(wizard).isEmpty());
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->GetHistory(), (QList<int>{IPSPEAKER_PAGE_SERVER, IPSPEAKER_PAGE_INFO}));
    wizard->deleteLater();
    QTRY_VERIFY(!wizard);
}

void tst_IpSpeakerListSim::speakerSaveRefusals_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("text");
    QTest::newRow("no right") << 105 << int(StrTable::vtry_common_error_privilege_not_enough);
    QTest::newRow("deleted meanwhile") << 418 << int(StrTable::vtry_common_object_not_exist);
    QTest::newRow("name taken") << 419 << int(StrTable::vtry_common_common_name_repetition);
    QTest::newRow("a code without words") << 117 << int(StrTable::vtry_common_error_system);
}

void tst_IpSpeakerListSim::speakerSaveRefusals()
{
    QFETCH(int, code);
    QFETCH(int, text);
    IpSpeakerListWidget *list = SignInAndOpen();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(SelectEntry("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(list->IndexOfId(46).isValid(), kWaitMs);
    QVERIFY(list->SelectSpeaker(46));
    list->GetEditButton()->click();
    QPointer<IpSpeakerListEditorWin> window = qobject_cast<IpSpeakerListEditorWin *>(list->GetLastEditor());
    QVERIFY(window);
    IpSpeakerPageMgr *mgr = window->GetPageMgr();
    QTRY_COMPARE_WITH_TIMEOUT(mgr->GetCapRepliesHandled(), 1, kWaitMs);
    IpSpeakerPageInfo *info = mgr->GetBuiltInfoPage();
    info->GetNameEdit()->setText(QStringLiteral("Office speaker B"));
    Json::Value fail;
    fail["fail"] = "Save";
    fail["code"] = code;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/ipspeaker"), fail)["success"].asBool());
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetLastMessage(), kWaitMs);
    QCOMPARE(QTextDocumentFragment::fromHtml(mgr->GetLastMessage()->GetMsgLabel()->text()).toPlainText(),
             StrTable::LoadStr(StrTable::StringID(text)));
    mgr->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    QVERIFY(window && mgr->IsDirty());
    QCOMPARE(info->GetNameEdit()->text(), QStringLiteral("Office speaker B"));
    QCOMPARE(list->IndexOfId(46).data(IPSPK_ROLE_NAME).toString(), QStringLiteral("Office speaker"));
    window->close();
}

void tst_IpSpeakerListSim::broadcastTabListsChangesAndDeletes()
{
    QVERIFY(SignInAndOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    auto bcState = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/ipspeaker_broadcast"), Json::Value())["data"];
    };
    m_window->SetCurTab(IpSpeakerWidget::kBroadcastTab);
    IpSpeakerBroadcastWidget *tab = m_window->GetIpSpeakerBroadcastWidget();
    QVERIFY(tab);
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetTaskCount(), 7, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(m_window->GetHelpIndex(), tab->GetHelpIndex());
    // Targets: two speakers; speaker 41 and every speaker of server 3 (four in the fleet); the
    // group "All halls"; a group the host no longer has.
    QCOMPARE(tab->IndexOfId(1).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("2 Speakers"));
    QCOMPARE(tab->IndexOfId(3).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("5 Speakers"));
    QCOMPARE(tab->IndexOfId(2).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("All halls"));
    QCOMPARE(tab->IndexOfId(4).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QString());
    // Every speaker of server 5 alone; server 5's speaker 42 and every speaker of server 3; a
    // schedule to a group.
    QCOMPARE(tab->IndexOfId(5).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("4 Speakers"));
    QCOMPARE(tab->IndexOfId(7).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("5 Speakers"));
    QCOMPARE(tab->IndexOfId(6).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("All halls"));
    QTRY_COMPARE_WITH_TIMEOUT(tab->IndexOfId(1).data(IPSPK_BC_ROLE_AUDIO_PATTERN_NAME).toString(),
                              QStringLiteral("Bell"), kWaitMs);
    QCOMPARE(tab->IndexOfId(4).data(IPSPK_BC_ROLE_AUDIO_PATTERN_NAME).toString(), QString());
    QCOMPARE(tab->GetBroadcastNameList().size(), 7);

    // Disabled and enabled again, the selection kept; the buttons follow the status.
    QVERIFY(tab->SelectTask(1));
    QVERIFY(tab->GetEditButton()->isEnabled() && tab->GetDisableEntry()->isEnabled());
    QVERIFY(!tab->GetEnableEntry()->isEnabled());
    tab->GetDisableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tab->IndexOfId(1).data(IPSPK_BC_ROLE_STATUS).toInt(), 0, kWaitMs);
    QCOMPARE(bcState()["params"]["UpdateStatus"]["ids"].asString(), std::string("1"));
    QCOMPARE(tab->GetSelectedIds(), QList<int>{1});
    QTRY_VERIFY_WITH_TIMEOUT(tab->GetEnableEntry()->isEnabled(), kWaitMs);
    // A refused change unmasks and shows the server's state.
    QVERIFY(Control(QStringLiteral("/__sim/ipspeaker_broadcast"),
                    R"({"fail": "UpdateStatus", "code": 117})")["success"]
                .asBool());
    const int loads = tab->GetLoadCount();
    tab->GetEnableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetLoadCount(), loads + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(tab->IndexOfId(1).data(IPSPK_BC_ROLE_STATUS).toInt(), 0);
    // The refusal is said in the server's words, not only journaled.
    Json::Value refusal;
    refusal["success"] = false;
    refusal["error"]["code"] = 117;
    QVERIFY(tab->GetLastMessage());
    QVERIFY(tab->GetLastMessage()->GetMsgLabel()->text().contains(GetErrorMsg(refusal)));
    tab->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    tab->GetEnableEntry()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tab->IndexOfId(1).data(IPSPK_BC_ROLE_STATUS).toInt(), 1, kWaitMs);

    // A cancelled delete sends nothing; a confirmed one removes the row.
    QVERIFY(tab->SelectTask(4));
    tab->GetDeleteButton()->click();
    QVERIFY(tab->GetLastMessage());
    tab->GetLastMessage()->GetButton(MSG_BTN_NO)->click();
    QVERIFY(!bcState()["calls"].isMember("Delete"));
    // A refused delete is said and keeps the row.
    QVERIFY(
        Control(QStringLiteral("/__sim/ipspeaker_broadcast"), R"({"fail": "Delete", "code": 117})")["success"]
            .asBool());
    tab->GetDeleteButton()->click();
    tab->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        tab->GetLastMessage() && tab->GetLastMessage()->GetMsgLabel()->text().contains(GetErrorMsg(refusal)),
        kWaitMs);
    tab->GetLastMessage()->GetButton(MSG_BTN_OK)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QVERIFY(tab->IndexOfId(4).isValid());
    tab->GetDeleteButton()->click();
    tab->GetLastMessage()->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetTaskCount(), 6, kWaitMs);
    QVERIFY(!tab->IndexOfId(4).isValid());

    // The tab button reloads it, also when it is current.
    const int before = tab->GetLoadCount();
    m_window->SlotUpdateTabContent(0, IpSpeakerWidget::kBroadcastTab);
    QCOMPARE(tab->GetLoadCount(), before + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);

    // The target link of task 3: speaker 41 and server 3's speakers, by name.
    tab->SlotOpenDevicesWin(tab->IndexOfId(3));
    auto *devices = qobject_cast<IpSpeakerDevicesWin *>(tab->GetLastWindow());
    QVERIFY(devices);
    QCOMPARE(devices->GetHeading(), QStringLiteral("Individual speakers"));
    QStringList names;
    for (int row = 0; row < devices->GetModel()->rowCount(); ++row) {
        names << devices->GetModel()->item(row)->text();
    }
    QCOMPARE(names.first(), QStringLiteral("Hall speaker"));
    QCOMPARE(names.size(), 5);
    QVERIFY(names.contains(QStringLiteral("Gate speaker")));
    devices->close();
}

void tst_IpSpeakerListSim::broadcastAddedAndEdited()
{
    QVERIFY(SignInAndOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    auto bcState = [this] {
        return m_sim.Control("GET", QStringLiteral("/__sim/ipspeaker_broadcast"), Json::Value())["data"];
    };
    m_window->SetCurTab(IpSpeakerWidget::kBroadcastTab);
    IpSpeakerBroadcastWidget *tab = m_window->GetIpSpeakerBroadcastWidget();
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetTaskCount(), 7, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    tab->GetAddButton()->click();
    QPointer<IpSpeakerAddBroadcastWizard> wizard =
        qobject_cast<IpSpeakerAddBroadcastWizard *>(tab->GetLastWindow());
    QVERIFY(wizard);
    IpSpeakerBroadcastPageMgr *mgr = wizard->GetPageMgr();
    IpSpeakerBroadcastPageInfo *info = mgr->GetBuiltInfoPage();
    // Masked until the patterns are in; then the first one is chosen.
    QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking() && info->GetPatternCombo()->count() > 0, kWaitMs);
    info->GetNameEdit()->setText(QStringLiteral("Lunch bell"));
    // The chosen pattern previewed on this computer: the host is asked for that pattern's file.
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    thread->SetMsPerSecond(1000);
    const qint64 written = m_device->BytesWritten();
    info->GetPatternCombo()->SelectByData(4, 0);
    BorvImgToggleButton *play = info->GetPlayButton();
    QVERIFY(play->isEnabled());
    play->click();
    QVERIFY(play->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), kWaitMs);
    QCOMPARE(thread->GetRequester(), static_cast<QWidget *>(info));
    // The pattern list answered once more (the tab asks for it on each load, the wizard on
    // opening: their replies come in any order) keeps the preview of a pattern still listed.
    QSignalSpy listed(tab, &IpSpeakerBroadcastWidget::SigAdoPatternUpdateDone);
    tab->UpdateAdoPatternList();
    QTRY_VERIFY_WITH_TIMEOUT(listed.count() >= 1, kWaitMs);
    QCOMPARE(info->GetPatternCombo()->currentData().toInt(), 4);
    QVERIFY(play->isChecked());
    QCOMPARE(thread->GetRequester(), static_cast<QWidget *>(info));
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/plays"))["data"]["plays"].size() >= 1u,
                             kWaitMs);
    const Json::Value plays = m_sim.Control("GET", QStringLiteral("/__sim/audio_pattern/plays"))["data"]["plays"];
    QCOMPARE(plays[plays.size() - 1]["id"].asInt(), 4);
    QCOMPARE(QString::fromStdString(plays[plays.size() - 1]["fileName"].asString()), thread->GetPatternInfo().fileName);
    QVERIFY(thread->GetPatternInfo().length >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_device->BytesWritten() > written, kWaitMs);
    // Another pattern ends the preview.
    info->GetPatternCombo()->setCurrentIndex(info->GetPatternCombo()->currentIndex() == 0 ? 1 : 0);
    QVERIFY(!play->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), kWaitMs);
    info->GetPatternCombo()->SelectByData(4, 0);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->GetHistory().last(), int(IPSPEAKER_BROADCAST_PAGE_SETTING));
    // Weekly: every day at first; no day at all keeps the days chosen; Monday alone.
    IpSpeakerBroadcastPageSetting *setting = mgr->GetBuiltSettingPage();
    // Once, at a date past what the server's count holds: Next stays, the date marked.
    setting->GetDateField()->SetDate(QDate(2200, 1, 1));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->GetHistory().last(), int(IPSPEAKER_BROADCAST_PAGE_SETTING));
    QVERIFY(!setting->GetDateField()->IsLegal());
    setting->GetModeCombo()->SelectByData(1, 0);
    QVERIFY(setting->GetDateField()->IsLegal());
    QCOMPARE(setting->GetDaysField()->GetSelectWeeklyDaysFlags(), 127);
    setting->GetDaysField()->SetSelectWeeklyDaysFlags(0);
    QCOMPARE(setting->GetDaysField()->GetSelectWeeklyDaysFlags(), 127);
    setting->GetDaysField()->SetSelectWeeklyDaysFlags(2);
    setting->GetHourField()->SelectByData(12 * 3600, -1);
    setting->GetMinuteField()->SelectByData(5 * 60, -1);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->GetHistory().last(), int(IPSPEAKER_BROADCAST_PAGE_DEVICE));
    IpSpeakerBroadcastPageDevice *device = mgr->GetBuiltDevicePage();
    QVERIFY(device->GetCheckItem(43) && device->GetAllSpeakersItem(3));
    // Each server with speakers has its named row, the host's too.
    QStringList servers;
    for (int row = 0; row < device->GetModel()->rowCount(); ++row) {
        if (IsGroupItem(device->GetModel()->index(row, 0))) {
            servers << device->GetModel()->index(row, 0).data().toString();
        }
    }
    QCOMPARE(servers.first(), QStringLiteral("Local Host"));
    QVERIFY(servers.contains(QStringLiteral("Lobby NVR")));
    device->GetCheckItem(43)->setData(true, Qt::DisplayRole);
    device->GetAllSpeakersItem(3)->setData(true, Qt::DisplayRole);
    device->SlotUpdateChecked(device->GetAllSpeakersItem(3)->index());
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    const Json::Value sent = bcState()["params"]["Save"]["ipSpeakerBroadcast"];
    QCOMPARE(sent["name"].asString(), std::string("Lunch bell"));
    QCOMPARE(sent["status"].asInt(), 1);
    QCOMPARE(sent["weekly_day"].asInt(), 2);
    QCOMPARE(sent["weekly_time"].asString(), std::string("12:05"));
    QCOMPARE(sent["device_ids"].asString(), std::string("43"));
    QCOMPARE(sent["all_device_crv_ids"].asString(), std::string("3"));
    QTRY_COMPARE_WITH_TIMEOUT(tab->GetTaskCount(), 8, kWaitMs);
    // The server gave the new task the next free id.
    const int created = bcState()["tasks"][7]["id"].asInt();
    QCOMPARE(created, 8);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->IsMasking(), kWaitMs);
    QCOMPARE(tab->IndexOfId(created).data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("5 Speakers"));

    // Edited: opened unchanged; another task's name refused and named; saved and retitled.
    QVERIFY(tab->SelectTask(created));
    tab->GetEditButton()->click();
    QPointer<IpSpeakerBroadcastEditorWin> editor =
        qobject_cast<IpSpeakerBroadcastEditorWin *>(tab->GetLastWindow());
    QVERIFY(editor);
    mgr = editor->GetPageMgr();
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QVERIFY(!mgr->IsDirty());
    QCOMPARE(mgr->GetBuiltInfoPage()->GetPatternCombo()->currentData().toInt(), 4);
    QVERIFY(mgr->GetBuiltDevicePage()->GetAllSpeakersItem(3)->data(Qt::DisplayRole).toBool());
    QVERIFY(mgr->GetBuiltDevicePage()->GetCheckItem(43)->data(Qt::DisplayRole).toBool());
    QVERIFY(mgr->GetBuiltDevicePage()->IsServerFilterInstalled(3));
    mgr->GetBuiltInfoPage()->GetNameEdit()->setText(QStringLiteral("Morning chime"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(!mgr->IsLegal());
    // The same name in another case is another name.
    mgr->GetBuiltInfoPage()->GetNameEdit()->setText(QStringLiteral("MORNING CHIME"));
    mgr->GetBuiltInfoPage()->ValidateLineEdit();
    QVERIFY(mgr->GetBuiltInfoPage()->IsLegal());
    QVERIFY(!bcState()["calls"].isMember("Save") || bcState()["calls"]["Save"].asInt() == 1);
    mgr->GetBuiltInfoPage()->GetNameEdit()->setText(QStringLiteral("Lunch chime"));
    mgr->GetBuiltSettingPage()->GetTimesEdit()->setText(QStringLiteral("3"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->IsDirty(), kWaitMs);
    QCOMPARE(editor->GetHeader()->GetTitle(), QStringLiteral("Edit Broadcast - Lunch chime"));
    const Json::Value saved = bcState()["tasks"][7];
    QCOMPARE(saved["name"].asString(), std::string("Lunch chime"));
    QCOMPARE(saved["times"].asInt(), 3);
    QCOMPARE(saved["id"].asInt(), created);
    QTRY_COMPARE_WITH_TIMEOUT(tab->IndexOfId(created).data(IPSPK_BC_ROLE_NAME).toString(),
                              QStringLiteral("Lunch chime"), kWaitMs);
    // A preview ends with the window that plays it.
    IpSpeakerBroadcastPageInfo *shown = mgr->GetBuiltInfoPage();
    shown->GetPlayButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), kWaitMs);
    QCOMPARE(thread->GetRequester(), static_cast<QWidget *>(shown));
    editor->close();
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), kWaitMs);
}
