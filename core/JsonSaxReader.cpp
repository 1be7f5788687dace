#include "core/JsonSaxReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <locale.h>

#include <json/json.h>
#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "core/VTRYJson.h"

namespace JsonSaxReaderFile {

// Builds the values as the reader's events come. Every handler returns false to stop the reader,
// which then reports an error: the caller declines.
class Builder
{
public:
    Builder(Json::Value &root, size_t maxElements, VTRYJson::ListBound *list)
        : m_root(root), m_max(maxElements < 1 ? 1 : maxElements), m_list(list)
    {
        m_open.reserve(16);
        if (m_list) {
            m_list->held = 0;
            if (!m_list->outer || !m_list->inner)
                m_list = nullptr;
        }
    }

    bool Null() { return Scalar(Json::Value()); }
    bool Bool(bool b) { return Scalar(Json::Value(b)); }
    bool Int(int i) { return Scalar(Json::Value(static_cast<Json::Int64>(i))); }
    bool Uint(unsigned u) { return Scalar(Unsigned(u)); }
    bool Int64(int64_t i) { return Scalar(Json::Value(static_cast<Json::Int64>(i))); }
    bool Uint64(uint64_t u) { return Scalar(Unsigned(u)); }
    bool Double(double d) { return Scalar(Json::Value(d)); }
    // Numbers come as their text (the reader's own conversion is not used: its rounding of
    // some texts, such as a zero with a large exponent, is undefined).
    bool RawNumber(const char *text, rapidjson::SizeType length, bool)
    {
        Json::Value number;
        return Number(text, length, number) && Scalar(std::move(number));
    }
    bool String(const char *text, rapidjson::SizeType length, bool)
    {
        Json::Value *slot = Slot();
        if (!Counted())
            return false;
        if (slot)
            *slot = Json::Value(text, text + length);
        return true;
    }
    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        // The reader's text lives only as long as this call.
        if (m_skipDepth == 0)
            m_key.assign(text, length);
        return true;
    }
    bool StartObject() { return Open(false); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(true); }
    bool EndArray(rapidjson::SizeType) { return Close(); }

    size_t LongestCut() const { return m_longestCut; }

private:
    struct Container
    {
        Json::Value *value;
        bool array;
        size_t elements;
        // The elements an array keeps; whether it is the list of its own bound, and whether
        // an object is the root's member that holds that list.
        size_t max;
        bool list;
        bool outer;
    };

    // The program's integer kinds: signed up to 2147483647, unsigned above.
    static Json::Value Unsigned(uint64_t u)
    {
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return Json::Value(static_cast<Json::Int64>(u));
        return Json::Value(static_cast<Json::UInt64>(u));
    }

    // A number as the library reader reads it: digits with an optional sign are an integer while
    // it fits (the program's kinds), anything else (a fraction, an exponent, a larger integer) a
    // double by the C library's correctly rounded conversion in the "C" locale, as the library's
    // stream does. A double beyond the largest one is refused by the library: false declines.
    static bool Number(const char *text, size_t length, Json::Value &out)
    {
        const char *p = text;
        const char *const end = text + length;
        const bool negative = p < end && *p == '-';
        if (negative)
            ++p;
        const Json::UInt64 largest =
            negative ? Json::UInt64(std::numeric_limits<Json::Int64>::max()) + 1 : std::numeric_limits<Json::UInt64>::max();
        const Json::UInt64 threshold = largest / 10;
        Json::UInt64 value = 0;
        bool integer = p < end;
        for (const char *q = p; q < end; ++q) {
            if (*q < '0' || *q > '9') {
                integer = false;
                break;
            }
            const unsigned digit = static_cast<unsigned>(*q - '0');
            if (value >= threshold && (value > threshold || q + 1 != end || digit > largest % 10)) {
                integer = false;
                break;
            }
            value = value * 10 + digit;
        }
        if (integer) {
            if (!negative)
                out = Unsigned(value);
            else if (value == largest)
                out = Json::Value(std::numeric_limits<Json::Int64>::min());
            else
                out = Json::Value(-static_cast<Json::Int64>(value));
            return true;
        }
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (!cLocale)
            return false;
        const std::string buffer(text, length);
        char *stop = nullptr;
        const double d = strtod_l(buffer.c_str(), &stop, cLocale);
        if (stop != buffer.c_str() + buffer.size() || std::isinf(d))
            return false;
        out = Json::Value(d);
        return true;
    }

    bool Counted() { return ++m_values <= VTRYJson::kMaxValues; }

    // Where the value that starts now goes; null while it is skipped (an element past the bound
    // of its array, or anything inside one).
    Json::Value *Slot()
    {
        if (m_skipDepth != 0) {
            // An element of the cut array itself is counted for the note.
            if (m_open.size() == m_skipDepth)
                ++m_open.back().elements;
            return nullptr;
        }
        if (m_open.empty())
            return &m_root;
        Container &top = m_open.back();
        if (!top.array)
            return top.value->demand(m_key.data(), m_key.data() + m_key.size());
        if (++top.elements > top.max) {
            m_skipDepth = m_open.size();
            return nullptr;
        }
        return &top.value->append(Json::Value());
    }

    bool Scalar(Json::Value &&value)
    {
        Json::Value *slot = Slot();
        if (!Counted())
            return false;
        if (slot)
            *slot = std::move(value);
        return true;
    }

    bool Open(bool array)
    {
        Json::Value *slot = Slot();
        if (!Counted() || m_open.size() >= JsonSaxReader::kMaxDepth)
            return false;
        if (slot)
            *slot = Json::Value(array ? Json::arrayValue : Json::objectValue);
        // The key is the member's being opened (an element of an array has none).
        const bool member = slot && !m_open.empty() && !m_open.back().array;
        const bool outer = m_list && !array && member && m_open.size() == 1 && m_key == m_list->outer;
        const bool list = m_list && array && member && m_open.size() == 2 && m_open.back().outer &&
                          m_key == m_list->inner && m_list->maxElements < m_max;
        m_open.push_back({slot, array, 0, list ? std::max<size_t>(m_list->maxElements, 1) : m_max, list, outer});
        return true;
    }

    bool Close()
    {
        if (m_open.empty())
            return false;
        if (m_skipDepth == m_open.size()) {
            if (m_open.back().list)
                m_list->held = m_open.back().elements;
            else
                m_longestCut = std::max(m_longestCut, m_open.back().elements);
            m_skipDepth = 0;
        }
        m_open.pop_back();
        return true;
    }

    Json::Value &m_root;
    const size_t m_max;
    VTRYJson::ListBound *m_list;
    std::vector<Container> m_open;
    // The depth of the cut array being skipped (its frame's place in m_open, counted from 1); 0
    // while nothing is skipped.
    size_t m_skipDepth = 0;
    size_t m_values = 0;
    size_t m_longestCut = 0;
    std::string m_key;
};

bool OnlyBlanks(const char *p, const char *end)
{
    for (; p < end; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
    }
    return true;
}

}  // namespace JsonSaxReaderFile

namespace JsonSaxReader {

Result Read(const char *begin, const char *end, Json::Value &out, size_t maxElements, size_t *longestCut,
            VTRYJson::ListBound *list)
{
    if (longestCut)
        *longestCut = 0;
    out = Json::Value();
    JsonSaxReaderFile::Builder builder(out, maxElements, list);
    rapidjson::MemoryStream stream(begin, static_cast<size_t>(end - begin));
    rapidjson::Reader reader;
    // Numbers as their text: the library reads them with the C library's correctly rounded
    // conversion, and so does the builder.
    constexpr unsigned kFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
    if (result.IsError())
        return Result::Declined;
    // The library ignores what follows the first value; a text with more is read its way.
    if (!JsonSaxReaderFile::OnlyBlanks(begin + stream.Tell(), end))
        return Result::Declined;
    if (longestCut)
        *longestCut = builder.LongestCut();
    return Result::Read;
}

}  // namespace JsonSaxReader
