/*
 * Turns server replies into plain Qt values, checking shape and bounding size along the way. The
 * list readers find their array through ArrayMember, then copy texts through Text, which cuts them
 * to a fixed length. ReadImport takes the nested record apart and leaves the button text to the
 * controller's parser. Output arguments are reset before reading, so a failed call leaves no old
 * content in them.
 */
#include "apps/joystick/JoystickConfigReplies.h"

#include <json/json.h>

#include "apps/joystick/JoystickController.h"
#include "core/VTRYJson.h"

namespace JoystickConfigRepliesFile {

// A missing member gives an empty text. The cut counts UTF-16 units, so a text of 1500 units keeps
// its first 1024.
QString Text(const Json::Value &object, const char *key)
{
    return QString::fromStdString(JsonIn(object, key, "")).left(JoystickConfigReplies::kMaxTextChars);
}

// The result points into data and is valid only as long as data lives unchanged.
const Json::Value *ArrayMember(const Json::Value &data, const char *key)
{
    if (!data.isObject()) {
        return nullptr;
    }
    const Json::Value *member = VTRYJson::FindMember(data, key);
    return member && member->isArray() ? member : nullptr;
}

}  // namespace JoystickConfigRepliesFile

bool JoystickConfigReplies::ReadShares(const Json::Value &data, QList<QVariantMap> &shares)
{
    using namespace JoystickConfigRepliesFile;
    shares.clear();
    const Json::Value *list = ArrayMember(data, "sharelist");
    if (!list) {
        return false;
    }
    // The limit counts accepted shares, so skipped elements do not use it up: with 3 non-objects
    // in front, up to 1024 real shares after them are still read.
    for (Json::ArrayIndex i = 0; i < list->size() && shares.size() < kMaxShares; ++i) {
        const Json::Value &share = (*list)[i];
        if (!share.isObject()) {
            continue;
        }
        QVariantMap item;
        item.insert(QStringLiteral("freesize"), JsonIn(share, "freesize", 0));
        item.insert(QStringLiteral("display"), Text(share, "display"));
        item.insert(QStringLiteral("value"), Text(share, "value"));
        item.insert(QStringLiteral("vol_path"), Text(share, "vol_path"));
        shares.append(item);
    }
    return true;
}

bool JoystickConfigReplies::ReadFiles(const Json::Value &data, QList<QVariantMap> &files)
{
    using namespace JoystickConfigRepliesFile;
    files.clear();
    const Json::Value *list = ArrayMember(data, "archivelist");
    if (!list) {
        return false;
    }
    // As with shares, the bound is on files kept, not on elements visited.
    for (Json::ArrayIndex i = 0; i < list->size() && files.size() < kMaxFiles; ++i) {
        const Json::Value &file = (*list)[i];
        const Json::Value *value = VTRYJson::FindMember(file, "value");
        if (!value || !value->isString()) {
            continue;  // a file without a name to ask for cannot be imported
        }
        QVariantMap item;
        item.insert(QStringLiteral("display"), Text(file, "display"));
        item.insert(QStringLiteral("value"), Text(file, "value"));
        files.append(item);
    }
    return true;
}

int JoystickConfigReplies::ReadConflict(const Json::Value &data)
{
    // Zero therefore means either no conflict or no such member; the caller cannot tell them
    // apart.
    return JsonIn(data, "conflict", 0);
}

bool JoystickConfigReplies::ReadImport(const Json::Value &data, JoystickSetting &setting)
{
    // The caller's earlier buttons and speed are gone even when false is returned, so a setting
    // still needed must not be passed in.
    setting = JoystickSetting();
    const Json::Value &record = VTRYJson::MemberOrNull(data, "data");
    const std::string options = JsonIn(record, "optList", "");
    // Only the text decides success. A text in which the parser finds no well-formed pair still
    // returns true, with an empty button map.
    if (options.empty()) {
        return false;
    }
    // The parser skips the model title before the pairs and keeps only well-formed pairs.
    JoystickController::ParseSettingItem(QString::fromStdString(options), setting.buttonMap);
    setting.speedControl = JsonIn(record, "speedControl", 0);
    return true;
}
