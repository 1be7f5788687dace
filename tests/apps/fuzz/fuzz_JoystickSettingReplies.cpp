// A "JoystickSetting" "Get" reply, an audio pattern "List" reply and the parameters of a "Save"
// of any shape through the joystick controller: no escaping exception; only the two supported
// models ever hold a setting, each with at most kMaxPairs pairs of non-negative numbers; a reply
// that fails the check leaves the settings as they were; the audio sources keep the microphone at
// key 0 and stay within their bound; every audio lookup answers.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/joystick/JoystickController.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "store/AudioSourceInfo.h"

namespace {

bool SameSetting(const JoystickSetting &a, const JoystickSetting &b)
{
    return a.speedControl == b.speedControl && a.buttonMap == b.buttonMap;
}

void CheckSetting(const JoystickSetting &setting)
{
    FuzzSupport::Require(setting.buttonMap.size() <= JoystickSetting::kMaxPairs);
    for (const JoystickButtonItem &item : setting.buttonMap) {
        FuzzSupport::Require(int(item.first) >= 0 && item.second >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value before = value;
    JoystickController::CreateInstance();
    JoystickController *joystick = JoystickController::GetInstance();
    const QString axis = QStringLiteral("AXIS T8311");
    const QString ch = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");
    const JoystickSetting axisBefore = joystick->GetSettingItems(axis);
    const JoystickSetting chBefore = joystick->GetSettingItems(ch);

    joystick->GetSettingCallback(true, value, Json::Value(), {});
    if (VTRYJson::Validate("{type: object,required: {joystick: {type: array,element: {type: object,required: "
                           "{modelName: string,options: string,speedControl: int}}}}}",
                           value) != 0) {
        Require(SameSetting(joystick->GetSettingItems(axis), axisBefore));
        Require(SameSetting(joystick->GetSettingItems(ch), chBefore));
    }
    CheckSetting(joystick->GetSettingItems(axis));
    CheckSetting(joystick->GetSettingItems(ch));
    const Json::Value &list = VTRYJson::MemberOrNull(value, "joystick");
    if (list.isArray()) {
        for (const Json::Value &element : list) {
            const QString title = QString::fromStdString(JsonIn(element, "modelName", ""));
            Require(joystick->GetSettingItems(title.toUpper()).buttonMap.isEmpty() ||
                    title.toUpper() == axis || title.toUpper() == ch);
        }
    }

    joystick->AudioPatternCallback(true, value, Json::Value(), {});
    const QStringList names = joystick->GetAudioPatternNameList();
    Require(names.size() <= JoystickController::kMaxAudioSources + 1);
    if (!names.isEmpty()) {
        const JoystickController::AudioSource mic = joystick->GetAudioPatternFromIndex(0);
        Require(mic.source.canConvert<AudioSourceInfo>());
        Require(mic.source.value<AudioSourceInfo>().type == AudioSourceInfo::SOURCE_MICROPHONE);
    }
    for (int index = -2; index < 16; ++index) {
        joystick->GetAudioPatternFromIndex(index);
    }

    // The same value as the parameters a save was sent with.
    joystick->SaveCallback(true, Json::Value(), value, {});
    joystick->SaveCallback(false, Json::Value(), value, {});
    CheckSetting(joystick->GetSettingItems(axis));
    CheckSetting(joystick->GetSettingItems(ch));
    Require(value == before);
    return 0;
}
