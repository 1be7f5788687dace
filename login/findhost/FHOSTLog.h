#pragma once
// Logging of the LAN discovery library through an optional context.

#include "login/findhost/FHOSTTypes.h"

void FHOSTLog(FHOSTLogContext *context, int level, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
int FHOSTLogFuncSet(FHOSTLogContext *context, int level, void (*writer)(const char *));
void (*FHOSTLogFuncGet(FHOSTLogContext *context, int level))(const char *);
int FHOSTLogLock(FHOSTLogContext *context, int on);
void FHOSTLogDefConsole(const char *text);
void FHOSTLogDefSyslogErr(const char *text);
void FHOSTLogDefSyslogDebug(const char *text);
