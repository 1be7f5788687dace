#pragma once
// Readers of the server's replies to the joystick configuration export and import: the shared
// folders, the configuration files of a folder, the export's conflict flag and the imported
// setting. Every reply is hostile until read: members of another type read as missing, lists
// are bounded, and an imported options text goes through the controller's parser, which keeps
// only well-formed pairs. Any thread.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "apps/joystick/JoystickSetting.h"

namespace Json {
class Value;
}

class JoystickConfigReplies
{
public:
    static constexpr int kMaxShares = 1024;
    static constexpr int kMaxFiles = 4096;
    static constexpr int kMaxTextChars = 1024;

    // The "sharelist" of a share list: one map per share with "display", "value", "vol_path"
    // (texts) and "freesize" (int, 0 when missing); elements that are no object are skipped.
    // False when the reply has no "sharelist" array.
    static bool ReadShares(const Json::Value &data, QList<QVariantMap> &shares);
    // The "archivelist" of a file list: "display" and "value" of each file; elements that are no
    // object or have no text "value" are skipped. False without an "archivelist" array.
    static bool ReadFiles(const Json::Value &data, QList<QVariantMap> &files);
    // The export's "conflict" flag (int), 0 when missing.
    static int ReadConflict(const Json::Value &data);
    // The imported "data": its "optList" ("<model title>:<options>") and "speedControl" (int,
    // 0 when missing). False when "optList" is missing or empty: nothing to import.
    static bool ReadImport(const Json::Value &data, JoystickSetting &setting);
};
