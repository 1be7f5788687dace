// The video format commands on the test editor: Clear, Load and Select from the capability or
// the saved camera (preference order, saved format appended), Reload from the rule engine
// keeping the current format, Enable by camera kind, Show by item count; aborts on missing data
// or field, an unknown data source, and the box's signals blocked during a run and restored.
#include <QtTest>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/command/CmdVideo.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "player/camera/CamEditCmdParams.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"

namespace tst_CamVideoCmds_ {

// Copies the texts in box order, so one list comparison checks content, order and count together.
QStringList Items(BorvComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Queues the commands on the editor and runs them with one set of parameters. The order of the
// list does not decide the order of the run: fill() lists Clear last and
// signalsBlockedAndRestored() lists it first, yet both expect a box that Load filled after Clear.
// Commands left from an earlier call are removed first, so they do not run again.
void Run(FakeCameraEdit &editor, const QList<AbstractCamEditCmd *> &cmds, int capSource = CMD_SOURCE_CAP_INFO)
{
    editor.ClearCommands();
    for (AbstractCamEditCmd *cmd : cmds)
        editor.AddCommand(cmd);
    // The data source travels in the parameters, not in the commands. It has to be set before
    // ExecuteAll(), since Select picks the capability or the saved camera by it.
    CamEditCmdParams params;
    params.capSource = capSource;
    editor.GetCmdExecutor()->SetCmdParams(params);
    editor.ExecuteAll();
}

}  // namespace tst_CamVideoCmds_

using namespace tst_CamVideoCmds_;

class tst_CamVideoCmds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void triples();
    void fill_data();
    void fill();
    void savedCameraNotReady();
    void reload_data();
    void reload();
    void enable_data();
    void enable();
    void aborts_data();
    void aborts();
    void signalsBlockedAndRestored_data();
    void signalsBlockedAndRestored();
};

// Creates one command of each kind and checks that its triple is a listed one. These commands are
// not handed to an editor, so the loop deletes them itself; the class name in the message tells
// which one failed.
void tst_CamVideoCmds::triples()
{
    const QList<AbstractCamEditCmd *> cmds{new CmdVideoClear,  new CmdVideoLoad,   new CmdVideoSelect,
                                           new CmdVideoEnable, new CmdVideoReload, new CmdVideoShow};
    for (AbstractCamEditCmd *cmd : cmds) {
        QVERIFY2(HasListedTriple(*cmd), cmd->metaObject()->className());
        delete cmd;
    }
}

// A whole capability run (Clear, Load, Select, Enable, Show queued backwards) over a box that
// held an earlier model's formats.
void tst_CamVideoCmds::fill_data()
{
    QTest::addColumn<QStringList>("capList");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("line");

    // An empty capability still goes through Clear, so the old formats disappear, nothing is
    // current, and Show hides the box because its item count is 0.
    QTest::newRow("no format") << QStringList() << 0 << QString() << QStringList() << QString() << false
                               << "No video format retrieved from camera cap info";
    // Two orders are at work here. The box lists the formats as the capability gives them, MJPEG
    // first, while Select follows its own preference and makes the second entry, H.264, current.
    QTest::newRow("preference order, not the box's")
        << QStringList{"MJPEG", "H.264"} << 0 << QString() << QStringList{"MJPEG", "H.264"} << "H.264" << true
        << "Video formats = 'MJPEG, H.264'";
    QTest::newRow("H.265 before H.265+") << QStringList{"H.265+", "H.265"} << 0 << QString()
                                         << QStringList{"H.265+", "H.265"} << "H.265" << true << QString();
    // A format that the preference order does not know leaves the index at -1 although the box has
    // an entry. Visibility depends on the count of 1, not on the selection, so the box is shown.
    QTest::newRow("only a format outside the order")
        << QStringList{"MPEG2"} << 0 << QString() << QStringList{"MPEG2"} << QString() << true << QString();
    // Source 1 is the saved camera. Its H.265 is missing from the two formats Load entered, so
    // Select adds it as a third entry and makes it current; the saved value is kept rather than
    // replaced.
    QTest::newRow("saved format the model lacks is appended")
        << QStringList{"H.264", "MJPEG"} << 1 << "H.265" << QStringList{"H.264", "MJPEG", "H.265"} << "H.265"
        << true << "Select video format from cam info start";
    QTest::newRow("saved format listed") << QStringList{"H.264", "MJPEG"} << 1 << "MJPEG"
                                         << QStringList{"H.264", "MJPEG"} << "MJPEG" << true << QString();
    // "h.264" does not equal "H.264", so it counts as missing and is appended as a second entry.
    QTest::newRow("saved format compared with case")
        << QStringList{"H.264"} << 1 << "h.264" << QStringList{"H.264", "h.264"} << "h.264" << true
        << QString();
    // An empty saved format is not appended, which would give a blank entry; the selection is
    // cleared to -1 instead.
    QTest::newRow("empty saved format")
        << QStringList{"H.264"} << 1 << QString() << QStringList{"H.264"} << QString() << true << QString();
    // With source 2 Select changes nothing. MJPEG is current because a combo box that was empty
    // makes its first inserted item current, not because it is preferred.
    QTest::newRow("unknown data source keeps what Load left")
        << QStringList{"MJPEG", "H.264"} << 2 << QString() << QStringList{"MJPEG", "H.264"} << "MJPEG" << true
        << "Unhandled data source '2'";
}

void tst_CamVideoCmds::fill()
{
    QFETCH(QStringList, capList);
    QFETCH(int, source);
    QFETCH(QString, saved);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(bool, shown);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    cap.GetCamDeviceCap()->videoCapList = capList;
    editor.SetCapInfo(&cap);
    CamInfo camera;
    // Loads a saved camera whose camVideoType is the row's value, put in as a piece of JSON. This
    // happens in the capability rows too, where the saved format is empty and Select does not use
    // it.
    QVERIFY(
        SavedCameraFixture::Load(camera, QString(), QStringLiteral("\"camVideoType\": \"%1\"").arg(saved)));
    editor.SetCamInfo(&camera);
    BorvComboBox *box = editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT);
    // Neither format occurs in any row's expected list, so an entry that Clear had left behind
    // would show in the comparison.
    box->addItems({"MXPEG", "H.264+"});
    box->setCurrentIndex(1);

    Run(editor,
        {new CmdVideoShow, new CmdVideoEnable, new CmdVideoSelect, new CmdVideoLoad, new CmdVideoClear},
        source);

    QCOMPARE(Items(box), items);
    QCOMPARE(box->currentText(), current);
    // An entry with an empty text would also give an empty current text; the index tells "nothing
    // selected" apart from that.
    if (current.isEmpty())
        QCOMPARE(box->currentIndex(), -1);
    QVERIFY(!editor.VisibilityRequests().isEmpty());
    // The last request counts, since it is the one that decides what the user sees.
    QCOMPARE(editor.VisibilityRequests().last(), qMakePair(int(CAMERA_EDITOR_VIDEO_FORMAT), shown));
    QVERIFY(box->isEnabled());
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

void tst_CamVideoCmds::savedCameraNotReady()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    CamInfo camera;  // never loaded
    editor.SetCamInfo(&camera);
    BorvComboBox *box = editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT);
    box->addItems({"H.264", "MJPEG"});
    box->setCurrentIndex(1);
    // CMD_SOURCE_CAM_INFO sends Select to the saved camera, which has no data yet. Select gives up
    // before it touches the box: both entries stay, and so does index 1, which the preference for
    // H.264 would have changed to 0.
    Run(editor, {new CmdVideoSelect}, CMD_SOURCE_CAM_INFO);
    QCOMPARE(Items(box), (QStringList{"H.264", "MJPEG"}));
    QCOMPARE(box->currentIndex(), 1);
    QVERIFY(journal.Contains("Cam info data is not ready"));
    QVERIFY(journal.Contains("Select video format from cam info abort"));
}

void tst_CamVideoCmds::reload_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("currentBefore");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QStringList>("engineList");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("line");

    const QStringList three{"H.264", "H.265", "MJPEG"};
    // H.265 is current at index 1 and the engine no longer offers it, so the first entry of the
    // new list, H.264, takes over.
    QTest::newRow("current no longer offered: the first")
        << three << 1 << true << QStringList{"H.264", "MJPEG"} << QStringList{"H.264", "MJPEG"} << "H.264"
        << "Reload video format command start";
    // The choice is kept by its text, not by its position: MJPEG moves from index 2 to index 1 and
    // stays current.
    QTest::newRow("current still offered stays") << three << 2 << true << QStringList{"H.264", "MJPEG"}
                                                 << QStringList{"H.264", "MJPEG"} << "MJPEG" << QString();
    QTest::newRow("nothing current: the first") << three << -1 << true << QStringList{"MJPEG", "H.265"}
                                                << QStringList{"MJPEG", "H.265"} << "MJPEG" << QString();
    // An empty answer is not taken as "no formats": the old three entries and the current H.265
    // remain.
    QTest::newRow("empty engine list keeps the box")
        << three << 1 << true << QStringList() << three << "H.265"
        << "No video format retrieved from camera cap info";
    // The engine has a list here, but it is not used while the engine reports that it is not
    // ready.
    QTest::newRow("engine not ready") << three << 1 << false << QStringList{"MJPEG"} << three << "H.265"
                                      << "Reload video format command abort";
}

void tst_CamVideoCmds::reload()
{
    QFETCH(QStringList, before);
    QFETCH(int, currentBefore);
    QFETCH(bool, ready);
    QFETCH(QStringList, engineList);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    // The selector stands in for the rule engine that Reload asks. It has to be installed and
    // given its answers before Run(), because the command reads them while it runs.
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->ready = ready;
    selector->videoFormats = engineList;
    BorvComboBox *box = editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT);
    box->addItems(before);
    box->setCurrentIndex(currentBefore);
    Run(editor, {new CmdVideoReload});
    QCOMPARE(Items(box), items);
    QCOMPARE(box->currentText(), current);
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

// The brand decides, compared with case: "User" alone disables the format box. An empty brand
// leaves the vendor box without any entry, and that counts as an ordinary camera.
void tst_CamVideoCmds::enable_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("user-defined") << "User" << false;
    QTest::newRow("model of a brand") << "AXIS" << true;
    QTest::newRow("other case is no user-defined camera") << "user" << true;
    QTest::newRow("no brand") << QString() << true;
}

void tst_CamVideoCmds::enable()
{
    QFETCH(QString, brand);
    QFETCH(bool, enabled);
    FakeCameraEdit editor;
    // The brand is stored as both text and item data. Being the first entry of an empty box, it
    // becomes current without a further call.
    if (!brand.isEmpty())
        editor.Combo(CAMERA_EDITOR_VENDOR)->addItem(brand, brand);
    QWidget *box = editor.Field(CAMERA_EDITOR_VIDEO_FORMAT);
    // The box starts in the opposite state, so the expected state cannot be left over from before;
    // the command has to set it.
    box->setEnabled(!enabled);
    Run(editor, {new CmdVideoEnable});
    QCOMPARE(box->isEnabled(), enabled);
}

// A missing box or data source: the command's abort line and the box untouched.
void tst_CamVideoCmds::aborts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("removeBox");
    QTest::addColumn<QString>("line");
    QTest::newRow("clear without box") << "clear" << true << "Clear video format command abort";
    QTest::newRow("load without box") << "load" << true << "Load video format command abort";
    QTest::newRow("load without capability") << "load-nocap" << false << "Cap info is null";
    QTest::newRow("select without box") << "select" << true << "Select video format command abort";
    QTest::newRow("enable without box") << "enable" << true << "Enable video command abort";
    QTest::newRow("reload without rule engine box")
        << "reload" << true << "Reload video format command abort";
    QTest::newRow("show without box") << "show" << true << "Show video command abort";
}

void tst_CamVideoCmds::aborts()
{
    QFETCH(QString, command);
    QFETCH(bool, removeBox);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    // The engine and the capability offer MJPEG, which the box does not hold. A command that ran
    // on despite the missing field would therefore leave a visible change.
    FakeCameraSelector::Install(editor)->videoFormats = QStringList{"MJPEG"};
    UpnpCapInfo cap;
    cap.GetCamDeviceCap()->videoCapList = QStringList{"MJPEG"};
    if (command != "load-nocap")
        editor.SetCapInfo(&cap);
    BorvComboBox *box = editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT);
    box->addItems({"H.264", "H.265"});
    box->setCurrentIndex(1);
    // Removed after it was filled. The test keeps its pointer to the box and reads the entries
    // through it afterwards, to show that the command did not reach it by another way.
    if (removeBox)
        editor.RemoveEditor(CAMERA_EDITOR_VIDEO_FORMAT);
    AbstractCamEditCmd *cmd = nullptr;
    // Maps the row's word to a command. Both "load" and "load-nocap" give CmdVideoLoad; they
    // differ in whether the capability was set above and whether the box is there.
    if (command == "clear")
        cmd = new CmdVideoClear;
    else if (command.startsWith("load"))
        cmd = new CmdVideoLoad;
    else if (command == "select")
        cmd = new CmdVideoSelect;
    else if (command == "enable")
        cmd = new CmdVideoEnable;
    else if (command == "reload")
        cmd = new CmdVideoReload;
    else
        cmd = new CmdVideoShow;
    Run(editor, {cmd});
    QVERIFY2(journal.Contains(line), qPrintable(line));
    QCOMPARE(Items(box), (QStringList{"H.264", "H.265"}));
    QCOMPARE(box->currentIndex(), 1);
    // No visibility request either: an aborted Show leaves the field as it is instead of hiding
    // it.
    QVERIFY(editor.VisibilityRequests().isEmpty());
}

void tst_CamVideoCmds::signalsBlockedAndRestored_data()
{
    QTest::addColumn<bool>("blockedBefore");
    QTest::newRow("unblocked stays unblocked") << false;
    QTest::newRow("blocked stays blocked") << true;
}

// Runs the four commands that change the box's entries or selection. The unblocked row shows that
// they block the signals themselves, since the spy stays at 0; the blocked row shows that they put
// the former state back instead of simply unblocking.
void tst_CamVideoCmds::signalsBlockedAndRestored()
{
    QFETCH(bool, blockedBefore);
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    cap.GetCamDeviceCap()->videoCapList = QStringList{"MJPEG", "H.264"};
    editor.SetCapInfo(&cap);
    FakeCameraSelector::Install(editor)->videoFormats = QStringList{"H.265", "MJPEG"};
    BorvComboBox *box = editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT);
    box->addItem("MXPEG");
    // Attached after the first addItem(), whose change of the current index would otherwise be
    // counted. The SIGNAL form names the int version of the signal.
    QSignalSpy spy(box, SIGNAL(currentIndexChanged(int)));
    box->blockSignals(blockedBefore);
    Run(editor, {new CmdVideoClear, new CmdVideoLoad, new CmdVideoSelect, new CmdVideoReload});
    QCOMPARE(box->signalsBlocked(), blockedBefore);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(Items(box), (QStringList{"H.265", "MJPEG"}));
    QCOMPARE(box->currentText(), QStringLiteral("H.265"));  // H.264 is no longer offered
}

QTEST_MAIN(tst_CamVideoCmds)
#include "tst_CamVideoCmds.moc"
