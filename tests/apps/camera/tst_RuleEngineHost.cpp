// The camera rule engine's script host: the Ext helpers of FakeExt.js (namespaces kept on a second
// call and stopped at a member that is no object, apply and applyIf, the type tests, remove),
// dotted paths and the array converters of ScriptUtils, script errors with their line and the
// return state, files that do not load, text that is not JSON. The sandbox: the global object
// holds the language's own objects and the engine's few names only, and scripts reaching for Qt,
// files, the network or modules find nothing. The rule check: every kind of expression a rule
// text may hold passes, calls, member access, assignments, loops, strings, comments and leftover
// keywords are refused (and end the script that asked), each refusal logged with its text.
#include <QtTest>

#include "apps/camera/capability/BorvFakeExtEngine.h"
#include "apps/camera/capability/RuleTextCheck.h"
#include "apps/camera/capability/ScriptUtils.h"
#include "tests/common/JournalCapture.h"

// QtTest runs every private slot as a test, except that a slot ending in _data only supplies the
// rows for the slot of the same name. Each test, and each row of a table, builds its own engine,
// so globals that one script leaves behind never reach the next. A new test has to keep to this,
// because evaluate() and LoadJs() write into the engine's one global object.
class tst_RuleEngineHost : public QObject
{
    Q_OBJECT
private slots:
    void extHelpers_data();
    void extHelpers();
    void namespaces();
    void valueByPath();
    void arrayConverters();
    void errorsAndReturnState();
    void filesAndJson();
    void globalObjectHoldsNoMore();
    void reachingOutFindsNothing_data();
    void reachingOutFindsNothing();
    void ruleCheck_data();
    void ruleCheck();
    void compiledRules();
};

// Each expression's value as JSON text, in an engine with FakeExt.js loaded.
void tst_RuleEngineHost::extHelpers_data()
{
    // Column names and types must match the QFETCH lines of extHelpers(). The expression may be
    // several statements, since evaluate() gives the value of the last one. Ending on
    // JSON.stringify turns objects and arrays into text that can be compared exactly.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // z sits on the prototype of s, so it arrives only if the copy loop does not filter on own
    // properties. x goes from 0 to 1 because apply overwrites, y has no counterpart and stays.
    QTest::newRow("apply copies over, inherited members too")
        << "var p = {z: 3}; var s = Object.create(p); s.x = 1;"
           "var d = {x: 0, y: 2}; Ext.apply(d, s); JSON.stringify(d)"
        << R"({"x":1,"y":2,"z":3})";
    QTest::newRow("apply of a non-object changes nothing")
        << "var d = {a: 1}; Ext.apply(d, 5); JSON.stringify(d)"
        << R"({"a":1})";
    // Both sides hold an object under data, so applyIf goes down into it instead of skipping the
    // whole member: x is set and stays 5, y is missing and is filled with the template's value.
    QTest::newRow("applyIf keeps what is set and fills below")
        << "var t = {data: {x: '', y: ''}}; var c = {data: {x: 5}}; Ext.applyIf(c, t); JSON.stringify(c)"
        << R"({"data":{"x":5,"y":""}})";
    // With nothing to merge into, the reference itself is assigned, not a copy. A caller that then
    // writes to c.data changes the template for every later user of it.
    QTest::newRow("applyIf onto an empty object shares the template's object")
        << "var t = {data: {x: ''}}; var c = {}; Ext.applyIf(c, t); JSON.stringify(c.data === t.data)"
        << "true";
    // typeof null is 'object' in JavaScript, so null goes the way of nested objects and must come
    // through as null without an attempt to read members from it.
    QTest::newRow("applyIf takes null for an object")
        << "var c = {}; Ext.applyIf(c, {n: null}); JSON.stringify(c)"
        << R"({"n":null})";
    // Zero and an object without members do not count as empty. The last entry differs from the
    // first although both see undefined: a call with no argument at all gives false, an undefined
    // passed explicitly gives true.
    QTest::newRow("isEmpty")
        << "JSON.stringify([Ext.isEmpty(undefined), Ext.isEmpty(null), Ext.isEmpty(''),"
           "Ext.isEmpty([]), Ext.isEmpty(0), Ext.isEmpty({}), Ext.isEmpty([0]), Ext.isEmpty()])"
        << "[true,true,true,true,false,false,false,false]";
    // The test asks whether the value converts to a number, not whether it is one. The empty text
    // and null convert to 0 and pass, as does Infinity; 'x1' converts to NaN and fails. Callers
    // that need a real number have to check for more than this.
    QTest::newRow("isNumber")
        << "JSON.stringify([Ext.isNumber('12'), Ext.isNumber(''), Ext.isNumber(null),"
           "Ext.isNumber(NaN), Ext.isNumber('x1'), Ext.isNumber(Infinity), Ext.isNumber(-2)])"
        << "[true,true,true,false,false,true,true]";
    QTest::newRow("isArray")
        << "JSON.stringify([Ext.isArray([]), Ext.isArray({length: 0}), Ext.isArray('a')])"
        << "[true,false,false]";
    // Elements are compared without conversion: remove(2) passes over the text '2' and takes the
    // number at index 2, leaving its duplicate in place. Removing 9, which is not there, changes
    // nothing.
    QTest::newRow("remove takes the first equal element")
        << "var a = [1, '2', 2, 2]; a.remove(2); a.remove(9); JSON.stringify(a)"
        << R"([1,"2",2])";
    // remove is added for all arrays, so if it were enumerable every for-in loop over an array
    // would meet 'remove' as an extra key after the indexes.
    QTest::newRow("remove is not enumerable") << "var n = []; for (var k in [7]) n.push(k); JSON.stringify(n)"
                                              << R"(["0"])";
    // The second argument is where the search starts. From index 1 the next 1 is at index 2; -1
    // starts at the last element, where there is no 1. A replacement that ignored the argument
    // would answer 0 both times.
    QTest::newRow("the engine's own indexOf")
        << "JSON.stringify([[1, 2, 1].indexOf(1, 1), [1, 2].indexOf(1, -1)])"
        << "[2,-1]";
}

void tst_RuleEngineHost::extHelpers()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    BorvFakeExtEngine engine;
    const QJSValue value = engine.evaluate(expression);
    // Checked before the comparison so that a script that threw fails with its own message.
    QVERIFY2(!value.isError(), qPrintable(value.toString()));
    QCOMPARE(value.toString(), expected);
}

void tst_RuleEngineHost::namespaces()
{
    // Declared before the engine, so it is there while the engine is built and, as locals are
    // destroyed in reverse order, still there when the engine goes.
    JournalCapture journal;
    BorvFakeExtEngine engine;
    // The second call has to walk through the objects that exist. Were they created anew, A.B
    // would no longer be the object held in first, and the kept member would be lost, along with
    // anything scripts had defined under that name.
    QJSValue value = engine.evaluate(
        "Ext.namespace('A.B.C'); A.B.C.kept = 1; var first = A.B;"
        "Ext.namespace('A.B.C'); JSON.stringify([A.B === first, A.B.C.kept])");
    QCOMPARE(value.toString(), QStringLiteral("[true,1]"));
    // A number in the middle of the path stops it there.
    value = engine.evaluate("var N = {n: 5}; Ext.namespace('N.n.deeper'); JSON.stringify(N)");
    QCOMPARE(value.toString(), QStringLiteral(R"({"n":5})"));
    // The message gives the whole path and the segment where the walk stopped, here 'n', whose
    // value 5 cannot hold members.
    QVERIFY(journal.Contains(QStringLiteral("Error when creating namespace 'N.n.deeper', at 'n'")));
    // Misused, it says so and creates nothing.
    value = engine.evaluate("Ext.namespace(5); Ext.namespace('X', 'Y'); typeof X");
    QCOMPARE(value.toString(), QStringLiteral("undefined"));
}

void tst_RuleEngineHost::valueByPath()
{
    JournalCapture journal;
    BorvFakeExtEngine engine;
    // The parentheses make the braces an object literal; at the start of a statement they would
    // open a block.
    const QJSValue root = engine.evaluate("({a: {b: {c: 7}}, z: 0})");
    QCOMPARE(ScriptUtils::GetValueByPath(root, QStringLiteral("a.b.c")).toInt(), 7);
    QCOMPARE(ScriptUtils::GetValueByPath(root, QStringLiteral("z")).toInt(), 0);
    QVERIFY(ScriptUtils::GetValueByPath(root, QStringLiteral("a.x.c")).isUndefined());
    // The logged path ends at the first member that is missing: a is found, a.x is not, and c is
    // never looked up.
    QVERIFY(journal.Contains(QStringLiteral("Object not found when retrieving 'a.x'")));
    QVERIFY(engine.GetFunction(QStringLiteral("Ext.namespace")).isCallable());
    // A function is an object in JavaScript too, so GetObject accepts what GetFunction accepts.
    // The reverse does not hold: Ext is a plain object, and GetFunction answers undefined for it.
    QVERIFY(engine.GetObject(QStringLiteral("Ext.namespace")).isObject());
    QVERIFY(engine.GetFunction(QStringLiteral("Ext")).isUndefined());
    QVERIFY(journal.Contains(QStringLiteral("Js value at path 'Ext' is not a function")));
}

void tst_RuleEngineHost::arrayConverters()
{
    JournalCapture journal;
    BorvFakeExtEngine engine;
    // Starts with an entry so that the next check shows the converter appending to the caller's
    // list, not replacing it.
    QStringList texts{QStringLiteral("kept")};
    ScriptUtils::JsArray2QStringList(engine.evaluate("[{reso: '640x480'}, {reso: '320x240'}]"), texts,
                                     QStringLiteral("reso"));
    // The parentheses around the list are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    QCOMPARE(texts, (QStringList{"kept", "640x480", "320x240"}));
    // An object with a length and a member 0 looks like an array but is not taken for one, and the
    // list stays at its three entries.
    ScriptUtils::JsArray2QStringList(engine.evaluate("({0: 'x', length: 1})"), texts, QString());
    QCOMPARE(texts.size(), 3);
    QVERIFY(journal.Contains(QStringLiteral("Argument Array is not an array")));
    QStringList pairs;
    // This overload takes a position inside each inner array: position 1 of [4, 'AAC'] is 'AAC'.
    ScriptUtils::JsArray2QStringList(engine.evaluate("[[4, 'AAC'], [1, 'PCM']]"), 1, pairs);
    QCOMPARE(pairs, (QStringList{"AAC", "PCM"}));
    QStringList whole;
    // A position of -1 stands for the element itself, so flat arrays can use the same overload;
    // the number 1 becomes the text "1".
    ScriptUtils::JsArray2QStringList(engine.evaluate("[1, 'b']"), -1, whole);
    QCOMPARE(whole, (QStringList{"1", "b"}));
    QList<int> numbers;
    // Values go through the script's number conversion: the text '30' gives 30, 7.9 is cut to 7,
    // and the element without fps gives 0. It is not dropped, so the results stay in step with the
    // array's positions.
    ScriptUtils::JsArray2IntList(engine.evaluate("[{fps: '30'}, {fps: 7.9}, {}]"), numbers,
                                 QStringLiteral("fps"));
    QCOMPARE(numbers, (QList<int>{30, 7, 0}));
}

void tst_RuleEngineHost::errorsAndReturnState()
{
    JournalCapture journal;
    BorvFakeExtEngine engine;
    // The line breaks matter: the faulty access stands on the third line of the text, which is the
    // line the log must name.
    const QJSValue thrower = engine.evaluate("(function () {\n  var x = 1;\n  null.member = x;\n})");
    const QJSValue result = engine.CallFunction(thrower, engine.globalObject(), {});
    QVERIFY(result.isError());
    QCOMPARE(engine.GetReturnState(), -1);
    QVERIFY(journal.Contains(QStringLiteral("JsRuntime: Error at line '3'")));
    QVERIFY(journal.Contains(QStringLiteral("JsException: TypeError")));
    // A thrown value that is no error object counts as thrown all the same, until the next check.
    QCOMPARE(
        engine.CallFunction(engine.evaluate("(function () { throw 5; })"), engine.globalObject(), {}).toInt(),
        5);
    // The returned 5 is not an error value, so isError() cannot tell this call from one that
    // returned 5. Only the return state can.
    QCOMPARE(engine.GetReturnState(), -1);
    // this.k, a and b give 1 + 2 + 3 = 6, so the this-object and the order of the arguments both
    // reach the function.
    QCOMPARE(engine
                 .CallFunction(engine.evaluate("(function (a, b) { return this.k + a + b; })"),
                               engine.evaluate("({k: 1})"), {QJSValue(2), QJSValue(3)})
                 .toInt(),
             6);
    // A call that succeeds sets the state back, so it speaks for the latest call only and has to
    // be read before the next one.
    QCOMPARE(engine.GetReturnState(), 0);
    // Neither a function nor a this-object: undefined, logged.
    QVERIFY(engine.CallFunction(QJSValue(1), engine.globalObject(), {}).isUndefined());
    QVERIFY(journal.Contains(QStringLiteral("Function is not a function object")));
    // thrower would give an error value if it ran; undefined shows that the call was turned away
    // before it.
    QVERIFY(engine.CallFunction(thrower, QJSValue(1), {}).isUndefined());
    QVERIFY(journal.Contains(QStringLiteral("This is not an object")));
    // A script that throws while loading keeps what it defined before.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("half.js")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second line calls a name that does not exist, which ends the script there: Defined
    // already has its value, Later never gets one.
    file.write("var Defined = 1;\nundefinedFunction();\nvar Later = 2;\n");
    // Closing writes the buffered text to disk; LoadJs opens the file by its name and would
    // otherwise find it empty.
    file.close();
    QVERIFY(engine.LoadJs(file.fileName()).isError());
    QCOMPARE(engine.GetReturnState(), -1);
    QCOMPARE(engine.evaluate("typeof Defined + typeof Later").toString(), QStringLiteral("numberundefined"));
    QVERIFY(journal.Contains(QStringLiteral("JsRuntime: Error at line '2'")));
}

void tst_RuleEngineHost::filesAndJson()
{
    JournalCapture journal;
    BorvFakeExtEngine engine;
    // A missing file gives undefined, not an error value, so callers that look at isError() alone
    // do not notice it.
    QVERIFY(engine.LoadJs(QStringLiteral(":/js/none.js")).isUndefined());
    QVERIFY(journal.Contains(QStringLiteral("Js file ':/js/none.js' not exist")));
    // Later loads still work.
    QVERIFY(!engine.LoadJs(QStringLiteral(":/js/define.js")).isError());
    QCOMPARE(engine.evaluate("BORV.VTRY.App.Camera.Def.Action.SEL_CBR").toInt(), 1300);

    QCOMPARE(engine.RawJsonToScriptValue(QStringLiteral(R"({"a": [1, "x"]})"))
                 .property("a")
                 .property(1)
                 .toString(),
             QStringLiteral("x"));
    // A key without quotes is valid in a script but not in JSON, so this passes only if the text
    // goes through a JSON parser and is not evaluated.
    QVERIFY(engine.RawJsonToScriptValue(QStringLiteral("{a: 1}")).isUndefined());
    QVERIFY(journal.Contains(QStringLiteral("Json cannnot be converted to script value")));
    // Nesting the parser refuses, and more text than a reply may hold.
    QVERIFY(engine.RawJsonToScriptValue(QString(5000, QLatin1Char('[')) + QString(5000, QLatin1Char(']')))
                .isUndefined());
    QVERIFY(engine.RawJsonToScriptValue(QString(BorvFakeExtEngine::kMaxJsonLength + 1, QLatin1Char(' ')))
                .isUndefined());
    QCOMPARE(engine.Stringify(engine.evaluate("({b: [true, null]})")).toString(),
             QStringLiteral(R"({"b":[true,null]})"));
    // JSON has no form for a function, so the result is undefined and not a text.
    QVERIFY(engine.Stringify(engine.evaluate("(function () {})")).isUndefined());
    engine.Dump(engine.evaluate("({list: [1], name: 'x'})"));
    QVERIFY(journal.Contains(QStringLiteral("    list: [")));
    QVERIFY(journal.Contains(QStringLiteral("    name: x")));
}

void tst_RuleEngineHost::globalObjectHoldsNoMore()
{
    BorvFakeExtEngine engine;
    // All four scripts are loaded before the names are taken, so a variable that one of them
    // declares at its top level, or assigns without declaring, shows up in the comparison.
    for (const char *script : {":/js/define.js", ":/js/utils.js", ":/js/rule.js", ":/js/cameraSelector.js"})
        QVERIFY(!engine.LoadJs(QLatin1String(script)).isError());
    // The built-in objects are not enumerable, so a for-in loop would miss them;
    // getOwnPropertyNames lists them too. Joining and splitting at blanks works because none of
    // the expected names contains one.
    QStringList names =
        engine.evaluate("Object.getOwnPropertyNames(this).join(' ')").toString().split(QLatin1Char(' '));
    names.sort();
    // The language's own objects and functions, and what the engine and its scripts define.
    const QStringList language{"Array",
                               "ArrayBuffer",
                               "Atomics",
                               "Boolean",
                               "DataView",
                               "Date",
                               "Error",
                               "EvalError",
                               "Float32Array",
                               "Float64Array",
                               "Function",
                               "Infinity",
                               "Int16Array",
                               "Int32Array",
                               "Int8Array",
                               "JSON",
                               "Map",
                               "Math",
                               "NaN",
                               "Number",
                               "Object",
                               "Promise",
                               "Proxy",
                               "RangeError",
                               "ReferenceError",
                               "Reflect",
                               "RegExp",
                               "Set",
                               "SharedArrayBuffer",
                               "String",
                               "Symbol",
                               "SyntaxError",
                               "TypeError",
                               "URIError",
                               "Uint16Array",
                               "Uint32Array",
                               "Uint8Array",
                               "Uint8ClampedArray",
                               "WeakMap",
                               "WeakSet",
                               "decodeURI",
                               "decodeURIComponent",
                               "encodeURI",
                               "encodeURIComponent",
                               "escape",
                               "eval",
                               "isFinite",
                               "isNaN",
                               "parseFloat",
                               "parseInt",
                               "undefined",
                               "unescape"};
    const QStringList engineNames{"BORV", "CompileRuleText", "CreateGlobalNamespace",
                                  "Ext",  "console",         "print"};
    // The comparison is exact in both directions. A script that adds a global has to be entered in
    // engineNames, and a script engine with other built-ins changes the first list. Both sides are
    // sorted, as the order of the properties does not matter.
    QStringList expected = language + engineNames;
    expected.sort();
    QCOMPARE(names, expected);
}

void tst_RuleEngineHost::reachingOutFindsNothing_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("Qt object") << "Qt.openUrlExternally('file:///etc/passwd')";
    QTest::newRow("network request") << "new XMLHttpRequest()";
    QTest::newRow("module import") << "import('file:///etc/passwd')";
    // evaluate() runs its text as a plain script, where an import statement is a syntax error, so
    // nothing is looked up.
    QTest::newRow("static import") << "import * as fs from 'fs';";
    QTest::newRow("require") << "require('child_process')";
    QTest::newRow("file reading") << "readFile('/etc/passwd')";
    QTest::newRow("script loading") << "load('/tmp/x.js')";
    QTest::newRow("process exit") << "quit()";
    // The native helpers are ordinary functions to a script. This row fails if host leads to an
    // object whose deleteLater a script could call.
    QTest::newRow("the natives' object") << "CreateGlobalNamespace.host.deleteLater()";
    QTest::newRow("the natives' object by name") << "CompileRuleText.caller.name";
}

// Each try is a script error (a name that does not exist or a syntax the engine does not have),
// and the engine goes on as before.
void tst_RuleEngineHost::reachingOutFindsNothing()
{
    QFETCH(QString, script);
    BorvFakeExtEngine engine;
    const QJSValue value = engine.evaluate(script);
    QVERIFY2(value.isError(), qPrintable(value.toString()));
    // Asked of the same engine after the error: Ext is still in place and scripts still run.
    QCOMPARE(engine.evaluate("Ext.isNumber('5')").toBool(), true);
}

void tst_RuleEngineHost::ruleCheck_data()
{
    QTest::addColumn<QString>("text");
    // True checks the text as an action, where the option's names reso, fps and cbr may stand;
    // false checks it as a constraint, where they may not.
    QTest::addColumn<bool>("action");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("constraint with logic") << "(30 > 15)&&(false)" << false << true;
    // Only the form is judged, not the result. For the record, 1920 * 1088 * 30 is exactly
    // 62668800.
    QTest::newRow("arithmetic and comparisons")
        << "(1920 * 1088 * 30 <= 62668800 + 1) || !(2 % 2 === 0)" << false << true;
    // NaN and Infinity are accepted as values, while undefined, in a row further down, is refused
    // like any other name.
    QTest::newRow("numbers of every form") << "-1 < .5 && 1e3 != 1.5E-2 && NaN !== Infinity" << false << true;
    QTest::newRow("action on the option") << "(reso >= 1) && (fps < 30) || cbr == 2048" << true << true;
    QTest::newRow("option name in a constraint") << "reso >= 1" << false << false;
    QTest::newRow("call") << "Math.max(1, 2) > 1" << false << false;
    // A value followed directly by an opening parenthesis is what makes a call, whatever the value
    // is, so refusing names before a parenthesis would not be enough.
    QTest::newRow("call of a parenthesis") << "(1)(2)" << false << false;
    QTest::newRow("call of a value") << "true(1)" << false << false;
    QTest::newRow("member access") << "reso.constructor" << true << false;
    // "1." is a complete number, as "0." is in an accepted row below, so the second dot is a
    // member access.
    QTest::newRow("member of a number") << "1..toString" << false << false;
    QTest::newRow("index") << "[1][0] == 1" << false << false;
    QTest::newRow("assignment") << "fps = 5" << true << false;
    QTest::newRow("compound assignment") << "fps += 5" << true << false;
    QTest::newRow("increment") << "++fps > 5" << true << false;
    QTest::newRow("decrement") << "fps-- > 5" << true << false;
    QTest::newRow("loop") << "while (1) {}" << false << false;
    QTest::newRow("function") << "(function () { for (;;) {} })()" << false << false;
    QTest::newRow("string") << "'a' == 'a'" << false << false;
    QTest::newRow("template") << "`a` == 1" << false << false;
    QTest::newRow("line comment") << "1 // ) || true" << false << false;
    QTest::newRow("block comment") << "1 /* */ > 0" << false << false;
    QTest::newRow("html comment") << "1 <!-- 2" << false << false;
    QTest::newRow("sequence") << "1, 2" << false << false;
    QTest::newRow("conditional") << "1 ? 2 : 3" << false << false;
    QTest::newRow("keyword left over") << "(stream_2.reso.cur >= 1)" << false << false;
    QTest::newRow("resolution name left over") << "(1 >= 1280x720)" << false << false;
    QTest::newRow("hexadecimal") << "0x10 > 1" << false << false;
    // The engine reads no number whose digits start with a zero (an old octal form).
    QTest::newRow("leading zero") << "(1 + 2 > 3 * 0500)" << false << false;
    QTest::newRow("leading zero, not octal") << "08 > 1" << false << false;
    QTest::newRow("leading zero with a fraction") << "05.5 > 1" << false << false;
    QTest::newRow("two zeros") << "00 == 0" << false << false;
    QTest::newRow("zero and its forms") << "0 + 0.5 + 0.05 + 0. + 0e3 + 0.0 < 1" << false << true;
    QTest::newRow("other name") << "(undefined == 1)" << false << false;
    QTest::newRow("unbalanced") << "(1 > 0" << false << false;
    // There is one parenthesis of each kind, so counting alone would pass this. Wrapped in
    // parentheses it would even become a valid expression, (1) || (1), so the depth must not drop
    // below zero at any point.
    QTest::newRow("closing too many") << "1) || (1" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("binary operator alone") << "> 1" << false << false;
    // QChar::isDigit() is true for digits of other scripts as well, so the check must compare with
    // '0' to '9' to refuse this one.
    QTest::newRow("full-width digit") << QString::fromUtf8("\xef\xbc\x91 > 0") << false << false;
    // Exactly kMaxDepth parentheses still pass; the next row adds one more and is refused, which
    // fixes the limit on both sides.
    QTest::newRow("deepest nesting") << QString(RuleTextCheck::kMaxDepth, QLatin1Char('(')) + "1" +
                                            QString(RuleTextCheck::kMaxDepth, QLatin1Char(')'))
                                     << false << true;
    QTest::newRow("too deep") << QString(RuleTextCheck::kMaxDepth + 1, QLatin1Char('(')) + "1" +
                                     QString(RuleTextCheck::kMaxDepth + 1, QLatin1Char(')'))
                              << false << false;
    // The blanks alone reach kMaxLength and the digit goes one past it.
    QTest::newRow("too long") << QString(RuleTextCheck::kMaxLength, QLatin1Char(' ')) + "1" << false << false;
}

void tst_RuleEngineHost::ruleCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, action);
    QFETCH(bool, accepted);
    // Check() returns the reason for refusing, and an empty text means accepted.
    const QString why =
        RuleTextCheck::Check(text, action ? RuleTextCheck::ACTION : RuleTextCheck::CONSTRAINT);
    QVERIFY2(why.isEmpty() == accepted, qPrintable(why));
    // What the check accepts the engine compiles; what it refuses ends the script that asked.
    JournalCapture journal;
    BorvFakeExtEngine engine;
    QJSValue compile = engine.globalObject().property(QStringLiteral("CompileRuleText"));
    // The same text goes in through the function scripts use, so the check and the engine cannot
    // drift apart: each row must end in a function or an error to match. call() hands a thrown
    // error back as its value.
    const QJSValue result = compile.call({QJSValue(text), QJSValue(action)});
    QCOMPARE(result.isCallable(), accepted);
    QCOMPARE(result.isError(), !accepted);
    if (!accepted)
        QVERIFY(journal.Contains(QStringLiteral(" refused (%1): ").arg(why)));
}

void tst_RuleEngineHost::compiledRules()
{
    // The compiled function takes its arguments by position, as reso, fps, cbr. For 'fps > 10 ||
    // reso >= 1': fps 30 gives true; reso 0 with fps left out gives false, as undefined > 10 is
    // false; reso 2 gives true; reso 0 with fps 5 gives false.
    BorvFakeExtEngine engine;
    // The names the text does not use are undefined, whatever a call before bound.
    QCOMPARE(engine
                 .evaluate("var t = CompileRuleText('fps > 10 || reso >= 1', true);"
                           "JSON.stringify([t(undefined, 30), t(0), t(2), t(0, 5)])")
                 .toString(),
             QStringLiteral("[true,false,true,false]"));
    // The value as the expression gives it: only exactly false removes an option.
    QCOMPARE(engine.evaluate("JSON.stringify(CompileRuleText('cbr && 0', true)(undefined, undefined, 4096))")
                 .toString(),
             QStringLiteral("0"));
    // A comparison joined with false gives the boolean itself, where 4096 && 0 above gives the
    // number 0. JSON text keeps the two apart, which toBool() would not.
    QCOMPARE(engine.evaluate("JSON.stringify(CompileRuleText('(30 > 15)&&(false)', false)())").toString(),
             QStringLiteral("false"));
    // A refusal is an error the script may see; the engine answers the next call.
    QCOMPARE(
        engine.evaluate("try { CompileRuleText('reso = 1', true); 'no' } catch (e) { e.message }").toString(),
        QStringLiteral("Rule execution refused (unexpected '=' at 5): reso = 1"));
    // A text argument that is no string ends in an error, not in a compiled function.
    QCOMPARE(engine.evaluate("CompileRuleText(5, false)").isError(), true);
    QCOMPARE(engine.evaluate("CompileRuleText('1 + 1 == 2', false)()").toBool(), true);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc include
// below is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_RuleEngineHost)
#include "tst_RuleEngineHost.moc"
