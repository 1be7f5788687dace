// The JSON validation rule language: relaxed notation, built-in kinds, objects, arrays,
// classes and the rule for rules.
#include <QtTest>

#include "core/VTRYJson.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"

using TestSupport::ParseJsonOk;

// Runs rule and value pairs through the JSON validator, where 0 means accepted and -1 refused.
// Most checks are tables: a slot ending in _data fills the rows, and the slot without that ending
// runs once for each row. Rules come in as relaxed text, as parsed JSON values, or through a
// Validator object and the worker it makes. The helpers that quote relaxed text, expand short
// rules and collect classes are also called directly. The last table ignores the result and looks
// at what a check writes to the journal.
class TestVTRYJsonValidator : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds a table by the slot's name plus _data, so renaming one of the pair without the
    // other leaves the test without its rows.
    void ruleText_data();
    void ruleText();
    void ruleValue_data();
    void ruleValue();
    void relaxedNotation_data();
    void relaxedNotation();
    void validatorIsReusableAndClassesDoNotCarryOver();
    void workerOwnAndGivenRules();
    void gapsOfAnArrayAreNull_data();
    void gapsOfAnArrayAreNull();
    void fillTypeNormalisesCopy();
    void extractClassMapLaterDefinitionWins();
    void failureLines_data();
    void failureLines();
};

// Rule in relaxed text, value as JSON text, expected result.
void TestVTRYJsonValidator::ruleText_data()
{
    // The column names and types must match the QFETCH lines in ruleText; a mismatch shows up only
    // when the test runs, not when it compiles.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("result");

    QTest::newRow("int takes negative") << "int"
                                        << "-5" << 0;
    QTest::newRow("int takes int32 max") << "int"
                                         << "2147483647" << 0;
    // One past the int32 maximum: 2147483647 is still an int, 2147483648 is not, and the uint row
    // below takes it.
    QTest::newRow("int refuses 2147483648") << "int"
                                            << "2147483648" << -1;
    // The kind of the parsed number decides, not its value: 1.0 is whole but was parsed as a real.
    QTest::newRow("int refuses real") << "int"
                                      << "1.0" << -1;
    QTest::newRow("int refuses string") << "int"
                                        << R"("5")" << -1;
    QTest::newRow("uint takes 2147483648") << "uint"
                                           << "2147483648" << 0;
    // The split between int and uint goes by size, not by sign. 7 fits an int32 and so counts as
    // int, which means uint cannot serve as a rule for "not negative".
    QTest::newRow("uint refuses 7") << "uint"
                                    << "7" << -1;
    QTest::newRow("number takes real") << "number"
                                       << "1.5" << 0;
    QTest::newRow("number takes int") << "number"
                                      << "7" << 0;
    QTest::newRow("number takes uint") << "number"
                                       << "2147483648" << 0;
    // number lets true and false through, while bool below refuses 1, so the two kinds do not
    // mirror each other.
    QTest::newRow("number takes true") << "number"
                                       << "true" << 0;
    QTest::newRow("number takes false") << "number"
                                        << "false" << 0;
    QTest::newRow("number refuses string") << "number"
                                           << R"("1")" << -1;
    QTest::newRow("number refuses null") << "number"
                                         << "null" << -1;
    QTest::newRow("bool refuses int") << "bool"
                                      << "1" << -1;
    QTest::newRow("string refuses null") << "string"
                                         << "null" << -1;
    QTest::newRow("all takes null") << "all"
                                    << "null" << 0;
    QTest::newRow("union takes string 7") << "string|int"
                                          << R"("7")" << 0;
    QTest::newRow("union takes number 7") << "string|int"
                                          << "7" << 0;
    QTest::newRow("union refuses real") << "string|int"
                                        << "7.5" << -1;

    // Null passes for a bare object or array rule. It takes a required member to refuse it, as
    // "required on null" shows.
    QTest::newRow("object takes null") << "{type: object}"
                                       << "null" << 0;
    QTest::newRow("object takes empty") << "{type: object}"
                                        << "{}" << 0;
    QTest::newRow("object takes any members") << "{type: object}"
                                              << R"({"a":[1],"b":null})" << 0;
    QTest::newRow("object refuses array") << "{type: object}"
                                          << "[]" << -1;
    QTest::newRow("array takes null") << "{type: array}"
                                      << "null" << 0;
    QTest::newRow("array takes empty") << "{type: array}"
                                       << "[]" << 0;
    QTest::newRow("array refuses object") << "{type: array}"
                                          << "{}" << -1;

    // With no optional part in the rule, a member it does not name, such as b, passes unchecked.
    const QString required = "{type: object, required: {a: int}}";
    QTest::newRow("required with extra member") << required << R"({"a":1,"b":"x"})" << 0;
    QTest::newRow("required missing") << required << R"({"b":"x"})" << -1;
    QTest::newRow("required wrong kind") << required << R"({"a":"1"})" << -1;
    QTest::newRow("required on null") << required << "null" << -1;

    // The star rule covers members that are not named. In {"a":"s","b":2} a is checked as string
    // and b as int; were the star applied to a as well, "s" would fail and the row would be
    // refused.
    const QString optional = "{type: object, optional: {a: string, *: int}}";
    QTest::newRow("optional and star valid") << optional << R"({"a":"s","b":2})" << 0;
    QTest::newRow("optional absent") << optional << "{}" << 0;
    QTest::newRow("star refuses string") << optional << R"({"a":"s","b":"x"})" << -1;
    QTest::newRow("star refuses real") << optional << R"({"a":"s","b":2.5})" << -1;
    QTest::newRow("optional wrong kind") << optional << R"({"a":1})" << -1;
    // Names under required are kept from the star too: r holds a string and passes although the
    // star asks for int.
    QTest::newRow("required member skips star") << "{type: object, required: {r: string}, optional: {*: int}}"
                                                << R"({"r":"s","n":1})" << 0;
    QTest::newRow("optional without star accepts others") << "{type: object, optional: {a: int}}"
                                                          << R"({"a":1,"z":"x"})" << 0;

    const QString elements = "{type: array, element: {type: object, required: {id: string}}}";
    // Both elements have a string id here; in the next row only the second is wrong, so a walk
    // that stopped after the first element would wrongly return 0.
    QTest::newRow("elements valid") << elements << R"([{"id":"a"},{"id":"b"}])" << 0;
    QTest::newRow("second element invalid") << elements << R"([{"id":"a"},{"id":2}])" << -1;

    // Splitting "int|" at the bar gives int and an empty name. 3 is taken by int; "s" fails int
    // and then meets the empty name, which no class has.
    QTest::newRow("trailing bar takes int") << "int|"
                                            << "3" << 0;
    QTest::newRow("trailing bar refuses string") << "int|"
                                                 << R"("s")" << -1;
    QTest::newRow("unknown class") << "{type: Missing}"
                                   << "1" << -1;

    // The class node is defined inside child and names itself as next. In the bad value, child and
    // its first next are objects, and the 5 one level deeper is checked against node again and
    // fails. The empty object ends the good chain because next is optional.
    const QString chain =
        "{type: object, optional: {child: {type: object, class: node, optional: {next: node}}}}";
    QTest::newRow("recursive class deep chain") << chain << R"({"child":{"next":{"next":{"next":{}}}}})" << 0;
    QTest::newRow("recursive class bad link") << chain << R"({"child":{"next":{"next":5}}})" << -1;

    // When type names a class, the class decides alone: a is {} and lacks x, yet it passes because
    // Foo, defined at b, is a bare object. Members that must be checked belong in the class
    // definition.
    const QString referring =
        "{type: object, required: {a: {type: Foo, required: {x: int}}, b: {type: object, class: Foo}}}";
    QTest::newRow("reference ignores own required") << referring << R"({"a":{},"b":{}})" << 0;
    // The definition of pt stands in b, after its use in a. The value of a has y but no x, which
    // pt requires.
    QTest::newRow("class used before its definition")
        << "{type: object, required: {a: pt, b: {type: object, class: pt, required: {x: int}}}}"
        << R"({"a":{"y":1},"b":{"x":1}})" << -1;
    // "s" is no pt object, so the second alternative, the built-in string, takes it.
    QTest::newRow("union of class and builtin")
        << "{type: object, required: {a: pt|string, b: {type: object, class: pt, required: {x: int}}}}"
        << R"({"a":"s","b":{"x":1}})" << 0;

    // Each run of word characters is quoted by itself, so the blanks yield three strings in a row
    // after the colon, and that is not JSON. The table for relaxedNotation shows the same split.
    QTest::newRow("blanks around bar do not parse") << "{type: int | string}"
                                                    << "1" << -1;
    QTest::newRow("no blanks around bar") << "{type: int|string}"
                                          << "1" << 0;
    // The comment runs up to the \n inside the literal. The row after this one proves that the
    // text behind it still counts: {} is refused only if required was read.
    QTest::newRow("line comment ignored") << "{type: object, // the code\n required: {code: int}}"
                                          << R"({"code":1})" << 0;
    QTest::newRow("line comment does not hide rule") << "{type: object, // the code\n required: {code: int}}"
                                                     << R"({})" << -1;
    QTest::newRow("block comment does not parse") << "{type: object /* note */}"
                                                  << "{}" << -1;
    // A hyphen does not belong to a word here, so a-b is not quoted as one name.
    QTest::newRow("member name with hyphen does not parse") << "{type: object, required: {a-b: int}}"
                                                            << R"({"a-b":1})" << -1;
    QTest::newRow("empty rule text") << ""
                                     << "1" << -1;
    // The array is empty and gives no element to check, so the refusal comes from checking the
    // rule itself, before the value matters.
    QTest::newRow("element that is no rule") << "{type: array, element: [int]}"
                                             << "[]" << -1;
    // A class whose type names itself (directly or through another class) never reaches a
    // built-in kind: the value is refused instead of recursing without end.
    QTest::newRow("class typed as itself") << "{class: Loop, type: Loop}"
                                           << "1" << -1;
    QTest::newRow("two classes typed as each other")
        << "{type: object, required: {a: {class: A, type: B}, b: {class: B, type: A}}}"
        << R"({"a":1,"b":2})" << -1;
    // Following Loop leads back to Loop and matches nothing, but that ends just this one
    // alternative; int is still tried and takes 1.
    QTest::newRow("self-typed class beside a builtin") << "{class: Loop, type: Loop|int}"
                                                       << "1" << 0;

    // Every alternative of a union leads to the same rules for the same members: each pair of
    // rule and value is checked once, or 64 levels would take 2^64 checks (a hang).
    QString nested = QStringLiteral("5");
    // Wraps the text 64 times, giving {"a":{"a": ... 5}} with the 5 innermost.
    for (int depth = 0; depth < 64; ++depth)
        nested = QStringLiteral(R"({"a":%1})").arg(nested);
    // Both alternatives are object and lead to the same star rule N. The leaf 5 is no object, so
    // every way down has to fail before the value can be refused, which is the costliest case.
    const QString twice = "{class: N, type: object|object, optional: {*: N}}";
    QTest::newRow("deep union failing at the leaf") << twice << nested << -1;
    // The leaf is the only 5 in the text, so the replacement changes nothing else, and the
    // innermost value becomes an object that N takes.
    QTest::newRow("deep union valid") << twice << QString(nested).replace("5", "{}") << 0;
    // The value has no members c or d; they stand in the rule to define A and B. The member a
    // falls to the star A|B, so each level offers two classes with different names and equal
    // rules.
    QTest::newRow("deep union of equal classes failing at the leaf")
        << "{type: object, optional: {c: {class: A, type: object, optional: {*: A|B}}, "
           "d: {class: B, type: object, optional: {*: A|B}}, *: A|B}}"
        << nested << -1;
}

// Passes each rule once as std::string and once as const char*, so the two ways of handing over
// rule text must give the same answer.
void TestVTRYJsonValidator::ruleText()
{
    QFETCH(QString, rule);
    QFETCH(QString, value);
    QFETCH(int, result);
    QCOMPARE(VTRYJson::Validate(rule.toStdString(), ParseJsonOk(value)), result);
    QCOMPARE(VTRYJson::Validate(rule.toUtf8().constData(), ParseJsonOk(value)), result);
}

// Rules held as JSON values: what the text notation cannot express, and the rule for rules.
void TestVTRYJsonValidator::ruleValue_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("result");
    // The dot is part of the name and not a path: the value has one member called "a.b", not an a
    // holding a b.
    QTest::newRow("dotted member name") << R"({"type":"object","required":{"a.b":"int"}})"
                                        << R"({"a.b":1})" << 0;
    // {} would meet an empty required part, so the missing type alone causes the refusal. The next
    // row shows that null does not slip through either.
    QTest::newRow("rule without type matches nothing") << R"({"required":{}})"
                                                       << "{}" << -1;
    QTest::newRow("rule without type, null value") << R"({"class":"x"})"
                                                   << "null" << -1;
    QTest::newRow("type not a string") << R"({"type":5})"
                                       << "5" << -1;
    QTest::newRow("class not a string") << R"({"type":"int","class":1})"
                                        << "5" << -1;
    QTest::newRow("required not an object") << R"({"type":"object","required":"a"})"
                                            << "{}" << -1;
    // The value 5 equals what the rule holds for a, but equality counts for nothing: 5 is not a
    // rule.
    QTest::newRow("required member not a rule") << R"({"type":"object","required":{"a":5}})"
                                                << R"({"a":5})" << -1;
    // The value has no member a, so nothing would ever be checked against []; the rule is refused
    // for its form.
    QTest::newRow("optional member not a rule") << R"({"type":"object","optional":{"a":[]}})"
                                                << "{}" << -1;
    QTest::newRow("rule that is a number") << "5"
                                           << "5" << -1;
    // Checking a rule looks at the keys it knows. note may hold anything and has no effect on the
    // result.
    QTest::newRow("unknown keys pass") << R"({"type":"int","note":{"any":1}})"
                                       << "5" << 0;
    QTest::newRow("in-memory unsigned") << R"({"type":"uint"})"
                                        << "2147483648" << 0;
}

// Hands the rule over as a parsed value, so the quoting of relaxed text is not involved in these
// rows.
void TestVTRYJsonValidator::ruleValue()
{
    QFETCH(QString, rule);
    QFETCH(QString, value);
    QFETCH(int, result);
    QCOMPARE(VTRYJson::Validate(ParseJsonOk(rule), ParseJsonOk(value)), result);
}

void TestVTRYJsonValidator::relaxedNotation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json");
    QTest::newRow("word") << "int"
                          << R"("int")";
    QTest::newRow("object") << "{type: object}"
                            << R"({"type": "object"})";
    // Star, bar, underscore and digits count as word characters, so a_1|b becomes one string and
    // the union reaches the validator whole.
    QTest::newRow("union and star") << "{*: a_1|b}"
                                    << R"({"*": "a_1|b"})";
    // Blanks are kept and end a word, and a lone bar becomes a word of its own.
    QTest::newRow("blanks split words") << "int | string"
                                        << R"("int" "|" "string")";
    // Empty text stays empty and does not become a pair of quotes; ruleText has the row that
    // refuses it as a rule.
    QTest::newRow("empty") << ""
                           << "";
}

// Compares the text itself, so blanks count too: the one after the colon in {type: object} has to
// survive.
void TestVTRYJsonValidator::relaxedNotation()
{
    QFETCH(QString, text);
    QFETCH(QString, json);
    QCOMPARE(QString::fromStdString(VTRYJson::RuleTextToJson(text.toStdString())), json);
}

void TestVTRYJsonValidator::validatorIsReusableAndClassesDoNotCarryOver()
{
    const VTRYJson::Validator validator;
    // Here num is defined inside the member p; the second rule names num without defining it.
    const Json::Value defines =
        ParseJsonOk(R"({"type":"object","optional":{"p":{"type":"int","class":"num"}}})");
    const Json::Value uses = ParseJsonOk(R"({"type":"num"})");
    QCOMPARE(validator.Validate(defines, ParseJsonOk(R"({"p":1})")), 0);
    QCOMPARE(validator.Validate(defines, ParseJsonOk(R"({"p":"x"})")), -1);
    // num was known during the two checks before this one, yet it is unknown here: classes last
    // for one call. The check after it shows that this failure leaves the validator usable.
    QCOMPARE(validator.Validate(uses, ParseJsonOk("1")), -1);
    QCOMPARE(validator.Validate(defines, ParseJsonOk(R"({"p":2})")), 0);
}

void TestVTRYJsonValidator::workerOwnAndGivenRules()
{
    // A worker checks its own rules (members, "*", a class) and rules handed to it from outside,
    // a given rule equal to one of its own members and one naming its class among them.
    const VTRYJson::Validator validator;
    // With one argument the worker checks a value against this rule; with two, the first argument
    // is the rule to use instead.
    const auto worker = validator.MakeWorker(ParseJsonOk(
        R"({"type":"object","class":"top","required":{"a":"int"},"optional":{"b":"string","*":"bool"}})"));
    // Ends the test here if no worker was made, before the pointer is used below.
    QVERIFY(worker);
    // One member for each way in: a by required, b by its optional rule, c by the star as bool.
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"a":1,"b":"x","c":true})")), 0);
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"a":"1"})")), -1);
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"a":1,"b":2})")), -1);
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"a":1,"c":"x"})")), -1);
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"type":"string"})"), ParseJsonOk(R"("x")")), 0);
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"type":"int"})"), ParseJsonOk(R"("x")")), -1);
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"type":"int"})"), ParseJsonOk("3")), 0);
    // The given rule does not define top; the name is found because the worker's own rule does.
    // The next line shows that the definition is really applied, since true is no int for a.
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"type":"top"})"), ParseJsonOk(R"({"a":2})")), 0);
    QCOMPARE(worker->Validate(ParseJsonOk(R"({"type":"top"})"), ParseJsonOk(R"({"a":true})")), -1);
}

// An array made with gaps (an element set past its end) has its missing elements checked as
// null, as reading them by index gives; the rules of the members the walk meets are each run.
void TestVTRYJsonValidator::gapsOfAnArrayAreNull_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("result");
    // The gap reads as null. object alone takes null, as the third row shows, but null has no id,
    // so the required member refuses it.
    QTest::newRow("object with a required member") << R"({"type":"object","required":{"id":"int"}})" << -1;
    QTest::newRow("int") << R"({"type":"int"})" << -1;
    QTest::newRow("object") << R"({"type":"object"})" << 0;
    QTest::newRow("all") << R"({"type":"all"})" << 0;
}

void TestVTRYJsonValidator::gapsOfAnArrayAreNull()
{
    QFETCH(QString, element);
    QFETCH(int, result);
    Json::Value rule(Json::objectValue);
    rule["type"] = "array";
    rule["element"] = ParseJsonOk(element);
    // Setting 0 and 2 gives a size of 3 with nothing stored at 1. Iterating over the stored
    // members would pass over the gap, and the first two rows would then return 0 instead of -1.
    Json::Value gapped(Json::arrayValue);
    gapped[0] = ParseJsonOk(R"({"id": 1})");
    gapped[2] = ParseJsonOk(R"({"id": 2})");
    // The plain int rule needs int members, so that the gap is the one thing it can refuse. The
    // test for "required" keeps out the first row, whose rule also contains "int" but expects
    // objects.
    if (element.contains("\"int\"") && !element.contains("required")) {
        gapped[0] = 1;
        gapped[2] = 2;
    }
    const VTRYJson::Validator validator;
    QCOMPARE(validator.Validate(rule, gapped), result);
    // The same array without its gap passes them all.
    Json::Value whole = gapped;
    // Filling index 1 must turn every row into 0, which proves that each -1 above came from the
    // gap and not from the other elements.
    whole[1] = whole[0];
    QCOMPARE(validator.Validate(rule, whole), 0);
}

void TestVTRYJsonValidator::fillTypeNormalisesCopy()
{
    const Json::Value rule = ParseJsonOk(R"({"type":"array","element":{"type":"object","required":{"a":"int"},
                                        "optional":{"*":"string"}},"other":"keep"})");
    // A copy taken beforehand, to show that FillType leaves its argument as it was and returns a
    // new value.
    const Json::Value before = rule;
    const Json::Value filled = VTRYJson::FillType(rule);
    QCOMPARE(rule, before);
    // The short form "int" becomes {"type":"int"} even below element and required, so the
    // expansion reaches nested rules.
    QCOMPARE(filled["element"]["required"]["a"], ParseJsonOk(R"({"type":"int"})"));
    QCOMPARE(filled["element"]["optional"]["*"], ParseJsonOk(R"({"type":"string"})"));
    // other is no place for a rule, so its string stays a string; expanding it would give
    // {"type":"keep"}.
    QCOMPARE(filled["other"], Json::Value("keep"));
    QCOMPARE(VTRYJson::FillType(Json::Value("bool")), ParseJsonOk(R"({"type":"bool"})"));
}

void TestVTRYJsonValidator::extractClassMapLaterDefinitionWins()
{
    // "b" is walked after "a", and the enclosing object after both.
    const Json::Value rule = VTRYJson::FillType(ParseJsonOk(R"({"type":"object","class":"top","required":{
        "a":{"type":"int","class":"c"},"b":{"type":"string","class":"c"}}})"));
    std::map<std::string, Json::Value> classes;
    VTRYJson::ExtractClassMap(rule, classes);
    // Three rules carry a class but two share the name c, so the map has two entries, and c holds
    // the string rule from b.
    QCOMPARE(classes.size(), size_t(2));
    QCOMPARE(classes["c"]["type"].asString(), std::string("string"));
    QCOMPARE(classes["top"], rule);
}

// Rule text, value, a line that must be logged (empty: none), a text that must not be logged.
void TestVTRYJsonValidator::failureLines_data()
{
    // There is no result column: some rows pass and some fail, and the journal is what counts.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("notLogged");
    QTest::newRow("missing required") << "{type: object, required: {a: int}}"
                                      << R"({"b":"x"})"
                                      << "Missing required member: a"
                                      << "";
    // A failing required member has to leave a line tagged debug, a failing star member in the
    // next row one tagged error.
    QTest::newRow("required fails") << "{type: object, required: {a: int}}"
                                    << R"({"a":"x"})"
                                    << "[jsonvalidate/debug] "
                                    << "";
    QTest::newRow("star member fails at error") << "{type: object, optional: {a: string, *: int}}"
                                                << R"({"a":"s","b":"x"})"
                                                << "[jsonvalidate/error] "
                                                << "";
    // The index counts from 0: "x" is the third element and is reported as 2. The ending "th" is
    // fixed text.
    QTest::newRow("element index") << "{type: array, element: int}"
                                   << R"([1,2,"x"])"
                                   << "Failed to validate 2th member"
                                   << "";
    // A rule without a type is reported as a class with an empty name, hence nothing after the
    // colon.
    QTest::newRow("empty class name") << R"({required: {}})"
                                      << "{}"
                                      << "Rule contained unknown class: "
                                      << "";
    // int takes 1 before the empty name behind the bar is looked up, so no unknown class is
    // logged. In the next row int fails and the empty name is reported.
    QTest::newRow("trailing bar int logs nothing") << "int|"
                                                   << "1"
                                                   << ""
                                                   << "unknown class";
    QTest::newRow("trailing bar string logs empty class") << "int|"
                                                          << R"("s")"
                                                          << "Rule contained unknown class: "
                                                          << "";
    // The value is refused because a is missing, and the whole value is logged. The password must
    // appear as ***, or any failed check could write it to the journal.
    QTest::newRow("failed value is redacted") << "{type: object, required: {a: int}}"
                                              << R"({"password":"hunter2"})"
                                              << R"(Failed to validate: {"password":"***"})"
                                              << "hunter2";
    QTest::newRow("rule that does not parse") << "{type: int | string}"
                                              << "1"
                                              << "Failed to parse rule: "
                                              << "";
    QTest::newRow("invalid rule") << "{type: object, required: {a: {type: int, class: {x: int}}}}"
                                  << "{}"
                                  << "Failed to validate rule"
                                  << "";
}

void TestVTRYJsonValidator::failureLines()
{
    QFETCH(QString, rule);
    QFETCH(QString, value);
    QFETCH(QString, logged);
    QFETCH(QString, notLogged);
    // Has to exist before the call below, or the lines it logs would be missed.
    JournalCapture journal;
    VTRYJson::Validate(rule.toStdString(), ParseJsonOk(value));
    if (!logged.isEmpty())
        QVERIFY2(journal.Contains(logged), qPrintable(journal.Lines().join('\n')));
    if (!notLogged.isEmpty())
        QVERIFY2(!journal.Contains(notLogged), qPrintable(journal.Lines().join('\n')));
}

// These tests need no window system, so this main makes a QCoreApplication.
QTEST_GUILESS_MAIN(TestVTRYJsonValidator)
#include "tst_VTRYJsonValidator.moc"
