// The commands of the optimization, advanced device, advanced recording, intercom and external
// input pages on the test editor: video orientation by capability and "param_chklist" bits; time
// servers, defaults, the saved server and interval with the execute time from the last
// synchronisation and the forced rows shown; on-screen text entries, defaults with the mapped
// position, the saved time stamp under bit 6, formats and the position kept while the time stamp
// switches; exposure and day/night lists, values left to the camera and the schedule row; the
// rotation policy; the forced restart with its posted toggle; the PTZ option by basic map and
// stream entries; intercom wires, selections and enabling; paired speakers per owner server with
// hover texts and icons by app and speaker state; I/O module load, fallback and select.
#include <QtTest>

#include "apps/camera/capability/IOModuleCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/command/CmdExpoMode.h"
#include "apps/camera/command/CmdForceRestart.h"
#include "apps/camera/command/CmdIOModule.h"
#include "apps/camera/command/CmdOsd.h"
#include "apps/camera/command/CmdPTZCapSettings.h"
#include "apps/camera/command/CmdRotateSetting.h"
#include "apps/camera/command/CmdSpeakerAudio.h"
#include "apps/camera/command/CmdTimeSync.h"
#include "apps/camera/command/CmdVideoOri.h"
#include "apps/camera/editor/intercom/CmdIntercom.h"
#include "apps/camera/editor/ioport/ExtDIPortMenu.h"
#include "apps/camera/editor/optimization/OsdFormatChkBtn.h"
#include "apps/camera/editor/optimization/OsdFormatMenu.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "desktop/BorvAppDefs.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "storeutil/SpeakerUtils.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/label/BorvInfoIcon.h"

namespace tst_CamAdvancedCmds_ {

// The first entry of a filled choice, followed by a separator. The rows below expect it as the
// current text when a value is left to the camera, so it has to match the commands' own wording
// exactly.
const QString kBy = QStringLiteral("By camera settings");

// Field hands back the page's widget for an index and the cast narrows it to T. It yields null
// when the widget is of another class, and the tests use the result without a check, so T has to
// be the class the editor makes for that index.
template <class T>
T *At(FakeCameraEdit &editor, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(editor.Field(index));
}

// The entries of a choice, "-" for a separator.
QStringList Entries(BorvWidgetCombo *combo)
{
    // The combo is probed slot by slot, because a separator takes up an index but has no widget.
    // The first pass finds the last slot with a widget, since an empty slot alone can't tell a
    // separator from the end. Widgets at 0, 2 and 3 give last = 3 and the list text, "-", text,
    // text. An empty combo leaves last at -1 and gives an empty list. Slots from 64 on are not
    // looked at.
    int last = -1;
    for (int i = 0; i < 64; ++i) {
        if (combo->GetWidget(i))
            last = i;
    }
    QStringList texts;
    for (int i = 0; i <= last; ++i)
        texts << (combo->GetWidget(i) ? combo->GetText(i) : QStringLiteral("-"));
    return texts;
}

// Gives a null string when the current index has no widget, which is how the rows say that nothing
// is selected. QString compares null and empty as equal, so QString() and "" both match in the
// expectations.
QString Current(BorvWidgetCombo *combo)
{
    const int index = combo->GetCurrentIndex();
    return combo->GetWidget(index) ? combo->GetText(index) : QString();
}

QStringList Items(BorvComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Only the source is set and the other parameters keep their defaults. The commands of a run share
// this one object.
CamEditCmdParams Params(int source)
{
    CamEditCmdParams params;
    params.capSource = source;
    return params;
}

// Registers a one-camera capability document and then parses it. The steps build on each other:
// the document is stored under vendor V and model M, LoadParams asks for those same two names, and
// ParseCamJson comes last. The members are the inside of a JSON object, without its braces, so an
// empty string stands for a model that states nothing.
void LoadCap(UpnpCapInfo &cap, const QString &members)
{
    cap.PreloadCap(TestSupport::ParseJsonOk(QStringLiteral("{\"camCap\": [{%1}]}").arg(members)),
                   QStringLiteral("V"), QStringLiteral("M"), QString());
    CapRefreshParams params;
    params.vendor = QStringLiteral("V");
    params.model = QStringLiteral("M");
    cap.LoadParams(params);
    cap.ParseCamJson();
}

// An editor with the model's capability and, unless cameraMembers is null, a saved camera.
struct Rig
{
    // Declared ahead of cap because cap is built with the editor's address. Members are destroyed
    // in reverse order, so cap and cam go before the editor.
    FakeCameraEdit editor;
    UpnpCapInfo cap{&editor};
    CamInfo cam;

    // Null and empty camera members mean different things here. QString() gives an editor without
    // a saved camera, while an empty but non-null string would load a camera with no members set.
    explicit Rig(const QString &capMembers, const QString &cameraMembers = QString())
    {
        LoadCap(cap, capMembers);
        editor.SetCapInfo(&cap);
        if (!cameraMembers.isNull()) {
            // A failed load only prints a warning and the editor still gets cam, so a malformed
            // row shows up as a wrong value in the test's comparisons and as this line in the log.
            if (!SavedCameraFixture::Load(cam, cameraMembers))
                qWarning("saved camera not loaded");
            editor.SetCamInfo(&cam);
        }
    }
    // The source given here reaches the commands through the shared parameters. Some Select
    // commands also take a source in their constructor, and the tests pass the same one in both
    // places. The callers build new commands for each run and keep no pointer to them.
    void Run(const QList<AbstractCamEditCmd *> &cmds, int source) { editor.RunCommands(cmds, Params(source)); }
    // Replays the recorded requests and lets the last one for the index win: (A, false), (B,
    // true), (A, true) gives true for A. An index that was not asked for also gives false, so
    // false means either hidden or not requested. The requests of earlier runs on the same editor
    // count too.
    bool Visible(CAMERA_EDITOR_IDX index) const
    {
        bool visible = false;
        for (const auto &request : editor.VisibilityRequests()) {
            if (request.first == index)
                visible = request.second;
        }
        return visible;
    }
};

// Builds one capability member without a comma on either side, so the caller joins it to its
// neighbours. List("rotationList", "rotation", {"0", "90"}) gives "rotationList": [{"rotation":
// "0"}, {"rotation": "90"}]. The values go in unescaped, so they must not hold quotes or
// backslashes.
QString List(const char *key, const char *member, const QStringList &values)
{
    QStringList parts;
    for (const QString &value : values)
        parts << QStringLiteral("{\"%1\": \"%2\"}").arg(QLatin1String(member), value);
    return QStringLiteral("\"%1\": [%2]").arg(QLatin1String(key), parts.join(", "));
}

}  // namespace tst_CamAdvancedCmds_

using namespace tst_CamAdvancedCmds_;

namespace {

// Modules 3 "North" (DI 1, DI 2, and an output) and 7 "South" (In A to In C) of the host, through
// the global source list; without modules none.
void LoadModules(IOModuleCap &cap, bool modules)
{
    // North's inputs have the idx values 0 and 2, with the relay between them. The gap matters:
    // the tests expect a port mask that counts inputs only, so a mask built from idx would come
    // out differently.
    const char *text = modules ? R"({"modules": [
        {"id": 3, "name": "North", "io_list": [{"idx": 0, "name": "DI 1", "io_type": 3},
                                               {"idx": 1, "name": "Relay", "io_type": 2},
                                               {"idx": 2, "name": "DI 2", "io_type": 3}]},
        {"id": 7, "name": "South", "io_list": [{"idx": 0, "name": "In A", "io_type": 3},
                                               {"idx": 1, "name": "In B", "io_type": 3},
                                               {"idx": 2, "name": "In C", "io_type": 3}]}]})"
                               : R"({"modules": []})";
    // The list is in the global store and outlasts the test, so a test that needs modules, or
    // needs none, has to call this first. Refresh comes last, after both the new list and the
    // server id are in place.
    GlobalStore::GetSrcList()->UpdateIOModule(TestSupport::ParseJsonOk(text), true);
    cap.SetCrvId(0);
    cap.Refresh();
}

}  // namespace

// QtTest runs initTestCase first and then the other slots in the order they are declared, once for
// each row of the matching _data slot. A row builds its own Rig, so widget state does not pass
// from row to row. The module list, the speaker list and the application status are global and do
// carry over, which is why the tests using them write them first.
class tst_CamAdvancedCmds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void triples();
    void ioModuleSelectRunsBesideLoad();
    void videoOrientation_data();
    void videoOrientation();
    void videoOrientationClear();
    void timeSync_data();
    void timeSync();
    void timeSyncIntervalBox_data();
    void timeSyncIntervalBox();
    void osd_data();
    void osd();
    void osdPositionKeptAcrossSwitches();
    void exposure_data();
    void exposure();
    void exposureSchedule_data();
    void exposureSchedule();
    void rotatePolicy_data();
    void rotatePolicy();
    void forceRestart_data();
    void forceRestart();
    void ptz_data();
    void ptz();
    void intercom_data();
    void intercom();
    void speakers_data();
    void speakers();
    void ioModule_data();
    void ioModule();
};

void tst_CamAdvancedCmds::initTestCase()
{
    // A failed check here keeps QtTest from running the other slots, so they can use the global
    // store without testing it again.
    QVERIFY(InitKitTestEnv());
    if (!GlobalStore::GetSrcList())
        GlobalStore::InitGlobalStore();
    QVERIFY(GlobalStore::GetSrcList());
    QVERIFY(GlobalStore::GetAppsStatus());
    // Replaces the link that turns an application name into its type for the whole run. speakers()
    // uses the name "IPSpeaker" in its status document, and any other name gives -1.
    StoreLinks::appTypeByName = [](const QString &name) { return name == QLatin1String("IPSpeaker") ? 55 : -1; };
}

void tst_CamAdvancedCmds::triples()
{
    // The commands are only created and asked about their triple, not run, so no editor is needed.
    // A new command of these pages is checked here only once it is added to this list by hand.
    const QList<AbstractCamEditCmd *> cmds{new CmdVideoOriClear,
                                           new CmdVideoOriLoad,
                                           new CmdVideoOriSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdVideoOriEnable,
                                           new CmdTimeSyncClear,
                                           new CmdTimeSyncLoad,
                                           new CmdTimeSyncSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdTimeSyncEnable,
                                           new CmdTimeSyncShow,
                                           new CmdOsdClear,
                                           new CmdOsdLoad,
                                           new CmdOsdSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdOsdEnable,
                                           new CmdExpoModeClear,
                                           new CmdExpoModeLoad,
                                           new CmdExpoModeSelect,
                                           new CmdExpoModeEnable,
                                           new CmdExpoModeShow,
                                           new CmdRotateSettingClear,
                                           new CmdRotateSettingSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdForceRestartClear,
                                           new CmdForceRestartSelect,
                                           new CmdForceRestartShow,
                                           new CmdPTZCapSettingsClear,
                                           new CmdPTZCapSettingsLoad,
                                           new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdPTZCapSettingsShow,
                                           new CmdIntercomClear,
                                           new CmdIntercomLoad,
                                           new CmdIntercomSelect,
                                           new CmdIntercomEnable,
                                           new CmdSpeakerAudioClear,
                                           new CmdSpeakerAudioLoad,
                                           new CmdIOModuleLoad,
                                           new CmdIOModuleSelect};
    for (AbstractCamEditCmd *cmd : cmds) {
        // The loop has no data rows to tell the commands apart, so the class name in the message
        // is what identifies the one that failed.
        QVERIFY2(HasListedTriple(*cmd), cmd->metaObject()->className());
        delete cmd;
    }
}

// Select carries the Select type, so that a run holding both never takes it for a repeat of Load.
void tst_CamAdvancedCmds::ioModuleSelectRunsBesideLoad()
{
    // The saved mask 1 checks the first port only. Load alone would leave it at that, so a mask
    // with both ports at the end can only come from Select.
    Rig rig(QString(), QStringLiteral("\"extDIDev\": 3, \"blEnableExtDI\": true, \"extDIPorts\": 1"));
    IOModuleCap modules;
    LoadModules(modules, true);
    rig.editor.SetIOModuleCap(&modules);
    CmdIOModuleLoad load;
    CmdIOModuleSelect select;
    QCOMPARE(select.GetType(), CMD_TYPE_SELECT);
    // One difference, in type or in read priority, is enough. The check fails only when both
    // agree.
    QVERIFY(!(select.GetType() == load.GetType() && select.GetReadPriority() == load.GetReadPriority()));
    rig.Run({new CmdIOModuleLoad, new CmdIOModuleSelect}, CMD_SOURCE_CAM_INFO);
    auto *ports = At<ExtDIPortMenu>(rig.editor, EDITOR_IDX_EXT_DI_PORTS);
    // Select ran after Load: the module's ports again, every one checked.
    QCOMPARE(ports->GetPortNames(), QStringList({"DI 1", "DI 2"}));
    // Bits follow the position among the module's inputs, not idx. DI 1 and DI 2 have idx 0 and 2
    // but take bits 0 and 1, so both checked is 1 + 2 = 3, where idx would have given 5.
    QCOMPARE(ports->Export(), 3);
}

void tst_CamAdvancedCmds::videoOrientation_data()
{
    // In these rows "param_chklist" says which saved values count: 2 for mirror, 4 for flip and 8
    // for rotation. A value whose bit is clear is ignored and its choice shows the by-camera
    // entry.
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("camera");  // null: defaults from the capability
    QTest::addColumn<QStringList>("mirrorEntries");
    QTest::addColumn<QStringList>("rotateEntries");
    QTest::addColumn<QStringList>("current");  // mirror, flip, rotation
    QTest::addColumn<bool>("rotateEnabled");

    const QString full = QStringLiteral("\"mirrorCap\": true, \"flipCap\": true, ") +
                         List("rotationList", "rotation", {"0", "90", "180", "270"});
    const QStringList enableList{kBy, "-", "Disable", "Enable"};
    const QStringList rotations{kBy, "-", "0°", "90°", "180°", "270°"};
    // Without a saved camera, a supported mirror or flip starts at Enable, while the rotation
    // starts at the by-camera entry.
    QTest::newRow("defaults") << full << QString() << enableList << rotations << QStringList{"Enable", "Enable", kBy}
                              << true;
    // 6 is 2 + 4, so mirror and flip are taken from the record. The saved rotation 2 would be
    // 180°, but bit 8 is clear and it must not show.
    QTest::newRow("saved 6: mirror on, flip off, rotation by camera")
        << full << "\"param_chklist\": 6, \"video_mirror\": true, \"video_flip\": false, \"video_rotation\": 2"
        << enableList << rotations << QStringList{"Enable", "Disable", kBy} << true;
    // Only bit 8 is set, so the saved mirror value is ignored although it is true. The rotation is
    // stored as a position in 0, 90, 180, 270, not in degrees: 1 is 90°.
    QTest::newRow("saved 8: rotation 90 only")
        << full << "\"param_chklist\": 8, \"video_mirror\": true, \"video_rotation\": 1" << enableList << rotations
        << QStringList{kBy, kBy, "90°"} << true;
    // 14 is 2 + 4 + 8, so all three count. Mirror and flip are missing from the record and read as
    // off, and 9 lies past the four rotations.
    QTest::newRow("saved rotation out of range falls back to by camera")
        << full << "\"param_chklist\": 14, \"video_rotation\": 9" << enableList << rotations
        << QStringList{"Disable", "Disable", kBy} << true;
    // Flip has no column for its entries. Its empty current text is what shows that a model
    // without the capability gets no flip selection, while mirror on the same model still starts
    // at Enable.
    QTest::newRow("no rotation: empty and no current entry")
        << QStringLiteral("\"mirrorCap\": true, \"flipCap\": false") << QString() << enableList << QStringList()
        << QStringList{"Enable", QString(), QString()} << false;
}

void tst_CamAdvancedCmds::videoOrientation()
{
    QFETCH(QString, cap);
    QFETCH(QString, camera);
    QFETCH(QStringList, mirrorEntries);
    QFETCH(QStringList, rotateEntries);
    QFETCH(QStringList, current);
    QFETCH(bool, rotateEnabled);
    Rig rig(cap, camera);
    const auto source = camera.isNull() ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    // Load fills the lists that Select then picks from, and Clear has to come before both or it
    // would wipe their result.
    rig.Run({new CmdVideoOriClear, new CmdVideoOriLoad, new CmdVideoOriSelect(source), new CmdVideoOriEnable}, source);
    auto *mirror = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_MIRROR);
    auto *flip = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_FLIP);
    auto *rotate = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_ROTATE);
    QCOMPARE(Entries(mirror), mirrorEntries);
    QCOMPARE(Entries(rotate), rotateEntries);
    // The outer parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas and see too many macro arguments.
    QCOMPARE((QStringList{Current(mirror), Current(flip), Current(rotate)}), current);
    QCOMPARE(rotate->isEnabled(), rotateEnabled);
    QCOMPARE(rig.editor.Field(EDITOR_IDX_ROTATE_LABEL)->isEnabled(), rotateEnabled);
    // Not a column, because all rows use a model that can mirror.
    QCOMPARE(mirror->isEnabled(), true);
}

// The fields are filled and enabled in one run and cleared in another, so the empty and disabled
// state at the end is the work of Clear and not just how the editor starts out.
void tst_CamAdvancedCmds::videoOrientationClear()
{
    Rig rig(QStringLiteral("\"mirrorCap\": true, \"flipCap\": true, ") + List("rotationList", "rotation", {"0"}));
    rig.Run({new CmdVideoOriLoad, new CmdVideoOriEnable}, CMD_SOURCE_CAP_INFO);
    rig.Run({new CmdVideoOriClear}, CMD_SOURCE_CAP_INFO);
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_MIRROR, EDITOR_IDX_FLIP, EDITOR_IDX_ROTATE}) {
        QVERIFY(Entries(At<BorvWidgetCombo>(rig.editor, index)).isEmpty());
        QVERIFY(!rig.editor.Field(index)->isEnabled());
    }
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_MIRROR_LABEL, EDITOR_IDX_FLIP_LABEL, EDITOR_IDX_ROTATE_LABEL})
        QVERIFY(!rig.editor.Field(index)->isEnabled());
}

void tst_CamAdvancedCmds::timeSync_data()
{
    // The expected values and the visibility are separate columns because the commands treat them
    // separately: the check box and the interval are loaded from the record even in rows where
    // they end up hidden.
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<int>("hours");
    QTest::addColumn<bool>("intervalEnabled");
    QTest::addColumn<QList<bool>>("shown");  // check box, Sync Now, execute time

    // The key "disable" in the server list is not shown as it stands but becomes the
    // translated-looking entry "Disable", last in this list.
    const QString cap = QStringLiteral("\"ntpCap\": true, \"forceSyncTimeCap\": true, ") +
                        List("ntpServerList", "ntpServer", {"Vantory", "pool.ntp.org", "disable"});
    const QStringList entries{kBy, "-", "Vantory", "pool.ntp.org", "Disable"};
    QTest::newRow("defaults") << cap << QString() << entries << kBy << false << 1 << false
                              << QList<bool>{false, false, false};
    // 48 hours is two full days, so the execute time has a meaning and is shown. The three forced
    // rows appear here because the model has "forceSyncTimeCap" and the recording server's own
    // entry is the current choice.
    QTest::newRow("recording server every 2 days")
        << cap
        << "\"param_chklist\": 1, \"time_server\": \"Vantory\", \"period_sync_time_hour\": 48, "
           "\"last_sync_time\": \"2026-12-01T02:30:00Z\""
        << entries << "Vantory" << true << 48 << true << QList<bool>{true, true, true};
    // Below 24 hours there is no daily hour to run at, so only the execute time is hidden. The
    // check box and Sync Now stay.
    QTest::newRow("every 12 hours: no execute time")
        << cap << "\"param_chklist\": 1, \"time_server\": \"Vantory\", \"period_sync_time_hour\": 12" << entries
        << "Vantory" << true << 12 << true << QList<bool>{true, true, false};
    // Bit 0 covers the server choice alone. With it clear the choice falls back to by camera and
    // the rows hide, yet the forced flag and the 48 hours are still read from the record.
    QTest::newRow("bit 0 clear: by camera whatever was saved")
        << cap << "\"param_chklist\": 0, \"time_server\": \"Vantory\", \"period_sync_time_hour\": 48" << entries << kBy
        << true << 48 << true << QList<bool>{false, false, false};
    // No interval is saved here, so the check box stays off and the interval keeps its default of
    // 1 hour.
    QTest::newRow("saved disable key shows Disable")
        << cap << "\"param_chklist\": 1, \"time_server\": \"disable\"" << entries << "Disable" << false << 1 << false
        << QList<bool>{false, false, false};
    // -5 is no interval: the box ends unchecked with the default of 1 hour. The check box and Sync
    // Now are still shown, because they depend on the chosen server and not on the interval.
    QTest::newRow("interval negative: unchecked, default, disabled")
        << cap << "\"param_chklist\": 1, \"time_server\": \"Vantory\", \"period_sync_time_hour\": -5" << entries
        << "Vantory" << false << 1 << false << QList<bool>{true, true, false};
    QTest::newRow("server the model lacks: by camera")
        << cap << "\"param_chklist\": 1, \"time_server\": \"time.example\"" << entries << kBy << false << 1 << false
        << QList<bool>{false, false, false};
    // The saved values match the two-day row and load the same way. Only the missing
    // "forceSyncTimeCap" differs, so this row shows that the capability decides visibility and not
    // content.
    QTest::newRow("model without forced sync hides the rows")
        << QStringLiteral("\"ntpCap\": true, ") + List("ntpServerList", "ntpServer", {"Vantory"})
        << "\"param_chklist\": 1, \"time_server\": \"Vantory\", \"period_sync_time_hour\": 48"
        << QStringList{kBy, "-", "Vantory"} << "Vantory" << true << 48 << true << QList<bool>{false, false, false};
}

void tst_CamAdvancedCmds::timeSync()
{
    QFETCH(QString, cap);
    QFETCH(QString, camera);
    QFETCH(QStringList, entries);
    QFETCH(QString, server);
    QFETCH(bool, forced);
    QFETCH(int, hours);
    QFETCH(bool, intervalEnabled);
    QFETCH(QList<bool>, shown);
    Rig rig(cap, camera);
    const auto source = camera.isNull() ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    // Enable and Show come after Select because their expected results follow the values that
    // Select puts in the fields.
    rig.Run({new CmdTimeSyncClear, new CmdTimeSyncLoad, new CmdTimeSyncSelect(source), new CmdTimeSyncEnable,
             new CmdTimeSyncShow},
            source);
    auto *choice = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_NTP_SERVER);
    QCOMPARE(Entries(choice), entries);
    QCOMPARE(Current(choice), server);
    QCOMPARE(At<BorvCheckBox>(rig.editor, EDITOR_IDX_FORCE_SYNC_ENABLE)->isChecked(), forced);
    auto *interval = At<SyncTimeComboBox>(rig.editor, EDITOR_IDX_FORCE_SYNC_INTERVAL);
    QCOMPARE(interval->GetHours(), hours);
    QCOMPARE(interval->isEnabled(), intervalEnabled);
    // The execute time is enabled by the forced check box alone. In the 12 hour row it is
    // therefore enabled although it is not shown.
    QCOMPARE(rig.editor.Field(EDITOR_IDX_FORCE_SYNC_TIME)->isEnabled(), forced);
    QCOMPARE((QList<bool>{rig.Visible(EDITOR_IDX_FORCE_SYNC_ENABLE), rig.Visible(EDITOR_IDX_SYNC_NOW),
                          rig.Visible(EDITOR_IDX_FORCE_SYNC_TIME)}),
             shown);
    if (camera.contains("last_sync_time")) {
        // The execute time is the last synchronisation's, in the zone in use.
        BorvHourMinPicker expected(nullptr);
        // The expected time goes through the same kind of picker, so it undergoes the same
        // conversion from UTC and the comparison holds in whatever time zone the test runs.
        expected.ImportUtcDateTime(QDateTime(QDate(2026, 12, 1), QTime(2, 30), Qt::UTC));
        QCOMPARE(At<BorvHourMinPicker>(rig.editor, EDITOR_IDX_FORCE_SYNC_TIME)->Export(), expected.Export());
        // Makes sure the comparison above was made against a real converted time and not against
        // 00:00.
        QVERIFY(expected.Export() != QTime(0, 0));
    }
}

void tst_CamAdvancedCmds::timeSyncIntervalBox_data()
{
    // The box stores a number and a unit, so not all hour counts survive the round trip. The
    // "back" column holds what is read out again after setting "hours".
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("back");
    QTest::newRow("12 hours") << 12 << "hour(s)" << "12" << 12;
    QTest::newRow("23 hours") << 23 << "hour(s)" << "23" << 23;
    // The switch to days happens at exactly 24: 23 stays "23 hour(s)" and 24 becomes "1 day(s)".
    QTest::newRow("24 hours is a day") << 24 << "day(s)" << "1" << 24;
    // 50 / 24 is 2 in whole days, and 2 * 24 reads back as 48, so the 2 hours left over are
    // dropped.
    QTest::newRow("50 hours rounds down to 2 days") << 50 << "day(s)" << "2" << 48;
}

void tst_CamAdvancedCmds::timeSyncIntervalBox()
{
    QFETCH(int, hours);
    QFETCH(QString, unit);
    QFETCH(QString, number);
    QFETCH(int, back);
    SyncTimeComboBox box;
    box.SetDefault();
    box.SetHours(hours);
    QCOMPARE(box.GetUnitBox()->currentText(), unit);
    QCOMPARE(box.GetNumberBox()->currentText(), number);
    QCOMPARE(box.GetHours(), back);
}

void tst_CamAdvancedCmds::osd_data()
{
    // The format types are numbered 1 date, 2 time, 3 date and time, 4 text, and "checkedFormats"
    // lists those checked at the end, hidden entries included. "positionDirty" tells whether the
    // position box counts as changed by the user's measure, although only commands have touched
    // it.
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QStringList>("positions");
    QTest::addColumn<QString>("timeStamp");
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("positionDirty");
    QTest::addColumn<QList<int>>("checkedFormats");
    QTest::addColumn<bool>("formatEnabled");

    // The default position is deliberately not the first in the list, so a fallback to the default
    // can be told from a fallback to the first entry.
    const QString cap = QStringLiteral("\"osdCap\": true, \"defOSDFormat\": \"time\", \"defOSDPosition\": "
                                       "\"bottom_right\", ") +
                        List("osdPositionList", "osdPosition", {"top_left", "top_right", "bottom_right"}) +
                        QStringLiteral(", ") + List("osdFormatList", "osdFormat", {"date", "time"});
    const QStringList positions{"Top-left", "Top-right", "Bottom-right"};
    // "bottom_right" is mapped to the entry "Bottom-right", and "time" to format 2. The selection
    // counts as committed, so opening the page alone does not mark it as changed.
    QTest::newRow("defaults: mapped default position, committed")
        << cap << QString() << positions << "Enable" << "Bottom-right" << false << QList<int>{2} << true;
    // 64 is bit 6, which makes the time stamp settings count. The saved format 3 checks 1 and 2 as
    // well as 3, since date and time together are the two offered entries both on.
    QTest::newRow("saved time stamp on, top right, date and time")
        << cap << "\"param_chklist\": 64, \"osd_status\": true, \"osd_position\": 3, \"osd_format\": 3" << positions
        << "Enable" << "Top-right" << false << QList<int>{1, 2, 3} << true;
    // Position 1 is not among the three offered, so the box shows the model's default. It is left
    // dirty because what it shows differs from what is saved. Format 0 names no type and falls
    // back to the default, 2.
    QTest::newRow("saved position the model lacks: default, changed")
        << cap << "\"param_chklist\": 64, \"osd_status\": true, \"osd_position\": 1, \"osd_format\": 0" << positions
        << "Enable" << "Bottom-right" << true << QList<int>{2} << true;
    // Text alone is not offered: the offered entries end unchecked, which checks every entry.
    QTest::newRow("bit 6 clear: by camera, format and position off")
        << cap << "\"param_chklist\": 0, \"osd_status\": true, \"osd_position\": 3, \"osd_format\": 4" << positions
        << kBy << QString() << true << QList<int>{1, 2, 3, 4} << false;
    // A record without "osd_format" is no bit set of its own: the default alone.
    QTest::newRow("saved format missing: the default")
        << cap << "\"param_chklist\": 64, \"osd_status\": false, \"osd_position\": 2" << positions << "Disable"
        << QString() << true << QList<int>{2} << false;
    // The menu keeps its first state, every entry checked.
    QTest::newRow("no osd: nothing loaded")
        << QStringLiteral("\"osdCap\": false") << "\"param_chklist\": 64, \"osd_status\": true" << QStringList()
        << QString() << QString() << false << QList<int>{1, 2, 3, 4} << false;
}

void tst_CamAdvancedCmds::osd()
{
    QFETCH(QString, cap);
    QFETCH(QString, camera);
    QFETCH(QStringList, positions);
    QFETCH(QString, timeStamp);
    QFETCH(QString, position);
    QFETCH(bool, positionDirty);
    QFETCH(QList<int>, checkedFormats);
    QFETCH(bool, formatEnabled);
    Rig rig(cap, camera);
    const auto source = camera.isNull() ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    rig.Run({new CmdOsdClear, new CmdOsdLoad, new CmdOsdSelect(source), new CmdOsdEnable}, source);
    auto *stamp = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_OSD_TIMESTAMP);
    auto *box = At<BorvComboBox>(rig.editor, EDITOR_IDX_OSD_POSITION);
    auto *format = At<OsdFormatMenu>(rig.editor, EDITOR_IDX_OSD_FORMAT);
    QCOMPARE(Items(box), positions);
    QCOMPARE(Current(stamp), timeStamp);
    QCOMPARE(box->currentText(), position);
    QCOMPARE(box->IsDirty(), positionDirty);
    QList<int> checked;
    // Asks the menu about each type in turn, from 1 to 4, so the collected list comes out in
    // ascending order like the expected one.
    for (int type = OSD_FORMAT_DATE; type <= OSD_FORMAT_TEXT; ++type) {
        if (format->GetType(OSD_FORMAT_TYPE(type))->isChecked())
            checked << type;
    }
    QCOMPARE(checked, checkedFormats);
    QCOMPARE(format->GetTriggerButton()->isEnabled(), formatEnabled);
    // An empty position list marks the row without on-screen text, where the format menu was not
    // loaded and there is nothing to say about hidden entries.
    if (!positions.isEmpty()) {
        auto shown = [format](OSD_FORMAT_TYPE type) { return !CamSelectionMenu::IsEntryHidden(format->GetType(type)); };
        QVERIFY(shown(OSD_FORMAT_DATE) && shown(OSD_FORMAT_TIME));
        // Checked and hidden are independent. In the row with saved format 3 the combined entry is
        // checked, yet it stays hidden because the model offers date and time only as single
        // entries.
        QVERIFY(!shown(OSD_FORMAT_DATETIME) && !shown(OSD_FORMAT_TEXT));
    }
    // Works as a test for "osdCap" because the one row without the capability is also the one
    // whose text holds no "true".
    QCOMPARE(rig.editor.Field(EDITOR_IDX_OSD_TIMESTAMP_LABEL)->isEnabled(), cap.contains("true"));
}

// Enable, Disable, By camera settings and Enable again: the position comes back each time, also
// after two runs in a row with the time stamp off.
void tst_CamAdvancedCmds::osdPositionKeptAcrossSwitches()
{
    // The saved position is top right and the model's default is top left. The two differ on
    // purpose: coming back with the default instead of the kept position would fail the last
    // comparison.
    Rig rig(QStringLiteral("\"osdCap\": true, \"defOSDPosition\": \"top_left\", ") +
                List("osdPositionList", "osdPosition", {"top_left", "top_right"}) + QStringLiteral(", ") +
                List("osdFormatList", "osdFormat", {"date"}),
            QStringLiteral("\"param_chklist\": 64, \"osd_status\": true, \"osd_position\": 3"));
    rig.Run({new CmdOsdClear, new CmdOsdLoad, new CmdOsdSelect(CMD_SOURCE_CAM_INFO), new CmdOsdEnable},
            CMD_SOURCE_CAM_INFO);
    auto *stamp = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_OSD_TIMESTAMP);
    auto *box = At<BorvComboBox>(rig.editor, EDITOR_IDX_OSD_POSITION);
    QCOMPARE(box->currentText(), QStringLiteral("Top-right"));
    // The second pass starts with the index already at -1. Had the command stored the current
    // index on each run, it would now overwrite the kept position with "none" and the position
    // could not come back.
    for (const QString &choice : {QStringLiteral("Disable"), kBy}) {
        stamp->SelectByText(choice, -1);
        // Only Enable is run again. Adding Select would read the saved record anew and hide
        // whether the position was really kept.
        rig.Run({new CmdOsdEnable}, CMD_SOURCE_CAM_INFO);
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(!box->isEnabled());
    }
    stamp->SelectByText(QStringLiteral("Enable"), -1);
    rig.Run({new CmdOsdEnable}, CMD_SOURCE_CAM_INFO);
    QCOMPARE(box->currentText(), QStringLiteral("Top-right"));
    QVERIFY(box->isEnabled());
}

void tst_CamAdvancedCmds::exposure_data()
{
    // Two bits of "param_chklist" matter here: 16 for the exposure control and 32 for the
    // day/night mode, so 48 makes both count.
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QStringList>("ctrlEntries");
    QTest::addColumn<QStringList>("modeEntries");
    QTest::addColumn<QString>("ctrl");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("dayBegin");
    QTest::addColumn<bool>("scheduleShown");

    const QString cap = QStringLiteral("\"defExpCtrl\": \"60\", \"defExpMode\": \"auto\", ") +
                        List("exposureCtrlList", "exposureCtrl", {"auto", "50", "60"}) + QStringLiteral(", ") +
                        List("exposureModeList", "exposureMode", {"auto", "day", "night", "schedule"});
    const QStringList ctrls{kBy, "-", "Auto", "Flicker-free 50Hz", "Flicker-free 60Hz"};
    const QStringList modes{kBy, "-", "Auto", "Day", "Night", "Schedule"};
    // The model's defaults name the third control and the first mode. The start hour rests at
    // 00:00 when no schedule has been saved.
    QTest::newRow("defaults") << cap << QString() << ctrls << modes << "Flicker-free 60Hz" << "Auto" << "00:00"
                              << false;
    // Control 1 is 50Hz and mode 3 is Schedule. Hour 7 is shown as "07:00", and Schedule being
    // current is what brings up the time row.
    QTest::newRow("saved 50Hz, schedule 7 to 19")
        << cap << "\"param_chklist\": 48, \"exposure_control\": 1, \"exposure_mode\": 3, \"daybegin\": 7, \"dayend\": 19"
        << ctrls << modes << "Flicker-free 50Hz" << "Schedule" << "07:00" << true;
    // The record holds Schedule, but with bit 32 clear the mode is by camera, so the schedule row
    // must stay hidden too.
    QTest::newRow("check bits clear: by camera")
        << cap << "\"param_chklist\": 0, \"exposure_control\": 1, \"exposure_mode\": 3" << ctrls << modes << kBy << kBy
        << "00:00" << false;
    // Control 6 and mode 4 match none of the offered entries. The model's defaults step in,
    // although both bits are set.
    QTest::newRow("saved value left to the camera: the model's default")
        << cap << "\"param_chklist\": 48, \"exposure_control\": 6, \"exposure_mode\": 4" << ctrls << modes
        << "Flicker-free 60Hz" << "Auto" << "00:00" << false;
    // With neither a matching entry nor a default, the selection lands on the first entry, which
    // is the by-camera one. The model has no mode list, so that choice stays empty.
    QTest::newRow("saved value and no default: the first entry")
        << List("exposureCtrlList", "exposureCtrl", {"auto"}) << "\"param_chklist\": 16, \"exposure_control\": 4"
        << QStringList{kBy, "-", "Auto"} << QStringList() << kBy << QString() << "00:00" << false;
    // The hours run from 0 to 23. With 24 the box shows no selection instead of wrapping to 00:00,
    // and the schedule row is shown all the same.
    QTest::newRow("day start 24 is no hour: no selection")
        << cap << "\"param_chklist\": 48, \"exposure_control\": 0, \"exposure_mode\": 3, \"daybegin\": 24" << ctrls
        << modes << "Auto" << "Schedule" << QString() << true;
    // A default without a list adds no entry: the choice stays empty instead of offering just the
    // default.
    QTest::newRow("no lists: empty and hidden")
        << QStringLiteral("\"defExpCtrl\": \"auto\"") << QString() << QStringList() << QStringList() << QString()
        << QString() << "00:00" << false;
}

void tst_CamAdvancedCmds::exposure()
{
    QFETCH(QString, cap);
    QFETCH(QString, camera);
    QFETCH(QStringList, ctrlEntries);
    QFETCH(QStringList, modeEntries);
    QFETCH(QString, ctrl);
    QFETCH(QString, mode);
    QFETCH(QString, dayBegin);
    QFETCH(bool, scheduleShown);
    Rig rig(cap, camera);
    const int source = camera.isNull() ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    // CmdExpoModeSelect takes no source in its constructor, unlike the orientation, time and
    // on-screen text ones. It gets it from the parameters of the run.
    rig.Run({new CmdExpoModeClear, new CmdExpoModeLoad, new CmdExpoModeSelect, new CmdExpoModeEnable,
             new CmdExpoModeShow},
            source);
    auto *ctrlBox = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_EXPO_CTRL);
    auto *modeBox = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_EXPO_MODE);
    QCOMPARE(Entries(ctrlBox), ctrlEntries);
    QCOMPARE(Entries(modeBox), modeEntries);
    QCOMPARE(Current(ctrlBox), ctrl);
    QCOMPARE(Current(modeBox), mode);
    QCOMPARE(At<BorvComboBox>(rig.editor, EDITOR_IDX_EXPO_TIME_FROM)->currentText(), dayBegin);
    // A choice is usable exactly when the model filled it. The expected entries therefore also
    // give the expected enabled state, and no extra column is needed.
    QCOMPARE(ctrlBox->isEnabled(), !ctrlEntries.isEmpty());
    QCOMPARE(rig.editor.Field(EDITOR_IDX_EXPO_MODE_LABEL)->isEnabled(), !modeEntries.isEmpty());
    QCOMPARE(rig.Visible(EDITOR_IDX_EXPO_TIME_FROM), scheduleShown);
    QCOMPARE(rig.editor.Field(EDITOR_IDX_EXPO_TIME_TO)->isEnabled(), scheduleShown);
}

void tst_CamAdvancedCmds::exposureSchedule_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("schedule");
    QTest::newRow("Schedule") << "Schedule" << true;
    QTest::newRow("Night") << "Night" << false;
    QTest::newRow("by camera") << kBy << false;
}

// The page's re-run on another day/night choice: Enable and Show alone.
void tst_CamAdvancedCmds::exposureSchedule()
{
    QFETCH(QString, choice);
    QFETCH(bool, schedule);
    // The model names no default mode, so the first run ends on the by-camera entry and the
    // schedule row starts hidden, which the check before the switch confirms.
    Rig rig(List("exposureModeList", "exposureMode", {"auto", "night", "schedule"}));
    rig.Run({new CmdExpoModeClear, new CmdExpoModeLoad, new CmdExpoModeSelect, new CmdExpoModeEnable,
             new CmdExpoModeShow},
            CMD_SOURCE_CAP_INFO);
    QVERIFY(!rig.Visible(EDITOR_IDX_EXPO_TIME_FROM));
    At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_EXPO_MODE)->SelectByText(choice, -1);
    // Load and Select are left out on purpose: Select would put the initial mode back over the
    // choice just made.
    rig.Run({new CmdExpoModeEnable, new CmdExpoModeShow}, CMD_SOURCE_CAP_INFO);
    QCOMPARE(rig.Visible(EDITOR_IDX_EXPO_TIME_FROM), schedule);
    QCOMPARE(rig.editor.Field(EDITOR_IDX_EXPO_TIME_FROM)->isEnabled(), schedule);
    QCOMPARE(rig.editor.Field(EDITOR_IDX_EXPO_TIME_TO)->isEnabled(), schedule);
}

void tst_CamAdvancedCmds::rotatePolicy_data()
{
    // The source is a plain int so that a row can hold 2, which the test treats as an unknown
    // source.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("policy");
    // The policy entries are in the order remove, stop. The test puts the box on index 1, "stop
    // recording", beforehand, so this row passes only if the command really moves it.
    QTest::newRow("default") << 0 << QString() << "remove old archives";
    QTest::newRow("saved stop") << 1 << "\"detailInfo\": {\"camRotOption\": 1}" << "stop recording";
    QTest::newRow("saved remove") << 1 << "\"detailInfo\": {\"camRotOption\": 0}" << "remove old archives";
    // The "name" text is not loaded. It just makes the camera column non-null, so the editor gets
    // a saved camera whose details lack the option.
    QTest::newRow("saved missing: no selection") << 1 << "\"name\": \"c\"" << QString();
    QTest::newRow("unknown source: unchanged") << 2 << "\"name\": \"c\"" << "stop recording";
}

void tst_CamAdvancedCmds::rotatePolicy()
{
    QFETCH(int, source);
    QFETCH(QString, camera);
    QFETCH(QString, policy);
    // The braces matter: with round ones, Rig rig(QString()) would be parsed as the declaration of
    // a function named rig.
    Rig rig{QString()};
    CamInfo cam;
    if (!camera.isNull()) {
        // The detail members sit in "detailInfo", which the fixture writes itself.
        const QString detail = camera.startsWith("\"detailInfo\"") ? camera.mid(15, camera.size() - 16) : QString();
        // The cut above drops the 15 characters of "detailInfo": { and the closing brace, 16 in
        // all. From "detailInfo": {"camRotOption": 1} it keeps "camRotOption": 1, which is the
        // form the fixture's detail argument needs.
        QVERIFY(SavedCameraFixture::Load(cam, QString(), detail));
        rig.editor.SetCamInfo(&cam);
    }
    auto *box = At<BorvComboBox>(rig.editor, EDITOR_IDX_ROTATE_OPTION);
    // A known start away from the default, so that "unchanged", "default" and "no selection" give
    // three different texts.
    box->setCurrentIndex(1);
    rig.Run({new CmdRotateSettingSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE(source))}, source);
    QCOMPARE(box->currentText(), policy);
    // The command may silence the box while it sets the index, but it must not leave it silenced,
    // or later choices by the user would go unnoticed.
    QVERIFY(!box->signalsBlocked());
}

void tst_CamAdvancedCmds::forceRestart_data()
{
    // The columns mix two sources: "schedule" to "minutes" come from the saved record, while
    // "panel" depends on the model's "forceRestartTime", where 0 hides it.
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<bool>("schedule");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("onDisconnect");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("panel");
    // Taken from the capability, both numbers read "0". This differs from the cleared state, which
    // is "1" day and "--" minutes.
    QTest::newRow("defaults") << "\"forceRestartTime\": 1" << QString() << false << "0" << false << "0" << true;
    QTest::newRow("every 7 days, after 5 minutes")
        << "\"forceRestartTime\": 3"
        << "\"restart_day\": 7, \"last_restart_time\": \"2026-11-30T02:30:00Z\", \"auto_restart_interval\": 5" << true
        << "7" << true << "5" << true;
    // A saved 0 means not set, so Select does not write it and the fields keep what Clear put
    // there.
    QTest::newRow("nothing saved keeps the cleared state")
        << "\"forceRestartTime\": 1" << "\"restart_day\": 0, \"auto_restart_interval\": 0" << false << "1" << false
        << "--" << true;
    // The saved 7 days still load and check the box, although the panel is hidden. The missing
    // interval leaves "--".
    QTest::newRow("model without forced restart: panel hidden")
        << "\"forceRestartTime\": 0" << "\"restart_day\": 7" << true << "7" << false << "--" << false;
}

void tst_CamAdvancedCmds::forceRestart()
{
    QFETCH(QString, cap);
    QFETCH(QString, camera);
    QFETCH(bool, schedule);
    QFETCH(QString, days);
    QFETCH(bool, onDisconnect);
    QFETCH(QString, minutes);
    QFETCH(bool, panel);
    Rig rig(cap, camera);
    auto *box = At<BorvCheckBox>(rig.editor, EDITOR_IDX_FORCE_RESTART_ENABLE);
    // Set up before the run, so that a signal escaping while the commands work would be counted.
    QSignalSpy toggled(box, &QCheckBox::toggled);
    const int source = camera.isNull() ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    rig.Run({new CmdForceRestartClear, new CmdForceRestartSelect, new CmdForceRestartShow}, source);
    // Blocked during the run, then posted once with the final state.
    QCOMPARE(toggled.count(), 0);
    // The posted signal needs the event loop, which QTRY_COMPARE keeps spinning while it waits.
    // One signal is expected even in the rows that end unchecked, so it is sent whether or not the
    // state changed, and listeners can bring the dependent fields up to date.
    QTRY_COMPARE(toggled.count(), 1);
    QCOMPARE(toggled.first().first().toBool(), schedule);
    QCOMPARE(box->isChecked(), schedule);
    QCOMPARE(At<BorvLineEdit>(rig.editor, EDITOR_IDX_FORCE_RESTART_DAYS)->text(), days);
    QCOMPARE(At<BorvCheckBox>(rig.editor, EDITOR_IDX_RESTART_ON_DISCONNECT)->isChecked(), onDisconnect);
    QCOMPARE(At<BorvLineEdit>(rig.editor, EDITOR_IDX_DISCONNECT_INTERVAL)->text(), minutes);
    // The minutes can be edited only while the restart on disconnect is checked, whatever text the
    // field holds.
    QCOMPARE(At<BorvLineEdit>(rig.editor, EDITOR_IDX_DISCONNECT_INTERVAL)->isEnabled(), onDisconnect);
    QVERIFY(rig.editor.Field(EDITOR_IDX_RESTART_NOW)->isEnabled());
    QCOMPARE(rig.Visible(EDITOR_IDX_FORCE_RESTART_GROUP), panel);
    if (camera.contains("last_restart_time")) {
        BorvHourMinPicker expected(nullptr);
        expected.ImportUtcDateTime(QDateTime(QDate(2026, 11, 30), QTime(2, 30), Qt::UTC));
        QCOMPARE(At<BorvHourMinPicker>(rig.editor, EDITOR_IDX_FORCE_RESTART_TIME)->Export(), expected.Export());
    }
}

void tst_CamAdvancedCmds::ptz_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QStringList>("streams");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("checked");

    // An entry that applies to stream 2 with mount types 0 and 1, which the rows match with the
    // wall and ceiling mounts but not the floor mount. The empty channel, fov and videoMode put no
    // limit on the camera: the test picks "1", "Wide" and "4:3", and the entry still applies.
    const QString entry = QStringLiteral(
        "\"ptzCapMap\": {\"basic\": 0, \"stream\": [{\"channel\": \"\", \"fov\": \"\", \"videoMode\": \"\", "
        "\"mountType\": \"0,1\", \"stmNo\": 2, \"value\": 1}]}");
    // The stream used by each of the three profiles. In "two" the balanced profile uses stream 2,
    // the one the entry names. In "none" no profile does.
    const QStringList two{"Stream 1", "Stream 2", "Stream 1"};
    const QStringList none{"Stream 1", "Stream 3", "Stream 1"};
    // Basic 1 decides alone: the floor mount and the unused stream 2 would both rule out the entry
    // of the other rows.
    QTest::newRow("basic map always shows")
        << "\"ptzCapMap\": {\"basic\": 1}" << "Floor mount" << none << "\"name\": \"c\"" << true << true;
    // The box is checked although hidden, because no flag is saved and the option is on by
    // default.
    QTest::newRow("basic 0, no entries: hidden") << "\"ptzCapMap\": {\"basic\": 0, \"stream\": []}" << "Ceiling mount"
                                                 << two << "\"name\": \"c\"" << false << true;
    QTest::newRow("entry, wall mount, stream 2 in use")
        << entry + ", \"streamCnt\": 3" << "Wall mount" << two << "\"name\": \"c\"" << true << true;
    QTest::newRow("entry, floor mount") << entry + ", \"streamCnt\": 3" << "Floor mount" << two << "\"name\": \"c\""
                                        << false << true;
    // The mount fits here, so the unused stream 2 is the only reason for hiding the option.
    QTest::newRow("entry, stream 2 unused") << entry + ", \"streamCnt\": 3" << "Ceiling mount" << none
                                            << "\"name\": \"c\"" << false << true;
    // The same streams as the row above, but without "streamCnt" the stream condition does not
    // apply and the mount alone is enough.
    QTest::newRow("entry, single-stream model ignores streams")
        << entry << "Ceiling mount" << none << "\"name\": \"c\"" << true << true;
    // The entry is copied first because replace changes the string it is called on and the shared
    // one is const.
    QTest::newRow("entry of value 0 never shows")
        << QString(entry).replace("\"value\": 1", "\"value\": 0") + ", \"streamCnt\": 3" << "Ceiling mount" << two
        << "\"name\": \"c\"" << false << true;
    QTest::newRow("saved flag off") << "\"ptzCapMap\": {\"basic\": 1}" << "Wall mount" << two
                                    << "\"detailInfo\": {\"enablePtzControl\": false}" << true << false;
}

void tst_CamAdvancedCmds::ptz()
{
    QFETCH(QString, cap);
    QFETCH(QString, mount);
    QFETCH(QStringList, streams);
    QFETCH(QString, camera);
    QFETCH(bool, shown);
    QFETCH(bool, checked);
    Rig rig(cap);
    CamInfo cam;
    // The same cut as in rotatePolicy: it peels off the 15 leading characters and the closing
    // brace. Rows with only a "name" give no detail, so the flag is missing from the record.
    const QString detail = camera.startsWith("\"detailInfo\"") ? camera.mid(15, camera.size() - 16) : QString();
    QVERIFY(SavedCameraFixture::Load(cam, QString(), detail));
    rig.editor.SetCamInfo(&cam);
    // The option is decided from what the page's boxes currently show, so they need their texts
    // before the run. The first item added to an empty combo box becomes its current one.
    rig.editor.Combo(EDITOR_IDX_MOUNT_TYPE)->addItem(mount);
    rig.editor.Combo(EDITOR_IDX_CHANNEL)->addItem("1");
    rig.editor.Combo(EDITOR_IDX_VIDEO_MODE)->addItem("4:3");
    rig.editor.Combo(EDITOR_IDX_FOV)->addItem("Wide");
    const CAMERA_EDITOR_IDX profiles[3] = {EDITOR_IDX_STREAM_HIGH_QUALITY, EDITOR_IDX_STREAM_BALANCED,
                                           EDITOR_IDX_STREAM_LOW_BANDWIDTH};
    for (int i = 0; i < 3; ++i)
        rig.editor.Combo(profiles[i])->addItem(streams[i]);
    rig.Run({new CmdPTZCapSettingsClear, new CmdPTZCapSettingsLoad, new CmdPTZCapSettingsSelect(CMD_SOURCE_CAM_INFO),
             new CmdPTZCapSettingsShow},
            CMD_SOURCE_CAM_INFO);
    QCOMPARE(rig.Visible(EDITOR_IDX_PTZ_CAP), shown);
    auto *box = At<BorvCheckBox>(rig.editor, EDITOR_IDX_PTZ_CAP);
    QCOMPARE(box->isChecked(), checked);
    // Selecting from the capability has to check the box again, which matters in the row where the
    // saved flag has just turned it off.
    rig.Run({new CmdPTZCapSettingsClear, new CmdPTZCapSettingsSelect(CMD_SOURCE_CAP_INFO)}, CMD_SOURCE_CAP_INFO);
    QVERIFY(box->isChecked());
    QVERIFY(!box->signalsBlocked());
}

void tst_CamAdvancedCmds::intercom_data()
{
    // An empty text in "current" means no selection. The doorbell box is expected disabled
    // whenever it was loaded, since these models have a single doorbell and there is nothing to
    // choose.
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("camera");  // null: from the capability
    QTest::addColumn<QStringList>("locks");
    QTest::addColumn<QStringList>("bells");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("current");  // lock, bell, button, pattern
    QTest::addColumn<QList<bool>>("enabled");  // lock, bell, button
    QTest::addColumn<QStringList>("texts");    // access duration, notify duration
    QTest::addColumn<bool>("notify");

    const QString cap = QStringLiteral("\"deviceType\": 128, \"relayPortList\": [1, 2], \"doorbellNum\": 1, "
                                       "\"DINum\": 2");
    // Without a saved camera the names are made up from the port numbers, and the exit button gets
    // an extra "[None]" in front, which is also its selection.
    QTest::newRow("from the capability")
        << cap << QString() << QStringList{"DO 1", "DO 2"} << QStringList{"Doorbell 1"}
        << QStringList{"[None]", "DI 1", "DI 2"} << QStringList{"DO 1", "Doorbell 1", "[None]", "Chime"}
        << QList<bool>{true, false, true} << QStringList{"7", "30"} << true;
    // "io_list" holds the inputs first and then the outputs: with "DINum" 2, Exit and Sensor are
    // inputs and Lock is the first output. The unnamed second output is left out. The saved
    // numbers count from 1 within their own group, so lock 1 is "Lock" and button 2 is "Sensor".
    // Pattern id 0 is "None".
    QTest::newRow("the camera's names, saved values")
        << cap
        << "\"DINum\": 2, \"DONum\": 2, \"io_list\": [{\"name\": \"Exit\"}, {\"name\": \"Sensor\"}, "
           "{\"name\": \"Lock\"}, {\"name\": \"\"}], \"door_lock\": 1, \"doorbell\": 1, \"rex_button\": 2, "
           "\"acs_duration\": 12, \"enable_calling_notify\": false, \"calling_notify_ado_src_id\": 0, "
           "\"calling_notify_duration\": 9"
        << QStringList{"Lock"} << QStringList{"Doorbell 1"} << QStringList{"Exit", "Sensor"}
        << QStringList{"Lock", "Doorbell 1", "Sensor", "None"} << QList<bool>{true, false, true}
        << QStringList{"12", "9"} << false;
    // None of the saved numbers has an entry: button 0 lies below the first input, lock 2 is
    // beyond the one output, and pattern 99 is not in the list. They select nothing instead of
    // falling back to the first entry. The durations, missing from the record, take their
    // defaults.
    QTest::newRow("saved rex 0 and a pattern gone select nothing")
        << cap
        << "\"DINum\": 1, \"DONum\": 1, \"io_list\": [{\"name\": \"Exit\"}, {\"name\": \"Lock\"}], "
           "\"rex_button\": 0, \"door_lock\": 2, \"calling_notify_ado_src_id\": 99"
        << QStringList{"Lock"} << QStringList{"Doorbell 1"} << QStringList{"Exit"}
        << QStringList{QString(), QString(), QString(), QString()} << QList<bool>{true, false, true}
        << QStringList{"7", "30"} << true;
    // The relay port must not be offered, because Load stops at a model without intercom. The
    // fields show what Clear leaves: 7 seconds of access, an empty notify duration, and boxes that
    // are still enabled.
    QTest::newRow("no intercom: left as cleared")
        << QStringLiteral("\"deviceType\": 1, \"relayPortList\": [1]") << QString() << QStringList() << QStringList()
        << QStringList() << QStringList{QString(), QString(), QString(), "None"} << QList<bool>{true, true, true}
        << QStringList{"7", ""} << true;
}

void tst_CamAdvancedCmds::intercom()
{
    QFETCH(QString, cap);
    QFETCH(QString, camera);
    QFETCH(QStringList, locks);
    QFETCH(QStringList, bells);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, current);
    QFETCH(QList<bool>, enabled);
    QFETCH(QStringList, texts);
    QFETCH(bool, notify);
    Rig rig(cap, camera);
    // The page's own pattern list.
    auto *pattern = At<BorvWidgetCombo>(rig.editor, EDITOR_IDX_CALLING_PATTERN);
    // The commands only select a pattern by its id, they don't fill this list, so both entries
    // must be in place before the run. Id 7 is the one picked in the row without a saved camera.
    pattern->AddWidget(WIDGET_ACTION_BUTTON, "None", 0);
    pattern->AddWidget(WIDGET_ACTION_BUTTON, "Chime", 7);
    auto *notifyBox = At<BorvCheckBox>(rig.editor, EDITOR_IDX_CALLING_NOTIFY);
    QSignalSpy toggled(notifyBox, &QCheckBox::toggled);
    const int source = camera.isNull() ? CMD_SOURCE_CAP_INFO : CMD_SOURCE_CAM_INFO;
    rig.Run({new CmdIntercomClear, new CmdIntercomLoad, new CmdIntercomSelect, new CmdIntercomEnable}, source);
    auto *lock = At<BorvComboBox>(rig.editor, EDITOR_IDX_DOOR_LOCK);
    auto *bell = At<BorvComboBox>(rig.editor, EDITOR_IDX_DOORBELL);
    auto *button = At<BorvComboBox>(rig.editor, EDITOR_IDX_REX_BUTTON);
    QCOMPARE(Items(lock), locks);
    QCOMPARE(Items(bell), bells);
    QCOMPARE(Items(button), buttons);
    QCOMPARE((QStringList{lock->currentText(), bell->currentText(), button->currentText(), Current(pattern)}),
             current);
    QCOMPARE((QList<bool>{lock->isEnabled(), bell->isEnabled(), button->isEnabled()}), enabled);
    QCOMPARE((QStringList{At<BorvLineEdit>(rig.editor, EDITOR_IDX_ACCESS_DURATION)->text(),
                          At<BorvLineEdit>(rig.editor, EDITOR_IDX_CALLING_DURATION)->text()}),
             texts);
    QCOMPARE(notifyBox->isChecked(), notify);
    // Locks are listed only for a model with intercom, and only then is the posted toggle
    // expected. It comes through the event loop after the run, once, with the final state.
    if (!locks.isEmpty()) {
        QTRY_COMPARE(toggled.count(), 1);
        QCOMPARE(toggled.first().first().toBool(), notify);
    }
    // The item carries the port number counted from 1, not its row 0, and that number is what
    // "door_lock" is matched against.
    if (!camera.isNull() && lock->count() == 1)
        QCOMPARE(lock->itemData(0).toInt(), 1);
}

void tst_CamAdvancedCmds::speakers_data()
{
    // "pairedId" is looked up among the speakers of "ownerCrvId": by "id" for the host, server 0,
    // and by "idOnRecServer" for a recording server.
    QTest::addColumn<bool>("appEnabled");
    QTest::addColumn<int>("ownerCrvId");
    QTest::addColumn<int>("pairedId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<QString>("tip");

    const QString appTip = QStringLiteral(
        "<a>The IP Speaker application has been disabled. If you want to use this function, please enable the IP "
        "Speaker application in Application Center.</a>");
    const QString speakerTip = QStringLiteral(
        "<a>This speaker has been disabled. You can enable the speaker in the IP Speaker application.</a>");
    // Hall (id 2) is expected ahead of Gate (id 3), although the document lists Gate first.
    QTest::newRow("host speakers, paired Hall") << true << 0 << 2 << QStringList{"Hall", "Gate"} << "Hall" << true
                                                << false << QString();
    // Gate has status 1, which is what brings up the icon with the speaker's own hint. It stays
    // selected and the box stays usable.
    QTest::newRow("paired speaker disabled") << true << 0 << 3 << QStringList{"Hall", "Gate"} << "Gate" << true << true
                                             << speakerTip;
    // Yard has id 9 in the list but 41 on its own server, and the camera stores 41. A lookup by
    // "id" would find nothing here.
    QTest::newRow("recording server's speaker by its id there")
        << true << 5 << 41 << QStringList{"Yard"} << "Yard" << true << false << QString();
    // A paired speaker that no longer exists leaves the box without a selection but enabled, so
    // another can be picked. The icon is for disabled speakers and stays hidden.
    QTest::newRow("paired speaker gone") << true << 0 << 77 << QStringList{"Hall", "Gate"} << QString() << true
                                         << false << QString();
    // The names are still listed, but the selection is dropped and the box disabled. Hall itself
    // is in order, so the hint is about the application.
    QTest::newRow("app disabled") << false << 0 << 2 << QStringList{"Hall", "Gate"} << QString() << false << true
                                  << appTip;
}

void tst_CamAdvancedCmds::speakers()
{
    QFETCH(bool, appEnabled);
    QFETCH(int, ownerCrvId);
    QFETCH(int, pairedId);
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, iconShown);
    QFETCH(QString, tip);
    // Dock belongs to server 6 and has "idOnRecServer" 2, the same number as Hall's id. It must
    // not appear in any row, which shows that the list is narrowed by server and not by number
    // alone.
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(
        TestSupport::ParseJsonOk(R"({"ipSpeakers": [
            {"id": 3, "name": "Gate", "ownerCrvId": 0, "status": 1},
            {"id": 2, "name": "Hall", "ownerCrvId": 0, "status": 0},
            {"id": 9, "name": "Yard", "ownerCrvId": 5, "idOnRecServer": 41, "status": 2},
            {"id": 10, "name": "Dock", "ownerCrvId": 6, "idOnRecServer": 2, "status": 0}]})"),
        true);
    GlobalStore::GetAppsStatus()->UpdateAppStatus(TestSupport::ParseJsonOk(
        QStringLiteral("{\"appsStatus\": {\"IPSpeaker\": %1}}").arg(appEnabled ? "true" : "false")));
    // Confirms that the name "IPSpeaker" reached the right application type through the link set
    // in initTestCase. Otherwise the rows would test the wrong state.
    QCOMPARE(GlobalStore::GetAppsStatus()->IsAppEnabled(APP_IP_SPEAKER), appEnabled);
    Rig rig(QString(), QStringLiteral("\"ownerCrvId\": %1, \"pairedSpeakerEnabled\": true, \"pairedSpeakerId\": %2")
                           .arg(ownerCrvId)
                           .arg(pairedId));
    rig.editor.show();
    rig.Run({new CmdSpeakerAudioClear, new CmdSpeakerAudioLoad}, CMD_SOURCE_CAM_INFO);
    auto *box = At<BorvComboBox>(rig.editor, EDITOR_IDX_PAIRED_SPEAKER);
    auto *icon = At<BorvInfoIcon>(rig.editor, EDITOR_IDX_PAIRED_SPEAKER_STATUS);
    QVERIFY(At<BorvCheckBox>(rig.editor, EDITOR_IDX_PAIRED_SPEAKER_ENABLE)->isChecked());
    QCOMPARE(Items(box), names);
    QCOMPARE(box->currentText(), current);
    QCOMPARE(box->isEnabled(), boxEnabled);
    // isVisibleTo answers for the icon relative to the editor, so the result does not hang on
    // whether the window itself is on screen.
    QCOMPARE(icon->isVisibleTo(&rig.editor), iconShown);
    QCOMPARE(icon->toolTip(), tip);
    // Selecting the saved speaker is not a change by the user. Rows without a selection are left
    // out, because their dirty state is not fixed here.
    if (!current.isEmpty())
        QVERIFY(!box->IsDirty());
    // The icon of each speaker follows its status.
    for (int i = 0; i < box->count(); ++i)
        QVERIFY(!box->itemIcon(i).isNull() || SpeakerUtils::GetSpeakerTreeIconPath(0).isEmpty());
    // Unpaired: the icon hides even while the application is disabled.
    At<BorvCheckBox>(rig.editor, EDITOR_IDX_PAIRED_SPEAKER_ENABLE)->setChecked(false);
    // A second record swapped in on the same editor, so the icon starts out as the row left it and
    // has to be hidden by the new run.
    CamInfo unpaired;
    QVERIFY(SavedCameraFixture::Load(unpaired, QStringLiteral("\"pairedSpeakerEnabled\": false")));
    rig.editor.SetCamInfo(&unpaired);
    rig.Run({new CmdSpeakerAudioClear, new CmdSpeakerAudioLoad}, CMD_SOURCE_CAM_INFO);
    QVERIFY(!icon->isVisibleTo(&rig.editor));
    // The status is global and outlasts this row's rig. The null value passed here holds no
    // "appsStatus" at all, and the next row writes its own before reading.
    GlobalStore::GetAppsStatus()->UpdateAppStatus(Json::Value());
}

void tst_CamAdvancedCmds::ioModule_data()
{
    // "mask" has one bit for each input of the module in list order, and "buttonText" is the
    // summary on the menu's button. That summary is "All Ports" both with all ports checked and
    // with no ports at all.
    QTest::addColumn<bool>("modules");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("moduleBoxEnabled");
    QTest::addColumn<QString>("buttonText");
    QTest::newRow("no module known") << false << "\"extDIDev\": 3" << false << QString() << QStringList() << 0 << false
                                     << "All Ports";
    // 5 is 1 + 4, bits 0 and 2, so the first and third inputs are checked and their names are
    // joined with a comma on the button.
    QTest::newRow("saved module 7, ports 1 and 3")
        << true << "\"extDIDev\": 7, \"blEnableExtDI\": true, \"extDIPorts\": 5" << true << "South"
        << QStringList{"In A", "In B", "In C"} << 5 << true << "In A,In C";
    // Module 5 is not in the list, so the first module stands in. The saved enabling and mask
    // belonged to the lost module and are dropped: the box is off, and both ports are checked, 1 +
    // 2 = 3.
    QTest::newRow("saved module gone: first module, off, every port")
        << true << "\"extDIDev\": 5, \"blEnableExtDI\": true, \"extDIPorts\": 1" << false << "North"
        << QStringList{"DI 1", "DI 2"} << 3 << false << "All Ports";
}

void tst_CamAdvancedCmds::ioModule()
{
    QFETCH(bool, modules);
    QFETCH(QString, camera);
    QFETCH(bool, enabled);
    QFETCH(QString, module);
    QFETCH(QStringList, ports);
    QFETCH(int, mask);
    QFETCH(bool, moduleBoxEnabled);
    QFETCH(QString, buttonText);
    Rig rig(QString(), camera);
    IOModuleCap cap;
    LoadModules(cap, modules);
    rig.editor.SetIOModuleCap(&cap);
    rig.Run({new CmdIOModuleLoad}, CMD_SOURCE_CAM_INFO);
    auto *check = At<BorvCheckBox>(rig.editor, EDITOR_IDX_EXT_DI_ENABLE);
    auto *box = At<BorvComboBox>(rig.editor, EDITOR_IDX_EXT_DI_DEVICE);
    auto *menu = At<ExtDIPortMenu>(rig.editor, EDITOR_IDX_EXT_DI_PORTS);
    QCOMPARE(check->isChecked(), enabled);
    // The check box depends only on there being a module at all, while the module box and the port
    // menu also need it to be checked.
    QCOMPARE(check->isEnabled(), modules);
    QCOMPARE(box->currentText(), module);
    QCOMPARE(menu->GetPortNames(), ports);
    QCOMPARE(menu->Export(), mask);
    QCOMPARE(box->isEnabled(), moduleBoxEnabled);
    QCOMPARE(menu->GetTriggerButton()->isEnabled(), moduleBoxEnabled);
    QCOMPARE(menu->GetTriggerButton()->text(), buttonText);
    // Loading commits what it shows, even where it had to fall back to another module. Only a
    // later change by the user should count as one.
    QVERIFY(!check->IsDirty() && !box->IsDirty() && !menu->IsDirty());
    // Without modules there is no other one to pick, so the second half does not apply.
    if (!modules)
        return;
    // Another module picked: its ports, every one checked.
    box->SelectByData(module == "North" ? 7 : 3, -1);
    rig.Run({new CmdIOModuleSelect}, CMD_SOURCE_CAM_INFO);
    QCOMPARE(menu->GetPortNames().size(), module == "North" ? 3 : 2);
    // The new mask covers the new module's inputs and keeps nothing of the old one: South has
    // three, 1 + 2 + 4 = 7, and North has two, 1 + 2 = 3. In the row with saved mask 5, a leftover
    // mask would show here.
    QCOMPARE(menu->Export(), module == "North" ? 7 : 3);
    QCOMPARE(menu->GetTriggerButton()->text(), QStringLiteral("All Ports"));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below it
// because the test class, with its Q_OBJECT, is defined in a source file and not in a header.
QTEST_MAIN(tst_CamAdvancedCmds)
#include "tst_CamAdvancedCmds.moc"
