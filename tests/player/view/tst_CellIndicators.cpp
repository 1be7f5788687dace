// The cell indicators: when the alert mark is on screen, that blinking hides its picture but not
// its place, its pictures per alert and size from the application style sheet, the record mark
// per connection status (with the connecting animation), the bit-rate reading, and which
// indicators each kind of live cell carries and how it shows them.

#include <QMovie>
#include <QtTest>

#include <memory>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdIndicatorPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/GpuIndicator.h"
#include "player/view/AlertIndicator.h"
#include "player/view/AudioIndicator.h"
#include "player/view/BitrateIndicator.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/JoystickIndicator.h"
#include "player/view/PauseIndicator.h"
#include "player/view/RecordIndicator.h"
#include "storeutil/LayoutChnConf.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"

namespace tst_CellIndicators_ {

// Pixels of the grabbed widget whose colour is near the given one.
int CountNear(QWidget *widget, const QColor &colour)
{
    // Grabbing draws the widget into a picture even when it is not on screen, which the alert
    // tests rely on.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // More than half opaque and less than 40 away in each colour part: this lets in
            // slightly blended pixels and leaves out faint edges.
            if (c.alpha() > 128 && qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                qAbs(c.blue() - colour.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

// The colours the two alert pictures are told apart by. Their red parts are 250 and 25, so with a
// tolerance of 40 no pixel can count for both.
const QColor kRed(0xFA, 0x4B, 0x4B);
const QColor kBlue(0x19, 0xA1, 0xFF);

// The caller owns the cell. A view type made by another class gives null, which cellIndicatorSets
// checks before using it.
std::unique_ptr<BorvLiveviewView> Cell(VIEW_TYPE type)
{
    auto *cell = qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(type, nullptr));
    return std::unique_ptr<BorvLiveviewView>(cell);
}

// The picture a record mark shows for a status, drawn by a mark that only ever had that one.
QImage RecordPicture(int status)
{
    // The same size as the parent in recordPictureFollowsStatus, so that the pictures grabbed in
    // both places can be compared pixel by pixel.
    QWidget parent;
    parent.resize(64, 32);
    // Belongs to the parent and goes with it on return; the image that is returned does not depend
    // on either.
    auto *indicator = new RecordIndicator(&parent);
    indicator->UpdateConnectStatus(status);
    parent.show();
    return indicator->grab().toImage();
}

}  // namespace tst_CellIndicators_

using namespace tst_CellIndicators_;

// Most indicators here are created on the heap below a parent on the stack, which deletes them at
// the end of the test, so no test deletes one itself.
class TestCellIndicators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
    }
    void cleanupTestCase() { UserSettingMgr::FreeInstance(); }

    void alertVisibility_data();
    void alertVisibility();
    void alertSignalsOnChangeOnly();
    void alertPicture_data();
    void alertPicture();
    void recordStatus_data();
    void recordStatus();
    void unknownStatusKeepsPicture();
    void recordPictureFollowsStatus_data();
    void recordPictureFollowsStatus();
    void connectingAnimationOnScreenOnly();
    void bitrate();
    void cellIndicatorSets_data();
    void cellIndicatorSets();
    void sizeAndPause();
    void infoBarIconsFollowPlayAndStop();
    void indicatorShownLaterStaysInside();
};

// The mark is visible when it is detecting, the view plays, and the player either plays or is not
// checked. The second and third rows differ in the check alone and give opposite results.
void TestCellIndicators::alertVisibility_data()
{
    QTest::addColumn<bool>("detecting");
    QTest::addColumn<bool>("viewPlaying");
    QTest::addColumn<bool>("checkPlayer");
    QTest::addColumn<bool>("playerPlaying");
    QTest::addColumn<bool>("visible");
    QTest::newRow("all set") << true << true << true << true << true;
    QTest::newRow("player not playing, checked") << true << true << true << false << false;
    QTest::newRow("player not playing, unchecked") << true << true << false << false << true;
    QTest::newRow("not detecting") << false << true << false << true << false;
    QTest::newRow("view stopped") << true << false << false << true << false;
}

void TestCellIndicators::alertVisibility()
{
    QFETCH(bool, detecting);
    QFETCH(bool, viewPlaying);
    QFETCH(bool, checkPlayer);
    QFETCH(bool, playerPlaying);
    QFETCH(bool, visible);
    QWidget parent;
    // Through SetStatus, and through the single setters from the opposite state.
    auto *all = new AlertIndicator(&parent);
    all->SetStatus(detecting, viewPlaying, checkPlayer, playerPlaying);
    // Asks isHidden and not isVisible, because the parent is not shown and isVisible would be
    // false in every row.
    QCOMPARE(!all->isHidden(), visible);
    auto *single = new AlertIndicator(&parent);
    // Starting from the opposite of all four values makes each setter below a real change, so one
    // that forgets to work out the visibility again can be caught.
    single->SetStatus(!detecting, !viewPlaying, !checkPlayer, !playerPlaying);
    single->SetAlertDetecting(detecting);
    single->SetViewPlaying(viewPlaying);
    single->SetCheckPlayerPlaying(checkPlayer);
    single->SetPlayerPlaying(playerPlaying);
    QCOMPARE(!single->isHidden(), visible);
}

void TestCellIndicators::alertSignalsOnChangeOnly()
{
    QWidget parent;
    auto *indicator = new AlertIndicator(&parent);
    QSignalSpy changed(indicator, &AlertIndicator::SigAlertingChanged);
    indicator->SetAlertDetecting(true);
    indicator->SetAlertDetecting(true);
    indicator->SetAlerting(true);
    indicator->SetAlerting(true);
    // Two of the four calls change something, the first SetAlertDetecting and the first
    // SetAlerting; the repeats must stay silent.
    QCOMPARE(changed.size(), 2);
    // SetStatus always reports: the frame re-reads the indicator.
    indicator->SetStatus(true, false, false, false);
    indicator->SetStatus(true, false, false, false);
    // Two more reports, although the second SetStatus repeats the first.
    QCOMPARE(changed.size(), 4);
    // SetStatus does not carry the alerting state, so the value set earlier must outlive both
    // calls.
    QVERIFY(indicator->property("Alerting").toBool());
}

// "side" is the edge of the square mark: 32 in normal size, 24 in small. The blinked-off row keeps
// 32, since blinking must not move what lies beside it.
void TestCellIndicators::alertPicture_data()
{
    QTest::addColumn<bool>("alerting");
    QTest::addColumn<bool>("paintable");
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("side");
    QTest::newRow("red, normal") << true << true << false << 32;
    QTest::newRow("blue, small") << false << true << true << 24;
    QTest::newRow("red, blinked off") << true << false << false << 32;
}

void TestCellIndicators::alertPicture()
{
    QFETCH(bool, alerting);
    QFETCH(bool, paintable);
    QFETCH(bool, small);
    QFETCH(int, side);
    QWidget parent;
    auto *indicator = new AlertIndicator(&parent);
    // Detecting and playing without the player check, which makes the mark visible whatever the
    // player does.
    indicator->SetStatus(true, true, false, false);
    indicator->SetSmallSize(small);
    indicator->SetAlerting(alerting);
    indicator->SetPaintable(paintable);
    QCOMPARE(indicator->size(), QSize(side, side));
    const int red = CountNear(indicator, kRed);
    const int blue = CountNear(indicator, kBlue);
    if (!paintable) {
        // Blinked off is not hidden: the widget keeps its place and size and merely draws none of
        // the two colours.
        QVERIFY(!indicator->isHidden());
        QCOMPARE(red + blue, 0);
    } else if (alerting) {
        // More than ten pixels of the right colour and none of the other; the message gives both
        // counts, red first.
        QVERIFY2(red > 10 && blue == 0, qPrintable(QStringLiteral("%1 %2").arg(red).arg(blue)));
    } else {
        QVERIFY2(blue > 10 && red == 0, qPrintable(QStringLiteral("%1 %2").arg(red).arg(blue)));
    }
}

// "status" is what the camera reports, "type" what the mark makes of it, and the numbers are
// unrelated: status 5 gives type 7. Statuses 8 and -2 both lead to type 5, the one type that is
// animated.
void TestCellIndicators::recordStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("animating");
    QTest::newRow("none") << 5 << QString() << 7 << false;
    QTest::newRow("normal") << 1 << QStringLiteral("Normal") << 4 << false;
    QTest::newRow("recording") << 4 << QStringLiteral("Recording") << 0 << false;
    QTest::newRow("manual") << 3 << QStringLiteral("Manual recording") << 1 << false;
    QTest::newRow("storage") << 7 << QStringLiteral("Storage unavailable") << 6 << false;
    QTest::newRow("connecting") << 8 << QStringLiteral("Connecting") << 5 << true;
    QTest::newRow("play starting") << -2 << QStringLiteral("Connecting") << 5 << true;
    QTest::newRow("deleted") << -100 << QStringLiteral("Deleted") << 2 << false;
}

void TestCellIndicators::recordStatus()
{
    QFETCH(int, status);
    QFETCH(QString, tip);
    QFETCH(int, type);
    QFETCH(bool, animating);
    RecordIndicator indicator(nullptr);
    QCOMPARE(indicator.size(), QSize(28, 20));
    // On screen: a mark that is not holds its animation until it is.
    indicator.show();
    // From the connecting animation, so that every status shows that it stops it.
    indicator.UpdateConnectStatus(8);
    // In the row for status 8 this repeats the call above, so a repeated connecting status must
    // keep the animation going.
    indicator.UpdateConnectStatus(status);
    QCOMPARE(indicator.toolTip(), tip);
    QCOMPARE(indicator.GetRecordType(), type);
    // The property has to agree with the getter, as a style sheet can see just the property.
    QCOMPARE(indicator.property("RecordType").toInt(), type);
    QCOMPARE(indicator.IsAnimating(), animating);
    // The movie is taken off the label when the animation ends, not merely stopped; a movie left
    // in place would keep the picture of the new status from showing.
    QCOMPARE(indicator.movie() != nullptr, animating);
}

// A status the mark does not know, 42 here, leaves the type of the last known one but takes away
// its tool tip, which would otherwise describe an outdated state.
void TestCellIndicators::unknownStatusKeepsPicture()
{
    RecordIndicator indicator(nullptr);
    indicator.UpdateConnectStatus(3);
    indicator.UpdateConnectStatus(42);
    QCOMPARE(indicator.GetRecordType(), int(RecordIndicator::kManualRecording));
    QVERIFY(indicator.toolTip().isEmpty());
}

// "samePicture" says whether the two statuses look alike. That holds for the last row, where
// statuses 4 and 2 share one picture; there the check is that hiding and showing does not lose it.
void TestCellIndicators::recordPictureFollowsStatus_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("hiddenMeanwhile");
    QTest::addColumn<bool>("samePicture");
    // Connected is the mark's first type.
    QTest::newRow("connected to none, shown") << 1 << 5 << false << false;
    QTest::newRow("connected to none, hidden") << 1 << 5 << true << false;
    QTest::newRow("recording to connected, hidden") << 4 << 1 << true << false;
    QTest::newRow("none to recording, shown") << 5 << 4 << false << false;
    QTest::newRow("recording kept, hidden") << 4 << 2 << true << true;
}

// The mark on screen shows the picture of its last status, also when that status came while
// the mark was hidden (a cell's marks are hidden between plays).
void TestCellIndicators::recordPictureFollowsStatus()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, hiddenMeanwhile);
    QFETCH(bool, samePicture);
    const QImage before = RecordPicture(from);
    const QImage after = RecordPicture(to);
    // Checks the reference pictures first. If two that should differ were equal, a mark stuck on
    // its old picture would pass all the comparisons below.
    QCOMPARE(before == after, samePicture);
    QWidget parent;
    parent.resize(64, 32);
    auto *indicator = new RecordIndicator(&parent);
    parent.show();
    indicator->UpdateConnectStatus(from);
    QCOMPARE(indicator->grab().toImage(), before);
    if (hiddenMeanwhile) {
        // Hides the mark itself while the parent stays on screen, so the new status arrives when
        // nothing is being painted.
        indicator->hide();
    }
    indicator->UpdateConnectStatus(to);
    // Has no effect in the rows where the mark was not hidden.
    indicator->show();
    QCOMPARE(indicator->grab().toImage(), after);
    // And back, on screen.
    indicator->UpdateConnectStatus(from);
    QCOMPARE(indicator->grab().toImage(), before);
}

// The connecting animation runs while the mark is on screen, through its own hide and show and
// its parent's; a status that came meanwhile still ends it.
void TestCellIndicators::connectingAnimationOnScreenOnly()
{
    QWidget parent;
    auto *indicator = new RecordIndicator(&parent);
    parent.show();
    indicator->UpdateConnectStatus(8);
    QVERIFY(indicator->IsAnimating());
    indicator->hide();
    QVERIFY(!indicator->IsAnimating());
    // While hidden the movie is held but stays attached, so showing the mark can resume it without
    // a new status.
    QCOMPARE(indicator->movie(), indicator->findChild<QMovie *>());
    indicator->show();
    QVERIFY(indicator->IsAnimating());
    // Hiding the parent takes the mark off screen without hiding the mark itself, so the mark has
    // to react to its real visibility and not to calls of its own hide().
    parent.hide();
    QVERIFY(!indicator->IsAnimating());
    parent.show();
    QVERIFY(indicator->IsAnimating());

    indicator->hide();
    // The status that ends the animation arrives while it is held; showing the mark must then not
    // start it again.
    indicator->UpdateConnectStatus(1);
    indicator->show();
    QVERIFY(!indicator->IsAnimating());
    QVERIFY(!indicator->movie());
    QCOMPARE(indicator->GetRecordType(), int(RecordIndicator::kConnected));
    // Connecting again while hidden: held until shown, running once shown.
    indicator->hide();
    // Status -2 counts as connecting just like 8.
    indicator->UpdateConnectStatus(-2);
    QVERIFY(!indicator->IsAnimating());
    indicator->show();
    QVERIFY(indicator->IsAnimating());
    // Told again while hidden, paused: still held.
    indicator->hide();
    indicator->UpdateConnectStatus(8);
    QVERIFY(!indicator->IsAnimating());
    indicator->show();
    QVERIFY(indicator->IsAnimating());
}

void TestCellIndicators::bitrate()
{
    // Without a cell above it there is no player to ask, so the update must leave the text alone.
    BitrateIndicator orphan(nullptr);
    orphan.setText(QStringLiteral("kept"));
    orphan.SlotUpdateBitrate();
    QCOMPARE(orphan.text(), QStringLiteral("kept"));

    std::unique_ptr<BorvLiveviewView> cell = Cell(VIEW_TYPE_PREVIEW);
    BitrateIndicator *indicator = cell->GetBitrateIndicator();
    QVERIFY(indicator);
    indicator->StartBitrateMeasurement();
    // The text at the start is a fixed one; the unit changes to Kbps with the first reading.
    QCOMPARE(indicator->text(), QStringLiteral("0 KB/s"));
    QVERIFY(indicator->IsMeasuring());
    QCOMPARE(indicator->findChild<QTimer *>()->interval(), BitrateIndicator::kRefreshMs);
    // Called directly, so the test need not wait for the timer whose interval was just checked.
    indicator->SlotUpdateBitrate();
    // The expected number comes from the player itself, so the test holds whatever rate it
    // reports.
    QCOMPARE(indicator->text(), QStringLiteral("%1 Kbps").arg(cell->GetPlayer()->GetBitRate()));
    indicator->StopBitrateMeasurement();
    QVERIFY(!indicator->IsMeasuring());
    QVERIFY(indicator->text().isEmpty());
}

// "common" covers the pause, joystick and GPU indicators, "infoBar" the audio and record marks.
// The speaker group has the alert but no info bar marks, the preview has the bit rate but no
// alert, and the fisheye settings have none at all.
void TestCellIndicators::cellIndicatorSets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("infoBar");
    QTest::addColumn<bool>("bitrate");
    QTest::newRow("camera") << 2 << true << true << true << false;
    QTest::newRow("point of sale") << 7 << true << true << true << false;
    QTest::newRow("speaker group") << 9 << true << true << false << false;
    QTest::newRow("preview") << 11 << false << true << false << true;
    QTest::newRow("analytics simulation") << 19 << true << true << false << true;
    QTest::newRow("fisheye settings") << 18 << false << false << false << false;
}

void TestCellIndicators::cellIndicatorSets()
{
    QFETCH(int, type);
    QFETCH(bool, alert);
    QFETCH(bool, common);
    QFETCH(bool, infoBar);
    QFETCH(bool, bitrate);
    std::unique_ptr<BorvLiveviewView> cell = Cell(static_cast<VIEW_TYPE>(type));
    QVERIFY(cell);
    QCOMPARE(cell->GetAlertIndicator() != nullptr, alert);
    // The frame comes and goes with the alert mark: a cell has both or neither.
    QCOMPARE(cell->GetAlertFrame() != nullptr, alert);
    QCOMPARE(cell->GetPauseIndicator() != nullptr, common);
    QCOMPARE(cell->GetJoystickIndicator() != nullptr, common);
    QCOMPARE(cell->GetGpuIndicator() != nullptr, common);
    QCOMPARE(cell->GetAudioIndicator() != nullptr, infoBar);
    QCOMPARE(cell->GetRecordIndicator() != nullptr, infoBar);
    QCOMPARE(cell->GetBitrateIndicator() != nullptr, bitrate);
    // Without the common set these getters return null, so they may not be followed there.
    if (common) {
        QVERIFY(cell->GetPauseIndicator()->isHidden());
        QVERIFY(cell->GetJoystickIndicator()->isHidden());
    }
}

// Sends the panel's signals in place of a user and reads the result on the indicators, so it is
// the wiring inside the cell that is tested.
void TestCellIndicators::sizeAndPause()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(VIEW_TYPE_LIVEVIEW);
    emit cell->GetOsdPanel()->SigOsdItemSizeChanged(OSD_ITEM_SIZE_A);
    QCOMPARE(cell->GetAlertIndicator()->size(), QSize(24, 24));
    QCOMPARE(cell->GetPauseIndicator()->size(), QSize(24, 24));
    QCOMPARE(cell->GetJoystickIndicator()->size(), QSize(24, 24));
    QVERIFY(cell->GetGpuIndicator()->IsSmallSize());
    // Going back to the larger size shows that the small one is not final: the mark returns from
    // 24 to 32.
    emit cell->GetOsdPanel()->SigOsdItemSizeChanged(OSD_ITEM_SIZE_B);
    QCOMPARE(cell->GetPauseIndicator()->size(), QSize(32, 32));

    emit cell->GetOsdPanel()->SigPause(true);
    QVERIFY(!cell->GetPauseIndicator()->isHidden());
    emit cell->GetOsdPanel()->SigPause(false);
    QVERIFY(cell->GetPauseIndicator()->isHidden());
    cell->ShowJoyStickIndicator(true);
    QVERIFY(!cell->GetJoystickIndicator()->isHidden());
}

void TestCellIndicators::infoBarIconsFollowPlayAndStop()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(VIEW_TYPE_LIVEVIEW);
    LayoutChnConf channel;
    channel.itemType = LAYOUT_ITEM_CAMERA;
    channel.cameraId = 0;  // nothing to stream: the play itself goes nowhere
    // Gives the audio mark a reason to appear in the info bar once the cell plays.
    channel.hasAudio = true;
    cell->SetChannelConf(&channel);
    cell->PlayVideo(channel);
    QVERIFY(!cell->GetAudioIndicator()->isHidden());
    QVERIFY(!cell->GetRecordIndicator()->isHidden());
    // No status has been passed to the cell yet, so starting to play must itself put the record
    // mark into the connecting state.
    QCOMPARE(cell->GetRecordIndicator()->GetRecordType(), int(RecordIndicator::kConnecting));
    QCOMPARE(cell->GetAudioIndicator()->toolTip(), QStringLiteral("Audio"));
    cell->StopVideo();
    // Stopping hides both marks again, so a stopped cell shows no state of a camera it no longer
    // plays.
    QVERIFY(cell->GetAudioIndicator()->isHidden());
    QVERIFY(cell->GetRecordIndicator()->isHidden());
    QVERIFY(!cell->GetRecordIndicator()->IsAnimating() || cell->GetRecordIndicator()->isHidden());
}

// An indicator shown while the cell is up (the joystick's, once the cell is under its control)
// widens the strip: the strip keeps its right edge inside the cell.
void TestCellIndicators::indicatorShownLaterStaysInside()
{
    std::unique_ptr<BorvLiveviewView> cell = Cell(VIEW_TYPE_LIVEVIEW);
    cell->resize(480, 320);
    cell->show();
    // Positions are not final until the window is really on screen, and all the checks below
    // compare positions.
    QVERIFY(QTest::qWaitForWindowExposed(cell.get()));
    BorvOsdIndicatorPanel *strip = cell->GetIndicatorPanel();
    QWidget *osd = strip->parentWidget();
    // Waits until the overlay has followed the cell to its width of 480; an edge taken earlier
    // would belong to an old layout.
    QTRY_VERIFY(osd->width() > 400);
    const int rightBefore = strip->geometry().right();
    // QRect::right() is the last column inside the rectangle, so in an overlay 480 wide it may be
    // 479 at most.
    QVERIFY(rightBefore < osd->width());
    cell->ShowJoyStickIndicator(true);
    // The strip gets its new width from a later layout pass, so the width is awaited before the
    // edge is compared.
    QTRY_VERIFY(strip->width() >= cell->GetJoystickIndicator()->width());
    // The strip has to grow to the left: an unchanged right edge with a larger width means that
    // the left edge moved.
    QCOMPARE(strip->geometry().right(), rightBefore);
    // The mark's position is relative to its own parent, so it is converted to the overlay's
    // coordinates before the two rectangles are compared.
    const QRect mark(cell->GetJoystickIndicator()->mapTo(osd, QPoint(0, 0)), cell->GetJoystickIndicator()->size());
    QVERIFY2(osd->rect().contains(mark), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5 wide")
                                                         .arg(mark.x()).arg(mark.y()).arg(mark.width())
                                                         .arg(mark.height()).arg(osd->width())));
    cell->ShowJoyStickIndicator(false);
    // Awaited as well, because shrinking also takes a layout pass; the edge must be where it was
    // before the mark appeared.
    QTRY_COMPARE(strip->geometry().right(), rightBefore);
}

// Starts a QApplication, since the marks are drawn and grabbed as real widgets.
QTEST_MAIN(TestCellIndicators)
#include "tst_CellIndicators.moc"
