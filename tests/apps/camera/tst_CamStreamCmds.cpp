// The stream setup and stream profile commands on the test editor with a settable rule engine:
// the profile boxes' streams and allocation from the rule engine and from the saved camera; the
// active streams read back from the boxes; panel and bit-rate field visibility by bit-rate
// control; the lists and range a panel is loaded with; the current values selected from the rule
// engine and from the saved camera (missing values appended); the enabled state; the maximum bit
// rate's editingFinished posted after the run.
#include <QtTest>

#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdStmSetup.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CamEditCmdParams.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace tst_CamStreamCmds_ {

using Ints = QList<int>;

// Expected texts go through the same mapping as the boxes' texts, so they follow any change of
// wording. Line checks such as 'Stream 3' spell the text out and would have to be edited by hand.
QString S(int n)
{
    return CamCapUtils::MapStreamNo(n);
}

// Texts are taken in index order and duplicates are kept, so comparing the result with a list also
// catches a changed order or an item appended twice.
QStringList Items(BorvComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Commands of an earlier run on the same editor are dropped first, so a second Run executes just
// its own. The order in cmds is not the order relied on: several tests pass select, load, clear
// and expect boxes that are filled and selected, which holds only if clearing comes first and
// selecting last.
void Run(FakeCameraEdit &editor, const QList<AbstractCamEditCmd *> &cmds)
{
    editor.ClearCommands();
    for (AbstractCamEditCmd *cmd : cmds)
        editor.AddCommand(cmd);
    editor.ExecuteAll();
}

// The order is recording, live view, mobile. The index into this list is also the index into the
// allocation, the saved stream numbers and the expected texts, so reordering it would check each
// box against another profile's value.
const QList<CAMERA_EDITOR_IDX> kProfiles{CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM,
                                         CAMERA_EDITOR_LOW_BANDWIDTH_STREAM};

// The three profile boxes offering `offered`, with the given texts current ("" for none).
void SetProfiles(FakeCameraEdit &editor, const Ints &offered, const QStringList &current)
{
    for (int i = 0; i < 3; ++i) {
        BorvComboBox *box = editor.Combo(kProfiles[i]);
        box->clear();
        // The stream number is stored as the item's data beside its text, the same shape the setup
        // test demands of items the command adds itself.
        for (int n : offered)
            box->addItem(S(n), n);
        // Adding the first item to an empty combo box makes it current, so even 'none' needs an
        // explicit selection. An empty text matches no stream name and leaves the box without a
        // current item.
        box->SelectByText(current[i], -1);
    }
}

// A stream of a camera on 1920x1080/1280x720, 30/15 fps, the three controls, qualities 1 to 5,
// listed bit rates 2048 and 4096, a range of 100 to 8000.
FakeCameraSelector::Stream RichStream()
{
    // The current resolution, frame rate, quality and bit rate are deliberately not the first
    // entries of their lists. Loading alone makes the first entry current, so finding 1280x720,
    // 15, 3 or 4096 selected shows that the select command did it. The bit-rate control itself is
    // left at the fake's default, and tests that depend on it set it.
    FakeCameraSelector::Stream s;
    s.resolutions = QStringList{"1920x1080", "1280x720"};
    s.fps = QStringList{"30", "15"};
    s.bitrateCtrls = QStringList{"Variable", "Constant", "Smart stream"};
    s.qualities = QStringList{"1", "2", "3", "4", "5"};
    s.cbrs = QStringList{"2048", "4096"};
    s.cbrRange = QList<int>{100, 8000};
    s.reso = "1280x720";
    s.curFps = "15";
    s.quality = "3";
    s.cbr = "4096";
    s.avgBitrate = "1500";
    return s;
}

// Which bit-rate fields of the stream are not hidden: 32 quality ... 36 average.
Ints OptionsShown(FakeCameraEdit &editor, int n)
{
    // Fields are collected in ascending index order, so an expected list must name them in that
    // order too: quality before the listed bit rate, then maximum, then average. The loop also
    // needs the five enum values to stay consecutive.
    Ints shown;
    for (int index = CAMERA_EDITOR_STM_QUALITY; index <= CAMERA_EDITOR_STM_AVG_BITRATE; ++index) {
        // The editor is not shown on screen in these tests, so isVisible() would be false for
        // every field. isHidden() reports the field's own hidden flag and works without a window.
        if (!editor.Field(static_cast<CAMERA_EDITOR_IDX>(index), n)->isHidden())
            shown << index;
    }
    return shown;
}

}  // namespace tst_CamStreamCmds_

using namespace tst_CamStreamCmds_;

// Qt Test calls the private slots as test functions and runs a function once for each row of its
// _data partner. The editor, selector and journal are locals of the test functions, so no state
// passes from one row to the next.
class tst_CamStreamCmds : public QObject
{
    Q_OBJECT

private slots:
    // When initTestCase fails, Qt Test does not run the test functions, so a broken environment
    // shows up once here and not as a failure in each test.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void triples();
    void setupFromRuleEngine_data();
    void setupFromRuleEngine();
    void setupFromSavedCamera_data();
    void setupFromSavedCamera();
    void panelsShown_data();
    void panelsShown();
    void bitrateFieldsShown_data();
    void bitrateFieldsShown();
    void loadAndClear();
    void loadRange_data();
    void loadRange();
    void loadStopsAtMissingField();
    void selectFromRuleEngine_data();
    void selectFromRuleEngine();
    void selectFromSavedCamera();
    void maxBitrateFinishedAfterRun();
    void enable();
};

void tst_CamStreamCmds::triples()
{
    // These commands are not handed to an editor, so the loop deletes each one itself after its
    // check.
    const QList<AbstractCamEditCmd *> cmds{
        new CmdStmSetupClear,    new CmdStmSetupLoad,   new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO),
        new CmdStmProfileClear,  new CmdStmProfileLoad, new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO),
        new CmdStmProfileEnable, new CmdStmProfileShow};
    for (AbstractCamEditCmd *cmd : cmds) {
        // The class name is passed as the failure message because the loop would otherwise not
        // tell which of the eight commands has no listed triple.
        QVERIFY2(HasListedTriple(*cmd), cmd->metaObject()->className());
        delete cmd;
    }
}

void tst_CamStreamCmds::setupFromRuleEngine_data()
{
    QTest::addColumn<Ints>("streams");
    QTest::addColumn<Ints>("alloc");  // recording, live view, mobile
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QString>("line");
    // An empty answer still leaves the boxes usable: stream 1 is put in as the only item, and the
    // allocation 1, 1, 1 can then be selected.
    QTest::newRow("no stream offered: stream 1 alone") << Ints() << Ints{1, 1, 1} << QStringList{S(1)}
                                                       << QStringList{S(1), S(1), S(1)} << "Stream list = []";
    // The three allocations differ from one another, so a mix-up between two profile boxes shows.
    // With 2, 1, 3 the recording box must end on stream 2 and the live view box on stream 1.
    QTest::newRow("allocation 2, 1, 3")
        << Ints{1, 2, 3} << Ints{2, 1, 3} << QStringList{S(1), S(2), S(3)} << QStringList{S(2), S(1), S(3)}
        << "Selecting (Rec, Live, Mobile) = ('2', '1', '3') from ui";
    // Mobile asks for stream 4 while 1 to 3 are offered. The mobile box ends with no current item
    // and does not fall back to stream 1, and the other two boxes are still selected normally.
    QTest::newRow("mobile stream not offered")
        << Ints{1, 2, 3} << Ints{1, 2, 4} << QStringList{S(1), S(2), S(3)}
        << QStringList{S(1), S(2), QString()} << "Mobile stream text of no '4' is not found in combo box";
    // The items are not sorted: 3 stays ahead of 1, and each box selects by stream and not by
    // position.
    QTest::newRow("engine order kept") << Ints{3, 1} << Ints{1, 3, 3} << QStringList{S(3), S(1)}
                                       << QStringList{S(1), S(3), S(3)} << "Stream list = [3, 1]";
    // A single-stream format (MJPEG) answered with stream 0: no "Stream 0", its one stream is 1.
    QTest::newRow("stream 0 of a single-stream format") << Ints{0} << Ints{1, 1, 1} << QStringList{S(1)}
                                                        << QStringList{S(1), S(1), S(1)} << "Stream list = [0]";
    // Of 2 and 9 only stream 2 becomes an item, while the journal line still shows the list as the
    // rule engine gave it.
    QTest::newRow("numbers past 6 dropped") << Ints{2, 9} << Ints{2, 2, 2} << QStringList{S(2)}
                                            << QStringList{S(2), S(2), S(2)} << "Stream list = [2, 9]";
}

void tst_CamStreamCmds::setupFromRuleEngine()
{
    QFETCH(Ints, streams);
    QFETCH(Ints, alloc);
    QFETCH(QStringList, items);
    QFETCH(QStringList, current);
    QFETCH(QString, line);

    // The capture is created before the run so that the lines the commands write are in it when
    // the test looks for them.
    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    editor.SetCapInfo(&cap);
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->streams = streams;
    selector->recStm = alloc[0];
    selector->liveStm = alloc[1];
    selector->mobileStm = alloc[2];
    // The boxes start with a stream that no row offers. If the old items were not cleared, 'Stream
    // 5' would remain in the item list and the comparison would fail.
    SetProfiles(editor, {5}, {S(5), S(5), S(5)});  // an earlier model's streams

    Run(editor, {new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO), new CmdStmSetupLoad, new CmdStmSetupClear});

    for (int i = 0; i < 3; ++i) {
        BorvComboBox *box = editor.Combo(kProfiles[i]);
        QCOMPARE(Items(box), items);
        QCOMPARE(box->currentText(), current[i]);
        // The expected data is taken from the item's text: 'Stream 3' split at spaces has the last
        // section '3', giving 3. Stream 0 in the row for a single-stream format must therefore
        // carry data 1, matching its text.
        const int number = items.first().section(' ', -1).toInt();
        QCOMPARE(box->itemData(0).toInt(), number);
    }
    QVERIFY2(journal.Contains(line), qPrintable(line));
}

void tst_CamStreamCmds::setupFromSavedCamera_data()
{
    QTest::addColumn<QString>("savedStreams");  // "uiStmNoList"; null for a camera not loaded
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<QStringList>>("items");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QString>("line");

    // This is how the test fills the boxes before the command runs, so a row expecting it says
    // that the command added nothing.
    const QList<QStringList> untouched{{S(1)}, {S(1)}, {S(1)}};
    // Saved numbers 3, 3, 1 meet boxes that hold only stream 1. The recording and live view boxes
    // each get stream 3 appended and selected, while the mobile box already has its stream and
    // keeps a single item.
    QTest::newRow("saved streams the boxes lack are appended")
        << "3,3,1" << 1 << QList<QStringList>{{S(1), S(3)}, {S(1), S(3)}, {S(1)}}
        << QStringList{S(3), S(3), S(1)}
        << "Selecting (Rec, Live, Mobile) = ('Stream 3', 'Stream 3', 'Stream 1') from ui";
    // A user-defined stream is saved without its numbers (0): its one stream is stream 1.
    QTest::newRow("saved stream 0 is stream 1")
        << "0,0,0" << 1 << untouched << QStringList{S(1), S(1), S(1)}
        << "Selecting (Rec, Live, Mobile) = ('Stream 1', 'Stream 1', 'Stream 1') from ui";
    // Each number is judged separately: 3 is appended to the recording box, while 9 and 0 both
    // turn into stream 1, which the other boxes already have.
    QTest::newRow("saved numbers past 6 are stream 1")
        << "3,9,0" << 1 << QList<QStringList>{{S(1), S(3)}, {S(1)}, {S(1)}} << QStringList{S(3), S(1), S(1)}
        << "Selecting (Rec, Live, Mobile) = ('Stream 3', 'Stream 1', 'Stream 1') from ui";
    // Two numbers cannot cover three profiles, so nothing is applied, not even the two that are
    // there.
    QTest::newRow("fewer than three saved streams")
        << "1,2" << 1 << untouched << QStringList{S(1), S(1), S(1)}
        << "Stream list is invalid [Stream 1,Stream 2]";
    // A null string makes the test skip loading the camera. An empty string would be loaded as an
    // empty stream list, which is a different case.
    QTest::newRow("camera not loaded")
        << QString() << 1 << untouched << QStringList{S(1), S(1), S(1)} << "Select stm alloc from cam abort";
    QTest::newRow("unknown data source")
        << "3,3,1" << 5 << untouched << QStringList{S(1), S(1), S(1)} << "unhandled data source '5'";
}

void tst_CamStreamCmds::setupFromSavedCamera()
{
    QFETCH(QString, savedStreams);
    QFETCH(int, source);
    QFETCH(QList<QStringList>, items);
    QFETCH(QStringList, current);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    CamInfo camera;
    // The saved numbers are put into a piece of JSON for the fixture. The test is on isNull()
    // because null is the marker for a camera that is not loaded.
    if (!savedStreams.isNull())
        QVERIFY(
            SavedCameraFixture::Load(camera, QStringLiteral("\"uiStmNoList\": \"%1\"").arg(savedStreams)));
    // The camera is set in every row, so 'camera not loaded' means an object without loaded data
    // and not the lack of an object.
    editor.SetCamInfo(&camera);
    SetProfiles(editor, {1}, {S(1), S(1), S(1)});
    // Only the select command runs, with no clear or load before it. The boxes keep stream 1 from
    // SetProfiles, which is what makes appended items visible.
    Run(editor, {new CmdStmSetupSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source))});
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Items(editor.Combo(kProfiles[i])), items[i]);
        QCOMPARE(editor.Combo(kProfiles[i])->currentText(), current[i]);
    }
    QVERIFY2(journal.Contains(line), qPrintable(line));
}

void tst_CamStreamCmds::panelsShown_data()
{
    QTest::addColumn<QStringList>("profiles");
    QTest::addColumn<Ints>("shown");
    // Live view and mobile share stream 2, so three profiles need just two panels.
    QTest::newRow("streams 1, 2 and 2") << QStringList{S(1), S(2), S(2)} << Ints{1, 2};
    QTest::newRow("three streams") << QStringList{S(3), S(6), S(1)} << Ints{1, 3, 6};
    QTest::newRow("no profile current") << QStringList{QString(), QString(), QString()} << Ints();
    // Boxes without a current item add no stream and do not hinder the one that has stream 4.
    QTest::newRow("one profile current") << QStringList{QString(), S(4), QString()} << Ints{4};
}

void tst_CamStreamCmds::panelsShown()
{
    QFETCH(QStringList, profiles);
    QFETCH(Ints, shown);
    FakeCameraEdit editor;
    FakeCameraSelector::Install(editor);
    // All six streams are offered so that any row can make its texts current. Which panels appear
    // depends on the current items and not on what is offered.
    SetProfiles(editor, {1, 2, 3, 4, 5, 6}, profiles);
    Run(editor, {new CmdStmProfileShow});
    // All six panels are checked in both directions, so a panel wrongly left visible fails the
    // test just as a missing one does.
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(!editor.Field(CAMERA_EDITOR_STM_PROFILE, n)->isHidden(), shown.contains(n));
}

void tst_CamStreamCmds::bitrateFieldsShown_data()
{
    QTest::addColumn<QString>("ctrl");
    QTest::addColumn<QString>("smart");
    QTest::addColumn<bool>("listCap");
    QTest::addColumn<bool>("rangeCap");
    QTest::addColumn<Ints>("shown");
    QTest::addColumn<QString>("line");
    const int q = CAMERA_EDITOR_STM_QUALITY, list = CAMERA_EDITOR_STM_BITRATE_LIST,
              entry = CAMERA_EDITOR_STM_BITRATE, max = CAMERA_EDITOR_STM_MAX_BITRATE,
              avg = CAMERA_EDITOR_STM_AVG_BITRATE;
    // Both bit-rate capabilities are on here, yet only the quality field shows: they matter for a
    // constant control and not for a variable one.
    QTest::newRow("variable") << "Variable" << QString() << true << true << Ints{q} << QString();
    // With both capabilities on, the list takes precedence over the entry field, so the two are
    // not shown together.
    QTest::newRow("constant with a list")
        << "Constant" << QString() << true << true << Ints{list} << QString();
    QTest::newRow("constant with a range")
        << "Constant" << QString() << false << true << Ints{entry} << QString();
    // With neither capability the free entry field is the fallback, and the odd state is noted in
    // the journal.
    QTest::newRow("constant with neither") << "Constant" << QString() << false << false << Ints{entry}
                                           << "Neither Cbr list nor Cbr range cap is false";
    // Smart stream adds the maximum and average fields to what its inner control calls for. With a
    // constant control and a range, the plain entry field stays hidden, unlike for a plain
    // constant control.
    QTest::newRow("smart stream, constant, range")
        << "Smart stream"
        << "Constant" << false << true << Ints{max, avg} << QString();
    QTest::newRow("smart stream, constant, list")
        << "Smart stream"
        << "Constant" << true << false << Ints{list, max, avg} << QString();
    QTest::newRow("smart stream, variable") << "Smart stream"
                                            << "Variable" << false << false << Ints{q, max, avg} << QString();
    // Without an inner control not even the maximum and average fields are shown, and neither of
    // the two warnings is expected.
    QTest::newRow("smart stream without its control")
        << "Smart stream" << QString() << true << true << Ints() << QString();
    QTest::newRow("unknown control") << "Turbo" << QString() << true << true << Ints()
                                     << "Unmatched bit rate type 'Turbo'";
    // An empty control hides all five fields as 'Turbo' does, but it is not reported as an
    // unmatched type.
    QTest::newRow("no control") << QString() << QString() << true << true << Ints() << QString();
}

void tst_CamStreamCmds::bitrateFieldsShown()
{
    QFETCH(QString, ctrl);
    QFETCH(QString, smart);
    QFETCH(bool, listCap);
    QFETCH(bool, rangeCap);
    QFETCH(Ints, shown);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    // Stream 2 is used so that stream 1, offered but not current in any box, can serve as the
    // counter-check: its panel must stay hidden.
    FakeCameraSelector::Stream &s = selector->stream[2];
    s.bitrateCtrl = ctrl;
    s.smartBitrateCtrl = smart;
    s.cbrListCap = listCap;
    s.cbrRangeCap = rangeCap;
    SetProfiles(editor, {1, 2}, {S(2), S(2), S(2)});
    Run(editor, {new CmdStmProfileShow});
    QCOMPARE(OptionsShown(editor, 2), shown);
    QVERIFY(editor.Field(CAMERA_EDITOR_STM_PROFILE, 1)->isHidden());
    // Rows without an expected line are checked too: neither warning may appear, so normal
    // combinations stay quiet in the journal.
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
    else
        QVERIFY(!journal.Contains("Neither Cbr list") && !journal.Contains("Unmatched bit rate type"));
}

void tst_CamStreamCmds::loadAndClear()
{
    FakeCameraEdit editor;
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->stream[1] = RichStream();
    selector->stream[2] = RichStream();
    // Stream 2 gets its own list, so filling a panel from another stream's data would show.
    selector->stream[2].resolutions = QStringList{"640x480"};
    SetProfiles(editor, {1, 2}, {S(1), S(2), S(2)});
    // The leftover item must be gone after the run, which proves that the panel is cleared before
    // it is loaded even though the clear command is passed last.
    editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1)->addItem("stale", "stale");

    Run(editor, {new CmdStmProfileLoad, new CmdStmProfileClear});

    QCOMPARE(Items(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1)), (QStringList{"1920x1080", "1280x720"}));
    QCOMPARE(Items(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 2)), QStringList{"640x480"});
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_FPS, 1)->itemData(1).toString(), QStringLiteral("15"));
    QCOMPARE(Items(editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, 1)),
             (QStringList{"Variable", "Constant", "Smart stream"}));
    // The quality box shows a mapped name but keeps the raw value as data: the fifth item carries
    // '5'. Code reading the choice back needs the data, not the text.
    BorvComboBox *quality = editor.Combo(CAMERA_EDITOR_STM_QUALITY, 1);
    QCOMPARE(quality->count(), 5);
    QCOMPARE(quality->itemText(4), CamCapUtils::MapVideoQualityName("5"));
    QCOMPARE(quality->itemData(4).toString(), QStringLiteral("5"));
    QCOMPARE(Items(editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, 1)), (QStringList{"2048", "4096"}));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 3)->count(), 0);  // not an active stream
    // A box left with blocked signals would no longer tell connected code about a changed
    // selection. The loop relies on the combo box fields having consecutive indexes from
    // resolution to the bit-rate list.
    for (int index = CAMERA_EDITOR_STM_RESOLUTION; index <= CAMERA_EDITOR_STM_BITRATE_LIST; ++index)
        QVERIFY(!editor.Combo(static_cast<CAMERA_EDITOR_IDX>(index), 1)->signalsBlocked());

    // The second run has only the clear command. It empties the bit-rate entry but leaves the
    // maximum at 6000, so text already in the maximum field outlives a clear.
    editor.Line(CAMERA_EDITOR_STM_BITRATE, 1)->setText("4096");
    editor.Line(CAMERA_EDITOR_STM_MAX_BITRATE, 1)->setText("6000");
    Run(editor, {new CmdStmProfileClear});
    for (int n : {1, 2}) {
        for (int index = CAMERA_EDITOR_STM_RESOLUTION; index <= CAMERA_EDITOR_STM_BITRATE_LIST; ++index) {
            BorvComboBox *box = editor.Combo(static_cast<CAMERA_EDITOR_IDX>(index), n);
            QCOMPARE(box->count(), 0);
            QCOMPARE(box->currentIndex(), -1);
        }
    }
    QVERIFY(editor.Line(CAMERA_EDITOR_STM_BITRATE, 1)->text().isEmpty());
    QCOMPARE(editor.Line(CAMERA_EDITOR_STM_MAX_BITRATE, 1)->text(), QStringLiteral("6000"));
}

void tst_CamStreamCmds::loadRange_data()
{
    QTest::addColumn<Ints>("range");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("line");
    QTest::newRow("two bounds") << Ints{2000, 8000} << true << "Cbr range = (2000, 8000)";
    // A range is applied only when it has exactly two bounds. The journal prints the first two
    // values in any case, with -1 for one that is absent, so {2000} is logged as (2000, -1).
    QTest::newRow("one bound") << Ints{2000} << false << "Cbr range = (2000, -1)";
    QTest::newRow("no bound") << Ints() << false << "Cbr range = (-1, -1)";
    // The line reads (1, 2) like a valid range, yet the third value makes the list unusable and
    // the fields keep their old limits.
    QTest::newRow("three bounds") << Ints{1, 2, 3} << false << "Cbr range = (1, 2)";
}

void tst_CamStreamCmds::loadRange()
{
    QFETCH(Ints, range);
    QFETCH(bool, applied);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->stream[1] = RichStream();
    selector->stream[1].cbrRange = range;
    SetProfiles(editor, {1}, {S(1), S(1), S(1)});
    BorvLineEdit *entry = editor.Line(CAMERA_EDITOR_STM_BITRATE, 1);
    BorvLineEdit *max = editor.Line(CAMERA_EDITOR_STM_MAX_BITRATE, 1);
    // Both fields start with limits that no row supplies, so an ignored range is recognised by 1
    // to 99 still being there.
    entry->SetIntRange(1, 99, false);
    max->SetIntRange(1, 99, false);
    Run(editor, {new CmdStmProfileLoad});
    const std::pair<int, int> expected = applied ? std::make_pair(2000, 8000) : std::make_pair(1, 99);
    QCOMPARE(entry->GetIntRange(), expected);
    QCOMPARE(max->GetIntRange(), expected);
    if (applied)
        QCOMPARE(entry->GetOriToolTip(), QStringLiteral("Please enter a value between 2000 and 8000."));
    QVERIFY2(journal.Contains(line), qPrintable(line));
}

void tst_CamStreamCmds::loadStopsAtMissingField()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->stream[1] = RichStream();
    selector->stream[2] = RichStream();
    SetProfiles(editor, {1, 2}, {S(1), S(2), S(2)});
    // One field of the panel is taken away before loading. The resolution boxes exist and have
    // data waiting, but must stay empty: a missing field stops the load before it fills anything.
    // No clear command runs, so a count of 0 cannot come from clearing.
    editor.RemoveEditor(CAMERA_EDITOR_STM_BITRATE);
    Run(editor, {new CmdStmProfileLoad});
    QVERIFY(journal.Contains("Cbr list combobox is null at stream no '1'"));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1)->count(), 0);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 2)->count(), 0);
}

void tst_CamStreamCmds::selectFromRuleEngine_data()
{
    QTest::addColumn<QString>("ctrl");
    QTest::addColumn<QString>("smart");
    QTest::addColumn<bool>("listCap");
    QTest::addColumn<bool>("rangeCap");
    QTest::addColumn<QString>("cbr");
    QTest::addColumn<QString>("reso");
    QTest::addColumn<QStringList>("expected");  // control, quality, listed bit rate, entry, maximum
    QTest::addColumn<QString>("line");

    // A field the command leaves keeps the first item the load made current.
    const QString q3 = CamCapUtils::MapVideoQualityName("3");
    const QString q1 = CamCapUtils::MapVideoQualityName("1");
    // Variable selects quality 3. The list stays on its first item, 2048, and the entry stays
    // empty, but the maximum still takes the bit rate 4096, as it does in every row.
    QTest::newRow("variable") << "Variable" << QString() << true << true << "4096"
                              << "1280x720" << QStringList{"Variable", q3, "2048", "", "4096"} << QString();
    // The control box shows the inner control 'Constant' and not 'Smart stream'. Quality is left
    // on its first item, and 4096 is selected in the list and not written to the entry.
    QTest::newRow("smart stream, constant, list")
        << "Smart stream"
        << "Constant" << true << false << "4096"
        << "1280x720" << QStringList{"Constant", q1, "4096", "", "4096"} << QString();
    // With no inner control the box shows 'Smart stream' itself, and both the quality and the
    // entry field are set.
    QTest::newRow("smart stream without its control")
        << "Smart stream" << QString() << false << true << "4096"
        << "1280x720" << QStringList{"Smart stream", q3, "2048", "4096", "4096"} << QString();
    // The stream's range ends at 8000. The value 9000 is reported but still written to the entry
    // and the maximum, not cut down to the limit.
    QTest::newRow("constant above the range")
        << "Constant" << QString() << false << true << "9000"
        << "1280x720" << QStringList{"Constant", q1, "2048", "9000", "9000"}
        << "Cbr value '9000' not in valid range of cbr range";
    // The list holds 2048 and 4096. For 3000 it ends with no current item, so it does not keep
    // showing 2048 as if that were the camera's value.
    QTest::newRow("constant not listed") << "Constant" << QString() << true << false << "3000"
                                         << "1280x720" << QStringList{"Constant", q1, "", "", "3000"}
                                         << "Cbr value '3000' not in cbr list combo box";
    QTest::newRow("resolution not listed") << "Variable" << QString() << false << false << "4096"
                                           << "800x600" << QStringList{"Variable", q3, "2048", "", "4096"}
                                           << "Reso '800x600' not in reso combo box";
    // An unknown control leaves the control box without a current item and selects neither quality
    // nor a bit rate, while the maximum is still filled.
    QTest::newRow("unknown control") << "Turbo" << QString() << true << true << "4096"
                                     << "1280x720" << QStringList{"", q1, "2048", "", "4096"}
                                     << "Unhandled bitrate control type 'Turbo'";
}

void tst_CamStreamCmds::selectFromRuleEngine()
{
    QFETCH(QString, ctrl);
    QFETCH(QString, smart);
    QFETCH(bool, listCap);
    QFETCH(bool, rangeCap);
    QFETCH(QString, cbr);
    QFETCH(QString, reso);
    QFETCH(QStringList, expected);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    FakeCameraSelector::Stream s = RichStream();
    s.bitrateCtrl = ctrl;
    s.smartBitrateCtrl = smart;
    s.cbrListCap = listCap;
    s.cbrRangeCap = rangeCap;
    s.cbr = cbr;
    s.reso = reso;
    selector->stream[1] = s;
    SetProfiles(editor, {1}, {S(1), S(1), S(1)});
    Run(editor,
        {new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO), new CmdStmProfileLoad, new CmdStmProfileClear});

    BorvComboBox *resoBox = editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1);
    // The one resolution the list lacks must leave the box with no current text, and not on the
    // first item from the load.
    QCOMPARE(resoBox->currentText(), reso == "800x600" ? QString() : reso);
    QCOMPARE(resoBox->count(), 2);  // nothing appended from the rule engine
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_FPS, 1)->currentText(), QStringLiteral("15"));
    const QStringList actual{editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, 1)->currentText(),
                             editor.Combo(CAMERA_EDITOR_STM_QUALITY, 1)->currentText(),
                             editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, 1)->currentText(),
                             editor.Line(CAMERA_EDITOR_STM_BITRATE, 1)->text(),
                             editor.Line(CAMERA_EDITOR_STM_MAX_BITRATE, 1)->text()};
    QCOMPARE(actual, expected);
    // The average is written for every control, even where its field would not be shown.
    QCOMPARE(editor.Line(CAMERA_EDITOR_STM_AVG_BITRATE, 1)->text(), QStringLiteral("1500"));
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

// A camera saved on streams 1, 1 and 2 with values the lists lack: appended and selected; the
// model's lists come from the rule engine.
void tst_CamStreamCmds::selectFromSavedCamera()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->stream[1] = RichStream();
    selector->stream[2] = RichStream();
    CamInfo camera;
    // The keys without 'Mobile' supply stream 1 and the camMobile keys supply stream 2, following
    // the saved numbers 1, 1, 2. Control 1 is expected to appear as 'Variable', and mobile control
    // 4 with smart control 2 as 'Constant'.
    QVERIFY(SavedCameraFixture::Load(
        camera, R"("uiStmNoList": "1,1,2")",
        R"("camResolution": "2560x1440", "camFps": 30, "camRecBitrateCtrl": 1, "camQuality": "5",
           "camRecCbrBitrate": 5000, "camRecAvgBitrate": 2500,
           "camMobileResolution": "640x360", "camMobileFps": 10, "camMobileBitrateCtrl": 4,
           "camMobileSmartBitrateCtrl": 2, "camMobileCbrBitrate": 700, "camMobileAvgBitrate": 400)"));
    editor.SetCamInfo(&camera);
    SetProfiles(editor, {1, 2}, {S(1), S(1), S(2)});
    Run(editor,
        {new CmdStmProfileSelect(CMD_SOURCE_CAM_INFO), new CmdStmProfileLoad, new CmdStmProfileClear});

    // Recording and live view both use stream 1. Its panel must still be treated as one, or
    // 2560x1440 could be added a second time.
    BorvComboBox *reso1 = editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1);
    QCOMPARE(Items(reso1), (QStringList{"1920x1080", "1280x720", "2560x1440"}));  // appended once
    QCOMPARE(reso1->currentText(), QStringLiteral("2560x1440"));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_FPS, 1)->currentText(), QStringLiteral("30"));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, 1)->currentText(), QStringLiteral("Variable"));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_QUALITY, 1)->currentText(),
             CamCapUtils::MapVideoQualityName("5"));
    QCOMPARE(editor.Line(CAMERA_EDITOR_STM_MAX_BITRATE, 1)->text(), QStringLiteral("5000"));

    // Stream 2: smart stream with a constant control, its bit rate appended to the list.
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 2)->currentText(), QStringLiteral("640x360"));
    // The loaded frame rates are 30 and 15, so 10 can be current only if the command appended it.
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_FPS, 2)->currentText(), QStringLiteral("10"));
    QCOMPARE(editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, 2)->currentText(), QStringLiteral("Constant"));
    BorvComboBox *list2 = editor.Combo(CAMERA_EDITOR_STM_BITRATE_LIST, 2);
    QCOMPARE(Items(list2), (QStringList{"2048", "4096", "700"}));
    QCOMPARE(list2->currentText(), QStringLiteral("700"));
    // The saved bit rate is expected in the entry field as well as in the list.
    QCOMPARE(editor.Line(CAMERA_EDITOR_STM_BITRATE, 2)->text(), QStringLiteral("700"));
    QCOMPARE(editor.Line(CAMERA_EDITOR_STM_AVG_BITRATE, 2)->text(), QStringLiteral("400"));
    QVERIFY(journal.Contains("Select stream profile from cam info start"));
}

void tst_CamStreamCmds::maxBitrateFinishedAfterRun()
{
    FakeCameraEdit editor;
    FakeCameraSelector::Install(editor)->stream[1] = RichStream();
    SetProfiles(editor, {1}, {S(1), S(1), S(1)});
    // The spy is attached before the run, so a signal sent too early would be counted. Setting a
    // line edit's text from code does not emit editingFinished, so the commands have to bring it
    // about themselves.
    QSignalSpy finished(editor.Line(CAMERA_EDITOR_STM_MAX_BITRATE, 1), SIGNAL(editingFinished()));
    Run(editor, {new CmdStmProfileLoad, new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO)});
    // Nothing may arrive while the commands are still at work, since a connected handler could
    // then see a half-filled panel. The signal waits in the event queue until posted events are
    // delivered, and then comes exactly once.
    QCOMPARE(finished.count(), 0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(finished.count(), 1);
}

void tst_CamStreamCmds::enable()
{
    FakeCameraEdit editor;
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->stream[1] = RichStream();
    // Without listed bit rates, stream 1's list has nothing to choose from and must be disabled,
    // while its resolution and entry fields stay enabled.
    selector->stream[1].cbrs.clear();
    selector->stream[2] = RichStream();
    SetProfiles(editor, {1, 2}, {S(1), S(2), S(2)});
    QWidget page;
    // A widget is disabled along with its parent. Moving the control onto the page makes its
    // isEnabled() false without touching its own setting, and the stream's bit-rate entry is
    // expected to follow it.
    editor.Field(CAMERA_EDITOR_STM_BITRATE_CTRL, 2)->setParent(&page);
    page.setEnabled(false);  // the page holding stream 2's control is disabled
    Run(editor, {new CmdStmProfileEnable, new CmdStmProfileLoad});
    QVERIFY(editor.Field(CAMERA_EDITOR_STM_RESOLUTION, 1)->isEnabled());
    QVERIFY(!editor.Field(CAMERA_EDITOR_STM_BITRATE_LIST, 1)->isEnabled());  // no listed bit rate
    QVERIFY(editor.Field(CAMERA_EDITOR_STM_BITRATE, 1)->isEnabled());
    QVERIFY(!editor.Field(CAMERA_EDITOR_STM_BITRATE, 2)->isEnabled());
    // The control goes back to the editor before the page is destroyed. A QWidget deletes its
    // children, and the page, declared later, is destroyed before the editor, which would lose its
    // field.
    editor.Field(CAMERA_EDITOR_STM_BITRATE_CTRL, 2)->setParent(&editor);
}

// The test class with Q_OBJECT is declared in a source file and not a header, so its moc code has
// to be included after the class for the slots to be found.
QTEST_MAIN(tst_CamStreamCmds)
#include "tst_CamStreamCmds.moc"
