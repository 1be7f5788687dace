#pragma once
// The script engine of one camera rule selector: a plain QJSEngine (never a QML engine) with the
// small global environment the rule scripts are written against (":/js/FakeExt.js": the Ext
// object, Array.prototype.remove) and two native functions, and the services native code needs:
// load a script resource, call a script function, turn JSON text into a script value and back,
// find an object or a function by a dotted path, report script errors to the journal.
//
// Sandbox: besides the language's own objects the scripts see only print and console (the
// console extension, for the Ext helpers' messages) and the natives CreateGlobalNamespace and
// CompileRuleText, script wrappers around the methods of one host object that no script can
// reach itself. No Qt object, no XMLHttpRequest, no module import, nothing that reaches files,
// the network or processes. Only the rule scripts of the program's resources are evaluated, and
// the rule texts that CompileRuleText has let through its check (RuleTextCheck); server data
// enters through JSON.parse.
//
// Errors: a script error comes back as the error value; the engine logs its line and text and
// keeps the return state -1 until the next check. A failed load or call leaves the engine
// usable, with the definitions made before the failure in place. GUI thread only; one engine
// per selector.

#include <QJSEngine>
#include <QJSValue>
#include <QJSValueList>
#include <QString>

class BorvFakeExtNatives;

class BorvFakeExtEngine : public QJSEngine
{
    Q_OBJECT
public:
    explicit BorvFakeExtEngine(QObject *parent = nullptr);
    ~BorvFakeExtEngine() override;

    // Reads a script file (UTF-8) and evaluates it; the evaluation's value, or undefined when the
    // file cannot be read.
    QJSValue LoadJs(const QString &path);
    // Checks the value of the last evaluation or call, logs an error, stores and gives the
    // return state: 0, or -1 when it was a script error.
    int HandleLastException();
    int GetReturnState() const { return m_returnState; }
    // Calls a script function with a this-object; the call's result, which is the thrown value
    // when the script threw (the return state then says so). Undefined when the function is no
    // function or this no object.
    QJSValue CallFunction(QJSValue function, QJSValue thisObject, const QJSValueList &args);
    // The standard JSON parser's value of the text; undefined (logged) for text that is not JSON
    // or is longer than kMaxJsonLength.
    QJSValue RawJsonToScriptValue(const QString &json);
    // The object (function) at a dotted path from the global object; undefined when there is
    // none.
    QJSValue GetObject(const QString &path);
    QJSValue GetFunction(const QString &path);
    // JSON.stringify of the value: a string, or undefined for a value JSON cannot express.
    QJSValue Stringify(const QJSValue &value);
    // Makes the host object's invokable method of that name a global function (any number of
    // arguments).
    void RegisterJsGlobalFunction(const QString &name);
    // A listing of the value's members in the journal (category "general", alarm level).
    void Dump(const QJSValue &value);

    // What one capability text may hold: the largest web-API reply.
    static const int kMaxJsonLength;

private:
    void DumpRecursive(const QJSValue &value, int depth);
    void DumpPrint(const QString &line);
    // Keeps the value (and whether it was thrown) for HandleLastException.
    void SetLastResult(const QJSValue &value, bool thrown);

    int m_returnState = 0;
    QJSValue m_lastResult;
    bool m_lastThrown = false;
    BorvFakeExtNatives *m_natives;
    QJSValue m_nativeWrapper;  // (host, name) -> function calling host[name]
    QJSValue m_guardedCall;    // (function, this, args) -> {thrown, value}
};
