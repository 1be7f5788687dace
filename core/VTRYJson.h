#pragma once
// The program's one way to turn text into a JSON value and back, to read one member of an
// object with a kind check and a default, to merge objects, to order JSON lists by a member,
// and to check a value against a rule of the JSON validation rule language.
//
// Value kinds (what every function here reasons about): an integer literal that is negative
// (down to -9223372036854775808) or lies between 0 and 2147483647 is read as a signed integer
// (Json::intValue), one from 2147483648 to 18446744073709551615 as an unsigned integer
// (Json::uintValue), any other number as a real. Parse guarantees these kinds whatever the
// JSON library's own choice would be.

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace VTRYJson {

// The most values (objects, arrays, strings, numbers, literals; members and elements at any
// depth) one text may hold. The library's parsed form costs 100 to 150 bytes a value, some 50
// times the text of a list of small numbers: this bounds what any parse may cost at about
// 300 MB. A text holding more is refused before anything is built. The largest documents the
// client reads (camera lists of a large central-management host) hold well under a tenth of it.
constexpr size_t kMaxValues = 2000000;

// The number of values the text holds, counted up to `stopAfter` (a count above it stops the
// count), without building anything; comments are skipped as the reader skips them. Exact for
// well-formed text.
size_t CountValues(const char *begin, const char *end, size_t stopAfter = kMaxValues);

// The most bytes of one text member the typed text reader (JsonIn with a text default) gives:
// every name, description, address or path a server stores is far shorter. A longer text (a
// broken or hostile server's 30 MB name) is cut to its first kMaxTextBytes bytes, never
// inside a character, so that no copy made of it afterwards (texts, items, layouts) costs
// more. A member that carries more (a picture, a file) is read with JsonInWhole and a bound
// of its own.
constexpr size_t kMaxTextBytes = 64 * 1024;

// The most elements ParseBounded keeps of one array: the most records any list of the client
// keeps and shows (twice the 10,000 rows every list must stay quick with).
constexpr size_t kMaxListElements = 20000;

// The first bytes of [begin, end), at most maxBytes of them, never ending inside a UTF-8
// sequence (a text that is no UTF-8 is cut at maxBytes at worst three bytes earlier).
std::string Utf8Prefix(const char *begin, const char *end, size_t maxBytes);
// The same of a string value, read in place (never copied whole): empty for any other value.
std::string Utf8Prefix(const Json::Value &text, size_t maxBytes);

// Parses text in the permissive mode ("//" and block comments allowed, any value at the top).
// Returns 0 on success, -1 on failure (logged with the reader's list of errors); on failure
// the contents of out are unspecified. A text of more than kMaxValues values is a failure.
int Parse(const std::string &text, Json::Value &out, bool collectComments = false);

// Parses a reply from outside the program (a server's, a camera's) as Parse does (0 on
// success, -1 on failure, -2 for a text of more than kMaxValues values), with every
// array, at any depth, keeping at most maxElements (1 or more) elements: the later elements
// of a longer one are skipped while reading, never built, so a reply of 990,000 records costs
// what one of the kept records costs. The values of the whole text are counted against
// kMaxValues as in Parse. *longestCut, when given, takes the number of elements the longest
// array that was cut held in the text (0 when none was cut), for a note that the server sent
// more than is shown.
// One list of the text kept shorter than every list: the array that is member `inner` of the
// root object's member `outer` (a reply's records, which its reader keeps at most so many of)
// keeps at most maxElements elements; its later elements are skipped like those of any cut list.
// held takes how many elements it held in the text when it was cut (0 otherwise); its cut is
// not the longestCut of the other lists. A text the quick road declines is read with every list
// at the common bound and held stays 0.
struct ListBound
{
    const char *outer = nullptr;
    const char *inner = nullptr;
    size_t maxElements = 0;
    size_t held = 0;
};
int ParseBounded(const std::string &text, Json::Value &out, size_t maxElements = kMaxListElements,
                 size_t *longestCut = nullptr, ListBound *list = nullptr);
// The same for the text [begin, end), read where it is (a reply's body of megabytes, not copied
// first).
int ParseBounded(const char *begin, const char *end, Json::Value &out, size_t maxElements = kMaxListElements,
                 size_t *longestCut = nullptr, ListBound *list = nullptr);

// Parses [begin, end) with a reader of the builder's settings (for readers that need settings
// of their own, such as stopping after the first complete value). Returns 0 on success, -1 on
// failure, with the reader's errors in `errors` when given. Nesting beyond the reader's stack
// limit, which the library reports by throwing, is a failure like any other, and so is a text
// of more than kMaxValues values.
int ParseWith(const Json::CharReaderBuilder &builder, const char *begin, const char *end, Json::Value &out,
              std::string *errors = nullptr);

// Compact: one line, no blanks between tokens, no final line break. Not compact: one member
// per line, three blanks of indent per level and a final line break.
std::string Write(const Json::Value &value, bool compact = true);

// Compact text of the value in which the value of every member, at any depth, whose name
// contains password, passwd, pwd, token, sid, sessionid, cookie, secret, key, deviceid,
// device_id, otp_code, otpcode, dual_auth, didcode, pinnumber or a door card's card_raw,
// card_num or facility_code (also without the "_"), ends with pass ("camPass",
// "defPass"), or is "did" or "pin" (in any letter case), is the string "***". Use
// it whenever a whole value goes to the journal. The names are compared as parsed, with their
// escapes decoded. Within the other strings, the password of a URL is hidden
// (RedactUrlPasswords), so are the values of its query parameters with such names
// ("?token=..."), and a string that holds a JSON object or array is redacted as that value. A
// camera address ("host", "ip", "camIP") holding "client id,client secret" keeps its id only.
std::string WriteRedacted(const Json::Value &value);

// The text with the password of every URL in it ("scheme://user:password@host...") replaced
// by "***"; the rest unchanged.
std::string RedactUrlPasswords(const std::string &text);

// The member of an object, or null when the value is no object or lacks it (one lookup; no
// member is ever added).
const Json::Value *FindMember(const Json::Value &object, const char *key);
// The same as a value: a null value stands for a missing member.
const Json::Value &MemberOrNull(const Json::Value &object, const char *key);

// True when a member of this name would be replaced by WriteRedacted.
bool IsSecretMemberName(const std::string &name);

// Text form of a value, used where a value is shown or keyed as text: a string unchanged,
// integers in decimal, a real with up to six significant digits, "true"/"false", null as
// the empty text. Arrays and objects have no text form and give the empty text.
std::string ToText(const Json::Value &value);

// Merges the members of source (an object, or null for nothing) into target, one level deep:
// with overwrite every member of source is copied over, without it only the members that the
// target lacks. A member that is itself an object is replaced whole.
Json::Value Apply(Json::Value &&target, const Json::Value &source, bool overwrite);
Json::Value Apply(const Json::Value &target, const Json::Value &source, bool overwrite);
void ApplyTo(Json::Value &target, const Json::Value &source, bool overwrite);

// Orders JSON objects by one member, for stable sorts: ascending gives a[name] < b[name],
// descending a[name] > b[name]. Kinds order as null, signed, unsigned, real, string, boolean,
// array, object; a missing member counts as null.
class Compare
{
public:
    explicit Compare(std::string name, bool ascending = true);
    bool operator()(const Json::Value &a, const Json::Value &b) const;

private:
    std::string m_name;
    bool m_ascending;
};

// ---- JSON validation rule language ----------------------------------------------------
//
// A rule is a string (shorthand for {"type": string}) or an object with the optional keys
// "type" (names joined by "|"), "class", "element", "required" and "optional" ("*" in
// "optional" covers every other member). Built-in type names: int, uint, bool, number,
// string, array, object; "all" takes any value; any other name is a class defined in the
// same rule. In the relaxed text notation keys and names need no quotes:
//   "{type: object, required: {code: int}}"

// One test of a JSON value's kind, for the built-in type table.
using KindTest = bool (*)(const Json::Value &);
using BuiltInTypeMap = std::map<std::string, KindTest>;

// Returns the normalised copy of a rule: a string rule becomes {"type": string}, and
// "element" and every member rule of "required" and "optional" are normalised recursively.
Json::Value FillType(Json::Value rule);

// Adds the class definitions of a (normalised) rule to the map; a later definition in the
// depth-first walk replaces an earlier one of the same name.
void ExtractClassMap(const Json::Value &rule, std::map<std::string, Json::Value> &classes);

// Checks values against one rule. The rule is normalised, its classes extracted and every rule
// it can reach compiled once, at construction, into a tree of checks: each rule's kinds, its
// element check, and its required and optional members sorted as the library keeps an object's
// members, so that an object is checked in one walk of its members beside those lists (no
// lookup per member). A check is remembered per (rule, value) pair only at a rule with a union
// or a class in its type, the only places where a validation can meet the same pair again (a
// union whose alternatives lead to the same rules, or a class typed by itself, which fails);
// a rule of plain kinds is checked without it. Any thread; the worker is not copied.
class ValidateWorker
{
public:
    ValidateWorker(const Json::Value &rule, const BuiltInTypeMap &builtIns);
    ~ValidateWorker();
    ValidateWorker(const ValidateWorker &) = delete;
    ValidateWorker &operator=(const ValidateWorker &) = delete;

    // 0 when the value satisfies the worker's rule; -1 otherwise (and logged).
    int Validate(const Json::Value &value) const;
    // The same for a (normalised) rule handed from outside, whose classes are the worker's; it is
    // compiled for this call.
    int Validate(const Json::Value &rule, const Json::Value &value) const;

    struct Node;
    struct Compiled;
    class Run;

private:
    const Node *Compile(const Json::Value &rule, Compiled &into) const;

    Json::Value m_rule;
    BuiltInTypeMap m_builtIns;
    std::map<std::string, Json::Value> m_classes;
    std::unique_ptr<Compiled> m_compiled;
    const Node *m_root = nullptr;
};

// Holds the rule for rules and the built-in type table; keep one when validating often.
class Validator
{
public:
    Validator();
    // 0 when the rule is a valid rule and the value satisfies it, -1 otherwise.
    int Validate(const Json::Value &rule, const Json::Value &value) const;
    // A worker for a rule checked once, for many values (a list's elements); null when the rule
    // is no valid rule.
    std::shared_ptr<const ValidateWorker> MakeWorker(const Json::Value &rule) const;

private:
    BuiltInTypeMap m_builtIns;
    std::shared_ptr<const ValidateWorker> m_ruleChecker;  // worker on the rule for rules
};

// Turns a rule written in the relaxed notation into JSON text: every run of letters, digits,
// "_", "|" and "*" is wrapped in double quotes, everything else is copied.
std::string RuleTextToJson(const std::string &ruleText);

// 0 when the value satisfies the rule written in the relaxed notation, -1 otherwise (also
// when the text does not parse or is not a valid rule).
int Validate(const std::string &ruleText, const Json::Value &value);
int Validate(const char *ruleText, const Json::Value &value);
// The same for a rule held as a JSON value.
int Validate(const Json::Value &rule, const Json::Value &value);

}  // namespace VTRYJson

// Typed reads of one member of a JSON object (object is the container, not the member).
// A missing member, a container that is no object, or a member of another kind gives the
// default silently; an integer outside the target's range gives the default and an error line
// (with the container in redacted form) in the journal category "jsonvalidate".
//   bool:               boolean, or signed integer (non-zero is true)
//   int, long long, unsigned int, unsigned long long: signed or unsigned integer in range
//   double:             signed, unsigned, real, boolean (true is 1.0)
//   text (const char*): string, at most its first VTRYJson::kMaxTextBytes bytes (cut on a
//                       character boundary)
bool HasJsonMember(const Json::Value &value, const char *name);
bool JsonIn(const Json::Value &object, const char *key, bool defaultValue);
int JsonIn(const Json::Value &object, const char *key, int defaultValue);
long long JsonIn(const Json::Value &object, const char *key, long long defaultValue);
unsigned int JsonIn(const Json::Value &object, const char *key, unsigned int defaultValue);
unsigned long long JsonIn(const Json::Value &object, const char *key, unsigned long long defaultValue);
double JsonIn(const Json::Value &object, const char *key, double defaultValue);
std::string JsonIn(const Json::Value &object, const char *key, const char *defaultValue);
// The same text reader for a value that is itself the text (an element of a list, a reply that
// is one string): at most its first VTRYJson::kMaxTextBytes bytes, or the default when the
// value is no string.
std::string JsonText(const Json::Value &value, const char *defaultValue = "");
// A string member that must be whole to be of use (a picture, a key, a file's text): the
// member when it is a string of at most maxBytes bytes, otherwise (missing, of another kind
// or longer) the empty text.
std::string JsonInWhole(const Json::Value &object, const char *key, size_t maxBytes);
