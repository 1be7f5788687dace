/*
 * Parses test text through VTRYJson, either ending the run on failure or leaving it to the
 * caller's checks.
 */
#include "tests/common/JsonFixtures.h"

#include <QtGlobal>

#include "core/VTRYJson.h"

namespace TestSupport {
Json::Value ParseJsonOk(const QString &text)
{
    Json::Value value;
    // Zero means the text parsed; qFatal never returns, so callers get only parsed values.
    if (VTRYJson::Parse(text.toStdString(), value) != 0)
        qFatal("fixture does not parse: %s", qPrintable(text));
    return value;
}

Json::Value ParseJson(const QByteArray &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}
}  // namespace TestSupport
