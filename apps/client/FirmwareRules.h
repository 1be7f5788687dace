#pragma once
// The checks of a decoder firmware file before it is uploaded, without the wizard's windows.
//
// A firmware file is named after the device's model, an underscore, its build number and ".pat"
// (the extension in any case; "LMX100_1234.PAT"). A version is "major.minor.hotfix-build"; a
// file carries only its build, so a file is compared with a device's version by build. A version
// in another form counts as build 0 (so a minimum version of another form refuses nothing).
// Numbers that do not fit an int are no numbers: such a file name reads as corrupted. The readers
// of the installation's replies take members of another type as missing. No state.

#include <QString>

namespace Json {
class Value;
}

class FirmwareRules
{
public:
    enum VERDICT
    {
        FILE_WRONG_EXTENSION = 0,  // not ".pat"
        FILE_CORRUPTED = 1,        // not model_build.pat (another model's file too)
        FILE_INCOMPATIBLE = 2,     // below the device's minimum build
        FILE_OLDER = 3,            // accepted, older than the installed build: ask first
        FILE_NOT_OLDER = 4,        // accepted: the plain start question
    };
    struct Check
    {
        VERDICT verdict = FILE_WRONG_EXTENSION;
        int build = 0;  // the file's build (FILE_INCOMPATIBLE and later)
    };

    FirmwareRules() = delete;

    // The file name of a path: the part after the last "/" (a path without one, whole).
    static QString FileName(const QString &path);
    // The build of a "major.minor.hotfix-build" version; 0 for a version of another form.
    static int BuildOf(const QString &version);
    static Check CheckFile(const QString &fileName, const QString &model, const QString &minVersion,
                           const QString &currentVersion);
    // What the wizard says of a refused file (empty for an accepted one) and the question before
    // the upgrade starts (for an accepted one); the string table's texts, numbers in bold.
    static QString RefusalText(const Check &check);
    static QString StartQuestion(const Check &check);

    // The file's place on the server of an "Upload" reply ("firmwareInfo"."filePath", at most
    // kMaxPathBytes bytes); empty when missing.
    static constexpr size_t kMaxPathBytes = 4096;
    static QString UploadedPath(const Json::Value &data);
    // The task id of a "Start" reply ("pid", 0 or more); -1 when missing.
    static int TaskId(const Json::Value &data);
    // The percentage of a "GetProgress" reply ("progress", held to 0..100); -1 when missing.
    static int Progress(const Json::Value &data);
};
