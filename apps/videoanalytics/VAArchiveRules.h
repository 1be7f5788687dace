#pragma once
// What the analytics archive settings tab (VAArchiveSettingsTab) reads of the server's
// "BORV.Vantory.IVA.Archive" replies and what its save sends, apart from its widgets: the
// settings of a "GetSettings" reply read by kind (another kind reads as the default), the limit
// in whole GB as the field shows it, the "SaveSettings" parameters from what the fields show
// (the loaded MB limit sent as it came unless the field was edited) and whether a
// "MigratingStatus" reply says a migration runs. No widget, no request; any thread.

#include <QString>

#include <json/json.h>

namespace VAArchiveRules {

constexpr int kMbPerGb = 1024;
// The archive settings' web API and its version.
constexpr char kApi[] = "BORV.Vantory.IVA.Archive";
constexpr int kVersion = 1;

// The settings a "GetSettings" reply gives.
struct Settings
{
    int days = 0;
    bool limitOn = false;
    int limitMb = 0;
    int rotate = 0;
    QString path;
};

// What the tab's fields show at a save.
struct Shown
{
    QString daysText;
    bool limitOn = false;
    QString limitText;
    // The rotation choice's data; 0 without a choice.
    int rotate = 0;
    // The chosen share's path; empty without a choice.
    QString path;
};

Settings Read(const Json::Value &data);
// The limit in whole GB as the size field shows it.
QString LimitText(int limitMb);
// A field's decimal text as a number; 0 for any other text.
int DecimalOf(const QString &text);
// "daysKeepHistory", "blLimitRecSize", "recLimitSizeGB", "limitRecSize", "rotateOption",
// "storagePath". An empty loadedLimitText (nothing loaded yet) sends the field's GB in MB; a
// loaded limit goes as it came, a negative one too.
Json::Value SaveParams(const Shown &shown, int loadedLimitMb, const QString &loadedLimitText);
bool IsMigrating(const Json::Value &data);

}  // namespace VAArchiveRules
