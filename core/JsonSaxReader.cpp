#include "core/JsonSaxReader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include <locale.h>

#include <json/json.h>
#include <rapidjson/error/error.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "core/VTRYJson.h"

namespace JsonSaxReaderFile {

// Member names kept once for the process's life: a member so named is stored as a pointer to
// its kept name (the library's static keys), not as a copy made (and copied once more) for each
// member. A reply of 10,000 records names the same few dozen members hundreds of thousands of
// times; those copies were a fifth of its building and of its freeing. The builder keeps a name
// it meets a second time in one text; at most kMaxKeys are kept, none longer than kMaxKeyBytes
// nor holding a NUL (which the library's static keys cannot): any other name is copied as ever,
// so a text naming thousands of members once each keeps none of them. Lock-free for a name
// found; a name kept takes a lock.
class KeptNames
{
public:
    static constexpr size_t kMaxKeys = 2048;
    static constexpr size_t kMaxKeyBytes = 64;

    static bool CanKeep(const char *text, size_t length)
    {
        return length <= kMaxKeyBytes && !std::memchr(text, 0, length);
    }

    // The kept name equal to [text, text + length) (which CanKeep), or with `keep` the name kept
    // now when there is room; else null.
    static const char *Find(const char *text, size_t length, bool keep)
    {
        size_t slot = Hash(text, length) & (kSlots - 1);
        for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
            const char *kept = s_slots[slot].load(std::memory_order_acquire);
            if (!kept)
                return keep ? Keep(text, length, slot) : nullptr;
            if (std::strncmp(kept, text, length) == 0 && kept[length] == '\0')
                return kept;
        }
        return nullptr;
    }

private:
    // Twice the names kept at most: a probe ends at an empty slot soon.
    static constexpr size_t kSlots = 2 * kMaxKeys;

    static size_t Hash(const char *text, size_t length)
    {
        size_t hash = 1469598103934665603ull;
        for (size_t i = 0; i < length; ++i)
            hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
        return hash;
    }

    // Keeps the name from the empty slot it was not found before, unless another thread kept
    // names meanwhile (then the search is made again under the lock).
    static const char *Keep(const char *text, size_t length, size_t slot)
    {
        std::lock_guard<std::mutex> locker(s_keepLock);
        for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
            const char *kept = s_slots[slot].load(std::memory_order_acquire);
            if (kept && std::strncmp(kept, text, length) == 0 && kept[length] == '\0')
                return kept;
            if (kept)
                continue;
            if (s_kept >= kMaxKeys)
                return nullptr;
            // Never freed: the values that name it hold only the pointer.
            char *name = new char[length + 1];
            std::memcpy(name, text, length);
            name[length] = '\0';
            ++s_kept;
            s_slots[slot].store(name, std::memory_order_release);
            return name;
        }
        return nullptr;
    }

    static std::atomic<const char *> s_slots[kSlots];
    static std::mutex s_keepLock;
    static size_t s_kept;
};

std::atomic<const char *> KeptNames::s_slots[KeptNames::kSlots];
std::mutex KeptNames::s_keepLock;
size_t KeptNames::s_kept = 0;

// Told of every array the builder opens (its slot, null when skipped, and its depth): the parts
// road's stream, which hands the elements of its large arrays to other threads.
class ArraySink
{
public:
    virtual void Opened(Json::Value *slot, size_t depth) = 0;

protected:
    ~ArraySink() = default;
};

// Builds the values as the reader's events come. Every handler returns false to stop the reader,
// which then reports an error: the caller declines.
class Builder
{
public:
    // depthBase: the depth of the root in the whole text (a part of an array's elements is read
    // as an array at that array's depth); sink: told of each array opened; list: the one list
    // that keeps at most its own bound (VTRYJson::ListBound).
    Builder(Json::Value &root, size_t maxElements, size_t depthBase = 0, ArraySink *sink = nullptr,
            VTRYJson::ListBound *list = nullptr)
        : m_root(root), m_max(maxElements < 1 ? 1 : maxElements), m_depthBase(depthBase), m_sink(sink), m_list(list)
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
    size_t Values() const { return m_values; }
    // A root array keeps at most keep elements (0: none), the rest skipped and not counted as a
    // cut: a part of a list of its own bound. Given before the read.
    void BoundRoot(size_t keep)
    {
        m_rootBound = true;
        m_rootKeep = keep;
    }
    // The elements the root array held, kept or not.
    size_t RootElements() const { return m_rootElements; }
    // Whether a member was named twice in an object (counted only with a sink).
    bool Replaced() const { return m_replaced; }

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
        if (!top.array) {
            if (!m_sink)
                return Member(*top.value);
            // A member named twice replaces the first value, which may hold a large array's slot.
            const Json::ArrayIndex members = top.value->size();
            Json::Value *member = Member(*top.value);
            m_replaced = m_replaced || top.value->size() == members;
            return member;
        }
        if (++top.elements > top.max) {
            m_skipDepth = m_open.size();
            return nullptr;
        }
        return &top.value->append(Json::Value());
    }

    // The object's member named by the last key, under its kept name when it has one (kept at
    // the name's second meeting in the text).
    Json::Value *Member(Json::Value &object)
    {
        const char *kept = nullptr;
        if (KeptNames::CanKeep(m_key.data(), m_key.size())) {
            kept = KeptNames::Find(m_key.data(), m_key.size(), false);
            if (!kept && m_metOnce.size() < KeptNames::kMaxKeys && !m_metOnce.insert(m_key).second)
                kept = KeptNames::Find(m_key.data(), m_key.size(), true);
        }
        if (kept)
            return &object[Json::StaticString(kept)];
        return object.demand(m_key.data(), m_key.data() + m_key.size());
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
        if (!Counted() || m_depthBase + m_open.size() >= JsonSaxReader::kMaxDepth)
            return false;
        if (slot)
            *slot = Json::Value(array ? Json::arrayValue : Json::objectValue);
        if (array && m_sink)
            m_sink->Opened(slot, m_depthBase + m_open.size());
        // The key is the member's being opened (an element of an array has none).
        const bool member = slot && !m_open.empty() && !m_open.back().array;
        const bool outer = m_list && !array && member && m_open.size() == 1 && m_key == m_list->outer;
        const bool list = m_list && array && member && m_open.size() == 2 && m_open.back().outer &&
                          m_key == m_list->inner && m_list->maxElements < m_max;
        const size_t max = m_open.empty() && array && m_rootBound
                               ? m_rootKeep
                               : (list ? std::max<size_t>(m_list->maxElements, 1) : m_max);
        m_open.push_back({slot, array, 0, max, list, outer});
        return true;
    }

    bool Close()
    {
        if (m_open.empty())
            return false;
        if (m_open.size() == 1)
            m_rootElements = m_open.back().elements;
        if (m_skipDepth == m_open.size()) {
            if (m_open.back().list)
                m_list->held = m_open.back().elements;
            else if (!(m_rootBound && m_open.size() == 1))
                m_longestCut = std::max(m_longestCut, m_open.back().elements);
            m_skipDepth = 0;
        }
        m_open.pop_back();
        return true;
    }

    Json::Value &m_root;
    const size_t m_max;
    const size_t m_depthBase;
    ArraySink *const m_sink;
    VTRYJson::ListBound *m_list;
    std::vector<Container> m_open;
    // The depth of the cut array being skipped (its frame's place in m_open, counted from 1); 0
    // while nothing is skipped.
    size_t m_skipDepth = 0;
    size_t m_values = 0;
    size_t m_longestCut = 0;
    bool m_replaced = false;
    bool m_rootBound = false;
    size_t m_rootKeep = 0;
    size_t m_rootElements = 0;
    std::string m_key;
    // The names not kept met once in this text (at most KeptNames::kMaxKeys).
    std::unordered_set<std::string> m_metOnce;
};

bool OnlyBlanks(const char *p, const char *end)
{
    for (; p < end; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
    }
    return true;
}

// Numbers as their text: the library reads them with the C library's correctly rounded
// conversion, and so does the builder.
constexpr unsigned kFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseNumbersAsStringsFlag;

JsonSaxReader::Result ReadWhole(const char *begin, const char *end, Json::Value &out, size_t maxElements,
                                size_t *longestCut, VTRYJson::ListBound *list = nullptr)
{
    if (longestCut)
        *longestCut = 0;
    out = Json::Value();
    Builder builder(out, maxElements, 0, nullptr, list);
    rapidjson::MemoryStream stream(begin, static_cast<size_t>(end - begin));
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
    if (result.IsError())
        return JsonSaxReader::Result::Declined;
    // The library ignores what follows the first value; a text with more is read its way.
    if (!OnlyBlanks(begin + stream.Tell(), end))
        return JsonSaxReader::Result::Declined;
    if (longestCut)
        *longestCut = builder.LongestCut();
    return JsonSaxReader::Result::Read;
}

// A large array of the text: its brackets' offsets and where its elements split into parts (the
// offsets of the commas between parts).
struct LargeArray
{
    size_t open;
    size_t close;
    // The commas between parts, and the elements of each part (one more than the cuts).
    std::vector<size_t> cuts;
    std::vector<size_t> partElements;
    // Filled while the rest of the text is read: where its elements go, and its depth.
    Json::Value *slot = nullptr;
    size_t depth = 0;
    bool seen = false;
};

// One part: the elements between two offsets, read as an array of them.
struct Part
{
    size_t from;
    size_t to;
    size_t elements;
    // A part of the list of its own bound keeps this many of its elements (the rest skipped).
    bool bounded = false;
    size_t keep = 0;
    size_t depth = 0;
    Json::Value value;
    size_t values = 0;
    size_t longestCut = 0;
    bool read = false;
};

// An array whose largest element is longer than this many parts is not read in parts itself.
constexpr size_t kLargestElementParts = 4;

// The large arrays of a text, outermost first, found by one pass over its brackets, commas and
// texts (a string's quotes by their escapes). Empty for a text whose brackets do not pair: the
// reader then meets the fault itself.
std::vector<LargeArray> FindLargeArrays(const char *text, size_t size, size_t minBytes, size_t maxElements)
{
    struct Open
    {
        size_t at;
        bool array;
        size_t commas;
    };
    struct Closed
    {
        size_t open;
        size_t close;
        size_t depth;
    };
    std::vector<Open> open;
    // The commas of the open arrays, each array's from its commas' index on.
    std::vector<size_t> commas;
    std::vector<Closed> closed;
    std::vector<std::vector<size_t>> closedCommas;
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '"') {
            // To the closing quote: one not preceded by an odd run of backslashes.
            for (;;) {
                const void *quote = std::memchr(text + i + 1, '"', size - i - 1);
                if (!quote)
                    return {};
                const size_t at = static_cast<size_t>(static_cast<const char *>(quote) - text);
                size_t backslashes = 0;
                while (at - backslashes > i + 1 && text[at - backslashes - 1] == '\\')
                    ++backslashes;
                i = at;
                if (backslashes % 2 == 0)
                    break;
            }
        } else if (c == '[' || c == '{') {
            open.push_back({i, c == '[', commas.size()});
        } else if (c == ']' || c == '}') {
            if (open.empty() || open.back().array != (c == ']'))
                return {};
            const Open top = open.back();
            open.pop_back();
            const size_t count = commas.size() - top.commas;
            if (top.array && i - top.at >= minBytes && count >= 1 && count < maxElements) {
                closed.push_back({top.at, i, open.size()});
                closedCommas.emplace_back(commas.begin() + std::ptrdiff_t(top.commas), commas.end());
            }
            commas.resize(top.commas);
        } else if (c == ',' && !open.empty() && open.back().array) {
            // More elements than values are read: the one pass refuses the text.
            if (commas.size() >= VTRYJson::kMaxValues)
                return {};
            commas.push_back(i);
        }
    }
    if (!open.empty())
        return {};
    // Outermost first: by the opening bracket; an array inside one already taken is read with it.
    std::vector<size_t> order(closed.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return closed[a].open < closed[b].open; });
    std::vector<LargeArray> arrays;
    for (size_t k : order) {
        const Closed &array = closed[k];
        if (!arrays.empty() && array.open < arrays.back().close)
            continue;
        // An array of a few elements each several parts long (the privilege profiles, each
        // listing every camera) is read in the outline, and the large arrays inside its
        // elements in parts.
        size_t largest = 0;
        size_t last = array.open;
        for (size_t comma : closedCommas[k]) {
            largest = std::max(largest, comma - last);
            last = comma;
        }
        largest = std::max(largest, array.close - last);
        if (largest > kLargestElementParts * minBytes)
            continue;
        LargeArray large{array.open, array.close, {}, {}};
        // A part ends at the first comma past minBytes of elements.
        size_t from = array.open;
        size_t elements = 1;
        for (size_t comma : closedCommas[k]) {
            if (comma - from >= minBytes) {
                large.cuts.push_back(comma);
                large.partElements.push_back(elements);
                from = comma;
                elements = 1;
            } else {
                ++elements;
            }
        }
        large.partElements.push_back(elements);
        // An array of one part is read with the rest of the text.
        if (!large.cuts.empty())
            arrays.push_back(std::move(large));
    }
    return arrays;
}

// The text with the elements of its large arrays left out (each read as "[]"), telling the
// arrays' slots apart from the others' as the builder opens them.
class OutlineStream : public ArraySink
{
public:
    typedef char Ch;

    OutlineStream(const char *text, size_t size, std::vector<LargeArray> &arrays)
        : m_text(text), m_size(size), m_arrays(arrays)
    {
    }

    Ch Peek() const { return m_at < m_size ? m_text[m_at] : '\0'; }
    Ch Take()
    {
        if (m_at >= m_size)
            return '\0';
        const Ch c = m_text[m_at++];
        // Past a large array's opening bracket: on at its closing one.
        if (m_next < m_arrays.size() && m_at == m_arrays[m_next].open + 1) {
            m_jumped = &m_arrays[m_next++];
            m_at = m_jumped->close;
        }
        return c;
    }
    size_t Tell() const { return m_at; }
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch *) { return 0; }

    void Opened(Json::Value *slot, size_t depth) override
    {
        if (!m_jumped)
            return;
        m_jumped->slot = slot;
        m_jumped->depth = depth;
        m_jumped->seen = true;
        m_jumped = nullptr;
    }

private:
    const char *const m_text;
    const size_t m_size;
    std::vector<LargeArray> &m_arrays;
    size_t m_at = 0;
    size_t m_next = 0;
    LargeArray *m_jumped = nullptr;
};

// A part's elements between brackets of their own.
class PartStream
{
public:
    typedef char Ch;

    PartStream(const char *from, const char *to) : m_from(from), m_to(to) {}

    Ch Peek() const { return m_state == 0 ? '[' : m_state == 1 ? (m_at < m_to ? *m_at : ']') : '\0'; }
    Ch Take()
    {
        const Ch c = Peek();
        if (m_state == 0)
            m_state = 1, m_at = m_from;
        else if (m_state == 1 && m_at < m_to)
            ++m_at;
        else if (m_state == 1)
            m_state = 2;
        return c;
    }
    size_t Tell() const { return m_state == 0 ? 0 : size_t(m_at - m_from) + 1 + (m_state == 2 ? 1 : 0); }
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch *) { return 0; }

private:
    const char *const m_from;
    const char *const m_to;
    const char *m_at = nullptr;
    int m_state = 0;
};

void ReadPart(const char *text, Part &part, size_t maxElements)
{
    Builder builder(part.value, maxElements, part.depth);
    if (part.bounded)
        builder.BoundRoot(part.keep);
    PartStream stream(text + part.from, text + part.to);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
    // Every element of the part, none cut away (the array holds fewer than the bound), or, of
    // the bound list, those it keeps.
    part.read = !result.IsError() && stream.Peek() == '\0' && part.value.isArray() &&
                (part.bounded ? builder.RootElements() == part.elements &&
                                    part.value.size() == std::min(part.elements, part.keep)
                              : part.value.size() == part.elements);
    part.values = builder.Values();
    part.longestCut = builder.LongestCut();
}

// The parts' threads besides this one: one for each part but the first, at most the cores'.
size_t PartThreads(size_t parts)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min<size_t>({parts > 0 ? parts - 1 : 0, cores > 1 ? cores - 1 : 1, 15});
}

}  // namespace JsonSaxReaderFile

namespace JsonSaxReader {

Result Read(const char *begin, const char *end, Json::Value &out, size_t maxElements, size_t *longestCut,
            VTRYJson::ListBound *list)
{
    if (static_cast<size_t>(end - begin) >= kPartsFrom)
        return ReadInParts(begin, end, out, maxElements, longestCut, kPartBytes, nullptr, list);
    return JsonSaxReaderFile::ReadWhole(begin, end, out, maxElements, longestCut, list);
}

Result ReadInParts(const char *begin, const char *end, Json::Value &out, size_t maxElements, size_t *longestCut,
                   size_t minPartBytes, size_t *partsRead, VTRYJson::ListBound *list)
{
    using namespace JsonSaxReaderFile;
    if (partsRead)
        *partsRead = 0;
    const size_t size = static_cast<size_t>(end - begin);
    const size_t bound = maxElements < 1 ? 1 : maxElements;
    std::vector<LargeArray> arrays = FindLargeArrays(begin, size, std::max<size_t>(1, minPartBytes), bound);
    if (arrays.empty())
        return ReadWhole(begin, end, out, maxElements, longestCut, list);
    // The rest of the text, the large arrays read as empty ones, on this thread (a list of its
    // own bound read there keeps its bound there).
    OutlineStream outline(begin, size, arrays);
    out = Json::Value();
    Builder builder(out, maxElements, 0, &outline, list);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(outline, builder);
    if (result.IsError() || !OnlyBlanks(begin + outline.Tell(), end) || builder.Replaced())
        return ReadWhole(begin, end, out, maxElements, longestCut, list);
    // The list of its own bound, when it is one of the large arrays: its parts past the bound
    // are read for their faults and values only, none of their elements built.
    const Json::Value *listSlot = nullptr;
    size_t listKeep = 0;
    if (list && list->outer && list->inner && list->maxElements < bound && out.isObject()) {
        const Json::Value *outer = VTRYJson::FindMember(out, list->outer);
        listSlot = outer && outer->isObject() ? VTRYJson::FindMember(*outer, list->inner) : nullptr;
        listKeep = std::max<size_t>(list->maxElements, 1);
    }
    size_t listElements = 0;
    // Every large array met where a value is built (not skipped inside a cut array).
    std::vector<Part> parts;
    for (const LargeArray &array : arrays) {
        if (!array.seen || !array.slot)
            return ReadWhole(begin, end, out, maxElements, longestCut, list);
        const bool bounded = listSlot && array.slot == listSlot;
        size_t from = array.open + 1;
        size_t start = 0;
        for (size_t k = 0; k < array.partElements.size(); ++k) {
            const size_t to = k < array.cuts.size() ? array.cuts[k] : array.close;
            Part part;
            part.from = from;
            part.to = to;
            part.elements = array.partElements[k];
            part.bounded = bounded;
            part.keep = bounded && start < listKeep ? listKeep - start : 0;
            part.depth = array.depth;
            parts.push_back(std::move(part));
            from = to + 1;
            start += array.partElements[k];
        }
        if (bounded)
            listElements = start;
    }
    // The parts on the threads, this one among them, each taking the next part left; then,
    // once every part is read and the whole counted, each array's parts moved into it, an array
    // a turn.
    std::vector<size_t> firstParts;
    for (size_t k = 0, first = 0; k < arrays.size(); first += arrays[k++].partElements.size())
        firstParts.push_back(first);
    std::atomic<size_t> next{0};
    std::atomic<size_t> nextArray{0};
    std::atomic<size_t> partsLeft{parts.size()};
    std::atomic<int> assemble{0};  // 0 while parts are read, 1 to move them in, -1 to stop
    // The threads done with their parts wait here, and so does this one until every part is
    // read: asleep, not yielding in turn to the threads still reading.
    std::mutex waitLock;
    std::condition_variable waitChanged;
    auto partRead = [&]() {
        if (--partsLeft == 0) {
            std::lock_guard<std::mutex> locker(waitLock);
            waitChanged.notify_all();
        }
    };
    auto work = [&]() {
        for (size_t k = next++; k < parts.size(); k = next++) {
            ReadPart(begin, parts[k], maxElements);
            partRead();
        }
        {
            std::unique_lock<std::mutex> locker(waitLock);
            waitChanged.wait(locker, [&]() { return assemble.load() != 0; });
        }
        if (assemble.load() < 0)
            return;
        for (size_t a = nextArray++; a < arrays.size(); a = nextArray++) {
            Json::Value &slot = *arrays[a].slot;
            for (size_t n = 0; n < arrays[a].partElements.size(); ++n) {
                Json::Value &elements = parts[firstParts[a] + n].value;
                if (n == 0) {
                    slot.swap(elements);
                    continue;
                }
                for (Json::Value &element : elements)
                    slot.append(std::move(element));
                // Freed here, part by part: their elements were moved out.
                elements = Json::Value();
            }
        }
    };
    std::vector<std::thread> threads;
    const size_t extra = PartThreads(parts.size());
    threads.reserve(extra);
    for (size_t t = 0; t < extra; ++t)
        threads.emplace_back(work);
    for (size_t k = next++; k < parts.size(); k = next++) {
        ReadPart(begin, parts[k], maxElements);
        partRead();
    }
    {
        std::unique_lock<std::mutex> locker(waitLock);
        waitChanged.wait(locker, [&]() { return partsLeft.load() == 0; });
    }
    // Each value counted once: an array's own brackets in the outline, not again in its parts.
    size_t values = builder.Values();
    size_t cut = builder.LongestCut();
    bool allRead = true;
    for (const Part &part : parts) {
        allRead = allRead && part.read;
        values += part.values - 1;
        cut = std::max(cut, part.longestCut);
    }
    const bool whole = allRead && values <= VTRYJson::kMaxValues;
    {
        std::lock_guard<std::mutex> locker(waitLock);
        assemble = whole ? 1 : -1;
    }
    waitChanged.notify_all();
    if (whole)
        work();
    for (std::thread &thread : threads)
        thread.join();
    if (!allRead)
        return ReadWhole(begin, end, out, maxElements, longestCut, list);
    if (!whole)
        return Result::Declined;
    // The list's elements past its bound are counted, as one pass counts them.
    if (listSlot && listElements > listKeep)
        list->held = listElements;
    if (longestCut)
        *longestCut = cut;
    if (partsRead)
        *partsRead = parts.size();
    return Result::Read;
}

}  // namespace JsonSaxReader
