// One part of the detection-value stream as the worker reads it: the first byte picks the mode
// (0 to 5, 5 being no mode), the second the application index (-8 to 39), the rest is the part's
// text (no NUL at its end). The value of every key the modes read stays within its field and
// 1024 characters, the application trigger follows its bit and the trigger map holds only
// indexes 0 to 15 that are set in the mask.
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/camera/detection/DetectValueParser.h"
#include "common/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    if (size < 2)
        return 0;
    const int mode = data[0] % 6;
    const int appIdx = int(data[1] % 48) - 8;
    const char *text = reinterpret_cast<const char *>(data + 2);
    const size_t length = size - 2;
    const DetectPartResult result = DetectValueParser::Parse(text, length, mode, appIdx);
    using FuzzSupport::Require;
    Require(mode == DET_MODE_APP || result.triggers.isEmpty());
    Require(result.app == (mode == DET_MODE_APP));
    if (mode == DET_MODE_APP) {
        Require(result.value == (result.triggered ? 100 : 0));
        Require(!result.triggered || (appIdx >= 0 && appIdx <= DetectValueParser::kMaxAppIndex));
        for (auto it = result.triggers.cbegin(); it != result.triggers.cend(); ++it)
            Require(it.key() >= 0 && it.key() <= 15 && it.value());
    }
    for (const char *key : {"MDValue", "MDTrigger", "ADValue", "TDValue", "PDValue", "AppTrigger", ""}) {
        std::string out;
        const bool found = DetectValueParser::GetValFromKey(text, length, key, out);
        Require(found || out.empty());
        Require(out.size() <= size_t(DetectValueParser::kMaxValueChars) && out.size() <= length);
        DetectValueParser::ToInt(out);
    }
    return 0;
}
