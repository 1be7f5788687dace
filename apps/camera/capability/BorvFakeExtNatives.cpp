/*
 * Serves the rule scripts with two helpers: one builds namespaces below the global object, the
 * other turns rule text into a callable function. A rule goes through the type test, the cache,
 * RuleTextCheck and evaluation in that order. Only a text that passed them all is stored, so a
 * cache hit needs no second check.
 */
#include "apps/camera/capability/BorvFakeExtNatives.h"

#include <QJSEngine>
#include <QStringList>

#include "apps/camera/capability/RuleTextCheck.h"
#include "core/JournalSender.h"

namespace BorvFakeExtNatives_ {

// Rule texts differ by the values put into them: the cache starts again past this many.
constexpr int kMaxCompiled = 4096;

}  // namespace BorvFakeExtNatives_

BorvFakeExtNatives::BorvFakeExtNatives(QJSEngine *engine) : QObject(engine), m_engine(engine)
{
}

QJSValue BorvFakeExtNatives::CreateGlobalNamespace(const QJSValue &path)
{
    const QString whole = path.toString();
    QJSValue current = m_engine->globalObject();
    for (const QString &segment : whole.split(QLatin1Char('.'))) {
        // For "A.B" the first round makes A under the global object and the second makes B under
        // A.
        if (!current.hasProperty(segment))
            current.setProperty(segment, m_engine->newObject());
        current = current.property(segment);
        if (!current.isObject()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Error when creating namespace '%s', at '%s'",
                     whole.toUtf8().constData(), segment.toUtf8().constData());
            break;
        }
    }
    return QJSValue();
}

QJSValue BorvFakeExtNatives::CompileRuleText(const QJSValue &text, bool isAction)
{
    const RuleTextCheck::Kind kind = isAction ? RuleTextCheck::ACTION : RuleTextCheck::CONSTRAINT;
    const char *kindName = isAction ? "execution" : "constraint";
    if (!text.isString()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Rule %s refused: not a text", kindName);
        // throwError only marks the exception in the engine and the C++ code runs on, so the
        // return must follow.
        m_engine->throwError(QStringLiteral("Rule %1 is not a text").arg(QLatin1String(kindName)));
        return QJSValue();
    }
    const QString rule = text.toString();
    // The leading letter keeps the kinds apart: the text "fps" is stored as "afps" or "cfps", so
    // passing the check as an action does not admit it as a constraint.
    const QString key = (isAction ? QLatin1Char('a') : QLatin1Char('c')) + rule;
    auto found = m_compiled.constFind(key);
    if (found != m_compiled.constEnd())
        return found.value();
    const QString why = RuleTextCheck::Check(rule, kind);
    if (!why.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Rule %s refused (%s): %s", kindName,
                 why.toUtf8().constData(), rule.toUtf8().constData());
        m_engine->throwError(
            QStringLiteral("Rule %1 refused (%2): %3").arg(QLatin1String(kindName), why, rule));
        return QJSValue();
    }
    // The check lets through one expression of numbers, names of the options and operators, so
    // the text cannot leave the parentheses it is put in.
    const QJSValue function = m_engine->evaluate(QStringLiteral("(function (reso, fps, cbr) { return (") +
                                                 rule + QStringLiteral("\n); })"));
    // A syntax error comes back as an error value; it is rethrown so that the script does not take
    // it for a function.
    if (function.isError() || !function.isCallable()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Rule %s does not compile (%s): %s", kindName,
                 function.toString().toUtf8().constData(), rule.toUtf8().constData());
        m_engine->throwError(
            QStringLiteral("Rule %1 does not compile: %2").arg(QLatin1String(kindName), rule));
        return QJSValue();
    }
    // Dropping all entries costs only a new check and compilation on next use. Functions already
    // handed out keep working, since each QJSValue holds its own reference.
    if (m_compiled.size() >= BorvFakeExtNatives_::kMaxCompiled)
        m_compiled.clear();
    m_compiled.insert(key, function);
    return function;
}
