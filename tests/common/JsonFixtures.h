#pragma once
// JSON values written as text in test tables.
#include <QByteArray>
#include <QString>

#include <json/json.h>

namespace TestSupport {
// The value of a JSON text that must parse (the program's own parser); a fixture that does
// not parse ends the test run, since every row built on it would be meaningless.
Json::Value ParseJsonOk(const QString &text);
// The value of a JSON text (a reply under test or a fixture), null when it does not parse; a
// check on the value then fails in the test that made it.
Json::Value ParseJson(const QByteArray &text);
}  // namespace TestSupport
