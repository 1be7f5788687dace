#pragma once
// A test's own fixture folder for the simulator, made from its default one: the source tree's
// sim/data copied whole into a folder of the test, and the JSON files of that copy edited in place
// before the simulator starts on it (RunClientSession::SetSimData, --data). Used on the test's
// thread only.

#include <json/json.h>

#include <QString>

#include <functional>

class SimDataFolder
{
public:
    // Copies every file and sub-folder of sim/data (of VANTORY_SOURCE_DIR) into dir, which
    // exists; false when one could not be copied.
    static bool CopyInto(const QString &dir);
    // Reads the JSON file, lets change edit it and writes it back; false when it cannot be read,
    // is no JSON or cannot be written.
    static bool EditJson(const QString &path, const std::function<void(Json::Value &)> &change);
};
