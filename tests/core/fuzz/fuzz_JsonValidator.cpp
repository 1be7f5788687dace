// The JSON rule validator on arbitrary input: the first line is a rule (in the relaxed text
// notation, and as JSON), the rest a document; the document is also checked against rules of
// the client and against itself as a rule. Besides memory errors the run's per-input timeout
// catches a validation whose work grows faster than its input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

namespace {

// Rules of the shape the client uses: unions, classes, recursion.
const char *const kClientRules[] = {
    "{type: object, required: {error: {type: object, required: {code: int}}}}",
    ("{type: object, required: {data: {type: array, element: {type: object, required: {id: string|int|uint}, "
     "optional: {*: all}}}, total: int}}"),
    "{type: object, optional: {child: {type: object, class: node, optional: {next: node|int|array}}}}",
    "{type: array|object, class: any, element: any, optional: {*: any|string|number|bool}}",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input = FuzzSupport::Text(data, size);
    const size_t newline = input.find('\n');
    const std::string ruleText = newline == std::string::npos ? input : input.substr(0, newline);
    const std::string documentText = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    Json::Value document;
    if (VTRYJson::Parse(documentText, document) != 0)
        document = Json::Value(documentText);
    const int byText = VTRYJson::Validate(ruleText, document);
    FuzzSupport::Require(byText == 0 || byText == -1);

    // The same rule as a JSON value gives the same answer.
    Json::Value rule;
    if (VTRYJson::Parse(VTRYJson::RuleTextToJson(ruleText), rule) == 0)
        FuzzSupport::Require(VTRYJson::Validate(rule, document) == byText);

    const VTRYJson::Validator validator;
    for (const char *clientRule : kClientRules) {
        const int result = VTRYJson::Validate(clientRule, document);
        FuzzSupport::Require(result == 0 || result == -1);
    }
    // The document as a rule, checked against the rule text as a value.
    validator.Validate(document, Json::Value(ruleText));
    validator.Validate(document, document);

    const std::string redacted = VTRYJson::WriteRedacted(document);
    Json::Value back;
    FuzzSupport::Require(VTRYJson::Parse(redacted, back) == 0);
    return 0;
}
