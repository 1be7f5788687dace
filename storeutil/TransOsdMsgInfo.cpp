#include "storeutil/TransOsdMsgInfo.h"

#include <QtGlobal>

#include "core/VTRYJson.h"

namespace TransOsdMsgInfoFile {

// A style value the overlay draws with: a size of thousands of pixels or a keep time of years
// from a broken record would only make the text unreadable or never leave.
constexpr int kMaxFontSize = 200;
constexpr int kMaxKeepSeconds = 24 * 3600;

QString Text(const Json::Value &record, const char *key, const char *defaultValue)
{
    return QString::fromStdString(JsonIn(record, key, defaultValue));
}

}  // namespace TransOsdMsgInfoFile

TransOsdMsgInfo::TransOsdMsgInfo(const Json::Value &record)
{
    using namespace TransOsdMsgInfoFile;
    bgTransparency = qBound(0, JsonIn(record, "osd_bg_trans", 0), 100);
    position = JsonIn(record, "osd_position", 0);
    fontSize = qBound(1, JsonIn(record, "osd_fontsize", 14), kMaxFontSize);
    fontStyle = JsonIn(record, "osd_fontstyle", 1);
    textAlign = JsonIn(record, "osd_textalign", 0);
    bgColor = Text(record, "osd_bg_color", "#000000");
    fontColor = Text(record, "osd_fontcolor", "#FFFFFF");
    omitSegments = Text(record, "omit_segments", "0").toInt();
    keepMs = qBound(0, JsonIn(record, "osd_keep_seconds", 10), kMaxKeepSeconds) * 1000;
    clearTrigger = JsonIn(record, "osd_clear_trigger", 0);
    clearTriggerText = Text(record, "osd_clear_trigger_text", "");
}

bool TransOsdMsgInfo::operator==(const TransOsdMsgInfo &o) const
{
    return bgTransparency == o.bgTransparency && position == o.position && fontSize == o.fontSize &&
           fontStyle == o.fontStyle && textAlign == o.textAlign && bgColor == o.bgColor &&
           fontColor == o.fontColor && omitSegments == o.omitSegments && keepMs == o.keepMs &&
           clearTrigger == o.clearTrigger && clearTriggerText == o.clearTriggerText;
}
