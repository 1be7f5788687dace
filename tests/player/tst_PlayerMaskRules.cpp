// What a player cell's mask says and does, row by row without a widget: the connection a
// camera status stands for and its mask, which masks tell a state of the stream, which labels
// show and turn, when the loading icon turns, what the on-screen display keeps under each mask,
// and the statuses and masks of an IP speaker and its paired camera.

#include <QtTest>

#include "player/PlayerMaskRules.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"

// Checks the pure functions of PlayerMaskRules against tables, so no widget, player or server is
// needed. Each test has a _data slot that supplies rows of inputs with their expected results, and
// the test body runs once for each row. Camera statuses are first turned into connection values
// and those into masks; the other tables start from a mask or a connection value and ask what the
// cell shows, what it locks and how a speaker is combined with its camera. Enums travel through
// the tables as ints and are cast back before the call. The tests share no state and can run in
// any order.
class TestPlayerMaskRules : public QObject
{
    Q_OBJECT
private slots:
    void connOfCamStatus_data();
    void connOfCamStatus();
    void streamStates_data();
    void streamStates();
    void labelAndIcon_data();
    void labelAndIcon();
    void osdLocks_data();
    void osdLocks();
    void speakerPairs_data();
    void speakerPairs();
    void speakerStatuses_data();
    void speakerStatuses();
};

void TestPlayerMaskRules::connOfCamStatus_data()
{
    // Each row follows one status through two steps, status to connection and connection to mask.
    QTest::addColumn<int>("camStatus");
    QTest::addColumn<int>("conn");
    QTest::addColumn<int>("mask");
    QTest::newRow("0 disabled") << 0 << 5 << int(MASK_CAM_DISABLED);
    // A normal connection has no mask of its own, so MaskOfConn answers with disconnected, as it
    // does for lost and unknown. Callers therefore cannot tell from the mask alone whether the
    // connection is fine.
    QTest::newRow("1 normal") << 1 << 1 << int(MASK_CAM_DISCONNECTED);
    QTest::newRow("2 deleted") << 2 << 6 << int(MASK_CAM_DELETED);
    QTest::newRow("3 lost") << 3 << 0 << int(MASK_CAM_DISCONNECTED);
    // Two statuses can mean the same connection: 0 and 7 are both disabled (5), 1 and 13 are both
    // normal (1). The mapping cannot be reversed without loss.
    QTest::newRow("7 disabled") << 7 << 5 << int(MASK_CAM_DISABLED);
    QTest::newRow("13 normal") << 13 << 1 << int(MASK_CAM_DISCONNECTED);
    QTest::newRow("4 unknown") << 4 << -2 << int(MASK_CAM_DISCONNECTED);
    // Unknown is -2, for a gap inside the table (4) as well as for values beyond either end (14
    // and -1). The lookup must check both ends of its range.
    QTest::newRow("past the table") << 14 << -2 << int(MASK_CAM_DISCONNECTED);
    QTest::newRow("negative") << -1 << -2 << int(MASK_CAM_DISCONNECTED);
}

void TestPlayerMaskRules::connOfCamStatus()
{
    QFETCH(int, camStatus);
    QFETCH(int, conn);
    QFETCH(int, mask);
    QCOMPARE(PlayerMaskRules::ConnOfCamStatus(camStatus), conn);
    // The second step starts from the connection named in the row, which the line above has just
    // shown to equal the first result.
    QCOMPARE(int(PlayerMaskRules::MaskOfConn(conn)), mask);
    // Activating has a mask of its own; it is no camera status of the table.
    QCOMPARE(int(PlayerMaskRules::MaskOfConn(8)), int(MASK_CAM_ACTIVATING));
}

void TestPlayerMaskRules::streamStates_data()
{
    QTest::addColumn<bool>("masked");
    QTest::addColumn<int>("hint");
    QTest::addColumn<bool>("streamState");
    // Without a mask the hint does not matter: even a left-over "deleted" counts as a state of the
    // stream.
    QTest::newRow("no mask") << false << int(MASK_CAM_DELETED) << true;
    QTest::newRow("loading") << true << int(MASK_LOADING) << true;
    QTest::newRow("reconnecting") << true << int(MASK_RECONNECTING) << true;
    QTest::newRow("no signal") << true << int(MASK_NO_SIGNAL) << true;
    QTest::newRow("disconnected") << true << int(MASK_CAM_DISCONNECTED) << true;
    // Masks that speak of the camera itself are not stream states, though the cell is masked just
    // the same. Disconnected is on the other side, as the stream can cause it too.
    QTest::newRow("disabled: the camera's") << true << int(MASK_CAM_DISABLED) << false;
    QTest::newRow("deleted: the camera's") << true << int(MASK_CAM_DELETED) << false;
    QTest::newRow("undecodable: says more") << true << int(MASK_UNDECODABLE_STREAM) << false;
}

void TestPlayerMaskRules::streamStates()
{
    QFETCH(bool, masked);
    QFETCH(int, hint);
    QFETCH(bool, streamState);
    // Takes the masked flag and the hint together, because the hint alone may be left over from an
    // earlier mask.
    QCOMPARE(PlayerMaskRules::IsStreamState(masked, static_cast<MASK_HINT_TYPE>(hint)), streamState);
}

void TestPlayerMaskRules::labelAndIcon_data()
{
    // The first three columns are the input, the last three the answers of three separate
    // functions.
    QTest::addColumn<bool>("masked");
    QTest::addColumn<int>("hint");
    QTest::addColumn<bool>("switching");
    QTest::addColumn<bool>("labelShown");
    QTest::addColumn<bool>("turning");
    QTest::addColumn<bool>("iconShown");
    QTest::newRow("loading") << true << int(MASK_LOADING) << false << true << true << true;
    QTest::newRow("reconnecting") << true << int(MASK_RECONNECTING) << false << true << true << true;
    // The icon turns over the picture, without a label.
    QTest::newRow("hidden loading") << true << int(MASK_LOADING_HIDDEN) << false << false << false << true;
    // Blank counts as masked but shows neither a label nor an icon, so "masked" alone does not
    // mean that the picture is covered by a word.
    QTest::newRow("blank lets the picture show") << true << int(MASK_BLANK) << false << false << false << false;
    QTest::newRow("no signal: a word, no icon") << true << int(MASK_NO_SIGNAL) << false << true << false << false;
    QTest::newRow("no mask") << false << int(MASK_NONE) << false << false << false << false;
    // Switching is enough to show the icon, even without a mask.
    QTest::newRow("a switch turns the icon") << false << int(MASK_NONE) << true << false << false << true;
    // The two causes are independent: the label stays because of the disabled mask, the icon
    // appears because of the switch, and the label does not turn.
    QTest::newRow("a switch under a state") << true << int(MASK_CAM_DISABLED) << true << true << false << true;
}

void TestPlayerMaskRules::labelAndIcon()
{
    QFETCH(bool, masked);
    QFETCH(int, hint);
    QFETCH(bool, switching);
    QFETCH(bool, labelShown);
    QFETCH(bool, turning);
    QFETCH(bool, iconShown);
    const auto mask = static_cast<MASK_HINT_TYPE>(hint);
    QCOMPARE(PlayerMaskRules::IsLabelShown(masked, mask), labelShown);
    // This depends on the mask alone. For the hidden loading mask it is false although the icon is
    // shown, so it cannot stand in for IsLoadingIconShown.
    QCOMPARE(PlayerMaskRules::IsTurning(mask), turning);
    QCOMPARE(PlayerMaskRules::IsLoadingIconShown(switching, masked, mask), iconShown);
}

void TestPlayerMaskRules::osdLocks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("panelMode");
    // The bits name the display parts that are switched off, so "all" leaves nothing usable.
    const int all = OSD_PANEL_FLAG_ALL;
    // Everything is off except the button panel: its bit is taken out of the full set.
    const int buttonsKept = OSD_PANEL_FLAG_ALL & ~OSD_PANEL_FLAG_BTN_PANEL;
    QTest::newRow("live, loading: nothing") << int(MEDIA_PLAYER_MODE_LIVEVIEW) << int(MASK_LOADING) << all
                                            << int(OSD_BTN_PANEL_MODE_NONE);
    QTest::newRow("live, empty mask: nothing") << int(MEDIA_PLAYER_MODE_LIVEVIEW) << int(MASK_NONE) << all
                                               << int(OSD_BTN_PANEL_MODE_NONE);
    // A mask that reports a state keeps the button panel in its masked mode, while loading and the
    // empty mask above take the whole display away.
    QTest::newRow("live, disconnected: the buttons") << int(MEDIA_PLAYER_MODE_LIVEVIEW) << int(MASK_CAM_DISCONNECTED)
                                                     << buttonsKept << int(OSD_BTN_PANEL_MODE_MASKED);
    // Playback follows the same rule with a mask of its own, for deleted recordings.
    QTest::newRow("playback, deleted: the buttons") << int(MEDIA_PLAYER_MODE_PLAYBACK) << int(MASK_REC_DELETED)
                                                    << buttonsKept << int(OSD_BTN_PANEL_MODE_MASKED);
    // A working speaker or speaker group gets its own set of buttons, so the panel mode depends on
    // the mask and not just on the bits.
    QTest::newRow("speaker: the speaker's buttons") << int(MEDIA_PLAYER_MODE_LIVEVIEW) << int(MASK_SPEAKER_NORMAL)
                                                    << buttonsKept << int(OSD_BTN_PANEL_MODE_SPEAKER);
    QTest::newRow("speaker group: the group's buttons")
        << int(MEDIA_PLAYER_MODE_LIVEVIEW) << int(MASK_SPEAKER_GROUP) << buttonsKept
        << int(OSD_BTN_PANEL_MODE_SPEAKER_GROUP);
    // A disabled speaker loses the speaker's buttons and falls back to the masked mode that
    // cameras use.
    QTest::newRow("disabled speaker: masked buttons") << int(MEDIA_PLAYER_MODE_LIVEVIEW) << int(MASK_SPEAKER_DISABLED)
                                                      << buttonsKept << int(OSD_BTN_PANEL_MODE_MASKED);
    // Without a player mode nothing is kept, even under a mask that reports a state.
    QTest::newRow("no mode: nothing") << int(MEDIA_PLAYER_MODE_NONE) << int(MASK_CAM_DELETED) << all
                                      << int(OSD_BTN_PANEL_MODE_NONE);
}

void TestPlayerMaskRules::osdLocks()
{
    QFETCH(int, mode);
    QFETCH(int, hint);
    QFETCH(int, bits);
    QFETCH(int, panelMode);
    const PlayerMaskRules::OsdLock lock =
        PlayerMaskRules::OsdLockOf(static_cast<MEDIA_PLAYER_MODE>(mode), static_cast<MASK_HINT_TYPE>(hint));
    QCOMPARE(lock.disabledBits, bits);
    // Bits and panel mode are checked together because they have to agree: with every part off the
    // mode is none, and with the buttons kept it is one of the others.
    QCOMPARE(lock.panelMode, panelMode);
    // No mask gives everything back, in the normal mode.
    QCOMPARE(PlayerMaskRules::Unmasked().disabledBits, 0);
    QCOMPARE(PlayerMaskRules::Unmasked().panelMode, int(OSD_BTN_PANEL_MODE_NORMAL));
}

void TestPlayerMaskRules::speakerPairs_data()
{
    // The first five columns are the arguments in the order of the call. fromSpeaker says whose
    // connection "reported" is; the other side's value comes from what was kept.
    QTest::addColumn<bool>("fromSpeaker");
    QTest::addColumn<int>("reported");
    QTest::addColumn<int>("liveStatus");
    QTest::addColumn<int>("speakerKept");
    QTest::addColumn<bool>("hasCamera");
    QTest::addColumn<int>("cam");
    QTest::addColumn<int>("speaker");
    QTest::addColumn<int>("combined");
    // A normal speaker with a camera follows the camera.
    QTest::newRow("camera lost, speaker normal") << false << 0 << 1 << 1 << true << 0 << 1 << 0;
    // Without a paired camera the speaker stands for itself, so the combined value stays 1
    // although the camera is reported as lost.
    QTest::newRow("camera lost, no paired camera") << false << 0 << 1 << 1 << false << 0 << 1 << 1;
    // A speaker that is not normal decides by itself: 5 wins over the camera's 1.
    QTest::newRow("camera normal, speaker disabled") << false << 1 << 1 << 5 << true << 1 << 5 << 5;
    // A speaker's report reads the camera from the live status kept (status 3: lost).
    QTest::newRow("speaker normal, camera kept lost") << true << 1 << 3 << 5 << true << 0 << 1 << 0;
    // Live status 13 reads as a normal camera (1), yet the speaker's own 0 decides. The speaker
    // value kept before, 1, is not used when the report comes from the speaker.
    QTest::newRow("speaker lost, camera kept normal") << true << 0 << 13 << 1 << true << 1 << 0 << 0;
    // Live status 14 lies past the table, so the camera becomes -2, and the normal speaker passes
    // that on as the combined value.
    QTest::newRow("speaker normal, live status past the table") << true << 1 << 14 << 0 << true << -2 << 1 << -2;
}

void TestPlayerMaskRules::speakerPairs()
{
    QFETCH(bool, fromSpeaker);
    QFETCH(int, reported);
    QFETCH(int, liveStatus);
    QFETCH(int, speakerKept);
    QFETCH(bool, hasCamera);
    QFETCH(int, cam);
    QFETCH(int, speaker);
    QFETCH(int, combined);
    const PlayerMaskRules::SpeakerPair pair =
        PlayerMaskRules::PairOf(fromSpeaker, reported, liveStatus, speakerKept, hasCamera);
    QCOMPARE(pair.cam, cam);
    QCOMPARE(pair.speaker, speaker);
    QCOMPARE(pair.combined, combined);
}

void TestPlayerMaskRules::speakerStatuses_data()
{
    // One connection value is put through three functions: whether it counts as failing, which
    // live status is kept for it and which mask a speaker gets.
    QTest::addColumn<int>("conn");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<int>("liveStatus");
    QTest::addColumn<int>("speakerMask");
    QTest::newRow("lost") << 0 << true << 3 << int(MASK_SPEAKER_ABNORMAL);
    QTest::newRow("normal") << 1 << false << 1 << int(MASK_SPEAKER_NORMAL);
    QTest::newRow("recording") << 3 << false << 1 << int(MASK_SPEAKER_NORMAL);
    QTest::newRow("disabled") << 5 << true << 0 << int(MASK_SPEAKER_DISABLED);
    // Deleted is kept as live status 0, which the status table reads back as disabled (5), so the
    // difference is lost once it is stored.
    QTest::newRow("deleted") << 6 << true << 0 << int(MASK_SPEAKER_ABNORMAL);
    // Setting up is kept as 13, which reads back as normal; that fits its normal mask.
    QTest::newRow("setting up") << 7 << false << 13 << int(MASK_SPEAKER_NORMAL);
    // Activating counts as failing although its mask is the normal one, so neither answer can be
    // worked out from the other.
    QTest::newRow("activating") << 8 << true << 0 << int(MASK_SPEAKER_NORMAL);
    // The row makes sure that a value far outside the usual range still gets a definite answer.
    QTest::newRow("unknown to the server") << -100 << true << 0 << int(MASK_SPEAKER_ABNORMAL);
}

void TestPlayerMaskRules::speakerStatuses()
{
    QFETCH(int, conn);
    QFETCH(bool, failing);
    QFETCH(int, liveStatus);
    QFETCH(int, speakerMask);
    QCOMPARE(PlayerMaskRules::IsFailingConn(conn), failing);
    QCOMPARE(PlayerMaskRules::LiveStatusOfConn(conn), liveStatus);
    QCOMPARE(int(PlayerMaskRules::SpeakerMaskOf(conn)), speakerMask);
}

QTEST_MAIN(TestPlayerMaskRules)
#include "tst_PlayerMaskRules.moc"
