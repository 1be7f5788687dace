#include "media/EngineLogLine.h"

#include <cstdarg>
#include <cstdio>

#include "storeutil/StatusStrUtils.h"
#include "media/GlobalInfoBase.h"

void EngineLogLine(GlobalInfoBase *info, ELOG_LEVEL level, const char *source, int line, const char *format,
                   ...)
{
    if (!IsCreateLog())
        return;
    char text[LogThread::kLineSize];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    LogThread::EngineLog(info ? info->GetLogger() : nullptr, level, source, line, "%s", text);
}
