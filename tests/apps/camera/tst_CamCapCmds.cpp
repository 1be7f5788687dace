// The codec optimization, audio and advanced recording commands on the test editor over a
// model's capability (and a saved camera where a row names one), and the full editor's own
// capability handling that needs no server: the current record, when a refetch is due, the wait
// that has nothing to fetch, and the one open question.

#include <QTextDocumentFragment>
#include <QtTest>

#include "apps/camera/capability/CamRuleAction.h"
#include "apps/camera/capability/OnvifCapInfo.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/command/CmdAdvanceRecord.h"
#include "apps/camera/command/CmdAudio.h"
#include "apps/camera/command/CmdCodecOptimization.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/liveview/LiveviewEventCheck.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_CamCapCmds_ {

// Texts come back in display order, so a comparison with an expected list checks the order as well
// as the content. A box without items gives an empty list, which is what the MJPEG row of audio()
// expects.
QStringList Items(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The label may hold rich text, so it goes through an HTML fragment first; markup is dropped and
// entities are decoded, and the expected strings can be written as plain sentences. The box is
// dereferenced without a check, so callers make sure there is one before they ask.
QString BoxText(BorvMsgWidget *box)
{
    return QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
}

// Only the capability source is set; the other parameters keep their defaults.
CamEditCmdParams Params(int source)
{
    CamEditCmdParams params;
    params.capSource = source;
    return params;
}

// Puts a parsed model capability, and on request a saved camera, behind the test editor so that
// single commands can be run on it. The editor must stay declared above the capability, whose
// initialiser takes the editor's address. The editor in turn is given the addresses of cap and
// cam, so a Rig has to stay where it was built.
struct Rig
{
    FakeCameraEdit editor;
    UpnpCapInfo cap{&editor};
    CamInfo cam;

    // cameraMembers are added to the saved camera's own members (not its "detailInfo").
    explicit Rig(const QString &capMembers, const QString &detailMembers = QString(),
                 const QString &cameraMembers = QString())
    {
        // capMembers is a bare list of JSON members without the outer braces, which are added
        // here; an empty string gives a record that states nothing. The vendor and model must be
        // the same pair as in the parameters below, since those name the record to load.
        cap.PreloadCap(TestSupport::ParseJsonOk(QStringLiteral("{\"camCap\": [{%1}]}").arg(capMembers)),
                       QStringLiteral("V"), QStringLiteral("M"), QString());
        CapRefreshParams params;
        params.vendor = QStringLiteral("V");
        params.model = QStringLiteral("M");
        cap.LoadParams(params);
        // Parsing comes after LoadParams, which tells the record which vendor and model it stands
        // for, and before the editor gets the record, so commands find a finished capability.
        cap.ParseCamJson();
        editor.SetCapInfo(&cap);
        // Null, not empty, means "no saved camera". An empty but non-null string would still load
        // a camera, one without details of its own. The data tables rely on this by passing
        // QString() in rows that work from the capability alone.
        if (!detailMembers.isNull()) {
            QString camera = QStringLiteral(R"("vendor": "V", "model": "M")");
            if (!cameraMembers.isEmpty())
                camera += QStringLiteral(", ") + cameraMembers;
            // A failed load only prints a warning and the test carries on, so look for this line
            // in the output first when the comparisons on a saved camera fail in a row.
            if (!SavedCameraFixture::Load(cam, camera, detailMembers))
                qWarning("saved camera not loaded");
            editor.SetCamInfo(&cam);
        }
    }
    // The source given here goes into the run parameters only. Commands that take a source in
    // their constructor keep their own, so a test that wants both to agree has to pass it twice,
    // as Codec does; audio() leaves this one at its default and varies the constructor argument.
    void Run(const QList<AbstractCamEditCmd *> &cmds, int source = CMD_SOURCE_CAP_INFO)
    {
        editor.RunCommands(cmds, Params(source));
    }
    // The last request for the index wins: shown and then hidden gives false. An index that was
    // not requested at all gives false too, so a false result does not prove that a command hid
    // the row.
    bool Visible(CAMERA_EDITOR_IDX index) const
    {
        bool visible = false;
        bool seen = false;
        for (const auto &request : editor.VisibilityRequests()) {
            if (request.first == index) {
                visible = request.second;
                seen = true;
            }
        }
        return seen && visible;
    }
    // The "Balanced" profile on stream 1 at the given frame rate.
    void SetBalancedFps(const QString &fps)
    {
        // In Qt the first item added to an empty combo box becomes the current one, so neither box
        // needs a selection call. The 1 given with the frame rate box has to match the "Stream 1"
        // chosen here.
        editor.Combo(EDITOR_IDX_STREAM_BALANCED)->addItem(QStringLiteral("Stream 1"));
        editor.Combo(EDITOR_IDX_STREAM_FPS, 1)->addItem(fps);
    }
    // Runs the whole codec sequence in the order a page needs it: empty the fields, load what the
    // model offers, pick the values, then set what is shown and enabled. The source reaches both
    // the select command and the run parameters.
    void Codec(int source)
    {
        Run({new CmdCodecOptimizationClear, new CmdCodecOptimizationLoad,
             new CmdCodecOptimizationSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source)),
             new CmdCodecOptimizationShow},
            source);
    }
};

// Template for a model with codec choices and a key frame interval from 2 to 60. %1 is the literal
// true or false that decides between a list and a free value, %2 the interval type, where the rows
// below expect 0 to show frames and 1 seconds. Of the values they expect, 15 and 30 are in the
// list while 2 is only the lower bound.
const QString kGov = QStringLiteral(
    R"("codecOptimizationCap": ["Off", "Smart"], "defCodecOptimization": "Smart",
       "keyFrameList": {"blKeyFrameList": %1, "keyFrameMin": 2, "keyFrameMax": 60, "list": [["15"], ["30"]]},
       "keyFrameType": %2)");

}  // namespace tst_CamCapCmds_

using namespace tst_CamCapCmds_;

// Qt Test finds the private slots through the meta-object and pairs a slot with the one of the
// same name plus "_data", which supplies its rows. Tests on Rig run commands and look at the
// fields they filled; tests on FullCameraEdit mostly look at which commands were queued, which
// record is current and which question is open. Editors are built afresh inside the tests, so the
// rows share only the dialog and the singletons made in initTestCase.
class tst_CamCapCmds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must come first, before a widget is made. If it fails, Qt Test runs none of the test
        // functions, m_dialog stays null, and deleting a null pointer in cleanupTestCase does
        // nothing.
        QVERIFY(InitKitTestEnv());
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();  // message boxes show modal over their window through it
    }

    void cleanupTestCase() { delete m_dialog; }
    void triplesListed();
    void codecFromDefaults_data();
    void codecFromDefaults();
    void codecFromSaved_data();
    void codecFromSaved();
    void codecRows_data();
    void codecRows();
    void audio_data();
    void audio();
    void audioFromRuleEngine_data();
    void audioFromRuleEngine();
    void advanceRecordEvents_data();
    void advanceRecordEvents();
    void advanceRecordValues_data();
    void advanceRecordValues();
    void switchCapTwice();
    void refreshDue_data();
    void refreshDue();
    void waitWithNothingToFetch();
    void oneQuestionOpen();
    void capBatch_data();
    void capBatch();
    void firmwareKeptOnce();
    void selectionBatch();
    void vendorBatch_data();
    void vendorBatch();
    void ruleAlert_data();
    void ruleAlert();
    void newerAlertReplacesTheOpenOne();
    void deviceFieldConfirmed_data();
    void deviceFieldConfirmed();
    void renewAndTestReactions_data();
    void renewAndTestReactions();
    void userDefinedTestRunsItsOwnBatch();
    void capabilityUpdate();
    void recordPerCameraKind_data();
    void recordPerCameraKind();
    void onvifParamsChanged_data();
    void onvifParamsChanged();

private:
    FakeMainDialog *m_dialog = nullptr;
};

// Checks that the commands under test are known to the table of command triples. They are only
// constructed here and not handed to an executor, so the test deletes them itself. The source
// argument has no bearing on the check. A failure prints the class name of the command that is not
// listed.
void tst_CamCapCmds::triplesListed()
{
    const QList<AbstractCamEditCmd *> cmds{new CmdCodecOptimizationClear,
                                           new CmdCodecOptimizationLoad,
                                           new CmdCodecOptimizationSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdCodecOptimizationShow,
                                           new CmdAudioClear,
                                           new CmdAudioLoad(CMD_SOURCE_CAP_INFO),
                                           new CmdAudioSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdAudioShow,
                                           new CmdAdvanceRecordLoad,
                                           new CmdAdvanceRecordSelect,
                                           new CmdAdvanceRecordEnable};
    for (AbstractCamEditCmd *cmd : cmds)
        QVERIFY2(HasListedTriple(*cmd), cmd->metaObject()->className());
    qDeleteAll(cmds);
}

// balancedFps is the frame rate put on the balanced stream, empty for none. interval is the value
// expected behind the "--" on screen, and codec the choice expected to be current, empty when
// there is none.
void tst_CamCapCmds::codecFromDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("balancedFps");
    QTest::addColumn<QString>("defCodec");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("codec");
    // Frames: one second of the balanced stream; 30 is offered in the list.
    QTest::newRow("frames") << 0 << "30"
                            << "Smart"
                            << "30"
                            << "(frame)"
                            << "Smart";
    // Without a frame rate the range's lower bound.
    QTest::newRow("frames without fps") << 0 << ""
                                        << "Smart"
                                        << "2"
                                        << "(frame)"
                                        << "Smart";
    // With the interval in seconds the frame rate plays no part: 30 fps is set, yet the result is
    // 2, the range's lower bound.
    QTest::newRow("seconds") << 1 << "30"
                             << "Smart"
                             << "2"
                             << "(sec.)"
                             << "Smart";
    // A default the model does not list leaves no choice current.
    QTest::newRow("default not listed") << 1 << "30"
                                        << "Zoom"
                                        << "2"
                                        << "(sec.)"
                                        << "";
}

void tst_CamCapCmds::codecFromDefaults()
{
    QFETCH(int, type);
    QFETCH(QString, balancedFps);
    QFETCH(QString, defCodec);
    QFETCH(QString, interval);
    QFETCH(QString, unit);
    QFETCH(QString, codec);
    QString members = kGov.arg(QStringLiteral("true")).arg(type);
    // The trailing comma in the pattern matters. "Smart" occurs twice in the template, once as the
    // last entry of the choices, followed by a bracket, and once as the default, followed by a
    // comma. Only the default is replaced, so "Zoom" becomes a default that the choices do not
    // contain.
    members.replace(QStringLiteral("\"Smart\","), QStringLiteral("\"%1\",").arg(defCodec));
    Rig rig(members);
    if (!balancedFps.isEmpty())
        rig.SetBalancedFps(balancedFps);
    // The format has to be one with key frame settings; with MJPEG the whole group would be
    // hidden, as codecRows shows.
    rig.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    // A page left customized: the defaults switch customizing off again.
    rig.editor.As<BorvCheckBox>(EDITOR_IDX_GOV_ENABLE)->setChecked(true);
    rig.Codec(CMD_SOURCE_CAP_INFO);

    BorvLineEdit *value = rig.editor.Line(EDITOR_IDX_GOV_LENGTH);
    BorvComboBox *list = rig.editor.Combo(EDITOR_IDX_GOV_LIST);
    BorvComboBox *choices = rig.editor.Combo(EDITOR_IDX_CODEC_OPT);
    // Two values are kept in the one field: the text shows "--" while the interval is not
    // customized, and the original text holds the interval that applies. Checking just one of them
    // would miss a mix-up.
    QCOMPARE(value->text(), QStringLiteral("--"));
    QCOMPARE(value->GetOriText(), interval);
    // The list follows only if it contains the interval: 30 is an entry and becomes current, 2 is
    // not and leaves the list without a current item. currentText is then empty, and Qt treats an
    // empty and a null string as equal.
    QCOMPARE(list->currentText(), interval == QLatin1String("30") ? interval : QString());
    QCOMPARE(Items(choices), QStringList({"Off", "Smart"}));
    QCOMPARE(choices->currentText(), codec);
    QVERIFY(rig.editor.As<BorvCheckBox>(EDITOR_IDX_GOV_ENABLE)->text().endsWith(unit));
    QVERIFY(!rig.editor.As<BorvCheckBox>(EDITOR_IDX_GOV_ENABLE)->isChecked());
    QVERIFY(!rig.editor.As<BorvCheckBox>(EDITOR_IDX_CODEC_OPT_ENABLE)->isChecked());
    // Both check boxes are off, so the fields they govern must be locked even though they have
    // been filled.
    QVERIFY(!choices->isEnabled());
    QVERIFY(!value->isEnabled());
    QVERIFY(!list->isEnabled());
    // The limits come straight from keyFrameMin and keyFrameMax and are the same for frames and
    // seconds.
    QCOMPARE(value->GetIntRange(), std::make_pair(2, 60));
}

// saved goes into the camera's details; text and original are the two values of the interval
// field, listed the current list entry and codec the current choice. Empty means nothing is
// current.
void tst_CamCapCmds::codecFromSaved_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("codec");
    // Ends with a comma on purpose: rows append further members directly behind it, so at least
    // one has to follow for the JSON to be valid.
    const QString custom =
        QStringLiteral(R"("camApplyKeyFrameInterval": true, "camApplyCodecOptimization": true,)");
    // What the user last typed wins over the interval in use.
    QTest::newRow("last typed") << 0 << custom + R"("camKeyFrameInterval": 60, "camLastKeyFrameInterval": 30,
                                              "camCodecOptimization": "Off")"
                                << "30"
                                << "30"
                                << "30"
                                << "Off";
    // Neither interval, frames and no saved frame rate: the text says so.
    QTest::newRow("none in frames") << 0 << custom + R"("camCodecOptimization": "Off")"
                                    << "-1"
                                    << "-1"
                                    << ""
                                    << "Off";
    // In seconds there is a fallback that needs no frame rate: the lower bound 2 is used. It is
    // not in the list of 15 and 30, so no entry is current.
    QTest::newRow("none in seconds") << 1 << custom + R"("camCodecOptimization": "Off")"
                                     << "2"
                                     << "2"
                                     << ""
                                     << "Off";
    // Not customized: "--" and no list item, the saved interval kept as the original.
    QTest::newRow("not customized") << 0 << R"("camKeyFrameInterval": 15, "camCodecOptimization": "Smart")"
                                    << "--"
                                    << "15"
                                    << ""
                                    << "Smart";
    // No last typed value here, so the interval in use, 15, is shown and found in the list. "Zoom"
    // is not among the model's choices and is dropped rather than added, unlike a saved audio
    // format, which audio() expects to be kept.
    QTest::newRow("codec not listed")
        << 0 << custom + R"("camKeyFrameInterval": 15, "camCodecOptimization": "Zoom")"
        << "15"
        << "15"
        << "15"
        << "";
}

void tst_CamCapCmds::codecFromSaved()
{
    QFETCH(int, type);
    QFETCH(QString, saved);
    QFETCH(QString, text);
    QFETCH(QString, original);
    QFETCH(QString, listed);
    QFETCH(QString, codec);
    // saved is not null in these rows, so the Rig loads a camera and hands it to the editor;
    // without it the select command would have no saved values to read.
    Rig rig(kGov.arg(QStringLiteral("true")).arg(type), saved);
    rig.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    rig.Codec(CMD_SOURCE_CAM_INFO);
    BorvLineEdit *value = rig.editor.Line(EDITOR_IDX_GOV_LENGTH);
    QCOMPARE(value->text(), text);
    QCOMPARE(value->GetOriText(), original);
    QCOMPARE(rig.editor.Combo(EDITOR_IDX_GOV_LIST)->currentText(), listed);
    QCOMPARE(rig.editor.Combo(EDITOR_IDX_CODEC_OPT)->currentText(), codec);
    // Derived from the expected text instead of a column of its own: anything but "--" means the
    // camera customizes its interval. The "-1" row counts as customized too, so its field must be
    // open for editing and its box ticked.
    const bool custom = text != QLatin1String("--");
    QCOMPARE(value->isEnabled(), custom);
    QCOMPARE(rig.editor.As<BorvCheckBox>(EDITOR_IDX_GOV_ENABLE)->isChecked(), custom);
}

// The bool columns are the expected visibility requests: the group, the interval's check box, its
// list, its free edit field, and the dynamic frame rate. The list and the edit field exclude each
// other.
void tst_CamCapCmds::codecRows_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("govRow");
    QTest::addColumn<bool>("listRow");
    QTest::addColumn<bool>("editRow");
    QTest::addColumn<bool>("dynamicFps");
    // Only the group is turned off for MJPEG. The single rows still get the request their
    // capability earns, which is why three of them expect true next to a hidden group.
    QTest::newRow("mjpeg hides all") << "MJPEG" << kGov.arg("true").arg(0) + R"(, "hasDynamicFps": true)"
                                     << false << true << true << false << true;
    QTest::newRow("list of values") << "H.264" << kGov.arg("true").arg(0) << true << true << true << false
                                    << false;
    // With blKeyFrameList false the user types the interval, so the edit field is shown in place
    // of the list.
    QTest::newRow("free value") << "H.265" << kGov.arg("false").arg(1) << true << true << false << true
                                << false;
    // A dynamic frame rate is enough to show the group, although the model has neither codec
    // choices nor an interval.
    QTest::newRow("dynamic fps alone")
        << "H.264"
        << R"("hasDynamicFps": true)" << true << false << false << false << true;
    // A lower bound of -1 counts as no range, even with a valid upper bound of 60, and without
    // codec choices or a dynamic frame rate there is nothing left to show.
    QTest::newRow("no range") << "MPEG4"
                              << R"("keyFrameList": {"keyFrameMin": -1, "keyFrameMax": 60})" << false << false
                              << false << false << false;
}

void tst_CamCapCmds::codecRows()
{
    QFETCH(QString, format);
    QFETCH(QString, members);
    QFETCH(bool, group);
    QFETCH(bool, govRow);
    QFETCH(bool, listRow);
    QFETCH(bool, editRow);
    QFETCH(bool, dynamicFps);
    Rig rig(members);
    rig.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(format);
    rig.Codec(CMD_SOURCE_CAP_INFO);
    QCOMPARE(rig.Visible(EDITOR_IDX_CODEC_OPT_GROUP), group);
    QCOMPARE(rig.Visible(EDITOR_IDX_GOV_ENABLE), govRow);
    QCOMPARE(rig.Visible(EDITOR_IDX_GOV_LIST), listRow);
    QCOMPARE(rig.Visible(EDITOR_IDX_GOV_LENGTH), editRow);
    QCOMPARE(rig.Visible(EDITOR_IDX_DYNAMIC_FPS), dynamicFps);
    // Visibility and the enabled state are set separately, so both are checked: the codec box
    // follows the group, the interval box its own row. For MJPEG this means a disabled codec box
    // beside an enabled interval box.
    QCOMPARE(rig.editor.As<BorvCheckBox>(EDITOR_IDX_CODEC_OPT_ENABLE)->isEnabled(), group);
    QCOMPARE(rig.editor.As<BorvCheckBox>(EDITOR_IDX_GOV_ENABLE)->isEnabled(), govRow);
    // Without a range no values are offered.
    QCOMPARE(rig.editor.Combo(EDITOR_IDX_GOV_LIST)->count() > 0, govRow);
}

// AudioList acts as a bit mask: 10 is 8 + 2 and offers two formats, 5 is 4 + 1 and offers two
// others, 0 offers none. defAudio and camAudioType are single format codes and not masks: in these
// rows 2 picks G711, 4 AAC and 5 AMR. items is the expected list in display order.
void tst_CamCapCmds::audio_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("shown");
    const QString off = QStringLiteral("[Disable]");
    QTest::newRow("default listed") << int(CMD_SOURCE_CAP_INFO) << "H.264"
                                    << R"("audioCap": true, "AudioList": 10, "defAudio": 2)" << QString()
                                    << QStringList{off, "AAC", "G711"} << "G711" << true;
    // For MJPEG not even the "[Disable]" entry remains; the box is left empty and its row hidden.
    QTest::newRow("mjpeg carries none")
        << int(CMD_SOURCE_CAP_INFO) << "MJPEG"
        << R"("audioCap": true, "AudioList": 10, "defAudio": 2)" << QString() << QStringList{} << "" << false;
    // The camera's own setting is not listed: the preferred formats in order.
    QTest::newRow("preferred G726") << int(CMD_SOURCE_CAP_INFO) << "H.264"
                                    << R"("audioCap": true, "AudioList": 5, "defAudio": 6)" << QString()
                                    << QStringList{off, "G726", "PCM"} << "G726" << true;
    // With no format on offer the box holds one entry, and since there is nothing to choose the
    // row is hidden.
    QTest::newRow("only disable") << int(CMD_SOURCE_CAP_INFO) << "H.264"
                                  << R"("audioCap": true, "AudioList": 0, "defAudio": 6)" << QString()
                                  << QStringList{off} << off << false;
    // Without audioCap the formats are still loaded from AudioList, but the selection ignores the
    // default 2 and stays on "[Disable]", and the row is hidden.
    QTest::newRow("no audio") << int(CMD_SOURCE_CAP_INFO) << "H.264"
                              << R"("AudioList": 10, "defAudio": 2)" << QString()
                              << QStringList{off, "AAC", "G711"} << off << false;
    // A saved format the model no longer lists is kept.
    QTest::newRow("saved kept") << int(CMD_SOURCE_CAM_INFO) << "H.264"
                                << R"("audioCap": true, "AudioList": 10, "defAudio": 2)"
                                << R"("camAudioType": 5)" << QStringList{off, "AAC", "G711", "AMR"} << "AMR"
                                << true;
    QTest::newRow("saved listed") << int(CMD_SOURCE_CAM_INFO) << "H.264"
                                  << R"("audioCap": true, "AudioList": 10, "defAudio": 2)"
                                  << R"("camAudioType": 4)" << QStringList{off, "AAC", "G711"} << "AAC"
                                  << true;
}

void tst_CamCapCmds::audio()
{
    QFETCH(int, source);
    QFETCH(QString, video);
    QFETCH(QString, members);
    QFETCH(QString, saved);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(bool, shown);
    Rig rig(members, saved);
    rig.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(video);
    BorvComboBox *box = rig.editor.Combo(EDITOR_IDX_AUDIO_FORMAT);
    // A leftover entry proves that the clear command empties the box; if it did not, the item
    // comparison below would find one entry too many.
    box->addItem(QStringLiteral("left over"));
    // The spy is attached after the leftover entry is added, because that insertion changes the
    // current index itself and would be counted.
    QSignalSpy changed(box, QOverload<int>::of(&QComboBox::currentIndexChanged));
    const auto from = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
    // The list is loaded from the model's capability in both cases; just the selection reads from
    // the source under test. That split is what lets a saved format meet a list that does not
    // contain it.
    rig.Run({new CmdAudioClear, new CmdAudioLoad(CMD_SOURCE_CAP_INFO), new CmdAudioSelect(from),
             new CmdAudioShow});
    QCOMPARE(Items(box), items);
    QCOMPARE(box->currentText(), current);
    QCOMPARE(rig.Visible(EDITOR_IDX_AUDIO_FORMAT), shown);
    // The current entry changes from "left over" to something else without a signal. Filling the
    // page must not look like a choice by the user, or the handlers of the box would run in the
    // middle of a batch.
    QCOMPARE(changed.count(), 0);
}

// currentAudio is the format the rule engine names, expected the entry that must be current
// afterwards. "AMR" is not in the engine's list and falls back to "[Disable]"; contrast this with
// a saved format in audio(), which is added to the list.
void tst_CamCapCmds::audioFromRuleEngine_data()
{
    QTest::addColumn<QString>("currentAudio");
    QTest::addColumn<QString>("expected");
    QTest::newRow("listed") << "G711"
                            << "G711";
    // An empty choice takes the first format after "Disable".
    QTest::newRow("empty") << ""
                           << "AAC";
    QTest::newRow("not listed") << "AMR"
                                << "[Disable]";
}

void tst_CamCapCmds::audioFromRuleEngine()
{
    QFETCH(QString, currentAudio);
    QFETCH(QString, expected);
    Rig rig(R"("audioCap": true, "AudioList": 10)");
    FakeCameraSelector *selector = FakeCameraSelector::Install(rig.editor);
    selector->audioFormats =
        QStringList{QStringLiteral("[Disable]"), QStringLiteral("AAC"), QStringLiteral("G711")};
    selector->currentAudio = currentAudio;
    // MJPEG does not empty the rule engine's list: the engine decided for that format.
    rig.editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(QStringLiteral("MJPEG"));
    rig.Run({new CmdAudioClear, new CmdAudioLoad(CMD_SOURCE_RULE_ENGINE),
             new CmdAudioSelect(CMD_SOURCE_RULE_ENGINE), new CmdAudioShow});
    BorvComboBox *box = rig.editor.Combo(EDITOR_IDX_AUDIO_FORMAT);
    // The engine's list is taken over as it is, with its own "[Disable]" entry and in its own
    // order.
    QCOMPARE(Items(box), selector->audioFormats);
    QCOMPARE(box->currentText(), expected);
}

void tst_CamCapCmds::advanceRecordEvents_data()
{
    QTest::addColumn<QString>("members");
    QTest::addColumn<bool>("extDi");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QString>("camera");  // the saved camera's members; null for no saved camera
    // The three door events are expected together in both intercom rows, with or without inputs.
    const QList<int> door{LIVEVIEW_EVENT_DOOR_ACCESS, LIVEVIEW_EVENT_DOOR_LOCK, LIVEVIEW_EVENT_DOOR_UNLOCK};
    QTest::newRow("motion only") << "" << false << QList<int>{LIVEVIEW_EVENT_MOTION} << QString();
    // PIR: the saved camera's detection covers its H.264 (mask 4) and depends on nothing.
    QTest::newRow("pir") << "" << false << QList<int>{LIVEVIEW_EVENT_MOTION, LIVEVIEW_EVENT_PIR}
                         << R"("PDCap": 4, "PDDepend": 0)";
    // Mask 1 does not contain the 4 that the row above needs for H.264, so the PIR event stays
    // hidden.
    QTest::newRow("pir of another codec")
        << "" << false << QList<int>{LIVEVIEW_EVENT_MOTION} << R"("PDCap": 1, "PDDepend": 0)";
    QTest::newRow("pir depending") << "" << false << QList<int>{LIVEVIEW_EVENT_MOTION}
                                   << R"("PDCap": 4, "PDDepend": 1)";
    // A camera that names no PIR capability has none, whatever its format.
    QTest::newRow("pir not named") << "" << false << QList<int>{LIVEVIEW_EVENT_MOTION} << R"("PDDepend": 0)";
    QTest::newRow("detections and doorbell")
        << R"("TDCap": 1, "ADCap": 1, "DINum": 2, "doorbellNum": 1)" << true
        << QList<int>{LIVEVIEW_EVENT_MOTION,        LIVEVIEW_EVENT_AUDIO,       LIVEVIEW_EVENT_TAMPERING,
                      LIVEVIEW_EVENT_DIGITAL_INPUT, LIVEVIEW_EVENT_EXTERNAL_DI, LIVEVIEW_EVENT_DOORBELL}
        << QString();
    // An intercom with inputs has its exit button too.
    QTest::newRow("intercom with inputs")
        << R"("deviceType": 128, "DINum": 1)" << false
        << (QList<int>{LIVEVIEW_EVENT_MOTION, LIVEVIEW_EVENT_DIGITAL_INPUT, LIVEVIEW_EVENT_REX} + door)
        << QString();
    QTest::newRow("intercom without inputs")
        << R"("deviceType": 128)" << false << (QList<int>{LIVEVIEW_EVENT_MOTION} + door) << QString();
}

void tst_CamCapCmds::advanceRecordEvents()
{
    QFETCH(QString, members);
    QFETCH(bool, extDi);
    QFETCH(QList<int>, shown);
    QFETCH(QString, camera);
    // A null camera turns into null details, which makes the Rig skip the saved camera. Otherwise
    // the details name H.264 as its format, the one the PIR mask is tested against, while the PD
    // members go to the camera itself.
    Rig rig(members, camera.isNull() ? QString() : QStringLiteral(R"("camVideoType": "H.264")"), camera);
    auto *menu = rig.editor.As<LiveviewEventMenu>(EDITOR_IDX_ADVANCE_RECORD_EVENT);
    QVERIFY(menu);
    // Ticked beforehand so that the check at the end means something: with the switch off, the
    // load command has to clear it.
    menu->SetEventChecked(LIVEVIEW_EVENT_EXTERNAL_DI, true);
    rig.editor.As<BorvCheckBox>(EDITOR_IDX_EXT_DI_ENABLE)->setChecked(extDi);
    rig.Run({new CmdAdvanceRecordLoad});
    QList<int> visible;
    for (LiveviewEventCheck *check : menu->GetEvents()) {
        // The menu is not opened here, and isVisible would be false for widgets whose window is
        // not shown, so the explicit state is asked for. The single view entry is left out of the
        // comparison, and an id carried by more than one check box is collected once.
        if (check->IsExplicitVisible() && check->GetId() != LIVEVIEW_EVENT_SINGLE_VIEW &&
            !visible.contains(check->GetId()))
            visible << check->GetId();
    }
    // Only the set of events matters, so both lists are sorted before they are compared.
    std::sort(visible.begin(), visible.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(visible, shown);
    // The external input's event follows its switch.
    if (!extDi) {
        for (LiveviewEventCheck *check : menu->GetEvents())
            if (check->GetId() == LIVEVIEW_EVENT_EXTERNAL_DI)
                QVERIFY(!check->isChecked());
    }
}

// profile is the data of the expected entry, or -1 for no current entry, and events are the first
// four flags of the exported event string. A shorter saved string counts as zeros from its end on:
// "1" is expected as "1000" and "01" as "0100".
void tst_CamCapCmds::advanceRecordValues_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("switching");
    QTest::addColumn<int>("profile");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("events");
    QTest::newRow("defaults") << int(CMD_SOURCE_CAP_INFO) << QString() << false << 1 << 10 << "1111";
    // The profile comes from the eleventh number of profileSettingList, at index 10: ten ones,
    // then the 2 that is expected. In the row with the odd duration the same place holds 0, and a
    // list of two numbers does not reach it.
    QTest::newRow("saved") << int(CMD_SOURCE_CAM_INFO)
                           << R"("enableAdvCont": true, "advContTrigEvt": "0001", "advContMinDuration": 25,
                                 "profileSettingList": "1,1,1,1,1,1,1,1,1,1,2,1")"
                           << true << 2 << 25 << "0001";
    // A duration the list does not offer shows its first item.
    QTest::newRow("odd duration")
        << int(CMD_SOURCE_CAM_INFO)
        << R"("enableAdvCont": false, "advContTrigEvt": "1", "advContMinDuration": 12,
                                        "profileSettingList": "1,1,1,1,1,1,1,1,1,1,0,1")"
        << false << 0 << 10 << "1000";
    // A profile list without the switched-to entry leaves no profile current.
    QTest::newRow("short profile list")
        << int(CMD_SOURCE_CAM_INFO)
        << R"("enableAdvCont": true, "advContTrigEvt": "01", "profileSettingList": "1,1")" << true << -1 << 10
        << "0100";
}

void tst_CamCapCmds::advanceRecordValues()
{
    QFETCH(int, source);
    QFETCH(QString, saved);
    QFETCH(bool, switching);
    QFETCH(int, profile);
    QFETCH(int, duration);
    QFETCH(QString, events);
    // The three capabilities bring further events beside motion into the menu, so that the four
    // compared flags have something to act on.
    Rig rig(R"("TDCap": 1, "ADCap": 1, "DINum": 1)", saved);
    auto *enable = rig.editor.As<BorvRadioButton>(EDITOR_IDX_ADVANCE_RECORD_ENABLE);
    auto *disable = rig.editor.As<BorvRadioButton>(EDITOR_IDX_ADVANCE_RECORD_DISABLE);
    auto *menu = rig.editor.As<LiveviewEventMenu>(EDITOR_IDX_ADVANCE_RECORD_EVENT);
    QVERIFY(enable && disable && menu);
    // The opposite of what comes, so that a command that did nothing shows.
    (switching ? disable : enable)->setChecked(true);
    // Attached after the starting state is set, so that only changes made by the commands are
    // counted.
    QSignalSpy toggled(enable, &QAbstractButton::toggled);
    rig.Run({new CmdAdvanceRecordLoad, new CmdAdvanceRecordSelect, new CmdAdvanceRecordEnable}, source);
    QCOMPARE(enable->isChecked(), switching);
    QCOMPARE(disable->isChecked(), !switching);
    BorvComboBox *profiles = rig.editor.Combo(EDITOR_IDX_ADVANCE_RECORD_PROFILE);
    // currentData returns an invalid QVariant when no entry is current. Comparing variants keeps
    // that case apart from profile 0, which a conversion to int would not.
    QCOMPARE(profiles->currentData(), profile < 0 ? QVariant() : QVariant(profile));
    QCOMPARE(rig.editor.Combo(EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION)->currentData().toInt(), duration);
    QCOMPARE(menu->Export().left(4), events);
    QCOMPARE(rig.editor.Combo(EDITOR_IDX_ADVANCE_RECORD_PROFILE)->isEnabled(), switching);
    QCOMPARE(rig.editor.Combo(EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION)->isEnabled(), switching);
    QCOMPARE(menu->GetTriggerButton()->isEnabled(), switching);
    // The button has moved to the opposite state by now, and still no toggled signal may have been
    // sent; loading a page is not an action of the user.
    QCOMPARE(toggled.count(), 0);
}

// CheckSwitchCap returns true when another record becomes current. Asked again with nothing
// changed it returns false and makes the current record the previous one as well, the state that
// onvifParamsChanged uses as "accepted".
void tst_CamCapCmds::switchCapTwice()
{
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_BATCH_ADD);
    // No vendor chosen: the model database's record.
    QVERIFY(editor.CheckSwitchCap());
    QCOMPARE(editor.GetCapInfo(), static_cast<CameraCapInfo *>(editor.GetUpnpCapInfo()));
    QVERIFY(!editor.CheckSwitchCap());
    QCOMPARE(editor.GetPrevCapInfo(), editor.GetCapInfo());
}

void tst_CamCapCmds::refreshDue_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("leaving");
    QTest::addColumn<bool>("due");
    // The model database's record is current in each row.
    QTest::newRow("add, on the page") << int(FullCameraEdit::MODE_ADD) << false << true;
    QTest::newRow("add, leaving") << int(FullCameraEdit::MODE_ADD) << true << false;
    // Until its first load is over the saved camera's record is always due.
    QTest::newRow("edit, loading, leaving") << int(FullCameraEdit::MODE_EDIT) << true << true;
    // Adding several cameras at once fetches nothing of its own accord, even while the page is
    // open. waitWithNothingToFetch builds on this mode for that reason.
    QTest::newRow("batch add") << int(FullCameraEdit::MODE_BATCH_ADD) << false << false;
}

void tst_CamCapCmds::refreshDue()
{
    QFETCH(int, mode);
    QFETCH(bool, leaving);
    QFETCH(bool, due);
    FullCameraEdit editor(nullptr, static_cast<FullCameraEdit::MODE>(mode));
    // The result is dropped on purpose: the call is there so that a record is current before the
    // editor is asked whether a refetch is due.
    editor.GetCapInfo();
    editor.SetLeavingPage(leaving);
    QCOMPARE(editor.IsTimeToRefreshCap(), due);
}

void tst_CamCapCmds::waitWithNothingToFetch()
{
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_BATCH_ADD);
    QSignalSpy refreshed(&editor, &FullCameraEdit::SigRefresh);
    int calls = 0;
    bool ready = false;
    // The callback writes to locals by reference, which works here because it is expected to run
    // before WaitForNewCap returns. The checks below follow directly, without the event loop, so a
    // delayed call would show as a count of 0.
    editor.WaitForNewCap([&](bool isReady) {
        ++calls;
        ready = isReady;
    });
    // Nothing was due: the refresh is over at once and the record counts as usable.
    QCOMPARE(calls, 1);
    QVERIFY(ready);
    QVERIFY(!editor.IsWaitingForCap());
    QCOMPARE(refreshed.count(), 1);
    // The end of the refresh is reported once and with 0 as its argument, although no fetch took
    // place.
    QCOMPARE(refreshed.first().first().toInt(), 0);
}

void tst_CamCapCmds::oneQuestionOpen()
{
    // Made on the heap so that the test can delete it while a question is open and then see the
    // box disappear with it.
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    editor->InitUi();
    editor->SlotCapRenewed(true);
    // A QPointer turns null when its object is destroyed, so the same variable later tells whether
    // the box is gone.
    QPointer<BorvMsgWidget> first = editor->GetPendingBox();
    QVERIFY(first);
    QCOMPARE(BoxText(first),
             QStringLiteral("Detected different camera capability values. Do you want to load "
                            "the camera capability values again?"));
    // A newer question closes the open one without its answer.
    editor->SlotCapRenewed(false);
    QPointer<BorvMsgWidget> second = editor->GetPendingBox();
    QVERIFY(second && second != first);
    QCOMPARE(BoxText(second), QStringLiteral("Camera capability was not changed."));
    // The box is destroyed with a delay, so the check runs the event loop until the pointer is
    // null. Only then is the count of open boxes reliable.
    QTRY_VERIFY(!first);
    QCOMPARE(MsgBoxes().size(), 1);
    delete editor;
    QTRY_VERIFY(!second);
}

namespace tst_CamCapCmds_ {

// Lists the class names of the queued commands in queue order. The editor tests look at the
// composition of a batch in this way instead of at what the commands do to the fields.
QStringList Queued(FullCameraEdit &editor)
{
    QStringList names;
    for (AbstractCamEditCmd *cmd : editor.GetCmdExecutor()->GetCommandList())
        names << QString::fromLatin1(cmd->metaObject()->className());
    return names;
}

// Makes a vendor current as if it had been chosen, without setting off the editor's reaction to a
// change of brand. text is what the box shows and vendor the data behind it; they differ for a
// user-defined camera, "[User Define]" against "User". Calling it again on the same editor
// replaces the choice, as userDefinedTestRunsItsOwnBatch does.
void ChooseVendor(FullCameraEdit &editor, const QString &text, const QString &vendor)
{
    editor.GetDeviceEdit()->InitUi();
    auto *brand = qobject_cast<BorvComboBox *>(editor.GetDeviceEdit()->GetEditor(EDITOR_IDX_BRAND));
    // blockSignals returns the earlier state, which is put back afterwards instead of plain false,
    // so a block set by someone further out survives.
    const bool blocked = brand->blockSignals(true);
    brand->clear();
    brand->addItem(text, vendor);
    brand->blockSignals(blocked);
}

}  // namespace tst_CamCapCmds_

void tst_CamCapCmds::capBatch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("flags");  // l: leaving the page, r: renewing, s: reload after a save
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Expected in the batch of each mode, and used the other way round in the last row, where none
    // of them may be queued.
    const QStringList always{
        "CmdVideoModeClear",    "CmdAudioLoad",       "CmdAudioSelect",  "CmdCodecOptimizationSelect",
        "CmdAdvanceRecordLoad", "CmdEdgeStorageLoad", "CmdIntercomLoad", "CmdClientSecretShow"};
    // The account belongs to the saved camera, so the batch neither clears nor selects it, while
    // firmware, port and source type are loaded anew.
    QTest::newRow("edit") << int(FullCameraEdit::MODE_EDIT) << "Korvix"
                          << ""
                          << always + QStringList{"CmdFirmwareLoad", "CmdPortSelect", "CmdSourceTypeLoad"}
                          << QStringList{"CmdUserClear", "CmdPasswordSelect"};
    // Leaving keeps the port the user entered.
    QTest::newRow("edit, leaving") << int(FullCameraEdit::MODE_EDIT) << "Korvix"
                                   << "l" << always << QStringList{"CmdPortClear", "CmdPortSelect"};
    QTest::newRow("add") << int(FullCameraEdit::MODE_ADD) << "Korvix"
                         << "" << always + QStringList{"CmdUserClear", "CmdUserSelect", "CmdPasswordSelect"}
                         << QStringList{};
    // The account typed for a test or a renew stays.
    QTest::newRow("add, renewing") << int(FullCameraEdit::MODE_ADD) << "Korvix"
                                   << "r" << always << QStringList{"CmdUserClear", "CmdPasswordClear"};
    // An ONVIF camera's account is the user's alone: emptied, nothing suggested.
    QTest::newRow("add, onvif") << int(FullCameraEdit::MODE_ADD) << "ONVIF"
                                << "" << always + QStringList{"CmdUserClear", "CmdPasswordClear"}
                                << QStringList{"CmdUserSelect", "CmdPasswordSelect"};
    // The account is left alone here as well, but the firmware list is loaded.
    QTest::newRow("batch add") << int(FullCameraEdit::MODE_BATCH_ADD) << "Korvix"
                               << "" << always + QStringList{"CmdFirmwareLoad"}
                               << QStringList{"CmdUserClear"};
    // The reload after a save leaves the saved values on screen.
    QTest::newRow("after a save") << int(FullCameraEdit::MODE_EDIT) << "Korvix"
                                  << "s" << QStringList{"CmdSchedulePickerSelect"} << always;
}

void tst_CamCapCmds::capBatch()
{
    QFETCH(int, mode);
    QFETCH(QString, vendor);
    QFETCH(QString, flags);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    FullCameraEdit editor(nullptr, static_cast<FullCameraEdit::MODE>(mode));
    ChooseVendor(editor, vendor, vendor);
    // The record has to be switched before the batch is built, so that ApplyCapInfo works from the
    // one that fits the chosen vendor. The three flags are set after that and before the batch
    // that reads them.
    editor.CheckSwitchCap();
    editor.SetLeavingPage(flags.contains(QLatin1Char('l')));
    editor.SetRenewCap(flags.contains(QLatin1Char('r')));
    editor.SetPostSaveRefresh(flags.contains(QLatin1Char('s')));
    editor.ApplyCapInfo();
    const QStringList queued = Queued(editor);
    for (const QString &name : present)
        QVERIFY2(queued.contains(name), qPrintable(name));
    for (const QString &name : absent)
        QVERIFY2(!queued.contains(name), qPrintable(name));
    // Together with the check for its name this pins the batch down to the schedule command alone.
    if (flags.contains(QLatin1Char('s')))
        QCOMPARE(queued.size(), 1);
    // Applying the capability ends the leaving state: the row that set it to true must find it
    // false here. The reload after a save is exempt from this check.
    QVERIFY(!editor.IsLeavingPage() || flags.contains(QLatin1Char('s')));
}

void tst_CamCapCmds::firmwareKeptOnce()
{
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_BATCH_ADD);
    ChooseVendor(editor, QStringLiteral("Korvix"), QStringLiteral("Korvix"));
    // A confirmed firmware applies the capability at once in a batch add, the firmware left alone.
    editor.SlotConfirmFirmwareChange();
    // The user has just confirmed this firmware, so reloading the list would undo the choice. The
    // exemption holds for one batch: the ApplyCapInfo call further down queues the firmware
    // command again.
    QVERIFY(!Queued(editor).contains(QStringLiteral("CmdFirmwareLoad")));
    QVERIFY(Queued(editor).contains(QStringLiteral("CmdVideoModeLoad")));
    editor.ApplyCapInfo();
    QVERIFY(Queued(editor).contains(QStringLiteral("CmdFirmwareLoad")));
    // A user-defined camera that is being left in the editor keeps everything.
    FullCameraEdit edit(nullptr, FullCameraEdit::MODE_EDIT);
    ChooseVendor(edit, QStringLiteral("[User Define]"), QStringLiteral("User"));
    edit.CheckSwitchCap();
    QCOMPARE(edit.GetCapInfo(), static_cast<CameraCapInfo *>(edit.GetUserDefinedCapInfo()));
    edit.SetLeavingPage(true);
    edit.ApplyCapInfo();
    QVERIFY(Queued(edit).isEmpty());
    // Nothing was applied, so the leaving state is still set, in contrast to the batches in
    // capBatch, which end it.
    QVERIFY(edit.IsLeavingPage());
}

// Covers the batch that brings the rule engine's answer onto the page. It holds the video, audio
// and stream settings that depend on each other. After a save the batch is suppressed, so that the
// saved values stay on screen.
void tst_CamCapCmds::selectionBatch()
{
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_EDIT);
    editor.ApplySelectionInfo();
    const QStringList queued = Queued(editor);
    for (const char *name :
         {"CmdVideoReload", "CmdAudioLoad", "CmdAudioSelect", "CmdFovSelect", "CmdStmSetupSelect",
          "CmdStmProfileSelect", "CmdPTZCapSettingsSelect", "CmdPreRecordTimeReload"})
        QVERIFY2(queued.contains(QLatin1String(name)), name);
    // The saved camera's firmware and account are not the rule engine's business.
    QVERIFY(!queued.contains(QStringLiteral("CmdFirmwareLoad")));
    QVERIFY(!queued.contains(QStringLiteral("CmdUserSelect")));
    editor.SetPostSaveRefresh(true);
    // The first batch has to go, or its commands would be mistaken for a result of the second
    // call.
    editor.ClearCommands();
    editor.ApplySelectionInfo();
    QVERIFY(Queued(editor).isEmpty());
}

namespace tst_CamCapCmds_ {

// An editor of a new Korvix camera whose model capability is held, with a test rule engine.
struct AlertRig
{
    FullCameraEdit editor;
    // The initialiser takes the editor's address, so the editor must stay declared above it.
    FakeCameraSelector *selector = new FakeCameraSelector(&editor);

    explicit AlertRig(FullCameraEdit::MODE mode = FullCameraEdit::MODE_EDIT) : editor(nullptr, mode)
    {
        // The vendor is chosen first, since CheckSwitchCap decides by it which record becomes
        // current. It is the same vendor that the preloaded capability and the parameters name.
        ChooseVendor(editor, QStringLiteral("Korvix"), QStringLiteral("Korvix"));
        UpnpCapInfo *cap = editor.GetUpnpCapInfo();
        cap->PreloadCap(TestSupport::ParseJsonOk(R"({"camCap": [{"vendor": "Korvix", "model": "KX-1"}]})"),
                        QStringLiteral("Korvix"), QStringLiteral("KX-1"), QString());
        CapRefreshParams params;
        params.vendor = QStringLiteral("Korvix");
        params.model = QStringLiteral("KX-1");
        cap->LoadParams(params);
        cap->ParseCamJson();
        editor.CheckSwitchCap();
        editor.SetDpCameraSelector(selector);
        // Comes last, so that whatever the setup queued is gone and Applied starts out false.
        editor.ClearCommands();
    }
    // The selection batch ran: its first command is queued.
    bool Applied() { return Queued(editor).contains(QStringLiteral("CmdVideoReload")); }
};

}  // namespace tst_CamCapCmds_

// Rows list what the vendor batch must and must not contain. common fits a saved camera and a new
// one; after a save both groups have to be missing.
void tst_CamCapCmds::vendorBatch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("afterSave");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QStringList common{"CmdVendorLoad",    "CmdModelLoad",          "CmdFirmwareLoad",
                             "CmdVideoModeLoad", "CmdClientSecretSelect", "CmdPortSelect"};
    // A saved camera's identity and source come with the vendor database; a new camera's do not.
    const QStringList saved{"CmdNameSelect", "CmdIpSelect", "CmdUserSelect", "CmdSourceTypeLoad",
                            "CmdSourcePathFileSelect"};
    QTest::newRow("edit") << int(FullCameraEdit::MODE_EDIT) << false << common + saved << QStringList{};
    QTest::newRow("add") << int(FullCameraEdit::MODE_ADD) << false << common << saved;
    QTest::newRow("after a save") << int(FullCameraEdit::MODE_EDIT) << true << QStringList{}
                                  << common + saved;
}

void tst_CamCapCmds::vendorBatch()
{
    QFETCH(int, mode);
    QFETCH(bool, afterSave);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    FullCameraEdit editor(nullptr, static_cast<FullCameraEdit::MODE>(mode));
    // Set before the batch is built, because the flag decides whether one is built at all.
    editor.SetPostSaveRefresh(afterSave);
    editor.ApplyVendorInfo();
    const QStringList queued = Queued(editor);
    for (const QString &name : present)
        QVERIFY2(queued.contains(name), qPrintable(name));
    for (const QString &name : absent)
        QVERIFY2(!queued.contains(name), qPrintable(name));
}

// alert says whether the engine reports that other settings would change, force whether the user
// can only acknowledge it. applied is the expected end state: refusing and not answering both
// leave the page as it was.
void tst_CamCapCmds::ruleAlert_data()
{
    QTest::addColumn<bool>("alert");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("button");  // -1 for none
    QTest::addColumn<bool>("applied");
    QTest::newRow("no alert") << false << false << -1 << true;
    QTest::newRow("asked, yes") << true << false << int(MSG_BTN_YES) << true;
    QTest::newRow("asked, no") << true << false << int(MSG_BTN_NO) << false;
    QTest::newRow("asked, unanswered") << true << false << -1 << false;
    QTest::newRow("forced, ok") << true << true << int(MSG_BTN_OK) << true;
}

void tst_CamCapCmds::ruleAlert()
{
    QFETCH(bool, alert);
    QFETCH(bool, force);
    QFETCH(int, button);
    QFETCH(bool, applied);
    AlertRig rig;
    rig.selector->alert = alert;
    rig.selector->forceApply = force;
    // The query reaches the engine at once, with the kind of selection and its index; what has to
    // wait for the user is applying the result. Without an alert the batch is queued before this
    // call returns.
    rig.editor.QuerySelectionInfo(SEL_RESOLUTION, 2);
    QCOMPARE(rig.selector->queries, (QList<QPair<int, int>>{{SEL_RESOLUTION, 2}}));
    BorvMsgWidget *box = rig.editor.GetPendingBox();
    QCOMPARE(box != nullptr, alert);
    if (box) {
        QCOMPARE(BoxText(box),
                 QStringLiteral("Some camera settings might be modified when the resolution is changed."));
        // Nothing applied before the answer.
        QVERIFY(!rig.Applied());
        // An unanswered question leaves the box open, and the check below then proves that an open
        // question alone applies nothing.
        if (button >= 0)
            box->GetButton(static_cast<MSG_BUTTON_ID>(button))->click();
    }
    QCOMPARE(rig.Applied(), applied);
}

void tst_CamCapCmds::newerAlertReplacesTheOpenOne()
{
    AlertRig rig;
    rig.selector->alert = true;
    rig.editor.QuerySelectionInfo(SEL_FPS, 1);
    QPointer<BorvMsgWidget> first = rig.editor.GetPendingBox();
    QVERIFY(first);
    // A newer selection is asked about before the first answer.
    rig.editor.QuerySelectionInfo(SEL_BITRATE_CTRL, 1);
    QPointer<BorvMsgWidget> second = rig.editor.GetPendingBox();
    QVERIFY(second && second != first);
    QCOMPARE(BoxText(second),
             QStringLiteral("Some camera settings might be modified when the bitrate control is changed."));
    // The first answer no longer reaches the editor: its Yes would apply the newer selection.
    if (first)
        emit first->SigYesClicked();
    QVERIFY(!rig.Applied());
    QTRY_VERIFY(!first);
    second->GetButton(MSG_BTN_YES)->click();
    QVERIFY(rig.Applied());
}

// index is the field that is changed and action the selection the engine must be asked about, with
// -1 when it must not be asked. Each field appears with a yes and a no, since refusing has to put
// the old value back.
void tst_CamCapCmds::deviceFieldConfirmed_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("answer");  // -1: applied without a question
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    const QString tv =
        QStringLiteral("Some camera settings might be modified when the TV standard is changed. ");
    const QString mount =
        QStringLiteral("Some camera settings might be modified when the mount type is changed.");
    const QString channel = QStringLiteral(
        "Some camera settings may change when switching channels. Are you sure you want to continue?");
    const QString mode =
        QStringLiteral("After changing the video mode, some camera settings may be reset to default.");
    const int edit = FullCameraEdit::MODE_EDIT;
    QTest::newRow("TV standard, yes")
        << edit << int(EDITOR_IDX_TV_STANDARD) << int(MSG_BTN_YES) << int(SEL_TV_STANDARD) << tv;
    QTest::newRow("TV standard, no") << edit << int(EDITOR_IDX_TV_STANDARD) << int(MSG_BTN_NO) << -1 << tv;
    QTest::newRow("mount type, yes") << edit << int(EDITOR_IDX_MOUNT_TYPE) << int(MSG_BTN_YES)
                                     << int(SEL_MOUNT_TYPE) << mount;
    QTest::newRow("mount type, no") << edit << int(EDITOR_IDX_MOUNT_TYPE) << int(MSG_BTN_NO) << -1 << mount;
    QTest::newRow("channel, yes") << edit << int(EDITOR_IDX_CHANNEL) << int(MSG_BTN_YES) << int(SEL_CHANNEL)
                                  << channel;
    QTest::newRow("channel, no") << edit << int(EDITOR_IDX_CHANNEL) << int(MSG_BTN_NO) << -1 << channel;
    QTest::newRow("video mode, yes") << edit << int(EDITOR_IDX_VIDEO_MODE) << int(MSG_BTN_YES)
                                     << int(SEL_VIDEO_MODE) << mode;
    QTest::newRow("video mode, no") << edit << int(EDITOR_IDX_VIDEO_MODE) << int(MSG_BTN_NO) << -1 << mode;
    // A camera being added takes every change at once.
    QTest::newRow("add, TV standard") << int(FullCameraEdit::MODE_ADD) << int(EDITOR_IDX_TV_STANDARD) << -1
                                      << int(SEL_TV_STANDARD) << QString();
    QTest::newRow("add, channel") << int(FullCameraEdit::MODE_ADD) << int(EDITOR_IDX_CHANNEL) << -1
                                  << int(SEL_CHANNEL) << QString();
}

void tst_CamCapCmds::deviceFieldConfirmed()
{
    QFETCH(int, mode);
    QFETCH(int, index);
    QFETCH(int, answer);
    QFETCH(int, action);
    QFETCH(QString, text);
    AlertRig rig(static_cast<FullCameraEdit::MODE>(mode));
    // The reload of the saved camera is over: its fields are the accepted ones.
    if (mode == FullCameraEdit::MODE_EDIT) {
        // A saved camera's editor starts out loading. Reporting a successful refresh ends that
        // phase; the change made further down must not be taken for a part of the load.
        rig.editor.SlotCapInfoRefreshed(CAMERA_CAP_REFETCH_SUCCESS);
        QVERIFY(!rig.editor.IsRefreshing());
    }
    DeviceEdit *page = rig.editor.GetDeviceEdit();
    auto *box = qobject_cast<BorvComboBox *>(page->GetEditor(static_cast<CAMERA_EDITOR_IDX>(index)));
    QVERIFY(box);
    {
        // Two entries with the first one current, set up under a signal block so that filling the
        // box does not raise the question under test.
        const bool blocked = box->blockSignals(true);
        box->clear();
        box->addItem(QStringLiteral("1"), QStringLiteral("1"));
        box->addItem(QStringLiteral("2"), QStringLiteral("2"));
        box->setCurrentIndex(0);
        box->blockSignals(blocked);
    }
    // Makes entry "1" the accepted value, the one a refusal must return to. The recorded queries
    // are cleared next, so that what is found later stems from the change alone.
    page->SaveCurrentState();
    rig.selector->queries.clear();
    // Signals are on again, so this change reaches the editor just as a choice by the user would.
    box->setCurrentIndex(1);
    BorvMsgWidget *question = rig.editor.GetPendingBox();
    if (answer < 0) {
        QVERIFY(!question);
    } else {
        QVERIFY(question);
        QCOMPARE(BoxText(question), text);
        QVERIFY(rig.selector->queries.isEmpty());
        question->GetButton(static_cast<MSG_BUTTON_ID>(answer))->click();
    }
    if (action < 0) {
        // Refused: the accepted value is back, nothing asked.
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(rig.selector->queries.isEmpty());
        // Putting the old entry back is itself a change of the box and must not raise a second
        // question.
        QVERIFY(!rig.editor.GetPendingBox() || rig.editor.GetPendingBox() == question);
        return;
    }
    QVERIFY(!rig.selector->queries.isEmpty());
    // Only the first query is compared; further ones that follow from the same change are allowed.
    QCOMPARE(rig.selector->queries.first().first, action);
}

void tst_CamCapCmds::renewAndTestReactions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("event");  // renewed, unchanged, tested, test failed
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("renewing");  // a renew fetch started (once, however often it comes)
    const int edit = FullCameraEdit::MODE_EDIT;
    const int add = FullCameraEdit::MODE_ADD;
    const int batch = FullCameraEdit::MODE_BATCH_ADD;
    QTest::newRow("edit, renewed")
        << edit << "ONVIF"
        << "renewed"
        << "Detected different camera capability values. Do you want to load the camera "
           "capability values again?"
        << false;
    QTest::newRow("edit, unchanged") << edit << "ONVIF"
                                     << "unchanged"
                                     << "Camera capability was not changed." << false;
    QTest::newRow("add, renewed") << add << "ONVIF"
                                  << "renewed"
                                  << "" << true;
    // A batch add neither asks nor starts a fetch when the capability was renewed.
    QTest::newRow("batch, renewed") << batch << "ONVIF"
                                    << "renewed"
                                    << "" << false;
    QTest::newRow("add, onvif tested") << add << "ONVIF"
                                       << "tested"
                                       << "" << true;
    // A model database camera keeps its record after a test.
    QTest::newRow("add, model tested") << add << "Korvix"
                                       << "tested"
                                       << "" << false;
    QTest::newRow("add, test failed") << add << "ONVIF"
                                      << "test failed"
                                      << "" << false;
    // For a saved camera a successful connection test changes nothing; only a renewed capability
    // leads to a question.
    QTest::newRow("edit, tested") << edit << "ONVIF"
                                  << "tested"
                                  << "" << false;
}

void tst_CamCapCmds::renewAndTestReactions()
{
    QFETCH(int, mode);
    QFETCH(QString, vendor);
    QFETCH(QString, event);
    QFETCH(QString, question);
    QFETCH(bool, renewing);
    FullCameraEdit editor(nullptr, static_cast<FullCameraEdit::MODE>(mode));
    ChooseVendor(editor, vendor, vendor);
    // Counts the refreshes that start. One is expected although the event is reported twice, so
    // the second report must not begin another.
    QSignalSpy before(&editor, &FullCameraEdit::SigBeforeRefresh);
    // Twice: a second report while a renew is under way changes nothing.
    for (int i = 0; i < 2; ++i) {
        if (event == QLatin1String("renewed") || event == QLatin1String("unchanged"))
            editor.SlotCapRenewed(event == QLatin1String("renewed"));
        else
            editor.SlotConnectionTested(event == QLatin1String("tested") ? QString()
                                                                         : QStringLiteral("refused"));
    }
    BorvMsgWidget *box = editor.GetPendingBox();
    QCOMPARE(box ? BoxText(box) : QString(), question);
    QCOMPARE(editor.GetRenewCap(), renewing);
    QCOMPARE(before.size(), renewing ? 1 : 0);
    if (renewing)
        QCOMPARE(editor.GetCapInfo(), static_cast<CameraCapInfo *>(editor.GetOnvifCapInfo()));
}

void tst_CamCapCmds::userDefinedTestRunsItsOwnBatch()
{
    AlertRig rig(FullCameraEdit::MODE_ADD);
    // Replaces the Korvix choice made by the rig. The rule engine installed there stays in place,
    // which the query checks below depend on.
    ChooseVendor(rig.editor, QStringLiteral("[User Define]"), QStringLiteral("User"));
    // What ran before: a batch of other fields, left queued.
    rig.editor.ApplyCapInfo();
    // More commands than the five expected later, so the exact comparison can only hold if the old
    // queue was thrown away and not added to.
    QVERIFY(Queued(rig.editor).size() > 5);
    Json::Value found;
    found["result"] = 0;
    rig.editor.SlotUserDefinedCapTested(found);  // no video format: nothing
    QVERIFY(!rig.editor.GetRenewCap());
    found["videoType"] = "H.264";
    // The selection waits for the user, so that the queue shows the test's own batch.
    rig.selector->alert = true;
    rig.editor.SlotUserDefinedCapTested(found);
    QCOMPARE(Queued(rig.editor), (QStringList{"CmdVideoClear", "CmdVideoLoad", "CmdVideoSelect",
                                              "CmdVideoEnable", "CmdVideoShow"}));
    QVERIFY(rig.editor.GetRenewCap());
    // One query for the video type, with -1 in place of an index. The batch for the found format
    // is queued by then, while the engine's own changes wait for an answer.
    QCOMPARE(rig.selector->queries, (QList<QPair<int, int>>{{SEL_VIDEO_TYPE, -1}}));
    // Once per renew.
    rig.editor.SlotUserDefinedCapTested(found);
    QCOMPARE(rig.selector->queries.size(), 1);
}

void tst_CamCapCmds::capabilityUpdate()
{
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_EDIT);
    ChooseVendor(editor, QStringLiteral("ONVIF"), QStringLiteral("ONVIF"));
    editor.CheckSwitchCap();
    // Puts the editor on the saved camera's values as its source. The failed update must leave it
    // there, and the successful one has to move it to the capability's defaults.
    editor.ResetDataSource();
    QPointer<OnvifCapInfo> onvif = editor.GetOnvifCapInfo();
    // A text means that the update failed: the record and the source have to be the same as
    // before.
    editor.SlotCapUpdated(QStringLiteral("The camera refused."));
    QCOMPARE(editor.GetOnvifCapInfo(), onvif.data());
    QCOMPARE(editor.GetCapSource(), int(CMD_SOURCE_CAM_INFO));
    // Updated: fresh records, the capability's defaults, fetched again.
    QSignalSpy before(&editor, &FullCameraEdit::SigBeforeRefresh);
    editor.SlotCapUpdated(QString());
    QVERIFY(editor.GetOnvifCapInfo() && editor.GetOnvifCapInfo() != onvif.data());
    // The old record stays for whoever still holds it, but speaks to the editor no more.
    QVERIFY(onvif);
    QSignalSpy refreshed(&editor, &FullCameraEdit::SigRefresh);
    // The old record reports a failed fetch. If it were still connected, the editor would take
    // this for the result of the new record's fetch and end its refresh too early.
    emit onvif->SigRefetch(CAMERA_CAP_REFETCH_FAILURE);
    QVERIFY(refreshed.isEmpty());
    QCOMPARE(editor.GetCapInfo(), static_cast<CameraCapInfo *>(editor.GetOnvifCapInfo()));
    QCOMPARE(editor.GetCapSource(), int(CMD_SOURCE_CAP_INFO));
    QCOMPARE(editor.GetDpSource(), int(CMD_SOURCE_CAP_INFO));
    // One fetch was started, for the new record; the signal sent by the old one has not set off
    // another.
    QCOMPARE(before.size(), 1);
}

void tst_CamCapCmds::recordPerCameraKind_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("capType");  // 0 model database, 1 ONVIF, 2 user-defined
    QTest::newRow("model database") << "Korvix"
                                    << "KX-210" << 0;
    QTest::newRow("onvif") << "ONVIF"
                           << "Generic_ONVIF" << 1;
    // A generic model of a brand is read through ONVIF too.
    QTest::newRow("generic") << "AXIS"
                             << "Generic_AXIS" << 1;
    QTest::newRow("user-defined") << "User"
                                  << "Custom" << 2;
}

void tst_CamCapCmds::recordPerCameraKind()
{
    QFETCH(QString, vendor);
    QFETCH(QString, model);
    QFETCH(int, capType);
    FullCameraEdit editor(nullptr, FullCameraEdit::MODE_ADD);
    ChooseVendor(editor, vendor, vendor);
    auto *models = qobject_cast<BorvComboBox *>(editor.GetDeviceEdit()->GetEditor(EDITOR_IDX_MODEL));
    // The model is swapped in silently, as ChooseVendor does with the brand, so the record is
    // decided by the CheckSwitchCap call below and not by a change handler.
    const bool blocked = models->blockSignals(true);
    models->clear();
    models->addItem(model, model);
    models->blockSignals(blocked);
    QVERIFY(editor.CheckSwitchCap());
    QCOMPARE(editor.GetCapInfo()->GetCapType(), capType);
    // No record was current before the first switch, so there is no previous one yet. This is the
    // difference to the second call, after which both are the same.
    QCOMPARE(editor.GetPrevCapInfo(), static_cast<CameraCapInfo *>(nullptr));
    // Asked again for the same camera: no switch, the record counts as the previous one too.
    QVERIFY(!editor.CheckSwitchCap());
    QCOMPARE(editor.GetPrevCapInfo(), editor.GetCapInfo());
}

// Only an ONVIF camera being edited can report changed parameters. It does so when a field differs
// from the stored state, or when the ONVIF record has only just become current, even if no field
// was touched.
void tst_CamCapCmds::onvifParamsChanged_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<bool>("accepted");  // the ONVIF record was current at the last accepted refresh
    QTest::addColumn<QString>("port");   // typed after the state was taken; empty: none
    QTest::addColumn<bool>("changed");
    const int edit = FullCameraEdit::MODE_EDIT;
    QTest::newRow("edit, accepted, unchanged") << edit << "ONVIF" << true << "" << false;
    QTest::newRow("edit, accepted, port typed") << edit << "ONVIF" << true << "8081" << true;
    QTest::newRow("edit, just switched") << edit << "ONVIF" << false << "" << true;
    QTest::newRow("edit, model database") << edit << "Korvix" << true << "8081" << false;
    QTest::newRow("add, port typed") << int(FullCameraEdit::MODE_ADD) << "ONVIF" << true << "8081" << false;
}

void tst_CamCapCmds::onvifParamsChanged()
{
    QFETCH(int, mode);
    QFETCH(QString, vendor);
    QFETCH(bool, accepted);
    QFETCH(QString, port);
    QFETCH(bool, changed);
    FullCameraEdit editor(nullptr, static_cast<FullCameraEdit::MODE>(mode));
    ChooseVendor(editor, vendor, vendor);
    DeviceEdit *page = editor.GetDeviceEdit();
    // The port is filled before the state is taken, so 80 is the value that later input is
    // compared with; 8081 then counts as a change.
    qobject_cast<BorvLineEdit *>(page->GetEditor(EDITOR_IDX_PORT))->setText(QStringLiteral("80"));
    editor.CheckSwitchCap();
    if (accepted)
        editor.CheckSwitchCap();  // no switch: the current record is also the previous one
    // Must follow the switches and come before the new port is typed, or the typed value would be
    // stored as the accepted one.
    page->SaveCurrentState();
    if (!port.isEmpty())
        qobject_cast<BorvLineEdit *>(page->GetEditor(EDITOR_IDX_PORT))->setText(port);
    QCOMPARE(editor.IsOnvifParamChanged(), changed);
}

// Supplies main with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_CamCapCmds)
#include "tst_CamCapCmds.moc"
