// The rule selector over an editor's fields: the query parameters read from the fields (the
// batch wizard's model filter standing for them, missing fields keeping their defaults), the
// stream number passed only from 1 to 6, a failed query, the getters and their defaults on
// selections of every shape, the flags, the user-defined stream's audio; the module the first
// selector loads; and the sandbox seen from a query: a rule text the check refuses fails the
// query with a journal line naming the text, and the next query answers.
#include <QTranslator>
#include <QtTest>

#include "apps/camera/capability/BorvFakeExtEngine.h"
#include "apps/camera/capability/DpCameraSelectorJs.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeVideoFields.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace tst_DpCameraSelector_ {

using Getter = std::function<QString(DpCameraSelector &, int)>;

// Joins with '|' so that a whole list can stand as one expected text in a data row, as in "30|7".
// An empty list gives an empty text, which is how the rows below express "no entries".
QString Join(const QStringList &list)
{
    return list.join(QLatin1Char('|'));
}

// Writes the numbers in decimal and hands them to the text overload above, so number lists and
// text lists share one notation.
QString Join(const QList<int> &list)
{
    QStringList texts;
    for (int value : list)
        texts.append(QString::number(value));
    return Join(texts);
}

// Two of these words are put side by side without a separator in the "caps" and "flags" getters:
// "falsetrue" there means that the first check failed and the second held.
QString Bool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Maps the names used in the getter column of getters_data() to calls on the selector. The int is
// a stream number, which the getters over the whole selection ignore. A name missing here makes
// value() return an empty std::function, and calling that throws, so a new row needs its name in
// this map first.
const QMap<QString, Getter> &Getters()
{
    static const QMap<QString, Getter> getters{
        {"videoFormat", [](DpCameraSelector &s, int) { return s.GetCurrentVideoFormat(); }},
        {"audioFormat", [](DpCameraSelector &s, int) { return s.GetCurrentAudioFormat(); }},
        {"fov", [](DpCameraSelector &s, int) { return s.GetCurrentFov(); }},
        {"fovCap", [](DpCameraSelector &s, int) { return Bool(s.GetFovCap()); }},
        {"streams",
         [](DpCameraSelector &s, int) {
             // The order is record, live, mobile, so "1|3|3" in a row reads as record on stream 1
             // and the other two on stream 3.
             return Join({s.GetRecordStm(), s.GetLiveStm(), s.GetMobileStm()});
         }},
        {"videoFormats", [](DpCameraSelector &s, int) { return Join(s.GetVideoFormatList()); }},
        {"audioFormats", [](DpCameraSelector &s, int) { return Join(s.GetAudioFormatList()); }},
        {"fovs", [](DpCameraSelector &s, int) { return Join(s.GetFovList()); }},
        {"availableStreams", [](DpCameraSelector &s, int) { return Join(s.GetStmList()); }},
        {"reso", [](DpCameraSelector &s, int n) { return s.GetCurrentReso(n); }},
        {"fps", [](DpCameraSelector &s, int n) { return s.GetCurrentFps(n); }},
        {"quality", [](DpCameraSelector &s, int n) { return s.GetCurrentQuality(n); }},
        {"bitRate", [](DpCameraSelector &s, int n) { return s.GetCurrentBitRate(n); }},
        {"smartBitRate", [](DpCameraSelector &s, int n) { return s.GetCurrentSmartBitRate(n); }},
        {"cbr", [](DpCameraSelector &s, int n) { return s.GetCurrentCbr(n); }},
        {"avgBitrate", [](DpCameraSelector &s, int n) { return s.GetCurrentAvgBitrate(n); }},
        {"caps",
         [](DpCameraSelector &s, int n) { return Bool(s.GetCbrListCap(n)) + Bool(s.GetCbrRangeCap(n)); }},
        {"resos", [](DpCameraSelector &s, int n) { return Join(s.GetResoList(n)); }},
        {"fpss", [](DpCameraSelector &s, int n) { return Join(s.GetFpsList(n)); }},
        {"qualities", [](DpCameraSelector &s, int n) { return Join(s.GetQualityList(n)); }},
        {"cbrs", [](DpCameraSelector &s, int n) { return Join(s.GetCbrList(n)); }},
        {"bitRates", [](DpCameraSelector &s, int n) { return Join(s.GetBitRateList(n)); }},
        {"cbrRange", [](DpCameraSelector &s, int n) { return Join(s.GetCbrRange(n)); }},
        {"index", [](DpCameraSelector &s, int n) { return QString::number(s.FindSelectionIdx(n)); }},
        {"flags",
         [](DpCameraSelector &s, int) { return Bool(s.IsNeedShowAlertMsg()) + Bool(s.IsForceApply()); }},
    };
    return getters;
}

// Makes the selector's script give `selection` (a script expression) for every query.
void Answer(DpCameraSelectorJs &selector, const QString &selection)
{
    // The expression is placed inside the function body, so it is evaluated anew at each query and
    // can read that call's `arguments`. An expression that throws therefore throws during the
    // query and not here.
    const QJSValue set = selector.GetEngine()->evaluate(
        QStringLiteral("BORV.VTRY.DP.CameraSelector.GetRuledSelections = function () { return %1; }")
            .arg(selection));
    // Catches a selection that does not parse. QVERIFY2 returns only from this helper: the test is
    // marked failed, but the caller carries on with its next line.
    QVERIFY2(!set.isError(), qPrintable(set.toString()));
}

// The fields of a camera on three streams, each at 1280x720 and 15 frames per second.
void FillEditor(FakeCameraEdit &editor)
{
    const QString hd = QStringLiteral("1280x720");
    FakeVideoFields::Fill(editor, {hd, hd, hd}, QStringLiteral("15"));
}

// Goes through the selector's own engine because a QJSValue belongs to the engine that made it.
// The tests compare the text exactly, so key order counts, and so does the difference between a
// number (15) and a text ("15").
QString JsonText(DpCameraSelectorJs &selector, const QJSValue &value)
{
    return selector.GetEngine()->Stringify(value).toString();
}

// A model of one stream capability for streams 1 to 3, with one rule group on stream 2.
QString RuleModel(const QString &constraint, const QString &execution)
{
    // The rule texts are turned into quoted JSON strings, so quotes or backslashes in a rule
    // cannot break the model. Both markers are filled by a single arg() call, so a '%' sequence in
    // the first rule is not taken for a marker by the second.
    return QStringLiteral(R"J({"streamCnt": 3, "cntChanl": 1, "videoCapList": [{"vt": "H.264"}],
        "defRecStreamNoList": [{"vt": "H.264", "value": 1}], "defLiveStreamNoList": [{"vt": "H.264", "value": 2}],
        "resIndCap": 4, "stmCapList": [{"tvStandard": 0, "fov": "", "streamNo": 0, "channel": "", "videoMode": "",
          "ResoList": [{"vt": "H.264", "resoIdx": [{"reso": "1280x720"}, {"reso": "640x480"}]}],
          "defReso": [{"vt": "H.264", "defReso": "1280x720"}],
          "ruleInfoList": {"ruleResoInfoList": [{"streamNo": 2, "vt": "H.264", "list": [
            {"constraint": %1, "execution": %2}]}], "ruleFpsInfoList": [], "ruleCbrInfoList": []}}]})J")
        .arg(QString::fromStdString(Json::valueToQuotedString(constraint.toUtf8().constData())),
             QString::fromStdString(Json::valueToQuotedString(execution.toUtf8().constData())));
}

}  // namespace tst_DpCameraSelector_

using namespace tst_DpCameraSelector_;

// Qt Test runs the private slots in the order declared, initTestCase() first. A slot with a
// matching _data slot runs once per row of that table. The tests build their own selector and
// editor, so apart from the translator nothing set up in one carries over to the next.
class tst_DpCameraSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void createLoadsTheModule();
    void beforeAnyQuery();
    void streamNumberArgument();
    void failedQuery();
    void queryParameters_data();
    void queryParameters();
    void missingFieldsKeepDefaults();
    void smartStream();
    void getters_data();
    void getters();
    void userDefinedAudio();
    void refusedRuleThenNextQuery_data();
    void refusedRuleThenNextQuery();

private:
    // A member because installTranslator() does not take ownership: the translator has to outlive
    // the tests that compare translated texts.
    QTranslator m_english;
};

// Later tests expect English texts such as "Constant" and "[Disable]". If the translation does not
// load, the failure here makes Qt Test skip the remaining tests instead of reporting a mismatch in
// each of them.
void tst_DpCameraSelector::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

void tst_DpCameraSelector::createLoadsTheModule()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    DpCameraSelector *selector = editor.GetDpCameraSelector();
    // QCOMPARE compares C strings by content, so this checks which implementation the editor got
    // behind the DpCameraSelector type.
    QCOMPARE(selector->metaObject()->className(), "DpCameraSelectorJs");
    // As a QObject child the selector is deleted along with the editor, so the test must not
    // delete it.
    QCOMPARE(selector->parent(), &editor);
    // A second call returns the same object, so state set through one pointer is seen through the
    // other.
    QCOMPARE(editor.GetDpCameraSelector(), selector);
    // Bound to the editor: the query reads its fields.
    FillEditor(editor);
    // The constraint is false, so the rule on stream 2 must not take effect, and both resolutions
    // of the model are expected there below.
    selector->SetCamCapScript(RuleModel(QStringLiteral("(false)"), QStringLiteral("(true)")));
    QVERIFY(selector->GetRuledSelection(200, -1));
    QCOMPARE(selector->GetCurrentVideoFormat(), QStringLiteral("H.264"));
    QCOMPARE(selector->GetResoList(2), (QStringList{"1280x720", "640x480"}));
}

void tst_DpCameraSelector::beforeAnyQuery()
{
    JournalCapture journal;
    DpCameraSelectorJs selector;
    // Drops what the constructor wrote, so that the empty list expected below speaks only for the
    // four calls in between.
    journal.TakeNewLines();
    // These four calls answer quietly before a first query, unlike the getters further down, which
    // give a default and write a notice.
    QVERIFY(!selector.IsCurSelectionReady());
    QVERIFY(!selector.GetCbrListCap(1));
    QCOMPARE(selector.FindSelectionIdx(1), -1);
    QVERIFY(!selector.IsNeedShowAlertMsg());
    QCOMPARE(journal.TakeNewLines(), QStringList());
    // The defaults are stream 1 for a profile, an empty text for a format and an empty list for
    // choices.
    QCOMPARE(selector.GetRecordStm(), 1);
    QCOMPARE(selector.GetCurrentVideoFormat(), QString());
    QCOMPARE(selector.GetResoList(1), QStringList());
    QVERIFY(journal.TakeNewLines()
                .join(QLatin1Char('\n'))
                .contains(QStringLiteral("Current selection is not ready yet")));
    // Without capability data the scripts cannot run.
    QVERIFY(!selector.GetRuledSelection(200, -1));
    // After a query the notices are written.
    journal.TakeNewLines();
    // The same getter was silent at the start of this test. The query above returned false, yet it
    // is enough to turn the notices on.
    QVERIFY(!selector.GetCbrListCap(4));
    QVERIFY(
        journal.TakeNewLines().join(QLatin1Char('\n')).contains(QStringLiteral("Stream no '4' not found")));
}

void tst_DpCameraSelector::streamNumberArgument()
{
    DpCameraSelectorJs selector;
    // The faked script hands its own call back as the selection: the action is its third argument
    // and the stream number its fourth. The count thus tells whether a stream number was passed at
    // all.
    Answer(selector, QStringLiteral("{count: arguments.length, stmNo: arguments[3], action: arguments[2]}"));
    selector.SetCamCapScript(QString());
    // 0 and 7 are the nearest numbers outside the range. The argument is then left out rather than
    // passed as it is, so the script sees three arguments, not four.
    for (int stmNo : {-1, 0, 7}) {
        QVERIFY(selector.GetRuledSelection(900, stmNo));
        QCOMPARE(selector.GetCurSelection().property("count").toInt(), 3);
    }
    // This overload takes the capability text first; a null one is given here. Stream 3 is in
    // range, so it arrives as the fourth argument.
    QVERIFY(selector.GetRuledSelection(QString(), 1100, 3));
    QCOMPARE(JsonText(selector, selector.GetCurSelection()),
             QStringLiteral(R"({"count":4,"stmNo":3,"action":1100})"));
    // An empty capability text loads an empty capability; a null one keeps the last.
    QVERIFY(selector.GetRuledSelection(QStringLiteral(""), 200, 1));
    // An undefined QJSValue would read as the text "undefined", so a missing property could not
    // pass for the empty text expected here.
    QCOMPARE(selector.GetCapValue().property("data").property("streamCnt").toString(), QString());
    selector.SetCamCapScript(QStringLiteral("{not json"));
    // A text that is not valid JSON does not leave the previous capability in place: the value
    // becomes undefined.
    QVERIFY(selector.GetCapValue().isUndefined());
}

void tst_DpCameraSelector::failedQuery()
{
    JournalCapture journal;
    DpCameraSelectorJs selector;
    selector.SetCamCapScript(QStringLiteral("{}"));
    // `throw` is a statement and cannot follow `return`, hence the function called on the spot. It
    // throws when the query runs, so Answer() itself succeeds.
    Answer(selector, QStringLiteral("(function () { throw new Error('broken model'); })()"));
    QVERIFY(!selector.GetRuledSelection(200, -1));
    QVERIFY(journal.Contains(QStringLiteral("JsException: Error: broken model")));
    // The thrown value stands as the selection: nothing is found in it.
    QVERIFY(selector.IsCurSelectionReady());
    // The getters fall back to the defaults they have before any query: stream 1, an empty list
    // and no forced apply.
    QCOMPARE(selector.GetRecordStm(), 1);
    QCOMPARE(selector.GetResoList(1), QStringList());
    QVERIFY(!selector.IsForceApply());
    // The engine answers the next query.
    Answer(selector, QStringLiteral("{curSel: {vdoType: 'MJPEG'}}"));
    QVERIFY(selector.GetRuledSelection(200, -1));
    QCOMPARE(selector.GetCurrentVideoFormat(), QStringLiteral("MJPEG"));
    // Without the selector script a query fails before it starts, keeping the selection.
    selector.GetEngine()->evaluate(QStringLiteral("delete BORV.VTRY.DP.CameraSelector.GetRuledSelections"));
    // The missing function is noticed before the selection is touched, so 'MJPEG' from the last
    // good query stays readable. This differs from the script that throws above, whose error
    // object replaced the selection.
    QVERIFY(!selector.GetRuledSelection(200, -1));
    QVERIFY(journal.Contains(QStringLiteral("Function getRuledSelections() is not valid")));
    QCOMPARE(selector.GetCurrentVideoFormat(), QStringLiteral("MJPEG"));
}

// `profiles` holds the stream numbers chosen for record, live and mobile, in that order.
// `expected` is the full JSON text of the parameters.
void tst_DpCameraSelector::queryParameters_data()
{
    QTest::addColumn<QList<int>>("profiles");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QString>("expected");
    // One entry of stmConfigList; only the stream number varies. Frame rate, quality and average
    // bit rate are texts, while the control codes and the CBR are numbers.
    const QString stream =
        QStringLiteral(R"({"stmNo":%1,"reso":"1280x720","fps":"15","bitrateCtrl":1,)"
                       R"("smartBitrateCtrl":0,"vbr":"3","cbr":2048,"avgBitrate":"1500"})");
    // arg() fills the lowest markers first: the audio type goes to %1, the next three texts to %2
    // to %4, then the TV standard to %5 and the mount type to %6. The text ends after a comma
    // because the rows append the stream part, with its own markers filled separately.
    const QString camera = QStringLiteral(R"({"camVideoType":"H.264","camAudioType":%1,"camFirmware":"%2",)"
                                          R"("camVideoMode":"%3","camChannel":"%4","camTvStandard":%5,)"
                                          R"("camMountType":%6,"camFov":"",)");
    QTest::newRow("three streams")
        << QList<int>{1, 2, 3} << 1
        << camera.arg(4).arg("2.0", "quad", "1").arg(2).arg(1) +
               QStringLiteral(
                   R"("stmAlloc":{"recStmNo":1,"liveStmNo":2,"mobileStmNo":3},"stmConfigList":[%1,%2,%3]})")
                   .arg(stream.arg(1), stream.arg(2), stream.arg(3));
    // Stream 2 serves the three profiles but is listed once in stmConfigList.
    QTest::newRow("one stream for all")
        << QList<int>{2, 2, 2} << 1
        << camera.arg(4).arg("2.0", "quad", "1").arg(2).arg(1) +
               QStringLiteral(R"("stmAlloc":{"recStmNo":2,"liveStmNo":2,"mobileStmNo":2},)"
                              R"("stmConfigList":[%1]})")
                   .arg(stream.arg(2));
    // The configurations are ordered by stream number, not by profile: record on 2 and live on 1
    // still give stream 1 first, and the repeated 2 adds no entry.
    QTest::newRow("ascending stream numbers")
        << QList<int>{2, 1, 2} << 1
        << camera.arg(4).arg("2.0", "quad", "1").arg(2).arg(1) +
               QStringLiteral(
                   R"("stmAlloc":{"recStmNo":2,"liveStmNo":1,"mobileStmNo":2},"stmConfigList":[%1,%2]})")
                   .arg(stream.arg(1), stream.arg(2));
    // With editor type 4 the firmware, video mode, channel, TV standard and mount type come from
    // the command parameters ("3.1", "single", "2", 1, 2) and not from the fields ("2.0", "quad",
    // "1", 2, 1). The video and audio formats are still read from the fields.
    QTest::newRow("batch add: the model filter's values")
        << QList<int>{1, 1, 1} << 4
        << camera.arg(4).arg("3.1", "single", "2").arg(1).arg(2) +
               QStringLiteral(
                   R"("stmAlloc":{"recStmNo":1,"liveStmNo":1,"mobileStmNo":1},"stmConfigList":[%1]})")
                   .arg(stream.arg(1));
}

void tst_DpCameraSelector::queryParameters()
{
    QFETCH(QList<int>, profiles);
    QFETCH(int, editorType);
    QFETCH(QString, expected);
    FakeCameraEdit editor;
    FillEditor(editor);
    editor.Combo(CAMERA_EDITOR_AUDIO_FORMAT)->addItem(QStringLiteral("AAC"));
    // The shown text and the item data differ on purpose: the query has to carry the data "2.0",
    // not ">= FW 2.0".
    editor.Combo(CAMERA_EDITOR_FIRMWARE)->addItem(QStringLiteral(">= FW 2.0"), QStringLiteral("2.0"));
    editor.Combo(CAMERA_EDITOR_VIDEO_MODE)->addItem(QStringLiteral("quad"));
    editor.Combo(CAMERA_EDITOR_TV_STANDARD)->addItem(QStringLiteral("PAL"));
    editor.Combo(CAMERA_EDITOR_MOUNT_TYPE)->addItem(StrTable::LoadStr(StrTable::camera_wall_mount));
    const CAMERA_EDITOR_IDX profileFields[] = {CAMERA_EDITOR_HQ_STREAM, CAMERA_EDITOR_BALANCED_STREAM,
                                               CAMERA_EDITOR_LOW_BANDWIDTH_STREAM};
    // Stream numbers start at 1 and box positions at 0, so profile stream 2 selects position 1.
    for (int i = 0; i < 3; ++i)
        editor.Combo(profileFields[i])->setCurrentIndex(profiles.at(i) - 1);
    // Filled for every row, with values that differ from the fields. The rows with editor type 1
    // thereby also show that these values are ignored there.
    CamEditCmdParams params;
    params.editorType = editorType;
    params.vendor = QStringLiteral("Korvix");
    params.model = QStringLiteral("KX-210");
    params.firmware = QStringLiteral("3.1");
    params.videoMode = QStringLiteral("single");
    params.channel = QStringLiteral("2");
    params.tvStandard = QStringLiteral("NTSC");
    params.mountType = StrTable::LoadStr(StrTable::camera_floor_mount);
    DpCameraSelectorJs selector;
    selector.SetCameraEdit(&editor);
    selector.SetCamEditCmdParams(params);
    // The parameters are built from the fields alone; no capability text and no query is needed
    // first.
    QCOMPARE(JsonText(selector, selector.GetStmParams()), expected);
}

void tst_DpCameraSelector::missingFieldsKeepDefaults()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    FillEditor(editor);
    // The defaults differ by field: no video format gives an empty text, no channel gives "1", no
    // CBR list gives 0, and without the average bit rate field its key is left out. The live
    // profile falls back to stream 1, so only streams 1 and 3 are configured and stream 2 drops
    // out.
    for (CAMERA_EDITOR_IDX index :
         {CAMERA_EDITOR_VIDEO_FORMAT, CAMERA_EDITOR_CHANNEL, CAMERA_EDITOR_BALANCED_STREAM,
          CAMERA_EDITOR_STM_FPS, CAMERA_EDITOR_STM_BITRATE_LIST, CAMERA_EDITOR_STM_AVG_BITRATE})
        editor.RemoveEditor(index);
    // A resolution box without a current item leaves the default too.
    editor.Combo(CAMERA_EDITOR_STM_RESOLUTION, 1)->setCurrentIndex(-1);
    DpCameraSelectorJs selector;
    selector.SetCameraEdit(&editor);
    QCOMPARE(JsonText(selector, selector.GetStmParams()),
             QStringLiteral(
                 R"({"camVideoType":"","camAudioType":0,"camFirmware":"","camVideoMode":"",)"
                 R"("camChannel":"1","camTvStandard":0,"camMountType":0,"camFov":"",)"
                 R"("stmAlloc":{"recStmNo":1,"liveStmNo":1,"mobileStmNo":3},"stmConfigList":[)"
                 R"({"stmNo":1,"reso":"","fps":"","bitrateCtrl":1,"smartBitrateCtrl":0,"vbr":"3","cbr":0},)"
                 R"({"stmNo":3,"reso":"1280x720","fps":"","bitrateCtrl":1,"smartBitrateCtrl":0,"vbr":"3",)"
                 R"("cbr":0}]})"));
    // Missing fields are reported in the journal but do not stop the parameters from being built.
    for (const char *line : {"Live stream combo box is null", "Fps combo box is null",
                             "Cbr list or range is null", "Average bitrate line edit null"})
        QVERIFY2(journal.Contains(QLatin1String(line)), line);
    // A selector without an editor gives an empty object and a journal line; it must not reach for
    // a field.
    DpCameraSelectorJs unbound;
    QCOMPARE(JsonText(unbound, unbound.GetStmParams()), QStringLiteral("{}"));
    QVERIFY(journal.Contains(QStringLiteral("Camera edit is null")));
}

// Stream 1 of an H.265+ camera is the smart stream: the smart control is the bit-rate control
// and the maximum bit rate its CBR text; stream 2 keeps the chosen control and an integer CBR.
void tst_DpCameraSelector::smartStream()
{
    FakeCameraEdit editor;
    FillEditor(editor);
    // Cleared first because QComboBox makes an added item current only when the box was empty;
    // otherwise the old format would stay selected.
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->clear();
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->addItem(QStringLiteral("H.265+"));
    const QString constant = StrTable::LoadStr(StrTable::camera_cbr);
    // Both streams get the same choice, so the difference between the two results below comes from
    // the smart stream alone.
    for (int n : {1, 2}) {
        editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, n)->clear();
        editor.Combo(CAMERA_EDITOR_STM_BITRATE_CTRL, n)->addItem(constant, constant);
    }
    DpCameraSelectorJs selector;
    selector.SetCameraEdit(&editor);
    const QJSValue params = selector.GetStmParams();
    // The chosen "Constant" (code 2) moves to smartBitrateCtrl, and bitrateCtrl becomes 4, the
    // code that getters_data() expects to read "Smart stream".
    QCOMPARE(JsonText(selector, params.property("stmConfigList").property(0)),
             QStringLiteral(R"({"stmNo":1,"reso":"1280x720","fps":"15","bitrateCtrl":4,"smartBitrateCtrl":2,)"
                            R"("vbr":"3","cbr":"6000","avgBitrate":"1500"})"));
    QCOMPARE(JsonText(selector, params.property("stmConfigList").property(1)),
             QStringLiteral(R"({"stmNo":2,"reso":"1280x720","fps":"15","bitrateCtrl":2,"smartBitrateCtrl":0,)"
                            R"("vbr":"3","cbr":2048,"avgBitrate":"1500"})"));
}

// A row gives the selection as a script expression, a name from Getters(), the stream number (0
// where the getter ignores it) and the joined result.
void tst_DpCameraSelector::getters_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<int>("stmNo");
    QTest::addColumn<QString>("expected");
    // The option lists carry no stream number and are matched by position: stream 3 is second in
    // stmConfigList, so its choices are the second entry of stmOptList. Keep both lists in the
    // same order when editing this text.
    const QString full = QStringLiteral(
        "{curSel: {vdoType: 'H.264', audioType: 4, fov: 'Wide', stmAlloc: {recStmNo: 1, liveStmNo: 3, "
        "mobileStmNo: 3},"
        " stmConfigList: [{stmNo: 1, reso: '1920x1080', fps: 30, vbr: '3', bitrateCtrl: 2, smartBitrateCtrl: "
        "1,"
        " cbr: 4096, avgBitrate: '900'}, {stmNo: 3, reso: '640x480', fps: '15', bitrateCtrl: 4, cbr: "
        "'6000'}]},"
        " stmOptList: [{resoList: [{reso: '1920x1080'}, {reso: '1280x720'}], fpsList: [{fps: 30}, {fps: "
        "'7.5'}],"
        " vbrList: [1, 2, 3], cbrList: [2048, 4096], cbrRangeList: [512, 8192], bitrateCtrlList: [0, 1, 2, "
        "9],"
        " smartBitrateCtrlList: []}, {resoList: [], fpsList: [], vbrList: [], cbrList: [], cbrRangeList: [1, "
        "2, 3],"
        " bitrateCtrlList: [1, 2, 4], smartBitrateCtrlList: [2, 7]}],"
        " availStmNoList: [1, 3], camOpt: {vdoTypeList: ['H.264', 'MJPEG'], adoTypeList: [[4, 'AAC'],"
        " [6, 'same_as_cam']], fovList: ['Wide', 'Tele']}, blAlert: true, blForceApply: false}");
    auto row = [&](const char *name, const QString &selection, const char *getter, int stmNo,
                   const char *expected) {
        QTest::newRow(name) << selection << QString::fromLatin1(getter) << stmNo
                            << QString::fromUtf8(expected);
    };
    row("video format", full, "videoFormat", 0, "H.264");
    // The type is looked up among the [type, name] pairs of adoTypeList: 4 finds [4, 'AAC'].
    row("audio format", full, "audioFormat", 0, "AAC");
    row("field of view", full, "fov", 0, "Wide");
    row("field of view choice", full, "fovCap", 0, "true");
    row("profile streams", full, "streams", 0, "1|3|3");
    row("video formats", full, "videoFormats", 0, "H.264|MJPEG");
    // "[Disable]" is not in the selection; the getter puts it first. The entry 'same_as_cam' is
    // replaced by its translated text.
    row("audio formats with the same-as-camera text", full, "audioFormats", 0,
        "[Disable]|AAC|(Same with camera setting)");
    row("fields of view", full, "fovs", 0, "Wide|Tele");
    row("available streams", full, "availableStreams", 0, "1|3");
    // Positions count from 0, so stream 3 as the second entry gives 1. A stream that cannot be
    // found gives -1.
    row("stream position", full, "index", 3, "1");
    row("resolution", full, "reso", 1, "1920x1080");
    row("frame rate", full, "fps", 1, "30");
    row("quality", full, "quality", 1, "3");
    row("constant bit rate", full, "bitRate", 1, "Constant");
    row("smart stream bit rate", full, "bitRate", 3, "Smart stream");
    row("smart control", full, "smartBitRate", 1, "Variable");
    row("smart control missing", full, "smartBitRate", 3, "");
    row("CBR as number", full, "cbr", 1, "4096");
    row("CBR as text", full, "cbr", 3, "6000");
    row("average bit rate", full, "avgBitrate", 1, "900");
    row("average bit rate missing", full, "avgBitrate", 3, "");
    row("CBR list and range", full, "caps", 1, "truetrue");
    // Stream 3 has an empty CBR list but a range of three values, so the list check fails and the
    // range check holds.
    row("CBR list empty", full, "caps", 3, "falsetrue");
    row("resolutions", full, "resos", 1, "1920x1080|1280x720");
    // The fraction is cut off, not rounded: '7.5' becomes 7.
    row("frame rates as integers", full, "fpss", 1, "30|7");
    row("qualities", full, "qualities", 1, "1|2|3");
    row("CBR values", full, "cbrs", 1, "2048|4096");
    // Of the codes 0, 1, 2 and 9 only 1 and 2 yield a text.
    row("bit-rate controls, none and unknown skipped", full, "bitRates", 1, "Variable|Constant");
    // Here the smart list [2, 7] is used in place of [1, 2, 4]. Code 2 reads "Constant" and 7 has
    // no text, so one entry is left.
    row("the smart stream's own controls only", full, "bitRates", 3, "Constant");
    row("CBR range", full, "cbrRange", 1, "512|8192");
    row("CBR range of three", full, "cbrRange", 3, "1|2|3");
    row("flags", full, "flags", 0, "truefalse");
    row("stream not in the selection", full, "resos", 2, "");
    row("stream not in the selection: no bit rate", full, "bitRate", 2, "");

    // Covers the codes without a text (0, 3 and an empty one), an empty smart list, which leaves
    // the ordinary controls in force, and option entries without any lists.
    const QString smartOnly = QStringLiteral(
        "{curSel: {stmConfigList: [{stmNo: 1, bitrateCtrl: 0}, {stmNo: 2, bitrateCtrl: 3}, {stmNo: 3,"
        " bitrateCtrl: ''}]}, stmOptList: [{bitrateCtrlList: [1, 2, 4], smartBitrateCtrlList: []}, {}, {}],"
        " blAlert: 'true', blForceApply: true}");
    row("bit-rate controls with an empty smart list", smartOnly, "bitRates", 1,
        "Variable|Constant|Smart stream");
    row("bit-rate control none", smartOnly, "bitRate", 1, "");
    row("bit-rate control unknown", smartOnly, "bitRate", 2, "");
    row("bit-rate control empty", smartOnly, "bitRate", 3, "");
    // The alert flag has to be a real boolean; the text 'true' does not count. The second word
    // comes from blForceApply, which is one.
    row("alert as a text is no alert", smartOnly, "flags", 0, "falsetrue");
    row("option lists missing", smartOnly, "resos", 2, "");

    // Each property here has a type the getters do not expect. They have to return a default or a
    // converted value without failing.
    const QString mistyped = QStringLiteral(
        "{curSel: {vdoType: 5, audioType: '4', fov: 7, stmAlloc: {recStmNo: '2'}, stmConfigList: {}},"
        " camOpt: {vdoTypeList: 'H.264', adoTypeList: {}, fovList: {length: 2}}, availStmNoList: 3}");
    // A number is converted for the video format, whereas the field of view given as 7 comes back
    // empty.
    row("video format not a text", mistyped, "videoFormat", 0, "5");
    row("audio format not a number", mistyped, "audioFormat", 0, "");
    row("field of view not a text", mistyped, "fov", 0, "");
    // The choice check accepts an object that merely has a length, while the list getter takes no
    // entries from it.
    row("field of view list not an array", mistyped, "fovCap", 0, "true");
    // The record stream is the text '2', which is not taken as a number, and the other two are
    // missing, so the three fall back to 1.
    row("profile streams not numbers", mistyped, "streams", 0, "1|1|1");
    row("video formats not an array", mistyped, "videoFormats", 0, "");
    row("audio formats not an array", mistyped, "audioFormats", 0, "[Disable]");
    row("fields of view not an array", mistyped, "fovs", 0, "");
    row("available streams not an array", mistyped, "availableStreams", 0, "");
    row("stream configurations not an array", mistyped, "index", 1, "-1");
    row("empty selection", "{}", "streams", 0, "1|1|1");
    row("empty selection: fields of view", "{}", "fovCap", 0, "false");
}

void tst_DpCameraSelector::getters()
{
    QFETCH(QString, selection);
    QFETCH(QString, getter);
    QFETCH(int, stmNo);
    QFETCH(QString, expected);
    DpCameraSelectorJs selector;
    // A null capability text is enough, because the faked script returns a fixed selection and
    // never looks at the capability.
    selector.SetCamCapScript(QString());
    Answer(selector, selection);
    QVERIFY(selector.GetRuledSelection(200, -1));
    QCOMPARE(Getters().value(getter)(selector, stmNo), expected);
}

void tst_DpCameraSelector::userDefinedAudio()
{
    DpCameraSelectorJs selector;
    FakeCameraEdit editor;
    FillEditor(editor);
    selector.SetCameraEdit(&editor);
    selector.SetCamCapScript(QString());
    selector.SetCapType(CAM_CAP_TYPE_USER_DEFINED);
    // The second argument of the script holds the query parameters, so the selection's video
    // format follows the editor's field. Audio type 0 is what reads as "[Disable]" when nothing
    // overrides it.
    Answer(selector, QStringLiteral("{curSel: {vdoType: arguments[1].camVideoType, audioType: 0},"
                                    " camOpt: {adoTypeList: [[4, 'AAC']]}}"));
    // The stream's own audio, whatever the scripts chose.
    QVERIFY(selector.GetRuledSelection(500, -1));
    // For a user-defined capability, action 500 replaces both the chosen audio and the list: 'AAC'
    // from the script is gone, and the stream's own text follows "[Disable]".
    QCOMPARE(selector.GetCurrentAudioFormat(), StrTable::LoadStr(StrTable::camera_camera_field_disable_msg));
    QCOMPARE(selector.GetAudioFormatList(),
             (QStringList{"[Disable]", StrTable::LoadStr(StrTable::camera_camera_field_disable_msg)}));
    // Another action keeps the scripts' choice.
    QVERIFY(selector.GetRuledSelection(600, -1));
    QCOMPARE(selector.GetCurrentAudioFormat(), QStringLiteral("[Disable]"));
    // MJPEG has no audio: the selection's list.
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->clear();
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->addItem(QStringLiteral("MJPEG"));
    QVERIFY(selector.GetRuledSelection(500, -1));
    QCOMPARE(selector.GetCurrentAudioFormat(), QStringLiteral("[Disable]"));
    // With MJPEG the list comes from the selection again, so 'AAC' is back behind "[Disable]".
    QCOMPARE(selector.GetAudioFormatList(), (QStringList{"[Disable]", "AAC"}));
}

// `logged` need only be part of a journal line. Positions count from 0 within the refused text: in
// "(reso = 1)" the '=' is at 6.
void tst_DpCameraSelector::refusedRuleThenNextQuery_data()
{
    QTest::addColumn<QString>("constraint");
    QTest::addColumn<QString>("execution");
    QTest::addColumn<QString>("logged");
    QTest::newRow("a call in a constraint") << "(Qt.quit())"
                                            << "(reso > 0)"
                                            << "Rule constraint refused (name 'Qt' at 1): (Qt.quit())";
    QTest::newRow("an assignment in an action") << "(stream_1.reso.cur >= 0)"
                                                << "(reso = 1)"
                                                << "Rule execution refused (unexpected '=' at 6): (reso = 1)";
    // The action is checked in parts split at "&&": the first part passes, and the journal names
    // the second without some of its spaces, with 'function' at 1 in that part. If the loop were
    // run, the query would not return.
    QTest::newRow("a loop in an action")
        << "(true)"
        << "(reso > 0) && (function () { while (true) {} })() || reso"
        << "Rule execution refused (name 'function' at 1): (function (){ while (true){} })()||reso";
    // The expected text stops before the position, so this row fixes only the refused name.
    QTest::newRow("a string reaching for a file") << "(stream_1.fps.cur == readFile('/etc/passwd'))"
                                                  << "(reso > 0)"
                                                  << "Rule constraint refused (name 'readFile'";
    QTest::newRow("an unknown keyword") << "(stream_9.reso.cur > 1)"
                                        << "(reso > 0)"
                                        << "Rule constraint refused (name 'stream_9' at 1)";
}

void tst_DpCameraSelector::refusedRuleThenNextQuery()
{
    QFETCH(QString, constraint);
    QFETCH(QString, execution);
    QFETCH(QString, logged);
    JournalCapture journal;
    FakeCameraEdit editor;
    FillEditor(editor);
    DpCameraSelector *selector = editor.GetDpCameraSelector();
    // One refused rule fails the whole query, and stream 1 then has no resolutions although the
    // rule concerns stream 2.
    QVERIFY(!selector->GetRuledSelection(RuleModel(constraint, execution), 200, -1));
    // On a mismatch the refusal lines that were written are printed, which shows whether the
    // reason, the position or the text differs.
    QVERIFY2(journal.Contains(logged),
             qPrintable(journal.Lines().filter(QStringLiteral("refused")).join('\n')));
    QCOMPARE(selector->GetResoList(1), QStringList());
    // A model with a rule the check accepts: the rule applies.
    QVERIFY(selector->GetRuledSelection(
        RuleModel(QStringLiteral("(stream_1.reso.cur == 1280x720)"), QStringLiteral("(reso <= 1280x720)")),
        200, -1));
    // The editor has stream 1 at 1280x720, so the constraint holds. The rule group belongs to
    // stream 2: that stream is left with 1280x720 alone, while stream 1 keeps both resolutions.
    QCOMPARE(selector->GetResoList(1), (QStringList{"1280x720", "640x480"}));
    QCOMPARE(selector->GetResoList(2), QStringList{"1280x720"});
    QCOMPARE(selector->GetCurrentReso(2), QStringLiteral("1280x720"));
}

// Creates the application object before the tests run; the editor's boxes are widgets and cannot
// exist without it.
QTEST_MAIN(tst_DpCameraSelector)
#include "tst_DpCameraSelector.moc"
