#pragma once
// The quick road of VTRYJson::Parse and ParseBounded: one pass of RapidJSON's event reader over
// the text, building the library's values (Json::Value) as the events come, with the elements of
// every array past maxElements skipped while reading (never built, but counted for the longest
// cut) and every value counted against VTRYJson::kMaxValues.
//
// It answers only what it can answer exactly as the library reader would: a text of strict JSON
// without comments, one value and nothing after it but blanks, no raw control character in a
// string, nesting well inside the library reader's limit, at most kMaxValues values. Anything else
// (a comment, trailing text, a number form the library reads its own way, an error, too deep,
// too many values) is `Declined`, and the caller reads the text the library's way, which then
// gives its own answer, error or refusal. So a text read here has exactly the value and integer
// kinds (signed up to 2147483647 and below zero, unsigned above) the library road gives it.
// Any thread; no state between calls.

#include <cstddef>

#include <json/forwards.h>

namespace VTRYJson {
struct ListBound;
}

namespace JsonSaxReader {

enum class Result
{
    Read,
    Declined,
};

// Reads [begin, end) into out (unspecified when declined). *longestCut, when given, takes the
// number of elements the longest cut array held (0 when none was cut). With list, that one list
// keeps at most its own bound (VTRYJson::ListBound).
Result Read(const char *begin, const char *end, Json::Value &out, size_t maxElements, size_t *longestCut,
            VTRYJson::ListBound *list = nullptr);

// The deepest nesting read here (containers inside containers); deeper texts are declined.
constexpr size_t kMaxDepth = 512;

// Read with the elements of every large array (at least minPartBytes of text and two elements,
// none longer than four parts, not inside another such array) read in parts of about
// minPartBytes on several threads at once,
// the rest of the text on this one: the same answer as reading the text in one pass. A text the
// parts cannot give exactly so (a part that does not read, a large array past the element bound
// or inside a cut one) is read in one pass. Read takes this road for texts of kPartsFrom bytes
// and more: the records of a reply of 10,000 cameras or accounts are built at the speed of a
// few threads, not of one. With list, that one list keeps at most its own bound (as in Read):
// when it is a large array, its parts past the bound are read for their faults and values
// only, none of their elements built.
// *partsRead, when given, takes the number of parts read on their own (0: read in one pass).
Result ReadInParts(const char *begin, const char *end, Json::Value &out, size_t maxElements, size_t *longestCut,
                   size_t minPartBytes, size_t *partsRead = nullptr, VTRYJson::ListBound *list = nullptr);

constexpr size_t kPartsFrom = size_t(2) << 20;
constexpr size_t kPartBytes = size_t(256) << 10;

}  // namespace JsonSaxReader
