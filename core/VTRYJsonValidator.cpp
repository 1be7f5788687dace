// The JSON validation rule language: normalisation, class extraction, the workers that check
// a value against one rule, and the rule for rules.

#include <algorithm>
#include <cstring>
#include <memory>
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

using Pair = std::pair<const void *, const Json::Value *>;

struct PairHash
{
    size_t operator()(const Pair &pair) const
    {
        const std::hash<const void *> hash;
        return hash(pair.first) * 31u ^ hash(pair.second);
    }
};

// A reference to an entry stays valid while the map grows.
using PairMemo = std::unordered_map<Pair, PairState, PairHash>;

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

// One rule compiled: the alternatives of its type, then what its array and object alternatives
// check. Member lists are sorted by name as the library orders an object's members (bytes
// compared, the shorter first on a tie: std::string's order).
struct ValidateWorker::Node
{
    enum class Kind
    {
        Test,    // a built-in scalar type: its test alone
        Array,   // "array": its test, then the elements
        Object,  // "object": its test, then the members
        All,     // "all": anything
        Class,   // a class: its definition's node
        Unknown, // a class that is not defined: never passes
    };
    struct Alternative
    {
        Kind kind;
        KindTest test;
        const Node *target;  // the class's node
        std::string name;    // the unknown class's name, for the journal
    };
    struct Member
    {
        std::string name;
        const Node *node;
    };

    std::vector<Alternative> alternatives;
    // A rule that is no object (after normalisation) has no type: it never passes.
    bool typeless = false;
    std::string typeText;
    const Node *element = nullptr;
    std::vector<Member> required;
    bool hasOptional = false;
    std::vector<Member> optional;
    const Node *star = nullptr;
    // Checked once per value in a validation: a union or a class in the type.
    bool remembered = false;
};

// The nodes of the rules compiled, each rule's found by its address.
struct ValidateWorker::Compiled
{
    std::vector<std::unique_ptr<Node>> nodes;
    std::unordered_map<const Json::Value *, const Node *> byRule;
};

// One validation: the pairs already checked, made only when a remembered rule is met.
class ValidateWorker::Run
{
public:
    int Check(const Node *node, const Json::Value &value)
    {
        using VTRYJsonValidatorFile::PairState;
        if (node->typeless)
            return -1;
        if (!node->remembered)
            return Alternatives(node, value);
        if (!m_memo)
            m_memo.reset(new VTRYJsonValidatorFile::PairMemo);
        const auto entry = m_memo->emplace(VTRYJsonValidatorFile::Pair(node, &value), PairState::InProgress);
        PairState &state = entry.first->second;
        if (!entry.second) {
            if (state == PairState::InProgress) {
                // The same rule entered again for the same value: a class typed by itself,
                // directly or through other classes, which could only recurse without end.
                VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Rule class is typed by itself: %s",
                         node->typeText.c_str());
                return -1;
            }
            return state == PairState::Passed ? 0 : -1;
        }
        const int result = Alternatives(node, value);
        state = result == 0 ? PairState::Passed : PairState::Failed;
        return result;
    }

private:
    int Alternatives(const Node *node, const Json::Value &value)
    {
        for (const Node::Alternative &alternative : node->alternatives) {
            switch (alternative.kind) {
                case Node::Kind::All:
                    return 0;
                case Node::Kind::Test:
                    if (alternative.test(value))
                        return 0;
                    break;
                case Node::Kind::Array:
                    if (alternative.test(value) && CheckArray(node, value) == 0)
                        return 0;
                    break;
                case Node::Kind::Object:
                    if (alternative.test(value) && CheckObject(node, value) == 0)
                        return 0;
                    break;
                case Node::Kind::Class:
                    if (Check(alternative.target, value) == 0)
                        return 0;
                    break;
                case Node::Kind::Unknown:
                    VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Rule contained unknown class: %s",
                             alternative.name.c_str());
                    break;
            }
        }
        return -1;
    }

    int CheckArray(const Node *node, const Json::Value &value)
    {
        if (!node->element || !value.isArray())
            return 0;
        // In index order, without a look-up per element. An array made with gaps (elements set
        // past its end) lacks the elements between: each of them is checked as null, as reading
        // it by index gives.
        static const Json::Value missing;
        Json::ArrayIndex index = 0;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const Json::ArrayIndex at = it.index();
            for (; index <= at; ++index) {
                if (Check(node->element, index == at ? *it : missing) != 0) {
                    VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to validate %dth member",
                             static_cast<int>(index));
                    return -1;
                }
            }
        }
        return 0;
    }

    // Compares a member name with a rule's, in the library's order of members.
    static int Compare(const char *name, size_t length, const std::string &other)
    {
        const size_t common = std::min(length, other.size());
        const int byBytes = common ? std::memcmp(name, other.data(), common) : 0;
        if (byBytes != 0)
            return byBytes;
        return length < other.size() ? -1 : (length > other.size() ? 1 : 0);
    }

    // One walk of the value's members (in name order) beside the sorted required and optional
    // lists: a required member missing fails, each member present is checked by its rule.
    int CheckObject(const Node *node, const Json::Value &value)
    {
        const std::vector<Node::Member> &required = node->required;
        if (!value.isObject()) {
            // Null passes the object test: it has no member, so it passes only without required
            // members.
            if (required.empty())
                return 0;
            VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG, "Missing required member: %s",
                     required.front().name.c_str());
            return -1;
        }
        const std::vector<Node::Member> &optional = node->optional;
        const bool checksOthers = node->hasOptional;
        size_t nextRequired = 0;
        size_t nextOptional = 0;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const char *nameEnd = nullptr;
            const char *name = it.memberName(&nameEnd);
            const size_t length = static_cast<size_t>(nameEnd - name);
            int order = 1;
            while (nextRequired < required.size() &&
                   (order = Compare(name, length, required[nextRequired].name)) > 0) {
                VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG, "Missing required member: %s",
                         required[nextRequired].name.c_str());
                return -1;
            }
            if (nextRequired < required.size() && order == 0) {
                if (Check(required[nextRequired].node, *it) != 0) {
                    VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG, "Failed to validate member: %s",
                             required[nextRequired].name.c_str());
                    return -1;
                }
                ++nextRequired;
                continue;
            }
            if (!checksOthers)
                continue;
            order = 1;
            while (nextOptional < optional.size() && (order = Compare(name, length, optional[nextOptional].name)) > 0)
                ++nextOptional;
            const Node *rule = nextOptional < optional.size() && order == 0 ? optional[nextOptional].node : node->star;
            if (rule && Check(rule, *it) != 0) {
                VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to validate member: %s",
                         std::string(name, length).c_str());
                return -1;
            }
        }
        if (nextRequired < required.size()) {
            VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG, "Missing required member: %s",
                     required[nextRequired].name.c_str());
            return -1;
        }
        return 0;
    }

    std::unique_ptr<VTRYJsonValidatorFile::PairMemo> m_memo;
};

ValidateWorker::ValidateWorker(const Json::Value &rule, const BuiltInTypeMap &builtIns)
    : m_rule(FillType(rule)), m_builtIns(builtIns)
{
    ExtractClassMap(m_rule, m_classes);
    m_compiled = std::make_unique<Compiled>();
    m_root = Compile(m_rule, *m_compiled);
}

ValidateWorker::~ValidateWorker() = default;

const ValidateWorker::Node *ValidateWorker::Compile(const Json::Value &rule, Compiled &into) const
{
    const auto done = into.byRule.find(&rule);
    if (done != into.byRule.end())
        return done->second;
    into.nodes.push_back(std::make_unique<Node>());
    Node *node = into.nodes.back().get();
    // Entered before its parts: a class that names itself finds its node.
    into.byRule.emplace(&rule, node);
    if (!rule.isObject()) {
        node->typeless = true;
        return node;
    }
    node->typeText = VTRYJsonValidatorFile::TypeOf(rule);
    bool hasClass = false;
    for (const std::string &name : String2StrVector(node->typeText, "|")) {
        Node::Alternative alternative{Node::Kind::Unknown, nullptr, nullptr, name};
        const auto builtIn = m_builtIns.find(name);
        if (name == "all") {
            alternative.kind = Node::Kind::All;
        } else if (builtIn != m_builtIns.end()) {
            alternative.test = builtIn->second;
            alternative.kind = name == "array" ? Node::Kind::Array
                                               : (name == "object" ? Node::Kind::Object : Node::Kind::Test);
        } else {
            const auto definition = m_classes.find(name);
            if (definition != m_classes.end()) {
                alternative.kind = Node::Kind::Class;
                hasClass = true;
            }
        }
        node->alternatives.push_back(alternative);
    }
    // A union whose alternatives are scalar tests alone checks each value once whatever it is: it
    // needs no memory of pairs (a record's "string|int|uint" id made one per record).
    bool recurses = false;
    for (const Node::Alternative &alternative : node->alternatives)
        recurses = recurses || alternative.kind == Node::Kind::Array || alternative.kind == Node::Kind::Object;
    node->remembered = hasClass || (recurses && node->alternatives.size() > 1);
    // The classes' nodes, once this node is whole enough to be named by them.
    for (Node::Alternative &alternative : node->alternatives) {
        if (alternative.kind == Node::Kind::Class)
            alternative.target = Compile(m_classes.find(alternative.name)->second, into);
    }
    if (const Json::Value *element = FindMember(rule, "element"))
        node->element = Compile(*element, into);
    if (const Json::Value *required = FindMember(rule, "required")) {
        if (required->isObject()) {
            for (auto it = required->begin(); it != required->end(); ++it)
                node->required.push_back({it.name(), Compile(*it, into)});
        }
    }
    if (const Json::Value *optional = FindMember(rule, "optional")) {
        node->hasOptional = true;
        if (optional->isObject()) {
            for (auto it = optional->begin(); it != optional->end(); ++it)
                node->optional.push_back({it.name(), Compile(*it, into)});
            const Json::Value *star = FindMember(*optional, "*");
            if (star && !star->isNull())
                node->star = Compile(*star, into);
        }
    }
    const auto byName = [](const Node::Member &a, const Node::Member &b) { return a.name < b.name; };
    std::sort(node->required.begin(), node->required.end(), byName);
    std::sort(node->optional.begin(), node->optional.end(), byName);
    return node;
}

int ValidateWorker::Validate(const Json::Value &rule, const Json::Value &value) const
{
    Compiled compiled;
    Run run;
    return run.Check(Compile(rule, compiled), value);
}

int ValidateWorker::Validate(const Json::Value &value) const
{
    Run run;
    if (run.Check(m_root, value) == 0)
        return 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG3)) {
        // The value may carry credentials; the journal gets it redacted.
        const std::string text = WriteRedacted(value);
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_DEBUG3, "Failed to validate: %s", text.c_str());
    }
    return -1;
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
