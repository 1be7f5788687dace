#include "login/findhost/FHOSTLog.h"

#include <cstdarg>
#include <cstdio>

int FHOSTLogLock(FHOSTLogContext *context, int on)
{
    if (!context || !context->lock)
        return 0;
    return context->lock(on);
}

int FHOSTLogFuncSet(FHOSTLogContext *context, int level, void (*writer)(const char *))
{
    if (!context || level < 1 || level > 2)
        return -1;
    context->writers[level - 1] = writer;
    return 0;
}

void (*FHOSTLogFuncGet(FHOSTLogContext *context, int level))(const char *)
{
    if (!context || level < 1 || level > 2)
        return nullptr;
    return context->writers[level - 1];
}

void FHOSTLog(FHOSTLogContext *context, int level, const char *format, ...)
{
    void (*writer)(const char *) = FHOSTLogFuncGet(context, level);
    if (!writer)
        return;
    if (FHOSTLogLock(context, 1) == -1)
        return;
    char text[8192];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    writer(text);
    FHOSTLogLock(context, 0);
}

void FHOSTLogDefConsole(const char *text)
{
    std::fputs(text, stdout);
}

void FHOSTLogDefSyslogErr(const char *)
{
}

void FHOSTLogDefSyslogDebug(const char *)
{
}
