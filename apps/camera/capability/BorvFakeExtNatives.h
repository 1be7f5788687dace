#pragma once
// The native functions of the rule engine (BorvFakeExtEngine), as invokable methods of the one
// QObject behind the scripts' global functions of the same names. Scripts call them only through
// those wrappers: the object itself is never a global. GUI thread (the engine's).

#include <QHash>
#include <QJSValue>
#include <QObject>

class QJSEngine;

class BorvFakeExtNatives : public QObject
{
    Q_OBJECT
public:
    // Made by the engine, its child.
    explicit BorvFakeExtNatives(QJSEngine *engine);

    // Nested empty objects for a dotted path under the global object; objects already on the
    // path are kept. A member on the path that is no object stops it (logged).
    Q_INVOKABLE QJSValue CreateGlobalNamespace(const QJSValue &path);
    // A function (reso, fps, cbr) giving the value of a rule text (an action when isAction,
    // else a constraint) that RuleTextCheck accepts; for any other text a script error (logged
    // with the text), which ends the running query. Compiled once per text.
    Q_INVOKABLE QJSValue CompileRuleText(const QJSValue &text, bool isAction);

private:
    QJSEngine *m_engine;
    QHash<QString, QJSValue> m_compiled;  // by kind and text
};
