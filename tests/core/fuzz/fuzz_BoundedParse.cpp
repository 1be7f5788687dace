// The bounded reply parse on arbitrary input: the first byte gives the list bound (1 to 4), the
// rest is the text. A text the whole parse reads is read by the bounded one too, as the same
// value with every list cut to its first elements, and the longest cut list's length is at
// least that of the longest list over the bound; no list of a bounded parse is longer than the bound. The text
// reader's cut is a prefix on a character boundary at most kMaxTextBytes long. A text the quick
// road (JsonSaxReader) reads is read by the library reader too, as the same value; read with the
// list "data" "items" bound to one element, it is the same value with that list cut so. The text read
// with its large arrays in parts (parts of 1 to 8 bytes, from the first byte) gives what one
// pass gives: the same answer, value, kinds and longest cut; with the list "data" "items" bound
// to one element too, and the same count of that list.
#include <cstddef>
#include <cstdint>
#include <string>

#include <json/json.h>

#include "common/FuzzSupport.h"
#include "core/JsonSaxReader.h"
#include "core/VTRYJson.h"

namespace {

// The value with every array cut to its first maxElements elements; longest takes the length
// of the longest array that was cut.
Json::Value Cut(const Json::Value &value, Json::ArrayIndex maxElements, size_t &longest)
{
    if (value.isArray()) {
        Json::Value out(Json::arrayValue);
        if (value.size() > maxElements && value.size() > longest)
            longest = value.size();
        for (Json::ArrayIndex i = 0; i < value.size() && i < maxElements; ++i)
            out.append(Cut(value[i], maxElements, longest));
        return out;
    }
    if (value.isObject()) {
        Json::Value out(Json::objectValue);
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.name()] = Cut(*it, maxElements, longest);
        return out;
    }
    return value;
}

bool WithinBound(const Json::Value &value, Json::ArrayIndex maxElements)
{
    if (value.isArray() && value.size() > maxElements)
        return false;
    if (value.isArray() || value.isObject()) {
        for (const Json::Value &child : value) {
            if (!WithinBound(child, maxElements))
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Json::ArrayIndex maxElements = data[0] % 4 + 1;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);

    Json::Value bounded;
    size_t longestCut = 0;
    const int result = VTRYJson::ParseBounded(text, bounded, maxElements, &longestCut);
    FuzzSupport::Require(result == 0 || result == -1 || result == -2);
    if (result == 0)
        FuzzSupport::Require(WithinBound(bounded, maxElements));

    Json::Value whole;
    if (VTRYJson::Parse(text, whole) == 0) {
        FuzzSupport::Require(result == 0);
        size_t longest = 0;
        FuzzSupport::Require(Cut(whole, maxElements, longest) == bounded);
        // A cut list that a later member of the same name replaces still counts.
        FuzzSupport::Require(longest <= longestCut && (longestCut > 0 || bounded == whole));
    }

    // With the list "data" "items" bound to one element: the same value with that list cut to
    // its first element too.
    if (maxElements > 1 && result == 0) {
        VTRYJson::ListBound list;
        list.outer = "data";
        list.inner = "items";
        list.maxElements = 1;
        Json::Value listed;
        if (JsonSaxReader::Read(text.data(), text.data() + text.size(), listed, maxElements, nullptr, &list) ==
            JsonSaxReader::Result::Read) {
            Json::Value expected = bounded;
            Json::Value *items = expected.isObject() && expected.isMember("data") && expected["data"].isObject() &&
                                         expected["data"].isMember("items")
                                     ? &expected["data"]["items"]
                                     : nullptr;
            if (items && items->isArray() && items->size() > 1)
                items->resize(1);
            FuzzSupport::Require(listed == expected);
            FuzzSupport::Require(list.held == 0 || list.held > 1);
        }
    }

    Json::Value quick;
    if (JsonSaxReader::Read(text.data(), text.data() + text.size(), quick, Json::ArrayIndex(-1), nullptr) ==
        JsonSaxReader::Result::Read) {
        Json::Features features = Json::Features::all();
        features.strictRoot_ = false;
        Json::Value library;
        FuzzSupport::Require(Json::Reader(features).parse(text, library, false));
        FuzzSupport::Require(quick == library);
        FuzzSupport::Require(quick.type() == library.type());
    }

    {
        const size_t partBytes = size_t(data[0] / 4 % 8 + 1);
        const char *begin = text.data();
        const char *end = begin + text.size();
        Json::Value whole;
        size_t wholeCut = 0;
        const JsonSaxReader::Result onePass =
            JsonSaxReader::ReadInParts(begin, end, whole, maxElements, &wholeCut, text.size() + 1);
        Json::Value parts;
        size_t partsCut = 0;
        const JsonSaxReader::Result inParts =
            JsonSaxReader::ReadInParts(begin, end, parts, maxElements, &partsCut, partBytes);
        FuzzSupport::Require(inParts == onePass);
        if (inParts == JsonSaxReader::Result::Read) {
            FuzzSupport::Require(parts == whole && partsCut == wholeCut);
            FuzzSupport::Require(VTRYJson::Write(parts) == VTRYJson::Write(whole));
        }
        // The same with the list "data" "items" bound to one element, and its count.
        VTRYJson::ListBound wholeList;
        wholeList.outer = "data";
        wholeList.inner = "items";
        wholeList.maxElements = 1;
        VTRYJson::ListBound partsList = wholeList;
        const JsonSaxReader::Result listOnePass =
            JsonSaxReader::ReadInParts(begin, end, whole, maxElements, &wholeCut, text.size() + 1, nullptr, &wholeList);
        const JsonSaxReader::Result listInParts =
            JsonSaxReader::ReadInParts(begin, end, parts, maxElements, &partsCut, partBytes, nullptr, &partsList);
        FuzzSupport::Require(listInParts == listOnePass);
        if (listInParts == JsonSaxReader::Result::Read) {
            FuzzSupport::Require(parts == whole && partsCut == wholeCut && partsList.held == wholeList.held);
            FuzzSupport::Require(VTRYJson::Write(parts) == VTRYJson::Write(whole));
        }
    }

    Json::Value object(Json::objectValue);
    object["t"] = text;
    const std::string read = JsonIn(object, "t", "");
    FuzzSupport::Require(read.size() <= VTRYJson::kMaxTextBytes && text.compare(0, read.size(), read) == 0);
    FuzzSupport::Require(read.size() == text.size() || read.size() + 3 >= VTRYJson::kMaxTextBytes);
    return 0;
}
