// A joystick options text of any shape through the settings model's reader: nothing may hang or
// read past the text, every pair read has non-negative numbers, a text past the size limit gives
// no pair, at most kMaxPairs are read, and the text written from the pairs reads back the same.
#include <cstddef>
#include <cstdint>

#include "apps/joystick/JoystickSetting.h"
#include "common/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    const QString text = QString::fromStdString(FuzzSupport::Text(data, size));
    QList<JoystickButtonItem> pairs{{JOYSTICK_OPT_HOME, 1}};
    JoystickSetting::ParseOptions(text, pairs);
    Require(pairs.size() <= JoystickSetting::kMaxPairs);
    Require(text.size() <= JoystickSetting::kMaxOptionsChars || pairs.isEmpty());
    for (const JoystickButtonItem &item : pairs) {
        Require(int(item.first) >= 0 && item.second >= 0);
    }
    QList<JoystickButtonItem> again;
    JoystickSetting::ParseOptions(JoystickSetting::OptionsText(pairs), again);
    Require(again == pairs);
    return 0;
}
