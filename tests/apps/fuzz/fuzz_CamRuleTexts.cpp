// Constraint rule texts of a camera model, as a server may send them: the input is a constraint
// and an execution (split at the first line break). Each goes through the rule check as both
// kinds of text (what it accepts must compile into a function that answers), through keyword
// replacement over a three-stream model, and, as the rule of that model, through a whole query,
// which answers or fails with a script error; either way the engine answers the next call.
// Each input compiles and runs scripts (about 17 inputs a second in CI's build, a tenth of the
// programs' usual rate), so the check gives this program a third of the others' runs
// (fuzz-runs-divisor: 3).
#include <QJSValue>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "apps/camera/capability/BorvFakeExtEngine.h"
#include "apps/camera/capability/RuleTextCheck.h"
#include "common/FuzzSupport.h"

namespace {

using FuzzSupport::Require;

// A model of three streams whose stream 1 carries the rule (rule.constraint, rule.execution) for
// stream 2, a selection on streams 1 and 2, and the calls the program makes.
const char kSetUp[] = R"JS(
var Rule = {constraint: "", execution: ""};
function Record(stmNo, extra) {
  var rec = {tvStandard: 0, fov: "", streamNo: stmNo, channel: "", videoMode: "",
    ResoList: [{vt: "H.264", resoIdx: [{reso: "1920x1080"}, {reso: "CIF"}, {reso: "4CIF"}]}],
    FPSList: [{vt: "H.264", resoIdx: [{reso: "1920x1080", fpsIdx: [{fps: 5}, {fps: 30}]},
                                      {reso: "CIF", fpsIdx: [{fps: 15}]}]}],
    defReso: [{vt: "H.264", defReso: "1920x1080"}],
    defFPS: [{vt: "H.264", resoIdx: [{reso: "1920x1080", defFPS: 30}]}],
    bitrateCtrlList: [{vt: "H.264", list: [1, 2]}], defBitrateCtrlList: [{vt: "H.264", value: 2}],
    cbrBitrateList: [{vt: "H.264", list: [{resoList: [], rangeList: [512, 2048]}]}]};
  Ext.apply(rec, extra || {});
  return rec;
}
var Model = {streamCnt: 3, cntChanl: 1, videoCapList: [{vt: "H.264"}], resIndCap: 4, hasMobileStream: true,
  defRecStreamNoList: [{vt: "H.264", value: 1}], defLiveStreamNoList: [{vt: "H.264", value: 2}],
  stmCapList: [Record(1, {ruleInfoList: {ruleResoInfoList: [{streamNo: 2, vt: "H.264", list: [Rule]}],
                                         ruleFpsInfoList: [{streamNo: 3, vt: "H.264", list: [Rule]}],
                                         ruleCbrInfoList: []}}), Record(2), Record(3)]};
var Selection = {vdoType: "H.264", videoMode: "", channel: "1", tvStd: 0, fov: "", mountType: 0,
  stmConfigList: [{stmNo: 1, reso: "1920x1080", fps: "30", bitrateCtrl: 2, cbr: 2048},
                  {stmNo: 2, reso: "CIF", fps: "15", bitrateCtrl: 1, vbr: "3"}]};
function Replaced() {
  var R = BORV.VTRY.DP.Rule, map = BORV.VTRY.DP.Utils.GetStmCurMap(Selection);
  return [R.ReplaceKeywordInConstraintRule(Model, map, Rule.constraint, Selection),
          R.ReplaceKeywordInExecutionRule(Model, map, 2, Rule.execution, Selection)];
}
function Query(action, stmNo) {
  var cap = {data: JSON.parse(JSON.stringify(Model))};
  Ext.applyIf(cap, BORV.VTRY.App.Camera.Utils.CameraCapTemplate);
  var params = {camVideoType: "H.264", camAudioType: 0, camFirmware: "", camVideoMode: "", camChannel: "1",
    camTvStandard: 0, camMountType: 0, camFov: "", stmAlloc: {recStmNo: 1, liveStmNo: 2, mobileStmNo: 3},
    stmConfigList: Selection.stmConfigList.concat([{stmNo: 3, reso: "CIF", fps: "15", bitrateCtrl: 1}])};
  return BORV.VTRY.DP.CameraSelector.GetRuledSelections(cap, params, action, stmNo);
}
)JS";

// An engine of its own per input, as each selector has: the script engine keeps its objects in a
// heap the leak checker does not see until the engine is gone.
std::unique_ptr<BorvFakeExtEngine> MakeEngine()
{
    FuzzSupport::App();
    std::unique_ptr<BorvFakeExtEngine> engine(new BorvFakeExtEngine);
    for (const char *script : {":/js/define.js", ":/js/utils.js", ":/js/rule.js", ":/js/cameraSelector.js"})
        Require(!engine->LoadJs(QLatin1String(script)).isError());
    Require(!engine->evaluate(QLatin1String(kSetUp)).isError());
    return engine;
}

// The check's verdict holds in the engine: an accepted text compiles and answers; a refused one
// is a script error.
void Checked(BorvFakeExtEngine &engine, const QString &text)
{
    QJSValue compile = engine.globalObject().property(QStringLiteral("CompileRuleText"));
    for (bool action : {false, true}) {
        const bool accepted =
            RuleTextCheck::Check(text, action ? RuleTextCheck::ACTION : RuleTextCheck::CONSTRAINT).isEmpty();
        QJSValue function = compile.call({QJSValue(text), QJSValue(action)});
        Require(accepted ? function.isCallable() : function.isError());
        if (accepted)
            Require(!function.call({QJSValue(1), QJSValue(15), QJSValue(2048)}).isError());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::unique_ptr<BorvFakeExtEngine> made = MakeEngine();
    BorvFakeExtEngine &engine = *made;
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const int split = input.indexOf(QLatin1Char('\n'));
    const QString constraint = split < 0 ? input : input.left(split);
    const QString execution = split < 0 ? QString() : input.mid(split + 1);
    Checked(engine, constraint);
    Checked(engine, execution);

    QJSValue rule = engine.globalObject().property(QStringLiteral("Rule"));
    rule.setProperty(QStringLiteral("constraint"), constraint);
    rule.setProperty(QStringLiteral("execution"), execution);
    const QJSValue replaced = engine.evaluate(QStringLiteral("Replaced()"));
    if (!replaced.isError()) {
        Require(replaced.property(0).isString() && replaced.property(1).isString());
        Checked(engine, replaced.property(0).toString());
        Checked(engine, replaced.property(1).toString());
    }
    for (const char *query : {"Query(200)", "Query(900, 1)", "Query(1000, 2)", "Query(800, 3)"}) {
        const QJSValue result = engine.evaluate(QLatin1String(query));
        Require(result.isError() || result.property(QStringLiteral("curSel")).isObject());
    }
    Require(engine.evaluate(QStringLiteral("Ext.isNumber('1')")).toBool());
    return 0;
}
