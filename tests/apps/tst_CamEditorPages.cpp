// The camera editor's video, advanced device and live view pages with their stream profile
// panels and event menu, offscreen, on a small host editor that routes the indices to the pages
// (as the full editor does) with a settable rule engine: the panels' bit-rate checks and the
// average bound after a maximum edit, which edits report; the video page's state (six profile
// maps, stream numbers from the item data), dirty rules of hidden rows, per-field revert by
// stream, bad stream options and the lock, with the stream commands run over the real page; the
// advanced page's keyframe and speaker interplay, dirty conditions and lock; the event menu's
// export, import and trigger text; the live view page's defaults, index table, dirty rule, the
// enable command run through the host's executor, and its show and hide statuses.
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "apps/camera/CamInfo.h"
#include "apps/camera/Command/CamEditCmdExecutor.h"
#include "apps/camera/Command/CmdStmProfile.h"
#include "apps/camera/Command/CmdStmSetup.h"
#include "apps/camera/DevAdvEdit.h"
#include "apps/camera/LiveviewAdvanceEdit.h"
#include "apps/camera/LiveviewEdit.h"
#include "apps/camera/LiveviewEventMenu.h"
#include "apps/camera/StmProfileEdit.h"
#include "apps/camera/UpnpCapInfo.h"
#include "apps/camera/VideoEdit.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "common/KitTestEnv.h"
#include "desktop/BorvAppDefs.h"
#include "player/camera/CamCapUtils.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvInfoIcon.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvTriggerButton.h"

namespace tst_CamEditorPages_ {

using Ints = QList<int>;

// A camera editor holding the three pages, routing each index to its page.
class PageHost : public QWidget, public AbstractCameraEdit
{
public:
    // The pages are made with the host as Qt parent, so they are deleted with it. Each page meets
    // the host differently: the video page gets it through SetCameraEdit, the live view page as a
    // second constructor argument, and the advanced page only as its parent. Nothing is built
    // here; tests call InitUI themselves, show the host, or use a call that builds the page.
    PageHost()
    {
        video = new VideoEdit(this);
        video->SetCameraEdit(this);
        devAdv = new DevAdvEdit(this);
        liveview = new LiveviewEdit(this, this);
        selector = new FakeCameraSelector(this);
        selector->ready = true;
        executor = new CamEditCmdExecutor(this);
        cap = new UpnpCapInfo(this);
    }

    // Routing goes by inclusive ranges of the enum, so it depends on the order of its values: an
    // index inserted between two bounds goes to that page without any change here. An index in
    // none of the ranges gives null, which a caller has to expect just as it must for a page not
    // built yet.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override
    {
        // The two format indices are compared by name because the range test beside them runs from
        // the general video index to the average bit rate and is not relied on to include them.
        if (index == EDITOR_IDX_VIDEO_FORMAT || index == EDITOR_IDX_AUDIO_FORMAT ||
            (index >= EDITOR_IDX_VIDEO_GENERAL && index <= EDITOR_IDX_STREAM_AVG_BITRATE))
            return video->GetEditor(index, args);
        if (index >= EDITOR_IDX_PAIRED_SPEAKER_ENABLE && index <= EDITOR_IDX_PTZ_CAP)
            return devAdv->GetEditor(index, args);
        if (index >= EDITOR_IDX_LIVE_PROFILE && index <= EDITOR_IDX_ADV_LIVE_MIN_DURATION)
            return liveview->GetEditor(index, args);
        return nullptr;
    }
    // Narrower than GetEditor: only the video range is passed on, and without the two format
    // indices. A command that hides or shows an advanced or live view row through the host
    // therefore has no effect, and the tests of those pages call SetEditorVisible on the page
    // itself.
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override
    {
        if (index >= EDITOR_IDX_VIDEO_GENERAL && index <= EDITOR_IDX_STREAM_AVG_BITRATE)
            video->SetEditorVisible(index, visible, args);
    }
    CamEditCmdExecutor *GetCmdExecutor() override { return executor; }
    // Null on purpose for these tests, so a command batch run over this host must be able to do
    // without vendor data.
    CameraVendorInfo *GetVendorInfo() override { return nullptr; }
    CameraCapInfo *GetCapInfo() override { return cap; }
    DpCameraSelector *GetDpCameraSelector() override { return selector; }
    // Null until a test assigns camInfo. The host does not own the object; liveviewEnableCommand
    // lends it a local one and must do so before the page is built and its commands run.
    CamInfo *GetCamInfo() override { return camInfo; }

    // Queues the commands in the order of the list and runs them in one go. The queue is emptied
    // first, so commands left from an earlier call do not become part of this batch.
    void Run(const QList<AbstractCamEditCmd *> &cmds)
    {
        ClearCommands();
        for (AbstractCamEditCmd *cmd : cmds)
            AddCommand(cmd);
        ExecuteAll();
    }

    VideoEdit *video;
    DevAdvEdit *devAdv;
    LiveviewEdit *liveview;
    FakeCameraSelector *selector;
    CamEditCmdExecutor *executor;
    UpnpCapInfo *cap;
    CamInfo *camInfo = nullptr;
};

// Stream n of the selector: one resolution, variable bit rate, the range 1 to 8000.
FakeCameraSelector::Stream VariableStream(const QString &reso)
{
    // The current values are picked from the option lists, so the select commands find them. Each
    // list also holds a second choice that videoRevertByStream switches to. For stream 1 both
    // resolutions read 640x360, so a test that needs a real change of resolution has to use
    // another stream, such as stream 2 with 1280x720 beside 640x360.
    FakeCameraSelector::Stream s;
    s.resolutions = QStringList{reso, QStringLiteral("640x360")};
    s.fps = QStringList{QStringLiteral("15"), QStringLiteral("30")};
    s.bitrateCtrls =
        QStringList{StrTable::LoadStr(StrTable::camera_vbr), StrTable::LoadStr(StrTable::camera_cbr)};
    s.qualities = QStringList{QStringLiteral("3"), QStringLiteral("5")};
    // The upper bound that videoLock relies on: 2048 passes and 9000 does not. The current rates
    // of 2048 and 1024 lie inside it, so a freshly filled panel is legal.
    s.cbrRange = Ints{1, 8000};
    s.reso = reso;
    s.curFps = QStringLiteral("30");
    s.bitrateCtrl = StrTable::LoadStr(StrTable::camera_vbr);
    s.quality = QStringLiteral("3");
    s.cbr = QStringLiteral("2048");
    s.avgBitrate = QStringLiteral("1024");
    s.cbrRangeCap = true;
    return s;
}

// The capability-side stream batch over the host's video page: streams 1 to `count`, the
// recording, live and mobile profiles on `rec`, `live`, `mobile`.
void FillStreams(PageHost &host, int count, int rec, int live, int mobile)
{
    host.selector->streams.clear();
    for (int n = 1; n <= count; ++n) {
        host.selector->streams << n;
        // The resolution identifies the stream: number 2 gets 1280x720 and number 3 gets
        // 1920x1080. A state map that ended up under the wrong stream then shows up as a wrong
        // resolution.
        host.selector->stream.insert(n, VariableStream(QStringLiteral("%1x%2").arg(640 * n).arg(360 * n)));
    }
    host.selector->recStm = rec;
    host.selector->liveStm = live;
    host.selector->mobileStm = mobile;
    // The setup batch comes first because it settles which stream serves recording, live and
    // mobile; the panels shown at the end follow from that choice. Within each half the order is
    // clear, load, select, since a value can be selected only after its options are in the box.
    // Enable and show come last, when the values they may depend on are in place.
    host.Run({new CmdStmSetupClear, new CmdStmSetupLoad, new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO),
              new CmdStmProfileClear, new CmdStmProfileLoad, new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO),
              new CmdStmProfileEnable, new CmdStmProfileShow});
}

// Stream numbers start at 1 and the list at 0, so stream 2 is entry 1. QList::value returns an
// invalid QVariant for a position outside the list, which turns into an empty map here instead of
// failing.
QVariantHash Profile(const QHash<QString, QVariant> &state, int stmNo)
{
    return state.value(QStringLiteral("stmProfileList")).toList().value(stmNo - 1).toHash();
}

// Returns the texts in menu order, with the single view entry included when it is checked. Hidden
// entries are not filtered out: an entry that is hidden but still checked would appear in the
// result, unlike in the menu's own export.
QStringList CheckedTexts(const LiveviewEventMenu &menu)
{
    QStringList texts;
    for (LiveviewEventCheck *check : menu.GetEvents()) {
        if (check->isChecked())
            texts << check->GetCompleteText();
    }
    return texts;
}

// The index decides the application's place in the event text, which is 64 plus the index: index 0
// stands at 64 and index 2 at 66. With asEvent false the menu makes no entry, as
// eventMenuApplications checks.
AcapAppInfo App(int idx, const QString &name, bool asEvent = true)
{
    AcapAppInfo app;
    app.idx = idx;
    app.application = name;
    app.asEvent = asEvent;
    return app;
}

// Builds the text that Export is expected to return: '1' at each given position and '0' elsewhere,
// at full length. Positions({0, 3}) starts with 1001 and goes on with zeros. A position has to be
// at least 0 and below kEventTextLength.
QString Positions(const Ints &positions)
{
    QString text(LiveviewEventMenu::kEventTextLength, QLatin1Char('0'));
    for (int p : positions)
        text[p] = QLatin1Char('1');
    return text;
}

}  // namespace tst_CamEditorPages_

using namespace tst_CamEditorPages_;

// QtTest runs the private slots in the order they are declared, and a slot ending in _data first
// fills the table whose rows its namesake then runs through one by one. Each row builds its own
// pages, so nothing carries over between rows except the global stores, which a test that changes
// them has to put back. A new slot must be declared here or it is not run.
class tst_CamEditorPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void panelBitrateChecks_data();
    void panelBitrateChecks();
    void averageBoundAfterMaximum_data();
    void averageBoundAfterMaximum();
    void panelEditsReported_data();
    void panelEditsReported();

    void videoPageInertUntilBuilt();
    void streamPanelsMadeInStreamOrder();
    void videoStateFromTheStreamCommands_data();
    void videoStateFromTheStreamCommands();
    void videoDirtyRules_data();
    void videoDirtyRules();
    void videoRevertByStream_data();
    void videoRevertByStream();
    void videoBadStreamOptions_data();
    void videoBadStreamOptions();
    void videoLock_data();
    void videoLock();
    void allocationSignalCarriesNumber();

    void keyframeInterplay();
    void speakerWithAppOff_data();
    void speakerWithAppOff();
    void advancedDirtyConditions_data();
    void advancedDirtyConditions();
    void advancedLock_data();
    void advancedLock();

    void eventMenuNewExport();
    void eventMenuImport_data();
    void eventMenuImport();
    void eventMenuHiding();
    void eventMenuApplications();
    void eventMenuPopupWidth();

    void liveviewDefaults();
    void liveviewIndexTable_data();
    void liveviewIndexTable();
    void liveviewDirtyOnlyWithEvents_data();
    void liveviewDirtyOnlyWithEvents();
    void liveviewEnableCommand();
    void liveviewShowHideStatus();

    // From here on the tests use LiveviewAdvanceEdit on its own, without PageHost, because the
    // page takes no editor in its constructor. What a command would set, such as the enabled state
    // of the multicast box, is set by the tests or by LvAdvMulticast.
    void lvAdvAddressChecks_data();
    void lvAdvAddressChecks();
    void lvAdvPortChecks_data();
    void lvAdvPortChecks();
    void lvAdvLastPorts();
    void lvAdvMulticastOff();
    void lvAdvSourceRules_data();
    void lvAdvSourceRules();
    void lvAdvDirtyRules_data();
    void lvAdvDirtyRules();
    void lvAdvVisibility();
};

void tst_CamEditorPages::initTestCase()
{
    // A failed check in initTestCase makes QtTest skip all the other tests, which is wanted here
    // since widgets and strings depend on this environment. The global store is set up once for
    // the whole run; speakerWithAppOff reads and writes its application status.
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

// ---- Stream profile panel ----------------------------------------------------------------------

void tst_CamEditorPages::panelBitrateChecks_data()
{
    // The bound of 20000000 is what a new panel applies before any command has set a range. The
    // rows stand directly on both sides of it, and 20000001 has as many digits as the bound
    // itself, so a check of the length alone would not pass. The text 020 is refused for its form,
    // although its value of 20 lies inside the range.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("legal");
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("upper bound") << "20000000" << true;
    QTest::newRow("above the bound") << "20000001" << false;
    QTest::newRow("leading zero") << "020" << false;
    QTest::newRow("plain") << "4096" << true;
    QTest::newRow("eight digits below the bound") << "19999999" << true;
}

void tst_CamEditorPages::panelBitrateChecks()
{
    QFETCH(QString, text);
    QFETCH(bool, legal);
    StmProfileEdit panel;
    // The three fields are checked one after the other, and each keeps the text it was given. The
    // second half needs this: with an illegal row all three fields hold a bad value when their
    // rows are hidden.
    for (BorvLineEdit *edit :
         {panel.GetCbrRangeEdit(), panel.GetMaxBitrateEdit(), panel.GetAvgBitrateEdit()}) {
        edit->setText(text);
        // Validate returns 0 for an accepted text, hence the comparison before matching it with
        // the expected flag.
        QCOMPARE(edit->Validate() == 0, legal);
    }
    // A hidden field with the same value never makes the panel illegal.
    panel.SetRowVisible(EDITOR_IDX_STREAM_BITRATE_RANGE, false);
    panel.SetRowVisible(EDITOR_IDX_STREAM_MAX_BITRATE, false);
    panel.SetRowVisible(EDITOR_IDX_STREAM_AVG_BITRATE, false);
    panel.UpdateValidate();
    QVERIFY(panel.IsLegal());
    // Bringing back a single row is enough for its text to count again. With 20000001 the panel
    // turns illegal here, with 4096 it stays legal. UpdateValidate comes before IsLegal both
    // times, so that the result read is one worked out for the rows now shown.
    panel.SetRowVisible(EDITOR_IDX_STREAM_AVG_BITRATE, true);
    panel.UpdateValidate();
    QCOMPARE(panel.IsLegal(), legal);
}

void tst_CamEditorPages::averageBoundAfterMaximum_data()
{
    // The expected upper bound is the smaller of the typed maximum and 8000, the top of the
    // maximum's own range: 5000 gives 5000 and 9000 gives 8000. An empty maximum gives 1, so the
    // average's range shrinks to the single value 1.
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("average");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("averageLegal");
    QTest::newRow("inside the range") << "5000"
                                      << "4000" << 5000 << true;
    QTest::newRow("average above the new bound") << "5000"
                                                 << "6000" << 5000 << false;
    // The typed maximum is itself illegal here, yet the average still gets a usable bound: 9000 is
    // cut to 8000, and an average of 8000 just fits.
    QTest::newRow("maximum above its range") << "9000"
                                             << "8000" << 8000 << true;
    QTest::newRow("maximum cleared") << ""
                                     << "1" << 1 << true;
    QTest::newRow("maximum cleared, average above") << ""
                                                    << "2" << 1 << false;
}

void tst_CamEditorPages::averageBoundAfterMaximum()
{
    QFETCH(QString, maximum);
    QFETCH(QString, average);
    QFETCH(int, upper);
    QFETCH(bool, averageLegal);
    StmProfileEdit panel;
    QSignalSpy reported(&panel, &StmProfileEdit::SigProfileChanged);
    // Without this the field would keep the wide range of a new panel, and the row with 9000 would
    // not be cut to 8000.
    panel.GetMaxBitrateEdit()->SetIntRange(1, 8000, true);
    // The average is filled in before the maximum changes. Its legality afterwards can then come
    // only from the handler of the maximum, which moves the bound and marks the average again:
    // 6000 is fine until the maximum becomes 5000.
    panel.GetAvgBitrateEdit()->setText(average);
    panel.GetMaxBitrateEdit()->setText(maximum);
    // QLineEdit::setText does not emit editingFinished, which Qt sends on Return or when the focus
    // leaves. The test emits it by hand to start the same handler that a finished edit starts.
    emit panel.GetMaxBitrateEdit()->editingFinished();
    QCOMPARE(panel.GetAvgBitrateEdit()->GetIntRange(), std::make_pair(1, upper));
    // Marked at once, without another validation call.
    QCOMPARE(panel.GetAvgBitrateEdit()->IsLegal(), averageLegal);
    // Neither the edit of the maximum nor the new bound it puts on the average is announced, which
    // agrees with the rows of panelEditsReported that expect no signal for these two fields.
    QCOMPARE(reported.count(), 0);
}

void tst_CamEditorPages::panelEditsReported_data()
{
    // The second column is the number the signal must carry, and 0 means that no signal may come.
    // The bit-rate list and the free bit-rate field share 1300, so a receiver learns that the bit
    // rate changed but not through which of the two it was entered.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("action");
    QTest::newRow("resolution") << int(EDITOR_IDX_STREAM_RESOLUTION) << 900;
    QTest::newRow("frame rate") << int(EDITOR_IDX_STREAM_FPS) << 1000;
    QTest::newRow("bit-rate control") << int(EDITOR_IDX_STREAM_BITRATE_CONTROL) << 1100;
    QTest::newRow("quality") << int(EDITOR_IDX_STREAM_QUALITY) << 1200;
    QTest::newRow("bit-rate list") << int(EDITOR_IDX_STREAM_BITRATE_LIST) << 1300;
    QTest::newRow("free bit rate") << int(EDITOR_IDX_STREAM_BITRATE_RANGE) << 1300;
    QTest::newRow("maximum") << int(EDITOR_IDX_STREAM_MAX_BITRATE) << 0;
    QTest::newRow("average") << int(EDITOR_IDX_STREAM_AVG_BITRATE) << 0;
}

void tst_CamEditorPages::panelEditsReported()
{
    QFETCH(int, index);
    QFETCH(int, action);
    StmProfileEdit panel;
    // A number other than 1 shows that the signal carries the panel's own stream number and not a
    // default.
    panel.SetStmNo(4);
    QSignalSpy reported(&panel, &StmProfileEdit::SigProfileChanged);
    QWidget *field = panel.GetEditor(static_cast<CAMERA_EDITOR_IDX>(index));
    if (auto *box = qobject_cast<BorvComboBox *>(field)) {
        box->addItem(QStringLiteral("a"), QStringLiteral("a"));
        box->addItem(QStringLiteral("b"), QStringLiteral("b"));
        // Adding the first item to an empty combo box moves its index from -1 to 0, which may
        // already be reported. Clearing the spy here leaves just the deliberate change from 0 to 1
        // to be counted.
        reported.clear();
        box->setCurrentIndex(1);
    } else {
        auto *edit = qobject_cast<BorvLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(QStringLiteral("100"));
        emit edit->editingFinished();
    }
    if (action == 0) {
        QCOMPARE(reported.count(), 0);
    } else {
        QCOMPARE(reported.count(), 1);
        // The arguments are the action and then the stream number, so the resolution row expects
        // 900 and 4.
        QCOMPARE(reported.first(), (QList<QVariant>{action, 4}));
    }
}

// ---- Video page --------------------------------------------------------------------------------

void tst_CamEditorPages::videoPageInertUntilBuilt()
{
    VideoEdit page;
    // Before the page is built GetEditor gives null even for a valid stream option. Callers have
    // to build the page first or check the pointer.
    for (int index : {10, 11, 22, 25, 28, 29, 36})
        QVERIFY(!page.GetEditor(static_cast<CAMERA_EDITOR_IDX>(index), {1}));
    // An unbuilt page is neither dirty nor legal, so "not legal" alone does not mean that a user
    // entered something wrong. These checks have to stand before ExportState, after which the page
    // counts as built.
    QVERIFY(!page.IsDirty());
    QVERIFY(!page.IsLegal());
    QVERIFY(page.ExportState().contains(QStringLiteral("stmProfileList")));
    QVERIFY(page.IsUIInited());
    // With the page built but no stream loaded there is no shown field with a bad value, so
    // nothing locks it.
    QVERIFY(!page.IsLocked());
}

void tst_CamEditorPages::streamPanelsMadeInStreamOrder()
{
    // Stream panels are made as they are asked for; whatever the order, they stand in stream
    // order below the two sets, and a panel not made yet holds what a new one holds.
    VideoEdit page;
    page.InitUI();
    // The export has one entry for each of the streams although no panel has been asked for yet.
    // The entries must equal the state of an untouched panel, so that making the panel later does
    // not look like a change.
    const QVariantList before = page.ExportState().value(QStringLiteral("stmProfileList")).toList();
    QCOMPARE(before.size(), VideoEdit::kStreamCount);
    StmProfileEdit fresh;
    for (const QVariant &state : before)
        QCOMPARE(state.toHash(), fresh.GetState());
    // The streams are asked for out of order, so a page that simply appended each new panel would
    // fail the position checks below.
    for (int stmNo : {5, 2, 6})
        QVERIFY(page.GetStmProfile(stmNo));
    // Making panels after the page is built must leave it as it was: their initial state equals
    // what the page reported for them before.
    QVERIFY(!page.IsDirty());
    QList<int> order;
    for (StmProfileEdit *panel : page.findChildren<StmProfileEdit *>()) {
        QVERIFY(panel->parentWidget()->layout());
        order << panel->parentWidget()->layout()->indexOf(panel);
    }
    QCOMPARE(order.size(), 3);
    // The two sets above the panels take layout positions 0 and 1, so the lowest stream made so
    // far stands at 2. Streams 2, 5 and 6 give 2, 3 and 4, without gaps for streams 1, 3 and 4,
    // which have no panel yet.
    QCOMPARE(page.GetStmProfile(2)->parentWidget()->layout()->indexOf(page.GetStmProfile(2)), 2);
    QCOMPARE(page.GetStmProfile(5)->parentWidget()->layout()->indexOf(page.GetStmProfile(5)), 3);
    QCOMPARE(page.GetStmProfile(6)->parentWidget()->layout()->indexOf(page.GetStmProfile(6)), 4);
    // Showing a panel that is not made makes it; hiding one does not.
    page.SetEditorVisible(EDITOR_IDX_STREAM_PROFILE, false, {1});
    QCOMPARE(page.findChildren<StmProfileEdit *>().size(), 3);
    page.SetEditorVisible(EDITOR_IDX_STREAM_PROFILE, true, {1});
    QCOMPARE(page.findChildren<StmProfileEdit *>().size(), 4);
    // Stream 1 is inserted in front of the panels already there and takes position 2, which stream
    // 2 held until now. Code must not keep a panel's layout position across calls that may make
    // another panel.
    QCOMPARE(page.GetStmProfile(1)->parentWidget()->layout()->indexOf(page.GetStmProfile(1)), 2);
}

void tst_CamEditorPages::videoStateFromTheStreamCommands_data()
{
    // The allocation lists the recording, live and mobile stream in that order. A panel is
    // expected to show if at least one of the three uses its stream, so {6, 2, 2} shows streams 2
    // and 6 and leaves the other four hidden even though the camera offers them.
    QTest::addColumn<int>("count");
    QTest::addColumn<Ints>("allocation");
    QTest::addColumn<Ints>("shown");
    QTest::newRow("one stream") << 1 << Ints{1, 1, 1} << Ints{1};
    QTest::newRow("three streams") << 3 << Ints{1, 2, 3} << Ints{1, 2, 3};
    QTest::newRow("six streams, two in use") << 6 << Ints{6, 2, 2} << Ints{2, 6};
}

void tst_CamEditorPages::videoStateFromTheStreamCommands()
{
    QFETCH(int, count);
    QFETCH(Ints, allocation);
    QFETCH(Ints, shown);
    PageHost host;
    host.video->InitUI();
    FillStreams(host, count, allocation[0], allocation[1], allocation[2]);
    const QHash<QString, QVariant> state = host.video->ExportState();
    // The numbers come from the items' data, whatever the boxes show ("Stream 2").
    QCOMPARE(state.value(QStringLiteral("recStreamNo")).toString(), QString::number(allocation[0]));
    QCOMPARE(state.value(QStringLiteral("liveStreamNo")).toString(), QString::number(allocation[1]));
    QCOMPARE(state.value(QStringLiteral("mobileStreamNo")).toString(), QString::number(allocation[2]));
    QCOMPARE(state.value(QStringLiteral("stmProfileList")).toList().size(), 6);
    for (int n = 1; n <= 6; ++n) {
        const bool inUse = shown.contains(n);
        // GetStmProfile makes a panel that does not exist yet, so the loop also covers streams the
        // commands never touched. The check uses isHidden because the host is never shown here:
        // isVisible would be false for all panels, while isHidden tells what was set on the panel
        // itself.
        QCOMPARE(!host.video->GetStmProfile(n)->isHidden(), inUse);
        const QVariantHash profile = Profile(state, n);
        // A stream without data still has all 8 keys, with empty values for the resolution and the
        // quality. A reader of the state can rely on the keys being there but not on a value.
        QCOMPARE(profile.size(), 8);
        QCOMPARE(profile.value(QStringLiteral("stmReso")).toString(),
                 inUse ? QStringLiteral("%1x%2").arg(640 * n).arg(360 * n) : QString());
        QCOMPARE(profile.value(QStringLiteral("stmVbr")).toString(), inUse ? QStringLiteral("3") : QString());
    }
    // The maximum bit rate's posted edit end runs after the batch and changes nothing.
    host.video->SaveOriginalState();
    // The original state is saved before the posted events run, so a value that one of them
    // altered would make the page dirty in the next check.
    QCoreApplication::processEvents();
    QVERIFY(!host.video->IsDirty());
}

void tst_CamEditorPages::videoDirtyRules_data()
{
    // Two rules meet in this table. The maximum and average bit rates count as changed only while
    // their row is shown, but the resolution counts even in the hidden panel of stream 5, which is
    // not among the three streams filled here.
    QTest::addColumn<int>("stmNo");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("rowShown");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("maximum, row hidden") << 1 << int(EDITOR_IDX_STREAM_MAX_BITRATE) << false << false;
    QTest::newRow("maximum, row shown") << 1 << int(EDITOR_IDX_STREAM_MAX_BITRATE) << true << true;
    QTest::newRow("average, row hidden") << 2 << int(EDITOR_IDX_STREAM_AVG_BITRATE) << false << false;
    QTest::newRow("average, row shown") << 2 << int(EDITOR_IDX_STREAM_AVG_BITRATE) << true << true;
    QTest::newRow("resolution of a hidden panel") << 5 << int(EDITOR_IDX_STREAM_RESOLUTION) << false << true;
    QTest::newRow("free bit rate") << 1 << int(EDITOR_IDX_STREAM_BITRATE_RANGE) << true << true;
}

void tst_CamEditorPages::videoDirtyRules()
{
    QFETCH(int, stmNo);
    QFETCH(int, index);
    QFETCH(bool, rowShown);
    QFETCH(bool, dirty);
    PageHost host;
    host.video->InitUI();
    FillStreams(host, 3, 1, 2, 3);
    host.video->SetEditorVisible(static_cast<CAMERA_EDITOR_IDX>(index), rowShown, {stmNo});
    QWidget *field = host.video->GetEditor(static_cast<CAMERA_EDITOR_IDX>(index), {stmNo});
    auto *box = qobject_cast<BorvComboBox *>(field);
    if (box) {
        // The list of stream 5 is empty after the batch, so two items are added to give index 0
        // and a different last index. In a box that already has items the same lines still leave a
        // choice to change to.
        box->addItem(QStringLiteral("320x180"), QStringLiteral("320x180"));
        box->addItem(QStringLiteral("160x90"), QStringLiteral("160x90"));
        box->setCurrentIndex(0);
    }
    // The baseline is taken after the row is hidden or shown and after the items are added, so the
    // single edit below is the whole difference. The 777 written there differs from the loaded
    // 2048 and 1024.
    host.video->SaveOriginalState();
    if (box)
        box->setCurrentIndex(box->count() - 1);
    else
        qobject_cast<BorvLineEdit *>(field)->setText(QStringLiteral("777"));
    QCOMPARE(host.video->IsDirty(), dirty);
}

void tst_CamEditorPages::videoRevertByStream_data()
{
    // Each changed value is the second choice that VariableStream offers, or, for the free bit
    // rate, a number inside 1 to 8000. That keeps the edit valid, so the revert is tested on
    // ordinary input.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("changed");
    QTest::newRow("resolution") << int(EDITOR_IDX_STREAM_RESOLUTION) << "640x360";
    QTest::newRow("frame rate") << int(EDITOR_IDX_STREAM_FPS) << "15";
    QTest::newRow("bit-rate control")
        << int(EDITOR_IDX_STREAM_BITRATE_CONTROL) << StrTable::LoadStr(StrTable::camera_cbr);
    QTest::newRow("quality") << int(EDITOR_IDX_STREAM_QUALITY) << "5";
    QTest::newRow("free bit rate") << int(EDITOR_IDX_STREAM_BITRATE_RANGE) << "3000";
}

void tst_CamEditorPages::videoRevertByStream()
{
    QFETCH(int, index);
    QFETCH(QString, changed);
    PageHost host;
    host.video->InitUI();
    FillStreams(host, 3, 1, 2, 3);
    const auto idx = static_cast<CAMERA_EDITOR_IDX>(index);
    // The snapshot Revert reads: the one accepted last.
    host.video->SaveCurrentState();
    // Kept as a copy of the profile for stream 2 from the accepted snapshot, so the comparison
    // after Revert does not depend on anything the page does to its snapshot later.
    const QVariantHash before = Profile(host.video->GetCurrentState(), 2);
    QWidget *field = host.video->GetEditor(idx, {2});
    // Stream 3 gets the same edit as stream 2 and must keep it. A Revert that ignored the stream
    // option, or put back the field on all panels, would be caught by this second panel.
    QWidget *sameFieldOfStream3 = host.video->GetEditor(idx, {3});
    if (auto *box = qobject_cast<BorvComboBox *>(field)) {
        box->setCurrentIndex(box->findData(changed));
        auto *other = qobject_cast<BorvComboBox *>(sameFieldOfStream3);
        other->setCurrentIndex(other->findData(changed));
    } else {
        qobject_cast<BorvLineEdit *>(field)->setText(changed);
        qobject_cast<BorvLineEdit *>(sameFieldOfStream3)->setText(changed);
    }
    // The spy starts after the edits, which may report themselves. What it counts is the revert
    // alone, and that must stay silent so that putting a value back does not set off the handling
    // of a user's change.
    QSignalSpy reported(host.video, &VideoEdit::SigStmProfileChanged);
    host.video->Revert(idx, {2});
    QCOMPARE(reported.count(), 0);
    QHash<QString, QVariant> now;
    // SaveState writes into the map passed in. The page's own snapshot has to stay at the accepted
    // values, because the check on stream 3 below compares against it.
    host.video->SaveState(now);
    QCOMPARE(Profile(now, 2), before);
    QVERIFY(Profile(now, 3) != Profile(host.video->GetCurrentState(), 3));
    // Indices without a field to put back, and streams outside 1 to 6, change nothing.
    host.video->Revert(EDITOR_IDX_INVALID, {3});
    // Revert does nothing for stream 7, whereas GetEditor falls back to stream 1 for the same
    // option, as videoBadStreamOptions shows. With that fallback here, a bad number would silently
    // undo an edit in stream 1.
    host.video->Revert(idx, {7});
    QHash<QString, QVariant> after;
    host.video->SaveState(after);
    QCOMPARE(after, now);
}

void tst_CamEditorPages::videoBadStreamOptions_data()
{
    // The lookup never fails for a bad option on a built page: a number outside 1 to 6, a text
    // that is no number, and an empty list all lead to the panel of stream 1. A caller that passes
    // a wrong number therefore gets a usable but different panel and no error.
    QTest::addColumn<QVariantList>("options");
    QTest::addColumn<int>("panel");
    QTest::newRow("stream 3") << QVariantList{3} << 3;
    QTest::newRow("stream 7") << QVariantList{7} << 1;
    QTest::newRow("stream 0") << QVariantList{0} << 1;
    QTest::newRow("not a number") << QVariantList{QStringLiteral("x")} << 1;
    QTest::newRow("no option") << QVariantList{} << 1;
}

void tst_CamEditorPages::videoBadStreamOptions()
{
    QFETCH(QVariantList, options);
    QFETCH(int, panel);
    VideoEdit page;
    page.InitUI();
    QCOMPARE(page.GetEditor(EDITOR_IDX_STREAM_PROFILE, options), page.GetStmProfile(panel));
    QCOMPARE(page.GetEditor(EDITOR_IDX_STREAM_RESOLUTION, options),
             page.GetStmProfile(panel)->GetResoCombo());
}

void tst_CamEditorPages::videoLock_data()
{
    // The value 9000 exceeds the range of 1 to 8000 that the commands loaded for the stream, and
    // 0100 fails for its leading zero. The last row repeats 9000 in a hidden panel, where it must
    // not keep the user from saving.
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<bool>("locked");
    QTest::newRow("shown, legal") << true << "2048" << false;
    QTest::newRow("shown, above the range") << true << "9000" << true;
    QTest::newRow("shown, leading zero") << true << "0100" << true;
    QTest::newRow("hidden, above the range") << false << "9000" << false;
}

void tst_CamEditorPages::videoLock()
{
    QFETCH(bool, panelShown);
    QFETCH(QString, bitrate);
    QFETCH(bool, locked);
    PageHost host;
    host.video->InitUI();
    FillStreams(host, 3, 1, 2, 3);
    // The row is shown explicitly so that a hidden row cannot be the reason why a bad value
    // passes. That leaves the visibility of the whole panel, set in the next step, as the one
    // thing that differs between the two rows with 9000.
    host.video->SetEditorVisible(EDITOR_IDX_STREAM_BITRATE_RANGE, true, {2});
    host.video->SetEditorVisible(EDITOR_IDX_STREAM_PROFILE, panelShown, {2});
    host.video->GetStmProfile(2)->GetCbrRangeEdit()->setText(bitrate);
    QCOMPARE(host.video->IsLocked(), locked);
}

void tst_CamEditorPages::allocationSignalCarriesNumber()
{
    PageHost host;
    host.video->InitUI();
    // All three uses start on stream 1, so choosing stream 3 is a real change and gives exactly
    // one signal.
    FillStreams(host, 3, 1, 1, 1);
    QSignalSpy changed(host.video, &VideoEdit::SigStmAllocChanged);
    auto *balanced = qobject_cast<BorvComboBox *>(host.video->GetEditor(EDITOR_IDX_STREAM_BALANCED, {}));
    balanced->SelectByData(3, -1);
    QCOMPARE(changed.count(), 1);
    // The signal carries the bare stream number from the item's data, while the box shows the text
    // made by MapStreamNo. Receivers can use the argument without parsing a display text.
    QCOMPARE(changed.first().first().toString(), QStringLiteral("3"));
    QCOMPARE(balanced->currentText(), CamCapUtils::MapStreamNo(3));
}

// ---- Advanced device page ----------------------------------------------------------------------

void tst_CamEditorPages::keyframeInterplay()
{
    DevAdvEdit page;
    page.InitUI();
    auto *box = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_GOV_ENABLE));
    auto *length = qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH));
    auto *list = qobject_cast<BorvComboBox *>(page.GetEditor(EDITOR_IDX_GOV_LIST));
    for (const char *value : {"1", "2", "4"})
        list->addItem(QString::fromLatin1(value), QString::fromLatin1(value));
    // The list is put on its third item and the field later on 45, so the two hold different
    // values. That makes it visible below which of them the export uses and whether both come
    // back.
    list->setCurrentIndex(2);
    length->setText(QStringLiteral("30"));
    page.SaveOriginalState();
    // Typed after the original state was saved with 30. Checking the box again must bring back
    // this 45, the last value entered, and not the saved 30.
    length->setText(QStringLiteral("45"));

    box->setChecked(false);
    // Unchecking replaces the text with a placeholder and clears the list, and the interval is
    // then exported as -1. The placeholder is no number, so the field must not be read as one
    // while the box is unchecked.
    QCOMPARE(length->text(), QStringLiteral("--"));
    QVERIFY(!length->isEnabled());
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(page.ExportState().value(QStringLiteral("keyFrameInterval")).toInt(), -1);

    box->setChecked(true);
    QCOMPARE(length->text(), QStringLiteral("45"));
    QCOMPARE(list->currentIndex(), 2);
    // Both inputs are shown and hold 45 and 4; the text field supplies the exported value.
    QCOMPARE(page.ExportState().value(QStringLiteral("keyFrameInterval")).toString(), QStringLiteral("45"));

    // Both hidden: the value stays what it was.
    page.SetEditorVisible(EDITOR_IDX_GOV_LENGTH, false);
    page.SetEditorVisible(EDITOR_IDX_GOV_LIST, false);
    // The map arrives with 12 already in it. With both inputs hidden SaveState must leave that
    // entry alone instead of writing the 45 still in the hidden field; once the field is shown
    // again, the same call overwrites 12 with 45.
    QHash<QString, QVariant> state{{QStringLiteral("keyFrameInterval"), 12}};
    page.SaveState(state);
    QCOMPARE(state.value(QStringLiteral("keyFrameInterval")).toInt(), 12);
    page.SetEditorVisible(EDITOR_IDX_GOV_LENGTH, true);
    page.SaveState(state);
    QCOMPARE(state.value(QStringLiteral("keyFrameInterval")).toString(), QStringLiteral("45"));
}

void tst_CamEditorPages::speakerWithAppOff_data()
{
    QTest::addColumn<bool>("appEnabled");
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<bool>("iconShown");
    QTest::newRow("app on") << true << true << false;
    QTest::newRow("app off") << false << false << true;
}

void tst_CamEditorPages::speakerWithAppOff()
{
    QFETCH(bool, appEnabled);
    QFETCH(bool, listEnabled);
    QFETCH(bool, iconShown);
    // A global hook that turns an application name into its number, with -1 for a name it does not
    // know. It is set before the status is loaded because the JSON below names the application,
    // while IsAppEnabled asks by number.
    StoreLinks::appTypeByName = [](const QString &name) {
        return name == QLatin1String("IPSpeaker") ? int(APP_IP_SPEAKER) : -1;
    };
    Json::Value apps;
    apps["appsStatus"]["IPSpeaker"] = appEnabled;
    GlobalStore::GetAppsStatus()->UpdateAppStatus(apps);
    QCOMPARE(GlobalStore::GetAppsStatus()->IsAppEnabled(APP_IP_SPEAKER), appEnabled);
    DevAdvEdit page;
    page.InitUI();
    auto *box = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_PAIRED_SPEAKER_ENABLE));
    auto *list = qobject_cast<BorvComboBox *>(page.GetEditor(EDITOR_IDX_PAIRED_SPEAKER));
    auto *icon = page.GetEditor(EDITOR_IDX_PAIRED_SPEAKER_STATUS);
    list->addItem(QStringLiteral("Lobby speaker"), 7);
    list->addItem(QStringLiteral("Gate speaker"), 8);
    // Adding the first item selects it. The choice is cleared again so that the next check proves
    // that ticking the box itself picks the first speaker.
    list->setCurrentIndex(-1);
    // A blank keyframe interval locks the page too, as advancedLock shows. Filling it in leaves
    // the speaker list as the only input here that can decide IsLocked.
    qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH))->setText(QStringLiteral("30"));
    box->setChecked(true);
    QCOMPARE(list->currentIndex(), 0);
    // With the application off the speaker is still chosen, but the list is disabled and the
    // status icon appears. The page stays unlocked in both cases, so other settings can be saved.
    QCOMPARE(list->isEnabled(), listEnabled);
    QCOMPARE(!icon->isHidden(), iconShown);
    QVERIFY(!page.IsLocked());
    // An enabled list without a choice locks the page; a disabled one never does.
    list->setCurrentIndex(-1);
    list->ValidateValue();
    QCOMPARE(page.IsLocked(), listEnabled);
    // The application status and the hook are global and outlive this row, so both are put back
    // for the tests that follow.
    GlobalStore::GetAppsStatus()->UpdateAppStatus(Json::Value());
    StoreLinks::appTypeByName = nullptr;
}

void tst_CamEditorPages::advancedDirtyConditions_data()
{
    // The change column steers the test twice: the full word decides how the boxes are set before
    // the baseline, and its beginning decides which field is edited afterwards. The rule being
    // checked is that a value counts only while the box that governs it is in effect, whereas the
    // PTZ switch and the protocol have no such box.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("speaker id, box unchecked") << "speakerUnchecked" << false;
    QTest::newRow("speaker id, box checked") << "speakerChecked" << true;
    QTest::newRow("codec, customising off") << "codecUnchecked" << false;
    QTest::newRow("codec, customising on") << "codecChecked" << true;
    QTest::newRow("codec box, disabled") << "codecBoxDisabled" << false;
    QTest::newRow("keyframe, box disabled") << "keyframeDisabled" << false;
    QTest::newRow("keyframe, box enabled") << "keyframeEnabled" << true;
    QTest::newRow("PTZ switch") << "ptz" << true;
    QTest::newRow("transport protocol") << "protocol" << true;
}

void tst_CamEditorPages::advancedDirtyConditions()
{
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    DevAdvEdit page;
    page.InitUI();
    auto check = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvCheckBox *>(page.GetEditor(i)); };
    auto combo = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvComboBox *>(page.GetEditor(i)); };
    combo(EDITOR_IDX_PAIRED_SPEAKER)->addItem(QStringLiteral("A"), 7);
    combo(EDITOR_IDX_PAIRED_SPEAKER)->addItem(QStringLiteral("B"), 8);
    // The first item added becomes the current one, so selecting index 1 later is a change for
    // each of the three lists.
    combo(EDITOR_IDX_CODEC_OPT)->addItem(QStringLiteral("Off"));
    combo(EDITOR_IDX_CODEC_OPT)->addItem(QStringLiteral("Smart"));
    combo(EDITOR_IDX_TRANSPORT_PROTOCOL)->addItem(QStringLiteral("UDP"));
    combo(EDITOR_IDX_TRANSPORT_PROTOCOL)->addItem(QStringLiteral("TCP"));
    qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH))->setText(QStringLiteral("30"));
    check(EDITOR_IDX_PAIRED_SPEAKER_ENABLE)->setChecked(change == QLatin1String("speakerChecked"));
    // The codec box is checked in all rows but one. In the row codecBoxDisabled it is thus checked
    // and then disabled, which shows that a check mark in a disabled box is not enough to make the
    // codec choice count.
    check(EDITOR_IDX_CODEC_OPT_ENABLE)->setChecked(change != QLatin1String("codecUnchecked"));
    if (change == QLatin1String("codecBoxDisabled"))
        check(EDITOR_IDX_CODEC_OPT_ENABLE)->setEnabled(false);
    if (change == QLatin1String("keyframeDisabled"))
        check(EDITOR_IDX_GOV_ENABLE)->setEnabled(false);
    // The boxes are set before this point, so their states belong to the baseline and the later
    // difference comes from a single field. The check that follows makes sure of that.
    page.SaveOriginalState();
    QVERIFY(!page.IsDirty());
    if (change.startsWith(QLatin1String("speaker")))
        combo(EDITOR_IDX_PAIRED_SPEAKER)->setCurrentIndex(1);
    else if (change.startsWith(QLatin1String("codec")))
        combo(EDITOR_IDX_CODEC_OPT)->setCurrentIndex(1);
    else if (change.startsWith(QLatin1String("keyframe")))
        qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH))->setText(QStringLiteral("60"));
    else if (change == QLatin1String("ptz"))
        check(EDITOR_IDX_PTZ_CAP)->toggle();
    else
        combo(EDITOR_IDX_TRANSPORT_PROTOCOL)->setCurrentIndex(1);
    QCOMPARE(page.IsDirty(), dirty);
}

void tst_CamEditorPages::advancedLock_data()
{
    // A bad interval locks the page only if the box is checked and the field is shown. The rows
    // start from a blank field that locks and then take away one condition at a time.
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("customised");
    QTest::addColumn<bool>("fieldShown");
    QTest::addColumn<bool>("locked");
    QTest::newRow("valid") << "30" << true << true << false;
    QTest::newRow("blank") << "" << true << true << true;
    QTest::newRow("letters") << "3a" << true << true << true;
    QTest::newRow("blank, not customised") << "" << false << true << false;
    QTest::newRow("blank, field hidden") << "" << true << false << false;
}

void tst_CamEditorPages::advancedLock()
{
    QFETCH(QString, interval);
    QFETCH(bool, customised);
    QFETCH(bool, fieldShown);
    QFETCH(bool, locked);
    DevAdvEdit page;
    QVERIFY(!page.GetEditor(EDITOR_IDX_GOV_LENGTH));
    page.IsLocked();  // builds the page
    auto *length = qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH));
    QVERIFY(length);
    length->setText(interval);
    qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_GOV_ENABLE))->setChecked(customised);
    // Unchecking the box overwrites the field with the placeholder, so the row's text has to be
    // written once more. Otherwise the row for a blank, uncustomised interval would not test a
    // blank field.
    if (!customised)
        length->setText(interval);
    page.SetEditorVisible(EDITOR_IDX_GOV_LENGTH, fieldShown);
    QCOMPARE(page.IsLocked(), locked);
}

// ---- Live view event menu ----------------------------------------------------------------------

void tst_CamEditorPages::eventMenuNewExport()
{
    // Declared before the menu, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the button outlives the menu.
    BorvTriggerButton trigger;
    LiveviewEventMenu menu(&trigger, {App(2, QStringLiteral("Crossline")), App(0, QStringLiteral("VMD4"))},
                           QStringLiteral("AXIS"));
    QVERIFY(menu.IsAllEvent());
    QCOMPARE(trigger.GetCompleteText(), StrTable::LoadStr(StrTable::camera_all_detections));
    // A new menu has everything checked. The built-in events stand at fixed positions up to 23,
    // and the two applications at 64 + 0 and 64 + 2. The single view entry has no position in the
    // text and is read through ExportSingle instead.
    QCOMPARE(menu.Export(), Positions({0, 1, 2, 3, 14, 15, 16, 17, 21, 22, 23, 64, 66}));
    QVERIFY(menu.ExportSingle());
    // The built-in motion detection (AXIS index 0) comes right after Motion Detection, the other
    // application last.
    const QList<LiveviewEventCheck *> &events = menu.GetEvents();
    // The single view entry comes first and Motion Detection second, so the application with index
    // 0 is found at place 2, although it was passed in after the other one.
    QCOMPARE(events.at(0)->GetId(), LIVEVIEW_EVENT_SINGLE_VIEW);
    QCOMPARE(events.at(2)->GetCompleteText(), StrTable::LoadStr(StrTable::event_detection_acap) + " VMD");
    QCOMPARE(events.last()->GetCompleteText(),
             StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Crossline");
}

void tst_CamEditorPages::eventMenuImport_data()
{
    // An empty checked list stands for "all entries checked" in this table. The single view choice
    // is passed beside the text and never appears in the exported column, while the trigger text
    // does name it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("exported");
    const QString motion = StrTable::LoadStr(StrTable::vtry_common_trigger_motion);
    const QString single = StrTable::LoadStr(StrTable::camera_display_1x1_view);
    const QString input = StrTable::LoadStr(StrTable::vtry_common_trigger_digital_input);
    const QString all = StrTable::LoadStr(StrTable::camera_all_detections);
    // The positions of a menu with one application of index 2, which adds 66 to the built-in ones.
    const QString allPositions = Positions({0, 1, 2, 3, 14, 15, 16, 17, 21, 22, 23, 66});
    QTest::newRow("one character") << "1" << true << QStringList{single, motion} << (single + "," + motion)
                                   << Positions({0});
    QTest::newRow("motion and digital input")
        << "1001" << false << QStringList{motion, input} << (motion + "," + input) << Positions({0, 3});
    // A text without any '1' and no single view would leave nothing to show, so the menu checks
    // all entries instead, the single view among them. ExportSingle then returns true although
    // false was passed in.
    QTest::newRow("nothing chosen re-checks all")
        << QString(80, '0') << false << QStringList() << all << allPositions;
    QTest::newRow("empty text re-checks all") << "" << false << QStringList() << all << allPositions;
    // Only the character '1' chooses an event. In x1y that is the second character, position 1,
    // which is audio.
    QTest::newRow("other characters are not chosen")
        << "x1y" << false << QStringList{StrTable::LoadStr(StrTable::vtry_common_trigger_audio)}
        << StrTable::LoadStr(StrTable::vtry_common_trigger_audio) << Positions({1});
    QTest::newRow("application position")
        << (QString(66, '0') + "1") << false
        << QStringList{StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Crossline"}
        << (StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Crossline") << Positions({66});
    // The '1' stands at position 200, beyond the 80 positions of the text, and is ignored. Since
    // single view is chosen, the menu does not fall back to all events: the export is 80 zeros, a
    // selection that is valid without any event.
    QTest::newRow("longer text") << (QString(200, '0') + "1") << true << QStringList{single} << single
                                 << QString(80, '0');
}

void tst_CamEditorPages::eventMenuImport()
{
    QFETCH(QString, text);
    QFETCH(bool, single);
    QFETCH(QStringList, checked);
    QFETCH(QString, trigger);
    QFETCH(QString, exported);
    BorvTriggerButton button;
    LiveviewEventMenu menu(&button, {App(2, QStringLiteral("Crossline"))}, QStringLiteral("Korvix"));
    QSignalSpy changed(&menu, &LiveviewEventMenu::SigSelectionChanged);
    menu.ImportString(text, single);
    if (!checked.isEmpty())
        QCOMPARE(CheckedTexts(menu), checked);
    else
        QVERIFY(menu.IsAllEvent());
    QCOMPARE(button.GetCompleteText(), trigger);
    QCOMPARE(menu.Export(), exported);
    QCOMPARE(menu.ExportSingle(), checked.isEmpty() || single);
    // One import gives one signal however many entries it switches, so a receiver handles the
    // finished selection once and not each step on the way.
    QCOMPARE(changed.count(), 1);
}

void tst_CamEditorPages::eventMenuHiding()
{
    BorvTriggerButton button;
    LiveviewEventMenu menu(&button, {}, QString());
    const QString motion = StrTable::LoadStr(StrTable::vtry_common_trigger_motion);
    const QString audio = StrTable::LoadStr(StrTable::vtry_common_trigger_audio);
    menu.ImportString(QStringLiteral("11"), false);
    QCOMPARE(button.GetCompleteText(), motion + "," + audio);
    // A hidden entry is neither exported nor named, and does not count for "All Detections".
    menu.HideEvent(LIVEVIEW_EVENT_AUDIO);
    QCOMPARE(button.GetCompleteText(), motion);
    QCOMPARE(menu.Export(), Positions({0}));
    // Hiding the only checked entry left chooses every shown entry again.
    menu.HideEvent(LIVEVIEW_EVENT_MOTION);
    QVERIFY(menu.IsAllEvent());
    QCOMPARE(button.GetCompleteText(), StrTable::LoadStr(StrTable::camera_all_detections));
    // The expected text is built with audio and then has position 1 set back to '0', because audio
    // is hidden at this point. Position 0 is missing as motion is hidden as well.
    QCOMPARE(menu.Export(), Positions({1, 2, 3, 14, 15, 16, 17, 21, 22, 23}).replace(1, 1, QLatin1Char('0')));
    menu.ShowEvent(LIVEVIEW_EVENT_AUDIO);
    // Showing the entry again is enough to bring back position 1; no separate call to check it is
    // needed.
    QCOMPARE(menu.Export(), Positions({1, 2, 3, 14, 15, 16, 17, 21, 22, 23}));
    // An id without an entry changes nothing.
    menu.SetEventChecked(LIVEVIEW_EVENT_APPLICATION, false);
    QVERIFY(menu.IsAllEvent());
}

void tst_CamEditorPages::eventMenuApplications()
{
    // The text has room for application indices 0 to 15, positions 64 to 79. Index 16 would need
    // position 80, one past the end, and -1 has no position, so neither gets an entry; nor does an
    // application that is not offered as an event.
    BorvTriggerButton button;
    LiveviewEventMenu menu(&button,
                           {App(2, QStringLiteral("First")), App(2, QStringLiteral("Second")),
                            App(-1, QStringLiteral("No index")), App(16, QStringLiteral("Beyond")),
                            App(5, QStringLiteral("Not an event"), false)},
                           QStringLiteral("Korvix"));
    QList<LiveviewEventCheck *> apps;
    for (LiveviewEventCheck *check : menu.GetEvents()) {
        if (check->GetId() == LIVEVIEW_EVENT_APPLICATION)
            apps << check;
    }
    // Only the two of index 2 have a position in the text.
    QCOMPARE(apps.size(), 2);
    // Both applications carry the same entry id, and setting by id reaches just the first of them.
    // The shared position 66 stays '1' as long as one of the two is checked.
    menu.SetEventChecked(LIVEVIEW_EVENT_APPLICATION, false);
    QVERIFY(!apps.at(0)->isChecked());
    QVERIFY(apps.at(1)->isChecked());
    QCOMPARE(menu.Export().at(66), QLatin1Char('1'));
    // One position stands for both entries, so an import checks them together. The export cannot
    // tell which of two applications with the same index was chosen.
    menu.ImportString(QString(66, '0') + "1", false);
    QVERIFY(apps.at(0)->isChecked());
    QVERIFY(apps.at(1)->isChecked());
}

void tst_CamEditorPages::eventMenuPopupWidth()
{
    QWidget window;
    window.resize(600, 400);
    auto *button = new BorvTriggerButton(&window);
    button->setGeometry(20, 20, 260, 30);
    LiveviewEventMenu menu(button, {}, QString());
    window.show();
    // The popup is placed against a window that is really on screen, so the test waits for it to
    // be exposed before opening the menu.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The narrower width comes second: a menu that could only grow, or that took its width once at
    // creation, would still be 260 wide at the second opening.
    for (int width : {260, 180}) {
        button->resize(width, 30);
        // Checking the button opens the menu and unchecking closes it. Both may take a turn of the
        // event loop, which is why the visibility is polled with QTRY_VERIFY.
        button->setChecked(true);
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(menu.width(), width);
        button->setChecked(false);
        QTRY_VERIFY(!menu.isVisible());
    }
}

// ---- Live view page ----------------------------------------------------------------------------

void tst_CamEditorPages::liveviewDefaults()
{
    PageHost host;
    // Before InitUI the page has no widgets to hand out and is not dirty, so asking early is
    // harmless but gives null.
    QVERIFY(!host.liveview->GetEditor(EDITOR_IDX_LIVE_PROFILE));
    QVERIFY(!host.liveview->IsDirty());
    host.liveview->InitUI();
    const QHash<QString, QVariant> state = host.liveview->ExportState();
    QCOMPARE(state.value(QStringLiteral("camLiveProfile")).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("camMobileProfile")).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("disableAdvLive")).toBool(), false);
    QCOMPARE(state.value(QStringLiteral("advLiveTrigAuto")).toBool(), true);
    QCOMPARE(state.value(QStringLiteral("customProfile")).toBool(), false);
    QCOMPARE(state.value(QStringLiteral("advanceLiveProfile")).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("advLiveMinDuration")).toInt(), 10);
    QCOMPARE(state.value(QStringLiteral("advLiveTrigEvt")).toString().size(), 80);
    QVERIFY(state.value(QStringLiteral("advLiveTrigSingle")).toBool());
    // Disabled before anything recorded an original state: nothing to fall back to.
    host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->setEnabled(false);
    // An invalid value, not 0: the export of a disabled duration falls back to the recorded
    // original, and here there is none. A reader has to check isValid before taking it as a number
    // of seconds.
    QVERIFY(!host.liveview->ExportState().value(QStringLiteral("advLiveMinDuration")).isValid());
}

void tst_CamEditorPages::liveviewIndexTable_data()
{
    // The indices are written as plain numbers so that the table also pins the values of the enum:
    // a value inserted before them would shift the numbers and fail here. A label and its box hide
    // together whichever of the two indices is used, so the pairs 123 with 124 and 125 with 126
    // point at each other.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("hiddenWith");  // the other index whose widget hides with it, -1 none
    QTest::newRow("live profile") << 117 << "BorvComboBox" << -1;
    QTest::newRow("mobile profile") << 118 << "BorvComboBox" << -1;
    QTest::newRow("no dynamic") << 119 << "BorvRadioButton" << -1;
    QTest::newRow("automatic") << 120 << "BorvRadioButton" << -1;
    QTest::newRow("event radio") << 121 << "BorvRadioButton" << 121;
    QTest::newRow("event menu") << 122 << "LiveviewEventMenu" << 121;
    QTest::newRow("switch label") << 123 << "BorvElideLabel" << 124;
    QTest::newRow("switch profile") << 124 << "BorvComboBox" << 123;
    QTest::newRow("duration label") << 125 << "BorvElideLabel" << 126;
    QTest::newRow("duration") << 126 << "BorvComboBox" << 125;
}

void tst_CamEditorPages::liveviewIndexTable()
{
    QFETCH(int, index);
    QFETCH(QString, className);
    QFETCH(int, hiddenWith);
    PageHost host;
    host.liveview->InitUI();
    const auto idx = static_cast<CAMERA_EDITOR_IDX>(index);
    QWidget *widget = host.liveview->GetEditor(idx);
    QVERIFY(widget);
    // Compares the exact class name. A qobject_cast would also accept a derived class.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    host.liveview->SetEditorVisible(idx, false);
    // The menu is a popup and is not judged by its own hidden flag here. Hiding its index is
    // checked through the event radio button and the trigger button, which go away with it.
    if (index != EDITOR_IDX_ADV_LIVE_EVENT_MENU)
        QVERIFY(widget->isHidden());
    if (hiddenWith >= 0)
        QVERIFY(host.liveview->GetEditor(static_cast<CAMERA_EDITOR_IDX>(hiddenWith))->isHidden());
    if (index == EDITOR_IDX_ADV_LIVE_EVENT || index == EDITOR_IDX_ADV_LIVE_EVENT_MENU)
        QVERIFY(host.liveview->GetEventTriggerButton()->isHidden());
}

void tst_CamEditorPages::liveviewDirtyOnlyWithEvents_data()
{
    // The switch profile, the minimum duration and the events matter only while the event radio
    // button is chosen, so the expected result equals the event flag for these three. The live
    // profile has no such condition and makes the page dirty both times.
    QTest::addColumn<bool>("eventChoice");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    for (bool event : {false, true}) {
        const char *suffix = event ? ", event choice" : ", automatic";
        QTest::newRow(qPrintable(QStringLiteral("switch profile") + suffix)) << event << "profile" << event;
        QTest::newRow(qPrintable(QStringLiteral("minimum duration") + suffix))
            << event << "duration" << event;
        QTest::newRow(qPrintable(QStringLiteral("events") + suffix)) << event << "events" << event;
        QTest::newRow(qPrintable(QStringLiteral("live profile") + suffix)) << event << "live" << true;
    }
}

void tst_CamEditorPages::liveviewDirtyOnlyWithEvents()
{
    QFETCH(bool, eventChoice);
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    PageHost host;
    host.liveview->InitUI();
    // Set before the original state is saved, so that the radio button itself is no difference and
    // the edit below is judged alone.
    qobject_cast<QRadioButton *>(host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT))
        ->setChecked(eventChoice);
    host.liveview->SaveOriginalState();
    QVERIFY(!host.liveview->IsDirty());
    auto combo = [&](CAMERA_EDITOR_IDX i) {
        return qobject_cast<BorvComboBox *>(host.liveview->GetEditor(i));
    };
    if (change == QLatin1String("profile"))
        combo(EDITOR_IDX_ADV_LIVE_PROFILE)->setCurrentIndex(2);
    else if (change == QLatin1String("duration"))
        combo(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->setCurrentIndex(3);
    else if (change == QLatin1String("events"))
        host.liveview->GetEventMenu()->ImportString(QStringLiteral("1"), false);
    else
        combo(EDITOR_IDX_LIVE_PROFILE)->setCurrentIndex(0);
    QCOMPARE(host.liveview->IsDirty(), dirty);
}

void tst_CamEditorPages::liveviewEnableCommand()
{
    PageHost host;
    CamInfo saved;
    // The camera is saved with a minimum duration of 20. The test later picks 25, so a command
    // that loaded the saved value again would be noticed.
    QVERIFY(SavedCameraFixture::Load(saved, R"("vendor": "Korvix")", R"("advLiveMinDuration": 20)"));
    host.camInfo = &saved;
    host.liveview->InitUI();
    auto *radio = qobject_cast<QRadioButton *>(host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT));
    auto *duration = qobject_cast<BorvComboBox *>(host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_MIN_DURATION));
    QWidget *profile = host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_PROFILE);
    // Choosing the radio button runs the enable command through the host's executor, which is why
    // the host needs its camInfo before this point.
    radio->setChecked(true);
    QVERIFY(host.liveview->GetEventTriggerButton()->isEnabled());
    QVERIFY(profile->isEnabled());
    QVERIFY(duration->isEnabled());
    // A change of the chosen events runs it again: only the enabled states follow, the duration
    // the user just picked stays.
    duration->SelectByData(25, -1);
    // Changes the events and so sets off the command a second time while the user's 25 stands in
    // the box.
    host.liveview->GetEventMenu()->ImportString(QStringLiteral("1"), false);
    QCOMPARE(duration->GetCurrentData().toInt(), 25);
    qobject_cast<QRadioButton *>(host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_AUTO))->setChecked(true);
    QVERIFY(!host.liveview->GetEventTriggerButton()->isEnabled());
    QVERIFY(!profile->isEnabled());
    QVERIFY(!duration->isEnabled());
}

void tst_CamEditorPages::liveviewShowHideStatus()
{
    PageHost host;
    host.resize(600, 500);
    host.liveview->resize(600, 500);
    // Both spies are attached before the host is shown, because the first show builds the page and
    // sends the signals that are counted below.
    QSignalSpy status(host.liveview, &LiveviewEdit::SigSetStatusWidget);
    QSignalSpy built(host.liveview, &LiveviewEdit::SigUIInited);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(built.count(), 1);
    // Building on the first show sends two statuses, first the loading text and then one with an
    // empty text that ends it. The order matters: the other way round the loading text would stay.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.at(0),
             (QList<QVariant>{0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0}));
    QCOMPARE(status.at(1), (QList<QVariant>{3, QString(), 2, 0}));
    host.liveview->hide();
    QCOMPARE(status.last(), (QList<QVariant>{3, QString(), 0, 0}));
    status.clear();
    host.liveview->show();
    // A second show of the built page neither builds it again nor sends a status, so values the
    // user entered are not at risk when the page is merely hidden and shown.
    QCOMPARE(status.count(), 0);
    QCOMPARE(built.count(), 1);
}

namespace tst_CamEditorPages_ {

// A built advanced live view page with multicast switched on (as the enable command leaves it
// for a live view through the recording server) and the given values.
void LvAdvMulticast(LiveviewAdvanceEdit &page, const QString &address, const QString &video, const QString &audio)
{
    // InitUi has to come first because GetEditor returns null on an unbuilt page. The helper may
    // also be given a page that is built already, as lvAdvMulticastOff does.
    page.InitUi();
    auto line = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvLineEdit *>(page.GetEditor(i)); };
    auto *check = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE));
    // Multicast counts as on only if the box is both enabled and checked, so the helper sets both;
    // the fields would not be validated otherwise.
    check->setEnabled(true);
    check->setChecked(true);
    line(EDITOR_IDX_MULTICAST_ADDRESS)->setText(address);
    line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->setText(video);
    line(EDITOR_IDX_MULTICAST_AUDIO_PORT)->setText(audio);
}

}  // namespace tst_CamEditorPages_

void tst_CamEditorPages::lvAdvAddressChecks_data()
{
    // A legal address has four numeric parts, the first from 224 to 239 and the others at most
    // 255. Empty parts are dropped before counting: 239..1.1.1 is read as 239, 1, 1, 1 and passes,
    // while 239.1.1 has three parts and fails.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("legal");
    QTest::newRow("239.1.1.1") << "239.1.1.1" << true;
    QTest::newRow("224.0.0.1") << "224.0.0.1" << true;
    QTest::newRow("223.1.1.1") << "223.1.1.1" << false;
    QTest::newRow("240.1.1.1") << "240.1.1.1" << false;
    QTest::newRow("three parts") << "239.1.1" << false;
    QTest::newRow("five parts") << "239.1.1.1.1" << false;
    QTest::newRow("empty part dropped") << "239..1.1.1" << true;
    QTest::newRow("part above a byte") << "239.1.1.256" << false;
    QTest::newRow("part no number") << "239.a.1.1" << false;
    QTest::newRow("negative part") << "239.-1.1.1" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_CamEditorPages::lvAdvAddressChecks()
{
    QFETCH(QString, address);
    QFETCH(bool, legal);
    // The static check is tested on its own first, then through the page, which must agree with
    // it. The ports given below are legal and different, so the address alone decides.
    QCOMPARE(LiveviewAdvanceEdit::IsValidMulticastAddress(address), legal);
    LiveviewAdvanceEdit page;
    LvAdvMulticast(page, address, QStringLiteral("20000"), QStringLiteral("30000"));
    QCOMPARE(page.IsLegal(), legal);
    QCOMPARE(page.IsLocked(), !legal);
    auto *edit = qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_ADDRESS));
    QCOMPARE(edit->IsLegal(), legal);
    if (!legal)
        QVERIFY(edit->toolTip().contains(StrTable::LoadStr(StrTable::vtype_bad_multicast_ip)));
}

void tst_CamEditorPages::lvAdvPortChecks_data()
{
    // A port must be an even number from 10000 to 65530, and the two ports must differ. The upper
    // limit follows from the last port, which is the first plus 5: 65530 ends at 65535, the
    // highest port there is, while 65532 would end at 65537.
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<bool>("videoLegal");
    QTest::addColumn<bool>("audioLegal");
    QTest::newRow("lowest and highest") << "10000" << "65530" << true << true;
    QTest::newRow("below the range") << "9998" << "20000" << false << true;
    QTest::newRow("odd") << "20000" << "10001" << true << false;
    QTest::newRow("65532: the pair passes the last port") << "65532" << "20000" << false << true;
    QTest::newRow("65534") << "20000" << "65534" << true << false;
    // Each port is legal by itself, but both fields are marked when they are equal, since either
    // one can be changed to resolve it.
    QTest::newRow("the same port") << "20000" << "20000" << false << false;
    QTest::newRow("no number") << "abc" << "20000" << false << true;
    QTest::newRow("empty") << "" << "20000" << false << true;
}

void tst_CamEditorPages::lvAdvPortChecks()
{
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QFETCH(bool, videoLegal);
    QFETCH(bool, audioLegal);
    LiveviewAdvanceEdit page;
    LvAdvMulticast(page, QStringLiteral("239.1.1.1"), video, audio);
    QCOMPARE(page.IsLegal(), videoLegal && audioLegal);
    auto line = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvLineEdit *>(page.GetEditor(i)); };
    QCOMPARE(line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->IsLegal(), videoLegal);
    QCOMPARE(line(EDITOR_IDX_MULTICAST_AUDIO_PORT)->IsLegal(), audioLegal);
    if (!videoLegal)
        QVERIFY(line(EDITOR_IDX_MULTICAST_VIDEO_PORT)
                    ->toolTip()
                    .contains(StrTable::LoadStr(StrTable::camera_bad_multicast_port_tip)));
}

void tst_CamEditorPages::lvAdvLastPorts()
{
    LiveviewAdvanceEdit page;
    LvAdvMulticast(page, QStringLiteral("239.1.1.1"), QStringLiteral("20000"), QStringLiteral("30010"));
    auto line = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvLineEdit *>(page.GetEditor(i)); };
    // The last port is the first plus 5, worked out as soon as the text changes: 20000 gives 20005
    // and 30010 gives 30015.
    QCOMPARE(line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->text(), QStringLiteral("20005"));
    QCOMPARE(line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->text(), QStringLiteral("30015"));
    line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->clear();
    // An empty first port has no last port, shown as NaN. The audio pair is worked out separately
    // and keeps its value.
    QCOMPARE(line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->text(), QStringLiteral("NaN"));
    QCOMPARE(line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->text(), QStringLiteral("30015"));
    // The last ports only display.
    QVERIFY(!line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->isEnabled());
    QVERIFY(!line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->isEnabled());
}

void tst_CamEditorPages::lvAdvMulticastOff()
{
    LiveviewAdvanceEdit page;
    // Unbuilt: not legal, and the lock builds the page first.
    QVERIFY(!page.IsLegal());
    QVERIFY(!page.IsUiInited());
    QVERIFY(!page.IsLocked());
    QVERIFY(page.IsUiInited());
    // Wrong values do not lock while multicast is unchecked, or checked but disabled.
    LvAdvMulticast(page, QStringLiteral("1.2.3.4"), QStringLiteral("1"), QStringLiteral("1"));
    // The address starts with 1 and both ports are 1, so three fields are wrong at once. This
    // proves that the unlocked results below come from the box and not from acceptable values.
    QVERIFY(page.IsLocked());
    auto *check = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE));
    check->setChecked(false);
    QVERIFY(!page.IsLocked());
    check->setChecked(true);
    check->setEnabled(false);
    QVERIFY(!page.IsLocked());
    QVERIFY(qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_ADDRESS))->IsLegal());
}

void tst_CamEditorPages::lvAdvSourceRules_data()
{
    // Item 0 is the recording server and item 1 the camera. Turned off is expected when live or
    // mobile moves from 1 to 0. The multicast box is enabled in just those rows where the live
    // source ends at 0; the mobile source does not decide it, as the second row shows with mobile
    // at 0 and the box disabled.
    QTest::addColumn<int>("liveFrom");
    QTest::addColumn<int>("liveTo");
    QTest::addColumn<int>("mobileFrom");
    QTest::addColumn<int>("mobileTo");
    QTest::addColumn<bool>("turnedOff");
    QTest::addColumn<bool>("multicastEnabled");
    QTest::newRow("live from the camera to the server") << 1 << 0 << 0 << 0 << true << true;
    QTest::newRow("live from the server to the camera") << 0 << 1 << 0 << 0 << false << false;
    QTest::newRow("mobile from the camera to the server") << 0 << 0 << 1 << 0 << true << true;
    QTest::newRow("mobile to the camera, live stays at the camera") << 1 << 1 << 0 << 1 << false << false;
    QTest::newRow("nothing moved") << 1 << 1 << 1 << 1 << false << false;
}

void tst_CamEditorPages::lvAdvSourceRules()
{
    QFETCH(int, liveFrom);
    QFETCH(int, liveTo);
    QFETCH(int, mobileFrom);
    QFETCH(int, mobileTo);
    QFETCH(bool, turnedOff);
    QFETCH(bool, multicastEnabled);
    LiveviewAdvanceEdit page;
    page.InitUi();
    auto combo = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvComboBox *>(page.GetEditor(i)); };
    // The page's own two items: from the recording server, from the camera.
    QCOMPARE(combo(EDITOR_IDX_LIVE_SOURCE)->count(), 2);
    QCOMPARE(combo(EDITOR_IDX_LIVE_SOURCE)->itemText(0), StrTable::LoadStr(StrTable::camera_liveview_source_wardex));
    combo(EDITOR_IDX_LIVE_SOURCE)->setCurrentIndex(liveFrom);
    combo(EDITOR_IDX_MOBILE_SOURCE)->setCurrentIndex(mobileFrom);
    page.SaveOriginalState();
    combo(EDITOR_IDX_LIVE_SOURCE)->setCurrentIndex(liveTo);
    combo(EDITOR_IDX_MOBILE_SOURCE)->setCurrentIndex(mobileTo);
    page.IsDirty();  // records the current state
    // The answer compares the recorded current state with the original one, so the state has to be
    // recorded after the last change to a box.
    QCOMPARE(page.IsTurnOffLvFromCam(), turnedOff);
    QCOMPARE(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE)->isEnabled(), multicastEnabled);
}

void tst_CamEditorPages::lvAdvDirtyRules_data()
{
    // The address, audio port and seconds count only while their own box is checked, so the
    // expected result equals the loop's flag. The seconds rows switch buffering and leave
    // multicast off, which keeps the two boxes apart. The mobile source counts either way.
    QTest::addColumn<bool>("multicast");
    QTest::addColumn<bool>("buffering");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    for (bool on : {false, true}) {
        const char *suffix = on ? ", switched on" : ", switched off";
        QTest::newRow(qPrintable(QStringLiteral("address") + suffix)) << on << false << "address" << on;
        QTest::newRow(qPrintable(QStringLiteral("audio port") + suffix)) << on << false << "audio" << on;
        QTest::newRow(qPrintable(QStringLiteral("seconds") + suffix)) << false << on << "seconds" << on;
        QTest::newRow(qPrintable(QStringLiteral("mobile source") + suffix)) << on << on << "mobile" << true;
    }
    QTest::newRow("multicast switched") << false << false << "multicast" << true;
    QTest::newRow("buffering switched") << false << false << "buffering" << true;
    // Disabling the multicast box after the baseline is no change by the user, so the page stays
    // unchanged although the exported flag differs.
    QTest::newRow("multicast disabled") << true << false << "disabled" << false;
}

void tst_CamEditorPages::lvAdvDirtyRules()
{
    QFETCH(bool, multicast);
    QFETCH(bool, buffering);
    QFETCH(QString, change);
    QFETCH(bool, dirty);
    LiveviewAdvanceEdit page;
    LvAdvMulticast(page, QStringLiteral("239.1.1.1"), QStringLiteral("20000"), QStringLiteral("30000"));
    auto *check = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE));
    auto *buffer = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_BUFFER_ENABLE));
    // The helper leaves multicast checked, so both boxes are set to the row's values before the
    // baseline is saved.
    check->setChecked(multicast);
    buffer->setChecked(buffering);
    page.SaveOriginalState();
    QVERIFY(!page.IsDirty());
    if (change == QLatin1String("address"))
        qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_ADDRESS))->setText("239.2.2.2");
    else if (change == QLatin1String("audio"))
        qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_AUDIO_PORT))->setText("30002");
    else if (change == QLatin1String("seconds"))
        qobject_cast<BorvComboBox *>(page.GetEditor(EDITOR_IDX_BUFFER_TIME))->setCurrentIndex(2);
    else if (change == QLatin1String("mobile"))
        qobject_cast<BorvComboBox *>(page.GetEditor(EDITOR_IDX_MOBILE_SOURCE))->setCurrentIndex(1);
    else if (change == QLatin1String("multicast"))
        check->setChecked(!check->isChecked());
    else if (change == QLatin1String("buffering"))
        buffer->setChecked(!buffer->isChecked());
    else
        check->setEnabled(false);
    QCOMPARE(page.IsDirty(), dirty);
    const QHash<QString, QVariant> state = page.ExportState();
    // The exported flag follows the enabled state of the box and not its check mark: the rows that
    // leave multicast unchecked still expect true, and false comes only from the row that disables
    // the box.
    QCOMPARE(state.value(QStringLiteral("multicastEnable")).toBool(), change != QLatin1String("disabled"));
    // The buffering time is exported in seconds and not as an index: item 2 stands for 3, and the
    // untouched box gives 1.
    QCOMPARE(state.value(QStringLiteral("liveBufferingSec")).toInt(), change == QLatin1String("seconds") ? 3 : 1);
}

void tst_CamEditorPages::lvAdvVisibility()
{
    LiveviewAdvanceEdit page;
    // IsVisible does not ask whether the widget is on screen. It is false before the page is built
    // and afterwards true as long as one of the three groups is shown, so it can tell whether the
    // page has anything to offer.
    QVERIFY(!page.IsVisible());
    QVERIFY(!page.GetEditor(EDITOR_IDX_BUFFER_GROUP));
    page.InitUi();
    QVERIFY(page.IsVisible());
    page.SetEditorVisible(EDITOR_IDX_VIDEO_SOURCE_GROUP, false);
    page.SetEditorVisible(EDITOR_IDX_MULTICAST_GROUP, false);
    QVERIFY(page.IsVisible());
    page.SetEditorVisible(EDITOR_IDX_BUFFER_GROUP, false);
    QVERIFY(!page.IsVisible());
    // Rows follow their index; the source rows keep their information icons.
    page.SetEditorVisible(EDITOR_IDX_BUFFER_GROUP, true);
    page.SetEditorVisible(EDITOR_IDX_BUFFER_TIME, false);
    // The buffering time and its check box share a row, so hiding the index of one hides the other
    // too, even with the group shown again.
    QVERIFY(page.GetEditor(EDITOR_IDX_BUFFER_ENABLE)->isHidden());
    // An index that belongs to another page gives null on a built page too, so a null pointer does
    // not by itself mean that the page is unbuilt.
    QVERIFY(!page.GetEditor(EDITOR_IDX_CODEC_OPT));
}

// Supplies main with an application object, which widgets need before they can be created. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(tst_CamEditorPages)
#include "tst_CamEditorPages.moc"
