// The recording, schedule and live view commands on the test editor: the archive section (share
// order, defaults and saved values by editor kind, the folder and prefix switches with their
// revert), the recording switches, the record interval and the pre- and post-recording times with
// their ranges by server memory and codec, the recording profiles, the schedule grid and the
// detection and digital-input menus shaped by capabilities, the multicast proposals and saved
// values, the live view sources and profiles, the dynamic stream settings and buffering.
#include <QtTest>

#include <QRadioButton>
#include <QRandomGenerator>

#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/command/CmdLiveviewAdvance.h"
#include "apps/camera/command/CmdLiveviewSource.h"
#include "apps/camera/command/CmdLvAdvBufSetting.h"
#include "apps/camera/command/CmdMulticast.h"
#include "apps/camera/command/CmdOtherRecord.h"
#include "apps/camera/command/CmdPostrecordTime.h"
#include "apps/camera/command/CmdPrerecordTime.h"
#include "apps/camera/command/CmdRecordArchive.h"
#include "apps/camera/command/CmdRecordInterval.h"
#include "apps/camera/command/CmdRecording.h"
#include "apps/camera/command/CmdScheduleDetection.h"
#include "apps/camera/command/CmdScheduleDigitalInput.h"
#include "apps/camera/command/CmdSchedulePicker.h"
#include "apps/camera/command/CmdScheduleRecord.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/camera/record/CamScheduleDayOrder.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "apps/testsupport/ScheduleMenuProbe.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace tst_CamRecordLiveCmds_ {

// The source selects where the Select commands read from. The data tables write it as a number: 0
// for the model's defaults, 1 for the saved camera.
CamEditCmdParams Params(int source, int editorType = CAM_EDITOR_EDIT)
{
    CamEditCmdParams params;
    params.editorType = editorType;
    params.capSource = source;
    return params;
}

// Builds a model capability from JSON members without a server: the text is wrapped as the single
// entry of "camCap", handed over as preloaded, and then parsed. Vendor and model must be the same
// "V" and "M" in the preload and in the parameters.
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

// The share lists as the server answers "ListRecShare".
void LoadShares(ShareFolderInfo &shares, const QStringList &names)
{
    QString list;
    for (const QString &name : names) {
        if (!list.isEmpty())
            list += QLatin1Char(',');
        // QString::arg() replaces both places marked %1, so "beta" becomes the share "beta" with
        // the path "/volume1/beta". Tests that expect a share path rely on this pattern.
        list += QStringLiteral(R"({"shareName":"%1","sharePath":"/volume1/%1","shareVolume":"volume1"})")
                    .arg(name);
    }
    // Calls the reply handler directly with a successful answer, so the shares are there when the
    // function returns and no event loop is needed.
    shares.RequestShareFolderDone(
        true,
        TestSupport::ParseJsonOk(
            QStringLiteral(R"({"total":%1,"sharelist":[%2]})").arg(names.size()).arg(list)),
        Json::Value(), {});
}

// The items in display order, whichever is current, so that a test can compare a whole list at
// once.
QStringList Texts(BorvComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The test editor records the requests to show or hide a field. The last one for the index wins,
// as it would on screen. An index that was not requested also returns false, so pass "seen" where
// hidden and untouched must be told apart.
bool LastVisibility(FakeCameraEdit &editor, CAMERA_EDITOR_IDX index, bool *seen = nullptr)
{
    bool visible = false;
    bool found = false;
    for (const auto &request : editor.VisibilityRequests()) {
        if (request.first == index) {
            visible = request.second;
            found = true;
        }
    }
    if (seen)
        *seen = found;
    return visible;
}

// One day of the schedule grid: 48 cells with the same value. It is the counterpart of RowJson(),
// used to compare what the grid exports.
QList<int> Row(int value)
{
    return QVector<int>(48, value).toList();
}

// 48 cells of one value, comma-separated.
QString RowJson(int value)
{
    QStringList cells;
    for (int i = 0; i < 48; ++i)
        cells << QString::number(value);
    return QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A camera fixture: one editor with a saved camera and a model capability.
struct Fixture
{
    // Declared first because the capability below takes the editor's address on construction.
    // Members are destroyed in reverse order, so the editor also outlives it.
    FakeCameraEdit editor;
    UpnpCapInfo cap{&editor};
    CamInfo camera;

    // Takes up to three JSON fragments: model, camera and camera details. An empty model fragment
    // gives the plain model "V"/"M". With details but no camera fragment, a minimal camera named
    // "C" is used.
    bool Load(const QString &capMembers, const QString &cameraMembers,
              const QString &detailMembers = QString())
    {
        LoadCap(cap, capMembers.isEmpty() ? QStringLiteral(R"("vendor":"V","model":"M")") : capMembers);
        editor.SetCapInfo(&cap);
        // A null string is meant here, not an empty one. With both fragments null the editor gets
        // no saved camera at all, while a fragment of "" still attaches one.
        if (cameraMembers.isNull() && detailMembers.isNull())
            return true;
        editor.SetCamInfo(&camera);
        return SavedCameraFixture::Load(
            camera, cameraMembers.isNull() ? QStringLiteral(R"("name":"C")") : cameraMembers, detailMembers);
    }
    // Runs the commands as one batch. Without explicit parameters they act as in editing a saved
    // camera, so tests of the model's defaults or of adding have to pass their own.
    void Run(const QList<AbstractCamEditCmd *> &cmds,
             const CamEditCmdParams &params = Params(CMD_SOURCE_CAM_INFO))
    {
        editor.RunCommands(cmds, params);
    }
};

}  // namespace tst_CamRecordLiveCmds_

using namespace tst_CamRecordLiveCmds_;

class tst_CamRecordLiveCmds : public QObject
{
    Q_OBJECT

private slots:
    // No simulator is started for this class: capability, camera and shares are built from JSON in
    // memory, so the tests run without waiting for answers.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void triples();
    void shareFolderOrder_data();
    void shareFolderOrder();
    void archiveSelect_data();
    void archiveSelect();
    void folderAndPrefixSwitches();
    void archiveRowsInBatchAdd();
    void recordingSwitches_data();
    void recordingSwitches();
    void recordInterval_data();
    void recordInterval();
    void timeRanges_data();
    void timeRanges();
    void timeReloadAfterCodecChange();
    void profiles_data();
    void profiles();
    void schedulePicker();
    void scheduleDayOrder();
    void detectionMenus_data();
    void detectionMenus();
    void detectionSelect();
    void digitalInputs_data();
    void digitalInputs();
    void externalInputSwitch();
    void multicastProposals();
    void multicastSaved_data();
    void multicastSaved();
    void multicastEnable_data();
    void multicastEnable();
    void multicastShow_data();
    void multicastShow();
    void liveviewSources_data();
    void liveviewSources();
    void liveviewSourceGroup();
    void liveviewProfiles_data();
    void liveviewProfiles();
    void dynamicStreamSelect_data();
    void dynamicStreamSelect();
    void dynamicStreamEnableKeepsDuration();
    void dynamicStreamEvents_data();
    void dynamicStreamEvents();
    void buffering_data();
    void buffering();
};

// Each command must have its triple in the list that HasListedTriple() consults. The commands are
// created and checked but not run, so the test deletes them itself. A new recording or live view
// command belongs in this list too.
void tst_CamRecordLiveCmds::triples()
{
    const QList<AbstractCamEditCmd *> cmds{new CmdRecordArchiveClear,
                                           new CmdRecordArchiveSelect,
                                           new CmdRecordArchiveEnable,
                                           new CmdRecordArchiveShow,
                                           new CmdRecordFolderEnable,
                                           new CmdRecordPrefixEnable,
                                           new CmdRecordingSelect,
                                           new CmdRecordIntervalClear,
                                           new CmdRecordIntervalLoad,
                                           new CmdRecordIntervalSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdRecordIntervalReload,
                                           new CmdRecordIntervalShow,
                                           new CmdPrerecordTimeClear,
                                           new CmdPrerecordTimeLoad,
                                           new CmdPrerecordTimeSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdPreRecordTimeReload,
                                           new CmdPostrecordTimeClear,
                                           new CmdPostrecordTimeLoad,
                                           new CmdPostrecordTimeSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdPostRecordTimeReload,
                                           new CmdOtherRecordSelect,
                                           new CmdScheduleRecordSelect,
                                           new CmdSchedulePickerSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdScheduleDetectionLoad,
                                           new CmdScheduleDetectionSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdScheduleDigitalInputLoad,
                                           new CmdScheduleDigitalInputSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdScheduleDigitalInputEnable,
                                           new CmdScheduleExtDIChanged,
                                           new CmdMulticastSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdMulticastEnable,
                                           new CmdMulticastShow,
                                           new CmdLiveviewSourceClear,
                                           new CmdLiveviewSourceLoad,
                                           new CmdLiveviewSourceSelect,
                                           new CmdLiveviewSourceShow,
                                           new CmdLiveviewProfileSelect,
                                           new CmdLiveviewAdvanceLoad,
                                           new CmdLiveviewAdvanceSelect,
                                           new CmdLiveviewAdvanceEnable,
                                           new CmdLvAdvBufSettingClear,
                                           new CmdLvAdvBufSettingSelect,
                                           new CmdLvAdvBufSettingShow};
    for (AbstractCamEditCmd *cmd : cmds) {
        // The class name is the failure text, since the loop would otherwise not tell which
        // command lacks its triple.
        QVERIFY2(HasListedTriple(*cmd), cmd->metaObject()->className());
        delete cmd;
    }
}

// ---- Archive ---------------------------------------------------------------------------------

void tst_CamRecordLiveCmds::shareFolderOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("order");
    // The names are compared with case, so capitals come before small letters: "Beta" is listed
    // before "alpha". "wardex" is taken out of that order and put first.
    QTest::newRow("wardex first, then by name with case")
        << QStringList{"alpha", "wardex", "Beta"} << QStringList{"wardex", "Beta", "alpha"};
    // The default share is matched with exact case. "Wardex" is an ordinary share and keeps its
    // place in the name order, before "b".
    QTest::newRow("another case is not the default")
        << QStringList{"Wardex", "wardex", "b"} << QStringList{"wardex", "Wardex", "b"};
    // Without a default share the plain name order remains, and its first entry becomes the
    // current share.
    QTest::newRow("no default share") << QStringList{"z", "m", "a"} << QStringList{"a", "m", "z"};
}

// Runs the archive commands as for adding a camera and reads the order from the storage box. The
// saved camera plays no part, because the source is the model's defaults.
void tst_CamRecordLiveCmds::shareFolderOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, order);
    Fixture f;
    QVERIFY(f.Load(QString(), R"("name":"Cam")"));
    ShareFolderInfo shares;
    LoadShares(shares, names);
    f.editor.SetShareFolderInfo(&shares);
    f.editor.Line(EDITOR_IDX_NAME)->setText("Cam");
    f.Run({new CmdRecordArchiveClear, new CmdRecordArchiveSelect},
          Params(CMD_SOURCE_CAP_INFO, CAM_EDITOR_ADD));
    BorvComboBox *box = f.editor.Combo(EDITOR_IDX_RECORD_STORAGE);
    QStringList paths;
    // The item data is the share's path. Its last section is the share name, so "/volume1/Beta" is
    // compared as "Beta".
    for (int i = 0; i < box->count(); ++i)
        paths << box->itemData(i).toString().section(QLatin1Char('/'), -1);
    QCOMPARE(paths, order);
    // With nothing saved to restore, the first share of the sorted list is current, and the label
    // beside the box shows its full path.
    QCOMPARE(f.editor.As<BorvElideLabel>(EDITOR_IDX_RECORD_STORAGE_INFO)->GetCompleteText(),
             QStringLiteral("/volume1/") + order.first());
}

void tst_CamRecordLiveCmds::archiveSelect_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("daysChecked");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("sizeChecked");
    QTest::addColumn<QString>("sharePath");
    // The user's rotation before the run: "7" days checked, "99" GB unchecked.
    QTest::newRow("adding: the model's defaults") << 0 << int(CAM_EDITOR_ADD) << "Cam"
                                                  << "30" << false << "10" << true << "/volume1/wardex";
    // The same source while editing behaves differently: the rotation the user entered stays, 7
    // days checked and 99 GB unchecked, and just the share returns to the default.
    QTest::newRow("editing, model defaults: the rotation kept")
        << 0 << int(CAM_EDITOR_EDIT) << "Cam"
        << "7" << true << "99" << false << "/volume1/wardex";
    // The saved camera gives a day limit of 14 and no size limit value. The missing number appears
    // as "-1" with its box unchecked.
    QTest::newRow("saved camera") << 1 << int(CAM_EDITOR_EDIT) << "Archive A"
                                  << "14" << true << "-1" << false << "/volume1/beta";
}

// Puts known rotation values into the editor, runs the archive commands and compares the fields
// with the row. The editor kind matters as well as the source: with source 0, adding and editing
// give different results.
void tst_CamRecordLiveCmds::archiveSelect()
{
    QFETCH(int, source);
    QFETCH(int, editorType);
    QFETCH(QString, folder);
    QFETCH(QString, days);
    QFETCH(bool, daysChecked);
    QFETCH(QString, size);
    QFETCH(bool, sizeChecked);
    QFETCH(QString, sharePath);
    Fixture f;
    QVERIFY(
        f.Load(QString(), R"("name":"Cam")",
               R"("camIsSetRecFolder":true,"camFolder":"Archive A","camIsSetEvtPrefix":false,"camPrefix":"P",
                      "camIsRotByDate":true,"camRotByDate":14,"camIsRotBySpace":false,
                      "camRecSharePath":"/volume1/beta")"));
    ShareFolderInfo shares;
    LoadShares(shares, {"beta", "wardex"});
    f.editor.SetShareFolderInfo(&shares);
    f.editor.Line(EDITOR_IDX_NAME)->setText("Cam");
    // The values stand for what the user has entered before the commands run. They have to be set
    // first, or the row that expects them to be kept would prove nothing.
    f.editor.As<BorvCheckBox>(EDITOR_IDX_KEEP_DAYS_ENABLE)->setChecked(true);
    f.editor.Line(EDITOR_IDX_KEEP_DAYS)->setText("7");
    f.editor.Line(EDITOR_IDX_KEEP_SIZE)->setText("99");
    // Select sets the check boxes and the Enable commands derive the state of the entry fields
    // from them, so the Enable commands have to come after it in the batch.
    f.Run({new CmdRecordArchiveClear, new CmdRecordArchiveSelect, new CmdRecordArchiveEnable,
           new CmdRecordFolderEnable, new CmdRecordPrefixEnable},
          Params(source, editorType));
    // Only the saved camera has "camIsSetRecFolder" set. With the model's defaults the field is
    // disabled and shows the hint text instead of a folder, which is why the row's folder is
    // compared just for source 1.
    QCOMPARE(f.editor.Line(EDITOR_IDX_RECORD_FOLDER)->isEnabled(), source == 1);
    QCOMPARE(f.editor.Line(EDITOR_IDX_RECORD_FOLDER)->text(),
             source == 1 ? folder : QStringLiteral("Same as the camera's name"));
    QCOMPARE(f.editor.Line(EDITOR_IDX_KEEP_DAYS)->text(), days);
    QCOMPARE(f.editor.As<BorvCheckBox>(EDITOR_IDX_KEEP_DAYS_ENABLE)->isChecked(), daysChecked);
    QCOMPARE(f.editor.Line(EDITOR_IDX_KEEP_DAYS)->isEnabled(), daysChecked);
    QCOMPARE(f.editor.Line(EDITOR_IDX_KEEP_SIZE)->text(), size);
    QCOMPARE(f.editor.As<BorvCheckBox>(EDITOR_IDX_KEEP_SIZE_ENABLE)->isChecked(), sizeChecked);
    QCOMPARE(f.editor.Line(EDITOR_IDX_KEEP_SIZE)->isEnabled(), sizeChecked);
    QCOMPARE(f.editor.Combo(EDITOR_IDX_RECORD_STORAGE)->currentData().toString(), sharePath);
}

// Follows one editor through a series of switch changes. The steps build on each other: the folder
// is customized in the saved camera and the prefix is not, and the two must react differently when
// switched on.
void tst_CamRecordLiveCmds::folderAndPrefixSwitches()
{
    Fixture f;
    // The prefix has a saved text although its switch is off. That text must not be shown: the
    // field starts with the hint, and switching it on later gives the camera name.
    QVERIFY(f.Load(QString(), R"("name":"Cam")",
                   R"("camIsSetRecFolder":true,"camFolder":"Saved folder","camIsSetEvtPrefix":false,
                      "camPrefix":"Saved prefix","camRecSharePath":"/nowhere")"));
    ShareFolderInfo shares;
    LoadShares(shares, {"wardex"});
    f.editor.SetShareFolderInfo(&shares);
    f.editor.Line(EDITOR_IDX_NAME)->setText("Cam");
    f.Run({new CmdRecordArchiveClear, new CmdRecordArchiveSelect, new CmdRecordFolderEnable,
           new CmdRecordPrefixEnable});
    BorvLineEdit *folder = f.editor.Line(EDITOR_IDX_RECORD_FOLDER);
    BorvLineEdit *prefix = f.editor.Line(EDITOR_IDX_RECORD_PREFIX);
    auto *folderSwitch = f.editor.As<BorvCheckBox>(EDITOR_IDX_RECORD_FOLDER_ENABLE);
    auto *prefixSwitch = f.editor.As<BorvCheckBox>(EDITOR_IDX_RECORD_PREFIX_ENABLE);
    QCOMPARE(folder->text(), QStringLiteral("Saved folder"));
    QCOMPARE(prefix->text(), QStringLiteral("Same as the camera's name"));
    // A share path no share has: no current share, no path shown.
    QCOMPARE(f.editor.Combo(EDITOR_IDX_RECORD_STORAGE)->currentIndex(), -1);
    QCOMPARE(f.editor.As<BorvElideLabel>(EDITOR_IDX_RECORD_STORAGE_INFO)->GetCompleteText(), QString());

    // Off and on again: the saved folder comes back, not the camera name.
    folderSwitch->setChecked(false);
    f.Run({new CmdRecordFolderEnable});
    QCOMPARE(folder->text(), QStringLiteral("Same as the camera's name"));
    QVERIFY(!folder->isEnabled());
    folderSwitch->setChecked(true);
    f.Run({new CmdRecordFolderEnable});
    QCOMPARE(folder->text(), QStringLiteral("Saved folder"));
    // The prefix was not customized: switched on it takes the camera name.
    prefixSwitch->setChecked(true);
    f.Run({new CmdRecordPrefixEnable});
    QCOMPARE(prefix->text(), QStringLiteral("Cam"));
    QVERIFY(prefix->isEnabled());
    // From the model's defaults the switch gives the camera name.
    folderSwitch->setChecked(true);
    f.editor.Line(EDITOR_IDX_NAME)->setText("Other");
    // The saved folder is still loaded, but the source now says model defaults. The command must
    // then take the name in the editor, "Other", and not the saved text.
    f.Run({new CmdRecordFolderEnable}, Params(CMD_SOURCE_CAP_INFO));
    QCOMPARE(folder->text(), QStringLiteral("Other"));
}

// Row visibility depends on the editor kind. Adding several cameras hides folder, prefix and the
// space estimate; editing shows folder and estimate; adding one camera hides the estimate as well.
void tst_CamRecordLiveCmds::archiveRowsInBatchAdd()
{
    Fixture f;
    QVERIFY(f.Load(QString(), QString()));
    f.Run({new CmdRecordArchiveShow, new CmdRecordIntervalShow},
          Params(CMD_SOURCE_CAP_INFO, CAM_EDITOR_BATCH_ADD));
    QVERIFY(!LastVisibility(f.editor, EDITOR_IDX_RECORD_FOLDER));
    QVERIFY(!LastVisibility(f.editor, EDITOR_IDX_RECORD_PREFIX));
    QVERIFY(!LastVisibility(f.editor, EDITOR_IDX_ESTIMATE_SPACE));
    // Run on the same editor as before. The earlier requests stay recorded, so LastVisibility()
    // has to pick the newest one for these checks to mean anything.
    f.Run({new CmdRecordArchiveShow, new CmdRecordIntervalShow},
          Params(CMD_SOURCE_CAP_INFO, CAM_EDITOR_EDIT));
    QVERIFY(LastVisibility(f.editor, EDITOR_IDX_RECORD_FOLDER));
    QVERIFY(LastVisibility(f.editor, EDITOR_IDX_ESTIMATE_SPACE));
    f.Run({new CmdRecordIntervalShow}, Params(CMD_SOURCE_CAP_INFO, CAM_EDITOR_ADD));
    QVERIFY(!LastVisibility(f.editor, EDITOR_IDX_ESTIMATE_SPACE));
}

void tst_CamRecordLiveCmds::recordingSwitches_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("disable");
    QTest::addColumn<bool>("mute");
    QTest::newRow("model defaults") << 0 << false << false;
    QTest::newRow("saved camera") << 1 << true << true;
}

// Restores the two recording switches from the chosen source. In the saved JSON both are true, so
// the default row also shows that saved values are ignored.
void tst_CamRecordLiveCmds::recordingSwitches()
{
    QFETCH(int, source);
    QFETCH(bool, disable);
    QFETCH(bool, mute);
    Fixture f;
    QVERIFY(f.Load(QString(), R"("blDisableRec":true,"blAudioDisableRec":true)"));
    // Both boxes start checked. The row with the model's defaults expects them unchecked, so it
    // would fail if the command left them alone.
    f.editor.As<BorvCheckBox>(EDITOR_IDX_DISABLE_RECORDING)->setChecked(true);
    f.editor.As<BorvCheckBox>(EDITOR_IDX_MUTE_AUDIO)->setChecked(true);
    f.Run({new CmdRecordingSelect}, Params(source));
    QCOMPARE(f.editor.As<BorvCheckBox>(EDITOR_IDX_DISABLE_RECORDING)->isChecked(), disable);
    QCOMPARE(f.editor.As<BorvCheckBox>(EDITOR_IDX_MUTE_AUDIO)->isChecked(), mute);
}

// ---- Recording times -------------------------------------------------------------------------

void tst_CamRecordLiveCmds::recordInterval_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("current");
    // The saved interval is 60 but the source is the model's defaults, so the result must be 30.
    QTest::newRow("model default") << 0 << "60"
                                   << "30";
    QTest::newRow("saved interval in the list") << 1 << "60"
                                                << "60";
    // 45 is not among the twelve offered intervals. The box is then left without a current item
    // instead of moving to a neighbour, and the journal names the value.
    QTest::newRow("saved interval not in the list") << 1 << "45"
                                                    << "";
}

// Fills the interval box and selects from the row's source, then runs the reload, which has to
// work from the box's own state.
void tst_CamRecordLiveCmds::recordInterval()
{
    QFETCH(int, source);
    QFETCH(QString, saved);
    QFETCH(QString, current);
    Fixture f;
    QVERIFY(f.Load(QString(), QString(), QStringLiteral(R"("camRecTime":%1)").arg(saved)));
    JournalCapture journal;
    f.Run({new CmdRecordIntervalClear, new CmdRecordIntervalLoad,
           new CmdRecordIntervalSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source))});
    BorvComboBox *box = f.editor.Combo(EDITOR_IDX_RECORD_INTERVAL);
    QCOMPARE(Texts(box),
             (QStringList{"1", "5", "10", "20", "30", "40", "50", "60", "90", "120", "180", "240"}));
    QCOMPARE(box->currentText(), current);
    // The message must appear in the row without a current item and must be absent from the
    // others, so one comparison covers both directions.
    QCOMPARE(journal.Contains("record interval from cam info '45' is not in record interval combo box"),
             current.isEmpty());
    // The reload keeps the current interval, else the default.
    f.Run({new CmdRecordIntervalReload});
    // Still twelve items: the reload has to empty the box before filling it, or the list would
    // have doubled to 24.
    QCOMPARE(box->count(), 12);
    QCOMPARE(box->currentText(), current.isEmpty() ? QStringLiteral("30") : current);
}

void tst_CamRecordLiveCmds::timeRanges_data()
{
    QTest::addColumn<int>("ramSize");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("preMax");
    QTest::addColumn<int>("postMax");
    // The memory threshold lies between the first two rows. At 4194303 the limits are 30 and 120;
    // one more raises both to 300.
    QTest::newRow("at the threshold, H.264") << 4194303 << "H.264" << 30 << 120;
    QTest::newRow("above, H.264") << 4194304 << "H.264" << 300 << 300;
    QTest::newRow("above, H.265+") << 4194304 << "H.265+" << 300 << 300;
    // Memory alone is not enough. MJPEG and MXPEG keep the limits of 30 and 120 above the
    // threshold, MXPEG even with twice the memory.
    QTest::newRow("above, MJPEG") << 4194304 << "MJPEG" << 30 << 120;
    QTest::newRow("above, MXPEG") << 8388608 << "MXPEG" << 30 << 120;
}

// Sets the server memory and the saved codec, loads both time fields and probes the limits from
// both sides: the maximum must be accepted and the maximum plus one refused.
void tst_CamRecordLiveCmds::timeRanges()
{
    QFETCH(int, ramSize);
    QFETCH(QString, codec);
    QFETCH(int, preMax);
    QFETCH(int, postMax);
    // The server list is global and keeps its memory size between tests. It is reset before the
    // row's size is set and again at the end, so that later tests do not inherit the ranges.
    GlobalStore::GetServerList()->Reset();
    GlobalStore::GetServerList()->SetLocalRamSize(ramSize);
    Fixture f;
    QVERIFY(f.Load(QString(), QString(),
                   QStringLiteral(R"("camVideoType":"%1","camPreRecTime":7,"camPostRecTime":8)").arg(codec)));
    f.Run({new CmdPrerecordTimeClear, new CmdPrerecordTimeLoad,
           new CmdPrerecordTimeSelect(CMD_SOURCE_CAM_INFO), new CmdPostrecordTimeClear,
           new CmdPostrecordTimeLoad, new CmdPostrecordTimeSelect(CMD_SOURCE_CAM_INFO)});
    BorvLineEdit *pre = f.editor.Line(EDITOR_IDX_PRERECORD_TIME);
    BorvLineEdit *post = f.editor.Line(EDITOR_IDX_POSTRECORD_TIME);
    QCOMPARE(pre->text(), QStringLiteral("7"));
    QCOMPARE(post->text(), QStringLiteral("8"));
    // Writes a value, validates it and returns the verdict. The text stays in the field, so the
    // saved 7 and 8 have to be compared before the first use.
    const auto legal = [](BorvLineEdit *edit, int value) {
        edit->setText(QString::number(value));
        edit->Validate();
        return edit->IsLegal();
    };
    QVERIFY(legal(pre, preMax));
    QVERIFY(!legal(pre, preMax + 1));
    // The pre-recording time has a lower limit as well: 4 is refused whatever the memory and
    // codec.
    QVERIFY(!legal(pre, 4));
    QVERIFY(legal(post, postMax));
    QVERIFY(!legal(post, postMax + 1));
    // The model's defaults.
    f.Run(
        {new CmdPrerecordTimeSelect(CMD_SOURCE_CAP_INFO), new CmdPostrecordTimeSelect(CMD_SOURCE_CAP_INFO)});
    QCOMPARE(pre->text(), QStringLiteral("5"));
    QCOMPARE(post->text(), QStringLiteral("5"));
    GlobalStore::GetServerList()->Reset();
}

// The range can shrink while the editor is open. A time that no longer fits is cut to the new
// maximum, and a time that still fits is left as it is.
void tst_CamRecordLiveCmds::timeReloadAfterCodecChange()
{
    GlobalStore::GetServerList()->Reset();
    GlobalStore::GetServerList()->SetLocalRamSize(4194304);
    Fixture f;
    QVERIFY(
        f.Load(QString(), QString(), R"("camVideoType":"H.264","camPreRecTime":200,"camPostRecTime":100)"));
    // The first item added to an empty box becomes current, so the stream page shows MJPEG while
    // the saved camera still says H.264.
    f.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem("MJPEG");
    f.Run({new CmdPrerecordTimeLoad, new CmdPrerecordTimeSelect(CMD_SOURCE_CAM_INFO),
           new CmdPostrecordTimeLoad, new CmdPostrecordTimeSelect(CMD_SOURCE_CAM_INFO)});
    // The stream page now holds MJPEG: the reloads narrow the ranges.
    f.Run({new CmdPreRecordTimeReload, new CmdPostRecordTimeReload});
    // 200 exceeds the MJPEG limit of 30 and is cut to it, leaving a legal field. The
    // post-recording time of 100 is under its limit of 120 and stays.
    QCOMPARE(f.editor.Line(EDITOR_IDX_PRERECORD_TIME)->text(), QStringLiteral("30"));
    QVERIFY(f.editor.Line(EDITOR_IDX_PRERECORD_TIME)->IsLegal());
    QCOMPARE(f.editor.Line(EDITOR_IDX_POSTRECORD_TIME)->text(), QStringLiteral("100"));
    GlobalStore::GetServerList()->Reset();
}

void tst_CamRecordLiveCmds::profiles_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("schedule");  // editors 54 to 57
    QTest::addColumn<QList<int>>("other");     // editors 112 to 114
    // The saved list is all zeros while the expected profiles are 1, so a command that read the
    // list despite the source would be caught.
    QTest::newRow("model defaults") << 0 << "0,0,0,0,0,0,0,0,0,0,0,0" << QList<int>{1, 1, 1, 1}
                                    << QList<int>{1, 1, 1};
    // Counting entries from 0, the schedule boxes take entries 2 to 5 and the other three take 6
    // to 8. In this list entries 2 to 5 are 0, 2, 1, 0 and entries 6 to 8 are 2, 0, 1.
    QTest::newRow("twelve saved entries")
        << 1 << "1,1,0,2,1,0,2,0,1,1,1,1" << QList<int>{0, 2, 1, 0} << QList<int>{2, 0, 1};
    // The list ends at entry 3, so the first two schedule boxes get 2 and 0. The others have no
    // entry and are left without a current item, not with a default.
    QTest::newRow("fewer entries: none current")
        << 1 << "1,1,2,0" << QList<int>{2, 0, -1, -1} << QList<int>{-1, -1, -1};
    // Entry 2 is 7 and entry 6 is 9, and neither is a profile in the boxes. Just the two boxes
    // concerned lose their current item; their neighbours are still set.
    QTest::newRow("a number no item has")
        << 1 << "1,1,7,1,1,1,9,1,1,1,1,1" << QList<int>{-1, 1, 1, 1} << QList<int>{-1, 1, 1};
}

// Loads one saved list and runs both record Select commands. Between them they read neighbouring
// parts of the same list, so a shifted position would show up in either group.
void tst_CamRecordLiveCmds::profiles()
{
    QFETCH(int, source);
    QFETCH(QString, list);
    QFETCH(QList<int>, schedule);
    QFETCH(QList<int>, other);
    Fixture f;
    QVERIFY(f.Load(QString(), QString(), QStringLiteral(R"("profileSettingList":"%1")").arg(list)));
    f.Run({new CmdScheduleRecordSelect, new CmdOtherRecordSelect}, Params(source));
    const QList<CAMERA_EDITOR_IDX> scheduleBoxes{EDITOR_IDX_CONTINUOUS_PROFILE, EDITOR_IDX_MOTION_PROFILE,
                                                 EDITOR_IDX_CUSTOM1_PROFILE, EDITOR_IDX_CUSTOM2_PROFILE};
    const QList<CAMERA_EDITOR_IDX> otherBoxes{EDITOR_IDX_ALERT_CLIP_PROFILE, EDITOR_IDX_ACTION_RULE_PROFILE,
                                              EDITOR_IDX_MANUAL_RECORD_PROFILE};
    const auto data = [&f](CAMERA_EDITOR_IDX index) {
        BorvComboBox *box = f.editor.Combo(index);
        // No current item is reported as -1. Reading currentData() without this test would turn
        // the missing item into 0, which is a real profile number.
        return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
    };
    for (int i = 0; i < scheduleBoxes.size(); ++i)
        QCOMPARE(data(scheduleBoxes.at(i)), schedule.at(i));
    for (int i = 0; i < otherBoxes.size(); ++i)
        QCOMPARE(data(otherBoxes.at(i)), other.at(i));
}

// ---- Schedule ------------------------------------------------------------------------------

void tst_CamRecordLiveCmds::schedulePicker()
{
    Fixture f;
    // A week of seven rows in which days 1, 4 and 6 have values of their own, 2, 3 and 4. A row
    // that ended up on another day would be seen in the comparison.
    const QString rows =
        QStringList{RowJson(0), RowJson(2), RowJson(0), RowJson(0), RowJson(3), RowJson(0), RowJson(4)}.join(
            QLatin1Char(','));
    QVERIFY(f.Load(QString(), QString(), QStringLiteral(R"("camSchedule":[%1])").arg(rows)));
    auto *picker = f.editor.As<BorvSchedulePicker>(EDITOR_IDX_SCHEDULE);
    f.Run({new CmdSchedulePickerSelect(CMD_SOURCE_CAM_INFO)});
    QCOMPARE(picker->Export().size(), 7);
    QCOMPARE(picker->Export().at(1), Row(2));
    QCOMPARE(picker->Export().at(4), Row(3));
    QCOMPARE(picker->Export().at(6), Row(4));
    // The grid must not be left with its signals blocked after the import, or later changes by the
    // user would go unnoticed.
    QVERIFY(!picker->signalsBlocked());
    // Model defaults while editing (edge fields there): continuous all week.
    f.Run({new CmdSchedulePickerSelect(CMD_SOURCE_CAP_INFO)});
    for (const QList<int> &day : picker->Export())
        QCOMPARE(day, Row(1));
    // While adding (no edge fields) the grid keeps what it shows.
    f.Run({new CmdSchedulePickerSelect(CMD_SOURCE_CAM_INFO)});
    // The command recognises adding by the missing edge storage field. Removing it switches to
    // that case, which the journal line below confirms.
    f.editor.RemoveEditor(EDITOR_IDX_EDGE_ENABLE);
    JournalCapture journal;
    f.Run({new CmdSchedulePickerSelect(CMD_SOURCE_CAP_INFO)});
    QCOMPARE(picker->Export().at(1), Row(2));
    QVERIFY(journal.Contains("edge storage checkbox is null"));
    // A saved camera without a schedule: refused by the grid, which keeps its cells.
    Fixture empty;
    QVERIFY(empty.Load(QString(), QString(), QString()));
    auto *other = empty.editor.As<BorvSchedulePicker>(EDITOR_IDX_SCHEDULE);
    QList<QList<int>> before = other->Export();
    empty.Run({new CmdSchedulePickerSelect(CMD_SOURCE_CAM_INFO)});
    QCOMPARE(other->Export(), before);
}

void tst_CamRecordLiveCmds::scheduleDayOrder()
{
    // Each day is filled with its own index, so a row still tells which day it was after the
    // conversion has moved it.
    QList<QList<int>> week;
    for (int day = 0; day < 7; ++day)
        week << Row(day);
    // The grid and the server agree on the first day: a weekday comes back as itself.
    QCOMPARE(CamScheduleDayOrder::FromGrid(CamScheduleDayOrder::ToGrid(week)), week);
    // Row 0 of the grid must come from this index of the server's week. A first day of 0 gives (7
    // - 0) % 7 = 0, no shift; a first day of 1 would give 6. The modulo keeps the case of 0 inside
    // the seven rows.
    QCOMPARE(CamScheduleDayOrder::ToGrid(week).at(0),
             week.at((7 - CamScheduleDayOrder::kServerFirstDay) % 7));
    // A list that is not a full week is returned unchanged and not rotated, so incomplete data
    // cannot lead to an index beyond its end.
    const QList<QList<int>> shortWeek{Row(1), Row(2)};
    QCOMPARE(CamScheduleDayOrder::ToGrid(shortWeek), shortWeek);
}

// The expected lists hold the mode numbers the menu shows, in order. The capability, the camera
// and its details each contribute: mode 0 appears in every row, the others need their condition.
void tst_CamRecordLiveCmds::detectionMenus_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QList<int>>("shown");
    const QString plain = R"("vendor":"V","model":"M")";
    QTest::newRow("plain model") << plain << R"("PDCap":0,"PDDepend":0)"
                                 << R"("camVideoType":"H.264")" << QList<int>{0};
    QTest::newRow("tampering and audio") << QString(plain + R"(,"TDCap":1,"ADCap":1)") << "{}"
                                         << "" << QList<int>{0, 1, 2};
    // 16 is bit 0x10, which goes with H.265 here, so the PIR entry appears. The next row has the
    // same codec with the mask 4, which lacks that bit, and the entry is missing.
    QTest::newRow("PIR on H.265 with bit 0x10") << plain << R"("PDCap":16,"PDDepend":0)"
                                                << R"("camVideoType":"H.265")" << QList<int>{0, 3};
    QTest::newRow("PIR mask without the codec") << plain << R"("PDCap":4,"PDDepend":0)"
                                                << R"("camVideoType":"H.265")" << QList<int>{0};
    // 31 has the five lowest bits set, 0x10 among them, but "PDDepend" is absent. The mask alone
    // does not bring up the PIR entry.
    QTest::newRow("PIR without PDDepend") << plain << R"("PDCap":31)"
                                          << R"("camVideoType":"H.264")" << QList<int>{0};
    // An intercom shows modes 5, 9 and 10 in any case. Its inputs and doorbell add modes 4 and 8,
    // as the comparison with the next row shows.
    QTest::newRow("intercom with inputs")
        << QString(plain + R"(,"deviceType":128,"DINum":2,"doorbellNum":1)") << "{}"
        << "" << QList<int>{0, 4, 5, 8, 9, 10};
    QTest::newRow("intercom without inputs") << QString(plain + R"(,"deviceType":128)") << "{}"
                                             << "" << QList<int>{0, 5, 9, 10};
    // Mode 6 comes from the camera's application list, in which the one entry is marked as an
    // event.
    QTest::newRow("camera applications")
        << plain << R"("AppList":[{"idx":0,"application":"VMD","asEvent":true}])"
        << "" << QList<int>{0, 6};
}

// Both custom detection menus are filled from the same conditions, so each is compared with the
// same list.
void tst_CamRecordLiveCmds::detectionMenus()
{
    QFETCH(QString, cap);
    QFETCH(QString, camera);
    QFETCH(QString, detail);
    QFETCH(QList<int>, shown);
    Fixture f;
    // "{}" in the table stands for a camera without special members and is replaced by a minimal
    // one, as Load() expects bare members without braces.
    QVERIFY(f.Load(cap, camera == "{}" ? QString("\"name\":\"C\"") : camera, detail));
    f.Run({new CmdScheduleDetectionLoad});
    QCOMPARE(ScheduleMenuProbe::ShownModes(f.editor.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT)), shown);
    QCOMPARE(ScheduleMenuProbe::ShownModes(f.editor.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT)), shown);
}

// Checks the selection from three sources in turn: saved masks, the model's defaults, and a saved
// camera without masks. The two menus hold different saved masks, 5 and 2, so exchanged menus
// would be noticed.
void tst_CamRecordLiveCmds::detectionSelect()
{
    Fixture f;
    QVERIFY(f.Load(QString(), R"("name":"C")", R"("custom1Detect":5,"custom2Detect":2)"));
    auto *first = f.editor.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    auto *second = f.editor.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT);
    f.Run({new CmdScheduleDetectionLoad, new CmdScheduleDetectionSelect(CMD_SOURCE_CAM_INFO)});
    QCOMPARE(ScheduleMenuProbe::CheckedMask(first), 5);
    QCOMPARE(ScheduleMenuProbe::CheckedMask(second), 2);
    // The menus still show the saved masks. The model's defaults differ between the two: motion
    // and door unlock for the first, tampering for the second.
    f.Run({new CmdScheduleDetectionSelect(CMD_SOURCE_CAP_INFO)});
    QVERIFY(ScheduleMenuProbe::IsChecked(first, SCHEDULE_DETECTION_MOTION) &&
            ScheduleMenuProbe::IsChecked(first, SCHEDULE_DETECTION_DOOR_UNLOCK));
    QVERIFY(ScheduleMenuProbe::IsChecked(second, SCHEDULE_DETECTION_TAMPERING));
    // Absent masks (-1) check every entry.
    Fixture absent;
    QVERIFY(absent.Load(QString(), R"("name":"C")", QString()));
    absent.Run({new CmdScheduleDetectionSelect(CMD_SOURCE_CAM_INFO)});
    auto *menu = absent.editor.As<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    QVERIFY(ScheduleMenuProbe::IsChecked(menu, SCHEDULE_DETECTION_MOTION) &&
            ScheduleMenuProbe::IsChecked(menu, SCHEDULE_DETECTION_AUDIO));
}

void tst_CamRecordLiveCmds::digitalInputs_data()
{
    QTest::addColumn<int>("inputs");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<bool>("extDI");
    QTest::addColumn<int>("shown");
    // Export after Select from the saved camera (masks 7 and 7): the inputs the camera has, the
    // external input at the bit above them.
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("trigger");
    QTest::newRow("no inputs, no external") << 0 << false << false << 0 << 0 << false;
    // With no inputs of its own, the camera has the external input at bit 0. Of the saved mask 7
    // that bit remains, so the export is 1 and the menu can be opened.
    QTest::newRow("no inputs, external on the camera") << 0 << false << true << 0 << 1 << true;
    // A single input without "multiDI" gets no rows of its own, hence 0 shown, but it still counts
    // in the export: 7 cut to one input is 1.
    QTest::newRow("one input") << 1 << false << false << 0 << 1 << true;
    QTest::newRow("four inputs") << 4 << true << false << 4 << 7 << true;
    // Four inputs occupy bits 0 to 3, which puts the external input at bit 4, value 16. The saved
    // 7 does not contain it, so the export stays 7 although the external entry is shown.
    QTest::newRow("four inputs and external") << 4 << true << true << 4 << 7 << true;
}

// Load shapes the menus, Select applies the saved masks and Enable sets the trigger button, in
// that order. Both custom menus have the same saved mask and must end up the same.
void tst_CamRecordLiveCmds::digitalInputs()
{
    QFETCH(int, inputs);
    QFETCH(bool, multi);
    QFETCH(bool, extDI);
    QFETCH(int, shown);
    QFETCH(int, mask);
    QFETCH(bool, trigger);
    Fixture f;
    QVERIFY(f.Load(QStringLiteral(R"("vendor":"V","model":"M","DINum":%1,"multiDI":%2)")
                       .arg(inputs)
                       .arg(multi ? "true" : "false"),
                   QStringLiteral(R"("blEnableExtDI":%1)").arg(extDI ? "true" : "false"),
                   R"("custom1DIDetect":7,"custom2DIDetect":7)"));
    f.Run({new CmdScheduleDigitalInputLoad, new CmdScheduleDigitalInputSelect(CMD_SOURCE_CAM_INFO),
           new CmdScheduleDigitalInputEnable});
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_CUSTOM1_DI_DETECT, EDITOR_IDX_CUSTOM2_DI_DETECT}) {
        auto *menu = f.editor.As<DigitalInputMenu>(index);
        QCOMPARE(ScheduleMenuProbe::ShownInputs(menu), shown);
        QCOMPARE(ScheduleMenuProbe::IsExternalShown(menu), extDI);
        // The saved mask may name inputs the camera does not have. The export must be limited to
        // the existing ones, not a copy of what was saved.
        QCOMPARE(menu->Export(), mask);
        QCOMPARE(ScheduleMenuProbe::IsTriggerEnabled(menu), trigger);
    }
    // The model's defaults: every input, or none without inputs.
    f.Run({new CmdScheduleDigitalInputSelect(CMD_SOURCE_CAP_INFO)});
    QCOMPARE(f.editor.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT)->Export() != 0, inputs != 0);
}

// The external input can be switched while the editor is open, and both menus must follow at once.
// The camera has no inputs of its own, so the external one alone decides whether the trigger is
// enabled.
void tst_CamRecordLiveCmds::externalInputSwitch()
{
    Fixture f;
    QVERIFY(f.Load(R"("vendor":"V","model":"M","DINum":0)", R"("blEnableExtDI":false)"));
    auto *extDI = f.editor.As<BorvCheckBox>(EDITOR_IDX_EXT_DI_ENABLE);
    auto *first = f.editor.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
    auto *second = f.editor.As<DigitalInputMenu>(EDITOR_IDX_CUSTOM2_DI_DETECT);
    extDI->setChecked(true);
    // In one run with the Enable of the same field: the two never count as one repeated command.
    f.Run({new CmdScheduleDigitalInputEnable, new CmdScheduleExtDIChanged});
    QVERIFY(ScheduleMenuProbe::IsExternalShown(first));
    QVERIFY(ScheduleMenuProbe::IsExternalShown(second));
    QVERIFY(ScheduleMenuProbe::IsTriggerEnabled(first));
    // Back to unchecked on the same editor: the entry has to disappear again from both menus, not
    // just be left unchecked.
    extDI->setChecked(false);
    f.Run({new CmdScheduleExtDIChanged});
    QVERIFY(!ScheduleMenuProbe::IsExternalShown(first));
    QVERIFY(!ScheduleMenuProbe::IsExternalShown(second));
}

// ---- Multicast -------------------------------------------------------------------------------

void tst_CamRecordLiveCmds::multicastProposals()
{
    // A fixed seed makes the 4000 rounds repeatable, so a failure can be reproduced. The command
    // class keeps a pointer to this local object, which must not be used after the function
    // returns.
    QRandomGenerator seeded(20261228);
    CmdMulticastBase::SetRandomGenerator(&seeded);
    QStringList firstSequence;
    for (int i = 0; i < 4000; ++i) {
        QString address;
        QString video;
        QString audio;
        CmdMulticastBase::GenMulticastIp(address);
        CmdMulticastBase::GenTwoMulticastPort(video, audio);
        if (i < 8)
            firstSequence << address + QLatin1Char(' ') + video + QLatin1Char(' ') + audio;
        const QStringList parts = address.split(QLatin1Char('.'));
        QCOMPARE(parts.size(), 4);
        const int a = parts.at(0).toInt();
        // The first octet runs from 224 to 238, inside the IPv4 multicast range but short of 239,
        // the administratively scoped block.
        QVERIFY2(a >= 224 && a <= 238, qPrintable(address));
        for (int k = 1; k < 4; ++k)
            QVERIFY2(parts.at(k).toInt() >= 0 && parts.at(k).toInt() <= 254, qPrintable(address));
        // Addresses in this lowest block are set aside for control traffic on the local link, so
        // no proposal may fall into it.
        QVERIFY2(!address.startsWith(QLatin1String("224.0.0.")), qPrintable(address));
        // An octet written as "07" would still convert to 7 and pass the range check above. This
        // catches the leading zero in the second octet, while a plain "0" is allowed.
        QVERIFY2(!parts.at(1).startsWith(QLatin1Char('0')) || parts.at(1) == QLatin1String("0"),
                 qPrintable(address));
        const int v = video.toInt();
        const int au = audio.toInt();
        QVERIFY(v % 2 == 0 && au % 2 == 0);
        // The upper limit leaves room for the last port, which the editor shows as the first plus
        // 5: 65528 + 5 = 65533, still a valid port number.
        QVERIFY(v >= 10000 && v <= 65528 && au >= 10000 && au <= 65528);
        // Each proposal covers six ports, the first to the first plus 5. With video at 10000 the
        // range ends at 10005, so audio may start at 10006 at the earliest; a smaller distance
        // would overlap.
        QVERIFY2(qAbs(v - au) >= 6, qPrintable(video + QLatin1Char(' ') + audio));
    }
    // Another seed, another sequence: nothing fixes the proposals between starts.
    QRandomGenerator other(7);
    CmdMulticastBase::SetRandomGenerator(&other);
    QStringList secondSequence;
    for (int i = 0; i < 8; ++i) {
        QString address;
        QString video;
        QString audio;
        CmdMulticastBase::GenMulticastIp(address);
        CmdMulticastBase::GenTwoMulticastPort(video, audio);
        secondSequence << address + QLatin1Char(' ') + video + QLatin1Char(' ') + audio;
    }
    QVERIFY(firstSequence != secondSequence);
    // Takes the pointer to the local generator back before it goes out of scope, and returns the
    // commands to their own generator for the tests that follow.
    CmdMulticastBase::SetRandomGenerator(nullptr);

    // A new camera: switch off, the proposals written with their last ports.
    Fixture f;
    QVERIFY(f.Load(QString(), QString()));
    // The switch starts checked so that the check below shows the command turning it off for a new
    // camera.
    f.editor.As<BorvCheckBox>(EDITOR_IDX_MULTICAST_ENABLE)->setChecked(true);
    f.Run({new CmdMulticastSelect(CMD_SOURCE_CAP_INFO)});
    QVERIFY(!f.editor.As<BorvCheckBox>(EDITOR_IDX_MULTICAST_ENABLE)->isChecked());
    const int video = f.editor.Line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->text().toInt();
    QCOMPARE(f.editor.Line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->text(), QString::number(video + 5));
    const int audio = f.editor.Line(EDITOR_IDX_MULTICAST_AUDIO_PORT)->text().toInt();
    QCOMPARE(f.editor.Line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->text(), QString::number(audio + 5));
    QVERIFY(!f.editor.Line(EDITOR_IDX_MULTICAST_ADDRESS)->text().isEmpty());
}

void tst_CamRecordLiveCmds::multicastSaved_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("address");  // empty: a proposal
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::newRow("group and ports")
        << R"("enableMulticast":true,"multicastGrpAddr":"239.1.2.3","multicastVideoPort":20000,"multicastAudioPort":20010)"
        << true << "239.1.2.3"
        << "20000"
        << "20010";
    // Missing ports are read as 0 and shown as such, not replaced by a proposal. What decides is
    // the group address, which is present here.
    QTest::newRow("group without ports")
        << R"("enableMulticast":false,"multicastGrpAddr":"230.0.0.1")" << false << "230.0.0.1"
        << "0"
        << "0";
    // An empty group address asks for a new proposal even though multicast is switched on and a
    // video port is saved. The switch itself keeps its saved state.
    QTest::newRow("no group: a proposal, the switch kept")
        << R"("enableMulticast":true,"multicastGrpAddr":"","multicastVideoPort":20000)" << true << ""
        << ""
        << "";
}

// Tells a restored configuration from a proposed one. Proposed values are random, so they are
// checked by their form and range; restored values are compared exactly.
void tst_CamRecordLiveCmds::multicastSaved()
{
    QFETCH(QString, members);
    QFETCH(bool, checked);
    QFETCH(QString, address);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    Fixture f;
    QVERIFY(f.Load(QString(), members));
    JournalCapture journal;
    f.Run({new CmdMulticastSelect(CMD_SOURCE_CAM_INFO)});
    QCOMPARE(f.editor.As<BorvCheckBox>(EDITOR_IDX_MULTICAST_ENABLE)->isChecked(), checked);
    const QString shownAddress = f.editor.Line(EDITOR_IDX_MULTICAST_ADDRESS)->text();
    const QString shownVideo = f.editor.Line(EDITOR_IDX_MULTICAST_VIDEO_PORT)->text();
    if (address.isEmpty()) {
        QVERIFY(journal.Contains("Is new multicast config = '1'"));
        // Proposed addresses begin with an octet from 224 to 238, so the first character is enough
        // to tell a filled field from an empty one.
        QVERIFY(shownAddress.startsWith(QLatin1String("2")));
        QVERIFY(shownVideo.toInt() >= 10000);
    } else {
        QCOMPARE(shownAddress, address);
        QCOMPARE(shownVideo, video);
        QCOMPARE(f.editor.Line(EDITOR_IDX_MULTICAST_AUDIO_PORT)->text(), audio);
        // The last ports are derived and not saved: 20000 gives 20005, and the row without ports
        // gives 5.
        QCOMPARE(f.editor.Line(EDITOR_IDX_MULTICAST_VIDEO_PORT2)->text(), QString::number(video.toInt() + 5));
        QCOMPARE(f.editor.Line(EDITOR_IDX_MULTICAST_AUDIO_PORT2)->text(), QString::number(audio.toInt() + 5));
    }
}

void tst_CamRecordLiveCmds::multicastEnable_data()
{
    // In this table the source is the index in the live source box, 0 for the server and 1 for the
    // camera. It is not the command source used in the other tables.
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("switchEnabled");
    QTest::addColumn<bool>("entriesEnabled");
    QTest::newRow("from the server, checked") << 0 << true << true << true;
    QTest::newRow("from the server, unchecked") << 0 << false << true << false;
    // When the live view comes straight from the camera, the switch and the entries are disabled
    // although the box is still checked.
    QTest::newRow("from the camera, checked") << 1 << true << false << false;
}

// The state depends on two controls: the live source decides about the switch, and the switch
// about the address and port entries.
void tst_CamRecordLiveCmds::multicastEnable()
{
    QFETCH(int, source);
    QFETCH(bool, checked);
    QFETCH(bool, switchEnabled);
    QFETCH(bool, entriesEnabled);
    Fixture f;
    QVERIFY(f.Load(QString(), QString()));
    // The source box has to be filled first. On an empty box setCurrentIndex() would have nothing
    // to select and the rows would not differ.
    f.Run({new CmdLiveviewSourceClear, new CmdLiveviewSourceLoad}, Params(CMD_SOURCE_CAP_INFO));
    f.editor.Combo(EDITOR_IDX_LIVE_SOURCE)->setCurrentIndex(source);
    f.editor.As<BorvCheckBox>(EDITOR_IDX_MULTICAST_ENABLE)->setChecked(checked);
    f.Run({new CmdMulticastEnable});
    QCOMPARE(f.editor.As<BorvCheckBox>(EDITOR_IDX_MULTICAST_ENABLE)->isEnabled(), switchEnabled);
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_MULTICAST_ADDRESS, EDITOR_IDX_MULTICAST_VIDEO_PORT, EDITOR_IDX_MULTICAST_AUDIO_PORT})
        QCOMPARE(f.editor.Line(index)->isEnabled(), entriesEnabled);
}

void tst_CamRecordLiveCmds::multicastShow_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("visible");
    QTest::newRow("H.264, service on") << "H.264" << true << true;
    QTest::newRow("H.264, service off") << "H.264" << false << false;
    QTest::newRow("MJPEG, service on") << "MJPEG" << true << false;
    QTest::newRow("MXPEG, service on") << "MXPEG" << true << false;
    // The codec is compared with exact case. "mjpeg" is not recognised as the excluded "MJPEG", so
    // the group stays visible.
    QTest::newRow("mjpeg in lower case, service on") << "mjpeg" << true << true;
}

// The group needs both the multicast service and a codec other than the two excluded ones. The
// service state lives in the global store and is switched off again at the end for the tests that
// follow.
void tst_CamRecordLiveCmds::multicastShow()
{
    QFETCH(QString, codec);
    QFETCH(bool, service);
    QFETCH(bool, visible);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_MULTICAST, service);
    Fixture f;
    QVERIFY(f.Load(QString(), QString()));
    f.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(codec);
    f.Run({new CmdMulticastShow, new CmdLvAdvBufSettingShow});
    bool seen = false;
    QCOMPARE(LastVisibility(f.editor, EDITOR_IDX_MULTICAST_GROUP, &seen), visible);
    // LastVisibility() returns false for a group that was not addressed too. This check makes sure
    // the rows that expect it hidden are based on a real request.
    QVERIFY(seen);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_MULTICAST, false);
}

// ---- Live view sources and profiles ------------------------------------------------------------

void tst_CamRecordLiveCmds::liveviewSources_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("mobile");
    QTest::addColumn<int>("liveIndex");
    QTest::addColumn<int>("mobileIndex");
    QTest::newRow("saved: camera and server") << false << 1 << 1 << 0 << 1 << 0;
    // 5 and -1 lie outside the two items. Both boxes fall back to index 0, the server, instead of
    // being left without a choice.
    QTest::newRow("saved out of range") << true << 1 << 5 << -1 << 0 << 0;
    // Both saved modes are 1, yet index 0 is expected, so saved values that were read by mistake
    // would show.
    QTest::newRow("defaults whatever is saved") << false << 0 << 1 << 1 << 0 << 0;
}

// Live and mobile source are two boxes with the same items but separate saved modes. The first row
// uses 1 and 0, so a command that mixed them up would fail.
void tst_CamRecordLiveCmds::liveviewSources()
{
    QFETCH(bool, single);
    QFETCH(int, source);
    QFETCH(int, live);
    QFETCH(int, mobile);
    QFETCH(int, liveIndex);
    QFETCH(int, mobileIndex);
    Fixture f;
    QVERIFY(
        f.Load(QStringLiteral(R"("vendor":"V","model":"M","singleStream":%1)").arg(single ? "true" : "false"),
               QStringLiteral(R"("camLiveMode":%1,"camMobileLiveMode":%2)").arg(live).arg(mobile)));
    f.Run({new CmdLiveviewSourceClear, new CmdLiveviewSourceLoad, new CmdLiveviewSourceSelect},
          Params(source));
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_LIVE_SOURCE, EDITOR_IDX_MOBILE_SOURCE}) {
        BorvComboBox *box = f.editor.Combo(index);
        QCOMPARE(Texts(box), (QStringList{"From Vantory", "From camera"}));
        // The item data carries a flag: false for the server in any case, and the model's
        // "singleStream" for the camera. It does not identify the item, which is why the index is
        // compared below.
        QCOMPARE(box->itemData(0).toBool(), false);
        QCOMPARE(box->itemData(1).toBool(), single);
    }
    QCOMPARE(f.editor.Combo(EDITOR_IDX_LIVE_SOURCE)->currentIndex(), liveIndex);
    QCOMPARE(f.editor.Combo(EDITOR_IDX_MOBILE_SOURCE)->currentIndex(), mobileIndex);
    // Load again without Clear: the command does not clear.
    f.Run({new CmdLiveviewSourceLoad});
    // Two loads of two items make four. Clearing is the task of the separate Clear command, so a
    // batch that loads has to run that first.
    QCOMPARE(f.editor.Combo(EDITOR_IDX_LIVE_SOURCE)->count(), 4);
}

// The source group is shown only once the session says that live view from the camera is possible.
// The stores are global, so they are reset first and the session again at the end.
void tst_CamRecordLiveCmds::liveviewSourceGroup()
{
    GlobalStore::GetSrcList()->Reset();
    GlobalStore::GetSession()->Reset();
    Fixture f;
    QVERIFY(f.Load(QString(), QString()));
    f.Run({new CmdLiveviewSourceShow});
    QVERIFY(!LastVisibility(f.editor, EDITOR_IDX_VIDEO_SOURCE_GROUP));
    GlobalStore::GetSession()->SetVarData(QStringLiteral("blLvFromCam"), true);
    f.Run({new CmdLiveviewSourceShow});
    QVERIFY(LastVisibility(f.editor, EDITOR_IDX_VIDEO_SOURCE_GROUP));
    GlobalStore::GetSession()->Reset();
}

void tst_CamRecordLiveCmds::liveviewProfiles_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("mobile");
    QTest::addColumn<bool>("unselectable");
    QTest::newRow("defaults") << 0 << "2,0,1" << 1 << 1 << false;
    // The first entry of the list belongs to the live view and the second to the mobile view. The
    // recording boxes start after these two, as the rows of profiles_data() show.
    QTest::newRow("list beginning 2, 0, 1") << 1 << "2,0,1" << 2 << 0 << false;
    // The one entry applies to the live view. The mobile view has none and falls back to 1, unlike
    // the recording boxes, which are left without a current item.
    QTest::newRow("single entry 0") << 1 << "0" << 0 << 1 << false;
    QTest::newRow("empty list") << 1 << "" << 1 << 1 << false;
    // 7 is not offered, so the live profile falls back to 1 and the journal names the number. The
    // mobile entry 2 is valid and still applied.
    QTest::newRow("saved live profile 7") << 1 << "7,2" << 1 << 2 << true;
}

// Reads the first two entries of the saved list into the live and mobile boxes. A missing or
// unknown entry must end in a usable selection.
void tst_CamRecordLiveCmds::liveviewProfiles()
{
    QFETCH(int, source);
    QFETCH(QString, list);
    QFETCH(int, live);
    QFETCH(int, mobile);
    QFETCH(bool, unselectable);
    Fixture f;
    QVERIFY(f.Load(QString(), QString(), QStringLiteral(R"("profileSettingList":"%1")").arg(list)));
    JournalCapture journal;
    f.Run({new CmdLiveviewProfileSelect}, Params(source));
    QCOMPARE(f.editor.Combo(EDITOR_IDX_LIVE_PROFILE)->currentData().toInt(), live);
    QCOMPARE(f.editor.Combo(EDITOR_IDX_MOBILE_PROFILE)->currentData().toInt(), mobile);
    QCOMPARE(journal.Contains("Liveview profile [7] unselectable"), unselectable);
}

// ---- Dynamic stream and buffering --------------------------------------------------------------

void tst_CamRecordLiveCmds::dynamicStreamSelect_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("radio");        // 119, 120 or 121
    QTest::addColumn<QString>("checked");  // the menu's export, first 4 characters
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("duration");
    QTest::newRow("defaults") << 0 << "" << 120 << "1111" << true << 1 << 10;
    // The saved "enableAdvLive" takes precedence: the radio button for off is checked although the
    // automatic choice is saved as true.
    QTest::newRow("off, automatic saved")
        << 1 << R"("enableAdvLive":false,"advLiveTrigAuto":true)" << 119 << "" << true << 1 << 10;
    // The profile comes from the last of the twelve list entries, the only one that is 2. The
    // other eleven are 1, so reading a wrong position would show.
    QTest::newRow("on events")
        << 1
        << R"("enableAdvLive":true,"advLiveTrigAuto":false,"advLiveTrigEvt":"1001","advLiveTrigSingle":true,
              "advLiveMinDuration":20,"profileSettingList":"1,1,1,1,1,1,1,1,1,1,1,2")"
        << 121 << "1001" << true << 2 << 20;
    // 12 seconds is not an item of the duration box, so the default of 10 is taken.
    QTest::newRow("duration no item has") << 1 << R"("enableAdvLive":true,"advLiveTrigAuto":true,
                                                     "advLiveMinDuration":12)"
                                          << 120 << "" << true << 1 << 10;
}

// Restores radio button, event menu, profile and duration together. The radio buttons are compared
// by their editor index, which is the number in the table.
void tst_CamRecordLiveCmds::dynamicStreamSelect()
{
    QFETCH(int, source);
    QFETCH(QString, detail);
    QFETCH(int, radio);
    QFETCH(QString, checked);
    QFETCH(bool, single);
    QFETCH(int, profile);
    QFETCH(int, duration);
    Fixture f;
    // Audio, tampering and one input make the menu show the events 1 to 3 beside event 0. Hidden
    // events export as 0, so without them the expected "1111" could not come out.
    QVERIFY(f.Load(R"("vendor":"V","model":"M","ADCap":1,"TDCap":1,"DINum":1)", R"("name":"C")", detail));
    f.editor.As<BorvCheckBox>(EDITOR_IDX_EXT_DI_ENABLE)->setChecked(true);
    f.Run({new CmdLiveviewAdvanceLoad, new CmdLiveviewAdvanceSelect, new CmdLiveviewAdvanceEnable},
          Params(source));
    const QList<CAMERA_EDITOR_IDX> radios{EDITOR_IDX_ADV_LIVE_DISABLE, EDITOR_IDX_ADV_LIVE_AUTO,
                                          EDITOR_IDX_ADV_LIVE_EVENT};
    for (CAMERA_EDITOR_IDX index : radios)
        QCOMPARE(f.editor.As<QRadioButton>(index)->isChecked(), int(index) == radio);
    auto *menu = f.editor.As<LiveviewEventMenu>(EDITOR_IDX_ADV_LIVE_EVENT_MENU);
    // An empty text in the table means that the row makes no statement about the events, and the
    // comparison is skipped.
    if (!checked.isEmpty())
        QCOMPARE(menu->Export().left(4), checked);
    QCOMPARE(menu->ExportSingle(), single);
    if (source == 0)
        QVERIFY(menu->IsAllEvent());
    QCOMPARE(f.editor.Combo(EDITOR_IDX_ADV_LIVE_PROFILE)->currentData().toInt(), profile);
    QCOMPARE(f.editor.Combo(EDITOR_IDX_ADV_LIVE_MIN_DURATION)->currentData().toInt(), duration);
    // Profile and event menu can be used just for the choice by event. In the off and automatic
    // cases they keep their values but are disabled.
    const bool enabled = radio == 121;
    QCOMPARE(f.editor.Combo(EDITOR_IDX_ADV_LIVE_PROFILE)->isEnabled(), enabled);
    QCOMPARE(menu->GetTriggerButton()->isEnabled(), enabled);
}

// The Enable command runs again whenever the choice changes. It may switch the duration box on and
// off but must not select the saved 10 seconds again over the user's pick.
void tst_CamRecordLiveCmds::dynamicStreamEnableKeepsDuration()
{
    Fixture f;
    QVERIFY(f.Load(QString(), R"("name":"C")",
                   R"("enableAdvLive":true,"advLiveTrigAuto":false,"advLiveMinDuration":10)"));
    f.Run({new CmdLiveviewAdvanceSelect, new CmdLiveviewAdvanceEnable});
    BorvComboBox *duration = f.editor.Combo(EDITOR_IDX_ADV_LIVE_MIN_DURATION);
    // The user picks 25 seconds, then changes the event choice: the pick stays.
    duration->SelectByData(25, -1);
    f.Run({new CmdLiveviewAdvanceEnable});
    QCOMPARE(duration->currentData().toInt(), 25);
    // In the automatic case the box is disabled, and the picked 25 seconds must survive that as
    // well.
    f.editor.As<QRadioButton>(EDITOR_IDX_ADV_LIVE_AUTO)->setChecked(true);
    f.Run({new CmdLiveviewAdvanceEnable});
    QCOMPARE(duration->currentData().toInt(), 25);
    QVERIFY(!duration->isEnabled());
}

// The numbers are positions in the exported event text. A row lists those that must be exported
// and those that must be held back; positions in neither list are not checked.
void tst_CamRecordLiveCmds::dynamicStreamEvents_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<bool>("extDI");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<QList<int>>("hidden");
    const QString plain = R"("vendor":"V","model":"M")";
    QTest::newRow("plain model, no external input")
        << plain << false << QList<int>{0} << QList<int>{1, 2, 3, 14, 15, 16, 17, 21, 22, 23};
    // The audio and tampering capabilities, the inputs and the external input bring up events 1,
    // 2, 3 and 15. The intercom events stay hidden on a model that is not one.
    QTest::newRow("audio, tampering, inputs, external")
        << QString(plain + R"(,"ADCap":1,"TDCap":1,"DINum":2)") << true << QList<int>{0, 1, 2, 3, 15}
        << QList<int>{16, 17, 21};
    QTest::newRow("intercom with inputs") << QString(plain + R"(,"deviceType":128,"DINum":1,"doorbellNum":1)")
                                          << false << QList<int>{16, 17, 21, 22, 23} << QList<int>{15};
    // An intercom without inputs keeps its events 17, 22 and 23 but loses 21, which the row above
    // has with an input and a doorbell.
    QTest::newRow("intercom without inputs")
        << QString(plain + R"(,"deviceType":128)") << false << QList<int>{17, 22, 23} << QList<int>{3, 21};
}

// Exports the menu after a selection that asks for everything, which makes the visibility of the
// events readable from the text.
void tst_CamRecordLiveCmds::dynamicStreamEvents()
{
    QFETCH(QString, cap);
    QFETCH(bool, extDI);
    QFETCH(QList<int>, visible);
    QFETCH(QList<int>, hidden);
    Fixture f;
    // 25 ones set the events 0 to 24, beyond the highest position in the table, 23. A 0 in the
    // export can therefore come only from a hidden event.
    QVERIFY(f.Load(cap, R"("name":"C")", R"("advLiveTrigEvt":"1111111111111111111111111")"));
    f.editor.As<BorvCheckBox>(EDITOR_IDX_EXT_DI_ENABLE)->setChecked(extDI);
    f.Run({new CmdLiveviewAdvanceLoad, new CmdLiveviewAdvanceSelect}, Params(CMD_SOURCE_CAM_INFO));
    const QString exported = f.editor.As<LiveviewEventMenu>(EDITOR_IDX_ADV_LIVE_EVENT_MENU)->Export();
    // A hidden event is never exported, whatever the saved text sets.
    for (int id : visible)
        QVERIFY2(exported.at(id) == QLatin1Char('1'), qPrintable(QString::number(id)));
    for (int id : hidden)
        QVERIFY2(exported.at(id) == QLatin1Char('0'), qPrintable(QString::number(id)));
}

void tst_CamRecordLiveCmds::buffering_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("lengthEnabled");
    QTest::addColumn<int>("length");  // -1: no current item
    // The saved length is shown although buffering is off; the box is merely disabled.
    QTest::newRow("off with 3") << R"("blEnableLiveBuffering":false,"liveBufferingSec":3)" << false << false
                                << 3;
    QTest::newRow("on with 2") << R"("blEnableLiveBuffering":true,"liveBufferingSec":2)" << true << true << 2;
    // 5 is not offered. The box has no current item but is enabled, since that depends on the
    // switch and not on the value.
    QTest::newRow("on with 5") << R"("blEnableLiveBuffering":true,"liveBufferingSec":5)" << true << true
                               << -1;
}

// Goes through the life of the buffering fields: restoring saved values, clearing, visibility by
// codec, and an editor without a saved camera.
void tst_CamRecordLiveCmds::buffering()
{
    QFETCH(QString, members);
    QFETCH(bool, checked);
    QFETCH(bool, lengthEnabled);
    QFETCH(int, length);
    Fixture f;
    QVERIFY(f.Load(QString(), members));
    f.Run({new CmdLvAdvBufSettingClear, new CmdLvAdvBufSettingSelect});
    BorvComboBox *box = f.editor.Combo(EDITOR_IDX_BUFFER_TIME);
    QCOMPARE(f.editor.As<BorvCheckBox>(EDITOR_IDX_BUFFER_ENABLE)->isChecked(), checked);
    QCOMPARE(box->isEnabled(), lengthEnabled);
    // As in profiles(), a missing current item is turned into -1, because its data would otherwise
    // read as 0.
    QCOMPARE(box->currentIndex() < 0 ? -1 : box->currentData().toInt(), length);
    // Clear goes back to a defined state and not to an empty box: switch off, length disabled, and
    // the recommended length current.
    f.Run({new CmdLvAdvBufSettingClear});
    QVERIFY(!f.editor.As<BorvCheckBox>(EDITOR_IDX_BUFFER_ENABLE)->isChecked());
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->currentText(), QStringLiteral("1 (Recommended)"));
    // Shown for the H.264 and H.265 families only, exact case.
    for (const QString &codec :
         {QStringLiteral("H.264+"), QStringLiteral("h.264"), QStringLiteral("MJPEG")}) {
        // The box is emptied first so that the codec added next becomes the current item.
        // Otherwise the previous codec would stay current and the command would see that one.
        f.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->clear();
        f.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(codec);
        f.Run({new CmdLvAdvBufSettingShow});
        QCOMPARE(LastVisibility(f.editor, EDITOR_IDX_BUFFER_GROUP), codec == QLatin1String("H.264+"));
    }
    // Without a saved camera the buffering commands change nothing.
    Fixture none;
    QVERIFY(none.Load(QString(), QString()));
    none.Run({new CmdLvAdvBufSettingShow});
    // Starts as true so that the final check depends on LastVisibility() writing false, which it
    // does when the group was not addressed.
    bool seen = true;
    LastVisibility(none.editor, EDITOR_IDX_BUFFER_GROUP, &seen);
    QVERIFY(!seen);
}

// The editor consists of real widgets, so the QApplication that this macro creates is needed
// although no window has to be shown.
QTEST_MAIN(tst_CamRecordLiveCmds)
#include "tst_CamRecordLiveCmds.moc"
