#include "core/VTRYJson.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <sstream>
#include <type_traits>
#include <vector>

#include "core/JournalSender.h"
#include "core/JsonMemberIndex.h"
#include "core/JsonSaxReader.h"

namespace VTRYJsonFile {

// The library reader is the permissive one: comments allowed, any value at the top.
Json::Features PermissiveFeatures()
{
    Json::Features features = Json::Features::all();
    features.strictRoot_ = false;
    features.allowComments_ = true;
    return features;
}

// Gives every integer the kind this program expects of its literal: signed when negative or
// at most 2147483647, unsigned above. Only needed when the library decides otherwise.
void NormaliseIntegerKinds(Json::Value &value)
{
    switch (value.type()) {
        case Json::intValue: {
            const Json::Value::Int64 n = value.asInt64();
            if (n > std::numeric_limits<int32_t>::max())
                value = Json::Value(static_cast<Json::Value::UInt64>(n));
            break;
        }
        case Json::uintValue: {
            const Json::Value::UInt64 n = value.asUInt64();
            if (n <= static_cast<Json::Value::UInt64>(std::numeric_limits<int32_t>::max()))
                value = Json::Value(static_cast<Json::Value::Int64>(n));
            break;
        }
        case Json::arrayValue:
        case Json::objectValue:
            for (Json::Value &child : value)
                NormaliseIntegerKinds(child);
            break;
        default:
            break;
    }
}

bool RawParse(const std::string &text, Json::Value &out, bool collectComments, std::string *errors)
{
    Json::Reader reader(PermissiveFeatures());
    const bool ok = reader.parse(text, out, collectComments);
    if (!ok && errors)
        *errors = reader.getFormattedErrorMessages();
    return ok;
}

// Checked once: does the library reader already give the integer kinds of this program?
bool ReaderKindsMatch()
{
    static const bool match = [] {
        Json::Value small, border, large;
        return RawParse("2147483647", small, false, nullptr) && small.type() == Json::intValue &&
               RawParse("2147483648", border, false, nullptr) && border.type() == Json::uintValue &&
               RawParse("9223372036854775807", large, false, nullptr) && large.type() == Json::uintValue;
    }();
    return match;
}

// "pwd" and "sessionid" are the short forms the web API and the session records use
// ("userPwd", "sessionId"); "secret" their cloud credentials ("camClientSecret").
// "otp_code" and "dual_auth" are the one-time code of a sign-in and the dual-authentication
// cookie ("vnt_dual_auth"); "otpcode" the code of a managed server's account ("otpCode").
const char *const kSecretWords[] = {"password", "passwd",   "pwd",       "token",    "sid",
                                    "sessionid", "cookie",  "secret",    "key",      "deviceid",
                                    "device_id", "otp_code", "otpcode", "dual_auth", "didcode",
                                    "pinnumber", "card_raw", "cardraw", "card_num", "cardnum",
                                    "facility_code", "facilitycode"};
// The trusted-device id of a sign-in reply and a door cardholder's PIN ("pin"); matched whole
// ("did" and "pin" are parts of many words).
const char *const kWholeSecretNames[] = {"did", "pin"};
// A camera's password as the camera records name it ("pass", "camPass", the model's default
// "defPass"); matched at the end of a name, where no other member of the web API has it.
const char kPassSuffix[] = "pass";

void Redact(Json::Value &value);

// Whether text parses as JSON, without a journal line when it does not: most strings tried here
// are plain text, and a failed try is no error.
bool ParsesQuietly(const std::string &text, Json::Value &out)
{
    try {
        return RawParse(text, out, false, nullptr);
    } catch (const std::exception &) {
        return false;  // nesting beyond the reader's stack limit
    }
}

// The values of the query parameters with secret names in every URL of the text hidden: a
// shared stream or share address carries its access token as "?token=..." or "&sid=...".
std::string RedactUrlQuerySecrets(const std::string &text)
{
    std::string out;
    size_t done = 0;
    for (size_t scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        size_t end = scheme + 3;
        while (end < text.size() && std::strchr("\"'<> \t\r\n", text[end]) == nullptr)
            ++end;
        size_t pos = text.find('?', scheme + 3);
        if (pos == std::string::npos || pos >= end)
            continue;
        const size_t fragment = text.find('#', pos);
        if (fragment != std::string::npos && fragment < end)
            end = fragment;
        while (pos < end) {
            const size_t start = pos + 1;
            size_t next = start;
            while (next < end && text[next] != '&' && text[next] != ';')
                ++next;
            const size_t equals = text.find('=', start);
            if (equals != std::string::npos && equals < next && next > equals + 1 &&
                VTRYJson::IsSecretMemberName(text.substr(start, equals - start))) {
                out.append(text, done, equals + 1 - done);
                out += "***";
                done = next;
            }
            pos = next;
        }
        scheme = end > scheme + 3 ? end - 3 : scheme;
    }
    out.append(text, done, std::string::npos);
    return out;
}

// A string member: the passwords and secret query values of the URLs in it hidden, and JSON
// inside it redacted as such (a parameter the web API carries as JSON text).
void RedactString(Json::Value &value)
{
    const std::string text = value.asString();
    if (!text.empty() && (text[0] == '{' || text[0] == '[')) {
        Json::Value nested;
        if (ParsesQuietly(text, nested) && (nested.isObject() || nested.isArray())) {
            Redact(nested);
            value = VTRYJson::Write(nested, true);
            return;
        }
    }
    if (text.find("://") != std::string::npos)
        value = RedactUrlQuerySecrets(VTRYJson::RedactUrlPasswords(text));
}

// A camera address member that holds "client id,client secret" (a cloud camera is reached by
// its client identity; a host name or IP address never holds a comma): the secret hidden.
bool IsAddressMemberName(const std::string &name)
{
    return name == "host" || name == "ip" || name == "camIP";
}

void RedactAddressSecret(Json::Value &value)
{
    const std::string text = value.asString();
    const size_t comma = text.find(',');
    if (comma != std::string::npos)
        value = text.substr(0, comma + 1) + "***";
}

void Redact(Json::Value &value)
{
    if (value.isObject()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (VTRYJson::IsSecretMemberName(it.name()))
                *it = "***";
            else if (it->isString() && IsAddressMemberName(it.name()))
                RedactAddressSecret(*it);
            else
                Redact(*it);
        }
    } else if (value.isArray()) {
        for (Json::Value &element : value)
            Redact(element);
    } else if (value.isString()) {
        RedactString(value);
    }
}

// Whether the name from start to its end is the lower-case ASCII word, ignoring case.
bool EqualsIgnoringCase(const std::string &name, size_t start, const char *word)
{
    const size_t length = std::strlen(word);
    if (name.size() != start + length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(name[start + i])) != word[i])
            return false;
    }
    return true;
}

// Case-insensitive search of a lower-case ASCII word in a name, without copying the name.
bool ContainsWordIgnoringCase(const std::string &name, const char *word)
{
    const size_t length = std::strlen(word);
    if (name.size() < length)
        return false;
    for (size_t start = 0; start + length <= name.size(); ++start) {
        size_t i = 0;
        while (i < length && std::tolower(static_cast<unsigned char>(name[start + i])) == word[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

// kind is "Int" or "UInt" (the member's), range the name of the target's range.
void LogRange(const Json::Value &object, const char *key, const char *kind, const char *range)
{
    if (!VTRY_LOG_ENABLED(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR))
        return;
    const std::string json = VTRYJson::WriteRedacted(object);
    VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "%s type not in range of %s, Json = [%s], Key = [%s]",
             kind, range, json.c_str(), key);
}

template <typename T>
bool FitsSigned(long long n)
{
    if (std::is_signed<T>::value)
        return n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
               n <= static_cast<long long>(std::numeric_limits<T>::max());
    return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<T>::max();
}

template <typename T>
bool FitsUnsigned(unsigned long long n)
{
    return n <= static_cast<unsigned long long>(std::numeric_limits<T>::max());
}

// A signed or unsigned integer member within the range of T; otherwise the default, with an
// error line when the member is an integer out of range.
template <typename T>
T IntegerOf(const Json::Value *member, const Json::Value &object, const char *key, T defaultValue,
            const char *range)
{
    if (!member)
        return defaultValue;
    if (member->type() == Json::intValue) {
        const long long n = member->asInt64();
        if (FitsSigned<T>(n))
            return static_cast<T>(n);
        LogRange(object, key, "Int", range);
    } else if (member->type() == Json::uintValue) {
        const unsigned long long n = member->asUInt64();
        if (FitsUnsigned<T>(n))
            return static_cast<T>(n);
        LogRange(object, key, "UInt", range);
    }
    return defaultValue;
}

template <typename T>
T IntegerIn(const Json::Value &object, const char *key, T defaultValue, const char *range)
{
    return IntegerOf(VTRYJson::FindMember(object, key), object, key, defaultValue, range);
}

bool BoolOf(const Json::Value *found, bool defaultValue)
{
    if (!found)
        return defaultValue;
    const Json::Value &member = *found;
    switch (member.type()) {
        case Json::booleanValue:
            return member.asBool();
        case Json::intValue:
            return member.asInt64() != 0;
        default:
            return defaultValue;
    }
}

double DoubleOf(const Json::Value *found, double defaultValue)
{
    if (!found)
        return defaultValue;
    const Json::Value &member = *found;
    switch (member.type()) {
        case Json::intValue:
        case Json::uintValue:
        case Json::realValue:
            return member.asDouble();
        case Json::booleanValue:
            return member.asBool() ? 1.0 : 0.0;
        default:
            return defaultValue;
    }
}

std::string StringOf(const Json::Value *member, const char *defaultValue)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    if (member && member->type() == Json::stringValue && member->getString(&begin, &end))
        return VTRYJson::Utf8Prefix(begin, end, VTRYJson::kMaxTextBytes);
    if (member && member->type() == Json::stringValue)
        return std::string();
    return defaultValue ? std::string(defaultValue) : std::string();
}

// The text with the elements of its arrays beyond maxElements left out, as it is read: one
// pass over the tokens of its first value, a stack of the open arrays and objects. Elements of an array past the
// bound (from the comma before the first of them to the array's end) are not copied; those of
// arrays inside them are not counted. Returns false when nothing is left out (the text is
// then not copied); a text that is no JSON stays one (the parser refuses it).
class ElementBound
{
public:
    ElementBound(const char *begin, const char *end, size_t maxElements)
        : m_begin(begin), m_end(end), m_max(maxElements < 1 ? 1 : maxElements)
    {
    }

    bool Run(std::string &out)
    {
        const char *p = m_begin;
        while (p < m_end) {
            const char c = *p;
            if (c == '"') {
                Value(p);
                for (++p; p < m_end && *p != '"'; ++p) {
                    if (*p == '\\')
                        ++p;
                }
                ++p;
            } else if (c == '/' && p + 1 < m_end && p[1] == '/') {
                while (p < m_end && *p != '\n')
                    ++p;
            } else if (c == '/' && p + 1 < m_end && p[1] == '*') {
                p += 2;
                while (p + 1 < m_end && !(p[0] == '*' && p[1] == '/'))
                    ++p;
                p += 2;
            } else if (c == '{' || c == '[') {
                Value(p);
                m_open.push_back({c == '[', 0, nullptr});
                ++p;
            } else if (c == '}' || c == ']') {
                Close(p);
                ++p;
            } else if (c == ',') {
                if (!m_open.empty() && m_open.back().array && !m_skipping)
                    m_open.back().comma = p;
                ++p;
            } else if (c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
                Value(p);
                while (p < m_end && (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9') ||
                                     (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
                    ++p;
            } else {
                ++p;
            }
            // The reader ends with the first whole value and ignores what follows it.
            if (m_open.empty() && m_seenValue)
                break;
        }
        if (!m_skipping && m_done == m_begin)
            return false;
        // A text that ends inside a cut array is left unclosed: the parser refuses it.
        out = std::move(m_kept);
        out.append(m_done, static_cast<size_t>((m_skipping ? m_skipFrom : m_end) - m_done));
        return true;
    }

    size_t LongestCut() const { return m_longestCut; }

private:
    struct Open
    {
        bool array;
        size_t elements;
        const char *comma;  // the comma after the array's last element, if one came
    };

    // A value starts at p: an element of the innermost array is counted; the first past the
    // bound starts the skip at the comma before it.
    void Value(const char *p)
    {
        m_seenValue = true;
        if (m_open.size() != m_skipDepth && m_skipping)
            return;
        if (m_open.empty() || !m_open.back().array)
            return;
        Open &array = m_open.back();
        ++array.elements;
        if (!m_skipping && array.elements > m_max) {
            m_skipping = true;
            m_skipDepth = m_open.size();
            // Never before what is already kept (text that is no JSON may lack the comma).
            m_skipFrom = std::max(array.comma ? array.comma : p, m_done);
        }
        array.comma = nullptr;
    }

    void Close(const char *p)
    {
        if (m_open.empty())
            return;
        if (m_skipping && m_open.size() == m_skipDepth) {
            m_longestCut = std::max(m_longestCut, m_open.back().elements);
            m_skipping = false;
            m_skipDepth = 0;
            m_kept.append(m_done, static_cast<size_t>(m_skipFrom - m_done));
            m_done = p;
        }
        m_open.pop_back();
    }

    const char *m_begin;
    const char *m_end;
    size_t m_max;
    std::vector<Open> m_open;
    bool m_skipping = false;
    size_t m_skipDepth = 0;
    const char *m_skipFrom = nullptr;
    const char *m_done = m_begin;
    std::string m_kept;
    size_t m_longestCut = 0;
    bool m_seenValue = false;
};

// The refusal of a text with too many values, in the reader's error form.
std::string TooManyValues()
{
    return "more than " + std::to_string(VTRYJson::kMaxValues) + " values";
}

}  // namespace VTRYJsonFile

namespace VTRYJson {

size_t CountValues(const char *begin, const char *end, size_t stopAfter)
{
    // Every value starts with "{", "[", a string or a scalar token; every member name is a
    // string followed by ":", one per ":".
    size_t starts = 0;
    size_t names = 0;
    const char *p = begin;
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            ++starts;
            for (++p; p < end && *p != '"'; ++p) {
                if (*p == '\\')
                    ++p;
            }
            ++p;
        } else if (c == '/' && p + 1 < end && p[1] == '/') {
            while (p < end && *p != '\n')
                ++p;
        } else if (c == '/' && p + 1 < end && p[1] == '*') {
            p += 2;
            while (p + 1 < end && !(p[0] == '*' && p[1] == '/'))
                ++p;
            p += 2;
        } else if (c == '{' || c == '[') {
            ++starts;
            ++p;
        } else if (c == ':') {
            ++names;
            ++p;
        } else if (c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            ++starts;
            while (p < end && (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9') ||
                               (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')))
                ++p;
        } else {
            ++p;
        }
        // At most one name is counted as a value before its ":" comes.
        if (starts > names + stopAfter + 1)
            return starts - names;
    }
    return starts > names ? starts - names : 0;
}

}  // namespace VTRYJson

namespace VTRYJsonFile {

// The library's road: the value count, then the library reader.
int LibraryParse(const std::string &text, Json::Value &out, bool collectComments)
{
    std::string errors;
    bool ok = false;
    try {
        if (VTRYJson::CountValues(text.data(), text.data() + text.size()) > VTRYJson::kMaxValues)
            errors = TooManyValues();
        else
            ok = RawParse(text, out, collectComments, &errors);
    } catch (const std::exception &e) {
        // The reader throws on nesting deeper than its stack limit.
        errors = e.what();
        ok = false;
    }
    if (!ok) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to parse json: %s", errors.c_str());
        return -1;
    }
    if (!ReaderKindsMatch())
        NormaliseIntegerKinds(out);
    return 0;
}

}  // namespace VTRYJsonFile

namespace VTRYJson {

int Parse(const std::string &text, Json::Value &out, bool collectComments)
{
    // Plain JSON takes the quick road; whatever it declines is read the library's way.
    if (!collectComments && JsonSaxReader::Read(text.data(), text.data() + text.size(), out,
                                                std::numeric_limits<size_t>::max(),
                                                nullptr) == JsonSaxReader::Result::Read)
        return 0;
    return VTRYJsonFile::LibraryParse(text, out, collectComments);
}

std::string Utf8Prefix(const Json::Value &text, size_t maxBytes)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    if (text.type() != Json::stringValue || !text.getString(&begin, &end) || !begin) {
        return std::string();
    }
    return Utf8Prefix(begin, end, maxBytes);
}

std::string Utf8Prefix(const char *begin, const char *end, size_t maxBytes)
{
    size_t length = static_cast<size_t>(end - begin);
    if (length > maxBytes) {
        length = maxBytes;
        // Back to the start of the character the bound falls in (at most three bytes back).
        for (int back = 0; back < 3 && length > 0 && (static_cast<unsigned char>(begin[length]) & 0xC0) == 0x80;
             ++back)
            --length;
    }
    return std::string(begin, length);
}

}  // namespace VTRYJson

namespace VTRYJsonFile {

// [begin, end) read bounded; `whole`, when given, is that text (the library's road reads a copy
// of it otherwise, made only when the quick road declines).
int ParseBounded(const char *begin, const char *end, const std::string *whole, Json::Value &out, size_t maxElements,
                 size_t *longestCut, VTRYJson::ListBound *list)
{
    using namespace VTRYJson;
    if (longestCut)
        *longestCut = 0;
    size_t cut = 0;
    if (JsonSaxReader::Read(begin, end, out, maxElements, &cut, list) == JsonSaxReader::Result::Read) {
        if (longestCut)
            *longestCut = cut;
        if (cut > 0 && VTRY_LOG_ENABLED(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_WARNING)) {
            VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_WARNING, "A list of %zu elements read as its first %zu",
                     cut, maxElements < 1 ? size_t(1) : maxElements);
        }
        return 0;
    }
    if (list)
        list->held = 0;
    if (CountValues(begin, end) > kMaxValues) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_ERROR, "Failed to parse json: %s",
                 VTRYJsonFile::TooManyValues().c_str());
        return -2;
    }
    VTRYJsonFile::ElementBound bound(begin, end, maxElements);
    std::string kept;
    if (!bound.Run(kept))
        return VTRYJsonFile::LibraryParse(whole ? *whole : std::string(begin, end), out, false);
    if (longestCut)
        *longestCut = bound.LongestCut();
    if (VTRY_LOG_ENABLED(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_WARNING)) {
        VTRY_LOG(LOG_CATEG_JSONVALIDATE, LOG_LEVEL_WARNING, "A list of %zu elements read as its first %zu",
                 bound.LongestCut(), maxElements < 1 ? size_t(1) : maxElements);
    }
    return VTRYJsonFile::LibraryParse(kept, out, false);
}

}  // namespace VTRYJsonFile

namespace VTRYJson {

int ParseBounded(const std::string &text, Json::Value &out, size_t maxElements, size_t *longestCut, ListBound *list)
{
    return VTRYJsonFile::ParseBounded(text.data(), text.data() + text.size(), &text, out, maxElements, longestCut,
                                      list);
}

int ParseBounded(const char *begin, const char *end, Json::Value &out, size_t maxElements, size_t *longestCut,
                 ListBound *list)
{
    return VTRYJsonFile::ParseBounded(begin, end, nullptr, out, maxElements, longestCut, list);
}

int ParseWith(const Json::CharReaderBuilder &builder, const char *begin, const char *end, Json::Value &out,
              std::string *errors)
{
    std::string text;
    bool ok = false;
    try {
        if (CountValues(begin, end) > kMaxValues) {
            text = VTRYJsonFile::TooManyValues();
        } else {
            const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            ok = reader->parse(begin, end, &out, &text);
        }
    } catch (const std::exception &e) {
        text = e.what();
        ok = false;
    }
    if (errors)
        *errors = text;
    if (!ok)
        return -1;
    if (!VTRYJsonFile::ReaderKindsMatch())
        VTRYJsonFile::NormaliseIntegerKinds(out);
    return 0;
}

std::string Write(const Json::Value &value, bool compact)
{
    if (compact) {
        Json::FastWriter writer;
        std::string text = writer.write(value);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    Json::StyledWriter writer;
    return writer.write(value);
}

const Json::Value *FindMember(const Json::Value &object, const char *key)
{
    if (!key || object.type() != Json::objectValue)
        return nullptr;
    return object.find(key, key + std::strlen(key));
}

const Json::Value &MemberOrNull(const Json::Value &object, const char *key)
{
    static const Json::Value null;
    const Json::Value *member = FindMember(object, key);
    return member ? *member : null;
}

bool IsSecretMemberName(const std::string &name)
{
    for (const char *whole : VTRYJsonFile::kWholeSecretNames) {
        if (VTRYJsonFile::EqualsIgnoringCase(name, 0, whole))
            return true;
    }
    const size_t suffix = sizeof(VTRYJsonFile::kPassSuffix) - 1;
    if (name.size() >= suffix && VTRYJsonFile::EqualsIgnoringCase(name, name.size() - suffix, VTRYJsonFile::kPassSuffix))
        return true;
    for (const char *word : VTRYJsonFile::kSecretWords) {
        if (VTRYJsonFile::ContainsWordIgnoringCase(name, word))
            return true;
    }
    return false;
}

std::string RedactUrlPasswords(const std::string &text)
{
    std::string out;
    size_t done = 0;
    for (size_t scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        const size_t start = scheme + 3;
        // The authority ends at the path, query, fragment or a blank; its user information
        // ends at its last "@".
        size_t end = start;
        while (end < text.size() && std::strchr("/?#\"' \t\r\n", text[end]) == nullptr)
            ++end;
        const size_t at = text.rfind('@', end == start ? start : end - 1);
        if (at == std::string::npos || at < start)
            continue;
        const size_t colon = text.find(':', start);
        if (colon == std::string::npos || colon > at)
            continue;
        out.append(text, done, colon + 1 - done);
        out += "***";
        done = at;
    }
    out.append(text, done, std::string::npos);
    return out;
}

std::string WriteRedacted(const Json::Value &value)
{
    Json::Value copy(value);
    VTRYJsonFile::Redact(copy);
    return Write(copy, true);
}

std::string ToText(const Json::Value &value)
{
    switch (value.type()) {
        case Json::stringValue:
            return value.asString();
        case Json::intValue:
            return std::to_string(value.asInt64());
        case Json::uintValue:
            return std::to_string(value.asUInt64());
        case Json::realValue: {
            std::ostringstream stream;
            stream << value.asDouble();
            return stream.str();
        }
        case Json::booleanValue:
            return value.asBool() ? "true" : "false";
        default:
            return std::string();
    }
}

void ApplyTo(Json::Value &target, const Json::Value &source, bool overwrite)
{
    if (!source.isObject())
        return;
    // Members can only be set on an object (or on null, which becomes one).
    if (!target.isObject() && !target.isNull())
        return;
    for (auto it = source.begin(); it != source.end(); ++it) {
        const std::string name = it.name();
        if (overwrite || !target.isMember(name))
            target[name] = *it;
    }
}

Json::Value Apply(Json::Value &&target, const Json::Value &source, bool overwrite)
{
    ApplyTo(target, source, overwrite);
    return std::move(target);
}

Json::Value Apply(const Json::Value &target, const Json::Value &source, bool overwrite)
{
    Json::Value copy(target);
    ApplyTo(copy, source, overwrite);
    return copy;
}

Compare::Compare(std::string name, bool ascending) : m_name(std::move(name)), m_ascending(ascending)
{
}

bool Compare::operator()(const Json::Value &a, const Json::Value &b) const
{
    static const Json::Value null;
    const Json::Value *va = &null;
    const Json::Value *vb = &null;
    if (a.isObject()) {
        if (const Json::Value *found = a.find(m_name.data(), m_name.data() + m_name.size()))
            va = found;
    }
    if (b.isObject()) {
        if (const Json::Value *found = b.find(m_name.data(), m_name.data() + m_name.size()))
            vb = found;
    }
    return m_ascending ? (*va < *vb) : (*vb < *va);
}

}  // namespace VTRYJson

bool HasJsonMember(const Json::Value &value, const char *name)
{
    return VTRYJson::FindMember(value, name) != nullptr;
}

bool JsonIn(const Json::Value &object, const char *key, bool defaultValue)
{
    return VTRYJsonFile::BoolOf(VTRYJson::FindMember(object, key), defaultValue);
}

int JsonIn(const Json::Value &object, const char *key, int defaultValue)
{
    return VTRYJsonFile::IntegerIn(object, key, defaultValue, "int32");
}

long long JsonIn(const Json::Value &object, const char *key, long long defaultValue)
{
    return VTRYJsonFile::IntegerIn(object, key, defaultValue, "int64");
}

unsigned int JsonIn(const Json::Value &object, const char *key, unsigned int defaultValue)
{
    return VTRYJsonFile::IntegerIn(object, key, defaultValue, "uint32");
}

unsigned long long JsonIn(const Json::Value &object, const char *key, unsigned long long defaultValue)
{
    return VTRYJsonFile::IntegerIn(object, key, defaultValue, "uint64");
}

double JsonIn(const Json::Value &object, const char *key, double defaultValue)
{
    return VTRYJsonFile::DoubleOf(VTRYJson::FindMember(object, key), defaultValue);
}

std::string JsonIn(const Json::Value &object, const char *key, const char *defaultValue)
{
    return VTRYJsonFile::StringOf(VTRYJson::FindMember(object, key), defaultValue);
}

std::string JsonText(const Json::Value &value, const char *defaultValue)
{
    return VTRYJsonFile::StringOf(&value, defaultValue);
}

// The readers of an index of members, the same as those of the object.
bool HasJsonMember(const JsonMemberIndex &members, const char *key)
{
    return members.Find(key) != nullptr;
}

bool JsonIn(const JsonMemberIndex &members, const char *key, bool defaultValue)
{
    return VTRYJsonFile::BoolOf(members.Find(key), defaultValue);
}

bool JsonBoolOf(const Json::Value *member, bool defaultValue)
{
    return VTRYJsonFile::BoolOf(member, defaultValue);
}

int JsonIntOf(const Json::Value *member, const Json::Value &object, const char *key, int defaultValue)
{
    return VTRYJsonFile::IntegerOf(member, object, key, defaultValue, "int32");
}

int JsonIn(const JsonMemberIndex &members, const char *key, int defaultValue)
{
    return VTRYJsonFile::IntegerOf(members.Find(key), members.Object(), key, defaultValue, "int32");
}

unsigned int JsonIn(const JsonMemberIndex &members, const char *key, unsigned int defaultValue)
{
    return VTRYJsonFile::IntegerOf(members.Find(key), members.Object(), key, defaultValue, "uint32");
}

double JsonIn(const JsonMemberIndex &members, const char *key, double defaultValue)
{
    return VTRYJsonFile::DoubleOf(members.Find(key), defaultValue);
}

std::string JsonIn(const JsonMemberIndex &members, const char *key, const char *defaultValue)
{
    return VTRYJsonFile::StringOf(members.Find(key), defaultValue);
}

std::string JsonInWhole(const Json::Value &object, const char *key, size_t maxBytes)
{
    const Json::Value *member = VTRYJson::FindMember(object, key);
    const char *begin = nullptr;
    const char *end = nullptr;
    if (!member || member->type() != Json::stringValue || !member->getString(&begin, &end) ||
        static_cast<size_t>(end - begin) > maxBytes)
        return std::string();
    return std::string(begin, end);
}
