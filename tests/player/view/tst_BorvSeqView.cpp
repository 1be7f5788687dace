// The sequence cell on its own timers, fired by the test: the interval (at least 5 s) and the
// prepare delay 3 s before each switch, the order of channels and players (the next channel
// starts on the other player, the two change places at the switch), channels left out of the
// list, masks of channels that cannot be played, no switching without an interval, and statuses
// of cameras other than the current one ignored.

#include <QtTest>

#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvSeqView.h"
#include "player/view/RecordIndicator.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"

// Lets the struct travel in a QVariant, which value<LayoutChnConf>() on the recorded signal needs.
// It has to stand outside the namespace and ahead of the first use.
Q_DECLARE_METATYPE(LayoutChnConf)

namespace tst_BorvSeqView_ {

// A channel shown here as a fisheye region: never played, so no stream is needed.
LayoutChnConf RegionChannel(int cameraId, const QString &name)
{
    LayoutChnConf channel;
    channel.itemType = LAYOUT_ITEM_CAMERA;
    channel.cameraId = cameraId;
    channel.name = name;
    // The region's name is joined to the channel's in the title, so channel "A" reads "A - North".
    channel.fisheyeRegion.id = 1;
    channel.fisheyeRegion.name = QStringLiteral("North");
    return channel;
}

// The caller owns the cell, which has no parent; a result of another class would come out of the
// cast as null.
std::unique_ptr<BorvSeqView> Cell()
{
    return std::unique_ptr<BorvSeqView>(qobject_cast<BorvSeqView *>(BorvBaseView::CreateView(VIEW_TYPE_SEQUENCE, nullptr)));
}

}  // namespace tst_BorvSeqView_

using namespace tst_BorvSeqView_;

// The slots of the two timers are called directly by the tests, so no test has to wait out a real
// interval.
class TestBorvSeqView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        // Registered by name so that QSignalSpy can record the argument of SigUpdateCurChnConf; an
        // unregistered type could not be stored.
        qRegisterMetaType<LayoutChnConf>("LayoutChnConf");
    }
    void cleanupTestCase() { UserSettingMgr::FreeInstance(); }

    void interval_data();
    void interval();
    void cyclesOnTwoPlayers();
    void leftOutChannels();
    void noIntervalNoSwitch();
    void otherCameraStatusIgnored();
};

// The prepare time is the switch time less 3000 ms. An interval of 10 s gives 10000 and 7000; one
// of 2 s is first raised to 5 s and gives 5000 and 2000, the same as the row for the minimum
// itself.
void TestBorvSeqView::interval_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("switchMs");
    QTest::addColumn<int>("prepareMs");
    QTest::newRow("below the minimum") << 2 << 5000 << 2000;
    QTest::newRow("minimum") << 5 << 5000 << 2000;
    QTest::newRow("ten") << 10 << 10000 << 7000;
}

void TestBorvSeqView::interval()
{
    QFETCH(int, seconds);
    QFETCH(int, switchMs);
    QFETCH(int, prepareMs);
    std::unique_ptr<BorvSeqView> cell = Cell();
    // A single channel is enough to start both timers.
    cell->SetChannelConf({{0, RegionChannel(1, QStringLiteral("A"))}});
    cell->SetIntervalSec(seconds);
    cell->PlayVideo(sMediaInfo());
    QVERIFY(cell->GetSwitchTimer()->isActive());
    QVERIFY(cell->GetPrepareTimer()->isActive());
    // A single-shot timer fires once, so each further round depends on the cell starting it again.
    QVERIFY(cell->GetSwitchTimer()->isSingleShot());
    QCOMPARE(cell->GetSwitchTimer()->interval(), switchMs);
    QCOMPARE(cell->GetPrepareTimer()->interval(), prepareMs);
    // Both timers have to stop, as either one left running would still fire on a stopped cell.
    cell->StopVideo();
    QVERIFY(!cell->GetSwitchTimer()->isActive());
    QVERIFY(!cell->GetPrepareTimer()->isActive());
}

// Walks three channels over two players. Because three is odd, a channel comes back on the other
// player: A starts on player 0 and returns on player 1 in the third step.
void TestBorvSeqView::cyclesOnTwoPlayers()
{
    std::unique_ptr<BorvSeqView> cell = Cell();
    cell->SetChannelConf({{0, RegionChannel(1, QStringLiteral("A"))},
                          {1, RegionChannel(2, QStringLiteral("B"))},
                          {2, RegionChannel(3, QStringLiteral("C"))}});
    cell->SetIntervalSec(5);
    // Set up before PlayVideo, since the first channel is already reported there; the total is
    // that one plus four switches, five in all.
    QSignalSpy current(cell.get(), &BorvSeqView::SigUpdateCurChnConf);
    cell->PlayVideo(sMediaInfo());
    QCOMPARE(cell->GetInfoBarTitle(), QStringLiteral("A - North"));
    QCOMPARE(cell->GetCurrentPlayerIdx(), 0);
    QCOMPARE(cell->GetPlayer(), cell->GetPlayerAt(0));
    // A region cannot be played in this cell, so this mask is the trace that a channel was handed
    // to the player.
    QCOMPARE(int(cell->GetPlayerAt(0)->GetMaskHintType()), int(MASK_UNSUPPORTED_ITEM));

    // Four steps for three channels, to go past the wrap from C to A and one further.
    const QStringList titles = {QStringLiteral("B - North"), QStringLiteral("C - North"), QStringLiteral("A - North"),
                                QStringLiteral("B - North")};
    for (int step = 0; step < titles.size(); ++step) {
        // The players have the indexes 0 and 1, so 1 minus the current one is the other.
        const int other = 1 - cell->GetCurrentPlayerIdx();
        // The mask from an earlier round is removed first; otherwise the check after preparing
        // would pass even if preparing did nothing.
        cell->GetPlayerAt(other)->ShowMask(MASK_NONE);
        cell->SlotPreparePlayer();
        // The next channel is made ready on the other player, the shown one stays.
        QCOMPARE(int(cell->GetPlayerAt(other)->GetMaskHintType()), int(MASK_UNSUPPORTED_ITEM));
        QCOMPARE(cell->GetCurrentPlayerIdx(), 1 - other);
        cell->SlotSwitchView();
        QCOMPARE(cell->GetCurrentPlayerIdx(), other);
        QCOMPARE(cell->GetPlayer(), cell->GetPlayerAt(other));
        QCOMPARE(cell->GetInfoBarTitle(), titles.at(step));
        // With A at index 0, the steps give 1, 2, 0 and 1, in line with the titles B, C, A and B.
        QCOMPARE(cell->GetCurrentChannel(), (step + 1) % 3);
        QCOMPARE(cell->GetSwitchTimer()->interval(), 5000);
    }
    QCOMPARE(current.size(), 1 + titles.size());
    // The last switch ended on B, whose camera id is 2.
    QCOMPARE(current.last().at(0).value<LayoutChnConf>().cameraId, 2);
}

// Unset items do not count as channels: of three entries one remains, and with no usable entry the
// cell shows a mask instead of playing.
void TestBorvSeqView::leftOutChannels()
{
    std::unique_ptr<BorvSeqView> cell = Cell();
    LayoutChnConf unset;
    unset.itemType = LAYOUT_ITEM_UNSET;
    cell->SetChannelConf({{0, unset}, {1, RegionChannel(2, QStringLiteral("B"))}, {2, unset}});
    QCOMPARE(cell->GetChannelCount(), 1);
    // An index past the end still yields the one channel that is left, whereas an empty list
    // yields null below.
    QCOMPARE(cell->GetChnConf(7)->cameraId, 2);

    // A leftover title is needed here, so that the empty title after PlayVideo shows it was
    // cleared.
    cell->SetInfoBarTitle(QStringLiteral("old"), QString());
    cell->SetChannelConf({{0, unset}});
    QCOMPARE(cell->GetChannelCount(), 0);
    QVERIFY(!cell->GetChnConf(0));
    cell->PlayVideo(sMediaInfo());
    QCOMPARE(int(cell->GetPlayer()->GetMaskHintType()), int(MASK_NO_PAIRED_CAM));
    QVERIFY(cell->GetInfoBarTitle().isEmpty());
    // With nothing to show, both slots must come back without exchanging the players.
    cell->SlotPreparePlayer();
    cell->SlotSwitchView();
    QCOMPARE(cell->GetCurrentPlayerIdx(), 0);
}

void TestBorvSeqView::noIntervalNoSwitch()
{
    std::unique_ptr<BorvSeqView> cell = Cell();
    cell->SetChannelConf({{0, RegionChannel(1, QStringLiteral("A"))}, {1, RegionChannel(2, QStringLiteral("B"))}});
    cell->PlayVideo(sMediaInfo());
    // The minimum of 5 s applies to an interval that was set; one not set stays 0 and starts
    // neither timer.
    QCOMPARE(cell->GetInterval(), 0);
    QVERIFY(!cell->GetSwitchTimer()->isActive());
    QVERIFY(!cell->GetPrepareTimer()->isActive());
    QCOMPARE(cell->GetCurrentChannel(), 0);
}

void TestBorvSeqView::otherCameraStatusIgnored()
{
    std::unique_ptr<BorvSeqView> cell = Cell();
    cell->SetChannelConf({{0, RegionChannel(1, QStringLiteral("A"))}, {1, RegionChannel(2, QStringLiteral("B"))}});
    cell->PlayVideo(sMediaInfo());
    // Camera 2 is in the list but not on screen. Its status must leave the -2 that the cell holds
    // after starting to play.
    CameraStatusInfo next(ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 0));
    next.connStatus = 3;
    cell->UpdateCamStatus(next);
    QCOMPARE(cell->GetLatestCameraStatus(), -2);
    // The same status again, this time for the shown camera; the camera id is the sole difference
    // between the accepted and the ignored call.
    CameraStatusInfo shown(ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0));
    shown.connStatus = 3;
    cell->UpdateCamStatus(shown);
    QCOMPARE(cell->GetLatestCameraStatus(), 3);
    // A region is not played here: its record mark stays hidden.
    QVERIFY(cell->GetRecordIndicator()->isHidden());
}

QTEST_MAIN(TestBorvSeqView)
#include "tst_BorvSeqView.moc"
