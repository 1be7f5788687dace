// The camera edit command framework and the editor interface, on the test editor: run order by
// (write, type, read) whatever the queue order, the duplicate skip (also below the start
// priority), a run painting only what it changed (nothing for an empty batch or one that
// changes nothing shown), repeated runs and clearing, the editor's paints held during a run,
// also through a nested one, a command that replaces its own batch mid-run, the checks with
// their journal lines, the executor's parent lines; the triple list (no two classes share a
// triple, every value a named one); the routing of editor indices to pages; the tests on the
// current camera, also with hidden and missing fields.
#include <QLabel>
#include <QPaintEvent>
#include <QtTest>

#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/editor/CamEditorRoute.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "player/camera/CamCapUtils.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/window/BorvPaintHold.h"

namespace tst_CamEditFramework_ {

using Triple = QVector<int>;  // write, type, read

// A command that writes its triple into a shared log when it runs, and can run a hook.
class LogCmd : public AbstractCamEditCmd
{
public:
    // The arguments come as (write, type, read), the order in which commands sort, while the base
    // constructor wants type, read, write. The casts let a test pass numbers that are no named
    // enumerator, such as -2. Without a name the triple is the log entry: (5, 1, 0) logs "5,1,0".
    // The log is borrowed and must outlive every run of the command.
    LogCmd(QStringList *log, int write, int type, int read, const QString &name = QString())
        : AbstractCamEditCmd(static_cast<CAMERA_EDIT_COMMAND_TYPE>(type),
                             static_cast<CAMERA_EDIT_COMMAND_READ_PRIORITY>(read),
                             static_cast<CAMERA_EDIT_COMMAND_WRITE_PRIORITY>(write)),
          m_log(log),
          m_name(name.isEmpty() ? QStringLiteral("%1,%2,%3").arg(write).arg(type).arg(read) : name)
    {
    }
    // Makes deletion by the executor visible to a test. The counter is a raw pointer written from
    // here, so a command that has one set must be deleted before the counter goes out of scope.
    ~LogCmd() override
    {
        if (destroyed)
            ++*destroyed;
    }
    void Execute(const CamEditCmdParams &params) override
    {
        // Logged before the hook runs, so a batch started from inside the hook appears after its
        // outer command: "outer", then "inner".
        m_log->append(m_name);
        lastEditorType = params.editorType;
        // Kept as the last step: a hook may clear the very queue that holds this command, and the
        // closure itself lives in the command, so the executor has to keep the object alive until
        // Execute returns.
        if (hook)
            hook();
    }

    // Optional. The tests' hooks capture their locals by reference, so those locals must still
    // exist whenever the batch runs.
    std::function<void()> hook;
    int *destroyed = nullptr;
    // Stays -1 until the first Execute, then holds the editor type from the params of the latest
    // run.
    int lastEditorType = -1;

private:
    QStringList *m_log;
    QString m_name;
};

// A command without its own Execute: the base versions run.
class BareCmd : public AbstractCamEditCmd
{
public:
    // Supplies only a triple, here in the base's own argument order: type, read, write. There is
    // no Q_OBJECT, which tripleLookup relies on.
    BareCmd() : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_FOV) {}
};

// Counts the events of one type a watched object receives.
class EventCounter : public QObject
{
public:
    // The count is borrowed, so a test can read it while the filter is still installed, even from
    // inside a running command.
    EventCounter(QEvent::Type type, int *count) : m_type(type), m_count(count) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        // False passes the event on. Returning true would swallow the paint, and the watched
        // widget would no longer behave as it does without the filter.
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

// Gathers the areas a watched widget is asked to paint.
class RegionRecorder : public QObject
{
public:
    // Adds to the caller's region and never resets it, so the result is the union of the paints
    // since the filter was installed.
    explicit RegionRecorder(QRegion *painted) : m_painted(painted) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type check has to come first, as it is what makes the downcast to QPaintEvent valid.
        // The region is in the watched widget's own coordinates.
        if (event->type() == QEvent::Paint)
            *m_painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QRegion *m_painted;
};

// The camera lines written since the last call (the kit's own lines left out).
QStringList CameraLines(JournalCapture &journal)
{
    // Taking the lines consumes them, also those the filter drops, so the next call returns only
    // what was written in between. Tests use this to check one step at a time.
    return journal.TakeNewLines().filter(QStringLiteral("[camera/"));
}

}  // namespace tst_CamEditFramework_

using namespace tst_CamEditFramework_;

// Qt Test calls the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once for each row and reads its columns with QFETCH or QTEST.
class tst_CamEditFramework : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, and a failure here keeps them from running, so no
    // test works on a half-prepared environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void runOrder_data();
    void runOrder();
    void duplicateSkip_data();
    void duplicateSkip();
    void emptyRun();
    void runRepaintsOnlyWhenItRuns_data();
    void runRepaintsOnlyWhenItRuns();
    void repeatedRunsAndClear();
    void paramsReachCommands();
    void paintsHeldDuringRun();
    void batchReplacedMidRun();
    void baseExecute();
    void checks_data();
    void checks();
    void checkEditorsStopsAtFirstMissing();
    void executorParents();
    void triplesAreDistinct();
    void tripleLookup();
    void editorRoute_data();
    void editorRoute();
    void currentCamera_data();
    void currentCamera();
    void currentFieldsHidden();
    void currentFieldsMissing();
};

void tst_CamEditFramework::runOrder_data()
{
    QTest::addColumn<QList<Triple>>("queued");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("select queued before its clear")
        << QList<Triple>{{5, 3, 3}, {5, 1, 0}} << QStringList{"5,1,0", "5,3,3"};
    // Write priority outranks the other two. Types (1, 3, 2) and reads (4, 2, 1) run against it
    // here: sorting by type first would start with 14,1,4, and by read first with 5,2,1.
    QTest::newRow("field order first")
        << QList<Triple>{{14, 1, 4}, {1, 3, 2}, {5, 2, 1}} << QStringList{"1,3,2", "5,2,1", "14,1,4"};
    // Write and type are equal, so read alone decides: 2, 4, 9.
    QTest::newRow("read order last") << QList<Triple>{{6, 3, 4}, {6, 3, 2}, {6, 3, 9}}
                                     << QStringList{"6,3,2", "6,3,4", "6,3,9"};
    // Within one write value, type comes before read: 15,3,9 runs ahead of 15,5,4 although its
    // read value is the larger one.
    QTest::newRow("a whole field backwards")
        << QList<Triple>{{15, 8, 4}, {15, 7, 4}, {15, 5, 4}, {15, 3, 9}, {15, 2, 4}, {15, 1, 0}}
        << QStringList{"15,1,0", "15,2,4", "15,3,9", "15,5,4", "15,7,4", "15,8,4"};
    // Priorities compare as signed numbers. Type -2 runs before type 1, and at equal type read -1
    // runs before read 0; an unsigned comparison would put both negative ones last.
    QTest::newRow("signed values") << QList<Triple>{{0, 1, 0}, {0, 1, -1}, {0, -2, 3}}
                                   << QStringList{"0,-2,3", "0,1,-1", "0,1,0"};
}

void tst_CamEditFramework::runOrder()
{
    QFETCH(QList<Triple>, queued);
    QFETCH(QStringList, expected);
    FakeCameraEdit editor;
    QStringList log;
    // The editor's executor takes the raw pointers and deletes them later, so the test must not
    // delete them itself. Queueing follows the row's order, to leave the sorting to the executor.
    for (const Triple &t : queued)
        editor.AddCommand(new LogCmd(&log, t[0], t[1], t[2]));
    editor.ExecuteAll();
    QCOMPARE(log, expected);
}

void tst_CamEditFramework::duplicateSkip_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QStringList>("expected");
    // Queue: A(2,1,0) "a", B(2,1,0) "b", C(2,3,6), D(7,1,0) "d", E(7,1,0) "e".
    QTest::newRow("from 0") << 0 << QStringList{"a", "2,3,6", "d"};
    // The three commands with write 2 lie below the start. "d" runs, and "e" is skipped as it
    // repeats the triple of "d".
    QTest::newRow("from 7") << 7 << QStringList{"d"};
    // The commands below the start are not run and still count as the one before.
    QTest::newRow("from 8") << 8 << QStringList{};
}

void tst_CamEditFramework::duplicateSkip()
{
    QFETCH(int, first);
    QFETCH(QStringList, expected);
    JournalCapture journal;
    FakeCameraEdit editor;
    QStringList log;
    // Equal triples are queued apart, "a" and "b" with another command between them, and become
    // neighbours only through sorting. Equal ones keep their queue order, which is why "a" and "d"
    // run and "b" and "e" are the ones skipped.
    editor.AddCommand(new LogCmd(&log, 7, 1, 0, "d"));
    editor.AddCommand(new LogCmd(&log, 2, 1, 0, "a"));
    editor.AddCommand(new LogCmd(&log, 2, 3, 6));
    editor.AddCommand(new LogCmd(&log, 2, 1, 0, "b"));
    editor.AddCommand(new LogCmd(&log, 7, 1, 0, "e"));
    // Drops what setup and queueing wrote, so the counts below cover the run alone.
    journal.TakeNewLines();
    editor.GetCmdExecutor()->ExecuteFromPriority(first);
    QCOMPARE(log, expected);
    const QStringList lines = CameraLines(journal);
    const QString skip2 =
        QStringLiteral("Successive command with same priority (w,t,r) = (2, 1, 0) detected, skipping");
    const QString skip7 =
        QStringLiteral("Successive command with same priority (w,t,r) = (7, 1, 0) detected, skipping");
    // Expected once in every row, also for a start at 8 where no command runs: the duplicate check
    // covers commands below the start priority too.
    QCOMPARE(lines.filter(skip2).size(), 1);
    QCOMPARE(lines.filter(skip7).size(), 1);
    // Five queued commands plus two skip messages give seven lines with a triple. The total does
    // not depend on the start priority.
    QCOMPARE(lines.filter("(w,t,r) = (").size(), 5 + 2);
}

void tst_CamEditFramework::emptyRun()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    journal.TakeNewLines();
    editor.ExecuteAll();
    const QStringList lines = CameraLines(journal);
    // Start and end markers are written even with nothing queued, and nothing stands between them.
    // The comparisons use endsWith because the journal puts its own prefix before the message.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].endsWith("===================COMMAND EXECUTION START==================="));
    QVERIFY(lines[1].endsWith("====================COMMAND EXECUTION END===================="));
}

void tst_CamEditFramework::runRepaintsOnlyWhenItRuns_data()
{
    QTest::addColumn<QVector<int>>("writes");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("changesLabel");
    QTest::addColumn<bool>("repainted");
    // With an empty list of writes no hook is ever attached, so changesLabel has no effect in this
    // row.
    QTest::newRow("no command") << QVector<int>{} << 0 << true << false;
    QTest::newRow("one command changes nothing") << QVector<int>{1} << 0 << false << false;
    QTest::newRow("one command changes the label") << QVector<int>{1} << 0 << true << true;
    QTest::newRow("two commands change the label") << QVector<int>{1, 2} << 0 << true << true;
    // Write 1 is below the start at 3, so the hook that would change the label is never called.
    QTest::newRow("the changing one below the start") << QVector<int>{1} << 3 << true << false;
    // Only the command with write 3 runs. That single change is enough for one paint.
    QTest::newRow("one of two at the start") << QVector<int>{1, 3} << 3 << true << true;
}

// A run paints what its commands changed, once, and only there: a batch that changes nothing
// shown (or runs no command) leaves the shown window unpainted.
void tst_CamEditFramework::runRepaintsOnlyWhenItRuns()
{
    QFETCH(QVector<int>, writes);
    QFETCH(int, first);
    QFETCH(bool, changesLabel);
    QFETCH(bool, repainted);
    FakeCameraEdit editor;
    editor.resize(400, 300);
    auto *label = new QLabel(QStringLiteral("before"), &editor);
    label->setGeometry(10, 10, 100, 20);
    editor.show();
    // The first exposure brings paints of its own. They must be over before the counters go in, or
    // they would be taken for paints of the run.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCoreApplication::processEvents();
    QStringList log;
    int runs = 0;
    // The rows use differing write values, so no command is skipped as a duplicate of the one
    // before.
    for (int write : writes) {
        auto *cmd = new LogCmd(&log, write, 1, 0);
        // The growing number gives every run a new text: "after 1", then "after 2". Setting the
        // same text again might not cause a paint.
        if (changesLabel)
            cmd->hook = [&] { label->setText(QStringLiteral("after %1").arg(++runs)); };
        editor.AddCommand(cmd);
    }
    int labelPaints = 0;
    EventCounter counter(QEvent::Paint, &labelPaints);
    label->installEventFilter(&counter);
    // The label is a direct child of the editor, so this region and label->geometry() use the same
    // coordinates and can be compared directly.
    QRegion editorPainted;
    RegionRecorder recorder(&editorPainted);
    editor.installEventFilter(&recorder);
    editor.GetCmdExecutor()->ExecuteFromPriority(first);
    // Repaints asked for by the run may still be waiting as posted events. They are delivered now,
    // while both filters are installed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    label->removeEventFilter(&counter);
    editor.removeEventFilter(&recorder);
    // The value is 1 for two changing commands as well: both changes are merged into one paint
    // after the run.
    QCOMPARE(labelPaints, repainted ? 1 : 0);
    // Never the whole window: at most the label's own area.
    QVERIFY2(label->geometry().contains(editorPainted.boundingRect()) || editorPainted.isEmpty(),
             qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                            .arg(editorPainted.boundingRect().x())
                            .arg(editorPainted.boundingRect().y())
                            .arg(editorPainted.boundingRect().width())
                            .arg(editorPainted.boundingRect().height())));
    // Whatever the run did to hold paints has to be undone, or the window would stop updating for
    // good.
    QVERIFY(editor.updatesEnabled());
}

void tst_CamEditFramework::repeatedRunsAndClear()
{
    FakeCameraEdit editor;
    QStringList log;
    int destroyed = 0;
    // Queued as 3 then 1, so the log below also shows that the repeated run is in sorted order.
    for (int w : {3, 1}) {
        auto *cmd = new LogCmd(&log, w, 1, 0);
        cmd->destroyed = &destroyed;
        editor.AddCommand(cmd);
        // Adding a command is what ties it to the executor. The command's checks depend on this
        // link.
        QCOMPARE(cmd->GetCmdExecutor(), editor.GetCmdExecutor());
    }
    editor.ExecuteAll();
    // Running does not empty the queue. The same two commands run again, giving four log entries
    // from two objects.
    editor.ExecuteAll();
    QCOMPARE(log, (QStringList{"1,1,0", "3,1,0", "1,1,0", "3,1,0"}));
    QCOMPARE(destroyed, 0);
    // Clearing is what deletes the commands: the counter goes from 0 to 2 here, not at the end of
    // a run.
    editor.ClearCommands();
    QCOMPARE(destroyed, 2);
    QVERIFY(editor.GetCmdExecutor()->GetCommandList().isEmpty());
    log.clear();
    editor.ExecuteAll();
    QVERIFY(log.isEmpty());
    // The executor deletes what is still queued when it goes.
    {
        // The inner scope ends the editor's life while its command is still queued. The counter
        // then goes from 2 to 3, with no ClearCommands call.
        FakeCameraEdit other;
        auto *cmd = new LogCmd(&log, 1, 1, 0);
        cmd->destroyed = &destroyed;
        other.AddCommand(cmd);
    }
    QCOMPARE(destroyed, 3);
}

void tst_CamEditFramework::paramsReachCommands()
{
    FakeCameraEdit editor;
    QStringList log;
    auto *cmd = new LogCmd(&log, 1, 1, 0);
    editor.AddCommand(cmd);
    CamEditCmdParams params;
    params.editorType = CAM_EDITOR_BATCH_ADD;
    // Params belong to the executor, not to single commands. They are set after queueing here and
    // still reach the command, since Execute receives them at run time.
    editor.GetCmdExecutor()->SetCmdParams(params);
    editor.ExecuteAll();
    QCOMPARE(cmd->lastEditorType, static_cast<int>(CAM_EDITOR_BATCH_ADD));
    QCOMPARE(editor.GetCmdExecutor()->GetCmdParams().editorType, static_cast<int>(CAM_EDITOR_BATCH_ADD));
}

void tst_CamEditFramework::paintsHeldDuringRun()
{
    // A command that spins the event loop (a message box, a wait on a reply) sees no paint of
    // what the batch changed so far; the change is painted once the run is over, also when a
    // command ran a batch of its own inside it.
    FakeCameraEdit editor;
    // Same preparation as in runRepaintsOnlyWhenItRuns: show, wait and drain, so that the paint
    // count starts from a settled window.
    editor.resize(400, 300);
    auto *label = new QLabel(QStringLiteral("before"), &editor);
    label->setGeometry(10, 10, 100, 20);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCoreApplication::processEvents();
    int labelPaints = 0;
    EventCounter counter(QEvent::Paint, &labelPaints);
    label->installEventFilter(&counter);
    QStringList log;
    QList<int> paintsDuring;
    QList<bool> heldDuring;
    auto *outer = new LogCmd(&log, 1, 1, 0, "outer");
    outer->hook = [&] {
        label->setText(QStringLiteral("outer"));
        // Stands in for the nested event loop of a command that waits. Without the hold, the
        // label's new text would be painted right here and the first sample would be 1.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        paintsDuring << labelPaints;
        heldDuring << BorvPaintHold::IsHeld(&editor);
        // Clears the queue that holds the command now executing. The rest of this closure still
        // uses its captures, so the executor may not destroy the command yet.
        editor.ClearCommands();
        auto *inner = new LogCmd(&log, 2, 1, 0, "inner");
        inner->hook = [&] {
            label->setText(QStringLiteral("inner"));
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            paintsDuring << labelPaints;
        };
        editor.AddCommand(inner);
        // Starts a run inside a run on the same executor. Its end must not lift the hold that the
        // outer run still needs.
        editor.ExecuteAll();
        // The inner run ended inside the outer one: still held.
        heldDuring << BorvPaintHold::IsHeld(&editor);
        // Delivers events once more after the inner run is over, to catch a hold released too
        // early. The third sample would then no longer be 0.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        paintsDuring << labelPaints;
    };
    editor.AddCommand(outer);
    editor.ExecuteAll();
    QCOMPARE(log, (QStringList{"outer", "inner"}));
    // The samples come from after the outer change, inside the inner command, and after the inner
    // run.
    QCOMPARE(paintsDuring, (QList<int>{0, 0, 0}));
    QCOMPARE(heldDuring, (QList<bool>{true, true}));
    QVERIFY(!BorvPaintHold::IsHeld(&editor));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Two text changes and two nested runs end in a single paint, showing the final text.
    QCOMPARE(labelPaints, 1);
    QCOMPARE(label->text(), QStringLiteral("inner"));
    // A window whose updates were off already keeps them off.
    editor.setUpdatesEnabled(false);
    // The inner command is still queued and runs again. The end of a run must bring back the state
    // found at its start, here "off", rather than simply switching updates on.
    editor.ExecuteAll();
    QVERIFY(!editor.updatesEnabled());
}

void tst_CamEditFramework::batchReplacedMidRun()
{
    // A command that answers by running a batch of its own (clear, add, execute): the commands
    // of the interrupted run after it do not run, and none is deleted while it executes.
    FakeCameraEdit editor;
    QStringList log;
    int destroyed = 0;
    auto *first = new LogCmd(&log, 1, 1, 0, "first");
    // Clears, refills and runs the queue while the outer run is still walking through it. The
    // outer loop therefore has to notice the change and may not go on to commands that were
    // cleared.
    first->hook = [&] {
        editor.ClearCommands();
        editor.AddCommand(new LogCmd(&log, 9, 1, 0, "replacement"));
        editor.ExecuteAll();
        // Reads a member after the command was cleared from the queue. This needs the object to be
        // alive still, and logs its type, 1.
        log << QStringLiteral("first still alive: %1").arg(first->GetType());
    };
    first->destroyed = &destroyed;
    auto *later = new LogCmd(&log, 2, 1, 0, "later");
    later->destroyed = &destroyed;
    // Queued in reverse, so that it is the sorting that puts "first" (write 1) ahead of "later"
    // (write 2).
    editor.AddCommand(later);
    editor.AddCommand(first);
    editor.ExecuteAll();
    QCOMPARE(log, (QStringList{"first", "replacement", "first still alive: 1"}));
    // By the end of the outer run both cleared commands are gone, each deleted exactly once: the
    // one that never ran and the one that was executing when it was cleared.
    QCOMPARE(destroyed, 2);
    // The replacement stays queued after its run, as any command does until the queue is cleared.
    QCOMPARE(editor.GetCmdExecutor()->GetCommandList().size(), 1);
}

void tst_CamEditFramework::baseExecute()
{
    JournalCapture journal;
    // Lives on the stack and is never queued: the base Execute needs no executor and does no more
    // than journal. The getters then confirm that each constructor argument landed in its own
    // field.
    BareCmd cmd;
    cmd.Execute(CamEditCmdParams());
    QVERIFY(journal.Contains("Base implementation of cam edit command execute is called"));
    QCOMPARE(cmd.GetWritePriority(), CMD_WRITE_FOV);
    QCOMPARE(cmd.GetType(), CMD_TYPE_LOAD);
    QCOMPARE(cmd.GetReadPriority(), CMD_READ_CAP_INFO);
}

void tst_CamEditFramework::checks_data()
{
    QTest::addColumn<QString>("setup");  // "none": no executor, "bare": an editor without data
    QTest::addColumn<QString>("check");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("lines");
    const QStringList noExecutor{"Command executor is null"};
    // The one check that writes two lines without an executor: the missing executor is reported
    // first, then the missing editor that follows from it.
    QTest::newRow("no executor, editor")
        << "none"
        << "edit" << false << QStringList{"Command executor is null", "Camera edit is null"};
    QTest::newRow("no executor, cap") << "none"
                                      << "cap" << false << noExecutor;
    QTest::newRow("no executor, cam") << "none"
                                      << "cam" << false << noExecutor;
    QTest::newRow("no executor, rule") << "none"
                                       << "rule" << false << noExecutor;
    QTest::newRow("no executor, editors") << "none"
                                          << "editors" << false << noExecutor;
    QTest::newRow("editor") << "bare"
                            << "edit" << true << QStringList{};
    QTest::newRow("no cap") << "bare"
                            << "cap" << false << QStringList{"Cap info is null"};
    QTest::newRow("cap") << "full"
                         << "cap" << true << QStringList{};
    QTest::newRow("no cam") << "bare"
                            << "cam" << false << QStringList{"Cam info is null"};
    // Having a camera record is not enough. The record exists and has an id, but its data was
    // never loaded, which gets a message different from that for a missing record.
    QTest::newRow("cam not loaded") << "full"
                                    << "cam" << false << QStringList{"Cam info data is not ready"};
    QTest::newRow("rule selection not ready")
        << "full"
        << "rule" << false << QStringList{"Rule engine data is not ready"};
    // An empty list asks for nothing, so the check passes without a line.
    QTest::newRow("no editors asked") << "bare"
                                      << "none" << true << QStringList{};
    QTest::newRow("editors present") << "bare"
                                     << "editors" << true << QStringList{};
    // The journal names the field by its index: 4 is the value of EDITOR_IDX_MODEL, the field
    // removed in this setup.
    QTest::newRow("editor removed") << "removed"
                                    << "editors" << false << QStringList{"Editor with idx '4' is null"};
}

void tst_CamEditFramework::checks()
{
    QFETCH(QString, setup);
    QFETCH(QString, check);
    QFETCH(bool, expected);
    QFETCH(QStringList, lines);
    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    CamInfo cam;
    QStringList log;
    auto *cmd = new LogCmd(&log, 1, 1, 0);
    // Owns the command only in the "none" setup. Otherwise the editor owns it, and a second owner
    // would delete it twice.
    std::unique_ptr<LogCmd> loose;
    if (setup == QLatin1String("none"))
        loose.reset(cmd);
    else
        editor.AddCommand(cmd);
    if (setup == QLatin1String("full")) {
        editor.SetCapInfo(&cap);
        editor.SetCamInfo(&cam);
        // Gives the record an id without loading it, which the "cam not loaded" row depends on.
        cam.SetCamId(5);
    }
    if (setup == QLatin1String("removed"))
        editor.RemoveEditor(EDITOR_IDX_MODEL);
    // Setup may write camera lines too, so they are dropped before the one check under test runs.
    journal.TakeNewLines();
    bool result = false;
    if (check == QLatin1String("edit"))
        result = cmd->CheckCameraEdit();
    else if (check == QLatin1String("cap"))
        result = cmd->CheckCapInfo();
    else if (check == QLatin1String("cam"))
        result = cmd->CheckCamInfo();
    else if (check == QLatin1String("rule"))
        result = cmd->CheckRuleEngine();
    else if (check == QLatin1String("none"))
        result = cmd->CheckEditors({});
    else
        result = cmd->CheckEditors({EDITOR_IDX_BRAND, EDITOR_IDX_MODEL, EDITOR_IDX_FIRMWARE});
    QCOMPARE(result, expected);
    QStringList written = CameraLines(journal);
    // The rule engine's module says once that it loaded: not a line of the check.
    written.erase(
        std::remove_if(written.begin(), written.end(),
                       [](const QString &line) { return line.contains(QLatin1String("module loaded")); }),
        written.end());
    // Comparing the sizes first ends the test on a mismatch, which keeps written[i] in range in
    // the loop below.
    QCOMPARE(written.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(written[i].endsWith(lines[i]), qPrintable(written[i]));
}

void tst_CamEditFramework::checkEditorsStopsAtFirstMissing()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    QStringList log;
    auto *cmd = new LogCmd(&log, 1, 1, 0);
    editor.AddCommand(cmd);
    // Removed in the opposite order to the one asked for below, so the order of removal cannot
    // explain the result.
    editor.RemoveEditor(EDITOR_IDX_PORT);
    editor.RemoveEditor(EDITOR_IDX_USER);
    journal.TakeNewLines();
    // Fields are checked in the order of the list. The name field is there, the user field (index
    // 19) is the first one missing, and the check ends without reporting the port field as well.
    QVERIFY(!cmd->CheckEditors({EDITOR_IDX_NAME, EDITOR_IDX_USER, EDITOR_IDX_PORT}));
    const QStringList lines = CameraLines(journal);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].endsWith("Editor with idx '19' is null"));
}

void tst_CamEditFramework::executorParents()
{
    JournalCapture journal;
    journal.TakeNewLines();
    {
        // A null parent is allowed: both getters return null, and each failed conversion writes
        // its own line.
        CamEditCmdExecutor executor(nullptr);
        QVERIFY(!executor.GetCameraEdit() && !executor.GetParentWidget());
    }
    QStringList lines = CameraLines(journal);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].endsWith("Parent is not camera edit"));
    QVERIFY(lines[1].endsWith("Camera edit is not a qwidget"));
    // A plain widget is half a match: it can serve as parent widget but is no camera edit, so just
    // the first of the two lines appears.
    QWidget plain;
    CamEditCmdExecutor onWidget(&plain);
    QCOMPARE(onWidget.GetParentWidget(), &plain);
    lines = CameraLines(journal);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].endsWith("Parent is not camera edit"));
    FakeCameraEdit editor;
    CamEditCmdExecutor onEditor(&editor);
    // QCOMPARE needs both sides to have the same type, hence the casts. The same editor object is
    // seen through two of its base classes.
    QCOMPARE(onEditor.GetCameraEdit(), static_cast<AbstractCameraEdit *>(&editor));
    QCOMPARE(onEditor.GetParentWidget(), static_cast<QWidget *>(&editor));
    QVERIFY(CameraLines(journal).isEmpty());
}

void tst_CamEditFramework::triplesAreDistinct()
{
    // The type values in use; 4 and 6 do not occur. A list entry with a new type fails until its
    // value is added here.
    const QSet<int> types{1, 2, 3, 5, 7, 8, 9};
    // Gaps inside the range 1 to 62 that is checked below. An entry that takes one of these values
    // fails until it is removed from this set.
    const QSet<int> unusedWrites{23, 47, 53, 60, 61};
    QHash<QString, QString> byTriple;
    QSet<QString> names;
    const CamEditCmdTriple *list = CamEditCmdTriples();
    for (int i = 0; i < CamEditCmdTripleCount(); ++i) {
        const CamEditCmdTriple &e = list[i];
        // The triple as text serves as the key, and the class name stored with it lets a clash
        // report both classes.
        const QString triple = QStringLiteral("%1,%2,%3").arg(e.write).arg(e.type).arg(e.read);
        QVERIFY2(
            !byTriple.contains(triple),
            qPrintable(
                QStringLiteral("%1 and %2 share (%3)").arg(byTriple.value(triple), e.className, triple)));
        byTriple.insert(triple, e.className);
        QVERIFY2(!names.contains(e.className), e.className);
        names.insert(e.className);
        QVERIFY2(types.contains(e.type), e.className);
        QVERIFY2(e.read >= 0 && e.read <= 14 && e.read != 10, e.className);
        QVERIFY2(e.write >= 1 && e.write <= 62 && !unusedWrites.contains(e.write), e.className);
        QVERIFY2(QByteArray(e.className).startsWith("Cmd"), e.className);
        // The list must be sorted by write, and by type within one write. Read order is not
        // checked: (15,3,9) followed by (15,3,2) would pass.
        if (i > 0) {
            const CamEditCmdTriple &p = list[i - 1];
            QVERIFY2(p.write < e.write || (p.write == e.write && p.type <= e.type), e.className);
        }
    }
    // Names are unique by the check in the loop, so this is also the number of entries. Adding or
    // removing a command class means changing it.
    QCOMPARE(names.size(), 183);
}

void tst_CamEditFramework::tripleLookup()
{
    // Each of the lookups checks other parts of the triple, so together they cover write, type and
    // read.
    const CamEditCmdTriple *select = FindCamEditCmdTriple("CmdIOModuleSelect");
    QVERIFY(select);
    QCOMPARE(select->write, CMD_WRITE_IO_MODULE);
    QCOMPARE(select->type, CMD_TYPE_SELECT);
    const CamEditCmdTriple *changed = FindCamEditCmdTriple("CmdScheduleExtDIChanged");
    QVERIFY(changed);
    QCOMPARE(changed->read, CMD_READ_RULE_LIST);
    const CamEditCmdTriple *ptz = FindCamEditCmdTriple("CmdPTZCapSettingsShow");
    QVERIFY(ptz);
    QCOMPARE(ptz->type, CMD_TYPE_ENABLE);
    QVERIFY(!FindCamEditCmdTriple("CmdNoSuchField"));
    // A null name counts as not found rather than as an error.
    QVERIFY(!FindCamEditCmdTriple(nullptr));
    BareCmd bare;  // its meta-object is the base's: not a listed class
    QVERIFY(!HasListedTriple(bare));
}

void tst_CamEditFramework::editorRoute_data()
{
    // The two expected pages are separate columns because the page that holds a field and the page
    // that decides its visibility can differ, as the user-defined row for index 10 shows.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<bool>("userDefinedAdd");
    QTest::addColumn<int>("editorPage");
    QTest::addColumn<int>("visibilityPage");
    QTest::newRow("name") << 0 << false << false << int(CAM_PAGE_DEVICE) << int(CAM_PAGE_DEVICE);
    QTest::newRow("password, edit") << 20 << true << false << int(CAM_PAGE_DEVICE) << int(CAM_PAGE_DEVICE);
    QTest::newRow("video format") << 10 << true << false << int(CAM_PAGE_VIDEO) << int(CAM_PAGE_VIDEO);
    // Adding a user-defined camera moves the field itself to the device page, while its visibility
    // stays with the video page. The next row shows that index 11 does not move.
    QTest::newRow("video format, user-defined add")
        << 10 << false << true << int(CAM_PAGE_DEVICE) << int(CAM_PAGE_VIDEO);
    QTest::newRow("audio format, user-defined add")
        << 11 << false << true << int(CAM_PAGE_VIDEO) << int(CAM_PAGE_VIDEO);
    // Indices 21 and 189 are within the valid range but have no page, which gives NONE. INVALID is
    // for numbers outside it: 189 is the last valid index, 190 the first beyond, and -1 lies
    // below.
    QTest::newRow("unnamed 21") << 21 << true << false << int(CAM_PAGE_NONE) << int(CAM_PAGE_NONE);
    QTest::newRow("unnamed 189") << 189 << true << false << int(CAM_PAGE_NONE) << int(CAM_PAGE_NONE);
    QTest::newRow("invalid 190") << 190 << true << false << int(CAM_PAGE_INVALID) << int(CAM_PAGE_INVALID);
    QTest::newRow("invalid -1") << -1 << true << false << int(CAM_PAGE_INVALID) << int(CAM_PAGE_INVALID);
    QTest::newRow("stream avg bitrate") << 36 << false << false << int(CAM_PAGE_VIDEO) << int(CAM_PAGE_VIDEO);
    QTest::newRow("record keep size") << 51 << false << false << int(CAM_PAGE_RECORD) << int(CAM_PAGE_RECORD);
    // The same index can depend on the mode: 80 has no page when adding and the edge storage page
    // when editing.
    QTest::newRow("edge profile, add") << 80 << false << false << int(CAM_PAGE_NONE) << int(CAM_PAGE_NONE);
    QTest::newRow("edge profile, edit")
        << 80 << true << false << int(CAM_PAGE_EDGE_STORAGE) << int(CAM_PAGE_EDGE_STORAGE);
    QTest::newRow("codec opt, add") << 99 << false << false << int(CAM_PAGE_DEV_ADV) << int(CAM_PAGE_DEV_ADV);
    QTest::newRow("record interval, add")
        << 109 << false << false << int(CAM_PAGE_REC_ADV) << int(CAM_PAGE_REC_ADV);
    QTest::newRow("live profile, add") << 117 << false << false << int(CAM_PAGE_NONE) << int(CAM_PAGE_NONE);
    QTest::newRow("buffer time, edit")
        << 141 << true << false << int(CAM_PAGE_LIVEVIEW_ADVANCE) << int(CAM_PAGE_LIVEVIEW_ADVANCE);
    QTest::newRow("calling duration, add")
        << 150 << false << false << int(CAM_PAGE_INTERCOM) << int(CAM_PAGE_INTERCOM);
    QTest::newRow("osd position, edit")
        << 168 << true << false << int(CAM_PAGE_OPT_GENERAL) << int(CAM_PAGE_OPT_GENERAL);
    QTest::newRow("restart on disconnect, edit")
        << 182 << true << false << int(CAM_PAGE_OPT_ADVANCED) << int(CAM_PAGE_OPT_ADVANCED);
    QTest::newRow("external input ports, edit")
        << 188 << true << false << int(CAM_PAGE_EXT_DI) << int(CAM_PAGE_EXT_DI);
    QTest::newRow("external input ports, add")
        << 188 << false << false << int(CAM_PAGE_NONE) << int(CAM_PAGE_NONE);
}

void tst_CamEditFramework::editorRoute()
{
    QFETCH(int, index);
    QFETCH(bool, editMode);
    QFETCH(bool, userDefinedAdd);
    QFETCH(int, editorPage);
    QFETCH(int, visibilityPage);
    QCOMPARE(int(CamEditorRoute::EditorPage(index, editMode, userDefinedAdd)), editorPage);
    // Takes no user-defined flag, so in the rows that set it only the editor page can react.
    QCOMPARE(int(CamEditorRoute::VisibilityPage(index, editMode)), visibilityPage);
}

void tst_CamEditFramework::currentCamera_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("generic");
    QTest::addColumn<bool>("onvif");
    QTest::addColumn<bool>("userDefined");
    QTest::addColumn<bool>("virtualCamera");
    QTest::newRow("generic axis") << "AXIS"
                                  << "Generic_AXIS" << true << false << false << false;
    QTest::newRow("virtual camera") << "AXIS"
                                    << "Virtual Camera" << false << false << false << true;
    // The brand comparison is case-sensitive: "axis" with the same model is not a virtual camera.
    QTest::newRow("virtual camera, lower-case brand") << "axis"
                                                      << "Virtual Camera" << false << false << false << false;
    // The model name starts with "Generic_" like the first row's, yet the camera counts as ONVIF
    // and not as generic.
    QTest::newRow("onvif") << "ONVIF"
                           << "Generic_ONVIF" << false << true << false << false;
    QTest::newRow("user defined") << "User"
                                  << "Custom" << false << false << true << false;
    QTest::newRow("plain") << "Korvix"
                           << "KX-210" << false << false << false << false;
}

void tst_CamEditFramework::currentCamera()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    FakeCameraEdit editor;
    // The item data decides, never the display text.
    editor.Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("[%1]").arg(vendor), vendor);
    // The first item added to an empty combo box becomes the current one, so no selection is
    // needed. Text and data differ on purpose, "(KX-210)" against "KX-210", so a test that read
    // the text would fail.
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("(%1)").arg(model), model);
    QTEST(editor.IsCurrentCameraGeneric(), "generic");
    QTEST(editor.IsCurrentCameraOnvif(), "onvif");
    QTEST(editor.IsCurrentCameraUserDefined(), "userDefined");
    QTEST(editor.IsCurrentCameraVirtualCamera(), "virtualCamera");
}

void tst_CamEditFramework::currentFieldsHidden()
{
    FakeCameraEdit editor;
    editor.Combo(EDITOR_IDX_VIDEO_MODE)->addItem(QStringLiteral("1080p"));
    editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("3"));
    // The mount type is shown as text and read back as a number, so the item has to carry the text
    // that maps to 1.
    editor.Combo(EDITOR_IDX_MOUNT_TYPE)->addItem(CamCapUtils::MapMountType(1));
    // The values before hiding differ from the fallbacks expected afterwards: "1080p" against
    // empty, "3" against "1", 1 against 0. Otherwise the second group of checks would prove
    // nothing.
    QCOMPARE(editor.GetCurrentVideoMode(), QStringLiteral("1080p"));
    QCOMPARE(editor.GetCurrentChannelId(), QStringLiteral("3"));
    QCOMPARE(editor.GetCurrentMountType(), 1);
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_CHANNEL, EDITOR_IDX_MOUNT_TYPE})
        editor.HideEditor(index);
    // The items are still in the combo boxes. Being hidden is enough to make the getters ignore
    // them and return the fallbacks.
    QCOMPARE(editor.GetCurrentVideoMode(), QString());
    QCOMPARE(editor.GetCurrentChannelId(), QStringLiteral("1"));
    QCOMPARE(editor.GetCurrentMountType(), 0);
    // One request for each hidden field, recorded in call order as (index, visible).
    QCOMPARE(editor.VisibilityRequests().size(), 3);
    QCOMPARE(editor.VisibilityRequests().first(), qMakePair(int(EDITOR_IDX_VIDEO_MODE), false));
}

void tst_CamEditFramework::currentFieldsMissing()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    // The model field stays in place, so a missing brand alone must be enough to make the camera
    // tests answer false.
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_BRAND, EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_CHANNEL, EDITOR_IDX_MOUNT_TYPE})
        editor.RemoveEditor(index);
    journal.TakeNewLines();
    QVERIFY(!editor.IsCurrentCameraGeneric());
    QVERIFY(!editor.IsCurrentCameraOnvif());
    QVERIFY(!editor.IsCurrentCameraUserDefined());
    QVERIFY(!editor.IsCurrentCameraVirtualCamera());
    // A missing field yields the same fallbacks as a hidden one: empty, "1" and 0.
    QCOMPARE(editor.GetCurrentVideoMode(), QString());
    QCOMPARE(editor.GetCurrentChannelId(), QStringLiteral("1"));
    QCOMPARE(editor.GetCurrentMountType(), 0);
    const QStringList lines = CameraLines(journal);
    // The order follows the calls above. The four camera tests account for the first three lines,
    // and the three getters for one each.
    const QStringList expected{"Vendor or model combo box is null, abort",
                               "Vendor combo box is null",
                               "Vendor combo box is null",
                               "Video mode is null",
                               "Channel editor is null",
                               "mount type editor is null"};
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(lines[i].endsWith(expected[i]), qPrintable(lines[i]));
}

// Provides main() with the application object that the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(tst_CamEditFramework)
#include "tst_CamEditFramework.moc"
