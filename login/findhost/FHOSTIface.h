#pragma once
// The local network interfaces a discovery query goes out on.

#include "login/findhost/FHOSTTypes.h"

// Fills up to count records, one per IPv4 address of each interface: the number filled.
int FHOSTIfaceInit(FHOSTLogContext *context, FHOSTIface *records, int count);
int FHOSTIfaceInitQt(FHOSTLogContext *context, FHOSTIface *records, int count);
// Logs every interface; 0, or -1 when they cannot be enumerated.
int FHOSTIfaceDump(FHOSTLogContext *context);
