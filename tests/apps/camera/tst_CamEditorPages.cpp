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

#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CmdStmProfile.h"
#include "apps/camera/command/CmdStmSetup.h"
#include "apps/camera/editor/device/DevAdvEdit.h"
#include "apps/camera/editor/device/StmProfileEdit.h"
#include "apps/camera/editor/device/VideoEdit.h"
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEdit.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/editor/recording/DetectionModeChkBtn.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputChkBtn.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "player/camera/CamCapUtils.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_CamEditorPages_ {

using Ints = QList<int>;

// A camera editor holding the three pages, routing each index to its page.
class PageHost : public QWidget, public AbstractCameraEdit
{
public:
    // The pages, the selector, the executor and the capability are children of this widget, so Qt
    // deletes them with the host. The video page learns its editor through SetCameraEdit, the live
    // view page through its constructor, and the advanced page gets none, so it works without a
    // host.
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

    // Routes an index to the page that owns its range and hands the arguments on unchanged, since
    // the video page reads the stream number from them. The two format indices are tested by name
    // beside the video range. An index outside the ranges gives null, which a caller has to
    // expect.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override
    {
        if (index == EDITOR_IDX_VIDEO_FORMAT || index == EDITOR_IDX_AUDIO_FORMAT ||
            (index >= EDITOR_IDX_VIDEO_GENERAL && index <= EDITOR_IDX_STREAM_AVG_BITRATE))
            return video->GetEditor(index, args);
        if (index >= EDITOR_IDX_PAIRED_SPEAKER_ENABLE && index <= EDITOR_IDX_PTZ_CAP)
            return devAdv->GetEditor(index, args);
        if (index >= EDITOR_IDX_LIVE_PROFILE && index <= EDITOR_IDX_ADV_LIVE_MIN_DURATION)
            return liveview->GetEditor(index, args);
        return nullptr;
    }
    // Only the stream range reaches a page; a request for another index is dropped without a
    // message. Tests that hide rows of the advanced or live view page therefore call that page
    // directly.
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args) override
    {
        if (index >= EDITOR_IDX_VIDEO_GENERAL && index <= EDITOR_IDX_STREAM_AVG_BITRATE)
            video->SetEditorVisible(index, visible, args);
    }
    CamEditCmdExecutor *GetCmdExecutor() override { return executor; }
    CameraVendorInfo *GetVendorInfo() override { return nullptr; }
    CameraCapInfo *GetCapInfo() override { return cap; }
    DpCameraSelector *GetDpCameraSelector() override { return selector; }
    CamInfo *GetCamInfo() override { return camInfo; }

    // Runs one batch: what an earlier batch left is cleared first, the commands are added in list
    // order, and then all are executed. The commands come in as new objects; this function keeps
    // no pointer to them and deletes none.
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
    // Null unless a test sets it, and then only borrowed. GetCamInfo hands it out as it is, so a
    // test whose commands need a saved camera has to set it before those commands run.
    CamInfo *camInfo = nullptr;
};

// Stream n of the selector: one resolution, variable bit rate, the range 1 to 8000.
FakeCameraSelector::Stream VariableStream(const QString &reso)
{
    // Each list holds the current value and one other, so a test can move a field to a second
    // valid entry. The second resolution is the same for all streams; for stream 1 it equals the
    // first, because 640 times 1 by 360 times 1 is also 640x360, so tests that change a resolution
    // use a higher stream.
    FakeCameraSelector::Stream s;
    s.resolutions = QStringList{reso, QStringLiteral("640x360")};
    s.fps = QStringList{QStringLiteral("15"), QStringLiteral("30")};
    s.bitrateCtrls =
        QStringList{StrTable::LoadStr(StrTable::camera_vbr), StrTable::LoadStr(StrTable::camera_cbr)};
    s.qualities = QStringList{QStringLiteral("3"), QStringLiteral("5")};
    // The bounds of the free bit rate. The lock test relies on them: 2048 lies inside, 9000 above.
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
    // The list of stream numbers is appended to below, so it is emptied first; otherwise a second
    // call would list streams twice.
    host.selector->streams.clear();
    for (int n = 1; n <= count; ++n) {
        host.selector->streams << n;
        // The resolution grows with the stream number, so a value that landed in the wrong panel
        // is noticed: stream 2 has 1280x720 and stream 3 has 1920x1080.
        host.selector->stream.insert(n, VariableStream(QStringLiteral("%1x%2").arg(640 * n).arg(360 * n)));
    }
    host.selector->recStm = rec;
    host.selector->liveStm = live;
    host.selector->mobileStm = mobile;
    // The setup commands (which stream serves recording, live view and mobile) come before the
    // profile commands (the values of each stream). Within both groups clearing precedes loading
    // and loading precedes selecting, since a selection needs the items to be there. Enabling and
    // showing come last, on filled panels.
    host.Run({new CmdStmSetupClear, new CmdStmSetupLoad, new CmdStmSetupSelect(CMD_SOURCE_CAP_INFO),
              new CmdStmProfileClear, new CmdStmProfileLoad, new CmdStmProfileSelect(CMD_SOURCE_CAP_INFO),
              new CmdStmProfileEnable, new CmdStmProfileShow});
}

// The exported list starts at 0 while streams start at 1. A missing key or a stream beyond the
// list gives an empty hash instead of a crash, so a comparison with it simply fails.
QVariantHash Profile(const QHash<QString, QVariant> &state, int stmNo)
{
    return state.value(QStringLiteral("stmProfileList")).toList().value(stmNo - 1).toHash();
}

// The texts come in the order of the menu's entries, not in the order they were checked, so
// expected lists have to be written in menu order.
QStringList CheckedTexts(const LiveviewEventMenu &menu)
{
    QStringList texts;
    for (LiveviewEventCheck *check : menu.GetEvents()) {
        if (check->isChecked())
            texts << check->GetCompleteText();
    }
    return texts;
}

// Leaves the vendor unset, which is enough where the menu gets its vendor as a separate argument.
// With asEvent false the menus are expected to make no entry for the application.
AcapAppInfo App(int idx, const QString &name, bool asEvent = true)
{
    AcapAppInfo app;
    app.idx = idx;
    app.application = name;
    app.asEvent = asEvent;
    return app;
}

// Writes the text form of an event choice: one character per position, "1" for chosen.
// Positions({0, 3}) is "1001" followed by zeros up to the full length. A position has to be below
// kEventTextLength, as the string is not extended here.
QString Positions(const Ints &positions)
{
    QString text(LiveviewEventMenu::kEventTextLength, QLatin1Char('0'));
    for (int p : positions)
        text[p] = QLatin1Char('1');
    return text;
}


// For the detection menus, which read the vendor from each application: together with the index it
// decides whether an entry is the built-in motion detection.
AcapAppInfo VendorApp(int idx, const QString &name, const QString &vendor, bool asEvent = true)
{
    AcapAppInfo app = App(idx, name, asEvent);
    app.vendor = vendor;
    return app;
}

// The texts of the entries not hidden, in menu order.
QStringList ShownTexts(const CamSelectionMenu &menu)
{
    // Asks the menu's own hidden flag and not isVisible, which would be false for every entry
    // while the popup is closed. The "All" and "None" actions are not among the entries, so a menu
    // with all modes hidden gives an empty list.
    QStringList texts;
    for (const BorvAction *entry : menu.GetEntries()) {
        if (!CamSelectionMenu::IsEntryHidden(entry))
            texts << entry->GetCompleteText();
    }
    return texts;
}

// Several entries can share a mode, since all applications report the same one; the first in menu
// order is returned. Null means the menu has no such entry, and most callers use the result at
// once, so they may ask only for modes the menu has.
DetectionModeChkBtn *FirstOf(const DetectionModeMenu &menu, int mode)
{
    for (DetectionModeChkBtn *entry : menu.GetModes()) {
        if (entry->GetMode() == mode)
            return entry;
    }
    return nullptr;
}

QList<DetectionModeChkBtn *> AppEntries(const DetectionModeMenu &menu)
{
    QList<DetectionModeChkBtn *> apps;
    for (DetectionModeChkBtn *entry : menu.GetModes()) {
        if (entry->GetMode() == SCHEDULE_DETECTION_APPLICATION)
            apps << entry;
    }
    return apps;
}

// The week with every half-hour of the digit, one half-hour (day, slot) set to another.
QString Week(QChar digit, int day = -1, int slot = 0, QChar other = QLatin1Char('0'))
{
    // The half-hour of a day stands at day * kSlots + slot. With 48 slots a day, Monday 00:00 (day
    // 1, slot 0) is position 48 and day 2, slot 10 is position 106; the seven days make 336
    // characters. The default day of -1 leaves the week uniform.
    QString text(ScheduleDefs::kTextLength, digit);
    if (day >= 0)
        text[day * ScheduleDefs::kSlots + slot] = other;
    return text;
}

// A click on a cell of the grid (default skin geometry), as the user paints it.
void PaintCell(BorvSchedulePicker *picker, int day, int slot)
{
    // Cells are 12 wide and 25 high, starting 52 from the left and 25 from the top; the added 5
    // and 12 aim near the middle. Day 1, slot 0 is the point (57, 62). Callers that need a full
    // grid resize the picker to its size hint first, so that the point lies on it.
    const QPoint pos(52 + 12 * slot + 5, 25 + 25 * day + 12);
    // A move without a button comes before the press, as a real cursor arrives at the cell before
    // it clicks.
    QMouseEvent move(QEvent::MouseMove, pos, picker->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &move);
    QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, pos);
}

// Counts lines and not occurrences: a line that holds the text twice adds one. The match respects
// case, which selectionMenuNullTrigger uses to tell two messages apart.
int CountLines(const QStringList &lines, const QString &text)
{
    int count = 0;
    for (const QString &line : lines)
        count += line.contains(text) ? 1 : 0;
    return count;
}

}  // namespace tst_CamEditorPages_

using namespace tst_CamEditorPages_;

// QtTest calls the slots in the order declared, after initTestCase. Most tests build their own
// page and leave nothing behind; the speaker test changes global stores and restores them itself,
// and a new test that touches such state has to do the same.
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

    void detectionMenuSummary_data();
    void detectionMenuSummary();
    void detectionMenuHiddenEntries();
    void detectionMenuSelectMode_data();
    void detectionMenuSelectMode();
    void detectionMenuApplications_data();
    void detectionMenuApplications();
    void detectionMenuHomeMode_data();
    void detectionMenuHomeMode();
    void selectionSignalPerText();
    void selectionMenuNullTrigger();
    void selectionMenuPopupWidth();
    void digitalInputRanges_data();
    void digitalInputRanges();
    void digitalInputImportKeepsOutside();

    void scheduleContract();
    void scheduleImportExport_data();
    void scheduleImportExport();
    void scheduleCustomPanel_data();
    void scheduleCustomPanel();
    void scheduleDirtyPerKey_data();
    void scheduleDirtyPerKey();
    void scheduleRevertAndReset();
    void scheduleHomeModeForm();
    void scheduleFindContains_data();
    void scheduleFindContains();

    void lvAdvAddressChecks_data();
    void lvAdvAddressChecks();
    void lvAdvPortChecks_data();
    void lvAdvPortChecks();
    void lvAdvLastPorts();
    void lvAdvMulticastOff();
    void lvAdvSourceWarnsOnTheUsersChoice();
    void lvAdvSourceRules_data();
    void lvAdvSourceRules();
    void lvAdvDirtyRules_data();
    void lvAdvDirtyRules();
    void lvAdvVisibility();
};

// Runs once before the tests. A failure here makes QtTest skip all of them. The global store has
// to exist before any test asks for the application status.
void tst_CamEditorPages::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

// ---- Stream profile panel ----------------------------------------------------------------------

void tst_CamEditorPages::panelBitrateChecks_data()
{
    // The bound and its neighbours, 19999999, 20000000 and 20000001, all have eight digits, so a
    // limit on the length could not replace the comparison by value. "020" would be in range as a
    // number and is refused for its leading zero alone.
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
    // The three fields are checked with the bounds a new panel gives them, before any range is
    // set. Validate returning 0 means the text is accepted.
    for (BorvLineEdit *edit :
         {panel.GetCbrRangeEdit(), panel.GetMaxBitrateEdit(), panel.GetAvgBitrateEdit()}) {
        edit->setText(text);
        QCOMPARE(edit->Validate() == 0, legal);
    }
    // A hidden field with the same value never makes the panel illegal.
    panel.SetRowVisible(EDITOR_IDX_STREAM_BITRATE_RANGE, false);
    panel.SetRowVisible(EDITOR_IDX_STREAM_MAX_BITRATE, false);
    panel.SetRowVisible(EDITOR_IDX_STREAM_AVG_BITRATE, false);
    panel.UpdateValidate();
    QVERIFY(panel.IsLegal());
    // The text is still the one set above, so only the visibility has changed. The panel's answer
    // is refreshed by UpdateValidate before it is read; with the average row back, an illegal text
    // such as "20000001" counts again.
    panel.SetRowVisible(EDITOR_IDX_STREAM_AVG_BITRATE, true);
    panel.UpdateValidate();
    QCOMPARE(panel.IsLegal(), legal);
}

// The average may not pass the maximum, and the maximum itself is held within 1 to 8000 before it
// becomes the bound: 5000 stays 5000, 9000 becomes 8000, and an empty field becomes 1. With the
// empty maximum an average of "1" is therefore still legal and "2" is not.
void tst_CamEditorPages::averageBoundAfterMaximum_data()
{
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("average");
    QTest::addColumn<int>("upper");
    QTest::addColumn<bool>("averageLegal");
    QTest::newRow("inside the range") << "5000"
                                      << "4000" << 5000 << true;
    QTest::newRow("average above the new bound") << "5000"
                                                 << "6000" << 5000 << false;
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
    // The range is set and the average filled before the maximum is edited, so the average is
    // judged against a bound that changes after it was typed.
    panel.GetMaxBitrateEdit()->SetIntRange(1, 8000, true);
    panel.GetAvgBitrateEdit()->setText(average);
    panel.GetMaxBitrateEdit()->setText(maximum);
    // QLineEdit does not emit editingFinished for setText, only when the user presses Enter or
    // leaves the field, so the end of the edit is emitted by hand.
    emit panel.GetMaxBitrateEdit()->editingFinished();
    QCOMPARE(panel.GetAvgBitrateEdit()->GetIntRange(), std::make_pair(1, upper));
    // Marked at once, without another validation call.
    QCOMPARE(panel.GetAvgBitrateEdit()->IsLegal(), averageLegal);
    // Editing the maximum only moves the bound of the average; it is not reported as a profile
    // change. panelEditsReported expects the same for both fields.
    QCOMPARE(reported.count(), 0);
}

// The action is the first argument of the report. The list and the free field share 1300, as both
// hold the bit rate. 0 is this test's own mark for a field that must not report.
void tst_CamEditorPages::panelEditsReported_data()
{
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
    panel.SetStmNo(4);
    QSignalSpy reported(&panel, &StmProfileEdit::SigProfileChanged);
    QWidget *field = panel.GetEditor(static_cast<CAMERA_EDITOR_IDX>(index));
    // Adding the first item to an empty combo box already changes its current index, which may
    // report. The spy is cleared after the items are in, so only the step from the first to the
    // second item is counted.
    if (auto *box = qobject_cast<BorvComboBox *>(field)) {
        box->addItem(QStringLiteral("a"), QStringLiteral("a"));
        box->addItem(QStringLiteral("b"), QStringLiteral("b"));
        reported.clear();
        box->setCurrentIndex(1);
    } else {
        auto *edit = qobject_cast<BorvLineEdit *>(field);
        QVERIFY(edit);
        // A text field reports at the end of an edit and not with each change of its text, so the
        // signal is emitted after setText.
        edit->setText(QStringLiteral("100"));
        emit edit->editingFinished();
    }
    if (action == 0) {
        QCOMPARE(reported.count(), 0);
    } else {
        QCOMPARE(reported.count(), 1);
        // The second argument is the stream number given by SetStmNo, here 4, which lets a
        // receiver of several panels' reports tell them apart.
        QCOMPARE(reported.first(), (QList<QVariant>{action, 4}));
    }
}

// ---- Video page --------------------------------------------------------------------------------

void tst_CamEditorPages::videoPageInertUntilBuilt()
{
    // The order of the checks matters, because the export below builds the page. Before that no
    // index gives a widget, the page is not dirty and also not legal.
    VideoEdit page;
    for (int index : {10, 11, 22, 25, 28, 29, 36})
        QVERIFY(!page.GetEditor(static_cast<CAMERA_EDITOR_IDX>(index), {1}));
    QVERIFY(!page.IsDirty());
    QVERIFY(!page.IsLegal());
    // Exporting must give a full state even for a page the user never opened, so it builds the
    // page first. IsUIInited confirms that, and the new page does not lock the editor.
    QVERIFY(page.ExportState().contains(QStringLiteral("stmProfileList")));
    QVERIFY(page.IsUIInited());
    QVERIFY(!page.IsLocked());
}

void tst_CamEditorPages::streamPanelsMadeInStreamOrder()
{
    // Stream panels are made as they are asked for; whatever the order, they stand in stream
    // order below the two sets, and a panel not made yet holds what a new one holds.
    VideoEdit page;
    page.InitUI();
    const QVariantList before = page.ExportState().value(QStringLiteral("stmProfileList")).toList();
    QCOMPARE(before.size(), VideoEdit::kStreamCount);
    // A panel nobody asked for has to export the same values as one just made. Otherwise the state
    // would change, and the page look dirty, merely because a panel was created later.
    StmProfileEdit fresh;
    for (const QVariant &state : before)
        QCOMPARE(state.toHash(), fresh.GetState());
    // Asked for out of order on purpose: 2 has to go in before the existing 5, and 6 after both.
    for (int stmNo : {5, 2, 6})
        QVERIFY(page.GetStmProfile(stmNo));
    QVERIFY(!page.IsDirty());
    QList<int> order;
    for (StmProfileEdit *panel : page.findChildren<StmProfileEdit *>()) {
        QVERIFY(panel->parentWidget()->layout());
        order << panel->parentWidget()->layout()->indexOf(panel);
    }
    QCOMPARE(order.size(), 3);
    // Positions 0 and 1 belong to the two sets above the panels, so the lowest panel made stands
    // at 2. Streams 2, 5 and 6 take 2, 3 and 4 without gaps for the panels not made.
    QCOMPARE(page.GetStmProfile(2)->parentWidget()->layout()->indexOf(page.GetStmProfile(2)), 2);
    QCOMPARE(page.GetStmProfile(5)->parentWidget()->layout()->indexOf(page.GetStmProfile(5)), 3);
    QCOMPARE(page.GetStmProfile(6)->parentWidget()->layout()->indexOf(page.GetStmProfile(6)), 4);
    // Showing a panel that is not made makes it; hiding one does not.
    page.SetEditorVisible(EDITOR_IDX_STREAM_PROFILE, false, {1});
    // Still three: hiding a panel that does not exist has nothing to do. The show that follows
    // makes panel 1, which takes position 2 and moves the others down.
    QCOMPARE(page.findChildren<StmProfileEdit *>().size(), 3);
    page.SetEditorVisible(EDITOR_IDX_STREAM_PROFILE, true, {1});
    QCOMPARE(page.findChildren<StmProfileEdit *>().size(), 4);
    QCOMPARE(page.GetStmProfile(1)->parentWidget()->layout()->indexOf(page.GetStmProfile(1)), 2);
}

// The allocation lists the streams of recording, live view and mobile, in that order. Shown are
// the distinct streams among them: 6, 2, 2 leaves the panels 2 and 6, although six streams are
// offered.
void tst_CamEditorPages::videoStateFromTheStreamCommands_data()
{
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
    // All six streams are checked, not only those the camera offers. An unused one is hidden and
    // exports empty texts, yet still has its eight keys, so the size of the state does not depend
    // on the camera.
    for (int n = 1; n <= 6; ++n) {
        const bool inUse = shown.contains(n);
        QCOMPARE(!host.video->GetStmProfile(n)->isHidden(), inUse);
        const QVariantHash profile = Profile(state, n);
        QCOMPARE(profile.size(), 8);
        QCOMPARE(profile.value(QStringLiteral("stmReso")).toString(),
                 inUse ? QStringLiteral("%1x%2").arg(640 * n).arg(360 * n) : QString());
        QCOMPARE(profile.value(QStringLiteral("stmVbr")).toString(), inUse ? QStringLiteral("3") : QString());
    }
    // The maximum bit rate's posted edit end runs after the batch and changes nothing.
    host.video->SaveOriginalState();
    // The original state was taken while the posted edit end was still waiting. Running the events
    // now shows that it leaves the values alone; a change would make a page the user has not
    // touched look dirty.
    QCoreApplication::processEvents();
    QVERIFY(!host.video->IsDirty());
}

// The maximum and average count as changes only while their rows are shown. The resolution counts
// even in the panel of stream 5, which is hidden because only three streams are loaded, so hiding
// a panel does not by itself exclude its fields.
void tst_CamEditorPages::videoDirtyRules_data()
{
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
    // The visibility is set before the original state is recorded, so the only difference later is
    // the value.
    host.video->SetEditorVisible(static_cast<CAMERA_EDITOR_IDX>(index), rowShown, {stmNo});
    QWidget *field = host.video->GetEditor(static_cast<CAMERA_EDITOR_IDX>(index), {stmNo});
    auto *box = qobject_cast<BorvComboBox *>(field);
    // The combo box of stream 5 is empty, as no stream 5 was loaded. It gets two items and starts
    // on the first, so that choosing the last one below is certain to be a change.
    if (box) {
        box->addItem(QStringLiteral("320x180"), QStringLiteral("320x180"));
        box->addItem(QStringLiteral("160x90"), QStringLiteral("160x90"));
        box->setCurrentIndex(0);
    }
    host.video->SaveOriginalState();
    if (box)
        box->setCurrentIndex(box->count() - 1);
    else
        qobject_cast<BorvLineEdit *>(field)->setText(QStringLiteral("777"));
    QCOMPARE(host.video->IsDirty(), dirty);
}

// The new values are the second entries of the lists made by VariableStream, so findData finds
// each of them. For the resolution, stream 2 starts at 1280x720 and stream 3 at 1920x1080, so
// 640x360 changes both.
void tst_CamEditorPages::videoRevertByStream_data()
{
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
    // Kept as a copy before the edits, as the values that stream 2 has to return to.
    const QVariantHash before = Profile(host.video->GetCurrentState(), 2);
    QWidget *field = host.video->GetEditor(idx, {2});
    // The same field of stream 3 gets the same change, so a revert that ignored the stream number
    // would be noticed.
    QWidget *sameFieldOfStream3 = host.video->GetEditor(idx, {3});
    if (auto *box = qobject_cast<BorvComboBox *>(field)) {
        box->setCurrentIndex(box->findData(changed));
        auto *other = qobject_cast<BorvComboBox *>(sameFieldOfStream3);
        other->setCurrentIndex(other->findData(changed));
    } else {
        qobject_cast<BorvLineEdit *>(field)->setText(changed);
        qobject_cast<BorvLineEdit *>(sameFieldOfStream3)->setText(changed);
    }
    // The spy starts after the edits and so hears only the revert. Putting a value back must not
    // be reported as a user's change, or the rules that follow an edit would run again.
    QSignalSpy reported(host.video, &VideoEdit::SigStmProfileChanged);
    host.video->Revert(idx, {2});
    QCOMPARE(reported.count(), 0);
    QHash<QString, QVariant> now;
    // SaveState writes the widgets' values into a separate map. The page's own current state stays
    // the snapshot taken at the start, which the check of stream 3 below still needs.
    host.video->SaveState(now);
    QCOMPARE(Profile(now, 2), before);
    // Stream 3 has to differ from its snapshot still: the revert was asked for stream 2 only.
    QVERIFY(Profile(now, 3) != Profile(host.video->GetCurrentState(), 3));
    // Indices without a field to put back, and streams outside 1 to 6, change nothing.
    host.video->Revert(EDITOR_IDX_INVALID, {3});
    host.video->Revert(idx, {7});
    QHash<QString, QVariant> after;
    host.video->SaveState(after);
    QCOMPARE(after, now);
}

// The first argument is the stream number. One outside 1 to 6, a text that is no number and a
// missing argument all fall back to panel 1, so GetEditor gives a widget instead of null for them.
void tst_CamEditorPages::videoBadStreamOptions_data()
{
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
    // The pointers are compared, so it has to be the very panel and not one with equal values. The
    // second check shows that a field inside a panel is found by the same fallback.
    QCOMPARE(page.GetEditor(EDITOR_IDX_STREAM_PROFILE, options), page.GetStmProfile(panel));
    QCOMPARE(page.GetEditor(EDITOR_IDX_STREAM_RESOLUTION, options),
             page.GetStmProfile(panel)->GetResoCombo());
}

// The loaded range is 1 to 8000. "0100" would be inside it as a number but has a leading zero. The
// last row has the same wrong value as the second, and only the hidden panel keeps it from
// locking.
void tst_CamEditorPages::videoLock_data()
{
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
    // The row of the free bit rate is shown by hand in every case, so a hidden row cannot be the
    // reason for an unlocked page; only the panel's visibility differs.
    host.video->SetEditorVisible(EDITOR_IDX_STREAM_BITRATE_RANGE, true, {2});
    host.video->SetEditorVisible(EDITOR_IDX_STREAM_PROFILE, panelShown, {2});
    host.video->GetStmProfile(2)->GetCbrRangeEdit()->setText(bitrate);
    QCOMPARE(host.video->IsLocked(), locked);
}

void tst_CamEditorPages::allocationSignalCarriesNumber()
{
    PageHost host;
    host.video->InitUI();
    // All three uses start on stream 1, which makes 3 a real change. The spy is created after this
    // batch, so the signals of the filling are not counted.
    FillStreams(host, 3, 1, 1, 1);
    QSignalSpy changed(host.video, &VideoEdit::SigStmAllocChanged);
    auto *balanced = qobject_cast<BorvComboBox *>(host.video->GetEditor(EDITOR_IDX_STREAM_BALANCED, {}));
    balanced->SelectByData(3, -1);
    QCOMPARE(changed.count(), 1);
    // The signal carries the number from the item's data, as text, while the box shows the name
    // made by MapStreamNo. A receiver can use the number without reading it out of a translated
    // text.
    QCOMPARE(changed.first().first().toString(), QStringLiteral("3"));
    QCOMPARE(balanced->currentText(), CamCapUtils::MapStreamNo(3));
}

// ---- Advanced device page ----------------------------------------------------------------------

void tst_CamEditorPages::keyframeInterplay()
{
    // The keyframe interval has two fields, a text and a list, of which a page may show either.
    // One check box governs both.
    DevAdvEdit page;
    page.InitUI();
    auto *box = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_GOV_ENABLE));
    auto *length = qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH));
    auto *list = qobject_cast<BorvComboBox *>(page.GetEditor(EDITOR_IDX_GOV_LIST));
    for (const char *value : {"1", "2", "4"})
        list->addItem(QString::fromLatin1(value), QString::fromLatin1(value));
    list->setCurrentIndex(2);
    length->setText(QStringLiteral("30"));
    // The original state holds 30, and 45 is typed after it. That separates two possible sources
    // for the value that comes back when the box is checked again.
    page.SaveOriginalState();
    length->setText(QStringLiteral("45"));

    box->setChecked(false);
    // Unchecking empties both fields in their own way, the text to "--" and the list to no choice,
    // and the state exports -1 as the interval.
    QCOMPARE(length->text(), QStringLiteral("--"));
    QVERIFY(!length->isEnabled());
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(page.ExportState().value(QStringLiteral("keyFrameInterval")).toInt(), -1);

    box->setChecked(true);
    // The text typed last comes back, 45 and not the recorded 30, and the list returns to its
    // third entry. A user who unchecks the box by mistake loses nothing.
    QCOMPARE(length->text(), QStringLiteral("45"));
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(page.ExportState().value(QStringLiteral("keyFrameInterval")).toString(), QStringLiteral("45"));

    // Both hidden: the value stays what it was.
    page.SetEditorVisible(EDITOR_IDX_GOV_LENGTH, false);
    page.SetEditorVisible(EDITOR_IDX_GOV_LIST, false);
    // The map starts with 12, a value neither field holds. While both are hidden, SaveState must
    // leave the key as it finds it; once the text field is shown again it writes 45.
    QHash<QString, QVariant> state{{QStringLiteral("keyFrameInterval"), 12}};
    page.SaveState(state);
    QCOMPARE(state.value(QStringLiteral("keyFrameInterval")).toInt(), 12);
    page.SetEditorVisible(EDITOR_IDX_GOV_LENGTH, true);
    page.SaveState(state);
    QCOMPARE(state.value(QStringLiteral("keyFrameInterval")).toString(), QStringLiteral("45"));
}

// The speaker list can be used only while its application is on; the status icon appears in the
// opposite case to explain why it cannot.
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
    // The hook turns the application's name in the JSON into its type. It is set before the status
    // is loaded, and the check after UpdateAppStatus confirms that the name reached the right
    // application.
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
    // Adding the first item selected it, so the choice is taken back. Checking the box below must
    // then select the first speaker by itself, also while the application is off.
    list->setCurrentIndex(-1);
    // A blank keyframe interval locks the page as well, as advancedLock shows. With a valid one
    // here, the lock depends on the speaker alone.
    qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH))->setText(QStringLiteral("30"));
    box->setChecked(true);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(list->isEnabled(), listEnabled);
    QCOMPARE(!icon->isHidden(), iconShown);
    QVERIFY(!page.IsLocked());
    // An enabled list without a choice locks the page; a disabled one never does.
    list->setCurrentIndex(-1);
    list->ValidateValue();
    QCOMPARE(page.IsLocked(), listEnabled);
    // The application status and the hook are global. They are put back so that the tests after
    // this one do not find an application switched on or off by the last row.
    GlobalStore::GetAppsStatus()->UpdateAppStatus(Json::Value());
    StoreLinks::appTypeByName = nullptr;
}

// The change name picks both the preparation and the edit. Rows with false alter a value that
// currently has no effect: its box is unchecked, or the box itself is disabled for a camera that
// lacks the feature.
void tst_CamEditorPages::advancedDirtyConditions_data()
{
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
    combo(EDITOR_IDX_CODEC_OPT)->addItem(QStringLiteral("Off"));
    combo(EDITOR_IDX_CODEC_OPT)->addItem(QStringLiteral("Smart"));
    combo(EDITOR_IDX_TRANSPORT_PROTOCOL)->addItem(QStringLiteral("UDP"));
    combo(EDITOR_IDX_TRANSPORT_PROTOCOL)->addItem(QStringLiteral("TCP"));
    qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH))->setText(QStringLiteral("30"));
    // The boxes are set before the original state is recorded, so they are not a change
    // themselves. The codec box is checked in all rows but one, and the speaker box in one only.
    check(EDITOR_IDX_PAIRED_SPEAKER_ENABLE)->setChecked(change == QLatin1String("speakerChecked"));
    check(EDITOR_IDX_CODEC_OPT_ENABLE)->setChecked(change != QLatin1String("codecUnchecked"));
    if (change == QLatin1String("codecBoxDisabled"))
        check(EDITOR_IDX_CODEC_OPT_ENABLE)->setEnabled(false);
    if (change == QLatin1String("keyframeDisabled"))
        check(EDITOR_IDX_GOV_ENABLE)->setEnabled(false);
    page.SaveOriginalState();
    QVERIFY(!page.IsDirty());
    // Names are matched by their beginning, so the rows of one group share an edit and differ only
    // in the preparation above. The PTZ box is toggled rather than set, which is a change whatever
    // its first state.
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

// A wrong interval locks the page only if the user customises it and the field is on screen. The
// last two rows keep the blank text and remove one of these conditions each.
void tst_CamEditorPages::advancedLock_data()
{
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
    // An unbuilt page has no widgets to give. IsLocked below builds it, because the editor may ask
    // about the lock before the user has opened the page.
    QVERIFY(!page.GetEditor(EDITOR_IDX_GOV_LENGTH));
    page.IsLocked();  // builds the page
    auto *length = qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_GOV_LENGTH));
    QVERIFY(length);
    length->setText(interval);
    qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_GOV_ENABLE))->setChecked(customised);
    // Unchecking the box replaced the text with "--", as keyframeInterplay shows. The blank is set
    // once more so that the row really tests a blank interval.
    if (!customised)
        length->setText(interval);
    page.SetEditorVisible(EDITOR_IDX_GOV_LENGTH, fieldShown);
    QCOMPARE(page.IsLocked(), locked);
}

// ---- Live view event menu ----------------------------------------------------------------------

void tst_CamEditorPages::eventMenuNewExport()
{
    // The button is declared before the menu, so the menu is destroyed first and never outlives
    // its trigger.
    BorvTriggerButton trigger;
    LiveviewEventMenu menu(&trigger, {App(2, QStringLiteral("Crossline")), App(0, QStringLiteral("VMD4"))},
                           QStringLiteral("AXIS"));
    QVERIFY(menu.IsAllEvent());
    QCOMPARE(trigger.GetCompleteText(), StrTable::LoadStr(StrTable::camera_all_detections));
    // Built-in events use the positions below 64. An application of index n takes position 64 + n:
    // the two here, 0 and 2, give 64 and 66. A new menu has everything checked, so all positions
    // are set.
    QCOMPARE(menu.Export(), Positions({0, 1, 2, 3, 14, 15, 16, 17, 21, 22, 23, 64, 66}));
    QVERIFY(menu.ExportSingle());
    // The built-in motion detection (AXIS index 0) comes right after Motion Detection, the other
    // application last.
    const QList<LiveviewEventCheck *> &events = menu.GetEvents();
    // The single view entry leads the list but has no position in the text; it is exported by
    // ExportSingle. The application of index 0 stands third although it was handed over last.
    QCOMPARE(events.at(0)->GetId(), LIVEVIEW_EVENT_SINGLE_VIEW);
    QCOMPARE(events.at(2)->GetCompleteText(), StrTable::LoadStr(StrTable::event_detection_acap) + " VMD");
    QCOMPARE(events.last()->GetCompleteText(),
             StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Crossline");
}

void tst_CamEditorPages::eventMenuImport_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("exported");
    const QString motion = StrTable::LoadStr(StrTable::vtry_common_trigger_motion);
    const QString single = StrTable::LoadStr(StrTable::camera_display_1x1_view);
    const QString input = StrTable::LoadStr(StrTable::vtry_common_trigger_digital_input);
    const QString all = StrTable::LoadStr(StrTable::camera_all_detections);
    // Only the application of index 2 exists in this test, so 66 appears here and 64 does not.
    const QString allPositions = Positions({0, 1, 2, 3, 14, 15, 16, 17, 21, 22, 23, 66});
    // A text shorter than the full length is accepted, and the missing characters count as not
    // chosen: "1" checks motion alone. The single view comes from the second argument and not from
    // the text.
    QTest::newRow("one character") << "1" << true << QStringList{single, motion} << (single + "," + motion)
                                   << Positions({0});
    QTest::newRow("motion and digital input")
        << "1001" << false << QStringList{motion, input} << (motion + "," + input) << Positions({0, 3});
    QTest::newRow("nothing chosen re-checks all")
        << QString(80, '0') << false << QStringList() << all << allPositions;
    QTest::newRow("empty text re-checks all") << "" << false << QStringList() << all << allPositions;
    // Only "1" chooses an event. In "x1y" that is position 1, audio; the other two characters are
    // read as not chosen.
    QTest::newRow("other characters are not chosen")
        << "x1y" << false << QStringList{StrTable::LoadStr(StrTable::vtry_common_trigger_audio)}
        << StrTable::LoadStr(StrTable::vtry_common_trigger_audio) << Positions({1});
    // 66 zeros and then a "1" put the mark at position 66, which is the application of index 2.
    QTest::newRow("application position")
        << (QString(66, '0') + "1") << false
        << QStringList{StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Crossline"}
        << (StrTable::LoadStr(StrTable::event_detection_advanced_event) + " - Crossline") << Positions({66});
    // The "1" at position 200 lies beyond the text's length of 80 and is dropped. Nothing is
    // re-checked all the same, because the single view is chosen; the export is then 80 zeros.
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
    // An empty list in a row stands for "all detections": with no event and no single view in the
    // text, the menu checks every entry again, the single view included. That is why ExportSingle
    // is expected true below for these rows too.
    if (!checked.isEmpty())
        QCOMPARE(CheckedTexts(menu), checked);
    else
        QVERIFY(menu.IsAllEvent());
    QCOMPARE(button.GetCompleteText(), trigger);
    QCOMPARE(menu.Export(), exported);
    QCOMPARE(menu.ExportSingle(), checked.isEmpty() || single);
    // One import sends one signal however many entries it changes, so a receiver does not run for
    // each entry.
    QCOMPARE(changed.count(), 1);
}

void tst_CamEditorPages::eventMenuHiding()
{
    BorvTriggerButton button;
    // Without applications the menu holds only the built-in events, which keeps the expected
    // positions short.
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
    // Motion was the last checked entry on display. A choice of nothing is not allowed to remain,
    // so the shown entries are all checked. Motion and audio stay hidden and are missing from the
    // export: the list names position 1 and then sets it back to zero.
    QVERIFY(menu.IsAllEvent());
    QCOMPARE(button.GetCompleteText(), StrTable::LoadStr(StrTable::camera_all_detections));
    QCOMPARE(menu.Export(), Positions({1, 2, 3, 14, 15, 16, 17, 21, 22, 23}).replace(1, 1, QLatin1Char('0')));
    menu.ShowEvent(LIVEVIEW_EVENT_AUDIO);
    // Showing audio again brings position 1 back without checking it by hand. Motion is still
    // hidden, so position 0 stays zero.
    QCOMPARE(menu.Export(), Positions({1, 2, 3, 14, 15, 16, 17, 21, 22, 23}));
    // An id without an entry changes nothing.
    menu.SetEventChecked(LIVEVIEW_EVENT_APPLICATION, false);
    QVERIFY(menu.IsAllEvent());
}

void tst_CamEditorPages::eventMenuApplications()
{
    // Five applications are handed over. The positions 64 to 79 are for the indices 0 to 15, so 16
    // would fall on position 80, just past the text, and -1 has none. The one with asEvent false
    // gets no entry either.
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
    // The id is shared by all applications, so setting it reaches only the first of them.
    menu.SetEventChecked(LIVEVIEW_EVENT_APPLICATION, false);
    QVERIFY(!apps.at(0)->isChecked());
    QVERIFY(apps.at(1)->isChecked());
    // Both entries have index 2 and write to position 66. It stays "1" as long as one of them is
    // checked, so the text cannot tell which; importing it below checks both.
    QCOMPARE(menu.Export().at(66), QLatin1Char('1'));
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
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The second width is smaller than the first, so a menu that only grows, or that keeps the
    // width of its first opening, would fail.
    for (int width : {260, 180}) {
        button->resize(width, 30);
        button->setChecked(true);
        // The popup opens and closes after the button's state changes, so both checks wait for it
        // with QTRY_VERIFY instead of testing once.
        QTRY_VERIFY(menu.isVisible());
        QCOMPARE(menu.width(), width);
        button->setChecked(false);
        QTRY_VERIFY(!menu.isVisible());
    }
}

// ---- Live view page ----------------------------------------------------------------------------

void tst_CamEditorPages::liveviewDefaults()
{
    // The page is asked before and after InitUI: unbuilt it gives no widget and is not dirty, and
    // built it already exports a complete set of defaults without a camera loaded.
    PageHost host;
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
    // The event text has its full length of 80 from the start, even though no choice was imported.
    QCOMPARE(state.value(QStringLiteral("advLiveTrigEvt")).toString().size(), 80);
    QVERIFY(state.value(QStringLiteral("advLiveTrigSingle")).toBool());
    // Disabled before anything recorded an original state: nothing to fall back to.
    host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->setEnabled(false);
    // A disabled field exports the value of the original state instead of its own, and none was
    // recorded. The test asks isValid because an invalid variant read as a number would give 0 and
    // look like a duration.
    QVERIFY(!host.liveview->ExportState().value(QStringLiteral("advLiveMinDuration")).isValid());
}

// The indices are written as numbers and not as enumerators, so a shift of the enumeration is
// noticed: the class at a number would no longer match. The third column names a partner that has
// to disappear too, such as the label of a field.
void tst_CamEditorPages::liveviewIndexTable_data()
{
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
    // The class is compared by its meta-object name, which needs no header for each type. A class
    // without Q_OBJECT would report the name of its base here.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    host.liveview->SetEditorVisible(idx, false);
    // The menu is a popup, so its own hidden state says nothing about the row. Its radio button
    // and its trigger button are checked instead.
    if (index != EDITOR_IDX_ADV_LIVE_EVENT_MENU)
        QVERIFY(widget->isHidden());
    if (hiddenWith >= 0)
        QVERIFY(host.liveview->GetEditor(static_cast<CAMERA_EDITOR_IDX>(hiddenWith))->isHidden());
    if (index == EDITOR_IDX_ADV_LIVE_EVENT || index == EDITOR_IDX_ADV_LIVE_EVENT_MENU)
        QVERIFY(host.liveview->GetEventTriggerButton()->isHidden());
}

// The same four changes are tried under both choices. The switch profile, duration and events
// matter only while switching by event is chosen, so their expectation is the loop variable
// itself; the live profile counts under both.
void tst_CamEditorPages::liveviewDirtyOnlyWithEvents_data()
{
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
    // The choice is made before the original state is recorded and so is no change. Unchecking the
    // event radio leaves the default, automatic.
    qobject_cast<QRadioButton *>(host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT))
        ->setChecked(eventChoice);
    host.liveview->SaveOriginalState();
    QVERIFY(!host.liveview->IsDirty());
    auto combo = [&](CAMERA_EDITOR_IDX i) {
        return qobject_cast<BorvComboBox *>(host.liveview->GetEditor(i));
    };
    // Each branch moves away from the default: the duration from 10 seconds, the events from all
    // to motion only, the profiles to another entry.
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
    // The fixture's camera has a minimum duration of 20, which differs from the page's default of
    // 10 and from the 25 picked below. The camera is handed to the host before the page is built,
    // so commands that run from here on can find it.
    QVERIFY(SavedCameraFixture::Load(saved, R"("vendor": "Korvix")", R"("advLiveMinDuration": 20)"));
    host.camInfo = &saved;
    host.liveview->InitUI();
    auto *radio = qobject_cast<QRadioButton *>(host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_EVENT));
    auto *duration = qobject_cast<BorvComboBox *>(host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_MIN_DURATION));
    QWidget *profile = host.liveview->GetEditor(EDITOR_IDX_ADV_LIVE_PROFILE);
    radio->setChecked(true);
    QVERIFY(host.liveview->GetEventTriggerButton()->isEnabled());
    QVERIFY(profile->isEnabled());
    QVERIFY(duration->isEnabled());
    // A change of the chosen events runs it again: only the enabled states follow, the duration
    // the user just picked stays.
    duration->SelectByData(25, -1);
    // Changing the events runs the enable command a second time. If it also loaded the saved
    // camera again, the duration would fall back to 20 instead of staying at 25.
    host.liveview->GetEventMenu()->ImportString(QStringLiteral("1"), false);
    QCOMPARE(duration->GetCurrentData().toInt(), 25);
    // Choosing automatic runs the command for the other case: the events button, the switch
    // profile and the duration are all disabled, as they have no effect then.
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
    // Both spies are connected before the host is shown, because the first show builds the page
    // and sends the statuses at once.
    QSignalSpy status(host.liveview, &LiveviewEdit::SigSetStatusWidget);
    QSignalSpy built(host.liveview, &LiveviewEdit::SigUIInited);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(built.count(), 1);
    // The first show sends two statuses, "loading" before the page is built and an empty one of
    // type 3 after it. Their third arguments, 1 and 2, tell the start from the end; the hide below
    // sends 0 there.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.at(0),
             (QList<QVariant>{0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0}));
    QCOMPARE(status.at(1), (QList<QVariant>{3, QString(), 2, 0}));
    host.liveview->hide();
    QCOMPARE(status.last(), (QList<QVariant>{3, QString(), 0, 0}));
    status.clear();
    host.liveview->show();
    // A page that is built already has nothing to load, so showing it again sends no status and
    // does not build a second time.
    QCOMPARE(status.count(), 0);
    QCOMPARE(built.count(), 1);
}

// ---- Selection menus ---------------------------------------------------------------------------

void tst_CamEditorPages::detectionMenuSummary_data()
{
    QTest::addColumn<Ints>("hidden");
    QTest::addColumn<Ints>("checked");  // by hand, in this order
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mask");
    // The modes in the order of the menu. 6, 7 and 11 are missing, since they stand for an
    // application, none and all. The others set the bits 0 to 5 and 8 to 10, which add up to 0x3f
    // + 0x700 = 0x73f.
    const Ints every{0, 1, 2, 3, 4, 8, 5, 9, 10};
    QTest::newRow("nothing loaded") << Ints{} << Ints{} << "None" << 0;
    QTest::newRow("one entry") << Ints{} << Ints{2} << "Audio Detection" << 4;
    // PIR (3) is checked before motion (0), yet the text follows the menu. The mask is 8 + 1 = 9.
    QTest::newRow("two entries in menu order, one comma, no blank")
        << Ints{} << Ints{3, 0} << "Motion Detection,PIR" << 9;
    QTest::newRow("intercom text") << Ints{} << Ints{8} << "Intercom - REX Detection" << 256;
    QTest::newRow("last entry checked by hand") << Ints{} << every << "All Detections" << 0x73f;
    // With PIR hidden the other eight are all there is to choose, so the text reads "All
    // Detections" while the mask lacks the 8: 0x73f - 8 = 0x737.
    QTest::newRow("hidden entry does not prevent all")
        << Ints{3} << Ints{0, 1, 2, 4, 8, 5, 9, 10} << "All Detections" << 0x737;
    QTest::newRow("hidden entries only: none") << Ints{1, 2} << Ints{} << "None" << 0;
}

void tst_CamEditorPages::detectionMenuSummary()
{
    QFETCH(Ints, hidden);
    QFETCH(Ints, checked);
    QFETCH(QString, text);
    QFETCH(int, mask);
    QWidget window;
    auto *button = new BorvTriggerButton(&window);
    DetectionModeMenu menu(button, {});
    QCOMPARE(button->GetCompleteText(), QStringLiteral("None"));
    // Hiding comes first, so that the summary after each check is already made for the entries
    // that remain.
    for (int mode : hidden)
        menu.HideMode(static_cast<SCHEDULE_DETECTION_MODE>(mode));
    for (int mode : checked)
        FirstOf(menu, mode)->setChecked(true);
    QCOMPARE(button->GetCompleteText(), text);
    QCOMPARE(menu.Export(), mask);
    QCOMPARE(menu.IsNoneDetection(), mask == 0);
    // One entry unchecked out of all: the others' texts.
    if (text == QLatin1String("All Detections")) {
        // Motion is the first entry, so without it the text begins with the second one, "Tampering
        // Detection", and lists the rest with commas and no blanks.
        FirstOf(menu, 0)->setChecked(false);
        QVERIFY(button->GetCompleteText().startsWith(QStringLiteral("Tampering Detection,")));
        QVERIFY(!button->GetCompleteText().contains(QStringLiteral(", ")));
    }
}

void tst_CamEditorPages::detectionMenuHiddenEntries()
{
    QWidget window;
    auto *button = new BorvTriggerButton(&window);
    DetectionModeMenu menu(button, {});
    // Starts with everything checked, so each later step takes away or gives back one known bit of
    // 0x73f.
    menu.GetAllAction()->click();
    QCOMPARE(menu.Export(), 0x73f);
    // Hidden and so disabled: still checked, but neither listed nor exported.
    menu.HideMode(SCHEDULE_DETECTION_AUDIO);
    QVERIFY(FirstOf(menu, SCHEDULE_DETECTION_AUDIO)->isChecked());
    QVERIFY(!FirstOf(menu, SCHEDULE_DETECTION_AUDIO)->isEnabled());
    // Audio is mode 2, so hiding it removes 4: 0x73b. The text stays "All Detections", because a
    // hidden entry is not missed.
    QCOMPARE(menu.Export(), 0x73b);
    QCOMPARE(button->GetCompleteText(), QStringLiteral("All Detections"));
    FirstOf(menu, SCHEDULE_DETECTION_PIR)->setChecked(false);
    QVERIFY(!button->GetCompleteText().contains(QStringLiteral("Audio")));
    menu.ShowMode(SCHEDULE_DETECTION_AUDIO);
    // Audio kept its check while hidden and counts again at once. PIR, unchecked meanwhile, is the
    // missing 8: 0x737.
    QCOMPARE(menu.Export(), 0x737);
    QVERIFY(button->GetCompleteText().contains(QStringLiteral("Audio Detection")));
    // "All" checks hidden entries too; the mask still holds only the enabled ones.
    menu.HideMode(SCHEDULE_DETECTION_TAMPERING);
    menu.SelectMode(SCHEDULE_DETECTION_ALL);
    QVERIFY(FirstOf(menu, SCHEDULE_DETECTION_TAMPERING)->isChecked());
    // SelectMode checked PIR again, so only the hidden tampering entry, 2, is missing from 0x73f.
    QCOMPARE(menu.Export(), 0x73d);
    // Import reaches hidden entries as well.
    menu.Import(0);
    QVERIFY(!FirstOf(menu, SCHEDULE_DETECTION_TAMPERING)->isChecked());
    QCOMPARE(button->GetCompleteText(), QStringLiteral("None"));
    menu.HideAllMode();
    QVERIFY(ShownTexts(menu).isEmpty());
    // With nothing on display both answers are true: no shown entry is unchecked, and none is
    // checked. Code that asks for one of them cannot take it as the opposite of the other.
    QVERIFY(menu.IsAllDetection() && menu.IsNoneDetection());
}

// All masks start from motion, which is 1. A mode adds to what is checked, none clears it, and all
// takes every built-in entry plus both applications. An application of index n has bit 12 + n, so
// 0 and 3 give the bits 12 and 15.
void tst_CamEditorPages::detectionMenuSelectMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");  // from motion detection checked
    QTest::addColumn<bool>("logged");
    QTest::newRow("motion again") << 0 << 1 << false;
    QTest::newRow("first application") << 6 << (1 | 1 << 12) << false;
    QTest::newRow("door unlock, others kept") << 10 << (1 | 1 << 10) << false;
    QTest::newRow("none") << 7 << 0 << false;
    QTest::newRow("all") << 11 << (0x73f | 1 << 12 | 1 << 15) << false;
    // 11 is the last value with a meaning. 12 and -1 change nothing and leave a line in the
    // journal.
    QTest::newRow("past all") << 12 << 1 << true;
    QTest::newRow("negative") << -1 << 1 << true;
}

void tst_CamEditorPages::detectionMenuSelectMode()
{
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(bool, logged);
    QWidget window;
    DetectionModeMenu menu(new BorvTriggerButton(&window),
                           {VendorApp(0, QStringLiteral("VMD"), QStringLiteral("AXIS")),
                            VendorApp(3, QStringLiteral("Counter"), QStringLiteral("AXIS"))});
    menu.SelectMode(SCHEDULE_DETECTION_MOTION);
    // Capturing starts after the first selection, so only the tested call can produce the expected
    // line.
    JournalCapture journal;
    menu.SelectMode(static_cast<SCHEDULE_DETECTION_MODE>(mode));
    QCOMPARE(menu.Export(), mask);
    QCOMPARE(journal.Contains(QStringLiteral("Invalid detection mode %1").arg(mode)), logged);
}

void tst_CamEditorPages::detectionMenuApplications_data()
{
    QTest::addColumn<Ints>("indexes");
    QTest::addColumn<QList<bool>>("events");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QStringList>("texts");  // of the application entries, in menu order
    QTest::addColumn<int>("bits");           // of the applications after "All Detections"
    QTest::addColumn<bool>("logged");        // an index left out
    // An application's bit is 12 + its index. A built-in motion detection has a place of its own
    // in the menu, but its bit follows the same rule.
    QTest::newRow("VMD after motion, another last")
        << Ints{0, 2} << QList<bool>{true, true} << "AXIS" << QStringList{"ACAP VMD", "Advanced Event - App 2"}
        << (1 << 12 | 1 << 14) << false;
    QTest::newRow("index 4 is VMD too")
        << Ints{4} << QList<bool>{true} << "AXIS" << QStringList{"ACAP VMD"} << (1 << 16) << false;
    QTest::newRow("another vendor's index 0 is no VMD")
        << Ints{0} << QList<bool>{true} << "Korvix" << QStringList{"Advanced Event - App 0"} << (1 << 12)
        << false;
    QTest::newRow("no event flag, no entry") << Ints{1} << QList<bool>{false} << "AXIS" << QStringList{} << 0
                                             << false;
    // 12 + 19 is 31, the sign bit of the mask, so 19 is the highest index that fits. The shift is
    // done unsigned and then converted, as 1 << 31 overflows an int.
    QTest::newRow("index 19 takes the last bit")
        << Ints{19} << QList<bool>{true} << "Korvix" << QStringList{"Advanced Event - App 19"}
        << static_cast<int>(1u << 31) << false;
    // 20 would need bit 32. The application is left out with a log line, and the one after it in
    // the list is still added.
    QTest::newRow("index 20 has no bit") << Ints{20, 1} << QList<bool>{true, true} << "Korvix"
                                         << QStringList{"Advanced Event - App 1"} << (1 << 13) << true;
    QTest::newRow("negative index") << Ints{-1} << QList<bool>{true} << "Korvix" << QStringList{} << 0 << true;
}

void tst_CamEditorPages::detectionMenuApplications()
{
    QFETCH(Ints, indexes);
    QFETCH(QList<bool>, events);
    QFETCH(QString, vendor);
    QFETCH(QStringList, texts);
    QFETCH(int, bits);
    QFETCH(bool, logged);
    QList<AcapAppInfo> apps;
    for (int i = 0; i < indexes.size(); ++i)
        apps << VendorApp(indexes.at(i), QStringLiteral("App %1").arg(indexes.at(i)), vendor, events.at(i));
    // The menu makes its application entries in the constructor and logs a rejected index there,
    // so the capture has to exist before the menu.
    JournalCapture journal;
    QWidget window;
    DetectionModeMenu menu(new BorvTriggerButton(&window), apps);
    QCOMPARE(journal.Contains(QStringLiteral("has no detection flag")), logged);
    QStringList appTexts;
    for (DetectionModeChkBtn *entry : AppEntries(menu))
        appTexts << entry->GetCompleteText();
    QCOMPARE(appTexts, texts);
    const QStringList shown = ShownTexts(menu);
    // A VMD application right after motion detection; the other applications last.
    for (const QString &text : texts) {
        const int at = shown.indexOf(text);
        // Counts back from the end: with nine built-in entries and the two applications of the
        // first row there are 11 texts, so "Advanced Event - App 2", the second in its list, is
        // expected at 11 - 2 + 1 = 10, the last place.
        QCOMPARE(at, text == QLatin1String("ACAP VMD") ? 1 : shown.size() - texts.size() + texts.indexOf(text));
    }
    menu.GetAllAction()->click();
    // The lower 12 bits belong to the built-in modes and are masked away. The comparison is
    // unsigned so that bit 31 is an ordinary bit and not a sign.
    QCOMPARE(static_cast<unsigned>(menu.Export()) & ~0xfffu, static_cast<unsigned>(bits));
    // Round trip through the mask, the sign bit included.
    menu.Import(bits);
    QCOMPARE(menu.Export(), bits);
}

void tst_CamEditorPages::detectionMenuHomeMode_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QStringList>("checked");
    // 5 is 1 + 4, motion and audio. The applications are kept apart from it, in a list with one
    // element per vendor group: the 4 in the first element is bit 2 and so the application of
    // index 2. No bit is shifted by 12 in this form.
    QTest::newRow("modes and AXIS application")
        << R"({"custom1_det":5,"rec_sch_custom_det_app_list":[{"custom1_app_det":4},{"custom1_app_det":0}]})" << 1
        << QStringList{"Motion Detection", "Audio Detection", "Advanced Event - Count"};
    // The first element's 1 is index 0 of the first group, and the second element's 2 is bit 1, so
    // index 1 of the other group. The same number in the other element would mean another
    // application.
    QTest::newRow("other vendor's group")
        << R"({"custom2_det":0,"rec_sch_custom_det_app_list":[{"custom2_app_det":1},{"custom2_app_det":2}]})" << 2
        << QStringList{"ACAP VMD", "Advanced Event - Gate"};
    QTest::newRow("the other profile's keys are not read")
        << R"({"custom2_det":1,"rec_sch_custom_det_app_list":[{"custom2_app_det":5},{}]})" << 1 << QStringList{};
    // 4096 is bit 12, which is an application in the menu's own mask. In this form applications
    // come only from the list, so the bit is ignored.
    QTest::newRow("application bits of the mode mask are not read")
        << R"({"custom1_det":4096})" << 1 << QStringList{};
    QTest::newRow("keys missing") << "{}" << 1 << QStringList{};
    // A text where a number is expected, or an object in place of the array, is treated like a
    // missing key. The next rows do the same for single elements and for the whole value.
    QTest::newRow("members of other types")
        << R"({"custom1_det":"5","rec_sch_custom_det_app_list":{"0":{"custom1_app_det":4}}})" << 1 << QStringList{};
    QTest::newRow("elements of other types")
        << R"({"custom1_det":1,"rec_sch_custom_det_app_list":[7,[1]]})" << 1 << QStringList{"Motion Detection"};
    QTest::newRow("not an object") << "[1,2]" << 1 << QStringList{};
}

void tst_CamEditorPages::detectionMenuHomeMode()
{
    QFETCH(QString, json);
    QFETCH(int, profile);
    QFETCH(QStringList, checked);
    QWidget window;
    DetectionModeMenu menu(new BorvTriggerButton(&window),
                           {VendorApp(0, QStringLiteral("VMD"), QStringLiteral("AXIS")),
                            VendorApp(2, QStringLiteral("Count"), QStringLiteral("AXIS")),
                            VendorApp(1, QStringLiteral("Gate"), QStringLiteral("Korvix"))});
    // Everything is checked first, so an entry that ends unchecked was cleared by the import.
    // Missing or unreadable members have to clear too, not leave the old choice.
    menu.GetAllAction()->click();
    Json::Value value;
    QCOMPARE(VTRYJson::Parse(json.toStdString(), value), 0);
    menu.ImportForHomeMode(value, profile);
    QStringList texts;
    for (DetectionModeChkBtn *entry : menu.GetModes()) {
        if (entry->isChecked())
            texts << entry->GetCompleteText();
    }
    QCOMPARE(texts, checked);

    // Export: the AXIS applications in element 0, the others in element 1, without the base bit.
    menu.Import(1 << 12 | 1 << 14 | 1 << 13);
    // The mask holds the indices 0, 2 and 1. The first two belong to one group, 1 + 4 = 5 in
    // element 0, and index 1 to the other, 2 in element 1. Only the keys of the asked profile are
    // filled, and the other profile's are written as 0.
    const Json::Value first = menu.ExportForHomeMode(1);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(first, true)),
             QStringLiteral(R"([{"custom1_app_det":5,"custom2_app_det":0},{"custom1_app_det":2,"custom2_app_det":0}])"));
    const Json::Value second = menu.ExportForHomeMode(2);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(second, true)),
             QStringLiteral(R"([{"custom1_app_det":0,"custom2_app_det":5},{"custom1_app_det":0,"custom2_app_det":2}])"));
    // A profile number outside 1 and 2 fills no key, but the array still has both elements with
    // all their keys.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(menu.ExportForHomeMode(3), true)),
             QStringLiteral(R"([{"custom1_app_det":0,"custom2_app_det":0},{"custom1_app_det":0,"custom2_app_det":0}])"));
}

void tst_CamEditorPages::selectionSignalPerText()
{
    QWidget window;
    auto *detectionButton = new BorvTriggerButton(&window);
    DetectionModeMenu detection(detectionButton, {});
    DigitalInputMenu inputs(new BorvTriggerButton(&window));
    QSignalSpy detectionSpy(&detection, &DetectionModeMenu::SigSelectionChange);
    QSignalSpy inputSpy(&inputs, &DigitalInputMenu::SigSelectionChange);
    detection.SetTriggerButtonText(QStringLiteral("None"));
    // The same text again still sends a signal: it follows each call and not each change, so a
    // receiver must bear repeats.
    detection.SetTriggerButtonText(QStringLiteral("None"));
    QCOMPARE(detectionSpy.count(), 2);
    inputs.SetTriggerButtonText(QStringLiteral("x"));
    QCOMPARE(inputSpy.count(), 1);
    // The digital-input import does not block the entries: each change reports.
    inputs.SetDiSetting(3, true);
    inputSpy.clear();
    inputs.Import(5);
    // 5 is 1 + 4, the inputs 1 and 3. The number of signals depends on how the entries change, so
    // only a lower bound is checked.
    QVERIFY(inputSpy.count() >= 3);
    // The detection import does: one summary.
    detectionSpy.clear();
    // 7 is motion, tampering and audio. The entries are silent while the mask is applied, and one
    // signal follows with the finished text.
    detection.Import(7);
    QCOMPARE(detectionSpy.count(), 1);
    QCOMPARE(detectionButton->GetCompleteText(),
             QStringLiteral("Motion Detection,Tampering Detection,Audio Detection"));
}

void tst_CamEditorPages::selectionMenuNullTrigger()
{
    JournalCapture journal;
    // A menu without a button has to report it and then work on. The steps below use the
    // selection, the button's state and the mask in turn.
    DetectionModeMenu detection(nullptr, {VendorApp(0, QStringLiteral("VMD"), QStringLiteral("AXIS"))});
    QVERIFY(journal.Contains(QStringLiteral("Trigger button is null")));
    detection.SelectMode(SCHEDULE_DETECTION_ALL);
    detection.UncheckTriggerButton();
    QCOMPARE(detection.Export(), 0x73f | 1 << 12);
    // Reads and drops the lines so far, so the next count sees only what the digital input menu
    // writes.
    journal.TakeNewLines();
    DigitalInputMenu inputs(nullptr);
    QVERIFY(CountLines(journal.TakeNewLines(), QStringLiteral("trigger button is null")) > 0);
    inputs.EnableTriggerButton();
    inputs.DisableTriggerButton();
    // Enabling and disabling without a button write one line each. This message begins with a
    // capital letter, unlike the one from the constructor above, so the two are counted apart.
    QCOMPARE(CountLines(journal.TakeNewLines(), QStringLiteral("Trigger button is null")), 2);
    inputs.SetDiSetting(2, true);
    inputs.HideExternalDI();
    inputs.Import(3);
    // Two inputs without the external one: 3 is the inputs 1 and 2, and it comes back unchanged
    // although there is no button to show it.
    QCOMPARE(inputs.Export(), 3);
}

void tst_CamEditorPages::selectionMenuPopupWidth()
{
    QWidget window;
    window.resize(600, 500);
    auto *detectionButton = new BorvTriggerButton(&window);
    detectionButton->setGeometry(20, 20, 200, 30);
    auto *inputButton = new BorvTriggerButton(&window);
    inputButton->setGeometry(300, 20, 200, 30);
    QList<AcapAppInfo> apps;
    // The long names would make the popup wider than its button if it followed its contents.
    for (int i = 0; i < 4; ++i)
        apps << VendorApp(i + 1, QStringLiteral("An application with a rather long name %1").arg(i),
                          QStringLiteral("Korvix"));
    DetectionModeMenu detection(detectionButton, apps);
    DigitalInputMenu inputs(inputButton);
    inputs.SetDiSetting(4, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Each menu is opened at 200 and then at 140, so it has to shrink with its button and not keep
    // the first width.
    for (int width : {200, 140}) {
        for (BorvTriggerButton *button : {detectionButton, inputButton}) {
            button->resize(width, 30);
            button->setChecked(true);
            QWidget *menu = button == detectionButton ? static_cast<QWidget *>(&detection) : &inputs;
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->width(), width);
            button->setChecked(false);
            QTRY_VERIFY(!menu->isVisible());
        }
    }
}

void tst_CamEditorPages::digitalInputRanges_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<bool>("external");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("all");  // Export after "All Digital Inputs"
    QTest::addColumn<bool>("trigger");
    // The range starts at 0 with the external input and at 1 without it, and ends at the number of
    // inputs, at most 16. In the mask input n is bit n - 1 and the external input the bit after
    // the last: here 1 + 2 and then 4, together 7.
    QTest::newRow("numbered, external") << 2 << true << true << 0 << 2
                                        << QStringList{"External Digital Input", "Digital Input 1", "Digital Input 2"}
                                        << 7 << true;
    QTest::newRow("numbered, no external")
        << 2 << true << false << 1 << 2 << QStringList{"Digital Input 1", "Digital Input 2"} << 3 << true;
    QTest::newRow("one plain input, external")
        << 1 << false << true << 0 << 1 << QStringList{"External Digital Input", "Digital Input"} << 3 << true;
    // A single input without a number or an external one leaves nothing to choose from, so no
    // entry is shown. It still counts: "All" exports 1 and the button stays enabled.
    QTest::newRow("one plain input") << 1 << false << false << 1 << 1 << QStringList{} << 1 << true;
    QTest::newRow("no inputs, external") << 0 << false << true << 0 << 0
                                         << QStringList{"External Digital Input"} << 1 << true;
    // The start, 1, lies behind the end, 0, which is how an empty range reads. Only then is the
    // button disabled.
    QTest::newRow("no inputs") << 0 << false << false << 1 << 0 << QStringList{} << 0 << false;
    QTest::newRow("no inputs, numbered, external")
        << 0 << true << true << 0 << 0 << QStringList{"External Digital Input"} << 1 << true;
    QStringList numbered;
    for (int i = 1; i <= 16; ++i)
        numbered << QStringLiteral("Digital Input %1").arg(i);
    // Sixteen inputs fill the bits 0 to 15 and the external one takes bit 16: 0x1ffff.
    QTest::newRow("sixteen inputs, external") << 16 << true << true << 0 << 16
                                              << (QStringList{"External Digital Input"} + numbered) << 0x1ffff << true;
    // 20 inputs are cut to 16, both in the entries and in the mask.
    QTest::newRow("more than sixteen") << 20 << true << false << 1 << 16 << numbered << 0xffff << true;
}

void tst_CamEditorPages::digitalInputRanges()
{
    QFETCH(int, count);
    QFETCH(bool, multi);
    QFETCH(bool, external);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, shown);
    QFETCH(int, all);
    QFETCH(bool, trigger);
    QWidget window;
    auto *button = new BorvTriggerButton(&window);
    DigitalInputMenu menu(button);
    // A new menu has no inputs set up, so it exports 0 and reads "None" before SetDiSetting gives
    // it a range.
    QCOMPARE(menu.Export(), 0);
    QCOMPARE(button->GetCompleteText(), QStringLiteral("None"));
    menu.SetDiSetting(count, multi);
    if (external)
        menu.ShowExternalDI();
    else
        menu.HideExternalDI();
    QCOMPARE(menu.GetValidIndexRange(), qMakePair(first, last));
    QCOMPARE(ShownTexts(menu), shown);
    QCOMPARE(button->isEnabled(), trigger);
    menu.GetAllAction()->click();
    QCOMPARE(menu.Export(), all);
    // The fixed text set last stays, also over an empty range.
    QCOMPARE(button->GetCompleteText(), QStringLiteral("All Digital Inputs"));
    menu.GetNoneAction()->click();
    QCOMPARE(menu.Export(), 0);
    // Round trip of the whole mask.
    menu.Import(all);
    QCOMPARE(menu.Export(), all);
}

void tst_CamEditorPages::digitalInputImportKeepsOutside()
{
    QWidget window;
    auto *button = new BorvTriggerButton(&window);
    DigitalInputMenu menu(button);
    menu.SetDiSetting(2, true);
    menu.ShowExternalDI();
    // Input 2 and the external input: 2 + 4.
    menu.GetInput(2)->setChecked(true);
    // The external input stands first in the menu, so it leads the text although it was checked
    // second.
    menu.GetInput(0)->setChecked(true);
    QCOMPARE(menu.Export(), 6);
    QCOMPARE(button->GetCompleteText(), QStringLiteral("External Digital Input,Digital Input 2"));
    // Without the external input its entry keeps its state, but never counts.
    menu.HideExternalDI();
    // Input 2 keeps its 2. The external input's 4 disappears from the mask with the range, while
    // its entry stays checked.
    QCOMPARE(menu.Export(), 2);
    menu.Import(1);
    // An import writes only the entries in the range. The external input lies outside and keeps
    // its old check, which would count again once it is shown.
    QVERIFY(menu.GetInput(0)->isChecked());
    QCOMPARE(menu.Export(), 1);
    QCOMPARE(button->GetCompleteText(), QStringLiteral("Digital Input 1"));
    // An empty range reads "None" whatever is checked.
    menu.SetDiSetting(0, false);
    QVERIFY(menu.GetInput(1)->isChecked());
    QCOMPARE(button->GetCompleteText(), QStringLiteral("None"));
    QCOMPARE(menu.Export(), 0);
}

// ---- Schedule page -----------------------------------------------------------------------------

void tst_CamEditorPages::scheduleContract()
{
    QWidget parent;
    // Capturing begins before the page exists, because the first checks are about what an unbuilt
    // page writes and what it does not.
    JournalCapture journal;
    ScheduleEdit edit(&parent, SCHEDULE_EDIT_MODE_CAMERA);
    QSignalSpy built(&edit, &ScheduleEdit::SigUIInited);
    QSignalSpy status(&edit, &ScheduleEdit::SigSetStatusWidget);
    // Not built: no widget, no effect, no log line; never dirty, never locked.
    QVERIFY(!edit.GetEditor(EDITOR_IDX_SCHEDULE));
    // An index the page does serve, on a page that is not built: it is dropped without the
    // "unhandled" line, which is kept for indices of other pages.
    edit.SetEditorVisible(EDITOR_IDX_SCHEDULE_CUSTOM, true);
    QVERIFY(!journal.Contains(QStringLiteral("unhandled in schedule edit")));
    QVERIFY(!edit.IsDirty());
    QVERIFY(!edit.IsLocked());
    // Recording a state needs the widgets. On an unbuilt page both calls only log, and the
    // original state stays empty, instead of building the page as the export does.
    edit.SaveOriginalState();
    edit.CommitChange();
    QVERIFY(edit.GetOriginalState().isEmpty());
    QVERIFY(journal.Contains(QStringLiteral("Schedule edit not built")));
    QCOMPARE(built.count(), 0);

    // A page never shown still exports its values: the export builds it.
    const QHash<QString, QVariant> state = edit.ExportState();
    QCOMPARE(built.count(), 1);
    // Built by an export the page sends no status: the bottom bar belongs to what the user is
    // looking at. The first show, tested at the end, does send them.
    QVERIFY(status.isEmpty());
    QCOMPARE(state.keys().size(), 6);
    // A new page records continuously: "1" for every half-hour of the week. The application list
    // is exported as a JSON text holding both profiles' keys, even with no application.
    QCOMPARE(state.value(QStringLiteral("recordSchedule")).toString(), Week(QLatin1Char('1')));
    QCOMPARE(state.value(QStringLiteral("custom1Detect")).toInt(), 0);
    QCOMPARE(state.value(QStringLiteral("rec_sch_custom_det_app_list")).toString(),
             QStringLiteral(R"([{"custom1_app_det":0,"custom2_app_det":0},{"custom1_app_det":0,"custom2_app_det":0}])"));
    // The second export finds the page built and must not build it again, which would replace the
    // widgets others hold.
    edit.ExportState();
    QCOMPARE(built.count(), 1);
    // A key neither map holds compares equal; one only the current map holds reads against 0 or
    // an empty text.
    QVERIFY(!edit.CompareStateInt(QStringLiteral("noSuchKey")));
    QVERIFY(!edit.CompareStateString(QStringLiteral("noSuchKey")));
    // These functions answer whether a value differs. No original state was recorded, so the 0 of
    // the detection equals the assumed 0, while the schedule's text differs from an empty one.
    QVERIFY(!edit.CompareStateInt(QStringLiteral("custom1Detect")));
    QVERIFY(edit.CompareStateString(QStringLiteral("recordSchedule")));

    QVERIFY(edit.GetEditor<BorvSchedulePicker>(EDITOR_IDX_SCHEDULE));
    QCOMPARE(edit.GetEditor(EDITOR_IDX_SCHEDULE_CUSTOM), edit.GetCustomPanel());
    auto *first = edit.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    auto *second = edit.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT);
    QVERIFY(first && second && first != second);
    // Each menu has to hang on the button of its own profile; with the two mixed up, the choice
    // for custom 1 would be shown under custom 2.
    QCOMPARE(first->GetTriggerButton(), edit.GetDetectionButton(1));
    auto *inputs = edit.GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM2_DI_DETECT);
    QVERIFY(inputs && inputs != edit.GetEditor(EDITOR_IDX_CUSTOM1_DI_DETECT));
    QCOMPARE(inputs->GetTriggerButton(), edit.GetDigitalInputButton(2));
    // The commands reach the menus through their interfaces.
    QVERIFY(qobject_cast<DetectionModeMenuIf *>(edit.GetEditor(EDITOR_IDX_CUSTOM1_DETECT)));
    QVERIFY(qobject_cast<DigitalInputMenuIf *>(edit.GetEditor(EDITOR_IDX_CUSTOM1_DI_DETECT)));
    // Indices that this page does not serve, on a built page: null and exactly one line each. The
    // lines are taken before every request so that the count belongs to it.
    for (int index : {64, 71}) {
        journal.TakeNewLines();
        QVERIFY(!edit.GetEditor(static_cast<CAMERA_EDITOR_IDX>(index)));
        QCOMPARE(CountLines(journal.TakeNewLines(),
                            QStringLiteral("request index '%1' unhandled in schedule edit").arg(index)),
                 1);
    }
    QVERIFY(!edit.IsLocked());
    QCOMPARE(edit.GetHelpIndex().endsWith(QStringLiteral("recording_settings_sche.html")), true);
    // Two footnotes in the camera editor, with their links.
    QCOMPARE(edit.GetFootnotes().size(), 2);
    QVERIFY(edit.GetFootnotes().at(0)->text().contains(QStringLiteral("href=\"TimeLapse\"")));
    QVERIFY(edit.GetFootnotes().at(1)->text().contains(QStringLiteral("href=\"HomeMode\"")));

    // The first show of a new page builds it between the loading status and its end.
    ScheduleEdit shown(&parent, SCHEDULE_EDIT_MODE_CAMERA);
    QSignalSpy shownStatus(&shown, &ScheduleEdit::SigSetStatusWidget);
    QSignalSpy shownBuilt(&shown, &ScheduleEdit::SigUIInited);
    // The page is a child, so it becomes visible only with its parent. The statuses are the same
    // pair as on the live view page: type 0 with 1 when building starts, type 3 with 2 when it is
    // done.
    parent.show();
    shown.show();
    QTRY_COMPARE(shownBuilt.count(), 1);
    QCOMPARE(shownStatus.count(), 2);
    QCOMPARE(shownStatus.at(0).at(0).toInt(), 0);
    QCOMPARE(shownStatus.at(0).at(2).toInt(), 1);
    QCOMPARE(shownStatus.at(1).at(0).toInt(), 3);
    QCOMPARE(shownStatus.at(1).at(2).toInt(), 2);
}

void tst_CamEditorPages::scheduleImportExport_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("exported");
    const QString week = Week(QLatin1Char('1'));
    QString mixed;
    // Runs through the digits 0 to 4 again and again, so all schedule types occur and neighbouring
    // cells differ.
    for (int i = 0; i < ScheduleDefs::kTextLength; ++i)
        mixed += QChar(QLatin1Char('0' + i % 5));
    QTest::newRow("continuous all week") << week << week;
    QTest::newRow("every type") << mixed << mixed;
    // 335 characters instead of 336. A text of the wrong length is refused as a whole, and the
    // grid keeps the continuous week it started with.
    QTest::newRow("one digit short, refused") << week.left(335) << week;
    // Only the character at 3 * 48 + 7 = 151 is wrong, yet none of the other "2"s is taken over.
    QTest::newRow("not a digit, refused") << Week(QLatin1Char('2'), 3, 7, QLatin1Char('x')) << week;
}

void tst_CamEditorPages::scheduleImportExport()
{
    QFETCH(QString, text);
    QFETCH(QString, exported);
    QWidget parent;
    ScheduleEdit edit(&parent, SCHEDULE_EDIT_MODE_CAMERA);
    edit.InitUI();
    edit.GetPicker()->ImportSchedule(text);
    // Recorded after the import, so that painting the cell is the only difference.
    edit.SaveOriginalState();
    QCOMPARE(edit.ExportState().value(QStringLiteral("recordSchedule")).toString(), exported);
    QVERIFY(!edit.IsDirty());

    // Monday 00:00 painted with custom 1: only position 48 changes, to 3, with one difference.
    edit.GetLegend()->SetScheduleType(ScheduleEdit::TYPE_CUSTOM1);
    // The page is not shown and its layout has not run, so the grid is given the size for which
    // PaintCell's coordinates are meant.
    edit.GetPicker()->resize(edit.GetPicker()->sizeHint());
    JournalCapture journal;
    PaintCell(edit.GetPicker(), 1, 0);
    QString painted = exported;
    painted[48] = QLatin1Char('3');
    QCOMPARE(edit.ExportState().value(QStringLiteral("recordSchedule")).toString(), painted);
    journal.TakeNewLines();
    // In the week with every type, position 48 already holds a "3", as 48 % 5 is 3. Painting it
    // changes nothing there, and the page must stay clean; in the other rows the cell was "1" and
    // becomes a change.
    QCOMPARE(edit.IsDirty(), exported != painted);
    const QStringList lines = journal.TakeNewLines();
    QCOMPARE(CountLines(lines, QStringLiteral("is different")), exported != painted ? 1 : 0);
    // Together with the line before, this shows that the schedule is the one key reported, and not
    // a second one beside it.
    QCOMPARE(CountLines(lines, QStringLiteral("State 'recordSchedule' is different")), exported != painted ? 1 : 0);
}

void tst_CamEditorPages::scheduleCustomPanel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    // Shown: the two labels, the detection buttons 1 and 2, the input buttons 1 and 2, the icon.
    QTest::addColumn<QList<bool>>("shown");
    // Custom 1 shows the first button of each pair and custom 2 the second, under the same two
    // labels. The icon appears only in home mode.
    QTest::newRow("custom 1") << 0 << 3 << QList<bool>{true, true, true, false, true, false, false};
    QTest::newRow("custom 2") << 0 << 4 << QList<bool>{true, true, false, true, false, true, false};
    QTest::newRow("custom 1, home mode") << 1 << 3 << QList<bool>{true, true, true, false, true, false, true};
    QTest::newRow("continuous") << 0 << 1 << QList<bool>{false, false, false, false, false, false, false};
    QTest::newRow("motion") << 1 << 2 << QList<bool>{false, false, false, false, false, false, false};
    QTest::newRow("delete") << 0 << 0 << QList<bool>{false, false, false, false, false, false, false};
    // Another value changes nothing (after custom 2).
    QTest::newRow("unknown type") << 0 << 9 << QList<bool>{true, true, false, true, false, true, false};
}

void tst_CamEditorPages::scheduleCustomPanel()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(QList<bool>, shown);
    QWidget parent;
    ScheduleEdit edit(&parent, static_cast<SCHEDULE_EDIT_MODE>(mode));
    edit.InitUI();
    // The page starts with "Continuous", which has no custom choices, so the panel's buttons begin
    // hidden.
    QCOMPARE(edit.GetLegend()->GetCurrentType(), static_cast<int>(ScheduleEdit::TYPE_CONTINUOUS));
    QVERIFY(edit.GetDetectionButton(1)->isHidden());
    // The camera editor explains itself with two footnotes. The home mode form has none and puts
    // its text into the icon's tool tip instead.
    QCOMPARE(edit.GetFootnotes().size(), mode == 0 ? 2 : 0);
    QCOMPARE(edit.GetInfoIcon()->toolTip().isEmpty(), mode == 0);
    JournalCapture journal;
    // The legend has no type 9, so the slot is called directly. Custom 2 is chosen first, to have
    // a state that can be seen to remain.
    if (type == 9) {
        edit.GetLegend()->SetScheduleType(ScheduleEdit::TYPE_CUSTOM2);
        edit.SlotUpdateCustomVisible(type);
        QVERIFY(journal.Contains(QStringLiteral("Unhandled schedule type [9]")));
    } else {
        // Custom 1 is chosen first so that the panel is open; the rows that expect it closed then
        // test the closing and not just the first state.
        edit.GetLegend()->SetScheduleType(ScheduleEdit::TYPE_CUSTOM1);
        edit.GetLegend()->SetScheduleType(type);
        QCOMPARE(edit.GetPicker()->GetCurrentType(), type);
    }
    const QList<QWidget *> widgets{edit.GetCustomPanel()->findChild<QWidget *>(QStringLiteral("EventDetection")),
                                   edit.GetCustomPanel()->findChild<QWidget *>(QStringLiteral("DigitalInput")),
                                   edit.GetDetectionButton(1),
                                   edit.GetDetectionButton(2),
                                   edit.GetDigitalInputButton(1),
                                   edit.GetDigitalInputButton(2),
                                   edit.GetInfoIcon()};
    // isHidden tells whether the widget itself was hidden. The parent is never shown, so isVisible
    // would be false for all of them.
    for (int i = 0; i < widgets.size(); ++i) {
        QVERIFY(widgets.at(i));
        QCOMPARE(!widgets.at(i)->isHidden(), shown.at(i));
    }
}

void tst_CamEditorPages::scheduleDirtyPerKey_data()
{
    // The change is a number that the switch below turns into a user's action. With the custom
    // panel hidden, the detections and inputs do not count, but the painted grid still does. The
    // last row changes a value and takes it back.
    QTest::addColumn<int>("change");  // 0 detection 1, 1 input 2, 2 schedule, 3 detection and back
    QTest::addColumn<bool>("panelHidden");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QString>("key");  // logged as different
    QTest::newRow("detection, panel shown") << 0 << false << true << "custom1Detect";
    QTest::newRow("detection, panel hidden") << 0 << true << false << "";
    QTest::newRow("input, panel shown") << 1 << false << true << "custom2DIDetect";
    QTest::newRow("input, panel hidden") << 1 << true << false << "";
    QTest::newRow("schedule, panel hidden") << 2 << true << true << "recordSchedule";
    QTest::newRow("detection changed back") << 3 << false << false << "";
}

void tst_CamEditorPages::scheduleDirtyPerKey()
{
    QFETCH(int, change);
    QFETCH(bool, panelHidden);
    QFETCH(bool, dirty);
    QFETCH(QString, key);
    QWidget parent;
    ScheduleEdit edit(&parent, SCHEDULE_EDIT_MODE_CAMERA);
    edit.InitUI();
    auto *detection = edit.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    auto *inputs = edit.GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM2_DI_DETECT);
    // The inputs need a range, or "All" would have nothing to check and the row would see no
    // change.
    inputs->SetDiSetting(2, true);
    // Starts with tampering, mask 2. Selecting motion adds 1 and gives 3, a change against the
    // recorded state.
    detection->Import(2);
    edit.GetPicker()->ImportSchedule(Week(QLatin1Char('2')));
    edit.SetEditorVisible(EDITOR_IDX_SCHEDULE_CUSTOM, !panelHidden);
    edit.SaveOriginalState();
    QVERIFY(!edit.IsDirty());
    switch (change) {
        case 0:
            detection->SelectMode(SCHEDULE_DETECTION_MOTION);
            break;
        case 1:
            inputs->GetAllAction()->click();
            break;
        case 2:
            edit.GetLegend()->SetScheduleType(ScheduleEdit::TYPE_CONTINUOUS);
            edit.GetPicker()->resize(edit.GetPicker()->sizeHint());
            // The last cell of the week, position 6 * 48 + 47 = 335. It goes from "2" to "1", so
            // the end of the grid can be painted as well.
            PaintCell(edit.GetPicker(), 6, 47);
            break;
        default:
            detection->SelectMode(SCHEDULE_DETECTION_MOTION);
            QVERIFY(edit.IsDirty());
            // SelectMode only adds, so motion is removed through its own entry. That brings the
            // mask from 3 back to 2; the page compares values and not whether something was
            // touched.
            FirstOf(*detection, SCHEDULE_DETECTION_MOTION)->setChecked(false);
            break;
    }
    // Capturing starts after the switch, because the last case has already asked IsDirty once and
    // got its line.
    JournalCapture journal;
    QCOMPARE(edit.IsDirty(), dirty);
    const QStringList lines = journal.Lines();
    QCOMPARE(CountLines(lines, QStringLiteral("is different")), dirty ? 1 : 0);
    if (dirty)
        QCOMPARE(CountLines(lines, QStringLiteral("State '%1' is different").arg(key)), 1);
}

void tst_CamEditorPages::scheduleRevertAndReset()
{
    QWidget parent;
    ScheduleEdit edit(&parent, SCHEDULE_EDIT_MODE_CAMERA);
    edit.InitUI();
    auto *detection = edit.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT);
    auto *inputs = edit.GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
    inputs->SetDiSetting(3, true);
    // 5 is the inputs 1 and 3, and the 6 below is tampering and audio. Both are partial choices,
    // so neither clearing nor checking everything could pass for a revert.
    inputs->Import(5);
    detection->Import(6);
    // One half-hour of custom 2, at position 2 * 48 + 10 = 106, in a week without recording.
    const QString saved = Week(QLatin1Char('0'), 2, 10, QLatin1Char('4'));
    edit.GetPicker()->ImportSchedule(saved);
    edit.SaveOriginalState();
    edit.GetPicker()->resize(edit.GetPicker()->sizeHint());
    edit.GetLegend()->SetScheduleType(ScheduleEdit::TYPE_MOTION);
    PaintCell(edit.GetPicker(), 0, 0);
    detection->GetNoneAction()->click();
    inputs->GetAllAction()->click();
    // The button is left pressed and marked illegal, to see that a revert cleans up its looks as
    // well as the values.
    edit.GetDetectionButton(2)->setChecked(true);
    edit.GetDetectionButton(2)->SetLegal(false);
    QVERIFY(edit.IsDirty());
    edit.Revert();
    QCOMPARE(edit.ExportState().value(QStringLiteral("recordSchedule")).toString(), saved);
    QCOMPARE(detection->Export(), 6);
    QCOMPARE(inputs->Export(), 5);
    // The revert releases the button and removes the mark. A mark left behind would show an error
    // on values that are valid again.
    QVERIFY(!edit.GetDetectionButton(2)->isChecked());
    QVERIFY(edit.GetDetectionButton(2)->IsLegal());
    QVERIFY(!edit.IsDirty());

    // Reset: the legend back at "Continuous" (the grid paints it, the panel follows), the
    // grid back at the schedule it received.
    edit.GetLegend()->SetScheduleType(ScheduleEdit::TYPE_CUSTOM2);
    // Changes the half-hour at 5 * 48 + 5 = 245 after the revert, so that Reset has something to
    // take back in the grid.
    PaintCell(edit.GetPicker(), 5, 5);
    QVERIFY(!edit.GetDetectionButton(2)->isHidden());
    edit.Reset();
    QCOMPARE(edit.GetLegend()->GetCurrentType(), static_cast<int>(ScheduleEdit::TYPE_CONTINUOUS));
    QCOMPARE(edit.GetPicker()->GetCurrentType(), static_cast<int>(ScheduleEdit::TYPE_CONTINUOUS));
    // The custom buttons disappear because the legend returned to "Continuous"; the panel follows
    // the legend and is not reset on its own.
    QVERIFY(edit.GetDetectionButton(2)->isHidden());
    QCOMPARE(edit.ExportState().value(QStringLiteral("recordSchedule")).toString(), saved);
    // Commit makes the current state the original one.
    detection->Import(1);
    // The mask goes from 6 to 1. CommitChange then takes the page's values as the new comparison,
    // with no widget changed.
    QVERIFY(edit.IsDirty());
    edit.CommitChange();
    QVERIFY(!edit.IsDirty());
}

void tst_CamEditorPages::scheduleHomeModeForm()
{
    // A home-mode profile's editor on a plain parent: built at once, its widgets by index, the
    // applications of both menus in one array.
    QWidget parent;
    ScheduleEdit edit(&parent, SCHEDULE_EDIT_MODE_HOME_MODE);
    QSignalSpy built(&edit, &ScheduleEdit::SigUIInited);
    edit.InitUI();
    QCOMPARE(built.count(), 1);
    // The owner's id is 0, because a plain widget as parent has no recording server to name.
    QCOMPARE(edit.GetOwnerCrvId(), 0);
    auto *first = edit.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    auto *second = edit.GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT);
    QVERIFY(first && second);
    // The profile page's preparation: mode 0 only, the external input alone.
    for (DetectionModeMenu *menu : {first, second}) {
        // All modes are hidden and one is shown again, so the form does not depend on which modes
        // the menu has.
        menu->HideAllMode();
        menu->ShowMode(SCHEDULE_DETECTION_MOTION);
    }
    auto *inputs = edit.GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
    // No numbered inputs, but the external one: the range is 0 to 0, and its bit is the first, so
    // the mask below is 1.
    inputs->SetDiSetting(0, true);
    inputs->ShowExternalDI();
    QCOMPARE(ShownTexts(*inputs), QStringList{QStringLiteral("External Digital Input")});
    inputs->GetAllAction()->click();
    // Checks the hidden entries as well, but only the shown motion entry reaches the mask, so 1 is
    // expected.
    first->SelectMode(SCHEDULE_DETECTION_ALL);
    const QHash<QString, QVariant> state = edit.ExportState();
    QCOMPARE(state.value(QStringLiteral("custom1Detect")).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("custom1DIDetect")).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("custom2Detect")).toInt(), 0);
    // The applications are exported as text. It is parsed again to show that it is valid JSON with
    // one element for each vendor group, also without any application.
    Json::Value list;
    QCOMPARE(VTRYJson::Parse(state.value(QStringLiteral("rec_sch_custom_det_app_list")).toString().toStdString(), list),
             0);
    QVERIFY(list.isArray() && list.size() == 2);
    // The profile loads its own JSON form into the menus.
    Json::Value profile;
    QCOMPARE(VTRYJson::Parse(R"({"custom2_det":1,"rec_sch_custom_det_app_list":[{},{}]})", profile), 0);
    // The menu of custom 2 reads the keys of profile 2; the empty elements of the list are
    // accepted as no applications.
    second->ImportForHomeMode(profile, 2);
    QCOMPARE(second->Export(), 1);
}

// An application is found by vendor and index together. Motion detections of the vendor that has
// them count as one and the same: index 4 is found although the list holds only index 0. For
// another vendor the index 4 has no such meaning.
void tst_CamEditorPages::scheduleFindContains_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<bool>("found");
    // In the list: AXIS 0 (VMD) and Korvix 3.
    QTest::newRow("same vendor and index") << 3 << "Korvix" << true;
    QTest::newRow("same index, other vendor") << 3 << "AXIS" << false;
    QTest::newRow("another VMD of the vendor") << 4 << "AXIS" << true;
    QTest::newRow("VMD index of another vendor") << 4 << "Korvix" << false;
    QTest::newRow("new index") << 5 << "Korvix" << false;
}

void tst_CamEditorPages::scheduleFindContains()
{
    QFETCH(int, index);
    QFETCH(QString, vendor);
    QFETCH(bool, found);
    const QList<AcapAppInfo> apps{VendorApp(0, QStringLiteral("VMD"), QStringLiteral("AXIS")),
                                  VendorApp(3, QStringLiteral("Gate"), QStringLiteral("Korvix"))};
    QCOMPARE(ScheduleEdit::FindContains(apps, index, vendor), found);
}

namespace tst_CamEditorPages_ {

// A built advanced live view page with multicast switched on (as the enable command leaves it
// for a live view through the recording server) and the given values.
void LvAdvMulticast(LiveviewAdvanceEdit &page, const QString &address, const QString &video, const QString &audio)
{
    // The page is built here if it is not yet; lvAdvMulticastOff calls this with a page that
    // IsLocked has already built.
    page.InitUi();
    auto line = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvLineEdit *>(page.GetEditor(i)); };
    auto *check = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE));
    // The address and ports are checked only while the box is both enabled and checked. A new page
    // would not have it so, and without these two calls wrong values would pass unnoticed.
    check->setEnabled(true);
    check->setChecked(true);
    line(EDITOR_IDX_MULTICAST_ADDRESS)->setText(address);
    line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->setText(video);
    line(EDITOR_IDX_MULTICAST_AUDIO_PORT)->setText(audio);
}

}  // namespace tst_CamEditorPages_

// The first part has to be 224 to 239, the multicast range; 223 and 240 are its neighbours. Empty
// parts are dropped before counting, so "239..1.1.1" leaves four parts and is accepted.
void tst_CamEditorPages::lvAdvAddressChecks_data()
{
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
    // The rule is first asked alone, then through a page whose ports are both legal, so that the
    // page's answer can depend only on the address.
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

// A port has to be even, at least 10000, and leave room for the ports counted up from it. The last
// one displayed is 5 higher: 65530 ends at 65535, the highest port there is, while 65532 would end
// at 65537.
void tst_CamEditorPages::lvAdvPortChecks_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<bool>("videoLegal");
    QTest::addColumn<bool>("audioLegal");
    QTest::newRow("lowest and highest") << "10000" << "65530" << true << true;
    QTest::newRow("below the range") << "9998" << "20000" << false << true;
    QTest::newRow("odd") << "20000" << "10001" << true << false;
    QTest::newRow("65532: the pair passes the last port") << "65532" << "20000" << false << true;
    QTest::newRow("65534") << "20000" << "65534" << true << false;
    // Two equal ports are each fine alone. Both fields are marked, as either of them could be the
    // one to change.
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
    // The page's answer is the two fields together, while the lines below check that each mark
    // sits on the right field.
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
    // The last port is the first plus 5: 20000 gives 20005 and 30010 gives 30015. The two fields
    // differ in their final digits, so a swapped pair would be noticed.
    LvAdvMulticast(page, QStringLiteral("239.1.1.1"), QStringLiteral("20000"), QStringLiteral("30010"));
    auto line = [&](CAMERA_EDITOR_IDX i) { return qobject_cast<BorvLineEdit *>(page.GetEditor(i)); };
    QCOMPARE(line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->text(), QStringLiteral("20005"));
    QCOMPARE(line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->text(), QStringLiteral("30015"));
    line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->clear();
    // An empty field has no last port and reads "NaN". The audio side keeps its value, so each
    // pair is computed for itself.
    QCOMPARE(line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->text(), QStringLiteral("NaN"));
    QCOMPARE(line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->text(), QStringLiteral("30015"));
    // The last ports only display.
    QVERIFY(!line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->isEnabled());
    QVERIFY(!line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->isEnabled());
}

void tst_CamEditorPages::lvAdvMulticastOff()
{
    // The page starts unbuilt because the editor may ask about the lock first. IsLegal leaves it
    // so and says no, while IsLocked builds it and then finds nothing to object to.
    LiveviewAdvanceEdit page;
    // Unbuilt: not legal, and the lock builds the page first.
    QVERIFY(!page.IsLegal());
    QVERIFY(!page.IsUiInited());
    QVERIFY(!page.IsLocked());
    QVERIFY(page.IsUiInited());
    // Wrong values do not lock while multicast is unchecked, or checked but disabled.
    LvAdvMulticast(page, QStringLiteral("1.2.3.4"), QStringLiteral("1"), QStringLiteral("1"));
    // All three values are wrong, so with multicast on the page locks. The steps below change only
    // the box, once its check and once its enabled state.
    QVERIFY(page.IsLocked());
    auto *check = qobject_cast<BorvCheckBox *>(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE));
    check->setChecked(false);
    QVERIFY(!page.IsLocked());
    check->setChecked(true);
    check->setEnabled(false);
    QVERIFY(!page.IsLocked());
    // The marks go as well: the wrong address is still in the field, but it is not used and so not
    // shown as an error.
    QVERIFY(qobject_cast<BorvLineEdit *>(page.GetEditor(EDITOR_IDX_MULTICAST_ADDRESS))->IsLegal());
}

// The warning about port forwarding belongs to the user's choice of a source that needs it: the
// page filled with that source (opening the page, a reload) says nothing.
void tst_CamEditorPages::lvAdvSourceWarnsOnTheUsersChoice()
{
    // The message box is made by the page and no pointer to it is given out, so the boxes are
    // counted among all widgets of the application, before and after.
    auto boxes = [] {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            count += qobject_cast<BorvMsgWidget *>(widget) ? 1 : 0;
        return count;
    };
    LiveviewAdvanceEdit page;
    QVERIFY(!page.IsLocked());
    auto *source = qobject_cast<BorvComboBox *>(page.GetEditor(EDITOR_IDX_LIVE_SOURCE));
    QVERIFY(source);
    // "From the camera" of a single-stream camera, as the page's fill marks it.
    QCOMPARE(source->count(), 2);
    const int warned = 1;
    // The item's own data says that this source needs the warning. The page's fill would set it
    // for a camera; the test sets it by hand, as there is none.
    source->setItemData(warned, true);
    const int before = boxes();
    // Goes to the other item and back by program, as a fill would do. The current index does
    // change, so a warning tied to that change would show up here.
    source->setCurrentIndex(warned == 0 ? 1 : 0);
    source->setCurrentIndex(warned);
    QCOMPARE(boxes(), before);
    source->setCurrentIndex(warned == 0 ? 1 : 0);
    source->setCurrentIndex(warned);
    // Qt emits activated only when the user picks an item and not for setCurrentIndex, so the
    // user's choice is played by emitting it.
    emit source->activated(warned);
    QCOMPARE(boxes(), before + 1);
}

// Item 0 is the recording server and 1 the camera. Live view from the camera counts as turned off
// when either source moves from 1 to 0. Multicast depends on the live source alone and is enabled
// when that ends at 0, which is why the fourth row disables it.
void tst_CamEditorPages::lvAdvSourceRules_data()
{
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
    // The starting sources are recorded here, because the rule compares where a source was with
    // where it is now.
    page.SaveOriginalState();
    combo(EDITOR_IDX_LIVE_SOURCE)->setCurrentIndex(liveTo);
    combo(EDITOR_IDX_MOBILE_SOURCE)->setCurrentIndex(mobileTo);
    page.IsDirty();  // records the current state
    QCOMPARE(page.IsTurnOffLvFromCam(), turnedOff);
    QCOMPARE(page.GetEditor(EDITOR_IDX_MULTICAST_ENABLE)->isEnabled(), multicastEnabled);
}

void tst_CamEditorPages::lvAdvDirtyRules_data()
{
    QTest::addColumn<bool>("multicast");
    QTest::addColumn<bool>("buffering");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("dirty");
    // The address and audio port count only with multicast on, and the seconds only with buffering
    // on, so these rows expect the loop variable. The mobile source has no switch and counts under
    // both.
    for (bool on : {false, true}) {
        const char *suffix = on ? ", switched on" : ", switched off";
        QTest::newRow(qPrintable(QStringLiteral("address") + suffix)) << on << false << "address" << on;
        QTest::newRow(qPrintable(QStringLiteral("audio port") + suffix)) << on << false << "audio" << on;
        QTest::newRow(qPrintable(QStringLiteral("seconds") + suffix)) << false << on << "seconds" << on;
        QTest::newRow(qPrintable(QStringLiteral("mobile source") + suffix)) << on << on << "mobile" << true;
    }
    QTest::newRow("multicast switched") << false << false << "multicast" << true;
    QTest::newRow("buffering switched") << false << false << "buffering" << true;
    // The box goes from enabled to disabled while still checked. That is no change by the user,
    // and so the page has to stay clean.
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
    // LvAdvMulticast switched multicast on, so it is set to what the row wants afterwards, and
    // both boxes before the original state is recorded.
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
    // The exported value follows whether the box is enabled and not whether it is checked: the
    // rows with multicast switched off expect true here as well, and only the disabled box gives
    // false.
    QCOMPARE(state.value(QStringLiteral("multicastEnable")).toBool(), change != QLatin1String("disabled"));
    // The third entry stands for 3 seconds and the first for 1. The chosen value is exported even
    // with buffering off, where it does not make the page dirty.
    QCOMPARE(state.value(QStringLiteral("liveBufferingSec")).toInt(), change == QLatin1String("seconds") ? 3 : 1);
}

void tst_CamEditorPages::lvAdvVisibility()
{
    LiveviewAdvanceEdit page;
    // This is the page's own question, whether it has anything to offer, and not whether Qt shows
    // it on screen. An unbuilt page has nothing.
    QVERIFY(!page.IsVisible());
    QVERIFY(!page.GetEditor(EDITOR_IDX_BUFFER_GROUP));
    page.InitUi();
    QVERIFY(page.IsVisible());
    page.SetEditorVisible(EDITOR_IDX_VIDEO_SOURCE_GROUP, false);
    page.SetEditorVisible(EDITOR_IDX_MULTICAST_GROUP, false);
    QVERIFY(page.IsVisible());
    page.SetEditorVisible(EDITOR_IDX_BUFFER_GROUP, false);
    // The page counts as visible while one of its three groups is left. Hiding the last one makes
    // it empty, so the editor can leave it out.
    QVERIFY(!page.IsVisible());
    // Rows follow their index; the source rows keep their information icons.
    page.SetEditorVisible(EDITOR_IDX_BUFFER_GROUP, true);
    page.SetEditorVisible(EDITOR_IDX_BUFFER_TIME, false);
    // The check box and the seconds share a row, so hiding the index of the seconds hides the box
    // too.
    QVERIFY(page.GetEditor(EDITOR_IDX_BUFFER_ENABLE)->isHidden());
    // An index of the advanced device page, which this page does not serve, gives null.
    QVERIFY(!page.GetEditor(EDITOR_IDX_CODEC_OPT));
}

// With the widget headers included the macro creates a QApplication, which the pages need to exist
// at all. The moc file is included below it, as the class with Q_OBJECT is declared in this source
// file.
QTEST_MAIN(tst_CamEditorPages)
#include "tst_CamEditorPages.moc"
