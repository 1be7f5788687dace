// The stream a player cell plays, row by row without a widget: the profile a cell asks for (the
// item's own, the operator's choice, the smallest profile larger than the cell, the alert
// profile while a selected trigger is on, held or alone in its layout), when an alert the cell
// switches for has ended, when buffering is kept, and which profile plays and shows.

#include <QtTest>

#include "player/PlayerStreamRules.h"

namespace tst_PlayerStreamRules_ {

// Three streams: high 1920x1080 (stream 0), balanced 1280x720 (stream 1), low 640x360 (stream 2).
StreamInfo ThreeStreams()
{
    // Shared starting point of the tests, which then change single fields. The stream number, the
    // index and the numeric profile value are the same here: 0 is high, 1 balanced, 2 low.
    StreamInfo stm;
    const QSize sizes[] = {QSize(1920, 1080), QSize(1280, 720), QSize(640, 360)};
    for (int i = 0; i < 3; ++i) {
        StreamProfile profile;
        profile.stmNo = i;
        profile.width = sizes[i].width();
        profile.height = sizes[i].height();
        // Gives 30, 20 and 10 pictures a second, so the rate identifies a stream as well as its
        // size does.
        profile.fps = 30 - 10 * i;
        // Two lookups are needed: from stream number to profile data, and from profile type to
        // stream number.
        stm.stmProfiles.insert(i, profile);
        stm.profileToStm.insert(static_cast<CAM_PROFILE_TYPE>(i), i);
    }
    stm.thirdStream = true;
    return stm;
}

}  // namespace tst_PlayerStreamRules_
using namespace tst_PlayerStreamRules_;

// The fixture has no members and needs no event loop or server: each row builds its own
// StreamInfo, so rows can be added or reordered freely.
class TestPlayerStreamRules : public QObject
{
    Q_OBJECT
private slots:
    void targetProfile_data();
    void targetProfile();
    void alertEnded_data();
    void alertEnded();
    void needsAlerts_data();
    void needsAlerts();
    void buffering_data();
    void buffering();
    void currentProfile_data();
    void currentProfile();
    void shownProfile_data();
    void shownProfile();
};

// Three inputs are the same for all rows and set in targetProfile: the default and the item's own
// profile are balanced, the alert profile is low. Each expected value has to be read against
// these.
void TestPlayerStreamRules::targetProfile_data()
{
    QTest::addColumn<int>("ui");
    QTest::addColumn<int>("advMode");
    QTest::addColumn<bool>("thirdStream");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QString>("triggers");  // the selected triggers
    QTest::addColumn<QString>("alerts");    // the camera's flags
    QTest::addColumn<bool>("holding");
    QTest::addColumn<bool>("trigSingle");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("explicitSettings");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("expected");
    // Below 640x360 on both sides, so cell size alone would give the low profile; alert rows that
    // expect balanced therefore also show that size plays no part in that mode.
    const QSize small(320, 180);
    // The advanced modes are tried with this choice, which leaves the profile to the camera's
    // settings: mode 1 goes by cell size, mode 2 by alert.
    const int byCam = UI_STREAM_BY_CAM;
    const QString none;
    // The operator's choice, unless the item has its own.
    QTest::newRow("high chosen") << int(UI_STREAM_HIGH) << 0 << true << small << none << none << false << false
                                 << false << false << true << int(CAM_PROFILE_HIGH);
    QTest::newRow("low chosen") << int(UI_STREAM_LOW) << 0 << true << small << none << none << false << false << false
                                << false << true << int(CAM_PROFILE_LOW);
    // Low is chosen and the item's own profile is balanced, so a balanced result can only come
    // from the item or the default, not from the choice.
    QTest::newRow("the item's own outranks the choice")
        << int(UI_STREAM_LOW) << 0 << true << small << none << none << false << false << false << true << true
        << int(CAM_PROFILE_BALANCED);
    // Both the choice (low) and the item's own profile (balanced) are present and differ from the
    // result, so the row shows that an unknown camera overrules both.
    QTest::newRow("unknown camera: high whatever is chosen")
        << int(UI_STREAM_LOW) << 0 << true << small << none << none << false << false << false << true << false
        << int(CAM_PROFILE_HIGH);
    // By cell size: the smallest profile still larger than the cell on both sides.
    QTest::newRow("small cell: low") << byCam << 1 << true << small << none << none << false << false << false << false
                                     << true << int(CAM_PROFILE_LOW);
    // Only the thirdStream flag is cleared; the low profile's data is still in the maps, so the
    // flag alone has to rule it out.
    QTest::newRow("small cell without a third stream: balanced")
        << byCam << 1 << false << small << none << none << false << false << false << false << true
        << int(CAM_PROFILE_BALANCED);
    // The comparison is strict: a width of 640 is not larger than 640, so low is out although 360
    // exceeds the cell's height of 200. Balanced, 1280x720, is the next that fits.
    QTest::newRow("cell as wide as low: balanced") << byCam << 1 << true << QSize(640, 200) << none << none << false
                                                   << false << false << false << true << int(CAM_PROFILE_BALANCED);
    // Both sides have to be larger: 1280 exceeds 800, but 720 does not exceed 720, so balanced is
    // passed over.
    QTest::newRow("cell as high as balanced: high") << byCam << 1 << true << QSize(800, 720) << none << none << false
                                                    << false << false << false << true << int(CAM_PROFILE_HIGH);
    // No profile is larger than this cell, not even high at the same 1920x1080; high is then the
    // fallback.
    QTest::newRow("full-screen cell: high") << byCam << 1 << true << QSize(1920, 1080) << none << none << false
                                            << false << false << false << true << int(CAM_PROFILE_HIGH);
    // By alert: the alert profile (low here) while a selected trigger is on.
    QTest::newRow("no alert: the default") << byCam << 2 << true << small << "0100" << "0000" << false << false
                                           << false << false << true << int(CAM_PROFILE_BALANCED);
    // Triggers and flags are compared position by position, counting from 0: position 1 is '1' in
    // both "0100" and "0110", which is enough.
    QTest::newRow("selected trigger on") << byCam << 2 << true << small << "0100" << "0110" << false << false << false
                                         << false << true << int(CAM_PROFILE_LOW);
    // The camera does report an alert, at position 2, but the selection only has position 1, so
    // the default stays.
    QTest::newRow("only an unselected trigger on") << byCam << 2 << true << small << "0100" << "0010" << false << false
                                                   << false << false << true << int(CAM_PROFILE_BALANCED);
    // The selected trigger is at position 3 and the flags end after position 1. A missing flag
    // counts as off and must not be read past the end.
    QTest::newRow("flags shorter than the selection") << byCam << 2 << true << small << "0001" << "01" << false
                                                      << false << false << false << true << int(CAM_PROFILE_BALANCED);
    // The flags are all off again; the running hold alone keeps the alert profile.
    QTest::newRow("alert over, hold running") << byCam << 2 << true << small << "0100" << "0000" << true << false
                                              << false << false << true << int(CAM_PROFILE_LOW);
    // Needs both the camera's setting and a single view. The next row has the single view without
    // the setting and falls back to the default.
    QTest::newRow("alone in the layout, asked") << byCam << 2 << true << small << "0100" << "0000" << false << true
                                                << true << false << true << int(CAM_PROFILE_LOW);
    QTest::newRow("alone in the layout, not asked") << byCam << 2 << true << small << "0100" << "0000" << false
                                                    << false << true << false << true << int(CAM_PROFILE_BALANCED);
    // The selected trigger is on, yet with mode 0 it is ignored.
    QTest::newRow("advanced mode off: the default") << byCam << 0 << true << small << "0100" << "0100" << false
                                                    << false << false << false << true << int(CAM_PROFILE_BALANCED);
}

// Turns one row into the two inputs of TargetProfile: the camera's stream settings in stm, and the
// state of the cell in choice.
void TestPlayerStreamRules::targetProfile()
{
    QFETCH(int, ui);
    QFETCH(int, advMode);
    QFETCH(bool, thirdStream);
    QFETCH(QSize, cell);
    QFETCH(QString, triggers);
    QFETCH(QString, alerts);
    QFETCH(bool, holding);
    QFETCH(bool, trigSingle);
    QFETCH(bool, single);
    QFETCH(bool, explicitSettings);
    QFETCH(bool, known);
    QFETCH(int, expected);
    StreamInfo stm = ThreeStreams();
    stm.thirdStream = thirdStream;
    stm.advLiveMode = advMode;
    // Differs from the balanced default set below, so a switch caused by an alert can be seen in
    // the result.
    stm.advLiveProfile = CAM_PROFILE_LOW;
    stm.advLiveTrigEvt = triggers;
    stm.advLiveTrigSingle = trigSingle;
    PlayerStreamRules::ProfileChoice choice;
    choice.cameraKnown = known;
    choice.defaultProfile = CAM_PROFILE_BALANCED;
    choice.explicitSettings = explicitSettings;
    choice.explicitProfile = CAM_PROFILE_BALANCED;
    choice.cell = cell;
    choice.alertFlags = alerts;
    choice.holding = holding;
    choice.singleView = single;
    // Enums are compared as int because the data columns hold int, and QCOMPARE needs the same
    // type on both sides.
    QCOMPARE(int(PlayerStreamRules::TargetProfile(stm, static_cast<UI_STREAM_TYPE>(ui), choice)), expected);
}

// The rule is one of transitions: an alert has ended when some selected position was '1' before
// and is not '1' now. Whether others are still on does not matter.
void TestPlayerStreamRules::alertEnded_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("ended");
    QTest::newRow("selected trigger went off") << "0110" << "0100" << "0000" << true;
    // Position 2 goes from '1' to '0' while position 1 stays on; one ended trigger is enough for
    // true.
    QTest::newRow("one of two went off, the other stays") << "0110" << "0110" << "0100" << true;
    QTest::newRow("selected trigger came on") << "0100" << "0000" << "0100" << false;
    // The same change at position 2, but only position 1 is selected, so nothing relevant ended.
    QTest::newRow("unselected trigger went off") << "0100" << "0110" << "0100" << false;
    QTest::newRow("still on") << "0100" << "0100" << "0100" << false;
    // Position 3 was on and is beyond the end of the new text, so it counts as having gone off.
    QTest::newRow("new flags shorter: off") << "0001" << "0001" << "00" << true;
    // The reverse case: position 3 is missing from the old text and so was off, which leaves
    // nothing to end.
    QTest::newRow("old flags shorter: was off") << "0001" << "00" << "0000" << false;
    QTest::newRow("nothing selected") << "" << "1111" << "0000" << false;
}

void TestPlayerStreamRules::alertEnded()
{
    QFETCH(QString, selected);
    QFETCH(QString, before);
    QFETCH(QString, now);
    QFETCH(bool, ended);
    QCOMPARE(PlayerStreamRules::SelectedAlertEnded(selected, before, now), ended);
}

// The first row meets all the conditions; each later row breaks exactly one of them, so a failing
// row points to the condition that is no longer checked.
void TestPlayerStreamRules::needsAlerts_data()
{
    QTest::addColumn<bool>("switching");
    QTest::addColumn<int>("advMode");
    QTest::addColumn<int>("alertProfile");
    QTest::addColumn<QString>("triggers");
    QTest::addColumn<bool>("needed");
    QTest::newRow("alert mode with a trigger") << true << 2 << int(CAM_PROFILE_LOW) << "0010" << true;
    QTest::newRow("a cell that never switches") << false << 2 << int(CAM_PROFILE_LOW) << "0010" << false;
    QTest::newRow("cell-size mode") << true << 1 << int(CAM_PROFILE_LOW) << "0010" << false;
    // The default is balanced as well, so an alert could not change the profile and watching for
    // alerts would be pointless.
    QTest::newRow("alert profile is the default") << true << 2 << int(CAM_PROFILE_BALANCED) << "0010" << false;
    // The selection text is not empty but holds no '1'; testing it for emptiness would not be
    // enough.
    QTest::newRow("no trigger selected") << true << 2 << int(CAM_PROFILE_LOW) << "0000" << false;
}

void TestPlayerStreamRules::needsAlerts()
{
    QFETCH(bool, switching);
    QFETCH(int, advMode);
    QFETCH(int, alertProfile);
    QFETCH(QString, triggers);
    QFETCH(bool, needed);
    StreamInfo stm = ThreeStreams();
    // Has to be set here, because NeedsAlerts compares the alert profile with this default.
    stm.defLiveProfile = CAM_PROFILE_BALANCED;
    stm.advLiveMode = advMode;
    stm.advLiveProfile = alertProfile;
    stm.advLiveTrigEvt = triggers;
    QCOMPARE(PlayerStreamRules::NeedsAlerts(stm, switching), needed);
}

// Each row checks two functions: the codec family a type belongs to, and whether buffering that
// was asked for is kept for it.
void TestPlayerStreamRules::buffering_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("explicitSettings");
    QTest::addColumn<bool>("kept");
    QTest::newRow("H.264") << int(VIDEO_TYPE_H264) << int(VIDEO_TYPE_H264) << true << false << true;
    QTest::newRow("H.264+") << int(VIDEO_TYPE_H264_PLUS) << int(VIDEO_TYPE_H264) << true << false << true;
    QTest::newRow("H.265+") << int(VIDEO_TYPE_H265_PLUS) << int(VIDEO_TYPE_H265) << true << false << true;
    // MxPEG belongs to the MJPEG family, and buffering is dropped for it when the request does not
    // come from the item's own settings.
    QTest::newRow("MxPEG: not kept") << int(VIDEO_TYPE_MXPEG) << int(VIDEO_TYPE_MJPEG) << true << false << false;
    // The same family as the row before, but with the item's own settings, and these are what
    // keeps the buffering.
    QTest::newRow("MJPEG asked by the item: kept") << int(VIDEO_TYPE_MJPEG) << int(VIDEO_TYPE_MJPEG) << true << true
                                                   << true;
    QTest::newRow("MPEG-4: its own family") << int(VIDEO_TYPE_MPEG4) << int(VIDEO_TYPE_MPEG4) << true << false
                                            << false;
    // Without a request nothing is buffered, even for H.264 with the item's own settings.
    QTest::newRow("not asked") << int(VIDEO_TYPE_H264) << int(VIDEO_TYPE_H264) << false << true << false;
}

void TestPlayerStreamRules::buffering()
{
    QFETCH(int, type);
    QFETCH(int, family);
    QFETCH(bool, asked);
    QFETCH(bool, explicitSettings);
    QFETCH(bool, kept);
    const auto video = static_cast<VIDEO_TYPE>(type);
    QCOMPARE(int(PlayerStreamRules::CodecFamily(video)), family);
    QCOMPARE(PlayerStreamRules::LiveBuffering(asked, explicitSettings, video), kept);
}

// The width tells which stream was picked: 1920 is stream 0, 1280 stream 1 and 640 stream 2. The
// rows walk down the order of choice: bound engine, chosen stream, default profile.
void TestPlayerStreamRules::currentProfile_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("boundStream");
    QTest::addColumn<int>("chosenStream");
    QTest::addColumn<int>("expectedWidth");
    // A switch in progress still plays the bound engine's stream.
    QTest::newRow("bound engine's stream") << true << 2 << 0 << 640;
    // boundStream still holds 2 but must be ignored, because nothing is bound.
    QTest::newRow("nothing bound: the chosen stream") << false << 2 << 0 << 1920;
    // ThreeStreams has no stream 7, so the lookup moves on to the chosen stream 1.
    QTest::newRow("bound stream without a profile: the chosen one") << true << 7 << 1 << 1280;
    // Neither -1 nor 9 has a profile, so the balanced default is used, which maps to stream 1.
    QTest::newRow("chosen stream without a profile: the default's") << false << -1 << 9 << 1280;
}

void TestPlayerStreamRules::currentProfile()
{
    QFETCH(bool, bound);
    QFETCH(int, boundStream);
    QFETCH(int, chosenStream);
    QFETCH(int, expectedWidth);
    StreamInfo stm = ThreeStreams();
    stm.defLiveProfile = CAM_PROFILE_BALANCED;
    stm.stmNo = chosenStream;
    QCOMPARE(PlayerStreamRules::CurrentProfile(stm, bound, boundStream).width, expectedWidth);
    // No profile at all gives an empty one.
    QCOMPARE(PlayerStreamRules::CurrentProfile(StreamInfo(), bound, boundStream).width, 0);
}

// The profile behind each row is stream 1: 1280x720 at 20 pictures a second. Measured values
// replace these once they are known.
void TestPlayerStreamRules::shownProfile_data()
{
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<int>("fps");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("shownFps");
    // QSize(-1, -1) is what an unset QSize holds, and a rate of 0 means none has been counted yet;
    // both fall back to the profile.
    QTest::newRow("nothing known yet: the profile's") << QSize(-1, -1) << 0 << QSize(1280, 720) << 20;
    // The decoded height of 960 differs from the configured 720, so the row shows that the
    // measured size wins.
    QTest::newRow("decoded size and counted rate") << QSize(1280, 960) << 12 << QSize(1280, 960) << 12;
    // The width alone is not used: a size with one side at 0 is dropped as a whole, and both sides
    // come from the profile.
    QTest::newRow("a size with no height is not known") << QSize(1280, 0) << 0 << QSize(1280, 720) << 20;
}

void TestPlayerStreamRules::shownProfile()
{
    QFETCH(QSize, decoded);
    QFETCH(int, fps);
    QFETCH(QSize, size);
    QFETCH(int, shownFps);
    const StreamProfile shown = PlayerStreamRules::ShownProfile(ThreeStreams().stmProfiles.value(1), decoded, fps);
    QCOMPARE(QSize(shown.width, shown.height), size);
    QCOMPARE(shown.fps, shownFps);
    // Only size and rate may be replaced; the stream number has to pass through unchanged.
    QCOMPARE(shown.stmNo, 1);
}

QTEST_MAIN(TestPlayerStreamRules)
#include "tst_PlayerStreamRules.moc"
