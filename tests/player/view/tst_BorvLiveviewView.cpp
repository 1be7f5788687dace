// The live view cell: which items it can play and the mask it shows when it cannot, the key of
// its item and the keys whose status it takes (per view type), the status it passes on (the echo
// of saved audio settings, speaker and point-of-sale statuses), talk-back failure messages from
// a fake audio control, and alerting: the alerting set (ports ignored), the alert frame with
// blink phases and frame setting, the analytics watch that flag 4 of the detect types turns on
// and off, and the alarm signals of the client-side analytics, also raised by the real detector
// of the cell's settings analysing the frames the cell shows.

#include <QtTest>

#include <memory>

#include "core/TextBitwiseUtil.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvBaseAudioOut.h"
#include "player/BorvFocusWidget.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/AlertIndicator.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/RecordIndicator.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutChnConf.h"
#include "tests/common/KitTestEnv.h"
#include "tests/player/DetectorScene.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"


namespace tst_BorvLiveviewView_ {

// A talk-back control whose states the test sets.
class FakeAudioOut : public BorvBaseAudioOut
{
    Q_OBJECT
public:
    // The parent passed in by the factory owns the control through the QObject tree, so the tests
    // hold it only in a guarded pointer and never delete it.
    explicit FakeAudioOut(QObject *parent) : BorvBaseAudioOut(parent) {}
    void StopAndReset() override { ++stops; }
    void SetInfo(const sMediaInfo &, BorvOsdPanel *) override {}
    void SetInfoAndStartTalk(sMediaInfo &, QWidget *) override {}
    void ChangeInfo(sMediaInfo &) override {}
    void StopPlaying() override {}
    void DoAudioPulse(int) override {}
    void SetSrcMic(bool) override {}
    void QueryAudioPattern() override {}
    int GetAdoOutState() const override { return outState; }
    int GetAdoDevState() const override { return devState; }
    // Both states are stored before the signal goes out, because a slot reading GetAdoOutState or
    // GetAdoDevState during the emit must already see the new values. The previous state is not
    // kept here; it travels only as the signal's argument.
    void Report(int out, int dev, int previous)
    {
        outState = out;
        devState = dev;
        emit SigAudioDeviceStateChanged(previous);
    }
    int outState = 0;
    int devState = 0;
    int stops = 0;
};

// The view is created without a parent, so the returned pointer is its sole owner and the cell
// ends with the test. The type stays an int so that data rows can hold it directly. A type whose
// view is of another class would give an empty pointer, since the cast is checked at run time.
std::unique_ptr<BorvLiveviewView> Cell(int type)
{
    return std::unique_ptr<BorvLiveviewView>(
        qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(static_cast<VIEW_TYPE>(type), nullptr)));
}

// Server 3: camera 11, own item id 21, speaker 31.
LayoutChnConf Channel(int itemType, bool paired)
{
    LayoutChnConf channel;
    channel.itemType = static_cast<LAYOUT_ITEM_TYPE>(itemType);
    channel.serverId = 3;
    channel.cameraId = 11;
    channel.lvInfo.itemId = 21;
    channel.lvInfo.speakerId = 31;
    channel.lvInfo.speakerHasCamera = paired;
    channel.name = QStringLiteral("Lobby");
    return channel;
}

ItemIdentifier Key(int type, int id, int server)
{
    return ItemIdentifier(static_cast<LAYOUT_ITEM_TYPE>(type), id, server);
}

// The text starts as zeros and SetFlags changes it in place. Every flag text in these tests is
// made here with the same length of 80, so whole texts can be compared: Flags({4, 7}) and
// Flags({7}) differ only at flag 4.
QString Flags(QList<int> set)
{
    QString text = TextBitwiseUtil::GetAllZeroText(80);
    TextBitwiseUtil::SetFlags(text, set);
    return text;
}

}  // namespace tst_BorvLiveviewView_

using namespace tst_BorvLiveviewView_;

// Each test makes its own cell, while the dialog, the audio factory and the stores are shared by
// the whole run. A test that depends on shared state therefore sets it itself or relies on init()
// to clear it.
class TestBorvLiveviewView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void playable_data();
    void playable();
    void keys_data();
    void keys();
    void unplayableMasks_data();
    void unplayableMasks();
    void statusOutsideSetIgnored();
    void savedAudioEcho();
    void speakerRecordIndicator_data();
    void speakerRecordIndicator();
    void posStatusReachesOverlay();
    void deviceMessages_data();
    void deviceMessages();
    void alertingIgnoresPorts();
    void frameFollowsAlertAndBlink();
    void analyticsWatchFollowsFlag4();
    void analyticsAlarmSignals();
    void analyticsAlarmNeedsCamera();
    void analyticsAlarmFromFrames();

private:
    // Parent of the message boxes: the tests find and count them among its children.
    std::unique_ptr<MainDialogBase> m_dialog;
    // Set by the factory at each creation. It turns null by itself when the control is destroyed
    // along with its parent, so a control of an earlier cell cannot be mistaken for a live one.
    QPointer<FakeAudioOut> m_lastAudio;
};

void TestBorvLiveviewView::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // Qt can copy an argument type into a queued call or a signal spy only once the type is
    // registered.
    qRegisterMetaType<ItemIdentifier>("ItemIdentifier");
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog.reset(new MainDialogBase());
    // The factory replaces the real audio output with the fake for every cell made afterwards. It
    // captures this test object, so it has to be removed before the object goes; cleanupTestCase()
    // does that.
    BorvBaseAudioOut::SetFactory([this](QObject *parent, bool) {
        m_lastAudio = new FakeAudioOut(parent);
        return m_lastAudio.data();
    });
}

void TestBorvLiveviewView::cleanupTestCase()
{
    // Removed first, since the stored lambda writes to m_lastAudio of this object.
    BorvBaseAudioOut::SetFactory(nullptr);
    // The dialog goes before the settings manager, the reverse of the order in which they were
    // made.
    m_dialog.reset();
    UserSettingMgr::FreeInstance();
}

// Qt Test calls this before each data row as well as before each plain test, so deviceMessages()
// can count the boxes from zero. They are deleted directly, because a box waiting for a deferred
// delete would still be found as a child.
void TestBorvLiveviewView::init()
{
    for (BorvMsgWidget *box : m_dialog->findChildren<BorvMsgWidget *>()) {
        delete box;
    }
}

void TestBorvLiveviewView::playable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("camera");
    QTest::addColumn<bool>("paired");
    QTest::addColumn<int>("speaker");
    QTest::addColumn<bool>("playable");
    // The camera rows change one thing at a time: the first is playable, the second takes only the
    // channel away, the third changes only the item type.
    QTest::newRow("camera") << 2 << true << 0 << 11 << false << 0 << true;
    QTest::newRow("camera without channel") << 2 << false << 0 << 11 << false << 0 << false;
    QTest::newRow("unsupported item") << 2 << true << 4 << 11 << false << 0 << false;
    // This row and the next differ only in the channel: with one, the missing camera makes the
    // item unplayable; without one, the same item is playable.
    QTest::newRow("pos without camera") << 7 << true << 5 << 0 << false << 0 << false;
    QTest::newRow("pos without channel") << 7 << false << 5 << 0 << false << 0 << true;
    QTest::newRow("speaker alone") << 8 << true << 8 << 0 << false << 31 << true;
    // Camera 11 is of no use here: it is not paired and the speaker id is 0, so there is nothing
    // to play.
    QTest::newRow("speaker, camera not paired") << 8 << true << 8 << 11 << false << 0 << false;
    // The two group rows differ only in the pairing. Both have speaker id 0, so it is the paired
    // camera that makes a group playable.
    QTest::newRow("group without paired camera") << 9 << true << 9 << 11 << false << 0 << false;
    QTest::newRow("group with paired camera") << 9 << true << 9 << 11 << true << 0 << true;
    QTest::newRow("group preview") << 21 << false << 9 << 11 << false << 0 << false;
    QTest::newRow("speaker preview") << 20 << false << 8 << 0 << false << 31 << true;
    // Playable with camera id 0 and no channel, unlike the camera row without a channel above,
    // which has another view type.
    QTest::newRow("camera preview") << 11 << false << 0 << 0 << false << 0 << true;
}

void TestBorvLiveviewView::playable()
{
    QFETCH(int, type);
    QFETCH(bool, channel);
    QFETCH(int, itemType);
    QFETCH(int, camera);
    QFETCH(bool, paired);
    QFETCH(int, speaker);
    QFETCH(bool, playable);
    std::unique_ptr<BorvLiveviewView> cell = Cell(type);
    LayoutChnConf conf = Channel(itemType, paired);
    conf.cameraId = camera;
    conf.lvInfo.speakerId = speaker;
    // Without a channel (preview windows) the cell keeps the description it was given last.
    cell->SetChannelConf(&conf);
    if (!channel) {
        cell->SetChannelConf(nullptr);
    }
    QCOMPARE(cell->IsItemPlayable(), playable);
}

// The ids come from Channel(): a camera is keyed by 11, a point of sale or a group by its own item
// id 21, a speaker by 31, all on server 3. The updates column lists the keys whose status the cell
// accepts, which may be more or fewer than its own key.
void TestBorvLiveviewView::keys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<bool>("paired");
    QTest::addColumn<ItemIdentifier>("key");
    QTest::addColumn<QList<ItemIdentifier>>("updates");
    QTest::newRow("camera") << 2 << 0 << false << Key(0, 11, 3) << QList<ItemIdentifier>{Key(0, 11, 3)};
    // The camera's key belongs to the set even though the channel is not marked as paired; pairing
    // matters for the speaker rows below.
    QTest::newRow("pos") << 7 << 5 << false << Key(5, 21, 3) << QList<ItemIdentifier>{Key(5, 21, 3), Key(0, 11, 3)};
    QTest::newRow("speaker paired") << 8 << 8 << true << Key(8, 31, 3)
                                    << QList<ItemIdentifier>{Key(0, 11, 3), Key(8, 31, 3)};
    QTest::newRow("speaker alone") << 8 << 8 << false << Key(8, 31, 3) << QList<ItemIdentifier>{Key(8, 31, 3)};
    // The group still has a key of its own, but without a paired camera it takes no status at all.
    QTest::newRow("group not paired") << 9 << 9 << false << Key(9, 21, 3) << QList<ItemIdentifier>{};
    QTest::newRow("preview") << 11 << 0 << false << Key(0, 11, 3) << QList<ItemIdentifier>{Key(0, 11, 3)};
}

void TestBorvLiveviewView::keys()
{
    QFETCH(int, type);
    QFETCH(int, itemType);
    QFETCH(bool, paired);
    QFETCH(ItemIdentifier, key);
    QFETCH(QList<ItemIdentifier>, updates);
    std::unique_ptr<BorvLiveviewView> cell = Cell(type);
    LayoutChnConf conf = Channel(itemType, paired);
    cell->SetChannelConf(&conf);
    QCOMPARE(cell->GetItemIdentifier(), key);
    // Compared as sets, so the order in which a row lists its keys does not matter.
    const QSet<ItemIdentifier> expected(updates.begin(), updates.end());
    QCOMPARE(cell->GetUpdateItemSet(), expected);
}

void TestBorvLiveviewView::unplayableMasks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("mask");
    // The group and the unsupported item keep camera 11 from Channel(). They are refused for the
    // missing pairing and for the item type, not for a missing camera.
    QTest::newRow("group without camera") << 9 << 9 << int(MASK_SPEAKER_GROUP);
    QTest::newRow("pos without camera") << 7 << 5 << int(MASK_POS_NORMAL);
    QTest::newRow("unsupported item") << 2 << 4 << int(MASK_UNSUPPORTED_ITEM);
}

void TestBorvLiveviewView::unplayableMasks()
{
    QFETCH(int, type);
    QFETCH(int, itemType);
    QFETCH(int, mask);
    std::unique_ptr<BorvLiveviewView> cell = Cell(type);
    LayoutChnConf conf = Channel(itemType, false);
    // Channel() fills in camera 11, which has to be cleared to get the mask of the row without a
    // camera.
    if (itemType == LAYOUT_ITEM_POS) {
        conf.cameraId = 0;
    }
    cell->SetChannelConf(&conf);
    // A refused play returns false and must also leave the player stopped, with the mask that
    // tells the reason.
    QVERIFY(!cell->PlayVideo(conf));
    QCOMPARE(int(cell->GetPlayer()->GetMaskHintType()), mask);
    QCOMPARE(cell->GetPlayer()->GetPlayerStatus(), PLAYER_STATUS_STOP);
    // A transaction cell shows its device's text even without a camera.
    QCOMPARE(cell->GetPlayer()->GetTransOsdRegion()->IsTransEnabled(), itemType == LAYOUT_ITEM_POS);
}

void TestBorvLiveviewView::statusOutsideSetIgnored()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(2);
    LayoutChnConf conf = Channel(0, false);
    cell->SetChannelConf(&conf);
    // Same type and server as the cell's item; only the camera id differs, 12 instead of 11.
    CameraStatusInfo other(Key(0, 12, 3));
    other.connStatus = 3;
    cell->UpdateCamStatus(other);
    // The value -2 is what the cell reports as long as it has accepted no status.
    QCOMPARE(cell->GetLatestCameraStatus(), -2);
    // isHidden() reads the widget's own flag. isVisible() would be false in any case, because the
    // cell is never shown.
    QVERIFY(cell->GetRecordIndicator()->isHidden());
    // The same status 3 under the cell's own key now gets through, which shows that the key alone
    // decided above.
    CameraStatusInfo own(Key(0, 11, 3));
    own.connStatus = 3;
    cell->UpdateCamStatus(own);
    QCOMPARE(cell->GetLatestCameraStatus(), 3);
    QVERIFY(!cell->GetRecordIndicator()->isHidden());
    QCOMPARE(cell->GetRecordIndicator()->GetRecordType(), int(RecordIndicator::kManualRecording));
}

void TestBorvLiveviewView::savedAudioEcho()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(2);
    LayoutChnConf conf = Channel(0, false);
    cell->SetChannelConf(&conf);
    BorvPlayer *player = cell->GetPlayer();
    player->SlotSetAudio(false, 30);
    // Each save notes the player's current pair of mute and volume as one whose echo is still to
    // come. After the two saves the list holds 30 and then 60.
    emit cell->GetOsdPanel()->SigAudioSaved();
    player->SlotSetAudio(false, 60);
    emit cell->GetOsdPanel()->SigAudioSaved();
    // The echo of the first save arrives after the second: the player keeps 60.
    CameraStatusInfo echo(Key(0, 11, 3));
    echo.connStatus = 1;
    echo.mute = false;
    echo.volume = 30;
    cell->UpdateCamStatus(echo);
    QCOMPARE(player->GetAudioVolume(), 60);
    // The echo of 30 matched the first noted pair and was removed from the list without touching
    // the player. The pair with 60 still waits.
    QCOMPARE(cell->GetSavedAudioSettings(), (QList<QPair<bool, int>>{qMakePair(false, 60)}));
    // A volume set elsewhere (not saved here) is taken.
    echo.volume = 45;
    cell->UpdateCamStatus(echo);
    QCOMPARE(player->GetAudioVolume(), 45);
    // 45 matched no noted pair, so it was applied and the list kept its one entry, 60.
    QCOMPARE(cell->GetSavedAudioSettings().size(), 1);
    cell->StopVideo();
    // Stopping drops the pairs still waiting, so they cannot swallow a status that comes after a
    // later play.
    QVERIFY(cell->GetSavedAudioSettings().isEmpty());
}

void TestBorvLiveviewView::speakerRecordIndicator_data()
{
    QTest::addColumn<bool>("paired");
    QTest::addColumn<int>("speakerStatus");
    QTest::addColumn<int>("camStatus");
    QTest::addColumn<int>("itemStatus");
    QTest::addColumn<bool>("shown");
    // speakerStatus -1: the speaker is not in the source list.
    QTest::newRow("paired, speaker and camera normal") << true << 0 << 1 << 1 << true;
    QTest::newRow("paired, speaker unknown") << true << -1 << 1 << 1 << false;
    QTest::newRow("paired, speaker disconnected") << true << 2 << 1 << 1 << false;
    QTest::newRow("paired, camera without status") << true << 0 << 0 << 1 << false;
    QTest::newRow("paired, camera deleted") << true << 0 << 1 << 2 << false;
    // The same statuses as in the first row; the missing pairing alone keeps the indicator hidden.
    QTest::newRow("not paired") << false << 0 << 1 << 1 << false;
}

void TestBorvLiveviewView::speakerRecordIndicator()
{
    QFETCH(bool, paired);
    QFETCH(int, speakerStatus);
    QFETCH(int, camStatus);
    QFETCH(int, itemStatus);
    QFETCH(bool, shown);
    // Speaker 31 of recording server 3.
    Json::Value speakers(Json::objectValue);
    // For -1 the array stays empty but is still sent. The source list outlives the rows, and the
    // speaker of the row before has to disappear from it.
    speakers["ipSpeakers"] = Json::Value(Json::arrayValue);
    if (speakerStatus >= 0) {
        Json::Value speaker;
        // The speaker's id in the list is 131, while the cell knows it as 31 on server 3. The
        // lookup has to go through the owner and the id on the recording server; comparing 31 with
        // 131 would find nothing.
        speaker["id"] = 131;
        speaker["ownerCrvId"] = 3;
        speaker["idOnRecServer"] = 31;
        speaker["status"] = speakerStatus;
        speakers["ipSpeakers"].append(speaker);
    }
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(speakers, true);
    std::unique_ptr<BorvLiveviewView> cell = Cell(8);
    LayoutChnConf conf = Channel(8, paired);
    conf.lvInfo.status = itemStatus;
    cell->SetChannelConf(&conf);
    // The player is given its item directly, so the indicator can be checked without a play.
    cell->GetPlayer()->SetMediaInfo(conf);
    // The speaker's own status when unpaired, its paired camera's when paired.
    CameraStatusInfo status(paired ? Key(0, 11, 3) : Key(8, 31, 3));
    status.connStatus = camStatus;
    cell->UpdateCamStatus(status);
    QCOMPARE(!cell->GetRecordIndicator()->isHidden(), shown);
    if (shown) {
        QCOMPARE(cell->GetRecordIndicator()->GetRecordType(), int(RecordIndicator::kConnected));
    }
}

void TestBorvLiveviewView::posStatusReachesOverlay()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(7);
    LayoutChnConf conf = Channel(5, false);
    cell->SetChannelConf(&conf);
    // Keyed by the item's own id 21, not by camera 11. A point-of-sale status goes to the text
    // overlay and leaves the record indicator hidden.
    CameraStatusInfo status(Key(5, 21, 3));
    status.posStatus = 0;
    cell->UpdateCamStatus(status);
    QCOMPARE(cell->GetPlayer()->GetTransOsdRegion()->GetPosStatus(), 0);
    QVERIFY(cell->GetRecordIndicator()->isHidden());
}

void TestBorvLiveviewView::deviceMessages_data()
{
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("outState");
    QTest::addColumn<int>("devState");
    QTest::addColumn<int>("previous");
    QTest::addColumn<QString>("text");
    QTest::newRow("occupied") << 0 << 1 << 1 << 0
                              << QStringLiteral("The camera audio output function is in use, please try again later.");
    // This row and the next report the same device state 2. Here the output state is 2 and the
    // user is told; in the next it is 0 and no box may appear.
    QTest::newRow("no microphone, talking") << 0 << 2 << 2 << 0
                                            << QStringLiteral("Please check that your microphone is plugged in correctly.");
    QTest::newRow("no microphone, idle") << 0 << 0 << 2 << 1 << QString();
    // Only a part of the message is given, which is enough because the test looks for the text
    // inside the label.
    QTest::newRow("group device error") << 9 << 1 << 3 << 0 << QStringLiteral("speakers in your");
    QTest::newRow("normal") << 0 << 1 << 0 << 0 << QString();
}

void TestBorvLiveviewView::deviceMessages()
{
    QFETCH(int, itemType);
    QFETCH(int, outState);
    QFETCH(int, devState);
    QFETCH(int, previous);
    QFETCH(QString, text);
    // Item type 9 gets the group's view type, which has the same number here; the other rows use
    // the plain camera cell.
    std::unique_ptr<BorvLiveviewView> cell = Cell(itemType == 9 ? 9 : 2);
    LayoutChnConf conf = Channel(itemType, itemType == 9);
    cell->SetChannelConf(&conf);
    // The play makes the item's control; a group with a paired camera plays nothing here.
    conf.cameraId = 0;
    cell->PlayVideo(conf);
    QVERIFY(m_lastAudio);
    // Proves that the control just made is the one this cell uses, so the report below reaches the
    // right cell.
    QCOMPARE(cell->GetAudioOut(), m_lastAudio.data());
    // The signal is handled within this call, so a box, if there is one, exists as soon as it
    // returns.
    m_lastAudio->Report(outState, devState, previous);
    const QList<BorvMsgWidget *> boxes = m_dialog->findChildren<BorvMsgWidget *>();
    if (text.isEmpty()) {
        QCOMPARE(boxes.size(), 0);
    } else {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first()->GetMsgLabel()->text().contains(text), qPrintable(boxes.first()->GetMsgLabel()->text()));
    }
    cell->StopVideo();
}

void TestBorvLiveviewView::alertingIgnoresPorts()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(2);
    LayoutChnConf conf = Channel(0, false);
    cell->SetChannelConf(&conf);
    ItemIdentifier withPort = Key(0, 11, 3);
    // The alarm names a port of the camera, while the cell's own key has none; they must match all
    // the same.
    withPort.SetDIPortIdx(2);
    // The result holds the given items that concern this cell: camera 11 with its port is kept,
    // camera 12 is left out.
    const QSet<ItemIdentifier> result = cell->UpdateItemAlerting({withPort, Key(0, 12, 3)});
    QCOMPARE(result, QSet<ItemIdentifier>{withPort});
    QVERIFY(cell->GetAlertIndicator()->IsAlerting());
    // An empty set ends the alerting; there is no separate call for it.
    QVERIFY(cell->UpdateItemAlerting({}).isEmpty());
    QVERIFY(!cell->GetAlertIndicator()->IsAlerting());
}

void TestBorvLiveviewView::frameFollowsAlertAndBlink()
{
    // A real parent is needed here because the frame is placed in the cell's parent, beside the
    // cell and not inside it. The parent owns the cell, hence the plain pointer below.
    QWidget layout;
    auto *cell = qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, &layout));
    LayoutChnConf conf = Channel(0, false);
    cell->SetChannelConf(&conf);
    BorvFocusWidget *frame = cell->GetAlertFrame();
    QCOMPARE(frame->parentWidget(), &layout);
    QCOMPARE(frame->GetFocusType(), FOCUS_TYPE_ALERT);
    AlertIndicator *indicator = cell->GetAlertIndicator();
    // Detection configured and playing, as after the live view's detect types and a play.
    indicator->SetStatus(true, true, false, false);
    cell->UpdateItemAlerting({Key(0, 11, 3)});
    // The first argument is the blink phase, the second says whether the caller wants frames. The
    // frame depends on the second and on the alert, the picture on the first.
    cell->SetItemAlertPaintable(true, true);
    // The wish is checked instead of the visibility, because the layout is never shown and its
    // children would count as invisible throughout.
    QVERIFY(frame->GetVisibleWish());
    // The dark blink phase: the picture goes, the frame stays.
    cell->SetItemAlertPaintable(false, true);
    QVERIFY(!indicator->IsPaintable());
    QVERIFY(frame->GetVisibleWish());
    // Frames not wanted by the caller.
    cell->SetItemAlertPaintable(true, false);
    QVERIFY(!frame->GetVisibleWish());
    // The alert ends: the frame follows the indicator at once.
    cell->SetItemAlertPaintable(true, true);
    cell->UpdateItemAlerting({});
    QVERIFY(!frame->GetVisibleWish());
    // Stopping hides the indicator, and with it the frame.
    cell->UpdateItemAlerting({Key(0, 11, 3)});
    QVERIFY(frame->GetVisibleWish());
    cell->StopVideo();
    QVERIFY(!frame->GetVisibleWish());
    QVERIFY(indicator->isHidden());
    // The frame is not the cell's child but goes with it.
    QPointer<BorvFocusWidget> guard(frame);
    delete cell;
    // No event loop runs here, so a deferred delete has to be carried out by hand before the guard
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

void TestBorvLiveviewView::analyticsWatchFollowsFlag4()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(2);
    LayoutChnConf conf = Channel(0, false);
    // The watch needs settings with an analytics type. They come from the channel, since the
    // updates below pass an empty ImageAnalysisInfo.
    conf.imageAnalysis.analyticsType = 1;
    cell->SetChannelConf(&conf);
    cell->UpdateAlertDetectType({{Key(0, 11, 3), Flags({4})}}, ImageAnalysisInfo());
    QVERIFY(cell->IsWatchingAnalysis());
    QVERIFY(cell->GetAlertIndicator()->IsAlertDetecting());
    QCOMPARE(cell->GetAlertDetectType(), Flags({4}));
    // Flag 2 keeps the alert detection on but is not a client-side analysis, so only the watch
    // ends.
    cell->UpdateAlertDetectType({{Key(0, 11, 3), Flags({2})}}, ImageAnalysisInfo());
    QVERIFY(!cell->IsWatchingAnalysis());
    QVERIFY(cell->GetAlertIndicator()->IsAlertDetecting());
    // Another camera's types: not detecting, not watching.
    cell->UpdateAlertDetectType({{Key(0, 12, 3), Flags({4})}}, ImageAnalysisInfo());
    QVERIFY(!cell->IsWatchingAnalysis());
    QVERIFY(!cell->GetAlertIndicator()->IsAlertDetecting());
    QVERIFY(cell->GetAlertDetectType().isEmpty());
}

void TestBorvLiveviewView::analyticsAlarmSignals()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(2);
    LayoutChnConf conf = Channel(0, false);
    cell->SetChannelConf(&conf);
    // Flag 7 is there to show that the end of an analytics alarm takes away flag 4 alone.
    cell->UpdateAlertDetectType({{Key(0, 11, 3), Flags({4, 7})}}, ImageAnalysisInfo());
    QSignalSpy trigger(cell.get(), &BorvLiveviewView::SigAnalyticsTrigger);
    QSignalSpy alert(cell.get(), &BorvLiveviewView::SigAnlysAlert);
    ImageAnalysisInfo info;
    info.analyticsType = 1;
    sDetectResult alarm;
    // One object rectangle is what makes this result an alarm; the quiet one below has none.
    alarm.objectRects.push_back(QRect(1, 1, 5, 5));
    const sDetectResult quiet;
    BorvVideoOutWidget *videoOut = cell->GetPlayer()->GetVoWidget();
    // Four results, two changes. The first alarm sends the trigger and an alert with flags 4 and
    // 7, the second alarm sends nothing, the first quiet result sends an alert with flag 7 only,
    // and the second sends nothing. That gives one trigger and two alerts.
    emit videoOut->SigAnalysisResultUpdated(info, alarm);
    emit videoOut->SigAnalysisResultUpdated(info, alarm);
    emit videoOut->SigAnalysisResultUpdated(info, quiet);
    emit videoOut->SigAnalysisResultUpdated(info, quiet);
    QCOMPARE(trigger.size(), 1);
    QCOMPARE(trigger.first().at(0).toInt(), 3);
    QCOMPARE(trigger.first().at(1).toInt(), 11);
    QCOMPARE(alert.size(), 2);
    QCOMPARE(alert.at(0).at(1).toString(), Flags({4, 7}));
    QCOMPARE(alert.at(1).at(1).toString(), Flags({7}));
    // Only the text sent with the signal loses flag 4; the configured types stay as they were.
    QCOMPARE(cell->GetAlertDetectType(), Flags({4, 7}));
    // A result without an analytics type is not an alarm.
    info.analyticsType = 0;
    emit videoOut->SigAnalysisResultUpdated(info, alarm);
    // The cell was quiet before this result, so a real alarm would have counted as a change and
    // made a third alert.
    QCOMPARE(alert.size(), 2);
}

void TestBorvLiveviewView::analyticsAlarmNeedsCamera()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(2);
    LayoutChnConf conf = Channel(0, false);
    conf.cameraId = 0;
    cell->SetChannelConf(&conf);
    QSignalSpy alert(cell.get(), &BorvLiveviewView::SigAnlysAlert);
    ImageAnalysisInfo info;
    info.analyticsType = 1;
    sDetectResult alarm;
    alarm.objectRects.push_back(QRect(1, 1, 5, 5));
    // The slot is called directly, so that the missing camera and not a missing watch is what
    // holds the alert back.
    cell->SlotUpdateAnlysAlerting(info, alarm);
    QCOMPARE(alert.size(), 0);
}

void TestBorvLiveviewView::analyticsAlarmFromFrames()
{
    // The cell's own settings, watched once flag 4 is on: a virtual fence on the panel's default
    // line, both directions. A square crossing it in the frames the cell shows alarms once.
    BorvImgProcThreadPool::CreateInstance(2);
    std::unique_ptr<BorvLiveviewView> cell = Cell(2);
    LayoutChnConf conf = Channel(0, false);
    conf.imageAnalysis.analyticsType = 8;
    conf.imageAnalysis.analyticsDirection = 1;
    conf.imageAnalysis.analyticsRegion = QStringLiteral("2500,5000,7500,5000,");
    conf.imageAnalysis.interval = 1;
    cell->SetChannelConf(&conf);
    cell->UpdateAlertDetectType({{Key(0, 11, 3), Flags({4})}}, ImageAnalysisInfo());
    QVERIFY(cell->IsWatchingAnalysis());
    QSignalSpy trigger(cell.get(), &BorvLiveviewView::SigAnalyticsTrigger);
    QSignalSpy alert(cell.get(), &BorvLiveviewView::SigAnlysAlert);
    BorvVideoOutWidget *videoOut = cell->GetPlayer()->GetVoWidget();
    int results = 0;
    connect(videoOut, &BorvVideoOutWidget::SigAnalysisResultUpdated, this, [&results]() { ++results; });
    // Four null points come first, and no alert may come during them. The check for i < 4 in the
    // loop counts on exactly this number. The square then moves at x 160 from y 200 up to y 40,
    // passing the middle height of 120 in a picture of 320 by 240.
    QList<QPoint> path{QPoint(), QPoint(), QPoint(), QPoint()};
    path += DetectorScene::Line(QPoint(160, 200), QPoint(160, 40), 16);
    for (int i = 0; i < path.size(); ++i) {
        QSharedPointer<VideoFrameQt> frame(new VideoFrameQt(DetectorScene::Scene(path.at(i), 24, QSize(320, 240))));
        // The time stamps rise by 1100 with each frame: 1100, 2200, 3300 and so on. The session id
        // stays the same, so the frames belong to one run of the stream.
        frame->m_pts = 1100LL * (i + 1);
        frame->m_sessionId = 1;
        frame->m_valid = true;
        videoOut->SlotUpdateRawVideoFrame(frame);
        // The result comes back through the event loop, which this macro keeps running for up to
        // ten seconds. Waiting for each result before the next frame is fed means that no frame is
        // skipped and that the count matches the index exactly.
        QTRY_COMPARE_WITH_TIMEOUT(results, i + 1, 10000);
        if (i < 4) {
            QCOMPARE(alert.size(), 0);
        }
    }
    // By now the result of every frame has arrived, so the pool is not freed in the middle of an
    // analysis.
    BorvImgProcThreadPool::FreeInstance();
    QCOMPARE(trigger.size(), 1);
    QCOMPARE(trigger.first().at(0).toInt(), 3);
    QCOMPARE(trigger.first().at(1).toInt(), 11);
    // The trigger must come exactly once, but alerts may be more than one, since the end of an
    // alarm also sends one. Only the first is checked, and it carries flag 4, the one flag set.
    QVERIFY(!alert.isEmpty());
    QCOMPARE(alert.first().at(1).toString(), Flags({4}));
}

// The macro makes the application object that widgets need before it runs the tests. The moc
// include has to follow the classes, because they are declared in a source file and the generated
// code needs their full definitions.
QTEST_MAIN(TestBorvLiveviewView)
#include "tst_BorvLiveviewView.moc"
