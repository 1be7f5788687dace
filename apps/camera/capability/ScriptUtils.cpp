/*
 * Reads values out of a tree of script values for native callers. The path walk goes down one
 * property for each segment and stops at the first undefined one. The list converters share
 * ArrayLength, whose -1 makes their loops run zero times, so a bad argument adds nothing to the
 * caller's list.
 */
#include "apps/camera/capability/ScriptUtils.h"

#include <QJSValue>

#include "core/JournalSender.h"

namespace ScriptUtils_ {

// The array's length, or -1 (logged) for a value that is not an array or has no numeric length.
int ArrayLength(const QJSValue &array)
{
    if (!array.isArray()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Argument Array is not an array");
        return -1;
    }
    const QJSValue length = array.property(QStringLiteral("length"));
    if (!length.isNumber()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Array length is not a number");
        return -1;
    }
    return length.toInt();
}

}  // namespace ScriptUtils_

QJSValue ScriptUtils::GetValueByPath(const QJSValue &root, const QString &path)
{
    const QStringList segments = path.split(QLatin1Char('.'));
    QString walked;
    QJSValue current = root;
    for (int i = 0; i < segments.size(); ++i) {
        walked += segments.at(i);
        // For "a.b.c" with b missing, walked is "a.b" here, so the journal names the segment that
        // failed. An empty path still has one empty segment and so does not return root.
        current = current.property(segments.at(i));
        if (current.isUndefined()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ALARM, "Object not found when retrieving '%s'",
                     walked.toUtf8().constData());
            return QJSValue();
        }
        if (i + 1 < segments.size())
            walked += QLatin1Char('.');
    }
    return current;
}

void ScriptUtils::JsArray2QStringList(const QJSValue &array, QStringList &out, const QString &key)
{
    const int length = ScriptUtils_::ArrayLength(array);
    for (int i = 0; i < length; ++i) {
        const QJSValue element = array.property(quint32(i));
        // A missing member still adds an entry, the text "undefined", so positions in out keep
        // matching the array.
        out.append((key.isEmpty() ? element : element.property(key)).toString());
    }
}

void ScriptUtils::JsArray2QStringList(const QJSValue &array, int index, QStringList &out)
{
    const int length = ScriptUtils_::ArrayLength(array);
    for (int i = 0; i < length; ++i) {
        const QJSValue element = array.property(quint32(i));
        // With index 1, [[1,"a"],[2,"b"]] appends "a" and "b".
        out.append((index < 0 ? element : element.property(quint32(index))).toString());
    }
}

void ScriptUtils::JsArray2IntList(const QJSValue &array, QList<int> &out, const QString &key)
{
    const int length = ScriptUtils_::ArrayLength(array);
    for (int i = 0; i < length; ++i) {
        const QJSValue element = array.property(quint32(i));
        // Script number conversion applies: "12" gives 12, 3.9 gives 3, and a missing member gives
        // 0.
        out.append((key.isEmpty() ? element : element.property(key)).toInt());
    }
}
