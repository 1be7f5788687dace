#pragma once
// Walking the rule engine's script values from native code: the value at a dotted path, and
// script arrays copied into Qt lists. A missing member reads as undefined and counts as not
// found. Every failure writes one alarm line to the journal (category "camera") and leaves the
// caller with an undefined value or an unchanged list; the converters append, never clear.
// GUI thread (the engine's).

#include <QList>
#include <QString>
#include <QStringList>

class QJSValue;

namespace ScriptUtils {

// The value of root.a.b.c for the path "a.b.c" (segments split at "." with empty ones kept);
// undefined when a segment is missing, logged with the path walked up to it.
QJSValue GetValueByPath(const QJSValue &root, const QString &path);

// Appends each element of the array as text, or with a key its member of that name as text.
void JsArray2QStringList(const QJSValue &array, QStringList &out, const QString &key);
// Appends each element as text, or with index 0 or more the element's own element at that index
// (for arrays of pairs).
void JsArray2QStringList(const QJSValue &array, int index, QStringList &out);
// Appends each element, or with a key its member of that name, as a 32-bit integer.
void JsArray2IntList(const QJSValue &array, QList<int> &out, const QString &key);

}  // namespace ScriptUtils
