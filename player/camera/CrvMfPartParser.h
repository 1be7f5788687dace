#pragma once
// Reads one part of a recording server's status stream into status records. The part is
// Latin-1 text with eleven keys in this order, each followed by its content:
//   "alertdetecttype=" [camId flags]...   "status=" [nine numbers]...   "doorStatus=" (not read)
//   "iomoduleStatus=" id status bits ...  "crvStatus=" crvId status ...  "timestamp=" (not read)
//   "alertlasttime=" time,delayedTime     "camAlertDIs=" [camId value]...
//   "posStatus=" {id status flags}...     "speakerStatus=" {id status}...   "ivaStatus=" (not read)
// Every key but "alertdetecttype=" and "speakerStatus=" is required: a part without one is
// rejected ("Incorrect multipart data '%s'") and nothing is filled. A key's section runs from
// the key to the next key found in the part (or the end). Alert detect types and DI values only
// reach cameras that the same part's "status=" section listed; POS and speaker records share the
// camera map. Server statuses update the process-wide table of remembered recording-server
// statuses for servers it already knows; when this stream's server is known there as not normal
// (neither -1 nor 0), every record is reset (POS status 9, "Unknown") before it is handed on.
//
// Brackets, braces and number groups are found by linear scans that give what the patterns
// "\[([^\]]+)\]", "\{([^\}]+)\}", "[-+]?\d+ [-+]?\d+ ..." and "\d+ \d+ ..." find, matched
// leftmost and repeatedly, on Latin-1 text. No state between parts; any thread (the status
// stream's), journal category "cam_status".

#include <QByteArray>

#include "player/camera/CameraStatusInfo.h"
#include "player/camera/IoModuleStatusInfo.h"

class CrvMfPartParser
{
public:
    // Parses the text of a part of server crvId (up to its first zero byte). False when a
    // required key is missing; the results are then empty.
    bool Parse(int crvId, const QByteArray &text);

    CameraStatusInfoMap cameras;
    IoModuleStatusInfoList ioModules;
    bool hasAlertTime = false;
    qint64 alertTime = 0;
    qint64 alertDelayedTime = 0;
};
