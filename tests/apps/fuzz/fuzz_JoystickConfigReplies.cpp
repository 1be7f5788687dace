// The host's replies of the joystick configuration export and import, of any shape: a shared
// folder list, a file list, an export's conflict flag and an imported setting (its "optList"
// text included) through the readers the export and import windows use: no escaping exception;
// the lists stay within their bounds and every file read carries a name to ask for; an imported
// map holds at most kMaxPairs pairs of non-negative numbers and nothing is read from an empty one.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/joystick/JoystickConfigReplies.h"
#include "apps/joystick/JoystickSetting.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzSupport::Require;
    FuzzSupport::App();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;

    QList<QVariantMap> shares;
    const bool hasShares = JoystickConfigReplies::ReadShares(value, shares);
    Require(shares.size() <= JoystickConfigReplies::kMaxShares);
    Require(hasShares || shares.isEmpty());
    for (const QVariantMap &share : shares) {
        Require(share.value(QStringLiteral("display")).toString().size() <= JoystickConfigReplies::kMaxTextChars);
        Require(share.contains(QStringLiteral("freesize")) && share.contains(QStringLiteral("value")));
    }

    QList<QVariantMap> files;
    const bool hasFiles = JoystickConfigReplies::ReadFiles(value, files);
    Require(files.size() <= JoystickConfigReplies::kMaxFiles);
    Require(hasFiles || files.isEmpty());
    for (const QVariantMap &file : files) {
        Require(file.value(QStringLiteral("value")).type() == QVariant::String);
    }

    (void)JoystickConfigReplies::ReadConflict(value);

    JoystickSetting setting;
    const bool imported = JoystickConfigReplies::ReadImport(value, setting);
    Require(setting.buttonMap.size() <= JoystickSetting::kMaxPairs);
    for (const JoystickButtonItem &pair : setting.buttonMap) {
        Require(int(pair.first) >= 0 && pair.second >= 0);
    }
    if (!imported) {
        Require(setting.buttonMap.isEmpty() && setting.speedControl == 0);
    }
    // The options text written back reads to the same map.
    QList<JoystickButtonItem> again;
    JoystickSetting::ParseOptions(JoystickSetting::OptionsText(setting.buttonMap), again);
    Require(again == setting.buttonMap);
    return 0;
}
