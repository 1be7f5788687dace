#pragma once
// The client's own version and the oldest server package version it works with (both read
// from the embedded resource ":/VTRYC_VERSION"), parsing and comparing version texts of the
// form major.minor.hotfix-build, and the connected server's version texts.

#include <QString>

class VersionUtils
{
public:
    VersionUtils() = delete;

    // Registers the embedded version resource; needed once by programs that link this library
    // statically. ParseVersionFile() calls it itself.
    static void InitResource();

    // Fills the four numbers from a version text; leaves them untouched (and logs) when the
    // text does not match "^(\d+).(\d+).(\d+)-(\d+)$". Returns whether the text matched.
    static bool ParseVersion(const QString &text, int &major, int &minor, int &hotfix, int &build);
    // 1 when a is newer than b, -1 when older, 0 when equal (major, minor, hotfix, build, each
    // numerically). A text that does not match the version pattern counts as 0.0.0-0, that is
    // older than (or as old as) any well-formed version.
    static int CompareVersion(const QString &a, const QString &b);
    // The text after the first "-" (the whole text without one) as an int; 0 when not a number.
    static int GetBuildNumFromVersion(const QString &text);
    // 1 when the build number of a is greater, -1 when smaller, 0 when equal.
    static int CompareBuildNum(const QString &a, const QString &b);

    // Reads the version resource once (again on the next query while it could not be read).
    static void ParseVersionFile();
    // Takes one line key="value" of the version resource.
    static void ParseLine(const QString &line);

    // format with "%m" major, "%i" minor, "%h" hotfix and "%b" build (at least four digits).
    static QString GetClientVersion(const QString &format);
    static QString GetClientFullVersion();  // "%m.%i.%h-%b"
    static QString GetPlatformVersion();    // the same as GetClientFullVersion()
    // The oldest server package version this client accepts, "major.minor.hotfix-build"
    // (build not padded). Does not read the resource itself: query the client version first.
    static QString GetClientVntMinVersion();
    static QString GetVntMinVersionForPlatform();  // the same as GetClientVntMinVersion()

    // From the global info store of the connected server.
    static QString GetMinVersionForPlatform();  // minimum client version the server accepts
    static QString GetVntVersion();             // server package version
    // "major.minor" (+ ".small" when withSmall) from the server version map.
    static QString GetServerMajorMinorVersion(bool withSmall);
    // GetServerMajorMinorVersion(withSmall) + "-" + build.
    static QString GetServerFullVersion(bool withSmall);
};

// A dotted version text "major.minor.third-build" as four numbers; missing or non-numeric parts
// are 0. Values compare field by field in that order.
struct VersionNum
{
    VersionNum() = default;
    explicit VersionNum(const QString &text);

    int majorNum = 0;
    int minorNum = 0;
    int thirdNum = 0;
    int buildNum = 0;

    bool operator==(const VersionNum &other) const;
    bool operator!=(const VersionNum &other) const { return !(*this == other); }
    bool operator<(const VersionNum &other) const;
    bool operator>(const VersionNum &other) const { return other < *this; }
    bool operator<=(const VersionNum &other) const { return !(other < *this); }
    bool operator>=(const VersionNum &other) const { return !(*this < other); }
};
