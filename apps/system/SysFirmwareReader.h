#pragma once
// The one reader of the package replies of the firmware upgrade tab: "BORV.Vantory.System"
// "GetFirmwareInfo" (the installed version, the automatic update switch and the update the
// server found), "BORV.Core.Package.Installation" "status" (the download task) and
// ".Download" "check" (the downloaded file), and the texts the tab makes of them. Every member
// typed (another type reads as its default), texts cut at kMaxTextBytes, the progress clamped
// to 0..1. No state; any thread.

#include <QString>

#include <json/json.h>

struct SysFirmwareInfo
{
    enum State
    {
        STATE_NO_INFO = 0,      // failed or malformed reply
        STATE_UNREACHABLE,      // no "upgradeInfo": the server cannot reach its update service
        STATE_UP_TO_DATE,
        STATE_INSTALLING,       // an installation runs on the server
        STATE_UPDATE_AVAILABLE,
    };

    State state = STATE_NO_INFO;
    QString version;     // basicInfo.version
    bool hasAutoUpdate = false;
    bool autoUpdate = false;
    // upgradeInfo
    QString newVersion;  // "%1 (%2)" with "Beta" for a beta
    QString link;
    long long size = 0;
    QString checksum;
    bool upgrade = false;
    bool beta = false;
    bool installing = false;
    double progress = 0;
};

struct SysFirmwareStatus
{
    bool ok = false;
    bool finished = false;
    bool hasTaskId = false;
    double progress = 1.0;  // 0..1; 1 when the reply leaves it out
    bool installing = false;
};

class SysFirmwareReader
{
public:
    static constexpr int kMaxTextBytes = 1024;
    // The fixed name of the server's package download task.
    static const char *const kDownloadTask;

    static SysFirmwareInfo ReadInfo(bool ok, const Json::Value &data);
    static SysFirmwareStatus ReadStatus(bool ok, const Json::Value &data);
    // The downloaded file "check" names (empty when the reply has none).
    static QString ReadPackagePath(const Json::Value &data);

    // "Downloading...(45%)": the progress (0..1) times 100, truncated.
    static QString ProgressText(double progress);
    // The status text of an information reply, plain (no markup): empty for STATE_NO_INFO.
    static QString StatusText(const SysFirmwareInfo &info);
    // The status row as rich text: the status text in green (red for an unreachable service),
    // the version escaped, then for an available update the "What's New" link to the release
    // notes (the beta programme's page for a beta).
    static QString StatusRichText(const SysFirmwareInfo &info);
    // The release notes and the beta programme pages.
    static QString ReleaseNotesUrl();
    static QString BetaProgrammeUrl();
};
