#pragma once
// One line to the media engine's own diagnostic log on behalf of a player: formatted only while
// the engine log is on (IsCreateLog()), then written to the player's log thread when it has one,
// else to the process-wide one (LogThread::EngineLog). For readers and modules that log often
// (box and chunk readers, demuxers), so that a line costs nothing while the log is off.

#include "media/LogThread.h"

class GlobalInfoBase;

void EngineLogLine(GlobalInfoBase *info, ELOG_LEVEL level, const char *source, int line, const char *format,
                   ...) __attribute__((format(printf, 5, 6)));
