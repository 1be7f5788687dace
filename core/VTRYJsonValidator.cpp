// The JSON validation rule language: normalisation, class extraction, the workers that check
// a value against one rule, and the rule for rules.

#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CommonUtils.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"

namespace VTRYJsonValidatorFile {

bool IsInt(const Json::Value &v)
{
    return v.type() == Json::intValue;
}
bool IsUInt(const Json::Value &v)
{
    return v.type() == Json::uintValue;
}
bool IsBool(const Json::Value &v)
{
    return v.type() == Json::booleanValue;
}
bool IsNumber(const Json::Value &v)
{
    const Json::ValueType t = v.type();
    return t == Json::intValue || t == Json::uintValue || t == Json::realValue || t == Json::booleanValue;
}
bool IsString(const Json::Value &v)
{
    return v.type() == Json::stringValue;
}
bool IsArrayOrNull(const Json::Value &v)
{
    return v.type() == Json::arrayValue || v.type() == Json::nullValue;
}
bool IsObjectOrNull(const Json::Value &v)
{
    return v.type() == Json::objectValue || v.type() == Json::nullValue;
}

// What one validation already knows about a (rule, value) pair. Each pair is checked once per
// validation: a union whose alternatives lead to the same rules for the same values (a class
// named twice, "object|object", classes with the same members) would otherwise check them
// again for every alternative, and the work would grow exponentially with the nesting.
enum class PairState
{
    InProgress,
    Passed,
    Failed
};

struct PairHash
{
    size_t operator()(const std::pair<const Json::Value *, const Json::Value *> &pair) const
    {
        const std::hash<const void *> hash;
        return hash(pair.first) * 31u ^ hash(pair.second);
    }
};

using PairMemo = std::unordered_map<std::pair<const Json::Value *, const Json::Value *>, PairState, PairHash>;

// The memo of the validation running on this thread, and the worker it belongs to.
struct MemoFrame
{
    const void *worker = nullptr;
    PairMemo *memo = nullptr;
};
thread_local MemoFrame t_memo;

// Installs a fresh memo for the outermost call of a worker on this thread; nested calls of the
// same worker share it. The values and rules must not change while it is installed (they do
// not: validation only reads them).
class MemoScope
{
public:
    explicit MemoScope(const void *worker)
    {
        if (t_memo.worker == worker && t_memo.memo)
            return;
        m_saved = t_memo;
        m_owner = true;
        t_memo.worker = worker;
        t_memo.memo = &m_memo;
    }
    ~MemoScope()
    {
        if (m_owner)
            t_memo = m_saved;
    }
    MemoScope(const MemoScope &) = delete;
    MemoScope &operator=(const MemoScope &) = delete;
    PairMemo &Memo() { return *t_memo.memo; }

private:
    PairMemo m_memo;
    MemoFrame m_saved;
    bool m_owner = false;
};

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '|' || c == '*';
}

// {type: object, optional: {*: rule}}
Json::Value MembersAreRules()
{
    Json::Value rule(Json::objectValue);
    rule["type"] = "object";
    rule["optional"]["*"] = "rule";
    return rule;
}

// {type: string|object, class: rule, optional: {type: string, class: string, element: rule,
//  required: {type: object, optional: {*: rule}}, optional: {type: object, optional: {*: rule}}}}
Json::Value BuildRuleForRules()
{
    Json::Value rule(Json::objectValue);
    rule["type"] = "string|object";
    rule["class"] = "rule";
    Json::Value &optional = rule["optional"];
    optional["type"] = "string";
    optional["class"] = "string";
    optional["element"] = "rule";
    optional["required"] = MembersAreRules();
    optional["optional"] = MembersAreRules();
    return rule;
}

// The "type" of a normalised rule as text; anything but a string counts as missing.
std::string TypeOf(const Json::Value &rule)
{
    if (!rule.isObject())
        return std::string();
    static constexpr char kType[] = "type";
    const Json::Value *type = rule.find(kType, kType + sizeof kType - 1);
    if (!type || !type->isString())
        return std::string();
    return type->asString();
}

using ScalarTest = bool (*)(const Json::Value &);

// The test of a rule whose type is one built-in scalar type ("int", "bool", "string" ...);
// null for anything else (unions, objects, arrays, classes, "all", a missing type).
ScalarTest ScalarTestOf(const Json::Value &rule, const VTRYJson::BuiltInTypeMap &builtIns)
{
    if (!rule.isObject())
        return nullptr;
    static constexpr char kType[] = "type";
    const Json::Value *type = rule.find(kType, kType + sizeof kType - 1);
    const char *begin = nullptr;
    const char *end = nullptr;
    if (!type || !type->isString() || !type->getString(&begin, &end) || begin == end)
        return nullptr;
    const std::string name(begin, end);
    if (name == "array" || name == "object" || name.find('|') != std::string::npos)
        return nullptr;
    const auto found = builtIns.find(name);
    return found == builtIns.end() ? nullptr : found->second;
}

}  // namespace VTRYJsonValidatorFile

namespace VTRYJson {

Json::Value FillType(Json::Value rule)
{
    if (rule.isString()) {
        Json::Value object(Json::objectValue);
        object["type"] = rule;
        return object;
    }
    if (!rule.isObject())
        return rule;
    if (rule.isMember("element"))
        rule["element"] = FillType(rule["element"]);
    for (const char *group : {"required", "optional"}) {
        if (!rule.isMember(group))
            continue;
        Json::Value &members = rule[group];
        if (!members.isObject())
            continue;
        for (const std::string &name : members.getMemberNames())
            members[name] = FillType(members[name]);
    }
    return rule;
}

void ExtractClassMap(const Json::Value &rule, std::map<std::string, Json::Value> &classes)
{
    if (!rule.isObject())
        return;
    std::string className;
    for (const std::string &name : rule.getMemberNames()) {
        const Json::Value &member = rule[name];
        if (member.isObject()) {
            ExtractClassMap(member, classes);
        } else if (name == "class") {
            className = ToText(member);
        }
    }
    if (!className.empty())
        classes[className] = rule;
}

// ---- ValidateWorker ----------------------------------------------------------------------

ValidateWorker::ValidateWorker(const Json::Value &rule, const BuiltInTypeMap &builtIns)
    : m_rule(FillType(rule)), m_builtIns(builtIns)
{
    ExtractClassMap(m_rule, m_classes);
    // Every rule a validation can reach: the rule, its elements and members, the classes.
    KeepScalarTests(m_rule);
    for (const auto &definition : m_classes)
        KeepScalarTests(definition.second);
}

void ValidateWorker::KeepScalarTests(const Json::Value &rule)
{
    if (!rule.isObject() || m_scalarTests.count(&rule))
        return;
    m_scalarTests.emplace(&rule, VTRYJsonValidatorFile::ScalarTestOf(rule, m_builtIns));
    if (const Json::Value *element = FindMember(rule, "element"))
        KeepScalarTests(*element);
    for (const char *group : {"required", "optional"}) {
        const Json::Value *members = FindMember(rule, group);
        if (!members || !members->isObject())
            continue;
        for (auto it = members->begin(); it != members->end(); ++it)
            KeepScalarTests(*it);
    }
}

KindTest ValidateWorker::ScalarTest(const Json::Value &rule, bool &found) const
{
    const auto kept = m_scalarTests.find(&rule);
    found = kept != m_scalarTests.end();
    return found ? kept->second : nullptr;
}

int ValidateWorker::Validate(const Json::Value &value) const
{
    if (Validate(m_rule, value) == 0)
        return 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG3)) {
        // The value may carry credentials; the journal gets it redacted.
        const std::string text = WriteRedacted(value);
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG3, "Failed to validate: %s", text.c_str());
    }
    return -1;
}

int ValidateWorker::Validate(const Json::Value &rule, const Json::Value &value) const
{
    using VTRYJsonValidatorFile::PairState;
    // A rule of one scalar type (most members of most rules) is its type's test: it cannot
    // recurse, so it needs neither the memo nor the split of a type union.
    bool kept = false;
    VTRYJsonValidatorFile::ScalarTest test = ScalarTest(rule, kept);
    if (!kept)
        test = VTRYJsonValidatorFile::ScalarTestOf(rule, m_builtIns);
    if (test)
        return test(value) ? 0 : -1;
    VTRYJsonValidatorFile::MemoScope scope(this);
    const auto entry = scope.Memo().emplace(std::make_pair(&rule, &value), PairState::InProgress);
    // A reference stays valid while the map grows; an iterator would not.
    PairState &state = entry.first->second;
    if (!entry.second) {
        if (state == PairState::InProgress) {
            // The same rule entered again for the same value: a class typed by itself, directly
            // or through other classes, which could only recurse without end.
            VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Rule class is typed by itself: %s",
                     VTRYJsonValidatorFile::TypeOf(rule).c_str());
            return -1;
        }
        return state == PairState::Passed ? 0 : -1;
    }
    int result = -1;
    for (const std::string &name : String2StrVector(VTRYJsonValidatorFile::TypeOf(rule), "|")) {
        if (name == "all") {
            result = 0;
            break;
        }
        if (m_builtIns.count(name)) {
            if (ValidateBuildInType(name, rule, value) == 0) {
                result = 0;
                break;
            }
        } else if (ValidateClass(name, rule, value) == 0) {
            result = 0;
            break;
        }
    }
    state = result == 0 ? PairState::Passed : PairState::Failed;
    return result;
}

int ValidateWorker::ValidateBuildInType(const std::string &name, const Json::Value &rule,
                                        const Json::Value &value) const
{
    const auto found = m_builtIns.find(name);
    if (found == m_builtIns.end() || !found->second(value))
        return -1;
    if (name == "array")
        return ValidateArray(rule, value);
    if (name == "object")
        return ValidateObject(rule, value);
    return 0;
}

int ValidateWorker::ValidateClass(const std::string &name, const Json::Value &rule,
                                  const Json::Value &value) const
{
    const auto found = m_classes.find(name);
    if (found == m_classes.end()) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Rule contained unknown class: %s", name.c_str());
        return -1;
    }
    return Validate(found->second, value);
}

int ValidateWorker::ValidateObject(const Json::Value &rule, const Json::Value &value) const
{
    const Json::Value *optional = FindMember(rule, "optional");
    // The required names matter only to skip them among the optional ones.
    const bool keepNames = optional && value.isObject();
    std::set<std::string> requiredNames;
    const Json::Value *required = FindMember(rule, "required");
    if (required && required->isObject()) {
        // Member order, as getMemberNames gives it, without copying the names.
        for (auto it = required->begin(); it != required->end(); ++it) {
            const char *nameEnd = nullptr;
            const char *name = it.memberName(&nameEnd);
            const Json::Value *member =
                value.type() == Json::objectValue ? value.find(name, nameEnd) : nullptr;
            if (!member) {
                VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG, "Missing required member: %s", name);
                return -1;
            }
            if (Validate(*it, *member) != 0) {
                VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG, "Failed to validate member: %s", name);
                return -1;
            }
            if (keepNames)
                requiredNames.insert(std::string(name, nameEnd));
        }
    }
    if (!optional)
        return 0;
    if (!value.isObject())
        return 0;
    const Json::Value *star = FindMember(*optional, "*");
    if (star && star->isNull())
        star = nullptr;
    for (const std::string &name : value.getMemberNames()) {
        if (requiredNames.count(name))
            continue;
        const Json::Value *memberRule = FindMember(*optional, name.c_str());
        if (!memberRule)
            memberRule = star;
        if (!memberRule)
            continue;
        if (Validate(*memberRule, value[name]) != 0) {
            VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to validate member: %s", name.c_str());
            return -1;
        }
    }
    return 0;
}

int ValidateWorker::ValidateArray(const Json::Value &rule, const Json::Value &value) const
{
    const Json::Value *element = FindMember(rule, "element");
    if (!element)
        return 0;
    if (!value.isArray())
        return 0;
    for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        if (Validate(*element, value[i]) != 0) {
            VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to validate %dth member",
                     static_cast<int>(i));
            return -1;
        }
    }
    return 0;
}

// ---- Validator -------------------------------------------------------------------------

Validator::Validator()
{
    m_builtIns["int"] = &VTRYJsonValidatorFile::IsInt;
    m_builtIns["uint"] = &VTRYJsonValidatorFile::IsUInt;
    m_builtIns["bool"] = &VTRYJsonValidatorFile::IsBool;
    m_builtIns["number"] = &VTRYJsonValidatorFile::IsNumber;
    m_builtIns["string"] = &VTRYJsonValidatorFile::IsString;
    m_builtIns["array"] = &VTRYJsonValidatorFile::IsArrayOrNull;
    m_builtIns["object"] = &VTRYJsonValidatorFile::IsObjectOrNull;
    // The rule for rules never changes: its worker is built once and reused by every call.
    m_ruleChecker =
        std::make_shared<const ValidateWorker>(VTRYJsonValidatorFile::BuildRuleForRules(), m_builtIns);
}

int Validator::Validate(const Json::Value &rule, const Json::Value &value) const
{
    if (m_ruleChecker->Validate(rule) != 0) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to validate rule");
        return -1;
    }
    const ValidateWorker worker(rule, m_builtIns);
    return worker.Validate(value);
}

std::shared_ptr<const ValidateWorker> Validator::MakeWorker(const Json::Value &rule) const
{
    if (m_ruleChecker->Validate(rule) != 0) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to validate rule");
        return nullptr;
    }
    return std::make_shared<const ValidateWorker>(rule, m_builtIns);
}

std::string RuleTextToJson(const std::string &ruleText)
{
    std::string out;
    out.reserve(ruleText.size() * 2);
    bool inWord = false;
    for (char c : ruleText) {
        const bool word = VTRYJsonValidatorFile::IsWordChar(c);
        if (word != inWord) {
            out.push_back('"');
            inWord = word;
        }
        out.push_back(c);
    }
    if (inWord)
        out.push_back('"');
    return out;
}

int Validate(const std::string &ruleText, const Json::Value &value)
{
    const std::string json = RuleTextToJson(ruleText);
    Json::Value rule;
    if (Parse(json, rule, false) != 0) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to parse rule: %s", json.c_str());
        return -1;
    }
    return Validate(rule, value);
}

int Validate(const char *ruleText, const Json::Value &value)
{
    return Validate(std::string(ruleText ? ruleText : ""), value);
}

int Validate(const Json::Value &rule, const Json::Value &value)
{
    const Validator validator;
    return validator.Validate(rule, value);
}

}  // namespace VTRYJson
