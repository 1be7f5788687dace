#include "apps/videoanalytics/VAArchiveRules.h"

#include "apps/videoanalytics/VAArchiveSettingsTab.h"
#include "core/VTRYJson.h"

static_assert(VAArchiveRules::kMbPerGb == VAArchiveSettingsTab::kMbPerGb,
              "one MB per GB for the tab and its rules");

VAArchiveRules::Settings VAArchiveRules::Read(const Json::Value &data)
{
    Settings settings;
    settings.days = JsonIn(data, "daysKeepHistory", 0);
    settings.limitOn = JsonIn(data, "blLimitRecSize", false);
    settings.limitMb = JsonIn(data, "limitRecSize", 0);
    settings.rotate = JsonIn(data, "rotateOption", 0);
    settings.path = QString::fromStdString(JsonIn(data, "storagePath", ""));
    return settings;
}

QString VAArchiveRules::LimitText(int limitMb)
{
    return QString::number(limitMb / kMbPerGb);
}

int VAArchiveRules::DecimalOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

Json::Value VAArchiveRules::SaveParams(const Shown &shown, int loadedLimitMb, const QString &loadedLimitText)
{
    Json::Value params(Json::objectValue);
    params["daysKeepHistory"] = DecimalOf(shown.daysText);
    params["blLimitRecSize"] = shown.limitOn;
    const int gb = DecimalOf(shown.limitText);
    params["recLimitSizeGB"] = gb;
    // The server's MB value stays as it came unless the field was edited: a limit that is not a
    // whole GB (1536 MB shown as 1) must not shrink by a save that did not touch it.
    // Nothing loaded is told by the text: a server's negative limit is a value like any other.
    const bool edited = loadedLimitText.isEmpty() || shown.limitText != loadedLimitText;
    params["limitRecSize"] = edited ? gb * kMbPerGb : loadedLimitMb;
    params["rotateOption"] = shown.rotate;
    params["storagePath"] = shown.path.toStdString();
    return params;
}

bool VAArchiveRules::IsMigrating(const Json::Value &data)
{
    return JsonIn(data, "blMigrating", false);
}
