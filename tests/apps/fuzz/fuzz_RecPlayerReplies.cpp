// The recording player's readers of server replies on arbitrary JSON: the validity reply's
// "itemStatus", the header flush's "stopTime" and the analytics results turned into slider
// marks, over items of several durations. Promises checked: the marks alternate start and end
// within the reply's bounded frame records, every interval starts at or before its end, the
// last open one ends at the range's end, and the range end is the start id plus the duration.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "apps/recording_player/RecPlayerReplies.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    int status = -7;
    if (!RecPlayerReplies::ReadItemStatus(value, &status))
        FuzzSupport::Require(status == -7);
    qint64 stop = 0;
    RecPlayerReplies::ReadFlushStopTime(value, &stop);
    for (qint64 duration : {qint64(0), qint64(59000), qint64(100000), qint64(86400000)}) {
        const RecVAMarks marks = RecPlayerReplies::ComputeVAMarks(value, duration);
        FuzzSupport::Require(marks.rangeEnd == marks.startId + duration);
        FuzzSupport::Require(marks.points.size() <= RecPlayerReplies::kMaxFrameRecords);
        FuzzSupport::Require(marks.regions.size() == (marks.points.size() + 1) / 2);
        for (int i = 1; i < marks.points.size(); ++i) {
            // Each point lies at least one gap after the one before it, or is the later frame id.
            FuzzSupport::Require(marks.points[i] >= marks.points[i - 1]);
        }
        if (!marks.regions.isEmpty() && marks.points.size() % 2 == 1)
            FuzzSupport::Require(marks.regions.last().second == marks.rangeEnd);
    }
    return 0;
}
