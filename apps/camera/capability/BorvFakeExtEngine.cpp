/*
 * Runs scripts and reduces each outcome to a stored value and a thrown flag, from which
 * HandleLastException derives the return state. JSON parsing and stringifying look up their
 * function by path, go through CallFunction and then read that state. It describes the latest
 * checked evaluation or call, so it must be read before the next one. The constructor's order
 * matters: registering a native uses the wrapper function, and the resource script is loaded once
 * the natives are in place.
 */
#include "apps/camera/capability/BorvFakeExtEngine.h"

#include <QFile>
#include <QJSValueIterator>

#include "apps/camera/capability/BorvFakeExtNatives.h"
#include "apps/camera/capability/ScriptUtils.h"
#include "core/JournalSender.h"
#include "webapi/ReplySizeLimit.h"

namespace BorvFakeExtEngine_ {

// A dump goes no deeper: the rule engine's values are trees a few levels deep.
constexpr int kMaxDumpDepth = 32;

}  // namespace BorvFakeExtEngine_

const int BorvFakeExtEngine::kMaxJsonLength = int(ReplySizeLimit::kWebApiReply);

BorvFakeExtEngine::BorvFakeExtEngine(QObject *parent)
    : QJSEngine(parent), m_natives(new BorvFakeExtNatives(this))
{
    installExtensions(QJSEngine::ConsoleExtension);
    // The returned function holds the host and the name in its closure, so a script can call the
    // method without getting at the host. Because it forwards its arguments with apply, one
    // wrapper fits natives with any number of parameters.
    m_nativeWrapper = evaluate(QStringLiteral(
        "(function (host, name) { return function () { return host[name].apply(host, arguments); }; })"));
    // Any thrown value, not only an error object, is told from a result.
    m_guardedCall =
        evaluate(QStringLiteral("(function (f, self, args) {"
                                "  try { return {thrown: false, value: f.apply(self, args)}; }"
                                "  catch (e) { return {thrown: true, value: e}; } })"));
    RegisterJsGlobalFunction(QStringLiteral("CreateGlobalNamespace"));
    RegisterJsGlobalFunction(QStringLiteral("CompileRuleText"));
    LoadJs(QStringLiteral(":/js/FakeExt.js"));
}

BorvFakeExtEngine::~BorvFakeExtEngine() = default;

void BorvFakeExtEngine::SetLastResult(const QJSValue &value, bool thrown)
{
    m_lastResult = value;
    m_lastThrown = thrown;
}

QJSValue BorvFakeExtEngine::LoadJs(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Js file '%s' not exist", path.toUtf8().constData());
        return QJSValue();
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Js file '%s' cannot be opend",
                 path.toUtf8().constData());
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Msg = '%s'", file.errorString().toUtf8().constData());
        return QJSValue();
    }
    QByteArray bytes = file.readAll();
    file.close();
    // The script ends at the first NUL byte; what follows it is not evaluated.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // Line counting starts at 1, so the line number logged for an error matches the line in the
    // script file.
    const QJSValue result = evaluate(QString::fromUtf8(bytes), QString(), 1);
    SetLastResult(result, result.isError());
    HandleLastException();
    return result;
}

int BorvFakeExtEngine::HandleLastException()
{
    // Resetting first lets a successful call clear the -1 of an earlier failure.
    m_returnState = 0;
    if (m_lastThrown) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "JsRuntime: Error at line '%d'",
                 m_lastResult.property(QStringLiteral("lineNumber")).toInt());
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "JsException: %s",
                 m_lastResult.toString().toUtf8().constData());
        m_returnState = -1;
    }
    return m_returnState;
}

QJSValue BorvFakeExtEngine::CallFunction(QJSValue function, QJSValue thisObject, const QJSValueList &args)
{
    // Both early returns leave the return state and the last result as the previous call set them,
    // so an undefined result with state 0 does not prove that the function ran.
    if (!function.isCallable()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Function is not a function object");
        return QJSValue();
    }
    if (!thisObject.isObject()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "This is not an object");
        return QJSValue();
    }
    // The guard hands the arguments to apply, which takes them as one array.
    QJSValue array = newArray(uint(args.size()));
    for (int i = 0; i < args.size(); ++i)
        array.setProperty(quint32(i), args.at(i));
    // The guard tells a returned error from a thrown one: a function that returns an Error object
    // gives thrown false and state 0, while "throw 5" gives thrown true, the value 5 and state -1.
    const QJSValue outcome = m_guardedCall.call({function, thisObject, array});
    // The guard itself fails only when the engine cannot run at all (its stack exhausted).
    if (outcome.isError())
        SetLastResult(outcome, true);
    else
        SetLastResult(outcome.property(QStringLiteral("value")),
                      outcome.property(QStringLiteral("thrown")).toBool());
    HandleLastException();
    return m_lastResult;
}

QJSValue BorvFakeExtEngine::RawJsonToScriptValue(const QString &json)
{
    if (json.size() > kMaxJsonLength) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Json of %d characters is too long for a script value",
                 json.size());
        return QJSValue();
    }
    const QJSValue parse = GetFunction(QStringLiteral("JSON.parse"));
    const QJSValue result = CallFunction(parse, GetObject(QStringLiteral("JSON")), {QJSValue(json)});
    // With no callable function CallFunction leaves an older return state in place, so the state
    // alone could read 0 here; the isCallable test covers that case.
    if (!parse.isCallable() || GetReturnState() == -1) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Json cannnot be converted to script value");
        return QJSValue();
    }
    return result;
}

QJSValue BorvFakeExtEngine::GetObject(const QString &path)
{
    // Functions and arrays count as objects too, so this lookup accepts them as well.
    const QJSValue value = ScriptUtils::GetValueByPath(globalObject(), path);
    if (!value.isObject()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Js value at path '%s' is not a object",
                 path.toUtf8().constData());
        return QJSValue();
    }
    return value;
}

QJSValue BorvFakeExtEngine::GetFunction(const QString &path)
{
    const QJSValue value = ScriptUtils::GetValueByPath(globalObject(), path);
    if (!value.isCallable()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Js value at path '%s' is not a function",
                 path.toUtf8().constData());
        return QJSValue();
    }
    return value;
}

// JSON.stringify gives undefined without throwing for undefined or a function, so that case passes
// through unlogged; an object that contains itself makes it throw, which is logged.
QJSValue BorvFakeExtEngine::Stringify(const QJSValue &value)
{
    const QJSValue stringify = GetFunction(QStringLiteral("JSON.stringify"));
    const QJSValue result = CallFunction(stringify, GetObject(QStringLiteral("JSON")), {value});
    if (!stringify.isCallable() || GetReturnState() != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Error occur when stringifying");
        return QJSValue();
    }
    return result;
}

void BorvFakeExtEngine::RegisterJsGlobalFunction(const QString &name)
{
    // The natives object has this engine as its QObject parent, so the script garbage collector
    // does not take ownership of it and delete it.
    globalObject().setProperty(name, m_nativeWrapper.call({newQObject(m_natives), name}));
}

void BorvFakeExtEngine::Dump(const QJSValue &value)
{
    if (value.isUndefined()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Js value to dump is invalid");
        return;
    }
    DumpPrint(QStringLiteral("{"));
    DumpRecursive(value, 1);
    DumpPrint(QStringLiteral("}"));
}

void BorvFakeExtEngine::DumpRecursive(const QJSValue &value, int depth)
{
    // Also ends the walk through objects that contain themselves. The caller prints the brackets
    // around a member, so one below the limit shows up as an empty pair.
    if (depth > BorvFakeExtEngine_::kMaxDumpDepth)
        return;
    const QString indent(4 * depth, QLatin1Char(' '));
    QJSValueIterator it(value);
    while (it.hasNext()) {
        it.next();
        // Asked after next(), hasNext tells whether another member follows, so the last one gets
        // no comma.
        const QString separator = it.hasNext() ? QStringLiteral(",") : QString();
        const QJSValue member = it.value();
        // Qt counts functions as objects; they are excluded here so that they are printed as text
        // and not walked into.
        if (member.isArray() || (member.isObject() && !member.isCallable())) {
            const bool array = member.isArray();
            DumpPrint(QStringLiteral("%1%2: %3")
                          .arg(indent, it.name(), array ? QStringLiteral("[") : QStringLiteral("{")));
            DumpRecursive(member, depth + 1);
            DumpPrint(QStringLiteral("%1%2%3").arg(indent, array ? QStringLiteral("]") : QStringLiteral("}"),
                                                   separator));
        } else {
            DumpPrint(QStringLiteral("%1%2: %3%4").arg(indent, it.name(), member.toString(), separator));
        }
    }
}

void BorvFakeExtEngine::DumpPrint(const QString &line)
{
    // The line is passed as an argument, not as the format, so a percent sign in script data is
    // printed as it stands.
    VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ALARM, "%s", line.toUtf8().constData());
}
