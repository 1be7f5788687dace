// The camera rule scripts, each case one expression over small models built by the fixture
// below, compared as JSON: the definitions; the lookups of utils.js (stream capability choice,
// stream numbers, independence, bit-rate lists, CBR and average defaults, channels, fields of
// view, audio); keyword replacement in constraints and executions; actions removing resolutions,
// frame rates, CBR values or a stream, with the option names bound afresh for every action; and
// the selector's queries (dependent fields, streams kept in step, bounded conflict repair, the
// last resort).
#include <QtTest>

#include "apps/camera/capability/BorvFakeExtEngine.h"

namespace tst_RuleScripts_ {

// U, R and C are the scripts' namespaces. Rec(stmNo, resolutions, extra) is an H.264 stream
// capability record (frame rates 1, 5, 10, 15, 30 for each resolution, default 15; VBR and CBR,
// default VBR quality 3; CBR values 512 to 4096 at any resolution); Model(records, extra) a
// three-stream model with a mobile stream whose resolution, frame rate and bit-rate control each
// stream sets on its own, default streams 1 (recording) and 2 (live). Conf(stmNo, reso, fps,
// extra) is a stream configuration, Params(configs, extra) the query parameters of a camera
// whose profiles use the configurations' streams in order (recording, live, mobile), Query(model,
// params, action, stmNo) one query with the capability template applied, Sel(model, configs) the
// current selection a query starts from.
const char kFixture[] = R"JS(
var U = BORV.VTRY.DP.Utils, R = BORV.VTRY.DP.Rule, C = BORV.VTRY.DP.CameraSelector;
var A = BORV.VTRY.App.Camera.Def.Action;
function Each(list, make) { var out = []; for (var i = 0; i < list.length; i++) out.push(make(list[i])); return out; }
function Rec(stmNo, resos, extra) {
  var rates = [1, 5, 10, 15, 30];
  var rec = {tvStandard: 0, fov: "", streamNo: stmNo, channel: "", videoMode: "",
    ResoList: [{vt: "H.264", resoIdx: Each(resos, function (r) { return {reso: r}; })}],
    FPSList: [{vt: "H.264", resoIdx: Each(resos, function (r) {
      return {reso: r, fpsIdx: Each(rates, function (f) { return {fps: f}; })}; })}],
    defReso: [{vt: "H.264", defReso: resos[0]}],
    defFPS: [{vt: "H.264", resoIdx: Each(resos, function (r) { return {reso: r, defFPS: 15}; })}],
    bitrateCtrlList: [{vt: "H.264", list: [1, 2]}], defBitrateCtrlList: [{vt: "H.264", value: 1}],
    vbrQualList: [{vt: "H.264", list: [1, 2, 3, 4, 5]}], defVbrQualList: [{vt: "H.264", value: "3"}],
    cbrBitrateList: [{vt: "H.264", list: [{resoList: [], fpsRange: [1, 30], rangeList: [512, 1024, 2048, 4096]}]}]};
  Ext.apply(rec, extra || {});
  return rec;
}
function Model(records, extra) {
  var model = {streamCnt: 3, hasTvStd: false, cntChanl: 1, ChanlList: [{channel: "1"}], defChanl: "1",
    videoCapList: [{vt: "H.264"}], defRecStreamNoList: [{vt: "H.264", value: 1}],
    defLiveStreamNoList: [{vt: "H.264", value: 2}], resIndCap: 4, fpsIndCap: 4, bitrateCtrlIndCap: 4,
    hasMobileStream: true, audioCap: true, AudioList: 9, AudioCHList: [{chanAud: "1"}], defAudio: 4,
    stmCapList: records};
  Ext.apply(model, extra || {});
  return model;
}
var HD = ["1920x1080", "1280x720", "640x480"];
function Three(extra, rules) {
  return Model([Rec(1, HD, rules ? {ruleInfoList: rules} : {}), Rec(2, HD), Rec(3, ["640x480", "320x240"])], extra);
}
function Conf(stmNo, reso, fps, extra) {
  var conf = {stmNo: stmNo, reso: reso, fps: String(fps), bitrateCtrl: 1, smartBitrateCtrl: 0, vbr: "3", cbr: 0};
  Ext.apply(conf, extra || {});
  return conf;
}
function Params(configs, extra) {
  var alloc = {recStmNo: configs[0].stmNo, liveStmNo: (configs[1] || configs[0]).stmNo,
               mobileStmNo: (configs[2] || configs[1] || configs[0]).stmNo};
  var sorted = configs.slice().sort(function (a, b) { return a.stmNo - b.stmNo; });
  var unique = [];
  for (var i = 0; i < sorted.length; i++)
    if (!unique.length || unique[unique.length - 1].stmNo !== sorted[i].stmNo) unique.push(sorted[i]);
  var params = {camVideoType: "H.264", camAudioType: 0, camFirmware: "", camVideoMode: "", camChannel: "1",
                camTvStandard: 0, camMountType: 0, camFov: "", stmAlloc: alloc, stmConfigList: unique};
  Ext.apply(params, extra || {});
  return params;
}
function Query(model, params, action, stmNo) {
  var cap = {data: model};
  Ext.applyIf(cap, BORV.VTRY.App.Camera.Utils.CameraCapTemplate);
  return stmNo === undefined ? C.GetRuledSelections(cap, params, action) : C.GetRuledSelections(cap, params, action, stmNo);
}
function Sel(model, configs) { return C.GetStmCurSelection(Params(configs)); }
function Streams(selection) { return Each(selection.curSel.stmConfigList, function (c) { return c.stmNo; }); }
function Names(list) { return Each(list, function (e) { return e.reso !== undefined ? e.reso : e.fps; }); }
function Rules(kind, groups) {
  var info = {ruleResoInfoList: [], ruleFpsInfoList: [], ruleCbrInfoList: []};
  info[kind] = groups;
  return info;
}
)JS";

}  // namespace tst_RuleScripts_

// Table-driven Qt test: scripts_data fills a table of expressions and expected JSON, scripts runs
// once for each row, and refusedRuleEndsTheQuery goes the other way and wants an error. All of
// them use one script engine, so whatever a row leaves on a global object such as C is still there
// for the next row.
class tst_RuleScripts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs this with scripts by the _data suffix, so the two names must change together.
    void scripts_data();
    void scripts();
    void refusedRuleEndsTheQuery();

private:
    // Filled in initTestCase and kept for the whole run. A row that depends on selector state,
    // such as C.camSelection, must therefore set it itself, and a row that replaces a function of
    // C must put it back.
    std::unique_ptr<BorvFakeExtEngine> m_engine;
};

// Qt Test runs this once before the other slots. If a check fails here, those slots are not run,
// so they can use the engine without testing the pointer.
void tst_RuleScripts::initTestCase()
{
    m_engine.reset(new BorvFakeExtEngine);
    // The fixture is evaluated after these four because its first statements read BORV.VTRY.DP and
    // BORV.VTRY.App.Camera.Def.Action straight away; before the scripts have set those up, the
    // aliases would be undefined or the read would throw.
    for (const char *script : {":/js/define.js", ":/js/utils.js", ":/js/rule.js", ":/js/cameraSelector.js"})
        QVERIFY(!m_engine->LoadJs(QLatin1String(script)).isError());
    // Evaluated as a global program, so U, R, C, A and the helper functions become globals that
    // each later expression can name.
    const QJSValue fixture = m_engine->evaluate(QLatin1String(tst_RuleScripts_::kFixture));
    QVERIFY2(!fixture.isError(), qPrintable(fixture.toString()));
}

// An expression may hold several statements, because its result is the value of the last one; most
// rows set up variables and end in an array that gathers what is to be compared.
void tst_RuleScripts::scripts_data()
{
    // The column names and types must match the QFETCH lines in scripts.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    auto row = [](const char *name, const char *expression, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(expression) << QString::fromUtf8(expected);
    };

    // ---- Definitions ---------------------------------------------------------------------------
    row("action codes are the range times their ordinal",
        "var bad = []; var names = ['REMOTE_CAP', 'SEL_MODEL', 'SEL_CHANNEL', 'SEL_TV_STANDARD', "
        "'SEL_VIDEO_TYPE',"
        "'SEL_AUDIO_TYPE', 'SEL_FOV', 'SEL_STREAM_NO', 'SEL_RESOLUTION', 'SEL_FPS', 'SEL_BITRATE_CTRL', "
        "'SEL_VBR',"
        "'SEL_CBR', 'SEL_MOUNT_TYPE', 'SEL_FIRMWARE', 'SEL_VIDEO_MODE'];"
        "for (var i = 0; i < names.length; i++) if (A[names[i]] !== A.RANGE * (i + 1)) bad.push(names[i]);"
        "[bad, A.LOAD_OPTION]",
        "[[],0]");
    // slice(1) drops index 0, so the first name expected here is that of code 1: PCM is 1, AAC is
    // 4 and same_as_cam is 6. The audio type list row further down returns these same pairs.
    row("audio type names", "BORV.VTRY.String.AUDIO_TYPE.slice(1)",
        R"J(["PCM","G711","G726","AAC","AMR","same_as_cam"])J");
    // The 1000 is the value the default bit-rate rows below aim at; changing it shifts their
    // expected results too.
    row("constants",
        "[BORV.VTRY.App.Camera.Def.BitrateCtrl.SZV_DEFAULT_CBR, BORV.VTRY.App.Camera.Def.Indep.H265_PLUS,"
        "BORV.VTRY.App.Camera.Def.TvStandard.SZ_PAL, BORV.VTRY.CameraStream.STM_MOBILE]",
        R"J([1000,64,"PAL",2])J");
    // n counts the members and other counts those not strictly equal to an empty string, so a
    // member that defaulted to 0, null or false would be caught as well as one added or dropped.
    row("the capability template: 99 empty members",
        "var d = BORV.VTRY.App.Camera.Utils.CameraCapTemplate.data, n = 0, other = 0;"
        "for (var k in d) { n++; if (d[k] !== '') other++; } [n, other, d.stmCapList, d.isONVIF]",
        R"J([99,0,"",""])J");
    // 7.9 is cut to 7, not rounded to 8. The third value is tested with isNaN because JSON writes
    // NaN as null. The call without an argument is there to show that it does not throw.
    row("integer arrays in place",
        "var a = ['10', 7.9, 'x']; BORV.VTRY.Utils.ToIntArray(a); BORV.VTRY.Utils.ToIntArray();"
        "[a[0], a[1], isNaN(a[2])]",
        "[10,7,true]");

    // ---- Lookups -------------------------------------------------------------------------------
    row("stream capability of a model without records is the model's data",
        "var m = Model(undefined); [U.GetStmCap(m, {}, Sel(Three(), [Conf(1, '', 15)])) === m,"
        "U.GetCurStmNoList(m, {vdoType: 'H.264', videoMode: '', fov: '', tvStd: 0, channel: '1'})]",
        "[true,[]]");
    // With no records the numbers come from the model's own fields: three streams give 1 to 3, the
    // same model without a mobile stream stops at 2, and with all three independence masks at 0
    // only stream 1 remains.
    row("available streams without records",
        "var m = Model(undefined); var s = {vdoType: 'H.264', videoMode: '', fov: '', tvStd: 0, channel: "
        "'1'};"
        "[U.GetAvailStmNoList(m, s), U.GetAvailStmNoList(Model(undefined, {hasMobileStream: false}), s),"
        "U.GetAvailStmNoList(Model(undefined, {resIndCap: 0, fpsIndCap: 0, bitrateCtrlIndCap: 0}), s)]",
        "[[1,2,3],[1,2],[1]]");
    // Two records share stream 2. Mount type 0 is not in the first one's list [1], so the 320x240
    // record is taken; mount type 1 takes the first, even with the stream number given as text. No
    // record has stream 1, so both last lookups end at the first record, stream 0 with the field
    // of view Wide.
    row("stream capability by stream number, mount type, else the first",
        "var m = Model([Rec(0, HD, {fov: 'Wide'}), Rec(2, HD, {mountTypeList: [1]}), Rec(2, ['320x240'])]);"
        "var s = {tvStd: 0, fov: '', channel: '1', videoMode: '', mountType: 0};"
        "[U.GetDefReso(U.GetStmCap(m, {stmNo: 2}, s), 'H.264'), U.GetStmCap(m, {stmNo: '2'}, {tvStd: 0, fov: "
        "'',"
        "channel: '1', videoMode: '', mountType: 1}).mountTypeList, U.GetStmCap(m, {stmNo: 1}, s).fov,"
        "U.GetStmCap(m, {stmNo: 1, fov: 'Wide'}, s).streamNo]",
        R"J(["320x240",[1],"Wide",0])J");
    // Text order puts 12 before 3. Channel A has stream 1 twice but it is listed once, and stream
    // 2 is missing because its records belong to channel B or to no channel. No record offers
    // MJPEG, hence the empty second list.
    row("stream numbers of the current choice, in text order",
        "var m = Model([Rec(3, HD, {channel: 'A'}), Rec(1, HD, {channel: 'A'}), Rec(12, HD, {channel: 'A'}),"
        "Rec(2, HD, {channel: 'B'}), Rec(2, HD), Rec(1, HD, {channel: 'A'})]);"
        "[U.GetCurStmNoList(m, {vdoType: 'H.264', videoMode: '', fov: '', tvStd: 0, channel: 'A'}),"
        "U.GetCurStmNoList(m, {vdoType: 'MJPEG', videoMode: '', fov: '', tvStd: 0, channel: '1'})]",
        "[[1,12,3],[]]");
    // The masks are tested bit by bit: 4 is enough for H.264 and 8 for MXPEG, while 15 holds no
    // bit that counts for H.265. The two plus types are expected to be dependent even with 127,
    // where bits 0 to 6 are all set.
    row("independence",
        "[U.IsCapIndependent('H.264+', 127), U.IsCapIndependent('H.265+', 127),"
        "U.IsCapIndependent('H.264', 4), U.IsCapIndependent('H.265', 15), U.IsCapIndependent('MXPEG', 8)]",
        "[false,false,true,false,true]");
    // The first entry that fits wins: 640x480 at 10 falls in 1 to 15 and gives 256, at 30 it
    // passes on to the second entry and gives 2048. An entry with an empty resolution list and no
    // frame-rate range fits anything, as 'any' at 99 shows. Range bounds and the rate may be text.
    row("bit-rate list for the resolution and frame rate",
        "var cap = {cbrBitrateList: [{vt: 'MJPEG', list: [{resoList: [], rangeList: [1]}]}, {vt: 'H.264', "
        "list: ["
        "{resoList: ['640x480'], fpsRange: [1, 15], rangeList: [256]},"
        "{resoList: ['1920x1080', '640x480'], fpsRange: ['1', '30'], rangeList: [2048]}]}]};"
        "[U.GetBitrateList(cap.cbrBitrateList, '640x480', '10', 'H.264'), "
        "U.GetBitrateList(cap.cbrBitrateList,"
        "'640x480', 30, 'H.264'), U.GetBitrateList(cap.cbrBitrateList, '1280x720', 30, 'H.264'),"
        "U.GetBitrateList(cap.cbrBitrateList, 'any', 99, 'MJPEG'), U.GetBitrateList('', '', 1, 'H.264')]",
        "[[256],[2048],[],[1],[]]");
    // The default of 3000 is returned although the list offers only 1000, so a default from the
    // model is not checked against the list.
    row("CBR default: the model's default first",
        "U.GetValidCbrBitrate({defCbrBitrateList: [{vt: 'H.264', resoIdx: [{reso: 'R', defCbr: 3000}]}],"
        "cbrBitrateList: [{vt: 'H.264', list: [{resoList: [], rangeList: [1000]}]}]}, 'R', 30, 'H.264')",
        "3000");
    // The list holds text, yet the expected result is the number 1000; the JSON comparison would
    // tell it from "1000".
    row("CBR default: 1000 when offered",
        "U.GetValidCbrBitrate({cbrBitrateList: [{vt: 'H.264', list: [{resoList: [], rangeList: ['512', "
        "'1000']}]}]},"
        "'R', 30, 'H.264')",
        "1000");
    // Distances are taken from 1000. 768 is 232 away and 1536 is 536 away, so 768 wins; 500 and
    // 1500 are both 500 away, so the higher one does. When every value lies on one side, the
    // closest end is taken: 2000 from above, 512 from below.
    row("CBR default: the nearer value, the higher one of two as near",
        "function L(values) { return {cbrBitrateList: [{vt: 'H.264', list: [{resoList: [], rangeList: "
        "values}]}]}; }"
        "[U.GetValidCbrBitrate(L([512, 768, 1536, 2048]), 'R', 30, 'H.264'), U.GetValidCbrBitrate(L([500, "
        "1500]),"
        "'R', 30, 'H.264'), U.GetValidCbrBitrate(L([2000, 4000]), 'R', 30, 'H.264'), U.GetValidCbrBitrate("
        "L([256, 512]), 'R', 30, 'H.264')]",
        "[768,1500,2000,512]");
    // The value 1000 is held to the range: below 2000 to 8000 it becomes 2000, above 100 to 800 it
    // becomes 800, and inside 500 to 5000 it stays. With neither a list nor a range the plain 1000
    // comes back.
    row("CBR default: the end of the range",
        "function G(range) { return {cbrRangeList: [{vt: 'H.264', list: [{resoList: [], rangeList: "
        "range}]}]}; }"
        "[U.GetValidCbrBitrate(G([2000, 8000]), 'R', 30, 'H.264'), U.GetValidCbrBitrate(G([100, 800]), 'R', "
        "30, 'H.264'),"
        "U.GetValidCbrBitrate(G([500, 5000]), 'R', 30, 'H.264'), U.GetValidCbrBitrate({}, 'R', 30, 'H.264')]",
        "[2000,800,1000,1000]");
    // Works as for CBR, with 1000 held to the range and the model's own default, here 640, going
    // first.
    row("average bit-rate default",
        "function G(range) { return {avgBitrateRangeList: [{vt: 'H.264', list: [{resoList: [], rangeList: "
        "range}]}]}; }"
        "[U.GetValidAvgBitrate(G([2000, 8000]), 'R', 1, 'H.264'), U.GetValidAvgBitrate(G([100, 800]), 'R', "
        "1, 'H.264'),"
        "U.GetValidAvgBitrate(G([1, 5000]), 'R', 1, 'H.264'), U.GetValidAvgBitrate({defAvgBitrateList: [{vt:"
        "'H.264', resoIdx: [{reso: 'R', defAvgBit: 640}]}]}, 'R', 1, 'H.264')]",
        "[2000,800,1000,640]");
    // The list is compared by strict type, so 1024 is valid and '1024' is not. The range includes
    // its upper end, 3000 but not 3001. The last element is evaluated after the calls and shows a
    // side effect: the list's text values have been turned into numbers in place.
    row("a valid CBR: in the list or in the range",
        "var cap = {cbrBitrateList: [{vt: 'H.264', list: [{resoList: [], rangeList: ['512', '1024']}]}],"
        "cbrRangeList: [{vt: 'H.264', list: [{resoList: [], rangeList: [2000, 3000]}]}]};"
        "[U.IsCbrBitrateValid(cap, 'R', 1024, 1, 'H.264'), U.IsCbrBitrateValid(cap, 'R', '1024', 1, 'H.264'),"
        "U.IsCbrBitrateValid(cap, 'R', 3000, 1, 'H.264'), U.IsCbrBitrateValid(cap, 'R', 3001, 1, 'H.264'),"
        "cap.cbrBitrateList[0].list[0].rangeList]",
        "[true,false,true,false,[512,1024]]");
    // AudioList is a bit mask in which code n has bit n - 1: 9 is 1 + 8 and gives codes 1 and 4,
    // 32 gives code 6. Channel 2 is not in the model's AudioCHList and so has no audio types.
    row("audio types: none for MJPEG, AAC before PCM",
        "var m = Three(); [U.GetAudioTypeList({vdoType: 'MJPEG', channel: '1'}, m),"
        "U.GetAudioTypeList({vdoType: 'H.264', channel: '1'}, m), U.GetAudioTypeList({vdoType: 'H.264', "
        "channel: '2'}, m),"
        "U.GetAudioTypeList({vdoType: 'H.265+', channel: '1'}, Three({AudioList: 32}))]",
        R"J([[],[[4,"AAC"],[1,"PCM"]],[],[[6,"same_as_cam"]]])J");
    // A type must be in videoCapList and also have a record with a real resolution on the channel.
    // Channel A has only H.264 records, so MJPEG drops out; channel B's single resolution is
    // empty, so nothing is left. A model with an empty record list returns videoCapList as it is.
    row("video types the channel offers",
        "var m = Model([Rec(1, HD, {channel: 'A'}), Rec(1, [''], {channel: 'B'})], {cntChanl: 2,"
        "videoCapList: [{vt: 'MJPEG'}, {vt: 'H.264'}]});"
        "[U.GetVideoTypeList('', 'A', m), U.GetVideoTypeList('', 'B', m), U.GetVideoTypeList('', '', m),"
        "U.GetVideoTypeList('x', 'A', Model([], {videoCapList: [{vt: 'MJPEG'}]}))]",
        R"J([["H.264"],[],["H.264"],["MJPEG"]])J");
    // The records come as Tele, Wide, Pano, Wide and one with no field of view; the result follows
    // fovList instead, without the repeat or the empty one. Mount type 1 shows only Wide and Tele,
    // which removes Pano.
    row("fields of view in the order of the model's list, as the mount type shows them",
        "var m = Model([Rec(1, HD, {fov: 'Tele'}), Rec(1, HD, {fov: 'Wide'}), Rec(1, HD, {fov: 'Pano'}),"
        "Rec(1, HD, {fov: 'Wide'}), Rec(1, HD)], {fovList: [['Wide'], ['Pano'], ['Tele']],"
        "camMntTypeDispMode: {1: {Wide: 1, Tele: 1}}});"
        "var s = {vdoType: 'H.264', channel: '1', tvStd: 0, mountType: 0};"
        "[U.GetAvailFovList(s, m), U.GetAvailFovList({vdoType: 'H.264', channel: '1', tvStd: 0, mountType: "
        "1}, m)]",
        R"J([["Wide","Pano","Tele"],["Wide","Tele"]])J");
    // Channel A has two records but appears once, and C is left out because its record belongs to
    // the video mode quad. With current channel 1 the list begins with the plain text "1" instead
    // of an object, and the rest comes in the order B, A, so a caller must cope with both shapes.
    row("channels of the video mode",
        "var m = Model([Rec(1, HD, {channel: 'A'}), Rec(1, HD, {channel: 'B'}), Rec(2, HD, {channel: 'A'}),"
        "Rec(1, HD, {channel: 'C', videoMode: 'quad'})], {ChanlList: [{channel: 'A'}, {channel: 'B'}],"
        "camMntTypeDispMode: {2: {B: 1}}});"
        "[U.GetAvailChannelListByVideoMode({videoMode: '', tvStd: 0, channel: 'A', mountType: 0}, m),"
        "U.GetAvailChannelListByVideoMode({videoMode: '', tvStd: 0, channel: '1', mountType: 0}, m),"
        "U.GetAvailChannelListByVideoMode({videoMode: '', tvStd: 0, channel: 'A', mountType: 2}, m)]",
        R"J([[{"channel":"A"},{"channel":"B"}],["1",{"channel":"B"},{"channel":"A"}],[{"channel":"B"}]])J");
    // A default that is not offered gives way to the first entry. With nothing to choose from, the
    // mode and the field of view become empty while the stream number stays at 5. A channel list
    // that starts with the plain "1", the shape seen in the row above, leaves the default channel
    // alone.
    row("defaults the choice does not allow",
        "[U.FixDefVideoModeIfNotExist(['a', 'b'], 'c'), U.FixDefVideoModeIfNotExist('', 'c'),"
        "U.FixDefChannelIfNotExist([{channel: 'B'}], 'A'), U.FixDefChannelIfNotExist(['1', {channel: 'B'}], "
        "'A'),"
        "U.FixDefChannelIfNotExist([{channel: 'A'}, {channel: 'B'}], 'B'), U.FixDefFovNoIfNotExist([], 'W'),"
        "U.FixDefFovNoIfNotExist(['T', 'W'], 'W'), U.FixStmNoIfNotExist([2, 3], '1'), "
        "U.FixStmNoIfNotExist([], 5)]",
        R"J(["a","","B","A","B","","W",2,5])J");
    // Slot 1 reads the live list and turns '2' into a number, slot 0 has no list here and gives 0,
    // and slot 5 gives null. JSON writes undefined in an array as null too. GetItemFromList stops
    // with 0 at a matching entry that has no resoIdx, but passes over one whose resoIdx is empty
    // and finds 8 in the next.
    row("lookups by video type",
        "var cap = {defFovList: [{vt: 'H.264', value: 'Wide'}], defLiveStreamNoList: [{vt: 'H.264', value: "
        "'2'}]};"
        "[U.GetDefFov(cap, 'H.264'), U.GetDefFov(cap, 'MJPEG'), U.GetDefStreamNo(1, cap, 'H.264'),"
        "U.GetDefStreamNo(0, cap, 'H.264'), U.GetDefStreamNo(5, cap, 'H.264'),"
        "U.GetItemFromList([{vt: 'H.264'}, {vt: 'H.264', resoIdx: [{reso: 'R', x: 7}]}], 'x', 'H.264', 'R'),"
        "U.GetItemFromList([{vt: 'MJPEG', resoIdx: [{reso: 'R', x: 7}]}, {vt: 'H.264', resoIdx: []},"
        "{vt: 'H.264', resoIdx: [{reso: 'R', x: 8}]}], 'x', 'H.264', 'R'), U.GetItemFromList([], 'x', "
        "'H.264', '')]",
        R"J(["Wide","",2,0,null,0,8,null])J");
    // An empty option list accepts what it is given, so a model that lists nothing raises no
    // conflict. Types count differently by lookup: frame rate '30' is found for 30, but bit-rate
    // control '2' is not accepted where the list holds the number 2.
    row("validity of the options",
        "[U.GetResoIndex(null, 'R'), U.GetResoIndex([{reso: 'A'}, {reso: 'R'}], 'R'), U.GetFpsIndex([{fps: "
        "'30'}], 30),"
        "U.IsResoValid([], 'X'), U.IsFpsValid([{fps: 5}], '6'), U.IsBitrateCtrlValid([1, 2], '2'),"
        "U.IsBitrateCtrlValid([], '')]",
        "[-1,1,0,true,false,false,true]");

    // ---- The rule language's helpers -------------------------------------------------------------
    row("stream cost",
        "[R.GetStreamCost('CIF', 30), R.GetStreamCost('1920x1080', 30), R.GetStreamCost('1x1x1', 1)]",
        "[0,62668800,0]");
    // '11' contains '1', so a loop that searched from the start after each replacement would never
    // finish; the scan has to go on behind the inserted text. An empty target returns the text
    // unchanged.
    row("replacement with a value that holds the target ends",
        "[U.StringReplaceAll('a1b1', '1', '11'), U.StringReplaceAll('abc', '', 'x'), "
        "U.StringReplaceAll('aaa', 'a', '')]",
        R"J(["a11b11","abc",""])J");
    // CIF is also the tail of 4CIF. Replacing it blindly by 0 would turn 4CIF into 40, an index
    // that does not exist. The second call swaps the list to show that the result does not depend
    // on which name comes first.
    row("CIF and 4CIF each become their own index",
        "var list = [{reso: 'CIF'}, {reso: '4CIF'}];"
        "[U.ReplaceAllResoInRule('(reso >= CIF) && (reso < 4CIF)', list),"
        "U.ReplaceAllResoInRule('(reso >= CIF) && (reso < 4CIF)', [{reso: '4CIF'}, {reso: 'CIF'}])]",
        R"J(["(reso >= 0) && (reso < 1)","(reso >= 1) && (reso < 0)"])J");
    // Stream 1 is given twice and keeps the values of the last entry. Its frame rate 'x' becomes
    // NaN, which JSON writes as null; avgBitrate, which Conf does not set, shows up the same way.
    // Text such as '5' and '2048' becomes numbers.
    row("current values by stream, a later configuration winning",
        "U.GetStmCurMap({stmConfigList: [Conf(1, 'A', 30), Conf(2, 'B', '5', {cbr: '2048'}), Conf(1, 'C', "
        "'x')]})",
        R"J({"1":{"reso":"C","fps":null,"bitrateCtrl":1,"vbr":3,"cbr":0,"avgBitrate":null},)J"
        R"J("2":{"reso":"B","fps":5,"bitrateCtrl":1,"vbr":3,"cbr":2048,"avgBitrate":null}})J");

    // ---- Keywords ------------------------------------------------------------------------------
    row("constraint about a stream that is not configured",
        "var s = Sel(Three(), [Conf(1, '1920x1080', 30)]);"
        "R.ReplaceKeywordInConstraintRule(Three(), U.GetStmCurMap(s), '(stream_1.fps.cur > 15) &&"
        " (stream_2.reso.cur >= 1280x720)', s)",
        R"J("(30 > 15)&&(false)")J");
    // Each index is the position in the stream's resolution list: 1920x1080 is 0, 1280x720 is 1,
    // 640x480 is 2. In this fixture a larger index thus means a smaller picture, and >= 1280x720
    // holds for 1280x720 and 640x480.
    row("constraint on resolutions: names and the key become indices",
        "var s = Sel(Three(), [Conf(1, '1920x1080', 30), Conf(2, '1280x720', 15)]);"
        "R.ReplaceKeywordInConstraintRule(Three(), U.GetStmCurMap(s), '(stream_2.reso.cur >= 1280x720) ||"
        " (stream_1.reso.cur == 640x480)', s)",
        R"J("(1 >= 1)||(0 == 2)")J");
    // Stream 1 uses control 2 (CBR) and stream 2 uses control 1 (VBR). A term that asks for the
    // value of the control a stream does not use becomes false as a whole, even though the
    // configuration still carries a number for it.
    row("constraint on bit rates by the stream's control",
        "var s = Sel(Three(), [Conf(1, 'A', 30, {bitrateCtrl: 2, cbr: 2048}), Conf(2, 'B', 5)]);"
        "var m = U.GetStmCurMap(s);"
        "[R.ReplaceKeywordInConstraintRule(Three(), m, '(stream_1.cbr.cur > 1000) && (stream_2.cbr.cur > "
        "1)', s),"
        "R.ReplaceKeywordInConstraintRule(Three(), m, '(stream_1.vbr.cur > 1)||(stream_2.vbr.cur >= 3)', s)]",
        R"J(["(2048 > 1000)&&(false)","(false)||(3 >= 3)"])J");
    // 640x480 is 307200 pixels, times 10 frames 3072000. The unconfigured stream 3 costs 0 but has
    // base 1, so sums over streams still work instead of the whole term turning false as it does
    // for a resolution or frame rate.
    row("constraint on costs",
        "var s = Sel(Three(), [Conf(1, '640x480', 10)]);"
        "R.ReplaceKeywordInConstraintRule(Three(), U.GetStmCurMap(s), '(stream_1.cost.cur + "
        "stream_3.cost.cur <"
        " 4000000) && (stream_1.cost.base == 307200) && (stream_3.cost.base == 1)', s)",
        R"J("(3072000 + 0 < 4000000)&&(307200 == 307200)&&(1 == 1)")J");
    // Stream keys are looked up by number up to streamCnt; when that is empty no key is
    // recognised, and the text comes back as it went in.
    row("constraint without a stream count replaces nothing",
        "var m = Three({streamCnt: ''}); var s = Sel(m, [Conf(1, 'A', 30)]);"
        "R.ReplaceKeywordInConstraintRule(m, U.GetStmCurMap(s), '(stream_1.fps.cur > 1)', s)",
        R"J("(stream_1.fps.cur > 1)")J");
    // Pins the limit of the replacement: the frame rate becomes 30 and stream_1.cost.base stays in
    // the text as a name.
    row("two keys of one stream in a term: only the first kind is replaced",
        "var s = Sel(Three(), [Conf(1, '1920x1080', 30)]);"
        "R.ReplaceKeywordInConstraintRule(Three(), U.GetStmCurMap(s), '(stream_1.fps.cur > "
        "stream_1.cost.base)', s)",
        R"J("(30 > stream_1.cost.base)")J");
    // The bare word reso stays, since it is bound to each option's index later, when the rule is
    // executed. Names and stream keys turn into indices of the list of the stream the rule is for.
    // Stream 3 offers only 640x480 and 320x240, and for stream 1's 1920x1080 the expected index is
    // 1, the last of the two, so both pass.
    row("execution on the rule stream's resolutions",
        "var s = Sel(Three(), [Conf(1, '1920x1080', 30), Conf(2, '640x480', 15)]);"
        "var m = U.GetStmCurMap(s);"
        "[R.ReplaceKeywordInExecutionRule(Three(), m, 2, 'reso >= 1280x720', s),"
        "R.ReplaceKeywordInExecutionRule(Three(), m, 2, '(reso <= stream_2.reso.cur)', s),"
        "R.ReplaceKeywordInExecutionRule(Three(), m, 3, '(reso <= stream_1.reso.cur)', s)]",
        R"J(["reso >= 1","(reso <= 2)","(reso <= 1)"])J");
    // Unlike in a constraint, a term about an unconfigured stream is dropped here together with
    // its operator, because a false would remove every option. If nothing is left the text is
    // "(true)", which removes nothing. fps.max is the highest rate of stream 2, 30.
    row("execution: frame rates and the terms of streams not configured",
        "var s = Sel(Three(), [Conf(1, '1920x1080', 10), Conf(2, '640x480', 15)]);"
        "var m = U.GetStmCurMap(s);"
        "[R.ReplaceKeywordInExecutionRule(Three(), m, 2, '(fps <= stream_1.fps.cur) && (fps < "
        "stream_3.fps.cur) ||"
        " (fps == stream_2.fps.max)', s),"
        "R.ReplaceKeywordInExecutionRule(Three(), m, 2, '(fps < stream_3.fps.cur) || (reso == "
        "stream_3.reso.cur)', s),"
        "R.ReplaceKeywordInExecutionRule(Three(), m, 2, '(fps < stream_3.fps.cur) && (cbr > 1)', s)]",
        R"J(["(fps <= 10)||(fps == 30)","(true)","(cbr > 1)"])J");

    // ---- Actions -------------------------------------------------------------------------------
    row("a resolution rule removes what it gives false for",
        "var o = {resoList: [{reso: '1920x1080'}, {reso: '1280x720'}, {reso: '640x480'}], fpsList: [], "
        "cbrList: []};"
        "var inv = {reso: [], fps: [], cbr: []}; C.camSelection = {availStmNoList: [1, 2, 3]};"
        "C.ExecRule(R.ReplaceKeywordInExecutionRule(Three(), {}, 2, 'reso >= 1280x720', Sel(Three(),"
        "[Conf(1, 'A', 1)])), o, inv); C.RemoveInvalidStmOpt(o, inv.reso, inv.fps, inv.cbr); [inv.reso, "
        "Names(o.resoList)]",
        R"J([["1920x1080"],["1280x720","640x480"]])J");
    // Frame rate 30 fails <= 15 and 4096 fails < 2048, so both go, and stream 2 is taken out of
    // the list once: the second 2 stays. In the other rule all rates exceed 1, and disable without
    // a number removes no stream. Options that survive keep their own type, "15" and "1024" as
    // text.
    row("frame-rate, CBR and stream actions",
        "var o = {resoList: [], fpsList: [{fps: 5}, {fps: '15'}, {fps: 30}], cbrList: [512, '1024', 4096]};"
        "var inv = {reso: [], fps: [], cbr: []}; C.camSelection = {availStmNoList: [1, 2, 3, 2]};"
        "C.ExecRule('(fps <= 15) && (cbr < 2048)&& disable stream 2', o, inv);"
        "C.ExecRule('(fps > 1)&&disable', o, inv);"
        "C.RemoveInvalidStmOpt(o, inv.reso, inv.fps, inv.cbr); [Names(o.fpsList), o.cbrList, "
        "C.camSelection.availStmNoList]",
        R"J([[5,"15"],[512,"1024"],[1,3,2]])J");
    // The second action filters resolutions but also mentions fps. Were fps still 30 from the
    // first action, A with index 0 would give 0 >= 1 || 30 > 10, true, and would stay; the
    // expected removal of A shows that the value is gone. B has index 1 and passes.
    row("option names are bound afresh for each action",
        "var o = {resoList: [{reso: 'A'}, {reso: 'B'}], fpsList: [{fps: 30}], cbrList: []};"
        "var inv = {reso: [], fps: [], cbr: []}; C.camSelection = {availStmNoList: []};"
        "C.ExecRule('(fps > 10)&&(reso >= 1 || fps > 10)', o, inv); [inv.reso, inv.fps]",
        R"J([["A"],[]])J");
    // reso && 0 gives the number 0 for both resolutions, which is falsy but not false, so nothing
    // is removed. A truthiness test here would empty the list.
    row("only exactly false removes an option",
        "var o = {resoList: [{reso: 'A'}, {reso: 'B'}], fpsList: [], cbrList: []};"
        "var inv = {reso: [], fps: [], cbr: []}; C.camSelection = {availStmNoList: []};"
        "C.ExecRule('reso && 0', o, inv); C.ExecRule('(true)', o, inv); inv.reso",
        "[]");

    // ---- Queries -------------------------------------------------------------------------------
    row("model load on default streams 2 and 2: one configuration",
        "var m = Three({defRecStreamNoList: [{vt: 'H.264', value: 2}]});"
        "var r = Query(m, Params([Conf(1, 'x', 1), Conf(3, 'y', 1)]), A.SEL_MODEL); [Streams(r), "
        "r.curSel.stmAlloc]",
        R"J([[2],{"recStmNo":2,"liveStmNo":2,"mobileStmNo":2}])J");
    // Stream 5 does not exist, so live falls back to stream 1, which recording already uses. The
    // two then share one configuration and the mobile slot follows.
    row("model load: an unavailable default stream takes the first available",
        "var m = Three({defLiveStreamNoList: [{vt: 'H.264', value: 5}]});"
        "var r = Query(m, Params([Conf(1, 'x', 1)]), A.SEL_MODEL); [Streams(r), r.curSel.stmAlloc, "
        "r.blAlert]",
        R"J([[1],{"recStmNo":1,"liveStmNo":1,"mobileStmNo":1},false])J");
    // None of the sent values is kept: H.265 becomes the first type of the model, audio 4 becomes
    // 1, and TV standard 2 becomes 1. The default mode 'x' is not in VideoModeList, so the first
    // entry, an empty text, is used. Index 1 is stream 2; there are two option sets for the two
    // configured streams, though three streams are available.
    row("model load sets every field to the model's defaults",
        "var m = Three({videoCapList: [{vt: 'H.264'}, {vt: 'MJPEG'}], VideoModeList: ['', 'quad'], "
        "defVideoMode: 'x',"
        "hasTvStd: true, defAudio: 1});"
        "var r = Query(m, Params([Conf(1, 'x', 1)], {camVideoType: 'H.265', camAudioType: 4, camTvStandard: "
        "2}),"
        "A.SEL_MODEL); var c = r.curSel.stmConfigList[1];"
        "[r.curSel.vdoType, r.curSel.videoMode, r.curSel.tvStd, r.curSel.audioType, c.reso, c.fps, "
        "c.bitrateCtrl, c.vbr,"
        "r.camOpt.vdoTypeList, r.stmOptList.length, r.availStmNoList]",
        R"J(["H.264","",1,1,"1920x1080",15,1,"3",["H.264","MJPEG"],2,[1,2,3]])J");
    // The control is 0 in the model but an empty text in the selection. The CBR value is filled in
    // all the same: of 512, 1024, 2048 and 4096, 1024 is nearest to 1000.
    row("a default bit-rate control of none shows empty, with a CBR value",
        "var m = Model([Rec(1, HD, {defBitrateCtrlList: [{vt: 'H.264', value: 0}], bitrateCtrlList: []}), "
        "Rec(2, HD)]);"
        "var c = Query(m, Params([Conf(1, 'x', 1)]), A.SEL_MODEL).curSel.stmConfigList[0]; [c.bitrateCtrl, "
        "c.cbr]",
        R"J(["",1024])J");
    // The default smart control is the text '2' and arrives as a number. The record has no average
    // list or range, so the average is the plain 1000, while CBR takes the nearest listed value,
    // 1024.
    row("the smart control brings CBR and average defaults",
        "var m = Model([Rec(1, HD, {defBitrateCtrlList: [{vt: 'H.264', value: 4}], bitrateCtrlList: [{vt: "
        "'H.264',"
        "list: [4]}], defSmartBitrateCtrlList: [{vt: 'H.264', value: '2'}]}), Rec(2, HD)]);"
        "var c = Query(m, Params([Conf(1, 'x', 1)]), A.SEL_MODEL).curSel.stmConfigList[0];"
        "[c.bitrateCtrl, c.smartBitrateCtrl, c.vbr, c.cbr, c.avgBitrate]",
        R"J([4,2,"3",1024,1000])J");
    // Conf stores frame rates as text while defaults from a record are numbers, so "5" here proves
    // that the value was kept. The rows below use the same difference: "5" means kept, 15 means
    // reset.
    row("audio type query changes no field",
        "var p = Params([Conf(1, '1280x720', 10), Conf(2, '640x480', 5)], {camAudioType: 1});"
        "var r = Query(Three(), p, A.SEL_AUDIO_TYPE);"
        "[r.curSel.audioType, r.curSel.stmConfigList[0].reso, r.curSel.stmConfigList[1].fps, r.blAlert, "
        "r.blForceApply]",
        R"J([1,"1280x720","5",false,false])J");
    // H.265 is not in videoCapList, so the query settles on H.264. Params sends audio type 0, and
    // the result carries the model's default of 4.
    row("video type query: the first type the model has, every stream to defaults",
        "var p = Params([Conf(1, '1280x720', 10), Conf(2, '640x480', 5)], {camVideoType: 'H.265'});"
        "var r = Query(Three(), p, A.SEL_VIDEO_TYPE); [r.curSel.vdoType, Streams(r), "
        "r.curSel.stmConfigList[0].reso,"
        "r.curSel.audioType]",
        R"J(["H.264",[1,2],"1920x1080",4])J");
    // The configurations are given as recording, live, mobile, so stream 3 serves only the live
    // slot. Params sorts them by stream number, which puts stream 3 at index 2. Its defaults are
    // the first resolution of its own record, 640x480, and 15.
    row("stream number query for a stream of one slot: its defaults",
        "var r = Query(Three(), Params([Conf(1, '1280x720', 10), Conf(3, '320x240', 5), Conf(2, '640x480', "
        "5)]),"
        "A.SEL_STREAM_NO, 3); [Streams(r), r.curSel.stmConfigList[2].reso, r.curSel.stmConfigList[2].fps]",
        R"J([[1,2,3],"640x480",15])J");
    // Streams 3 and 3 are merged by Params, so the shared configuration is at index 1. Resetting
    // it would also change the slot that had been using the stream already.
    row("stream number query for a stream two slots share: kept",
        "var r = Query(Three(), Params([Conf(1, '1280x720', 10), Conf(3, '320x240', 5), Conf(3, '320x240', "
        "5)]),"
        "A.SEL_STREAM_NO, 3); [r.curSel.stmConfigList[1].reso, r.curSel.stmConfigList[1].fps]",
        R"J(["320x240","5"])J");
    // At 640x480 the list is 256 and 512, so 512 is kept. At 1920x1080 it is 2048 and 4096, so 512
    // is replaced by the value nearest to 1000, 2048. Both queries reset the frame rate to 15, and
    // neither raises the alert, as only the stream the user changed is affected.
    row("resolution query: its default frame rate, and a CBR the new choice lacks to defaults",
        "var m = Model([Rec(1, HD, {cbrBitrateList: [{vt: 'H.264', list: [{resoList: ['640x480'], fpsRange: "
        "[1, 30],"
        "rangeList: [256, 512]}, {resoList: ['1920x1080'], fpsRange: [1, 30], rangeList: [2048, 4096]}]}]}), "
        "Rec(2, HD)]);"
        "var p = Params([Conf(1, '640x480', 30, {bitrateCtrl: 2, cbr: 512}), Conf(2, '640x480', 5)]);"
        "var r = Query(m, p, A.SEL_RESOLUTION, 1); var c = r.curSel.stmConfigList[0];"
        "p.stmConfigList[0].reso = '1920x1080'; var r2 = Query(m, p, A.SEL_RESOLUTION, 1);"
        "var c2 = r2.curSel.stmConfigList[0]; [c.fps, c.cbr, c2.fps, c2.cbr, r2.stmOptList[0].cbrList, "
        "r2.blAlert]",
        R"J([15,512,15,2048,[2048,4096],false])J");
    // With mask 0 the frame rate is shared by all streams. Stream 1 gets its default of 15 and
    // stream 2 takes it over in place of 5; its resolution stays, since resIndCap still has the
    // H.264 bit. The alert is raised because a stream other than the chosen one changed.
    row("resolution query on a model whose frame rate is not set apart: the others follow",
        "var m = Three({fpsIndCap: 0});"
        "var r = Query(m, Params([Conf(1, '1280x720', 30), Conf(2, '640x480', 5)]), A.SEL_RESOLUTION, 1);"
        "[r.curSel.stmConfigList[1].fps, r.curSel.stmConfigList[1].reso, r.blAlert]",
        R"J([15,"640x480",true])J");
    // Stream 2 takes over control 2 from stream 1. Both streams end at the default of 1024, so the
    // 4096 sent for stream 1 is not kept although the list offers it.
    row("bit-rate control query on a model that keeps controls in step",
        "var m = Three({bitrateCtrlIndCap: 0});"
        "var p = Params([Conf(1, '1280x720', 30, {bitrateCtrl: 2, cbr: 4096}), Conf(2, '640x480', 5, {vbr: "
        "'5'})]);"
        "var r = Query(m, p, A.SEL_BITRATE_CTRL, 1); var c = r.curSel.stmConfigList[1];"
        "[c.bitrateCtrl, c.cbr, r.curSel.stmConfigList[0].cbr, r.blAlert]",
        "[2,1024,1024,true]");
    // Three puts the rules on stream 1's record, though each names the stream it works on. Stream
    // 1 is at 1920x1080, so the constraint holds, and reso > 1 leaves only index 2. Stream 2's
    // 1920x1080 is no longer offered and becomes 640x480, with an alert but without being applied
    // at once.
    row("a resolution a rule removes is repaired",
        "var m = Three({}, Rules('ruleResoInfoList', [{streamNo: 2, vt: 'H.264', list: [{constraint:"
        "'(stream_1.reso.cur == 1920x1080)', execution: '(reso > 1280x720)'}]}]));"
        "var r = Query(m, Params([Conf(1, '1920x1080', 15), Conf(2, '1920x1080', 15)]), A.SEL_RESOLUTION, 1);"
        "[Names(r.stmOptList[1].resoList), r.curSel.stmConfigList[1].reso, r.blAlert, r.blForceApply]",
        R"J([["640x480"],"640x480",true,false])J");
    // The changed frame rate of 30 meets >= 15, so stream 3 is disabled, once without and once
    // with its number. Its configuration disappears and the mobile slot that used it points to
    // stream 1, the stream of the query. The returned list of available streams still holds 3.
    row("a stream a rule disables moves onto the changed stream, its slots following",
        "var m = Three({}, Rules('ruleCbrInfoList', [{streamNo: 3, vt: 'H.264', list: [{constraint:"
        "'(stream_1.fps.cur >= 15)', execution: 'disable'}, {constraint: '(stream_1.fps.cur >= 15)', "
        "execution:"
        "'disable 3'}]}]));"
        "var r = Query(m, Params([Conf(1, '1920x1080', 30), Conf(2, '640x480', 15), Conf(3, '320x240', 5)]),"
        "A.SEL_FPS, 1); [Streams(r), r.curSel.stmAlloc, r.availStmNoList, r.blAlert]",
        R"J([[1,2],{"recStmNo":1,"liveStmNo":2,"mobileStmNo":1},[1,2,3],true])J");
    // Resolution indices run from 0 to 2, so reso > 5 would remove every option if either rule
    // were run; the full list shows that both were passed over.
    row("rules of another video type or of no stream are left out",
        "var m = Three({}, Rules('ruleResoInfoList', [{streamNo: 2, vt: 'MJPEG', list: [{constraint: "
        "'(true)',"
        "execution: '(reso > 5)'}]}, {streamNo: -1, vt: 'H.264', list: [{constraint: '(true)', execution:"
        "'(reso > 5)'}]}]));"
        "Names(Query(m, Params([Conf(1, '1920x1080', 15), Conf(2, '1280x720', 15)]), A.SEL_VBR, "
        "1).stmOptList[1].resoList)",
        R"J(["1920x1080","1280x720","640x480"])J");
    // The rule disables all streams on every pass, so no repair can succeed. The wrapper counts
    // only calls made below the limit, and finally restores the function because the engine is
    // shared with later rows. In the end both configurations carry stream 2, the stream of the
    // query, and remain two entries rather than being merged.
    row("a conflict the repair cannot end: three passes, then every stream takes the changed one",
        "var m = Three({}, Rules('ruleCbrInfoList', [{streamNo: 1, vt: 'H.264', list: [{constraint: '(true)',"
        "execution: 'disable 1 && disable 2 && disable 3'}]}]));"
        "var passes = 0, fix = C.FixConflict;"
        "C.FixConflict = function (t) { if (this.curFixConflictCount < this.MAX_FIX_CONFLICT_COUNT) passes++;"
        "return fix.call(this, t); };"
        "try { var r = Query(m, Params([Conf(1, '1280x720', 10), Conf(2, '640x480', 5)]), A.SEL_FPS, 2); }"
        "finally { C.FixConflict = fix; }"
        "[passes, Streams(r), r.curSel.stmAlloc, r.curSel.stmConfigList[0].reso, r.blAlert, r.blForceApply]",
        R"J([3,[2,2],{"recStmNo":2,"liveStmNo":2,"mobileStmNo":2},"640x480",true,false])J");
    // 4000x3000 is in no list, so stream 1 conflicts. The query is given no stream number, so
    // there is no changed stream to copy; both go back to defaults and blForceApply is set along
    // with the alert.
    row("a conflict left in a query that names no stream: the model's defaults, applied at once",
        "var r = Query(Three(), Params([Conf(1, '4000x3000', 10), Conf(2, '640x480', 5)]), A.SEL_AUDIO_TYPE);"
        "[Streams(r), r.curSel.stmConfigList[0].reso, r.curSel.stmConfigList[0].fps, r.blAlert, "
        "r.blForceApply]",
        R"J([[1,2],"1920x1080",15,true,true])J");
    // C is one object for all queries and keeps its counters between them. The first query is the
    // one that raises the alert in the frame-rate row above; if the state were not reset, that
    // alert or a used-up repair count would show in the second.
    row("nothing of one query reaches the next",
        "Query(Three({fpsIndCap: 0}), Params([Conf(1, '1280x720', 30), Conf(2, '640x480', 5)]), "
        "A.SEL_RESOLUTION, 1);"
        "var r = Query(Three(), Params([Conf(1, '1280x720', 15), Conf(2, '640x480', 15)]), A.SEL_VBR, 1);"
        "[r.blAlert, C.curFixConflictCount, C.trigStmNo]",
        "[false,0,1]");
}

// Each expression is evaluated inside a function, so variables and helper functions a row
// declares, such as m, L or G, end with that row and do not replace globals of the fixture.
void tst_RuleScripts::scripts()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    // Stringify turns the expression into a quoted script literal, so its quotes and backslashes
    // survive being placed into the eval call. The outcome is itself turned into JSON text, which
    // makes rows comparable without a conversion for each type.
    const QJSValue value =
        m_engine->evaluate(QStringLiteral("(function () { return JSON.stringify(eval(%1)); })()")
                               .arg(m_engine->Stringify(QJSValue(expression)).toString()));
    // Checked before the comparison so that a script error is reported with its own message. The
    // comparison is on exact text, so member order and the difference between 5 and "5" both
    // matter.
    QVERIFY2(!value.isError(), qPrintable(value.toString()));
    QCOMPARE(value.toString(), expected);
}

// A rule text the check refuses, or data a step cannot use, ends the query with an error.
void tst_RuleScripts::refusedRuleEndsTheQuery()
{
    // In order: a resolution no list contains, an assignment where a comparison belongs, a
    // function call, and rule data that lacks the frame-rate and CBR lists. The last text is 99999
    // closing brackets, since joining 100000 empty elements puts a separator between each pair.
    for (const char *rules :
         {"Rules('ruleResoInfoList', [{streamNo: 2, vt: 'H.264', list: [{constraint: '(stream_1.reso.cur == "
          "99x99)',"
          "execution: '(reso > 1)'}]}])",
          "Rules('ruleResoInfoList', [{streamNo: 2, vt: 'H.264', list: [{constraint: '(true)',"
          "execution: '(reso = 1)'}]}])",
          "Rules('ruleFpsInfoList', [{streamNo: 2, vt: 'H.264', list: [{constraint: '(print(1))', execution: "
          "'fps'}]}])",
          "{ruleResoInfoList: []}",
          // Longer than any rule: refused before it is split into terms.
          "Rules('ruleResoInfoList', [{streamNo: 2, vt: 'H.264', list: [{constraint: new "
          "Array(100000).join(')'),"
          "execution: 'reso'}]}])"}) {
        // Evaluated directly, without the JSON wrapper, so an exception from Query comes back as
        // the error value itself. The query is a valid one apart from the inserted rules.
        const QJSValue value = m_engine->evaluate(
            QStringLiteral("Query(Three({}, %1), Params([Conf(1, '1920x1080', 15), Conf(2, '640x480', 15)]),"
                           "A.SEL_RESOLUTION, 1)")
                .arg(QLatin1String(rules)));
        // The rule text is the message, which tells the cases apart; the first one that does not
        // end in an error stops the loop.
        QVERIFY2(value.isError(), rules);
    }
}

// Starts the test with a core application only, so no display is needed. The moc file has to be
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_RuleScripts)
#include "tst_RuleScripts.moc"
