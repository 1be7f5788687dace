/*
 * Turns a settings reply into plain values. Parse checks the shape first, then fills a local copy
 * and assigns it in one step at the end.
 */
#include "apps/audio/AudioGainSetting.h"

#include <json/json.h>

#include "core/VTRYJson.h"

const char *const AudioGainSetting::kRule =
    "{type: object, required: {keepSetting: bool, gainList: {type: array, element: {type: object, "
    "required: {gain: string}}}, total: int, gainRangeMin: int, gainRangeMax: int, outputGain: string}, "
    "optional: {gainUnit: string}}";

bool AudioGainSetting::Parse(const Json::Value &reply)
{
    if (VTRYJson::Validate(kRule, reply) != 0) {
        return false;
    }
    AudioGainSetting parsed;
    parsed.keep = JsonIn(reply, "keepSetting", false);
    const int total = JsonIn(reply, "total", 0);
    parsed.unit = QString::fromStdString(JsonIn(reply, "gainUnit", ""));
    parsed.outputGain = QString::fromStdString(JsonIn(reply, "outputGain", ""));
    parsed.loadedGain = parsed.outputGain;
    if (total > 0) {
        const Json::Value &list = reply["gainList"];
        // The smallest limit wins: a total of 5 with 3 entries sent reads 3.
        const int count = qMin(qMin(total, static_cast<int>(list.size())), kMaxGains);
        for (int i = 0; i < count; ++i) {
            parsed.gains.append(QString::fromStdString(JsonIn(list[i], "gain", "")));
        }
        parsed.listMode = true;
        // A gain missing from the list falls back to the first entry, or to an empty text if the
        // list is empty.
        parsed.loadedGain = parsed.gains.contains(parsed.outputGain) ? parsed.outputGain
                                                                     : parsed.gains.value(0);
    }
    const int low = JsonIn(reply, "gainRangeMin", 0);
    const int high = JsonIn(reply, "gainRangeMax", 0);
    if (low != 0 || high != 0) {
        // The bounds may arrive in either order, but qBound needs the lower one first.
        parsed.rangeMin = qMin(low, high);
        parsed.rangeMax = qMax(low, high);
        bool ok = false;
        const int value = parsed.outputGain.toInt(&ok);
        // In a range of 0 to 100, "120" becomes "100" and a text that is no integer becomes "0".
        parsed.loadedGain = QString::number(qBound(parsed.rangeMin, ok ? value : parsed.rangeMin, parsed.rangeMax));
        parsed.rangeMode = true;
    }
    *this = parsed;
    return true;
}
